/*
 * Lists serial devices in a combo box whose item data is each device's first port number, and
 * reports on them in a status label. Devices come from a replaceable source function that is
 * called with Probing::None to list and with Probing::Each to ask every device. Port() reads the
 * current item's data; a choice made by the user or by SetPort reaches Chosen, which stores the
 * port and reports it, while the showing_ flag silences that path whenever Show refills the list.
 * FindAnalyzers and Ask refresh the list with the answers and may change the chosen port. Errors
 * go out through the Problem signal, and the trace check box arms a one-shot trace for the next
 * Ask.
 */
#include "AnalyzerPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "AnalyzerPort.h"
#include "Guarded.h"
#include "SimulatedAnalyzer.h"
#include "WorkbenchStore.h"
#include "WorkbenchWords.h"
#include "ui/ClockTrace.h"

namespace workbench {

namespace {

// The checks run in order and the first match wins: no port number, simulated port, missing
// device, access problem, answering analyzer, asked without answer, plain listing. For example, an
// existing device on port 3 that answers with model M reads as its port entry text followed by " -
// M".
QString entryText(const hostapp::SerialDevice& device, bool asked) {
  QString text = device.ports.isEmpty()
                     ? device.device
                     : words::text(words::PortEntry, {device.ports.first(), device.device});
  if (!device.description.isEmpty()) text += QStringLiteral(" (%1)").arg(device.description);
  if (device.ports.isEmpty()) return words::text(words::NoPortNumber, {text});
  // With --simulate the port is answered in-process, whatever device it names.
  if (hostapp::isSimulatedPort(device.ports.first()))
    return words::text(words::SimulatedOnPort, {text});
  if (!device.exists) return words::text(words::NotThere, {text});
  // "no permission" gets its own wording; any other non-empty access text is shown as the device
  // being held.
  if (!device.access.isEmpty())
    return words::text(device.access == QLatin1String("no permission") ? words::NoPermissionEntry
                                                                       : words::HeldEntry,
                       {text});
  if (device.present) return QStringLiteral("%1 - %2").arg(text, device.model);
  // Only a probed device is described as silent; one that was merely listed shows its plain text.
  if (asked) return words::text(words::NothingAnswers, {text});
  return text;
}

}  // namespace

// The constructor's first listing reports failures in the status label, since a signal emitted
// this early has no receiver yet.
AnalyzerPanel::AnalyzerPanel(QWidget* parent)
    : QGroupBox(words::text(words::AnalyzerBox), parent),
      source_([](hostapp::Probing probing) { return hostapp::listSerialDevices(probing); }) {
  setObjectName(QStringLiteral("analyzer"));
  ports_ = new QComboBox(this);
  ports_->setObjectName(QStringLiteral("ports"));
  ports_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ports_->setMinimumContentsLength(30);
  ports_->setPlaceholderText(words::text(words::NoPortChosen));
  find_ = new QPushButton(words::text(words::FindAnalyzers), this);
  find_->setObjectName(QStringLiteral("findAnalyzers"));
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("analyzerStatus"));
  status_->setWordWrap(true);
  trace_ = new QCheckBox(words::text(words::TraceNextRun), this);
  trace_->setObjectName(QStringLiteral("traceNextRun"));

