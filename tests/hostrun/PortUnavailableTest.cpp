// A port another program holds, or that the user may not open, as `run`
// and `ports` tell it: on a pseudo-terminal of the test's own with the
// simulated analyzer behind it, which must hear nothing while the port is
// held. Lock files are looked for in a folder of the test's own
// (RV1X_LOCK_DIRS). Root opens a device in exclusive mode, and one it has
// no permission for, all the same: those cases run rv1x-host as the user
// nobody (setpriv), in a folder and with a registry of that user's own.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>

#include "DeviceHolder.h"
#include "HostRunFixture.h"
#include "Simulator.h"

namespace hostruntest {
namespace {

using testsupport::DeviceHolder;

// Real user and group id that asUser hands to setpriv; the exclusive-mode case also passes it to
// DeviceHolder.
constexpr int kNobody = 65534;
// The three refused-permission checks (run, ports and query-port) all compare against this one
// text, so they cannot drift apart.
const QString kRemedy = QStringLiteral("sudo usermod -aG dialout $USER, then log out and in again");

// Every test gets two things, both passed to each host call through environment_: the simulator's
// pseudo-terminal as port 2, and a lock folder of its own. The cases run as nobody add a temporary
// home, used as HOME, as working folder and for the registry.
class PortUnavailableTest : public HostRunTest {
 protected:
  void SetUp() override {
    // The simulator must be running and the lock folder must exist before the environment points
    // at them; a failed ASSERT here skips the test body.
    ASSERT_TRUE(simulator_.start() && locks_.isValid());
    // Maps port number 2, the last argument run() passes, to the slave side of the simulator's
    // pseudo-terminal.
    environment_.insert(QStringLiteral("RV1X_PORT_2"), simulator_.slavePath());
    // Lock files are looked up only in locks_, so what writeLock writes is what the program sees.
    environment_.insert(QStringLiteral("RV1X_LOCK_DIRS"), locks_.path());
  }

  // No --simulate here: the program talks to whatever is at the slave path, which is the simulator
  // behind the pseudo-terminal.
  ProgramRun run() {
    return host({QStringLiteral("--unattended"), QStringLiteral("run"), QStringLiteral("--tests"),
                 QStringLiteral("100"), QStringLiteral("2")},
                environment_);
  }

  // Builds a UUCP-style lock name from the device path. For "/dev/pts/3", mid(5) gives "pts/3",
  // and the slashes turn it into "LCK..pts_3". The full path is returned so tests can check
  // whether the file is kept or removed.
  QString writeLock(const QByteArray& content) {
    QString name = simulator_.slavePath().mid(5);
    QFile file(QDir(locks_.path()).filePath(QStringLiteral("LCK..") + name.replace(u'/', u'_')));
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only compile in functions returning
    // void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
  }

