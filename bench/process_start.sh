#!/usr/bin/env bash
# Process start of `norvek calc --json` beside an empty C++ program, measured
# side by side by hyperfine (Debian package hyperfine). Two empty programs:
# one with libc only, and one that links the C++ runtime as norvek does.
#
#   bench/process_start.sh NORVEK [more programs to compare...]
#
# Each further argument is another build of the program to run the same
# command with, e.g. an older one. Prints hyperfine's table and the medians.
set -euo pipefail

command -v hyperfine >/dev/null || {
  echo "hyperfine is not installed (apt-get install hyperfine)" >&2
  exit 2
}
[[ $# -ge 1 ]] || {
  echo "usage: $0 NORVEK [NORVEK...]" >&2
  exit 2
}
work=$(mktemp -d "${TMPDIR:-/tmp}/norvek-start.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo 'int main() { return 0; }' >"$work/empty.cpp"
printf '#include <iostream>\nint main() { std::cout.flush(); return 0; }\n' >"$work/empty_cxx.cpp"
c++ -O2 "$work/empty.cpp" -o "$work/empty"
c++ -O2 "$work/empty_cxx.cpp" -o "$work/empty-c++"

commands=("$work/empty" "$work/empty-c++")
for program in "$@"; do commands+=("$(realpath "$program") calc --json"); done
(cd "$work" && hyperfine -N --warmup 30 --runs "${NORVEK_BENCH_RUNS:-500}" \
  --export-json "$work/results.json" "${commands[@]}")
python3 - "$work/results.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
base = results[1]["median"]
for r in results:
    print(f"median {r['median'] * 1000:7.3f} ms  {r['median'] / base:5.2f}x of empty-c++  {r['command']}")
PY
