// What the runs' polls read of a reply to "M" while they wait for a value:
// the number at the start of a field, blanks anywhere ignored. The analyzer
// writes no exponent, so a field such as "9E999" is no number beyond any
// range: the poll reads what stands before the letter and never raises, and
// the reply it hands on is the result's to refuse.

#include "ResultCases.h"
#include "tests/AnalyzerCommands.h"
#include "tests/RunMessages.h"

namespace {

using namespace orvanRV1Xtst;
using namespace resultstest;

class ReplyPoll : public ResultTest {};

TEST_F(ReplyPoll, AFieldReadsAsTheNumberAtItsStartWithoutExponent) {
  const struct {
    const char* field;
    double value;
  } cases[] = {
      {"  95.0", 95.0}, {"  1 .3", 1.3}, {" -1.20", -1.2}, {"- 1.2", -1.2}, {"     0", 0},
      {"", 0},          {"  abc", 0},    {" 9E999", 9},    {"9e-999", 9},   {"  1D2", 1},
      {"1.5E+3", 1.5},  {"   inf", 0},   {"   nan", 0},    {"  .5", 0.5},   {"\t1\n2", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    double value = -1;
    EXPECT_EQ(testsupport::errorOf([&] { value = replyNumber(QLatin1String(c.field), 1, 6); }), 0);
    EXPECT_EQ(value, c.value);
  }
  // Beyond the reply's end there is no number.
  EXPECT_EQ(replyNumber(QStringLiteral(" 95.0"), 35, 6), 0);
  // A run of digits wider than any field still reads, beyond the double range as infinite.
  const QString digits(400, u'9');
  double wide = 0;
  EXPECT_EQ(testsupport::errorOf([&] { wide = replyNumber(digits, 1, 400); }), 0);
  EXPECT_TRUE(std::isinf(wide));
}

// The discharge poll, the refractory run's test for a period and the
// sensitivity poll's column: a field "9E999" ends no run with an overflow;
// the reply goes on to the result, which measures nothing of it and says so.
TEST_F(ReplyPoll, AnExponentInAPolledFieldRaisesNothingAndIsNoValue) {
  const QString discharge =
      reply(40, {{1, " 9E999"}, {9, "1520.0"}, {17, "  30.4"}, {25, "    4.5"}, {35, "   4.2"}});
  QString polled;
  const rt::Long error = testsupport::errorOf([&] {
    polled = pollDischarge([&](const QString& command) {
      return command == QLatin1String("D") ? QStringLiteral("1!") : discharge + u'!';
    });
  });
  EXPECT_EQ(error, 0);
  EXPECT_EQ(polled, discharge + u'!');
  auto result = std::make_shared<CResultChargeTime>();
  result->Initialize();
  result->StoreResult(polled);
  EXPECT_FALSE(result->MeasurementByKey(QStringLiteral("ENGY"))->HasValue());
  ASSERT_EQ(reported().size(), 1);
  EXPECT_TRUE(reported().first().description.contains(QLatin1String("ENGY")));

  const QString pacer = reply(59, {{1, "072"}, {44, "     0"}, {53, "  9E999"}});
  bool holds = false;
  EXPECT_EQ(testsupport::errorOf([&] { holds = CResultRefractory::HoldsAPeriod(pacer); }), 0);
  EXPECT_TRUE(holds);
  EXPECT_EQ(testsupport::errorOf([&] {
              holds = CResultRefractory::HoldsAPeriod(reply(59, {{53, "   9e99"}, {44, " 1E999"}}));
            }),
            0);
  EXPECT_TRUE(holds);
}

// The pacer wait reads the rate's three characters as a whole number; a
// field that holds none, an exponent among them, ends the run as a garbled
// reply does (error 13, naming the reply), never with an overflow.
TEST_F(ReplyPoll, ThePacerWaitsRateWithAnExponentIsNoNumber) {
  const struct {
    const char* reply;
    rt::Long error;
    rt::Integer value;
  } cases[] = {
      {"072      10.0", 0, 72}, {"000", 0, 0},  {" 12", 0, 12}, {"9E9", 13, 0}, {"1e2", 13, 0},
      {"inf", 13, 0},           {"nan", 13, 0}, {"abc", 13, 0}, {"", 13, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    rt::Integer value = -1;
    EXPECT_EQ(testsupport::errorOf([&] { value = replyInteger(QLatin1String(c.reply), 1, 3); }),
              c.error);
    if (c.error == 0) {
      EXPECT_EQ(value, c.value);
    }
  }
}

}  // namespace
