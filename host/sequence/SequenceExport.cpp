/*
 * Builds the measurements export as CSV text from a SequenceDocument. It writes a header line from
 * kColumns, then lines for each row of the sequence. A stored entry the host cannot read gets one
 * line with its test ID and class name. A readable test gets a line for each stored copy of a
 * measurement when its result is stored twice, otherwise a line for each measurement its result
 * holds, or one bare line when neither gives any. CsvLine appends cells straight into the shared
 * text and ends its line only when destroyed, so each line is a temporary or a scoped object.
 */
#include "sequence/SequenceExport.h"

#include <algorithm>
#include <map>

#include "limits/Limit.h"
#include "limits/Standard.h"
#include "limits/StandardsCollection.h"
#include "records/RunObjects.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "runtime/NumberDisplay.h"
#include "runtime/WholeFile.h"
#include "sequence/SequenceDocument.h"
#include "sequence/StoredCopies.h"
#include "sequence/TestVerdict.h"
#include "typelib/IMeasurement.h"
#include "typelib/IResultData.h"
#include "typelib/ITestElement.h"
#include "xml/StoredTags.h"
#include "xml/XmlDocument.h"

namespace host {

namespace {

// Passed to rt::writeFileWhole with each export.
const QString kSource = QStringLiteral("SequenceExport");

// The columns in their order; a number column holds numbers only where
// there is one to write.
struct Column {
  const char* caption;
  bool number;
};
// Cells are matched to these entries by position only, so every line in measurementsCsv must
// stream its 19 cells in exactly this order; a reordered cell would get the wrong number flag.
constexpr Column kColumns[] = {{"Device model", false},
                               {"Device serial number", false},
                               {"Asset number", false},
                               {"Technician", false},
                               {"Date", false},
                               {"Test ID", true},
                               {"Test name", false},
                               {"Measurement key", false},
                               {"Measurement name", false},
                               {"Value", true},
                               {"Unit", false},
                               {"Low limit", true},
                               {"High limit", true},
                               {"Measurement verdict", false},
                               {"Test verdict", false},
                               {"Analyzer type", false},
                               {"Analyzer serial number", false},
                               {"Simulated", false},
                               {"Verdict by", false}};

// A spreadsheet takes a cell that starts with one of these for a formula.
bool startsLikeAFormula(const QString& text) {
  // The characters equals, plus, minus, at, tab and carriage return.
  static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
  // An empty text never starts a formula.
  return !text.isEmpty() && kFormulaStarts.contains(text.front());
}

// The next line of the table, written cell by cell straight into its text.
class CsvLine {
 public:
  explicit CsvLine(QString& csv) : csv_(csv) {}
  // The line gets its CRLF only here, so a line is finished only when the object is destroyed, at
  // the end of the full expression for a temporary.
  ~CsvLine() { csv_ += u"\r\n"; }
  CsvLine(const CsvLine&) = delete;
  CsvLine& operator=(const CsvLine&) = delete;

  // The next cell. A text that would start a formula gets a leading
  // apostrophe, unless it is a number in a number column; a cell that holds
  // what separates cells or lines is quoted.
  CsvLine& operator<<(const QString& text) {
    // The number flag comes from the cell's position; a cell past the last column never counts as
    // a number.
    const bool number = column_ < qsizetype(std::size(kColumns)) && kColumns[column_].number;
    if (column_++ > 0) csv_ += u',';
    // For example, "-3.5" in the Value column is written as it stands, but "-3.5" in the Unit
    // column, or "=SUM(A1)" in the Value column, becomes "'-3.5" or "'=SUM(A1)".
    const bool apostrophe = startsLikeAFormula(text) && !(number && IsNumber(text));
    const bool quoted = std::any_of(text.begin(), text.end(), [](QChar c) {
      return c == u',' || c == u'"' || c == u'\r' || c == u'\n';
    });
    if (quoted) csv_ += u'"';
    // The apostrophe goes inside the opening quote so it stays part of the cell's text.
    if (apostrophe) csv_ += u'\'';
    if (!quoted) {
      csv_ += text;
    } else {
      for (const QChar c : text) {
        // Each quote is doubled: a"b is written as "a""b".
        if (c == u'"') csv_ += u'"';
        csv_ += c;
      }
      csv_ += u'"';
    }
    return *this;
  }
  CsvLine& operator<<(const QStringList& texts) {
    for (const QString& text : texts) *this << text;
    return *this;
  }

