#pragma once
// What the files that make up SequenceDocument share of a sequence's
// stored form: the names it is read and written by, the marks the document
// keeps on a result, the order of the run's record and of an entry's
// parts, and the small helpers over its stored nodes. Only
// SequenceDocument's own files include it.

#include <QList>
#include <QString>
#include <algorithm>
#include <iterator>
#include <memory>

#include "limits/Standard.h"
#include "sequence/SequenceRecord.h"
#include "xml/StoredTags.h"
#include "xml/XmlDocument.h"
#include "xml/XmlTree.h"

namespace host::sequenceform {

using xmltree::Node;
using xmltree::NodePtr;

inline const QString& kSource = storedtag::TestSequence;  // errors carry the root's name
inline const QString& kRoot = storedtag::TestSequence;
inline const QString& kEntry = storedtag::TestElement;
inline const QString& kClassName = storedtag::ClassName;
inline const QString& kIdentities = storedtag::MTIList;
inline const QString& kIdentity = storedtag::MTI;
inline const QString& kSettings = storedtag::PlugInData;
inline const QString& kLimits = storedtag::ExpectedResult;
inline const QString& kResult = storedtag::ResultItem;
inline const QString& kRunOutcome = storedtag::RunOutcome;
inline const QString& kSelected = storedtag::Selected;
inline const QString& kAlphaName = storedtag::AlphaName;
inline const QString& kCompleteName = storedtag::CompleteName;

// What the document records on a result's "ResultItem" beside the result.
struct MarkAttribute {
  const char* name;
  QString ResultMarks::*field;
};
inline const MarkAttribute kMarks[] = {{"Measured", &ResultMarks::measured},
                                       {"Simulated", &ResultMarks::simulated},
                                       {"VerdictBy", &ResultMarks::verdictBy}};

inline bool isMark(const QString& attribute) {
  return std::any_of(std::begin(kMarks), std::end(kMarks), [&](const MarkAttribute& mark) {
    return attribute == QLatin1String(mark.name);
  });
}

inline ResultMarks marksOf(const xmltree::Node& result) {
  ResultMarks marks;
  for (const MarkAttribute& mark : kMarks)
    if (const QString* value = result.Attribute(QLatin1String(mark.name)))
      marks.*mark.field = *value;
  return marks;
}

// The marks onto each "ResultItem" of a written entry: given ones set in
// place, empty ones taken away.
inline void writeMarks(xmltree::Node& entry, const ResultMarks& marks) {
  for (const xmltree::NodePtr& child : entry.children) {
    if (child->kind != xmltree::Node::Kind::Element || child->name != kResult) continue;
    for (const MarkAttribute& mark : kMarks) {
      const QString& value = marks.*mark.field;
      if (!value.isEmpty())
        child->SetAttribute(QLatin1String(mark.name), value);
      else
        child->attributes.removeIf(
            [&](const auto& a) { return a.first == QLatin1String(mark.name); });
    }
  }
}

// The run's record, in the order its children are made.
inline const QString& kDevice = storedtag::DeviceUnderTest;
inline const QString& kTechnician = storedtag::Technician;
inline const QString& kRun = storedtag::Run;
inline const QString kRecordOrder[] = {kDevice, kTechnician, kRun};

inline bool isRecordPart(const QString& name) {
  return std::find(std::begin(kRecordOrder), std::end(kRecordOrder), name) !=
         std::end(kRecordOrder);
}

// A standard known by its names only.
inline StandardPtr named(const QString& alphaName, const QString& completeName) {
  auto standard = std::make_shared<Standard>();
  standard->Init(alphaName, completeName, 0);
  return standard;
}

// The children an element loads, in the order it loads them (and writes
// them).
inline const QString kParts[] = {storedtag::Info, kSettings, kLimits, kResult};

inline QString where(const XmlElement& node) {
  return node.lineNumber() > 0 ? QStringLiteral(" (line %1)").arg(node.lineNumber()) : QString();
}

// The child elements, in their order.
inline QList<XmlElementPtr> childrenOf(XmlElement& node) {
  QList<XmlElementPtr> children;
  const XmlNodeListPtr list = node.ChildNodes();
  for (rt::Long i = 0; i < list->Length(); ++i) children.append(list->Item(i));
  return children;
}

inline bool isElement(const Node& node) {
  return node.kind == Node::Kind::Element;
}

}  // namespace host::sequenceform
