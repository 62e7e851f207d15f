// What the toolkit's owner-drawn bars and combo box stand on: the frame and
// the window's own bars read WS_HSCROLL / WS_VSCROLL afresh each time (a
// wrapper hides them for a moment), GetScrollInfo answers whatever the
// style, a combo's edit and list are real windows that can be subclassed,
// and accessibility questions to subclassed controls reach the window
// object's members.
#include "ControlTestFixture.h"

#include "Accessibility.h"
#include "Automation.h"
#include "ThreadState.h"
#include "Wnd.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

VARIANT Self()
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

class ScrollStylesTest : public ControlTest {
protected:
    // A plain child window with its own vertical bar.
    HWND MakeList()
    {
        HWND h = Make(L"ControlTestParent", L"", WS_VSCROLL, 10, 10, 120, 100);
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 39, 6, 0, 0};
        SetScrollInfo(h, SB_VERT, &si, TRUE);
        PlatformPumpMessages();
        return h;
    }
    static int ClientWidth(HWND h)
    {
        RECT rc;
        GetClientRect(h, &rc);
        return rc.right;
    }
    static void SetStyle(HWND h, DWORD style, bool on)
    {
        const LONG s = GetWindowLongW(h, GWL_STYLE);
        SetWindowLongW(h, GWL_STYLE, on ? (s | static_cast<LONG>(style)) : (s & ~static_cast<LONG>(style)));
    }
};

// Frame sizing, hit testing and non-client painting follow the style of the
// moment, not the one the window was made with.
TEST_F(ScrollStylesTest, FrameHitTestAndPaintReadTheScrollStylesEachTime)
{
    HWND h = MakeList();
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(ClientWidth(h), 120 - bar);
    RECT wr;
    GetWindowRect(h, &wr);
    const POINT onBar{wr.right - bar / 2, wr.top + 50};
    EXPECT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(onBar.x, onBar.y)), HTVSCROLL);

    // Hidden from the frame calculation: the client takes the bar's room.
    SetStyle(h, WS_VSCROLL, false);
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(ClientWidth(h), 120);
    SetStyle(h, WS_VSCROLL, true);
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(ClientWidth(h), 120 - bar);

    // Hidden from hit testing and painting while the frame keeps the room.
    SetStyle(h, WS_VSCROLL, false);
    EXPECT_NE(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(onBar.x, onBar.y)), HTVSCROLL);
    HDC dc = GetWindowDC(h);
    RECT area{120 - bar, 0, 120, 100};
    HBRUSH magenta = CreateSolidBrush(kMagenta);
    FillRect(dc, &area, magenta);
    ReleaseDC(h, dc);
    SendMessageW(h, WM_NCPAINT, 1, 0);
    EXPECT_EQ(Pixel(h, 120 - bar / 2, 50), kMagenta) << "no system bar painted without the style";
    SetStyle(h, WS_VSCROLL, true);
    EXPECT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(onBar.x, onBar.y)), HTVSCROLL);
    SendMessageW(h, WM_NCPAINT, 1, 0);
    EXPECT_NE(Pixel(h, 120 - bar / 2, 50), kMagenta);
    DeleteObject(magenta);
    DestroyWindow(h);
}

TEST_F(ScrollStylesTest, ScrollInfoAnswersWhateverTheStyle)
{
    HWND h = MakeList();
    SCROLLINFO set{sizeof(set), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 39, 6, 12, 0};
    SetScrollInfo(h, SB_VERT, &set, FALSE);
    SetStyle(h, WS_VSCROLL, false);
    SCROLLINFO got{};
    got.cbSize = sizeof(got);
    got.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(h, SB_VERT, &got));
    EXPECT_EQ(got.nMax, 39);
    EXPECT_EQ(got.nPage, 6u);
    EXPECT_EQ(got.nPos, 12);
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 12);
    DestroyWindow(h);
}

