#pragma once
// What went over the serial line, for the program's trace (ui/ClockTrace.h):
// one line each, "serial <ms> <who> <what>", the time in milliseconds since
// the port was last opened on the thread's clock. The link and the port
// query write their own lines as they work (who: "link", "query"); the
// serial control writes why a port could not be opened ("port"). Text goes
// in double quotes with control characters escaped ("D\r"); a binary block
// as its length and its first and last bytes in hex.
//
// Every writer asks on() first, so that a program without a trace spends
// one load per line it would have written.

#include <QByteArray>
#include <QString>

#include "ui/ClockTrace.h"

namespace serial::trace {

inline bool on() {
  return ui::lineTracing();
}

// A port is being opened: the times of the lines after it count from here.
void opening(const char* who, int port, const QString& device, const QString& settings);
void line(const char* who, const QString& what);

// "\"D\\r\"": the text in double quotes, control characters, quotes,
// backslashes and characters beyond ASCII escaped.
QString quoted(const QString& text);
// "<n> bytes, first 0a 1b ..., last ... ff": up to eight bytes each end.
QString block(const QByteArray& bytes);

}  // namespace serial::trace
