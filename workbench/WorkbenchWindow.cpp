/*
 * Holds the workbench's window: analyzer and device panels on top, the sequence panel in the
 * middle, and a notice line and run and record buttons below. The window owns the SequenceDocument
 * that model_ shows, along with its file path and the lock on it. It also keeps a read-only flag,
 * a modified flag, and the device the document's results were measured on (resultsDevice_). Every
 * button and key runs its work inside guarded, so a thrown error becomes a problem on the notice
 * line. Most actions first call RunUnderWay and stop while a run is on. Saving writes the device
 * panel into the document, locks the file and records its state on disk. A run saves first, then
 * prepares the analyzer and runs to the end within one call.
 */
#include "WorkbenchWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "AnalyzerPanel.h"
#include "AnalyzerPort.h"
#include "DevicePanel.h"
#include "FileState.h"
#include "Guarded.h"
#include "NoticeLine.h"
#include "PlugInHost.h"
#include "RecordButtons.h"
#include "RecordOwner.h"
#include "ResultView.h"
#include "RunButtons.h"
#include "RunCompanion.h"
#include "RunPreparation.h"
#include "RunShown.h"
#include "RunTally.h"
#include "SequenceModel.h"
#include "SequencePanel.h"
#include "SequenceReport.h"
#include "SequenceRun.h"
#include "SettingsEditing.h"
#include "SimulatedAnalyzer.h"
#include "SimulatedBench.h"
#include "WorkbenchStore.h"
#include "WorkbenchWords.h"
#include "com/RegisteredName.h"
#include "elements/TestName.h"
#include "runtime/Diagnostics.h"
#include "runtime/ErrorHandling.h"
#include "sequence/SequenceDocument.h"
#include "sequence/SequenceExport.h"
#include "services/ErrorService.h"
#include "typelib/IPlugIn.h"
#include "typelib/ITestElement.h"
#include "ui/Form.h"
#include "ui/MessageBoxes.h"
#include "ui/MessageLoop.h"
#include "ui/PictureFile.h"
#include "xml/StoredTags.h"

namespace workbench {

namespace {

// Wide enough for the German texts of every column and button (the layout's
// least width is about 950).
constexpr int kWidth = 1040;
constexpr int kHeight = 620;

// Load problems become one text each, joined later into a single notice.
QStringList descriptionsOf(const QList<rt::RuntimeError>& errors) {
  QStringList texts;
  for (const rt::RuntimeError& error : errors) texts.append(error.Description());
  return texts;
}

// A sequence typed without an extension is given the one Open looks for.
QString withSequenceExtension(const QString& path) {
  // "record" becomes "record.xml"; "record.v2" keeps its suffix "v2" and is left as typed.
  return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".xml") : path;
}

}  // namespace

WorkbenchWindow::WorkbenchWindow(host::IPlugInPtr plugIn, hostapp::CommonOptions options,
                                 QWidget* parent)
    : QWidget(parent),
      plugIn_(std::move(plugIn)),
      options_(std::move(options)),
      sequence_(std::make_unique<host::SequenceDocument>()) {
  setObjectName(QStringLiteral("workbench"));
  // Creates model_, table_, the panels and notice_, which every following call needs.
  BuildWindow();
  resize(kWidth, kHeight);
  model_->SetSequence(sequence_.get());
  UpdateTitle();
  UpdateButtons();
  // The simulated analyzer stands on the port chosen before (port 1 the
  // first time), listed with the others.
  if (options_.simulate) {
    // storedPort() is 0 when none was kept, giving port 1.
    const int port = storedPort() ? storedPort() : 1;
    // A refusal is printed by StartSimulator; the window only tells that the analyzer did not
    // start.
    if (StartSimulator(port)) {
      // Listed first, so the port set next is among the listed ones.
      analyzer_->ListDevices();
      analyzer_->SetPort(port);
    } else {
      Tell(words::text(words::SimulatorNotStarted), true);
    }
  }
}

WorkbenchWindow::~WorkbenchWindow() {
  // The view lets go of the model's rows before the document goes.
  model_->SetSequence(nullptr);
}

