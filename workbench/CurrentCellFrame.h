#pragma once
// The sequence table's cells drawn as usual, with a frame around the
// current cell while the table has the focus: the table selects whole rows,
// so without it the column that Enter opens (the settings, or the
// standard's list) cannot be told.

#include <QStyledItemDelegate>

namespace workbench {

class CurrentCellFrame : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace workbench
