// The "Button" window class: clicks by mouse, keyboard and message, the
// automatic check and radio kinds, owner draw and the dialog codes.
#include "ControlTestFixture.h"

#include "ControlSupport.h"

#include <iterator>

#include "WinGdi.h"

namespace {

// Adds nothing to ControlTest; it only gives these tests a suite name of their own. The window,
// input and notification helpers come from the base.
class ButtonTest : public ControlTest {};

TEST_F(ButtonTest, PushButtonClicksOnlyWhenReleasedInside)
{
    HWND b = Make(L"Button", L"&OK", BS_PUSHBUTTON, 10, 10, 80, 24, IDOK);
    Click(b, 20, 10);
    // Without BS_NOTIFY the parent hears only of the click, although the button also took the
    // focus and was highlighted on the way.
    EXPECT_EQ(CodesFrom(b), (std::vector<int>{BN_CLICKED}));
    EXPECT_EQ(GetFocus(), b);

    // Pressed, dragged out and released outside: no click.
    Notes().clear();
    Down(b, 20, 10);
    EXPECT_TRUE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // x = 200 lies outside the 80 pixel wide button. The pushed look must drop at once, while the
    // mouse capture keeps the moves coming to the button until the release.
    Move(b, 200, 10);
    EXPECT_FALSE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    Up(b, 200, 10);
    EXPECT_TRUE(CodesFrom(b).empty());
    EXPECT_EQ(GetCapture(), nullptr);

    // Space bar and BM_CLICK.
    Key(VK_SPACE);
    SendMessageW(b, BM_CLICK, 0, 0);
    // The list was last cleared before the drag, so these two entries are the space bar and
    // BM_CLICK. The space bar relies on the focus that the first click gave the button.
    EXPECT_EQ(CodesFrom(b), (std::vector<int>{BN_CLICKED, BN_CLICKED}));

    // A disabled button does nothing.
    Notes().clear();
    // Disabling must stop both routes: mouse input, and BM_CLICK, which is sent straight to the
    // button.
    EnableWindow(b, FALSE);
    Click(b, 20, 10);
    SendMessageW(b, BM_CLICK, 0, 0);
    EXPECT_TRUE(CodesFrom(b).empty());
}

TEST_F(ButtonTest, CheckBoxKinds)
{
    struct {
        DWORD style;
        std::vector<UINT> afterClicks; // state after each of three clicks
    } cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}}, // the parent decides
    };
    int id = 200;
    for (auto& c : cases) {
        // Each style gets a fresh window, so every sequence starts unchecked, and a new id keeps
        // its notifications apart from those of the window before.
        HWND b = Make(L"Button", L"Check", c.style, 10, 10, 120, 20, ++id);
        Notes().clear();
        for (UINT want : c.afterClicks) {
            Click(b, 5, 10);
            EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(want)) << c.style;
        }
        // The plain check box reports its three clicks as well, though its state never moved: the
        // parent is expected to answer them with BM_SETCHECK.
        EXPECT_EQ(CountCode(b, BN_CLICKED), 3) << c.style;
        DestroyWindow(b);
    }
    // A two-state box shows an indeterminate request as checked.
    HWND two = Make(L"Button", L"Two", BS_CHECKBOX, 10, 10, 120, 20, 300);
    SendMessageW(two, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(SendMessageW(two, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Push buttons have no check state.
    HWND push = Make(L"Button", L"Push", BS_PUSHBUTTON, 10, 40, 80, 20, 301);
    SendMessageW(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(ButtonTest, AutoRadioButtonsUncheckTheirGroupOnly)
{
    // A group runs from one WS_GROUP button up to the next in creation order, so a, b and c belong
    // together and d starts a second group.
    HWND a = Make(L"Button", L"A", BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 80, 20, 1);
    HWND b = Make(L"Button", L"B", BS_AUTORADIOBUTTON, 10, 35, 80, 20, 2);
    HWND c = Make(L"Button", L"C", BS_AUTORADIOBUTTON, 10, 60, 80, 20, 3);
    HWND d = Make(L"Button", L"D", BS_AUTORADIOBUTTON | WS_GROUP, 10, 85, 80, 20, 4);
    SendMessageW(a, BM_SETCHECK, BST_CHECKED, 0);
    // Two buttons are now checked, one in each group. The click on c must clear a and leave d
    // alone.
    SendMessageW(d, BM_SETCHECK, BST_CHECKED, 0);
    Click(c, 5, 10);
    EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(d, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Tab stops at the checked button of the group.
    EXPECT_FALSE(GetWindowLongW(a, GWL_STYLE) & WS_TABSTOP);
    EXPECT_TRUE(GetWindowLongW(c, GWL_STYLE) & WS_TABSTOP);
    EXPECT_EQ(CountCode(c, BN_CLICKED), 1);
    // Clicking the checked one again keeps it checked.
    Click(c, 5, 10);
    EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonTest, OwnerDrawAsksTheParentToDraw)
{
    HWND b = Make(L"Button", L"", BS_OWNERDRAW, 10, 10, 60, 30, 42);
    std::vector<DRAWITEMSTRUCT> draws;
    // Returning true tells the fixture that the message is handled with the result in r; false
    // leaves it to the usual handling, so that BN_CLICKED is still recorded for the count at the
    // end.
    ParentHook() = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT& r) {
        if (msg != WM_DRAWITEM)
            return false;
        // Copies the structure, because lParam points to data that is only good while the message
        // is being handled.
        draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        r = TRUE;
        return true;
    };
    // UpdateWindow paints at once if an area is invalid, so exactly one WM_DRAWITEM has arrived
    // when it returns.
    InvalidateRect(b, nullptr, TRUE);
    UpdateWindow(b);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(draws[0].CtlID, 42u);
    EXPECT_EQ(draws[0].hwndItem, b);
    EXPECT_EQ(draws[0].rcItem.right, 60);
    EXPECT_FALSE(draws[0].itemState & ODS_SELECTED);
    Down(b, 10, 10);
    UpdateWindow(b);
    // Pressing changes both focus and pushed state and may cause more than one draw, so only the
    // latest is examined.
    EXPECT_TRUE(draws.back().itemState & ODS_SELECTED);
    EXPECT_TRUE(draws.back().itemState & ODS_FOCUS);
    Up(b, 10, 10);
    EXPECT_EQ(CountCode(b, BN_CLICKED), 1);
}

TEST_F(ButtonTest, DialogCodesStylesAndGroupBoxHitTesting)
{
    struct {
        DWORD style;
        LRESULT code;
    } cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON}, {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},                      {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    int id = 10;
    for (auto& c : cases) {
        HWND b = Make(L"Button", L"x", c.style, 10, 10, 50, 20, ++id);
        // The dialog manager uses these codes to find the default button and to handle arrow keys
        // among radio buttons. A group box answers as static, since it takes no input.
        EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), c.code) << c.style;
        DestroyWindow(b);
    }
    // The dialog manager moves the default look with BM_SETSTYLE.
    HWND p = Make(L"Button", L"Go", BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 50, 20, 50);
    SendMessageW(p, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // BM_SETSTYLE may replace only the type bits. WS_TABSTOP, set at creation, has to survive, or
    // the button would drop out of the tab order.
    EXPECT_EQ(GetWindowLongW(p, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(BS_DEFPUSHBUTTON));
    EXPECT_TRUE(GetWindowLongW(p, GWL_STYLE) & WS_TABSTOP);
    DestroyWindow(p);

    // A check box inside a group box gets the click through the box.
    HWND group = Make(L"Button", L"Group", BS_GROUPBOX, 5, 5, 200, 100, 60);
    HWND check = Make(L"Button", L"In", BS_AUTOCHECKBOX, 20, 30, 100, 20, 61);
    // Raises the group box above the check box so that it covers the click point: (5, 10) in the
    // check box is (25, 40) in the parent, inside the box. The zeros are ignored because of the
    // two SWP flags.
    SetWindowPos(group, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Click(check, 5, 10);
    EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonTest, NotifyStyleReportsFocusAndHighlight)
{
    HWND b = Make(L"Button", L"N", BS_PUSHBUTTON | BS_NOTIFY, 10, 10, 60, 20, 7);
    Click(b, 5, 5);
    SetFocus(m_parent);
    // The order matters: focus arrives on the press before the highlight, the highlight goes
    // before the click is reported, and BN_KILLFOCUS comes from the SetFocus call above.
    EXPECT_EQ(CodesFrom(b), (std::vector<int>{BN_SETFOCUS, BN_HILITE, BN_UNHILITE, BN_CLICKED, BN_KILLFOCUS}));
    wchar_t cls[16];
    GetClassNameW(b, cls, 16);
    EXPECT_STREQ(cls, L"Button");
}

TEST_F(ButtonTest, ImageButtonShowsItsBitmapAndClassNamesIgnoreCase)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 8, 8);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all{0, 0, 8, 8};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(mem, &all, blue);
    // A bitmap can be selected into only one device context at a time, so it is released here
    // before the button has to draw it.
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);

    HWND b = Make(L"BUTTON", L"text", BS_PUSHBUTTON | BS_BITMAP, 10, 10, 40, 30, 5);
    wchar_t cls[16];
    GetClassNameW(b, cls, 16);
    EXPECT_STREQ(cls, L"Button");
    // BM_SETIMAGE returns the previous image, and there is none yet.
    EXPECT_EQ(SendMessageW(b, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)), 0);
    EXPECT_EQ(SendMessageW(b, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bmp));
    EXPECT_EQ(SendMessageW(b, BM_GETIMAGE, IMAGE_ICON, 0), 0);
    UpdateWindow(b);
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(b, img));
    // Row 15, column 20 is the middle of the 40 by 30 button. The centred 8 by 8 bitmap covers
    // columns 16 to 23 and rows 11 to 18, so the sample falls well inside it.
    EXPECT_EQ(img.Row(15)[20] & 0xFFFFFFu, 0x0000FFu); // BGRA: blue in the low byte
    // The button still refers to the bitmap, so the window goes first. The bitmap remains the
    // caller's to delete.
    DestroyWindow(b);
    DeleteObject(bmp);
    DeleteObject(blue);
}

} // namespace

