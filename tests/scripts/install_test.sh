#!/usr/bin/env bash
# cmake --install puts the program in <prefix>/bin, where the PATH finds it,
# and its modules where the program finds them under that prefix (the PNG
# renderer draws a plot), with its manual page and bash completion.
# Usage: install_test.sh BUILD_DIRECTORY
set -euo pipefail
prefix=$(mktemp -d "${TMPDIR:-/tmp}/norvek-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
[[ -x $prefix/bin/norvek ]] || { echo "FAIL: no $prefix/bin/norvek" >&2; exit 1; }
cd "$prefix"
PATH="$prefix/bin:$PATH" norvek calc >/dev/null 2>&1 || { echo "FAIL: norvek calc" >&2; exit 1; }
PATH="$prefix/bin:$PATH" norvek analyze --bode "$prefix/bode.png" >/dev/null 2>"$prefix/err" ||
  { echo "FAIL: norvek analyze --bode bode.png: $(cat "$prefix/err")" >&2; exit 1; }
[[ $(head -c 8 "$prefix/bode.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
  { echo "FAIL: bode.png is not a PNG file" >&2; exit 1; }
# The manual page where man finds it under the prefix, and the completion
# where bash-completion looks for it.
if [[ -f $1/doc/norvek.1 ]]; then
  [[ $(MANPATH="$prefix/share/man" man -w norvek) == "$prefix/share/man/man1/norvek.1.gz" ]] ||
    { echo "FAIL: man -w norvek does not find $prefix/share/man/man1/norvek.1.gz" >&2; exit 1; }
fi
[[ -f $prefix/share/bash-completion/completions/norvek ]] ||
  { echo "FAIL: no share/bash-completion/completions/norvek" >&2; exit 1; }
echo "installed: $(PATH="$prefix/bin:$PATH" norvek --version)"
