#!/usr/bin/env bash
# Plays NAME.drive through talvrin-drive in a fresh folder and compares the
# transcript with NAME.out. NAME.zore, when present, is the data file laid
# there first (UTF-8 text with LF, stored as code page 932 with CR LF), and
# NAME.after the data file expected at the end, in the same form.
# @DIR@ in the script stands for the folder, @VERSION@ in the transcript for
# the program's version, the third argument.
# A fourth argument, the emulator, runs a Windows build's driver: Wine, which also gives
# the folder's Windows name.
#   run_scenario.sh DRIVER NAME VERSION [EMULATOR...]
set -euo pipefail
drive=$1
base=$2
version=$3
runner=("${@:4}")
dir=$(mktemp -d)
script=$(mktemp)
expected=$(mktemp)
trap 'rm -rf "$dir" "$script" "$expected"' EXIT
folder=$dir
if [ ${#runner[@]} -gt 0 ]; then
  folder=$("${runner[@]}" winepath -w "$dir" | tr -d '\r')
fi

if [ -f "$base.zore" ]; then
  sed 's/$/\r/' "$base.zore" | iconv -f UTF-8 -t CP932 > "$dir/ZORE.txt"
fi
# The folder is one replacement text for sed: its \ and | escaped.
folder_text=$(printf '%s' "$folder" | sed 's/[\\|&]/\\&/g')
sed "s|@DIR@|$folder_text|g" "$base.drive" > "$script"
# Now and then Wine ends a program before it has run a line of it: a failing
# code and not a byte of output, which no scenario's driver run gives (every
# transcript has lines). Such a run touched nothing and is tried again, twice
# at most.
for try in 1 2 3; do
  status=0
  "${runner[@]}" "$drive" < "$script" > "$dir/transcript" || status=$?
  if [ ${#runner[@]} -eq 0 ] || [ "$status" -eq 0 ] || [ -s "$dir/transcript" ]; then break; fi
  echo "run_scenario: run $try ended with code $status and wrote nothing" >&2
done
sed "s|@VERSION@|$version|g" "$base.out" > "$expected"
if ! diff -u --label "$base.out" --label transcript "$expected" "$dir/transcript"; then
  echo "transcript differs from $base.out" >&2
  exit 1
fi
if [ -f "$base.after" ]; then
  if ! diff -u "$base.after" <(iconv -f CP932 -t UTF-8 "$dir/ZORE.txt" | sed 's/\r$//'); then
    echo "data file differs from $base.after" >&2
    exit 1
  fi
  # Every line the program writes ends in CR LF.
  if [ -s "$dir/ZORE.txt" ] && grep -c $'[^\r]$' "$dir/ZORE.txt" >/dev/null; then
    echo "a line of the data file does not end in CR LF" >&2
    exit 1
  fi
fi
expected_status=0
grep -q '^error ' "$base.out" && expected_status=1
[ "$status" -eq "$expected_status" ] || { echo "exit status $status, expected $expected_status" >&2; exit 1; }
# An update's temporary file is ZORE.txt.talvrin-tmp- and 12 letters or digits.
ls -A "$dir" | grep -q '^ZORE\.txt\.talvrin-tmp-' && { echo "a temporary file was left behind" >&2; exit 1; }
exit 0
