// The tag cloud, tree map and tiles view in a host window on the headless
// back end: clicks reach the parent relayed by the host (never about an item
// that went away), views open and close, tiles drag and move by keys, the
// wheel scrolls.
#include "gallery/RangeControlsFixture.h"

#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoTagCloud.h"
#include "VizoTreeMap.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoWinUITiles.h"
#include "VizoWinUITilesCtrl.h"

#include <functional>
#include <vector>

namespace {

// One message as the parent received it. The defaulted comparison lets a test check a whole
// sequence with one EXPECT_EQ; lParam is compared as a bare number, so a pointer in it is never
// followed.
struct Notice {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Notice&) const = default;
};

class VisualTilesHostTest : public RangeControlsTest {
protected:
    // The base fixture goes first because the host is created as a child of Parent(). A failed
    // ASSERT here keeps the test body from running, so the tests use m_c without checking it.
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ASSERT_TRUE(m_host.Create(CRect(10, 10, 650, 330), Parent(), 5));
        m_c = m_host.GetVisualContainer();
        ASSERT_NE(m_c, nullptr);
        // Records the listed notifications in order of arrival and answers them with 0; for any
        // other message it returns false and leaves r alone. A message missing from this list
        // would never show up in m_notices, so a test for a new one has to add it here.
        ParentHook() = [this](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& r) {
            for (UINT m : {VIZOMSG_DOVO_ON_CLICK_TAG_CLOUD, VIZOMSG_DOVO_ON_CLICK_TREEMAP_NODE,
                           VIZOMSG_DOVO_ON_CLICK_WINUI_UI_TILE, VIZOMSG_DOVO_ON_CLICK_WINUI_NAV_BACK_BUTTON,
                           VIZOMSG_DOVO_ON_CREATE_WINUI_VIEW, VIZOMSG_DOVO_ON_CLOSE_WINUI_VIEW,
                           VIZOMSG_DOVO_ON_CLICK_WINUI_CAPTION_BUTTON}) {
                if (msg == m) {
                    m_notices.push_back({msg, wParam, lParam});
                    r = 0;
                    return true;
                }
            }
            return false;
        };
    }
    void TearDown() override
    {
        // The hook captures this and writes to m_notices, so it is dropped before the window is
        // destroyed and before the fixture goes away.
        ParentHook() = nullptr;
        m_host.DestroyWindow();
        RangeControlsTest::TearDown();
    }
    // Draws at once, then handles what is queued. The tests call it after changing a view and
    // before reading item rectangles, which they use as click targets.
    void Paint()
    {
        m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
    }
    HWND H() const { return m_host.GetSafeHwnd(); }
    void ClickAt(const CVizoPoint& pt) { Click(H(), static_cast<int>(pt.x), static_cast<int>(pt.y)); }
    // Adds a view with ID 7 that fills the 640 by 320 client area of the host, with tiles
    // captioned "0", "1" and so on. The container takes the view, so callers don't delete the
    // returned pointer. With nTiles 0 the view starts empty and the test adds its own tiles.
    CVizoWinUITiles* AddTiles(int nTiles)
    {
        auto* view = new CVizoWinUITiles;
        view->SetID(7);
        view->SetSquareSize(CVizoSize(100, 80));
        view->SetRect(CVizoRect(0, 0, 640, 320));
        for (int i = 0; i < nTiles; ++i)
            view->AddTile(new CVizoWinUITile(CString(std::to_wstring(i).c_str())));
        m_c->Add(view);
        Paint();
        return view;
    }
    // Picks by position in the current list order, from 0; n must be below the tile count, as
    // std::next checks nothing. A drag changes the order, so the same n may then give another
    // tile.
    static CVizoWinUITile* Tile(CVizoWinUITiles* view, size_t n) { return *std::next(view->GetTiles().begin(), n); }

    CVizoVisualContainerCtrl m_host;
    CVizoVisualContainer* m_c = nullptr;
    // Grows until a test clears it; tests with several phases clear it between them so that a
    // count covers one phase only.
    std::vector<Notice> m_notices;
};

} // namespace