// notice_ exists before anything can call Tell. BuildSequencePanel must run before BuildButtons:
// the first assigns editing_ and the second appends to it.
void WorkbenchWindow::BuildWindow() {
  analyzer_ = new AnalyzerPanel(this);
  connect(analyzer_, &AnalyzerPanel::Problem, this,
          [this](const QString& why) { Tell(why, true); });

  device_ = new DevicePanel(this);
  // Any edit of the device fields marks the sequence as changed.
  connect(device_, &DevicePanel::Edited, this, [this] { Changed(); });

  auto* top = new QHBoxLayout;
  top->addWidget(analyzer_, 3);
  top->addWidget(device_, 2);

  notice_ = new NoticeLine(this);
  // Ctrl+Q closes the window, asking about changes not saved as closing does.
  auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  quit->setObjectName(QStringLiteral("quit"));
  // close() goes through closeEvent, which refuses during a run and asks about unsaved changes.
  connect(quit, &QShortcut::activated, this, [this] { close(); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  // Stretch 1 gives the sequence table the spare height.
  layout->addWidget(BuildSequencePanel(), 1);
  layout->addWidget(notice_);
  layout->addWidget(BuildButtons());
}

QWidget* WorkbenchWindow::BuildSequencePanel() {
  model_ = new SequenceModel(this);
  connect(model_, &SequenceModel::Edited, this, [this] { Changed(); });
  const auto tell = [this](const QString& why) { Tell(why, true); };
  // Opening a row and Delete run inside guarded too. tell also goes to the standard lists, for a
  // standard that could not be picked.
  sequencePanel_ = new SequencePanel(
      model_, plugIn_,
      {[this, tell](int row, int column) { guarded([&] { OpenRow(row, column); }, tell); },
       [this, tell] { guarded([&] { AskToRemoveSelected(); }, tell); }, tell},
      this);
  table_ = &sequencePanel_->Table();
  // The panel has already set the model, so the selection model exists here. Remove and Move
  // follow the selection.
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { UpdateButtons(); });
  // ChosenTest gives 0 when the catalogue is empty.
  Connect(sequencePanel_->AddButton(), [this] { AddTest(sequencePanel_->ChosenTest()); });
  Connect(sequencePanel_->RemoveButton(), [this] { RemoveSelected(); });
  Connect(sequencePanel_->MoveUpButton(), [this] { MoveSelected(-1); });
  Connect(sequencePanel_->MoveDownButton(), [this] { MoveSelected(1); });
  // With nothing selected the row is -1. Whatever showResult returns for it is told as a problem.
  Connect(sequencePanel_->ResultButton(),
          [this] { OpenRow(SelectedRows().value(0, -1), SequenceModel::VerdictColumn); });
  // The buttons UpdateButtons disables during a run; the record buttons are appended in
  // BuildButtons.
  editing_ = {sequencePanel_->AddButton(), sequencePanel_->RemoveButton(),
              sequencePanel_->MoveUpButton(), sequencePanel_->MoveDownButton(),
              sequencePanel_->ResultButton()};
  return sequencePanel_;
}

QWidget* WorkbenchWindow::BuildButtons() {
  auto* bar = new QWidget(this);
  runButtons_ = new RunButtons(bar);
  Connect(runButtons_->RunAll(), [this] { RunAll(); });
  Connect(runButtons_->RunSelected(), [this] { RunSelected(); });
  // The run finishes its current test before stopping.
  Connect(runButtons_->Stop(), [this] { StopAfterThisTest(); });

  recordButtons_ = new RecordButtons(bar);
  Connect(recordButtons_->Report(), [this] { WriteReport(); });
  Connect(recordButtons_->Export(), [this] { Export(); });
  Connect(recordButtons_->Open(), [this] { Open(); });
  Connect(recordButtons_->Save(), [this] { Save(); });
  Connect(recordButtons_->SaveAs(), [this] { SaveAs(); });
  editing_ += {recordButtons_->Report(), recordButtons_->Export(), recordButtons_->Open(),
               recordButtons_->Save(), recordButtons_->SaveAs()};

  auto* layout = new QHBoxLayout(bar);
  // No margins, so the buttons line up with the panels above.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(runButtons_);
  layout->addStretch();
  layout->addWidget(recordButtons_);
  return bar;
}

// Every button's work runs inside guarded; its error text is told as a problem.
void WorkbenchWindow::Connect(QPushButton* button, std::function<void()> work) {
  connect(button, &QPushButton::clicked, this, [this, work = std::move(work)] {
    guarded(work, [this](const QString& why) { Tell(why, true); });
  });
}

void WorkbenchWindow::Tell(const QString& text, bool problem) {
  notice_->Tell(text, problem);
}

QString WorkbenchWindow::Notice() const {
  return notice_->Text();
}

bool WorkbenchWindow::NoticeIsProblem() const {
  return notice_->IsProblem();
}

bool WorkbenchWindow::Modified() const {
  return modified_;
}

void WorkbenchWindow::Changed() {
  SetModified(true);
  Tell(words::text(words::SequenceChanged));
}

void WorkbenchWindow::SetModified(bool modified) {
  modified_ = modified;
  UpdateTitle();
}

void WorkbenchWindow::UpdateTitle() {
  // Gives, for example, "<title> - record.xml*" while modified, or the untitled word when there is
  // no file.
  const QString name = file_.isEmpty() ? words::text(words::Untitled) : QFileInfo(file_).fileName();
  setWindowTitle(
      QStringLiteral("%1 - %2%3").arg(words::text(words::Title), name, modified_ ? "*" : ""));
}

// First enables or disables everything by whether a run is on, then narrows Remove and Move by the
// selection. With rows {2} selected out of 5, both Move buttons are on; with {4}, Move down is off
// since 4 is not below 4.
void WorkbenchWindow::UpdateButtons() {
  const bool running = Running();
  for (QPushButton* button : std::as_const(editing_)) button->setEnabled(!running);
  table_->setEnabled(!running);
  analyzer_->setEnabled(!running);
  device_->setEnabled(!running);
  const QList<int> selected = SelectedRows();
  sequencePanel_->RemoveButton()->setEnabled(!running && !selected.isEmpty());
  sequencePanel_->MoveUpButton()->setEnabled(!running && selected.size() == 1 &&
                                             selected.first() > 0);
  sequencePanel_->MoveDownButton()->setEnabled(!running && selected.size() == 1 &&
                                               selected.first() < model_->rowCount() - 1);
  // A record open read-only is run and saved only once saved elsewhere.
  recordButtons_->Save()->setEnabled(!running && !readOnly_);
  runButtons_->RunAll()->setEnabled(!running && !readOnly_);
  // With nothing selected it says so rather than stay silent.
  runButtons_->RunSelected()->setEnabled(!running && !readOnly_);
  // Stop stays on during a run only until a stop has been asked for.
  runButtons_->Stop()->setEnabled(running && !(run_ && run_->StopRequested()));
}

QList<int> WorkbenchWindow::SelectedRows() const {
  QList<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows())
    rows.append(index.row());
  // selectedRows comes in the order rows were selected. RemoveSelected relies on the ascending
  // order to remove from the bottom up.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void WorkbenchWindow::SelectRow(int row) {
  // Out-of-range rows are ignored, such as -1 after the last row is removed.
  if (row < 0 || row >= model_->rowCount()) return;
  table_->selectRow(row);
  // Sets the current cell too, so the keyboard goes on from the chosen row.
  table_->setCurrentIndex(model_->index(row, SequenceModel::TestColumn));
}

