// The visual manager's defaults for frames, bars, menus and toolbar buttons.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "VizoBaseControlBar.h"
#include "VizoCaptionBar.h"
#include "VizoProgressCtrl.h"
#include "VizoDrawManager.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenu.h"
#include "VizoStatusBar.h"
#include "VizoProgressMath.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarComboBoxButton.h"

#include "DC.h"
#include "Rgn.h"
#include "WinMessages.h"

#include <algorithm>

namespace {

// Compares the window class name exactly, including case, so a rebar is recognised even when no
// wrapper class is attached to it. A null pointer or a window without a handle counts as not a
// rebar.
BOOL IsRebar(CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    // The zeroed buffer keeps the comparison defined when GetClassNameW fails: the name is then
    // empty and cannot match. A name too long for the buffer is cut to 31 characters, which cannot
    // match the 13 characters of the rebar class either.
    wchar_t name[32] = {};
    ::GetClassNameW(pWnd->GetSafeHwnd(), name, 32);
    return wcscmp(name, L"ReBarWindow32") == 0;
}

} // namespace

BOOL CVizoVisualManager::IsWinXPThemeAvailable()
{
    return FALSE;
}


// Rebuilds pImages as a strip with one cell for each entry of arStates, in the same order, so an
// index into the array is also the image index. The strip is finished in a local bitmap first;
// each early return comes before Clear, so after a FALSE the old images are still in place. The
// cell size is taken from the list itself, which therefore needs at least one valid image size
// beforehand.
BOOL CVizoVisualManager::UpdateCheckBoxImageList(CVizoToolBarImages* pImages, COLORREF clrBackground, CArray<int,int>& arStates, BOOL bDisabled)
{
    if (!pImages || !pImages->GetImageWell() || arStates.GetSize() == 0)
        return FALSE;
    const CSize sizeIcon = pImages->GetImageSize();
    if (sizeIcon.cx <= 0 || sizeIcon.cy <= 0)
        return FALSE;
    const int nCount = static_cast<int>(arStates.GetSize());
    CDC dcMem;
    dcMem.CreateCompatibleDC(nullptr);
    void* pBits = nullptr;
    // One row of cells: three states at 16 by 16 give a bitmap 48 wide and 16 high.
    HBITMAP hBmp = CVizoDrawManager::CreateBitmap32(CSize(sizeIcon.cx * nCount, sizeIcon.cy), &pBits);
    if (!hBmp)
        return FALSE;
    HGDIOBJ hOld = dcMem.SelectObject(hBmp);
    const CRect rectAll(0, 0, sizeIcon.cx * nCount, sizeIcon.cy);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Two values of clrBackground are markers and not colours: 0xFF000000 selects the bar window
    // colour, and -1 skips the fill so the bitmap keeps the content it was created with. Neither
    // can collide with an RGB() value, whose top byte is zero.
    if (clrBackground == 0xFF000000u)
        dcMem.FillSolidRect(rectAll, gd.m_clrBarWindow);
    else if (clrBackground != static_cast<COLORREF>(-1))
        dcMem.FillSolidRect(rectAll, clrBackground);
    // The boxes are drawn by the active manager, so the strip follows the look in use at the time
    // of the call. It has to be rebuilt when that look changes.
    CVizoVisualManager* pActive = GetActive();
    for (int i = 0; i < nCount; i++) {
        // Cell i spans i * cx up to, but not including, (i + 1) * cx. With 16 pixel icons, cell 2
        // covers columns 32 to 47.
        const CRect rect(i * sizeIcon.cx, 0, (i + 1) * sizeIcon.cx, sizeIcon.cy);
        // The last argument says enabled, so bDisabled is inverted here; the two FALSE values
        // before it stay fixed, and the images therefore show neither of those states.
        pActive->OnDrawCheckBox(&dcMem, rect, arStates[i], FALSE, FALSE, !bDisabled);
    }
    // The bitmap has to leave the device context before it is handed on and deleted, because GDI
    // does not delete a bitmap that is still selected.
    dcMem.SelectObject(hOld);
    // GDI drawing does not maintain the alpha byte of a 32-bit bitmap. Setting it to 255 over the
    // whole strip, after the last drawing step, makes the cells opaque; done earlier, later GDI
    // calls could clear it again.
    CVizoDrawManager::FillBitmapAlpha(rectAll, hBmp, 255);
    pImages->Clear();
    // The size is set again after Clear and before AddImage, so that the wide strip is divided
    // into cells of the old icon size.
    pImages->SetImageSize(sizeIcon);
    pImages->AddImage(hBmp);
    ::DeleteObject(hBmp);
    return TRUE;
}

BOOL CVizoVisualManager::IsDarkTheme()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsFlatHighlight()
{
    return TRUE;
}

BOOL CVizoVisualManager::IsDwmCompositionEnabled()
{
    return VIZOGetGlobalData().IsDwmCompositionEnabled();
}

BOOL CVizoVisualManager::IsOwnFrameDrawing()
{
    return FALSE;
}

CSize CVizoVisualManager::GetOwnFrameBorderSize()
{
    return CSize(3, 3);
}

// All three conditions must hold. IsOwnFrameDrawing answers FALSE in this class, so the default
// result is no shadow, whatever the session or contrast mode.
BOOL CVizoVisualManager::IsFrameShadowEnabled()
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return IsOwnFrameDrawing() && !gd.m_bIsRemoteSession && !gd.IsHighContrastMode();
}

CSize CVizoVisualManager::GetFrameCornerSize()
{
    return CSize(0, 0);
}

// Systems before Windows 8 only. The platform always reports Windows 10, so
// this returns at once and the toolkit ships no stock frame image (17329);
// were it asked for, the renderer would stay invalid and draw nothing.
void CVizoVisualManager::DrawStockFrameImage(CDC* pDC, CRect rect)
{
    if (!pDC || VIZOGetGlobalData().m_bIsWindows8)
        return;
    // The renderer is a member and is created on first use, then reused. A failed Create leaves it
    // invalid, so the next call tries again.
    if (!m_ctrlStockFrame.IsValid()) {
        CVizoControlRendererParams params(17329, CRect(0, 0, 15, 15), CRect(7, 7, 7, 7));
        m_ctrlStockFrame.Create(params);
    }
    if (m_ctrlStockFrame.IsValid())
        m_ctrlStockFrame.Draw(pDC, rect, 0, 255);
}

