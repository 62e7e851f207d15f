// The windows navigator: its layout core on numbers, then the popup in an
// MDI frame on the headless back end driven by injected keys: the first
// selection, releasing Ctrl, Escape, Tab and arrow keys, a focused pane,
// and columns that grow with many documents.
#include "../frames/FrameTestFixture.h"

#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoNavigatorLayout.h"
#include "VizoWindowsNavigator.h"

#include <string>

namespace {

using Row = CVizoNavigatorLayout::Row;

// Recalc works on plain numbers, so no window is needed. A row it leaves with an empty rectangle
// counts as hidden. At 20 px a row the 100-px area holds five rows to a column, which gives the
// expected indexes: six documents in one column show rows 0 to 4, and thirty in four columns show
// rows 0 to 19.
TEST(NavigatorLayoutTest, RowsColumnsAndMarkers)
{
    // Panes area 100 wide and 5 rows of 20 high; documents beside it.
    const CRect panes(0, 0, 100, 100), docs(120, 0, 220, 100);
    // nColumns is the number of document columns allowed, nUsed the number the call reports back.
    // bOverflow concerns the documents: the scrolled panes case hides panes 0, 1 and 7 and still
    // expects false. There, with nFirstPane 3, row 2 takes the first of the five slots as the
    // arrow, so the last pane shown is 6.
    struct Case {
        const char* name;
        int nPanes, nDocs, nFirstPane, nFirstDoc, nColumns;
        bool bOverflow;
        int nUsed;
        int nLastPaneShown, nLastDocShown; // -1: none
        int nDocDownMarker, nPaneUpMarker;  // index with marker 1 / -1, -1: none
    } cases[] = {
        {"all fit", 3, 4, 0, 0, 1, false, 1, 2, 3, -1, -1},
        {"last document needs a second column", 0, 6, 0, 0, 2, false, 2, -1, 5, -1, -1},
        {"no second column: the last shown leads on", 0, 6, 0, 0, 1, true, 1, -1, 4, 4, -1},
        {"panes scrolled: the row before the first is the up arrow", 8, 0, 3, 0, 1, false, 0, 6, -1, -1, 2},
        {"four columns full", 0, 30, 0, 0, 4, true, 4, -1, 19, 19, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Row> p(static_cast<size_t>(c.nPanes)), d(static_cast<size_t>(c.nDocs));
        // No case expects -1, so a call that leaves nUsed untouched fails the check.
        int nUsed = -1;
        EXPECT_EQ(CVizoNavigatorLayout::Recalc(p, d, panes, docs, 20, c.nFirstPane, c.nFirstDoc, c.nColumns, nUsed),
                  c.bOverflow);
        EXPECT_EQ(nUsed, c.nUsed);
        // Gives -1 for a list that is empty or wholly hidden, the same value the table uses for
        // none.
        auto lastShown = [](const std::vector<Row>& rows) {
            int n = -1;
            for (size_t i = 0; i < rows.size(); ++i)
                if (!rows[i].rect.IsRectEmpty())
                    n = static_cast<int>(i);
            return n;
        };
        EXPECT_EQ(lastShown(p), c.nLastPaneShown);
        EXPECT_EQ(lastShown(d), c.nLastDocShown);
        // Both sides are booleans, so the loop checks that the marker is on the expected row and
        // on no other. With -1 in the table the right side is false for every row, and none may
        // carry the marker.
        for (size_t i = 0; i < d.size(); ++i)
            EXPECT_EQ(d[i].nMarker == 1, static_cast<int>(i) == c.nDocDownMarker) << i;
        for (size_t i = 0; i < p.size(); ++i)
            EXPECT_EQ(p[i].nMarker == -1, static_cast<int>(i) == c.nPaneUpMarker) << i;
        for (const Row& r : d)
            if (!r.rect.IsRectEmpty()) {
                EXPECT_LE(r.rect.bottom, docs.bottom);
                // Document columns take their width from the pane column.
                EXPECT_EQ(r.rect.Width(), panes.Width());
                // With four columns the limit is 120 + 4 * 100 = 520; a fourth column starting at
                // 420 passes, a fifth at 520 would not.
                EXPECT_LT(r.rect.left, docs.left + c.nColumns * panes.Width());
            }
    }
}

// In these cases the first document chosen is the one after the active one, whichever way Tab
// goes: active 0 of 3 gives 1, active 3 of 5 gives 4. A single document gives 0 and an empty list
// gives -1. The second half checks the move to a neighbouring column, including the wrap at both
// ends.
TEST(NavigatorLayoutTest, FirstDocumentAndNeighbours)
{
    struct Case {
        int n;
        bool bBackwards;
        int nActive, nExpected;
    } cases[] = {
        {0, false, -1, -1}, {1, false, 0, 0}, {1, true, 0, 0},  {3, false, 0, 1},
        {3, true, 0, 1},    {2, false, 0, 1}, {2, true, 0, 1},  {5, true, 3, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVizoNavigatorLayout::InitialDocument(c.n, c.bBackwards, c.nActive), c.nExpected)
            << c.n << ' ' << c.bBackwards << ' ' << c.nActive;

    // A pane column at 0 and two document columns from 120; 20-px rows.
    const std::vector<CRect> rows = {CRect(0, 0, 100, 20), CRect(120, 0, 220, 20), CRect(120, 20, 220, 40),
                                     CRect(220, 0, 320, 20)};
    // The numbers after nDir describe the rows above: columns 100 px wide, an extent from 0 to
    // 320, top 0 and 20-px rows. nDir is 1 for right and -1 for left.
    auto beside = [&rows](int nFrom, int nDir) {
        return CVizoNavigatorLayout::FindBeside(rows, rows[static_cast<size_t>(nFrom)], nDir, 100, 0, 320, 0, 20);
    };
    EXPECT_EQ(beside(0, 1), 1);
    EXPECT_EQ(beside(1, -1), 0);
    EXPECT_EQ(beside(3, 1), 0);  // past the last column: the first
    EXPECT_EQ(beside(0, -1), 3); // before the first: the last
    // Row 2 lies at height 20, while the column at 220 has a row at height 0 alone. The search
    // therefore moves up by 20 and lands on index 3. Leftwards the pane column is just as short,
    // which gives index 0.
    EXPECT_EQ(beside(2, 1), 3);  // nothing at that height: one row up
    EXPECT_EQ(beside(2, -1), 0);
}

// A docking pane with a child window inside, so that a test can put the keyboard focus within the
// pane rather than on the pane itself.
class CNavTestPane : public CVizoDockingControlBar {
public:
    CWnd m_child;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The base class handles WM_CREATE first; the child is made only if that did not refuse
        // the window with -1.
        const LRESULT r = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        if (message == WM_CREATE && r != -1)
            m_child.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 50, 50), this, 1);
        return r;
    }
};

