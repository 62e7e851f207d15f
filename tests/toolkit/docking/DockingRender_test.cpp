// Reference renders of the docking core on the headless back end, in the
// default look and the XP look: a frame with toolbar rows, a pane group with
// an active and an inactive caption, a tabbed pane, auto-hide buttons on all
// four sides and a floating group of two panes; then a pane dragged by its
// caption over the frame, showing the smart-docking markers of each style and
// the place marker. Each render comes with a geometry dump.
// LUMBR_REBASELINE=1 (rebaseline-docking.sh) rewrites the references.
#include "../frames/FrameTestFixture.h"

#include "VizoAutoHideButton.h"
#include "VizoAutoHideToolBar.h"
#include "VizoBaseTabWnd.h"
#include "VizoBaseTabbedBar.h"
#include "VizoCaptionButton.h"
#include "VizoDockBar.h"
#include "VizoDockingServices.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoSDPlaceMarkerWnd.h"
#include "VizoSlider.h"
#include "VizoSmartDockingManager.h"
#include "VizoSmartDockingMarker.h"
#include "VizoMiniFrameWnd.h"
#include "VizoSmartDockingParams.h"
#include "VizoTabbedControlBar.h"
#include "VizoVisualManagerXP.h"

#include "DockingReference.h"

#include "BackBuffer.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// A fixed-size bar standing in for a toolbar: its size and a row of
// squares for buttons.
class CRenderToolBar : public CVizoControlBar {
public:
    // ToolBar() overwrites this default before it creates the window, so the first layout already
    // works with the final size.
    CSize m_size = CSize(120, 26);
    // Ignoring both flags keeps the bar at the same size in whatever row or direction it is laid
    // out, so the toolbar lines of the geometry dump depend on the docking code and not on button
    // metrics.
    CSize CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) override { return m_size; }

protected:
    // Painting is handled here in full and returns without the base class; the other messages go
    // on to it, so docking and layout behave as for a real control bar.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            CDC* pDC = BeginPaint(&ps);
            CRect rect;
            GetClientRect(rect);
            CBrush brush(RGB(90, 110, 160));
            // Squares are 16 pixels wide with a gap of 6, and one that would come closer than 2
            // pixels to the right edge is left out. A client 140 wide gives x = 12, 34, 56, 78,
            // 100 and 122, the last square ending at 138; a client 200 wide gives eight squares.
            for (int x = rect.left + 12; x + 16 <= rect.right - 2; x += 22)
                pDC->FillRect(CRect(x, rect.top + 5, x + 16, rect.top + 21), &brush);
            EndPaint(&ps);
            return 0;
        }
        return CVizoControlBar::WindowProc(message, wParam, lParam);
    }
};

// The client child of a pane: one colour.
class CRenderPaneChild : public CWnd {
public:
    // Read at each WM_PAINT. Pane() sets it before the window exists, so no paint can show the
    // white default.
    COLORREF m_color = RGB(255, 255, 255);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Returning 1 claims the background is erased. WM_PAINT fills the whole client area
        // anyway, so an erase would be wasted work.
        if (message == WM_ERASEBKGND)
            return 1;
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            CDC* pDC = BeginPaint(&ps);
            CRect rect;
            GetClientRect(rect);
            CBrush brush(m_color);
            pDC->FillRect(rect, &brush);
            EndPaint(&ps);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A pane whose client area is its child, inset by 2 pixels.
class CRenderPane : public CVizoDockingControlBar {
public:
    // Its window is created inside the pane's own WM_CREATE, while the object lives as long as the
    // pane does. The pane's window therefore has to be destroyed before the pane object is freed.
    CRenderPaneChild m_child;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The base class runs first, so the pane is set up before the child is created in it, and
        // a refused creation (-1) can be seen below.
        const LRESULT lResult = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        // The 10 by 10 rectangle is a placeholder that the next WM_SIZE replaces: a client of 200
        // by 160 puts the child at (2, 2) with 196 by 156. A client smaller than 4 pixels gives a
        // size of 0 instead of a negative one. The handle test covers a WM_SIZE that arrives
        // before the child has been made.
        if (message == WM_CREATE && lResult != -1)
            m_child.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 10, 10), this, 1);
        else if (message == WM_SIZE && m_child.GetSafeHwnd() != nullptr)
            m_child.SetWindowPos(nullptr, 2, 2, std::max(0, LOWORD(lParam) - 4), std::max(0, HIWORD(lParam) - 4),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
        return lResult;
    }
};