// Sets the state every loaded or new document starts from: not read-only, not modified, and
// results measured on the device its record names. The lock is left to the caller.
void WorkbenchWindow::SetSequence(std::unique_ptr<host::SequenceDocument> sequence,
                                  const QString& file) {
  // The model moves to the new document before the old one is destroyed by the move below, so it
  // never reads a freed document.
  model_->SetSequence(sequence.get());
  sequence_ = std::move(sequence);
  file_ = file;
  readOnly_ = false;
  resultsDevice_ = sequence_->Record().device;
  otherDevicesFile_.clear();
  device_->Show(sequence_->Record());
  KeepFileState();
  SetModified(false);
  UpdateButtons();
}

std::unique_ptr<hostapp::DocumentLock> WorkbenchWindow::LockFor(const QString& path,
                                                                const char* refusedWords) {
  // For the file already held, the existing lock is handed out and lock_ is empty until the caller
  // stores it again or restores it on failure.
  if (lock_ && QFileInfo(path).absoluteFilePath() == lock_->Document()) return std::move(lock_);
  auto lock = std::make_unique<hostapp::DocumentLock>(QFileInfo(path).absoluteFilePath());
  if (!lock->Take()) {
    Tell(words::text(refusedWords, {path, lock->Refusal()}), true);
    return nullptr;
  }
  // A lock taken over from another holder is only noted here; the caller tells it with its own
  // notice.
  if (!lock->TakenOver().isEmpty()) lockTakenOver_ = words::text(words::LockTakenOver, {path});
  return lock;
}

QString WorkbenchWindow::TakeLockNotice() {
  // Returns the noted takeover and clears it. Called before LockFor so an earlier takeover is not
  // told again.
  return std::exchange(lockTakenOver_, QString());
}

