#!/usr/bin/env bash
# Installs what is missing, builds the program, and runs it in the caller's
# working directory, so that its norvek1.dat is the caller's. Arguments are
# passed on, e.g. scripts/run.sh --display=terminal or scripts/run.sh calc --json.
# Installing and building report on standard error only: standard output is
# the program's, e.g. scripts/run.sh calc --json | python3 -m json.tool.
# NORVEK_PRESET names another CMake preset (default: default).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
preset=${NORVEK_PRESET:-default}
(
  cd "$repo"
  bash scripts/install-deps.sh
  # A configured tree reconfigures itself when its CMake files change.
  [[ -f "build/$preset/CMakeCache.txt" ]] || cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target norvek
) >&2
exec "$repo/build/$preset/src/app/norvek" "$@"
