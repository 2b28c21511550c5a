// Whose record a run goes on with is decided once, below both front ends:
// each stored record below is run for a device by rv1x-host run (with its
// results written elsewhere and in place) and by the workbench window (which
// runs a sequence in its own file), and both read the record alike.

#include "ScriptedOperator.h"
#include "WorkbenchFixture.h"

namespace workbenchtest {
namespace {

// A record of test 100 with what the line between the device and the test
// gives: "<device/>" and the test's own children.
QString record(const QString& devices, const QString& test) {
  // The two placeholders are filled by a single arg call, so the devices text is not searched
  // again for "%2". An empty devices argument gives a record that names no device, and an empty
  // test argument gives a test element with no result and no outcome.
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TestSequence>\n%1"
             "  <TestElement ClassName=\"RV1XTests.CTestChargeTime\" TestID=\"100\" ID=\"1\">\n"
             "%2  </TestElement>\n</TestSequence>\n")
      .arg(devices, test);
}

// The serial number is stored in upper case, and one case below runs for "device-a". That case
// expects the run to continue, so serial numbers are compared without regard to case.
const QString kDeviceA = QStringLiteral(
    "  <DeviceUnderTest Model=\"DEF-1\" SerialNumber=\"DEVICE-A\"/>\n"
    "  <Technician>Alex</Technician>\n");
// Only used joined after kDeviceA, which gives a record naming two devices.
const QString kDeviceC =
    QStringLiteral("  <DeviceUnderTest Model=\"DEF-3\" SerialNumber=\"DEVICE-C\"/>\n");
// A measured result: the item and both of its measurements carry status code 1.
const QString kPassed = QStringLiteral(
    "    <ResultItem Measured=\"2025-03-04T09:16:00+01:00\">\n"
    "      <Status Code=\"1\"/>\n"
    "      <Measurement Key=\"ENGY\"><Value Type=\"1\" Kind=\"Double\">360</Value>"
    "<Status Code=\"1\"/></Measurement>\n"
    "      <Measurement Key=\"CHTI\"><Value Type=\"1\" Kind=\"Double\">4.2</Value>"
    "<Status Code=\"1\"/></Measurement>\n"
    "    </ResultItem>\n");
// An outcome with no measurement in it, yet the cases below still expect it to count as device A's
// results.
const QString kSkipped = QStringLiteral("    <RunOutcome>Skipped</RunOutcome>\n");

// How a front end went on with the record.
const QString kContinues = QStringLiteral("continues");
// The names the two helpers give to what they observe. Anything else comes back as the raw exit
// status or notice, so a failed expectation shows what really happened.
const QString kSettingsOnly = QStringLiteral("settings only");
const QString kRefusedInPlace = QStringLiteral("refused in place");
const QString kNotRun = QStringLiteral("not run");

// Each helper writes the stored text to stored.xml again before it starts, so the three runs of a
// case all begin from the same record.
class RecordOwnerTest : public WorkbenchTest {
 protected:
  // When inPlace is true, the results go back into the stored file itself; otherwise they go to
  // elsewhere.xml.
  QString commandLine(const QString& stored, const QString& serial, bool inPlace) {
    const QString file = writeFile(QStringLiteral("stored.xml"), stored);
    const QString results = inPlace ? file : path(QStringLiteral("elsewhere.xml"));
    // Removed before each run, so a result file left by an earlier call cannot change how this run
    // treats its target.
    QFile::remove(path(QStringLiteral("elsewhere.xml")));
    // The script answers test 100's guide with next, so the unattended run does not wait on it.
    const QString passBy = writeFile(QStringLiteral("ops.txt"), QStringLiteral("100 next\n"));
    const testsupport::ProgramOutcome run = host(
        registryPath(), {QStringLiteral("--unattended"), QStringLiteral("--simulate"),
                         QStringLiteral("run"), QStringLiteral("--sequence"), file,
                         QStringLiteral("--results"), results, QStringLiteral("--device-serial"),
                         serial, QStringLiteral("--operator"), passBy, QStringLiteral("1")});
    // Checked in this order: each refusal needs status 2 together with its own text; the
    // settings-only notice counts whatever the status is; only after that does status 0 or 1 mean
    // the record was carried on.
    if (run.status == 2 && run.errors.contains(QStringLiteral("cannot continue them in place")))
      return kRefusedInPlace;
    if (run.status == 2 && run.errors.contains(QStringLiteral("cannot be continued")))
      return kNotRun;
    if (run.errors.contains(QStringLiteral("starts from the sequence's settings and limits only")))
      return kSettingsOnly;
    if (run.status == 0 || run.status == 1) return kContinues;
    return QStringLiteral("exit %1: %2").arg(run.status).arg(run.errors);
  }

