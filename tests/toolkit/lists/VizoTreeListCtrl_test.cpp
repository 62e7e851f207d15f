// The themed tree and list over the platform controls: column clicks sort
// ascending then descending, Shift with multiple sort keeps the other
// marks; the sorted column's tint; the custom-draw answers; the check-box
// images the controls make for themselves (and leave alone when the owner
// installs its own); the label-tip styles taken away for the in-place
// tooltip.
#include "VizoListCtrl.h"
#include "VizoTreeCtrl.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class CNumberList : public CVizoListCtrl {
public:
    std::vector<LRESULT> answers; // custom-draw answers in order
    HFONT cellFont = nullptr;
    int OnCompareItems(LPARAM a, LPARAM b, int iColumn) override
    {
        const int ka = iColumn == 0 ? static_cast<int>(a) : static_cast<int>(a % 3);
        const int kb = iColumn == 0 ? static_cast<int>(b) : static_cast<int>(b % 3);
        return ka < kb ? -1 : ka > kb;
    }
    HFONT OnGetCellFont(int, int, DWORD_PTR) override { return cellFont; }
    LRESULT Draw(NMLVCUSTOMDRAW* cd) { return OnCustomDraw(cd); }
    const CVizoInplaceToolTipCtrl& Tip() const { return m_wndInPlaceToolTip; }
};

class VizoTreeListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        PlatformSetManualClock(true);
        PlatformAdvanceClock(10000);
        PlatformTestMouseMove(1900, 1070);
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                      L"parent", WS_POPUP | WS_VISIBLE, 100, 100, 500, 400, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (GetKeyState(VK_SHIFT) < 0)
            PlatformTestKey(VK_SHIFT, false);
        m_list.DestroyWindow();
        m_tree.DestroyWindow();
        m_parent.DestroyWindow();
        PlatformPumpMessages();
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager::SetActiveClass(nullptr);
        CVizoVisualManager::DestroyActive(FALSE);
    }
    void MakeList(DWORD ex = 0)
    {
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 300), &m_parent, 7));
        m_list.SetExtendedStyle(ex);
        m_list.InsertColumn(0, L"Number", LVCFMT_LEFT, 100);
        m_list.InsertColumn(1, L"Rest", LVCFMT_LEFT, 100);
        for (int i = 0; i < 6; ++i) {
            const int v = (i * 5) % 6; // 0 5 4 3 2 1
            m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, std::to_wstring(v).c_str(), 0, 0, 0, v);
        }
        PlatformPumpMessages();
    }
    void ClickColumn(int column, bool shift = false)
    {
        CRect rc;
        m_list.GetHeaderCtrl().GetItemRect(column, rc);
        POINT pt{rc.CenterPoint().x, rc.CenterPoint().y};
        ::ClientToScreen(m_list.GetHeaderCtrl().GetSafeHwnd(), &pt);
        if (shift)
            PlatformTestKey(VK_SHIFT, true);
        PlatformAdvanceClock(1000);
        PlatformTestClick(pt.x, pt.y);
        PlatformPumpMessages();
        if (shift)
            PlatformTestKey(VK_SHIFT, false);
    }
    std::wstring Order()
    {
        std::wstring s;
        for (int i = 0; i < m_list.GetItemCount(); ++i)
            s += m_list.GetItemText(i, 0).GetString();
        return s;
    }

    CWnd m_parent;
    CNumberList m_list;
    CVizoTreeCtrl m_tree;
};

TEST_F(VizoTreeListTest, ColumnClicksSortUpThenDownAndShiftAddsMarks)
{
    MakeList();
    ASSERT_TRUE(m_list.GetHeaderCtrl().GetSafeHwnd()); // the list's own header, subclassed
    ClickColumn(0);
    EXPECT_EQ(Order(), L"012345");
    EXPECT_EQ(m_list.GetHeaderCtrl().GetColumnState(0), 1);
    ClickColumn(0);
    EXPECT_EQ(Order(), L"543210");
    EXPECT_EQ(m_list.GetHeaderCtrl().GetColumnState(0), -1);

    m_list.EnableMultipleSort(TRUE);
    ClickColumn(1, true);
    EXPECT_EQ(m_list.GetHeaderCtrl().GetColumnState(0), -1); // kept
    EXPECT_EQ(m_list.GetHeaderCtrl().GetColumnState(1), 1);
    ClickColumn(1);
    EXPECT_EQ(m_list.GetHeaderCtrl().GetColumnState(0), 0); // without Shift the others go
    EXPECT_EQ(m_list.GetHeaderCtrl().GetColumnState(1), -1);
}

TEST_F(VizoTreeListTest, SortedColumnTintAndCustomDrawAnswers)
{
    MakeList();
    m_list.SetBkColor(RGB(200, 100, 50));
    m_list.UpdateSortedColumnColor();
    EXPECT_EQ(m_list.GetSortedColumnColor(),
              CVizoDrawManager::ScaleColorChannels(RGB(200, 100, 50), 0.97, 0.97, 0.97));

    NMLVCUSTOMDRAW cd{};
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    EXPECT_EQ(m_list.Draw(&cd), static_cast<LRESULT>(CDRF_NOTIFYITEMDRAW));
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    EXPECT_EQ(m_list.Draw(&cd), static_cast<LRESULT>(CDRF_NOTIFYSUBITEMDRAW)); // report view: per sub-item
    CClientDC dc(&m_list);
    cd.nmcd.hdc = dc.GetSafeHdc();
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    EXPECT_EQ(m_list.Draw(&cd), 0);
    m_list.cellFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(m_list.Draw(&cd), 0x12); // a cell font: new font and post-paint
    cd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT | CDDS_SUBITEM;
    m_list.Draw(&cd); // puts the font back

    // Sorted column marked: its cells take the tint.
    m_list.EnableMarkSortedColumn(TRUE, FALSE);
    m_list.Sort(1);
    m_list.cellFont = nullptr;
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    cd.iSubItem = 1;
    m_list.Draw(&cd);
    EXPECT_EQ(cd.clrTextBk, m_list.GetSortedColumnColor());
}

