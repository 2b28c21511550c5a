/*
 * Reads a whole regular file without ever holding more than a bound in memory, and puts into words
 * why a path cannot be read that way. kindOf and sizeProblem give the reason texts. notRegularFile
 * and fileReadProblem apply them to a stat of the path. readBoundedFile applies them to the
 * descriptor it actually reads, then reads in growing chunks until end of file or until one byte
 * beyond the bound. readFileWhole turns any failure from readBoundedFile into a raised run-time
 * error.
 */
#include "runtime/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/RuntimeError.h"

namespace rt {

namespace {

// Compares the file type bits with each non-regular kind in turn. Any other type that is not
// regular gives the generic text, and a regular file gives an empty text.
QString kindOf(mode_t mode) {
  static const std::pair<mode_t, const char*> kKinds[] = {
      {S_IFCHR, "a character device"}, {S_IFBLK, "a block device"}, {S_IFIFO, "a FIFO"},
      {S_IFSOCK, "a socket"},          {S_IFDIR, "a folder"},
  };
  for (const auto& [kind, name] : kKinds)
    if ((mode & S_IFMT) == kind) return QLatin1String(name);
  return S_ISREG(mode) ? QString() : QStringLiteral("no regular file");
}

QString sizeProblem(qint64 size, qint64 limit) {
  if (size <= limit) return {};
  // The MB form is used only for a whole number of MiB: a limit of 1 << 20 reads "1 MB", and a
  // limit of 1000 reads "1000 bytes".
  if (limit >= (qint64{1} << 20) && limit % (qint64{1} << 20) == 0)
    return QStringLiteral("it is larger than %1 MB").arg(limit >> 20);
  return QStringLiteral("it is larger than %1 bytes").arg(limit);
}

}  // namespace

QString notRegularFile(const QString& path) {
  struct stat status {};
  // A failed stat, such as a path that is not there, gives an empty text so that the caller can
  // report it in its own words.
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return {};
  return kindOf(status.st_mode);
}

QString fileReadProblem(const QString& path, qint64 limit) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return {};
  if (const QString kind = kindOf(status.st_mode); !kind.isEmpty())
    return QStringLiteral("it is ") + kind;
  return sizeProblem(status.st_size, limit);
}

FileContent readBoundedFile(const QString& path, qint64 limit) {
  const auto failed = [](Long number, const QString& why) { return FileContent{{}, number, why}; };
  const auto systemSays = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
  // Opened without waiting, so that a FIFO is told, not waited on.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // errno is saved first because notRegularFile's own stat may overwrite it before the mapping
    // below.
    const int error = errno;
    // A socket cannot be opened at all.
    if (error == ENXIO)
      return failed(err::PathFileAccessError, QStringLiteral("it is ") + notRegularFile(path));
    return failed(error == ENOENT                     ? err::FileNotFound
                  : error == EACCES || error == EPERM ? err::PermissionDenied
                                                      : err::PathFileAccessError,
                  systemSays());
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat status {};
  // These checks are made on the opened descriptor, so what is checked is the same file that is
  // read, even if the path changes in between.
  if (::fstat(fd, &status) != 0) return failed(err::PathFileAccessError, systemSays());
  if (const QString kind = kindOf(status.st_mode); !kind.isEmpty())
    return failed(err::PathFileAccessError, QStringLiteral("it is ") + kind);
  if (const QString size = sizeProblem(status.st_size, limit); !size.isEmpty())
    return failed(err::PathFileAccessError, size);
  // A file that grows while it is read is still read no further than the
  // bound.
  QByteArray content(static_cast<qsizetype>(status.st_size), Qt::Uninitialized);
  qint64 done = 0;
  while (true) {
    // A full buffer grows by at most 64 KiB and never beyond limit + 1. A single byte past the
    // bound is therefore enough to detect a file that grew. An empty file with a 1 MiB limit, for
    // example, grows to 65536.
    if (done == content.size())
      content.resize(static_cast<qsizetype>(std::min<qint64>(limit + 1, done + 65536)));
    const ssize_t got =
        ::read(fd, content.data() + done, static_cast<size_t>(content.size() - done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(err::PathFileAccessError, systemSays());
    if (got == 0) break;
    done += got;
    // Since done never exceeds limit before this check, the resize above always leaves room to
    // read.
    if (done > limit) return failed(err::PathFileAccessError, sizeProblem(done, limit));
  }
  // The content is cut to the bytes actually read, which covers a file that shrank after fstat.
  content.truncate(static_cast<qsizetype>(done));
  return {content, 0, {}};
}

QByteArray readFileWhole(const QString& path, qint64 limit, const QString& source) {
  FileContent read = readBoundedFile(path, limit);
  // The description is built from the standard text, the path and the reason, with the same error
  // number.
  if (read.error != 0)
    raise(read.error, source,
          QStringLiteral("%1: %2 (%3)").arg(standardDescription(read.error), path, read.why));
  return std::move(read.content);
}

}  // namespace rt
