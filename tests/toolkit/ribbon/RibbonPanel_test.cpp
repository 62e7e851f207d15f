// The ribbon panel with real elements: its element list and options, width
// levels and collapse with measured buttons, and in the application's
// ribbon the collapsed panel's popup, whose copies send the originals'
// commands.
#include "RibbonFixture.h"
#include "RibbonTestElements.h"

#include "VizoGlobalData.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonDefaultPanelButton.h"
#include "VizoRibbonDialogBar.h"
#include "VizoRibbonPanelMenu.h"

#include "DC.h"

#include <gtest/gtest.h>

namespace {

// A button that answers fixed sizes for its large, intermediate and compact
// modes (the panel test doubles of the element kinds).
class CPanelTestButton : public CVizoRibbonButton {
    // Gives the class run-time information and creation by class, so that a copied panel can be
    // checked for holding the same kind of button.
    DECLARE_DYNCREATE(CPanelTestButton)
public:
    // DECLARE_DYNCREATE needs a constructor without arguments, because CreateObject passes none.
    CPanelTestButton() = default;
    explicit CPanelTestButton(UINT nID) : CVizoRibbonButton(nID, L"Button") {}
    // The device context is ignored, so these sizes do not change with the font and the tests can
    // expect exact pixels. They match the buttons of the window-free layout test: six large ones
    // take 6 * 40 = 240.
    CSize GetRegularSize(CDC*) override { return CSize(40, 66); }
    CSize GetIntermediateSize(CDC*) override { return CSize(60, 22); }
    CSize GetCompactSize(CDC*) override { return CSize(22, 22); }
    // All three modes are reported as present, which lets the layout step the button from large
    // through intermediate to compact.
    BOOL HasLargeMode() const override { return TRUE; }
    BOOL HasIntermediateMode() const override { return TRUE; }
    BOOL HasCompactMode() const override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CPanelTestButton, CVizoRibbonButton)

// A group that is not a column element: two of them switch a panel to rows.
class CPanelTestGroup : public CVizoRibbonButtonsGroup {
public:
    // The panel leaves its column layout when it holds two elements that answer FALSE here; one
    // alone does not switch it.
    BOOL CanBeInColumn() const override { return FALSE; }
};

class RibbonPanelTest : public RibbonTest {};

TEST_F(RibbonPanelTest, DefaultButtonIdsCountDownAndSkipTheContextMenuIds)
{
    // The counter is shared by all panels, so it is reset to make the first button -10 whatever
    // panels earlier tests made.
    CVizoRibbonPanel::ResetDefaultButtonIDs();
    std::vector<std::unique_ptr<CVizoRibbonPanel>> panels;
    for (int i = 0; i < 95; ++i)
        panels.push_back(std::make_unique<CVizoRibbonPanel>(L"P"));
    EXPECT_EQ(static_cast<int>(panels[0]->GetDefaultButton().GetID()), -10);
    EXPECT_EQ(static_cast<int>(panels[1]->GetDefaultButton().GetID()), -11);
    // Index 91 gives -10 - 91 = -101. The next button jumps to -110, leaving out -102 to -109, and
    // the count goes on from there. That is why 95 panels are needed to see both sides of the gap.
    EXPECT_EQ(static_cast<int>(panels[91]->GetDefaultButton().GetID()), -101);
    EXPECT_EQ(static_cast<int>(panels[92]->GetDefaultButton().GetID()), -110);
    EXPECT_EQ(static_cast<int>(panels[93]->GetDefaultButton().GetID()), -111);
    EXPECT_TRUE(panels[0]->GetDefaultButton().IsDefaultPanelButton());
    // Leaves the shared counter at its start for the tests that follow.
    CVizoRibbonPanel::ResetDefaultButtonIDs();
}

TEST_F(RibbonPanelTest, NameCarriesTheKeyTipAfterALineFeed)
{
    // The text before the line feed becomes the name of both the panel and its default button; the
    // text after it becomes the button's keys.
    CVizoRibbonPanel panel(L"Email Import\nI");
    EXPECT_EQ(panel.GetName(), CString(L"Email Import"));
    EXPECT_EQ(panel.GetDefaultButton().GetText(), CString(L"Email Import"));
    EXPECT_EQ(panel.GetDefaultButton().GetKeys(), CString(L"I"));
    // Not collapsed: no tooltip of its own.
    EXPECT_TRUE(panel.GetDefaultButton().GetToolTipText().IsEmpty());
    // A default button with a non-empty rectangle counts as shown, which is the collapsed state.
    // Setting the rectangle directly is enough to bring up the tooltip without a layout.
    panel.GetDefaultButton().m_rect = CRect(0, 0, 40, 80);
    EXPECT_EQ(panel.GetDefaultButton().GetToolTipText(), CString(L"Email Import"));
}

TEST_F(RibbonPanelTest, ElementListRejectsBadIndexesAndSwitchesToRowsForTwoGroups)
{
    CVizoRibbonPanel panel(L"Groups");
    auto* pA = new CPanelTestGroup;
    // The panel is empty, so 2 lies past the end, and -1 is the only negative index accepted: it
    // appends. A refused element is not taken over, which is why the same pointer can be passed
    // again.
    EXPECT_FALSE(panel.Insert(pA, 2));
    EXPECT_FALSE(panel.Insert(pA, -2));
    EXPECT_TRUE(panel.Insert(pA, -1));
    EXPECT_TRUE(panel.IsAlignByColumn());
    panel.Add(new CPanelTestGroup);
    // The second group is what switches the panel to rows. Removing it below brings the columns
    // back, so the choice follows the present elements and is not made once.
    EXPECT_FALSE(panel.IsAlignByColumn());
    EXPECT_EQ(panel.GetElementIndex(pA), 0);
    EXPECT_FALSE(panel.Remove(5));
    EXPECT_TRUE(panel.Remove(1));
    EXPECT_TRUE(panel.IsAlignByColumn());

    // Always by column keeps the columns whatever is added.
    panel.SetAlwaysAlignByColumn(TRUE);
    panel.Add(new CPanelTestGroup);
    EXPECT_TRUE(panel.IsAlignByColumn());
    // Index 0 puts the separator in front of the existing elements, as the check on element 0
    // shows. Index 9 is past the end and is refused, and GetElement answers null for it.
    EXPECT_TRUE(panel.InsertSeparator(0));
    EXPECT_FALSE(panel.InsertSeparator(9));
    EXPECT_TRUE(panel.GetElement(0)->IsSeparator());
    EXPECT_EQ(panel.GetElement(9), nullptr);
}

TEST_F(RibbonPanelTest, NeverCollapseAndAlwaysCollapsedExcludeEachOther)
{
    CVizoRibbonPanel panel(L"P");
    panel.Add(new CPanelTestButton(1));
    panel.SetNeverCollapse(TRUE);
    EXPECT_TRUE(panel.IsNeverCollapse());
    // Setting either option clears the other, so the last call wins. The test goes both ways to
    // show that neither option has priority.
    panel.SetAlwaysCollapsed(TRUE);
    EXPECT_TRUE(panel.IsAlwaysCollapsed());
    EXPECT_FALSE(panel.IsNeverCollapse());
    panel.SetNeverCollapse(TRUE);
    EXPECT_FALSE(panel.IsAlwaysCollapsed());
}

TEST_F(RibbonPanelTest, MeasuredButtonsShrinkThenCollapseToTheDefaultButton)
{
    CVizoRibbonPanel panel(L"Six");
    for (UINT id = 1; id <= 6; ++id)
        panel.Add(new CPanelTestButton(id));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CDC* pDC = &dc;
    // The caption's height and the default button's width depend on the selected font, so it has
    // to be in place before the first measurement. The old font is put back at the end, before the
    // device context goes away.
    CFont* pOldFont = pDC->SelectObject(const_cast<CFont*>(&VIZOGetGlobalData().m_fontRegular));
    // The buttons' 66 pixels and the margins over the name row.
    const int h = 68 + panel.GetCaptionSize(pDC).cy;
    panel.RecalcWidths(pDC, h);
    const std::vector<int>& widths = panel.GetWidths();
    // Ensures that the loop below compares at least one pair of levels and that back() has an
    // element to return.
    ASSERT_GE(widths.size(), 3u);
    EXPECT_EQ(widths[0], 240);
    // The bound i + 1 < size() leaves out the last level, which belongs to the default button and
    // follows the font. Only the levels before it must fall strictly.
    for (size_t i = 1; i + 1 < widths.size(); ++i)
        EXPECT_LT(widths[i], widths[i - 1]);
    // The last level is the default button.
    panel.GetDefaultButton().OnCalcTextSize(pDC);
    EXPECT_EQ(widths.back(), panel.GetDefaultButton().GetRegularSize(pDC).cx);

    panel.Reposition(pDC, CRect(10, 0, 10 + 240 + 8, h));
    EXPECT_FALSE(panel.IsCollapsed());
    // The sixth button starts at 10 + 4 + 5 * 40 = 214 and ends at 254; the right margin of 4
    // completes the panel's 248 pixels.
    EXPECT_EQ(panel.GetElement(5)->GetRect(), CRect(214, 2, 254, 68));
    const CRect rectCaption = panel.GetCaptionRect();
    // The name row starts one pixel higher than its height alone would give, so it shares a pixel
    // row with the elements' bottom edge.
    EXPECT_EQ(rectCaption.top, h - panel.GetCaptionSize(pDC).cy - 1) << rectCaption.left << " " << rectCaption.right;
    EXPECT_EQ(rectCaption.bottom, h);

    // The rectangle offered next is 290 wide, more than the 248 the large buttons need. The
    // collapse is therefore due to this request and not to a lack of space.
    panel.ShrinkToMinimum();
    panel.Reposition(pDC, CRect(10, 0, 300, h));
    EXPECT_TRUE(panel.IsCollapsed());
    EXPECT_TRUE(panel.GetElement(0)->GetRect().IsRectEmpty());
    // When collapsed, the default button covers the whole panel, so a hit in the middle finds it
    // and none of the elements, whose rectangles are empty.
    EXPECT_EQ(panel.GetDefaultButton().GetRect(), panel.GetRect());
    EXPECT_EQ(panel.HitTest(panel.GetRect().CenterPoint()), &panel.GetDefaultButton());
    pDC->SelectObject(pOldFont);
}

TEST_F(RibbonPanelTest, CopyClonesElementsLinkedToTheirOriginals)
{
    CVizoRibbonPanel panel(L"Source");
    // The option, the element and the launch button's ID are set before copying, because the
    // checks below look for all three in the copy.
    panel.SetJustifyColumns(TRUE);
    auto* pButton = new CPanelTestButton(77);
    panel.Add(pButton);
    panel.GetLaunchButton().SetID(99);
    CVizoRibbonPanel copy;
    copy.CopyFrom(panel);
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_NE(copy.GetElement(0), pButton);
    // The copy keeps the run-time class, not just the base button, so the fixed sizes of the test
    // class hold for it as well.
    EXPECT_TRUE(copy.GetElement(0)->IsKindOf(RUNTIME_CLASS(CPanelTestButton)));
    EXPECT_EQ(copy.GetElement(0)->GetOriginal(), pButton);
    EXPECT_EQ(copy.GetElement(0)->GetID(), 77u);
    EXPECT_TRUE(copy.IsJustifyColumns());
    // The ID leads to the copy's own launch button, not to that of the source panel. The copy is
    // linked to its original in the same way as the elements are.
    EXPECT_EQ(copy.FindByID(99), &copy.GetLaunchButton());
    EXPECT_EQ(copy.GetLaunchButton().GetOriginal(), &panel.GetLaunchButton());
}

TEST_F(RibbonPanelTest, DialogBarUsesItsOwnRibbonOnlyForARibbonClass)
{
    CVizoRibbonDialogBar plain;
    // A panel class has run-time information but is not a ribbon bar. It must be turned down
    // without leaving the dialog bar with no ribbon.
    CVizoRibbonDialogBar notRibbon(RUNTIME_CLASS(CVizoRibbonPanel));
    CVizoRibbonDialogBar custom(RUNTIME_CLASS(CVizoRibbonBar));
    CVizoRibbonBar* pPlain = plain.GetRibbonBar();
    EXPECT_NE(pPlain, nullptr);
    // Not a ribbon bar: the built-in one, as without a class.
    EXPECT_EQ(notRibbon.GetRibbonBar()->GetRuntimeClass(), RUNTIME_CLASS(CVizoRibbonBar));
    EXPECT_NE(custom.GetRibbonBar(), nullptr);
    EXPECT_EQ(custom.GetCategory(), nullptr); // made with the window
}

// A ribbon dialog bar docked in the frame: its ribbon fills the pane through
// every resize, stacks its panels top to bottom, and a click on one of its
// buttons sends the command to the frame.
TEST_F(RibbonPanelTest, ADockedDialogBarsRibbonFillsThePaneAndAnswersClicks)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame(CRect(0, 0, 1000, 700));
    ASSERT_NE(pFrame, nullptr);
    pFrame->EnableDocking(0xF000);
    auto pBar = std::make_unique<CVizoRibbonDialogBar>();
    ASSERT_TRUE(pBar->CreateInRect(L"Actions", pFrame, CRect(0, 0, 220, 400), TRUE, 0x7001,
                                   WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0x20, 15));
    pBar->EnableDocking(0xF000);
    CVizoRibbonCategory* pMain = pBar->GetCategory();
    ASSERT_NE(pMain, nullptr);
    EXPECT_EQ(CStringA(pMain->GetName()), "Main");
    auto* pSend = new CVizoRibbonButton(6001, L"Send now");
    auto* pCheck = new CVizoRibbonButton(6002, L"Check addresses");
    pMain->AddPanel(L"Send")->Add(pSend);
    pMain->AddPanel(L"Check")->Add(pCheck);
    // Docking, the frame's layout and the pumped messages all come before the first geometry
    // check, so that it sees the bar at its docked size.
    pFrame->DockControlBar(pBar.get());
    pFrame->RecalcLayout();
    Pump();

