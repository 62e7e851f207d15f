// Reference renders of the tasks pane and the searching toolbox on the
// headless back end, in the default, XP and Office 2007 blue looks: a pane
// with a wrapped task, a disabled one, a hosted window, a bottom group and
// both scroll areas, its navigation caption buttons; a toolbox filtered by
// a search. Each render comes with a geometry dump.
// LUMBR_REBASELINE=1 (rebaseline-docking.sh) rewrites the references.
#include "../frames/FrameTestFixture.h"

#include "VizoDrawManager.h"
#include "VizoTasksPane.h"
#include "VizoToolBox.h"
#include "VizoToolBoxPage.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManagerXP.h"

#include "DockingReference.h"

#include "BackBuffer.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// A hosted window: one colour.
class CTasksRenderHosted : public CWnd {
protected:
    // Paints the whole client area in one flat colour, so the place and size that the pane gives
    // this window can be read off the picture.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A nonzero result tells the system that the background is done, which leaves all painting
        // to WM_PAINT.
        if (message == WM_ERASEBKGND)
            return 1;
        if (message == WM_PAINT) {
            // BeginPaint and EndPaint have to bracket the drawing even for a plain fill, because
            // they validate the update region; without them WM_PAINT would keep coming.
            PAINTSTRUCT ps;
            CDC* pDC = BeginPaint(&ps);
            CRect rect;
            GetClientRect(rect);
            CBrush brush(RGB(200, 220, 160));
            pDC->FillRect(rect, &brush);
            EndPaint(&ps);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Makes a 64 by 16 strip of four cells, each a 10 by 10 square with a clear margin of 3 pixels.
// For y = 8, x = 20 gives 20 % 16 = 4, inside the square, and 20 / 16 = 1, the second colour; x =
// 18 gives 2 and stays 0. Each call creates a new bitmap.
HBITMAP TasksStrip()
{
    static const std::uint32_t colors[] = {0xFFC04040u, 0xFF40A040u, 0xFF4060C0u, 0xFFC0A020u};
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(64, 16), &pBits);
    auto* p = static_cast<std::uint32_t*>(pBits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            p[y * 64 + x] = (x % 16 >= 3 && x % 16 < 13 && y >= 3 && y < 13) ? colors[x / 16] : 0;
    return hbmp;
}

// Any value other than exactly "1", or no value at all, means compare and do not write.
bool TasksRebaselining()
{
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    return rebase != nullptr && std::string(rebase) == "1";
}

} // namespace

// The parameter is the look number that SetLook and LookName share. The fixture owns the panes;
// the frame holds just their windows.
class TasksPaneRenderTest : public FrameTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        // The frame goes first and takes the docked windows with it, while the C++ objects are
        // still alive. The hosted window's object is then released before the pane that was its
        // parent.
        DestroyFrame();
        m_hosted.reset();
        m_pane.reset();
        m_box.reset();
        m_outlookBox.reset();
        CVizoVisualManager2007::SetStyle(CVizoVisualManager2007::VS2007_LunaBlue);
        FrameTest::TearDown();
    }
    // The name becomes part of the reference file names, so its order has to match the one in
    // SetLook: 0 default, 1 XP, 2 blue.
    static const char* LookName(int n) { return n == 0 ? "default" : n == 1 ? "xp" : "blue"; }
    void SetLook(int n)
    {
        // The style comes before the activation below, so the manager starts out in the right
        // colours.
        if (n == 2)
            CVizoVisualManager2007::SetStyle(CVizoVisualManager2007::VS2007_LunaBlue);
        CVizoVisualManager::SetActiveClass(n == 0 ? nullptr
                                                  : n == 1 ? RUNTIME_CLASS(CVizoVisualManagerXP)
                                                           : RUNTIME_CLASS(CVizoVisualManager2007));
    }
    // Has to run before Dock, which creates and docks the pane in m_frame.
    CTestFrame* Frame()
    {
        CTestFrame* pFrame = MakeFrame(CRect(0, 0, 760, 560));
        pFrame->EnableDocking(0xF000);
        return pFrame;
    }
    // Works for any pane type with CreateInRect and EnableDocking. It returns false when the
    // window cannot be created; otherwise the layout is recalculated and messages are pumped, so
    // the pane has its docked size before a test fills it.
    template <class T>
    bool Dock(T& pane, LPCTSTR lpszCaption, UINT nID)
    {
        if (!pane.CreateInRect(lpszCaption, m_frame, CRect(0, 0, 240, 400), TRUE, nID, 0x56004140, 0x20, 15))
            return false;
        pane.EnableDocking(0xF000);
        m_frame->DockControlBar(&pane);
        m_frame->RecalcLayout();
        Pump();
        return true;
    }
    // Takes the pane's own window rectangle in screen coordinates, so the rest of the frame stays
    // out of the picture.
    void ExpectReference(const std::string& name, CWnd* pWnd, const std::string& text)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        ExpectDockingReference(name, rect, text, TasksRebaselining(), "tasks_");
    }

    std::unique_ptr<CVizoTasksPane> m_pane;
    std::unique_ptr<CVizoToolBoxEx> m_box;
    std::unique_ptr<CVizoToolBox> m_outlookBox;
    std::unique_ptr<CTasksRenderHosted> m_hosted;
};

