// The desktop alert's dialog on the headless back end: the default message
// layout (cut texts, growing text box, icon and link), what it passes to the
// alert (closing, link clicks, moving, background, colours) and its in-use
// test.
#include "DropDownRender.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupDlg.h"
#include "VizoPopupWindow.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "DC.h"
#include "LumbrResources_toolkit.h"
#include "WinControls.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An alert that records what its dialog asks of it.
class CRecordingAlert : public CVizoPopupWindow {
public:
    std::vector<UINT> linkClicks;
    int moves = 0;
    int closes = 0;
    // What OnClickLinkButton answers, that is, whether the alert took the click itself.
    BOOL bHandleLink = TRUE;
    COLORREF clrFill = static_cast<COLORREF>(-1); // -1: the visual manager fills
    COLORREF clrText = static_cast<COLORREF>(-1);

    BOOL OnClickLinkButton(UINT nID) override
    {
        linkClicks.push_back(nID);
        return bHandleLink;
    }
    // Counts the request and still runs the base class, so capture and movement really happen and
    // a test can check them.
    void StartWindowMove() override
    {
        ++moves;
        CVizoPopupWindow::StartWindowMove();
    }
    // Returning FALSE leaves the fill to the caller's default, while TRUE says the rectangle is
    // already painted.
    BOOL OnFillDialogBackground(CDC* pDC, CVizoPopupDlg*, CRect rect) override
    {
        if (clrFill == static_cast<COLORREF>(-1))
            return FALSE;
        pDC->FillSolidRect(rect, clrFill);
        return TRUE;
    }
    COLORREF GetTextColor(CVizoPopupDlg*, BOOL) override { return clrText; }
    // Two different colours, so the layout test can tell the normal colour from the hover colour
    // and would notice if they were swapped.
    COLORREF GetLinkColor(CVizoPopupDlg*, BOOL bHot) override { return bHot ? RGB(1, 2, 3) : RGB(4, 5, 6); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The close is counted and swallowed. Were it passed on, the first one could destroy the
        // alert, and a test could not send a second or go on using the window.
        if (message == WM_CLOSE) {
            ++closes;
            return 0;
        }
        return CVizoPopupWindow::WindowProc(message, wParam, lParam);
    }
};

class PopupDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        PlatformSetManualClock(true);
        // The alert covers 300 to 900 across and 200 to 600 down, so the pointer starts well
        // outside it and no test begins with a hover.
        PlatformTestMouseMove(1900, 1070);
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
        ASSERT_TRUE(m_alert.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 300, 200,
                                     600, 400, nullptr, nullptr));
        m_dlg = new CVizoPopupDlg;
    }
    // Clean-up goes from the inside out: capture first, then the dialog's window and object, then
    // the alert that was its parent. The visual manager goes only after the windows that may draw
    // through it, and the leftover count comes last.
    void TearDown() override
    {
        // A test that stops between a press and its release would otherwise leave the mouse
        // captured for the next one.
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        // A test may already have destroyed the window, or never created one. The C++ object
        // outlives its window in either case and is deleted here.
        if (m_dlg->GetSafeHwnd() != nullptr)
            m_dlg->DestroyWindow();
        delete m_dlg;
        m_alert.DestroyWindow();
        PlatformPumpMessages();
        CVizoVisualManager::DestroyActive(FALSE);
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
    }

    // Builds the record for CreateDefault. Without a link text no link button is created. With
    // one, the link is a command link, so a click reports id 321 to the alert.
    CVizoPopupWndParams Params(const CString& strText, const CString& strLink = CString())
    {
        CVizoPopupWndParams params;
        params.m_strText = strText;
        params.m_strURL = strLink;
        params.m_nURLCmdID = 321;
        params.m_bURLCommand = TRUE;
        return params;
    }
    static CString Text(HWND h)
    {
        CString str;
        CWnd::FromHandle(h)->GetWindowText(str);
        return str;
    }
    // Turns the child's screen rectangle into the parent's client coordinates, the system in which
    // the expected layout positions are worked out.
    static CRect ChildRect(CWnd& parent, HWND hChild)
    {
        CRect rect;
        ::GetWindowRect(hChild, rect);
        parent.ScreenToClient(rect);
        return rect;
    }

    CRecordingAlert m_alert;
    CVizoPopupDlg* m_dlg = nullptr;
};

