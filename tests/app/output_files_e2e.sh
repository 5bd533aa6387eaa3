#!/usr/bin/env bash
# The built program's files on a real disk, where the fake file system
# cannot stand in: one file under two names, hard links and owners,
# concurrent saves, and resource limits. Every wait is bounded.
# Usage: output_files_e2e.sh NORVEK
set -uo pipefail
norvek=$(realpath "$1")
dir=$(mktemp -d "${TMPDIR:-/tmp}/norvek-files.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }

# One file by another name: through a symbolic link, or a path that
# reaches it through "..".
"$norvek" calc --save --fv 2450 >/dev/null 2>&1 || fail "calc --save"
cp norvek1.dat saved.dat
mkdir sub
ln -s norvek1.dat link.dat
for args in "analyze --spice link.dat" "analyze --bode sub/../b.svg --step b.svg" \
  "sweep --vary bw=1:2 --csv sub/../norvek1.dat"; do
  status=0
  # shellcheck disable=SC2086 # the words are the arguments
  "$norvek" $args >out.txt 2>err.txt || status=$?
  [[ $status == 2 ]] || fail "$args: status $status"
  grep -q 'name the same file$' err.txt || fail "$args says: $(cat err.txt)"
  [[ ! -s out.txt ]] || fail "$args computed before refusing"
done
cmp -s norvek1.dat saved.dat || fail "the parameter file was changed"
[[ -L link.dat && ! -e b.svg ]] || fail "a file was written"

# A file of two names is written where it stands, so both names see the
# save; a file of another owner keeps its owner and group where the run
# may give them (as root).
rm -f norvek1.dat*
"$norvek" calc --save >/dev/null 2>&1
ln norvek1.dat other.dat
"$norvek" calc --save --fv 2450 >/dev/null
cmp -s norvek1.dat other.dat || fail "the other name of the file was left behind"
[[ $(stat -c %h norvek1.dat) == 2 ]] || fail "the file lost a name"
rm other.dat
if [[ $(id -u) == 0 ]] && chown nobody:nogroup norvek1.dat 2>/dev/null; then
  "$norvek" calc --save --fv 900 >/dev/null
  [[ $(stat -c %U:%G norvek1.dat) == nobody:nogroup ]] ||
    fail "the owner became $(stat -c %U:%G norvek1.dat)"
fi
[[ -z $(ls -- norvek1.dat.* 2>/dev/null) ]] || fail "files were left: $(ls)"

# Two runs saving over a file neither could load: each keeps what stood
# there aside under a name of its own, so the unloadable original is
# never lost however they interleave.
for i in $(seq 60); do
  rm -f norvek1.dat*
  echo "$i,2,3" >norvek1.dat
  "$norvek" calc --save >/dev/null 2>&1 &
  first=$!
  "$norvek" calc --save >/dev/null 2>&1 &
  second=$!
  wait "$first" "$second"
  grep -qx "$i,2,3" norvek1.dat.bad* || fail "race $i lost the original: $(ls)"
done

# Out of memory, or a thread that cannot start for want of it: said in
# words, status 1, and the files begun are removed. A sanitized build
# reserves more address space than any such limit leaves (NORVEK_SANITIZED
# says so where the sanitizer is linked in statically, as clang does).
if [[ -z ${NORVEK_SANITIZED:-} ]] && ! ldd "$norvek" 2>/dev/null | grep -q 'libasan\|libtsan'; then
  limited() { (ulimit -v "$1" && shift && timeout 60 "$norvek" "$@" >/dev/null 2>err.txt); }
  rm -f ./*.cir* ./*.csv*
  status=0
  limited 100000 analyze --tolerance C=5% --samples 1000000 --spice s.cir || status=$?
  [[ $status == 1 ]] || fail "out of memory: status $status"
  grep -qx 'norvek: out of memory' err.txt || fail "out of memory says: $(cat err.txt)"
  status=0
  limited 1000000 sweep --vary bw=1:20:5000 --threads 1024 --csv c.csv || status=$?
  [[ $status == 1 ]] || fail "no thread: status $status"
  grep -qx 'norvek: a thread could not be started: Resource temporarily unavailable' err.txt ||
    fail "no thread says: $(cat err.txt)"
  [[ -z $(ls -- *.cir* *.csv* 2>/dev/null) ]] || fail "files were left: $(ls)"
fi
