#!/usr/bin/env bash
# The native window under Wine, played with the mouse and keyboard through
# xdotool on a private X server:
#   tests/windows/gui_wine.sh WINDOWS_BUILD LINUX_DRIVER [SCRIPT]
# SCRIPT (default tests/windows/gui_design.drive) is a driver script: the
# Linux driver plays it first, for the message boxes that each line brings up
# and for the data file expected at each "# check NAME" line; then
# MechTalvrin.exe, copied into a fresh folder beside a data file of one
# design, plays it again by hand. Every byte of ZORE.txt must match at each
# check; the close box must end the program with status 0. The window's
# caption, client size and control places come from the model, through
# talvrin-control-places beside LINUX_DRIVER.
# Run by run_windows_tests.sh, which has made the Japanese prefix (WINEPREFIX,
# LOCPATH, LANG) and started the X server; without DISPLAY this script starts
# one itself. On a failure the screen goes to WINDOWS_BUILD/gui_wine_failure.png.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath "$1")
linux_drive=$(realpath "$2")
script=${3:-$here/gui_design.drive}
exe=$out/MechTalvrin.exe
clipboard=$out/tests/windows/set_clipboard.exe
seed=$here/../views/driver/scenarios/create_save_update.zore
places_tool=$(dirname "$linux_drive")/talvrin-control-places
# shellcheck source=tests/windows/wine_gui_env.sh
source "$here/wine_gui_env.sh"

for f in "$exe" "$clipboard" "$linux_drive" "$places_tool"; do
  [ -x "$f" ] || { echo "gui_wine: missing $f" >&2; exit 2; }
done
# Client position of a control: left top width height (96 dpi, no scaling).
declare -A place=()
main_title="" box_title="" client_width=0 client_height=0
while read -r kind rest; do
  case "$kind" in
    caption) main_title=$rest ;;
    box) box_title=$rest ;;
    client) read -r client_width client_height <<<"$rest" ;;
    place)
      read -r name left top_ width height <<<"$rest"
      place[$name]="$left $top_ $width $height"
      ;;
  esac
done < <("$places_tool")
[ -n "$main_title" ] && [ "$client_width" -gt 0 ] && [ ${#place[@]} -gt 0 ] ||
  { echo "gui_wine: $places_tool told nothing" >&2; exit 2; }
box_title=${TALVRIN_BOX_TITLE:-$box_title}
for tool in xdotool xwininfo import iconv; do
  command -v "$tool" >/dev/null || { echo "gui_wine: $tool is not installed" >&2; exit 2; }
done
[ -n "${WINEPREFIX:-}" ] || { echo "gui_wine: no WINEPREFIX" >&2; exit 2; }

work=$out/gui-wine
rm -rf "$work"
mkdir -p "$work/expected" "$work/program"
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  wine_gui_stop_xvfb
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then wine_gui_start_xvfb; fi

fail() {
  echo "gui_wine: FAIL: $*" >&2
  import -window root "$out/gui_wine_failure.png" 2>/dev/null &&
    echo "gui_wine: screen saved as $out/gui_wine_failure.png" >&2
  if [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null; then
    echo "gui_wine: the program had ended; its output:" >&2
    tail -n 20 "$work/program.log" >&2 || true
  fi
  exit 1
}

lay_seed() { sed 's/$/\r/' "$seed" | iconv -f UTF-8 -t CP932 >"$1/ZORE.txt"; }

# The script's action lines; the driver's "folder" line and the comments go.
mapfile -t lines < <(grep -v -e '^#' -e '^folder ' -e '^$' "$script")
mapfile -t checks < <(sed -n 's/^# check //p' "$script")

# --- What the driver says: the message boxes of each line, one marker line
# after each, and the data file at each check.
drive() {  # folder, script text on stdin
  sed "s|@DIR@|$1|" | "$linux_drive"
}
{
  sed -n '/^folder /p' "$script"
  for line in "${lines[@]}"; do
    printf '%s\nshow frmTalvrin\n' "$line"
  done
} >"$work/expected/marked.drive"
mkdir "$work/expected/marked"
lay_seed "$work/expected/marked"
drive "$work/expected/marked" <"$work/expected/marked.drive" >"$work/expected/marked.out" ||
  fail "the Linux driver refused the script: $(grep -m 3 '^error' "$work/expected/marked.out")"
if grep -m 3 -e '^refused ' -e '^error ' "$work/expected/marked.out"; then
  fail "the script does what a user cannot"
fi
# messages[i]: how many boxes line i brings up.
messages=()
count=0
while IFS= read -r reply; do
  case "$reply" in
    frmTalvrin\ *) messages+=("$count"); count=0 ;;
    message\ *) count=$((count + 1)) ;;
    closed) messages+=("$count") ;;
  esac
