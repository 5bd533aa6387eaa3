#!/usr/bin/env bash
# The terminal back end end to end: the calculator runs in tmux at 80×30,
# gets the keys of a headless run through send-keys, and must show the same
# screen as that run's text dump after each key. Afterwards, whether it ended
# with F7, SIGTERM, a crash signal (SIGABRT) or any other signal whose
# default action ends a process, the terminal must be as before: off the
# alternate screen, the cursor shown and with the same stty settings.
#
# Screen rule: cells are compared character by character, except that a cell
# the headless dump marks U+FFFD (line graphics, no glyph) must be any
# non-blank character on the terminal, where line graphics are drawn with
# stand-in characters.
#
# Curves: on the F2 page of the README's hop example the plots' curves are
# Braille patterns, and the |G| curve can be followed from left to right as
# one run of them; the main screen and the help pages have none.
#
# Usage: terminal_e2e.sh NORVEK. Exits 77 (skipped) where tmux is missing or
# cannot start a server. With NORVEK_TERMINAL_CAPTURE set to a file name, the
# F2 page as the terminal shows it is written there as text.
set -euo pipefail
export LC_ALL=C.UTF-8

norvek=$(realpath "$1")
skip() {
  echo "SKIP: $*"
  exit 77
}

# tmux's server detaches onto /dev/null and gives up when that is no device.
# Some sandboxes have a plain file there; as root, run in a private mount
# namespace with the real null device bound over it, leaving the machine as
# it is.
if [[ ! -c /dev/null && -z ${NORVEK_E2E_PRIVATE_NULL:-} && $EUID -eq 0 ]] &&
  command -v unshare >/dev/null 2>&1; then
  node=$(mktemp -d "${TMPDIR:-/tmp}/norvek-null.XXXXXX")/null
  if mknod -m 666 "$node" c 1 3 2>/dev/null; then
    export NORVEK_E2E_PRIVATE_NULL=1
    exec unshare -m bash -c 'mount --bind "$1" /dev/null && shift && exec bash "$@"' \
      bash "$node" "$0" "$@"
  fi
fi

command -v tmux >/dev/null || skip "tmux is not installed"

