// The Office XP look for panes, captions, frames, splitters, the status bar,
// tab windows and tab controls, and the tasks pane.
#include "VizoVisualManagerXP.h"

#include "VizoTabCtrl.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenu.h"
#include "VizoStatusBar.h"
#include "VizoToolbarButton.h"

#include "VizoCaptionBar.h"
#include "VizoDockingControlBar.h"
#include "VizoSplitterWnd.h"
#include "VizoTasksPane.h"
#include "VizoBaseTabWnd.h"
#include "VizoToolBarImages.h"
#include "VizoGlobalUtils.h"
#include "VizoTaskPaneMiniFrameWnd.h"

#include "DC.h"

#include <algorithm>
#include <cstring>

namespace {

// The shape floating toolbars, task-pane mini frames and application bars
// share: an outer ring of the border sizes in the floating-border brush, and
// two pixels in an inner ring in the second brush that leaves its corner
// pixels unpainted.
void DrawFloatingFrame(CDC* pDC, CRect rect, CRect sizes, CBrush* pOuter, CBrush* pInner)
{
    // The caller keeps ownership of both brushes, so the DC's own brush is saved here and selected
    // back at the end. The four strips overlap at the corners, which is harmless because PATCOPY
    // simply overwrites with the same colour.
    CBrush* pOldBrush = pDC->SelectObject(pOuter);
    pDC->PatBlt(rect.left, rect.top, sizes.left, rect.Height(), PATCOPY);
    pDC->PatBlt(rect.left, rect.top, rect.Width(), sizes.top, PATCOPY);
    pDC->PatBlt(rect.right - sizes.right, rect.top, sizes.right, rect.Height(), PATCOPY);
    pDC->PatBlt(rect.left, rect.bottom - sizes.bottom, rect.Width(), sizes.bottom, PATCOPY);

    // The inner ring repaints the inner part of the outer one. With a border of 4 and rect.left at
    // 0, the outer strip covers columns 0 to 3 and the inner strip then covers 2 and 3. Borders of
    // two pixels or less give an inner width of 0, and the clamp keeps that from going negative.
    rect.DeflateRect(2, 2);
    sizes = CRect(std::max(0, sizes.left - 2), std::max(0, sizes.top - 2), std::max(0, sizes.right - 2),
                  std::max(0, sizes.bottom - 2));
    pDC->SelectObject(pInner);
    pDC->PatBlt(rect.left, rect.top + 1, sizes.left, rect.Height() - 2, PATCOPY);
    pDC->PatBlt(rect.left + 1, rect.top, rect.Width() - 2, sizes.top, PATCOPY);
    pDC->PatBlt(rect.right - sizes.right, rect.top + 1, sizes.right, rect.Height() - 2, PATCOPY);
    pDC->PatBlt(rect.left + 1, rect.bottom - sizes.bottom, rect.Width() - 2, sizes.bottom, PATCOPY);
    pDC->SelectObject(pOldBrush);
}

} // namespace

// Returns the caption's text colour whether or not it paints, so a null DC turns the call into a
// plain colour query.
COLORREF CVizoVisualManagerXP::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pDC) {
        CPen pen(PS_SOLID, 1, bActive ? gd.m_clrBarLight : gd.m_clrBarShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = pDC->SelectObject(bActive ? &gd.m_brActiveCaption : &gd.m_brBarFace);
        // RoundRect draws its outline just inside the rectangle it is given. Growing an active
        // caption by one pixel puts the light outline outside the area asked for: for columns 0 to
        // 99 it lands on -1 and 100, and the caption brush fills what lies between.
        if (bActive)
            rect.InflateRect(1, 1);
        pDC->RoundRect(rect, CPoint(2, 2));
        // The pen is a local object, so it must leave the DC before the block ends and destroys
        // it.
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
    return bActive ? gd.m_clrCaptionText : gd.m_clrBarText;
}

// Paints in three layers: the state fill, then the glyph through OnDrawCaptionButtonIcon, then the
// frame, so that neither fill nor glyph can cover the frame. A null argument or low colour mode
// hands the whole job to the base class.
void CVizoVisualManagerXP::OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal, BOOL bMaximised, BOOL bDisabled, int nImageID)
{
    if (!pDC || !pButton || IsLowColorMode()) {
        CVizoVisualManager::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
        return;
    }
    const CRect rect = pButton->GetRect();
    const BOOL bPushed = pButton->m_bPushed;
    // A button whose menu is open counts as hot even when the pointer has moved elsewhere, so it
    // stays lit while the menu is dropped down. Hot and pushed together take the pressed brush;
    // either one alone takes the ordinary highlight.
    const BOOL bHot = pButton->m_bFocused || pButton->m_bDroppedDown;
    BOOL bOnHighlight = bActive;
    if (bPushed && bHot) {
        if (!bDisabled)
            FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
        bOnHighlight = TRUE;
    } else if (bPushed || bHot) {
        if (!bDisabled)
            FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        bOnHighlight = FALSE;
    }
    // An image ID of -1 asks the button for its own icon. If that is also -1 the glyph is skipped,
    // but the fill and the frame are still drawn.
    if (nImageID == -1)
        nImageID = pButton->GetIconID(bHorizontal, bMaximised);
    if (nImageID != -1) {
        const CSize sizeImage = CVizoMenuImages::GetImageSize();
        // Centres the glyph by integer division: a 9-pixel image in a 20-pixel button starts 5
        // pixels in, and the odd pixel goes to the right or bottom.
        const CPoint ptImage(rect.left + (rect.Width() - sizeImage.cx) / 2, rect.top + (rect.Height() - sizeImage.cy) / 2);
        OnDrawCaptionButtonIcon(pDC, pButton, nImageID, bOnHighlight, bDisabled, ptImage);
    }
    // A disabled button gets neither fill nor frame in any state, only its grey glyph.
    if ((bPushed || bHot) && !bDisabled) {
        const COLORREF clr = VIZOGetGlobalData().m_clrBarDkShadow;
        pDC->Draw3dRect(rect, clr, clr);
    }
}

