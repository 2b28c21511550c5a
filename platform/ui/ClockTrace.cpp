#include "ui/ClockTrace.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>
#include <memory>

#include "runtime/Diagnostics.h"
#include "runtime/FileRead.h"

namespace ui {

namespace {

// What a reader needs to read the lines that follow.
const QByteArray kHeading =
    "# rv1x trace, started %1: serial <ms since the port was opened> <who> <what>\n";

struct TraceFile {
  QMutex mutex;
  // Named, and made (emptied) only at its first line: a command that
  // refuses its files (the trace naming its results, say) has written
  // nothing by then, so the file named stays as it was.
  QString path;
  std::unique_ptr<QFile> file;
  bool told = false;  // that it cannot be written
  // Asked before every line: without a trace, one load.
  std::atomic<bool> open{false};
  std::atomic<bool> intervals{false};
  const bool intervalsAsked = !qEnvironmentVariableIsEmpty("RV1X_TRACE");

  TraceFile() { openFile(qEnvironmentVariable("RV1X_TRACE")); }

  bool openFile(const QString& named) {
    const QMutexLocker lock(&mutex);
    open = false;
    intervals = false;
    file.reset();
    path.clear();
    told = false;
    // A device, a FIFO or a socket is never written over (nor waited on).
    if (named.isEmpty() || !rt::notRegularFile(named).isEmpty() || !writable(named)) return false;
    path = named;
    open = true;
    intervals = intervalsAsked;
    return true;
  }

  static bool writable(const QString& named) {
    const QFileInfo info(named);
    return info.exists() ? info.isWritable() : QFileInfo(info.absolutePath()).isWritable();
  }

  void write(const QByteArray& line) {
    const QMutexLocker lock(&mutex);
    if (!file && !path.isEmpty() && !told) start();
    if (file) file->write(line);
  }

  void start() {
    auto opened = std::make_unique<QFile>(path);
    // Unbuffered: each line reaches the file as it is written.
    if (!rt::notRegularFile(path).isEmpty() ||
        !opened->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
      told = true;
      rt::diagnose(rt::Severity::Warning,
                   QStringLiteral("the trace %1 cannot be written: it stays empty").arg(path));
      return;
    }
    opened->write(QString::fromLatin1(kHeading)
                      .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))
                      .toUtf8());
    file = std::move(opened);
  }
};

TraceFile& traceFile() {
  static TraceFile trace;
  return trace;
}

}  // namespace

bool tracing() {
  return traceFile().intervals.load(std::memory_order_relaxed);
}

bool lineTracing() {
  return traceFile().open.load(std::memory_order_relaxed);
}

void traceInterval(const char* kind, qint64 from, qint64 to, const QString& what) {
  if (!tracing()) return;
  traceFile().write(QByteArray(kind) + ' ' + QByteArray::number(from / 1e6, 'f', 3) + ' ' +
                    QByteArray::number(to / 1e6, 'f', 3) + ' ' + what.toUtf8() + '\n');
}

bool openTrace(const QString& path) {
  return traceFile().openFile(path);
}

void traceLine(const QByteArray& line) {
  if (!lineTracing()) return;
  traceFile().write(line + '\n');
}

}  // namespace ui
