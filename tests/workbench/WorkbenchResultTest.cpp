// A test's stored result in the workbench: Enter on the verdict, a
// double-click there or the button opens it with the test library's own
// views and the discharge curve; it tells a result of an earlier run from
// one measured in the window, a test without a result says so, and nothing
// in the window changes the record.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "LanguageScope.h"
#include "ResultView.h"
#include "ScriptedOperator.h"
#include "WorkbenchFixture.h"
#include "controls/Grid.h"
#include "controls/ListView.h"
#include "graph/GraphControl.h"
#include "typelib/IMeasurement.h"
#include "typelib/IResultData.h"
#include "typelib/ITestElement.h"

namespace workbenchtest {
namespace {

using workbench::ResultView;

// The window active, the cursor on the row's verdict by the keyboard.
void cursorOnVerdict(WorkbenchWindow& window, int row) {
  // Key clicks go to the active window, so the test waits for activation; a failed ASSERT here
  // leaves only this helper.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTableView& table = window.Table();
  table.setFocus(Qt::TabFocusReason);
  // End moves the cursor to the last column of the row; the assert confirms that column is the
  // verdict.
  table.setCurrentIndex(window.Model().index(row, SequenceModel::TestColumn));
  QTest::keyClick(&table, Qt::Key_End);
  ASSERT_EQ(table.currentIndex().column(), int(SequenceModel::VerdictColumn));
}

QString labelText(QWidget& view, const char* name) {
  auto* label = view.findChild<QLabel*>(QLatin1String(name));
  return label ? label->text() : QStringLiteral("<none>");
}

// The value and limit cells of the limits view, by measurement key.
QStringList limitRow(QWidget& view, const QString& key) {
  auto* list = view.findChild<controls::ListView*>(QStringLiteral("lvwResult"));
  if (!list) return {};
  const int row = list->FindItem(key);
  // A row of 0 counts as no match, and the empty list then fails the size check instead of reading
  // cells.
  if (row == 0) return {};
  // Cells come in value, high, low order, so mid(1) in the test compares the high limit and then
  // the low.
  return {list->SubItemText(row, "val"), list->SubItemText(row, "hi"),
          list->SubItemText(row, "lo")};
}

class WorkbenchResult : public WorkbenchTest {
 protected:
  // A sequence of the discharge and the performance test, run once in the
  // window and saved.
  std::unique_ptr<WorkbenchWindow> runDischargeAndPerformance() {
    std::unique_ptr<WorkbenchWindow> window = openWindow();
    window->NewSequence();
    QList<int> others;
    // Every row whose test is neither 200 nor 600 is collected and removed, leaving row 0 as the
    // discharge and row 1 as the performance test.
    for (int row = 0; row < window->Model().rowCount(); ++row) {
      const rt::Long id = window->Model().Element(row)->TestID();
      if (id != 200 && id != 600) others.append(row);
    }
    selectRows(*window, others);
    window->RemoveSelected();
    typeSerial(*window);
    files_ = {QStringLiteral("results.xml")};
    analyzer();
    window->Analyzer().SetPort(kPort);
    // The operator lives until the function returns, so it answers both guides of the run.
    host::ScriptedOperator person;
    person.SetPace(20);
    window->RunAll();
    EXPECT_EQ(person.GuidesSeen(), 2) << qPrintable(window->Notice());
    return window;
  }

  // Pending events are processed first so a view shown through the event loop can be found; null
  // is returned without failing, and visibility is checked only for a view that exists.
  static ResultView* shownResult(WorkbenchWindow& window) {
    ui::doEvents();
    ResultView* shown = window.findChild<ResultView*>();
    if (shown) {
      EXPECT_TRUE(shown->isVisible());
    }
    return shown;
  }

