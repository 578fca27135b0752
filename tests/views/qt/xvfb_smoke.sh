#!/usr/bin/env bash
# The real program on a private X server, without a window manager:
#   tests/views/qt/xvfb_smoke.sh build/MechTalvrin
# 1. In an empty folder: the missing-file message comes before the window;
#    Return answers it; the window appears with a 728 x 656 client area below
#    its menu bar, a fixed size and centred; a screenshot goes beside the
#    executable; the 終了 button ends the program with status 0.
# 2. In a folder with a data file: the window comes with no message, and ends
#    the same way; its lines and frames are whole (frame_check).
# 3. The same at a scale of 1.25: a screenshot beside the executable, and the
#    lines and frames whole there too.
# 4. The close box while the 保存終了 box of 保存 is open: a window manager's
#    WM_DELETE_WINDOW to the window leaves it open under the box; once the box
#    is answered the program ends with status 0 and the design is saved.
# 5. The same while the print dialog of 記録シート is open; the dialog is
#    cancelled and the data file stays as it was.
# Screenshots: xvfb_smoke_1.0.png and xvfb_smoke_1.25.png in the build folder.
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 path/to/MechTalvrin" >&2
  exit 2
fi
exe=$(realpath "$1")
out_dir=$(dirname "$exe")
frame_check=$out_dir/tests/views/qt/frame_check
[ -x "$frame_check" ] || { echo "missing $frame_check: build the tests" >&2; exit 2; }
places_tool=$out_dir/talvrin-control-places
[ -x "$places_tool" ] || { echo "missing $places_tool: build the tests" >&2; exit 2; }
send_close=$out_dir/tests/views/qt/send_close
[ -x "$send_close" ] || { echo "missing $send_close: build the tests" >&2; exit 2; }
# The client area's size, as the model has it.
read -r client_width client_height < <("$places_tool" | sed -n 's/^client //p')
work=$(mktemp -d)
xvfb_pid=""
app_pid=""

cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "xvfb_smoke: FAIL: $*" >&2
  if [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null; then
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    echo "xvfb_smoke: the program had ended with status $status:" >&2
    tail -n 20 "$work/app.log" >&2 || true
  fi
  if [ -n "${DISPLAY:-}" ]; then
    import -window root "$out_dir/xvfb_smoke_failure.png" 2>/dev/null &&
      echo "xvfb_smoke: screen saved as $out_dir/xvfb_smoke_failure.png" >&2
  fi
  exit 1
}

for tool in Xvfb xdotool xwininfo xprop import convert; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# Xvfb picks a free display itself and writes its number once it is ready.
screen_w=1280
screen_h=1024
Xvfb -displayfd 3 -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp -br \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(tr -dc 0-9 <"$work/display")"
export DISPLAY
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
echo "xvfb_smoke: X server on $DISPLAY"

# The caption names the version that the build declares.
version=$(cat "$out_dir/version.txt")
main_title="^BattleTech MechTalvrin Ver${version//./\\.}\$"
box_title='^MechTalvrin$'

# Top-level windows only: helper windows of the program carry its name too.
# The first visible one with this title, waiting up to 20 seconds:
wait_window() {
  timeout 20 xdotool search --sync --onlyvisible --maxdepth 1 --name "$1" 2>/dev/null |
    head -n 1
}

visible_windows() {
  xdotool search --onlyvisible --maxdepth 1 --name "$1" 2>/dev/null || true
}

# The colour of the screen at x, y as #RRGGBB.
pixel_at() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -n 1 |
    grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}

start_app() {
  (cd "$1" && exec ./MechTalvrin) >"$work/app.log" 2>&1 &
  app_pid=$!
}

# Waits for the program to end and checks its exit status.
expect_exit_0() {
  local status
  for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end"
  status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/app.log")"
}

