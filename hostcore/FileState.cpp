/*
 * Keeps a file's size and modification time so that a later write can tell whether the file
 * changed in between. Probes a folder by creating a temporary file in it.
 */
#include "FileState.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace hostapp {

namespace {

qint64 changeTime(const QFileInfo& file) {
  return file.lastModified().toMSecsSinceEpoch();
}

}  // namespace

void FileState::Keep(const QString& path) {
  const QFileInfo file(path);
  // A missing or unnamed file keeps size -1 and time 0, so any file that appears later counts as
  // changed.
  size_ = path.isEmpty() || !file.exists() ? -1 : file.size();
  changed_ = size_ < 0 ? 0 : changeTime(file);
}

bool FileState::ChangedSince(const QString& path) const {
  if (path.isEmpty()) return false;
  const QFileInfo file(path);
  if (!file.exists()) return false;
  return size_ < 0 || file.size() != size_ || changeTime(file) != changed_;
}

bool folderWritable(const QString& folder) {
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".rv1x-write-XXXXXX")));
  return probe.open();
}

}  // namespace hostapp
