// The flat frame of the VS2012 family: a caption band in the bar face with
// accent-coloured borders, square caption buttons on tab fills, the caption
// accent strip under the status bar and the small frame-level answers.
#include "VizoVisualManagerVS2012.h"

#include "VizoCaptionButton.h"
#include "VizoDialog.h"
#include "VizoDrawManager.h"
#include "VizoFrameCaptionButton.h"
#include "VizoFrameCaptionServices.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoPropertySheet.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonStatusBar.h"
#include "VizoStatusBar.h"

#include "Bitmap.h"
#include "DC.h"
#include "Rgn.h"
#include "WinMetrics.h"
#include "WinStyles.h"
#include "WindowSystem.h"

#include <algorithm>

namespace {

// RGB() leaves the top byte zero, so this all-ones value can't be mistaken for a colour. The code
// here tests against it to learn whether a custom colour has been set.
constexpr COLORREF kVS2012FrameNone = static_cast<COLORREF>(-1);
constexpr UINT kFrameIdStatusBar = 0xE801; // AFX_IDW_STATUS_BAR
// Larger captions (a 30,000-pixel rectangle) are drawn without a buffer.
constexpr long long kFrameMaxBufferPixels = 4096LL * 512;

BOOL IsVs12DialogKind(CWnd* pWnd)
{
    return pWnd && (pWnd->IsKindOf(RUNTIME_CLASS(CVizoDialog)) || pWnd->IsKindOf(RUNTIME_CLASS(CVizoPropertySheet)));
}

BOOL IsVs12MDIChild(CWnd* pWnd)
{
    return pWnd && VizoFrameNeighbour::Get().IsMDIChildWnd(pWnd);
}

// The weights add up to 1000, so white gives 255,000 and black 0. Limits compared with the result
// must be in thousandths too, as the 165 * 1000 in GetStatusBarPaneTextColor is.
int Vs12Luminance1000(COLORREF clr)
{
    // 0.299 R + 0.587 G + 0.114 B, in thousandths to stay exact.
    return (299 * GetRValue(clr) + 587 * GetGValue(clr) + 114 * GetBValue(clr));
}

} // namespace

// ---- operations this family introduces ----

COLORREF CVizoVisualManagerVS2012::GetFrameBorderColor(BOOL bActive)
{
    // The custom frame colour is looked at for inactive frames only; an active frame keeps the
    // accent colour even when a custom one is set.
    if (bActive)
        return m_clrAccentText;
    return m_clrCustomFrame != kVS2012FrameNone ? m_clrCustomFrame : m_clrInactiveFrameBorder;
}

// Returns a reference to a brush held by the manager or the global data, so callers must neither
// delete it nor keep it past a change of look.
CBrush& CVizoVisualManagerVS2012::GetFrameCaptionBrush(BOOL bActive, BOOL bDialog)
{
    (void)bActive;
    if (bDialog)
        return GetDialogBackgroundBrush(m_pNonClientWnd);
    return VIZOGetGlobalData().m_brBarFace;
}

// nState is 1 for pressed, 2 for hot and 0 for normal. A normal button gets no fill and shows the
// band beneath it, so the caption must be painted first. Both the classic caption and the ribbon's
// caption buttons end up here.
void CVizoVisualManagerVS2012::OnDrawFrameCaptionButton(CDC* pDC, CRect rect, UINT nCommand, int nState, BOOL bActive,
                                                        BOOL bEnabled)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    const BOOL bCustomFrame = m_clrCustomFrame != kVS2012FrameNone;
    if (nState == 1)
        FillAreaWithBrush(pDC, rect, &m_brTabActive, nullptr);
    else if (nState == 2)
        FillAreaWithBrush(pDC, rect, &m_brTabHighlight, nullptr);

    // Stays -1 for a command outside the switch: such a button still gets its fill and border, but
    // no glyph.
    int nImage = -1;
    switch (nCommand) {
    case SC_MINIMIZE: nImage = CVizoMenuImages::IdMinimize; break;
    case SC_MAXIMIZE: nImage = CVizoMenuImages::IdMaximize; break;
    case SC_CLOSE: nImage = CVizoMenuImages::IdClose; break;
    case SC_RESTORE: nImage = CVizoMenuImages::IdRestore; break;
    case SC_CONTEXTHELP: nImage = 44; break;
    default: break;
    }
    if (nImage >= 0) {
        CVizoMenuImages::IMAGE_STATE state;
        // Under a custom frame colour the style says nothing about contrast, so the glyph is
        // picked from a background colour for the button's state. bActive and bEnabled play no
        // part on this path.
        if (bCustomFrame) {
            const COLORREF clrBack = nState == 1 ? m_highlightPressedColor : nState == 2 ? m_highlightColor : m_clrCustomFrame;
            state = CVizoMenuImages::GetStateByColor(clrBack);
        } else {
            state = static_cast<CVizoMenuImages::IMAGE_STATE>(GetFrameCaptionButtonImageState(nState, bActive, bEnabled));
        }
        // A glyph larger than the button stays inside it.
        const int nSaved = pDC->SaveDC();
        // The clip is narrowed between SaveDC and RestoreDC, so the buttons and title drawn
        // afterwards aren't cut to this button.
        pDC->IntersectClipRect(rect);
        CVizoMenuImages::DrawCentered(pDC, nImage, rect, state);
        pDC->RestoreDC(nSaved);
    }
    // In the Blue style hot and pressed buttons also get an outline. It is drawn after the glyph
    // and left out under a custom frame colour.
    if (m_Style == VS2012_Blue && nState != 0 && !bCustomFrame)
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
}