namespace {

// Adds a recorder for drop-down requests to the common fixture. A test that needs it calls
// WatchDropDowns before its clicks and then reads m_drops.
class ButtonMoreTest : public ControlTest {
protected:
    // BCN_DROPDOWN requests the parent receives, with the part they name
    // and the button's state while the parent handles them.
    struct DROP {
        RECT part;
        UINT state;
    };
    // In order of arrival. Tests clear it between steps so that an index refers to the current
    // step alone.
    std::vector<DROP> m_drops;
    // Installs a parent hook that answers BCN_DROPDOWN and lets all other messages pass, so
    // ordinary clicks are still counted by the fixture.
    void WatchDropDowns()
    {
        ParentHook() = [this](UINT msg, WPARAM, LPARAM l, LRESULT& r) {
            if (msg != WM_NOTIFY)
                return false;
            const auto* nm = reinterpret_cast<const NMBCDROPDOWN*>(l);
            if (nm->hdr.code != BCN_DROPDOWN)
                return false;
            // The state is asked for inside the handler because BST_DROPDOWNPUSHED is set only
            // while the parent is handling the request; afterwards it would read as clear.
            m_drops.push_back(DROP{nm->rcButton, static_cast<UINT>(SendMessageW(nm->hdr.hwndFrom, BM_GETSTATE, 0, 0))});
            r = 0;
            return true;
        };
    }
};

TEST_F(ButtonMoreTest, SplitButtonDropsFromItsSplitPart)
{
    WatchDropDowns();
    HWND b = Make(L"Button", L"Split", BS_SPLITBUTTON, 10, 10, 100, 30, 7);
    EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON));
    // The main part clicks.
    Click(b, 30, 15);
    EXPECT_EQ(CountCode(b, BN_CLICKED), 1);
    EXPECT_TRUE(m_drops.empty());
    // The split part (16 wide by default, at the right) drops, and does not click.
    Click(b, 92, 15);
    ASSERT_EQ(m_drops.size(), 1u);
    // The button is 100 wide and the part 16, so the part spans 84 to 100 and the click at 92
    // falls inside it.
    EXPECT_EQ(m_drops[0].part.left, 84);
    EXPECT_EQ(m_drops[0].part.right, 100);
    EXPECT_TRUE(m_drops[0].state & BST_DROPDOWNPUSHED);
    EXPECT_FALSE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_DROPDOWNPUSHED);
    EXPECT_EQ(CountCode(b, BN_CLICKED), 1);
    // F4 and Alt+Down drop from the keyboard.
    SetFocus(b);
    Key(VK_F4);
    Key(VK_DOWN, {VK_MENU});
    EXPECT_EQ(m_drops.size(), 3u);

    // Split information: a wider part on the left; then no split at all.
    BUTTON_SPLITINFO info{BCSIF_STYLE | BCSIF_SIZE, nullptr, BCSS_ALIGNLEFT, {24, 0}};
    EXPECT_TRUE(SendMessageW(b, BCM_SETSPLITINFO, 0, reinterpret_cast<LPARAM>(&info)));
    BUTTON_SPLITINFO got{BCSIF_STYLE | BCSIF_SIZE, nullptr, 0, {0, 0}};
    EXPECT_TRUE(SendMessageW(b, BCM_GETSPLITINFO, 0, reinterpret_cast<LPARAM>(&got)));
    EXPECT_EQ(got.uSplitStyle, static_cast<UINT>(BCSS_ALIGNLEFT));
    EXPECT_EQ(got.size.cx, 24);
    m_drops.clear();
    Click(b, 20, 15);
    Click(b, 92, 15);
    ASSERT_EQ(m_drops.size(), 1u);
    EXPECT_EQ(m_drops[0].part.right, 24);
    EXPECT_EQ(CountCode(b, BN_CLICKED), 2);
    // Only the style is in the mask, so the zero size is not applied.
    info = BUTTON_SPLITINFO{BCSIF_STYLE, nullptr, BCSS_NOSPLIT, {0, 0}};
    SendMessageW(b, BCM_SETSPLITINFO, 0, reinterpret_cast<LPARAM>(&info));
    m_drops.clear();
    Click(b, 50, 15);
    ASSERT_EQ(m_drops.size(), 1u);
    EXPECT_EQ(m_drops[0].part.right, 100); // the whole button drops
    EXPECT_EQ(CountCode(b, BN_CLICKED), 2);

    // Other buttons have no split information.
    HWND push = Make(L"Button", L"Push", BS_PUSHBUTTON, 10, 50, 100, 30, 8);
    EXPECT_FALSE(SendMessageW(push, BCM_SETSPLITINFO, 0, reinterpret_cast<LPARAM>(&info)));
    HWND def = Make(L"Button", L"Def", BS_DEFSPLITBUTTON, 120, 50, 100, 30, 9);
    EXPECT_EQ(SendMessageW(def, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_BUTTON | DLGC_DEFPUSHBUTTON));
    // The arrow is drawn in the split part, the separator beside it.
    EXPECT_GT(CountDark(def, RECT{84, 10, 100, 20}), 4);
}

