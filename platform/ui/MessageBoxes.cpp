/*
 * Every message box of the program goes through one shared service, which either shows a
 * QMessageBox or answers without a screen. unattended() picks the path. Unattended, an answer
 * comes from the responder, then the caller's queue, then defaultAnswer, and the text is printed
 * as a diagnostic unless it comes through showPrinted. Interactive, the style's low bits pick the
 * buttons, its icon bits pick the icon, and the box is widened for its caption. Either way each
 * message is appended to shown_ with its answer.
 */
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>

#include "runtime/Diagnostics.h"

namespace ui {

// A function-local static, built on first call, so the queue, the responder and the record of
// shown messages are shared by every caller.
MessageBoxes& MessageBoxes::instance() {
  static MessageBoxes service;
  return service;
}

// Also unattended when there is no application object or it is not a QApplication, which widgets
// need, or when the platform plugin is "offscreen" or "minimal".
bool MessageBoxes::unattended() const {
  if (unattended_) return true;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return true;
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// Only the low four bits count, the button kind. For YesNo|Exclamation, 52 & 0x0F is 4 (YesNo), so
// the answer is No. Any kind above RetryCancel answers Ok.
int defaultAnswer(int style) {
  switch (style & 0x0F) {
    case mb::OkCancel:
    case mb::YesNoCancel:
    case mb::RetryCancel:
      return mb::Cancel;
    case mb::YesNo:
      return mb::No;
    case mb::AbortRetryIgnore:
      return mb::Abort;
    default:
      return mb::Ok;
  }
}

namespace {
// A message printed in an unattended run is as grave as its icon.
rt::Severity severityOf(int style) {
  switch (style & 0x70) {
    case mb::Critical:
      return rt::Severity::Error;
    case mb::Exclamation:
      return rt::Severity::Warning;
    default:
      return rt::Severity::Note;
  }
}
}  // namespace

int MessageBoxes::show(const QString& text, int style, const QString& caption) {
  return showMessage(text, style, caption, true);
}

int MessageBoxes::showPrinted(const QString& text, int style, const QString& caption) {
  return showMessage(text, style, caption, false);
}

// A responder answer of 0 falls to the queue, taken front first. Only an empty queue leaves the
// answer to defaultAnswer.
int MessageBoxes::showMessage(const QString& text, int style, const QString& caption, bool print) {
  ShownMessage message{caption.isEmpty() ? applicationTitle() : caption, text, style, 0};
  if (unattended()) {
    if (responder_) message.answer = responder_(message);
    if (message.answer == 0)
      message.answer = answers_.isEmpty() ? defaultAnswer(style) : answers_.takeFirst();
    if (print) {
      rt::diagnose(severityOf(style), QStringLiteral("message: %1: %2").arg(message.caption, text));
    }
  } else {
    message.answer = showInteractive(text, style, message.caption);
  }
  shown_.append(message);
  return message.answer;
}

int MessageBoxes::showInteractive(const QString& text, int style, const QString& caption) {
  using B = QMessageBox::StandardButton;
  static const QMessageBox::StandardButtons table[] = {B::Ok,
                                                       B::Ok | B::Cancel,
                                                       B::Abort | B::Retry | B::Ignore,
                                                       B::Yes | B::No | B::Cancel,
                                                       B::Yes | B::No,
                                                       B::Retry | B::Cancel};
  const int kind = style & 0x0F;
  QMessageBox box;
  box.setWindowTitle(caption);
  box.setText(text);
  // Kinds 0 to 5 index the table in the order of the mb constants; any larger kind offers only OK.
  box.setStandardButtons(kind < 6 ? table[kind] : QMessageBox::StandardButtons(B::Ok));
  fitCaption(box);
  switch (style & 0x70) {
    case mb::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case mb::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case mb::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case mb::Information:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      break;
  }
  switch (box.exec()) {
    case B::Ok:
      return mb::Ok;
    case B::Cancel:
      return mb::Cancel;
    case B::Abort:
      return mb::Abort;
    case B::Retry:
      return mb::Retry;
    case B::Ignore:
      return mb::Ignore;
    case B::Yes:
      return mb::Yes;
    case B::No:
      return mb::No;
    default:
      return defaultAnswer(style);
  }
}

int captionWidth(const QString& caption) {
  // A title bar's font is the window manager's; the system's title font is
  // the best guess, bold as most draw it, with room for the window's icon
  // and its close, maximise and minimise buttons.
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  constexpr int kTitleBarRoom = 140;
  return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarRoom;
}

// A spacer as wide as the caption needs, with no height, is put in a new row across every column
// and holds the grid at least that wide. A box whose layout is not a grid is left as it is.
void fitCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  grid->addItem(
      new QSpacerItem(captionWidth(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
      grid->rowCount(), 0, 1, grid->columnCount());
}

QString applicationTitle() {
  const QString name = QCoreApplication::applicationName();
  return name.isEmpty() ? QStringLiteral("RV-1X") : name;
}

}  // namespace ui