// The cases are tried in order and the first match paints and returns, so a new special case must
// stand before the final default. Glass comes first and overrides the bar's type. Glass, rebar and
// Outlook panes fill rectArea, while caption bars and popup menus fill rectClip; the default uses
// rectClip unless it is empty, then rectArea.
void CVizoVisualManager::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip, BOOL bNonClient)
{
    if (!pDC || !pBar)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // 1. Black is transparent on glass.
    if (pBar->IsOnGlass()) {
        pDC->FillSolidRect(rectArea, RGB(0, 0, 0));
        return;
    }
    // 2. Rebars.
    if (IsRebar(pBar) || (pBar->GetParent() && IsRebar(pBar->GetParent()))) {
        // Covers both the rebar itself and a bar sitting directly inside one, so the two get a
        // matching background.
        FillRebarPane(pDC, pBar, rectArea);
        return;
    }
    // 3.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoOutlookBarPane)) && !gd.IsHighContrastMode()) {
        // In high contrast mode the test above fails on purpose of the mode check, and the pane
        // falls through to the later cases instead of getting the fixed shadow colour.
        pDC->FillSolidRect(rectArea, gd.m_clrBtnShadow);
        return;
    }
    // 4.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoCaptionBar))) {
        // IsKindOf has just established the type, so a static cast is enough.
        auto* pCaptionBar = static_cast<CVizoCaptionBar*>(pBar);
        // A message bar, or high contrast mode, takes the bar face brush and ignores the bar's own
        // colour. Otherwise m_clrBarBackground is used, with -1 meaning unset and falling back to
        // the shadow colour. GetCaptionBarTextColor makes the same distinctions, so change the two
        // together to keep text readable.
        if (pCaptionBar->m_bIsMessageBarMode || gd.IsHighContrastMode())
            pDC->FillRect(rectClip, &gd.m_brBarFace);
        else
            pDC->FillSolidRect(rectClip, pCaptionBar->m_clrBarBackground == static_cast<COLORREF>(-1)
                                             ? gd.m_clrBarShadow
                                             : pCaptionBar->m_clrBarBackground);
        return;
    }
    // 5.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar)) &&
        static_cast<CVizoPopupMenuBar*>(pBar)->m_bIsWindowBackground) {
        // Only popup menus flagged with m_bIsWindowBackground get the window brush; others drop to
        // the default bar face.
        pDC->FillRect(rectClip, &gd.m_brWindow);
        return;
    }
    // 6.
    pDC->FillRect(rectClip.IsRectEmpty() ? rectArea : rectClip,
                  pBar->IsDialogControl() ? &gd.m_brBtnFace : &gd.m_brBarFace);
}

// Paints the parent bar's background into a child's device context, so the child appears to be
// see-through. It moves the window origin so that parent coordinates land in the right place, then
// has OnFillBarBackground paint the whole parent area. FALSE means nothing was painted: the direct
// parent is not a control bar, or it is a dialog bar that has its own background.
BOOL CVizoVisualManager::OnFillParentBarBackground(CWnd* pWnd, CDC* pDC, CRect* pRectClip, BOOL bUseWindowRectangle)
{
    if (!pWnd || !pDC || !pWnd->GetSafeHwnd())
        return FALSE;
    CWnd* pParent = pWnd->GetParent();
    auto* pBar = dynamic_cast<CVizoBaseControlBar*>(pParent);
    if (!pBar || (pBar->IsKindOf(RUNTIME_CLASS(CVizoDialogBar)) && static_cast<CVizoDialogBar*>(pBar)->m_bOwnBackground))
        return FALSE;
    CRgn rgn;
    if (pRectClip) {
        rgn.CreateRectRgnIndirect(pRectClip);
        // SelectClipRgn works on a copy of the region, so the local object may go out of scope. It
        // takes device units, so pRectClip has to be in them as well.
        pDC->SelectClipRgn(&rgn);
    }
    // pt is the child's drawing origin in its own client coordinates. It stays (0, 0) for a client
    // context; for a whole-window context it becomes the window corner, for example (-2, -2) when
    // the child has a 2 pixel border.
    CPoint pt(0, 0);
    if (bUseWindowRectangle) {
        CRect rectWindow;
        pWnd->GetWindowRect(rectWindow);
        pt = rectWindow.TopLeft();
        pWnd->ScreenToClient(&pt);
    }
    // Turns the origin into the parent's client coordinates, which is the amount the background
    // has to be shifted.
    pWnd->MapWindowPoints(pBar, &pt, 1);
    // For a child at (30, 5) in the bar the origin moves by (30, 5), so the bar's pixel (30, 5)
    // falls on the child's top left corner. The old origin is kept because it must be put back
    // afterwards.
    const CPoint ptOld = pDC->OffsetWindowOrg(pt.x, pt.y);
    CRect rectParent;
    pBar->GetClientRect(rectParent);
    // The full parent rectangle is passed, not just the part under the child, so a fill that
    // varies across the bar lines up with what the bar paints itself.
    OnFillBarBackground(pDC, pBar, rectParent, rectParent, FALSE);
    pDC->SetWindowOrg(ptOld);
    // Clipping is removed entirely, also when no pRectClip was given. A caller that had its own
    // clip region must select it again.
    pDC->SelectClipRgn(nullptr);
    return TRUE;
}

// Draws a one pixel line on each side named in the bar style and shrinks rect by the sides drawn,
// so the caller gets back the area left inside. For a floating bar, or one without border bits,
// rect comes back unchanged.
void CVizoVisualManager::OnDrawBarBorder(CDC* pDC, CVizoBaseControlBar* pBar, CRect& rect)
{
    if (!pDC || !pBar || pBar->IsFloating())
        return;
    const DWORD dwStyle = pBar->GetBarStyle();
    if (!(dwStyle & CBRS_VIZO_BORDER_ANY))
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrLight = pBar->IsDialogControl() ? gd.m_clrBtnHilite : gd.m_clrBarHilite;
    const COLORREF clrDark = pBar->IsDialogControl() ? gd.m_clrBtnShadow : gd.m_clrBarShadow;
    // Black is transparent on glass, so the light edges vanish there and only the dark ones
    // remain.
    if (pBar->IsOnGlass())
        clrLight = RGB(0, 0, 0);
    // FillSolidRect changes the background colour of the device context, hence the save here and
    // the restore at the end.
    const COLORREF clrOldBk = pDC->GetBkColor();
    // Order matters at the corners: right and bottom come after left and top, so the dark colour
    // wins where a light and a dark edge meet.
    if (dwStyle & CBRS_VIZO_BORDER_LEFT)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clrLight);
    if (dwStyle & CBRS_VIZO_BORDER_TOP)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clrLight);
    if (dwStyle & CBRS_VIZO_BORDER_RIGHT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clrDark);
    if (dwStyle & CBRS_VIZO_BORDER_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clrDark);
    // A bar that cannot float gets a dark line with a light one under it across its top, whichever
    // border bits are set. It is drawn last so that it covers the ends of the side lines.
    if (!pBar->CanFloat()) {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clrDark);
        pDC->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, clrLight);
    }
    // The inset waits until the drawing is done, since each line above is placed from the original
    // edges. With all four bits, (0, 0, 100, 30) becomes (1, 1, 99, 29).
    if (dwStyle & CBRS_VIZO_BORDER_LEFT)
        rect.left++;
    if (dwStyle & CBRS_VIZO_BORDER_TOP)
        rect.top++;
    if (dwStyle & CBRS_VIZO_BORDER_RIGHT)
        rect.right--;
    if (dwStyle & CBRS_VIZO_BORDER_BOTTOM)
        rect.bottom--;
    pDC->SetBkColor(clrOldBk);
}

