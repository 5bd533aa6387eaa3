#!/usr/bin/env bash
# The batch command and the displays without a window never load SDL or the
# libraries of a window system: not in the program's dependencies (ldd), and
# not at run time (the dynamic loader's own log, LD_DEBUG=libs) for
# `calc --json`, `analyze --json` with an SVG plot (the PNG renderer and
# librsvg stay unloaded too), a headless run and a run on a terminal (a
# pseudo-terminal made by script(1), ended with SIGTERM once the page is
# drawn). The window
# module itself must depend on SDL, which shows the check can see it.
#
#   display_libraries.sh NORVEK WINDOW_MODULE
set -euo pipefail

readonly kWindowLibraries='libSDL2|libX11|libxcb|libXext|libwayland|libGL|libEGL|libasound|libpulse|libdbus|norvek_window|norvek_svg_png|librsvg|libcairo'

[[ $# -eq 2 && -x $1 && -f $2 ]] || {
  echo "usage: $0 NORVEK WINDOW_MODULE" >&2
  exit 2
}
norvek=$(realpath "$1")
module=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/norvek-libraries.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# $1 names the run; $2 is the loader's log (its files, one a process).
check_loaded() {
  local name=$1 log=$2 loaded
  loaded=$(cat "$log".* 2>/dev/null | sed -n 's/.*calling init: //p')
  grep -q 'libstdc++' <<<"$loaded" ||
    fail "$name: the loader's log shows no libraries at all; LD_DEBUG did not work"
  if grep -E "$kWindowLibraries" <<<"$loaded" >"$work/$name-window-libraries"; then
    fail "$name loaded window libraries: $(tr '\n' ' ' <"$work/$name-window-libraries")"
  fi
}

# (Whole outputs into grep: an early `grep -q` would end ldd with SIGPIPE.)
grep -q libSDL2 <<<"$(ldd "$module")" || fail "the window module does not depend on SDL: $module"
if ldd "$norvek" | grep -E "$kWindowLibraries" >"$work/ldd"; then
  fail "the program depends on window libraries: $(tr '\n' ' ' <"$work/ldd")"
fi

# --- calc and headless, in a directory of their own.
mkdir "$work/run"
(cd "$work/run" && LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/calc" "$norvek" calc --json >/dev/null) ||
  fail "calc --json failed"
check_loaded calc "$work/calc"
(cd "$work/run" && LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/analyze" \
  "$norvek" analyze --json --bode bode.svg >/dev/null) || fail "analyze --json failed"
[[ -s "$work/run/bode.svg" ]] || fail "analyze wrote no SVG plot"
check_loaded analyze "$work/analyze"
(cd "$work/run" && LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/headless" \
  "$norvek" --display=headless --keys ' ' --dump-text - >/dev/null) || fail "the headless run failed"
check_loaded headless "$work/headless"

# --- The terminal: started in a pseudo-terminal, ended by SIGTERM.
(cd "$work/run" && script -qefc "stty rows 30 cols 80; echo \$\$ >'$work/pid';
  exec env LD_DEBUG=libs LD_DEBUG_OUTPUT='$work/terminal' '$norvek' --display=terminal" \
  "$work/typescript" </dev/null >/dev/null 2>&1) &
script_pid=$!
for _ in $(seq 600); do
  grep -q 'Passive PLL Filter' "$work/typescript" 2>/dev/null && break
  kill -0 "$script_pid" 2>/dev/null || break
  sleep 0.05
done
if grep -q 'Passive PLL Filter' "$work/typescript" 2>/dev/null; then
  kill -TERM "$(cat "$work/pid")"
else
  fail "the terminal display showed no page within 30 s"
  kill -KILL "$(cat "$work/pid")" 2>/dev/null || true
fi
wait "$script_pid" || true
check_loaded terminal "$work/terminal"

((failures == 0)) || exit 1
echo "display_libraries: no window library in calc, analyze, headless and terminal runs"
