// Translation of X key events into the window system's key terms: virtual-key
// codes, PC scan codes with the extended flag, and the character a key types.
// Kept free of X11 headers (keysyms and keycodes are plain integers) so the
// table can be tested on its own.
#pragma once

#include "WinTypes.h"

struct X11_KEY_INFO {
    UINT vk = 0;
    UINT scanCode = 0;
    bool bExtended = false;
};

// `keysym` is the key's unshifted symbol in the first group (what the key
// is labelled with), `keycode` the X key code (evdev code + 8). The key code
// decides where the symbol does not (non-Latin layouts, unknown symbols), as
// on a US keyboard.
X11_KEY_INFO X11TranslateKey(unsigned long keysym, unsigned int keycode);

// The character a typed symbol produces, as the window system's character
// messages carry it: control characters for Ctrl+letter, none for keys that
// type nothing (Delete, cursor keys, modifiers).
wchar_t X11KeyText(unsigned long keysymTyped, bool bControl);