// Holds one MDI frame with the navigator enabled. Tests add windows with Doc and Pane, open the
// popup with Open and read its state through Navigator and SelectedLabel. Open leaves Ctrl down on
// purpose, since releasing it is what makes the navigator act; a test that does not release it
// leaves that to TearDown.
class NavigatorTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_mdi = new CVizoMDIFrameWnd; // deletes itself with its window
        ASSERT_TRUE(m_mdi->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 760)));
        m_app.m_pMainWnd = m_mdi;
        m_mdi->GetFrameImpl().m_bNavigatorEnabled = TRUE;
        Pump();
    }
    void TearDown() override
    {
        // Keys a test left down are released here, or the next test would start with Ctrl or Shift
        // held.
        for (UINT vk : {VK_SHIFT, VK_CONTROL})
            if (::GetKeyState(static_cast<int>(vk)) < 0)
                PlatformTestKey(vk, false);
        Pump();
        // The pane objects belong to m_panes, so their windows are destroyed before the objects go
        // and while the frame still exists.
        for (auto& p : m_panes)
            if (::IsWindow(p->GetSafeHwnd()))
                p->DestroyWindow();
        m_panes.clear();
        // Null after a test that has closed the frame itself, as the frame object is then already
        // deleted.
        if (m_mdi != nullptr && ::IsWindow(m_mdi->GetSafeHwnd())) {
            m_mdi->m_bClosing = TRUE;
            m_mdi->DestroyWindow();
        }
        m_app.m_pMainWnd = nullptr;
        FrameTest::TearDown();
    }
    // Each new document is activated, so the one made last is active and comes first in the
    // navigator's list. The returned object belongs to its window, not to the caller; null means
    // creation failed.
    CVizoMDIChildWnd* Doc(const std::wstring& title)
    {
        auto* pDoc = new CVizoMDIChildWnd;
        if (!pDoc->Create(nullptr, title.c_str(), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                          m_mdi))
            return nullptr;
        pDoc->SetWindowText(title.c_str());
        m_mdi->MDIActivate(pDoc);
        Pump();
        return pDoc;
    }
    CNavTestPane* Pane(LPCTSTR lpszName, UINT nID)
    {
        auto pane = std::make_unique<CNavTestPane>();
        if (!pane->Create(lpszName, m_mdi, CRect(0, 0, 200, 200), TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            return nullptr;
        // Docking is enabled on the pane and on the frame before DockControlBar joins them.
        pane->EnableDocking(0xF000);
        m_mdi->EnableDocking(0xF000);
        m_mdi->DockControlBar(pane.get());
        m_panes.push_back(std::move(pane));
        // The fixture keeps ownership; the pointer stays valid until TearDown clears m_panes.
        return m_panes.back().get();
    }
    // Ctrl held, then Tab (with Shift when backwards); Ctrl stays down.
    CVizoWindowsNavigator* Open(bool bBackwards = false)
    {
        PlatformTestKey(VK_CONTROL, true);
        if (bBackwards)
            PlatformTestKey(VK_SHIFT, true);
        PlatformTestKey(VK_TAB, true);
        PlatformTestKey(VK_TAB, false);
        if (bBackwards)
            PlatformTestKey(VK_SHIFT, false);
        // Shift is already up by now, so for a backwards opening it matters only while Tab is
        // struck.
        Pump();
        return Navigator();
    }
    // Goes from the frame's stored handle to the popup object and on to the dialog inside it. A
    // missing handle or an object of another class gives null, which the tests read as "no
    // navigator is open".
    CVizoWindowsNavigator* Navigator() const
    {
        const HWND h = m_mdi->GetFrameImpl().m_hwndNavigator;
        auto* pPopup = h != nullptr ? DYNAMIC_DOWNCAST(CVizoPopupWindow, CWnd::FromHandlePermanent(h)) : nullptr;
        return pPopup != nullptr ? DYNAMIC_DOWNCAST(CVizoWindowsNavigator, pPopup->GetDialog()) : nullptr;
    }
    CString SelectedLabel() const
    {
        CVizoWindowsNavigator* p = Navigator();
        // The placeholder text lets a failed comparison report itself instead of dereferencing
        // null.
        return p != nullptr && p->GetSelection() != nullptr ? p->GetSelection()->m_strLabel : CString(L"(none)");
    }
    HWND ActiveDoc() const
    {
        CMDIChildWnd* p = m_mdi->MDIGetActive();
        return p != nullptr ? p->GetSafeHwnd() : nullptr;
    }
    // Lets the 10-ms modifier timer run.
    void Tick()
    {
        // 20 ms covers the 10-ms period with room to spare, so the timer is due when the messages
        // are pumped.
        PlatformAdvanceClock(20);
        Pump();
        Pump();
    }

    CVizoMDIFrameWnd* m_mdi = nullptr;
    std::vector<std::unique_ptr<CNavTestPane>> m_panes;
};

TEST_F(NavigatorTest, OneDocumentIsSelectedAndReleasingCtrlActivatesIt)
{
    CVizoMDIChildWnd* pDoc = Doc(L"Only");
    ASSERT_NE(pDoc, nullptr);
    CVizoWindowsNavigator* pNav = Open();
    ASSERT_NE(pNav, nullptr);
    EXPECT_EQ(SelectedLabel(), CString(L"Only"));
    EXPECT_EQ(pNav->GetDocuments().size(), 1u);
    // Painted without being asked: the selected row shows its highlight.
    CRect row = pNav->GetSelection()->m_rect;
    // The row's rectangle is in the navigator's client coordinates, while ScreenPixel reads the
    // screen.
    pNav->ClientToScreen(row);
    // Sampled near the right edge at mid-height, away from the corners, which some looks round
    // off.
    EXPECT_EQ(ScreenPixel(CPoint(row.right - 3, row.CenterPoint().y)), ::GetSysColor(COLOR_HIGHLIGHT));
    // The timer must first run with Ctrl down and leave the popup open; only the release below may
    // close it.
    Tick();
    EXPECT_NE(Navigator(), nullptr) << "Ctrl still held";
    PlatformTestKey(VK_CONTROL, false);
    Tick();
    EXPECT_EQ(m_mdi->GetFrameImpl().m_hwndNavigator, nullptr);
    EXPECT_EQ(ActiveDoc(), pDoc->GetSafeHwnd());
}

// A theme that reports the Office 2007 family's style value.
class CStyle2007Look : public CVizoVisualManager {
    DECLARE_DYNCREATE(CStyle2007Look)
public:
    // Static because the visual manager is created from its runtime class, which leaves the test
    // no instance to set the value on.
    static int s_nStyle;
    int GetOffice2007Style() const override { return s_nStyle; }
};
IMPLEMENT_DYNCREATE(CStyle2007Look, CVizoVisualManager)
int CStyle2007Look::s_nStyle = -1;

TEST_F(NavigatorTest, TheThird2007StyleRoundsTheSelectedRowsCorners)
{
    ASSERT_NE(Doc(L"Only"), nullptr);
    for (const int nStyle : {-1, 0, 2}) {
        CStyle2007Look::s_nStyle = nStyle;
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CStyle2007Look));
        CVizoWindowsNavigator* pNav = Open();
        ASSERT_NE(pNav, nullptr);
        // Forces a full repaint now, so that the pixels read below come from the look just set.
        pNav->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        CRect row = pNav->GetSelection()->m_rect;
        pNav->ClientToScreen(row);
        const COLORREF clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
        EXPECT_EQ(ScreenPixel(CPoint(row.right - 3, row.CenterPoint().y)), clrHighlight) << nStyle;
        // For -1 and 0 the corner pixel must have the highlight colour; for 2 it must not, as the
        // rounding leaves the corner out of the fill.
        EXPECT_EQ(ScreenPixel(row.TopLeft()) == clrHighlight, nStyle != 2) << nStyle;
        // Escape closes the popup before Ctrl goes up, so the next style starts with no navigator
        // and no key held.
        PlatformTestKey(VK_ESCAPE, true);
        PlatformTestKey(VK_ESCAPE, false);
        PlatformTestKey(VK_CONTROL, false);
        Tick();
        ASSERT_EQ(Navigator(), nullptr);
    }
    // Drops the test's look, which would otherwise stay active for later tests.
    CVizoVisualManager::SetActiveClass(nullptr);
}

