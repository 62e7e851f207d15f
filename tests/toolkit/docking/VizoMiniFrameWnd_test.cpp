// The mini frame: its caption buttons, borders, maximize, roll-up, archive
// record, and drags by its caption (injected input, headless back end).
#include "../frames/FrameTestFixture.h"

#include "ToolTipCtrl.h"

#include "VizoCaptionButton.h"
#include "VizoControlBar.h"
#include "VizoDockManager.h"
#include "VizoMiniFrameWnd.h"
#include "VizoSmartDockingManager.h"
#include "VizoSmartDockingMarker.h"

#include "Archive.h"
#include "MemFile.h"

#include <vector>

namespace {

// A floating bar that records where it is asked to dock.
class CMFTestBar : public CVizoControlBar {
public:
    // Answers IsDockingPaneFlag. Float clears it for the toolbar case, so one class can stand for
    // a pane or a toolbar.
    BOOL m_bPane = TRUE;
    std::vector<int> m_dockMethods;
    BOOL IsDockingPaneFlag() const override { return m_bPane; }
    // The request is recorded and refused: FALSE comes back without the base version running, so
    // the bar stays in its mini frame and the test has to destroy that frame itself.
    BOOL DockByMethod(CVizoBaseControlBar* /*pTarget*/, LPCRECT /*lpRect*/, int nDockMethod) override
    {
        m_dockMethods.push_back(nDockMethod);
        return FALSE;
    }
};

} // namespace

class MiniFrameTest : public FrameTest {
protected:
    // The dock manager is looked up from the frame, so the frame must exist first. The dock mode
    // is static and would carry over from one test to the next, hence it is set here and put back
    // in TearDown.
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pFrame = MakeFrame(CRect(100, 100, 900, 700));
        ASSERT_NE(m_pFrame, nullptr);
        m_pManager = dynamic_cast<CVizoDockManager*>(VizoFrameNeighbour::Get().GetDockManager(m_pFrame));
        ASSERT_NE(m_pManager, nullptr);
        CVizoDockManager::SetDockMode(VIZO_DT_STANDARD);
    }
    void TearDown() override
    {
        CVizoDockManager::SetDockMode(VIZO_DT_STANDARD);
        // Windows go first, objects second. Deleting a bar earlier would free an object whose
        // window could still receive messages.
        FrameTest::TearDown();
        // The bars' objects outlive their windows.
        for (CMFTestBar* pBar : m_bars)
            delete pBar;
    }
    // A mini frame over the frame holding a bar of the behaviour bits.
    CVizoMiniFrameWnd* Float(DWORD dwBehaviour, const CRect& rect = CRect(300, 250, 500, 450), BOOL bToolBar = FALSE)
    {
        auto* pMini = new CVizoMiniFrameWnd; // deletes itself with its window
        if (!pMini->CreateEx(0, L"", WS_POPUP | WS_VISIBLE, rect, m_pFrame))
            return nullptr;
        m_pBar = new CMFTestBar;
        // Stored before creation is tried, so TearDown also deletes a bar whose window could not
        // be created.
        m_bars.push_back(m_pBar);
        if (!m_pBar->CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 150), pMini, 4101,
                                      dwBehaviour))
            return nullptr;
        m_pBar->SetWindowText(L"Monitor");
        m_pBar->m_bPane = !bToolBar;
        m_pBar->SetEnabledAlignment(0xF000);
        pMini->AddControlBar(m_pBar);
        // Has to be set before the frame change below, since the border width depends on it: 3 for
        // a toolbar, 4 for a pane.
        pMini->m_bHoldsToolBar = bToolBar;
        // The mask follows the behaviour bits of the bar just added, so this step comes after
        // AddControlBar.
        pMini->SetCaptionButtons(pMini->GetCaptionButtonMask());
        // Position, size and z-order stay as they are. SWP_FRAMECHANGED makes Windows work out the
        // client area again, now with the border and caption that suit the added bar; the layout
        // that follows relies on that area.
        pMini->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        pMini->RecalcFrameLayout();
        Pump();
        return pMini;
    }
    static CRect WindowRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        return rect;
    }
    // A screen point on the caption, 20 pixels in from the left. The 4 is the pane border: a frame
    // with its top at 250 and a caption 20 high would give y = 250 + 4 + 10 = 264. With a toolbar
    // border of 3 the point lies one pixel below the middle, still on the caption.
    static CPoint CaptionPoint(CVizoMiniFrameWnd* pMini)
    {
        CRect rect = WindowRect(pMini);
        return CPoint(rect.left + 20, rect.top + 4 + pMini->GetCaptionHeight() / 2);
    }
    // Pumps after the injected input, so that its messages are handled before the caller checks a
    // result. Coordinates are screen coordinates.
    static void Move(CPoint pt)
    {
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
    }
    static void Button(CPoint pt, bool bDown)
    {
        PlatformTestMouseButton(BackendButton::Left, bDown, pt.x, pt.y);
        Pump();
    }

    CTestFrame* m_pFrame = nullptr;
    CVizoDockManager* m_pManager = nullptr;
    // The bar of the latest Float call. It owns nothing; m_bars keeps the object for deletion.
    CMFTestBar* m_pBar = nullptr;
    std::vector<CMFTestBar*> m_bars;
};