TEST_P(TasksPaneRenderTest, TasksPaneWrappedDisabledHostedBottomAndScrollAreas)
{
    SetLook(GetParam());
    ASSERT_NE(Frame(), nullptr);
    m_pane = std::make_unique<CVizoTasksPane>();
    ASSERT_TRUE(Dock(*m_pane, L"Tasks", 3300));
    // The image size is set before the strip is added, so that the 64 pixel strip is cut into four
    // images, 0 to 3.
    m_pane->GetTaskImages().SetImageSize(CSize(16, 16));
    m_pane->GetTaskImages().AddImage(TasksStrip(), TRUE);
    m_pane->SetTaskImageSize(CSize(16, 16));
    m_pane->m_bWrapTasks = TRUE;
    m_pane->AddPage(L"Details");
    const int g0 = m_pane->AddGroup(L"File and Folder Tasks");
    m_pane->AddTask(g0, L"Make a new folder", 0, 701);
    // Long enough to need more than one line in a pane created 240 wide, which is what
    // m_bWrapTasks is there to show.
    m_pane->AddTask(g0, L"Publish this folder to the Web and share it with everyone", 1, 702);
    m_pane->AddTask(g0, L"Share this folder", 2, 703);
    // Index 2 is the third task of the group. The flag is written directly, and RecalcPaneLayout
    // further down picks up such changes.
    m_pane->GetTask(g0, 2)->m_bEnabled = FALSE;
    m_pane->AddSeparator(g0);
    m_pane->AddLabel(g0, L"A bold label", 3, TRUE);
    const int g1 = m_pane->AddGroup(L"Other Places", FALSE, TRUE);
    m_hosted = std::make_unique<CTasksRenderHosted>();
    // Created after Dock because the pane's window has to exist to be its parent, and before
    // AddWindow, which takes its handle.
    ASSERT_TRUE(m_hosted->Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), m_pane.get(), 9));
    m_pane->AddWindow(g1, m_hosted->GetSafeHwnd(), 40);
    m_pane->AddTask(g1, L"My Documents", 1, 704);
    const int g2 = m_pane->AddGroup(L"Collapsed");
    m_pane->AddTask(g2, L"Hidden", 0, 705);
    m_pane->GetGroup(g2)->m_bIsCollapsed = TRUE;
    const int g3 = m_pane->AddGroup(L"Details");
    // Twelve lines make the content taller than the pane, so there is something to scroll. The
    // images cycle 0, 1, 2, 3.
    for (int i = 0; i < 12; ++i)
        m_pane->AddTask(g3, L"Detail line", i % 4, 710);
    const int g4 = m_pane->AddGroup(L"", TRUE);
    m_pane->AddTask(g4, L"At the bottom", 2, 720);
    // The layout is brought up to date first, so that ScrollTo works on the final set of groups.
    m_pane->RecalcPaneLayout();
    m_pane->ScrollTo(2);
    Pump();
    // Both areas exist only when the content is scrolled away from the top and has not reached its
    // end; these two checks hold the scene to that, even while rebaselining.
    EXPECT_FALSE(m_pane->GetScrollUpArea().IsRectEmpty());
    EXPECT_FALSE(m_pane->GetScrollDownArea().IsRectEmpty());
    EXPECT_EQ(m_pane->CheckInvariants(), "");
    ExpectReference(std::string("taskspane_") + LookName(GetParam()), m_pane.get(), m_pane->DumpLayout());
}

TEST_P(TasksPaneRenderTest, SearchToolboxFiltered)
{
    SetLook(GetParam());
    ASSERT_NE(Frame(), nullptr);
    m_box = std::make_unique<CVizoToolBoxEx>();
    // Switched on before Dock, so the toolbox window is created with its search box.
    m_box->EnableSearchBox(TRUE);
    m_box->m_strNothingFound = L"Nothing found";
    ASSERT_TRUE(Dock(*m_box, L"Toolbox", 3301));
    CVizoToolBoxPage* p0 = m_box->AddToolsPage(L"Common Controls", 0);
    for (LPCTSTR t : {L"Pointer", L"Button", L"Check Box", L"Radio Button", L"Label"})
        p0->AddButton(100, -1, t);
    CVizoToolBoxPage* p1 = m_box->AddToolsPage(L"Grid", 1);
    p1->GetImages().SetImageSize(CSize(16, 16));
    p1->GetImages().AddImage(TasksStrip(), TRUE);
    for (int i = 0; i < 7; ++i)
        p1->AddButton(200, i % 4, L"Button cell");
    CVizoToolBoxPage* p2 = m_box->AddToolsPage(L"Data", 0);
    p2->AddButton(300, -1, L"Table");
    m_box->AdjustBarLayout();
    // Typed in capitals on purpose: the filter is expected back as "but". It matches "Button",
    // "Radio Button" and "Button cell" but not "Table", so the third group, index 2, has to be
    // hidden.
    m_box->GetSearchBox()->SetWindowText(L"BUT");
    Pump();
    EXPECT_STREQ(m_box->GetFilter().GetString(), L"but");
    EXPECT_FALSE(m_box->GetGroup(2)->m_bVisible);
    EXPECT_EQ(m_box->CheckInvariants(), "");
    ExpectReference(std::string("toolbox_search_") + LookName(GetParam()), m_box.get(), m_box->DumpLayout());
}

