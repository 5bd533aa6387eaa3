#!/usr/bin/env bash
# Runs a preset's tests as many at a time as there are processors, and
# prints what matters: the output of a failed test, each skipped test with
# the reason it gave, and CTest's summary. Passed tests print nothing.
# Usage: scripts/ctest.sh PRESET [CTEST ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:?usage: scripts/ctest.sh PRESET [CTEST ARGUMENTS...]}
shift
report=build/$preset/Testing/ctest-report.xml
mkdir -p "$(dirname "$report")"

# The reason a skipped test gave, from the run's JUnit report: the line
# after GoogleTest's "file:line: Skipped", or a script's "SKIP: reason".
skip_reason() {
  awk -v name="$1" '
    index($0, "<testcase name=\"" name "\"") { mine = 1; next }
    !mine { next }
    /<\/testcase>/ { exit }
    after_skipped { print; exit }
    / Skipped$/ { after_skipped = 1; next }
    /^SKIP: / { sub(/^SKIP: /, ""); print; exit }
  ' "$report" | sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&amp;/\&/g'
}

# Drops the lines of tests that start or pass. The summary is held back
# until CTest has written its report, then shown with each skip's reason.
filter() {
  # Bytes, not characters: a test's name may hold a byte that is no UTF-8.
  local LC_ALL=C line name reason summary=()
  while IFS= read -r line; do
    if ((${#summary[@]})) || [[ $line =~ %\ tests\ passed ]]; then
      summary+=("$line")
    elif ! [[ $line =~ ^\ *Start\ +[0-9]+: || $line =~ Test\ +#[0-9]+:\ .*\ +Passed\ +[0-9.]+\ sec$ ]]; then
      printf '%s\n' "$line"
    fi
  done
  for line in "${summary[@]}"; do
    if [[ $line =~ ^[[:space:]]+[0-9]+\ -\ ([^ ]+)\ \(Skipped\)$ && -f $report ]]; then
      name=${BASH_REMATCH[1]}
      reason=$(skip_reason "$name" || true)
      [[ -n $reason ]] && line="$line: $reason"
    fi
    printf '%s\n' "$line"
  done
}

rm -f "$report"
ctest --preset "$preset" -j "$(nproc)" --output-junit "$PWD/$report" "$@" | filter
exit "${PIPESTATUS[0]}"
