#include "ProgramEnvironment.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QtGlobal>
#include <cerrno>

#include "runtime/Diagnostics.h"

namespace hostapp {

namespace {

// Qt's own fallback: a folder of the user's in the temporary folder, which
// only the user may enter.
void nameRuntimeFolder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const passwd* user = ::getpwuid(::geteuid());
  const QString name = user ? QString::fromLocal8Bit(user->pw_name)
                            : QString::number(static_cast<unsigned>(::geteuid()));
  const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") + name;
  const QByteArray path = QFile::encodeName(folder);
  // When the folder is there but not private, Qt says so itself.
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return;
  qputenv("XDG_RUNTIME_DIR", path);
}

// Notes of the platform that say nothing a technician could act on.
bool isPlatformNoise(const QString& message) {
  static const char* const kNoise[] = {"This plugin does not support propagateSizeHints()"};
  for (const char* noise : kNoise)
    if (message == QLatin1String(noise)) return true;
  return false;
}

// Qt's own messages speak as every diagnostic of the program does.
void filterMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg && isPlatformNoise(message)) return;
  const rt::Severity severity = type == QtCriticalMsg || type == QtFatalMsg ? rt::Severity::Error
                                : type == QtWarningMsg                      ? rt::Severity::Warning
                                                                            : rt::Severity::Note;
  rt::diagnose(severity, message);
}

}  // namespace

void prepareProgramEnvironment() {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  nameRuntimeFolder();
  qInstallMessageHandler(filterMessages);
}

}  // namespace hostapp
