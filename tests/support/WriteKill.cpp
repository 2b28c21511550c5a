// Test equipment, preloaded (LD_PRELOAD) into a program a test starts, and
// never part of what is installed: with RV1X_WRITE_KILL=<file name>:<bytes>
// in the program's environment, the program kills itself once that many
// bytes of a file of that name are written, between two writes, so that a
// test sees what a program killed while it writes leaves behind.

#include <QFileInfo>
#include <QString>
#include <csignal>

#include "runtime/WholeFile.h"

namespace {

QString& killedFileName() {
  static QString name;
  return name;
}
qint64 killedAfter = -1;

void killWhenDue(const QString& target, qint64 written) {
  if (written >= killedAfter && QFileInfo(target).fileName() == killedFileName())
    std::raise(SIGKILL);
}

[[maybe_unused]] const bool installed = [] {
  const QString asked = qEnvironmentVariable("RV1X_WRITE_KILL");
  const qsizetype colon = asked.lastIndexOf(u':');
  bool ok = false;
  const qint64 bytes = asked.mid(colon + 1).toLongLong(&ok);
  if (colon <= 0 || !ok || bytes < 0) return false;
  killedFileName() = asked.left(colon);
  killedAfter = bytes;
  rt::setWriteWatcher(killWhenDue);
  return true;
}();

}  // namespace