// Exactly "1" switches rewriting on; an unset variable, "0" or "true" leaves the tests comparing.
// The null test must come first, because a std::string cannot be built from a null pointer.
bool RenderRebaselining()
{
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    return rebase != nullptr && std::string(rebase) == "1";
}

} // namespace

// Fixture that owns the panes and toolbars of a scene. BuildScene() creates and docks them,
// Geometry() turns their places into text, and ExpectReference() checks that text together with
// the pixels. The order in which Pane() is called matters, because Geometry() picks one pane by
// its index.
class DockingRenderTest : public FrameTest {
protected:
    // Runs after a failed ASSERT as well, so it cannot assume how far a test got. Windows go
    // first, then the messages still queued for them are delivered, and the C++ objects are freed
    // after that; clearing the vectors earlier would leave live windows pointing at freed objects.
    void TearDown() override
    {
        // The parameters and the dock mode are shared by the whole process, so a theme chosen by
        // one test would otherwise show up in the next one's render.
        CVizoSmartDockingParams::Get() = CVizoSmartDockingParams();
        VizoDockingNeighbour::Get().SetDockMode(VIZO_DT_STANDARD, 0);
        DestroyFrame();
        for (auto& p : m_panes)
            if (::IsWindow(p->GetSafeHwnd()))
                p->DestroyWindow();
        for (auto& p : m_bars)
            if (::IsWindow(p->GetSafeHwnd()))
                p->DestroyWindow();
        Pump();
        m_panes.clear();
        m_bars.clear();
        FrameTest::TearDown();
    }

    // Call it before BuildScene(), so that the frame and its bars are created and laid out under
    // the chosen look. A null class selects the default look.
    void UseLook(bool bXP)
    {
        CVizoVisualManager::SetActiveClass(bXP ? RUNTIME_CLASS(CVizoVisualManagerXP) : nullptr);
    }

