// SequenceDocument's reading: a stored sequence made into its entries,
// each test element loaded from its parts, what cannot be read kept as
// stored and reported.

#include <algorithm>

#include "com/CreateObject.h"
#include "elements/ElementErrors.h"
#include "limits/StandardsCollection.h"
#include "records/RunObjects.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "sequence/SequenceDocument.h"
#include "sequence/SequenceForm.h"
#include "services/ErrorService.h"
#include "typelib/ITestElement.h"

namespace host {

using namespace sequenceform;

namespace {

// An entry holding one kind of child twice (the first two of them).
rt::RuntimeError storedTwice(const QString& className, const XmlElement& node, const QString& tag,
                             const QList<XmlElementPtr>& stored) {
  return rt::RuntimeError(
      sequenceerr::DuplicatePart, kSource,
      QStringLiteral("%1%2 holds <%3> twice (lines %4 and %5); it is written back as stored and "
                     "not run")
          .arg(className, where(node), tag)
          .arg(stored.at(0)->lineNumber())
          .arg(stored.at(1)->lineNumber()));
}

// Raises BadEntry with the entry's location added to the text. It never returns, so callers need
// no return after it. ReadEntry passes BadEntry errors on unchanged because they already say where
// the entry is.
[[noreturn]] void badEntry(const XmlElement& node, const QString& text) {
  rt::raise(sequenceerr::BadEntry, kSource, text + where(node));
}

// A whole number written in an attribute, or a bad entry.
rt::Long numberAttribute(XmlElement& node, const QString& name) {
  const QString text = node.Attribute(name).trimmed();
  // The value is trimmed before conversion, but the report quotes it as stored. The handler never
  // returns a number, because badEntry always raises.
  return rt::onError(
      [&] { return rt::toLong(QVariant(text)); },
      [&](const rt::RuntimeError&) -> rt::Long {
        badEntry(node,
                 QStringLiteral("%1 \"%2\" is not a whole number").arg(name, node.Attribute(name)));
      });
}

// The root of a sequence file as read, or NotASequence.
XmlElementPtr sequenceRoot(const XmlDocumentPtr& document) {
  const XmlElementPtr root = document->DocumentElement();
  // A document with no root element gets an empty name and is refused as NotASequence, the same as
  // one with a wrong root.
  const QString rootName = root ? root->TagName() : QString();
  if (rootName != kRoot)
    rt::raise(sequenceerr::NotASequence, kSource,
              QStringLiteral("The document is no test sequence: its root is \"%1\", not \"%2\"")
                  .arg(rootName, kRoot));
  return root;
}

// Only element children named kResult count, so text or comments cannot make a stored run look as
// if it holds results.
bool holdsResult(const Node& entry) {
  return std::any_of(entry.children.begin(), entry.children.end(), [](const NodePtr& child) {
    return isElement(*child) && child->name == kResult;
  });
}

}  // namespace

void SequenceDocument::Load(const QString& path, const HostLogPtr& log) {
  auto document = std::make_shared<XmlDocument>();
  document->Load(path);
  ReadDocument(document, log);
}

void SequenceDocument::LoadSettingsOnly(const QString& path, const HostLogPtr& log) {
  auto document = std::make_shared<XmlDocument>();
  document->Load(path);
  ReadSettingsOnly(document, log);
}

void SequenceDocument::LoadSettingsOnlyXml(const QString& text, const HostLogPtr& log) {
  auto document = std::make_shared<XmlDocument>();
  document->LoadXml(text);
  ReadSettingsOnly(document, log);
}

// The tree is changed in place before it is read. The record parts and the identities list are
// removed from the root, and results and run outcomes from each entry. Because read_ then points
// at this trimmed tree, a later Write carries none of them either.
void SequenceDocument::ReadSettingsOnly(const XmlDocumentPtr& document, const HostLogPtr& log) {
  Node& root = *sequenceRoot(document)->node();
  std::erase_if(root.children, [](const NodePtr& child) {
    return isElement(*child) && (isRecordPart(child->name) || child->name == kIdentities);
  });
  for (const NodePtr& child : root.children) {
    if (!isElement(*child) || child->name != kEntry) continue;
    std::erase_if(child->children, [](const NodePtr& part) {
      return isElement(*part) && (part->name == kResult || part->name == kRunOutcome);
    });
  }
  ReadDocument(document, log);
}

// A throwaway document reads only the root's record parts, and no test element is created. read_
// is set so that Record and Devices find those parts. holdsResults becomes true as soon as any
// entry holds a <Result>.
SequenceDocument::StoredRun SequenceDocument::ReadStoredRun(const QString& path) {
  auto document = std::make_shared<XmlDocument>();
  document->Load(path);
  const XmlElementPtr root = sequenceRoot(document);
  SequenceDocument probe;
  probe.read_ = document;
  StoredRun stored;
  for (const NodePtr& node : root->node()->children) {
    if (!isElement(*node)) continue;
    if (isRecordPart(node->name)) probe.entries_.append(StoredNode(node));
    if (node->name == kEntry && holdsResult(*node)) stored.holdsResults = true;
  }
  stored.record = probe.Record();
  stored.devices = probe.Devices();
  return stored;
}

void SequenceDocument::LoadXml(const QString& text, const HostLogPtr& log) {
  auto document = std::make_shared<XmlDocument>();
  document->LoadXml(text);
  ReadDocument(document, log);
}

// All state is reset before reading, so a second load does not keep entries from the first. Every
// report made while reading is captured and kept in problems_. Non-element nodes such as comments
// are kept as stored entries in their places.
void SequenceDocument::ReadDocument(const XmlDocumentPtr& document, const HostLogPtr& log) {
  const XmlElementPtr root = sequenceRoot(document);
  const ReportCapture met;
  entries_.clear();
  elements_.clear();
  identities_ = std::make_shared<MtiList>();
  storedIdentities_.clear();
  read_ = document;
  bool identitiesRead = false;
  for (const NodePtr& node : root->node()->children) {
    // Whitespace and text of the root are skipped here because Write copies the root's text nodes
    // from read_ itself.
    if (node->IsText()) continue;  // the root's own text is kept with it
    if (!isElement(*node)) {
      entries_.append(StoredNode(node));
      continue;
    }
    const auto element = std::make_shared<XmlElement>(document, node);
    if (node->name == kEntry) {
      entries_.append(ReadEntry(element, log));
    } else if (isRecordPart(node->name)) {
      entries_.append(StoredNode(node));
    } else if (node->name == kIdentities && !identitiesRead) {
      identitiesRead = true;
      ReadIdentities(element);
      entries_.append(StoredNode(node, true));
    } else {
      Report(rt::RuntimeError(
          elementerr::UnknownPart, kSource,
          QStringLiteral("<%1>%2 is no part of a test sequence; it is written back as stored")
              .arg(node->name, where(*element))));
      entries_.append(StoredNode(node));
    }
  }
  // Entries are indexed only after all of them are appended, so the index sees their final
  // positions.
  IndexElements();
  problems_ = met.reported();
}

// Each identity is read on its own, and a bad one is reported and left out of identities_. The
// list node itself is still kept whole as a stored entry, so a bad identity is written back.
// storedIdentities_ records what came from the file, so that WriteIdentities adds only identities
// made later.
void SequenceDocument::ReadIdentities(const XmlElementPtr& list) {
  for (const XmlElementPtr& child : childrenOf(*list)) {
    const bool read = rt::onError(
        [&] {
          if (child->TagName() != kIdentity)
            rt::raise(sequenceerr::BadIdentity, kSource,
                      QStringLiteral("<%1> is no identity").arg(child->TagName()));
          const QString product = child->Attribute(QStringLiteral("Product"));
          const QString indexText = child->Attribute(QStringLiteral("Index")).trimmed();
          bool whole = false;
          // An empty or non-integer Index leaves whole false. "0" is whole but is refused by the
          // check below, which needs an Index of at least 1.
          const rt::Long index = indexText.toInt(&whole);
          if (product.isEmpty() || !whole || index < 1)
            rt::raise(sequenceerr::BadIdentity, kSource,
                      QStringLiteral("An identity needs a Product and an Index from 1"));
          // A product and index already read make a duplicate. The second one is reported and not
          // added.
          if (identities_->Find(product, index))
            rt::raise(sequenceerr::BadIdentity, kSource,
                      QStringLiteral("A second identity %1 of %2").arg(index).arg(product));
          auto entry = std::make_shared<MtiEntry>();
          entry->SetOwner(product, index);
          entry->SetIdentity(child->Attribute(QStringLiteral("Type")),
                             child->Attribute(QStringLiteral("Serial")),
                             child->Attribute(QStringLiteral("Firmware")));
          identities_->Add(entry);
          storedIdentities_.append(entry);
          return true;
        },
        [&](const rt::RuntimeError& error) {
          Report(rt::RuntimeError(
              error.Number(), error.Source(),
              QStringLiteral("%1%2; it is written back as stored, and no result can name it")
                  .arg(error.Description(), where(*child))));
          return false;
        });
    Q_UNUSED(read);
  }
}

// The entry starts as its stored node, so it can be written back whatever fails below. If the
// class name is missing, no object is created, or a stored TestID differs from the element's,
// entry.element stays null and entry.problem holds the report. Only then are the parts not read.
SequenceDocument::Entry SequenceDocument::ReadEntry(const XmlElementPtr& node,
                                                    const HostLogPtr& log) {
  Entry entry = StoredNode(node->node());
  entry.className = node->Attribute(kClassName).trimmed();
  const bool created = rt::onError(
      [&] {
        if (entry.className.isEmpty())
          badEntry(*node, QStringLiteral("A test element has no ClassName"));
        ITestElementPtr element = com::createObjectAs<ITestElement>(entry.className);
        if (!element)
          badEntry(*node, QStringLiteral("\"%1\" gives no test element").arg(entry.className));
        if (node->hasAttribute(storedtag::TestID)) {
          const rt::Long stored = numberAttribute(*node, storedtag::TestID);
          if (stored != element->TestID())
            badEntry(*node, QStringLiteral("TestID %1 is not the test ID of %2 (%3)")
                                .arg(stored)
                                .arg(entry.className)
                                .arg(element->TestID()));
        }
        if (node->hasAttribute(storedtag::ID))
          element->SetID(numberAttribute(*node, storedtag::ID));
        entry.element = element;
        return true;
      },
      [&](const rt::RuntimeError& error) {
        // Every report names where the entry is.
        const rt::RuntimeError told =
            error.Number() == sequenceerr::BadEntry
                ? error
                : rt::RuntimeError(error.Number(), error.Source(),
                                   QStringLiteral("%1: %2%3")
                                       .arg(entry.className, error.Description(), where(*node)));
        Report(told);
        entry.problem = told.Description();
        return false;
      });
  if (created) ReadParts(entry, node, log);
  return entry;
}

void SequenceDocument::ReadParts(Entry& entry, const XmlElementPtr& node, const HostLogPtr& log) {
  const QList<XmlElementPtr> children = childrenOf(*node);
  for (const XmlElementPtr& child : children) {
    if (child->TagName() == kSelected) {
      // A choice is written anew from its two names: one holding more is
      // kept, with its entry, as stored.
      const xmltree::Node& choice = *child->node();
      // A choice must have no children and no attributes besides the two names. For example, an
      // extra attribute makes the whole entry kept as stored. The choice is still added to
      // entry.selected below.
      const bool namesOnly =
          choice.children.empty() && std::all_of(choice.attributes.begin(), choice.attributes.end(),
                                                 [](const auto& attribute) {
                                                   return attribute.first == kAlphaName ||
                                                          attribute.first == kCompleteName;
                                                 });
      if (!namesOnly) {
        Report(rt::RuntimeError(
            elementerr::UnknownPart, kSource,
            QStringLiteral("%1: <%2>%3 holds more than the names of a standard; the test element "
                           "is written back as stored and not run")
                .arg(entry.className, kSelected, where(*child))));
        entry.keptWhole = true;
      }
      if (!entry.selected) entry.selected = std::make_shared<StandardsCollection>();
      entry.selected->Add(named(child->Attribute(kAlphaName), child->Attribute(kCompleteName)));
      continue;
    }
    if (child->TagName() == kRunOutcome) {
      // Each <RunOutcome> overwrites the last. Several of them are reported below and keep the
      // entry whole.
      entry.runOutcome = child->Text().trimmed();
      continue;
    }
    if (child->TagName() == kResult) {
      // The marks come from the last stored <Result>. A second result is reported with the other
      // duplicate parts below.
      entry.marks = marksOf(*child->node());
      entry.storedResult = true;
    }
    // A child that is no part (a calibration note, an attachment) is
    // written back in its place.
  }
  // Which of two stored outcomes holds cannot be told: the entry stays as
  // stored, as for a part stored twice.
  QList<XmlElementPtr> outcomes;
  for (const XmlElementPtr& child : children)
    if (child->TagName() == kRunOutcome) outcomes.append(child);
  if (outcomes.size() > 1) {
    Report(storedTwice(entry.className, *node, kRunOutcome, outcomes));
    entry.keptWhole = true;
  }
  // Parts are loaded in kParts order, not document order. A duplicated part is loaded once for
  // each copy, even though the entry is kept whole.
  for (const QString& part : kParts) {
    QList<XmlElementPtr> stored;
    for (const XmlElementPtr& child : children)
      if (child->TagName() == part) stored.append(child);
    if (stored.size() > 1) {
      // Which one the element should hold cannot be told: none is lost.
      Report(storedTwice(entry.className, *node, part, stored));
      entry.keptWhole = true;
    }
    for (const XmlElementPtr& child : stored) {
      // Anything reported while the part loads counts as a failure. That includes an error thrown
      // and reported here, or a report the element made itself without throwing.
      const ReportCapture loading;
      rt::onError([&] { entry.element->Load(child, log); },
                  [&](const rt::RuntimeError& error) { Report(error); });
      // The element may have reported the failure itself; either way the
      // part is kept as it was stored.
      if (!loading.isEmpty() && !entry.keptParts.contains(part)) entry.keptParts.append(part);
    }
  }
  // An entry kept whole is written as stored, so there is no need to compare what its element
  // would write.
  if (!entry.keptWhole) CheckKept(entry, node);
}

}  // namespace host
