// The workbench's analyzer panel: the devices asked in turn, what each
// answered told in the panel, the port chosen kept for the next start, and
// a run on a port where nothing answers.

#include <QCheckBox>
#include <QComboBox>
#include <QStandardPaths>
#include <optional>

#include "LanguageScope.h"
#include "WorkbenchFixture.h"
#include "WorkbenchStore.h"
#include "ui/ClockTrace.h"

namespace workbenchtest {
namespace {

// A file mapped to kPort answers through the simulator, a file mapped to port 4 sits in front of a
// silent simulator, and the third path does not exist.
TEST_F(WorkbenchTest, FindAnalyzersAsksEachDeviceAndTellsWhatAnswered) {
  // Two device files, one with the analyzer behind it and one with a silent
  // one, and a device that is not there.
  rv1xsim::SimulatorOptions quiet;
  quiet.faults.silent = true;
  // Kept alive in silent for the whole test, on port 4: the port mapped to the second device file
  // below.
  const std::unique_ptr<rv1xsim::Simulator> silent = testsupport::pluggedAnalyzer(quiet, 4);
  // The answering simulator is on kPort, which the expected texts show to be port 3.
  analyzer();
  const QStringList devices{writeFile(QStringLiteral("ttyRV3"), QString()),
                            writeFile(QStringLiteral("ttyRV4"), QString()),
                            QStringLiteral("/nonexistent/rv1x-port-5")};
  mapPort(kPort, devices.at(0));
  mapPort(4, devices.at(1));
  // The list is captured by value, so the source can outlive this scope and be handed to the
  // second window as well.
  const auto source = [devices](hostapp::Probing probing) {
    return hostapp::listSerialDevices(devices, probing);
  };
  // A stored port of 0 makes the panel start with no port chosen, which the first check expects,
  // so the search is what picks the port.
  workbench::storePort(0);

  std::unique_ptr<WorkbenchWindow> window = openWindow();
  workbench::AnalyzerPanel& panel = window->Analyzer();
  panel.SetDeviceSource(source);
  EXPECT_EQ(panel.Port(), 0);
  button(*window, "findAnalyzers")->click();
  EXPECT_EQ(panel.Port(), kPort) << "the one that answered is chosen";
  EXPECT_TRUE(panel.Status().startsWith(QStringLiteral("Found: RV-12P/15 on port 3.")))
      << qPrintable(panel.Status());
  // Each device gets its own entry naming its port, its path and what it answered; in this example
  // that is an answer, silence, or not there.
  auto* ports = panel.findChild<QComboBox*>(QStringLiteral("ports"));
  QStringList entries;
  for (int i = 0; i < ports->count(); ++i) entries.append(ports->itemText(i));
  EXPECT_EQ(entries, (QStringList{QStringLiteral("Port 3: %1 - RV-12P/15").arg(devices.at(0)),
                                  QStringLiteral("Port 4: %1 - nothing answers").arg(devices.at(1)),
                                  QStringLiteral("Port 5: %1 - not there").arg(devices.at(2))}));
  // What each port answered goes only to the list and to the status line.
  EXPECT_TRUE(ui::MessageBoxes::instance().shown().isEmpty()) << "no message box per port";

  // The choice is the next start's.
  ports->setCurrentIndex(1);
  // A new window reads the stored choice, so choosing index 1 above has to show up here as port 4.
  std::unique_ptr<WorkbenchWindow> next = openWindow();
  next->Analyzer().SetDeviceSource(source);
  EXPECT_EQ(next->Analyzer().Port(), 4);

  // A run there starts no test and says why in the window.
  next->NewSequence();
  // Queued in case the run asks where to save the new, unsaved sequence.
  files_ = {QStringLiteral("silent.xml")};
  button(*next, "runAll")->click();
  EXPECT_TRUE(next->Notice().startsWith(QStringLiteral("No analyzer answers on port 4")))
      << qPrintable(next->Notice());
  EXPECT_EQ(next->findChild<QComboBox*>(QStringLiteral("ports"))->currentText(),
            QStringLiteral("Port 4: %1 - nothing answers").arg(devices.at(1)))
      << "the port's entry says so too";
  // A new sequence has 7 tests, and none of them is started on a silent port.
  EXPECT_EQ(column(*next, SequenceModel::VerdictColumn).count(QStringLiteral("Not performed")), 7);
  EXPECT_TRUE(ui::MessageBoxes::instance().shown().isEmpty());
}

// No device, one, or several: each told in its own words, in both
// languages.
TEST_F(WorkbenchTest, NothingAnsweringIsToldForNoneOneAndSeveralDevices) {
  rv1xsim::SimulatorOptions quiet;
  quiet.faults.silent = true;
  const std::unique_ptr<rv1xsim::Simulator> silent = testsupport::pluggedAnalyzer(quiet, 4);
  const QString device = writeFile(QStringLiteral("ttyRV4"), QString());
  mapPort(4, device);
  // No device, one silent device, and that device plus a path that does not exist. Each case gets
  // its own wording and its own count.
  const struct {
    QStringList devices;
    const char* english;
    const char* german;
  } cases[] = {
      {{}, "No serial device was found:", "Kein serielles Gerät gefunden:"},
      {{device},
       "No RV-1X answers on the one serial device:",
       "Am einzigen seriellen Gerät antwortet kein RV-1X:"},
      {{device, QStringLiteral("/nonexistent/rv1x-port-5")},
       "No RV-1X answers on any of the 2 serial devices:",
       "An keinem der 2 seriellen Geräte antwortet ein RV-1X:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    for (const bool german : {false, true}) {
      // Emplaced only for German and destroyed at the end of each pass, so the English pass runs
      // without it.
      std::optional<testsupport::LanguageScope> language;
      if (german) language.emplace(QStringLiteral("de"));
      std::unique_ptr<WorkbenchWindow> window = openWindow();
      window->Analyzer().SetDeviceSource([devices = c.devices](hostapp::Probing probing) {
        return hostapp::listSerialDevices(devices, probing);
      });
      // Nothing is found in any of the cases: the one real device file stays silent.
      EXPECT_EQ(window->Analyzer().FindAnalyzers(), 0);
      const QString status = window->Analyzer().Status();
      EXPECT_TRUE(status.startsWith(QString::fromUtf8(german ? c.german : c.english)))
          << qPrintable(status);
    }
  }
}

TEST_F(WorkbenchTest, APortThatMayNotBeOpenedIsToldAsSuchNotAsSilent) {
  // Both entries use the same port, kPort, and differ only in their path and access text.
  const auto device = [](const char* file, const char* access) {
    hostapp::SerialDevice entry;
    entry.device = QLatin1String(file);
    entry.ports = {kPort};
    entry.access = QLatin1String(access);
    entry.accessReason = QStringLiteral("the reason");
    return entry;
  };
  const QList<hostapp::SerialDevice> devices{device("/dev/ttyUSB0", "no permission"),
                                             device("/dev/ttyUSB1", "Port unavailable")};
  workbench::storePort(0);
  std::unique_ptr<WorkbenchWindow> window = openWindow();
  workbench::AnalyzerPanel& panel = window->Analyzer();
  // The source ignores probing and returns the fixed list, so no device is ever opened.
  panel.SetDeviceSource([&](hostapp::Probing) { return devices; });
  EXPECT_EQ(panel.FindAnalyzers(), 0);
  auto* ports = panel.findChild<QComboBox*>(QStringLiteral("ports"));
  ASSERT_EQ(ports->count(), 2);
  EXPECT_EQ(ports->itemText(0), QStringLiteral("Port 3: /dev/ttyUSB0 - no permission"));
  // The access text "Port unavailable" shows in the list as "held by another program", while the
  // status line keeps the raw access text and its reason.
  EXPECT_EQ(ports->itemText(1), QStringLiteral("Port 3: /dev/ttyUSB1 - held by another program"));
  EXPECT_TRUE(panel.Status().endsWith(
      QStringLiteral("\nno permission: /dev/ttyUSB0, the reason\nPort unavailable: /dev/ttyUSB1, "
                     "the reason")))
      << qPrintable(panel.Status());
}

TEST_F(WorkbenchTest, TheAnalyzerBoxKeepsATraceOfTheNextRun) {
  // Qt's test mode moves the standard locations to test folders, so the trace file is not written
  // among the user's files; it is switched off again at the end.
  QStandardPaths::setTestModeEnabled(true);
  analyzer();
  std::unique_ptr<WorkbenchWindow> window = openWindow();
  workbench::AnalyzerPanel& panel = window->Analyzer();
  panel.SetPort(kPort);
  auto* box = panel.findChild<QCheckBox*>(QStringLiteral("traceNextRun"));
  ASSERT_NE(box, nullptr);
  box->setChecked(true);
  EXPECT_EQ(panel.Ask(), QStringLiteral("RV-12P/15"));
  // The box clears itself after one query, so only the next run is traced.
  EXPECT_FALSE(box->isChecked()) << "the next run only";
  const QString told = panel.Status().section(u'\n', 1);
  ASSERT_TRUE(told.startsWith(QStringLiteral("The trace of this run goes to ")))
      << qPrintable(told);
  // Example: "The trace of this run goes to /t/x.log." has a 30-character prefix, so mid(30) gives
  // "/t/x.log." and chopped(1) gives "/t/x.log".
  const QString file = told.mid(30).chopped(1);
  ui::openTrace(QString());  // ends it, so that the file is whole
  QFile trace(file);
  ASSERT_TRUE(trace.open(QIODevice::ReadOnly)) << qPrintable(file);
  const QString text = QString::fromUtf8(trace.readAll());
  // The trace must hold the probe of port 3 together with its answer.
  EXPECT_TRUE(text.contains(QStringLiteral(" query probe port 3: found RV-12P/15\n")))
      << qPrintable(text);
  trace.remove();
  QStandardPaths::setTestModeEnabled(false);
}

}  // namespace
}  // namespace workbenchtest