bool WorkbenchWindow::OpenSequence(const QString& path) {
  if (RunUnderWay()) return false;
  // A record in a folder the technician may not write cannot be locked, nor
  // written: it is still theirs to read, and to save elsewhere.
  const QString folder = QFileInfo(path).absolutePath();
  // Read-only only for an existing file in a folder that cannot be written; a path that does not
  // exist is locked as usual.
  const bool readOnly = QFileInfo::exists(path) && !hostapp::folderWritable(folder);
  TakeLockNotice();
  std::unique_ptr<hostapp::DocumentLock> lock;
  if (!readOnly) {
    lock = LockFor(path, words::NotOpened);
    if (!lock) return false;
  }
  auto loaded = std::make_unique<host::SequenceDocument>();
  // onError returns the work's true, or the handler's false after it has told why.
  const bool read = rt::onError(
      [&] {
        loaded->Load(path);
        return true;
      },
      [&](const rt::RuntimeError& error) {
        Tell(words::text(words::NotOpened, {path, error.Description()}), true);
        return false;
      });
  if (!read) {
    // A failed read keeps the current file's lock, which LockFor moved out of lock_. A new lock
    // for another file is destroyed on return.
    if (lock && lock->Document() == file_) lock_ = std::move(lock);
    return false;
  }
  // Read before loaded is moved away.
  const QStringList problems = descriptionsOf(loaded->Problems());
  // SetSequence clears readOnly_ and moves the model, so the lock and read-only state are set
  // after it and the buttons updated again.
  SetSequence(std::move(loaded), QFileInfo(path).absoluteFilePath());
  lock_ = std::move(lock);
  readOnly_ = readOnly;
  UpdateButtons();
  QStringList told{problems.isEmpty() ? words::text(words::Opened, {file_})
                                      : words::text(words::OpenedKeptAsStored,
                                                    {file_, problems.join(QStringLiteral("; "))})};
  if (readOnly) told.append(words::text(words::OpenedReadOnly, {folder}));
  if (const QString takenOver = TakeLockNotice(); !takenOver.isEmpty()) told.append(takenOver);
  // A problem when load problems, read-only or a takeover were added to the notice.
  Tell(told.join(u' '), told.size() > 1 || !problems.isEmpty());
  return true;
}

// A new sequence holds every catalogue test once, in catalogue order, numbered 1 to n. It is
// untitled and so holds no lock.
void WorkbenchWindow::NewSequence() {
  if (RunUnderWay()) return;
  auto sequence = std::make_unique<host::SequenceDocument>();
  const host::ITestElementListPtr catalogue = com::must(plugIn_).Tests();
  for (rt::Long i = 1; catalogue && i <= catalogue->Count(); ++i) {
    const host::ITestElementPtr test = plugIn_->CreateTest(com::must(catalogue->Item(i)).TestID());
    com::must(test).SetID(i);
    sequence->Append(test, com::registeredNameOf(test));
  }
  SetSequence(std::move(sequence), QString());
  lock_.reset();
  Tell(words::text(words::NewSequence));
}

void WorkbenchWindow::AddTest(rt::Long testID) {
  if (RunUnderWay()) return;
  const host::ITestElementPtr test = com::must(plugIn_).CreateTest(testID);
  if (!test) {
    Tell(words::text(words::NoSuchTest, {testID}), true);
    return;
  }
  // A number of its own in the sequence, after the highest.
  rt::Long highest = 0;
  // An entry whose ID cannot be read counts as 0. With IDs 1, 3 and 2 the new test gets 4; gaps
  // are not reused.
  for (int i = 0; i < sequence_->Count(); ++i)
    highest =
        std::max(highest, rt::orDefault([&] { return sequence_->Element(i)->ID(); }, rt::Long{0}));
  test->SetID(highest + 1);
  sequence_->Append(test, com::registeredNameOf(test));
  // Reread before SelectRow, so the new last row exists.
  model_->Reread();
  SelectRow(model_->rowCount() - 1);
  SetModified(true);
  Tell(words::text(words::Added, {host::shownTestName(*test)}));
}

void WorkbenchWindow::RemoveSelected() {
  if (RunUnderWay()) return;
  // Names are taken before removal, while the rows still show them.
  QList<int> rows = SelectedRows();
  if (rows.isEmpty()) return;
  QStringList names;
  for (int row : rows)
    names.append(model_->index(row, SequenceModel::TestColumn).data().toString());
  // Removed from the highest row down, so the lower indexes stay valid: {1,3} removes 3, then 1.
  std::reverse(rows.begin(), rows.end());
  for (int row : rows) sequence_->RemoveRow(row);
  model_->Reread();
  // rows.last() is now the lowest removed row. With 5 rows and {1,3} removed, 3 are left and row
  // min(1,2)=1 is selected.
  SelectRow(std::min(rows.last(), model_->rowCount() - 1));
  SetModified(true);
  UpdateButtons();
  Tell(words::text(words::Removed, {names.join(QStringLiteral(", "))}));
}

// Delete asks first; RemoveSelected reads the selection again after the answer.
void WorkbenchWindow::AskToRemoveSelected() {
  if (RunUnderWay()) return;
  QStringList names;
  for (int row : SelectedRows())
    names.append(model_->index(row, SequenceModel::TestColumn).data().toString());
  if (names.isEmpty()) return;
  if (Ask(words::text(words::RemoveAsk, {names.join(QStringLiteral(", "))}), ui::mb::YesNo) ==
      ui::mb::Yes)
    RemoveSelected();
}

