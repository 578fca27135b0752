#!/usr/bin/env bash
# First frame of the native window (build-windows/MechTalvrin.exe) under Wine
# against a bare Win32 window of the same size, measured from outside with
# the Linux build's frame_probe on a private X server. Run by hand:
#   ninja -C build frame_probe
#   ninja -C build-windows MechTalvrin bare_window_win32
#   bench/startup/run_win32_startup.sh build build-windows [runs]
# Uses build-windows/wineprefix (made by tests/windows/run_windows_tests.sh).
# Both programs pay Wine's own start; the ratio is what the window adds.
set -euo pipefail

build=$(realpath "${1:-build}")
win=$(realpath "${2:-build-windows}")
runs=${3:-9}
probe=$build/bench/startup/frame_probe
for f in "$probe" "$win/MechTalvrin.exe" "$win/bare_window_win32.exe"; do
  [ -e "$f" ] || { echo "missing $f" >&2; exit 2; }
done
[ -d "$win/wineprefix" ] || { echo "no Wine prefix in $win: run the Windows tests first" >&2; exit 2; }
wine=/usr/lib/wine/wine64
unset LC_ALL LC_CTYPE LANGUAGE
export WINEPREFIX=$win/wineprefix WINEDEBUG=-all LOCPATH=$win/locale LANG=ja_JP.UTF-8

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -br 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -dc 0-9 <"$work/display")"

# A data file, so that no message box holds the window up.
cp "$win/MechTalvrin.exe" "$win/bare_window_win32.exe" "$work/"
printf '"TST-1,Test,20,6,9,0,10,3,6,5,5,3,3,4,4,8,10,3,8,2,8,2,6,6,8,8,2,-,7"\r\n' \
  >"$work/ZORE.txt"
run_app() { (cd "$work" && "$probe" "BattleTech MechTalvrin Ver1.07" "$wine" ./MechTalvrin.exe); }
run_bare() { (cd "$work" && "$probe" bare_window_win32 "$wine" ./bare_window_win32.exe); }
run_app >/dev/null
run_bare >/dev/null
for _ in $(seq "$runs"); do
  run_bare >>"$work/bare.txt"
  run_app >>"$work/app.txt"
done
median() {
  sort -n -k "$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
    if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "runs: $runs each; medians in ms from the process start"
printf '%-18s  mapped %8s  first frame %8s\n' MechTalvrin.exe "$(median "$work/app.txt" 1)" \
  "$(median "$work/app.txt" 2)"
printf '%-18s  mapped %8s  first frame %8s\n' bare_window_win32 "$(median "$work/bare.txt" 1)" \
  "$(median "$work/bare.txt" 2)"
awk -v a="$(median "$work/app.txt" 2)" -v b="$(median "$work/bare.txt" 2)" \
  'BEGIN { printf "first frame / bare window: %.2f\n", a / b }'
