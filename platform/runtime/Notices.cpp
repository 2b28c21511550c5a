/*
 * Keeps every notice line in a process-wide list in arrival order, also writing each one as a
 * warning; clearNotices empties the list.
 */
#include "runtime/Notices.h"

#include "runtime/Diagnostics.h"

namespace rt {

namespace {
QStringList& kept() {
  static QStringList list;
  return list;
}
}  // namespace

void notice(const QString& area, const QString& text) {
  const QString line = area + QStringLiteral(": ") + text;
  kept().append(line);
  diagnose(Severity::Warning, line);
}

QStringList notices() {
  return kept();
}

void clearNotices() {
  kept().clear();
}

}  // namespace rt
