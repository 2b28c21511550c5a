// Every file rv1x-host writes is whole and its own: on a disk that fills up
// each writer fails and keeps the old file, a program killed while it
// writes leaves the old file whole, no output lands on an input through a
// link, and one results document has one writer at a time.

#include <unistd.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QLockFile>
#include <QSysInfo>

#include "HostRunFixture.h"
#include "SmallFileSystem.h"

namespace hostruntest {
namespace {

using testsupport::SmallFileSystem;

// Long enough that every document of the record (results, report, export)
// is larger than a piece the writer writes at once, and than the small
// file system's file.
const QString kTechnician = QString(5000, u't');

// Fixture for tests of the files rv1x-host writes: SetUp leaves a record good.xml in the test
// directory, and run starts the program, optionally held to a small file system's limit or given
// its own environment, and collects how it ended.
class WrittenFiles : public HostRunTest {
 protected:
  // The record of a run of test 100, as good.xml.
  void SetUp() override {
    const ProgramRun run =
        host({QStringLiteral("--unattended"), QStringLiteral("--simulate"), QStringLiteral("run"),
              QStringLiteral("--tests"), QStringLiteral("100"), QStringLiteral("--technician"),
              kTechnician, QStringLiteral("--results"), QStringLiteral("good.xml"),
              QStringLiteral("1")});
    // A fatal failure here skips the test body, so every test can rely on good.xml being present.
    ASSERT_EQ(run.status, 0) << qPrintable(run.errors);
  }

  // The defaults (not crashed, status -1, empty texts) are what run returns for a program that did
  // not finish, so a hang fails the status checks instead of passing them.
  struct Outcome {
    bool crashed = false;
    int status = -1;
    QString output;
    QString errors;
  };

