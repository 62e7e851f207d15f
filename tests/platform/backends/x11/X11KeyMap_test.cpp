/*
 * Feeds fixed tables of X key symbols and key codes through the key translation functions and
 * compares the virtual key, scan code, extended flag and typed character that come back. The first
 * two tests work on bare numbers and need neither a display nor layout data. The last one loads a
 * German and a US layout by name and puts the same key state to both, so the answers show what the
 * layout decides. It is skipped when the German data cannot be loaded.
 */
#include "WinKeys.h"
#include "X11KeyMap.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

namespace {

// X key codes are evdev codes + 8.
constexpr unsigned Code(unsigned evdev) { return evdev + 8; }

TEST(X11KeyMap, SymbolsAndCodesToVirtualKeys)
{
    // In the main block the scan code equals the evdev number, such as 30 = 0x1E for A. Right
    // Control (evdev 97) instead has the 0x1D of its left twin and is told apart by the extended
    // flag.
    const struct {
        unsigned long keysym;
        unsigned keycode;
        UINT vk;
        UINT scan;
        bool extended;
    } cases[] = {
        {XK_a, Code(30), 'A', 0x1E, false},
        {XK_z, Code(21), 'Z', 0x15, false},          // German layout: Z where US has Y
        {XK_Cyrillic_ef, Code(30), 'A', 0x1E, false}, // non-Latin: by position
        {XK_1, Code(2), '1', 0x02, false},
        {XK_F12, Code(88), VK_F12, 0x58, false},
        {XK_Return, Code(28), VK_RETURN, 0x1C, false},
        {XK_KP_Enter, Code(96), VK_RETURN, 0x1C, true},
        {XK_Control_R, Code(97), VK_CONTROL, 0x1D, true},
        {XK_ISO_Level3_Shift, Code(100), VK_MENU, 0x38, true},
        {XK_Left, Code(105), VK_LEFT, 0x4B, true},
        {XK_Delete, Code(111), VK_DELETE, 0x53, true},
        {XK_KP_Delete, Code(83), VK_DELETE, 0x53, false},
        {XK_KP_4, Code(75), VK_NUMPAD4, 0x4B, false},
        {XK_KP_Divide, Code(98), VK_DIVIDE, 0x35, true},
        {XK_semicolon, Code(39), VK_OEM_1, 0x27, false},
        {XK_less, Code(86), VK_OEM_102, 0x56, false},
        {XK_Super_L, Code(125), VK_LWIN, 0x5B, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keysym);
        const X11_KEY_INFO k = X11TranslateKey(c.keysym, c.keycode);
        EXPECT_EQ(k.vk, c.vk);
        EXPECT_EQ(k.scanCode, c.scan);
        EXPECT_EQ(k.bExtended, c.extended);
    }
}

// With the second argument true a letter gives its control character: 'a' is 0x61 and yields 1,
// '[' is 0x5B and yields 0x1B, while '1' has none. A result of 0 means no character.
TEST(X11KeyMap, TypedCharacters)
{
    EXPECT_EQ(X11KeyText(XK_a, false), L'a');
    EXPECT_EQ(X11KeyText(XK_A, false), L'A');
    EXPECT_EQ(X11KeyText(XK_odiaeresis, false), L'ö');
    EXPECT_EQ(X11KeyText(XK_EuroSign, false), L'€');
    EXPECT_EQ(X11KeyText(XK_Cyrillic_ef, false), L'ф');
    EXPECT_EQ(X11KeyText(XK_Return, false), L'\r');
    EXPECT_EQ(X11KeyText(XK_BackSpace, false), L'\b');
    EXPECT_EQ(X11KeyText(XK_Escape, false), 0x1B);
    EXPECT_EQ(X11KeyText(XK_KP_5, false), L'5');
    EXPECT_EQ(X11KeyText(XK_Delete, false), 0);
    EXPECT_EQ(X11KeyText(XK_Left, false), 0);
    EXPECT_EQ(X11KeyText(XK_Shift_L, false), 0);
    EXPECT_EQ(X11KeyText(XK_a, true), 1);
    EXPECT_EQ(X11KeyText(XK_bracketleft, true), 0x1B);
    EXPECT_EQ(X11KeyText(XK_1, true), 0);
}

} // namespace

#include "X11Keyboard.h"

// A German layout, as the server would name it: positions, AltGr and dead keys.
TEST(X11Keyboard, LayoutAnswersAsTheKeysType)
{
    CX11Keyboard kb;
    if (!kb.Load("evdev", "pc105", "de", "", ""))
        GTEST_SKIP() << "no keyboard layout data";
    EXPECT_EQ(kb.GetLayoutId(), 0x04070407u);
    // `n` is the expected return value: 1 for a typed character, -1 for a dead key, whose own
    // character still arrives in the text.
    struct CASE {
        UINT vk;
        BYTE shift, ctrl, alt, caps;
        int n;
        wchar_t ch;
    };
    const CASE cases[] = {
        {'Z', 0, 0, 0, 0, 1, L'z'},
        {'Z', 0x80, 0, 0, 0, 1, L'Z'},
        {'Z', 0, 0, 0, 1, 1, L'Z'},
        {'Q', 0, 0x80, 0x80, 0, 1, L'@'},   // Ctrl+Alt is AltGr
        {'7', 0x80, 0, 0, 0, 1, L'/'},
        {'C', 0, 0x80, 0, 0, 1, 3},
        {VK_OEM_3, 0, 0, 0, 0, -1, L'^'},   // the dead circumflex left of 1
    };
    for (const CASE& c : cases) {
        // 0x80 marks a key held down; the low bit marks a lock switched on, hence the 1 for Caps
        // Lock.
        BYTE keys[256]{};
        keys[VK_SHIFT] = c.shift;
        keys[VK_CONTROL] = c.ctrl;
        keys[VK_MENU] = c.alt;
        keys[VK_CAPITAL] = c.caps;
        std::wstring text;
        EXPECT_EQ(kb.KeyText(c.vk, 0, keys, text), c.n) << c.vk;
        EXPECT_EQ(text, std::wstring(1, c.ch)) << c.vk;
    }
    std::wstring text;
    EXPECT_EQ(kb.KeyText(0xE8, 0, nullptr, text), -2); // no key of the layout
    BYTE rightAlt[256]{};
    rightAlt[VK_MENU] = rightAlt[VK_RMENU] = 0x80;
    EXPECT_EQ(kb.KeyText('Q', 0, rightAlt, text), 1);
    EXPECT_EQ(text, L"@"); // right Alt is AltGr here
    CX11Keyboard us;
    ASSERT_TRUE(us.Load("evdev", "pc105", "us", "", ""));
    EXPECT_EQ(us.KeyText('Q', 0, rightAlt, text), 1);
    EXPECT_EQ(text, L"q"); // and only Alt there
    UINT r = 0;
    ASSERT_TRUE(kb.MapKey('Z', 0, r));
    EXPECT_EQ(r, 0x15u); // where US has Y
    ASSERT_TRUE(kb.MapKey(0x15, 1, r));
    EXPECT_EQ(r, static_cast<UINT>('Z'));
    // A dead key sets the top bit over its character: '^' is 0x5E, so the answer is 0x8000005E.
    ASSERT_TRUE(kb.MapKey(VK_OEM_3, 2, r));
    EXPECT_EQ(r, 0x80000000u | L'^');
}
