// A results or sequence document is the user's: any text. Whatever loads
// saves, and what it saved loads again and saves as the same text, so that
// no resave changes a document twice.

#include "FuzzBodies.h"
#include "FuzzProblems.h"
#include "runtime/ErrorHandling.h"
#include "sequence/SequenceDocument.h"

namespace fuzzing {

QString sequenceDocument(QByteArrayView input) {
  startInput();
  const QString text = QString::fromUtf8(input);
  host::SequenceDocument first;
  const bool loaded = rt::onError(
      [&] {
        first.LoadXml(text);
        return true;
      },
      [](const rt::RuntimeError&) { return false; });  // refused, as a load may be
  if (!loaded) return QString();
  QString saved, savedAgain;
  if (QString problem = escaped(QStringLiteral("the first save"), [&] { saved = first.ToXml(); });
      !problem.isEmpty())
    return problem;
  host::SequenceDocument second;
  if (QString problem = escaped(QStringLiteral("loading the save"),
                                [&] {
                                  second.LoadXml(saved);
                                  savedAgain = second.ToXml();
                                });
      !problem.isEmpty())
    return problem;
  if (savedAgain != saved)
    return QStringLiteral("the second save differs from the first:\n%1\n---\n%2")
        .arg(saved, savedAgain);
  return QString();
}

}  // namespace fuzzing
