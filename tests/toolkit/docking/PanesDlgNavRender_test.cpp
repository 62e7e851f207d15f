// Reference renders of a scrolled dialog bar and of the windows navigator
// in the default, XP and Blue looks, with a text dump of their geometry.
// LUMBR_REBASELINE=1 (rebaseline-docking.sh) rewrites golden/ on purpose.
#include "../frames/FrameTestFixture.h"

#include "VizoCaptionButton.h"
#include "VizoDialogBar.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"
#include "VizoWindowsNavigator.h"
#include "toolkit_resource.h"

#include "DockingReference.h"
#include "BackBuffer.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Docks real bars in a frame, drives them with injected mouse and keyboard input, and hands the
// resulting screen rectangle and a text dump to ExpectDockingReference. Each test loops over
// Looks(), calls UseLook before it creates windows, and takes the windows down at the end of the
// pass so that the next look starts afresh. Pump runs after input so that queued messages are
// handled before state is read. m_mdi lets TearDown destroy the MDI frame when a fatal assertion
// leaves a pass early.
struct Look {
    const char* name;
    CRuntimeClass* pClass;
};

// The default look carries a null class, which UseLook passes straight to SetActiveClass.
std::vector<Look> Looks()
{
    return {{"default", nullptr},
            {"xp", RUNTIME_CLASS(CVizoVisualManagerXP)},
            {"blue", RUNTIME_CLASS(CVizoVisualManager2016)}};
}

// Just the exact value "1" counts; "0", "true" or an empty value still compare. The null test has
// to come first, since a std::string cannot be built from a null pointer.
bool Rebaselining()
{
    const char* p = std::getenv("LUMBR_REBASELINE");
    return p != nullptr && std::string(p) == "1";
}

// Writes left, top, right, bottom, so CRect(0, 0, 520, 210) becomes "0 0 520 210". The text ends
// up in the stored references, so a change of format makes them all mismatch.
std::string RectText(const CRect& r)
{
    return std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' + std::to_string(r.right) + ' ' +
           std::to_string(r.bottom);
}

class DlgNavRenderTest : public FrameTest {
protected:
    void TearDown() override
    {
        if (m_mdi != nullptr && ::IsWindow(m_mdi->GetSafeHwnd())) {
            m_mdi->m_bClosing = TRUE;
            m_mdi->DestroyWindow();
        }
        m_mdi = nullptr;
        m_app.m_pMainWnd = nullptr;
        // Messages left over from the destruction are drained before the base fixture is torn
        // down.
        Pump();
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
        FrameTest::TearDown();
    }
    void UseLook(const Look& look)
    {
        // The style is set before the class is activated, and for every look, so no pass depends
        // on a style left by an earlier one.
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
        CVizoVisualManager::SetActiveClass(look.pClass);
    }
    // RDW_UPDATENOW paints before the call returns and RDW_FRAME includes the non-client area, so
    // captions and borders are fresh as well.
    void Redraw(HWND h)
    {
        ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
    }
    // Compares (or rewrites) golden/<name>.png and .txt with the screen.
    void ExpectReference(const std::string& name, const CRect& rect, const std::string& text)
    {
        ExpectDockingReference(name, rect, text, Rebaselining(), "docking_");
    }

    // Set during a pass of the navigator test and null otherwise; TearDown relies on that to know
    // whether a frame is left.
    CVizoMDIFrameWnd* m_mdi = nullptr;
};

TEST_F(DlgNavRenderTest, ScrolledDialogBarMatchesItsReferenceInEachLook)
{
    for (const Look& look : Looks()) {
        SCOPED_TRACE(look.name);
        UseLook(look);
        CTestFrame* pFrame = MakeFrame(CRect(0, 0, 520, 210));
        ASSERT_NE(pFrame, nullptr);
        pFrame->EnableDocking(0xF000);
        auto* pBar = new CVizoDialogBar; // the frame's window tree destroys it; deleted below
        // A template with an edit, a list and two buttons, lower than the pane.
        ASSERT_TRUE(pBar->Create(L"Filter", pFrame, TRUE, IDD_VIZO_GRID_FILTER_LIST,
                                 WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 700));
        pBar->EnableDocking(0xF000);
        pFrame->DockControlBar(pBar);
        pFrame->RecalcLayout();
        Pump();
        // The down button held for two repeats of its timer.
        CVizoCaptionButton* pDown = pBar->FindButtonById(VIZO_HTSCROLLDOWN);
        ASSERT_NE(pDown, nullptr);
        ASSERT_FALSE(pDown->m_bHidden);
        CRect rectWnd;
        pBar->GetWindowRect(rectWnd);
        CRect rectDown = pDown->GetRect();
        // The button rectangle is relative to the bar's window corner, while the mouse calls take
        // screen positions. A button at (100,150)-(116,160) in a bar at (4,30) becomes
        // (104,180)-(120,190), with its centre at (112,185).
        rectDown.OffsetRect(rectWnd.TopLeft());
        const CPoint pt = rectDown.CenterPoint();
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        Pump();
        for (int i = 0; i < 2; ++i) {
            // The clock moves one interval at a time with a Pump after each, so that each expiry
            // is handled before the next one falls due.
            PlatformAdvanceClock(CVizoDockingControlBar::m_nScrollTimeOutDefault);
            Pump();
        }
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        // Parks the pointer far outside the 520 by 210 frame so that no hover state gets into the
        // picture.
        PlatformTestMouseMove(1900, 1070);
        Pump();
        Redraw(pFrame->GetSafeHwnd());
        CRect rect;
        pBar->GetWindowRect(rect);
        std::ostringstream out;
        out << "bar " << RectText(rect) << "\nposition " << pBar->GetScroll().m_ptPos.x << ' '
            << pBar->GetScroll().m_ptPos.y << "\nrange " << pBar->GetScroll().m_sizeRange.cx << ' '
            << pBar->GetScroll().m_sizeRange.cy << "\nbuttons up " << pBar->HasVertScrollButton(TRUE) << " down "
            << pBar->HasVertScrollButton(FALSE) << " left " << pBar->HasHorzScrollButton(TRUE) << " right "
            << pBar->HasHorzScrollButton(FALSE) << '\n';
        // Holds in a rebaseline run too, where nothing is compared, so a bar that failed to scroll
        // is reported rather than quietly stored.
        EXPECT_GT(pBar->GetScroll().m_ptPos.y, 0);
        ExpectReference(std::string("dialogbar_scrolled_") + look.name, rect, out.str());
        // The order matters: the frame takes the bar's window down while the C++ object still
        // exists, and the object is freed after that.
        DestroyFrame();
        delete pBar;
    }
}

