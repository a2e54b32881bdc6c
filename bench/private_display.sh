# Sourced by the start-up scripts: starts a private Xvfb on the first free display number from :140
# and waits until it answers. Sets display and xvfb_pid; the caller's clean-up kills xvfb_pid.
# With BENCH_DISPLAY set (such as :63), that display is used as it is, window manager and all.
start_private_display() {
  display=""
  xvfb_pid=""
  if [ -n "${BENCH_DISPLAY:-}" ]; then display=$BENCH_DISPLAY; return; fi
  for n in $(seq 140 199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free display number" >&2; exit 1; }
  # -noreset: without it the server resets whenever its last client leaves, and the next run, started
  # right after, may fail to connect while it does.
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do DISPLAY=$display xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done
}
