// The backstage view and its panel: which page opens first, switching
// pages, the page area, the refused generic Add, and the view over a real
// frame: the frame's other children hidden and given back in their order,
// the ribbon in backstage mode, Escape closing it, the recent page's lists.
#include "FrameTestFixture.h"

#include "VizoBackstagePropertySheetCtrl.h"
#include "VizoListBox.h"
#include "VizoPageTransitionManager.h"
#include "VizoPropertyPage.h"
#include "VizoPropertySheet.h"
#include "VizoRecentFilesListBox.h"
#include "VizoRibbonBackstagePageRecent.h"
#include "VizoRibbonBackstageView.h"
#include "VizoRibbonBackstageViewItemForm.h"
#include "VizoRibbonBackstageViewItemPropertySheet.h"
#include "VizoRibbonBackstageViewPanel.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonMainButton.h"
#include "toolkit_resource.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

// Both kinds of pointer are borrowed from the panel that returned them. Nothing here deletes them,
// so use them only while that panel is alive.
struct BackstageItems {
    CVizoRibbonButton* command = nullptr;
    // Indexed by page alone. The command takes element 0 of the panel, so pages[0] is element 1
    // there and pages[2] is element 3.
    std::vector<CVizoRibbonButton*> pages;
};

// [command, A, B, C]; the pages are forms without a template.
BackstageItems FillBackstage(CVizoRibbonBackstageViewPanel& panel)
{
    BackstageItems items;
    items.command = panel.AddCommand(501, L"&Save");
    // The ampersands stay part of the stored text, so tests that compare an item's text must spell
    // them out, as in L"&Info".
    for (LPCTSTR name : {L"&Info", L"&Recent", L"&Help"})
        items.pages.push_back(panel.AddPage(name, new CVizoRibbonBackstageViewItemForm(0, nullptr)));
    return items;
}

// A ribbon whose backstage view slides between two recent pages for 200 ms.
// Animations inside windows are off as the system starts: on while it lives.
struct SlidingBackstage {
    // As the first member this is constructed before the ribbon, panel and view exist and
    // destroyed after all of them, so the setting holds for the whole life of the backstage.
    struct ClientAreaAnimation {
        // This action takes the flag in the pointer argument itself, not through it, hence the 1
        // cast to a pointer here and the null pointer for "off" below. The last argument 0 neither
        // stores the setting in the profile nor broadcasts the change.
        ClientAreaAnimation() { ::SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<PVOID>(1), 0); }
        ~ClientAreaAnimation() { ::SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, nullptr, 0); }
    } animation;
    CVizoRibbonBar* pRibbon = nullptr; // deleted after its window
    // The destructor's body runs before any member is destroyed, so the ribbon's window and object
    // go while the panel and the main button still exist.
    CVizoRibbonBackstageViewPanel panel;
    CVizoRibbonMainButton mainButton;
    CVizoRibbonBackstageView* pView = nullptr; // deletes itself with its window

    // Builds ribbon, main button, panel and view in that order and reports failure instead of
    // asserting, so a test can write ASSERT_TRUE(b.Open(MakeFrame())) and have a null frame caught
    // by the same check.
    bool Open(CTestFrame* pFrame)
    {
        if (pFrame == nullptr)
            return false;
        // Stored in the member before Create is tried, so the destructor deletes the bar even when
        // Open gives up on the next line.
        pRibbon = new CVizoRibbonBar;
        if (!pRibbon->Create(pFrame))
            return false;
        pFrame->AddControlBar(pRibbon);
        pFrame->RecalcLayout();
        // Both values are set on the ribbon, not on the panel or the view: a switch takes its
        // effect and duration from the bar.
        pRibbon->m_nBackstageTransitionEffect = CVizoPageTransitionManager::TransitionSlide;
        pRibbon->m_nBackstageTransitionTime = 200;
        mainButton.SetParentRibbonBar(pRibbon);
        panel.SetMainButton(&mainButton);
        // Both pages use the same dialog template and class, so a switch has a real window on each
        // side and the two differ only by their entry in the left pane.
        for (LPCTSTR name : {L"Recent", L"Older"})
            panel.AddPage(name, new CVizoRibbonBackstageViewItemForm(IDD_VIZO_RIBBON_BACKSTAGE_RECENT,
                                                                     RUNTIME_CLASS(CVizoRibbonBackstagePageRecent)));
        // The view is created directly here, without the ribbon's own opening call, so tests reach
        // it through pView. After the view has closed that pointer dangles and must not be used.
        pView = new CVizoRibbonBackstageView(pRibbon, &panel);
        return pView->Create() != FALSE;
    }
    ~SlidingBackstage()
    {
        // Null when Open was refused a frame. The view is not deleted here, as it goes with its
        // window; tests that keep it open close it themselves before this runs.
        if (pRibbon != nullptr) {
            pRibbon->DestroyWindow();
            delete pRibbon;
        }
    }
};

// Lets a panel be laid out without a window: the memory DC serves for measuring, and Layout stands
// for what a view would do when it is sized.
class RibbonBackstageTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // A null source DC gives a memory DC that matches the screen.
        m_dc.CreateCompatibleDC(nullptr);
    }
    // The default right edge of 800 is a number the tests rely on: the page area is expected to
    // reach exactly that far.
    void Layout(CVizoRibbonBackstageViewPanel& panel, const CRect& rect = CRect(0, 0, 800, 500))
    {
        panel.Reposition(&m_dc, rect);
    }
    CDC m_dc;
};

} // namespace

TEST_F(RibbonBackstageTest, FirstPageIsTheRequestedOneCountingPagesOnly)
{
    // The bar has no window. The panel finds it through the main button, and the bar serves here
    // only to carry the requested page number.
    CVizoRibbonBar bar;
    CVizoRibbonMainButton mainButton;
    mainButton.SetParentRibbonBar(&bar);

    struct Case {
        // Counted among the pages and not among the panel's elements: in [command, A, B, C] a
        // request of 2 means C, while element 2 of the panel is B.
        int nRequested;
        BOOL bDisableC;
        int nExpected; // index into the pages, -1: none
    };
    const Case cases[] = {
        {2, FALSE, 2}, // page 2 of [command, A, B, C] is C
        {-1, FALSE, 0}, // none asked: the first enabled page
        {2, TRUE, 0},  // the requested page is disabled: the first enabled one
        {7, FALSE, 0}, // out of range
    };
    for (const Case& c : cases) {
        // A fresh panel for each case, because the choice of a first page is made at layout while
        // nothing is selected yet. A reused panel would carry over the page of the case before.
        CVizoRibbonBackstageViewPanel panel;
        panel.SetMainButton(&mainButton);
        const BackstageItems items = FillBackstage(panel);
        // The disabled state and the request on the next line must both be in place before Layout,
        // since that is where the page is picked.
        items.pages[2]->m_bIsDisabled = c.bDisableC;
        bar.SetDefaultBackstagePage(c.nRequested);
        Layout(panel);
        ASSERT_TRUE(panel.HasSelectedItem()) << c.nRequested;
        EXPECT_EQ(panel.GetSelectedItem(), items.pages[static_cast<size_t>(c.nExpected)]) << c.nRequested;
        EXPECT_TRUE(panel.GetSelectedItem()->IsChecked());
        // The command stands first in the panel, so this would catch a choice that took element 0
        // for the first page.
        EXPECT_FALSE(items.command->IsChecked());
    }
    bar.SetDefaultBackstagePage(-1);
}

