#!/usr/bin/env bash
# A force of the example designs printed by the Qt renderer into one PDF:
# a page each, the summary, the quick reference, in that order, each page's
# text whole as pdftotext reads it back.
#   check_force_pdf.sh TALVRIN_FORCE_QT EXAMPLES_DIR
set -euo pipefail
render=$1 examples=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*" >&2; exit 1; }
cp "$examples/ZORE.txt" "$dir/ZORE.txt"
"$render" "$dir" "$dir/force.pdf" 0 1 2 3
pages=$(pdfinfo "$dir/force.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 6 ] || fail "$pages pages, not 6"
[ "$(pdfinfo "$dir/force.pdf" | sed -n 's/^Title: *//p')" = "部隊 4 機" ] || fail "not named after the force"
text() { pdftotext -f "$1" -l "$1" -layout "$dir/force.pdf" - ; }
# Read whole before grep sees it: grep -q would cut pdftotext's pipe.
expect() { [[ "$(text "$1")" == *"$2"* ]] || fail "page $1 lacks $2"; }
expect 1 LCT-1V
expect 2 HCT-3F
expect 3 WHM-6R
expect 4 AS7-D
expect 5 部隊一覧
expect 5 4482
expect 6 早見表
expect 6 クラスター命中
# A page holds its own design and no other's.
[[ "$(text 1)" == *AS7-D* ]] && fail "page 1 shows the Atlas"
cmp -s "$dir/ZORE.txt" "$examples/ZORE.txt" || fail "the data file changed"
echo "the force's six pages in one PDF"
