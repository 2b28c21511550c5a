/*
 * Wraps a shared xmltree node tree as the host's document, element and node-list objects.
 * XmlDocument owns the Document node, and each XmlElement or XmlNodeList holds a shared_ptr to its
 * document plus pointers into that same tree, so every wrapper handed out sees and changes the
 * same nodes. An element of another document is deep-copied in through adopted, while one of this
 * document moves. Insertions check the depth limit and XML names first. Saving streams the nodes
 * into a whole-file writer that is committed only after the writing finishes, and domOf builds
 * read-only QtXml copies.
 */
#include "xml/XmlDocument.h"

#include <algorithm>

#include "runtime/FileRead.h"
#include "runtime/RuntimeError.h"
#include "runtime/WholeFile.h"
#include "xml/WholeFileDevice.h"

namespace host {

namespace {
// Names the source of every run-time error raised in this file.
const QString kSource = QStringLiteral("XmlDocument");

// A malformed document raises error 5 naming where the reader stopped.
template <typename Input>
xmltree::NodePtr parse(Input&& input, const QString& where) {
  xmltree::ParseError error;
  xmltree::NodePtr parsed = xmltree::parse(input, error);
  if (!parsed)
    rt::raise(rt::err::InvalidCall, kSource,
              QStringLiteral("%1 (line %2, column %3): %4")
                  .arg(where)
                  .arg(error.line)
                  .arg(error.column)
                  .arg(error.message));
  return parsed;
}

void requireName(const QString& name, const char* what) {
  if (!xmltree::isName(name))
    rt::raise(rt::err::InvalidCall, kSource,
              QStringLiteral("Invalid %1 name '%2'").arg(QLatin1String(what), name));
}

// The QtXml copy of a node and everything inside it.
QDomNode domOf(QDomDocument& dom, const xmltree::Node& node) {
  using Kind = xmltree::Node::Kind;
  // Leaf kinds map straight to their QtXml node; an element falls through to be rebuilt with its
  // attributes in stored order and each child copied recursively.
  switch (node.kind) {
    case Kind::Text:
      return dom.createTextNode(node.text);
    case Kind::CData:
      return dom.createCDATASection(node.text);
    case Kind::Comment:
      return dom.createComment(node.text);
    case Kind::Instruction:
      return dom.createProcessingInstruction(node.name, node.text);
    case Kind::Document:
    case Kind::Element:
      break;
  }
  QDomElement element = dom.createElement(node.name);
  for (const auto& [name, value] : node.attributes) element.setAttribute(name, value);
  for (const xmltree::NodePtr& child : node.children) element.appendChild(domOf(dom, *child));
  return element;
}

// Error 5 when the element would hold elements deeper than documents may
// nest: every walk over a tree relies on that limit.
void requireDepth(int depth) {
  // Callers pass the depth the deepest node would reach, such as an element's own depth plus the
  // height of what is being added beneath it.
  if (depth > xmltree::kDepthLimit)
    rt::raise(
        rt::err::InvalidCall, kSource,
        QStringLiteral("The elements would be nested deeper than %1").arg(xmltree::kDepthLimit));
}

// The first element child is the root; comments and instructions before it are skipped.
xmltree::NodePtr rootOf(const xmltree::Node& document) {
  for (const xmltree::NodePtr& node : document.children)
    if (node->kind == xmltree::Node::Kind::Element) return node;
  return nullptr;
}

}  // namespace

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;

XmlElementPtr XmlDocument::CreateElement(const QString& name) {
  // An invalid name answers null rather than raising, and AddChild turns that null into error 5.
  // shared_from_this requires this document to be owned by a shared_ptr.
  if (!xmltree::isName(name)) return nullptr;
  return std::make_shared<XmlElement>(
      shared_from_this(), std::make_shared<xmltree::Node>(xmltree::Node::Kind::Element, name));
}

void XmlDocument::Load(const QString& path) {
  // The parse raises before the assignment, so a failed load leaves the previous tree in place.
  document_ = parse(rt::readFileWhole(path, rt::kDocumentReadLimit, kSource), path);
}

void XmlDocument::LoadXml(const QString& text) {
  document_ = parse(text, QStringLiteral("text"));  // text: its declaration's encoding is moot
}

void XmlDocument::SaveStreamed(const QString& path,
                               const std::function<void(xmltree::StreamWriter&)>& write) {
  // Construction order matters: the device writes into file and the stream writes into the device,
  // so destruction unwinds stream, device, then file. If write throws, commit is never reached and
  // the old file stays.
  rt::WholeFileWriter file(path, kSource);
  WholeFileDevice device(file);
  xmltree::StreamWriter stream(2, device);
  write(stream);
  stream.Finish();
  if (std::optional<rt::RuntimeError> error = file.commit()) throw *error;
}

void XmlDocument::SaveFile(const QString& path) {
  SaveStreamed(path, [&](xmltree::StreamWriter& stream) {
    // Every top-level node is written in order, so the declaration, instructions and comments
    // around the root are kept.
    for (const xmltree::NodePtr& node : document_->children) stream.Add(*node);
  });
}

XmlElementPtr XmlDocument::DocumentElement() {
  xmltree::NodePtr root = rootOf(*document_);
  if (!root) return nullptr;
  return std::make_shared<XmlElement>(shared_from_this(), root);
}

xmltree::NodePtr XmlDocument::adopted(const XmlElementPtr& element) {
  XmlElement& e = com::must(element);
  // Compares document identity: an element of this document yields its own node, so it moves; any
  // other document's node is deep-copied.
  return e.document().get() == this ? e.node() : e.node()->DeepCopy();
}

void XmlDocument::SetDocumentElement(const XmlElementPtr& root) {
  // The height is taken before adopting because a copy has the same height.
  requireDepth(com::must(root).node()->Height());
  const xmltree::NodePtr element = adopted(root);
  auto& top = document_->children;
  const auto old = std::find_if(top.begin(), top.end(), [](const xmltree::NodePtr& node) {
    return node->kind == xmltree::Node::Kind::Element;
  });
  // Setting the current root again changes nothing.
  if (old != top.end() && *old == element) return;
  // Takes the node out of wherever it sits in this tree so that it is held in only one place.
  element->Detach();
  if (old == top.end()) {
    document_->Append(element);
    return;
  }
  (*old)->parent = nullptr;
  element->parent = document_.get();
  *old = element;
}

QString XmlDocument::toString(int indent) const {
  return xmltree::write(*document_, indent);
}

void XmlDocument::addInstruction(const QString& target, const QString& data) {
  requireName(target, "instruction");
  // The lambda names the instruction in what storable reports about a replaced character.
  document_->Append(std::make_shared<xmltree::Node>(
      xmltree::Node::Kind::Instruction, target, xmltree::storable(data, [&] { return target; })));
}

QDomDocument XmlDocument::dom() const {
  // A fresh copy is made on every call, so edits to it never reach document_.
  QDomDocument copy;
  for (const xmltree::NodePtr& node : document_->children) copy.appendChild(domOf(copy, *node));
  return copy;
}

void XmlDocument::appendNode(const xmltree::Node& node) {
  // Only one root is allowed; comments and instructions may be appended freely, and the node is
  // copied so the caller keeps its own.
  if (node.kind == xmltree::Node::Kind::Element && rootOf(*document_))
    rt::raise(rt::err::InvalidCall, kSource, QStringLiteral("The document has its root already"));
  document_->Append(node.DeepCopy());
}

void XmlElement::appendNode(const xmltree::Node& node) {
  requireDepth(node_->Depth() + node.Height());
  node_->Append(node.DeepCopy());
}

void XmlElement::removeChild(const XmlElementPtr& child) {
  // Only a direct child is detached; null or any other element is ignored.
  if (child && child->node_->parent == node_.get()) child->node_->Detach();
}

QDomElement XmlElement::dom() const {
  // The copy is held in snapshot_ so the returned element still has a document behind it after
  // this call returns.
  snapshot_ = QDomDocument();
  snapshot_.appendChild(domOf(snapshot_, *node_));
  return snapshot_.documentElement();
}

XmlElement::XmlElement(std::shared_ptr<XmlDocument> document, xmltree::NodePtr node)
    : document_(std::move(document)), node_(std::move(node)) {}
XmlElement::~XmlElement() = default;

QString XmlElement::TagName() {
  return node_->name;
}

void XmlElement::SetTagName(const QString& name) {
  requireName(name, "element");
  node_->name = name;
}

QString XmlElement::Attribute(const QString& name) {
  const QString* value = node_->Attribute(name);
  return value ? *value : QString();
}

void XmlElement::SetAttribute(const QString& name, const QString& value) {
  requireName(name, "attribute");
  // storable replaces characters XML cannot carry, and the lambda names the attribute and element
  // for its report.
  node_->SetAttribute(name, xmltree::storable(value, [&] {
                        return QStringLiteral("attribute %1 of <%2>").arg(name, node_->name);
                      }));
}

XmlNodeListPtr XmlElement::ChildNodes() {
  // Only element children are listed; the list holds the nodes present now, so later appends or
  // removals do not change its membership.
  QList<xmltree::NodePtr> children;
  for (const xmltree::NodePtr& child : node_->children)
    if (child->kind == xmltree::Node::Kind::Element) children.append(child);
  return std::make_shared<XmlNodeList>(document_, children);
}

bool XmlElement::HasChildren() {
  return std::any_of(node_->children.begin(), node_->children.end(), [](const xmltree::NodePtr& c) {
    return c->kind == xmltree::Node::Kind::Element;
  });
}

void XmlElement::AppendChild(const XmlElementPtr& child) {
  // An element of another document is copied in, as the host's own does.
  requireDepth(node_->Depth() + com::must(child).node()->Height());
  const xmltree::NodePtr node = com::must(document_).adopted(child);
  // Appending this element, or any of its ancestors, beneath itself would make a cycle.
  if (node_->Within(*node))
    rt::raise(rt::err::InvalidCall, kSource,
              QStringLiteral("<%1> cannot be placed inside itself").arg(node->name));
  node_->Append(node);
}

QString XmlElement::Text() {
  return node_->AllText();
}

QString XmlElement::OwnText() {
  // Unlike Text, this skips the text inside child elements and is not trimmed.
  QString own;
  for (const xmltree::NodePtr& child : node_->children)
    if (child->IsText()) own += child->text;
  return own;
}

void XmlElement::SetText(const QString& text) {
  // Clearing parent pointers first lets any wrapper still holding an old child see it as detached.
  for (const xmltree::NodePtr& child : node_->children) child->parent = nullptr;
  node_->children.clear();
  // Empty text leaves the element with no children at all.
  if (text.isEmpty()) return;
  const QString stored =
      xmltree::storable(text, [&] { return QStringLiteral("the text of <%1>").arg(node_->name); });
  // The reader drops text that is only white space; a CDATA section keeps it.
  const auto kind =
      stored.trimmed().isEmpty() ? xmltree::Node::Kind::CData : xmltree::Node::Kind::Text;
  node_->Append(std::make_shared<xmltree::Node>(kind, QString(), stored));
}

XmlElementPtr XmlElement::AddChild(const QString& name, const QString& text) {
  // Checks run in order (name, then depth) before anything is placed, so a failure leaves the tree
  // unchanged; the returned wrapper shares the placed node.
  XmlElementPtr child = com::must(document_).CreateElement(name);
  if (!child)
    rt::raise(rt::err::InvalidCall, kSource, QStringLiteral("Invalid element name '%1'").arg(name));
  requireDepth(node_->Depth() + 1);
  child->SetText(text);
  node_->Append(child->node());
  return child;
}

XmlElementPtr XmlElement::SelectChild(const QString& name, rt::Long index) {
  // Counts only element children with that name, so index 1 would answer the second match; a
  // negative index never matches and yields null.
  rt::Long seen = 0;
  for (const xmltree::NodePtr& child : node_->children) {
    if (child->kind != xmltree::Node::Kind::Element || child->name != name) continue;
    if (seen++ == index) return std::make_shared<XmlElement>(document_, child);
  }
  return nullptr;
}

XmlNodeList::XmlNodeList(std::shared_ptr<XmlDocument> document, QList<xmltree::NodePtr> elements)
    : document_(std::move(document)), elements_(std::move(elements)) {}
XmlNodeList::~XmlNodeList() = default;

rt::Long XmlNodeList::Length() {
  return static_cast<rt::Long>(elements_.size());
}

XmlElementPtr XmlNodeList::Item(rt::Long index) {
  // Indexes are 0-based, and anything outside 0..Length-1 raises error 9.
  if (index < 0 || index >= Length()) rt::raise(rt::err::SubscriptOutOfRange, kSource);
  return std::make_shared<XmlElement>(document_, elements_.at(index));
}

}  // namespace host