// Chooses the glyph's colour set by priority: disabled, hot, pushed, the button's own foreground
// colour, and last the bOnHighlight flag. That flag therefore matters only for an enabled button
// at rest with no colour of its own, where it gives white on an active caption and black
// otherwise. A null button is accepted and counts as being at rest.
void CVizoVisualManagerXP::OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID, BOOL bOnHighlight, BOOL bDisabled, CPoint ptImage)
{
    if (!pDC)
        return;
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    const BOOL bPushed = pButton && pButton->m_bPushed;
    const BOOL bHot = pButton && (pButton->m_bFocused || pButton->m_bDroppedDown);
    if (bDisabled)
        state = CVizoMenuImages::ImageGray;
    else if (bHot)
        state = CVizoMenuImages::GetStateByColor(bPushed ? m_highlightPressedColor : m_highlightColor);
    else if (bPushed)
        state = CVizoMenuImages::GetStateByColor(m_highlightPressedColor);
    else if (pButton && pButton->m_clrForeground != static_cast<COLORREF>(-1))
        // The caption's text colour: read as a background it would give dark
        // text white glyphs, lost on the light caption they sit on.
        state = CVizoMenuImages::GetStateByColor(pButton->m_clrForeground, FALSE);
    else
        state = bOnHighlight ? CVizoMenuImages::ImageWhite : CVizoMenuImages::ImageBlack;
    CVizoMenuImages::Draw(pDC, nImageID, ptImage, state);
}

void CVizoVisualManagerXP::OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID, UINT nStyle)
{
    // The no-borders style is tested first and also suppresses the pop-out highlight, so a pane
    // with both styles stays unpainted here.
    if (!pDC || (nStyle & SBPS_VIZO_NOBORDERS))
        return;
    // The highlight goes on before the border, because it works on the same rectangle and would
    // otherwise change the border pixels.
    if (nStyle & SBPS_VIZO_POPOUT)
        CVizoDrawManager(*pDC).HighlightRect(rect);
    pDC->Draw3dRect(rect, m_paneBorderColor, m_paneBorderColor);
}

void CVizoVisualManagerXP::OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect)
{
    if (!pDC || !pBar || IsLowColorMode()) {
        CVizoVisualManager::OnDrawCaptionBarInfoArea(pDC, pBar, rect);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A background of -1 means the bar has no colour of its own, and the system's tooltip
    // background is used with a standard shadow frame. With an own colour, the frame is derived
    // from it at 80 percent, so the two stay matched whatever colour is set.
    const COLORREF clrOwn = pBar->m_clrBarBackground;
    if (clrOwn == static_cast<COLORREF>(-1)) {
        CBrush brInfo(::GetSysColor(COLOR_INFOBK));
        pDC->FillRect(rect, &brInfo);
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarShadow);
    } else {
        pDC->FillSolidRect(rect, clrOwn);
        const COLORREF clrFrame = CVizoDrawManager::ScaleColorPercent(clrOwn, 80);
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
    }
}

// Fills the button and returns its text colour, where -1 means this method has none to offer. That
// happens for disabled buttons, and for resting buttons on a bar that is not in message mode. With
// a null DC the resting colour comes back even for a pressed or highlighted button, since the
// state is looked at only after that check.
COLORREF CVizoVisualManagerXP::OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted, BOOL bDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    if (bDisabled)
        return static_cast<COLORREF>(-1);
    const BOOL bMessage = pBar && pBar->m_bIsMessageBarMode;
    COLORREF clrText = bMessage ? VIZOGetGlobalData().m_clrBarText : static_cast<COLORREF>(-1);
    if (!pDC)
        return clrText;
    if (bPressed || bHighlighted) {
        // The highlight methods expect a menu button, which a caption bar button is not, so a
        // default-constructed one stands in. Using it for both calls keeps the fill and the text
        // colour consistent.
        CVizoToolbarMenuButton dummy;
        OnHighlightMenuItem(pDC, &dummy, rect);
        clrText = GetHighlightedMenuItemTextColor(&dummy);
    } else if (bMessage && rect != pBar->m_rectClose) {
        pDC->FillRect(rect, &m_menuBackBrush);
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
    }
    return clrText;
}

// Draws nothing. The resting frame of a message bar button is already painted by
// OnFillCaptionBarButton together with its fill.
void CVizoVisualManagerXP::OnDrawCaptionBarButtonBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted, BOOL bDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
}

