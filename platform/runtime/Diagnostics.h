#pragma once
// The one way a diagnostic reaches standard error: one line each,
// "<program>: <severity>: <text>", written and flushed at once, so that it
// stands between the lines of standard output where it happened. The
// program is the application's name (QCoreApplication::setApplicationName),
// which each program sets before it says anything; the text is the
// system's own, as it stands. Header only and Qt Core only, so that a
// program that links nothing else (rv1x-host printing help) speaks the
// same way.

#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <cstdio>

namespace rt {

enum class Severity { Error, Warning, Note };

// Text for standard error as it is (a usage, a list of options): the only
// writer of standard error. On a terminal it first clears the line the
// cursor is on, where a wait may show its progress (written without a line
// end), so that nothing is written over the end of it.
inline void writeStandardError(const QString& text) {
  static const bool terminal = ::isatty(STDERR_FILENO) == 1;
  const QByteArray bytes = (terminal ? QByteArray("\r\033[K") : QByteArray()) + text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
  std::fflush(stderr);
}

inline void diagnose(Severity severity, const QString& text) {
  static const char* const kSeverities[] = {"error", "warning", "note"};
  const QString program = QCoreApplication::applicationName();
  writeStandardError((program.isEmpty() ? QString() : program + QStringLiteral(": ")) +
                     QLatin1String(kSeverities[static_cast<int>(severity)]) + QStringLiteral(": ") +
                     text + u'\n');
}

}  // namespace rt
