/*
 * Creates and initializes the plug-in, tells which template it uses, and reads its version and
 * test catalogue. A --template file reaches the plug-in as a process-only registry value, which
 * TemplateOverride sets around Initialize and clears afterward. templateInUse reports the same
 * choice, in this order: the option, the installed registry value, then a file beside the
 * application. Errors from the plug-in's version and catalogue are swallowed, so a failing plug-in
 * still yields a record and a name map.
 */
#include "PlugInHost.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "com/CreateObject.h"
#include "elements/TestInfo.h"
#include "registry/RegistryStore.h"
#include "runtime/ErrorHandling.h"
#include "services/HostServices.h"
#include "services/PlugInSettings.h"
#include "typelib/ITestElement.h"

namespace hostapp {

namespace {

// The plug-in's settings key and the value that names its template, as its
// installer writes them.
const QString& kSettingsKey = host::rv1xsettings::kKey;
const QString& kTemplateValue = host::rv1xsettings::Configuration;

// Names another template while it lives, for this process alone: the
// registry file never holds it, so no way the program ends can leave it
// there.
class TemplateOverride {
 public:
  // An empty file leaves the registry untouched in both constructor and destructor. The path is
  // made absolute against the current working directory.
  explicit TemplateOverride(const QString& file) : active_(!file.isEmpty()) {
    if (active_)
      platform::RegistryStore::instance().setProcessValue(platform::hive::LocalMachine,
                                                          kSettingsKey, kTemplateValue,
                                                          QFileInfo(file).absoluteFilePath());
  }
  ~TemplateOverride() {
    if (active_)
      platform::RegistryStore::instance().setProcessValue(platform::hive::LocalMachine,
                                                          kSettingsKey, kTemplateValue, QVariant());
  }
  TemplateOverride(const TemplateOverride&) = delete;
  TemplateOverride& operator=(const TemplateOverride&) = delete;

 private:
  bool active_;
};

}  // namespace

host::IPlugInPtr createPlugIn() {
  return com::createObjectAs<host::IPlugIn>(kPlugInProgId);
}

void initializePlugIn(host::IPlugIn& plugIn, const CommonOptions& options) {
  // The override lives until this function returns. It therefore covers only the Initialize call
  // and is cleared also when Initialize throws and the error is caught above.
  const TemplateOverride chosen(options.templateFile);
  plugIn.Initialize(nullptr);
}

QString templateInUse(const CommonOptions& options) {
  if (!options.templateFile.isEmpty()) return options.templateFile;
  const QString configured =
      platform::RegistryStore::instance()
          .readValue(platform::hive::LocalMachine, kSettingsKey, kTemplateValue)
          .toString();
  if (!configured.isEmpty()) return configured;
  // The fallback is relative to the executable's folder: for example /opt/x/bin gives
  // /opt/x/bin/../lib/orvanRV1X.mpc.
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/orvanRV1X.mpc");
}

void recordVersions(host::SequenceRecord& record, host::IPlugIn& plugIn) {
  record.hostVersion = com::must(host::VersionService::instance()).hostVersion();
  record.plugInVersion = rt::orDefault([&] { return plugIn.Version(); }, QString());
}

QMap<rt::Long, QString> catalogueNames(host::IPlugIn& plugIn) {
  QMap<rt::Long, QString> names;
  rt::ignoreErrors([&] {
    const host::ITestElementListPtr catalogue = plugIn.Tests();
    if (!catalogue) return;
    // The catalogue is indexed from 1 to Count. Each item has its own error guard, so one failing
    // test does not stop the rest. For a repeated TestID, the first name seen is kept.
    for (rt::Long i = 1; i <= catalogue->Count(); ++i) {
      rt::ignoreErrors([&] {
        const host::ITestElementPtr test = catalogue->Item(i);
        const host::TestInfoPtr info = com::must(test).Info();
        if (info && !names.contains(test->TestID())) names.insert(test->TestID(), info->Name());
      });
    }
  });
  return names;
}

}  // namespace hostapp
