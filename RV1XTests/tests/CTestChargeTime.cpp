/*
 * Runs the charge-time test. A Mk III analyzer may first get a playback command. A five-second
 * countdown, driven by a one-second run timer, then tells the operator when to charge and shock.
 * After that the analyzer is polled every 300 ms until it answers with a measurement, which is
 * stored in the CResultChargeTime. StartingRun, RunMeasurement and EndingRun frame the run in the
 * guide. mfStop, set by Stop or by a failed sequence, is checked between steps and drops an answer
 * that arrives after it. The waiting loop and the timer handler share miCountDown and
 * mfCountDownDone.
 */
#include "tests/CTestChargeTime.h"

#include "orvanRV1Xvti/CRV1XVTi.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "services/ErrorService.h"
#include "services/LanguageService.h"
#include "tests/AnalyzerCommands.h"
#include "tests/FRV1XTestGuide.h"
#include "tests/FTimer.h"
#include "tests/InstructionSteps.h"
#include "ui/MessageLoop.h"

namespace orvanRV1Xtst {

namespace {
const QString kWaitPicture = QStringLiteral("TI:WAIT");
const QString kShockPicture = QStringLiteral("TI:SHOCK");
const QString kPleaseWait = QStringLiteral("20293::Please wait...");
// Seconds shown when the countdown starts; each timer tick takes one away, so the shock prompt
// follows the fifth tick.
constexpr rt::Integer kCountdownSeconds = 5;
constexpr rt::Long kSecondMs = 1000;
constexpr rt::Long kDischargePollMs = 300;
}  // namespace

CTestChargeTime::CTestChargeTime(Made)
    : CTestClass({.testID = 100,
                  .source = QStringLiteral("RV1XTests.CTestChargeTime"),
                  .measurements = {{"ENGY", "20012::Energy"}, {"CHTI", "20011::Charge time"}}}) {}

CTestChargeTime::~CTestChargeTime() {
  // Releases a countdown timer that is still held when the test goes away, as ChargeCountdown does
  // on each of its own exits.
  ReleaseRunTimer(mfrmWaitTimer);
}

QStringList CTestChargeTime::BuildInstructionSteps() {
  const CConfigChargeTime& config = com::must(TestConfig());
  return translatedSteps({
      {QStringLiteral("20014::1. On defibrillator, set defibrillator to %%1 J."),
       {rt::cstr(config.PresetEnergy())}},
      {QStringLiteral("20015::2. Set range to 'High' on the RV-11/15")},
      {QStringLiteral("20016::3. Press play to start the test.")},
      {},
  });
}

bool CTestChargeTime::HasResultForGuide() {
  const std::shared_ptr<CResultChargeTime> result = TestResult();
  // A result that exists but is still NotEvaluated counts as no result.
  return result && result->Status() != host::resultstatus::NotEvaluated;
}

void CTestChargeTime::FreshResultForLoad() {
  auto result = std::make_shared<CResultChargeTime>();
  // The new result starts from the current configuration before it replaces the base's result.
  result->Initialize(Configuration());
  Base().SetResult(result);
}

void CTestChargeTime::StartingRun() {
  FRV1XTestGuide& guide = Guide();
  guide.SetStatusText(QStringLiteral("20291::Test in progress"));
  guide.SetRunState(runstate::Running, false);
  guide.ShowInstruction(kWaitPicture, kPleaseWait, false);
}

void CTestChargeTime::RunMeasurement() {
  // A failure of the sequence ends it as a Stop would: the run goes on to
  // its end, idle without a result, and the operator may try again.
  rt::onError([&] { MeasureChargeTime(); },
              [&](const rt::RuntimeError& error) {
                // With mfStop set, EndingRun passes false as the run state's second argument, just
                // as after a Stop.
                mfStop = true;
                // Each cleanup step is tried on its own, so a failing HideInstruction still lets
                // button 103 be enabled again.
                rt::ignoreErrorsEach([&] { Guide().HideInstruction(); },
                                     [&] { Guide().SetButton103Enabled(true); });
                // Errors numbered eeVTI_Error are not reported here; any other error reaches the
                // error service under this test's source name.
                if (error.Number() != orvanRV1Xvti::eeVTI_Error)
                  rt::ignoreErrors([&] { host::errors().ReportError(error, Kind().source); });
              });
}

void CTestChargeTime::MeasureChargeTime() {
  const CConfigChargeTime& config = com::must(TestConfig());
  orvanRV1Xvti::CRV1XVTi& link = Link();
  // Only a Mk III analyzer gets the playback choice: G with AutoPlayback, J without it.
  if (link.IsMkIII()) Send(config.AutoPlayback() ? QStringLiteral("G") : QStringLiteral("J"));
  ChargeCountdown();
  if (!mfStop) {
    // F3 and the shock prompt follow only a countdown that ran to its end, not one cut short by
    // Stop.
    Send(QStringLiteral("F3"));
    Guide().ShowInstruction(kShockPicture, QStringLiteral("20029::CHARGE AND SHOCK NOW"), true);
  }
  QString reply;
  // A while rather than a do-while, so a Stop during the countdown means no poll at all. Otherwise
  // each poll waits 300 ms first, and an empty reply means nothing has been measured yet.
  while (reply.isEmpty() && !mfStop) {
    link.Wait(kDischargePollMs);
    reply = pollDischarge([this](const QString& command) { return Send(command); });
  }
  Guide().HideInstruction();
  // A measurement that came with the poll after Stop is not kept: the
  // operator ended the test.
  if (mfStop) return;
  CResultChargeTime& result = com::must(TestResult());
  result.StoreResult(reply);
  UpdateResultStatus(result, false);
}

void CTestChargeTime::ChargeCountdown() {
  // Both fields are reset before the timer starts, because the handler only counts down; without
  // the reset, a second run would begin already done.
  mfCountDownDone = false;
  miCountDown = kCountdownSeconds;
  rt::onError(
      [&] {
        ShowCountdown();
        // The handler receives the frame, so it casts back to this class to reach the countdown.
        mfrmWaitTimer = NewRunTimer(
            [](CTestFrame& e) { static_cast<CTestChargeTime&>(e).mfrmWaitTimer_Timer(); });
        mfrmWaitTimer->StartTimer(kSecondMs);
        bool resetSent = false;
        do {
          ui::waitForEvents();
          // R goes out once, in the last second. Ticks one to four bring miCountDown from 5 to 1,
          // so R is sent about a second before the fifth tick sets mfCountDownDone.
          if (miCountDown == 1 && !resetSent) {
            Send(QStringLiteral("R"));
            resetSent = true;
          }
          if (mfCountDownDone) break;
        } while (!mfStop);
        ReleaseRunTimer(mfrmWaitTimer);
      },
      [&](const rt::RuntimeError&) {
        // The timer is released on failure too, and the error then passes on to RunMeasurement's
        // handler.
        ReleaseRunTimer(mfrmWaitTimer);
        rt::passOn();
      });
}

void CTestChargeTime::ShowCountdown() {
  Guide().ShowInstruction(
      kWaitPicture,
      host::translated(QStringLiteral("20017::Charge and shock in %%1 seconds"), {miCountDown}),
      false);
}

void CTestChargeTime::mfrmWaitTimer_Timer() {
  // The tick that reaches 0 does not redraw; it marks the countdown done instead.
  --miCountDown;
  if (miCountDown > 0)
    ShowCountdown();
  else
    mfCountDownDone = true;
}

void CTestChargeTime::EndingRun() {
  FRV1XTestGuide& guide = Guide();
  guide.HideInstruction();
  guide.ShowResult(OwnResult());
  guide.SetStatusText(QString());
  guide.ShowResultStatus(OwnResult());
  // The second argument is false after a Stop or a failed sequence, since both set mfStop.
  guide.SetRunState(runstate::Idle, !mfStop);
}

void CTestChargeTime::RunFailed() {
  Guide().HideInstruction();
}

RV1X_TEST_ELEMENT(CTestChargeTime)

}  // namespace orvanRV1Xtst
