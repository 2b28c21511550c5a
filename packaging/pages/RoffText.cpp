#include "RoffText.h"

#include <QRegularExpression>

namespace pages {

QString roff(const QString& text) {
  // The minus signs of an option are typed as such; a hyphen inside a word
  // stays a hyphen.
  static const QRegularExpression option(QStringLiteral("(?<![\\w-])(--?)(?=[a-z])"));
  QString out = text;
  out.replace(u'\\', QStringLiteral("\\e"));
  for (qsizetype at = out.indexOf(option); at >= 0; at = out.indexOf(option, at + 2)) {
    out.insert(at, u'\\');
    if (out.at(at + 2) == u'-') out.insert(at += 2, u'\\');
  }
  out.replace(QStringLiteral("\n."), QStringLiteral("\n\\&."));
  out.replace(QStringLiteral("\n'"), QStringLiteral("\n\\&'"));
  if (out.startsWith(u'.') || out.startsWith(u'\'')) out.prepend(QStringLiteral("\\&"));
  return out;
}

QString roffUsage(const QString& usage) {
  // An option name (--results, -h), or a word in capitals that stands for
  // a value; the rest (brackets, commas, dots) stays roman.
  static const QRegularExpression word(
      QStringLiteral("(--?[a-z][a-z0-9-]*)|\\b([A-Z][A-Z0-9_]*)\\b"));
  QString out;
  qsizetype done = 0;
  for (auto match = word.globalMatch(usage); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    out += roff(usage.mid(done, found.capturedStart() - done));
    const bool option = found.capturedLength(1) > 0;
    out += (option ? QStringLiteral("\\fB") : QStringLiteral("\\fI")) + roff(found.captured()) +
           QStringLiteral("\\fR");
    done = found.capturedEnd();
  }
  return out + roff(usage.mid(done));
}

QString sentence(const QString& summary) {
  QString out = summary;
  if (!out.isEmpty()) out[0] = out.at(0).toUpper();
  if (!out.endsWith(u'.')) out += u'.';
  return out;
}

}  // namespace pages
