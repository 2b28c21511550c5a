#include "registry/RegistryStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "runtime/FileRead.h"
#include "runtime/Notices.h"
#include "runtime/WholeFile.h"

namespace platform {

namespace {

// A key exists when it holds this marker, so that empty keys survive in the
// INI file (which has no notion of an empty section).
const QString kKeyMarker = QStringLiteral("@key");
// The key's default value.
const QString kDefaultValue = QStringLiteral("@");

QString& programPath() {
  static QString path;
  return path;
}

QStringList splitKey(const QString& key) {
  QString normal = key;
  normal.replace(u'/', u'\\');
  return normal.split(u'\\', Qt::SkipEmptyParts);
}

QString storedName(const QString& name) {
  return name.isEmpty() ? kDefaultValue : name;
}

// How long a change waits for another writer's lock.
constexpr int kLockWaitMs = 5000;

const QString kSystemFile = QStringLiteral("/etc/rv1x/registry.ini");

// What tells whether the file changed since it was read.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const FileStamp& o) const {
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

FileStamp stampOf(const QString& file) {
  struct stat info {};
  FileStamp stamp;
  if (::stat(QFile::encodeName(file).constData(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modified = info.st_mtim;
  stamp.changed = info.st_ctim;
  return stamp;
}

// The group of a key: the hive's name and the key's components as the file
// first spelled them, '/' between them. Empty when the key does not exist,
// unless it is created (into creating), each new component with the key
// marker.
QString resolveKey(const IniFile& file, std::uint32_t hive, const QString& key,
                   IniFile* creating = nullptr) {
  QString group = hiveName(hive);
  for (const QString& segment : splitKey(key)) {
    const QString existing = file.childGroupCaseless(group, segment);
    if (!existing.isEmpty()) {
      group += u'/' + existing;
      continue;
    }
    if (!creating) return QString();
    group += u'/' + segment;
    creating->setValue(group + u'/' + kKeyMarker, QString());
  }
  return group;
}

// A value's place whatever the spelling: hive, key components and name,
// without regard to case.
QString valuePlace(std::uint32_t hive, const QString& key, const QString& name) {
  return QString::number(hive) + u'\\' + splitKey(key).join(u'\\').toLower() + u'\n' +
         name.toLower();
}

bool holdsKey(const IniFile& file, std::uint32_t hive, const QString& key) {
  return !resolveKey(file, hive, key).isEmpty();
}

// The value the file holds; an empty variant when it holds none.
QVariant valueIn(const IniFile& file, std::uint32_t hive, const QString& key, const QString& name) {
  const QString group = resolveKey(file, hive, key);
  if (group.isEmpty()) return QVariant();
  const QString existing = file.childKeyCaseless(group, storedName(name));
  if (existing.isEmpty() || existing == kKeyMarker) return QVariant();
  return file.value(group + u'/' + existing);
}

// The names of both lists, each once without regard to case, the first
// list's spelling first.
QStringList joined(QStringList names, const QStringList& more) {
  for (const QString& name : more)
    if (!names.contains(name, Qt::CaseInsensitive)) names.append(name);
  return names;
}

// What keeps a file from being made or replaced in its folder: the nearest
// folder that exists is none, or cannot be written. Empty when nothing
// seems to.
QString folderProblem(const QString& file) {
  QString folder = QFileInfo(file).absolutePath();
  while (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink()) {
    const QString up = QFileInfo(folder).absolutePath();
    if (up == folder) break;
    folder = up;
  }
  if (!QFileInfo(folder).isDir()) return QStringLiteral("%1 is not a folder").arg(folder);
  if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
    return QStringLiteral("the folder %1 cannot be written (%2)")
        .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
  return QString();
}

// Why the lock beside the file could not be taken.
QString lockProblem(QLockFile& lock, const QString& file) {
  const QString lockFile = file + QStringLiteral(".lock");
  if (lock.error() == QLockFile::LockFailedError) {
    qint64 pid = 0;
    QString hostName, program;
    if (lock.getLockInfo(&pid, &hostName, &program))
      return QStringLiteral("%1 (PID %2) holds its lock %3").arg(program).arg(pid).arg(lockFile);
    return QStringLiteral("another program holds its lock %1").arg(lockFile);
  }
  const QString folder = folderProblem(file);
  return folder.isEmpty() ? QStringLiteral("its lock %1 cannot be made").arg(lockFile) : folder;
}

}  // namespace

// The file of the open batch, read for its first change.
struct PendingBatch {
  int depth = 0;
  bool started = false;  // a change read the file
  bool failed = false;   // it could not be read or locked
  QString file;
  std::unique_ptr<QLockFile> lock;
  QByteArray before;
  IniFile content;
  QStringList keptBeneath;  // deletions the system-wide file does not follow
};

struct RegistryStore::State {
  QString file;  // the absolute path read last; empty: read again
  // The last absolute path asked for and its absolute form, so that a
  // look-up repeated on the same file need not make it again.
  QString pathGiven, pathMadeAbsolute;
  FileStamp stamp;
  IniFile content;
  // The file content was read from or written to, and its bytes there: a
  // change that finds the same bytes under the lock takes content as it is
  // instead of reading them again.
  QString contentFile;
  QByteArray contentBytes;
  bool lastChangeWritten = true;
  QString whyNot;  // why the last change was not written: the file and the reason
  // The system-wide file beneath the user's, as read last: the path asked
  // for and its absolute form, and what it held.
  QString systemGiven, systemFile;
  FileStamp systemStamp;
  IniFile systemContent;
  std::set<QString> told;  // unreadable lines already told, by file and text
  // Values of this process alone, by place: name as spelled and value.
  std::map<QString, std::pair<QString, QVariant>> processValues;
  // The values read from the content as it is, by hive, key and name as
  // the comparison without regard to case sees them.
  std::map<std::tuple<std::uint32_t, QString, QString>, QVariant> values;
  // The same values by hive, key and name as the caller spelled them, so
  // that a look-up repeated with the same spelling folds no case.
  std::map<std::tuple<std::uint32_t, QString, QString>, QVariant> valuesAsSpelled;

  void forgetValues() {
    values.clear();
    valuesAsSpelled.clear();
  }
  PendingBatch batch;
};

QString hiveName(std::uint32_t hive) {
  switch (hive) {
    case hive::ClassesRoot:
      return QStringLiteral("HKEY_CLASSES_ROOT");
    case hive::CurrentUser:
      return QStringLiteral("HKEY_CURRENT_USER");
    case hive::LocalMachine:
      return QStringLiteral("HKEY_LOCAL_MACHINE");
    default:
      return QStringLiteral("HKEY_%1").arg(hive, 8, 16, QLatin1Char('0'));
  }
}

RegistryStore& RegistryStore::instance() {
  static RegistryStore store;
  return store;
}

RegistryStore::RegistryStore() : state_(std::make_unique<State>()) {}
RegistryStore::~RegistryStore() = default;

QString RegistryStore::path() {
  if (!programPath().isEmpty()) return programPath();
  const QString fromEnvironment = qEnvironmentVariable("RV1X_REGISTRY");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/rv1x/registry.ini");
}

QString RegistryStore::systemPath() {
  const QString fromEnvironment = qEnvironmentVariable("RV1X_SYSTEM_REGISTRY");
  return fromEnvironment.isEmpty() ? kSystemFile : fromEnvironment;
}

QString RegistryStore::mergedSystemPath() {
  if (!programPath().isEmpty() || !qEnvironmentVariableIsEmpty("RV1X_REGISTRY")) return QString();
  return systemPath();
}

void RegistryStore::setPath(const QString& file) {
  programPath() = file;
}

std::optional<QByteArray> RegistryStore::readFile(const QString& file, bool tell) {
  const QFileInfo info(file);
  if (!info.exists() && !info.isSymLink()) return QByteArray();
  rt::FileContent read = rt::readBoundedFile(file, rt::kRegistryReadLimit);
  if (read.error != 0) {
    const QString what = QStringLiteral("%1 cannot be read (%2)").arg(file, read.why);
    if (tell && state_->told.insert(what).second) rt::notice(QStringLiteral("registry"), what);
    return std::nullopt;
  }
  return std::move(read.content);
}

IniFile RegistryStore::parse(const QString& file, const QByteArray& content) {
  QList<IniFile::Unreadable> unreadable;
  IniFile parsed = IniFile::parse(content, &unreadable);
  for (const IniFile::Unreadable& line : unreadable) {
    if (!state_->told.insert(file + u'\n' + line.text).second) continue;
    rt::notice(QStringLiteral("registry"),
               QStringLiteral("line %1 of %2 holds no key or value and is kept as it is: %3")
                   .arg(line.line)
                   .arg(file, line.text));
  }
  return parsed;
}

const IniFile& RegistryStore::current() {
  State& s = *state_;
  if (s.batch.started && !s.batch.failed) return s.batch.content;
  const QString given = path();
  // A relative path depends on the working folder: made absolute each time.
  if (given != s.pathGiven || !QDir::isAbsolutePath(given)) {
    s.pathGiven = given;
    s.pathMadeAbsolute = QFileInfo(given).absoluteFilePath();
  }
  const QString& file = s.pathMadeAbsolute;
  const FileStamp stamp = stampOf(file);
  if (file != s.file || !(stamp == s.stamp)) {
    s.file = file;
    s.stamp = stamp;
    s.contentFile = file;
    s.contentBytes = readFile(file).value_or(QByteArray());
    s.content = parse(file, s.contentBytes);
    s.forgetValues();
  }
  return s.content;
}

const IniFile* RegistryStore::beneath() {
  State& s = *state_;
  const QString given = mergedSystemPath();
  if (given != s.systemGiven || !QDir::isAbsolutePath(given)) {
    s.systemGiven = given;
    const QString file = given.isEmpty() ? QString() : QFileInfo(given).absoluteFilePath();
    if (file != s.systemFile) {
      s.systemFile = file;
      s.systemStamp = FileStamp();
      s.systemContent = IniFile();
      s.forgetValues();
    }
  }
  // Never the user's own file beneath itself.
  if (s.systemFile.isEmpty() || s.systemFile == s.pathMadeAbsolute) return nullptr;
  const FileStamp stamp = stampOf(s.systemFile);
  if (!(stamp == s.systemStamp)) {
    s.systemStamp = stamp;
    s.systemContent = stamp.exists
                          ? parse(s.systemFile, readFile(s.systemFile).value_or(QByteArray()))
                          : IniFile();
    s.forgetValues();
  }
  return s.systemStamp.exists ? &s.systemContent : nullptr;
}

std::optional<IniFile> RegistryStore::readForChange(const QString& file, QLockFile& lock,
                                                    QByteArray& before) {
  const auto fails = [&](const QString& why) {
    state_->whyNot = QStringLiteral("the registry %1 cannot be written: %2").arg(file, why);
    return std::nullopt;
  };
  if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
    const QString folder = folderProblem(file);
    return fails(folder.isEmpty() ? QStringLiteral("its folder cannot be made") : folder);
  }
  if (!lock.tryLock(kLockWaitMs)) return fails(lockProblem(lock, file));
  // The change's failure tells why.
  const std::optional<QByteArray> content = readFile(file, false);
  // Never written over what could not be read.
  if (!content)
    return fails(QFileInfo(file).isDir() ? QStringLiteral("it is a folder")
                                         : QStringLiteral("it cannot be read"));
  before = *content;
  const State& s = *state_;
  if (file == s.contentFile && before == s.contentBytes) return s.content;
  return parse(file, before);
}

std::optional<QByteArray> RegistryStore::writeBack(const QString& file, const IniFile& content,
                                                   const QByteArray& before) {
  QByteArray after = content.text();
  if (after == before) return after;
  const auto fails = [&](const QString& why) {
    state_->whyNot = QStringLiteral("the registry %1 cannot be written: %2").arg(file, why);
    return std::nullopt;
  };
  const QFileInfo info(file);
  if (info.exists() && !info.isWritable()) return fails(QStringLiteral("the file is read-only"));
  if (const std::optional<rt::RuntimeError> error = rt::replaceFileWhole(file, after)) {
    const QString folder = folderProblem(file);
    return fails(folder.isEmpty() ? error->Description() : folder);
  }
  return after;
}

void RegistryStore::holdWritten(const QString& file, IniFile content, QByteArray bytes) {
  State& s = *state_;
  s.file = file;
  s.stamp = stampOf(file);
  s.content = std::move(content);
  s.contentFile = file;
  s.contentBytes = std::move(bytes);
}

bool RegistryStore::change(const std::function<void(IniFile&)>& alter) {
  State& s = *state_;
  s.forgetValues();
  const QString file = QFileInfo(path()).absoluteFilePath();
  PendingBatch& batch = s.batch;
  if (batch.depth > 0) {
    if (!batch.started) {
      batch.started = true;
      s.whyNot.clear();
      batch.file = file;
      batch.lock = std::make_unique<QLockFile>(file + QStringLiteral(".lock"));
      std::optional<IniFile> content = readForChange(file, *batch.lock, batch.before);
      batch.failed = !content;
      if (content) batch.content = std::move(*content);
    }
    if (batch.failed) return s.lastChangeWritten = false;
    alter(batch.content);
    return true;
  }
  s.file.clear();  // unless it is written below, what is read next comes from the file
  s.whyNot.clear();
  s.lastChangeWritten = [&] {
    QLockFile lock(file + QStringLiteral(".lock"));
    QByteArray before;
    std::optional<IniFile> content = readForChange(file, lock, before);
    if (!content) return false;
    alter(*content);
    std::optional<QByteArray> written = writeBack(file, *content, before);
    if (!written) return false;
    holdWritten(file, std::move(*content), std::move(*written));
    return true;
  }();
  return s.lastChangeWritten;
}

bool RegistryStore::endBatch() {
  State& s = *state_;
  PendingBatch& batch = s.batch;
  bool written = true;
  if (batch.started) {
    s.forgetValues();
    s.file.clear();
    std::optional<QByteArray> bytes;
    if (!batch.failed) bytes = writeBack(batch.file, batch.content, batch.before);
    written = bytes.has_value();
    if (written) holdWritten(batch.file, std::move(batch.content), std::move(*bytes));
    s.lastChangeWritten = written;
  }
  const QStringList kept = std::move(batch.keptBeneath);
  batch = PendingBatch{};  // and the lock is released
  tellKeptBeneath(kept);
  return written;
}

RegistryStore::Batch::Batch(RegistryStore& store) : store_(store) {
  ++store_.state_->batch.depth;
}

RegistryStore::Batch::~Batch() {
  commit();
}

bool RegistryStore::Batch::commit() {
  if (!open_) return outcome_;
  open_ = false;
  PendingBatch& batch = store_.state_->batch;
  outcome_ = --batch.depth == 0 ? store_.endBatch() : !batch.failed;
  return outcome_;
}

bool RegistryStore::keyExists(std::uint32_t hive, const QString& key) {
  const IniFile& file = current();
  const IniFile* system = beneath();
  return holdsKey(file, hive, key) || (system && holdsKey(*system, hive, key));
}

void RegistryStore::tellKeptBeneath(const QString& what) {
  // Unregistering a whole library deletes dozens of keys: a batch tells
  // them once, when it ends, rather than a line for each.
  if (state_->batch.depth > 0) {
    state_->batch.keptBeneath.append(what);
    return;
  }
  tellKeptBeneath(QStringList{what});
}

void RegistryStore::tellKeptBeneath(const QStringList& kept) {
  if (kept.isEmpty()) return;
  const QString text =
      kept.size() == 1
          ? QStringLiteral("%1 stays: the system-wide registry %2 holds it")
                .arg(kept.first(), state_->systemFile)
          : QStringLiteral("%1 and %2 more stay: the system-wide registry %3 holds them")
                .arg(kept.first())
                .arg(kept.size() - 1)
                .arg(state_->systemFile);
  rt::notice(QStringLiteral("registry"), text);
}

bool RegistryStore::createKey(std::uint32_t hive, const QString& key) {
  return change([&](IniFile& file) { resolveKey(file, hive, key, &file); });
}

bool RegistryStore::deleteKey(std::uint32_t hive, const QString& key) {
  if (splitKey(key).isEmpty()) return true;  // never the hive itself
  const bool done = change([&](IniFile& file) {
    const QString group = resolveKey(file, hive, key);
    if (!group.isEmpty()) file.removeGroup(group);
  });
  if (const IniFile* system = beneath(); system && holdsKey(*system, hive, key))
    tellKeptBeneath(hiveName(hive) + u'\\' + splitKey(key).join(u'\\'));
  return done;
}

QVariant RegistryStore::readValue(std::uint32_t hive, const QString& key, const QString& name) {
  State& s = *state_;
  const IniFile& file = current();
  const IniFile* system = beneath();
  if (!s.processValues.empty()) {
    if (const auto own = s.processValues.find(valuePlace(hive, key, name));
        own != s.processValues.end())
      return holdsKey(file, hive, key) || (system && holdsKey(*system, hive, key))
                 ? own->second.second
                 : QVariant();
  }
  const auto asSpelled = std::make_tuple(hive, key, name);
  if (const auto known = s.valuesAsSpelled.find(asSpelled); known != s.valuesAsSpelled.end())
    return known->second;
  // Every component of the key and the name is found without regard to
  // case, so the answer depends on their case-folded spelling only.
  const auto lookUp = std::make_tuple(hive, splitKey(key).join(u'\\').toCaseFolded(),
                                      storedName(name).toCaseFolded());
  auto& values = s.values;
  if (const auto known = values.find(lookUp); known != values.end()) {
    s.valuesAsSpelled.emplace(asSpelled, known->second);
    return known->second;
  }
  QVariant value = valueIn(file, hive, key, name);
  if (!value.isValid() && system) value = valueIn(*system, hive, key, name);
  values.emplace(lookUp, value);
  s.valuesAsSpelled.emplace(asSpelled, value);
  return value;
}

bool RegistryStore::writeValue(std::uint32_t hive, const QString& key, const QString& name,
                               const QVariant& value) {
  return change([&](IniFile& file) {
    const QString group = resolveKey(file, hive, key, &file);
    const QString existing = file.childKeyCaseless(group, storedName(name));
    file.setValue(group + u'/' + (existing.isEmpty() ? storedName(name) : existing), value);
  });
}

bool RegistryStore::deleteValue(std::uint32_t hive, const QString& key, const QString& name) {
  const bool done = change([&](IniFile& file) {
    const QString group = resolveKey(file, hive, key);
    if (group.isEmpty()) return;
    const QString existing = file.childKeyCaseless(group, storedName(name));
    if (!existing.isEmpty() && existing != kKeyMarker) file.remove(group + u'/' + existing);
  });
  if (const IniFile* system = beneath(); system && valueIn(*system, hive, key, name).isValid())
    tellKeptBeneath(hiveName(hive) + u'\\' + splitKey(key).join(u'\\') + u'\\' + storedName(name));
  return done;
}

QStringList RegistryStore::valueNames(std::uint32_t hive, const QString& key) {
  const auto namesIn = [&](const IniFile& file) {
    const QString group = resolveKey(file, hive, key);
    return group.isEmpty() ? QStringList() : file.childKeys(group);
  };
  const IniFile& file = current();
  const IniFile* system = beneath();
  QStringList names = namesIn(file);
  if (system) {
    names = joined(names, namesIn(*system));
    std::sort(names.begin(), names.end());
  }
  names.removeAll(kKeyMarker);
  for (QString& name : names)
    if (name == kDefaultValue) name.clear();
  const QString place = valuePlace(hive, key, QString());
  for (const auto& [where, value] : state_->processValues)
    if (where.startsWith(place) && !names.contains(value.first, Qt::CaseInsensitive))
      names.append(value.first);
  return names;
}

void RegistryStore::setProcessValue(std::uint32_t hive, const QString& key, const QString& name,
                                    const QVariant& value) {
  const QString place = valuePlace(hive, key, name);
  if (value.isValid())
    state_->processValues[place] = {name, value};
  else
    state_->processValues.erase(place);
}

QStringList RegistryStore::subKeys(std::uint32_t hive, const QString& key) {
  const auto namesIn = [&](const IniFile& file) {
    const QString group = resolveKey(file, hive, key);
    return group.isEmpty() ? QStringList() : file.childGroups(group);
  };
  const IniFile& file = current();
  const IniFile* system = beneath();
  QStringList names = namesIn(file);
  if (system) names = joined(names, namesIn(*system));
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return names;
}

bool RegistryStore::writable() {
  return state_->lastChangeWritten;
}

QString RegistryStore::whyNotWritten() {
  return state_->lastChangeWritten ? QString() : state_->whyNot;
}

}  // namespace platform
