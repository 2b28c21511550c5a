// The host program's options that every command shares, its help, and what
// it leaves off the technician's terminal.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "TestSupport.h"
#include "registry/RegistryStore.h"
#include "services/PlugInSettings.h"

namespace {

struct ProgramRun {
  int exitCode = -1;
  QString err;
  QString out;
};

// Starts the built rv1x-host with the given arguments and environment, waits up to 30000 ms for it
// to end, and only then reads both streams with the local 8-bit codec. A run that does not finish
// in time fails the calling test, but its result is still returned so the caller's own checks
// report as well.
ProgramRun hostProgram(const QStringList& arguments, const QProcessEnvironment& environment =
                                                         QProcessEnvironment::systemEnvironment()) {
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(testsupport::builtProgram(QStringLiteral("rv1x-host")), arguments);
  EXPECT_TRUE(program.waitForFinished(30000)) << qPrintable(arguments.join(u' '));
  return ProgramRun{program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError()),
                    QString::fromLocal8Bit(program.readAllStandardOutput())};
}

// Each of the three lines ends with --registry, once alone, once after a command and once followed
// by another option, so the option lacks its file either at the end or because the next word is
// itself an option. Every one must end with status 64 and the dedicated message, never be taken
// for an unknown option.
TEST(HostProgram, TheRegistryOptionWithoutItsFileSaysSo) {
  testsupport::TemporaryRegistry registry;
  const QStringList runs[] = {
      {QStringLiteral("--registry")},
      {QStringLiteral("register"), QStringLiteral("--registry")},
      {QStringLiteral("--registry"), QStringLiteral("--unattended"), QStringLiteral("register")},
  };
  for (const QStringList& arguments : runs) {
    SCOPED_TRACE(qPrintable(arguments.join(u' ')));
    const ProgramRun run = hostProgram(arguments);
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_TRUE(run.err.contains(
        QStringLiteral("rv1x-host: error: the option --registry needs a file: --registry FILE\n")))
        << qPrintable(run.err);
    EXPECT_FALSE(run.err.contains(QStringLiteral("unknown option")));
  }
}

// A path that names no file, or a text that would put a control character
// into the record, is a usage error before anything runs: the run that
// would have passed writes nothing.
TEST(HostProgram, AnEmptyPathOrAControlCharacterInAnOptionIsAUsageError) {
  testsupport::TemporaryRegistry registry;
  // Registration has to succeed first, so that what the cases below check rests on the refused
  // option alone.
  ASSERT_EQ(hostProgram({QStringLiteral("register")}).exitCode, 0);
  QTemporaryDir dir;
  const QString results = dir.filePath(QStringLiteral("results.xml"));
  // Every run case starts from this base, which would run test 100 in simulation and write the
  // results file. Only the option pair or triple appended to it varies.
  const QStringList run{"--unattended", "--simulate", "run",  "--tests",
                        "100",          "--results",  results};
  // The literal is split after \x01 because a C++ hex escape goes on through every following hex
  // digit: written together, \x0111 would be read as one character and not as a control character
  // followed by 11.
  const QString control = QString::fromUtf8(
      "47\x01"
      "11");
  // Each case names the option whose value is refused. The trailing 1 is the positional argument
  // of run, and the device-serial case puts its option after it, so options are checked on either
  // side. The texts cover a tab, DEL and the C1 control U+0085.
  const struct {
    QStringList arguments;
    const char* option;
  } cases[] = {
      {run + QStringList{"--report", "", "1"}, "--report"},
      {run + QStringList{"--screenshots", "", "1"}, "--screenshots"},
      {run + QStringList{"--operator", "", "1"}, "--operator"},
      {run + QStringList{"1", "--device-serial", control}, "--device-serial"},
      {run + QStringList{"--technician", QStringLiteral("A\tB"), "1"}, "--technician"},
      {run + QStringList{"--device-model", QStringLiteral("M\u007f"), "1"}, "--device-model"},
      {run + QStringList{"--device-id", QStringLiteral("\u0085"), "1"}, "--device-id"},
      {{"run", "--results", "", "1"}, "--results"},
      {{"run", "--sequence", "", "1"}, "--sequence"},
      {{"--template", "", "catalogue"}, "--template"},
      {{"catalogue", "--registry", ""}, "--registry"},
      {{"--trace", "", "ports"}, "--trace"},
      {{"edit", "--screenshot", "", "100"}, "--screenshot"},
      {{"edit", "--sequence", "", "--index", "1", "100"}, "--sequence"},
      {{"preferences", "--screenshot", ""}, "--screenshot"},
      {{"workbench", "--sequence", ""}, "--sequence"},
  };
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("RV1X_VIRTUAL_CLOCK"), QStringLiteral("1"));
  // Each case must end with 64, name the option, print the usage line on stderr and leave stdout
  // empty. The results file is looked for after every case, so no case, whether a run or not, may
  // have created it.
  for (const auto& c : cases) {
    SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
    const ProgramRun ran = hostProgram(c.arguments, environment);
    EXPECT_EQ(ran.exitCode, 64) << qPrintable(ran.err);
    EXPECT_TRUE(ran.err.contains(QStringLiteral("the option %1 ").arg(QLatin1String(c.option))))
        << qPrintable(ran.err);
    EXPECT_TRUE(ran.err.contains(QStringLiteral("usage: rv1x-host "))) << qPrintable(ran.err);
    EXPECT_TRUE(ran.out.isEmpty()) << qPrintable(ran.out);
    EXPECT_FALSE(QFile::exists(results));
  }
  // An empty text is no control character: the run goes on without it.
  const ProgramRun plain = hostProgram(run + QStringList{"--technician", "", "1"}, environment);
  EXPECT_EQ(plain.exitCode, 0) << qPrintable(plain.err);
}

