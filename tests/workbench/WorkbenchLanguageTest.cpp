// The workbench speaks the host's language, as the rest of the host does.

#include <QToolButton>

#include "LanguageScope.h"
#include "RunTally.h"
#include "ScriptedOperator.h"
#include "WorkbenchFixture.h"

namespace workbenchtest {
namespace {

TEST_F(WorkbenchTest, TheWindowSpeaksTheHostsLanguage) {
  // The scope is made before the window is opened and lasts the whole test, so the window builds
  // every text it shows while German is in force.
  const testsupport::LanguageScope german(QStringLiteral("de"));
  std::unique_ptr<WorkbenchWindow> window = openWindow();
  // A new sequence fills the model with its default rows, so row 0 has a verdict cell to read.
  window->NewSequence();
  // The ampersand marks the button's keyboard mnemonic, so it is part of the text compared.
  EXPECT_EQ(button(*window, "runAll")->text(), QStringLiteral("A&lle ausführen"));
  EXPECT_EQ(window->Model().headerData(SequenceModel::SettingsColumn, Qt::Horizontal).toString(),
            QStringLiteral("Einstellungen"));
  // A fresh sequence holds no result, so row 0's verdict reads as not performed.
  EXPECT_EQ(window->Model().index(0, SequenceModel::VerdictColumn).data().toString(),
            QStringLiteral("Nicht durchgeführt"));
  // Only the start is pinned, since the notice goes on with text this test does not fix; a failure
  // prints the whole notice.
  EXPECT_TRUE(window->Notice().startsWith(QStringLiteral("Eine neue Sequenz")))
      << qPrintable(window->Notice());
  EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("RV-1X-Werkbank - Neue Sequenz")))
      << qPrintable(window->windowTitle());
  testsupport::saveScreenshot(*window, QStringLiteral("workbench-german"));
}

// The guide's caption and buttons, the settings summaries and the settings
// dialog with Qt's own buttons follow the language; the stored values do
// not.
TEST_F(WorkbenchTest, TheGuideTheSummariesAndQtsOwnButtonsSpeakTheHostsLanguage) {
  // Declared outside the inner block so the window outlives the German scope; it is replaced by an
  // English one after the block.
  std::unique_ptr<WorkbenchWindow> window;
  {
    const testsupport::LanguageScope german(QStringLiteral("de"));
    window = openWindow();
    window->NewSequence();
    // Rows 6, 0 and 2 show three kinds of summary: a count of steps, an energy with its unit, and
    // a load label that goes on past the comma.
    EXPECT_EQ(window->Model().index(6, SequenceModel::SettingsColumn).data().toString(),
              QStringLiteral("1 Schritt"));
    EXPECT_EQ(window->Model().index(0, SequenceModel::SettingsColumn).data().toString(),
              QStringLiteral("360 J"));
    EXPECT_TRUE(window->Model()
                    .index(2, SequenceModel::SettingsColumn)
                    .data()
                    .toString()
                    .startsWith(QStringLiteral("Feste Last, ")));
    // Filled inside the dialog's callback and checked only once the double-click below has opened
    // and closed the dialog.
    QString title;
    QString cancel;
    // The callback is armed here and runs when the double-click on row 0 opens the settings
    // dialog; it presses Cancel itself so the test goes on.
    inSettingsDialog([&](host::HostDialogWindow& dialog) {
      title = dialog.windowTitle();
      // The Cancel button's text comes from QDialogButtonBox, so this checks Qt's own translation
      // rather than the host's strings.
      cancel = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
      testsupport::saveScreenshot(dialog, QStringLiteral("workbench-settings-german"));
      press(dialog, QDialogButtonBox::Cancel);
    });
    doubleClickRow(*window, 0);
    // The separator is an en dash, not a hyphen.
    EXPECT_TRUE(title.startsWith(QStringLiteral("Einstellungen – "))) << qPrintable(title);
    EXPECT_EQ(cancel, QStringLiteral("Abbrechen"));

    // Removing rows 1 to 6 leaves only row 0, so the run opens one guide, as checked below.
    selectRows(*window, {1, 2, 3, 4, 5, 6});
    button(*window, "removeTest")->click();
    typeSerial(*window);
    // Names the file the run is given when it asks where its results go.
    files_ = {QStringLiteral("deutsch.xml")};
    analyzer();
    window->Analyzer().SetPort(kPort);
    QString caption;
    QStringList buttons;
    {
      // The scripted operator lives only in this block; its guide count is read before it goes.
      host::ScriptedOperator person;
      person.SetPace(20);
      person.SetStateHook([&](QWidget& guide, rt::Long, const QString& state) {
        // The hook fires on every state of every guide; the empty caption lets only the first
        // "opened" be recorded.
        if (state != QLatin1String("opened") || !caption.isEmpty()) return;
        caption = guide.window()->windowTitle();
        // A button missing from the guide is skipped, so the five expected texts also show that
        // all five were found.
        for (const char* name : {"button101", "button102", "button103", "button202", "button301"})
          if (auto* each = guide.window()->findChild<QToolButton*>(QLatin1String(name)))
            buttons.append(each->text());
        testsupport::saveScreenshot(*guide.window(), QStringLiteral("workbench-guide-german"));
      });
      // The click returns once the run is over, which is why the guide count can be checked right
      // after it.
      button(*window, "runAll")->click();
      EXPECT_EQ(person.GuidesSeen(), 1);
    }
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Prüfassistent - "))) << qPrintable(caption);
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Abbruch"), QStringLiteral("Auslassen"),
                                    QStringLiteral("Zurück"), QStringLiteral("Start"),
                                    QStringLiteral("Weiter")}));
    // Stored as it always is, whatever the language shown.
    EXPECT_TRUE(window->Sequence().ToXml().contains(QStringLiteral("<PresetEnergy>360<")));
    EXPECT_FALSE(window->Sequence().ToXml().contains(QStringLiteral("Feste Last")));
  }
  // Back in English, Qt's own buttons are too.
  window = openWindow();
  // Never shown and given no parent; only its button's text is read.
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

TEST(WorkbenchTally, TheRunsEndIsToldInTheHostsLanguage) {
  // The five fields give 2 passed, 0 failed, 1 not judged and 3 not performed; the fourth field,
  // 0, has no word in the sentence.
  const hostapp::SequenceRun::Tally tally{2, 0, 1, 0, 3};
  EXPECT_EQ(workbench::tallyWords(tally),
            QStringLiteral("Passed: 2, Failed: 0, Not judged: 1, Not performed: 3"));
  // Made after the English check, so the same tally is told first in English and then in German.
  const testsupport::LanguageScope german(QStringLiteral("de"));
  EXPECT_EQ(workbench::tallyWords(tally),
            QStringLiteral("Bestanden: 2, Nicht bestanden: 0, Nicht beurteilt: 1, "
                           "Nicht durchgeführt: 3"));
}

}  // namespace
}  // namespace workbenchtest
