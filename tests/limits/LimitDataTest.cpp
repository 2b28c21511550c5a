// The limit set: default and stored standards, the failed-standards check,
// the stored form, the copy and the end of a limit set.

#include <gtest/gtest.h>

#include "LimitFixtures.h"
#include "MakeLimit.h"
#include "RecordingReport.h"
#include "TestSupport.h"
#include "limits/Limit.h"
#include "limits/Standard.h"
#include "limits/StandardsCollection.h"
#include "records/RunContext.h"
#include "report/HostReport.h"
#include "services/ErrorService.h"
#include "settings/CLimitData.h"
#include "xml/XmlDocument.h"

namespace {

using orvanRV1Xtst::CLimitData;
using namespace limitfixtures;

// Error number CreateStandard reports, with source "CLimitData", when the limit set has no owner
// to take a test type from.
constexpr rt::Long kNotSet = rt::err::ObjectNotSet;

// Both bounds go in enabled and the trailing string argument stays empty. For example,
// limit("ENGY", "X+Y", 10, -10) is the ±10 band that AAMI uses in FailedStandards.
host::LimitPtr limit(const QString& key, const QString& op, float high, float low) {
  return testsupport::makeLimit(key, op, high, true, low, true, QString());
}

// Passes 1 as the third Init argument and adds the given limits in their order. With no limits it
// builds a name-only standard, which is how the run's selection is built below.
host::StandardPtr standard(const QString& alpha, const QString& complete,
                           QList<host::LimitPtr> limits = {}) {
  auto s = std::make_shared<host::Standard>();
  s->Init(alpha, complete, 1);
  for (const host::LimitPtr& l : limits) s->AddLimit(l);
  return s;
}

// Names come in collection order. A null collection gives an empty list, so a null answer and an
// empty answer compare alike against {}; failedFor separately checks that no empty non-null
// collection comes back.
QStringList alphaNames(const host::StandardsCollectionPtr& standards) {
  QStringList names;
  if (standards)
    for (const host::StandardPtr& s : *standards) names.append(s->AlphaName());
  return names;
}

// The error service returned by host::errors() is shared, so SetUp clears it. Every test can then
// count entries() and reported() from zero.
class LimitData : public ::testing::Test {
 protected:
  void SetUp() override { errors().clear(); }
  static host::ErrorService& errors() { return host::errors(); }
};

// Expected key, unit and first operator of one default limit. Plain C strings keep the case table
// an aggregate.
struct DefaultLimit {
  const char* key;
  const char* unit;
  const char* op;
};

// No plug-in is linked here (none outlives its test), so every standard is
// a default one.
TEST_F(LimitData, NewStandardHoldsTheDefaultLimitsOfItsTestType) {
  // Default limits per test type, in the order the new standard holds them. Types 600, 700 and 999
  // expect none, yet CreateStandard must still return a standard for them.
  const struct {
    rt::Long testID;
    QList<DefaultLimit> limits;
  } cases[] = {
      {100, {{"ENGY", "J", "X+(X*Y%)"}, {"CHTI", "s", ""}}},
      {200, {{"ENGY", "J", "X+(X*Y%)"}, {"DELY", "ms", ""}, {"PEKI", "A", ""}, {"PEKU", "V", ""}}},
      {300, {{"PADS", "mV", ""}, {"ECG", "mV", ""}}},
      {400, {{"SENS", "ms", ""}, {"PACE", "ms", ""}}},
      {500, {{"RATE", "ppm", ""}, {"AMPL", "mA", ""}, {"PWID", "ms", ""}}},
      {600, {}},
      {700, {}},
      {999, {}},
  };
  // Each case uses a fresh owner and limit set, so Count() == 1 below sees only this case's
  // standard.
  for (const auto& c : cases) {
    auto owner = std::make_shared<TestElement>(c.testID);
    auto limits = limitSetOf(owner);
    const host::StandardPtr created =
        limits->CreateStandard(QStringLiteral("IEC"), QStringLiteral("IEC 60601-2-4"));
    ASSERT_TRUE(created) << c.testID;
    EXPECT_EQ(created->AlphaName(), QStringLiteral("IEC"));
    EXPECT_EQ(created->CompleteName(), QStringLiteral("IEC 60601-2-4"));
    // ASSERT, because the loop indexes Limits().at(i) up to the expected count.
    ASSERT_EQ(created->Limits().size(), c.limits.size()) << c.testID;
    for (int i = 0; i < c.limits.size(); ++i) {
      host::Limit& l = *created->Limits().at(i);
      EXPECT_EQ(l.Key(), QLatin1String(c.limits[i].key)) << c.testID;
      EXPECT_EQ(l.Unit(), QLatin1String(c.limits[i].unit)) << c.testID;
      EXPECT_EQ(l.Operator(0), QLatin1String(c.limits[i].op)) << c.testID;
      // Every default limit starts with both bounds at 0 and disabled, whatever its operator.
      for (rt::Integer bound : {host::limitindex::High, host::limitindex::Low}) {
        EXPECT_EQ(l.Value(bound), 0.0f) << c.testID << " " << c.limits[i].key;
        EXPECT_FALSE(l.Enabled(bound)) << c.testID << " " << c.limits[i].key;
      }
    }
    ASSERT_TRUE(limits->Standards());
    EXPECT_EQ(limits->Standards()->Count(), 1);
    // Lower-case names still find the created object, so Find ignores case here.
    EXPECT_EQ(limits->Standards()->Find(0, QStringLiteral("iec"), QStringLiteral("iec 60601-2-4")),
              created);
  }
  // None of the eight creations may leave an error behind.
  EXPECT_TRUE(errors().entries().isEmpty());
}

// The plug-in's stored standard for test type 200 replaces the defaults. A name the plug-in lacks
// still falls back to them.
TEST_F(LimitData, StoredStandardOfTheLinkedPlugInIsTakenWithoutDefaultLimits) {
  auto plugIn = std::make_shared<PlugIn>();
  const host::StandardPtr stored =
      standard(QStringLiteral("AAMI"), QStringLiteral("AAMI DF80"),
               {limit(QStringLiteral("ENGY"), QStringLiteral("X+Y"), 20, -20)});
  // Stored under type 200, the same type as the owner created below. Under another type the
  // plug-in would not supply it.
  plugIn->store(200, stored);
  orvanRV1Xtst::GGlobals().SetPlugInPointer(plugIn);

  auto owner = std::make_shared<TestElement>(200);
  auto limits = limitSetOf(owner);
  const host::StandardPtr taken =
      limits->CreateStandard(QStringLiteral("AAMI"), QStringLiteral("AAMI DF80"));
  ASSERT_TRUE(taken);
  // A different object, but it carries the stored single limit with its X+Y operator and high
  // bound 20.
  EXPECT_NE(taken, stored) << "the plug-in hands out a copy for reuse";
  ASSERT_EQ(taken->Limits().size(), 1);
  EXPECT_EQ(taken->Limits().at(0)->Operator(0), QStringLiteral("X+Y"));
  EXPECT_EQ(taken->Limits().at(0)->Value(host::limitindex::High), 20.0f);

  const host::StandardPtr other =
      limits->CreateStandard(QStringLiteral("IEC"), QStringLiteral("IEC"));
  ASSERT_TRUE(other);
  // The four defaults of type 200 are ENGY, DELY, PEKI and PEKU, as in the table of the first
  // test.
  EXPECT_EQ(other->Limits().size(), 4) << "a name the plug-in lacks gets the defaults";
  // Standards keep their creation order: the plug-in's AAMI first, then the default IEC.
  EXPECT_EQ(alphaNames(limits->Standards()), (QStringList{"AAMI", "IEC"}));
}

// Covers two ownerless cases: a limit set never given an owner, and one whose owner was released.
// Owner() is null after gone.reset(), so the limit set does not keep its owner alive.
TEST_F(LimitData, StandardWithoutOwnerIsReportedAndNotAdded) {
  auto plugIn = std::make_shared<PlugIn>();
  orvanRV1Xtst::GGlobals().SetPlugInPointer(plugIn);

  CLimitData unowned;
  auto gone = std::make_shared<TestElement>(200);
  auto ownerGone = limitSetOf(gone);
  gone.reset();
  for (CLimitData* limits : {&unowned, ownerGone.get()}) {
    // Cleared on each pass, so every pass must report exactly one error.
    errors().clear();
    EXPECT_FALSE(limits->CreateStandard(QStringLiteral("IEC"), QStringLiteral("IEC")));
    EXPECT_FALSE(limits->Standards());
    EXPECT_FALSE(limits->Owner());
    ASSERT_EQ(errors().reported().size(), 1);
    EXPECT_EQ(errors().reported().at(0).number, kNotSet);
    EXPECT_EQ(errors().reported().at(0).source, QStringLiteral("CLimitData"));
  }
  // The owner check comes before the plug-in is asked, so asked stays 0 for both limit sets.
  EXPECT_EQ(plugIn->asked, 0) << "without owner there is no test to ask for";
}

// Setting failWith makes the owner fail with that error during CreateStandard. kLimitStandardError
// is passed on to the caller unreported. Any other error is caught, reported with source
// "CLimitData", and turned into a null result.
TEST_F(LimitData, HostsOwnStandardFailureReachesTheCallerOtherFailuresAreReported) {
  auto owner = std::make_shared<TestElement>(100);
  auto limits = limitSetOf(owner);
  owner->failWith = orvanRV1Xtst::kLimitStandardError;
  EXPECT_EQ(testsupport::errorOf(
                [&] { limits->CreateStandard(QStringLiteral("IEC"), QStringLiteral("IEC")); }),
            orvanRV1Xtst::kLimitStandardError);
  EXPECT_TRUE(errors().reported().isEmpty());

  // InvalidCall stands for every error other than kLimitStandardError. It must not throw, and no
  // collection may be created.
  owner->failWith = rt::err::InvalidCall;
  host::StandardPtr created;
  EXPECT_NO_THROW(created = limits->CreateStandard(QStringLiteral("IEC"), QStringLiteral("IEC")));
  EXPECT_FALSE(created);
  ASSERT_EQ(errors().reported().size(), 1);
  EXPECT_EQ(errors().reported().at(0).number, rt::err::InvalidCall);
  EXPECT_EQ(errors().reported().at(0).source, QStringLiteral("CLimitData"));
  EXPECT_FALSE(limits->Standards());
}

// A standard that cannot judge a value.
class BrokenStandard final : public host::Standard {
 public:
  // Raises for any key, value and preset. StandardThatCannotCheckCountsAsFailed uses it to show
  // that a raising check lists the standard as failed.
  rt::Long Check(const QString&, rt::Single, const QVariant&) override {
    rt::raise(rt::err::Overflow);
  }
};

// Fixture for a type-200 limit set holding plug-in copies of IEC and AAMI. The plug-in must be
// linked before CreateStandard, or both standards would get the default limits with disabled zero
// bounds.
class FailedStandards : public LimitData {
 protected:
  void SetUp() override {
    LimitData::SetUp();
    plugIn_ = std::make_shared<PlugIn>();
    // IEC: energy within 15 % of the preset, delay at most 60 ms.
    plugIn_->store(200,
                   standard(QStringLiteral("IEC"), QStringLiteral("IEC 60601-2-4"),
                            {limit(QStringLiteral("ENGY"), QStringLiteral("X+(X*Y%)"), 15, -15),
                             limit(QStringLiteral("DELY"), QString(), 60, 0)}));
    // AAMI: energy within 10 J of the preset.
    plugIn_->store(200, standard(QStringLiteral("AAMI"), QStringLiteral("AAMI DF80"),
                                 {limit(QStringLiteral("ENGY"), QStringLiteral("X+Y"), 10, -10)}));
    orvanRV1Xtst::GGlobals().SetPlugInPointer(plugIn_);
    // owner_ is a member, so it outlives limits_ for the whole test and CreateStandard always
    // finds it.
    limits_ = limitSetOf(owner_);
    ASSERT_TRUE(limits_->CreateStandard(QStringLiteral("IEC"), QStringLiteral("IEC 60601-2-4")));
    ASSERT_TRUE(limits_->CreateStandard(QStringLiteral("AAMI"), QStringLiteral("AAMI DF80")));

    // The run's selection, by name only: other objects, another order, and
    // one this limit set does not hold.
    selected_->Add(standard(QStringLiteral("AAMI"), QStringLiteral("AAMI DF80")));
    // UL is in the selection but not in the limit set, so it is skipped. AAMI comes before IEC
    // here, which fixes the order of every failed list.
    selected_->Add(standard(QStringLiteral("UL"), QStringLiteral("UL 2601")));
    selected_->Add(standard(QStringLiteral("IEC"), QStringLiteral("IEC 60601-2-4")));
  }