// Pressed has an effect only together with highlighted: a button that is not highlighted is left
// unpainted and 0, black, is returned. The text colour of a highlighted button is returned even
// without a DC.
COLORREF CVizoVisualManagerXP::OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bLast)
{
    if (IsLowColorMode())
        return CVizoVisualManager::OnDrawOutlookPageButton(pDC, rect, bHighlighted, bPressed, bLast);
    if (!bHighlighted)
        return 0;
    if (pDC)
        FillAreaWithBrush(pDC, rect, bPressed ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
    CVizoToolbarButton dummy;
    return GetToolbarButtonTextColor(&dummy, bPressed ? 1 : 2);
}

COLORREF CVizoVisualManagerXP::GetAutoHideButtonTextColor(CVizoToolbarButton* pButton)
{
    return VIZOGetGlobalData().m_clrBtnDkShadow;
}

void CVizoVisualManagerXP::GetSmartDockingColors(COLORREF& clrBase, COLORREF& clrBorder)
{
    clrBase = m_barBackColor;
    clrBorder = m_menuBorderColor;
}

void CVizoVisualManagerXP::OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect)
{
    if (!pDC)
        return;
    // The border thickness comes from the system's fixed frame metrics, not from the toolbar, and
    // is the same on opposite sides. DrawFloatingFrame shows the bar-face inner ring only where a
    // metric exceeds two pixels.
    const int cx = ::GetSystemMetrics(SM_CXFIXEDFRAME);
    const int cy = ::GetSystemMetrics(SM_CYFIXEDFRAME);
    DrawFloatingFrame(pDC, rect, CRect(cx, cy, cx, cy), &m_floatingBorderBrush, &VIZOGetGlobalData().m_brBarFace);
}

// Fills, then draws the glyph, then the frame. clrFill follows whichever brush was used, because
// the glyph's colour set is picked to suit the background it sits on; a new fill case must update
// both.
void CVizoVisualManagerXP::OnDrawDockingBarScrollButton(CDC* pDC, CVizoDockingBarScrollButton* pButton)
{
    if (!pDC || !pButton)
        return;
    const CRect rect = pButton->GetRect();
    const BOOL bPushed = pButton->m_bPushed;
    const BOOL bHot = pButton->m_bFocused;
    COLORREF clrFill = m_scrollButtonFaceColor;
    if (bPushed) {
        FillAreaWithBrush(pDC, rect, bHot ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
        clrFill = bHot ? m_highlightPressedColor : m_highlightColor;
    } else if (bHot) {
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        clrFill = m_highlightColor;
    } else {
        pDC->FillSolidRect(rect, m_scrollButtonFaceColor);
    }
    const int nImageID = pButton->GetIconID(TRUE);
    if (nImageID != -1) {
        const CSize sizeImage = CVizoMenuImages::GetImageSize();
        CVizoMenuImages::Draw(pDC, nImageID,
                              CPoint(rect.left + (rect.Width() - sizeImage.cx) / 2, rect.top + (rect.Height() - sizeImage.cy) / 2),
                              CVizoMenuImages::GetStateByColor(clrFill));
    }
    COLORREF clrBorder = m_scrollButtonBorderColor;
    // Hot and pushed buttons share one border colour. A pressed border colour of -1 means none is
    // set, and the highlight border is used instead.
    if (bPushed || bHot)
        clrBorder = m_pressedBorderColor != static_cast<COLORREF>(-1) ? m_pressedBorderColor : m_highlightBorderColor;
    pDC->Draw3dRect(rect, clrBorder, clrBorder);
}


























COLORREF CVizoVisualManagerXP::GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab)
{
    if (IsLowColorMode())
        return CVizoVisualManager::GetTabCtrlActiveTabColor(pTab);
    return VIZOGetGlobalData().m_clrBarHilite;
}

void CVizoVisualManagerXP::OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot, BOOL bPressed, BOOL bFlat)
{
    if (!pDC || IsLowColorMode()) {
        CVizoVisualManager::OnDrawTabCtrlTab(pDC, pTab, rect, iTab, bSelected, bHot, bPressed, bFlat);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Selection outranks pressing: a selected tab that is being pressed keeps the ordinary
    // highlight, and only an unselected one gets the pressed brush.
    if (bPressed && !bSelected) {
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
    } else if (bHot || bSelected) {
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
    } else if (bFlat) {
        // A resting flat tab gets no background, only a one-pixel separator inside its right edge,
        // one pixel short at the top and bottom. For a tab ending at 80 the line is in column 79.
        pDC->FillSolidRect(CRect(rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1), gd.m_clrBarDkShadow);
    } else {
        pDC->FillRect(rect, &gd.m_brBarFace);
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarDkShadow);
    }
}

void CVizoVisualManagerXP::OnFillTabCtrlActiveTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected)
{
    // The caller asks for the fill through the selected flag.
    if (!pDC || !bSelected)
        return;
    if (IsLowColorMode()) {
        CVizoVisualManager::OnFillTabCtrlActiveTab(pDC, pTab, rect, iTab, bSelected);
        return;
    }
    // Without a live window the style counts as 0, which leads to the last case below. Bit 0x100
    // is tested first, so it wins when both bits are set. The cases differ only in which edges
    // keep one pixel free of the fill: all four, top and bottom, or left and right.
    const DWORD style = pTab && pTab->GetSafeHwnd() ? pTab->GetStyle() : 0;
    if (style & 0x100)
        rect.DeflateRect(1, 1);
    else if (style & 0x80)
        rect.DeflateRect(0, 1);
    else
        rect.DeflateRect(1, 0);
    FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
}

