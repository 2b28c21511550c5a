// The registry store's file is text that QSettings or a person may have
// written. Read and written again it reads the same, and every value it
// holds writes as text that reads back as that value.

#include "FuzzBodies.h"
#include "FuzzProblems.h"
#include "registry/IniFile.h"

namespace fuzzing {

namespace {

using platform::IniFile;

// Every value under the group, by its path.
void collect(const IniFile& file, const QString& group, QList<QString>& paths) {
  const QString prefix = group.isEmpty() ? QString() : group + u'/';
  for (const QString& key : file.childKeys(group)) paths.append(prefix + key);
  // A path with an empty part ("\Lists\L", written by hand) names a group
  // without a name, which holds itself.
  for (const QString& child : file.childGroups(group))
    if (!child.isEmpty()) collect(file, prefix + child, paths);
}

}  // namespace

QString registryIni(QByteArrayView input) {
  startInput();
  const IniFile file = IniFile::parse(input.toByteArray());
  const QByteArray written = file.text();
  const IniFile again = IniFile::parse(written);
  if (again.text() != written) return QStringLiteral("the file written reads as another");
  QList<QString> paths;
  collect(file, QString(), paths);
  for (const QString& path : paths) {
    const QVariant value = file.value(path);
    if (!again.contains(path) || IniFile::valueText(again.value(path)) != IniFile::valueText(value))
      return QStringLiteral("%1 reads otherwise once written").arg(path);
    const QString text = IniFile::valueText(value);
    if (IniFile::valueText(IniFile::readValue(text)) != text)
      return QStringLiteral("%1: \"%2\" does not read back as written").arg(path, text);
  }
  return QString();
}

}  // namespace fuzzing
