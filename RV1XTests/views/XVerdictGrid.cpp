/*
 * Base of the verdict views: a grid with a header row 0, translated column headers and check
 * pictures, filled with one row per measurement. Left clicks and the Space, Return and Enter keys
 * both reach the subclass through LeftClick, with row and column counted from 1. ShowTestResult
 * rebuilds every row and hands each one to ShowNewRow. MeasurementOfRow maps a row back to its
 * measurement through the item key, so it reads the result given last. ShowChecks and UncheckBoth
 * draw a Boolean value as a pair of check pictures.
 */
#include "views/XVerdictGrid.h"

#include <QKeyEvent>

#include "controls/Grid.h"
#include "controls/MouseCodes.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "services/LanguageService.h"
#include "typelib/IResultData.h"
#include "ui/ControlPlacement.h"
#include "ui/Resources.h"
#include "ui/Twips.h"

namespace orvanRV1Xtst {

namespace {

const QString kLibrary = QStringLiteral("orvanRV1Xtst");
constexpr double kRowHeight = 280;  // twips: one line of text beside a check picture

}  // namespace

XVerdictGrid::XVerdictGrid(const char* objectName, int columnCount,
                           std::initializer_list<GridColumn> columns) {
  setObjectName(QLatin1String(objectName));
  tliResult_ = new controls::Grid(this);
  tliResult_->setObjectName(QStringLiteral("tliResult"));
  resize(ui::toPixels(8550), ui::toPixels(2895));
  connect(tliResult_, &controls::Grid::Click, this,
          [this](int row, int column, rt::Integer button) {
            // Only the left button gives a verdict; nothing a click sets off may
            // reach the event loop.
            if (button == controls::mousebutton::Left)
              rt::ignoreErrors([&] { LeftClick(row, column); });
          });

  // With tab navigation off, Tab leaves the grid instead of moving between cells. The filter
  // watches the grid's keys and focus.
  tliResult_->setTabKeyNavigation(false);
  tliResult_->installEventFilter(this);
  // Focus given to the view goes on to the grid.
  setFocusProxy(tliResult_);

  host::LanguageService& language = *host::LanguageService::instance();
  rt::ignoreErrors([&] { language.TranslateControls(host::kProduct, this); });
  rt::ignoreErrorsEach([&] { tliResult_->SetRowSelection(false); },
                       [&] { tliResult_->SetCols(columnCount); },
                       [&] { tliResult_->SetRowHeight(kRowHeight); },
                       // The current cell is framed: a verdict is given by keys as well.
                       [&] { tliResult_->SetFocusRect(1); },
                       [&] { tliResult_->SetBackColor(ui::syscolor::Window); });
  // Header cells are in row 0 and columns count from 1. A spec with no header or format gets only
  // its width.
  int column = 1;
  for (const GridColumn& spec : columns) {
    rt::ignoreErrorsEach(
        [&] {
          if (spec.header)
            tliResult_->SetCellText(0, column, host::translated(QLatin1String(spec.header)));
        },
        [&] { tliResult_->SetColWidth(column, spec.width); },
        [&] {
          if (spec.format) tliResult_->SetColFormat(column, *spec.format);
        });
    ++column;
  }
  // Each picture loads on its own, so a missing one leaves the other loaded.
  rt::ignoreErrorsEach(
      [&] { checkPicture_ = ui::LoadResPicture(kLibrary, QStringLiteral("CHK:CHECK")); },
      [&] { noCheckPicture_ = ui::LoadResPicture(kLibrary, QStringLiteral("CHK:UNCHECK")); });
}

XVerdictGrid::~XVerdictGrid() = default;

void XVerdictGrid::resizeEvent(QResizeEvent* event) {
  ui::UserControl::resizeEvent(event);
  rt::ignoreErrors([&] { ui::moveControl(*tliResult_, 0, 0, ScaleWidth(), ScaleHeight()); });
}

bool XVerdictGrid::eventFilter(QObject* watched, QEvent* event) {
  // Events of any other object go to the base filter unchanged.
  if (watched != tliResult_) return ui::UserControl::eventFilter(watched, event);
  const auto isVerdictKey = [](const QKeyEvent& key) {
    // Only the bare keys count; with a modifier they go on to the grid.
    return key.modifiers() == Qt::NoModifier &&
           (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return ||
            key.key() == Qt::Key_Enter);
  };
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Enter is the verdict here, not the window's default button.
      if (isVerdictKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
      }
      break;
    case QEvent::KeyPress:
      if (isVerdictKey(*static_cast<QKeyEvent*>(event))) {
        const QModelIndex current = tliResult_->currentIndex();
        // The model index counts from 0, so model row 0, column 1 becomes LeftClick(1, 2).
        if (current.isValid())
          rt::ignoreErrors([&] { LeftClick(current.row() + 1, current.column() + 1); });
        // The key is consumed even when no cell is current, so it never reaches the grid.
        return true;
      }
      break;
    case QEvent::FocusIn:
      // Only when no cell is current: a cell chosen earlier is kept when focus comes back.
      if (!tliResult_->currentIndex().isValid())
        rt::ignoreErrors([&] {
          const QPoint cell = FirstKeyCell();
          SetKeyCell(cell.y(), cell.x());
        });
      break;
    default:
      break;
  }
  return ui::UserControl::eventFilter(watched, event);
}

