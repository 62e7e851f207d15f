// The "Edit" window class driven by injected mouse and keyboard input.
#include "ControlTestFixture.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include "WinGdi.h"
#include "ControlSupport.h"
#include "ShellApi.h"

namespace {

// Tests the Edit control by what a program can observe: answers to messages, notifications noted
// by the parent, and painted pixels. A test makes an edit with the styles under study, focuses or
// clicks it, injects keys, and then compares text, selection and note codes. Sel and PosOf wrap
// the queries used throughout; PosOf gives client coordinates, so tests that read a captured image
// add one pixel for the border. Expected positions count a line break as two characters, CR and
// LF.
class EditTest : public ControlTest {
protected:
    // The lower end comes first, so the pair does not tell where the caret is: Shift+Up from 7 to
    // 0 gives (0, 7).
    static std::pair<int, int> Sel(HWND h)
    {
        DWORD a = 0, b = 0;
        SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {static_cast<int>(a), static_cast<int>(b)};
    }
    static POINT PosOf(HWND h, int ch)
    {
        const LRESULT r = SendMessageW(h, EM_POSFROMCHAR, static_cast<WPARAM>(ch), 0);
        // Each half is read as signed, because a character scrolled out to the left or top has a
        // negative position: 0xFFF8 means -8, not 65528.
        return POINT{static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r))};
    }
};

TEST_F(EditTest, TypingNotifiesUpdateThenChange)
{
    HWND e = Make(L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24);
    wchar_t cls[16];
    GetClassNameW(e, cls, 16);
    EXPECT_STREQ(cls, L"Edit");
    Click(e, 5, 10);
    EXPECT_EQ(GetFocus(), e);
    // Drops the EN_SETFOCUS note from the click, which would upset the count of 16 below.
    Notes().clear();
    Type(L"Hi there");
    EXPECT_EQ(Text(e), L"Hi there");
    EXPECT_EQ(Sel(e), std::make_pair(8, 8));
    const std::vector<int> codes = CodesFrom(e);
    // Eight characters with two codes each. It is an ASSERT because the loop reads codes[i + 1],
    // which needs an even count.
    ASSERT_EQ(codes.size(), 16u);
    for (size_t i = 0; i < codes.size(); i += 2) {
        EXPECT_EQ(codes[i], EN_UPDATE);
        EXPECT_EQ(codes[i + 1], EN_CHANGE);
    }
    // Backspace, then undo brings it back.
    Key(VK_BACK);
    EXPECT_EQ(Text(e), L"Hi ther");
    // The backspace is an undo step of its own: undo returns only the last 'e' and leaves the
    // typing in place.
    Key('Z', {VK_CONTROL});
    EXPECT_EQ(Text(e), L"Hi there");

    // Typing over the whole text: one undo gives the replaced text back.
    Key('A', {VK_CONTROL});
    Type(L"abc");
    EXPECT_EQ(Text(e), L"abc");
    Key('Z', {VK_CONTROL});
    EXPECT_EQ(Text(e), L"Hi there");
}

