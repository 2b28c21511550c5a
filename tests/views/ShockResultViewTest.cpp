// The shock-advisory result view: one row per step, the highlight walk of a
// run, and the operator's answers by real mouse clicks.

#include <QLineEdit>

#include "ViewFixture.h"
#include "controls/Grid.h"
#include "results/CResultShock.h"
#include "settings/CConfigShock.h"
#include "settings/CShockAdviceSetting.h"
#include "views/XShockResult.h"

namespace {

using namespace orvanRV1Xtst;
using controls::GridColor;
using viewtests::ViewTest;

// shown() compares a row's foreground against exactly these two values; any other foreground,
// including the highlight's text colour, reads as "text".
constexpr std::uint32_t kRed = 0x0000FFu;
constexpr std::uint32_t kBlack = 0;

// Each test starts with three steps shown and no run begun. Grid row 0 is the header and rows 1 to
// 3 are the steps, so a grid row and step() take the same number.
class ShockResultView : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // CVF expects a shock; asystole and a normal rhythm expect none.
    while (config->Count() > 0) config->Remove(1);
    for (rt::Long wave : {1, 0, 7}) config->AddNew()->SetWaveFormIndex(wave);
    // The result is initialized from the configuration before it is shown, so its measurement list
    // holds one entry per step.
    result->Initialize(config);
    hostView(QStringLiteral("RV1XTests.XShockResult"));
    shock = com::cast<XShockResult>(extender->Object());
    grid = child<controls::Grid>("tliResult");
    // If hosting failed, this stops the test before any test touches a null view or grid.
    ASSERT_TRUE(shock && grid);
    view->SetLimits(nullptr);
    view->ShowTestResult(result);
  }

  // Left is the default button; a right click answers nothing.
  void click(int row, int column, Qt::MouseButton button = Qt::LeftButton) {
    viewtests::clickCell(*grid, row, column, button);
  }

  // Item(row) takes the grid's row number, while the grid's own ItemKey counts from 0: ItemKey(0)
  // is step(1)'s key.
  CMeasurementPtr step(int row) const { return result->MeasurementList().Item(row); }

  // What a row shows: its two checks ("x" checked, "-" empty, "?" none),
  // then "red", "black" or "text" (the window's text colour), "bold", and
  // "highlight" while highlighted.
  QString shown(int row) const {
    // The two check characters come from columns 3 ("Shock") and 4 ("No shock").
    QString text = viewtests::checks(*grid, row, 3);
    const std::uint32_t fore = grid->ShownColor(row, GridColor::ForeColor);
    text += fore == kRed     ? QStringLiteral(" red")
            : fore == kBlack ? QStringLiteral(" black")
                             : QStringLiteral(" text");
    if (grid->RowBold(row)) text += QStringLiteral(" bold");
    if (grid->ShownColor(row, GridColor::BackColor) == ui::syscolor::Highlight)
      text += QStringLiteral(" highlight");
    return text;
  }

  // Every recorded event must be an ItemClicked. Its first parameter is true only when the
  // answered step is the one being played.
  QList<bool> itemClicks() const {
    QList<bool> clicks;
    for (const auto& event : events) {
      EXPECT_EQ(event.name, QStringLiteral("ItemClicked"));
      clicks.append(event.parameters.value(0).toBool());
    }
    return clicks;
  }

  // The view reads config and result through Initialize and ShowTestResult and writes answers into
  // result's measurements.
  std::shared_ptr<CConfigShock> config = std::make_shared<CConfigShock>();
  std::shared_ptr<CResultShock> result = std::make_shared<CResultShock>();
  XShockResultPtr shock;
  controls::Grid* grid = nullptr;
};

