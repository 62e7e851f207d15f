// The breadcrumb window on the headless back end: its messages and their
// errors, the path interface, fonts, painting of the progress fill, the
// mouse, keys, menus, the in-place editor and accessibility.
#include "ButtonTestFixture.h"
#include "VizoBreadcrumb.h"
#include "VizoBreadcrumbImpl.h"
#include "VizoEdit.h"
#include "VizoFrameServices.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenuBar.h"

#include "DC.h"

#include <vector>

namespace breadcrumb_test {

// Records the breadcrumb's notifications and answers the menu veto.
class CCrumbHost : public CWnd {
public:
    // Codes in order of arrival. Tests clear the list just before the step whose notifications
    // they count.
    std::vector<UINT> codes;
    // The answer to BCCN_MENUOPENING: non-zero refuses the menu, zero lets it run.
    LRESULT menuAnswer = 1;
    HMENU hLastMenu = nullptr;
    // Rewritten at each BCCN_MENUOPENING, so it describes the latest menu, and it is filled even
    // when the answer then refuses that menu.
    std::vector<CString> menuLabels;
    // The item data from WM_DELETEITEM in order of arrival, which shows the order in which a
    // subtree is freed.
    std::vector<LPARAM> deleted;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
            codes.push_back(pHdr->code);
            if (pHdr->code == BCCN_MENUOPENING) {
                const auto* pMenu = reinterpret_cast<const NMBREADCRUMBMENU*>(lParam);
                menuLabels.clear();
                for (int i = 0; i < ::GetMenuItemCount(pMenu->hMenu); ++i) {
                    // The zeroed buffer and the limit of 63 leave room for the terminator. A
                    // separator has no text and is recorded as an empty label.
                    wchar_t sz[64] = {};
                    ::GetMenuStringW(pMenu->hMenu, static_cast<UINT>(i), sz, 63, MF_BYPOSITION);
                    menuLabels.push_back(sz);
                }
                // The Escape has to be queued before the answer goes back: the menu then runs its
                // own message loop, and the test gets control again after that loop ends.
                if (menuAnswer == 0)
                    PlatformTestTypeKey(VK_ESCAPE); // closes the menu once it runs
                // Returned directly, because the base class would put its own result in place of
                // the answer.
                return menuAnswer;
            }
        }
        // The DELETEITEMSTRUCT belongs to the sender and is good for the length of the message, so
        // the item data is copied out here.
        if (message == WM_DELETEITEM)
            deleted.push_back(static_cast<LPARAM>(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->itemData));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int Count(UINT code) const
    {
        int n = 0;
        for (UINT c : codes)
            n += c == code;
        return n;
    }
};

// Stands in for the toolkit's context-menu manager: while it tracks a
// menu it asks the menu's owner for each item's image, as its popups do.
class CImageAskingMenus : public IVizoContextMenuManager {
public:
    // Taken during tracking because the bar switches the mode off again when the menu ends. The
    // test checks both moments.
    BOOL bModeWhileTracking = FALSE;
    // Stays at -1, -1 if the owner was not asked for an image size.
    CSize sizeAsked{-1, -1};
    std::vector<COLORREF> centres; // each item's image centre, white when none drawn
    UINT ShowPopupMenu(UINT, int, int, CWnd*, BOOL, BOOL) override { return 0; }
    UINT TrackPopupMenu(HMENU hMenu, int, int, CWnd* pOwner, BOOL) override
    {
        bModeWhileTracking = m_bMenuOwnerImages;
        // The hooks are consulted while the owner-images mode is on, and a hook that is not
        // installed is skipped.
        if (m_bMenuOwnerImages && CVizoPopupMenuBar::s_ownerImageHooks.pfnImageSize != nullptr)
            sizeAsked = CVizoPopupMenuBar::s_ownerImageHooks.pfnImageSize(pOwner);
        // The bitmaps are made compatible with the screen. Made from a fresh memory DC they would
        // be monochrome, and the red image could not be told apart by colour.
        CClientDC dcScreen(nullptr);
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            CDC dc;
            dc.CreateCompatibleDC(&dcScreen);
            CBitmap bmp;
            bmp.CreateCompatibleBitmap(&dcScreen, 24, 24);
            CBitmap* pOld = dc.SelectObject(&bmp);
            // White is the "nothing drawn" answer: an item for which the owner draws no image
            // leaves this fill at the centre.
            dc.FillSolidRect(0, 0, 24, 24, RGB(255, 255, 255));
            // The 24 by 24 cell is larger than the 16 by 16 test image. Centred, the image covers
            // 4 to 19 each way, so the pixel read at 12, 12 lies well inside it.
            if (m_bMenuOwnerImages && CVizoPopupMenuBar::s_ownerImageHooks.pfnDrawImage != nullptr)
                CVizoPopupMenuBar::s_ownerImageHooks.pfnDrawImage(pOwner, &dc, ::GetMenuItemID(hMenu, i), CRect(0, 0, 24, 24));
            centres.push_back(dc.GetPixel(12, 12));
            // The bitmap is destroyed before the DC at the end of the pass, so it must be selected
            // out first.
            dc.SelectObject(pOld);
        }
        return 0;
    }
    BOOL LoadState(LPCTSTR) override { return TRUE; }
    BOOL SaveState(LPCTSTR) override { return TRUE; }
};