work=$(mktemp -d "${TMPDIR:-/tmp}/norvek-terminal-e2e.XXXXXX")
socket=$work/tmux.sock
tm() { tmux -S "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# The pane's program: the terminal settings before and after the run, the
# run's pid (for the signals) and its exit status. The third argument holds
# changes to the run's environment for env(1), such as "-u TERM".
cat >"$work/pane.sh" <<'PANE'
#!/bin/sh
cd "$1"
ulimit -c 0
stty -a >stty-before.txt
# shellcheck disable=SC2086
env $3 COLORTERM=truecolor sh -c 'echo $$ >norvek.pid; exec "$0" --display=terminal' "$2"
echo "EXIT=$?"
stty -a | tee stty-after.txt
echo "END"
exec sleep 600
PANE
chmod +x "$work/pane.sh"

# The headless run's text dump after `keys`, from a fresh directory.
reference() {
  local name=$1 keys=$2
  mkdir -p "$work/ref-$name"
  (cd "$work/ref-$name" && "$norvek" --display=headless --keys "$keys" --dump-text screen.txt)
}

# The pane's screen, one line per row, blanks at the end of lines dropped.
pane_text() {
  tm capture-pane -p -t "$1" | sed -e 's/ *$//'
}

# True when the pane shows the reference screen (see the rule above).
matches() {
  local session=$1 reference=$2
  local -a want got
  mapfile -t want < <(sed -e 's/ *$//' "$reference")
  mapfile -t got < <(pane_text "$session")
  local row
  for ((row = 0; row < 30; row++)); do
    local w=${want[row]:-} g=${got[row]:-}
    [[ "$w" == "$g" ]] && continue
    [[ "$w" == *$'\uFFFD'* ]] || return 1
    # Column by column; the pane's line may be cut short where blanks end it.
    local width=$((${#w} > ${#g} ? ${#w} : ${#g})) column
    for ((column = 0; column < width; column++)); do
      local wc=${w:column:1} gc=${g:column:1}
      [[ -z "$wc" ]] && wc=' '
      [[ -z "$gc" ]] && gc=' '
      if [[ "$wc" == $'\uFFFD' ]]; then
        [[ "$gc" != ' ' ]] || return 1
      else
        [[ "$wc" == "$gc" ]] || return 1
      fi
    done
  done
}

# True when c (one character) is a Braille pattern, U+2800 to U+28FF.
is_braille() {
  local code
  printf -v code '%d' "'$1"
  ((code >= 0x2800 && code <= 0x28FF))
}

# Fails when the pane shows a Braille pattern: the classic screens have no
# curves.
expect_no_braille() {
  local session=$1 name=$2 text
  text=$(pane_text "$session")
  if [[ $text =~ [$'\u2800'-$'\u28FF'] ]]; then
    fail "Braille on the classic screen after '$name': $text"
  fi
}

# The Bode plot's |G| curve as one run of Braille cells: in the plot's half
# of the screen (columns 0 to 39), from the topmost Braille cell of the
# leftmost column that has any, each next column must have a Braille cell
# next to (8-connected) one of the run in the column before, up to the
# rightmost column that has any.
expect_curve_run() {
  local session=$1
  local -a lines
  mapfile -t lines < <(pane_text "$session")
  local -A braille=()
  local row column first=-1 last=-1
  for ((row = 0; row < 30; row++)); do
    local line=${lines[row]:-}
    for ((column = 0; column < 40 && column < ${#line}; column++)); do
      is_braille "${line:column:1}" || continue
      braille[$row,$column]=1
      ((first < 0 || column < first)) && first=$column
      ((column > last)) && last=$column
    done
  done
  ((first >= 0 && last - first >= 20)) || fail "no Braille curve across the Bode plot"
  local -a run=()
  for ((row = 0; row < 30; row++)); do
    [[ -n ${braille[$row,$first]:-} ]] && run=("$row") && break
  done
  for ((column = first + 1; column <= last; column++)); do
    local -A next=()
    local r d
    for r in "${run[@]}"; do
      for d in -1 0 1; do
        [[ -n ${braille[$((r + d)),$column]:-} ]] && next[$((r + d))]=1
      done
    done
    # Cells above and below those, down a steep stretch.
    local grown=1
    while ((grown)); do
      grown=0
      for r in "${!next[@]}"; do
        for d in -1 1; do
          if [[ -n ${braille[$((r + d)),$column]:-} && -z ${next[$((r + d))]:-} ]]; then
            next[$((r + d))]=1
            grown=1
          fi
        done
      done
    done
    ((${#next[@]} > 0)) || {
      pane_text "$session"
      fail "the |G| curve breaks off before column $column (it runs from column $first)"
    }
    run=("${!next[@]}")
    unset next
  done
}

# Waits up to 10 s for the reference screen; on failure shows both.
expect_screen() {
  local session=$1 name=$2
  for ((i = 0; i < 200; i++)); do
    matches "$session" "$work/ref-$name/screen.txt" && return 0
    sleep 0.05
  done
  echo "--- expected ($name), U+FFFD = any non-blank:"
  cat "$work/ref-$name/screen.txt"
  echo "--- the terminal shows:"
  pane_text "$session"
  fail "the terminal does not show the screen after '$name'"
}

# Waits up to 10 s for the pane's program to end and checks that the
# terminal is back as it was.
expect_restored() {
  local session=$1 dir=$2 status=$3
  for ((i = 0; i < 200; i++)); do
    pane_text "$session" | grep -q '^END$' && break
    sleep 0.05
  done
  pane_text "$session" | grep -q '^END$' || fail "the run in $session did not end"
  [[ $(tm display-message -p -t "$session" '#{alternate_on}') == 0 ]] ||
    fail "$session is still on the alternate screen"
  [[ $(tm display-message -p -t "$session" '#{cursor_flag}') == 1 ]] ||
    fail "the cursor of $session is still hidden"
  diff -u "$dir/stty-before.txt" "$dir/stty-after.txt" ||
    fail "the terminal settings of $session differ after the run"
  grep -Eq '(^| )echo( |$)' "$dir/stty-after.txt" && grep -Eq '(^| )icanon( |$)' "$dir/stty-after.txt" ||
    fail "echo or icanon is off after the run"
  pane_text "$session" | grep -q "^EXIT=$status\$" ||
    fail "expected exit status $status, the pane shows: $(pane_text "$session" | grep '^EXIT=' || true)"
}

# Starts the calculator in a fresh directory in a session of its own, with
# the changes to its environment in $2.
start() {
  local session=$1 environment=${2:-}
  mkdir -p "$work/$session"
  tm new-session -d -x 80 -y 30 -s "$session" "$work/pane.sh" "$work/$session" "$norvek" \
    "$environment"
}

reference start ''
reference space ' '
reference entry ' 52{Enter}'
reference help ' 52{Enter}{F1}'
reference back ' 52{Enter}{F1}{Esc}'
reference saved ' 52{Enter}{F1}{Esc}{F7}'
# The README's hop: fv 900, fr 200, Kv 20, Ip 5, B 10, ph 45, Att 20,
# fh 25000, fe 1, then F2.
hop_keys=(1 9 0 0 Enter 2 2 0 0 Enter 3 2 0 Enter 4 5 Enter 5 1 0 Enter 6 4 5 Enter 7 2 0 Enter
  8 2 5 0 0 0 Enter 9 1 Enter)
reference analysis '1900{Enter}2200{Enter}320{Enter}45{Enter}510{Enter}645{Enter}720{Enter}825000{Enter}91{Enter}{F2}'

# The probe's session stays: a server left with no session exits, and the
# next session could reach it while it does ("server exited unexpectedly").
if ! error=$(tm new-session -d -x 80 -y 30 -s probe 'sleep 600' 2>&1); then
  # tmux's server detaches onto /dev/null and gives up when that is no device.
  [[ -c /dev/null ]] || error+=" (/dev/null is not a character device)"
  skip "tmux cannot start a server here: $error"
fi

# The keys of a session, F7 to leave.
start keys
expect_screen keys start
[[ $(tm display-message -p -t keys '#{alternate_on}') == 1 ]] || fail "no alternate screen"
# The background in 24-bit colour: palette colour 0 (0, 0, 40) is RGB 0, 0, 162.
tm capture-pane -p -e -t keys | grep -q '48;2;0;0;162' || fail "no 24-bit background colour"
expect_no_braille keys start
tm send-keys -t keys Space
expect_screen keys space
expect_no_braille keys space
tm send-keys -t keys 5 2 Enter
expect_screen keys entry
tm send-keys -t keys F1
expect_screen keys help
expect_no_braille keys help
tm send-keys -t keys Escape
expect_screen keys back
expect_no_braille keys back
tm send-keys -t keys F7
expect_restored keys "$work/keys" 0
cmp "$work/keys/norvek1.dat" "$work/ref-saved/norvek1.dat" ||
  fail "the saved inputs differ from the headless run's"

# The F2 page: its text as the headless run's, its curves in Braille.
start analysis
expect_screen analysis start
tm send-keys -t analysis "${hop_keys[@]}"
tm send-keys -t analysis F2
expect_screen analysis analysis
expect_curve_run analysis
if [[ -n ${NORVEK_TERMINAL_CAPTURE:-} ]]; then
  pane_text analysis >"$NORVEK_TERMINAL_CAPTURE"
fi
tm send-keys -t analysis Escape F7
expect_restored analysis "$work/analysis" 0

# Stopped by SIGTSTP under an interactive shell's job control, the run
# gives the terminal back (off the alternate screen, the shell's prompt
# shown); continued by the shell's fg, it is raw again, draws its screen
# anew and takes keys: F7 saves and ends it, where a terminal left cooked
# would only echo the key. Without job control (an orphaned process group,
# as the other sessions here) the stop is ignored and the run goes on.
state_of() { ps -o stat= -p "$1" 2>/dev/null || true; }
mkdir -p "$work/stopped"
tm new-session -d -x 80 -y 30 -s stopped -c "$work/stopped" \
  "env -i HOME=\"$work/stopped\" HISTFILE=/dev/null TERM=screen LC_ALL=C.UTF-8 PS1='$ ' bash --norc --noprofile -i"
tm send-keys -t stopped "sh -c 'echo \$\$ >norvek.pid; exec \"\$0\" --display=terminal' '$norvek'" Enter
expect_screen stopped start
pid=$(cat "$work/stopped/norvek.pid")
kill -TSTP "$pid"
for ((i = 0; i < 200; i++)); do
  [[ $(state_of "$pid") == T* ]] && break
  sleep 0.05
done
[[ $(state_of "$pid") == T* ]] || fail "the run did not stop on SIGTSTP"
for ((i = 0; i < 200; i++)); do
  [[ $(tm display-message -p -t stopped '#{alternate_on}') == 0 ]] && break
  sleep 0.05
done
[[ $(tm display-message -p -t stopped '#{alternate_on}') == 0 ]] ||
  fail "stopped, the run left the terminal on the alternate screen"
tm send-keys -t stopped fg Enter
expect_screen stopped start
tm send-keys -t stopped 5 2 Enter
expect_screen stopped entry
tm send-keys -t stopped F7
for ((i = 0; i < 200; i++)); do
  [[ -z $(state_of "$pid") ]] && break
  sleep 0.05
done
[[ -z $(state_of "$pid") ]] || fail "F7 did not end the run after fg: $(pane_text stopped)"
cmp "$work/stopped/norvek1.dat" "$work/ref-saved/norvek1.dat" ||
  fail "after the stop, the saved inputs differ from the headless run's"
# The orphaned case: the stop is ignored, the terminal stays the run's.
start unstopped
expect_screen unstopped start
kill -TSTP "$(cat "$work/unstopped/norvek.pid")"
tm send-keys -t unstopped 5 2 Enter
expect_screen unstopped entry
tm send-keys -t unstopped F7
expect_restored unstopped "$work/unstopped" 0

# SIGTERM ends the run with 128 + 15; SIGABRT takes the crash path
# (restore, then the default action: 128 + 6). SIGABRT rather than SIGSEGV,
# which a sanitizer build ends with its own report and status. Every other
# signal whose default action ends the process (with a core dump or
# without) restores the terminal and ends it by that signal: the shell
# shows 128 + its number.
signals=(TERM ABRT QUIT TRAP USR1 USR2 PIPE ALRM VTALRM PROF XCPU XFSZ IO SYS STKFLT PWR
  RTMIN RTMIN+5 RTMAX)
for signal in "${signals[@]}"; do
  session=signal-${signal/+/-}
  start "$session"
  expect_screen "$session" start
  kill "-$signal" "$(cat "$work/$session/norvek.pid")"
  expect_restored "$session" "$work/$session" "$((128 + $(kill -l "$signal")))"
done

# A terminal that cannot show the screen is refused with status 2 and a
# message that names the headless display; the terminal is left alone.
for environment in "TERM=dumb" "-u TERM"; do
  session=refused-${environment//[^A-Za-z]/}
  start "$session" "$environment"
  expect_restored "$session" "$work/$session" 2
  tm capture-pane -p -J -t "$session" | grep -q -- '--display=headless' ||
    fail "no word of --display=headless with $environment: $(pane_text "$session")"
done

# A locale whose character set is not UTF-8 gets ASCII only: the title
# bar's shade is ":", the schematic's lines "-", "|" and "+".
start ascii LC_ALL=C
for ((i = 0; i < 200; i++)); do
  pane_text ascii | grep -q 'Passive PLL Filter' && break
  sleep 0.05
done
screen=$(pane_text ascii)
[[ $screen == *'::::  Passive PLL Filter  ::::'* ]] || fail "no ASCII title bar: $screen"
if LC_ALL=C grep -q '[^ -~]' <<<"$screen"; then
  fail "characters beyond ASCII with LC_ALL=C: $(LC_ALL=C grep '[^ -~]' <<<"$screen")"
fi
[[ $screen == *-* && $screen == *'|'* && $screen == *+* ]] || fail "no ASCII schematic: $screen"
tm send-keys -t ascii F7
expect_restored ascii "$work/ascii" 0

echo "PASS: the terminal shows the headless screens and is restored after F7 and" \
  "SIG${signals[*]}; given back on SIGTSTP and raw again on SIGCONT; TERM=dumb and an unset TERM are refused; LC_ALL=C gets ASCII;" \
  "the F2 page's |G| curve is one run of Braille cells"