// Runs the four combinations of the close bit and the 0x10 bit. The passes share the bar ID 4101,
// so each frame must be gone before the next one is made, or the lookup by ID could find a stale
// bar.
TEST_F(MiniFrameTest, CaptionButtonsFollowTheBarsBehaviour)
{
    struct Case {
        DWORD dwBehaviour;
        BOOL bClose;
        BOOL bPin;
    } cases[] = {
        {VIZO_CBRS_FLOAT | VIZO_CBRS_CLOSE, TRUE, FALSE},
        {VIZO_CBRS_FLOAT | VIZO_CBRS_CLOSE | 0x10, TRUE, TRUE},
        {VIZO_CBRS_FLOAT | 0x10, FALSE, TRUE},
        {VIZO_CBRS_FLOAT, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        CVizoMiniFrameWnd* pMini = Float(c.dwBehaviour);
        ASSERT_NE(pMini, nullptr);
        EXPECT_EQ(pMini->FindCaptionButton(VIZO_HT_CLOSE) != nullptr, c.bClose) << c.dwBehaviour;
        EXPECT_EQ(pMini->FindCaptionButton(VIZO_HT_PIN) != nullptr, c.bPin) << c.dwBehaviour;
        EXPECT_EQ(pMini->FindCaptionButton(VIZO_HT_MAXIMIZE), nullptr);
        EXPECT_EQ(pMini->GetCaptionText(), CString(L"Monitor"));
        EXPECT_EQ(CVizoMiniFrameWnd::FindFloatingBarByID(4101), m_pBar);
        if (c.bClose)
            EXPECT_EQ(pMini->GetToolTipTexts().back(), CString(L"Close"));
        // One tool per caption button, at its rectangle, with its text.
        CToolTipCtrl* pTip = pMini->GetToolTip();
        ASSERT_NE(pTip, nullptr);
        const auto& buttons = pMini->GetCaptionButtonList();
        ASSERT_EQ(pTip->GetToolCount(), static_cast<int>(buttons.size())) << c.dwBehaviour;
        for (size_t i = 0; i < buttons.size(); ++i) {
            CString strTip;
            // Tool IDs start at 1 while the button and text lists start at 0, so button i belongs
            // to tool i + 1.
            pTip->GetText(strTip, pMini, i + 1);
            EXPECT_EQ(strTip, pMini->GetToolTipTexts()[i]) << i;
            TTTOOLINFOW ti{};
            ASSERT_TRUE(pTip->GetToolInfo(ti, pMini, i + 1));
            EXPECT_EQ(CRect(ti.rect), buttons[i]->GetRect()) << i;
            EXPECT_FALSE(buttons[i]->GetRect().IsRectEmpty()) << i;
        }
        pMini->DestroyWindow();
        // The lookup below expects nothing, which shows that a destroyed frame no longer offers
        // its bar.
        Pump();
        EXPECT_EQ(CVizoMiniFrameWnd::FindFloatingBarByID(4101), nullptr);
    }
}

TEST_F(MiniFrameTest, BordersAreThreeForAToolbarAndFourForAPane)
{
    for (BOOL bToolBar : {TRUE, FALSE}) {
        CVizoMiniFrameWnd* pMini = Float(VIZO_CBRS_FLOAT | VIZO_CBRS_CLOSE, CRect(300, 250, 500, 450), bToolBar);
        ASSERT_NE(pMini, nullptr);
        // The same width applies on all four sides, with the caption added only at the top. For a
        // window from x = 300 to 500, a pane frame's client area runs from 304 to 496 and a
        // toolbar frame's from 303 to 497.
        const int n = bToolBar ? 3 : 4;
        CRect rectBorder;
        pMini->CalcBorderSize(rectBorder);
        EXPECT_EQ(rectBorder, CRect(n, n, n, n));
        CRect rectClient;
        pMini->GetClientRect(&rectClient);
        pMini->ClientToScreen(&rectClient);
        const CRect rectWnd = WindowRect(pMini);
        EXPECT_EQ(rectClient.left - rectWnd.left, n);
        EXPECT_EQ(rectClient.top - rectWnd.top, n + pMini->GetCaptionHeight());
        EXPECT_EQ(rectWnd.right - rectClient.right, n);
        EXPECT_EQ(rectWnd.bottom - rectClient.bottom, n);
        // The bar fills the client area.
        EXPECT_EQ(WindowRect(m_pBar), rectClient);
        // Borders: pane frames size from corners too, toolbar frames by the
        // edges only.
        EXPECT_EQ(pMini->HitTest(CPoint(rectWnd.left + 1, rectWnd.top + 1), FALSE),
                  bToolBar ? HTTOP : HTTOPLEFT);
        // The right and bottom of a rectangle lie just outside it, so subtracting 1 gives the last
        // pixel of the border.
        EXPECT_EQ(pMini->HitTest(CPoint(rectWnd.right - 1, rectWnd.CenterPoint().y), FALSE), HTRIGHT);
        EXPECT_EQ(pMini->HitTest(CPoint(rectWnd.CenterPoint().x, rectWnd.bottom - 1), FALSE), HTBOTTOM);
        EXPECT_EQ(pMini->HitTest(rectClient.CenterPoint(), FALSE), HTCLIENT);
        // The second argument decides how the caption is reported: TRUE gives HTCAPTION, FALSE
        // gives HTCLIENT for the very same point.
        EXPECT_EQ(pMini->HitTest(CaptionPoint(pMini), TRUE), HTCAPTION);
        EXPECT_EQ(pMini->HitTest(CaptionPoint(pMini), FALSE), HTCLIENT);
        EXPECT_EQ(pMini->HitTest(CPoint(rectWnd.right + 5, rectWnd.top), FALSE), HTNOWHERE);
        pMini->DestroyWindow();
        Pump();
    }
}

TEST_F(MiniFrameTest, MaximizeThenRestoreGivesTheExactRectangle)
{
    CVizoMiniFrameWnd::s_bMaximizeFloatingPanes = TRUE;
    CVizoMiniFrameWnd* pMini = Float(VIZO_CBRS_FLOAT | VIZO_CBRS_CLOSE, CRect(301, 257, 517, 463));
    // Only the creation above needs the static switch, since that is when the button set is
    // chosen. It is cleared before the assertion, so a failed creation cannot leave it on for
    // later tests.
    CVizoMiniFrameWnd::s_bMaximizeFloatingPanes = FALSE;
    ASSERT_NE(pMini, nullptr);
    // Taken before maximizing; the restored window and the one loaded from the archive are both
    // compared with it.
    const CRect rectBefore = WindowRect(pMini);
    ASSERT_NE(pMini->FindCaptionButton(VIZO_HT_MAXIMIZE), nullptr);
    pMini->PressCaptionButton(VIZO_HT_MAXIMIZE);
    EXPECT_TRUE(pMini->IsMaximized());
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    EXPECT_EQ(WindowRect(pMini), rectWork);
    EXPECT_NE(pMini->FindCaptionButton(VIZO_HT_RESTORE), nullptr);
    CRect rectBorder;
    pMini->CalcBorderSize(rectBorder);
    EXPECT_TRUE(rectBorder.IsRectNull()) << "a maximized frame has no border";

    // Saved maximized: the restore rectangle is stored.
    CMemFile file;
    {
        // The inner block matters: the archive writes its buffer out when it is destroyed, and
        // that must happen before the file is rewound and read.
        CArchive ar(&file, CArchive::store);
        CVizoMiniFrameWnd::WriteMiniFrame(ar, pMini);
    }
    pMini->PressCaptionButton(VIZO_HT_RESTORE);
    EXPECT_FALSE(pMini->IsMaximized());
    EXPECT_EQ(WindowRect(pMini), rectBefore);
    pMini->DestroyWindow();
    Pump();

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // The original frame is already destroyed, so the loaded one can only get its rectangle and
    // bar ID from the record. It was saved while maximized, yet it opens at the normal rectangle.
    CVizoMiniFrameWnd* pLoaded = CVizoMiniFrameWnd::ReadMiniFrame(ar, m_pManager);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(WindowRect(pLoaded), rectBefore);
    EXPECT_EQ(pLoaded->GetSavedBarID(), 4101u);
    pLoaded->DestroyWindow();
    Pump();
}

TEST_F(MiniFrameTest, APaneThatRollsUpIsSavedAndRestoredAtFullHeight)
{
    CVizoMiniFrameWnd* pMini = Float(VIZO_CBRS_FLOAT | VIZO_CBRS_CLOSE | 0x10);
    ASSERT_NE(pMini, nullptr);
    const CRect rectFull = WindowRect(pMini);
    Move(CPoint(50, 50)); // far outside
    // Rolling up depends on time as well as on the cursor. Advancing the test clock makes the
    // delay pass at once, and the pump lets the frame act on it.
    PlatformAdvanceClock(300);
    Pump();
    ASSERT_TRUE(pMini->IsRolledUp());
    CRect rectClient;
    pMini->GetClientRect(&rectClient);
    EXPECT_EQ(rectClient.Height(), 0);
    // Only the caption and two borders of 4 pixels remain, hence the 8.
    EXPECT_EQ(WindowRect(pMini).Height(), pMini->GetCaptionHeight() + 8);

    CMemFile file;
    {
        // Saved while rolled up, so the full height found after loading cannot simply be the
        // window's height at the time of saving.
        CArchive ar(&file, CArchive::store);
        CVizoMiniFrameWnd::WriteMiniFrame(ar, pMini);
    }
    // The cursor back over it unrolls it.
    Move(CaptionPoint(pMini));
    PlatformAdvanceClock(300);
    Pump();
    EXPECT_FALSE(pMini->IsRolledUp());
    EXPECT_EQ(WindowRect(pMini), rectFull);
    // Pinned, it stays unrolled.
    pMini->PressCaptionButton(VIZO_HT_PIN);
    EXPECT_TRUE(pMini->IsPinned());
    Move(CPoint(50, 50));
    PlatformAdvanceClock(300);
    Pump();
    EXPECT_FALSE(pMini->IsRolledUp());
    pMini->DestroyWindow();
    Pump();

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CVizoMiniFrameWnd* pLoaded = CVizoMiniFrameWnd::ReadMiniFrame(ar, m_pManager);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(WindowRect(pLoaded), rectFull);
    pLoaded->DestroyWindow();
    Pump();
}

TEST_F(MiniFrameTest, ALoadedStyleKeepsThePopupAndDropsChildAndDisabled)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The record is written by hand, so the values must stay in the order the loader reads
        // them: class, style, rectangle as four raw LONGs, then four DWORDs, the second of which
        // is the bar ID 77.
        ar.WriteClass(RUNTIME_CLASS(CVizoMiniFrameWnd));
        const LONG rect[4] = {300, 200, 500, 400};
        // WS_POPUP is left out on purpose of the check below: the loaded window must have it
        // although the record does not.
        ar << static_cast<DWORD>(WS_CHILD | WS_DISABLED | WS_VISIBLE);
        ar.Write(rect, sizeof(rect));
        ar << static_cast<DWORD>(1) << static_cast<DWORD>(77) << static_cast<DWORD>(2) << static_cast<DWORD>(0);
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        CVizoMiniFrameWnd* pLoaded = CVizoMiniFrameWnd::ReadMiniFrame(ar, m_pManager);
        ASSERT_NE(pLoaded, nullptr);
        const DWORD dwStyle = pLoaded->GetStyle();
        EXPECT_TRUE(dwStyle & WS_POPUP);
        EXPECT_FALSE(dwStyle & WS_CHILD);
        EXPECT_FALSE(dwStyle & WS_DISABLED);
        EXPECT_TRUE(pLoaded->IsWindowVisible());
        EXPECT_EQ(WindowRect(pLoaded), CRect(300, 200, 500, 400));
        // No bar 77 anywhere: the frame goes.
        const HWND hLoaded = pLoaded->GetSafeHwnd();
        // The handle is copied beforehand because the frame object deletes itself with its window,
        // so pLoaded must not be used after this call.
        EXPECT_FALSE(pLoaded->AttachBarAfterLoad(m_pManager));
        EXPECT_FALSE(::IsWindow(hLoaded));
    }
    // A rectangle cut short is an archive error and leaves no window.
    CMemFile cut;
    {
        CArchive ar(&cut, CArchive::store);
        ar.WriteClass(RUNTIME_CLASS(CVizoMiniFrameWnd));
        ar << static_cast<DWORD>(WS_POPUP);
        // Two LONGs are 8 of the 16 bytes the rectangle needs, so the archive runs out of data in
        // the middle of it.
        const LONG half[2] = {1, 2};
        ar.Write(half, sizeof(half));
    }
    cut.SeekToBegin();
    CArchive ar(&cut, CArchive::load);
    BOOL bThrown = FALSE;
    try {
        CVizoMiniFrameWnd::ReadMiniFrame(ar, m_pManager);
    } catch (CArchiveException* e) {
        bThrown = TRUE;
        // MFC throws exceptions as pointers, and whoever catches one without passing it on has to
        // release it with Delete.
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    // Holds only if the failed load left nothing behind and the frame from the first part has gone
    // as well.
    EXPECT_TRUE(CVizoMiniFrameWnd::GetFrameList().empty());
}