// The order of the tests decides the result. Outside the Dark style a hot button is answered
// before activity is looked at, so it gets ImageBlack2 even in an inactive window. In the Dark
// style a hot button falls through: white when active and enabled, dark grey otherwise.
int CVizoVisualManagerVS2012::GetFrameCaptionButtonImageState(int nState, BOOL bActive, BOOL bEnabled)
{
    const BOOL bDark = m_Style == VS2012_Dark;
    if (nState == 2 && !bDark)
        return CVizoMenuImages::ImageBlack2;
    if (m_bLightAccent && nState == 1)
        return CVizoMenuImages::ImageDkGray;
    if (!bActive || !bEnabled)
        return bDark ? CVizoMenuImages::ImageDkGray : CVizoMenuImages::ImageLtGray;
    if (bDark || (nState == 1 && m_Style == VS2012_Light))
        return CVizoMenuImages::ImageWhite;
    return CVizoMenuImages::ImageBlack;
}

// Draws in the font already selected into pDC and measures with it too, so the caller must select
// the caption font first. Background mode and text colour are put back before returning.
void CVizoVisualManagerVS2012::OnDrawFrameCaptionText(CDC* pDC, CRect rect, const CString& strTitle, BOOL bActive, BOOL bRTL)
{
    if (!pDC || strTitle.IsEmpty() || rect.IsRectEmpty())
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetFrameCaptionTextColor(m_pNonClientWnd, bActive));
    // The rectangle shrinks to the text's own width but never grows past the room given. With left
    // at 30, a 120-pixel title and right at 400 it becomes 34 to 154; with right at 100 it stays
    // 34 to 100 and the title ends in an ellipsis.
    rect.left += 4;
    const int cxText = pDC->GetTextExtent(strTitle).cx;
    // 64 bits: a long title must not wrap the sum round.
    rect.right = static_cast<int>(std::min<long long>(static_cast<long long>(rect.left) + cxText, rect.right));
    // The 4-pixel indent can use up a very narrow rectangle, so emptiness is tested again here.
    if (!rect.IsRectEmpty()) {
        UINT nFormat = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
        if (bRTL)
            nFormat |= DT_RTLREADING;
        CString str = strTitle;
        pDC->DrawText(str, rect, nFormat);
    }
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