TEST_F(VisualTilesHostTest, ItemClicksReachTheParentOnlyWhileTheItemExists)
{
    // Each row: the object, the point of an item, the item, the message, and
    // how the item is deleted.
    auto* cloud = new CVizoTagCloud;
    // The three objects get different IDs (3, 4 and 7) and rectangles that don't overlap, so each
    // click hits one object and wParam tells which one reported it.
    cloud->SetID(3);
    cloud->SetRect(CVizoRect(0, 0, 300, 100));
    auto* tag = new CVizoTagCloudElement(_T("tag"), 20);
    cloud->Add(tag);
    m_c->Add(cloud);
    auto* map = new CVizoTreeMap;
    map->SetID(4);
    map->SetRect(CVizoRect(0, 120, 300, 220));
    auto* group = new CVizoTreeMapGroup(CVizoBrush(CVizoColor(RGB(30, 90, 160), 1.0)), _T(""));
    auto* node = new CVizoTreeMapNode(5, _T("n"));
    group->AddChild(node);
    map->AddGroup(group);
    m_c->Add(map);
    auto* view = new CVizoWinUITiles;
    view->SetID(7);
    view->SetSquareSize(CVizoSize(100, 80));
    view->SetRect(CVizoRect(320, 0, 640, 320));
    auto* tile = new CVizoWinUITile(_T("t"));
    view->AddTile(tile);
    m_c->Add(view);
    Paint();

    struct Row {
        // An untyped pointer because the three item classes differ; only its address is needed, to
        // compare with lParam.
        const void* item;
        WPARAM id;
        UINT msg;
        std::function<void()> click;
        std::function<void()> remove;
    };
    // The rows stand in the order of the mouse clicks below, since the expected notices are built
    // from them and compared as a sequence.
    const Row rows[] = {
        {tag, 3, VIZOMSG_DOVO_ON_CLICK_TAG_CLOUD, [&] { cloud->OnClickTag(tag); }, [&] { cloud->RemoveAll(); }},
        {node, 4, VIZOMSG_DOVO_ON_CLICK_TREEMAP_NODE, [&] { map->OnClickNode(node); }, [&] { group->RemoveAll(); }},
        {tile, 7, VIZOMSG_DOVO_ON_CLICK_WINUI_UI_TILE, [&] { view->OnClickTile(tile); }, [&] { view->RemoveAll(); }},
    };
    // With the mouse first: each item's click arrives with the object's id.
    ClickAt(tag->GetRect().CenterPoint());
    ClickAt(node->GetRect().CenterPoint());
    ClickAt(tile->GetRect().CenterPoint());
    PlatformPumpMessages();
    std::vector<Notice> expected;
    for (const Row& r : rows)
        expected.push_back({r.msg, r.id, reinterpret_cast<LPARAM>(r.item)});
    EXPECT_EQ(m_notices, expected);
    // A click queued, then the item deleted before it is handed out: nothing.
    for (const Row& r : rows) {
        m_notices.clear();
        // The handler is called directly and the item removed before any message is pumped, so the
        // notice is still waiting when its item goes away. Pumping between the two calls would
        // deliver it and defeat the check.
        r.click();
        r.remove();
        PlatformPumpMessages();
        EXPECT_TRUE(m_notices.empty()) << r.msg;
    }
    EXPECT_EQ(cloud->CheckInvariants(), _T(""));
    EXPECT_EQ(map->CheckInvariants(), _T(""));
    EXPECT_EQ(view->CheckInvariants(), _T(""));
}