// Two nested one pixel frames make a raised edge two pixels wide. rect is a copy, so the inset
// does not reach the caller.
void CVizoVisualManager::OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->Draw3dRect(rect, gd.m_clrBarLight, gd.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
}

void CVizoVisualManager::OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth, int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL)
{
    if (!pDC)
        return;
    CVizoDrawManager dm(*pDC);
    // The last flag has the opposite sense of bRTL, so a left-to-right menu passes TRUE.
    dm.DrawShadow(rectClient, nDepth, iMinBrightness, iMaxBrightness, pBmpSaveBottom, pBmpSaveRight,
                  static_cast<COLORREF>(-1), !bRTL);
}

// Draws one or two thin raised bars across the moving direction: upright for a horizontal bar,
// lying for a vertical one. m_bLook2000 selects the single bar; otherwise there are two, each 3
// pixels thick with a 1 pixel gap. Dialog bars use the button colours instead of the bar colours.
void CVizoVisualManager::OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bDialog = pBar && pBar->IsDialogControl();
    const COLORREF clrHilite = bDialog ? gd.m_clrBtnHilite : gd.m_clrBarHilite;
    const COLORREF clrShadow = bDialog ? gd.m_clrBtnShadow : gd.m_clrBarShadow;
    // f is the extra pixel of the two-bar form: it shortens the end margins from 3 to 2 and moves
    // the first bar back so that the pair sits around the centre.
    const int f = m_bLook2000 ? 0 : 1;
    const int nLines = m_bLook2000 ? 1 : 2;
    if (bHorizontal) {
        rect.DeflateRect(0, 3 - f);
        // For a width of 10 the centre is 5. The pair starts at 5 - 1 - 1 = 3 and covers columns 3
        // to 5 and 7 to 9; the single bar starts at 4 and covers 4 to 6.
        CRect rectLine(rect.CenterPoint().x - f - 1, rect.top, 0, rect.bottom);
        rectLine.right = rectLine.left + 3;
        for (int i = 0; i < nLines; i++) {
            pDC->Draw3dRect(rectLine, clrHilite, clrShadow);
            // Draw3dRect gives the bottom left corner to the shadow colour. This pixel is set back
            // so that the light edge runs the full length.
            if (nLines == 2)
                pDC->SetPixel(rectLine.left, rectLine.bottom - 1, clrHilite);
            rectLine.OffsetRect(4, 0);
        }
    } else {
        rect.top += f;
        rect.DeflateRect(3 - f, 0);
        // The same layout turned by 90 degrees. With a height of 10, top has already moved to 1,
        // the centre is 5, and the pair covers rows 3 to 5 and 7 to 9.
        CRect rectLine(rect.left, rect.CenterPoint().y - f - 1, rect.right, 0);
        rectLine.bottom = rectLine.top + 3;
        for (int i = 0; i < nLines; i++) {
            pDC->Draw3dRect(rectLine, clrHilite, clrShadow);
            // The corner shared by the light top and the dark right edge is the top right one
            // here.
            if (nLines == 2)
                pDC->SetPixel(rectLine.right - 1, rectLine.top, clrHilite);
            rectLine.OffsetRect(0, 4);
        }
    }
}

// bHorizontal describes the bar, not the line: a horizontal bar gets an upright separator. The
// line is two pixels thick and centred in rect, dark then light, which looks engraved.
void CVizoVisualManager::OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bDialog = pBar && pBar->IsDialogControl();
    const COLORREF clrShadow = bDialog ? gd.m_clrBtnShadow : gd.m_clrBarShadow;
    const COLORREF clrHilite = bDialog ? gd.m_clrBtnHilite : gd.m_clrBarHilite;
    CRect rectLine(rect);
    if (bHorizontal) {
        // For columns 10 to 18 the centre is 14 and the line takes columns 13 and 14.
        rectLine.left = rect.CenterPoint().x - 1;
        rectLine.right = rectLine.left + 2;
    } else {
        rectLine.top = rect.CenterPoint().y - 1;
        rectLine.bottom = rectLine.top + 2;
    }
    // On glass a single line in the shadow colour is drawn through the draw manager, without the
    // light half.
    if (IsDrawOnGlass()) {
        CVizoDrawManager dm(*pDC);
        if (bHorizontal) {
            const int x = rect.CenterPoint().x;
            dm.DrawLine(x, rect.top, x, rect.bottom - 1, clrShadow);
        } else {
            const int y = rect.CenterPoint().y;
            dm.DrawLine(rect.left, y, rect.right - 1, y, clrShadow);
        }
        return;
    }
    // The rectangle is only two pixels across, so its frame leaves no interior and the two edge
    // colours become the two halves of the line.
    pDC->Draw3dRect(rectLine, clrShadow, clrHilite);
}

COLORREF CVizoVisualManager::GetSeparatorColor()
{
    return VIZOGetGlobalData().m_clrBarShadow;
}

// Returns the text colour for the label even when pDC is null, so it can be asked for the colour
// alone. The caller draws the text.
COLORREF CVizoVisualManager::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pDC) {
        pDC->FillRect(rect, &gd.m_brBtnFace);
        // The bottom two rows form an engraved line that closes the label off from the items below
        // it.
        CRect rectBottom(rect.left, rect.bottom - 2, rect.right, rect.bottom);
        pDC->Draw3dRect(rectBottom, gd.m_clrBtnShadow, gd.m_clrBtnHilite);
    }
    return gd.m_clrBtnText;
}

