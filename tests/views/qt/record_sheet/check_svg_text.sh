#!/usr/bin/env bash
# The driver's SVG of design.drive drawn by a second renderer (librsvg)
# puts its texts in the rows of pixels the Qt window's renderer does: in
# every part of the layout, the two renderers' text ink lies within a
# pixel (half a point) of each other.
#   check_svg_text.sh TALVRIN_DRIVE TALVRIN_SHEET_TEXT_ROWS
set -euo pipefail
drive=$1 rows=$2
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*" >&2; exit 1; }
command -v rsvg-convert > /dev/null || fail "rsvg-convert is not installed (librsvg2-bin)"

sed "s|@DIR@|$dir|; s|@SVG@|$dir/sheet.svg|" "$here/../../../core/recordsheet/design.drive" > "$dir/script"
"$drive" < "$dir/script" > "$dir/transcript"
grep -qx "sheet written $dir/sheet.svg" "$dir/transcript" || fail "no SVG: $(tail -1 "$dir/transcript")"
# The texts alone, on the white page, as the comparison draws Qt's.
grep -v '^<line \|^<circle \|^<rect x=' "$dir/sheet.svg" > "$dir/texts.svg"
rsvg-convert -w 1191 -h 1684 -b white -o "$dir/texts.png" "$dir/texts.svg"
"$rows" "$dir/script" "$dir/texts.png" > "$dir/shifts"
[ "$(wc -l < "$dir/shifts")" -ge 8 ] || fail "only $(wc -l < "$dir/shifts") parts compared"
awk '$2 < -1 || $2 > 1 { print $1 ": the SVG text lies " $2 " px from Qt'"'"'s"; bad = 1 }
     END { exit bad }' "$dir/shifts" >&2
echo "SVG text rows: $(wc -l < "$dir/shifts") parts within a pixel of Qt's"