    // Creates a pane and keeps it in m_panes; the returned pointer is borrowed and stays valid
    // until that vector is cleared. Returns null if the window cannot be created, in which case
    // the object is freed at once and m_panes stays unchanged.
    CRenderPane* Pane(LPCTSTR lpszName, UINT nID, DWORD dwAlign, COLORREF color)
    {
        auto pane = std::make_unique<CRenderPane>();
        pane->m_child.m_color = color;
        if (!pane->CreateInRect(lpszName, m_frame, CRect(0, 0, 200, 160), TRUE, nID,
                                WS_CHILD | WS_VISIBLE | CBRS_VIZO_FLOAT_MULTI | dwAlign, VIZO_CBRS_VIZO_TABBED,
                                VIZO_CBRS_ALL))
            return nullptr;
        pane->EnableDocking(0xF000);
        m_panes.push_back(std::move(pane));
        return m_panes.back().get();
    }
    // The toolbar counterpart of Pane(), with the same ownership: m_bars owns the bar, the caller
    // borrows it. Just the width varies; the height is 26 for each bar.
    CRenderToolBar* ToolBar(UINT nID, int cx)
    {
        auto bar = std::make_unique<CRenderToolBar>();
        bar->m_size = CSize(cx, 26);
        if (!bar->CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, cx, 26), m_frame,
                                   nID))
            return nullptr;
        bar->EnableDocking(0xF000);
        m_bars.push_back(std::move(bar));
        return m_bars.back().get();
    }

    // The whole scene; the frame sits at (0, 0) on the screen.
    bool BuildScene()
    {
        // Each step that can fail ends the build with false, and the test's ASSERT_TRUE then stops
        // before a half-built scene is compared. With the frame at the origin, screen coordinates
        // can be read as frame coordinates in the dump.
        CTestFrame* pFrame = MakeFrame(CRect(0, 0, 960, 680));
        if (pFrame == nullptr)
            return false;
        pFrame->EnableDocking(0xF000);
        pFrame->EnableAutoHideBars(0xF000, FALSE);
        CVizoDockManager& dm = pFrame->GetDockManager();
        CVizoDockBar* pTop = dm.FindDockBar(CBRS_ALIGN_TOP, TRUE);
        if (pTop == nullptr)
            return false;
        // Two rows of toolbars: two in the first, one in the second.
        CRenderToolBar* pT1 = ToolBar(601, 200);
        CRenderToolBar* pT2 = ToolBar(602, 140);
        CRenderToolBar* pT3 = ToolBar(603, 260);
        if (!pT1 || !pT2 || !pT3)
            return false;
        // The third bar is docked before the second on purpose: these two calls make the two rows,
        // and the second bar is then put into the first row by a rectangle.
        pFrame->DockControlBar(pT1);
        pFrame->DockControlBar(pT3);
        CRect rectT1;
        pT1->GetWindowRect(rectT1);
        // Moves the first bar's rectangle just past its right edge with a gap of 4, then gives it
        // the second bar's width. If the first bar is 200 wide and starts at x, the target runs
        // from x + 204 to x + 344 at the same height, which is what puts it in the same row.
        rectT1.OffsetRect(rectT1.Width() + 4, 0);
        rectT1.right = rectT1.left + 140;
        pFrame->DockControlBar(pT2, VIZO_IDW_DOCKBAR_TOP, rectT1);

        // A group at the left: an active pane over an inactive one.
        m_pActive = Pane(L"Solution", 5001, CBRS_ALIGN_LEFT, RGB(250, 240, 210));
        m_pInactive = Pane(L"Properties", 5002, CBRS_ALIGN_LEFT, RGB(220, 240, 225));
        if (!m_pActive || !m_pInactive)
            return false;
        pFrame->DockControlBar(m_pActive);
        if (!m_pInactive->DockNextToPane(m_pActive, CBRS_ALIGN_BOTTOM))
            return false;

        // The monitor pane at the right.
        CRenderPane* pMonitor = Pane(L"Monitor panel", 3009, CBRS_ALIGN_RIGHT, RGB(225, 230, 250));
        if (!pMonitor)
            return false;
        pFrame->DockControlBar(pMonitor);

        // A tabbed pane at the bottom: Output and Find.
        CRenderPane* pOutput = Pane(L"Output", 5003, CBRS_ALIGN_BOTTOM, RGB(245, 245, 245));
        CRenderPane* pFind = Pane(L"Find Results", 5004, CBRS_ALIGN_BOTTOM, RGB(240, 225, 240));
        if (!pOutput || !pFind)
            return false;
        pFrame->DockControlBar(pOutput);
        if (pFind->AttachToTabWnd(pOutput, VIZO_DM_UNKNOWN, TRUE) == nullptr)
            return false;

        // One auto-hidden pane on each side.
        const struct {
            LPCTSTR name;
            UINT id;
            DWORD align;
        } hidden[] = {{L"Toolbox", 5011, CBRS_ALIGN_LEFT},
                      {L"Server", 5012, CBRS_ALIGN_TOP},
                      {L"Watch", 5013, CBRS_ALIGN_RIGHT},
                      {L"Call Stack", 5014, CBRS_ALIGN_BOTTOM}};
        // Each pane is docked at its side first and hidden afterwards, so that it has a place in
        // the frame to be hidden from. A null result means that no auto-hide toolbar took the
        // pane.
        for (const auto& h : hidden) {
            CRenderPane* p = Pane(h.name, h.id, h.align, RGB(255, 255, 255));
            if (!p)
                return false;
            pFrame->DockControlBar(p);
            if (p->SetAutoHideMode(TRUE, h.align, nullptr, FALSE) == nullptr)
                return false;
        }

        // A floating group of two panes.
        CRenderPane* pNotes = Pane(L"Notes", 5021, CBRS_ALIGN_LEFT, RGB(255, 250, 200));
        CRenderPane* pMarks = Pane(L"Bookmarks", 5022, CBRS_ALIGN_LEFT, RGB(210, 235, 250));
        if (!pNotes || !pMarks)
            return false;
        // Both panes float in frames of their own at first; the second is merged into the first
        // one's frame below. DYNAMIC_DOWNCAST then yields null for a mini frame of another class,
        // which ends the build.
        if (!pNotes->FloatControlBar(CRect(420, 330, 640, 560), VIZO_DM_UNKNOWN, TRUE) ||
            !pMarks->FloatControlBar(CRect(660, 330, 860, 560), VIZO_DM_UNKNOWN, TRUE))
            return false;
        auto* pMultiNotes = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pNotes->GetParentMiniFrame());
        auto* pMultiMarks = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pMarks->GetParentMiniFrame());
        if (pMultiNotes == nullptr || pMultiMarks == nullptr)
            return false;
        m_pFloating = pMultiNotes;
        // Bookmarks joins the Notes frame at the right of Notes, where the
        // pointer is, as a drop there does.
        CRect rectNotes;
        pNotes->GetWindowRect(rectNotes);
        PlatformTestMouseMove(rectNotes.right - 20, rectNotes.CenterPoint().y);
        Pump();
        pMultiNotes->DockPaneInFrame(pMarks);
        // Parks the pointer outside the 960 by 680 area that is compared, so that no bar is drawn
        // in its hover state.
        PlatformTestMouseMove(1900, 1070);
        Pump();

        pFrame->RecalcLayout();
        Pump();
        // Focus goes to the child, not to the pane itself; the test then expects the pane around
        // it to report itself active and its neighbour not to.
        m_pActive->m_child.SetFocus();
        // The idle pass shows which pane holds the focus.
        pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        Pump();
        ::RedrawWindow(pFrame->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        if (m_pFloating != nullptr && ::IsWindow(m_pFloating->GetSafeHwnd()))
            ::RedrawWindow(m_pFloating->GetSafeHwnd(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        return true;
    }

    // Every bar's and pane's place, in screen coordinates, one a line.
    std::string Geometry()
    {
        // A line reads as name, state, left, top, right and bottom, for example "frame shown 0 0
        // 960 680". Indented lines belong to the pane or tabbed bar above them.
        std::ostringstream out;
        auto line = [&out](const std::string& what, HWND h) {
            CRect r;
            ::GetWindowRect(h, &r);
            out << what << ' ' << (::IsWindowVisible(h) ? "shown" : "hidden") << ' ' << r.left << ' ' << r.top
                << ' ' << r.right << ' ' << r.bottom << '\n';
        };
        line("frame", m_frame->GetSafeHwnd());
        line("view", m_hView);
        for (CVizoBaseControlBar* pBar : m_frame->GetDockManager().GetControlBars())
            if (auto* pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, pBar))
                line("dockbar " + std::to_string(pDockBar->GetDockBarID()) + " rows " +
                         std::to_string(pDockBar->GetRowCount()),
                     pDockBar->GetSafeHwnd());
        for (auto& b : m_bars)
            line("toolbar " + std::to_string(b->GetDlgCtrlID()), b->GetSafeHwnd());
        for (auto& p : m_panes) {
            CString s;
            p->GetWindowText(s);
            std::string name;
            // Spaces become underscores so that a title stays one field: "Find Results" is written
            // as "Find_Results". The narrowing cast is enough for the plain ASCII titles used in
            // these scenes.
            for (int i = 0; i < s.GetLength(); ++i)
                name += s[i] == L' ' ? '_' : static_cast<char>(s[i]);
            line("pane " + name + (p->IsAutoHideMode() ? " autohide" : p->IsFloating() ? " floating" : " docked"),
                 p->GetSafeHwnd());
            // Index 4 is the fifth pane BuildScene() makes, "Find Results", which was attached to
            // Output; testing one pane writes the shared tabbed bar once instead of once for each
            // of its tabs. A Pane() call added or moved ahead of it changes which pane this is.
            if (CVizoBaseTabbedBar* pTabbed = p->GetParentTabbedBar(); pTabbed != nullptr && p == m_panes[4]) {
                line("tabbed", pTabbed->GetSafeHwnd());
                for (CVizoCaptionButton* pButton : pTabbed->GetCaptionButtons()) {
                    const CRect r = pButton->GetRect();
                    out << "  caption button " << pButton->m_nHit << (pButton->m_bHidden ? " hidden " : " shown ")
                        << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
                }
            }
            if (CVizoAutoHideButton* pButton = p->GetAutoHideButton()) {
                // The button keeps its rectangle in its toolbar's client coordinates, so it is
                // converted to the screen coordinates used by the rest of the dump.
                CRect r = pButton->GetRect();
                p->GetAutoHideToolBar()->ClientToScreen(r);
                out << "  button " << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
            }
        }
        return out.str();
    }

    // Compares (or with LUMBR_REBASELINE=1 writes) the screen in a rectangle
    // and a text with golden/<name>.png and golden/<name>.txt.
    void ExpectReference(const std::string& name, const CRect& rect, const std::string& text)
    {
        // The prefix goes into the file name of a differing render: the scene "scene_xp" is kept
        // as docking_scene_xp_actual.png.
        ExpectDockingReference(name, rect, text, RenderRebaselining(), "docking_");
    }

    std::vector<std::unique_ptr<CRenderPane>> m_panes;
    std::vector<std::unique_ptr<CRenderToolBar>> m_bars;
    // These three pointers are borrowed: the panes belong to m_panes and the floating frame to its
    // own window, so they are good only until the scene is torn down.
    CRenderPane* m_pActive = nullptr;
    CRenderPane* m_pInactive = nullptr;
    CVizoMultiMiniFrameWnd* m_pFloating = nullptr;
};

