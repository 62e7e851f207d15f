// The themed tab control: the body and tab strip for each side, a control
// without tabs, hot tracking kept off the tabs under the scroll arrows,
// the style switched off returning the platform's drawing, and reference
// renders of top, bottom and vertical tabs in the default and XP looks
// (LUMBR_REBASELINE=1, rebaseline-gallery.sh, rewrites them on purpose).
#include "ButtonTestFixture.h"
#include "../../support/PngFiles.h"

#include "VizoTabCtrl.h"
#include "VizoVisualManagerXP.h"

#include <filesystem>
#include <memory>

namespace tab_ctrl_themed_test {

// CalcBands takes plain rectangles and no window, so these rows check the geometry alone.
// bVertical picks left or right instead of top or bottom, and bBottom picks the far side of the
// two.
TEST(TabCtrlBands, TheStripEndsAtTheTabsEdgeNextToTheBody)
{
    const CRect rect(0, 0, 200, 100);
    const struct {
        const char* name;
        BOOL bBottom, bVertical, bMultiLine;
        std::vector<CRect> tabs;
        // In the "top" row the lowest tab edge, 22, ends the strip and starts the body; the
        // shorter tab's 20 does not count. The single-row body stops at 199 of 200, while the one
        // with several rows runs to 200.
        CRect body, strip;
    } cases[] = {
        {"no tabs", FALSE, FALSE, FALSE, {}, rect, rect},
        {"top", FALSE, FALSE, FALSE, {{2, 2, 50, 22}, {50, 4, 90, 20}}, {2, 22, 199, 100}, {0, 0, 200, 22}},
        {"top, several rows", FALSE, FALSE, TRUE, {{2, 2, 50, 22}, {2, 22, 50, 42}}, {2, 42, 200, 100}, {0, 0, 200, 42}},
        {"bottom", TRUE, FALSE, FALSE, {{2, 78, 50, 98}, {50, 80, 90, 96}}, {2, 0, 199, 78}, {0, 78, 200, 100}},
        {"left", FALSE, TRUE, TRUE, {{2, 2, 22, 50}, {4, 50, 20, 90}}, {22, 2, 200, 99}, {0, 0, 22, 100}},
        {"right", TRUE, TRUE, TRUE, {{178, 2, 198, 50}, {180, 50, 196, 90}}, {0, 2, 178, 99}, {178, 0, 200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRect body, strip;
        CVizoTabCtrl::CalcBands(rect, c.tabs, c.bBottom, c.bVertical, c.bMultiLine, body, strip);
        EXPECT_EQ(body, c.body);
        EXPECT_EQ(strip, c.strip);
    }
}

class TabCtrlThemedTest : public ButtonTest {
protected:
    // The test body holds the returned pointer, so the control is gone before the fixture tears
    // down m_parent.
    std::unique_ptr<CVizoTabCtrl> Make(DWORD dwStyle, const CRect& rect, std::initializer_list<const wchar_t*> labels)
    {
        auto p = std::make_unique<CVizoTabCtrl>();
        // Set before Create, so the window has the style from its first message on.
        p->m_bVisualManagerStyle = TRUE;
        // EXPECT and not ASSERT, because ASSERT can only return from a void function.
        EXPECT_TRUE(p->Create(WS_CHILD | WS_VISIBLE | dwStyle, rect, &m_parent, 300));
        int i = 0;
        for (const wchar_t* label : labels)
            p->InsertItem(i++, label);
        // Paints at once, child windows such as the scroll arrows included, so that pixel reads
        // find a finished picture.
        p->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        return p;
    }
    // Callers mask their colours the same way before comparing. Keep the point inside the client
    // area: GetPixel answers CLR_INVALID elsewhere, which this mask would turn into white.
    static COLORREF PixelAt(CWnd& wnd, int x, int y)
    {
        CClientDC dc(&wnd);
        return dc.GetPixel(x, y) & 0xFFFFFF;
    }
    // Takes client coordinates; the injected pointer move wants screen coordinates.
    static void MoveTo(CWnd& wnd, int x, int y)
    {
        POINT pt{x, y};
        wnd.ClientToScreen(&pt);
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
    }
};

TEST_F(TabCtrlThemedTest, WithoutTabsOnlyTheBackgroundAndTheBodyArePainted)
{
    auto pTab = Make(0, CRect(10, 10, 210, 110), {});
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    ASSERT_NE(pVM, nullptr);
    const COLORREF clrFrame = pVM->GetTabCtrlBackgroundColor(pTab.get()) & 0xFFFFFF;
    const COLORREF clrBody = pVM->GetTabCtrlActiveTabColor(pTab.get()) & 0xFFFFFF;
    // With equal colours the pixel checks below could not tell frame from body.
    ASSERT_NE(clrFrame, clrBody);
    EXPECT_EQ(PixelAt(*pTab, 0, 0), clrFrame) << "the body's frame runs round the whole control";
    EXPECT_EQ(PixelAt(*pTab, 100, 50), clrBody);
    EXPECT_EQ(PixelAt(*pTab, 10, 5), clrBody) << "no tab where the first would stand";
}

TEST_F(TabCtrlThemedTest, TabsUnderTheArrowsAreNeverHot)
{
    // The control is 160 pixels wide, too narrow for five labels, and that brings up the arrows
    // this test needs.
    auto pTab = Make(0, CRect(10, 10, 170, 110), {L"Alpha", L"Bravo", L"Charlie", L"Delta", L"Echo"});
    CWnd* pArrows = pTab->GetDlgItem(1);
    ASSERT_NE(pArrows, nullptr);
    ASSERT_TRUE(pArrows->IsWindowVisible());
    CRect rectArrows;
    pArrows->GetWindowRect(rectArrows);
    // Into client coordinates, the same as GetItemRect gives, so the two can be combined.
    pTab->ScreenToClient(rectArrows);

    CRect rect0;
    pTab->GetItemRect(0, rect0);
    MoveTo(*pTab, rect0.CenterPoint().x, rect0.CenterPoint().y);
    // Shows that hot tracking works here; without it the -1 below would prove nothing.
    EXPECT_EQ(pTab->GetHotTab(), 0);
    // Two pixels before the arrows, over a tab the arrows cover in part.
    MoveTo(*pTab, rectArrows.left - 2, rect0.CenterPoint().y);
    EXPECT_EQ(pTab->GetHotTab(), -1);
    // Scrolling by the arrows clears the hot tab too.
    MoveTo(*pTab, rect0.CenterPoint().x, rect0.CenterPoint().y);
    EXPECT_EQ(pTab->GetHotTab(), 0);
    // The notification an up-down control sends its parent before its position changes, built by
    // hand so that no real click on the arrows is needed.
    NMUPDOWN nm{};
    nm.hdr.hwndFrom = pArrows->GetSafeHwnd();
    nm.hdr.idFrom = 1;
    nm.hdr.code = UDN_DELTAPOS;
    nm.iDelta = 1;
    pTab->SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(pTab->GetHotTab(), -1);
}

TEST_F(TabCtrlThemedTest, SwitchingTheStyleOffGivesThePlatformsDrawingBack)
{
    auto pTab = Make(0, CRect(10, 10, 210, 110), {L"One", L"Two"});
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const COLORREF clrBody = pVM->GetTabCtrlActiveTabColor(pTab.get()) & 0xFFFFFF;
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    // The switch shows only in a pixel whose colour differs between the two ways of drawing.
    ASSERT_NE(clrBody, clrFace);
    EXPECT_EQ(PixelAt(*pTab, 100, 70), clrBody);
    pTab->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, FALSE);
    // UpdateWindow paints only what is already invalid, so the check below also needs the message
    // handler to have invalidated the control.
    pTab->UpdateWindow();
    EXPECT_EQ(PixelAt(*pTab, 100, 70), clrFace);
}

// Keeps what it was asked to draw.
class CDrawItemRecorder : public CWnd {
public:
    // Copies of the structures. Their hDC is good only while the message is handled, so tests
    // should read just the plain fields.
    std::vector<DRAWITEMSTRUCT> m_items;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DRAWITEM) {
            m_items.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            // TRUE reports the item as drawn, and the base class does not see the message.
            return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(TabCtrlThemedTest, OwnerDrawnTabsAreLeftToTheOwner)
{
    CDrawItemRecorder owner;
    // WM_DRAWITEM goes to the parent, so the tab control needs the recorder as its parent in place
    // of the fixture's m_parent.
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 20, 20, 300, 200, nullptr, nullptr));
    CVizoTabCtrl tab;
    tab.m_bVisualManagerStyle = TRUE;
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE | TCS_OWNERDRAWFIXED, CRect(10, 10, 250, 150), &owner, 301));
    tab.InsertItem(0, L"One");
    tab.InsertItem(1, L"Two");
    Pump();
    // Drops the calls made during creation and insertion, leaving those of the single redraw
    // below.
    owner.m_items.clear();
    tab.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(owner.m_items.size(), 2u) << "one paint, one call a tab";
    for (const DRAWITEMSTRUCT& dis : owner.m_items) {
        EXPECT_EQ(dis.CtlType, static_cast<UINT>(ODT_TAB));
        EXPECT_EQ(dis.CtlID, 301u);
        EXPECT_EQ(dis.hwndItem, tab.GetSafeHwnd());
        EXPECT_TRUE(dis.itemState & ODS_NOFOCUSRECT) << "the focus-rectangle option is off";
    }
    // The child goes before its parent, while both C++ objects still exist.
    tab.DestroyWindow();
    owner.DestroyWindow();
}