  // FindFailedStandards must answer null, never an empty collection, when nothing fails. The
  // EXPECT_GT check catches that case before the names are compared.
  QStringList failedFor(const QString& key, const QVariant& value, const QVariant& preset) {
    const host::StandardsCollectionPtr failed =
        limits_->FindFailedStandards(std::make_shared<Measurement>(key, value, preset), selected_);
    if (failed) {
      EXPECT_GT(failed->Count(), 0) << "an empty collection instead of Nothing";
    }
    return alphaNames(failed);
  }

  std::shared_ptr<PlugIn> plugIn_;
  std::shared_ptr<TestElement> owner_ = std::make_shared<TestElement>(200);
  std::shared_ptr<CLimitData> limits_;
  host::StandardsCollectionPtr selected_ = std::make_shared<host::StandardsCollection>();
};

// With preset 100, AAMI's X+Y ±10 gives 90..110 and IEC's X+(X*Y%) ±15 gives 85..115. Both ends
// are inclusive: 110 and 115 pass their own band. A string preset "100", a key given as "engy" and
// QVariant() values still match or convert.
TEST_F(FailedStandards, NamesTheOwnStandardsThatTheValueFailsInTheSelectedOrder) {
  const struct {
    const char* key;
    QVariant value;
    QVariant preset;
    QStringList failed;
  } cases[] = {
      {"ENGY", 100.0, 100.0f, {}},
      {"ENGY", 110.0, 100.0f, {}},                       // AAMI's high bound
      {"ENGY", 90.0f, 100.0f, {}},                       // AAMI's low bound
      {"ENGY", 115.0, QStringLiteral("100"), {"AAMI"}},  // IEC's high bound
      {"ENGY", 85.0, 100.0, {"AAMI"}},                   // IEC's low bound
      {"ENGY", 115.5, 100.0, {"AAMI", "IEC"}},
      {"engy", 50.0, 100.0, {"AAMI", "IEC"}},
      {"ENGY", QVariant(), 100.0, {"AAMI", "IEC"}},  // an empty value is 0
      {"ENGY", 10.0, QVariant(), {"IEC"}},           // an empty preset is 0
      {"DELY", 60.0, QVariant(), {}},
      {"DELY", 60.5, QVariant(), {"IEC"}},
      {"PEKI", 1e6, QVariant(), {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(failedFor(QLatin1String(c.key), c.value, c.preset), c.failed)
        << c.key << " " << qPrintable(c.value.toString());

  // 200 against preset 100 fails both standards. Item(1) is the first entry, AAMI, so Item counts
  // from 1.
  const host::StandardsCollectionPtr failed = limits_->FindFailedStandards(
      std::make_shared<Measurement>(QStringLiteral("ENGY"), 200.0, 100.0), selected_);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->Item(1),
            limits_->Standards()->Find(0, QStringLiteral("AAMI"), QStringLiteral("AAMI DF80")))
      << "the limit set's own standard, not the selected one";
}

// A null measurement, a null or empty selection, or a limit set without standards each answer null
// rather than an empty collection.
TEST_F(FailedStandards, NothingToCheckAnswersNothing) {
  const auto measurement = std::make_shared<Measurement>(QStringLiteral("ENGY"), 500.0, 100.0);
  EXPECT_FALSE(limits_->FindFailedStandards(nullptr, selected_));
  EXPECT_FALSE(limits_->FindFailedStandards(measurement, nullptr));
  EXPECT_FALSE(
      limits_->FindFailedStandards(measurement, std::make_shared<host::StandardsCollection>()));
  EXPECT_FALSE(CLimitData().FindFailedStandards(measurement, selected_));
}

TEST_F(FailedStandards, StandardThatCannotCheckCountsAsFailed) {
  auto broken = std::make_shared<BrokenStandard>();
  broken->Init(QStringLiteral("UL"), QStringLiteral("UL 2601"), 1);
  // lend hands over this very object, unlike store, so CreateStandard returns broken itself. UL
  // becomes held and is now checked.
  plugIn_->lend(200, broken);
  ASSERT_EQ(limits_->CreateStandard(QStringLiteral("UL"), QStringLiteral("UL 2601")), broken);
  // 100 against preset 100 passes IEC and AAMI, so the raise from UL's check is the only reason UL
  // is listed.
  EXPECT_EQ(failedFor(QStringLiteral("ENGY"), 100.0, 100.0), QStringList{"UL"});
}

// A value and flag set after creation must survive the round trip. The load goes into a fresh
// ownerless limit set with a null second argument.
TEST_F(LimitData, SavesAndLoadsItsStandardsAsExpectedResult) {
  auto owner = std::make_shared<TestElement>(200);
  auto limits = limitSetOf(owner);
  const host::StandardPtr iec =
      limits->CreateStandard(QStringLiteral("IEC"), QStringLiteral("IEC 60601-2-4"));
  ASSERT_TRUE(iec);
  // FindLimit returns the live limit, so these setters change the standard that Save writes.
  iec->FindLimit(QStringLiteral("ENGY"))->SetValue(host::limitindex::High, 15);
  iec->FindLimit(QStringLiteral("ENGY"))->SetEnabled(host::limitindex::High, true);

  auto document = std::make_shared<host::XmlDocument>();
  const host::XmlElementPtr saved = limits->Save(document);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->TagName(), QStringLiteral("ExpectedResult"));

  CLimitData loaded;
  loaded.Load(saved, nullptr);
  ASSERT_TRUE(loaded.Standards());
  const host::StandardPtr back =
      loaded.Standards()->Find(0, QStringLiteral("IEC"), QStringLiteral("IEC 60601-2-4"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Limits().size(), 4);
  EXPECT_EQ(back->FindLimit(QStringLiteral("ENGY"))->Operator(0), QStringLiteral("X+(X*Y%)"));
  EXPECT_EQ(back->FindLimit(QStringLiteral("ENGY"))->Value(host::limitindex::High), 15.0f);
  EXPECT_TRUE(back->FindLimit(QStringLiteral("ENGY"))->Enabled(host::limitindex::High));
  EXPECT_TRUE(errors().entries().isEmpty());
}

// An ExpectedResult element with no children replaces the created standard with nothing. Save then
// returns null rather than an empty element.
TEST_F(LimitData, ExpectedResultWithoutStandardsLeavesNone) {
  CLimitData limits;
  auto owner = std::make_shared<TestElement>(100);
  limits.Init(owner, true);
  ASSERT_TRUE(limits.CreateStandard(QStringLiteral("IEC"), QStringLiteral("IEC")));
  auto document = std::make_shared<host::XmlDocument>();
  limits.Load(document->CreateElement(QStringLiteral("ExpectedResult")), nullptr);
  EXPECT_FALSE(limits.Standards());
  EXPECT_FALSE(limits.Save(document));
  EXPECT_TRUE(errors().entries().isEmpty());
}

// A "Standards" element is refused with kLimitLoadError, raised to the caller with empty product,
// severity 1 and source "OrvanVPI.CLimitData". Standards() remains the same object. A null element
// is reported instead of raised.
TEST_F(LimitData, ElementOfAnotherNameIsRefusedAndTheStandardsStay) {
  auto owner = std::make_shared<TestElement>(100);
  auto limits = limitSetOf(owner);
  ASSERT_TRUE(limits->CreateStandard(QStringLiteral("IEC"), QStringLiteral("IEC")));
  const host::StandardsCollectionPtr before = limits->Standards();

  auto document = std::make_shared<host::XmlDocument>();
  const host::XmlElementPtr foreign = before->Save(document);  // "Standards", not ours
  EXPECT_EQ(testsupport::errorOf([&] { limits->Load(foreign, nullptr); }),
            orvanRV1Xtst::kLimitLoadError);
  EXPECT_EQ(limits->Standards(), before);
  EXPECT_EQ(before->Count(), 1);
  ASSERT_FALSE(errors().entries().isEmpty());
  const host::ErrorEntry& raised = errors().entries().first();
  EXPECT_EQ(raised.number, orvanRV1Xtst::kLimitLoadError);
  EXPECT_TRUE(raised.product.isEmpty());
  EXPECT_EQ(raised.source, QStringLiteral("OrvanVPI.CLimitData"));
  EXPECT_EQ(raised.severity, 1);
  EXPECT_TRUE(errors().reported().isEmpty());

  limits->Load(nullptr, nullptr);
  ASSERT_EQ(errors().reported().size(), 1) << "any other failure is reported";
  EXPECT_EQ(errors().reported().at(0).source, QStringLiteral("OrvanVPI.CLimitData"));
}

// Loading this document fails and is reported. The collection from before, holding only IEC, stays
// in place.
TEST_F(LimitData, AMalformedExpectedResultIsReportedAndKeepsTheLimits) {
  auto owner = std::make_shared<TestElement>(100);
  auto limits = limitSetOf(owner);
  const host::StandardPtr iec =
      limits->CreateStandard(QStringLiteral("IEC"), QStringLiteral("IEC"));
  ASSERT_TRUE(iec);
  const host::StandardsCollectionPtr before = limits->Standards();

  auto document = std::make_shared<host::XmlDocument>();
  document->LoadXml(QStringLiteral(
      "<ExpectedResult><Standard AlphaName=\"AAMI\" CompleteName=\"AAMI\" Flags=\"1\">"
      "<Limit Key=\"ENGY\" Unit=\"J\" Operator=\"X*Y\" High=\"1\" HighEnabled=\"True\"/>"
      "</Standard></ExpectedResult>"));
  limits->Load(document->DocumentElement(), nullptr);
  ASSERT_EQ(errors().reported().size(), 1);
  EXPECT_EQ(errors().reported().at(0).source, QStringLiteral("OrvanVPI.CLimitData"));
  EXPECT_EQ(limits->Standards(), before);
  EXPECT_EQ(alphaNames(limits->Standards()), QStringList{"IEC"});
  const host::XmlElementPtr saved = limits->Save(std::make_shared<host::XmlDocument>());
  ASSERT_TRUE(saved);
  // One child node means Save still writes only the one IEC standard that was kept.
  EXPECT_EQ(saved->ChildNodes()->Length(), 1) << "the next save still writes the old limits";
}

// Runs for both dialog flags. The copy keeps the flag and drops the owner. It gets its own
// collection and standard objects, so raising DELY in the copy leaves the original at 0.
TEST_F(LimitData, CloneCopiesStandardsAndFlagButNotTheOwner) {
  auto owner = std::make_shared<TestElement>(200);
  for (bool hasDialog : {true, false}) {
    auto limits = limitSetOf(owner, hasDialog);
    const host::StandardPtr iec =
        limits->CreateStandard(QStringLiteral("IEC"), QStringLiteral("IEC"));
    ASSERT_TRUE(iec);
    const host::ILimitDataPtr copy = limits->Clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->HasDialog(), hasDialog);
    EXPECT_FALSE(copy->Owner());
    ASSERT_TRUE(copy->Standards());
    EXPECT_NE(copy->Standards(), limits->Standards());
    const host::StandardPtr copied =
        copy->Standards()->Find(0, QStringLiteral("IEC"), QStringLiteral("IEC"));
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, iec);
    EXPECT_EQ(copied->Limits().size(), 4);
    copied->FindLimit(QStringLiteral("DELY"))->SetValue(host::limitindex::High, 99);
    EXPECT_EQ(iec->FindLimit(QStringLiteral("DELY"))->Value(host::limitindex::High), 0.0f);
  }
  // Cloning a limit set without standards still yields an object, with no collection.
  const host::ILimitDataPtr empty = std::make_shared<CLimitData>()->Clone();
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->Standards());
}

