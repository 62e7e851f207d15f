// Reference renders of the Outlook bar (classic, navigation, collapsed with
// its popup) and the caption bar (plain and message bar) on the headless
// back end, in the default look, XP and Office 2016 blue; each with a
// geometry dump. LUMBR_REBASELINE=1 (rebaseline-docking.sh) rewrites them.
#include "../frames/FrameTestFixture.h"

#include "VizoCaptionBar.h"
#include "VizoOutlookBar.h"
#include "VizoOutlookBarPane.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include "../../support/PngFiles.h"

#include "BackBuffer.h"
#include "toolkit_resource.h"

#include <fstream>
#include <sstream>

namespace {

// Builds one scene of three Outlook bars and two caption bars on a popup canvas, then checks the
// composed screen and a geometry dump against stored files, once per look. For each look the test
// activates the visual manager, calls BuildScene, checks the Outlook layouts, calls
// ExpectReference and then Clear. The fixture owns the bars, panes and captions through vectors of
// unique_ptr, while their windows hang below the canvas, so Clear destroys windows before it frees
// objects. The environment variable must be exactly "1" for the files to be rewritten instead of
// compared.
bool PanesRebaselining()
{
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    return rebase != nullptr && std::string(rebase) == "1";
}

// Commas join the four edges, as in "8,8,188,300", because BuildScene puts several rectangles on
// one line with spaces between them.
std::string PanesRectText(const CRect& r)
{
    std::ostringstream out;
    out << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom;
    return out.str();
}

} // namespace

class PanesRenderTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        // A static call made before any bar exists, so the state it resets does not carry over
        // from tests run earlier in the same process.
        CVizoOutlookBar::ResetCustomPageIds();
    }
    void TearDown() override
    {
        // Needed when a test ends early; after a full run the vectors are already empty and the
        // canvas has no handle, so little is left to do.
        Clear();
        FrameTest::TearDown();
    }
    // Works from the innermost windows out to the canvas. Each handle is checked first, since a
    // window may never have been created or may have gone with its parent.
    void Clear()
    {
        for (auto& p : m_panes)
            if (p->GetSafeHwnd() != nullptr)
                p->DestroyWindow();
        for (auto& p : m_bars)
            if (p->GetSafeHwnd() != nullptr)
                p->DestroyWindow();
        for (auto& p : m_captions)
            if (p->GetSafeHwnd() != nullptr)
                p->DestroyWindow();
        if (m_canvas.GetSafeHwnd() != nullptr)
            m_canvas.DestroyWindow();
        // Pending messages are handled while the C++ objects still exist; the vectors free them
        // just below.
        Pump();
        m_panes.clear();
        m_bars.clear();
        m_captions.clear();
    }
    // Returns a borrowed pointer that stays valid until Clear, or null when the window cannot be
    // created, in which case the new object is freed here.
    CVizoOutlookBar* Bar(const CRect& rect, BOOL bNavigation)
    {
        auto pBar = std::make_unique<CVizoOutlookBar>();
        pBar->m_bNavigationLook = bNavigation;
        if (!pBar->Create(L"Shortcuts", &m_canvas, rect, 0x1A, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            return nullptr;
        // The list is made once and shared by all the bars. Clear leaves it alone, so later looks
        // reuse the same handle, and index 0 is its one icon.
        if (m_images.GetSafeHandle() == nullptr) {
            m_images.Create(16, 16, ILC_COLOR32, 4, 1);
            m_images.Add(::LoadIconW(nullptr, IDI_APPLICATION));
        }
        pBar->GetOutlookWnd().SetImageListHandle(m_images.GetSafeHandle());
        m_bars.push_back(std::move(pBar));
        return m_bars.back().get();
    }
    void Pages(CVizoOutlookBar* pBar, std::initializer_list<LPCTSTR> names)
    {
        for (LPCTSTR name : names) {
            auto pPane = std::make_unique<CVizoOutlookBarPane>();
            // The id counts panes over all bars, not per bar, so ids stay distinct within a scene:
            // four pages take 0x200 to 0x203, the next six 0x204 to 0x209, the last three 0x20A to
            // 0x20C.
            ASSERT_TRUE(pPane->Create(&pBar->GetOutlookWnd(), WS_CHILD | WS_VISIBLE, 0x200 + static_cast<UINT>(m_panes.size()), 0));
            for (LPCTSTR item : {L"Inbox", L"Drafts", L"Sent Items", L"Archive"})
                pPane->AddButton(::LoadIconW(nullptr, IDI_APPLICATION), item, 0x7000);
            // The tab gets the raw pointer while m_panes takes ownership below; moving the
            // unique_ptr does not move the pane, so the pointer stays good.
            pBar->AddTab(pPane.get(), name, TRUE, FALSE);
            // The tab just added is the last one, hence the count minus one.
            pBar->GetOutlookWnd().SetTabIcon(pBar->GetOutlookWnd().GetTabsNum() - 1, 0);
            m_panes.push_back(std::move(pPane));
        }
        pBar->GetOutlookWnd().RecalcLayout();
    }
    // Create takes no rectangle here, so the bar is placed by SetWindowPos afterwards. The pointer
    // returned is borrowed and lasts until Clear.
    CVizoCaptionBar* Caption(const CRect& rect, BOOL bMessage)
    {
        auto pBar = std::make_unique<CVizoCaptionBar>();
        if (!pBar->Create(WS_CHILD | WS_VISIBLE, &m_canvas, 0xE807, -1, bMessage))
            return nullptr;
        m_captions.push_back(std::move(pBar));
        CVizoCaptionBar* p = m_captions.back().get();
        p->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);
        return p;
    }
    // The scene: three Outlook bars side by side, two caption bars below.
    std::string BuildScene()
    {
        // The canvas sits at the screen origin with the size kCx by kCy, so canvas coordinates
        // equal screen coordinates and the area read by ExpectReference covers it exactly.
        m_canvas.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), L"canvas",
                          WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kCx, kCy, nullptr, nullptr);
        std::ostringstream out;

        CVizoOutlookBar* pClassic = Bar(CRect(8, 8, 188, 300), FALSE);
        Pages(pClassic, {L"Mail", L"Calendar", L"Contacts", L"Tasks"});
        pClassic->GetOutlookWnd().SetActiveTab(1);
        out << "classic\n" << pClassic->GetOutlookWnd().GetLayout().Dump();

        CVizoOutlookBar* pNav = Bar(CRect(200, 8, 400, 300), TRUE);
        Pages(pNav, {L"Mail", L"Calendar", L"Contacts", L"Tasks", L"Notes", L"Folders"});
        // Three page buttons for six pages, so not all of them get a full button. The field is set
        // directly, and the RecalcLayout below brings the layout up to date before the dump.
        pNav->GetOutlookWnd().m_nVisiblePageButtons = 3;
        pNav->GetOutlookWnd().SetActiveTab(0);
        pNav->GetOutlookWnd().RecalcLayout();
        out << "navigation\n" << pNav->GetOutlookWnd().GetLayout().Dump();

        CVizoOutlookBar* pCollapsed = Bar(CRect(412, 8, 592, 300), TRUE);
        CVizoOutlookWnd& wnd = pCollapsed->GetOutlookWnd();
        wnd.m_bEnableCollapse = TRUE;
        Pages(pCollapsed, {L"Mail", L"Calendar", L"Contacts"});
        wnd.SetActiveTab(1);
        wnd.RecalcLayout();
        // The bar is laid out at its full width of 180 first and then narrowed to 30 at the same
        // height. The Pump lets the size change settle before the collapsed flag and the strip are
        // read.
        pCollapsed->SetWindowPos(nullptr, 0, 0, 30, 292, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
        out << "collapsed " << (wnd.m_bCollapsed ? "yes" : "no") << " strip " << PanesRectText(wnd.m_rectStripButton) << '\n';
        const CPoint ptStrip = wnd.m_rectStripButton.CenterPoint();
        // The point is in the client coordinates of the Outlook window, and SendMessage returns
        // after the click is handled, so the popup can be asked for right away.
        wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptStrip.x, ptStrip.y));
        wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptStrip.x, ptStrip.y));
        // Without a popup the rectangle keeps its initial value and the line is still written, so
        // the loss shows up as a text mismatch.
        CRect rectPopup;
        if (wnd.GetPopupWnd() != nullptr)
            ::GetWindowRect(wnd.GetPopupWnd(), &rectPopup);
        out << "popup " << PanesRectText(rectPopup) << '\n';

        CVizoCaptionBar* pPlain = Caption(CRect(8, 312, 592, 340), FALSE);
        pPlain->SetIcon(::LoadIconW(nullptr, IDI_APPLICATION));
        // The literal is split because a hex escape takes in every hex digit that follows:
        // "\x0008finished" would be read as \x0008f and then "inished". The same goes for the E of
        // "Edit" in the message bar below.
        pPlain->SetText(L"Sorting \x0008" L"finished\x0008: 1,204 addresses in 28 groups. \x0007Show the report\x0007");
        pPlain->SetButton(L"Export", 0x7100, CVizoCaptionBar::ALIGN_RIGHT, TRUE);
        // The height is asked for after icon, text and button are set; the 28 pixels given at
        // creation are provisional. The width 584 is 592 - 8.
        pPlain->SetWindowPos(nullptr, 8, 312, 584, pPlain->CalcFixedLayout(TRUE, TRUE).cy, SWP_NOZORDER);
        out << "caption " << PanesRectText(pPlain->m_rectImage) << ' ' << PanesRectText(pPlain->m_rectDrawText) << ' '
            << PanesRectText(pPlain->m_rectButton) << '\n';

        CVizoCaptionBar* pMessage = Caption(CRect(8, 352, 592, 390), TRUE);
        pMessage->SetText(L"The list was opened read-only. \x0007" L"Edit anyway\x0007");
        pMessage->SetButton(L"Options", 0x7101, CVizoCaptionBar::ALIGN_LEFT, FALSE);
        pMessage->SetWindowPos(nullptr, 8, 356, 584, pMessage->CalcFixedLayout(TRUE, TRUE).cy, SWP_NOZORDER);
        out << "message " << PanesRectText(pMessage->m_rectDrawText) << ' ' << PanesRectText(pMessage->m_rectButton) << ' '
            << PanesRectText(pMessage->m_rectClose) << '\n';
        // RDW_ALLCHILDREN reaches just the child windows of the canvas, so the popup is redrawn by
        // a call of its own.
        m_canvas.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        if (wnd.GetPopupWnd() != nullptr)
            ::RedrawWindow(wnd.GetPopupWnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        Pump();
        return out.str();
    }
    void ExpectReference(const std::string& name, const std::string& text)
    {
        const auto dir = std::filesystem::path(LUMBR_TEST_DIR) / "golden";
        const auto txt = dir / (name + ".txt");
        if (PanesRebaselining()) {
            std::filesystem::create_directories(dir);
            std::ofstream(txt) << text;
        } else {
            std::ifstream in(txt);
            std::stringstream expected;
            expected << in.rdbuf();
            // A missing file reads as an empty string and fails here. EXPECT rather than ASSERT
            // lets the picture be compared as well.
            EXPECT_EQ(text, expected.str()) << name << " (rebaseline-docking.sh rewrites the references on purpose)";
        }
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        std::vector<std::uint32_t> pixels;
        // Pixels are gathered row by row, 820 * 400 = 328000 of them, with alpha forced to opaque
        // so that just the colour counts.
        for (int y = 0; y < kCy; ++y)
            for (int x = 0; x < kCx; ++x)
                pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
        const auto png = dir / (name + ".png");
        if (PanesRebaselining())
            ASSERT_TRUE(WriteBgraPng(png, kCx, kCy, pixels));
        else
            ExpectMatchesReference(png, kCx, kCy, pixels, 12, "panes_" + name + "_actual.png",
                                   " (rebaseline-docking.sh rewrites the references on purpose)");
    }

    static constexpr int kCx = 820;
    static constexpr int kCy = 400;
    CWnd m_canvas;
    // Declared before m_bars, so it is destroyed after them: the bars hold its handle, not a copy
    // of this object.
    CImageList m_images;
    std::vector<std::unique_ptr<CVizoOutlookBar>> m_bars;
    std::vector<std::unique_ptr<CVizoOutlookBarPane>> m_panes;
    std::vector<std::unique_ptr<CVizoCaptionBar>> m_captions;
};

TEST_F(PanesRenderTest, OutlookAndCaptionBarsMatchTheirReferencesInEachLook)
{
    struct Look {
        const char* name;
        CRuntimeClass* pClass;
    } looks[] = {{"default", nullptr}, {"xp", RUNTIME_CLASS(CVizoVisualManagerXP)}, {"blue", RUNTIME_CLASS(CVizoVisualManager2016)}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        // The style is chosen before the class is activated, so that the manager comes up in blue.
        if (look.pClass == RUNTIME_CLASS(CVizoVisualManager2016))
            CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
        CVizoVisualManager::SetActiveClass(look.pClass);
        const std::string text = BuildScene();
        // CheckInvariants returns text, so a failure prints what was broken; an empty string means
        // the layout holds together.
        for (auto& p : m_bars)
            EXPECT_EQ("", p->GetOutlookWnd().GetLayout().CheckInvariants());
        ExpectReference(std::string("panes_") + look.name, text);
        // The bars must be gone before the visual manager that drew them is destroyed.
        Clear();
        CVizoVisualManager::DestroyActive(FALSE);
    }
    // A null class returns to the default look, so the last look of the loop does not leak into
    // other tests.
    CVizoVisualManager::SetActiveClass(nullptr);
}
