#!/usr/bin/env bash
# The built program's sweep: the progress bar on standard error when that is
# a terminal (under script(1), which gives the run a pseudo-terminal), and
# nothing there when it is a file; the rows the same either way.
# Usage: sweep_e2e.sh NORVEK
set -euo pipefail
norvek=$(realpath "$1")
dir=$(mktemp -d "${TMPDIR:-/tmp}/norvek-sweep.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cd "$dir"
fail() { echo "FAIL: $*" >&2; exit 1; }
grid=(--bw 10 --fr 200 --vary bw=2:20:40 --vary ph=30:70:25)

"$norvek" sweep "${grid[@]}" --csv plain.csv 2>err.txt || fail "status $?: $(cat err.txt)"
grep -q 'points' err.txt && fail "a progress bar where standard error is a file: $(cat err.txt)"
[[ $(wc -l <plain.csv) == 1001 ]] || fail "plain.csv has $(wc -l <plain.csv) lines"

command -v script >/dev/null || { echo "no script(1): the terminal half is skipped"; exit 0; }
script -qfec "$norvek sweep ${grid[*]} --csv tty.csv" typescript >/dev/null </dev/null ||
  fail "under a terminal: status $?"
grep -aq '1000/1000 points' typescript || fail "no progress bar on the terminal: $(cat -v typescript)"
grep -aq '/s' typescript || fail "no rate in the progress bar"
cmp -s plain.csv tty.csv || fail "the rows differ on a terminal"
echo "sweep end to end: ok"
