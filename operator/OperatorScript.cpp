/*
 * Turns an operator script into, for each test, the steps an operator takes on each pass. Parse
 * splits the text into lines, drops '#' comments, reads each line's leading test ID and passes the
 * remaining words to ParseLine. ParseLine matches each word against kWords by its name and by
 * whether it carries a "=" value. An unknown or malformed word raises an InvalidCall error that
 * names its line. FitTo checks the parsed lines against the catalogue and the run and drops the
 * lines for tests outside the run; PlanFor then gives each pass the default steps as that pass's
 * line changes them.
 */
#include "OperatorScript.h"

#include <algorithm>
#include <map>

#include "runtime/Conversions.h"
#include "runtime/FileRead.h"
#include "runtime/RuntimeError.h"
#include "typelib/GuideControls.h"
#include "ui/MessageBoxes.h"

namespace host {

namespace {

using namespace guidebuttons;

const QString kSource = QStringLiteral("OperatorScript");

// Looked up with the value lower-cased, so "answer=Yes" works as well.
const std::map<QString, int>& answerWords() {
  static const std::map<QString, int> table{
      {QStringLiteral("ok"), ui::mb::Ok},         {QStringLiteral("cancel"), ui::mb::Cancel},
      {QStringLiteral("abort"), ui::mb::Abort},   {QStringLiteral("retry"), ui::mb::Retry},
      {QStringLiteral("ignore"), ui::mb::Ignore}, {QStringLiteral("yes"), ui::mb::Yes},
      {QStringLiteral("no"), ui::mb::No}};
  return table;
}

[[noreturn]] void badWord(int line, const QString& word, const QString& why) {
  rt::raise(rt::err::InvalidCall, kSource,
            QStringLiteral("operator script line %1: \"%2\": %3").arg(line).arg(word, why));
}

// One word of a line, as written, with its name and what follows its "=".
struct Word {
  QString text;
  // The name is the text before the first "=" and the value is everything after it, so
  // "standard=a=b" has the value "a=b".
  QString name;  // lower case
  QString value;
  int line = 0;
  [[noreturn]] void Bad(const QString& why) const { badWord(line, text, why); }
};

int wholeNumber(const Word& word, const QString& text) {
  bool ok = false;
  const int number = text.trimmed().toInt(&ok);
  if (!ok) word.Bad(QStringLiteral("\"%1\" is not a whole number").arg(text));
  return number;
}

int milliseconds(const Word& word) {
  bool ok = false;
  const double seconds = word.value.trimmed().toDouble(&ok);
  // Written so that "nan" fails it too; "inf" and 1e300 lie beyond it.
  if (!ok || !(seconds >= 0 && seconds <= kLongestWaitSeconds))
    word.Bad(QStringLiteral("\"%1\" is not a number of seconds from 0 to %2")
                 .arg(word.value)
                 .arg(kLongestWaitSeconds));
  // "wait=1.5" gives 1500 milliseconds; a fraction of exactly half a millisecond rounds to the
  // even whole number.
  return static_cast<int>(rt::roundHalfEven(seconds * 1000));
}

OperatorStep step(OperatorStep::Kind kind, const QString& word) {
  OperatorStep s;
  s.kind = kind;
  s.word = word;
  return s;
}

OperatorStep press(rt::Long button, const QString& word) {
  OperatorStep s = step(OperatorStep::Press, word);
  s.button = button;
  return s;
}

OperatorStep answer(int value, const QString& word) {
  OperatorStep s = step(OperatorStep::Answer, word);
  s.answer = value;
  return s;
}

// The words a line may hold: each adds actions to the line or changes its
// settings. A word either stands alone or takes a value after "=". A new
// word is a new row.
struct WordRule {
  const char* name;
  // Must match whether the word has a "=", so one name can have two rules, as "verdict" does.
  bool takesValue;
  void (*read)(OperatorLine& line, const Word& word);
};

template <rt::Long button>
void pressing(OperatorLine& line, const Word& word) {
  line.actions.append(press(button, word.text));
}

template <OperatorStep::Kind kind>
void waiting(OperatorLine& line, const Word& word) {
  line.actions.append(step(kind, word.text));
}

// find_if takes the first rule whose name and takesValue both match. A bare "verdict" only adds a
// Verdict step, while "verdict=pass" also sets the verdict.
const WordRule kWords[] = {
    {"play", false, pressing<Play>},
    {"stop", false, pressing<Stop>},
    {"next", false, pressing<Next>},
    {"previous", false, pressing<Previous>},
    {"skip", false, pressing<Skip>},
    {"na", false, pressing<NotApplicable>},
    {"abort", false,
     [](OperatorLine& line, const Word& word) {
       // The toolbar's Abort asks first; the operator means it.
       line.actions.append(answer(ui::mb::Yes, QStringLiteral("answer=yes")));
       line.actions.append(press(Abort, word.text));
     }},
    {"wait-run", false, waiting<OperatorStep::WaitRun>},
    {"wait-stored", false, waiting<OperatorStep::WaitStored>},
    {"verdict", false, waiting<OperatorStep::Verdict>},
    {"pass", false, [](OperatorLine& line, const Word&) { line.verdict = true; }},
    {"fail", false, [](OperatorLine& line, const Word&) { line.verdict = false; }},
    {"press", true,
     [](OperatorLine& line, const Word& word) {
       // Any whole number is taken as the button code.
       line.actions.append(press(wholeNumber(word, word.value), word.text));
     }},
    {"wait", true,
     [](OperatorLine& line, const Word& word) {
       OperatorStep s = step(OperatorStep::Wait, word.text);
       s.milliseconds = milliseconds(word);
       line.actions.append(s);
     }},
    {"verdict", true,
     [](OperatorLine& line, const Word& word) {
       const QString v = word.value.toLower();
       if (v != QLatin1String("pass") && v != QLatin1String("fail"))
         word.Bad(QStringLiteral("the verdict is pass or fail"));
       line.verdict = v == QLatin1String("pass");
       line.actions.append(step(OperatorStep::Verdict, word.text));
     }},
    {"click", true,
     [](OperatorLine& line, const Word& word) {
       const QStringList parts = word.value.split(u',');
       const bool right =
           parts.size() == 3 && parts.at(2).trimmed().toLower() == QLatin1String("right");
       // This accepts "2,3" and "2,3,right" (in any case, with blanks around the parts), but
       // rejects "2", "2,3,left" and four parts.
       if (parts.size() < 2 || (parts.size() == 3 && !right) || parts.size() > 3)
         word.Bad(QStringLiteral("a click is <row>,<column>[,right]"));
       OperatorStep s = step(OperatorStep::Click, word.text);
       s.row = wholeNumber(word, parts.at(0));
       s.column = wholeNumber(word, parts.at(1));
       s.rightButton = right;
       line.actions.append(s);
     }},
    {"answer", true,
     [](OperatorLine& line, const Word& word) {
       const auto it = answerWords().find(word.value.toLower());
       // Bad raises, so the end iterator is never dereferenced.
       if (it == answerWords().end()) word.Bad(QStringLiteral("unknown answer"));
       line.actions.append(answer(it->second, word.text));
     }},
    {"tab", true,
     [](OperatorLine& line, const Word& word) {
       OperatorStep s = step(OperatorStep::Tab, word.text);
       s.column = wholeNumber(word, word.value);
       line.actions.append(s);
     }},
    {"mti", true,
     [](OperatorLine& line, const Word& word) {
       const QStringList parts = word.value.split(u',');
       // Only the count of parts is checked, so "a,b," passes with an empty firmware.
       if (parts.size() != 3)
         word.Bad(QStringLiteral("the identity is <type>,<serial>,<firmware>"));
       OperatorStep s = step(OperatorStep::Identity, word.text);
       s.identity = parts;
       // Identity and standard go into settings, which PlanFor places before every step whatever
       // the line's actions are.
       line.settings.append(s);
     }},
    {"standard", true,
     [](OperatorLine& line, const Word& word) {
       if (word.value.trimmed().isEmpty()) word.Bad(QStringLiteral("name the standard"));
       OperatorStep s = step(OperatorStep::Standard, word.text);
       s.standard = word.value.trimmed();
       line.settings.append(s);
     }},
    {"answers", true,
     [](OperatorLine& line, const Word& word) {
       QList<bool> answers;
       // "S, n,,S" gives [true, false, true]. Empty parts are skipped, so "answers=" still sets an
       // answer list, an empty one.
       for (const QString& a : word.value.split(u',', Qt::SkipEmptyParts)) {
         const QString letter = a.trimmed().toUpper();
         if (letter != QLatin1String("S") && letter != QLatin1String("N"))
           word.Bad(QStringLiteral("each answer is S (shock) or N (no shock)"));
         answers.append(letter == QLatin1String("S"));
       }
       line.answers = answers;
     }},
    {"stop-after", true,
     [](OperatorLine& line, const Word& word) { line.stopAfter = milliseconds(word); }},
};

// The words that only some tests take: anywhere else they would do
// nothing, and a run would end as if the operator had not written them.
struct OnlyFor {
  const char* name;
  QList<rt::Long> tests;
};
// FitTo checks these names against each line's test ID. The names are written in lower case
// because ParseLine stores them that way.
const OnlyFor kOnlyFor[] = {
    {"pass", {600}}, {"fail", {600}}, {"verdict", {600}}, {"answers", {700}}};

// The words of a line's content: blanks separate them, and a stretch in
// double quotes keeps its blanks (the quotes themselves are dropped).
QStringList splitWords(const QString& content) {
  QStringList words;
  QString word;
  bool quoted = false;
  bool any = false;
  for (const QChar c : content) {
    // A quote marks the word as present, so "" alone yields an empty word. Quotes inside a word
    // join across blanks: a"b c"d gives "ab cd". An unclosed quote keeps the rest of the line in
    // one word.
    if (c == u'"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && c.isSpace()) {
      if (any) words.append(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.append(word);
  return words;
}

}  // namespace

OperatorLine OperatorScript::ParseLine(const QStringList& words, int number) {
  OperatorLine line;
  for (const QString& text : words) {
    const Word word{text, text.section(u'=', 0, 0).toLower(), text.section(u'=', 1), number};
    const bool hasValue = text.contains(u'=');
    const auto rule = std::find_if(std::begin(kWords), std::end(kWords), [&](const WordRule& r) {
      return word.name == QLatin1String(r.name) && r.takesValue == hasValue;
    });
    // This also rejects a known name used with the wrong form, such as "play=1" or a bare "wait".
    if (rule == std::end(kWords)) word.Bad(QStringLiteral("unknown word"));
    rule->read(line, word);
    // The names are kept for FitTo's check against kOnlyFor.
    line.names.append(word.name);
  }
  line.number = number;
  return line;
}

OperatorScript OperatorScript::Parse(const QString& text) {
  OperatorScript script;
  const QStringList lines = text.split(u'\n');
  for (int i = 0; i < lines.size(); ++i) {
    // The cut at '#' happens before the words are split, so a '#' inside quotes ends the line too.
    // Line numbers start at 1 and count blank and comment lines.
    const QString content = lines.at(i).section(u'#', 0, 0).trimmed();
    if (content.isEmpty()) continue;
    QStringList words = splitWords(content);
    // The content is not empty, so there is at least one word. A first word that is not a whole
    // number raises an error that names it.
    const QString id = words.takeFirst();
    const rt::Long testID = wholeNumber(Word{id, id, QString(), i + 1}, id);
    // The lines for one test are kept in script order; PlanFor uses the n-th of them for pass n.
    script.lines_[testID].append(ParseLine(words, i + 1));
  }
  return script;
}

OperatorScript OperatorScript::Read(const QString& path) {
  const rt::FileContent read = rt::readBoundedFile(path, rt::kScriptReadLimit);
  if (read.error != 0)
    rt::raise(read.error, kSource,
              QStringLiteral("Cannot read the operator script %1 (%2)").arg(path, read.why));
  // Lines may end as another system ends them.
  return Parse(
      QString::fromUtf8(read.content).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

OperatorFit OperatorScript::FitTo(const QList<rt::Long>& catalogue, const QList<rt::Long>& run) {
  // Told in the order of the script's lines.
  std::map<int, QStringList> errors, notices;
  const auto told = [](int number, const QString& text) {
    return QStringLiteral("operator script line %1: %2").arg(number).arg(text);
  };
  for (auto it = lines_.begin(); it != lines_.end();) {
    const rt::Long testID = it.key();
    for (const OperatorLine& line : it.value()) {
      // A test missing from the catalogue gets only this error; the other checks are skipped for
      // its lines.
      if (!catalogue.contains(testID)) {
        errors[line.number].append(
            told(line.number, QStringLiteral("the test catalogue has no test %1").arg(testID)));
        continue;
      }
      for (const OnlyFor& only : kOnlyFor)
        if (line.names.contains(QLatin1String(only.name)) && !only.tests.contains(testID))
          errors[line.number].append(told(line.number, QStringLiteral("test %1 never takes \"%2\"")
                                                           .arg(testID)
                                                           .arg(QLatin1String(only.name))));
      if (!run.contains(testID))
        notices[line.number].append(
            told(line.number,
                 QStringLiteral("test %1 is not in this run; the line is skipped").arg(testID)));
    }
    // The entry is removed for any test outside the run, whether it had a notice or an error;
    // erase returns the next entry.
    it = run.contains(testID) ? std::next(it) : lines_.erase(it);
  }
  OperatorFit fit;
  // std::map orders the messages by line number; the messages of a single line stay in the order
  // they were checked.
  for (const auto& [number, texts] : errors) fit.errors += texts;
  for (const auto& [number, texts] : notices) fit.notices += texts;
  return fit;
}

// Test 500 gives play, wait-stored, stop, wait-run, next; test 600 gives play, wait-run, verdict,
// next; any other test gives play, wait-run, next.
OperatorPlan OperatorScript::DefaultPlan(rt::Long testID) {
  OperatorPlan plan;
  plan.steps.append(press(Play, QStringLiteral("play")));
  if (testID == 500) {
    plan.steps.append(step(OperatorStep::WaitStored, QStringLiteral("wait-stored")));
    plan.steps.append(press(Stop, QStringLiteral("stop")));
  }
  plan.steps.append(step(OperatorStep::WaitRun, QStringLiteral("wait-run")));
  if (testID == 600) plan.steps.append(step(OperatorStep::Verdict, QStringLiteral("verdict")));
  plan.steps.append(press(Next, QStringLiteral("next")));
  plan.answerPresets = testID == 700;
  return plan;
}

OperatorPlan OperatorScript::PlanFor(rt::Long testID, int pass) const {
  const QList<OperatorLine> lines = lines_.value(testID);
  // A test with two lines gets the default plan on pass 2 and on any later pass.
  if (pass < 0 || pass >= lines.size()) return DefaultPlan(testID);
  const OperatorLine& line = lines.at(pass);
  OperatorPlan plan = DefaultPlan(testID);
  if (!line.actions.isEmpty()) {
    // A line's actions replace the whole default, including play and next, and any stop-after on
    // that line is then ignored.
    plan.steps = line.actions;
  } else if (line.stopAfter) {
    QList<OperatorStep> steps;
    for (const OperatorStep& s : plan.steps) {
      if (s.kind == OperatorStep::WaitStored || (s.kind == OperatorStep::Press && s.button == Stop))
        continue;
      // For test 500 with "stop-after=2" the steps are play, wait 2000, stop, wait-run, next.
      if (s.kind == OperatorStep::WaitRun) {
        OperatorStep wait = step(OperatorStep::Wait, QStringLiteral("stop-after"));
        wait.milliseconds = *line.stopAfter;
        steps.append(wait);
        steps.append(press(Stop, QStringLiteral("stop")));
      }
      steps.append(s);
    }
    plan.steps = steps;
  }
  plan.steps = line.settings + plan.steps;
  // The verdict and the answers replace the plan's values only when the line wrote them.
  if (line.verdict) plan.verdictPass = *line.verdict;
  if (line.answers) plan.answers = line.answers;
  return plan;
}

}  // namespace host
