#include <QLibrary>
#include <cstdint>

#include "FuzzBodies.h"

namespace fuzzing {

std::span<const Harness> harnesses() {
  static const Harness kHarnesses[] = {
      {"reply", replyLine},       {"waveform", waveformBlock}, {"sequence", sequenceDocument},
      {"template", templateFile}, {"registry", registryIni},   {"operator", operatorFile},
  };
  return kHarnesses;
}

bool registerDeliverables(const QString& libraryDir) {
  // The test elements' library, the link they create, the plug-in with its
  // template loader and the host's two control libraries the elements use.
  for (const char* name :
       {"orvanRV1Xvti", "orvanRV1Xtst", "orvanRV1X", "orvanView", "orvanTGCL2"}) {
    QLibrary library(libraryDir + QStringLiteral("/lib%1.so").arg(QLatin1String(name)));
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) return false;
    using Entry = std::int32_t (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve("DllRegisterServer"));
    if (!entry || entry() != 0) return false;
  }
  return true;
}

}  // namespace fuzzing
