#!/usr/bin/env bash
# Start-up time of the Windows program under Wine against a bare Win32 window
# of the same frame, against that window with one label in the labels'
# font (bench/bare_window_win32.cpp), and against the same frame with one
# native control per control of the model and nothing else
# (bench/controls_window_win32.cpp), all in one interleaved run: from the start of the
# process to its window's first frame on a private X server, measured from
# outside by the Linux build's frame_probe. Run by hand, after the Windows leg
# has built build-windows and made its Japanese prefix:
#   tests/windows/run_windows_tests.sh build        (once)
#   ninja -C build frame_probe
#   bench/win32_startup.sh [build-windows] [build] [runs]
# The programs run in a folder with a data file, so that no message box holds
# one up. Prints the medians and the ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath "${1:-build-windows}")
linux_build=$(realpath "${2:-build}")
runs=${3:-11}
probe=$linux_build/bench/startup/frame_probe
app=$out/MechTalvrin.exe
bare=$out/bench/bare_window_win32.exe
controls=$out/bench/controls_window_win32.exe
for f in "$probe" "$app" "$bare" "$controls"; do
  [ -f "$f" ] || { echo "missing $f" >&2; exit 2; }
done
[ -d "$out/wineprefix" ] || { echo "no $out/wineprefix: run tests/windows/run_windows_tests.sh" >&2; exit 2; }

unset LC_ALL LC_CTYPE LANGUAGE
export LOCPATH=$out/locale LANG=ja_JP.UTF-8
export WINEPREFIX=$out/wineprefix WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
source tests/windows/wine_gui_env.sh
work=$(mktemp -d)
cleanup() {
  wine_gui_stop_xvfb
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# Xvfb's root is black (-br): the probe takes the end of the black at the
# client area's far corner as the first frame.
wine_gui_start_xvfb
# One server, and the prefix's desktop started by the warm-up runs: every
# measured run then starts only its own process, as on Windows.
"$wineserver" -p

cp "$app" "$bare" "$controls" "$work/"
printf '"TST-1,Test,20,6,9,0,10,3,6,5,5,3,3,4,4,8,10,3,8,2,8,2,6,6,8,8,2,-,7"\r\n' >"$work/ZORE.txt"
caption="BattleTech MechTalvrin Ver$(cat "$out/version.txt")"
run_app() { (cd "$work" && "$probe" "$caption" "$wine" ./MechTalvrin.exe); }
run_bare() { (cd "$work" && "$probe" bare_window_win32 "$wine" ./bare_window_win32.exe); }
run_text() { (cd "$work" && "$probe" text_window_win32 "$wine" ./bare_window_win32.exe text); }
run_controls() {
  (cd "$work" && "$probe" controls_window_win32 "$wine" ./controls_window_win32.exe)
}

run_bare >/dev/null
run_text >/dev/null
run_controls >/dev/null
run_app >/dev/null
: >"$work/app.txt"
: >"$work/bare.txt"
: >"$work/text.txt"
: >"$work/controls.txt"
for i in $(seq 1 "$runs"); do
  # Alternate the order so that none always follows another.
  if [ $((i % 2)) -eq 0 ]; then
    run_app >>"$work/app.txt"
    run_controls >>"$work/controls.txt"
    run_text >>"$work/text.txt"
    run_bare >>"$work/bare.txt"
  else
    run_bare >>"$work/bare.txt"
    run_text >>"$work/text.txt"
    run_controls >>"$work/controls.txt"
    run_app >>"$work/app.txt"
  fi
done

figures_name_width=21
# shellcheck source=bench/startup/figures.sh
source bench/startup/figures.sh
echo "runs: $runs each under Wine; medians in ms from the process start (processor: time used by then)"
report MechTalvrin.exe "$work/app.txt"
report bare_window_win32 "$work/bare.txt"
report text_window_win32 "$work/text.txt"
report controls_window_win32 "$work/controls.txt"
ratio "first frame / bare_window_win32:" 2 "$work/app.txt" "$work/bare.txt"
ratio "first frame / text_window_win32:" 2 "$work/app.txt" "$work/text.txt"
ratio "first frame / controls_window_win32:" 2 "$work/app.txt" "$work/controls.txt"
ratio "processor / controls_window_win32:" 3 "$work/app.txt" "$work/controls.txt"
