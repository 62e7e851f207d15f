// The visual manager's defaults for the breadcrumb, the frame non-client area and dialogs.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "VizoBreadcrumb.h"
#include "VizoDrawManager.h"
#include "VizoGlobalUtils.h"
#include "VizoFrameCaptionServices.h"
#include "VizoFrameServices.h"
#include "VizoRegisteredMessages.h"

#include "DC.h"
#include "Pen.h"
#include "Rgn.h"
#include "WinStyles.h"
#include "WindowSystem.h"

// Paints breadcrumb bars, ribbon-caption frames and dialog surfaces in plain system and shared
// colours. Breadcrumb methods come as fill and glyph pairs driven by one state mask, with a colour
// of -1 standing for "choose a default". The frame methods first check that the window qualifies
// and return FALSE when they leave it alone. Activation handlers compute a state and pass it to
// SetFrameActiveState, while the non-client painter chooses its colours from IsWindowActive.
// Dialog fills take their brushes from the getters here, so fill and derived shades stay in step.
BOOL CVizoFrameCaptionServices::IsToolkitFrame(CWnd* pWnd)
{
    return VizoFrameNeighbour::Get().IsFrameWnd(pWnd) || VizoFrameNeighbour::Get().IsMDIFrameWnd(pWnd);
}

namespace {

// Pressed, hot, or the other half of a split item hot.
BOOL IsBreadcrumbHighlighted(int state)
{
    return (state & (0x1 /* CDIS_SELECTED */ | 0x40 /* CDIS_HOT */ | 0x800 /* CDIS_OTHERSIDEHOT */)) != 0;
}

// A colour supplied by the caller wins even over the highlight state. The value -1 is 0xFFFFFFFF,
// which no RGB() result can equal because RGB() leaves the high byte zero, so it can mean "not
// set".
COLORREF BreadcrumbGlyphColor(int state, COLORREF clr)
{
    if (clr != static_cast<COLORREF>(-1))
        return clr;
    return ::GetSysColor(IsBreadcrumbHighlighted(state) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

COLORREF BreadcrumbFillColor(COLORREF clr)
{
    return clr == static_cast<COLORREF>(-1) ? ::GetSysColor(COLOR_HIGHLIGHT) : clr;
}

// A null control, or one without a window, counts as enabled, so grey text appears just for a real
// window that is disabled.
BOOL IsControlEnabled(CWnd* pControl)
{
    return !pControl || !pControl->GetSafeHwnd() || pControl->IsWindowEnabled();
}

} // namespace

// Asks the control for its colour by message and returns the text colour that callers should use
// on top. That colour is worked out even without a DC, in which case nothing is painted.
COLORREF CVizoVisualManager::OnFillBreadcrumbBackground(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectControl)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Staying at -1 for a missing window sends that case down the same path as a control that
    // reports no colour: the shared window brush.
    COLORREF clrBack = static_cast<COLORREF>(-1);
    if (pControl && pControl->GetSafeHwnd())
        clrBack = static_cast<COLORREF>(pControl->SendMessage(BCCM_GETBKCOLOR));
    if (pDC) {
        if (clrBack == static_cast<COLORREF>(-1))
            pDC->FillRect(rectControl, &gd.m_brWindow);
        else {
            CBrush br;
            br.CreateSolidBrush(clrBack);
            pDC->FillRect(rectControl, &br);
        }
    }
    return IsControlEnabled(pControl) ? gd.m_clrWindowText : gd.m_clrGrayedText;
}

// The length of the bar comes from rectFilled, so the caller must already have turned the
// percentage into a rectangle. Without a theme handle or the drawing function a flat highlight
// fill is used.
void CVizoVisualManager::OnDrawBreadcrumbProgress(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectWhole, CRect rectFilled, int nPercent)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!m_hThemeProgress || !m_pfDrawThemeBackground) {
        pDC->FillRect(rectFilled, &gd.m_brHilite);
        return;
    }
    // Before Vista the chunk is drawn with state 0 and loses one pixel at top and bottom, so a 20
    // pixel high bar gets an 18 pixel chunk.
    int nState = 1;
    if (!gd.m_bIsWindowsVista) {
        nState = 0;
        rectFilled.DeflateRect(0, 1);
    }
    // Clipping to the whole bar keeps the themed chunk from painting outside it, whatever
    // rectFilled holds.
    const RECT r = rectFilled, clip = rectWhole;
    m_pfDrawThemeBackground(m_hThemeProgress, pDC->GetSafeHdc(), 3 /* PP_CHUNK */, nState, &r, &clip);
}

