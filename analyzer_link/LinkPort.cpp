/*
 * Every transport call goes through Attempt, which retries "device unavailable" and latches gone_.
 * held_ keeps characters pushed back by Unread. Read, ReadAll and Waiting serve held_ before the
 * transport, and Close and DiscardInput clear it.
 */
#include "LinkPort.h"

#include <utility>

#include "MCommUtils.h"
#include "runtime/ErrorHandling.h"
#include "serial/Transport.h"
#include "ui/MessageLoop.h"

namespace orvanRV1Xvti {

namespace {
constexpr int kDeviceRetries = 3;
constexpr int kDeviceRetryPause = 100;  // ms
}  // namespace

// True when the call ran or failed with "permission denied", which the
// machine passes over.
template <class Call>
bool LinkPort::Attempt(Call&& call) {
  if (gone_) return false;
  // The call runs at most kDeviceRetries + 1 = 4 times, with 100 ms pauses in between, before the
  // device counts as gone.
  for (int retry = 0;; ++retry) {
    try {
      call();
      return true;
    } catch (...) {
      const rt::Long number = rt::currentError().Number();
      // Any other error ends the call at once without touching gone_: true for permission denied,
      // false otherwise.
      if (number != rt::err::DeviceUnavailable) return number == rt::err::PermissionDenied;
      if (retry == kDeviceRetries) {
        gone_ = true;
        return false;
      }
      ui::Sleep(kDeviceRetryPause);
    }
  }
}

bool LinkPort::Open(rt::Integer port, const QString& settings) {
  // The results of these three attempts are ignored; only switching on and the status check decide
  // the outcome.
  Attempt([&] { control_.SetCommPort(port); });
  Attempt([&] { control_.SetSettings(settings); });
  Attempt([&] { control_.SetInputLen(1); });
  const bool on = Attempt([&] { control_.SetPortOpen(true); });
  const bool connected = Attempt([&] { MCommUtils::CheckPortStatus(control_.PortStatus()); });
  return on && connected;
}

void LinkPort::Close() {
  held_.clear();
  // Switching off releases a device that has gone as well.
  rt::ignoreErrors([&] { control_.SetPortOpen(false); });
}

rt::Long LinkPort::Waiting() {
  rt::Long count = 0;
  Attempt([&] { count = control_.InBufferCount(); });
  // If the count call fails, count stays 0 and only held characters are counted.
  return held_.size() + count;
}

QString LinkPort::Read() {
  // Held characters come first, one per call; otherwise the transport reads at the one-character
  // length that Open set.
  if (!held_.isEmpty()) {
    const QString first = held_.left(1);
    held_.remove(0, 1);
    return first;
  }
  QString text;
  Attempt([&] { text = control_.Input().toString(); });
  return text;
}

QString LinkPort::ReadAll() {
  QString text = std::exchange(held_, QString());
  Attempt([&] {
    control_.SetInputLen(0);
    text += control_.Input().toString();
  });
  // One-character reads are restored even when the full read failed.
  Attempt([&] { control_.SetInputLen(1); });
  return text;
}

void LinkPort::Unread(const QString& text) {
  held_.prepend(text);
}

void LinkPort::Write(const QString& text) {
  Attempt([&] { control_.SetOutput(text); });
}

void LinkPort::DiscardInput() {
  held_.clear();
  Attempt([&] { control_.SetInBufferCount(0); });
}

bool LinkPort::TakeGone() {
  // Clearing the latch lets a caller act on a lost device once, as RunLink does when it raises.
  const bool went = gone_;
  gone_ = false;
  return went;
}

}  // namespace orvanRV1Xvti
