#!/usr/bin/env bash
# The manual page renders without a warning, has its sections, and lists,
# under each command, exactly the options that command's --help lists.
# Usage: man_page_test.sh PROGRAM PAGE
set -euo pipefail
program=$(realpath "$1") page=$2
source "$(dirname "$0")/help_options.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/norvek-man.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$work/page" 2>"$work/warnings"
[[ -s $work/warnings ]] && fail "man --warnings: $(cat "$work/warnings")"

for section in NAME SYNOPSIS DESCRIPTION COMMANDS KEYS FILES ENVIRONMENT 'EXIT STATUS' EXAMPLES; do
  grep -qx "$section" "$work/page" || fail "no section $section"
done

# The option names of the subsection headed HEADING: the names on its term
# lines, each an option's names and value at the list's indent, with the
# description indented under it.
page_options() {
  awk -v heading="$1" '
    /^   [^ ]/ { on = substr($0, 4) == heading; term = ""; next }
    /^[^ ]/ { on = 0 }
    on && term != "" && /^           [^ ]/ { n = split(term, terms, ", ");
                                            for (i = 1; i <= n; i++) {
                                              split(terms[i], word, " "); print word[1] } }
    { term = on && /^       -/ ? substr($0, 8) : "" }' "$work/page"
}

# compare HEADING [COMMAND]
compare() {
  local what=$1
  shift
  help_options "$program" "$@" | sort >"$work/help"
  page_options "$what" | sort >"$work/man"
  [[ -s $work/help ]] || fail "$what: --help lists no option"
  if ! diff -u --label "$what --help" --label "$what in the manual page" \
    "$work/help" "$work/man" >"$work/diff"; then
    fail "$what: the options differ"
    cat "$work/diff" >&2
  fi
}

compare "norvek (the calculator)"
for command in $(help_commands "$program"); do
  compare "norvek $command" "$command"
  grep -q "^       norvek $command \[options\]" "$work/page" || fail "$command not in SYNOPSIS"
done

# The examples of the commands run as printed, in an empty directory, each
# with every input it needs: none leans on a parameter file that is not
# there. Each command has one.
examples() {
  awk '/^EXAMPLES$/ { on = 1; next }
       /^[^ ]/ { on = 0 }
       on && !more && /^ +norvek / { sub(/^ +/, ""); line = $0; more = /\\$/; if (!more) print line; next }
       on && more { sub(/^ +/, ""); line = line " " $0; more = /\\$/; if (!more) print line }' \
    "$work/page" | sed 's/ \\ / /g'
}
mkdir "$work/run"
examples >"$work/examples"
for command in $(help_commands "$program"); do
  grep -q "^norvek $command " "$work/examples" || fail "no example of $command"
done
while read -r example; do
  [[ $example =~ ^norvek\ (analyze|sweep|optimize) ]] || continue
  status=0
  (cd "$work/run" && eval "\"\$program\" ${example#norvek }") >/dev/null 2>"$work/stderr" || status=$?
  ((status == 0)) || fail "status $status: $example: $(head -c 300 "$work/stderr")"
  ! grep -q 'using the defaults' "$work/stderr" || fail "it leans on the defaults: $example"
done <"$work/examples"

((failures == 0)) || exit 1
echo "manual page: $(wc -l <"$work/page") lines, the options of $(help_commands "$program" | wc -l) commands and the calculator"
