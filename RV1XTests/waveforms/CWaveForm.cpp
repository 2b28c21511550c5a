/*
 * Decodes a waveform from a block of two-byte samples, high byte first, into single-precision
 * amperes; loads it from and saves it to a semicolon-separated text element; and prints it when
 * its flag is set. Initialize and Load both fill values_ and valueCount_, and Save and PrintReport
 * read them back, so a Save before any decode or load raises and returns null. The generation
 * given to the constructor fixes the array size, the scales, the Mk attribute and, through
 * RawSample, the rule that turns a pair into a count. Faults of a decode or load go to the host
 * error service.
 */
#include "waveforms/CWaveForm.h"

#include <optional>

#include "report/HostReport.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "runtime/Notices.h"
#include "services/ErrorService.h"
#include "services/HostLog.h"
#include "settings/ErrorHandOn.h"
#include "settings/StoredSettings.h"
#include "waveforms/CWaveformPrinter.h"
#include "xml/StoredTags.h"
#include "xml/XmlDocument.h"

namespace orvanRV1Xtst {

namespace {

const QString& kElement = host::storedtag::Waveform;
const QString kMkAttribute = QStringLiteral("Mk");
const QString kPrintElement = QStringLiteral("PrintWaveform");
const QString kTitleKey = QStringLiteral("20325::Defibrillator Discharge Curve");

void reportBlockFault(rt::Long number, const QString& description) {
  host::errors().ReportError(rt::RuntimeError(number, kWaveformSource, description),
                             kWaveformSource);
}

}  // namespace

CWaveForm::CWaveForm(WaveGeneration generation) : generation_(std::move(generation)) {
  // For a fixed generation this makes the full zero-filled array, so valueCount_ starts at
  // fixedSamples; otherwise both the list and the count start at 0.
  ResizeFor(0);
  // A fixed array counts as samples from the start.
  valueCount_ = static_cast<rt::Long>(values_.size());
}

CWaveForm::~CWaveForm() = default;

IWaveform::~IWaveform() = default;

QVariant CWaveForm::Values() {
  return QVariant::fromValue(values_);
}

// The comparison is exact and case-sensitive, so "h!" gives a scale of 0 and every sample then
// decodes to 0.
double CWaveForm::ScaleFor(const QString& range) const {
  if (range == QStringLiteral("H!")) return generation_.highScale;
  if (range == QStringLiteral("L!")) return generation_.lowScale;
  return 0.0;
}

void CWaveForm::ResizeFor(qsizetype samples) {
  // A fixed generation ignores the requested count and always gets its full array.
  if (generation_.fixedSamples > 0)
    values_.resize(generation_.fixedSamples);
  else
    values_.resize(samples);
}

void CWaveForm::Initialize(const QVariant& vWaveData, const QString& sRange) {
  const double scale = ScaleFor(sRange);
  const bool isBlock = vWaveData.typeId() == QMetaType::QByteArray;
  const QByteArray block = isBlock ? vWaveData.toByteArray() : QByteArray();
  const qsizetype fixed = generation_.fixedSamples;
  // The older generation's decoder takes the samples at the front of a
  // longer block; the newer one has as many samples as whole pairs.
  const qsizetype wanted = fixed > 0 ? fixed : (block.size() + 1) / 2;
  const qsizetype whole = std::min(wanted, block.size() / 2);

  std::optional<rt::RuntimeError> fault;
  // A value that is not a byte array leaves the block empty, so whole is 0 and no sample is
  // decoded; the type fault takes precedence over the short-block check.
  if (!isBlock)
    fault = rt::RuntimeError(rt::err::TypeMismatch, kWaveformSource,
                             QStringLiteral("The waveform data is not a block of bytes"));
  else if (whole < wanted)
    fault = rt::RuntimeError(
        rt::err::SubscriptOutOfRange, kWaveformSource,
        QStringLiteral("The waveform block of %1 bytes holds only %2 of its %3 samples")
            .arg(block.size())
            .arg(whole)
            .arg(wanted));

  // Clearing before resizing means a fixed array comes back all zeros, so no sample of an earlier
  // decode survives past whole.
  values_.clear();
  ResizeFor(whole);
  valueCount_ = 0;
  qsizetype beyond = 0;  // samples with bits beyond the counts
  qsizetype firstBeyond = 0;
  for (qsizetype p = 0; p < whole; ++p) {
    const auto hi = static_cast<rt::Byte>(block.at(2 * p));
    const auto lo = static_cast<rt::Byte>(block.at(2 * p + 1));
    // beyond is only incremented when BeyondCount holds, and the 1-based index is recorded on the
    // first such sample only.
    if (BeyondCount(hi) && beyond++ == 0) firstBeyond = p + 1;
    // A sample whose decode raises stops the loop with the earlier samples kept. Its fault
    // replaces any short-block fault, so at most one block fault is reported.
    const bool decoded = rt::onError(
        [&] {
          rt::Single amperes = static_cast<rt::Single>(RawSample(hi, lo) * scale);
          // A zero count on a negative scale is zero, not minus zero.
          if (amperes == 0.0f) amperes = 0.0f;
          values_[p] = amperes;
          return true;
        },
        [&](const rt::RuntimeError& error) {
          fault = rt::RuntimeError(
              error.Number(), kWaveformSource,
              QStringLiteral("Waveform sample %1 of %2 cannot be decoded (%3); the samples "
                             "before it are kept")
                  .arg(p + 1)
                  .arg(wanted)
                  .arg(error.Description()));
          return false;
        });
    if (!decoded) break;
    ++valueCount_;
  }
  // A sized array is trimmed to the samples actually decoded; a fixed one keeps its zeros after
  // them.
  if (generation_.fixedSamples == 0) values_.resize(valueCount_);
  if (fault) reportBlockFault(fault->Number(), fault->Description());
  // The beyond-count report counts against whole, not valueCount_, and comes after any block
  // fault.
  if (beyond > 0)
    reportBlockFault(rt::err::Overflow,
                     QStringLiteral("The waveform block carries bits beyond %1 in %2 of its %3 "
                                    "samples, the first at sample %4; each is kept with the "
                                    "value the %1-bit rule gives it")
                         .arg(CountBits())
                         .arg(beyond)
                         .arg(whole)
                         .arg(firstBeyond));
}

void CWaveForm::StoreFields(const QList<QStringView>& fields) {
  const qsizetype fixed = generation_.fixedSamples;
  // The fixed array keeps what lies after the stored fields; only the
  // first ValueCount entries are samples.
  const qsizetype stored = fixed > 0 ? std::min(fields.size(), fixed) : fields.size();
  // With a fixed size of 100, 120 fields store 100 values and raise this notice. 80 fields store
  // 80, and entries 80 to 99 keep whatever they held before.
  if (stored < fields.size())
    rt::notice(QStringLiteral("waveform"),
               QStringLiteral("the stored curve holds %1 values, the analyzer's generation %2: "
                              "the curve takes the first %2, and the stored values are kept")
                   .arg(fields.size())
                   .arg(fixed));
  // A sized generation gets a fresh list of exactly the stored count.
  if (fixed == 0) values_ = QList<rt::Single>(stored, 0.0f);
  // Each field read where it lies in the text, not copied out of it.
  for (qsizetype i = 0; i < stored; ++i) values_[i] = rt::toSingle(stored::number(fields.at(i)));
  // An error raised while converting a field leaves before this line; Load's handler then sets the
  // count to 0.
  valueCount_ = static_cast<rt::Long>(stored);
}

void CWaveForm::Load(const host::XmlElementPtr& ixeIn, const host::HostLogPtr& iprLog) {
  rt::Long step = 0;
  // Called on whichever path runs, and only when a step was begun; a failing EndStep is ignored.
  auto endStep = [&] {
    if (step != 0) rt::ignoreErrors([&] { iprLog->EndStep(step); });
  };
  rt::onError(
      [&] {
        if (iprLog) step = iprLog->BeginStep(QString(), QString());
        host::XmlElement& element = com::must(ixeIn);
        // The element's own text: the "PrintWaveform" child's text is no sample.
        const QString text = element.OwnText();
        // Empty own text yields no fields, leaving valueCount_ at 0.
        StoreFields(text.isEmpty() ? QList<QStringView>() : QStringView(text).split(u';'));
        stored::read(element, kPrintElement, includeInReport_);
        endStep();
      },
      [&](const rt::RuntimeError& error) {
        // A zero count makes a later Save raise and return null.
        valueCount_ = 0;
        endStep();
        host::errors().ReportError(error, kWaveformSource);
      });
}

QString CWaveForm::ValuesText() {
  QString text;
  // Guards against a count larger than the array.
  const qsizetype count = std::min<qsizetype>(valueCount_, values_.size());
  // Reserves a rough eight characters per value; squeeze releases the surplus afterwards.
  text.reserve(count * 8);
  for (qsizetype i = 0; i < count; ++i) {
    if (i > 0) text += u';';
    stored::appendNumberText(text, values_.at(i));
  }
  text.squeeze();
  return text;
}

host::XmlElementPtr CWaveForm::Save(const host::XmlDocumentPtr& ixdOwner) {
  return rt::onError(
      [&]() -> host::XmlElementPtr {
        // A waveform without samples makes no element: the caller hears of
        // it, as of any save that stores nothing.
        if (valueCount_ < 1)
          rt::raise(rt::err::ObjectNotSet, kWaveformSource,
                    QStringLiteral("The waveform holds no samples to store"));
        host::XmlElementPtr element = com::must(ixdOwner).CreateElement(kElement);
        if (!element)
          host::errors().RaiseError(host::kProduct, kWaveformSaveError, kWaveformSource,
                                    kWaveformSaveSeverity);
        host::XmlElement& made = com::must(element);
        // Only a generation with a non-empty mk writes the attribute.
        if (!generation_.mk.isEmpty()) made.SetAttribute(kMkAttribute, generation_.mk);
        made.SetText(ValuesText());
        stored::write(made, kPrintElement, stored::flagText(includeInReport_));
        return element;
      },
      [&](const rt::RuntimeError& error) -> host::XmlElementPtr {
        handOnOrReport(error, kWaveformSaveError, kWaveformSource);
        return nullptr;
      });
}

void CWaveForm::PrintReport(const host::HostReportPtr& iarReport) {
  // Nothing is printed when the flag is off or there is no report.
  if (!includeInReport_ || !iarReport) return;
  QString title;
  // The translation and the printing are passed as separate calls; if the translation does not set
  // it, the title stays empty.
  rt::ignoreErrorsEach([&] { title = iarReport->Translate(host::kProduct, kTitleKey, {}); },
                       [&] {
                         CWaveformPrinter printer;
                         // shared_from_this needs this object to be owned by a std::shared_ptr;
                         // otherwise it throws std::bad_weak_ptr.
                         printer.PrintCurve(shared_from_this(), title, iarReport);
                       });
}

}  // namespace orvanRV1Xtst
