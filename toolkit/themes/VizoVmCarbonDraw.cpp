// The Carbon look's drawing of bars, menus, buttons and small controls: the
// gutter and status strip of its bars, its menu borders and scroll buttons,
// grid and header fills, and the older looks it goes back to.
#include "VizoVisualManagerCarbon.h"

#include "VizoBaseControlBar.h"
#include "VizoBaseTabWnd.h"
#include "VizoButton.h"
#include "VizoSpinButtonCtrl.h"
#include "VizoCaptionBar.h"
#include "VizoEdit.h"
#include "VizoGridCtrl.h"
#include "VizoPropertyListCtrl.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonPanel.h"
#include "VizoShowAllButton.h"
#include "VizoSliderCtrl.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarButton.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoStatusBar.h"

#include "DC.h"
#include "WinStyles.h"

#include <algorithm>
#include <cstring>

namespace {

// Draws a one-pixel frame just inside rect. Draw3dRect takes one colour for the top and left edges
// and another for the bottom and right, so passing the same colour twice gives an even outline.
void CarbonFrame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // A colour of -1 stands for "no frame", so callers can pass a theme colour without testing it
    // first. An empty rectangle is skipped too.
    if (clr == static_cast<COLORREF>(-1) || rect.IsRectEmpty())
        return;
    pDC->Draw3dRect(rect, clr, clr);
}

// Tests an object's class by name, so the class's header isn't needed here. The walk goes from the
// object's own class up through its bases, so an object of a derived class matches as well. A null
// object gives FALSE, which lets callers pass unchecked pointers. The comparison is
// case-sensitive.
BOOL CarbonIsKindOfName(const CObject* p, const char* name)
{
    for (const CRuntimeClass* c = p ? p->GetRuntimeClass() : nullptr; c != nullptr; c = c->m_pBaseClass)
        if (c->m_lpszClassName != nullptr && std::strcmp(c->m_lpszClassName, name) == 0)
            return TRUE;
    return FALSE;
}

} // namespace

// Paints a bar's background by kind: bars on glass first, then those left to the 2007 look, then
// popup menus and status bars with Carbon drawing. Whatever matches none of these reaches the 2007
// call at the end.
void CVizoVisualManagerCarbon::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea,
                                                   CRect rectClip, BOOL bNonClient)
{
    // This test comes before the look test, so it applies in whichever look is active. Black is
    // what GDI must paint on a glass area for the desktop composition to show through.
    if (pDC != nullptr && pBar != nullptr && pBar->IsOnGlass()) {
        pDC->FillSolidRect(rectArea, RGB(0, 0, 0));
        return;
    }
    // Dialog controls that haven't asked for the visual manager style, and the three bar kinds
    // tested by name, keep the 2007 background. The null tests must stay first, because the later
    // terms dereference pBar.
    if (pDC == nullptr || pBar == nullptr || !IsCarbonLook() ||
        (pBar->IsDialogControl() && !pBar->IsVisualManagerStyle()) || CarbonIsKindOfName(pBar, "CVizoColorBar") ||
        CarbonIsKindOfName(pBar, "CVizoCalculator") || CarbonIsKindOfName(pBar, "CVizoCalendarBar")) {
        CVizoVisualManager2007::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        auto* pMenuBar = static_cast<CVizoPopupMenuBar*>(pBar);
        // The plain fill is limited to the clip rectangle when there is one. The gutter below is
        // measured from rectArea instead, so its gradient keeps the same position and extent
        // whichever part is being repainted.
        CRect rectFill = rectClip.IsRectEmpty() ? rectArea : rectClip;
        if (m_barBackBrush.GetSafeHandle() != nullptr)
            pDC->FillRect(rectFill, &m_barBackBrush);
        if (!pMenuBar->HasGutter())
            return;
        const BOOL bRTL = (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        CRect gutter = rectArea;
        gutter.right = gutter.left + pMenuBar->GetGutterWidth();
        // The gutter goes on after the plain fill because it covers part of it.
        CVizoDrawManager(*pDC).FillGradient(gutter, m_clrMenuGutterLight, m_clrMenuGutterDark, FALSE, 35, 0);
        // The strip sits just outside the gutter, or on its inner edge
        // when the menu runs right to left.
        const CRect line = bRTL ? CRect(gutter.right - 2, gutter.top, gutter.right, gutter.bottom)
                                : CRect(gutter.right, gutter.top, gutter.right + 2, gutter.bottom);
        // With a gutter from 0 to 28, the two-pixel strip covers 28 to 30, or 26 to 28 when the
        // bar has the right-to-left layout style.
        DrawSeparator(pDC, line, m_separatorPen, m_penSeparator2, FALSE);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoStatusBar))) {
        // The parent is asked for only when the bar has a window, as GetParent needs a valid
        // handle. The top-level frame is the second choice, and with neither the borders count as
        // zero.
        CWnd* pFrame = pBar->GetSafeHwnd() != nullptr ? pBar->GetParent() : nullptr;
        if (pFrame == nullptr && pBar->GetSafeHwnd() != nullptr)
            pFrame = pBar->GetTopLevelFrame();
        const CSize border = pFrame != nullptr ? CVizoGlobalUtils::GetSystemBorders(pFrame) : CSize(0, 0);
        CRect rect = rectArea;
        // The image is drawn larger than the bar by the frame's borders. With borders of 8 by 8,
        // an area from (0, 0) to (600, 22) is drawn from (-8, 0) to (600, 30).
        rect.left -= border.cx;
        rect.bottom += border.cy;
        m_ctrlStatusBarBack.Draw(pDC, rect, 0, 255);
        // The strip along the top takes its height from the image itself, so it isn't stretched
        // vertically. A height of zero means there is nothing to draw.
        const int h = m_ctrlMainBorderTB.GetParams().m_rectImage.Height();
        if (h > 0)
            m_ctrlMainBorderTB.Draw(pDC, CRect(rectArea.left - 2, rectArea.top, rectArea.right + 2, rectArea.top + h),
                                    1, 255);
        return;
    }
    CVizoVisualManager2007::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
}

