// A serial device another program holds, or that the user may not open, on
// a pseudo-terminal of the test's own: the serial control refuses it
// without a byte on the line and says who holds it; a lock file whose
// process is gone is removed and the device opened. Lock files are looked
// for in a folder of the test's own (RV1X_LOCK_DIRS), never the machine's.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "DeviceHolder.h"
#include "LinkFixture.h"
#include "serial/PortAccess.h"

namespace linktest {
namespace {

using serial::PortAccess;
using serial::SerialControl;
using testsupport::DeviceHolder;
using testsupport::PseudoTerminal;

class PortAccessTest : public ::testing::Test {
 protected:
  // The lock folder goes into the environment before the port is mapped and selected, so every
  // open in the test looks for lock files only in the test's folder.
  void SetUp() override {
    // Without a working pseudo-terminal and lock folder none of the checks can run, so the whole
    // test stops here rather than failing each case later.
    ASSERT_TRUE(pty_.ok() && locks_.isValid());
    qputenv("RV1X_LOCK_DIRS", locks_.path().toLocal8Bit());
    // COM4 is mapped to the pseudo-terminal's slave side, so SetCommPort(4) reaches the test's own
    // terminal through the same registry lookup a real port uses.
    mapPort(4, pty_.slavePath());
    control_.SetCommPort(4);
  }
  // The variable is removed so it does not reach later tests run in the same process.
  void TearDown() override { qunsetenv("RV1X_LOCK_DIRS"); }

  // The lock file another program would write for the device.
  QString writeLock(const QByteArray& content) {
    // Only the first of the names lockFileNames gives is written. The last test shows the form:
    // "/dev/pts/3" gives "LCK..pts_3", with the slash inside the device's path turned into an
    // underscore.
    const QString name = serial::lockFileNames(pty_.slavePath()).first();
    QFile file(QDir(locks_.path()).filePath(name));
    // This is EXPECT rather than ASSERT, so a failed open is recorded but the path is still
    // returned, and the checks that follow then fail on it.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    // The full path inside the lock folder is returned because the refusal's description must name
    // it.
    return file.fileName();
  }
  QByteArray contentOf(const QString& path) {
    QFile file(path);
    // "(gone)" differs from every content a case writes, including the empty one, so a lock file
    // removed by the control fails the comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(gone)");
  }

