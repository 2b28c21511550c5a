/*
 * Keeps at most one Qt translator installed on the application and swaps it when the host's
 * language changes.
 */
#include "services/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "services/LanguageService.h"

namespace host {

namespace {

// QPointer turns null if the translator is deleted elsewhere, so a stale pointer is never removed
// twice.
QPointer<QTranslator>& installed() {
  static QPointer<QTranslator> translator;
  return translator;
}

}  // namespace

bool followLanguageInQt() {
  return followLanguageInQt(LanguageService::instance()->language());
}

bool followLanguageInQt(const QString& language) {
  if (!QCoreApplication::instance()) return false;
  QPointer<QTranslator>& current = installed();
  // A loaded translator whose language is "de_DE" already serves "de", so nothing is reloaded.
  if (current && !language.isEmpty() && current->language().startsWith(language)) return true;
  if (current) {
    QCoreApplication::removeTranslator(current);
    delete current;
  }
  // English and an empty language need no translator; Qt's built-in words are English.
  if (language.isEmpty() || language == QLatin1String("en")) return true;
  // The application is the parent, so a translator that is never replaced is deleted along with
  // the application.
  auto* translator = new QTranslator(QCoreApplication::instance());
  // "qt_<language>" takes in the translations of every Qt module.
  if (!translator->load(QStringLiteral("qt_") + language,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  current = translator;
  return true;
}

}  // namespace host