// Outside the Carbon look the border goes back to the 2003 class, not the 2007 one as in most
// methods here. Inside it, menus that hold a ribbon panel still get the 2007 border.
void CVizoVisualManagerCarbon::OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect)
{
    if (!IsCarbonLook() || pDC == nullptr) {
        CVizoVisualManager2003::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    if (pMenu != nullptr && CarbonIsKindOfName(pMenu->GetMenuBar(), "CVizoRibbonPanelMenuBar")) {
        CVizoVisualManager2007::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    m_ctrlPopupBorder.DrawFrame(pDC, rect, 0, 255);
}

// Fills the label's background and returns the colour for its text, which the caller has to use.
// Both have a fallback: the menu background brush when the group brush was never created, and the
// global bar text colour when the group text colour is kNone.
COLORREF CVizoVisualManagerCarbon::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    if (!IsCarbonLook() || pDC == nullptr)
        return CVizoVisualManagerXP::OnDrawMenuLabel(pDC, rect);
    pDC->FillRect(rect, m_brMenuGroupBackground.GetSafeHandle() != nullptr ? &m_brMenuGroupBackground
                                                                          : &m_menuBackBrush);
    return m_clrMenuGroupText != kNone ? m_clrMenuGroupText : VIZOGetGlobalData().m_clrBarText;
}

// An active caption gets the hot gradient and a frame, an inactive one only the toolbar gradient.
// The tear-off image is drawn last in both cases, because the gradient would cover it.
void CVizoVisualManagerCarbon::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive)
{
    if (!IsCarbonLook() || pDC == nullptr) {
        CVizoVisualManager2007::OnDrawTearOffCaption(pDC, rect, bActive);
        return;
    }
    CVizoDrawManager dm(*pDC);
    if (bActive) {
        dm.FillGradient(rect, m_clrHotStart, m_clrHotFinish, TRUE);
        CarbonFrame(pDC, rect, m_highlightBorderColor);
    } else {
        dm.FillGradient(rect, m_clrToolbarDark, m_clrToolbarLight, TRUE);
    }
    m_ToolBarTear.DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzCenter,
                         CVizoToolBarImages::ImageAlignVertCenter);
}