done <"$work/expected/marked.out"
[ ${#messages[@]} -eq ${#lines[@]} ] ||
  fail "the driver answered ${#messages[@]} of ${#lines[@]} lines"
# The data file after the lines up to each check, then the close box.
for name in "${checks[@]}"; do
  dir=$work/expected/$name
  mkdir "$dir"
  lay_seed "$dir"
  { sed "/^# check $name\$/q" "$script"; echo close; } | drive "$dir" >"$dir.out"
  cp "$dir/ZORE.txt" "$work/expected/$name.txt"
done

# --- The window.
window=""
border=0
top=0
xdo() { timeout 10 xdotool "$@" || fail "xdotool $* did not finish"; }

click_at() {  # client x, y
  xdo mousemove --window "$window" $((border + $1)) $((top + $2)) click 1
}
click_control() {  # control; at its centre, or at x, y inside it
  local p
  read -r -a p <<<"${place[$1]:-}"
  [ ${#p[@]} -eq 4 ] || fail "no place known for $1"
  click_at $((p[0] + ${2:-$((p[2] / 2))})) $((p[1] + ${3:-$((p[3] / 2))}))
}

visible_boxes() {
  xdotool search --onlyvisible --maxdepth 1 --name "^${box_title}\$" 2>/dev/null || true
}
# A message box comes, gets its one OK button clicked (by position: keys sent
# to a box without a window manager are racy), and goes.
answer_box() {
  local box width height i
  box=$(timeout 15 xdotool search --sync --onlyvisible --maxdepth 1 --name "^${box_title}\$" \
    2>/dev/null | head -n 1) || true
  [ -n "$box" ] || fail "no message box came after: $1"
  width=$(xwininfo -id "$box" | awk '/Width:/ { print $2 }')
  height=$(xwininfo -id "$box" | awk '/Height:/ { print $2 }')
  xdo mousemove --window "$box" $((width / 2)) $((height - 26)) click 1
  for i in $(seq 1 100); do
    [ -z "$(visible_boxes)" ] && return 0
    sleep 0.1
  done
  fail "the message box after '$1' did not go on OK"
}

start_program() {
  (cd "$work/program" && exec "$wine" ./MechTalvrin.exe) >"$work/program.log" 2>&1 &
  app_pid=$!
}

# The main window, once the messages of the start (if any) are answered.
find_window() {
  window=$(timeout 30 xdotool search --sync --onlyvisible --maxdepth 1 --name \
    "^${main_title//./\\.}\$" 2>/dev/null | head -n 1) || true
  [ -n "$window" ] || fail "the window did not appear within 30 s"
  local width height
  width=$(xwininfo -id "$window" | awk '/Width:/ { print $2 }')
  height=$(xwininfo -id "$window" | awk '/Height:/ { print $2 }')
  # Wine draws the frame itself: the client area lies inside equal side
  # borders and above an equal bottom border.
  border=$(((width - client_width) / 2))
  top=$((height - client_height - border))
  if [ $((width - client_width)) -lt 0 ] || [ $(((width - client_width) % 2)) -ne 0 ] ||
    [ "$top" -lt 20 ]; then
    fail "window of ${width}x${height}: no $client_width x $client_height client area below a caption"
  fi
}

play() {  # one script line
  local verb=${1%% *} rest=${1#* } control text index
  control=${rest%% *}
  case "$verb" in
    start) start_program ;;
    type)
      text=${rest#"$control"}
      text=${text# }
      click_control "$control"
      xdo key --clearmodifiers End shift+Home BackSpace
      if [ -n "$text" ]; then
        if LC_ALL=C grep -q '^[ -~]*$' <<<"$text"; then
          xdo type --clearmodifiers --delay 15 -- "$text"
        else
          # Characters outside the keyboard map come through the clipboard.
          "$wine" "$clipboard" "$text" || fail "could not put '$text' on the clipboard"
          xdo key --clearmodifiers ctrl+v
        fi
      fi
      ;;
    pick)
      index=${rest#"$control" }
      case "$control" in
        cbo*)
          # A click opens the list; the keys walk it from the top and Return
          # takes the row.
          click_control "$control"
          xdo key --clearmodifiers Home
          [ "$index" -gt 0 ] && xdo key --clearmodifiers --delay 5 --repeat "$index" Down
          xdo key --clearmodifiers Return
          ;;
        lst*)
          click_control "$control" 20 6
          xdo key --clearmodifiers Home
          [ "$index" -gt 0 ] && xdo key --clearmodifiers --delay 5 --repeat "$index" Down
          ;;
        *) fail "cannot pick in $control" ;;
      esac
      ;;
    choose) click_control "$control" 7 8 ;;
    click)
      case "$control" in
        cmd*) click_control "$control" ;;
        *) fail "cannot click $control by position" ;;
      esac
      ;;
    close)
      # Wine's close box: the right end of the caption.
      xdo mousemove --window "$window" $((border + client_width - 10)) $((border + 9)) click 1
      ;;
    *) fail "gui_wine cannot play: $1" ;;
  esac
}

