// The special cells edited in a real grid through the headless back end:
// the check box by click and Space, the colour cell by hex digits and by its
// palette popup, the date and time by the date-time control. Each stored
// change tells the owner once; Esc keeps the old value.
#include "gallery/RangeControlsFixture.h"

#include "VizoGridColorItem.h"
#include "VizoGridColorPopup.h"
#include "VizoGridCtrl.h"
#include "VizoGridItemKinds.h"
#include "VizoRegisteredMessages.h"

#include "VizoDateTimeCtrl.h"
#include "VizoMaskedEdit.h"

#include "FrameWnd.h"
#include "OleDateTime.h"
#include "SystemInfo.h"
#include "Wnd.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class CKindsGrid : public CVizoGridCtrl {
public:
    int itemChanged = 0;
    std::vector<int> drawnRows;
    BOOL OnDrawRow(CDC* pDC, CVizoGridRow* pRow) override
    {
        drawnRows.push_back(pRow->GetRowId());
        return CVizoGridCtrl::OnDrawRow(pDC, pRow);
    }
    void OnItemChanged(CVizoGridItem* pItem, int nRow, int nColumn) override
    {
        ++itemChanged;
        CVizoGridCtrl::OnItemChanged(pItem, nRow, nColumn);
    }
};

// Counts its editor's focus hooks and what each redrew.
class CHookedDateItem : public CVizoGridDateTimeItem {
public:
    using CVizoGridDateTimeItem::CVizoGridDateTimeItem;
    int first = 0, second = 0;
    bool redrawn = false; // the cell was in the grid's update region after a hook
    void OnFirstHook() override
    {
        ++first;
        Note([this] { CVizoGridDateTimeItem::OnFirstHook(); });
    }
    void OnSecondHook() override
    {
        ++second;
        Note([this] { CVizoGridDateTimeItem::OnSecondHook(); });
    }

private:
    template <typename F> void Note(F kindsOwnHook);
};

template <typename F> void CHookedDateItem::Note(F kindsOwnHook)
{
    auto* pGrid = static_cast<CKindsGrid*>(GetOwnerList());
    pGrid->UpdateWindow();
    pGrid->drawnRows.clear();
    kindsOwnHook();
    redrawn = redrawn || std::count(pGrid->drawnRows.begin(), pGrid->drawnRows.end(), GetParentRow()->GetRowId()) > 0;
}

// 400 x 200, no header, rows of 20, single-click editing off. Columns:
// 0 text, 1 check, 2 colour, 3 date and time; five rows.
class GridKindsEditTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        PlatformSetUserLocaleName("C");
        ParentHook() = [this](UINT msg, WPARAM, LPARAM, LRESULT&) {
            if (msg == VIZOMSG_DOVO_GRID_ITEM_CHANGED)
                ++changedNotices;
            return false;
        };
        grid = std::make_unique<CKindsGrid>();
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), Parent(), 7));
        grid->EnableColumnHeader(FALSE);
        grid->EnableSingleClickEdit(FALSE);
        grid->SetCustomRowHeight(20);
        for (int c = 0; c < 4; ++c)
            grid->InsertColumn(c, L"c", 90);
        for (int r = 0; r < 5; ++r) {
            CVizoGridRow* pRow = grid->CreateRowWithItems(4);
            pRow->GetItem(0)->SetValue(COleVariant(L"text"), FALSE);
            pRow->ReplaceItem(1, new CVizoGridCheckItem(false));
            pRow->ReplaceItem(2, new CVizoGridColorItem(RGB(255, 0, 16)));
            pRow->ReplaceItem(3, new CVizoGridDateTimeItem(COleDateTime(2024, 3, 5, 13, 4, 5).m_dt));
            grid->AddRow(pRow, FALSE);
        }
        grid->AdjustLayout();
        grid->SetFocus();
        Pump();
    }
    void TearDown() override
    {
        grid.reset();
        PlatformSetUserLocaleName(nullptr);
        RangeControlsTest::TearDown();
    }
    static void Pump()
    {
        MSG m;
        for (int n = 0; n < 10000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
            if (CWnd::WalkPreTranslateTree(nullptr, &m))
                continue;
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
    HWND Hwnd() const { return grid->GetSafeHwnd(); }
    CVizoGridItem* Item(int nRow, int nColumn) const { return grid->GetRow(nRow)->GetItem(nColumn); }
    void ClickAt(HWND hWnd, CPoint pt)
    {
        const POINT s = ToScreen(hWnd, pt.x, pt.y);
        PlatformTestClick(s.x, s.y);
        Pump();
        Wait(600); // past the double-click time
        Pump();
    }
    void ClickItem(int nRow, int nColumn) { ClickAt(Hwnd(), Item(nRow, nColumn)->GetRect().CenterPoint()); }
    static void Press(UINT vk)
    {
        PlatformTestTypeKey(vk);
        Pump();
    }
    CVizoGridColorItem* Color(int nRow) const { return static_cast<CVizoGridColorItem*>(Item(nRow, 2)); }
    CVizoGridCheckItem* Check(int nRow) const { return static_cast<CVizoGridCheckItem*>(Item(nRow, 1)); }
    CVizoGridDateTimeItem* Date(int nRow) const { return static_cast<CVizoGridDateTimeItem*>(Item(nRow, 3)); }
    static std::wstring TextOf(CWnd* pWnd)
    {
        CString s;
        pWnd->GetWindowText(s);
        return std::wstring(s.GetString());
    }
    // Selects the colour cell and opens its hex editor (second click).
    CWnd* OpenColorEditor(int nRow)
    {
        ClickItem(nRow, 2);
        ClickItem(nRow, 2);
        return Color(nRow)->GetInPlaceWnd();
    }

    std::unique_ptr<CKindsGrid> grid;
    int changedNotices = 0;
};

} // namespace