// Fills the caption and returns the matching text colour. The caller should use that colour before
// OnDrawDockingBarCaptionText, which sets none itself. A null pDC only returns the colour.
COLORREF CVizoVisualManager::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pDC)
        pDC->FillSolidRect(rect, bActive ? gd.m_clrActiveCaption : gd.m_clrInactiveCaption);
    return bActive ? gd.m_clrCaptionText : gd.m_clrInactiveCaptionText;
}

// Uses the font, text colour and background mode already in the device context, so these must be
// set beforehand. Text that does not fit on the single line ends in an ellipsis.
void CVizoVisualManager::OnDrawDockingBarCaptionText(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, const CString& strText, CRect rect)
{
    if (!pDC)
        return;
    pDC->DrawText(strText, rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

BOOL CVizoVisualManager::IsMiniFrameCaptionBold(CVizoMiniFrameWnd* pFrameWnd)
{
    return TRUE;
}

CSize CVizoVisualManager::GetFrameShadowOffset()
{
    return CSize(0, 0);
}

// Works from the inside out: face, then image, then border. A pressed button has a sunken double
// border and its image shifted; a disabled one shows a grey image and no border. The border of the
// remaining states depends on m_bLook2000.
void CVizoVisualManager::OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal, BOOL bMaximised, BOOL bDisabled, int nImageID)
{
    if (!pDC || !pButton)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rect = pButton->GetRect();
    CRect rectFill(rect);
    // The outermost pixel ring is left out of the fill and belongs to the border.
    rectFill.DeflateRect(1, 1);
    pDC->FillRect(rectFill, &gd.m_brBarFace);
    // -1 asks the button for its own icon. If the resulting number is still negative, the button
    // is drawn without an image.
    if (nImageID == -1)
        nImageID = pButton->GetIconID(bHorizontal, bMaximised);
    const BOOL bPushed = pButton->m_bPushed;
    const BOOL bFocused = pButton->m_bFocused;
    // A pushed button counts as pressed only while it also has m_bFocused; an open drop-down
    // counts regardless of both flags.
    const BOOL bPressed = (bPushed && bFocused) || pButton->m_bDroppedDown;
    CRect rectImage(rect);
    if (bPressed)
        rectImage.OffsetRect(1, 1);
    if (nImageID >= 0)
        CVizoMenuImages::DrawCentered(pDC, nImageID, rectImage,
                                      bDisabled ? CVizoMenuImages::ImageGray
                                                : CVizoMenuImages::GetStateByColor(gd.m_clrBarFace));
    // Must come after the image, so that a disabled button still shows its grey icon.
    if (bDisabled)
        return;
    if (bPressed) {
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarLight);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarHilite);
        return;
    }
    // Without m_bLook2000 an unpressed button gets a raised double border, even when idle. With
    // it, an idle button stays flat, and one that is only pushed or only focused gets the single
    // ring drawn below.
    if (!m_bLook2000) {
        pDC->Draw3dRect(rect, gd.m_clrBarLight, gd.m_clrBarDkShadow);
        rect.DeflateRect(1, 1);
    } else if (!bPushed && !bFocused && !pButton->m_bDroppedDown)
        return;
    // Draws the inner ring when rect was inset above, and otherwise the only ring, on the button's
    // edge.
    pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
}

// Draws minimise, close and restore through the system's own caption control drawing. Any other
// command, SC_MAXIMIZE included, returns FALSE with nothing drawn, as does a null pDC.
BOOL CVizoVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle)
{
    UINT nPart = 0;
    switch (uiSystemCommand) {
    case SC_MINIMIZE: nPart = DFCS_CAPTIONMIN; break;
    case SC_CLOSE: nPart = DFCS_CAPTIONCLOSE; break;
    case SC_RESTORE: nPart = DFCS_CAPTIONRESTORE; break;
    default: return FALSE;
    }
    // The part number and the state flags share one value, so disabled and pressed can be
    // combined.
    if (nStyle & TBBS_VIZO_DISABLED)
        nPart |= DFCS_INACTIVE;
    if (nStyle & TBBS_VIZO_PRESSED)
        nPart |= DFCS_PUSHED;
    return pDC ? pDC->DrawFrameControl(rect, DFC_CAPTION, nPart) : FALSE;
}

// Panes are sunken by default; SBPS_VIZO_POPOUT swaps the two colours and makes them raised.
// SBPS_VIZO_NOBORDERS wins over both.
void CVizoVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID, UINT nStyle)
{
    if (!pDC || (nStyle & SBPS_VIZO_NOBORDERS))
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (nStyle & SBPS_VIZO_POPOUT)
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    else
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
}

// The disabled style is tested first, so a pane's normal colour is ignored while it is disabled.
// In either state -1 means no colour of its own and gives the global default, as does a null pane
// for the enabled text.
COLORREF CVizoVisualManager::GetStatusBarPaneTextColor(CVizoStatusBar* pStatusBar, VIZO_STATUSPANE_INFO* pPane)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!pPane)
        return gd.m_clrBtnText;
    if (pPane->nStyle & SBPS_VIZO_DISABLED)
        return pPane->clrTextDisabled == static_cast<COLORREF>(-1) ? gd.m_clrGrayedText : pPane->clrTextDisabled;
    return pPane->clrText == static_cast<COLORREF>(-1) ? gd.m_clrBtnText : pPane->clrText;
}

