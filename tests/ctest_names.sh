#!/usr/bin/env bash
# The names ctest gives the test cases say what each case is: no two cases
# share a name (a filter could not pick one of them), and no name spells
# out the bytes of a parameter gtest cannot print.
#
# Usage: ctest_names.sh CTEST BUILD_DIR
set -euo pipefail
ctest=$1
build=$2

names=$("$ctest" --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[[ -n $names ]] || {
  echo "FAIL: ctest lists no tests in $build"
  exit 1
}
status=0
duplicates=$(sort <<<"$names" | uniq -d)
if [[ -n $duplicates ]]; then
  echo "FAIL: names shared by several cases:"
  echo "$duplicates"
  status=1
fi
bytes=$(grep -E -- '-byte object <' <<<"$names" || true)
if [[ -n $bytes ]]; then
  echo "FAIL: names made of a parameter's bytes (give its type a PrintTo):"
  echo "$bytes"
  status=1
fi
((status == 0)) && echo "PASS: every case has a name of its own, none made of bytes"
exit $status