TEST_F(EditTest, FocusNotificationsAndDialogCode)
{
    HWND a = Make(L"Edit", L"", WS_BORDER, 10, 10, 100, 24, 1);
    HWND b = Make(L"Edit", L"", WS_BORDER | ES_MULTILINE, 10, 40, 100, 60, 2);
    SetFocus(a);
    SetFocus(b);
    PlatformPumpMessages();
    // The list was not cleared after Make, so this exact match also requires that creating an
    // empty edit notifies nobody.
    EXPECT_EQ(CodesFrom(a), (std::vector<int>{EN_SETFOCUS, EN_KILLFOCUS}));
    EXPECT_EQ(CodesFrom(b), (std::vector<int>{EN_SETFOCUS}));

    const LRESULT single = SendMessageW(a, WM_GETDLGCODE, 0, 0);
    // DLGC_WANTALLKEYS is absent, which leaves Tab and Enter to the dialog.
    EXPECT_EQ(single, static_cast<LRESULT>(DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS));
    MSG enter{b, WM_KEYDOWN, VK_RETURN, 0, 0, {}, 0};
    MSG letter{b, WM_KEYDOWN, 'A', 0, 0, {}, 0};
    // The control looks at the MSG behind lParam: without ES_WANTRETURN a multi-line edit leaves
    // Enter to the dialog but still claims letters.
    EXPECT_FALSE(SendMessageW(b, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS);
    EXPECT_TRUE(SendMessageW(b, WM_GETDLGCODE, 'A', reinterpret_cast<LPARAM>(&letter)) & DLGC_WANTALLKEYS);
    // The style changes after creation, so the control has to follow the current style and not
    // only the one it was made with.
    SetWindowLongW(b, GWL_STYLE, GetWindowLongW(b, GWL_STYLE) | ES_WANTRETURN);
    EXPECT_TRUE(SendMessageW(b, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS);
}

TEST_F(EditTest, MouseSelectsByDragShiftClickAndDoubleClick)
{
    HWND e = Make(L"Edit", L"alpha beta gamma", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 300, 24);
    // Asking the control for the positions keeps the test independent of the font's character
    // widths.
    const POINT p1 = PosOf(e, 1), p4 = PosOf(e, 4), p8 = PosOf(e, 8);
    const int y = p1.y + 3;
    Down(e, p1.x, y);
    Move(e, p4.x, y);
    Up(e, p4.x, y);
    EXPECT_EQ(Sel(e), std::make_pair(1, 4));
    // A capture kept after the button is up would send later mouse input to this edit.
    EXPECT_EQ(GetCapture(), nullptr);

    PlatformTestKey(VK_SHIFT, true);
    // Shift moves only the caret end; the anchor from the drag stays at 1.
    Click(e, p8.x, y);
    PlatformTestKey(VK_SHIFT, false);
    EXPECT_EQ(Sel(e), std::make_pair(1, 8));

    // A double click takes the word and its trailing blank.
    PlatformAdvanceClock(1000);
    Click(e, p8.x, y);
    Click(e, p8.x, y);
    // "beta" covers 6 to 9 and its blank is 10, so the end, which is excluded, is 11.
    EXPECT_EQ(Sel(e), std::make_pair(6, 11));
}

TEST_F(EditTest, KeyboardSelectionAndClipboard)
{
    HWND e = Make(L"Edit", L"one two three", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 300, 24);
    SetFocus(e);
    Key(VK_END);
    Key(VK_LEFT, {VK_CONTROL, VK_SHIFT});
    // The text has 13 characters and "three" starts at 8.
    EXPECT_EQ(Sel(e), std::make_pair(8, 13));
    Key('C', {VK_CONTROL});
    EXPECT_EQ(ClipboardText(), L"three");
    Key(VK_HOME);
    Key('V', {VK_CONTROL});
    EXPECT_EQ(Text(e), L"threeone two three");
    Key(VK_RIGHT, {VK_SHIFT});
    Key(VK_RIGHT, {VK_SHIFT});
    Key(VK_RIGHT, {VK_SHIFT});
    // The paste left the caret at 5, just after "three", so three steps right cover "one".
    EXPECT_EQ(Sel(e), std::make_pair(5, 8));
    Key('X', {VK_CONTROL});
    EXPECT_EQ(Text(e), L"three two three");
    EXPECT_EQ(ClipboardText(), L"one");
    Key('Z', {VK_CONTROL});
    EXPECT_EQ(Text(e), L"threeone two three");
    Key('A', {VK_CONTROL});
    // Five pasted characters plus the 13 original ones.
    EXPECT_EQ(Sel(e), std::make_pair(0, 18));
    // Shift+Delete cuts, Shift+Insert pastes, as WM_CUT / WM_PASTE do.
    SendMessageW(e, EM_SETSEL, 0, 5);
    Key(VK_DELETE, {VK_SHIFT});
    EXPECT_EQ(Text(e), L"one two three");
    Key(VK_END);
    Key(VK_INSERT, {VK_SHIFT});
    EXPECT_EQ(Text(e), L"one two threethree");

    // A pasted paragraph stops at its first line break in one line.
    SetClipboardText(L"x\r\ny");
    SendMessageW(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    SendMessageW(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e), L"x");
}

TEST_F(EditTest, ContextMenuRunsTheEditCommands)
{
    HWND e = Make(L"Edit", L"menu text", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24);
    SetFocus(e);
    SendMessageW(e, EM_SETSEL, 0, 0);
    // The keys wait in the queue; the menu's own loop takes them: Up lands
    // on the last item, "Select All".
    PlatformTestTypeKey(VK_UP);
    PlatformTestTypeKey(VK_RETURN);
    POINT pt = ToScreen(e, 5, 5);
    // The message carries screen coordinates, hence ToScreen.
    SendMessageW(e, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(Sel(e), std::make_pair(0, 9));
    // Escape closes it without a command.
    PlatformTestTypeKey(VK_ESCAPE);
    // An lParam of -1 stands for a menu opened from the keyboard, with no mouse position.
    SendMessageW(e, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e), -1);
    EXPECT_EQ(Text(e), L"menu text");
    PlatformPumpMessages();
}

TEST_F(EditTest, PaintsSelectionAndAsksForColours)
{
    HWND e = Make(L"Edit", L"WWWW WWWW", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24);
    SetFocus(e);
    SendMessageW(e, EM_SETSEL, 0, 4);
    Notes().clear();
    InvalidateRect(e, nullptr, TRUE);
    UpdateWindow(e);
    // The whole repaint may ask the parent for its colours just once.
    EXPECT_EQ(CountCode(e, 0, WM_CTLCOLOREDIT), 1);
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(e, img));
    // The window's border is one pixel; sample inside the selected run and
    // right of the text, on the text's middle line.
    const POINT a = PosOf(e, 0), b = PosOf(e, 4);
    // One pixel for the border, because the image starts at the window's corner and PosOf at the
    // client's.
    const int y = 1 + a.y + 2;
    auto rgb = [](DWORD p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); };
    int highlighted = 0;
    for (int x = a.x; x < b.x; ++x)
        highlighted += rgb(img.Row(y)[1 + x]) == GetSysColor(COLOR_HIGHLIGHT);
    // Glyph pixels cover part of the highlight, so a third of the run's width is enough.
    EXPECT_GT(highlighted, (b.x - a.x) / 3);
    EXPECT_EQ(rgb(img.Row(y)[1 + 190]), GetSysColor(COLOR_WINDOW));
    // Without focus the selection is hidden.
    SetFocus(m_parent);
    UpdateWindow(e);
    ASSERT_TRUE(PlatformCaptureWindow(e, img));
    highlighted = 0;
    for (int x = a.x; x < b.x; ++x)
        highlighted += rgb(img.Row(y)[1 + x]) == GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(highlighted, 0);
}

