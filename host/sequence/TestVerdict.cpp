/*
 * Turns a test's stored result, the last run's outcome and any stored copies into one verdict, and
 * checks a stored pass against what a run would judge of the same values. verdictOf applies the
 * run outcome first, then resultVerdict's reading of the status. For a pass it then applies
 * contradiction, which asks the result's IRunJudgement to judge the stored values again by the
 * standards the result names and puts any disagreement into words, and judgedWithCopies has the
 * last say. passContradiction and reportInconsistentRecords reuse the same check, the first in the
 * user's language and the second in English through the error service, and the rest maps verdicts
 * to text keys and words or folds many tests into one overall verdict.
 */
#include "sequence/TestVerdict.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "elements/TestInfo.h"
#include "limits/Limit.h"
#include "limits/Standard.h"
#include "limits/StandardsCollection.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "runtime/NumberDisplay.h"
#include "sequence/SequenceDocument.h"
#include "sequence/SequenceRecord.h"
#include "sequence/StoredCopies.h"
#include "services/ErrorService.h"
#include "services/LanguageService.h"
#include "typelib/ILimitData.h"
#include "typelib/IMeasurement.h"
#include "typelib/IResultData.h"
#include "typelib/ITestElement.h"

namespace host {

namespace {

// Pairs a verdict with the text key its words are looked up by; verdictTextKey scans kVerdictTexts
// in order, so a verdict left out of the table gets an empty key.
struct VerdictText {
  Verdict verdict;
  const char* textKey;
};

// The host's own words; "236::Passed" and "237::Failed" are the words the
// standards' tables print too.
constexpr VerdictText kVerdictTexts[] = {
    {Verdict::Passed, "236::Passed"},        {Verdict::Failed, "237::Failed"},
    {Verdict::NotJudged, "238::Not judged"}, {Verdict::NotApplicable, "239::Not applicable"},
    {Verdict::Skipped, "240::Skipped"},      {Verdict::NotPerformed, "241::Not performed"},
    {Verdict::Aborted, "242::Aborted"},
};

// A pass no run could have recorded: a run passes a result only by a value
// it judged.
const char kNoValueRecorded[] = "268::the record of this pass holds no measured value";

// A stored pass that a run of its own values, or the standards it names,
// would not give.
const char kInconsistent[] = "290::Record inconsistent: stored Passed, %%1";
// Each of the phrases below is one reason contradiction can give for a stored pass not holding;
// its parameters go through words() as a QVariantList.
const char kValuesFail[] = "291::the values fail %%1";
const char kRunWouldNotJudge[] = "292::a run would not judge it: %%1";
const char kValueNotKept[] = "293::it holds a value a run never keeps: %%1";
const char kStoredAs[] = "294::%%1 is stored as %%2";
const char kRunJudges[] = "277::but a run judges it %%1";
const char kNamedTwice[] = "282::%%1 is the name of more than one standard in the record";
const char kNotHeld[] = "279::%%1, whose limits the record does not hold";
const char kUnread[] = "278::the settings or limits it was judged by cannot be read";
// The source named in the errors this file reports through the error service.
const QString kSource = QStringLiteral("TestVerdict");

// A null measurement, an empty value, or a Value() call that fails all count as holding no value,
// since the lambda falls back to false.
bool holdsValue(const IMeasurementPtr& measurement) {
  return measurement && rt::orDefault([&] { return !rt::isEmpty(measurement->Value()); }, false);
}

// Measurements are numbered from 1 to MeasurementCount(); the first one holding a value ends the
// search, and a failure anywhere in it counts as no value at all.
bool anyValue(IResultData& result) {
  return rt::orDefault(
      [&] {
        for (rt::Long i = 1; i <= result.MeasurementCount(); ++i)
          if (holdsValue(result.Measurement(i))) return true;
        return false;
      },
      false);
}

// Why the result has no verdict, as it tells.
QString notJudgedReason(const IResultDataPtr& result) {
  // A result that does not offer IVerdict, or whose reason cannot be read, gives an empty reason.
  const IVerdictPtr verdict = com::queryInterface<IVerdict>(result);
  return verdict ? rt::orDefault([&] { return verdict->NotJudgedReason(); }, QString()) : QString();
}

// The alpha name when there is one, else the complete name; used wherever a standard is named in
// words.
QString nameOf(Standard& standard) {
  const QString alpha = standard.AlphaName();
  return alpha.isEmpty() ? standard.CompleteName() : alpha;
}

// What one measurement holds, each part read on its own in read(), so that a part that cannot be
// read keeps its default (empty variant, status 0) without the others being lost.
struct Reading {
  QVariant value, preset;
  rt::Long status = 0;
};

Reading read(IMeasurement& measurement) {
  Reading reading;
  rt::ignoreErrorsEach([&] { reading.value = measurement.Value(); },
                       [&] { reading.preset = measurement.PresetValue(); },
                       [&] { reading.status = measurement.Status(); });
  return reading;
}

// Booleans and empty values are refused before conversion, so a flag never reads as a number; a
// value that does not convert, or converts to infinity or NaN, also gives nothing.
std::optional<rt::Single> finiteNumber(const QVariant& value) {
  if (rt::isEmpty(value) || value.typeId() == QMetaType::Bool) return std::nullopt;
  const std::optional<rt::Single> number =
      rt::orDefault([&]() -> std::optional<rt::Single> { return rt::toSingle(value); },
                    std::optional<rt::Single>());
  return number && std::isfinite(*number) ? number : std::nullopt;
}

// "CHTI high limit 15 s of IEC 60601-2-4"
QString boundWords(Limit& limit, rt::Integer index, const QString& standard, rt::Single preset) {
  // An operator that is neither empty nor "Y" makes the bound depend on the preset, so the bound
  // printed is the one computed for this preset; otherwise the limit's fixed value is printed. For
  // key CHTI, a high bound of 15 and unit "s", this gives "CHTI high limit 15 s of <standard>".
  const QString op = limit.Operator(0);
  const bool relative = !op.isEmpty() && op != QLatin1String("Y");
  const rt::Single bound = relative ? limit.ValueForPreset(preset, index) : limit.Value(index);
  return QStringLiteral("%1 %2 limit %3 of %4")
      .arg(limit.Key(), index == limitindex::High ? QStringLiteral("high") : QStringLiteral("low"),
           (rt::numberText(bound) + u' ' + limit.Unit()).trimmed(), standard);
}

// What of one named standard the result's values fail; empty when none.
QString failedLimit(Standard& standard, IResultData& result) {
  // Tries every limit with a high or low side enabled against each measurement whose LimitKey
  // matches the limit's key, ignoring case, and passes over measurements without a finite value; a
  // missing preset counts as 0. The first bound broken is returned, high checked before low, for
  // example a value of 99 against a high bound of 15 gives "<bound words>: 99 s".
  const QString name = nameOf(standard);
  for (const LimitPtr& limit : standard.Limits()) {
    const bool high = limit->Enabled(limitindex::High);
    const bool low = limit->Enabled(limitindex::Low);
    if (!high && !low) continue;
    for (rt::Long m = 1; m <= result.MeasurementCount(); ++m) {
      const IMeasurementPtr measurement = result.Measurement(m);
      if (!measurement || measurement->LimitKey().compare(limit->Key(), Qt::CaseInsensitive) != 0)
        continue;
      const Reading reading = read(*measurement);
      const std::optional<rt::Single> preset = finiteNumber(reading.preset);
      const std::optional<rt::Single> value = finiteNumber(reading.value);
      if (!value) continue;
      const QString shown = (rt::numberText(*value) + u' ' + limit->Unit()).trimmed();
      const rt::Single x = preset.value_or(0.0f);
      if (high && *value > limit->ValueForPreset(x, limitindex::High))
        return QStringLiteral("%1: %2").arg(boundWords(*limit, limitindex::High, name, x), shown);
      if (low && *value < limit->ValueForPreset(x, limitindex::Low))
        return QStringLiteral("%1: %2").arg(boundWords(*limit, limitindex::Low, name, x), shown);
    }
  }
  return QString();
}

// The record's words, in the user's language or in English.
QString words(bool english, const char* key, const QVariantList& parameters = {}) {
  // english picks the default English text, used in the error report, over the translation shown
  // to the user.
  return english ? LanguageService::DefaultText(QLatin1String(key), parameters)
                 : translated(key, parameters);
}
QString words(bool english, const QString& key) {
  return english ? LanguageService::DefaultText(key) : translated(key);
}

// A standard named twice, among the names the result gives or among the
// limit set's standards by either of its names: which one judged cannot be
// told.
QString namedTwice(StandardsCollection& named, StandardsCollection* held, bool english) {
  // Two standards count as the same when their alpha names or their complete names match, ignoring
  // case. Each name is also counted against itself, so a count above 1 means a second match, among
  // the names given or among the held standards.
  const auto same = [](Standard& one, Standard& other) {
    return one.AlphaName().compare(other.AlphaName(), Qt::CaseInsensitive) == 0 ||
           one.CompleteName().compare(other.CompleteName(), Qt::CaseInsensitive) == 0;
  };
  for (const StandardPtr& name : named) {
    int namesGiven = 0;
    for (const StandardPtr& other : named) namesGiven += same(*name, *other) ? 1 : 0;
    int standards = 0;
    if (held)
      for (const StandardPtr& standard : *held) standards += same(*name, *standard) ? 1 : 0;
    if (namesGiven > 1 || standards > 1) return words(english, kNamedTwice, {nameOf(*name)});
  }
  return QString();
}

// A measurement whose stored verdict the run would not give it, as the
// record prints it.
QString storedOtherwise(IResultData& result, const RunJudgement& run, bool english) {
  // Looks up each measurement the run judged by its key in the stored result. Only a stored Passed
  // or Failed is compared, so a stored measurement without a verdict never counts as a
  // disagreement. The first difference is returned, with the run's reason added when the run
  // leaves that measurement not evaluated.
  for (const RunJudgement::Measured& measured : run.measurements) {
    const IMeasurementPtr measurement = result.Measurement(measured.key);
    if (!measurement) continue;
    const Reading stored = read(*measurement);
    if (stored.status != resultstatus::Passed && stored.status != resultstatus::Failed) continue;
    if (stored.status == measured.status) continue;
    const auto verdict = [&](rt::Long status) {
      return words(english, verdictTextKey(measurementVerdict(true, status)));
    };
    QString runWords = verdict(measured.status);
    if (measured.status == resultstatus::NotEvaluated && !measured.notJudgedKey.isEmpty())
      runWords += QStringLiteral(" (%1)").arg(words(english, measured.notJudgedKey));
    return words(english, kStoredAs, {measured.key, verdict(stored.status)}) +
           QStringLiteral(", ") + words(english, kRunJudges, {runWords});
  }
  return QString();
}

// Why a stored pass does not hold, as the run itself judges the values
// stored, by the standards the result names; empty when it holds, and for
// a result that names none (a record of another release) or that no limit
// judges (the operator's verdicts).
QString contradiction(const SequenceDocument& sequence, int index, bool english) {
  // The checks run in a fixed order, and the first that finds a fault gives the reason: unreadable
  // settings or limits, a standard named twice, a named standard not held, a value no run keeps, a
  // run that fails, a run that would not pass, and last a measurement whose stored verdict
  // differs. Any error raised along the way gives an empty string, so the pass stands as stored.
  const ITestElementPtr element = sequence.Element(index);
  return rt::orDefault(
      [&]() -> QString {
        const IResultDataPtr result = com::must(element).Result();
        if (!result || result->Status() != resultstatus::Passed) return QString();
        const IRunJudgementPtr judge = com::queryInterface<IRunJudgement>(result);
        const IVerdictPtr verdict = com::queryInterface<IVerdict>(result);
        // Without IRunJudgement, or with no standard named, the pass is left as stored.
        const StandardsCollectionPtr named = verdict ? verdict->JudgedBy() : nullptr;
        if (!judge || !named || named->Count() == 0) return QString();
        if (!sequence.JudgingPartsRead(index)) return words(english, kUnread);
        const ILimitDataPtr limits = element->Limits();
        const StandardsCollectionPtr held = limits ? limits->Standards() : nullptr;
        if (const QString twice = namedTwice(*named, held.get(), english); !twice.isEmpty())
          return twice;
        // Every named standard must be found among the limit set's standards by its alpha or
        // complete name; when the element has no limits, held is null and the first name is
        // reported as not held.
        for (const StandardPtr& name : *named)
          if (!held || !held->Find(0, name->AlphaName(), name->CompleteName()))
            return words(english, kNotHeld, {nameOf(*name)});
        const RunJudgement run = judge->JudgedByRun(element, named);
        if (!run.valueNotKept.isEmpty()) return words(english, kValueNotKept, {run.valueNotKept});
        // On failure the words name the first broken limit, trying the named standards in order;
        // held is not null here, since every name was found above. When no limit is found broken,
        // the key of the last measurement the run failed is named instead.
        if (run.status == resultstatus::Failed) {
          QString failed;
          for (const StandardPtr& name : *named) {
            const StandardPtr standard = held->Find(0, name->AlphaName(), name->CompleteName());
            failed = failedLimit(*standard, *result);
            if (!failed.isEmpty()) break;
          }
          if (failed.isEmpty())
            for (const RunJudgement::Measured& measured : run.measurements)
              if (measured.status == resultstatus::Failed) failed = measured.key;
          return words(english, kValuesFail, {failed});
        }
        if (run.status != resultstatus::Passed)
          return words(english, kRunWouldNotJudge, {words(english, run.notJudgedKey)});
        return storedOtherwise(*result, run, english);
      },
      QString());
}

}  // namespace

// A stored pass with no measured value becomes Not judged, since a run passes only what it
// measured. A status that cannot be read counts as NotEvaluated, and any status other than Passed,
// Failed or NotApplicable gives Not performed when no value is held and Not judged otherwise.
TestVerdict resultVerdict(const IResultDataPtr& result) {
  if (!result) return {Verdict::NotPerformed, {}};
  switch (rt::orDefault([&] { return result->Status(); }, resultstatus::NotEvaluated)) {
    case resultstatus::Passed:
      if (!anyValue(*result)) return {Verdict::NotJudged, translated(kNoValueRecorded)};
      return {Verdict::Passed, {}};
    case resultstatus::Failed:
      return {Verdict::Failed, {}};
    case resultstatus::NotApplicable:
      return {Verdict::NotApplicable, {}};
    default:
      if (!anyValue(*result)) return {Verdict::NotPerformed, {}};
      return {Verdict::NotJudged, notJudgedReason(result)};
  }
}

// The run outcome outranks the stored status: an aborted or skipped element keeps that verdict,
// and its stored copies are not consulted. Only a pass is checked for a contradiction, in the
// user's language, and the stored copies can still change any other verdict last.
TestVerdict verdictOf(const SequenceDocument& sequence, int index) {
  const QString outcome = sequence.RunOutcome(index);
  if (outcome == runoutcome::Aborted) return {Verdict::Aborted, {}};
  if (outcome == runoutcome::Skipped) return {Verdict::Skipped, {}};
  const ITestElementPtr element = sequence.Element(index);
  TestVerdict verdict = resultVerdict(
      element ? rt::orDefault([&] { return element->Result(); }, IResultDataPtr()) : nullptr);
  if (verdict.verdict == Verdict::Passed) {
    if (const QString why = contradiction(sequence, index, false); !why.isEmpty())
      verdict = {Verdict::NotJudged, translated(kInconsistent, {why})};
  }
  return judgedWithCopies(storedCopies(sequence, index), verdict);
}

namespace {

// Re-derives resultVerdict so that only a result that reads as a pass with a value is checked; the
// run outcome and stored copies play no part here.
QString passWhy(const SequenceDocument& sequence, int index, bool english) {
  if (resultVerdict(rt::orDefault([&] { return com::must(sequence.Element(index)).Result(); },
                                  IResultDataPtr()))
          .verdict != Verdict::Passed)
    return QString();
  return contradiction(sequence, index, english);
}

void reportInconsistent(const QString& what) {
  host::errors().ReportError(rt::RuntimeError(sequenceerr::InconsistentRecord, kSource, what),
                             kSource);
}

}  // namespace

QString passContradiction(const SequenceDocument& sequence, int index) {
  return passWhy(sequence, index, false);
}

// A device conflict is reported first and counted as one, then each element whose pass does not
// hold gets its own report in English with its test ID, 0 when that cannot be read. A record with
// conflicting devices and two contradicted passes returns 3.
int reportInconsistentRecords(const SequenceDocument& sequence) {
  int count = 0;
  if (const QString devices = devicesConflict(sequence.Devices()); !devices.isEmpty()) {
    reportInconsistent(QStringLiteral("Record inconsistent: ") + devices);
    ++count;
  }
  for (int i = 0; i < sequence.Count(); ++i) {
    const QString why = passWhy(sequence, i, true);
    if (why.isEmpty()) continue;
    const rt::Long testID =
        rt::orDefault([&] { return com::must(sequence.Element(i)).TestID(); }, rt::Long{0});
    reportInconsistent(QStringLiteral("test %1: %2")
                           .arg(testID)
                           .arg(LanguageService::DefaultText(QLatin1String(kInconsistent), {why})));
    ++count;
  }
  return count;
}

// Failed wins over Aborted, which wins over everything else. Passed needs every test Passed or
// NotApplicable and at least one Passed, so an empty list, or one holding only NotApplicable,
// gives NotJudged.
Verdict overallVerdict(const QList<Verdict>& tests) {
  const auto any = [&](Verdict verdict) { return tests.contains(verdict); };
  if (any(Verdict::Failed)) return Verdict::Failed;
  if (any(Verdict::Aborted)) return Verdict::Aborted;
  const bool complete = std::all_of(tests.begin(), tests.end(), [](Verdict verdict) {
    return verdict == Verdict::Passed || verdict == Verdict::NotApplicable;
  });
  return complete && any(Verdict::Passed) ? Verdict::Passed : Verdict::NotJudged;
}

QString verdictTextKey(Verdict verdict) {
  for (const VerdictText& text : kVerdictTexts)
    if (text.verdict == verdict) return QLatin1String(text.textKey);
  return QString();
}

QString verdictWords(Verdict verdict) {
  return translated(verdictTextKey(verdict));
}

QString verdictEnglish(Verdict verdict) {
  return LanguageService::DefaultText(verdictTextKey(verdict));
}

// Falls back to "Test <ID>" when there is no info or its name is empty; a failure while reading
// gives an empty name.
QString testName(const ITestElementPtr& element) {
  return rt::orDefault(
      [&] {
        const TestInfoPtr info = com::must(element).Info();
        const QString name = info ? info->Name() : QString();
        return name.isEmpty() ? QStringLiteral("Test %1").arg(element->TestID()) : name;
      },
      QString());
}

// A null measurement or one without a value is Not performed before its status is looked at; a
// status that cannot be read counts as NotEvaluated, which gives Not judged.
Verdict measurementVerdict(const IMeasurementPtr& measurement) {
  if (!holdsValue(measurement)) return Verdict::NotPerformed;
  return measurementVerdict(
      true, rt::orDefault([&] { return measurement->Status(); }, resultstatus::NotEvaluated));
}

// Any status other than Passed or Failed, NotApplicable included, gives Not judged.
Verdict measurementVerdict(bool holdsValue, rt::Long status) {
  if (!holdsValue) return Verdict::NotPerformed;
  switch (status) {
    case resultstatus::Passed:
      return Verdict::Passed;
    case resultstatus::Failed:
      return Verdict::Failed;
    default:
      return Verdict::NotJudged;
  }
}

}  // namespace host
