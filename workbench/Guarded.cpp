/*
 * Runs work and returns true when it finishes; anything it throws is read as the system's error,
 * diagnosed, handed to tell when one is given, and false is returned.
 */
#include "Guarded.h"

#include "runtime/Diagnostics.h"
#include "runtime/ErrorHandling.h"

namespace workbench {

bool guarded(const std::function<void()>& work, const std::function<void(const QString&)>& tell) {
  QString why;
  try {
    work();
    return true;
  } catch (...) {
    // Whatever was thrown, as the system's own error.
    const rt::RuntimeError error = rt::currentError();
    why = error.Description().isEmpty() ? QStringLiteral("Error %1").arg(error.hexNumber())
                                        : error.Description();
    rt::diagnose(rt::Severity::Error, why);
  }
  // Whatever tell itself throws is swallowed, so the call still returns false.
  rt::ignoreErrors([&] {
    if (tell) tell(why);
  });
  return false;
}

}  // namespace workbench
