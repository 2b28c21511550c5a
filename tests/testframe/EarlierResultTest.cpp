// A guide opened on a test that holds a result says, until its run
// measures, that what it shows is an earlier run's, with its date: never a
// plain verdict of this run.

#include <QGraphicsEffect>
#include <QLabel>

#include "PerformFixture.h"
#include "StoredElements.h"
#include "TestSupport.h"

namespace {

using namespace frametests;
using EarlierResult = PerformTest;

// A sensitivity result as a results document stores it: passed at 1.2 mV.
const QString kPassedAt1_2 = QStringLiteral(
    "<ResultItem><Status Code=\"1\"/>"
    "<Measurement Key=\"PADS\"><Value Type=\"2\" Kind=\"Single\">1.2</Value><Status Code=\"1\"/>"
    "</Measurement>"
    "<Measurement Key=\"ECG\"><Value Type=\"2\" Kind=\"Single\">1.2</Value><Status Code=\"1\"/>"
    "</Measurement></ResultItem>");

// What the guide on screen says of its result: the indicator, the status
// line, and whether the result view is drawn faded.
struct Shown {
  QString badge;
  QString line;
  bool faded = false;
};

Shown shownBy(QWidget& guide) {
  Shown shown;
  if (auto* badge = guide.findChild<QLabel*>(QStringLiteral("lblResult")))
    shown.badge = badge->text().simplified();
  if (auto* line = guide.findChild<QLabel*>(QStringLiteral("lblStatus")))
    shown.line = line->toolTip();
  if (QWidget* view = guide.findChild<QWidget*>(QStringLiteral("irvResult")))
    shown.faded = view->graphicsEffect() != nullptr;
  return shown;
}

TEST_F(EarlierResult, ARerunGuideNeverReadsPlainPassedBeforePlay) {
  // The analyzer now reads 3 mV where the stored run passed at 1.2 mV.
  analyzer(QStringLiteral("range=P,sensitivity=3"));
  const auto test = element(300);
  test->Load(testsupport::xmlElement(kPassedAt1_2), nullptr);
  ASSERT_EQ(status(test), 1);
  ctx->setHeldResult(true, QStringLiteral("2026-11-30T09:15:00+01:00"));
  QMap<QString, Shown> seen;
  perform(test, QStringLiteral("300 play wait-run next"),
          [&](QWidget& guide, rt::Long, const QString& state) {
            if (!seen.contains(state)) seen.insert(state, shownBy(guide));
          });
  ASSERT_TRUE(seen.contains(QStringLiteral("opened")));
  const Shown before = seen.value(QStringLiteral("opened"));
  EXPECT_EQ(before.badge, QStringLiteral("Passed (earlier run)"));
  EXPECT_NE(before.badge, QStringLiteral("Passed"));
  EXPECT_TRUE(before.line.contains(QStringLiteral("Earlier result, measured 2026-11-30 09:15")))
      << qPrintable(before.line);
  EXPECT_TRUE(before.faded) << "the earlier values are drawn as earlier ones";
  // What this run measured reads as this run's.
  const Shown after = seen.value(QStringLiteral("finished"));
  EXPECT_FALSE(after.badge.contains(QStringLiteral("earlier run"))) << qPrintable(after.badge);
  EXPECT_FALSE(after.faded);
  EXPECT_NE(after.badge, QStringLiteral("Passed"));
  EXPECT_EQ(test->Result()->Measurement(QStringLiteral("PADS"))->Value(), QVariant(3.0f))
      << "this run's value replaced the stored 1.2 mV";
}

TEST_F(EarlierResult, NextWithoutPlayKeepsTheEarlierResultAndSaysSo) {
  const struct {
    const char* what;
    bool earlier;
    const char* measured;
    const char* badge;
    const char* line;
  } cases[] = {
      {"an earlier run's, dated", true, "2026-11-30T09:15:00+01:00", "Passed (earlier run)",
       "measured 2026-11-30 09:15 +01:00"},
      {"an earlier run's, undated", true, "", "Passed (earlier run)", "date not recorded"},
      {"measured by this run, before a Previous", false, "2026-12-13T08:00:00+00:00", "Passed", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto test = element(300);
    test->Load(testsupport::xmlElement(kPassedAt1_2), nullptr);
    const host::IResultDataPtr stored = test->Result();
    ctx->setHeldResult(c.earlier, QLatin1String(c.measured));
    Shown opened;
    perform(test, QStringLiteral("300 next"), [&](QWidget& guide, rt::Long, const QString& state) {
      if (state == QLatin1String("opened")) opened = shownBy(guide);
    });
    EXPECT_EQ(opened.badge, QLatin1String(c.badge));
    EXPECT_TRUE(opened.line.contains(QLatin1String(c.line))) << qPrintable(opened.line);
    EXPECT_EQ(opened.faded, c.earlier);
    EXPECT_EQ(test->Result(), stored) << "Next without Play keeps the stored result";
    EXPECT_EQ(status(test), 1);
    EXPECT_EQ(notified(test), 0);
  }
}

}  // namespace