// Paints nothing in the normal state, so the fill from OnFillBreadcrumbBackground stays visible
// and has to be painted first.
void CVizoVisualManager::OnFillBreadcrumbItem(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectItem, int state, COLORREF clrBack)
{
    if (!pDC || !IsBreadcrumbHighlighted(state))
        return;
    // The last column belongs to the separator before the arrow.
    rectItem.right--;
    pDC->FillSolidRect(rectItem, BreadcrumbFillColor(clrBack));
}

// Returns the text height from DrawText, or 0 without a DC or item. The background mode is left as
// the caller set it. DT_NOPREFIX keeps an ampersand in an item's name from turning into an
// underline.
int CVizoVisualManager::OnDrawBreadcrumbItemText(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectItem, int state, COLORREF clrText)
{
    if (!pDC || !pItem)
        return 0;
    rectItem.DeflateRect(2, 0);
    COLORREF clr = BreadcrumbGlyphColor(state, clrText);
    // Tested after the normal choice so that grey replaces both the caller's colour and the
    // highlight colour on a disabled control.
    if (!IsControlEnabled(pControl))
        clr = VIZOGetGlobalData().m_clrGrayedText;
    const COLORREF clrOld = pDC->SetTextColor(clr);
    const int nResult = pDC->DrawText(pItem->GetText(), rectItem,
                                      DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
    return nResult;
}

void CVizoVisualManager::OnFillBreadcrumbItemArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectArrow, int state, COLORREF clrBack)
{
    if (!pDC || !IsBreadcrumbHighlighted(state))
        return;
    // Mirrors OnFillBreadcrumbItem, which gives up its last column: where the two rectangles
    // touch, an unfilled two pixel gap remains between the halves.
    rectArrow.left++;
    pDC->FillSolidRect(rectArrow, BreadcrumbFillColor(clrBack));
}

