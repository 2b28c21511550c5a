/*
 * Opens the plotting library that sits in the same folder as the shared library holding this code.
 * It asks the library's one exported entry for its table of plotting functions, and does this once
 * per program.
 */
#include "graph/ChartPlotter.h"

#include <dlfcn.h>

#include <QFileInfo>

#include "com/ServerModule.h"
#include "runtime/RuntimeError.h"

namespace graph {

namespace {

const QString kSource = QStringLiteral("GraphControl");
constexpr char kLibrary[] = "librv1xchart.so";

const ChartPlotter* load(QString& problem) {
  const QString folder =
      QFileInfo(com::libraryFileOf(reinterpret_cast<const void*>(&chartPlotter))).absolutePath();
  const QString file = folder + u'/' + QLatin1String(kLibrary);
  void* library = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
  const auto entry =
      library ? reinterpret_cast<ChartPlotterEntry>(dlsym(library, kChartPlotterEntry)) : nullptr;
  if (!entry) {
    problem = QStringLiteral("The graph's plotting library %1 cannot be loaded: %2")
                  .arg(file, QString::fromLocal8Bit(dlerror()));
    return nullptr;
  }
  // It stays loaded: its views may live as long as the program.
  return entry();
}

}  // namespace

const ChartPlotter& chartPlotter() {
  static QString problem;
  // load runs once, on the first call, because this is a function-local static; a failure is kept
  // too, so every later call raises the same error without trying again.
  static const ChartPlotter* const plotter = load(problem);
  if (!plotter) rt::raise(rt::err::CannotCreateObject, kSource, problem);
  return *plotter;
}

}  // namespace graph
