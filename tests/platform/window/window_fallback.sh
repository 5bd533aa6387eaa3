#!/usr/bin/env bash
# A window that cannot open. Chosen by the program because DISPLAY is set,
# it gives way to the terminal where standard input and output are one: one
# line says why, then the page is drawn there. Asked for with
# --display=window, or with no terminal to fall back to, it ends with status
# 2 and that line. Either way the complaints of the libraries below SDL
# (XDG_RUNTIME_DIR, a missing sound server) stay off the screen. A program
# without its window module says so in the same way.
#
#   window_fallback.sh NORVEK WINDOW_MODULE INSTALLED_MODULE_DIR
set -euo pipefail

[[ $# -eq 3 && -x $1 && -f $2 ]] || {
  echo "usage: $0 NORVEK WINDOW_MODULE INSTALLED_MODULE_DIR" >&2
  exit 2
}
norvek=$(realpath "$1")
module_name=$(basename "$2")
installed_dir=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/norvek-fallback.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# An X display nobody serves, and none of the variables that would let SDL
# find another window system or keep the libraries quiet.
display=:
for n in $(seq 4242 4342); do
  [[ -e /tmp/.X11-unix/X$n ]] || {
    display=:$n
    break
  }
done
# In a sanitized build: the D-Bus connection SDL opens while it looks for a
# display is left to the process by design, which LeakSanitizer reports at
# exit; it and Xlib's are suppressed by name, and every other leak check
# stays on.
leak_suppressions=$(dirname "$(realpath "$0")")/lsan.supp
unreachable=(env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER -u NORVEK_TRACE_SHOW
  DISPLAY="$display" LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$leak_suppressions:print_suppressions=0")

# A run without a terminal: $1 names it; the rest is the program and its
# arguments. Standard error is checked to be the one line $expected.
expect_status_2() {
  local name=$1 status=0
  shift
  (cd "$work/run" && "${unreachable[@]}" "$@" </dev/null >"$work/$name.out" 2>"$work/$name.err") ||
    status=$?
  ((status == 2)) || fail "$name: status $status, not 2: $(head -c 300 "$work/$name.err")"
  [[ $(wc -l <"$work/$name.err") -eq 1 ]] ||
    fail "$name: standard error is not one line: $(head -c 600 "$work/$name.err")"
  grep -q "^norvek: cannot open a window: $expected" "$work/$name.err" ||
    fail "$name: not the expected reason ($expected): $(head -c 300 "$work/$name.err")"
}

# A run in a pseudo-terminal without --display: it must say why on one line
# and then draw the page on the terminal; ended with SIGTERM.
expect_terminal() {
  local name=$1 program=$2 reason
  (cd "$work/run" && "${unreachable[@]}" script -qefc "stty rows 30 cols 80;
    echo \$\$ >'$work/pid'; exec '$program'" "$work/$name.typescript" </dev/null \
    >/dev/null 2>&1) &
  local script_pid=$!
  for _ in $(seq 600); do
    grep -q 'Passive PLL Filter' "$work/$name.typescript" 2>/dev/null && break
    kill -0 "$script_pid" 2>/dev/null || break
    sleep 0.05
  done
  if grep -q 'Passive PLL Filter' "$work/$name.typescript" 2>/dev/null; then
    kill -TERM "$(cat "$work/pid")"
  else
    fail "$name: the terminal display showed no page within 30 s"
    kill -KILL "$(cat "$work/pid")" 2>/dev/null || true
  fi
  wait "$script_pid" || true
  # What the program wrote before the terminal display took over: the
  # typescript's lines between its header and the alternate screen.
  sed -n '2,/\x1b\[?1049h/p' "$work/$name.typescript" | sed 's/\x1b\[?1049h.*//; s/\r$//' |
    sed '/^$/d' >"$work/$name.before"
  [[ $(wc -l <"$work/$name.before") -eq 1 ]] ||
    fail "$name: not one line before the terminal display: $(head -c 600 "$work/$name.before")"
  reason="^norvek: cannot open a window: $expected.*; using the terminal\$"
  grep -q "$reason" "$work/$name.before" ||
    fail "$name: not the expected line ($reason): $(head -c 300 "$work/$name.before")"
}

mkdir "$work/run"

# --- The window system cannot be reached.
expected="no display was found at DISPLAY=$display"
expect_status_2 explicit "$norvek" --display=window
expect_status_2 automatic-without-terminal "$norvek"
expect_terminal automatic "$norvek"

# --- The module is missing: the program alone in a directory.
if [[ -e $installed_dir/$module_name ]]; then
  echo "note: $installed_dir/$module_name is installed; the missing-module runs are left out"
else
  mkdir "$work/alone"
  cp "$norvek" "$work/alone/norvek"
  expected="cannot load the module $module_name: $work/alone/$module_name: "
  expect_status_2 no-module-explicit "$work/alone/norvek" --display=window
  expect_terminal no-module "$work/alone/norvek"
fi

((failures == 0)) || exit 1
echo "window_fallback: every run said why in one line and ended as it should"
