#!/usr/bin/env bash
# Plays a scenario through talvrin-drive-win32 (the real Win32 window) under
# Wine; run_scenario.sh compares its transcript with the text driver's.
# Wine's window system needs an X display: without one, this test starts its
# own Xvfb. Exit 77 (skipped) when there is neither.
#   native_scenario.sh DRIVER.exe SCENARIO_BASE EMULATOR...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  if ! command -v Xvfb >/dev/null; then
    echo "no X display and no Xvfb: the native window cannot be shown" >&2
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
"$here/../scenarios/run_scenario.sh" "$@"