TEST_F(RibbonBackstageTest, NoPageNoSelectionAndGenericAddRefused)
{
    CVizoRibbonBackstageViewPanel panel;
    panel.AddCommand(501, L"&Save");
    // The test keeps ownership of this button: the panel refuses it, so the count stays at the one
    // command and the test deletes the button itself.
    auto* pStray = new CVizoRibbonButton(502, L"Stray");
    panel.Add(pStray);
    EXPECT_EQ(panel.GetCount(), 1) << "the generic Add leaves the panel unchanged";
    delete pStray;
    // With only a command in the panel, layout has nothing to open and must leave the selection
    // empty instead of falling back to the command.
    Layout(panel);
    EXPECT_FALSE(panel.HasSelectedItem());
}

TEST_F(RibbonBackstageTest, PagesSwitchAndTheAreaStartsRightOfTheLeftPane)
{
    CVizoRibbonBackstageViewPanel panel;
    const BackstageItems items = FillBackstage(panel);
    Layout(panel);
    // No main button is set here, so there is no bar to ask for a page, and layout settles on the
    // first one.
    ASSERT_EQ(panel.GetSelectedItem(), items.pages[0]);
    // The button is the entry in the left pane; the page belonging to it is its companion element.
    // Selection works with the buttons, while the page's rectangle and window are found on the
    // companion.
    auto* pPageA = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewItemForm, items.pages[0]->GetCompanionElement());
    auto* pPageB = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewItemForm, items.pages[1]->GetCompanionElement());
    ASSERT_NE(pPageA, nullptr);
    ASSERT_NE(pPageB, nullptr);
    EXPECT_GT(panel.GetLeftPaneRect().Width(), 0);
    // The two areas share an edge with neither gap nor overlap. The width check before it keeps
    // this from passing with an empty left pane.
    EXPECT_EQ(panel.GetPageRect().left, panel.GetLeftPaneRect().right);
    EXPECT_EQ(panel.GetPageRect().right, 800);

    // The refusal must also leave the selection alone, so that the switch to B which follows
    // starts from A.
    EXPECT_FALSE(panel.SelectItem(items.command)) << "a plain command has no page";
    EXPECT_TRUE(panel.SelectItem(items.pages[1]));
    EXPECT_EQ(panel.GetSelectedItem(), items.pages[1]);
    // The checks move with the selection: the old entry is released in the same call that marks
    // the new one.
    EXPECT_FALSE(items.pages[0]->IsChecked());
    EXPECT_TRUE(items.pages[1]->IsChecked());
    EXPECT_TRUE(pPageA->GetRect().IsRectEmpty()) << "the old page is put away";

    // Page only: no left column.
    CVizoRibbonBackstageViewPanel pageOnly;
    FillBackstage(pageOnly);
    // Set before the layout that has to honour it. The page area then starts at 0 instead of at
    // the right edge of a left pane.
    pageOnly.SetPageOnly(TRUE);
    Layout(pageOnly);
    EXPECT_EQ(pageOnly.GetPageRect().left, 0);
}

TEST_F(RibbonBackstageTest, PageCopiesKeepTheirSettingsButNotTheirWindow)
{
    CVizoRibbonBackstageViewItemForm page(IDD_VIZO_RIBBON_BACKSTAGE_RECENT, RUNTIME_CLASS(CVizoRibbonBackstagePageRecent),
                                          CSize(120, 80));
    // Option value 1 asks for the places column without pins, as the cases of
    // OptionsPickColumnsAndPins show.
    page.SetRecentPageOptions(1);
    page.SetPrintZoom(250);
    page.SetText(L"Recent");
    // Built with the default constructor, so the template, class, sizes and options compared below
    // can have come only from CopyFrom.
    CVizoRibbonBackstageViewItemForm copy;
    copy.CopyFrom(page);
    EXPECT_EQ(copy.GetDlgTemplateID(), static_cast<UINT>(IDD_VIZO_RIBBON_BACKSTAGE_RECENT));
    EXPECT_EQ(copy.GetDlgClass(), RUNTIME_CLASS(CVizoRibbonBackstagePageRecent));
    EXPECT_EQ(copy.GetWatermarkSize(), CSize(120, 80));
    EXPECT_EQ(copy.GetRecentPageOptions(), 1u);
    EXPECT_EQ(copy.GetPrintZoom(), 250);
    EXPECT_EQ(copy.GetPageWnd(), nullptr);
    EXPECT_FALSE(copy.CanBeAddedToQuickAccessToolbar());

    CVizoAccessibilityData data;
    // An element with no text of its own: its accessible name falls back to a general one, and
    // with no window it is reported as invisible.
    CVizoRibbonBackstageViewItemForm untitled;
    ASSERT_TRUE(untitled.FillAccData(nullptr, data));
    EXPECT_EQ(data.m_strAccName, CString(L"Ribbon Backstage View"));
    EXPECT_EQ(data.m_nAccRole, ROLE_SYSTEM_PANE);
    EXPECT_EQ(static_cast<DWORD>(data.m_nAccState), static_cast<DWORD>(STATE_SYSTEM_INVISIBLE));
}