// Draws a solid triangle whose direction depends on bit 0x1 alone; a hot arrow changes colour but
// still points right.
void CVizoVisualManager::OnDrawBreadcrumbArrow(CDC* pDC, CVizoBreadcrumb* pControl, CVizoBreadcrumbItem* pItem, CRect rectArrow, int state, COLORREF clrArrow)
{
    if (!pDC)
        return;
    const COLORREF clr = BreadcrumbGlyphColor(state, clrArrow);
    // With s = 3 and a centre of (50, 10), the open arrow has corners (47, 9), (53, 9) and (50,
    // 12), and the closed one (49, 7), (49, 13) and (52, 10).
    const int s = CVizoGlobalUtils::ScaleByDPI(3);
    const int cx = (rectArrow.left + rectArrow.right) / 2;
    const int cy = (rectArrow.top + rectArrow.bottom) / 2;
    POINT pts[3];
    if (state & 0x1) {
        // The item's menu is open: point down.
        pts[0] = {cx - s, cy - 1};
        pts[1] = {cx + s, cy - 1};
        pts[2] = {cx, cy + s - 1};
    } else {
        pts[0] = {cx - s + 2, cy - s};
        pts[1] = {cx - s + 2, cy + s};
        pts[2] = {cx + 2, cy};
    }
    CPen pen(PS_SOLID, 1, clr);
    CBrush br;
    br.CreateSolidBrush(clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&br);
    pDC->Polygon(pts, 3);
    // The old objects go back before pen and br are destroyed, because GDI will not delete a pen
    // or brush that is still selected into a DC.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CVizoVisualManager::OnFillBreadcrumbOverflowButton(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton, int state, COLORREF clrBack)
{
    // The overflow button has no other half: 2048 does not light it.
    if (pDC && (state & (0x1 | 0x40)))
        pDC->FillSolidRect(rectButton, BreadcrumbFillColor(clrBack));
}

void CVizoVisualManager::OnDrawBreadcrumbOverflowGlyph(CDC* pDC, CVizoBreadcrumb* pControl, CRect rectButton, int state, COLORREF clrGlyph)
{
    if (!pDC)
        return;
    CPen pen(PS_SOLID, 1, BreadcrumbGlyphColor(state, clrGlyph));
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int cx = (rectButton.left + rectButton.right) / 2;
    const int cy = (rectButton.top + rectButton.bottom) / 2;
    // For cx = 50 the glyph is drawn at 48, 49, 52 and 53: two copies side by side thicken each
    // stroke, and columns 50 and 51 separate the pair.
    for (int x : {cx - 2, cx - 1, cx + 2, cx + 3})
        DrawOverflowGlyph(pDC, CPoint(x, cy));
    pDC->SelectObject(pOldPen);
}

BOOL CVizoVisualManager::IsThemedFrameNonClient()
{
    return FALSE;
}

// Gives a ribbon-caption frame its rounded outline, with cx and cy as the full window size. TRUE
// means the region was handled here. FALSE can still mean that an old region was removed, as in
// the full-screen case.
BOOL CVizoVisualManager::OnSetWindowRegion(CWnd* pFrameWnd, int cx, int cy)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Both the global state and the manager's own answer must say composition is on; then the
    // window's region is not touched at all.
    if (gd.IsDwmCompositionEnabled() && IsDwmCompositionEnabled())
        return FALSE;
    CVizoFrameCaptionServices& frames = VizoFrameCaptionNeighbour::Get();
    if (!pFrameWnd || !pFrameWnd->GetSafeHwnd() || !frames.IsToolkitFrame(pFrameWnd))
        return FALSE;
    const HWND hWnd = pFrameWnd->GetSafeHwnd();
    // A null region restores the plain rectangle. This test comes before the ribbon-caption test,
    // so a full-screen frame loses its region even without such a caption.
    if (frames.IsFullScreen(pFrameWnd) ||
        (frames.IsRegionEnabled(pFrameWnd) && (gd.m_nBitsPerPixel <= 8 || gd.IsHighContrastMode()))) {
        ::SetWindowRgn(hWnd, nullptr, FALSE);
        return FALSE;
    }
    if (!frames.IsRibbonCaption(pFrameWnd))
        return FALSE;
    // Rounded corners would leave gaps at the screen edges, so a maximized frame drops its region.
    if (pFrameWnd->GetStyle() & WS_MAXIMIZE) {
        ::SetWindowRgn(hWnd, nullptr, FALSE);
        return TRUE;
    }
    // Rounded top corners, square bottom corners.
    HRGN hRgn = ::CreateRectRgn(0, 0, cx, cy);
    // Each top corner loses a 5 by 5 square and gets back the part covered by an 11 pixel circle.
    // For cx = 200 the right square spans 195 to 200 and its circle 190 to 201. Every helper
    // region can be deleted at once, since CombineRgn has already merged it into hRgn.
    HRGN hPart = ::CreateRectRgn(0, 0, 5, 5);
    ::CombineRgn(hRgn, hRgn, hPart, RGN_DIFF);
    ::DeleteObject(hPart);
    hPart = ::CreateEllipticRgn(0, 0, 11, 11);
    ::CombineRgn(hRgn, hRgn, hPart, RGN_OR);
    ::DeleteObject(hPart);
    hPart = ::CreateRectRgn(cx - 5, 0, cx, 5);
    ::CombineRgn(hRgn, hRgn, hPart, RGN_DIFF);
    ::DeleteObject(hPart);
    hPart = ::CreateEllipticRgn(cx - 10, 0, cx + 1, 11);
    ::CombineRgn(hRgn, hRgn, hPart, RGN_OR);
    ::DeleteObject(hPart);
    ::SetWindowRgn(hWnd, hRgn, TRUE);
    // After a successful SetWindowRgn the system owns hRgn, so it must not be deleted or used
    // again here.
    return TRUE;
}

// A disabled frame is recorded as inactive whatever bActive says, which covers a frame disabled
// behind a modal dialog.
BOOL CVizoVisualManager::OnSetFrameActivation(CWnd* pFrameWnd, BOOL bActive)
{
    if (!IsFrameRibbonCaption(pFrameWnd))
        return FALSE;
    SetFrameActiveState(pFrameWnd, pFrameWnd->IsWindowEnabled() ? bActive : FALSE);
    return TRUE;
}

// Turns both rectangles into window coordinates, the system a window DC draws in. The window must
// exist.
void CVizoVisualManager::GetFrameRectsInWindow(CWnd* pFrameWnd, CRect& rectWindow, CRect& rectClient)
{
    pFrameWnd->GetWindowRect(rectWindow);
    pFrameWnd->GetClientRect(rectClient);
    pFrameWnd->ClientToScreen(rectClient);
    // The client rectangle moves first because it needs the screen origin that the next line wipes
    // out. With a window at (100, 50) and its client area at (108, 81), the client origin becomes
    // (8, 31) and the window origin (0, 0).
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
}

