#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan and runs each one
# for the given number of seconds (default 600). Any sanitizer report or
# crash fails the run. Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
targets=("$@")
if ((${#targets[@]} == 0)); then
  mapfile -t targets < <(find build/fuzz/fuzz -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x -printf '%f\n' | sort)
fi
if ((${#targets[@]} == 0)); then
  echo "No fuzz targets built."
  exit 0
fi
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  mkdir -p "$corpus"
  seeds=()
  [[ -d fuzz/seeds/$t ]] && seeds=("fuzz/seeds/$t")
  echo "-- $t for ${seconds}s"
  log=build/fuzz/$t.log
  status=0
  build/fuzz/fuzz/"$t" -max_total_time="$seconds" -print_final_stats=1 \
    "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$log" || true
  if ((status != 0)); then
    tail -n 60 "$log"
    echo "$t failed with status $status"
    exit "$status"
  fi
done