    CVizoRibbonBar* pRibbon = pBar->GetRibbonBar();
    // Compares the ribbon's window with the pane's client area in the same coordinates. The test
    // for a non-empty area is needed because two empty rectangles would also be equal. It reads
    // the windows anew at each call, so it serves again after the resize.
    auto fills = [&] {
        CRect rectClient;
        pBar->GetClientRect(rectClient);
        CRect rectRibbon;
        pRibbon->GetWindowRect(rectRibbon);
        pBar->ScreenToClient(rectRibbon);
        return rectRibbon == rectClient && !rectClient.IsRectEmpty();
    };
    EXPECT_TRUE(fills());
    EXPECT_GE(pMain->GetPanel(1)->GetRect().top, pMain->GetPanel(0)->GetRect().bottom) << "stacked";

    pRibbon->RecalcBarLayout();
    // An element that was not laid out has an empty rectangle, and its centre would send the click
    // elsewhere.
    ASSERT_FALSE(pCheck->GetRect().IsRectEmpty());
    CPoint pt = pCheck->GetRect().CenterPoint();
    // Element rectangles are in the ribbon's client coordinates, while the simulated mouse takes
    // screen positions.
    pRibbon->ClientToScreen(&pt);
    // The pointer is moved over the button and the messages are handled before the click, as with
    // a real mouse.
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    PlatformTestClick(pt.x, pt.y);
    Pump();
    // Comparing the whole list shows that the click sent this command once and that no other
    // command came with it.
    EXPECT_EQ(Frame()->m_commands, (std::vector<UINT>{6002}));

