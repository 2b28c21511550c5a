#pragma once
// A test's stored result, to look at: its verdict as the sequence's row
// reads it, when it was measured, the standard that judged it, and the test
// library's own views of it, the ones the guide window shows: the
// measurements against the standard's limits (or the operator's verdicts of
// the performance and shock-advisory tests) and, for a discharge that kept
// it, the curve. A result the file brought and no run of the window
// replaced says it comes from an earlier run; a test without one says so.
//
// Nothing in the window changes the record: the views take no click or key
// (their lists still scroll), and the curve's print box shows its state
// without taking a change. The window is modal to the workbench, so no run
// or edit replaces the result while it is shown; it goes away when closed.
//
// Widgets, by object name: resultView (the window), lblTest, lblVerdict,
// lblMeasured, lblStandard, lblEarlier, lblNoResult, and the test library's
// controls irvResult (the result view) and xpdPerformDischarge (the curve).

#include <QDialog>
#include <memory>

#include "typelib/HostTypes.h"
#include "ui/Controls.h"

class QLabel;
class QVBoxLayout;

namespace workbench {

class SequenceModel;

class ResultView final : public QDialog {
  Q_OBJECT
 public:
  ResultView(SequenceModel& model, int row, QWidget* parent);
  ~ResultView() override;

 private:
  void ShowHeading(SequenceModel& model, int row, int element);
  void ShowViews(const host::ITestElementPtr& test, const host::StandardsCollectionPtr& judgedBy);
  void AddCurve(const host::IResultDataPtr& result);
  QLabel* AddNote(const QString& name, const QString& text);

  QVBoxLayout* layout_ = nullptr;
  // Last: it takes the controls' widgets back out before the window's
  // children go.
  ui::Controls controls_{this};
};

// Opens the window of that row's result over the parent; what to tell
// instead when no row is chosen ("" when the window opened).
QString showResult(SequenceModel& model, int row, QWidget* parent);

}  // namespace workbench