// Paints one caption in local coordinates whose origin is the top left of rectCaption, so the same
// drawing code serves the buffer and the direct path. Fill and outline come first, then icon,
// buttons and title, because the buttons decide how much room the title has left.
void CVizoVisualManagerVS2012::OnDrawFrameCaption(CDC* pDC, CRect rectCaption, DWORD dwStyle, DWORD dwExStyle,
                                                  const CString& strTitle, HICON hIcon, BOOL bActive,
                                                  CObList& lstSysButtons, CSize sizeBorder)
{
    if (!pDC || rectCaption.IsRectEmpty())
        return;
    // 1.
    const BOOL bRTL = (dwExStyle & WS_EX_LAYOUTRTL) != 0;
    const BOOL bTool = (dwExStyle & WS_EX_TOOLWINDOW) != 0;
    // The caption height the system uses for this kind of window. It decides below whether the
    // band is tall enough to hold icon, buttons and title at all.
    const int nCaptionHeight = ::GetSystemMetrics(bTool ? SM_CYSMCAPTION : SM_CYCAPTION);
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;

    // Drawn off screen and copied at the end, so the band never flickers;
    // a band too large for a buffer is drawn in place.
    const CPoint ptOrigin = rectCaption.TopLeft();
    CDC memDC;
    CBitmap bmp;
    CDC* pTarget = pDC;
    CBitmap* pOldBmp = nullptr;
    int nSavedDC = 0;
    // The product is taken in 64 bits so that huge rectangles can't overflow it. 1920 x 32 is
    // 61,440 pixels and is buffered; 30,000 x 100 is 3,000,000, over the limit of 2,097,152. If
    // creating the DC or the bitmap fails, the else branch draws directly as well.
    if (static_cast<long long>(rectCaption.Width()) * rectCaption.Height() <= kFrameMaxBufferPixels &&
        memDC.CreateCompatibleDC(pDC) && bmp.CreateCompatibleBitmap(pDC, rectCaption.Width(), rectCaption.Height())) {
        pTarget = &memDC;
        pOldBmp = memDC.SelectObject(&bmp);
    } else {
        nSavedDC = pDC->SaveDC();
        // Clip first, then move the origin: rectCaption is still in the caller's coordinates here.
        // After the shift the same rectangle would land off by ptOrigin.
        pDC->IntersectClipRect(rectCaption);
        pDC->OffsetViewportOrg(ptOrigin.x, ptOrigin.y);
    }
    // pOldFont is the font the DC came with. The title font selected later isn't remembered
    // separately, because this one is what gets restored at the end.
    CFont* pOldFont = pTarget->SelectObject(&VIZOGetGlobalData().m_fontRegular);

    // 2.
    CRect rect = rectCaption;
    rect.OffsetRect(-ptOrigin.x, -ptOrigin.y);
    // A copy from before the shift for maximised windows, so the fill still covers the whole band
    // when rect moves up by the border height.
    CRect rectPaint = rect;
    if (bMaximized)
        rect.OffsetRect(0, -sizeBorder.cy);

    // 3.
    const int xInnerLeft = rect.left + sizeBorder.cx;
    const int xInnerRight = rect.right - sizeBorder.cx;
    // With a border of 8 and a caption of 23, the normal caption rectangle is 32 high: the inner
    // area starts at 8 and leaves 24 rows, enough for step 6.
    const int yInnerTop = rect.top + sizeBorder.cy;

    // 4.
    const BOOL bDialog = m_pNonClientWnd && rect.bottom - rect.top - sizeBorder.cy < nCaptionHeight &&
                         IsVs12DialogKind(m_pNonClientWnd);
    // A custom frame brush wins over the others. bDialog holds only when a dialog's band is lower
    // than a system caption, so a dialog with a full-height caption is filled like any other
    // frame.
    CBrush& brFill = m_brFrame.GetSafeHandle() ? m_brFrame : GetFrameCaptionBrush(bActive, bDialog);
    pTarget->FillRect(rectPaint, &brFill);

    // 5.
    CRect rectFrame = rect;
    // The outline starts one row down. The row above it is covered by the whole-window outline
    // that OnDrawFrameNonClientArea draws afterwards, unless the window is maximised.
    rectFrame.top++;
    const COLORREF clrBorder = GetFrameBorderColor(bActive);
    pTarget->Draw3dRect(rectFrame, clrBorder, clrBorder);

    // 6.
    if (rect.bottom - yInnerTop >= nCaptionHeight) {
        // The band ends one row above the bottom, which keeps the outline's lower line free. With
        // a bottom of 32 and a caption of 23 it runs from 8 to 31.
        CRect rectBand(xInnerLeft, rect.bottom - 1 - nCaptionHeight, xInnerRight, rect.bottom - 1);
        int xTitle = xInnerLeft + (bMaximized ? sizeBorder.cx : 0);
        // Tool windows show no icon even when one is passed in, and a null icon leaves the title
        // at the left end of the band.
        if (hIcon && !bTool) {
            const int cxIcon = ::GetSystemMetrics(SM_CXSMICON);
            const int cyIcon = ::GetSystemMetrics(SM_CYSMICON);
            // Centres the icon: 16 pixels in a band of 23 start 3 rows down. The max keeps an icon
            // taller than the band from starting above it.
            const int yIcon = rectBand.top + std::max(0, (rectBand.Height() - cyIcon) / 2);
            const int xIcon = xTitle + 2;
            ::DrawIconEx(pTarget->GetSafeHdc(), xIcon, yIcon, hIcon, cxIcon, cyIcon, 0, nullptr, DI_NORMAL);
            xTitle = xIcon + cxIcon + (bMaximized ? sizeBorder.cx : 4);
        }
        // Starts at the band's right end and moves left with each button, so the title stops one
        // pixel before the leftmost one whatever the order of the list.
        int xTitleRight = rectBand.right;
        for (POSITION pos = lstSysButtons.GetHeadPosition(); pos;) {
            CObject* pObj = lstSysButtons.GetNext(pos);
            // The list is typed as plain CObject, so null entries and objects of other classes are
            // skipped before the cast.
            if (!pObj || !pObj->IsKindOf(RUNTIME_CLASS(CVizoCaptionButton)))
                continue;
            auto* pButton = static_cast<CVizoCaptionButton*>(pObj);
            // Pressed counts only while the button is also highlighted; a pressed button that
            // isn't highlighted is drawn as normal.
            const int nState = pButton->IsPressed() && pButton->IsHighlighted() ? 1 : pButton->IsHighlighted() ? 2 : 0;
            UINT nCommand = 0;
            switch (pButton->GetHit()) {
            case CVizoFrameCaptionButton::HitClose: nCommand = SC_CLOSE; break;
            // One button serves two commands: on a maximised window it shows the restore glyph,
            // and so does the minimise button on a minimised one.
            case CVizoFrameCaptionButton::HitMaximize: nCommand = bMaximized ? SC_RESTORE : SC_MAXIMIZE; break;
            case CVizoFrameCaptionButton::HitMinimize:
                nCommand = (dwStyle & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE;
                break;
            case CVizoFrameCaptionButton::HitHelp: nCommand = SC_CONTEXTHELP; break;
            default: break;
            }
            CRect rectButton = pButton->GetRect();
            // Button rectangles come in the same coordinates as rectCaption and must be made
            // local, or they would miss the buffer whenever the caption doesn't start at 0,0.
            rectButton.OffsetRect(-ptOrigin.x, -ptOrigin.y);
            if (bMaximized)
                rectButton.OffsetRect(sizeBorder.cx, sizeBorder.cy);
            OnDrawFrameCaptionButton(pTarget, rectButton, nCommand, nState, bActive, pButton->IsEnabled());
            xTitleRight = std::min(xTitleRight, rectButton.left - 1);
        }
        // If the buttons leave no room, xTitleRight lies left of xTitle; the rectangle is then
        // empty and OnDrawFrameCaptionText returns without drawing.
        if (!strTitle.IsEmpty() && xTitle < xInnerRight) {
            CFont* pFont = GetFrameCaptionFont();
            if (pFont)
                pTarget->SelectObject(pFont);
            OnDrawFrameCaptionText(pTarget, CRect(xTitle, rectBand.top, xTitleRight, rectBand.bottom), strTitle,
                                   bActive, bRTL);
        }
    }

    pTarget->SelectObject(pOldFont);
    if (pTarget == &memDC) {
        // The copy obeys the clip region of pDC, so the client area excluded by
        // OnDrawFrameNonClientArea stays untouched.
        pDC->BitBlt(ptOrigin.x, ptOrigin.y, rectCaption.Width(), rectCaption.Height(), &memDC, 0, 0, SRCCOPY);
        // GDI doesn't delete a bitmap that is still selected into a DC, so the old one goes back
        // before bmp and memDC are destroyed.
        memDC.SelectObject(pOldBmp);
    } else {
        pDC->RestoreDC(nSavedDC);
    }
}

void CVizoVisualManagerVS2012::OnFillStatusBarFrameBorder(CDC* pDC, CRect rect, BOOL bActive)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    pDC->FillRect(rect, &m_brStatusBar);
    // The same test as in IsOwnFrameCaption: full colours, no custom caption accent and a light
    // accent. Left, right and bottom then get the border colour; the top stays open where the
    // strip meets the rest of the frame.
    if (IsCaptionAccentUsed() && m_clrCaptionAccent == kVS2012FrameNone && m_bLightAccent) {
        const COLORREF clr = GetFrameBorderColor(bActive);
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clr);
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clr);
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clr);
    }
}