TEST_F(MiniFrameTest, ACaptionButtonActsOnlyWhenReleasedOverItself)
{
    CVizoMiniFrameWnd* pMini = Float(VIZO_CBRS_FLOAT | VIZO_CBRS_CLOSE | 0x10);
    ASSERT_NE(pMini, nullptr);
    const CRect rectWnd = WindowRect(pMini);
    // Button rectangles are relative to the window's top left corner, borders included, so adding
    // that corner gives screen coordinates.
    const CRect rectClose = pMini->FindCaptionButton(VIZO_HT_CLOSE)->GetRect() + rectWnd.TopLeft();
    const CRect rectPin = pMini->FindCaptionButton(VIZO_HT_PIN)->GetRect() + rectWnd.TopLeft();
    EXPECT_EQ(pMini->HitTest(rectClose.CenterPoint(), FALSE), VIZO_HT_CLOSE);
    Move(rectClose.CenterPoint());
    Button(rectClose.CenterPoint(), true);
    // Pressed on Close and released on Pin: neither button may act, so the frame stays visible and
    // unpinned.
    Move(rectPin.CenterPoint());
    Button(rectPin.CenterPoint(), false);
    EXPECT_TRUE(pMini->IsWindowVisible());
    EXPECT_FALSE(pMini->IsPinned());
    Move(rectClose.CenterPoint());
    Button(rectClose.CenterPoint(), true);
    Button(rectClose.CenterPoint(), false);
    // Close hides the frame but leaves its window in existence, so it still has to be destroyed
    // below.
    EXPECT_FALSE(pMini->IsWindowVisible());
    pMini->DestroyWindow();
    Pump();
}