BOOL CVizoVisualManager::OnDrawFrameNonClientArea(CWnd* pFrameWnd, CObList& lstSysButtons, CRect rectRedraw)
{
    CVizoFrameCaptionServices& frames = VizoFrameCaptionNeighbour::Get();
    if (!pFrameWnd || !pFrameWnd->GetSafeHwnd() || !frames.IsToolkitFrame(pFrameWnd) ||
        !frames.IsRibbonCaption(pFrameWnd) || frames.IsFullScreen(pFrameWnd) || !frames.IsRegionEnabled(pFrameWnd))
        return FALSE;
    CWindowDC dc(pFrameWnd);
    if (!dc.GetSafeHdc())
        return FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rectWindow;
    CRect rectClient;
    GetFrameRectsInWindow(pFrameWnd, rectWindow, rectClient);
    // Keeps the later fill of the whole window rectangle off the client area.
    dc.ExcludeClipRect(rectClient);
    const DWORD dwStyle = pFrameWnd->GetStyle();
    // SendMessage returns after the message is handled, so passing the address of the local dc is
    // valid. This happens before the redraw clip is set, so scroll bars are not limited to
    // rectRedraw.
    if (dwStyle & (WS_HSCROLL | WS_VSCROLL))
        pFrameWnd->SendMessage(VIZOMSG_DOVO_REDRAW_SCROLLBAR, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(&dc));
    // A maximized frame gets no fill or border here, yet the method still returns TRUE.
    if (!(dwStyle & WS_MAXIMIZE)) {
        // An empty rectRedraw means the whole frame; a remote session repaints the whole frame
        // too.
        if (!rectRedraw.IsRectEmpty() && !gd.m_bIsRemoteSession)
            dc.IntersectClipRect(rectRedraw);
        const BOOL bActive = IsWindowActive(pFrameWnd);
        dc.FillRect(rectWindow, CBrush::FromHandle(::GetSysColorBrush(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)));
        const COLORREF clrFrame = ::GetSysColor(bActive ? COLOR_CAPTIONTEXT : COLOR_WINDOWFRAME);
        dc.Draw3dRect(rectWindow, clrFrame, clrFrame);
        dc.SelectClipRgn(nullptr);
    }
    return TRUE;
}

// The order of the two overrides matters: WF_STAYACTIVE turns FALSE into TRUE, but a disabled
// window then forces FALSE again.
BOOL CVizoVisualManager::OnNcActivate(CWnd* pFrameWnd, BOOL bActive)
{
    if (!IsFrameRibbonCaption(pFrameWnd))
        return FALSE;
    BOOL bValue = bActive;
    if (pFrameWnd->m_nFlags & WF_STAYACTIVE)
        bValue = TRUE;
    if (!pFrameWnd->IsWindowEnabled())
        bValue = FALSE;
    SetFrameActiveState(pFrameWnd, bValue);
    return TRUE;
}

void CVizoVisualManager::ResetFrameActiveState(CWnd* pFrameWnd)
{
    if (!pFrameWnd || !pFrameWnd->GetSafeHwnd())
        return;
    BOOL bActive = FALSE;
    // Writes just over an existing TRUE, so a window without an entry does not gain one.
    if (m_ActivateFlag.Lookup(pFrameWnd->GetSafeHwnd(), bActive) && bActive)
        m_ActivateFlag.SetAt(pFrameWnd->GetSafeHwnd(), FALSE);
}

// The map is keyed by window handle, so call this while the handle is still attached. Windows can
// reuse handles, and a stale entry would then apply to another window.
void CVizoVisualManager::RemoveFrameState(CWnd* pFrameWnd)
{
    if (pFrameWnd && pFrameWnd->GetSafeHwnd())
        m_ActivateFlag.RemoveKey(pFrameWnd->GetSafeHwnd());
}

CSize CVizoVisualManager::GetFrameCaptionButtonSize(BOOL bToolWindowCaption)
{
    return CSize(0, 0);
}

BOOL CVizoVisualManager::OnLayoutFrameCaptionButtons(CWnd* pWnd, CObList& lstSysButtons, CRect rectCaption)
{
    return FALSE;
}

