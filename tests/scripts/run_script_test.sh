#!/usr/bin/env bash
# scripts/run.sh called from another directory runs the program there, and
# its standard output is the program's alone: the build reports on standard
# error, and nothing is written into the repository.
# Usage: run_script_test.sh REPOSITORY PRESET
set -euo pipefail
repo=$1
preset=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/norvek-run-script.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
touch "$work/stamp"
norvek="$repo/build/$preset/src/app/norvek"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

NORVEK_PRESET=$preset bash "$repo/scripts/run.sh" calc --save --json >out.json 2>err.txt ||
  fail "run.sh calc --save --json exited with $?: $(cat err.txt)"
[[ $(head -c 1 out.json) == "{" && $(tail -c 2 out.json) == "}" ]] ||
  fail "standard output is not the JSON object alone: $(cat out.json)"
if command -v python3 >/dev/null; then
  python3 -m json.tool out.json >/dev/null || fail "standard output is not valid JSON"
fi
grep -qx "norvek: norvek1.dat: File not found; using the defaults" err.txt ||
  fail "the program's warning is missing from standard error: $(cat err.txt)"
[[ $(cat norvek1.dat) == $'500,12.5,20,3,1,40000,11.8,45,1,100\r' ]] ||
  fail "norvek1.dat was not saved in the caller's directory"

# The plain output through run.sh is exactly the program's.
NORVEK_PRESET=$preset bash "$repo/scripts/run.sh" calc >through-script.txt 2>/dev/null
"$norvek" calc >direct.txt 2>/dev/null
cmp -s through-script.txt direct.txt || fail "run.sh calc printed more than the program"

written=$(find "$repo" \( -path "$repo/build" -o -path "$repo/.git" \) -prune -o \
  -newer "$work/stamp" -type f -print)
[[ -z $written ]] || fail "written into the repository: $written"
echo "run.sh: runs in the caller's directory, standard output is the program's"
