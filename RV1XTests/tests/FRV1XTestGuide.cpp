/*
 * Hosts one test run in a modal window. Form_Load creates the content pane, toolbar, step list,
 * identity editor, waveform panel and pop-up at fixed twip places. InitGuide then fills the
 * caption, steps, identity, result view, tabs and toolbar. During a run the test element calls the
 * procedures (SetRunState, ShowResult, ShowResultStatus, MarkSteps, ShowInstruction and the rest),
 * while toolbar and result-view events come back through the two ObjectEvent handlers and leave as
 * signals. heldResult_ and earlierNote_ mark a result from an earlier run, drawn faded with a
 * dated note until SetRunState(Running) drops them. Nearly every step runs under rt::ignoreErrors,
 * so one failing control does not stop the steps after it.
 */
#include "tests/FRV1XTestGuide.h"

#include <QGraphicsOpacityEffect>

#include "com/CreateObject.h"
#include "controls/MouseCodes.h"
#include "guide/ImageService.h"
#include "guide/PaneTab.h"
#include "guide/TestGuideService.h"
#include "records/RunContext.h"
#include "records/TestGuideSettingsObject.h"
#include "results/CResultBase.h"
#include "results/NotJudged.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "sequence/SequenceRecord.h"
#include "services/LanguageService.h"
#include "settings/CConfigBase.h"
#include "settings/CConfigDischarge.h"
#include "settings/MtiRegistration.h"
#include "settings/XMTIData.h"
#include "tests/CTestFrame.h"
#include "tests/XTestInstruction.h"
#include "typelib/IResultData.h"
#include "typelib/ITestElement.h"
#include "ui/Extender.h"
#include "ui/Resources.h"
#include "ui/ZOrder.h"
#include "waveforms/XPerformDischarge.h"

