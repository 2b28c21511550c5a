/*
 * Keeps one measured quantity of a result: its key, description, unit, value type, value, preset
 * value, status and status text. It checks the value against limits, formats its texts for display
 * and for the report, and reads and writes its stored XML form. ValidateLimits walks a standard's
 * limits of this measurement's LimitKey, and CheckLimits compares the value with each enabled
 * bound. FindLimitValue picks the tightest enabled bound for GetLimitValue to show, and StatusBy
 * asks the limit set which selected standards fail. Load reads the elements Save writes, and both
 * hand errors to handOnOrReport.
 */
#include "results/CMeasurement.h"

#include "limits/Limit.h"
#include "limits/Standard.h"
#include "limits/StandardsCollection.h"
#include "report/HostReport.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "runtime/NumberDisplay.h"
#include "services/ErrorService.h"
#include "services/HostLog.h"
#include "services/LanguageService.h"
#include "services/NumberFormatter.h"
#include "settings/ErrorHandOn.h"
#include "settings/ReportTableSequence.h"
#include "typelib/ILimitData.h"
#include "xml/StoredTags.h"
#include "xml/XmlDocument.h"
#include "xml/XmlHelper.h"

namespace orvanRV1Xtst {

namespace {

// The source named in load and save errors.
const QString kSource = QStringLiteral("RV1XTests.CMeasurement");
// A text key whose two places take the relative and the absolute bound texts in GetLimitValue.
const QString kEitherTolerance = QStringLiteral("20672::%%1 or %%2");
const QString& kElement = host::storedtag::Measurement;
const QString kKeyAttribute = QStringLiteral("Key");
const QString& kDescriptionElement = host::storedtag::Description;
const QString& kValueElement = host::storedtag::Value;
const QString& kUnitElement = host::storedtag::Unit;
const QString& kStatusElement = host::storedtag::Status;
// The log message written when a stored measurement has no key.
const QString kMissingKey = QStringLiteral("Can not load a measurement because its key is missing");

// Severities passed to the error service and the log for each load or save failure.
constexpr rt::Long kWrongElementSeverity = 4;
constexpr rt::Long kMissingKeySeverity = 2;
constexpr rt::Long kSaveSeverity = 4;

// The report's option bit that asks for failed measurements only.
constexpr rt::Long kFailedOnly = 16;

// A shock-advisory step's key begins so; its Boolean shows as an advice.
const QString kShockStepPrefix = QStringLiteral("::");
// Text keys shown for true and false on a shock-advisory step.
const QString kShock = QStringLiteral("20247::Shock");
const QString kNoShock = QStringLiteral("20248::No shock");

// Only number and whole-number values take limits; SupportsLimit and GetValueText both decide by
// this.
bool limitsApply(rt::Long valueType) {
  return valueType == valuetype::Number || valueType == valuetype::WholeNumber;
}

}  // namespace

CMeasurement::CMeasurement() = default;
CMeasurement::~CMeasurement() = default;

// Sets only the identity and the value type, leaving value and status untouched.
void CMeasurement::Initialize(const QString& key, const QString& description, const QString& unit,
                              rt::Long valueType) {
  key_ = key;
  description_ = description;
  unit_ = unit;
  valueType_ = valueType;
}

QString CMeasurement::Description() {
  // The description is kept as a text key and translated on each call.
  return host::translated(description_);
}

bool CMeasurement::HasValue() const {
  return !rt::isEmpty(value_);
}

QString CMeasurement::NotJudgedReason() {
  // A reason is given only for a NotEvaluated measurement that holds a status text; any other
  // status gives empty even if a text remains.
  if (status_ != host::resultstatus::NotEvaluated || statusText_.isEmpty()) return QString();
  return host::translated(statusText_);
}

// --- limits -----------------------------------------------------------------

rt::Single CMeasurement::CalculateLimitValue(const host::LimitPtr& limit, rt::Integer index) {
  // A relative limit computes its bound from the preset value; any other limit gives its own
  // value. Any error gives 0.
  return rt::orDefault(
      [&] {
        if (auto relative = com::queryInterface<host::IRelativeLimit>(limit))
          return relative->ValueForPreset(rt::toSingle(presetValue_), index);
        return com::must(limit).Value(index);
      },
      rt::Single(0));
}

rt::Integer CMeasurement::CheckLimits(const host::LimitPtr& limit) {
  // These defaults of 0 and false stand in for any read that fails.
  rt::Single value = 0;
  rt::Single high = 0;
  rt::Single low = 0;
  bool highEnabled = false;
  bool lowEnabled = false;
  // A reading beyond the single range stays on its side of every bound.
  rt::ignoreErrorsEach([&] { value = rt::toSingleSaturated(value_); },
                       [&] { high = CalculateLimitValue(limit, host::limitindex::High); },
                       [&] { low = CalculateLimitValue(limit, host::limitindex::Low); },
                       [&] { highEnabled = com::must(limit).Enabled(host::limitindex::High); },
                       [&] { lowEnabled = com::must(limit).Enabled(host::limitindex::Low); });
  // Comparisons are strict: with a high bound of 5.0 and a value of 5.0 the result is 0, which is
  // a not-failed 0 rather than a pass status.
  if (highEnabled && value > high) return host::resultstatus::Failed;
  if (lowEnabled && value < low) return host::resultstatus::Failed;
  return 0;
}

rt::Integer CMeasurement::ValidateLimits(const host::StandardPtr& standard) {
  // The status stays 0 when no limit carries this key.
  rt::Integer status = 0;
  rt::ignoreErrors([&] {
    for (const host::LimitPtr& limit : com::must(standard).Limits()) {
      // The key compare here is case-sensitive, unlike the match in the result's judgement.
      if (com::must(limit).Key() != LimitKey()) continue;
      status = CheckLimits(limit);
      // The first failing limit ends the walk; otherwise the last matching limit's answer stands.
      if (status == host::resultstatus::Failed) break;
    }
  });
  return status;
}

void CMeasurement::FindLimitValue(rt::Integer index, const host::StandardPtr& standard,
                                  bool relative, bool& found, rt::Single& value, QString& unit,
                                  std::optional<rt::Single>& absolute) {
  rt::ignoreErrors([&] {
    for (const host::LimitPtr& limit : com::must(standard).Limits()) {
      // Each limit is tried on its own, so an error skips only that limit.
      rt::ignoreErrors([&] {
        if (com::must(limit).Key() != LimitKey() || !limit->Enabled(index)) return;
        rt::Single candidate = 0;
        QString candidateUnit = unit_;
        std::optional<rt::Single> candidateAbsolute;
        auto relativeLimit = com::queryInterface<host::IRelativeLimit>(limit);
        // The relative form is used only when the caller asks for it and the limit supports it.
        if (relativeLimit && relative) {
          candidate = relativeLimit->ValueForPreset(rt::toSingle(presetValue_), index);
        } else {
          candidate = limit->Value(index);
          const QString op = limit->Operator(0);
          // A percent operator makes the bound's unit "%".
          if (op.contains(u'%')) candidateUnit = QStringLiteral("%");
          // Such a bound has an absolute tolerance beside its relative one.
          if (op == host::kGreaterToleranceOperator) candidateAbsolute = limit->Absolute(index);
        }
        // The tighter bound wins; of two equal ones the first keeps its unit.
        const bool tighter =
            index == host::limitindex::High ? candidate < value : candidate > value;
        // For high bounds 10 then 8, 8 wins; for low bounds 2 then 3, 3 wins. Of two equal bounds,
        // the first keeps its value, unit and absolute tolerance.
        if (found && !tighter) return;
        value = candidate;
        unit = candidateUnit;
        absolute = candidateAbsolute;
        found = true;
      });
    }
  });
}

QVariant CMeasurement::GetLimitValue(const host::StandardPtr& standard, rt::Integer index,
                                     rt::Long flags) {
  bool found = false;
  rt::Single value = 0;
  QString unit;
  std::optional<rt::Single> absolute;
  FindLimitValue(index, standard, (flags & host::valueflag::Relative) != 0, found, value, unit,
                 absolute);
  // Gives Nothing when no enabled limit carries the key.
  if (!found) return QVariant();
  // Without AsText, the bound is returned as a single.
  if ((flags & host::valueflag::AsText) == 0) return QVariant::fromValue(value);
  const bool withUnit = (flags & host::valueflag::WithUnit) != 0;
  const auto shown = [&](rt::Single number, const QString& itsUnit) {
    // A formatting error gives empty text, and the unit is still appended when asked for.
    QString text = rt::orDefault([&] { return rt::formatNumber(number, valueFormat_); }, QString());
    if (withUnit) text += u' ' + itsUnit;
    return text;
  };
  const QString text = shown(value, unit);
  // "15.0 % or 3.0 J": the greater of a relative and an absolute tolerance
  // is never shown as its relative half alone.
  if (absolute) return host::translated(kEitherTolerance, {text, shown(*absolute, unit_)});
  return text;
}

QVariant CMeasurement::GetResultValue(rt::Long flags) {
  // Without AsText, the stored value is returned as it is.
  if ((flags & host::valueflag::AsText) == 0) return value_;
  QString text = FormatValue(value_);
  if ((flags & host::valueflag::WithUnit) != 0 && !unit_.isEmpty()) text += u' ' + unit_;
  return text;
}

// The index is ignored, so every bound answers the same.
bool CMeasurement::SupportsLimit(rt::Integer) {
  return limitsApply(valueType_);
}

void CMeasurement::CalculateStatus(const host::ILimitDataPtr& limits,
                                   const host::StandardsCollectionPtr& selected) {
  // Clearing the text makes NotJudgedReason empty after any recalculation.
  status_ = StatusBy(limits, selected);
  statusText_.clear();
}

rt::Long CMeasurement::StatusBy(const host::ILimitDataPtr& limits,
                                const host::StandardsCollectionPtr& selected) {
  rt::Long status = host::resultstatus::Passed;
  // The limit set looks at the measurement only during the call, so one that
  // no reference owns is lent without ownership.
  CMeasurementPtr self = weak_from_this().lock();
  // The aliasing constructor with an empty owner lends this object without ownership, so the
  // pointer is good only during the call.
  if (!self) self = CMeasurementPtr(CMeasurementPtr(), this);
  rt::ignoreErrors([&] {
    const host::StandardsCollectionPtr failed =
        com::must(limits).FindFailedStandards(self, selected);
    // Any failing standard fails the measurement; if the call itself fails, the status stays
    // Passed.
    if (failed && failed->Count() > 0) status = host::resultstatus::Failed;
  });
  return status;
}

// --- texts --------------------------------------------------------------------

QString CMeasurement::FormatValue(const QVariant& value) {
  return rt::orDefault(
      [&]() -> QString {
        // An empty value shows as empty text.
        if (rt::isEmpty(value)) return QString();
        // A Boolean on a key starting "::" shows as the translated shock advice.
        if (valueType_ == valuetype::Boolean && key_.startsWith(kShockStepPrefix))
          return host::translated(rt::toBoolean(value) ? kShock : kNoShock);
        // The times are shown from their shortest stored text, so that the
        // user's decimal separator never cuts off their fraction.
        if (key_ == QLatin1String("CHTI") || key_ == QLatin1String("DELY"))
          return rt::format(rt::val(rt::numberText(value)), valueFormat_);
        // Any formatting error gives empty text.
        return rt::format(value, valueFormat_);
      },
      QString());
}

void CMeasurement::GetValueText(QString& text, rt::Long& status) {
  rt::ignoreErrors([&] {
    // Numbers go through the shared number formatter, Booleans give the untranslated "True" or
    // "False", and anything else is shown as a string. An error leaves the text as it was passed
    // in, and the status is copied either way.
    if (limitsApply(valueType_))
      text = host::NumberFormatter::instance()->NumberText(value_);
    else if (valueType_ == valuetype::Boolean)
      text = rt::orDefault([&] { return rt::toBoolean(value_); }, false) ? QStringLiteral("True")
                                                                         : QStringLiteral("False");
    else
      text = rt::cstr(value_);
  });
  status = status_;
}

QString CMeasurement::GetReportLine(host::HostReport& report) {
  const rt::Long options = rt::orDefault([&] { return report.OptionFlags(); }, rt::Long(0));
  // With option bit 16 set, only failed measurements give a report line; the others give empty
  // text.
  if (status_ != host::resultstatus::Failed && (options & kFailedOnly) != 0) return QString();
  // The columns are the indented translated description, the preset value, the measured value and
  // the unit.
  return reporttable::row({reporttable::indented(reporttable::translate(report, description_)),
                           FormatValue(presetValue_), FormatValue(value_), unit_});
}

// --- stored form --------------------------------------------------------------

void CMeasurement::Load(const host::XmlElementPtr& ixeIn, const host::HostLogPtr& iprLog) {
  // A step of 0 means no log step is open; without a log none is opened.
  rt::Long step = 0;
  rt::onError(
      [&] {
        if (iprLog) step = iprLog->BeginStep(host::kProduct, QString());
        host::XmlElement& element = com::must(ixeIn);
        // A wrong tag raises at once. A missing key is first logged, when a step is open, and then
        // raised.
        if (element.TagName() != kElement)
          host::errors().RaiseError(host::kProduct, kMeasurementLoadError, kSource,
                                    kWrongElementSeverity);
        key_ = element.Attribute(kKeyAttribute);
        if (key_.isEmpty()) {
          if (step != 0)
            iprLog->Message(kMeasurementLoadError, kMissingKeySeverity, kMissingKey, {});
          host::errors().RaiseError(host::kProduct, kMeasurementLoadError, kSource,
                                    kMissingKeySeverity);
        }
        const host::XmlNodeListPtr children = element.ChildNodes();
        const rt::Long count = com::must(children).Length();
        const auto helper = host::XmlHelper::instance();
        // Unknown child tags are skipped, and a later child with the same tag overwrites an
        // earlier one.
        for (rt::Long i = 0; i < count; ++i) {
          const host::XmlElementPtr child = children->Item(i);
          const QString tag = com::must(child).TagName();
          if (tag == kDescriptionElement)
            description_ = child->Text();
          else if (tag == kValueElement)
            helper->ReadValue(child, value_, valueType_);
          else if (tag == kUnitElement)
            unit_ = child->Text();
          else if (tag == kStatusElement)
            helper->ReadStatus(child, status_, statusText_);
        }
        if (step != 0) iprLog->EndStep(step);
      },
      [&](const rt::RuntimeError& error) {
        // The open step is closed on error, ignoring any second error, before handOnOrReport
        // decides what becomes of the first one.
        if (step != 0) rt::ignoreErrors([&] { iprLog->EndStep(step); });
        handOnOrReport(error, kMeasurementLoadError, kSource);
      });
}

host::XmlElementPtr CMeasurement::Save(const host::XmlDocumentPtr& ixdOwner) {
  // A measurement without a key is not saved and raises no error, which matches Load refusing a
  // missing key.
  if (key_.isEmpty()) return nullptr;
  return rt::onError(
      [&]() -> host::XmlElementPtr {
        const host::XmlElementPtr element = com::must(ixdOwner).CreateElement(kElement);
        if (!element)
          host::errors().RaiseError(host::kProduct, kMeasurementSaveError, kSource, kSaveSeverity);
        element->SetAttribute(kKeyAttribute, key_);
        // An empty description or unit is left out, so Load then leaves that field as it was.
        if (!description_.isEmpty()) element->AddChild(kDescriptionElement, description_);
        const auto helper = host::XmlHelper::instance();
        if (host::XmlElementPtr value = helper->WriteValue(ixdOwner, value_, valueType_))
          element->AppendChild(value);
        if (!unit_.isEmpty()) element->AddChild(kUnitElement, unit_);
        if (host::XmlElementPtr status = helper->WriteStatus(ixdOwner, status_, statusText_))
          element->AppendChild(status);
        return element;
      },
      [&](const rt::RuntimeError& error) -> host::XmlElementPtr {
        // A failed save gives Nothing after the error is handed on or reported.
        handOnOrReport(error, kMeasurementSaveError, kSource);
        return nullptr;
      });
}

}  // namespace orvanRV1Xtst
