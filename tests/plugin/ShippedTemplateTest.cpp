// The test template that ships beside the plug-in: the seven tests under
// their class's test IDs, translated texts, and default standards that
// judge as a technician reads their names.

#include <QFileInfo>
#include <QTextStream>

#include "LanguageScope.h"
#include "PlugInFixture.h"
#include "TemplateLoader.h"
#include "com/RegisteredName.h"
#include "elements/TestInfo.h"
#include "limits/Limit.h"
#include "limits/Standard.h"
#include "limits/StandardsCollection.h"
#include "sequence/SequenceDocument.h"
#include "typelib/ILimitData.h"
#include "typelib/ITestElement.h"
#include "xml/XmlDocument.h"

namespace plugintest {
namespace {

// One row per entry of the shipped template, in the file's order; the tests below pair entry i
// with row i. An empty key list marks a test with no default standard.
struct ShippedTest {
  const char* className;
  rt::Long id;
  QStringList keys;  // of every standard's limits, in the limit set's order
};

// Rows 2 to 4, IDs 300 to 500, are the pacer tests. Later tests pick them both by position and by
// that ID range, so reordering rows changes which entries they check.
const ShippedTest kShipped[] = {
    {"RV1XTests.CTestChargeTime", 100, {"ENGY", "CHTI"}},
    {"RV1XTests.CTestDischarge", 200, {"ENGY", "DELY", "PEKI", "PEKU"}},
    {"RV1XTests.CTestSensitivity", 300, {"PADS", "ECG"}},
    {"RV1XTests.CTestRefractory", 400, {"SENS", "PACE"}},
    {"RV1XTests.CTestAccuracy", 500, {"RATE", "AMPL", "PWID"}},
    {"RV1XTests.CTestPerformance", 600, {}},
    {"RV1XTests.CTestShock", 700, {}},
};

// Loads the document and returns the children of its TemplateData element, one per test entry. The
// node list counts from 0, unlike the 1-based collections used elsewhere.
QList<host::XmlElementPtr> templateEntries(const QString& path) {
  auto document = std::make_shared<host::XmlDocument>();
  document->Load(path);
  const host::XmlNodeListPtr nodes =
      document->DocumentElement()->SelectChild(QStringLiteral("TemplateData"))->ChildNodes();
  QList<host::XmlElementPtr> entries;
  for (rt::Long i = 0; i < nodes->Length(); ++i) entries.append(nodes->Item(i));
  return entries;
}

QList<host::XmlElementPtr> shippedEntries() {
  return templateEntries(testsupport::buildLibraryDir() + QStringLiteral("/orvanRV1X.mpc"));
}

// The build makes it from the shipped one.
QList<host::XmlElementPtr> demoEntries() {
  return templateEntries(testsupport::buildLibraryDir() + QStringLiteral("/../demo-template.mpc"));
}

// An entry without ExpectedResult gives an empty collection, which the tests read as "no default
// standard". The collection is loaded with no owner.
host::StandardsCollectionPtr standardsOf(const host::XmlElementPtr& entry) {
  auto standards = std::make_shared<host::StandardsCollection>();
  if (host::XmlElementPtr expected = entry->SelectChild(QStringLiteral("ExpectedResult")))
    standards->Load(expected, nullptr);
  return standards;
}

TEST(ShippedTemplate, ListsTheSevenTestsWithTranslatedTexts) {
  const QList<host::XmlElementPtr> entries = shippedEntries();
  // The entry count must match the table, or the positional pairing below would compare the wrong
  // entries.
  ASSERT_EQ(entries.size(), static_cast<int>(std::size(kShipped)));
  QStringList names;
  for (int i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(kShipped[i].className);
    EXPECT_EQ(entries[i]->Attribute(QStringLiteral("ClassName")),
              QLatin1String(kShipped[i].className));
    EXPECT_EQ(entries[i]->Attribute(QStringLiteral("ID")).toInt(), kShipped[i].id);
    // Type, Parameter, Name and Description must each resolve to non-empty English text with no
    // "::" left, so the localized form has become plain text. All but Type must also read
    // differently in German.
    for (const char* text : {"Type", "Parameter", "Name", "Description"}) {
      const host::XmlElementPtr node = entries[i]->SelectChild(QLatin1String(text));
      ASSERT_TRUE(node) << text;
      const QString english = orvanRV1X::TemplateLoader::GetLocalizedNodeText(node);
      EXPECT_FALSE(english.isEmpty()) << text;
      EXPECT_FALSE(english.contains(QStringLiteral("::"))) << text;
      if (QLatin1String(text) == QLatin1String("Name")) names.append(english);
      // The German scope opens after the English text is read and closes at the end of each pass,
      // so the next node's English reading is not made in German.
      const testsupport::LanguageScope german(QStringLiteral("de"));
      if (QLatin1String(text) != QLatin1String("Type")) {
        EXPECT_NE(orvanRV1X::TemplateLoader::GetLocalizedNodeText(node), english)
            << text << " has a German text";
      }
    }
  }
  // Names are collected across all entries; if dropping duplicates loses any, two tests share a
  // name.
  names.removeDuplicates();
  EXPECT_EQ(names.size(), entries.size()) << "every test has a name of its own";
}

TEST(ShippedTemplate, EveryStandardCarriesTheLimitsOfItsTest) {
  const QList<host::XmlElementPtr> entries = shippedEntries();
  ASSERT_EQ(entries.size(), static_cast<int>(std::size(kShipped)));
  for (int i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(kShipped[i].className);
    const host::StandardsCollectionPtr standards = standardsOf(entries[i]);
    // A test has a standard exactly when its row lists limit keys; 600 and 700 have neither.
    EXPECT_EQ(standards->Count() == 0, kShipped[i].keys.isEmpty())
        << "the tests with limits, and only they, have a default standard";
    QStringList names;
    for (const host::StandardPtr& standard : *standards) {
      SCOPED_TRACE(qPrintable(standard->AlphaName()));
      QStringList keys;
      for (const host::LimitPtr& limit : standard->Limits()) keys.append(limit->Key());
      // Every standard of a test carries the same limits, in the same order as the row's keys.
      EXPECT_EQ(keys, kShipped[i].keys);
      names.append(standard->AlphaName());
    }
    names.removeDuplicates();
    // Alpha names must be unique within a test, since a standard is looked up by its names.
    EXPECT_EQ(names.size(), standards->Count()) << "a standard is found by its names";
  }
}

TEST(ShippedTemplate, DefibrillatorStandardsJudgeAsTheirNamesSay) {
  const QList<host::XmlElementPtr> entries = shippedEntries();
  // entry is the position in the template (0 for test 100, 1 for test 200). preset is the set
  // energy handed to Check, and value is the measured one.
  struct Case {
    int entry;
    const char* alpha;
    const char* key;
    float preset, value;
    rt::Long status;
  };
  const char* iec = "IEC 60601-2-4";
  constexpr auto passed = host::checkstatus::Passed;
  constexpr auto failed = host::checkstatus::Failed;
  // Energy within 15 % of the preset or 3 J, whichever is greater, at every
  // preset, for either test; a value on a bound passes.
  const Case cases[] = {
      {0, iec, "ENGY", 5, 7, passed},
      {0, iec, "ENGY", 5, 8, passed},
      {0, iec, "ENGY", 5, 8.1f, failed},
      {0, iec, "ENGY", 5, 2, passed},
      {0, iec, "ENGY", 5, 1.9f, failed},
      {0, iec, "ENGY", 10, 12, passed},
      {0, iec, "ENGY", 10, 13.5f, failed},
      {0, iec, "ENGY", 10, 7, passed},
      {0, iec, "ENGY", 20, 23, passed},
      {0, iec, "ENGY", 20, 16.9f, failed},
      {0, iec, "ENGY", 100, 114, passed},
      {0, iec, "ENGY", 100, 116, failed},
      {0, iec, "ENGY", 360, 306, passed},
      {0, iec, "ENGY", 360, 305, failed},
      {0, iec, "ENGY", 360, 414, passed},
      {0, iec, "ENGY", 360, 420, failed},
      {0, iec, "CHTI", 360, 15, passed},
      {0, iec, "CHTI", 360, 15.5f, failed},
      {1, iec, "ENGY", 5, 7, passed},
      {1, iec, "ENGY", 5, 1.9f, failed},
      {1, iec, "ENGY", 10, 12, passed},
      {1, iec, "ENGY", 10, 13.5f, failed},
      {1, iec, "ENGY", 100, 114, passed},
      {1, iec, "ENGY", 100, 116, failed},
      {1, iec, "ENGY", 360, 306, passed},
      {1, iec, "ENGY", 360, 305, failed},
      {1, iec, "DELY", 0, 60, host::checkstatus::Passed},
      {1, iec, "DELY", 0, 61, host::checkstatus::Failed},
      {1, iec, "PEKI", 0, 1e6f, host::checkstatus::NotChecked},  // still to be set
  };
  // Worked through the cases: at 5 J, 15 % is 0.75 J, below 3 J, so the band is 2 to 8 J. At 20 J
  // both give 3 J, so the band is 17 to 23. At 100 J it is 85 to 115, and at 360 J, 54 J either
  // side, 306 to 414. Charge time passes up to 15 s and the delay up to 60 ms, whatever the
  // preset.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alpha << " " << c.key << " " << c.value);
    // The standards are loaded afresh for each case, so no case sees another's.
    const host::StandardsCollectionPtr standards = standardsOf(entries[c.entry]);
    host::StandardPtr standard;
    // The last standard carrying the case's alpha name is taken; the assert below fails if the
    // entry has none.
    for (const host::StandardPtr& s : *standards)
      if (s->AlphaName() == QLatin1String(c.alpha)) standard = s;
    ASSERT_TRUE(standard);
    // PEKI answers NotChecked even at 1e6, because that limit has no bound enabled to judge
    // against.
    EXPECT_EQ(standard->Check(QLatin1String(c.key), c.value, QVariant(c.preset)), c.status);
  }
}

TEST(ShippedTemplate, PacerLimitsArePresentButStillToBeSet) {
  const QList<host::XmlElementPtr> entries = shippedEntries();
  // Entries 2 to 4 are the pacer tests. Each has one standard described as of labelled accuracy,
  // and none of its limits has a high or low bound enabled.
  for (int i : {2, 3, 4}) {
    SCOPED_TRACE(kShipped[i].className);
    const host::StandardsCollectionPtr standards = standardsOf(entries[i]);
    ASSERT_EQ(standards->Count(), 1);
    EXPECT_TRUE(standards->Item(1)->CompleteName().contains(QStringLiteral("labelled accuracy")));
    for (const host::LimitPtr& limit : standards->Item(1)->Limits())
      EXPECT_FALSE(limit->Enabled(host::limitindex::High) || limit->Enabled(host::limitindex::Low))
          << qPrintable(limit->Key());
  }
}

// A technician picks a standard by what its description says, so each
// description's figures must be the bounds it enables, and a bound it enables
// must be one it names: a changed limit with an unchanged text fails here.
TEST(ShippedTemplate, EachStandardsDescriptionNamesExactlyItsEnabledBounds) {
  constexpr rt::Integer high = host::limitindex::High, low = host::limitindex::Low;
  constexpr rt::Integer none = -1;  // the text says this limit is still to be set
  // A claim ties a phrase of the description to one bound of one limit of one entry. absolute
  // picks Absolute(bound) over Value(bound) as the figure compared.
  struct Claim {
    int entry;
    const char* phrase;
    const char* key;
    rt::Integer bound;
    float value;
    bool absolute;
  };
  // ENGY has a relative bound of ±15 and an absolute one of ±3 at once, which together make the
  // "whichever is greater" band. CHTI and DELY have only a high bound.
  const Claim claims[] = {
      {0, "within 15 % of the preset", "ENGY", high, 15, false},
      {0, "within 15 % of the preset", "ENGY", low, -15, false},
      {0, "or 3 J, whichever is greater", "ENGY", high, 3, true},
      {0, "or 3 J, whichever is greater", "ENGY", low, -3, true},
      {0, "charge time at most 15 s", "CHTI", high, 15, false},
      {1, "within 15 % of the preset", "ENGY", high, 15, false},
      {1, "within 15 % of the preset", "ENGY", low, -15, false},
      {1, "or 3 J, whichever is greater", "ENGY", high, 3, true},
      {1, "or 3 J, whichever is greater", "ENGY", low, -3, true},
      {1, "synchronised delay at most 60 ms", "DELY", high, 60, false},
      {1, "peak current and voltage still to be set", "PEKI", none, 0, false},
      {1, "peak current and voltage still to be set", "PEKU", none, 0, false},
      {2, "Limits still to be set", "PADS", none, 0, false},
      {2, "Limits still to be set", "ECG", none, 0, false},
      {3, "Limits still to be set", "SENS", none, 0, false},
      {3, "Limits still to be set", "PACE", none, 0, false},
      {4, "Limits still to be set", "RATE", none, 0, false},
      {4, "Limits still to be set", "AMPL", none, 0, false},
      {4, "Limits still to be set", "PWID", none, 0, false},
  };
  const QList<host::XmlElementPtr> entries = shippedEntries();
  for (int i = 0; i < entries.size(); ++i) {
    const host::StandardsCollectionPtr standards = standardsOf(entries[i]);
    // Tests without a standard (600 and 700) have nothing to describe. Claims are keyed by entry
    // and limit key, not by standard, so a second standard would need a table of its own.
    if (standards->Count() == 0) continue;
    ASSERT_EQ(standards->Count(), 1) << kShipped[i].className << ": one claim table a test";
    const host::StandardPtr standard = standards->Item(1);
    const QString description = standard->CompleteName();
    for (const host::LimitPtr& limit : standard->Limits()) {
      SCOPED_TRACE(testing::Message() << kShipped[i].className << " " << qPrintable(limit->Key()));
      // Collects the claims for this entry, this limit's key and the given bound; it is called
      // with none as well as with High and Low.
      const auto about = [&](rt::Integer bound) {
        QList<const Claim*> found;
        for (const Claim& c : claims)
          if (c.entry == i && limit->Key() == QLatin1String(c.key) && c.bound == bound)
            found.append(&c);
        return found;
      };
      const bool enabled = limit->Enabled(high) || limit->Enabled(low);
      // A "still to be set" claim is allowed only for a limit with neither bound enabled, and such
      // a limit must have one.
      EXPECT_EQ(about(none).isEmpty(), enabled) << "the text says it is still to be set";
      for (const Claim* c : about(none))
        EXPECT_TRUE(description.contains(QLatin1String(c->phrase))) << qPrintable(description);
      for (rt::Integer bound : {high, low}) {
        SCOPED_TRACE(bound == high ? "high" : "low");
        const QList<const Claim*> found = about(bound);
        // The check runs both ways: an enabled bound needs a claim, and a claim needs its bound
        // enabled. Each claim's figure must equal the limit's stored relative or absolute value
        // for that bound.
        EXPECT_EQ(found.isEmpty(), !limit->Enabled(bound)) << "a bound enabled is a bound named";
        for (const Claim* c : found) {
          EXPECT_TRUE(description.contains(QLatin1String(c->phrase))) << qPrintable(description);
          EXPECT_EQ(c->absolute ? limit->Absolute(bound) : limit->Value(bound), c->value)
              << c->phrase;
        }
      }
    }
  }
}

// The demo's template is the shipped one but for the pacer tests, whose
// standard carries example limits, every one enabled, and says so.
TEST(ShippedTemplate, TheDemosTemplateDiffersOnlyInItsMarkedExamplePacerLimits) {
  const QList<host::XmlElementPtr> shipped = shippedEntries();
  const QList<host::XmlElementPtr> demo = demoEntries();
  ASSERT_EQ(demo.size(), shipped.size());
  for (int i = 0; i < shipped.size(); ++i) {
    SCOPED_TRACE(kShipped[i].className);
    // The pacer tests are those with IDs 300 to 500, positions 2 to 4.
    const bool pacer = kShipped[i].id >= 300 && kShipped[i].id <= 500;
    // Their ExpectedResult is removed from both documents, so the rest of each entry, written out
    // without indentation, must match text for text. The removal changes the loaded documents
    // themselves.
    for (const host::XmlElementPtr& entries : {shipped[i], demo[i]}) {
      const host::XmlElementPtr limits = entries->SelectChild(QStringLiteral("ExpectedResult"));
      if (limits && pacer) entries->removeChild(limits);
    }
    QString a, b;
    QTextStream shippedText(&a), demoText(&b);
    shipped[i]->dom().save(shippedText, 0);
    demo[i]->dom().save(demoText, 0);
    EXPECT_EQ(a, b);
    if (!pacer) continue;
    // demoEntries() loads the file again, because the copy in demo lost its ExpectedResult above.
    const host::StandardsCollectionPtr example = standardsOf(demoEntries()[i]);
    ASSERT_EQ(example->Count(), 1);
    EXPECT_EQ(example->Item(1)->AlphaName(), QStringLiteral("Demo example"));
    EXPECT_TRUE(example->Item(1)->CompleteName().contains(QStringLiteral("taken from no pacer")));
    // Unlike the shipped pacer limits, every demo limit has both bounds enabled.
    for (const host::LimitPtr& limit : example->Item(1)->Limits())
      EXPECT_TRUE(limit->Enabled(host::limitindex::High) && limit->Enabled(host::limitindex::Low))
          << qPrintable(limit->Key());
  }
}

TEST_F(PlugInTest, ThePlugInOffersTheSevenTestsOfItsShippedTemplate) {
  // Without useTemplate, Initialize reads the shipped template, and nothing is reported.
  const host::IPlugInPtr plugIn = newPlugIn();
  plugIn->Initialize(nullptr);
  EXPECT_TRUE(reportedNumbers().isEmpty());
  const host::ITestElementListPtr tests = plugIn->Tests();
  ASSERT_TRUE(tests);
  ASSERT_EQ(tests->Count(), static_cast<rt::Long>(std::size(kShipped)));
  // The list counts from 1, so list row i pairs with kShipped[i - 1]. Each catalogue element, and
  // each new element made from its ID, must register under the entry's class name.
  for (rt::Long i = 1; i <= tests->Count(); ++i) {
    const ShippedTest& shipped = kShipped[i - 1];
    SCOPED_TRACE(shipped.className);
    EXPECT_EQ(com::registeredNameOf(tests->Item(i)), QLatin1String(shipped.className));
    EXPECT_FALSE(tests->Item(i)->Info()->Name().isEmpty());
    const host::ITestElementPtr created = plugIn->CreateTest(shipped.id);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->TestID(), shipped.id);
    EXPECT_EQ(com::registeredNameOf(created), QLatin1String(shipped.className));
  }
  // A new test's limit set takes a standard of the template's by its names,
  // with the template's limits.
  const host::ITestElementPtr chargeTime = plugIn->CreateTest(100);
  // Item(1) of the new test's limit set is the template's standard. CreateStandard with its names
  // returns one with the template's limits, so 16 s at a 360 J preset fails the 15 s charge time
  // bound.
  const host::StandardPtr iec = chargeTime->Limits()->Standards()->Item(1);
  const host::StandardPtr made =
      chargeTime->Limits()->CreateStandard(iec->AlphaName(), iec->CompleteName());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Check(QStringLiteral("CHTI"), 16, QVariant(360.0f)), host::checkstatus::Failed);
}

// Appends a new element of every catalogue test under its class name and saves. Reading the file
// back must give all seven, in order, each with its test ID.
TEST_F(PlugInTest, EveryNewTestOfTheCatalogueIsStoredInASequence) {
  const host::IPlugInPtr plugIn = newPlugIn();
  plugIn->Initialize(nullptr);
  host::SequenceDocument sequence;
  for (const ShippedTest& shipped : kShipped)
    sequence.Append(plugIn->CreateTest(shipped.id), QLatin1String(shipped.className));
  const QString path = dir_.filePath(QStringLiteral("sequence.xml"));
  sequence.Save(path);
  EXPECT_EQ(sequence.Problems().size(), 0);
  EXPECT_TRUE(reportedNumbers().isEmpty());

  host::SequenceDocument read;
  read.Load(path);
  ASSERT_EQ(read.Count(), static_cast<int>(std::size(kShipped)));
  for (int i = 0; i < read.Count(); ++i) {
    SCOPED_TRACE(kShipped[i].className);
    ASSERT_TRUE(read.Element(i));
    EXPECT_EQ(read.Element(i)->TestID(), kShipped[i].id);
  }
}

}  // namespace
}  // namespace plugintest