  QString window(const QString& stored, const QString& serial) {
    const QString file = writeFile(QStringLiteral("stored.xml"), stored);
    std::unique_ptr<WorkbenchWindow> window = openWindow();
    if (!window->OpenSequence(file)) return QStringLiteral("not opened: ") + window->Notice();
    typeInto(window->findChild<QLineEdit*>(QStringLiteral("deviceSerial")), serial);
    // analyzer() is called only while there is no simulator yet, so this helper can be called once
    // per case in the loop below.
    if (!simulator_) analyzer();
    window->Analyzer().SetPort(kPort);
    // Asked for a file of its own, the technician gives none.
    files_.clear();
    {
      // The operator lives only for this block, so its script covers just this one click.
      host::ScriptedOperator person(host::OperatorScript::Parse(QStringLiteral("100 next")));
      button(*window, "runAll")->click();
    }
    const QString notice = window->Notice();
    // A notice about where the results were measured counts as settings only when the window
    // dropped the file name; "kept its file" marks the case where it did not.
    if (notice.contains(QStringLiteral(" is not run: "))) return kNotRun;
    if (notice.startsWith(QStringLiteral("The results were measured on")))
      return window->FileName().isEmpty() ? kSettingsOnly : QStringLiteral("kept its file");
    // Continuing also requires that the window still has the stored file open.
    if (notice.startsWith(QStringLiteral("The run has ended")) && window->FileName() == file)
      return kContinues;
    return notice;
  }
};

TEST_F(RecordOwnerTest, BothFrontEndsReadWhoseRecordItIsAlike) {
  const struct {
    const char* what;
    QString stored;
    QString serial;
    // The expected outcome for each of the three runs: results elsewhere, results in place, and
    // the window.
    QString elsewhere, inPlace, inTheWindow;
  } cases[] = {
      {"device A's results, run for B", record(kDeviceA, kPassed), QStringLiteral("DEVICE-B"),
       kSettingsOnly, kRefusedInPlace, kSettingsOnly},
      {"device A's results, run for A by its serial number", record(kDeviceA, kPassed),
       QStringLiteral("device-a"), kContinues, kContinues, kContinues},
      {"a test of A's skipped, nothing measured, run for B", record(kDeviceA, kSkipped),
       QStringLiteral("DEVICE-B"), kSettingsOnly, kRefusedInPlace, kSettingsOnly},
      {"A's record without a run's trace, run for B", record(kDeviceA, QString()),
       QStringLiteral("DEVICE-B"), kContinues, kContinues, kContinues},
      {"results that name no device, run for B", record(QString(), kPassed),
       QStringLiteral("DEVICE-B"), kSettingsOnly, kContinues, kContinues},
      {"a record of two devices", record(kDeviceA + kDeviceC, kPassed), QStringLiteral("DEVICE-A"),
       kNotRun, kNotRun, kNotRun},
  };
  // Example: device A's passed record run for DEVICE-B gives settings only elsewhere, a refusal in
  // place and settings only in the window. The record that names no device differs between front
  // ends: settings only elsewhere, but it continues in place and in the window.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(commandLine(c.stored, c.serial, false), c.elsewhere);
    EXPECT_EQ(commandLine(c.stored, c.serial, true), c.inPlace);
    EXPECT_EQ(window(c.stored, c.serial), c.inTheWindow);
  }
}

// The window tells why it does not run a record of two devices, and leaves
// the file as it was.
TEST_F(RecordOwnerTest, TheWindowSaysWhyARecordOfTwoDevicesIsNotRun) {
  // The same two-device record as the last case above, this time checked for the full notice text.
  const QString stored = record(kDeviceA + kDeviceC, kPassed);
  const QString file = writeFile(QStringLiteral("two.xml"), stored);
  std::unique_ptr<WorkbenchWindow> window = openWindow();
  ASSERT_TRUE(window->OpenSequence(file));
  analyzer();
  window->Analyzer().SetPort(kPort);
  button(*window, "runAll")->click();
  EXPECT_EQ(window->Notice(),
            QStringLiteral("%1 is not run: it names 2 devices under test: DEF-1, serial number "
                           "DEVICE-A and DEF-3, serial number DEVICE-C, so whose results it holds "
                           "cannot be told. Run the tests in a new sequence.")
                .arg(file));
  // The refusal is flagged as a problem, not shown as plain information.
  EXPECT_TRUE(window->NoticeIsProblem());
  QFile kept(file);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  // Compared byte for byte with the text that was written, so the refused run left the file
  // untouched.
  EXPECT_EQ(QString::fromUtf8(kept.readAll()), stored);
}

}  // namespace
}  // namespace workbenchtest