# The client area's top in a window's image: the etched rule along it, a
# uniform dark row right above a uniform light one, under the menu bar.
client_top() {
  convert "$1" -crop "${client_width}x80+0+0" +repage txt:- | awk -F'[,: ]+' '
    NR > 1 {
      y = $2; c = $0; sub(/.*#/, "", c); c = substr(c, 1, 6)
      if (!(y in colour)) { colour[y] = c; uniform[y] = 1 } else if (colour[y] != c) uniform[y] = 0
    }
    function hex(s) { return index("0123456789ABCDEF", toupper(substr(s, 1, 1))) * 16 - 16 + index("0123456789ABCDEF", toupper(substr(s, 2, 1))) - 1 }
    function lum(h) { return (hex(substr(h, 1, 2)) + hex(substr(h, 3, 2)) + hex(substr(h, 5, 2))) / 3 }
    END {
      for (y = 0; y < 79; y++)
        if (uniform[y] && uniform[y + 1] && lum(colour[y + 1]) - lum(colour[y]) >= 64) { print y; exit }
      print -1
    }'
}

# Checks the window and sets client_x/client_y, the client area's place.
check_window() {
  local win=$1
  local info
  info=$(xwininfo -id "$win")
  local width height left top
  width=$(awk '/  Width:/ {print $2}' <<<"$info")
  height=$(awk '/  Height:/ {print $2}' <<<"$info")
  left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")

  # The window has been painted: its bottom right is no longer the black root.
  local colour=""
  for _ in $(seq 1 50); do
    colour=$(pixel_at $((left + width - 4)) $((top + height - 4)))
    [ -n "$colour" ] && [ "$colour" != "#000000" ] && break
    sleep 0.1
  done
  [ "$colour" != "#000000" ] || fail "the window was never painted"
  sleep 0.2

  import -window "$win" "$work/window.png"
  local menu_height
  menu_height=$(client_top "$work/window.png")
  [ "$menu_height" -gt 0 ] || fail "no etched rule below a menu bar at the top of the client area"
  [ "$width" -eq "$client_width" ] || fail "window width $width"
  [ $((height - menu_height)) -eq "$client_height" ] ||
    fail "client area height $((height - menu_height)) below a ${menu_height}-pixel menu bar"
  client_x=$left
  client_y=$((top + menu_height))
  top_of_window=$top
  echo "xvfb_smoke: window ${width}x${height} at $left,$top; client ${client_width}x${client_height} below a ${menu_height}-pixel menu bar"

  # Centred: no frame without a window manager, so the window is the whole.
  local want_left=$(((screen_w - width) / 2)) want_top2=$((screen_h - height))
  if [ $((left - want_left)) -lt -1 ] || [ $((left - want_left)) -gt 1 ]; then
    fail "left $left, centred would be $want_left"
  fi
  if [ $((2 * top - want_top2)) -lt -1 ] || [ $((2 * top - want_top2)) -gt 1 ]; then
    fail "top $top, centred would be $want_top2 / 2"
  fi

  # Fixed size: the minimum and maximum sizes asked of the window manager.
  local hints
  hints=$(xprop -id "$win" WM_NORMAL_HINTS)
  grep -q "minimum size: $width by $height" <<<"$hints" || fail "minimum size: $hints"
  grep -q "maximum size: $width by $height" <<<"$hints" || fail "maximum size: $hints"
}

# Clicks into a control, at its centre, by its place in the model.
click_control() {
  local place
  place=$("$places_tool" | awk -v n="$1" '$1 == "place" && $2 == n {print $3, $4, $5, $6}')
  [ -n "$place" ] || fail "no control $1"
  read -r c_left c_top c_width c_height <<<"$place"
  xdotool mousemove $((client_x + c_left + c_width / 2)) $((client_y + c_top + c_height / 2)) click 1
}

type_into() {  # control, text
  click_control "$1"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$2"
}

# A window manager's close request to the window while a dialog is open:
# the window stays until the dialog has been answered.
close_under_dialog() {  # window, dialog
  "$send_close" "$1" || fail "WM_DELETE_WINDOW could not be sent"
  sleep 0.5
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended while its dialog was open"
  [ -n "$(visible_windows "$main_title")" ] || fail "the window closed under its dialog"
  xdotool windowfocus --sync "$2"
}

click_end() {
  # 終了 (cmdEnd): 57 x 25 at 312, 616 in the client area.
  xdotool mousemove $((client_x + 312 + 28)) $((client_y + 616 + 12)) click 1
}

# --- 1. empty folder ---------------------------------------------------------
mkdir "$work/empty"
cp "$exe" "$work/empty/MechTalvrin"
start_app "$work/empty"
box=$(wait_window "$box_title") || true
[ -n "$box" ] || fail "no message box about the missing data file"
[ -z "$(visible_windows "$main_title")" ] || fail "the window came before the message"
import -window "$box" "$out_dir/xvfb_smoke_message.png"
xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers Return
win=$(wait_window "$main_title") || true
[ -n "$win" ] || fail "the window did not appear after the message"
[ -z "$(visible_windows "$box_title")" ] || fail "the message box is still open"
check_window "$win"
sleep 0.3
import -window root "$out_dir/xvfb_smoke.png"
echo "xvfb_smoke: screenshot $out_dir/xvfb_smoke.png"
click_end
expect_exit_0
echo "xvfb_smoke: ended by 終了 with status 0"

# --- 2. folder with a data file ----------------------------------------------
mkdir "$work/data"
cp "$exe" "$work/data/MechTalvrin"
printf '"TST-1,Test,20,6,9,0,10,3,6,5,5,3,3,4,4,8,10,3,8,2,8,2,6,6,8,8,2,-,7"\r\n' \
  >"$work/data/ZORE.txt"
start_app "$work/data"
win=$(wait_window "$main_title") || true
[ -n "$win" ] || fail "the window did not appear"
check_window "$win"
[ -z "$(visible_windows "$box_title")" ] || fail "a message box with a readable data file"
import -window "$win" "$out_dir/xvfb_smoke_1.0.png"
"$frame_check" "$out_dir/xvfb_smoke_1.0.png" 0 "$((client_y - top_of_window))" 1 ||
  fail "lines or frames broken at scale 1 (xvfb_smoke_1.0.png)"
echo "xvfb_smoke: lines and frames whole at scale 1"
click_end
expect_exit_0

# --- 3. scale 1.25 ------------------------------------------------------------
(cd "$work/data" && QT_SCALE_FACTOR=1.25 exec ./MechTalvrin) >"$work/app.log" 2>&1 &
app_pid=$!
win=$(wait_window "$main_title") || true
[ -n "$win" ] || fail "the window did not appear at scale 1.25"
info=$(xwininfo -id "$win")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
height=$(awk '/  Height:/ {print $2}' <<<"$info")
for _ in $(seq 1 50); do
  colour=$(pixel_at $((left + 900)) $((top + height - 4)))
  [ -n "$colour" ] && [ "$colour" != "#000000" ] && break
  sleep 0.1
done
sleep 0.3
import -window "$win" "$out_dir/xvfb_smoke_1.25.png"
width=$(identify -format %w "$out_dir/xvfb_smoke_1.25.png")
[ "$width" -eq 910 ] || fail "window width $width at scale 1.25, not 910"
scaled_top=$(client_top "$out_dir/xvfb_smoke_1.25.png")
[ "$scaled_top" -gt 0 ] || fail "no etched rule below the menu bar at scale 1.25"
"$frame_check" "$out_dir/xvfb_smoke_1.25.png" 0 "$scaled_top" 1.25 ||
  fail "lines or frames broken at scale 1.25 (xvfb_smoke_1.25.png)"
echo "xvfb_smoke: lines and frames whole at scale 1.25; screenshot $out_dir/xvfb_smoke_1.25.png"
xdotool mousemove $((left + (312 + 28) * 5 / 4)) $((top + scaled_top + (616 + 12) * 5 / 4)) click 1
expect_exit_0

# --- 4. the close box under the 保存終了 box ----------------------------------
cp "$work/data/ZORE.txt" "$work/before.txt"
start_app "$work/data"
win=$(wait_window "$main_title") || true
[ -n "$win" ] || fail "the window did not appear"
check_window "$win"
type_into txtCode CLS-1
type_into txtName Close
type_into txtMP1 1
type_into txtMP2 2
for i in $(seq 0 10); do type_into "txtMData($i)" 1; done
click_control cmdSave
box=$(wait_window "$box_title") || true
[ -n "$box" ] || fail "no message box after 保存"
close_under_dialog "$win" "$box"
xdotool key --clearmodifiers Return
expect_exit_0
grep -q '^"CLS-1,Close,10,1,2,' "$work/data/ZORE.txt" || fail "the design was not saved: $(cat "$work/data/ZORE.txt")"
cmp -s -n "$(stat -c %s "$work/before.txt")" "$work/before.txt" "$work/data/ZORE.txt" ||
  fail "the stored designs changed"
echo "xvfb_smoke: closed once the 保存終了 box was answered; the design saved"

# --- 5. the close box under the print dialog ----------------------------------
cp "$work/data/ZORE.txt" "$work/before.txt"
start_app "$work/data"
win=$(wait_window "$main_title") || true
[ -n "$win" ] || fail "the window did not appear"
check_window "$win"
click_control cmdSheet
dialog=""
for _ in $(seq 1 200); do
  dialog=$(xdotool search --onlyvisible --maxdepth 1 --name . 2>/dev/null | grep -vx "$win" | head -n 1) || true
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "no print dialog after 記録シート"
close_under_dialog "$win" "$dialog"
xdotool key --clearmodifiers Escape
expect_exit_0
cmp -s "$work/data/ZORE.txt" "$work/before.txt" || fail "the data file changed under the print dialog"
echo "xvfb_smoke: closed once the print dialog was cancelled"
echo "xvfb_smoke: PASS"
