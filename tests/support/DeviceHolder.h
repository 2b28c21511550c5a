#pragma once
// Another program on a serial device, as a test needs one: a process of the
// test's own that lives as long as the object, optionally as another user,
// with the device open and held the way other serial programs hold one
// (a flock, exclusive mode). Its PID is what a lock file written for it
// names.

#include <QByteArray>
#include <QString>

namespace testsupport {

class DeviceHolder {
 public:
  enum class Hold { Nothing, Open, Flock, Exclusive };
  // uid -1: the test's own user; else the child takes that user and group
  // (and no other groups) before it opens the device, and lets that user
  // look into it (/proc).
  explicit DeviceHolder(const QString& device = QString(), Hold hold = Hold::Nothing, int uid = -1);
  ~DeviceHolder();
  DeviceHolder(const DeviceHolder&) = delete;
  DeviceHolder& operator=(const DeviceHolder&) = delete;

  // The child lives and holds what it was asked to.
  bool ok() const { return ok_; }
  qint64 pid() const { return pid_; }

 private:
  QByteArray device_;
  bool exclusive_ = false;
  qint64 pid_ = -1;
  bool ok_ = false;
};

// The PID of a process that has ended (and been reaped).
qint64 endedProcessId();

// A lock file in the UUCP convention: the PID as ten characters and a
// newline.
QByteArray uucpLock(qint64 pid);

}  // namespace testsupport