TEST_F(RibbonBackstageTest, ViewHidesTheFrameAndGivesItBackOnEscape)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    auto* pRibbon = new CVizoRibbonBar; // deleted after its window
    ASSERT_TRUE(pRibbon->Create(pFrame));
    pFrame->AddControlBar(pRibbon);
    // A status-bar stand-in and a hidden child that must stay hidden.
    CWnd status, hidden;
    // Created after the frame's view and visible, so it must be hidden while the backstage is open
    // and shown again afterwards.
    ASSERT_TRUE(status.Create(AfxRegisterWndClass(0), L"status", WS_CHILD | WS_VISIBLE, CRect(0, 560, 800, 580), pFrame, 900));
    // Created without WS_VISIBLE. The backstage must not record it, or closing would show a window
    // that was hidden before the view opened.
    ASSERT_TRUE(hidden.Create(AfxRegisterWndClass(0), L"hidden", WS_CHILD, CRect(0, 0, 10, 10), pFrame, 901));
    pFrame->RecalcLayout();
    Pump();

    CVizoRibbonBackstageViewPanel panel;
    CVizoRibbonMainButton mainButton;
    mainButton.SetParentRibbonBar(pRibbon);
    panel.SetMainButton(&mainButton);
    FillBackstage(panel);
    panel.AddPage(L"Recent", new CVizoRibbonBackstageViewItemForm(IDD_VIZO_RIBBON_BACKSTAGE_RECENT,
                                                                   RUNTIME_CLASS(CVizoRibbonBackstagePageRecent)));

    auto* pView = new CVizoRibbonBackstageView(pRibbon, &panel); // deletes itself with its window
    ASSERT_TRUE(pView->Create());
    // The handle is kept because Escape destroys the window and the view object with it. IsWindow
    // can still be asked about the handle, while pView may no longer be touched.
    const HWND hView = pView->GetSafeHwnd();
    Pump();
    EXPECT_TRUE(pRibbon->IsBackstageMode());
    // Only the identity of the two pointers is compared; the cast bridges the differing pointer
    // types.
    EXPECT_EQ(reinterpret_cast<CWnd*>(pFrame->GetFrameImpl().GetBackstageView()), pView);
    EXPECT_FALSE(::IsWindowVisible(m_hView));
    EXPECT_FALSE(::IsWindowVisible(status.GetSafeHwnd()));
    // The ribbon is the one visible child that is spared: it stays on screen in backstage mode and
    // is missing from the list of hidden windows below.
    EXPECT_TRUE(::IsWindowVisible(pRibbon->GetSafeHwnd()));
    // In z-order, the newest child on top.
    EXPECT_EQ(pView->GetHiddenWindows(), (std::vector<HWND>{status.GetSafeHwnd(), m_hView}));

    CRect rectClient, rectView;
    pFrame->GetClientRect(rectClient);
    ::GetWindowRect(hView, &rectView);
    // GetWindowRect answers in screen coordinates, so the rectangle is brought into the frame's
    // client area before it is compared. The top edge is not compared, because the ribbon keeps
    // room above the view.
    pFrame->ScreenToClient(&rectView);
    EXPECT_EQ(rectView.left, 0);
    EXPECT_EQ(rectView.right, rectClient.right);
    EXPECT_EQ(rectView.bottom, rectClient.bottom);

    ::SetFocus(hView);
    // Keyboard input goes to the focused window, which is why the view is given the focus just
    // before.
    Key(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(::IsWindow(hView));
    EXPECT_FALSE(pRibbon->IsBackstageMode());
    EXPECT_EQ(pFrame->GetFrameImpl().GetBackstageView(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(m_hView));
    EXPECT_TRUE(::IsWindowVisible(status.GetSafeHwnd()));
    EXPECT_FALSE(::IsWindowVisible(hidden.GetSafeHwnd()));
    status.DestroyWindow();
    hidden.DestroyWindow();
    // The window goes first and the object after it, while the main button and the panel on the
    // stack still exist.
    pRibbon->DestroyWindow();
    delete pRibbon;
}

TEST_F(RibbonBackstageTest, APageSwitchSlidesForTheTimeTheRibbonGives)
{
    SlidingBackstage b;
    ASSERT_TRUE(b.Open(MakeFrame()));
    Pump();
    CVizoRibbonBar* pRibbon = b.pRibbon;
    CVizoRibbonBackstageView* pView = b.pView;
    const HWND hView = pView->GetSafeHwnd();
    // The view shows its own copy of the panel, so items have to be taken from this copy; those of
    // b.panel are not the ones on the screen.
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pView->GetPanel());
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->GetCount(), 2);
    CVizoBaseRibbonElement* pFirst = pCopy->GetElement(0);
    CVizoBaseRibbonElement* pSecond = pCopy->GetElement(1);
    ASSERT_EQ(pCopy->GetSelectedItem(), pFirst);
    // Gives the page's window handle, or null when the item has no form page or the page has no
    // window yet. The second page may still be without one before its first showing.
    auto pageWnd = [](CVizoBaseRibbonElement* pItem) {
        auto* pPage = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewItemForm, pItem->GetCompanionElement());
        return pPage != nullptr && pPage->GetPageWnd() != nullptr ? pPage->GetPageWnd()->GetSafeHwnd() : nullptr;
    };
    ASSERT_NE(pageWnd(pFirst), nullptr);

    // The click starts the slide: the old page stays selected meanwhile.
    CPoint pt = pSecond->GetRect().CenterPoint();
    ::ClientToScreen(hView, &pt);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    ASSERT_TRUE(pCopy->IsRunning());
    // During the slide the two states differ on purpose: the entry clicked is checked at once,
    // while the selection changes only when the slide is over. Code that asks for the selected
    // item meanwhile gets the old page.
    EXPECT_EQ(pCopy->GetSelectedItem(), pFirst);
    EXPECT_TRUE(pSecond->IsChecked());
    // The page's window is hidden while drawn frames take its place; left visible, it would cover
    // the moving picture.
    EXPECT_FALSE(::IsWindowVisible(pageWnd(pFirst)));

    // Past its time the next tick completes the switch.
    ::Sleep(250);
    // The sleep of 250 ms outlasts the 200 ms of the slide in real time, and moving the test clock
    // by one frame period makes a tick due that can notice it.
    PlatformAdvanceClock(CVizoPageTransitionManager::kFramePeriodMs);
    Pump();
    EXPECT_FALSE(pCopy->IsRunning());
    EXPECT_EQ(pCopy->GetSelectedItem(), pSecond);
    ASSERT_NE(pageWnd(pSecond), nullptr);
    EXPECT_TRUE(::IsWindowVisible(pageWnd(pSecond)));
    EXPECT_FALSE(pFirst->IsChecked());

    // Effect none: at once.
    pRibbon->m_nBackstageTransitionEffect = CVizoPageTransitionManager::TransitionNone;
    pt = pFirst->GetRect().CenterPoint();
    ::ClientToScreen(hView, &pt);
    // Puts enough time between this click and the last one that the two are not taken for a double
    // click.
    PlatformAdvanceClock(2000);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    // No sleep and no clock step come between the click and this check, so the switch must have
    // been completed while the click was handled.
    EXPECT_FALSE(pCopy->IsRunning());
    EXPECT_EQ(pCopy->GetSelectedItem(), pFirst);

    // The view is closed while ribbon and panel are alive; the destructor of b then has only the
    // ribbon left to take down.
    pView->SendMessage(WM_CLOSE);
    Pump();
}

namespace {

// Hosts the recent page's dialog in a bare popup window, without frame, ribbon or backstage, so
// its options and layout can be tested alone.
class RecentPageTest : public RibbonBackstageTest {
protected:
    void SetUp() override
    {
        RibbonBackstageTest::SetUp();
        // A system colour index plus one is the form in which a window class accepts a system
        // colour in place of a brush.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                    L"host", WS_POPUP | WS_VISIBLE, 50, 50, 800, 600, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The host goes before the base fixture takes down what it set up.
        m_host.DestroyWindow();
        RibbonBackstageTest::TearDown();
    }
    // Gives a child's place in the dialog's client coordinates, so rectangles taken before and
    // after a resize, or of two children, can be compared directly. The dialog must have a child
    // with this ID.
    CRect ChildRect(CWnd& dlg, UINT nID)
    {
        CRect rect;
        dlg.GetDlgItem(static_cast<int>(nID))->GetWindowRect(rect);
        dlg.ScreenToClient(&rect);
        return rect;
    }
    CWnd m_host;
};

} // namespace