TEST_F(EditTest, PasswordNeverReachesTheClipboard)
{
    HWND e = Make(L"Edit", L"secret", WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, 10, 10, 200, 24);
    EXPECT_EQ(SendMessageW(e, EM_GETPASSWORDCHAR, 0, 0), L'*');
    // A known value goes in first, so that an untouched clipboard can be told from one that was
    // emptied.
    SetClipboardText(L"before");
    SendMessageW(e, EM_SETSEL, 0, -1);
    SendMessageW(e, WM_COPY, 0, 0);
    SendMessageW(e, WM_CUT, 0, 0);
    EXPECT_EQ(ClipboardText(), L"before");
    // The cut is refused as a whole; deleting without copying would lose the text.
    EXPECT_EQ(Text(e), L"secret");
}

TEST_F(EditTest, LimitReadOnlyAndNumber)
{
    HWND e = Make(L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24);
    SendMessageW(e, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessageW(e, EM_GETLIMITTEXT, 0, 0), 3);
    SetFocus(e);
    Notes().clear();
    Type(L"abcde");
    EXPECT_EQ(Text(e), L"abc");
    // Three of the five characters fit; 'd' and 'e' are each refused with a notification.
    EXPECT_EQ(CountCode(e, EN_MAXTEXT), 2);
    SendMessageW(e, EM_SETSEL, 0, -1);
    // The selected three characters count as free room, so "123" fits under the limit and "45" is
    // cut off.
    SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"12345"));
    EXPECT_EQ(Text(e), L"123");

    SendMessageW(e, EM_SETREADONLY, TRUE, 0);
    EXPECT_TRUE(GetWindowLongW(e, GWL_STYLE) & ES_READONLY);
    Type(L"z");
    Key(VK_BACK);
    EXPECT_EQ(Text(e), L"123");
    // A read-only edit asks its parent for the static colours.
    Notes().clear();
    InvalidateRect(e, nullptr, TRUE);
    UpdateWindow(e);
    // The pair of counts shows that the static request replaces the edit one and is not sent in
    // addition.
    EXPECT_EQ(CountCode(e, 0, WM_CTLCOLORSTATIC), 1);
    EXPECT_EQ(CountCode(e, 0, WM_CTLCOLOREDIT), 0);

    HWND n = Make(L"Edit", L"", WS_BORDER | ES_NUMBER, 10, 40, 200, 24, 101);
    SetFocus(n);
    Type(L"4a.2");
    EXPECT_EQ(Text(n), L"42");
}

