// The guide window worked by keys alone, as a technician at the keyboard
// does: each button's key, Esc and Enter, where the focus starts and where
// it goes after a run.

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "FrameFixture.h"
#include "StoredElements.h"
#include "records/RunContext.h"
#include "records/TestGuideSettingsObject.h"
#include "settings/CConfigBase.h"
#include "tests/FRV1XTestGuide.h"
#include "typelib/IResultData.h"

namespace {

using namespace frametests;
using orvanRV1Xtst::FRV1XTestGuide;
namespace buttons = host::guidebuttons;

// Builds on GuideTest, which loads the guide and records each button event by name in events.
struct GuideKeys : GuideTest {
  // A refractory test with every button of the toolbar, its guide on
  // screen and active.
  host::ITestElementPtr opened(const QString& storedResult = QString()) {
    // Test 400's configuration derives from CConfigBase, so the cast below succeeds.
    const auto test = element(400);
    std::dynamic_pointer_cast<orvanRV1Xtst::CConfigBase>(test->Configuration())
        ->TestGuideConfig()
        ->SetButtonMask(15);
    // A result exists only after a Load. Without one, Result() stays null and the guide starts
    // without a result.
    if (!storedResult.isEmpty()) test->Load(testsupport::xmlElement(storedResult), nullptr);
    // A result counts only if it exists and its status is nonzero. For example, kPassed carries
    // status code 1, so it counts.
    const bool hasResult = test->Result() && test->Result()->Status() != 0;
    guide->SetRunState(orvanRV1Xtst::runstate::Idle, hasResult);
    guide->InitGuide(test, ctx, QStringList{QStringLiteral("1. Step")});
    guide->ShowResultStatus(test->Result());
    guide->show();
    guide->activateWindow();
    // Keys reach the focus widget only while the window is active. If this wait fails, every key
    // check that follows means nothing.
    EXPECT_TRUE(QTest::qWaitForWindowActive(guide.get()));
    return test;
  }

  QToolButton* button(rt::Long id) {
    // Toolbar buttons are found by the object name "button" followed by their numeric id, for
    // example button202.
    return guide->findChild<QToolButton*>(QStringLiteral("button%1").arg(id));
  }
  // Clears events first, so the returned list holds only what this one key raised. The key goes to
  // the widget with focus, or to the window itself when no widget has focus.
  QStringList keyed(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    events.clear();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : guide.get(), key,
                    modifiers);
    return events;
  }
};

// A stored result with status code 1, used where an earlier run's result is wanted.
const QString kPassed = QStringLiteral("<ResultItem><Status Code=\"1\"/></ResultItem>");

TEST_F(GuideKeys, EachButtonHasItsKeyAndItsTipNamesIt) {
  opened();
  const struct {
    rt::Long id;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* event;
    const char* tip;
  } cases[] = {
      {buttons::Play, Qt::Key_F5, Qt::NoModifier, "StartTest", "(F5)"},
      {buttons::Next, Qt::Key_N, Qt::AltModifier, "NextTest", "(Alt+N)"},
      {buttons::Previous, Qt::Key_P, Qt::AltModifier, "Previous", "(Alt+P)"},
      {buttons::Skip, Qt::Key_S, Qt::AltModifier, "Skip", "(Alt+S)"},
      {buttons::NotApplicable, Qt::Key_A, Qt::AltModifier, "NA", "(Alt+A)"},
  };
  // Each case checks two things: the key raises exactly its one event, and the button's tooltip
  // ends with that key's text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    EXPECT_EQ(keyed(c.key, c.modifiers), QStringList{QLatin1String(c.event)});
    EXPECT_TRUE(button(c.id)->toolTip().endsWith(QLatin1String(c.tip)))
        << qPrintable(button(c.id)->toolTip());
  }
  // Stop and Abort share Esc, so their tips are only checked for containing it.
  EXPECT_TRUE(button(buttons::Stop)->toolTip().contains(QStringLiteral("Esc")));
  EXPECT_TRUE(button(buttons::Abort)->toolTip().contains(QStringLiteral("Esc")));
}

TEST_F(GuideKeys, EscStopsARunAndOtherwiseAsksWhetherToAbort) {
  opened();
  guide->SetRunState(orvanRV1Xtst::runstate::Running, false);
  EXPECT_EQ(keyed(Qt::Key_Escape), QStringList{"StopTest"}) << "no question while it runs";
  EXPECT_TRUE(messages().shown().isEmpty());
  guide->SetRunState(orvanRV1Xtst::runstate::Idle, true);
  // Esc while idle asks the abort question, and the queued No answers it. The Yes two lines down
  // lets the abort through.
  messages().queueAnswers({ui::mb::No});
  EXPECT_TRUE(keyed(Qt::Key_Escape).isEmpty()) << "refused: nothing";
  messages().queueAnswers({ui::mb::Yes});
  EXPECT_EQ(keyed(Qt::Key_Escape), QStringList{"AbortTest"});
}

