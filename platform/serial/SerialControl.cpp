/*
 * Opens the serial device of a port number through QSerialPort, but only after portAccess says it
 * is free, and applies line settings parsed from "baud,parity,bits,stop" text. Received bytes
 * collect in received_, fed by the readyRead handler and by pump(), which every read and discard
 * calls first. A device that reports a resource error or hangs up is closed by letGo(), which sets
 * gone_: PortOpen stays true and bytes already received stay readable until the open flag is
 * switched off. Failures reach the program through rt::raise with the codes of Transport.h, and
 * status_ follows each outcome.
 */
#include "serial/SerialControl.h"

#include <poll.h>
#include <unistd.h>

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>

#include "runtime/RuntimeError.h"
#include "serial/PortAccess.h"
#include "serial/SerialTrace.h"

namespace serial {

namespace {

constexpr rt::Long kInvalidPropertyValue = 380;
const QString kSource = QStringLiteral("SerialControl");

struct LineSettings {
  qint32 baud = 9600;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  QSerialPort::DataBits dataBits = QSerialPort::Data8;
  QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Exactly four comma-separated fields are accepted; "19200, e, 7, 2" gives baud 19200, EvenParity
// (parity is upper-cased), Data7 and TwoStop. out is filled field by field, so after a false
// return it may hold partial values; both callers use it only on true.
bool parseSettings(const QString& text, LineSettings& out) {
  const QStringList parts = text.split(u',');
  if (parts.size() != 4) return false;
  bool ok = false;
  out.baud = parts[0].trimmed().toInt(&ok);
  if (!ok || out.baud <= 0) return false;
  static const QHash<QString, QSerialPort::Parity> parities{
      {QStringLiteral("N"), QSerialPort::NoParity},
      {QStringLiteral("E"), QSerialPort::EvenParity},
      {QStringLiteral("O"), QSerialPort::OddParity},
      {QStringLiteral("M"), QSerialPort::MarkParity},
      {QStringLiteral("S"), QSerialPort::SpaceParity}};
  const QString parity = parts[1].trimmed().toUpper();
  if (!parities.contains(parity)) return false;
  out.parity = parities.value(parity);
  const int bits = parts[2].trimmed().toInt(&ok);
  // Values 5 to 8 are cast straight to QSerialPort::DataBits, whose Data5..Data8 have those same
  // values.
  if (!ok || bits < 5 || bits > 8) return false;
  out.dataBits = static_cast<QSerialPort::DataBits>(bits);
  const QString stop = parts[3].trimmed();
  // Stop bits are matched as exact text after trimming, so "1.0" or "1,5" is rejected.
  if (stop == QLatin1String("1"))
    out.stopBits = QSerialPort::OneStop;
  else if (stop == QLatin1String("1.5"))
    out.stopBits = QSerialPort::OneAndHalfStop;
  else if (stop == QLatin1String("2"))
    out.stopBits = QSerialPort::TwoStop;
  else
    return false;
  return true;
}

void applySettings(QSerialPort& port, const LineSettings& settings) {
  port.setBaudRate(settings.baud);
  port.setParity(settings.parity);
  port.setDataBits(settings.dataBits);
  port.setStopBits(settings.stopBits);
}

}  // namespace

SerialControl::SerialControl(QObject* parent) : QObject(parent) {
  // What arrives is taken as it comes, so that a count asked while the
  // loop waits is current without looking at the device each time.
  connect(&serial_, &QSerialPort::readyRead, this, [this] { received_ += serial_.readAll(); });
  // A device that has gone keeps waking the loop: it is let go as soon as
  // the loop has finished with the notice.
  connect(&serial_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError || !serial_.isOpen())
      return;
    // The queued call checks isOpen again because the port may have been closed, by
    // SetPortOpen(false) or an earlier letGo, between the notice and the call.
    QMetaObject::invokeMethod(
        this,
        [this, error] {
          // Only a resource error or a hang-up seen by poll lets the device go; other errors, such
          // as a read error, leave it open.
          if (serial_.isOpen() && (error == QSerialPort::ResourceError || hungUp())) letGo();
        },
        Qt::QueuedConnection);
  });
}

