// The caption MDI tabs on an MDI frame's caption bar: tabs for documents,
// layout with overflow into the documents menu, activation, close buttons
// and their modes, dragging and reordering by injected input (Esc too),
// and the tab implementation's answers.
#include "RibbonElementFixture.h"

#include "VizoFrameImpl.h"
#include "VizoGlobalData.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoRibbonCaptionMDIDocumentsButton.h"
#include "VizoRibbonCaptionMDINewTab.h"
#include "VizoRibbonCaptionMDITab.h"
#include "VizoRibbonCaptionMDITabs.h"
#include "VizoRibbonFrameCaptionBar.h"

#include "DC.h"
#include "../../support/ScreenPixels.h"
#include "WinUser.h"

#include <cstdlib>
#include <string>

#include <vector>

namespace {

// Counts the requests for a new document instead of creating one, so the new-tab button can be
// tested without document templates.
class CCaptionTabsFrame : public CVizoMDIFrameWnd {
public:
    int m_nNewDocuments = 0;
    BOOL NewDocument() override
    {
        ++m_nNewDocuments;
        return TRUE;
    }
};

// A document that records the close request instead of closing.
class CCaptionTabsDoc : public CVizoMDIChildWnd {
public:
    int m_nCloseRequests = 0;
    int m_nFramePaints = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message still goes on to the base class; only the count is added, which lets a test
        // tell which documents had their frames repainted.
        if (message == WM_NCPAINT)
            ++m_nFramePaints;
        // The base class never sees the close, so the window and its tab survive and a test can
        // count further requests on the same document.
        if (message == WM_CLOSE) {
            ++m_nCloseRequests;
            return 0;
        }
        return CVizoMDIChildWnd::WindowProc(message, wParam, lParam);
    }
};

class RibbonCaptionTabsTest : public RibbonElementTest {
protected:
    void TearDown() override
    {
        // The frame goes first, while the fixture's application object is still up. Its object is
        // freed with its window, so the pointers to it are only cleared here, never deleted, and
        // the application must not keep it as main window.
        if (m_mdi != nullptr && ::IsWindow(m_mdi->GetSafeHwnd())) {
            m_mdi->m_bClosing = TRUE;
            m_mdi->DestroyWindow();
        }
        m_mdi = nullptr;
        m_app.m_pMainWnd = nullptr;
        RibbonElementTest::TearDown();
    }
    // An MDI frame with a caption bar that carries caption tabs.
    CVizoRibbonCaptionMDITabs* MakeTabs(int nWidth = 900, const CVizoCaptionMDITabParams* pParams = nullptr)
    {
        m_mdi = new CCaptionTabsFrame; // deletes itself with its window
        if (!m_mdi->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, nWidth, 600)))
            return nullptr;
        m_app.m_pMainWnd = m_mdi;
        // The caption bar is fetched only after it has been enabled, and the tabs only after the
        // bar has enabled them. If a step fails the function returns nullptr, but m_mdi stays set
        // so that TearDown still destroys the frame.
        m_mdi->GetFrameImpl().EnableCaptionBar(TRUE);
        m_capBar = m_mdi->GetFrameImpl().GetCaptionBar();
        if (m_capBar == nullptr || !m_capBar->EnableCaptionMDITabs(TRUE, pParams))
            return nullptr;
        m_tabs = m_capBar->GetCaptionMDITabs();
        // The owner is the MDI client, the same window the activation test asks for its active
        // child.
        m_tabs->SetOwner(CWnd::FromHandle(m_mdi->m_hWndMDIClient));
        Pump();
        return m_tabs;
    }
    // The tab is added by hand once the document's window exists, so it can be found by its
    // handle. A failed Create gives nullptr and adds no tab.
    CCaptionTabsDoc* AddDoc(LPCTSTR lpszTitle)
    {
        auto* pDoc = new CCaptionTabsDoc; // deletes itself with its window
        if (!pDoc->Create(nullptr, lpszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, m_mdi))
            return nullptr;
        m_tabs->AddTab(pDoc, lpszTitle);
        return pDoc;
    }
    // The caption bar across the frame's top at the height it asks for
    // (the frame's own docking of the bar is not under test here).
    void Relayout()
    {
        // Tests call this after adding documents and before reading tab rectangles. The order
        // matters: the bar is first sized to the frame's client width and its own wanted height,
        // then lays out its elements in that size, and Pump handles the messages that follow.
        CRect rect;
        m_mdi->GetClientRect(rect);
        const int cy = m_capBar->CalcFixedLayout(FALSE, TRUE).cy;
        ::SetWindowPos(m_capBar->GetSafeHwnd(), HWND_TOP, 0, 0, rect.Width(), cy, SWP_NOACTIVATE);
        m_capBar->RecalcBarLayout();
        Pump();
    }
    // Each label is followed by a space, the last one too, so expected strings end in a space.
    std::wstring Order() const
    {
        std::wstring s;
        for (int i = 0; i < m_tabs->GetTabsNum(); ++i) {
            CString str;
            m_tabs->GetTabLabel(i, str);
            s += str.GetString();
            s += L' ';
        }
        return s;
    }
    // Injected mouse input takes screen coordinates, while tab rectangles are in the caption bar's
    // client coordinates.
    CPoint Screen(CPoint pt) const
    {
        m_capBar->ClientToScreen(&pt);
        return pt;
    }

    CCaptionTabsFrame* m_mdi = nullptr;
    // Set by MakeTabs and not owned by the fixture; it and m_tabs are usable only while the
    // frame's window lives.
    CVizoRibbonFrameCaptionBar* m_capBar = nullptr;
    CVizoRibbonCaptionMDITabs* m_tabs = nullptr;
};

