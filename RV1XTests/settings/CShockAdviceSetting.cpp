/*
 * One step of the shock advice test: a key, a rhythm index, a duration and whether a shock is
 * advised. It is stored as an element that carries the key as an attribute and the other three as
 * child elements, which Save writes and Load reads back. Setting the index through
 * SetWaveFormIndex also takes the rhythm's advice, while Load and Init keep the value they are
 * given. Clone and Save report a failure and answer null; Load reports it and answers false.
 */
#include "settings/CShockAdviceSetting.h"

#include <functional>
#include <utility>

#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "runtime/NumberDisplay.h"
#include "services/ErrorService.h"
#include "services/LanguageService.h"
#include "services/NumberFormatter.h"
#include "settings/CConfigBase.h"
#include "settings/ErrorHandOn.h"
#include "xml/StoredTags.h"
#include "xml/XmlDocument.h"

namespace orvanRV1Xtst {

namespace {

const QString kErrorSource = QStringLiteral("RV1XTests.CShockAdvice");

const QString& kElement = host::storedtag::ShockAdvice;
const QString kKey = QStringLiteral("Key");
const QString kWaveFormIndex = QStringLiteral("WaveFormIndex");
const QString kDuration = QStringLiteral("Duration");
const QString kAdvice = QStringLiteral("Advice");

// Negative indexes and those past the end of the rhythm table count as unknown.
bool knownRhythm(rt::Long index) {
  return index >= 0 && index < static_cast<rt::Long>(kShockRhythms.size());
}

}  // namespace

CShockAdviceSetting::CShockAdviceSetting() = default;
CShockAdviceSetting::~CShockAdviceSetting() = default;

void CShockAdviceSetting::SetWaveFormIndex(rt::Long index) {
  waveFormIndex_ = index;
  // An unknown index advises a shock.
  advice_ = knownRhythm(index) ? kShockRhythms[static_cast<std::size_t>(index)].advice : true;
}

QString CShockAdviceSetting::WaveText() const {
  // An unknown index is translated from an empty text key.
  const QString textKey =
      knownRhythm(waveFormIndex_)
          ? QString::fromLatin1(kShockRhythms[static_cast<std::size_t>(waveFormIndex_)].textKey)
          : QString();
  return host::translated(textKey);
}

QString CShockAdviceSetting::WaveCode() const {
  // The index counts from 0 and the code from 1, in two digits: index 0 gives "V01", and index 11
  // gives "V12".
  return QStringLiteral("V") +
         rt::formatNumber(static_cast<rt::Double>(waveFormIndex_) + 1, QStringLiteral("00"));
}

// The key is always set, and each absent optional leaves its member as it was, so Init(key) alone
// keeps a fresh step's defaults.
void CShockAdviceSetting::Init(const QString& key, std::optional<rt::Long> index,
                               std::optional<rt::Long> duration, std::optional<bool> advice) {
  key_ = key;
  if (index) waveFormIndex_ = *index;
  if (duration) duration_ = *duration;
  if (advice) advice_ = *advice;
}

CShockAdviceSettingPtr CShockAdviceSetting::Clone() const {
  return rt::onError(
      [&] {
        auto copy = std::make_shared<CShockAdviceSetting>();
        copy->Init(key_, waveFormIndex_, duration_, advice_);
        return copy;
      },
      [](const rt::RuntimeError& error) -> CShockAdviceSettingPtr {
        host::errors().ReportError(error, kErrorSource);
        return nullptr;
      });
}

bool CShockAdviceSetting::Load(const host::XmlElementPtr& ixeIn,
                               const host::HostLogPtr& /*iprLog*/) {
  // Each child is applied as it comes, so a child met twice wins the second
  // time. The index is taken as stored: the stored advice, not the rhythm's,
  // is what the operator chose.
  const std::pair<const QString&, std::function<void(const QString&)>> readers[] = {
      {kWaveFormIndex, [this](const QString& text) { waveFormIndex_ = rt::toLong(rt::val(text)); }},
      {kDuration, [this](const QString& text) { duration_ = rt::toLong(rt::val(text)); }},
      {kAdvice, [this](const QString& text) { advice_ = text == QLatin1String("True"); }},
  };
  return rt::onError(
      [&] {
        // Duration is reset first, so an element without a Duration child gets the default rather
        // than an earlier value; the index and advice are not reset.
        duration_ = kDefaultDuration;
        // An empty key is left for CConfigShock's load to fill in.
        key_ = com::must(ixeIn).Attribute(kKey);
        const host::XmlNodeListPtr children = ixeIn->ChildNodes();
        const rt::Long count = com::must(children).Length();
        for (rt::Long i = 0; i < count; ++i) {
          const host::XmlElementPtr child = children->Item(i);
          const QString name = com::must(child).TagName();
          // Children are matched by exact tag name, and any other child is skipped.
          for (const auto& [childName, read] : readers)
            if (name == childName) read(child->Text());
        }
        return true;
      },
      [](const rt::RuntimeError& error) {
        host::errors().ReportError(error, kErrorSource);
        return false;
      });
}

host::XmlElementPtr CShockAdviceSetting::Save(const host::XmlDocumentPtr& ixdOwner) {
  return rt::onError(
      [&] {
        const host::XmlElementPtr element = com::must(ixdOwner).CreateElement(kElement);
        // The raised error is caught below and handed on or reported, so the caller gets null.
        if (!element)
          // The configurations' own "could not save", as they raise it.
          host::errors().RaiseError(host::kProduct, kConfigSaveError, kErrorSource,
                                    kConfigSaveSeverity);
        const auto numbers = host::NumberFormatter::instance();
        com::must(element).SetAttribute(kKey, key_);
        element->AddChild(kWaveFormIndex, numbers->NumberText(QVariant(waveFormIndex_)));
        element->AddChild(kDuration, numbers->NumberText(QVariant(duration_)));
        // Written as the exact words that Load compares against; any other stored text reads back
        // as false.
        element->AddChild(kAdvice, advice_ ? QStringLiteral("True") : QStringLiteral("False"));
        return element;
      },
      [](const rt::RuntimeError& error) -> host::XmlElementPtr {
        handOnOrReport(error, kConfigSaveError, kErrorSource);
        return nullptr;
      });
}

}  // namespace orvanRV1Xtst