// "--option=value" is "--option value", for the options every command
// shares and for a command's own.
TEST(HostProgram, EveryOptionTakesItsValueAfterAnEqualsSign) {
  QTemporaryDir dir;
  // in() names a file in the temporary folder, so the registry and every written file go away with
  // it.
  const auto in = [&](const char* name) { return dir.filePath(QLatin1String(name)); };
  // --registry=FILE before the command must register into that file, just as --registry FILE does.
  const ProgramRun registered =
      hostProgram({QStringLiteral("--registry=") + in("registry.ini"), "register"});
  ASSERT_EQ(registered.exitCode, 0) << qPrintable(registered.err);
  EXPECT_TRUE(QFile::exists(in("registry.ini")));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("RV1X_VIRTUAL_CLOCK"), QStringLiteral("1"));
  // Every option with a value uses the equals form here, the shared ones before run as well as
  // run's own. The run must finish, print test 100 first on stdout and write all three files.
  const ProgramRun run =
      hostProgram({QStringLiteral("--registry=") + in("registry.ini"), "--unattended", "--simulate",
                   "run", "--tests=100", QStringLiteral("--results=") + in("results.xml"),
                   QStringLiteral("--report=") + in("report.pdf"), "--device-serial=4711",
                   QStringLiteral("--trace=") + in("trace.txt"), "1"},
                  environment);
  EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
  EXPECT_TRUE(run.out.startsWith(QStringLiteral("test 100 status=1\n"))) << qPrintable(run.out);
  for (const char* written : {"results.xml", "report.pdf", "trace.txt"})
    EXPECT_TRUE(QFile::exists(in(written))) << written;
  // The value is read as it would be after a blank.
  const struct {
    QStringList arguments;
    const char* said;
  } wrong[] = {
      {{"run", "--tests=abc", "1"}, "--tests takes test IDs: abc"},
      {{"run", "--report=", "1"}, "the option --report is given an empty path"},
      {{"--template=", "catalogue"}, "the option --template is given an empty path"},
      {{"run", "--overwrite=yes", "1"}, "unknown option --overwrite=yes"},
  };
  // These runs use the plain system environment. Each must fail with 64 and a message that shows
  // the value as given: an empty value after the equals sign is an empty path, and an unknown
  // option is reported whole, equals sign and value included.
  for (const auto& c : wrong) {
    SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
    const ProgramRun refused = hostProgram(c.arguments);
    EXPECT_EQ(refused.exitCode, 64);
    EXPECT_TRUE(refused.err.contains(QLatin1String(c.said))) << qPrintable(refused.err);
  }
}