TEST_F(RibbonCaptionTabsTest, DocumentsBecomeTabsInTheCaption)
{
    ASSERT_NE(MakeTabs(), nullptr);
    EXPECT_EQ(m_tabs->GetTabsNum(), 0);
    CCaptionTabsDoc* pA = AddDoc(L"Alpha");
    CCaptionTabsDoc* pB = AddDoc(L"Beta");
    ASSERT_NE(pB, nullptr);
    Relayout();
    EXPECT_TRUE(m_capBar->IsCaptionMDITabsVisible());
    ASSERT_FALSE(m_tabs->GetRect().IsRectEmpty()) ;
    EXPECT_EQ(Order(), L"Alpha Beta ");
    EXPECT_EQ(m_tabs->GetTabFromHwnd(pB->GetSafeHwnd()), 1);
    EXPECT_EQ(m_tabs->GetTabFromHwnd(nullptr), -1);
    CRect rectA, rectB;
    ASSERT_TRUE(m_tabs->GetTabRect(0, rectA));
    ASSERT_TRUE(m_tabs->GetTabRect(1, rectB));
    EXPECT_FALSE(rectA.IsRectEmpty());
    EXPECT_EQ(rectA.right, rectB.left);
    EXPECT_FALSE(m_tabs->GetTabRect(2, rectA));
    // rectA still held the first tab's rectangle from the call above, so this shows that a failed
    // lookup also empties the caller's rectangle.
    EXPECT_TRUE(rectA.IsRectEmpty());
    EXPECT_EQ(m_tabs->GetTabWnd(0), pA);

    EXPECT_TRUE(m_tabs->SetActiveTab(1));
    EXPECT_EQ(m_tabs->GetActiveTab(), 1);
    EXPECT_EQ(m_tabs->GetActiveWnd(), pB);
    EXPECT_FALSE(m_tabs->SetActiveTab(7));
    EXPECT_TRUE(m_tabs->SetTabLabel(0, L"Renamed"));
    EXPECT_FALSE(m_tabs->SetTabLabel(5, L"x"));
    EXPECT_TRUE(m_tabs->RemoveTab(0, TRUE));
    // Only one tab is left at this point, at index 0, so 3 is out of range and the call changes
    // nothing.
    EXPECT_FALSE(m_tabs->RemoveTab(3, TRUE));
    EXPECT_EQ(Order(), L"Beta ");
}

