#!/usr/bin/env bash
# The README's pictures of the window: a stored design selected in update
# mode, so that the 設計チェック frame shows its budget.
#   docs/screenshots.sh qt BUILD_DIR        -> docs/screenshot.png
#   docs/screenshots.sh win32 WINDOWS_BUILD -> docs/screenshot-windows.png
# The Windows picture needs the prefix that tests/windows/run_windows_tests.sh
# leaves in WINDOWS_BUILD/wineprefix. Run by hand; needs xvfb, xdotool,
# imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=$1
build=$(cd "$2" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ "$kind" = win32 ] && /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The scout of tests/views/driver/scenarios/check_frame.drive, as stored.
printf '%s\r\n' '"LCT-1,偵察機,20,8,12,0,10,3,6,5,5,3,3,4,4,8,10,2,8,2,8,2,4,4,8,8,2,-,1,0,-,7,0,-,8,17,1,1,30,-,9,30,-,9,30,-,10,30,-,10"' |
  iconv -f UTF-8 -t CP932 >"$work/ZORE.txt"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -dc 0-9 <"$work/display")"

version=$(cat "$build/version.txt")
title="^BattleTech MechTalvrin Ver${version//./\\.}\$"
case "$kind" in
  qt)
    cp "$build/MechTalvrin" "$work/"
    QT_QPA_PLATFORM=xcb "$work/MechTalvrin" >/dev/null 2>&1 &
    pids+=($!)
    menu=18 out=docs/screenshot.png
    ;;
  win32)
    cp "$build/MechTalvrin.exe" "$work/"
    export WINEPREFIX=$build/wineprefix WINEDEBUG=-all LANG=ja_JP.UTF-8 LOCPATH=$build/locale
    /usr/lib/wine/wine64 "$work/MechTalvrin.exe" >/dev/null 2>&1 &
    pids+=($!)
    menu=0 out=docs/screenshot-windows.png
    ;;
esac
win=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
sleep 1
# Client position of the window's client area on the screen.
read -r wx wy < <(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
if [ "$kind" = win32 ]; then
  # Wine draws its own caption and menu bar inside the X window.
  menu=$(( $(xwininfo -id "$win" | awk '/Height/ {print $2}') - 656 - 3 ))
fi
click() { xdotool mousemove $((wx + $1)) $((wy + menu + $2)) click 1; sleep 0.5; }
click 680 16       # optMode(1)
click 140 18       # cboCode: open it
xdotool key Down Return
sleep 0.5
click 404 532      # cmdSelect
xdotool mousemove 0 0
sleep 1
import -window "$win" "$out"
echo "wrote $out"
