// Tearing a popup menu off: the torn-off toolbar's items, the drag out of
// the caption, the frame's hook that may refuse the bar, and a second
// tear-off that brings the same bar back.
#include "../ToolBarFixture.h"

#include "VizoDockManager.h"
#include "VizoFrameImpl.h"
#include "VizoMiniFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoTearOffManager.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarServices.h"
#include "VizoWinApp.h"

#include "LumbrResources_toolkit.h"
#include "toolkit_resource.h"

#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <vector>

namespace {

// The id of the menu's own bar. The sub-menu gets the next one, and both lie in the range given to
// m_registry.
constexpr UINT kBarId = 0xE720;

// Swaps in its own id registry and remembers the frame hooks, both global, so that a test can
// change them freely. Open drops a popup from a tear-off button; bars then come either from
// CreateTearOffBar, and belong to the test, or from a real tear-off, and belong to the frame.
class PopupTearOffTest : public ToolBarTest {
protected:
    void SetUp() override
    {
        ToolBarTest::SetUp();
        m_nSavedAnimation = CVizoPopupMenu::GetAnimationType(TRUE);
        CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationNone);
        m_savedHooks = CVizoPopupMenu::s_frameHooks;
        m_pSavedRegistry = g_pMenuTearOffManager;
        g_pMenuTearOffManager = &m_registry;
    }
    void TearDown() override
    {
        // Looks at the saved handle because many of these tests end with the popup already closed,
        // when m_pPopup can no longer be relied on.
        if (m_pPopup != nullptr && ::IsWindow(m_hPopup))
            m_pPopup->SendMessage(WM_CLOSE);
        Pump();
        // A bar the test made itself (the frame owns the torn-off ones).
        if (m_pBar != nullptr) {
            m_pBar->DestroyWindow();
            delete m_pBar;
        }
        Pump();
        CVizoPopupMenu::s_frameHooks = m_savedHooks;
        // The global must stop pointing at m_registry before the fixture, which holds that object,
        // goes away.
        g_pMenuTearOffManager = m_pSavedRegistry;
        CVizoPopupMenu::SetAnimationType(m_nSavedAnimation);
        ToolBarTest::TearDown();
    }

    // Open, a separator, a recent file, a window, a marked sub-menu and a
    // separator at the end.
    static HMENU TearOffMenu()
    {
        HMENU hMenu = ::CreatePopupMenu();
        HMENU hSub = ::CreatePopupMenu();
        ::AppendMenuW(hSub, MF_STRING, 120, L"Zoom");
        ::AppendMenuW(hMenu, MF_STRING, 100, L"&Open\tCtrl+O");
        ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(hMenu, MF_STRING, 0xE110, L"1 notes.txt");
        ::AppendMenuW(hMenu, MF_STRING, 0xFF00, L"1 Window");
        CString strSub(L"&More\tx");
        // The id travels inside the item's text. Reading the menu takes it out again, so the
        // button shows "&More" and carries kBarId + 1 as its tear-off id.
        VIZOEncodeTearOffId(kBarId + 1, strSub);
        ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), strSub);
        ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        // The caller takes over the menu. Open gives it to the popup through m_bDestroyMenu, and
        // the sub-menu goes with its parent, as DestroyMenu is recursive.
        return hMenu;
    }

    // A popup dropped from a tear-off button on a toolbar of the frame.
    CVizoPopupMenu* Open()
    {
        CFrameWnd* pFrame = Frame(CRect(0, 0, 800, 500));
        // The toolbar and its button are made on the first call only, so a second Open in the same
        // test drops its popup from the same button.
        if (m_toolbar.GetSafeHwnd() == nullptr) {
            MakeBar(m_toolbar, {});
            CVizoToolbarMenuButton button(0, nullptr, -1, L"&Tools");
            m_toolbar.InsertButtonCopy(button);
            m_toolbar.LayoutButtons();
        }
        // The toolbar holds a copy of the local button, so the copy has to be fetched; changes to
        // the local one would not reach it.
        auto* pButton = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, m_toolbar.GetButton(0));
        pButton->SetTearOff(kBarId);
        auto* pPopup = new CVizoPopupMenu;
        pPopup->m_bDestroyMenu = TRUE;
        // Links the popup to the button whose tear-off id it uses; without this link TearOff
        // refuses.
        pPopup->m_pParentButton = pButton;
        EXPECT_TRUE(pPopup->Create(pFrame, 100, 80, TearOffMenu()));
        Pump();
        m_pPopup = pPopup;
        m_hPopup = pPopup->GetSafeHwnd();
        return pPopup;
    }
    // The casts here and in Docks are unchecked: m_pFrame has to be a CVizoFrameWnd and must exist
    // already, so call these after Open.
    CVizoFrameImpl& Impl() { return static_cast<CVizoFrameWnd*>(m_pFrame)->GetFrameImpl(); }
    CVizoDockManager& Docks() { return static_cast<CVizoFrameWnd*>(m_pFrame)->GetDockManager(); }
    static std::vector<UINT> Commands(const CVizoToolBar& bar)
    {
        // Lists the ids in button order with 0 for a separator. A sub-menu's button has the id -1,
        // which reads here as the largest UINT.
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            ids.push_back(bar.GetButton(i)->IsSeparator() ? 0u : bar.GetButton(i)->m_nID);
        return ids;
    }

    // Torn-off bars take their ids from this range, which starts at kBarId.
    CVizoTearOffIdRegistry m_registry{kBarId, kBarId + 10};
    IVizoGlobalManager* m_pSavedRegistry = nullptr;
    CVizoPopupMenu::FrameHooks m_savedHooks;
    CModelToolBar m_toolbar;
    CVizoPopupMenu* m_pPopup = nullptr;
    HWND m_hPopup = nullptr;
    // When not null, TearDown destroys and deletes this bar. A test must therefore set it back to
    // null once the frame owns the bar, or it would be deleted twice.
    CVizoToolBar* m_pBar = nullptr;
    int m_nSavedAnimation = 0;
};

