// Every seed and every regression input of the fuzzing harnesses, through
// the same bodies the fuzzer runs: a fault the fuzzer once found stays
// mended, and a seed no harness can take is seen before a fuzzing run.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FuzzBodies.h"
#include "QtPrinters.h"
#include "TestSupport.h"

namespace {

const QString kFuzz = QStringLiteral(RV1X_SOURCE_DIR "/fuzz");

QStringList inputsOf(const QString& folder) {
  QStringList files;
  for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
    files.append(folder + u'/' + name);
  return files;
}

class CorpusReplay : public ::testing::TestWithParam<fuzzing::Harness> {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(fuzzing::registerDeliverables(testsupport::buildLibraryDir()));
  }
};

TEST_P(CorpusReplay, EverySeedAndRegressionInputHolds) {
  const fuzzing::Harness& harness = GetParam();
  const QString name = QLatin1String(harness.name);
  const QStringList seeds = inputsOf(kFuzz + QStringLiteral("/corpus/") + name);
  EXPECT_FALSE(seeds.isEmpty()) << "a harness starts from seeds";
  EXPECT_TRUE(QFile::exists(kFuzz + QStringLiteral("/dicts/%1.dict").arg(name)));
  for (const QString& file : seeds + inputsOf(kFuzz + QStringLiteral("/regressions/") + name)) {
    QFile input(file);
    ASSERT_TRUE(input.open(QIODevice::ReadOnly)) << qPrintable(file);
    EXPECT_EQ(harness.body(input.readAll()), QString()) << qPrintable(file);
  }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, CorpusReplay,
                         ::testing::ValuesIn(fuzzing::harnesses().begin(),
                                             fuzzing::harnesses().end()),
                         [](const ::testing::TestParamInfo<fuzzing::Harness>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
