#!/usr/bin/env bash
# The manual page: the typesetter takes it without a warning, and it holds
# a section for each command that --help lists, each option of each
# command's help, and the sections a manual page of a program has.
set -uo pipefail
export LC_ALL=C.UTF-8
page=$1 program=$2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[[ -z $warnings ]] || fail "groff warns: $warnings"
text=$(groff -man -Tutf8 -P -cbou -rLL=100n "$page" 2>/dev/null)

for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS ENVIRONMENT FILES "EXIT STATUS"; do
  grep -q "^$section\$" <<<"$text" || fail "no section $section"
done
for variable in RV1X_REGISTRY RV1X_SYSTEM_REGISTRY "RV1X_PORT_<N>" RV1X_LANGUAGE; do
  grep -qF "$variable" <<<"$text" || fail "ENVIRONMENT lacks $variable"
done

mapfile -t commands < <("$program" --help | sed -n '/^commands:/,/^options/{/^  /s/^  \([^ ]*\).*/\1/p}')
((${#commands[@]} > 0)) || fail "rv1x-host --help lists no command"
for command in "${commands[@]}"; do
  # The command's own section: from its heading to the next heading.
  section=$(awk -v heading="   $command" '$0 == heading {inside = 1; next}
    inside && (/^[^ ]/ || /^   [^ ]/) {exit} inside' <<<"$text")
  [ -n "$section" ] || fail "no section for the command $command"
  while read -r option; do
    grep -qF -- "$option" <<<"$section" || fail "$command: its section lacks the option $option"
  done < <("$program" "$command" --help | sed -n '/^options:/,/^[^ ]/s/^  \(--[a-z-]*\).*/\1/p')
done

if ((failures > 0)); then
  echo "$failures man page check(s) failed" >&2
  exit 1
fi
echo "man page: every check passed"