TEST_F(PopupTearOffTest, TheTornOffBarHoldsTheMenusOwnCommandsOnly)
{
    CVizoPopupMenu* pPopup = Open();
    m_pBar = pPopup->CreateTearOffBar(m_pFrame, kBarId, L"Tools");
    ASSERT_NE(m_pBar, nullptr);
    EXPECT_EQ(m_pBar->GetDlgCtrlID(), static_cast<int>(kBarId));
    CString strText;
    m_pBar->GetWindowText(strText);
    EXPECT_EQ(strText, L"Tools");
    // No recent file, no window entry, no separator at the end.
    EXPECT_EQ(Commands(*m_pBar), (std::vector<UINT>{100, 0, static_cast<UINT>(-1)}));
    auto* pSub = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, m_pBar->GetButton(2));
    ASSERT_NE(pSub, nullptr);
    EXPECT_EQ(pSub->GetTearOffID(), kBarId + 1) << "the sub-menu can be torn off in turn";
    EXPECT_EQ(pSub->m_strText, L"&More") << "the id and the text after the tab are gone";
    EXPECT_TRUE(pSub->m_bText);

    // This popup is never created and has no menu, so null is the answer expected and there is
    // nothing to delete.
    CVizoPopupMenu empty;
    EXPECT_EQ(empty.CreateTearOffBar(m_pFrame, kBarId, L"x"), nullptr) << "no menu, no bar";
}

TEST_F(PopupTearOffTest, ASubMenuHeldInsideItselfIsReadInBoundedTime)
{
    // Each level holds itself twice: read level by level, 2^64 walks.
    CVizoPopupMenu* pPopup = Open();
    // Added to the menu after the popup has opened: CreateTearOffBar reads the menu when it is
    // called, so the late item is still found, as the last button.
    HMENU hLoop = ::CreatePopupMenu();
    ::AppendMenuW(hLoop, MF_STRING, 130, L"Inside");
    ::AppendMenuW(hLoop, MF_POPUP, reinterpret_cast<UINT_PTR>(hLoop), L"Again");
    ::AppendMenuW(hLoop, MF_POPUP, reinterpret_cast<UINT_PTR>(hLoop), L"And again");
    ::AppendMenuW(pPopup->GetHMenu(), MF_POPUP, reinterpret_cast<UINT_PTR>(hLoop), L"Loop");
    m_pBar = pPopup->CreateTearOffBar(m_pFrame, kBarId, L"Tools");
    ASSERT_NE(m_pBar, nullptr);
    auto* pLoop = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, m_pBar->GetButton(m_pBar->GetCount() - 1));
    ASSERT_NE(pLoop, nullptr);
    // Inside, Again and And again: the first level is read whole, and the limit only cuts the
    // repetition further down.
    EXPECT_EQ(pLoop->GetSubItemCount(), 3);
}

