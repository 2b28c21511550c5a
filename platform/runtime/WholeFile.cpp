/*
 * Replaces a file through a temporary sibling. WholeFileWriter resolves symbolic links to the
 * target and refuses a target that is not regular. It creates the temporary file exclusively and
 * copies the target's permission bits onto it. write puts data in 4096-byte pieces, calling the
 * test watcher before each. commit syncs, checks the size, rechecks the target, closes, renames
 * and syncs the folder. The first failure is kept in error_ and the temporary file is removed, and
 * after that writing does nothing. replaceFileWhole and writeFileWhole wrap one writer for content
 * held whole.
 */
#include "runtime/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "runtime/FileRead.h"

namespace rt {

namespace {

// Pieces small enough that a fault shows between two of them.
constexpr qint64 kPiece = 4096;

// Maps errno to the run-time error number; any value not listed becomes the general path/file
// access error.
Long numberOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return err::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return err::PermissionDenied;
    case ENOENT:
    case ENOTDIR:
      return err::PathNotFound;
    default:
      return err::PathFileAccessError;
  }
}

// The description reads "<standard text>: <path> (<step>: <system message>)", with the step being
// where the failure happened, such as "write" or "rename".
RuntimeError failure(int error, const QString& path, const QString& source, const QString& step) {
  const Long number = numberOf(error);
  return RuntimeError(number, source,
                      QStringLiteral("%1: %2 (%3: %4)")
                          .arg(standardDescription(number), path, step,
                               QString::fromLocal8Bit(std::strerror(error))));
}

// The file a path names, through any symbolic links.
QString targetOf(const QString& path) {
  QFileInfo info(path);
  // Follows at most 40 links, so that a loop of links ends, and stops at a link whose target
  // cannot be read.
  for (int hops = 0; info.isSymLink() && hops < 40; ++hops) {
    const QString next = info.symLinkTarget();
    if (next.isEmpty()) break;
    info = QFileInfo(next);
  }
  return info.absoluteFilePath();
}

// A single process-wide hook, atomic so that a test may set it while writers run.
std::atomic<WriteWatcher> watcher{nullptr};

// A new file beside the target that no one else has open.
int createTemporary(const QString& target, QByteArray& name) {
  const QFileInfo info(target);
  // Names the file ".<name>.<8 hex digits>.part" in the target's folder. O_EXCL guarantees a new
  // file. Only a name clash is retried, up to 100 times, while any other open error is returned at
  // once with its errno.
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = QFile::encodeName(
        QStringLiteral("%1/.%2.%3.part")
            .arg(info.absolutePath(), info.fileName())
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  // errno is set so that the caller's failure message names the clash.
  errno = EEXIST;
  return -1;
}

}  // namespace

WholeFileWriter::WholeFileWriter(const QString& path, const QString& source)
    : path_(path), source_(source), target_(targetOf(path)) {
  // On refusal, fd_ stays -1, so write does nothing and commit returns the stored error.
  if (refuseNoRegularFile()) return;
  fd_ = createTemporary(target_, temporary_);
  if (fd_ < 0) {
    error_ = failure(errno, path_, source_, QStringLiteral("create"));
    return;
  }
  // When the target does not exist, the temporary file keeps the mode from open, 0666 less the
  // umask.
  struct stat old {};
  if (::stat(QFile::encodeName(target_).constData(), &old) == 0 &&
      ::fchmod(fd_, old.st_mode & 07777) != 0)
    fail("permissions");
}

bool WholeFileWriter::refuseNoRegularFile() {
  // A device, a FIFO, a socket or a folder would be replaced by a file.
  const QString kind = notRegularFile(target_);
  if (kind.isEmpty()) return false;
  error_ = RuntimeError(err::PathFileAccessError, source_,
                        QStringLiteral("%1: %2 (it is %3, which is never replaced)")
                            .arg(standardDescription(err::PathFileAccessError), path_, kind));
  return true;
}

WholeFileWriter::~WholeFileWriter() {
  abandon();
}

void WholeFileWriter::abandon() {
  // Setting fd_ to -1 makes repeated calls, such as from the destructor after a failure, do
  // nothing.
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temporary_.constData());
  fd_ = -1;
}

void WholeFileWriter::fail(const char* step) {
  // Only the first failure is kept; a later one does not overwrite it.
  if (!error_) error_ = failure(errno, path_, source_, QLatin1String(step));
  abandon();
}

void WholeFileWriter::write(const char* data, qint64 size) {
  qint64 done = 0;
  while (fd_ >= 0 && done < size) {
    if (const WriteWatcher watching = watcher.load(std::memory_order_relaxed))
      watching(target_, written_);
    const qint64 piece = std::min(kPiece, size - done);
    const ssize_t wrote = ::write(fd_, data + done, static_cast<size_t>(piece));
    if (wrote < 0 && errno == EINTR) continue;
    // A write that returns zero bytes is treated as a full disk.
    if (wrote <= 0) {
      if (wrote == 0) errno = ENOSPC;
      fail("write");
      return;
    }
    done += wrote;
    written_ += wrote;
  }
}

std::optional<RuntimeError> WholeFileWriter::commit() {
  // A negative fd_ means a failure or an earlier successful commit, and error_ tells which.
  if (fd_ < 0) return error_;
  if (::fsync(fd_) != 0) {
    fail("sync");
    return error_;
  }
  struct stat status {};
  if (::fstat(fd_, &status) != 0) {
    fail("size");
    return error_;
  }
  // A size that differs from the bytes counted means data was lost on the way to the disk.
  if (status.st_size != written_) {
    errno = EIO;
    fail("size");
    return error_;
  }
  // Checked again just before the rename, because the target may have been replaced by a device or
  // folder while writing.
  if (refuseNoRegularFile()) {
    abandon();
    return error_;
  }
  // fd_ is cleared before close so that the destructor will not close it again; the temporary file
  // is therefore unlinked by hand below.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) {
    error_ = failure(errno, path_, source_, QStringLiteral("close"));
    ::unlink(temporary_.constData());
    return error_;
  }
  if (::rename(temporary_.constData(), QFile::encodeName(target_).constData()) != 0) {
    error_ = failure(errno, path_, source_, QStringLiteral("rename"));
    ::unlink(temporary_.constData());
    return error_;
  }
  // The rename itself reaches the disk with its folder.
  const int folder = ::open(QFile::encodeName(QFileInfo(target_).absolutePath()).constData(),
                            O_RDONLY | O_CLOEXEC);
  // A folder that cannot be opened or synced does not fail the commit, because the rename has
  // already happened.
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return std::nullopt;
}

std::optional<RuntimeError> replaceFileWhole(const QString& path, const QByteArray& content,
                                             const QString& source) {
  WholeFileWriter file(path, source);
  file.write(content);
  return file.commit();
}

void writeFileWhole(const QString& path, const QByteArray& content, const QString& source) {
  // Throws a copy of the error from replaceFileWhole.
  if (std::optional<RuntimeError> error = replaceFileWhole(path, content, source)) throw *error;
}

void setWriteWatcher(WriteWatcher watching) {
  // Writers read the hook with a relaxed load before each piece.
  watcher.store(watching);
}

}  // namespace rt
