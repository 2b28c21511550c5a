// Text look-up and the translation of captions.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "LanguageScope.h"
#include "LocaleScope.h"
#include "QtPrinters.h"
#include "services/LanguageService.h"

namespace {

using host::LanguageService;
using testsupport::LocaleScope;

class LanguageServiceTest : public ::testing::Test {
 protected:
  // The language is a shared setting, so each test starts from English and the language found
  // before is restored afterwards.
  void SetUp() override {
    previous_ = service()->language();
    service()->setLanguage(QStringLiteral("en"));
  }
  void TearDown() override { service()->setLanguage(previous_); }
  static std::shared_ptr<LanguageService> service() { return LanguageService::instance(); }
  QString translate(const QString& key, const QVariantList& params = {}) {
    return service()->Translate(host::kProduct, key, params);
  }

 private:
  QString previous_;
};

// A text of the form number::default is a key. With no English entry for it, the default part is
// returned, even when the number is empty. An empty default gives an empty text.
TEST_F(LanguageServiceTest, WithoutATableTheDefaultTextIsTaken) {
  EXPECT_EQ(translate(QStringLiteral("20331::Time [ms]")), QStringLiteral("Time [ms]"));
  EXPECT_EQ(translate(QStringLiteral("::Add waveform to list")),
            QStringLiteral("Add waveform to list"));
  EXPECT_EQ(translate(QStringLiteral("311::Description")), QStringLiteral("Description"));
  EXPECT_EQ(translate(QStringLiteral("20400::")), QString());
  EXPECT_EQ(translate(QStringLiteral("::")), QString());
}

// Only a leading number before :: makes a key, and 123456 is not taken as one. Such texts come
// back whole even with a parameter given, so a %%1 in them stays.
TEST_F(LanguageServiceTest, TextsWithoutAKeyComeBackUnchanged) {
  for (const char* text : {"", "Plain text", "Port %%1", "Note: see A::B", "123456::six digits"})
    EXPECT_EQ(translate(QString::fromUtf8(text), {QVariant(3)}), QString::fromUtf8(text)) << text;
}

// %%n takes the n-th parameter as often as it appears, and a placeholder without a parameter stays
// as written. Numbers follow the current locale, so 2.5 becomes 2,5 in German, unlike the texts of
// NumberFormatter.
TEST_F(LanguageServiceTest, PlaceholdersAreFilledFromTheParameters) {
  EXPECT_EQ(translate(QStringLiteral("20321::No MTI on COM%%1."), {QVariant(3)}),
            QStringLiteral("No MTI on COM3."));
  EXPECT_EQ(translate(QStringLiteral("20322::%%2 of %%1, %%1 again"),
                      {QVariant(5), QStringLiteral("two")}),
            QStringLiteral("two of 5, 5 again"));
  EXPECT_EQ(translate(QStringLiteral("20323::Only %%1 and %%2"), {QVariant(1)}),
            QStringLiteral("Only 1 and %%2"));
  EXPECT_EQ(translate(QStringLiteral("20324::No params %%1")), QStringLiteral("No params %%1"));
  LocaleScope german(LocaleScope::german());
  EXPECT_EQ(translate(QStringLiteral("20325::%%1 J"), {QVariant(2.5)}), QStringLiteral("2,5 J"));
  QString out;
  // The four-argument form puts its result in the out parameter.
  service()->Translate(host::kProduct, QStringLiteral("20326::Count %%1"), {QVariant(4)}, out);
  EXPECT_EQ(out, QStringLiteral("Count 4"));
}

TEST_F(LanguageServiceTest, TheGermanTableTranslatesWhatItHas) {
  // The German table answers the keys it has, also when the product is named rv-1x, and gives the
  // default text for the rest. A product without a table, or a language without one such as xx,
  // gets the default.
  service()->setLanguage(QStringLiteral("de"));
  EXPECT_EQ(translate(QStringLiteral("20331::Time [ms]")), QStringLiteral("Zeit [ms]"));
  EXPECT_EQ(service()->Translate(QStringLiteral("rv-1x"), QStringLiteral("20342::Yes")),
            QStringLiteral("Ja"));
  EXPECT_EQ(translate(QStringLiteral("29999::Not in the table")),
            QStringLiteral("Not in the table"));
  EXPECT_EQ(service()->Translate(QStringLiteral("Other"), QStringLiteral("20331::Time [ms]")),
            QStringLiteral("Time [ms]"))
      << "tables are per product";
  // The plug-in's own translation, and what stands in should the service
  // fail: the default text, never a blank or the text number.
  EXPECT_EQ(host::translated(QStringLiteral("20331::Time [ms]")), QStringLiteral("Zeit [ms]"));
  // DefaultText is static: it strips the key and fills placeholders without looking at any table.
  EXPECT_EQ(LanguageService::DefaultText(QStringLiteral("20331::Time [ms]")),
            QStringLiteral("Time [ms]"));
  EXPECT_EQ(LanguageService::DefaultText(QStringLiteral("20321::No MTI on COM%%1."), {QVariant(3)}),
            QStringLiteral("No MTI on COM3."));
  EXPECT_EQ(LanguageService::DefaultText(QStringLiteral("Note: see A::B")),
            QStringLiteral("Note: see A::B"));
  service()->setLanguage(QStringLiteral("xx"));
  EXPECT_EQ(translate(QStringLiteral("20331::Time [ms]")), QStringLiteral("Time [ms]"));
}

TEST_F(LanguageServiceTest, LoadsATableFile) {
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("mine.lang")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file holds a comment, two product sections, an escaped \n and two lines that are not
  // number=text. loadTable must still succeed and skip those lines, and it fails only for the
  // missing file.
  file.write(
      "# comment\n"
      "[RV-1X]\n"
      "20500=Eins %%1\n"
      "20501=Zwei\\nZeilen\n"
      "bad line\n"
      "x=not a number\n"
      "[Other]\n"
      "20502=Fremd\n");
  file.close();
  EXPECT_TRUE(service()->loadTable(file.fileName()));
  EXPECT_FALSE(service()->loadTable(dir.filePath(QStringLiteral("missing.lang"))));
  EXPECT_EQ(translate(QStringLiteral("20500::One %%1"), {QStringLiteral("x")}),
            QStringLiteral("Eins x"));
  EXPECT_EQ(translate(QStringLiteral("20501::Two lines")), QStringLiteral("Zwei\nZeilen"));
  // The entry of the Other section does not reach host::kProduct, which gets the default text.
  EXPECT_EQ(translate(QStringLiteral("20502::Foreign")), QStringLiteral("Foreign"));
  EXPECT_EQ(service()->Translate(QStringLiteral("Other"), QStringLiteral("20502::Foreign")),
            QStringLiteral("Fremd"));
}

TEST_F(LanguageServiceTest, TranslatesControlsAndTabs) {
  service()->setLanguage(QStringLiteral("de"));
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* label = new QLabel(QStringLiteral("20333::Peak I [A]"));
  auto* plain = new QLabel(QStringLiteral("Peak I [A]"));
  layout->addWidget(label);
  layout->addWidget(plain);
  // Only keyed texts of the labels inside the form are translated, and the plain label keeps its
  // text.
  service()->TranslateControls(host::kProduct, &form);
  EXPECT_EQ(label->text(), QStringLiteral("Spitzenstrom I [A]"));
  EXPECT_EQ(plain->text(), QStringLiteral("Peak I [A]"));
  QTabBar tabs;
  tabs.addTab(QStringLiteral("20342::Yes"));
  tabs.addTab(QStringLiteral("20999::Advanced"));
  // A tab whose key the German table lacks gets its default text, with the key removed.
  service()->TranslateTabs(host::kProduct, &tabs);
  EXPECT_EQ(tabs.tabText(0), QStringLiteral("Ja"));
  EXPECT_EQ(tabs.tabText(1), QStringLiteral("Advanced"));
}

}  // namespace

// Qt's own words follow the host's language in every window of the program,
// not only in those that load Qt's translation themselves: a dialog's
// "Cancel" of a settings window is German in German.
TEST_F(LanguageServiceTest, QtsOwnWordsFollowTheLanguage) {
  // Cancel in the QPlatformTheme context is one of Qt's own strings. LanguageScope switches to
  // German for its block and back at its end, so the second check shows the switch undone.
  const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  {
    testsupport::LanguageScope german(QStringLiteral("de"));
    EXPECT_EQ(cancel(), QStringLiteral("Abbrechen"));
  }
  EXPECT_EQ(cancel(), QStringLiteral("Cancel")) << "back in English";
}
