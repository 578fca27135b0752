#!/usr/bin/env bash
# The real program with a real Japanese input method, Fcitx 5 or IBus with
# Mozc, on a private X server and session bus, typed at with xdotool:
#   tests/views/qt/ime_check.sh build/MechTalvrin fcitx|ibus
# 1. A click into the name box switches Mozc to hiragana: "ka" becomes か,
#    and "nihon", Space, Enter becomes 日本. The Enters that commit go to
#    the input method, not to the window: no message box, the focus stays.
# 2. With the method left on, the code box and an armour box take ASCII only.
# 3. 保存 stores what the window holds; the record read back from ZORE.txt
#    (code page 932) shows it: code "ka", name "か日本", head armour "5".
# Mozc refuses to run as root: as root, the session runs as the user
# talvrin-ime (made when missing) in a folder of its own. Missing packages
# fail the check.
set -euo pipefail

user=talvrin-ime
name=ime_check

fail() {
  echo "$name: FAIL: $*" >&2
  exit 1
}

# --- the session, as the unprivileged user ------------------------------------
if [ "${1:-}" = --session ]; then
  work=$2
  method=$3
  title=$4
  name=ime_$method
  cd "$work"
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
  export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run LANG=C.UTF-8
  mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  pids=()
  app_pid=""
  cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    # Mozc's server detaches from Fcitx: every process of this session.
    local p
    for p in /proc/[0-9]*; do
      [ "${p#/proc/}" -ne $$ ] || continue
      grep -qzx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" "$p/environ" 2>/dev/null && kill "${p#/proc/}" 2>/dev/null
    done
    true
  }
  trap cleanup EXIT
  session_fail() {
    echo "$name: FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
      import -window root "$work/failure.png" 2>/dev/null && echo "$name: screen saved" >&2
    fi
    echo "$name: the program's output:" >&2
    tail -n 20 "$work/app.log" >&2 2>/dev/null || true
    echo "$name: the input method's output:" >&2
    tail -n 20 "$work/im.log" >&2 2>/dev/null || true
    exit 1
  }

  # Waits up to $1 tenths of a second for the command after it to succeed.
  wait_for() {
    local tenths=$1
    shift
    for _ in $(seq 1 "$tenths"); do
      "$@" >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    return 1
  }

  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -br 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  wait_for 200 test -s "$work/display" || session_fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=":$(tr -dc 0-9 <"$work/display")"
  export DISPLAY
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY

  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" \
    >"$work/dbus.log" 2>&1 &
  pids+=($!)
  wait_for 100 test -s "$work/bus" || session_fail "no session bus: $(cat "$work/dbus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS

  if [ "$method" = fcitx ]; then
    # One group: the US keyboard while the method is off, Mozc while it is on.
    cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
EOF
    fcitx5 --disable=wayland,waylandim,kimpanel,notificationitem,xim,fcitx4frontend,ibusfrontend \
      >"$work/im.log" 2>&1 &
    pids+=($!)
    # Asked before it owns its name, the bus would start a second Fcitx.
    wait_for 150 bash -c 'dbus-send --session --print-reply --dest=org.freedesktop.DBus \
      /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 |
      grep -q "boolean true"' || session_fail "Fcitx 5 did not come up on the session bus"
  else
    ibus-daemon --panel=disable --emoji-extension=disable --verbose >"$work/im.log" 2>&1 &
    pids+=($!)
    wait_for 150 bash -c 'ls "$XDG_CONFIG_HOME"/ibus/bus/* && ibus list-engine' ||
      session_fail "IBus did not come up"
    # Mozc is the engine for every context; it starts in direct input.
    ibus engine mozc-jp >/dev/null 2>&1 || true
    wait_for 50 bash -c '[ "$(ibus engine)" = mozc-jp ]' || session_fail "IBus has no Mozc engine"
  fi
  echo "$name: X server on $DISPLAY, $method on a private session bus"

  # The program in its own folder, with one stored design.
  printf '"TST-1,Test,20,6,9,0,10,3,6,5,5,3,3,4,4,8,10,3,8,2,8,2,6,6,8,8,2,-,7"\r\n' >app/ZORE.txt
  (cd app && QT_IM_MODULE=$method exec ./MechTalvrin) >"$work/app.log" 2>&1 &
  app_pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --maxdepth 1 \
    --name "$title" 2>/dev/null | head -n 1) || true
  [ -n "$win" ] || session_fail "the window did not appear"
  info=$(xwininfo -id "$win")
  left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  height=$(awk '/  Height:/ {print $2}' <<<"$info")
  # No window manager, no frame: the client area is the window's bottom.
  client_x=$left
  client_y=$((top + height - 656))
  sleep 0.5
  timeout 5 xdotool windowfocus --sync "$win" || session_fail "the window took no focus"

  message_box() { xdotool search --onlyvisible --maxdepth 1 --name '^MechTalvrin$' 2>/dev/null; }
  # A click into a control at its model place: left, top, width, height.
  click() {
    xdotool mousemove $((client_x + $1 + $3 / 2)) $((client_y + $2 + $4 / 2)) click 1
    sleep 0.3
  }
  keys() {
    xdotool key --delay 60 "$@"
    sleep 0.3
  }
  im_state() { fcitx5-remote 2>/dev/null || echo none; }

  # 1. The name box: the method comes on with the focus.
  if [ "$method" = fcitx ]; then
    [ "$(im_state)" != 2 ] || session_fail "the input method is on before any click"
  fi
  click 200 8 161 18
  if [ "$method" = fcitx ]; then
    wait_for 30 bash -c '[ "$(fcitx5-remote)" = 2 ]' ||
      session_fail "a click into txtName left the input method off (state $(im_state))"
  fi
  keys k a
  import -window "$win" "$work/preedit.png"
  keys Return
  # Mozc's first conversion starts its dictionary: give it time.
  keys n i h o n
  keys space
  sleep 1
  keys Return
  [ -z "$(message_box)" ] || session_fail "an Enter that committed reached the window: a message box"

  # 2. ASCII in the code box and an armour box, the method still on.
  click 96 8 97 18
  keys k a
  click 192 224 25 18
  keys 5
  # The other armour boxes, and walking and running MP, for a record that
  # saves: boxes without an input method, so one stream of events will do.
  chain=()
  for place in "192 248 0" "328 248 0" "192 272 0" "328 272 0" "192 296 0" "328 296 0" \
    "192 320 0" "192 344 0" "192 368 0" "192 392 0" "296 40 4" "296 72 6"; do
    read -r x y key <<<"$place"
    chain+=(mousemove $((client_x + x + 12)) $((client_y + y + 9)) click 1 key "$key")
  done
  xdotool "${chain[@]}"
  sleep 0.3

  # 3. 保存, the message it gives, then 終了.
  click 248 616 57 25
  box=$(timeout 10 xdotool search --sync --onlyvisible --maxdepth 1 --name '^MechTalvrin$' \
    2>/dev/null | head -n 1) || true
  [ -n "$box" ] || session_fail "no message after 保存"
  timeout 5 xdotool windowfocus --sync "$box" || true
  xdotool key --clearmodifiers Return
  wait_for 50 test -z "$(message_box)" || session_fail "the message box stayed open"
  click 312 616 57 25
  wait_for 100 bash -c "! kill -0 $app_pid" || session_fail "the program did not end"
  status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || session_fail "exit status $status"

  [ "$(wc -l <app/ZORE.txt)" -eq 2 ] ||
    session_fail "保存 stored no record: a box refused its text (an input method in a number box?)"
  record=$(tail -n 1 app/ZORE.txt | iconv -f CP932 -t UTF-8 | tr -d '\r"')
  IFS=, read -r -a field <<<"$record"
  echo "$name: stored: $record"
  [ "${field[1]}" = "か日本" ] || session_fail "name \"${field[1]}\", not \"か日本\" (hiragana on focus, Enter commits)"
  [ "${field[0]}" = ka ] || session_fail "code \"${field[0]}\", not \"ka\" (ASCII only)"
  [ "${field[15]}" = 5 ] || session_fail "head armour \"${field[15]}\", not \"5\" (ASCII only)"
  [ "${field[3]}" = 4 ] && [ "${field[4]}" = 6 ] || session_fail "MP ${field[3]}/${field[4]}, not 4/6"
  echo "$name: PASS"
  exit 0