TEST_F(DlgNavRenderTest, NavigatorMatchesItsReferenceInEachLook)
{
    for (const Look& look : Looks()) {
        SCOPED_TRACE(look.name);
        UseLook(look);
        m_mdi = new CVizoMDIFrameWnd;
        ASSERT_TRUE(m_mdi->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 640)));
        m_app.m_pMainWnd = m_mdi;
        m_mdi->GetFrameImpl().m_bNavigatorEnabled = TRUE;
        m_mdi->EnableDocking(0xF000);
        auto* pPane = new CVizoDockingControlBar; // deleted below
        ASSERT_TRUE(pPane->Create(L"Solution Explorer", m_mdi, CRect(0, 0, 180, 200), TRUE, 801,
                                  WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
        pPane->EnableDocking(0xF000);
        m_mdi->DockControlBar(pPane);
        for (const wchar_t* title : {L"notes.txt", L"report.csv", L"readme.md"}) {
            auto* pDoc = new CVizoMDIChildWnd;
            ASSERT_TRUE(pDoc->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                     CFrameWnd::rectDefault, m_mdi));
            // Each child is activated in turn, so readme.md is the last one activated when
            // Ctrl+Tab is pressed.
            m_mdi->MDIActivate(pDoc);
        }
        m_mdi->RecalcLayout();
        Pump();
        // Ctrl stays down while Tab is pressed and released, which keeps the navigator open for
        // the dump and the picture.
        PlatformTestKey(VK_CONTROL, true);
        PlatformTestKey(VK_TAB, true);
        PlatformTestKey(VK_TAB, false);
        Pump();
        const HWND hPopup = m_mdi->GetFrameImpl().m_hwndNavigator;
        ASSERT_NE(hPopup, nullptr);
        Redraw(hPopup);
        // The stored handle belongs to the popup window; the navigator is the dialog inside it,
        // hence the two casts.
        auto* pNav = DYNAMIC_DOWNCAST(
            CVizoWindowsNavigator, DYNAMIC_DOWNCAST(CVizoPopupWindow, CWnd::FromHandlePermanent(hPopup))->GetDialog());
        ASSERT_NE(pNav, nullptr);
        CRect rect;
        ::GetWindowRect(hPopup, &rect);
        std::ostringstream out;
        out << "popup " << RectText(rect) << '\n';
        for (auto* pList : {&pNav->GetPanes(), &pNav->GetDocuments()})
            for (CVizoWindowsNavigatorObject* p : *pList) {
                out << (p->m_nKind == CVizoWindowsNavigatorObject::Pane ? "pane " : "document ");
                // Spaces become underscores so that a label stays one word in the dump: "Solution
                // Explorer" is written as "Solution_Explorer". Characters are narrowed to char, so
                // test titles should stay ASCII.
                for (int i = 0; i < p->m_strLabel.GetLength(); ++i)
                    out << (p->m_strLabel[i] == L' ' ? '_' : static_cast<char>(p->m_strLabel[i]));
                out << ' ' << RectText(p->m_rect) << (p == pNav->GetSelection() ? " selected" : "") << '\n';
            }
        ExpectReference(std::string("navigator_") + look.name, rect, out.str());
        // Escape is sent with Ctrl still down; Ctrl is then released so that it is not left held
        // for the next look.
        Key(VK_ESCAPE);
        PlatformTestKey(VK_CONTROL, false);
        Pump();
        m_mdi->m_bClosing = TRUE;
        m_mdi->DestroyWindow();
        // Cleared at once because TearDown would otherwise call GetSafeHwnd through a pointer to a
        // destroyed frame.
        m_mdi = nullptr;
        m_app.m_pMainWnd = nullptr;
        Pump();
        delete pPane;
    }
}

} // namespace
