// rv1x-host --version: the program's release, set by the build, and the
// plug-in's, as the plug-in object itself reports it. The plug-in is taken
// from the library beside this one by its class identifier, as its own
// registration data names it, so the version needs no registry store: it
// answers from a build or an installed tree before anything is registered.

#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

#include "CommandTable.h"
#include "com/ClassFactory.h"
#include "com/Registration.h"
#include "com/ServerModule.h"
#include "runtime/Diagnostics.h"
#include "runtime/ErrorHandling.h"
#include "typelib/IPlugIn.h"

namespace hostapp {

namespace {

const QString kPlugInLibrary = QStringLiteral("orvanRV1X");
const QString kPlugInProgId = QStringLiteral("SelkamRV1X.CRV1XPlugIn");

using GetClassObject = std::int32_t (*)(const char*, const char*, void**);

// The plug-in's version, or an empty text with the reason in why.
QString plugInVersion(QString& why) {
  const QString folder =
      QFileInfo(com::libraryFileOf(reinterpret_cast<const void*>(&plugInVersion))).absolutePath();
  QLibrary library(folder + QStringLiteral("/lib%1.so").arg(kPlugInLibrary));
  library.setLoadHints(QLibrary::PreventUnloadHint);
  const auto entry = library.load()
                         ? reinterpret_cast<GetClassObject>(library.resolve("DllGetClassObject"))
                         : nullptr;
  if (!entry) {
    why = library.errorString();
    return QString();
  }
  QByteArray clsid;
  for (const com::ClassRegistration& entry : com::registrationData(kPlugInLibrary))
    if (entry.progId.compare(kPlugInProgId, Qt::CaseInsensitive) == 0)
      clsid = entry.clsid.toLatin1();
  void* factory = nullptr;
  if (clsid.isEmpty() || entry(clsid.constData(), "IClassFactory", &factory) != com::status::Ok ||
      !factory) {
    why = QStringLiteral("%1 offers no %2").arg(library.fileName(), kPlugInProgId);
    return QString();
  }
  QString version;
  rt::onError(
      [&] {
        version =
            com::cast<host::IPlugIn>(static_cast<com::ClassFactory*>(factory)->CreateInstance())
                ->Version();
      },
      [&](const rt::RuntimeError& error) { why = error.Description(); });
  return version;
}

}  // namespace

}  // namespace hostapp

extern "C" int rv1xHostVersion() {
  std::printf("rv1x-host %s\n", RV1X_VERSION);
  std::fflush(stdout);
  QString why;
  const QString version = hostapp::plugInVersion(why);
  if (version.isEmpty()) {
    rt::diagnose(rt::Severity::Error,
                 QString::asprintf("the plug-in's version cannot be read: %s", qPrintable(why)));
    return hostapp::exitstatus::kFailed;
  }
  std::printf("plug-in RV-1X %s\n", qPrintable(version));
  return hostapp::exitstatus::kClean;
}
