#pragma once
// The release of the deliverable that includes this header: the project's
// version, which the build gives every deliverable (rv1x_add_deliverable),
// so that the plug-in's Version and the version the test library stores
// are the release the package carries.

#include <QString>

namespace rt {

// Major, minor and revision in plain decimal, joined by "." (file version
// 2.03.0001 is "2.3.1").
inline QString deliverableVersion() {
  return QStringLiteral("%1.%2.%3")
      .arg(RV1X_VERSION_MAJOR)
      .arg(RV1X_VERSION_MINOR)
      .arg(RV1X_VERSION_REVISION);
}

}  // namespace rt