int CVizoVisualManagerXP::OnDrawTabCtrlTabBorder(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot,
                                                 BOOL bPressed, BOOL bMultiLine)
{
    if (!pDC)
        return 0;
    // Tabs that stand out, tabs the control borders itself and stacked rows
    // keep the full three-sided border.
    const BOOL bStacked = bMultiLine && pTab && pTab->GetRowCount() >= 2;
    if (IsLowColorMode() || bSelected || bHot || bPressed || (pTab && pTab->DefaultFalseQuery()) || bStacked)
        return CVizoVisualManager::OnDrawTabCtrlTabBorder(pDC, pTab, rect, iTab, bSelected, bHot, bPressed, bMultiLine);
    // Flat look: a separator after every tab but the last, in the DC's pen.
    const int nCount = pTab ? pTab->GetItemCount() : 0;
    // With three tabs, only tabs 0 and 1 pass and get a separator. A null control gives a count of
    // 0 and always returns here, so the code below can use pTab without another check.
    if (iTab < 0 || iTab >= nCount - 1)
        return 0;
    const DWORD dwStyle = pTab->GetStyle();
    const BOOL bMirror = (dwStyle & TCS_BOTTOM) != 0; // TCS_RIGHT is the same bit
    // Vertical tabs are stacked, so their separator runs along the bottom edge; horizontal tabs
    // have it on the right edge. LineTo leaves out its end point, and each end point is chosen so
    // that the line stops short of the side facing the page, which is the opposite side for
    // mirrored tabs.
    if (dwStyle & TCS_VERTICAL) {
        if (bMirror) {
            pDC->MoveTo(rect.right, rect.bottom);
            return pDC->LineTo(rect.left, rect.bottom);
        }
        pDC->MoveTo(rect.left, rect.bottom);
        return pDC->LineTo(rect.right - 1, rect.bottom);
    }
    if (bMirror) {
        pDC->MoveTo(rect.right, rect.bottom);
        return pDC->LineTo(rect.right, rect.top);
    }
    pDC->MoveTo(rect.right, rect.top);
    return pDC->LineTo(rect.right, rect.bottom - 1);
}

// rectBorderSize holds a thickness for each side, not coordinates, so the sides may differ. A dark
// theme swaps the inner ring's light brush for the bar-face one.
void CVizoVisualManagerXP::OnDrawAppBarBorder(CDC* pDC, CVizoAppBarWnd* pAppBarWnd, CRect rectBorder, CRect rectBorderSize)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    DrawFloatingFrame(pDC, rectBorder, rectBorderSize, &m_floatingBorderBrush, IsDarkTheme() ? &gd.m_brBarFace : &gd.m_brLight);
}

void CVizoVisualManagerXP::OnDrawSplitterBox(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
    if (!pDC)
        return;
    const COLORREF clr = VIZOGetGlobalData().m_clrBarFace;
    pDC->Draw3dRect(rect, clr, clr);
}

void CVizoVisualManagerXP::OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot, BOOL bPushed, BOOL bDisabled)
{
    if (!pDC)
        return;
    // The glyph is black unless the button is hot. Pushed alone changes nothing; it only selects
    // the stronger fill and the glyph colours that go with it while the button is hot. A resting
    // button has no background painted, so whatever is beneath shows through.
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    if (bHot) {
        FillAreaWithBrush(pDC, rect, bPushed ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
        state = CVizoMenuImages::GetStateByColor(bPushed ? m_highlightPressedColor : m_highlightColor);
    }
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, state);
}

// Despite being the fill step, it paints no background: each group gets just a shadow-coloured
// line along its top edge, and bSpecial makes no difference.
void CVizoVisualManagerXP::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
    if (!pDC)
        return;
    CPen* pOldPen = pDC->SelectObject(&VIZOGetGlobalData().m_penBarShadow);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(pOldPen);
}

void CVizoVisualManagerXP::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
}

void CVizoVisualManagerXP::OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID, BOOL bHighlighted)
{
    if (!pDC)
        return;
    CRect rectFill = rect;
    // The window-coloured fill reaches nOffset pixels above the button, while highlight and glyph
    // stay within the button itself. With a top of 40 and an offset of 3, the fill starts at 37.
    rectFill.top -= nOffset;
    pDC->FillRect(rectFill, &VIZOGetGlobalData().m_brWindow);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    if (bHighlighted) {
        pDC->FillRect(rect, &m_highlightBrush);
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
        state = CVizoMenuImages::GetStateByColor(m_highlightColor);
    }
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, state);
}

namespace {

// None of the tab window's special shape queries answers TRUE.
BOOL IsPlainTabStyle(const CVizoBaseTabWnd* pTabWnd)
{
    return !(pTabWnd->IsFlatTab() || pTabWnd->IsVS2005Style() || pTabWnd->IsLeftRightRounded() ||
             pTabWnd->IsOneNoteStyle() || pTabWnd->IsStyle8() || pTabWnd->IsStyle9() || pTabWnd->IsStyle10());
}

// A tab background of -1 means no colour of its own. OnDrawTab asks this about the whole window,
// so a single coloured tab sends all its tabs to the base class and neighbours never mix two
// drawing styles. The scan runs again for each tab drawn.
BOOL HasOwnTabColors(const CVizoBaseTabWnd* pTabWnd)
{
    for (int i = 0; i < pTabWnd->GetTabsNum(); i++)
        if (pTabWnd->GetTabBkColor(i) != static_cast<COLORREF>(-1))
            return TRUE;
    return FALSE;
}

} // namespace

