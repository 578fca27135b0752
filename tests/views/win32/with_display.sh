#!/usr/bin/env bash
# Runs a command that shows a Win32 window under Wine. Wine's window system
# needs an X display: without one, a private Xvfb for the command's run.
# Exit 77 (skipped) when there is neither.
#   with_display.sh COMMAND...
# The command's output goes through a file: Wine programs that it starts
# (a desktop's explorer, device services) can outlive it, and must not hold
# the caller's pipe open.
set -euo pipefail
# shellcheck source=tests/windows/wine_gui_env.sh
source "$(dirname "$0")/../../windows/wine_gui_env.sh"
work=$(mktemp -d)
cleanup() {
  wine_gui_stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  if ! command -v Xvfb >/dev/null; then
    echo "no X display and no Xvfb: a window cannot be shown" >&2
    exit 77
  fi
  wine_gui_start_xvfb
fi
status=0
"$@" >"$work/out" 2>&1 </dev/null || status=$?
cat "$work/out"
exit "$status"
