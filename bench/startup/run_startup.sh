#!/usr/bin/env bash
# Start-up time of MechTalvrin against a bare Qt window of the same size and
# against strings_window, which paints the window's first-frame strings in
# the same fonts: from the start of the process to its window's first frame
# on the screen, measured from outside on a private X server, and the peak
# resident memory once it has settled. Run by hand on a Release build:
#   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
#   ninja -C build MechTalvrin bare_window text_window strings_window frame_probe
#   bench/startup/run_startup.sh build [runs] [other/MechTalvrin]
# A third argument measures that executable instead of the build's own (an
# older build, say) against the same yardsticks. The programs run in a folder
# with a data file, so that no message box holds one up. Prints the medians
# and the ratios; the aim is at most 1.15 times strings_window.
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-15}
app=$(realpath "${3:-$build/MechTalvrin}")
bare=$build/bench/startup/bare_window
text=$build/bench/startup/text_window
strings=$build/bench/startup/strings_window
probe=$build/bench/startup/frame_probe
for f in "$app" "$bare" "$text" "$strings" "$probe"; do
  [ -x "$f" ] || {
    echo "missing $f: build MechTalvrin bare_window text_window strings_window frame_probe" >&2
    exit 2
  }
done
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A black root: the probe sees the first frame as the end of the black.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -br 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(tr -dc 0-9 <"$work/display")"
export DISPLAY
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

cp "$app" "$work/MechTalvrin"
printf '"TST-1,Test,20,6,9,0,10,3,6,5,5,3,3,4,4,8,10,3,8,2,8,2,6,6,8,8,2,-,7"\r\n' \
  >"$work/ZORE.txt"

caption="BattleTech MechTalvrin Ver$(cat "$build/version.txt")"
run_app() { (cd "$work" && "$probe" "$caption" ./MechTalvrin); }
run_bare() { "$probe" bare_window "$bare"; }
run_text() { "$probe" text_window "$text"; }
run_strings() { (cd "$work" && "$probe" strings_window "$strings"); }

# One of each first, so that all start from warm caches.
run_app >/dev/null
run_bare >/dev/null
run_strings >/dev/null

: >"$work/app.txt"
: >"$work/bare.txt"
: >"$work/text.txt"
: >"$work/strings.txt"
for i in $(seq 1 "$runs"); do
  # Alternate the order so that none always follows another.
  if [ $((i % 2)) -eq 0 ]; then
    run_app >>"$work/app.txt"
    run_strings >>"$work/strings.txt"
    run_bare >>"$work/bare.txt"
    run_text >>"$work/text.txt"
  else
    run_text >>"$work/text.txt"
    run_bare >>"$work/bare.txt"
    run_strings >>"$work/strings.txt"
    run_app >>"$work/app.txt"
  fi
done

# shellcheck source=bench/startup/figures.sh
source "$(dirname "$0")/figures.sh"
echo "runs: $runs each; medians in ms from the process start (processor: time used by then)"
report MechTalvrin "$work/app.txt"
report bare_window "$work/bare.txt"
report text_window "$work/text.txt"
report strings_window "$work/strings.txt"
ratio "first frame / bare_window:" 2 "$work/app.txt" "$work/bare.txt"
ratio "first frame / text_window:" 2 "$work/app.txt" "$work/text.txt"
ratio "first frame / strings_window:" 2 "$work/app.txt" "$work/strings.txt"
echo "  (aim: at most 1.15 times strings_window)"
ratio "strings_window / bare_window:" 2 "$work/strings.txt" "$work/bare.txt"
ratio "peak RSS / bare_window:" 4 "$work/app.txt" "$work/bare.txt"
ratio "peak RSS / strings_window:" 4 "$work/app.txt" "$work/strings.txt"
