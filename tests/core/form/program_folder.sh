#!/usr/bin/env bash
# The driver finds, reads and rewrites the data file beside itself when its
# folder has a Japanese name with a blank: the create_save_update scenario
# without its `folder` line, from a copy of the driver in such a folder.
# A third argument, the emulator, runs a Windows build's driver.
set -euo pipefail
drive=$1
base=$2
runner=("${@:3}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dir="$tmp/設計 フォルダ"
mkdir "$dir"
cp "$drive" "$dir/"
sed 's/$/\r/' "$base.zore" | iconv -f UTF-8 -t CP932 > "$dir/ZORE.txt"
grep -v '^folder ' "$base.drive" | "${runner[@]}" "$dir/$(basename "$drive")" > "$tmp/transcript"
diff -u "$base.out" "$tmp/transcript"
diff -u "$base.after" <(iconv -f CP932 -t UTF-8 "$dir/ZORE.txt" | sed 's/\r$//')
