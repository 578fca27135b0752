#!/usr/bin/env bash
# The record sheet of design.drive through the driver's `sheet` command (SVG)
# and through the Qt window's renderer (PDF): the PDF's text holds the
# design's code and name, every item and every slot text, and every other
# text the page has; the page becomes BUILD/record_sheet.png.
#   check_pdf.sh TALVRIN_DRIVE TALVRIN_SHEET_QT OUT_DIR
set -euo pipefail
drive=$1 render=$2 out=$3
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*" >&2; exit 1; }

sed "s|@DIR@|$dir|; s|@SVG@|$dir/sheet.svg|" "$here/../../../core/recordsheet/design.drive" > "$dir/script"
"$drive" < "$dir/script" > "$dir/transcript"
grep -qx "sheet written $dir/sheet.svg" "$dir/transcript" || fail "no SVG: $(tail -1 "$dir/transcript")"
# A path that cannot be written says why.
printf 'start\nsheet %s/none/x.svg\n' "$dir" | "$drive" > "$dir/failed" || true
grep -qx "sheet failed $dir/none/x.svg: No such file or directory" "$dir/failed" ||
  fail "unexpected: $(cat "$dir/failed")"
# What is no regular file is refused at once, and so is the data file, under
# any name; neither changes.
mkfifo "$dir/fifo"
printf 'ABC-1\r\n' > "$dir/ZORE.txt"
ln -s ZORE.txt "$dir/data-link.svg"
for target in fifo ZORE.txt data-link.svg; do
  printf 'folder %s\nstart\nsheet %s/%s\n' "$dir" "$dir" "$target" |
    timeout 20 "$drive" > "$dir/refused" || true
  grep -q "^sheet failed $dir/$target: ." "$dir/refused" ||
    fail "$target: unexpected: $(cat "$dir/refused")"
done
[ -p "$dir/fifo" ] && [ "$(cat "$dir/ZORE.txt")" = $'ABC-1\r' ] || fail "a refused target changed"

# A PDF that cannot be written whole is no PDF: the failure says why, and
# the old file stays as it was. A device is refused before anything is
# written; a file that reaches the size limit (as a full disk would stop
# it) is thrown away.
printf 'old' > "$dir/old.pdf"
for target in /dev/full "$dir/old.pdf"; do
  if (trap '' XFSZ; ulimit -f 8; "$render" "$dir/script" "$target" "$dir/blocks") 2> "$dir/err"
  then fail "$target: printed"; fi
  grep -q "^printing failed: .* $target .*" "$dir/err" || fail "$target: $(cat "$dir/err")"
done
grep -q "File too large" "$dir/err" || fail "no cause: $(cat "$dir/err")"
[ "$(cat "$dir/old.pdf")" = old ] || fail "the old PDF changed"
[ "$(ls "$dir" | grep -c talvrin-tmp)" = 0 ] || fail "a temporary file is left"

"$render" "$dir/script" "$dir/sheet.pdf" "$dir/blocks"
pdftotext -layout "$dir/sheet.pdf" "$dir/sheet.txt"
[ "$(pdfinfo "$dir/sheet.pdf" | awk '/^Pages:/ { print $2 }')" = 1 ] || fail "not one page"
# Letters' runs without the blanks pdftotext puts between columns.
flat() { sed 's/[ 　]//g'; }
flat < "$dir/sheet.txt" > "$dir/sheet.flat"
found() { grep -qF -- "$(printf '%s' "$1" | flat)" "$dir/sheet.flat"; }

for t in HBK-4G ハンチバック; do found "$t" || fail "the PDF lacks $t"; done
checked=0
# Every item of the equipment list, by its catalogue name; fitted heat sinks
# are counted in their own block, not listed.
while IFS= read -r item; do
  [ "$item" = "Heat Sink" ] && continue
  found "$item" || fail "the PDF lacks the item $item"
  checked=$((checked + 1))
done < <(sed -n 's/^lstWeapon\[[0-9]*\]="\([^"[/]*\).*/\1/p' "$dir/transcript")
# Every slot of the eight sections, as the window's lists show it.
grep -v '^items\|^sheet' "$dir/script" > "$dir/slots"
for s in 0 1 2 3 4 5 6 7; do echo "items lstBody($s)" >> "$dir/slots"; done
while IFS= read -r slot; do
  found "$slot" || fail "the PDF lacks the slot $slot"
  checked=$((checked + 1))
done < <("$drive" < "$dir/slots" | sed -n 's/^lstBody([0-7])\[[0-9]*\]="\(.*\)"$/\1/p')
# And every text of the page.
while IFS= read -r text; do
  found "$text" || fail "the PDF lacks the text $text"
  checked=$((checked + 1))
done < <(sed -n 's/^<text [^>]*>\(.*\)<\/text>$/\1/p' "$dir/sheet.svg" |
  sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&amp;/\&/g')
[ "$checked" -gt 150 ] || fail "only $checked texts checked"

# Ink in every block of the layout.
awk '$2 <= 0 { print "no ink in " $1; bad = 1 } END { exit bad }' "$dir/blocks" >&2
mkdir -p "$out"
cp "$dir/blocks" "$out/record_sheet_qt.blocks"
pdftoppm -png -gray -r 100 -singlefile "$dir/sheet.pdf" "$out/record_sheet"
echo "record sheet: $checked texts found in the PDF, $(wc -l < "$dir/blocks") blocks inked"
