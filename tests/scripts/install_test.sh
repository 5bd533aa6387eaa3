#!/usr/bin/env bash
# cmake --install puts the program in <prefix>/bin, where the PATH finds it.
# Usage: install_test.sh BUILD_DIRECTORY
set -euo pipefail
prefix=$(mktemp -d "${TMPDIR:-/tmp}/norvek-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
[[ -x $prefix/bin/norvek ]] || { echo "FAIL: no $prefix/bin/norvek" >&2; exit 1; }
cd "$prefix"
PATH="$prefix/bin:$PATH" norvek calc >/dev/null 2>&1 || { echo "FAIL: norvek calc" >&2; exit 1; }
echo "installed: $(PATH="$prefix/bin:$PATH" norvek --version)"