void WorkbenchWindow::OpenRow(int row, int column) {
  // The verdict column shows the result, the standard column focuses its list, and any other
  // column edits the settings.
  if (column == SequenceModel::VerdictColumn) {
    if (const QString why = showResult(*model_, row, this); !why.isEmpty()) Tell(why, true);
    return;
  }
  if (column != SequenceModel::StandardColumn) {
    EditRow(row);
    return;
  }
  // The standard is picked in its own drop-down list, from the keyboard too.
  if (QWidget* list = table_->indexWidget(model_->index(row, column)))
    list->setFocus(Qt::ShortcutFocusReason);
}

int WorkbenchWindow::Ask(const QString& question, int buttons) {
  // Returns the button pressed; every question carries the question icon and the window's title.
  return ui::MessageBoxes::instance().show(question, buttons | ui::mb::Question,
                                           words::text(words::Title));
}

// Only a single selected row moves, by -1 or +1. The notice gives its new 1-based place: row 0
// moved down tells 2.
void WorkbenchWindow::MoveSelected(int by) {
  if (RunUnderWay()) return;
  const QList<int> rows = SelectedRows();
  if (rows.size() != 1) return;
  const int to = rows.first() + by;
  if (to < 0 || to >= model_->rowCount()) return;
  sequence_->MoveRow(rows.first(), to);
  model_->Reread();
  SelectRow(to);
  SetModified(true);
  UpdateButtons();
  Tell(words::text(words::Moved,
                   {model_->index(to, SequenceModel::TestColumn).data().toString(), to + 1}));
}

void WorkbenchWindow::EditRow(int row) {
  // An unreadable row has no element; the document's problem for it is told instead.
  if (RunUnderWay() || ReadOnly()) return;
  const host::ITestElementPtr test = model_->Element(row);
  if (!test) {
    Tell(words::text(words::EntryNotEditable, {sequence_->Problem(row)}), true);
    return;
  }
  // What was stored stays as it was rather than be replaced by the part of
  // it that could be read.
  if (sequence_->KeptAsStored(model_->ElementIndex(row), host::storedtag::PlugInData)) {
    Tell(words::text(words::SettingsKept, {host::shownTestName(*test)}), true);
    return;
  }
  // Unchanged still shows the row afresh; NoEditor only tells.
  switch (editSettings(*test, this)) {
    case SettingsEdit::Changed:
      model_->RowChanged(row);
      SetModified(true);
      Tell(words::text(words::SettingsChanged, {host::shownTestName(*test)}));
      break;
    case SettingsEdit::Unchanged:
      model_->RowChanged(row);
      break;
    case SettingsEdit::NoEditor:
      Tell(words::text(words::NoSettings, {host::shownTestName(*test)}));
      break;
  }
}

QString WorkbenchWindow::ChooseFile(FileQuestion question, const QString& suggestion) {
  // chooser_, when set, answers instead of the file dialogs.
  if (chooser_) return chooser_(question, suggestion);
  if (question == FileQuestion::Open)
    return QFileDialog::getOpenFileName(this, words::text(words::OpenTitle), suggestion,
                                        words::text(words::SequenceFiles));
  return QFileDialog::getSaveFileName(this, words::text(words::SaveTitle), suggestion,
                                      words::text(words::SequenceFiles));
}

void WorkbenchWindow::KeepFileState() {
  // Recorded after each read, write and run, so ChangedOnDisk sees only other programs' writes.
  fileState_.Keep(file_);
}

bool WorkbenchWindow::ChangedOnDisk() const {
  return fileState_.ChangedSince(file_);
}

void WorkbenchWindow::TakeDevice() {
  // Called before every save, report and export, so they carry the panel's current fields.
  sequence_->SetDevice(device_->Device(), device_->Technician());
  // The technician of a record is offered the next time, however the field
  // was left.
  device_->KeepTechnician();
}

// Writes the document to a path. It refuses the file of a record measured on another device,
// refuses a folder that cannot be written, and refuses a file it cannot lock. Only a successful
// save makes path the window's file, lock and state.
bool WorkbenchWindow::WriteTo(const QString& path) {
  // Absolute paths, so a differently typed path to the same file still matches.
  if (!otherDevicesFile_.isEmpty() &&
      QFileInfo(path).absoluteFilePath() == QFileInfo(otherDevicesFile_).absoluteFilePath()) {
    Tell(words::text(words::AnotherDevicesRecord, {path}), true);
    return false;
  }
  const QString folder = QFileInfo(path).absolutePath();
  if (!hostapp::folderWritable(folder)) {
    Tell(words::text(words::ChooseWritableFolder, {path, folder}), true);
    return false;
  }
  TakeLockNotice();
  std::unique_ptr<hostapp::DocumentLock> lock = LockFor(path, words::NotWritten);
  if (!lock) return false;
  return rt::onError(
      [&] {
        // Inside onError, so a failure here is told as not written too.
        TakeDevice();
        sequence_->Save(path);
        file_ = QFileInfo(path).absoluteFilePath();
        // The previous lock_ is destroyed when the path is another file's; for the same file
        // LockFor returned that same lock.
        lock_ = std::move(lock);
        readOnly_ = false;
        KeepFileState();
        SetModified(false);
        UpdateButtons();
        const QString takenOver = TakeLockNotice();
        Tell(words::text(words::Saved, {file_}) +
                 (takenOver.isEmpty() ? QString() : u' ' + takenOver),
             !takenOver.isEmpty());
        return true;
      },
      [&](const rt::RuntimeError& error) {
        // On failure the current file's lock goes back to lock_; a new file's lock is dropped.
        if (lock && lock->Document() == file_) lock_ = std::move(lock);
        Tell(words::text(words::NotWritten, {path, error.Description()}), true);
        return false;
      });
}

