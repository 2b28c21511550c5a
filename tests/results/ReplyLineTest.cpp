// The analyzer's reply to "M" read by the layout of its range: a line out
// of its columns, lengthened, of the other range or with a blank inside a
// number is no reading at all; a line that ends early lacks the field it
// ends in; the analyzer writes plain decimals, and what cannot be below 0 is
// not measured so.

#include "ResultCases.h"

namespace {

using namespace orvanRV1Xtst;
using namespace resultstest;

// The lines as the analyzer writes them, 59 characters and the "!".
const QString kDischarge =
    reply(59, {{1, " 195.0"}, {9, "1520.0"}, {17, "  30.4"}, {25, "    4.5"}, {35, "   4.2"}}) +
    u'!';
const QString kPacer = reply(59, {{1, "072"},
                                  {8, "  10.0"},
                                  {17, "  70.0"},
                                  {35, "  1.20"},
                                  {44, "   250"},
                                  {53, "    300"}}) +
                       u'!';

QString without(const QString& line, int column) {
  return QString(line).remove(column - 1, 1);
}
QString inserted(const QString& line, int column, const char* text) {
  return QString(line).insert(column - 1, QLatin1String(text));
}
QString replaced(const QString& line, int column, const char* text) {
  const QString t = QLatin1String(text);
  return QString(line).replace(column - 1, t.size(), t);
}

// The values a result holds, by key; an empty measurement is left out.
QVariantMap valuesOf(CResultBase& result) {
  QVariantMap values;
  for (const CMeasurementPtr& m : result.MeasurementList())
    if (m->HasValue()) values.insert(m->Key(), m->Value());
  return values;
}

enum class Reader { Discharge, ChargeTime, Accuracy, Sensitivity, Refractory };

void store(Reader reader, CResultBase& result, const QString& line) {
  switch (reader) {
    case Reader::Discharge:
      dynamic_cast<CResultDischarge&>(result).StoreResult(line);
      break;
    case Reader::ChargeTime:
      dynamic_cast<CResultChargeTime&>(result).StoreResult(line);
      break;
    case Reader::Accuracy:
      dynamic_cast<CResultAccuracy&>(result).StoreResult(line);
      break;
    case Reader::Sensitivity:
      dynamic_cast<CResultSensitivity&>(result).StoreResult(line, 0);
      break;
    case Reader::Refractory:
      dynamic_cast<CResultRefractory&>(result).StoreResult(line);
      break;
  }
}

std::shared_ptr<CResultBase> readBy(Reader reader, const QString& line) {
  std::shared_ptr<CResultBase> result;
  switch (reader) {
    case Reader::Discharge: {
      auto discharge = std::make_shared<CResultDischarge>();
      discharge->Initialize(nullptr);
      result = discharge;
      break;
    }
    case Reader::ChargeTime:
      result = makeResult<CResultChargeTime>();
      break;
    case Reader::Accuracy:
      result = makeResult<CResultAccuracy>();
      break;
    case Reader::Sensitivity:
      result = makeResult<CResultSensitivity>();
      break;
    case Reader::Refractory:
      result = makeResult<CResultRefractory>();
      break;
  }
  store(reader, *result, line);
  return result;
}

const QVariantMap kDischargeValues{
    {"ENGY", 195.0}, {"PEKU", 1520.0}, {"PEKI", 30.4}, {"DELY", 4.5}};
const QVariantMap kAccuracyValues{{"RATE", 72.0}, {"PWID", 10.0}, {"AMPL", 70.0}};
const QVariantMap kRefractoryValues{{"SENS", 250.0}, {"PACE", 300.0}};

class ReplyLine : public ResultTest {};

// A line whose every field stands in its columns is read whole; one field
// out of place, or anything after the line's last column, and nothing of it
// is taken, reported once.
TEST_F(ReplyLine, ShiftedOrLengthenedLinesAreNoReadingAndShortOnesLackWhatTheyDoNotReach) {
  const struct {
    const char* what;
    Reader reader;
    QString line;
    QVariantMap values;    // what is measured
    const char* reported;  // in the first report; "" none
  } cases[] = {
      {"discharge line", Reader::Discharge, kDischarge, kDischargeValues, ""},
      {"discharge line without its \"!\"", Reader::Discharge, kDischarge.chopped(1),
       kDischargeValues, ""},
      {"discharge line, blanks after column 40", Reader::Discharge,
       kDischarge.chopped(1) + QStringLiteral("    !"), kDischargeValues, ""},
      {"a character lost from \" 195.0\"",
       Reader::Discharge,
       without(kDischarge, 1),
       {},
       "is no defibrillator line"},
      {"a digit lost from the peak voltage",
       Reader::Discharge,
       without(kDischarge, 10),
       {},
       "is no defibrillator line"},
      {"a blank lost before the delay",
       Reader::Discharge,
       without(kDischarge, 25),
       {},
       "is no defibrillator line"},
      {"a blank more at the start",
       Reader::Discharge,
       inserted(kDischarge, 1, " "),
       {},
       "is no defibrillator line"},
      {"the energy run on into its gap",
       Reader::Discharge,
       replaced(kDischarge, 1, "  195.0"),
       {},
       "is no defibrillator line"},
      {"garbage",
       Reader::ChargeTime,
       QStringLiteral("garbage, not a measurement reply"),
       {},
       "is no defibrillator line"},
      {"a digit after column 40",
       Reader::Discharge,
       replaced(kDischarge, 45, "7"),
       {},
       "goes on after character 40"},
      {"discharge line of 22 characters",
       Reader::Discharge,
       kDischarge.left(22),
       {{"ENGY", 195.0}, {"PEKU", 1520.0}, {"PEKI", 30.4}},
       "ends before characters 25 to 31"},
      {"discharge line ending inside the delay",
       Reader::Discharge,
       kDischarge.left(28),
       {{"ENGY", 195.0}, {"PEKU", 1520.0}, {"PEKI", 30.4}},
       "ends inside characters 25 to 31"},
      {"charge time of a shifted line",
       Reader::ChargeTime,
       without(kDischarge, 36),
       {},
       "is no defibrillator line"},
      {"pacer line", Reader::Accuracy, kPacer, kAccuracyValues, ""},
      {"pacer rate lost a digit", Reader::Accuracy, without(kPacer, 1), {}, "is no pacer line"},
      {"pacer line a blank longer in its gap",
       Reader::Accuracy,
       inserted(kPacer, 5, " "),
       {},
       "is no pacer line"},
      {"digits packed across the columns",
       Reader::Accuracy,
       QStringLiteral("0721234567890123456789"),
       {},
       "is no pacer line"},
      {"a digit after column 59",
       Reader::Accuracy,
       inserted(kPacer, 60, "7"),
       {},
       "goes on after character 59"},
      {"pacer line of 3 characters",
       Reader::Accuracy,
       kPacer.left(3),
       {{"RATE", 72.0}},
       "ends before characters 17 to 22"},
      {"pacer line of 13 characters",
       Reader::Accuracy,
       kPacer.left(13),
       {{"RATE", 72.0}, {"PWID", 10.0}},
       "ends before characters 17 to 22"},
      {"periods of a line shifted to the right",
       Reader::Refractory,
       inserted(kPacer, 30, " "),
       {},
       "is no pacer line"},
      {"refractory line of 50 characters",
       Reader::Refractory,
       kPacer.left(50),
       {{"SENS", 250.0}},
       "ends before characters 53 to 59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    errors().clear();
    const std::shared_ptr<CResultBase> result = readBy(c.reader, c.line);
    EXPECT_EQ(valuesOf(*result), c.values);
    const QList<host::ErrorEntry> faults = reported();
    if (!*c.reported) {
      EXPECT_TRUE(faults.isEmpty());
      continue;
    }
    ASSERT_FALSE(faults.isEmpty());
    EXPECT_TRUE(faults.first().description.contains(QLatin1String(c.reported)))
        << qPrintable(faults.first().description);
    EXPECT_EQ(faults.first().source, result->Kind().source);
    // A line that is no reading is told once, not once for each field.
    if (c.values.isEmpty()) {
      EXPECT_EQ(faults.size(), 1);
    }
  }
}

// The reader of a line of the other range takes none of it: a pacer line is
// no discharge (72 ppm is no 72 J), and a defibrillator line no pacer's.
TEST_F(ReplyLine, ALineOfTheOtherRangeIsNoReading) {
  const struct {
    Reader reader;
    QString line;
    const char* layout;
  } cases[] = {
      {Reader::ChargeTime, kPacer, "is no defibrillator line"},
      {Reader::Discharge, kPacer, "is no defibrillator line"},
      {Reader::Discharge, kPacer.left(22), "is no defibrillator line"},
      {Reader::Sensitivity, kDischarge, "is no pacer line"},
      {Reader::Accuracy, kDischarge, "is no pacer line"},
      {Reader::Refractory, kDischarge, "is no pacer line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qPrintable(c.line));
    errors().clear();
    const std::shared_ptr<CResultBase> result = readBy(c.reader, c.line);
    EXPECT_TRUE(valuesOf(*result).isEmpty());
    ASSERT_EQ(reported().size(), 1);
    EXPECT_TRUE(reported().first().description.contains(QLatin1String(c.layout)));
    // Told once for the result, however often it comes.
    store(c.reader, *result, c.line);
    EXPECT_EQ(reported().size(), 1);
  }
}

// A line that ends early holds no field it ends inside: only the pacer
// line's paced period may end with it, and only at character 58, where the
// analyzer writes that period in six characters. A line that ends between
// fields gives the fields before it; blanks after a whole line are nothing.
TEST_F(ReplyLine, ALineThatEndsEarlyLacksTheFieldItEndsIn) {
  // Wide numbers at the ends, so that a line cut short ends inside them.
  const QString discharge =
      reply(40, {{1, " 195.0"}, {9, "1520.0"}, {17, "  30.4"}, {25, "    4.5"}, {35, "  16.3"}});
  const QString pacer59 = reply(
      59,
      {{1, "072"}, {8, "  10.0"}, {17, "  70.0"}, {35, "  1.20"}, {44, "   250"}, {53, "   1300"}});
  const QString pacer58 = pacer59.left(52) + QStringLiteral("   310");
  const QVariantMap dischargeWithoutTime{{"ENGY", 195.0}, {"PEKU", 1520.0}, {"PEKI", 30.4}};
  const struct {
    const char* what;
    Reader reader;
    QString line;
    QVariantMap values;
    const char* reported;  // in the first report; "" none
  } cases[] = {
      {"charge time line of 40",
       Reader::ChargeTime,
       discharge + u'!',
       {{"ENGY", 195.0}, {"CHTI", 16.3}},
       ""},
      {"1 short",
       Reader::ChargeTime,
       discharge.left(39) + u'!',
       {{"ENGY", 195.0}},
       "ends inside characters 35 to 40"},
      {"2 short",
       Reader::ChargeTime,
       discharge.left(38) + u'!',
       {{"ENGY", 195.0}},
       "ends inside characters 35 to 40"},
      {"3 short",
       Reader::ChargeTime,
       discharge.left(37) + u'!',
       {{"ENGY", 195.0}},
       "ends inside characters 35 to 40"},
      // A character lost from the charge time's blanks: its number ends at 39.
      {"charge time shifted to the left",
       Reader::ChargeTime,
       without(discharge, 35) + u'!',
       {{"ENGY", 195.0}},
       "ends inside characters 35 to 40"},
      {"blanks after the charge time",
       Reader::ChargeTime,
       discharge + QStringLiteral("      !"),
       {{"ENGY", 195.0}, {"CHTI", 16.3}},
       ""},
      {"discharge line 1 short", Reader::Discharge, discharge.left(39) + u'!', kDischargeValues,
       ""},
      {"discharge line ending inside the delay", Reader::Discharge, discharge.left(30) + u'!',
       dischargeWithoutTime, "ends inside characters 25 to 31"},
      {"pacer line of 59",
       Reader::Refractory,
       pacer59 + u'!',
       {{"SENS", 250.0}, {"PACE", 1300.0}},
       ""},
      {"pacer line of 58",
       Reader::Refractory,
       pacer58 + u'!',
       {{"SENS", 250.0}, {"PACE", 310.0}},
       ""},
      {"pacer line of 58 and blanks",
       Reader::Refractory,
       pacer58 + QStringLiteral("   !"),
       {{"SENS", 250.0}, {"PACE", 310.0}},
       ""},
      {"pacer line of 59 and blanks",
       Reader::Refractory,
       pacer59 + QStringLiteral(" \t!"),
       {{"SENS", 250.0}, {"PACE", 1300.0}},
       ""},
      // Cut short by one, a line of 59 reads as one of 58: only the
      // connection's earlier replies can tell (below).
      {"pacer line of 59, 1 short",
       Reader::Refractory,
       pacer59.left(58) + u'!',
       {{"SENS", 250.0}, {"PACE", 130.0}},
       ""},
      {"pacer line of 59, 2 short",
       Reader::Refractory,
       pacer59.left(57) + u'!',
       {{"SENS", 250.0}},
       "ends inside characters 53 to 59"},
      {"pacer line of 59, 3 short",
       Reader::Refractory,
       pacer59.left(56) + u'!',
       {{"SENS", 250.0}},
       "ends inside characters 53 to 59"},
      {"pacer line of 58, 1 short",
       Reader::Refractory,
       pacer58.left(57) + u'!',
       {{"SENS", 250.0}},
       "ends inside characters 53 to 59"},
      {"pacer line of 58, 2 short",
       Reader::Refractory,
       pacer58.left(56) + u'!',
       {{"SENS", 250.0}},
       "ends inside characters 53 to 59"},
      {"pacer line of 58, 3 short",
       Reader::Refractory,
       pacer58.left(55) + u'!',
       {{"SENS", 250.0}},
       "ends inside characters 53 to 59"},
      {"sensed period 1 short",
       Reader::Refractory,
       pacer59.left(48) + u'!',
       {},
       "ends inside characters 44 to 49"},
      {"the reply of 22 characters", Reader::Accuracy, QStringLiteral("072      10.0     70.0!"),
       kAccuracyValues, ""},
      {"the reply of 22 characters and blanks", Reader::Accuracy,
       QStringLiteral("072      10.0     70.0      !"), kAccuracyValues, ""},
      {"the reply of 22 characters, 1 short",
       Reader::Accuracy,
       QStringLiteral("072      10.0     70.!"),
       {{"RATE", 72.0}, {"PWID", 10.0}},
       "ends inside characters 17 to 22"},
      {"the reply of 22 characters, 3 short",
       Reader::Accuracy,
       QStringLiteral("072      10.0     7!"),
       {{"RATE", 72.0}, {"PWID", 10.0}},
       "ends inside characters 17 to 22"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    errors().clear();
    const std::shared_ptr<CResultBase> result = readBy(c.reader, c.line);
    EXPECT_EQ(valuesOf(*result), c.values);
    const QList<host::ErrorEntry> faults = reported();
    if (!*c.reported) {
      EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.first().description);
      continue;
    }
    ASSERT_FALSE(faults.isEmpty());
    EXPECT_TRUE(faults.first().description.contains(QLatin1String(c.reported)))
        << qPrintable(faults.first().description);
  }
}

// Once a reply to "M" on the open connection reached character 59, the
// analyzer writes the paced period in seven characters: a later line of 58
// has lost one, and is no reading. The polls' replies count too, and the
// memory is the connection's, not the result's.
TEST_F(ReplyLine, ALineOf58AfterOneOf59OnTheConnectionIsNoReading) {
  const QString pacer59 = kPacer.chopped(1);
  const QString pacer58 = pacer59.left(52) + QStringLiteral("   300");
  const QString defibrillator = kDischarge.chopped(1).left(40);
  const struct {
    const char* what;
    QStringList before;  // the connection's earlier replies to "M"
    QString line;
    QVariantMap values;
  } cases[] = {
      {"58 first", {}, pacer58, kRefractoryValues},
      {"58 after 58", {pacer58, pacer58}, pacer58, kRefractoryValues},
      {"58 after a line of 58 and blanks",
       {pacer58 + QStringLiteral("    ")},
       pacer58,
       kRefractoryValues},
      {"59 after 58", {pacer58}, pacer59, kRefractoryValues},
      {"59 after 59", {pacer59}, pacer59, kRefractoryValues},
      {"58 after 59", {pacer59}, pacer58, {}},
      {"58 after 59 and 58", {pacer59, pacer58}, pacer58, {}},
      {"58 after 59 with its \"!\"", {pacer59 + u'!'}, pacer58 + u'!', {}},
      {"58 after a poll of 22",
       {QStringLiteral("000      10.0     70.0")},
       pacer58,
       kRefractoryValues},
      {"58 after a defibrillator line", {defibrillator}, pacer58, kRefractoryValues},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    errors().clear();
    auto replies = std::make_shared<ConnectionReplies>();
    for (const QString& before : c.before) replies->Saw(before);
    replies->Saw(c.line);
    auto result = std::make_shared<CResultRefractory>();
    result->Initialize();
    result->SetConnectionReplies(replies);
    result->StoreResult(c.line);
    EXPECT_EQ(valuesOf(*result), c.values);
    if (c.values.isEmpty()) {
      ASSERT_EQ(reported().size(), 1);
      EXPECT_TRUE(reported().first().description.contains(QLatin1String("is no pacer line")))
          << qPrintable(reported().first().description);
      EXPECT_TRUE(reported().first().description.contains(QLatin1String("59")))
          << qPrintable(reported().first().description);
    } else {
      EXPECT_TRUE(reported().isEmpty()) << qPrintable(reported().first().description);
    }
  }
  // The connection opened again knows nothing of the line before.
  auto replies = std::make_shared<ConnectionReplies>();
  replies->Saw(pacer59);
  replies->Forget();
  replies->Saw(pacer58);
  EXPECT_EQ(replies->WidestLine(), 58);
  // The parser on its own, as it is called without a result.
  EXPECT_TRUE(orvanRV1Xtst::ReplyLine(pacer58, kPacerLine).Fault().isEmpty());
  EXPECT_FALSE(orvanRV1Xtst::ReplyLine(pacer58, kPacerLine, 59).Fault().isEmpty());
  EXPECT_TRUE(orvanRV1Xtst::ReplyLine(pacer59, kPacerLine, 59).Fault().isEmpty());
}

// The analyzer writes each number in one piece: a blank between two of its
// characters comes only from a damaged one ("  1 .3" may have been 16.3 s),
// and makes the whole line no reading, whichever field it is in. Blanks
// before and after a number are nothing, and a "-" against the digits is
// the number's sign.
TEST_F(ReplyLine, ABlankInsideANumberMakesTheLineNoReading) {
  const struct {
    Reader reader;
    QString line;
    QVariantMap values;  // empty: no reading, reported once
  } cases[] = {
      {Reader::ChargeTime, replaced(kDischarge, 35, "  1 .3"), {}},
      {Reader::ChargeTime, replaced(kDischarge, 1, "  35 0"), {}},
      {Reader::Discharge, replaced(kDischarge, 1, " 1 5.0"), {}},
      {Reader::Discharge, replaced(kDischarge, 9, "- 52.0"), {}},
      {Reader::Discharge, replaced(kDischarge, 9, "-1\t2.0"), {}},
      // In a field this result does not read: the line is damaged all the same.
      {Reader::ChargeTime, replaced(kDischarge, 25, "  4 .5"), {}},
      {Reader::Sensitivity, replaced(kPacer, 35, " 1\t.20"), {}},
      {Reader::Sensitivity, replaced(kPacer, 53, "  3 00"), {}},
      {Reader::Accuracy, replaced(kPacer, 1, "0 2"), {}},
      {Reader::Refractory, replaced(kPacer.left(58), 53, "  3 0") + u'!', {}},
      // Blanks around the number, and the sign against it.
      {Reader::Discharge,
       replaced(kDischarge, 9, "-152.0"),
       {{"ENGY", 195.0}, {"PEKU", -152.0}, {"PEKI", 30.4}, {"DELY", 4.5}}},
      {Reader::Accuracy, replaced(kPacer, 8, "\t 10.0"), kAccuracyValues},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qPrintable(c.line));
    errors().clear();
    const std::shared_ptr<CResultBase> result = readBy(c.reader, c.line);
    EXPECT_EQ(valuesOf(*result), c.values);
    if (c.values.isEmpty()) {
      ASSERT_EQ(reported().size(), 1);
      EXPECT_TRUE(reported().first().description.contains(QLatin1String("a blank inside")))
          << qPrintable(reported().first().description);
    } else {
      EXPECT_TRUE(reported().isEmpty()) << qPrintable(reported().first().description);
    }
  }
}

// The analyzer writes plain decimals, without exponent. A quantity that
// cannot be below 0 is not measured so; the peak voltage and current keep
// their sign.
TEST_F(ReplyLine, OnlyPlainDecimalsOfTheirSignAreMeasured) {
  const struct {
    Reader reader;
    QString line;
    const char* key;
    QVariant value;  // empty: not measured, and reported
  } cases[] = {
      {Reader::Discharge, replaced(kDischarge, 1, "   1D2"), "ENGY", {}},
      {Reader::Discharge, replaced(kDischarge, 1, "   1E2"), "ENGY", {}},
      {Reader::Discharge, replaced(kDischarge, 1, "  1e+2"), "ENGY", {}},
      {Reader::Discharge, replaced(kDischarge, 1, "   1d2"), "ENGY", {}},
      {Reader::Discharge, replaced(kDischarge, 1, " 9E999"), "ENGY", {}},
      {Reader::Discharge, replaced(kDischarge, 1, "+195.0"), "ENGY", 195.0},
      {Reader::Refractory, replaced(kPacer, 53, "   3e2"), "PACE", {}},
      {Reader::Sensitivity, replaced(kPacer, 35, " \t1.20"), "PADS", QVariant::fromValue(1.2f)},
      {Reader::Refractory, replaced(kPacer, 53, "  9e999"), "PACE", {}},
      {Reader::ChargeTime, replaced(kDischarge, 35, "  -4.2"), "CHTI", {}},
      {Reader::Discharge, replaced(kDischarge, 25, "   -4.5"), "DELY", {}},
      {Reader::Discharge, replaced(kDischarge, 1, "  -5.0"), "ENGY", {}},
      {Reader::Discharge, replaced(kDischarge, 9, "-152.0"), "PEKU", -152.0},
      {Reader::Discharge, replaced(kDischarge, 17, " -30.4"), "PEKI", -30.4},
      {Reader::Accuracy, replaced(kPacer, 1, "-72"), "RATE", {}},
      {Reader::Accuracy, replaced(kPacer, 8, "  -1.0"), "PWID", {}},
      {Reader::Accuracy, replaced(kPacer, 17, " -70.0"), "AMPL", {}},
      {Reader::Sensitivity, replaced(kPacer, 35, " -1.20"), "PADS", {}},
      {Reader::Refractory, replaced(kPacer, 44, "  -250"), "SENS", {}},
      {Reader::Refractory, replaced(kPacer, 53, "   -300"), "PACE", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qPrintable(c.line));
    errors().clear();
    const std::shared_ptr<CResultBase> result = readBy(c.reader, c.line);
    EXPECT_EQ(com::must(result->MeasurementByKey(QLatin1String(c.key))).Value(), c.value);
    if (c.value.isNull()) {
      ASSERT_EQ(reported().size(), 1);
      EXPECT_TRUE(reported().first().description.contains(QLatin1String(c.key)))
          << qPrintable(reported().first().description);
    } else {
      EXPECT_TRUE(reported().isEmpty());
    }
  }
}

}  // namespace