TEST_F(PopupDlgTest, TextsAreCutAtTheirLimit)
{
    // Up to 512 characters are shown whole. Beyond that the first 511 are kept and three dots
    // added, so 513 and 600 both show 511 + 3 = 514 characters.
    struct Case {
        int nLength;
        int nShown;
        bool bCut;
    };
    for (const Case& c : {Case{512, 512, false}, Case{513, 514, true}, Case{600, 514, true}}) {
        CString strText;
        // A running alphabet instead of one repeated letter, so that comparing the first 511
        // characters also notices text that is shifted or has a gap.
        for (int i = 0; i < c.nLength; ++i)
            strText += static_cast<wchar_t>(L'a' + i % 26);
        CVizoPopupDlg dlg;
        ASSERT_TRUE(dlg.CreateDefault(Params(strText, strText), &m_alert)) << c.nLength;
        // The same long string is used as message and as link, because both controls must follow
        // the same limit.
        for (HWND h : {dlg.GetTextCtrl().GetSafeHwnd(), dlg.GetLinkButton().GetSafeHwnd()}) {
            const CString strShown = Text(h);
            EXPECT_EQ(strShown.GetLength(), c.nShown) << c.nLength;
            EXPECT_EQ(strShown.Left(511), strText.Left(511));
            // The source holds only letters, so trailing dots can come only from the cut.
            EXPECT_EQ(strShown.Right(3) == L"...", c.bCut) << c.nLength;
        }
        // The record keeps what it was given.
        EXPECT_EQ(dlg.GetParams().m_strText, strText);
        dlg.DestroyWindow();
    }
}

