// The reply to "M" is the analyzer's, over a serial line: any bytes. No
// reading of it may raise; a value read is finite and of its quantity's
// sign.

#include <cmath>

#include "FuzzBodies.h"
#include "FuzzProblems.h"
#include "results/CResultAccuracy.h"
#include "results/CResultChargeTime.h"
#include "results/CResultDischarge.h"
#include "results/CResultRefractory.h"
#include "results/CResultSensitivity.h"
#include "results/ReplyLine.h"
#include "settings/CConfigChargeTime.h"

namespace fuzzing {

namespace {

using namespace orvanRV1Xtst;

// Reads every field of one layout and returns the first problem found. A problem is a parse that
// raised, a value read from a line that the ReplyLine marks as at fault, or a value that is not
// finite or is negative for an unsigned quantity.
QString readByLayout(const QString& reply, const ReplyLayout& layout, int widest) {
  const ReplyLine line(reply, layout, widest);
  for (int field = 0; field < static_cast<int>(layout.fields.size()); ++field) {
    const ReplyColumns& columns = layout.fields[field];
    QString problem = escaped(QStringLiteral("replyNumber"), [&] {
      // The width counts both ends, so columns first 3 and last 7 give 5 characters.
      replyNumber(reply, columns.first, columns.last - columns.first + 1);
    });
    if (!problem.isEmpty()) return problem;
    FieldReading reading;
    problem = escaped(QStringLiteral("the field"), [&] {
      // Each field is read by its index in the layout, always under the same key name.
      reading = line.Field(ReplyField{"key", field, true});
    });
    if (!problem.isEmpty()) return problem;
    // A field that gave no value is not checked further.
    if (!reading.value) continue;
    if (!line.Fault().isEmpty())
      return QStringLiteral("a line at fault (%1) gave a value").arg(line.Fault());
    // Only a quantity flagged signedQuantity may read below zero.
    if (!std::isfinite(*reading.value) || (*reading.value < 0 && !columns.signedQuantity))
      return QStringLiteral("the %1 read %2")
          .arg(QLatin1String(columns.quantity))
          .arg(*reading.value);
  }
  return QString();
}

}  // namespace

QString replyLine(QByteArrayView input) {
  startInput();
  // Latin-1 maps each byte to one character, so any byte sequence converts without being refused.
  const QString reply = QString::fromLatin1(input);
  // Each layout is read with three widest settings: 0, the reply's own measured width and 59.
  for (const ReplyLayout* layout : {&kDefibrillatorLine, &kPacerLine})
    for (int widest : {0, ReplyLine::Width(reply), 59})
      if (QString problem = readByLayout(reply, *layout, widest); !problem.isEmpty())
        return problem;
  // Runs only once every field reads cleanly. Every result type then stores the same reply, and an
  // error from any of them is reported as coming from storing the reply.
  return escaped(QStringLiteral("storing the reply"), [&] {
    CResultRefractory::HoldsAPeriod(reply);
    auto discharge = std::make_shared<CResultDischarge>();
    // Discharge is initialized with no configuration, while charge time gets a newly made
    // CConfigChargeTime.
    discharge->Initialize(nullptr);
    discharge->StoreResult(reply);
    auto chargeTime = std::make_shared<CResultChargeTime>();
    chargeTime->Initialize(std::make_shared<CConfigChargeTime>());
    chargeTime->StoreResult(reply);
    auto accuracy = std::make_shared<CResultAccuracy>();
    accuracy->Initialize();
    accuracy->StoreResult(reply);
    auto sensitivity = std::make_shared<CResultSensitivity>();
    sensitivity->Initialize();
    sensitivity->StoreResult(reply, 0);
    auto refractory = std::make_shared<CResultRefractory>();
    refractory->Initialize();
    refractory->StoreResult(reply);
  });
}

}  // namespace fuzzing
