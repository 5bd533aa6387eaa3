#!/usr/bin/env bash
# The window's start with each renderer under a virtual X display (Xvfb):
# the time from starting the program to its first page presented (from its
# NORVEK_TRACE_SHOW trace), its threads at that moment, and its peak memory
# (maximum resident set size from /usr/bin/time). Each run is ended with
# SIGTERM once the page is shown.
#
#   bench/window_start.sh NORVEK [RENDERER...]
#
# RENDERER is a value for NORVEK_WINDOW_RENDERER; "default" leaves it unset
# (SDL's software renderer). Default: default opengl. NORVEK_BENCH_RUNS (21)
# runs of each; medians are printed.
set -euo pipefail

[[ $# -ge 1 && -x $1 ]] || {
  echo "usage: $0 NORVEK [RENDERER...]" >&2
  exit 2
}
norvek=$(realpath "$1")
shift
renderers=("$@")
((${#renderers[@]} > 0)) || renderers=(default opengl)
runs=${NORVEK_BENCH_RUNS:-21}
for tool in Xvfb /usr/bin/time; do
  command -v "$tool" >/dev/null || {
    echo "$tool is not installed" >&2
    exit 2
  }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/norvek-window-start.XXXXXX")
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || {
  echo "Xvfb did not start" >&2
  exit 1
}
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One run: prints "first-frame-ms threads max-rss-kB".
one_run() {
  local renderer=$1 dir=$work/run start shown time_pid pid threads
  rm -rf "$dir" && mkdir "$dir"
  local environment=(env -u NORVEK_WINDOW_RENDERER -u NORVEK_WINDOW_SCALE NORVEK_TRACE_SHOW=1)
  [[ $renderer == default ]] || environment+=(NORVEK_WINDOW_RENDERER="$renderer")
  start=$(date +%s%6N)
  (cd "$dir" && exec /usr/bin/time -f '%M' -o "$dir/time" "${environment[@]}" "$norvek" \
    --display=window 2>"$dir/stderr") &
  time_pid=$!
  for _ in $(seq 400); do
    shown=$(awk '$2 == "show" { print $3; exit }' "$dir/stderr" 2>/dev/null)
    [[ -n $shown ]] && break
    sleep 0.025
  done
  pid=$(pgrep -P "$time_pid" -n || true)
  [[ -n $pid ]] && pid=$(pgrep -P "$pid" -n || echo "$pid")
  threads=$(find "/proc/$pid/task" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)
  [[ -n $pid ]] && kill -TERM "$pid"
  wait "$time_pid" 2>/dev/null || true
  [[ -n $shown ]] || {
    echo "no page was shown: $(head -c 300 "$dir/stderr")" >&2
    exit 1
  }
  echo "$(((shown - start) / 1000)) $threads $(tail -n 1 "$dir/time")"
}

for renderer in "${renderers[@]}"; do
  : >"$work/results"
  for _ in $(seq "$runs"); do one_run "$renderer" >>"$work/results"; done
  printf '%-10s first frame %4s ms  threads %3s  peak memory %6s kB  (medians of %d runs)\n' \
    "$renderer" "$(cut -d' ' -f1 "$work/results" | median)" \
    "$(cut -d' ' -f2 "$work/results" | median)" "$(cut -d' ' -f3 "$work/results" | median)" "$runs"
done