bool WorkbenchWindow::Save() {
  if (RunUnderWay() || ReadOnly()) return false;
  // An untitled sequence goes through Save as.
  if (file_.isEmpty()) return SaveAs();
  // Another program's record (a run on the command line, say) is not
  // replaced by what this window read before it.
  if (ChangedOnDisk()) {
    Tell(words::text(words::ChangedOnDisk, {file_}), true);
    return false;
  }
  return WriteTo(file_);
}

bool WorkbenchWindow::SaveAs() {
  if (RunUnderWay()) return false;
  QString path =
      ChooseFile(FileQuestion::SaveAs, file_.isEmpty() ? words::text(words::NewFileName) : file_);
  if (path.isEmpty()) return false;
  path = withSequenceExtension(path);
  // file_ is absolute, so the chosen path is compared absolute; the same file goes through Save's
  // checks.
  if (QFileInfo(path).absoluteFilePath() == file_) return Save();
  return WriteTo(path);
}

bool WorkbenchWindow::RunUnderWay() {
  // Tells as well as answers, so callers need only return.
  if (!Running()) return false;
  Tell(words::text(words::RunUnderWay), true);
  return true;
}

bool WorkbenchWindow::ReadOnly() {
  // Like RunUnderWay, tells why before refusing.
  if (!readOnly_) return false;
  Tell(words::text(words::ReadOnlyUntilSavedAs, {QFileInfo(file_).absolutePath()}), true);
  return true;
}

bool WorkbenchWindow::MayDiscardChanges() {
  if (!modified_) return true;
  const int answer = Ask(words::text(words::SaveFirst), ui::mb::YesNoCancel);
  // A save that fails or is refused keeps the changes and answers false; Cancel answers false too.
  if (answer == ui::mb::Yes) return Save();
  return answer == ui::mb::No;
}

void WorkbenchWindow::Open() {
  if (RunUnderWay()) return;
  if (!MayDiscardChanges()) return;
  const QString path = ChooseFile(FileQuestion::Open, QFileInfo(file_).absolutePath());
  if (!path.isEmpty()) OpenSequence(path);
}

// For /data/record.xml and ".pdf" gives /data/record.pdf; completeBaseName keeps "record.v2" of
// record.v2.xml.
QString WorkbenchWindow::BesideFile(const QString& suffix) const {
  const QFileInfo file(file_);
  return file.absoluteDir().filePath(file.completeBaseName() + suffix);
}

bool WorkbenchWindow::MayWriteBeside(const QString& suffix) {
  // An untitled sequence must be saved first, since the files beside it are named after it.
  if (file_.isEmpty() && !SaveAs()) return false;
  const QString folder = QFileInfo(file_).absolutePath();
  if (hostapp::folderWritable(folder)) return true;
  const QString written = BesideFile(suffix);
  if (Ask(words::text(words::WriteElsewhere, {written, folder}), ui::mb::YesNo) != ui::mb::Yes) {
    Tell(words::text(words::FolderNotWritable, {written, folder}), true);
    return false;
  }
  // Save as tells why when it does not save; a folder chosen that cannot be
  // written either is asked about again.
  return SaveAs() && MayWriteBeside(suffix);
}

bool WorkbenchWindow::MayGoOnWithoutSerial() {
  // Only an empty serial number asks; No puts the focus back on the field.
  if (!device_->Device().serialNumber.isEmpty()) return true;
  // Enter keeps the record traceable: it goes back to the field.
  if (Ask(words::text(words::NoSerialAsk), ui::mb::YesNo | ui::mb::DefaultButton2) == ui::mb::Yes)
    return true;
  Tell(words::text(words::SerialFirst));
  device_->FocusSerial();
  return false;
}

bool WorkbenchWindow::WriteReport() {
  if (!MayGoOnWithoutSerial()) return false;
  if (!MayWriteBeside(QStringLiteral(".pdf"))) return false;
  const QString pdf = BesideFile(QStringLiteral(".pdf"));
  // Collects the errors reported while printing; the last one is told in place of the bare path.
  const host::ReportCapture printing;
  TakeDevice();
  if (!hostapp::printSequenceReport(*sequence_, pdf)) {
    const QList<rt::RuntimeError>& problems = printing.reported();
    Tell(words::text(words::ReportNotWritten,
                     {problems.isEmpty() ? pdf : problems.last().Description()}),
         true);
    return false;
  }
  // The PDF is written either way; only the notice depends on a viewer opening it.
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(pdf)))
    Tell(words::text(words::ReportIs, {pdf}));
  else
    Tell(words::text(words::ReportNoViewer, {pdf}));
  return true;
}