// Gives each test a bar with the tree Root > Alpha > (Beta > Gamma, Delta), whose items below the
// root carry the data 1 to 4 in order of insertion. The host window is the bar's parent and
// records what the bar reports.
class BreadcrumbTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        // The host comes first because it is the bar's parent. A class brush given as a system
        // colour has to be the colour index plus one.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                    L"host", WS_POPUP | WS_VISIBLE, 50, 50, 500, 100, nullptr, nullptr));
        // BCCS_EDITABLE is what allows the in-place editor. The border takes a pixel on every
        // side, so client coordinates start at 1, 1 of the window.
        ASSERT_TRUE(m_crumb.Create(CRect(10, 10, 410, 34), &m_host, 7, WS_CHILD | WS_VISIBLE | WS_BORDER | BCCS_EDITABLE));
        // The bar makes its root itself, so the root is renamed here and not inserted.
        m_root = m_crumb.GetRootItem();
        m_crumb.SetItemText(m_root, L"Root");
        m_a = m_crumb.InsertItem(m_root, L"Alpha", -1, 1);
        m_b = m_crumb.InsertItem(m_a, L"Beta", -1, 2);
        m_c = m_crumb.InsertItem(m_b, L"Gamma", -1, 3);
        // Delta's handle is not kept. Tests recognise it by its text or by its data, 4.
        m_crumb.InsertItem(m_a, L"Delta", -1, 4);
        Pump();
    }
    void TearDown() override
    {
        // The bar goes before its host, so the host is still there for the bar's last messages. A
        // test may have destroyed the bar already; DestroyWindow then finds no window and returns
        // FALSE.
        m_crumb.DestroyWindow();
        m_host.DestroyWindow();
        ButtonTest::TearDown();
    }
    // Checks the bar's own invariants after a test has changed it. The layout is brought up to
    // date first, since the check is meant for a finished layout, and the reason found is printed
    // on failure.
    void ExpectSound()
    {
        CString why;
        // A failed ASSERT leaves this helper and not the calling test, but it does keep the null
        // pointer from being used below.
        ASSERT_NE(m_crumb.GetImpl(), nullptr);
        m_crumb.GetImpl()->EnsureLayout();
        EXPECT_TRUE(m_crumb.GetImpl()->CheckInvariants(&why)) << static_cast<LPCWSTR>(why);
    }
    // Brings the layout up to date and returns it by reference, so the caller looks at the bar's
    // own layout and not at a snapshot.
    const CVizoBreadcrumbLayout& Layout()
    {
        m_crumb.GetImpl()->EnsureLayout();
        return m_crumb.GetImpl()->GetLayout();
    }
    CString WindowText(int cch)
    {
        // The buffer is four characters longer than the bar is told and is filled with z, so text
        // written without its terminator would not compare equal.
        std::vector<wchar_t> buffer(static_cast<size_t>(cch) + 4, L'z');
        // The count passed to WM_GETTEXT includes the terminator and the result does not: 6 allows
        // 5 characters.
        m_nLastCopied = static_cast<int>(
            m_crumb.SendMessage(WM_GETTEXT, static_cast<WPARAM>(cch), reinterpret_cast<LPARAM>(buffer.data())));
        return CString(buffer.data());
    }

    // Declared before the bar, so that C++ destroys the bar object first.
    CCrumbHost m_host;
    CVizoBreadcrumb m_crumb;
    HBREADCRUMBITEM m_root = nullptr, m_a = nullptr, m_b = nullptr, m_c = nullptr;
    // The result of WM_GETTEXT from the latest WindowText call.
    int m_nLastCopied = 0;
};

