#!/usr/bin/env bash
# Start-up time: from starting the program to its main window shown on the screen, with a full
# programme table (32767 programmes, a typical week from this evening on), on a private Xvfb. Every
# run is a new process; the first also meets the files and libraries outside the disk cache, if they
# were not read recently.
#   bench/cold_start.sh BUILD_FOLDER [RUNS]     (needs xvfb and x11-utils; BUILD_FOLDER with the
#                                               benchmark built: -DDUSKPLAN_BENCH=ON)
set -euo pipefail
# shellcheck source=private_display.sh
. "$(dirname "$0")/private_display.sh"
build=$(realpath "$1")
runs=${2:-15}
caption="Duskplan  v0.06 (2007/11/23)"

folder=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT

start_private_display

cp "$build/duskplan" "$folder/duskplan"
"$build/bench/bench_duskplan" --write-full-guide "$folder" >/dev/null
echo "progs.txt: $(wc -c < "$folder/progs.txt") bytes"

times=()
for run in $(seq 1 "$runs"); do
  start=$(date +%s%N)
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$folder/duskplan" >/dev/null 2>&1 &
  pid=$!
  until DISPLAY=$display xwininfo -name "$caption" 2>/dev/null | grep -q IsViewable; do
    kill -0 "$pid" 2>/dev/null || { echo "duskplan ended before its window showed" >&2; exit 1; }
  done
  shown=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  ms=$(( (shown - start) / 1000000 ))
  times+=("$ms")
  echo "run $run: ${ms} ms"
done
printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "median %d ms, fastest %d ms, slowest %d ms\n", t[int((NR + 1) / 2)], t[1], t[NR] }'
