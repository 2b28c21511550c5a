/*
 * Holds an INI file as its sections of original lines, so writing it back reproduces every line
 * that was not changed. parse splits the text into sections and lines and decodes each entry's key
 * and value; text joins the lines again. Lookups go through two caches built on demand: an index
 * of every path's value and, for each group asked for, the names directly under it. setValue keeps
 * both caches up to date, remove keeps the index and drops the children, and removeGroup drops
 * both. The helpers at the top translate names and values between file syntax and QString or
 * QVariant.
 */
#include "registry/IniFile.h"

#include <algorithm>
#include <set>

namespace platform {

namespace {

const QString kGeneral = QStringLiteral("General");

bool plainNameCharacter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'_' || c == u'-' || c == u'.';
}

// Upper-case hex padded with zeros: hex(0x20, 2) gives "20" and hex(0x4E2D, 4) gives "4E2D".
QString hex(unsigned value, int digits) {
  return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// A section name or key as the file writes it: '/' becomes '\', every other
// character beyond the plain ones %XX or %UXXXX.
QString escapedName(const QString& name) {
  QString out;
  for (const QChar c : name) {
    // Works on UTF-16 units, so a character beyond the BMP becomes two %UXXXX escapes, one per
    // surrogate; a blank gives %20 and '@' gives %40.
    const char16_t u = c.unicode();
    if (u == u'/')
      out += u'\\';
    else if (plainNameCharacter(u))
      out += c;
    else if (u <= 0xFF)
      out += u'%' + hex(u, 2);
    else
      out += QStringLiteral("%U") + hex(u, 4);
  }
  return out;
}

int hexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

// The character of the digits hex digits at start, or -1 where one is not a
// hex digit or the text ends first.
int hexCode(QStringView text, qsizetype start, qsizetype digits) {
  // Too few characters left counts as no escape, so a "%4" at the end of a name stays as written.
  if (start + digits > text.size()) return -1;
  int code = 0;
  for (qsizetype i = start; i < start + digits; ++i) {
    const int digit = hexValue(text.at(i));
    if (digit < 0) return -1;
    code = code * 16 + digit;
  }
  return code;
}

QString unescapedName(QStringView text) {
  // Most names need no unescaping at all.
  const auto escapes = [](QChar c) { return c == u'\\' || c == u'/' || c == u'%'; };
  if (std::none_of(text.begin(), text.end(), escapes)) return text.toString();
  QString out(text.size(), Qt::Uninitialized);  // an escape only ever shortens the text
  QChar* to = out.data();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // Both '\' and '/' become the path separator '/'.
    if (c == u'\\' || c == u'/') {
      *to++ = u'/';
      continue;
    }
    if (c == u'%') {
      // "%U" takes four hex digits, a plain '%' takes two. "%20" is a blank and "%U4E2D" is one
      // character. "%UZZ" keeps the '%' and then copies "UZZ".
      const bool wide = i + 1 < text.size() && text.at(i + 1) == u'U';
      const qsizetype start = i + (wide ? 2 : 1);
      const qsizetype digits = wide ? 4 : 2;
      const int code = hexCode(text, start, digits);
      if (code >= 0) {
        *to++ = QChar(char16_t(code));
        // i is left on the last digit, so the loop's ++i moves past the whole escape.
        i = start + digits - 1;
        continue;
      }
    }
    *to++ = c;
  }
  // Shrinks the string to the characters actually written.
  out.truncate(to - out.constData());
  return out;
}

// The text folded as QString::compare(..., Qt::CaseInsensitive) folds it:
// code point by code point, each by its simple case folding.
QString simplyFolded(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text.at(i).unicode();
    // ASCII is folded directly: only A to Z change, by adding 32.
    if (c < 0x80) {
      out += QChar(char16_t(c >= u'A' && c <= u'Z' ? c + 32 : c));
      continue;
    }
    // A surrogate pair is folded as one code point; a lone surrogate is folded as the unit it is.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
      c = QChar::surrogateToUcs4(char16_t(c), text.at(++i).unicode());
    c = QChar::toCaseFolded(c);
    // The folded code point may again need two units, so it is written back as a pair.
    if (QChar::requiresSurrogates(c)) {
      out += QChar(QChar::highSurrogate(c));
      out += QChar(QChar::lowSurrogate(c));
    } else {
      out += QChar(char16_t(c));
    }
  }
  return out;
}

