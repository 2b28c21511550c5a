/*
 * Draws a backdrop behind a guide window's hosted widgets and keeps those widgets within the pane.
 * It draws a tab strip, the test's title and kind, and cards behind the details pane, the selected
 * page and the result pane. Bind, SetResultPane, SetDetailsPane and AddTab store the objects, and
 * Layout then moves each widget through its parent's coordinates. An event filter on every hosted
 * widget runs Layout again whenever the guide moves or resizes one. ShowTab keeps only the
 * selected page visible. paintEvent reads the widgets' final places back to draw the cards behind
 * them.
 */
#include "XTgContentPane.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "com/ServerModule.h"
#include "elements/TestInfo.h"
#include "runtime/ErrorHandling.h"
#include "typelib/ITestElement.h"
#include "ui/Extender.h"
#include "ui/MaskedPicture.h"
#include "ui/Twips.h"
#include "ui/ZOrder.h"

namespace orvanTGCL2 {

namespace {

// Every page, title and card starts right of this strip; the title begins 10 pixels past it.
constexpr int kStripWidth = 78;  // the tab strip, left of the step list
constexpr int kTabHeight = 60;
constexpr int kCardMargin = 4;

// One border colour shared by the cards and the selected tab, so both read as the same frame.
const QColor kBorder(0xB8, 0xC4, 0xD2);

// The test's name and, under it, its kind, above the step list.
constexpr int kTitleLeft = kStripWidth + 10;
constexpr int kTitleHeight = 17;
constexpr int kSubtitleLineHeight = 11;
constexpr int kSubtitleLines = 2;

// Bold and 15% larger than the pane's font; the subtitle font starts from this too.
QFont titleFont(QFont font) {
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.15);
  return font;
}

// A long name (a translated one, say) is drawn smaller, down to a little
// below the plain font's size, before it is cut short.
QFont fittedTitleFont(const QFont& base, const QString& title, int width) {
  // Shrinks in 0.5-point steps only while the next step stays at or above 90% of the base size. At
  // a 9-point base that is 10.35 down to 8.35, with 8.1 as the floor; the caller elides anything
  // still too wide.
  QFont font = titleFont(base);
  while (font.pointSizeF() - 0.5 >= base.pointSizeF() * 0.9 &&
         QFontMetrics(font).horizontalAdvance(title) > width)
    font.setPointSizeF(font.pointSizeF() - 0.5);
  return font;
}

// The title font, unbolded and divided by 1.3; at a 9-point base that gives about 7.96 points.
QFont subtitleFont(const QFont& base) {
  QFont font = titleFont(base);
  font.setBold(false);
  font.setPointSizeF(font.pointSizeF() / 1.3);
  return font;
}

// A hosted object is either an Extender wrapping a widget or a widget itself; anything else yields
// null, and every caller skips it.
QWidget* widgetOf(const com::ObjectPtr& object) {
  if (auto* extender = dynamic_cast<ui::Extender*>(object.get())) return extender->widget();
  return dynamic_cast<QWidget*>(object.get());
}

// Moves a hosted widget, given in the pane's coordinates, within its parent.
void place(QWidget* widget, const QWidget& pane, const QRect& inPane) {
  if (!widget || !widget->parentWidget()) return;
  // Goes through global coordinates because the widget's parent need not be the pane.
  const QPoint origin = widget->parentWidget()->mapFromGlobal(pane.mapToGlobal(inPane.topLeft()));
  widget->setGeometry(QRect(origin, inPane.size()));
}

void setShown(const com::ObjectPtr& object, bool shown) {
  // An Extender is shown through its own SetVisible rather than its widget's, so the Extender's
  // state stays in step.
  if (auto* extender = dynamic_cast<ui::Extender*>(object.get()))
    extender->SetVisible(shown);
  else if (QWidget* widget = widgetOf(object))
    widget->setVisible(shown);
}

void drawCard(QPainter& painter, const QRect& place, const QColor& fill, bool shadow) {
  // The card reaches kCardMargin past the widget on every side, so its rounded frame shows around
  // a widget drawn on top of it.
  const QRectF card = QRectF(place).adjusted(-kCardMargin, -kCardMargin, kCardMargin, kCardMargin);
  if (shadow) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 28));
    painter.drawRoundedRect(card.translated(2, 2), 6, 6);
  }
  painter.setPen(QPen(kBorder, 1));
  painter.setBrush(fill);
  // Inset by half a pixel so the one-pixel antialiased border falls on whole pixels.
  painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

}  // namespace