TEST_F(ButtonMoreTest, CommandLinkNotes)
{
    HWND link = Make(L"Button", L"Install", BS_COMMANDLINK, 10, 10, 250, 60, 7);
    EXPECT_TRUE(SendMessageW(link, BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(L"Hello")));
    EXPECT_EQ(SendMessageW(link, BCM_GETNOTELENGTH, 0, 0), 5);
    // The size counts characters including the terminator. "Hello" needs 6: with room for 5 the
    // text is cut to "Hell", the call fails and the size becomes 6. On success the size is left as
    // it was, so 10 stays 10.
    struct CASE {
        DWORD size;
        BOOL ok;
        const wchar_t* text;
        DWORD sizeAfter;
    } cases[] = {
        {10, TRUE, L"Hello", 10}, {6, TRUE, L"Hello", 6}, {5, FALSE, L"Hell", 6}, {1, FALSE, L"", 6},
    };
    for (const CASE& c : cases) {
        wchar_t buf[16];
        // The filler makes an unwritten or unterminated buffer differ from the expected text, even
        // in the case that expects an empty string.
        std::fill(std::begin(buf), std::end(buf), L'#');
        DWORD size = c.size;
        EXPECT_EQ(SendMessageW(link, BCM_GETNOTE, reinterpret_cast<WPARAM>(&size), reinterpret_cast<LPARAM>(buf)), c.ok) << c.size;
        EXPECT_STREQ(buf, c.text);
        EXPECT_EQ(size, c.sizeAfter);
    }
    EXPECT_TRUE(SendMessageW(link, BCM_SETNOTE, 0, 0)); // NULL empties
    EXPECT_EQ(SendMessageW(link, BCM_GETNOTELENGTH, 0, 0), 0);
    // Buttons that are not command links have no note.
    HWND push = Make(L"Button", L"Push", BS_PUSHBUTTON, 10, 80, 100, 30, 8);
    EXPECT_FALSE(SendMessageW(push, BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(L"x")));
    EXPECT_EQ(SendMessageW(push, BCM_GETNOTELENGTH, 0, 0), 0);
    HWND check = Make(L"Button", L"Check", BS_AUTOCHECKBOX, 120, 80, 100, 30, 9);
    EXPECT_FALSE(SendMessageW(check, BCM_SETSHIELD, 0, TRUE));
}

