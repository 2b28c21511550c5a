/*
 * Helpers over a run's record: whether a device record names a device, whether two records name
 * one device, the device and any conflict between devices in words, and times as stored and as
 * shown, each with its offset from UTC written out.
 */
#include "sequence/SequenceRecord.h"

#include <QTimeZone>

namespace host {

namespace {

// Formats an offset in seconds as sign, hours and minutes: 3600 gives "+01:00", -16200 gives
// "-04:30", and 0 gives "+00:00".
QString offsetText(int seconds) {
  const int minutes = std::abs(seconds) / 60;
  return QStringLiteral("%1%2:%3")
      .arg(QChar(seconds < 0 ? u'-' : u'+'))
      .arg(minutes / 60, 2, 10, QChar(u'0'))
      .arg(minutes % 60, 2, 10, QChar(u'0'));
}

}  // namespace

bool namesDevice(const DeviceUnderTest& device) {
  return !device.model.trimmed().isEmpty() || !device.serialNumber.trimmed().isEmpty();
}

bool sameDevice(const DeviceUnderTest& one, const DeviceUnderTest& other) {
  // A record that names nothing never matches, not even another empty one.
  if (!namesDevice(one) || !namesDevice(other)) return false;
  const auto same = [](const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
  };
  // Serials decide only when both records have one. Model "RV-DEF" with no serial against " rv-def
  // " with serial "4711" compares models, trimmed and case-blind, and matches.
  const bool serials =
      !one.serialNumber.trimmed().isEmpty() && !other.serialNumber.trimmed().isEmpty();
  return serials ? same(one.serialNumber, other.serialNumber) : same(one.model, other.model);
}

QString deviceText(const DeviceUnderTest& device) {
  const QString model = device.model.trimmed();
  const QString serial = device.serialNumber.trimmed();
  if (serial.isEmpty())
    return model.isEmpty() ? QStringLiteral("no device named") : QStringLiteral("model ") + model;
  const QString serialText = QStringLiteral("serial number ") + serial;
  return model.isEmpty() ? serialText : model + QStringLiteral(", ") + serialText;
}

QString devicesConflict(const QList<DeviceUnderTest>& devices) {
  if (devices.size() < 2) return QString();
  QStringList named;
  for (const DeviceUnderTest& device : devices) named.append(deviceText(device));
  // The last device is joined with "and", the ones before it with commas.
  const QString last = named.takeLast();
  return QStringLiteral("it names %1 devices under test: %2 and %3")
      .arg(devices.size())
      .arg(named.join(QStringLiteral(", ")), last);
}

QString recordTime(const QDateTime& time) {
  // Qt's format gives no offset here, so offsetText appends it, and UTC reads "+00:00".
  return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + offsetText(time.offsetFromUtc());
}

QString recordTimeNow() {
  return recordTime(QDateTime::currentDateTime());
}

QString displayedRecordTime(const QString& stored) {
  const QDateTime time = QDateTime::fromString(stored, Qt::ISODate);
  // A text that does not parse as an ISO time is returned unchanged.
  if (!time.isValid()) return stored;
  return time.toString(QStringLiteral("yyyy-MM-dd HH:mm ")) + offsetText(time.offsetFromUtc());
}

QString measuredText(const QString& stored) {
  return stored.trimmed().isEmpty() ? QStringLiteral("date not recorded")
                                    : displayedRecordTime(stored);
}

}  // namespace host