  auto* row = new QHBoxLayout;
  row->addWidget(ports_, 1);
  row->addWidget(find_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(status_);
  layout->addWidget(trace_);
  layout->addStretch();

  // The combo emits this signal for programmatic changes too (clear, addItem, setCurrentIndex),
  // which is why Chosen checks showing_.
  connect(ports_, &QComboBox::currentIndexChanged, this, [this] {
    guarded([&] { Chosen(); }, [this](const QString& why) { Q_EMIT Problem(why); });
  });
  connect(find_, &QPushButton::clicked, this, [this] {
    guarded([&] { FindAnalyzers(); }, [this](const QString& why) { Q_EMIT Problem(why); });
  });
  guarded([&] { ListDevices(); }, [this](const QString& why) { Tell(why); });
}

// Replacing the source relists at once, so the combo reflects the new source immediately.
void AnalyzerPanel::SetDeviceSource(DeviceSource source) {
  source_ = std::move(source);
  ListDevices();
}

QList<AnalyzerPanel::Entry> AnalyzerPanel::Entries(const QList<hostapp::SerialDevice>& devices,
                                                   bool asked) {
  QList<Entry> entries;
  for (const hostapp::SerialDevice& device : devices) entries.append({device, asked});
  return entries;
}

// No device is asked here, so entries are shown with asked false.
void AnalyzerPanel::ListDevices() {
  Show(Entries(source_(hostapp::Probing::None), false));
  Tell(Port() ? words::text(words::RunsUsePortFind, {Port()}) : words::text(words::ChoosePort));
}

// If the chosen port answered it stays chosen; otherwise the first answering port is chosen. For
// example, with port 5 chosen and silent while 3 and 7 answer, SetPort(3) runs. The return value
// counts analyzers that answered, not devices.
int AnalyzerPanel::FindAnalyzers() {
  const QList<hostapp::SerialDevice> devices = source_(hostapp::Probing::Each);
  Show(Entries(devices, true));
  QStringList found;
  int chosenFound = 0;
  int firstFound = 0;
  for (const hostapp::SerialDevice& device : devices) {
    if (!device.present || device.ports.isEmpty()) continue;
    found.append(words::text(words::FoundOn, {device.model, device.ports.first()}));
    if (device.ports.contains(Port())) chosenFound = Port();
    if (!firstFound) firstFound = device.ports.first();
  }
  // One that answers is chosen when the chosen port has none.
  if (!chosenFound && firstFound) SetPort(firstFound);
  // Why a device could not be asked, where one could not.
  QStringList unopened;
  for (const hostapp::SerialDevice& device : devices)
    if (!device.access.isEmpty())
      unopened.append(
          QStringLiteral("%1: %2, %3").arg(device.access, device.device, device.accessReason));
  // One sentence for no device, one, and several.
  const QString none = devices.isEmpty()     ? words::text(words::NoSerialDevice)
                       : devices.size() == 1 ? words::text(words::NoneAnswersOfOne)
                                             : words::text(words::NoneAnswers, {devices.size()});
  // Without a find, the sentence and each unopened device's reason go on separate lines.
  if (found.isEmpty())
    Tell((QStringList{none} + unopened).join(u'\n'));
  else
    Tell(words::text(words::Found, {found.join(QStringLiteral(", ")), Port()}));
  return static_cast<int>(found.size());
}

// The current port is read before clear() resets the index to none; with nothing chosen yet, as at
// construction, the stored port is used instead.
void AnalyzerPanel::Show(const QList<Entry>& entries) {
  const int chosen = Port() ? Port() : storedPort();
  showing_ = true;
  ports_->clear();
  auto* items = qobject_cast<QStandardItemModel*>(ports_->model());
  bool listed = false;
  for (const auto& [device, asked] : entries) {
    // A device without a port number carries data 0, the same value Port() returns for no choice.
    ports_->addItem(entryText(device, asked), device.ports.isEmpty() ? 0 : device.ports.first());
    // A device no port number opens cannot be chosen.
    if (device.ports.isEmpty() && items) items->item(ports_->count() - 1)->setEnabled(false);
    listed = listed || device.ports.contains(chosen);
  }
  // The port kept from before stays chosen, whether it is there now or not.
  if (chosen && !listed) ports_->addItem(words::text(words::PortNotFound, {chosen}), chosen);
  const int at = ports_->findData(chosen);
  // With no chosen port the index -1 shows the placeholder text.
  ports_->setCurrentIndex(chosen ? at : -1);
  showing_ = false;
}

// Only a positive port that differs from the stored one is written. A failed write is reported,
// but the status line still names the port.
void AnalyzerPanel::Chosen() {
  if (showing_) return;
  const int port = Port();
  if (port > 0 && port != storedPort() && !storePort(port))
    Q_EMIT Problem(words::text(words::PortNotKept));
  Tell(port ? words::text(words::RunsUsePort, {port}) : words::text(words::ChoosePort));
}

int AnalyzerPanel::Port() const {
  return ports_->currentIndex() >= 0 ? ports_->currentData().toInt() : 0;
}

// A positive port that is not listed gets an entry of its own so that it can become current.
void AnalyzerPanel::SetPort(int port) {
  int at = ports_->findData(port);
  if (at < 0 && port > 0) {
    ports_->addItem(words::text(words::Port, {port}), port);
    at = ports_->count() - 1;
  }
  ports_->setCurrentIndex(at);
}

QString AnalyzerPanel::Status() const {
  return status_->text();
}

void AnalyzerPanel::Tell(const QString& text) {
  status_->setText(text);
}

// The trace starts before the query so the query's traffic is included. The list is then re-read
// without probing, and only entries on this port take presence and model from the answer.
QString AnalyzerPanel::Ask() {
  const int port = Port();
  if (port == 0) {
    Tell(words::text(words::ChoosePort));
    return {};
  }
  const QString traced = StartTrace();
  const host::OrvanQelMti found = hostapp::queryAnalyzer(port);
  // The list as it stands now, with what this port answered.
  QList<Entry> entries = Entries(source_(hostapp::Probing::None), false);
  for (Entry& entry : entries) {
    if (!entry.device.ports.contains(port)) continue;
    entry.asked = true;
    entry.device.present = !found.isEmpty();
    entry.device.model = found.MtiType;
  }
  Show(entries);
  // A port held or forbidden is told as that, not as the analyzer's absence.
  const QString unopened = found.isEmpty() ? hostapp::portAccessProblem(port) : QString();
  QString told = !found.isEmpty()     ? words::text(words::AnswersOnPort, {found.MtiType, port})
                 : unopened.isEmpty() ? words::text(words::NoAnswerOnPort, {port})
                                      : unopened;
  if (!traced.isEmpty()) told += u'\n' + words::text(words::TraceKept, {traced});
  Tell(told);
  return found.MtiType;
}

// The box is cleared so only one run is traced. The file is named by the current time to the
// second, inside AppLocalDataLocation/traces. If it cannot be created, a Problem is emitted and
// the empty result leaves the run untraced.
QString AnalyzerPanel::StartTrace() {
  if (!trace_->isChecked()) return {};
  trace_->setChecked(false);
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                         QStringLiteral("/traces");
  const QString file =
      folder + QStringLiteral("/trace-%1.txt")
                   .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
  if (QDir().mkpath(folder) && ui::openTrace(file)) return file;
  Q_EMIT Problem(words::text(words::NotWritten, {file, QStringLiteral("cannot be written")}));
  return {};
}

}  // namespace workbench
