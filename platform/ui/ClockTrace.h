#pragma once
// The program's trace: one text file, named by rv1x-host's --trace FILE
// (openTrace) or else by the environment's RV1X_TRACE, written line by line
// as things happen and flushed at each line, so that a program that is
// killed leaves a readable trace. Without either nothing is written and
// nothing is spent: every writer asks first (lineTracing(), tracing()).
//
// Every line begins with its kind; one that begins with "#" is a comment.
// The serial line writes "serial ..." lines (serial/SerialTrace.h) into any
// trace. With RV1X_TRACE set (the benchmark, a maintainer), the trace also
// holds the intervals that took time, "<kind> <start ms> <end ms> <what>"
// on the thread's clock (the times mean nothing alone; only their
// differences do): window timers write the time each was on ("timer",
// what: "<parent's object name>/<its own>"); the scripted operator ("pace")
// and the simulated analyzer ("wire") write theirs.

#include <QByteArray>
#include <QString>

namespace ui {

// Whether intervals are traced.
bool tracing();
// Whether there is a trace at all.
bool lineTracing();
// Nanoseconds on the thread's clock.
void traceInterval(const char* kind, qint64 from, qint64 to, const QString& what = QString());

// Makes FILE the trace in place of the one RV1X_TRACE names; false when it
// cannot be written (there is no trace then). The file is emptied at the
// trace's first line, not before, so that a command that refuses to run
// leaves it as it was.
bool openTrace(const QString& path);
// Writes one line (without its newline) to the trace at once.
void traceLine(const QByteArray& line);

}  // namespace ui