 private:
  static bool IsNumber(const QString& text) {
    bool number = false;
    text.toDouble(&number);
    return number;
  }

  // Holds a reference, so the CsvLine must not outlive the text it writes into.
  QString& csv_;
  qsizetype column_ = 0;
};

// A stored value as a program reads it: numbers with ".", flags "True" or
// "False", texts as they are.
QString valueText(const QVariant& value) {
  // An empty value gives an empty cell, and a QString is written unchanged.
  if (rt::isEmpty(value)) return QString();
  if (value.typeId() == QMetaType::QString) return value.toString();
  QString text;
  // When rt::numberText fails, the value falls back to QVariant's own text.
  if (rt::ignoreErrors([&] { text = rt::numberText(value); })) return text;
  return value.toString();
}

std::optional<rt::Single> numeric(const QVariant& value) {
  // Gives no number for an empty value, or when rt::toSingle fails.
  if (rt::isEmpty(value)) return std::nullopt;
  return rt::orDefault([&]() -> std::optional<rt::Single> { return rt::toSingle(value); },
                       std::optional<rt::Single>());
}

// One bound of the first judging standard that limits the key: empty when
// it is not enabled, or relative and the measurement has no preset.
QString bound(const StandardsCollectionPtr& standards, const QString& key,
              const QVariant& presetValue, rt::Integer index) {
  return rt::orDefault(
      [&]() -> QString {
        // Standards are tried in order; the first one with a limit for the key decides, and those
        // without one are skipped, so a key no standard limits gets an empty bound.
        for (const StandardPtr& standard : *standards) {
          const LimitPtr limit = standard->FindLimit(key);
          if (!limit) continue;
          if (!limit->Enabled(index)) return QString();
          // The operator is always read at position 0, whichever bound is asked for.
          const QString op = limit->Operator(0);
          // With no operator, or "Y", the bound is the limit's own value; any other operator takes
          // the bound from the measurement's preset.
          if (op.isEmpty() || op == QLatin1String("Y")) return rt::numberText(limit->Value(index));
          const std::optional<rt::Single> preset = numeric(presetValue);
          return preset ? rt::numberText(limit->ValueForPreset(*preset, index)) : QString();
        }
        return QString();
      },
      QString());
}

struct Analyzer {
  QString type;
  QString serialNumber;
};

// The analyzer that measured the element's result, as the document knows it.
Analyzer analyzerOf(const SequenceDocument& sequence, int index) {
  // No analyzer, or one whose fields cannot be read, leaves both texts empty.
  const MtiEntryPtr analyzer = sequence.AnalyzerOf(index);
  if (!analyzer) return {};
  return rt::orDefault(
      [&] {
        return Analyzer{analyzer->MtiType(), analyzer->Serial()};
      },
      Analyzer{});
}

}  // namespace

QByteArray measurementsCsv(const SequenceDocument& sequence) {
  QString csv;
  {
    // Scoped so that the header's CRLF is written before the first data line.
    CsvLine header(csv);
    for (const Column& column : kColumns) header << QString::fromLatin1(column.caption);
  }
  const SequenceRecord record = sequence.Record();
  // The first five columns, repeated on every line.
  const QStringList run{record.device.model, record.device.serialNumber, record.device.assetNumber,
                        record.technician, record.started};
  // Each verdict's text once, not once a line.
  std::map<Verdict, QString> verdictTexts;
  // Returns a reference into the map; std::map keeps it valid when later verdicts are inserted.
  const auto verdictText = [&](Verdict verdict) -> const QString& {
    auto known = verdictTexts.find(verdict);
    if (known == verdictTexts.end())
      known = verdictTexts.emplace(verdict, verdictEnglish(verdict)).first;
    return known->second;
  };
  // The empty cell for columns a line has nothing for.
  const QString none;
  for (int row = 0; row < sequence.RowCount(); ++row) {
    const int i = sequence.ElementIndexOf(row);
    // A negative index marks a row whose stored entry the host could not read as an element.
    if (i < 0) {
      // A test the host cannot read stays in the record, never judged.
      const XmlElementPtr stored = sequence.StoredEntry(row);
      const auto attribute = [&](const QString& name) {
        // Empty when there is no stored entry or reading the attribute fails.
        return stored ? rt::orDefault([&] { return stored->Attribute(name); }, QString())
                      : QString();
      };
      CsvLine(csv) << run << attribute(storedtag::TestID) << attribute(storedtag::ClassName) << none
                   << none << none << none << none << none << none
                   << verdictText(Verdict::NotJudged) << none << none << none << none;
      continue;
    }
    const ITestElementPtr element = sequence.Element(i);
    // Null when the element's result cannot be read.
    const IResultDataPtr result =
        rt::orDefault([&] { return com::must(element).Result(); }, IResultDataPtr());
    const QString testVerdict = verdictText(verdictOf(sequence, i).verdict);
    const StandardsCollectionPtr standards = sequence.JudgedBy(i);
    const Analyzer analyzer = analyzerOf(sequence, i);
    // Who judged, and on what: the record's marks as stored.
    const ResultMarks marks = sequence.Marks(i);
    // The Simulated column holds "True" only for a simulated result; otherwise it stays empty.
    const QString simulated = marks.IsSimulated() ? kSimulatedMark : QString();
    // An unreadable test ID is written as 0.
    const QString testId =
        QString::number(rt::orDefault([&] { return element->TestID(); }, rt::Long{0}));
    const QString name = testName(element);
    // A part stored twice: every copy as stored, not the one the element kept.
    const StoredCopies copies = storedCopies(sequence, i);
    // storedCopies gives measurements only when a part is stored twice, and then count is 0, so at
    // most one of the two loops below writes lines.
    const rt::Long count =
        result && !copies.Twice()
            ? rt::orDefault([&] { return result->MeasurementCount(); }, rt::Long{0})
            : 0;
    int rows = 0;
    for (const StoredMeasurementCopy& copy : copies.measurements) {
      QString limitKey = copy.key;
      QVariant preset;
      // The limit key and preset come from the element's measurement with the same key; each is
      // read on its own so one failing read keeps the other.
      if (const IMeasurementPtr held =
              result
                  ? rt::orDefault([&] { return result->Measurement(copy.key); }, IMeasurementPtr())
                  : nullptr)
        rt::ignoreErrorsEach([&] { limitKey = held->LimitKey(); },
                             [&] { preset = held->PresetValue(); });
      // With no limit key of its own, a measurement is limited under its own key.
      if (limitKey.isEmpty()) limitKey = copy.key;
      // The stored copy's value goes out as stored text, not through valueText.
      CsvLine(csv) << run << testId << name << copy.key << copy.description << copy.value
                   << copy.unit << bound(standards, limitKey, preset, limitindex::Low)
                   << bound(standards, limitKey, preset, limitindex::High)
                   << verdictText(copyVerdict(copy)) << testVerdict << analyzer.type
                   << analyzer.serialNumber << simulated << marks.verdictBy;
      ++rows;
    }
    // Measurements are numbered from 1 to count.
    for (rt::Long m = 1; m <= count; ++m) {
      const IMeasurementPtr measurement =
          rt::orDefault([&] { return result->Measurement(m); }, IMeasurementPtr());
      if (!measurement) continue;
      QString key, description, unit, limitKey;
      QVariant value, preset;
      // Each field is read on its own; a read that fails leaves just that field empty.
      rt::ignoreErrorsEach(
          [&] { key = measurement->Key(); }, [&] { description = measurement->Description(); },
          [&] { unit = measurement->Unit(); }, [&] { limitKey = measurement->LimitKey(); },
          [&] { value = measurement->Value(); }, [&] { preset = measurement->PresetValue(); });
      if (limitKey.isEmpty()) limitKey = key;
      CsvLine(csv) << run << testId << name << key << description << valueText(value) << unit
                   << bound(standards, limitKey, preset, limitindex::Low)
                   << bound(standards, limitKey, preset, limitindex::High)
                   << verdictText(measurementVerdict(measurement)) << testVerdict << analyzer.type
                   << analyzer.serialNumber << simulated << marks.verdictBy;
      ++rows;
    }
    // A test with no measurement lines still appears once, with its measurement columns empty.
    if (rows == 0)
      CsvLine(csv) << run << testId << name << none << none << none << none << none << none << none
                   << testVerdict << analyzer.type << analyzer.serialNumber << simulated
                   << marks.verdictBy;
  }
  // The CSV is returned as UTF-8 bytes.
  return csv.toUtf8();
}

void exportMeasurements(const SequenceDocument& sequence, const QString& path) {
  rt::writeFileWhole(path, measurementsCsv(sequence), kSource);
}

}  // namespace host
