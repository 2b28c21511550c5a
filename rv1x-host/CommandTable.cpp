/*
 * Defines the command table and turns the argument list into a CommandLine. readCommandLine takes
 * shared options before the command, then the command's name, then shared options mixed with the
 * command's own arguments, checking the value of each valued option as it goes. On help or an
 * error it returns early, with an answer function (help, commandHelp, usage, withoutItsFile,
 * unknownOption, unknownCommand, wrongValue) that the caller calls to print the text and get the
 * exit status. The help entries of the table also drive parsing: an entry written "--name
 * PLACEHOLDER" is an option that takes a value. drawsNothing reads the raw argv separately, with
 * the same option names, before Qt's widgets exist.
 */
#include "CommandTable.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "SimulatorOptions.h"
#include "runtime/Diagnostics.h"

namespace hostapp {

const QList<Command>& commands() {
  // Built once, on the first call, and returned by reference, so pointers into it stay valid. An
  // entry without a fifth field gets the default Draws::Windows: ports, query-port, link and
  // report are among them. Entries such as "--overwrite" and "DEVICE..." have no "--name
  // PLACEHOLDER" form, so they are passed to the command as plain arguments.
  static const QList<Command> table{
      {"catalogue",
       "[--template FILE] catalogue",
       "lists the plug-in's tests, each with its default standards",
       {},
       Draws::Nothing},
      {"edit",
       "[--template FILE] edit [--sequence FILE --index K] [--screenshot FILE] TESTID",
       "opens the settings editor of test TESTID in the host's dialog",
       {{"--sequence FILE", "edits a test of the stored sequence FILE; OK writes it back"},
        {"--index K", "that test's element in FILE, counted from 1"},
        {"--screenshot FILE", "draws the dialog into the PNG FILE instead of showing it"}}},
      {"ports",
       "[--trace FILE] ports [DEVICE...]",
       "lists the serial devices, the port number N of each and whether an RV-1X answers there",
       {{"DEVICE...", "these devices only, instead of the machine's and those ports name"}}},
      {"query-port",
       "[--simulate[=OPTIONS]] [--trace FILE] query-port N",
       "asks the port query whether an RV-1X answers on port N",
       {}},
      {"link",
       "[--scan] [--simulate[=OPTIONS]] [--trace FILE] link N CMD...",
       "opens the analyzer connection on port N and sends the commands",
       {}},
      {"preferences",
       "[--template FILE] preferences [--screenshot FILE]",
       "shows the plug-in's preferences page",
       {{"--screenshot FILE", "saves the page as the PNG FILE instead of showing it"}}},
      {"register",
       "register [--system] [--remove] [LIBRARY...]",
       "registers the deliverables (or the libraries given) into the registry store",
       {{"--system",
         "into the system-wide registry under every user's (RV1X_SYSTEM_REGISTRY, else "
         "/etc/rv1x/registry.ini)"},
        {"--remove", "takes the registrations out again"}},
       Draws::Nothing},
      {"run",
       "[--unattended] [--simulate[=OPTIONS]] [--template FILE] [--trace FILE] run "
       "[--tests ID,ID,...] "
       "[--sequence FILE] [--results FILE] [--report FILE] [--operator FILE] "
       "[--screenshots DIR] [--wait-limit SECONDS] [--device-model TEXT] [--device-serial TEXT] "
       "[--device-id TEXT] [--technician TEXT] [--overwrite] N",
       "runs tests on the analyzer at port N as the host does",
       {{"--tests ID,ID,...", "these tests of the catalogue, in this order (default: all)"},
        {"--sequence FILE", "the stored sequence FILE, with its settings and earlier results"},
        {"--results FILE", "the results document, written after each test (rv1x-results.xml)"},
        {"--report FILE", "the PDF report, written at the end"},
        {"--operator FILE", "what the scripted operator does, one line per test"},
        {"--screenshots DIR", "a picture of each guide window at its main states"},
        {"--wait-limit SECONDS",
         "how long the scripted operator waits on the analyzer before it stops a test (120)"},
        {"--device-model TEXT", "the model of the device under test, for the record"},
        {"--device-serial TEXT", "the serial number of the device under test"},
        {"--device-id TEXT", "the hospital's asset number of the device under test"},
        {"--technician TEXT", "who tests the device"},
        {"--overwrite", "replaces a results FILE that exists (else only --sequence FILE's own)"}}},
      {"resave", "resave IN OUT", "loads the sequence IN and saves it as OUT", {}, Draws::Nothing},
      {"report", "report IN OUT", "prints the sequence IN as the PDF report OUT", {}},
      {"export",
       "export IN OUT.csv",
       "writes the measurements of the results document IN as the CSV file OUT.csv",
       {},
       Draws::Nothing},
      {"workbench",
       "[--template FILE] [--simulate[=OPTIONS]] [--trace FILE] workbench [--sequence FILE] "
       "[--screenshot FILE]",
       "opens the technician's workbench: the analyzer, the sequence, its runs and its record",
       {{"--sequence FILE", "opens the stored sequence FILE (default: the whole catalogue)"},
        {"--screenshot FILE", "draws the window into the PNG FILE instead of showing it"}}},
  };
  return table;
}

// Every entry whose name matches prints its usage; the names in the table are distinct, so at most
// one does. An unknown name prints nothing but still answers 64.
int usageOf(const char* name) {
  for (const Command& command : commands())
    if (qstrcmp(command.name, name) == 0)
      rt::writeStandardError(
          QStringLiteral("usage: rv1x-host %1\n").arg(QLatin1String(command.usage)));
  return exitstatus::kUsage;
}

namespace {

// The first line of the general help and of the usage text.
constexpr char kCommonUsage[] =
    "[--registry FILE] [--template FILE] [--unattended] [--scan] [--simulate[=OPTIONS]] "
    "[--trace FILE] COMMAND ...";

// commandHelp finds which of these a command takes by searching the command's usage for each
// option's text as written here.
const QList<OptionHelp> kCommonOptions{
    {"--registry FILE", "the registry store (before RV1X_REGISTRY)"},
    {"--template FILE", "the plug-in reads FILE as its test template, for this run"},
    {"--unattended", "message boxes take their unattended answers; the operator is scripted"},
    {"--scan", "a host older than 2.1.2: no port is assigned, the link searches ports 1 to 16"},
    {"--simulate[=OPTIONS]", "the simulated analyzer in port N's place, inside the program"},
    {"--trace FILE",
     "writes to FILE, line by line, what goes over the serial line (before RV1X_TRACE)"},
};

// Only the exact words count: "--help=x" is not help and goes on to be read as an option.
bool isHelp(const QString& argument) {
  return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

const Command* commandNamed(const QString& name) {
  // Returns a pointer into the static table, or nullptr when no command has that name.
  const auto command = std::find_if(commands().begin(), commands().end(), [&](const Command& c) {
    return name == QLatin1String(c.name);
  });
  return command == commands().end() ? nullptr : &*command;
}

// Pads each option to the longest in the list so the texts line up. With "--index K" (9) and
// "--sequence FILE" (15), the width is 15. An empty list prints not even the heading.
void printOptions(const char* heading, const QList<OptionHelp>& options) {
  if (options.isEmpty()) return;
  int width = 0;
  for (const OptionHelp& option : options)
    width = std::max(width, static_cast<int>(qstrlen(option.option)));
  std::printf("%s\n", heading);
  for (const OptionHelp& option : options)
    std::printf("  %-*s  %s\n", width, option.option, option.text);
}

// Help goes to standard output and answers 0, whereas usage goes to standard error and answers 64.
int help(const CommandLine&) {
  std::printf("usage: rv1x-host %s\n", kCommonUsage);
  int width = 0;
  for (const Command& command : commands())
    width = std::max(width, static_cast<int>(qstrlen(command.name)));
  std::printf("commands:\n");
  for (const Command& command : commands())
    std::printf("  %-*s  %s\n", width, command.name, command.summary);
  printOptions("options of every command, before or after it:", kCommonOptions);
  std::printf("rv1x-host COMMAND --help prints the options of that command.\n");
  std::printf("An option's value follows it as the next argument or after \"=\": --tests=100.\n");
  return exitstatus::kClean;
}

// The command's usage and options, with the shared options it takes and,
// where it simulates, the simulator's options.
int commandHelp(const CommandLine& line) {
  // Called only after readCommandLine has found the command, so line.command is not null.
  const Command& command = *line.command;
  std::printf("usage: rv1x-host %s\n%s\n", command.usage, command.summary);
  printOptions("options:", command.options);
  const QString usage = QLatin1String(command.usage);
  QList<OptionHelp> shared;
  // Keeps a shared option when the command's usage mentions it, as "--trace FILE" in the usage of
  // ports. "--registry FILE" is always kept because every command accepts it, though no command's
  // usage lists it.
  for (const OptionHelp& option : kCommonOptions)
    if (usage.contains(QLatin1String(option.option)) ||
        option.option == QLatin1String("--registry FILE"))
      shared.append(option);
  printOptions("options of every command:", shared);
  // Every usage that mentions simulation writes "--simulate[=OPTIONS]", so this one test finds
  // them all.
  if (usage.contains(QLatin1String("--simulate")))
    std::printf("simulator options (comma-separated):\n%s", qPrintable(rv1xsim::optionsHelp()));
  return exitstatus::kClean;
}

int usage(const CommandLine&) {
  // Lists the common usage, then each command's usage, then the simulator's options, in one write
  // to standard error.
  QString text = QStringLiteral("usage: rv1x-host %1\n").arg(QLatin1String(kCommonUsage));
  for (const Command& command : commands())
    text += QStringLiteral("  rv1x-host %1\n").arg(QLatin1String(command.usage));
  rt::writeStandardError(text + QStringLiteral("simulator options (comma-separated):\n") +
                         rv1xsim::optionsHelp());
  return exitstatus::kUsage;
}

int withoutItsFile(const CommandLine& line) {
  // The option is named twice: once as the one that failed, once in the form it expects.
  rt::diagnose(rt::Severity::Error,
               QString::asprintf("the option %s needs a file: %s FILE", qPrintable(line.offending),
                                 qPrintable(line.offending)));
  return usage(line);
}

int unknownOption(const CommandLine& line) {
  rt::diagnose(rt::Severity::Error,
               QString::asprintf("unknown option %s", qPrintable(line.offending)));
  return usage(line);
}

int unknownCommand(const CommandLine& line) {
  rt::diagnose(rt::Severity::Error,
               QString::asprintf("unknown command %s", qPrintable(line.offending)));
  return usage(line);
}

int wrongValue(const CommandLine& line) {
  rt::diagnose(rt::Severity::Error, line.why);
  // Once the command is known, only that command's usage is printed; before it, the whole usage
  // is.
  if (line.command) return usageOf(line.command->name);
  return usage(line);
}

// An option that takes a value, as the table writes it: "--report FILE".
struct ValuedOption {
  QString name;
  QString placeholder;
};

std::optional<ValuedOption> valuedOption(const OptionHelp& help) {
  const QString text = QLatin1String(help.option);
  const qsizetype space = text.indexOf(u' ');
  // "--report FILE" gives name "--report" and placeholder "FILE". "--overwrite" has no space, and
  // "DEVICE..." does not start with "--", so neither counts as a valued option.
  if (!text.startsWith(QStringLiteral("--")) || space < 0) return std::nullopt;
  return ValuedOption{text.left(space), text.mid(space + 1)};
}

// The option of the list that the argument names, when it takes a value.
std::optional<ValuedOption> valuedOptionNamed(const QList<OptionHelp>& options,
                                              const QString& argument) {
  for (const OptionHelp& help : options)
    if (const auto option = valuedOption(help); option && option->name == argument) return option;
  return std::nullopt;
}

// Why the value cannot be the option's, or an empty text. A path names a
// file only when it is not empty; a text (a serial number, a name) goes
// into the record, where a control character would silently stand for
// another one.
QString valueProblem(const ValuedOption& option, const QString& value) {
  // Only FILE and DIR are paths. Any other placeholder (TEXT, K, SECONDS, ID,ID,...) is checked
  // for control characters, and an empty value passes. A tab reports "(U+0009)", padded to four
  // hex digits.
  const bool path =
      option.placeholder == QLatin1String("FILE") || option.placeholder == QLatin1String("DIR");
  if (path && value.isEmpty())
    return QStringLiteral("the option %1 is given an empty path").arg(option.name);
  if (path) return {};
  for (const QChar c : value)
    if (c.category() == QChar::Other_Control)
      return QStringLiteral("the option %1 holds a control character (U+%2)")
          .arg(option.name)
          .arg(c.unicode(), 4, 16, QLatin1Char('0'));
  return {};
}

// Taken: the option and its value were removed. NotOne: it is no shared option, and nothing was
// removed. WithoutItsFile and WrongValue: nothing was removed either.
enum class Option { Taken, NotOne, WithoutItsFile, WrongValue };

// "--option=value" as the option and its value; any other argument as it
// stands, without a value.
std::pair<QString, std::optional<QString>> splitAtEquals(const QString& argument) {
  // The split is at the first '=': "--tests=100" gives ("--tests", "100"), and "--a=b=c" gives
  // value "b=c". A single-dash "-x=1" is returned whole.
  const qsizetype equals = argument.indexOf(u'=');
  if (!argument.startsWith(QStringLiteral("--")) || equals < 0) return {argument, std::nullopt};
  return {argument.left(equals), argument.mid(equals + 1)};
}

// Takes the first argument, with its value, when it is an option that every
// command shares; why, when its value is wrong.
Option takeOption(QStringList& arguments, CommonOptions& options, QString& why) {
  const QString option = arguments.first();
  for (auto [name, value] :
       {std::pair{"--registry", &options.registry}, std::pair{"--template", &options.templateFile},
        std::pair{"--trace", &options.trace}}) {
    // "--trace=" gives an attached empty value, which valueProblem refuses as an empty path
    // (WrongValue, not WithoutItsFile).
    const auto [given, attached] = splitAtEquals(option);
    if (given != QLatin1String(name)) continue;
    // A following argument that starts with "--" is taken for another option, not a file. A single
    // "-" or "-x" is accepted as the file.
    if (!attached && (arguments.size() < 2 || arguments.at(1).startsWith(QStringLiteral("--"))))
      return Option::WithoutItsFile;
    const QString file = attached ? *attached : arguments.at(1);
    why = valueProblem({given, QStringLiteral("FILE")}, file);
    if (!why.isEmpty()) return Option::WrongValue;
    *value = file;
    // Removes the option alone when its value was attached, or the option and the next argument
    // otherwise.
    arguments.remove(0, attached ? 1 : 2);
    return Option::Taken;
  }
  if (option == QLatin1String("--unattended")) {
    options.unattended = true;
  } else if (option == QLatin1String("--scan")) {
    options.scan = true;
  } else if (option == QLatin1String("--simulate") ||
             option.startsWith(QStringLiteral("--simulate="))) {
    options.simulate = true;
    // Everything after the first '=' (empty for a bare "--simulate"). "--unattended=x" and
    // "--scan=x" fall through to NotOne.
    options.simulatorOptions = option.section(u'=', 1);
  } else {
    return Option::NotOne;
  }
  arguments.removeFirst();
  return Option::Taken;
}

// Takes the first argument into the command's own, with its value when it
// is an option of the command that takes one; false, with why, when that
// value is wrong.
bool takeCommandArgument(QStringList& arguments, const Command& command, QStringList& taken,
                         QString& why) {
  // An argument that names no valued option of the command, even an unknown "--flag", is passed
  // through for the command's own parser to refuse.
  const QString argument = arguments.takeFirst();
  const auto [given, attached] = splitAtEquals(argument);
  const auto option = valuedOptionNamed(command.options, given);
  if (!option) {
    taken.append(argument);
    return true;
  }
  // The command reads "--option value" alone.
  taken.append(given);
  if (!attached && arguments.isEmpty()) return true;  // the command says it lacks its value
  // Without '=', the next argument is the value even if it starts with "--": "--index --help"
  // takes "--help" as the index.
  const QString value = attached ? *attached : arguments.takeFirst();
  why = valueProblem(*option, value);
  // Appended even when refused; the caller then stops reading.
  taken.append(value);
  return why.isEmpty();
}

// Takes the line by value and returns the changed copy.
CommandLine answered(CommandLine line, CommandLine::Asks asks, int (*answer)(const CommandLine&),
                     const QString& offending = QString()) {
  line.asks = asks;
  line.answer = answer;
  line.offending = offending;
  return line;
}

}  // namespace

const char* commonUsage() {
  return kCommonUsage;
}

const QList<OptionHelp>& commonOptions() {
  return kCommonOptions;
}

CommandLine readCommandLine(QStringList arguments) {
  using Asks = CommandLine::Asks;
  CommandLine line;
  // Reads options until the first word without a dash, which is the command. Each branch below
  // leaves the offending option first, because takeOption removes nothing unless it answers Taken.
  while (!arguments.isEmpty() && arguments.first().startsWith(u'-')) {
    if (isHelp(arguments.first())) return answered(line, Asks::Help, help);
    const Option taken = takeOption(arguments, line.options, line.why);
    if (taken == Option::WithoutItsFile)
      return answered(line, Asks::WrongArguments, withoutItsFile, arguments.first());
    if (taken == Option::WrongValue)
      return answered(line, Asks::WrongArguments, wrongValue, arguments.first());
    if (taken == Option::NotOne)
      return answered(line, Asks::WrongArguments, unknownOption, arguments.first());
  }
  // Options and no command: only the usage is printed.
  if (arguments.isEmpty()) return answered(line, Asks::WrongArguments, usage);
  const QString name = arguments.takeFirst();
  line.command = commandNamed(name);
  if (!line.command) return answered(line, Asks::WrongArguments, unknownCommand, name);
  // Options may also follow the command's own arguments.
  while (!arguments.isEmpty()) {
    // Checked before each argument is read, so a "--help" taken as an option's value never gets
    // here.
    if (isHelp(arguments.first())) return answered(line, Asks::Help, commandHelp);
    const Option taken = takeOption(arguments, line.options, line.why);
    if (taken == Option::WithoutItsFile)
      return answered(line, Asks::WrongArguments, withoutItsFile, arguments.first());
    if (taken == Option::WrongValue ||
        (taken == Option::NotOne &&
         !takeCommandArgument(arguments, *line.command, line.arguments, line.why)))
      return answered(line, Asks::WrongArguments, wrongValue, arguments.value(0));
  }
  // answer stays nullptr: the caller runs the command rather than an answer.
  line.asks = Asks::Command;
  return line;
}

// Reads the raw arguments apart from readCommandLine because it runs before Qt is set up; anything
// it does not recognise answers false, so that the widgets start.
bool drawsNothing(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    if (isHelp(argument)) return true;
    const QString name = splitAtEquals(argument).first;
    if (name == QLatin1String("--registry") || name == QLatin1String("--template") ||
        name == QLatin1String("--trace")) {
      // "--trace FILE" skips its value; "--trace=FILE" is a single argument.
      if (name == argument) ++i;  // its value follows it
      continue;
    }
    if (argument.startsWith(u'-')) {
      if (argument == QLatin1String("--unattended") || argument == QLatin1String("--scan") ||
          argument == QLatin1String("--simulate") ||
          argument.startsWith(QStringLiteral("--simulate=")))
        continue;
      // Any other dash argument, Qt's "-platform" among them, may concern drawing.
      return false;
    }
    const Command* command = commandNamed(argument);
    // An unknown command only gets its usage printed.
    if (!command) return true;  // only its usage is printed
    // A "--help" anywhere after a window command, even as an option's value, counts as help here.
    if (command->draws == Draws::Windows) {
      // Its own --help prints and draws nothing.
      for (int j = i + 1; j < argc; ++j)
        if (isHelp(QString::fromLocal8Bit(argv[j]))) return true;
      return false;
    }
    return true;
  }
  // No command at all: only the usage is printed.
  return true;
}

}  // namespace hostapp