void CVizoVisualManager::OnDrawStatusBarProgress(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, long nRange, long nPos, COLORREF clrBar, COLORREF clrGradientEnd, COLORREF clrText, BOOL bShowPercent)
{
    // 64-bit products and a position clamped to the range: no overflow, no
    // fill outside the pane, never more than the whole.
    if (!pDC || nRange <= 0)
        return;
    const long long pos = VizoProgress::Clamp(nPos, nRange);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rectFill(rect);
    // In a pane 200 pixels wide, position 30 of 120 gives a fill of 50 pixels, and the text below
    // reads 25%.
    rectFill.right = rect.left + static_cast<int>(VizoProgress::Scale(rect.Width(), pos, nRange));
    if (!rectFill.IsRectEmpty()) {
        // -1 as the end colour means no gradient, just a solid fill in clrBar.
        if (clrGradientEnd == static_cast<COLORREF>(-1))
            pDC->FillSolidRect(rectFill, clrBar);
        else
            CVizoDrawManager(*pDC).FillGradient(rectFill, clrBar, clrGradientEnd, FALSE);
    }
    if (!bShowPercent)
        return;
    CString strText;
    strText.Format(L"%d%%", static_cast<int>(VizoProgress::Scale(100, pos, nRange)));
    // The percentage is drawn twice. The first pass covers the whole pane in the normal colour;
    // the second repeats it in the highlight colour, clipped to the filled part. A digit lying
    // across the edge of the fill thus changes colour exactly there.
    const COLORREF clrOld = pDC->SetTextColor(gd.m_clrBarText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText(rect);
    pDC->DrawText(strText, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (!rectFill.IsRectEmpty()) {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectFill);
        // The clip region is set in device units, so this relies on rect and device coordinates
        // being the same.
        pDC->SelectClipRgn(&rgn);
        pDC->SetTextColor(clrText == static_cast<COLORREF>(-1) ? gd.m_clrTextHilite : clrText);
        CRect rectText2(rect);
        // Rectangle and format flags must match the first pass, or the two texts would not lie on
        // top of each other.
        pDC->DrawText(strText, rectText2, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // Clears the clip region altogether. It does not bring back one the caller had selected.
        pDC->SelectClipRgn(nullptr);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

// The grip is a character from m_fontMarker, a different one for right-to-left layouts. With
// another font the plain letter would appear instead.
void CVizoVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontMarker);
    // With right and bottom alignment the point given to ExtTextOut is the lower right corner of
    // the character, so it sits in the corner of rect whatever its size.
    const UINT nOldAlign = pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    const COLORREF clrOld = pDC->SetTextColor(gd.m_clrBarShadow);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->ExtTextOut(rect.right, rect.bottom, ETO_CLIPPED, rect, gd.m_bIsRTL ? CString(L"x") : CString(L"o"), nullptr);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SetTextAlign(nOldAlign);
    // The font belongs to the global data, so the previous one is selected back and nothing is
    // deleted here.
    pDC->SelectObject(pOldFont);
}

BOOL CVizoVisualManager::IsOwnFrameCaption()
{
    return FALSE;
}

// Fills the inside and frames the outside as two separate areas. rectInner is reduced by another
// pixel first, which leaves a gap between the caller's inner area and the fill.
void CVizoVisualManager::OnDrawProgressBarFrame(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect, CRect rectInner)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    rectInner.DeflateRect(1, 1);
    if (IsDrawOnGlass()) {
        CVizoDrawManager dm(*pDC);
        // In these DrawRect calls the second argument is the fill and the third the border, and -1
        // leaves that part out.
        if (!rectInner.IsRectEmpty())
            dm.DrawRect(rectInner, gd.m_clrHilite, static_cast<COLORREF>(-1));
        dm.DrawRect(rect, static_cast<COLORREF>(-1), gd.m_clrBarShadow);
        return;
    }
    pDC->FillRect(rectInner, &gd.m_brHilite);
    pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
}

void CVizoVisualManager::OnFillProgressBar(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect)
{
    if (!pDC)
        return;
    // The colour is picked in three steps: the control's own, then the global highlight colour if
    // it follows the visual manager, then the system highlight colour. A null control goes
    // straight to the system colour.
    COLORREF clr = pProgressCtrl ? pProgressCtrl->m_clrBar : static_cast<COLORREF>(-1);
    if (clr == static_cast<COLORREF>(-1))
        clr = pProgressCtrl && pProgressCtrl->m_bVisualManagerStyle ? VIZOGetGlobalData().m_clrHilite
                                                                    : ::GetSysColor(COLOR_HIGHLIGHT);
    // Glass is decided by the control's own flag here, not by IsDrawOnGlass as in most
    // neighbouring methods.
    if (pProgressCtrl && pProgressCtrl->m_bOnGlass)
        CVizoDrawManager(*pDC).DrawRect(rect, clr, static_cast<COLORREF>(-1));
    else
        pDC->FillSolidRect(rect, clr);
}

COLORREF CVizoVisualManager::GetProgressBarColor(CVizoProgressCtrl* pProgressCtrl)
{
    return RGB(0, 128, 0);
}

// Draws the face, then an edge for the state, then the arrow. The dropped state moves rect itself,
// so the arrow drawn from it at the end moves along with the edge.
void CVizoVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrOldText = pDC->GetTextColor();
    if (IsDrawOnGlass()) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, gd.m_clrBarFace, gd.m_clrBarHilite);
        if (bDropped) {
            rect.OffsetRect(1, 1);
            dm.DrawRect(rect, static_cast<COLORREF>(-1), gd.m_clrBarShadow);
        } else if (bHighlighted)
            dm.DrawRect(rect, static_cast<COLORREF>(-1), gd.m_clrBarShadow);
    } else {
        pDC->FillRect(rect, &gd.m_brBarFace);
        // Both edges share one colour, so an idle button has a flat outline. The edge for the
        // state is drawn over it.
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarHilite);
        // Dropped takes precedence over highlighted. Off glass, high contrast mode gives an idle
        // button the raised edge too, so that its outline stays visible.
        if (bDropped) {
            rect.OffsetRect(1, 1);
            pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
        } else if (bHighlighted || gd.IsHighContrastMode())
            pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    }
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rect,
                                  bDisabled ? CVizoMenuImages::ImageGray : CVizoMenuImages::ImageBlack);
    pDC->SetTextColor(clrOldText);
}

void CVizoVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // An idle combo box has no border, except in high contrast mode and on glass.
    if (!bDropped && !bHighlighted && !gd.IsHighContrastMode() && !IsDrawOnGlass())
        return;
    if (IsDrawOnGlass()) {
        CVizoDrawManager(*pDC).DrawRect(rect, static_cast<COLORREF>(-1), gd.m_clrBarDkShadow);
        return;
    }
    // The flat look uses a single dark line one pixel further in; otherwise the border is a sunken
    // edge on rect itself.
    if (m_bMenuFlatLook) {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarDkShadow);
    } else
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
}

void CVizoVisualManager::OnFillComboBoxBackground(CDC* pDC, CRect rect, BOOL bDisabled)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A disabled box gets the button face and an outline both on and off glass; an enabled one
    // gets a plain window-coloured fill, and the border is left to OnDrawComboBorder.
    if (IsDrawOnGlass()) {
        CVizoDrawManager dm(*pDC);
        if (bDisabled)
            dm.DrawRect(rect, gd.m_clrBtnFace, gd.m_clrBarHilite);
        else
            dm.DrawRect(rect, gd.m_clrBarWindow, static_cast<COLORREF>(-1));
        return;
    }
    if (bDisabled) {
        pDC->FillRect(rect, &gd.m_brBtnFace);
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarHilite);
    } else
        pDC->FillRect(rect, &gd.m_brWindow);
}