TEST(HostProgram, HelpListsTheCommandsOneLineEach) {
  // The list is in the order help must print it, since whole lists are compared below.
  const QStringList commands{"catalogue", "edit", "ports",  "query-port", "link",   "preferences",
                             "register",  "run",  "resave", "report",     "export", "workbench"};
  // -h and --help must give the same result: status 0, stdout starting with the usage line, that
  // first line listing --trace, and nothing on stderr.
  for (const QString& help : {QStringLiteral("--help"), QStringLiteral("-h")}) {
    SCOPED_TRACE(qPrintable(help));
    const ProgramRun run = hostProgram({help});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: rv1x-host ")));
    EXPECT_TRUE(run.out.section(u'\n', 0, 0).contains(QStringLiteral("[--trace FILE]")))
        << qPrintable(run.out);
    // Command lines are told from option lines by their indent: two spaces but no dashes. The
    // first word of each, after simplified() folds the blanks, is the command name.
    QStringList listed;
    for (const QString& line : run.out.split(u'\n'))
      if (line.startsWith(QStringLiteral("  ")) && !line.startsWith(QStringLiteral("  --")))
        listed.append(line.simplified().section(u' ', 0, 0));
    EXPECT_EQ(listed, commands);
    EXPECT_TRUE(run.err.isEmpty()) << qPrintable(run.err);
  }
}

TEST(HostProgram, ACommandsHelpGivesItsOptions) {
  // shown holds pieces stdout must contain, and the blanks around an entry such as "  --index K  "
  // tie it to an option line of the help. simulatorOptions says whether the simulator options
  // section must appear, and it is checked both ways.
  const struct {
    QStringList arguments;
    QStringList shown;
    bool simulatorOptions;
  } cases[] = {
      {{"run", "--help"},
       {"usage: rv1x-host [--unattended] [--simulate[=OPTIONS]] [--template FILE] [--trace FILE] "
        "run ",
        "  --wait-limit SECONDS  ", "  --operator FILE  ", "  --registry FILE  "},
       true},
      {{"--unattended", "run", "-h"}, {"  --screenshots DIR  "}, true},
      {{"edit", "--help"},
       {"  --index K  ", "  --screenshot FILE  ", "  --template FILE  "},
       false},
      {{"preferences", "--help"},
       {"usage: rv1x-host [--template FILE] preferences ", "  --template FILE  "},
       false},
      {{"link", "3", "--help"},
       {"usage: rv1x-host [--scan] [--simulate[=OPTIONS]] [--trace FILE] link N CMD...",
        "  --scan  ", "  --trace FILE  "},
       true},
      {{"ports", "--help"}, {"usage: rv1x-host [--trace FILE] ports [DEVICE...]\n"}, false},
      {{"report", "--help"}, {"usage: rv1x-host report IN OUT\n"}, false},
      {{"export", "--help"}, {"usage: rv1x-host export IN OUT.csv\n"}, false},
      {{"run", "--help"},
       {"  --device-model TEXT  ", "  --device-serial TEXT  ", "  --device-id TEXT  ",
        "  --technician TEXT  "},
       true},
  };
  // Help asked after a positional argument, as in link 3 --help, or after a shared option, as in
  // --unattended run -h, still gives that command's help.
  for (const auto& c : cases) {
    SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
    const ProgramRun run = hostProgram(c.arguments);
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    for (const QString& text : c.shown) EXPECT_TRUE(run.out.contains(text)) << qPrintable(run.out);
    EXPECT_EQ(run.out.contains(QStringLiteral("simulator options")), c.simulatorOptions);
  }
  // What is not help stays a usage error.
  for (const QStringList& arguments :
       {QStringList{"--helpme"}, QStringList{"helpme"}, QStringList{"run", "--helpme", "1"}}) {
    // --helpme is refused as an option and helpme as a command, and in neither place does anything
    // reach stdout.
    const ProgramRun run = hostProgram(arguments);
    EXPECT_EQ(run.exitCode, 64) << qPrintable(arguments.join(u' '));
    EXPECT_TRUE(run.out.isEmpty());
  }
}

// The file named on the command line is used and the one in RV1X_REGISTRY is never created.
// register ends its output with a line naming the registry it used.
TEST(HostProgram, TheRegistryOptionWinsOverTheEnvironment) {
  QTemporaryDir dir;
  const QString named = dir.filePath(QStringLiteral("named.ini"));
  const QString inEnvironment = dir.filePath(QStringLiteral("environment.ini"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("RV1X_REGISTRY"), inEnvironment);
  const ProgramRun run =
      hostProgram({QStringLiteral("--registry"), named, QStringLiteral("register")}, environment);
  EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
  EXPECT_TRUE(run.out.endsWith(QStringLiteral("registry ") + named + u'\n')) << qPrintable(run.out);
  EXPECT_TRUE(QFile::exists(named));
  EXPECT_FALSE(QFile::exists(inEnvironment));
}

TEST(HostProgram, SaysNothingOfTheRuntimeFolderItWasNotGiven) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // With XDG_RUNTIME_DIR removed and the offscreen platform in use, --help must still end with
  // status 0 and leave stderr empty.
  environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  const ProgramRun run = hostProgram({QStringLiteral("--help")}, environment);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.err.isEmpty()) << qPrintable(run.err);
}