TEST_F(VisualTilesHostTest, ATileOpensItsViewAndTheBackButtonClosesIt)
{
    CVizoWinUITiles* view = AddTiles(3);
    view->SetCaption(_T("Board"));
    view->EnableNavigationBackButton(TRUE);
    Paint();
    // Without a view the back button only tells.
    ClickAt(view->GetCaptionButtons().front()->GetRect().CenterPoint());
    PlatformPumpMessages();
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0], (Notice{VIZOMSG_DOVO_ON_CLICK_WINUI_NAV_BACK_BUTTON, 7, 0}));
    // Switched off again so that the back button seen later can only come from the open view; this
    // is why no caption button may be left after closing.
    view->EnableNavigationBackButton(FALSE);

    CVizoWinUITile* t = Tile(view, 1);
    t->SetView(RUNTIME_CLASS(CVizoVisualContainerCtrl), 0, _T("Details"));
    Paint();
    m_notices.clear();
    ClickAt(t->GetRect().CenterPoint());
    PlatformPumpMessages();
    ASSERT_NE(view->GetOpenView(), nullptr);
    // Exactly one notice: a tile with a view reports the created window in place of the usual tile
    // click. Its wParam is 0, not the ID 7 of the tiles view.
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0], (Notice{VIZOMSG_DOVO_ON_CREATE_WINUI_VIEW, 0, reinterpret_cast<LPARAM>(view->GetOpenView())}));
    EXPECT_EQ(view->GetDisplayedCaption(), _T("Details"));
    EXPECT_FALSE(t->IsVisible());
    Paint();
    // Child 1 is the view window; the others shift by one.
    long n = 0;
    ASSERT_EQ(view->get_accChildCount(&n), S_OK);
    EXPECT_EQ(n, static_cast<long>(view->GetAccessibleObjects().size()) + 1);
    // Without the view window this button would be child 1; the shift makes it 2.
    EXPECT_EQ(view->GetAccChildId(view->GetCaptionButtons().front()), 2);
    const CRect rc(static_cast<RECT>(view->GetContentArea()));
    CRect rv;
    view->GetOpenView()->GetWindowRect(&rv);
    // GetWindowRect gives screen coordinates while the content area is in the host's client
    // coordinates, so the two compare only after this conversion.
    m_host.ScreenToClient(&rv);
    EXPECT_EQ(rv, rc) << "the view covers the content area";

    m_notices.clear();
    ClickAt(view->GetCaptionButtons().front()->GetRect().CenterPoint());
    PlatformPumpMessages();
    EXPECT_EQ(view->GetOpenView(), nullptr);
    // With a view open, the back button sends the close notice alone, without the back button
    // notice seen at the start.
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0].msg, VIZOMSG_DOVO_ON_CLOSE_WINUI_VIEW);
    EXPECT_TRUE(t->IsVisible());
    EXPECT_EQ(view->GetDisplayedCaption(), _T("Board"));
    EXPECT_TRUE(view->GetCaptionButtons().empty()) << "the back button goes with the view";
    EXPECT_EQ(view->CheckInvariants(), _T(""));
}

TEST_F(VisualTilesHostTest, AViewClassThatIsNoWindowOpensNothing)
{
    CVizoWinUITiles* view = AddTiles(1);
    CVizoWinUITile* t = Tile(view, 0);
    // Both classes have runtime information but are not windows, so the class is accepted by
    // SetView and the click must cope with it.
    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CVizoTreeMap), RUNTIME_CLASS(CVizoWinUITile)}) {
        t->SetView(pClass);
        view->OnClickTile(t);
        PlatformPumpMessages();
        EXPECT_EQ(view->GetOpenView(), nullptr) << pClass->m_lpszClassName;
        EXPECT_TRUE(t->IsVisible());
    }
    // The list is never cleared in this test, so this covers both classes: neither a created view
    // nor a plain tile click was reported.
    EXPECT_TRUE(m_notices.empty());
}

TEST_F(VisualTilesHostTest, TilesDragKeysAndWheelWithInjectedInput)
{
    // Thirty tiles make the content wider than the view; the wheel step at the end needs that room
    // to scroll.
    CVizoWinUITiles* view = AddTiles(30);
    view->EnableTilesDragAndDrop(TRUE);
    Paint();
    CVizoWinUITile* first = Tile(view, 0);
    CVizoWinUITile* third = Tile(view, 2);
    // A press and release on one tile is a click, drag and drop or not.
    ClickAt(first->GetRect().CenterPoint());
    PlatformPumpMessages();
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0].lParam, reinterpret_cast<LPARAM>(first));

    // Dragged onto the right half of the third tile: it follows it.
    const CVizoPoint a = first->GetRect().CenterPoint();
    // A copy, taken before the drag, because the drop rearranges the tiles.
    const CVizoRect r3 = third->GetRect();
    Wait(1000); // not a double click
    Down(H(), static_cast<int>(a.x), static_cast<int>(a.y));
    Move(H(), static_cast<int>(a.x) + 20, static_cast<int>(a.y) + 40);
    // 60 from the left edge is past the middle of a square 100 wide, which selects the place after
    // the third tile rather than before it.
    Move(H(), static_cast<int>(r3.left) + 60, static_cast<int>(r3.top) + 40);
    EXPECT_TRUE(view->IsDragArmed());
    Up(H(), static_cast<int>(r3.left) + 60, static_cast<int>(r3.top) + 40);
    Paint();
    EXPECT_FALSE(view->IsDragArmed());
    // The order 0, 1, 2 becomes 1, 2, 0, so the dragged tile now stands at index 2.
    EXPECT_EQ(Tile(view, 2), first);
    EXPECT_EQ(m_notices.size(), 1u) << "a drop is no click";

    // Keys: the first key focuses the first tile; Right moves to its neighbour.
    m_host.SetFocus();
    PlatformTestKey(VK_RIGHT, true);
    PlatformTestKey(VK_RIGHT, false);
    PlatformPumpMessages();
    // The first Right only sets the focus and doesn't move on. After the drop, index 0 holds the
    // tile that was second.
    EXPECT_EQ(view->GetFocusedObject(), Tile(view, 0));
    PlatformTestKey(VK_RIGHT, true);
    PlatformTestKey(VK_RIGHT, false);
    PlatformPumpMessages();
    EXPECT_EQ(view->GetFocusedObject(), Tile(view, 1));

    // A wheel notch scrolls one square column step.
    const double x0 = Tile(view, 0)->GetRect().left;
    // The wheel is injected at a screen position, so the client point over the tiles is converted
    // first.
    const POINT pt = ToScreen(H(), 300, 150);
    PlatformTestWheel(pt.x, pt.y, -120);
    PlatformPumpMessages();
    // One notch of -120 moves the content left by 100, the square width set in AddTiles.
    EXPECT_EQ(Tile(view, 0)->GetRect().left, x0 - 100);
    EXPECT_EQ(view->CheckInvariants(), _T(""));
}

