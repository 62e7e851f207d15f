/*
 * Turns a key symbol and key code into a virtual key, scan code and extended flag, and a typed
 * symbol into its character. The virtual key is looked up by symbol first, through contiguous
 * ranges and then a table, and by US key position when the symbol is unknown. The scan code comes
 * from the position alone, so keys that share a virtual key can still be told apart. The functions
 * read only constant tables and keep no state between calls.
 */
#include "X11KeyMap.h"

#include "WinKeys.h"

#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <iterator>

namespace {

struct KEYSYM_VK {
    unsigned long keysym;
    UINT vk;
};

// Searched from the top, one entry per symbol. Several symbols share a virtual key, such as both
// Shifts or Return and keypad Enter; the scan code or the extended flag separates them.
const KEYSYM_VK kKeysyms[] = {
    {XK_BackSpace, VK_BACK}, {XK_Tab, VK_TAB}, {XK_ISO_Left_Tab, VK_TAB}, {XK_Clear, VK_CLEAR},
    {XK_Return, VK_RETURN}, {XK_Pause, VK_PAUSE}, {XK_Scroll_Lock, VK_SCROLL}, {XK_Sys_Req, VK_SNAPSHOT},
    {XK_Escape, VK_ESCAPE}, {XK_Delete, VK_DELETE}, {XK_Home, VK_HOME}, {XK_Left, VK_LEFT},
    {XK_Up, VK_UP}, {XK_Right, VK_RIGHT}, {XK_Down, VK_DOWN}, {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT}, {XK_End, VK_END}, {XK_Begin, VK_CLEAR}, {XK_Select, VK_SELECT},
    {XK_Print, VK_SNAPSHOT}, {XK_Execute, VK_EXECUTE}, {XK_Insert, VK_INSERT}, {XK_Menu, VK_APPS},
    {XK_Cancel, VK_CANCEL}, {XK_Help, VK_HELP}, {XK_Break, VK_CANCEL}, {XK_Num_Lock, VK_NUMLOCK},
    {XK_KP_Space, VK_SPACE}, {XK_KP_Tab, VK_TAB}, {XK_KP_Enter, VK_RETURN},
    {XK_KP_Home, VK_HOME}, {XK_KP_Left, VK_LEFT}, {XK_KP_Up, VK_UP}, {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN}, {XK_KP_Prior, VK_PRIOR}, {XK_KP_Next, VK_NEXT}, {XK_KP_End, VK_END},
    {XK_KP_Begin, VK_CLEAR}, {XK_KP_Insert, VK_INSERT}, {XK_KP_Delete, VK_DELETE},
    {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Add, VK_ADD}, {XK_KP_Separator, VK_SEPARATOR},
    {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Decimal, VK_DECIMAL}, {XK_KP_Divide, VK_DIVIDE},
    {XK_KP_Equal, VK_OEM_PLUS},
    {XK_Shift_L, VK_SHIFT}, {XK_Shift_R, VK_SHIFT}, {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
    {XK_Caps_Lock, VK_CAPITAL}, {XK_Meta_L, VK_MENU}, {XK_Meta_R, VK_MENU}, {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU}, {XK_ISO_Level3_Shift, VK_MENU}, {XK_Mode_switch, VK_MENU},
    {XK_Super_L, VK_LWIN}, {XK_Super_R, VK_RWIN},
    {XK_space, VK_SPACE}, {XK_semicolon, VK_OEM_1}, {XK_colon, VK_OEM_1}, {XK_equal, VK_OEM_PLUS},
    {XK_plus, VK_OEM_PLUS}, {XK_comma, VK_OEM_COMMA}, {XK_minus, VK_OEM_MINUS}, {XK_period, VK_OEM_PERIOD},
    {XK_slash, VK_OEM_2}, {XK_grave, VK_OEM_3}, {XK_dead_grave, VK_OEM_3}, {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5}, {XK_bracketright, VK_OEM_6}, {XK_apostrophe, VK_OEM_7},
    {XK_dead_acute, VK_OEM_7}, {XK_less, VK_OEM_102}, {XK_greater, VK_OEM_102},
};

// evdev key codes of a US keyboard's main block (X key code - 8); the index
// is the code.
const UINT kUsByCode[] = {
    0, VK_ESCAPE, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', VK_OEM_MINUS, VK_OEM_PLUS, VK_BACK, VK_TAB,
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', VK_OEM_4, VK_OEM_6, VK_RETURN, VK_CONTROL, 'A', 'S',
    'D', 'F', 'G', 'H', 'J', 'K', 'L', VK_OEM_1, VK_OEM_7, VK_OEM_3, VK_SHIFT, VK_OEM_5, 'Z', 'X', 'C', 'V',
    'B', 'N', 'M', VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2, VK_SHIFT, VK_MULTIPLY, VK_MENU, VK_SPACE, VK_CAPITAL,
    VK_F1, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_NUMLOCK, VK_SCROLL,
    VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9, VK_SUBTRACT, VK_NUMPAD4, VK_NUMPAD5, VK_NUMPAD6, VK_ADD,
    VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD0, VK_DECIMAL, 0, 0, VK_OEM_102, VK_F11, VK_F12,
};

// evdev codes past the main block that PC keyboards send with the E0 prefix,
// with their set-1 scan codes.
struct EXTENDED_CODE {
    unsigned int evdev;
    UINT scan;
};
// Codes here have to lie past the end of kUsByCode, as X11TranslateKey searches this table only
// for those. Keypad Enter (96) repeats scan code 0x1C of Return (28) and differs in the extended
// flag.
const EXTENDED_CODE kExtended[] = {
    {96, 0x1C}, {97, 0x1D}, {98, 0x35}, {99, 0x37}, {100, 0x38}, {102, 0x47}, {103, 0x48}, {104, 0x49},
    {105, 0x4B}, {106, 0x4D}, {107, 0x4F}, {108, 0x50}, {109, 0x51}, {110, 0x52}, {111, 0x53},
    {125, 0x5B}, {126, 0x5C}, {127, 0x5D},
};

UINT VkFromKeysym(unsigned long keysym)
{
    // Symbols and virtual keys both run in sequence, so an offset is enough: XK_q is 16 past XK_a
    // and gives 'A' + 16 = 'Q'.
    if (keysym >= XK_a && keysym <= XK_z)
        return static_cast<UINT>('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z)
        return static_cast<UINT>('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9)
        return static_cast<UINT>('0' + (keysym - XK_0));
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return static_cast<UINT>(VK_F1 + (keysym - XK_F1));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return static_cast<UINT>(VK_NUMPAD0 + (keysym - XK_KP_0));
    for (const KEYSYM_VK& k : kKeysyms)
        if (k.keysym == keysym)
            return k.vk;
    return 0;
}

} // namespace

X11_KEY_INFO X11TranslateKey(unsigned long keysym, unsigned int keycode)
{
    X11_KEY_INFO info;
    // Key codes below 8 become 0, whose table entry is 0, instead of wrapping around to a huge
    // unsigned index.
    const unsigned int evdev = keycode >= 8 ? keycode - 8 : 0;
    info.vk = VkFromKeysym(keysym);
    // A Cyrillic letter has no virtual key by symbol, so X key code 24 becomes evdev code 16 and
    // gives 'Q'.
    if (info.vk == 0 && evdev < std::size(kUsByCode))
        info.vk = kUsByCode[evdev];
    if (evdev < std::size(kUsByCode)) {
        info.scanCode = evdev; // set-1 scan codes equal evdev codes in the main block
    } else {
        // A code in neither table keeps scan code 0 and no extended flag, though its symbol may
        // still have given a virtual key.
        for (const EXTENDED_CODE& e : kExtended)
            if (e.evdev == evdev) {
                info.scanCode = e.scan;
                info.bExtended = true;
            }
    }
    return info;
}

wchar_t X11KeyText(unsigned long keysymTyped, bool bControl)
{
    const std::uint32_t ch = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysymTyped));
    // Zero means the symbol has no character; Delete comes back as 0x7F and counts as typing
    // nothing.
    if (ch == 0 || ch == 0x7F || ch > 0x10FFFF)
        return 0;
    // The mask below keeps the low five bits: 'c' (0x63) becomes 0x03 and '[' (0x5B) becomes 0x1B.
    if (bControl) {
        // Ctrl+@..Ctrl+_ and Ctrl+letter type the C0 control characters.
        if ((ch >= 'a' && ch <= 'z') || (ch >= '@' && ch <= '_'))
            return static_cast<wchar_t>(ch & 0x1F);
        // Return, Tab, Escape and Backspace are control characters already and pass unchanged; a
        // digit types nothing with Ctrl.
        if (ch < 0x20)
            return static_cast<wchar_t>(ch);
        return 0;
    }
    return static_cast<wchar_t>(ch);
}
