// The discharge result: its measurements from the owner's configuration and
// the reply, the discharge curve of either generation, its stored form with
// the curve after the measurements, its dialog and its printout with the
// curve. Set RV1X_DISCHARGE_REPORT to a file name to keep the printed PDF,
// RV1X_DISCHARGE_DIALOG to keep a picture of the dialog, for a look.

#include <QWidget>

#include "RecordingReport.h"
#include "ResultCases.h"
#include "report/HostReport.h"
#include "results/CResultDischarge.h"
#include "settings/CConfigDischarge.h"
#include "typelib/IDialog.h"
#include "ui/Twips.h"
#include "ui/WindowHandles.h"
#include "waveforms/CWaveFormMkII.h"
#include "waveforms/CWaveformMkIII.h"
#include "waveforms/XPerformDischarge.h"

namespace {

using namespace orvanRV1Xtst;
using namespace resultstest;

// The analyzer's block of 12-bit counts, high byte first.
QVariant block12(std::initializer_list<int> counts) {
  // Packs each count into two bytes, high byte first, so the analyzer's block can be built from
  // readable numbers; for example 1000, which is 0x3E8, becomes the bytes 0x03 and 0xE8.
  QByteArray bytes;
  for (int count : counts) {
    // Only the low four bits of the high byte are kept, so each count is cut to 12 bits.
    bytes.append(static_cast<char>((count >> 8) & 0x0F));
    bytes.append(static_cast<char>(count & 0xFF));
  }
  return bytes;
}

// The test below reads 95.0 as ENGY, 1520.0 as PEKU, 30.4 as PEKI and 4.5 as DELY from these
// fields. Its first 22 characters still hold the peak-current field but not the delay.
const QString kReply = reply(31, {{1, "  95.0"}, {9, "1520.0"}, {17, "  30.4"}, {25, "    4.5"}});

// Each test gets a fresh test element from the bench, the fixture's own configuration and one
// initialized result.
class DischargeResult : public ResultTest {
 protected:
  void SetUp() override {
    ResultTest::SetUp();
    // The configuration must be on the test before Initialize, because the measurements take their
    // presets from the owner's configuration at that point.
    bench_.test->configuration = config_;
    result_.Initialize(bench_.test);
    const host::StandardPtr standard = bench_.standard(QStringLiteral("IEC"));
    // Sets limits under the IEC standard so that UpdateStatus has something to judge against. ENGY
    // gets an upper and a lower bound with a formula; the other three get only an upper bound.
    RunBench::bound(standard, QStringLiteral("ENGY"), 15.0f, -15.0f, QStringLiteral("X+(X*Y%)"));
    RunBench::bound(standard, QStringLiteral("DELY"), 60.0f, std::nullopt);
    RunBench::bound(standard, QStringLiteral("PEKI"), 50.0f, std::nullopt);
    RunBench::bound(standard, QStringLiteral("PEKU"), 5000.0f, std::nullopt);
  }

  // The run of the newer generation: reply, curve, verdict.
  void run() {
    // The reply must come before the verdict, and the measurement values must exist before a curve
    // can be saved, as the storing tests require.
    result_.StoreResult(kReply);
    result_.StoreWaveForm(block12({0, 50, 1000, 500}), QStringLiteral("L!"), true);
    result_.UpdateStatus(bench_.test, bench_.selected, false);
  }

