#!/usr/bin/env bash
# Two windows on one data file, as two driver processes:
#   two_windows.sh TALVRIN_DRIVE [EMULATOR...]
# 1. Both save 200 designs at the same time: all 400 are in the file.
# 2. A reads, B saves, A updates: A is told the file changed, B's design stays.
# 3. Drivers killed in the middle of a write leave the old file or the new.
# 4. A driver whose output cannot be written fails, with a message.
# With an emulator (Wine) a Windows build's driver runs 1 and 2: its lock
# and its changed-since-read check between two processes.
set -euo pipefail
drive=$1
runner=("${@:2}")
dir=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null || true; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { "${runner[@]}" "$drive"; }
# The folder as the driver names it.
folder=$dir
[ ${#runner[@]} -gt 0 ] && folder=$("${runner[@]}" winepath -w "$dir" | tr -d '\r')

saves() {  # folder, code prefix, count
  local i k
  printf 'folder %s\nstart\n' "$1"
  for ((i = 0; i < $3; i++)); do
    printf 'type txtCode %s-%d\ntype txtName N\ntype txtMP1 4\ntype txtMP2 6\n' "$2" "$i"
    for ((k = 0; k <= 10; k++)); do printf 'type txtMData(%d) 1\n' "$k"; done
    printf 'click cmdSave\n'
  done
  printf 'close\n'
}

saves "$folder" A 200 | run > "$dir/a.out" &
a=$!
saves "$folder" B 200 | run > "$dir/b.out" &
b=$!
wait $a || fail "window A exited with $?"
wait $b || fail "window B exited with $?"
for w in a b; do
  [ "$(grep -c '^message information "保存終了"' "$dir/$w.out")" -eq 200 ] ||
    fail "window $w did not report 200 saves: $(grep -v '保存終了' "$dir/$w.out" | head -3)"
done
lines=$(iconv -f CP932 -t UTF-8 "$dir/ZORE.txt" | grep -c '^"[AB]-[0-9]*,N,')
[ "$lines" -eq 400 ] || fail "the file keeps $lines of 400 saved designs"
[ "$(iconv -f CP932 -t UTF-8 "$dir/ZORE.txt" | cut -d, -f1 | sort -u | wc -l)" -eq 400 ] ||
  fail "a design is in the file twice"

# A reads the file and starts editing, then waits for its next command.
mkfifo "$dir/a.in"
run < "$dir/a.in" > "$dir/a2.out" &
a=$!
exec 3> "$dir/a.in"
printf 'folder %s\nstart\nchoose optMode(1)\npick cboName 3\nclick cmdSelect\ntype txtMData(0) 9\nshow focus\n' "$folder" >&3
for ((t = 0; t < 200; t++)); do grep -q '^focus=' "$dir/a2.out" && break; sleep 0.05; done
grep -q '^focus=' "$dir/a2.out" || fail "window A did not start"
saves "$folder" LATE 1 | run > "$dir/b2.out"
before=$(md5sum < "$dir/ZORE.txt")
printf 'click cmdUpdate\nshow cmdSelect\nclose\n' >&3
exec 3>&-
wait $a || fail "window A exited with $?"
grep -q '^message warning "メックデータファイルが読込後に変更されています。再読込してから更新してください。"$' "$dir/a2.out" ||
  fail "window A was not told that the file changed: $(tail -3 "$dir/a2.out")"
grep -q '^message information "保存終了"' "$dir/a2.out" && fail "window A updated over B's save"
[ "$(md5sum < "$dir/ZORE.txt")" = "$before" ] || fail "window A's update changed the file"
iconv -f CP932 -t UTF-8 "$dir/ZORE.txt" | grep -q '^"LATE-0,' || fail "B's design is gone"
if [ ${#runner[@]} -gt 0 ]; then
  echo "two windows: 400 of 400 designs kept; the stale update was refused"
  exit 0
fi

# The driver killed at random moments of updates and saves: the file is
# always the old contents or the new, and the next save clears leftovers.
kill_dir="$dir/kill"
mkdir "$kill_dir"
{
  for ((i = 0; i < 3; i++)); do
    printf '"K%d,N,50,4,6,0,10,3,16,12,12,8,8,12,12,5,5,5,5,5,5,5,5,5,5,5,"\r\n' "$i"
  done
  printf '\r\n'
  head -c 300000 /dev/zero | tr '\0' 'x'  # an unread tail makes the rewrite take a while
} > "$kill_dir/ZORE.txt"
old=$(md5sum < "$kill_dir/ZORE.txt")
printf 'folder %s\nstart\nchoose optMode(1)\npick cboName 1\nclick cmdSelect\nclick cmdUpdate\nclose\n' \
  "$kill_dir" | "$drive" > /dev/null
new=$(md5sum < "$kill_dir/ZORE.txt")
[ "$old" = "$new" ] || fail "an update of an unchanged design changed the file"
cp "$kill_dir/ZORE.txt" "$dir/old"
update() {
  printf 'folder %s\nstart\nchoose optMode(1)\npick cboName 1\nclick cmdSelect\ntype txtMData(0) 7\nclick cmdUpdate\nclose\n' "$kill_dir"
}
saves "$kill_dir" S 1 | "$drive" > /dev/null
appended=$(md5sum < "$kill_dir/ZORE.txt")
cp "$dir/old" "$kill_dir/ZORE.txt"
update | "$drive" > /dev/null
updated=$(md5sum < "$kill_dir/ZORE.txt")
for ((i = 0; i < 30; i++)); do
  cp "$dir/old" "$kill_dir/ZORE.txt"
  if ((i % 2)); then saves "$kill_dir" S 1; else update; fi > "$dir/script"
  "$drive" < "$dir/script" > /dev/null &
  victim=$!
  sleep "0.0$((RANDOM % 3))$((RANDOM % 10))"
  kill -9 "$victim" 2> /dev/null || true
  wait "$victim" 2> /dev/null || true
  now=$(md5sum < "$kill_dir/ZORE.txt")
  [ "$now" = "$old" ] || [ "$now" = "$appended" ] || [ "$now" = "$updated" ] ||
    fail "a killed driver left a file that is neither the old nor the new one"
done
saves "$kill_dir" AFTER 1 | "$drive" > /dev/null
[ "$(ls "$kill_dir")" = "ZORE.txt" ] || fail "leftovers after the next save: $(ls "$kill_dir")"

# A transcript that cannot be written is an error of the driver.
set +e
printf 'folder %s\nstart\nshow focus\n' "$dir" | "$drive" > /dev/full 2> "$dir/err"
status=$?
set -e
[ "$status" -ne 0 ] || fail "the driver exited 0 with its output lost"
grep -q 'standard output' "$dir/err" || fail "the driver gave no message on standard error"
echo "two windows: 400 of 400 designs kept; the stale update was refused"
