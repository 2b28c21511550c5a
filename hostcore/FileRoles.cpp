/*
 * Collects the files a command touches, each with its role, the option that named it and whether
 * it is written. The command is refused when two roles fall on one file or when a file is unfit.
 * Files are compared by identity: device and inode from stat when the path exists, else the
 * resolved parent folder joined with the name. Clash tests every pair of entries against the pairs
 * given to Allow. Refusal reports that clash first, then goes entry by entry for a written file
 * that is not regular or a read file over its role's bound.
 */
#include "FileRoles.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <variant>

#include "PlugInHost.h"
#include "registry/RegistryStore.h"
#include "runtime/FileRead.h"

namespace hostapp {

namespace {

// What a file is: its device and inode when it is there, else where it
// would be made.
using Identity = std::variant<std::pair<dev_t, ino_t>, QString>;

// Only a path stat cannot reach falls back to a text. The parent folder is resolved through
// canonicalFilePath, or kept as its absolute path when that folder is missing too, and the result
// is passed through cleanPath. An existing file never equals a missing one, since the two variant
// alternatives never compare equal.
Identity identityOf(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) == 0)
    return std::pair{status.st_dev, status.st_ino};
  const QFileInfo info(path);
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return QDir::cleanPath((folder.isEmpty() ? info.absolutePath() : folder) + u'/' +
                         info.fileName());
}

// The bound of what is read whole of a role's file; 0 for a file only
// written.
qint64 readLimit(const QString& role) {
  // Report, export, picture and trace are absent here and get 0, so Refusal never checks their
  // size.
  const std::pair<const QString&, qint64> kLimits[] = {
      {role::Sequence, rt::kDocumentReadLimit}, {role::Results, rt::kDocumentReadLimit},
      {role::Template, rt::kDocumentReadLimit}, {role::Operator, rt::kScriptReadLimit},
      {role::Registry, rt::kRegistryReadLimit},
  };
  for (const auto& [named, limit] : kLimits)
    if (named == role) return limit;
  return 0;
}

}  // namespace

bool sameFileByIdentity(const QString& one, const QString& other) {
  return identityOf(one) == identityOf(other);
}

FileRoles::FileRoles(const CommonOptions& options) {
  Add(role::Registry, QStringLiteral("--registry"), platform::RegistryStore::path(), true);
  Add(role::Template, QStringLiteral("--template"), templateInUse(options), false);
  // The environment's trace is written as --trace's would be, when that is
  // not given.
  if (options.trace.isEmpty())
    Add(role::Trace, QStringLiteral("RV1X_TRACE"), qEnvironmentVariable("RV1X_TRACE"), true);
  else
    Add(role::Trace, QStringLiteral("--trace"), options.trace, true);
}

// Takes pictures from two places. The first is entries already added whose file name matches,
// moved into folder: a report elsewhere named like a picture becomes folder/name and so clashes
// with that picture. The second is matching names already in the folder, hidden and system entries
// included. A name found both ways is added twice, which is harmless because Allowed lets equal
// roles share a file.
FileRoles& FileRoles::AddPictures(const QString& given, const QString& folder,
                                  const QRegularExpression& names) {
  QStringList pictures;
  for (const Entry& entry : entries_)
    if (const QString name = QFileInfo(entry.path).fileName(); names.match(name).hasMatch())
      pictures.append(QDir(folder).filePath(name));
  for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                    QDir::NoDotAndDotDot))
    if (names.match(name).hasMatch()) pictures.append(QDir(folder).filePath(name));
  for (const QString& picture : pictures) Add(role::Picture, given, picture, true);
  return *this;
}

FileRoles& FileRoles::Add(const QString& role, const QString& given, const QString& path,
                          bool written) {
  // An empty path adds nothing, so an unset option such as an absent RV1X_TRACE takes no part in
  // Clash or Refusal.
  if (!path.isEmpty()) entries_.append({role, given, path, written});
  return *this;
}

FileRoles& FileRoles::Allow(const QString& one, const QString& other) {
  allowed_.append({one, other});
  return *this;
}

bool FileRoles::Allowed(const QString& one, const QString& other) const {
  // Equal roles always pass, so one file added twice in one role never clashes. A pair given to
  // Allow works in either order.
  if (one == other) return true;
  for (const auto& [a, b] : allowed_)
    if ((a == one && b == other) || (a == other && b == one)) return true;
  return false;
}

QString FileRoles::Clash() const {
  QList<Identity> identities;
  // Identities are computed once up front, so each path is looked up once rather than once per
  // pair.
  for (const Entry& entry : entries_) identities.append(identityOf(entry.path));
  for (qsizetype later = 0; later < entries_.size(); ++later) {
    for (qsizetype earlier = 0; earlier < later; ++earlier) {
      const Entry& a = entries_.at(later);
      const Entry& b = entries_.at(earlier);
      if (identities.at(later) != identities.at(earlier) || Allowed(a.role, b.role)) continue;
      // The file that is written is told first: it is the one that would
      // be lost.
      const Entry& writer = a.written || !b.written ? a : b;
      const Entry& other = &writer == &a ? b : a;
      const auto named = [](const Entry& e) {
        return e.given.isEmpty() ? e.path : e.given + u' ' + e.path;
      };
      const QString why =
          !writer.written ? QStringLiteral("one file cannot be both")
          : other.written
              ? QStringLiteral("the %1 would replace the %2").arg(writer.role, other.role)
              : QStringLiteral("the %1 would replace the %2 it reads").arg(writer.role, other.role);
      return QStringLiteral("%1 is the %2 (%3): %4")
          .arg(named(writer), other.role, named(other), why);
    }
  }
  return {};
}

QString FileRoles::Refusal() const {
  if (QString clashing = Clash(); !clashing.isEmpty()) return clashing;
  for (const Entry& entry : entries_) {
    const QString named = entry.given.isEmpty() ? entry.path : entry.given + u' ' + entry.path;
    const QString kind = rt::notRegularFile(entry.path);
    // A file that is not regular is refused only when written. A read one goes on to the size
    // check.
    if (!kind.isEmpty() && entry.written)
      return QStringLiteral("%1 is %2: it is never replaced by the %3")
          .arg(named, kind, entry.role);
    if (const qint64 limit = readLimit(entry.role); limit > 0)
      if (const QString problem = rt::fileReadProblem(entry.path, limit); !problem.isEmpty())
        return QStringLiteral("the %1 %2 cannot be read: %3").arg(entry.role, named, problem);
  }
  return {};
}

}  // namespace hostapp
