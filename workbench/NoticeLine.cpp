/*
 * A wrapped, selectable label beside a warning sign that stays hidden until a problem is told;
 * Tell sets the text, colour, sign and flag together, so nothing of the notice before remains.
 */
#include "NoticeLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace workbench {

NoticeLine::NoticeLine(QWidget* parent) : QWidget(parent) {
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("notice"));
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A problem is told as the message boxes tell one: their warning sign.
  sign_ = new QLabel(this);
  sign_->setObjectName(QStringLiteral("noticeSign"));
  sign_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  sign_->setAlignment(Qt::AlignTop);
  sign_->hide();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(sign_);
  layout->addWidget(text_, 1);
}

void NoticeLine::Tell(const QString& text, bool problem) {
  text_->setText(text);
  // An empty sheet drops the red of an earlier problem.
  text_->setStyleSheet(problem ? QStringLiteral("color: #B71C1C;") : QString());
  sign_->setVisible(problem);
  problem_ = problem;
}

QString NoticeLine::Text() const {
  return text_->text();
}

}  // namespace workbench