// The toolbox on its Outlook bar: labelled tools in rows, a page of image
// cells, the page buttons below.
TEST_P(TasksPaneRenderTest, ToolboxPagesOnTheOutlookBar)
{
    SetLook(GetParam());
    ASSERT_NE(Frame(), nullptr);
    m_outlookBox = std::make_unique<CVizoToolBox>();
    ASSERT_TRUE(Dock(*m_outlookBox, L"Toolbox", 3304));
    CVizoToolBoxPage* p0 = m_outlookBox->AddToolsPage(L"Common Controls", 0);
    p0->GetImages().SetImageSize(CSize(16, 16));
    p0->GetImages().AddImage(TasksStrip(), TRUE);
    // The count before each insertion picks the image, so the five tools get 0, 1, 2, 3 and 0
    // again.
    for (LPCTSTR t : {L"Pointer", L"Button", L"Check Box", L"Radio Button", L"Label"})
        p0->AddButton(100, static_cast<int>(p0->GetButtonCount() % 4), t);
    CVizoToolBoxPage* p1 = m_outlookBox->AddToolsPage(L"Shapes", 1);
    p1->GetImages().SetImageSize(CSize(16, 16));
    p1->GetImages().AddImage(TasksStrip(), TRUE);
    for (int i = 0; i < 9; ++i)
        p1->AddButton(200, i % 4, L"Shape");
    m_outlookBox->AddToolsPage(L"Data", 0)->AddButton(300, -1, L"Table");
    // Just the first page is laid out explicitly, since the dump below reads the rectangles of its
    // buttons.
    p0->AdjustBarLayout();
    Pump();
    std::ostringstream out;
    out << "pages " << m_outlookBox->GetPageCount() << " active " << m_outlookBox->GetActivePageIndex() << '\n';
    for (int i = 0; i < p0->GetButtonCount(); ++i) {
        const CRect& r = p0->GetButton(i)->m_rect;
        out << "tool " << i << ' ' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << '\n';
    }
    ExpectReference(std::string("toolbox_") + LookName(GetParam()), m_outlookBox.get(), out.str());
}

TEST_P(TasksPaneRenderTest, TasksPaneWithNavigationToolbar)
{
    SetLook(GetParam());
    ASSERT_NE(Frame(), nullptr);
    m_pane = std::make_unique<CVizoTasksPane>();
    // Enabled before Dock creates the window, so the toolbar is part of the first layout.
    m_pane->EnableNavigationToolbar(TRUE);
    ASSERT_TRUE(Dock(*m_pane, L"Tasks", 3302));
    m_pane->AddPage(L"Search Results");
    // The group goes to page index 1, the same index that ActivatePage selects below, so its tasks
    // are the ones in view for the picture.
    const int g = m_pane->AddGroup(1, L"Found");
    m_pane->AddTask(g, L"First result", -1, 801);
    m_pane->AddTask(g, L"Second result", -1, 802);
    m_pane->AddLabel(g, L"2 items", -1);
    m_pane->ActivatePage(1);
    Pump();
    EXPECT_FALSE(m_pane->GetNavArea().IsRectEmpty());
    ExpectReference(std::string("taskspane_toolbar_") + LookName(GetParam()), m_pane.get(), m_pane->DumpLayout());
}

TEST_P(TasksPaneRenderTest, TasksPaneWithPageTabs)
{
    SetLook(GetParam());
    ASSERT_NE(Frame(), nullptr);
    m_pane = std::make_unique<CVizoTasksPane>();
    m_pane->EnablePageTabs(TRUE);
    ASSERT_TRUE(Dock(*m_pane, L"Tasks", 3303));
    m_pane->AddPage(L"Search");
    m_pane->AddPage(L"Help");
    const int g = m_pane->AddGroup(1, L"Found");
    m_pane->AddTask(g, L"First result", -1, 801);
    m_pane->ActivatePage(1);
    Pump();
    // An empty area would mean that no tabs are laid out; the check reports that even when the
    // references are being rewritten.
    EXPECT_FALSE(m_pane->GetNavArea().IsRectEmpty());
    ExpectReference(std::string("taskspane_tabs_") + LookName(GetParam()), m_pane.get(), m_pane->DumpLayout());
}

// Five tests times three looks give fifteen runs. A further look needs a value here and a matching
// case in SetLook and LookName.
INSTANTIATE_TEST_SUITE_P(Looks, TasksPaneRenderTest, ::testing::Values(0, 1, 2));
