#!/usr/bin/env bash
# Fails when a file of core/ or views/ includes a header of core/ or views/
# that its library neither holds nor links, and when a library links a layer
# of whose own headers it includes none. A library may include its own
# folder's headers and those of the libraries it links, and of the ones that
# those hand on (their PUBLIC links), as the compiler sees them. The layers
# and their links are CMake's (tests/CMakeLists.txt writes them to
# layers.txt); no second list is kept here. Tests and benches may include
# anything. A view that this build does not configure (Qt or Win32) is
# checked by the build that does.
#   check_layers.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check_layers.sh BUILD_DIR}
graph=$build/layers.txt
[ -f "$graph" ] || { echo "no $graph: configure $build first" >&2; exit 1; }

declare -A folder_of links_of hands_on target_in
source_dir=
while IFS=$'\t' read -r target folder links interface; do
  if [ "$target" = source ]; then
    source_dir=$folder
    continue
  fi
  folder_of[$target]=$folder
  links_of[$target]=$links
  hands_on[$target]=$interface
  target_in[$folder]=$target
done <"$graph"
[ -n "$source_dir" ] && [ "${#folder_of[@]}" -gt 0 ] || { echo "$graph names no libraries" >&2; exit 1; }
cd "$source_dir"

# reach TARGET: the folders whose headers a library linking TARGET sees.
declare -A reach_of
reach() {
  local t=$1 l
  [ -n "${reach_of[$t]+x}" ] && return
  reach_of[$t]="${folder_of[$t]}"
  for l in ${hands_on[$t]}; do
    [ -n "${folder_of[$l]+x}" ] || continue  # a system or Qt library
    reach "$l"
    reach_of[$t]+=" ${reach_of[$l]}"
  done
}
# allowed TARGET: its own folder and what its links reach.
allowed() {
  local t=$1 l out=${folder_of[$1]}
  for l in ${links_of[$t]}; do
    [ -n "${folder_of[$l]+x}" ] || continue
    reach "$l"
    out+=" ${reach_of[$l]}"
  done
  echo "$out"
}

# owner FILE: the library whose folder holds FILE, the deepest one.
owner() {
  local dir=${1%/*}
  while [[ $dir == */* ]]; do
    [ -n "${target_in[$dir]+x}" ] && { echo "${target_in[$dir]}"; return; }
    dir=${dir%/*}
  done
}

declare -A includes_of  # library -> the folders its files include
status=0
checked=0
unbuilt=0
while IFS= read -r file; do
  target=$(owner "$file")
  if [ -z "$target" ]; then
    if [[ $file == core/* ]]; then
      echo "$file lies in no library of the build" >&2
      status=1
    else
      unbuilt=$((unbuilt + 1))
    fi
    continue
  fi
  checked=$((checked + 1))
  ok=" $(allowed "$target") "
  while IFS= read -r header; do
    [[ $header == core/* || $header == views/* ]] || continue
    includes_of[$target]+=" ${header%/*} "
    if [[ $ok != *" ${header%/*} "* ]]; then
      echo "$file includes $header, which ${target} (${folder_of[$target]}) does not link" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find core views \( -name '*.h' -o -name '*.cpp' \) | sort)
for target in "${!folder_of[@]}"; do
  for l in ${links_of[$target]}; do
    [ -n "${folder_of[$l]+x}" ] || continue
    if [[ ${includes_of[$target]:-} != *" ${folder_of[$l]} "* ]]; then
      echo "$target links $l but includes nothing of ${folder_of[$l]}" >&2
      status=1
    fi
  done
done
[ "$checked" -gt 0 ] || { echo "no source files found" >&2; exit 1; }
[ "$status" -eq 0 ] &&
  echo "check_layers: $checked files include only what their libraries link, which link only what they include ($unbuilt of a view not built here)"
exit "$status"
