// An operator file is the user's: any text. It is read or refused with
// error 5 naming its line; what it plans waits no longer than a day.

#include "FuzzBodies.h"
#include "FuzzProblems.h"
#include "OperatorScript.h"
#include "runtime/ErrorHandling.h"

namespace fuzzing {

QString operatorFile(QByteArrayView input) {
  startInput();
  host::OperatorScript script;
  QString refused;
  const bool read = rt::onError(
      [&] {
        script = host::OperatorScript::Parse(QString::fromUtf8(input));
        return true;
      },
      [&](const rt::RuntimeError& error) {
        if (error.Number() != rt::err::InvalidCall || !error.Description().contains(u"line "))
          refused = QStringLiteral("reading raised error %1: %2")
                        .arg(error.Number())
                        .arg(error.Description());
        return false;
      });
  if (!read) return refused;
  const QList<rt::Long> catalogue{100, 200, 300, 400, 500, 600, 700};
  if (QString problem =
          escaped(QStringLiteral("fitting"), [&] { script.FitTo(catalogue, catalogue); });
      !problem.isEmpty())
    return problem;
  constexpr int kLongest = host::kLongestWaitSeconds * 1000;
  for (const rt::Long testID : catalogue)
    for (int pass = 0; pass < 3; ++pass)
      for (const host::OperatorStep& step : script.PlanFor(testID, pass).steps)
        if (step.milliseconds < 0 || step.milliseconds > kLongest)
          return QStringLiteral("test %1 waits %2 ms at \"%3\"")
              .arg(testID)
              .arg(step.milliseconds)
              .arg(step.word);
  return QString();
}

}  // namespace fuzzing
