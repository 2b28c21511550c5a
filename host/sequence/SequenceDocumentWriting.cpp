// SequenceDocument's writing: the sequence as a document or a stream, its
// entries, choices, outcomes and analyzer identities.

#include "limits/StandardsCollection.h"
#include "records/RunObjects.h"
#include "runtime/ErrorHandling.h"
#include "sequence/SequenceDocument.h"
#include "sequence/SequenceForm.h"
#include "services/ErrorService.h"
#include "services/NumberFormatter.h"
#include "typelib/ITestElement.h"

namespace host {

using namespace sequenceform;

namespace {

// The identity's attributes, as "MTIList" stores them.
struct IdentityAttribute {
  const char* name;
  QString (MtiEntry::*read)();
};
// Read through the member pointers in WriteIdentities, in this order, after Product and Index.
const IdentityAttribute kIdentityTexts[] = {
    {"Type", &MtiEntry::MtiType}, {"Serial", &MtiEntry::Serial}, {"Firmware", &MtiEntry::Firmware}};

// The XML declaration, which every written document gets anew.
bool isDeclaration(const Node& node) {
  // Dropped from what stood around the stored root, because Write always adds its own declaration.
  return node.kind == Node::Kind::Instruction && node.name == QLatin1String("xml");
}

}  // namespace

void SequenceDocument::Save(const QString& path) {
  // The stream is passed on, so each entry is written out as it is made.
  XmlDocument::SaveStreamed(path, [&](xmltree::StreamWriter& stream) { Write(&stream); });
}

QString SequenceDocument::ToXml() {
  // Builds the whole document in memory and gives it indented by two.
  return Write()->toString(2);
}

XmlDocumentPtr SequenceDocument::Write(xmltree::StreamWriter* stream) {
  const ReportCapture met;
  auto document = std::make_shared<XmlDocument>();
  document->addInstruction(QStringLiteral("xml"),
                           QStringLiteral("version=\"1.0\" encoding=\"UTF-8\""));
  // What stood around the root stays around it.
  const Node* readRoot = nullptr;
  QList<const Node*> before, after;
  if (read_) {
    // Nodes before the stored root element go before the new root and those after it go after. The
    // stored declaration is left out.
    for (const NodePtr& node : read_->tree().children) {
      if (isElement(*node)) {
        readRoot = node.get();
      } else if (!isDeclaration(*node)) {
        (readRoot ? after : before).append(node.get());
      }
    }
  }
  for (const Node* node : before) document->appendNode(*node);
  const XmlElementPtr root = document->CreateElement(kRoot);
  if (readRoot) {
    for (const auto& [name, value] : readRoot->attributes) root->SetAttribute(name, value);
    // Only the root's text nodes are copied here. Its element children are written from entries_.
    for (const NodePtr& node : readRoot->children)
      if (node->IsText()) root->appendNode(*node);
  }
  document->SetDocumentElement(root);
  // Streamed, each entry goes out as soon as it is made and leaves the
  // root again, so that the document written is never held whole.
  std::vector<NodePtr>& written = root->node()->children;
  // Each node made is written to the stream, then detached from the root and dropped, so the root
  // holds at most one entry at a time. Without a stream, the nodes stay in the document.
  const auto sendMade = [&] {
    if (!stream) return;
    for (NodePtr& node : written) {
      stream->Add(*node);
      node->parent = nullptr;
    }
    written.clear();
  };
  if (stream) {
    // The declaration and the nodes from before the root are streamed first, then the root's
    // opening tag is written, and then its copied text.
    for (const NodePtr& node : document->tree().children)
      if (node != root->node()) stream->Add(*node);
    stream->Open(*root->node());
    sendMade();
  }

  // The identities where they were stored; a list new to the document
  // after its elements.
  bool identitiesWritten = false;
  for (const Entry& entry : entries_) {
    if (entry.identities) {
      WriteIdentities(&entry, document, *root);
      identitiesWritten = true;
    } else {
      WriteEntry(entry, document, *root);
    }
    sendMade();
  }
  // Identities added since the load, with no stored list to hold them, go after every entry.
  if (!identitiesWritten) WriteIdentities(nullptr, document, *root);
  sendMade();
  if (stream) {
    stream->Close();
    for (const Node* node : after) stream->Add(*node);
  } else {
    for (const Node* node : after) document->appendNode(*node);
  }
  problems_ = met.reported();
  return document;
}

// A stored list's children are copied as they were, including identities that failed to read.
// Identities not in storedIdentities_ follow them, and the stored attributes are set last.
void SequenceDocument::WriteIdentities(const Entry* stored, const XmlDocumentPtr& document,
                                       XmlElement& root) {
  QList<MtiEntryPtr> added;
  for (const MtiEntryPtr& identity : *identities_)
    if (!storedIdentities_.contains(identity)) added.append(identity);
  // With no stored list and nothing added, no list is written.
  if (!stored && added.isEmpty()) return;
  const XmlElementPtr list = document->CreateElement(kIdentities);
  if (stored)
    for (const NodePtr& node : stored->stored->children) list->appendNode(*node);
  NumberFormatter& numbers = *NumberFormatter::instance();
  for (const MtiEntryPtr& identity : added) {
    rt::onError(
        [&] {
          const XmlElementPtr element = document->CreateElement(kIdentity);
          element->SetAttribute(QStringLiteral("Product"), identity->Product());
          element->SetAttribute(QStringLiteral("Index"), numbers.NumberText(identity->Index()));
          for (const IdentityAttribute& text : kIdentityTexts)
            element->SetAttribute(QLatin1String(text.name), (identity.get()->*text.read)());
          list->AppendChild(element);
        },
        [&](const rt::RuntimeError& error) { Report(error); });
  }
  if (stored)
    for (const auto& [name, value] : stored->stored->attributes) list->SetAttribute(name, value);
  root.AppendChild(list);
}

void SequenceDocument::WriteEntry(const Entry& entry, const XmlDocumentPtr& document,
                                  XmlElement& root) {
  // The entry is written as stored if it has a stored node and either has no element, is kept
  // whole, or kept its settings or limits.
  const bool asStored =
      entry.stored && (!entry.element || entry.keptWhole || entry.keptParts.contains(kSettings) ||
                       entry.keptParts.contains(kLimits));
  XmlElementPtr saved;
  // The save taken at the load is reused, copied so that the entry keeps it for the next write.
  if (!asStored && entry.savedAtLoad) {
    // Unchanged since the load: saved again it would write the same.
    saved = std::make_shared<XmlElement>(document, entry.savedAtLoad->DeepCopy());
  } else if (!asStored && entry.element) {
    rt::onError([&] { entry.element->Save(document, QVariant(), saved); },
                [&](const rt::RuntimeError& error) { Report(error); });
  }
  // An element that failed to save, or an entry kept as stored, goes through WriteAsStored with
  // its current choice and outcome.
  if (!saved) {
    WriteAsStored(entry, document, root);
    return;
  }
  Node& own = *saved->node();
  // Choices and the outcome are appended to the saved element. For a stored entry, WriteMerged
  // then puts them where the stored ones were.
  for (const XmlElementPtr& choice : SelectedElements(entry, document)) saved->AppendChild(choice);
  if (!entry.stored) {
    // The class name leads, as in every stored sequence.
    own.attributes.removeIf([](const auto& a) { return a.first == kClassName; });
    own.attributes.prepend({kClassName, entry.className});
    writeMarks(own, entry.marks);
    root.AppendChild(saved);
    return;
  }
  WriteMerged(entry, saved, root);
}

// Gives one <Selected> for each chosen standard, then one <RunOutcome> if there is an outcome. It
// returns an empty list when there is neither.
QList<XmlElementPtr> SequenceDocument::SelectedElements(const Entry& entry,
                                                        const XmlDocumentPtr& document) {
  QList<XmlElementPtr> choices;
  if (entry.selected) {
    for (const StandardPtr& standard : *entry.selected) {
      const XmlElementPtr choice = document->CreateElement(kSelected);
      choice->SetAttribute(kAlphaName, standard->AlphaName());
      choice->SetAttribute(kCompleteName, standard->CompleteName());
      choices.append(choice);
    }
  }
  if (!entry.runOutcome.isEmpty()) {
    const XmlElementPtr outcome = document->CreateElement(kRunOutcome);
    outcome->SetText(entry.runOutcome);
    choices.append(outcome);
  }
  return choices;
}

}  // namespace host
