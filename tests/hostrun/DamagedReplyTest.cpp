// rv1x-host run against an analyzer whose reply to "M" came damaged: a
// character lost from the charge time, a blank inside a number, a field of
// "9E999". None passes, none ends the run with an overflow, and the record
// keeps the test not judged.

#include "HostRunFixture.h"

namespace hostruntest {
namespace {

TEST_F(HostRunTest, ADamagedChargeTimeReplyIsNeitherPassedNorAnError) {
  const struct {
    const char* what;
    const char* reply;
    const char* results;
    const char* output;
  } cases[] = {
      // "16.3" that lost its "1" would pass as 6.3 s.
      {"a character lost", " 360.0  1520.0    30.4      4.5     6.3!", "lost.xml",
       "test 100 status=0\n  ENGY=360\n  CHTI=\nresults lost.xml\n"},
      {"a blank inside the number", " 360.0  1520.0    30.4      4.5     1 .3!", "blank.xml",
       "test 100 status=0\n  ENGY=\n  CHTI=\nresults blank.xml\n"},
      {"an energy of 9E999", " 9E999  1520.0    30.4      4.5      4.2!", "exponent.xml",
       "test 100 status=0\n  ENGY=\n  CHTI=4.2\nresults exponent.xml\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun run =
        host({QStringLiteral("--unattended"),
              QStringLiteral("--simulate=answer=M:%1").arg(QLatin1String(c.reply)),
              QStringLiteral("run"), QStringLiteral("--tests"), QStringLiteral("100"),
              QStringLiteral("--device-serial"), QStringLiteral("4711"),
              QStringLiteral("--results"), QLatin1String(c.results), QStringLiteral("1")});
    EXPECT_EQ(run.output, QLatin1String(c.output));
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.errors.contains(QStringLiteral("Overflow"))) << qPrintable(run.errors);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("analyzer's reply"))) << qPrintable(run.errors);
    EXPECT_TRUE(run.errors.endsWith(QStringLiteral("0 passed, 0 failed, 1 not judged\n")))
        << qPrintable(run.errors);
    EXPECT_EQ(storedTests(QLatin1String(c.results)), (QList<StoredTest>{{"100", 0}}));
  }
}

}  // namespace
}  // namespace hostruntest