TEST_F(PopupTearOffTest, ManySubMenusHoldingThemselvesShareOneReadBudget)
{
    // Forty items, each a sub-menu that holds itself twice: read one by one,
    // each would fill the whole budget of 16,384 items.
    CVizoPopupMenu* pPopup = Open();
    HMENU hTwice = ::CreatePopupMenu();
    ::AppendMenuW(hTwice, MF_POPUP, reinterpret_cast<UINT_PTR>(hTwice), L"a");
    ::AppendMenuW(hTwice, MF_POPUP, reinterpret_cast<UINT_PTR>(hTwice), L"b");
    for (int i = 0; i < 40; ++i)
        ::AppendMenuW(pPopup->GetHMenu(), MF_POPUP, reinterpret_cast<UINT_PTR>(hTwice), L"twice");
    m_pBar = pPopup->CreateTearOffBar(m_pFrame, kBarId, L"Tools");
    ASSERT_NE(m_pBar, nullptr);
    // Counts the sub-menu buttons at every depth below b; plain commands are left out. It is a
    // std::function so that the lambda can call itself by name.
    std::function<int(const CVizoToolbarMenuButton*)> count = [&](const CVizoToolbarMenuButton* b) {
        int n = 0;
        for (POSITION pos = b->GetCommands().GetHeadPosition(); pos != nullptr;)
            if (const auto* c = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, b->GetCommands().GetNext(pos)))
                n += 1 + count(c);
        return n;
    };
    int nTwice = 0, nAll = 0;
    for (int i = 0; i < m_pBar->GetCount(); ++i) {
        if (const auto* p = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, m_pBar->GetButton(i)); p && p->m_strText == L"twice") {
            ++nTwice;
            // Their text carries no encoded id, so they cannot be torn off in turn, unlike the
            // "More" item.
            EXPECT_EQ(p->GetTearOffID(), 0u);
            nAll += count(p);
        }
    }
    EXPECT_EQ(nTwice, 40);
    // The limit is 16,384 + 5,120 = 21,504 for all forty together, the second term being an
    // allowance beyond the shared budget. Were each item to fill a budget of its own, the sum
    // could come near 40 * 16,384 = 655,360.
    EXPECT_LE(nAll, 16384 + 2 * 64 * 40);
}

