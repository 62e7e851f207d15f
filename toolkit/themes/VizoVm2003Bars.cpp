// The Office 2003 look of bars, toolbars, menus and toolbar buttons: bars
// in two-colour gradients, dotted grippers, the rounded end cap under a
// toolbar's customise button, and hot, pressed and checked buttons as
// gradients of the scheme. Outside styled mode most calls go to the Office
// XP look.
#include "VizoVisualManager2003.h"

#include "VizoCalculator.h"
#include "VizoCalendarBar.h"
#include "VizoCaptionBar.h"
#include "VizoColorBar.h"
#include "VizoCustomizeButton.h"
#include "VizoDockBar.h"
#include "VizoDrawManager.h"
#include "VizoDropDownToolBar.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoAutoHideToolBar.h"
#include "VizoMenuBar.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoReBar.h"
#include "VizoRibbonStatusBar.h"
#include "VizoStatusBar.h"
#include "VizoTasksPane.h"
#include "VizoToolBar.h"
#include "VizoToolBox.h"
#include "VizoToolBoxPage.h"
#include "VizoToolbarMenuButton.h"

#include "DC.h"
#include "Region.h"

#include <algorithm>
#include <cstring>

// Named, not anonymous: the library builds its sources as one unit.
namespace bars2003 {

// Set for a bar aligned to the top or bottom. Any other alignment, left and right included, makes
// the code below treat the bar as vertical.
constexpr DWORD kAlignHorz = CBRS_VIZO_ALIGN_TOP | CBRS_VIZO_ALIGN_BOTTOM;
constexpr int kStatusBackground = 0; // STATUS part 0: the bar itself

COLORREF Scale(COLORREF c, int p)
{
    return CVizoDrawManager::ScaleColorPercent(c, p);
}

// A null bar is FALSE, so callers can pass a bar without testing it. FillToolbarGradient uses the
// answer to give the whole tool box family the face colours in swapped order.
BOOL IsToolBox(const CObject* pBar)
{
    return pBar != nullptr && (pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBoxPage)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBox)) ||
                               pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBoxEx)));
}

// A toolbar that is no menu bar.
CVizoToolBar* AsPlainToolBar(CObject* pBar)
{
    // Menu bars are turned down by name, so they take the wide face gradient of ordinary bars and
    // get no end cap. A null result also covers a null argument, so callers need one test only.
    if (!pBar || !pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBar)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoMenuBar)))
        return nullptr;
    return static_cast<CVizoToolBar*>(pBar);
}

// A customise button drawn as the bar's end cap: it keeps room on the bar
// and opens its popup right-aligned.
CCustomizeButton* AsEndCap(CVizoToolbarButton* pButton)
{
    if (!pButton || !pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton)))
        return nullptr;
    CCustomizeButton* pCustom = static_cast<CCustomizeButton*>(pButton);
    // Both flags count: a customise button that is not in pipe style, or that is marked empty,
    // gives null and is then treated like any other button.
    return pCustom->m_bIsPipeStyle && !pCustom->m_bIsEmpty ? pCustom : nullptr;
}

// The parent window decides. The same kind of menu button placed on a toolbar is not a menu item,
// which is why FillAreaWithBrush can give the two different fills.
BOOL IsMenuItem(CVizoToolbarButton* pButton)
{
    return pButton && pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton)) && pButton->m_pWndParent &&
           pButton->m_pWndParent->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar));
}

// Screen-wide gradients: every bar of a frame spans the same colours.
int ScreenWideRight(int left)
{
    // The width is that of the whole virtual screen, measured from the caller's left edge, plus 10
    // pixels. With left = 0 and a virtual screen 1920 wide the result is 1930. Because the span
    // does not depend on the bar's own width, bars that start at the same x show the same colour
    // at the same x.
    const RECT& r = VIZOGetGlobalData().m_rectVirtual;
    return left + (r.right - r.left) + 10;
}

// LineTo leaves out its last point, so (x2, y2) is not painted: a line from x 2 to x 198 covers
// pixels 2 to 197. Callers pass an exclusive end. The old pen goes back into the DC before
// returning, so the caller's pen may be a shared member.
void DrawLinePen(CDC* pDC, CPen* pPen, int x1, int y1, int x2, int y2)
{
    CPen* pOld = pDC->SelectObject(pPen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOld);
}

} // namespace bars2003

// The global data is tested first, and the colour mode is asked only once that data is built. Most
// drawing methods in this part use the answer to choose between their own look and the XP one.
BOOL CVizoVisualManager2003::IsStyled()
{
    return VIZOIsGlobalDataBuilt() && !IsLowColorMode();
}

// ---- bar backgrounds ----

