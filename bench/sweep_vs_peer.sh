#!/usr/bin/env bash
# norvek sweep against its numpy peer, side by side in one run: the same
# 10^6 designs (the built-in inputs at Att = 27 dB, B over 0.2..1.2 kHz and
# ph over 30..70 degrees, 1000 values each), the classic results (the
# calculator's own, bit for bit) with fc and PM of the classic network, as a
# CSV file, process start included, on every core; the peer (Debian's
# python3-numpy) in float64. Then the sweep's scaling over 1, 2, 4 and 8
# threads and its resident memory for 10^7 points.
# Usage: bench/sweep_vs_peer.sh [NORVEK]   (default build/default/src/app/norvek)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
norvek=$(realpath "${1:-$here/../build/default/src/app/norvek}")
dir=$(mktemp -d "${TMPDIR:-/tmp}/norvek-peer.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cd "$dir"
grid=(--att 27 --vary bw=0.2:1.2:1000 --vary ph=30:70:1000)
sweep="$norvek sweep ${grid[*]} --figures fc,PM --csv rows.csv"
peer="/usr/bin/python3 $here/sweep_peer.py --grid 1000"
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

if command -v hyperfine >/dev/null; then
  hyperfine --warmup 1 --runs 5 -N "$sweep" "$peer"
else
  for command in "$sweep" "$peer"; do
    for run in 1 2 3; do /usr/bin/time -f "%e s wall: $command" $command >/dev/null 2>>times.txt; done
  done
  grep wall times.txt
fi
echo "rows: $(($(wc -l <rows.csv) - 1)), CSV $(du -h rows.csv | cut -f1)"

echo "scaling, 10^5 points with fc, PM and lock:"
for threads in 1 2 4 8; do
  /usr/bin/time -f "  $threads threads: %e s" "$norvek" sweep "${grid[@]/1000/316}" --threads "$threads" \
    --csv scale.csv 2>&1 | grep threads
done

echo "resident memory, 10^7 points with fc and PM, the rows streamed to /dev/null:"
/usr/bin/time -v "$norvek" sweep --att 27 --vary bw=0.2:1.2:10000 --vary ph=30:70:1000 \
  --figures fc,PM 2>&1 >/dev/null | grep -E "Maximum resident|Elapsed"
echo "machine load afterwards: $(cut -d' ' -f1-3 /proc/loadavg)"
