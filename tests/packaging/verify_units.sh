#!/usr/bin/env bash
# The weekly job's service and timer as the user's systemd reads them, and the service's own command run
# as the service runs it, for a copy of the program in a folder whose name needs quoting in a unit.
#   verify_units.sh UNIT_DIR PROGRAM BUILT_PROGRAM
# UNIT_DIR holds the units made for PROGRAM's path; the program built is copied there, into a folder
# of its own, which is its data folder.
set -euo pipefail
units=$1 program=$2 built=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir -p "$(dirname "$program")"
rm -rf "$(dirname "$program")"/*
cp "$built" "$program"

# systemd-analyze reads units as the user's manager would, which wants a runtime folder of its own.
if ! out=$(XDG_RUNTIME_DIR=$scratch systemd-analyze --user verify --man=no \
  "$units/duskplan-weekly.timer" "$units/duskplan-weekly.service" 2>&1) || [ -n "$out" ]; then
  echo "systemd does not take the units as they are:"
  echo "$out"
  exit 1
fi

# The service's command line, unquoted as systemd unquotes it: "%%" is "%", the quotes hold spaces.
exec_line=$(sed -n 's/^ExecStart=//p' "$units/duskplan-weekly.service")
exec_line=${exec_line//%%/%}
eval "set -- $exec_line"
[ "$1" = "$program" ] || { echo "the service runs \"$1\", not the program \"$program\""; exit 1; }

folder=$(dirname "$program")
printf 'CHANNELS\n{\n  1 "BBC1", "BBC One"\n}\n' >"$folder/channels.txt"
printf 'DATE 2026/12/18\n{\n  programme BBC1, 21h00-22h00, "News"\n}\n' >"$folder/progs.txt"
printf 'when = Friday 18:00\npdf = guide.pdf\n' >"$folder/weekly.txt"
chmod go-w "$folder/weekly.txt"
# A job with nothing to tell writes nothing on standard error; it says on standard output what it did.
QT_QPA_PLATFORM= "$@" >"$scratch/out" 2>"$scratch/err" || { echo "the service's command failed:"; cat "$scratch/err"; exit 1; }
[ ! -s "$scratch/err" ] || { echo "the service's command wrote on standard error:"; cat "$scratch/err"; exit 1; }
grep -q "weekly job is done" "$scratch/out" || { echo "the service's command did not say it was done:"; cat "$scratch/out"; exit 1; }
head -c 5 "$folder/guide.pdf" | grep -q '%PDF-' || { echo "no PDF was written"; exit 1; }
grep -q '^done ' "$folder/weekly-done.txt" || { echo "the job did not note that it ran"; exit 1; }
# Its next start, a quarter of an hour on, finds nothing due and says nothing at all.
"$@" >"$scratch/out" 2>&1
[ ! -s "$scratch/out" ] || { echo "a check with nothing due said:"; cat "$scratch/out"; exit 1; }
echo "the units are valid, and the service's command does the week's job and then waits for the next"
