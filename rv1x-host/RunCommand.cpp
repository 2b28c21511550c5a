// rv1x-host run: loads the plug-in, takes the tests from its catalogue or a
// stored sequence, and performs them on the analyzer at port N the way the
// host does (SequenceRun.h), a person or the scripted operator working the
// guides. Its usage is the command table's (`run --help`); what it records,
// the lines it prints and its exit statuses are written once, in
// docs/reference/commands.md ("Running a sequence").
//
// What this file guards, in the order it happens: the options and the
// operator file are checked before the analyzer is asked; no file of the
// options is another of them (FileRoles.h); the results document's lock is
// held for the whole run (DocumentLock.h); a run for another device starts
// from the settings and limits only; the report is printed from the
// document as it stands on disk, and not at all when it could not be
// written.

#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <optional>

#include "AnalyzerPort.h"
#include "DocumentLock.h"
#include "FileRoles.h"
#include "GuideScreenshots.h"
#include "HostProgram.h"
#include "OperatorScript.h"
#include "PlugInHost.h"
#include "RecordOwner.h"
#include "RunLines.h"
#include "RunOutputs.h"
#include "RunPreparation.h"
#include "ScriptedOperator.h"
#include "SequenceReport.h"
#include "SequenceRun.h"
#include "SimulatedBench.h"
#include "Simulator.h"
#include "WaitProgress.h"
#include "com/RegisteredName.h"
#include "elements/TestInfo.h"
#include "runtime/Diagnostics.h"
#include "runtime/ErrorHandling.h"
#include "sequence/SequenceDocument.h"
#include "services/ErrorService.h"
#include "services/HostServices.h"
#include "typelib/IPlugIn.h"
#include "typelib/ITestElement.h"
#include "ui/MessageBoxes.h"

