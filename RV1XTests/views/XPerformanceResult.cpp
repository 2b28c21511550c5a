/*
 * Uses the shared verdict grid for the performance judgement. Each row shows its measurement's
 * Boolean value as checks in the passed and failed columns, in red when the value is false. A left
 * click or a verdict key in one of those two columns stores the verdict and its status in the
 * measurement, repaints the row and raises ItemClicked. Any other cell changes nothing.
 */
#include "views/XPerformanceResult.h"

#include "com/ServerModule.h"
#include "controls/Grid.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "ui/Twips.h"

namespace orvanRV1Xtst {

namespace {

constexpr int kPassedColumn = 2;
constexpr int kFailedColumn = 3;
constexpr std::uint32_t kRed = ui::rgb(255, 0, 0);

}  // namespace

XPerformanceResult::XPerformanceResult()
    : XVerdictGrid("XPerformanceResult", 4,
                   {{"311::Description", 2295, controls::gridformat::LeftElided},
                    {"2051::Test passed", 1000, controls::gridformat::Centered},
                    {"2052::Test fail", 1000, controls::gridformat::Centered}}) {}

XPerformanceResult::~XPerformanceResult() = default;

void XPerformanceResult::ShowNewRow(int row, host::IMeasurement& measurement) {
  rt::ignoreErrors([&] { ShowRowState(row, measurement.Value()); });
}

void XPerformanceResult::ShowRowState(int row, const QVariant& value) {
  std::uint32_t fore = ui::syscolor::WindowText;
  rt::ignoreErrors([&] {
    ShowChecks(row, kPassedColumn, kFailedColumn, value);
    // A null value means no judgement yet, and the row keeps the window text colour.
    if (!value.isNull() && !rt::toBoolean(value)) fore = kRed;
  });
  // Grid items count from 0 below the header, so row 1 is item 0.
  tliResult_->SetItemColor(row - 1, controls::GridColor::ForeColor, fore);
  tliResult_->SetItemColor(row - 1, controls::GridColor::ForeColorSel, fore);
}

void XPerformanceResult::LeftClick(int row, int column) {
  if (ApplyVerdict(row, column)) RaiseEvent(resultviewevent::ItemClicked);
}

QPoint XPerformanceResult::FirstKeyCell() const {
  // The keyboard starts in the passed column of the first row (x is the column, y the row).
  return {kPassedColumn, 1};
}

bool XPerformanceResult::ApplyVerdict(int row, int column) {
  // Row 0 is the header.
  if (row < 1) return false;
  if (column != kPassedColumn && column != kFailedColumn) return false;
  const bool verdict = column == kPassedColumn;
  CMeasurementPtr measurement;
  rt::ignoreErrors([&] { measurement = MeasurementOfRow(row); });
  if (!measurement) return false;
  measurement->SetValue(QVariant(verdict));
  // The status follows the verdict alone; no preset is compared.
  measurement->SetStatus(verdict ? host::resultstatus::Passed : host::resultstatus::Failed);
  rt::ignoreErrors([&] { ShowRowState(row, QVariant(verdict)); });
  return true;
}

RV1X_CREATABLE_CLASS("orvanRV1Xtst", XPerformanceResult)

}  // namespace orvanRV1Xtst