// One tab of the strip: its picture (the second one while selected) above
// its caption, on the tab's colour while selected.
class PaneTabButton final : public QAbstractButton {
 public:
  PaneTabButton(host::PaneTabPtr tab, QWidget* parent)
      : QAbstractButton(parent), tab_(std::move(tab)) {
    // Not auto-exclusive: ShowTab checks the chosen button and unchecks all others itself.
    setCheckable(true);
    setAutoExclusive(false);
    // 70 by 56 pixels, which leaves room within the 78-pixel strip and the 60-pixel row spacing.
    setFixedSize(kStripWidth - 8, kTabHeight - 4);
    setToolTip(tab_->Caption());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isChecked()) {
      painter.setPen(QPen(kBorder, 1));
      painter.setBrush(ui::toQColor(tab_->BackColor()));
      painter.drawRoundedRect(frame, 6, 6);
    } else if (underMouse()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(255, 255, 255, 120));
      painter.drawRoundedRect(frame, 6, 6);
    }
    const Face face = FaceOf(painter.font());
    QImage picture =
        isChecked() && !tab_->PictureAlt().isNull() ? tab_->PictureAlt() : tab_->Picture();
    picture = ui::maskedPicture(picture, tab_->MaskColor());
    if (!picture.isNull()) {
      const QSize room(width() - 8, face.pictureHeight);
      QSize size = picture.size();
      // Pictures are only scaled down, never up, and keep their aspect ratio.
      if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
      painter.drawImage(QRect(QPoint((width() - size.width()) / 2, 3), size), picture);
    }
    QFont font = face.font;
    font.setBold(isChecked());
    painter.setFont(font);
    painter.setPen(isEnabled() ? QColor(0x22, 0x2B, 0x36) : QColor(0x8A, 0x92, 0x9C));
    painter.drawText(face.caption, kCaptionFlags, tab_->Caption());
  }

 private:
  static constexpr int kCaptionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
  static constexpr int kCaptionTop = 38;
  static constexpr int kPictureHeight = 34;
  static constexpr double kSmallestCaptionPoints = 6;

  struct Face {
    QFont font;
    QRect caption;
    int pictureHeight;
  };

  // The design's caption is one line under a picture. A longer one (a
  // translated one, say) is drawn smaller until its longest word fits, and
  // the picture gives way to its second line, so that no caption is cut.
  // Sized in bold, so that it keeps its size when its tab is chosen.
  Face FaceOf(const QFont& base) const {
    const QString caption = tab_->Caption();
    // needed() measures the wrapped caption; its width exceeds room only when one word alone is
    // wider than the button.
    const int room = width() - 4;
    const auto needed = [&](const QFont& font) {
      return QFontMetrics(font).boundingRect(QRect(0, 0, room, height()), kCaptionFlags, caption);
    };
    QFont font = base;
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setBold(true);
    // Shrinks in 0.25-point steps until the widest word fits, stopping at 6 points.
    while (needed(font).width() > room && font.pointSizeF() - 0.25 >= kSmallestCaptionPoints)
      font.setPointSizeF(font.pointSizeF() - 0.25);
    // With the button 56 high, a 13-pixel single line gives min(38, 42) = 38, and the picture
    // keeps 34 pixels. Two 26-pixel lines give top 29 and a 25-pixel picture. The top never goes
    // above 20.
    const int top = std::max(3 + kPictureHeight / 2,
                             std::min(kCaptionTop, height() - 1 - needed(font).height()));
    return {font, QRect(2, top, room, height() - 1 - top), std::min(kPictureHeight, top - 4)};
  }

  host::PaneTabPtr tab_;
};

XTgContentPane::XTgContentPane() {
  setObjectName(QStringLiteral("XTgContentPane"));
  // The design's size, given in twips.
  resize(ui::toPixels(8895), ui::toPixels(5175));
}

XTgContentPane::~XTgContentPane() {
  // Removes the filter from the attached form, if any.
  Detach(form_.data());
}

