// The standard controls in the classic look: check boxes and radio buttons
// as the system's sunken box and round well, embossed disabled labels,
// focus rectangles around the label, the etched separator, a simple combo's
// edit border and the edit's margins.
#include "ControlTestFixture.h"
#include "TabControl.h"

namespace {

class ClassicControlsTest : public ControlTest {
protected:
    // The box around the pixels of one colour in an area, empty when none.
    static RECT InkBox(HWND h, const RECT& area, const std::function<bool(COLORREF)>& isInk)
    {
        UpdateWindow(h);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(h, img));
        RECT box{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const DWORD p = img.Row(y)[x];
                if (isInk(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF))) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
            }
        return box;
    }
    static std::vector<DWORD> Shot(HWND h)
    {
        UpdateWindow(h);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(h, img));
        std::vector<DWORD> px;
        for (int y = 0; y < img.Height(); ++y)
            px.insert(px.end(), img.Row(y), img.Row(y) + img.Width());
        return px;
    }
};

TEST_F(ClassicControlsTest, CheckBoxesAndRadioButtonsInEveryState)
{
    // Boxes sit at the left, centred vertically: 13 x 13 from (0, 4) in a 21 px high control.
    const struct {
        DWORD style;
        UINT check;
        bool enabled;
        bool pushed;
        COLORREF well;
        COLORREF mark; // CLR_INVALID: none
    } cases[] = {
        {BS_AUTOCHECKBOX, BST_UNCHECKED, true, false, GetSysColor(COLOR_WINDOW), CLR_INVALID},
        {BS_AUTOCHECKBOX, BST_CHECKED, true, false, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)},
        {BS_AUTOCHECKBOX, BST_CHECKED, true, true, GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_WINDOWTEXT)},
        {BS_AUTOCHECKBOX, BST_CHECKED, false, false, GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_GRAYTEXT)},
        {BS_AUTO3STATE, BST_INDETERMINATE, true, false, GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DSHADOW)},
        {BS_AUTORADIOBUTTON, BST_UNCHECKED, true, false, GetSysColor(COLOR_WINDOW), CLR_INVALID},
        {BS_AUTORADIOBUTTON, BST_CHECKED, true, false, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)},
        {BS_AUTORADIOBUTTON, BST_CHECKED, false, false, GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_GRAYTEXT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " check " << c.check << " enabled " << c.enabled << " pushed " << c.pushed);
        HWND b = Make(L"Button", L"Option", c.style, 10, 10, 120, 21);
        SendMessageW(b, BM_SETCHECK, c.check, 0);
        EnableWindow(b, c.enabled);
        if (c.pushed)
            SendMessageW(b, BM_SETSTATE, TRUE, 0);
        const bool radio = c.style == BS_AUTORADIOBUTTON;
        if (radio) {
            EXPECT_EQ(Pixel(b, 0, 4), GetSysColor(COLOR_3DFACE)) << "a round well leaves the corner";
            EXPECT_EQ(Pixel(b, 0, 4 + 5), GetSysColor(COLOR_3DSHADOW));
            EXPECT_EQ(Pixel(b, 1, 4 + 5), GetSysColor(COLOR_3DDKSHADOW));
            EXPECT_EQ(Pixel(b, 11, 4 + 6), GetSysColor(COLOR_3DHILIGHT));
            EXPECT_EQ(Pixel(b, 3, 4 + 3), c.well);
            EXPECT_EQ(Pixel(b, 5, 4 + 5), c.mark == CLR_INVALID ? c.well : c.mark);
        } else {
            EXPECT_EQ(Pixel(b, 0, 4), GetSysColor(COLOR_3DSHADOW));
            EXPECT_EQ(Pixel(b, 1, 5), GetSysColor(COLOR_3DDKSHADOW));
            EXPECT_EQ(Pixel(b, 12, 4 + 12), GetSysColor(COLOR_3DHILIGHT));
            EXPECT_EQ(Pixel(b, 11, 4 + 11), GetSysColor(COLOR_3DLIGHT));
            EXPECT_EQ(Pixel(b, 2, 4 + 2), c.well);
            // The mark's lowest point (column 2 of the 7 x 7 mark at (3, 3) of the box).
            EXPECT_EQ(Pixel(b, 5, 4 + 9), c.mark == CLR_INVALID ? c.well : c.mark);
        }
        DestroyWindow(b);
    }
}

