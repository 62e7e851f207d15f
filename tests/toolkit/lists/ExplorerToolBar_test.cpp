// The explorer navigation bar: which navigation buttons it inserts, how the
// stretching address control takes the free width, the explorer look's
// minimum height, the toolbar look's tinted strips and when the history
// menu opens.
#include "ButtonTestFixture.h"
#include "VizoExplorerAddressButton.h"
#include "VizoExplorerNavigationHistoryButton.h"
#include "VizoExplorerToolBar.h"

#include <optional>
#include <vector>

namespace explorer_toolbar_test {

// Drives a real bar window through its public calls and checks the buttons, rectangles, tinted
// images and menu requests that result. A recording subclass replaces the menu call and the text
// colour, so a test can see what was asked for without a menu loop and can choose the tint. The
// fixture creates and sizes the bar; a test then sets the navigation buttons, runs Measure and
// reads the rectangles, which must be measured again after the buttons change. The table-driven
// tests use a fresh bar for each case, so no state carries over.
constexpr UINT kBack = 300, kForward = 301, kHistory = 302, kHistoryMenu = 303, kUp = 304, kRefresh = 305,
               kAddress = 306, kApp = 400;

// Records the history menus asked for instead of tracking one.
class CRecordingExplorerBar : public CVizoExplorerToolBar {
public:
    BOOL ShowHistoryMenu(CWnd* /*pWnd*/, int x, int y) override
    {
        // Without a menu ID the call is refused and nothing is recorded, so an empty list also
        // means that no menu was possible.
        if (GetHistoryMenuID() == 0)
            return FALSE;
        menus.push_back(CPoint(x, y));
        origins.push_back(GetHistoryOrigin());
        // Sampled during the call, because the flag is expected to be down again by the time the
        // test can look.
        openDuring.push_back(IsHistoryMenuOpen());
        return TRUE;
    }
    // With no colour set this gives 0xFF000000, for which the tint test expects black glyphs.
    COLORREF GetNavigationTextColor() override { return textColor.value_or(0xFF000000); }

