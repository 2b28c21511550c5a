#include "serial/PortAccess.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "serial/SerialTrace.h"

namespace serial {

namespace {

const QString kLockPrefix = QStringLiteral("LCK..");

QByteArray encoded(const QString& path) {
  return QFile::encodeName(path);
}

// The program a process runs, as /proc tells it; empty when it does not.
QString programOf(qint64 pid) {
  QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
  if (!comm.open(QIODevice::ReadOnly)) return {};
  return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

bool lives(qint64 pid) {
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// The PID a lock file names: ten characters and a newline in the UUCP
// convention, the first line of Qt's own, or four bytes of the old binary
// form; 0 when it names none.
qint64 lockPid(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray content = file.read(256);
  if (content.size() == 4 && !content.contains('\n')) {
    qint32 binary = 0;
    std::memcpy(&binary, content.constData(), sizeof binary);
    return binary;
  }
  bool ok = false;
  const qint64 pid = content.split('\n').value(0).trimmed().toLongLong(&ok);
  return ok && pid > 0 ? pid : 0;
}

// A lock file of the device in the lock folders, and whether it holds the
// device; a stale one is removed when asked.
bool heldByLockFile(PortAccess& access, StaleLocks stale) {
  for (const QString& folder : lockFolders()) {
    for (const QString& name : lockFileNames(access.device)) {
      const QString path = QDir(folder).filePath(name);
      if (!QFileInfo::exists(path)) continue;
      const qint64 pid = lockPid(path);
      // A file that names no process may be one being written just now.
      if (pid == 0 || pid == ::getpid() || lives(pid)) {
        access.how = PortAccess::LockFile;
        access.pid = pid;
        access.program = pid ? programOf(pid) : QString();
        access.lockFile = path;
        return true;
      }
      if (stale == StaleLocks::Remove) {
        const bool removed = QFile::remove(path);
        if (trace::on())
          trace::line("port", QStringLiteral("%1 the stale lock file %2 of PID %3, which is gone")
                                  .arg(removed ? QStringLiteral("removed")
                                               : QStringLiteral("could not remove"),
                                       path)
                                  .arg(pid));
      }
    }
  }
  return false;
}

// A process other than this one that has the device open, as /proc tells
// it (only of processes this user may look into).
qint64 processWithOpen(const QString& device) {
  const QString target = QFileInfo(device).canonicalFilePath();
  const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
  for (const QString& name : processes) {
    bool ok = false;
    const qint64 pid = name.toLongLong(&ok);
    if (!ok || pid == ::getpid()) continue;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot))
      if (QFile::symLinkTarget(fds.filePath(fd)) == target) return pid;
  }
  return 0;
}

// The process holding a flock on the device, as /proc/locks tells it:
// "1: FLOCK  ADVISORY  WRITE 1234 00:05:7 0 EOF".
qint64 flockHolder(const struct stat& device) {
  QFile locks(QStringLiteral("/proc/locks"));
  if (!locks.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
  const QByteArray wanted = QByteArray::number(major(device.st_dev), 16).rightJustified(2, '0') +
                            ':' +
                            QByteArray::number(minor(device.st_dev), 16).rightJustified(2, '0') +
                            ':' + QByteArray::number(static_cast<qulonglong>(device.st_ino));
  for (const QByteArray& line : locks.readAll().split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() > 5 && fields[1] == "FLOCK" && fields[5] == wanted)
      return fields[4].toLongLong();
  }
  return 0;
}

// Exclusive mode and flock, asked of a descriptor opened without touching
// the line (no settings, no bytes; non-blocking, so no wait for a carrier).
bool heldByDescriptor(PortAccess& access) {
  const int fd =
      ::open(encoded(access.device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != EBUSY) return false;
    access.how = PortAccess::Exclusive;
  } else {
    int exclusive = 0;
#ifdef TIOCGEXCL
    if (::ioctl(fd, TIOCGEXCL, &exclusive) != 0) exclusive = 0;
#endif
    struct stat info {};
    if (exclusive) {
      access.how = PortAccess::Exclusive;
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK && ::fstat(fd, &info) == 0) {
        access.how = PortAccess::Flock;
        access.pid = flockHolder(info);
      }
    } else {
      ::flock(fd, LOCK_UN);
    }
    ::close(fd);
  }
  if (access.how == PortAccess::NotHeld) return false;
  if (access.pid == 0) access.pid = processWithOpen(access.device);
  if (access.pid) access.program = programOf(access.pid);
  return true;
}

// The device's group, and whether the group may read and write it.
void whoMay(PortAccess& access) {
  struct stat info {};
  if (::stat(encoded(access.device).constData(), &info) != 0) return;
  if (const group* owning = ::getgrgid(info.st_gid))
    access.group = QString::fromLocal8Bit(owning->gr_name);
  else
    access.group = QString::number(info.st_gid);
  access.groupMay = (info.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
}

QString holder(const PortAccess& access) {
  if (access.pid == 0) return QString();
  if (access.program.isEmpty()) return QStringLiteral(" by PID %1").arg(access.pid);
  return QStringLiteral(" by %1 (PID %2)").arg(access.program).arg(access.pid);
}

}  // namespace

QString PortAccess::label() const {
  switch (kind) {
    case Missing:
      return QStringLiteral("Port not found");
    case NoPermission:
      return QStringLiteral("no permission");
    case Held:
      return QStringLiteral("Port unavailable");
    case Free:
      break;
  }
  return QString();
}

QString PortAccess::reason() const {
  switch (kind) {
    case Missing:
      return QStringLiteral("which does not exist");
    case NoPermission:
      if (!groupMay)
        return QStringLiteral(
                   "which your user may not read and write, nor may its group %1: "
                   "ask the machine's administrator for access")
            .arg(group);
      return QStringLiteral(
                 "which your user may not read and write; it belongs to the group %1: %2")
          .arg(group, joinGroupAdvice(group));
    case Held:
      switch (how) {
        case LockFile:
          if (pid == 0)
            return QStringLiteral("held through the lock file %1, which names no process")
                .arg(lockFile);
          return QStringLiteral("held%1 through its lock file %2").arg(holder(*this), lockFile);
        case Exclusive:
          return QStringLiteral("held in exclusive mode%1")
              .arg(pid ? holder(*this) : QStringLiteral(" by another program"));
        case Flock:
          return QStringLiteral("locked (flock)%1")
              .arg(pid ? holder(*this) : QStringLiteral(" by another program"));
        case NotHeld:
          break;
      }
      break;
    case Free:
      break;
  }
  return QString();
}

PortAccess portAccess(const QString& device, StaleLocks stale) {
  PortAccess access;
  access.device = device;
  if (!QFileInfo::exists(device)) {
    access.kind = PortAccess::Missing;
    return access;
  }
  if (::access(encoded(device).constData(), R_OK | W_OK) != 0 && errno == EACCES) {
    access.kind = PortAccess::NoPermission;
    whoMay(access);
    return access;
  }
  if (heldByLockFile(access, stale) || heldByDescriptor(access)) access.kind = PortAccess::Held;
  return access;
}

QStringList lockFolders() {
  const QString named = qEnvironmentVariable("RV1X_LOCK_DIRS");
  if (!named.isEmpty()) return named.split(u':', Qt::SkipEmptyParts);
  return {QStringLiteral("/run/lock"), QStringLiteral("/var/lock")};
}

QStringList lockFileNames(const QString& device) {
  QStringList names;
  const auto add = [&](const QString& path) {
    static const QString kDev = QStringLiteral("/dev/");
    QString name = path.startsWith(kDev) ? path.mid(kDev.size()) : path;
    name.replace(u'/', u'_');
    if (!name.isEmpty() && !names.contains(kLockPrefix + name)) names.append(kLockPrefix + name);
  };
  add(device);
  const QString canonical = QFileInfo(device).canonicalFilePath();
  if (!canonical.isEmpty()) add(canonical);
  return names;
}

QString joinGroupAdvice(const QString& group) {
  return QStringLiteral("sudo usermod -aG %1 $USER, then log out and in again").arg(group);
}

}  // namespace serial
