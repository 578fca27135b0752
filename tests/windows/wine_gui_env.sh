# shellcheck shell=bash
# Sourced by the Windows leg and by the scripts it runs: what a GUI program
# needs under Wine besides the Japanese prefix (WINEPREFIX, LOCPATH and LANG
# already set): the Japanese UI fonts under their Windows names, a frame
# without a window manager, and a private X server.
# Needs: fonts-ipafont-gothic, xvfb, x11-utils (xdpyinfo).
wine=${wine:-/usr/lib/wine/wine64}
wineserver=${wineserver:-/usr/lib/wine/wineserver}

# ＭＳ Ｐゴシック and ＭＳ ゴシック become the IPA fonts, and the proportional
# Japanese UI fonts of Windows, and MS Shell Dlg (which the system's message
# font and DEFAULT_GUI_FONT name under Wine), the proportional IPA P Gothic:
# without them Wine falls back to the monospaced IPA Gothic, which no
# Japanese Windows shows in its controls. Wine draws its own
# caption and close box (Decorated=N), since no window manager runs on Xvfb.
# One regedit run: every `reg add` would start a Wine process of its own.
# A version-5 .reg file is UTF-16LE with a byte order mark, so the
# full-width names go in whatever code page the prefix has.
wine_gui_registry() {
  local reg_file
  reg_file=$(mktemp --suffix=.reg)
  {
    printf '\xff\xfe'
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
      '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
      '"ＭＳ Ｐゴシック"="IPAPGothic"' \
      '"ＭＳ ゴシック"="IPAGothic"' \
      '"MS PGothic"="IPAPGothic"' \
      '"MS Gothic"="IPAGothic"' \
      '"MS UI Gothic"="IPAPGothic"' \
      '"Meiryo UI"="IPAPGothic"' \
      '"Meiryo"="IPAPGothic"' \
      '"Yu Gothic UI"="IPAPGothic"' \
      '"Yu Gothic"="IPAPGothic"' \
      '"MS Shell Dlg"="IPAPGothic"' \
      '"MS Shell Dlg 2"="IPAPGothic"' \
      '' \
      '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' \
      '"Decorated"="N"' '' | iconv -f UTF-8 -t UTF-16LE
  } >"$reg_file"
  "$wine" regedit /S "$(winepath_w "$reg_file")"
  rm -f "$reg_file"
  # reg writes in the prefix's code page.
  local values
  values=$("$wine" reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' |
    iconv -f CP932 -t UTF-8 | tr -d '\r')
  if ! grep -q '^ *ＭＳ Ｐゴシック *REG_SZ *IPAPGothic$' <<<"$values"; then
    echo "wine_gui_env: no font substitute for ＭＳ Ｐゴシック" >&2
    return 1
  fi
  if ! grep -q '^ *MS Shell Dlg *REG_SZ *IPAPGothic$' <<<"$values"; then
    echo "wine_gui_env: no font substitute for MS Shell Dlg" >&2
    return 1
  fi
  if [ -z "$(fc-list IPAPGothic family)" ]; then
    echo "wine_gui_env: IPA P Gothic is not installed (fonts-ipafont-gothic)" >&2
    return 1
  fi
}

winepath_w() { "$wine" winepath -w "$1" | tr -d '\r'; }

# A private X server; TALVRIN_DISPLAY picks its number (say :58 by hand),
# otherwise Xvfb takes a free one. Sets DISPLAY and wine_gui_xvfb_pid.
wine_gui_xvfb_pid=""
wine_gui_start_xvfb() {
  local fd_file log
  fd_file=$(mktemp)
  log=$(mktemp)
  local args=(-screen 0 1280x1024x24 -nolisten tcp -br -noreset)
  if [ -n "${TALVRIN_DISPLAY:-}" ]; then
    Xvfb "$TALVRIN_DISPLAY" "${args[@]}" >"$log" 2>&1 &
    wine_gui_xvfb_pid=$!
    echo "${TALVRIN_DISPLAY#:}" >"$fd_file"
  else
    Xvfb -displayfd 3 "${args[@]}" 3>"$fd_file" >"$log" 2>&1 &
    wine_gui_xvfb_pid=$!
  fi
  for _ in $(seq 1 100); do
    if [ -s "$fd_file" ] && DISPLAY=":$(tr -dc 0-9 <"$fd_file")" xdpyinfo >/dev/null 2>&1; then
      break
    fi
    if ! kill -0 "$wine_gui_xvfb_pid" 2>/dev/null; then
      echo "wine_gui_env: Xvfb did not start: $(cat "$log")" >&2
      wine_gui_xvfb_pid=""
      rm -f "$fd_file" "$log"
      return 1
    fi
    sleep 0.1
  done
  DISPLAY=":$(tr -dc 0-9 <"$fd_file")"
  export DISPLAY
  rm -f "$fd_file" "$log"
  xdpyinfo >/dev/null 2>&1 || {
    echo "wine_gui_env: X server $DISPLAY does not answer" >&2
    return 1
  }
}

wine_gui_stop_xvfb() {
  if [ -n "$wine_gui_xvfb_pid" ]; then
    kill "$wine_gui_xvfb_pid" 2>/dev/null || true
    wait "$wine_gui_xvfb_pid" 2>/dev/null || true
    wine_gui_xvfb_pid=""
  fi
}