// Reports TRUE even without a DC, when nothing was painted.
BOOL CVizoVisualManager::OnFillDialogBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    if (pDC)
        pDC->FillRect(rect, &GetDialogBackgroundBrush(pWnd));
    return TRUE;
}

CBrush& CVizoVisualManager::GetDialogBackgroundBrush(CWnd* pWnd)
{
    return VIZOGetGlobalData().m_brBarFace;
}

COLORREF CVizoVisualManager::GetDialogTextColor(CWnd* pWnd)
{
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManager::OnDrawDialogSizeBox(CDC* pDC, CWnd* pWnd, CRect rect)
{
    if (!pDC)
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // No status bar is passed, so any version of OnDrawStatusBarSizeBox has to cope with null
    // there.
    OnDrawStatusBarSizeBox(pDC, nullptr, rect);
    pDC->SetBkMode(nOldMode);
}

int CVizoVisualManager::OnFillBackstagePageBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    if (!pDC)
        return 0;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // High contrast is tested first so that the user's window colour beats the fixed white
    // backstage.
    if (gd.IsHighContrastMode())
        pDC->FillRect(rect, &gd.m_brWindow);
    else if (IsRibbonBackstageWhite())
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
    else
        pDC->FillRect(rect, &gd.m_brBarFace);
    return 1;
}

void CVizoVisualManager::OnFillDialogBottomArea(CDC* pDC, CWnd* pWnd, CRect rect)
{
    if (!pDC)
        return;
    // The brush getter may replace this -1 with a separator colour; if it stays, no line is drawn
    // along the top edge.
    COLORREF clrLine = static_cast<COLORREF>(-1);
    pDC->FillRect(rect, &GetDialogBottomAreaBrush(pWnd, &clrLine));
    if (clrLine != static_cast<COLORREF>(-1))
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clrLine);
}

CBrush& CVizoVisualManager::GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine)
{
    if (pclrLine)
        *pclrLine = VIZOGetGlobalData().m_clrBarDkShadow;
    return m_brDlgButtonsArea;
}

// Falls back to the system highlight colour when there is no theme, the lookup fails, or it
// succeeds but yields -1.
COLORREF CVizoVisualManager::GetMainInstructionTextColor(CWnd* pWnd)
{
    if (m_hThemeTextStyle && m_pfGetThemeColor) {
        COLORREF clr = static_cast<COLORREF>(-1);
        if (m_pfGetThemeColor(m_hThemeTextStyle, 1, 1, 3803 /* TMT_TEXTCOLOR */, &clr) == S_OK &&
            clr != static_cast<COLORREF>(-1))
            return clr;
    }
    return ::GetSysColor(COLOR_HIGHLIGHT);
}

// Derives its shades from the dialog's own background, and paints nothing at 8 bits per pixel or
// less or in high contrast, where such small differences would be lost.
void CVizoVisualManager::OnFillDialogBottomAreaShaded(CDC* pDC, CWnd* pWnd, CRect rect)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!pDC || gd.m_nBitsPerPixel <= 8 || gd.IsHighContrastMode())
        return;
    LOGBRUSH lb = {};
    // The logical brush gives a usable base colour for a solid brush; a pattern brush returned by
    // GetDialogBackgroundBrush would not.
    GetDialogBackgroundBrush(pWnd).GetLogBrush(&lb);
    const COLORREF clrBase = lb.lbColor;
    const BOOL bDark = IsDarkTheme();
    // On a light theme the line (0.1) is darker than the fill (0.05); on a dark theme the fill is
    // the one moved further from the base.
    const COLORREF clrFill = bDark ? CVizoDrawManager::ColorMakeLighter(clrBase, 0.1)
                                   : CVizoDrawManager::ColorMakeDarker(clrBase, 0.05);
    const COLORREF clrLine = bDark ? CVizoDrawManager::ColorMakeLighter(clrBase, 0.05)
                                   : CVizoDrawManager::ColorMakeDarker(clrBase, 0.1);
    pDC->FillSolidRect(rect, clrFill);
    pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clrLine);
}

// Hands out the shared global font, so the caller must not delete it.
CFont* CVizoVisualManager::GetFrameCaptionFont()
{
    return &VIZOGetGlobalData().m_fontBold;
}

COLORREF CVizoVisualManager::GetFrameCaptionTextColor(CWnd* pFrameWnd, BOOL bActive)
{
    return VIZOGetGlobalData().m_clrWindowText;
}