void XTgContentPane::Bind(const host::ITestElementPtr& test, const host::RunContextPtr& ctx) {
  test_ = test;
  ctx_ = ctx;
  // Cleared first, so that a lookup which fails inside ignoreErrors leaves both strings empty
  // rather than stale.
  title_.clear();
  subtitle_.clear();
  rt::ignoreErrors([&] {
    if (!test) return;
    host::TestInfoPtr info = test->Info();
    title_ = info ? info->Name() : QString();
    // A test with no name is titled by its ID.
    if (title_.isEmpty()) title_ = QStringLiteral("Test %1").arg(test->TestID());
    if (!info) return;
    QStringList kind;
    // The kind joins whichever of the type and parameter are non-empty, with " / " between them.
    for (const QString& text : {info->Type(), info->Parameter()})
      if (!text.isEmpty()) kind.append(text);
    subtitle_ = kind.join(QStringLiteral(" / "));
  });
  // The subtitle's line count sets how far down the details pane starts, so the layout is redone.
  Layout();
  update();
}

void XTgContentPane::SetResultPane(const com::ObjectPtr& pane) {
  resultPane_ = pane;
  // Forget the old pane's top so the next Layout reads the new pane's own.
  resultTop_ = -1;
  resultLowered_ = false;
  Follow(pane);
}

void XTgContentPane::SetDetailsPane(const com::ObjectPtr& pane) {
  detailsPane_ = pane;
  Follow(pane);
}

void XTgContentPane::Follow(const com::ObjectPtr& pane) {
  // The filter makes each later move or resize of the widget run Layout again.
  if (QWidget* widget = widgetOf(pane)) widget->installEventFilter(this);
  Layout();
  update();
}

void XTgContentPane::Layout() {
  // place() moves widgets, which fires their Move/Resize events back into Layout; this flag stops
  // that recursion.
  if (laying_) return;
  laying_ = true;
  // Two card margins in from the right and bottom, so the cards drawn around the widgets stay
  // inside the pane.
  const int right = width() - 2 * kCardMargin;
  int bottom = height() - 2 * kCardMargin;
  if (QWidget* result = widgetOf(resultPane_)) {
    QRect r(mapFromGlobal(result->mapToGlobal(QPoint(0, 0))), result->size());
    // Its own top, as the guide placed it, also after a wide page moved it.
    if (resultTop_ < 0 || !resultLowered_) resultTop_ = r.top();
    r.setTop(resultTop_);
    // A wide page (a curve) takes a third of the result view's height, which
    // its few rows leave empty.
    resultLowered_ = WideTabShown();
    if (resultLowered_)
      r.setTop(resultTop_ + std::max(0, std::min(r.height(), bottom - resultTop_)) / 3);
    // Across the pane's whole width, however wide the window is.
    r.setRight(right);
    r.setBottom(std::min(r.bottom(), bottom));
    place(result, *this, r);
    // Everything placed after this ends 12 pixels above the result pane's card.
    bottom = r.top() - 3 * kCardMargin;
  }
  QWidget* details = widgetOf(detailsPane_);
  if (details) {
    QRect r(mapFromGlobal(details->mapToGlobal(QPoint(0, 0))), details->size());
    // Below the test's name and kind.
    const auto lines = static_cast<int>(SubtitleLines(r.right() - kTitleLeft).size());
    // With two subtitle lines the step list starts at least 17 + 22 + 4 = 43 pixels down.
    r.setTop(std::max(r.top(), kTitleHeight + lines * kSubtitleLineHeight + kCardMargin));
    r.setBottom(std::min(r.bottom(), bottom));
    place(details, *this, r);
  }
  // Pages start 16 pixels right of the details pane; this uses its geometry even when it is
  // hidden.
  const int pageLeft = details ? mapFromGlobal(details->mapToGlobal(QPoint(0, 0))).x() +
                                     details->width() + 4 * kCardMargin
                               : 0;
  const bool wideShown = WideTabShown();
  // A wide page takes the details pane's column, so the details pane is hidden while one is
  // selected.
  if (details) details->setVisible(!wideShown);
  // Every page is placed, shown or not, so a page already fits when it is selected.
  for (const Tab& tab : tabs_) {
    QWidget* page = widgetOf(tab.control);
    if (!page) continue;
    QRect r(mapFromGlobal(page->mapToGlobal(QPoint(0, 0))), page->size());
    if (tab.tab->wide()) {
      // From the tab strip to the right edge, down to the result view.
      r.setLeft(kStripWidth + 2 * kCardMargin);
      r.setTop(kCardMargin);
      r.setRight(right);
      r.setBottom(bottom);
    } else {
      // A narrow page is shifted right, not shrunk, then stretched to the right edge.
      if (r.left() < pageLeft) r.moveLeft(pageLeft);
      r.setRight(right);
      r.setBottom(std::min(r.bottom(), bottom));
    }
    place(page, *this, r);
  }
  laying_ = false;
}

