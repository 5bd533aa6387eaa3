#!/usr/bin/env bash
# The calculator in a real window under a virtual X display (Xvfb), typed at
# with xdotool. Every screen is taken with ImageMagick, brought back to
# 640×480 by taking every second pixel of the 2× window, and must equal pixel
# for pixel the headless display's screenshot after the same keys; the
# parameter file left after leaving must equal the headless run's.
#
#   window_e2e.sh NORVEK [LATE_X11_MESSAGE]
#
# With LATE_X11_MESSAGE (a library to preload that makes every X connection
# read a BadWindow refusal as it closes, as a busy server can give SDL's
# last wake-up message), a run must still end cleanly with status 0.
#
# Exits 77 (skipped), saying why, where a tool is missing or the virtual
# display does not start. NORVEK_E2E_IDLE_SECONDS (default 2) sets how long
# the idle processor time is measured; the figures are printed at the end.
set -euo pipefail

readonly kSkip=77
readonly kTimeout=20  # seconds for the window to show a state

skip() {
  echo "SKIP: $*"
  exit "$kSkip"
}

fail() {
  echo "FAIL: $*" >&2
  keep=1
  exit 1
}

[[ ($# -eq 1 || $# -eq 2) && -x $1 ]] || {
  echo "usage: $0 NORVEK [LATE_X11_MESSAGE]" >&2
  exit 2
}
late_message=${2:+$(realpath "$2")}
norvek=$(realpath "$1")
leak_suppressions=$(dirname "$(realpath "$0")")/lsan.supp
idle_seconds=${NORVEK_E2E_IDLE_SECONDS:-2}

for tool in Xvfb xdotool import convert compare; do
  command -v "$tool" >/dev/null ||
    skip "$tool is not installed (bash scripts/install-deps.sh installs it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/norvek-window-e2e.XXXXXX")
keep=0
xvfb_pid=
app_pid=
cleanup() {
  if [[ -n $app_pid ]]; then kill "$app_pid" 2>/dev/null || true; fi
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  if ((keep)); then
    echo "the screenshots and logs are kept in $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

# --- The virtual display: Xvfb picks a free display number itself.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[[ -s $work/display ]] || skip "Xvfb did not start: $(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
xdotool getmouselocation >/dev/null 2>&1 || skip "xdotool cannot reach the virtual display $DISPLAY"

# --- Helpers for one run of the program in the window.
now_us() { date +%s%6N; }

# The window's page as 640×480 PNG in $1: the page's part of the window,
# every second pixel of it.
capture() {
  import -silent -window "$wid" "$work/full.png" 2>/dev/null || return 1
  convert "$work/full.png" -crop "1280x960+${offset_x}+${offset_y}" +repage -sample 50% "$1"
}

pixels_differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# Polls until the window shows the reference picture $1; $2 names the state.
await_screen() {
  local deadline=$((SECONDS + kTimeout)) differing=unknown
  while :; do
    if capture "$work/now.png"; then
      differing=$(pixels_differing "$work/now.png" "$1")
      [[ $differing == 0 ]] && return 0
    fi
    if ((SECONDS >= deadline)); then
      cp "$work/now.png" "$work/failed-$run-$2.png" 2>/dev/null || true
      fail "$run: the window did not show \"$2\" within ${kTimeout}s" \
        "($differing pixels differ from $1; see failed-$run-$2.png)"
    fi
    kill -0 "$app_pid" 2>/dev/null || fail "$run: the program ended before \"$2\""
    sleep 0.05
  done
}

# Starts the program in its window in a fresh working directory; further
# arguments are variables for its environment (NAME=value).
start_window() {
  run=$1
  shift
  run_dir=$work/window-$run
  mkdir -p "$run_dir"
  # In a sanitized build: the leaks of D-Bus and Xlib are theirs, and
  # suppressed by name; every other leak check stays on.
  (cd "$run_dir" && exec env -u NORVEK_WINDOW_SCALE -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY \
    -u NORVEK_WINDOW_RENDERER NORVEK_TRACE_SHOW=1 \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$leak_suppressions:print_suppressions=0" \
    "$@" "$norvek" --display=window) \
    >"$run_dir/stdout" 2>"$run_dir/stderr" &
  app_pid=$!
  wid=$(timeout 15 xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Norvek' |
    head -n 1) || true
  [[ -n $wid ]] || fail "$run: no window appeared: $(head -c 400 "$run_dir/stderr")"
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$wid")
  if ! grep -q '^WIDTH=1280$' <<<"$geometry" || ! grep -q '^HEIGHT=960$' <<<"$geometry"; then
    fail "$run: the window is not 2× the page on a 1600×1200 desktop: $(tr "\n" " " <<<"$geometry")"
  fi
  offset_x=0
  offset_y=0
  timeout 5 xdotool windowfocus --sync "$wid" || fail "$run: cannot focus the window"
}

# Waits for the program to end and checks its exit status.
await_exit() {
  local deadline=$((SECONDS + kTimeout)) status=0
  while kill -0 "$app_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "$run: the program did not end after the last key"
    sleep 0.05
  done
  wait "$app_pid" || status=$?
  app_pid=
  ((status == 0)) || fail "$run: exit status $status: $(head -c 400 "$run_dir/stderr")"
}

# The headless run of the same keys: each step's screen as ref-N.png.
reference() {
  local name=$1 script=$2
  ref_dir=$work/headless-$name
  mkdir -p "$ref_dir"
  (cd "$ref_dir" && "$norvek" --display=headless --keys "$script" --screenshot ref.png) \
    >"$ref_dir/stdout" 2>"$ref_dir/stderr" ||
    fail "headless $name run failed: $(head -c 400 "$ref_dir/stderr")"
}

latencies=()    # xdotool started to page shown, in 0.1 ms
in_program=()   # first key taken in to page shown, in 0.1 ms
# Types the keys of one step and waits for its screen; records the times to
# the page being shown from the program's trace.
type_and_check() {
  local keys=$1 ref=$2 what=$3 sent times
  sent=$(now_us)
  # shellcheck disable=SC2086  # one word per key
  xdotool key $keys
  await_screen "$ref" "$what"
  times=$(awk -v t="$sent" '$3 >= t && $2 == "key" && !k { k = $3 }
    $3 >= t && $2 == "show" && k { print k, $3; exit }' "$run_dir/stderr")
  if [[ -n $times ]]; then
    read -r key shown <<<"$times"
    latencies+=($(((shown - sent) / 100)))
    in_program+=($(((shown - key) / 100)))
  fi
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# --- Run 1: the worked example, entries with the main keys, the keypad and
# Ctrl+U, the cursor key on the keypad, a resize, the help pages, a shifted
# letter in an entry, and F7.
steps_x=(
  ""                                # the screen at start
  "space"                           # the worked example
  "5"                               # the prompt of B
  "9 9 Up ctrl+u"                   # a line typed, a refused key, erased
  "2 Return"                        # B = 2
  "4 KP_2 KP_Decimal KP_5 KP_Enter" # Ip = 2.5 on the keypad, Num Lock on
  "Num_Lock KP_Right"               # Num Lock off: keypad 6 is cursor right
  "@resize"                         # a bigger window: the page centred
  "F1"                              # help page 1
  "Escape"                          # back to the main screen
  "1 5 period 5 shift+e 2 Return"   # fv = 5.5E2 (a shifted letter)
)
steps_h=("" " " "5" "99{Up}{Ctrl+U}" "2{Enter}" "42.5{Enter}" "{Right}" "" "{F1}" "{Esc}"
  "15.5E2{Enter}")
script=""
for h in "${steps_h[@]}"; do script+="$h{Snap}"; done
reference main "$script{F7}"

start_window main
idle_cpu_ms=
for i in "${!steps_x[@]}"; do
  ref=$ref_dir/ref-$((i + 1)).png
  keys=${steps_x[$i]}
  if [[ -z $keys ]]; then
    await_screen "$ref" "start"
    # Nearest neighbour: every page pixel a uniform 2×2 square.
    convert "$work/now.png" -sample 200% "$work/up.png"
    convert "$work/full.png" -crop 1280x960+0+0 +repage "$work/full-page.png"
    [[ $(pixels_differing "$work/up.png" "$work/full-page.png") == 0 ]] ||
      fail "main: the window's pixels are not 2×2 squares of the page's"
  elif [[ $keys == @resize ]]; then
    xdotool windowsize "$wid" 1500 1100
    offset_x=110 # (1500 - 1280) / 2
    offset_y=70  # (1100 - 960) / 2
    await_screen "$ref" "resized"
    corner=$(convert "$work/full.png" -format '%[pixel:p{0,0}] %[pixel:p{1499,1099}]' info:)
    [[ $corner == "black black" || $corner == "srgb(0,0,0) srgb(0,0,0)" ]] ||
      fail "main: the bars around the page are not black: $corner"
  else
    type_and_check "$keys" "$ref" "$keys"
  fi
  if ((i == 1)); then
    # Idle: waiting for a key must not use the processor.
    before=$(cpu_ticks "$app_pid")
    sleep "$idle_seconds"
    after=$(cpu_ticks "$app_pid")
    idle_cpu_ms=$(((after - before) * 1000 / $(getconf CLK_TCK)))
    ((idle_cpu_ms * 10 <= idle_seconds * 1000)) ||
      fail "main: ${idle_cpu_ms} ms of processor time in ${idle_seconds} s of waiting"
  fi
done
grep -q 'key [0-9]* 0,77$' "$run_dir/stderr" ||
  fail "main: keypad 6 with Num Lock off did not give cursor right (0,77)"
xdotool key F7
await_exit
cmp "$run_dir/norvek1.dat" "$ref_dir/norvek1.dat" ||
  fail "main: the parameter file differs from the headless run's"
main_stderr=$run_dir/stderr
grep -q '^norvek-trace: renderer [0-9]* software$' "$main_stderr" ||
  fail "main: the window does not draw with SDL's software renderer: $(grep renderer "$main_stderr")"

# --- Run 2: Shift+A leaves like F7 and saves the defaults.
reference shift-a "{Snap}A"
start_window shift-a
await_screen "$ref_dir/ref-1.png" "start"
xdotool key shift+a
await_exit
printf '500,12.5,20,3,1,40000,11.8,45,1,100\r\n' >"$work/defaults.dat"
cmp "$run_dir/norvek1.dat" "$work/defaults.dat" ||
  fail "shift-a: the parameter file is not the 37 bytes of the defaults"

# --- Run 3: Ctrl+Break in an entry ends the run after any key, saving nothing.
reference break "5{Ctrl+Break}{Snap}x"
start_window break
xdotool key 5 ctrl+Pause
await_screen "$ref_dir/ref-1.png" "*Break*"
xdotool key x
await_exit
[[ ! -e $run_dir/norvek1.dat && ! -e $ref_dir/norvek1.dat ]] ||
  fail "break: a parameter file was written after Ctrl+Break"

# --- Run 4: the scale asked for. 3× does not fit the 1600×1200 desktop, so
# the window opens at 2× (start_window checks the size) and says so in one
# line; a scale that is no whole number from 1 to 8 is one warning and the
# automatic 2×.
for scale in 3 1.5; do
  start_window "scale-$scale" NORVEK_WINDOW_SCALE="$scale"
  xdotool key F7
  await_exit
  warnings=$(grep -c '^norvek: NORVEK_WINDOW_SCALE' "$run_dir/stderr" || true)
  ((warnings == 1)) ||
    fail "scale-$scale: $warnings warnings, not 1: $(head -c 400 "$run_dir/stderr")"
  if [[ $scale == 3 ]]; then
    grep -q 'NORVEK_WINDOW_SCALE=3 does not fit .* opens at scale 2$' "$run_dir/stderr" ||
      fail "scale-3: the cut is not said: $(head -c 400 "$run_dir/stderr")"
  fi
done

# --- Run 5: the refusal of a message to a window already gone, read as SDL
# closes its connections, is no error of the run: F7 ends it with status 0
# and nothing but the trace on standard error. (A sanitizer linked in as a library would
# otherwise insist on coming first.)
runs=5
if [[ -n $late_message ]]; then
  start_window late-message LD_PRELOAD="$late_message" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
  xdotool key F7
  await_exit
  ! grep -v '^norvek-trace: ' "$run_dir/stderr" ||
    fail "late-message: standard error holds more than the trace (above)"
  runs=6
fi

# --- The figures.
tenths() { printf '%d.%d' $(($1 / 10)) $(($1 % 10)); }
# "median M ms, worst W ms" of the numbers given (tenths of a millisecond).
summary() {
  local sorted count
  sorted=$(printf '%s\n' "$@" | sort -n)
  count=$#
  echo "median $(tenths "$(sed -n "$(((count + 1) / 2))p" <<<"$sorted")") ms," \
    "worst $(tenths "$(tail -n 1 <<<"$sorted")") ms over $count steps"
}
echo "idle: ${idle_cpu_ms} ms of processor time in ${idle_seconds} s of waiting for a key"
echo "xdotool started to page shown: $(summary "${latencies[@]}")"
echo "key taken in to page shown: $(summary "${in_program[@]}")"
echo "shows: $(grep -c ' show ' "$main_stderr") pages presented in the main run"
echo "window_e2e: $runs runs passed"
