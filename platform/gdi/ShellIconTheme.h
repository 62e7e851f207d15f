// The desktop's icons for the shell: the icon theme lookup of the freedesktop
// Icon Theme Specification (the GTK setting's theme, else Adwaita; its
// parents; hicolor; base folders $HOME/.icons, $XDG_DATA_HOME/icons,
// $XDG_DATA_DIRS/icons, /usr/share/pixmaps), PNG files read with libpng and
// SVG files with librsvg. Everything is read on first use, never at load.
#pragma once

#include "WinTypes.h"

#include <string>
#include <vector>

// The file of the first of the names the theme has, nearest the size; empty
// when none has one.
std::string GdiFindThemeIcon(const std::vector<std::string>& names, int size);
// The icon in a file at cx x cy (straight alpha), or null: unreadable,
// truncated, empty or too large images leave the caller to its own icon.
HICON GdiLoadThemeIcon(const std::string& file, int cx, int cy);
// Forgets the themes read so far and the lookups made (tests change the
// environment between cases).
void GdiResetThemeIcons();