TEST_F(EditTest, OneLineWithoutAutoScrollStopsAtItsWidth)
{
    HWND e = Make(L"Edit", L"", 0, 10, 10, 40, 20);
    SetFocus(e);
    Notes().clear();
    Type(L"mmmmmmmmmmmmmmmmmmmm");
    const int len = GetWindowTextLengthW(e);
    EXPECT_GT(len, 0);
    // Only bounds are checked, because the number of characters that fit in 40 pixels depends on
    // the font.
    EXPECT_LT(len, 20);
    EXPECT_GT(CountCode(e, EN_MAXTEXT), 0);
}

TEST_F(EditTest, MultiLineWithoutAutoScrollStopsAtItsHeight)
{
    HWND e = Make(L"Edit", L"", ES_MULTILINE | ES_WANTRETURN, 10, 10, 200, 40);
    SetFocus(e);
    Notes().clear();
    Type(L"a\rb\rc\rd\re\rf");
    const LRESULT lines = SendMessageW(e, EM_GETLINECOUNT, 0, 0);
    // The six typed lines do not fit in 40 pixels; the return that would start one line too many
    // is refused.
    EXPECT_LT(lines, 6);
    EXPECT_GE(lines, 1);
    EXPECT_GT(CountCode(e, EN_MAXTEXT), 0);
    // With ES_AUTOVSCROLL the same typing goes in and scrolls.
    HWND s = Make(L"Edit", L"", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 10, 60, 200, 40, 101);
    SetFocus(s);
    Type(L"a\rb\rc\rd\re\rf");
    EXPECT_EQ(SendMessageW(s, EM_GETLINECOUNT, 0, 0), 6);
    EXPECT_GT(SendMessageW(s, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditTest, MultiLineLinesNavigationAndWrap)
{
    HWND e = Make(L"Edit", L"", WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_WANTRETURN, 10, 10, 200, 100);
    SetFocus(e);
    Type(L"first\rsecond line\rthird");
    EXPECT_EQ(Text(e), L"first\r\nsecond line\r\nthird");
    EXPECT_EQ(SendMessageW(e, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(e, EM_LINEINDEX, 1, 0), 7);
    EXPECT_EQ(SendMessageW(e, EM_LINELENGTH, 8, 0), 11);
    EXPECT_EQ(SendMessageW(e, EM_LINEFROMCHAR, 12, 0), 1);
    wchar_t line[32];
    std::fill(std::begin(line), std::end(line), static_cast<wchar_t>(0x7FFF7FFF)); // no terminator, garbage above the WORD
    const WORD room = 31;
    // With a four-byte wchar_t on a little-endian machine only half of line[0] changes, leaving
    // 0x7FFF001F. A control that read the whole element would see far more room than 31.
    std::memcpy(line, &room, sizeof(room)); // the size goes in the first WORD
    const LRESULT n = SendMessageW(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line));
    // EM_GETLINE writes no terminator, so the returned count alone marks the end.
    EXPECT_EQ(std::wstring(line, static_cast<size_t>(n)), L"second line");
    const WORD small = 3;
    std::memcpy(line, &small, sizeof(small));
    EXPECT_EQ(SendMessageW(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 3); // never past the room given

    // Up from the end of "third" lands on line 1; Shift+Up selects upward.
    Key(VK_HOME);
    Key(VK_UP);
    EXPECT_EQ(Sel(e), std::make_pair(7, 7));
    Key(VK_UP, {VK_SHIFT});
    EXPECT_EQ(Sel(e), std::make_pair(0, 7));
    Key(VK_END, {VK_CONTROL});
    EXPECT_EQ(Sel(e), std::make_pair(25, 25));
    // Backspace over the line break joins the lines.
    Key(VK_HOME);
    // One backspace at 20 removes both CR and LF, 18 and 19.
    Key(VK_BACK);
    EXPECT_EQ(Text(e), L"first\r\nsecond linethird");

    // Without ES_AUTOHSCROLL the text wraps at the width.
    HWND w = Make(L"Edit", L"", WS_BORDER | ES_MULTILINE, 10, 120, 60, 100, 101);
    SendMessageW(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"aaa bbb ccc ddd eee fff ggg hhh"));
    EXPECT_GT(SendMessageW(w, EM_GETLINECOUNT, 0, 0), 2);
    const LRESULT second = SendMessageW(w, EM_LINEINDEX, 1, 0);
    EXPECT_GT(second, 0);
    // The blank stays at the end of the first line, so the second starts with a word.
    EXPECT_EQ(Text(w)[static_cast<size_t>(second) - 1], L' '); // wrapped after a blank
}

TEST_F(EditTest, MessagesFontAndScrolling)
{
    HWND e = Make(L"Edit", L"start", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24);
    Notes().clear();
    SendMessageW(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"replaced"));
    EXPECT_EQ(Text(e), L"replaced");
    EXPECT_EQ(CodesFrom(e), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
    // Setting the text starts afresh: although EN_CHANGE was sent, the edit counts as unmodified
    // and has nothing to undo.
    EXPECT_FALSE(SendMessageW(e, EM_GETMODIFY, 0, 0));
    EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));

    SendMessageW(e, EM_SETSEL, 0, 3);
    // TRUE makes the replacement undoable, which the undo and redo below rely on. "rep" gives way
    // to "X".
    SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"X"));
    EXPECT_EQ(Text(e), L"Xlaced");
    EXPECT_TRUE(SendMessageW(e, EM_GETMODIFY, 0, 0));
    EXPECT_TRUE(SendMessageW(e, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(e), L"replaced");
    EXPECT_TRUE(SendMessageW(e, EM_CANREDO, 0, 0));
    EXPECT_TRUE(SendMessageW(e, EM_REDO, 0, 0));
    EXPECT_EQ(Text(e), L"Xlaced");

    HFONT font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    SendMessageW(e, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(SendMessageW(e, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    SendMessageW(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(4, 6));
    EXPECT_EQ(SendMessageW(e, EM_GETMARGINS, 0, 0), MAKELRESULT(4, 6));
    // The margin is measured from the client edge, so character 0 sits exactly at 4.
    EXPECT_EQ(PosOf(e, 0).x, 4);

    // A long line scrolls to keep the caret in view.
    SendMessageW(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(std::wstring(200, L'w').c_str()));
    SendMessageW(e, EM_SETSEL, 200, 200);
    // For a one-line edit this message returns the first visible character, not a line, so a value
    // above 0 means it scrolled sideways.
    EXPECT_GT(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    const POINT caret = PosOf(e, 200);
    RECT rc;
    GetClientRect(e, &rc);
    EXPECT_LE(caret.x, rc.right);

    // Multi-line scrolling by lines.
    HWND m = Make(L"Edit", L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 10, 40, 100, 40, 101);
    SendMessageW(m, EM_LINESCROLL, 0, 3);
    EXPECT_EQ(SendMessageW(m, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
    SendMessageW(m, EM_SCROLL, SB_LINEUP, 0);
    EXPECT_EQ(SendMessageW(m, EM_GETFIRSTVISIBLELINE, 0, 0), 2);
    SendMessageW(m, EM_SETSEL, 0, 0);
    SendMessageW(m, EM_SCROLLCARET, 0, 0);
    EXPECT_EQ(SendMessageW(m, EM_GETFIRSTVISIBLELINE, 0, 0), 0);

    // With WS_VSCROLL the bar follows the lines, and its thumb scrolls them.
    HWND v = Make(L"Edit", L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9", WS_BORDER | WS_VSCROLL | ES_MULTILINE, 130, 40, 100, 60, 102);
    EXPECT_TRUE(GetWindowLongW(v, GWL_STYLE) & WS_VSCROLL);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(v, SB_VERT, &si);
    // Nine lines numbered from 0, so the range ends at 8.
    EXPECT_EQ(si.nMax, 8);
    Notes().clear();
    SendMessageW(v, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 4), 0);
    EXPECT_EQ(SendMessageW(v, EM_GETFIRSTVISIBLELINE, 0, 0), 4);
    EXPECT_EQ(GetScrollPos(v, SB_VERT), 4);
    EXPECT_EQ(CountCode(v, EN_VSCROLL), 1);
}

TEST_F(EditTest, ShowsOneCaretAfterARepaint)
{
    HWND e = Make(L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24);
    SetFocus(e);
    InvalidateRect(e, nullptr, TRUE);
    UpdateWindow(e);
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(e, img));
    // On the text's middle line, the only dark pixels are the caret's column.
    const POINT at = PosOf(e, 0);
    const int y = 1 + at.y + 4;
    int dark = 0;
    for (int x = 1; x < 60; ++x)
        dark += (img.Row(y)[x] & 0xFF) < 0x80;
    // Zero would mean the repaint wiped the caret out, and more than one that a stale copy stayed
    // behind.
    EXPECT_EQ(dark, 1);
}

TEST_F(EditTest, LongLinesDrawWhereverTheCaretIs)
{
    // A line far wider than any drawing surface: only its visible part may be drawn.
    std::wstring text;
    // Each piece has ten characters, so the text ends at exactly 20000.
    while (text.size() < 20000)
        text += L"word 1234 ";
    const int n = static_cast<int>(text.size());
    struct CASE {
        DWORD style;
        int caret;
    };
    const CASE cases[] = {{ES_AUTOHSCROLL, 0}, {ES_AUTOHSCROLL, n / 2}, {ES_AUTOHSCROLL, n},
                          {ES_MULTILINE | ES_AUTOHSCROLL, n / 2}, {ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL, n}};
    for (const CASE& c : cases) {
        HWND e = Make(L"Edit", text.c_str(), WS_BORDER | c.style, 10, 10, 200, 40);
        SendMessageW(e, EM_SETSEL, static_cast<WPARAM>(c.caret), c.caret);
        SendMessageW(e, EM_SCROLLCARET, 0, 0);
        InvalidateRect(e, nullptr, TRUE);
        EXPECT_GT(CountDark(e, RECT{2, 2, 190, 20}), 40) << "style " << c.style << " caret " << c.caret;
        // A selection around the caret is highlighted where it shows.
        SendMessageW(e, EM_SETSEL, static_cast<WPARAM>(std::max(0, c.caret - 5)), std::min(n, c.caret + 5));
        // An edit without focus hides its selection, so the highlight count needs the focus.
        SetFocus(e);
        SendMessageW(e, EM_SCROLLCARET, 0, 0);
        EXPECT_GT(CountColor(e, RECT{2, 2, 190, 20}, GetSysColor(COLOR_HIGHLIGHT)), 20) << "style " << c.style;
        // The next case uses the same place and id, so this edit has to go first.
        DestroyWindow(e);
    }
}

class EditMoreTest : public EditTest {
protected:
    static int AveChar() { return ctl::MeasureFont(nullptr).aveChar; }
    // A horizontal dialog unit is a quarter of the average character width. Multiplying first
    // keeps the fraction: at width 6, ten units give 15 pixels, while 6 / 4 first would give 10.
    static int Du(int du) { return du * AveChar() / 4; }
};

TEST_F(EditMoreTest, TabStopsPlaceTextAndCaret)
{
    HWND e = Make(L"Edit", L"a\tb\tc", WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL, 10, 10, 300, 60);
    const int left = PosOf(e, 0).x;
    struct CASE {
        std::vector<INT> stops;
        int b, c; // pixel offsets of 'b' and 'c' from the line's start
    };
    // In "a\tb\tc", 'b' is character 2 and 'c' character 4. In the last case 'b' starts at stop 10
    // and already reaches past 12, so the next tab goes to the default stop at 32.
    const CASE cases[] = {
        {{}, Du(32), Du(64)},         // the default: every 32 dialog units
        {{20}, Du(20), Du(40)},       // one stop sets the spacing
        {{40, 100}, Du(40), Du(100)}, // each stop where it says
        {{10, 12}, Du(10), Du(32)},   // past the last of several: the default spacing
    };
    for (const CASE& c : cases) {
        // No stops means a count of 0 with a null pointer, which asks for the default spacing.
        const INT* p = c.stops.empty() ? nullptr : c.stops.data();
        EXPECT_TRUE(SendMessageW(e, EM_SETTABSTOPS, c.stops.size(), reinterpret_cast<LPARAM>(p)));
        EXPECT_EQ(PosOf(e, 2).x - left, c.b) << c.stops.size();
        EXPECT_EQ(PosOf(e, 4).x - left, c.c) << c.stops.size();
        // A click just right of the stop lands before 'b'.
        const LRESULT hit = SendMessageW(e, EM_CHARFROMPOS, 0, MAKELPARAM(left + c.b + 1, PosOf(e, 0).y + 2));
        EXPECT_EQ(LOWORD(hit), 2);
    }
    // Stops must grow; a one-line edit has none.
    const INT bad[] = {40, 20};
    EXPECT_FALSE(SendMessageW(e, EM_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(bad)));
    HWND one = Make(L"Edit", L"x", WS_BORDER, 10, 80, 100, 24, 101);
    EXPECT_FALSE(SendMessageW(one, EM_SETTABSTOPS, 0, 0));

    // The caret and the painted text follow the stops.
    const INT stop = 60;
    SendMessageW(e, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    SetWindowTextW(e, L"\tW");
    SetFocus(e);
    // Position 1 is just behind the tab, so the caret must stand on the stop itself.
    SendMessageW(e, EM_SETSEL, 1, 1);
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x - left, Du(60));
    // Takes the caret off the screen, as its dark pixels at the stop would be counted with the
    // 'W'.
    SetFocus(m_parent);
    InvalidateRect(e, nullptr, TRUE);
    // Both areas add 1 for the border and meet at the stop: the tab's span must stay blank and the
    // 'W' must begin right after it.
    const RECT before{1, 1, 1 + left + Du(60), 1 + 14}, after{1 + left + Du(60), 1, 1 + left + Du(60) + 14, 1 + 14};
    EXPECT_EQ(CountDark(e, before), 0);
    EXPECT_GT(CountDark(e, after), 3);
}

TEST_F(EditMoreTest, CaretBlinksInAFocusedEdit)
{
    HWND e = Make(L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24);
    SetFocus(e);
    UpdateWindow(e);
    const POINT at = PosOf(e, 0);
    const RECT column{1 + at.x - 1, 1 + at.y + 2, 1 + at.x + 2, 1 + at.y + 8};
    // Pumps before it captures, so that a blink which has come due on the manual clock is handled
    // first.
    auto shown = [&] {
        PlatformPumpMessages();
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(e, img));
        int dark = 0;
        for (int y = column.top; y < column.bottom; ++y)
            for (int x = column.left; x < column.right; ++x)
                dark += (img.Row(y)[x] & 0xFF) < 0x80;
        return dark > 0;
    };
    EXPECT_TRUE(shown());
    const UINT blink = GetCaretBlinkTime();
    PlatformAdvanceClock(blink);
    EXPECT_FALSE(shown());
    PlatformAdvanceClock(blink);
    EXPECT_TRUE(shown());
    // Without focus there is no caret at all.
    SetFocus(m_parent);
    // Looking twice, one blink apart, covers both phases; a single look could just hit a caret
    // that is blinked off.
    PlatformAdvanceClock(blink);
    EXPECT_FALSE(shown());
    PlatformAdvanceClock(blink);
    EXPECT_FALSE(shown());
}

std::vector<UINT>& Beeps()
{
    static std::vector<UINT> beeps;
    return beeps;
}

TEST_F(EditMoreTest, TypingFiltersBeepWhenTheyRefuse)
{
    // The handler is shared by the process, so the previous one is kept and put back at the end.
    // The checks in between are EXPECTs, so a failed one still gets there.
    BeepHandler previous = PlatformSetBeepHandler([](UINT type) { Beeps().push_back(type); });
    struct CASE {
        DWORD style;
        const wchar_t* typed;
        const wchar_t* text;
        size_t beeps;
    } cases[] = {
        {ES_NUMBER, L"4a.2", L"42", 2},
        {ES_UPPERCASE, L"Mixed Case", L"MIXED CASE", 0},
        {ES_LOWERCASE, L"Mixed Case", L"mixed case", 0},
        {0, L"1.5", L"1.5", 0}, // '.' is a character, not the Delete key that shares its code
    };
    int id = 200;
    for (const CASE& c : cases) {
        HWND e = Make(L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL | c.style, 10, 10, 200, 24, id++);
        SetFocus(e);
        Beeps().clear();
        Type(c.typed);
        EXPECT_EQ(Text(e), c.text);
        EXPECT_EQ(Beeps().size(), c.beeps) << c.typed;
        DestroyWindow(e);
    }
    // Delete still deletes, after a typed '.'.
    HWND e = Make(L"Edit", L"abc", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24, id);
    SetFocus(e);
    SendMessageW(e, EM_SETSEL, 1, 1);
    Type(L".");
    EXPECT_EQ(Text(e), L"a.bc");
    // The typed '.' moved the caret from 1 to 2, so Delete takes the 'b'.
    Key(VK_DELETE);
    EXPECT_EQ(Text(e), L"a.c");
    // Messages bypass the digit filter but not the case filters.
    HWND u = Make(L"Edit", L"", WS_BORDER | ES_UPPERCASE | ES_AUTOHSCROLL, 10, 40, 200, 24, id + 1);
    SendMessageW(u, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"set by code"));
    EXPECT_EQ(Text(u), L"SET BY CODE");
    PlatformSetBeepHandler(previous);
}

TEST_F(EditMoreTest, LineMessagesOnWrappedText)
{
    // 10 characters per line of the fixed font would be ideal; use hard breaks instead.
    HWND e = Make(L"Edit", L"first\r\nsecond line\r\n\r\nlast", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 10, 10, 200, 40);
    struct CASE {
        UINT msg;
        WPARAM w;
        LRESULT r;
    } cases[] = {
        {EM_GETLINECOUNT, 0, 4},
        {EM_LINEINDEX, 1, 7},        {EM_LINEINDEX, 3, 22},     {EM_LINEINDEX, 4, -1},
        {EM_LINELENGTH, 8, 11},      {EM_LINELENGTH, 20, 0},    {EM_LINEFROMCHAR, 6, 0},
        {EM_LINEFROMCHAR, 7, 1},     {EM_LINEFROMCHAR, 25, 3},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(SendMessageW(e, c.msg, c.w, 0), c.r) << c.msg << " " << c.w;
    // Positions and hits agree both ways.
    for (int ch : {0, 3, 7, 12, 20, 22, 24}) {
        const POINT p = PosOf(e, ch);
        const LRESULT hit = SendMessageW(e, EM_CHARFROMPOS, 0, MAKELPARAM(p.x, p.y + 2));
        // Only characters in the 40 pixels of height are checked; the others lie outside the edit
        // and cannot be hit.
        if (p.y >= 0 && p.y < 40) {
            EXPECT_EQ(LOWORD(hit), ch);
            EXPECT_EQ(HIWORD(hit), SendMessageW(e, EM_LINEFROMCHAR, static_cast<WPARAM>(ch), 0));
        }
    }
    // Scrolling by lines moves the first visible line and the positions with it.
    const int y22 = PosOf(e, 22).y;
    EXPECT_TRUE(SendMessageW(e, EM_LINESCROLL, 0, 2));
    EXPECT_EQ(SendMessageW(e, EM_GETFIRSTVISIBLELINE, 0, 0), 2);
    // The distance between characters 7 and 0 is one line height, so scrolling by two lines must
    // lift character 22 by twice that.
    EXPECT_EQ(PosOf(e, 22).y, y22 - 2 * (PosOf(e, 7).y - PosOf(e, 0).y));
    // The text has 26 characters, so 99 names no position.
    EXPECT_EQ(SendMessageW(e, EM_POSFROMCHAR, 99, 0), -1);

    // Sideways scrolling stops at the widest line.
    HWND wide = Make(L"Edit", L"short\r\na rather longer line of text here", WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL, 10, 60, 80, 40, 101);
    const int x0 = PosOf(wide, 0).x;
    EXPECT_TRUE(SendMessageW(wide, EM_LINESCROLL, 3, 0));
    // Sideways steps are average character widths.
    EXPECT_EQ(PosOf(wide, 0).x, x0 - 3 * ctl::MeasureFont(nullptr).aveChar);
    SendMessageW(wide, EM_LINESCROLL, 1000, 0);
    // The widest line is the last one, so the text length gives the position of its end; it must
    // still be in view after the oversized scroll.
    const int lastX = PosOf(wide, static_cast<int>(GetWindowTextLengthW(wide))).x;
    EXPECT_GT(lastX, 0);
    EXPECT_LE(lastX, 80);
    // The count arrives in an unsigned WPARAM and must be read as signed to scroll back to the
    // left.
    SendMessageW(wide, EM_LINESCROLL, -1000, 0);
    EXPECT_EQ(PosOf(wide, 0).x, x0);
}

} // namespace