// A custom caption accent counts even in reduced colour mode; without one the accent needs full
// colours.
BOOL CVizoVisualManagerVS2012::IsCaptionAccentUsed()
{
    return !IsReducedColorMode() || m_clrCaptionAccent != kVS2012FrameNone;
}

CSize CVizoVisualManagerVS2012::GetFrameBorders(CWnd* pWnd)
{
    CSize size = CVizoGlobalUtils::GetSystemBorders(pWnd);
    // Its own border size applies to top-level style frames when composition is off and the family
    // draws the frame. Dialogs, MDI children and a null window keep the system's borders, and the
    // caption and outline are laid out from the result.
    if (pWnd && !IsVs12DialogKind(pWnd) && !IsVs12MDIChild(pWnd) && !VIZOGetGlobalData().IsDwmCompositionEnabled() &&
        IsOwnFrameDrawing())
        size = GetOwnFrameBorderSize();
    return size;
}

// ---- overrides ----

BOOL CVizoVisualManagerVS2012::IsOwnFrameDrawing()
{
    // Also off in a remote session. OnDrawFrameNonClientArea doesn't ask this; it tests the
    // reduced colour mode alone.
    return !IsReducedColorMode() && !VIZOGetGlobalData().m_bIsRemoteSession;
}

BOOL CVizoVisualManagerVS2012::IsThemedFrameNonClient()
{
    return IsOwnFrameDrawing();
}

