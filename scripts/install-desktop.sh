#!/bin/sh
# Puts the program's menu entry and its icons under $XDG_DATA_HOME (else
# ~/.local/share), for the desktop's menu and task switcher. run.sh calls it
# for --install-desktop.
#   install-desktop.sh <program path>
set -eu

program=${1:?usage: install-desktop.sh <program path>}
case $program in
  /*) ;;
  *) program=$(pwd)/$program ;;
esac
if [ ! -x "$program" ]; then
  echo "install-desktop.sh: $program is not a program" >&2
  exit 1
fi

here=$(cd "$(dirname "$0")/.." && pwd)
src=$here/resources/desktop
data=${XDG_DATA_HOME:-}
case $data in
  /*) ;;
  *) data=$HOME/.local/share ;;
esac

mkdir -p "$data/applications"
for dir in "$src"/icons/hicolor/*/apps; do
  size=$(basename "$(dirname "$dir")")
  mkdir -p "$data/icons/hicolor/$size/apps"
  cp "$dir"/lumbr.* "$data/icons/hicolor/$size/apps/"
done

# The entry names the program by its absolute path; quoted as the desktop
# entry format asks, so a path with blanks still runs the one program.
escaped=$(printf '%s' "$program" | sed 's/\\/\\\\\\\\/g; s/"/\\\\"/g; s/`/\\\\`/g; s/\$/\\\\$/g')
entry=$data/applications/lumbr.desktop
sed "s|^Exec=.*|Exec=\"$(printf '%s' "$escaped" | sed 's/[|&]/\\&/g')\"|" "$src/lumbr.desktop" > "$entry.tmp"
mv "$entry.tmp" "$entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry"
fi
if command -v update-desktop-database >/dev/null; then
  update-desktop-database "$data/applications" 2>/dev/null || true
fi
if command -v gtk-update-icon-cache >/dev/null; then
  gtk-update-icon-cache -q -t "$data/icons/hicolor" 2>/dev/null || true
fi
echo "Installed $entry and its icons under $data/icons/hicolor."
