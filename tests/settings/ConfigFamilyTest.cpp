// The mechanics every configuration shares: the element check with its error,
// the guide settings' life, save failures, clones.

#include "ConfigFixture.h"
#include "StoredElements.h"
#include "services/HostLog.h"

namespace {

using namespace orvanRV1Xtst;
using namespace settingstest;

// Runs one set of checks over every configuration class in kConfigClasses, with each test building
// a fresh instance through its case's make function. The checks cover the class source and dialog,
// the element check with its load error, how Load replaces or keeps the guide settings object, the
// guide settings as the last saved child, save errors, null arguments and clones.
// ConfigElementCheck runs only over the cases whose checksElement flag is set;
// classesThatCheckTheirElement picks them when the suites are instantiated. Logged error entries
// are inspected through the fixture's errors() and reported() helpers.
class ConfigFamily : public ConfigTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigFamily, KnowsItsSourceAndHasADialog) {
  auto config = GetParam().make();
  EXPECT_EQ(config->Kind().source, QLatin1String(GetParam().source));
  EXPECT_TRUE(config->HasDialog());
  EXPECT_TRUE(config->TestGuideConfig());
}

// The shock-advisory configuration loads any element (see its own tests).
class ConfigElementCheck : public ConfigFamily {};

// Keeps the cases of kConfigClasses in their order whose checksElement flag is set. It runs once,
// when the suite below is instantiated, so a class listed without the flag never enters the
// element check.
std::vector<ConfigCase> classesThatCheckTheirElement() {
  std::vector<ConfigCase> checking;
  for (const ConfigCase& c : kConfigClasses)
    if (c.checksElement) checking.push_back(c);
  return checking;
}

// Each string differs from the accepted element in one way: tag case, tag name, attribute value
// case, another value, no attribute, or attribute name case. So the tag, the attribute name and
// its value are all compared case by case. The error must both be raised with the class source and
// be logged once, unreported.
TEST_P(ConfigElementCheck, RejectsAnElementThatIsNotItsOwnWithItsLoadError) {
  const QString wrong[] = {
      QStringLiteral("<plugindata PlugIn=\"RV-1X\"/>"),
      QStringLiteral("<PLUGINDATA PlugIn=\"RV-1X\"/>"),
      QStringLiteral("<Configuration PlugIn=\"RV-1X\"/>"),
      QStringLiteral("<PlugInData PlugIn=\"rv-1x\"/>"),
      QStringLiteral("<PlugInData PlugIn=\"RV-1Y\"/>"),
      QStringLiteral("<PlugInData/>"),
      QStringLiteral("<PlugInData plugin=\"RV-1X\"/>"),
  };
  for (const QString& xml : wrong) {
    SCOPED_TRACE(qPrintable(xml));
    // Clearing on each pass keeps entries of the previous string from breaking the one-entry
    // assertion below.
    errors().clear();
    auto config = GetParam().make();
    // Holding the pointer lets the last check compare object identity, so a replaced guide
    // settings object would fail even with equal values.
    const auto before = config->TestGuideConfig();
    // raisedBy runs the lambda and returns the runtime error it raised; a null log is passed.
    const rt::RuntimeError raised = raisedBy([&] { config->Load(element(xml), nullptr); });
    EXPECT_EQ(raised.Number(), kConfigLoadError);
    EXPECT_EQ(raised.Source(), QLatin1String(GetParam().source));
    ASSERT_EQ(errors().entries().size(), 1);
    const host::ErrorEntry& entry = errors().entries().first();
    EXPECT_FALSE(entry.reported);
    EXPECT_EQ(entry.product, QStringLiteral("RV-1X"));
    EXPECT_EQ(entry.number, kConfigLoadError);
    EXPECT_EQ(entry.severity, 4);
    EXPECT_EQ(entry.source, QLatin1String(GetParam().source));
    // A rejected element was not read: the guide settings stay as they were.
    EXPECT_EQ(config->TestGuideConfig(), before);
  }
}

// Setting the mask to 0 first makes the change visible. Load with no TestGuideSettings child swaps
// in a new object holding host::guidebutton::Default, and nothing is reported.
TEST_P(ConfigFamily, LoadWithoutGuideSettingsLeavesAFreshSettingsObject) {
  auto config = GetParam().make();
  config->TestGuideConfig()->SetButtonMask(0);
  const auto before = config->TestGuideConfig();
  config->Load(plugInData(QStringLiteral("<Version>2.3.1</Version>")), nullptr);
  EXPECT_TRUE(reported().isEmpty());
  ASSERT_TRUE(config->TestGuideConfig());
  EXPECT_NE(config->TestGuideConfig(), before);
  EXPECT_EQ(config->TestGuideConfig()->ButtonMask(), host::guidebutton::Default);
}

