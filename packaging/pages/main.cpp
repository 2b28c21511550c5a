// rv1x-host-pages: writes a page made from rv1x-host's command table on
// standard output, for the build to install.
//
//   rv1x-host-pages man VERSION     the manual page rv1x-host(1)
//   rv1x-host-pages bash            the bash completion
//   rv1x-host-pages sim-man VERSION the manual page rv1x-sim(1), from the
//                                   help rv1x-sim prints, read on standard input

#include <QFile>
#include <QString>
#include <cstdio>

#include "BashCompletion.h"
#include "ManPage.h"
#include "runtime/Diagnostics.h"

int main(int argc, char** argv) {
  const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  const QString version = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  QString text;
  if (page == QLatin1String("man") && argc == 3) {
    text = pages::manPage(version);
  } else if (page == QLatin1String("bash") && argc == 2) {
    text = pages::bashCompletion();
  } else if (page == QLatin1String("sim-man") && argc == 3) {
    QFile help;
    if (!help.open(stdin, QIODevice::ReadOnly)) return 1;
    text = pages::simulatorManPage(version, QString::fromUtf8(help.readAll()));
  } else {
    rt::writeStandardError(
        QStringLiteral("usage: rv1x-host-pages man VERSION | rv1x-host-pages bash | "
                       "rv1x-host-pages sim-man VERSION < HELP\n"));
    return 64;
  }
  std::fputs(text.toUtf8().constData(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
