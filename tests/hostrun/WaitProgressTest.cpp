// A long wait of a run shows its progress on a terminal, one line redrawn in
// place, and nothing in a pipe; on the virtual clock, so the waits cost no
// time.

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include "HostRunFixture.h"

namespace hostruntest {
namespace {

// No shock ever comes: test 200 waits until the operator gives up at 5 s.
const QStringList kWaitingRun{"--unattended",
                              "--simulate=polls=1000000",
                              "run",
                              "--tests",
                              "200",
                              "--wait-limit",
                              "5",
                              "--overwrite",
                              "1"};

TEST_F(HostRunTest, AWaitShowsItsProgressOnATerminalAndNothingInAPipe) {
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  QProcess process;
  process.setChildProcessModifier([slave] { ::dup2(slave, STDERR_FILENO); });
  start(process, kWaitingRun);
  ::close(slave);
  ASSERT_TRUE(process.waitForFinished(180000));
  EXPECT_EQ(process.exitCode(), 1);
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  QByteArray terminal;
  char buffer[4096];
  for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;)
    terminal.append(buffer, got);
  ::close(master);

  const QString shown = QString::fromUtf8(terminal);
  const QString first =
      QStringLiteral("rv1x-host: note: test 200 waiting 2 s of 5 s: no shock received");
  const QString last =
      QStringLiteral("rv1x-host: note: test 200 waiting 4 s of 5 s: no shock received");
  const QString ended = QStringLiteral("rv1x-host: warning: test 200 stopped after waiting 5 s");
  ASSERT_TRUE(shown.contains(first)) << qPrintable(shown);
  ASSERT_TRUE(shown.contains(last)) << qPrintable(shown);
  ASSERT_TRUE(shown.contains(ended)) << qPrintable(shown);
  // One line, redrawn: no line ends from the first drawing to the line that
  // ends the wait, which clears it before it is written.
  const QString progress =
      shown.mid(shown.indexOf(first), shown.indexOf(ended) - shown.indexOf(first));
  EXPECT_FALSE(progress.contains(u'\n')) << qPrintable(progress);
  EXPECT_EQ(progress.count(QStringLiteral("\r\x1b[K")), 3) << qPrintable(progress);
  EXPECT_FALSE(shown.contains(QStringLiteral("waiting 1 s"))) << "a short wait says nothing";

  const ProgramRun piped = host(kWaitingRun);
  EXPECT_EQ(piped.status, 1);
  EXPECT_TRUE(piped.errors.contains(ended)) << qPrintable(piped.errors);
  EXPECT_FALSE(piped.errors.contains(QStringLiteral(" waiting 2 s"))) << qPrintable(piped.errors);
  EXPECT_FALSE(piped.errors.contains(u'\r'));
  EXPECT_FALSE(piped.errors.contains(u'\x1b'));
}

}  // namespace
}  // namespace hostruntest