TEST_F(RecentPageTest, OptionsPickColumnsAndPins)
{
    struct Case {
        UINT nOptions;
        BOOL bPlaces;
        BOOL bPins;
    };
    // The options are two independent bits: 1 shows the places column and 2 shows the pins. So 3
    // gives both, 0 neither, and 2 gives pins in a single column.
    for (const Case& c : {Case{3, TRUE, TRUE}, Case{1, TRUE, FALSE}, Case{0, FALSE, FALSE}, Case{2, FALSE, TRUE}}) {
        CVizoRibbonBackstagePageRecent page;
        // Given before Create, so the dialog already knows its columns and pins when its controls
        // are set up.
        page.SetOptions(c.nOptions);
        ASSERT_TRUE(page.Create(IDD_VIZO_RIBBON_BACKSTAGE_RECENT, &m_host));
        // Which list holds folders does not depend on the options: the places list is in folders
        // mode even in the cases where it is not shown.
        EXPECT_TRUE(page.m_wndRecentPlaces.IsFoldersMode());
        EXPECT_FALSE(page.m_wndRecentDocs.IsFoldersMode());
        EXPECT_EQ(page.m_wndRecentDocs.HasPins(), c.bPins) << c.nOptions;
        for (UINT nID : {IDC_VIZO_RECENT_PLACES_LABEL, IDC_VIZO_RECENT_PLACES_LINE, IDC_VIZO_RECENT_PLACES_LIST,
                         IDC_VIZO_RECENT_SEPARATOR}) {
            CWnd* pWnd = page.GetDlgItem(static_cast<int>(nID));
            ASSERT_NE(pWnd, nullptr);
            // The label is checked by its enabled state alone. Its text is drawn by the page, as
            // PrintedPageShowsItsHeadings tests, so its visible style is not what decides. For the
            // others the style bit is read, because IsWindowVisible would also depend on the
            // parents.
            if (nID != IDC_VIZO_RECENT_PLACES_LABEL)
                EXPECT_EQ((pWnd->GetStyle() & WS_VISIBLE) != 0, c.bPlaces != FALSE) << c.nOptions << " " << nID;
            EXPECT_EQ(pWnd->IsWindowEnabled() != FALSE, c.bPlaces != FALSE) << c.nOptions << " " << nID;
        }
        // Without places the documents list is stretched to the right edge of the hidden places
        // list, which still has a rectangle to compare with.
        if (!c.bPlaces)
            EXPECT_EQ(ChildRect(page, IDC_VIZO_RECENT_DOCS_LIST).right, ChildRect(page, IDC_VIZO_RECENT_PLACES_LIST).right)
                << "one column across the page";
        page.DestroyWindow();
    }
}

TEST_F(RecentPageTest, ResizingSplitsTheWidthBetweenTheColumns)
{
    CVizoRibbonBackstagePageRecent page;
    // Option 1 shows both columns, without which there would be no width to share.
    page.SetOptions(1);
    ASSERT_TRUE(page.Create(IDD_VIZO_RIBBON_BACKSTAGE_RECENT, &m_host));
    CRect rectPage;
    page.GetWindowRect(rectPage);
    const CRect docs = ChildRect(page, IDC_VIZO_RECENT_DOCS_LIST);
    const CRect places = ChildRect(page, IDC_VIZO_RECENT_PLACES_LIST);
    // The flags make the call ignore the position and the null window, so only the size changes:
    // 100 wider and 40 higher.
    page.SetWindowPos(nullptr, 0, 0, rectPage.Width() + 100, rectPage.Height() + 40, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    const CRect docs2 = ChildRect(page, IDC_VIZO_RECENT_DOCS_LIST);
    const CRect places2 = ChildRect(page, IDC_VIZO_RECENT_PLACES_LIST);
    // The 100 extra pixels are halved: the documents list grows by 50, the places list moves right
    // by those 50 and grows by the other 50. The extra height is not shared, as the columns stand
    // side by side.
    EXPECT_EQ(docs2.Width(), docs.Width() + 50);
    EXPECT_EQ(docs2.Height(), docs.Height() + 40);
    EXPECT_EQ(places2.left, places.left + 50);
    EXPECT_EQ(places2.Width(), places.Width() + 50);
    page.DestroyWindow();
}

TEST_F(RecentPageTest, PrintedPageShowsItsHeadings)
{
    CVizoRibbonBackstagePageRecent page;
    page.SetOptions(1);
    ASSERT_TRUE(page.Create(IDD_VIZO_RIBBON_BACKSTAGE_RECENT, &m_host));
    CRect rectClient;
    page.GetClientRect(rectClient);
    // The label control marks where the heading belongs, so its rectangle is the place to look for
    // drawn text.
    const CRect heading = ChildRect(page, IDC_VIZO_RECENT_PLACES_LABEL);

    CClientDC screen(&page);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    // Made compatible with the window's DC and not with the new memory DC, which still holds a
    // one-bit bitmap and would give a monochrome one.
    bmp.CreateCompatibleBitmap(&screen, rectClient.Width(), rectClient.Height());
    CBitmap* pOld = dc.SelectObject(&bmp);
    // Counts the pixels of the heading's rectangle that are no longer white after the page has
    // printed itself. The message goes to the page alone and no flag asks for its children, so any
    // ink found is the page's own drawing.
    auto inkInHeading = [&](LPARAM flags) {
        // Cleared on each call, or the ink of the first count would still be there in the second,
        // which expects none.
        dc.FillSolidRect(rectClient, RGB(255, 255, 255));
        page.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), flags);
        int n = 0;
        for (int y = heading.top; y < heading.bottom; ++y)
            for (int x = heading.left; x < heading.right; ++x)
                n += dc.GetPixel(x, y) != RGB(255, 255, 255);
        return n;
    };
    // A threshold well above zero asks for real text and not just a stray pixel or two.
    EXPECT_GT(inkInHeading(PRF_CLIENT), 20) << "the heading is drawn by the page";
    EXPECT_EQ(inkInHeading(PRF_NONCLIENT), 0);
    // The bitmap is taken out of the DC before both are destroyed at the end of the test.
    dc.SelectObject(pOld);
    page.DestroyWindow();
}

