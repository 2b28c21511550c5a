// What the stored forms of the test library convert on purpose when a part
// read from a file is written anew, so that the keeping check of a sequence
// takes none of it for a loss:
//   - the performance settings: "Version" holds this library's version
//     whatever release wrote it; an element without "Version" is the older
//     layout ("AmplitudeIndex", "DurationIndex", "WaveFormIndex", and guide
//     settings it never carried), written in the current one;
//   - the sensitivity settings' "RangeHigh" and "RangeLow", read and never
//     written;
//   - a result's "MTI", rounded, and not written when it is 0;
//   - the shock-advisory result's "Version", written "2";
//   - the pacer-accuracy result's measurement "PENG", passed over;
//   - a list position stored with a fraction, rounded;
//   - the shock-advisory settings' second step of one key, dropped;
//   - a waveform's "Mk" other than "III", read as the older generation,
//     which writes none; and an older-generation waveform of more values
//     than that generation holds, whose curve takes the first ones and whose
//     stored text is written back whole.

#include <cmath>

#include "runtime/Conversions.h"
#include "waveforms/CWaveFormMkII.h"
#include "xml/StoredTags.h"
#include "xml/XmlKeeping.h"

namespace orvanRV1Xtst {
namespace {

using host::xmltree::Conversion;
using host::xmltree::Node;

// The class name of the test element the stored element lies in.
QString testClassOf(const Node& element) {
  // The tree holds every parent while its children are looked at.
  for (const Node* at = &element; at; at = at->parent)
    if (at->name == host::storedtag::TestElement) {
      const QString* name = at->Attribute(host::storedtag::ClassName);
      return name ? *name : QString();
    }
  return QString();
}

bool holdsChild(const Node& element, const QString& name) {
  for (const auto& child : element.children)
    if (child->kind == Node::Kind::Element && child->name == name) return true;
  return false;
}

// Whether a step before this one holds the same key.
bool repeatsEarlierKey(const Node& parent, const Node& step) {
  const QString* key = step.Attribute(QStringLiteral("Key"));
  if (!key || key->isEmpty()) return false;
  for (const auto& child : parent.children) {
    if (child.get() == &step) return false;
    const QString* earlier = child->kind == Node::Kind::Element && child->name == step.name
                                 ? child->Attribute(QStringLiteral("Key"))
                                 : nullptr;
    if (earlier && earlier->compare(*key, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

bool isNumber(const QString& text) {
  return rt::isDecimalNumber(text.trimmed(), u"eE");
}

const auto ofTest = [](const char* className) {
  return [className](const Node& parent, const Node*, const QString&) {
    return testClassOf(parent) == QLatin1String(className);
  };
};

const auto olderPerformanceLayout = [](const Node& parent, const Node*, const QString&) {
  return testClassOf(parent) == QLatin1String("RV1XTests.CTestPerformance") &&
         !holdsChild(parent, QStringLiteral("Version"));
};

// A position stored as a plain decimal with a fraction, alone in its
// element: what the reader rounds is then all the element holds.
const auto fractionalPosition = [](const Node&, const Node* child, const QString& value) {
  if (!child || !rt::isDecimalNumber(value.trimmed())) return false;
  for (const auto& node : child->children)
    if (node->kind == Node::Kind::Element) return false;
  return value.contains(u'.') && value.toDouble() != std::trunc(value.toDouble());
};

std::vector<Conversion> conversions() {
  const QString& settings = host::storedtag::PlugInData;
  const QString& result = host::storedtag::ResultItem;
  std::vector<Conversion> list{
      {settings, Conversion::Of::Child, QStringLiteral("Version"),
       ofTest("RV1XTests.CTestPerformance")},
      {settings, Conversion::Of::Child, QStringLiteral("RangeHigh"),
       ofTest("RV1XTests.CTestSensitivity")},
      {settings, Conversion::Of::Child, QStringLiteral("RangeLow"),
       ofTest("RV1XTests.CTestSensitivity")},
      {result, Conversion::Of::Attribute, host::storedtag::MTI,
       [](const Node&, const Node*, const QString& value) { return isNumber(value); }},
      {result, Conversion::Of::Attribute, QStringLiteral("Version"),
       ofTest("RV1XTests.CTestShock")},
      {result, Conversion::Of::Child, host::storedtag::Measurement,
       [](const Node& parent, const Node* child, const QString&) {
         const QString* key = child ? child->Attribute(QStringLiteral("Key")) : nullptr;
         return key && *key == QLatin1String("PENG") &&
                testClassOf(parent) == QLatin1String("RV1XTests.CTestAccuracy");
       }},
      {host::storedtag::Waveform, Conversion::Of::Attribute, QStringLiteral("Mk"),
       [](const Node&, const Node*, const QString& value) {
         return value != QLatin1String("III");
       }},
      {host::storedtag::Waveform, Conversion::Of::Text, QString(),
       [](const Node& waveform, const Node*, const QString& text) {
         const QString* mk = waveform.Attribute(QStringLiteral("Mk"));
         return !(mk && *mk == QLatin1String("III")) &&
                text.count(u';') + 1 > CWaveFormMkII::kSamples;
       }},
  };
  // A list position is a whole number: one stored with a fraction reads
  // rounded, halves to the even neighbour, and is written so.
  for (const char* index :
       {"LoadIndex", "TriggerIndex", "RateIndex", "NoiseIndex", "AmplitudeIndex", "WaveFormIndex"})
    list.push_back({settings, Conversion::Of::Child, QLatin1String(index), fractionalPosition});
  // Of two steps under one key the first is kept.
  list.push_back({settings, Conversion::Of::Child, host::storedtag::ShockAdvice,
                  [](const Node& parent, const Node* step, const QString&) {
                    return step && testClassOf(parent) == QLatin1String("RV1XTests.CTestShock") &&
                           repeatsEarlierKey(parent, *step);
                  }});
  for (const char* older : {"AmplitudeIndex", "DurationIndex", "WaveFormIndex"})
    list.push_back({settings, Conversion::Of::Child, QLatin1String(older), olderPerformanceLayout});
  // The older layout's guide settings are not read at all: the test starts
  // with the defaults, whatever they held (the load tells which).
  list.push_back({settings, Conversion::Of::Child, host::storedtag::TestGuideSettings,
                  olderPerformanceLayout, true});
  return list;
}

[[maybe_unused]] const bool registered = (host::xmltree::addConversions(conversions()), true);

}  // namespace
}  // namespace orvanRV1Xtst
