// The technician's day at the workbench: a sequence built from the
// catalogue, saved and opened again, one setting changed through its
// editor and a standard picked, two tests run with the scripted operator on
// the simulated analyzer, the record written; and an analyzer that stops
// answering in the middle of a run.

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

#include "ScriptedOperator.h"
#include "WorkbenchFixture.h"

namespace workbenchtest {
namespace {

// What the desktop was asked to open.
class Viewer : public QObject {
  Q_OBJECT
 public:
  // Registering a handler for the "file" scheme makes QDesktopServices::openUrl of a local file
  // call open here instead of starting a desktop program, so the report can be checked with
  // nothing appearing on screen.
  Viewer() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
  // The handler points at this object's slot, so it is removed when the object goes and does not
  // outlive it.
  ~Viewer() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QList<QUrl> opened;
 public Q_SLOTS:
  void open(const QUrl& url) { opened.append(url); }
};

// Drives one sequence through its whole life: pruned from the catalogue to two tests, saved,
// reopened and edited, run on the simulated analyzer, then reopened again so that only the file
// can supply what the later checks read, and finally reported, exported and followed by a new
// sequence.
TEST_F(WorkbenchTest, BuildEditRunAndHandInASequence) {
  std::unique_ptr<WorkbenchWindow> window = openWindow();
  window->NewSequence();
  testsupport::saveScreenshot(*window, QStringLiteral("workbench-new"));
  // Charge time and sensitivity stay.
  selectRows(*window, {1, 3, 4, 5, 6});
  // The expected column has exactly two entries, so the new sequence must hold seven rows, with
  // rows 0 and 2 the only ones left after removing 1 and 3 to 6.
  button(*window, "removeTest")->click();
  EXPECT_EQ(column(*window, SequenceModel::TestColumn),
            (QStringList{QStringLiteral("Charge time test"), QStringLiteral("Sensitivity test")}));
  // The reopen below looks for path("sequence.xml"), so the save must land under this name.
  files_ = {QStringLiteral("sequence.xml")};
  button(*window, "saveAs")->click();
  // On failure the notice is printed to show why the window still counts as modified.
  EXPECT_FALSE(window->Modified()) << qPrintable(window->Notice());

  // Assigning a new window destroys the first one, so the edits that follow are made on a copy
  // loaded from the saved file.
  window = openWindow();
  ASSERT_TRUE(window->OpenSequence(path(QStringLiteral("sequence.xml"))));
  // These exact values come back later in the record and in the CSV line.
  for (auto [field, text] :
       {std::pair{"deviceModel", "Lifeline 9"}, std::pair{"deviceSerial", "LL9-20417"},
        std::pair{"deviceAsset", "BME-0815"}, std::pair{"technician", "R. Okafor"}})
    typeInto(window->findChild<QLineEdit*>(QLatin1String(field)), QLatin1String(text));
  // The dialog's handling is set up before the double-click that opens row 0's settings; the 200
  // typed here must then read "200 J" in the settings column.
  inSettingsDialog([](host::HostDialogWindow& dialog) {
    typeInto(dialog.findChild<QLineEdit*>(QStringLiteral("txtEnergy")), QStringLiteral("200"));
    press(dialog, QDialogButtonBox::Ok);
  });
  doubleClickRow(*window, 0);
  EXPECT_EQ(window->Model().index(0, SequenceModel::SettingsColumn).data().toString(),
            QStringLiteral("200 J"))
      << qPrintable(window->Notice());
  // The standard is chosen through the model rather than the view, and a true result means the
  // value was accepted; this change is what makes the window modified again.
  EXPECT_TRUE(window->Model().setData(window->Model().index(1, SequenceModel::StandardColumn),
                                      QStringLiteral("Workshop")));
  EXPECT_TRUE(window->Modified());
  EXPECT_EQ(column(*window, SequenceModel::StandardColumn),
            (QStringList{QStringLiteral("IEC 60601-2-4"), QStringLiteral("Workshop")}));

  // Only the call's effect is needed here; its returned simulator is used only in the next test.
  analyzer();
  window->Analyzer().SetPort(kPort);
  {
    // The scripted operator lives only in this block, so its guide count covers just this run.
    host::ScriptedOperator person;
    person.SetPace(20);
    button(*window, "runAll")->click();
    // One guide is shown per test, so two tests give two.
    EXPECT_EQ(person.GuidesSeen(), 2);
  }
  // The bench delivered the 200 J asked for; the workshop's limits judged
  // the sensitivity.
  EXPECT_EQ(column(*window, SequenceModel::VerdictColumn),
            (QStringList{QStringLiteral("Passed"), QStringLiteral("Passed")}))
      << qPrintable(window->Notice());
  EXPECT_TRUE(window->Notice().contains(QStringLiteral("Passed: 2, Failed: 0, Not judged: 0")))
      << qPrintable(window->Notice());
  // The standard change set Modified before the run; false here shows the run itself saved the
  // sequence.
  EXPECT_FALSE(window->Modified()) << "the run wrote the sequence's file";
  EXPECT_TRUE(button(*window, "runAll")->isEnabled());
  testsupport::saveScreenshot(*window, QStringLiteral("workbench-after-run"));

  // Everything is kept in the file, which the window lets go when it closes.
  const int columns[] = {SequenceModel::TestColumn, SequenceModel::SettingsColumn,
                         SequenceModel::StandardColumn, SequenceModel::VerdictColumn};
  // The columns are captured before the window closes so the reopened window can be compared
  // against them.
  QList<QStringList> shown;
  for (int c : columns) shown.append(column(*window, c));
  window.reset();
  std::unique_ptr<WorkbenchWindow> reopened = openWindow();
  ASSERT_TRUE(reopened->OpenSequence(path(QStringLiteral("sequence.xml"))));
  // All but the verdicts read as before; those are an earlier run's now.
  for (int i = 0; i < int(std::size(columns)) - 1; ++i)
    EXPECT_EQ(column(*reopened, columns[i]), shown.at(i)) << columns[i];
  // Reloaded verdicts keep their value but are marked as coming from an earlier run.
  EXPECT_EQ(column(*reopened, SequenceModel::VerdictColumn),
            (QStringList{QStringLiteral("Passed (earlier run)"),
                         QStringLiteral("Passed (earlier run)")}));
  testsupport::saveScreenshot(*reopened, QStringLiteral("workbench-earlier-run"));
  const host::SequenceRecord record = reopened->Sequence().Record();
  EXPECT_EQ(record.device,
            (host::DeviceUnderTest{QStringLiteral("Lifeline 9"), QStringLiteral("LL9-20417"),
                                   QStringLiteral("BME-0815")}));
  EXPECT_EQ(record.technician, QStringLiteral("R. Okafor"));
  // A non-empty end shows the run's end time was written to the file and read back.
  EXPECT_FALSE(record.ended.isEmpty());

  // The viewer must exist before the click so the report's openUrl reaches it.
  Viewer viewer;
  button(*reopened, "report")->click();
  const QString pdf = path(QStringLiteral("sequence.pdf"));
  // Exactly one URL is expected: the PDF written beside the sequence file.
  EXPECT_EQ(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(pdf)}) << qPrintable(reopened->Notice());
  QFile report(pdf);
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  // A PDF file begins with the bytes "%PDF".
  EXPECT_TRUE(report.read(5).startsWith("%PDF"));
  button(*reopened, "export")->click();
  QFile csv(path(QStringLiteral("sequence.csv")));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << qPrintable(reopened->Notice());
  const QList<QByteArray> lines = csv.readAll().split('\n');
  ASSERT_GE(lines.size(), 5);
  EXPECT_TRUE(lines.at(1).startsWith("Lifeline 9,LL9-20417,BME-0815,R. Okafor,"))
      << lines.at(1).toStdString();
  // The setting's code and its value of 200 each appear as a separate comma-delimited field.
  EXPECT_TRUE(lines.at(1).contains(",ENGY,")) << lines.at(1).toStdString();
  EXPECT_TRUE(lines.at(1).contains(",200,")) << lines.at(1).toStdString();

