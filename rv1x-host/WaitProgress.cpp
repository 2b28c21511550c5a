/*
 * A timer asks the source for the current wait once a second, and the timer is set up only when
 * standard error is a terminal. A wait longer than 2000 ms is written as a line without an end.
 * Clear ends that line when the wait is gone and when the object is destroyed. shown_ keeps Clear
 * from writing when nothing is on screen.
 */
#include "WaitProgress.h"

#include <unistd.h>

#include "runtime/Diagnostics.h"
#include "runtime/ErrorHandling.h"

namespace hostapp {

namespace {
// Shorter waits come and go without a word.
constexpr qint64 kShownAfterMs = 2000;
constexpr int kLookMs = 1000;
}  // namespace

WaitProgress::WaitProgress(Source source, bool terminal) : source_(std::move(source)) {
  if (!terminal) return;
  look_.SetInterval(kLookMs);
  connect(&look_, &ui::Timer::Tick, this, &WaitProgress::Look);
  look_.SetEnabled(true);
}

WaitProgress::~WaitProgress() {
  Clear();
}

bool WaitProgress::StandardErrorIsATerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

QString WaitProgress::Line(const Wait& wait) {
  // Seconds are truncated, so 2999 ms shows as "2 s".
  QString line = QStringLiteral("%1 waiting %2 s").arg(wait.subject).arg(wait.milliseconds / 1000);
  if (wait.limitMilliseconds > 0)
    line += QStringLiteral(" of %1 s").arg(wait.limitMilliseconds / 1000);
  return wait.waitingFor.isEmpty() ? line : line + QStringLiteral(": ") + wait.waitingFor;
}

void WaitProgress::Look() {
  // An empty source gives no wait, which clears any line shown.
  const std::optional<Wait> wait =
      rt::orDefault([&] { return source_ ? source_() : std::nullopt; }, std::optional<Wait>());
  // A wait of exactly 2000 ms is still not shown.
  if (!wait || wait->milliseconds <= kShownAfterMs) {
    Clear();
    return;
  }
  // One line without its end, which the next line written clears.
  rt::writeStandardError(QCoreApplication::applicationName() + QStringLiteral(": note: ") +
                         Line(*wait));
  shown_ = true;
}

void WaitProgress::Clear() {
  if (!shown_) return;
  shown_ = false;
  rt::writeStandardError(QString());
}

}  // namespace hostapp
