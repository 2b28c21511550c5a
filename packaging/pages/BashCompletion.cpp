/*
 * Builds a bash completion script for rv1x-host as one string, read from the command table.
 * optionsOf turns each table's option help into Option records, each a name and the kind of value
 * that follows. bashCompletion gathers the shared options and each command's own options, then
 * fills the five placeholders of a single script template: the command names, the shared option
 * names, the case arms that valueCases writes for the word after a value-taking option, a pattern
 * of every value-taking option, and one case arm per command listing its options.
 */
#include "BashCompletion.h"

#include <QStringList>

#include "CommandTable.h"

namespace pages {

namespace {

// What follows an option that takes a value: a file, a folder, or text the
// shell cannot guess.
enum class Value { None, File, Folder, Text };

struct Option {
  QString name;
  Value value = Value::None;
};

// "--results FILE" -> --results, a file; "--simulate[=OPTIONS]" ->
// --simulate; "DEVICE..." (an argument, not an option) -> nothing.
Option optionOf(const char* written) {
  const QString text = QLatin1String(written);
  if (!text.startsWith(QStringLiteral("--"))) return {};
  // Only the first space-separated word names the option, cut before any "[", so an optional
  // "=VALUE" part is not treated as a value the shell must supply.
  const QString name = text.section(u' ', 0, 0).section(u'[', 0, 0);
  const QString value = text.section(u' ', 1, 1);
  if (value.isEmpty()) return {name, Value::None};
  // Only the exact words FILE and DIR choose file or folder completion; any other word after the
  // name, such as N or OPTIONS, counts as Text.
  if (value == QLatin1String("FILE")) return {name, Value::File};
  if (value == QLatin1String("DIR")) return {name, Value::Folder};
  return {name, Value::Text};
}

QList<Option> optionsOf(const QList<hostapp::OptionHelp>& list) {
  QList<Option> options;
  // Help entries that are arguments rather than options give an empty name and are dropped.
  for (const hostapp::OptionHelp& help : list)
    if (const Option option = optionOf(help.option); !option.name.isEmpty()) options.append(option);
  return options;
}

QStringList names(const QList<Option>& options) {
  QStringList out;
  for (const Option& option : options) out.append(option.name);
  return out;
}

// The case patterns of the options that take a value, by what the value is.
QString valueCases(const QList<Option>& options) {
  QStringList files, folders, texts;
  for (const Option& option : options) {
    if (option.value == Value::File) files.append(option.name);
    if (option.value == Value::Folder) folders.append(option.name);
    if (option.value == Value::Text) texts.append(option.name);
  }
  // The same option may come from the shared list and from several commands, so each name is
  // listed once per pattern.
  files.removeDuplicates();
  folders.removeDuplicates();
  texts.removeDuplicates();
  QString out;
  // With --results as the only file option, this arm reads "--results) COMPREPLY=($(compgen -f --
  // "$cur")); return ;;", so bash completes file names after it.
  if (!files.isEmpty())
    out += QStringLiteral("    %1) COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n")
               .arg(files.join(u'|'));
  if (!folders.isEmpty())
    out += QStringLiteral("    %1) COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n")
               .arg(folders.join(u'|'));
  if (!texts.isEmpty())
    out += QStringLiteral("    %1) COMPREPLY=(); return ;;\n").arg(texts.join(u'|'));
  return out;
}

}  // namespace

QString bashCompletion() {
  const QList<Option> shared = optionsOf(hostapp::commonOptions());
  // The list starts with the shared options and gets each command's own options appended, so the
  // value arms and the skip pattern cover both.
  QList<Option> all = shared;
  QStringList commandNames;
  QString commandCases;
  for (const hostapp::Command& command : hostapp::commands()) {
    commandNames.append(QLatin1String(command.name));
    const QList<Option> own = optionsOf(command.options);
    all += own;
    // Each arm sets only the command's own options; the script adds $shared when it completes an
    // option.
    commandCases += QStringLiteral("      %1) options=\"%2\" ;;\n")
                        .arg(QLatin1String(command.name), names(own).join(u' '));
  }
  // These fill %4: the script's loop skips the word after such an option, and a split-off "=", so
  // that a value is not taken for the command name.
  QStringList takingValues;
  for (const Option& option : all)
    if (option.value != Value::None) takingValues.append(option.name);
  takingValues.removeDuplicates();

  QString script = QStringLiteral(
      "# bash completion for rv1x-host, made from its command table      -*- shell-script -*-\n"
      "\n"
      "_rv1x_host() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "  # bash splits --option=value at the \"=\": the value is the option's.\n"
      "  if [[ $cur == = ]]; then\n"
      "    cur=\n"
      "  elif [[ $prev == = ]]; then\n"
      "    prev=${COMP_WORDS[COMP_CWORD-2]}\n"
      "  fi\n"
      "  local commands=\"%1\"\n"
      "  local shared=\"%2 --help\"\n"
      "  case $prev in\n"
      "%3"
      "  esac\n"
      "  # The command is the first word that is neither an option nor an\n"
      "  # option's value.\n"
      "  local i command=\n"
      "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
      "    case ${COMP_WORDS[i]} in\n"
      "      %4) ((i++)); [[ ${COMP_WORDS[i]} == = ]] && ((i++)) ;;\n"
      "      =) ((i++)) ;;\n"
      "      -*) ;;\n"
      "      *) command=${COMP_WORDS[i]}; break ;;\n"
      "    esac\n"
      "  done\n"
      "  if [[ -z $command ]]; then\n"
      "    if [[ $cur == -* ]]; then\n"
      "      COMPREPLY=($(compgen -W \"$shared --version\" -- \"$cur\"))\n"
      "    else\n"
      "      COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
      "    fi\n"
      "    return\n"
      "  fi\n"
      "  local options=\n"
      "  case $command in\n"
      "%5"
      "  esac\n"
      "  if [[ $cur == -* ]]; then\n"
      "    COMPREPLY=($(compgen -W \"$options $shared\" -- \"$cur\"))\n"
      "  else\n"
      "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
      "  fi\n"
      "} && complete -F _rv1x_host rv1x-host\n");
  // The multi-argument arg() replaces %1 to %5 in one pass, so a "%" inside substituted text is
  // not scanned again.
  return script.arg(commandNames.join(u' '), names(shared).join(u' '), valueCases(all),
                    takingValues.join(u'|'), commandCases);
}

}  // namespace pages