bool WorkbenchWindow::Export() {
  if (!MayWriteBeside(QStringLiteral(".csv"))) return false;
  const QString csv = BesideFile(QStringLiteral(".csv"));
  TakeDevice();
  return rt::onError(
      [&] {
        host::exportMeasurements(*sequence_, csv);
        Tell(words::text(words::Exported, {csv}));
        return true;
      },
      [&](const rt::RuntimeError& error) {
        Tell(words::text(words::NotWritten, {csv, error.Description()}), true);
        return false;
      });
}

void WorkbenchWindow::RunAll() {
  QList<int> all;
  // Every element index of the document, 0 to Count-1.
  for (int index = 0; index < sequence_->Count(); ++index) all.append(index);
  Run(all);
}

void WorkbenchWindow::RunSelected() {
  QList<int> chosen;
  for (int row : SelectedRows())
    if (const int index = model_->ElementIndex(row); index >= 0) chosen.append(index);
  if (chosen.isEmpty()) {
    Tell(words::text(words::SelectToRun), true);
    return;
  }
  Run(chosen);
}

void WorkbenchWindow::StopAfterThisTest() {
  // Only while a run is on; the run reads the request after its current test.
  if (!run_) return;
  run_->StopAfterThisTest();
  Tell(words::text(words::Stopping));
  // UpdateButtons then disables Stop, since a stop has been requested.
  ShowStopping(true);
  UpdateButtons();
}

void WorkbenchWindow::ShowStopping(bool stopping) {
  runButtons_->ShowStopping(stopping);
}

namespace {

// The window tells that the simulated analyzer did not start; why goes to
// standard error, as the window's errors do.
void printRefusal(const QString& why) {
  rt::diagnose(rt::Severity::Error, why);
}

}  // namespace

bool WorkbenchWindow::StartSimulator(int port) {
  // Nothing to do when not simulating or already started.
  if (!options_.simulate || simulator_) return true;
  hostapp::RunListener nobody;
  const QString refused = hostapp::startSimulatedAnalyzer(options_, port, simulator_, nobody);
  if (!refused.isEmpty()) printRefusal(refused);
  return refused.isEmpty();
}

// Checks in order: a run under way, an empty list, a port, and the record's owner. Then it saves.
// All of this happens before the analyzer is prepared.
void WorkbenchWindow::Run(const QList<int>& elementIndexes) {
  if (RunUnderWay()) return;
  if (elementIndexes.isEmpty()) {
    Tell(words::text(words::NothingToRun), true);
    return;
  }
  const int port = analyzer_->Port();
  if (port == 0) {
    Tell(words::text(words::ChoosePortFirst), true);
    return;
  }
  const hostapp::RecordDecision owner = OwnerOfRecord();
  // Results of two devices in one record are not run on.
  if (owner.owner == hostapp::RecordOwner::TwoDevices) {
    Tell(words::text(words::TwoDevicesNotRun,
                     {file_.isEmpty() ? words::text(words::Untitled) : file_, owner.conflict}),
         true);
    return;
  }
  // StartForAnotherDevice clears file_, so the Save below asks for a new file through Save as, and
  // WriteTo refuses the other device's file.
  const QString anotherDevice = owner.owner == hostapp::RecordOwner::AnotherDevice
                                    ? StartForAnotherDevice(owner.measuredOn)
                                    : QString();
  // The run writes the sequence's own file after every test.
  if (!Save()) return;

  // run, companion and shown live on this stack for the whole run, which runs to its end inside
  // run.Run below.
  hostapp::SequenceRun run(*sequence_, file_);
  RunCompanion companion(this, [this] { StopAfterThisTest(); });
  RunShown shown(*sequence_, run, *model_, companion, static_cast<int>(elementIndexes.size()));
  hostapp::RunPreparation preparation(options_, port, shown);
  if (const QString refused = preparation.PlaceAnalyzer(simulator_); !refused.isEmpty()) {
    printRefusal(refused);
    Tell(words::text(words::SimulatorNotStarted), true);
    return;
  }
  // The device and technician are already in the document (the panel wrote
  // them when the sequence was saved above).
  const hostapp::Begun begun = preparation.Begin(
      run, host::SequenceRecord{}, *plugIn_,
      {[this](int) { return analyzer_->Ask(); }, [this] { return MayGoOnWithoutSerial(); }});
  if (begun != hostapp::Begun::Yes) {
    TellNotBegun(begun, port);
    return;
  }
  KeepFileState();
  // The simulated bench, if any, stays until Run returns.
  const std::unique_ptr<hostapp::SimulatedBench> bench = preparation.Bench();
  // Points at the local run only while it runs; cleared before the run goes out of scope.
  run_ = &run;
  UpdateButtons();
  Tell(words::text(words::RunningOnPort, {port}));
  // A run error is reported through the error service, not thrown, and the run's end is still
  // shown.
  rt::onError([&] { run.Run(elementIndexes); },
              [&](const rt::RuntimeError& error) {
                host::errors().ReportError(error, QStringLiteral("rv1x-host workbench"));
              });
  run_ = nullptr;
  ShowRunEnded(run, anotherDevice, shown.WhyNotJudged());
}

