#!/usr/bin/env bash
# Installs what is missing, builds, and starts the calculator.
# Arguments are passed on to the program, e.g. scripts/run.sh --display=terminal
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/src/app/norvek "$@"