TEST_F(ButtonMoreTest, CommandLinkDrawsArrowCaptionNoteOrShield)
{
    HWND link = Make(L"Button", L"Install now", BS_COMMANDLINK, 10, 10, 250, 70, 7);
    const COLORREF linkColour = GetSysColor(COLOR_HOTLIGHT);
    const RECT glyph{8, 8, 24, 24}, caption{32, 8, 240, 22}, note{32, 24, 240, 50};
    EXPECT_GT(CountColor(link, glyph, linkColour), 20);
    EXPECT_GT(CountDark(link, caption), 10);
    // The note area must be blank first, or the count after BCM_SETNOTE would show nothing.
    EXPECT_EQ(CountDark(link, note), 0);
    SendMessageW(link, BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(L"Adds the files to this computer"));
    InvalidateRect(link, nullptr, TRUE);
    EXPECT_GT(CountDark(link, note), 10);
    // The shield takes the arrow's place.
    EXPECT_TRUE(SendMessageW(link, BCM_SETSHIELD, 0, TRUE));
    // A count of zero means that the arrow is gone, not merely painted over in part.
    EXPECT_EQ(CountColor(link, glyph, linkColour), 0);
    EXPECT_GT(CountColor(link, glyph, RGB(0x1F, 0x5F, 0xC0)), 10);
    // A push button shows the shield left of its caption.
    HWND push = Make(L"Button", L"Run", BS_PUSHBUTTON, 10, 100, 100, 30, 8);
    EXPECT_EQ(CountColor(push, RECT{0, 0, 100, 30}, RGB(0x1F, 0x5F, 0xC0)), 0);
    EXPECT_TRUE(SendMessageW(push, BCM_SETSHIELD, 0, TRUE));
    // Only the left half is searched, which places the shield before the centred caption.
    EXPECT_GT(CountColor(push, RECT{0, 0, 50, 30}, RGB(0x1F, 0x5F, 0xC0)), 10);
}

