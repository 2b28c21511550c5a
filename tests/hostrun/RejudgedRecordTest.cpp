// report and export of a record edited by hand: a stored pass is judged
// again as a run judges it, both commands give the same answer and the same
// verdicts, and a record of two devices is no record of one.

#include <QProcess>

#include "HostRunFixture.h"

namespace hostruntest {
namespace {

// A charge-time test that passed, as a run wrote it, alone in its record.
QString passedRecord() {
  // Read afresh on each call. Gives an empty string if the fixture cannot be opened, and edited's
  // checks then fail.
  QFile file(QStringLiteral(RV1X_SOURCE_DIR "/tests/hostrun/fixtures/charge-time-passed.xml"));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Must match the fixture's text exactly, attributes and spacing included, or the edits that target
// it find nothing.
const QString kChargeTime = QStringLiteral("<Value Type=\"1\" Kind=\"Double\">4.2</Value>");
// Anchors the insertion of an extra standard right after the record's last one, inside
// ExpectedResult.
const QString kStandardEnd = QStringLiteral("</Standard>\n    </ExpectedResult>");

// The record with each pair of texts replaced, every occurrence.
QString edited(QList<std::pair<QString, QString>> edits) {
  QString record = passedRecord();
  // Edits apply in order, so a later edit sees the earlier ones, and each one replaces every
  // occurrence.
  for (const auto& [from, to] : edits) {
    // A missing text fails the case; otherwise it would quietly test the unedited record.
    EXPECT_TRUE(record.contains(from)) << qPrintable(from);
    record.replace(from, to);
  }
  return record;
}

// The whole text of a PDF, as poppler's pdftotext reads it.
QString pdfText(const QString& pdf) {
  QProcess reader;
  // Passing "-" as the output sends pdftotext's text to standard output.
  reader.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  // After 60 seconds with no finish, an empty text is returned.
  if (!reader.waitForFinished(60000)) return {};
  return QString::fromUtf8(reader.readAllStandardOutput());
}

// The test verdicts of the export, one per row of a measurement.
QStringList exportedVerdicts(const QString& csv) {
  QFile file(csv);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList verdicts;
  // Rows end in CRLF; mid(1) drops the header row.
  const QStringList rows = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
  for (const QString& row : rows.mid(1))
    if (row.contains(QLatin1String(",100,"))) verdicts.append(row.section(u',', 14, 14));
  return verdicts;
}

struct Outcome {
  // -1 is neither 0 nor 1, so a command whose outcome was never stored fails both branches of the
  // checks.
  int status = -1;
  QString errors;
};

TEST_F(HostRunTest, ReportAndExportJudgeAStoredPassAsTheRunWouldAndAgree) {
  // Shared start of every rejection message; each case's why is appended to it.
  const QString said = QStringLiteral("test 100: Record inconsistent: stored Passed, ");
  const struct {
    const char* what;
    QString record;
    const char* why;  // after "stored Passed, "; empty: the pass holds
  } cases[] = {
      {"the record as the run wrote it", passedRecord(), ""},
      {"every bound disabled",
       edited({{QStringLiteral("HighEnabled=\"True\""), QStringLiteral("HighEnabled=\"False\"")},
               {QStringLiteral("LowEnabled=\"True\""), QStringLiteral("LowEnabled=\"False\"")}}),
       "a run would not judge it: no limit is enabled"},
      {"limits whose keys name no measurement",
       edited({{QStringLiteral("<Limit Key=\"ENGY\""), QStringLiteral("<Limit Key=\"ENGX\"")},
               {QStringLiteral("<Limit Key=\"CHTI\""), QStringLiteral("<Limit Key=\"CHTX\"")}}),
       "a run would not judge it: no limit is enabled"},
      {"one limit's key names no measurement",
       edited({{QStringLiteral("<Limit Key=\"CHTI\""), QStringLiteral("<Limit Key=\"CHTX\"")}}),
       "CHTI is stored as Passed, but a run judges it Not judged (no limit is enabled)"},
      {"a limited value's type changed",
       edited({{kChargeTime, QStringLiteral("<Value Type=\"3\" Kind=\"Double\">4.2</Value>")}}),
       "it holds a value a run never keeps: CHTI "},
      {"a limited value stored as text",
       edited({{kChargeTime, QStringLiteral("<Value Type=\"1\" Kind=\"String\">4.2</Value>")}}),
       "it holds a value a run never keeps: CHTI 4.2 s: no number"},
      {"a second, looser standard of the judging standard's name",
       edited({{kStandardEnd,
                QStringLiteral("</Standard>\n<Standard AlphaName=\"IEC 60601-2-4\" "
                               "CompleteName=\"looser\" Flags=\"1\"><Limit Key=\"CHTI\" "
                               "Unit=\"s\" High=\"99\" HighEnabled=\"True\" Low=\"0\" "
                               "LowEnabled=\"False\"/></Standard>\n    </ExpectedResult>")}}),
       "IEC 60601-2-4 is the name of more than one standard in the record"},
      {"a negative charge time",
       edited({{kChargeTime, QStringLiteral("<Value Type=\"1\" Kind=\"Double\">-4.2</Value>")}}),
       "it holds a value a run never keeps: CHTI -4.2 s: a charge time is never below 0"},
      {"a charge time beyond its limit",
       edited({{kChargeTime, QStringLiteral("<Value Type=\"1\" Kind=\"Double\">99</Value>")}}),
       "the values fail CHTI high limit 15 s of IEC 60601-2-4: 99 s"},
  };
  // Cases run in order and share edited.xml, edited.pdf and edited.csv; each case overwrites them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(QStringLiteral("edited.xml"), c.record);
    // outcomes[0] is report and outcomes[1] is export, following the loop order below.
    Outcome outcomes[2];
    int n = 0;
    for (const char* command : {"report", "export"}) {
      // report writes edited.pdf and export writes edited.csv.
      const ProgramRun run =
          host({QLatin1String(command), QStringLiteral("edited.xml"),
                QStringLiteral("edited.") +
                    QLatin1String(command == QLatin1String("report") ? "pdf" : "csv")});
      outcomes[n++] = {run.status, run.errors};
    }
    // Both outputs are read even when the commands answer 1: a rejected pass is still printed and
    // exported, as Not judged.
    const QString report = pdfText(path(QStringLiteral("edited.pdf")));
    const QStringList verdicts = exportedVerdicts(path(QStringLiteral("edited.csv")));
    // Two rows, one each for the fixture's ENGY and CHTI measurements.
    ASSERT_EQ(verdicts.size(), 2);
    // An empty why marks the untouched record: both commands answer 0, and every verdict is
    // Passed.
    if (*c.why == '\0') {
      EXPECT_EQ(outcomes[0].status, 0) << qPrintable(outcomes[0].errors);
      EXPECT_EQ(outcomes[1].status, 0) << qPrintable(outcomes[1].errors);
      EXPECT_TRUE(report.contains(QLatin1String("Overall verdict: Passed"))) << qPrintable(report);
      EXPECT_EQ(verdicts, QStringList(2, QStringLiteral("Passed")));
      continue;
    }
    // Every other case: both commands answer 1 and give the same reason after the shared prefix.
    for (const Outcome& outcome : outcomes) {
      EXPECT_EQ(outcome.status, 1) << qPrintable(outcome.errors);
      EXPECT_TRUE(outcome.errors.contains(said + QLatin1String(c.why)))
          << qPrintable(outcome.errors);
    }
    // The report withholds the pass and shows Not judged instead.
    EXPECT_FALSE(report.contains(QLatin1String("Overall verdict: Passed"))) << qPrintable(report);
    EXPECT_TRUE(report.contains(QLatin1String("Overall verdict: Not judged")))
        << qPrintable(report);
    // The export agrees, row by row.
    EXPECT_EQ(verdicts, QStringList(2, QStringLiteral("Not judged")));
  }
}

// Whatever else a record holds, the two commands answer alike.
TEST_F(HostRunTest, ReportAndExportGiveOneAnswerForEveryRecord) {
  // The record's own standards, the text between the ExpectedResult tags, trimmed; used below to
  // add a copy of them.
  const QString ownStandard = passedRecord()
                                  .section(QStringLiteral("<ExpectedResult>"), 1, 1)
                                  .section(QStringLiteral("</ExpectedResult>"), 0, 0)
                                  .trimmed();
  const struct {
    const char* what;
    QString record;
    // Exit status expected of both report and export.
    int status;
  } cases[] = {
      {"as the run wrote it", passedRecord(), 0},
      // Reported by the load, and written back as stored by resave.
      {"limits with an enabled bound that holds no number",
       edited({{QStringLiteral("Low=\"0\" LowEnabled=\"False\""),
                QStringLiteral("Low=\"\" LowEnabled=\"True\"")}}),
       1},
      {"a child of the root the host does not know",
       edited({{QStringLiteral("<TestSequence>"),
                QStringLiteral("<TestSequence><Calibration Bench=\"3\"/>")}}),
       1},
      {"a result stored twice",
       edited({{QStringLiteral("</ResultItem>"),
                QStringLiteral("</ResultItem><ResultItem><Status Code=\"2\"/></ResultItem>")}}),
       1},
      {"a standard of the same names twice",
       edited({{kStandardEnd, QStringLiteral("</Standard>\n") + ownStandard +
                                  QStringLiteral("\n    </ExpectedResult>")}}),
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(QStringLiteral("edited.xml"), c.record);
    const ProgramRun report = host(
        {QStringLiteral("report"), QStringLiteral("edited.xml"), QStringLiteral("edited.pdf")});
    const ProgramRun exported = host(
        {QStringLiteral("export"), QStringLiteral("edited.xml"), QStringLiteral("edited.csv")});
    // Each case only requires that report and export agree in status and in verdicts; why a record
    // is rejected is covered by the test above.
    EXPECT_EQ(report.status, c.status) << qPrintable(report.errors);
    EXPECT_EQ(exported.status, c.status) << qPrintable(exported.errors);
    const QString printed = pdfText(path(QStringLiteral("edited.pdf")));
    const QStringList verdicts = exportedVerdicts(path(QStringLiteral("edited.csv")));
    // A non-empty export keeps the loop below from passing vacuously.
    ASSERT_FALSE(verdicts.isEmpty());
    // Every exported verdict must also be the overall verdict printed in the PDF.
    for (const QString& verdict : verdicts)
      EXPECT_TRUE(printed.contains(QStringLiteral("Overall verdict: ") + verdict))
          << qPrintable(verdict) << "\n"
          << qPrintable(printed);
  }
}

TEST_F(HostRunTest, ARecordOfTwoDevicesIsInconsistentAndIsNotContinued) {
  // Two DeviceUnderTest elements are inserted right after the root tag.
  writeFile(QStringLiteral("two.xml"),
            edited({{QStringLiteral("<TestSequence>"),
                     QStringLiteral("<TestSequence>\n  <DeviceUnderTest Model=\"D-200\" "
                                    "SerialNumber=\"4711\"/>\n  <DeviceUnderTest "
                                    "Model=\"D-300\" SerialNumber=\"0815\"/>")}}));
  const QString devices = QStringLiteral(
      "it names 2 devices under test: D-200, serial number 4711 and D-300, serial number 0815");
  // report and export each reject the record with the same device list.
  for (const auto& [command, out] :
       {std::pair{"report", "two.pdf"}, std::pair{"export", "two.csv"}}) {
    SCOPED_TRACE(command);
    const ProgramRun run =
        host({QLatin1String(command), QStringLiteral("two.xml"), QLatin1String(out)});
    EXPECT_EQ(run.status, 1) << qPrintable(run.errors);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("Record inconsistent: ") + devices))
        << qPrintable(run.errors);
  }
  // The report is still written, marked Not judged.
  EXPECT_TRUE(pdfText(path(QStringLiteral("two.pdf")))
                  .contains(QLatin1String("Overall verdict: Not judged")));
  // Byte snapshot of the file, to check that the run below leaves it untouched; empty if the file
  // cannot be read.
  const QString before = QString::fromUtf8([&] {
    QFile file(path(QStringLiteral("two.xml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }());
  // The same file serves as sequence and as results, and the serial number matches the first
  // device.
  const ProgramRun run =
      host({QStringLiteral("--unattended"), QStringLiteral("--simulate"), QStringLiteral("run"),
            QStringLiteral("--device-serial"), QStringLiteral("4711"), QStringLiteral("--sequence"),
            QStringLiteral("two.xml"), QStringLiteral("--results"), QStringLiteral("two.xml"),
            QStringLiteral("1")});
  // Exit status 2: the run refuses to start rather than continue the record.
  EXPECT_EQ(run.status, 2) << qPrintable(run.errors);
  EXPECT_TRUE(run.errors.contains(devices)) << qPrintable(run.errors);
  QFile after(path(QStringLiteral("two.xml")));
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  // The results document is not written over.
  EXPECT_EQ(QString::fromUtf8(after.readAll()), before);
}

}  // namespace
}  // namespace hostruntest
