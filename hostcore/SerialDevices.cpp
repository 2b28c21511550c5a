/*
 * Builds the list of serial devices in two passes. collect gathers names from Qt's port list and
 * from the named port numbers, keeps one entry per file once links are followed, and fills in what
 * Qt reports about each. numberedAndProbed then marks whether each device exists and may be
 * opened, finds which candidate port numbers open it, sorts the list and, if asked, queries each
 * device for an analyzer. A device that no number opens is reached through an environment variable
 * that is set only for the length of its query.
 */
#include "SerialDevices.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

#include "AnalyzerPort.h"
#include "serial/PortAccess.h"
#include "serial/PortDevices.h"

namespace hostapp {

namespace {

// The file a device name stands for, links followed.
QString identity(const QString& device) {
  // canonicalFilePath is empty for a file that does not exist, so the absolute path is used
  // instead; without it, every missing device would compare equal to every other through the empty
  // string.
  const QString canonical = QFileInfo(device).canonicalFilePath();
  return canonical.isEmpty() ? QFileInfo(device).absoluteFilePath() : canonical;
}

// The numbers that might open the device: those the environment or the
// registry name, and N for /dev/ttyS<N-1>.
QList<int> candidatePorts(const QString& device, const QList<int>& named) {
  QList<int> candidates = named;
  static const QString kDefaultPrefix = QStringLiteral("/dev/ttyS");
  bool ok = false;
  // "/dev/ttyS0" gives 0, so port 1 is added; "/dev/ttySX" leaves ok false and "/dev/ttyUSB0"
  // fails the prefix, so neither adds anything.
  const int number =
      device.startsWith(kDefaultPrefix) ? device.mid(kDefaultPrefix.size()).toInt(&ok) : -1;
  if (ok && number >= 0 && !candidates.contains(number + 1)) candidates.append(number + 1);
  // Sorting makes the candidates be tried lowest first, so a device's first matching port is its
  // lowest.
  std::sort(candidates.begin(), candidates.end());
  return candidates;
}

// A port number no variable or registry value names, mapped to a device for
// one probe: the port query reaches devices by number only.
class ProbePort {
 public:
  // With no named ports the number is max(0, 1000) + 1 = 1001; if the last named one is 1500, it
  // is 1501.
  ProbePort(const QString& device, const QList<int>& named)
      : port_(std::max(named.isEmpty() ? 0 : named.last(), kFirstFree) + 1),
        name_(QStringLiteral("RV1X_PORT_%1").arg(port_).toLocal8Bit()) {
    // The variable exists only while this object lives, because the destructor removes it again.
    qputenv(name_.constData(), device.toLocal8Bit());
  }
  ~ProbePort() { qunsetenv(name_.constData()); }
  ProbePort(const ProbePort&) = delete;
  ProbePort& operator=(const ProbePort&) = delete;
  int Port() const { return port_; }

 private:
  static constexpr int kFirstFree = 1000;
  int port_;
  QByteArray name_;
};

void probe(SerialDevice& entry, const QList<int>& named) {
  // A missing or held device keeps an empty model and present false.
  if (!entry.exists || !entry.access.isEmpty()) return;
  const auto ask = [&](int port) {
    const host::OrvanQelMti found = queryAnalyzer(port);
    entry.model = found.MtiType;
    entry.present = !found.isEmpty();
  };
  if (!entry.ports.isEmpty()) {
    // A device's first port is its lowest, because its ports were found in sorted candidate order.
    ask(entry.ports.first());
    return;
  }
  const ProbePort mapped(entry.device, named);
  ask(mapped.Port());
}

// The devices, each once whatever names lead to it, with what Qt's serial
// port info tells of them.
QList<SerialDevice> collect(const QStringList& names) {
  QList<SerialDevice> devices;
  for (const QString& name : names) {
    const QString file = identity(name);
    // A second name that leads to the same file, such as a link, is dropped, and the first name
    // given stays as the device.
    if (std::any_of(devices.begin(), devices.end(),
                    [&](const SerialDevice& known) { return identity(known.device) == file; }))
      continue;
    SerialDevice entry;
    entry.device = name;
    devices.append(entry);
  }
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    const QString file = identity(info.systemLocation());
    for (SerialDevice& entry : devices) {
      if (identity(entry.device) != file) continue;
      entry.description = info.description();
      entry.manufacturer = info.manufacturer();
      entry.serialNumber = info.serialNumber();
    }
  }
  return devices;
}

QList<SerialDevice> numberedAndProbed(QList<SerialDevice> devices, const QList<int>& named,
                                      Probing probing) {
  for (SerialDevice& entry : devices) {
    entry.exists = QFileInfo::exists(entry.device);
    if (entry.exists) {
      const serial::PortAccess access = serial::portAccess(entry.device);
      // access is filled only when the port is not free, so an empty access means the device may
      // be opened.
      if (!access.free()) {
        entry.access = access.label();
        entry.accessReason = access.reason();
      }
    }
    const QString file = identity(entry.device);
    for (int port : candidatePorts(entry.device, named)) {
      const serial::PortDevice opened = serial::portDevice(port);
      // A number counts only if its device resolves to this same file; chosenBy is taken from the
      // first such number, which is the lowest.
      if (identity(opened.path) != file) continue;
      if (entry.ports.isEmpty()) entry.chosenBy = opened.chosenBy();
      entry.ports.append(port);
    }
  }
  std::sort(devices.begin(), devices.end(), [](const SerialDevice& a, const SerialDevice& b) {
    // Devices with ports sort before those without, then by first port, then by device name: ports
    // [1] come before [3], which come before none.
    if (a.ports.isEmpty() != b.ports.isEmpty()) return b.ports.isEmpty();
    if (!a.ports.isEmpty() && a.ports.first() != b.ports.first())
      return a.ports.first() < b.ports.first();
    return a.device < b.device;
  });
  if (probing == Probing::Each)
    for (SerialDevice& entry : devices) probe(entry, named);
  return devices;
}

}  // namespace

QList<SerialDevice> listSerialDevices(Probing probing) {
  const QList<int> named = serial::namedPorts();
  QStringList names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    names.append(info.systemLocation());
  // A named port's device is listed even when Qt does not report it.
  for (int port : named) names.append(serial::portDevice(port).path);
  return numberedAndProbed(collect(names), named, probing);
}

QList<SerialDevice> listSerialDevices(const QStringList& devices, Probing probing) {
  return numberedAndProbed(collect(devices), serial::namedPorts(), probing);
}

}  // namespace hostapp
