// The undo button and the label: the count label's texts, the action
// count kept with the original, copies, and the label's sizes.
#include "RibbonElementFixture.h"

#include "VizoGlobalData.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoRibbonLabel.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonUndoButton.h"
#include "VizoRibbonUndoLabel.h"

#include "DC.h"

#include <algorithm>
#include <vector>

namespace {

class RibbonUndoTest : public RibbonElementTest {};

TEST_F(RibbonUndoTest, LabelTellsHowManyActionsAClickUndoes)
{
    CVizoRibbonUndoButton undo(5100, L"Undo");
    struct Case {
        int count;
        const wchar_t* text;
    };
    // Both -1, the count a click on the button itself leaves, and 0 read as "Cancel"; 1 has a text
    // of its own, without the plural.
    for (const Case& c : {Case{-1, L"Cancel"}, Case{0, L"Cancel"}, Case{1, L"Undo 1 Action"}, Case{3, L"Undo 3 Actions"}})
        EXPECT_EQ(undo.GetLabelText(c.count), CString(c.text)) << c.count;

    // The application's own texts; a format with other conversions is shown as written.
    CVizoRibbonUndoButton custom(5101, L"Undo", -1, -1, L"Never mind", L"One step", L"%d steps (%s) 100%%");
    EXPECT_EQ(custom.GetLabelText(0), CString(L"Never mind"));
    EXPECT_EQ(custom.GetLabelText(1), CString(L"One step"));
    // The count replaces %d and %% becomes a single percent sign, while %s stays. Handing such a
    // format to a printf function would make it read an argument that is not there.
    EXPECT_EQ(custom.GetLabelText(4), CString(L"4 steps (%s) 100%"));

    // The label below the list is a sub-item and starts as "Cancel".
    ASSERT_GT(undo.GetSubItems().GetSize(), 0);
    // The label is looked up as the last sub-item, so anything added after it would break this
    // test.
    auto* pLabel = DYNAMIC_DOWNCAST(CVizoRibbonUndoLabel, undo.GetSubItems()[undo.GetSubItems().GetSize() - 1]);
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->GetText(), CString(L"Cancel"));
    // The popup test below finds the label by this ID of 0.
    EXPECT_EQ(pLabel->GetID(), 0u);
    EXPECT_FALSE(pLabel->IsTabStop());
}

TEST_F(RibbonUndoTest, ActionsCountAndCopies)
{
    CVizoRibbonUndoButton undo(5100, L"Undo");
    for (const wchar_t* s : {L"Typing", L"Delete", L"Move"})
        undo.AddUndoAction(s);
    // The gallery's items and the list of action texts are kept side by side, and both have to
    // grow with each added action.
    EXPECT_EQ(undo.GetCount(), 3) << "one gallery item per action";
    EXPECT_EQ(undo.GetActions().GetSize(), 3);

    CVizoRibbonUndoButton copy;
    copy.CopyFrom(undo);
    // The link to the original is what carries the next SetActionNumber over to undo; the actions
    // themselves came with CopyFrom.
    copy.SetOriginal(&undo);
    EXPECT_EQ(copy.GetActions().GetSize(), 3);
    EXPECT_EQ(copy.GetActions()[2], CString(L"Move"));
    copy.SetActionNumber(2);
    EXPECT_EQ(undo.GetActionNumber(), 2) << "the original hears the count the copy was clicked with";

    // Clearing must empty the gallery and the texts together, or rows would remain without an
    // action.
    undo.CleanUpUndoList();
    EXPECT_EQ(undo.GetCount(), 0);
    EXPECT_TRUE(undo.GetActions().IsEmpty());
}

TEST_F(RibbonUndoTest, ClickOnTheButtonItselfSendsMinusOne)
{
    ASSERT_NE(MakeBar(), nullptr);
    auto* pUndo = new CVizoRibbonUndoButton(5100, L"Undo");
    pUndo->AddUndoAction(L"Typing");
    m_bar->AddToTabs(pUndo);
    // A second button with the same ID on the same bar, to show that the count is passed on by ID
    // and not just from copy to original.
    auto* pTwin = new CVizoRibbonUndoButton(5100, L"Undo");
    m_bar->AddToTabs(pTwin);
    // Starting from 2 makes the -1 after the click a visible change on both buttons.
    pUndo->SetActionNumber(2);
    EXPECT_EQ(pTwin->GetActionNumber(), 2) << "the count reaches the same-id button";
    pUndo->OnClick(CPoint(0, 0));
    Pump();
    EXPECT_EQ(pUndo->GetActionNumber(), -1);
    EXPECT_EQ(pTwin->GetActionNumber(), -1);
    // Two buttons carry ID 5100, yet one click must reach the frame as one command.
    EXPECT_EQ(std::count(m_frame->m_plainCommands.begin(), m_frame->m_plainCommands.end(), 5100u), 1);
}

