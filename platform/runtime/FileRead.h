#pragma once
// Files read whole, and what a path is when it is no plain file. A file the
// system reads (a sequence, a template, an operator file, the registry) is
// a regular file of a bounded size: a FIFO nobody writes would hang the
// reader, a device such as /dev/zero would fill its memory. A path the
// system writes that is a device, a FIFO, a socket or a folder is never
// replaced by a file.

#include <QByteArray>
#include <QString>

#include "runtime/Types.h"

namespace rt {

// Bounds of what is read whole, by kind: far above any real file of the
// kind, far below what would strain the machine's memory.
inline constexpr qint64 kDocumentReadLimit = qint64{64} << 20;  // sequence, results, template
inline constexpr qint64 kScriptReadLimit = qint64{1} << 20;     // the operator file
inline constexpr qint64 kRegistryReadLimit = qint64{8} << 20;   // the registry store

// What the path is when it is there but no regular file ("a character
// device", "a FIFO", "a folder" ...), symbolic links followed; an empty
// text for a regular file or a path that is not there.
QString notRegularFile(const QString& path);

// Why the file cannot be read whole within limit bytes ("it is a FIFO",
// "it is larger than 1 MB"): it is no regular file, or it is larger. An empty text when it can, or
// when it is not there (the reader tells that in its own words).
QString fileReadProblem(const QString& path, qint64 limit);

// A file read whole, or why not: the run-time error's number (53 not
// there, 70 without permission, 75 no regular file or larger than the
// bound) and the reason, without the path.
struct FileContent {
  QByteArray content;
  Long error = 0;
  QString why;
};
FileContent readBoundedFile(const QString& path, qint64 limit);

// The whole content of a regular file of at most limit bytes. Raises 53
// when it is not there, 70 without permission, 75 when it is no regular
// file or is larger than limit; the description names the file and why.
// Never waits on a FIFO, never reads past limit.
QByteArray readFileWhole(const QString& path, qint64 limit, const QString& source);

}  // namespace rt
