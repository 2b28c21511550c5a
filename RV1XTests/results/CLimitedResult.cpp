/*
 * Fills the measurements from the analyzer's reply and judges them against the standards that are
 * both selected and held in the test's limit set. StoreReplyFields calls MeasuredFields, which
 * reads the reply as a ReplyLine and reports each fault through ReportOnce. UpdateStatus and
 * JudgedByRun share Judge: the first writes the statuses into the measurements and sets the
 * verdict, while the second only returns the judgement and adds the first held value a run would
 * not keep. reportedFaults_ is shared by the reporting methods, so each fault name is reported at
 * most once per result.
 */
#include "results/CLimitedResult.h"

#include <cmath>

#include "limits/Limit.h"
#include "limits/Standard.h"
#include "limits/StandardsCollection.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "services/ErrorService.h"
#include "typelib/ILimitData.h"
#include "typelib/ITestElement.h"

namespace orvanRV1Xtst {

namespace {

// The selected standards that the limit set holds, as its own objects, in
// the order of the selection.
QList<host::StandardPtr> judgingStandards(const host::ILimitDataPtr& limits,
                                          const host::StandardsCollectionPtr& selected) {
  QList<host::StandardPtr> judging;
  // An error anywhere ends the search, and the standards found before it are still returned, so
  // the list may be partial or empty.
  rt::ignoreErrors([&] {
    const host::StandardsCollectionPtr own = com::must(limits).Standards();
    // Without the limit set's own standards or without a selection, no standard judges.
    if (!own || !selected) return;
    for (const host::StandardPtr& chosen : *selected) {
      // Matching is by both names, and the object kept is the limit set's own, so its limits
      // decide rather than those of the selected copy.
      const host::StandardPtr found = own->Find(0, chosen->AlphaName(), chosen->CompleteName());
      // A standard selected twice still judges only once.
      if (found && !judging.contains(found)) judging.append(found);
    }
  });
  return judging;
}

// Whether one of the standards enables a bound of a limit of that key.
bool limited(const QList<host::StandardPtr>& standards, const QString& key) {
  for (const host::StandardPtr& standard : standards) {
    for (const host::LimitPtr& limit : standard->Limits()) {
      // Keys match without regard to case. A limit of the key with neither bound enabled does not
      // count, and the search goes on through the other standards.
      if (limit->Key().compare(key, Qt::CaseInsensitive) != 0) continue;
      if (limit->Enabled(host::limitindex::High) || limit->Enabled(host::limitindex::Low))
        return true;
    }
  }
  return false;
}

// The names of the standards, without their limits.
host::StandardsCollectionPtr namesOf(const QList<host::StandardPtr>& standards) {
  // Gives Nothing rather than an empty collection when no standard judges, and that is what
  // UpdateStatus stores as the judged-by names.
  if (standards.isEmpty()) return nullptr;
  auto names = std::make_shared<host::StandardsCollection>();
  for (const host::StandardPtr& standard : standards) {
    auto named = std::make_shared<host::Standard>();
    // Each copy carries only the names and flags, so the stored names never carry limits.
    named->Init(standard->AlphaName(), standard->CompleteName(), standard->Flags());
    names->Add(named);
  }
  return names;
}

}  // namespace

QList<std::optional<double>> CLimitedResult::MeasuredFields(const QString& reply,
                                                            const ReplyLayout& layout,
                                                            std::span<const ReplyField> fields) {
  // The widest line comes from the connection's replies, or is 0 when none are known.
  const ReplyLine line(reply, layout, connectionReplies_ ? connectionReplies_->WidestLine() : 0);
  if (!line.Fault().isEmpty())
    ReportLineFault(QStringLiteral("The analyzer's reply is no %1 line: %2. None of its values is "
                                   "taken; the measurements stay empty and are not judged.")
                        .arg(QLatin1String(layout.name), line.Fault()));
  QList<std::optional<double>> values;
  for (const ReplyField& field : fields) {
    const FieldReading reading = line.Field(field);
    // Once the whole line is faulty, only the line fault is reported, not one fault per field.
    if (line.Fault().isEmpty() && !reading.fault.isEmpty())
      ReportFieldFault(QLatin1String(field.key), reading.fault);
    // Every field appends an entry, empty or not, so the values line up index for index with the
    // fields; StoreReplyFields relies on this.
    values.append(reading.value);
  }
  return values;
}

void CLimitedResult::ReportFieldFault(const QString& key, const QString& fault) {
  ReportOnce(key, QStringLiteral("The analyzer's reply gives no %1: %2. The measurement stays "
                                 "empty and is not judged.")
                      .arg(key, fault));
}

void CLimitedResult::ReportLineFault(const QString& description) {
  // Under a name no measurement has.
  ReportOnce(QStringLiteral(" line"), description);
}

void CLimitedResult::ReportOnce(const QString& what, const QString& description) {
  // A second fault under the same name is dropped, even with a different description, and nothing
  // in this file clears the set.
  if (reportedFaults_.contains(what)) return;
  reportedFaults_.insert(what);
  // The name is marked before sending, so even when the error service fails the fault is not
  // reported again.
  rt::ignoreErrors([&] {
    host::errors().ReportError(rt::RuntimeError(rt::err::TypeMismatch, Kind().source, description),
                               Kind().source);
  });
}

void CLimitedResult::StoreReplyFields(const QString& reply, const ReplyLayout& layout,
                                      std::span<const ReplyField> fields) {
  // An empty reply leaves every measurement as it was, but MarkStored still runs.
  if (!reply.isEmpty()) {
    const QList<std::optional<double>> values = MeasuredFields(reply, layout, fields);
    for (qsizetype i = 0; i < values.size(); ++i) {
      // Each field is stored on its own. For fields A, B and C where B has no measurement, A and C
      // are still set.
      rt::ignoreErrors([&] {
        com::must(MeasurementByKey(QLatin1String(fields[i].key)))
            .SetValue(values[i] ? QVariant(*values[i]) : QVariant());
      });
    }
  }
  MarkStored();
}

void CLimitedResult::UpdateStatus(const host::ITestElementPtr& test,
                                  const host::StandardsCollectionPtr& selected, bool skip) {
  // Skip sets NotApplicable and no judged-by names, leaves the measurements' statuses untouched,
  // and still builds the service record.
  if (skip) {
    SetVerdict(host::resultstatus::NotApplicable);
    SetJudgedBy(nullptr);
    BuildServiceRecordOf(test);
    return;
  }
  // Without a test, or when Limits fails, the limit set is Nothing, so no standard judges.
  const host::ILimitDataPtr limits =
      rt::orDefault([&] { return com::must(test).Limits(); }, host::ILimitDataPtr());
  const QList<host::StandardPtr> judging = judgingStandards(limits, selected);
  SetJudgedBy(namesOf(judging));
  const host::RunJudgement judged = Judge(limits, judging, selected);
  for (qsizetype i = 0; i < judged.measurements.size(); ++i) {
    rt::ignoreErrors([&] {
      // Items count from 1, hence i + 1. Judge appended one entry per measurement in order, so
      // entry i belongs to item i + 1.
      CMeasurement& m = com::must(measurements_.Item(static_cast<rt::Long>(i + 1)));
      const host::RunJudgement::Measured& own = judged.measurements.at(i);
      // The not-judged key is always written. A status is written only when one was judged, so a
      // NotEvaluated entry leaves the measurement's earlier status.
      m.SetNotJudged(own.notJudgedKey);
      if (own.status != host::resultstatus::NotEvaluated) m.SetStatus(own.status);
    });
  }
  SetVerdict(judged.status, judged.notJudgedKey);
  BuildServiceRecordOf(test);
}

host::RunJudgement CLimitedResult::JudgedByRun(const host::ITestElementPtr& test,
                                               const host::StandardsCollectionPtr& selected) {
  const host::ILimitDataPtr limits =
      rt::orDefault([&] { return com::must(test).Limits(); }, host::ILimitDataPtr());
  host::RunJudgement judged = Judge(limits, judgingStandards(limits, selected), selected);
  for (const CMeasurementPtr& measurement : measurements_) {
    // Only the first value a run would not keep is recorded. For example, key X holding 5 in unit
    // s with reason R gives "X 5 s: R", and with no unit the trim drops the trailing space.
    if (!measurement || !judged.valueNotKept.isEmpty()) continue;
    const QString why = ValueNotKept(*measurement);
    if (!why.isEmpty())
      judged.valueNotKept =
          QStringLiteral("%1 %2: %3")
              .arg(measurement->Key(),
                   (measurement->Value().toString() + u' ' + measurement->Unit()).trimmed(), why);
  }
  return judged;
}

host::RunJudgement CLimitedResult::Judge(const host::ILimitDataPtr& limits,
                                         const QList<host::StandardPtr>& judging,
                                         const host::StandardsCollectionPtr& selected) {
  // Example of the order below: a failed value plus a missing one gives Failed; with no failure, a
  // missing limited value gives NoValue naming it; when no measurement holds a value at all,
  // NothingMeasured comes first.
  host::RunJudgement judged;
  bool failed = false;
  bool judgedOne = false;
  QString missing;  // the first limited measurement without a value
  // Every measurement gets an entry, even one that fails inside; that entry keeps its defaults.
  for (const CMeasurementPtr& measurement : measurements_) {
    host::RunJudgement::Measured own;
    rt::ignoreErrors([&] {
      CMeasurement& m = com::must(measurement);
      own.key = m.Key();
      // The limit is checked first, so an empty measurement that nothing limits never counts as
      // missing.
      if (!limited(judging, m.Key())) {
        own.notJudgedKey = notJudgedKey(NotJudged::NoLimit);
      } else if (!m.HasValue()) {
        own.notJudgedKey = notJudgedKey(NotJudged::NoValue, m.Key());
        if (missing.isEmpty()) missing = m.Key();
      } else {
        // StatusBy gets the whole limit set and the original selection rather than the judging
        // list, so the limit set decides which standards fail.
        own.status = m.StatusBy(limits, selected);
        judgedOne = true;
        if (own.status == host::resultstatus::Failed) failed = true;
      }
    });
    judged.measurements.append(own);
  }
  // One value outside a limit fails the result, whatever else is missing;
  // a pass needs every limited value measured and at least one judged.
  if (failed)
    judged.status = host::resultstatus::Failed;
  else if (!HasMeasuredValue())
    judged.notJudgedKey = notJudgedKey(NotJudged::NothingMeasured);
  else if (!missing.isEmpty())
    judged.notJudgedKey = notJudgedKey(NotJudged::NoValue, missing);
  else if (judgedOne)
    judged.status = host::resultstatus::Passed;
  else if (judging.isEmpty())
    judged.notJudgedKey = notJudgedKey(NotJudged::NoStandard);
  else
    judged.notJudgedKey = notJudgedKey(NotJudged::NoLimit);
  return judged;
}

QString CLimitedResult::ValueNotKept(CMeasurement& measurement) const {
  // An empty value is always kept.
  if (!measurement.HasValue()) return QString();
  const QVariant value = measurement.Value();
  const rt::Long type = measurement.ValueType();
  // The value type is checked before the stored value, and the message names the type number.
  if (type != valuetype::Number && type != valuetype::WholeNumber)
    return QStringLiteral("stored as a value of type %1, where the run stores a number").arg(type);
  // Only these stored types count as numbers, so a numeric text still gives "no number".
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
      break;
    default:
      return QStringLiteral("no number");
  }
  const double number = value.toDouble();
  if (!std::isfinite(number)) return QStringLiteral("no finite number");
  // Without ValuesFrom, only the checks above apply.
  if (!valueLayout_) return QString();
  for (const ReplyField& field : valueFields_) {
    if (measurement.Key().compare(QLatin1String(field.key), Qt::CaseInsensitive) != 0) continue;
    // The first field whose key matches decides, and "not measured yet" takes precedence over any
    // other reason.
    const NumberKept kept = keptNumber(number, *valueLayout_, field);
    if (kept.notYet) return QStringLiteral("0 is the analyzer's \"not measured yet\"");
    return kept.why;
  }
  return QString();
}

}  // namespace orvanRV1Xtst