TEST_F(PopupDlgTest, TextBoxGrowsByThreeTextHeightsUntilTheTextFits)
{
    ASSERT_TRUE(m_dlg->CreateDefault(Params(L"x"), &m_alert));
    // At least 1, because the height is used below as a divisor.
    const int h = std::max(1, VIZOGetGlobalData().m_nTextHeightHorz);
    EXPECT_EQ(m_dlg->MeasureText(CString()), CSize(0, 0));
    // One short line: the first box, plus half of each margin.
    const CSize sizeShort = m_dlg->MeasureText(L"Hi");
    // The narrowest box is three text heights wide, and 5 is half of the margin of 10. With a text
    // height of 16 this gives 3 * 16 + 5 = 53.
    EXPECT_EQ(sizeShort.cx, 3 * h + 5);
    EXPECT_GE(sizeShort.cy, h / 2 + 5);

    // A long line wraps into a box grown in whole steps that holds it.
    CString strLong;
    for (int i = 0; i < 40; ++i)
        strLong += L"word ";
    const CSize sizeLong = m_dlg->MeasureText(strLong);
    // Taking the 5 off again leaves the box itself, whose width must be a whole number of steps.
    const int cxBox = sizeLong.cx - 5;
    EXPECT_GT(cxBox, 3 * h);
    EXPECT_EQ(cxBox % (3 * h), 0);
    const int nSteps = cxBox / (3 * h);
    // Each step adds three text heights to the width and one to the allowed height. With a text
    // height of 16, a box of 240 is five steps wide and may hold text up to 80 high.
    EXPECT_LE(sizeLong.cy - 5, nSteps * h) << "the text fits the box's height";
    CClientDC dc(m_dlg);
    CFont* pOld = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    // The same text is measured again in a box one step narrower, with the font selected above, to
    // show that the chosen box is the smallest that works.
    CRect rectOneStepLess(0, 0, cxBox - 3 * h, 0);
    // DT_CALCRECT draws nothing. It keeps the width, wraps the text to it and writes the needed
    // height into the rectangle.
    dc.DrawText(strLong, rectOneStepLess, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // The old font goes back before the device context is released, since the selected one belongs
    // to the global data.
    dc.SelectObject(pOld);
    EXPECT_GT(rectOneStepLess.Height(), (nSteps - 1) * h) << "one step less would not do";
}

TEST_F(PopupDlgTest, DefaultLayoutPlacesTextLinkAndIcon)
{
    // The expected margins go through the same DPI scaling as the layout, so the test does not
    // depend on the screen's resolution.
    const int mx = CVizoGlobalUtils::ScaleByDPI(10), my = CVizoGlobalUtils::ScaleByDPI(10);
    // Text only: text width and two margins, one margin and the text height.
    ASSERT_TRUE(m_dlg->CreateDefault(Params(L"New mail arrived"), &m_alert));
    const CSize sizeText = m_dlg->MeasureText(L"New mail arrived");
    // Without icon and link there is a margin on both sides but only one above and none below.
    // With margins of 10, a text of 53 by 21 gives a dialog of 73 by 31.
    EXPECT_EQ(m_dlg->GetOptimalSize(), CSize(sizeText.cx + 2 * mx, my + sizeText.cy));
    EXPECT_EQ(ChildRect(*m_dlg, m_dlg->GetTextCtrl().GetSafeHwnd()),
              CRect(mx, my, mx + sizeText.cx, my + sizeText.cy));
    EXPECT_EQ(m_dlg->GetLinkButton().GetSafeHwnd(), nullptr);
    m_dlg->DestroyWindow();

    // With an icon and a link: the text column moves right of the icon,
    // the link sits under the text with the alert's link colours.
    CVizoPopupDlg dlg;
    CVizoPopupWndParams params = Params(L"New mail arrived", L"Open the inbox");
    // The application icon is used if the global data has one, otherwise a stock icon. Either way
    // the size is read from the icon below and not assumed.
    params.m_hIcon = VIZOGetGlobalData().m_hiconApp != nullptr ? VIZOGetGlobalData().m_hiconApp
                                                                : ::LoadIconW(nullptr, IDI_APPLICATION);
    ASSERT_NE(params.m_hIcon, nullptr);
    ASSERT_TRUE(dlg.CreateDefault(params, &m_alert));
    const SIZE sizeIcon = CVizoGlobalUtils::GetIconSize(params.m_hIcon);
    // A scaled gap of 10 separates the icon from the text column.
    const int xText = mx + sizeIcon.cx + CVizoGlobalUtils::ScaleByDPI(10);
    const CSize sizeLink = dlg.MeasureText(L"Open the inbox");
    // Text and link share one column as wide as the wider of the two, so both controls get this
    // width whatever their own text needs.
    const int w = std::max(sizeText.cx, sizeLink.cx);
    EXPECT_EQ(ChildRect(dlg, dlg.GetIconCtrl().GetSafeHwnd()), CRect(mx, my, mx + sizeIcon.cx, my + sizeIcon.cy));
    // The control exists to hold the icon's place and stays hidden.
    EXPECT_FALSE(dlg.GetIconCtrl().IsWindowVisible()) << "icons are drawn on the background";
    EXPECT_EQ(ChildRect(dlg, dlg.GetTextCtrl().GetSafeHwnd()), CRect(xText, my, xText + w, my + sizeText.cy));
    const CRect rectLink = ChildRect(dlg, dlg.GetLinkButton().GetSafeHwnd());
    // The link starts exactly where the text ends, with no gap between them.
    EXPECT_EQ(rectLink, CRect(xText, my + sizeText.cy, xText + w, my + sizeText.cy + sizeLink.cy));
    // The link's command id doubles as its control id.
    EXPECT_EQ(dlg.GetLinkButton().GetDlgCtrlID(), 321);
    EXPECT_EQ(dlg.GetLinkButton().m_clrNormal, RGB(4, 5, 6));
    EXPECT_EQ(dlg.GetLinkButton().m_clrHover, RGB(1, 2, 3));
    // The height is the larger of the icon with a margin above and below and the link's bottom
    // with one margin. With margins of 10, an icon 32 high asks for 52, while a text and a link of
    // 21 each end at 52 and ask for 62, so 62 wins.
    EXPECT_EQ(dlg.GetOptimalSize(),
              CSize(w + 2 * mx + sizeIcon.cx + CVizoGlobalUtils::ScaleByDPI(10),
                    std::max<int>(sizeIcon.cy + 2 * my, rectLink.bottom + my)));

    // A new text lays out again; other dialogs have no optimal size.
    const CSize sizeNew = dlg.SetMessageText(L"Two new mails arrived today");
    EXPECT_EQ(Text(dlg.GetTextCtrl().GetSafeHwnd()), L"Two new mails arrived today");
    EXPECT_EQ(sizeNew, dlg.GetOptimalSize());
    // This dialog never went through CreateDefault, so it has no message layout, and both calls
    // must cope with the missing controls.
    CVizoPopupDlg plain;
    EXPECT_EQ(plain.SetMessageText(L"x"), CSize(0, 0));
    EXPECT_EQ(plain.GetOptimalSize(), CSize(0, 0));
    dlg.DestroyWindow();
}

TEST_F(PopupDlgTest, CommandsCloseTheAlertOrGoToItsLink)
{
    ASSERT_TRUE(m_dlg->CreateDefault(Params(L"Mail", L"Open"), &m_alert));
    m_dlg->ShowWindow(SW_SHOWNA);
    // Enter and Escape (no control) close the alert.
    m_dlg->SendMessage(WM_COMMAND, IDOK, 0);
    m_dlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    // Pumping before the count is read means that closes which were posted instead of sent are
    // counted too.
    PlatformPumpMessages();
    // Two closes can arrive because the recording alert swallows WM_CLOSE and so survives the
    // first.
    EXPECT_EQ(m_alert.closes, 2);
    EXPECT_TRUE(::IsWindow(m_dlg->GetSafeHwnd()));

    // A click on a command link asks the alert.
    const CRect rect = ChildRect(m_alert, m_dlg->GetLinkButton().GetSafeHwnd());
    CPoint pt = rect.CenterPoint();
    m_alert.ClientToScreen(&pt);
    PlatformTestClick(pt.x, pt.y);
    PlatformPumpMessages();
    EXPECT_EQ(m_alert.linkClicks, std::vector<UINT>{321});
}

TEST_F(PopupDlgTest, PressOnTheBackgroundOrTheTextMovesTheAlert)
{
    ASSERT_TRUE(m_dlg->CreateDefault(Params(L"Mail"), &m_alert));
    // The dialog is placed at (1, 1) with a fixed size of 200 by 100, so that the point (150, 90)
    // lies clear of the short text at the top left.
    m_dlg->SetWindowPos(nullptr, 1, 1, 200, 100, SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Presses without releasing. The messages pass through the PreTranslateMessage chain before
    // they are dispatched, as in the framework's own loop, so a window that reacts there also sees
    // the press. A null stop window makes the walk go up through all parents.
    auto press = [&](CPoint ptClient) {
        m_dlg->ClientToScreen(&ptClient);
        PlatformTestMouseButton(BackendButton::Left, true, ptClient.x, ptClient.y);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
    };
    press(CPoint(150, 90)); // background
    EXPECT_EQ(m_alert.moves, 1);
    // The alert, not the pressed dialog, holds the capture, so it receives the moves that follow.
    EXPECT_EQ(::GetCapture(), m_alert.GetSafeHwnd());
    CRect rectBefore;
    m_alert.GetWindowRect(rectBefore);
    PlatformTestMouseMove(rectBefore.left + 160, rectBefore.top + 110);
    PlatformPumpMessages();
    CRect rectAfter;
    m_alert.GetWindowRect(rectAfter);
    // The press was at (150, 90) in a dialog placed at (1, 1), so at (151, 91) from the alert's
    // corner. The pointer went to (160, 110) from the same corner, and the alert moved by the
    // difference of (9, 19).
    EXPECT_EQ(rectAfter.TopLeft() - rectBefore.TopLeft(), CSize(9, 19));
    // The release ends the move. The second press below must start a new one, or the counter would
    // stay at 1.
    PlatformTestMouseButton(BackendButton::Left, false, rectBefore.left + 160, rectBefore.top + 110);
    PlatformPumpMessages();
    EXPECT_FALSE(m_alert.IsMoving());

    const CRect rectText = ChildRect(*m_dlg, m_dlg->GetTextCtrl().GetSafeHwnd());
    press(rectText.CenterPoint());
    EXPECT_EQ(m_alert.moves, 2);
    // Ends the second move as well, so that the test does not leave a button held down.
    PlatformTestMouseButton(BackendButton::Left, false, 0, 0);
    PlatformPumpMessages();
}

TEST_F(PopupDlgTest, BackgroundAndTextColoursComeFromTheAlertFirst)
{
    ASSERT_TRUE(m_dlg->CreateDefault(Params(L"Mail"), &m_alert));
    m_dlg->ShowWindow(SW_SHOWNA);
    CClientDC dc(m_dlg);
    // Draws straight into this device context and reads a pixel at (2, 2), which lies inside the
    // margin where neither text nor link can cover it.
    auto pixelAfterDraw = [&] {
        m_dlg->OnDraw(&dc);
        return dc.GetPixel(2, 2);
    };
    m_alert.clrFill = RGB(10, 200, 30);
    EXPECT_EQ(pixelAfterDraw(), RGB(10, 200, 30));
    // With -1 the alert declines to fill, so the pixel must change to what the default background
    // draws.
    m_alert.clrFill = static_cast<COLORREF>(-1);
    EXPECT_NE(pixelAfterDraw(), RGB(10, 200, 30));

    // The handler for WM_CTLCOLORSTATIC puts its colour into the device context it is given. The
    // context is reset to black first, so a colour left from the previous call cannot pass for a
    // new answer.
    auto textColour = [&] {
        dc.SetTextColor(RGB(0, 0, 0));
        m_dlg->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                           reinterpret_cast<LPARAM>(m_dlg->GetTextCtrl().GetSafeHwnd()));
        return dc.GetTextColor();
    };
    m_alert.clrText = RGB(200, 0, 100);
    EXPECT_EQ(textColour(), RGB(200, 0, 100));
    m_alert.clrText = static_cast<COLORREF>(-1);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    ASSERT_NE(pVM, nullptr);
    // When the alert names no colour of its own, the answer must match what the visual manager
    // gives for this alert.
    EXPECT_EQ(textColour(), pVM->GetPopupWindowTextColor(&m_alert));
}

TEST_F(PopupDlgTest, InUseWhileForcedOrFocusedInTheActiveMainWindow)
{
    EXPECT_FALSE(m_dlg->IsInUse()) << "no window";
    ASSERT_TRUE(m_dlg->CreateDefault(Params(L"Mail"), &m_alert));
    EXPECT_FALSE(m_dlg->IsInUse()) << "no main window";
    // The flag alone is enough: the dialog now counts as in use although there is still no main
    // window.
    m_dlg->m_bActive = TRUE;
    EXPECT_TRUE(m_dlg->IsInUse());
    m_dlg->m_bActive = FALSE;
}

TEST_F(PopupDlgTest, RendersMatchTheirReferences)
{
    for (const DropDownRenderLook& look : DropDownRenderLooks()) {
        DropDownRenderUseLook(look);
        // Each look gets a new dialog, created after the switch, so that layout and drawing both
        // happen under that look.
        CVizoPopupDlg dlg;
        CVizoPopupWndParams params = Params(L"Three new mails from the lookup workers", L"Open the inbox");
        params.m_hIcon = ::LoadIconW(nullptr, IDI_INFORMATION);
        ASSERT_TRUE(dlg.CreateDefault(params, &m_alert));
        const CSize size = dlg.GetOptimalSize();
        // The dialog gets exactly its optimal size, so the picture covers the whole layout and
        // nothing beyond it.
        dlg.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        DropDownRenderCompare(dlg.GetSafeHwnd(), std::string("alert_dialog_") + look.name);
        dlg.DestroyWindow();
    }
    // The first look is put back, so the last one of the loop does not carry over into later
    // tests.
    DropDownRenderUseLook(DropDownRenderLooks().front());
}

} // namespace