// Builds the same scene twice in one test. The first look's windows and objects must be gone
// before the second starts, since both rounds use the same control ids and the same vectors.
TEST_F(DockingRenderTest, FrameWithEveryKindOfBarMatchesItsReferenceInBothLooks)
{
    for (bool bXP : {false, true}) {
        SCOPED_TRACE(bXP ? "XP look" : "default look");
        UseLook(bXP);
        ASSERT_TRUE(BuildScene());
        EXPECT_EQ(m_frame->GetDockManager().CheckInvariants(), "");
        EXPECT_TRUE(m_pActive->IsActive());
        EXPECT_FALSE(m_pInactive->IsActive());
        ExpectReference(bXP ? "scene_xp" : "scene_default", CRect(0, 0, 960, 680), Geometry());
        DestroyFrame();
        for (auto& p : m_panes)
            if (::IsWindow(p->GetSafeHwnd()))
                p->DestroyWindow();
        Pump();
        m_panes.clear();
        m_bars.clear();
        CVizoVisualManager::DestroyActive(FALSE);
    }
}

// A floating pane dragged by its frame's caption over a docked pane and onto
// the frame's right marker: the outer markers with the right one highlighted,
// in each marker style (the default look's plain style 1 and the themes 2-4),
// with the central group and the place marker as far as they show.
TEST_F(DockingRenderTest, SmartDockingMarkersOfEachStyleMatchTheirReference)
{
    struct Case {
        int nTheme;
        int nStyle;
    } cases[] = {{0, 1}, {2, 2}, {3, 3}, {4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStyle);
        // The mode is set before the frame exists. The check that follows pins down how a theme
        // number maps to a marker style: theme 0 gives style 1, while 2, 3 and 4 keep their
        // number.
        CVizoDockManager::SetDockMode(VIZO_DT_SMART | VIZO_DT_IMMEDIATE, c.nTheme);
        ASSERT_EQ(CVizoSmartDockingParams::GetMarkerStyle(), c.nStyle);
        CTestFrame* pFrame = MakeFrame(CRect(0, 0, 800, 560));
        ASSERT_NE(pFrame, nullptr);
        pFrame->EnableDocking(0xF000);
        CRenderPane* pTools = Pane(L"Tools", 5101, CBRS_ALIGN_LEFT, RGB(250, 240, 210));
        CRenderPane* pMoved = Pane(L"Monitor panel", 3009, CBRS_ALIGN_RIGHT, RGB(225, 230, 250));
        ASSERT_TRUE(pTools && pMoved);
        pFrame->DockControlBar(pTools);
        pTools->SetWindowPos(nullptr, 0, 0, 300, 400, SWP_NOMOVE | SWP_NOZORDER);
        ASSERT_TRUE(pMoved->FloatControlBar(CRect(480, 320, 700, 500), VIZO_DM_UNKNOWN, TRUE));
        pFrame->RecalcLayout();
        Pump();
        CVizoMiniFrameWnd* pMini = pMoved->GetParentMiniFrame();
        ASSERT_NE(pMini, nullptr);

        CRect rectMini;
        pMini->GetWindowRect(rectMini);
        // A point on the floating frame's caption: 30 pixels in from the left, and half a caption
        // height below a 4 pixel edge. A press anywhere else might not start a drag.
        const CPoint ptStart(rectMini.left + 30, rectMini.top + 4 + pMini->GetCaptionHeight() / 2);
        CRect rectTools;
        pTools->GetWindowRect(rectTools);
        PlatformTestMouseMove(ptStart.x, ptStart.y);
        Pump();
        PlatformTestMouseButton(BackendButton::Left, true, ptStart.x, ptStart.y);
        Pump();
        // Walks to the docked pane's centre in four moves, as a hand would, instead of jumping
        // there. Multiplying before dividing makes the last step exact: a distance of -360 gives
        // -90, -180, -270 and -360.
        for (int i = 1; i <= 4; ++i) {
            const CPoint pt = ptStart + CSize((rectTools.CenterPoint().x - ptStart.x) * i / 4,
                                              (rectTools.CenterPoint().y - ptStart.y) * i / 4);
            PlatformTestMouseMove(pt.x, pt.y);
            Pump();
        }
        CVizoSmartDockingManager* pSD = pFrame->GetDockManager().GetSmartDockingManager();
        ASSERT_NE(pSD, nullptr);
        ASSERT_TRUE(pSD->IsStarted());
        CVizoSmartDockingMarker* pLeft = pSD->GetMarker(1);
        ASSERT_NE(pLeft, nullptr);
        CRect rectLeft;
        pLeft->GetMarkerWnd().GetWindowRect(rectLeft);
        // Puts the pointer on the middle of marker 1's window, still with the button down, which
        // has to highlight that marker.
        PlatformTestMouseMove(rectLeft.CenterPoint().x, rectLeft.CenterPoint().y);
        Pump();
        EXPECT_EQ(pSD->GetHighlightedMarkerNo(), 1);
        Pump();

        std::ostringstream geometry;
        auto line = [&geometry](const std::string& what, HWND h) {
            CRect r;
            ::GetWindowRect(h, &r);
            geometry << what << ' ' << (::IsWindowVisible(h) ? "shown" : "hidden") << ' ' << r.left << ' ' << r.top
                     << ' ' << r.right << ' ' << r.bottom << '\n';
        };
        geometry << "style " << c.nStyle << " highlighted " << pSD->GetHighlightedMarkerNo() << '\n';
        // Markers that do not exist are skipped, so the dump also records which of the numbers 0
        // to 8 this style creates.
        for (int n = 0; n <= 8; ++n)
            if (CVizoSmartDockingMarker* pMarker = pSD->GetMarker(n))
                line("marker " + std::to_string(n), pMarker->GetMarkerWnd().GetSafeHwnd());
        line("place", pSD->GetPlaceMarker().GetSafeHwnd());
        line("floating", pMini->GetSafeHwnd());
        line("tools", pTools->GetSafeHwnd());
        // The picture is taken while the button is still held, because the markers are there only
        // as long as the drag lasts.
        ExpectReference("markers_style" + std::to_string(c.nStyle), CRect(0, 0, 800, 560), geometry.str());

        // Escape cancels the drag before the button goes up, so the release cannot dock the pane
        // on the highlighted marker. Afterwards the smart docking must have stopped.
        Key(VK_ESCAPE);
        PlatformTestMouseButton(BackendButton::Left, false, rectLeft.CenterPoint().x, rectLeft.CenterPoint().y);
        Pump();
        EXPECT_FALSE(pSD->IsStarted());
        DestroyFrame();
        for (auto& p : m_panes)
            if (::IsWindow(p->GetSafeHwnd()))
                p->DestroyWindow();
        Pump();
        m_panes.clear();
    }
}
