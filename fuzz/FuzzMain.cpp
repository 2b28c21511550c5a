// One libFuzzer harness: the body named by RV1X_FUZZ_BODY under an
// offscreen application, with a registry store of its own in which the
// built deliverables are registered, as the test programs have them.

#include <sanitizer/common_interface_defs.h>

#include <QApplication>
#include <QByteArrayView>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzBodies.h"
#include "runtime/Locale.h"
#include "ui/MessageBoxes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "rv1x-fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  rt::setUserLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  ui::MessageBoxes::instance().setUnattended(true);
  static QTemporaryDir registryDir;
  qputenv("RV1X_REGISTRY", registryDir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
  if (!fuzzing::registerDeliverables(QStringLiteral(RV1X_BUILD_LIB_DIR))) {
    std::fprintf(stderr, "rv1x-fuzz: the deliverables in %s do not register\n", RV1X_BUILD_LIB_DIR);
    std::exit(2);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString problem =
      fuzzing::RV1X_FUZZ_BODY(QByteArrayView(data, static_cast<qsizetype>(size)));
  if (problem.isEmpty()) return 0;
  // The sanitizers' report reaches libFuzzer's output also when the
  // program's own standard error is closed (-close_fd_mask).
  __sanitizer_report_error_summary(qPrintable(QStringLiteral("rv1x-fuzz: ") + problem));
  std::abort();
}
