// Stored files of earlier releases and other hosts that the program reads as
// their stored forms say: resave writes them back and run --sequence runs
// them, both answering 0; what a resave cannot keep is told once, as a
// notice on standard error.

#include "HostRunFixture.h"

namespace hostruntest {
namespace {

QString fixture(const QString& name) {
  QFile file(QStringLiteral(RV1X_SOURCE_DIR "/tests/hostrun/fixtures/") + name);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text of the first element of that name in a document, or of its
// first child element of that name.
QString textOf(const QString& file, const QString& name) {
  QFile in(file);
  QDomDocument document;
  if (!in.open(QIODevice::ReadOnly) || !document.setContent(&in)) return QStringLiteral("?");
  return document.elementsByTagName(name).item(0).toElement().text();
}

// The waveform's text without the "PrintWaveform" child's.
QString curveOf(const QString& file) {
  QFile in(file);
  QDomDocument document;
  if (!in.open(QIODevice::ReadOnly) || !document.setContent(&in)) return QStringLiteral("?");
  return document.elementsByTagName(QStringLiteral("Waveform")).item(0).firstChild().nodeValue();
}

int occurrences(const QString& text, const QString& what) {
  return what.isEmpty() ? 0 : static_cast<int>(text.count(what));
}

TEST_F(HostRunTest, StoredFilesOfOtherReleasesAreResavedAndRun) {
  const QString storedCurve = [] {
    const QString text = fixture(QStringLiteral("discharge-older-curve-152-values.xml"));
    const qsizetype from = text.indexOf(QStringLiteral("<Waveform>")) + 10;
    return text.mid(from, text.indexOf(QStringLiteral("<PrintWaveform>"), from) - from);
  }();
  ASSERT_EQ(storedCurve.count(u';'), 151);
  const struct {
    const char* file;
    const char* notice;  // told once by resave and by the run; empty: nothing
    std::function<void(const QString& resaved)> check;
  } cases[] = {
      // Read as the older layout says, its guide settings not at all.
      {"performance-older-layout-guide-settings.xml",
       "test 600: its settings are of the older layout, which holds no guide settings: "
       "ButtonMask=\"3\" of its <TestGuideSettings> not taken over",
       [](const QString& resaved) {
         EXPECT_EQ(textOf(resaved, QStringLiteral("Amplitude")), QStringLiteral("1.5"));
         EXPECT_EQ(textOf(resaved, QStringLiteral("Duration")), QStringLiteral("20"));
         EXPECT_EQ(textOf(resaved, QStringLiteral("Wavetype")), QStringLiteral("304"));
         QFile in(resaved);
         ASSERT_TRUE(in.open(QIODevice::ReadOnly));
         EXPECT_TRUE(in.readAll().contains("<TestGuideSettings ButtonMask=\"11\"/>"));
       }},
      // The curve takes the first 150 values; the stored ones are kept.
      {"discharge-older-curve-152-values.xml",
       "waveform: the stored curve holds 152 values, the analyzer's generation 150",
       [&](const QString& resaved) { EXPECT_EQ(curveOf(resaved), storedCurve); }},
      // Sent as "N21", kept as 21.
      {"accuracy-noise-index-21.xml", "",
       [](const QString& resaved) {
         EXPECT_EQ(textOf(resaved, QStringLiteral("NoiseIndex")), QStringLiteral("21"));
       }},
      // A position rounds, halves to the even neighbour.
      {"accuracy-amplitude-index-2.5.xml", "",
       [](const QString& resaved) {
         EXPECT_EQ(textOf(resaved, QStringLiteral("AmplitudeIndex")), QStringLiteral("2"));
       }},
      // The first step of a key is kept, the later one dropped.
      {"shock-step-key-twice.xml",
       "test 700: its settings hold the step \"::1\" more than once: the later one is dropped",
       [](const QString& resaved) {
         QFile in(resaved);
         ASSERT_TRUE(in.open(QIODevice::ReadOnly));
         const QString text = QString::fromUtf8(in.readAll());
         EXPECT_EQ(occurrences(text, QStringLiteral("<ShockAdvice ")), 1) << qPrintable(text);
         EXPECT_EQ(textOf(resaved, QStringLiteral("Duration")), QStringLiteral("30"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QString stored = writeFile(QLatin1String(c.file), fixture(QLatin1String(c.file)));
    const ProgramRun resave =
        host({QStringLiteral("resave"), QLatin1String(c.file), QStringLiteral("resaved.xml")});
    EXPECT_EQ(resave.status, 0) << qPrintable(resave.errors);
    EXPECT_EQ(occurrences(resave.errors, QLatin1String(c.notice)), *c.notice ? 1 : 0)
        << qPrintable(resave.errors);
    if (*c.notice == '\0') {
      EXPECT_TRUE(resave.errors.isEmpty()) << qPrintable(resave.errors);
    }
    c.check(path(QStringLiteral("resaved.xml")));

    const ProgramRun run =
        host({QStringLiteral("--unattended"), QStringLiteral("--simulate"), QStringLiteral("run"),
              QStringLiteral("--sequence"), stored, QStringLiteral("--device-serial"),
              QStringLiteral("4711"), QStringLiteral("--results"), stored, QStringLiteral("1")});
    EXPECT_EQ(run.status, 0) << qPrintable(run.output + run.errors);
    EXPECT_FALSE(run.errors.contains(QLatin1String("error"))) << qPrintable(run.errors);
    EXPECT_EQ(occurrences(run.errors, QLatin1String(c.notice)), *c.notice ? 1 : 0)
        << qPrintable(run.errors);
  }
}

}  // namespace
}  // namespace hostruntest
