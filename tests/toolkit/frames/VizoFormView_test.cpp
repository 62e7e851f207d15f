// The toolkit's form view in a single-document frame, made from a dialog
// resource of forty controls taller than the view: themed controls, the
// page's background under light and dark themes, toolkit-drawn scroll bars,
// Tab scrolling the newly focused control in, mnemonic underlines on Alt,
// and touch panning through the system's gesture messages (played by fakes).
#include "VizoFormView.h"
#include "VizoFormViewTestIds.h"

#include "VizoButton.h"
#include "VizoEdit.h"
#include "VizoGestureManager.h"
#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "BackBuffer.h"
#include "ControlDefs.h"
#include "LumbrResources_frames_formtest.h"
#include "LumbrResources_toolkit.h"
#include "Modules.h"
#include "Registry.h"
#include "Resources.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- the application's side: a document and a view over the test page ----

class CFormTestDoc : public CDocument {
    DECLARE_DYNCREATE(CFormTestDoc)
};
IMPLEMENT_DYNCREATE(CFormTestDoc, CDocument)

class CFormTestView : public CVizoFormView {
    DECLARE_DYNCREATE(CFormTestView)
public:
    CFormTestView() : CVizoFormView(IDD_VIZO_FORM_TEST) {}

    // How the next view is made (the document template creates it).
    static inline BOOL s_bThemed = TRUE;
    static inline BOOL s_bWhite = FALSE;
    static inline BOOL s_bInfoTip = FALSE;

    std::vector<CSize> m_scrolls; // each performed scroll-by request
    int m_nInitialUpdates = 0;

    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll) override
    {
        const BOOL bScrolled = CVizoFormView::OnScrollBy(sizeScroll, bDoScroll);
        if (bScrolled && bDoScroll)
            m_scrolls.push_back(sizeScroll);
        return bScrolled;
    }
    void OnInitialUpdate() override
    {
        ++m_nInitialUpdates;
        // The template's controls exist from here on.
        if (s_bInfoTip)
            SetControlInfoTip(IDC_FORM_EDIT_FIRST, L"Where the list comes from", 4, FALSE, 0, TRUE);
        CVizoFormView::OnInitialUpdate();
    }
    CSize LineStep() const { return m_lineDev; }

protected:
    // As the application's view: the theme is asked for while the window is
    // made, before the template's controls exist.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CVizoFormView::OnCreate(lpcs) == -1)
            return -1;
        SetWhiteBackground(s_bWhite);
        if (s_bThemed)
            EnableVisualManagerStyle(TRUE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CFormTestView, CVizoFormView)
