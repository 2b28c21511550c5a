/*
 * Formats the serial lines of the trace and hands them to ui::traceLine, timing each from the most
 * recent opening() call, whose time sits in one process-wide atomic. quoted and block render text
 * and binary data for those lines.
 */
#include "serial/SerialTrace.h"

#include <atomic>

#include "ui/Clock.h"

namespace serial::trace {

namespace {

constexpr int kBytesEachEnd = 8;

std::atomic<qint64>& openedAt() {
  // The start time is shared by every thread and stays 0 until a port is opened, so earlier lines
  // count from the clock's zero.
  static std::atomic<qint64> at{0};
  return at;
}

QByteArray hex(const QByteArray& bytes) {
  return bytes.toHex(' ');
}

}  // namespace

void opening(const char* who, int port, const QString& device, const QString& settings) {
  if (!on()) return;
  openedAt() = ui::clockNow();
  line(who, QStringLiteral("open port %1 %2 %3").arg(port).arg(device, settings));
}

void line(const char* who, const QString& what) {
  if (!on()) return;
  const qint64 since = ui::clockNow() - openedAt().load();
  // since / 1e6 is printed with three decimals; 2,500,000 gives "2.500".
  ui::traceLine("serial " + QByteArray::number(since / 1e6, 'f', 3) + ' ' + who + ' ' +
                what.toUtf8());
}

QString quoted(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    switch (u) {
      case u'\r':
        out += QStringLiteral("\\r");
        break;
      case u'\n':
        out += QStringLiteral("\\n");
        break;
      case u'\t':
        out += QStringLiteral("\\t");
        break;
      case u'\v':
        out += QStringLiteral("\\v");
        break;
      case u'"':
      case u'\\':
        out += u'\\';
        out += c;
        break;
      default:
        // Other control characters, and anything from 0x7f up, become \x with at least two hex
        // digits: 0xe9 gives \xe9, U+20AC gives \x20ac.
        if (u < 0x20 || u >= 0x7f)
          out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  return out + u'"';
}

QString block(const QByteArray& bytes) {
  QString text = QStringLiteral("%1 bytes").arg(bytes.size());
  if (bytes.isEmpty()) return text;
  // Up to 16 bytes are shown whole; 20 bytes give "20 bytes, first …, last …" with eight each, and
  // the middle four are left out.
  if (bytes.size() <= 2 * kBytesEachEnd)
    return text + QStringLiteral(", ") + QString::fromLatin1(hex(bytes));
  return text + QStringLiteral(", first %1, last %2")
                    .arg(QString::fromLatin1(hex(bytes.left(kBytesEachEnd))),
                         QString::fromLatin1(hex(bytes.right(kBytesEachEnd))));
}

}  // namespace serial::trace