TEST_F(NavigatorTest, FirstSelectionSkipsTheActiveDocumentBothWays)
{
    // Created C, B, A: A is active and topmost, then B, then C.
    struct Case {
        int nDocs;
        bool bBackwards;
        const wchar_t* expected;
    } cases[] = {{3, false, L"B"}, {3, true, L"B"}, {2, false, L"B"}, {2, true, L"B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nDocs) + (c.bBackwards ? " backwards" : " forwards"));
        std::vector<CVizoMDIChildWnd*> docs;
        const wchar_t* names[] = {L"C", L"B", L"A"};
        // Starts at 3 - nDocs, so two documents are B and A, and three are C, B and A. A is made
        // last in both cases and is the active one.
        for (int i = 3 - c.nDocs; i < 3; ++i)
            docs.push_back(Doc(names[i]));
        const HWND hActive = ActiveDoc();
        ASSERT_NE(Open(c.bBackwards), nullptr);
        EXPECT_EQ(SelectedLabel(), CString(c.expected));
        // Escape closes without activating.
        Key(VK_ESCAPE);
        Pump();
        EXPECT_EQ(Navigator(), nullptr);
        EXPECT_EQ(ActiveDoc(), hActive);
        PlatformTestKey(VK_CONTROL, false);
        Pump();
        // The next case counts on its own documents alone, so these must be gone first.
        for (CVizoMDIChildWnd* p : docs)
            p->DestroyWindow();
        Pump();
    }
}

TEST_F(NavigatorTest, AFocusedPaneIsSelectedFirstAndKeysMoveAcrossLists)
{
    CNavTestPane* pA = Pane(L"Alpha", 801);
    CNavTestPane* pB = Pane(L"Beta", 802);
    ASSERT_TRUE(pA && pB);
    CVizoMDIChildWnd* pDoc1 = Doc(L"Doc1");
    ASSERT_NE(Doc(L"Doc2"), nullptr);
    // Set after the documents are made, because activating a document can move the focus away from
    // the pane.
    pB->m_child.SetFocus();
    CVizoWindowsNavigator* pNav = Open();
    ASSERT_NE(pNav, nullptr);
    ASSERT_EQ(pNav->GetPanes().size(), 2u);
    EXPECT_EQ(SelectedLabel(), CString(L"Beta"));
    // Tab wraps within the panes.
    Key(VK_TAB);
    EXPECT_EQ(SelectedLabel(), CString(L"Alpha"));
    // Down from the last pane reaches the first document (Doc2, topmost).
    Key(VK_END);
    Key(VK_DOWN);
    EXPECT_EQ(SelectedLabel(), CString(L"Doc2"));
    Key(VK_DOWN);
    EXPECT_EQ(SelectedLabel(), CString(L"Doc1"));
    // Left and Right change lists here, so the check is on the kind of the selected object and not
    // on a particular label.
    Key(VK_LEFT);
    EXPECT_EQ(pNav->GetSelection()->m_nKind, CVizoWindowsNavigatorObject::Pane);
    Key(VK_RIGHT);
    EXPECT_EQ(pNav->GetSelection()->m_nKind, CVizoWindowsNavigatorObject::Document);
    Key(VK_END);
    EXPECT_EQ(SelectedLabel(), CString(L"Doc1"));
    // Enter activates it and, as a pane had the focus, gives it the focus.
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(Navigator(), nullptr);
    EXPECT_EQ(ActiveDoc(), pDoc1->GetSafeHwnd());
    // The focus may rest on the document window or on a window inside it.
    EXPECT_TRUE(::GetFocus() == pDoc1->GetSafeHwnd() || ::IsChild(pDoc1->GetSafeHwnd(), ::GetFocus()));
}

TEST_F(NavigatorTest, ManyDocumentsWidenItUpToFourColumnsThenScroll)
{
    for (int i = 0; i < 70; ++i)
        ASSERT_NE(Doc(L"Document " + std::to_wstring(i)), nullptr);
    CVizoWindowsNavigator* pNav = Open();
    ASSERT_NE(pNav, nullptr);
    EXPECT_EQ(pNav->GetColumns(), 4);
    EXPECT_GT(pNav->GetExtraSize().cx, 0);
    // The width grew by three columns beyond the first, so a third of it is one column.
    const int w = pNav->GetExtraSize().cx / 3; // three columns added
    // Each added column also adds a third of its width to the height, rounded down before
    // multiplying: a width of 200 would give 3 * 66 = 198, not 200.
    EXPECT_EQ(pNav->GetExtraSize().cy, 3 * (w / 3));
    // Counts the documents marked as the down arrow. Seventy do not fit in four columns, so
    // exactly one row must lead on to the rest.
    int nDown = 0;
    for (CVizoWindowsNavigatorObject* p : pNav->GetDocuments())
        nDown += p->m_nMarker == 1;
    EXPECT_EQ(nDown, 1);
    // End selects the last, hidden document: the list scrolls to it.
    Key(VK_END);
    ASSERT_NE(pNav->GetSelection(), nullptr);
    EXPECT_FALSE(pNav->GetSelection()->m_rect.IsRectEmpty());
    // Marker 0 means the row shows the document itself and does not stand in as a scroll arrow.
    EXPECT_EQ(pNav->GetSelection()->m_nMarker, 0);
    Key(VK_ESCAPE);
}

TEST_F(NavigatorTest, AClickOnARowActivatesItAndAClickOutsideClosesIt)
{
    CVizoMDIChildWnd* pC = Doc(L"C");
    ASSERT_NE(Doc(L"B"), nullptr);
    ASSERT_NE(Doc(L"A"), nullptr);
    ASSERT_NE(pC, nullptr);
    CVizoWindowsNavigator* pNav = Open();
    ASSERT_NE(pNav, nullptr);
    CRect row = pNav->GetDocuments().back()->m_rect; // C, the last
    pNav->ClientToScreen(row);
    const CPoint pt = row.CenterPoint();
    PlatformTestMouseMove(pt.x, pt.y);
    // The press only selects the row. The navigator stays open until the button is released, which
    // then activates the document and closes the popup.
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    Pump();
    EXPECT_EQ(SelectedLabel(), CString(L"C"));
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    EXPECT_EQ(Navigator(), nullptr);
    EXPECT_EQ(ActiveDoc(), pC->GetSafeHwnd());

    ASSERT_NE(Open(), nullptr);
    // The point is inside the frame but off the popup. C must stay active: the click closes the
    // navigator without activating what was selected.
    PlatformTestMouseMove(5, 700);
    PlatformTestMouseButton(BackendButton::Left, true, 5, 700);
    PlatformTestMouseButton(BackendButton::Left, false, 5, 700);
    Pump();
    EXPECT_EQ(Navigator(), nullptr);
    EXPECT_EQ(ActiveDoc(), pC->GetSafeHwnd());
}

TEST_F(NavigatorTest, ClosingTheFrameTakesAnOpenNavigatorWithIt)
{
    ASSERT_NE(Doc(L"A"), nullptr);
    ASSERT_NE(Doc(L"B"), nullptr);
    CVizoWindowsNavigator* pNav = Open();
    ASSERT_NE(pNav, nullptr);
    // Kept aside because the frame, and with it the way to look up the popup, is gone by the final
    // check.
    const HWND hPopup = m_mdi->GetFrameImpl().m_hwndNavigator;
    m_mdi->m_bClosing = TRUE;
    m_mdi->DestroyWindow(); // deletes the frame
    // Tells TearDown that there is no frame left to destroy.
    m_mdi = nullptr;
    m_app.m_pMainWnd = nullptr;
    // Runs the clock with Ctrl down and again after its release, so a modifier timer that outlived
    // the frame would get its chance to fire.
    Tick();
    PlatformTestKey(VK_CONTROL, false);
    Tick();
    EXPECT_FALSE(::IsWindow(hPopup));
}

// With neither panes nor documents, Ctrl+Tab must not leave even an empty popup behind.
TEST_F(NavigatorTest, NothingToListOpensNothing)
{
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(m_mdi->GetFrameImpl().m_hwndNavigator, nullptr);
}

} // namespace
