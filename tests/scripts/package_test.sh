#!/usr/bin/env bash
# The Debian package of a Release build: cpack makes it, dpkg -x unpacks it
# into a temporary root, and the program runs from there (its PNG module
# found under that root); the control fields hold the program's libraries
# as Depends and the modules' as Recommends.
# Usage: package_test.sh BUILD_DIRECTORY
set -euo pipefail
build=$(realpath "$1")
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool (scripts/install-deps.sh)"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/norvek-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
package=$(echo "$work"/out/norvek_*.deb)
[[ -f $package ]] || { echo "FAIL: cpack made no norvek_*.deb" >&2; exit 1; }

dpkg-deb -c "$package" | awk '{print $6}' >"$work/files"
for file in usr/bin/norvek usr/lib/norvek/norvek_window.so usr/lib/norvek/libnorvek_svg_png.so \
  usr/share/man/man1/norvek.1.gz usr/share/bash-completion/completions/norvek \
  usr/share/doc/norvek/copyright; do
  grep -qx "./$file" "$work/files" || fail "$file not in the package"
done

depends=$(dpkg-deb -f "$package" Depends)
recommends=$(dpkg-deb -f "$package" Recommends)
# Read whole first: grep -q would leave early, and under pipefail dpkg-deb's
# SIGPIPE would count as a failure.
info=$(dpkg-deb -I "$package")
grep -q "^ Depends: $depends" <<<"$info" || fail "dpkg-deb -I lists no Depends"
for want in libc6 libstdc++6 libpng16-16; do
  [[ $depends == *"$want "* ]] || fail "Depends lacks $want: $depends"
done
for module_only in libsdl2 librsvg2; do
  [[ $depends != *$module_only* ]] || fail "Depends holds $module_only: $depends"
  [[ $recommends == *$module_only* ]] || fail "Recommends lacks $module_only: '$recommends'"
done

# The description says what the program does now, its commands included.
description=$(dpkg-deb -f "$package" Description)
for word in analyze noise sweep optimize; do
  [[ $description == *"$word"* ]] || fail "the Description does not mention $word"
done

dpkg -x "$package" "$work/root"
mkdir "$work/run"
cd "$work/run"
"$work/root/usr/bin/norvek" calc --json >calc.json 2>/dev/null || fail "calc --json: status $?"
grep -q '"guardPassed": true' calc.json || fail "calc --json: $(head -c 300 calc.json)"
"$work/root/usr/bin/norvek" analyze --bode bode.png >/dev/null 2>&1 || fail "analyze --bode: status $?"
[[ $(head -c 4 bode.png 2>/dev/null | od -An -tx1 | tr -d ' \n') == 89504e47 ]] ||
  fail "analyze --bode bode.png wrote no PNG: the module was not found under the package's root"

((failures == 0)) || exit 1
echo "package: $(basename "$package"), $(stat -c %s "$package") bytes"
echo "Depends: $depends"
echo "Recommends: $recommends"