TEST_F(BreadcrumbTest, DeadHandlesAndMissingRecordsAreRefused)
{
    // The handle's value is kept past the deletion on purpose; m_c is not reset by DeleteItem
    // either.
    const auto dead = reinterpret_cast<WPARAM>(m_c);
    m_crumb.DeleteItem(m_c);
    CVizoBreadcrumbItem info;
    // The record itself is complete, so a refusal in the first rows can come from the dead handle
    // alone.
    info.mask = BCCIF_ALL;
    // Alpha's children are Beta and Delta, at 0 and 1. Index 2 is therefore one past the end, and
    // -1 arrives as a huge unsigned value. Both give ERROR_INVALID_INDEX, while bad handles and
    // null records give ERROR_INVALID_PARAMETER.
    struct Case {
        UINT msg;
        WPARAM w;
        LPARAM l;
        DWORD error;
    } cases[] = {
        {BCCM_SETITEM, dead, reinterpret_cast<LPARAM>(&info), ERROR_INVALID_PARAMETER},
        {BCCM_GETITEM, dead, reinterpret_cast<LPARAM>(&info), ERROR_INVALID_PARAMETER},
        {BCCM_DELETEITEM, 0, static_cast<LPARAM>(dead), ERROR_INVALID_PARAMETER},
        {BCCM_GETCHILDCOUNT, 0, static_cast<LPARAM>(dead), ERROR_INVALID_PARAMETER},
        {BCCM_GETCHILD, 0, static_cast<LPARAM>(dead), ERROR_INVALID_PARAMETER},
        {BCCM_SETITEM, reinterpret_cast<WPARAM>(m_a), 0, ERROR_INVALID_PARAMETER},
        {BCCM_GETITEM, reinterpret_cast<WPARAM>(m_a), 0, ERROR_INVALID_PARAMETER},
        {BCCM_INSERTITEM, 0, 0, ERROR_INVALID_PARAMETER},
        {BCCM_GETCHILD, 2, reinterpret_cast<LPARAM>(m_a), ERROR_INVALID_INDEX},
        {BCCM_GETCHILD, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(m_a), ERROR_INVALID_INDEX},
    };
    // The last error is set to 0 before every message, so an error left by the row before cannot
    // satisfy the check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg);
        ::SetLastError(0);
        EXPECT_EQ(m_crumb.SendMessage(c.msg, c.w, c.l), 0);
        EXPECT_EQ(::GetLastError(), c.error);
    }
    // Through the member function a dead handle gives an empty string.
    EXPECT_EQ(m_crumb.GetItemText(m_c), CString());
    ExpectSound();
}