TEST_F(PopupTearOffTest, DraggingTheCaptionOutFloatsTheMenuAsAToolbar)
{
    CVizoPopupMenu* pPopup = Open();
    // The caption strip sits at the top of the popup.
    CRect rc;
    pPopup->GetClientRect(&rc);
    // Two pixels below the top border, in the middle of the width. The point is turned into screen
    // coordinates because both HitTest and the simulated mouse use them.
    CPoint ptCaption(rc.CenterPoint().x, pPopup->GetBorderSize() + 2);
    pPopup->ClientToScreen(&ptCaption);
    // If the point missed the caption, the press below would start no tear-off and the later
    // failures would mislead.
    ASSERT_EQ(pPopup->HitTest(ptCaption), CVizoPopupMenu::TEAROFF_CAPTION);
    CString strTip;
    {
        // The toolkit's strings come from the resource chain, as in the program.
        const AfxLoadStringHook pfnOld = AfxGetLoadStringHook();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        // Has to be alive during LoadString, hence the block; the previous hook is put back as
        // soon as the one string is read.
        CVizoLocalResource toolkitResources;
        strTip.LoadString(IDS_VIZO_TEAROFF_TOOLTIP);
        AfxSetLoadStringHook(pfnOld);
    }
    EXPECT_EQ(strTip, L"Drag to make this menu float") << "the caption's tooltip";

    PlatformTestMouseButton(BackendButton::Left, true, ptCaption.x, ptCaption.y);
    Pump();
    EXPECT_TRUE(pPopup->IsTearOffCaptionPressed());
    EXPECT_EQ(::GetCapture(), pPopup->GetSafeHwnd());
    // Two pixels along the caption are not yet a tear-off; only the next move, 150 pixels off in
    // both directions, leaves the caption and creates the bar.
    PlatformTestMouseMove(ptCaption.x + 2, ptCaption.y);
    Pump();
    EXPECT_TRUE(pPopup->IsTearOffCaptionPressed()) << "still inside the caption";
    PlatformTestMouseMove(ptCaption.x + 150, ptCaption.y + 150);
    Pump();

    // Found by its id through the dock manager, as the drag hands no pointer to the test.
    m_pBar = DYNAMIC_DOWNCAST(CVizoToolBar, Docks().FindBarByID(kBarId, TRUE));
    ASSERT_NE(m_pBar, nullptr);
    EXPECT_TRUE(m_pBar->IsFloating());
    EXPECT_EQ(Impl().GetTearOffToolbars(), std::vector<CVizoToolBar*>{m_pBar});
    EXPECT_FALSE(pPopup->IsWindowVisible()) << "the floating bar goes on with the drag";
    // The button goes up where the last move ended, so the release ends the drag without moving
    // the bar again.
    PlatformTestMouseButton(BackendButton::Left, false, ptCaption.x + 150, ptCaption.y + 150);
    Pump();
    // It floats showing its items whole: "Open" and "More" as text buttons.
    CRect rectBar;
    m_pBar->GetClientRect(&rectBar);
    EXPECT_GT(rectBar.Height(), 10);
    for (int i = 0; i < m_pBar->GetCount(); ++i) {
        const CVizoToolbarButton* pButton = m_pBar->GetButton(i);
        if (pButton->IsSeparator())
            continue;
        // More than 20 pixels wide means the text has been given room, and the next two checks
        // keep each button inside the client area, so none is cut off.
        EXPECT_GT(pButton->m_rect.Width(), 20) << CStringA(pButton->m_strText).GetString();
        EXPECT_LE(pButton->m_rect.right, rectBar.right) << CStringA(pButton->m_strText).GetString();
        EXPECT_LE(pButton->m_rect.bottom, rectBar.bottom) << CStringA(pButton->m_strText).GetString();
    }

    // The same menu torn off again: the same bar, moved to the cursor.
    if (::IsWindow(m_hPopup))
        m_pPopup->SendMessage(WM_CLOSE);
    Pump();
    // Open also replaces m_pPopup and m_hPopup, so TearDown will close this second popup.
    CVizoPopupMenu* pAgain = Open();
    CPoint ptAgain(10, 5);
    pAgain->ClientToScreen(&ptAgain);
    // TearOff takes client coordinates of the popup, while the mini frame's rectangle is on the
    // screen; ptAgain is the same point converted for the comparison.
    EXPECT_TRUE(pAgain->TearOff(10, 5));
    CRect rectMini;
    ASSERT_NE(m_pBar->GetParentMiniFrame(), nullptr);
    m_pBar->GetParentMiniFrame()->GetWindowRect(&rectMini);
    EXPECT_EQ(rectMini.TopLeft(), ptAgain) << "its mini frame comes to the cursor, the bar inside it";
    EXPECT_EQ(Impl().GetTearOffToolbars(), std::vector<CVizoToolBar*>{m_pBar}) << "no second bar";
    EXPECT_EQ(DYNAMIC_DOWNCAST(CVizoToolBar, Docks().FindBarByID(kBarId, TRUE)), m_pBar);
    m_pBar = nullptr; // the frame owns it
}