// Draws the scroll button at either end of a long menu. The two directions use the same pair of
// colours in opposite order, so the shading of one mirrors the other.
void CVizoVisualManagerCarbon::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bScrollDown, BOOL bHighlighted)
{
    if (!IsCarbonLook() || pDC == nullptr) {
        CVizoVisualManager2007::OnDrawMenuScrollButton(pDC, rect, bScrollDown, bHighlighted);
        return;
    }
    // This has to come before the top edge is moved: a rectangle of height 0 would become one
    // pixel high and be painted.
    if (rect.IsRectEmpty())
        return;
    // A highlighted button takes the checked colours and any other the hot colours, so the hot
    // pair is the normal state here.
    const COLORREF dark = bHighlighted ? m_clrCheckedStart : m_clrHotStart;
    const COLORREF light = bHighlighted ? m_clrCheckedFinish : m_clrHotFinish;
    CVizoDrawManager dm(*pDC);
    if (bScrollDown) {
        dm.FillGradient(rect, light, dark, TRUE);
    } else {
        // The upward button grows by one pixel at the top: 10 to 20 becomes 9 to 20. rect is a
        // copy, so the caller's rectangle stays put, but the frame and the image below follow the
        // larger one.
        rect.top--;
        dm.FillGradient(rect, dark, light, TRUE);
    }
    if (bHighlighted)
        CarbonFrame(pDC, rect, m_highlightBorderColor);
    CVizoMenuImages::DrawCentered(pDC, bScrollDown ? 0 : 7, rect, CVizoMenuImages::ImageBlack);
}

// Goes straight to the XP class in every look, passing over any highlight drawing of the classes
// between.
void CVizoVisualManagerCarbon::OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect)
{
    CVizoVisualManagerXP::OnHighlightMenuItem(pDC, pButton, rect);
}

// Tabs are the Office 2003 look's in every case.
void CVizoVisualManagerCarbon::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManager2003::OnEraseTabsArea(pDC, rect, pTabWnd);
}

void CVizoVisualManagerCarbon::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManager2003::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
}

void CVizoVisualManagerCarbon::OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive,
                                         CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManager2003::OnFillTab(pDC, rect, pBrush, iTab, bActive, pTabWnd);
}

// Tab buttons on strip-marker or pointer tabs show the dialog background of the tab window's
// parent, so they blend into what lies behind the tabs. A pressed button is the exception and
// keeps the 2003 drawing, while a null button counts as not pressed. The look isn't tested, so
// this holds in every look.
void CVizoVisualManagerCarbon::OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton,
                                                CVizoBaseTabWnd* pTabWnd)
{
    if (pDC != nullptr && pTabWnd != nullptr && (pTabWnd->IsStripMarkerStyle() || pTabWnd->IsPointerStyle()) &&
        !(pButton != nullptr && (pButton->m_nStyle & TBBS_VIZO_PRESSED))) {
        OnFillDialogBackground(pDC, pTabWnd->GetParent(), rect);
        return;
    }
    CVizoVisualManager2003::OnEraseTabButton(pDC, rect, pButton, pTabWnd);
}

// rect is passed by reference, so any change the 2003 class makes to it reaches the caller.
void CVizoVisualManagerCarbon::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton,
                                                     int nStateBits, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManager2003::OnDrawTabButtonBorder(pDC, rect, pButton, nStateBits, pTabWnd);
}

BOOL CVizoVisualManagerCarbon::OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    return CVizoVisualManager2003::OnFillTabClientArea(pDC, rect, pTabWnd);
}