check_file() {  # check name
  [ -z "$(visible_boxes)" ] || fail "a message box is open at check $1"
  [ -f "$work/program/ZORE.txt" ] || fail "no ZORE.txt at check $1"
  if ! cmp -s "$work/expected/$1.txt" "$work/program/ZORE.txt"; then
    echo "gui_wine: ZORE.txt at check $1 differs from the driver's (<), shown as UTF-8:" >&2
    diff <(iconv -f CP932 -t UTF-8 "$work/expected/$1.txt" | cat -A) \
      <(iconv -f CP932 -t UTF-8 "$work/program/ZORE.txt" | cat -A) >&2 || true
    cmp "$work/expected/$1.txt" "$work/program/ZORE.txt" >&2 || true
    fail "ZORE.txt at check $1 is not what the driver writes"
  fi
  echo "gui_wine: check $1: ZORE.txt identical ($(wc -c <"$work/program/ZORE.txt") bytes)"
}

cp "$exe" "$work/program/"
lay_seed "$work/program"
check_index=0
i=0
while IFS= read -r raw; do
  case "$raw" in
    '# check '*)
      check_file "${checks[check_index]}"
      check_index=$((check_index + 1))
      continue
      ;;
    '#'* | 'folder '* | '') continue ;;
  esac
  play "$raw"
  # The pointer leaves the control, or its tool tip would come up below it,
  # over the next row of buttons. Not before now: a list still open would
  # follow the pointer.
  case "$raw" in
    start | close) ;;
    *) xdo mousemove --window "$window" $((border + 480)) $((top + 600)) ;;
  esac
  for _ in $(seq 1 "${messages[i]}"); do answer_box "$raw"; done
  [ "$raw" = start ] && find_window
  i=$((i + 1))
done <"$script"

# The close box ends the program, and the data file stays as last checked.
status=""
for _ in $(seq 1 100); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the close box did not end the program within 10 s"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
if [ ${#checks[@]} -gt 0 ]; then
  cmp -s "$work/expected/${checks[-1]}.txt" "$work/program/ZORE.txt" || fail "closing changed ZORE.txt"
fi
echo "gui_wine: passed (${#lines[@]} lines, ${#checks[@]} checks, close box)"