  testsupport::TemporaryRegistry registry_;
  QTemporaryDir locks_;
  PseudoTerminal pty_;
  // Members are destroyed in reverse order, so the control is closed down before the
  // pseudo-terminal and the lock folder go.
  SerialControl control_;
};

// Each lock form is written in turn to the same file, and opening with WriteOnly empties it first.
// A file that is garbage or empty is left in place like a living holder's, since the test treats
// an empty one as possibly still being written.
TEST_F(PortAccessTest, ALockFileOfALivingProcessKeepsThePortAndItsFile) {
  // The holder is declared once outside the loop and stays alive across every case, so the process
  // id written into the UUCP and Qt forms names a running process the whole time.
  const DeviceHolder holder;
  ASSERT_TRUE(holder.ok());
  struct Case {
    const char* form;
    QByteArray content;
    QString told;  // in the error's description
  };
  const QString pid = QString::number(holder.pid());
  const Case cases[] = {
      {"UUCP", testsupport::uucpLock(holder.pid()), QStringLiteral("(PID %1)").arg(pid)},
      {"Qt's own", QByteArray::number(holder.pid()) + "\nminicom\nhost\n",
       QStringLiteral("(PID %1)").arg(pid)},
      {"naming no process", "garbage\n", QStringLiteral("which names no process")},
      {"empty, being written", "", QStringLiteral("which names no process")},
  };
  for (const Case& c : cases) {
    const QString lock = writeLock(c.content);
    const rt::RuntimeError error = raisedBy([&] { control_.SetPortOpen(true); });
    EXPECT_EQ(error.Number(), serial::err::PortUnavailable) << c.form;
    EXPECT_EQ(control_.PortStatus(), serial::status::Unavailable) << c.form;
    EXPECT_TRUE(
        error.Description().startsWith(QStringLiteral("Port unavailable: ") + pty_.slavePath()))
        << qPrintable(error.Description());
    EXPECT_TRUE(error.Description().contains(c.told)) << qPrintable(error.Description());
    EXPECT_TRUE(error.Description().contains(lock)) << qPrintable(error.Description());
    // A refusal never touches the holder's file, whatever its form, so the content read back
    // equals what was written.
    EXPECT_EQ(contentOf(lock), c.content) << c.form << ": the holder's lock file stays";
    EXPECT_FALSE(control_.PortOpen());
  }
  // This is checked after all four refusals: the master side of the terminal has received nothing,
  // so no refused open wrote a byte to the line.
  EXPECT_TRUE(pty_.read(100).isEmpty()) << "nothing goes to a held port";
}

// Both lock forms name a process that has ended. Opening removes the stale file and connects.
TEST_F(PortAccessTest, ALockFileOfAProcessThatIsGoneIsRemovedAndThePortOpened) {
  for (const QByteArray& content :
       {testsupport::uucpLock(testsupport::endedProcessId()),
        QByteArray::number(testsupport::endedProcessId()) + "\nrv1x-host\nhost\n"}) {
    const QString lock = writeLock(content);
    control_.SetPortOpen(true);
    EXPECT_EQ(control_.PortStatus(), serial::status::Connected);
    EXPECT_FALSE(QFile::exists(lock)) << content.constData();
    // The port is closed at the end of each round, so the next round's lock file is met by a fresh
    // open of a closed port.
    control_.SetPortOpen(false);
  }
}

TEST_F(PortAccessTest, AFlockOrExclusiveModeOfAnotherProcessMakesThePortUnavailable) {
  struct Case {
    DeviceHolder::Hold hold;
    const char* told;
  };
  // Root opens a device in exclusive mode all the same: the kernel still
  // tells that it is in that mode.
  for (const Case& c : {Case{DeviceHolder::Hold::Flock, "locked (flock) by "},
                        Case{DeviceHolder::Hold::Exclusive, "held in exclusive mode by "}}) {
    // The holder lives for one round only. Its destruction at the end of the round frees the
    // device before the next kind of hold is tried.
    const DeviceHolder holder(pty_.slavePath(), c.hold);
    ASSERT_TRUE(holder.ok()) << c.told;
    const rt::RuntimeError error = raisedBy([&] { control_.SetPortOpen(true); });
    EXPECT_EQ(error.Number(), serial::err::PortUnavailable) << c.told;
    EXPECT_TRUE(error.Description().contains(QLatin1String(c.told)))
        << qPrintable(error.Description());
    EXPECT_TRUE(error.Description().contains(QStringLiteral("(PID %1)").arg(holder.pid())))
        << qPrintable(error.Description());
  }
  EXPECT_TRUE(pty_.read(100).isEmpty()) << "nothing goes to a held port";
  // By now both holders have been destroyed, so the same control that was refused twice opens the
  // device.
  control_.SetPortOpen(true);
  EXPECT_EQ(control_.PortStatus(), serial::status::Connected) << "free once the holders are gone";
}

// This only formats the fields of a PortAccess, and no device is opened. Program and lock file are
// set in every round, even where the kind does not use them.
TEST_F(PortAccessTest, WhatIsToldOfAPortThatMayNotBeOpened) {
  PortAccess access;
  access.device = QStringLiteral("/dev/ttyUSB0");
  struct Case {
    PortAccess::Kind kind;
    PortAccess::How how;
    qint64 pid;
    QString group;
    bool groupMay;
    QString label;
    QString reason;
  };
  const Case cases[] = {
      {PortAccess::Missing,
       PortAccess::NotHeld,
       0,
       {},
       false,
       "Port not found",
       "which does not exist"},
      {PortAccess::NoPermission, PortAccess::NotHeld, 0, "dialout", true, "no permission",
       "which your user may not read and write; it belongs to the group dialout: sudo usermod "
       "-aG dialout $USER, then log out and in again"},
      {PortAccess::NoPermission, PortAccess::NotHeld, 0, "root", false, "no permission",
       "which your user may not read and write, nor may its group root: ask the machine's "
       "administrator for access"},
      {PortAccess::Held,
       PortAccess::LockFile,
       1234,
       {},
       false,
       "Port unavailable",
       "held by minicom (PID 1234) through its lock file /run/lock/LCK..ttyUSB0"},
      {PortAccess::Held,
       PortAccess::Exclusive,
       0,
       {},
       false,
       "Port unavailable",
       "held in exclusive mode by another program"},
      {PortAccess::Held,
       PortAccess::Flock,
       1234,
       {},
       false,
       "Port unavailable",
       "locked (flock) by minicom (PID 1234)"},
  };
  // Every field that label and reason read is overwritten each round, so nothing carries over from
  // one case to the next. The name comes from the process id: with pid 0 the Exclusive case says
  // "another program" although program is minicom, while the Flock case with pid 1234 says
  // "minicom (PID 1234)".
  for (const Case& c : cases) {
    access.kind = c.kind;
    access.how = c.how;
    access.pid = c.pid;
    access.program = QStringLiteral("minicom");
    access.lockFile = QStringLiteral("/run/lock/LCK..ttyUSB0");
    access.group = c.group;
    access.groupMay = c.groupMay;
    EXPECT_EQ(access.label(), c.label);
    EXPECT_EQ(access.reason(), c.reason);
  }
  // A pseudo-terminal path gives exactly one lock name.
  EXPECT_EQ(serial::lockFileNames(QStringLiteral("/dev/pts/3")),
            QStringList{QStringLiteral("LCK..pts_3")});
}

}  // namespace
}  // namespace linktest