// The colours run light, face, face, light, so the two parts of the gradient mirror each other
// around the middle.
void CVizoVisualManagerCarbon::OnFillPropSheetHeaderArea(CDC* pDC, CVizoPropertySheet* pSheet, CRect rect)
{
    if (!IsCarbonLook() || pDC == nullptr) {
        CVizoVisualManager2007::OnFillPropSheetHeaderArea(pDC, pSheet, rect);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoDrawManager(*pDC).Fill4ColorsGradient(rect, gd.m_clrBarLight, gd.m_clrBarFace, gd.m_clrBarFace,
                                               gd.m_clrBarLight, TRUE, 50);
}

// The Carbon look paints a plain bar-face rectangle; the slider and bLines matter only to the 2007
// drawing.
void CVizoVisualManagerCarbon::OnDrawDockingSlider(CDC* pDC, CVizoSlider* pSlider, CRect rect, BOOL bLines)
{
    if (!IsCarbonLook() || pDC == nullptr) {
        CVizoVisualManager2007::OnDrawDockingSlider(pDC, pSlider, rect, bLines);
        return;
    }
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
}

// Normally draws two nested frames: the outer in the light separator colour, the inner in the
// window colour. For a rectangle from 0 to 100 the inner one runs from 1 to 99.
void CVizoVisualManagerCarbon::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass)
{
    if (!IsCarbonLook() || pDC == nullptr) {
        CVizoVisualManager2007::OnDrawControlBorder(pDC, rect, pWnd, bOnGlass);
        return;
    }
    // On glass a single outline is drawn by the draw manager instead of Draw3dRect. kNone as the
    // first colour leaves the interior unfilled.
    if (bOnGlass) {
        CVizoDrawManager(*pDC).DrawRect(rect, kNone, m_clrToolBarSeparatorLight);
        return;
    }
    CarbonFrame(pDC, rect, m_clrToolBarSeparatorLight);
    rect.DeflateRect(1, 1);
    CarbonFrame(pDC, rect, VIZOGetGlobalData().m_clrWindow);
}

// Calls the root manager class directly in every look, so no light fill from the classes between
// is used.
void CVizoVisualManagerCarbon::OnFillLightBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    CVizoVisualManager::OnFillLightBackground(pDC, pWnd, rect);
}

// The greens are fixed values, so the highlight doesn't follow theme colours. The frame repeats
// the gradient's first colour; change the two together.
void CVizoVisualManagerCarbon::OnDrawGridItemHighlight(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsCarbonLook() || pDC == nullptr) {
        CVizoVisualManager2007::OnDrawGridItemHighlight(pCtrl, pDC, rect);
        return;
    }
    CVizoDrawManager(*pDC).FillGradient(rect, RGB(44, 116, 69), RGB(60, 160, 95), FALSE);
    CarbonFrame(pDC, rect, RGB(44, 116, 69));
}

