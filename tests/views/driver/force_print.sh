#!/usr/bin/env bash
# The driver's force command on the example designs: its pages as SVG files
# in print order, `show Force`, refusals of what is no force, and a failure
# that leaves every file as it was.
#   force_print.sh DRIVER EXAMPLES_DIR
set -euo pipefail
drive=$1
examples=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$examples/ZORE.txt" "$dir/ZORE.txt"
mkdir "$dir/taken-3.svg"
echo old > "$dir/taken-1.svg"
cat > "$dir/script" <<SCRIPT
folder $dir
start
force $dir/lance 3:2:3:Natasha 0:3:4:ヒロ・カミヤ 1 2:5:6
show Force
force $dir/alone 1:4:5 --
force $dir/bad 9
force $dir/bad 0:8:5
force $dir/bad 0:4
force $dir/bad
force $dir/taken 0
show Force
SCRIPT
status=0
"$drive" < "$dir/script" > "$dir/transcript" || status=$?
sed "s|$dir|DIR|g" "$dir/transcript" > "$dir/seen"
cat > "$dir/expected" <<'OUT'
force written DIR/lance 6
Force units=4 tons=235 bv=4482 adjusted=5728
error force DIR/alone 1:4:5 --
error force DIR/bad 9
error force DIR/bad 0:8:5
error force DIR/bad 0:4
error force DIR/bad
OUT
fail() { echo "$*" >&2; exit 1; }
# The last force is the one that failed to be written.
head -7 "$dir/seen" | diff -u "$dir/expected" - || fail "transcript differs"
grep -q '^force failed DIR/taken: ' "$dir/seen" || fail "no failure for a folder in the way"
[ "$(tail -1 "$dir/seen")" = "Force units=1 tons=20 bv=432 adjusted=432" ] || fail "show Force after the failure"
[ "$status" -eq 1 ] || fail "exit status $status"
# Four sheets in list order with their pilots, the summary, the quick reference.
[ "$(ls "$dir"/lance-*.svg | wc -l)" -eq 6 ] || fail "not six pages"
page() { grep -q "$2" "$dir/lance-$1.svg" || fail "page $1 lacks $2"; }
page 1 'LCT-1V' && page 1 'ヒロ・カミヤ' && page 1 '補正後 570'
page 2 'HCT-3F' && page 2 '補正後 854'
page 3 'WHM-6R' && page 3 '補正後 1117'
page 4 'AS7-D' && page 4 'Natasha' && page 4 '補正後 3187'
page 5 '部隊一覧' && page 5 '5728'
page 6 '早見表'
grep -q '部隊 4 機' "$dir/lance-5.svg" || fail "the summary does not name the force"
# Nothing of the failed force was written, nothing replaced, the data file
# as it was, no temporary file left.
[ "$(cat "$dir/taken-1.svg")" = old ] || fail "a failed force replaced a page"
[ ! -e "$dir/taken-2.svg" ] || fail "a failed force wrote a page"
cmp -s "$dir/ZORE.txt" "$examples/ZORE.txt" || fail "the data file changed"
ls -A "$dir" | grep -q 'talvrin-tmp' && fail "a temporary file was left"
echo "force pages written and refused as they should be"
