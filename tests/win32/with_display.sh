#!/usr/bin/env bash
# Runs a command that shows a Win32 window under Wine. Wine's window system
# needs an X display: without one, a private Xvfb for the command's run.
# Exit 77 (skipped) when there is neither.
#   with_display.sh COMMAND...
# The command's output goes through a file: Wine programs that it starts
# (a desktop's explorer, device services) can outlive it, and must not hold
# the caller's pipe open.
set -euo pipefail
work=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  if ! command -v Xvfb >/dev/null; then
    echo "no X display and no Xvfb: a window cannot be shown" >&2
    exit 77
  fi
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(head -1 "$work/display")
fi
status=0
"$@" >"$work/out" 2>&1 </dev/null || status=$?
cat "$work/out"
exit "$status"