  // rv1x-host on the small file system (its limit on the program), or
  // with that environment.
  Outcome run(const QStringList& arguments, const SmallFileSystem* small = nullptr,
              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    // The limit is set on the QProcess before start, so it applies to the child from its
    // beginning.
    if (small) small->limit(process);
    start(process, arguments, environment);
    // After 180 s the child is killed and waited for, so none outlives the test.
    if (!process.waitForFinished(180000)) {
      process.kill();
      process.waitForFinished();
      return {};
    }
    // crashed is true when the program ended abnormally, as when it is killed by a signal.
    return {process.exitStatus() == QProcess::CrashExit, process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

  static QByteArray bytesOf(const QString& file) {
    QFile in(file);
    // A file that cannot be opened reads as an empty array, so a missing file fails a comparison
    // with any non-empty contents.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }
  static void put(const QString& file, const QByteArray& bytes) {
    QFile out(file);
    // A fatal assertion in a helper returns only from the helper; the test goes on, but is marked
    // failed.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(bytes), bytes.size());
  }
  static bool wellFormed(const QString& file) {
    QDomDocument document;
    // Missing or unreadable files give empty bytes, which do not parse, so they count as not well
    // formed.
    return document.setContent(bytesOf(file));
  }
};

// Each of resave, report and export writes a document larger than the small file system allows,
// over a short file already there.
TEST_F(WrittenFiles, EachWriterOnAFullDiskFailsAndKeepsTheOldFile) {
  // A file of one page fits; none that the commands write does.
  SmallFileSystem small(8 * 1024);
  const QByteArray kept = "an earlier version, whole";
  const struct {
    const char* command;
    const char* out;
  } cases[] = {{"resave", "out.xml"}, {"report", "out.pdf"}, {"export", "out.csv"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const QString out = small.filePath(QLatin1String(c.out));
    put(out, kept);
    const Outcome written =
        run({QLatin1String(c.command), QStringLiteral("good.xml"), out}, &small);
    EXPECT_FALSE(written.crashed);
    EXPECT_EQ(written.status, 2) << qPrintable(written.errors);
    EXPECT_TRUE(written.errors.contains(out)) << qPrintable(written.errors);
    // The failed writer must leave the earlier contents byte for byte.
    EXPECT_EQ(bytesOf(out), kept);
    // Hidden entries are listed too, so a temporary file left by the failed write would show up
    // here.
    EXPECT_EQ(QDir(small.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QLatin1String(c.out)})
        << "nothing is left of the new file";
    // Removing the output lets the next case start from an empty directory, so its entry list
    // holds only its own file.
    QFile::remove(out);
  }
}

// A run of tests 100 and 700 whose results go to the small file system and whose report goes to
// the ordinary test directory.
TEST_F(WrittenFiles, ARunWhoseRecordNoLongerFitsKeepsItsLastWholeRecordAndPrintsNoReport) {
  // With the long device model the record before the first test fits, and
  // none after it does.
  SmallFileSystem small(8 * 1024);
  const QString results = small.filePath(QStringLiteral("r.xml"));
  const Outcome outcome =
      run({QStringLiteral("--unattended"), QStringLiteral("--simulate"), QStringLiteral("run"),
           QStringLiteral("--tests"), QStringLiteral("100,700"), QStringLiteral("--device-model"),
           QString(1500, u'm'), QStringLiteral("--results"), results, QStringLiteral("--report"),
           path(QStringLiteral("r.pdf")), QStringLiteral("1")},
          &small);
  EXPECT_FALSE(outcome.crashed);
  EXPECT_EQ(outcome.status, 1) << qPrintable(outcome.errors);
  // Neither the results nor the report line appears on standard output, since neither was
  // finished.
  EXPECT_FALSE(outcome.output.contains(QStringLiteral("results "))) << qPrintable(outcome.output);
  EXPECT_FALSE(outcome.output.contains(QStringLiteral("report "))) << qPrintable(outcome.output);
  EXPECT_TRUE(outcome.errors.contains(
      QStringLiteral("the results document %1 could not be written to the end of the run: it "
                     "keeps the record as written before the first test; no report is written")
          .arg(results)))
      << qPrintable(outcome.errors);
  // The report would have fit where it was asked for, so its absence is the program's choice after
  // the results failed, not a lack of space.
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("r.pdf"))));
  EXPECT_TRUE(wellFormed(results));
}

// The first two commands make out.pdf and out.xml, so each case has an old file to overwrite.
TEST_F(WrittenFiles, AProgramKilledWhileItWritesLeavesTheOldFileWhole) {
  ASSERT_EQ(host({QStringLiteral("report"), QStringLiteral("good.xml"), QStringLiteral("out.pdf")})
                .status,
            0);
  ASSERT_EQ(host({QStringLiteral("resave"), QStringLiteral("good.xml"), QStringLiteral("out.xml")})
                .status,
            0);
  for (const char* out : {"out.pdf", "out.xml"}) {
    SCOPED_TRACE(out);
    const QString file = path(QLatin1String(out));
    // The command is picked from the file's extension: report for .pdf, resave for .xml.
    const QStringList arguments{
        QLatin1String(QByteArray(out).endsWith(".pdf") ? "report" : "resave"),
        QStringLiteral("good.xml"), file};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Killed after the first piece of the new file, before the next.
    environment.insert(QStringLiteral("RV1X_WRITE_KILL"),
                       QLatin1String(out) + QStringLiteral(":1"));
    // The program itself obeys no such variable: only the test equipment
    // preloaded into it does.
    const Outcome unharmed = run(arguments, nullptr, environment);
    EXPECT_FALSE(unharmed.crashed) << qPrintable(unharmed.errors);
    EXPECT_EQ(unharmed.status, 0) << qPrintable(unharmed.errors);

    // Read after the unharmed run, which rewrote the file, so this is exactly what the killed run
    // must leave.
    const QByteArray before = bytesOf(file);
    environment.insert(QStringLiteral("LD_PRELOAD"),
                       testsupport::buildLibraryDir() + QStringLiteral("/librv1xwritekill.so"));
    // A sanitized build loads its runtime after the preloaded library.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    // Existing sanitizer options are kept with a ':' between; for example "detect_leaks=0" becomes
    // "detect_leaks=0:verify_asan_link_order=0", and an empty value gives only the new option.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (sanitizer.isEmpty() ? QString() : sanitizer + u':') +
                           QStringLiteral("verify_asan_link_order=0"));
    const Outcome killed = run(arguments, nullptr, environment);
    // The preloaded library ends the program abnormally in the middle of its write; the file must
    // still hold the old bytes.
    EXPECT_TRUE(killed.crashed) << qPrintable(killed.errors);
    EXPECT_EQ(bytesOf(file), before);
  }
}

// The output argument is the path "link", made a hard or symbolic link to one of the run's inputs;
// each command must refuse with status 2, name the input's role and the output's role, leave the
// input unchanged and print nothing.
TEST_F(WrittenFiles, NoOutputLandsOnAnInputThroughALink) {
  const QString operatorFile =
      writeFile(QStringLiteral("operator.txt"), QStringLiteral("100 ok\n"));
  const QString templateFile = path(QStringLiteral("template.mpc"));
  ASSERT_TRUE(
      QFile::copy(testsupport::buildLibraryDir() + QStringLiteral("/orvanRV1X.mpc"), templateFile));
  const QString registry = writeFile(QStringLiteral("registry.ini"), QStringLiteral("[HKLM]\n"));
  const QStringList withTemplate{QStringLiteral("--template"), templateFile};
  const QStringList withRegistry{QStringLiteral("--registry"), registry};
  // Builds a simulated run of test 100 with the given options placed before the final argument
  // "1".
  const auto runWith = [](const QStringList& options) {
    return QStringList{QStringLiteral("--unattended"), QStringLiteral("--simulate"),
                       QStringLiteral("run"), QStringLiteral("--tests"), QStringLiteral("100")} +
           options + QStringList{QStringLiteral("1")};
  };
  const struct {
    const char* what;
    QString input;  // the file the output links to
    QStringList arguments;
    // inputRole is how the error names the input ("is the …"); outputRole is how it names the
    // output.
    QString inputRole, outputRole;
  } cases[] = {
      {"report on the record",
       path(QStringLiteral("good.xml")),
       {QStringLiteral("report"), QStringLiteral("good.xml"), QStringLiteral("link")},
       QStringLiteral("sequence document"),
       QStringLiteral("report")},
      {"export on the template", templateFile,
       withTemplate + QStringList{QStringLiteral("export"), QStringLiteral("good.xml"),
                                  QStringLiteral("link")},
       QStringLiteral("template"), QStringLiteral("export")},
      {"resave on the registry", registry,
       withRegistry + QStringList{QStringLiteral("resave"), QStringLiteral("good.xml"),
                                  QStringLiteral("link")},
       QStringLiteral("registry"), QStringLiteral("sequence document")},
      {"--report on the operator file", operatorFile,
       runWith({QStringLiteral("--operator"), operatorFile, QStringLiteral("--report"),
                QStringLiteral("link")}),
       QStringLiteral("operator file"), QStringLiteral("report")},
      {"--report on the template", templateFile,
       withTemplate + runWith({QStringLiteral("--report"), QStringLiteral("link")}),
       QStringLiteral("template"), QStringLiteral("report")},
      {"--report on the registry", registry,
       withRegistry + runWith({QStringLiteral("--report"), QStringLiteral("link")}),
       QStringLiteral("registry"), QStringLiteral("report")},
      {"--report on the stored sequence",
       path(QStringLiteral("good.xml")),
       {QStringLiteral("--unattended"), QStringLiteral("--simulate"), QStringLiteral("run"),
        QStringLiteral("--sequence"), QStringLiteral("good.xml"), QStringLiteral("--results"),
        QStringLiteral("again.xml"), QStringLiteral("--report"), QStringLiteral("link"),
        QStringLiteral("1")},
       QStringLiteral("sequence document"),
       QStringLiteral("report")},
      {"edit of the registry", registry,
       withRegistry + QStringList{QStringLiteral("edit"), QStringLiteral("--sequence"),
                                  QStringLiteral("link"), QStringLiteral("--index"),
                                  QStringLiteral("1"), QStringLiteral("100")},
       QStringLiteral("registry"), QStringLiteral("sequence document")},
  };
  for (const auto& c : cases) {
    // A hard link shares the input's file with no path to follow, while a symbolic link points to
    // the input's path; both must be refused.
    for (const bool hard : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (hard ? ", hard link" : ", symbolic link"));
      const QString link = path(QStringLiteral("link"));
      // Both ::link and QFile::link fail when the name already exists, so the previous case's link
      // is removed first.
      QFile::remove(link);
      // Taken before the link exists and the program runs, so any write through the link shows as
      // a change.
      const QByteArray before = bytesOf(c.input);
      ASSERT_TRUE(hard ? ::link(QFile::encodeName(c.input).constData(),
                                QFile::encodeName(link).constData()) == 0
                       : QFile::link(c.input, link));
      const Outcome refused = run(c.arguments);
      EXPECT_EQ(refused.status, 2) << qPrintable(refused.errors);
      EXPECT_TRUE(refused.errors.contains(QStringLiteral("is the ") + c.inputRole))
          << qPrintable(refused.errors);
      EXPECT_TRUE(refused.errors.contains(c.outputRole)) << qPrintable(refused.errors);
      EXPECT_EQ(bytesOf(c.input), before);
      EXPECT_TRUE(refused.output.isEmpty()) << qPrintable(refused.output);
    }
  }
}

// The lock for a results document is a file named after its canonical path plus ".lock": held by a
// live process it refuses every writer, and left by an ended process it is taken over.
TEST_F(WrittenFiles, OneResultsDocumentHasOneWriterAtATime) {
  const QString shared = path(QStringLiteral("shared.xml"));
  // canonicalFilePath is empty for a file that does not exist, so shared must be written before
  // the lock name is formed.
  put(shared, bytesOf(path(QStringLiteral("good.xml"))));
  const QByteArray before = bytesOf(shared);
  const QString lockFile = QFileInfo(shared).canonicalFilePath() + QStringLiteral(".lock");
  {
    // Held by a process that lives: this one.
    QLockFile held(lockFile);
    // A timeout of 0 tries once and returns at once rather than waiting for another holder.
    ASSERT_TRUE(held.tryLock(0));
    const QString holder = QStringLiteral("%1 is in use by process %2")
                               .arg(shared)
                               .arg(QCoreApplication::applicationPid());
    // Four ways to write shared: a run's results, a run that reads and writes it, resave onto it,
    // and edit of it.
    const QStringList commands[] = {
        {QStringLiteral("--unattended"), QStringLiteral("--simulate"), QStringLiteral("run"),
         QStringLiteral("--tests"), QStringLiteral("100"), QStringLiteral("--results"), shared,
         QStringLiteral("--overwrite"), QStringLiteral("1")},
        {QStringLiteral("--unattended"), QStringLiteral("--simulate"), QStringLiteral("run"),
         QStringLiteral("--sequence"), shared, QStringLiteral("--results"), shared,
         QStringLiteral("1")},
        {QStringLiteral("resave"), QStringLiteral("good.xml"), shared},
        {QStringLiteral("edit"), QStringLiteral("--sequence"), shared, QStringLiteral("--index"),
         QStringLiteral("1"), QStringLiteral("100")},
    };
    for (const QStringList& command : commands) {
      SCOPED_TRACE(qPrintable(command.join(u' ')));
      const Outcome refused = run(command);
      EXPECT_EQ(refused.status, 2) << qPrintable(refused.errors);
      // The refusal names the holder by this test's own process id and by the machine's host name.
      EXPECT_TRUE(refused.errors.contains(holder)) << qPrintable(refused.errors);
      EXPECT_TRUE(refused.errors.contains(QSysInfo::machineHostName()));
      EXPECT_TRUE(refused.output.isEmpty()) << qPrintable(refused.output);
      // The refused command must not have touched the document.
      EXPECT_EQ(bytesOf(shared), before);
    }
  }
  // Left by a process that has ended: taken over, and said so.
  QProcess ended;
  ended.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
  ASSERT_TRUE(ended.waitForStarted());
  // The sleep process is waited for to its end, so its id belongs to a process known to have
  // ended.
  const qint64 deadPid = ended.processId();
  ASSERT_TRUE(ended.waitForFinished());
  // A lock file with lines for that process id, the program name and this host, as a process that
  // ended without releasing its lock would leave.
  put(lockFile,
      QStringLiteral("%1\nrv1x-host\n%2\n").arg(deadPid).arg(QSysInfo::machineHostName()).toUtf8());
  const Outcome taken = run({QStringLiteral("resave"), QStringLiteral("good.xml"), shared});
  EXPECT_EQ(taken.status, 0) << qPrintable(taken.errors);
  EXPECT_TRUE(taken.errors.contains(QStringLiteral("which has ended: its lock is taken over")))
      << qPrintable(taken.errors);
  // After taking over the lock, resave must remove the lock file when it finishes.
  EXPECT_FALSE(QFile::exists(lockFile)) << "let go at the end";
}

}  // namespace
}  // namespace hostruntest