TEST_F(RibbonBackstageTest, BarOpensItsBackstageWithTheRequestedPage)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    auto* pRibbon = new CVizoRibbonBar; // deleted after its window
    ASSERT_TRUE(pRibbon->Create(pFrame));
    pFrame->AddControlBar(pRibbon);
    auto* pPanel = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pRibbon->AddBackstageCategory(L"&File"));
    ASSERT_NE(pPanel, nullptr);
    pPanel->AddCommand(501, L"&Save");
    pPanel->AddPage(L"&Info", new CVizoRibbonBackstageViewItemForm(0, nullptr));
    auto* pRecentForm = new CVizoRibbonBackstageViewItemForm(IDD_VIZO_RIBBON_BACKSTAGE_RECENT,
                                                             RUNTIME_CLASS(CVizoRibbonBackstagePageRecent));
    // Set on the source form and read back from the dialog further down, so the value has to
    // survive two steps: the copy of the panel and the creation of the dialog.
    pRecentForm->SetRecentPageOptions(CVizoRibbonBackstagePageRecent::kShowPins);
    pPanel->AddPage(L"&Recent", pRecentForm);
    pFrame->RecalcLayout();
    Pump();

    // Counted among the pages of [Save, Info, Recent], so 1 is Recent; as an element index it
    // would be Info. It is set before opening, when the first page is chosen.
    pRibbon->SetDefaultBackstagePage(1);
    ASSERT_TRUE(pRibbon->OpenBackstageView());
    Pump();
    CVizoRibbonBackstageView* pView = pRibbon->m_pBackstageView;
    ASSERT_NE(pView, nullptr);
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pView->GetPanel());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, pPanel) << "the view works on a copy";
    ASSERT_TRUE(pCopy->HasSelectedItem());
    EXPECT_EQ(pCopy->GetSelectedItem()->GetText(), CString(L"&Recent"));
    auto* pPage = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewItemForm, pCopy->GetSelectedItem()->GetCompanionElement());
    ASSERT_NE(pPage, nullptr);
    auto* pRecent = DYNAMIC_DOWNCAST(CVizoRibbonBackstagePageRecent, pPage->GetPageWnd());
    ASSERT_NE(pRecent, nullptr) << "the page's dialog is made when it is shown";
    // The dialog is a child of the view, not of the frame or the ribbon, so it goes with the
    // view's window.
    EXPECT_EQ(pRecent->GetParent(), pView);
    EXPECT_TRUE(pRecent->IsWindowVisible());
    EXPECT_EQ(pRecent->GetOptions(), static_cast<UINT>(CVizoRibbonBackstagePageRecent::kShowPins));
    EXPECT_TRUE(pRecent->GetImpl().m_bBackstageMode);
    EXPECT_EQ(pRecentForm->GetPageWnd(), nullptr) << "the source page never gets a window";

    // The view deletes itself with its window, so pView, pCopy, pPage and pRecent are all dead
    // after this. Only the ribbon and the source panel are used from here on.
    pView->SendMessage(WM_CLOSE);
    Pump();
    // The ribbon must drop its pointer when the view goes, or the next opening would meet a
    // deleted object.
    EXPECT_EQ(pRibbon->m_pBackstageView, nullptr);
    EXPECT_FALSE(pRibbon->IsBackstageMode());
    pRibbon->SetDefaultBackstagePage(-1);
    pRibbon->DestroyWindow();
    delete pRibbon;
}

TEST_F(RibbonBackstageTest, APageSlidesWithItsLists)
{
    SlidingBackstage b;
    ASSERT_TRUE(b.Open(MakeFrame()));
    Pump();
    CVizoRibbonBackstageView* pView = b.pView;
    const HWND hView = pView->GetSafeHwnd();
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pView->GetPanel());
    ASSERT_NE(pCopy, nullptr);
    auto* pForm = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewItemForm, pCopy->GetElement(0)->GetCompanionElement());
    ASSERT_NE(pForm, nullptr);
    auto* pPage = DYNAMIC_DOWNCAST(CVizoRibbonBackstagePageRecent, pForm->GetPageWnd());
    ASSERT_NE(pPage, nullptr);
    // The list is given items so that the comparison covers drawn text and not just an empty box.
    pPage->m_wndRecentDocs.AddItem(L"/tmp/a/report.txt", 0);
    pPage->m_wndRecentDocs.AddItem(L"/tmp/b/list.txt", 0);
    Pump();

    // The recent-documents list as the screen shows it, border and items.
    CRect rectPage, rectList;
    pPage->GetWindowRect(rectPage);
    pPage->m_wndRecentDocs.GetWindowRect(rectList);
    // PtInRect leaves out the right and bottom edges, so the list's last pixel is tested, one in
    // from its corner. A list reaching beyond the page could not be wholly in the page's picture.
    ASSERT_TRUE(rectPage.PtInRect(rectList.BottomRight() - CSize(1, 1)));
    CBackBuffer screen;
    // Taken before the click, because the page's window is hidden as soon as the slide starts.
    PlatformGetHeadlessBackend()->ComposeScreen(screen);

    CPoint pt = pCopy->GetElement(1)->GetRect().CenterPoint();
    ::ClientToScreen(hView, &pt);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    ASSERT_TRUE(pCopy->IsRunning());
    EXPECT_FALSE(pPage->IsWindowVisible()) << "the frames stand in for the page";

    // The first frame, and one a few pixels on: the list is in the picture
    // at its place on the page, then moved with it.
    const CRect rectArea = pCopy->m_rectAnimation;
    CClientDC dcScreen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dcScreen, rectArea.Width(), rectArea.Height());
    CBitmap* pOld = dc.SelectObject(&bmp);
    // The position of the slide is set by hand and the frame drawn into a bitmap, so the result
    // does not depend on timing. At 0 the page is in place; at 40 it has moved 40 pixels to the
    // left.
    for (int nValue : {0, 40}) {
        pCopy->m_nValue = nValue;
        pCopy->DrawTransition(&dc, TRUE);
        int nDiffer = 0;
        // A screen column x is found in the frame at x - rectPage.left - nValue. With the page at
        // 200, the list at 210 and a value of 40, columns 210 to 239 have left the picture, so the
        // loop starts at 240, which is column 0 of the bitmap. The masks keep only the colour
        // bytes.
        for (int y = rectList.top; y < rectList.bottom; ++y)
            for (int x = std::max(rectList.left, rectPage.left + nValue); x < rectList.right; ++x)
                nDiffer += (dc.GetPixel(x - rectPage.left - nValue, y - rectPage.top) & 0xFFFFFF) !=
                           CBackBuffer::ToColorRef(screen.GetPixel(x, y));
        EXPECT_EQ(nDiffer, 0) << "at " << nValue;
    }
    dc.SelectObject(pOld);

    pView->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(RibbonBackstageTest, TheApplicationButtonOpensTheBackstageView)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    auto* pRibbon = new CVizoRibbonBar; // deleted after its window
    ASSERT_TRUE(pRibbon->Create(pFrame));
    pFrame->AddControlBar(pRibbon);
    CVizoRibbonMainButton mainButton; // outlives the bar's use of it
    pRibbon->SetApplicationButton(&mainButton, CSize(45, 45));
    auto* pPanel = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pRibbon->AddBackstageCategory(L"&File"));
    ASSERT_NE(pPanel, nullptr);
    FillBackstage(*pPanel);
    // An ordinary category gives the bar a tab, which the last part of this test needs to lie
    // under a command of the view.
    pRibbon->AddCategory(L"&Home")->AddPanel(L"Lists")->Add(new CVizoRibbonButton(502, L"Sort"));
    pFrame->RecalcLayout();
    pRibbon->ForceRecalcLayout(TRUE);
    Pump();
    // The two fallback texts keep the failures apart: no view at all, or a view in which no page
    // is selected.
    auto openPage = [&]() -> CString {
        CVizoRibbonBackstageView* pView = pRibbon->m_pBackstageView;
        if (pView == nullptr)
            return L"(none)";
        auto* pCopy = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pView->GetPanel());
        return pCopy != nullptr && pCopy->HasSelectedItem() ? pCopy->GetSelectedItem()->GetText() : CString(L"(no page)");
    };
    // May be called when no view is open, and then only checks the mode. It leaves the bar closed
    // between the parts of the test.
    auto close = [&] {
        if (pRibbon->m_pBackstageView != nullptr)
            pRibbon->m_pBackstageView->SendMessage(WM_CLOSE);
        Pump();
        EXPECT_FALSE(pRibbon->IsBackstageMode());
    };

    // A click on the button opens the view on the first page.
    CPoint pt = mainButton.GetRect().CenterPoint();
    pRibbon->ClientToScreen(&pt);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    EXPECT_EQ(openPage(), CString(L"&Info"));
    EXPECT_TRUE(pRibbon->IsBackstageMode());
    // The bar leaves the caption to the frame: the button stands in the
    // bar's row above the view, not over the left pane's entries.
    ASSERT_NE(pRibbon->m_pBackstageView, nullptr);
    {
        CRect rectButton = mainButton.GetRect();
        pRibbon->ClientToScreen(&rectButton);
        CRect rectView;
        pRibbon->m_pBackstageView->GetWindowRect(rectView);
        EXPECT_GE(rectView.top, rectButton.bottom) << "the view starts under the application button";
        auto* pShown = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pRibbon->m_pBackstageView->GetPanel());
        ASSERT_NE(pShown, nullptr);
        // Goes through the commands as well as the pages. Both rectangles are turned into screen
        // coordinates, one by the view and one by the bar, since each is relative to its own
        // window.
        for (int i = 0; i < pShown->GetCount(); ++i) {
            CRect rectEntry = pShown->GetElement(i)->GetRect();
            pRibbon->m_pBackstageView->ClientToScreen(&rectEntry);
            CRect rectBoth;
            EXPECT_FALSE(rectBoth.IntersectRect(rectEntry, rectButton)) << "entry " << i << " under the button";
        }
    }
    // The button counts as dropped down for as long as the view is open, which is also the state
    // in which a second opening is refused.
    EXPECT_TRUE(mainButton.IsDroppedDown());
    EXPECT_FALSE(mainButton.OpenApplicationMenu()) << "already open";
    close();
    EXPECT_FALSE(mainButton.IsDroppedDown()) << "the button is let go when the view closes";
    EXPECT_FALSE(mainButton.IsPressed());
    PlatformAdvanceClock(2000); // a second click, not a double click (that closes the frame)
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    EXPECT_EQ(openPage(), CString(L"&Info")) << "and opens it again";
    close();

    // The bar's own call, for a page of [command, A, B, C].
    PlatformAdvanceClock(2000);
    // The number counts pages only: 2 is Help, while element 2 of the panel is Recent.
    EXPECT_TRUE(pRibbon->ShowBackstageView(2));
    Pump();
    EXPECT_EQ(openPage(), CString(L"&Help"));
    // The request is used up by the opening, so a later click on the button starts on the first
    // page again.
    EXPECT_EQ(pRibbon->GetBackstagePageToOpen(), -1);
    close();

    // A command of the left pane, over the part of the bar the view covers
    // (a bar without an application button keeps only its caption above the
    // view): the click is the view's, not the bar's; the command runs and
    // the view closes.
    pRibbon->SetApplicationButton(nullptr, CSize(0, 0));
    pFrame->RecalcLayout();
    pRibbon->ForceRecalcLayout(TRUE);
    Pump();
    ASSERT_TRUE(pRibbon->OpenBackstageView());
    Pump();
    CVizoRibbonBackstageView* pView = pRibbon->m_pBackstageView;
    ASSERT_NE(pView, nullptr);
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pView->GetPanel());
    ASSERT_NE(pCopy, nullptr);
    CPoint ptSave = pCopy->GetElement(0)->GetRect().CenterPoint();
    pView->ClientToScreen(&ptSave);
    // The same screen point expressed for the bar, to show that both windows have something at
    // that place.
    CPoint ptBar = ptSave;
    pRibbon->ScreenToClient(&ptBar);
    ASSERT_NE(pRibbon->HitTest(ptBar), nullptr) << "the case: a tab of the bar lies under the command";
    // Emptied first, so that the list compared below holds nothing but what this click caused.
    pFrame->m_commands.clear();
    PlatformTestMouseButton(BackendButton::Left, true, ptSave.x, ptSave.y);
    PlatformTestMouseButton(BackendButton::Left, false, ptSave.x, ptSave.y);
    Pump();
    // Exactly one command: an additional entry would mean that the bar had acted on the click too.
    EXPECT_EQ(pFrame->m_commands, std::vector<UINT>{501});
    EXPECT_EQ(pRibbon->m_pBackstageView, nullptr);
    EXPECT_FALSE(pRibbon->IsBackstageMode());

    pRibbon->DestroyWindow();
    delete pRibbon;
}