// The torn-off bar's drag ends by the buttons: released, the menu it came
// from closes and the main window has the keyboard again; a right press
// instead opens the menu again where it stood and the new bar goes.
TEST_F(PopupTearOffTest, ReleaseClosesTheMenuAndARightPressTakesTheTearOffBack)
{
    // The release comes first because it closes its popup and removes its bar, leaving the right
    // press a clean start. The right press leaves its popup open for TearDown.
    for (const bool bRight : {false, true}) {
        SCOPED_TRACE(bRight ? "right press" : "release");
        CVizoPopupMenu* pPopup = Open();
        // Gives the frame the focus before the drag, as the release case checks that it is there
        // at the end.
        m_pFrame->SetFocus();
        Pump();
        CRect rectPopup;
        // Kept from before the drag, to be compared with the place where the menu opens again.
        pPopup->GetWindowRect(&rectPopup);
        CRect rc;
        pPopup->GetClientRect(&rc);
        CPoint pt(rc.CenterPoint().x, pPopup->GetBorderSize() + 2);
        pPopup->ClientToScreen(&pt);
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        Pump();
        const CPoint ptOut = pt + CSize(150, 150);
        PlatformTestMouseMove(ptOut.x, ptOut.y);
        Pump();
        auto* pBar = DYNAMIC_DOWNCAST(CVizoToolBar, Docks().FindBarByID(kBarId, TRUE));
        ASSERT_NE(pBar, nullptr);
        CVizoMiniFrameWnd* pMini = pBar->GetParentMiniFrame();
        ASSERT_NE(pMini, nullptr);
        // The mini frame now carries on the drag that the popup's caption began; the buttons
        // pressed below are meant for it.
        ASSERT_TRUE(pMini->IsMoving());
        ASSERT_FALSE(pPopup->IsWindowVisible());
        // Handles are saved while both windows exist: after a right press the bar and its mini
        // frame are gone, and pBar and pMini must not be used any more.
        const HWND hBar = pBar->GetSafeHwnd();
        const HWND hMini = pMini->GetSafeHwnd();
        if (bRight) {
            PlatformTestMouseButton(BackendButton::Right, true, ptOut.x, ptOut.y);
            Pump();
            PlatformTestMouseButton(BackendButton::Right, false, ptOut.x, ptOut.y);
            // The left button has been down since the drag began. Its late release must neither
            // close the reopened menu nor leave the mouse captured, which the checks below
            // confirm.
            PlatformTestMouseButton(BackendButton::Left, false, ptOut.x, ptOut.y);
            Pump();
            // Stops the test here if the popup is gone, because pPopup is used right after.
            ASSERT_TRUE(::IsWindow(m_hPopup));
            EXPECT_TRUE(pPopup->IsWindowVisible()) << "the menu is open again";
            CRect rectAgain;
            pPopup->GetWindowRect(&rectAgain);
            EXPECT_EQ(rectAgain, rectPopup) << "where it stood";
            EXPECT_FALSE(::IsWindow(hBar)) << "the new bar goes";
            EXPECT_FALSE(::IsWindow(hMini));
            EXPECT_EQ(Docks().FindBarByID(kBarId, TRUE), nullptr);
            EXPECT_TRUE(Impl().GetTearOffToolbars().empty());
            EXPECT_EQ(::GetCapture(), nullptr);
        } else {
            PlatformTestMouseButton(BackendButton::Left, false, ptOut.x, ptOut.y);
            Pump();
            EXPECT_FALSE(::IsWindow(m_hPopup)) << "the menu closed";
            EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr);
            EXPECT_TRUE(::IsWindow(hBar));
            EXPECT_FALSE(pMini->IsMoving());
            EXPECT_EQ(Impl().GetTearOffToolbars(), std::vector<CVizoToolBar*>{pBar});
            EXPECT_EQ(::GetFocus(), m_pFrame->GetSafeHwnd()) << "the main window has the keyboard";
            // The frame owns the bar; the next case starts without it.
            Impl().RemoveTearOffToolbar(pBar);
            // Safe for the test to delete only because the frame has just dropped it from its
            // list; a bar still listed would be deleted by the frame as well.
            pBar->DestroyWindow();
            delete pBar;
            Pump();
        }
    }
}