void CVizoVisualManagerVS2012::OnDrawRibbonCaptionButton(CDC* pDC, CVizoRibbonCaptionButton* pButton)
{
    CVizoRibbonBar* pBar = pButton ? pButton->GetParentRibbonBar() : nullptr;
    // pBar can be non-null only if pButton is, so past this test both may be used. A ribbon that
    // doesn't replace the frame's caption keeps the inherited look.
    if (!pDC || IsReducedColorMode() || !pBar || !pBar->IsReplaceFrameCaption()) {
        CVizoVisualManagerVS2010::OnDrawRibbonCaptionButton(pDC, pButton);
        return;
    }
    const BOOL bHot = pButton->IsHighlighted();
    const int nState = bHot && pButton->IsPressed() ? 1 : bHot ? 2 : 0;
    // A maximised MDI child's buttons belong to the active child.
    CWnd* pFrame = pBar->GetSafeHwnd() ? pBar->GetParent() : nullptr;
    // A button with a target window is drawn as active without asking the frame. For the others
    // the ribbon's parent decides, and a ribbon without a window counts as inactive.
    const BOOL bActive = pButton->GetTargetWindow() != nullptr || (pFrame && IsWindowActive(pFrame));
    OnDrawFrameCaptionButton(pDC, pButton->GetRect(), pButton->GetID(), nState, bActive, !pButton->IsDisabled());
}

CSize CVizoVisualManagerVS2012::GetFrameCornerSize()
{
    return IsReducedColorMode() ? CSize(0, 0) : CSize(1, 1);
}

CSize CVizoVisualManagerVS2012::GetFrameShadowOffset()
{
    CWnd* pWnd = m_pNonClientWnd;
    // A maximised or minimised window gets no shadow offset. Otherwise borders of 8 by 8 give (7,
    // -8).
    if (pWnd && pWnd->GetSafeHwnd() && (pWnd->IsZoomed() || pWnd->IsIconic()))
        return CSize(0, 0);
    const CSize border = GetFrameBorders(pWnd);
    return CSize(border.cx - 1, -border.cy);
}

void CVizoVisualManagerVS2012::OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID,
                                                         UINT nStyle)
{
    // In full colours nothing is drawn, so the panes of this family have no borders.
    if (IsReducedColorMode())
        CVizoVisualManager2003::OnDrawStatusBarPaneBorder(pDC, pStatusBar, rect, nID, nStyle);
}

COLORREF CVizoVisualManagerVS2012::GetStatusBarPaneTextColor(CVizoStatusBar* pStatusBar, VIZO_STATUSPANE_INFO* pPane)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetStatusBarPaneTextColor(pStatusBar, pPane);
    const BOOL bDisabled = pPane && (pPane->nStyle & SBPS_VIZO_DISABLED);
    // The pane's own colour comes first, and its disabled and normal colours are checked
    // separately: a pane with just a normal colour set still gets the computed one when disabled.
    if (pPane) {
        const COLORREF clrOwn = bDisabled ? pPane->clrTextDisabled : pPane->clrText;
        if (clrOwn != kVS2012FrameNone)
            return clrOwn;
    }
    const COLORREF clr = GetCaptionAccentColor();
    // A dark accent takes white text and a light one black. RGB(0, 122, 204) gives 94,870, below
    // 165,000, so white; RGB(255, 200, 100) gives 205,045, so black.
    if (Vs12Luminance1000(clr) < 165 * 1000) {
        if (!bDisabled)
            return RGB(255, 255, 255);
        // Disabled text is a strongly lightened accent. If that comes out nearly white it would
        // look like enabled text, so a slight lightening is used instead.
        const COLORREF clrLight = CVizoDrawManager::ColorMakeLighter(clr, 0.8);
        return CVizoDrawManager::IsVeryLightColor(clrLight) ? CVizoDrawManager::ColorMakeLighter(clr, 0.2) : clrLight;
    }
    return bDisabled ? m_clrTextDisabled : RGB(0, 0, 0);
}