// Adds the name to the set and to the folded map, where it is the first
// spelling in QString order.
void addName(std::set<QString, std::less<>>& names, std::map<QString, QString>& folded,
             QStringView name) {
  // A name already present changes nothing, because its folded entry already took it into account.
  if (names.find(name) != names.end()) return;
  const QString spelled = *names.insert(name.toString()).first;
  auto [at, added] = folded.emplace(simplyFolded(name), spelled);
  // When two spellings fold alike, the smaller in QString order stays, whatever order they arrive
  // in: "Abc" then "ABC" leaves "ABC", since 'B' sorts before 'b'.
  if (!added && spelled < at->second) at->second = spelled;
}

bool isHexDigit(QChar c) {
  return hexValue(c) >= 0;
}

QString escapedString(const QString& text) {
  static const QString special = QStringLiteral(",;\"");
  // readItems trims blanks at either end of unquoted text, so such a text is quoted; an empty text
  // stays unquoted.
  bool quote = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
  QString out;
  bool afterHexEscape = false;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // ',', ';' and '"' anywhere also force quotes, and '"' is escaped as well.
    if (special.contains(c)) quote = true;
    // A 0x01 followed by 'F' gives "\x1\x46", since "\x1F" would read back as one character; the
    // flag carries on through a run of such digits.
    const bool continuesHex = afterHexEscape && isHexDigit(c);
    afterHexEscape = false;
    switch (u) {
      case u'\\':
        out += QStringLiteral("\\\\");
        continue;
      case u'"':
        out += QStringLiteral("\\\"");
        continue;
      case u'\a':
        out += QStringLiteral("\\a");
        continue;
      case u'\b':
        out += QStringLiteral("\\b");
        continue;
      case u'\f':
        out += QStringLiteral("\\f");
        continue;
      case u'\n':
        out += QStringLiteral("\\n");
        continue;
      case u'\r':
        out += QStringLiteral("\\r");
        continue;
      case u'\t':
        out += QStringLiteral("\\t");
        continue;
      case u'\v':
        out += QStringLiteral("\\v");
        continue;
      default:
        break;
    }
    // A hex escape takes every hex digit that follows it, so a digit right
    // after one is escaped too.
    if (u < 0x20 || u == 0x7F || continuesHex) {
      // QString::number gives lower-case hex without padding, so 0x1B is written "\x1b".
      out += QStringLiteral("\\x") + QString::number(u, 16);
      afterHexEscape = true;
      continue;
    }
    out += c;
  }
  // The quotes wrap the escaped text, so readItems drops them and keeps the blanks inside.
  return quote ? u'"' + out + u'"' : out;
}