namespace hostapp {
namespace {

const QString kSource = QStringLiteral("rv1x-host");
const QString kDefaultResults = QStringLiteral("rv1x-results.xml");
constexpr double kDefaultWaitLimitSeconds = 120;

struct RunOptions {
  int port = 0;
  std::optional<QList<rt::Long>> tests;
  QString sequence;
  QString results = kDefaultResults;
  QString report;
  QString operatorFile;
  QString screenshots;
  double waitLimitSeconds = kDefaultWaitLimitSeconds;
  host::SequenceRecord record;  // the device and the technician
  bool overwrite = false;       // an existing results file may be replaced
};

int usage(const QString& why) {
  rt::diagnose(rt::Severity::Error, why);
  return usageOf("run");
}

int notStarted(const QString& why) {
  rt::diagnose(rt::Severity::Error, why);
  return exitstatus::kFailed;
}

std::optional<QList<rt::Long>> testIDs(const QString& text) {
  QList<rt::Long> ids;
  for (const QString& id : text.split(u',')) {
    bool ok = false;
    const int number = id.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    ids.append(number);
  }
  return ids;
}

// The options after "run"; an empty text when they are right, else why not.
QString parseOptions(const QStringList& arguments, RunOptions& run) {
  const std::pair<const char*, QString*> files[] = {
      {"--sequence", &run.sequence},
      {"--results", &run.results},
      {"--report", &run.report},
      {"--operator", &run.operatorFile},
      {"--screenshots", &run.screenshots},
      {"--device-model", &run.record.device.model},
      {"--device-serial", &run.record.device.serialNumber},
      {"--device-id", &run.record.device.assetNumber},
      {"--technician", &run.record.technician}};
  QStringList positional;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (!argument.startsWith(QStringLiteral("--"))) {
      positional.append(argument);
      continue;
    }
    if (argument == QLatin1String("--overwrite")) {
      run.overwrite = true;
      continue;
    }
    if (i + 1 >= arguments.size())
      return QStringLiteral("the option %1 needs a value").arg(argument);
    const QString value = arguments.at(++i);
    if (argument == QLatin1String("--tests")) {
      run.tests = testIDs(value);
      if (!run.tests) return QStringLiteral("--tests takes test IDs: %1").arg(value);
      continue;
    }
    if (argument == QLatin1String("--wait-limit")) {
      bool ok = false;
      run.waitLimitSeconds = value.toDouble(&ok);
      if (!ok || !(run.waitLimitSeconds > 0) || run.waitLimitSeconds > host::kLongestWaitSeconds)
        return QStringLiteral("--wait-limit takes seconds, more than 0: %1").arg(value);
      continue;
    }
    const auto file = std::find_if(std::begin(files), std::end(files),
                                   [&](const auto& entry) { return argument == entry.first; });
    if (file == std::end(files)) return QStringLiteral("unknown option %1").arg(argument);
    *file->second = value;
  }
  if (positional.size() != 1) return QStringLiteral("give the port number N once");
  bool ok = false;
  run.port = positional.first().toInt(&ok);
  if (!ok || run.port < 1)
    return QStringLiteral("the port is a number from 1: %1").arg(positional.first());
  if (run.tests && !run.sequence.isEmpty())
    return QStringLiteral(
        "--tests picks from the catalogue, --sequence runs a stored sequence: "
        "give one of them");
  return {};
}

// The tests of the catalogue, those asked for in their order or all in the
// catalogue's; false, with the IDs named, when the catalogue lacks any.
bool sequenceFromCatalogue(host::IPlugIn& plugIn, const std::optional<QList<rt::Long>>& asked,
                           host::SequenceDocument& sequence) {
  const host::ITestElementListPtr catalogue = plugIn.Tests();
  if (!catalogue) return false;  // the plug-in has reported why
  QList<rt::Long> ids;
  if (asked) {
    ids = *asked;
  } else {
    for (rt::Long i = 1; i <= catalogue->Count(); ++i) ids.append(catalogue->Item(i)->TestID());
  }
  QStringList missing;
  for (rt::Long id : ids)
    if (!catalogue->Find(id)) missing.append(QString::number(id));
  if (!missing.isEmpty()) {
    notStarted(QStringLiteral("the test catalogue has no test%1 %2")
                   .arg(missing.size() > 1 ? QStringLiteral("s") : QString(),
                        missing.join(QStringLiteral(", "))));
    return false;
  }
  for (int i = 0; i < ids.size(); ++i) {
    const host::ITestElementPtr test = plugIn.CreateTest(ids.at(i));
    com::must(test).SetID(i + 1);
    sequence.Append(test, com::registeredNameOf(test));
  }
  return true;
}

// The operator file fitted to this run, before the analyzer is touched:
// false when a line of it cannot apply (each told with its line).
bool fitOperatorScript(host::OperatorScript& script, host::IPlugIn& plugIn,
                       const host::SequenceDocument& sequence) {
  QList<rt::Long> catalogue, tests;
  rt::ignoreErrors([&] {
    const host::ITestElementListPtr list = plugIn.Tests();
    for (rt::Long i = 1; list && i <= list->Count(); ++i) catalogue.append(list->Item(i)->TestID());
  });
  for (int i = 0; i < sequence.Count(); ++i)
    rt::ignoreErrors([&] { tests.append(com::must(sequence.Element(i)).TestID()); });
  const host::OperatorFit fit = script.FitTo(catalogue, tests);
  for (const QString& notice : fit.notices) rt::diagnose(rt::Severity::Warning, notice);
  for (const QString& error : fit.errors) rt::diagnose(rt::Severity::Error, error);
  return fit.errors.isEmpty();
}

// Who works the guide windows while the sequence runs, and what else looks
// at them.
class Bench {
 public:
  Bench(const RunOptions& run, const host::OperatorScript& script,
        std::unique_ptr<SimulatedBench> simulatedBench)
      : simulatedBench_(std::move(simulatedBench)) {
    if (!run.screenshots.isEmpty())
      screenshots_ = std::make_unique<GuideScreenshots>(run.screenshots);
    // An operator file is the scripted operator's: the run is unattended.
    if (!run.operatorFile.isEmpty()) ui::MessageBoxes::instance().setUnattended(true);
    if (!ui::MessageBoxes::instance().unattended()) {
      if (screenshots_) screenshots_->WatchGuides();
      return;
    }
    operator_ = std::make_unique<host::ScriptedOperator>(script);
    operator_->SetWaitLimit(static_cast<int>(run.waitLimitSeconds * 1000));
    operator_->SetNoticeHook(
        [](const QString& notice) { rt::diagnose(rt::Severity::Warning, notice); });
    operator_->SetGiveUpHook([seconds = run.waitLimitSeconds](rt::Long testID,
                                                              const QString& waitingFor) {
      rt::diagnose(rt::Severity::Warning,
                   QString::asprintf("test %d stopped after waiting %s s: %s", testID,
                                     qPrintable(QString::number(seconds)), qPrintable(waitingFor)));
    });
    if (screenshots_) operator_->SetStateHook(screenshots_->OperatorHook());
    progress_ = std::make_unique<WaitProgress>(
        [scripted = operator_.get(), limit = static_cast<qint64>(run.waitLimitSeconds * 1000)]()
            -> std::optional<WaitProgress::Wait> {
          const std::optional<host::ScriptedOperator::Wait> wait = scripted->CurrentWait();
          if (!wait) return std::nullopt;
          return WaitProgress::Wait{QStringLiteral("test %1").arg(wait->testID), wait->waitingFor,
                                    wait->milliseconds, limit};
        });
  }

