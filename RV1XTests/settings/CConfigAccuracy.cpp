/*
 * Describes the accuracy test's settings in one table: four texts, each with a companion index,
 * their defaults, and a printed row for each text. The printed value is the number the text begins
 * with. LoadCode and NoiseCode turn an index into its code through the shared code tables.
 */
#include "settings/CConfigAccuracy.h"

#include "settings/ConfigCodeTables.h"

namespace orvanRV1Xtst {

const setting::Table<CConfigAccuracy>& CConfigAccuracy::Settings() {
  using namespace setting;
  using C = CConfigAccuracy;
  // The printed values are the numbers the texts begin with.
  constexpr Shown kNumber = Shown::LeadingNumber;
  // A function-local static, built on the first call and then shared by every object of the class.
  static const Table<C> table{
      text("Noise", &C::noiseText_, QStringLiteral("Off"), 3)
          .Printed(2, "20071::Noise", "Hz, mV", kNumber),
      digits("NoiseIndex", &C::noiseIndex_, 0, 4),
      text("Amplitude", &C::ampText_, QStringLiteral("30 mA"), 5)
          .Printed(4, "20070::Amplitude", "mA", kNumber),
      digits("AmplitudeIndex", &C::amplitudeIndex_, 0, 6),
      text("Load", &C::loadText_, QStringLiteral("Fixed load"), 1)
          .Printed(1, "20140::Load", "Ohm", kNumber),
      digits("LoadIndex", &C::loadIndex_, 0, 2),
      text("Rate", &C::rateText_, QStringLiteral("40 ppm"), 7)
          .Printed(3, "20050::Pacemaker rate", "ppm", kNumber),
      digits("RateIndex", &C::rateIndex_, 0, 8),
  };
  return table;
}

CConfigAccuracy::CConfigAccuracy()
    : TabledConfig({QStringLiteral("RV1XTests.CConfigAccuracy"),
                    QStringLiteral("RV1XTests.XAccuracyConfig"),
                    reporttable::Shape::WideFirstColumn}) {
  UseDefaults();
}

CConfigAccuracy::~CConfigAccuracy() = default;

// Reads the load code table at the given index; NoiseCode below does the same with the noise code
// table.
QString CConfigAccuracy::LoadCode(rt::Integer index) const {
  return codes::at(codes::kLoadCodes, index);
}

QString CConfigAccuracy::NoiseCode(rt::Integer index) const {
  return codes::at(codes::kNoiseCodes, index);
}

}  // namespace orvanRV1Xtst
