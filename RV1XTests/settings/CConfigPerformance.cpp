/*
 * Keeps the performance test's wave code, amplitude and duration, and turns the wave and amplitude
 * into analyzer commands. Saving writes the version child first and then the table's settings, and
 * loading checks for that child to pick the layout. With the version child, the table reads the
 * rest. Without it, LoadOlderLayout converts the older list positions, and
 * TellGuideSettingsPassedOver warns when the stored guide settings differ from the defaults.
 */
#include "settings/CConfigPerformance.h"

#include "records/TestGuideSettingsObject.h"
#include "runtime/Conversions.h"
#include "runtime/DeliverableVersion.h"
#include "runtime/ErrorHandling.h"
#include "runtime/Notices.h"
#include "settings/ConfigCodeTables.h"
#include "settings/StoredSettings.h"
#include "xml/StoredTags.h"
#include "xml/XmlDocument.h"

namespace orvanRV1Xtst {

namespace {
const QString kVersion = QStringLiteral("Version");
const QString& kGuideSettings = host::storedtag::TestGuideSettings;
// The older layout's wave positions were those of the performance list.
constexpr double kOlderWaveBase = 300;
// ... and its amplitude positions steps of 0.5 mV.
constexpr double kOlderStepsPerMillivolt = 2;
}  // namespace

const setting::Table<CConfigPerformance>& CConfigPerformance::Settings() {
  using namespace setting;
  using C = CConfigPerformance;
  // Stored after the version in this order, and read in it.
  static const Table<C> table{
      formatted("Duration", &C::duration_, 7, 1),
      formatted("Amplitude", &C::amplitude_, 1.0f, 2),
      formatted("Wavetype", &C::wavetype_, 301, 3),
  };
  return table;
}

CConfigPerformance::CConfigPerformance()
    : TabledConfig({QStringLiteral("RV1XTests.CConfigPerformance"),
                    QStringLiteral("RV1XTests.XPerformanceConfig"),
                    reporttable::Shape::NarrowFirstColumn}) {
  UseDefaults();
}

CConfigPerformance::~CConfigPerformance() = default;

QString CConfigPerformance::ParameterCode(rt::Long kind) const {
  switch (kind) {
    case WaveParameter: {
      // performanceWave answers null for a code outside its table, and that gives the empty
      // command rather than a dereference.
      const codes::PerformanceWave* wave = codes::performanceWave(wavetype_);
      return wave ? QString::fromLatin1(wave->command) : QString();
    }
    case AmplitudeParameter:
      return codes::performanceAmplitudeCode(amplitude_);
    default:
      return QString();
  }
}

void CConfigPerformance::LoadOlderLayout(host::XmlElement& element) {
  using stored::childText;
  using stored::number;
  // An older amplitude position of 3 becomes 3 / 2 = 1.5 mV; a missing child leaves the member as
  // it was.
  if (auto text = childText(element, QStringLiteral("AmplitudeIndex")))
    amplitude_ = rt::toSingle(number(*text) / kOlderStepsPerMillivolt);
  if (auto text = childText(element, QStringLiteral("DurationIndex")))
    duration_ = rt::toLong(number(*text));
  // An older wave position of 2 becomes code 302.
  if (auto text = childText(element, QStringLiteral("WaveFormIndex")))
    wavetype_ = rt::toLong(number(*text) + kOlderWaveBase);
}

void CConfigPerformance::TellGuideSettingsPassedOver(host::XmlElement& element) {
  const host::XmlElementPtr stored = element.SelectChild(kGuideSettings, 0);
  // The defaults are what a fresh guide configuration saves into a throwaway document; any error
  // there yields null, and then no notice is given.
  const host::XmlElementPtr defaults = rt::orDefault(
      [&] { return com::must(TestGuideConfig()).Save(std::make_shared<host::XmlDocument>()); },
      host::XmlElementPtr());
  if (!stored || !defaults) return;
  QStringList differing;
  // Only the stored element's attributes are compared: one missing from the defaults counts as
  // differing, while a default that the stored element lacks is not reported.
  for (const auto& [name, value] : stored->node()->attributes) {
    const QString* standard = defaults->node()->Attribute(name);
    if (!standard || *standard != value)
      differing.append(QStringLiteral("%1=\"%2\"").arg(name, value));
  }
  if (differing.isEmpty()) return;
  rt::notice(QStringLiteral("test 600"),
             QStringLiteral("its settings are of the older layout, which holds no guide "
                            "settings: %1 of its <%2> not taken over, the defaults hold")
                 .arg(differing.join(QStringLiteral(", ")), kGuideSettings));
}

bool CConfigPerformance::LoadSettings(host::XmlElement& element, const host::HostLogPtr& log) {
  if (!element.SelectChild(kVersion, 0)) {
    // The older layout carries no guide settings: the fresh ones stay.
    LoadOlderLayout(element);
    TellGuideSettingsPassedOver(element);
    return false;
  }
  return TabledConfig::LoadSettings(element, log);
}

void CConfigPerformance::SaveSettings(host::XmlElement& element,
                                      const host::XmlDocumentPtr& document) {
  // The version goes in before the table's settings, and LoadSettings tells the layouts apart by
  // its presence, so a document saved here is read back through the table.
  stored::write(element, kVersion, rt::deliverableVersion());
  TabledConfig::SaveSettings(element, document);
}

}  // namespace orvanRV1Xtst
