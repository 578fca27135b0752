#!/usr/bin/env bash
# An install and a package never carry a data file, even when the build
# folder holds one that a run saved:  no_data_file_in_packages.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
made=
cleanup() {
  [ -n "$made" ] && rm -f "$build/ZORE.txt"
  rm -rf "$work"
}
trap cleanup EXIT
if [ ! -e "$build/ZORE.txt" ]; then
  printf '"X,design of a run,10,0,0,0,10,3,4,3,3,1,1,2,2,1,1,1,1,1,1,1,1,1,1,1,"\r\n' > "$build/ZORE.txt"
  made=1
fi
cmake --install "$build" --prefix "$work/folder" > /dev/null
[ -x "$work/folder/MechTalvrin" ] || { echo "the install holds no program" >&2; exit 1; }
if find "$work/folder" -iname 'ZORE.txt' | grep -q .; then
  echo "the install holds a data file" >&2
  exit 1
fi
(cd "$work" && cpack -G TGZ -B "$work/package" --config "$build/CPackConfig.cmake" > /dev/null)
tarball=$(ls "$work"/package/MechTalvrin-*.tar.gz)
if tar -tzf "$tarball" | grep -qi 'ZORE\.txt$'; then
  echo "the package holds a data file" >&2
  exit 1
fi
echo "no data file in $(basename "$tarball") or the install"
