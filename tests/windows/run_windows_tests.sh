#!/usr/bin/env bash
# The Windows leg: cross-builds build-windows with mingw-w64 and packs the
# zip, then runs under Wine, in a fresh prefix with a Japanese locale (code
# page 932), the unit tests, the driver scenarios, a comparison of the code
# page tables of the Linux and the Windows build, and the native window on a
# private X server (gui_wine.sh).
#   tests/windows/run_windows_tests.sh [LINUX_BUILD_DIR]     (default: build)
# TALVRIN_DISPLAY=:58 puts the X server on that display (by hand); otherwise
# it takes a free one.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
linux_build=${1:-build}
out=$root/build-windows
wine=/usr/lib/wine/wine64   # Debian's wine64 puts nothing named wine64 on PATH
wineserver=/usr/lib/wine/wineserver
jobs=$(nproc)
start=$SECONDS
step() { echo "== windows: $1 ($((SECONDS - start)) s)"; }

# What this leg needs, should build.sh not have installed it.
# shellcheck source=packages.sh
source ./packages.sh
install_missing "${windows_packages[@]}"

step "cross build"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$out" -j "$jobs"

# Statically linked: nothing but the system's own DLLs.
system_dlls='^(kernel32|user32|gdi32|comctl32|imm32|advapi32|bcrypt|shell32|ole32|oleaut32|uxtheme|comdlg32|msvcrt)\.dll$|^api-ms-win-'
only_system_dlls() {
  local dll
  for dll in $(x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ { print $3 }'); do
    if ! grep -qiE "$system_dlls" <<<"$dll"; then
      echo "$1 needs $dll, which Windows does not have" >&2
      return 1
    fi
  done
}
for exe in "$out"/*.exe; do only_system_dlls "$exe"; done

# The portable zip: the program and its READMEs in one folder, and never a
# data file, even when a run has left one in the build folder.
step "package"
rm -rf "$out/package"
(cd "$out" && cpack --config CPackConfig.cmake -B "$out/package" >/dev/null)
version=$(cat "$out/version.txt")
zip=$out/package/MechTalvrin-$version-win64.zip
[ -f "$zip" ] || { echo "no $zip" >&2; exit 1; }
listing=$(cmake -E tar tf "$zip")
top=$(basename "$zip" .zip)
for f in MechTalvrin.exe README-ja.txt README-en.txt; do
  grep -qx "$top/$f" <<<"$listing" || { echo "$zip holds no $f" >&2; exit 1; }
done
if grep -qi 'zore\.txt$' <<<"$listing"; then
  echo "$zip holds a data file" >&2
  exit 1
fi
rm -rf "$out/package/unpacked"
mkdir "$out/package/unpacked"
(cd "$out/package/unpacked" && cmake -E tar xf "$zip")
only_system_dlls "$out/package/unpacked/$top/MechTalvrin.exe"
# The READMEs as written, mark and CR LF, with the version filled in.
for f in README-ja.txt README-en.txt; do
  sed "s/@PROJECT_VERSION@/$version/g" "packaging/windows/$f" | cmp -s - "$out/package/unpacked/$top/$f" ||
    { echo "$zip holds a $f other than packaging/windows/$f for $version" >&2; exit 1; }
done
echo "$(basename "$zip"): $(wc -l <<<"$listing") files, $(du -k "$zip" | cut -f1) KiB"

# A Japanese locale of its own, without touching the system's: a prefix made
# under it reports code page 932.
step "Wine prefix"
# The X server first: a Wine process started without a display would start
# the prefix's desktop without one, and every window after it would go
# nowhere.
source tests/windows/wine_gui_env.sh
# Wine's programs first, then their X server.
leg_cleanup() {
  if [ -n "${WINEPREFIX:-}" ]; then
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
  fi
  wine_gui_stop_xvfb
}
trap leg_cleanup EXIT
wine_gui_start_xvfb
echo "X server on $DISPLAY"
if [ ! -f "$out/locale/ja_JP.UTF-8/LC_CTYPE" ]; then
  mkdir -p "$out/locale"
  localedef -i ja_JP -f UTF-8 "$out/locale/ja_JP.UTF-8"
fi
unset LC_ALL LC_CTYPE LANGUAGE
export LOCPATH=$out/locale LANG=ja_JP.UTF-8
export WINEPREFIX=$out/wineprefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: no program here needs .NET or a browser, and nothing is
# fetched.
export WINEDLLOVERRIDES="mscoree,mshtml="
[ -d "$WINEPREFIX" ] && "$wineserver" -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
"$wine" wineboot -i >/dev/null 2>&1
"$wineserver" -w
# One server for the whole leg: a program started while an idle server is
# shutting down can fail at once, without a word.
"$wineserver" -p
acp=$("$wine" reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP | tr -d '\r' |
  awk '$1 == "ACP" { print $3 }')
if [ "$acp" != 932 ]; then
  echo "the Wine prefix has code page '$acp', not 932" >&2
  exit 1
fi

wine_gui_registry

step "unit tests and scenarios under Wine"
(cd "$out" && ctest --output-on-failure -j "$jobs")

step "code page tables"
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
  cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$linux_build" --target talvrin-cp932-dump
"$linux_build/talvrin-cp932-dump" > "$out/cp932-linux.txt"
"$wine" "$out/talvrin-cp932-dump.exe" > "$out/cp932-windows.txt"
if ! cmp -s "$out/cp932-linux.txt" "$out/cp932-windows.txt"; then
  echo "the Linux and the Windows code page tables differ:" >&2
  diff "$out/cp932-linux.txt" "$out/cp932-windows.txt" | head -40 >&2
  exit 1
fi
# No character may vanish without being refused.
if grep -m 5 '<empty>' "$out/cp932-linux.txt"; then
  echo "a character converts to nothing" >&2
  exit 1
fi
echo "code page tables identical: $(wc -l < "$out/cp932-linux.txt") lines"

step "record sheet: the Win32 renderer against the Qt one"
tests/windows/record_sheet_wine.sh "$out" "$linux_build"

step "the native window"
# The desktops that the native tests opened, each with its own explorer,
# outlive them, and the X server keeps its keyboard focus on one of them: the
# window would get no keys. Wine's programs end, and so does the X server.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
wine_gui_stop_xvfb
wine_gui_start_xvfb
"$wineserver" -p
cmake --build "$linux_build" --target talvrin-drive talvrin-control-places
tests/windows/gui_wine.sh "$out" "$linux_build/talvrin-drive"

step "done"
