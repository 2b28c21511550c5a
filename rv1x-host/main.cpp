// rv1x-host: our stand-in for the host application, as a command-line
// program. `rv1x-host --help` lists its commands, `rv1x-host COMMAND --help`
// the options of one. Help needs the command table alone and is printed
// here; every other command line loads the program itself
// (librv1xhostprogram.so, ProgramMain.cpp) and runs it, so that help starts
// without the libraries of the plug-in's host, its windows and its fonts.

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "CommandTable.h"
#include "runtime/Diagnostics.h"

namespace {

// The program's library. The loader finds it in the folder this program's
// RUNPATH names: lib/ of the build tree, or the installed program's private
// library folder, named relative to the program, so that an installed tree
// still works after it is moved.
constexpr char kProgramLibrary[] = "librv1xhostprogram.so";

// The program's library by its whole path, found in the folders this
// program's own search path names ($ORIGIN expanded). A bare name would do
// as long as dlopen searches for this program, but a sanitizer's runtime
// takes dlopen over, and the search is then made for the runtime, which
// has no RUNPATH. The bare name when no folder holds it.
std::string programLibrary() {
  void* self = dlopen(nullptr, RTLD_LAZY);
  Dl_serinfo size{};
  if (self && dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size > 0) {
    std::vector<char> storage(size.dls_size);
    auto* info = reinterpret_cast<Dl_serinfo*>(storage.data());
    *info = size;
    if (dlinfo(self, RTLD_DI_SERINFOSIZE, info) == 0 && dlinfo(self, RTLD_DI_SERINFO, info) == 0) {
      for (unsigned i = 0; i < info->dls_cnt; ++i) {
        const std::filesystem::path candidate =
            std::filesystem::path(info->dls_serpath[i].dls_name) / kProgramLibrary;
        std::error_code unreadable;
        if (std::filesystem::is_regular_file(candidate, unreadable)) return candidate.string();
      }
    }
  }
  return kProgramLibrary;
}

// Looks an entry of the program's library up; prints why not on standard
// error when it cannot.
void* programEntry(const char* name) {
  void* handle = dlopen(programLibrary().c_str(), RTLD_NOW | RTLD_GLOBAL);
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
