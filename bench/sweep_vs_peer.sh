#!/usr/bin/env bash
# norvek sweep's speed as ratios measured in one run, side by side:
#
#   scaling   10^6 points with fc and PM to /dev/null on one thread, and on
#             every processor this process may use (aim: at least 10x);
#   peer      the same sweep on every processor against its numpy peer
#             (Debian's python3-numpy), vectorised in float64 on one core,
#             which computes the same designs and writes nothing: the
#             sweep's wall time, start and writing included, against the
#             peer's compute alone (aim: below 1);
#   rows      JSON Lines against the CSV, per row (aim: at most 1.2x);
#   memory    resident memory for 10^7 points streamed to /dev/null.
#
# hyperfine (Debian package hyperfine) runs the commands, interleaved
# warm-ups included, so that a shared machine's load falls on all of them.
#
#   bench/sweep_vs_peer.sh [NORVEK]   (default build/default/src/app/norvek)
#
# NORVEK_BENCH_RUNS (5) sets hyperfine's runs of each command.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
norvek=$(realpath "${1:-$here/../build/default/src/app/norvek}")
runs=${NORVEK_BENCH_RUNS:-5}
for tool in hyperfine /usr/bin/python3; do
  command -v "$tool" >/dev/null || {
    echo "$tool is not installed (apt-get install hyperfine python3-numpy)" >&2
    exit 2
  }
done
dir=$(mktemp -d "${TMPDIR:-/tmp}/norvek-peer.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cd "$dir"

axes=(bw=0.5:50:1000:log ph=30:70:1000)
sweep="$norvek sweep --vary ${axes[0]} --vary ${axes[1]} --figures fc,PM"
peer="/usr/bin/python3 $here/sweep_peer.py --grid ${axes[*]}"
echo "machine: $(nproc) processors for this process, load $(cut -d' ' -f1-3 /proc/loadavg)"

hyperfine -N --warmup 1 --runs "$runs" --output=null --export-json times.json \
  "$sweep --threads 1" "$sweep" "$sweep --json" "$peer"
# The peer's own clock, around its compute alone, in as many runs.
for _ in $(seq "$runs"); do $peer; done | tee peer.txt

python3 - times.json peer.txt <<'PY'
import json, re, statistics, sys
one, every, json_lines, peer_process = (r["median"] for r in json.load(open(sys.argv[1]))["results"])
peer = statistics.median(float(re.search(r"in ([0-9.]+) s", line).group(1))
                         for line in open(sys.argv[2]))
print(f"scaling:   {one:.3f} s on one thread, {every:.3f} s on every processor: "
      f"{one / every:.1f}x (aim: at least 10x)")
print(f"peer:      {every:.3f} s against the peer's compute {peer:.3f} s "
      f"(its process {peer_process:.3f} s): {every / peer:.2f} (aim: below 1)")
print(f"rows:      JSON Lines {json_lines:.3f} s against CSV {every:.3f} s: "
      f"{json_lines / every:.2f}x per row (aim: at most 1.2x)")
PY

echo "resident memory, 10^7 points with fc and PM, the rows streamed to /dev/null:"
/usr/bin/time -v "$norvek" sweep --vary bw=0.5:50:10000:log --vary ph=30:70:1000 \
  --figures fc,PM 2>&1 >/dev/null | grep -E "Maximum resident|Elapsed"
echo "machine load afterwards: $(cut -d' ' -f1-3 /proc/loadavg)"
