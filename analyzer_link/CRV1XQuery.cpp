/*
 * Answers the host's port query with a transport of its own. It opens the port, writes a carriage
 * return and a vertical tab, and waits for a three-character reply. The timer's Timer signal sets
 * timedOut_, which ends the wait in SendProbe. QueryMTI runs opening, probing and closing as
 * separate guarded calls, in that order, and traces the outcome. MtiType, SerialNo and FWVersion
 * always return empty strings.
 */
#include "CRV1XQuery.h"

#include "LinkMessages.h"
#include "LinkTexts.h"
#include "com/ServerModule.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "serial/SerialTrace.h"
#include "ui/MessageLoop.h"

namespace orvanRV1Xvti {

namespace {

constexpr rt::Long kDefaultTimeOut = 400;    // ms
constexpr rt::Long kLongestTimeOut = 65535;  // what a timer takes
constexpr int kReplyPause = 25;              // ms after the first byte, for the rest of the reply
const QString kModel = QStringLiteral("RV-12P/15");
const QString kProbe = QStringLiteral("\r\x0b");

// A line of the trace, written only when there is one.
template <class Text>
void traced(Text&& text) {
  if (serial::trace::on()) serial::trace::line("query", text());
}

}  // namespace

CRV1XQuery::CRV1XQuery()
    : comm_(serial::newTransport()), mfrmTimer_(std::make_unique<query::FTimer>()) {
  QObject::connect(mfrmTimer_.get(), &query::FTimer::Timer, mfrmTimer_.get(),
                   [this] { mfrmTimer_Timer(); });
  // readCommTimeOut falls back to 400 ms when the stored value is unreadable or outside 1 to
  // 65535; otherwise it rounds half to even.
  timeOut_ = readCommTimeOut(kDefaultTimeOut, kLongestTimeOut);
}

CRV1XQuery::~CRV1XQuery() {
  rt::ignoreErrorsEach([&] {
    // The port is only switched off when it is still open, and errors are ignored.
    if (comm_->PortOpen()) comm_->SetPortOpen(false);
  });
}

QString CRV1XQuery::MtiType() {
  return QString();
}
QString CRV1XQuery::SerialNo() {
  return QString();
}
QString CRV1XQuery::FWVersion() {
  return QString();
}

host::OrvanQelMti CRV1XQuery::QueryMTI(rt::Long iPort) {
  host::OrvanQelMti result;
  rt::ignoreErrorsEach(
      [&] { OpenPort(rt::toInteger(static_cast<double>(iPort))); },
      [&] {
        // The probe is only sent on a connected port; otherwise only the status is traced.
        if (comm_->PortStatus() == serial::status::Connected) {
          result = SendProbe();
        } else {
          traced([&] { return QStringLiteral("open failed: ") + comm_->PortStatus(); });
        }
      },
      [&] { ClosePort(); });
  traced([&] {
    return QStringLiteral("probe port %1: %2")
        .arg(iPort)
        .arg(result.isEmpty() ? QStringLiteral("nothing found")
                              : QStringLiteral("found ") + result.MtiType);
  });
  return result;
}

void CRV1XQuery::OpenPort(rt::Integer port) {
  comm_->SetCommPort(port);
  comm_->SetSettings(kLineSettings);
  comm_->SetInputLen(0);
  comm_->SetInputMode(0);
  if (serial::trace::on())
    serial::trace::opening("query", port, comm_->deviceName(), kLineSettings);
  comm_->SetPortOpen(true);
}

void CRV1XQuery::ClosePort() {
  rt::ignoreErrors([&] { comm_->SetPortOpen(false); });
  traced([&] { return QStringLiteral("close port %1").arg(comm_->CommPort()); });
}

host::OrvanQelMti CRV1XQuery::SendProbe() {
  // Stale input is discarded first, so bytes from before the probe are not taken as its reply.
  comm_->SetInBufferCount(0);
  timedOut_ = false;
  // The timer starts before the write, so the time-out covers the whole wait.
  mfrmTimer_->StartTimer(timeOut_);
  comm_->SetOutput(kProbe);
  traced([&] { return QStringLiteral("sent ") + serial::trace::quoted(kProbe); });
  while (comm_->InBufferCount() < 1 && !timedOut_) ui::waitForEvents();
  mfrmTimer_->StopTimer();
  if (timedOut_) traced([&] { return QStringLiteral("timeout after %1 ms").arg(timeOut_); });
  // The loop ends at the first byte or on the tick. The pause gives the rest of the reply time to
  // arrive before one read takes what is buffered.
  ui::Sleep(kReplyPause);
  const QString reply = comm_->Input().toString();
  traced([&] { return QStringLiteral("received ") + serial::trace::quoted(reply); });
  host::OrvanQelMti found;
  // "!\r>" and "?\r>" are both found; "!\r" whose '>' arrives after the pause has size 2 and
  // counts as not found.
  const bool answered =
      reply.size() == 3 && (reply.front() == u'!' || reply.front() == u'?') && reply.back() == u'>';
  if (answered) {
    found.MtiType = kModel;
    found.Present = 1;
  }
  return found;
}

void CRV1XQuery::mfrmTimer_Timer() {
  timedOut_ = true;
}

RV1X_CREATABLE_CLASS("orvanRV1Xvti", CRV1XQuery)

}  // namespace orvanRV1Xvti