TEST_F(ShockResultView, OneRowPerStepWithItsExpectedAdvice) {
  EXPECT_EQ(grid->Cols(), 5);
  EXPECT_EQ(grid->CellText(0, 1), QStringLiteral("Description"));
  EXPECT_EQ(grid->CellText(0, 2), QStringLiteral("Preset shock"));
  EXPECT_EQ(grid->CellText(0, 3), QStringLiteral("Shock"));
  EXPECT_EQ(grid->CellText(0, 4), QStringLiteral("No shock"));
  // Widths may differ by up to 15 from the expected values.
  EXPECT_NEAR(grid->ColWidth(1), 2295, 15);
  EXPECT_NEAR(grid->ColWidth(2), 2000, 15);
  EXPECT_EQ(grid->ColFormat(3), controls::gridformat::Centered);
  EXPECT_EQ(grid->geometry(), QRect(QPoint(0, 0), extender->widget()->size()));

  // There are 4 rows: the header plus one per step.
  ASSERT_EQ(grid->Rows(), 4);
  const QStringList waves{"CVF", "Asystolic", "NSR 90"};
  const QStringList advice{"Shock", "No shock", "No shock"};
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(grid->ItemKey(row - 1), step(row)->Key());
    EXPECT_EQ(grid->CellText(row, 1), waves.at(row - 1));
    EXPECT_EQ(grid->CellText(row, 2), advice.at(row - 1));
    EXPECT_EQ(shown(row), QStringLiteral("-- text")) << "an unanswered step";
  }

  // Asystole advises no shock, so a stored "Shock" answer is against the advice and shows red. The
  // row is not bold because no run has begun.
  step(2)->SetValue(true);
  view->ShowTestResult(result);
  EXPECT_EQ(grid->Rows(), 4) << "showing again rebuilds the rows";
  EXPECT_EQ(shown(2), QStringLiteral("x- red")) << "a stored answer against the advice";

  // Without a result the old rows stay, but a click on them raises no event. Clear leaves only the
  // header row.
  view->ShowTestResult(nullptr);
  EXPECT_EQ(grid->Rows(), 4);
  click(1, 3);
  EXPECT_TRUE(events.empty());
  view->Clear();
  EXPECT_EQ(grid->Rows(), 1);
}

TEST_F(ShockResultView, OnlyStepsPlayedSoFarCanBeAnswered) {
  // Initialize alone plays no step, so the click on row 1 is ignored.
  shock->Initialize();
  click(1, 3);
  EXPECT_TRUE(events.empty()) << "no step plays before the first highlight";
  EXPECT_FALSE(step(1)->HasValue());

  // The first call plays step 1 and the second plays step 2. Step 1 is then finished and can still
  // be answered.
  shock->HighlightNext();
  shock->HighlightNext();
  click(1, 3);
  // CVF advises a shock, so "Shock" passes. On asystole at 120 the same answer fails.
  EXPECT_EQ(step(1)->Value(), QVariant(true));
  EXPECT_EQ(step(1)->Status(), host::resultstatus::Passed);
  click(2, 3);
  EXPECT_EQ(step(2)->Value(), QVariant(true));
  EXPECT_EQ(step(2)->Status(), host::resultstatus::Failed);
  EXPECT_EQ(shown(2), QStringLiteral("x- red bold")) << "red at once, still the played row";
  click(3, 4);
  EXPECT_FALSE(step(3)->HasValue()) << "a step not played yet";
  // The answer on step 1 gives false because step 2 is being played; the answer on step 2 gives
  // true.
  EXPECT_EQ(itemClicks(), (QList<bool>{false, true})) << "true for the step being played";
  EXPECT_TRUE(shock->GotResults());

  events.clear();
  // Only columns 3 and 4 answer a step.
  for (int column : {1, 2, 5}) click(2, column);
  click(0, 3);
  click(1, 4, Qt::RightButton);
  EXPECT_TRUE(events.empty()) << "other columns, the header and the right button answer nothing";
  EXPECT_EQ(step(1)->Value(), QVariant(true));

  click(2, 4);
  EXPECT_EQ(step(2)->Value(), QVariant(false));
  EXPECT_EQ(step(2)->Status(), host::resultstatus::Passed);
  EXPECT_EQ(shown(2), QStringLiteral("-x text bold")) << "a changed answer swaps the checks";
  // The answers set each step's status, but the result's own status stays 0.
  EXPECT_EQ(result->Status(), 0) << "the result's own status waits for its status update";
}

