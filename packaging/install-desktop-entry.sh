#!/bin/sh
# Adds MechTalvrin to the desktop's application menu for this user, pointing
# at the program folder this script lies in. Run it again after moving the
# folder; run it with --remove to take the entry away.
set -eu
folder=$(cd "$(dirname "$0")" && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}
entry=$data/applications/mechtalvrin.desktop
icon=$data/icons/hicolor/scalable/apps/mechtalvrin.svg

if [ "${1:-}" = "--remove" ]; then
  rm -f "$entry" "$icon"
  echo "Removed $entry"
  exit 0
fi

mkdir -p "$(dirname "$entry")" "$(dirname "$icon")"
cp "$folder/mechtalvrin.svg" "$icon"
# The program keeps its data file beside itself, so it is started from there.
sed -e "s|^Exec=.*|Exec=\"$folder/MechTalvrin\"|" \
  -e "/^Exec=/a Path=$folder" \
  "$folder/mechtalvrin.desktop" >"$entry"
if command -v update-desktop-database >/dev/null; then
  update-desktop-database "$data/applications" || true
fi
echo "Installed $entry"