BEGIN_MESSAGE_MAP(CFormTestView, CVizoFormView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// A theme whose page colour the tests recognise; dark or light, drawing the
// scroll bars itself or not.
constexpr COLORREF kFormThemePage = RGB(40, 44, 52);

class CFormTestTheme : public CVizoVisualManager {
public:
    static inline BOOL s_bDark = FALSE;
    static inline BOOL s_bOwnerDrawScrollBars = FALSE;
    static inline int s_nPageFills = 0;

    BOOL IsDarkTheme() override { return s_bDark; }
    BOOL IsOwnerDrawScrollBar() override { return s_bOwnerDrawScrollBars; }
    BOOL OnFillDialogBackground(CDC* pDC, CWnd*, CRect rect) override
    {
        ++s_nPageFills;
        pDC->FillSolidRect(rect, kFormThemePage);
        return TRUE;
    }
};

// ---- the system's gesture functions, played by fakes ----

std::deque<GESTUREINFO>& FormGestureScript()
{
    static std::deque<GESTUREINFO> q;
    return q;
}
std::vector<std::string>& FormPanFeedback()
{
    static std::vector<std::string> calls;
    return calls;
}
BOOL FormFakeGetGestureInfo(HGESTUREINFO, PGESTUREINFO p)
{
    if (FormGestureScript().empty() || p == nullptr || p->cbSize != sizeof(GESTUREINFO))
        return FALSE;
    *p = FormGestureScript().front();
    FormGestureScript().pop_front();
    return TRUE;
}
std::vector<UINT_PTR>& FormClosedGestures()
{
    static std::vector<UINT_PTR> handles;
    return handles;
}
// The view closes the handle of each gesture message it consumes.
BOOL FormFakeCloseGestureInfo(HGESTUREINFO h)
{
    FormClosedGestures().push_back(reinterpret_cast<UINT_PTR>(h));
    return TRUE;
}
BOOL FormFakeBeginPan(HWND)
{
    return TRUE;
}
BOOL FormFakeEndPan(HWND, BOOL)
{
    return TRUE;
}
BOOL FormFakeUpdatePan(HWND, LONG x, LONG y, BOOL)
{
    FormPanFeedback().push_back(std::to_string(x) + "," + std::to_string(y));
    return TRUE;
}

class VizoFormViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        LumbrResources_frames_formtest();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        ASSERT_TRUE(PlatformRegisterStandardControls());
        PlatformSetManualClock(true);
        PlatformAdvanceClock(10000);
        PlatformTestMouseMove(1900, 1070);
        char tmpl[] = "/tmp/vizo-form-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        PlatformSetRegistryDirectory(std::filesystem::path(m_dir).wstring());
        VIZOToolkitStartUp();
        CVizoVisualManager::DestroyActive(FALSE);
        CFormTestTheme::s_bDark = FALSE;
        CFormTestTheme::s_bOwnerDrawScrollBars = FALSE;
        CFormTestTheme::s_nPageFills = 0;
        new CFormTestTheme;
        CFormTestView::s_bThemed = TRUE;
        CFormTestView::s_bWhite = FALSE;
        CFormTestView::s_bInfoTip = FALSE;
    }

    void TearDown() override
    {
        for (UINT vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (::GetKeyState(static_cast<int>(vk)) < 0)
                PlatformTestKey(vk, false);
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        Pump();
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager::SetActiveClass(nullptr);
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        PlatformSetRegistryDirectory(L"");
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // The application: a frame of the given size whose view is the test page.
    void Open(int cx = 520, int cy = 360)
    {
        m_app = std::make_unique<CWinApp>(L"Form View Test");
        m_app->InitApplication();
        m_app->AddDocTemplate(new CSingleDocTemplate(7000, RUNTIME_CLASS(CFormTestDoc), RUNTIME_CLASS(CFrameWnd),
                                                     RUNTIME_CLASS(CFormTestView)));
        m_app->OnFileNew();
        m_pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_app->m_pMainWnd);
        ASSERT_NE(m_pFrame, nullptr);
        m_pFrame->MoveWindow(0, 0, cx, cy);
        m_pView = DYNAMIC_DOWNCAST(CFormTestView, m_pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        Pump();
        m_pView->m_scrolls.clear();
    }

    // The application's loop: each message is offered for pre-translation.
    void Pump()
    {
        MSG m;
        for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
            if (m_app == nullptr || !m_app->PreTranslateMessage(&m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
        }
    }
    void Key(UINT vk)
    {
        PlatformTestKey(vk, true);
        Pump();
        PlatformTestKey(vk, false);
        Pump();
    }
    HWND Item(int nID) const { return ::GetDlgItem(m_pView->GetSafeHwnd(), nID); }
    // A control's rectangle in the view's client coordinates.
    CRect InView(HWND hCtrl) const
    {
        CRect r;
        ::GetWindowRect(hCtrl, &r);
        ::MapWindowPoints(nullptr, m_pView->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    }
    CRect Client() const
    {
        CRect r;
        m_pView->GetClientRect(&r);
        return r;
    }
    // A pixel of the view's window (frame included) as it stands after a repaint.
    COLORREF ViewPixel(int x, int y)
    {
        m_pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(m_pView->GetSafeHwnd(), img));
        const DWORD p = img.Row(y)[x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

    std::unique_ptr<CWinApp> m_app;
    CFrameWnd* m_pFrame = nullptr;
    CFormTestView* m_pView = nullptr;
    std::string m_dir;
};

// ---- the page ----

TEST_F(VizoFormViewTest, ThePageComesFromTheResourceWithThemedControls)
{
    Open();
    EXPECT_EQ(m_pView->m_nInitialUpdates, 1);
    EXPECT_TRUE(m_pView->IsInitialUpdateDone());
    int nChildren = 0;
    for (HWND h = ::GetWindow(m_pView->GetSafeHwnd(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        ++nChildren;
    EXPECT_EQ(nChildren, 40);
    // The template is taller than the view: the view scrolls.
    EXPECT_GT(m_pView->GetTotalSize().cy, Client().Height());
    EXPECT_TRUE(m_pView->GetStyle() & WS_VSCROLL);

    // The theme asked for during creation reached the controls made after it.
    EXPECT_TRUE(m_pView->IsVisualManagerStyle());
    EXPECT_NE(dynamic_cast<CVizoEdit*>(CWnd::FromHandlePermanent(Item(IDC_FORM_EDIT_FIRST + 11))), nullptr);
    EXPECT_NE(dynamic_cast<CVizoEdit*>(CWnd::FromHandlePermanent(Item(IDC_FORM_LAST))), nullptr);
    auto* pApply = dynamic_cast<CVizoButton*>(CWnd::FromHandlePermanent(Item(IDC_FORM_APPLY)));
    ASSERT_NE(pApply, nullptr);
    EXPECT_TRUE(pApply->m_bVisualManagerStyle);

    // A static of a scrolling view never gets a see-through brush.
    const HWND hNote = Item(IDC_FORM_NOTE);
    const HDC hdc = ::GetDC(hNote);
    const HBRUSH hbr = reinterpret_cast<HBRUSH>(
        m_pView->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hNote)));
    ::ReleaseDC(hNote, hdc);
    EXPECT_NE(hbr, nullptr);
    EXPECT_NE(hbr, static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
}

TEST_F(VizoFormViewTest, TheRunTimeClassTellsFormViewsApart)
{
    Open();
    EXPECT_TRUE(CVizoFormView::IsFormView(m_pView));
    EXPECT_FALSE(CVizoFormView::IsFormView(m_pFrame));
    EXPECT_FALSE(CVizoFormView::IsFormView(nullptr));
    EXPECT_STREQ(RUNTIME_CLASS(CVizoFormView)->m_lpszClassName, "CVizoFormView");
    EXPECT_EQ(RUNTIME_CLASS(CVizoFormView)->m_pBaseClass, RUNTIME_CLASS(CFormView));
    EXPECT_EQ(RUNTIME_CLASS(CVizoFormView)->m_pfnCreateObject, nullptr) << "only derived views are made by templates";
    EXPECT_NE(RUNTIME_CLASS(CFormTestView)->m_pfnCreateObject, nullptr);
}

// The page under each combination of theme style, white page and theme kind:
// a dark theme always keeps its own page, white only on request.
TEST_F(VizoFormViewTest, ThePageIsTheThemesWhiteOrThePlatformsFace)
{
    struct Case {
        const char* name;
        BOOL bThemed, bWhite, bDark;
        COLORREF expected; // CLR_INVALID: the platform's button face
    } cases[] = {
        {"themed", TRUE, FALSE, FALSE, kFormThemePage},
        {"themed, white page", TRUE, TRUE, FALSE, RGB(255, 255, 255)},
        {"themed, white page, dark theme", TRUE, TRUE, TRUE, kFormThemePage},
        {"plain", FALSE, FALSE, FALSE, CLR_INVALID},
        {"plain, white page", FALSE, TRUE, FALSE, RGB(255, 255, 255)},
        {"plain, white page, dark theme", FALSE, TRUE, TRUE, CLR_INVALID},
    };
    for (const Case& c : cases) {
        CFormTestView::s_bThemed = c.bThemed;
        CFormTestView::s_bWhite = c.bWhite;
        CFormTestTheme::s_bDark = c.bDark;
        Open();
        // Right of the controls, inside the client area.
        const COLORREF expected = c.expected == CLR_INVALID ? ::GetSysColor(COLOR_BTNFACE) : c.expected;
        EXPECT_EQ(ViewPixel(Client().right - 8, 12), expected) << c.name;
        m_pFrame->DestroyWindow();
        m_app.reset();
        Pump();
    }
}

// ---- scrolling to the focus ----

TEST_F(VizoFormViewTest, TabToAControlScrolledAwayScrollsItInOnce)
{
    Open();
    const HWND hBelow = Item(IDC_FORM_RESET);
    ASSERT_GE(InView(hBelow).top, Client().bottom) << "the test needs a control below the view";
    ::SetFocus(Item(IDC_FORM_APPLY));
    Pump();
    m_pView->m_scrolls.clear();

    Key(VK_TAB);
    ASSERT_EQ(::GetFocus(), hBelow);
    EXPECT_EQ(m_pView->GetFocusBeforeTab(), Item(IDC_FORM_APPLY));
    ASSERT_EQ(m_pView->m_scrolls.size(), 1u);
    EXPECT_EQ(m_pView->m_scrolls[0].cx, 0);
    // Its bottom edge now meets the view's.
    EXPECT_EQ(InView(hBelow).bottom, Client().bottom);
    EXPECT_EQ(m_pView->GetScrollPosition().y, m_pView->m_scrolls[0].cy);

    // The same control asked about again scrolls nothing, even when it is
    // out of sight once more.
    m_pView->ScrollToPosition(CPoint(0, 0));
    m_pView->m_scrolls.clear();
    m_pView->PostMessage(VIZOMSG_DOVO_SCROLLONCHANGEFOCUS);
    Pump();
    EXPECT_TRUE(m_pView->m_scrolls.empty());

    // Back up to the top by Shift+Tab walks no further than needed; a
    // control above the view aligns its top edge.
    m_pView->ScrollToPosition(CPoint(0, m_pView->GetTotalSize().cy));
    ::SetFocus(Item(IDC_FORM_EDIT_FIRST + 1));
    Pump();
    PlatformTestKey(VK_SHIFT, true);
    Key(VK_TAB);
    PlatformTestKey(VK_SHIFT, false);
    Pump();
    ASSERT_EQ(::GetFocus(), Item(IDC_FORM_EDIT_FIRST));
    EXPECT_EQ(InView(Item(IDC_FORM_EDIT_FIRST)).top, 0);
}

TEST_F(VizoFormViewTest, TabWithinTheVisiblePartOrWithTheOptionOffDoesNotScroll)
{
    Open();
    ::SetFocus(Item(IDC_FORM_EDIT_FIRST));
    Pump();
    m_pView->m_scrolls.clear();
    Key(VK_TAB);
    EXPECT_EQ(::GetFocus(), Item(IDC_FORM_EDIT_FIRST + 1));
    EXPECT_TRUE(m_pView->m_scrolls.empty());

    m_pView->EnableScrollToFocusOnTab(FALSE);
    ::SetFocus(Item(IDC_FORM_APPLY));
    Pump();
    Key(VK_TAB);
    EXPECT_EQ(::GetFocus(), Item(IDC_FORM_RESET));
    EXPECT_TRUE(m_pView->m_scrolls.empty());
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 0));
}

// ---- mnemonic underlines ----

TEST_F(VizoFormViewTest, AltShowsUnderlinesAndLeavingTheViewHidesThem)
{
    Open();
    auto* pApply = dynamic_cast<CVizoButton*>(CWnd::FromHandlePermanent(Item(IDC_FORM_APPLY)));
    ASSERT_NE(pApply, nullptr);
    ::SetFocus(Item(IDC_FORM_EDIT_FIRST));
    Pump();
    ASSERT_FALSE(pApply->m_bShowKeyboardCues);

    // Alt as the loop gets it (released, it would open the frame's menu loop).
    ::PostMessageW(::GetFocus(), WM_SYSKEYDOWN, VK_MENU, 0x20000001);
    Pump();
    EXPECT_TRUE(pApply->m_bShowKeyboardCues);

    m_pFrame->SetActiveView(nullptr);
    EXPECT_FALSE(pApply->m_bShowKeyboardCues);
}

// ---- info tips ----

TEST_F(VizoFormViewTest, AnInfoTipGlyphTracksThePointerAndShowsTheHand)
{
    CFormTestView::s_bInfoTip = TRUE;
    Open();
    CVizoDlgImpl& impl = m_pView->GetImpl();
    ASSERT_NE(impl.m_pToolTipInfo, nullptr) << "the initial update made the info-tip tooltip";
    const HWND hEdit = Item(IDC_FORM_EDIT_FIRST);
    ASSERT_EQ(impl.m_mapCtrlInfoTip.count(hEdit), 1u);
    m_pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const CRect glyph = impl.m_mapCtrlInfoTip[hEdit].m_rectGlyph;
    ASSERT_FALSE(glyph.IsRectEmpty()) << "placed when the page was drawn";
    EXPECT_GE(glyph.left, InView(hEdit).right);

    POINT pt = glyph.CenterPoint();
    m_pView->ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    EXPECT_EQ(impl.m_hwndLastInfoTip, hEdit);
    EXPECT_EQ(::GetCursor(), VIZOGetGlobalData().GetHandCursor()) << "the glyph is clickable";

    pt = CPoint(Client().right - 8, 8);
    m_pView->ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    EXPECT_EQ(impl.m_hwndLastInfoTip, nullptr);
}

// ---- scroll bars ----

TEST_F(VizoFormViewTest, AThemeThatDrawsScrollBarsGetsTheViewsBarAndItsArrowsScroll)
{
    CFormTestTheme::s_bOwnerDrawScrollBars = TRUE;
    Open();
    EXPECT_EQ(m_pView->m_dwScrollStyles, static_cast<DWORD>(WS_VSCROLL));
    CRect w;
    m_pView->GetWindowRect(&w);
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(Client().Width(), w.Width() - cxBar) << "the bar's room is reserved beside the client area";

    // A press on the down arrow goes through the toolkit's bar to the view.
    const int x = w.right - cxBar / 2, y = w.bottom - ::GetSystemMetrics(SM_CYVSCROLL) / 2;
    PlatformAdvanceClock(2000);
    PlatformTestMouseMove(x, y);
    PlatformTestMouseButton(BackendButton::Left, true, x, y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, false, x, y);
    Pump();
    EXPECT_EQ(m_pView->GetScrollPosition().y, m_pView->LineStep().cy);

    // The view's own switch gives the bar back to the system.
    m_pView->EnableThemedScrollBars(FALSE);
    EXPECT_FALSE(m_pView->IsInternalScrollBarThemed());
    const DWORD dwMask = VIZOGetGlobalData().m_dwControlScrollMask;
    m_pView->EnableThemedScrollBars(TRUE);
    VIZOGetGlobalData().m_dwControlScrollMask = dwMask & ~0x4u;
    EXPECT_FALSE(m_pView->IsInternalScrollBarThemed()) << "the process-wide option decides too";
    VIZOGetGlobalData().m_dwControlScrollMask = dwMask;
    EXPECT_TRUE(m_pView->IsInternalScrollBarThemed());
}

// ---- touch panning ----

class VizoFormViewPanTest : public VizoFormViewTest {
protected:
    void SetUp() override
    {
        VizoFormViewTest::SetUp();
        PlatformRegisterProcOf(L"user32.dll", "GetGestureInfo", &FormFakeGetGestureInfo);
        PlatformRegisterProcOf(L"user32.dll", "CloseGestureInfoHandle", &FormFakeCloseGestureInfo);
        PlatformRegisterProcOf(L"uxtheme.dll", "BeginPanningFeedback", &FormFakeBeginPan);
        PlatformRegisterProcOf(L"uxtheme.dll", "EndPanningFeedback", &FormFakeEndPan);
        PlatformRegisterProcOf(L"uxtheme.dll", "UpdatePanningFeedback", &FormFakeUpdatePan);
        ReloadGestures();
        FormGestureScript().clear();
        FormPanFeedback().clear();
        FormClosedGestures().clear();
    }
    void TearDown() override
    {
        for (const char* name : {"GetGestureInfo", "CloseGestureInfoHandle"})
            PlatformUnregisterProc(L"user32.dll", name);
        for (const char* name : {"BeginPanningFeedback", "EndPanningFeedback", "UpdatePanningFeedback"})
            PlatformUnregisterProc(L"uxtheme.dll", name);
        ReloadGestures();
        VizoFormViewTest::TearDown();
    }
    static void ReloadGestures()
    {
        VIZOGetGestureManager().m_hUxTheme = nullptr;
        VIZOGetGestureManager().LoadGestureApi();
        VIZOGetGestureManager().LoadPanningFeedbackApi();
    }
    // One WM_GESTURE at a point of the view's client area.
    LRESULT Gesture(DWORD dwID, int x, int y, DWORD dwFlags = 0)
    {
        POINT pt{x, y};
        m_pView->ClientToScreen(&pt);
        GESTUREINFO gi{};
        gi.cbSize = sizeof(GESTUREINFO);
        gi.dwID = dwID;
        gi.dwFlags = dwFlags;
        gi.ptsLocation = POINTS{static_cast<short>(pt.x), static_cast<short>(pt.y)};
        FormGestureScript().push_back(gi);
        return m_pView->SendMessage(WM_GESTURE, dwID, static_cast<LPARAM>(++m_nHandle));
    }
    int m_nHandle = 0;
};

TEST_F(VizoFormViewPanTest, AFingerDraggingUpScrollsTheViewDown)
{
    Open();
    Gesture(GID_BEGIN, 100, 200);
    Gesture(GID_PAN, 100, 200, GF_BEGIN); // no distance yet
    Gesture(GID_PAN, 100, 150);
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 50));
    EXPECT_EQ(FormClosedGestures().back(), static_cast<UINT_PTR>(m_nHandle)) << "a pan that scrolled is consumed";
    Gesture(GID_PAN, 100, 170);
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 30));
    EXPECT_TRUE(FormPanFeedback().empty());
    Gesture(GID_END, 100, 170);
}