SerialControl::~SerialControl() {
  if (serial_.isOpen()) serial_.close();
}

// Settings are checked even while closed. open() applies settings_ again, so text set while closed
// takes effect at the next open.
void SerialControl::SetSettings(const QString& settings) {
  LineSettings parsed;
  if (!parseSettings(settings, parsed))
    rt::raise(kInvalidPropertyValue, kSource, QStringLiteral("Invalid property value"));
  settings_ = settings;
  if (serial_.isOpen()) applySettings(serial_, parsed);
}

// While open, including while gone, the same number is a no-op and any other raises
// PortUnavailable before the range check; below 1 raises 380.
void SerialControl::SetCommPort(rt::Integer port) {
  if (PortOpen() && port == port_) return;
  if (PortOpen()) rt::raise(err::PortUnavailable, kSource, QStringLiteral("Port already open"));
  if (port < 1) rt::raise(kInvalidPropertyValue, kSource, QStringLiteral("Invalid port number"));
  port_ = port;
}

bool SerialControl::PortOpen() const {
  return serial_.isOpen() || gone_;
}

// Closing also clears gone_ and drops unread bytes, so the next open starts empty and may try the
// same device again.
void SerialControl::SetPortOpen(bool open) {
  if (!open) {
    if (serial_.isOpen()) serial_.close();
    gone_ = false;
    received_.clear();
    status_ = status::Closed;
    return;
  }
  // A gone device counts as open, so it is opened again only after the flag has been switched off.
  if (PortOpen()) return;
  this->open();
}

void SerialControl::open() {
  device_ = deviceForPort(port_);
  // StaleLocks::Remove clears a lock file whose process is gone before QSerialPort sees it. A held
  // device raises here, so serial_ never opens it.
  const PortAccess access = portAccess(device_, StaleLocks::Remove);
  if (!access.free() && trace::on())
    trace::line("port", QStringLiteral("%1: %2, %3").arg(device_, access.label(), access.reason()));
  switch (access.kind) {
    case PortAccess::Missing:
      status_ = status::NotFound;
      rt::raise(err::PortNotFound, kSource, status::NotFound);
    case PortAccess::NoPermission:
      status_ = status::Unavailable;
      rt::raise(rt::err::PermissionDenied, kSource,
                QStringLiteral("Permission denied: %1, %2").arg(device_, access.reason()));
    case PortAccess::Held:
      status_ = status::Unavailable;
      rt::raise(err::PortUnavailable, kSource,
                QStringLiteral("%1: %2, %3").arg(status::Unavailable, device_, access.reason()));
    case PortAccess::Free:
      break;
  }
  serial_.setPortName(device_);
  if (!serial_.open(QIODevice::ReadWrite)) {
    const auto error = serial_.error();
    const QString reason = serial_.errorString();
    serial_.clearError();
    // PermissionError and OpenError both raise PortUnavailable with only the status text; any
    // other error keeps Qt's reason as status and description.
    switch (error) {
      case QSerialPort::DeviceNotFoundError:
        status_ = status::NotFound;
        rt::raise(err::PortNotFound, kSource, status::NotFound);
      case QSerialPort::PermissionError:
      case QSerialPort::OpenError:
        status_ = status::Unavailable;
        rt::raise(err::PortUnavailable, kSource, status::Unavailable);
      default:
        status_ = reason;
        rt::raise(err::PortError, kSource, reason);
    }
  }
  // Line settings on a pseudo-terminal may be refused; the link does not
  // depend on them, nor on the modem-control lines.
  LineSettings parsed;
  if (parseSettings(settings_, parsed)) applySettings(serial_, parsed);
  serial_.setFlowControl(QSerialPort::NoFlowControl);
  // Drops any error the setters left, so that pump and SetOutput do not read it as a fault of the
  // link.
  serial_.clearError();
  status_ = status::Connected;
}

void SerialControl::pump() {
  // Takes what the driver holds without waiting: what came while the thread
  // slept is read with the rest.
  if (!serial_.isOpen()) return;
  // With a zero timeout this returns at once, and lets QSerialPort take what the driver holds even
  // when the event loop is not running.
  serial_.waitForReadyRead(0);
  received_ += serial_.readAll();
  // The check comes after the read, so bytes that arrived before a hang-up are kept.
  const bool gone = serial_.error() == QSerialPort::ResourceError || hungUp();
  serial_.clearError();
  if (gone) letGo();
}

