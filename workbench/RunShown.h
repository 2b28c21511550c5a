#pragma once
// What the workbench shows of a run while it goes: the row of the test
// under way, "Test <k> of <n>: <name>" in the companion beside the guide,
// and each row read again once its test is left, where the table shows
// its verdict and values; and, for the notice line at its end, why each
// test that ended without a verdict has none, with what to check where
// the analyzer's link failed. What the run tells beyond that (the command
// line's lines) the window does not show.

#include <QStringList>

#include "RunListener.h"

namespace host {
class SequenceDocument;
}

namespace hostapp {
class SequenceRun;
}

namespace workbench {

class RunCompanion;
class SequenceModel;

class RunShown : public hostapp::RunListener {
 public:
  // count: how many tests the run was given.
  RunShown(const host::SequenceDocument& sequence, const hostapp::SequenceRun& run,
           SequenceModel& model, RunCompanion& companion, int count);

  void Reached(int index) override;
  void Outcome(const hostapp::TestOutcome& outcome) override;
  void NotJudged(rt::Long testID, const QString& reason) override;
  void Left(int index, rt::Long status) override;

  // "Test 100: nothing was measured: Error #68 Device unavailable." for
  // each test of the run without a verdict, and what to check where the
  // analyzer's link failed; empty when every test was judged.
  QString WhyNotJudged() const;

 private:
  const host::SequenceDocument& sequence_;
  const hostapp::SequenceRun& run_;
  SequenceModel& model_;
  RunCompanion& companion_;
  int count_;
  int reached_ = 0;
  QStringList reasons_;
  bool linkFailed_ = false;
  // The test under way measured nothing and showed a message meanwhile.
  bool saidSomething_ = false;
};

}  // namespace workbench