void CVizoVisualManagerCarbon::OnFillItemHeaderCell(CObject* pObject, CDC* pDC, CRect rect)
{
    if (!IsCarbonLook() || pDC == nullptr) {
        CVizoVisualManager2007::OnFillItemHeaderCell(pObject, pDC, rect);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // The cast is needed because gd is a const reference while FillRect takes a non-const brush
    // pointer. The brush itself isn't altered.
    pDC->FillRect(rect, const_cast<CBrush*>(&gd.m_brBarFace));
    CarbonFrame(pDC, rect, gd.m_clrBarShadow);
}

// Draws a circle in the middle of the item and lets the root class draw the item's own content
// inside it. The value returned is the root class's result, or 0 for an empty rectangle, when
// nothing is drawn.
int CVizoVisualManagerCarbon::OnDrawShowAllMenuItem(CDC* pDC, CRect rect, int state)
{
    if (!IsCarbonLook() || pDC == nullptr)
        return CVizoVisualManager2007::OnDrawShowAllMenuItem(pDC, rect, state);
    if (rect.IsRectEmpty())
        return 0;
    // Nothing beyond the item, however small it is.
    const int nSaved = pDC->SaveDC();
    // IntersectClipRect can only shrink the clip region, so the earlier state has to be saved and
    // restored around it. Any exit added between SaveDC and RestoreDC would leave the caller's DC
    // clipped to this item.
    pDC->IntersectClipRect(rect);
    // A circle of the rectangle's height, however wide the item.
    const int side = rect.Height();
    // For an item 200 wide and 23 high at (0, 0), side is 23 and the centre is at x = 100, so the
    // square starts at 100 - 11 = 89 and ends at 112. Deflating it leaves 90 to 111 across and 1
    // to 22 down.
    CRect square(CPoint(rect.CenterPoint().x - side / 2, rect.top), CSize(side, side));
    square.DeflateRect(1, 1);
    CVizoDrawManager(*pDC).DrawEllipse(square, m_clrHotFinish, m_clrPressedFinish);
    // The result is held in a variable because the DC must be restored before returning.
    const int nResult = CVizoVisualManager::OnDrawShowAllMenuItem(pDC, square, state);
    pDC->RestoreDC(nSaved);
    return nResult;
}

// Sorts buttons by where they live: menu items in a popup menu, buttons on a colour bar, and the
// rest, which the 2007 class fills. A menu item other than the show-all one gets no interior here
// at all.
void CVizoVisualManagerCarbon::OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (!IsCarbonLook() || pDC == nullptr || pButton == nullptr) {
        CVizoVisualManager2007::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    CWnd* pParent = pButton->GetParentWnd();
    // Both tests must hold. A button in a popup menu that isn't a menu button goes on to the code
    // below, and the second test is also what makes the static_cast valid.
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar)) &&
        pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton))) {
        // Only the item that shows all commands, pressed or hot.
        if (pButton->IsKindOf(RUNTIME_CLASS(CVizoShowAllButton)) && state != 0)
            CVizoVisualManagerXP::OnHighlightMenuItem(pDC, static_cast<CVizoToolbarMenuButton*>(pButton), rect);
        return;
    }
    if (CarbonIsKindOfName(pParent, "CVizoColorBar")) {
        // The index picks the button image for this style and state. A negative index means the
        // button has no face, and the background stays as it is.
        const int index = ToolBarButtonFaceIndex(pButton->m_nStyle, state);
        if (index >= 0)
            m_ctrlToolBarBtn.Draw(pDC, rect, static_cast<UINT>(index), 255);
        return;
    }
    CVizoVisualManager2007::OnFillButtonInterior(pDC, pButton, rect, state);
}

// Highlighted and pressed buttons share one even frame. At rest the border uses two colours, light
// on the top and left and the edge colour on the bottom and right, which makes the button look
// raised.
void CVizoVisualManagerCarbon::OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    if (!IsCarbonLook() || pDC == nullptr) {
        CVizoVisualManager2003::OnDrawOutlookButtonBorder(pDC, rect, bHighlighted, bPressed);
        return;
    }
    if (bHighlighted || bPressed)
        CarbonFrame(pDC, rect, m_highlightBorderColor);
    else
        pDC->Draw3dRect(rect, m_clrToolbarLight, m_clrToolbarEdge);
}

// Fills one row of the commands list and returns its text colour. A selected row gets the hot
// gradient across its full width and no gutter; other rows get the window background with a gutter
// painted over its left part.
COLORREF CVizoVisualManagerCarbon::OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    if (!IsCarbonLook() || pDC == nullptr)
        return CVizoVisualManager2007::OnFillCommandsListItem(pDC, rect, bSelected);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoDrawManager dm(*pDC);
    if (bSelected) {
        dm.FillGradient(rect, m_clrHotStart, m_clrHotFinish, TRUE);
        CarbonFrame(pDC, rect, m_pressedBorderColor);
        return m_clrMenuTextHighlighted;
    }
    pDC->FillRect(rect, const_cast<CBrush*>(&gd.m_brWindow));
    CRect gutter = rect;
    // The width is the image margin plus the menu image width plus 2. With a margin of 4 and
    // images 16 wide, the gutter is 22 pixels.
    gutter.right = gutter.left + GetMenuImageMargin() + CVizoToolBar::GetMenuImageSize().cx + 2;
    dm.FillGradient(gutter, m_clrToolbarLight, m_clrToolbarDark, FALSE);
    return gd.m_clrWindowText;
}