TEST_F(ButtonMoreTest, IdealSizeFitsTheContent)
{
    HWND shortOne = Make(L"Button", L"OK", BS_PUSHBUTTON, 10, 10, 200, 30, 1);
    HWND longOne = Make(L"Button", L"A much longer caption", BS_PUSHBUTTON, 10, 50, 200, 30, 2);
    SIZE a{0, 0}, b{0, 0};
    EXPECT_TRUE(SendMessageW(shortOne, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&a)));
    EXPECT_TRUE(SendMessageW(longOne, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&b)));
    const int ok = ctl::TextWidth(nullptr, L"OK", 2);
    EXPECT_GT(a.cx, ok);
    // Five widths of "a" is a deliberately loose margin, so the check does not depend on the exact
    // font. The heights below must be equal, as they follow from the font and not from the text.
    EXPECT_GT(b.cx, a.cx + 5 * ctl::TextWidth(nullptr, L"a", 1));
    EXPECT_EQ(a.cy, b.cy);
    // A check box adds its box; a split button its part.
    HWND check = Make(L"Button", L"OK", BS_AUTOCHECKBOX, 10, 90, 200, 30, 3);
    HWND split = Make(L"Button", L"OK", BS_SPLITBUTTON, 10, 130, 200, 30, 4);
    SIZE c{0, 0}, d{0, 0};
    SendMessageW(check, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&c));
    SendMessageW(split, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&d));
    EXPECT_GE(c.cx, ok + 13);
    // Exact, since both buttons have the same caption and differ only by the default 16 pixel
    // part.
    EXPECT_EQ(d.cx, a.cx + 16);
    // A command link keeps the width asked for; a long note wraps into height.
    HWND link = Make(L"Button", L"Go", BS_COMMANDLINK, 10, 170, 200, 60, 5);
    // For a command link cx is also an input: the width at which the note is to wrap.
    SIZE e{150, 0};
    SendMessageW(link, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&e));
    EXPECT_EQ(e.cx, 150);
    SendMessageW(link, BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(L"a note long enough to need several lines at this width"));
    SIZE f{150, 0};
    SendMessageW(link, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&f));
    // Same width as before, so the growth comes from the note alone. More than one line height
    // means that it wrapped.
    EXPECT_GT(f.cy, e.cy + ctl::MeasureFont(nullptr).height);
    EXPECT_FALSE(SendMessageW(link, BCM_GETIDEALSIZE, 0, 0));
}