TEST_F(BreadcrumbTest, WindowTextIsTheSelectedPath)
{
    // A fresh bar's root is "." and selected.
    CVizoBreadcrumb fresh;
    // A second bar is needed because SetUp has already renamed the root of the first.
    ASSERT_TRUE(fresh.Create(CRect(0, 0, 100, 20), &m_host, 8, WS_CHILD));
    EXPECT_EQ(fresh.GetItemText(fresh.GetSelectedItem()), CString(L"."));
    EXPECT_EQ(fresh.GetSelectedItem(), fresh.GetRootItem());
    fresh.DestroyWindow();

    m_crumb.SelectItem(m_c);
    // Root, Alpha, Beta and Gamma have 4 + 5 + 4 + 5 = 18 characters, and three delimiters make
    // 21.
    EXPECT_EQ(m_crumb.SendMessage(WM_GETTEXTLENGTH), 21);
    EXPECT_EQ(WindowText(100), CString(L"Root\\Alpha\\Beta\\Gamma"));
    EXPECT_EQ(m_nLastCopied, 21);
    // A count of 1 has room for the terminator alone, so nothing is copied.
    EXPECT_EQ(WindowText(1), CString());
    EXPECT_EQ(m_nLastCopied, 0);
    // The cut falls wherever the buffer ends, here just after the first delimiter.
    EXPECT_EQ(WindowText(6), CString(L"Root\\"));
    EXPECT_EQ(m_nLastCopied, 5);
    // Setting the window text selects by path: the root is written exactly, the names below it in
    // any case.
    EXPECT_TRUE(m_crumb.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Root\\alpha\\DELTA")));
    EXPECT_EQ(m_crumb.GetItemText(m_crumb.GetSelectedItem()), CString(L"Delta"));
}

TEST_F(BreadcrumbTest, SelectPathMatchesTheRootExactlyAndChildrenInAnyCase)
{
    // The name is a\"b", with both the delimiter and quotes in it. In a path it is wrapped in
    // quotes and its own quotes are doubled, which gives "a\""b""".
    const HBREADCRUMBITEM hOdd = m_crumb.InsertItem(m_b, L"a\\\"b\"", -1);
    // The first token decides the result. If neither the root nor one of its children matches, the
    // call fails; after that an unknown token just ends the walk.
    struct Case {
        const wchar_t* path;
        BOOL result;
        HBREADCRUMBITEM selected;
    } cases[] = {
        {L"Root\\Alpha\\Beta", TRUE, m_b},
        {L"Alpha\\Beta", TRUE, m_b},               // a path may start below the root
        {L"Root\\ALPHA\\bEtA\\gamma", TRUE, m_c},   // later tokens in any case
        {L"root\\Alpha", FALSE, m_a},              // the root's own text only exactly
        {L"Root\\Alpha\\Nowhere\\Gamma", TRUE, m_a}, // an unknown later token: the deepest reached
        {L"Nowhere\\Alpha", FALSE, m_a},
        {L"", FALSE, m_a},
        {L"Root\\Alpha\\Beta\\\"a\\\"\"b\"\"\"", TRUE, hOdd}, // a quoted name with the delimiter and quotes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Every row starts from Alpha, so a failed call shows as a selection that has not moved.
        m_crumb.SelectItem(m_a);
        EXPECT_EQ(m_crumb.SelectPath(c.path, L'\\'), c.result);
        EXPECT_EQ(m_crumb.GetSelectedItem(), c.selected);
    }
    // A child named like the root is reached by its path, not mistaken for the root.
    const HBREADCRUMBITEM hLikeRoot = m_crumb.InsertItem(m_root, L"ROOT");
    // The first token uses up the root by exact match. The second is then looked up among the
    // root's children in any case and finds ROOT.
    EXPECT_TRUE(m_crumb.SelectPath(L"Root\\root", L'\\'));
    EXPECT_EQ(m_crumb.GetSelectedItem(), hLikeRoot);
    // What GetItemPath writes, SelectPath reads back.
    m_crumb.SelectItem(m_root);
    // The selection was moved to the root first, so finding the odd item selected proves that the
    // path was read back.
    EXPECT_TRUE(m_crumb.SelectPath(m_crumb.GetItemPath(hOdd, L'\\'), L'\\'));
    EXPECT_EQ(m_crumb.GetSelectedItem(), hOdd);
    // An empty relative path succeeds, unlike the empty path given to SelectPath above.
    EXPECT_TRUE(m_crumb.SelectRelativePath(L""));
    m_crumb.SelectItem(m_a);
    // The walk starts at the selected item, so beta is looked up among Alpha's children.
    EXPECT_TRUE(m_crumb.SelectRelativePath(L"beta\\gamma"));
    EXPECT_EQ(m_crumb.GetSelectedItem(), m_c);
    ExpectSound();
}

TEST_F(BreadcrumbTest, DeletingTheSelectionsGrandparentNotifiesOnceAndFreesParams)
{
    m_crumb.SelectItem(m_c);
    // Cleared after the selection, so that what is counted below comes from the deletion.
    m_host.codes.clear();
    EXPECT_TRUE(m_crumb.DeleteItem(m_a));
    // Gamma goes with its grandparent Alpha, and the selection falls back to Alpha's parent.
    EXPECT_EQ(m_crumb.GetSelectedItem(), m_root);
    // One report for the whole move, although Gamma, Beta and Alpha all disappear.
    EXPECT_EQ(m_host.Count(BCCN_SELCHANGED), 1);
    // A parent is reported before its children and a whole branch before the next sibling: Alpha,
    // Beta, Gamma, then Delta.
    EXPECT_EQ(m_host.deleted, (std::vector<LPARAM>{1, 2, 3, 4}));
    ExpectSound();
}

TEST_F(BreadcrumbTest, SettingFontsNeverDeletesThem)
{
    // The test owns both fonts. They are locals, so they live until after the last check.
    CFont first, second;
    ASSERT_TRUE(first.CreatePointFont(90, L"Arial"));
    ASSERT_TRUE(second.CreatePointFont(120, L"Arial"));
    m_host.codes.clear();
    m_crumb.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(first.GetSafeHandle()), FALSE);
    m_crumb.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(first.GetSafeHandle()), FALSE);
    // Setting the font already in use is not reported a second time.
    EXPECT_EQ(m_host.Count(NM_FONTCHANGED), 1);
    m_crumb.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(second.GetSafeHandle()), TRUE);
    EXPECT_EQ(m_crumb.SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(second.GetSafeHandle()));
    // A dialog's or the global font outlives the bar.
    EXPECT_EQ(::GetObjectType(first.GetSafeHandle()), static_cast<DWORD>(OBJ_FONT));
    // The second font is the current one here, so this covers a bar destroyed while it still uses
    // a font.
    m_crumb.DestroyWindow();
    EXPECT_EQ(::GetObjectType(second.GetSafeHandle()), static_cast<DWORD>(OBJ_FONT));
}

