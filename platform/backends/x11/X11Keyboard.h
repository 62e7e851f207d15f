// The display's keyboard layout for questions asked without a key event
// (which character a key would type, which key a code names): the layout the
// server uses, compiled with xkbcommon from the names the server announces.
// Kept free of X11 headers; the back end hands over the names.
#pragma once

#include "WinTypes.h"

#include <string>

struct xkb_context;
struct xkb_keymap;

class CX11Keyboard {
public:
    CX11Keyboard();
    ~CX11Keyboard();
    CX11Keyboard(const CX11Keyboard&) = delete;
    CX11Keyboard& operator=(const CX11Keyboard&) = delete;

    // Rules, model, layout, variant and options as the server names them
    // (empty: xkbcommon's defaults). False when no keymap could be built.
    bool Load(const std::string& rules, const std::string& model, const std::string& layout,
              const std::string& variant, const std::string& options);
    bool IsLoaded() const { return m_pKeymap != nullptr; }

    // The layout's identifier: language in both words (0x04090409 for US English).
    UINT GetLayoutId() const { return m_layoutId; }
    // As ToUnicodeEx: characters typed, 0 none, -1 dead key (text = its accent),
    // -2 the layout has no key for the code.
    int KeyText(UINT vk, UINT scanCode, const BYTE* keyState, std::wstring& text) const;
    // As MapVirtualKeyEx; false when the layout has no such key.
    bool MapKey(UINT code, UINT mapType, UINT& result) const;

private:
    unsigned int KeycodeFor(UINT vk, UINT scanCode) const;
    unsigned int KeycodeForScan(UINT scanCode, bool bExtended) const;
    unsigned long BaseSym(unsigned int keycode) const;

    xkb_context* m_pContext = nullptr;
    xkb_keymap* m_pKeymap = nullptr;
    UINT m_layoutId = 0x04090409;
    unsigned int m_level3Keycode = 0; // the AltGr key, 0 when the layout has none
};