// The Skip mask reaches the fresh instance only if the last child is read back; this load passes a
// HostLog instead of null.
TEST_P(ConfigFamily, GuideSettingsTravelAsTheLastChild) {
  auto config = GetParam().make();
  config->TestGuideConfig()->SetButtonMask(host::guidebutton::Skip);
  host::XmlElementPtr stored = save(*config);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->TagName(), QStringLiteral("PlugInData"));
  EXPECT_EQ(stored->Attribute(QStringLiteral("PlugIn")), QStringLiteral("RV-1X"));
  host::XmlNodeListPtr nodes = stored->ChildNodes();
  // Length() - 1 relies on the element having at least one child, the guide settings written after
  // every class field.
  EXPECT_EQ(nodes->Item(nodes->Length() - 1)->TagName(), QStringLiteral("TestGuideSettings"));

  auto loaded = GetParam().make();
  loaded->Load(stored, std::make_shared<host::HostLog>());
  EXPECT_EQ(loaded->TestGuideConfig()->ButtonMask(), host::guidebutton::Skip);
}

// The RefusingDocument is given the root tag PlugInData, so Save cannot create its element. It
// raises kConfigSaveError and logs one unreported entry with severity 3, where the load error
// above logs severity 4.
TEST_P(ConfigFamily, SaveHandsOnItsSaveErrorWhenTheDocumentMakesNoElement) {
  auto config = GetParam().make();
  host::XmlElementPtr result;
  EXPECT_EQ(errorOf([&] {
              result = config->Save(
                  std::make_shared<testsupport::RefusingDocument>(QStringLiteral("PlugInData")));
            }),
            kConfigSaveError);
  ASSERT_EQ(errors().entries().size(), 1);
  EXPECT_EQ(errors().entries().first().severity, 3);
  EXPECT_EQ(errors().entries().first().source, QLatin1String(GetParam().source));
  EXPECT_FALSE(errors().entries().first().reported);
}

// A null element or a null document is logged as ObjectNotSet under the class source, and the call
// returns without raising (errorOf gives 0). The two calls therefore leave exactly two reported
// entries, and Save returns null.
TEST_P(ConfigFamily, MissingObjectsAreReportedWithTheClassSourceAndEndTheOperation) {
  auto config = GetParam().make();
  EXPECT_EQ(errorOf([&] { config->Load(nullptr, nullptr); }), 0);
  host::XmlElementPtr saved;
  EXPECT_EQ(errorOf([&] { saved = config->Save(nullptr); }), 0);
  EXPECT_FALSE(saved);
  const auto entries = reported();
  ASSERT_EQ(entries.size(), 2);
  for (const host::ErrorEntry& entry : entries) {
    EXPECT_EQ(entry.number, rt::err::ObjectNotSet);
    EXPECT_EQ(entry.source, QLatin1String(GetParam().source));
  }
}

// typeid on references to the polymorphic base compares dynamic types, so a clone built as a plain
// CConfigBase would fail. Changing the clone's mask afterwards shows the guide settings object is
// copied, not shared.
TEST_P(ConfigFamily, CloneIsOfTheSameClassWithItsOwnGuideSettings) {
  auto config = GetParam().make();
  config->TestGuideConfig()->SetButtonMask(host::guidebutton::Previous);
  auto clone = std::dynamic_pointer_cast<CConfigBase>(config->Clone());
  ASSERT_TRUE(clone);
  const CConfigBase& copy = *clone;
  const CConfigBase& original = *config;
  EXPECT_EQ(typeid(copy), typeid(original));
  EXPECT_NE(clone->TestGuideConfig(), config->TestGuideConfig());
  EXPECT_EQ(clone->TestGuideConfig()->ButtonMask(), host::guidebutton::Previous);
  clone->TestGuideConfig()->SetButtonMask(host::guidebutton::Skip);
  EXPECT_EQ(config->TestGuideConfig()->ButtonMask(), host::guidebutton::Previous);
}

// configClassName names each instantiated case, so a failure names the class rather than an index.
INSTANTIATE_TEST_SUITE_P(EveryConfiguration, ConfigFamily, ::testing::ValuesIn(kConfigClasses),
                         configClassName);
INSTANTIATE_TEST_SUITE_P(EveryCheckingConfiguration, ConfigElementCheck,
                         ::testing::ValuesIn(classesThatCheckTheirElement()), configClassName);

}  // namespace