// Uses the same colour choice as the menu scroll button, but the gradient keeps one direction and
// the frame takes the pressed border colour. The caller picks the image, and nOffset has no effect
// in the Carbon look.
void CVizoVisualManagerCarbon::OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID,
                                                           BOOL bHighlighted)
{
    if (!IsCarbonLook() || pDC == nullptr) {
        CVizoVisualManager2007::OnDrawTasksPaneScrollButton(pDC, rect, nOffset, nImageID, bHighlighted);
        return;
    }
    const COLORREF dark = bHighlighted ? m_clrCheckedStart : m_clrHotStart;
    const COLORREF light = bHighlighted ? m_clrCheckedFinish : m_clrHotFinish;
    rect.top--;
    CVizoDrawManager(*pDC).FillGradient(rect, dark, light, TRUE);
    if (bHighlighted)
        CarbonFrame(pDC, rect, m_pressedBorderColor);
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, CVizoMenuImages::ImageBlack);
}

// Returns the text colour for the cell, or kNone when this method doesn't choose one. Cells with
// custom colours are left to the 2007 class even in the Carbon look.
COLORREF CVizoVisualManagerCarbon::OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                            BOOL bSelected, BOOL bEdited, BOOL bUseCustomColour)
{
    if (!IsCarbonLook() || pDC == nullptr || bUseCustomColour)
        return CVizoVisualManager2007::OnFillGridItemBackground(pCtrl, pDC, rect, bSelected, bEdited,
                                                                bUseCustomColour);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Editing is tested before selection, so a cell that is both gets the plain window background.
    if (bEdited) {
        pDC->FillRect(rect, &gd.m_brWindow);
        return kNone;
    }
    // An unselected cell is not painted, so whatever was drawn there earlier stays visible.
    if (!bSelected)
        return kNone;
    const CWnd* pWnd = pCtrl;
    // The handle test matters because GetFocus returns null when no window of this thread has the
    // focus, which would equal the null handle of a grid without a window. Only the grid itself
    // counts: with the focus in a child window, the selection gets the button-face colours.
    const BOOL bFocus = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::GetFocus() == pWnd->GetSafeHwnd();
    pDC->FillRect(rect, bFocus ? &gd.m_brHilite : &gd.m_brBtnFace);
    return bFocus ? gd.m_clrTextHilite : gd.m_clrBtnText;
}

// The row version of the cell fill, with the same focus rule. For an unselected row bFlag decides:
// when set, the root class handles the row; otherwise nothing is drawn and kNone is returned.
COLORREF CVizoVisualManagerCarbon::OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                              BOOL bSelected, BOOL bFlag)
{
    if (!IsCarbonLook() || pDC == nullptr)
        return CVizoVisualManager2007::OnFillGridRowItemSelection(pCtrl, pDC, rect, bSelected, bFlag);
    if (!bSelected)
        return bFlag ? CVizoVisualManager::OnFillGridRowItemSelection(pCtrl, pDC, rect, bSelected, bFlag) : kNone;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const CWnd* pWnd = pCtrl;
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::GetFocus() == pWnd->GetSafeHwnd()) {
        pDC->FillRect(rect, &gd.m_brHilite);
        return gd.m_clrTextHilite;
    }
    pDC->FillRect(rect, &gd.m_brBtnFace);
    // The row is already filled, so the root class is given an empty rectangle and called for the
    // text colour it returns.
    return CVizoVisualManager::OnFillGridRowItemSelection(pCtrl, pDC, CRect(), bSelected, bFlag);
}

COLORREF CVizoVisualManagerCarbon::OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect)
{
    if (!IsCarbonLook() || pDC == nullptr)
        return CVizoVisualManager2007::OnFillRibbonBackstageLeftPane(pDC, rect);
    // The same two colours as the menu gutter, but in reverse order and with the gradient's
    // direction flag switched.
    CVizoDrawManager(*pDC).FillGradient(rect, m_clrMenuGutterDark, m_clrMenuGutterLight, TRUE, 35, 0);
    return m_clrRibbonBarBtnText;
}

// The 2007 class draws the face in every look, and its result is returned unchanged. The Carbon
// look replaces only the text colour, so this must come after that call, which receives clrText by
// reference.
BOOL CVizoVisualManagerCarbon::OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText)
{
    const BOOL bResult = CVizoVisualManager2007::OnDrawButtonFace(pDC, rect, pButton, clrText);
    if (!IsCarbonLook())
        return bResult;
    clrText = m_clrRibbonBarBtnText;
    if (pButton != nullptr && pButton->GetSafeHwnd() != nullptr) {
        // Disabled is tested first, so a disabled button never gets the highlighted text colour. A
        // null button, or one without a window, keeps the normal colour.
        if (!pButton->IsWindowEnabled())
            clrText = m_clrRibbonBarBtnTextDisabled;
        else if (::GetFocus() == pButton->GetSafeHwnd() || pButton->IsPressed())
            clrText = m_clrRibbonBarBtnTextHighlighted;
    }
    return bResult;
}