TEST_F(ClassicControlsTest, DisabledLabelsAreEmbossed)
{
    // Text is smoothed, so colours are judged against the face: ink darker,
    // the white copy lighter.
    auto sum = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    const int face = sum(GetSysColor(COLOR_3DFACE)), grey = sum(GetSysColor(COLOR_GRAYTEXT));
    const struct {
        const wchar_t* cls;
        DWORD style;
        RECT label; // where only the label is, in the control
    } cases[] = {{L"Button", BS_CHECKBOX, {17, 0, 120, 24}}, {L"Static", SS_LEFT, {0, 0, 120, 24}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cls);
        HWND h = Make(c.cls, L"Hill", c.style | WS_DISABLED, 10, 10, 120, 24);
        const RECT dark = InkBox(h, c.label, [&](COLORREF px) { return sum(px) < face - 90; });
        const RECT light = InkBox(h, c.label, [&](COLORREF px) { return sum(px) > face + 15; });
        ASSERT_LT(dark.left, dark.right) << "the label";
        ASSERT_LT(light.left, light.right) << "its white copy";
        EXPECT_EQ(light.left, dark.left + 1);
        EXPECT_EQ(light.right, dark.right + 1);
        EXPECT_EQ(light.bottom, dark.bottom + 1);
        // Nothing darker than the grey text: no black label.
        EXPECT_EQ(InkBox(h, c.label, [&](COLORREF px) { return sum(px) < grey - 12; }).right, c.label.left);
        DestroyWindow(h);
    }
}

TEST_F(ClassicControlsTest, FocusRectangleLeavesAPixelAroundTheLabelAndItsUnderline)
{
    for (DWORD style : {static_cast<DWORD>(BS_AUTOCHECKBOX), static_cast<DWORD>(BS_AUTORADIOBUTTON)}) {
        SCOPED_TRACE(style);
        HWND b = Make(L"Button", L"&Quality", style, 10, 10, 120, 16);
        const std::vector<DWORD> before = Shot(b);
        SetFocus(b);
        PlatformPumpMessages();
        const std::vector<DWORD> after = Shot(b);
        // What the focus changed is the dotted rectangle.
        RECT focus{120, 16, 0, 0};
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 120; ++x)
                if (before[static_cast<size_t>(y) * 120 + x] != after[static_cast<size_t>(y) * 120 + x]) {
                    focus.left = std::min<LONG>(focus.left, x);
                    focus.top = std::min<LONG>(focus.top, y);
                    focus.right = std::max<LONG>(focus.right, x + 1);
                    focus.bottom = std::max<LONG>(focus.bottom, y + 1);
                }
        ASSERT_LT(focus.left, focus.right) << "a focus rectangle";
        // The label's ink (text and the underline under the Q), right of the box.
        const RECT ink = InkBox(b, RECT{16, 0, 120, 16}, [](COLORREF c) { return c == GetSysColor(COLOR_BTNTEXT); });
        ASSERT_LT(ink.left, ink.right);
        EXPECT_GE(ink.left - focus.left, 2) << "one clear pixel inside the left line";
        EXPECT_GE(ink.top - focus.top, 2) << "one clear pixel under the top line";
        EXPECT_GE(focus.right - ink.right, 2);
        EXPECT_GE(focus.bottom - ink.bottom, 2) << "the underline inside, with a pixel to spare";
        DestroyWindow(b);
    }
}