// A switch paints the document that comes to the front and the one that
// loses the activation, and leaves the documents in between alone.
TEST_F(RibbonCaptionTabsTest, ASwitchRepaintsOnlyTheDocumentsWhoseLookChanges)
{
    ASSERT_NE(MakeTabs(), nullptr);
    std::vector<CCaptionTabsDoc*> docs;
    for (LPCTSTR t : {L"One", L"Two", L"Three", L"Four"})
        docs.push_back(AddDoc(t));
    Relayout();
    ASSERT_TRUE(m_tabs->SetActiveTab(0));
    Pump();
    // Asked from the MDI client itself before the switch, so the expectation follows the window
    // that really had the activation rather than the tab row's view of it.
    const HWND hWasActive = reinterpret_cast<HWND>(::SendMessageW(m_mdi->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    // Creating the documents and the first activation painted frames as well; the counters restart
    // here, after the Pump, so only the second switch is measured.
    for (CCaptionTabsDoc* p : docs)
        p->m_nFramePaints = 0;
    ASSERT_TRUE(m_tabs->SetActiveTab(2));
    Pump();
    EXPECT_EQ(m_tabs->GetActiveWnd(), docs[2]);
    EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(m_mdi->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)),
              docs[2]->GetSafeHwnd());
    EXPECT_GT(docs[2]->m_nFramePaints, 0) << "the new front document";
    for (CCaptionTabsDoc* p : docs) {
        if (p == docs[2])
            continue;
        if (p->GetSafeHwnd() == hWasActive)
            EXPECT_GT(p->m_nFramePaints, 0) << "the document that lost the activation";
        else
            EXPECT_EQ(p->m_nFramePaints, 0) << "an unchanged document";
    }
    // The front document shows on screen where it lies over the others.
    EXPECT_EQ(::GetWindow(m_mdi->m_hWndMDIClient, GW_CHILD), docs[2]->GetSafeHwnd());
}

TEST_F(RibbonCaptionTabsTest, OverflowGoesIntoAnAlphabeticalDocumentsMenu)
{
    CVizoCaptionMDITabParams params;
    params.m_bDocumentMenuListsAll = FALSE;
    // A frame only 330 wide cannot show five tabs, which forces some of them into the menu.
    ASSERT_NE(MakeTabs(330, &params), nullptr);
    const LPCTSTR titles[] = {L"Report.txt", L"notes", L"R&D plan", L"Budget", L"agenda"};
    for (LPCTSTR title : titles)
        ASSERT_NE(AddDoc(title), nullptr);
    Relayout();
    ASSERT_TRUE(m_tabs->SetActiveTab(0));
    // Activating a tab can change which tabs are visible, so the row is laid out again before the
    // hidden ones are checked.
    Relayout();
    CVizoRibbonCaptionMDIDocumentsButton* pDocs = m_tabs->GetDocumentsButton();
    ASSERT_NE(pDocs, nullptr);
    ASSERT_GT(pDocs->GetTabCount(), 0) << "some tabs do not fit";
    EXPECT_FALSE(pDocs->GetRect().IsRectEmpty());
    // A hidden tab is recognised by its empty rectangle.
    for (int i = 0; i < pDocs->GetTabCount(); ++i)
        EXPECT_TRUE(pDocs->GetTab(i)->GetRect().IsRectEmpty()) << "only the hidden ones are listed";
    EXPECT_EQ(pDocs->GetToolTipText(), L"More");

    // Listing all: alphabetical, the active one checked, '&' shown.
    params.m_bDocumentMenuListsAll = TRUE;
    m_tabs->UpdateParams(params);
    Relayout();
    // The tooltip follows the list mode: More while only hidden tabs are listed, Active Files once
    // all are. The button object stays the same through UpdateParams.
    EXPECT_EQ(pDocs->GetToolTipText(), L"Active Files");
    ASSERT_EQ(pDocs->GetTabCount(), 5);
    // The caller owns the menu and destroys it below, after the id of its first item has been
    // read.
    HMENU hMenu = pDocs->BuildMenu();
    ASSERT_NE(hMenu, nullptr);
    std::wstring texts;
    int nChecked = -1;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        wchar_t buf[64] = {};
        ::GetMenuStringW(hMenu, static_cast<UINT>(i), buf, 64, MF_BYPOSITION);
        texts += buf;
        texts += L'|';
        if (::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED)
            nChecked = i;
    }
    // The order ignores case, so agenda comes before Budget although lower-case letters have
    // higher codes. The doubled ampersand makes the menu draw a real one instead of underlining
    // the next letter.
    EXPECT_EQ(texts, L"agenda|Budget|notes|R&&D plan|Report.txt|");
    EXPECT_EQ(nChecked, 4) << "Report.txt is active";

    // Picking the last hidden document makes it the active one, moved into view.
    const UINT nLastCmd = ::GetMenuItemID(hMenu, 0);
    ::DestroyMenu(hMenu);
    // The first item is agenda, the document added last. The button resolves the id by itself, so
    // it works although the menu is already destroyed.
    ASSERT_TRUE(pDocs->OnMenuCommand(static_cast<int>(nLastCmd)));
    Relayout();
    CString strActive;
    m_tabs->GetTabLabel(m_tabs->GetActiveTab(), strActive);
    EXPECT_EQ(strActive, L"agenda");
    CRect rect;
    m_tabs->GetTabRect(m_tabs->GetActiveTab(), rect);
    EXPECT_FALSE(rect.IsRectEmpty());
    // Ids that belong to no listed document are refused, so the caller can tell that nothing was
    // handled.
    EXPECT_FALSE(pDocs->OnMenuCommand(-1000));
    EXPECT_FALSE(pDocs->OnMenuCommand(0));
}