// Major and minor ticks get the same colour in the Carbon look. A null slider, or one without a
// window, is drawn as enabled.
void CVizoVisualManagerCarbon::OnDrawSliderTicks(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bMajorTick)
{
    if (!IsCarbonLook() || pDC == nullptr) {
        CVizoVisualManager2007::OnDrawSliderTicks(pDC, pSlider, rect, bMajorTick);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const CWnd* pWnd = pSlider;
    const BOOL bDisabled = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && !pWnd->IsWindowEnabled();
    CVizoDrawManager(*pDC).DrawRect(rect, kNone, bDisabled ? gd.m_clrBarShadow : gd.m_clrBarHilite);
}

// Carbon colours are used only when IsPropListStyled accepts the list, a condition shared by the
// description and commands areas below, so the three parts switch together.
COLORREF CVizoVisualManagerCarbon::OnFillPropListBackground(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect,
                                                            COLORREF& clrBackground)
{
    if (!IsCarbonLook() || pDC == nullptr || !IsPropListStyled(pPropList))
        return CVizoVisualManager2007::OnFillPropListBackground(pDC, pPropList, rect, clrBackground);
    pDC->FillRect(rect, &GetDialogBackgroundBrush(pPropList));
    // The caller reads this back through the reference. It has to be set here because the 2007
    // method isn't called on this path.
    clrBackground = m_clrDlgBackground;
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerCarbon::OnFillPropListDescriptionArea(CDC* pDC, CVizoPropertyListCtrl* pPropList,
                                                                 CRect rect)
{
    if (!IsCarbonLook() || pDC == nullptr || !IsPropListStyled(pPropList))
        return CVizoVisualManager2007::OnFillPropListDescriptionArea(pDC, pPropList, rect);
    pDC->FillRect(rect, &GetDialogBackgroundBrush(pPropList));
    return m_clrToolBarSeparatorLight;
}

COLORREF CVizoVisualManagerCarbon::OnFillPropListCommandsArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    if (!IsCarbonLook() || pDC == nullptr || !IsPropListStyled(pPropList))
        return CVizoVisualManager2007::OnFillPropListCommandsArea(pDC, pPropList, rect);
    pDC->FillRect(rect, &GetDialogBackgroundBrush(pPropList));
    return m_clrToolBarSeparatorLight;
}

// Backstage panels return before the 2007 call, so nothing is painted for them. Other panels are
// drawn by the 2007 class, and for the main panel only the returned text colour is replaced.
COLORREF CVizoVisualManagerCarbon::OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect,
                                                     CRect rectCaption)
{
    if (!IsCarbonLook())
        return CVizoVisualManager2007::OnDrawRibbonPanel(pDC, pPanel, rect, rectCaption);
    if (CarbonIsKindOfName(pPanel, "CVizoRibbonBackstageViewPanel"))
        return kNone;
    const COLORREF clr = CVizoVisualManager2007::OnDrawRibbonPanel(pDC, pPanel, rect, rectCaption);
    return CarbonIsKindOfName(pPanel, "CVizoRibbonMainPanel") ? m_clrToolBarBtnText : clr;
}

// The 2007 class does the filling; the Carbon look only changes the text colour it returns. The
// status bar colour applies only when the button is neither highlighted nor pressed.
COLORREF CVizoVisualManagerCarbon::OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    const COLORREF clr = CVizoVisualManager2007::OnFillRibbonButton(pDC, pButton);
    if (!IsCarbonLook() || pButton == nullptr)
        return clr;
    // A pressed button in menu mode doesn't count as pressed here, but it still gets the
    // highlighted text if it is highlighted as well.
    if (pButton->IsHighlighted() || (pButton->IsPressed() && !pButton->IsMenuMode()))
        return m_clrToolBarBtnTextHighlighted;
    return pButton->IsOnStatusBar() ? m_clrStatusBarText : clr;
}

