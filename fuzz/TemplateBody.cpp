// A test template is a file beside the plug-in that anyone may edit. Its
// loader reports what it cannot read and raises only its own three errors.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "FuzzBodies.h"
#include "FuzzProblems.h"
#include "PlugInErrors.h"
#include "TemplateLoader.h"
#include "runtime/ErrorHandling.h"
#include "typelib/IPlugIn.h"

namespace fuzzing {

QString templateFile(QByteArrayView input) {
  startInput();
  static QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("orvanRV1X.mpc"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(input.data(), input.size()) != input.size())
    return QStringLiteral("the template could not be written to %1").arg(path);
  file.close();
  return rt::onError(
      [&] {
        if (const host::ITestElementListPtr catalogue =
                orvanRV1X::TemplateLoader::LoadTemplate(path))
          catalogue->Count();
        return QString();
      },
      [](const rt::RuntimeError& error) {
        using namespace orvanRV1X;
        // Its own, and the host's that end a load, which it hands up.
        const rt::Long own[] = {plugInErr::TemplateNotFound, plugInErr::TemplateFileError,
                                plugInErr::BadTemplate, hosterr::EndsLoad1, hosterr::EndsLoad2};
        if (std::find(std::begin(own), std::end(own), error.Number()) != std::end(own))
          return QString();
        return QStringLiteral("loading raised error %1: %2")
            .arg(error.Number())
            .arg(error.Description());
      });
}

}  // namespace fuzzing
