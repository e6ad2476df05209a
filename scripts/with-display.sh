#!/usr/bin/env bash
# Runs a command with an X display: the caller's own, or a private Xvfb started for the command.
set -euo pipefail

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$@"
fi

# Xvfb picks a free display number itself and reports it, so parallel runs never collide.
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$fifo"' EXIT

read -r -t 30 display_number <"$fifo"
export DISPLAY=":${display_number}"

for _ in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

"$@"