// Fontconfig says when it cannot read its configuration: a command line that
// draws nothing never gets so far, one that draws a page does.
TEST(HostProgram, ACommandThatDrawsNothingLeavesTheFontsAlone) {
  testsupport::TemporaryRegistry registry;
  QTemporaryDir dir;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("RV1X_REGISTRY"), registry.path());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // FONTCONFIG_FILE names a file that does not exist in the temporary folder, so Fontconfig
  // complains on stderr once it loads.
  environment.insert(QStringLiteral("FONTCONFIG_FILE"), dir.filePath(QStringLiteral("none.conf")));
  const QStringList silent[] = {
      {QStringLiteral("--help")},    {QStringLiteral("register")},
      {QStringLiteral("catalogue")}, {QStringLiteral("run"), QStringLiteral("--help")},
      {QStringLiteral("resave")},    {QStringLiteral("no-such-command")},
  };
  // These commands may end with any status but -1, no-such-command included. Only the Fontconfig
  // complaint must be absent.
  for (const QStringList& arguments : silent) {
    SCOPED_TRACE(qPrintable(arguments.join(u' ')));
    const ProgramRun run = hostProgram(arguments, environment);
    EXPECT_NE(run.exitCode, -1);
    EXPECT_FALSE(run.err.contains(QStringLiteral("Fontconfig"))) << qPrintable(run.err);
  }
  // Drawing the preferences window into a PNG loads the fonts, so this run must succeed and show
  // the complaint, which proves the setup above does provoke it.
  const ProgramRun drawn =
      hostProgram({QStringLiteral("preferences"), QStringLiteral("--screenshot"),
                   dir.filePath(QStringLiteral("page.png"))},
                  environment);
  EXPECT_EQ(drawn.exitCode, 0) << qPrintable(drawn.err);
  EXPECT_TRUE(drawn.err.contains(QStringLiteral("Fontconfig"))) << qPrintable(drawn.err);
}

// register leaves every class of the deliverables in the registry, and the
// plug-in's settings key (a registry it cannot write: RegisterTest.cpp).
TEST(HostProgram, RegisterLeavesEveryClass) {
  constexpr int kLibraries = 5;  // the three deliverables and the two host controls
  testsupport::TemporaryRegistry registry;
  // This run goes through testsupport::runHostProgram with the temporary registry's path. Each
  // library registered prints one "registered " line, so the count must equal kLibraries.
  const testsupport::ProgramOutcome done =
      testsupport::runHostProgram(registry.path(), {QStringLiteral("register")});
  EXPECT_EQ(done.status, 0) << qPrintable(done.errors);
  EXPECT_EQ(done.output.count(QStringLiteral("registered ")), kLibraries)
      << qPrintable(done.output);

  platform::RegistryStore& store = platform::RegistryStore::instance();
  constexpr std::uint32_t HKCR = platform::hive::ClassesRoot;
  const QStringList classes = store.subKeys(HKCR, QStringLiteral("CLSID"));
  // More classes than kLibraries are allowed, fewer are not.
  EXPECT_GE(classes.size(), kLibraries);
  // Each class must round-trip: its ProgID must point back to the same CLSID, and its
  // InprocServer32 value must name an existing file.
  for (const QString& clsid : classes) {
    const QString key = QStringLiteral("CLSID\\") + clsid;
    const QString progId = store.readValue(HKCR, key + QStringLiteral("\\ProgID"), {}).toString();
    EXPECT_FALSE(progId.isEmpty()) << qPrintable(clsid);
    EXPECT_EQ(store.readValue(HKCR, progId + QStringLiteral("\\CLSID"), {}).toString(), clsid);
    const QString library =
        store.readValue(HKCR, key + QStringLiteral("\\InprocServer32"), {}).toString();
    EXPECT_TRUE(QFileInfo(library).isFile()) << qPrintable(progId) << " " << qPrintable(library);
  }
  // The plug-in's settings key is looked for under LocalMachine, not under ClassesRoot.
  EXPECT_TRUE(store.keyExists(platform::hive::LocalMachine, host::rv1xsettings::kKey));
}

}  // namespace
