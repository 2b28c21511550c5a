// --trace FILE: what went over the serial line, read back from the trace as
// a technician would send it with a fault report. A discharge test on an
// analyzer of the test's own, whose log of the commands it received the
// trace must match; the block's length as the program printed it; the
// time-outs, retries, probes and closes the faults of the simulated
// analyzer cause; and the trace of a run killed halfway.

#include <QRegularExpression>
#include <QThread>

#include "HostRunFixture.h"
#include "Simulator.h"

namespace hostruntest {
namespace {

// "serial <ms> <who> <what>", or a comment.
const QRegularExpression kLine(QStringLiteral(R"(^(#.*|serial \d+\.\d{3} (link|query|port) .+)$)"));
// Captures the quoted text of each line in which the link or the query sent something; the match
// is greedy up to the closing quote at the line's end, so quotes escaped inside the text stay in
// the capture, and port lines and received lines never match.
const QRegularExpression kSent(QStringLiteral(R"(^serial \S+ (?:link|query) sent (".*")$)"));

// The text of a quoted trace field, its escapes undone.
QByteArray unquoted(const QString& field) {
  QByteArray out;
  // The first and last characters of the field are its quotes.
  const QString text = field.mid(1, field.size() - 2);
  static const QHash<QChar, char> kEscapes{{u'r', '\r'}, {u'n', '\n'}, {u't', '\t'},
                                           {u'v', '\v'}, {u'"', '"'},  {u'\\', '\\'}};
  // Each backslash takes the character after it. "\x41" reads the two hex digits as one byte, 'A',
  // and skips them. An escape not in the table becomes '?'. A backslash that ends the text is
  // copied as it stands.
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\\' || i + 1 == text.size()) {
      out += text[i].toLatin1();
    } else if (text[i + 1] == u'x') {
      out += static_cast<char>(text.mid(i + 2, 2).toInt(nullptr, 16));
      // Steps over the 'x' and both digits; the loop's own increment already covers the backslash.
      i += 3;
    } else {
      out += kEscapes.value(text[++i], '?');
    }
  }
  return out;
}