  static void closeByEscape(ResultView* view) {
    ASSERT_TRUE(view);
    // The guarded pointer turns null once the view is deleted, so the check shows Escape destroyed
    // it rather than only hiding it.
    const QPointer<ResultView> open(view);
    view->activateWindow();
    QTest::keyClick(view, Qt::Key_Escape);
    // Processing events lets a deferred deletion take effect before the pointer is checked.
    ui::doEvents();
    EXPECT_TRUE(open.isNull()) << "Escape closes the window and it goes";
  }
};

TEST_F(WorkbenchResult, EnterOnTheVerdictShowsTheStoredResultAndSaysWhenItIsAnEarlierRuns) {
  std::unique_ptr<WorkbenchWindow> window = runDischargeAndPerformance();
  // Taken before the view opens, so later checks compare against what the run stored.
  const host::IResultDataPtr discharge = window->Model().Element(0)->Result();
  ASSERT_EQ(discharge->Status(), host::resultstatus::Passed) << qPrintable(window->Notice());

  // Measured in this window: no word of an earlier run.
  cursorOnVerdict(*window, 0);
  QTest::keyClick(&window->Table(), Qt::Key_Return);
  ResultView* view = shownResult(*window);
  ASSERT_TRUE(view);
  EXPECT_EQ(labelText(*view, "lblTest"), QStringLiteral("Discharge test"));
  EXPECT_EQ(labelText(*view, "lblVerdict"), QStringLiteral("Passed"));
  // The label must be absent, not merely empty.
  EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("lblEarlier")), nullptr);
  EXPECT_EQ(labelText(*view, "lblStandard"), QStringLiteral("IEC 60601-2-4"));
  const QStringList shownEnergy = limitRow(*view, QStringLiteral("ENGY"));
  ASSERT_EQ(shownEnergy.size(), 3);
  const double stored = discharge->Measurement(QStringLiteral("ENGY"))->Value().toDouble();
  // Only the start is compared, since the cell adds formatting after the number.
  EXPECT_TRUE(shownEnergy.at(0).startsWith(QString::number(stored)))
      << qPrintable(shownEnergy.at(0)) << " shows the stored " << stored;
  // With the preset of 100 J, 100 + 15 gives the high limit of 115.0 J and 100 − 15 the low one of
  // 85.0 J.
  EXPECT_EQ(shownEnergy.mid(1), (QStringList{QStringLiteral("115.0 J"), QStringLiteral("85.0 J")}))
      << "the limits of the standard that judged it, around the preset 100 J";
  auto* curve = view->findChild<QWidget*>(QStringLiteral("xpdPerformDischarge"));
  ASSERT_TRUE(curve) << "a discharge that kept its curve shows it";
  auto* graph = curve->findChild<graph::GraphControl*>(QStringLiteral("pegGraph"));
  ASSERT_TRUE(graph);
  // More than 100 points shows the curve's data was kept, not just an empty graph.
  EXPECT_GT(graph->Points(), 100);
  auto* print = curve->findChild<QCheckBox*>(QStringLiteral("chkPrintOnReport"));
  ASSERT_TRUE(print);
  EXPECT_FALSE(print->isEnabled()) << "whether it is printed is the record's";
  testsupport::saveScreenshot(*view, QStringLiteral("workbench-result-discharge"));
  closeByEscape(view);

  // Opened again from its file, the same result is an earlier run's.
  const QString file = window->FileName();
  // The first window is destroyed before the file is opened again, so the new window reads it on
  // its own.
  window.reset();
  window = openWindow();
  ASSERT_TRUE(window->OpenSequence(file));
  cursorOnVerdict(*window, 0);
  // The keypad's Enter, unlike Return above, so both keys are shown to open the result.
  QTest::keyClick(&window->Table(), Qt::Key_Enter, Qt::KeypadModifier);
  view = shownResult(*window);
  ASSERT_TRUE(view);
  EXPECT_EQ(labelText(*view, "lblVerdict"), QStringLiteral("Passed (earlier run)"));
  EXPECT_TRUE(labelText(*view, "lblEarlier").contains(QStringLiteral("earlier run")));
  // The text must equal what host::measuredText makes of row 0's stored marks, and must name a
  // recorded time.
  EXPECT_EQ(labelText(*view, "lblMeasured"),
            host::measuredText(window->Sequence().Marks(0).measured));
  EXPECT_FALSE(labelText(*view, "lblMeasured").contains(QStringLiteral("not recorded")));
  // Reopened, the limits row is the one the window showed right after the run.
  EXPECT_EQ(limitRow(*view, QStringLiteral("ENGY")), shownEnergy);
  closeByEscape(view);
}