TEST_F(BreadcrumbTest, ProgressFillsItsShareOfTheWidth)
{
    // Read from the toolkit's global data, so the test follows whatever highlight colour is in
    // force.
    const COLORREF kFill = VIZOGetGlobalData().m_clrHilite;
    CRect rc;
    m_crumb.GetClientRect(rc);
    const HWND h = m_crumb.GetSafeHwnd();
    // With a client 398 pixels wide, 50 percent fills x from 0 to 198 and leaves 199 as the first
    // unfilled one. 150 is handed back as 150, but the fill stops at the full width.
    struct Case {
        int percent;
        int filledTo; // the first x not filled
    } cases[] = {{0, 0}, {50, rc.Width() / 2}, {150, rc.Width()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        m_crumb.SendMessage(BCCM_SETPROGRESS, static_cast<WPARAM>(c.percent));
        EXPECT_EQ(m_crumb.SendMessage(BCCM_GETPROGRESS), c.percent);
        const POINT border{1, 1}; // the client area starts inside the border
        // The last filled pixel and the first unfilled one are checked as a pair, which pins the
        // edge exactly. At 0 percent there is no filled pixel to look at.
        if (c.filledTo > 0)
            EXPECT_EQ(Pixel(h, border.x + c.filledTo - 1, border.y + rc.Height() - 2), kFill);
        // A full bar has no pixel past the fill, so this check is left out for 150.
        if (c.filledTo < rc.Width())
            EXPECT_NE(Pixel(h, border.x + c.filledTo, border.y + rc.Height() - 2), kFill);
    }
}

TEST_F(BreadcrumbTest, ANarrowBarShowsTheSelectionAndTheOverflowButton)
{
    m_crumb.SelectItem(m_c);
    // At 60 pixels there is no room for the ancestors, so the selected item is the one element
    // laid out.
    m_crumb.SetWindowPos(nullptr, 0, 0, 60, 24, SWP_NOMOVE | SWP_NOZORDER);
    const CVizoBreadcrumbLayout& l = Layout();
    ASSERT_EQ(l.m_elements.size(), 1u);
    EXPECT_EQ(l.m_elements[0].hItem, m_c);
    // Even when squeezed, the text keeps a minimum width, scaled by the DPI.
    EXPECT_GE(l.m_elements[0].rectText.Width(), CVizoGlobalUtils::ScaleByDPI(12));
    EXPECT_FALSE(l.m_rectOverflow.IsRectEmpty());
    // The overflow menu lists the hidden ancestors, nearest first, then the root's children.
    m_host.menuAnswer = 1;
    // The host refuses this menu, but it has noted the labels by then, so no menu has to run.
    Click(m_crumb.GetSafeHwnd(), l.m_rectOverflow.CenterPoint().x, 10);
    // The empty label is the separator. Alpha appears twice, as a hidden ancestor and as the
    // root's one child.
    EXPECT_EQ(m_host.menuLabels, (std::vector<CString>{L"Beta", L"Alpha", L"Root", L"", L"Alpha"}));
    ExpectSound();
}

TEST_F(BreadcrumbTest, AVetoedMenuIsNeitherShownNorClosed)
{
    m_crumb.SelectItem(m_b);
    const CVizoBreadcrumbLayout& l = Layout();
    const int nA = l.IndexOf(m_a);
    // The arrow can be clicked only if Alpha has an element of its own; a negative index would
    // mean it has none.
    ASSERT_GE(nA, 0);
    // Copied as a point, so it can be used for both clicks whatever happens to the layout in
    // between.
    const CPoint ptArrow = l.m_elements[static_cast<size_t>(nA)].rectArrow.CenterPoint();
    m_host.codes.clear();
    m_host.menuAnswer = 1;
    Click(m_crumb.GetSafeHwnd(), ptArrow.x, ptArrow.y);
    EXPECT_EQ(m_host.Count(BCCN_MENUOPENING), 1);
    // A menu that did not open has no closing to report.
    EXPECT_EQ(m_host.Count(BCCN_MENUCLOSED), 0);
    // Alpha's children, the one on the selected path among them.
    EXPECT_EQ(m_host.menuLabels, (std::vector<CString>{L"Beta", L"Delta"}));
    // Let through, the menu runs (Escape ends it) and closing is reported.
    m_host.codes.clear();
    m_host.menuAnswer = 0;
    Click(m_crumb.GetSafeHwnd(), ptArrow.x, ptArrow.y);
    EXPECT_EQ(m_host.Count(BCCN_MENUCLOSED), 1);
    // The bar has to drop its open-menu state by the time the click returns.
    EXPECT_FALSE(m_crumb.GetImpl()->IsMenuOpen());
    ExpectSound();
}

// Under the toolkit's menus an item's image comes from the bar: its image
// list's picture for that item, centred; none for an item without one.
TEST_F(BreadcrumbTest, ToolkitMenusTakeTheirImagesFromTheBar)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 1, 1));
    CClientDC dcScreen(nullptr);
    CBitmap red;
    red.CreateCompatibleBitmap(&dcScreen, 16, 16);
    {
        // The inner block ends the DC before the bitmap goes to the image list, since a bitmap
        // selected into a DC cannot be added.
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap* pOld = dc.SelectObject(&red);
        dc.FillSolidRect(0, 0, 16, 16, RGB(255, 0, 0));
        dc.SelectObject(pOld);
    }
    // The cast picks the overload that takes a mask bitmap over the one that takes a mask colour.
    images.Add(&red, static_cast<CBitmap*>(nullptr));
    m_crumb.SendMessage(BCCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.GetSafeHandle()));
    CVizoBreadcrumbItem info;
    info.mask = BCCIF_IMAGE;
    info.iImage = 0;
    m_crumb.SendMessage(BCCM_SETITEM, reinterpret_cast<WPARAM>(m_b), reinterpret_cast<LPARAM>(&info));

    CImageAskingMenus menus;
    // The manager is a global pointer and the one used here is a local, so the old one is kept and
    // put back after the click.
    IVizoContextMenuManager* pSaved = g_pContextMenuManager;
    g_pContextMenuManager = &menus;
    m_crumb.SelectItem(m_b);
    const CVizoBreadcrumbLayout& l = Layout();
    const int nA = l.IndexOf(m_a);
    ASSERT_GE(nA, 0);
    const CPoint ptArrow = l.m_elements[static_cast<size_t>(nA)].rectArrow.CenterPoint();
    // Zero lets the menu through; a refused one would not reach the manager.
    m_host.menuAnswer = 0;
    m_host.codes.clear();
    Click(m_crumb.GetSafeHwnd(), ptArrow.x, ptArrow.y);
    g_pContextMenuManager = pSaved;

    EXPECT_TRUE(menus.bModeWhileTracking);
    EXPECT_FALSE(menus.m_bMenuOwnerImages) << "the mode ends with the menu";
    // The size comes from the image list, which was created with 16 by 16 images.
    EXPECT_EQ(menus.sizeAsked, CSize(16, 16));
    // Beta (image 0) and Delta (none).
    EXPECT_EQ(menus.centres, (std::vector<COLORREF>{RGB(255, 0, 0), RGB(255, 255, 255)}));
    // The image list is a local while the bar lives on until TearDown, so the bar has to let go of
    // it here.
    m_crumb.SendMessage(BCCM_SETIMAGELIST, 0, 0);
}

