#!/usr/bin/env bash
# The bash completion, loaded into this shell and driven as bash drives it
# (COMP_WORDS, COMP_CWORD): commands, each command's own options, the
# values of the options that have a fixed set, and file names.
# Usage: completion_test.sh PROGRAM COMPLETION_SCRIPT
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/help_options.sh"
# shellcheck source=/dev/null
source "$2"
work=$(mktemp -d "${TMPDIR:-/tmp}/norvek-completion.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# What TAB offers at the end of LINE, sorted, on one line. A line that
# ends in a blank completes an empty word.
offered() {
  local -a COMP_WORDS COMPREPLY=()
  local COMP_CWORD
  read -ra COMP_WORDS <<<"$1"
  [[ $1 == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _norvek
  ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

expect() {
  local got
  got=$(offered "$1")
  if [[ $got != "$2" ]]; then
    echo "FAIL: '$1<TAB>' offers '$got', not '$2'" >&2
    failures=$((failures + 1))
  fi
}

mkdir "$work/plots"
touch "$work/bode.svg" "$work/notes.txt"
cd "$work"

expect 'norvek an' 'analyze'
expect 'norvek ' 'analyze calc optimize sweep'
expect 'norvek analyze --net' '--network'
expect 'norvek analyze --network ' 'classic exact gamma given'
expect 'norvek analyze --network classic,g' 'classic,gamma classic,given'
expect 'norvek analyze --fit nearest,' 'nearest,best nearest,nearest'
expect 'norvek analyze --round E9' 'E96/E12 E96/E24 E96/E6 E96/E96'
expect 'norvek --display h' 'headless'
# Each command its own options: --save is calc's, --step analyze's.
expect 'norvek calc --s' '--save'
expect 'norvek analyze --sav' ''
expect 'norvek analyze --st' '--step'
expect 'norvek calc --fi' '--file'
expect 'norvek analyze --fi' '--file --fit'
# A value of its own: no options, no files.
expect 'norvek analyze --fv ' ''
expect 'norvek --keys ' ''
# File names where a file is expected, also after "=" as bash splits it.
expect 'norvek analyze --bode b' 'bode.svg'
expect 'norvek calc --file ' 'bode.svg notes.txt plots'
expect 'norvek calc --file = n' 'notes.txt'
expect 'norvek --dump-text p' 'plots'
# A noise table may be a file; the varied inputs' names begin the value
# (no blank after, nothing after their "="); the figures by name.
expect 'norvek analyze --vco n' 'notes.txt'
expect 'norvek sweep --ref b' 'bode.svg'
expect 'norvek analyze --distribution ' 'normal uniform'
expect 'norvek sweep --vary f' 'fe= fh= fr= fv='
expect 'norvek optimize --vary b' 'bw='
expect 'norvek sweep --vary bw = ' ''
expect 'norvek sweep --figures fc,lo' 'fc,lock'
expect 'norvek sweep --figures no' 'none'
expect 'norvek sweep --plot-figure jit' 'jitter'
expect 'norvek optimize --minimize lo' 'lock'
expect 'norvek optimize --maximize P' 'PM PM-ph'
expect 'norvek optimize --pareto sp' 'spur'
expect 'norvek optimize --require lo' 'lock'
expect 'norvek analyze --require PM>=40,f' 'PM>=40,f180 PM>=40,f3dB PM>=40,fPeak PM>=40,fc PM>=40,fc-B'
# A command's name as an option's value is not the command.
expect 'norvek --keys calc --s' '--screenshot'

# Every option that a command's --help lists, and no other.
for command in '' $(help_commands "$program"); do
  want=$(help_options "$program" $command | sort | paste -sd ' ')
  expect "norvek${command:+ $command} -" "$want"
done

((failures == 0)) || exit 1
echo "completion: all offered as expected"