TEST_F(GuideKeys, EnterPressesTheButtonOfTheStepAndTheFocusStartsThere) {
  const struct {
    const char* what;
    QString stored;
    bool earlier;
    rt::Long focused;
    const char* event;
  } cases[] = {
      {"before the test", QString(), true, buttons::Play, "StartTest"},
      {"an earlier run's result: Play measures again", kPassed, true, buttons::Play, "StartTest"},
      {"after the test", kPassed, false, buttons::Next, "NextTest"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh window. Calling SetUp again loads it, connects its events and clears
    // the message and error records left by the previous case.
    guide = std::make_shared<FRV1XTestGuide>();
    SetUp();
    // Set before opened(), so that InitGuide already knows whether an earlier result is held.
    ctx->setHeldResult(c.earlier, QString());
    opened(c.stored);
    EXPECT_EQ(QApplication::focusWidget(), button(c.focused));
    // A framed button is one whose style sheet is not empty.
    EXPECT_FALSE(button(c.focused)->styleSheet().isEmpty()) << "the focused button is framed";
    EXPECT_EQ(keyed(Qt::Key_Return), QStringList{QLatin1String(c.event)});
    guide->hide();
  }
}

TEST_F(GuideKeys, EnterNeverStopsARunAndTheFocusFollowsTheButtonToPress) {
  opened();
  auto* play = button(buttons::Play);
  ASSERT_EQ(QApplication::focusWidget(), play);
  // The focus follows the run: Stop while it runs, and Next once Stop goes
  // off, never into the identity's fields.
  guide->SetRunState(orvanRV1Xtst::runstate::Running, false);
  EXPECT_EQ(QApplication::focusWidget(), button(buttons::Stop));
  EXPECT_TRUE(keyed(Qt::Key_Return).isEmpty()) << "a second Enter does not stop it";
  guide->SetRunState(orvanRV1Xtst::runstate::Idle, true);
  EXPECT_EQ(QApplication::focusWidget(), button(buttons::Next));
  EXPECT_FALSE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
  // Bold marks the button to press. After a run with a result, only Next is bold among these four
  // buttons.
  for (rt::Long id : {buttons::Abort, buttons::Skip, buttons::Play, buttons::Next})
    EXPECT_EQ(button(id)->font().bold(), id == buttons::Next) << "only Next stands out: " << id;
  // Play or Next is one key away at every step.
  EXPECT_EQ(keyed(Qt::Key_Return), QStringList{"NextTest"});
  // F5 still starts a run while the focus sits on Next.
  EXPECT_EQ(keyed(Qt::Key_F5), QStringList{"StartTest"});
}

TEST_F(GuideKeys, StopAfterThisTestIsReachableWhereTheHostOffersIt) {
  opened();
  auto* stopAfter = guide->findChild<QToolButton*>(QStringLiteral("cmdStopAfter"));
  ASSERT_TRUE(stopAfter);
  // The button stays hidden until the run context offers a stop-after callback and the toolbar is
  // bound again.
  EXPECT_TRUE(stopAfter->isHidden()) << "a host that does not offer it";
  int asked = 0;
  ctx->setStopAfterTest([&] { ++asked; });
  // Binds the toolbar again to the same test, so that it reads the context's new callback.
  guide->xtbToolbar()->Bind(ctx, guide->xtbToolbar()->BoundTest());
  EXPECT_FALSE(stopAfter->isHidden());
  // Alt+T reaches the button from wherever the focus is. The click calls the callback once and
  // leaves the button checked.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(stopAfter->isChecked());
  EXPECT_EQ(stopAfter->text().replace(u'\n', u' '), QStringLiteral("Stopping after this test"));
  EXPECT_TRUE(events.isEmpty()) << "the test under way goes on";
}

TEST_F(GuideKeys, TheVerdictTableIsOneTabFromTheButtons) {
  // Test 600 with an empty loaded result, whose result view is the verdict table.
  const auto test = element(600);
  test->Load(testsupport::xmlElement(QStringLiteral("<ResultItem/>")), nullptr);
  guide->SetRunState(orvanRV1Xtst::runstate::Idle, false);
  guide->InitGuide(test, ctx, QStringList{QStringLiteral("1. Step")});
  guide->show();
  guide->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(guide.get()));
  QStringList clicked;
  QObject::connect(guide.get(), &FRV1XTestGuide::ItemClicked, guide.get(),
                   [&](bool) { clicked << QStringLiteral("ItemClicked"); });
  button(buttons::Next)->setFocus();
  // The Tab key goes to Next itself, so focus moves to whatever follows Next in the window's tab
  // order.
  QTest::keyClick(button(buttons::Next), Qt::Key_Tab);
  auto* table = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
  ASSERT_TRUE(table) << "Tab from Next reaches the verdict table, not the identity's fields: "
                     << qPrintable(QApplication::focusWidget()->objectName());
  // Space on the table activates its current cell. The check below shows this sets PERF to true.
  QTest::keyClick(table, Qt::Key_Space);
  EXPECT_EQ(clicked, QStringList{"ItemClicked"});
  EXPECT_EQ(test->Result()->Measurement(QStringLiteral("PERF"))->Value(), QVariant(true))
      << "\"Test passed\" is the first cell";
}

}  // namespace