// A backstage page of property pages: the sheet is made when the page
// opens, lists a group caption and its two pages, and a click on the second
// page's entry shows that page.
TEST_F(RibbonBackstageTest, APropertySheetPageListsItsGroupAndPagesAndAClickShowsAPage)
{
    // The pages live on the stack and are declared before the ribbon, so they outlast the sheet
    // that shows them. The sheet is given their addresses.
    CVizoPropertyPage pageA(IDD_VIZO_RIBBON_QAT_PAGE);
    CVizoPropertyPage pageB(IDD_VIZO_RIBBON_CUSTOMIZE_PAGE);
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    auto* pRibbon = new CVizoRibbonBar; // deleted after its window
    ASSERT_TRUE(pRibbon->Create(pFrame));
    pFrame->AddControlBar(pRibbon);
    auto* pPanel = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pRibbon->AddBackstageCategory(L"&File"));
    ASSERT_NE(pPanel, nullptr);
    auto* pItem = new CVizoRibbonBackstageViewItemPropertySheet;
    // The group is added before its pages and takes an entry of its own: the list becomes
    // [Toolbars, page A, page B].
    pItem->AddGroup(L"Toolbars");
    pItem->AddPage(&pageA);
    pItem->AddPage(&pageB);
    pPanel->AddPage(L"&Options", pItem);
    pFrame->RecalcLayout();
    Pump();

    ASSERT_TRUE(pRibbon->OpenBackstageView());
    Pump();
    CVizoRibbonBackstageView* pView = pRibbon->m_pBackstageView;
    ASSERT_NE(pView, nullptr);
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pView->GetPanel());
    ASSERT_NE(pCopy, nullptr);
    ASSERT_TRUE(pCopy->HasSelectedItem());
    auto* pShown = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewItemPropertySheet,
                                    pCopy->GetSelectedItem()->GetCompanionElement());
    ASSERT_NE(pShown, nullptr);
    CVizoBackstagePropertySheetCtrl* pSheet = pShown->GetSheet();
    ASSERT_NE(pSheet, nullptr) << "the sheet is made when the page shows";
    EXPECT_TRUE(pSheet->IsWindowVisible());
    EXPECT_EQ(pSheet->GetPageCount(), 2);
    EXPECT_EQ(pItem->GetSheet(), nullptr) << "the source page never gets a window";
    CVizoListBox* pList = pSheet->GetNavigationList();
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetCount(), 3) << "the group's caption and its two pages";
    EXPECT_TRUE(pList->IsCaptionItem(0));
    // The active index counts pages and not list entries: the caption at entry 0 has no page, so
    // page A is entry 1 but index 0.
    EXPECT_EQ(pSheet->GetActiveIndex(), 0);

    // A click on the second page's entry.
    CRect rectEntry;
    // Entry 2 is page B, for which the sheet must then report index 1.
    ASSERT_NE(pList->GetItemRect(2, rectEntry), LB_ERR);
    CPoint pt = rectEntry.CenterPoint();
    pList->ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    EXPECT_EQ(pSheet->GetActiveIndex(), 1);
    // The shown copy of the item displays the application's own page object, so the window can be
    // checked on pageB directly.
    EXPECT_TRUE(pageB.GetSafeHwnd() != nullptr && pageB.IsWindowVisible());

    pView->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(pRibbon->m_pBackstageView, nullptr);
    pRibbon->DestroyWindow();
    delete pRibbon;
}

