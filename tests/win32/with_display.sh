#!/usr/bin/env bash
# Runs a command that shows a Win32 window under Wine. Wine's window system
# needs an X display: without one, a private Xvfb for the command's run.
# Exit 77 (skipped) when there is neither.
#   with_display.sh COMMAND...
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  if ! command -v Xvfb >/dev/null; then
    echo "no X display and no Xvfb: a window cannot be shown" >&2
    exit 77
  fi
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" 2>/dev/null &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$number"' EXIT
  for _ in $(seq 200); do
    [ -s "$number" ] && break
    sleep 0.05
  done
  [ -s "$number" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(head -1 "$number")
fi
status=0
"$@" || status=$?
exit "$status"