// Reads the trace that each test writes to trace.txt in its folder, either as text or reduced to
// what the line did.
class LineTraceTest : public HostRunTest {
 protected:
  // An unreadable or missing trace gives an empty text, so the test's own expectations fail rather
  // than this call.
  QString traceText() const {
    QFile file(path(QStringLiteral("trace.txt")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // The serial lines without their times.
  QStringList events() const {
    QStringList lines;
    // Comments and blank lines are dropped. For "serial 12.345 link sent ..." the third field on
    // is "link sent ...", which the expectations can compare without the time.
    for (const QString& line : traceText().split(u'\n', Qt::SkipEmptyParts))
      if (line.startsWith(QStringLiteral("serial "))) lines.append(line.section(u' ', 2));
    return lines;
  }
  // The bytes each "sent" line stands for, in the order the trace holds them.
  QList<QByteArray> sentCommands() const {
    QList<QByteArray> sent;
    for (const QString& line : traceText().split(u'\n'))
      if (const auto match = kSent.match(line); match.hasMatch())
        sent.append(unquoted(match.captured(1)));
    return sent;
  }
};

TEST_F(LineTraceTest, ADischargeTestLeavesEveryCommandItSentAndTheBlocksLength) {
  // The analyzer on a pseudo-terminal: its own log is what reached it.
  onRealTime();
  rv1xsim::SimulatorOptions options;
  ASSERT_TRUE(rv1xsim::parseOptions(QStringLiteral("mkii"), options));
  rv1xsim::Simulator simulator(options);
  ASSERT_TRUE(simulator.start());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Port 2, which the run names as its last argument, is the simulator's pseudo-terminal.
  environment.insert(QStringLiteral("RV1X_PORT_2"), simulator.slavePath());
  const ProgramRun run =
      host({QStringLiteral("--unattended"), QStringLiteral("run"), QStringLiteral("--tests"),
            QStringLiteral("200"), QStringLiteral("--trace"), path(QStringLiteral("trace.txt")),
            QStringLiteral("2")},
           environment);
  EXPECT_EQ(run.status, 0) << qPrintable(run.errors);

  // Both lists are compared whole. Every command that reached the analyzer is in the trace, in
  // order, byte for byte, and nothing more.
  EXPECT_EQ(sentCommands(), simulator.commands());
  EXPECT_TRUE(simulator.commands().contains("P\r"));
  const QStringList lines = events();
  EXPECT_EQ(lines.first(),
            QStringLiteral("query open port 2 %1 9600,N,8,1").arg(simulator.slavePath()));
  // Exactly one line reports the received block, with its first eight bytes in hex.
  EXPECT_EQ(lines
                .filter(QRegularExpression(QStringLiteral("^link received block 2000 bytes, "
                                                          "first( [0-9a-f]{2}){8}, last")))
                .size(),
            1)
      << qPrintable(lines.join(u'\n'));
  EXPECT_TRUE(lines.contains(QStringLiteral("query probe port 2: found RV-12P/15")));
  EXPECT_TRUE(lines.contains(QStringLiteral("link probe port 2: answered, in remote mode")));
  EXPECT_EQ(lines.last(), QStringLiteral("link close port 2"));
  // Every non-empty line, comments included, has the form that kLine requires.
  for (const QString& line : traceText().split(u'\n', Qt::SkipEmptyParts))
    EXPECT_TRUE(kLine.match(line).hasMatch()) << qPrintable(line);
}

TEST_F(LineTraceTest, TheBlockAsThePortToolPrintsItAndAsTheTraceHoldsIt) {
  const ProgramRun run = host({QStringLiteral("--simulate=words=700"), QStringLiteral("--trace"),
                               path(QStringLiteral("trace.txt")), QStringLiteral("link"),
                               QStringLiteral("1"), QStringLiteral("I"), QStringLiteral("P")});
  // 700 words are 1400 bytes, two to a word.
  EXPECT_EQ(run.output, QStringLiteral("state=2 mkiii=1\nI -> H!\nP -> 1400 bytes\n"));
  const QStringList lines = events();
  EXPECT_TRUE(lines.contains(QStringLiteral("link sent \"I\\r\"")));
  EXPECT_TRUE(lines.contains(QStringLiteral("link received \"H!\\r>\"")));
  // The length is announced low byte first: bc 02 is 0x02bc, which is 700; in the same way, e8 03
  // is 1000.
  EXPECT_TRUE(lines.contains(QStringLiteral("link block length 700 words announced (bc 02)")))
      << qPrintable(lines.join(u'\n'));
  EXPECT_EQ(lines.filter(QStringLiteral("link received block 1400 bytes, first ")).size(), 1);
  EXPECT_EQ(lines.first(), QStringLiteral("link open port 1 simulated-analyzer 9600,N,8,1"));
}

TEST_F(LineTraceTest, TimeOutsRetriesProbesAndClosesAreTraced) {
  struct Case {
    const char* faults;
    QStringList commands;
    QStringList traced;  // in this order, among the trace's lines
  };
  const QString sentM = QStringLiteral("link sent \"M\\r\"");
  const QString timeOut = QStringLiteral("link timeout after 3000 ms, received so far \"\"");
  // With ignore=M, "M" is sent once and then retried three times, so four sends each time out
  // after 3000 ms before the link gives up and closes.
  const Case cases[] = {
      {"ignore=M",
       {"M"},
       {sentM, timeOut, "link retry 1 of 3", sentM, timeOut, "link retry 2 of 3", sentM, timeOut,
        "link retry 3 of 3", sentM, timeOut, "link give up after 3 retries", "link close port 1"}},
      {"reject=I", {"I"}, {"link sent \"I\\r\"", "link received \"?\\r>\"", "link close port 1"}},
      {"silent",
       {"I"},
       {"link open port 1 simulated-analyzer 9600,N,8,1", "link sent \"\\r\\v\"",
        "link timeout after * ms: the opening probe unanswered", "link close port 1",
        "link probe port 1: nothing answered"}},
      {"truncate=100",
       {"P"},
       {"link sent \"P\\r\"", "link block length 1000 words announced (e8 03)",
        "link timeout after 3000 ms: block incomplete, 98 bytes, first "}},
  };
  for (const Case& c : cases) {
    const QStringList arguments{QStringLiteral("--simulate=") + QLatin1String(c.faults),
                                QStringLiteral("--trace"), path(QStringLiteral("trace.txt")),
                                QStringLiteral("link"), QStringLiteral("1")};
    // The exit status is not checked; only the trace's lines are.
    host(arguments + c.commands);
    const QStringList lines = events();
    // The index carries over from one wanted line to the next, so the wanted lines must appear in
    // order. It is not moved past a match, so the next wanted line is searched for from that same
    // line on.
    qsizetype at = 0;
    for (const QString& wanted : c.traced) {
      // Each line begins as wanted; "*" stands for any text.
      const QRegularExpression begins(QRegularExpression::wildcardToRegularExpression(
          wanted + u'*', QRegularExpression::UnanchoredWildcardConversion));
      // The unanchored conversion leaves the start free, and the '^' ties the match to the
      // beginning of the line.
      const QRegularExpression pattern(u'^' + begins.pattern());
      while (at < lines.size() && !pattern.match(lines[at]).hasMatch()) ++at;
      // A failure means that the wanted line is missing, or appears only before the one wanted
      // before it.
      EXPECT_LT(at, lines.size()) << c.faults << ": " << qPrintable(wanted) << "\n"
                                  << qPrintable(lines.join(u'\n'));
    }
  }
}

// A trace that names a file the command reads or writes is refused before
// anything is written: the file stays as it was, named by the option or by
// the environment.
TEST_F(LineTraceTest, ATraceNamingTheRecordLeavesItAsItWas) {
  const QByteArray stored =
      "<TestSequence><TestElement ClassName=\"RV1XTests.CTestChargeTime\" "
      "TestID=\"100\" ID=\"1\"/></TestSequence>";
  // The record is both the sequence the run reads and the trace's target.
  const QString record = writeFile(QStringLiteral("record.xml"), QString::fromLatin1(stored));
  const QStringList run{QStringLiteral("--unattended"),
                        QStringLiteral("--simulate"),
                        QStringLiteral("run"),
                        QStringLiteral("--sequence"),
                        record,
                        QStringLiteral("--device-serial"),
                        QStringLiteral("4711"),
                        QStringLiteral("1")};
  QProcessEnvironment traced = QProcessEnvironment::systemEnvironment();
  // The same target, named through the environment instead of by the option.
  traced.insert(QStringLiteral("RV1X_TRACE"), record);
  const struct {
    const char* what;
    QStringList arguments;
    QProcessEnvironment environment;
  } cases[] = {
      {"--trace", QStringList{QStringLiteral("--trace"), record} + run,
       QProcessEnvironment::systemEnvironment()},
      {"RV1X_TRACE", run, traced},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun refused = host(c.arguments, c.environment);
    EXPECT_EQ(refused.status, 2) << qPrintable(refused.errors);
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("the trace would replace")))
        << qPrintable(refused.errors);
    QFile kept(record);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The record is byte for byte what was stored, so the refusal came before the trace was
    // opened.
    EXPECT_EQ(kept.readAll(), stored);
  }
}

TEST_F(LineTraceTest, TheTraceOfARunKilledHalfwayIsReadable) {
  // Real time, so that the run is under way when it is killed.
  onRealTime();
  QProcess process;
  start(process,
        {QStringLiteral("--unattended"), QStringLiteral("--simulate"), QStringLiteral("run"),
         QStringLiteral("--trace"), path(QStringLiteral("trace.txt")), QStringLiteral("1")});
  ASSERT_TRUE(process.waitForStarted());
  // Waiting until "M" appears in the trace places the kill in the middle of the exchange, after
  // the trace has begun.
  ASSERT_TRUE(testsupport::waitUntil(
      [&] { return traceText().contains(QStringLiteral("link sent \"M\\r\"")); },
      testsupport::kChildWaitMs));
  process.kill();
  ASSERT_TRUE(process.waitForFinished());
  const QString text = traceText();
  // A kill leaves no partly written line at the end of the trace.
  EXPECT_TRUE(text.endsWith(u'\n')) << "the last line is whole";
  for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
    EXPECT_TRUE(kLine.match(line).hasMatch()) << qPrintable(line);
  // Lines written before the kill are still there to read.
  EXPECT_TRUE(events().contains(QStringLiteral("link sent \"M\\r\"")));
}

}  // namespace
}  // namespace hostruntest