namespace orvanRV1Xtst {

namespace {

namespace buttonid = host::guidebuttons;

// The resource library that ui::LoadResPicture reads the tab bitmaps from.
const QString kLibrary = QStringLiteral("orvanRV1Xtst");
// Wider than the designed 8910 twips: the German buttons, test names and
// the discharge curve need the room; the pane and the toolbar follow the
// window's width.
constexpr double kClientWidth = 10800;
// Taller by the room the steps of the longer language take above the result
// view, which moves down by as much.
constexpr double kClientHeight = 6015;

constexpr std::uint32_t kTabMaskColor = 0x000000FFu;  // the tab bitmaps' corner colour
// The waveform panel and its tab both use this colour, so the tab matches its page.
constexpr std::uint32_t kWaveformBack = 0x00F7DFD6u;
// The toolbar always offers its run buttons; the test's settings add the
// others.
constexpr rt::Long kDefaultButtonMask = 7;
// The settings' mask is ORed with this bit, so the run buttons stay whatever the settings give: a
// settings mask of 8 becomes 12.
constexpr rt::Long kRunButtonsBit = 4;

// The designed place of a control, in twips.
struct Place {
  // In twips, the unit that Extender::Move takes.
  double left, top, width, height;
};
constexpr Place kPanePlace{0, 0, 10785, 5565};
// These are only the first places: Form_Resize later sizes the pane and the toolbar to the
// window's actual size.
constexpr Place kToolbarPlace{0, 5370, 10800, 645};
// Wider than designed: the German steps and test names need the room.
constexpr Place kDetailsPlace{1200, 480, 3600, 2445};
constexpr Place kIdentityPlace{3720, 120, 4935, 2295};
constexpr Place kWaveformPlace{4560, 120, 4095, 1935};
constexpr Place kPopupPlace{960, 3120, 7215, 1335};
// The pop-up does not keep kPopupPlace once shown; ShowInstruction moves it onto this view's
// current place.
constexpr Place kResultPlace{330, 2700, 10440, 2895};

// Moves and sizes one control to its designed place.
void place(ui::Extender& extender, const Place& at) {
  extender.Move(at.left, at.top, at.width, at.height);
}

// How strongly an earlier run's values are drawn beside this run's.
constexpr double kEarlierOpacity = 0.5;

// Whether a result holds anything a run gave it: a verdict, or values or a
// judgement without one.
bool holdsRunOutcome(const host::IResultDataPtr& result) {
  // A null result holds nothing.
  if (!result) return false;
  // Any verdict counts, whatever the result's type.
  if (result->Status() != host::resultstatus::NotEvaluated) return true;
  const auto own = std::dynamic_pointer_cast<CResultBase>(result);
  // Without a verdict, only a CResultBase can show an outcome; any other result type counts as
  // holding none.
  return own && (own->Evaluated() || own->HasMeasuredValue());
}

// What the window says of an earlier run's result: that it is one, when it
// was measured, and how to measure again.
QString earlierNoteOf(const QString& measured) {
  // A blank or whitespace-only time gives the "date not recorded" text instead of an empty date.
  if (measured.trimmed().isEmpty())
    return host::translated(QStringLiteral("20295::Earlier result, date not recorded"));
  // The stored time is formatted by displayedRecordTime before it goes into the translated text.
  return host::translated(QStringLiteral("20294::Earlier result, measured %%1"),
                          {host::displayedRecordTime(measured)});
}

}  // namespace

// No controls are made here; until Form_Load runs, every accessor returns null.
FRV1XTestGuide::FRV1XTestGuide() {
  setObjectName(QStringLiteral("FRV1XTestGuide"));
  SetCaption(QStringLiteral("Orvan Test Guide"));
  SetClientSize(kClientWidth, kClientHeight);
}

FRV1XTestGuide::~FRV1XTestGuide() {
  // Errors are swallowed because a destructor must not throw.
  rt::ignoreErrors([&] {
    if (pane_) {
      pane_->Detach(this);
      pane_->Clear();
    }
  });
}

void FRV1XTestGuide::CreateDesignedControls() {
  // pane_ marks the whole set as made, so a second call keeps the existing controls.
  if (pane_) return;
  paneExtender_ = Controls().Add(host::kContentPaneProgId, QStringLiteral("xtwWizard"));
  pane_ = com::cast<host::ITgContentPane>(paneExtender_->Object());
  place(*paneExtender_, kPanePlace);

  toolbarExtender_ = Controls().Add(host::kToolbarProgId, QStringLiteral("xtbToolbar"));
  toolbar_ = com::cast<host::ITgToolbar>(toolbarExtender_->Object());
  place(*toolbarExtender_, kToolbarPlace);
  // Each toolbar event is handled under its own error guard, so a failing handler never reaches
  // the toolbar.
  connect(toolbarExtender_.get(), &ui::Extender::ObjectEvent, this,
          [this](const QString& name, const QVariantList& parameters) {
            rt::ignoreErrors([&] { xtbToolbar_ObjectEvent(name, parameters); });
          });

  detailsExtender_ = Controls().Add(host::kTestWizardProgId, QStringLiteral("xtwDetails"));
  wizard_ = com::cast<host::ITestWizard>(detailsExtender_->Object());
  place(*detailsExtender_, kDetailsPlace);

  identity_ = std::make_shared<XMTIData>();
  identityExtender_ = Controls().AddObject(identity_, QStringLiteral("xmdMtiData"));
  place(*identityExtender_, kIdentityPlace);

  waveformPanel_ = std::make_shared<XPerformDischarge>();
  waveformExtender_ = Controls().AddObject(waveformPanel_, QStringLiteral("xpdPerformDischarge"));
  place(*waveformExtender_, kWaveformPlace);
  // Its page shows only once its tab is added and chosen.
  waveformExtender_->SetVisible(false);

  popup_ = std::make_shared<XTestInstruction>();
  popupExtender_ = Controls().AddObject(popup_, QStringLiteral("xtiPopup"));
  place(*popupExtender_, kPopupPlace);
  // Hidden until ShowInstruction.
  popupExtender_->SetVisible(false);
}

// --- window events -------------------------------------------------------

void FRV1XTestGuide::Form_Load() {
  CreateDesignedControls();
  // The icon and the translation are guarded separately, so a missing icon does not leave the
  // captions untranslated.
  rt::ignoreErrorsEach(
      [&] {
        QImage icon;
        host::ImageService::instance()->GetImage(host::image::TestGuide, icon);
        SetIcon(icon);
      },
      [&] { host::LanguageService::instance()->TranslateControls(host::kProduct, this); });
}

void FRV1XTestGuide::Form_Activate() {
  // The focus starts on the button to press next (the toolbar hands it on),
  // so that Enter, Space and Tab work from the first key; a window without
  // toolbar starts in its result view.
  rt::ignoreErrors([&] {
    // A hidden toolbar cannot take focus, so only a visible one is chosen.
    QWidget* toolbar = toolbarExtender_ ? toolbarExtender_->widget() : nullptr;
    if (toolbar && toolbar->isVisible())
      toolbar->setFocus(Qt::ActiveWindowFocusReason);
    else
      com::must(com::must(mEmbeddedControl_).widget()).setFocus();
  });
}

void FRV1XTestGuide::Form_Resize() {
  rt::ignoreErrorsEach(
      [&] {
        // The pane takes the window's height less the toolbar's, never below zero: 6015 high with
        // a 645-high toolbar gives 5370.
        const double toolbarHeight = com::must(toolbarExtender_).Height();
        com::must(paneExtender_)
            .Move(0, 0, ScaleWidth(), std::max(0.0, ScaleHeight() - toolbarHeight));
      },
      [&] {
        // The toolbar keeps to the bottom edge.
        ui::Extender& toolbar = com::must(toolbarExtender_);
        // Three arguments keep the toolbar's height; its top is clamped at zero when the window is
        // shorter than the toolbar.
        toolbar.Move(0, std::max(0.0, double(ScaleHeight() - toolbar.Height())), ScaleWidth());
      });
}

void FRV1XTestGuide::Form_QueryUnload(bool& cancel) {
  // Closing is always refused here; a confirmed close only raises AbortTest and leaves what
  // follows to the test element.
  cancel = true;
  bool confirmed = false;
  // If the confirmation fails, confirmed stays false and nothing is aborted.
  rt::ignoreErrors([&] { host::TestGuideService::instance()->ConfirmAbort(confirmed); });
  if (confirmed) Q_EMIT AbortTest();
}

void FRV1XTestGuide::Form_Unload() {
  // Each release has its own guard, so one failure does not keep the test, the result view or the
  // held result alive.
  rt::ignoreErrorsEach([&] { com::must(pane_).Detach(this); }, [&] { com::must(pane_).Clear(); },
                       [&] { mTest_.reset(); }, [&] { mEmbeddedControl_.reset(); },
                       [&] { heldResult_.reset(); });
}

// --- filling the window --------------------------------------------------

void FRV1XTestGuide::InitGuide(const host::ITestElementPtr& test, const host::RunContextPtr& ctx,
                               const QVariant& steps) {
  // With no test, not even the toolbar is set up.
  if (!test) return;
  // The first error abandons the rest of this block silently; the tabs and toolbar below are still
  // built.
  rt::onError(
      [&] {
        mTest_ = test;
        // Looking for an earlier result has its own guard, so its failure leaves the caption,
        // steps and view to be filled.
        rt::ignoreErrors([&] {
          const host::IResultDataPtr held = test->Result();
          // The held result counts as earlier only if it holds an outcome and the context says it
          // came from an earlier run.
          if (holdsRunOutcome(held) && com::must(ctx).HeldResultIsEarlier()) {
            heldResult_ = held;
            earlierNote_ = earlierNoteOf(ctx->HeldResultMeasured());
          }
        });
        QString caption;
        host::TestGuideService::instance()->GetCaption(test, caption);
        SetCaption(caption);
        QVariant texts = steps;
        com::must(wizard_).SetSteps(texts);
        const host::IResultDataPtr result = test->Result();
        // With no result, index 0 is looked up.
        const rt::Long index = result ? result->MTIID() : 0;
        // A null from the lookup means the result names no identity in the list.
        const CMtiData2Ptr shown = MMiscUtils::GetMtiData(com::must(ctx).MtiList(), index);
        com::must(identity_).SetMtiData(shown);
        // Without an identity of its own the analyzer is of the model the
        // host found on the port.
        if (!shown) identity_->SelectFoundModel(ctx->AnalyzerModel());
        identity_->Refresh();
        mResultView_ = CreateResultView(test);
        // With no view, the limits and result are skipped; the tabs and toolbar below are still
        // made.
        if (!mResultView_) return;
        mResultView_->ShowTestResult(test->Result());
        mResultView_->SetLimits(test->Limits());
      },
      [](const rt::RuntimeError&) {});
  // Tabs and toolbar come whatever happened before them: the operator must
  // always have the buttons to leave the window by.
  rt::ignoreErrors([&] { BuildTabs(test, ctx, mEmbeddedControl_, detailsExtender_); });
  rt::ignoreErrors([&] { SetupToolbar(test, ctx); });
  // Tab goes from the toolbar's last button to the result view, where the
  // verdicts of 600 and 700 are given, before the identity's fields.
  rt::ignoreErrors([&] {
    QWidget* view = com::must(mEmbeddedControl_).widget();
    auto* next = com::must(toolbarExtender_)
                     .widget()
                     ->findChild<QWidget*>(QStringLiteral("button%1").arg(buttonid::Next));
    // If the view hands its focus to a proxy, the proxy must be the Tab target, or Tab would land
    // on a widget that passes focus on.
    if (view && next) QWidget::setTabOrder(next, view->focusProxy() ? view->focusProxy() : view);
  });
  // Whatever the test shows first, an earlier run's result reads as one.
  if (heldResult_) {
    // Shown after the toolbar is set up, so its indicator holds the earlier result with its dated
    // note.
    ShowResultStatus(heldResult_);
    ShowEarlierLook(true);
  }
}

bool FRV1XTestGuide::ShowsEarlierResult(const host::IResultDataPtr& result) const {
  // Compared by pointer: null never matches, and nothing matches once SetRunState(Running) has
  // reset heldResult_.
  return result && result == heldResult_;
}

void FRV1XTestGuide::ShowEarlierLook(bool earlier) {
  rt::ignoreErrors([&] {
    QWidget* view = com::must(mEmbeddedControl_).widget();
    if (!view) return;
    if (!earlier) {
      // Qt deletes the installed effect when it is replaced, so switching the look on and off does
      // not pile up effects.
      view->setGraphicsEffect(nullptr);
      view->setToolTip(QString());
      return;
    }
    auto* faded = new QGraphicsOpacityEffect(view);
    faded->setOpacity(kEarlierOpacity);
    view->setGraphicsEffect(faded);
    view->setToolTip(earlierNote_);
  });
}

IRV1XResultViewPtr FRV1XTestGuide::CreateResultView(const host::ITestElementPtr& test) {
  rt::ignoreErrors([&] {
    // The test element names the view of its kind.
    const QString progId = com::must(std::dynamic_pointer_cast<CTestFrame>(test)).Kind().resultView;
    mEmbeddedControl_ = Controls().Add(progId, QStringLiteral("irvResult"));
    connect(mEmbeddedControl_.get(), &ui::Extender::ObjectEvent, this,
            [this](const QString& name, const QVariantList& parameters) {
              rt::ignoreErrors([&] { mEmbeddedControl_ObjectEvent(name, parameters); });
            });
  });
  if (!mEmbeddedControl_) return nullptr;
  IRV1XResultViewPtr view;
  // Each step is guarded on its own, so the view can be placed and shown yet still come back null
  // if the cast fails.
  rt::ignoreErrorsEach([&] { place(*mEmbeddedControl_, kResultPlace); },
                       [&] { mEmbeddedControl_->SetVisible(true); },
                       [&] { view = com::cast<IRV1XResultView>(mEmbeddedControl_->Object()); });
  return view;
}

void FRV1XTestGuide::BuildTabs(const host::ITestElementPtr& test, const host::RunContextPtr& ctx,
                               const com::ObjectPtr& resultPane,
                               const com::ObjectPtr& detailsPane) {
  // Not guarded: without a pane this raises to the caller, which InitGuide wraps.
  host::ITgContentPane& pane = com::must(pane_);
  // The steps run in order: bind, the two panes, the identity tab first, the waveform tab, then
  // attach and re-layout with the tabs in place.
  rt::ignoreErrorsEach(
      [&] { pane.Bind(test, ctx); }, [&] { pane.SetResultPane(resultPane); },
      [&] { pane.SetDetailsPane(detailsPane); },
      [&] {
        AddPaneTab(QStringLiteral("462::MTI Data"), identity_->BackColor(),
                   QStringLiteral("TAB_MTIDATA_1"), QStringLiteral("TAB_MTIDATA_2"),
                   identityExtender_);
      },
      [&] {
        // Only a discharge test has a discharge configuration.
        const auto discharge =
            std::dynamic_pointer_cast<CConfigDischarge>(com::must(test).Configuration());
        // Without the tab, mWaveformTab_ stays 0.
        if (!discharge || !discharge->FetchWaveform()) return;
        waveformPanel_->SetBackColor(kWaveformBack);
        mWaveformTab_ = AddPaneTab(QStringLiteral("20333::Peak I [A]"), kWaveformBack,
                                   QStringLiteral("TAB_GRAPH_1"), QStringLiteral("TAB_GRAPH_2"),
                                   waveformExtender_, true);
      },
      [&] { pane.Attach(this); }, [&] { Form_Resize(); });
}

rt::Integer FRV1XTestGuide::AddPaneTab(const QString& caption, std::uint32_t backColor,
                                       const QString& picture, const QString& pictureAlt,
                                       const com::ObjectPtr& control, bool wide) {
  auto tab = std::make_shared<host::PaneTab>();
  tab->setWide(wide);
  tab->SetMaskColor(kTabMaskColor);
  tab->SetBackColor(backColor);
  tab->SetPicture(ui::LoadResPicture(kLibrary, picture));
  tab->SetPictureAlt(ui::LoadResPicture(kLibrary, pictureAlt));
  tab->SetCaption(host::translated(caption));
  // AddTab's return is converted through double into the Integer tab index that ShowTab later
  // takes.
  return rt::toInteger(static_cast<double>(com::must(pane_).AddTab(tab, control)));
}

void FRV1XTestGuide::SetupToolbar(const host::ITestElementPtr& test,
                                  const host::RunContextPtr& ctx) {
  // The default applies when the test has no guide settings or reading them fails.
  rt::Long mask = kDefaultButtonMask;
  rt::ignoreErrors([&] {
    if (const host::TestGuideSettingsObjectPtr settings =
            GetTestGuideConfig(com::must(test).Configuration()))
      mask = settings->ButtonMask() | kRunButtonsBit;
  });
  // The mask is set before Bind, each under its own guard.
  rt::ignoreErrorsEach([&] { com::must(toolbar_).SetButtonMask(host::maskoperation::Set, mask); },
                       [&] { com::must(toolbar_).Bind(ctx, test); });
}

host::TestGuideSettingsObjectPtr FRV1XTestGuide::GetTestGuideConfig(
    const host::IConfigDataPtr& config) {
  // Every configuration of the seven tests carries its guide settings.
  if (const auto own = std::dynamic_pointer_cast<CConfigBase>(config))
    return own->TestGuideConfig();
  // Any configuration other than a CConfigBase has no guide settings.
  return nullptr;
}

// --- the procedures of a run ---------------------------------------------

void FRV1XTestGuide::SetRunState(rt::Long state, bool hasResult) {
  host::ITgToolbar* toolbar = toolbar_.get();
  // Without a toolbar nothing changes at all, not even the earlier-result state.
  if (!toolbar) return;
  if (state == runstate::Idle) {
    rt::ignoreErrorsEach(
        [&] {
          // The toolbar's idle mode depends on whether a result exists.
          toolbar->SetMode(hasResult ? host::toolbarmode::IdleWithResult : host::toolbarmode::Idle);
        },
        [&] { toolbar->SetRunning(QVariant(), false, false); });
  } else if (state == runstate::Running) {
    // From here on the window shows what this run measures.
    if (heldResult_) {
      // Cleared first, so from here ShowsEarlierResult is false for every result and the note and
      // faded look go.
      heldResult_.reset();
      rt::ignoreErrors([&] { com::must(toolbar->Status()).SetEarlierNote(QString()); });
      ShowEarlierLook(false);
    }
    rt::ignoreErrorsEach([&] { toolbar->SetMode(host::toolbarmode::Running); },
                         [&] { toolbar->SetRunning(QVariant(), true, true); });
  }
}

void FRV1XTestGuide::ShowResultStatus(const host::IResultDataPtr& result) {
  if (!result) return;
  rt::ignoreErrors([&] {
    host::ToolbarStatus& status = com::must(com::must(toolbar_).Status());
    // The status goes to the indicator through double to Integer.
    status.SetResultStatus(rt::toInteger(static_cast<double>(result->Status())));
    // A result that was judged, or holds a value, and has no verdict says
    // why in words; a test not run yet is only "not tested".
    QString note;
    const auto own = std::dynamic_pointer_cast<CResultBase>(result);
    // Only a result without a verdict that was judged or holds a value gets a reason; an empty
    // note clears any earlier one.
    if (own && own->Status() == host::resultstatus::NotEvaluated &&
        (own->Evaluated() || own->HasMeasuredValue()))
      note = notJudgedText(own->NotJudgedKey());
    status.SetResultNote(note);
    // The dated note belongs only to the held result itself; any other result clears it.
    status.SetEarlierNote(ShowsEarlierResult(result) ? earlierNote_ : QString());
  });
}

void FRV1XTestGuide::ShowResult(const host::IResultDataPtr& result) {
  if (!result) return;
  rt::ignoreErrors([&] { com::must(mResultView_).ShowTestResult(result); });
  // Showing the held result fades the view, and showing any other result restores it.
  ShowEarlierLook(ShowsEarlierResult(result));
}

void FRV1XTestGuide::MarkSteps(const QList<rt::Integer>& steps) {
  rt::ignoreErrors([&] {
    QVariantList numbers;
    // The wizard takes the step numbers as a QVariantList of integers.
    for (rt::Integer step : steps) numbers.append(QVariant::fromValue(step));
    QVariant marks = numbers;
    com::must(wizard_).MarkSteps(marks);
  });
}

void FRV1XTestGuide::SetStatusText(const QString& text) {
  rt::ignoreErrors([&] {
    // p is the 1-based position of "::", or 0 when absent: "20295::x" gives 6 and is translated,
    // "Ready" gives 0 and "Status text::x" gives 12, both shown as they are.
    const qsizetype p = text.indexOf(QStringLiteral("::")) + 1;
    const QString shown = p >= 1 && p <= 6 ? host::translated(text) : text;
    com::must(com::must(toolbar_).Status()).SetText(shown);
  });
}

void FRV1XTestGuide::ShowInstruction(const QString& picture, const QString& text, bool flash) {
  // Not guarded: without a result view this raises to the caller.
  const ui::Extender& view = com::must(mEmbeddedControl_);
  XTestInstruction& popup = com::must(popup_);
  // The pop-up takes the view's current place, so it covers the view wherever the pane has moved
  // it.
  com::must(popupExtender_).Move(view.Left(), view.Top(), view.Width(), view.Height());
  popup.ShowMsg(picture, text);
  popup.SetFlash(flash);
  popupExtender_->SetVisible(true);
  // Brought to the front so it covers the result view.
  ui::ZOrder(&popup, ui::zorder::Front);
}

void FRV1XTestGuide::HideInstruction() {
  XTestInstruction& popup = com::must(popup_);
  // Flashing is stopped before the pop-up is hidden.
  popup.SetFlash(false);
  com::must(popupExtender_).SetVisible(false);
}

void FRV1XTestGuide::ShowDischargeWaveform(const IWaveformPtr& waveform) {
  if (!waveform) return;
  // The curve is drawn, then its tab is brought forward; each step has its own guard.
  rt::ignoreErrorsEach([&] { com::must(waveformPanel_).ShowWaveform(waveform, false); },
                       [&] { com::must(pane_).ShowTab(mWaveformTab_); });
}

CMtiData2Ptr FRV1XTestGuide::GetGuideMtiData() {
  // Null when the editor is missing or reading fails.
  return rt::orDefault([&] { return com::must(identity_).GetMtiData(); }, CMtiData2Ptr());
}

void FRV1XTestGuide::SetButton103Enabled(bool enabled) {
  rt::ignoreErrors(
      [&] { com::must(com::must(toolbar_).Buttons(buttonid::Previous)).SetEnabled(enabled); });
}

// False when there is no view or the call fails.
bool FRV1XTestGuide::ShockViewGotResults() {
  return rt::orDefault([&] { return com::must(mResultView_).GotResults(); }, false);
}

void FRV1XTestGuide::ShockViewHighlightNext() {
  // Not guarded: raises without a result view.
  com::must(mResultView_).HighlightNext();
}

// --- what the controls tell ----------------------------------------------

void FRV1XTestGuide::xtbToolbar_ObjectEvent(const QString& name, const QVariantList& parameters) {
  // Parameter 0 is the button; parameter 1 is a flag that defaults to false when missing or
  // unconvertible; other events are ignored.
  if (name == host::toolbarevent::ButtonClick) {
    HandleToolbarButton(com::variantAs<host::ToolbarButton>(parameters.value(0)),
                        rt::orDefault([&] { return rt::toBoolean(parameters.value(1)); }, false));
  } else if (name == host::toolbarevent::LayoutChanged) {
    Form_Resize();
  } else if (name == host::toolbarevent::StandardChanged) {
    xtbToolbar_StandardChanged();
  }
}

void FRV1XTestGuide::HandleToolbarButton(const host::ToolbarButtonPtr& button, bool flag) {
  // A null button raises here; the guard around this handler swallows it.
  const rt::Long id = com::must(button).Id();
  switch (id) {
    case buttonid::Abort: {
      bool confirmed = false;
      // The same confirmation as closing the window.
      rt::ignoreErrors([&] { host::TestGuideService::instance()->ConfirmAbort(confirmed); });
      if (confirmed) Q_EMIT AbortTest();
      return;
    }
    case buttonid::Skip:
      Q_EMIT Skip();
      return;
    case buttonid::Previous:
      // The identity is saved before the signal, so the handler of Previous finds it stored.
      rt::ignoreErrors([&] { com::must(identity_).RegSave(); });
      Q_EMIT Previous();
      return;
    case buttonid::Stop:
      Q_EMIT StopTest();
      return;
    case buttonid::Play: {
      // A failed read counts as disabled.
      const bool previousEnabled = rt::orDefault(
          [&] { return com::must(com::must(toolbar_).Buttons(buttonid::Previous)).Enabled(); },
          false);
      const bool playLatched = rt::orDefault(
          [&] { return com::must(com::must(toolbar_).Buttons(buttonid::Play)).State(); }, false);
      // Only with the flag does Play mean Previous (when Previous is enabled) or Stop (when Play
      // is latched); otherwise it always starts.
      if (previousEnabled && flag) {
        rt::ignoreErrors([&] { com::must(identity_).RegSave(); });
        Q_EMIT Previous();
      } else if (playLatched && flag) {
        Q_EMIT StopTest();
      } else {
        // The view is reset before StartTest, whose handler runs the whole test.
        rt::ignoreErrors([&] { com::must(mResultView_).Initialize(); });
        Q_EMIT StartTest();
      }
      return;
    }
    case buttonid::Next:
      Q_EMIT NextTest();
      return;
    case buttonid::NotApplicable:
      Q_EMIT NA();
      return;
    default:
      return;
  }
}

void FRV1XTestGuide::mEmbeddedControl_ObjectEvent(const QString& name,
                                                  const QVariantList& parameters) {
  // The first parameter as an integer, 0 when missing or not convertible.
  const rt::Integer p =
      parameters.isEmpty()
          ? rt::Integer{0}
          : rt::orDefault([&] { return rt::toInteger(parameters.first()); }, rt::Integer{0});
  if (name == resultviewevent::ItemClicked) {
    // Any nonzero value means the current item.
    Q_EMIT ItemClicked(p != 0);
  } else if (name == resultviewevent::MouseDown && p == controls::mousebutton::Right) {
    // A right click in the result view is handed to the toolbar.
    com::must(toolbar_).OnRightMouseDown();
  }
}

void FRV1XTestGuide::xtbToolbar_StandardChanged() {
  // Not guarded: without a toolbar this raises to the event guard and no signal follows.
  const host::StandardSelectionPtr selection = com::must(toolbar_).StandardSelection();
  // A null selection raises inside this guard, and the signal is still emitted.
  rt::ignoreErrors([&] {
    com::must(mResultView_)
        .SelectStandard(selection->AlphaName(), selection->CompleteName(), selection->Flag());
  });
  // Emitted even if the view could not switch standard.
  Q_EMIT StandardChanged();
}

}  // namespace orvanRV1Xtst