// Resting on the caption shows its tip and lights the caption; leaving it
// pops the tip and puts the caption out.
TEST_F(PopupTearOffTest, TheCaptionShowsItsTipAndLightsWhileItShows)
{
    // The tip appears after a delay, so the clock is driven by hand and the test does not depend
    // on real time.
    PlatformSetManualClock(true);
    const AfxLoadStringHook pfnOld = AfxGetLoadStringHook();
    // Stays set until the end of the test, since the tip's text is needed only when the tip
    // appears, not when the popup opens.
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    CVizoPopupMenu* pPopup = Open();
    CRect rc;
    pPopup->GetClientRect(&rc);
    CPoint ptCaption(rc.CenterPoint().x, pPopup->GetBorderSize() + 2);
    pPopup->ClientToScreen(&ptCaption);
    ASSERT_EQ(pPopup->HitTest(ptCaption), CVizoPopupMenu::TEAROFF_CAPTION);
    // The program's loop: messages pass the windows' pre-translation.
    auto pump = []() {
        MSG m;
        // Pre-translation is where MFC windows pass mouse messages on to their tooltips, so a loop
        // that only dispatches could miss the tip. The guard ends the loop if messages keep
        // producing new ones.
        for (int guard = 0; guard < 10000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard)
            if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
    };
    auto shownTip = []() -> CString {
        // Walks the top-level windows from the top of the z-order and returns the text of the
        // first visible tooltip, or an empty string if there is none.
        for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            wchar_t cls[64] = {};
            ::GetClassNameW(h, cls, 64);
            if (std::wstring(cls) != TOOLTIPS_CLASSW || !::IsWindowVisible(h))
                continue;
            wchar_t text[128] = {};
            ::GetWindowTextW(h, text, 128);
            return text;
        }
        return CString();
    };
    // The first move enters the caption and the second stays inside it, so the pointer is resting
    // there when the clock starts to advance.
    PlatformTestMouseMove(ptCaption.x - 3, ptCaption.y);
    pump();
    PlatformTestMouseMove(ptCaption.x, ptCaption.y);
    pump();
    // Waits up to 20 steps of 100 ms, two seconds of clock time, and stops as soon as a tip shows.
    for (int i = 0; i < 20 && shownTip().IsEmpty(); ++i) {
        PlatformAdvanceClock(100);
        pump();
    }
    EXPECT_EQ(shownTip(), CString(L"Drag to make this menu float"));
    EXPECT_TRUE(pPopup->IsTearOffCaptionHot()) << "the caption lights while its tip shows";

    CRect rectItems;
    // The centre of the item area is inside the popup but off the caption, so leaving the caption
    // alone has to be enough to pop the tip.
    pPopup->GetMenuBar()->GetWindowRect(&rectItems);
    PlatformTestMouseMove(rectItems.CenterPoint().x, rectItems.CenterPoint().y);
    pump();
    PlatformAdvanceClock(100);
    pump();
    EXPECT_TRUE(shownTip().IsEmpty());
    EXPECT_FALSE(pPopup->IsTearOffCaptionHot());
    AfxSetLoadStringHook(pfnOld);
    PlatformSetManualClock(false);
}

TEST_F(PopupTearOffTest, ARefusedBarIsDeletedAndNeverListed)
{
    // Static so that the hook's lambda, which captures nothing, can count its calls; set to 0 on
    // each run because a static keeps its value when the test is repeated.
    static int s_nAsked = 0;
    s_nAsked = 0;
    // Being asked with a bar shows that the bar exists before the frame decides, so a FALSE leaves
    // one to get rid of. TearDown puts the saved hooks back.
    CVizoPopupMenu::s_frameHooks.pfnTearOffMenu = [](CWnd*, CVizoPopupMenu*, CWnd* pBar) -> BOOL {
        ++s_nAsked;
        EXPECT_NE(pBar, nullptr);
        return FALSE;
    };
    CVizoPopupMenu* pPopup = Open();
    EXPECT_FALSE(pPopup->TearOff(10, 5));
    EXPECT_EQ(s_nAsked, 1);
    EXPECT_TRUE(Impl().GetTearOffToolbars().empty()) << "the frame would delete it a second time";
    // Neither list may know the refused bar: not the frame's torn-off toolbars and not the dock
    // manager.
    EXPECT_EQ(Docks().FindBarByID(kBarId, TRUE), nullptr);
    EXPECT_TRUE(pPopup->IsWindowVisible()) << "the popup stays open";
}

TEST_F(PopupTearOffTest, OnlyATearOffButtonsPopupTearsOff)
{
    CVizoPopupMenu* pPopup = Open();
    // Cleared after the popup has opened: TearOff looks at the button's id when it is called, and
    // 0 means that the menu cannot be torn off.
    pPopup->m_pParentButton->SetTearOff(0);
    EXPECT_FALSE(pPopup->TearOff(10, 5));
    // The second refusal has another cause: no parent button at all, which TearOff has to notice
    // before it asks for an id.
    pPopup->m_pParentButton = nullptr;
    EXPECT_FALSE(pPopup->TearOff(10, 5));
    EXPECT_TRUE(Impl().GetTearOffToolbars().empty());
}

} // namespace
