/*
 * Works each modally shown guide window as a person would. The modal observer opens a Session for
 * each guide with the script's plan for that test and pass, and a timer ticking inside the modal
 * loop works the innermost session one step at a time. Every widget action is queued through
 * Later, so no click runs inside a tick; playsPending covers a Play click that has not yet
 * returned. The first wait past the limit stops the run and rewrites the plan to leave the test
 * unjudged, and the second aborts. Message boxes are answered from the session's pendingAnswers
 * through Respond.
 */
#include "ScriptedOperator.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "services/LanguageService.h"
#include "typelib/GuideControls.h"
#include "typelib/IMeasurement.h"
#include "typelib/IResultData.h"
#include "typelib/ITestElement.h"
#include "ui/ClockTrace.h"
#include "ui/Form.h"
#include "ui/MessageBoxes.h"
#include "ui/SyntheticInput.h"

namespace host {

namespace {

using namespace guidebuttons;

// The usual look interval; Work raises it to kGlanceMs only while the run's end is the one thing
// awaited.
constexpr int kTickMs = 20;
// While all it does is wait for a run to end, a person only glances at the
// window now and then: the run's end (its Play click coming back) makes the
// operator look at once.
constexpr int kGlanceMs = 250;
constexpr qint64 kNanosecondsPerMillisecond = 1'000'000;
// Least gap between two clicks on the same unanswered shock-advisory step.
constexpr int kAnswerRepeatMs = 250;
// After the plan, the least time since the last action before another attempt to leave.
constexpr int kLeaveRetryMs = 1000;
// Next is pressed at most this many times, and every later attempt presses Abort.
constexpr int kLeaveTries = 3;

// Pressing one of these is told as "leaving" first.
bool isNavigation(rt::Long button) {
  return button == Next || button == Previous || button == Skip || button == NotApplicable ||
         button == Abort;
}

// Whether a message box of that style offers the answer.
bool offers(int style, int answer) {
  using namespace ui::mb;
  // Indexed by the low four bits of the style: kind 3, for example, offers Yes, No and Cancel, and
  // kinds 6 and above offer nothing.
  static const QList<int> answers[] = {
      {Ok}, {Ok, Cancel}, {Abort, Retry, Ignore}, {Yes, No, Cancel}, {Yes, No}, {Retry, Cancel}};
  const int kind = style & 0x0F;
  return kind < 6 && answers[kind].contains(answer);
}

bool holdsValue(const QVariant& value) {
  return !rt::isEmpty(value) && !value.toString().isEmpty();
}

// What a run waits for while the guide's instruction pop-up shows a prompt.
struct PromptedWait {
  const char* prompt;
  const char* waitingFor;
};
// Each prompt goes through the language service and is compared with the pop-up's text, so the
// match follows the current language.
constexpr PromptedWait kPromptedWaits[] = {
    {"20061::Start pacer", "no pacer pulses seen"},
    {"20023::DEFIBRILLATE NOW", "no shock received"},
    {"20029::CHARGE AND SHOCK NOW", "no shock received"},
    {"20180::Please set range to Pace", "the range switch not set to Pace"},
    {"20181::Please set range to Low", "the range switch not set to Low"},
    {"20182::Please set range to High", "the range switch not set to High"},
};

// What each test waits for once it no longer prompts; for those that wait
// for a measurement, only until the result holds a value.
struct UnpromptedWait {
  const char* waitingFor;
  bool forAValue;
};
// Keyed by test ID; a test missing here only waits for "the run did not end".
const std::map<rt::Long, UnpromptedWait>& unpromptedWaits() {
  static const std::map<rt::Long, UnpromptedWait> table{
      {100, {"no charge time measured", true}},
      {200, {"no discharge measured", true}},
      {300, {"no sensitivity measured", true}},
      {400, {"no refractory period measured", true}},
      {500, {"no pacer reading stored", true}},
      {600, {"the ECG wave still playing", false}},
      {700, {"the shock-advisory steps still playing", false}}};
  return table;
}

}  // namespace

// The destructor undoes both registrations, so nothing calls back into a destroyed operator.
ScriptedOperator::ScriptedOperator(OperatorScript script, QObject* parent)
    : QObject(parent), script_(std::move(script)) {
  tick_.SetInterval(kTickMs);
  connect(&tick_, &ui::Timer::Tick, this, &ScriptedOperator::Tick);
  observer_ = ui::Form::addModalObserver([this](ui::Form& form) { Started(form); });
  ui::MessageBoxes::instance().setResponder(
      [this](const ui::ShownMessage& message) { return Respond(message.style); });
}

ScriptedOperator::~ScriptedOperator() {
  ui::Form::removeModalObserver(observer_);
  ui::MessageBoxes::instance().setResponder(nullptr);
}

void ScriptedOperator::Started(ui::Form& form) {
  // A modal form without the guide toolbar is not worked.
  auto* toolbarWidget = form.findChild<QWidget*>(QStringLiteral("xtbToolbar"));
  auto* toolbar = dynamic_cast<ITgToolbar*>(toolbarWidget);
  if (!toolbar) return;
  auto session = std::make_shared<Session>();
  session->form = &form;
  session->toolbarWidget = toolbarWidget;
  session->toolbar = toolbar;
  session->testID = rt::orDefault(
      [&] {
        ITestElementPtr test = toolbar->BoundTest();
        return test ? test->TestID() : 0;
      },
      rt::Long{0});
  // passes_ counts guides per test, so a repeated test gets its next script line: the first guide
  // of test 600 asks PlanFor(600, 0), the next PlanFor(600, 1).
  session->plan = script_.PlanFor(session->testID, passes_[session->testID]++);
  session->sinceAction.start();
  session->sinceStep.start();
  session->self = session;
  ++guidesSeen_;
  std::weak_ptr<Session> weak = session;
  // The session leaves the list when its modal loop ends; Tick also drops sessions whose form was
  // deleted.
  connect(&form, &ui::Form::ModalEnded, this, [this, weak] {
    if (auto ended = weak.lock()) sessions_.removeAll(ended);
  });
  sessions_.append(session);
  Note(*session, QStringLiteral("opened"));
  if (!tick_.Enabled()) tick_.SetEnabled(true);
}

void ScriptedOperator::Tick() {
  sessions_.removeIf([](const std::shared_ptr<Session>& s) { return !s->form; });
  if (sessions_.isEmpty()) {
    tick_.SetEnabled(false);
    return;
  }
  // The innermost guide is the one the operator looks at.
  const std::shared_ptr<Session> session = sessions_.last();
  // Errors from the guide's interfaces are swallowed so the timer keeps going, and the next tick
  // tries again.
  rt::ignoreErrors([&] { Work(*session); });
}

void ScriptedOperator::Work(Session& s) {
  if (!s.form || !s.form->isVisible()) return;
  ITgToolbar* toolbar = Toolbar(s);
  if (!toolbar) return;
  if (!s.opened) {
    s.opened = true;
    Tell(s, QStringLiteral("opened"));
  }
  const bool running = toolbar->Running();
  if (running && !s.sawRunning) {
    s.sawRunning = true;
    Tell(s, QStringLiteral("running"));
  }
  // Shock answers go in at every tick while a run lasts, whatever the pace and the current step.
  if (running) AnswerSteps(s);
  const bool paced = s.sinceAction.elapsed() >= pace_;
  // Only a run with no answers to give and a plan on wait-run is looked at slowly; every other
  // state keeps the 20 ms tick.
  const bool waitingForTheEnd = running && s.sawRunning && !s.plan.answers &&
                                !s.plan.answerPresets && paced && s.index < s.plan.steps.size() &&
                                s.plan.steps.at(s.index).kind == OperatorStep::WaitRun;
  const int look = waitingForTheEnd ? kGlanceMs : kTickMs;
  if (tick_.Interval() != look) tick_.SetInterval(look);
  if (!paced) return;

  if (s.index < s.plan.steps.size()) {
    const OperatorStep step = s.plan.steps.at(s.index);
    // A step that returns false stays current and is tried again at the next tick. On success the
    // step clock and the give-up count start afresh.
    if (Step(s, step)) {
      ++s.index;
      s.sinceStep.restart();
      s.gaveUp = 0;
    }
    return;
  }
  // The plan is done and the window is still there: leave it as a person
  // would, with Next, and with Abort when Next does not take. A run that
  // goes on after the plan (its Next or Skip came while it ran) is waited
  // for no longer than any other wait.
  if (running && s.sinceStep.elapsed() >= waitLimit_) {
    GiveUp(s, QStringLiteral("end of plan"));
    s.sinceStep.restart();
    // With gaveUp at 1, the appended wait-run aborts through WaitOver if it overruns too, instead
    // of stopping again.
    s.gaveUp = 1;
    return;
  }
  // Each attempt to leave waits for the run to end and for a second since the last action, so the
  // last Next has time to close the window: Next about a second apart three times, then Abort at
  // each later attempt.
  if (running || s.sinceAction.elapsed() < kLeaveRetryMs) return;
  if (++s.leaveTries <= kLeaveTries) {
    Tell(s, QStringLiteral("leaving"));
    Press(s, Next, QStringLiteral("next (end of plan)"));
  } else {
    // Respond answers the Abort confirmation with Yes; any answers still queued are dropped.
    s.pendingAnswers = {ui::mb::Yes};
    Press(s, Abort, QStringLiteral("abort (the window stays open)"));
  }
}

bool ScriptedOperator::Step(Session& s, const OperatorStep& step) {
  switch (step.kind) {
    case OperatorStep::Press:
      if (isNavigation(step.button)) Tell(s, QStringLiteral("leaving"));
      // The click is only queued, so the step counts as done at once; told reports it if the guide
      // does not take it.
      Press(s, step.button, step.word, true);
      return true;
    case OperatorStep::WaitRun:
      if (!WaitOver(s, RunEnded(s), step.word)) return false;
      Tell(s, QStringLiteral("finished"));
      return true;
    case OperatorStep::WaitStored:
      // A run that ends without storing a value also ends this wait.
      return WaitOver(s, ResultHoldsValue(s) || RunEnded(s), step.word);
    case OperatorStep::Wait:
      // The step clock measures the wait. Under the default limit of 120000 ms, wait=300 completes
      // after 120 s with a notice that it was cut.
      if (s.sinceStep.elapsed() < std::min(step.milliseconds, waitLimit_)) return false;
      if (step.milliseconds > waitLimit_)
        Notice(QStringLiteral("operator: test %1: \"%2\" cut to the wait limit of %3 s")
                   .arg(s.testID)
                   .arg(step.word, QString::number(waitLimit_ / 1000.0)));
      if (ui::tracing()) {
        const qint64 from = ui::clockNow() - s.sinceStep.nsecsElapsed();
        ui::traceInterval("pace", from, from + step.milliseconds * kNanosecondsPerMillisecond);
      }
      Note(s, step.word);
      return true;
    case OperatorStep::Verdict:
      // Always row 0, in the column the plan's verdict chose.
      ClickCell(
          s, 0, s.plan.verdictPass ? columns_.pass : columns_.fail, false,
          s.plan.verdictPass ? QStringLiteral("verdict=pass") : QStringLiteral("verdict=fail"));
      return true;
    case OperatorStep::Click:
      ClickCell(s, step.row, step.column, step.rightButton, step.word);
      return true;
    case OperatorStep::Answer:
      // Only queued here; Respond gives it to the next message box that offers it.
      s.pendingAnswers.append(step.answer);
      Note(s, step.word);
      return true;
    case OperatorStep::Tab: {
      Note(s, step.word);
      Acted(s);
      QPointer<ui::Form> form = s.form;
      const QString name = QStringLiteral("tab%1").arg(step.column);
      Later([form, name] {
        if (form) ui::click(form->findChild<QWidget*>(name));
      });
      return true;
    }
    case OperatorStep::Identity:
      EnterIdentity(s, step.identity);
      Note(s, step.word);
      return true;
    case OperatorStep::Standard:
      PickStandard(s, step);
      return true;
  }
  return true;
}

// Returns whether the current step may move on. The first overrun stops the run through GiveUp and
// keeps the step waiting on a fresh clock. A second overrun presses Abort and lets the step
// complete.
bool ScriptedOperator::WaitOver(Session& s, bool done, const QString& what) {
  if (done) {
    Note(s, what);
    return true;
  }
  if (s.sinceStep.elapsed() < waitLimit_) return false;
  s.sinceStep.restart();
  if (++s.gaveUp == 1) {
    GiveUp(s, what);
    return false;
  }
  s.pendingAnswers = {ui::mb::Yes};
  Tell(s, QStringLiteral("leaving"));
  Press(s, Abort, what + QStringLiteral(" (too long: abort)"));
  return true;
}

void ScriptedOperator::GiveUp(Session& s, const QString& what) {
  if (giveUpHook_) {
    const QString waitingFor = WaitingFor(s);
    rt::ignoreErrors([&] { giveUpHook_(s.testID, waitingFor); });
  }
  Press(s, Stop, what + QStringLiteral(" (too long: stop)"));
  // A person who has waited far too long stops the run and leaves the test
  // unjudged once the run has ended.
  s.plan.steps = s.plan.steps.mid(0, s.index + 1);
  OperatorStep ended;
  ended.kind = OperatorStep::WaitRun;
  ended.word = QStringLiteral("wait-run");
  OperatorStep next;
  next.kind = OperatorStep::Press;
  next.button = Next;
  next.word = QStringLiteral("next (not judged)");
  s.plan.steps << ended << next;
}

std::optional<ScriptedOperator::Wait> ScriptedOperator::CurrentWait() const {
  if (sessions_.isEmpty()) return std::nullopt;
  const Session& s = *sessions_.last();
  ITgToolbar* toolbar = Toolbar(s);
  if (!s.form || !s.form->isVisible() || !toolbar ||
      !rt::orDefault([&] { return toolbar->Running(); }, false))
    return std::nullopt;
  return Wait{s.testID, WaitingFor(s), std::max<qint64>(s.sinceStep.elapsed(), 0)};
}

QString ScriptedOperator::WaitingFor(const Session& s) const {
  // A visible prompt that matches one of the known prompts names the wait first; the per-test
  // table comes after it.
  const auto* prompt = s.form ? s.form->findChild<QLabel*>(QStringLiteral("lblHelpTxt")) : nullptr;
  if (prompt && prompt->isVisible()) {
    const std::shared_ptr<LanguageService> language = LanguageService::instance();
    for (const PromptedWait& wait : kPromptedWaits)
      if (prompt->text() == language->Translate(kProduct, QLatin1String(wait.prompt)))
        return QLatin1String(wait.waitingFor);
  }
  // A run that goes on after it has stored a value (the pacer's readings
  // until Stop, a curve still loading) waits for no measurement.
  const auto known = unpromptedWaits().find(s.testID);
  // Example: test 500 waits for "no pacer reading stored" until a reading holds a value; from then
  // on it waits for "the run did not end".
  if (known == unpromptedWaits().end() || (known->second.forAValue && ResultHoldsValue(s)))
    return QStringLiteral("the run did not end");
  return QLatin1String(known->second.waitingFor);
}

void ScriptedOperator::Press(Session& s, rt::Long button, const QString& word, bool told) {
  Note(s, word);
  Acted(s);
  // playsPending goes up before the click is queued, so RunEnded stays false until the Play click
  // returns. answered starts over for the new run.
  if (button == Play) {
    s.playPressed = true;
    ++s.playsPending;
    s.answered = 0;
  }
  QPointer<ui::Form> form = s.form;
  Later([this, form, button, weak = s.self, word, told] {
    QWidget* widget = nullptr;
    if (form)
      if (auto* toolbar = form->findChild<QWidget*>(QStringLiteral("xtbToolbar")))
        widget = toolbar->findChild<QWidget*>(QStringLiteral("button%1").arg(button));
    // The session may be gone by the time the click returns, hence the weak pointer.
    const bool taken = ui::click(widget);
    // The click has returned: a run it started has ended or gone on by
    // itself.
    if (auto session = weak.lock()) {
      if (button == Play) --session->playsPending;
      if (!taken) {
        Note(*session, word + QStringLiteral(" (not taken)"));
        // A word of the plan that did nothing is no silent part of the run.
        if (told) Ignored(*session, word);
      }
      // Works the guide at once after a run, instead of at the next tick or glance.
      if (button == Play) Tick();
    }
  });
}

void ScriptedOperator::Ignored(const Session& s, const QString& word) const {
  ITgToolbar* toolbar = Toolbar(s);
  const bool running = rt::orDefault([&] { return toolbar && toolbar->Running(); }, false);
  Notice(QStringLiteral("operator: test %1: \"%2\" ignored: the guide did not take it%3")
             .arg(s.testID)
             .arg(word, running ? QStringLiteral(" while the run was under way") : QString()));
}

void ScriptedOperator::ClickCell(Session& s, int row, int column, bool right, const QString& word) {
  Note(s, word);
  Acted(s);
  QPointer<QAbstractItemView> table = ResultTable(s);
  // The table is checked when the queued click runs. A row or column outside the model is dropped
  // without a notice; click=2,3 clicks model index (2, 2).
  Later([table, row, column, right] {
    if (!table || !table->model()) return;
    // The views count their columns from 1, the item model from 0.
    const QModelIndex index = table->model()->index(row, column - 1);
    if (!index.isValid()) return;
    table->scrollTo(index);
    ui::clickAt(table->viewport(), table->visualRect(index).center(),
                right ? Qt::RightButton : Qt::LeftButton);
  });
}

void ScriptedOperator::EnterIdentity(Session& s, const QStringList& identity) {
  // Expects three entries, type, serial and firmware, since at() reads each.
  Acted(s);
  QPointer<ui::Form> form = s.form;
  Later([form, identity] {
    if (!form) return;
    auto* type = form->findChild<QComboBox*>(QStringLiteral("cboMtiType"));
    auto* serial = form->findChild<QLineEdit*>(QStringLiteral("txtSerial"));
    auto* firmware = form->findChild<QLineEdit*>(QStringLiteral("txtFirmware"));
    // The editor's page first, when another tab is showing.
    if (serial && !serial->isVisible())
      ui::click(form->findChild<QWidget*>(QStringLiteral("tab0")));
    if (type) {
      // Picked by keys, as a person would: an exact match that ignores case, then Home and Down
      // position times (position 2 gives Home, Down, Down). An unknown type leaves the box as it
      // was.
      const int position = type->findText(identity.at(0).trimmed(), Qt::MatchFixedString);
      if (position >= 0) {
        ui::pressKey(type, Qt::Key_Home);
        for (int i = 0; i < position; ++i) ui::pressKey(type, Qt::Key_Down);
      }
    }
    if (serial) ui::typeText(serial, identity.at(1).trimmed());
    if (firmware) ui::typeText(firmware, identity.at(2).trimmed());
  });
}

void ScriptedOperator::PickStandard(Session& s, const OperatorStep& step) {
  // Restarts the pace clock without Acted, so this action draws no pace trace.
  s.sinceAction.restart();
  auto* box = s.form ? s.form->findChild<QComboBox*>(QStringLiteral("cboStandard")) : nullptr;
  const int position = box ? box->findData(step.standard, Qt::UserRole, Qt::MatchFixedString) : -1;
  if (position < 0) {
    // The test must not be judged by a standard other than the one asked
    // for: it is skipped, and the sequence goes on without a pass.
    Note(s, step.word + QStringLiteral(" (not in the standard box: skip)"));
    Notice(QStringLiteral("operator: test %1 has no standard \"%2\"; it is skipped")
               .arg(s.testID)
               .arg(step.standard));
    OperatorStep skip;
    skip.kind = OperatorStep::Press;
    skip.word = QStringLiteral("skip");
    skip.button = Skip;
    s.plan.steps = {skip};
    // Work's ++index after this step brings index to 0, so the skip comes next.
    s.index = -1;  // the plan starts again with the skip
    return;
  }
  Note(s, step.word);
  QPointer<QComboBox> picked = box;
  Later([picked, position] {
    if (!picked) return;
    // As a person's choice in the list: the box shows it and tells of it.
    picked->setCurrentIndex(position);
    Q_EMIT picked->activated(position);
  });
}

void ScriptedOperator::AnswerSteps(Session& s) {
  if (!s.plan.answers && !s.plan.answerPresets) return;
  ITgToolbar* toolbar = Toolbar(s);
  ITestElementPtr test = toolbar ? toolbar->BoundTest() : nullptr;
  IResultDataPtr result = test ? test->Result() : nullptr;
  if (!result) return;
  const rt::Long count = result->MeasurementCount();
  // Measurements count from 1 and rows from 0, so answered is both the number of steps already
  // judged and the row of the first one still NotEvaluated.
  while (s.answered < count && com::must(result->Measurement(s.answered + 1)).Status() !=
                                   host::resultstatus::NotEvaluated)
    ++s.answered;
  if (s.answered >= count) return;
  bool shock = false;
  if (s.plan.answers) {
    // A script list shorter than the run leaves the later steps unanswered.
    if (s.answered >= s.plan.answers->size()) return;
    shock = s.plan.answers->at(s.answered);
  } else {
    shock = rt::toBoolean(com::must(result->Measurement(s.answered + 1)).PresetValue());
  }
  // A click on a step before it plays is not taken; the operator clicks
  // again until the step has its answer.
  if (s.sinceAnswer.isValid() && s.sinceAnswer.elapsed() < kAnswerRepeatMs) return;
  s.sinceAnswer.restart();
  // Example: with steps 1 and 2 evaluated and five in all, answered is 2, so row 2 is clicked and
  // logged as "step 3: S" or "step 3: N".
  ClickCell(s, s.answered, shock ? columns_.shock : columns_.noShock, false,
            QStringLiteral("step %1: %2").arg(s.answered + 1).arg(shock ? u'S' : u'N'));
}

int ScriptedOperator::Respond(int style) {
  // Answers come from the innermost guide's queue; 0 gives no answer from the script.
  if (sessions_.isEmpty()) return 0;
  Session& s = *sessions_.last();
  // An answer this box does not offer stays queued for a later box.
  if (s.pendingAnswers.isEmpty() || !offers(style, s.pendingAnswers.first())) return 0;
  return s.pendingAnswers.takeFirst();
}

ITgToolbar* ScriptedOperator::Toolbar(const Session& s) const {
  // The raw toolbar pointer is given out only while both the form and the toolbar widget still
  // exist.
  return s.form && s.toolbarWidget ? s.toolbar : nullptr;
}

QAbstractItemView* ScriptedOperator::ResultTable(const Session& s) const {
  if (!s.form) return nullptr;
  QWidget* view = s.form->findChild<QWidget*>(QStringLiteral("irvResult"));
  if (!view) return nullptr;
  if (auto* table = qobject_cast<QAbstractItemView*>(view)) return table;
  return view->findChild<QAbstractItemView*>();
}

bool ScriptedOperator::RunEnded(const Session& s) const {
  ITgToolbar* toolbar = Toolbar(s);
  return s.playsPending == 0 && (!toolbar || !toolbar->Running());
}

bool ScriptedOperator::ResultHoldsValue(const Session& s) const {
  return rt::orDefault(
      [&] {
        ITgToolbar* toolbar = Toolbar(s);
        // An error anywhere along the toolbar, test and result chain yields false through
        // orDefault.
        IResultDataPtr result = com::must(com::must(toolbar).BoundTest()).Result();
        if (!result) return false;
        for (rt::Long i = 1; i <= result->MeasurementCount(); ++i)
          if (holdsValue(com::must(result->Measurement(i)).Value())) return true;
        return false;
      },
      false);
}

void ScriptedOperator::Tell(Session& s, const QString& state) {
  if (!stateHook_ || !s.form) return;
  // Hook errors are swallowed so that they cannot stop the operator.
  rt::ignoreErrors([&] { stateHook_(*s.form, s.testID, state); });
}

// An action: the next one waits at least the pace from now.
void ScriptedOperator::Acted(Session& s) {
  s.sinceAction.restart();
  if (ui::tracing())
    ui::traceInterval("pace", ui::clockNow(),
                      ui::clockNow() + static_cast<qint64>(pace_) * kNanosecondsPerMillisecond);
}

void ScriptedOperator::Note(const Session& s, const QString& word) {
  // For example "600 verdict=pass".
  log_.append(QStringLiteral("%1 %2").arg(s.testID).arg(word));
}

void ScriptedOperator::Notice(const QString& line) const {
  if (noticeHook_) rt::ignoreErrors([&] { noticeHook_(line); });
}

void ScriptedOperator::Later(std::function<void()> action) {
  // Queued, so the action runs from the event loop after the current tick or handler has returned;
  // any error it raises is ignored.
  QMetaObject::invokeMethod(
      this, [action = std::move(action)] { rt::ignoreErrors(action); }, Qt::QueuedConnection);
}

}  // namespace host