// Only a button at rest gets the global button text colour. When pressed or in menu mode it keeps
// the colour from the 2007 class, which does the drawing in either case.
COLORREF CVizoVisualManagerCarbon::OnFillRibbonMainPanelButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    const COLORREF clr = CVizoVisualManager2007::OnFillRibbonMainPanelButton(pDC, pButton);
    if (!IsCarbonLook() || pButton == nullptr || pButton->IsPressed() || pButton->IsMenuMode())
        return clr;
    return VIZOGetGlobalData().m_clrBtnText;
}

// Three routes: the 2007 class outside the Carbon look, the 2003 class for an edit without the
// visual manager style, and otherwise the 2007 drawing with Carbon text. A null edit takes the
// last route.
BOOL CVizoVisualManagerCarbon::OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state,
                                                  COLORREF& clrText)
{
    if (!IsCarbonLook())
        return CVizoVisualManager2007::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    if (pEdit != nullptr && !pEdit->m_bVisualManagerStyle)
        return CVizoVisualManager2003::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    CVizoVisualManager2007::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    // Only an enabled edit with a window has its text colour replaced; otherwise clrText stays as
    // the 2007 call left it. That call's own result is dropped, and this route returns TRUE.
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr && pEdit->IsWindowEnabled())
        clrText = VIZOGetGlobalData().m_clrBarDkShadow;
    return TRUE;
}

// The 2007 class paints the box in every look. The Carbon look only swaps the returned colour for
// the window text colour.
COLORREF CVizoVisualManagerCarbon::OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect)
{
    const COLORREF clr = CVizoVisualManager2007::OnFillGridGroupByBoxBackground(pDC, rect);
    return IsCarbonLook() ? VIZOGetGlobalData().m_clrWindowText : clr;
}

// The message area in the caption bar's own colour, or the look's tooltip colours.
void CVizoVisualManagerCarbon::OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect)
{
    if (pDC == nullptr || !IsCarbonLook()) {
        CVizoVisualManager2007::OnDrawCaptionBarInfoArea(pDC, pBar, rect);
        return;
    }
    // One test decides all three colours, so the sets never mix. A bar with its own background
    // gives the start colour, with the end and the frame derived from it at 150 and 80 percent;
    // otherwise all three come from the tooltip settings.
    const COLORREF clr = pBar != nullptr ? pBar->m_clrBarBackground : kNone;
    const COLORREF clrFrom = clr != kNone ? clr : m_ToolTipParams.m_clrFillGradient;
    const COLORREF clrTo = clr != kNone ? CVizoDrawManager::ScaleColorPercent(clr, 150) : m_ToolTipParams.m_clrFill;
    const COLORREF clrFrame = clr != kNone ? CVizoDrawManager::ScaleColorPercent(clr, 80) : m_ToolTipParams.m_clrBorder;
    CVizoDrawManager(*pDC).FillGradient(rect, clrFrom, clrTo, TRUE);
    pDC->Draw3dRect(rect, clrFrame, clrFrame);
}

// An owner-drawn spin control is left unpainted in every look, because that test precedes the look
// test. On glass the 2007 class does the drawing even when the Carbon look is active.
void CVizoVisualManagerCarbon::OnFillSpinButton(CDC* pDC, CVizoSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled)
{
    if (pDC == nullptr || (pSpinCtrl != nullptr && pSpinCtrl->IsOwnerDrawButtons()))
        return;
    if (IsDrawOnGlass() || !IsCarbonLook()) {
        CVizoVisualManager2007::OnFillSpinButton(pDC, pSpinCtrl, rect, bDisabled);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The brush lives only for this call and is never selected into the DC, so it can be destroyed
    // on return. The disabled state changes just the fill; the frame keeps its colour.
    CBrush brush(bDisabled ? gd.m_clrBtnFace : m_clrComboBtnStart);
    pDC->FillRect(rect, &brush);
    pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarHilite);
}