void CVizoVisualManagerXP::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pTabWnd || pTabWnd->IsFlatTab()) {
        CVizoVisualManager::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pTabWnd->m_bUseSysColors || pTabWnd->IsStyle8Or10()) {
        // A tab control inside a dialog takes the parent's background, so that the strip blends
        // into the dialog. This needs a parent window; without one the solid face brush is used.
        if (pTabWnd->m_bIsDlgControl && pTabWnd->GetParent())
            OnFillDialogBackground(pDC, pTabWnd->GetParent(), rect);
        else
            pDC->FillRect(rect, pTabWnd->IsStyle8Or10() ? &gd.m_brBarFace : &gd.m_brBtnFace);
        return;
    }
    pDC->FillRect(rect, &m_tabAreaBrush);
}

// Draws plain tabs as separators, with a raised shape only for the active one, then passes the
// text colour to OnDrawTabContent. The order counts: the active tab's fill covers its own
// separator, and the label must come last so that the fill does not hide it.
void CVizoVisualManagerXP::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pTabWnd || !IsPlainTabStyle(pTabWnd) || HasOwnTabColors(pTabWnd)) {
        CVizoVisualManager::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrDark = 0, clrBlack = 0, clrHighlight = 0, clrFace = 0, clrDarkShadow = 0, clrLight = 0;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
    // Supplies the colours and brushes through its reference arguments. The brushes are not
    // deleted here, while the pens built from the colours are local and need the DC's old pen back
    // before they go.
    GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace, pbrBlack);
    CPen penDark(PS_SOLID, 1, clrDark);
    CPen penBlack(PS_SOLID, 1, clrBlack);
    CPen penHighlight(PS_SOLID, 1, clrHighlight);
    CPen* pOldPen = pDC->SelectObject(&penDark);

    // The separator after the tab; none before the active tab, whose own
    // edge stands there, and after the last only when the look asks.
    const BOOL bLast = iTab == pTabWnd->GetTabsNum() - 1;
    // With four tabs and tab 2 active, tab 1 skips its separator and tab 0 draws one. Tab 2 also
    // draws one, but its fill and dark edge replace it. Tab 3 draws one only when
    // m_drawLastTabSeparator is set.
    if (iTab != pTabWnd->GetActiveTab() - 1 && (!bLast || m_drawLastTabSeparator)) {
        pDC->MoveTo(rect.right - 1, rect.top + 3);
        pDC->LineTo(rect.right - 1, rect.bottom - 3);
    }
    if (bActive) {
        if (pTabWnd->GetLocation() == CVizoBaseTabWnd::LOCATION_BOTTOM) {
            // The fill starts one pixel above the tab, over the line between tab and page, so that
            // an active bottom tab looks joined to its page.
            OnFillTab(pDC, CRect(rect.left, rect.top - 1, rect.right, rect.bottom), pbrFace, iTab, TRUE, pTabWnd);
            pDC->SelectObject(&penBlack);
            pDC->MoveTo(rect.right - 1, rect.top - 1);
            pDC->LineTo(rect.right - 1, rect.bottom - 1);
            pDC->LineTo(rect.left, rect.bottom - 1);
            // Changing pens does not move the current position, so the light left edge carries on
            // from where the dark bottom edge ended. It aims at top - 2 because LineTo omits its
            // end point, making top - 1 the last pixel painted.
            pDC->SelectObject(&penHighlight);
            pDC->LineTo(rect.left, rect.top - 2);
        } else {
            // For tabs above the page the overlap is at the bottom instead, one pixel past the
            // tab. The dark pen draws the right edge, and the light pen continues from there along
            // the top and down the left side.
            OnFillTab(pDC, CRect(rect.left + 1, rect.top, rect.right, rect.bottom + 1), pbrFace, iTab, TRUE, pTabWnd);
            pDC->SelectObject(&penBlack);
            pDC->MoveTo(rect.right - 1, rect.bottom);
            pDC->LineTo(rect.right - 1, rect.top);
            pDC->SelectObject(&penHighlight);
            pDC->LineTo(rect.left, rect.top);
            pDC->LineTo(rect.left, rect.bottom + 1);
        }
    }
    pDC->SelectObject(pOldPen);

    COLORREF clrText = 0;
    // System colours outside a dialog come first and override even a tab's own text colour. Next
    // comes the tab's own colour, where -1 means unset, and last the defaults for active and
    // inactive tabs.
    if (pTabWnd->m_bUseSysColors && !pTabWnd->m_bIsDlgControl)
        clrText = bActive ? gd.m_clrBtnText : GetDialogTextColor(pTabWnd->GetParent());
    else if (pTabWnd->GetTabTextColor(iTab) != static_cast<COLORREF>(-1))
        clrText = pTabWnd->GetTabTextColor(iTab);
    else
        clrText = bActive ? gd.m_clrBarText : m_inactiveTabTextColor;
    OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clrText);
}