  // rv1x-host as the user nobody, with its deliverables registered into a
  // registry of that user's own; skipped without root or setpriv.
  bool asNobody() {
    // Running as another user needs root, and needs setpriv on PATH. A false result makes the
    // caller skip the test rather than fail it.
    if (::getuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
      return false;
    // The fixture owns this folder, so it outlives every asUser call. Mode 0777 lets nobody write
    // its registry and files there.
    nobodysHome_ = std::make_unique<QTemporaryDir>();
    ::chmod(QFile::encodeName(nobodysHome_->path()).constData(), 0777);
    environment_.insert(QStringLiteral("HOME"), nobodysHome_->path());
    // Registration must succeed as nobody, in nobody's own registry, before the real checks; any
    // nonzero status leads to a skip.
    return asUser({QStringLiteral("register")}).status == 0;
  }
  // Drops real uid and gid to kNobody and clears the supplementary groups, so root's groups grant
  // nothing. --registry goes before the caller's arguments. Call asNobody first, because this
  // dereferences nobodysHome_.
  ProgramRun asUser(const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(nobodysHome_->path());
    process.setProcessEnvironment(environment_);
    process.start(
        QStringLiteral("setpriv"),
        QStringList{QStringLiteral("--reuid=%1").arg(kNobody),
                    QStringLiteral("--regid=%1").arg(kNobody), QStringLiteral("--clear-groups"),
                    testsupport::builtProgram(QStringLiteral("rv1x-host")),
                    QStringLiteral("--registry"),
                    QDir(nobodysHome_->path()).filePath(QStringLiteral("registry.ini"))} +
            arguments);
    // On timeout, returns a value-initialized ProgramRun instead of reading a process that is
    // still running.
    if (!process.waitForFinished(testsupport::kChildWaitMs)) return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  // Same arguments as run(), but as a plain list, because asUser supplies its own environment and
  // identity.
  QStringList runAsUser() {
    return {QStringLiteral("--unattended"), QStringLiteral("run"), QStringLiteral("--tests"),
            QStringLiteral("100"), QStringLiteral("2")};
  }

  // Its commands() log is how the tests prove that nothing reached the analyzer.
  rv1xsim::Simulator simulator_;
  QTemporaryDir locks_;
  // Starts from the system environment so PATH and the rest stay intact; SetUp and asNobody add to
  // it.
  QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
  // Null until asNobody runs.
  std::unique_ptr<QTemporaryDir> nobodysHome_;
};

TEST_F(PortUnavailableTest, ALiveLockFileKeepsThePortItsFileAndTheAnalyzerUntouched) {
  const DeviceHolder holder;
  ASSERT_TRUE(holder.ok());
  // The lock names the holder's pid, a live process, so the program must treat the lock as
  // current.
  const QByteArray lock = testsupport::uucpLock(holder.pid());
  const QString lockFile = writeLock(lock);

  const ProgramRun held = run();
  // Exit status 2, the same status a run that cannot start gives.
  EXPECT_EQ(held.status, 2);
  EXPECT_EQ(held.output, QString());
  // The message names the port number, its device path and the variable that mapped it.
  EXPECT_TRUE(held.errors.contains(
      QStringLiteral("rv1x-host: error: Port unavailable: port 2 is %1 (RV1X_PORT_2), held by ")
          .arg(simulator_.slavePath())))
      << qPrintable(held.errors);
  // It also names the lock's pid and the lock file's path.
  EXPECT_TRUE(held.errors.contains(
      QStringLiteral("(PID %1) through its lock file %2").arg(holder.pid()).arg(lockFile)))
      << qPrintable(held.errors);
  // A held port is reported as held, not as an analyzer that does not answer.
  EXPECT_FALSE(held.errors.contains(QStringLiteral("no analyzer"))) << qPrintable(held.errors);
  QFile kept(lockFile);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  // A live lock is left byte for byte as it was: not removed and not rewritten.
  EXPECT_EQ(kept.readAll(), lock);
  EXPECT_TRUE(simulator_.commands().isEmpty()) << "a held port is never probed";

  // ports, given the same path and environment, reports the same hold without probing the port
  // either.
  const ProgramRun listed = host({QStringLiteral("ports"), simulator_.slavePath()}, environment_);
  EXPECT_TRUE(listed.output.endsWith(QStringLiteral(" status=\"Port unavailable\"\n")))
      << qPrintable(listed.output);
  EXPECT_TRUE(simulator_.commands().isEmpty());
}

TEST_F(PortUnavailableTest, AStaleLockFileIsRemovedAndTheRunGoesOn) {
  // endedProcessId names a process that has ended, so the lock is stale and the program must clear
  // it itself.
  const QString lockFile = writeLock(testsupport::uucpLock(testsupport::endedProcessId()));
  onRealTime();
  const ProgramRun stale = run();
  // A status line for test 100 shows the run got past the port; stderr is printed on failure.
  EXPECT_TRUE(stale.output.startsWith(QStringLiteral("test 100 status=")))
      << qPrintable(stale.errors);
  EXPECT_FALSE(QFile::exists(lockFile));
}

TEST_F(PortUnavailableTest, ADeviceInExclusiveModeIsUnavailableAsAnotherUser) {
  if (!asNobody()) GTEST_SKIP() << "needs root and setpriv to run rv1x-host as another user";
  ::chmod(QFile::encodeName(simulator_.slavePath()).constData(), 0666);
  const DeviceHolder holder(simulator_.slavePath(), DeviceHolder::Hold::Exclusive, kNobody);
  ASSERT_TRUE(holder.ok());

  const ProgramRun held = asUser(runAsUser());
  EXPECT_EQ(held.status, 2);
  EXPECT_TRUE(held.errors.contains(
      QStringLiteral(
          "rv1x-host: error: Port unavailable: port 2 is %1 (RV1X_PORT_2), held in exclusive "
          "mode by ")
          .arg(simulator_.slavePath())))
      << qPrintable(held.errors);
  // Both the exclusive-mode wording and the holder's pid must appear.
  EXPECT_TRUE(held.errors.contains(QStringLiteral("(PID %1)").arg(holder.pid())))
      << qPrintable(held.errors);
  // ports runs as nobody too, so it meets the same exclusive hold.
  const ProgramRun listed = asUser({QStringLiteral("ports"), simulator_.slavePath()});
  EXPECT_TRUE(listed.output.endsWith(QStringLiteral(" status=\"Port unavailable\"\n")))
      << qPrintable(listed.output) << qPrintable(listed.errors);
  EXPECT_TRUE(simulator_.commands().isEmpty()) << "a held port is never probed";
}

TEST_F(PortUnavailableTest, ADeviceTheUserMayNotOpenNamesItsGroupAndTheRemedy) {
  if (!asNobody()) GTEST_SKIP() << "needs root and setpriv to run rv1x-host as another user";
  const QByteArray device = QFile::encodeName(simulator_.slavePath());
  // ASSERT, because if the ownership change fails, the checks below would test nothing.
  ASSERT_EQ(::chown(device.constData(), 0, 20), 0);  // the group dialout
  ::chmod(device.constData(), 0660);

  // Exit status 2: a run the port refuses cannot start.
  const ProgramRun refused = asUser(runAsUser());
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(refused.errors.contains(
      QStringLiteral(
          "rv1x-host: error: no permission: port 2 is %1 (RV1X_PORT_2), which your user may "
          "not read and write; it belongs to the group dialout: ")
          .arg(simulator_.slavePath()) +
      kRemedy))
      << qPrintable(refused.errors);
  // ports gives the refusal as a status and still prints the remedy on stderr.
  const ProgramRun listed = asUser({QStringLiteral("ports"), simulator_.slavePath()});
  EXPECT_TRUE(listed.output.endsWith(QStringLiteral(" status=\"no permission\"\n")))
      << qPrintable(listed.output);
  EXPECT_TRUE(listed.errors.contains(kRemedy)) << qPrintable(listed.errors);
  const ProgramRun queried = asUser({QStringLiteral("query-port"), QStringLiteral("2")});
  // query-port reports no model and present=0, the answer it gives for a port it cannot open.
  EXPECT_EQ(queried.output, QStringLiteral("model= present=0\n"));
  EXPECT_TRUE(queried.errors.contains(kRemedy)) << qPrintable(queried.errors);
  // None of the three commands sent anything to the analyzer.
  EXPECT_TRUE(simulator_.commands().isEmpty());
}

}  // namespace
}  // namespace hostruntest