TEST_F(WorkbenchResult, TheOperatorsVerdictIsShownAndNoClickOrKeyChangesIt) {
  std::unique_ptr<WorkbenchWindow> window = runDischargeAndPerformance();
  const host::ITestElementPtr performance = window->Model().Element(1);
  ASSERT_EQ(performance->TestID(), 600);
  // Status and the operator's judged value, measurement 1, are kept before any click, to compare
  // after.
  const rt::Long status = performance->Result()->Status();
  const QVariant judged = performance->Result()->Measurement(QVariant(1))->Value();
  // A double-click on the verdict opens it as Enter does.
  doubleClickCell(*window, 1, SequenceModel::VerdictColumn);
  ResultView* view = shownResult(*window);
  ASSERT_TRUE(view);
  EXPECT_EQ(labelText(*view, "lblTest"), QStringLiteral("ECG performance test"));
  EXPECT_EQ(labelText(*view, "lblVerdict"),
            window->Model().index(1, SequenceModel::VerdictColumn).data().toString());
  auto* grid = view->findChild<controls::Grid*>();
  ASSERT_TRUE(grid) << "the operator's verdict grid of the guide";
  // Every verdict cell clicked, and the keys that give a verdict pressed.
  for (int column = 0; column < grid->model()->columnCount(); ++column) {
    const QRect cell = grid->visualRect(grid->model()->index(0, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }
  for (Qt::Key pressed : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Right, Qt::Key_Space})
    QTest::keyClick(grid, pressed);
  EXPECT_EQ(performance->Result()->Status(), status);
  EXPECT_EQ(performance->Result()->Measurement(QVariant(1))->Value(), judged);
  // Beyond the result itself, nothing marked the sequence as changed.
  EXPECT_FALSE(window->Modified());
  testsupport::saveScreenshot(*view, QStringLiteral("workbench-result-performance"));
  closeByEscape(view);
}

TEST_F(WorkbenchResult, ATestWithoutResultSaysSoAndTheButtonNeedsARow) {
  std::unique_ptr<WorkbenchWindow> window = openWindow();
  window->NewSequence();
  cursorOnVerdict(*window, 0);
  QTest::keyClick(&window->Table(), Qt::Key_Return);
  ResultView* view = shownResult(*window);
  ASSERT_TRUE(view);
  // Row 0 of a new sequence is the charge time test, which has never been run.
  EXPECT_EQ(labelText(*view, "lblNoResult"),
            QStringLiteral("Charge time test holds no result yet: run it to see one here."));
  // Without a result, the result widget is not created at all.
  EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("irvResult")), nullptr);
  closeByEscape(view);

  // The button shows the selected row's; with none selected it says so.
  selectRows(*window, {1});
  button(*window, "showResult")->click();
  view = shownResult(*window);
  ASSERT_TRUE(view);
  EXPECT_TRUE(labelText(*view, "lblNoResult").startsWith(QStringLiteral("Discharge test")));
  closeByEscape(view);
  // With no row selected, the button opens no view and sets a notice flagged as a problem.
  window->Table().clearSelection();
  button(*window, "showResult")->click();
  EXPECT_EQ(window->findChild<ResultView*>(), nullptr);
  EXPECT_EQ(window->Notice(), QStringLiteral("Select the test whose result to show."));
  EXPECT_TRUE(window->NoticeIsProblem());
}

// Pictures of both kinds of result in both languages, to be looked at.
TEST_F(WorkbenchResult, PicturesInEnglishAndGerman) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    const testsupport::LanguageScope scope{QLatin1String(language)};
    // The scope is in force before the run, so the guides, the window and the saved pictures all
    // use that language.
    std::unique_ptr<WorkbenchWindow> window = runDischargeAndPerformance();
    const QString file = window->FileName();
    window.reset();
    window = openWindow();
    ASSERT_TRUE(window->OpenSequence(file));
    // Rows 0 and 1 give one picture per test, named by test number and language, such as
    // workbench-result-200-en.
    for (int row : {0, 1}) {
      cursorOnVerdict(*window, row);
      QTest::keyClick(&window->Table(), Qt::Key_Return);
      ResultView* view = shownResult(*window);
      ASSERT_TRUE(view);
      // saveScreenshot reports whether the picture was written, so a failed write fails the test.
      EXPECT_TRUE(
          testsupport::saveScreenshot(*view, QStringLiteral("workbench-result-%1-%2")
                                                 .arg(window->Model().Element(row)->TestID())
                                                 .arg(QLatin1String(language))));
      closeByEscape(view);
    }
  }
}

