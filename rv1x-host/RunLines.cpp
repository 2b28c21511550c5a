/*
 * Each run event becomes one line as it happens: notes and warnings go through rt::diagnose, and a
 * test's outcome is printed to standard output. Outcome first writes an empty text to standard
 * error, so any unfinished progress line there is ended before the result is printed.
 */
#include "RunLines.h"

#include <cstdio>

#include "runtime/Diagnostics.h"
#include "services/LanguageService.h"

namespace hostapp {

void RunLines::SimulatorStarted(int port) {
  rt::diagnose(rt::Severity::Note,
               QStringLiteral("simulated analyzer in-process as port %1").arg(port));
}

void RunLines::BenchSet(const QString& what) {
  rt::diagnose(rt::Severity::Note, what);
}

void RunLines::Started(const StartedTest& test) {
  // The test's name is in the host's language: in another, it stays out of
  // this English line.
  const bool english = !host::LanguageService::instance()->translates();
  // The name is added with a leading space only when the language service does not translate. Test
  // 200 named X, third of 10, gives "running test 200 X (3 of 10)"; otherwise it gives "running
  // test 200 (3 of 10)".
  rt::diagnose(rt::Severity::Note,
               QStringLiteral("running test %1%2 (%3 of %4)")
                   .arg(QString::number(test.testID), english ? u' ' + test.name : QString(),
                        QString::number(test.position), QString::number(test.count)));
}

void RunLines::Outcome(const TestOutcome& outcome) {
  // A wait's progress on the same terminal goes first.
  rt::writeStandardError(QString());
  std::printf("test %d status=%d\n", outcome.testID, outcome.status);
  // Each measurement goes on its own line, indented two spaces, in the container's iteration
  // order.
  for (const auto& [key, value] : outcome.measurements)
    std::printf("  %s=%s\n", qPrintable(key), qPrintable(value));
  // Flushing sends the outcome to a pipe or file at once rather than when the buffer fills.
  std::fflush(stdout);
}

void RunLines::NotJudged(rt::Long testID, const QString& reason) {
  rt::diagnose(rt::Severity::Warning,
               QStringLiteral("test %1 not judged: %2").arg(testID).arg(reason));
}

void RunLines::Kept(rt::Long testID, rt::Long status, const QString& measured) {
  // An empty measured text is printed as "date not recorded".
  rt::diagnose(
      rt::Severity::Note,
      QStringLiteral("test %1 not performed in this run; kept result status=%2 measured %3")
          .arg(testID)
          .arg(status)
          .arg(measured.isEmpty() ? QStringLiteral("date not recorded") : measured));
}

}  // namespace hostapp
