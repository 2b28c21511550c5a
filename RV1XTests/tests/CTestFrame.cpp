// The test element's life: construction, the host's interface delegated to
// the base object, cloning, loading, saving, printing, Perform with its
// guide window, and the result's making and finishing.
#include "tests/CTestFrame.h"

#include "limits/StandardsCollection.h"
#include "results/CResultBase.h"
#include "runtime/ErrorHandling.h"
#include "services/ErrorService.h"
#include "services/LanguageService.h"
#include "settings/CLimitData.h"
#include "settings/MtiRegistration.h"
#include "tests/FRV1XTestGuide.h"
#include "typelib/ILimitData.h"
#include "xml/StoredTags.h"
#include "xml/XmlDocument.h"

namespace orvanRV1Xtst {

// Only stores the kind; Construct must run after the element is owned by a shared_ptr, because its
// steps call Self(), and shared_from_this needs an owner.
CTestFrame::CTestFrame(TestClassKind kind) : kind_(std::move(kind)) {}

CTestFrame::~CTestFrame() = default;

void CTestFrame::Construct() {
  base_ = std::make_shared<host::TestElementBase>();
  // The base object is set up from the class kind's test ID; the configuration and the limit set
  // are attached to it afterwards.
  base_->Initialize(host::kProduct, kind_.testID, 0);
  base_->SetConfiguration(NewConfiguration());
  auto limits = std::make_shared<CLimitData>();
  // The true gives this first limit set a dialog; Initialize may swap it for one made with false.
  limits->Init(Self(), true);
  base_->SetLimits(limits);
}

host::ITestElementPtr CTestFrame::Self() {
  return shared_from_this();
}

host::TestElementBase& CTestFrame::Base() {
  // com::must raises when base_ is empty, as it is between CopyFrom's reset step and its copy
  // step.
  return com::must(base_);
}

// --- the host's interface, delegated -------------------------------------

QString CTestFrame::PlugInID() {
  return Base().PlugInID();
}

rt::Long CTestFrame::TestID() {
  return Base().TestID();
}

rt::Long CTestFrame::ID() {
  return Base().ID();
}

void CTestFrame::SetID(rt::Long id) {
  Base().SetID(id);
}

host::ITestElementPtr CTestFrame::Parent() {
  return Base().Parent();
}

void CTestFrame::SetParent(const host::ITestElementPtr& parent) {
  rt::ignoreErrors([&] { Base().SetParent(parent); });
}

host::TestInfoPtr CTestFrame::Info() {
  return Base().Info();
}

host::TestFilterPtr CTestFrame::Filter() {
  // A failing Filter gives an empty filter pointer instead of an error.
  return rt::orDefault([&] { return Base().Filter(); }, host::TestFilterPtr());
}

host::IResultDataPtr CTestFrame::Result() {
  return Base().Result();
}

host::ILimitDataPtr CTestFrame::Limits() {
  return Base().Limits();
}

host::IConfigDataPtr CTestFrame::Configuration() {
  return Base().Configuration();
}

void CTestFrame::Initialize(const QVariant& a, const QVariant& b, const QVariant& c) {
  rt::ignoreErrors([&] { Base().Initialize(a, b, c); });
  // Only for kinds with limitsWithoutDialog: the set made in Construct is replaced by one of the
  // element's own without a dialog.
  if (!kind_.limitsWithoutDialog) return;
  rt::ignoreErrors([&] {
    auto limits = std::make_shared<CLimitData>();
    limits->Init(Self(), false);
    Base().SetLimits(limits);
  });
}

void CTestFrame::QuerySetParent(const host::ITestElementPtr&, bool& allowed) {
  // Every parent is accepted.
  allowed = true;
}

void CTestFrame::Terminate() {
  rt::ignoreErrors([&] { Base().Terminate(); });
}

void CTestFrame::UpdateReferences() {
  rt::ignoreErrors([&] {
    // The limit set's standards are re-owned by this element; with no limit set nothing happens,
    // and a set without standards raises inside the ignored block.
    if (const host::ILimitDataPtr limits = Base().Limits())
      com::must(limits->Standards()).SetOwner(Self());
  });
}

QVariant CTestFrame::GetMeasurementList() {
  // A kind with no rows gives an empty variant, not an empty list.
  if (kind_.measurements.empty()) return QVariant();
  QVariantList rows;
  for (const MeasurementListRow& row : kind_.measurements)
    rows.append(QStringList{QLatin1String(row.key), host::translated(QLatin1String(row.caption))});
  return rows;
}

// --- copies ----------------------------------------------------------------

host::TestElementBasePtr CTestFrame::BaseCopy() {
  return Base().Copy();
}

void CTestFrame::CopyFrom(const std::shared_ptr<CTestFrame>& source) {
  // Each step runs even when an earlier one fails; the old base object is terminated before it is
  // released.
  rt::ignoreErrorsEach([&] { Base().Terminate(); }, [&] { base_.reset(); },
                       [&] { base_ = com::must(source).BaseCopy(); },
                       [&] {
                         // The copied limit set belongs to the copy, and keeps its dialog.
                         const auto limits = std::dynamic_pointer_cast<CLimitData>(Base().Limits());
                         // The cast gives null for a limit set of another class, and must then
                         // raises inside the ignored step.
                         com::must(limits).Init(Self(), limits->HasDialog());
                       });
}

host::ITestElementPtr CTestFrame::Clone() {
  return rt::onError(
      [&]() -> host::ITestElementPtr {
        // NewInstance goes through Create, so the copy starts with a base object of its own, which
        // CopyFrom terminates and replaces.
        const std::shared_ptr<CTestFrame> copy = NewInstance();
        copy->CopyFrom(shared_from_this());
        return copy;
      },
      [&](const rt::RuntimeError& error) -> host::ITestElementPtr {
        host::errors().ReportError(error, kind_.source);
        return nullptr;
      });
}

// --- stored form and report ----------------------------------------------

void CTestFrame::HandOnOrReport(const rt::RuntimeError& error,
                                std::initializer_list<rt::Long> handedOn) {
  host::ErrorService& errors = host::errors();
  // A matching number first passes the pending error on; ReportError follows in every case.
  for (rt::Long number : handedOn)
    if (error.Number() == number) errors.PassOnPendingError();
  errors.ReportError(error, kind_.source);
}

void CTestFrame::Load(const host::XmlElementPtr& ixeIn, const host::HostLogPtr& iprLog) {
  rt::onError(
      [&] {
        // A null element is not a result item, but Load is still handed it.
        const bool result = ixeIn && ixeIn->TagName() == host::storedtag::ResultItem;
        // The fresh result must be the base object's before Load, so the stored values go into a
        // result of the current configuration.
        if (result) FreshResultForLoad();
        Base().Load(ixeIn, iprLog);
        // The loaded result becomes the record that KeepRecord puts back after a Perform that ends
        // without a final result.
        if (result) recordedResult_ = std::dynamic_pointer_cast<CResultBase>(Base().Result());
      },
      [&](const rt::RuntimeError& error) {
        using namespace host::elementerr;
        HandOnOrReport(error, {NoElement, UnknownPart, NoPartObject, PartLoadFailed});
      });
}

void CTestFrame::Save(const host::XmlDocumentPtr& ixdOwner, const QVariant& x,
                      host::XmlElementPtr& element) {
  // Cleared first so that a failing Save leaves no element behind.
  element = nullptr;
  rt::onError([&] { element = Base().Save(ixdOwner, x); },
              [&](const rt::RuntimeError& error) {
                element = nullptr;
                HandOnOrReport(error, {host::elementerr::SaveFailed});
              });
}

void CTestFrame::PrintReport(const host::HostReportPtr& a, const QVariant& b) {
  rt::ignoreErrors([&] { Base().PrintReport(a, b); });
}

// --- the result --------------------------------------------------------------

void CTestFrame::InitResult(bool force) {
  // With force, or when the base object has none, a new result is built; otherwise the base
  // object's result is adopted, and the cast leaves result_ null if it is of another class.
  if (!Base().Result() || force) {
    const std::shared_ptr<CResultBase> result = NewResult();
    InitializeResult(*result);
    result_ = result;
    Base().SetResult(result);
  } else {
    result_ = std::dynamic_pointer_cast<CResultBase>(Base().Result());
  }
}

bool CTestFrame::ResultMeasured() {
  return result_ && result_->HasMeasuredValue();
}

void CTestFrame::FinishResult(const CMtiData2Ptr& mti) {
  rt::ignoreErrors([&] {
    // Drop is checked before keep, so Abort or Skip wins over an earlier run's keep and leaves the
    // base object without a result.
    if (mfDrop) {
      finishedResult_.reset();
      result_.reset();
      Base().SetResult(nullptr);
      return;
    }
    if (!mfKeep || !result_) return;
    // Passing through the test again without a new verdict changes nothing
    // but the identity, when the operator changed it.
    if (finishedResult_.lock() == result_) {
      RecordIdentity(*result_, mti);
      return;
    }
    // A run that measured nothing leaves the result not evaluated: no
    // identity is recorded for it and the context is not told.
    if (!mfNA && !ResultMeasured()) return;
    // Each step on its own: an identity the host cannot record does not
    // keep the host from hearing that the test is done.
    const std::shared_ptr<CResultBase> result = result_;
    // Held weakly, so finishedResult_ never keeps a replaced result alive.
    finishedResult_ = result;
    recordedResult_ = result;
    rt::ignoreErrorsEach(
        [&] { Base().SetResult(result); }, [&] { UpdateResultStatus(*result, mfNA); },
        [&] { result->SetMTIID(MMiscUtils::RegisterMti(Context().MtiList(), mti)); },
        [&] { Context().Notify(Self()); });
  });
}

void CTestFrame::RecordIdentity(CResultBase& result, const CMtiData2Ptr& mti) {
  if (!mti) return;
  rt::ignoreErrors([&] {
    const host::MtiListPtr list = Context().MtiList();
    const CMtiData2Ptr recorded =
        result.MTIID() > 0 ? MMiscUtils::GetMtiData(list, result.MTIID()) : nullptr;
    // An identity equal in type, serial and firmware to the recorded one changes nothing; any
    // difference registers the new one.
    if (recorded && recorded->MtiType() == mti->MtiType() && recorded->Serial() == mti->Serial() &&
        recorded->Firmware() == mti->Firmware())
      return;
    const rt::Long index = MMiscUtils::RegisterMti(list, mti);
    if (index != MMiscUtils::kNotRegistered) result.SetMTIID(index);
  });
}

void CTestFrame::KeepRecord() {
  rt::ignoreErrors([&] {
    // Nothing to do without a record, or when the record already is the base object's result.
    if (!recordedResult_ || Base().Result() == recordedResult_) return;
    result_ = recordedResult_;
    Base().SetResult(recordedResult_);
  });
}

// --- Perform -------------------------------------------------------------------

host::RunContext& CTestFrame::Context() {
  return com::must(ctx_);
}

FRV1XTestGuide& CTestFrame::Guide() {
  return com::must(mfrmTestGuide);
}

QList<rt::Integer> CTestFrame::AllSteps() const {
  QList<rt::Integer> steps;
  // With stepCount_ 3 this gives {1, 2, 3}; with 0 an empty list.
  for (rt::Integer step = 1; step <= stepCount_; ++step) steps.append(step);
  return steps;
}

bool CTestFrame::HasResultForGuide() {
  const host::IResultDataPtr result = Base().Result();
  // A NotEvaluated result counts as none for the window.
  return result && result->Status() != host::resultstatus::NotEvaluated;
}

void CTestFrame::InitGuideWith(const QStringList& steps) {
  // Set before InitGuide, so AllSteps later matches the steps the guide was given.
  stepCount_ = static_cast<rt::Integer>(steps.size());
  Guide().InitGuide(Self(), ctx_, steps);
}

void CTestFrame::FillGuide(bool hasResult) {
  Guide().SetRunState(runstate::Idle, hasResult);
  InitGuideWith(BuildInstructionSteps());
  Guide().ShowResultStatus(Base().Result());
}

void CTestFrame::Perform(const host::RunContextPtr& ctx) {
  rt::onError(
      [&] {
        bool mayRun = false;
        // A refusal returns before any window is made, so no navigation code is written.
        com::must(ctx).MayRun(Self(), mayRun);
        if (!mayRun) return;
        InitResult(false);
        bool hasResult = HasResultForGuide();
        if (!Base().Result()) {
          Base().SetResult(NewResult());
          hasResult = false;
        }
        ctx_ = ctx;
        // Reset for each Perform, unlike the verdict flags.
        navigated_ = false;
        measuredHere_ = false;
        mfrmTestGuide = std::make_shared<FRV1XTestGuide>();
        ConnectGuide(*mfrmTestGuide);
        mfrmTestGuide->Load();
        FillGuide(hasResult);
        // Returns when the window closes; the guide's handlers run while it is shown.
        mfrmTestGuide->Show(ui::form::Modal);
        // A window that went without the operator's choice was left as by
        // Abort: the host must not go on as if the test were done.
        if (!navigated_) mfrmTestGuide_AbortTest();
        // The identity is read before Unload, while the window still holds it.
        const CMtiData2Ptr mti = mfrmTestGuide->GetGuideMtiData();
        rt::ignoreErrors([&] { mfrmTestGuide->Unload(); });
        mfrmTestGuide.reset();
        FinishResult(mti);
        // After a drop or a run without a final result, this puts the loaded or last finished
        // record back as the base object's result.
        KeepRecord();
      },
      [&](const rt::RuntimeError& error) { PerformFailure(error); });
}

}  // namespace orvanRV1Xtst
