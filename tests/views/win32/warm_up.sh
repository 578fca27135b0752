#!/usr/bin/env bash
# Before the native window tests: in a new Wine prefix the first desktops
# that Wine starts can fail to set up their display ("initialize_display_
# settings" errors, then no window at all), the later ones do not. Opens the
# window until it opens.
#   warm_up.sh DRIVER.exe EMULATOR...
set -euo pipefail
drive=$1
shift
for _ in $(seq 20); do
  if printf 'start\nshow frmTalvrin\n' | "$@" "$drive" 2>/dev/null |
    grep -q '^frmTalvrin caption=".*" open=1$'; then
    exit 0
  fi
  sleep 0.5
done
echo "no Win32 window could be opened under Wine" >&2
exit 1
