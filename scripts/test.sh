#!/usr/bin/env bash
# Installs what is missing, builds everything (the program, the tests and
# the benchmarks), and runs every test, several at a time. The build's
# output goes to build/<preset>/build.log, and only its end is shown, when
# it fails; of the tests, only failures, skips (with their reasons) and
# CTest's summary are shown. Arguments are passed on to ctest.
# NORVEK_PRESET names another CMake preset (default: default); CI passes
# its ci-release, which makes warnings errors.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${NORVEK_PRESET:-default}
bash scripts/install-deps.sh
mkdir -p "build/$preset"
log=build/$preset/build.log
echo "Building (preset $preset; output in $log)"
if ! { cmake --preset "$preset" && cmake --build --preset "$preset"; } >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "The build failed; its whole output is in $log"
  exit 1
fi
bash scripts/ctest.sh "$preset" "$@"