TEST_F(BreadcrumbTest, ClickingAnItemSelectsItUnlessReleasedElsewhere)
{
    m_crumb.SelectItem(m_c);
    const HWND h = m_crumb.GetSafeHwnd();
    // Copied, because the clicks below may make the bar lay itself out again.
    CRect rectA = Layout().m_elements[static_cast<size_t>(Layout().IndexOf(m_a))].rectText;
    Down(h, rectA.CenterPoint().x, rectA.CenterPoint().y);
    Up(h, 200, 40); // off the bar: the capture brings it back
    EXPECT_EQ(m_crumb.GetSelectedItem(), m_c);
    // Moves the clock on so that the next press is not taken together with the first one as a
    // double click.
    PlatformAdvanceClock(2000);
    Down(h, rectA.CenterPoint().x, rectA.CenterPoint().y);
    Up(h, rectA.CenterPoint().x, rectA.CenterPoint().y);
    EXPECT_EQ(m_crumb.GetItemText(m_crumb.GetSelectedItem()), CString(L"Alpha"));
    ExpectSound();
}

TEST_F(BreadcrumbTest, KeysMoveTheHotElementAndEnterSelectsIt)
{
    m_crumb.SelectItem(m_c);
    m_crumb.SetFocus();
    Pump();
    // The elements are Root 0, Alpha 1, Beta 2 and Gamma 3, which are the hot indexes checked
    // below.
    CVizoBreadcrumbImpl* pImpl = m_crumb.GetImpl();
    // The focus puts the hot element on the first text: the root, not
    // selected, shows its arrow alone, so Alpha.
    EXPECT_EQ(pImpl->GetHotIndex(), 1);
    Key(VK_LEFT);
    EXPECT_EQ(pImpl->GetHotIndex(), 0);
    Key(VK_LEFT); // nothing before it and no overflow button: the selection's element
    EXPECT_EQ(pImpl->GetHotIndex(), 3);
    Key(VK_RIGHT); // past the last: back to the first text
    EXPECT_EQ(pImpl->GetHotIndex(), 1);
    Key(VK_RIGHT);
    Key(VK_RETURN);
    // The second VK_RIGHT went from Alpha at 1 to Beta at 2, and Enter took Beta.
    EXPECT_EQ(m_crumb.GetSelectedItem(), m_b);
    ExpectSound();
}

