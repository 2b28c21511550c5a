/*
 * Routes each serial-control member either to a plugged-in simulator's in-process line or to an
 * ordinary device transport. A process-wide Plugged record maps port numbers to simulators and
 * counts live InPlace guards, and its update installs this class's transport factory while either
 * is non-empty, restoring the earlier factory once both are gone. Each port builds its fallback
 * device at construction from that earlier factory, or a SerialControl when there was none, so an
 * unplugged port number behaves as before. Opening a plugged port takes the simulator's line.
 * Closing or destruction releases it, while lineGone drops it and leaves the port reporting a gone
 * device until it is closed.
 */
#include "InProcessPort.h"

#include <map>

#include "InProcessLine.h"
#include "Simulator.h"
#include "runtime/RuntimeError.h"
#include "serial/SerialControl.h"

namespace rv1xsim {

namespace {

// Source named in every error this transport raises itself rather than passes on from the device.
const QString kSource = QStringLiteral("SerialControl");

// Shared by every port and guard; previous holds the factory that was in place before this
// transport's own, and is empty while ours is not installed.
struct Plugged {
  std::map<int, Simulator*> ports;
  int holds = 0;  // InPlace objects alive
  serial::TransportFactory previous;
  bool inPlace = false;

  // The factory is in place while anything asks for it.
  void update() {
    // Returning early when nothing changes matters: installing twice would store our own factory
    // as previous, and a port's constructor would then build an InProcessPort as its device again
    // and again.
    const bool wanted = holds > 0 || !ports.empty();
    if (wanted == inPlace) return;
    inPlace = wanted;
    if (wanted)
      previous = serial::setTransportFactory([] { return std::make_unique<InProcessPort>(); });
    else
      serial::setTransportFactory(std::exchange(previous, {}));
  }
};

// Function-local static, made on first use by a port, a guard or plugIn.
Plugged& plugged() {
  static Plugged p;
  return p;
}

}  // namespace

// Reads previous when the port is made; ports are made by our factory, so previous is set then
// unless no factory was in place before.
InProcessPort::InProcessPort()
    : device_(plugged().previous ? plugged().previous()
                                 : std::make_unique<serial::SerialControl>()) {}

// After lineGone simulator_ is null, so a port whose simulator went does not touch that
// simulator's line here.
InProcessPort::~InProcessPort() {
  if (simulator_) line().release(this);
}

// A second plugIn on the same number replaces the first simulator; ports already open keep the
// line they took.
void InProcessPort::plugIn(int port, Simulator& simulator) {
  plugged().ports[port] = &simulator;
  plugged().update();
}

// Drops every number this simulator was plugged in as; open ports holding its line keep their
// simulator_ until lineGone or a close.
void InProcessPort::unplug(Simulator& simulator) {
  std::erase_if(plugged().ports, [&](const auto& entry) { return entry.second == &simulator; });
  plugged().update();
}

InProcessPort::InPlace::InPlace() {
  ++plugged().holds;
  plugged().update();
}

InProcessPort::InPlace::~InPlace() {
  --plugged().holds;
  plugged().update();
}

// Does not release the line; gone_ makes the I/O members raise DeviceUnavailable, PortStatus
// report Gone and PortOpen report true until SetPortOpen(false).
void InProcessPort::lineGone() {
  simulator_ = nullptr;
  gone_ = true;
}

// Only valid while simulator_ is set.
InProcessLine& InProcessPort::line() const {
  return simulator_->line();
}

// What the serial control raises for a device that has gone, once what it
// sent before is read.
void InProcessPort::requireLine() const {
  if (line().hungUp()) rt::raise(rt::err::DeviceUnavailable, kSource);
}

QString InProcessPort::Settings() const {
  return settings_;
}

void InProcessPort::SetSettings(const QString& settings) {
  // On a line the settings are only remembered, and Settings returns the remembered string in
  // either case.
  if (!simulator_) device_->SetSettings(settings);
  settings_ = settings;
}

rt::Integer InProcessPort::CommPort() const {
  return port_;
}

void InProcessPort::SetCommPort(rt::Integer port) {
  // While on a line, setting the same number is a no-op and any other number raises "Port already
  // open"; after lineGone the device gets it.
  if (simulator_) {
    if (port == port_) return;
    rt::raise(serial::err::PortUnavailable, kSource, QStringLiteral("Port already open"));
  }
  device_->SetCommPort(port);
  port_ = port;
}

QString InProcessPort::PortStatus() const {
  // status_ is empty while the device decides, and holds Closed, NotFound or Unavailable after a
  // simulated line was closed or refused.
  if (gone_) return serial::status::Gone;
  if (simulator_) return line().hungUp() ? serial::status::Gone : serial::status::Connected;
  return status_.isEmpty() ? device_->PortStatus() : status_;
}

// Bytes the simulator sent before hanging up are still counted: with 5 waiting on a hung-up line
// this returns 5, and raises only at 0.
rt::Long InProcessPort::InBufferCount() {
  if (gone_) rt::raise(rt::err::DeviceUnavailable, kSource);
  if (!simulator_) return device_->InBufferCount();
  const qsizetype waiting = line().waiting();
  if (waiting == 0) requireLine();
  return static_cast<rt::Long>(waiting);
}

void InProcessPort::SetInBufferCount(rt::Long count) {
  if (gone_) rt::raise(rt::err::DeviceUnavailable, kSource);
  if (!simulator_) return device_->SetInBufferCount(count);
  // Raises for a hung-up line before checking the value; only 0 is accepted, and it drops whatever
  // is waiting.
  requireLine();
  if (count != 0)
    rt::raise(rt::err::InvalidPropertyValue, kSource, QStringLiteral("Invalid property value"));
  line().discard();
}

rt::Integer InProcessPort::InputLen() const {
  return inputLen_;
}

void InProcessPort::SetInputLen(rt::Integer length) {
  device_->SetInputLen(length);
  // The device gets the length as given, while a negative length is kept here as 0 and passed to
  // read.
  inputLen_ = length < 0 ? 0 : length;
}

void InProcessPort::SetOutput(const QVariant& data) {
  if (gone_) rt::raise(rt::err::DeviceUnavailable, kSource);
  if (!simulator_) return device_->SetOutput(data);
  requireLine();
  // Anything but a byte array is sent as the Latin-1 bytes of its string form.
  line().write(data.typeId() == QMetaType::QByteArray ? data.toByteArray()
                                                      : data.toString().toLatin1());
}

QString InProcessPort::deviceName() const {
  // Also reports the simulator for a closed port whose number has one plugged in.
  if (simulator_ || plugged().ports.contains(port_)) return QStringLiteral("simulated-analyzer");
  return device_->deviceName();
}

bool InProcessPort::PortOpen() const {
  // gone_ counts as open, so SetPortOpen(true) is ignored until the port is closed.
  return simulator_ || gone_ || device_->PortOpen();
}

void InProcessPort::SetPortOpen(bool open) {
  if (!open) {
    // Closing after lineGone needs no release; either way status_ becomes Closed, while a device
    // close clears it so the device reports again.
    const bool wasOnLine = simulator_ || gone_;
    gone_ = false;
    if (wasOnLine) {
      if (simulator_) line().release(this);
      simulator_ = nullptr;
      status_ = serial::status::Closed;
    } else {
      device_->SetPortOpen(false);
      status_.clear();
    }
    return;
  }
  // PortOpen is true when gone_ is set, so a port whose line went is not reopened before an
  // explicit close.
  if (PortOpen()) return;
  const auto plug = plugged().ports.find(port_);
  if (plug == plugged().ports.end()) {
    status_.clear();
    device_->SetPortOpen(true);
    return;
  }
  InProcessLine& wanted = plug->second->line();
  // status_ is set before raising so PortStatus reports the refusal afterwards.
  if (wanted.hungUp()) {
    // A line the analyzer closed is a device that is no more.
    status_ = serial::status::NotFound;
    rt::raise(serial::err::PortNotFound, kSource, serial::status::NotFound);
  }
  if (!wanted.free()) {
    status_ = serial::status::Unavailable;
    rt::raise(serial::err::PortUnavailable, kSource, serial::status::Unavailable);
  }
  // The line is taken before simulator_ is set, so a raise above leaves the port closed.
  wanted.take(this);
  simulator_ = plug->second;
  status_ = serial::status::Connected;
}

QVariant InProcessPort::Input() {
  if (gone_) rt::raise(rt::err::DeviceUnavailable, kSource);
  if (!simulator_) return device_->Input();
  if (line().waiting() == 0) requireLine();
  const QByteArray bytes = line().read(inputLen_);
  // Mode 1 returns raw bytes; any other mode returns Latin-1 text.
  if (inputMode_ == 1) return bytes;
  return QString::fromLatin1(bytes);
}

rt::Integer InProcessPort::InputMode() const {
  return inputMode_;
}

void InProcessPort::SetInputMode(rt::Integer mode) {
  // The mode goes to the device unchecked and is also kept here for the line.
  device_->SetInputMode(mode);
  inputMode_ = mode;
}

}  // namespace rv1xsim