COLORREF CVizoVisualManager::GetComboBoxTextColor(CVizoToolbarComboBoxButton* pButton, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    return bDisabled ? gd.m_clrGrayedText : gd.m_clrWindowText;
}

void CVizoVisualManager::OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, BOOL bHighlighted)
{
    // An edit box is flat until it is highlighted.
    if (pDC && bHighlighted)
        pDC->DrawEdge(rect, EDGE_SUNKEN, BF_RECT);
}

void CVizoVisualManager::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->FillRect(rect, &gd.m_brBarFace);
    // The face colour stays visible as a margin around the caption strip: 2 pixels at the sides,
    // and 1 pixel scaled by DPI above and below.
    rect.DeflateRect(2, CVizoGlobalUtils::ScaleByDPI(1));
    pDC->FillSolidRect(rect, bActive ? gd.m_clrActiveCaption : gd.m_clrInactiveCaption);
}

void CVizoVisualManager::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->FillSolidRect(rect, gd.m_clrInactiveCaption);
    // The gripper takes the caption's text colour, so it contrasts with the caption colour just
    // filled.
    OnDrawResizeGripper(pDC, rect, nSide, gd.m_clrInactiveCaptionText);
}

// Sides 1 and 3 get a small corner grip of square dots at the right end; any other value gets a
// centred row of dots. Each dot is placed relative to the height left after the margins.
void CVizoVisualManager::OnDrawResizeGripper(CDC* pDC, CRect rect, int nSide, COLORREF clr)
{
    if (!pDC)
        return;
    CVizoDrawManager dm(*pDC);
    const int nMargin = CVizoGlobalUtils::ScaleByDPI(2);
    rect.DeflateRect(nMargin, nMargin);
    // Besides skipping bars with no room, this guarantees a height of at least 1, which is the
    // step of the row loop below. A step of 0 would never end.
    if (rect.Height() <= 0)
        return;
    if (nSide == 1 || nSide == 3) {
        // A square as wide as it is high, against the right edge.
        CRect rectGrip(rect.right - rect.Height(), rect.top, rect.right, rect.bottom);
        // At 96 DPI a height of 8 gives a step of 4 and so two columns and two rows. The lower
        // limit of 1 is needed for a height of 1, where the half is 0 and the loops would not
        // advance.
        const int nStep = std::max(1, CVizoGlobalUtils::ScaleByDPI(rect.Height() / 2));
        int col = 0;
        for (int x = rectGrip.left; x < rectGrip.right; x += nStep, col++) {
            int row = 0;
            for (int y = rectGrip.top; y < rectGrip.bottom; y += nStep, row++) {
                // Leaving out one dot of the first column turns the square into a triangle: side 1
                // drops the top left dot and points to the lower right corner, side 3 drops the
                // second row's and points to the upper right.
                if (col == 0 && ((nSide == 1 && row == 0) || (nSide == 3 && row == 1)))
                    continue;
                CRect rectDot(x, y, x + nStep, y + nStep);
                // One pixel off each side keeps the dots apart; a step of 4 leaves a dot of 2 by
                // 2.
                rectDot.DeflateRect(1, 1);
                dm.DrawRect(rectDot, clr, static_cast<COLORREF>(-1));
            }
        }
        return;
    }
    const int h = rect.Height();
    const int xMid = rect.CenterPoint().x;
    // Seven places, from three heights left of the centre to three right of it.
    for (int x = xMid - 3 * h; x <= xMid + 3 * h; x += h) {
        // The dot is h - 3 pixels in both directions, so a height of 6 gives 3 by 3. At a height
        // of 3 or less nothing is left and the test below skips it.
        const CRect rectDot(x + 1, rect.top + 2, x + h - 2, rect.bottom - 1);
        if (!rectDot.IsRectEmpty())
            dm.DrawRect(rectDot, clr, static_cast<COLORREF>(-1));
    }
}

void CVizoVisualManager::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bScrollDown, BOOL bHighlighted)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rectFill(rect);
    // The fill reaches two rows above the button, while arrow and border keep to rect itself.
    rectFill.top -= 2;
    pDC->FillRect(rectFill, &gd.m_brBarFace);
    CVizoMenuImages::DrawCentered(pDC, bScrollDown ? CVizoMenuImages::IdArrowDown : CVizoMenuImages::IdArrowUp, rect);
    if (bHighlighted)
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
}

// Sets both colours on each call and returns a reference to a brush owned by the global data. The
// caller may select it but must not delete it.
CBrush& CVizoVisualManager::GetToolbarEditColors(CVizoToolbarButton* pButton, COLORREF& clrText, COLORREF& clrBackground)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    clrText = gd.m_clrWindowText;
    clrBackground = gd.m_clrBarWindow;
    return gd.m_brWindow;
}

BOOL CVizoVisualManager::HasToolbarControlColors()
{
    return FALSE;
}

// Fills the background of checked and indeterminate buttons only. In the state values used here
// and in OnDrawButtonBorder, 1 draws sunken and 2 raised or highlighted; a checked button in state
// 2 gets no fill.
void CVizoVisualManager::OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (!pDC || !pButton)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pButton->IsKindOf(RUNTIME_CLASS(CVizoShowAllButton))) {
        if (state == 2)
            CVizoDrawManager(*pDC).HighlightRect(rect);
        return;
    }
    // Menu items on a popup menu show their checked fill even when m_bFillCheckedButtons is off;
    // that setting governs the other buttons.
    const BOOL bMenuOnPopup = pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton)) &&
                              pButton->m_pWndParent && pButton->m_pWndParent->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar));
    if (!m_bFillCheckedButtons && !bMenuOnPopup)
        return;
    // No fill for Outlook buttons or while toolbars are being customised, whatever the check
    // state.
    if (pButton->IsKindOf(RUNTIME_CLASS(CVizoOutlookButton)) || CVizoToolbarState::IsCustomizing() || state == 2 ||
        !(pButton->m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_INDETERMINATE)))
        return;
    // Keeps the fill off the border ring that OnDrawButtonBorder draws.
    CRect rectFill(rect);
    rectFill.DeflateRect(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));
    if (IsDrawOnGlass()) {
        // DrawRect needs a colour and not a brush, so the colour is read back from the brush used
        // off glass.
        LOGBRUSH lb = {};
        gd.m_brLight.GetLogBrush(&lb);
        CVizoDrawManager(*pDC).DrawRect(rectFill, lb.lbColor, static_cast<COLORREF>(-1));
    } else
        pDC->FillRect(rectFill, &gd.m_brLight);
}