void CVizoVisualManager2003::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip,
                                                 BOOL bNonClient)
{
    // The tests below run in a fixed order and the first match wins, so a bar that fits several
    // cases is painted by the earliest. Moving a test changes the look of such bars. A null DC or
    // bar is passed on to the XP look before anything here reads it.
    if (!pDC || !pBar) {
        CVizoVisualManagerXP::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    // 1. Glass shows through black, in every mode.
    if (pBar->IsOnGlass()) {
        pDC->FillSolidRect(rectArea, RGB(0, 0, 0));
        return;
    }
    // 2. Bars on a rebar take its band.
    CWnd* pParent = pBar->GetParent();
    // Either the rebar itself or a direct child of one. This stands before the styled test, so the
    // band is also used in plain mode.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoReBar)) || (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoReBar)))) {
        FillRebarPane(pDC, pBar, rectArea);
        return;
    }
    // 3. The XP fill.
    if (!IsStyled() || pBar->IsDialogControl() || pBar->IsKindOf(RUNTIME_CLASS(CVizoColorBar)) ||
        pBar->IsKindOf(RUNTIME_CLASS(CVizoCalculator)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoCalendarBar))) {
        CVizoVisualManagerXP::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    // 4. Status bars in the visual style.
    const BOOL bRibbonStatus = pBar->IsKindOf(RUNTIME_CLASS(CVizoRibbonStatusBar));
    // A ribbon status bar needs only the theme handle and the draw function, while an ordinary
    // status bar also needs s_bStatusBarStyled. If any of these is missing the bar is not left
    // unpainted: it falls through to the gradient code at the end.
    if ((bRibbonStatus || (pBar->IsKindOf(RUNTIME_CLASS(CVizoStatusBar)) && s_bStatusBarStyled)) && m_hThemeStatusBar &&
        m_pfDrawThemeBackground) {
        const RECT r = rectArea;
        m_pfDrawThemeBackground(m_hThemeStatusBar, pDC->GetSafeHdc(), bars2003::kStatusBackground, 0, &r, nullptr);
        return;
    }
    // 5.
    if (rectClip.IsRectEmpty())
        rectClip = rectArea;
    CVizoDrawManager dm(*pDC);

    // 6. The caption bar.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoCaptionBar))) {
        // There are three colour sources. Message bar mode takes the face pair, a background of -1
        // means no colour was set and takes the scheme's caption pair, and any other background is
        // blended with its own shade scaled to 150 percent.
        CVizoCaptionBar* pCaption = static_cast<CVizoCaptionBar*>(pBar);
        if (pCaption->m_bIsMessageBarMode)
            dm.FillGradient(rectArea, m_clrFaceStart, m_clrFaceFinish, FALSE);
        else if (pCaption->m_clrBarBackground == static_cast<COLORREF>(-1))
            dm.FillGradient(rectArea, m_clrCaptionStart, m_clrCaptionFinish, TRUE);
        else
            dm.FillGradient(rectArea, pCaption->m_clrBarBackground, bars2003::Scale(pCaption->m_clrBarBackground, 150),
                            TRUE);
        return;
    }
    // 7. Popup menus: the bar background with a gradient image column.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        CVizoPopupMenuBar* pMenuBar = static_cast<CVizoPopupMenuBar*>(pBar);
        // Only this branch uses rectClip, which has been set to the whole area by now if the
        // caller passed an empty one. The gutter column is painted after this fill and lies over
        // it.
        pDC->FillRect(rectClip, &m_barBackBrush);
        if (!pMenuBar->m_bDisableSideBarInXPMode) {
            CRect rectColumn = rectArea;
            // The column is as wide as the gutter the menu bar reports, counted from the left edge
            // of the area. For a menu bar that does not reach the bottom, the column is one pixel
            // shorter at the top and at the bottom, so the plain background shows there.
            rectColumn.right = rectColumn.left + pMenuBar->GetGutterWidth();
            if (!pMenuBar->m_bReachesBottom)
                rectColumn.DeflateRect(0, 1);
            dm.FillGradient(rectColumn, m_clrToolbarLight, m_clrToolbarDark, FALSE, 35);
        }
        return;
    }
    FillToolbarGradient(pDC, pBar, rectArea, bNonClient);
}

