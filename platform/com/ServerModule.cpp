/*
 * Serves a component library's classes through registration data, a factory per class id, and a
 * count of live objects. The constructor merges two sources of classes: the map it is given, and
 * those that static ClassRegistrar objects store in a process-wide table under the library's name.
 * Registration data is read from the library's Qt resources and cached. registerServer writes it
 * to the registry, getClassObject hands out one cached Factory per class id, and create wraps each
 * new object so that a shared counter tells canUnloadNow when none are alive. libraryFileOf maps
 * an address to the file of the loaded object that holds it.
 */
#include "com/ServerModule.h"

#include <dlfcn.h>
#include <link.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <cstdint>

#include "com/Registration.h"
#include "registry/RegistryStore.h"
#include "runtime/ErrorHandling.h"

namespace com {

// Keeps a reference to its module, which owns it through factories_; each CreateInstance goes back
// through create so the object is counted.
class ServerModule::Factory final : public ClassFactory {
 public:
  Factory(ServerModule& module, QString className)
      : module_(module), className_(std::move(className)) {}
  ObjectPtr CreateInstance() override { return module_.create(className_); }

 private:
  ServerModule& module_;
  QString className_;
};

namespace {
// A function-local static is built on first use, so ClassRegistrar objects constructed during
// static initialisation in other files find it ready.
std::map<QString, std::map<QString, Creator>>& creatorTable() {
  static std::map<QString, std::map<QString, Creator>> table;
  return table;
}
}  // namespace

ClassRegistrar::ClassRegistrar(const QString& library, const QString& className, Creator creator) {
  // A second registration of the same class in the same library replaces the first creator.
  creatorTable()[library][className] = std::move(creator);
}

std::map<QString, Creator> registeredCreators(const QString& library) {
  auto it = creatorTable().find(library);
  return it == creatorTable().end() ? std::map<QString, Creator>() : it->second;
}

ServerModule::ServerModule(QString library, std::map<QString, Creator> classes,
                           std::function<void()> install)
    : library_(std::move(library)), classes_(std::move(classes)), install_(std::move(install)) {
  // emplace does not overwrite, so a class in the constructor's map wins over a registrar's
  // creator of the same name.
  for (auto& [name, creator] : registeredCreators(library_)) classes_.emplace(name, creator);
}

ServerModule::~ServerModule() = default;

QVector<ClassRegistration> registrationData(const QString& library) {
  // A loaded library's resources do not change, and its library stays
  // loaded: each is read once. A library not loaded yet has none, and is
  // asked again.
  static QMutex guard;
  static std::map<QString, QVector<ClassRegistration>> known;
  const QMutexLocker lock(&guard);
  if (const auto found = known.find(library); found != known.end()) return found->second;
  QVector<ClassRegistration> all =
      readRegistrationData(QStringLiteral(":/%1/registration.json").arg(library));
  const QDir parts(QStringLiteral(":/%1/registration").arg(library));
  for (const QString& file : parts.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
    all += readRegistrationData(parts.filePath(file));
  // An empty result is not cached, so a library whose resources are not loaded yet is read again
  // on the next call.
  if (!all.isEmpty()) known.emplace(library, all);
  return all;
}

QVector<ClassRegistration> ServerModule::registrations() const {
  return registrationData(library_);
}

std::int32_t ServerModule::registerServer(const QString& libraryFile) {
  const QVector<ClassRegistration> entries = registrations();
  // An empty library file name fails before anything is written to the registry.
  if (libraryFile.isEmpty()) return status::RegistrationFailed;
  // One write of the registry for all the values, unless the caller's batch
  // gathers more.
  platform::RegistryStore::Batch batch;
  bool ok = rt::ignoreErrors([&] {
    for (const ClassRegistration& entry : entries) {
      // Raising here stops the loop at a registration for a class this module cannot create; the
      // values already written are still committed below, and the call reports failure.
      if (classes_.find(entry.className) == classes_.end()) rt::raise(rt::err::InvalidCall);
      writeClassRegistration(entry, libraryFile);
    }
    if (install_) install_();
  });
  // commit is called first, so it runs even when the loop failed.
  ok = batch.commit() && ok;
  return ok ? status::Ok : status::RegistrationFailed;
}

std::int32_t ServerModule::unregisterServer() {
  bool ok = rt::ignoreErrors([&] {
    for (const ClassRegistration& entry : registrations()) removeClassRegistration(entry);
  });
  return ok ? status::Ok : status::RegistrationFailed;
}

std::int32_t ServerModule::getClassObject(const char* clsid, void** factory) {
  if (!factory || !clsid) return status::InvalidArgument;
  *factory = nullptr;
  // Class ids are compared case-insensitively by upper-casing both sides.
  const QString wanted = QString::fromLatin1(clsid).toUpper();
  for (const ClassRegistration& entry : registrations()) {
    if (entry.clsid.toUpper() != wanted) continue;
    // A matching id whose class this module cannot create ends the search with ClassNotAvailable.
    if (classes_.find(entry.className) == classes_.end()) break;
    // Factories are keyed by the upper-cased id, so repeated requests for one class get the same
    // factory.
    auto& slot = factories_[wanted];
    if (!slot) slot = std::make_unique<Factory>(*this, entry.className);
    *factory = static_cast<ClassFactory*>(slot.get());
    return status::Ok;
  }
  return status::ClassNotAvailable;
}

std::int32_t ServerModule::canUnloadNow() const {
  return liveObjects_->load() == 0 ? status::Ok : status::False;
}

ObjectPtr ServerModule::create(const QString& className) {
  auto it = classes_.find(className);
  if (it == classes_.end()) rt::raise(rt::err::CannotCreateObject, className);
  ObjectPtr inner = it->second();
  if (!inner) rt::raise(rt::err::CannotCreateObject, className);
  // The outer reference counts the object as alive for canUnloadNow and
  // releases the inner one (with its own deleter) when the last holder goes.
  ++*liveObjects_;
  Object* raw = inner.get();
  return ObjectPtr(raw, [inner = std::move(inner), counter = liveObjects_](Object*) mutable {
    inner.reset();
    --*counter;
  });
}

QString libraryFileOf(const void* address) {
  // The object whose loaded segments hold the address: dladdr() would find
  // the same object, and then search its symbols for the nearest one too.
  struct Search {
    std::uintptr_t address;
    const char* file = nullptr;
  } search{reinterpret_cast<std::uintptr_t>(address)};
  // dl_iterate_phdr visits each loaded object; the callback returning 1 stops the walk at the
  // first match.
  dl_iterate_phdr(
      [](dl_phdr_info* object, size_t, void* data) {
        Search& s = *static_cast<Search*>(data);
        for (ElfW(Half) i = 0; i < object->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = object->dlpi_phdr[i];
          // p_vaddr is relative to the object's load base dlpi_addr, so their sum is where the
          // segment starts in memory.
          const std::uintptr_t start = object->dlpi_addr + segment.p_vaddr;
          // Checking address - start < p_memsz once address >= start tests the range without
          // computing an end address that could overflow.
          if (segment.p_type == PT_LOAD && s.address >= start &&
              s.address - start < segment.p_memsz) {
            s.file = object->dlpi_name;
            return 1;
          }
        }
        return 0;
      },
      &search);
  Dl_info info{};
  // The program itself has no name among the loaded objects.
  if (!search.file || !*search.file) {
    if (dladdr(address, &info) == 0 || !info.dli_fname) return QString();
    search.file = info.dli_fname;
  }
  // canonicalFilePath resolves symbolic links, and gives an empty string when the file no longer
  // exists.
  return QFileInfo(QString::fromLocal8Bit(search.file)).canonicalFilePath();
}

}  // namespace com