// An inactive plain tab without its own colour is left unpainted, so the ground laid by
// OnEraseTabsArea shows through. An own colour is handled before the shape test and so applies to
// special shapes too, but only while the tab is inactive; an active plain tab uses the brush it is
// given, and a null brush paints nothing.
void CVizoVisualManagerXP::OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pTabWnd) {
        CVizoVisualManager::OnFillTab(pDC, rect, pBrush, iTab, bActive, pTabWnd);
        return;
    }
    const COLORREF clrOwn = pTabWnd->GetTabBkColor(iTab);
    if (!bActive && clrOwn != static_cast<COLORREF>(-1)) {
        pDC->FillSolidRect(rect, clrOwn);
        return;
    }
    if (!IsPlainTabStyle(pTabWnd)) {
        CVizoVisualManager::OnFillTab(pDC, rect, pBrush, iTab, bActive, pTabWnd);
        return;
    }
    if (bActive && pBrush)
        pDC->FillRect(rect, pBrush);
}

COLORREF CVizoVisualManagerXP::GetTabFrameColor(CVizoBaseTabWnd* pTabWnd)
{
    CWnd* pParent = pTabWnd ? pTabWnd->GetParent() : nullptr;
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoTasksPane)))
        return VIZOGetGlobalData().m_clrBarDkShadow;
    return m_separatorColor;
}

void CVizoVisualManagerXP::OnFillTabIndicator(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect)
{
    if (!pDC || !pTabWnd || IsLowColorMode()) {
        CVizoVisualManager::OnFillTabIndicator(pDC, pTabWnd, rect);
        return;
    }
    COLORREF clr = m_highlightPressedColor;
    // An MDI tab shows the strong colour only if it is active in its group and the tab area is
    // active as well; otherwise it drops to the shadow colour. Other tab windows always use the
    // strong one.
    if (pTabWnd->m_bIsMDITab && !(pTabWnd->m_bIsActiveInMDIGroup && pTabWnd->m_bTabAreaActive))
        clr = VIZOGetGlobalData().m_clrBarShadow;
    pDC->FillSolidRect(rect, clr);
}

void CVizoVisualManagerXP::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton, int nStateBits, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pButton)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // State bits as the default reads them: 0x1 hot, 0x2 pushed.
    const BOOL bPushed = (pButton->m_nStyle & TBBS_VIZO_PRESSED) || (nStateBits & 0x2);
    const BOOL bHot = (nStateBits & 0x1) || (pButton->m_nStyle & TBBS_VIZO_HIGHLIGHTED);
    if (pTabWnd && pTabWnd->IsFlatTab()) {
        if (bHot || bPushed)
            pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarDkShadow);
        return;
    }
    // Draw3dRect takes the top-left colour first and the bottom-right second. Hot and pushed
    // together swap the two colours used for a single state, which reverses the edge's relief. At
    // rest nothing is drawn.
    if (bHot && bPushed)
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, m_gripperColor);
    else if (bHot || bPushed)
        pDC->Draw3dRect(rect, m_gripperColor, gd.m_clrBarDkShadow);
}

void CVizoVisualManagerXP::OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pButton || !pTabWnd) {
        CVizoVisualManager::OnEraseTabButton(pDC, rect, pButton, pTabWnd);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pTabWnd->IsFlatTab()) {
        // On flat tabs the pressed style counts only together with the highlighted one; a button
        // that is pressed but not highlighted gets the plain bar face.
        if (pButton->m_nStyle & TBBS_VIZO_HIGHLIGHTED) {
            CBrush* pBrush = (pButton->m_nStyle & TBBS_VIZO_PRESSED) ? &m_highlightPressedBrush : &m_highlightBrush;
            pDC->FillRect(rect, pBrush);
            FillAreaWithBrush(pDC, rect, pBrush, pButton);
        } else
            pDC->FillRect(rect, &gd.m_brBarFace);
        return;
    }
    if (pTabWnd->m_bUseSysColors && pTabWnd->m_bIsDlgControl && pTabWnd->GetParent())
        OnFillDialogBackground(pDC, pTabWnd->GetParent(), rect);
    else if ((pTabWnd->m_bUseSysColors || pTabWnd->IsStyle8Or10()) && !pTabWnd->m_bFlatFrame)
        pDC->FillRect(rect, &gd.m_brBtnFace);
    else
        pDC->FillRect(rect, &m_tabAreaBrush);
}

void CVizoVisualManagerXP::OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth, int nBorderHeight)
{
    // The shared frame is used only for task pane mini frames and classes derived from them; other
    // windows keep the base border.
    if (!pDC || !pFrameWnd || !pFrameWnd->IsKindOf(RUNTIME_CLASS(CVizoTaskPaneMiniFrameWnd))) {
        CVizoVisualManager::OnDrawMiniFrameBorder(pDC, pFrameWnd, rect, nBorderWidth, nBorderHeight);
        return;
    }
    DrawFloatingFrame(pDC, rect, CRect(nBorderWidth, nBorderHeight, nBorderWidth, nBorderHeight), &m_floatingBorderBrush,
                      &VIZOGetGlobalData().m_brLight);
}