QStringList XTgContentPane::SubtitleLines(int width) const {
  if (subtitle_.isEmpty()) return {};
  const QFontMetrics metrics(subtitleFont(font()));
  // One line whenever the whole kind fits; otherwise at most two lines.
  if (metrics.horizontalAdvance(subtitle_) <= width) return {subtitle_};
  // As many words as fit on the first line; the rest on the second, cut
  // only when even two lines do not hold it.
  const QStringList words = subtitle_.split(u' ');
  QString first = words.first();
  int taken = 1;
  // Greedily adds words while the first line still fits. If the first word alone is too wide, it
  // is taken anyway and elided.
  while (taken < words.size() && metrics.horizontalAdvance(first + u' ' + words.at(taken)) <= width)
    first += u' ' + words.at(taken++);
  const QString rest = words.mid(taken).join(u' ');
  QStringList lines{metrics.elidedText(first, Qt::ElideRight, width)};
  if (!rest.isEmpty() && lines.size() < kSubtitleLines)
    lines.append(metrics.elidedText(rest, Qt::ElideRight, width));
  return lines;
}

void XTgContentPane::resizeEvent(QResizeEvent* event) {
  ui::UserControl::resizeEvent(event);
  // Resizing changes the right and bottom edges every placement depends on.
  Layout();
}

rt::Long XTgContentPane::AddTab(const host::PaneTabPtr& tab, const com::ObjectPtr& control) {
  com::must(tab);
  // The index is this tab's position and is captured by the click handler; tabs are never removed
  // singly.
  const auto index = static_cast<rt::Long>(tabs_.size());
  auto* button = new PaneTabButton(tab, this);
  button->setObjectName(QStringLiteral("tab%1").arg(index));
  connect(button, &QAbstractButton::clicked, this,
          [this, index] { rt::ignoreErrors([&] { ShowTab(index); }); });
  button->show();
  tabs_.push_back(Tab{tab, control, button});
  Follow(control);
  PlaceTabButtons();
  // The first tab added selects itself; later ones keep the current selection, and their pages are
  // hidden.
  ShowTab(selected_ < 0 ? 0 : selected_);
  return index;
}

void XTgContentPane::ShowTab(rt::Long index) {
  // An out-of-range index raises SubscriptOutOfRange before any state changes.
  if (index < 0 || index >= TabCount())
    rt::raise(rt::err::SubscriptOutOfRange, QStringLiteral("XTgContentPane"),
              QStringLiteral("The pane has no tab %1").arg(index));
  selected_ = index;
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    const bool chosen = static_cast<rt::Long>(i) == index;
    setShown(tabs_[i].control, chosen);
    tabs_[i].button->setChecked(chosen);
  }
  Layout();
  update();
}

bool XTgContentPane::WideTabShown() const {
  // The bounds check covers selected_ being -1, as it is before any tab and after Clear.
  return selected_ >= 0 && selected_ < static_cast<rt::Long>(tabs_.size()) &&
         tabs_.at(static_cast<std::size_t>(selected_)).tab->wide();
}

void XTgContentPane::PlaceTabButtons() {
  for (std::size_t i = 0; i < tabs_.size(); ++i)
    tabs_[i].button->move(4, 8 + static_cast<int>(i) * kTabHeight);
}

void XTgContentPane::Attach(QWidget* form) {
  // Attaching a different form first releases the previous one.
  if (form_ && form_ != form) Detach(form_.data());
  form_ = form;
  if (form) form->installEventFilter(this);
  // Sent to the back so the guide's controls draw over its cards.
  ui::ZOrder(this, ui::zorder::Back);
  // Reapplies page visibility, which the new form may have changed.
  if (selected_ >= 0) ShowTab(selected_);
  Layout();
  update();
}