// Only states 1 and 2 have a border: sunken for 1, raised for 2. High contrast mode and glass draw
// one uniform frame for both, so the two states look alike there.
void CVizoVisualManager::OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (!pDC || !pButton)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (gd.IsHighContrastMode()) {
        if (state == 1 || state == 2)
            pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarDkShadow);
        return;
    }
    const COLORREF clrDark =
        pButton->IsKindOf(RUNTIME_CLASS(CVizoOutlookButton)) ? gd.m_clrBarDkShadow : gd.m_clrBarShadow;
    if (state != 1 && state != 2)
        return;
    if (IsDrawOnGlass()) {
        CVizoDrawManager(*pDC).DrawRect(rect, static_cast<COLORREF>(-1), clrDark);
        return;
    }
    if (state == 1)
        pDC->Draw3dRect(rect, clrDark, gd.m_clrBarHilite);
    else
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, clrDark);
}

void CVizoVisualManager::OnDrawMenuButtonSeparator(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state, BOOL bHorizontal)
{
    // In the flat look an open menu button has no dividing edge; otherwise the arrow part is
    // framed like a button.
    if (m_bMenuFlatLook && pButton && pButton->IsDroppedDown())
        return;
    OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CVizoVisualManager::OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect)
{
    if (pDC)
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brHilite);
}

// Disabled items stay grey when highlighted. GetMenuItemTextColor answers the same case with the
// button face colour, so the two are not interchangeable.
COLORREF CVizoVisualManager::GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    return pButton && (pButton->m_nStyle & TBBS_VIZO_DISABLED) ? gd.m_clrGrayedText : gd.m_clrTextHilite;
}

BOOL CVizoVisualManager::IsHighlightWholeMenuItem()
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetMenuItemTextColor(CVizoToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bHighlighted)
        return bDisabled ? gd.m_clrBtnFace : gd.m_clrTextHilite;
    return bDisabled ? gd.m_clrGrayedText : gd.m_clrWindowText;
}

COLORREF CVizoVisualManager::GetMenuBackgroundColor()
{
    return VIZOGetGlobalData().m_clrBarFace;
}

int CVizoVisualManager::GetMenuArrowImageState(CVizoToolbarMenuButton* pButton, BOOL bFlag)
{
    return bFlag ? CVizoMenuImages::ImageGray : CVizoMenuImages::ImageBlack;
}

void CVizoVisualManager::OnFillMenuItemRun(CDC* pDC, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoDrawManager(*pDC).HighlightRect(rect);
    pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
}

// Images in menus share the toolbar button rules, so a change in OnFillButtonInterior shows in
// menus as well. The border method below is tied to OnDrawButtonBorder in the same way.
void CVizoVisualManager::OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    OnFillButtonInterior(pDC, pButton, rect, state);
}

void CVizoVisualManager::OnDrawMenuImageBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CVizoVisualManager::OnDrawMenuCheck(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted, BOOL bRadio)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Disabled is tested first and wins. The colour-based image is for high contrast mode when the
    // whole item is highlighted; IsHighlightWholeMenuItem is FALSE in this class, so enabled marks
    // are black by default.
    CVizoMenuImages::IMAGE_STATE imageState = CVizoMenuImages::ImageBlack;
    if (pButton && (pButton->m_nStyle & TBBS_VIZO_DISABLED))
        imageState = CVizoMenuImages::ImageGray;
    else if (gd.IsHighContrastMode() && bHighlighted && IsHighlightWholeMenuItem())
        imageState = CVizoMenuImages::GetStateByColor(gd.m_clrHilite);
    CVizoMenuImages::DrawCentered(pDC, bRadio ? CVizoMenuImages::IdRadio : CVizoMenuImages::IdCheck, rect, imageState);
}

void CVizoVisualManager::OnDrawMenuItemSplitLine(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bFlag)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The line is two pixels wide and straddles the left edge of rect, with one column on either
    // side of it.
    CRect rectLine(rect.left - 1, rect.top, rect.left + 1, rect.bottom);
    rectLine.DeflateRect(0, bFlag ? 1 : 4);
    pDC->Draw3dRect(rectLine, gd.m_clrBarShadow, gd.m_clrBarHilite);
}

BOOL CVizoVisualManager::IsCheckedMenuImageFramed()
{
    return FALSE;
}

// Returns the first match: Outlook buttons have their own colours, then disabled, then hot (state
// 2), then the plain bar text colour.
COLORREF CVizoVisualManager::GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!pButton)
        return gd.m_clrBarText;
    // While customising, the disabled style is ignored: a button looks disabled when its command
    // cannot be customised, even if it is enabled otherwise.
    const BOOL bDisabled = CVizoToolbarState::IsCustomizing() ? !pButton->IsCustomizableCommand()
                                                               : (pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0;
    // Outlook buttons sit on the dark page background.
    if (pButton->IsKindOf(RUNTIME_CLASS(CVizoOutlookButton))) {
        if (gd.IsHighContrastMode())
            return bDisabled ? gd.m_clrGrayedText : gd.m_clrWindowText;
        return bDisabled ? gd.m_clrBtnFace : gd.m_clrBarWindow;
    }
    if (bDisabled)
        return gd.m_clrGrayedText;
    // s_clrTextHot applies to all toolbars; -1 means it is not set and the button text colour is
    // used.
    if (state == 2)
        return CVizoToolbarState::s_clrTextHot == static_cast<COLORREF>(-1) ? gd.m_clrBtnText
                                                                           : CVizoToolbarState::s_clrTextHot;
    return gd.m_clrBarText;
}

BOOL CVizoVisualManager::IsLightButtonText(CVizoToolbarButton* pButton, int state)
{
    // TRUE for a null button as well as for one that is neither checked nor indeterminate.
    return !(pButton && (pButton->m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_INDETERMINATE)));
}

COLORREF CVizoVisualManager::GetImageHighlightColor()
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetImageTintColor(CWnd* pWnd)
{
    // Not an RGB colour, since its top byte is set, so a caller has to test for this value before
    // painting with it.
    return 0xFF000000u;
}

BOOL CVizoVisualManager::IsToolbarRoundShape(CVizoToolBar* pToolBar)
{
    return FALSE;
}

BOOL CVizoVisualManager::IsAutoImageRecolor()
{
    return FALSE;
}

double CVizoVisualManager::GetFadedImageRatio()
{
    return m_dblFadedImageRatio;
}

COLORREF CVizoVisualManager::GetDisabledImageBaseColor()
{
    return VIZOGetGlobalData().m_clrBarFace;
}