void WorkbenchWindow::ShowRunEnded(const hostapp::SequenceRun& run, const QString& anotherDevice,
                                   const QString& whyNotJudged) {
  // The results now stand for the device in the panel.
  resultsDevice_ = device_->Device();
  ShowStopping(false);
  model_->SetRunning(nullptr);
  model_->Reread();
  // The run wrote the file as the sequence now stands.
  KeepFileState();
  // Modified only when the run could not write its results.
  SetModified(run.ResultsLost());
  UpdateButtons();
  const QString first = anotherDevice.isEmpty() ? QString() : anotherDevice + u' ';
  if (run.ResultsLost())
    Tell(first + words::text(words::ResultsLost, {file_}), true);
  else
    Tell(first +
             words::text(run.StopRequested() ? words::RunStopped : words::RunEnded,
                         {tallyWords(run.Counts()), file_}) +
             (whyNotJudged.isEmpty() ? QString() : u' ' + whyNotJudged),
         !anotherDevice.isEmpty() || !whyNotJudged.isEmpty());
}

void WorkbenchWindow::TellNotBegun(hostapp::Begun why, int port) {
  // Declined: the question about the serial number has told why.
  if (why == hostapp::Begun::NoAnalyzer) Tell(words::text(words::NoAnalyzerOnPort, {port}), true);
  if (why == hostapp::Begun::NotWritten) Tell(words::text(words::RunNotStarted, {file_}), true);
}

hostapp::RecordDecision WorkbenchWindow::OwnerOfRecord() {
  // Reads the record as the document now stands, with its device replaced by resultsDevice_.
  host::SequenceDocument::StoredRun stored =
      host::SequenceDocument::ReadStoredRunXml(sequence_->ToXml());
  // The device panel is written into the document before every save, so
  // the record may already name the device typed; the results are still
  // those measured on the one they were read or run with.
  stored.record.device = resultsDevice_;
  // The window runs a sequence in its own file.
  return hostapp::recordOwner(stored, device_->Device(), !file_.isEmpty());
}

// The record's results were measured on another device, so the document is reloaded from its own
// XML through LoadSettingsOnlyXml. It becomes an untitled, modified sequence, and its old file is
// kept as the one not to write.
QString WorkbenchWindow::StartForAnotherDevice(const host::DeviceUnderTest& measuredOn) {
  const host::DeviceUnderTest device = device_->Device();
  const QString told =
      words::text(words::AnotherDevice, {host::deviceText(measuredOn), host::deviceText(device)});
  sequence_->LoadSettingsOnlyXml(sequence_->ToXml());
  otherDevicesFile_ = file_;
  file_.clear();
  resultsDevice_ = device;
  model_->Reread();
  SetModified(true);
  Tell(told, true);
  return told;
}

bool WorkbenchWindow::SavePicture(const QString& path) {
  // Shown off screen, so grab() has a laid-out window to draw.
  setAttribute(Qt::WA_DontShowOnScreen);
  show();
  // The layout and the standards' drop-down lists settle in posted events.
  ui::doEvents();
  // Counts as saved when ui::savePicture returns a false value.
  const bool saved = !ui::savePicture(grab(), path);
  hide();
  setAttribute(Qt::WA_DontShowOnScreen, false);
  return saved;
}

void WorkbenchWindow::CloseAskedDuringRun() {
  // During a run, closes the modal Form that is open, if any; outside a run nothing happens.
  guarded(
      [&] {
        if (!Running()) return;
        if (auto* guide = qobject_cast<ui::Form*>(QApplication::activeModalWidget()))
          guide->close();
      },
      [this](const QString& why) { Tell(why, true); });
}

void WorkbenchWindow::closeEvent(QCloseEvent* event) {
  // Stays false if the check throws, so the window is not closed.
  bool close = false;
  guarded([&] { close = !RunUnderWay() && MayDiscardChanges(); },
          [this](const QString& why) { Tell(why, true); });
  if (close)
    event->accept();
  else
    event->ignore();
}

}  // namespace workbench
