#!/usr/bin/env bash
# The bash completion of rv1x-host, tried as a user's tab would: each case
# is a command line with the cursor at its end and the words bash must
# offer (all of them, or, with "has", at least that one).
set -uo pipefail
export LC_ALL=C
completion=$1
# shellcheck source=/dev/null
source "$completion"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" && touch results.xml report.pdf && mkdir shots

failures=0
# complete LINE: the words offered for the last word of LINE (a trailing
# space starts a new, empty word).
complete_line() {
  read -r -a COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _rv1x_host
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {  # expect LINE is|has WORDS
  local line=$1 how=$2 want=$3 got
  got=$(complete_line "$line")
  case $how in
    is) [[ $got == "$want" ]] ;;
    has) [[ " $got " == *" $want "* ]] ;;
  esac || {
    echo "FAIL: '$line' offers '$got', expected $how '$want'" >&2
    failures=$((failures + 1))
  }
}

expect "rv1x-host r" is "register report resave run"
expect "rv1x-host --ver" is "--version"
expect "rv1x-host run --se" is "--sequence"
expect "rv1x-host run --overwrite --te" is "--technician --template --tests"
expect "rv1x-host --registry reg.ini run --res" is "--results"
# The value of an option that takes a file is a file, one that takes a
# folder is a folder, and a number or a text is nothing to guess.
expect "rv1x-host run --results re" is "report.pdf results.xml"
expect "rv1x-host --registry " has "results.xml"
expect "rv1x-host run --screenshots " is "shots"
expect "rv1x-host run --tests " is ""
# The shared options follow the command too; another command's own do not.
expect "rv1x-host export --" is "--help --registry --scan --simulate --template --trace --unattended"
expect "rv1x-host edit --over" is ""
# An option's value is not taken for the command.
expect "rv1x-host --template run --" has "--template"
expect "rv1x-host --template run --res" is ""
# --option=value: bash gives the "=" a word of its own.
expect "rv1x-host run --results = re" is "report.pdf results.xml"
expect "rv1x-host run --screenshots =" is "shots"
expect "rv1x-host --template = t.mpc run --res" is "--results"
expect "rv1x-host --simulate = no-faults run --res" is "--results"

if ((failures > 0)); then
  echo "$failures completion case(s) failed" >&2
  exit 1
fi
echo "completion: every case passed"
