// The seven test elements outside a run: made by registered name with
// their configuration and limit set, the host's interface, copies, and the
// stored form through the host's sequence document.

#include "FrameFixture.h"
#include "QtPrinters.h"
#include "StoredElements.h"
#include "elements/TestInfo.h"
#include "limits/Limit.h"
#include "limits/Standard.h"
#include "limits/StandardsCollection.h"
#include "results/CResultBase.h"
#include "runtime/Conversions.h"
#include "sequence/SequenceDocument.h"
#include "settings/CConfigAccuracy.h"
#include "settings/CConfigChargeTime.h"
#include "settings/CConfigDischarge.h"
#include "settings/CConfigPerformance.h"
#include "settings/CConfigRefractory.h"
#include "settings/CConfigSensitivity.h"
#include "settings/CConfigShock.h"
#include "settings/CLimitData.h"
#include "typelib/IConfigData.h"
#include "typelib/IResultData.h"
#include "xml/XmlDocument.h"

namespace {

using namespace frametests;
using orvanRV1Xtst::CLimitData;
using testsupport::errorOf;

// Wraps a dynamic cast in a plain function so each row of kCases can carry a check for its
// configuration class. The check is true only when the configuration is non-null and is that class
// or one derived from it.
template <class Config>
bool holds(const host::IConfigDataPtr& config) {
  return std::dynamic_pointer_cast<Config>(config) != nullptr;
}

// One row for each registered element class. Each row holds the test ID the element is made for,
// the check of its configuration, and the measurement keys in the order GetMeasurementList gives
// its rows.
struct ClassCase {
  rt::Long testID;
  bool (*ownConfiguration)(const host::IConfigDataPtr&);
  QStringList measurementKeys;  // of GetMeasurementList
  QString source;               // of the element's reports
};

// The IDs are those of kClasses in FrameFixture.h, which element() maps to registered names. The
// sources of 500, 600 and 700 carry no prefix, although their registered names do, and the tests
// expect them that way. Elements 600 and 700 list no measurements.
const ClassCase kCases[] = {
    {100, holds<orvanRV1Xtst::CConfigChargeTime>, {"ENGY", "CHTI"}, "RV1XTests.CTestChargeTime"},
    {200,
     holds<orvanRV1Xtst::CConfigDischarge>,
     {"ENGY", "DELY", "PEKI", "PEKU"},
     "RV1XTests.CTestDischarge"},
    {300, holds<orvanRV1Xtst::CConfigSensitivity>, {"PADS", "ECG"}, "RV1XTests.CTestSensitivity"},
    {400, holds<orvanRV1Xtst::CConfigRefractory>, {"PACE", "SENS"}, "RV1XTests.CTestRefractory"},
    {500, holds<orvanRV1Xtst::CConfigAccuracy>, {"RATE", "AMPL", "PWID"}, "CTestAccuracy"},
    {600, holds<orvanRV1Xtst::CConfigPerformance>, {}, "CTestPerformance"},
    {700, holds<orvanRV1Xtst::CConfigShock>, {}, "CTestShock"},
};

// Takes the first string of each row, so the row {"PACE", "Paced Rp"} gives "PACE". A variant that
// is invalid or not a list gives an empty list, which matches the cases with no keys.
QStringList keysOf(const QVariant& list) {
  QStringList keys;
  for (const QVariant& row : list.toList()) keys.append(row.toStringList().value(0));
  return keys;
}

using ElementLife = FrameTest;

TEST_F(ElementLife, EachClassIsMadeWithItsConfigurationAndAnOwnedLimitSet) {
  for (const ClassCase& c : kCases) {
    SCOPED_TRACE(c.testID);
    const auto test = element(c.testID);
    ASSERT_TRUE(test);
    EXPECT_EQ(test->TestID(), c.testID);
    EXPECT_EQ(test->PlugInID(), host::kProduct);
    // A newly made element has ID 0 until Initialize gives it one.
    EXPECT_EQ(test->ID(), 0);
    EXPECT_TRUE(c.ownConfiguration(test->Configuration()));
    EXPECT_FALSE(test->Result()) << "a result is made for a run or a load";
    EXPECT_EQ(test->Kind().source, c.source);
    EXPECT_TRUE(test->Info());
    EXPECT_TRUE(test->Filter());

    // The cast gives null when the limit set is of another class, and the ASSERT stops the case
    // before Owner is called on it.
    const auto limits = std::dynamic_pointer_cast<CLimitData>(test->Limits());
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits->Owner(), test) << "the limit set belongs to the element from the start";
    EXPECT_TRUE(limits->HasDialog());
    // A new standard of the limit set has the test's own default limits.
    const host::StandardPtr standard =
        limits->CreateStandard(QStringLiteral("HOUSE"), QStringLiteral("House standard"));
    ASSERT_TRUE(standard);
    QStringList limitKeys;
    for (const host::LimitPtr& limit : standard->Limits()) limitKeys.append(limit->Key());
    // Checks containment, not equality, because the standard may hold more limits than the element
    // lists. For 600 and 700 this loop checks nothing.
    for (const QString& key : c.measurementKeys)
      EXPECT_TRUE(limitKeys.contains(key)) << qPrintable(key);

    const QVariant list = test->GetMeasurementList();
    EXPECT_EQ(keysOf(list), c.measurementKeys);
    // With rows, the list is a valid variant. Without rows, as for 600, it is a default QVariant
    // rather than an empty list.
    EXPECT_EQ(list.isValid(), !c.measurementKeys.isEmpty()) << "no rows: an empty variant";
    bool allowed = false;
    // allowed starts false, so the check below shows that QuerySetParent set it.
    test->QuerySetParent(nullptr, allowed);
    EXPECT_TRUE(allowed);
  }
}

