/*
 * Shows a test result as a report list with one row per measurement, and fills each row's high and
 * low limit cells from the selected standard of the kept limit set. ShowTestResult stores the
 * result and adds or updates rows through ShowMeasurement, which also colours each row by its
 * status. SetLimits and SelectStandard store their part and call ShowLimits, which does nothing
 * until a selection, a limit set and a found standard are all present. Because ShowLimits reads
 * all three stored values, those calls may come in any order, and the last one fills the limits.
 * Errors from the host objects and the list are swallowed step by step, so one measurement that
 * fails to read leaves the others shown.
 */
#include "views/XChargeTimeTestResult.h"

#include "com/ServerModule.h"
#include "controls/ListView.h"
#include "limits/Standard.h"
#include "limits/StandardsCollection.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "services/LanguageService.h"
#include "typelib/ILimitData.h"
#include "typelib/IMeasurement.h"
#include "typelib/IResultData.h"
#include "ui/ControlPlacement.h"
#include "ui/Twips.h"

namespace orvanRV1Xtst {

namespace {

// One list column: the caption handed to host::translated, its starting width in twips and the
// alignment of its cells.
struct Column {
  const char* caption;
  double width;  // twips
  controls::ListAlignment alignment;
};

// The first column holds the measurement's description. The other three hold the sub-items that
// ShowMeasurement adds in the order val, hi, lo.
const Column kColumns[] = {
    {"20311::Settings", 2450, controls::ListAlignment::Left},
    {"230::Measurement", 1550, controls::ListAlignment::Right},
    {"232::High limit", 1550, controls::ListAlignment::Right},
    {"233::Low limit", 1550, controls::ListAlignment::Right},
};

// Sub-item keys. Cells are written by these keys, not by column number.
const QString kValueKey = QStringLiteral("val");
const QString kHighKey = QStringLiteral("hi");
const QString kLowKey = QStringLiteral("lo");
// An empty cell holds one blank, as every cell the view writes.
const QString kBlank = QStringLiteral(" ");

// Text colour of a row whose measurement failed.
constexpr std::uint32_t kFailedColor = ui::rgb(255, 0, 0);

// Limit values as display text with a blank and the unit; relative limits
// evaluated against the preset when the selection asks for it.
rt::Long limitFlags(bool calculate) {
  // For example, with calculate true the result is AsText | WithUnit | Relative; with false, only
  // the first two.
  const rt::Long flags = host::valueflag::AsText | host::valueflag::WithUnit;
  return calculate ? flags | host::valueflag::Relative : flags;
}

// The measured value as its general text and unit; nothing when it holds
// none, never a 0 that was not measured. A value that no limit judged
// (status 0) shows all the same: the technician sees every reading.
QString valueText(host::IMeasurement& measurement) {
  const QVariant value = measurement.Value();
  if (value.isNull()) return kBlank;
  // The text of the Single may still come out empty, and it then shows a blank rather than a bare
  // unit.
  const QString text = rt::cstr(rt::toSingle(value));
  if (text.isEmpty()) return kBlank;
  return text + u' ' + measurement.Unit();
}

}  // namespace

XChargeTimeTestResult::XChargeTimeTestResult() {
  setObjectName(QStringLiteral("XChargeTimeTestResult"));
  lvwResult_ = new controls::ListView(this);
  lvwResult_->setObjectName(QStringLiteral("lvwResult"));
  // The designed size of 8550 by 2895 twips, converted to pixels.
  resize(ui::toPixels(8550), ui::toPixels(2895));
  connect(lvwResult_, &controls::ListView::MouseDown, this,
          [this](rt::Integer button, rt::Integer shift, rt::Single x, rt::Single y) {
            rt::ignoreErrors([&] {
              RaiseEvent(resultviewevent::MouseDown,
                         {QVariant::fromValue(button), QVariant::fromValue(shift),
                          QVariant::fromValue(x), QVariant::fromValue(y)});
            });
          });
  // Translation and column setup are separate steps, so the columns are set up even when
  // translating fails.
  rt::ignoreErrorsEach(
      [&] { host::LanguageService::instance()->TranslateControls(host::kProduct, this); },
      [&] { SetupColumns(); });
}

XChargeTimeTestResult::~XChargeTimeTestResult() = default;

void XChargeTimeTestResult::SetupColumns() {
  // The list is hidden while its view and columns change and shown again at the end.
  lvwResult_->hide();
  lvwResult_->SetView(controls::ListViewStyle::Report);
  for (const Column& column : kColumns) {
    // A column that fails to add is skipped, and the remaining columns are still added.
    rt::ignoreErrors([&] {
      lvwResult_->AddColumn(QString(), host::translated(column.caption), column.width,
                            column.alignment);
    });
  }
  lvwResult_->show();
}

void XChargeTimeTestResult::resizeEvent(QResizeEvent* event) {
  ui::UserControl::resizeEvent(event);
  // The list is moved to fill the whole view on every resize.
  rt::ignoreErrors([&] { ui::moveControl(*lvwResult_, 0, 0, ScaleWidth(), ScaleHeight()); });
}

void XChargeTimeTestResult::SetLimits(const host::ILimitDataPtr& limits) {
  limits_ = limits;
  rt::ignoreErrors([&] { ShowLimits(); });
}

void XChargeTimeTestResult::Clear() {
  rt::ignoreErrors([&] { lvwResult_->ClearItems(); });
}

void XChargeTimeTestResult::ShowTestResult(const host::IResultDataPtr& ird) {
  shownResult_ = ird;
  if (!ird) return;
  rt::ignoreErrors([&] {
    const rt::Long count = ird->MeasurementCount();
    // Measurements are indexed from 1 to MeasurementCount. Each one has its own error guard, so a
    // failing index does not end the loop.
    for (rt::Long i = 1; i <= count; ++i) {
      rt::ignoreErrors([&] {
        if (const host::IMeasurementPtr measurement = ird->Measurement(QVariant(i)))
          ShowMeasurement(measurement);
      });
    }
  });
  // Limits are filled after the rows exist, so rows just added get the selected standard's limits
  // at once.
  rt::ignoreErrors([&] { ShowLimits(); });
}

void XChargeTimeTestResult::ShowMeasurement(const host::IMeasurementPtr& measurement) {
  host::IMeasurement& shown = *measurement;
  // Stays 0 when looking up or adding the row fails; FindItem also answers 0 for a key it does not
  // know.
  int row = 0;
  rt::ignoreErrors([&] {
    const QString key = shown.Key();
    row = lvwResult_->FindItem(key);
    // An existing row keeps its cells; only its value and style are updated below.
    if (row != 0) return;
    row = lvwResult_->AddItem(key, shown.Description());
    // Each new row gets all three sub-items as a blank, so later writes by key find their cell.
    for (const QString& subKey : {kValueKey, kHighKey, kLowKey})
      lvwResult_->AddSubItem(row, subKey, kBlank);
    FitNameColumn(shown.Description());
  });
  // With no row found or made there is nothing to update.
  if (row == 0) return;
  rt::ignoreErrorsEach([&] { lvwResult_->SetSubItemText(row, kValueKey, valueText(shown)); },
                       [&] { SetRowStyle(row, shown.Status()); },
                       [&] { lvwResult_->SetSelectedItem(0); });
}

// The measurement's name is read whole: a longer one (a German one, say)
// widens its column beyond the designed width, never cut short.
void XChargeTimeTestResult::FitNameColumn(const QString& name) {
  QFont bold = lvwResult_->font();
  bold.setBold(true);  // a failed row is drawn bold
  constexpr int kPadding = 16;
  // The name is measured in the bold font, plus 16 pixels of padding, and converted to twips. The
  // column only ever widens: a narrower need leaves the width as it is.
  const double needed = ui::toTwips(QFontMetrics(bold).horizontalAdvance(name) + kPadding);
  if (needed > lvwResult_->ColumnWidth(1)) lvwResult_->SetColumnWidth(1, needed);
}

void XChargeTimeTestResult::SetRowStyle(int row, rt::Long status) {
  // Only the Failed status changes the look. Passed and unjudged rows use the window text colour
  // and normal weight.
  const bool failed = status == host::resultstatus::Failed;
  const std::uint32_t colour = failed ? kFailedColor : ui::syscolor::WindowText;
  lvwResult_->SetItemBold(row, failed);
  lvwResult_->SetItemForeColor(row, colour);
  // The item and each of its sub-items, 1 to SubItemCount, are set one by one.
  for (int subItem = 1; subItem <= lvwResult_->SubItemCount(row); ++subItem) {
    lvwResult_->SetSubItemBold(row, subItem, failed);
    lvwResult_->SetSubItemForeColor(row, subItem, colour);
  }
}

void XChargeTimeTestResult::SelectStandard(const QString& sAName, const QString& sCName,
                                           bool fCalc) {
  // The choice is kept even when the standard is not found now, so a later limit set or result
  // uses it.
  selection_ = Selection{sAName, sCName, fCalc};
  rt::ignoreErrors([&] { ShowLimits(); });
}

// The limit columns for the selected standard; a standard that is not
// found leaves them as they are, and an error ends the filling.
void XChargeTimeTestResult::ShowLimits() {
  // Returns until both a selection and a limit set have been given.
  if (!selection_ || !limits_) return;
  const host::StandardsCollectionPtr standards = limits_->Standards();
  if (!standards) return;
  const host::StandardPtr standard =
      standards->Find(0, selection_->alphaName, selection_->completeName);
  if (!standard) return;
  const rt::Long flags = limitFlags(selection_->calculate);
  // The standard's complete name becomes the tooltip of every limit cell.
  const QString toolTip = standard->CompleteName();
  for (int row = 1; row <= lvwResult_->ItemCount(); ++row) {
    const QString key = lvwResult_->ItemKey(row);
    // Rows without a key have no measurement to look up and are skipped.
    if (key.isEmpty()) continue;
    // Each row's measurement is looked up by its key in the result shown last, and it must offer
    // IMeasurement2 to give its limits.
    auto measurement =
        com::cast<host::IMeasurement2>(com::must(shownResult_).Measurement(QVariant(key)));
    host::IMeasurement2& limitsOf = com::must(measurement);
    // Limit index 0 fills the high column and index 1 the low column.
    SetLimitCell(limitsOf.GetLimitValue(standard, 0, flags), row, kHighKey, toolTip);
    SetLimitCell(limitsOf.GetLimitValue(standard, 1, flags), row, kLowKey, toolTip);
  }
}

void XChargeTimeTestResult::SetLimitCell(const QVariant& value, int row, const QString& key,
                                         const QString& toolTip) {
  // A null limit shows a blank, so an absent limit never reads as a value.
  const QString text = value.isNull() ? kBlank : rt::cstr(value);
  lvwResult_->SetSubItemText(row, key, text);
  lvwResult_->SetSubItemToolTip(row, key, toolTip);
}

RV1X_CREATABLE_CLASS("orvanRV1Xtst", XChargeTimeTestResult)

}  // namespace orvanRV1Xtst
