// The guide window on its own: its controls, what its procedures show, the
// toolbar's buttons and the result view's events as the window's events.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <cmath>

#include "FrameFixture.h"
#include "QtPrinters.h"
#include "ScriptedOperator.h"
#include "StoredElements.h"
#include "StubTestElement.h"
#include "controls/ListView.h"
#include "elements/TestInfo.h"
#include "guide/TestGuideService.h"
#include "records/RunObjects.h"
#include "runtime/ErrorHandling.h"
#include "settings/CConfigDischarge.h"
#include "settings/CConfigShock.h"
#include "settings/CMtiData2.h"
#include "settings/CShockAdviceSetting.h"
#include "settings/MtiRegistration.h"
#include "settings/XMTIData.h"
#include "tests/FRV1XTestGuide.h"
#include "tests/XTestInstruction.h"
#include "typelib/ILimitData.h"
#include "typelib/IMeasurement.h"
#include "typelib/IResultData.h"
#include "ui/Extender.h"
#include "ui/SyntheticInput.h"
#include "ui/Twips.h"
#include "views/XChargeTimeTestResult.h"
#include "views/XPerformanceResult.h"
#include "views/XShockResult.h"
#include "waveforms/CWaveformMkIII.h"
#include "waveforms/XPerformDischarge.h"

namespace {

using namespace frametests;
using orvanRV1Xtst::FRV1XTestGuide;
using testsupport::errorOf;

// Six step texts used wherever a test needs a full step list. MarkSteps below marks the fifth and
// sixth of them.
const QStringList kSteps{QStringLiteral("1. Connect pacer to Input Fixed Load"),
                         QStringLiteral("2. Connect ECG leads"),
                         QStringLiteral("3. Set ECG to maximum"),
                         QStringLiteral("4. Set pacer rate to 60 ppm"),
                         QStringLiteral("5. Start pacer"),
                         QStringLiteral("6. Press Play to start test, Stop to end test")};

// Also records ItemClicked, writing its flag as True or False, so the view's clicks appear among
// the button events.
struct Guide : GuideTest {
  void SetUp() override {
    GuideTest::SetUp();
    using G = FRV1XTestGuide;
    QObject::connect(guide.get(), &G::ItemClicked, guide.get(), [this](bool current) {
      events << QStringLiteral("ItemClicked(%1)").arg(current ? "True" : "False");
    });
  }

  // A test of that ID with a result, in the window.
  host::ITestElementPtr filled(rt::Long testID, const QStringList& steps = kSteps) {
    // Loads an empty version 2 result and adds a HOUSE standard before InitGuide. This gives the
    // view a result and the toolbar a standard to offer.
    const auto test = element(testID);
    test->Load(testsupport::xmlElement(QStringLiteral("<ResultItem Version=\"2\"/>")), nullptr);
    com::must(test->Limits()).CreateStandard(QStringLiteral("HOUSE"), QStringLiteral("House"));
    guide->InitGuide(test, ctx, steps);
    return test;
  }