// SetDescription is ignored and Description() stays empty. A limit set made with the dialog flag
// false has no dialog, while a default-constructed one reports HasDialog() true.
TEST_F(LimitData, DescriptionIsAlwaysEmptyAndNoDialogWithoutTheFlag) {
  auto owner = std::make_shared<TestElement>(100);
  auto limits = limitSetOf(owner, false);
  limits->SetDescription(QStringLiteral("anything"));
  EXPECT_TRUE(limits->Description().isEmpty());
  EXPECT_EQ(limits->Owner(), owner);
  EXPECT_FALSE(limits->HasDialog());
  EXPECT_FALSE(limits->CreateDialog());
  EXPECT_TRUE(CLimitData().HasDialog());
}

// With an empty registry the limit view cannot be found. CreateDialog answers null without logging
// an error.
TEST_F(LimitData, WithoutTheHostsLimitViewThereIsNoDialog) {
  testsupport::TemporaryRegistry nothingRegistered;
  auto owner = std::make_shared<TestElement>(100);
  EXPECT_FALSE(limitSetOf(owner)->CreateDialog());
  EXPECT_TRUE(errors().entries().isEmpty());
}

// Only standards in the run's selection are printed, each as "complete (alpha)" text followed by a
// table. For Energy with preset 200 and ±15 %, high is 200 + 200*15% = 230.0 and low is 170.0. The
// measured 198.7 lies inside, hence "Passed". Limits with no bounds or measurement print empty
// cells.
TEST_F(LimitData, PrintsTheSelectedStandardsBesideTheTestsMeasurements) {
  auto owner = std::make_shared<TestElement>(200);
  auto result = std::make_shared<Result>();
  result->add(std::make_shared<Measurement>(QStringLiteral("ENGY"), 198.7f, 200.0f));
  owner->result = result;
  auto limits = limitSetOf(owner);
  auto report = std::make_shared<testsupport::RecordingReport>();
  auto ctx = std::make_shared<host::RunContext>();
  // No standards yet, so nothing at all reaches the report.
  limits->PrintReport(report, ctx);
  EXPECT_TRUE(report->calls().isEmpty()) << "without standards nothing is printed";

  const host::StandardPtr iec =
      limits->CreateStandard(QStringLiteral("IEC"), QStringLiteral("IEC 60601-2-4"));
  ASSERT_TRUE(iec);
  setBounds(*iec->FindLimit(QStringLiteral("ENGY")), 15, -15);
  ASSERT_TRUE(limits->CreateStandard(QStringLiteral("AAMI"), QStringLiteral("AAMI DF80")));
  auto selected = std::make_shared<host::StandardsCollection>();
  selected->Add(standard(QStringLiteral("IEC"), QStringLiteral("IEC 60601-2-4")));
  ctx->setSelectedStandards(selected);

  limits->PrintReport(report, ctx);
  QStringList texts;
  QStringList tables;
  for (const testsupport::ReportCall& call : report->calls()) {
    if (call.name == QLatin1String("Text")) texts.append(call.args.value(0).toString());
    // The third AddTable argument is the table text: cells joined by '|' and rows ended by ';'.
    if (call.name == QLatin1String("AddTable")) tables.append(call.args.value(2).toString());
  }
  EXPECT_EQ(texts, QStringList{"IEC 60601-2-4 (IEC)"});
  ASSERT_EQ(tables.size(), 1);
  EXPECT_EQ(tables.first().toStdString(),
            "|      Energy|230.0|170.0|198.7|J|Passed;|      Delay||||ms|;"
            "|      Peak I||||A|;|      Peak U||||V|;");
  EXPECT_TRUE(errors().entries().isEmpty());

  // A null run context is reported with source "OrvanVPI.CLimitData" and does not throw.
  limits->PrintReport(report, nullptr);
  ASSERT_EQ(errors().reported().size(), 1);
  EXPECT_EQ(errors().reported().at(0).source, QStringLiteral("OrvanVPI.CLimitData"));
}

// The collection outlives the limit set through the standards variable. Releasing the last
// limit-set reference must still unbind it from the owner set here.
TEST_F(LimitData, EndingLetsTheStandardsGoUnbound) {
  auto owner = std::make_shared<TestElement>(100);
  auto limits = limitSetOf(owner);
  ASSERT_TRUE(limits->CreateStandard(QStringLiteral("IEC"), QStringLiteral("IEC")));
  const host::StandardsCollectionPtr standards = limits->Standards();
  standards->SetOwner(owner);
  ASSERT_TRUE(standards->bound());
  limits.reset();
  EXPECT_FALSE(standards->bound());
}

}  // namespace
