#include "results/ReplyLine.h"

#include <algorithm>
#include <cmath>

#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"

namespace orvanRV1Xtst {

namespace {

// Blanks, tabs and line feeds stand before, between and after the numbers.
bool isBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\n';
}

bool allBlank(const QString& text) {
  return std::all_of(text.begin(), text.end(), isBlank);
}

// The text without the blanks before and after it.
QString trimmedBlanks(const QString& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && isBlank(text.at(from))) ++from;
  while (to > from && isBlank(text.at(to - 1))) --to;
  return text.mid(from, to - from);
}

// The reply without its closing "!".
QString withoutMark(const QString& reply) {
  return reply.endsWith(u'!') ? reply.chopped(1) : reply;
}

// How far a line reaches: to its last character that is not a blank.
int reach(const QString& line) {
  qsizetype end = line.size();
  while (end > 0 && isBlank(line.at(end - 1))) --end;
  return static_cast<int>(end);
}

// The analyzer writes plain decimals: no exponent, "." the decimal point.
bool isPlainDecimal(const QString& text) {
  return rt::isDecimalNumber(text);
}

QString characters(int first, int last) {
  return first == last ? QStringLiteral("character %1").arg(first)
                       : QStringLiteral("characters %1 to %2").arg(first).arg(last);
}

}  // namespace

void ConnectionReplies::Saw(const QString& reply) {
  widest_ = std::max(widest_, ReplyLine::Width(reply));
}

int ReplyLine::Width(const QString& reply) {
  return reach(withoutMark(reply));
}

ReplyLine::ReplyLine(const QString& reply, const ReplyLayout& layout, int widestLineSeen)
    : layout_(layout), line_(withoutMark(reply)), widestLineSeen_(widestLineSeen) {
  // Blanks after a whole line are nothing: it is read as if it ended with
  // its last field. After a line that ends early they stand where its
  // numbers should, and are read as they stand.
  const int whole = reach(line_);
  const int shortLast = layout_.fields.back().shortLast;
  if (whole == layout_.LastColumn() || (shortLast > 0 && whole == shortLast)) line_.truncate(whole);
  fault_ = CheckColumns();
}

QString ReplyLine::CheckColumns() const {
  const int size = static_cast<int>(line_.size());
  const int end = layout_.LastColumn();
  if (size > end && !allBlank(line_.mid(end)))
    return QStringLiteral("it goes on after character %1, where the line ends (\"%2\")")
        .arg(end)
        .arg(line_.mid(end));
  int gapFirst = 1;
  for (const ReplyColumns& columns : layout_.fields) {
    if (gapFirst > size) break;
    const int gapLast = std::min(columns.first - 1, size);
    const QString gap = line_.mid(gapFirst - 1, gapLast - gapFirst + 1);
    if (gapLast >= gapFirst && !allBlank(gap))
      return QStringLiteral("%1, between its fields, hold \"%2\"")
          .arg(characters(gapFirst, gapLast), gap);
    const int last = std::min(columns.last, size);
    const QString text = line_.mid(columns.first - 1, last - columns.first + 1);
    if (!text.isEmpty() && !allBlank(text) && isBlank(text.back()))
      return QStringLiteral("the %1 in %2 (\"%3\") does not end in character %4")
          .arg(QLatin1String(columns.quantity), characters(columns.first, columns.last), text)
          .arg(last);
    // The analyzer writes a number in one piece: a blank inside it stands
    // for a damaged character, and the line cannot be trusted.
    const QString number = trimmedBlanks(text);
    if (std::any_of(number.begin(), number.end(), isBlank))
      return QStringLiteral("the %1 in %2 (\"%3\") has a blank inside its number")
          .arg(QLatin1String(columns.quantity), characters(columns.first, columns.last), text);
    // An analyzer that wrote the whole field on this connection has lost a
    // character from a line that ends where the field's short form does.
    if (columns.shortLast > 0 && size == columns.shortLast && widestLineSeen_ >= columns.last)
      return QStringLiteral(
                 "it ends at character %1, though the analyzer's replies on this "
                 "connection reached character %2: a character is lost")
          .arg(size)
          .arg(columns.last);
    gapFirst = columns.last + 1;
  }
  return QString();
}

FieldReading ReplyLine::Field(const ReplyField& field) const {
  if (!fault_.isEmpty()) return {std::nullopt, fault_};
  const ReplyColumns& columns = layout_.fields[field.field];
  const QString where = characters(columns.first, columns.last);
  const int size = static_cast<int>(line_.size());
  if (size < columns.first)
    return {std::nullopt,
            QStringLiteral("the reply of %1 characters ends before %2").arg(size).arg(where)};
  // A field the line ends inside has lost what it ends before, but for a
  // field that the analyzer may write a character short.
  if (size < columns.last && size != columns.shortLast)
    return {std::nullopt,
            QStringLiteral("the reply of %1 characters ends inside %2").arg(size).arg(where)};
  const QString text = line_.mid(columns.first - 1, columns.last - columns.first + 1);
  const QString number = trimmedBlanks(text);
  if (!isPlainDecimal(number))
    return {std::nullopt, QStringLiteral("%1 hold \"%2\", which is no number").arg(where, text)};
  const double value = rt::val(number);
  const NumberKept kept = keptNumber(value, layout_, field);
  if (kept.notYet) return {std::nullopt, QString()};
  if (!kept.kept)
    return {std::nullopt, QStringLiteral("%1 hold \"%2\", and %3").arg(where, text, kept.why)};
  return {value, QString()};
}

NumberKept keptNumber(double value, const ReplyLayout& layout, const ReplyField& field) {
  const ReplyColumns& columns = layout.fields[field.field];
  if (!std::isfinite(value)) return {false, false, QStringLiteral("it is no finite number")};
  if (value < 0 && !columns.signedQuantity)
    return {false, false,
            QStringLiteral("a %1 is never below 0").arg(QLatin1String(columns.quantity))};
  if (value == 0 && field.zeroIsNone) return {false, true, QString()};
  return {};
}

double replyNumber(const QString& reply, int first, int length) {
  // The number's sign, digits and point, blanks anywhere passed over; it
  // ends before anything else, an exponent's letter too.
  QString number;
  bool point = false;
  for (const QChar c : reply.mid(first - 1, length)) {
    if (isBlank(c)) continue;
    const bool digit = c >= u'0' && c <= u'9';
    const bool sign = (c == u'+' || c == u'-') && number.isEmpty();
    const bool firstPoint = c == u'.' && !point;
    if (!digit && !sign && !firstPoint) break;
    point = point || firstPoint;
    number += c;
  }
  // Only a run of digits wider than any field lies beyond the double range.
  return rt::onError(
      [&] { return rt::val(number); },
      [&](const rt::RuntimeError&) { return number.startsWith(u'-') ? -HUGE_VAL : HUGE_VAL; });
}

}  // namespace orvanRV1Xtst