  // The next sequence is offered the technician.
  std::unique_ptr<WorkbenchWindow> next = openWindow();
  // The technician was typed into an earlier window, so the name must be remembered beyond that
  // window's lifetime.
  next->NewSequence();
  EXPECT_EQ(next->findChild<QLineEdit*>(QStringLiteral("technician"))->text(),
            QStringLiteral("R. Okafor"));
}

// The simulator falls silent once the first test reaches "running". Both tests then end as Not
// performed, yet both guides are still shown and the window leaves its running state; after the
// fault is cleared, row 0 runs alone and passes.
TEST_F(WorkbenchTest, AnAnalyzerThatStopsAnsweringEndsItsTestAndTheWindowGoesOn) {
  std::unique_ptr<WorkbenchWindow> window = openWindow();
  window->NewSequence();
  // This leaves rows 0 and 1, the charge time test first.
  selectRows(*window, {2, 3, 4, 5, 6});
  button(*window, "removeTest")->click();
  typeSerial(*window);
  files_ = {QStringLiteral("cable.xml")};
  // Save is called directly; the assertion stops the test if nothing was written.
  ASSERT_TRUE(window->Save());
  // The reference is captured by the state hook below so the fault can be switched on during the
  // run.
  rv1xsim::Simulator& simulated = analyzer();
  window->Analyzer().SetPort(kPort);
  {
    host::ScriptedOperator person;
    person.SetPace(20);
    // The cable comes out as the first test runs.
    person.SetStateHook([&](QWidget&, rt::Long, const QString& state) {
      if (state == QLatin1String("running"))
        simulated.update([](rv1xsim::SimulatorOptions& options) { options.faults.silent = true; });
    });
    button(*window, "runAll")->click();
    // The second test still shows its guide even though the analyzer no longer answers.
    EXPECT_EQ(person.GuidesSeen(), 2);
  }
  EXPECT_EQ(column(*window, SequenceModel::VerdictColumn),
            (QStringList{QStringLiteral("Not performed"), QStringLiteral("Not performed")}));
  EXPECT_FALSE(window->Running());

  // Mended, the first test runs on its own.
  simulated.update([](rv1xsim::SimulatorOptions& options) { options.faults.silent = false; });
  // Only row 0 is selected, so runSelected runs just that test.
  selectRows(*window, {0});
  {
    host::ScriptedOperator person;
    person.SetPace(20);
    button(*window, "runSelected")->click();
    // One selected test gives one guide.
    EXPECT_EQ(person.GuidesSeen(), 1);
  }
  EXPECT_EQ(column(*window, SequenceModel::VerdictColumn),
            (QStringList{QStringLiteral("Passed"), QStringLiteral("Not performed")}))
      << qPrintable(window->Notice());
  // The summary counts only the test that ran, with no Not performed count for the unselected row.
  EXPECT_TRUE(window->Notice().startsWith(
      QStringLiteral("The run has ended: Passed: 1, Failed: 0, Not judged: 0. ")))
      << "only the test run is counted: " << qPrintable(window->Notice());
}

// The guide is modal to the whole application; the small window beside it
// is the guide's own, and its button reaches the run.
TEST_F(WorkbenchTest, StopAfterThisTestFromBesideTheGuide) {
  std::unique_ptr<WorkbenchWindow> window = openWindow();
  window->NewSequence();
  selectRows(*window, {2, 3, 4, 5, 6});
  button(*window, "removeTest")->click();
  typeSerial(*window);
  files_ = {QStringLiteral("stop.xml")};
  analyzer();
  window->Analyzer().SetPort(kPort);
  // These values are filled in inside the hook and checked after the block, because a failed check
  // inside the lambda only returns from the lambda.
  QString progress;
  QStringList verdicts;
  {
    host::ScriptedOperator person;
    person.SetPace(20);
    person.SetStateHook([&](QWidget&, rt::Long, const QString& state) {
      // The stop is pressed only once the test has actually started running.
      if (state != QLatin1String("running")) return;
      QWidget* companion = nullptr;
      // The companion is found among the top-level widgets by its object name, and only while it
      // is visible.
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("runCompanion") && top->isVisible()) companion = top;
      ASSERT_TRUE(companion);
      progress = companion->findChild<QLabel*>(QStringLiteral("runProgress"))->text();
      // Captured mid-run, row 0 reads "Running..." while row 1 has not started.
      verdicts = column(*window, SequenceModel::VerdictColumn);
      testsupport::saveScreenshot(*companion, QStringLiteral("workbench-run-companion"));
      // Through the window system, where a modal window blocks others.
      auto* stop = companion->findChild<QPushButton*>(QStringLiteral("companionStop"));
      // The click goes to the companion's QWindow at the button's centre, mapped into companion
      // coordinates, so it travels through window event delivery rather than a direct click()
      // call.
      QTest::mouseClick(companion->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        stop->mapTo(companion, stop->rect().center()));
    });
    button(*window, "runAll")->click();
    // Stopping after the first test means the second test's guide is never shown.
    EXPECT_EQ(person.GuidesSeen(), 1);
  }
  EXPECT_EQ(progress, QStringLiteral("Test 1 of 2: Charge time test"));
  EXPECT_EQ(verdicts, (QStringList{QStringLiteral("Running..."), QStringLiteral("Not performed")}));
  EXPECT_EQ(column(*window, SequenceModel::VerdictColumn),
            (QStringList{QStringLiteral("Passed"), QStringLiteral("Not performed")}));
  // Unlike a selected run, the stopped run's summary also counts the test it left not performed.
  EXPECT_TRUE(window->Notice().startsWith(QStringLiteral(
      "Stopped after a test: Passed: 1, Failed: 0, Not judged: 0, Not performed: 1.")))
      << qPrintable(window->Notice());
}

}  // namespace
}  // namespace workbenchtest

#include "WorkbenchRunTest.moc"