void XVerdictGrid::SetKeyCell(int row, int column) {
  // A cell outside the grid is ignored, for example row 0 or a row past the last step.
  if (row < 1 || row > tliResult_->rowCount() || column < 1 || column > tliResult_->columnCount())
    return;
  // NoUpdate moves the current cell without changing the selection.
  tliResult_->setCurrentCell(row - 1, column - 1, QItemSelectionModel::NoUpdate);
}

void XVerdictGrid::Clear() {
  rt::ignoreErrors([&] { tliResult_->Clear(); });
}

void XVerdictGrid::ShowTestResult(const host::IResultDataPtr& ird) {
  shownResult_ = ird;
  if (!ird) return;
  // Redraw is switched off around the rebuild. The error guard is inside, so redraw is switched
  // back on even when reading fails.
  tliResult_->SetRedraw(false);
  rt::ignoreErrors([&] {
    tliResult_->Clear();
    const rt::Long count = ird->MeasurementCount();
    for (rt::Long i = 1; i <= count; ++i) {
      rt::ignoreErrors([&] {
        const host::IMeasurementPtr measurement = ird->Measurement(QVariant(i));
        if (!measurement) return;
        tliResult_->AddItem(measurement->Description());
        // The measurement key is stored on the row; MeasurementOfRow uses it to find the
        // measurement again.
        tliResult_->SetItemKey(controls::Grid::kNewItem, measurement->Key());
        // NewIndex counts items from 0, so the first measurement added goes to row 1.
        ShowNewRow(tliResult_->NewIndex() + 1, *measurement);
      });
    }
  });
  tliResult_->SetRedraw(true);
}

CMeasurementPtr XVerdictGrid::MeasurementOfRow(int row) const {
  // Row r reads the key of item r - 1; the measurement found by that key must be a CMeasurement.
  const QString key = tliResult_->ItemKey(row - 1);
  return com::cast<CMeasurement>(com::must(shownResult_).Measurement(QVariant(key)));
}

void XVerdictGrid::UncheckBoth(int row, int trueColumn, int falseColumn) {
  tliResult_->SetCellPicture(row, trueColumn, noCheckPicture_);
  tliResult_->SetCellPicture(row, falseColumn, noCheckPicture_);
}

void XVerdictGrid::ShowChecks(int row, int trueColumn, int falseColumn, const QVariant& value) {
  // With no value, both cells show the empty check.
  if (value.isNull()) {
    UncheckBoth(row, trueColumn, falseColumn);
    return;
  }
  // True checks the true column and clears the false column; false does the reverse.
  const bool verdict = rt::toBoolean(value);
  tliResult_->SetCellPicture(row, trueColumn, verdict ? checkPicture_ : noCheckPicture_);
  tliResult_->SetCellPicture(row, falseColumn, verdict ? noCheckPicture_ : checkPicture_);
}

}  // namespace orvanRV1Xtst