TEST_F(VizoFormViewPanTest, PanningPastTheEndReportsOneLineStepAndDoesNotScroll)
{
    Open();
    const CSize line = m_pView->LineStep();
    ASSERT_GT(line.cy, 0);
    // At the top, a finger moving down asks for the part above: nothing there.
    Gesture(GID_BEGIN, 100, 100);
    Gesture(GID_PAN, 100, 100, GF_BEGIN);
    Gesture(GID_PAN, 100, 140);
    EXPECT_NE(FormClosedGestures().back(), static_cast<UINT_PTR>(m_nHandle)) << "left to default processing";
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 0));
    EXPECT_EQ(FormPanFeedback(), (std::vector<std::string>{"0," + std::to_string(line.cy)}));
    Gesture(GID_END, 100, 140);

    // Directly, both directions of both axes; the page is no wider than the view.
    struct Case {
        POINT from, to;
        CPoint scrollBefore;
        SIZE overPan;
    } cases[] = {
        {{50, 50}, {50, 90}, CPoint(0, 0), {0, line.cy}},
        {{50, 90}, {50, 50}, CPoint(0, 100000), {0, -line.cy}},
        {{50, 50}, {90, 50}, CPoint(0, 0), {line.cx, 0}},
        {{90, 50}, {50, 50}, CPoint(0, 0), {-line.cx, 0}},
    };
    for (const Case& c : cases) {
        m_pView->ScrollToPosition(c.scrollBefore);
        const CPoint before = m_pView->GetScrollPosition();
        SIZE over{0, 0};
        EXPECT_FALSE(m_pView->OnGesturePan(c.from, c.to, over));
        EXPECT_EQ(over.cx, c.overPan.cx) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        EXPECT_EQ(over.cy, c.overPan.cy) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        EXPECT_EQ(m_pView->GetScrollPosition(), before);
    }
    SIZE over{0, 0};
    EXPECT_FALSE(m_pView->OnGesturePan(POINT{5, 5}, POINT{5, 5}, over)) << "no movement, nothing to do";
    EXPECT_EQ(over.cx, 0);
    EXPECT_EQ(over.cy, 0);
}

TEST_F(VizoFormViewTest, TabletGestureQueriesFollowTheToolkitOption)
{
    Open();
    EXPECT_EQ(m_pView->SendMessage(WM_TABLET_QUERYSYSTEMGESTURESTATUS), 0);
    VIZOGetGlobalData().m_bDisableTabletGestures = TRUE;
    EXPECT_EQ(m_pView->SendMessage(WM_TABLET_QUERYSYSTEMGESTURESTATUS), 1);
    VIZOGetGlobalData().m_bDisableTabletGestures = FALSE;
}

} // namespace