void XTgContentPane::Detach(QWidget* form) {
  // Only the form currently attached is released; any other argument does nothing.
  if (!form || form != form_) return;
  form->removeEventFilter(this);
  form_ = nullptr;
}

void XTgContentPane::Clear() {
  Detach(form_.data());
  for (const com::ObjectPtr& pane : {resultPane_, detailsPane_})
    if (QWidget* widget = widgetOf(pane)) widget->removeEventFilter(this);
  for (Tab& tab : tabs_) {
    if (QWidget* widget = widgetOf(tab.control)) widget->removeEventFilter(this);
    // Buttons are owned by the pane as their parent, and are deleted here with their tabs.
    delete tab.button;
  }
  tabs_.clear();
  selected_ = -1;
  resultPane_.reset();
  detailsPane_.reset();
  test_.reset();
  ctx_.reset();
  title_.clear();
  subtitle_.clear();
  update();
}

bool XTgContentPane::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
      // A hosted widget the guide moves stays inside the pane.
      if (watched != form_.data()) Layout();
      update();
      break;
    case QEvent::Show:
    case QEvent::Hide:
      update();
      break;
    default:
      break;
  }
  // Always passes the event on; the pane only watches it.
  return QWidget::eventFilter(watched, event);
}

QRect XTgContentPane::PlaceOf(const com::ObjectPtr& pane) const {
  QWidget* widget = widgetOf(pane);
  // Missing or hidden widgets give an invalid rectangle, so paintEvent draws no card for them.
  if (!widget || widget->isHidden()) return QRect();
  return QRect(mapFromGlobal(widget->mapToGlobal(QPoint(0, 0))), widget->size());
}

void XTgContentPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient ground(0, 0, 0, height());
  ground.setColorAt(0, QColor(0xFB, 0xFC, 0xFE));
  ground.setColorAt(1, QColor(0xE9, 0xEE, 0xF4));
  painter.fillRect(rect(), ground);

  const QRect result = PlaceOf(resultPane_);
  // The strip stops 8 pixels above the result pane, where its card begins.
  const int stripBottom = result.isValid() ? result.top() - 2 * kCardMargin : height();
  painter.fillRect(QRect(0, 0, kStripWidth, stripBottom), QColor(0xDF, 0xE6, 0xEF));
  painter.setPen(kBorder);
  painter.drawLine(kStripWidth, 0, kStripWidth, stripBottom);

  const QRect details = WideTabShown() ? QRect() : PlaceOf(detailsPane_);
  // The title is dropped while a wide page fills the space it would use.
  if (!title_.isEmpty() && !WideTabShown()) {
    const int left = kTitleLeft;
    // It is bounded by the details pane's right edge, the same width SubtitleLines gets in Layout,
    // so the line breaks match the space left.
    const int right = details.isValid() ? details.right() : width() / 2;
    const QRect titleBox(left, 1, right - left, kTitleHeight - 1);
    painter.setFont(fittedTitleFont(painter.font(), title_, titleBox.width()));
    painter.setPen(QColor(0x1D, 0x3B, 0x63));
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(title_, Qt::ElideRight, titleBox.width()));
    painter.setFont(subtitleFont(font()));
    painter.setPen(QColor(0x5A, 0x67, 0x76));
    int top = kTitleHeight;
    for (const QString& line : SubtitleLines(right - left)) {
      painter.drawText(QRect(left, top, right - left, kSubtitleLineHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, line);
      top += kSubtitleLineHeight;
    }
  }
  // Cards are drawn in this order so the result card, drawn last, lies over any overlap.
  if (details.isValid()) drawCard(painter, details, Qt::white, true);
  if (selected_ >= 0) {
    const Tab& tab = tabs_.at(static_cast<std::size_t>(selected_));
    const QRect page = PlaceOf(tab.control);
    if (page.isValid()) drawCard(painter, page, ui::toQColor(tab.tab->BackColor()), true);
  }
  if (result.isValid()) drawCard(painter, result, Qt::white, true);
}

RV1X_CREATABLE_CLASS("orvanTGCL2", XTgContentPane)

}  // namespace orvanTGCL2