TEST_F(MiniFrameTest, DraggingTheCaptionMovesAnImmediateFrame)
{
    CVizoMiniFrameWnd* pMini = Float(VIZO_CBRS_FLOAT | VIZO_CBRS_CLOSE);
    ASSERT_NE(pMini, nullptr);
    m_pBar->SetDockingMode(VIZO_DT_IMMEDIATE);
    const CRect rectBefore = WindowRect(pMini);
    const CPoint pt = CaptionPoint(pMini);
    Move(pt);
    Button(pt, true);
    EXPECT_TRUE(pMini->IsMoving());
    Move(pt + CSize(30, 20));
    Move(pt + CSize(60, 45));
    // The offset counts from the point of the press and the two moves do not add up: a corner at
    // 300, 250 ends at 360, 295, not at 390, 315.
    EXPECT_EQ(WindowRect(pMini), rectBefore + CPoint(60, 45));
    Button(pt + CSize(60, 45), false);
    EXPECT_FALSE(pMini->IsMoving());
    EXPECT_EQ(WindowRect(pMini), rectBefore + CPoint(60, 45));
    // A drag ending away from the dock sites must not ask the bar to dock at all.
    EXPECT_TRUE(m_pBar->m_dockMethods.empty());
    pMini->DestroyWindow();
    Pump();
}

