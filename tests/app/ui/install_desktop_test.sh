#!/bin/sh
# The desktop entry and its installer: the entry validates, names the
# program by its quoted absolute path, and every icon size lands under
# $XDG_DATA_HOME; a missing program installs nothing.
#   install_desktop_test.sh <source root>
set -eu
root=${1:?source root}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

entry=$root/resources/desktop/lumbr.desktop
grep -qx 'Name=Ferrolt Quenmara' "$entry" || fail "Name"
grep -qx 'Icon=lumbr' "$entry" || fail "Icon"
grep -qx 'StartupWMClass=Lumbr' "$entry" || fail "StartupWMClass"
! grep -q '^MimeType=' "$entry" || fail "a MimeType would hand files to the program"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the source entry does not validate"
fi

mkdir -p "$tmp/bin dir"
printf '#!/bin/sh\n' > "$tmp/bin dir/lumbr"
chmod +x "$tmp/bin dir/lumbr"
XDG_DATA_HOME=$tmp/data sh "$root/scripts/install-desktop.sh" "$tmp/bin dir/lumbr" >/dev/null
installed=$tmp/data/applications/lumbr.desktop
[ -f "$installed" ] || fail "no entry installed"
grep -qx "Exec=\"$tmp/bin dir/lumbr\"" "$installed" || fail "Exec: $(grep '^Exec=' "$installed")"
for size in 16x16 24x24 32x32 48x48 64x64 128x128 256x256; do
  [ -s "$tmp/data/icons/hicolor/$size/apps/lumbr.png" ] || fail "no $size icon"
done
[ -s "$tmp/data/icons/hicolor/scalable/apps/lumbr.svg" ] || fail "no scalable icon"

# Not a program: an error and nothing written.
if XDG_DATA_HOME=$tmp/other sh "$root/scripts/install-desktop.sh" "$tmp/missing" 2>/dev/null; then
  fail "a missing program was installed"
fi
[ ! -e "$tmp/other" ] || fail "files written for a missing program"
echo ok
