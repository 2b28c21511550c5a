/*
 * Clears the state the previous input left behind, and turns any runtime error that escapes a call
 * into a one-line text.
 */
#include "FuzzProblems.h"

#include "runtime/ErrorHandling.h"
#include "runtime/Notices.h"
#include "services/ErrorService.h"
#include "ui/MessageBoxes.h"

namespace fuzzing {

void startInput() {
  host::ErrorService::instance()->clear();
  rt::clearNotices();
  ui::MessageBoxes::instance().clear();
}

QString escaped(const QString& what, const std::function<void()>& call) {
  return rt::onError(
      [&] {
        call();
        return QString();
      },
      [&](const rt::RuntimeError& error) {
        // For example, a call named "decoding" that raises error 5 with description "bad" gives
        // "decoding raised error 5: bad".
        return QStringLiteral("%1 raised error %2: %3")
            .arg(what)
            .arg(error.Number())
            .arg(error.Description());
      });
}

}  // namespace fuzzing