// Picks a colour pair, then paints in one of two ways: a toolbar's non-client area in a dock bar
// gets cut corners and an edge line, anything else a plain or frame-wide fill. The end cap comes
// last because it must lie over the gradient. Only OnFillBarBackground calls this in the code
// here, after it has ruled out null arguments and the special bars.
void CVizoVisualManager2003::FillToolbarGradient(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bNonClient)
{
    // 8. Colours and extent.
    const BOOL bHorz = (pBar->GetBarStyle() & bars2003::kAlignHorz) != 0;
    CVizoToolBar* pToolBar = bars2003::AsPlainToolBar(pBar);
    // This pair holds for plain toolbars only. Tool boxes and all other bars replace it just
    // below, so a null pToolBar never keeps these toolbar colours.
    COLORREF clrStart = bHorz ? m_clrToolbarDark : m_clrToolbarVertLight;
    COLORREF clrFinish = bHorz ? m_clrToolbarLight : m_clrToolbarVertDark;
    BOOL bGradientHorz = bHorz;
    BOOL bScreenWide = FALSE;
    if (bars2003::IsToolBox(pBar)) {
        clrStart = m_clrFaceFinish;
        clrFinish = m_clrFaceStart;
        bGradientHorz = FALSE;
    } else if (!pToolBar) {
        clrStart = m_clrFaceStart;
        clrFinish = m_clrFaceFinish;
        bGradientHorz = FALSE;
        // The face gradient of ordinary bars changes along the width, so its span decides the
        // colour at each x. That is why it is stretched to the screen width, while toolbars and
        // tool boxes keep the gradient within their own rectangle.
        bScreenWide = TRUE;
    }
    const int nStartFlat = pToolBar ? 25 : 0;
    // TRUE implies that pToolBar is not null, and the code further down relies on this when it
    // uses pToolBar without another test. Client-area painting never draws the end cap here.
    const BOOL bEndCapAllowed = bNonClient && pToolBar && !pBar->IsKindOf(RUNTIME_CLASS(CVizoDropDownToolBar));
    CVizoDrawManager dm(*pDC);
    // Paints one rectangle with the chosen colours. In the wide case the gradient is computed for
    // the long rectangle but clipped to r, so a bar 300 pixels wide shows the first 300 pixels of
    // a gradient that may be 1930 long. The DC state is saved round the clip because other fills
    // follow on the same DC.
    auto fill = [&](CRect r) {
        CRect rectGradient = r;
        if (bScreenWide)
            rectGradient.right = std::max(r.right, bars2003::ScreenWideRight(rectGradient.left));
        // Fill only the asked part of a widened gradient.
        if (bScreenWide && rectGradient != r) {
            const int nSaved = pDC->SaveDC();
            pDC->IntersectClipRect(r);
            dm.FillGradient(rectGradient, clrStart, clrFinish, bGradientHorz, nStartFlat);
            pDC->RestoreDC(nSaved);
            return;
        }
        dm.FillGradient(rectGradient, clrStart, clrFinish, bGradientHorz, nStartFlat);
    };

    const BOOL bInDockBar = pBar->IsDocked() && pBar->GetParentDockBar() != nullptr;
    if (bEndCapAllowed && bInDockBar) {
        // 9. The dock bar shows at the corners the rounded toolbar leaves.
        CWnd* pParent = pBar->GetParent();
        if (pParent && pParent->GetSafeHwnd() && pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)) &&
            pBar->GetSafeHwnd()) {
            CRect rectBar;
            pBar->GetWindowRect(rectBar);
            pParent->ScreenToClient(rectBar);
            CRect rectParent;
            pParent->GetClientRect(rectParent);
            // Shifts the origin so that the parent's client coordinates fall on the right pixels
            // of this bar's DC. For a bar at (40, 10) in its parent, the parent's point (40, 10)
            // lands where the bar's (0, 0) was, and the parent's background lines up with what
            // surrounds the bar.
            const CPoint ptOrg = pDC->OffsetWindowOrg(rectBar.left, rectBar.top);
            // This call can come back into FillToolbarGradient for the parent. Passing FALSE for
            // bNonClient keeps bEndCapAllowed off there, so the nested call does not climb to
            // another parent from this branch.
            OnFillBarBackground(pDC, static_cast<CVizoBaseControlBar*>(pParent), rectParent, rectParent, FALSE);
            // The origin must be back before the toolbar's own fills, or they would be drawn
            // shifted by the bar's position.
            pDC->SetWindowOrg(ptOrg);
        }
        // The body leaves out the first and last columns, and the two fills after it paint those
        // from top + 1. The top left and top right pixels thus keep the parent's background
        // painted above, which makes the corners look rounded.
        CRect rectInner = rect;
        rectInner.DeflateRect(1, 0);
        fill(rectInner);
        fill(CRect(rect.left, rect.top + 1, rect.left + 1, rect.bottom));
        fill(CRect(rect.right - 1, rect.top + 1, rect.right, rect.bottom));
        CCustomizeButton* pCustom =
            bars2003::AsEndCap(pToolBar->GetCount() > 0 ? pToolBar->GetButton(pToolBar->GetCount() - 1) : nullptr);
        if (bHorz) {
            // The edge line stops where the end cap begins, or two pixels before the end if there
            // is none. With rect from 0 to 200 and no cap, the line covers x 2 to 197, as
            // DrawLinePen leaves out the end point.
            const int xEnd = pCustom ? pCustom->GetRect().left : rect.right - 2;
            bars2003::DrawLinePen(pDC, &m_penToolbarEdge, rect.left + 2, rect.bottom - 1, xEnd, rect.bottom - 1);
        } else {
            const int yEnd = pCustom ? pCustom->GetRect().top : rect.bottom - 2;
            bars2003::DrawLinePen(pDC, &m_penToolbarEdge, rect.right - 1, rect.top + 2, rect.right - 1, yEnd);
        }
    } else {
        // 10.
        // A client rectangle is already inside the borders (the toolbar's
        // non-client area holds them): shrinking it again left a ring of
        // unpainted pixels round the buttons.
        if (pToolBar && bInDockBar && bNonClient) {
            const CRect borders = pToolBar->GetBorders();
            rect.DeflateRect(borders.left, borders.top, borders.right, borders.bottom);
        }
        // Only bars docked at the right take this path, and only if the two colours differ,
        // because a flat fill looks the same from any starting point.
        if ((pBar->IsKindOf(RUNTIME_CLASS(CVizoDockBar)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoAutoHideToolBar))) &&
            pBar->GetCurrentAlignment() == CBRS_VIZO_ALIGN_RIGHT && clrStart != clrFinish && pBar->GetSafeHwnd()) {
            // One gradient across the frame: the bar shows its part of it.
            CWnd* pTop = VIZOGetTopLevelFrame(pBar);
            if (pTop && pTop->GetSafeHwnd()) {
                CRect rectFrame;
                pTop->GetClientRect(rectFrame);
                pTop->ClientToScreen(rectFrame);
                // The frame's client rectangle goes through screen coordinates into the bar's own.
                // For a bar that starts 900 pixels right of the frame's left edge, rectFrame.left
                // becomes -900, so the bar shows the colours that belong 900 pixels into the
                // gradient.
                pBar->ScreenToClient(rectFrame);
                rectFrame.right = std::max(rect.right, bars2003::ScreenWideRight(rectFrame.left));
                const int nSaved = pDC->SaveDC();
                pDC->IntersectClipRect(rect);
                dm.FillGradient(rectFrame, clrStart, clrFinish, bGradientHorz, nStartFlat);
                pDC->RestoreDC(nSaved);
                // An empty rectangle tells the test below that the work is done. If no top-level
                // frame window was found, rect is untouched and the ordinary fill runs instead.
                rect.SetRectEmpty();
            }
        }
        if (!rect.IsRectEmpty())
            fill(rect);
    }

    // 11. The end cap under the customise button.
    if (!bEndCapAllowed || pToolBar->GetCount() == 0)
        return;
    // Only the last button can be the end cap. The count was tested above, so the index is not
    // negative here.
    CVizoToolbarButton* pLast = pToolBar->GetButton(pToolBar->GetCount() - 1);
    CCustomizeButton* pCustom = bars2003::AsEndCap(pLast);
    if (!pCustom || pCustom->GetRect().IsRectEmpty())
        return;
    // State 2 stands for pressed or dropped down. OnDrawCustomizeButtonFace only asks whether the
    // state is zero, so states 1 and 2 give the same hot colours.
    int state = 0;
    if ((pCustom->m_nStyle & TBBS_VIZO_PRESSED) || pCustom->IsDroppedDown())
        state = 2;
    else if (pCustom->m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED))
        state = 1;
    DrawEndCapFace(pDC, pToolBar, pCustom->GetRect(), state);
}

