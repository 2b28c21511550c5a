/*
 * Draws the guide's numbered instruction steps, each with a round marker. SetSteps and MarkSteps
 * only store texts and 1-based numbers and then request a repaint. Look derives each step's
 * appearance from the two lists. paintEvent shrinks the font until the list fits and then draws
 * each step that is not left out, with a marker and its wrapped text.
 */
#include "XTestWizard.h"

#include <QPainter>

#include "com/ServerModule.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "ui/Twips.h"

namespace orvanView {

namespace {

// Marker diameter and the text's left edge, in pixels; the marker sits in the space left of the
// text.
constexpr int kMarker = 9;
constexpr int kTextLeft = 18;

// Turns a list of strings, a list of variants or a single value into items. An empty value gives
// no items.
QVariantList itemsOf(const QVariant& value) {
  if (value.metaType().id() == QMetaType::QStringList) {
    QVariantList items;
    for (const QString& text : value.toStringList()) items.append(text);
    return items;
  }
  if (value.metaType().id() == QMetaType::QVariantList) return value.toList();
  if (rt::isEmpty(value)) return {};
  return {value};
}

}  // namespace

XTestWizard::XTestWizard() {
  setObjectName(QStringLiteral("XTestWizard"));
  SetBackColor(ui::syscolor::Window);
  resize(ui::toPixels(2775), ui::toPixels(2055));
}

XTestWizard::~XTestWizard() = default;

void XTestWizard::SetSteps(QVariant& texts) {
  steps_.clear();
  for (const QVariant& item : itemsOf(texts))
    if (item.canConvert<QString>() && !com::holdsObject(item)) steps_.append(item.toString());
  // Marks that point past the new step count are dropped: with marks {5} and three steps, nothing
  // stays marked.
  marked_.removeIf([&](rt::Integer n) { return n < 1 || n > steps_.size(); });
  update();
}

void XTestWizard::MarkSteps(QVariant& numbers) {
  marked_.clear();
  for (const QVariant& item : itemsOf(numbers)) {
    // An item that cannot be read as a number is skipped. Numbers are checked against the current
    // steps, so MarkSteps called before SetSteps marks nothing.
    rt::ignoreErrors([&] {
      const rt::Integer number = rt::toInteger(item);
      if (number >= 1 && number <= steps_.size() && !marked_.contains(number))
        marked_.append(number);
    });
  }
  update();
}

namespace {

constexpr int kStepGap = 5;
constexpr double kSmallestPointSize = 7.5;

// The height the steps take at the font, wrapped to the width.
int stepsHeight(const QFontMetrics& metrics, const QStringList& steps, int width) {
  // Starts at 2, the same top margin paintEvent uses, and adds each shown step's wrapped height
  // plus the 5-pixel gap.
  int height = 2;
  for (const QString& step : steps)
    if (!step.isEmpty())
      height += metrics.boundingRect(QRect(kTextLeft, 0, width, 100000), Qt::TextWordWrap, step)
                    .height() +
                kStepGap;
  return height;
}

}  // namespace

host::StepLook XTestWizard::Look(rt::Integer number) {
  if (number < 1 || number > steps_.size() || steps_.at(number - 1).isEmpty())
    return host::StepLook::LeftOut;
  // The steps with text that a mark singles out.
  int shown = 0;
  int marked = 0;
  // With the steps "A", "" and "B" and the marks {1}, shown is 2 and marked is 1, so step 1 is
  // Current and step 3 is Greyed. With the marks {1,3}, both steps are Plain.
  for (int i = 1; i <= steps_.size(); ++i) {
    if (steps_.at(i - 1).isEmpty()) continue;
    ++shown;
    if (marked_.contains(static_cast<rt::Integer>(i))) ++marked;
  }
  // Every step marked singles none out: filled markers on all of them read
  // as steps already done, before the test has begun.
  if (marked == 0 || marked == shown) return host::StepLook::Plain;
  return marked_.contains(number) ? host::StepLook::Current : host::StepLook::Greyed;
}

void XTestWizard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor accent(0x2D, 0x6C, 0xC0);
  const QColor grey(0x9A, 0xA3, 0xAE);
  const QColor dark(0x1B, 0x24, 0x30);
  // This leaves room for the marker column on the left and a 2-pixel margin on the right.
  const int width = this->width() - kTextLeft - 2;
  // Every step stays in sight: a list taller than the control is drawn in
  // a smaller font.
  QFont font = painter.font();
  // The font shrinks by 0.5 point from 9 to 8.5, 8 and 7.5 and stops there, so a very long list
  // can still overflow.
  while (font.pointSizeF() > kSmallestPointSize &&
         stepsHeight(QFontMetrics(font), steps_, width) > height())
    font.setPointSizeF(font.pointSizeF() - 0.5);
  painter.setFont(font);
  int top = 2;
  for (int i = 0; i < steps_.size(); ++i) {
    const host::StepLook look = Look(static_cast<rt::Integer>(i + 1));
    if (look == host::StepLook::LeftOut) continue;
    const QRect box = painter.fontMetrics().boundingRect(QRect(kTextLeft, top, width, 1000),
                                                         Qt::TextWordWrap, steps_.at(i));
    const int lineHeight = painter.fontMetrics().height();
    // The marker is centred on the step's first line, not on the whole wrapped text.
    const QRectF marker(3, top + (lineHeight - kMarker) / 2.0, kMarker, kMarker);
    const bool current = look == host::StepLook::Current;
    const bool greyed = look == host::StepLook::Greyed;
    // Greyed steps draw a grey outline and grey text. Only a Current step gets a filled marker.
    painter.setPen(QPen(greyed ? grey : accent, 1.4));
    painter.setBrush(current ? accent : Qt::transparent);
    painter.drawEllipse(marker);
    painter.setPen(greyed ? grey : dark);
    painter.drawText(QRect(kTextLeft, top, width, box.height()), Qt::TextWordWrap, steps_.at(i));
    top += box.height() + kStepGap;
  }
}

RV1X_CREATABLE_CLASS("orvanView", XTestWizard)

}  // namespace orvanView