fi

# --- set-up ---------------------------------------------------------------------
if [ $# -ne 2 ] || [ ! -x "$1" ] || { [ "$2" != fcitx ] && [ "$2" != ibus ]; }; then
  echo "usage: $0 path/to/MechTalvrin fcitx|ibus" >&2
  exit 2
fi
exe=$(realpath "$1")
method=$2
name=ime_$method
missing=()
tools=(Xvfb xdotool xwininfo import dbus-daemon dbus-send iconv)
if [ "$method" = fcitx ]; then
  tools+=(fcitx5 fcitx5-remote)
  packages="fcitx5 fcitx5-mozc fcitx5-frontend-qt6"
  plugin=fcitx5
else
  tools+=(ibus-daemon ibus)
  packages="ibus ibus-mozc"
  plugin=ibus
fi
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -x /usr/lib/mozc/mozc_server ] || missing+=(mozc_server)
ls /usr/lib/*/qt6/plugins/platforminputcontexts/lib${plugin}platforminputcontextplugin.so \
  >/dev/null 2>&1 || missing+=("the Qt 6 plug-in of $method")
[ ${#missing[@]} -eq 0 ] ||
  fail "not installed: ${missing[*]} (Debian: $packages dbus-daemon dbus-bin xvfb xdotool x11-utils imagemagick)"

work=$(mktemp -d /tmp/talvrin-ime.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/app"
cp "$exe" "$work/app/MechTalvrin"
cp "$0" "$work/session.sh"
chmod 755 "$work" "$work/app" "$work/session.sh"
start=$(date +%s.%N)
# The caption names the version that the build declares.
version=$(cat "$(dirname "$exe")/version.txt")
title="^BattleTech MechTalvrin Ver${version//./\\.}\$"
session=(env -i PATH="$PATH" bash "$work/session.sh" --session "$work" "$method" "$title")
status=0
if [ "$(id -u)" -eq 0 ]; then
  id -u "$user" >/dev/null 2>&1 ||
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" ||
    fail "cannot make the user $user"
  chown -R "$user:" "$work"
  timeout -k 5 180 runuser -u "$user" -- "${session[@]}" || status=$?
else
  timeout -k 5 180 "${session[@]}" || status=$?
fi
[ "$status" -ne 124 ] || echo "$name: FAIL: the session took longer than 180 s" >&2
out_dir=$(dirname "$exe")
if [ "$status" -ne 0 ] && [ -f "$work/failure.png" ]; then
  cp "$work/failure.png" "$out_dir/${name}_failure.png" &&
    echo "$name: screen saved as $out_dir/${name}_failure.png" >&2
fi
[ ! -f "$work/preedit.png" ] || cp "$work/preedit.png" "$out_dir/${name}_preedit.png"
awk -v a="$start" -v b="$(date +%s.%N)" -v n="$name" 'BEGIN { printf "%s: %.1f s\n", n, b - a }'
exit "$status"