// Looks up the end cap again, so it can be called without FillToolbarGradient having run. Returns
// FALSE without drawing if the toolbar is null or its last button is no end cap, and TRUE once the
// face was handed to OnDrawCustomizeButtonFace.
BOOL CVizoVisualManager2003::DrawEndCapFace(CDC* pDC, CVizoToolBar* pToolBar, CRect rect, int state)
{
    if (!pToolBar)
        return FALSE;
    CCustomizeButton* pCustom =
        bars2003::AsEndCap(pToolBar->GetCount() > 0 ? pToolBar->GetButton(pToolBar->GetCount() - 1) : nullptr);
    if (!pCustom)
        return FALSE;
    const BOOL bHorz = (pToolBar->GetBarStyle() & bars2003::kAlignHorz) != 0;
    if (pToolBar->GetSafeHwnd()) {
        // The cap is stretched from the button's rectangle to the end of the client area along the
        // bar's direction, so no strip of toolbar gradient remains beyond it. Without a window the
        // button's own rectangle is used.
        CRect rectClient;
        pToolBar->GetClientRect(rectClient);
        if (bHorz)
            rect.right = rectClient.right;
        else
            rect.bottom = rectClient.bottom;
    }
    OnDrawCustomizeButtonFace(pDC, rect, bHorz, state, pCustom->m_iCustomizeCmdId > 0,
                              !pCustom->GetHiddenButtons().empty());
    return TRUE;
}

// In styled mode only dialog controls get a border. Other bars get none here: the edge line of a
// docked toolbar is part of the background and is painted by FillToolbarGradient.
void CVizoVisualManager2003::OnDrawBarBorder(CDC* pDC, CVizoBaseControlBar* pBar, CRect& rect)
{
    if (!IsStyled() || (pBar && pBar->IsDialogControl()))
        CVizoVisualManagerXP::OnDrawBarBorder(pDC, pBar, rect);
}

// ---- grippers and separators ----