TEST_F(BreadcrumbTest, TheInPlaceEditorTakesAPath)
{
    m_crumb.SelectItem(m_a);
    m_crumb.SetFocus();
    Pump();
    Key(VK_F2);
    CVizoEdit* pEdit = m_crumb.GetInplaceEdit();
    ASSERT_NE(pEdit, nullptr);
    CString str;
    pEdit->GetWindowText(str);
    // The editor opens with the full path of the selection, not just the item's own name.
    EXPECT_EQ(str, CString(L"Root\\Alpha"));
    // Empty: the editor stays.
    pEdit->SetWindowText(L"");
    Key(VK_RETURN);
    // The same pointer shows that the first editor stayed and was not closed and replaced.
    ASSERT_EQ(m_crumb.GetInplaceEdit(), pEdit);
    pEdit->SetWindowText(L"Root\\alpha\\beta\\gamma");
    Key(VK_RETURN);
    EXPECT_EQ(m_crumb.GetInplaceEdit(), nullptr);
    EXPECT_EQ(m_crumb.GetSelectedItem(), m_c);
    // Escape closes it, nothing applied, and the parent gets the focus.
    Key(VK_SPACE);
    // Space opens the editor just as F2 does.
    ASSERT_NE(m_crumb.GetInplaceEdit(), nullptr);
    // A valid path, so if Escape applied it the selection would move to the root and the check
    // below would notice.
    m_crumb.GetInplaceEdit()->SetWindowText(L"Root");
    Key(VK_ESCAPE);
    EXPECT_EQ(m_crumb.GetInplaceEdit(), nullptr);
    EXPECT_EQ(m_crumb.GetSelectedItem(), m_c);
    EXPECT_EQ(::GetFocus(), m_host.GetSafeHwnd());
}