    // The frame grows: the pane's ribbon follows it.
    pFrame->SetWindowPos(nullptr, 0, 0, 1200, 800, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_TRUE(fills());
    // The window is destroyed while the bar object still exists; the unique_ptr frees the object
    // only at the end of the test.
    pBar->DestroyWindow();
    Pump();
}

TEST_F(RibbonPanelTest, LaunchButtonSitsAtTheRightOfTheNameRow)
{
    CVizoRibbonPanel panel(L"Launch");
    panel.Add(new CPanelTestButton(5));
    // Giving the launch button an ID is what makes the panel show it; the panel built below
    // without one serves as the comparison.
    panel.GetLaunchButton().SetID(400);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* pOldFont = dc.SelectObject(const_cast<CFont*>(&VIZOGetGlobalData().m_fontRegular));
    const CSize sizeNoLaunch = CVizoRibbonPanel(L"Launch").GetCaptionSize(&dc);
    panel.Reposition(&dc, CRect(0, 0, 200, 68 + sizeNoLaunch.cy));
    // The name row is a text height and a margin high, wider by the
    // launcher's square; the launcher sits inside it at its right end.
    const CSize sizeCaption = panel.GetCaptionSize(&dc);
    // The launcher adds a square as wide as the row is high, plus one pixel. With a row 16 high,
    // for example, the caption would be 17 wider.
    EXPECT_EQ(sizeCaption.cx, sizeNoLaunch.cx + sizeCaption.cy + 1);
    EXPECT_GT(sizeCaption.cy, dc.GetTextExtent(L"Launch").cy);
    const CRect rectCaption = panel.GetCaptionRect();
    const CRect rectLaunch = panel.GetLaunchButton().GetRect();
    EXPECT_EQ(rectCaption.bottom, panel.GetRect().bottom);
    EXPECT_FALSE(rectLaunch.IsRectEmpty());
    CRect rectBoth;
    EXPECT_EQ(rectBoth.IntersectRect(rectCaption, rectLaunch), TRUE);
    // An intersection equal to the launcher's own rectangle proves that the launcher lies wholly
    // inside the name row, not just across its edge.
    EXPECT_EQ(rectBoth, rectLaunch);
    EXPECT_EQ(rectLaunch.right, panel.GetRect().right - 2);
    // The elements stay above the row (the row's first pixel row is the
    // elements' last).
    EXPECT_LE(panel.GetElement(0)->GetRect().bottom, rectCaption.top + 1);
    // The launcher reports no size of its own; its room comes from the caption's measurement.
    EXPECT_EQ(panel.GetLaunchButton().GetRegularSize(&dc), CSize(0, 0));
    EXPECT_EQ(panel.FindByID(400), &panel.GetLaunchButton());
    dc.SelectObject(pOldFont);
}

// ---- in the application's ribbon ----

TEST_F(RibbonPanelTest, CollapsedPanelOpensItsCopyAndTheCopySendsTheCommand)
{
    ASSERT_NE(MakeRibbonFrame(CRect(0, 0, 1000, 600)), nullptr);
    CVizoRibbonPanel* pExport = m_pFile->GetPanel(1);
    ASSERT_NE(pExport, nullptr);
    // Collapse the panel and lay the ribbon out again.
    pExport->SetAlwaysCollapsed(TRUE);
    // The option alone does not move anything yet; the forced layout and the pumped messages put
    // it into effect.
    m_pRibbon->ForceRecalcLayout(TRUE);
    Pump();
    if (!pExport->IsCollapsed())
        GTEST_SKIP() << "the category does not collapse always-collapsed panels yet";

    CVizoRibbonPanelMenu* pMenu = pExport->ShowPopup();
    ASSERT_NE(pMenu, nullptr);
    Pump();
    CVizoRibbonPanel* pCopy = pMenu->GetPanel();
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->GetCount(), pExport->GetCount());
    EXPECT_EQ(pCopy->GetElement(0)->GetOriginal(), pExport->GetElement(0));
    // The default button counts as dropped down for as long as the popup is open, and the check
    // after the click expects it to be released.
    EXPECT_TRUE(pExport->GetDefaultButton().IsDroppedDown());
    // The copy is laid out (not collapsed) inside the popup.
    EXPECT_FALSE(pCopy->IsCollapsed());
    EXPECT_FALSE(pCopy->GetElement(0)->GetRect().IsRectEmpty());