// ---- check ----

TEST_F(GridKindsEditTest, CheckCellTogglesByClickAndSpaceWithoutAnEditor)
{
    // A press on the cell toggles at once, even on a new current cell.
    ClickItem(1, 1);
    EXPECT_EQ(Check(1)->GetCheckState(), 1);
    EXPECT_EQ(Check(1)->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(changedNotices, 1);
    Press(VK_SPACE);
    EXPECT_EQ(Check(1)->GetCheckState(), 0);
    EXPECT_EQ(Check(1)->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(changedNotices, 2);
    EXPECT_EQ(grid->itemChanged, 2);
    EXPECT_EQ(::GetCapture(), nullptr);

    // With a caption only the box toggles.
    Check(2)->SetCaption(L"Caption text");
    grid->RedrawWindow();
    const CRect r = Check(2)->GetRect();
    ClickAt(Hwnd(), CPoint(r.right - 10, r.CenterPoint().y));
    EXPECT_EQ(Check(2)->GetCheckState(), 0);
    ClickAt(Hwnd(), CPoint(r.left + 6, r.CenterPoint().y));
    EXPECT_EQ(Check(2)->GetCheckState(), 1);

    // Read-only: nothing.
    Check(3)->SetReadOnly(TRUE);
    ClickItem(3, 1);
    Press(VK_SPACE);
    EXPECT_EQ(Check(3)->GetCheckState(), 0);
}

// ---- colour ----

TEST_F(GridKindsEditTest, ColorCellEditsAsHexDigits)
{
    CWnd* pEdit = OpenColorEditor(1);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_TRUE(pEdit->IsKindOf(RUNTIME_CLASS(CVizoMaskEdit)));
    EXPECT_EQ(TextOf(pEdit), L"ff0010");
    // The editor starts after the square and ends before the button.
    CRect rectEdit;
    pEdit->GetWindowRect(rectEdit);
    grid->ScreenToClient(rectEdit);
    const CRect rectCell = Color(1)->GetRect();
    EXPECT_GE(rectEdit.left, rectCell.left + rectCell.Height() - 2);
    EXPECT_LT(rectEdit.right, Color(1)->GetButtonRect().left);

    pEdit->SetWindowText(L"00a0ff");
    Press(VK_RETURN);
    EXPECT_EQ(Color(1)->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(Color(1)->GetColor(), RGB(0, 0xa0, 0xff));
    EXPECT_EQ(Color(1)->GetValue().lVal, static_cast<LONG>(RGB(0, 0xa0, 0xff)));
    EXPECT_EQ(changedNotices, 1);

    // Two digits are no colour: automatic.
    pEdit = OpenColorEditor(2);
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText(L"ab");
    Press(VK_RETURN);
    EXPECT_EQ(Color(2)->GetColor(), static_cast<COLORREF>(-1));
    EXPECT_EQ(changedNotices, 2);

    // Esc keeps the colour and says nothing; an unchanged store is silent.
    pEdit = OpenColorEditor(3);
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText(L"123456");
    Press(VK_ESCAPE);
    EXPECT_EQ(Color(3)->GetColor(), RGB(255, 0, 16));
    pEdit = OpenColorEditor(3);
    ASSERT_NE(pEdit, nullptr);
    Press(VK_RETURN);
    EXPECT_EQ(changedNotices, 2);
    EXPECT_EQ(grid->itemChanged, 2);
}

TEST_F(GridKindsEditTest, ColorPopupPicksStoresOnceAndCloses)
{
    OpenColorEditor(1);
    CVizoGridColorItem* pItem = Color(1);
    ASSERT_NE(pItem->GetInPlaceWnd(), nullptr);
    ASSERT_FALSE(pItem->GetButtonRect().IsRectEmpty());
    ClickAt(Hwnd(), pItem->GetButtonRect().CenterPoint());
    auto* pPopup = dynamic_cast<CVizoGridColorPalette*>(pItem->GetColorPopup());
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(pPopup->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), pPopup->GetSafeHwnd());
    EXPECT_TRUE(pItem->IsButtonPressed());
    EXPECT_FALSE(pItem->CanSelect());
    // Below the cell.
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    CRect rectCell = pItem->GetRect();
    grid->ClientToScreen(rectCell);
    EXPECT_EQ(rectPopup.top, rectCell.bottom + 1);

    // A click on the seventh box (red in the default palette) picks it.
    ASSERT_EQ(CVizoGridColorPalette::DefaultColors()[6], RGB(255, 128, 0));
    const HWND hPopup = pPopup->GetSafeHwnd();
    ClickAt(hPopup, pPopup->GetBoxRect(6).CenterPoint());
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(pItem->GetColorPopup(), nullptr);
    EXPECT_FALSE(pItem->IsButtonPressed());
    EXPECT_EQ(pItem->GetColor(), RGB(255, 128, 0));
    EXPECT_EQ(changedNotices, 1);
    // The editor shows the pick and has the focus back; storing says no more.
    ASSERT_NE(pItem->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(TextOf(pItem->GetInPlaceWnd()), L"ff8000");
    EXPECT_EQ(::GetFocus(), pItem->GetInPlaceWnd()->GetSafeHwnd());
    Press(VK_RETURN);
    EXPECT_EQ(pItem->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(changedNotices, 1);
    EXPECT_EQ(grid->itemChanged, 1);
}

TEST_F(GridKindsEditTest, ColorPopupKeysAndEscape)
{
    CVizoGridColorItem* pItem = Color(2);
    pItem->SetAutomaticText(L"Automatic");
    OpenColorEditor(2);
    ClickAt(Hwnd(), pItem->GetButtonRect().CenterPoint());
    auto* pPopup = dynamic_cast<CVizoGridColorPalette*>(pItem->GetColorPopup());
    ASSERT_NE(pPopup, nullptr);
    // Esc closes the popup only: the editor stays, nothing changes.
    HWND hPopup = pPopup->GetSafeHwnd();
    Press(VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_NE(pItem->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(pItem->GetColor(), RGB(255, 0, 16));
    EXPECT_EQ(changedNotices, 0);

    // Keys: a colour off the palette leaves nothing hot; Down enters at the
    // first box, Right moves on, Enter picks.
    ClickAt(Hwnd(), pItem->GetButtonRect().CenterPoint());
    pPopup = dynamic_cast<CVizoGridColorPalette*>(pItem->GetColorPopup());
    ASSERT_NE(pPopup, nullptr);
    Press(VK_DOWN);
    Press(VK_RIGHT);
    EXPECT_EQ(pPopup->GetHotIndex(), 1);
    Press(VK_RETURN);
    EXPECT_EQ(pItem->GetColor(), CVizoGridColorPalette::DefaultColors()[1]);
    EXPECT_EQ(changedNotices, 1);

    // The automatic button picks -1, shown as the automatic text.
    ClickAt(Hwnd(), pItem->GetButtonRect().CenterPoint());
    pPopup = dynamic_cast<CVizoGridColorPalette*>(pItem->GetColorPopup());
    ASSERT_NE(pPopup, nullptr);
    ClickAt(pPopup->GetSafeHwnd(), pPopup->GetBoxRect(-1).CenterPoint());
    EXPECT_EQ(pItem->GetColor(), static_cast<COLORREF>(-1));
    EXPECT_EQ(changedNotices, 2);

    // Ending the edit while the popup is open closes it quietly.
    ClickAt(Hwnd(), pItem->GetButtonRect().CenterPoint());
    hPopup = pItem->GetColorPopup() ? pItem->GetColorPopup()->GetSafeHwnd() : nullptr;
    ASSERT_NE(hPopup, nullptr);
    grid->EndEditItem(FALSE);
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(pItem->GetColorPopup(), nullptr);
}

TEST_F(GridKindsEditTest, ColorPopupKeepsTheFrameActive)
{
    // FlashWindow answers whether the caption is drawn active. Keeping it
    // active for a floating popup is the class library frame's doing.
    const HWND hFrame = Parent()->GetSafeHwnd();
    auto* pFrame = new CFrameWnd; // deletes itself should its window go first
    ASSERT_TRUE(pFrame->SubclassWindow(hFrame));
    ::SetActiveWindow(hFrame);
    Pump();
    OpenColorEditor(1);
    ASSERT_TRUE(::FlashWindow(hFrame, FALSE));
    ClickAt(Hwnd(), Color(1)->GetButtonRect().CenterPoint());
    CVizoGridColorPopup* pPopup = Color(1)->GetColorPopup();
    ASSERT_NE(pPopup, nullptr);
    // The palette has the activation, the frame keeps its active caption.
    EXPECT_EQ(::GetActiveWindow(), pPopup->GetSafeHwnd());
    EXPECT_TRUE(::FlashWindow(hFrame, FALSE));
    Press(VK_ESCAPE);
    EXPECT_EQ(Color(1)->GetColorPopup(), nullptr);
    EXPECT_EQ(::GetActiveWindow(), hFrame);
    EXPECT_TRUE(::FlashWindow(hFrame, FALSE));
    pFrame->UnsubclassWindow();
    delete pFrame;
}

TEST_F(GridKindsEditTest, RemovingTheRowWithAnOpenPopupClosesIt)
{
    OpenColorEditor(4);
    ClickAt(Hwnd(), Color(4)->GetButtonRect().CenterPoint());
    ASSERT_NE(Color(4)->GetColorPopup(), nullptr);
    const HWND hPopup = Color(4)->GetColorPopup()->GetSafeHwnd();
    grid->RemoveAll();
    Pump();
    EXPECT_FALSE(::IsWindow(hPopup));
}

// ---- date and time ----

TEST_F(GridKindsEditTest, DateTimeCellEditsWithTheDateTimeControl)
{
    ClickItem(1, 3);
    ClickItem(1, 3);
    auto* pCtrl = dynamic_cast<CVizoDateTimeCtrl*>(Date(1)->GetInPlaceWnd());
    ASSERT_NE(pCtrl, nullptr);
    EXPECT_TRUE(pCtrl->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), pCtrl->GetSafeHwnd());
    // Date and time parts, a drop button, no spin, no check box.
    EXPECT_FALSE(pCtrl->GetDropButtonRect().IsRectEmpty());
    EXPECT_FALSE(pCtrl->GetSpin().GetSafeHwnd() && pCtrl->GetSpin().IsWindowVisible());
    EXPECT_GE(pCtrl->GetPartCount(), 5);
    EXPECT_EQ(pCtrl->GetValue().m_dt, COleDateTime(2024, 3, 5, 13, 4, 5).m_dt);

    // Up raises the month, chosen by a click on it (the cell's centre, where
    // the opening click fell, lies on whichever part the text puts there);
    // Enter stores and notifies once.
    ClickAt(pCtrl->GetSafeHwnd(), pCtrl->GetPartRect(0).CenterPoint());
    Press(VK_UP);
    Press(VK_RETURN);
    EXPECT_EQ(Date(1)->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(Date(1)->GetLabel(), CString(L"4/5/2024 1:04 PM"));
    EXPECT_EQ(changedNotices, 1);

    // Esc cancels.
    ClickItem(2, 3);
    ClickItem(2, 3);
    ASSERT_NE(Date(2)->GetInPlaceWnd(), nullptr);
    Press(VK_UP);
    Press(VK_ESCAPE);
    EXPECT_EQ(Date(2)->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(Date(2)->GetLabel(), CString(L"3/5/2024 1:04 PM"));
    EXPECT_EQ(changedNotices, 1);

    // Less than half a second moved is no change.
    ClickItem(3, 3);
    ClickItem(3, 3);
    pCtrl = dynamic_cast<CVizoDateTimeCtrl*>(Date(3)->GetInPlaceWnd());
    ASSERT_NE(pCtrl, nullptr);
    pCtrl->SetDate(COleDateTime(2024, 3, 5, 13, 4, 5).m_dt + 0.4 / 86400.0);
    Press(VK_RETURN);
    EXPECT_EQ(changedNotices, 1);
    EXPECT_EQ(grid->itemChanged, 1);
}

TEST_F(GridKindsEditTest, DateTimeEditorFollowsTheItemsParts)
{
    struct Case {
        DWORD flags;
        bool date, time, seconds;
    } const cases[] = {
        {CVizoGridDateTimeItem::DatePart, true, false, false},
        {CVizoGridDateTimeItem::TimePart, false, true, false},
        {CVizoGridDateTimeItem::TimePart | CVizoGridDateTimeItem::ShowSeconds, false, true, true},
    };
    int nRow = 0;
    for (const Case& c : cases) {
        Date(nRow)->SetDateTimeFlags(c.flags);
        ClickItem(nRow, 3);
        ClickItem(nRow, 3);
        auto* pCtrl = dynamic_cast<CVizoDateTimeCtrl*>(Date(nRow)->GetInPlaceWnd());
        ASSERT_NE(pCtrl, nullptr) << c.flags;
        const UINT state = pCtrl->GetState();
        EXPECT_EQ((state & CVizoDateTimeCtrl::DTM_DATE) != 0, c.date) << c.flags;
        EXPECT_EQ((state & CVizoDateTimeCtrl::DTM_TIME) != 0, c.time) << c.flags;
        EXPECT_EQ((state & CVizoDateTimeCtrl::DTM_SECONDS) != 0, c.seconds) << c.flags;
        EXPECT_EQ(!pCtrl->GetDropButtonRect().IsRectEmpty(), c.date) << c.flags;
        // Stored untouched, the parts the control hides are kept: no change.
        Press(VK_RETURN);
        EXPECT_EQ(Date(nRow)->GetInPlaceWnd(), nullptr);
        EXPECT_EQ(Date(nRow)->GetValue().date, COleDateTime(2024, 3, 5, 13, 4, 5).m_dt) << c.flags;
        ++nRow;
    }
    EXPECT_EQ(changedNotices, 0);
}

TEST_F(GridKindsEditTest, DateTimeCalendarPicksADay)
{
    ClickItem(1, 3);
    ClickItem(1, 3);
    auto* pCtrl = dynamic_cast<CVizoDateTimeCtrl*>(Date(1)->GetInPlaceWnd());
    ASSERT_NE(pCtrl, nullptr);
    ClickAt(pCtrl->GetSafeHwnd(), pCtrl->GetDropButtonRect().CenterPoint());
    CVizoCalendar* pCalendar = pCtrl->GetCalendar();
    ASSERT_NE(pCalendar, nullptr);
    // The calendar having the focus does not end the edit.
    EXPECT_EQ(Date(1)->GetInPlaceWnd(), pCtrl);
    // Right then Enter: the next day.
    Press(VK_RIGHT);
    Press(VK_RETURN);
    EXPECT_EQ(pCtrl->GetCalendar(), nullptr);
    ASSERT_EQ(Date(1)->GetInPlaceWnd(), pCtrl);
    Press(VK_RETURN);
    EXPECT_EQ(Date(1)->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(Date(1)->GetLabel(), CString(L"3/6/2024 1:04 PM"));
    EXPECT_EQ(changedNotices, 1);
}

TEST_F(GridKindsEditTest, DateTimeEditorFocusChangesRedrawTheCell)
{
    auto* pItem = new CHookedDateItem(COleDateTime(2024, 3, 5, 13, 4, 5).m_dt);
    grid->GetRow(1)->ReplaceItem(3, pItem);
    grid->AdjustLayout();
    ClickItem(1, 3);
    ClickItem(1, 3);
    auto* pCtrl = dynamic_cast<CVizoDateTimeCtrl*>(pItem->GetInPlaceWnd());
    ASSERT_NE(pCtrl, nullptr);
    // The editor took the focus as it opened.
    EXPECT_EQ(pItem->first, 1);
    EXPECT_EQ(pItem->second, 0);
    EXPECT_TRUE(pItem->redrawn);

    // Its calendar takes the focus and gives it back; the edit stays.
    pItem->redrawn = false;
    ClickAt(pCtrl->GetSafeHwnd(), pCtrl->GetDropButtonRect().CenterPoint());
    ASSERT_NE(pCtrl->GetCalendar(), nullptr);
    EXPECT_EQ(pItem->second, 1);
    EXPECT_TRUE(pItem->redrawn);
    Press(VK_ESCAPE);
    EXPECT_EQ(pCtrl->GetCalendar(), nullptr);
    EXPECT_EQ(pItem->first, 2);
    ASSERT_EQ(pItem->GetInPlaceWnd(), pCtrl);

    // Enter: the focus leaves the editor, then it goes.
    Press(VK_RETURN);
    EXPECT_EQ(pItem->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(pItem->first, 2);
    EXPECT_EQ(pItem->second, 2);
}
