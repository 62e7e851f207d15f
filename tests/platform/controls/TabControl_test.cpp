// The tab control: items and selection through its messages, clicks and
// keys with the TCN_ notifications (and a parent refusing a change), the
// geometry callers lay pages out with, several rows, scrolling a row that
// does not fit, icons, owner-drawn tabs and the system colours.
#include "ControlTestFixture.h"
#include "TabControl.h"
#include "WinGdi.h"

namespace {

class TabControlTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ASSERT_TRUE(PlatformRegisterTabControl());
        ASSERT_TRUE(PlatformRegisterTabControl());
        // Notifications in arrival order; SELCHANGING answers m_refuse.
        ParentHook() = [this](UINT msg, WPARAM, LPARAM l, LRESULT& r) {
            if (msg == WM_NOTIFY) {
                const auto* hdr = reinterpret_cast<const NMHDR*>(l);
                m_codes.push_back(hdr->code);
                if (hdr->code == TCN_SELCHANGING) {
                    m_selDuringChanging = static_cast<int>(SendMessageW(hdr->hwndFrom, TCM_GETCURSEL, 0, 0));
                    r = m_refuse;
                    return true;
                }
                if (hdr->code == TCN_KEYDOWN) {
                    const WORD vk = reinterpret_cast<const NMTCKEYDOWN*>(l)->wVKey;
                    if (vk != VK_CONTROL && vk != VK_SHIFT)
                        m_keys.push_back(vk);
                }
                return false;
            }
            if (msg == WM_DRAWITEM) {
                const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
                m_drawn.push_back(*dis);
                return false;
            }
            return false;
        };
    }
    HWND MakeTabs(DWORD style, int cx, std::initializer_list<const wchar_t*> labels)
    {
        HWND h = Make(WC_TABCONTROLW, L"", style, 10, 10, cx, 150, 77);
        int i = 0;
        for (const wchar_t* label : labels) {
            TCITEMW item{};
            item.mask = TCIF_TEXT | TCIF_PARAM;
            item.pszText = const_cast<wchar_t*>(label);
            item.lParam = 100 + i;
            EXPECT_EQ(SendMessageW(h, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)), i);
            ++i;
        }
        m_codes.clear();
        return h;
    }
    static RECT ItemRect(HWND h, int i)
    {
        RECT rc{};
        EXPECT_TRUE(SendMessageW(h, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc)));
        return rc;
    }
    static int Sel(HWND h) { return static_cast<int>(SendMessageW(h, TCM_GETCURSEL, 0, 0)); }
    static std::wstring Label(HWND h, int i)
    {
        wchar_t buf[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = buf;
        item.cchTextMax = 64;
        EXPECT_TRUE(SendMessageW(h, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)));
        return buf;
    }

    std::vector<UINT> m_codes;
    std::vector<WORD> m_keys;
    std::vector<DRAWITEMSTRUCT> m_drawn;
    LRESULT m_refuse = FALSE;
    int m_selDuringChanging = -2;
};