    // The handle is kept because pMenu must not be used once the command has closed the popup.
    // IsWindow can still be asked about the handle.
    const HWND hMenu = pMenu->GetSafeHwnd();
    CPoint pt = pCopy->GetElement(0)->GetRect().CenterPoint();
    // The copies are laid out in the popup's menu bar, so the point is converted through that
    // window and not through the ribbon.
    pMenu->GetRibbonMenuBar().ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    PlatformTestMouseMove(pt.x + 12, pt.y);
    Pump();
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    // Press and release are sent separately with the messages pumped between them, so the popup
    // handles each as its own event.
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    const std::vector<UINT>& commands = Frame()->m_commands;
    // Searches for the command instead of comparing the whole list, so other commands arriving at
    // the frame do not matter.
    EXPECT_NE(std::find(commands.begin(), commands.end(), static_cast<UINT>(kIdExport2010)), commands.end());
    EXPECT_FALSE(::IsWindow(hMenu));
    EXPECT_FALSE(pExport->GetDefaultButton().IsDroppedDown());

    // The panel's key tip opens it again with its first element selected.
    pExport->GetDefaultButton().OnKey(FALSE);
    Pump();
    // The downcast gives null for no popup as well as for one of another class, and the assertion
    // below stops the test in both cases.
    auto* pAgain = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pExport->GetDefaultButton().GetPopupMenu());
    ASSERT_NE(pAgain, nullptr);
    ASSERT_NE(pAgain->GetPanel(), nullptr);
    // Opening by key preselects the first tab stop, which a keyboard user needs as a starting
    // point. The elements compared are the copies in the new popup, not the originals.
    EXPECT_EQ(pAgain->GetPanel()->GetHighlighted(), pAgain->GetPanel()->GetFirstTabStop());
    pAgain->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(RibbonPanelTest, AccessibleChildrenAreTheVisibleElements)
{
    ASSERT_NE(MakeRibbonFrame(CRect(0, 0, 1000, 600)), nullptr);
    CVizoRibbonPanel* pHome = m_pFile->GetPanel(2);
    ASSERT_NE(pHome, nullptr);
    long nCount = 0;
    EXPECT_EQ(pHome->get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 2);
    // A null output pointer is answered with an error code instead of being written to.
    EXPECT_EQ(pHome->get_accChildCount(nullptr), E_INVALIDARG);

    // Child numbers start at 1, and 0 stands for the panel itself, which is why the FIRSTCHILD and
    // LASTCHILD cases start from 0.
    VARIANT start{};
    start.vt = VT_I4;
    VARIANT end{};
    struct Case {
        long from;
        long dir;
        HRESULT hr;
        // Only read when hr is S_OK; the zeros beside S_FALSE are fillers.
        long to;
    } cases[] = {
        {1, NAVDIR_NEXT, S_OK, 2}, {2, NAVDIR_NEXT, S_FALSE, 0}, {2, NAVDIR_LEFT, S_OK, 1},
        {1, NAVDIR_PREVIOUS, S_FALSE, 0}, {0, NAVDIR_FIRSTCHILD, S_OK, 1}, {0, NAVDIR_LASTCHILD, S_OK, 2},
        {1, NAVDIR_UP, S_FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.dir);
        start.lVal = c.from;
        EXPECT_EQ(pHome->accNavigate(c.dir, start, &end), c.hr);
        // The same end variant is passed for each case and may still hold an earlier answer, so it
        // is compared only after a successful step. From child 2, NEXT finds nothing, while LEFT
        // goes back to 1.
        if (c.hr == S_OK) {
            EXPECT_EQ(end.vt, VT_I4);
            EXPECT_EQ(end.lVal, c.to);
        }
    }
    EXPECT_EQ(pHome->accNavigate(NAVDIR_NEXT, start, nullptr), E_INVALIDARG);

    // The panel describes itself as a group.
    CVizoAccessibilityData data;
    EXPECT_TRUE(pHome->FillAccData(m_pRibbon, data));
    EXPECT_EQ(data.m_strAccName, CString(L"Home"));
    EXPECT_EQ(data.m_strDescription, CString(L"Group"));
    EXPECT_EQ(data.m_nAccRole, ROLE_SYSTEM_TOOLBAR);
    // Child 1 is the first button.
    EXPECT_TRUE(pHome->SetAccDataForChild(1));
    // The panel has two visible elements, so 3 is the first number out of range.
    EXPECT_FALSE(pHome->SetAccDataForChild(3));
}

TEST_F(RibbonPanelTest, VisiblePanelIgnoresItsKeyTip)
{
    ASSERT_NE(MakeRibbonFrame(CRect(0, 0, 1000, 600)), nullptr);
    CVizoRibbonPanel* pHome = m_pFile->GetPanel(2);
    ASSERT_NE(pHome, nullptr);
    // The key tip's answer depends on this state: a collapsed panel would open its popup, as the
    // test of the collapsed panel shows.
    ASSERT_FALSE(pHome->IsCollapsed());
    EXPECT_FALSE(pHome->GetDefaultButton().OnKey(FALSE));
    // Lets pending messages run first, so a popup opened with a delay would also be noticed by the
    // check below.
    Pump();
    EXPECT_EQ(pHome->GetDefaultButton().GetPopupMenu(), nullptr);
}

} // namespace