void CVizoVisualManager2003::OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar)
{
    // Only the colour depth sends the gripper to XP: high contrast keeps its
    // dots in the high-contrast colours.
    if (!pDC || !VIZOIsGlobalDataBuilt() || VIZOGetGlobalData().m_nBitsPerPixel <= 8 ||
        (pBar && pBar->IsDialogControl())) {
        CVizoVisualManagerXP::OnDrawBarGripper(pDC, rect, bHorizontal, pBar);
        return;
    }
    // 1. A column of dots at the right, or a row through the middle.
    if (bHorizontal) {
        // Four pixels hold a dot two pixels wide and its shadow, which is moved by one pixel and
        // so reaches the third. The horizontal case therefore ignores the width the caller gave.
        rect.left = rect.right - 4;
    } else {
        const int nMiddle = rect.CenterPoint().y;
        rect.top = nMiddle - 1;
        rect.bottom = nMiddle + 3;
    }
    // 2. Centred across a toolbar's buttons.
    if (pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBar))) {
        CVizoToolBar* pToolBar = static_cast<CVizoToolBar*>(pBar);
        const CSize sizeButton = pToolBar->GetButtonSize();
        const CSize sizeImage = pToolBar->GetBarImageSize();
        if (bHorizontal) {
            // Takes half the difference between button and image size off each end, so the dots
            // run about as far as the images do. With buttons 22 high and images 16 high, 3 pixels
            // go at each end. A difference of zero or less would enlarge the rectangle and is
            // skipped.
            const int d = (sizeButton.cy - sizeImage.cy) / 2;
            if (d > 0)
                rect.DeflateRect(0, d);
        } else {
            const int d = (sizeButton.cx - sizeImage.cx) / 2;
            if (d > 0)
                rect.DeflateRect(d, 0);
        }
    }
    // 3. Dots every 4 pixels, the rest shared at both ends.
    const int nLength = bHorizontal ? rect.Height() : rect.Width();
    // Four pixels are held back for the ends. A length of 22 gives (22 - 4) / 4 = 4 dots. Lengths
    // below 8 give no dot at all, and a length made negative by the centring above also ends here.
    const int nCount = (nLength - 4) / 4;
    if (nLength < 4 || nCount <= 0)
        return;
    // The remainder of the division plus the four held-back pixels is halved to find the first
    // dot. For length 22 that is (2 + 4) / 2 = 3, so the dots start at offsets 3, 7, 11 and 15.
    const int nFirst = ((nLength - 4) % 4 + 4) / 2;
    const COLORREF clrShadow = VIZOGetGlobalData().m_clrBtnHilite;
    // 4. The light shadow first, the dot over it.
    for (int i = 0; i < nCount; i++) {
        const int nOffset = nFirst + 4 * i;
        const int x = bHorizontal ? rect.left : rect.left + nOffset;
        const int y = bHorizontal ? rect.top + nOffset : rect.top;
        if (m_bGripperShadow)
            pDC->FillSolidRect(x + 1, y + 1, 2, 2, clrShadow);
        pDC->FillSolidRect(x, y, 2, 2, m_clrGripper);
    }
}

void CVizoVisualManager2003::OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal)
{
    if (!pDC || !IsStyled() ||
        (pBar && (pBar->IsDialogControl() || pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))))) {
        CVizoVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
        return;
    }
    // A ribbon status bar on a visual style takes its separator from the theme. The rectangle is
    // enlarged by 1 pixel sideways and 5 up and down first, so this drawing goes beyond the area
    // the caller passed.
    if (pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoRibbonStatusBar)) && m_hThemeStatusBar && m_pfDrawThemeBackground) {
        rect.InflateRect(1, 5);
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeStatusBar, pDC->GetSafeHdc(), 1, 0, &r, nullptr);
        return;
    }
    // Past this point the bar is a toolbar. A null bar also goes to the XP look here.
    if (!pBar || !pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBar))) {
        CVizoVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
        return;
    }
    // A dark line and a light one beside it, a fifth shorter at each end.
    CPoint a1, a2, b1, b2;
    if (bHorizontal) {
        // With a height of 20, four pixels are cut at the top and four at the bottom, which leaves
        // lines within the middle 12. With left = 10 and width = 6, x is 13: the dark line runs at
        // 12 and the light one at 13, set one pixel lower.
        const int nCut = rect.Height() / 5;
        rect.DeflateRect(0, nCut);
        const int x = rect.left + rect.Width() / 2;
        a1 = CPoint(x - 1, rect.top);
        a2 = CPoint(x - 1, rect.bottom - 1);
        b1 = CPoint(x, rect.top + 1);
        b2 = CPoint(x, rect.bottom);
    } else {
        // The same layout turned by a quarter: the lines run left to right, the light one a pixel
        // below the dark one and moved one pixel to the right.
        const int nCut = rect.Width() / 5;
        rect.DeflateRect(nCut, 0);
        const int y = rect.top + rect.Height() / 2;
        a1 = CPoint(rect.left, y - 1);
        a2 = CPoint(rect.right - 1, y - 1);
        b1 = CPoint(rect.left + 1, y);
        b2 = CPoint(rect.right, y);
    }
    // On glass the lines go through the draw manager instead of GDI pens, as plain GDI drawing
    // does not set the alpha that glass needs to show a line as opaque.
    if (IsDrawOnGlass()) {
        CVizoDrawManager dm(*pDC);
        dm.DrawLine(a1.x, a1.y, a2.x, a2.y, m_separatorColor);
        dm.DrawLine(b1.x, b1.y, b2.x, b2.y, VIZOGetGlobalData().m_clrBarHilite);
        return;
    }
    bars2003::DrawLinePen(pDC, &m_separatorPen, a1.x, a1.y, a2.x, a2.y);
    bars2003::DrawLinePen(pDC, &m_penBarHilite, b1.x, b1.y, b2.x, b2.y);
}

// TRUE for any toolbar but a menu bar, and FALSE for null. The test matches the one AsPlainToolBar
// makes for the gradient.
BOOL CVizoVisualManager2003::IsToolbarRoundShape(CVizoToolBar* pToolBar)
{
    return pToolBar != nullptr && !pToolBar->IsKindOf(RUNTIME_CLASS(CVizoMenuBar));
}

// One pixel scaled to the screen's DPI. OnDrawCustomizeButtonFace uses twice this value as the
// spare room round each glyph.
int CVizoVisualManager2003::GetCustomizeButtonMargin()
{
    return CVizoGlobalUtils::ScaleByDPI(1);
}

// ---- menus ----

