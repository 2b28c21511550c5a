// The sequence tools:
//   rv1x-host resave IN OUT   loads the sequence IN and saves it as OUT
//   rv1x-host report IN OUT   prints the sequence IN as the PDF report OUT
//   rv1x-host export IN OUT   writes the measurements of IN as the CSV file
//                             OUT (host/sequence/SequenceExport.h)
// Exit status: 0 when nothing was reported, 1 when an error was reported on
// the way (each as an "error: ..." line on standard error) but OUT was
// written, 2 when IN cannot be read or is not a sequence, or OUT cannot be
// written (the old OUT then stays as it was), or OUT is in use by another
// process, or (report, export) IN holds no test the host can create, or OUT
// is a file of another role: IN, the registry or the template, by what the
// file is, links included (nothing is written then; resave F F is allowed).
// report and export answer alike for every IN: 1 also where a stored pass
// does not hold or the record names two devices (both say so: "Record
// inconsistent: ...").

#include <cstdio>

#include "DocumentLock.h"
#include "FileRoles.h"
#include "HostProgram.h"
#include "SequenceReport.h"
#include "runtime/Diagnostics.h"
#include "runtime/ErrorHandling.h"
#include "sequence/SequenceDocument.h"
#include "sequence/SequenceExport.h"
#include "sequence/TestVerdict.h"
#include "services/ErrorService.h"

namespace hostapp {
namespace {

const QString kSource = QStringLiteral("rv1x-host");

int failed(const rt::RuntimeError& error) {
  host::errors().ReportError(error, kSource);
  return exitstatus::kFailed;
}

// Why the command may not read IN or write OUT: a file of two roles, IN no
// regular file or too large, OUT a device, a FIFO, a socket or a folder;
// empty when nothing speaks against them.
QString outputProblem(const QString& in, const QString& out, const QString& outRole,
                      const CommonOptions& options) {
  return FileRoles(options)
      .Add(role::Sequence, QStringLiteral("IN"), in, false)
      .Add(outRole, QStringLiteral("OUT"), out, true)
      .Refusal();
}

bool refused(const QString& problem) {
  if (problem.isEmpty()) return false;
  rt::diagnose(rt::Severity::Error, problem);
  return true;
}

// Loads IN, then runs the command's work on OUT in its role; the exit
// status from what the load met and what the work reported.
int withSequence(const QStringList& arguments, const char* command, const QString& outRole,
                 const CommonOptions& options,
                 const std::function<bool(host::SequenceDocument&, const QString&)>& work) {
  if (arguments.size() != 2) return usageOf(command);
  if (refused(outputProblem(arguments.at(0), arguments.at(1), outRole, options)))
    return exitstatus::kFailed;
  host::SequenceDocument sequence;
  return rt::onError(
      [&] {
        sequence.Load(arguments.at(0));
        const bool loadedClean = sequence.Problems().isEmpty();
        const host::ReportCapture working;
        if (!work(sequence, arguments.at(1))) return exitstatus::kFailed;
        return loadedClean && working.isEmpty() ? exitstatus::kClean : exitstatus::kReported;
      },
      failed);
}

// A report or export of nothing would pass for a record.
bool holdsTests(const host::SequenceDocument& sequence, const QString& in, const char* what) {
  if (sequence.Count() > 0) return true;
  rt::diagnose(rt::Severity::Error, QString::asprintf("%s holds no test the host can create: no %s",
                                                      qPrintable(in), what));
  return false;
}

}  // namespace

int resaveCommand(const QStringList& arguments, const CommonOptions& options) {
  // The saved sequence is a document of its own role: resave F F is allowed.
  return withSequence(arguments, "resave", role::Sequence, options,
                      [](host::SequenceDocument& sequence, const QString& out) {
                        DocumentLock lock(out);
                        if (refused(lock.Take() ? QString() : lock.Refusal())) return false;
                        if (!lock.TakenOver().isEmpty())
                          rt::diagnose(rt::Severity::Warning, lock.TakenOver());
                        sequence.Save(out);
                        return true;
                      });
}

int reportCommand(const QStringList& arguments, const CommonOptions& options) {
  return withSequence(arguments, "report", role::Report, options,
                      [&](host::SequenceDocument& sequence, const QString& out) {
                        if (!holdsTests(sequence, arguments.at(0), "report")) return false;
                        host::reportInconsistentRecords(sequence);
                        return printSequenceReport(sequence, out);
                      });
}

int exportCommand(const QStringList& arguments, const CommonOptions& options) {
  return withSequence(arguments, "export", role::Export, options,
                      [&](host::SequenceDocument& sequence, const QString& out) {
                        if (!holdsTests(sequence, arguments.at(0), "export")) return false;
                        host::reportInconsistentRecords(sequence);
                        host::exportMeasurements(sequence, out);
                        return true;
                      });
}

}  // namespace hostapp
