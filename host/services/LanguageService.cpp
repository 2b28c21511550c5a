/*
 * Loads the translation tables for one language and answers text keys from them. The language is
 * chosen once at construction and replaced by setLanguage, which drops every table before loading
 * the new language's file. loadTable fills tables_ by product and number, and Translate looks a
 * key's number up in its product's table. The free function translated wraps Translate so that any
 * run-time error yields the key's default text instead.
 */
#include "services/LanguageService.h"

#include <QFile>
#include <QTabBar>
#include <QTextStream>

#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "runtime/Locale.h"
#include "services/QtTranslation.h"
#include "ui/CaptionWalk.h"

namespace host {

LanguageService::LanguageService() {
  QString language = qEnvironmentVariable("RV1X_LANGUAGE");
  // A locale name such as "de_DE" gives "de", the part before the first underscore.
  if (language.isEmpty()) language = rt::userLocale().name().section(u'_', 0, 0);
  setLanguage(language);
}

LanguageService::~LanguageService() = default;

std::shared_ptr<LanguageService> LanguageService::instance() {
  static std::shared_ptr<LanguageService> service(new LanguageService);
  return service;
}

void LanguageService::setLanguage(const QString& language) {
  language_ = language.toLower();
  // Clearing first means a language without a table file leaves no tables, so translates() answers
  // false.
  tables_.clear();
  if (!language_.isEmpty())
    loadTable(QStringLiteral(":/rv1xhost/languages/%1.lang").arg(language_));
  // Qt's own words follow, in every window of the program; the service made
  // before the application has the program install them (ProgramMain).
  followLanguageInQt(language_);
}

bool LanguageService::loadTable(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QTextStream in(&f);
  in.setEncoding(QStringConverter::Utf8);
  // Lines before any section header belong to the program's own product, in lower case like every
  // table name.
  QString product = kProduct.toLower();
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      // A header "[RV-1X]" sends the following lines to the table "rv-1x".
      product = line.mid(1, line.size() - 2).trimmed().toLower();
      continue;
    }
    const int eq = line.indexOf(u'=');
    // eq <= 0 skips lines without '=' as well as lines that start with '=' and so have no number.
    if (eq <= 0) continue;
    bool ok = false;
    const int number = line.left(eq).trimmed().toInt(&ok);
    if (!ok) continue;
    QString text = line.mid(eq + 1);
    // The two characters backslash and n become a real line break.
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    // QHash::insert replaces, so a later line with the same number wins over an earlier one.
    tables_[product].insert(number, text);
  }
  return true;
}

namespace {

void fillIn(QString& text, const QVariantList& paramList) {
  // Only "%%1" and "%%2" are filled; arg(i + 1) turns "%%%1" into "%%1". A key "7::Value %%1" with
  // the parameters {5} gives "Value 5".
  for (int i = 0; i < 2 && i < paramList.size(); ++i)
    text.replace(QStringLiteral("%%%1").arg(i + 1), rt::cstr(paramList.at(i)));
}

}  // namespace

QString LanguageService::DefaultText(const QString& textKey, const QVariantList& paramList) {
  // Only a leading text number makes a key: "Note: see A::B" is plain text.
  if (!ui::isTextKey(textKey)) return textKey;
  // The default text is everything after the first "::".
  QString text = textKey.mid(textKey.indexOf(QStringLiteral("::")) + 2);
  fillIn(text, paramList);
  return text;
}

QString LanguageService::Translate(const QString& product, const QString& textKey,
                                   const QVariantList& paramList) {
  if (!ui::isTextKey(textKey)) return textKey;
  const int colons = textKey.indexOf(QStringLiteral("::"));
  QString text = textKey.mid(colons + 2);
  bool ok = false;
  // "20331::Time [ms]" gives the number 20331. If the part before "::" is not a number, the
  // default text stays.
  const int number = textKey.left(colons).toInt(&ok);
  if (ok) {
    const auto table = tables_.constFind(product.toLower());
    if (table != tables_.constEnd() && table->contains(number)) text = table->value(number);
  }
  fillIn(text, paramList);
  return text;
}

void LanguageService::TranslateControls(const QString& product, QWidget* controls) {
  ui::translateCaptions(controls, [&](const QString& key) { return Translate(product, key); });
}

void LanguageService::TranslateTabs(const QString& product, QTabBar* tabStrip) {
  ui::translateTabs(tabStrip, [&](const QString& key) { return Translate(product, key); });
}

QString translated(const QString& textKey, const QVariantList& parameters) {
  // Both a missing service and an error in Translate end in the default text, so callers always
  // get words back.
  return rt::onError(
      [&] {
        return com::must(LanguageService::instance()).Translate(kProduct, textKey, parameters);
      },
      [&](const rt::RuntimeError&) { return LanguageService::DefaultText(textKey, parameters); });
}

}  // namespace host
