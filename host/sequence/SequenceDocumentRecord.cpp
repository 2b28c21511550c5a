// SequenceDocument's record of the run: the device, the technician and
// the times, stored as children of the root before the first test.

#include "sequence/SequenceDocument.h"
#include "sequence/SequenceForm.h"

namespace host {

using namespace sequenceform;

namespace {

// Where each field of the record is stored: an attribute of a record
// element, or (without attribute) its text.
struct RecordField {
  // A reference to one of the record's name constants. Devices and SetDevice compare its address,
  // so each row must name the constant itself and not an equal string.
  const QString& element;
  // Null when the field is the element's text rather than an attribute, as for the technician.
  const char* attribute;
  // Returns a reference, so the same table both reads a record field and fills it.
  QString& (*field)(SequenceRecord&);
};
const RecordField kRecordFields[] = {
    {kDevice, "Model", [](SequenceRecord& r) -> QString& { return r.device.model; }},
    {kDevice, "SerialNumber", [](SequenceRecord& r) -> QString& { return r.device.serialNumber; }},
    {kDevice, "AssetNumber", [](SequenceRecord& r) -> QString& { return r.device.assetNumber; }},
    {kTechnician, nullptr, [](SequenceRecord& r) -> QString& { return r.technician; }},
    {kRun, "Started", [](SequenceRecord& r) -> QString& { return r.started; }},
    {kRun, "Ended", [](SequenceRecord& r) -> QString& { return r.ended; }},
    {kRun, "HostVersion", [](SequenceRecord& r) -> QString& { return r.hostVersion; }},
    {kRun, "PlugInVersion", [](SequenceRecord& r) -> QString& { return r.plugInVersion; }},
};

}  // namespace

// Finds the first entry that is a plain stored element with this name, meaning it has no test
// element, is not the identities list and has no class name. The node is wrapped in the read
// document, or in own_ for a node made since.
XmlElementPtr SequenceDocument::RecordNode(const QString& name) const {
  for (const Entry& entry : entries_)
    if (!entry.element && !entry.identities && entry.className.isEmpty() && entry.stored &&
        isElement(*entry.stored) && entry.stored->name == name)
      return std::make_shared<XmlElement>(read_ ? read_ : own_, entry.stored);
  return nullptr;
}

// A missing record element is made in own_ and placed after the last entry named by any
// kRecordOrder name before it. For example, if the order is device, technician, run and only the
// device is stored, at entry 0, a new run goes to position 1.
XmlElementPtr SequenceDocument::RecordNodeMade(const QString& name) {
  if (XmlElementPtr node = RecordNode(name)) return node;
  // After the record's children that come before it, else first.
  qsizetype at = 0;
  for (const QString& before : kRecordOrder) {
    if (before == name) break;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
      const Entry& entry = entries_.at(i);
      if (!entry.element && entry.className.isEmpty() && entry.stored && isElement(*entry.stored) &&
          entry.stored->name == before)
        at = std::max(at, i + 1);
    }
  }
  if (!own_) own_ = std::make_shared<XmlDocument>();
  const XmlElementPtr node = own_->CreateElement(name);
  entries_.insert(at, StoredNode(node->node()));
  // The insert shifts the entries that follow, so the index is rebuilt.
  IndexElements();
  return node;
}

// Gives one device for each stored device element, reading only the device's attributes. Fields
// whose attribute is absent stay empty.
QList<DeviceUnderTest> SequenceDocument::Devices() const {
  QList<DeviceUnderTest> devices;
  for (const Entry& entry : entries_) {
    if (entry.element || entry.identities || !entry.className.isEmpty() || !entry.stored ||
        !isElement(*entry.stored) || entry.stored->name != kDevice)
      continue;
    SequenceRecord record;
    for (const RecordField& place : kRecordFields) {
      if (&place.element != &kDevice) continue;
      const QString* value = entry.stored->Attribute(QLatin1String(place.attribute));
      if (value) place.field(record) = *value;
    }
    devices.append(record.device);
  }
  return devices;
}

// Uses the first element of each kind, and the technician's text is trimmed. Fields of a missing
// element stay empty.
SequenceRecord SequenceDocument::Record() const {
  SequenceRecord record;
  for (const RecordField& place : kRecordFields) {
    const XmlElementPtr node = RecordNode(place.element);
    if (!node) continue;
    place.field(record) =
        place.attribute ? node->Attribute(QLatin1String(place.attribute)) : node->Text().trimmed();
  }
  return record;
}

// Only non-empty fields are written, so an empty field leaves the stored value and never removes
// it.
void SequenceDocument::SetRecord(const SequenceRecord& record) {
  SequenceRecord given = record;
  for (const RecordField& place : kRecordFields) {
    const QString& value = place.field(given);
    if (value.isEmpty()) continue;
    const XmlElementPtr node = RecordNodeMade(place.element);
    if (place.attribute)
      node->SetAttribute(QLatin1String(place.attribute), value);
    else
      node->SetText(value);
  }
}

// Unlike SetRecord, an empty value clears the field: the attribute is removed, or the technician's
// text is set empty. An element is never made just to hold an empty value.
void SequenceDocument::SetDevice(const DeviceUnderTest& device, const QString& technician) {
  SequenceRecord given;
  given.device = device;
  given.technician = technician;
  for (const RecordField& place : kRecordFields) {
    if (&place.element != &kDevice && &place.element != &kTechnician) continue;
    const QString& value = place.field(given);
    const XmlElementPtr node =
        value.isEmpty() ? RecordNode(place.element) : RecordNodeMade(place.element);
    if (!node) continue;
    if (!place.attribute)
      node->SetText(value);
    else if (!value.isEmpty())
      node->SetAttribute(QLatin1String(place.attribute), value);
    else
      node->node()->attributes.removeIf(
          [&](const auto& a) { return a.first == QLatin1String(place.attribute); });
  }
}

void SequenceDocument::SetRunTimes(const QString& started, const QString& ended) {
  // The run element is made even when both times are empty, and then it is left without them.
  const XmlElementPtr node = RecordNodeMade(kRun);
  for (const auto& time :
       {std::pair{QStringLiteral("Started"), started}, std::pair{QStringLiteral("Ended"), ended}}) {
    if (!time.second.isEmpty())
      node->SetAttribute(time.first, time.second);
    else
      node->node()->attributes.removeIf([&](const auto& a) { return a.first == time.first; });
  }
}

}  // namespace host