void CVizoVisualManager2003::OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect)
{
    // A customise button's menu is not joined to its button.
    const BOOL bSaved = m_bMenuAttachedToButton;
    CVizoToolbarMenuButton* pOwner = pMenu ? pMenu->GetParentButton() : nullptr;
    // The flag belongs to the manager and not to this menu, so it is changed only for the length
    // of the XP call and then put back. Left at FALSE it would also affect the menus drawn later
    // from other buttons.
    if (pOwner && pOwner->IsKindOf(RUNTIME_CLASS(CCustomizeButton)))
        m_bMenuAttachedToButton = FALSE;
    CVizoVisualManagerXP::OnDrawMenuBorder(pDC, pMenu, rect);
    m_bMenuAttachedToButton = bSaved;
}

void CVizoVisualManager2003::OnFillMenuItemRun(CDC* pDC, CRect rect)
{
    // The caller's width is ignored. With left = 1, an image width of 16 and a margin of 3, left
    // becomes 0 and right becomes 16 + 6 + 2 = 24. The adjusted rectangle is also what the XP look
    // receives in plain mode.
    rect.left -= 1;
    rect.right = rect.left + CVizoToolBar::GetMenuImageSize().cx + 2 * GetMenuImageMargin() + 2;
    if (!IsStyled() || !pDC) {
        CVizoVisualManagerXP::OnFillMenuItemRun(pDC, rect);
        return;
    }
    CVizoDrawManager(*pDC).FillGradient(rect, m_menuRunStripColor, m_clrToolbarDark, FALSE);
}

void CVizoVisualManager2003::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive)
{
    if (!pDC || !IsStyled()) {
        CVizoVisualManagerXP::OnDrawTearOffCaption(pDC, rect, bActive);
        return;
    }
    // Kept because rect shrinks below, while the border of an active caption must follow the full
    // outline and is drawn last, over the fills.
    const CRect rectFrame = rect;
    pDC->FillRect(rect, &m_barBackBrush);
    const int d = CVizoGlobalUtils::ScaleByDPI(1);
    rect.DeflateRect(d, d);
    if (bActive) {
        // Without a button FillAreaWithBrush treats the area as horizontal and as no menu item, so
        // with scheme colours it becomes the hot gradient rather than one flat colour.
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        rect.DeflateRect(1, 0);
    } else {
        pDC->FillRect(rect, &m_brBarFace);
    }
    // FALSE asks for a row of dots through the middle of the caption. With a null bar the step
    // that fits the dots to a toolbar's buttons is left out.
    OnDrawBarGripper(pDC, rect, FALSE, nullptr);
    if (bActive)
        pDC->Draw3dRect(rectFrame, m_menuBorderColor, m_menuBorderColor);
}

// Adds four pixels to the XP height. OnDrawShowAllMenuItem takes the diameter of its circle from
// the item's height, so this also makes the circle larger.
int CVizoVisualManager2003::GetShowAllMenuItemHeight(CDC* pDC, CSize size)
{
    return CVizoVisualManagerXP::GetShowAllMenuItemHeight(pDC, size) + 4;
}

int CVizoVisualManager2003::OnDrawShowAllMenuItem(CDC* pDC, CRect rect, int state)
{
    if (pDC && IsStyled()) {
        CRect rectCircle = rect;
        // The circle is as wide as the item is high. In an item 100 wide and 20 high it spans x 40
        // to 60, and 41 to 59 after the one-pixel deflation. It is drawn first so that the XP
        // drawing comes out on top, and the XP call also supplies the return value.
        const int nSize = rect.Height();
        rectCircle.left = rect.left + (rect.Width() - nSize) / 2;
        rectCircle.right = rectCircle.left + nSize;
        rectCircle.DeflateRect(1, 1);
        CVizoDrawManager(*pDC).DrawEllipse(rectCircle, m_barBackColor, m_clrToolbarDark);
    }
    return CVizoVisualManagerXP::OnDrawShowAllMenuItem(pDC, rect, state);
}

// Returns the text colour that goes with the fill. The colour does not depend on the DC, so a
// caller can pass a null DC to ask for it without drawing.
COLORREF CVizoVisualManager2003::OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    if (!IsStyled())
        return CVizoVisualManagerXP::OnFillCommandsListItem(pDC, rect, bSelected);
    if (bSelected) {
        const COLORREF clrFill =
            m_clrMenuItemHighlight != static_cast<COLORREF>(-1) ? m_clrMenuItemHighlight : m_highlightColor;
        if (pDC) {
            // The highlight starts at x = 0 whatever left edge was passed, so it also covers the
            // image column.
            rect.left = 0;
            pDC->FillSolidRect(rect, clrFill);
            pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
        }
        // One channel of 100 or less is enough for white text. RGB(49, 106, 197) has red 49 and
        // gets white, while RGB(255, 238, 194) has 194 as its lowest channel and gets black.
        const BOOL bDark = GetRValue(clrFill) <= 100 || GetGValue(clrFill) <= 100 || GetBValue(clrFill) <= 100;
        return bDark ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    if (pDC) {
        pDC->FillRect(rect, &m_barBackBrush);
        CRect rectColumn = rect;
        // Here the image margin is added once, not twice as in OnFillMenuItemRun: an image width
        // of 16 and a margin of 3 give a column of 21 pixels.
        rectColumn.right = rect.left + CVizoToolBar::GetMenuImageSize().cx + GetMenuImageMargin() + 2;
        CVizoDrawManager(*pDC).FillGradient(rectColumn, m_clrToolbarLight, m_clrToolbarDark, FALSE);
    }
    return VIZOGetGlobalData().m_clrBarText;
}