    // The three lists grow together: entry i of each belongs to the same menu request.
    std::vector<CPoint> menus;
    std::vector<int> origins;
    std::vector<BOOL> openDuring;
    std::optional<COLORREF> textColor;
};

class ExplorerToolBarTest : public ButtonTest {
protected:
    // Returns void because ASSERT_TRUE can only be used in a function that does.
    void Make(CRecordingExplorerBar& bar, int cx = 400)
    {
        ASSERT_TRUE(bar.CreateEx(&m_parent, VIZO_TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        bar.SetWindowPos(nullptr, 0, 0, cx, 40, SWP_NOZORDER);
    }
    static std::vector<UINT> Ids(const CVizoToolBar& bar)
    {
        // Lists IDs in button order; the gap after the navigation buttons shows up as 0.
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            ids.push_back(bar.GetButton(i)->m_nID);
        return ids;
    }
    static void Measure(CVizoToolBar& bar)
    {
        // The sizes are calculated first and the buttons are then placed in the bar's current
        // width.
        bar.CalcFixedLayout(FALSE, TRUE);
        bar.AdjustBarLayout();
    }
    // The colour of the first opaque pixel of a strip's image.
    static COLORREF InkOf(CVizoToolBarImages& images)
    {
        // Direct access to the pixels needs a 32-bit DIB section; for other bitmaps bmBits is
        // null, and CLR_INVALID matches none of the expected colours.
        BITMAP bm{};
        if (images.GetImageWell() == nullptr ||
            ::GetObjectW(images.GetImageWell(), sizeof(bm), &bm) == 0 || bm.bmBits == nullptr || bm.bmBitsPixel != 32)
            return CLR_INVALID;
        for (int y = 0; y < bm.bmHeight; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(bm.bmBits) +
                                                                      static_cast<size_t>(y) * bm.bmWidthBytes);
            for (int x = 0; x < bm.bmWidth; ++x)
                if ((row[x] >> 24) == 0xFF)
                    return RGB((row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF);
        }
        return CLR_INVALID;
    }
};

TEST_F(ExplorerToolBarTest, NavigationButtonsFollowTheIdsGiven)
{
    struct Case {
        UINT forward, history;
        std::vector<UINT> ids; // before the application's button
    };
    const Case cases[] = {
        {kForward, kHistory, {kBack, kForward, kHistory, kUp, kRefresh, 0}},
        {0, kHistory, {kBack, kUp, kRefresh, 0}}, // a history button only ever follows forward
        {kForward, 0, {kBack, kForward, kUp, kRefresh, 0}},
    };
    for (const Case& c : cases) {
        CRecordingExplorerBar bar;
        Make(bar);
        // Inserted before the navigation buttons on purpose: they must still end up in front of
        // it.
        bar.InsertButton(new CVizoToolbarButton(kApp, -1, L"App"));
        bar.SetNavigationButtons(kBack, c.forward, c.history, kHistoryMenu, 15, kUp, TRUE, 0, kRefresh);
        Measure(bar);
        std::vector<UINT> expected = c.ids;
        expected.push_back(kApp);
        EXPECT_EQ(Ids(bar), expected) << "forward " << c.forward;
        // The gap is the last ID of the case, so in the first case it is button 5; its width is
        // the 15 passed above.
        EXPECT_EQ(bar.GetButton(static_cast<int>(c.ids.size()) - 1)->GetRect().Width(), 15) << "the gap";

        // A second set replaces the first; the application's button stays.
        bar.SetNavigationButtons(kBack, 0, 0, 0, 15, 0, TRUE);
        Measure(bar);
        // Zero IDs for forward, history and up, and no refresh ID, leave just back and the gap
        // ahead of the application's button.
        EXPECT_EQ(Ids(bar), (std::vector<UINT>{kBack, 0, kApp}));
        bar.DestroyWindow();
    }
}

TEST_F(ExplorerToolBarTest, OnlyAFrameTakesTheBarByItsCreate)
{
    // A dialog makes the window itself: under any other parent the bar's
    // create fails and leaves no window behind.
    CRecordingExplorerBar bar;
    EXPECT_FALSE(bar.Create(&m_parent));
    EXPECT_EQ(bar.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(bar.CreateExplorerBar(nullptr, VIZO_DEFAULT_TOOLBAR_STYLE, 1));
}

TEST_F(ExplorerToolBarTest, OnlyTheStretchingAddressWidens)
{
    CRecordingExplorerBar bar;
    Make(bar, 400);
    CWnd address;
    // Created without WS_VISIBLE, so the visibility check below proves that the bar showed it.
    ASSERT_TRUE(address.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, 0, 0, 10, 10, bar.GetSafeHwnd(), nullptr));
    bar.InsertButton(new CVizoToolbarButton(kApp, -1, L"App"));
    bar.SetNavigationButtons(kBack, kForward, kHistory, kHistoryMenu, 15, kUp, TRUE);
    bar.SetAddressBar(kAddress, &address, TRUE, 50);
    Measure(bar);
    const int iAddress = bar.CommandToIndex(kAddress);
    ASSERT_GE(iAddress, 0);
    EXPECT_TRUE(bar.GetButton(iAddress)->IsKindOf(RUNTIME_CLASS(CVizoExplorerAddressButton)));
    EXPECT_TRUE(address.IsWindowVisible());

    // Keeps the layout at width 400 to compare with the wider one.
    std::vector<CRect> before;
    for (int i = 0; i < bar.GetCount(); ++i)
        before.push_back(bar.GetButton(i)->GetRect());
    CRect rectClient;
    bar.GetClientRect(rectClient);
    EXPECT_EQ(before.back().right, rectClient.right) << "the row fills the bar";

    // From 400 to 520 adds 120 pixels, and the address has to take the whole gain.
    bar.SetWindowPos(nullptr, 0, 0, 520, 40, SWP_NOZORDER | SWP_NOMOVE);
    bar.AdjustBarLayout();
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CRect rect = bar.GetButton(i)->GetRect();
        // Buttons before the address must not move at all. Those after it are pushed to the right,
        // so just their width is compared.
        if (i < iAddress)
            EXPECT_EQ(rect, before[static_cast<size_t>(i)]) << i;
        else if (i == iAddress)
            EXPECT_EQ(rect.Width(), before[static_cast<size_t>(i)].Width() + 120);
        else
            EXPECT_EQ(rect.Width(), before[static_cast<size_t>(i)].Width()) << i;
    }
    // The control sits on the button, inset 1 left and right, 2 at the top.
    CRect rectControl;
    // The window rectangle comes in screen coordinates and has to be converted before it can be
    // compared with a button's.
    address.GetWindowRect(rectControl);
    bar.ScreenToClient(rectControl);
    const CRect rectAddress = bar.GetButton(iAddress)->GetRect();
    EXPECT_EQ(rectControl, CRect(rectAddress.left + 1, rectAddress.top + 2, rectAddress.right - 1, rectAddress.bottom));

    // Narrower than the buttons: the address keeps its own width, never less.
    bar.SetWindowPos(nullptr, 0, 0, 60, 40, SWP_NOZORDER | SWP_NOMOVE);
    bar.AdjustBarLayout();
    // The 50 is the width given to SetAddressBar, kept although the bar is now just 60 wide.
    EXPECT_EQ(bar.GetButton(iAddress)->GetRect().Width(), 50);

    // Taking the control away removes the button and hides the control.
    bar.SetAddressBar(kAddress, nullptr, FALSE, 0);
    // A negative index means that the bar has no button with that ID.
    EXPECT_LT(bar.CommandToIndex(kAddress), 0);
    EXPECT_FALSE(address.IsWindowVisible());
    bar.DestroyWindow();
}

TEST_F(ExplorerToolBarTest, ExplorerLookIsAtLeastTheFrameTall)
{
    CRecordingExplorerBar bar;
    Make(bar);
    bar.SetNavigationButtons(kBack, kForward, kHistory, kHistoryMenu, 15, 0, FALSE);
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_GE(size.cy, bar.GetFrameImageSize().cy + 2);
    Measure(bar);
    const CRect rectNav = bar.GetNavigationRect();
    const CRect rectForward = bar.GetButton(bar.CommandToIndex(kForward))->GetRect();
    EXPECT_EQ(rectNav.left, bar.GetButton(0)->GetRect().left);
    // The navigation area runs from the back button to 2 pixels past forward; the history button
    // has its own rectangle.
    EXPECT_EQ(rectNav.right, rectForward.right + 2);
    EXPECT_EQ(bar.GetHistoryRect(), bar.GetButton(bar.CommandToIndex(kHistory))->GetRect());
    EXPECT_EQ(bar.GetFrameState(), 1);
    EXPECT_EQ(bar.GetButton(0)->GetNavigationTarget(), nullptr) << "the themes read a target as toolbar look";
    bar.SetNavigationButtons(kBack, kForward, 0, kHistoryMenu, 15, 0, TRUE);
    // SetNavigationButtons replaced the buttons, so they need a new layout before the state is
    // read.
    Measure(bar);
    EXPECT_EQ(bar.GetFrameState(), 0) << "no history button";
    EXPECT_EQ(bar.GetButton(0)->GetNavigationTarget(), &bar);
    bar.DestroyWindow();
}

TEST_F(ExplorerToolBarTest, ToolbarLookStripsAreTintedForTheTextColour)
{
    struct Case {
        std::optional<COLORREF> text;
        COLORREF disabled;
        COLORREF normal;
    };
    const Case cases[] = {
        {std::nullopt, RGB(127, 127, 127), RGB(0, 0, 0)},       // the bar text colour, black
        {RGB(0, 0, 128), RGB(127, 127, 127), RGB(0, 0, 128)},   // dark: glyphs take it
        {RGB(255, 255, 255), RGB(170, 170, 170), RGB(0, 0, 0)}, // light: left black, white strip drawn
    };
    for (const Case& c : cases) {
        CRecordingExplorerBar bar;
        // Must be set before LoadNavigationImages, which is where the strips get their tint.
        bar.textColor = c.text;
        Make(bar);
        bar.LoadNavigationImages();
        EXPECT_EQ(InkOf(bar.GetDisabledNavImages()), c.disabled);
        EXPECT_EQ(InkOf(bar.GetSmallImages()), c.normal);
        EXPECT_EQ(InkOf(bar.GetWhiteImages()), RGB(255, 255, 255));
        EXPECT_EQ(bar.GetSmallImages().GetCount(), 6);
        bar.DestroyWindow();
    }
}

TEST_F(ExplorerToolBarTest, HistoryMenuOpensFromTheButtonOrARightClick)
{
    struct Case {
        UINT forward, history;
        UINT clicked;
        int origin; // -1: no menu
    };
    const Case cases[] = {
        {kForward, kHistory, kBack, -1}, // the drop-down is there: no context menu
        {kForward, 0, kBack, CVizoExplorerToolBar::HistoryFromBack},
        {kForward, 0, kForward, CVizoExplorerToolBar::HistoryFromForward},
        {0, 0, kBack, CVizoExplorerToolBar::HistoryFromButton},
        {kForward, 0, kUp, -1},
    };
    for (const Case& c : cases) {
        CRecordingExplorerBar bar;
        Make(bar);
        bar.SetNavigationButtons(kBack, c.forward, c.history, kHistoryMenu, 15, kUp, TRUE);
        Measure(bar);
        const CRect rect = bar.GetButton(bar.CommandToIndex(c.clicked))->GetRect();
        const POINT pt = ToScreen(bar.GetSafeHwnd(), rect.CenterPoint().x, rect.CenterPoint().y);
        // WM_CONTEXTMENU carries screen coordinates, hence the conversion of the button's centre.
        bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.GetSafeHwnd()), MAKELPARAM(pt.x, pt.y));
        if (c.origin < 0) {
            EXPECT_TRUE(bar.menus.empty()) << c.clicked;
        } else {
            // A fatal check, because the lines below index the first entry.
            ASSERT_EQ(bar.origins.size(), 1u) << c.clicked;
            EXPECT_EQ(bar.origins[0], c.origin);
            EXPECT_TRUE(bar.openDuring[0]) << "open while tracked";
            EXPECT_FALSE(bar.IsHistoryMenuOpen());
        }
        bar.DestroyWindow();
    }

