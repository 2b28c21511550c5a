/*
 * Listens to a run. Reached marks the test's row as running and advances the companion's progress;
 * Left clears that mark and rereads the row. Outcome and NotJudged gather the reasons that
 * WhyNotJudged joins at the end.
 */
#include "RunShown.h"

#include <algorithm>

#include "RunCompanion.h"
#include "SequenceModel.h"
#include "SequenceRun.h"
#include "WorkbenchWords.h"
#include "elements/TestName.h"
#include "sequence/SequenceDocument.h"
#include "typelib/ITestElement.h"

namespace workbench {

RunShown::RunShown(const host::SequenceDocument& sequence, const hostapp::SequenceRun& run,
                   SequenceModel& model, RunCompanion& companion, int count)
    : sequence_(sequence), run_(run), model_(model), companion_(companion), count_(count) {}

void RunShown::Reached(int index) {
  const host::ITestElementPtr test = sequence_.Element(index);
  model_.SetRunning(test);
  // reached_ counts Reached calls, so with count 3 the second test reached reads as 2 of 3,
  // whatever its place in the sequence.
  companion_.SetProgress(QStringLiteral("%1: %2").arg(
      words::text(words::Progress, {++reached_, count_}), host::shownTestName(com::must(test))));
  if (run_.StopRequested()) companion_.ShowStopping();
}

void RunShown::Outcome(const hostapp::TestOutcome& outcome) {
  // Something said while nothing was measured: the link, not the limits.
  const bool measured = std::any_of(outcome.measurements.begin(), outcome.measurements.end(),
                                    [](const auto& value) { return !value.second.isEmpty(); });
  // Each outcome replaces the flag, so only the last one before NotJudged counts.
  saidSomething_ = !outcome.messages.isEmpty() && !measured;
}

void RunShown::NotJudged(rt::Long testID, const QString& reason) {
  reasons_.append(words::text(words::TestNotJudged, {testID, reason}));
  // A test that ended with nothing measured after a message of the link.
  linkFailed_ = linkFailed_ || saidSomething_;
}

QString RunShown::WhyNotJudged() const {
  QStringList told = reasons_;
  // Added once, after all the reasons, however many tests lost the link.
  if (linkFailed_) told.append(words::text(words::CheckAnalyzer));
  return told.join(u' ');
}

void RunShown::Left(int index, rt::Long) {
  model_.SetRunning(nullptr);
  // RowChanged ignores the -1 of an element that has no row.
  model_.RowChanged(model_.RowOfElement(index));
}

}  // namespace workbench
