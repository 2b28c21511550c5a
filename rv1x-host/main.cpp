// rv1x-host: our stand-in for the host application, as a command-line
// program. `rv1x-host --help` lists its commands, `rv1x-host COMMAND --help`
// the options of one. Help needs the command table alone and is printed
// here; every other command line loads the program itself
// (librv1xhostprogram.so, ProgramMain.cpp) and runs it, so that help starts
// without the libraries of the plug-in's host, its windows and its fonts.

#include <dlfcn.h>

#include <cstdio>

#include "CommandTable.h"
#include "runtime/Diagnostics.h"

namespace {

// The program's library. The loader finds it in the folder this program's
// RUNPATH names: lib/ of the build tree, or the installed program's private
// library folder, named relative to the program, so that an installed tree
// still works after it is moved.
constexpr char kProgramLibrary[] = "librv1xhostprogram.so";

// Looks an entry of the program's library up; prints why not on standard
// error when it cannot.
void* programEntry(const char* name) {
  void* handle = dlopen(kProgramLibrary, RTLD_NOW | RTLD_GLOBAL);
  void* entry = handle ? dlsym(handle, name) : nullptr;
  if (!entry)
    rt::diagnose(rt::Severity::Error, QString::asprintf("the program cannot be loaded from %s: %s",
                                                        kProgramLibrary, dlerror()));
  return entry;
}

int runProgram(int argc, char** argv) {
  using Program = int (*)(int, char**);
  const auto program = reinterpret_cast<Program>(programEntry("rv1xHostProgram"));
  return program ? program(argc, argv) : hostapp::exitstatus::kFailed;
}

// rv1x-host --version: the program's and the plug-in's, which the program's
// library asks the plug-in for.
int printVersion() {
  using Version = int (*)();
  const auto version = reinterpret_cast<Version>(programEntry("rv1xHostVersion"));
  return version ? version() : hostapp::exitstatus::kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  // Every diagnostic line begins with it.
  QCoreApplication::setApplicationName(QStringLiteral("rv1x-host"));
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  if (arguments.value(0) == QLatin1String("--version")) return printVersion();
  const hostapp::CommandLine line = hostapp::readCommandLine(arguments);
  if (line.asks == hostapp::CommandLine::Asks::Help) return line.answer(line);
  return runProgram(argc, argv);
}