TEST_F(VizoTreeListTest, OwnCheckBoxImagesUnlessTheOwnerBringsSome)
{
    m_list.m_bVisualManagerStyle = TRUE;
    MakeList(LVS_EX_CHECKBOXES);
    m_list.Invalidate();
    m_list.UpdateWindow(); // the first custom draw builds the list
    ASSERT_TRUE(m_list.GetOwnCheckBoxImages());
    EXPECT_EQ(ImageList_GetImageCount(m_list.GetOwnCheckBoxImages()), 2);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(m_list.SendMessage(LVM_GETIMAGELIST, LVSIL_STATE)), m_list.GetOwnCheckBoxImages());

    m_tree.m_bVisualManagerStyle = TRUE;
    ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES, CRect(0, 0, 200, 200), &m_parent, 8));
    m_tree.InsertItem(L"one");
    m_tree.Invalidate();
    m_tree.UpdateWindow();
    ASSERT_TRUE(m_tree.GetOwnCheckBoxImages());
    EXPECT_EQ(ImageList_GetImageCount(m_tree.GetOwnCheckBoxImages()), 3); // states 2, 0, 1

    // An owner's own state list survives a change of visual manager.
    HIMAGELIST mine = ImageList_Create(16, 16, ILC_COLOR32, 2, 0);
    m_tree.SendMessage(TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(mine));
    m_tree.SendMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(m_tree.SendMessage(TVM_GETIMAGELIST, TVSIL_STATE)), mine);
    m_tree.DestroyWindow();
    ImageList_Destroy(mine);
}

// Pixels of the outer ring of an image drawn on white that are not white:
// the box's frame.
int FramePixels(HIMAGELIST list, int index)
{
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, cx, cy);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all{0, 0, cx, cy};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ImageList_Draw(list, index, mem, 0, 0, ILD_TRANSPARENT);
    int n = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if ((x < 4 || y < 4 || x >= cx - 4 || y >= cy - 4) && (GetPixel(mem, x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++n;
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return n;
}

void ExpectEveryFrame(HIMAGELIST list)
{
    ASSERT_TRUE(list);
    std::vector<int> frames;
    for (int i = 0; i < ImageList_GetImageCount(list); ++i)
        frames.push_back(FramePixels(list, i));
    const int most = *std::max_element(frames.begin(), frames.end());
    ASSERT_GT(most, 0);
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_GE(frames[i], most / 2) << "image " << i;
}

TEST_F(VizoTreeListTest, CheckedBoxesKeepTheirFrame)
{
    // The check mark is drawn smooth; the frame round it must stay.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager));
    m_list.m_bVisualManagerStyle = TRUE;
    MakeList(LVS_EX_CHECKBOXES);
    m_list.Invalidate();
    m_list.UpdateWindow();
    ExpectEveryFrame(m_list.GetOwnCheckBoxImages());

    m_tree.m_bVisualManagerStyle = TRUE;
    ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES, CRect(0, 0, 200, 200), &m_parent, 8));
    m_tree.InsertItem(L"one");
    m_tree.Invalidate();
    m_tree.UpdateWindow();
    ExpectEveryFrame(m_tree.GetOwnCheckBoxImages());
    m_tree.DestroyWindow();
}

TEST_F(VizoTreeListTest, InPlaceToolTipTakesTheLabelTipsAway)
{
    MakeList(LVS_EX_INFOTIP | LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
    ASSERT_TRUE(m_list.CreateInPlaceToolTip());
    EXPECT_EQ(m_list.GetExtendedStyle() & 0x4400u, 0u);
    EXPECT_TRUE(m_list.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
}

} // namespace

namespace {

// Hovering a label shows the in-place tip only where the list cut the
// label: a label the list drew whole gets none, though the tip's own
// margins are wider than the list's.
TEST_F(VizoTreeListTest, InPlaceTipOnlyOverLabelsTheListCut)
{
    MakeList();
    ASSERT_TRUE(m_list.CreateInPlaceToolTip());
    const CString text = L"mia@example.net";
    m_list.SetItemText(0, 1, text);
    const int cx = m_list.GetStringWidth(text);
    // The mouse goes through the owner's PreTranslateMessage, as in the
    // application's message loop.
    auto hover = [&](int x, int y) {
        POINT pt{x, y};
        ::ClientToScreen(m_list.GetSafeHwnd(), &pt);
        PlatformTestMouseMove(pt.x, pt.y);
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            if (!CWnd::WalkPreTranslateTree(m_parent.GetSafeHwnd(), &m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
    };
    struct CASE {
        int width; // of the column
        bool tip;
    } cases[] = {{cx + 6, false}, {cx - 6, true}, {cx + 5, false}};
    for (const CASE& c : cases) {
        m_list.SetColumnWidth(1, c.width);
        CRect cell;
        ASSERT_TRUE(m_list.GetSubItemRect(0, 1, LVIR_LABEL, cell));
        hover(cell.left + 8, cell.CenterPoint().y);
        const BOOL shown = m_list.Tip().GetSafeHwnd() && m_list.Tip().IsWindowVisible();
        EXPECT_EQ(shown != FALSE, c.tip) << "column width " << c.width << " for a text of " << cx;
        hover(350, 280); // away, so the next case starts afresh
    }
    if (::GetCapture())
        ::ReleaseCapture();
}

} // namespace
