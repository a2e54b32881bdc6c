#!/bin/sh
# Stops the private CUPS server that start_cups.sh started and removes the cups-pdf settings file
# it wrote. The state folder stays, so that a failed test's jobs and logs can still be read.
# Usage: stop_cups.sh STATE_DIR SOCKET INSTANCE
set -eu
state=$1
socket=$2
instance=$3

running() { # a zombie no longer serves, even while nobody has reaped it
    [ -d "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null
}

if [ -f "$state/cupsd.pid" ]; then
    pid=$(cat "$state/cupsd.pid")
    # Only the server this folder started: its command line names this folder's configuration.
    if running "$pid" && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qF "$state/etc/cupsd.conf"; then
        kill -TERM "$pid"
        tries=0
        while running "$pid" && [ $tries -lt 100 ]; do
            tries=$((tries + 1))
            sleep 0.1
        done
    fi
    rm -f "$state/cupsd.pid"
fi
rm -f "$socket"
if [ -w /etc/cups ]; then
    rm -f "/etc/cups/cups-pdf-$instance.conf"
fi