  // Finds a child widget by object name anywhere under the window. It is null when no child has
  // that name.
  QWidget* child(const char* name) { return guide->findChild<QWidget*>(QLatin1String(name)); }
  // Clicks the toolbar's button of that numeric id. The tests assert the result, so a button that
  // cannot be clicked fails the check.
  bool press(rt::Long button) {
    return ui::click(
        child("xtbToolbar")->findChild<QWidget*>(QStringLiteral("button%1").arg(button)));
  }
  // Dereferences without a check, so it needs a loaded window whose toolbar exists.
  host::ITgToolbar& toolbar() { return *guide->xtbToolbar(); }
};

// Returns the geometry of the named control's widget, in its parent's coordinates. It gives an
// empty QRect when the window has no control of that name.
QRect placeOf(FRV1XTestGuide& guide, const char* name) {
  const std::shared_ptr<ui::Extender> extender = guide.Controls().Item(QLatin1String(name));
  return extender ? extender->widget()->geometry() : QRect();
}

TEST_F(Guide, LaysOutItsControlsAroundTheResultView) {
  filled(400);
  guide->show();
  const QRect window = guide->rect();
  const QRect toolbar = placeOf(*guide, "xtbToolbar");
  const QRect pane = placeOf(*guide, "xtwWizard");
  const QRect details = placeOf(*guide, "xtwDetails");
  const QRect identity = placeOf(*guide, "xmdMtiData");
  const QRect result = placeOf(*guide, "irvResult");
  // The toolbar along the bottom edge, the pane filling what is above it.
  EXPECT_EQ(toolbar.bottom(), window.bottom());
  EXPECT_EQ(toolbar.width(), window.width());
  // Heights and positions in these checks are twips passed through ui::toPixels.
  EXPECT_EQ(toolbar.height(), ui::toPixels(645));
  EXPECT_EQ(pane.topLeft(), window.topLeft());
  // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first row below
  // it. The pane ends exactly where the toolbar begins.
  EXPECT_EQ(pane.bottom() + 1, toolbar.top());
  // The step list at its place, the identity page right of it, the result
  // view below both, within the pane.
  EXPECT_EQ(details.topLeft(), QPoint(ui::toPixels(1200), ui::toPixels(480)));
  EXPECT_GT(identity.left(), details.right());
  EXPECT_EQ(result.left(), ui::toPixels(330));
  EXPECT_EQ(result.top(), ui::toPixels(2700)) << "lower than designed: the steps need the room";
  // 330 + 8550 twips is where the view's designed width would end, starting from its left edge at
  // 330.
  EXPECT_GT(result.right(), ui::toPixels(330 + 8550)) << "across the pane, wider than designed";
  EXPECT_LE(result.right(), pane.right());
  EXPECT_GE(result.top(), details.bottom());
  EXPECT_LE(result.bottom(), pane.bottom());
  EXPECT_FALSE(guide->Icon().isNull()) << "the host's picture 101";
  EXPECT_FALSE(guide->xtiPopup()->isVisible());
  EXPECT_FALSE(guide->xpdPerformDischarge()->isVisible()) << "no waveform tab for this test";
}

TEST_F(Guide, InitGuideShowsTheTestItsStepsItsIdentityAndItsResultView) {
  // The identity registered for the result is the one the editor shows.
  auto identity = std::make_shared<orvanRV1Xtst::CMtiData2>();
  identity->SetMtiType(QStringLiteral("RV-11"));
  identity->SetSerial(QStringLiteral("A-4711"));
  identity->SetFirmware(QStringLiteral("3.02"));
  const rt::Long index = orvanRV1Xtst::MMiscUtils::RegisterMti(ctx->MtiList(), identity);
  const auto test = element(400);
  com::must(test->Info()).SetName(QStringLiteral("Refractory period"));
  test->Load(testsupport::xmlElement(QStringLiteral("<ResultItem/>")), nullptr);
  test->Result()->SetMTIID(index);
  guide->InitGuide(test, ctx, kSteps);

  // The caption is "Test Guide - " followed by the name in the test's info.
  EXPECT_EQ(guide->Caption(), QStringLiteral("Test Guide - Refractory period"));
  EXPECT_EQ(guide->xtwDetails()->Steps(), kSteps);
  EXPECT_EQ(guide->findChild<QLineEdit*>(QStringLiteral("txtSerial"))->text(),
            QStringLiteral("A-4711"));
  EXPECT_EQ(guide->GetGuideMtiData()->Firmware(), QStringLiteral("3.02"));
  EXPECT_EQ(toolbar().BoundTest(), test);
  EXPECT_EQ(guide->xtwWizard()->TabCount(), 1) << "only the identity tab";
  // 0 means the window has no waveform tab. Only a discharge test that fetches its curve gets one.
  EXPECT_EQ(guide->WaveformTab(), 0);
  // The toolbar's mask: the configuration's (Skip, N/A, Previous by
  // default) and always the run buttons.
  EXPECT_EQ(toolbar().ButtonMask(), 15);
  guide->MarkSteps({5, 6});
  EXPECT_EQ(guide->xtwDetails()->MarkedSteps(), (QList<rt::Integer>{5, 6}));
  testsupport::saveScreenshot(*guide, QStringLiteral("guide-steps-and-result-view"));
}

TEST_F(Guide, ANewTestsIdentityStartsFromTheModelTheHostFound) {
  // The model the host found carries a suffix after a slash. The identity takes only the part
  // before it, RV-12P, whatever the combo box held.
  ctx->setAnalyzerModel(QStringLiteral("RV-12P/15"));
  // Whatever the registry's last choice, the operator had picked RV-11.
  Q_EMIT guide->findChild<QComboBox*>(QStringLiteral("cboMtiType"))->activated(0);
  guide->InitGuide(element(300), ctx, kSteps);
  EXPECT_EQ(guide->GetGuideMtiData()->MtiType(), QStringLiteral("RV-12P"));
}

// Same pattern as holds in ElementLifeTest: one function pointer per row for the expected view
// class.
template <class View>
bool is(const orvanRV1Xtst::IRV1XResultViewPtr& view) {
  return std::dynamic_pointer_cast<View>(view) != nullptr;
}

TEST_F(Guide, TheResultViewFollowsTheTestID) {
  using namespace orvanRV1Xtst;
  const std::pair<rt::Long, bool (*)(const IRV1XResultViewPtr&)> cases[] = {
      {100, is<XChargeTimeTestResult>}, {200, is<XChargeTimeTestResult>},
      {300, is<XChargeTimeTestResult>}, {400, is<XChargeTimeTestResult>},
      {500, is<XChargeTimeTestResult>}, {600, is<XPerformanceResult>},
      {700, is<XShockResult>}};
  // Each case gets a window of its own, loaded before InitGuide, so no view from an earlier case
  // carries over.
  for (const auto& [testID, ofItsKind] : cases) {
    auto window = std::make_shared<FRV1XTestGuide>();
    window->Load();
    const auto test = element(testID);
    test->Load(testsupport::xmlElement(QStringLiteral("<ResultItem Version=\"2\"/>")), nullptr);
    window->InitGuide(test, ctx, {});
    EXPECT_TRUE(ofItsKind(window->ResultView())) << testID;
    EXPECT_EQ(window->ResultViewExtender()->widget()->objectName(), QStringLiteral("irvResult"));
    // No view in this loop has answers from the operator yet, the shock view included.
    EXPECT_FALSE(window->ShockViewGotResults()) << testID;
  }
}

TEST_F(Guide, ADischargeTestThatFetchesItsCurveHasTheWaveformTab) {
  for (bool fetch : {true, false}) {
    SCOPED_TRACE(fetch);
    auto window = std::make_shared<FRV1XTestGuide>();
    window->Load();
    const auto test = element(200);
    std::dynamic_pointer_cast<orvanRV1Xtst::CConfigDischarge>(test->Configuration())
        ->SetFetchWaveform(fetch);
    window->InitGuide(test, ctx, {});
    // Fetching the curve adds the waveform tab as the second tab, at index 1.
    EXPECT_EQ(window->xtwWizard()->TabCount(), fetch ? 2 : 1);
    EXPECT_EQ(window->WaveformTab(), fetch ? 1 : 0);
    auto wave = std::make_shared<orvanRV1Xtst::CWaveformMkIII>();
    QByteArray samples;
    // A damped discharge curve: signed 12-bit samples, high byte first.
    for (int i = 0; i < 1200; ++i) {
      // The 0xFFF mask keeps the low 12 bits, so a negative value becomes its 12-bit two's
      // complement; for example, -1 becomes 0xFFF. The high byte, value >> 8, is then at most
      // 0x0F.
      const int value = int(1900 * std::exp(-i / 300.0) * std::sin(i / 120.0)) & 0xFFF;
      samples.append(char(value >> 8)).append(char(value & 0xFF));
    }
    wave->Initialize(QVariant(samples), QStringLiteral("H!"));
    window->ShowDischargeWaveform(wave);
    // Showing a curve selects the waveform tab when there is one. Otherwise the selection stays on
    // tab 0.
    EXPECT_EQ(window->xtwWizard()->SelectedTab(), fetch ? 1 : 0);
    if (fetch) {
      window->show();
      testsupport::saveScreenshot(*window, QStringLiteral("guide-waveform-tab"));
    }
    window->ShowDischargeWaveform(nullptr);  // changes nothing
  }
}

TEST_F(Guide, StatusTextsWithATextKeyAreTranslated) {
  filled(400);
  // A text with a known key before "::" is shown as its translation. An unknown key, a plain text
  // and the empty string are each shown unchanged.
  const std::pair<QString, QString> cases[] = {
      {"20290::Test in progress, please wait...", "Test in progress, please wait..."},
      {"202901::Not a key", "202901::Not a key"},
      {"Ready", "Ready"},
      {"", ""},
  };
  for (const auto& [text, shown] : cases) {
    guide->SetStatusText(text);
    EXPECT_EQ(toolbar().Status()->Text(), shown) << qPrintable(text);
  }
}

TEST_F(Guide, TheRunStateIsTheToolbarsMode) {
  filled(400);
  struct Case {
    rt::Long state;
    bool hasResult;
    rt::Long mode;
    bool running;
  } cases[] = {
      {2, false, host::toolbarmode::Running, true},
      {1, true, host::toolbarmode::IdleWithResult, false},
      {1, false, host::toolbarmode::Idle, false},
      {3, true, host::toolbarmode::Idle, false},  // changes nothing
  };
  for (const Case& c : cases) {
    guide->SetRunState(c.state, c.hasResult);
    EXPECT_EQ(toolbar().Mode(), c.mode) << c.state;
    EXPECT_EQ(toolbar().Running(), c.running) << c.state;
  }
  const auto test = element(300);
  test->Load(
      testsupport::xmlElement(QStringLiteral("<ResultItem><Status Code=\"2\"/></ResultItem>")),
      nullptr);
  // Status code 2 of the loaded result reaches the toolbar's status. The null passed next leaves
  // it at 2.
  guide->ShowResultStatus(test->Result());
  EXPECT_EQ(toolbar().Status()->ResultStatus(), 2);
  guide->ShowResultStatus(nullptr);
  EXPECT_EQ(toolbar().Status()->ResultStatus(), 2) << "Nothing changes nothing";
}

// A button of an id the toolbar does not have.
struct ForeignButton : host::ToolbarButton {
  // Implements just enough of ToolbarButton to travel in a ButtonClick event with an id of the
  // test's choosing.
  explicit ForeignButton(rt::Long id) : id(id) {}
  bool State() override { return true; }
  bool Enabled() override { return true; }
  void SetEnabled(bool) override {}
  rt::Long Id() override { return id; }
  rt::Long id;
};

TEST_F(Guide, PlayMeansPreviousStopOrStartByTheButtonsAndTheFlag) {
  filled(400);
  const std::shared_ptr<ui::Extender> bar = guide->Controls().Item(QStringLiteral("xtbToolbar"));
  // Emits ButtonClick on the toolbar's extender with the button, as a variant, and the flag, as
  // the toolbar reports a click. It returns only the events this one click raised.
  const auto click = [&](const host::ToolbarButtonPtr& button, bool flag) {
    events.clear();
    Q_EMIT bar->ObjectEvent(QStringLiteral("ButtonClick"), {com::toVariantOf(button), flag});
    return events;
  };
  const host::ToolbarButtonPtr play = toolbar().Buttons(host::guidebuttons::Play);
  // Idle: Previous is enabled, so a flagged Play goes back.
  EXPECT_EQ(click(play, true), QStringList{"Previous"});
  EXPECT_EQ(click(play, false), QStringList{"StartTest"});
  // Running: Previous is locked and Play latched down.
  guide->SetRunState(orvanRV1Xtst::runstate::Running, false);
  EXPECT_EQ(click(play, true), QStringList{"StopTest"});
  EXPECT_EQ(click(play, false), QStringList{"StartTest"}) << "the flag False always starts";
  // None of the guide's buttons has the id 200, 104 or 0, so these clicks raise no event.
  for (rt::Long id : {200, 104, 0})
    EXPECT_TRUE(click(std::make_shared<ForeignButton>(id), true).isEmpty()) << id;
}

TEST_F(Guide, PlayClearsTheShockViewBeforeARun) {
  const auto test = element(700);
  // Adds one shock setting with waveform index 1, so the shock view has a row to highlight and to
  // click.
  std::dynamic_pointer_cast<orvanRV1Xtst::CConfigShock>(test->Configuration())
      ->AddNew()
      ->SetWaveFormIndex(1);
  test->Load(testsupport::xmlElement(QStringLiteral("<ResultItem Version=\"2\"/>")), nullptr);
  guide->InitGuide(test, ctx, {});
  guide->show();
  guide->ShockViewHighlightNext();
  auto* table = guide->ResultViewExtender()->widget()->findChild<QAbstractItemView*>();
  ASSERT_TRUE(table);
  // Row 0, column 2 is the cell that answers the highlighted first step. Clicking it reports
  // ItemClicked(True).
  const QModelIndex shock = table->model()->index(0, 2);
  ASSERT_TRUE(ui::clickAt(table->viewport(), table->visualRect(shock).center()));
  EXPECT_TRUE(guide->ShockViewGotResults());
  EXPECT_EQ(events, QStringList{"ItemClicked(True)"});
  events.clear();
  // StartTest finds the view as it is at the start of a run.
  QObject::connect(guide.get(), &FRV1XTestGuide::StartTest, guide.get(),
                   [&] { events << (guide->ShockViewGotResults() ? "answered" : "cleared"); });
  EXPECT_TRUE(press(202));
  EXPECT_EQ(events, (QStringList{"StartTest", "cleared"}));
}

TEST_F(Guide, TheStandardChosenOnTheToolbarIsTheOneTheViewShows) {
  const auto test = filled(400);
  // A second standard beside HOUSE, so the combo box lists two entries.
  com::must(test->Limits()).CreateStandard(QStringLiteral("AAMI"), QStringLiteral("AAMI DF80"));
  // Binding again makes the toolbar list both standards.
  toolbar().Bind(ctx, test);
  auto* choice = dynamic_cast<QWidget*>(guide->xtbToolbar().get())
                     ->findChild<QComboBox*>(QStringLiteral("cboStandard"));
  ASSERT_TRUE(choice);
  ASSERT_EQ(choice->count(), 2);
  choice->setCurrentIndex(1);
  // setCurrentIndex alone does not emit activated, which Qt emits only for the user's choice. It
  // is emitted here by hand so the guide reacts as it would to a pick.
  Q_EMIT choice->activated(1);
  auto* list = guide->ResultViewExtender()->widget()->findChild<controls::ListView*>();
  ASSERT_TRUE(list);
  ASSERT_GE(list->ItemCount(), 1);
  // The tooltip of sub-item 1 under "hi" names the standard the shown limits came from.
  EXPECT_EQ(list->SubItemToolTip(1, QStringLiteral("hi")), QStringLiteral("AAMI DF80"))
      << "the limits shown are the chosen standard's";
}

TEST_F(Guide, EachButtonRaisesItsEvent) {
  filled(400);
  guide->show();
  struct Case {
    rt::Long button;
    QList<int> answers;  // of the host's abort question
    QStringList raised;
  } cases[] = {
      {101, {ui::mb::Yes}, {"AbortTest"}},
      {101, {ui::mb::No}, {}},
      {102, {}, {"Skip"}},
      {103, {}, {"Previous"}},
      {202, {}, {"StartTest"}},
      {301, {}, {"NextTest"}},
      {302, {}, {"NA"}},
  };
  for (const Case& c : cases) {
    events.clear();
    messages().queueAnswers(c.answers);
    EXPECT_TRUE(press(c.button)) << c.button;
    EXPECT_EQ(events, c.raised) << c.button;
  }
  // While a run goes on, Play latched down and Stop both stop it.
  guide->SetRunState(orvanRV1Xtst::runstate::Running, false);
  // While running, both 201 and 202 raise only StopTest.
  for (rt::Long button : {201, 202}) {
    events.clear();
    EXPECT_TRUE(press(button)) << button;
    EXPECT_EQ(events, QStringList{"StopTest"}) << button;
  }
}

TEST_F(Guide, PreviousWritesTheIdentitiesTheOperatorTyped) {
  filled(400);
  guide->show();
  ui::typeText(guide->findChild<QLineEdit*>(QStringLiteral("txtSerial")), QStringLiteral("S-99"));
  EXPECT_TRUE(press(103));
  // The identity is stored in the local machine hive under a key ending in its MTI type, one key
  // per type, with the serial as the value Serial.
  const QVariant stored = platform::RegistryStore::instance().readValue(
      platform::hive::LocalMachine,
      QStringLiteral("Software\\Tavrin\\Orvan\\RV-1X\\MtiData\\") +
          guide->GetGuideMtiData()->MtiType(),
      QStringLiteral("Serial"));
  EXPECT_EQ(stored.toString(), QStringLiteral("S-99"));
}

TEST_F(Guide, TheResultViewsEventsBecomeTheWindows) {
  filled(700);
  const std::shared_ptr<ui::Extender> view = guide->ResultViewExtender();
  // A missing or false parameter gives ItemClicked(False). Any value that converts to true gives
  // ItemClicked(True); for example, 5 does.
  const std::pair<QVariantList, QStringList> clicks[] = {
      {{}, {"ItemClicked(False)"}},
      {{QVariant(false)}, {"ItemClicked(False)"}},
      {{QVariant(true)}, {"ItemClicked(True)"}},
      {{QVariant(5)}, {"ItemClicked(True)"}},
  };
  for (const auto& [parameters, raised] : clicks) {
    events.clear();
    Q_EMIT view->ObjectEvent(QStringLiteral("ItemClicked"), parameters);
    EXPECT_EQ(events, raised);
  }
  events.clear();
  guide->show();
  // Only the first parameter differs between the two presses: 1 here and 2 below. Only the second
  // press opens a menu.
  Q_EMIT view->ObjectEvent(QStringLiteral("MouseDown"), {rt::Integer{1}, rt::Integer{0}, 5.0, 5.0});
  const auto menuShown = [&] {
    // Menus are searched among the toolbar widget's children. A null toolbar gives an empty list,
    // so the search simply finds none.
    for (QMenu* menu :
         guide->xtbToolbar()
             ? dynamic_cast<QWidget*>(guide->xtbToolbar().get())->findChildren<QMenu*>()
             : QList<QMenu*>())
      if (menu->isVisible()) return true;
    return false;
  };
  EXPECT_FALSE(menuShown()) << "a left press does nothing";
  Q_EMIT view->ObjectEvent(QStringLiteral("MouseDown"), {rt::Integer{2}, rt::Integer{0}, 5.0, 5.0});
  EXPECT_TRUE(menuShown()) << "a right press offers the standards";
  EXPECT_TRUE(events.isEmpty());
}

TEST_F(Guide, ClosingTheWindowIsAbortOnceTheHostConfirms) {
  filled(400);
  guide->show();
  // Closing asks the host's abort question. A No keeps the window open and raises no event.
  messages().queueAnswers({ui::mb::No});
  guide->close();
  EXPECT_TRUE(events.isEmpty());
  EXPECT_TRUE(guide->isVisible()) << "refused: the window stays";
  messages().queueAnswers({ui::mb::Yes});
  guide->close();
  EXPECT_EQ(events, QStringList{"AbortTest"});
  // The window stays loaded after an agreed close.
  EXPECT_TRUE(guide->Loaded()) << "the test element hides and unloads it";
}

TEST_F(Guide, TheInstructionLiesOverTheResultView) {
  filled(400);
  guide->show();
  // The text key prefix is replaced by its translation, as in SetStatusText, and true turns on
  // flashing.
  guide->ShowInstruction(QStringLiteral("TI:RV1X"),
                         QStringLiteral("20180::Please set range to Pace"), true);
  const auto popup = guide->xtiPopup();
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->geometry(), guide->ResultViewExtender()->widget()->geometry());
  EXPECT_EQ(popup->HelpText()->text(), QStringLiteral("Please set range to Pace"));
  EXPECT_TRUE(popup->Flash());
  testsupport::saveScreenshot(*guide, QStringLiteral("guide-instruction"));
  // An instruction id the window does not know makes ShowInstruction fail with error 326, which
  // errorOf returns.
  EXPECT_EQ(errorOf([&] {
              guide->ShowInstruction(QStringLiteral("TI:NONE"), QStringLiteral("x"), false);
            }),
            326);
  guide->HideInstruction();
  EXPECT_FALSE(popup->isVisible());
  EXPECT_FALSE(popup->Flash());
}