// A hung-up terminal reads as empty, without an error, and stays readable
// for the message loop for ever: only poll tells it apart.
bool SerialControl::hungUp() {
  pollfd device{static_cast<int>(serial_.handle()), POLLIN, 0};
  // The timeout of 0 never blocks; POLLHUP or POLLNVAL marks a hang-up even when POLLIN is set as
  // well.
  return ::poll(&device, 1, 0) > 0 && (device.revents & (POLLHUP | POLLNVAL)) != 0;
}

void SerialControl::letGo() {
  // The last bytes are taken before closing, so Input and InBufferCount still see them.
  received_ += serial_.readAll();
  serial_.close();
  gone_ = true;
  status_ = status::Gone;
}

void SerialControl::requireDevice() {
  // gone_ is checked first, so a gone device raises DeviceUnavailable rather than PortNotOpen,
  // although serial_ is closed.
  if (gone_) rt::raise(rt::err::DeviceUnavailable, kSource);
  if (!serial_.isOpen())
    rt::raise(err::PortNotOpen, kSource,
              QStringLiteral("Operation valid only when the port is open"));
}

rt::Long SerialControl::InBufferCount() {
  // No pump here: the readyRead handler keeps the count current. After the device has gone, this
  // raises only once no bytes are left.
  if (gone_ && received_.isEmpty()) rt::raise(rt::err::DeviceUnavailable, kSource);
  return static_cast<rt::Long>(received_.size());
}

void SerialControl::SetInBufferCount(rt::Long count) {
  requireDevice();
  if (count != 0)
    rt::raise(kInvalidPropertyValue, kSource, QStringLiteral("Invalid property value"));
  // pump comes first so bytes still held by the driver are discarded too; it may call letGo, so
  // isOpen is checked before clearing Qt's input buffer.
  pump();
  received_.clear();
  if (serial_.isOpen()) serial_.clear(QSerialPort::Input);
}

void SerialControl::SetOutput(const QVariant& data) {
  requireDevice();
  // A QByteArray is sent as it is; any other value goes through toString and is converted to
  // Latin-1.
  const QByteArray bytes =
      data.typeId() == QMetaType::QByteArray ? data.toByteArray() : data.toString().toLatin1();
  serial_.clearError();
  if (serial_.write(bytes) != bytes.size()) rt::raise(rt::err::DeviceIOError, kSource);
  // Waits up to 1000 ms for the buffered bytes to reach the driver; its result is not checked,
  // only the error read below.
  serial_.waitForBytesWritten(1000);
  serial_.flush();
  // QSerialPort takes the bytes into its buffer first; a device that has
  // gone shows only now.
  const auto error = serial_.error();
  serial_.clearError();
  if (error == QSerialPort::ResourceError) {
    letGo();
    rt::raise(rt::err::DeviceUnavailable, kSource);
  }
  if (error == QSerialPort::WriteError) {
    // The output still buffered is dropped, so it is not sent later; the port stays open.
    serial_.clear(QSerialPort::Output);
    rt::raise(rt::err::DeviceIOError, kSource);
  }
}

QString SerialControl::deviceName() const {
  // While open or gone, this reports the device actually opened; port_ cannot change then.
  return PortOpen() ? device_ : deviceForPort(port_);
}

QVariant SerialControl::Input() {
  // A gone port skips requireDevice so bytes received earlier can still be read; pump then returns
  // at once.
  if (!gone_) requireDevice();
  pump();
  if (gone_ && received_.isEmpty()) rt::raise(rt::err::DeviceUnavailable, kSource);
  const qsizetype length =
      inputLen_ == 0 ? received_.size() : std::min<qsizetype>(inputLen_, received_.size());
  const QByteArray bytes = received_.left(length);
  received_.remove(0, length);
  // Mode 1 returns bytes; any other mode returns text, one character for each byte.
  if (inputMode_ == 1) return bytes;
  return QString::fromLatin1(bytes);
}

}  // namespace serial
