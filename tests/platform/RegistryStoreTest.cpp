// The registry store: one INI file with hives, keys and values.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>

#include "QtPrinters.h"
#include "SmallFileSystem.h"
#include "TestSupport.h"
#include "registry/RegistryStore.h"
#include "runtime/Conversions.h"
#include "runtime/Notices.h"

namespace {

using platform::IniFile;
using platform::RegistryStore;
using testsupport::TemporaryRegistry;
constexpr std::uint32_t HKLM = platform::hive::LocalMachine;

RegistryStore& store() {
  return RegistryStore::instance();
}

const QString kSettingsKey = QStringLiteral("Software\\Tavrin\\orvan\\RV-1X");
const QString kMtiKey = QStringLiteral("Software\\Tavrin\\Orvan\\RV-1X\\MtiData\\");

// The first write creates the tree under kSettingsKey's spelling "orvan". kMtiKey spells it
// "Orvan" and ends in a backslash, but it lands in the same tree because key parts are matched
// without regard to case. Every later path below, in any case, reaches those same keys.
TEST(RegistryStore, KeysAndValueNamesIgnoreCaseAndATrailingBackslash) {
  TemporaryRegistry registry;
  store().writeValue(HKLM, kSettingsKey, QStringLiteral("CommTimeOut"), 600);
  store().createKey(HKLM, kMtiKey);
  store().writeValue(HKLM, kMtiKey, QStringLiteral("MRU"), 2);

  // Only "orvan" comes back, not a second "Orvan". createKey with kMtiKey matched the existing key
  // ignoring case, so it added no sibling, and the first spelling is the one listed.
  EXPECT_EQ(store().subKeys(HKLM, QStringLiteral("software\\tavrin")),
            QStringList{QStringLiteral("orvan")})
      << "one tree, under the first spelling";
  EXPECT_EQ(store().subKeys(HKLM, QStringLiteral("SOFTWARE\\TAVRIN\\ORVAN\\RV-1X\\")),
            QStringList{QStringLiteral("MtiData")});
  EXPECT_EQ(rt::toLong(store().readValue(HKLM, QStringLiteral("software\\tavrin\\ORVAN\\rv-1x"),
                                         QStringLiteral("commtimeout"))),
            600);
  EXPECT_EQ(
      rt::toLong(store().readValue(HKLM, QStringLiteral("Software\\Tavrin\\orvan\\RV-1X\\MtiData"),
                                   QStringLiteral("mru"))),
      2);
  // Doubled and trailing backslashes still find the key, so empty parts between separators do not
  // name a key of their own.
  EXPECT_TRUE(store().keyExists(HKLM, QStringLiteral("software\\\\tavrin\\orvan\\\\")));
  // Rewriting under another spelling keeps the first one and one value.
  store().writeValue(HKLM, kSettingsKey, QStringLiteral("COMMTIMEOUT"), 700);
  // The rewrite used "COMMTIMEOUT", yet valueNames still lists one value under its first spelling
  // "CommTimeOut". The rewrite replaced that value's data, 600 becoming 700, instead of adding a
  // second entry.
  EXPECT_EQ(store().valueNames(HKLM, kSettingsKey), QStringList{QStringLiteral("CommTimeOut")});
  EXPECT_EQ(rt::toLong(store().readValue(HKLM, kSettingsKey, QStringLiteral("CommTimeOut"))), 700);
}

// Key and value names hold characters that need escaping in an INI file: "=", ";", "%", "[", "]",
// "#", spaces and non-ASCII text. The reads change the case of both the key and the name, so
// escaping and case-blind matching must work together.
TEST(RegistryStore, NamesWithCharactersTheFileFormatEscapes) {
  TemporaryRegistry registry;
  const QString key = QStringLiteral("Software\\My Company\\50%=half;[x] #1\\Prüfung");
  const QString name = QStringLiteral("Value = 5%; [a] #b");
  store().writeValue(HKLM, key, name, QStringLiteral("v"));
  // "General" has a special meaning as a section name in QSettings' INI format. Here it must be
  // stored and read as an ordinary value name.
  store().writeValue(HKLM, key, QStringLiteral("General"), QStringLiteral("g"));
  EXPECT_EQ(store().readValue(HKLM, key.toUpper(), name.toLower()), QStringLiteral("v"));
  EXPECT_EQ(store().subKeys(HKLM, QStringLiteral("software\\my company")),
            QStringList{QStringLiteral("50%=half;[x] #1")});
  // Two names: the escaped one written first and "General".
  EXPECT_EQ(store().valueNames(HKLM, key).size(), 2);
  {
    // A second TemporaryRegistry moves the store to another file for this block. When the block
    // ends the store must go back to the first file and load it again. The read that follows
    // therefore checks the escaped names as they came back from disk, not only from memory.
    TemporaryRegistry other;
    store().createKey(HKLM, QStringLiteral("x"));
  }
  EXPECT_EQ(store().readValue(HKLM, key, QStringLiteral("general")), QStringLiteral("g"))
      << "read back from the file";
}

// setProcessValue overlays a value for this process alone. Reads and valueNames see it, but no
// write ever puts it in the file, even when a real write saves the file later.
TEST(RegistryStore, AValueOfThisProcessAloneIsReadButNeverWritten) {
  TemporaryRegistry registry;
  store().writeValue(HKLM, kSettingsKey, QStringLiteral("Configuration"), QStringLiteral("a.mpc"));
  // Reads the file anew on each call and gives an empty array if it cannot be opened.
  const auto fileBytes = [&] {
    QFile file(registry.path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const QByteArray before = fileBytes();
  // The key is spelled in another case and with a trailing backslash, and the name in lower case.
  // The overlay still attaches to the existing "Configuration" value, so reads return "b.mpc"
  // under the file's spelling.
  store().setProcessValue(HKLM, QStringLiteral("software\\tavrin\\ORVAN\\rv-1x\\"),
                          QStringLiteral("configuration"), QStringLiteral("b.mpc"));
  store().setProcessValue(HKLM, kSettingsKey, QStringLiteral("Extra"), 7);
  EXPECT_EQ(store().readValue(HKLM, kSettingsKey, QStringLiteral("Configuration")).toString(),
            QStringLiteral("b.mpc"));
  // The names of the overlays and of the file are merged: "Configuration" appears once although
  // both hold it, and "Extra" exists only as an overlay.
  EXPECT_EQ(store().valueNames(HKLM, kSettingsKey),
            (QStringList{QStringLiteral("Configuration"), QStringLiteral("Extra")}));
  // A real write makes the store save the file. The two checks after it show that neither overlay
  // value went into the saved text.
  store().writeValue(HKLM, kSettingsKey, QStringLiteral("CommTimeOut"), 600);
  EXPECT_FALSE(fileBytes().contains("b.mpc"));
  EXPECT_FALSE(fileBytes().contains("Extra"));
  // Setting an overlay to a null QVariant removes it, so the file's own "a.mpc" shows through
  // again, as the read below checks.
  store().setProcessValue(HKLM, kSettingsKey, QStringLiteral("Configuration"), QVariant());
  store().setProcessValue(HKLM, kSettingsKey, QStringLiteral("Extra"), QVariant());
  EXPECT_EQ(store().readValue(HKLM, kSettingsKey, QStringLiteral("Configuration")).toString(),
            QStringLiteral("a.mpc"));
  // The file did change, so the absence checks above were made on a file the store had actually
  // rewritten.
  EXPECT_NE(fileBytes(), before) << "the write of CommTimeOut went through";
}

// The same key and value name exist only in the hive they were written to. Other hives read null
// or report no key.
TEST(RegistryStore, HivesAreSeparate) {
  TemporaryRegistry registry;
  store().writeValue(HKLM, QStringLiteral("A"), QStringLiteral("v"), 1);
  EXPECT_TRUE(store()
                  .readValue(platform::hive::CurrentUser, QStringLiteral("A"), QStringLiteral("v"))
                  .isNull());
  EXPECT_FALSE(store().keyExists(platform::hive::ClassesRoot, QStringLiteral("A")));
}

// "rv-11" and "RV-11" are one key, kept as "rv-11" because that spelling was created first. The
// order ignores case: plain QString order would put "RV-..." before "a", but "a" comes first. Then
// rv-11, RV-12P and RV-15 follow by their case-folded text.
TEST(RegistryStore, SubKeysKeepTheirFirstSpellingInAlphabeticalOrder) {
  TemporaryRegistry registry;
  for (const char* name : {"RV-15", "rv-11", "RV-12P", "RV-11", "a"})
    store().createKey(HKLM, kMtiKey + QLatin1String(name));
  EXPECT_EQ(store().subKeys(HKLM, kMtiKey),
            (QStringList{QStringLiteral("a"), QStringLiteral("rv-11"), QStringLiteral("RV-12P"),
                         QStringLiteral("RV-15")}));
  // A key that does not exist has no sub-keys, and asking for them is no error.
  EXPECT_TRUE(store().subKeys(HKLM, QStringLiteral("Nowhere")).isEmpty());
}

TEST(RegistryStore, MissingValuesAndKeysReadEmpty) {
  TemporaryRegistry registry;
  store().createKey(HKLM, kSettingsKey);
  // Both an existing key with no values and a key that does not exist give an invalid QVariant.
  // This holds for a named value and for the default value, which has an empty name.
  for (const QString& key : {kSettingsKey, QStringLiteral("Software\\Nobody")}) {
    EXPECT_FALSE(store().readValue(HKLM, key, QStringLiteral("Configuration")).isValid());
    EXPECT_FALSE(store().readValue(HKLM, key, QString()).isValid());
  }
  // createKey stores a marker entry so the empty key exists in the file. The hand-written files
  // below write it as "%40key". valueNames must leave that marker out.
  EXPECT_TRUE(store().valueNames(HKLM, kSettingsKey).isEmpty())
      << "the key's own marker is no value";
  EXPECT_FALSE(store().keyExists(HKLM, QStringLiteral("Software\\Nobody")));
}

TEST(RegistryStore, ValuesReadBackUsable) {
  TemporaryRegistry registry;
  // Each text must come back as the very same string. Leading and trailing spaces must survive. So
  // must commas, which QSettings' INI reading could otherwise split into a list, and a leading
  // "@ByteArray(" that could be taken for a typed value. Quotes, "=", ";" and non-ASCII text must
  // also survive. The empty name is the key's default value.
  const struct {
    const char* name;
    QVariant value;
  } texts[] = {
      {"Serial", QStringLiteral("  SN 4711 ")},
      {"Settings", QStringLiteral("9600,N,8,1")},
      {"At", QStringLiteral("@ByteArray(x)")},
      {"Path", QStringLiteral("/opt/rv1x/orvanRV1X.mpc")},
      {"Quote", QStringLiteral("a \"b\" = c; d")},
      {"Umlaut", QStringLiteral("Prüfgerät")},
      {"", QStringLiteral("default value")},
  };
  for (const auto& t : texts)
    store().writeValue(HKLM, kSettingsKey, QLatin1String(t.name), t.value);
  for (const auto& t : texts)
    EXPECT_EQ(store().readValue(HKLM, kSettingsKey, QLatin1String(t.name)).toString(),
              t.value.toString())
        << t.name;
  // Trimming the read text gives back "SN 4711", so the padding around it was kept as spaces.
  EXPECT_EQ(store().readValue(HKLM, kSettingsKey, QStringLiteral("Serial")).toString().trimmed(),
            QStringLiteral("SN 4711"));

  // Positive, negative and zero integers come back as numbers through the rt conversions. A zero
  // must not read as a missing value.
  store().writeValue(HKLM, kSettingsKey, QStringLiteral("CommTimeOut"), QVariant(600));
  store().writeValue(HKLM, kSettingsKey, QStringLiteral("RangeThreshold"), QVariant(-50));
  store().writeValue(HKLM, kSettingsKey, QStringLiteral("Zero"), QVariant(0));
  EXPECT_EQ(rt::toLong(store().readValue(HKLM, kSettingsKey, QStringLiteral("CommTimeOut"))), 600);
  EXPECT_EQ(rt::toLong(store().readValue(HKLM, kSettingsKey, QStringLiteral("RangeThreshold"))),
            -50);
  EXPECT_EQ(rt::toInteger(store().readValue(HKLM, kSettingsKey, QStringLiteral("Zero"))), 0);
}

TEST(RegistryStore, DeletingValuesAndKeys) {
  TemporaryRegistry registry;
  store().writeValue(HKLM, kMtiKey + QStringLiteral("RV-11"), QStringLiteral("Serial"),
                     QStringLiteral("1"));
  store().writeValue(HKLM, kMtiKey, QStringLiteral("MRU"), 1);
  // The name to delete is given in lower case and still matches "MRU".
  store().deleteValue(HKLM, kMtiKey, QStringLiteral("mru"));
  EXPECT_FALSE(store().readValue(HKLM, kMtiKey, QStringLiteral("MRU")).isValid());
  // Deleting the last value of a key keeps the key. Only deleteKey removes it.
  EXPECT_TRUE(store().keyExists(HKLM, kMtiKey)) << "a key without values stays";
  // The lower-case path names the MtiData key. Deleting it also removes its sub-key RV-11 and
  // leaves the parent key with its values.
  store().deleteKey(HKLM, QStringLiteral("software\\tavrin\\orvan\\rv-1x\\mtidata"));
  EXPECT_FALSE(store().keyExists(HKLM, kMtiKey + QStringLiteral("RV-11")));
  EXPECT_FALSE(store().keyExists(HKLM, kMtiKey));
  EXPECT_TRUE(store().keyExists(HKLM, kSettingsKey));
  // An empty path would name the whole hive. It deletes nothing, and the settings key is still
  // there afterwards.
  store().deleteKey(HKLM, QString());  // never the hive itself
  EXPECT_TRUE(store().keyExists(HKLM, kSettingsKey));
}

TEST(RegistryStore, EmptyKeysSurviveInTheFile) {
  TemporaryRegistry registry;
  store().createKey(HKLM, kMtiKey + QStringLiteral("RV-15"));
  {
    // The other file gets its own "Elsewhere" key. Once the block ends, the first file is loaded
    // again, and only its own keys are found.
    TemporaryRegistry other;  // the store leaves the file and comes back to it
    store().createKey(HKLM, QStringLiteral("Elsewhere"));
  }
  // The empty key RV-15 comes back from the file through its marker alone, because it holds no
  // values.
  EXPECT_TRUE(store().keyExists(HKLM, kMtiKey + QStringLiteral("RV-15")));
  EXPECT_FALSE(store().keyExists(HKLM, QStringLiteral("Elsewhere")));
  EXPECT_EQ(store().subKeys(HKLM, kMtiKey), QStringList{QStringLiteral("RV-15")});
}

TEST(RegistryStore, WritesKeepWhatAnotherWriterPutInTheFile) {
  TemporaryRegistry registry;
  store().writeValue(HKLM, kSettingsKey, QStringLiteral("CommTimeOut"), 600);
  {
    // A second writer adds an entry to the file between two of the store's writes. The store's
    // next write must load the file again before saving, or the foreign entry would be lost.
    QSettings other(registry.path(), QSettings::IniFormat);
    // In the QSettings path, "@" as the last part is the key's default value. The store reads it
    // back with an empty value name.
    other.setValue(QStringLiteral("HKEY_CLASSES_ROOT/Foreign.Thing/CLSID/@"),
                   QStringLiteral("{1}"));
    other.sync();
  }
  store().writeValue(HKLM, kSettingsKey, QStringLiteral("RangeThreshold"), 50);
  EXPECT_EQ(store().readValue(platform::hive::ClassesRoot, QStringLiteral("foreign.thing\\clsid"),
                              QString()),
            QStringLiteral("{1}"));
  // An independent QSettings confirms that the saved file holds both the foreign entry and the
  // store's new value.
  QSettings check(registry.path(), QSettings::IniFormat);
  EXPECT_EQ(check.value(QStringLiteral("HKEY_CLASSES_ROOT/Foreign.Thing/CLSID/@")).toString(),
            QStringLiteral("{1}"));
  EXPECT_EQ(
      check.value(QStringLiteral("HKEY_LOCAL_MACHINE/Software/Tavrin/orvan/RV-1X/RangeThreshold"))
          .toInt(),
      50);
}

// Another writer may store one key or value under two spellings: each is
// read under the first in QString order, whatever spelling is asked for,
// and a value written afterwards goes there too.
TEST(RegistryStore, TwoSpellingsInTheFileReadAsTheFirstInOrder) {
  // The marker makes the store write the file before QSettings adds entries that differ only in
  // case.
  TemporaryRegistry registry;
  store().createKey(HKLM, kSettingsKey);
  {
    QSettings other(registry.path(), QSettings::IniFormat);
    const QString base = QStringLiteral("HKEY_LOCAL_MACHINE/Software/Tavrin/orvan/");
    // In QString order, upper case comes before lower case, so "RV-1X" comes before "rv-1x" and
    // "Mode" before "mode". The value that wins is therefore "RV-1X/Mode" = "upper", whatever
    // spelling a read uses.
    other.setValue(base + QStringLiteral("rv-1x/Mode"), QStringLiteral("lower"));
    other.setValue(base + QStringLiteral("RV-1X/Mode"), QStringLiteral("upper"));
    other.setValue(base + QStringLiteral("RV-1X/mode"), QStringLiteral("upper, lower"));
    // Case folding goes beyond ASCII: the read below asks for "σιγμα" and "WERT" and finds
    // "ΣΙΓΜΑ"/"Wert".
    other.setValue(base + QStringLiteral("ΣΙΓΜΑ/Wert"), QStringLiteral("greek"));
    other.sync();
  }
  for (const char* key : {"software\\tavrin\\orvan\\rv-1x", "SOFTWARE\\TAVRIN\\ORVAN\\RV-1X"})
    for (const char* name : {"mode", "MODE", "Mode"})
      EXPECT_EQ(store().readValue(HKLM, QString::fromUtf8(key), QLatin1String(name)),
                QStringLiteral("upper"))
          << key << " " << name;
  EXPECT_EQ(store().readValue(HKLM, QStringLiteral("Software\\Tavrin\\orvan\\σιγμα"),
                              QStringLiteral("WERT")),
            QStringLiteral("greek"));
  // The write is spelled in lower case for the key and upper case for the name. It lands on
  // "RV-1X/Mode", the winning spelling, and leaves "rv-1x/Mode" holding "lower".
  store().writeValue(HKLM, QStringLiteral("software\\tavrin\\orvan\\rv-1x"), QStringLiteral("MODE"),
                     QStringLiteral("new"));
  QSettings check(registry.path(), QSettings::IniFormat);
  EXPECT_EQ(check.value(QStringLiteral("HKEY_LOCAL_MACHINE/Software/Tavrin/orvan/RV-1X/Mode")),
            QStringLiteral("new"));
  EXPECT_EQ(check.value(QStringLiteral("HKEY_LOCAL_MACHINE/Software/Tavrin/orvan/rv-1x/Mode")),
            QStringLiteral("lower"));
}

// The file's syntax is QSettings' INI format: what either writes, the other
// reads the same.
TEST(RegistryStore, TheFileReadsTheSameInQSettingsBothWays) {
  // The key adds "∑", a character outside Latin-1, to the names that need escaping.
  const QString key = QStringLiteral("Software\\My Company\\50%=half;[x] #1\\Prüfung ∑");
  // Among the values are control characters, tab, newline, carriage return, DEL, a backslash, a
  // leading "#", a null QString and a name full of INI syntax. The file must carry all of them in
  // a form QSettings reads the same.
  const struct {
    const char* name;
    QVariant value;
  } values[] = {
      {"Serial", QStringLiteral("  SN 4711 ")},
      {"Settings", QStringLiteral("9600,N,8,1")},
      {"At", QStringLiteral("@ByteArray(x)")},
      {"Quote", QStringLiteral("a \"b\" = c; d")},
      {"Escapes", QStringLiteral("tab\tline\ncr\r\x01"
                                 "d\\e\x7f"
                                 "f")},
      {"Hash", QStringLiteral("#1 ; x")},
      {"Umlaut", QStringLiteral("Prüfgerät € ∑")},
      {"Empty", QString()},
      {"Odd = name; [a] #b ü∑", QStringLiteral("v")},
      {"", QStringLiteral("default value")},
  };
  {
    TemporaryRegistry registry;
    for (const auto& v : values)
      ASSERT_TRUE(store().writeValue(HKLM, key, QString::fromUtf8(v.name), v.value));
    QSettings settings(registry.path(), QSettings::IniFormat);
    settings.beginGroup(
        QStringLiteral("HKEY_LOCAL_MACHINE/Software/My Company/50%=half;[x] #1/"
                       "Prüfung ∑"));
    for (const auto& v : values) {
      // The store writes the empty name as the entry "@" in the key's group, so QSettings finds
      // the default value there.
      const QString name = *v.name ? QString::fromUtf8(v.name) : QStringLiteral("@");
      EXPECT_EQ(settings.value(name).toString(), v.value.toString()) << v.name;
    }
    // NoError means QSettings parsed the whole file the store wrote without a format error.
    EXPECT_EQ(settings.status(), QSettings::NoError);
  }
  // In the second half QSettings writes the file and the store must read every value back.
  TemporaryRegistry registry;
  {
    QSettings settings(registry.path(), QSettings::IniFormat);
    settings.beginGroup(
        QStringLiteral("HKEY_LOCAL_MACHINE/Software/My Company/50%=half;[x] #1/"
                       "Prüfung ∑"));
    // "@key" with an empty value is the marker that makes the key exist, in the same form the
    // hand-written files below use.
    settings.setValue(QStringLiteral("@key"), QString());
    for (const auto& v : values)
      settings.setValue(*v.name ? QString::fromUtf8(v.name) : QStringLiteral("@"), v.value);
    // QSettings writes the int 600 in its own form and the list as a comma list. The store turns
    // the first into a number and the second into a QStringList.
    settings.setValue(QStringLiteral("Number"), 600);
    settings.setValue(QStringLiteral("List"), QStringList{"a", "b"});
  }
  for (const auto& v : values)
    EXPECT_EQ(store().readValue(HKLM, key, QString::fromUtf8(v.name)).toString(),
              v.value.toString())
        << v.name;
  EXPECT_EQ(rt::toLong(store().readValue(HKLM, key, QStringLiteral("Number"))), 600);
  EXPECT_EQ(store().readValue(HKLM, key, QStringLiteral("List")).toStringList(),
            (QStringList{"a", "b"}));
}

// A list item that begins with "@" is written "@@..." by both, and each
// reads back the other's list as it was written.
TEST(RegistryStore, ListItemsThatBeginWithAnAtReadBackInBothWays) {
  const QString group = QStringLiteral("HKEY_LOCAL_MACHINE/Software/Lists");
  // An item that begins with "@" would look like a typed value such as "@Invalid()" or
  // "@ByteArray(...)". Both writers escape it by doubling the "@". The third list checks texts
  // that are already doubled or typed in form.
  const QStringList lists[] = {
      {QStringLiteral("@x"), QStringLiteral("b")},
      {QStringLiteral("a"), QStringLiteral("@")},
      {QStringLiteral("@@y"), QStringLiteral("@Invalid()"), QStringLiteral("@ByteArray(z)")},
  };
  for (const QStringList& list : lists) {
    SCOPED_TRACE(list.join(u'|').toStdString());
    // IniFile::valueText and IniFile::readValue round-trip each list on their own, with no file
    // involved.
    EXPECT_EQ(IniFile::readValue(IniFile::valueText(list)).toStringList(), list);
    {
      TemporaryRegistry registry;
      ASSERT_TRUE(
          store().writeValue(HKLM, QStringLiteral("Software\\Lists"), QStringLiteral("L"), list));
      QSettings settings(registry.path(), QSettings::IniFormat);
      EXPECT_EQ(settings.value(group + QStringLiteral("/L")).toStringList(), list);
    }
    // The other direction: QSettings writes the list and the store reads it.
    TemporaryRegistry registry;
    {
      QSettings settings(registry.path(), QSettings::IniFormat);
      settings.setValue(group + QStringLiteral("/L"), list);
    }
    EXPECT_EQ(store()
                  .readValue(HKLM, QStringLiteral("Software\\Lists"), QStringLiteral("L"))
                  .toStringList(),
              list);
  }
  // A list with an item that begins with a single "@" is one of typed
  // values, in QSettings as here, and writes back as it reads.
  const QByteArray typed = "@Invalid(), @ByteArray(z), @@a, b";
  // The first item is an empty QVariant, the second a QByteArray. Only the third, written "@@a",
  // is the string "@a" with one "@".
  const QVariantList values{QVariant(), QByteArray("z"), QStringLiteral("@a"), QStringLiteral("b")};
  EXPECT_EQ(IniFile::readValue(QString::fromLatin1(typed)).toList(), values);
  EXPECT_EQ(IniFile::valueText(values), QString::fromLatin1(typed));
  TemporaryRegistry registry;
  {
    QFile file(registry.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The hand-written line puts the hive in a section and joins the key path with backslashes in
    // the entry name. QSettings reads those backslashes as group separators, as the group path in
    // the read below shows.
    file.write("[HKEY_LOCAL_MACHINE]\nSoftware\\Lists\\L=" + typed + "\n");
  }
  QSettings settings(registry.path(), QSettings::IniFormat);
  EXPECT_EQ(settings.value(group + QStringLiteral("/L")).toList(), values);
}

// A line that holds no key or value is kept where it was, with the comments,
// and told once; the lines a write does not touch keep their text.
TEST(RegistryStore, ALineThatHoldsNoValueIsKeptAndToldOnce) {
  TemporaryRegistry registry;
  // The file holds a comment, the marker of an empty key, an entry with spaces around "=", a line
  // with no "=", a blank line and a second hive. None of these may be rewritten by a save that
  // only adds a value.
  const QByteArray original =
      "; written by hand\n"
      "[HKEY_LOCAL_MACHINE]\n"
      "Software\\Tavrin\\orvan\\RV-1X\\%40key=\n"
      "Software\\Tavrin\\orvan\\RV-1X\\CommTimeOut = 600\n"
      "this line holds no value\n"
      "\n"
      "[HKEY_CLASSES_ROOT]\n"
      "Foreign.Thing\\CLSID\\%40={1}\n";
  QFile file(registry.path());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(original);
  file.close();
  // Clears earlier notices so that the count below sees only what this file caused.
  rt::clearNotices();

  EXPECT_EQ(rt::toLong(store().readValue(HKLM, kSettingsKey, QStringLiteral("CommTimeOut"))), 600);
  EXPECT_TRUE(store().writeValue(HKLM, kSettingsKey, QStringLiteral("RangeThreshold"), 50));
  // A line that holds no value does not stop the store from writing.
  EXPECT_TRUE(store().writable());
  // Writing 60 over 50 replaces the value line instead of adding another, so the file ends up with
  // a single RangeThreshold line.
  EXPECT_TRUE(store().writeValue(HKLM, kSettingsKey, QStringLiteral("RangeThreshold"), 60));
  EXPECT_EQ(rt::toLong(store().readValue(HKLM, kSettingsKey, QStringLiteral("RangeThreshold"))),
            60);

  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The new entry goes after the last line of the hive's section and before the blank line that
  // ends it. The untouched "CommTimeOut = 600" line keeps its spaces.
  EXPECT_EQ(file.readAll().toStdString(),
            "; written by hand\n"
            "[HKEY_LOCAL_MACHINE]\n"
            "Software\\Tavrin\\orvan\\RV-1X\\%40key=\n"
            "Software\\Tavrin\\orvan\\RV-1X\\CommTimeOut = 600\n"
            "this line holds no value\n"
            "Software\\Tavrin\\orvan\\RV-1X\\RangeThreshold=60\n"
            "\n"
            "[HKEY_CLASSES_ROOT]\n"
            "Foreign.Thing\\CLSID\\%40={1}\n");
  const QStringList told = rt::notices().filter(QStringLiteral("this line holds no value"));
  // The file was loaded and saved more than once, yet the bad line is reported a single time.
  ASSERT_EQ(told.size(), 1);
  // Counted from one, with the comment line as the first, the line without a value is the fifth.
  EXPECT_TRUE(told.first().startsWith(QStringLiteral("registry: line 5 of ")))
      << qPrintable(told.first());
}

// Lines end at "\r\n", "\n" or a carriage return alone, as QSettings ends
// them; a stray carriage return once stayed in a line's text, so that each
// save wrote the file anew and a value behind it read otherwise in QSettings.
TEST(RegistryStore, CarriageReturnsEndLinesAsInQSettingsAndASaveReadsTheSame) {
  // The first text has a lone carriage return before a CRLF, which makes an empty line between
  // entries. The second ends lines with lone carriage returns and finishes with "\n\r". The third
  // uses CRLF and has no final line end. In the first text "m" exists in neither reader.
  const QByteArray texts[] = {
      "[HKEY_LOCAL_MACHINE]\r\r\nSoftware\\A\\k=1\r\r\n",
      "[HKEY_LOCAL_MACHINE]\rSoftware\\A\\k=1\rSoftware\\A\\m=2\n\r",
      "[HKEY_LOCAL_MACHINE]\r\nSoftware\\A\\k=1\r\nSoftware\\A\\m=2",
  };
  for (const QByteArray& text : texts) {
    SCOPED_TRACE(text.toStdString());
    TemporaryRegistry registry;
    QFile file(registry.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QSettings settings(registry.path(), QSettings::IniFormat);
    const IniFile ini = IniFile::parse(text);
    for (const char* key : {"Software/A/k", "Software/A/m"}) {
      const QString path = QStringLiteral("HKEY_LOCAL_MACHINE/") + QLatin1String(key);
      // IniFile::parse must read each key exactly as QSettings reads the same bytes from disk.
      // This includes giving an invalid value where QSettings finds none.
      EXPECT_EQ(ini.value(path), settings.value(path)) << key;
    }
    const QByteArray written = ini.text();
    // Parsing what text() produced and producing text again gives the same bytes, so a save
    // followed by a load changes nothing more.
    EXPECT_EQ(IniFile::parse(written).text(), written);
  }
}

QByteArray contentOf(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as an empty array.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What is read is kept between reads; whatever changes the value after it
// was read, through the store or behind it, the next read sees.
TEST(RegistryStore, AValueReadBeforeAChangeReadsChanged) {
  TemporaryRegistry registry;
  const QString name = QStringLiteral("CommTimeOut");
  // Replaces bytes of equal length, "=600" by "=901". The file is opened ReadWrite so it is not
  // truncated, and it keeps its size and inode. Only the time set below tells the store the file
  // changed.
  const auto rewriteInPlace = [&](const char* from, const char* to) {
    QByteArray content = contentOf(registry.path());
    content.replace(from, to);
    QFile file(registry.path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));  // the same inode, the same size
    file.write(content);
    file.close();
    // An editor that saves later than the store wrote.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(registry.path()).constData(), &info), 0);
    // The access time stays as it was, and the modification time becomes one second later than the
    // last write, which read from the file again.
    const timespec later[2] = {info.st_atim, {info.st_mtim.tv_sec + 1, info.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(registry.path()).constData(), later, 0), 0);
  };
  const struct {
    const char* what;
    std::function<void()> change;
    const char* expected;  // nullptr: missing
  } cases[] = {
      {"written", [&] { store().writeValue(HKLM, kSettingsKey, name, 700); }, "700"},
      {"written under another spelling",
       [&] { store().writeValue(HKLM, kSettingsKey.toUpper(), name.toLower(), 800); }, "800"},
      {"its value deleted", [&] { store().deleteValue(HKLM, kSettingsKey, name); }, nullptr},
      {"its key deleted", [&] { store().deleteKey(HKLM, QStringLiteral("Software\\Tavrin")); },
       nullptr},
      {"replaced by another writer",
       [&] {
         // The QSettings object goes out of scope when the lambda returns, which writes its change
         // to the file before the store reads.
         QSettings other(registry.path(), QSettings::IniFormat);
         other.setValue(QStringLiteral("HKEY_LOCAL_MACHINE/Software/Tavrin/orvan/RV-1X/") + name,
                        900);
       },
       "900"},
      {"rewritten in place by an editor", [&] { rewriteInPlace("=600", "=901"); }, "901"},
  };
  // The cases run one after another on the same file. Each begins by writing 600 and reading it so
  // the value is kept in memory. Even after a case deleted the key, the write creates it again.
  for (const auto& c : cases) {
    ASSERT_TRUE(store().writeValue(HKLM, kSettingsKey, name, 600));
    EXPECT_EQ(store().readValue(HKLM, kSettingsKey, name).toString(), QStringLiteral("600"));
    c.change();
    const QVariant read = store().readValue(HKLM, kSettingsKey, name);
    if (c.expected)
      EXPECT_EQ(read.toString(), QLatin1String(c.expected)) << c.what;
    else
      EXPECT_FALSE(read.isValid()) << c.what;
  }
}

// A batch's changes read back at once and reach the file together when the
// outermost batch ends, the file locked against other writers meanwhile.
TEST(RegistryStore, ABatchWritesItsChangesOnceAtItsEnd) {
  TemporaryRegistry registry;
  store().writeValue(HKLM, kSettingsKey, QStringLiteral("CommTimeOut"), 600);
  const QByteArray before = contentOf(registry.path());
  // A lock file with the ".lock" suffix beside the registry. While the batch is open it cannot be
  // taken at once, which shows that the store holds the same lock for the whole outermost batch.
  QLockFile other(registry.path() + QStringLiteral(".lock"));
  {
    RegistryStore::Batch outer;
    {
      // A nested batch: its commit reports success, but its changes wait for the outer batch to
      // end.
      RegistryStore::Batch inner;
      EXPECT_TRUE(store().writeValue(HKLM, kSettingsKey, QStringLiteral("CommTimeOut"), 700));
      EXPECT_TRUE(store().createKey(HKLM, kMtiKey + QStringLiteral("RV-11")));
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(rt::toLong(store().readValue(HKLM, kSettingsKey, QStringLiteral("CommTimeOut"))),
              700);
    EXPECT_TRUE(store().keyExists(HKLM, kMtiKey + QStringLiteral("RV-11")));
    // Reads already show 700 and the new key, but the file bytes are still those from before the
    // batch.
    EXPECT_EQ(contentOf(registry.path()), before) << "nothing written before the end";
    EXPECT_FALSE(other.tryLock(0)) << "no other writer comes in between";
    EXPECT_TRUE(outer.commit());
    EXPECT_TRUE(store().writable());
  }
  // Once the outer batch has ended, the store has released the lock.
  EXPECT_TRUE(other.tryLock(0));
  other.unlock();
  {
    // A batch that ends without commit still writes its changes: the check below reads
    // RangeThreshold 50 from the file.
    RegistryStore::Batch leftWithoutCommit;
    store().writeValue(HKLM, kSettingsKey, QStringLiteral("RangeThreshold"), 50);
  }
  QSettings check(registry.path(), QSettings::IniFormat);
  check.beginGroup(QStringLiteral("HKEY_LOCAL_MACHINE/Software/Tavrin/orvan/RV-1X"));
  EXPECT_EQ(check.value(QStringLiteral("CommTimeOut")).toInt(), 700);
  EXPECT_EQ(check.value(QStringLiteral("RangeThreshold")).toInt(), 50);
  EXPECT_TRUE(check.childGroups().contains(QStringLiteral("MtiData")));
}

TEST(RegistryStore, ABatchOnAFileThatCannotBeReadFails) {
  TemporaryRegistry registry;
  // With a folder at the registry's path, the file cannot be read or written. The write, the
  // commit and writable all fail, whyNotWritten says so, and the failed value is not readable
  // either.
  ASSERT_TRUE(QDir().mkpath(registry.path()));  // a folder where the file should be
  RegistryStore::Batch batch;
  EXPECT_FALSE(store().writeValue(HKLM, kSettingsKey, QStringLiteral("CommTimeOut"), 600));
  EXPECT_FALSE(batch.commit());
  EXPECT_FALSE(store().writable());
  EXPECT_EQ(
      store().whyNotWritten(),
      QStringLiteral("the registry %1 cannot be written: it is a folder").arg(registry.path()));
  EXPECT_FALSE(store().readValue(HKLM, kSettingsKey, QStringLiteral("CommTimeOut")).isValid());
}

TEST(RegistryStore, AChangeThatDoesNotFitOnTheDiskLeavesTheFileAsItWas) {
  // A file system of 24 KiB. The registry path is set through RV1X_REGISTRY, whose previous value
  // is kept and restored at the end.
  testsupport::SmallFileSystem small(24 * 1024);
  const QByteArray file = QFile::encodeName(small.filePath(QStringLiteral("registry.ini")));
  const QByteArray previous = qgetenv("RV1X_REGISTRY");
  qputenv("RV1X_REGISTRY", file);
  // The stored value takes half the file limit, so the file already holds a good part of the space
  // before the large write.
  const QString kept(static_cast<int>(small.fileLimit() / 2), u'k');
  ASSERT_TRUE(store().writeValue(HKLM, kSettingsKey, QStringLiteral("Kept"), kept));
  QFile written(QString::fromLocal8Bit(file));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray before = written.readAll();
  written.close();
  {
    const testsupport::SmallFileSystem::Scope limited(small);
    // Inside the limited scope, a value as large as the whole file limit cannot be saved.
    EXPECT_FALSE(store().writeValue(HKLM, kSettingsKey, QStringLiteral("Large"),
                                    QString(static_cast<int>(small.fileLimit()), u'l')));
  }
  EXPECT_FALSE(store().writable());
  EXPECT_TRUE(store().whyNotWritten().startsWith(
      QStringLiteral("the registry %1 cannot be written: ").arg(QString::fromLocal8Bit(file))))
      << qPrintable(store().whyNotWritten());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // After the failed write the file holds exactly its earlier bytes, not a cut-off or empty file.
  EXPECT_EQ(written.readAll(), before);
  // Memory agrees with the file: "Kept" is still there and "Large" was not kept.
  EXPECT_EQ(store().readValue(HKLM, kSettingsKey, QStringLiteral("Kept")).toString(), kept);
  EXPECT_FALSE(store().readValue(HKLM, kSettingsKey, QStringLiteral("Large")).isValid());
  qputenv("RV1X_REGISTRY", previous);
  if (previous.isEmpty()) qunsetenv("RV1X_REGISTRY");
}

// The half of the next test that runs in a second process.
TEST(RegistryStoreChild, WritesIntoTheGivenFile) {
  const QString file = qEnvironmentVariable("RV1X_CHILD_REGISTRY");
  // Skipped in a normal run. The parent test starts this binary again with the variable set and a
  // filter that selects only this test.
  if (file.isEmpty()) GTEST_SKIP() << "run by RegistryStore.TwoProcessesShareTheFile";
  qputenv("RV1X_REGISTRY", file.toLocal8Bit());
  store().writeValue(HKLM, kMtiKey + QStringLiteral("RV-12P"), QStringLiteral("Serial"),
                     QStringLiteral("child"));
  store().writeValue(HKLM, kSettingsKey, QStringLiteral("RangeThreshold"), 90);
}

TEST(RegistryStore, TwoProcessesShareTheFile) {
  TemporaryRegistry registry;
  // The parent writes before the child starts, so the child must keep these entries when it saves
  // its own.
  store().writeValue(HKLM, kSettingsKey, QStringLiteral("CommTimeOut"), 600);
  store().createKey(HKLM, kMtiKey + QStringLiteral("RV-11"));

  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("RV1X_CHILD_REGISTRY"), registry.path());
  child.setProcessEnvironment(environment);
  // The child is this same test executable, limited to RegistryStoreChild. A nonzero exit code
  // means the child's test failed, and its output is shown.
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=RegistryStoreChild.*")});
  ASSERT_TRUE(child.waitForFinished(30000));
  ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();

  // What the other process wrote is seen, and our next write keeps it.
  EXPECT_EQ(store().readValue(HKLM, kMtiKey + QStringLiteral("rv-12p"), QStringLiteral("Serial")),
            QStringLiteral("child"));
  // This write must load the child's changes first. The checks show that the values of both
  // processes are in the file.
  store().writeValue(HKLM, kSettingsKey, QStringLiteral("Configuration"), QStringLiteral("x.mpc"));
  QSettings check(registry.path(), QSettings::IniFormat);
  check.beginGroup(QStringLiteral("HKEY_LOCAL_MACHINE/Software/Tavrin/orvan/RV-1X"));
  EXPECT_EQ(check.value(QStringLiteral("CommTimeOut")).toInt(), 600);
  EXPECT_EQ(check.value(QStringLiteral("RangeThreshold")).toInt(), 90);
  EXPECT_EQ(check.value(QStringLiteral("Configuration")).toString(), QStringLiteral("x.mpc"));
  EXPECT_EQ(store().subKeys(HKLM, kMtiKey),
            (QStringList{QStringLiteral("RV-11"), QStringLiteral("RV-12P")}));
}

}  // namespace

namespace {

// A registry found as a program finds it without --registry or
// RV1X_REGISTRY: the user's file in a configuration folder of the test's
// own, over a system-wide file of its own.
class MergedRegistry {
 public:
  // Saves the three variables before changing them. Unsetting RV1X_REGISTRY leaves no named file,
  // so the store falls back to the user's file under XDG_CONFIG_HOME with the system-wide file
  // beneath it.
  MergedRegistry(const QByteArray& system, const QByteArray& user) {
    for (const char* name : {"RV1X_REGISTRY", "XDG_CONFIG_HOME", "RV1X_SYSTEM_REGISTRY"})
      saved_.append({name, qgetenv(name)});
    qunsetenv("RV1X_REGISTRY");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
    qputenv("RV1X_SYSTEM_REGISTRY", QFile::encodeName(systemPath()));
    write(systemPath(), system);
    write(userPath(), user);
  }
  ~MergedRegistry() {
    // qgetenv gives a null array for an unset variable, so such a variable is unset again instead
    // of being set empty.
    for (const auto& [name, value] : saved_)
      if (value.isNull())
        qunsetenv(name);
      else
        qputenv(name, value);
  }
  // The tests expect RegistryStore::path() to equal this path, under the configuration folder that
  // XDG_CONFIG_HOME points to.
  QString userPath() const { return dir_.filePath(QStringLiteral("config/rv1x/registry.ini")); }
  QString systemPath() const { return dir_.filePath(QStringLiteral("etc/registry.ini")); }

 private:
  static void write(const QString& path, const QByteArray& content) {
    // A null array means the file does not exist at all, which differs from an empty file. The
    // ASSERT only leaves this helper.
    if (content.isNull()) return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  // Declared before saved_ and created first, so the constructor can build paths inside it. It is
  // removed after the destructor body has restored the environment.
  QTemporaryDir dir_;
  QList<std::pair<const char*, QByteArray>> saved_;
};

const QString kKey = QStringLiteral("Software\\K");

// Puts the lines under the local machine hive's section header.
QByteArray machine(const char* lines) {
  return QByteArray("[HKEY_LOCAL_MACHINE]\n") + lines;
}

}  // namespace

// The user's file lies over the system-wide one value by value; sub-keys and
// value names are those of both.
TEST(RegistryStoreMerged, ReadsTakeTheUsersValueElseTheSystemWideOne) {
  const struct {
    const char* what;
    // A null QByteArray means that file does not exist.
    QByteArray system, user;
    std::function<QVariant()> read;
    QVariant expected;
  } cases[] = {
      {"a value the system-wide file alone holds", machine("Software\\K\\A=1\n"), QByteArray(),
       [] { return store().readValue(HKLM, kKey, QStringLiteral("A")); }, QStringLiteral("1")},
      {"a value both hold: the user's", machine("Software\\K\\A=1\n"),
       machine("Software\\K\\A=2\n"),
       [] { return store().readValue(HKLM, kKey, QStringLiteral("a")); }, QStringLiteral("2")},
      {"value by value, not key by key", machine("Software\\K\\A=1\nSoftware\\K\\B=3\n"),
       machine("Software\\K\\A=2\n"),
       [] { return store().readValue(HKLM, kKey, QStringLiteral("B")); }, QStringLiteral("3")},
      {"across the files without regard to case", machine("software\\k\\sub\\A=4\n"),
       machine("Software\\K\\%40key=\n"),
       [] {
         return store().readValue(HKLM, QStringLiteral("SOFTWARE\\K\\Sub"), QStringLiteral("a"));
       },
       QStringLiteral("4")},
      {"a key's default value", machine("Software\\K\\%40=d\n"), machine("Software\\K\\A=2\n"),
       [] { return store().readValue(HKLM, kKey, QString()); }, QStringLiteral("d")},
      {"a key the system-wide file alone holds exists", machine("Software\\K\\Only\\%40key=\n"),
       QByteArray(),
       [] { return QVariant(store().keyExists(HKLM, kKey + QStringLiteral("\\only"))); }, true},
      {"a key neither holds", machine("Software\\K\\A=1\n"), machine("Software\\K\\A=2\n"),
       [] { return QVariant(store().keyExists(HKLM, kKey + QStringLiteral("\\None"))); }, false},
      {"sub-keys of both, each once, in order",
       machine("Software\\K\\X\\%40key=\nSoftware\\K\\y\\%40key=\n"),
       machine("Software\\K\\Y\\%40key=\nSoftware\\K\\Z\\%40key=\n"),
       [] { return QVariant(store().subKeys(HKLM, kKey)); },
       QStringList{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}},
      {"value names of both, each once", machine("Software\\K\\A=1\nSoftware\\K\\b=1\n"),
       machine("Software\\K\\B=2\nSoftware\\K\\C=2\n"),
       [] { return QVariant(store().valueNames(HKLM, kKey)); },
       QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
      {"the classes an installer registered",
       QByteArray("[HKEY_CLASSES_ROOT]\nA.B\\CLSID\\%40={1}\n"), machine("Software\\K\\A=2\n"),
       [] {
         return store().readValue(platform::hive::ClassesRoot, QStringLiteral("A.B\\CLSID"),
                                  QString());
       },
       QStringLiteral("{1}")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case sets up its own pair of files and environment. The store must find the user's file
    // from the new environment, as the path check confirms.
    const MergedRegistry registry(c.system, c.user);
    EXPECT_EQ(RegistryStore::path(), registry.userPath());
    EXPECT_EQ(c.read(), c.expected);
  }
}

// Every change goes to the user's file alone; a deletion the system-wide
// file does not follow says so.
TEST(RegistryStoreMerged, ChangesGoToTheUsersFileAlone) {
  // The system file holds A=1 and Sub\B=1. Each case's user file holds A=2 and Mine=3, so "A"
  // reads 2 until the user's copy is deleted.
  const QByteArray system = machine("Software\\K\\A=1\nSoftware\\K\\Sub\\B=1\n");
  const struct {
    const char* what;
    std::function<bool()> change;
    const char* told;   // the notice the change gives; nullptr: none
    const char *a, *b;  // what "A" and "Sub\B" read afterwards
  } cases[] = {
      {"a write", [] { return store().writeValue(HKLM, kKey, QStringLiteral("A"), 5); }, nullptr,
       "5", "1"},
      {"a new key", [] { return store().createKey(HKLM, kKey + QStringLiteral("\\New")); }, nullptr,
       "2", "1"},
      {"deleting a value the system-wide file holds",
       [] { return store().deleteValue(HKLM, kKey, QStringLiteral("a")); },
       "HKEY_LOCAL_MACHINE\\Software\\K\\a stays", "1", "1"},
      {"deleting a key the system-wide file holds",
       [] { return store().deleteKey(HKLM, kKey + QStringLiteral("\\Sub")); },
       "HKEY_LOCAL_MACHINE\\Software\\K\\Sub stays", "2", "1"},
      {"deleting a value the user's file alone holds",
       [] { return store().deleteValue(HKLM, kKey, QStringLiteral("Mine")); }, nullptr, "2", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MergedRegistry registry(system, machine("Software\\K\\A=2\nSoftware\\K\\Mine=3\n"));
    rt::clearNotices();
    EXPECT_TRUE(c.change());
    // No change ever writes the system-wide file: its bytes stay exactly as written.
    EXPECT_EQ(contentOf(registry.systemPath()), system) << "never written";
    EXPECT_EQ(store().readValue(HKLM, kKey, QStringLiteral("A")).toString(),
              QString::fromLatin1(c.a));
    EXPECT_EQ(
        store().readValue(HKLM, kKey + QStringLiteral("\\Sub"), QStringLiteral("B")).toString(),
        QString::fromLatin1(c.b));
    const QStringList told = rt::notices().filter(QStringLiteral(" stays: "));
    if (c.told) {
      ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
      EXPECT_TRUE(told.first().contains(QLatin1String(c.told))) << qPrintable(told.first());
      EXPECT_TRUE(told.first().endsWith(
          QStringLiteral("system-wide registry %1 holds it").arg(registry.systemPath())))
          << qPrintable(told.first());
    } else {
      EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
    }
  }
}

// Unregistering a library deletes many keys in one batch: the ones the
// system-wide file keeps are told in one line, not one each.
TEST(RegistryStoreMerged, ABatchTellsWhatStaysOnce) {
  // There is no user's file, so both deleted entries live only in the system-wide file and both
  // stay.
  const MergedRegistry registry(machine("Software\\K\\A=1\nSoftware\\K\\Sub\\B=1\n"), QByteArray());
  rt::clearNotices();
  {
    RegistryStore::Batch batch;
    store().deleteValue(HKLM, kKey, QStringLiteral("A"));
    store().deleteKey(HKLM, kKey + QStringLiteral("\\Sub"));
    // Inside the batch nothing has been reported yet. The notice comes when the batch ends.
    EXPECT_TRUE(rt::notices().filter(QStringLiteral(" stay")).isEmpty()) << "told at the end";
  }
  const QStringList told = rt::notices().filter(QStringLiteral(" stay"));
  ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
  // With two entries that stay, the one notice names the first and counts the other as "1 more".
  EXPECT_TRUE(told.first().contains(
      QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\K\\A and 1 more stay: the system-wide "
                     "registry %1 holds them")
          .arg(registry.systemPath())))
      << qPrintable(told.first());
}

// A file named by RV1X_REGISTRY (or --registry) is the one file: nothing
// lies beneath it.
TEST(RegistryStoreMerged, ANamedFileHasNothingBeneathIt) {
  const MergedRegistry registry(machine("Software\\K\\A=1\n"), QByteArray());
  ASSERT_EQ(store().readValue(HKLM, kKey, QStringLiteral("A")), QStringLiteral("1"));
  // Once TemporaryRegistry names a file, the system-wide file no longer lies beneath it, so "A"
  // and the key are no longer found.
  TemporaryRegistry named;
  EXPECT_FALSE(store().readValue(HKLM, kKey, QStringLiteral("A")).isValid());
  EXPECT_FALSE(store().keyExists(HKLM, kKey));
}