TEST_F(MiniFrameTest, CtrlNeverDocksAndEscPutsTheTornOffPaneBack)
{
    CVizoMiniFrameWnd* pMini = Float(VIZO_CBRS_FLOAT | VIZO_CBRS_CLOSE);
    ASSERT_NE(pMini, nullptr);
    m_pBar->SetDockingMode(VIZO_DT_IMMEDIATE);
    // Over the frame's right edge, where a dock bar would take it.
    const CRect rectFrame = WindowRect(m_pFrame);
    Move(CPoint(rectFrame.right - 5, rectFrame.CenterPoint().y));
    PlatformTestKey(VK_CONTROL, true);
    EXPECT_FALSE(pMini->CanBeDockedAtCursor());
    // Ctrl is let go before the drag starts, otherwise it would still count as held in the second
    // half of the test.
    PlatformTestKey(VK_CONTROL, false);

    const CPoint pt = CaptionPoint(pMini);
    Move(pt);
    Button(pt, true);
    Move(pt + CSize(40, 0));
    ASSERT_TRUE(pMini->IsMoving());
    Key(VK_ESCAPE);
    EXPECT_FALSE(pMini->IsMoving());
    // Esc ends the move and asks the bar once to dock. The bar refuses, so the mini frame survives
    // and its rectangle can still be read below.
    ASSERT_EQ(m_pBar->m_dockMethods.size(), 1u);
    EXPECT_EQ(m_pBar->m_dockMethods[0], VIZO_DM_DBL_CLICK);
    EXPECT_EQ(m_pBar->GetRecentDockInfo().m_rectRecentFloatingRect, pMini->GetRecentFloatingRect());
    // Esc did not release the injected button; letting it go here keeps the mouse state from
    // reaching later tests.
    Button(pt + CSize(40, 0), false);
    pMini->DestroyWindow();
    Pump();
}

TEST_F(MiniFrameTest, DraggingTheMonitorPaneShowsOnlyTheLeftAndRightOuterMarkers)
{
    CVizoMiniFrameWnd* pMini = Float(VIZO_CBRS_FLOAT | VIZO_CBRS_CLOSE);
    ASSERT_NE(pMini, nullptr);
    m_pBar->SetEnabledAlignment(0x5000);
    CVizoSmartDockingManager sd;
    sd.Create(m_pFrame);
    sd.OnPosChange(FrameClient());
    // The markers need the frame from Create and the area from OnPosChange before Start can show
    // them. Start takes its alignment from the dragged frame's bar, here 0x5000.
    sd.Start(pMini);
    EXPECT_EQ(sd.GetEnabledAlignment(), 0x5000u);
    // Markers 0 and 1 are the ones to be seen with this alignment; 2 and 3 must stay hidden.
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(::IsWindowVisible(sd.GetOuterMarker(n)->GetMarkerWnd().GetSafeHwnd()) != FALSE, n < 2) << n;
    sd.Stop();
    sd.Destroy();
    pMini->DestroyWindow();
    Pump();
}
