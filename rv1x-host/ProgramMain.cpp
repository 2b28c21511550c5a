// The host program itself, loaded by rv1x-host (main.cpp) for every command
// line that asks for more than help.

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "FileRoles.h"
#include "HostProgram.h"
#include "ProgramAdvice.h"
#include "ProgramEnvironment.h"
#include "com/ServerModule.h"
#include "registry/RegistryStore.h"
#include "runtime/Diagnostics.h"
#include "runtime/Locale.h"
#include "services/QtTranslation.h"
#include "ui/ClockTrace.h"
#include "ui/MessageBoxes.h"

namespace hostapp {

// The deliverables lie beside the program's own library, in the build tree
// and in an installed one alike.
QStringList builtDeliverables() {
  const QString lib =
      QFileInfo(com::libraryFileOf(reinterpret_cast<const void*>(&builtDeliverables)))
          .canonicalPath();
  QStringList files;
  for (const char* name : {"orvanView", "orvanTGCL2", "orvanRV1Xvti", "orvanRV1Xtst", "orvanRV1X"})
    files.append(lib + QStringLiteral("/lib%1.so").arg(QLatin1String(name)));
  return files;
}

namespace {

// What each command of the table does.
const std::pair<const char*, CommandFunction> kActions[] = {
    {"catalogue", catalogueCommand}, {"edit", editCommand},
    {"ports", portsCommand},         {"query-port", queryPortCommand},
    {"link", linkCommand},           {"preferences", preferencesCommand},
    {"register", registerCommand},   {"run", runCommand},
    {"resave", resaveCommand},       {"report", reportCommand},
    {"export", exportCommand},       {"workbench", workbenchCommand},
};

int run(const Command& command, const QStringList& arguments, const CommonOptions& options) {
  for (const auto& [name, action] : kActions)
    if (qstrcmp(name, command.name) == 0) return action(arguments, options);
  rt::diagnose(rt::Severity::Error,
               QString::asprintf("the command %s is in the table but does nothing", command.name));
  return exitstatus::kInternal;
}

}  // namespace
}  // namespace hostapp

extern "C" int rv1xHostProgram(int argc, char** argv) {
  using namespace hostapp;
  QCoreApplication::setApplicationName(QStringLiteral("rv1x-host"));
  prepareProgramEnvironment();
  // A program that draws nothing never loads the fonts, which Qt's widgets
  // would read at the end only to let them go.
  const std::unique_ptr<QCoreApplication> app = drawsNothing(argc, argv)
                                                    ? std::make_unique<QCoreApplication>(argc, argv)
                                                    : std::make_unique<QApplication>(argc, argv);
  rt::initUserLocaleFromSystem();
  // Qt's own words (its dialogs' buttons) in the host's language, for every
  // window of every command.
  host::followLanguageInQt();

  const CommandLine line = readCommandLine(QCoreApplication::arguments().mid(1));
  if (line.asks != CommandLine::Asks::Command) return line.answer(line);
  if (!line.options.registry.isEmpty()) platform::RegistryStore::setPath(line.options.registry);
  if (line.options.unattended) ui::MessageBoxes::instance().setUnattended(true);
  // The files every command shares (the registry, the template, the trace)
  // before any of them is read or written; register tells what keeps it
  // from writing its registry itself.
  if (const QString refused = qstrcmp(line.command->name, "register") == 0
                                  ? QString()
                                  : FileRoles(line.options).Refusal();
      !refused.isEmpty()) {
    rt::diagnose(rt::Severity::Error, refused);
    return exitstatus::kFailed;
  }
  if (!line.options.trace.isEmpty() && !ui::openTrace(line.options.trace)) {
    rt::diagnose(rt::Severity::Error, QString::asprintf("the trace %s cannot be written",
                                                        qPrintable(line.options.trace)));
    return exitstatus::kFailed;
  }
  installProgramAdvice();
  return run(*line.command, line.arguments, line.options);
}