BOOL CVizoVisualManagerVS2012::IsOwnFrameCaption()
{
    // FALSE only with full colours, a light accent and no custom caption accent, the case in which
    // OnFillStatusBarFrameBorder outlines its strip.
    return !(IsCaptionAccentUsed() && m_clrCaptionAccent == kVS2012FrameNone && m_bLightAccent);
}

COLORREF CVizoVisualManagerVS2012::GetWindowBackgroundColor()
{
    return IsReducedColorMode() ? CVizoVisualManagerVS2010::GetWindowBackgroundColor() : m_clrWindow;
}

COLORREF CVizoVisualManagerVS2012::GetWindowTextColor()
{
    return IsReducedColorMode() ? CVizoVisualManagerVS2010::GetWindowTextColor() : VIZOGetGlobalData().m_clrBarText;
}

BOOL CVizoVisualManagerVS2012::OnSetWindowRegion(CWnd* pFrameWnd, int cx, int cy)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::OnSetWindowRegion(pFrameWnd, cx, cy);
    if (!pFrameWnd || !pFrameWnd->GetSafeHwnd() || pFrameWnd->IsKindOf(RUNTIME_CLASS(CVizoRibbonBar)))
        return FALSE;
    // A maximised window has its region removed rather than set, so no earlier region goes on
    // cutting it. The call asks for no redraw.
    if (pFrameWnd->GetStyle() & WS_MAXIMIZE) {
        ::SetWindowRgn(pFrameWnd->GetSafeHwnd(), nullptr, FALSE);
        return TRUE;
    }
    // One pixel beyond the window on the right and bottom, so the 1-px
    // border is never clipped.
    HRGN hRgn = ::CreateRectRgn(0, 0, cx + 1, cy + 1);
    if (!hRgn)
        return FALSE;
    ::SetWindowRgn(pFrameWnd->GetSafeHwnd(), hRgn, TRUE);
    // After a successful SetWindowRgn the system owns the region, which is why it isn't deleted
    // here.
    return TRUE;
}