// ---- buttons ----

void CVizoVisualManager2003::OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    // Only an end cap is handled here. Any other button, plain mode and a null DC go to the XP
    // look, which also does the state handling for them.
    CCustomizeButton* pCustom = bars2003::AsEndCap(pButton);
    if (!pDC || !pCustom || !IsStyled()) {
        CVizoVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // The button is asked for its toolbar first, and its parent window serves only if that gives
    // nothing. With neither, the face is drawn as on a horizontal bar and keeps the button's own
    // extent.
    CVizoToolBar* pToolBar = pCustom->GetParentToolbar();
    if (!pToolBar && pCustom->m_pWndParent && pCustom->m_pWndParent->IsKindOf(RUNTIME_CLASS(CVizoToolBar)))
        pToolBar = static_cast<CVizoToolBar*>(pCustom->m_pWndParent);
    BOOL bHorz = TRUE;
    if (pToolBar) {
        bHorz = (pToolBar->GetBarStyle() & bars2003::kAlignHorz) != 0;
        if (pToolBar->GetSafeHwnd()) {
            CRect rectClient;
            pToolBar->GetClientRect(rectClient);
            if (bHorz)
                rect.right = rectClient.right;
            else
                rect.bottom = rectClient.bottom;
        }
    }
    // Half of the extra size goes to each side, rounded down, so an extra width of 3 adds one
    // pixel left and right. It is applied after the stretch to the client edge, so the face may
    // reach past that edge.
    const CSize sizeExtra = GetButtonExtraSize();
    rect.InflateRect(sizeExtra.cx / 2, sizeExtra.cy / 2);
    OnDrawCustomizeButtonFace(pDC, rect, bHorz, state, pCustom->m_iCustomizeCmdId > 0,
                              !pCustom->GetHiddenButtons().empty());
    // The face carries the glyphs.
    pCustom->m_bDefaultDraw = FALSE;
}

void CVizoVisualManager2003::OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    // The end cap's face has its own slanted outline, so a border round the button's rectangle is
    // left out. In plain mode the XP border is drawn for it as for other buttons.
    if (bars2003::AsEndCap(pButton) && IsStyled())
        return;
    CVizoVisualManagerXP::OnDrawButtonBorder(pDC, pButton, rect, state);
}

// The brush works as a key: its address is compared with the manager's own highlight brushes to
// choose a gradient, and its colour matters only when the XP look paints with it. A different
// brush object of the same colour therefore does not get the gradient. A null button is allowed
// and means a horizontal area that is no menu item.
void CVizoVisualManager2003::FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton)
{
    if (!pDC || !pBrush || !IsStyled()) {
        CVizoVisualManagerXP::FillAreaWithBrush(pDC, rect, pBrush, pButton);
        return;
    }
    // 1.
    const BOOL bHorz = pButton ? pButton->IsHorizontal() : TRUE;
    const BOOL bMenuItem = bars2003::IsMenuItem(pButton);
    // 2. A highlighted menu item is one solid colour.
    if (bMenuItem && pBrush == &m_highlightBrush && m_clrMenuItemHighlight != static_cast<COLORREF>(-1)) {
        pDC->FillSolidRect(rect, m_clrMenuItemHighlight);
        return;
    }
    // Marks a pair that no case below has chosen. Both colours must be set for the gradient,
    // otherwise the XP look fills the area.
    const COLORREF clrNone = static_cast<COLORREF>(-1);
    COLORREF clrStart = clrNone, clrFinish = clrNone;
    // 3. A bar's menu button with its menu open joins the menu's light face.
    if (pButton && pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton)) && !bMenuItem && pButton->IsDroppedDown()) {
        // Scheme colours and other colours use different percentages for the first shade. This
        // case does not look at the brush, so an open menu button keeps this face whether it is
        // hot, pressed or checked.
        clrStart = bars2003::Scale(m_clrToolbarDark, m_bSchemeColors ? 101 : 120);
        clrFinish = bars2003::Scale(m_clrToolbarLight, 110);
    } else if (m_bSchemeColors) {
        // 4.
        if (pBrush == &m_highlightBrush) {
            clrStart = bMenuItem ? m_clrHotStart : m_clrHotStart;
            clrFinish = bMenuItem ? m_clrHotStart : m_clrHotFinish;
        } else if (pBrush == &m_highlightPressedBrush) {
            clrStart = bMenuItem ? m_clrPressedFinish : m_clrPressedStart;
            clrFinish = m_clrPressedFinish;
        } else if (pBrush == &m_highlightCheckedBrush) {
            clrStart = bMenuItem ? m_clrCheckedFinish : m_clrCheckedStart;
            clrFinish = m_clrCheckedFinish;
        }
    }
    // 5.
    if (clrStart == clrNone || clrFinish == clrNone) {
        CVizoVisualManagerXP::FillAreaWithBrush(pDC, rect, pBrush, pButton);
        return;
    }
    CVizoDrawManager(*pDC).FillGradient(rect, clrStart, clrFinish, bHorz);
}

