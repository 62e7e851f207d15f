// Buttons dragged while the sheet is open, by injected input: commands
// from the Commands page onto a toolbar, buttons between toolbars (Ctrl
// copies, a plain drag moves, a drop off every bar removes, Escape keeps),
// and the drop target's and drop source's answers.
#include "CustomizeSheetFixture.h"

#include "VizoCustomizePage.h"
#include "VizoToolbarDropSource.h"
#include "VizoToolbarDropTarget.h"

#include "OleDataObject.h"
#include "OleDataSource.h"

namespace {

std::vector<UINT> Commands(const CVizoToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(bar.GetButton(i)->m_nID);
    return ids;
}

CPoint ScreenCentre(const CVizoToolBar& bar, int i)
{
    CRect rect;
    bar.GetItemRect(i, &rect);
    CPoint pt = rect.CenterPoint();
    bar.ClientToScreen(&pt);
    return pt;
}

} // namespace

class CustomizeDragTest : public CustomizeSheetTest {
protected:
    void SetUp() override
    {
        CustomizeSheetTest::SetUp();
        ASSERT_NE(MakeSheetFrame(), nullptr);
        m_a = AddBar(0xE801, L"A", {100, 101, 102}, 100);
        m_b = AddBar(0xE802, L"B", {200}, 160);
        m_pSheet = OpenSheet();
        ASSERT_NE(m_pSheet, nullptr);
        // The sheet stays out of the way of the bars.
        m_pSheet->SetWindowPos(nullptr, 1000, 600, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
    }
    // Queues a press at ptFrom, a move past the drag threshold, moves to
    // ptTo and the release there (Escape before it when asked), then runs
    // the queue: the drag loop reads the rest of the input.
    static void Drag(CPoint ptFrom, CPoint ptTo, BOOL bCtrl, BOOL bEscape)
    {
        if (bCtrl)
            PlatformTestKey(VK_CONTROL, true);
        PlatformTestMouseMove(ptFrom.x, ptFrom.y);
        PlatformTestMouseButton(BackendButton::Left, true, ptFrom.x, ptFrom.y);
        // Queued moves in a row merge into the last; an unused key keeps
        // them apart, as time does for a hand.
        const CPoint steps[] = {CPoint(ptFrom.x + 12, ptFrom.y), CPoint((ptFrom.x + ptTo.x) / 2, (ptFrom.y + ptTo.y) / 2), ptTo};
        for (const CPoint& pt : steps) {
            PlatformTestMouseMove(pt.x, pt.y);
            PlatformTestKey(VK_F24, true);
            PlatformTestKey(VK_F24, false);
        }
        if (bEscape) {
            PlatformTestKey(VK_ESCAPE, true);
            PlatformTestKey(VK_ESCAPE, false);
        }
        PlatformTestMouseButton(BackendButton::Left, false, ptTo.x, ptTo.y);
        if (bCtrl)
            PlatformTestKey(VK_CONTROL, false);
        Pump();
    }
    // The right half of the bar's last button: a drop there goes after it.
    static CPoint EndOf(const CVizoToolBar& bar)
    {
        CRect rect;
        bar.GetItemRect(bar.GetCount() - 1, &rect);
        CPoint pt(rect.right - 2, rect.CenterPoint().y);
        bar.ClientToScreen(&pt);
        return pt;
    }

    CVizoToolBar* m_a = nullptr;
    CVizoToolBar* m_b = nullptr;
    CVizoToolbarCustomize* m_pSheet = nullptr;
};

TEST_F(CustomizeDragTest, ButtonsMoveCopyGoOrStayAsTheDragEnds)
{
    struct Case {
        const char* name;
        BOOL bCtrl;
        BOOL bEscape;
        BOOL bOffBars;
        std::vector<UINT> a;
        std::vector<UINT> b;
    };
    const Case cases[] = {
        {"plain moves", FALSE, FALSE, FALSE, {100, 102}, {200, 101}},
        {"Ctrl copies", TRUE, FALSE, FALSE, {100, 102}, {200, 101, 102}},
        {"off every bar removes", FALSE, FALSE, TRUE, {102}, {200, 101, 102}},
        {"Escape keeps", FALSE, TRUE, FALSE, {102}, {200, 101, 102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CVizoToolBar* pBar : {m_a, m_b}) {
            pBar->SetWindowPos(nullptr, 0, 0, 400, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            pBar->LayoutButtons();
        }
        const CPoint ptTo = c.bOffBars ? CPoint(500, 500) : EndOf(*m_b);
        const int iFrom = c.bOffBars || c.bEscape ? 0 : (c.bCtrl ? 1 : 1);
        Drag(ScreenCentre(*m_a, iFrom), ptTo, c.bCtrl, c.bEscape);
        EXPECT_EQ(Commands(*m_a), c.a);
        EXPECT_EQ(Commands(*m_b), c.b);
    }
}

TEST_F(CustomizeDragTest, ACommandDraggedFromTheCommandsPageLandsOnTheBar)
{
    CVizoCustomizePage& page = *m_pSheet->GetCommandsPage();
    CButtonsTextList& list = page.GetCommandsList();
    ASSERT_GT(list.GetCount(), 1);
    // "File" is shown: its second command is Open....
    CRect rectItem;
    list.GetItemRect(1, &rectItem);
    CPoint ptFrom = rectItem.CenterPoint();
    list.ClientToScreen(&ptFrom);
    Drag(ptFrom, EndOf(*m_b), FALSE, FALSE);
    EXPECT_EQ(Commands(*m_b), (std::vector<UINT>{200, 101}));
    EXPECT_EQ(std::wstring(m_b->GetButton(1)->m_strText), L"Open...");
    // The catalogue keeps its command.
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_TRUE(m_pSheet->CheckInvariants());
}

TEST(CustomizeDropSourceTest, FeedbackBeforeAnyDragLeavesTheDefaultCursors)
{
    CVizoToolbarDropSource source;
    EXPECT_FALSE(source.AreCursorsLoaded());
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_MOVE), DRAGDROP_S_USEDEFAULTCURSORS);
}

TEST_F(CustomizeDragTest, TheDropTargetTakesButtonsOnlyWhileCustomising)
{
    COleDataSource button;
    ASSERT_TRUE(m_a->GetButton(0)->PrepareDragData(button));
    COleDataObject buttonData;
    buttonData.Attach(&button);
    COleDataSource text;
    text.CacheGlobalData(CF_UNICODETEXT, ::GlobalAlloc(GMEM_MOVEABLE, 4));
    COleDataObject textData;
    textData.Attach(&text);

    CVizoToolbarDropTarget target;
    target.Register(m_b);
    CPoint pt = EndOf(*m_b);
    m_b->ScreenToClient(&pt);
    EXPECT_EQ(target.OnDragEnter(m_b, &textData, 0, pt), DROPEFFECT_NONE) << "no button format";
    target.OnDragLeave(m_b);
    EXPECT_NE(target.OnDragEnter(m_b, &buttonData, 0, pt), DROPEFFECT_NONE);
    target.OnDragLeave(m_b);
    m_pSheet->DestroyWindow();
    Pump();
    EXPECT_EQ(target.OnDragEnter(m_b, &buttonData, 0, pt), DROPEFFECT_NONE) << "customise mode is off";
    EXPECT_EQ(target.OnDropEx(m_b, &buttonData, DROPEFFECT_MOVE, DROPEFFECT_MOVE, pt), DROPEFFECT_NONE);
    EXPECT_EQ(Commands(*m_b), (std::vector<UINT>{200}));
    target.Revoke();
}
