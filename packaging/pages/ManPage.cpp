/*
 * Assembles the manual pages rv1x-host(1) and rv1x-sim(1) as roff text with the man macros.
 * manPage writes a header and fixed NAME and DESCRIPTION text. It then adds the shared options
 * from the command table, a COMMANDS subsection per command from commandSections and options, the
 * simulator's option help, and the ENVIRONMENT, FILES and EXIT STATUS tables through entries. Free
 * text goes through roff, usage and option strings through roffUsage, and the table's summaries
 * through sentence and then roff. simulatorManPage works instead from the help text rv1x-sim
 * prints, taking its first line as the synopsis.
 */
#include "ManPage.h"

#include <QStringList>

#include "CommandTable.h"
#include "RoffText.h"
#include "SimulatorOptions.h"

namespace pages {

namespace {

// One tagged paragraph: the term on the .TP line and the text under it.
struct Entry {
  const char* term;
  const char* text;
};

// Set with the terms in bold, the default of entries.
const Entry kEnvironment[] = {
    {"RV1X_REGISTRY",
     "The registry store to use when --registry is not given; only this one file is then read "
     "and written."},
    {"RV1X_SYSTEM_REGISTRY",
     "The system-wide registry file, in place of /etc/rv1x/registry.ini: the registrations "
     "every user reads, which register --system writes."},
    {"RV1X_PORT_<N>",
     "The serial device of port N (for example /dev/ttyUSB0), before the registry's COM<N> "
     "and /dev/ttyS<N-1>."},
    {"RV1X_LANGUAGE",
     "The language of the host's and the plug-in's texts and of the report (for example de), "
     "else the user's locale's."},
};

// Set with the terms in italics: the call that writes the FILES section passes false.
const Entry kFiles[] = {
    {"~/.config/rv1x/registry.ini",
     "The user's registry store: the registrations of register, the plug-in's settings and the "
     "analyzers' identities. Its values win over the system-wide file's."},
    {"/etc/rv1x/registry.ini",
     "The system-wide registry store, written when the package is installed: the registrations "
     "every user reads without a register of their own."},
    {"rv1x-results.xml",
     "The results document run writes after each test when --results names none: the "
     "sequence, its settings, limits and results, and the run's record."},
    {"orvanRV1X.mpc",
     "The plug-in's test template, beside its library (unless the registry's Configuration "
     "value or --template names another): the tests the catalogue offers."},
};

const Entry kExitStatus[] = {
    {"0", "Success; for run, every test performed passed; for query-port, an RV-1X answered."},
    {"1",
     "The command did its work but reports a fault: a test that did not pass, a record that "
     "contradicts itself, an error with the output still written, a registration that failed, "
     "no RV-1X on the port asked."},
    {"2",
     "The command could not do its work: an input that cannot be read, an output that cannot "
     "be written, no analyzer answering, a file in two roles or held by another process, a "
     "program library that cannot be loaded."},
    {"64", "Wrong arguments: the usage is printed on standard error."},
};

// Each entry becomes ".TP", then the term in bold or italics closed by \fR, then its text; both
// pass through roff so that a backslash or a leading dot or quote is printed rather than read as a
// roff request.
QString entries(const Entry* begin, const Entry* end, bool boldTerms) {
  QString out;
  for (const Entry* entry = begin; entry != end; ++entry)
    out += QStringLiteral(".TP\n%1%2\\fR\n%3\n")
               .arg(boldTerms ? QStringLiteral("\\fB") : QStringLiteral("\\fI"),
                    roff(QLatin1String(entry->term)), roff(QLatin1String(entry->text)));
  return out;
}

// The array's length N is deduced from its type, so the end pointer is always table + N.
template <std::size_t N>
QString entries(const Entry (&table)[N], bool boldTerms = true) {
  return entries(table, table + N, boldTerms);
}

// Each option string goes through roffUsage, which sets its name in bold and its value word in
// italics; its description is turned into a sentence first.
QString options(const QList<hostapp::OptionHelp>& list) {
  QString out;
  for (const hostapp::OptionHelp& option : list)
    out += QStringLiteral(".TP\n%1\n%2\n")
               .arg(roffUsage(QLatin1String(option.option)),
                    roff(sentence(QLatin1String(option.text))));
  return out;
}

QString commandSections() {
  QString out = QStringLiteral(".SH COMMANDS\n");
  for (const hostapp::Command& command : hostapp::commands()) {
    // A .SS subsection named after the command, then its usage on the line after ".B rv1x\-host",
    // then its summary as a paragraph.
    out += QStringLiteral(".SS %1\n.B rv1x\\-host\n%2\n.PP\n%3\n")
               .arg(roff(QLatin1String(command.name)), roffUsage(QLatin1String(command.usage)),
                    roff(sentence(QLatin1String(command.summary))));
    out += options(command.options);
  }
  return out;
}

}  // namespace

QString manPage(const QString& version) {
  QString page;
  // The .TH fields are the title, section 1, an empty date, the source with the version, and the
  // manual's name.
  page += QStringLiteral(".TH RV1X\\-HOST 1 \"\" \"rv1x\\-host %1\" \"User Commands\"\n")
              .arg(roff(version));
  // Options and file names are never broken at a hyphen.
  page += QStringLiteral(".nh\n");
  page += QStringLiteral(
      ".SH NAME\n"
      "rv1x\\-host \\- run the performance tests of an RV\\-1X defibrillator and pacer "
      "analyzer\n");
  page += QStringLiteral(
              ".SH SYNOPSIS\n.B rv1x\\-host\n%1\n.br\n.B rv1x\\-host\n"
              "\\fICOMMAND\\fR \\fB\\-\\-help\\fR\n.br\n"
              ".B rv1x\\-host \\-\\-help\n.br\n.B rv1x\\-host \\-\\-version\n")
              .arg(roffUsage(QLatin1String(hostapp::commonUsage())));
  page += QStringLiteral(
      ".SH DESCRIPTION\n"
      "\\fBrv1x\\-host\\fR loads the RV\\-1X analyzer plug-in as a test-automation host does "
      "and runs its tests on an analyzer at a serial port: it lists the tests, finds and "
      "talks to the analyzer, runs a sequence with the operator's guide, and keeps, prints and "
      "exports the record. \\fBrv1x\\-host workbench\\fR opens the technician's window over the "
      "same.\n"
      ".PP\n"
      "Each command is described below; \\fBrv1x\\-host\\fR \\fICOMMAND\\fR \\fB\\-\\-help\\fR "
      "prints its usage and options.\n");
  page += QStringLiteral(
      ".SH OPTIONS\nThese go before or after the command. An option's value follows it as the "
      "next argument or after an equals sign: \\fB\\-\\-tests=100\\fR is "
      "\\fB\\-\\-tests 100\\fR.\n");
  page += options(hostapp::commonOptions());
  // --help and --version are written here by hand, after the table's shared options.
  page += QStringLiteral(
      ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nPrints the commands, or a command's usage and "
      "options.\n"
      ".TP\n\\fB\\-\\-version\\fR\nPrints the program's version and, on a second line, the "
      "plug-in's.\n");
  page += commandSections();
  // The second arg() fills the lowest placeholder left, %2; the simulator's help is set between
  // .nf and .fi so its line breaks and columns are kept.
  page += QStringLiteral(".SH SIMULATOR OPTIONS\n%1\n.PP\n.nf\n%2.fi\n")
              .arg(roff(QStringLiteral(
                  "--simulate=OPTIONS puts the simulated analyzer in port N's place; OPTIONS, "
                  "separated by commas, tell it how to answer:")))
              .arg(roff(rv1xsim::optionsHelp()));
  page += QStringLiteral(".SH ENVIRONMENT\n") + entries(kEnvironment);
  page += QStringLiteral(".SH FILES\n") + entries(kFiles, false);
  page += QStringLiteral(".SH EXIT STATUS\n") + entries(kExitStatus);
  page += QStringLiteral(".SH SEE ALSO\n.BR rv1x\\-sim (1)\n");
  return page;
}

QString simulatorManPage(const QString& version, const QString& help) {
  // The first line of the help is the usage; removing its "usage: rv1x-sim" prefix leaves only the
  // arguments for the SYNOPSIS.
  QStringList lines = help.split(u'\n');
  const QString usage =
      lines.isEmpty() ? QString() : lines.takeFirst().remove(QStringLiteral("usage: rv1x-sim"));
  while (!lines.isEmpty() && lines.first().trimmed().isEmpty()) lines.removeFirst();
  QString page = QStringLiteral(".TH RV1X\\-SIM 1 \"\" \"rv1x\\-sim %1\" \"User Commands\"\n.nh\n")
                     .arg(roff(version));
  page += QStringLiteral(
      ".SH NAME\nrv1x\\-sim \\- the simulated RV\\-1X analyzer on a pseudo-terminal\n");
  page += QStringLiteral(".SH SYNOPSIS\n.B rv1x\\-sim\n%1\n").arg(roffUsage(usage.trimmed()));
  // The rest of the help is set unfilled, line for line as rv1x-sim prints it.
  page += QStringLiteral(".SH DESCRIPTION\n.nf\n%1\n.fi\n").arg(roff(lines.join(u'\n').trimmed()));
  page += QStringLiteral(".SH SEE ALSO\n.BR rv1x\\-host (1)\n");
  return page;
}

}  // namespace pages