namespace {

// The columns [first, last] where something other than the background is
// drawn inside a rectangle of the screen; rows that are a drawn line across
// (more than three quarters of the width) do not count.
std::pair<int, int> InkColumns(const CBackBuffer& screen, const CRect& rect, COLORREF clrBack)
{
    // Start values that the first ink replaces. A rectangle without any comes back as {INT_MAX,
    // -1}, with last below first, which the caller's comparison of the two catches.
    int nFirst = INT_MAX, nLast = -1;
    for (int y = rect.top; y < rect.bottom; ++y) {
        // Filled from left to right, so its front and back are the row's outermost drawn columns.
        std::vector<int> cols;
        for (int x = rect.left; x < rect.right; ++x)
            if (CBackBuffer::ToColorRef(screen.GetPixel(x, y)) != clrBack)
                cols.push_back(x);
        // Compares in whole numbers: at a width of 100, a row with 75 drawn pixels gives 300
        // against 300 and counts, one with 76 gives 304 and is skipped as a line. Such a line
        // would otherwise stretch the result over the whole entry.
        if (cols.empty() || static_cast<int>(cols.size()) * 4 > rect.Width() * 3)
            continue;
        nFirst = std::min(nFirst, cols.front());
        nLast = std::max(nLast, cols.back());
    }
    return {nFirst, nLast};
}

} // namespace

// A group caption longer than every page name: the list is made wide enough
// for the caption in the font it is drawn in, so the screen shows all of it.
TEST_F(RibbonBackstageTest, ALongGroupCaptionShowsWholeInThePageList)
{
    const CString strCaption = L"Mail and list options";
    CVizoPropertyPage pageA(IDD_VIZO_RIBBON_QAT_PAGE);
    CVizoPropertyPage pageB(IDD_VIZO_RIBBON_CUSTOMIZE_PAGE);
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    auto* pRibbon = new CVizoRibbonBar; // deleted after its window
    ASSERT_TRUE(pRibbon->Create(pFrame));
    pFrame->AddControlBar(pRibbon);
    auto* pPanel = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pRibbon->AddBackstageCategory(L"&File"));
    ASSERT_NE(pPanel, nullptr);
    auto* pItem = new CVizoRibbonBackstageViewItemPropertySheet;
    pItem->AddGroup(strCaption);
    pItem->AddPage(&pageA);
    pItem->AddPage(&pageB);
    pPanel->AddPage(L"&Options", pItem);
    pFrame->RecalcLayout();
    Pump();
    ASSERT_TRUE(pRibbon->OpenBackstageView());
    Pump();
    CVizoRibbonBackstageView* pView = pRibbon->m_pBackstageView;
    ASSERT_NE(pView, nullptr);
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pView->GetPanel());
    ASSERT_TRUE(pCopy != nullptr && pCopy->HasSelectedItem());
    auto* pShown = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewItemPropertySheet,
                                    pCopy->GetSelectedItem()->GetCompanionElement());
    ASSERT_TRUE(pShown != nullptr && pShown->GetSheet() != nullptr);
    CVizoListBox* pList = pShown->GetSheet()->GetNavigationList();
    ASSERT_TRUE(pList != nullptr && pList->IsCaptionItem(0));

    // The caption as the list would draw it with room to spare.
    CClientDC dcScreen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bmp;
    // Far larger than the caption, so the reference drawing cannot itself be cut off.
    bmp.CreateCompatibleBitmap(&dcScreen, 600, 60);
    CBitmap* pOldBitmap = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 600, 60, RGB(255, 255, 255));
    // The font comes from the list itself, so the reference has the same letter widths as the
    // caption on the screen. The call returns the font selected before, which is put back once the
    // text is drawn.
    CFont* pOldFont = pList->SelectCaptionFont(&dc);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    CRect rectText(0, 0, 600, 60);
    // Drawn without a flag that shortens text, and an ampersand would be taken literally.
    dc.DrawText(strCaption, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc.SelectObject(pOldFont);
    int nRefFirst = INT_MAX, nRefLast = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 600; ++x)
            if ((dc.GetPixel(x, y) & 0xFFFFFF) != RGB(255, 255, 255)) {
                nRefFirst = std::min(nRefFirst, x);
                nRefLast = std::max(nRefLast, x);
            }
    dc.SelectObject(pOldBitmap);
    ASSERT_GT(nRefLast, nRefFirst);

    // The caption entry on the screen.
    CRect rectEntry;
    ASSERT_NE(pList->GetItemRect(0, rectEntry), LB_ERR);
    pList->ClientToScreen(&rectEntry);
    CBackBuffer screen;
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    // The top right pixel of the entry is taken as its background, which holds because the caption
    // is drawn from the left and should end before that edge.
    const COLORREF clrBack = CBackBuffer::ToColorRef(screen.GetPixel(rectEntry.right - 1, rectEntry.top));
    const auto [nFirst, nLast] = InkColumns(screen, rectEntry, clrBack);
    ASSERT_GT(nLast, nFirst) << "the caption is drawn";
    // Only the widths are compared, because the entry stands elsewhere than the reference: ink in
    // columns 3 to 140 matches ink in 211 to 348, both 137 apart. Two pixels of difference are
    // allowed.
    EXPECT_NEAR(nLast - nFirst, nRefLast - nRefFirst, 2) << "the caption shows whole, not cut short";
    EXPECT_LT(nLast, rectEntry.right - 1) << "and ends inside its entry";

    pView->SendMessage(WM_CLOSE);
    Pump();
    pRibbon->DestroyWindow();
    delete pRibbon;
}

