#!/usr/bin/env bash
# The built program's outputs where they can fail or be cut: a full disk
# (/dev/full), a signal in the middle of a sweep, and outputs that are no
# plain files (/dev/stdout, a named pipe). Every wait is bounded.
# Usage: batch_output_e2e.sh NORVEK
set -uo pipefail
norvek=$(realpath "$1")
dir=$(mktemp -d "${TMPDIR:-/tmp}/norvek-output.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits at most 10 s for `test ARGS` to hold.
await() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}
# Sets `status` to job $1's, once it has ended by itself within 10 s.
finish() {
  await eval "! kill -0 $1 2>/dev/null" || { kill -9 "$1"; fail "pid $1 did not stop"; }
  status=0
  wait "$1" || status=$?
}
tempFiles() { compgen -G "$1.new*" >/dev/null; }

if [[ -w /dev/full ]]; then
  for args in "calc" "calc --json" "analyze" "sweep --vary bw=1:20:5" \
    "optimize --ph 30 --vary bw=0.5:5 --maximize PM" "--help"; do
    status=0
    # shellcheck disable=SC2086 # the words are the arguments
    "$norvek" $args >/dev/full 2>err.txt || status=$?
    [[ $status == 1 ]] || fail "$args into /dev/full: status $status"
    grep -qx 'norvek: cannot write the output: No space left on device' err.txt ||
      fail "$args into /dev/full says: $(cat err.txt)"
  done
fi

# Background jobs keep SIGINT, as at a terminal.
set -m
big=(--vary bw=0.5:50:3000 --vary ph=30:55:3000 --threads 2)
for signal in INT TERM HUP; do
  echo old >rows.csv
  "$norvek" sweep "${big[@]}" --csv rows.csv 2>/dev/null &
  pid=$!
  await tempFiles rows.csv || fail "no temporary file for rows.csv"
  sleep 0.2
  kill "-$signal" "$pid"
  finish "$pid"
  [[ $status == $((128 + $(kill -l "$signal"))) ]] || fail "SIG$signal: status $status"
  [[ $(cat rows.csv) == old ]] || fail "SIG$signal: the old rows.csv was not kept"
  tempFiles rows.csv && fail "SIG$signal: the temporary file is left: $(ls)"
done

"$norvek" sweep "${big[@]}" >rows.txt 2>/dev/null &
pid=$!
rowsWritten() { [[ $(stat -c %s rows.txt) -gt 200000 ]]; }
await rowsWritten || fail "no rows on standard output"
kill -INT "$pid"
finish "$pid"
[[ $status == 130 ]] || fail "Ctrl+C on standard output: status $status"
[[ -z $(tail -c 1 rows.txt) ]] || fail "the last row is cut: $(tail -c 80 rows.txt)"
awk -F, 'NR == 1 { n = NF } NF != n { exit 1 }' rows.txt || fail "a row is cut"
set +m

"$norvek" sweep --vary bw=1:2:3 >direct.csv 2>/dev/null || fail "sweep: status $?"
"$norvek" sweep --vary bw=1:2:3 --csv /dev/stdout 2>err.txt | cat >piped.csv
cmp -s direct.csv piped.csv || fail "--csv /dev/stdout into a pipe: $(cat err.txt)"
"$norvek" sweep --vary bw=1:2:3 --csv /dev/stdout >redirected.csv 2>err.txt
cmp -s direct.csv redirected.csv || fail "--csv /dev/stdout into a file: $(cat err.txt)"
mkfifo fifo
cat fifo >from-fifo.csv &
reader=$!
"$norvek" sweep --vary bw=1:2:3 --csv fifo 2>err.txt || fail "--csv FIFO: $(cat err.txt)"
finish "$reader"
[[ $status == 0 ]] || fail "the pipe's reader failed"
cmp -s direct.csv from-fifo.csv || fail "--csv FIFO wrote other rows"
"$norvek" analyze --spice /dev/stdout 2>err.txt >spice.txt || fail "--spice /dev/stdout: $(cat err.txt)"
[[ $(grep -c '^\.end$' spice.txt) == 1 ]] || fail "--spice /dev/stdout: no netlist in $(cat spice.txt)"
[[ $(grep -n '^\.end$' spice.txt | cut -d: -f1) -gt $(grep -n 'classic' spice.txt | head -1 | cut -d: -f1) ]] ||
  fail "the netlist came before the table"
echo "batch output end to end: ok"
