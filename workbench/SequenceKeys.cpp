/*
 * An event filter on the table, owned by it. Tabbing into the table selects a row when none is
 * selected, and unmodified Enter, Return, F2 and Delete call the given actions, while other keys
 * reach the table.
 */
#include "SequenceKeys.h"

#include <QKeyEvent>
#include <QTableView>

namespace workbench {

SequenceKeys::SequenceKeys(QTableView* table, Actions actions)
    : QObject(table), table_(table), actions_(std::move(actions)) {
  // The cells are not a stop of their own for Tab: the buttons come next.
  table_->setTabKeyNavigation(false);
  table_->installEventFilter(this);
}

bool SequenceKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::FocusIn) {
    SelectCurrentRow(static_cast<QFocusEvent*>(event)->reason());
    // The focus still reaches the table.
    return false;
  }
  if (watched != table_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Only the keypad modifier is allowed; Ctrl+Enter, for example, goes to the table as usual.
  if (key->modifiers() & ~(Qt::KeypadModifier)) return false;
  const QModelIndex current = table_->currentIndex();
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
      if (current.isValid() && actions_.open) actions_.open(current.row(), current.column());
      // Consumed even when there is no current cell or no action.
      return true;
    case Qt::Key_Delete:
      if (actions_.remove) actions_.remove();
      return true;
    default:
      return false;
  }
}

}  // namespace workbench

namespace workbench {

void SequenceKeys::SelectCurrentRow(Qt::FocusReason reason) {
  if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return;
  QAbstractItemModel* model = table_->model();
  // An existing selection is kept, and an empty table has no row to select.
  if (!model || model->rowCount() == 0 || table_->selectionModel()->hasSelection()) return;
  QModelIndex current = table_->currentIndex();
  if (!current.isValid()) current = model->index(0, 0);
  table_->selectionModel()->setCurrentIndex(
      current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace workbench
