#pragma once
// What a program needs to know of a document's file before writing it: what
// the file was when the program last read or wrote it, so that one another
// program changed since (a run on the command line, say) is not written
// over; and whether a folder can be written at all.

#include <QString>

namespace hostapp {

class FileState {
 public:
  // The file as it stands now: its size and change time (none when absent).
  void Keep(const QString& path);
  // Whether the file differs from what was kept: its size or change time.
  // A file gone since holds nothing that writing it could lose.
  bool ChangedSince(const QString& path) const;

 private:
  qint64 size_ = -1;
  qint64 changed_ = 0;
};

// Whether a file can be made in that folder: tried, since the folder's
// permission bits do not tell for every file system or user.
bool folderWritable(const QString& folder);

}  // namespace hostapp