// One value of the file: quotes group, unquoted ',' separates the items of
// a list, unquoted ';' starts a comment, blanks around unquoted text go.
QStringList readItems(QStringView text) {
  // Without quotes, escapes, separators or comments a value is its text
  // without the blanks around it.
  const auto special = [](QChar c) { return c == u'"' || c == u'\\' || c == u',' || c == u';'; };
  if (std::none_of(text.begin(), text.end(), special)) return {text.trimmed().toString()};
  QStringList items;
  QString item;
  qsizetype significant = 0;  // the item's length without trailing blanks
  bool quoted = false;
  // started stays false until the item has a non-blank character, a quote or an escape, so
  // unquoted blanks before an item are skipped.
  bool started = false;
  auto endItem = [&] {
    item.truncate(significant);
    items.append(item);
    item.clear();
    significant = 0;
    started = false;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'"') {
      quoted = !quoted;
      started = true;
      // A quote counts as content, so blanks inside quotes survive: significant moves to the
      // item's end at the closing quote.
      significant = item.size();
      continue;
    }
    if (c == u'\\') {
      started = true;
      // A backslash at the very end ends the value and adds nothing for itself.
      if (++i >= text.size()) break;
      const QChar e = text.at(i);
      static const QString plain = QStringLiteral("\"'\\?");
      static const QString named = QStringLiteral("abfnrtv");
      static const QString controls = QStringLiteral("\a\b\f\n\r\t\v");
      // '"', ''', '\' and '?' stand for themselves; each named letter maps by its position to its
      // control character, so 'n' gives '\n'. An escape outside these sets adds nothing.
      if (plain.contains(e)) {
        item += e;
      } else if (named.contains(e)) {
        item += controls.at(named.indexOf(e));
      } else if (e == u'x' || (e >= u'0' && e <= u'7')) {
        const bool hexadecimal = e == u'x';
        // Hex and octal escapes take every following digit of their base, as escapedString
        // expects: "\x41" and "\101" both give 'A'.
        uint code = hexadecimal ? 0 : e.unicode() - u'0';
        while (i + 1 < text.size() &&
               (hexadecimal ? isHexDigit(text.at(i + 1))
                            : (text.at(i + 1) >= u'0' && text.at(i + 1) <= u'7'))) {
          ++i;
          // Parsing a single digit in base 16 also gives the right value for an octal digit.
          code = code * (hexadecimal ? 16 : 8) + QString(text.at(i)).toUInt(nullptr, 16);
        }
        item += QChar(char16_t(code));
      }
      significant = item.size();
      continue;
    }
    if (!quoted) {
      // An unquoted ';' ends the value; the item so far is still ended after the loop.
      if (c == u';') break;
      if (c == u',') {
        endItem();
        continue;
      }
      if (c.isSpace()) {
        // Inner blanks are kept; trailing ones fall off when endItem truncates the item to
        // significant.
        if (started) item += c;
        continue;
      }
    }
    item += c;
    started = true;
    significant = item.size();
  }
  // The last item is always appended, so "a," gives "a" and an empty item.
  endItem();
  return items;
}

QVariant fromItem(const QString& item) {
  // Only a leading '@' has any meaning; other text stays a string.
  if (!item.startsWith(u'@')) return item;
  if (item.startsWith(QStringLiteral("@@"))) return item.mid(1);
  if (item == QStringLiteral("@Invalid()")) return QVariant();
  if (item.startsWith(QStringLiteral("@ByteArray(")) && item.endsWith(u')'))
    return item.mid(11, item.size() - 12).toLatin1();
  // Any other '@' form stays as its text.
  return item;
}

QString itemText(const QVariant& value) {
  // Written as "@Invalid()", which fromItem reads back as an invalid QVariant.
  if (!value.isValid()) return QStringLiteral("@Invalid()");
  switch (value.typeId()) {
    case QMetaType::QByteArray:
      return escapedString(QStringLiteral("@ByteArray(") +
                           QString::fromLatin1(value.toByteArray()) + u')');
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
      break;
  }
  const QString text = value.toString();
  // A leading '@' is doubled so fromItem does not take the text for a typed value: "@home" is
  // written "@@home".
  return escapedString(text.startsWith(u'@') ? u'@' + text : text);
}

}  // namespace

QString IniFile::valueText(const QVariant& value) {
  const bool list = value.typeId() == QMetaType::QStringList;
  if (list || value.typeId() == QMetaType::QVariantList) {
    // A list of typed values (as a list read with one) keeps each item's type.
    QVariantList items;
    if (list)
      for (const QString& item : value.toStringList()) items.append(item);
    else
      items = value.toList();
    // An empty list is written as invalid, so it reads back as an invalid value, not as an empty
    // list.
    if (items.isEmpty()) return QStringLiteral("@Invalid()");
    QStringList texts;
    for (const QVariant& item : items) texts.append(itemText(item));
    // readItems drops the blank after each comma when it reads the items back.
    return texts.join(QStringLiteral(", "));
  }
  return itemText(value);
}

