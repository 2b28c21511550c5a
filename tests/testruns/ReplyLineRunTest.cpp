// The runs hand the analyzer's line to their results, which read it by the
// layout of the range the test needs: a line of the other range, one shifted
// against its columns or damaged, or a quantity below 0 that cannot be, is
// measured by no run; a pacer line that ends with its last field at 58 is,
// unless the connection showed that the analyzer writes 59.

#include "RunFixture.h"

namespace {

using namespace runtests;
using namespace orvanRV1Xtst;
using ReplyLineRun = RunTest;

// The pacer line with its paced refractory period in six characters, 53 to
// 58, then the "!".
const char* const kPacerLineOf58 = "072      10.0     70.0              1.20      250      300!";

QStringList reportsOf(const QString& source) {
  QStringList descriptions;
  for (const host::ErrorEntry& entry : errors().reported())
    if (entry.source == source) descriptions.append(entry.description);
  return descriptions;
}

// The analyzer that writes the paced period in six characters writes every
// line so: the refractory run measures the line of 58. One that wrote 59 on
// the same connection before, in the pacer wait's polls, has lost a
// character from the last line: that is no reading.
TEST_F(ReplyLineRun, APacerLineOf58IsMeasuredUnlessTheConnectionShowedOneOf59) {
  ASSERT_EQ(QByteArray(kPacerLineOf58).size(), 59);
  const struct {
    const char* what;
    const char* answered;  // the replies to "M" that are the line of 58
    Values measured;
  } cases[] = {
      {"every reply of 58", "M", {{"SENS", 250}, {"PACE", 300}}},
      {"the pacer wait's replies of 59", "M#2", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    analyzer(QStringLiteral("range=P,answer=%1:%2")
                 .arg(QLatin1String(c.answered), QLatin1String(kPacerLineOf58)));
    const auto test = element(400);
    limit(test, QStringLiteral("PACE"), 350, {});
    ctx->setSelectedStandards(test->Limits()->Standards());
    errors().clear();
    perform(test);
    EXPECT_EQ(values(test), c.measured);
    if (c.measured.empty()) {
      EXPECT_EQ(status(test), 0);
      const QStringList reports = reportsOf(QStringLiteral("RV1XTests.CResultRefractory"));
      ASSERT_EQ(reports.size(), 1) << reports.join(u'|').toStdString();
      EXPECT_TRUE(reports.first().contains(QLatin1String("character 59")))
          << qPrintable(reports.first());
    } else {
      EXPECT_EQ(status(test), 1);
      EXPECT_TRUE(errors().reported().isEmpty());
    }
    // The run itself did not fail.
    EXPECT_FALSE(messageHeads().join(u'|').contains(QLatin1String("Error #")));
    simulators_.clear();
  }
}

// A line that lost a character of its charge time ("16.3" read as 6.3) or
// holds a blank inside a number ("  1 .3") measures nothing of what it
// lost; a field of "9E999" is no number, and ends no run with an overflow:
// every poll goes on to the reply, which the result refuses and reports.
TEST_F(ReplyLineRun, ADamagedLineEndsNoRunAndMeasuresNothingItLost) {
  setRangeThreshold(50);
  const struct {
    const char* what;
    rt::Long testID;
    QString analyzerOptions;
    Values measured;
    const char* source;
    const char* reported;
  } cases[] = {
      {"charge time a character short",
       100,
       QStringLiteral("range=H,answer=M: 360.0  1520.0    30.4      4.5     6.3!"),
       {{"ENGY", 360}},
       "CResultChargeTime",
       "ends inside characters 35 to 40"},
      {"charge time with a blank inside",
       100,
       QStringLiteral("range=H,answer=M: 360.0  1520.0    30.4      4.5     1 .3!"),
       {},
       "CResultChargeTime",
       "a blank inside"},
      {"energy of 9E999 in the discharge poll",
       200,
       QStringLiteral("range=H,answer=M: 9E999  1520.0    30.4      4.5      4.2!"),
       {{"PEKU", 1520}, {"PEKI", 30.4}, {"DELY", 4.5}},
       "RV1XTests.CResultDischarge",
       "ENGY"},
      {"sensitivity of 9E999 in the sensitivity poll",
       300,
       QStringLiteral("range=P,answer=M:072      10.0     70.0             9E999      250    "
                      "  300!"),
       {},
       "RV1XTests.CResultSensitivity",
       "PADS"},
      {"paced period of 9E999 in the refractory run",
       400,
       QStringLiteral("range=P,answer=M:072      10.0     70.0              1.20      250    "
                      "9E999!"),
       {{"SENS", 250}},
       "RV1XTests.CResultRefractory",
       "PACE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    errors().clear();
    messages().clear();
    analyzer(c.analyzerOptions);
    const auto test = element(c.testID);
    ctx->setSelectedStandards(test->Limits()->Standards());
    perform(test);
    EXPECT_EQ(values(test), c.measured);
    EXPECT_EQ(status(test), 0);
    // The run went on to its end: no failure of its own, no overflow.
    EXPECT_FALSE(messageHeads().join(u'|').contains(QLatin1String("Error #")))
        << qPrintable(messageHeads().join(u'|'));
    const QStringList reports = reportsOf(QLatin1String(c.source));
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_TRUE(reports.first().contains(QLatin1String(c.reported))) << qPrintable(reports.first());
    simulators_.clear();
  }
}

// The pacer wait reads the rate's three characters as a whole number: "9E9"
// is none, and ends the run as a garbled reply does, not with an overflow.
TEST_F(ReplyLineRun, ARateWithAnExponentInThePacerWaitIsAGarbledReply) {
  analyzer(QStringLiteral("range=P,answer=M:9E9"));
  const auto test = element(500);
  perform(test);
  EXPECT_TRUE(values(test).empty());
  const QStringList heads = messageHeads();
  ASSERT_EQ(heads.size(), 1);
  EXPECT_EQ(heads.first(), QStringLiteral("Error #13"));
}

// The line the analyzer sends is not the range the test needs, or not in
// its columns: nothing of it is measured, the result is not judged, and the
// result says why once.
TEST_F(ReplyLineRun, ALineNotOfTheRangeTheTestNeedsIsNoReading) {
  setRangeThreshold(50);
  // " 195.0" lost its "1": 95 J would pass at a 100 J preset.
  const QString shifted =
      QStringLiteral(" 95.0  1520.0    30.4      4.5      4.2                   !");
  const struct {
    const char* what;
    rt::Long testID;
    QString analyzerOptions;
    QStringList limited;  // each bound so that the line's numbers pass
    const char* source;
    const char* layout;
  } cases[] = {
      {"charge time, turned to Pace during the countdown",
       100,
       QStringLiteral("range=H,turn-range=P/1"),
       {"ENGY", "CHTI"},
       "CResultChargeTime",
       "is no defibrillator line"},
      {"sensitivity, turned to High before the pacer wait",
       300,
       QStringLiteral("range=P,turn-range=H/1"),
       {"PADS", "ECG"},
       "RV1XTests.CResultSensitivity",
       "is no pacer line"},
      {"discharge of a shifted line",
       200,
       QStringLiteral("range=H,answer=M:%1").arg(shifted),
       {"ENGY"},
       "RV1XTests.CResultDischarge",
       "is no defibrillator line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    errors().clear();
    analyzer(c.analyzerOptions);
    const auto test = element(c.testID);
    for (const QString& key : c.limited) limit(test, key, 115, 0.4f);
    ctx->setSelectedStandards(test->Limits()->Standards());
    perform(test);
    EXPECT_TRUE(values(test).empty());
    EXPECT_EQ(status(test), 0);
    const QStringList reports = reportsOf(QLatin1String(c.source));
    EXPECT_EQ(reports.size(), 1) << reports.join(u'|').toStdString();
    if (!reports.isEmpty()) {
      EXPECT_TRUE(reports.first().contains(QLatin1String(c.layout))) << qPrintable(reports.first());
    }
    simulators_.clear();
  }
}

// A charge time of -4.2 s or a pads' sensitivity of -1.2 mV meets no upper
// limit: neither is measured. The sensitivity poll still ends on it.
TEST_F(ReplyLineRun, AQuantityBelowZeroThatCannotBeIsNotMeasured) {
  const struct {
    const char* what;
    rt::Long testID;
    const char* analyzerOptions;
    const char* key;
    Values measured;
  } cases[] = {
      {"charge time", 100, "range=H,charge-time=-4.2", "CHTI", {{"ENGY", 95}}},
      {"pads' sensitivity", 300, "range=P,sensitivity=-1.2", "PADS", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    errors().clear();
    rv1xsim::Simulator& sim = analyzer(QLatin1String(c.analyzerOptions));
    const auto test = element(c.testID);
    limit(test, QLatin1String(c.key), 15, {});
    ctx->setSelectedStandards(test->Limits()->Standards());
    perform(test);
    EXPECT_EQ(values(test), c.measured);
    EXPECT_EQ(status(test), 0);
    const QList<host::ErrorEntry> reported = errors().reported();
    EXPECT_FALSE(reported.isEmpty());
    if (!reported.isEmpty()) {
      EXPECT_TRUE(reported.first().description.contains(QLatin1String(c.key)));
    }
    // The poll took the first reply that showed a value.
    EXPECT_LE(sim.count("M\r"), 2);
    simulators_.clear();
  }
}

}  // namespace