struct TabLook {
    // Becomes part of the reference's file name and of the test's name, so it may hold only
    // letters, digits and underscores.
    const char* name;
    // Null selects the default look.
    CRuntimeClass* pClass;
};

class TabCtrlReferenceTest : public TabCtrlThemedTest, public ::testing::WithParamInterface<TabLook> {};

TEST_P(TabCtrlReferenceTest, TopBottomAndVerticalTabsMatchTheirReference)
{
    // Comes before the controls are made, so they are created and painted in the look under test.
    CVizoVisualManager::SetActiveClass(GetParam().pClass);
    // Large enough for the four controls, which reach x = 390 and y = 290.
    m_parent.MoveWindow(0, 0, 400, 300);
    auto pTop = Make(0, CRect(10, 10, 190, 110), {L"General", L"Colours", L"Fonts"});
    auto pBottom = Make(TCS_BOTTOM, CRect(200, 10, 390, 110), {L"General", L"Colours", L"Fonts"});
    auto pLeft = Make(TCS_VERTICAL | TCS_MULTILINE, CRect(10, 120, 190, 290), {L"A", L"B", L"C"});
    // TCS_RIGHT shares its bit with TCS_BOTTOM; together with TCS_VERTICAL it puts the tabs on the
    // right.
    auto pRight = Make(TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE, CRect(200, 120, 390, 290), {L"A", L"B", L"C"});
    // The selections differ, so the pictures show a first, a middle and a last tab as the active
    // one.
    pTop->SetCurSel(1);
    pBottom->SetCurSel(2);
    pLeft->SetCurSel(0);
    pRight->SetCurSel(1);
    m_parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();

    CBackBuffer shot;
    ASSERT_TRUE(PlatformCaptureScreen(shot));
    CRect rect(0, 0, 400, 300);
    // The capture covers the whole screen, so the parent's client area has to be found in screen
    // coordinates.
    m_parent.ClientToScreen(rect);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(rect.Width()) * rect.Height());
    // Copies the parent's area row by row: with a width of 400, pixel (10, 2) lands at index 810.
    // Alpha is forced to opaque.
    for (int y = 0; y < rect.Height(); ++y)
        for (int x = 0; x < rect.Width(); ++x)
            pixels[static_cast<size_t>(y) * rect.Width() + x] = shot.Row(rect.top + y)[rect.left + x] | 0xFF000000u;
    const std::string name = std::string("tabctrl_") + GetParam().name;
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    // Only the exact value "1" rewrites the reference. Such a run returns without comparing, so it
    // passes whatever the controls look like.
    if (const char* rebase = std::getenv("LUMBR_REBASELINE"); rebase != nullptr && std::string(rebase) == "1") {
        ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
        return;
    }
    ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, 12, name + "_actual.png",
                           " (rebaseline-gallery.sh rewrites the references on purpose)");
}

// The lambda names the runs after their look, so a failure reads "default" or "officexp" and not
// an index.
INSTANTIATE_TEST_SUITE_P(Looks, TabCtrlReferenceTest,
                         ::testing::Values(TabLook{"default", nullptr},
                                           TabLook{"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace tab_ctrl_themed_test
