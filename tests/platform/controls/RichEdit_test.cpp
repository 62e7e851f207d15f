// The plain-text rich edit ("RichEdit20W") driven with injected input: its
// event mask, colours, text limit and single line.
#include "ControlTestFixture.h"

#include "WinControls.h"

#include <cstddef>
#include <string>

namespace {

// A plain-text rich edit is driven by clicks, typing, the clipboard and messages, and judged by
// its text, the notifications its parent receives and its painted pixels. Each test makes its own
// control, because the event mask, colours and limit stay with the window. A click comes before
// typing so that the keys go to this control.
class RichEditTest : public ControlTest {};

TEST_F(RichEditTest, ChangeIsNotifiedOnlyUnderTheEventMask)
{
    HWND e = Make(L"RichEdit20W", L"", ES_AUTOHSCROLL, 10, 10, 200, 24);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(SendMessageW(e, EM_SETTEXTMODE, TM_PLAINTEXT, 0), 0);
    EXPECT_NE(SendMessageW(e, EM_SETTEXTMODE, TM_RICHTEXT, 0), 0) << "rich text is refused";
    EXPECT_EQ(SendMessageW(e, EM_GETTEXTMODE, 0, 0), TM_PLAINTEXT);

    Click(e, 5, 10);
    Notes().clear();
    Type(L"ab");
    EXPECT_EQ(Text(e), L"ab");
    EXPECT_EQ(CountCode(e, EN_CHANGE), 0);
    EXPECT_EQ(CountCode(e, EN_UPDATE), 0);

    // The answer is the mask that was replaced, which shows that the control starts with no events
    // on. ENM_CHANGE does not bring EN_UPDATE with it.
    EXPECT_EQ(SendMessageW(e, EM_SETEVENTMASK, 0, ENM_CHANGE), static_cast<LRESULT>(ENM_NONE));
    EXPECT_EQ(SendMessageW(e, EM_GETEVENTMASK, 0, 0), static_cast<LRESULT>(ENM_CHANGE));
    Type(L"c");
    EXPECT_EQ(CountCode(e, EN_CHANGE), 1);
    EXPECT_EQ(CountCode(e, EN_UPDATE), 0);
    DestroyWindow(e);
}

TEST_F(RichEditTest, BackgroundAndTextColoursPaint)
{
    HWND e = Make(L"RichEdit20W", L"WWWW", 0, 10, 10, 120, 24);
    const COLORREF back = RGB(10, 200, 30), ink = RGB(250, 0, 0);
    const LRESULT previous = SendMessageW(e, EM_SETBKGNDCOLOR, 0, back);
    EXPECT_EQ(static_cast<COLORREF>(previous), GetSysColor(COLOR_WINDOW));
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_COLOR;
    cf.crTextColor = ink;
    EXPECT_EQ(SendMessageW(e, EM_SETCHARFORMAT, 0, reinterpret_cast<LPARAM>(&cf)), 1);
    // This point is near the bottom right corner, clear of the text, so it shows pure background.
    EXPECT_EQ(Pixel(e, 110, 20), back);
    EXPECT_GT(CountColor(e, RECT{0, 0, 60, 24}, ink), 0) << "the text is drawn in the default colour";

    // A record too short for the colour is refused and changes nothing.
    CHARFORMAT2W shortCf{};
    // The size ends just before crTextColor, so the mask asks for a field that the record does not
    // hold. That field is zero, which is black, so taking it by mistake would remove the ink
    // colour counted below.
    shortCf.cbSize = offsetof(CHARFORMAT2W, crTextColor);
    shortCf.dwMask = CFM_COLOR;
    EXPECT_EQ(SendMessageW(e, EM_SETCHARFORMAT, 0, reinterpret_cast<LPARAM>(&shortCf)), 0);
    EXPECT_GT(CountColor(e, RECT{0, 0, 60, 24}, ink), 0);
    // wParam TRUE goes back to the system colour.
    SendMessageW(e, EM_SETBKGNDCOLOR, 1, 0);
    EXPECT_EQ(Pixel(e, 110, 20), GetSysColor(COLOR_WINDOW));
    DestroyWindow(e);
}

TEST_F(RichEditTest, LimitAndSingleLineHoldForPastedText)
{
    HWND e = Make(L"RichEdit20W", L"", ES_AUTOHSCROLL, 10, 10, 200, 24);
    SendMessageW(e, EM_EXLIMITTEXT, 0, 5);
    Click(e, 5, 10);
    // Ten characters with a line break after the third, so the limit of 5 and the single-line rule
    // both apply to the same paste.
    SetClipboardText(L"abc\r\ndefgh");
    SendMessageW(e, WM_PASTE, 0, 0);
    const std::wstring text = Text(e);
    EXPECT_LE(text.size(), 5u);
    EXPECT_EQ(text.find(L'\n'), std::wstring::npos);

    // A large paste into the default limit: cut at the limit, no crash.
    SendMessageW(e, EM_EXLIMITTEXT, 0, 0);
    SetWindowTextW(e, L"");
    SetClipboardText(std::wstring(1 << 20, L'x'));
    SendMessageW(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e).size(), 32767u);

    SendMessageW(e, EM_SETSEL, 1, 3);
    CHARRANGE cr{};
    SendMessageW(e, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    EXPECT_EQ(cr.cpMin, 1);
    EXPECT_EQ(cr.cpMax, 3);
    DestroyWindow(e);
}

} // namespace