  // Who gives the operator's verdicts: the scripted operator, by its file
  // (or its default plan), else a person at the window.
  QString VerdictBy(const RunOptions& run) const {
    if (!operator_) return host::kVerdictByOperator;
    return host::verdictByScript(run.operatorFile.isEmpty()
                                     ? QStringLiteral("(default plan)")
                                     : QFileInfo(run.operatorFile).fileName());
  }

 private:
  std::unique_ptr<SimulatedBench> simulatedBench_;
  std::unique_ptr<GuideScreenshots> screenshots_;
  std::unique_ptr<host::ScriptedOperator> operator_;
  std::unique_ptr<WaitProgress> progress_;  // goes before the operator it asks
};

// Why the results file may not be written, or an empty text: a file that
// exists holds an earlier run's record, which this run would replace before
// its first test.
QString resultsRefusal(const RunOptions& run) {
  if (run.overwrite || !QFileInfo::exists(run.results)) return {};
  if (!run.sequence.isEmpty() && sameFile(run.sequence, run.results)) return {};
  return QStringLiteral(
             "the results file %1 exists: a run writes it only to continue the sequence it holds "
             "(--sequence %1), or with --overwrite")
      .arg(run.results);
}

// No file of the run in two roles, none a device, a FIFO, a socket or a
// folder, none read larger than its kind's bound; the sequence it
// continues in place is its results document.
QString rolesProblem(const RunOptions& run, const CommonOptions& options) {
  FileRoles roles(options);
  roles.Add(role::Results, QStringLiteral("--results"), run.results, true)
      .Add(role::Sequence, QStringLiteral("--sequence"), run.sequence, false)
      .Add(role::Operator, QStringLiteral("--operator"), run.operatorFile, false)
      .Add(role::Report, QStringLiteral("--report"), run.report, true)
      .Allow(role::Sequence, role::Results);
  if (!run.screenshots.isEmpty())
    roles.AddPictures(QStringLiteral("--screenshots"), run.screenshots,
                      GuideScreenshots::PictureNames());
  return roles.Refusal();
}

// What speaks against the files the run is to write, before it starts; the
// results document is locked for the run once it may be written.
QString outputsProblem(const RunOptions& run, const CommonOptions& options, DocumentLock& lock) {
  QString problem = rolesProblem(run, options);
  if (problem.isEmpty()) problem = outputFileProblem(QStringLiteral("--results"), run.results);
  if (problem.isEmpty() && !lock.Take()) problem = lock.Refusal();
  if (problem.isEmpty()) problem = resultsRefusal(run);
  if (problem.isEmpty() && !run.report.isEmpty())
    problem = outputFileProblem(QStringLiteral("--report"), run.report);
  if (problem.isEmpty() && !run.screenshots.isEmpty())
    problem = outputFolderProblem(QStringLiteral("--screenshots"), run.screenshots);
  if (problem.isEmpty() && !lock.TakenOver().isEmpty())
    rt::diagnose(rt::Severity::Warning, lock.TakenOver());
  return problem;
}

// The report of the record as the results document holds it on disk;
// false, reported, when it could not be read back or written.
bool printStoredReport(const QString& results, const QString& report) {
  return rt::onError(
      [&] {
        host::SequenceDocument stored;
        stored.Load(results);
        return printSequenceReport(stored, report);
      },
      [](const rt::RuntimeError& error) {
        host::errors().ReportError(error, kSource);
        return false;
      });
}

QString noAnalyzer(int port) {
  // Held or not permitted: not the analyzer's absence.
  if (const QString access = portAccessProblem(port); !access.isEmpty()) return access;
  QString why = QStringLiteral("no analyzer answers on port %1").arg(port);
  if (const QString device = portDeviceProblem(port); !device.isEmpty())
    why += QStringLiteral(": ") + device;
  return why;
}

// What the run ended with: the results document and the report named, or
// why there are none; the summary; the exit status.
int handIn(const RunOptions& run, const SequenceRun& sequenceRun, bool unreadEntries) {
  bool reported = true;
  if (sequenceRun.ResultsLost()) {
    // A report of what the document does not hold would pass for its record.
    rt::diagnose(rt::Severity::Error,
                 QString::asprintf("the results document %s could not be written to the end of the "
                                   "run: it keeps the record as written %s%s",
                                   qPrintable(run.results), qPrintable(sequenceRun.LastWritten()),
                                   run.report.isEmpty() ? "" : "; no report is written"));
  } else {
    std::printf("results %s\n", qPrintable(run.results));
    if (!run.report.isEmpty()) {
      reported = printStoredReport(run.results, run.report);
      if (reported) std::printf("report %s\n", qPrintable(run.report));
    }
  }
  std::fflush(stdout);
  rt::diagnose(rt::Severity::Note, sequenceRun.Summary());
  const bool passed =
      sequenceRun.AllPassed() && !unreadEntries && !sequenceRun.ResultsLost() && reported;
  return passed ? exitstatus::kClean : exitstatus::kReported;
}

int runSequence(const RunOptions& run, const CommonOptions& options) {
  DocumentLock lock(run.results);
  if (const QString problem = outputsProblem(run, options, lock); !problem.isEmpty())
    return notStarted(problem);
  host::OperatorScript script;
  if (!run.operatorFile.isEmpty()) {
    // A file that cannot be read did not start the run; a word of it that
    // cannot be read is the file's fault, as one that cannot apply is.
    const int status = rt::onError(
        [&] {
          script = host::OperatorScript::Read(run.operatorFile);
          return exitstatus::kClean;
        },
        [](const rt::RuntimeError& error) {
          rt::diagnose(rt::Severity::Error, error.Description());
          return error.Number() == rt::err::InvalidCall ? exitstatus::kUsage : exitstatus::kFailed;
        });
    if (status != exitstatus::kClean) return status;
  }
  RunLines lines;
  RunPreparation preparation(options, run.port, lines);
  std::unique_ptr<rv1xsim::Simulator> simulator;
  if (const QString refused = preparation.PlaceAnalyzer(simulator); !refused.isEmpty()) {
    rt::diagnose(rt::Severity::Error, refused);
    return exitstatus::kUsage;
  }

  host::SequenceDocument sequence;
  const host::IPlugInPtr plugIn = createPlugIn();
  initializePlugIn(com::must(plugIn), options);
  // A stored entry that could not be read is left out of the run, so the
  // sequence cannot have passed as a whole.
  bool unreadEntries = false;
  if (!run.sequence.isEmpty()) {
    const bool inPlace = sameFile(run.sequence, run.results);
    const RecordDecision owner = recordOwner(host::SequenceDocument::ReadStoredRun(run.sequence),
                                             run.record.device, inPlace);
    if (owner.owner == RecordOwner::TwoDevices)
      return notStarted(QStringLiteral("the record in %1 cannot be continued: %2")
                            .arg(run.sequence, owner.conflict));
    const host::DeviceUnderTest& measuredOn = owner.measuredOn;
    const host::DeviceUnderTest& runFor = run.record.device;
    const bool anotherDevice = owner.owner == RecordOwner::AnotherDevice;
    if (anotherDevice && inPlace)
      return notStarted(
          QStringLiteral("the results in %1 were measured on %2: a run for %3 cannot continue "
                         "them in place; give another --results")
              .arg(run.sequence, host::deviceText(measuredOn), host::deviceText(runFor)));
    if (anotherDevice) {
      rt::diagnose(
          rt::Severity::Warning,
          QString::asprintf("the results in %s were measured on %s, not on %s: the run starts from "
                            "the sequence's settings and limits only",
                            qPrintable(run.sequence), qPrintable(host::deviceText(measuredOn)),
                            qPrintable(host::deviceText(runFor))));
      sequence.LoadSettingsOnly(run.sequence);
    } else {
      sequence.Load(run.sequence);
    }
    unreadEntries = !sequence.Problems().isEmpty();
  } else if (!sequenceFromCatalogue(*plugIn, run.tests, sequence)) {
    return exitstatus::kFailed;
  }
  if (sequence.Count() == 0) return notStarted(QStringLiteral("the sequence holds no test"));
  if (!run.operatorFile.isEmpty() && !fitOperatorScript(script, *plugIn, sequence))
    return exitstatus::kUsage;

  SequenceRun sequenceRun(sequence, run.results);
  switch (preparation.Begin(sequenceRun, run.record, *plugIn)) {
    case Begun::Yes:
      break;
    case Begun::NoAnalyzer:
      return notStarted(noAnalyzer(run.port));
    case Begun::Declined:
    case Begun::NotWritten:  // reported
      return exitstatus::kFailed;
  }
  // Scripts run without one; the record is written all the same.
  if (sequence.Record().device.serialNumber.isEmpty()) {
    rt::diagnose(rt::Severity::Warning,
                 QStringLiteral("the device's serial number is empty (--device-serial): the record "
                                "cannot be traced to a device"));
  }
  {
    const Bench bench(run, script, preparation.Bench());
    sequenceRun.SetVerdictBy(bench.VerdictBy(run));
    sequenceRun.Run();
  }
  return handIn(run, sequenceRun, unreadEntries);
}

}  // namespace

int runCommand(const QStringList& arguments, const CommonOptions& options) {
  RunOptions run;
  const QString wrong = parseOptions(arguments, run);
  if (!wrong.isEmpty()) return usage(wrong);
  return rt::onError([&] { return runSequence(run, options); },
                     [](const rt::RuntimeError& error) {
                       host::errors().ReportError(error, kSource);
                       return exitstatus::kFailed;
                     });
}

}  // namespace hostapp
