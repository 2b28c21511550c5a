/*
 * Uses the shared verdict grid for the shock-advisory steps and keeps in currentRow_ the step
 * being played. ShowNewRow writes the expected advice from the preset and paints the row.
 * HighlightNext finishes the current row and highlights the next. ApplyVerdict takes answers only
 * up to currentRow_, compares them with the preset and stores the status. Initialize resets the
 * paint, the checks and currentRow_, so every run starts with no step played.
 */
#include "views/XShockResult.h"

#include "com/ServerModule.h"
#include "controls/Grid.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "runtime/VariantLogic.h"
#include "services/LanguageService.h"
#include "ui/Twips.h"

namespace orvanRV1Xtst {

namespace {

constexpr int kPresetColumn = 2;
constexpr int kShockColumn = 3;
constexpr int kNoShockColumn = 4;

const char* const kShockText = "20247::Shock";
const char* const kNoShockText = "20248::No shock";

// All bits zero gives black.
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kRed = ui::rgb(255, 0, 0);

using controls::GridColor;

}  // namespace

XShockResult::XShockResult()
    : XVerdictGrid("XShockResult", 5,
                   {{"20245::Description", 2295, controls::gridformat::LeftElided},
                    {"20246::Preset shock", 2000, controls::gridformat::Centered},
                    {kShockText, 1000, controls::gridformat::Centered},
                    {kNoShockText, 1000, controls::gridformat::Centered},
                    {nullptr, 6000, std::nullopt}}) {}

XShockResult::~XShockResult() = default;

void XShockResult::ShowNewRow(int row, host::IMeasurement& measurement) {
  rt::ignoreErrors([&] {
    // A preset that reads true expects Shock; any other preset expects No shock.
    const char* advice = rt::toBoolean(measurement.PresetValue()) ? kShockText : kNoShockText;
    tliResult_->SetCellText(row, kPresetColumn, host::translated(QLatin1String(advice)));
  });
  rt::ignoreErrors([&] { ShowRowState(row, measurement.Value(), measurement.PresetValue()); });
}

void XShockResult::ShowRowState(int row, const QVariant& value, const QVariant& preset) {
  std::uint32_t fore = ui::syscolor::WindowText;
  rt::ignoreErrors([&] {
    ShowChecks(row, kShockColumn, kNoShockColumn, value);
    // The row is red only when it has an answer that differs from the preset. For example, answer
    // true against preset false.
    if (!value.isNull() && !rt::equals(value, preset)) fore = kRed;
  });
  // The row's present weight is kept, so a finished step stays bold.
  PaintRow(row, ui::syscolor::Window, fore, tliResult_->RowBold(row));
}

// Both the item (row - 1) and the row get the same normal and selected colours, so a selected row
// looks the same as an unselected one.
void XShockResult::PaintRow(int row, std::uint32_t back, std::uint32_t fore, bool bold) {
  const int item = row - 1;
  tliResult_->SetItemColor(item, GridColor::BackColor, back);
  tliResult_->SetItemColor(item, GridColor::BackColorSel, back);
  tliResult_->SetItemColor(item, GridColor::ForeColor, fore);
  tliResult_->SetItemColor(item, GridColor::ForeColorSel, fore);
  tliResult_->SetRowColor(row, GridColor::BackColor, back);
  tliResult_->SetRowColor(row, GridColor::BackColorSel, back);
  tliResult_->SetRowColor(row, GridColor::ForeColor, fore);
  tliResult_->SetRowColor(row, GridColor::ForeColorSel, fore);
  tliResult_->SetRowBold(row, bold);
}

void XShockResult::Initialize() {
  rt::ignoreErrors([&] {
    // Starts at 1 to skip the header. Rows() counts the header too, so the loop ends at the last
    // step.
    for (int row = 1; row < tliResult_->Rows(); ++row) {
      rt::ignoreErrorsEach([&] { PaintRow(row, ui::syscolor::Window, kBlack, false); },
                           [&] { UncheckBoth(row, kShockColumn, kNoShockColumn); });
    }
  });
  currentRow_ = 0;
  gotResults_ = false;
}

void XShockResult::HighlightNext() {
  // Row 0 means no step has been played yet, so there is nothing to finish.
  if (currentRow_ > 0) {
    rt::ignoreErrors([&] {
      bool failed = false;
      rt::ignoreErrors([&] {
        const CMeasurementPtr finished = MeasurementOfRow(currentRow_);
        // A step whose measurement is missing or cannot be read is finished in black.
        failed = finished && finished->Status() == host::resultstatus::Failed;
      });
      PaintRow(currentRow_, ui::syscolor::Window, failed ? kRed : kBlack, true);
    });
  }
  // Past the last row the highlight falls outside the grid, and SetKeyCell ignores that cell.
  ++currentRow_;
  rt::ignoreErrors(
      [&] { PaintRow(currentRow_, ui::syscolor::Highlight, ui::syscolor::HighlightText, true); });
  // The keyboard's cell follows the step being played, in the answer
  // column it was in.
  const int column = tliResult_->currentColumn() + 1;
  SetKeyCell(currentRow_, column == kNoShockColumn ? kNoShockColumn : kShockColumn);
}

QPoint XShockResult::FirstKeyCell() const {
  // Before the first step, the keyboard starts on row 1.
  return {kShockColumn, std::max(1, currentRow_)};
}

void XShockResult::ApplyVerdict(int row, int column) {
  // The header is no step, and steps not played yet cannot be answered.
  if (row < 1 || row > currentRow_) return;
  if (column != kShockColumn && column != kNoShockColumn) return;
  const bool verdict = column == kShockColumn;
  CMeasurementPtr measurement;
  rt::ignoreErrors([&] { measurement = MeasurementOfRow(row); });
  if (!measurement) return;
  // A preset that cannot be read counts as false, that is No shock.
  const bool preset =
      rt::orDefault([&] { return rt::toBoolean(measurement->PresetValue()); }, false);
  measurement->SetValue(QVariant(verdict));
  // For example, preset true and the No shock column gives verdict false, so the status is Failed.
  measurement->SetStatus(verdict != preset ? host::resultstatus::Failed
                                           : host::resultstatus::Passed);
  gotResults_ = true;
  rt::ignoreErrors([&] { ShowRowState(row, QVariant(verdict), QVariant(preset)); });
  // The argument is true when the answer is for the step being played and false when an earlier
  // step's answer changed.
  RaiseEvent(resultviewevent::ItemClicked, {QVariant(row == currentRow_)});
}

RV1X_CREATABLE_CLASS("orvanRV1Xtst", XShockResult)

}  // namespace orvanRV1Xtst
