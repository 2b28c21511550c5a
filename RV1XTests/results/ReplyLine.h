#pragma once
// The analyzer's reply to "M": a fixed-column line whose numbers stand
// right-aligned in their fields, blanks before them and blanks between the
// fields. Its layout is that of the range the switch is on, the whole line,
// whichever result reads it; the closing "!" is not part of it.
//
// A reply is a reading only when it stands in the columns of the layout the
// test needs: every field's number ends in the field's last column and is
// written in one piece, nothing but blanks lies between the fields or after
// the last one. A line shifted against its columns, lengthened, of the other
// range or with a blank inside a number gives no value at all. A field the
// line does not reach, or ends inside, holds nothing. The one exception is
// the pacer line's paced period: the analyzer writes it in six or in seven
// characters, so that line may end a character early, at 58, unless a reply
// on the same open connection has shown that this analyzer writes all 59.

#include <QString>
#include <optional>
#include <span>

namespace orvanRV1Xtst {

// One field of a layout: its first and last column (from 1), the quantity it
// shows, and whether that quantity can be below 0.
struct ReplyColumns {
  int first;
  int last;
  const char* quantity;
  bool signedQuantity = false;
  // The column where the analyzer may end the field, and the line with it,
  // a character early; 0 when it always writes the field to its last.
  int shortLast = 0;
};

struct ReplyLayout {
  const char* name;
  std::span<const ReplyColumns> fields;
  constexpr int LastColumn() const { return fields.back().last; }
};

// The ranges High and Low.
namespace defibrillatorline {
enum Field { Energy, PeakVoltage, PeakCurrent, Delay, ChargeTime };
inline constexpr ReplyColumns kColumns[] = {
    {1, 6, "energy"},  {9, 14, "peak voltage", true}, {17, 22, "peak current", true},
    {25, 31, "delay"}, {35, 40, "charge time"},
};
}  // namespace defibrillatorline
inline constexpr ReplyLayout kDefibrillatorLine{"defibrillator", defibrillatorline::kColumns};

// The range Pace.
namespace pacerline {
enum Field { Rate, PulseWidth, Amplitude, Sensitivity, SensedPeriod, PacedPeriod };
inline constexpr ReplyColumns kColumns[] = {
    {1, 3, "rate"},
    {8, 13, "pulse width"},
    {17, 22, "amplitude"},
    {35, 40, "sensitivity"},
    {44, 49, "sensed refractory period"},
    {53, 59, "paced refractory period", false, 58},
};
}  // namespace pacerline
inline constexpr ReplyLayout kPacerLine{"pacer", pacerline::kColumns};

// One field of the line that a result reads: the measurement it goes to, its
// field in the layout, and whether the analyzer's 0 there means "not
// measured yet".
struct ReplyField {
  const char* key;
  int field;
  bool zeroIsNone = false;
};

// What a field of a reply holds: its value when it was measured; else, when
// the reply is at fault, why not (empty for the analyzer's "not measured
// yet" 0).
struct FieldReading {
  std::optional<double> value;
  QString fault;
};

// What a run makes of a number that a field holds: its measured value, or
// none, with why in words ("a charge time is never below 0"); the
// analyzer's "not measured yet" 0 is none without a fault (fault empty,
// notYet set). The same rule judges a value a record holds.
struct NumberKept {
  bool kept = true;
  bool notYet = false;
  QString why;
};
NumberKept keptNumber(double value, const ReplyLayout& layout, const ReplyField& field);

// What the replies to "M" on one open connection have shown of the width
// of the analyzer's line. Once one reached a column, the analyzer writes
// that column, and a later line that ends short of it has lost a character.
class ConnectionReplies {
 public:
  // A reply to "M", polls included.
  void Saw(const QString& reply);
  // The widest line seen, in characters; 0 before any.
  int WidestLine() const { return widest_; }
  // The connection was opened again.
  void Forget() { widest_ = 0; }

 private:
  int widest_ = 0;
};

// A reply read by one layout.
class ReplyLine {
 public:
  // widestLineSeen: the widest line of the connection's earlier replies to
  // "M" (ConnectionReplies), 0 when none is known.
  ReplyLine(const QString& reply, const ReplyLayout& layout, int widestLineSeen = 0);

  // The width of a reply's line: its characters up to the last that is not
  // a blank, the closing "!" not counted.
  static int Width(const QString& reply);

  // Why the reply is no reading at all; empty when it stands in the
  // layout's columns.
  const QString& Fault() const { return fault_; }
  // What one field holds: nothing when the line is at fault or does not
  // hold the whole field; else a plain decimal number, blanks before and
  // after it ignored, and not below 0 unless the quantity has a sign.
  FieldReading Field(const ReplyField& field) const;

 private:
  QString CheckColumns() const;

  const ReplyLayout& layout_;
  QString line_;
  int widestLineSeen_;
  QString fault_;
};

// The number at the start of a reply's field: "." the decimal point, blanks,
// tabs and line feeds ignored; 0 when there is none, also when the reply ends
// before the field. For the polls that only ask whether the analyzer shows
// something yet. The analyzer writes no exponent: the number ends before a
// letter, so that no field reads beyond the range of a number. Never raises.
double replyNumber(const QString& reply, int first, int length);

}  // namespace orvanRV1Xtst