    // The drop-down opens it at its bottom-left corner; a disabled back
    // button asks for nothing.
    CRecordingExplorerBar bar;
    Make(bar);
    bar.SetNavigationButtons(kBack, kForward, kHistory, kHistoryMenu, 15, 0, TRUE);
    Measure(bar);
    auto* pHistory = static_cast<CVizoExplorerNavigationHistoryButton*>(bar.GetButton(bar.CommandToIndex(kHistory)));
    EXPECT_TRUE(pHistory->OnClick(&bar, FALSE));
    ASSERT_EQ(bar.menus.size(), 1u);
    // The bottom of a rectangle lies outside it, so the button's last row is bottom - 1: with a
    // bottom of 40 the menu opens at 39.
    const POINT corner = ToScreen(bar.GetSafeHwnd(), pHistory->GetRect().left, pHistory->GetRect().bottom - 1);
    EXPECT_EQ(bar.menus[0], CPoint(corner));
    EXPECT_FALSE(bar.IsHistoryMenuOpen());
    // Off an explorer bar the drop-down does nothing and takes no room.
    CVizoExplorerNavigationHistoryButton loose(kHistory);
    // This button was never inserted in a bar, so being handed one in the call is not enough to
    // open a menu.
    EXPECT_FALSE(loose.OnClick(&bar, FALSE));
    // The default size of 23 by 22 is ignored in favour of an empty one.
    EXPECT_EQ(CSize(loose.CalcSize(nullptr, CSize(23, 22), TRUE)), CSize(0, 0));
    bar.DestroyWindow();
}

} // namespace explorer_toolbar_test