// Run again, the guide of a test with an earlier pass shows that verdict
// whole, and the standard's box beside it as wide as beside this run's
// verdict, in both languages.
TEST_F(WorkbenchResult, TheGuideOfAnEarlierPassKeepsTheStandardsBoxWhole) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    const testsupport::LanguageScope scope{QLatin1String(language)};
    std::unique_ptr<WorkbenchWindow> window = openWindow();
    window->NewSequence();
    QList<int> others;
    for (int row = 0; row < window->Model().rowCount(); ++row)
      if (window->Model().Element(row)->TestID() != 300) others.append(row);
    selectRows(*window, others);
    window->RemoveSelected();
    ASSERT_TRUE(window->Model().setData(window->Model().index(0, SequenceModel::StandardColumn),
                                        QStringLiteral("Workshop")));
    typeSerial(*window);
    // A file per language, so the German pass does not reopen the English pass's results.
    files_ = {QStringLiteral("sensitivity-%1.xml").arg(QLatin1String(language))};
    analyzer();
    window->Analyzer().SetPort(kPort);
    {
      host::ScriptedOperator person;
      person.SetPace(20);
      // This first run stores the pass that the reopened window will show as an earlier run's.
      window->RunAll();
    }
    const QString file = window->FileName();
    window.reset();
    window = openWindow();
    ASSERT_TRUE(window->OpenSequence(file));
    window->Analyzer().SetPort(kPort);

    struct Seen {
      // A width of -1 marks a state that was never recorded.
      int boxWidth = -1;
      QString boxShows, boxHolds, badge;
      bool badgeWhole = false;
    };
    QMap<QString, Seen> seen;
    host::ScriptedOperator person(
        host::OperatorScript::Parse(QStringLiteral("300 play wait-run next")));
    person.SetPace(20);
    person.SetStateHook([&](QWidget& guide, rt::Long, const QString& state) {
      // Only the first "opened" and the first "finished" are recorded; every other state is
      // ignored.
      if (seen.contains(state) || (state != u"opened" && state != u"finished")) return;
      auto* box = guide.findChild<QComboBox*>(QStringLiteral("cboStandard"));
      auto* badge = guide.findChild<QLabel*>(QStringLiteral("lblResult"));
      // A guide lacking either widget leaves the state unrecorded, so the ASSERTs after the run
      // fail.
      if (!box || !badge) return;
      // The badge's words fit inside it, whatever their size.
      const QFontMetrics metrics(badge->font());
      int widest = 0;
      for (const QString& line : badge->text().split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
      // The box's "shownText" property is kept beside its current text, so the test can check the
      // name is shown in full.
      seen.insert(state, {box->width(), box->property("shownText").toString(), box->currentText(),
                          badge->text().simplified(), widest <= badge->contentsRect().width()});
      testsupport::saveScreenshot(
          guide, QStringLiteral("guide-300-%1-%2").arg(state, QLatin1String(language)));
    });
    selectRows(*window, {0});
    window->RunSelected();
    ASSERT_TRUE(seen.contains(QStringLiteral("opened")));
    ASSERT_TRUE(seen.contains(QStringLiteral("finished")));
    const Seen before = seen.value(QStringLiteral("opened"));
    const Seen after = seen.value(QStringLiteral("finished"));
    // The first letter of the language code picks the German or the English expected badge.
    EXPECT_EQ(before.badge, QString::fromUtf8(*language == 'd' ? "Bestanden (früherer Lauf)"
                                                               : "Passed (earlier run)"));
    EXPECT_TRUE(before.badgeWhole) << qPrintable(before.badge);
    EXPECT_EQ(before.boxShows, before.boxHolds) << "the standard's name whole";
    // The box keeps one width whether it sits beside the earlier verdict or beside this run's.
    EXPECT_EQ(before.boxWidth, after.boxWidth) << "beside the earlier verdict as beside this run's";
  }
}

}  // namespace
}  // namespace workbenchtest