// Draws the whole end cap: a gradient clipped to a six-point shape, then up to two glyphs. It does
// not test for styled mode itself; OnFillButtonInterior does so before calling it. The clip set
// for the shape also holds for the glyphs and is removed only at the end.
void CVizoVisualManager2003::OnDrawCustomizeButtonFace(CDC* pDC, CRect rect, BOOL bHorizontal, int state,
                                                       BOOL bIsCustomize, BOOL bIsMoreButtons)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    // 1.
    const BOOL bHighlighted = state != 0;
    const COLORREF clrStart = bHighlighted ? m_clrHotStart : m_clrAccentDark;
    const COLORREF clrFinish = bHighlighted ? m_clrHotFinish : m_clrAccentLight;
    // 2. The near end is cut off at a slant.
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // For a horizontal bar with l = 0, t = 0, r = 12 and b = 22 the points are (0, 0), (2, 1), (3,
    // 19), (0, 22), (12, 22) and (12, 0). The left side is bent inwards by up to three pixels, and
    // the toolbar's gradient shows in the gap. On a vertical bar the top side is bent in the same
    // way.
    POINT pts[6];
    if (bHorizontal) {
        pts[0] = {l, t};
        pts[1] = {l + 2, t + 1};
        pts[2] = {l + 3, b - 3};
        pts[3] = {l, b};
        pts[4] = {r, b};
        pts[5] = {r, t};
    } else {
        pts[0] = {l, t};
        pts[1] = {l + 3, t + 2};
        pts[2] = {r - 3, t + 3};
        pts[3] = {r, t};
        pts[4] = {r, b};
        pts[5] = {l, b};
    }
    // The region is in device units; the DC may have a moved origin.
    POINT ptsDevice[6];
    // A copy is converted, so pts stays in logical units like the rest of the drawing here.
    std::copy(std::begin(pts), std::end(pts), std::begin(ptsDevice));
    pDC->LPtoDP(ptsDevice, 6);
    CRgn rgn;
    // If the region cannot be created the clip is skipped and the face is drawn as a full
    // rectangle. RGN_AND keeps the clip already in the DC, so the cap cannot paint outside the
    // area being updated.
    const BOOL bClip = rgn.CreatePolygonRgn(ptsDevice, 6, WINDING);
    const int nSaved = pDC->SaveDC();
    if (bClip)
        pDC->SelectClipRgn(&rgn, RGN_AND);
    // 3.
    CVizoDrawManager(*pDC).FillGradient(rect, clrStart, clrFinish, bHorizontal);
    // 4.
    if (bHorizontal)
        rect.DeflateRect(2, 2, 0, 2);
    else
        rect.DeflateRect(2, 2, 2, 0);
    // 5.
    CSize sizeGlyph = CVizoMenuImages::GetImageSize();
    if (CVizoToolBar::IsLargeIcons())
        sizeGlyph = CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2);
    const int m = GetCustomizeButtonMargin();
    // Centres a glyph in its band and draws it twice: white, one pixel to the right and down, then
    // black on top. The order matters, as the white copy would otherwise cover part of the black
    // one.
    auto drawGlyph = [&](int nImage, CRect rectGlyph) {
        const CPoint pt(rectGlyph.left + (rectGlyph.Width() - sizeGlyph.cx) / 2,
                        rectGlyph.top + (rectGlyph.Height() - sizeGlyph.cy) / 2);
        CVizoMenuImages::Draw(pDC, nImage, pt + CPoint(1, 1), CVizoMenuImages::ImageWhite, sizeGlyph);
        CVizoMenuImages::Draw(pDC, nImage, pt, CVizoMenuImages::ImageBlack, sizeGlyph);
    };
    // 6. The customise arrow at the far end.
    if (bIsCustomize) {
        CRect rectGlyph = rect;
        if (bHorizontal) {
            // The band is as high as the glyph plus twice the margin and ends at the cap's lower
            // edge. With a margin of 1, a glyph height of 9 and a bottom of 20, it starts at 9 and
            // the centred glyph at 10.
            rectGlyph.top = rect.bottom - 2 * m - sizeGlyph.cy;
        } else {
            rectGlyph.left = rect.right - 2 * m - sizeGlyph.cx;
            rectGlyph.top = rect.top + 1;
        }
        drawGlyph(bHorizontal ? CVizoMenuImages::IdCustomizeArrowDown : CVizoMenuImages::IdCustomizeArrowLeft,
                  rectGlyph);
    }
    // 7. The more-buttons chevron at the near end.
    if (bIsMoreButtons) {
        CRect rectGlyph = rect;
        if (bHorizontal) {
            // The same size of band at the upper end. The two glyphs are placed without regard to
            // each other, so they stay apart only if the cap is long enough for both bands.
            rectGlyph.bottom = rect.top + 2 * m + sizeGlyph.cy;
        } else {
            rectGlyph.right = rect.left + 2 * m + sizeGlyph.cx;
            rectGlyph.top = rect.top + 1;
        }
        drawGlyph(bHorizontal ? CVizoMenuImages::IdCustomizeMoreButtonsHorz
                              : CVizoMenuImages::IdCustomizeMoreButtonsVert,
                  rectGlyph);
    }
    // 8.
    pDC->RestoreDC(nSaved);
}