QVariant IniFile::readValue(QStringView text) {
  const QStringList items = readItems(text);
  // A single item is a plain value, so a one-item list written by valueText comes back as a
  // scalar.
  if (items.size() == 1) return fromItem(items.first());
  // The items of a list read as QSettings reads them: "@@" at an item's
  // start stands for "@", as the writer escaped it; an item that begins
  // with a single "@" is a typed value, and makes the list one of values.
  const auto typed = [](const QString& item) {
    return item.startsWith(u'@') && !item.startsWith(QStringLiteral("@@"));
  };
  if (std::any_of(items.begin(), items.end(), typed)) {
    QVariantList values;
    for (const QString& item : items) values.append(fromItem(item));
    return values;
  }
  QStringList texts = items;
  // With no typed items, a leading '@' here can only start "@@", which stands for one '@'.
  for (QString& item : texts)
    if (item.startsWith(u'@')) item.remove(0, 1);
  return texts;
}

namespace {

// The lines of the text: each ends at "\r\n", "\n" or a carriage return
// alone, as in QSettings, so that no carriage return stays in a line's text.
QStringList linesOf(const QString& text) {
  QStringList lines;
  qsizetype from = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c != u'\n' && c != u'\r') continue;
    lines.append(text.mid(from, i - from));
    // "\r\n" ends one line, not two: "a\r\nb\rc" gives "a", "b" and "c".
    if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
    from = i + 1;
  }
  // The text after the last break is always a line, which is empty when the text ends with a
  // break.
  lines.append(text.mid(from));
  return lines;
}

}  // namespace

IniFile IniFile::parse(const QByteArray& content, QList<Unreadable>* unreadable) {
  IniFile file;
  // The first section has no header: it holds the lines before any "[...]", and its entries' paths
  // are their keys alone.
  file.sections_.append(Section{QString(), false, {}});
  const QStringList lines = linesOf(QString::fromUtf8(content));
  for (qsizetype n = 0; n < lines.size(); ++n) {
    const QString& text = lines.at(n);
    if (n == lines.size() - 1 && text.isEmpty()) break;  // the end of the last line
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'[')) {
      qsizetype end = trimmed.indexOf(u']');
      // A header without ']' takes the rest of the line as its name.
      if (end < 0) end = trimmed.size();
      const QString header = trimmed.mid(1, end - 1).trimmed();
      // "[General]" holds the paths without a section; a group of that name
      // is written "[%General]".
      const QString name = header == kGeneral          ? QString()
                           : header == u'%' + kGeneral ? kGeneral
                                                       : unescapedName(header);
      // The header line is kept as the section's first line; setValue and removeGroup rely on
      // this.
      file.sections_.append(Section{name, true, {Line{text, {}, {}, false}}});
      continue;
    }
    Line line{text, {}, {}, false};
    const qsizetype equals = text.indexOf(u'=');
    // Blank lines and lines starting with ';' or '#' are kept as non-entries and are not reported.
    const bool comment = trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#');
    if (!comment) {
      // The key is the text before the first '='. A line without '=', or with nothing before it,
      // is reported with its 1-based number and kept as written.
      const QString key = equals > 0 ? unescapedName(text.left(equals).trimmed()) : QString();
      if (key.isEmpty()) {
        if (unreadable) unreadable->append(Unreadable{int(n + 1), text});
      } else {
        line.entry = true;
        line.key = key;
        // The value is everything after the first '=', so an '=' inside a value needs no escape.
        line.value = readValue(QStringView(text).mid(equals + 1));
      }
    }
    file.sections_.last().lines.append(line);
  }
  return file;
}

QByteArray IniFile::text() const {
  QString out;
  for (const Section& section : sections_)
    for (const Line& line : section.lines) out += line.text + u'\n';
  return out.toUtf8();
}

QString IniFile::pathOf(const Section& section, const Line& line) {
  return section.name.isEmpty() ? line.key : section.name + u'/' + line.key;
}