TEST_F(ElementLife, MeasurementCaptionsAreTranslated) {
  const QVariantList rows = element(400)->GetMeasurementList().toList();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows.at(0).toStringList(), (QStringList{"PACE", "Paced Rp"}));
  EXPECT_EQ(rows.at(1).toStringList(), (QStringList{"SENS", "Sensed Rp"}));
}

TEST_F(ElementLife, InitializeIsPassedOnAndGivesVerdictTestsALimitSetWithoutDialog) {
  for (const ClassCase& c : kCases) {
    SCOPED_TRACE(c.testID);
    const auto test = element(c.testID);
    // Kept so the set after Initialize can be compared with it by identity.
    const host::ILimitDataPtr before = test->Limits();
    test->Initialize(host::kProduct, c.testID, 42);
    EXPECT_EQ(test->ID(), 42);
    // Only 600 and 700 get a new limit set from Initialize, and that set has no dialog. The other
    // five keep the set they were made with.
    const bool verdictTest = c.testID == 600 || c.testID == 700;
    const auto limits = std::dynamic_pointer_cast<CLimitData>(test->Limits());
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits != before, verdictTest);
    EXPECT_EQ(limits->HasDialog(), !verdictTest);
    EXPECT_EQ(limits->Owner(), test);
    // A number that is none is the base object's failure, ignored.
    test->Initialize(host::kProduct, QStringLiteral("x"), 7);
    EXPECT_EQ(test->TestID(), c.testID);
  }
}

TEST_F(ElementLife, AClonedElementIsACopyOfItsOwn) {
  for (const ClassCase& c : kCases) {
    SCOPED_TRACE(c.testID);
    const auto test = element(c.testID);
    // Sets an ID, a name, a standard and a loaded result before cloning, so each can be checked as
    // copied or not copied.
    test->Initialize(host::kProduct, c.testID, 5);
    com::must(test->Info()).SetName(QStringLiteral("Original"));
    com::must(test->Limits())
        .CreateStandard(QStringLiteral("HOUSE"), QStringLiteral("House standard"));
    test->Load(testsupport::xmlElement(QStringLiteral("<ResultItem/>")), nullptr);
    ASSERT_TRUE(test->Result());

    const auto copy = std::dynamic_pointer_cast<orvanRV1Xtst::CTestFrame>(test->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Kind().source, test->Kind().source) << "the same class";
    EXPECT_EQ(copy->TestID(), c.testID);
    EXPECT_EQ(copy->ID(), 5);
    EXPECT_FALSE(copy->Result()) << "a copy is a test still to be run";
    // The copy's configuration is a distinct object, even though it is of the same class as the
    // original's.
    EXPECT_NE(copy->Configuration(), test->Configuration());
    EXPECT_TRUE(c.ownConfiguration(copy->Configuration()));
    const auto limits = std::dynamic_pointer_cast<CLimitData>(copy->Limits());
    ASSERT_TRUE(limits);
    EXPECT_NE(limits, test->Limits());
    EXPECT_EQ(limits->Owner(), copy);
    EXPECT_EQ(limits->HasDialog(), c.testID != 600 && c.testID != 700)
        << "a copied limit set keeps its dialog";
    // This is the single HOUSE standard created before the clone.
    EXPECT_EQ(com::must(limits->Standards()).Count(), 1);

    // These changes are made to the original after the clone. The three checks below show that
    // none of them reaches the copy, so no name, limit set or ID is shared.
    com::must(test->Info()).SetName(QStringLiteral("Changed"));
    com::must(test->Limits()).CreateStandard(QStringLiteral("AAMI"), QStringLiteral("AAMI"));
    test->SetID(9);
    EXPECT_EQ(com::must(copy->Info()).Name(), QStringLiteral("Original"));
    EXPECT_EQ(com::must(limits->Standards()).Count(), 1);
    EXPECT_EQ(copy->ID(), 5);
  }
}

TEST_F(ElementLife, UpdateReferencesBindsTheStandardsToTheElement) {
  const auto test = element(300);
  // This call also shows that UpdateReferences copes with an empty collection.
  test->UpdateReferences();  // a limit set without standards yet: nothing to bind
  com::must(test->Limits()).CreateStandard(QStringLiteral("HOUSE"), QStringLiteral("House"));
  const host::StandardsCollectionPtr standards = com::must(test->Limits()).Standards();
  const auto other = element(400);
  // Gives the collection another element as its owner, so that the next UpdateReferences has
  // something to rebind. The check then finds it bound to test again.
  com::must(standards).SetOwner(other);
  test->UpdateReferences();
  EXPECT_EQ(standards->owner(), test);
}

}  // namespace