  // Shared with the test element, so a test can change the print setting and have later curves
  // pick it up.
  std::shared_ptr<CConfigDischarge> config_ = std::make_shared<CConfigDischarge>();
  RunBench bench_{200};
  CResultDischarge result_;
};

TEST_F(DischargeResult, MeasurementsTakeThePresetFromTheOwnersConfiguration) {
  EXPECT_EQ(result_.OwnerTest(), bench_.test);
  const QStringList keys{"ENGY", "DELY", "PEKI", "PEKU"};
  ASSERT_EQ(result_.MeasurementCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(result_.Measurement(i + 1)->Key(), keys.at(i));
  // With an untouched configuration, ENGY carries a preset of 100 and DELY carries none.
  EXPECT_EQ(result_.MeasurementByKey(QStringLiteral("ENGY"))->PresetValue(),
            QVariant::fromValue(100.0f));
  EXPECT_FALSE(result_.MeasurementByKey(QStringLiteral("DELY"))->PresetValue().isValid());

  // A test element with no discharge configuration attached gives no presets at all.
  auto bare = std::make_shared<testsupport::StubTestElement>(200);
  CResultDischarge withoutConfiguration;
  withoutConfiguration.Initialize(bare);
  EXPECT_FALSE(
      withoutConfiguration.MeasurementByKey(QStringLiteral("ENGY"))->PresetValue().isValid());
  // Even a null owner still gets all four measurements.
  CResultDischarge withoutTest;
  withoutTest.Initialize(nullptr);
  EXPECT_EQ(withoutTest.MeasurementCount(), 4);
}

TEST_F(DischargeResult, ReadsItsFourFieldsFromTheReply) {
  result_.StoreResult(kReply);
  EXPECT_EQ(result_.MeasurementByKey(QStringLiteral("ENGY"))->Value(), QVariant(95.0));
  EXPECT_EQ(result_.MeasurementByKey(QStringLiteral("PEKU"))->Value(), QVariant(1520.0));
  EXPECT_EQ(result_.MeasurementByKey(QStringLiteral("PEKI"))->Value(), QVariant(30.4));
  EXPECT_EQ(result_.MeasurementByKey(QStringLiteral("DELY"))->Value(), QVariant(4.5));
  // A short reply clears the fields it no longer covers and keeps the others. The result still
  // counts as stored.
  result_.StoreResult(kReply.left(22));
  EXPECT_EQ(result_.MeasurementByKey(QStringLiteral("DELY"))->Value(), QVariant());
  EXPECT_EQ(result_.MeasurementByKey(QStringLiteral("PEKI"))->Value(), QVariant(30.4));
  EXPECT_TRUE(result_.ResultStored());
}

TEST_F(DischargeResult, TheCurveIsOfTheAnalyzersGenerationAndPrintedAsConfigured) {
  // With no curve yet, there is nothing for a dialog to show.
  EXPECT_FALSE(result_.Waveform());
  EXPECT_FALSE(result_.HasDialog());
  result_.StoreWaveForm(block12({0, 50, 1000, 500}), QStringLiteral("L!"), true);
  const IWaveformPtr first = result_.Waveform();
  // The "L!" range gives a curve of the newer generation.
  ASSERT_TRUE(std::dynamic_pointer_cast<CWaveformMkIII>(first));
  EXPECT_TRUE(first->IncludeInReport());
  // The counts times the low range's -0.0111 A, rounded to single precision.
  const QList<rt::Single> expected{0.0f, -0.555f, -11.1f, -5.55f};
  // Worked values: 50 × -0.0111 gives -0.555, and 1000 × -0.0111 gives -11.1.
  EXPECT_EQ(validSamples(*first), expected);
  EXPECT_TRUE(result_.HasDialog()) << "a curve to show, without a comment";

  config_->SetPrintWaveform(false);
  // 300 zero bytes on the "H!" range replace the first curve with one of the older generation. The
  // new curve's print flag follows the configuration as it is now.
  result_.StoreWaveForm(QByteArray(300, '\0'), QStringLiteral("H!"), false);
  ASSERT_TRUE(std::dynamic_pointer_cast<CWaveFormMkII>(result_.Waveform()));
  EXPECT_NE(result_.Waveform(), first);
  EXPECT_FALSE(result_.Waveform()->IncludeInReport());

  // Once the test element has gone, the curve is still kept, unprinted.
  CResultDischarge orphan;
  // The stub element has no discharge configuration, which is why the flag passed below is not
  // honoured.
  orphan.Initialize(std::make_shared<testsupport::StubTestElement>(200));
  orphan.StoreWaveForm(block12({1, 2}), QStringLiteral("H!"), true);
  ASSERT_TRUE(orphan.Waveform());
  // Two counts give two values.
  EXPECT_EQ(orphan.Waveform()->ValueCount(), 2);
  EXPECT_FALSE(orphan.Waveform()->IncludeInReport());
}

// The service record lists the values in measurement order (energy, delay, peak I, peak U), not in
// the reply's field order. The curve, marked Mk="III", comes last.
TEST_F(DischargeResult, StoresTheCurveAfterTheMeasurements) {
  run();
  result_.SetMTIID(1);
  const host::XmlElementPtr stored = result_.Save(document_);
  EXPECT_EQ(canonical(stored),
            canonicalXml(QStringLiteral(
                "<ResultItem MTI=\"1\"><Status Code=\"1\"/>"
                "<Standard AlphaName=\"IEC\" CompleteName=\"IEC 1\"/>"
                "<ServiceRecord Built=\"True\" Flag=\"\">/95/4.5/30.4/1520</ServiceRecord>"
                "<Measurement Key=\"ENGY\"><Description>20130::Energy</Description>"
                "<Value Type=\"1\" Kind=\"Double\">95</Value><Unit>J</Unit><Status Code=\"1\"/>"
                "</Measurement>"
                "<Measurement Key=\"DELY\"><Description>20133::Delay</Description>"
                "<Value Type=\"1\" Kind=\"Double\">4.5</Value><Unit>ms</Unit><Status Code=\"1\"/>"
                "</Measurement>"
                "<Measurement Key=\"PEKI\"><Description>20131::Peak I</Description>"
                "<Value Type=\"1\" Kind=\"Double\">30.4</Value><Unit>A</Unit><Status Code=\"1\"/>"
                "</Measurement>"
                "<Measurement Key=\"PEKU\"><Description>20132::Peak U</Description>"
                "<Value Type=\"1\" Kind=\"Double\">1520</Value><Unit>V</Unit><Status Code=\"1\"/>"
                "</Measurement>"
                "<Waveform Mk=\"III\">0;-0.555;-11.1;-5.55<PrintWaveform>True</PrintWaveform>"
                "</Waveform></ResultItem>")));

  CResultDischarge loaded;
  loaded.Initialize(bench_.test);
  // Loading with a log must report nothing. Saving the loaded result again must give the same XML.
  loaded.Load(stored, std::make_shared<host::HostLog>());
  EXPECT_TRUE(reported().isEmpty());
  ASSERT_TRUE(std::dynamic_pointer_cast<CWaveformMkIII>(loaded.Waveform()));
  EXPECT_EQ(validSamples(*loaded.Waveform()), validSamples(*result_.Waveform()));
  EXPECT_TRUE(loaded.ServiceRecord());
  EXPECT_EQ(canonical(loaded.Save(document_)), canonical(stored));
}

// The curve was measured with the values: it is stored with them whatever
// the status, and never without them.
TEST_F(DischargeResult, ACurveIsStoredWithTheMeasuredValuesAndOnlyWithSamples) {
  run();
  // Statuses 0 and 3 are both tried, to show that the status does not decide whether the curve is
  // saved.
  for (rt::Long status : {0, 3}) {
    result_.SetStatus(status);
    EXPECT_TRUE(childTags(result_.Save(document_)).contains(QStringLiteral("Waveform"))) << status;
  }
  // This result has a curve but no values from a reply, so its curve is left out.
  CResultDischarge unmeasured;
  unmeasured.Initialize(bench_.test);
  unmeasured.StoreWaveForm(block12({1, 2}), QStringLiteral("L!"), true);
  EXPECT_FALSE(childTags(unmeasured.Save(document_)).contains(QStringLiteral("Waveform")));
  result_.SetStatus(1);
  // An empty block still gives a curve object, but one with no samples, and it is not saved.
  result_.StoreWaveForm(QByteArray(), QStringLiteral("L!"), true);
  ASSERT_TRUE(result_.Waveform());
  EXPECT_EQ(result_.Waveform()->ValueCount(), 0);
  EXPECT_FALSE(childTags(result_.Save(document_)).contains(QStringLiteral("Waveform")));
}

// Only the exact attribute Mk="III" gives the newer type. A missing mark, a lower-case mark or
// "II" all load as the older generation, and each still keeps its two values.
TEST_F(DischargeResult, TheGenerationOfAStoredCurveIsItsExactMark) {
  const struct {
    const char* attributes;
    bool newer;
  } cases[] = {{" Mk=\"III\"", true}, {"", false}, {" Mk=\"iii\"", false}, {" Mk=\"II\"", false}};
  for (const auto& c : cases) {
    CResultDischarge loaded;
    loaded.Initialize(bench_.test);
    loaded.Load(element(QStringLiteral("<ResultItem><Status Code=\"1\"/>"
                                       "<Waveform%1>1.5;-2<PrintWaveform>False</PrintWaveform>"
                                       "</Waveform></ResultItem>")
                            .arg(QLatin1String(c.attributes))),
                nullptr);
    const IWaveformPtr waveform = loaded.Waveform();
    ASSERT_TRUE(waveform) << c.attributes;
    EXPECT_EQ(std::dynamic_pointer_cast<CWaveformMkIII>(waveform) != nullptr, c.newer);
    EXPECT_EQ(waveform->ValueCount(), 2);
    // The stored PrintWaveform False is honoured.
    EXPECT_FALSE(waveform->IncludeInReport());
  }
}

TEST_F(DischargeResult, LoadKeepsTheCurveWithoutAStoredOneAndAfterAForeignMeasurement) {
  run();
  const IWaveformPtr held = result_.Waveform();
  // A stored item with no Waveform element leaves the held curve in place.
  result_.Load(element(QStringLiteral("<ResultItem><Status Code=\"1\"/></ResultItem>")), nullptr);
  EXPECT_EQ(result_.Waveform(), held);

  // An unknown measurement key is reported once, yet the curve that follows it is still loaded.
  result_.Load(element(QStringLiteral("<ResultItem><Status Code=\"1\"/>"
                                      "<Measurement Key=\"PENG\"/>"
                                      "<Waveform Mk=\"III\">7</Waveform></ResultItem>")),
               nullptr);
  EXPECT_EQ(reported().size(), 1);
  ASSERT_NE(result_.Waveform(), held);
  EXPECT_EQ(validSamples(*result_.Waveform()), QList<rt::Single>{7.0f});
  EXPECT_FALSE(result_.Waveform()->IncludeInReport()) << "no print flag stored: a new curve's";
}

// Returns null for the Waveform element only, so that only the curve's part of the save can fail.
class RefusingWaveform : public host::XmlDocument {
 public:
  host::XmlElementPtr CreateElement(const QString& name) override {
    if (name == QStringLiteral("Waveform")) return nullptr;
    return host::XmlDocument::CreateElement(name);
  }
};

TEST_F(DischargeResult, ACurveThatCannotBeStoredFailsTheSaveWithTheResultsError) {
  run();
  host::XmlElementPtr saved;
  // The failure surfaces as the result's own save error. No element is returned and nothing is
  // logged.
  EXPECT_EQ(errorOf([&] { saved = result_.Save(std::make_shared<RefusingWaveform>()); }),
            kResultSaveError);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(reported().isEmpty());
}

TEST_F(DischargeResult, TheDialogComesBackWhileTheDischargeViewIsNotInstalled) {
  // Held by a shared pointer, unlike the fixture's plain member, so that the dialog can be given a
  // reference to it.
  auto result = std::make_shared<CResultDischarge>();
  result->Initialize(bench_.test);
  const host::IDialogPtr dialog = result->CreateDialog();
  ASSERT_TRUE(dialog);
  // Unloaded at once, since only creation is under test here.
  dialog->Unload();
  // A result that no reference holds cannot be handed to a dialog.
  EXPECT_FALSE(result_.CreateDialog());
}

TEST_F(DischargeResult, TheInstalledDischargeViewShowsTheResultsCurve) {
  // The temporary registry keeps the server registration from outlasting the test.
  testsupport::TemporaryRegistry registry;
  ASSERT_TRUE(
      testsupport::registerServer(testsupport::builtLibrary(QStringLiteral("orvanRV1Xtst"))));
  auto result = std::make_shared<CResultDischarge>();
  result->Initialize(bench_.test);
  result->StoreResult(kReply);
  QByteArray bytes;
  for (int i = 0; i < 150; ++i) {
    // Rises by 60 counts per sample up to 540, then decays from 600 with a time constant of 30
    // samples; for example, at i = 40 the count is int(600 × e⁻¹) = 220.
    const int count = i < 10 ? i * 60 : int(600 * std::exp(-(i - 10) / 30.0));
    // Every count is at most 600, which is 0x258, so the 0xFF mask gives the same bytes as block12
    // would.
    bytes.append(static_cast<char>((count >> 8) & 0xFF));
    bytes.append(static_cast<char>(count & 0xFF));
  }
  result->StoreWaveForm(bytes, QStringLiteral("H!"), false);
  result->SetComment(QStringLiteral("Second shock after paddle contact check."));

  const host::IDialogPtr dialog = result->CreateDialog();
  auto* form = dynamic_cast<QWidget*>(dialog.get());
  ASSERT_TRUE(form);
  auto* view = form->findChild<XPerformDischarge*>();
  ASSERT_TRUE(view) << "the dialog hosts the discharge view";
  // The view must show the result's own curve object, not a copy of it.
  EXPECT_EQ(view->ShownWaveform(), result->Waveform());
  EXPECT_TRUE(view->DialogMode());

  QWidget hostWindow;
  // The host window and the dialog's placement use the same twip extent, converted to pixels for
  // the window.
  hostWindow.resize(ui::toPixels(7200), ui::toPixels(5400));
  hostWindow.show();
  dialog->Dock(ui::handleOf(&hostWindow));
  dialog->Move(0, 0, 7200, 5400);
  dialog->Show(0);
  const QString keep = qEnvironmentVariable("RV1X_DISCHARGE_DIALOG");
  // A picture of the dialog is saved only when the environment variable names a file.
  if (!keep.isEmpty()) hostWindow.grab().save(keep);
  dialog->Unload();
}

// --- printout -------------------------------------------------------------------

class DischargePrint : public DischargeResult {
 protected:
  // Whether the printout drew more than the table: the curve's frame.
  static bool drewCurve(const testsupport::ReportCalls& report) {
    // The table alone never fills a rectangle, so a FilledRectangle call marks the frame of the
    // curve.
    return report.callNames().contains(QStringLiteral("FilledRectangle"));
  }
};

TEST_F(DischargePrint, TheCurveFollowsTheTableWhenTheReportAsksForIt) {
  // One run serves every case. Each case then sets the print flag on the same curve object.
  run();
  const struct {
    rt::Long kind;
    rt::Long options;
    bool printWaveform;
    bool curve;
  } cases[] = {
      {3, 8, true, true},  {3, 8 | 16, true, true}, {3, 0, true, false},
      {2, 8, true, false}, {0, 8, true, false},     {3, 8, false, false},
  };
  for (const auto& c : cases) {
    auto report = std::make_shared<testsupport::RecordingCanvasReport>();
    report->setOutputKind(c.kind);
    report->setOptionFlags(c.options);
    result_.Waveform()->SetIncludeInReport(c.printWaveform);
    result_.PrintReport(report, QVariant());
    EXPECT_EQ(drewCurve(*report), c.curve) << c.kind << " " << c.options << " " << c.printWaveform;
    // A passed result asked for failures only prints no table, but its curve.
    EXPECT_EQ(report->callNames().contains(QStringLiteral("AddTable")), (c.options & 16) == 0);
  }
}

TEST_F(DischargePrint, RendersTheTableAndTheCurve) {
  result_.StoreResult(kReply);
  QList<int> counts;
  for (int i = 0; i < 150; ++i)
    counts.append(i < 10 ? i * 60 : int(600 * std::exp(-(i - 10) / 30.0)));
  QByteArray bytes;
  for (int count : counts) {
    bytes.append(static_cast<char>((count >> 8) & 0xFF));
    bytes.append(static_cast<char>(count & 0xFF));
  }
  result_.StoreWaveForm(bytes, QStringLiteral("H!"), false);
  // The verdict is set before printing, as it is in run().
  result_.UpdateStatus(bench_.test, bench_.selected, false);
  const QString keep = qEnvironmentVariable("RV1X_DISCHARGE_REPORT");
  // With the variable unset, the empty name is passed on.
  auto report = std::make_shared<testsupport::RecordingCanvasReport>(keep);
  report->setOutputKind(3);
  report->setOptionFlags(8);
  // Fixes the language for the duration of the printout.
  LanguageScope english(QStringLiteral("en"));
  result_.PrintReport(report, QVariant());
  // The report is finished before its pages are counted.
  report->finish();
  EXPECT_TRUE(drewCurve(*report));
  EXPECT_EQ(report->pageCount(), 1);
  // The table must come before the curve on the single page.
  EXPECT_TRUE(report->callNames().indexOf(QStringLiteral("AddTable")) <
              report->callNames().indexOf(QStringLiteral("FilledRectangle")));
}

}  // namespace