// Each case pairs a brush with the text colour returned, so the two must be changed together.
// Holding a toolbar is tested before the window's class, and neither of these cases looks at
// bActive. A null frame gets the normal active or inactive caption, and a null DC only skips the
// painting.
COLORREF CVizoVisualManagerXP::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pFrameWnd && pFrameWnd->m_bHoldsToolBar) {
        if (pDC)
            pDC->FillRect(rect, &m_floatingBorderBrush);
        return gd.m_clrBarHilite;
    }
    if (pFrameWnd && pFrameWnd->IsKindOf(RUNTIME_CLASS(CVizoTaskPaneMiniFrameWnd))) {
        if (pDC)
            pDC->FillRect(rect, &gd.m_brBarFace);
        return gd.m_clrBarText;
    }
    if (pDC)
        pDC->FillRect(rect, bActive ? &gd.m_brActiveCaption : &gd.m_brInactiveCaption);
    return bActive ? gd.m_clrCaptionText : gd.m_clrInactiveCaptionText;
}

void CVizoVisualManagerXP::OnDrawSplitterBorder(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Without a splitter a border of 2 is assumed. A width of 1 gives just the shadow ring, 2 or
    // more adds a single face-coloured ring inside it, and 0 or less draws nothing.
    const int nWidth = pSplitterWnd ? pSplitterWnd->m_cxBorder : 2;
    if (nWidth <= 0)
        return;
    pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarShadow);
    if (nWidth >= 2) {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, gd.m_clrBarFace, gd.m_clrBarFace);
    }
}

// Has two separate looks: toolbox groups are drawn as a filled bar with an expand box and leave
// early, while other groups show an optional icon, bold text and an arrow button. Both paths must
// restore the text colour and background mode saved at the top.
void CVizoVisualManagerXP::OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksPaneGroup* pGroup, BOOL bHighlighted, BOOL bSelected, BOOL bCanCollapse)
{
    if (!pDC || !pGroup)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoTasksPane* pPane = pGroup->m_pPane;
    const CRect rectGroup = pGroup->m_rect;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->GetTextColor();

    if (pPane && pPane->IsKindOf(RUNTIME_CLASS(CVizoToolBoxEx))) {
        CRect rectFill = rectGroup;
        // One pixel stays free on the left, right and bottom, which keeps stacked group bars
        // visibly apart.
        rectFill.left++;
        rectFill.right--;
        rectFill.bottom--;
        COLORREF clrFill = 0;
        // The selected group is highlighted only while the toolbox has the focus. The cast is
        // valid because the class was checked just above.
        if (static_cast<CVizoToolBoxEx*>(pPane)->m_bFocused && bSelected) {
            FillAreaWithBrush(pDC, rectFill, &m_highlightCheckedBrush, nullptr);
            pDC->Draw3dRect(rectFill, m_highlightBorderColor, m_highlightBorderColor);
            clrFill = m_highlightCheckedColor;
        } else {
            clrFill = gd.IsHighContrastMode() ? gd.m_clrBarWindow : gd.m_clrBarShadow;
            pDC->FillSolidRect(rectFill, clrFill);
        }
        int xText = rectFill.left + 6;
        if (bCanCollapse) {
            const int nBox = CVizoGlobalUtils::ScaleByDPI(9);
            // The bottom is a placeholder until the next line sets it from the top. For a bar from
            // 0 to 20 and a box of 9, the top is 10 - 4 = 6 and the bottom 15. The text then
            // starts 6 pixels after the box, 21 from the bar's left edge.
            CRect rectBox(rectFill.left + 6, rectFill.CenterPoint().y - nBox / 2, rectFill.left + 6 + nBox, 0);
            rectBox.bottom = rectBox.top + nBox;
            if (GetStyleFlag() == 0 || gd.IsHighContrastMode())
                pDC->FillRect(rectBox, &gd.m_brBarFace);
            OnDrawExpandCollapseBox(pDC, rectBox, !pGroup->m_bIsCollapsed, gd.m_clrBarText);
            xText = rectBox.right + 6;
        }
        CRect rectText = rectFill;
        rectText.left = xText;
        // The text colour is computed from clrFill, which is why both branches above record the
        // colour they painted.
        pDC->SetTextColor(CVizoDrawManager::GetContrastTextColor(clrFill));
        CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);
        pDC->DrawText(pGroup->m_strName, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        pDC->SelectObject(pOldFont);
        pDC->SetTextColor(clrOldText);
        pDC->SetBkMode(nOldMode);
        return;
    }

    // An icon taller than the caption is left out altogether, and the text then uses the normal
    // horizontal offset as if there were none.
    const BOOL bIcon = pGroup->m_hIcon && pGroup->m_sizeIcon.cx > 0 && pGroup->m_sizeIcon.cy <= rectGroup.Height();
    if (bIcon)
        OnDrawTasksGroupIcon(pDC, pGroup, 5, bHighlighted, bSelected, bCanCollapse);
    // The pane can override the manager's caption offsets through its metrics table, entry 4 for
    // horizontal and entry 5 for vertical; -1 means not set.
    const int nHorz = pPane && pPane->m_anMetrics[4] != -1 ? pPane->m_anMetrics[4] : m_nGroupCaptionHorzOffset;
    const int nVert = pPane && pPane->m_anMetrics[5] != -1 ? pPane->m_anMetrics[5] : m_nGroupCaptionVertOffset;
    COLORREF clrText = pGroup->m_clrText;
    // The hover colour applies only to groups that can collapse, since a fixed caption does not
    // react to a click that way.
    if (bHighlighted && bCanCollapse && pGroup->m_clrTextHot != static_cast<COLORREF>(-1))
        clrText = pGroup->m_clrTextHot;
    pDC->SetTextColor(clrText == static_cast<COLORREF>(-1) ? gd.m_clrWindowText : clrText);

    CRect rectText = rectGroup;
    rectText.left += bIcon ? pGroup->m_sizeIcon.cx + 5 : nHorz;
    rectText.top += nVert;
    // A collapsible caption keeps a square of its own height free for the arrow button: 200 wide
    // and 25 high, the text ends at 175. The clamp gives an empty text area instead of an inverted
    // one when the group is very narrow.
    rectText.right = std::max(rectText.left, rectGroup.right - (bCanCollapse ? rectGroup.Height() : nHorz));
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontBold);
    pDC->DrawText(pGroup->m_strName, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SelectObject(pOldFont);

    if (bCanCollapse && !pGroup->m_strName.IsEmpty()) {
        const CSize sizeImage = CVizoMenuImages::GetImageSize();
        // The button sits in the bottom right corner at image size. The clamps stop it from
        // reaching left of the text's start or above the caption, so it shrinks in a small group.
        // A group without a name gets no button.
        CRect rectButton(rectGroup.right - sizeImage.cx, rectGroup.bottom - sizeImage.cy, rectGroup.right, rectGroup.bottom);
        rectButton.left = std::max(rectButton.left, rectText.left);
        rectButton.top = std::max(rectButton.top, rectGroup.top);
        CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
        if (bHighlighted) {
            pDC->FillRect(rectButton, &m_highlightBrush);
            const COLORREF clrFrame = gd.IsHighContrastMode() ? gd.m_clrWindowText : gd.m_clrHilite;
            pDC->Draw3dRect(rectButton, clrFrame, clrFrame);
            state = CVizoMenuImages::GetStateByColor(m_highlightColor);
        }
        CVizoMenuImages::DrawCentered(pDC, pGroup->m_bIsCollapsed ? CVizoMenuImages::IdArrowDown : CVizoMenuImages::IdArrowUp,
                                      rectButton, state);
    }
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
}

