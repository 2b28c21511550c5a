#pragma once
// Whether this program may open a serial device, and if not, why: the
// device is missing, the user may not read and write it, or another program
// holds it. A device is held
//   - by a lock file in the UUCP convention ("LCK..<device>" in a lock
//     folder, the holder's PID as text: ten characters and a newline, or
//     the first line of Qt's own lock file) whose process lives;
//   - in exclusive mode (TIOCEXCL), which refuses every other open, also
//     root's where the kernel tells it (TIOCGEXCL);
//   - by a flock on the device.
// The holder's PID and program name are told where the lock file, or
// /proc, tells them.
//
// Qt's serial port judges a UUCP lock file stale and deletes it, so the
// serial control asks here first: a lock of a process that lives keeps its
// file and the port unavailable; one whose process is gone may be removed
// (StaleLocks::Remove), after which Qt writes its own.
//
// The lock folders are those RV1X_LOCK_DIRS names (colon-separated), else
// /run/lock and /var/lock.

#include <QString>
#include <QStringList>

namespace serial {

struct PortAccess {
  enum Kind { Free, Missing, NoPermission, Held };
  enum How { NotHeld, LockFile, Exclusive, Flock };
  Kind kind = Free;
  QString device;
  // NoPermission: the device's group, and whether its members may read and
  // write it (else only its owner may).
  QString group;
  bool groupMay = false;
  // Held: how, and by whom where it is known (pid 0: not known).
  How how = NotHeld;
  qint64 pid = 0;
  QString program;
  QString lockFile;

  bool free() const { return kind == Free; }
  // "Port not found", "no permission", "Port unavailable"; empty when free.
  QString label() const;
  // "held by minicom (PID 1234) through its lock file /run/lock/LCK..ttyUSB0",
  // "which your user may not read and write: ...": what follows the device.
  QString reason() const;
};

enum class StaleLocks { Keep, Remove };

// Looks, never writes to the device nor changes its settings: a held
// device is opened at most for a moment without touching its line, to
// ask for its exclusive mode and its flock.
PortAccess portAccess(const QString& device, StaleLocks stale = StaleLocks::Keep);

QStringList lockFolders();
// The lock file names a device has in a lock folder: "LCK..ttyUSB0" for
// /dev/ttyUSB0, "LCK..pts_3" for /dev/pts/3 (as Qt names it).
QStringList lockFileNames(const QString& device);

// The remedy for a group that may read and write the device.
QString joinGroupAdvice(const QString& group);

}  // namespace serial
