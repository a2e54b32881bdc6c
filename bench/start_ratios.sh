#!/usr/bin/env bash
# Start-up with a full programme table against what it is measured by, side by side in one run so
# that a busy machine slows both alike:
#   1. the main window shown with a full table (32767 programmes) against a bare Qt Widgets main
#      window with one button (bench_bare_window), on a private Xvfb with openbox;
#   2. duskplan --pdf with that full table against the same with an empty progs.txt, no display;
#   3. the peak memory of both runs of 1 and 2 with the full table against the empty one;
#   4. duskplan --pdf with a full channels.txt (32767 channels) and the full table against the same
#      empty run as in 2 (the usual channels.txt, an empty progs.txt).
# The runs alternate; each figure is the median of RUNS runs, every run a new process. Wall time is
# what the user waits for, but on a shared machine it mostly measures the other work: the processor
# time (user and system) each process used up to that moment is given beside it.
#   bench/start_ratios.sh BUILD_FOLDER [RUNS]   (needs xvfb, openbox and x11-utils; BUILD_FOLDER with
#                                               the benchmarks built: -DDUSKPLAN_BENCH=ON, best Release)
set -euo pipefail
# shellcheck source=private_display.sh
. "$(dirname "$0")/private_display.sh"
build=$(realpath "$1")
runs=${2:-11}
caption="Duskplan  v0.06 (2007/11/23)"
bare_caption="Bare Qt window"

work=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
events_pid=""
cleanup() {
  [ -n "$events_pid" ] && kill "$events_pid" 2>/dev/null
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_private_display
if [ -z "${BENCH_DISPLAY:-}" ]; then
  DISPLAY=$display openbox >/dev/null 2>&1 &
  openbox_pid=$!
  sleep 1
fi
# xev reports every window mapped on the root window: openbox maps a window's frame there when it shows
# the window. A run looks for its window only then (and every 50 ms as a safeguard), so that measuring
# takes hardly any processor time from what is measured: on two cores, a loop of xwininfo took most
# of one.
exec {events}< <(DISPLAY=$display stdbuf -oL xev -root -event substructure 2>/dev/null)
events_pid=$!

# full/: channels.txt and a full progs.txt whose typical week starts this evening; empty/: the same
# channels.txt and an empty progs.txt.
# full_channels/: the full progs.txt with a full channels.txt.
mkdir "$work/full" "$work/empty" "$work/full_channels"
"$build/bench/bench_duskplan" --write-full-guide "$work/full" >/dev/null
cp "$work/full/channels.txt" "$work/empty/channels.txt"
: >"$work/empty/progs.txt"
"$build/bench/bench_duskplan" --write-full-channels "$work/full_channels" >/dev/null
cp "$work/full/progs.txt" "$work/full_channels/progs.txt"
for folder in full empty full_channels; do cp "$build/duskplan" "$work/$folder/duskplan"; done
echo "progs.txt: $(wc -c <"$work/full/progs.txt") bytes; load: $(cut -d' ' -f1-3 /proc/loadavg)"

# /usr/bin/time's last line "user system peak" as "cpu_ms peak_kB".
cpu_and_peak() { tail -n 1 "$1" | awk '{ printf "%d %d", ($1 + $2) * 1000, $3 }'; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts a program with windows and prints the milliseconds until its window titled $2 is viewable,
# then, once it has been ended, its processor time in milliseconds and its peak memory in kB.
window_run() {
  local program=$1 title=$2 peak=$work/peak start shown pid child event
  while read -r -t 0.01 -u "$events" _; do :; done # the events of earlier runs
  start=$(now_ms)
  DISPLAY=$display QT_QPA_PLATFORM=xcb /usr/bin/time -f "%U %S %M" -o "$peak" "$program" >/dev/null 2>&1 &
  pid=$!
  until DISPLAY=$display xwininfo -name "$title" 2>/dev/null | grep -q IsViewable; do
    kill -0 "$pid" 2>/dev/null || { echo "$program ended before its window showed" >&2; exit 1; }
    while read -r -t 0.05 -u "$events" event; do [[ $event == MapNotify* ]] && break; done
  done
  shown=$(now_ms)
  child=$(pgrep -P "$pid")
  kill "$child"
  wait "$pid" 2>/dev/null || true
  echo "$((shown - start)) $(cpu_and_peak "$peak")"
}

# Runs duskplan --pdf in a folder without a display; prints its milliseconds, its processor time in
# milliseconds and its peak memory in kB.
pdf_run() {
  local folder=$1 peak=$work/peak start end
  start=$(now_ms)
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/time -o "$peak" \
    -f "%U %S %M" "$folder/duskplan" --pdf "$folder/guide.pdf" >/dev/null 2>&1 ||
    { echo "duskplan --pdf failed in $folder" >&2; exit 1; }
  end=$(now_ms)
  echo "$((end - start)) $(cpu_and_peak "$peak")"
}

declare -A ms cpu kb
record() { # name, "ms cpu_ms kB"
  local figures=($2)
  ms[$1]+="${figures[0]} "
  cpu[$1]+="${figures[1]} "
  kb[$1]+="${figures[2]} "
}

# One warm-up round, so that every program's files are in the disk cache.
window_run "$build/bench/bench_bare_window" "$bare_caption" >/dev/null
window_run "$work/full/duskplan" "$caption" >/dev/null
pdf_run "$work/full" >/dev/null
for run in $(seq 1 "$runs"); do
  record bare "$(window_run "$build/bench/bench_bare_window" "$bare_caption")"
  record window_full "$(window_run "$work/full/duskplan" "$caption")"
  record window_empty "$(window_run "$work/empty/duskplan" "$caption")"
  record pdf_full "$(pdf_run "$work/full")"
  record pdf_empty "$(pdf_run "$work/empty")"
  record pdf_full_channels "$(pdf_run "$work/full_channels")"
done

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

for name in bare window_full window_empty pdf_full pdf_empty pdf_full_channels; do
  printf '%-18s wall median %5d ms  processor median %4d ms  peak memory median %d kB\n' "$name" \
    "$(median <<<"${ms[$name]}")" "$(median <<<"${cpu[$name]}")" "$(median <<<"${kb[$name]}")"
  echo "                   wall times: ${ms[$name]% }"
done
m() { median <<<"${ms[$1]}"; }
c() { median <<<"${cpu[$1]}"; }
k() { median <<<"${kb[$1]}"; }
echo "ratios (wall time, processor time):"
echo "window shown, full table / bare Qt window:   $(ratio "$(m window_full)" "$(m bare)")  $(ratio "$(c window_full)" "$(c bare)")   (goal 1.3)"
echo "window shown, empty table / bare Qt window:  $(ratio "$(m window_empty)" "$(m bare)")  $(ratio "$(c window_empty)" "$(c bare)")   (goal 1.15)"
echo "--pdf, full table / empty progs.txt:         $(ratio "$(m pdf_full)" "$(m pdf_empty)")  $(ratio "$(c pdf_full)" "$(c pdf_empty)")   (goal 1.2, processor time)"
echo "--pdf, both files full / empty progs.txt:    $(ratio "$(m pdf_full_channels)" "$(m pdf_empty)")  $(ratio "$(c pdf_full_channels)" "$(c pdf_empty)")   (goal 1.5, processor time)"
echo "peak memory of the window, full / empty:     $(ratio "$(k window_full)" "$(k window_empty)")   (goal 1.2)"
echo "peak memory of --pdf, full / empty:          $(ratio "$(k pdf_full)" "$(k pdf_empty)")   (goal 1.2)"
echo "load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