bool IniFile::holds(const Section& section, const Line& line, QStringView path) {
  if (!line.entry) return false;
  if (section.name.isEmpty()) return line.key == path;
  const qsizetype name = section.name.size();
  // Compares in place: for section "a" and key "b", the path must be exactly three characters long
  // with '/' at position 1.
  return path.size() == name + 1 + line.key.size() && path.at(name) == u'/' &&
         path.startsWith(section.name) && path.mid(name + 1) == line.key;
}

const IniFile::Index& IniFile::index() const {
  if (!index_) {
    // Entries are visited in file order, so a later entry for one path overwrites an earlier one.
    index_.emplace();
    for (const Section& section : sections_)
      for (const Line& line : section.lines)
        if (line.entry) (*index_)[pathOf(section, line)] = line.value;
  }
  return *index_;
}

const IniFile::Children& IniFile::childrenOf(const QString& group) const {
  const QString prefix = group.isEmpty() ? QString() : group + u'/';
  // A cached answer stays valid because addToChildren adds the names of new values and every
  // removal clears the cache.
  if (const auto known = children_.find(prefix); known != children_.end()) return known->second;
  Children children;
  const Index& paths = index();
  // The paths under a group lie together in the index, each child group's
  // too, so a group is added once for its first path.
  QStringView lastGroup;
  // The map is sorted, so every path starting with prefix follows lower_bound(prefix) without a
  // gap. For group "a", the paths "a/b/x", "a/b/y" and "a/c" give group "b" once and key "c".
  for (auto at = paths.lower_bound(prefix); at != paths.end() && at->first.startsWith(prefix);
       ++at) {
    const QStringView rest = QStringView(at->first).mid(prefix.size());
    const qsizetype slash = rest.indexOf(u'/');
    if (slash < 0) {
      // A path ending in '/' leaves an empty rest and adds no key.
      if (!rest.isEmpty()) addName(children.keys, children.keysFolded, rest);
    } else if (rest.left(slash) != lastGroup || lastGroup.isNull()) {
      lastGroup = rest.left(slash);
      addName(children.groups, children.groupsFolded, lastGroup);
    }
  }
  return children_.emplace(prefix, std::move(children)).first->second;
}

void IniFile::addToChildren(const QString& path) {
  // Nothing is cached yet; children will be found in the index when first asked for.
  if (children_.empty()) return;
  const QStringView whole(path);
  for (qsizetype start = 0;;) {
    const qsizetype slash = path.indexOf(u'/', start);
    // whole.left(start) is each prefix in turn. For "a/b/c", the prefix "" gains group "a", "a/"
    // gains group "b" and "a/b/" gains key "c". Each change is made only where that prefix is
    // cached.
    const auto known = children_.find(whole.left(start));
    if (slash < 0) {
      if (known != children_.end() && start < path.size())
        addName(known->second.keys, known->second.keysFolded, whole.mid(start));
      return;
    }
    if (known != children_.end())
      addName(known->second.groups, known->second.groupsFolded, whole.mid(start, slash - start));
    start = slash + 1;
  }
}

bool IniFile::contains(const QString& path) const {
  return index().count(path) > 0;
}

QVariant IniFile::value(const QString& path) const {
  const auto found = index().find(path);
  return found == index().end() ? QVariant() : found->second;
}

IniFile::Section& IniFile::sectionFor(const QString& path, QString& key) {
  Section* best = nullptr;
  for (Section& section : sections_) {
    // The headerless and "[General]" sections hold only paths without '/'; a named section holds
    // the paths below it that have a non-empty key.
    const bool holds = section.name.isEmpty() ? !path.contains(u'/')
                                              : path.startsWith(section.name + u'/') &&
                                                    path.size() > section.name.size() + 1;
    // The longest section name wins, and among equal names the later section, so "a/b/c" with
    // sections "a" and "a/b" goes to "a/b" with key "c".
    if (holds && (!best || section.name.size() >= best->name.size())) best = &section;
  }
  if (!best) {
    // A new section is named by the path's first component, and the rest becomes the key: "x/y/z"
    // makes "[x]" with key "y/z".
    const QString name = path.contains(u'/') ? path.section(u'/', 0, 0) : QString();
    const QString header =
        name.isEmpty() ? kGeneral : (name == kGeneral ? u'%' + kGeneral : escapedName(name));
    Section& last = sections_.last();
    // A blank line goes between the last section and the new header unless the last section
    // already ends with one.
    if (!last.lines.isEmpty() && !last.lines.last().text.trimmed().isEmpty())
      last.lines.append(Line{QString(), {}, {}, false});
    sections_.append(Section{name, true, {Line{u'[' + header + u']', {}, {}, false}}});
    best = &sections_.last();
  }
  key = best->name.isEmpty() ? path : path.mid(best->name.size() + 1);
  return *best;
}

