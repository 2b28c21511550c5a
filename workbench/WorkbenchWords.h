/*
 * Each constant below is one text: its number, "::", then its English wording. The window and its
 * panels pass a constant, with up to two values, to text(), which hands the whole key to the
 * host's language service and returns the wording with the values filled in. Ask for texts only
 * through text(), never show a constant directly, so the key is never shown with its number in
 * front. The wording of a number is the same wherever that number is used, so a text shared with
 * the report must not be reworded here for the workbench alone.
 */
#pragma once
// The workbench's texts, by text number, in the host's language like the
// rest of the host (LanguageService.h: the German ones in
// resources/languages/de.lang, English where a table lacks one). A text
// takes two parameters at most, "%%1" and "%%2". The words the record's
// report shares (device, model, technician, standard, ...) are the report's
// own numbers.

#include <QString>
#include <QVariantList>

#include "services/LanguageService.h"

namespace workbench {
namespace words {

// The window.
inline constexpr char Title[] = "1100::RV-1X workbench";
inline constexpr char Untitled[] = "1101::New sequence";
// A Qt file-dialog filter: ";;" separates the choices, and the patterns in parentheses are what
// the dialog filters by. A translation keeps "(*.xml)", "(*)" and the ";;" unchanged, or the
// dialog no longer filters.
inline constexpr char SequenceFiles[] = "1102::Test sequences (*.xml);;All files (*)";
inline constexpr char SimulatorNotStarted[] = "1103::The simulated analyzer could not be started.";
inline constexpr char SequenceBox[] = "1104::Sequence";
// The "&" marks the Alt key Qt underlines in a button or label. A translation keeps one "&" per
// text and should avoid two texts in the same box sharing a letter, e.g. here a, r, u and d.
inline constexpr char AddTest[] = "1105::&Add test";
inline constexpr char Remove[] = "1106::&Remove";
inline constexpr char MoveUp[] = "1107::Move &up";
inline constexpr char MoveDown[] = "1108::Move &down";
inline constexpr char FromCatalogue[] = "1109::From the &catalogue:";
// The "\n" breaks the hint over three lines so it stays narrow beside the table; a translation may
// move them but should keep the text as narrow.
inline constexpr char EditHint[] =
    "1110::Double-click a test, or press\nEnter, to change its settings;\non its verdict, to see "
    "its result.";
inline constexpr char RunBox[] = "1111::Run";
inline constexpr char RunAll[] = "1112::Run a&ll";
inline constexpr char RunSelected[] = "1113::Run s&elected";
inline constexpr char StopAfter[] = "1114::S&top after this test";
inline constexpr char RecordBox[] = "1115::Record";
inline constexpr char Report[] = "1116::Re&port";
inline constexpr char Open[] = "1117::&Open...";
inline constexpr char Save[] = "1118::&Save";
inline constexpr char SaveAs[] = "1119::Sa&ve as...";
inline constexpr char Export[] = "1120::E&xport";
// %%1 and %%2 are filled in the order of the values given to text(). A translation may move them
// within the sentence but must keep both.
inline constexpr char NotOpened[] = "1121::%%1 was not opened: %%2";
inline constexpr char Opened[] = "1122::Opened %%1.";
inline constexpr char OpenedKeptAsStored[] =
    "1123::Opened %%1; what could not be read is kept as it was stored: %%2";
inline constexpr char NewSequence[] =
    "1125::A new sequence of the whole catalogue; save it to keep it.";
inline constexpr char NoSuchTest[] = "1126::The plug-in gives no test %%1.";
inline constexpr char Added[] = "1127::%%1 added.";
inline constexpr char EntryNotEditable[] =
    "1128::This entry could not be read, so it cannot be edited: %%1";
inline constexpr char SettingsKept[] =
    "1129::The stored settings of %%1 could not be read; they are kept as stored and not edited.";
inline constexpr char SettingsChanged[] = "1130::The settings of %%1 changed.";
inline constexpr char NoSettings[] = "1131::%%1 has no settings to edit.";
inline constexpr char OpenTitle[] = "1132::Open a test sequence";
inline constexpr char SaveTitle[] = "1133::Save the test sequence";
inline constexpr char Saved[] = "1134::Saved %%1.";
inline constexpr char NotWritten[] = "1135::%%1 was not written: %%2";
// Told instead of writing when the file differs from how the window last read or wrote it; the
// sentence names both ways out, so it should keep both.
inline constexpr char ChangedOnDisk[] =
    "1136::%%1 has changed since it was opened here, so it is not written over: save the "
    "sequence as another file, or open it again.";
inline constexpr char SaveFirst[] =
    "1137::The sequence has changes that are not saved. Save them first?";
inline constexpr char ReportNotWritten[] = "1138::The report was not written: %%1";
inline constexpr char ReportIs[] = "1139::The report is %%1.";
inline constexpr char ReportNoViewer[] =
    "1140::The report is %%1; no viewer could be opened for it.";
inline constexpr char Exported[] = "1141::The measurements are in %%1.";
inline constexpr char SelectToRun[] =
    "1142::Select the tests to run; an unreadable entry is never run.";
inline constexpr char Stopping[] = "1143::The run stops after this test.";
inline constexpr char NothingToRun[] = "1144::The sequence holds no test to run.";
inline constexpr char ChoosePortFirst[] = "1145::Choose the analyzer's port first.";
// %%1 is the port the run was to use. The text asks for the cable and power to be checked before
// running again, because nothing answered there.
inline constexpr char NoAnalyzerOnPort[] =
    "1146::No analyzer answers on port %%1: check its cable and that it is on, then run again.";
inline constexpr char RunNotStarted[] =
    "1147::%%1 could not be written, so the run does not start.";
// Filled with the test's place and the count, e.g. the values 3 and 7 give "Test 3 of 7".
inline constexpr char Progress[] = "1148::Test %%1 of %%2";
inline constexpr char RunningOnPort[] = "1149::Running on port %%1...";
inline constexpr char ResultsLost[] =
    "1150::The results could not be written to %%1: save the sequence as another file to keep "
    "them.";
inline constexpr char RunEnded[] = "1151::The run has ended: %%1. The results are in %%2.";
inline constexpr char RunStopped[] = "1152::Stopped after a test: %%1. The results are in %%2.";
// The quoted words repeat the StopAfter button's text without its "&"; when that button's wording
// changes, this one must change with it, or the advice names a button that is not there.
inline constexpr char RunUnderWay[] =
    "1188::A run is under way: that waits until it has ended (\"Stop after this test\" ends it).";

// %%1 is what is to be removed; the question is asked before Delete removes the selected tests.
inline constexpr char RemoveAsk[] = "1400::Remove %%1 from the sequence?";
inline constexpr char Removed[] = "1401::%%1 removed.";
inline constexpr char Moved[] = "1402::%%1 moved to place %%2.";
inline constexpr char SequenceChanged[] =
    "1403::The sequence has changed; save it to keep the change.";
// The question asked before a run whose device has an empty serial number; a No answer sends the
// technician back to type it.
inline constexpr char NoSerialAsk[] =
    "1404::The device's serial number is empty, so the record cannot be traced to a device. "
    "Go on without it?";
inline constexpr char FolderNotWritable[] =
    "1405::%%1 was not written: the folder %%2 cannot be written.";
// The same refusal as FolderNotWritable with a question added; the answer decides whether Save as
// is offered, so it must stay a yes-or-no question.
inline constexpr char WriteElsewhere[] =
    "1406::%%1 was not written: the folder %%2 cannot be written. Save the sequence in another "
    "folder (Save as), and write it there?";
inline constexpr char SerialFirst[] = "1407::Type the device's serial number first.";

// The sequence's rows.
inline constexpr char TestHeader[] = "255::Test";
// The column headers mix numbers shared with other host texts (255, 257, 235) and the workbench's
// own (1153), so only the latter may be reworded for the table alone.
inline constexpr char SettingsHeader[] = "1153::Settings";
inline constexpr char StandardHeader[] = "257::Standard";
inline constexpr char VerdictHeader[] = "235::Verdict";
inline constexpr char Unreadable[] = "1154::Unreadable";
inline constexpr char Running[] = "1155::Running...";
inline constexpr char Operator[] = "262::Operator";
// Shown in place of settings or a result that could not be read; the entry itself is kept as it
// was stored.
inline constexpr char SettingsNotRead[] = "1156::(stored settings not read)";
inline constexpr char ResultNotRead[] = "1157::(stored result not read)";
inline constexpr char TestElement[] = "1158::Test element";
inline constexpr char EarlierRun[] = "1196::%%1 (earlier run)";
inline constexpr char MeasuredAt[] = "1197::Measured %%1 in an earlier run";
inline constexpr char AnotherDevice[] =
    "1198::The results were measured on %%1, not on %%2: the run starts from the sequence's "
    "settings and limits only, in a file of its own.";
inline constexpr char AnotherDevicesRecord[] =
    "1199::%%1 holds the record of another device; choose another file.";

// A test's stored result, to look at.
inline constexpr char ShowResult[] = "1470::Sho&w result";
inline constexpr char ResultTitle[] = "1471::Result - %%1";
inline constexpr char VerdictLabel[] = "1472::Verdict:";
inline constexpr char MeasuredLabel[] = "1473::Measured:";
inline constexpr char StandardLabel[] = "1474::Standard:";
inline constexpr char EarlierResult[] =
    "1475::This result comes from an earlier run: run the test again to measure it anew.";
inline constexpr char NoResult[] = "1476::%%1 holds no result yet: run it to see one here.";
inline constexpr char ResultKept[] =
    "1477::The stored result of %%1 could not be read; it is kept as it was stored.";
inline constexpr char SelectForResult[] = "1478::Select the test whose result to show.";
inline constexpr char EntryUnreadable[] = "1479::This entry could not be read: %%1";

// The analyzer.
inline constexpr char AnalyzerBox[] = "250::Analyzer";
inline constexpr char ChoosePort[] =
    "1160::Choose the port the analyzer is on, or press \"Find analyzers\".";
inline constexpr char PortEntry[] = "1161::Port %%1: %%2";
inline constexpr char NoPortNumber[] = "1162::%%1 - no port number opens it";
inline constexpr char NotThere[] = "1163::%%1 - not there";
inline constexpr char NothingAnswers[] = "1164::%%1 - nothing answers";
inline constexpr char NoPortChosen[] = "1165::No port chosen";
inline constexpr char FindAnalyzers[] = "1166::&Find analyzers";
// The quoted words repeat the FindAnalyzers button's text without its "&" and must follow any
// change to it.
inline constexpr char RunsUsePortFind[] =
    "1167::Runs use port %%1; \"Find analyzers\" asks every port.";
inline constexpr char FoundOn[] = "1168::%%1 on port %%2";
// %%1 is a count of serial devices asked, e.g. 4 gives "any of the 4 serial devices".
inline constexpr char NoneAnswers[] =
    "1169::No RV-1X answers on any of the %%1 serial devices: check its cable and that it is on "
    "and in remote mode.";
inline constexpr char Found[] = "1170::Found: %%1. Runs use port %%2.";
inline constexpr char PortNotFound[] = "1171::Port %%1 - not found";
// Told when the chosen port could not be kept in the registry.
inline constexpr char PortNotKept[] = "1172::The port could not be kept in the registry.";
inline constexpr char RunsUsePort[] = "1173::Runs use port %%1.";
inline constexpr char Port[] = "1174::Port %%1";
inline constexpr char NoAnswerOnPort[] = "1175::No RV-1X answers on port %%1.";
inline constexpr char AnswersOnPort[] = "1176::%%1 answers on port %%2.";
inline constexpr char SimulatedOnPort[] = "1177::%%1 - the simulated analyzer";
inline constexpr char NoPermissionEntry[] = "1178::%%1 - no permission";
inline constexpr char HeldEntry[] = "1179::%%1 - held by another program";
inline constexpr char TraceNextRun[] = "1184::&Keep a trace of the next run";
// %%1 is where the trace of the run is written.
inline constexpr char TraceKept[] = "1189::The trace of this run goes to %%1.";

// The device under test.
inline constexpr char DeviceBox[] = "244::Device under test";
inline constexpr char ModelHint[] = "1180::the defibrillator's make and model";
inline constexpr char SerialHint[] = "1181::its serial number";
inline constexpr char AssetHint[] = "1182::the hospital's asset number";
inline constexpr char TechnicianHint[] = "1183::who tests it";
// The fields' labels, each with its Alt key.
inline constexpr char ModelLabel[] = "1443::&Model:";
inline constexpr char SerialLabel[] = "1444::Ser&ial number:";
inline constexpr char AssetLabel[] = "1445::Asset &number:";
inline constexpr char TechnicianLabel[] = "1446::Tec&hnician:";

// Beside the guide, and the settings dialog.
inline constexpr char CompanionTitle[] = "1185::Sequence run";
// Shown in the companion window beside the guide once "Stop after this test" is pressed; Stopping,
// in the window's line, tells the same.
inline constexpr char StoppingAfter[] = "1186::Stopping after this test";
inline constexpr char SettingsTitle[] = "1187::Settings - %%1";

// The text of that key in the host's language, its parameters filled in.
inline QString text(const char* key, const QVariantList& parameters = {}) {
  // The whole key, number included, goes to host::translated; only the UTF-8 conversion happens
  // here. Texts without parameters are called with the empty default list. For example,
  // text(words::Progress, {3, 7}) returns the wording in the host's language with 3 and 7 in place
  // of %%1 and %%2. Values beyond the two a text names are never shown.
  return host::translated(QString::fromUtf8(key), parameters);
}

}  // namespace words
}  // namespace workbench
