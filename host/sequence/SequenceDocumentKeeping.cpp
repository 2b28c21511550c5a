// SequenceDocument's keeping of what was stored: at the load, which parts
// an element would write back whole; at the save, the element's parts
// merged into the stored entry, or the entry written as stored.

#include <algorithm>

#include "runtime/ErrorHandling.h"
#include "sequence/SequenceDocument.h"
#include "sequence/SequenceForm.h"
#include "services/ErrorService.h"
#include "typelib/ITestElement.h"
#include "xml/XmlKeeping.h"

namespace host {

using namespace sequenceform;

namespace {

int partOrder(const QString& tag) {
  for (int i = 0; i < static_cast<int>(std::size(kParts)); ++i)
    if (kParts[i] == tag) return i;
  return -1;
}

bool isPart(const QString& tag) {
  return partOrder(tag) >= 0;
}

// What the document holds for an element beside its parts.
bool isHeld(const QString& name) {
  return name == kSelected || name == kRunOutcome;
}

// Where a child of an entry goes among the parts the element writes: the
// parts in their order, the choice of standards after them.
int childOrder(const Node& node) {
  if (node.kind != Node::Kind::Element) return -1;
  if (node.name == kSelected) return static_cast<int>(std::size(kParts));
  if (node.name == kRunOutcome) return static_cast<int>(std::size(kParts)) + 1;
  return partOrder(node.name);
}

bool sameNumber(const QString& a, const QString& b) {
  bool wholeA = false;
  bool wholeB = false;
  const qlonglong numberA = a.trimmed().toLongLong(&wholeA);
  const qlonglong numberB = b.trimmed().toLongLong(&wholeB);
  return wholeA && wholeB && numberA == numberB;
}

}  // namespace

// Each part that loaded is written back by its element only when that
// keeps everything stored; else it is reported and kept as stored.
void SequenceDocument::CheckKept(Entry& entry, const XmlElementPtr& node) {
  XmlElementPtr saved;
  const ReportCapture saving;
  rt::ignoreErrors(
      [&] { entry.element->Save(std::make_shared<XmlDocument>(), QVariant(), saved); });
  // An element that cannot save is written as stored anyway (Write).
  if (!saved || !saving.isEmpty()) return;
  entry.savedAtLoad = saved->node();
  for (const XmlElementPtr& child : childrenOf(*node)) {
    const QString part = child->TagName();
    if (!isPart(part) || entry.keptParts.contains(part)) continue;
    const XmlElementPtr own = saved->SelectChild(part, 0);
    if (!own) continue;  // nothing written for it: the stored one stays
    entry.loadedParts.insert(part, own->node());
    // The document's own marks on a result are no part of it: they are
    // left out of the comparison, and kept.
    Node& stored = *child->node();
    const auto attributes = stored.attributes;
    if (part == kResult) stored.attributes.removeIf([](const auto& a) { return isMark(a.first); });
    // The part as it would be written; what it carries goes into a copy, so
    // that the saved element stays as the element wrote it, for Write.
    const Node* written = own->node().get();
    NodePtr carried;
    if (xmltree::carriesUnnamed(stored, *written)) {
      carried = written->DeepCopy();
      xmltree::keepUnnamed(stored, *carried);
      written = carried.get();
    }
    const QString lost = xmltree::lostFrom(stored, *written);
    stored.attributes = attributes;
    if (lost.isEmpty()) {
      ShareWithStored(entry, part, child->node(), own->node());
      continue;
    }
    Report(rt::RuntimeError(sequenceerr::PartNotKept, kSource,
                            QStringLiteral("%1%2: <%3> is written back as stored, since written "
                                           "anew it would lose this: %4")
                                .arg(entry.className, where(*node), part, lost)));
    entry.keptParts.append(part);
  }
}

// What the element writes as it was stored is held once: the saved
// element takes the stored nodes it would write the same, and leaves them
// as they are (it is only ever copied).
void SequenceDocument::ShareWithStored(Entry& entry, const QString& part, const NodePtr& stored,
                                       const NodePtr& own) {
  if (!xmltree::sameTree(*stored, *own)) {
    xmltree::shareSame(*stored, *own);
    return;
  }
  std::replace(entry.savedAtLoad->children.begin(), entry.savedAtLoad->children.end(), own, stored);
  entry.loadedParts.insert(part, stored);
}

// Kept as stored: not an element, one not to be run, or one that could not
// be saved (its choice of standards as it is now).
void SequenceDocument::WriteAsStored(const Entry& entry, const XmlDocumentPtr& document,
                                     XmlElement& root) {
  if (!entry.stored) return;
  if (!entry.element) {
    root.appendNode(*entry.stored);
    return;
  }
  const NodePtr copy = std::make_shared<Node>(Node::Kind::Element, entry.stored->name);
  copy->attributes = entry.stored->attributes;
  // An entry kept whole keeps its stored choice and outcome too: no run
  // changed them.
  bool choiceWritten = entry.keptWhole;
  for (const NodePtr& child : entry.stored->children) {
    if (isElement(*child) && isHeld(child->name) && !entry.keptWhole) {
      if (!choiceWritten)
        for (const XmlElementPtr& choice : SelectedElements(entry, document))
          copy->Append(choice->node());
      choiceWritten = true;
      continue;
    }
    copy->Append(child->DeepCopy());
  }
  if (!choiceWritten)
    for (const XmlElementPtr& choice : SelectedElements(entry, document))
      copy->Append(choice->node());
  if (!entry.keptWhole) writeMarks(*copy, entry.marks);
  root.appendNode(*copy);
}

// An element loaded from a stored entry: the element's parts merged into
// the stored ones, in their places.
void SequenceDocument::WriteMerged(const Entry& entry, const XmlElementPtr& saved,
                                   XmlElement& root) {
  Node& own = *saved->node();
  const Node& stored = *entry.stored;
  // The stored attributes in their order, with the element's values; then
  // those only the element has.
  QList<std::pair<QString, QString>> attributes;
  for (const auto& [name, value] : stored.attributes) {
    const QString* written = name == kClassName ? nullptr : own.Attribute(name);
    // The stored text of a number the element holds unchanged ("04" for 4).
    const bool same = written && (*written == value || sameNumber(*written, value));
    attributes.append({name, written && !same ? *written : value});
  }
  for (const auto& attribute : own.attributes)
    if (!stored.Attribute(attribute.first)) attributes.append(attribute);
  // The stored children in their places, each part the element writes in
  // place of the stored one unless that is kept; then the parts only the
  // element has, each after the parts that come before it.
  std::vector<NodePtr> ownParts = std::move(own.children);
  own.children.clear();
  std::vector<NodePtr> children;
  const auto takeOwn = [&](const QString& part) -> NodePtr {
    const auto found = std::find_if(ownParts.begin(), ownParts.end(), [&](const NodePtr& n) {
      return n && isElement(*n) && n->name == part;
    });
    if (found == ownParts.end()) return nullptr;
    NodePtr node = std::move(*found);
    *found = nullptr;
    return node;
  };
  bool choiceWritten = false;
  for (const NodePtr& child : stored.children) {
    if (isElement(*child) && isHeld(child->name)) {
      // What the document holds for the element as it is now, where the
      // stored one was.
      if (!choiceWritten)
        for (NodePtr& choice : ownParts)
          if (choice && isHeld(choice->name)) children.push_back(std::move(choice));
      choiceWritten = true;
      continue;
    }
    // A part kept as stored is written alone: the element's own one (made
    // anew, not read) would stand beside it.
    NodePtr written;
    if (isElement(*child) && isPart(child->name)) {
      written = takeOwn(child->name);
      if (entry.keptParts.contains(child->name)) written = nullptr;
      // What the part holds that its element does not name stays in its
      // place; a result of a new run is the run's alone.
      if (written && !(child->name == kResult && entry.resultRenewed))
        xmltree::keepUnnamed(*child, *written, entry.loadedParts.value(child->name).get());
    }
    children.push_back(written ? written : child->DeepCopy());
  }
  for (NodePtr& part : ownParts) {
    if (!part) continue;
    const int order = childOrder(*part);
    auto place = children.end();
    for (auto at = children.begin(); at != children.end(); ++at) {
      if (childOrder(**at) > order && order >= 0) {
        place = at;
        break;
      }
    }
    children.insert(place, std::move(part));
  }
  own.attributes = attributes;
  for (const NodePtr& child : children) own.Append(child);
  writeMarks(own, entry.marks);
  root.AppendChild(saved);
}

}  // namespace host