// Draws a separator, a label or a link. A task with command ID 0 is a label: it may be bold, but
// it ignores the disabled and hover looks, which belong to links.
void CVizoVisualManagerXP::OnDrawTask(CDC* pDC, CVizoTasksPaneTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted, BOOL bSelected)
{
    if (!pDC || !pTask)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const CRect rectTask = pTask->m_rect;
    if (pTask->m_bIsSeparator) {
        CPen* pOldPen = pDC->SelectObject(&gd.m_penBarShadow);
        const int y = rectTask.CenterPoint().y;
        pDC->MoveTo(rectTask.left, y);
        pDC->LineTo(rectTask.right, y);
        pDC->SelectObject(pOldPen);
        return;
    }
    CVizoTasksPane* pPane = pTask->m_pGroup ? pTask->m_pGroup->m_pPane : nullptr;
    CRect rectText = rectTask;
    // The text moves right only when an icon is really drawn, so tasks without one start at the
    // left edge. The gap comes from entry 9 of the pane's metrics, or from the manager's default
    // when that is -1.
    if (pTask->m_nIcon >= 0 && pImages && pImages->GetImageSize().cx > 0) {
        pImages->Draw(pDC, rectTask.left, rectTask.top, pTask->m_nIcon);
        const int nGap = pPane && pPane->m_anMetrics[9] != -1 ? pPane->m_anMetrics[9] : m_nTasksTextOffset;
        rectText.left += pImages->GetImageSize().cx + nGap;
    }
    const BOOL bLink = pTask->m_uiCommandID != 0;
    CFont* pFont = &gd.m_fontRegular;
    COLORREF clrText = pTask->m_clrText;
    if (!bLink) {
        if (pTask->m_bIsBold)
            pFont = &gd.m_fontBold;
    } else if (!pTask->m_bEnabled)
        clrText = gd.m_clrGrayedText;
    else if (bHighlighted) {
        clrText = pTask->m_clrTextHot == static_cast<COLORREF>(-1) ? m_hotTextColor : pTask->m_clrTextHot;
        pFont = &gd.m_fontUnderline;
    }
    // Resolved after the state has been chosen, so a label or a resting link without its own
    // colour ends up with the window text colour.
    if (clrText == static_cast<COLORREF>(-1))
        clrText = gd.m_clrWindowText;
    // Links and labels have separate wrap settings, and a task without a pane never wraps.
    const BOOL bWrap = pPane && (bLink ? pPane->m_bWrapTasks : pPane->m_bWrapLabels);
    CString strText = pTask->m_strName;
    UINT nFormat = DT_NOPREFIX;
    if (bWrap)
        nFormat |= DT_WORDBREAK;
    else {
        // A single line cannot show breaks, so they are removed from a local copy and the task's
        // name stays intact. Nothing is put in their place: a break between two words joins them.
        // DT_VCENTER works only with DT_SINGLELINE, so wrapped text starts at the top instead.
        strText.Remove(L'\n');
        strText.Remove(L'\r');
        nFormat |= DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    }
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CFont* pOldFont = pDC->SelectObject(pFont);
    pDC->DrawText(strText, rectText, nFormat);
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}
