/*
 * Holds the behaviour common to the results: measurement lookup and creation, the not-judged
 * reason, the service record, loading and saving the ResultItem element, and the printed result
 * table. Load opens an optional log step, checks the tag, resets the result's own state, walks the
 * children in any order, hands each Measurement child to the overridable LoadMeasurement and
 * unknown tags to LoadOtherChild, then calls EndLoad and reports a status it could not read. Save
 * writes its parts in a fixed order, with hooks for extra attributes, the status text and trailing
 * children. A failing measurement, report row or service record build is caught on its own, so the
 * rest of the work goes on.
 */
#include "results/CResultBase.h"

#include "limits/Standard.h"
#include "limits/StandardsCollection.h"
#include "records/RunObjects.h"
#include "records/ServiceRecord.h"
#include "report/HostReport.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "services/ErrorService.h"
#include "services/HostLog.h"
#include "services/LanguageService.h"
#include "services/NumberFormatter.h"
#include "settings/ErrorHandOn.h"
#include "settings/HostedDialog.h"
#include "settings/ReportTableSequence.h"
#include "typelib/ITestElement.h"
#include "xml/StoredTags.h"
#include "xml/XmlDocument.h"
#include "xml/XmlHelper.h"

namespace orvanRV1Xtst {

namespace {

const QString& kElement = host::storedtag::ResultItem;
const QString& kMtiAttribute = host::storedtag::MTI;
const QString& kCommentElement = host::storedtag::Comment;
const QString& kStatusElement = host::storedtag::Status;
const QString& kMeasurementElement = host::storedtag::Measurement;
const QString& kServiceRecordElement = host::storedtag::ServiceRecord;
const QString kKeyAttribute = QStringLiteral("Key");
const QString& kStandardElement = host::storedtag::Standard;
const QString& kAlphaNameAttribute = host::storedtag::AlphaName;
const QString& kCompleteNameAttribute = host::storedtag::CompleteName;

// Severities passed to RaiseError: a wrong element on load is raised at 4, a document that makes
// no element on save at 3.
constexpr rt::Long kLoadSeverity = 4;
constexpr rt::Long kSaveSeverity = 3;

// Service record flags: "F" when any measurement failed, "NA" for a result that is not applicable,
// and empty otherwise.
const QString kFailedFlag = QStringLiteral("F");
const QString kNotApplicableFlag = QStringLiteral("NA");

}  // namespace

CResultBase::CResultBase(ResultKind kind) : kind_(std::move(kind)) {}

CResultBase::~CResultBase() = default;

host::IMeasurementPtr CResultBase::Measurement(const QVariant& index) {
  return rt::orDefault(
      [&]() -> host::IMeasurementPtr {
        // A text index is a key; any other variant is converted to a number and used as a 1-based
        // position, and a lookup that raises yields the empty pointer instead.
        if (index.typeId() == QMetaType::QString) return MeasurementByKey(index.toString());
        return measurements_.Item(rt::toLong(index));
      },
      host::IMeasurementPtr());
}

QString CResultBase::NotJudgedKey() const {
  // A result with a verdict has no reason. A status-0 result falls back to its kind's never-judged
  // key when no judgement stored a reason, so the key is never empty at status 0.
  if (status_ != host::resultstatus::NotEvaluated) return QString();
  return notJudged_.isEmpty() ? NeverJudgedKey() : notJudged_;
}

QString CResultBase::NotJudgedReason() {
  const QString key = NotJudgedKey();
  if (key.isEmpty()) return QString();
  return host::translated(key);
}

CMeasurementPtr CResultBase::MeasurementByKey(const QString& key) const {
  return measurements_.Contains(key) ? measurements_.Item(key) : nullptr;
}

bool CResultBase::HasMeasuredValue() const {
  // Null entries are skipped; one measurement holding a value is enough.
  for (const CMeasurementPtr& measurement : measurements_)
    if (measurement && measurement->HasValue()) return true;
  return false;
}

CMeasurementPtr CResultBase::AddMeasurement(const MeasurementSpec& spec, const QVariant& preset) {
  auto measurement = std::make_shared<CMeasurement>();
  measurement->Initialize(QLatin1String(spec.key), QLatin1String(spec.description),
                          QLatin1String(spec.unit), spec.valueType);
  measurement->SetValueFormat(QLatin1String(spec.pattern));
  measurement->SetPresetValue(preset);
  // The collection is keyed by the key Initialize gave the measurement, so later lookups by that
  // key find it.
  measurements_.Add(measurement, measurement->Key());
  return measurement;
}

void CResultBase::BuildServiceRecord(const host::TestFilterPtr& filter) {
  rt::ignoreErrors([&] {
    // Nothing is built unless the filter asks for it, and a status-0 result keeps whatever record
    // it already holds.
    if ((com::must(filter).Flags() & host::TestFilter::BuildServiceRecord) == 0) return;
    if (status_ == host::resultstatus::NotEvaluated) return;
    QString flag;
    QString summary;
    if (status_ == host::resultstatus::NotApplicable) {
      flag = kNotApplicableFlag;
    } else {
      // Each non-empty value text is appended after a slash, so texts "70" and "5.0" give
      // "/70/5.0". Any failed measurement sets the flag to "F".
      for (const CMeasurementPtr& measurement : measurements_) {
        QString text;
        rt::Long status = 0;
        // A measurement whose text cannot be read adds nothing and keeps status 0, so it cannot
        // set the flag.
        rt::ignoreErrors([&] { com::must(measurement).GetValueText(text, status); });
        if (status == host::resultstatus::Failed) flag = kFailedFlag;
        if (!text.isEmpty()) summary += u'/' + text;
      }
    }
    // The new record replaces the one held even when Build then fails inside the outer
    // ignoreErrors.
    serviceRecord_ = std::make_shared<host::ServiceRecord>();
    serviceRecord_->Build(filter, flag, summary);
  });
}

void CResultBase::SkipDiscardingVerdicts() {
  // SetVerdict with status 3 also clears the stored reason.
  SetVerdict(host::resultstatus::NotApplicable);
  for (const CMeasurementPtr& measurement : measurements_) {
    // Each measurement goes back to status 0 with no reason and no value. Because status 3 is not
    // a pass or fail verdict, HasMeasuredValue is now false and Save writes no measurements.
    measurement->SetNotJudged(QString());
    measurement->SetValue(QVariant());
  }
}

void CResultBase::BuildServiceRecordOf(const host::ITestElementPtr& test) {
  // A test whose filter cannot be read passes an empty filter.
  BuildServiceRecord(
      rt::orDefault([&] { return com::must(test).Filter(); }, host::TestFilterPtr()));
}

host::IDialogPtr CResultBase::CreateDialog() {
  // The dialog hosts the control named by the kind and receives this result as a variant; a
  // failure gives no dialog.
  return rt::orDefault(
      [&] { return hostedDialog(kind_.dialogProgId, com::toVariantOf(shared_from_this())); },
      host::IDialogPtr());
}

// --- stored form --------------------------------------------------------------

void CResultBase::Load(const host::XmlElementPtr& ixeIn, const host::HostLogPtr& iprLog) {
  // Zero means no log step was opened, so neither path ends one.
  rt::Long step = 0;
  rt::onError(
      [&] {
        if (iprLog) {
          const QString text = host::translated(kind_.loadingTextKey);
          step = iprLog->BeginStep(text, QString());
        }
        host::XmlElement& element = com::must(ixeIn);
        if (element.TagName() != kElement)
          host::errors().RaiseError(host::kProduct, kResultLoadError, kind_.source, kLoadSeverity);
        const QString mti = element.Attribute(kMtiAttribute);
        // An empty MTI attribute leaves the index held before the load.
        if (!mti.isEmpty()) mtiId_ = rt::toLong(rt::val(mti));
        BeginLoad(element);
        // Only the result's own state is reset here, after BeginLoad. The measurements are not
        // cleared, so one absent from the element keeps its current value and status.
        comment_.clear();
        statusText_.clear();
        notJudged_.clear();
        judgedBy_.reset();
        status_ = host::resultstatus::NotEvaluated;
        const bool statusRead = LoadChildren(element, iprLog);
        EndLoad();
        // Runs after EndLoad, so a hook cannot keep a status that failed the check.
        if (!statusRead) ReportUnreadStatus();
        if (step != 0) iprLog->EndStep(step);
      },
      [&](const rt::RuntimeError& error) {
        // Ending the step must not hide the load error, so its own failure is ignored before the
        // error is handed on or reported.
        if (step != 0) rt::ignoreErrors([&] { iprLog->EndStep(step); });
        handOnOrReport(error, kResultLoadError, kind_.source);
      });
}

bool CResultBase::LoadChildren(host::XmlElement& element, const host::HostLogPtr& log) {
  const host::XmlNodeListPtr children = element.ChildNodes();
  const rt::Long count = com::must(children).Length();
  // An empty element is a result never evaluated; one that holds anything
  // holds its status too.
  bool statusRead = count == 0;
  for (rt::Long i = 0; i < count; ++i) {
    const host::XmlElementPtr child = children->Item(i);
    const QString tag = com::must(child).TagName();
    if (tag == kCommentElement) {
      comment_ = child->Text();
    } else if (tag == kStatusElement) {
      const host::XmlHelperPtr helper = host::XmlHelper::instance();
      helper->ReadStatus(child, status_, statusText_);
      // A Status counts only if the helper finds one and its code lies in the range from not
      // evaluated to not applicable. With several Status children, the last one decides.
      statusRead = helper->HoldsStatus(child) && status_ >= host::resultstatus::NotEvaluated &&
                   status_ <= host::resultstatus::NotApplicable;
      // Only a status-0 result takes the status text as its not-judged reason.
      notJudged_ = status_ == host::resultstatus::NotEvaluated ? statusText_ : QString();
    } else if (tag == kStandardElement) {
      auto named = std::make_shared<host::Standard>();
      named->Init(child->Attribute(kAlphaNameAttribute), child->Attribute(kCompleteNameAttribute),
                  0);
      // The collection is created on the first Standard child. Load reset it beforehand, so
      // standards do not build up across loads.
      if (!judgedBy_) judgedBy_ = std::make_shared<host::StandardsCollection>();
      judgedBy_->Add(named);
    } else if (tag == kMeasurementElement) {
      LoadMeasurementChild(child, log);
    } else if (tag == kServiceRecordElement) {
      // A stored service record replaces the one held.
      serviceRecord_ = std::make_shared<host::ServiceRecord>();
      serviceRecord_->Load(child, log);
    } else {
      LoadOtherChild(tag, child, log);
    }
  }
  return statusRead;
}

void CResultBase::ReportUnreadStatus() {
  // Even a code read out of range falls back to 0.
  status_ = host::resultstatus::NotEvaluated;
  rt::ignoreErrors([&] {
    host::errors().ReportError(
        rt::RuntimeError(kResultLoadError, kind_.source,
                         QStringLiteral("The result's status could not be read; the result counts "
                                        "as not evaluated, and its measurements are kept")),
        kind_.source);
  });
}

void CResultBase::LoadMeasurementChild(const host::XmlElementPtr& child,
                                       const host::HostLogPtr& log) {
  // Errors are handled per child, so the walk goes on with the next child.
  rt::onError([&] { LoadMeasurement(child, log); },
              [&](const rt::RuntimeError& error) {
                // A measurement that refused its element is skipped; one
                // the result cannot take is reported, and the load goes on.
                if (error.Number() == kMeasurementLoadError) return;
                host::errors().ReportError(error, kind_.source);
              });
}

void CResultBase::LoadMeasurement(const host::XmlElementPtr& child, const host::HostLogPtr& log) {
  const QString key = com::must(child).Attribute(kKeyAttribute);
  const CMeasurementPtr measurement = MeasurementByKey(key);
  // An unknown key raises InvalidCall naming the key. LoadMeasurementChild reports it, since it is
  // not kMeasurementLoadError.
  if (!measurement)
    rt::raise(rt::err::InvalidCall, kind_.source,
              QStringLiteral("The result holds no measurement \"%1\"").arg(key));
  measurement->Load(child, log);
}

host::XmlElementPtr CResultBase::Save(const host::XmlDocumentPtr& ixdOwner) {
  return rt::onError(
      [&]() -> host::XmlElementPtr {
        const host::XmlElementPtr element = com::must(ixdOwner).CreateElement(kElement);
        if (!element)
          host::errors().RaiseError(host::kProduct, kResultSaveError, kind_.source, kSaveSeverity);
        // Zero or a negative index writes no MTI attribute.
        if (mtiId_ > 0)
          element->SetAttribute(kMtiAttribute,
                                host::NumberFormatter::instance()->NumberText(mtiId_));
        SaveAttributes(*element);
        // A result not judged says why with its status.
        const QString statusText =
            status_ == host::resultstatus::NotEvaluated ? notJudged_ : SavedStatusText();
        // WriteStatus may return no element, and then the result has no Status child.
        if (host::XmlElementPtr status =
                host::XmlHelper::instance()->WriteStatus(ixdOwner, status_, statusText))
          element->AppendChild(status);
        if (judgedBy_) {
          for (const host::StandardPtr& standard : *judgedBy_) {
            const host::XmlElementPtr named = ixdOwner->CreateElement(kStandardElement);
            named->SetAttribute(kAlphaNameAttribute, standard->AlphaName());
            named->SetAttribute(kCompleteNameAttribute, standard->CompleteName());
            element->AppendChild(named);
          }
        }
        if (!comment_.isEmpty()) element->AddChild(kCommentElement, comment_);
        if (serviceRecord_) {
          if (host::XmlElementPtr record = serviceRecord_->Save(ixdOwner))
            element->AppendChild(record);
        }
        if (SavesMeasurements()) {
          for (const CMeasurementPtr& measurement : measurements_)
            if (host::XmlElementPtr stored = com::must(measurement).Save(ixdOwner))
              element->AppendChild(stored);
        }
        SaveAfterMeasurements(*element, ixdOwner);
        return element;
      },
      [&](const rt::RuntimeError& error) -> host::XmlElementPtr {
        // Any failure in the steps above hands the error on or reports it, and returns no element.
        handOnOrReport(error, kResultSaveError, kind_.source);
        return nullptr;
      });
}

// --- printed table ------------------------------------------------------------

QString CResultBase::BuildReportHeader(host::HostReport& report) {
  // Four columns: result, preset value, value and unit.
  return reporttable::header({reporttable::translate(report, QStringLiteral("312::Result:")),
                              reporttable::translate(report, QStringLiteral("20150::Preset Value")),
                              reporttable::translate(report, QStringLiteral("231::Value")),
                              reporttable::translate(report, QStringLiteral("234::Unit"))});
}

QString CResultBase::BuildReportRows(host::HostReport& report) {
  QString rows;
  for (const CMeasurementPtr& measurement : measurements_)
    rows += rt::orDefault([&] { return com::must(measurement).GetReportLine(report); }, QString());
  return rows;
}

void CResultBase::PrintReport(const host::HostReportPtr& iarReport, const QVariant&) {
  if (!iarReport) return;
  host::HostReport& report = *iarReport;
  const QString header = BuildReportHeader(report);
  const reporttable::Shape shape = reporttable::Shape::ResultTable;
  const QString format = reporttable::columnFormat(
      shape, reporttable::pageWidth(report, reporttable::shapeNumber(shape)));
  const QString rows = BuildReportRows(report);
  // An empty row set, for example when only failed rows are asked for and none failed, prints no
  // table. PrintAfterTable still runs.
  if (!rows.isEmpty()) reporttable::addTable(report, format, header, rows);
  PrintAfterTable(iarReport);
}

}  // namespace orvanRV1Xtst
