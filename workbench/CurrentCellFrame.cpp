#include "CurrentCellFrame.h"

#include <QPainter>

namespace workbench {

void CurrentCellFrame::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (!(option.state & QStyle::State_HasFocus)) return;
  // Two pixels in the selection's text colour, which stands out on the
  // selected row whatever the style's colours.
  painter->save();
  QPen pen(option.palette.color(QPalette::Active, QPalette::HighlightedText), 2);
  pen.setStyle(Qt::DotLine);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
  painter->restore();
}

}  // namespace workbench