// The edit and the list of a combo are real windows of their classes; a
// subclass sees their traffic and hands it on.
TEST_F(ScrollStylesTest, ComboBoxInfoGivesItsEditAndListToSubclass)
{
    HWND combo = Make(L"ComboBox", L"", CBS_DROPDOWN | WS_VSCROLL, 10, 10, 150, 120);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"one"));
    COMBOBOXINFO info{};
    info.cbSize = 52; // the size callers written for 32-bit systems state
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    wchar_t cls[64] = {};
    GetClassNameW(info.hwndItem, cls, 64);
    EXPECT_STREQ(cls, L"Edit");
    GetClassNameW(info.hwndList, cls, 64);
    EXPECT_STREQ(cls, L"ComboLBox");
    EXPECT_EQ(GetParent(info.hwndItem), combo);

    static WNDPROC s_oldEdit = nullptr;
    static int s_chars = 0;
    s_chars = 0;
    s_oldEdit = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        info.hwndItem, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND hw, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_CHAR)
                ++s_chars;
            return CallWindowProcW(s_oldEdit, hw, m, w, l);
        })));
    ASSERT_TRUE(s_oldEdit);
    SetFocus(info.hwndItem);
    Type(L"ab");
    EXPECT_EQ(s_chars, 2);
    EXPECT_EQ(Text(combo), L"ab") << "the combo still hears its edit";
    EXPECT_GE(CountCode(combo, CBN_EDITCHANGE), 2);

    // Through the class library the same windows can be subclassed by objects.
    CWnd list;
    ASSERT_TRUE(list.SubclassWindow(info.hwndList));
    EXPECT_EQ(CWnd::FromHandlePermanent(info.hwndList), &list);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 1);
    list.UnsubclassWindow();
    SetWindowLongPtrW(info.hwndItem, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_oldEdit));
    DestroyWindow(combo);
}

// A check box and a search field as toolkit controls answer them.
class CAccCheck : public CWnd {
public:
    CAccCheck() { EnableActiveAccessibility(); }
    LONG role = 44, state = 0x10;
    HRESULT get_accRole(VARIANT v, VARIANT* pv) override
    {
        if (v.vt != VT_I4 || v.lVal != CHILDID_SELF || !pv)
            return CWnd::get_accRole(v, pv);
        VariantInit(pv);
        pv->vt = VT_I4;
        pv->lVal = role;
        return S_OK;
    }
    HRESULT get_accState(VARIANT v, VARIANT* pv) override
    {
        if (v.vt != VT_I4 || v.lVal != CHILDID_SELF || !pv)
            return CWnd::get_accState(v, pv);
        VariantInit(pv);
        pv->vt = VT_I4;
        pv->lVal = state;
        return S_OK;
    }
};

class CAccSearch : public CWnd {
public:
    CAccSearch() { EnableActiveAccessibility(); }
    HRESULT get_accName(VARIANT v, BSTR* p) override
    {
        if (v.vt == VT_I4 && v.lVal == CHILDID_SELF && p) {
            *p = SysAllocString(L"Search EditBox");
            return S_OK;
        }
        return CWnd::get_accName(v, p);
    }
};

IAccessible* ObjectOf(HWND h)
{
    IAccessible* pAcc = nullptr;
    EXPECT_EQ(AccessibleObjectFromWindow(h, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&pAcc)),
              S_OK);
    return pAcc;
}

TEST_F(ScrollStylesTest, AccessibilityOfSubclassedControlsReachesTheWindowObject)
{
    struct Case {
        LONG role, state;
    } cases[] = {{44, 0x10}, {45, 0x20}, {44, 0x10 | 0x20}};
    HWND button = Make(L"Button", L"Remember", BS_AUTOCHECKBOX, 10, 10, 120, 20);
    CAccCheck check;
    ASSERT_TRUE(check.SubclassWindow(button));
    for (const Case& c : cases) {
        check.role = c.role;
        check.state = c.state;
        IAccessible* pAcc = ObjectOf(button);
        ASSERT_TRUE(pAcc);
        VARIANT v;
        ASSERT_EQ(pAcc->get_accRole(Self(), &v), S_OK);
        EXPECT_EQ(v.lVal, c.role);
        ASSERT_EQ(pAcc->get_accState(Self(), &v), S_OK);
        EXPECT_EQ(v.lVal, c.state);
        pAcc->Release();
    }
    HWND edit = Make(L"Edit", L"", WS_BORDER, 10, 40, 120, 20, 101);
    CAccSearch search;
    ASSERT_TRUE(search.SubclassWindow(edit));
    IAccessible* pAcc = ObjectOf(edit);
    ASSERT_TRUE(pAcc);
    BSTR name = nullptr;
    ASSERT_EQ(pAcc->get_accName(Self(), &name), S_OK);
    EXPECT_STREQ(name, L"Search EditBox");
    SysFreeString(name);
    pAcc->Release();
    check.DestroyWindow();
    search.DestroyWindow();
    AfxUnlockTempMaps(TRUE);
}

} // namespace