TEST_F(VisualTilesHostTest, TabWalksTilesCaptionsAndButtons)
{
    CVizoWinUITiles* view = AddTiles(0);
    view->SetCaption(_T("Board"));
    auto* help = new CVizoWinUITilesCaptionButton(_T("Help"));
    view->AddCaptionButton(help);
    view->SetGroupCaption(1, _T("One"), CVizoColor(), TRUE);
    auto* a = new CVizoWinUITile(_T("a"));
    auto* b = new CVizoWinUITile(_T("b"));
    view->AddTile(a, 0);
    view->AddTile(b, 1);
    Paint();
    CVizoWinUIBaseObject* one = view->FindGroupCaption(1);
    // Tab goes straight to the view, but Shift is pressed through the back end and pumped first,
    // as the call carries no Shift state. It is released afterwards so that the next step doesn't
    // run backwards too.
    auto tab = [&](bool bShift) {
        if (bShift)
            PlatformTestKey(VK_SHIFT, true);
        PlatformPumpMessages();
        view->OnKeyboardDown(VK_TAB, 1, 0);
        if (bShift)
            PlatformTestKey(VK_SHIFT, false);
        PlatformPumpMessages();
        return view->GetFocusedObject();
    };
    struct Step {
        bool bShift;
        CVizoWinUIBaseObject* expected;
    };
    // Forward: the first tile, the next group's caption, its first tile, then
    // the caption buttons; back: a tile's own group caption.
    const Step steps[] = {{false, a}, {false, one}, {false, b}, {false, help}, {true, one}, {true, a}};
    for (const Step& s : steps)
        EXPECT_EQ(tab(s.bShift), s.expected) << (s.bShift ? "Shift+Tab" : "Tab");
    EXPECT_EQ(view->CheckInvariants(), _T(""));
}

