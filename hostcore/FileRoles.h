#pragma once
// The files of one command, each in its role (the sequence document, the
// results document, the template, the operator file, the registry, the
// report, the export). No file fills two roles: files are told apart by
// what they are (device and inode, so that a hard or symbolic link is the
// file it leads to), a file not yet there by its folder's real path and
// its name. A file read and written back in its one role is one entry.
// Nor is any of them a device, a FIFO, a socket or a folder, and a file
// read is no larger than its kind's bound (runtime/FileRead.h).

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <utility>

#include "CommonOptions.h"

namespace hostapp {

namespace role {
inline const QString Sequence = QStringLiteral("sequence document");
inline const QString Results = QStringLiteral("results document");
inline const QString Template = QStringLiteral("template");
inline const QString Operator = QStringLiteral("operator file");
inline const QString Registry = QStringLiteral("registry");
inline const QString Report = QStringLiteral("report");
inline const QString Export = QStringLiteral("export");
inline const QString Picture = QStringLiteral("picture");
inline const QString Trace = QStringLiteral("trace");
}  // namespace role

class FileRoles {
 public:
  // The registry and the template the command's plug-in reads, and the
  // trace it writes.
  explicit FileRoles(const CommonOptions& options);

  // A file in its role, as the command line names it (the option, or ""
  // for an argument); an empty path is no file. written: the command
  // writes it.
  FileRoles& Add(const QString& role, const QString& given, const QString& path, bool written);
  // Two roles that may share a file (a sequence continued in place).
  FileRoles& Allow(const QString& one, const QString& other);

  // The pictures a command writes into the folder, each named as names
  // matches: those already there, and any file of another role that the
  // folder and such a name would make one.
  FileRoles& AddPictures(const QString& given, const QString& folder,
                         const QRegularExpression& names);

  // Why two roles fall on one file, naming both; empty when none do.
  QString Clash() const;
  // The clash, else the first file that is no regular file, or that is
  // read and larger than its kind's bound, named with its option; empty
  // when nothing speaks against the files.
  QString Refusal() const;

 private:
  struct Entry {
    QString role;
    QString given;
    QString path;
    bool written;
  };
  bool Allowed(const QString& one, const QString& other) const;

  QList<Entry> entries_;
  QList<std::pair<QString, QString>> allowed_;
};

// Whether the two paths name one file, by the identity FileRoles uses.
bool sameFileByIdentity(const QString& one, const QString& other);

}  // namespace hostapp
