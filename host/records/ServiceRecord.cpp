/*
 * Keeps a service record's built mark, flag and summary, and stores them as one element: Save
 * writes Built and Flag as attributes and the summary as its text, and Load reads them back; Build
 * sets all three and takes nothing from the filter.
 */
#include "records/ServiceRecord.h"

#include "xml/StoredTags.h"
#include "xml/XmlDocument.h"

namespace host {

namespace {
const QString& kTag = storedtag::ServiceRecord;
}

ServiceRecord::~ServiceRecord() = default;

void ServiceRecord::Build(const TestFilterPtr&, const QString& flag, const QString& summary) {
  built_ = true;
  flag_ = flag;
  summary_ = summary;
}

void ServiceRecord::Load(const XmlElementPtr& element, const HostLogPtr&) {
  XmlElement& e = com::must(element);
  // Any other tag raises, so an element of another kind is never read as a record.
  if (e.TagName() != kTag)
    rt::raise(rt::err::InvalidCall, kTag, QStringLiteral("Not a service record"));
  // Anything but exactly "True", a missing attribute included, reads as not built.
  built_ = e.Attribute(QStringLiteral("Built")) == QLatin1String("True");
  flag_ = e.Attribute(QStringLiteral("Flag"));
  summary_ = e.Text();
}

XmlElementPtr ServiceRecord::Save(const XmlDocumentPtr& document) {
  XmlElementPtr element = com::must(document).CreateElement(kTag);
  if (!element) return nullptr;
  element->SetAttribute(QStringLiteral("Built"),
                        built_ ? QStringLiteral("True") : QStringLiteral("False"));
  element->SetAttribute(QStringLiteral("Flag"), flag_);
  element->SetText(summary_);
  return element;
}

}  // namespace host