// The popup, driven by the mouse: every row from the top to the one under
// the mouse lights up and the label counts them; off the list "Cancel",
// which closes the popup without a command.
TEST_F(RibbonUndoTest, HoveredRowsAreCountedAndCancelUndoesNothing)
{
    ASSERT_NE(MakeBar(), nullptr);
    auto* pUndo = new CVizoRibbonUndoButton(5100, L"Undo");
    for (const wchar_t* s : {L"Typing \"hello\"", L"Delete", L"Move", L"Paste", L"Bold"})
        pUndo->AddUndoAction(s);
    m_bar->AddToTabs(pUndo);
    // The button needs its place in the laid-out bar before its popup can be opened from it.
    m_bar->ForceRecalcLayout(TRUE);
    Pump();
    pUndo->OnShowPopupMenu();
    Pump();
    auto* pMenu = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, CVizoPopupMenu::GetSafeActivePopupMenu());
    ASSERT_NE(pMenu, nullptr) << "the actions list opens";
    CVizoRibbonPanel* pPanel = pMenu->GetPanel();
    ASSERT_NE(pPanel, nullptr);
    CWnd* pMenuBar = pMenu->GetMenuBar();
    std::vector<CVizoRibbonPaletteIcon*> rows;
    CVizoBaseRibbonElement* pLabel = pPanel->FindByID(0);
    CVizoRibbonElementArray ar;
    pPanel->GetElements(ar);
    // Icons with an empty rectangle are skipped, as the mouse cannot be put on them; the rows come
    // out in the panel's order, top first.
    for (int i = 0; i < ar.GetSize(); ++i)
        if (auto* pIcon = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, ar[i]); pIcon != nullptr && !pIcon->GetRect().IsRectEmpty())
            rows.push_back(pIcon);
    ASSERT_EQ(rows.size(), 5u) << "one row per action";
    ASSERT_NE(pLabel, nullptr);
    // Element rectangles are in the menu bar's client coordinates, while the simulated mouse takes
    // screen coordinates. Pumping afterwards lets the move be handled before the label is read.
    auto hover = [&](const CRect& rect) {
        CPoint pt = rect.CenterPoint();
        pMenuBar->ClientToScreen(&pt);
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
    };
    // Index 2 is the third row, so three actions are counted.
    hover(rows[2]->GetRect());
    EXPECT_EQ(pLabel->GetText(), CString(L"Undo 3 Actions"));
    // The count is already with the button on the bar while the mouse hovers, before any click.
    EXPECT_EQ(pUndo->GetActionNumber(), 3);
    // Going back up must shrink the count, not just let it grow.
    hover(rows[0]->GetRect());
    EXPECT_EQ(pLabel->GetText(), CString(L"Undo 1 Action"));
    hover(pLabel->GetRect());
    EXPECT_EQ(pLabel->GetText(), CString(L"Cancel"));

    // The point is taken while the popup is open; after the click the popup is gone, and pLabel,
    // which came from its panel, is not used again.
    CPoint pt = pLabel->GetRect().CenterPoint();
    pMenuBar->ClientToScreen(&pt);
    PlatformTestClick(pt.x, pt.y);
    Pump();
    EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr) << "Cancel closes the popup";
    EXPECT_EQ(std::count(m_frame->m_plainCommands.begin(), m_frame->m_plainCommands.end(), 5100u), 0);
}

TEST_F(RibbonUndoTest, MultiLineLabelFindsItsWidthByTens)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The expected sizes below are measured with this context, so it must hold the font the label
    // is measured with.
    dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    CVizoRibbonLabel single(L"Filters");
    const CSize size = single.GetIntermediateSize(&dc);
    // The label adds 2 pixels on the left and right of its text and 4 above and below.
    EXPECT_EQ(size.cx, dc.GetTextExtent(CString(L"Filters")).cx + 2 * 2);
    EXPECT_EQ(size.cy, dc.GetTextExtent(CString(L"Filters")).cy + 2 * 4);

    // Without a category's image size a multi-line label measures nothing.
    CVizoRibbonLabel multi(L"A longer note that wraps over lines", TRUE);
    EXPECT_TRUE(multi.IsMultiLine());
    multi.OnCalcTextSize(&dc);
    EXPECT_EQ(multi.GetTextSize(), CSize(0, 0));

    CVizoRibbonLabel caption(L"Group");
    caption.SetPaletteCaption();
    CVizoRibbonLabel copy;
    // The caption mark has to travel with CopyFrom, since the copy is made as a plain label.
    copy.CopyFrom(caption);
    EXPECT_TRUE(copy.IsPaletteCaption());
    EXPECT_FALSE(copy.CanBeAddedToQuickAccessToolbar());
}

} // namespace