TEST_F(Guide, AWindowWithoutItsResultViewStillHasItsWayOut) {
  // A registry in which the test library's views are not registered.
  testsupport::TemporaryRegistry bare;
  for (const char* library : {"orvanTGCL2", "orvanView"})
    ASSERT_TRUE(testsupport::registerServer(testsupport::builtLibrary(QLatin1String(library))));
  auto window = std::make_shared<FRV1XTestGuide>();
  window->Load();
  const auto test = std::make_shared<testsupport::StubTestElement>(400);
  // A stub with no limit set, so the window also has to cope without standards.
  test->limits = nullptr;
  window->InitGuide(test, ctx, kSteps);
  EXPECT_FALSE(window->ResultView());
  EXPECT_EQ(window->xtbToolbar()->BoundTest(), test) << "the toolbar is set up all the same";
  EXPECT_EQ(window->xtwWizard()->TabCount(), 1);
  // Neither this call nor MarkSteps fails without a view. Only ShowInstruction reports an error,
  // 91.
  window->ShowResult(nullptr);
  window->MarkSteps({1});
  EXPECT_EQ(errorOf([&] {
              window->ShowInstruction(QStringLiteral("TI:RV1X"), QStringLiteral("x"), false);
            }),
            91);
}

// The host's scripted operator judges in the columns the views have.
TEST_F(Guide, TheOperatorJudgesInTheViewsOwnColumns) {
  struct Case {
    rt::Long testID;
    const char* script;
    QVariant value;  // of the first measurement afterwards
    rt::Long status;
  } cases[] = {
      {600, "600 verdict=pass next", QVariant(true), 1},
      {600, "600 verdict=fail next", QVariant(false), 2},
      {700, "700 click=0,3 wait=0.2 next", QVariant(true), 2},  // the first step expects no shock
      {700, "700 click=0,4 wait=0.2 next", QVariant(false), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto window = std::make_shared<FRV1XTestGuide>();
    window->Load();
    // Hiding on NextTest ends the modal Show, so each case goes on once the script's "next" is
    // pressed.
    QObject::connect(window.get(), &FRV1XTestGuide::NextTest, window.get(),
                     [&] { window->Hide(); });
    const auto test = element(c.testID);
    test->Load(testsupport::xmlElement(QStringLiteral("<ResultItem Version=\"2\"/>")), nullptr);
    window->InitGuide(test, ctx, {});
    window->ShockViewHighlightNext();  // the first step plays
    // Each script starts with the test ID, and person carries out its steps on the modal window
    // while Show runs.
    host::ScriptedOperator person(host::OperatorScript::Parse(QLatin1String(c.script)));
    person.SetPace(20);
    window->Show(ui::form::Modal);
    // The first measurement afterwards; the operator's verdict or click set its value and status.
    const host::IMeasurementPtr first = test->Result()->Measurement(1);
    EXPECT_EQ(first->Value(), c.value);
    EXPECT_EQ(first->Status(), c.status);
  }
}

// The identity the operator types is the one the window gives back.
TEST_F(Guide, TheOperatorsIdentityIsTheWindows) {
  filled(300);
  QObject::connect(guide.get(), &FRV1XTestGuide::NextTest, guide.get(), [&] { guide->Hide(); });
  host::ScriptedOperator person(
      host::OperatorScript::Parse(QStringLiteral("300 tab=0 mti=RV-12P,4711,2.01 wait=0.2 next")));
  person.SetPace(20);
  // The hook saves a screenshot of the window when the operator reaches the state "leaving".
  person.SetStateHook([](QWidget& window, rt::Long, const QString& state) {
    if (state == QLatin1String("leaving"))
      testsupport::saveScreenshot(window, QStringLiteral("guide-identity-typed"));
  });
  guide->Show(ui::form::Modal);
  // Read after the modal Show returns. It gives back what the operator typed.
  const orvanRV1Xtst::CMtiData2Ptr identity = guide->GetGuideMtiData();
  ASSERT_TRUE(identity);
  EXPECT_EQ(identity->MtiType(), QStringLiteral("RV-12P"));
  EXPECT_EQ(identity->Serial(), QStringLiteral("4711"));
  EXPECT_EQ(identity->Firmware(), QStringLiteral("2.01"));
}

}  // namespace