COLORREF CVizoVisualManager::GetDisabledTextColor()
{
    return VIZOGetGlobalData().m_clrGrayedText;
}

COLORREF CVizoVisualManager::GetEditPromptTextColor()
{
    return VIZOGetGlobalData().m_clrGrayedText;
}

int CVizoVisualManager::GetDockingBarCaptionExtraHeight()
{
    return 0;
}

COLORREF CVizoVisualManager::GetHighlightGradientColor(BOOL)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // In high contrast mode the gradient end is the plain highlight colour, so no caption colour
    // is mixed in.
    return gd.IsHighContrastMode() ? gd.m_clrHilite : gd.m_clrActiveCaptionGradient;
}

COLORREF CVizoVisualManager::GetWindowBackgroundColor()
{
    return VIZOGetGlobalData().m_clrBarWindow;
}

COLORREF CVizoVisualManager::GetWindowTextColor()
{
    return VIZOGetGlobalData().m_clrWindowText;
}

void CVizoVisualManager::OnDrawDockingBarScrollButton(CDC* pDC, CVizoDockingBarScrollButton* pButton)
{
    // Scroll buttons reuse the caption button drawing with every option off; -1 makes the button
    // supply its own icon. A null button is caught there.
    OnDrawCaptionButton(pDC, pButton, FALSE, FALSE, FALSE, FALSE, -1);
}

// Each colour belongs to a background chosen elsewhere: the info text colour to the info area of a
// message bar, the window colour to the dark fill of an ordinary caption bar.
COLORREF CVizoVisualManager::GetCaptionBarTextColor(CVizoCaptionBar* pBar)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (gd.IsHighContrastMode())
        return gd.m_clrBarText;
    return pBar && pBar->m_bIsMessageBarMode ? ::GetSysColor(COLOR_INFOTEXT) : gd.m_clrBarWindow;
}

void CVizoVisualManager::OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect)
{
    if (!pDC || !pBar)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pBar->m_clrBarBackground != static_cast<COLORREF>(-1)) {
        pDC->FillSolidRect(rect, pBar->m_clrBarBackground);
        // The frame is derived from the bar's own colour at 80 percent, so it suits any custom
        // background.
        const COLORREF clrFrame = CVizoDrawManager::ScaleColorPercent(pBar->m_clrBarBackground, 80);
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
        return;
    }
    if (gd.IsHighContrastMode())
        pDC->FillRect(rect, &gd.m_brWindow);
    else
        pDC->FillSolidRect(rect, ::GetSysColor(COLOR_INFOBK));
    // A sunken ring with a raised one inside it looks like an engraved groove around the area.
    pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
}

// Fills the whole rectangle, not just its edge, so it has to run before the content of the bar is
// drawn. A clrBorder of -1 selects the bar face brush.
void CVizoVisualManager::OnDrawCaptionBarBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, COLORREF clrBorder, BOOL bFlat)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (clrBorder == static_cast<COLORREF>(-1))
        pDC->FillRect(rect, &gd.m_brBarFace);
    else
        pDC->FillSolidRect(rect, clrBorder);
    if (!bFlat)
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
}

// Outside message bar mode nothing is painted and -1 is returned, which is no colour; the caller
// must check for it before using the result as a text colour.
COLORREF CVizoVisualManager::OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted, BOOL bDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    if (!pBar || !pBar->m_bIsMessageBarMode)
        return static_cast<COLORREF>(-1);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pDC)
        pDC->FillRect(rect, &gd.m_brBarFace);
    return bDisabled ? gd.m_clrGrayedText : gd.m_clrBarText;
}

void CVizoVisualManager::OnDrawCaptionBarButtonBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted, BOOL bDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Pressed wins over highlighted. In message bar mode the raised border is also drawn on idle
    // buttons, while an ordinary caption bar leaves them bare.
    if (bPressed)
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarHilite);
    else if (bHighlighted || (pBar && pBar->m_bIsMessageBarMode))
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarDkShadow);
}

void CVizoVisualManager::OnDrawCaptionBarCloseButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted, COLORREF clrText)
{
    if (pDC)
        CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdClose, rect, CVizoMenuImages::GetStateByColor(clrText, FALSE));
}

BOOL CVizoVisualManager::IsLargeCaptionFont()
{
    return FALSE;
}

int CVizoVisualManager::GetCaptionBarMargin()
{
    return 4;
}

BOOL CVizoVisualManager::IsMessageBoxThemed()
{
    return TRUE;
}

BOOL CVizoVisualManager::HasCaptionBarMessageBorder()
{
    return TRUE;
}

int CVizoVisualManager::GetOutlookWndMargin()
{
    return 8;
}

// clrText is set even when pDC is null, so the caller can rely on it after each call.
void CVizoVisualManager::OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pDC)
        pDC->FillRect(rect, &gd.m_brBarFace);
    clrText = gd.m_clrBarText;
}

void CVizoVisualManager::OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Pressed and highlighted buttons have a double ring, sunken and raised respectively, with
    // pressed taking precedence. An idle button keeps a single raised ring.
    if (bPressed) {
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarFace);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
    } else if (bHighlighted) {
        pDC->Draw3dRect(rect, gd.m_clrBarFace, gd.m_clrBarDkShadow);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    } else
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
}

void CVizoVisualManager::OnDrawOutlookBarSplitter(CDC* pDC, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->FillRect(rect, &gd.m_brBarFace);
    pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
}

void CVizoVisualManager::OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pDC) {
        // Widening by one pixel puts the frame's side lines just outside the caption: for columns
        // 0 to 100 they fall at -1 and 100. Only the top and bottom lines remain within it.
        rect.InflateRect(1, 0);
        pDC->FillRect(rect, &gd.m_brBarFace);
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarShadow);
    }
    clrText = gd.m_clrBarText;
}

BOOL CVizoVisualManager::HasOutlookWndBorders(CWnd* pWnd)
{
    return TRUE;
}

void CVizoVisualManager::OnDrawOutlookBarFrame(CDC* pDC, CRect rect)
{
    if (pDC) {
        const COLORREF clr = VIZOGetGlobalData().m_clrBarShadow;
        pDC->Draw3dRect(rect, clr, clr);
    }
}

// Pressed swaps the two edge colours from raised to sunken; bHighlighted does not change the
// drawing. The text colour is returned even when pDC is null.
COLORREF CVizoVisualManager::OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL /*bLast*/)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pDC) {
        pDC->FillRect(rect, &gd.m_brBarFace);
        if (bPressed)
            pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
        else
            pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    }
    return gd.m_clrBarText;
}