TEST_F(ClassicControlsTest, EtchedSeparatorPaintsItsWholeWidth)
{
    HWND s = Make(L"Static", L"", SS_ETCHEDHORZ, 10, 10, 100, 2);
    // Shadow above, highlight below, to the last column.
    for (int x : {0, 50, 99}) {
        EXPECT_EQ(Pixel(s, x, 0), GetSysColor(COLOR_3DSHADOW)) << x;
        EXPECT_EQ(Pixel(s, x, 1), GetSysColor(COLOR_3DHILIGHT)) << x;
    }
    DestroyWindow(s);
}

TEST_F(ClassicControlsTest, SimpleComboFramesItsEdit)
{
    HWND c = Make(L"ComboBox", L"", CBS_SIMPLE, 10, 10, 120, 100);
    RECT edit;
    GetWindowRect(GetWindow(c, GW_CHILD), &edit);
    RECT combo;
    GetWindowRect(c, &combo);
    // Find the edit among the children (the list is the other one).
    for (HWND k = GetWindow(c, GW_CHILD); k; k = GetWindow(k, GW_HWNDNEXT)) {
        wchar_t cls[32] = {};
        GetClassNameW(k, cls, 32);
        if (std::wstring(cls) == L"Edit")
            GetWindowRect(k, &edit);
    }
    const int l = edit.left - combo.left - 1, t = edit.top - combo.top - 1, r = edit.right - combo.left, btm = edit.bottom - combo.top;
    const COLORREF line = GetSysColor(COLOR_WINDOWFRAME);
    EXPECT_EQ(Pixel(c, l, (t + btm) / 2), line);
    EXPECT_EQ(Pixel(c, r, (t + btm) / 2), line);
    EXPECT_EQ(Pixel(c, (l + r) / 2, t), line);
    EXPECT_EQ(Pixel(c, (l + r) / 2, btm), line);
    DestroyWindow(c);
}

TEST_F(ClassicControlsTest, EditTextStartsTwoPixelsIn)
{
    HWND e = Make(L"Edit", L"Wide", 0, 10, 10, 120, 20);
    EXPECT_EQ(SendMessageW(e, EM_GETMARGINS, 0, 0), MAKELRESULT(2, 2));
    EXPECT_EQ(LOWORD(SendMessageW(e, EM_POSFROMCHAR, 0, 0)), 2);
    const RECT ink = InkBox(e, RECT{0, 0, 120, 20}, [](COLORREF c) { return GetRValue(c) < 128; });
    EXPECT_GE(ink.left, 2);
    DestroyWindow(e);
}

TEST_F(ClassicControlsTest, TabLabelsHaveAboutSixPixelsEachSide)
{
    HWND t = Make(L"SysTabControl32", L"", 0, 10, 10, 300, 80);
    TCITEMW ti{};
    ti.mask = TCIF_TEXT;
    ti.pszText = const_cast<wchar_t*>(L"General");
    SendMessageW(t, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ti));
    ti.pszText = const_cast<wchar_t*>(L"Advanced");
    SendMessageW(t, TCM_INSERTITEMW, 1, reinterpret_cast<LPARAM>(&ti));
    // The first tab, not selected: its light edge, then the selected one's
    // left edge two pixels into it (the selected tab stands out).
    SendMessageW(t, TCM_SETCURSEL, 1, 0);
    RECT rc{};
    ASSERT_TRUE(SendMessageW(t, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc)));
    const RECT inner{rc.left + 1, rc.top + 3, rc.right - 2, rc.bottom - 1};
    const RECT ink = InkBox(t, inner, [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128; });
    ASSERT_LT(ink.left, ink.right);
    EXPECT_GE(ink.left - inner.left, 5) << "room after the light edge";
    EXPECT_GE(inner.right - ink.right, 5) << "room before the shadow";
    DestroyWindow(t);
}

} // namespace