TEST_F(ShockResultView, TheHighlightWalksThroughTheStepsAndPastTheLast) {
  shock->Initialize();
  shock->HighlightNext();
  EXPECT_EQ(shown(1), QStringLiteral("-- text bold highlight"));
  // The highlighted row draws its text in the highlight text colour, which shown() reads as
  // "text".
  EXPECT_EQ(grid->ShownColor(1, GridColor::ForeColor), ui::syscolor::HighlightText);
  click(1, 4);  // against the advice of CVF
  shock->HighlightNext();
  EXPECT_EQ(shown(1), QStringLiteral("-x red bold")) << "a finished step that failed";
  EXPECT_EQ(shown(2), QStringLiteral("-- text bold highlight"));
  EXPECT_TRUE(testsupport::saveScreenshot(*extender->widget(), "XShockResult-playing"));
  click(2, 4);
  shock->HighlightNext();
  // "No shock" on asystole matches the advice, so the finished row is black.
  EXPECT_EQ(shown(2), QStringLiteral("-x black bold")) << "a finished step that passed";
  shock->HighlightNext();
  // The fourth call finishes step 3 with no answer, and the unanswered row reads black, not red.
  EXPECT_EQ(shown(3), QStringLiteral("-- black bold")) << "the last step finished";
  shock->HighlightNext();  // nothing left to highlight: no error
  EXPECT_EQ(shown(3), QStringLiteral("-- black bold"));

  events.clear();
  click(3, 3);
  EXPECT_EQ(step(3)->Value(), QVariant(true)) << "after the run every step can be answered";
  EXPECT_EQ(itemClicks(), QList<bool>{false});
  EXPECT_TRUE(testsupport::saveScreenshot(*extender->widget(), "XShockResult"));
}

TEST_F(ShockResultView, InitializeResetsTheDisplayButNotTheAnswers) {
  // The walk works here without a prior Initialize.
  shock->HighlightNext();
  click(1, 3);
  shock->HighlightNext();
  click(2, 3);
  ASSERT_TRUE(shock->GotResults());

  shock->Initialize();
  // Initialize clears the display and GotResults, but not the measurement values.
  EXPECT_FALSE(shock->GotResults());
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(shown(row), QStringLiteral("-- black"));
  EXPECT_EQ(step(2)->Value(), QVariant(true)) << "the measurements keep their values";
  click(1, 4);
  EXPECT_EQ(step(1)->Value(), QVariant(true)) << "no step is played after Initialize";

  // Showing the result again restores the checks from the stored values. CVF's "Shock" matches the
  // advice and step 2's does not.
  view->ShowTestResult(result);
  EXPECT_EQ(shown(1), QStringLiteral("x- text"));
  EXPECT_EQ(shown(2), QStringLiteral("x- red"));
}

}  // namespace

// The verdict table by keys alone: Tab leaves it like any control, the
// arrow keys move the framed current cell, Space and Enter answer there.
TEST_F(ShockResultView, TheKeyboardAnswersTheCurrentCellAndTabLeaves) {
  auto* before = new QLineEdit(&window);
  auto* after = new QLineEdit(&window);
  // One line edit sits before the grid in tab order and one after it, so Tab and Shift+Tab can be
  // seen entering and leaving the table.
  QWidget::setTabOrder(before, grid);
  QWidget::setTabOrder(grid, after);
  before->show();
  after->show();
  window.activateWindow();
  // Key focus needs an active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  shock->Initialize();
  shock->HighlightNext();
  // Two highlights leave step 2 being played.
  shock->HighlightNext();

  before->setFocus();
  QTest::keyClick(before, Qt::Key_Tab);
  ASSERT_TRUE(grid->hasFocus()) << "Tab reaches the table";
  // Model index (1, 2) is grid row 2, column 3. The model counts its rows without the header and
  // its columns from the grid's second column.
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 2))
      << "it starts on the step being played, in \"Shock\"";
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_EQ(step(2)->Value(), QVariant(true));
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(step(2)->Value(), QVariant(false)) << "Enter on \"No shock\"";
  QTest::keyClick(grid, Qt::Key_Up);
  QTest::keyClick(grid, Qt::Key_Enter);
  EXPECT_EQ(step(1)->Value(), QVariant(false)) << "an earlier step, by the arrow keys";
  // The two answers on step 2 are for the played step; the one on step 1, reached by Up, is not.
  EXPECT_EQ(itemClicks(), (QList<bool>{true, true, false}));

  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_TRUE(after->hasFocus()) << "Tab leaves the table";
  QTest::keyClick(after, Qt::Key_Backtab);
  EXPECT_TRUE(grid->hasFocus());
  QTest::keyClick(grid, Qt::Key_Backtab);
  EXPECT_TRUE(before->hasFocus()) << "and so does Shift+Tab";

  // The next step moves the current cell with the highlight.
  shock->HighlightNext();
  // Model row 2 is step 3, the step now played.
  EXPECT_EQ(grid->currentIndex().row(), 2);
}