// Paints borders, caption, outline and status strip in that order, each over the one before.
// Coordinates are relative to the window's top left, as the window DC expects. TRUE means the area
// has been painted; other window kinds and the reduced colour mode go to the VS2010 manager.
BOOL CVizoVisualManagerVS2012::OnDrawFrameNonClientArea(CWnd* pFrameWnd, CObList& lstSysButtons, CRect rectRedraw)
{
    if (IsReducedColorMode() || !pFrameWnd || !pFrameWnd->GetSafeHwnd())
        return CVizoVisualManagerVS2010::OnDrawFrameNonClientArea(pFrameWnd, lstSysButtons, rectRedraw);

    // 1. The frame kind.
    CVizoFrameCaptionServices& frames = VizoFrameCaptionNeighbour::Get();
    const BOOL bToolkitFrame = frames.IsToolkitFrame(pFrameWnd);
    const BOOL bDialog = IsVs12DialogKind(pFrameWnd);
    const BOOL bMDIChild = IsVs12MDIChild(pFrameWnd);
    if (!bToolkitFrame && !bDialog && !bMDIChild)
        return CVizoVisualManagerVS2010::OnDrawFrameNonClientArea(pFrameWnd, lstSysButtons, rectRedraw);

    CWindowDC dc(pFrameWnd);
    if (!dc.GetSafeHdc())
        return FALSE;
    const BOOL bActive = IsWindowActive(pFrameWnd);
    const DWORD dwStyle = pFrameWnd->GetStyle();
    const DWORD dwExStyle = pFrameWnd->GetExStyle();
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    const CSize sizeBorder = GetFrameBorders(pFrameWnd);

    CRect rectWindow;
    CRect rectClient;
    GetFrameRectsInWindow(pFrameWnd, rectWindow, rectClient);
    // The scroll bars get the address of the local DC. This works because SendMessage returns only
    // after the message is handled, and it comes before the clip is narrowed.
    if (dwStyle & (WS_HSCROLL | WS_VSCROLL))
        pFrameWnd->SendMessage(VIZOMSG_DOVO_REDRAW_SCROLLBAR, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&dc));
    // The fill below covers the whole window rectangle; without this exclusion it would wipe out
    // the client area.
    dc.ExcludeClipRect(rectClient);
    // An empty rectRedraw means no limit, so the whole frame is painted.
    if (!rectRedraw.IsRectEmpty())
        dc.IntersectClipRect(rectRedraw);

    const COLORREF clrBorder = GetFrameBorderColor(bActive);
    CBrush& brBorder = m_brFrame.GetSafeHandle() ? m_brFrame
                       : bDialog                 ? GetDialogBackgroundBrush(pFrameWnd)
                                                 : VIZOGetGlobalData().m_brBarFace;

    // 4 first: the border area, which the caption then covers.
    dc.FillRect(rectWindow, &brBorder);

    if (bToolkitFrame && frames.IsRibbonCaption(pFrameWnd)) {
        // 2. The ribbon draws its own caption; the strip above it only
        // gets the frame's colour and outline. The borders beside the
        // ribbon's caption and tab row take the caption's colour, so a
        // coloured caption band reaches the window's edges.
        CRect rectCaption = rectWindow;
        // The strip above the client area. The max keeps the rectangle from turning upside down if
        // the client starts above the window's top.
        rectCaption.bottom = std::max(rectClient.top, rectCaption.top);
        CBrush& brCaption = m_brFrame.GetSafeHandle() ? m_brFrame : GetFrameCaptionBrush(bActive, FALSE);
        CRect rectBand = rectCaption;
        if (CVizoRibbonBar* pRibbon = GetRibbonBar(pFrameWnd)) {
            const long long nBand = static_cast<long long>(rectClient.top) + pRibbon->GetCaptionHeight() +
                                    pRibbon->GetTabsHeight();
            // With the client top at 8, a caption of 30 and tabs of 24 the band ends at 62. The
            // clamp keeps it at least as deep as the strip and within the window. The client area
            // is clipped out, so the extra depth shows in the side borders.
            rectBand.bottom = static_cast<int>(std::clamp<long long>(nBand, rectCaption.bottom, rectWindow.bottom));
        }
        dc.FillRect(rectBand, &brCaption);
        // Compares the addresses of the brushes, not their colours. One shared brush means there
        // is no separate band, so the strip gets a closed outline.
        if (&brCaption == &brBorder) {
            dc.Draw3dRect(rectCaption, clrBorder, clrBorder);
        } else {
            // The band runs on into the ribbon: no line across it.
            dc.FillSolidRect(rectCaption.left, rectCaption.top, rectCaption.Width(), 1, clrBorder);
            dc.FillSolidRect(rectCaption.left, rectCaption.top, 1, rectCaption.Height(), clrBorder);
            dc.FillSolidRect(rectCaption.right - 1, rectCaption.top, 1, rectCaption.Height(), clrBorder);
        }
    } else if (dwStyle & WS_CAPTION) {
        // 3. The caption band.
        int nCaption = ::GetSystemMetrics((dwExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
        // One row less for a minimised window. The band still passes the height test in
        // OnDrawFrameCaption: a border of 8 and a caption of 23 give a height of 31, which leaves
        // exactly 23.
        if (dwStyle & WS_MINIMIZE)
            nCaption--;
        CRect rectCaption(rectWindow.left, rectWindow.top, rectWindow.right,
                          rectWindow.top + sizeBorder.cy + nCaption + 1);
        // Asks the window first and then its class. Neither handle belongs to this code, so none
        // is destroyed; if both are null the caption has no icon.
        HICON hIcon = reinterpret_cast<HICON>(pFrameWnd->SendMessage(WM_GETICON, ICON_SMALL, 0));
        if (!hIcon)
            hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(pFrameWnd->GetSafeHwnd(), GCLP_HICONSM));
        CString strTitle;
        pFrameWnd->GetWindowText(strTitle);
        // OnDrawFrameCaption takes no window parameter, so the brush, the text colour and the
        // dialog test read it from this member. It is cleared right after the call so that later
        // calls don't find an old window.
        m_pNonClientWnd = pFrameWnd;
        OnDrawFrameCaption(&dc, rectCaption, bMaximized ? dwStyle : (dwStyle & ~WS_MAXIMIZE), dwExStyle, strTitle,
                           hIcon, bActive, lstSysButtons, sizeBorder);
        m_pNonClientWnd = nullptr;
    }

    // The whole frame's outline.
    if (!bMaximized)
        dc.Draw3dRect(rectWindow, clrBorder, clrBorder);

    // 5. The strip beside a visible ribbon status bar.
    if (!m_brFrame.GetSafeHandle() && !bDialog) {
        CWnd* pStatus = pFrameWnd->GetDlgItem(kFrameIdStatusBar);
        if (pStatus && pStatus->IsWindowVisible() && pStatus->IsKindOf(RUNTIME_CLASS(CVizoRibbonStatusBar))) {
            CRect rectStatus;
            pStatus->GetWindowRect(rectStatus);
            CRect rectFrameScreen;
            pFrameWnd->GetWindowRect(rectFrameScreen);
            // From screen to window coordinates: with the window at (100, 50), a status bar at
            // (108, 600) moves to (8, 550).
            rectStatus.OffsetRect(-rectFrameScreen.left, -rectFrameScreen.top);
            CRect rectStrip(rectWindow.left, rectStatus.top, rectWindow.right, rectWindow.bottom);
            // The old clip is dropped first because it still carries the limit of rectRedraw.
            // Excluding the status bar then leaves the strip beside and below it, and the bar's
            // own surface isn't painted over.
            dc.SelectClipRgn(nullptr);
            dc.ExcludeClipRect(rectStatus);
            OnFillStatusBarFrameBorder(&dc, rectStrip, bActive);
        }
    }
    dc.SelectClipRgn(nullptr);
    // 6.
    return TRUE;
}