TEST_F(RibbonCaptionTabsTest, TooSmallACaptionShowsNothing)
{
    ASSERT_NE(MakeTabs(), nullptr);
    AddDoc(L"Alpha");
    m_tabs->m_rect = CRect(0, 0, 300, 12); // 10 + 2 px high: not more than 10 left
    // Placing happens in this call, not when m_rect is set; no device context is passed.
    m_tabs->OnAfterChangeRect(nullptr);
    EXPECT_TRUE(m_tabs->GetTab(0)->GetRect().IsRectEmpty());
    EXPECT_TRUE(m_tabs->GetDocumentsButton()->GetRect().IsRectEmpty());
    // The height of 26 leaves 24, and 1.5 x 24 = 36 is exactly the width, which must be exceeded.
    m_tabs->m_rect = CRect(0, 0, 36, 26); // not wider than 1.5 x 24
    m_tabs->OnAfterChangeRect(nullptr);
    EXPECT_TRUE(m_tabs->GetTab(0)->GetRect().IsRectEmpty());
}

TEST_F(RibbonCaptionTabsTest, CloseButtonModes)
{
    struct Case {
        int mode;
        // The columns are the expected answers: sizing is asked for tab 2 with TRUE, the others
        // for the active, the highlighted and a plain tab with FALSE. In modes 1 to 4 room is
        // reserved even on a tab that shows no button at the moment, so widths need not change
        // when its state does. An unknown mode such as 9 acts like 0.
        BOOL sizing, active, hot, other;
    };
    const Case cases[] = {
        {0, FALSE, FALSE, FALSE, FALSE}, {1, TRUE, TRUE, FALSE, FALSE}, {2, TRUE, TRUE, TRUE, FALSE},
        {3, TRUE, TRUE, TRUE, FALSE},    {4, TRUE, TRUE, TRUE, TRUE},   {9, FALSE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CVizoCaptionMDITabParams params;
        params.m_nTabCloseButtonMode = c.mode;
        // The tab row works here without a window, a caption bar or documents; the close button
        // answers need only the parameters and the tab's state.
        CVizoRibbonCaptionMDITabs tabs(&params);
        tabs.AddTab(nullptr, L"A");
        tabs.AddTab(nullptr, L"B");
        tabs.AddTab(nullptr, L"C");
        // The state is set directly: tab 0 becomes the active one, tab 1 the highlighted one and
        // tab 2 stays plain.
        tabs.GetTab(0)->m_nCheckState = 1;
        tabs.GetTab(1)->m_bIsHighlighted = TRUE;
        EXPECT_EQ(tabs.GetTab(2)->HasCloseButton(TRUE), c.sizing);
        EXPECT_EQ(tabs.GetTab(0)->HasCloseButton(FALSE), c.active);
        EXPECT_EQ(tabs.GetTab(1)->HasCloseButton(FALSE), c.hot);
        EXPECT_EQ(tabs.GetTab(2)->HasCloseButton(FALSE), c.other);
        EXPECT_EQ(tabs.GetTab(2)->GetButtonSize(TRUE).cx > 0, c.sizing);
    }
}

TEST_F(RibbonCaptionTabsTest, AClosePressReleasedOutsideDoesNothing)
{
    ASSERT_NE(MakeTabs(), nullptr);
    CCaptionTabsDoc* pDoc = AddDoc(L"Letter");
    AddDoc(L"Other");
    Relayout();
    ASSERT_TRUE(m_tabs->SetActiveTab(0));
    // The close rectangle is read only after the tab has been drawn, so the paint is forced at
    // once rather than left in the queue.
    m_capBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    CVizoRibbonCaptionMDITab* pTab = m_tabs->GetTab(0);
    const CRect rectClose = pTab->GetCloseRect();
    ASSERT_FALSE(rectClose.IsRectEmpty()) << "drawn with its close button";
    EXPECT_TRUE(m_tabs->LoadCloseImages()) << "the close glyph is a toolkit image";

    // The pointer is moved onto the close button before the press, as a real mouse would do; the
    // hot state comes from this move.
    pTab->OnMouseMove(rectClose.CenterPoint());
    EXPECT_TRUE(pTab->IsCloseHot());
    pTab->OnLButtonDown(rectClose.CenterPoint());
    EXPECT_TRUE(pTab->IsClosePressed());
    // The pointer leaves the button by 30 pixels while still pressed, and the release there must
    // cancel the close.
    pTab->OnMouseMove(CPoint(rectClose.left - 30, rectClose.top));
    pTab->OnLButtonUp(CPoint(rectClose.left - 30, rectClose.top));
    // Pumping before the count is read gives a posted close the chance to arrive, so a count of 0
    // means none was sent.
    Pump();
    EXPECT_EQ(pDoc->m_nCloseRequests, 0);

    // Released inside it closes, middle-click option or not.
    CVizoCaptionMDITabParams params;
    params.m_bMiddleClickClose = FALSE;
    m_tabs->UpdateParams(params);
    pTab->OnMouseMove(rectClose.CenterPoint());
    pTab->OnLButtonDown(rectClose.CenterPoint());
    pTab->OnLButtonUp(rectClose.CenterPoint());
    Pump();
    // The count is exactly 1: the cancelled press above added nothing, and the complete one closes
    // once.
    EXPECT_EQ(pDoc->m_nCloseRequests, 1);
}

TEST_F(RibbonCaptionTabsTest, MiddleClickClosesOnlyWithItsOptionAndRightPressActivates)
{
    ASSERT_NE(MakeTabs(), nullptr);
    CCaptionTabsDoc* pA = AddDoc(L"Alpha");
    CCaptionTabsDoc* pB = AddDoc(L"Beta");
    Relayout();
    // Alpha is made active first, so that Beta becoming active can only come from the right press.
    ASSERT_TRUE(m_tabs->SetActiveTab(0));
    // A point on Beta's text, away from its close button.
    CRect rectB;
    m_tabs->GetTabRect(1, rectB);
    const CPoint ptB = Screen(CPoint(rectB.left + 6, rectB.CenterPoint().y));
    PlatformTestClick(ptB.x, ptB.y, BackendButton::Right);
    Pump();
    EXPECT_EQ(m_tabs->GetActiveTab(), 1);
    EXPECT_EQ(m_tabs->GetActiveWnd(), pB);

    PlatformTestClick(ptB.x, ptB.y, BackendButton::Middle);
    Pump();
    // Beta ignores the close apart from counting it, so its tab stays in place and the same point
    // can be clicked again with the option off.
    EXPECT_EQ(pB->m_nCloseRequests, 1);
    CVizoCaptionMDITabParams params;
    params.m_bMiddleClickClose = FALSE;
    m_tabs->UpdateParams(params);
    PlatformTestClick(ptB.x, ptB.y, BackendButton::Middle);
    Pump();
    EXPECT_EQ(pB->m_nCloseRequests, 1);
    // The clicks on Beta must not reach the other document.
    EXPECT_EQ(pA->m_nCloseRequests, 0);
}

TEST_F(RibbonCaptionTabsTest, DraggingATabReordersAndEscapePutsItBack)
{
    ASSERT_NE(MakeTabs(), nullptr);
    for (LPCTSTR title : {L"One", L"Two", L"Three"})
        AddDoc(title);
    Relayout();
    ASSERT_TRUE(m_tabs->SetActiveTab(0));
    Relayout();
    // Each press at another place: two presses at one point make a double click.
    auto drag = [&](int nFrom, int nTo, bool bEscape, int nGrip) {
        // Both rectangles are read before any input, from the layout as it stands when the drag
        // begins.
        CRect rectFrom, rectTo;
        m_tabs->GetTabRect(nFrom, rectFrom);
        m_tabs->GetTabRect(nTo, rectTo);
        const CPoint a = Screen(CPoint(rectFrom.left + nGrip, rectFrom.CenterPoint().y));
        const CPoint b = Screen(CPoint(rectTo.CenterPoint().x, rectTo.CenterPoint().y));
        // Everything is queued first: the drag loop runs inside the press.
        PlatformTestMouseMove(a.x, a.y);
        PlatformTestMouseButton(BackendButton::Left, true, a.x, a.y);
        // Moves of 8 pixels lead the pointer across the tabs between the two points. The loop
        // counts upwards, so it gives intermediate moves only for drags to the right.
        for (int x = a.x; x <= b.x; x += 8)
            PlatformTestMouseMove(x, a.y);
        PlatformTestMouseMove(b.x, b.y);
        // Escape has to be queued before the release; otherwise the drag would already be over and
        // the new order kept.
        if (bEscape) {
            PlatformTestKey(VK_ESCAPE, true);
            PlatformTestKey(VK_ESCAPE, false);
        }
        PlatformTestMouseButton(BackendButton::Left, false, b.x, b.y);
        Pump();
    };
    // The grips of 5, 15 and, for the click below, 25 pixels keep the presses on the first tab
    // apart.
    drag(0, 2, true, 5);
    EXPECT_EQ(Order(), L"One Two Three ") << "Esc restores";
    EXPECT_FALSE(m_tabs->IsDragging());
    drag(0, 2, false, 15);
    // One was dropped on Three and takes the last place, while the other two move up by one.
    EXPECT_EQ(Order(), L"Two Three One ");
    EXPECT_FALSE(m_tabs->IsDragging());
    // A drag that ends must release the mouse capture, or later input would still go to the
    // caption bar.
    EXPECT_EQ(::GetCapture(), nullptr);

    // A press released within the drag threshold stays a click.
    CRect rect;
    m_tabs->GetTabRect(0, rect);
    const CPoint pt = Screen(CPoint(rect.left + 25, rect.CenterPoint().y));
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    EXPECT_EQ(Order(), L"Two Three One ");
    // Two stands at index 0 after the reorder, so the click selects it without moving anything.
    EXPECT_EQ(m_tabs->GetActiveTab(), 0) << "the click activated Two";
}

TEST_F(RibbonCaptionTabsTest, LongTitlesAreCutWithTheWholeTitleAsTooltip)
{
    ASSERT_NE(MakeTabs(), nullptr);
    const std::wstring longTitle(10000, L'x');
    AddDoc(longTitle.c_str());
    // Hebrew letters mixed with an ampersand and Latin text. The space after the last escape is
    // needed: a hex escape takes in as many hex digits as follow, and c is one.
    AddDoc(L"\x05D0\x05D1\x05D2 & co");
    Relayout();
    CVizoRibbonCaptionMDITab* pTab = m_tabs->GetTab(0);
    EXPECT_LE(pTab->GetRect().Width(), m_tabs->GetParams().m_nMaxTabWidth + 16) << "the limit plus the shared room";
    EXPECT_FALSE(pTab->GetRect().IsRectEmpty());
    // Set by hand so that the tooltip check does not depend on what the layout decided; the
    // tooltip must then give the full title, not the cut one.
    pTab->m_bIsTruncated = TRUE;
    EXPECT_EQ(pTab->GetToolTipText().GetLength(), 10000);
    // Nothing is compared after this; the paint only has to get through the very long and the
    // mixed-direction title.
    m_capBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
}

TEST_F(RibbonCaptionTabsTest, TheBusyAnimationWrapsAndStops)
{
    ASSERT_NE(MakeTabs(), nullptr);
    AddDoc(L"Busy");
    Relayout();
    EXPECT_FALSE(m_tabs->StartTabIconAnimation(0, TRUE)) << "no animation images";
    CVizoToolBarImages frames;
    frames.SetImageSize(CSize(16, 16));
    for (int i = 0; i < 3; ++i)
        ASSERT_GE(frames.AddIcon(VIZOGetGlobalData().GetHyperlinkIcon(FALSE)), 0);
    // The tab row gets only the address of this local list, so the pointer is cleared at the end
    // of the test, before the list goes out of scope and long before the row itself is destroyed.
    m_tabs->m_pAnimationImages = &frames;
    // Only one tab exists, so index 4 is refused even though images are there now.
    EXPECT_FALSE(m_tabs->StartTabIconAnimation(4, TRUE));
    ASSERT_TRUE(m_tabs->StartTabIconAnimation(0, TRUE));
    EXPECT_FALSE(m_tabs->StartTabIconAnimation(0, TRUE)) << "runs already";
    CVizoRibbonCaptionMDITab* pTab = m_tabs->GetTab(0);
    EXPECT_EQ(pTab->GetAnimationFrame(), 0);
    // The steps go 0 to 1, 1 to 2 and, as there are three images, 2 back to 0.
    for (int i = 0; i < 3; ++i)
        pTab->OnAnimationStep();
    EXPECT_EQ(pTab->GetAnimationFrame(), 0) << "wrapped after the last image";
    EXPECT_TRUE(m_tabs->IsTabIconAnimated(0));
    m_tabs->StopTabIconAnimation(0, TRUE);
    // -1 marks a tab that is not animated, as 0 is a valid image.
    EXPECT_EQ(pTab->GetAnimationFrame(), -1);
    EXPECT_FALSE(m_tabs->IsTabIconAnimated(0));
    m_tabs->m_pAnimationImages = nullptr;
}

TEST_F(RibbonCaptionTabsTest, TheNewTabButtonAsksTheFrameForADocument)
{
    CVizoCaptionMDITabParams params;
    params.m_bNewTabButton = TRUE;
    ASSERT_NE(MakeTabs(900, &params), nullptr);
    AddDoc(L"First");
    Relayout();
    CVizoRibbonCaptionMDINewTab* pNew = m_tabs->GetNewTabButton();
    ASSERT_NE(pNew, nullptr);
    ASSERT_FALSE(pNew->GetRect().IsRectEmpty());
    EXPECT_EQ(pNew->GetToolTipText(), L"New");
    // The accessibility action triggers the button without any mouse input and ends in the frame's
    // NewDocument, which counts it.
    pNew->OnAccDefaultAction();
    EXPECT_EQ(m_mdi->m_nNewDocuments, 1);
    EXPECT_TRUE(m_capBar->EnableCaptionMDITabs(FALSE));
    EXPECT_EQ(m_capBar->GetCaptionMDITabs(), nullptr);
    // Disabling the tabs has removed the row, so the fixture must not keep its old address.
    m_tabs = nullptr;
}

// The new-tab and documents buttons show their glyphs (a plus, the list
// arrow) on their fill, as the screen shows them.
TEST_F(RibbonCaptionTabsTest, TheNewTabAndDocumentsButtonsShowTheirGlyphs)
{
    CVizoCaptionMDITabParams params;
    params.m_bNewTabButton = TRUE;
    // Five documents in a frame of 330 overflow, so the documents button is there along with the
    // new-tab button.
    ASSERT_NE(MakeTabs(330, &params), nullptr);
    for (LPCTSTR title : {L"Report.txt", L"notes", L"Budget", L"agenda", L"plan"})
        ASSERT_NE(AddDoc(title), nullptr);
    Relayout();
    // The paint is forced with an erase and the queue emptied before pixels are read, so the
    // screen shows the finished bar.
    m_capBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
    const CVizoBaseRibbonElement* buttons[] = {m_tabs->GetNewTabButton(), m_tabs->GetDocumentsButton()};
    for (const CVizoBaseRibbonElement* pButton : buttons) {
        ASSERT_NE(pButton, nullptr);
        CRect rect = pButton->GetRect();
        ASSERT_FALSE(rect.IsRectEmpty());
        // Inside the border: the fill, and the glyph's strokes on it.
        rect.DeflateRect(2, 2);
        m_capBar->ClientToScreen(rect);
        const std::vector<std::uint32_t> pixels = ComposedScreenPixels(rect);
        ASSERT_FALSE(pixels.empty());
        // The weights 3, 6 and 1 add up to 10, so values run from 0 to 2550. The limit of 400
        // below then equals a grey difference of 40 out of 255, enough to pass over slight shading
        // in the fill.
        auto luma = [](std::uint32_t c) { return ((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + (c & 0xFF); };
        // The first pixel lies in a corner just inside the border, away from the centred glyph,
        // and stands for the fill.
        const int nFill = static_cast<int>(luma(pixels.front()));
        int nInk = 0;
        for (std::uint32_t c : pixels)
            if (std::abs(static_cast<int>(luma(c)) - nFill) > 400)
                ++nInk;
        // A dozen clearly different pixels are enough for a small plus or arrow, while an empty
        // button would give almost none.
        EXPECT_GE(nInk, 12) << "a glyph at " << rect.left << "," << rect.top;
    }
}

} // namespace
