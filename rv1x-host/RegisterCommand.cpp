// rv1x-host register [--system] [--remove] [LIBRARY...]: registers component
// servers into the registry store, as an installer would (default: the three
// deliverables and the host's own view controls, all built beside the
// program). --system writes the system-wide registry that every user's own
// lies over, as a package's install script does; --remove takes the
// registrations out again.

#include <QFileInfo>
#include <QLibrary>
#include <cstdio>
#include <optional>

#include "HostProgram.h"
#include "com/ServerModule.h"
#include "registry/RegistryStore.h"
#include "runtime/Diagnostics.h"

namespace hostapp {

namespace {

using ServerEntry = std::int32_t (*)();

struct Registering {
  bool system = false;
  bool remove = false;
  QStringList files;
};

// The command's own options and libraries; nothing when an option is not
// one of its own.
std::optional<Registering> readArguments(const QStringList& arguments) {
  Registering asked;
  for (const QString& argument : arguments) {
    if (argument == QLatin1String("--system"))
      asked.system = true;
    else if (argument == QLatin1String("--remove"))
      asked.remove = true;
    else if (argument.startsWith(QStringLiteral("--")))
      return std::nullopt;
    else
      asked.files.append(argument);
  }
  if (asked.files.isEmpty()) asked.files = builtDeliverables();
  return asked;
}

}  // namespace

int registerCommand(const QStringList& arguments, const CommonOptions& options) {
  const std::optional<Registering> asked = readArguments(arguments);
  if (!asked) return usageOf("register");
  if (asked->system && !options.registry.isEmpty()) {
    rt::diagnose(rt::Severity::Error,
                 QString::asprintf("register --system writes the system-wide registry, not %s",
                                   qPrintable(options.registry)));
    return usageOf("register");
  }
  if (asked->system) platform::RegistryStore::setPath(platform::RegistryStore::systemPath());
  platform::RegistryStore& store = platform::RegistryStore::instance();
  const char* entryName = asked->remove ? "DllUnregisterServer" : "DllRegisterServer";
  int failures = 0;
  // Every library's values go into the registry in one write; a library
  // counts as registered once that write is done.
  platform::RegistryStore::Batch batch;
  QList<std::pair<QString, QString>> done;  // as given, as loaded
  for (const QString& file : asked->files) {
    QLibrary library(QFileInfo(file).absoluteFilePath());
    library.setLoadHints(QLibrary::PreventUnloadHint);
    auto entry =
        library.load() ? reinterpret_cast<ServerEntry>(library.resolve(entryName)) : nullptr;
    if (!entry) {
      rt::diagnose(rt::Severity::Error, QString::asprintf("cannot load %s: %s", qPrintable(file),
                                                          qPrintable(library.errorString())));
      ++failures;
      continue;
    }
    const std::int32_t status = entry();
    // A registry that cannot be written fails every library alike: it is
    // told once, below.
    if (status != com::status::Ok && store.writable()) {
      rt::diagnose(rt::Severity::Error,
                   QString::asprintf("%s: registration failed (0x%08X)", qPrintable(file),
                                     static_cast<unsigned>(status)));
      ++failures;
      continue;
    }
    done.append({file, library.fileName()});
  }
  if (batch.commit()) {
    for (const auto& [given, loaded] : done)
      std::printf("%s %s\n", asked->remove ? "unregistered" : "registered", qPrintable(loaded));
  } else {
    const QString why = store.whyNotWritten();
    rt::diagnose(rt::Severity::Error, why.isEmpty()
                                          ? QStringLiteral("the registry %1 cannot be written")
                                                .arg(platform::RegistryStore::path())
                                          : why);
    ++failures;
  }
  std::printf("registry %s\n", qPrintable(platform::RegistryStore::path()));
  return failures == 0 ? exitstatus::kClean : exitstatus::kReported;
}

}  // namespace hostapp
