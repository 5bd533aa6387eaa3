#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan and runs each one
# for the given number of seconds (default 600), one target per processor at
# a time. Any sanitizer report or crash fails the run.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
# NORVEK_FUZZ_PRESET names another preset that builds them (default: fuzz;
# CI uses ci-sanitize, whose tree also holds the sanitized tests).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
preset=${NORVEK_FUZZ_PRESET:-fuzz}
build=build/$preset
bash scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
targets=("$@")
if ((${#targets[@]} == 0)); then
  mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x -printf '%f\n' | sort)
fi
if ((${#targets[@]} == 0)); then
  echo "No fuzz targets built."
  exit 0
fi
# One target's run; its log is kept in the build tree.
run() {
  local t=$1 corpus=$build/corpus/$1 seeds=()
  mkdir -p "$corpus"
  [[ -d fuzz/seeds/$t ]] && seeds=("fuzz/seeds/$t")
  "$build/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 \
    "$corpus" "${seeds[@]}" >"$build/$t.log" 2>&1
}

echo "-- ${#targets[@]} targets for ${seconds}s each, $(nproc) at a time"
declare -A pid_of
for t in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n || true; done
  run "$t" &
  pid_of[$t]=$!
done
failed=0
for t in "${targets[@]}"; do
  status=0
  wait "${pid_of[$t]}" || status=$?
  echo "-- $t"
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$build/$t.log" || true
  if ((status != 0)); then
    tail -n 60 "$build/$t.log"
    echo "$t failed with status $status"
    failed=$status
  fi
done
exit "$failed"
