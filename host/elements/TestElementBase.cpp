/*
 * Holds a test element's ids and its parts (info, filter, configuration, limits, result), and
 * moves them to and from XML and the printed report. Load takes one child element per call and
 * routes it by tag to the matching part. Save writes the ids as attributes and then appends each
 * part's element. A failure inside a part is raised again under this element's own error numbers,
 * with the part's number and text folded into the description. PrintReport prints a heading, then
 * the configuration, limits and result, skipping any that fails.
 */
#include "elements/TestElementBase.h"

#include "elements/TestInfo.h"
#include "records/RunContext.h"
#include "records/RunObjects.h"
#include "report/HostReport.h"
#include "runtime/Conversions.h"
#include "runtime/ErrorHandling.h"
#include "services/NumberFormatter.h"
#include "typelib/IConfigData.h"
#include "typelib/ILimitData.h"
#include "typelib/IResultData.h"
#include "xml/StoredTags.h"
#include "xml/XmlDocument.h"

namespace host {

namespace {

const QString kSource = QStringLiteral("TestElementBase");

// A part's load or save, its failure named after the part.
template <class Step>
void partStep(rt::Long number, const QString& what, Step&& step) {
  // The step's error is replaced by the given number and the original is kept in the text. For
  // example, what "\"Info\" could not be loaded" with error 5 and description "bad" gives
  // "\"Info\" could not be loaded: error 5 (its hex form): bad". Without a description the text
  // ends at the parenthesis.
  rt::onError(std::forward<Step>(step), [&](const rt::RuntimeError& error) {
    rt::raise(number, kSource,
              QStringLiteral("%1: error %2 (%3)%4")
                  .arg(what, QString::number(error.Number()), error.hexNumber(),
                       error.Description().isEmpty() ? QString()
                                                     : QStringLiteral(": ") + error.Description()));
  });
}

// Gives the part to load into, or raises NoPartObject when the element holds none for that tag.
template <class T>
T& partOf(const std::shared_ptr<T>& part, const QString& tag) {
  if (!part)
    rt::raise(elementerr::NoPartObject, kSource,
              QStringLiteral("The test element has nothing to load \"%1\" into").arg(tag));
  return *part;
}

// A null part element raises SaveFailed instead of being appended.
void appendPart(XmlElement& element, const XmlElementPtr& part, const QString& what) {
  if (!part) rt::raise(elementerr::SaveFailed, kSource, what + QStringLiteral(" gave no element"));
  element.AppendChild(part);
}

}  // namespace

// Only the info and the filter are made here. Copy relies on the new copy already having a filter
// to take the flags.
TestElementBase::TestElementBase()
    : info_(std::make_shared<TestInfo>()), filter_(std::make_shared<TestFilter>()) {}

TestElementBase::~TestElementBase() = default;

void TestElementBase::Initialize(const QVariant& product, const QVariant& testID,
                                 const QVariant& id) {
  // Both ids are converted before any member is assigned, so a conversion that raises leaves the
  // element unchanged.
  const rt::Long newTestID = rt::toLong(testID);
  // An empty id keeps the current id_.
  const rt::Long newID = rt::isEmpty(id) ? id_ : rt::toLong(id);
  product_ = product.toString();
  testID_ = newTestID;
  id_ = newID;
}

// The parent is shared with the copy. Info, configuration and limits are cloned. The result is not
// carried over. The filter stays the copy's own object and takes only the flags.
std::shared_ptr<TestElementBase> TestElementBase::Copy() {
  auto copy = std::make_shared<TestElementBase>();
  copy->product_ = product_;
  copy->testID_ = testID_;
  copy->id_ = id_;
  copy->parent_ = parent_;
  if (info_) copy->info_ = info_->Clone();
  if (filter_) copy->filter_->setFlags(filter_->Flags());
  if (configuration_) copy->configuration_ = configuration_->Clone();
  if (limits_) copy->limits_ = limits_->Clone();
  return copy;
}

void TestElementBase::Load(const XmlElementPtr& ixeIn, const HostLogPtr& iprLog) {
  if (!ixeIn)
    rt::raise(elementerr::NoElement, kSource, QStringLiteral("There is no element to load"));
  const QString tag = ixeIn->TagName();
  const QString failed = QStringLiteral("\"%1\" could not be loaded").arg(tag);
  // Each call loads one child, chosen by its tag. A second Info loads into the same object and
  // overwrites the first.
  if (tag == storedtag::Info) {
    TestInfo& info = partOf(info_, tag);
    partStep(elementerr::PartLoadFailed, failed, [&] { info.Load(ixeIn); });
  } else if (tag == storedtag::PlugInData) {
    IConfigData& configuration = partOf(configuration_, tag);
    partStep(elementerr::PartLoadFailed, failed, [&] { configuration.Load(ixeIn, iprLog); });
  } else if (tag == storedtag::ExpectedResult) {
    ILimitData& limits = partOf(limits_, tag);
    partStep(elementerr::PartLoadFailed, failed, [&] { limits.Load(ixeIn, iprLog); });
  } else if (tag == storedtag::ResultItem) {
    IResultData& result = partOf(result_, tag);
    partStep(elementerr::PartLoadFailed, failed, [&] { result.Load(ixeIn, iprLog); });
  } else {
    // An unknown tag raises UnknownPart rather than being skipped.
    rt::raise(elementerr::UnknownPart, kSource,
              QStringLiteral("\"%1\" is no part of a test element").arg(tag));
  }
}

// The second argument is unused. Parts are written in the order info, configuration, limits,
// result, and each only if it is present.
XmlElementPtr TestElementBase::Save(const XmlDocumentPtr& ixdOwner, const QVariant&) {
  if (!ixdOwner) rt::raise(elementerr::SaveFailed, kSource, QStringLiteral("There is no document"));
  XmlElementPtr element = ixdOwner->CreateElement(storedtag::TestElement);
  XmlElement& stored = com::must(element);
  NumberFormatter& numbers = *NumberFormatter::instance();
  stored.SetAttribute(storedtag::TestID, numbers.NumberText(testID_));
  stored.SetAttribute(storedtag::ID, numbers.NumberText(id_));
  if (info_)
    partStep(elementerr::SaveFailed, QStringLiteral("The info could not be saved"), [&] {
      // Info gives no element when all its texts are empty, and then nothing is appended.
      if (XmlElementPtr info = info_->Save(ixdOwner)) stored.AppendChild(info);
    });
  // A configuration or a result that gives no element could not be saved;
  // a limit set gives none when it has nothing to store (no standards).
  const auto savePart = [&](const auto& part, const QString& what, bool mayGiveNothing) {
    if (!part) return;
    partStep(elementerr::SaveFailed, what + QStringLiteral(" could not be saved"), [&] {
      const XmlElementPtr saved = part->Save(ixdOwner);
      // A SaveFailed raised by appendPart happens inside the step, so partStep wraps it again as
      // SaveFailed naming the part.
      if (saved || !mayGiveNothing) appendPart(stored, saved, what);
    });
  };
  savePart(configuration_, QStringLiteral("The configuration"), false);
  savePart(limits_, QStringLiteral("The limit set"), true);
  savePart(result_, QStringLiteral("The result"), false);
  return element;
}

// Every error while printing the heading is swallowed, so a bad report or font never stops the
// parts that print after it.
void printTestHeading(HostReport& report, const TestInfoPtr& info, rt::Long testID) {
  // The lines of a section that its heading is kept with on one page.
  constexpr int kFirstLinesKept = 3;
  rt::ignoreErrors([&] {
    // With no info or an empty name the heading falls back to the id, e.g. "Test 12" for testID
    // 12.
    const QString name =
        info && !info->Name().isEmpty() ? info->Name() : QStringLiteral("Test %1").arg(testID);
    QStringList below;
    if (info) {
      QStringList kind;
      for (const QString& text : {info->Type(), info->Parameter()})
        if (!text.isEmpty()) kind.append(text);
      // Type "A" and parameter "B" share one line as "A / B"; either one alone appears without the
      // slash.
      if (!kind.isEmpty()) below.append(kind.join(QStringLiteral(" / ")));
      if (!info->Description().isEmpty()) below.append(info->Description());
    }
    ReportFont& font = com::must(report.Font());
    const double size = font.Size();
    const bool bold = font.Bold();
    // Never alone at the foot of a page: the heading goes over to the next
    // page with its section unless the section's first lines fit under it.
    rt::Long height = report.paragraphHeight(name, size + 2, true);
    for (const QString& text : below) height += report.paragraphHeight(text, size, bold);
    // Three body lines, measured on "X" in the current font, are added to the heading's height
    // before asking for room.
    height += kFirstLinesKept * report.paragraphHeight(QStringLiteral("X"), size, bold);
    report.keepTogether(height);
    font.SetBold(true);
    font.SetSize(size + 2);
    report.Text(name);
    // The size and bold state read earlier are restored, so the lines below print in the caller's
    // font.
    font.SetSize(size);
    font.SetBold(bold);
    for (const QString& text : below) report.Text(text);
  });
}

void TestElementBase::PrintReport(const HostReportPtr& a, const QVariant& b) {
  if (!a) return;
  printTestHeading(*a, info_, testID_);
  rt::ignoreErrors([&] { com::must(configuration_).PrintReport(a); });
  rt::ignoreErrors([&] {
    // When b holds no RunContext, a new one with no selected standards is used, so the limits
    // still print.
    RunContextPtr ctx = com::queryInterface<RunContext>(com::toObject(b));
    if (!ctx) {
      ctx = std::make_shared<RunContext>();
      ctx->setSelectedStandards(nullptr);
    }
    com::must(limits_).PrintReport(a, ctx);
  });
  rt::ignoreErrors([&] { com::must(result_).PrintReport(a, b); });
}

// After this, a Load into any part raises NoPartObject and Save writes only the two ids.
void TestElementBase::Terminate() {
  parent_.reset();
  configuration_.reset();
  limits_.reset();
  result_.reset();
  info_.reset();
  filter_.reset();
}

}  // namespace host