// The recent page over the application's recent files: a path both pinned
// and recent is listed once, in the pinned group; folders shared by several
// files are listed once; a click on a recent file posts its recent-file
// command to the frame and closes the view.
TEST_F(RibbonBackstageTest, TheRecentPageListsEachPathOnceAndARecentClickRunsItsCommand)
{
    const CString strBounces = L"/srv/lists/bounces-2019.txt";
    const CString strNewsletter = L"/srv/lists/newsletter.csv";
    const CString strCustomers = L"/home/demo/customers.txt";
    // Room for four entries, so none of the three files added below is pushed out.
    m_app.m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", 4); // the app deletes it
    // Added oldest first, which leaves the list as customers, newsletter, bounces with indexes 0,
    // 1 and 2.
    for (const CString& str : {strBounces, strNewsletter, strCustomers})
        m_app.m_pRecentFileList->Add(str); // the last added comes first
    // Pinned before the view opens, since the page fills its lists when it is created.
    g_pWorkspace->PinPath(TRUE, strCustomers, TRUE);

    SlidingBackstage b;
    ASSERT_TRUE(b.Open(MakeFrame()));
    Pump();
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, b.pView->GetPanel());
    ASSERT_NE(pCopy, nullptr);
    auto* pForm = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewItemForm, pCopy->GetElement(0)->GetCompanionElement());
    ASSERT_NE(pForm, nullptr);
    auto* pPage = DYNAMIC_DOWNCAST(CVizoRibbonBackstagePageRecent, pForm->GetPageWnd());
    ASSERT_NE(pPage, nullptr);

    CVizoRecentFilesListBox& docs = pPage->m_wndRecentDocs;
    ASSERT_EQ(docs.GetCount(), 4) << "the pinned file, a separator and the two other files";
    EXPECT_TRUE(docs.IsItemPinned(0));
    EXPECT_EQ(CStringA(docs.GetItemPath(0)), CStringA(strCustomers));
    EXPECT_TRUE(docs.IsSeparatorItem(1));
    EXPECT_EQ(CStringA(docs.GetItemPath(2)), CStringA(strNewsletter));
    // The command follows from the place in the application's recent list and not from the entry
    // in the box: the newsletter is entry 2 here, after the pinned file and the separator, but has
    // recent index 1.
    EXPECT_EQ(docs.GetItemData(2), static_cast<DWORD_PTR>(ID_FILE_MRU_FILE1 + 1));
    // Three files give two folders, because the newsletter and the bounces lie in the same one.
    EXPECT_EQ(pPage->m_wndRecentPlaces.GetCount(), 2) << "/home/demo and /srv/lists";

    // A click on the newsletter's entry, left of its pin.
    CRect rectItem;
    ASSERT_NE(docs.GetItemRect(2, rectItem), LB_ERR);
    CPoint pt(rectItem.left + 20, rectItem.CenterPoint().y);
    docs.ClientToScreen(&pt);
    const HWND hView = b.pView->GetSafeHwnd();
    // The pointer is brought over the entry first, and the messages are handled, so that the list
    // knows which item is under it when the click arrives.
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    PlatformTestClick(pt.x, pt.y);
    Pump();
    // The command is posted and not sent, so it reaches the frame only during the Pump after the
    // click.
    EXPECT_EQ(m_frame->m_commands, (std::vector<UINT>{ID_FILE_MRU_FILE1 + 1}));
    EXPECT_FALSE(::IsWindow(hView)) << "the view closed";
}

namespace {

// A form page whose window is a plain child of a given size, recording the
// watermark rectangle it is given.
class CSizedFormPage : public CVizoRibbonBackstageViewItemForm {
public:
    // A zero template and a null class leave the base nothing to build a dialog from; the window
    // comes from CreatePageWindow instead.
    CSizedFormPage(CWnd* pHost, CSize sizePage, CSize sizeWatermark)
        : CVizoRibbonBackstageViewItemForm(0, nullptr, sizeWatermark), m_pHost(pHost), m_sizePage(sizePage)
    {
    }
    CWnd* CreatePageWindow() override
    {
        auto* pWnd = new CWnd; // the page deletes it
        pWnd->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(CPoint(0, 0), m_sizePage), m_pHost, 1);
        // The stored dialog size includes the title's height, although the window itself does not.
        // The rectangles expected by the test leave the title out again: a page of 500 by 350 ends
        // at 350.
        m_sizeDlg = CSize(m_sizePage.cx, m_sizePage.cy + GetTitleHeight());
        return pWnd;
    }
    // Replaces the base version and keeps the rectangle, so the test sees exactly what the layout
    // calculated.
    void SetWatermarkRect(const CRect& rect) override { m_rectWatermark = rect; }
    CRect m_rectWatermark;

private:
    // Borrowed: the test creates the host, and it has to outlive the page.
    CWnd* m_pHost;
    CSize m_sizePage;
};

} // namespace

// The watermark sits in the bottom-right corner of the larger of the page
// area and the page itself, in page-window coordinates.
TEST_F(RibbonBackstageTest, TheWatermarkSitsInTheCornerOfTheLargerOfAreaAndPage)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, 0, 0, 900, 700, nullptr, nullptr));
    struct Case {
        CRect area;
        CSize page;
        CRect expect;
    } cases[] = {
        {CRect(0, 0, 600, 400), CSize(500, 350), CRect(480, 320, 600, 400)},
        {CRect(0, 0, 400, 300), CSize(500, 350), CRect(380, 270, 500, 350)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area.Width());
        CSizedFormPage page(&host, c.page, CSize(120, 80));
        // The rectangle is set and the notification called by hand, in the order a layout would do
        // it; the page's window is needed only from that call on.
        page.m_rect = c.area;
        page.OnAfterChangeRect(nullptr);
        // First case: the area is larger, so the corner is (600, 400), and a watermark of 120 by
        // 80 starts at (480, 320). Second case: the page is larger, the corner is (500, 350) and
        // the start is (380, 270).
        EXPECT_EQ(page.m_rectWatermark, c.expect);
    }
    host.DestroyWindow();
}

// In a right-to-left frame the shown copy of a page mirrors its watermark
// once, when its window is made; the application's page keeps its own.
TEST_F(RibbonBackstageTest, InARightToLeftFrameOnlyTheShownCopysWatermarkIsMirrored)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    // Set before the ribbon is created, so the windows made from here on start out in a
    // right-to-left frame.
    pFrame->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    auto* pRibbon = new CVizoRibbonBar; // deleted after its window
    ASSERT_TRUE(pRibbon->Create(pFrame));
    pFrame->AddControlBar(pRibbon);
    auto* pPanel = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pRibbon->AddBackstageCategory(L"&File"));
    ASSERT_NE(pPanel, nullptr);
    auto* pSource = new CVizoRibbonBackstageViewItemForm(IDD_VIZO_RIBBON_BACKSTAGE_RECENT,
                                                         RUNTIME_CLASS(CVizoRibbonBackstagePageRecent), CSize(16, 16));
    pSource->SetWaterMarkImage(IDB_VIZO_SYSTEM_IMAGES);
    // Without an image there would be nothing to mirror, and the checks below would say little.
    ASSERT_GT(pSource->GetWatermarkImages().GetCount(), 0);
    pPanel->AddPage(L"&Recent", pSource);
    pFrame->RecalcLayout();
    Pump();
    // Opened twice because each opening copies the source anew. Had the first one mirrored the
    // source's image, the second copy would start from a mirrored image and be turned back.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(pRibbon->OpenBackstageView());
        Pump();
        CVizoRibbonBackstageView* pView = pRibbon->m_pBackstageView;
        ASSERT_NE(pView, nullptr);
        auto* pCopy = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pView->GetPanel());
        auto* pShown = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewItemForm, pCopy->GetElement(0)->GetCompanionElement());
        ASSERT_NE(pShown, nullptr);
        ASSERT_NE(pShown->GetPageWnd(), nullptr);
        EXPECT_TRUE(pShown->IsWatermarkMirrored());
        // Laid out again: not mirrored back.
        pView->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(700, 500));
        Pump();
        // The message before this sends the view through another layout with its window already
        // made. Mirroring is its own inverse, so doing it on each layout would undo it here.
        EXPECT_TRUE(pShown->IsWatermarkMirrored());
        EXPECT_FALSE(pSource->IsWatermarkMirrored()) << "the application's page is left as it was";
        pView->SendMessage(WM_CLOSE);
        Pump();
    }
    pRibbon->DestroyWindow();
    delete pRibbon;
}