TEST_F(ButtonMoreTest, ImagesAloneOrBesideTheCaption)
{
    HBITMAP red = SolidBitmap(10, 10, RGB(255, 0, 0));
    // BS_BITMAP: the image alone, placed by the alignment bits.
    struct CASE {
        DWORD style;
        int x; // where a red column is expected
        int notX;
    } cases[] = {
        {BS_BITMAP, 40, 10},
        {BS_BITMAP | BS_LEFT, 6, 40},
        {BS_BITMAP | BS_RIGHT, 73, 40},
    };
    int id = 10;
    for (const CASE& c : cases) {
        HWND b = Make(L"Button", L"text", BS_PUSHBUTTON | c.style, 10, 10, 80, 30, id++);
        SendMessageW(b, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(red));
        EXPECT_EQ(Pixel(b, c.x, 15), RGB(255, 0, 0)) << c.style;
        EXPECT_NE(Pixel(b, c.notX, 15), RGB(255, 0, 0)) << c.style;
        DestroyWindow(b);
    }
    // Without BS_BITMAP the image sits left of the caption, both centred together.
    HWND both = Make(L"Button", L"Caption", BS_PUSHBUTTON, 10, 10, 120, 30, id++);
    SendMessageW(both, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(red));
    int firstRed = -1, lastRed = -1;
    for (int x = 0; x < 120; ++x)
        if (Pixel(both, x, 15) == RGB(255, 0, 0)) {
            if (firstRed < 0)
                firstRed = x;
            lastRed = x;
        }
    ASSERT_GE(firstRed, 0);
    // Ten columns from first to last give a difference of 9, so the image is drawn at its own
    // width.
    EXPECT_EQ(lastRed - firstRed, 9);
    EXPECT_GT(CountDark(both, RECT{lastRed + 2, 5, 118, 25}), 10); // the caption after it
    // The unknown kind 7 is refused with 0, and the next check shows that the bitmap set earlier
    // is still in place.
    EXPECT_EQ(SendMessageW(both, BM_SETIMAGE, 7, 0), 0);         // not an image kind
    EXPECT_EQ(SendMessageW(both, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(red));
    DestroyWindow(both);
    DeleteObject(red);
}

} // namespace

namespace {

TEST_F(ButtonMoreTest, SplitGlyphAndCommandLinkImageReplaceTheArrows)
{
    HBITMAP red = SolidBitmap(8, 8, RGB(255, 0, 0));
    HIMAGELIST glyph = ImageList_Create(8, 8, 0, 1, 1);
    // The image list copies the pixels, so the same bitmap can serve the command link below.
    ASSERT_GE(ImageList_Add(glyph, red, nullptr), 0);
    HWND split = Make(L"Button", L"Split", BS_SPLITBUTTON, 10, 10, 100, 30, 1);
    const RECT part{84, 0, 100, 30};
    EXPECT_EQ(CountColor(split, part, RGB(255, 0, 0)), 0);
    BUTTON_SPLITINFO info{BCSIF_IMAGE | BCSIF_STYLE, glyph, BCSS_IMAGE, {0, 0}};
    EXPECT_TRUE(SendMessageW(split, BCM_SETSPLITINFO, 0, reinterpret_cast<LPARAM>(&info)));
    // All 8 * 8 = 64 pixels must appear, so the glyph is neither scaled, clipped nor mixed with an
    // arrow.
    EXPECT_EQ(CountColor(split, part, RGB(255, 0, 0)), 64);

    HWND link = Make(L"Button", L"Go", BS_COMMANDLINK, 10, 50, 200, 50, 2);
    SendMessageW(link, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(red));
    EXPECT_EQ(CountColor(link, RECT{8, 8, 24, 24}, RGB(255, 0, 0)), 64);
    EXPECT_EQ(CountColor(link, RECT{8, 8, 24, 24}, GetSysColor(COLOR_HOTLIGHT)), 0);
    // The windows go before the image list and bitmap they draw from.
    DestroyWindow(split);
    DestroyWindow(link);
    ImageList_Destroy(glyph);
    DeleteObject(red);
}

} // namespace
