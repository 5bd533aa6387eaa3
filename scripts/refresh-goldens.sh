#!/usr/bin/env bash
# Rewrites the expected screens in tests/golden/screens/ from the current
# program: the end-to-end runs write theirs, then the painting tests write
# the same files where they show the same screen, and the colours of the
# help pages and the defaults, which only they check. Look at `git diff`
# before keeping them: every change there is a change of what the user sees.
#
# Builds with the preset `default` unless NORVEK_BUILD_DIR names another,
# already configured, build directory.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${NORVEK_BUILD_DIR:-}
if [[ -z "$build" ]]; then
  bash scripts/install-deps.sh
  cmake --preset default >/dev/null
  build=build/default
fi
cmake --build "$build" --target golden_tests screen_painting_tests
NORVEK_UPDATE_GOLDEN=1 "$build/tests/golden/golden_tests" --gtest_brief=1
NORVEK_UPDATE_GOLDEN=1 "$build/tests/screen/screen_painting_tests" --gtest_brief=1
echo "Expected screens rewritten; review them with: git status tests && git diff tests"
