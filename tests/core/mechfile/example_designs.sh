#!/usr/bin/env bash
# examples/ZORE.txt is what the program saves for the designs typed in from
# their readouts (examples/ZORE.drive), each of exactly its tonnage, with no
# broken rule and the Battle Value of its published record.
#   example_designs.sh DRIVER EXAMPLES_DIR
set -euo pipefail
drive=$1
examples=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
sed "s|@DIR@|$dir|g" "$examples/ZORE.drive" | "$drive" > "$dir/transcript"
cmp "$dir/ZORE.txt" "$examples/ZORE.txt" || {
  echo "examples/ZORE.txt is not what the readouts save" >&2
  exit 1
}
# The Master Unit List's BV 2.0 of each design, in the file's order.
published=(432 854 1299 1897)
mapfile -t checks < <(grep '^Check ' "$dir/transcript")
[ "${#checks[@]}" -eq "${#published[@]}" ] || {
  echo "${#checks[@]} designs typed in, ${#published[@]} published figures" >&2
  exit 1
}
status=0
for i in "${!checks[@]}"; do
  line=${checks[$i]}
  used=$(sed -n 's/.* used=\([^ ]*\) max=\([^ ]*\) .*/\1 \2/p' <<< "$line")
  read -r u m <<< "$used"
  bv=$(sed -n 's/.* bv=\([^ ]*\) .*/\1/p' <<< "$line")
  [ "$u" = "$m" ] || { echo "design $i weighs $u of $m tons" >&2; status=1; }
  [[ "$line" == *" findings=" ]] || { echo "design $i breaks a rule: $line" >&2; status=1; }
  [ "$bv" = "${published[$i]}" ] || { echo "design $i: BV $bv, published ${published[$i]}" >&2; status=1; }
done
[ "$(grep -c '保存終了' "$dir/transcript")" -eq "${#published[@]}" ] || {
  echo "not every design was saved" >&2
  status=1
}
exit $status