CSize CVizoVisualManagerVS2012::GetFrameCaptionButtonSize(BOOL bToolWindowCaption)
{
    if (!IsReducedColorMode() && VIZOGetGlobalData().m_bIsWindows8) {
        NONCLIENTMETRICSW ncm = {};
        // The call reads cbSize to tell which layout of the structure it is given, so it must be
        // set beforehand. If the call fails or a size isn't positive, the menu sizes below are
        // used.
        ncm.cbSize = sizeof(ncm);
        if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0) && ncm.iCaptionWidth > 0 &&
            ncm.iCaptionHeight > 0)
            return CSize(ncm.iCaptionWidth, ncm.iCaptionHeight);
    }
    (void)bToolWindowCaption;
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE) + CVizoGlobalUtils::ScaleByDPI(8), ::GetSystemMetrics(SM_CYMENUSIZE));
}

CBrush& CVizoVisualManagerVS2012::GetDialogBackgroundBrush(CWnd* pWnd)
{
    (void)pWnd;
    if (m_brDialogBackground.GetSafeHandle())
        return m_brDialogBackground;
    return VIZOGetGlobalData().m_brBarFace;
}

COLORREF CVizoVisualManagerVS2012::GetMainInstructionTextColor(CWnd* pWnd)
{
    return IsReducedColorMode() ? CVizoVisualManagerVS2010::GetMainInstructionTextColor(pWnd) : m_clrAccentText;
}

CFont* CVizoVisualManagerVS2012::GetFrameCaptionFont()
{
    return &VIZOGetGlobalData().m_fontRegular;
}

COLORREF CVizoVisualManagerVS2012::GetFrameCaptionTextColor(CWnd* pFrameWnd, BOOL bActive)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetFrameCaptionTextColor(pFrameWnd, bActive);
    // The custom colour for inactive captions counts only together with the active one: if the
    // active one isn't set, both states use the style's colours. If just the active one is set, it
    // serves inactive captions too.
    if (m_clrCustomCaptionText == kVS2012FrameNone)
        return bActive ? m_clrCaptionText : m_clrCaptionTextInactive;
    if (bActive || m_clrCustomCaptionTextInactive == kVS2012FrameNone)
        return m_clrCustomCaptionText;
    return m_clrCustomCaptionTextInactive;
}

COLORREF CVizoVisualManagerVS2012::GetPrintPreviewBackColor(CVizoPrintPreviewView* pView)
{
    return CVizoVisualManager::GetPrintPreviewBackColor(pView);
}

COLORREF CVizoVisualManagerVS2012::GetPrintPreviewPageFrameColor(BOOL bActivePage)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2010::GetPrintPreviewPageFrameColor(bActivePage);
    return bActivePage ? m_clrAccent : VIZOGetGlobalData().m_clrBarDkShadow;
}

BOOL CVizoVisualManagerVS2012::IsFrameRibbonCaption(CWnd* pFrameWnd)
{
    // Answers by the kind of frame alone; whether the frame has a ribbon plays no part here.
    return pFrameWnd && pFrameWnd->GetSafeHwnd() && VizoFrameCaptionNeighbour::Get().IsToolkitFrame(pFrameWnd);
}
