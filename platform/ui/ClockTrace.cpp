#include "ui/ClockTrace.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>
#include <memory>

#include "runtime/FileRead.h"

namespace ui {

namespace {

// What a reader needs to read the lines that follow.
const QByteArray kHeading =
    "# rv1x trace, started %1: serial <ms since the port was opened> <who> <what>\n";

struct TraceFile {
  QMutex mutex;
  std::unique_ptr<QFile> file;
  // Asked before every line: without a trace, one load.
  std::atomic<bool> open{false};
  std::atomic<bool> intervals{false};
  const bool intervalsAsked = !qEnvironmentVariableIsEmpty("RV1X_TRACE");

  TraceFile() { openFile(qEnvironmentVariable("RV1X_TRACE")); }

  bool openFile(const QString& path) {
    const QMutexLocker lock(&mutex);
    open = false;
    intervals = false;
    file.reset();
    // A device, a FIFO or a socket is never written over (nor waited on).
    if (path.isEmpty() || !rt::notRegularFile(path).isEmpty()) return false;
    auto opened = std::make_unique<QFile>(path);
    // Unbuffered: each line reaches the file as it is written.
    if (!opened->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
      return false;
    opened->write(QString::fromLatin1(kHeading)
                      .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))
                      .toUtf8());
    file = std::move(opened);
    open = true;
    intervals = intervalsAsked;
    return true;
  }

  void write(const QByteArray& line) {
    const QMutexLocker lock(&mutex);
    if (file) file->write(line);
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