TEST_F(TabControlTest, ItemsKeepTheirDataAndTheSelectionFollowsItsTab)
{
    HWND h = MakeTabs(0, 300, {L"One", L"Two", L"Three"});
    EXPECT_EQ(SendMessageW(h, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(Sel(h), 0); // the first tab inserted is selected
    // A program's selection answers the previous one and notifies nobody.
    EXPECT_EQ(SendMessageW(h, TCM_SETCURSEL, 2, 0), 0);
    EXPECT_EQ(SendMessageW(h, TCM_SETCURSEL, 7, 0), -1);
    EXPECT_TRUE(m_codes.empty());
    // Inserting before the selection keeps the same tab selected.
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    item.pszText = const_cast<wchar_t*>(L"Zero");
    item.iImage = 4;
    item.lParam = 99;
    EXPECT_EQ(SendMessageW(h, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), 0);
    EXPECT_EQ(Sel(h), 3);
    EXPECT_EQ(Label(h, 3), L"Three");
    TCITEMW got{};
    got.mask = TCIF_IMAGE | TCIF_PARAM;
    EXPECT_TRUE(SendMessageW(h, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&got)));
    EXPECT_EQ(got.iImage, 4);
    EXPECT_EQ(got.lParam, 99);
    // A short buffer gets a terminated prefix.
    wchar_t small[3] = {L'x', L'x', L'x'};
    got.mask = TCIF_TEXT;
    got.pszText = small;
    got.cchTextMax = 3;
    EXPECT_TRUE(SendMessageW(h, TCM_GETITEMW, 3, reinterpret_cast<LPARAM>(&got)));
    EXPECT_STREQ(small, L"Th");
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(L"Renamed");
    EXPECT_TRUE(SendMessageW(h, TCM_SETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(Label(h, 1), L"Renamed");
    EXPECT_FALSE(SendMessageW(h, TCM_GETITEMW, 9, reinterpret_cast<LPARAM>(&got)));
    // Deleting a tab before the selection moves it; deleting the selected
    // tab leaves none.
    EXPECT_TRUE(SendMessageW(h, TCM_DELETEITEM, 0, 0));
    EXPECT_EQ(Sel(h), 2);
    EXPECT_TRUE(SendMessageW(h, TCM_DELETEITEM, 2, 0));
    EXPECT_EQ(Sel(h), -1);
    EXPECT_FALSE(SendMessageW(h, TCM_DELETEITEM, 5, 0));
    EXPECT_TRUE(SendMessageW(h, TCM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessageW(h, TCM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(Sel(h), -1);
    DestroyWindow(h);
}

TEST_F(TabControlTest, ClicksSelectThroughNotificationsThatMayRefuse)
{
    HWND h = MakeTabs(0, 300, {L"One", L"Two", L"Three"});
    const RECT r1 = ItemRect(h, 1);
    // The hit test agrees with the item rectangles.
    TCHITTESTINFO hit{{(r1.left + r1.right) / 2, (r1.top + r1.bottom) / 2}, 0};
    EXPECT_EQ(SendMessageW(h, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags & TCHT_ONITEM, TCHT_ONITEMLABEL);
    TCHITTESTINFO below{{20, 120}, 0};
    EXPECT_EQ(SendMessageW(h, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&below)), -1);
    EXPECT_EQ(below.flags, TCHT_NOWHERE);

    Click(h, (r1.left + r1.right) / 2, (r1.top + r1.bottom) / 2);
    EXPECT_EQ(Sel(h), 1);
    EXPECT_EQ(GetFocus(), h);
    EXPECT_EQ(m_selDuringChanging, 0); // asked before the change
    std::vector<UINT> sel;
    for (UINT c : m_codes)
        if (c == TCN_SELCHANGING || c == TCN_SELCHANGE)
            sel.push_back(c);
    EXPECT_EQ(sel, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));

    // A parent that refuses keeps the tab; no TCN_SELCHANGE follows.
    m_codes.clear();
    m_refuse = TRUE;
    const RECT r2 = ItemRect(h, 2);
    Click(h, (r2.left + r2.right) / 2, (r2.top + r2.bottom) / 2);
    EXPECT_EQ(Sel(h), 1);
    EXPECT_EQ(std::count(m_codes.begin(), m_codes.end(), TCN_SELCHANGE), 0);
    EXPECT_EQ(std::count(m_codes.begin(), m_codes.end(), TCN_SELCHANGING), 1);
    DestroyWindow(h);
}

TEST_F(TabControlTest, KeysMoveTheSelectionAndCtrlTabWraps)
{
    HWND h = MakeTabs(0, 300, {L"One", L"Two", L"Three"});
    SetFocus(h);
    EXPECT_EQ(SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, static_cast<LRESULT>(DLGC_WANTARROWS));
    Key(VK_RIGHT);
    EXPECT_EQ(Sel(h), 1);
    Key(VK_RIGHT);
    Key(VK_RIGHT); // no wrap with arrows
    EXPECT_EQ(Sel(h), 2);
    EXPECT_EQ(SendMessageW(h, TCM_GETCURFOCUS, 0, 0), 2);
    Key(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(Sel(h), 0);
    Key(VK_TAB, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(Sel(h), 2);
    Key(VK_LEFT);
    EXPECT_EQ(Sel(h), 1);
    EXPECT_EQ(m_keys, (std::vector<WORD>{VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_TAB, VK_TAB, VK_LEFT}));
    // Refused by the parent, the keyboard changes nothing either.
    m_refuse = TRUE;
    Key(VK_RIGHT);
    EXPECT_EQ(Sel(h), 1);
    DestroyWindow(h);

    // Buttons: arrows move the focus only; Space chooses; a click chooses
    // when the button is released over it.
    m_refuse = FALSE;
    HWND b = MakeTabs(TCS_BUTTONS, 300, {L"One", L"Two", L"Three"});
    SetFocus(b);
    Key(VK_RIGHT);
    EXPECT_EQ(Sel(b), 0);
    EXPECT_EQ(SendMessageW(b, TCM_GETCURFOCUS, 0, 0), 1);
    Key(VK_SPACE);
    EXPECT_EQ(Sel(b), 1);
    const RECT r2 = ItemRect(b, 2);
    Down(b, r2.left + 3, r2.top + 3);
    EXPECT_EQ(Sel(b), 1);
    Up(b, r2.left + 3, r2.top + 3);
    EXPECT_EQ(Sel(b), 2);
    DestroyWindow(b);
}

TEST_F(TabControlTest, GeometryRowsAndScrolling)
{
    // The display area lies under the tabs; the two directions of
    // TCM_ADJUSTRECT undo each other.
    HWND h = MakeTabs(0, 300, {L"One", L"Two", L"Three"});
    RECT client;
    GetClientRect(h, &client);
    RECT display = client;
    SendMessageW(h, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    EXPECT_GT(display.top, ItemRect(h, 0).bottom);
    EXPECT_GT(display.left, client.left);
    EXPECT_LT(display.right, client.right);
    RECT back = display;
    SendMessageW(h, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(back.left, client.left);
    EXPECT_EQ(back.top, client.top);
    EXPECT_EQ(back.right, client.right);
    EXPECT_EQ(back.bottom, client.bottom);
    EXPECT_EQ(SendMessageW(h, TCM_GETROWCOUNT, 0, 0), 1);
    // Tabs sit side by side in insertion order.
    EXPECT_EQ(ItemRect(h, 0).right, ItemRect(h, 1).left);
    DestroyWindow(h);

    // Several rows: the selected tab's row comes next to the display area.
    HWND multi = MakeTabs(TCS_MULTILINE, 120, {L"Alpha", L"Bravo", L"Charlie", L"Delta", L"Echo"});
    const int rows = static_cast<int>(SendMessageW(multi, TCM_GETROWCOUNT, 0, 0));
    EXPECT_GE(rows, 2);
    auto bottomMost = [&] {
        int b = 0;
        for (int i = 0; i < 5; ++i)
            b = std::max(b, static_cast<int>(ItemRect(multi, i).bottom));
        return b;
    };
    EXPECT_EQ(ItemRect(multi, 0).bottom, bottomMost());
    SendMessageW(multi, TCM_SETCURSEL, 4, 0);
    EXPECT_EQ(ItemRect(multi, 4).bottom, bottomMost());
    EXPECT_LT(ItemRect(multi, 0).bottom, bottomMost());
    // A taller tab area leaves a smaller display area.
    RECT d2 = client;
    d2.right = 120;
    SendMessageW(multi, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&d2));
    EXPECT_GT(d2.top, display.top);
    DestroyWindow(multi);

    // One row that does not fit scrolls with arrows at its right end.
    HWND narrow = MakeTabs(0, 120, {L"Alpha", L"Bravo", L"Charlie", L"Delta"});
    EXPECT_EQ(SendMessageW(narrow, TCM_GETROWCOUNT, 0, 0), 1);
    const RECT before = ItemRect(narrow, 0);
    RECT nc;
    GetClientRect(narrow, &nc);
    Click(narrow, nc.right - 4, before.top + 4); // the right arrow
    EXPECT_LT(ItemRect(narrow, 0).left, before.left);
    EXPECT_EQ(Sel(narrow), 0); // scrolling chooses nothing
    // The arrows are an up-down child, id 1, that asks with UDN_DELTAPOS.
    HWND arrows = GetDlgItem(narrow, 1);
    ASSERT_NE(arrows, nullptr);
    wchar_t cls[32] = {};
    GetClassNameW(arrows, cls, 32);
    EXPECT_STREQ(cls, L"msctls_updown32");
    EXPECT_TRUE(IsWindowVisible(arrows));
    Click(narrow, nc.right - 20, before.top + 4); // the left arrow
    EXPECT_EQ(ItemRect(narrow, 0).left, before.left);
    // Selecting the last tab brings it into view.
    SendMessageW(narrow, TCM_SETCURSEL, 3, 0);
    EXPECT_LE(ItemRect(narrow, 3).right, nc.right - 16);
    // Wide enough again: the arrows go.
    SetWindowPos(narrow, nullptr, 0, 0, 600, 150, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(IsWindowVisible(arrows));
    EXPECT_EQ(ItemRect(narrow, 0).left, before.left);
    DestroyWindow(narrow);
}

TEST_F(TabControlTest, BottomLeftAndRightTabsAreLaidOutAndHitWhereTheyAreDrawn)
{
    const struct {
        const char* name;
        DWORD style;
    } cases[] = {{"bottom", TCS_BOTTOM}, {"left", TCS_VERTICAL | TCS_MULTILINE},
                 {"right", TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = MakeTabs(c.style, 300, {L"One", L"Two", L"Three"});
        RECT client;
        GetClientRect(h, &client);
        RECT display = client;
        SendMessageW(h, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
        const RECT r0 = ItemRect(h, 0), r1 = ItemRect(h, 1);
        if (c.style & TCS_VERTICAL) {
            // Stacked down the side, each tab outside the display area.
            EXPECT_EQ(r0.bottom, r1.top);
            EXPECT_EQ(r0.left, r1.left);
            if (c.style & TCS_RIGHT) {
                EXPECT_GE(r0.left, display.right);
                EXPECT_EQ(r0.right, client.right - 2);
            } else {
                EXPECT_LE(r0.right, display.left);
                EXPECT_EQ(r0.left, 2);
            }
        } else {
            EXPECT_EQ(r0.right, r1.left);
            EXPECT_GE(r0.top, display.bottom);
            EXPECT_EQ(r0.bottom, client.bottom - 2);
        }
        RECT back = display;
        SendMessageW(h, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&back));
        EXPECT_EQ(back.left, client.left);
        EXPECT_EQ(back.top, client.top);
        EXPECT_EQ(back.right, client.right);
        EXPECT_EQ(back.bottom, client.bottom);
        // Hit tests and clicks find the tab where it stands.
        TCHITTESTINFO hti{};
        hti.pt = POINT{(r1.left + r1.right) / 2, (r1.top + r1.bottom) / 2};
        EXPECT_EQ(SendMessageW(h, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hti)), 1);
        hti.pt = POINT{(display.left + display.right) / 2, (display.top + display.bottom) / 2};
        EXPECT_EQ(SendMessageW(h, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hti)), -1);
        Click(h, (r1.left + r1.right) / 2, (r1.top + r1.bottom) / 2);
        EXPECT_EQ(Sel(h), 1);
        DestroyWindow(h);
    }
}

TEST_F(TabControlTest, IconsWidenTabsAndOwnerDrawnTabsAskTheParent)
{
    HWND h = MakeTabs(0, 300, {L"One", L"Two"});
    const int plain = ItemRect(h, 0).right - ItemRect(h, 0).left;
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    ASSERT_TRUE(images);
    EXPECT_EQ(SendMessageW(h, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images)), 0);
    EXPECT_EQ(SendMessageW(h, TCM_GETIMAGELIST, 0, 0), reinterpret_cast<LRESULT>(images));
    TCITEMW item{};
    item.mask = TCIF_IMAGE;
    item.iImage = 0;
    SendMessageW(h, TCM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_GE(ItemRect(h, 0).right - ItemRect(h, 0).left, plain + 16);
    const RECT r0 = ItemRect(h, 0);
    TCHITTESTINFO hit{{r0.left + 8, (r0.top + r0.bottom) / 2}, 0};
    EXPECT_EQ(SendMessageW(h, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 0);
    EXPECT_EQ(hit.flags, TCHT_ONITEMICON);
    DestroyWindow(h);
    ImageList_Destroy(images);

    HWND od = MakeTabs(TCS_OWNERDRAWFIXED, 300, {L"One", L"Two"});
    m_drawn.clear();
    InvalidateRect(od, nullptr, TRUE);
    UpdateWindow(od);
    ASSERT_EQ(m_drawn.size(), 2u);
    for (const DRAWITEMSTRUCT& d : m_drawn) {
        EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_TAB));
        EXPECT_EQ(d.CtlID, 77u);
        EXPECT_EQ(d.itemData, 100u + d.itemID);
        EXPECT_EQ((d.itemState & ODS_SELECTED) != 0, d.itemID == 0);
    }
    DestroyWindow(od);
}

TEST_F(TabControlTest, PaintsWithTheSystemColours)
{
    HWND h = MakeTabs(0, 300, {L"One", L"Two"});
    UpdateWindow(h);
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(h, img));
    auto colour = [&](int x, int y) {
        const std::uint32_t p = img.Row(y)[x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    RECT display;
    GetClientRect(h, &display);
    SendMessageW(h, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    EXPECT_EQ(colour(display.left + 5, display.top + 5), GetSysColor(COLOR_BTNFACE));
    // The display frame's light left edge, and the unselected tab's top
    // edge below the selected one's.
    EXPECT_EQ(colour(0, display.top + 10), GetSysColor(COLOR_BTNHIGHLIGHT));
    const RECT r1 = ItemRect(h, 1);
    EXPECT_EQ(colour((r1.left + r1.right) / 2, r1.top), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_LT(ItemRect(h, 0).top - 2, r1.top); // the selected tab stands higher
    // WM_SETFONT with a larger font makes taller tabs.
    const int before = r1.bottom - r1.top;
    LOGFONTW lf{};
    lf.lfHeight = -30;
    wcscpy(lf.lfFaceName, L"Sans");
    HFONT big = CreateFontIndirectW(&lf);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    EXPECT_EQ(SendMessageW(h, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
    EXPECT_GT(ItemRect(h, 1).bottom - ItemRect(h, 1).top, before);
    DestroyWindow(h);
    DeleteObject(big);
}

} // namespace