// While a toolkit menu is open the tag cloud and the tiles leave presses,
// hovering, tooltips and cursors alone; once it is gone they answer again.
TEST_F(VisualTilesHostTest, AnOpenMenuKeepsTheMouseFromCloudAndTiles)
{
    auto* cloud = new CVizoTagCloud;
    cloud->SetRect(CVizoRect(0, 0, 300, 100));
    auto* tag = new CVizoTagCloudElement(_T("tag"), 20);
    cloud->Add(tag);
    m_c->Add(cloud);
    CVizoWinUITiles* view = AddTiles(0);
    // Moves the view off the cloud, which AddTiles had covered with its full-size rectangle.
    view->SetRect(CVizoRect(320, 0, 640, 320));
    auto* tile = new CVizoWinUITile(_T("t"));
    tile->SetToolTip(_T("a tile"));
    view->AddTile(tile);
    // Without drag and drop a press could arm nothing, and the check for an unarmed drag would
    // prove nothing.
    view->EnableTilesDragAndDrop(TRUE);
    Paint();
    const CVizoPoint ptTag = tag->GetRect().CenterPoint();
    const CVizoPoint ptTile = tile->GetRect().CenterPoint();

    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 1, L"item");
    auto* pMenu = new CVizoPopupMenu;
    pMenu->m_bDestroyMenu = TRUE;
    ASSERT_TRUE(pMenu->Create(Parent(), 600, 400, hMenu));
    PlatformPumpMessages();
    // The checks below expect nothing to happen, so they mean something only if the menu really is
    // the active one.
    ASSERT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), pMenu);

    CString tip, descr;
    // The handlers are called directly, so it is the objects themselves that must ignore the
    // mouse, not the menu window that catches it.
    cloud->OnMouseMove(ptTag);
    cloud->OnMouseDown(0, ptTag);
    EXPECT_EQ(cloud->GetHoveredElement(), nullptr);
    EXPECT_EQ(cloud->GetPressedElement(), nullptr);
    EXPECT_FALSE(cloud->OnGetToolTip(ptTag, tip, descr));
    EXPECT_FALSE(view->OnMouseDown(0, ptTile)) << "no drag is armed";
    EXPECT_FALSE(view->IsDragArmed());
    EXPECT_FALSE(view->OnGetToolTip(ptTile, tip, descr));

    pMenu->SendMessage(WM_CLOSE);
    PlatformPumpMessages();
    ASSERT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr);
    // The same points as before, so the closed menu is the only difference.
    cloud->OnMouseMove(ptTag);
    EXPECT_EQ(cloud->GetHoveredElement(), tag);
    EXPECT_TRUE(cloud->OnGetToolTip(ptTag, tip, descr));
    EXPECT_TRUE(view->OnGetToolTip(ptTile, tip, descr));
    EXPECT_EQ(tip, _T("a tile"));
    EXPECT_TRUE(view->OnMouseDown(0, ptTile));
    // Ends the press begun above so that no armed drag is left for the teardown.
    view->OnMouseUp(0, ptTile);
}

// The tiles window hosts one view filling its client area: clicks reach the
// parent through it, and a caption button makes it take every key.
TEST_F(VisualTilesHostTest, TheTilesWindowHostsOneViewAndCaptionButtonsTakeTheKeys)
{
    m_host.ShowWindow(SW_HIDE); // the window below takes the clicks
    CVizoWinUITilesCtrl wnd;
    ASSERT_TRUE(wnd.Create(CRect(10, 10, 410, 250), Parent(), 9));
    CVizoWinUITiles* view = wnd.GetTiles();
    EXPECT_EQ(wnd.GetVisualObject(), view);
    EXPECT_EQ(view->GetOwner(), &wnd);
    // The view starts at 0, 0 and takes the window's size: 410 - 10 by 250 - 10.
    EXPECT_EQ(view->GetRect(), CVizoRect(0, 0, 400, 240));
    view->SetID(11);
    view->SetSquareSize(CVizoSize(100, 80));
    auto* tile = new CVizoWinUITile(_T("t"));
    view->AddTile(tile);
    wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PlatformPumpMessages();
    ASSERT_FALSE(tile->GetRect().IsRectEmpty());
    const CVizoPoint pt = tile->GetRect().CenterPoint();
    Click(wnd.GetSafeHwnd(), static_cast<int>(pt.x), static_cast<int>(pt.y));
    PlatformPumpMessages();
    EXPECT_EQ(m_notices, (std::vector<Notice>{{VIZOMSG_DOVO_ON_CLICK_WINUI_UI_TILE, 11, reinterpret_cast<LPARAM>(tile)}}));

    EXPECT_EQ(wnd.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS, 0u);
    view->AddCaptionButton(new CVizoWinUITilesCaptionButton(_T("Sort"), 100));
    // Compares the whole answer, so no other dialog code flag may be set beside this one.
    EXPECT_EQ(wnd.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTALLKEYS));
    // Only the tiles window changes its code; a container host keeps its own.
    CVizoWinUITiles* inContainer = AddTiles(1);
    // The host's own code is read first and compared with itself, so the test doesn't depend on
    // its value.
    const LRESULT nBefore = m_host.SendMessage(WM_GETDLGCODE);
    inContainer->AddCaptionButton(new CVizoWinUITilesCaptionButton(_T("Sort"), 100));
    EXPECT_EQ(m_host.SendMessage(WM_GETDLGCODE), nBefore);
    EXPECT_EQ(view->CheckInvariants(), _T(""));
    // TearDown knows only m_host, so this local window is destroyed here, while the parent still
    // exists.
    wnd.DestroyWindow();
}
