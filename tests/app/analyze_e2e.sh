#!/usr/bin/env bash
# The built program's analyze command, in an empty directory: one plain run
# with both plots, one JSON run, one with the variations and the netlist
# (run by ngspice where it is installed), and a plot path that cannot be
# written.
# Usage: analyze_e2e.sh NORVEK
set -euo pipefail
norvek=$(realpath "$1")
dir=$(mktemp -d "${TMPDIR:-/tmp}/norvek-analyze.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cd "$dir"
hop=(--fv 900 --fr 200 --kv 20 --ip 5 --bw 10 --ph 45 --att 20 --fh 25000 --fe 1)
fail() { echo "FAIL: $*" >&2; exit 1; }

"$norvek" analyze "${hop[@]}" --bode bode.png --step step.svg >plain.txt 2>err.txt ||
  fail "plain run: status $?: $(cat err.txt)"
grep -Eq '^fc +kHz +4\.34171$' plain.txt || fail "no fc line: $(cat plain.txt)"
grep -Eq '^lock time +µs +574\.970$' plain.txt || fail "no lock time line"
[[ $(head -c 8 bode.png | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "bode.png"
grep -q '<svg' step.svg || fail "step.svg"

"$norvek" analyze "${hop[@]}" --round E12/E24 --json >out.json 2>err.txt || fail "json run"
grep -q '"fc": 4341.71' out.json || fail "no fc in the JSON"
grep -q '"name": "classic E12/E24 best"' out.json || fail "no rounded network in the JSON"
# The same figures with a JSON parser, where there is one.
if command -v python3 >/dev/null; then
  python3 -c 'import json,sys; j=json.load(open("out.json")); sys.exit(len(j["networks"]) != 3)' ||
    fail "the JSON does not parse to three networks"
fi

# Corners, a Monte Carlo run and the netlist, which ngspice runs as it is.
"$norvek" analyze "${hop[@]}" --round E12/E24 --corners kv=±10% --tolerance C=5%,R=1% \
  --samples 200 --histogram hist.svg --spice loop.cir >var.txt 2>err.txt ||
  fail "variation run: $(cat err.txt)"
grep -q '^Corners: Kv -10%:+10% (3 loops' var.txt ||
  fail "no corners section: $(cat var.txt)"
grep -q '^Tolerances: .* 200 samples, seed 1$' var.txt || fail "no tolerance section"
grep -q '<svg' hist.svg || fail "hist.svg"
if command -v ngspice >/dev/null; then
  ngspice -b -r loop.raw loop.cir >ngspice.log 2>&1 || fail "ngspice: $(cat ngspice.log)"
  grep -aq '^Binary:' loop.raw || fail "ngspice wrote no data: $(cat ngspice.log)"
fi

status=0
"$norvek" analyze "${hop[@]}" --bode b.svg --step missing/s.svg >/dev/null 2>err.txt || status=$?
[[ $status == 2 ]] || fail "an unwritable plot path gave status $status"
grep -q 'missing/s.svg: cannot be written' err.txt || fail "message: $(cat err.txt)"
[[ ! -e b.svg ]] || fail "b.svg was written though the other plot could not be"
# A list too long for a file name, and a name that is a loop of links, are
# looked up as files in vain: the list is read as a list, the loop refused.
list=$(seq -s , -f '%gk:-110.5' 1 30)
"$norvek" analyze "${hop[@]}" --vco "$list" >/dev/null 2>err.txt || fail "long list: $(cat err.txt)"
ln -s ref:loop ref:loop
status=0
"$norvek" analyze "${hop[@]}" --ref ref:loop >/dev/null 2>err.txt || status=$?
[[ $status == 2 ]] || fail "a loop of links gave status $status: $(cat err.txt)"
rm ref:loop
left=$(ls -A | grep -v -e '^plain.txt$' -e '^out.json$' -e '^err.txt$' -e '^bode.png$' -e '^step.svg$' \
  -e '^var.txt$' -e '^hist.svg$' -e '^loop.cir$' -e '^loop.raw$' -e '^ngspice.log$' || true)
[[ -z $left ]] || fail "left behind: $left"
echo "analyze end to end: ok"