void IniFile::setValue(const QString& path, const QVariant& value) {
  Line* existing = nullptr;
  // contains builds the index, so index_ holds a value below. The last line holding the path is
  // the one changed, matching the index's rule that the last entry counts.
  if (contains(path))
    for (Section& section : sections_)
      for (Line& line : section.lines)
        if (holds(section, line, path)) existing = &line;
  (*index_)[path] = value;
  addToChildren(path);
  if (existing) {
    const qsizetype equals = existing->text.indexOf(u'=');
    existing->value = value;
    // The text up to and including '=' is kept, so the key's spelling and spacing stay as they
    // were.
    existing->text = existing->text.left(equals + 1) + valueText(value);
    return;
  }
  QString key;
  Section& section = sectionFor(path, key);
  // A key holding '/' is written with '\', which unescapedName reads back as '/'.
  Line line{escapedName(key) + u'=' + valueText(value), key, value, true};
  // After the section's last entry, before the blank lines that part it
  // from the next.
  qsizetype at = section.lines.size();
  while (at > 0 && !section.lines.at(at - 1).entry &&
         section.lines.at(at - 1).text.trimmed().isEmpty())
    --at;
  // Keeps the header line first.
  if (at == 0 && section.header) at = 1;
  section.lines.insert(at, line);
}

void IniFile::remove(const QString& path) {
  // contains builds index_, which the erase below needs.
  if (!contains(path)) return;
  for (Section& section : sections_)
    section.lines.removeIf([&](const Line& line) { return holds(section, line, path); });
  index_->erase(path);
  // Removing one entry can change which names remain under its group, so the cached children are
  // dropped rather than edited.
  children_.clear();
}

void IniFile::removeGroup(const QString& group) {
  // Both caches are rebuilt on the next lookup.
  index_.reset();
  children_.clear();
  // Only paths strictly under the group match: removing "a" leaves "ab/x" and a value at the path
  // "a" itself.
  const QString prefix = group + u'/';
  for (Section& section : sections_)
    section.lines.removeIf(
        [&](const Line& line) { return line.entry && pathOf(section, line).startsWith(prefix); });
  // A section left with nothing but its header and blank lines goes too.
  sections_.removeIf([](const Section& section) {
    // The headerless first section always stays. A header section whose lines after the header are
    // all blank goes, even one that was empty before; a comment keeps it, and so does an
    // unreadable line.
    if (!section.header) return false;
    return std::all_of(section.lines.begin() + 1, section.lines.end(),
                       [](const Line& line) { return line.text.trimmed().isEmpty(); });
  });
}

QStringList IniFile::children(const QString& group, bool groups) const {
  const Children& found = childrenOf(group);
  const std::set<QString, std::less<>>& names = groups ? found.groups : found.keys;
  // The set is in QString order, so the list comes out sorted.
  return QStringList(names.begin(), names.end());
}

QString IniFile::childCaseless(const QString& group, const QString& name, bool groups) const {
  const Children& found = childrenOf(group);
  const std::map<QString, QString>& folded = groups ? found.groupsFolded : found.keysFolded;
  // The name is folded as the stored names were, and the answer is the stored spelling, not the
  // one asked for.
  const auto spelled = folded.find(simplyFolded(name));
  return spelled == folded.end() ? QString() : spelled->second;
}

}  // namespace platform