TEST_F(BreadcrumbTest, AReadOnlyTemplateEditOffersNoEditor)
{
    // The bar turns the edit control's style bits into its own: no ES_READONLY becomes
    // BCCS_EDITABLE, ES_WANTRETURN becomes BCCS_WANTRETURN, and ES_AUTOHSCROLL is dropped. General
    // window styles such as WS_TABSTOP stay.
    struct Case {
        DWORD style;
        DWORD expected;
    } cases[] = {
        {WS_CHILD | ES_READONLY | ES_WANTRETURN | WS_TABSTOP, WS_CHILD | BCCS_WANTRETURN | WS_TABSTOP},
        {WS_CHILD | ES_AUTOHSCROLL, WS_CHILD | BCCS_EDITABLE},
    };
    for (const Case& c : cases) {
        // As a dialog template makes it: a plain window of the Edit class.
        const HWND h = ::CreateWindowExW(0, L"Edit", L"", c.style, 0, 0, 100, 20, m_host.GetSafeHwnd(), nullptr, nullptr, nullptr);
        ASSERT_NE(h, nullptr);
        CVizoBreadcrumb crumb;
        ASSERT_TRUE(crumb.SubclassWindow(h));
        // WS_CLIPSIBLINGS is masked out, so the result does not depend on whether window creation
        // added it.
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(h, GWL_STYLE)) & ~static_cast<DWORD>(WS_CLIPSIBLINGS), c.expected);
        crumb.DestroyWindow();
    }
}

TEST_F(BreadcrumbTest, AccessibilityNamesTheControlAndTheSelection)
{
    m_crumb.SelectItem(m_b);
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    // CHILDID_SELF asks about the control as a whole and not one of its parts.
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr, value = nullptr;
    ASSERT_EQ(m_crumb.get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"Breadcrumb Control");
    ASSERT_EQ(m_crumb.get_accValue(self, &value), S_OK);
    // The value is the selected item's own text, without the path that leads to it.
    EXPECT_STREQ(value, L"Beta");
    VARIANT role;
    ASSERT_EQ(m_crumb.get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, 22);
    // Strings returned through these interfaces belong to the caller.
    SysFreeString(name);
    SysFreeString(value);
}

} // namespace breadcrumb_test
