/*
 * Keeps one shared list of raised and reported errors and shows reported ones to the user.
 * RaiseError records an entry and throws. ReportError records an entry, hands the error to every
 * live ReportCapture, writes a diagnostic and shows a message box, and reported() returns only
 * those entries. A ReportCapture registers with the shared service when built and leaves when
 * destroyed, so it collects only what is reported during its lifetime.
 */
#include "services/ErrorService.h"

#include "runtime/Diagnostics.h"
#include "runtime/ErrorHandling.h"
#include "ui/MessageBoxes.h"

namespace host {

ErrorService::~ErrorService() = default;

// Built on the first call and kept afterwards, so every caller, errors() included, shares the one
// instance.
std::shared_ptr<ErrorService> ErrorService::instance() {
  static auto service = std::make_shared<ErrorService>();
  return service;
}

void ErrorService::RaiseError(const QString& product, rt::Long number, const QString& source,
                              rt::Long severity, const QString& description) {
  // A call with no product, no number and no source records nothing and hands over to rt::passOn
  // instead.
  if (product.isEmpty() && number == 0 && source.isEmpty()) {
    rt::passOn();
    return;
  }
  entries_.append(ErrorEntry{product, number, source, description, severity, false});
  throw rt::RuntimeError(number, source, description);
}

// Error 5 from source "A", reported under "TestVerdict" with description "x", reads "Error 5
// (<hex>) in TestVerdict [A]: x"; the bracketed source is left out when it is empty or equals the
// reporting source.
QString ErrorService::reportText(const rt::RuntimeError& error, const QString& source) {
  QString text =
      QStringLiteral("Error %1 (%2) in %3").arg(error.Number()).arg(error.hexNumber(), source);
  if (!error.Source().isEmpty() && error.Source() != source)
    text += QStringLiteral(" [%1]").arg(error.Source());
  if (!error.Description().isEmpty()) text += QStringLiteral(": ") + error.Description();
  return text;
}

QString ErrorService::adviceFor(const rt::RuntimeError& error) const {
  return advice_ ? rt::orDefault([&] { return advice_(error); }, QString()) : QString();
}

// Entries are marked as reported, which reported() filters on, and captures receive the error
// before the user is shown the text with any advice added.
void ErrorService::ReportError(const rt::RuntimeError& error, const QString& source) {
  entries_.append(ErrorEntry{kProduct, error.Number(), source, error.Description(), 0, true});
  for (ReportCapture* capture : captures_) capture->reported_.append(error);
  QString text = reportText(error, source);
  if (const QString advice = adviceFor(error); !advice.isEmpty())
    text += QStringLiteral("; ") + advice;
  rt::diagnose(rt::Severity::Error, text);
  ui::MessageBoxes::instance().showPrinted(text, ui::mb::OkOnly | ui::mb::Critical,
                                           ui::applicationTitle());
}

ErrorService& errors() {
  return com::must(ErrorService::instance());
}

QList<ErrorEntry> ErrorService::reported() const {
  QList<ErrorEntry> result;
  for (const ErrorEntry& e : entries_)
    if (e.reported) result.append(e);
  return result;
}

ReportCapture::ReportCapture() : service_(errors()) {
  service_.captures_.append(this);
}

ReportCapture::~ReportCapture() {
  service_.captures_.removeOne(this);
}

}  // namespace host
