#!/usr/bin/env bash
# The record sheet of tests/core/recordsheet/design.drive drawn by the Win32
# renderer under Wine into a memory DC (the code that draws on a printer's
# DC) and by the Qt renderer on Linux: every block of the layout has ink in
# the Win32 image, and each block's share of ink is close to the Qt one's.
# Run inside the leg's Wine environment (run_windows_tests.sh).
#   record_sheet_wine.sh WINDOWS_BUILD LINUX_BUILD
set -euo pipefail
out=$1 linux=$2
wine=/usr/lib/wine/wine64
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cmake --build "$linux" --target talvrin-sheet-qt >/dev/null
sed "s|@DIR@|$dir|; /^sheet /d" "$here/core/recordsheet/design.drive" > "$dir/linux.drive"
QT_QPA_PLATFORM=offscreen "$linux/talvrin-sheet-qt" "$dir/linux.drive" "$dir/sheet.pdf" \
  "$dir/qt.blocks" 2>/dev/null
wdir=$("$wine" winepath -w "$dir" | tr -d '\r')
wdir_text=$(printf '%s' "$wdir" | sed 's/[\\|&]/\\&/g')
sed "s|@DIR@|$wdir_text|; /^sheet /d" "$here/core/recordsheet/design.drive" > "$dir/wine.drive"
"$wine" "$out/talvrin-sheet-gdi.exe" "$dir/wine.drive" "$dir/gdi.bmp" "$dir/gdi.blocks"
convert "$dir/gdi.bmp" "$out/record_sheet_gdi.png"
cp "$dir/qt.blocks" "$dir/gdi.blocks" "$out/"

# The driver's `sheet` under Wine, to a Japanese file name, writes the very
# SVG that the Linux driver writes.
cmake --build "$linux" --target talvrin-drive >/dev/null
sed "s|@DIR@|$dir|; s|@SVG@|$dir/linux.svg|" "$here/core/recordsheet/design.drive" |
  "$linux/talvrin-drive" > /dev/null
sed "s|@DIR@|$wdir_text|; s|@SVG@|$wdir_text\\\\記録シート.svg|" "$here/core/recordsheet/design.drive" |
  "$wine" "$out/talvrin-drive.exe" | tr -d '\r' > "$dir/wine.transcript"
grep -qxF "sheet written $wdir\\記録シート.svg" "$dir/wine.transcript" ||
  { echo "talvrin-drive.exe: $(tail -1 "$dir/wine.transcript")" >&2; exit 1; }
cmp "$dir/linux.svg" "$dir/記録シート.svg" || { echo "the SVGs of Linux and Windows differ" >&2; exit 1; }
echo "record sheet: talvrin-drive.exe wrote the SVG of the Linux driver, byte for byte"

# Same blocks in the same order; ink in each; shares within a third of each
# other, or both nearly empty.
#   inked_alike QT_BLOCKS GDI_BLOCKS WHAT
inked_alike() {
  paste -d ' ' "$1" "$2" | awk -v what="$3" '
    $1 != $3 { print "block " $1 " against " $3; bad = 1; next }
    $4 <= 0 { print "no ink in " $1 " in the Win32 image"; bad = 1 }
    {
      hi = $2 > $4 ? $2 : $4; lo = $2 > $4 ? $4 : $2
      if (hi - lo > hi / 3 && hi - lo > 0.004) {
        printf "block %s: ink %.4f in Qt, %.4f in Win32\n", $1, $2, $4; bad = 1
      }
      n++
    }
    END { if (!bad) printf "%s inked alike in the Qt and the Win32 rendering\n", sprintf(what, n)
          exit bad }'
}
inked_alike "$dir/qt.blocks" "$dir/gdi.blocks" "record sheet: %d blocks"

# The quick reference the same way: every table's block inked alike.
QT_QPA_PLATFORM=offscreen "$linux/talvrin-sheet-qt" --quick-reference "$dir/reference.pdf" \
  "$dir/qt-reference.blocks" 2>/dev/null
"$wine" "$out/talvrin-sheet-gdi.exe" --quick-reference "$dir/reference.bmp" "$dir/gdi-reference.blocks"
convert "$dir/reference.bmp" "$out/quick_reference_gdi.png"
inked_alike "$dir/qt-reference.blocks" "$dir/gdi-reference.blocks" "quick reference: %d tables"

# A force under Wine: the very pages, SVG for SVG, that the Linux driver writes.
cp "$here/../examples/ZORE.txt" "$dir/ZORE.txt"
printf 'folder %s\nstart\nforce %s/lance 0:3:4:ヒロ 1 2 3:2:3\n' "$dir" "$dir" | "$linux/talvrin-drive" > /dev/null
printf 'folder %s\nstart\nforce %s\\部隊 0:3:4:ヒロ 1 2 3:2:3\n' "$wdir" "$wdir" |
  "$wine" "$out/talvrin-drive.exe" | tr -d '\r' > "$dir/force.transcript"
grep -qxF "force written $wdir\部隊 6" "$dir/force.transcript" ||
  { echo "talvrin-drive.exe force: $(tail -1 "$dir/force.transcript")" >&2; exit 1; }
for n in 1 2 3 4 5 6; do
  cmp "$dir/lance-$n.svg" "$dir/部隊-$n.svg" || { echo "force page $n differs on Windows" >&2; exit 1; }
done
echo "force: talvrin-drive.exe wrote the six pages of the Linux driver, byte for byte"
