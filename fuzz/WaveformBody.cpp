// The waveform block is the analyzer's: any bytes. Decoding never raises,
// and the curve saved reads back as the same samples.

#include "FuzzBodies.h"
#include "FuzzProblems.h"
#include "waveforms/CWaveFormMkII.h"
#include "waveforms/CWaveformMkIII.h"
#include "xml/XmlDocument.h"

namespace fuzzing {

namespace {

using namespace orvanRV1Xtst;

std::shared_ptr<CWaveForm> generation(bool newer) {
  if (newer) return std::make_shared<CWaveformMkIII>();
  return std::make_shared<CWaveFormMkII>();
}

}  // namespace

QString waveformBlock(QByteArrayView input) {
  startInput();
  if (input.isEmpty()) return QString();
  // The range replies the link may hand on, the exact two and two it never
  // takes.
  static const QString kRanges[] = {QStringLiteral("H!"), QStringLiteral("L!"),
                                    QStringLiteral("h!"), QString()};
  const auto choice = static_cast<unsigned char>(input.front());
  const bool newer = (choice & 1) != 0;
  const QString& range = kRanges[(choice >> 1) & 3];
  const QByteArray block = input.sliced(1).toByteArray();

  const std::shared_ptr<CWaveForm> decoded = generation(newer);
  QString problem =
      escaped(QStringLiteral("decoding"), [&] { decoded->Initialize(QVariant(block), range); });
  if (!problem.isEmpty() || decoded->ValueCount() < 1) return problem;

  const auto document = std::make_shared<host::XmlDocument>();
  const std::shared_ptr<CWaveForm> loaded = generation(newer);
  problem = escaped(QStringLiteral("saving and loading"), [&] {
    const host::XmlElementPtr element = decoded->Save(document);
    if (element) loaded->Load(element, nullptr);
  });
  if (!problem.isEmpty()) return problem;
  const auto samples = [](CWaveForm& curve) {
    return curve.Values().value<QList<rt::Single>>().first(curve.ValueCount());
  };
  if (loaded->ValueCount() != decoded->ValueCount() || samples(*loaded) != samples(*decoded))
    return QStringLiteral("%1 samples decoded read back as %2 others")
        .arg(decoded->ValueCount())
        .arg(loaded->ValueCount());
  return QString();
}

}  // namespace fuzzing
