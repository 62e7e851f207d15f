// The "Button" window class: clicks by mouse, keyboard and message, the
// automatic check and radio kinds, owner draw and the dialog codes.
#include "ControlTestFixture.h"

#include "WinGdi.h"

namespace {

class ButtonTest : public ControlTest {};

TEST_F(ButtonTest, PushButtonClicksOnlyWhenReleasedInside)
{
    HWND b = Make(L"Button", L"&OK", BS_PUSHBUTTON, 10, 10, 80, 24, IDOK);
    Click(b, 20, 10);
    EXPECT_EQ(CodesFrom(b), (std::vector<int>{BN_CLICKED}));
    EXPECT_EQ(GetFocus(), b);

    // Pressed, dragged out and released outside: no click.
    Notes().clear();
    Down(b, 20, 10);
    EXPECT_TRUE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    Move(b, 200, 10);
    EXPECT_FALSE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    Up(b, 200, 10);
    EXPECT_TRUE(CodesFrom(b).empty());
    EXPECT_EQ(GetCapture(), nullptr);

    // Space bar and BM_CLICK.
    Key(VK_SPACE);
    SendMessageW(b, BM_CLICK, 0, 0);
    EXPECT_EQ(CodesFrom(b), (std::vector<int>{BN_CLICKED, BN_CLICKED}));

    // A disabled button does nothing.
    Notes().clear();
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
        HWND b = Make(L"Button", L"Check", c.style, 10, 10, 120, 20, ++id);
        Notes().clear();
        for (UINT want : c.afterClicks) {
            Click(b, 5, 10);
            EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(want)) << c.style;
        }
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
    HWND a = Make(L"Button", L"A", BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 80, 20, 1);
    HWND b = Make(L"Button", L"B", BS_AUTORADIOBUTTON, 10, 35, 80, 20, 2);
    HWND c = Make(L"Button", L"C", BS_AUTORADIOBUTTON, 10, 60, 80, 20, 3);
    HWND d = Make(L"Button", L"D", BS_AUTORADIOBUTTON | WS_GROUP, 10, 85, 80, 20, 4);
    SendMessageW(a, BM_SETCHECK, BST_CHECKED, 0);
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
    ParentHook() = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT& r) {
        if (msg != WM_DRAWITEM)
            return false;
        draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        r = TRUE;
        return true;
    };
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
        EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), c.code) << c.style;
        DestroyWindow(b);
    }
    // The dialog manager moves the default look with BM_SETSTYLE.
    HWND p = Make(L"Button", L"Go", BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 50, 20, 50);
    SendMessageW(p, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(GetWindowLongW(p, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(BS_DEFPUSHBUTTON));
    EXPECT_TRUE(GetWindowLongW(p, GWL_STYLE) & WS_TABSTOP);
    DestroyWindow(p);

    // A check box inside a group box gets the click through the box.
    HWND group = Make(L"Button", L"Group", BS_GROUPBOX, 5, 5, 200, 100, 60);
    HWND check = Make(L"Button", L"In", BS_AUTOCHECKBOX, 20, 30, 100, 20, 61);
    SetWindowPos(group, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Click(check, 5, 10);
    EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonTest, NotifyStyleReportsFocusAndHighlight)
{
    HWND b = Make(L"Button", L"N", BS_PUSHBUTTON | BS_NOTIFY, 10, 10, 60, 20, 7);
    Click(b, 5, 5);
    SetFocus(m_parent);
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
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);

    HWND b = Make(L"BUTTON", L"text", BS_PUSHBUTTON | BS_BITMAP, 10, 10, 40, 30, 5);
    wchar_t cls[16];
    GetClassNameW(b, cls, 16);
    EXPECT_STREQ(cls, L"Button");
    EXPECT_EQ(SendMessageW(b, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)), 0);
    EXPECT_EQ(SendMessageW(b, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bmp));
    EXPECT_EQ(SendMessageW(b, BM_GETIMAGE, IMAGE_ICON, 0), 0);
    UpdateWindow(b);
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(b, img));
    EXPECT_EQ(img.Row(15)[20] & 0xFFFFFFu, 0x0000FFu); // BGRA: blue in the low byte
    DestroyWindow(b);
    DeleteObject(bmp);
    DeleteObject(blue);
}

} // namespace
