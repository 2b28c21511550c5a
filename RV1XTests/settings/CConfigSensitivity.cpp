/*
 * Holds the sensitivity test's load and trigger wave, each as a text and an index, plus the
 * selected range read from stored documents. It maps the load and trigger indexes to analyzer
 * commands. The constructor applies the table's defaults.
 */
#include "settings/CConfigSensitivity.h"

#include "settings/ConfigCodeTables.h"

namespace orvanRV1Xtst {

const setting::Table<CConfigSensitivity>& CConfigSensitivity::Settings() {
  using namespace setting;
  using C = CConfigSensitivity;
  // Only the texts and the range are printed, with the range in the first two report rows, so a
  // new configuration reports 0 for both until a document supplies them.
  static const Table<C> table{
      formatted("LoadIndex", &C::loadIndex_, 0, 2),
      formatted("TriggerIndex", &C::triggerIndex_, 0, 3),
      text("Load", &C::loadText_, QStringLiteral("Fixed load"), 1).Printed(3, "20140::Load", "Ohm"),
      text("TriggerWave", &C::triggerWaveText_, QStringLiteral("10 ms Sqr."), 6)
          .Printed(4, "20141::Trigger wave", ""),
      // The selected range comes only from stored documents.
      formatted("RangeHigh", &C::rangeHigh_, 0, 4)
          .NotSaved()
          .NotCopied()
          .Printed(1, "20148::Selected range high", "mV"),
      formatted("RangeLow", &C::rangeLow_, 0, 5)
          .NotSaved()
          .NotCopied()
          .Printed(2, "20149::Selected range low", "mV"),
  };
  return table;
}

CConfigSensitivity::CConfigSensitivity()
    : TabledConfig({QStringLiteral("RV1XTests.CConfigSensitivity"),
                    QStringLiteral("RV1XTests.XSensitivityConfig"),
                    reporttable::Shape::NarrowFirstColumn}) {
  UseDefaults();
}

CConfigSensitivity::~CConfigSensitivity() = default;

QString CConfigSensitivity::LoadCode(rt::Integer index) const {
  return codes::at(codes::kLoadCodes, index);
}

// Trigger indexes have their own code table, separate from the load table.
QString CConfigSensitivity::TriggerCode(rt::Integer index) const {
  return codes::at(codes::kTriggerCodes, index);
}

}  // namespace orvanRV1Xtst
