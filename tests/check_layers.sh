#!/usr/bin/env bash
# Fails when a file includes a header of a layer above its own. The layers,
# lowest first; each folder may include its own headers and those below it.
# The windows stand side by side at the top and never include each other;
# the driver's command language lies under them (the Win32 test driver plays
# it at the native window).
#   check_layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
layers=(core/common core/window core/sheet core/mechfile core/check core/recordsheet core/form views/driver "views/qt views/win32")

rank_of() {  # folder of a path -> its layer's rank, or nothing
  local r
  for r in "${!layers[@]}"; do
    for folder in ${layers[$r]}; do
      [[ $1 == "$folder"/* ]] && { echo "$r $folder"; return; }
    done
  done
  [[ $1 == tests/* || $1 == bench/* ]] && echo "99 ${1%%/*}"
}

status=0
checked=0
for r in "${!layers[@]}"; do
  for folder in ${layers[$r]}; do
    while IFS= read -r file; do
      checked=$((checked + 1))
      while IFS= read -r header; do
        read -r hr hfolder <<<"$(rank_of "$header")" || true
        [ -z "${hr:-}" ] && continue
        if [ "$hfolder" != "$folder" ] && [ "$hr" -ge "$r" ]; then
          echo "$file includes $header, from a layer above $folder" >&2
          status=1
        fi
        hr=
      done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    done < <(find "$folder" -name '*.h' -o -name '*.cpp' | sort)
  done
done
[ "$checked" -gt 0 ] || { echo "no source files found" >&2; exit 1; }
[ "$status" -eq 0 ] && echo "check_layers: $checked files, every include points down"
exit "$status"
