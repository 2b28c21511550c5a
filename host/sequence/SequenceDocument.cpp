// SequenceDocument: its entries, rows, choices of standards and run
// outcomes, as held between a load and a save.

#include "sequence/SequenceDocument.h"

#include <algorithm>

#include "com/CreateObject.h"
#include "limits/StandardsCollection.h"
#include "records/RunObjects.h"
#include "runtime/ErrorHandling.h"
#include "sequence/SequenceForm.h"
#include "services/ErrorService.h"
#include "typelib/ILimitData.h"
#include "typelib/IResultData.h"
#include "typelib/ITestElement.h"

namespace host {

using namespace sequenceform;

// identities_ starts as an empty list rather than Nothing, so Identities() always answers a list;
// Clear() replaces it the same way.
SequenceDocument::SequenceDocument() : identities_(std::make_shared<MtiList>()) {}
SequenceDocument::~SequenceDocument() = default;

// An entry with no element, written back from the stored node; IndexElements makes it a row only
// when the node is an element named kEntry.
SequenceDocument::Entry SequenceDocument::StoredNode(const xmltree::NodePtr& node,
                                                     bool identities) {
  Entry entry;
  entry.stored = node;
  entry.identities = identities;
  return entry;
}

void SequenceDocument::Report(const rt::RuntimeError& error) {
  host::errors().ReportError(error, kSource);
}

int SequenceDocument::Count() const {
  return static_cast<int>(elements_.size());
}

// An element index is turned into a position in entries_ through elements_, so entries that are no
// element (kept rows, the identities node) are skipped.
const SequenceDocument::Entry* SequenceDocument::ElementEntry(int index) const {
  if (index < 0 || index >= elements_.size()) return nullptr;
  return &entries_.at(elements_.at(index));
}

SequenceDocument::Entry* SequenceDocument::ElementEntry(int index) {
  // The non-const overload reuses the const lookup; the const_cast only drops what this overload
  // added, since *this is itself non-const here.
  return const_cast<Entry*>(std::as_const(*this).ElementEntry(index));
}

ITestElementPtr SequenceDocument::Element(int index) const {
  const Entry* entry = ElementEntry(index);
  if (!entry) return nullptr;
  // Whoever holds the element may change it: it is saved anew from now on.
  entry->savedAtLoad.reset();
  return entry->element;
}

QString SequenceDocument::ClassName(int index) const {
  const Entry* entry = ElementEntry(index);
  return entry ? entry->className : QString();
}

void SequenceDocument::Append(const ITestElementPtr& element, const QString& className) {
  com::must(element);
  Entry entry;
  entry.element = element;
  entry.className = className;
  // IndexElements rebuilds the indexes, so the new element becomes index Count()-1 and the last
  // row; it has no stored node, so StoredEntry answers Nothing for its row.
  entries_.append(entry);
  IndexElements();
}

const QList<qsizetype>& SequenceDocument::Rows() const {
  return rows_;
}

int SequenceDocument::RowCount() const {
  return static_cast<int>(rows_.size());
}

int SequenceDocument::ElementIndexOf(int row) const {
  return row >= 0 && row < rowElements_.size() ? rowElements_.at(row) : -1;
}

XmlElementPtr SequenceDocument::StoredEntry(int row) const {
  const QList<qsizetype> rows = Rows();
  if (row < 0 || row >= rows.size()) return nullptr;
  const NodePtr& stored = entries_.at(rows.at(row)).stored;
  if (!stored) return nullptr;
  // The stored node is wrapped against the document it was read from, or against a fresh empty
  // document when none was read.
  return std::make_shared<XmlElement>(read_ ? read_ : std::make_shared<XmlDocument>(), stored);
}

QString SequenceDocument::Problem(int row) const {
  const QList<qsizetype> rows = Rows();
  return row >= 0 && row < rows.size() ? entries_.at(rows.at(row)).problem : QString();
}

// For example, with rows at entries 1, 3 and 4, MoveRow(0, 2) swaps entries 1 and 3, then 3 and 4:
// the moved entry ends at 4, the others move up one row, and the non-row entry at 2 never moves.
void SequenceDocument::MoveRow(int from, int to) {
  const QList<qsizetype> rows = Rows();
  if (from < 0 || from >= rows.size() || to < 0 || to >= rows.size() || from == to) return;
  // Row by row, so that what lies between two rows stays between them.
  const int step = to > from ? 1 : -1;
  for (int row = from; row != to; row += step)
    entries_.swapItemsAt(rows.at(row), rows.at(row + step));
  IndexElements();
}

void SequenceDocument::RemoveRow(int row) {
  const QList<qsizetype> rows = Rows();
  if (row < 0 || row >= rows.size()) return;
  // Later entries shift down by one; the rebuild of the indexes renumbers both elements and rows.
  entries_.removeAt(rows.at(row));
  IndexElements();
}

void SequenceDocument::TakeFromElement(int index) {
  Entry* entry = ElementEntry(index);
  // An entry kept whole is written exactly as stored, so a new result cannot replace its stored
  // one.
  if (!entry || entry->keptWhole) return;
  // Removing kResult from the kept parts makes Write take the result from the element; clearing
  // storedResult makes HoldsStoredResult false.
  entry->keptParts.removeAll(kResult);
  entry->storedResult = false;
  entry->resultRenewed = true;
}

ResultMarks SequenceDocument::Marks(int index) const {
  const Entry* entry = ElementEntry(index);
  return entry ? entry->marks : ResultMarks();
}

void SequenceDocument::SetMarks(int index, const ResultMarks& marks) {
  if (Entry* entry = ElementEntry(index)) entry->marks = marks;
}

bool SequenceDocument::HoldsStoredResult(int index) const {
  const Entry* entry = ElementEntry(index);
  return entry && entry->storedResult;
}

bool SequenceDocument::KeptAsStored(int index, const QString& part) const {
  const Entry* entry = ElementEntry(index);
  return entry && (entry->keptWhole || entry->keptParts.contains(part));
}

bool SequenceDocument::SettingsRead(int index) const {
  const Entry* entry = ElementEntry(index);
  return entry && !entry->keptWhole && !entry->keptParts.contains(kSettings) &&
         !entry->keptParts.contains(kLimits);
}

bool SequenceDocument::JudgingPartsRead(int index) const {
  const Entry* entry = ElementEntry(index);
  // Unlike SettingsRead, the whole entry being kept is not checked here; only the two parts are.
  if (!entry || entry->keptParts.contains(kSettings) || entry->keptParts.contains(kLimits))
    return false;
  // An appended element has no stored form, so nothing it holds can differ from what was stored.
  if (!entry->stored) return true;
  // A stored entry with more than one child element named kSettings or kLimits cannot tell which
  // of them was read, so its settings do not count as read.
  for (const QString& part : {kSettings, kLimits})
    if (std::count_if(
            entry->stored->children.begin(), entry->stored->children.end(),
            [&](const NodePtr& child) { return isElement(*child) && child->name == part; }) > 1)
      return false;
  return true;
}

MtiEntryPtr SequenceDocument::AnalyzerOf(int index) const {
  return rt::orDefault(
      [&]() -> MtiEntryPtr {
        const ITestElementPtr element = Element(index);
        const IResultDataPtr result = element ? element->Result() : nullptr;
        const rt::Long mti = result ? result->MTIID() : 0;
        // An MTI index of 0 or less means the result names no analyzer; otherwise it is looked up
        // under kProduct in the current identities.
        return mti > 0 ? identities_->Find(kProduct, mti) : nullptr;
      },
      MtiEntryPtr());
}

QString SequenceDocument::RunOutcome(int index) const {
  const Entry* entry = ElementEntry(index);
  return entry ? entry->runOutcome : QString();
}

void SequenceDocument::SetRunOutcome(int index, const QString& outcome) {
  if (Entry* entry = ElementEntry(index)) entry->runOutcome = outcome;
}

// For example, entries [stored MTIList node, element A, unreadable TestElement, element B] give
// elements_ [1, 3], rows_ [1, 2, 3] and rowElements_ [0, -1, 1].
void SequenceDocument::IndexElements() {
  elements_.clear();
  rows_.clear();
  rowElements_.clear();
  for (qsizetype i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_.at(i);
    if (entry.element) elements_.append(i);
    if (entry.element ||
        (entry.stored && isElement(*entry.stored) && entry.stored->name == kEntry)) {
      rows_.append(i);
      // elements_ has just had this entry appended, so its last index is this row's element index.
      rowElements_.append(entry.element ? static_cast<int>(elements_.size()) - 1 : -1);
    }
  }
}

StandardsCollectionPtr SequenceDocument::Selected(int index) const {
  const Entry* entry = ElementEntry(index);
  return entry ? entry->selected : nullptr;
}

void SequenceDocument::SetSelected(int index, const StandardsCollectionPtr& selected) {
  Entry* entry = ElementEntry(index);
  if (!entry) return;
  // A null or empty choice stores none, so Selected answers Nothing and JudgingStandards falls
  // back to the first standard of the limit set.
  if (!selected || selected->Count() == 0) {
    entry->selected.reset();
    return;
  }
  // A fresh collection of names only: the caller's collection and its limits are not kept.
  entry->selected = std::make_shared<StandardsCollection>();
  for (const StandardPtr& standard : *selected)
    entry->selected->Add(named(standard->AlphaName(), standard->CompleteName()));
}

namespace {

// The standards of those names as the element's limit set holds them; a
// name it lacks stays a bare name, which judges nothing. Without names, the
// first standard of the limit set.
StandardsCollectionPtr heldStandards(const ITestElementPtr& element,
                                     const StandardsCollectionPtr& names) {
  auto held = std::make_shared<StandardsCollection>();
  const StandardsCollectionPtr own = rt::orDefault(
      [&] { return com::must(com::must(element).Limits()).Standards(); }, StandardsCollectionPtr());
  if (names) {
    for (const StandardPtr& name : *names) {
      const StandardPtr found =
          own ? own->Find(0, name->AlphaName(), name->CompleteName()) : nullptr;
      // The copy keeps later changes to the answer from reaching the element's limit set.
      held->Add(found ? found->Copy() : name);
    }
  } else if (own && own->Count() > 0) {
    // Item is given 1 for the first standard.
    held->Add(own->Item(1)->Copy());
  }
  return held;
}

}  // namespace

StandardsCollectionPtr SequenceDocument::JudgingStandards(int index) const {
  return heldStandards(Element(index), Selected(index));
}

StandardsCollectionPtr SequenceDocument::JudgedBy(int index) const {
  const ITestElementPtr element = Element(index);
  // The result is queried for IVerdict; a result without it, or without an element, gives no
  // verdict and falls back to JudgingStandards.
  const IVerdictPtr verdict = com::queryInterface<IVerdict>(
      rt::orDefault([&] { return com::must(element).Result(); }, IResultDataPtr()));
  const StandardsCollectionPtr named =
      verdict ? rt::orDefault([&] { return verdict->JudgedBy(); }, StandardsCollectionPtr())
              : nullptr;
  // A verdict naming no standards also falls back, so a result from before any judging is reported
  // by the current choice.
  return named && named->Count() > 0 ? heldStandards(element, named) : JudgingStandards(index);
}

void SequenceDocument::Clear() {
  entries_.clear();
  IndexElements();
  // Holders of the previous identity list keep that list; the document starts an empty one.
  identities_ = std::make_shared<MtiList>();
  storedIdentities_.clear();
  read_.reset();
  own_.reset();
  problems_.clear();
}

}  // namespace host
