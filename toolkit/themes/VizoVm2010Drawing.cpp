// The Office 2010 look's answers and drawing where they differ from 2007;
// each falls back to the 2007 look while no document is loaded or the
// display cannot draw images.
#include "VizoVisualManager2010.h"

#include <algorithm>

#include "VizoButton.h"
#include "VizoOutlookBarToolBar.h"
#include "VizoStatic.h"
#include "VizoRibbonBackstageViewItemForm.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoToolbarButton.h"
#include "VizoCaptionBar.h"
#include "VizoColorSets.h"
#include "VizoGridCtrl.h"
#include "VizoListBox.h"
#include "VizoPlannerView.h"
#include "VizoMenuImages.h"
#include "VizoRibbonPaletteButton.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoPopupMenuLink.h"
#include "VizoToolBar.h"
#include "VizoPropertyListCtrl.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonTab.h"
#include "VizoRibbonMinimizeButton.h"

// Overrides the drawing and colour hooks of the 2007 look, from caption bars, menus and lists to
// the planner, grid, ribbon and backstage. The usual shape of a hook is a guard on Draws() and on
// the pointers it needs, which hands the call to a base class when it fails, followed by drawing
// from images, brushes and colours held as members. Fill hooks commonly return the text colour
// that goes with what they painted, so the two must change together. Some hooks depend on a
// partner applying the same test, as the caption bar button's fill and border do. Small static
// helpers turn button state into image indexes, and the IsBackstage functions decide which
// elements and controls take the backstage look.
CVizoCaptionBar* CVizoVisualManager2010::OwnColourCaptionBar(CVizoBaseControlBar* pBar)
{
    // The downcast gives null for a null bar or one of another class, so callers may pass whatever
    // bar they hold. kNone stands for "no own colour", and such a caption bar is also answered
    // with null.
    auto* pCaption = DYNAMIC_DOWNCAST(CVizoCaptionBar, pBar);
    return pCaption != nullptr && pCaption->m_clrBarBackground != kNone ? pCaption : nullptr;
}

void CVizoVisualManager2010::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea,
                                                 CRect rectClip, BOOL bNonClient)
{
    CVizoCaptionBar* pCaption = OwnColourCaptionBar(pBar);
    // The null test on pDC has to come before the draw manager is built, because that dereferences
    // it. Bars without an own colour take the 2007 route with all arguments unchanged.
    if (pDC == nullptr || pCaption == nullptr || !Draws()) {
        CVizoVisualManager2007::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    const COLORREF clr = pCaption->m_clrBarBackground;
    CVizoDrawManager dm(*pDC);
    // Vertical: the own colour at the bottom, lighter at the top.
    dm.FillGradient(rectArea, clr, CVizoDrawManager::ScaleColorPercent(clr, 150), TRUE);
    // The frame goes on after the gradient, which covers the whole of rectArea and would otherwise
    // paint over it. Both colours of Draw3dRect are the same, which makes the frame flat instead
    // of raised.
    pDC->Draw3dRect(rectArea, CVizoDrawManager::ScaleColorPercent(clr, 80),
                    CVizoDrawManager::ScaleColorPercent(clr, 80));
}

COLORREF CVizoVisualManager2010::GetCaptionBarTextColor(CVizoCaptionBar* pBar)
{
    // This is the same condition that OnFillBarBackground uses for its gradient, apart from the
    // null device context, so the text colour changes exactly with the background. The colour
    // comes from the global data and not from the bar's own m_clrBarText.
    if (Draws() && OwnColourCaptionBar(pBar) != nullptr)
        return VIZOGetGlobalData().m_clrBarText;
    return CVizoVisualManager2007::GetCaptionBarTextColor(pBar);
}

namespace {

// Compares class names along the runtime class chain, starting with the object's own class, so an
// object derived from the named class matches too. Working by name means the class's declaration
// isn't needed here. A null object starts the loop with a null class and gives FALSE.
BOOL IsKindOfName2010(const CObject* p, const char* name)
{
    for (const CRuntimeClass* c = p != nullptr ? p->GetRuntimeClass() : nullptr; c != nullptr; c = c->m_pBaseClass)
        if (strcmp(c->m_lpszClassName, name) == 0)
            return TRUE;
    return FALSE;
}

} // namespace

void CVizoVisualManager2010::OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal)
{
    // Popup menus: the backstage's dotted line (a dialog's menus keep the
    // two-pen line); every other bar as the 2007 look draws it.
    if (pDC == nullptr || pBar == nullptr || !Draws() || bHorizontal ||
        !pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        CVizoVisualManager2007::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
        return;
    }
    // The IsKindOf test above has already established the type, so a static_cast is enough here.
    auto* pMenuBar = static_cast<CVizoPopupMenuBar*>(pBar);
    const auto* pPanelBar = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenuBar, pBar);
    // Only ordinary menus have an image column for the line to clear. The colour bar, calculator,
    // calendar and a ribbon panel bar outside menu mode keep the full width of the rectangle.
    const BOOL bPlain = !IsKindOfName2010(pBar, "CVizoColorBar") && !IsKindOfName2010(pBar, "CVizoCalculator") &&
                        !IsKindOfName2010(pBar, "CVizoCalendarBar") && (pPanelBar == nullptr || pPanelBar->IsMenuMode());
    if (bPlain) {
        const int margin = GetMenuImageMargin(), image = CVizoToolBar::GetMenuImageSize().cx;
        // Starts the line just past the image column. With a margin of 2 and images 16 wide, left
        // moves by 2 + 16 + 1 = 19.
        rect.left += margin + image + 1;
        CVizoPopupMenu* pPopup = pMenuBar->GetParentPopup();
        // Takes back the single-column indent and applies the one for two columns. With a margin
        // of 2 and 16 pixel images, 19 is subtracted and 3 * 2 + 2 * 16 + 2 = 40 added, so the
        // line starts 40 pixels from the original left.
        if (pPopup != nullptr && VIZOPopupImageColumnMode(pPopup) == 0) // two image columns
            rect.left = rect.left - (margin + image + 1) + 3 * margin + 2 * image + 2;
        // The right end is worked out from the client area, which exists only once the bar has a
        // window. Without one the rectangle keeps the right edge it came with.
        if (pBar->GetSafeHwnd() != nullptr) {
            CRect client;
            pBar->GetClientRect(client);
            PopupSeparatorRight(rect, client);
        }
    }
    // A bar without a window has no parent to ask and therefore takes the dotted backstage line.
    // Both helpers get TRUE although bHorizontal is FALSE on this path, so the parameter can't
    // simply be passed on to them.
    CWnd* pParent = pBar->GetSafeHwnd() != nullptr ? pBar->GetParent() : nullptr;
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
        DrawSeparator(pDC, rect, m_penSeparatorLight, m_penSeparator2, TRUE);
    else
        DrawBackstageSeparator(pDC, rect, TRUE);
}

COLORREF CVizoVisualManager2010::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !Draws())
        return CVizoVisualManager2007::OnDrawMenuLabel(pDC, rect);
    // The group background brush is optional, and the bar's background brush stands in for it. If
    // neither has a handle nothing is filled, but the caller still gets a text colour. That colour
    // has its own fallback, from the group text to the plain menu text.
    CBrush* pBrush = m_brMenuGroupBackground.GetSafeHandle() != nullptr ? &m_brMenuGroupBackground : &m_barBackBrush;
    if (pBrush->GetSafeHandle() != nullptr)
        pDC->FillRect(rect, pBrush);
    return m_clrMenuGroupText != kNone ? m_clrMenuGroupText : m_clrMenuText;
}

void CVizoVisualManager2010::OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect)
{
    // While this look is drawing, the info area deliberately gets nothing from this hook; only the
    // fallback paints it.
    if (!Draws())
        CVizoVisualManager2007::OnDrawCaptionBarInfoArea(pDC, pBar, rect);
}

void CVizoVisualManager2010::OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed,
                                                 COLORREF& clrText)
{
    // Gives up the rightmost pixel column when the page button image is loaded. The rectangle is a
    // copy, so the caller's own rectangle keeps its width.
    if (Draws() && m_ctrlOutlookWndPageBtn.IsValid())
        rect.right -= 1;
    CVizoVisualManager2007::OnFillOutlookButton(pDC, rect, bHighlighted, bPressed, clrText);
}

COLORREF CVizoVisualManager2010::OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed,
                                                        BOOL bHighlighted,
                                                                BOOL bDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    // Message bar buttons on a bar with its own colour get their fill and their outline here.
    // OnDrawCaptionBarButtonBorder tests the same conditions on the bar and then draws nothing, so
    // a change to one test has to be made in the other.
    CVizoCaptionBar* pOwn = OwnColourCaptionBar(pBar);
    if (pDC == nullptr || pOwn == nullptr || !pOwn->m_bIsMessageBarMode || !Draws())
        return CVizoVisualManager2007::OnFillCaptionBarButton(pDC, pBar, rect, bPressed, bHighlighted,
                bDisabled, bHasDropDownArrow, bIsSysButton);
    const COLORREF clr = pOwn->m_clrBarBackground;
    // An idle button gets only the outline below and shows the bar's gradient through it. The
    // empty test avoids building a region and a gradient with no area.
    if ((bPressed || bHighlighted) && !rect.IsRectEmpty()) {
        CRgn rgn;
        // The clip region keeps the gradient inside rounded corners, which a plain rectangular
        // fill would overrun. It is taken off again before the outline is drawn.
        rgn.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, 3, 3);
        pDC->SelectClipRgn(&rgn);
        // Pressed and highlighted together use the narrow range from 95 to 100 percent of the bar
        // colour. Either one alone uses 105 to 170, a far stronger gradient.
        const BOOL bBoth = bPressed && bHighlighted;
        CVizoDrawManager(*pDC).FillGradient(rect, CVizoDrawManager::ScaleColorPercent(clr, bBoth ? 95 : 105),
                                            CVizoDrawManager::ScaleColorPercent(clr, bBoth ? 100 : 170), TRUE);
        pDC->SelectClipRgn(nullptr);
    }
    // The pen is a local object, so the old pen must be back in the device context before this
    // function ends and the pen is destroyed. The null brush stops RoundRect from filling its
    // inside and wiping out the gradient.
    CPen pen(PS_SOLID, 1, CVizoDrawManager::ScaleColorPercent(clr, 80));
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
    pDC->RoundRect(rect, CPoint(5, 5));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    // Only a disabled button answers with the bar's own text colour; the others answer kNone,
    // which is no colour at all.
    return bDisabled ? pOwn->m_clrBarText : kNone;
}

void CVizoVisualManager2010::OnDrawCaptionBarButtonBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect,
                                                          BOOL bPressed, BOOL bHighlighted,
                                                                  BOOL bDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    CVizoCaptionBar* pOwn = OwnColourCaptionBar(pBar);
    // The outline has already been drawn by OnFillCaptionBarButton in this case, so a second
    // border would go over it.
    if (pOwn != nullptr && pOwn->m_bIsMessageBarMode && Draws())
        return;
    CVizoVisualManager2007::OnDrawCaptionBarButtonBorder(pDC, pBar, rect, bPressed, bHighlighted,
            bDisabled, bHasDropDownArrow, bIsSysButton);
}

void CVizoVisualManager2010::OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    // The 2010 buttons have no separate border; the hook paints only when falling back.
    if (!Draws())
        CVizoVisualManager2007::OnDrawOutlookButtonBorder(pDC, rect, bHighlighted, bPressed);
}

void CVizoVisualManager2010::OnDrawOutlookBarFrame(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !Draws()) {
        CVizoVisualManager2007::OnDrawOutlookBarFrame(pDC, rect);
        return;
    }
    // Passing the same colour for both edges gives a flat, one pixel frame in the bar face colour.
    pDC->Draw3dRect(rect, VIZOGetGlobalData().m_clrBarFace, VIZOGetGlobalData().m_clrBarFace);
}

COLORREF CVizoVisualManager2010::GetListItemBkColor(CWnd* pWnd, BOOL bSelected)
{
    if (!Draws())
        return CVizoVisualManager2007::GetListItemBkColor(pWnd, bSelected);
    // The same m_clrRibbonComboBtn entry marks the selection in the list control and the tree
    // below, which keeps the three kinds of list alike.
    return bSelected ? m_clrRibbonComboBtn[3] : m_clrFaceStart;
}

COLORREF CVizoVisualManager2010::OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect,
                                                        BOOL bFocused, BOOL bSelected)
{
    // The base class paints the highlight first because the arrow has to lie on top of it. Its
    // text colour is returned unchanged, whether or not an arrow is drawn.
    const COLORREF clrText =
        CVizoVisualManager2007::OnHighlightListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
    // The backstage's navigation lists point at their selected item.
    if (pDC != nullptr && Draws() && bSelected && pListBox != nullptr && pListBox->IsBackstageNavigationList() &&
        m_RibbonBackstageListIcon.GetCount() > 0) {
        // The icon is aligned to the right and centred vertically in the item, in a rectangle one
        // pixel shorter at the top and bottom. The count tested above guarantees that image 0
        // exists.
        rect.DeflateRect(0, 1);
        m_RibbonBackstageListIcon.DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzRight,
                                         CVizoToolBarImages::ImageAlignVertCenter);
    }
    return clrText;
}

COLORREF CVizoVisualManager2010::GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused,
                                                        BOOL bDisabled)
{
    // bDisabled has an effect only in the 2007 fallback. The 2010 answer depends on bFocused
    // alone.
    if (!Draws())
        return CVizoVisualManager2007::GetListCtrlItemBkColor(pListCtrl, nItem, bFocused, bDisabled);
    // The flag is the item's selection, as the 2007 look reads it.
    return bFocused ? m_clrRibbonComboBtn[3] : VIZOGetGlobalData().m_clrBarFace;
}

COLORREF CVizoVisualManager2010::GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected,
                                                        BOOL bFocused, BOOL bDisabled)
{
    if (!Draws())
        return CVizoVisualManager2007::GetTreeCtrlItemBkColor(pTreeCtrl, nItem, bSelected, bFocused, bDisabled);
    // There are three answers: the face colour for an unselected item, the combo button colour for
    // a selected item with focus, and the plain bar face for a selected item without it. Focus on
    // an unselected item changes nothing.
    if (!bSelected)
        return m_clrFaceStart;
    return bFocused ? m_clrRibbonComboBtn[3] : VIZOGetGlobalData().m_clrBarFace;
}

namespace {

BOOL IsThemedPropList2010(const CVizoPropertyListCtrl* pPropList)
{
    // A list that neither follows the visual manager nor has its own look must keep its standard
    // colours. A null list counts as unthemed.
    return pPropList != nullptr && (pPropList->m_bVisualManagerStyle || pPropList->m_bOwnLook);
}

} // namespace

COLORREF CVizoVisualManager2010::GetPropListGroupColor(CVizoPropertyListCtrl* pPropList)
{
    // The fallback goes to the 2003 look and not to 2007, unlike nearly all the other hooks here.
    // GetPropListGroupTextColor below makes the same choice with the same test, so a group's
    // background and text come from the same look.
    if (!Draws() || !IsThemedPropList2010(pPropList))
        return CVizoVisualManager2003::GetPropListGroupColor(pPropList);
    return m_clrFaceFinish;
}

COLORREF CVizoVisualManager2010::GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList)
{
    if (!Draws() || !IsThemedPropList2010(pPropList))
        return CVizoVisualManager2003::GetPropListGroupTextColor(pPropList);
    return m_clrToolBarBtnText;
}

void CVizoVisualManager2010::GetCalendarColors(CVizoCalendar* pCalendar, VIZO_CALENDAR_COLORS& colors)
{
    // The base class fills the structure first and only the selected text colour is replaced
    // afterwards. In the other order the base call could overwrite it.
    CVizoVisualManager2007::GetCalendarColors(pCalendar, colors);
    if (Draws())
        colors.clrSelectedText = m_clrMenuBarBtnTextHighlighted;
}

void CVizoVisualManager2010::OnFillPlannerHeader(CDC* pDC, CVizoPlannerView* pView, CRect rect)
{
    // Both a missing device context and a look that can't draw go to the 2007 header.
    if (pDC == nullptr || !Draws()) {
        CVizoVisualManager2007::OnFillPlannerHeader(pDC, pView, rect);
        return;
    }
    const BOOL bMonth = pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewMonth));
    // The month view's header blends with its outer area, while the other views use the colour of
    // their day lines.
    pDC->FillSolidRect(rect, bMonth ? m_clrPlannerNcArea : GetPlannerDayLineColor(pView));
}

// Today's caption in two gradient halves of the today colours (in the
// order 2010 turns them), framed; other days flat in the hour-line colour.
COLORREF CVizoVisualManager2010::OnDrawPlannerCaption(CDC* pDC, CVizoPlannerView* pView, CRect rect, BOOL bToday,
                                                      BOOL bSelected, BOOL bNoLine)
{
    // A month view whose item mode is set keeps the 2007 caption. The test needs bMonth, so the
    // mode has no effect on the other views.
    const BOOL bMonth = pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewMonth));
    if (pDC == nullptr || !Draws() || (bMonth && m_nPlannerMonthItemMode))
        return CVizoVisualManager2007::OnDrawPlannerCaption(pDC, pView, rect, bToday, bSelected, bNoLine);
    const BOOL bDay = pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CVizoPlannerViewDay));
    // An ordinary day's fill leaves some pixels free: the bottom row in a month view, and one
    // pixel on all four sides in a day view. Other views are filled to the edge.
    if (!bToday) {
        if (bMonth)
            rect.bottom--;
        else if (bDay)
            rect.DeflateRect(1, 1);
        pDC->FillSolidRect(rect, GetPlannerHourLineColor(pView, TRUE, FALSE));
        return 0;
    }
    const COLORREF* c = m_clrPlannerTodayCaption;
    CVizoDrawManager dm(*pDC);
    CRect first = rect, second = rect;
    // The caption is cut across its longer side, and a square one is cut into left and right
    // halves. A caption 21 high and 10 wide gets a first half of 21 / 2 = 10 rows and a second of
    // 11. Both halves share the middle coordinate, so there is neither a gap nor an overlap.
    if (rect.Height() > rect.Width()) {
        first.bottom = second.top = rect.top + rect.Height() / 2;
        // Within each pair the colours run 1, 0 and 3, 2 here but 0, 1 and 2, 3 in the wide layout
        // below. The swap belongs to the changed direction flag, so the two have to be edited
        // together.
        dm.Fill4ColorsGradient(first, c[1], c[0], c[0], c[1], FALSE, 50);
        dm.Fill4ColorsGradient(second, c[3], c[2], c[2], c[3], FALSE, 50);
    } else {
        first.right = second.left = rect.left + rect.Width() / 2;
        dm.Fill4ColorsGradient(first, c[0], c[1], c[1], c[0], TRUE, 50);
        dm.Fill4ColorsGradient(second, c[2], c[3], c[3], c[2], TRUE, 50);
    }
    // The value 0xFF000000 means that there is no border colour. The frame comes after both
    // gradients because they fill the whole rectangle.
    if (m_clrPlannerTodayBorder != 0xFF000000u && !bNoLine) {
        CRect rectFrame = rect;
        // Outside the day view the frame is widened by one pixel on the left and on the right; its
        // height stays the same.
        if (!bDay)
            rectFrame.InflateRect(1, 0);
        pDC->Draw3dRect(rectFrame, m_clrPlannerTodayBorder, m_clrPlannerTodayBorder);
    }
    return 0;
}

COLORREF CVizoVisualManager2010::GridUnfocusedSelectionText(const CVizoGridCtrl* pCtrl) const
{
    // The control is dereferenced without a test, so callers must check it first, as the two grid
    // hooks below do.
    return pCtrl->m_bControlBarColors ? m_clrMenuBarBtnText : VIZOGetGlobalData().m_clrBtnText;
}

COLORREF CVizoVisualManager2010::OnFillGridItemBackground(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                          BOOL bSelected, BOOL bHighlighted, BOOL bUseCustomColour)
{
    // The base class does all the painting, and only the returned text colour may change. It is
    // replaced for a selected cell that isn't highlighted while the grid lacks the focus. The
    // grid's own m_bFocused decides that.
    const COLORREF clr = CVizoVisualManager2007::OnFillGridItemBackground(pCtrl, pDC, rect, bSelected, bHighlighted,
                                                                          bUseCustomColour);
    if (Draws() && pCtrl != nullptr && bSelected && !bHighlighted && !pCtrl->m_bFocused)
        return GridUnfocusedSelectionText(pCtrl);
    return clr;
}

COLORREF CVizoVisualManager2010::OnFillGridRowItemSelection(CVizoGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                            BOOL bSelected, BOOL bFocused)
{
    const COLORREF clr = CVizoVisualManager2007::OnFillGridRowItemSelection(pCtrl, pDC, rect, bSelected, bFocused);
    // Same rule as for a single cell, but a row has no highlight state to exclude. The bFocused
    // argument goes to the base class only; the choice of text colour reads the grid's flag.
    if (Draws() && pCtrl != nullptr && bSelected && !pCtrl->m_bFocused)
        return GridUnfocusedSelectionText(pCtrl);
    return clr;
}

COLORREF CVizoVisualManager2010::GetGridTreeLineColor(CVizoGridCtrl* pCtrl)
{
    // Only grids that follow the visual manager get special tree lines, and only in the silver and
    // black styles. Any other combination drops through to the 2007 colour at the end.
    if (Draws() && pCtrl != nullptr && pCtrl->IsVisualManagerMode()) {
        if (Style2010 == VS2010_Silver)
            return VIZOGetGlobalData().m_clrBarShadow;
        if (Style2010 == VS2010_Black)
            return m_clrFaceFinish;
    }
    return CVizoVisualManager2007::GetGridTreeLineColor(pCtrl);
}

void CVizoVisualManager2010::GetWinUITilesColors(CVizoWinUITilesColors& colors)
{
    // The base class supplies the complete set, and the code below replaces single brushes in it,
    // so this call has to come first.
    CVizoVisualManager2007::GetWinUITilesColors(colors);
    if (!Draws())
        return;
    // The black style's tiles are lighter than their second colour.
    if (Style2010 == VS2010_Black) {
        colors.brFrame.SetColor(CVizoColor(m_clrFaceStart, 1.0));
        colors.brFill.SetColor(CVizoColor(m_clrFaceFinish, 1.0));
    } else {
        // Outside the black style only the fill changes and the frame brush stays as the base
        // class left it.
        colors.brFill.SetColor(CVizoColor(m_clrFaceStart, 1.0));
    }
}

BOOL CVizoVisualManager2010::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    // There is no Draws() test, so the copy below is made whichever look filled the theme, and
    // also when the base call returns FALSE.
    const BOOL bResult = CVizoVisualManager2007::GetGridColorTheme(pCtrl, theme);
    // The selection takes the selected group rows' look.
    const VIZO_GRID_COLOR_DATA::ColorData& from = theme.m_GroupSelColors;
    // Both references point into the same theme, so the group colours must already be filled in
    // when they are copied. Just these four members are taken over; anything else in m_SelColors
    // keeps the base value.
    VIZO_GRID_COLOR_DATA::ColorData& to = theme.m_SelColors;
    to.m_clrBackground = from.m_clrBackground;
    to.m_clrText = from.m_clrText;
    to.m_clrGradient = from.m_clrGradient;
    to.m_clrBorder = from.m_clrBorder;
    return bResult;
}

CBrush& CVizoVisualManager2010::GetDialogBottomAreaBrush(CWnd* pWnd, COLORREF* pclrLine)
{
    if (!Draws())
        return CVizoVisualManager2007::GetDialogBottomAreaBrush(pWnd, pclrLine);
    // Calls the root manager directly and passes over the 2007 version. The line colour is set
    // after the call so that it replaces whatever the root wrote, and only if the caller asked for
    // one.
    CBrush& br = CVizoVisualManager::GetDialogBottomAreaBrush(pWnd, pclrLine);
    if (pclrLine != nullptr)
        *pclrLine = VIZOGetGlobalData().m_clrBarShadow;
    return br;
}

int CVizoVisualManager2010::MainButtonIndex(BOOL bDroppedDown, BOOL bPressed, BOOL bHot, BOOL bFocused,
                                            BOOL bDisabled)
{
    // The order of the tests sets the priority. A pressed button counts as down only while it is
    // also hot or focused: pressed alone and enabled, it falls through to 0. Dropped down gives 2
    // regardless of the other flags, and frame 3 is reached only by a disabled button that is
    // neither hot nor focused.
    if (bDroppedDown || (bPressed && (bHot || bFocused)))
        return 2;
    if (bHot || bFocused)
        return 1;
    return bDisabled ? 3 : 0;
}

void CVizoVisualManager2010::OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !Draws()) {
        CVizoVisualManager2007::OnDrawRibbonMainButton(pDC, pButton);
        return;
    }
    const BOOL bDisabled = pButton->IsDisabled();
    const int index = MainButtonIndex(pButton->IsDroppedDown(), pButton->IsPressed(), pButton->IsHighlighted(),
                                      pButton->IsFocused(), bDisabled);
    // A disabled button draws from m_ctrlRibbonBtnMain, while an enabled one takes whatever
    // renderer MainButtonRenderer picks.
    CVizoControlRenderer& renderer = bDisabled ? m_ctrlRibbonBtnMain : MainButtonRenderer();
    if (renderer.IsValid())
        renderer.Draw(pDC, pButton->GetRect(), index, 255);
}

void CVizoVisualManager2010::OnDrawRibbonMainButtonLabel(CDC* pDC, CVizoRibbonMainButton* pButton, CRect rect,
                                                         const CString& strLabel)
{
    // Goes straight to the root manager without asking Draws(), so the 2007 label drawing is
    // bypassed in both cases.
    CVizoVisualManager::OnDrawRibbonMainButtonLabel(pDC, pButton, rect, strLabel);
}

COLORREF CVizoVisualManager2010::OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive)
{
    // Paints from back to front: first the glow, then the tab image over it, then the separator.
    // The returned text colour uses the same state flags as the image, so the label matches the
    // frame that was drawn.
    if (pDC == nullptr || pTab == nullptr || !Draws())
        return CVizoVisualManager2007::OnDrawRibbonCategoryTab(pDC, pTab, bActive);
    CVizoRibbonBar* pBar = pTab->GetParentRibbonBar();
    const BOOL bMinimized = pBar != nullptr && pBar->IsMinimized();
    // 1. On a minimised ribbon the tab whose page is dropped is the active one.
    const BOOL bTabActive = bMinimized ? pTab->IsDroppedDown() : bActive;
    // Focus counts as hot only on a minimised ribbon. A dropped tab is excluded because it already
    // counts as the active one there.
    const BOOL bHot = (pTab->IsHighlighted() || (bMinimized && pTab->IsFocused())) && !pTab->IsDroppedDown();
    const BOOL bPressed = pTab->IsPressed();
    // 2. A context tab takes its colour's image and texts.
    CVizoControlRenderer* pRenderer = &m_ctrlRibbonCategoryTab;
    COLORREF clrText = m_clrRibbonCategoryText, clrHot = m_clrRibbonCategoryTextHighlighted;
    COLORREF clrActive = m_clrRibbonCategoryTextActive;
    const int color = pTab->GetContextColor();
    // Context colours count from 1 and the array from 0, so colour 1 uses entry 0. Anything
    // outside the range keeps the normal tab. If a colour's image is missing the tab keeps the
    // ordinary image but still takes the context texts.
    if (color >= 1 && color <= kContextColors) {
        XRibbonContextCategory& context = m_ctrlRibbonContextCategory[color - 1];
        if (context.m_ctrlTab.IsValid())
            pRenderer = &context.m_ctrlTab;
        clrText = context.m_clrText;
        clrHot = context.m_clrTextHighlighted;
        clrActive = context.m_clrTextActive;
    }
    CRect rect = pTab->GetRect();
    // The tab reaches one pixel further down than its own rectangle. The separator below takes
    // that pixel off again and ends where the tab's rectangle does.
    rect.bottom++;
    // The opacity is a percentage held between 0 and 100, and 0 turns the separator off
    // altogether. When drawing it is scaled to a byte: 50 becomes 50 * 255 / 100 = 127, and 100
    // becomes 255.
    const int separator = pBar != nullptr && m_ctrlRibbonCategoryTabSep.IsValid() && m_nType >= 20
                              ? std::clamp(pBar->m_nTabSeparatorOpacity, 0, 100)
                              : 0;
    // The separator is one pixel wide and sits just right of the tab's rectangle. Giving up the
    // first column keeps this tab from painting over the separator of a neighbour that ends where
    // it begins.
    if (separator > 0)
        rect.left++;
    if (bTabActive && !bMinimized && color >= 1 && color <= kContextColors) {
        // The glow keeps its width, centred on a wider tab, raised by half the tab.
        CVizoControlRenderer& glow = m_ContextCategoryExtra[color - 1].m_ctrlTabGlow;
        if (glow.IsValid()) {
            CRect rectGlow = rect;
            const int w = glow.GetParams().m_rectImage.Width();
            // For a tab 100 wide and a glow image 60 wide, left moves by (100 - 60) / 2 = 20 and
            // the glow stays 60 wide. On a narrower tab it is drawn at the tab's width.
            if (w < rectGlow.Width()) {
                rectGlow.left += (rectGlow.Width() - w) / 2;
                rectGlow.right = rectGlow.left + w;
            }
            rectGlow.OffsetRect(0, -rect.Height() / 2);
            glow.Draw(pDC, rectGlow, 0, 255);
        }
    }
    // 3. An idle inactive tab draws no image; the active one frame 2 (no
    // ribbon here sets a negative tab state, which would take frame 1).
    if (bTabActive || bHot || bPressed) {
        if (pRenderer->IsValid())
            pRenderer->Draw(pDC, rect, bTabActive ? 2 : 0, 255);
    }
    // 4.
    if (separator > 0)
        m_ctrlRibbonCategoryTabSep.Draw(pDC, CRect(rect.right, rect.top, rect.right + 1, rect.bottom - 1), 0,
                                        static_cast<BYTE>(std::min(separator * 255 / 100, 255)));
    // Without a separate active colour, the active tab borrows the hot colour and a hot inactive
    // tab keeps the normal one. With an active colour, all three states differ.
    if (clrActive == kNone)
        return bTabActive ? clrHot : clrText;
    return bTabActive ? clrActive : (bHot ? clrHot : clrText);
}

COLORREF CVizoVisualManager2010::OnFillRibbonBackstageLeftPane(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !Draws())
        return CVizoVisualManager2007::OnFillRibbonBackstageLeftPane(pDC, rect);
    // A missing image only leaves the pane unpainted; the text colour is returned either way.
    if (m_ctrlRibbonBackstagePanelBack.IsValid())
        m_ctrlRibbonBackstagePanelBack.Draw(pDC, rect, 0, 255);
    return GetRibbonBackstageLeftPaneTextColor();
}

COLORREF CVizoVisualManager2010::OnDrawRibbonPanel(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect, CRect rectCaption)
{
    if (pDC == nullptr || pPanel == nullptr || !Draws())
        return CVizoVisualManager2007::OnDrawRibbonPanel(pDC, pPanel, rect, rectCaption);
    CVizoRibbonBar* pBar = pPanel->GetParentRibbonBar();
    // 1.
    if (pPanel->IsMainPanel()) {
        // In backstage mode the 2007 code handles the main panel. Otherwise the image is drawn
        // larger than the panel by the popup menu's border on all sides, so that it reaches under
        // that border.
        if (pBar != nullptr && pBar->IsBackstageMode())
            return CVizoVisualManager2007::OnDrawRibbonPanel(pDC, pPanel, rect, rectCaption);
        const int border = GetPopupMenuBorderSize();
        rect.InflateRect(border, border);
        if (m_ctrlRibbonMainPanel.IsValid())
            m_ctrlRibbonMainPanel.Draw(pDC, rect, 0, 255);
        return m_clrRibbonEditText;
    }
    // 2.
    const BOOL bHighlighted = pPanel->IsHighlighted();
    COLORREF clrText = bHighlighted ? m_clrRibbonEditTextHighlighted : m_clrRibbonEditText;
    CVizoRibbonPanelMenuBar* pMenuBar = pPanel->GetParentMenuBar();
    // A collapsed panel, a panel shown in its own popup bar and an empty rectangle get no
    // background here. The caller still needs the text colour, which is why it is chosen before
    // this test.
    if (pPanel->IsCollapsed() || (pMenuBar != nullptr && pMenuBar->GetPanel() == pPanel) || rect.IsRectEmpty())
        return clrText;
    // 3.
    CVizoControlRenderer* pRenderer = &m_ctrlRibbonPanelBackFull;
    CVizoBitmapCache* pCache = &m_cacheRibbonPanelBack;
    const CVizoRibbonCategory* pCategory = pPanel->GetParentCategory();
    const int color = pCategory != nullptr ? pCategory->GetTabColor() : 0;
    // The panels of a minimised ribbon's popup keep the plain look even if their category has a
    // context colour.
    const BOOL bMinimizedPopup = pMenuBar != nullptr && pBar != nullptr && pBar->IsMinimized();
    // Renderer and cache are switched together. The cache is searched by size only, so a context
    // image stored in the shared cache could later be drawn for a panel of another colour with the
    // same height.
    if (color >= 1 && color <= kContextColors && !bMinimizedPopup) {
        XContextCategoryExtra& extra = m_ContextCategoryExtra[color - 1];
        if (extra.m_ctrlPanel.IsValid()) {
            pRenderer = &extra.m_ctrlPanel;
            pCache = &extra.m_cachePanel;
        }
        clrText = bHighlighted ? m_clrRibbonContextPanelTextHighlighted : m_clrRibbonContextPanelText;
    }
    if (!pRenderer->IsValid())
        return clrText;
    // 4. The whole panel at once, through the cache by (image width, height).
    const int index = bHighlighted ? 1 : 0;
    const CVizoControlRendererParams& params = pRenderer->GetParams();
    // The key holds the image's own width and not the panel's. Panels of the same height can
    // therefore share one bitmap, with the difference in width made up when it is drawn.
    const CSize size(params.m_rectImage.Width(), rect.Height());
    // A negative index means the size isn't cached yet. If caching fails as well, the item stays
    // null and the panel is drawn directly below.
    int nItem = pCache->FindIndex(size);
    if (nItem < 0)
        nItem = pCache->Cache(size, *pRenderer);
    CVizoBitmapCache::CBitmapCacheItem* pItem = nItem >= 0 ? pCache->GetItem(nItem) : nullptr;
    // The cached bitmap can be widened but not narrowed. With an image 60 wide, a panel of 200
    // uses the cache, while a panel of 40 goes to the renderer.
    if (pItem != nullptr && rect.Width() >= size.cx) {
        // The left and right side widths mark the parts that DrawY treats separately from the
        // middle. An image without sides uses its corners instead.
        const CRect& sides = params.m_rectSides.IsRectNull() ? params.m_rectCorners : params.m_rectSides;
        pItem->DrawY(pDC, rect, index, sides.left, sides.right);
    } else {
        pRenderer->Draw(pDC, rect, index, 255);
    }
    return clrText;
}

COLORREF CVizoVisualManager2010::OnFillRibbonPanelCaption(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect)
{
    // This hook paints nothing and doesn't call the base class. The global data is asked for only
    // once it has been built; before that the member colour is used.
    if (!Draws())
        return VIZOIsGlobalDataBuilt() ? VIZOGetGlobalData().m_clrCaptionText : m_clrRibbonPanelCaptionText;
    return m_clrRibbonPanelCaptionText;
}

int CVizoVisualManager2010::OnDrawRibbonPaletteIconGlyph(CDC* pDC, CVizoRibbonPaletteButton* pButton, int nImageID,
                                                         CRect rect)
{
    if (pDC == nullptr || !Draws())
        return CVizoVisualManager2007::OnDrawRibbonPaletteIconGlyph(pDC, pButton, nImageID, rect);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    // Disabled glyphs are grey in the black style and light grey in the others, while enabled ones
    // stay black.
    if (pButton != nullptr && pButton->IsDisabled())
        state = Style2010 == VS2010_Black ? CVizoMenuImages::ImageGray : CVizoMenuImages::ImageLtGray;
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, state);
    return 1;
}

void CVizoVisualManager2010::OnDrawRibbonContextCaptionText(CDC* pDC, CVizoRibbonContextCaption* pContextCaption,
                                                            const CString& strText, CRect rect, BOOL bOnGlass,
                                                            BOOL bActiveFrame)
{
    if (pDC == nullptr || !Draws()) {
        CVizoVisualManager2007::OnDrawRibbonContextCaptionText(pDC, pContextCaption, strText, rect, bOnGlass,
                                                               bActiveFrame);
        return;
    }
    // DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX shows an ampersand in the
    // caption as it is, and text that is too long ends in an ellipsis.
    const UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    // A grey shadow one pixel down and right, white over it.
    const COLORREF shadow = RGB(100, 100, 100);
    CRect rectShadow(rect);
    rectShadow.OffsetRect(1, 1);
    // The glass route hands its colours over as arguments, so no text state has to be saved. In
    // both routes the shadow comes first, because the white text must cover it.
    if (bOnGlass) {
        OnDrawTextOnGlass(pDC, strText, rectShadow, nFormat, 0, shadow);
        OnDrawTextOnGlass(pDC, strText, rect, nFormat, 0, RGB(255, 255, 255));
        return;
    }
    // The old text colour and background mode are put back at the end, since the device context
    // belongs to the caller. The transparent mode keeps the second text from blotting out the
    // shadow with a background box.
    const COLORREF clrOld = pDC->SetTextColor(shadow);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CString text(strText);
    pDC->DrawText(text, rectShadow, nFormat);
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->DrawText(text, rect, nFormat);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

BOOL CVizoVisualManager2010::IsRibbonStatusBarImageWhite(CVizoBaseRibbonElement* pElement)
{
    // In the black style an idle image is white, a highlighted one isn't, and a highlighted but
    // disabled one is white again. Checked or dropped elements go to the 2007 answer.
    if (Draws() && Style2010 == VS2010_Black && pElement != nullptr && !pElement->IsChecked() &&
        !pElement->IsDroppedDown())
        return !pElement->IsHighlighted() || pElement->IsDisabled();
    return CVizoVisualManager2007::IsRibbonStatusBarImageWhite(pElement);
}

int CVizoVisualManager2010::BackstagePushIndex(BOOL bEnabled, BOOL bChecked, BOOL bDefault, BOOL bHot,
                                               BOOL bFocused, BOOL bPushed)
{
    // Disabled wins over all the other flags and gives the last frame, 6.
    if (!bEnabled)
        return 6;
    int index = 0;
    if (bChecked)
        index = 3;
    else if (bDefault && !bFocused && !bHot)
        index = 5;
    // A plain button goes from 0 to 1 when hot, a checked one from 3 to 4, and pushed while hot
    // gives 2 for both. The default frame 5 is set only when the button is neither hot nor
    // focused, so the + 1 can't turn it into the disabled frame 6.
    if (bHot || bFocused)
        index = bPushed && bHot ? 2 : index + 1;
    return index;
}

BOOL CVizoVisualManager2010::OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText)
{
    if (pDC == nullptr || pButton == nullptr || !Draws() || !pButton->m_bBackstageMode ||
        !m_ctrlRibbonBackstageBtnPush.IsValid())
        return CVizoVisualManager2007::OnDrawButtonFace(pDC, rect, pButton, clrText);
    const HWND hwnd = pButton->GetSafeHwnd();
    // A button without a window counts as disabled and unfocused, so it is drawn with frame 6.
    const BOOL bEnabled = hwnd != nullptr && pButton->IsWindowEnabled();
    const BOOL bFocused = hwnd != nullptr && ::GetFocus() == hwnd;
    const BOOL bHot = pButton->IsHighlighted();
    // The parent's background goes first, so it shows wherever the button image leaves something
    // uncovered.
    if (hwnd != nullptr)
        pButton->DrawParentBackground(pDC, rect);
    const int index = BackstagePushIndex(bEnabled, pButton->IsChecked(), pButton->IsDefaultButton(FALSE), bHot,
                                         bFocused, pButton->m_bPushed);
    m_ctrlRibbonBackstageBtnPush.Draw(pDC, rect, index, 255);
    // clrText is changed only for a disabled, hot or focused button. In the idle state the
    // caller's value stands.
    if (!bEnabled)
        clrText = m_clrToolBarBtnTextDisabled;
    else if (bHot || bFocused)
        clrText = m_clrToolBarBtnTextHighlighted;
    return TRUE;
}

COLORREF CVizoVisualManager2010::GetTabCtrlBackgroundColor(CVizoTabCtrl* pTab)
{
    // Only the black style has its own answer here; the others share the 2007 colour.
    if (Draws() && Style2010 == VS2010_Black)
        return VIZOGetGlobalData().m_clrBarFace;
    return CVizoVisualManager2007::GetTabCtrlBackgroundColor(pTab);
}

COLORREF CVizoVisualManager2010::GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab)
{
    if (!Draws())
        return CVizoVisualManager2007::GetTabCtrlActiveTabColor(pTab);
    return Style2010 == VS2010_Silver ? VIZOGetGlobalData().m_clrBarHilite : m_clrFaceStart;
}

int CVizoVisualManager2010::OnDrawRibbonMinimizeButton(CDC* pDC, CVizoRibbonMinimizeButton* pButton,
                                                       BOOL bMinimized)
{
    // Without an icon the drawing falls back to the XP version, while GetRibbonMinimizeButtonSize
    // falls back to 2007. Both test for the icon, so the reserved size and the image shown go
    // together.
    if (pDC == nullptr || pButton == nullptr || !Draws() || m_RibbonBtnMinimizeIcon.GetCount() == 0)
        return CVizoVisualManagerXP::OnDrawRibbonMinimizeButton(pDC, pButton, bMinimized);
    // The second image is used only if the set really has one; otherwise a minimised ribbon shows
    // the first. A disabled button is drawn at about half opacity, 128 of 255.
    const int index = bMinimized && m_RibbonBtnMinimizeIcon.GetCount() > 1 ? 1 : 0;
    m_RibbonBtnMinimizeIcon.DrawEx(pDC, pButton->GetRect(), index, CVizoToolBarImages::ImageAlignHorzCenter,
                                   CVizoToolBarImages::ImageAlignVertCenter, CRect(0, 0, 0, 0),
                                   pButton->IsDisabled() ? 128 : 255);
    return 1;
}

CSize CVizoVisualManager2010::GetRibbonMinimizeButtonSize()
{
    if (!Draws() || m_RibbonBtnMinimizeIcon.GetCount() == 0)
        return CVizoVisualManager2007::GetRibbonMinimizeButtonSize();
    const CSize size = m_RibbonBtnMinimizeIcon.GetImageSize();
    // The icon is centred when drawn, so the four extra pixels leave two free on its left and two
    // on its right.
    return CSize(size.cx + 4, size.cy);
}

void CVizoVisualManager2010::OnDrawRibbonPanelSeparator(CDC* pDC, CVizoRibbonPanel* pPanel, CRect rect,
                                                        BOOL bIsVert, BOOL bIsLast)
{
    if (!Draws()) {
        CVizoVisualManager2007::OnDrawRibbonPanelSeparator(pDC, pPanel, rect, bIsVert, bIsLast);
        return;
    }
    // The same image serves for all separators: bIsVert and bIsLast matter only to the 2007
    // fallback.
    if (pDC != nullptr && m_ctrlRibbonBtnGroupSeparator.IsValid())
        m_ctrlRibbonBtnGroupSeparator.Draw(pDC, rect, 0, 255);
}

void CVizoVisualManager2010::OnDrawRibbonBarFrame(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !Draws()) {
        CVizoVisualManager2007::OnDrawRibbonBarFrame(pDC, rect);
        return;
    }
    // The gradient starts from the main button's colour, or from kTintSource if none is set. The
    // top line is drawn afterwards because the gradient fills the whole rectangle.
    const COLORREF clrStart = m_clrMainButton != kNone ? m_clrMainButton : kTintSource;
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rect, clrStart, m_barBackColor, FALSE);
    dm.DrawLine(rect.left, rect.top, rect.right, rect.top, VIZOGetGlobalData().m_clrBarDkShadow);
}

CFont* CVizoVisualManager2010::GetRibbonButtonFont()
{
    // The font belongs to the global data; callers get only a pointer to it and must not delete
    // it.
    return &VIZOGetGlobalData().m_fontRegular;
}

// ---- backstage, grouped buttons, tab row, context captions, popups ----

BOOL CVizoVisualManager2010::IsBackstageElement(const CVizoBaseRibbonElement* pElement)
{
    if (pElement == nullptr)
        return FALSE;
    // Either owner is enough, since an element may have a panel, a menu bar, both or neither.
    const CVizoRibbonPanel* pPanel = pElement->GetParentPanel();
    const CVizoRibbonPanelMenuBar* pMenuBar = pElement->GetParentMenuBar();
    return (pPanel != nullptr && pPanel->IsBackstageView()) || (pMenuBar != nullptr && pMenuBar->IsBackstageView());
}

BOOL CVizoVisualManager2010::IsBackstageViewButton(const CVizoBaseRibbonElement* pElement)
{
    // A view button is a backstage element whose companion is a backstage form. The first test
    // also rejects a null element, so it has to stay ahead of the companion calls.
    return IsBackstageElement(pElement) && pElement->GetCompanionElement() != nullptr &&
           pElement->GetCompanionElement()->IsKindOf(RUNTIME_CLASS(CVizoRibbonBackstageViewItemForm));
}

BOOL CVizoVisualManager2010::IsBackstageControl(CWnd* pWnd)
{
    // The dynamic casts give null for a null window, which then falls through to FALSE. Windows of
    // other classes aren't backstage controls, whatever their parent is.
    if (auto* pStatic = dynamic_cast<CVizoStatic*>(pWnd))
        return pStatic->m_bBackstageMode;
    if (auto* pButton = dynamic_cast<CVizoButton*>(pWnd))
        return pButton->m_bBackstageMode;
    if (auto* pList = dynamic_cast<CVizoListBox*>(pWnd))
        return pList->IsBackstageMode();
    return FALSE;
}

COLORREF CVizoVisualManager2010::OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton)
{
    // There are three routes from here: backstage elements, buttons in a group, and the rest,
    // which goes back to 2007 together with the edits.
    if (pDC == nullptr || pButton == nullptr || !Draws() || pButton->IsKindOf(RUNTIME_CLASS(CVizoRibbonEdit)))
        return CVizoVisualManager2007::OnFillRibbonButton(pDC, pButton);
    const RibbonButtonState s = RibbonButtonStateOf(*pButton);
    const CRect rect = pButton->GetRect();
    if (IsBackstageElement(pButton)) {
        const BOOL bView = IsBackstageViewButton(pButton);
        // An index of -1 means that no image is drawn and only the text colour is returned, as for
        // an idle button.
        int index = -1;
        COLORREF clrText = m_clrRibbonBackstageText;
        // Here a focused disabled button stays disabled.
        if (pButton->IsDisabled()) {
            index = pButton->IsFocused() ? 2 : -1;
            clrText = m_clrRibbonBackstageTextDisabled;
        } else if (bView && (s.checked || s.ownChecked)) {
            index = 1;
            clrText = m_clrRibbonBackstageTextActive;
        } else if (s.pressed) {
            index = 1;
            clrText = m_clrRibbonBackstageTextActive;
        } else if (s.focused || s.hot) {
            index = 0;
            clrText = m_clrRibbonBackstageTextHighlighted;
        }
        // View buttons and other backstage buttons have different renderers but use the same index
        // numbers.
        CVizoControlRenderer& renderer = BackstageRenderer(bView);
        if (index >= 0 && renderer.IsValid())
            renderer.Draw(pDC, rect, static_cast<UINT>(index), 255);
        if (bView && !pButton->IsDisabled() && (s.checked || s.ownChecked) && m_RibbonBackstageViewIcon.GetCount() > 0)
            m_RibbonBackstageViewIcon.DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzRight,
                                             CVizoToolBarImages::ImageAlignVertCenter);
        return clrText;
    }
    // Position 0 means that the button isn't part of a group.
    if (pButton->GetGroupPosition() == 0)
        return CVizoVisualManager2007::OnFillRibbonButton(pDC, pButton);
    // In a group every button takes the single-position images.
    if (!pButton->m_rectMenu.IsRectEmpty() && pButton->HasMenu()) {
        // A split button is drawn as two pieces with separate indexes, x for the command and y for
        // the menu. The command piece ends where the menu begins: for a button from 0 to 50 with
        // its menu at 36, it covers 0 to 36. With m_bVertSplit the same cut is made from top to
        // bottom.
        const CPoint index = RibbonGroupMenuIndexes(s, m_nType);
        CRect rectCommand = rect;
        if (pButton->m_bVertSplit)
            rectCommand.bottom = pButton->m_rectMenu.top;
        else
            rectCommand.right = pButton->m_rectMenu.left;
        DrawRibbonCached(pDC, m_ctrlRibbonBtnGroupMenu_F[0], m_cacheRibbonBtnGroupMenu_F[0], rectCommand, index.x);
        DrawRibbonCached(pDC, m_ctrlRibbonBtnGroupMenu_L[1], m_cacheRibbonBtnGroupMenu_L[1], pButton->m_rectMenu,
                         index.y);
        return kNone;
    }
    DrawRibbonCached(pDC, m_ctrlRibbonBtnGroup_S, m_cacheRibbonBtnGroup_S, rect, RibbonGroupIndex(s));
    if (s.disabled)
        return m_clrRibbonBarBtnTextDisabled;
    // The highlighted text colour belongs to the group image. If that image isn't available the
    // plain button text is used.
    if (m_ctrlRibbonBtnGroup_S.IsValid())
        return m_clrRibbonBarBtnTextHighlighted;
    return m_clrRibbonBarBtnText;
}

COLORREF CVizoVisualManager2010::GetRibbonEditBackgroundColor(CVizoRibbonEdit* pEdit, BOOL bHighlighted,
                                                              BOOL bDisabled)
{
    // IsBackstageElement answers FALSE for a null edit, so that case goes to the base class. In
    // the backstage only bDisabled matters, and a highlighted edit looks like an idle one.
    if (!Draws() || !IsBackstageElement(pEdit))
        return CVizoVisualManager2007::GetRibbonEditBackgroundColor(pEdit, bHighlighted, bDisabled);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    return bDisabled ? gd.m_clrBtnFace : gd.m_clrBarWindow;
}

void CVizoVisualManager2010::OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect)
{
    // The backstage view covers its category: nothing under it.
    if (Draws() && pCategory != nullptr && pCategory->GetParentRibbonBar() != nullptr &&
        pCategory->GetParentRibbonBar()->GetBackstageCategory() == pCategory)
        return;
    CVizoVisualManager2007::OnDrawRibbonCategory(pDC, pCategory, rect);
}

void CVizoVisualManager2010::OnDrawRibbonBarTopArea(CDC* pDC, CVizoRibbonBar* pBar, CRect rectTop, CRect rectTabs,
                                                    CRect rectCaption, BOOL bIsQATOnTop)
{
    if (pDC == nullptr || pBar == nullptr || !Draws() || rectTabs.IsRectEmpty()) {
        CVizoVisualManager2007::OnDrawRibbonBarTopArea(pDC, pBar, rectTop, rectTabs, rectCaption, bIsQATOnTop);
        return;
    }
    // In the scenic look only a strip along the bottom of the tab row is drawn, as high as its
    // image: an image 3 high covers bottom - 3 to bottom. The function ends here even if the image
    // is missing, so the caption fill below isn't used in its place.
    if (pBar->IsScenicLook() && pBar->GetMainButton() != nullptr) {
        const int cy = m_ctrlRibbonCategoryTabFrame.GetParams().m_rectImage.Height();
        if (m_ctrlRibbonCategoryTabFrame.IsValid() && cy > 0)
            m_ctrlRibbonCategoryTabFrame.Draw(pDC, CRect(rectTabs.left, rectTabs.bottom - cy, rectTabs.right,
                                                         rectTabs.bottom),
                                              0, 255);
        return;
    }
    if (m_ctrlMainBorderCaption.IsValid())
        m_ctrlMainBorderCaption.FillInterior(pDC, rectTabs, 1, 255);
}

COLORREF CVizoVisualManager2010::OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption)
{
    // The 2007 caption is drawn first, and the 2010 look only adds a separator below it. The text
    // colour from this call is returned on all paths.
    const COLORREF clrText = CVizoVisualManager2007::OnDrawRibbonContextCaption(pDC, pContextCaption);
    if (pDC == nullptr || pContextCaption == nullptr || !Draws())
        return clrText;
    const int color = pContextCaption->GetColor();
    CVizoRibbonBar* pBar = pContextCaption->GetParentRibbonBar();
    const int right = pContextCaption->GetRightTabX();
    // The separator needs a valid colour, a right tab edge and a tab row with some height. The
    // range test on the colour also protects the array index that follows.
    if (color < 1 || color > kContextColors || right <= 0 || pBar == nullptr || pBar->GetTabsHeight() <= 0)
        return clrText;
    CVizoControlRenderer& separator = m_ContextCategoryExtra[color - 1].m_ctrlSeparator;
    const CRect rect = pContextCaption->GetRect();
    // The strip begins where the caption ends and runs down through the tab row. With a caption
    // bottom at 20 and tabs 24 high, it covers 20 to 44.
    if (separator.IsValid())
        separator.Draw(pDC, CRect(rect.left, rect.bottom, right, rect.bottom + pBar->GetTabsHeight()), 0, 255);
    return clrText;
}

int CVizoVisualManager2010::GetRibbonPopupPanelMargin(CVizoPopupMenu* pMenu)
{
    auto* pPanelMenu = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pMenu);
    CVizoRibbonPanel* pPanel = pPanelMenu != nullptr ? pPanelMenu->GetPanel() : nullptr;
    // Menus that aren't ribbon panel menus, and those whose panel is missing or collapsed, get no
    // margin. There is no Draws() test, so the answer doesn't depend on the look being active.
    if (pPanel == nullptr || pPanel->IsCollapsed())
        return 0;
    return pPanel->IsScenicLook() ? 2 : 4;
}

void CVizoVisualManager2010::OnDrawOwnControlBorder(CDC* pDC, CWnd* pWnd, CRect rect)
{
    if (pDC == nullptr || !Draws() || !IsBackstageControl(pWnd)) {
        CVizoVisualManager2007::OnDrawOwnControlBorder(pDC, pWnd, rect);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    // Clears the control to white first, because the separator drawn next covers only a line
    // through the middle.
    if (pWnd->GetSafeHwnd() != nullptr)
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
    // Backstage controls get a line in place of a border, and a square control counts as wide. For
    // a height of 9 the line lies at top + 4 and is one pixel high; a height of 1 is left where it
    // is. Taller controls get the vertical image, stretched over the full height.
    if (rect.Width() >= rect.Height()) {
        CRect strip = rect;
        if (strip.Height() > 1)
            strip.top += strip.Height() / 2;
        strip.bottom = strip.top + 1;
        TileBackstageSeparator(pDC, strip);
    } else if (m_RibbonBackstageSeparatorV.GetCount() > 0) {
        const int x = rect.left + rect.Width() / 2;
        m_RibbonBackstageSeparatorV.DrawEx(pDC, CRect(x, rect.top, x + 1, rect.bottom), 0,
                                           CVizoToolBarImages::ImageAlignHorzCenter,
                                           CVizoToolBarImages::ImageAlignVertStretch);
    }
}

void CVizoVisualManager2010::OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    // Only buttons on the Outlook bar's toolbar are handled here. A null button gives a null
    // parent and so takes the 2007 route before anything is read from the button.
    CWnd* pBar = pButton != nullptr ? pButton->GetParentWnd() : nullptr;
    if (pDC == nullptr || !Draws() || pBar == nullptr || !pBar->IsKindOf(RUNTIME_CLASS(CVizoOutlookBarToolBar)) ||
        !m_ctrlOutlookWndPageBtn.IsValid()) {
        CVizoVisualManager2007::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    const BOOL bChecked = (pButton->m_nStyle & TBBS_VIZO_CHECKED) != 0;
    // Checked wins over pressed. In state 2 the frame is 3 for checked, 4 for pressed and 1
    // otherwise; in other states only a checked button has a frame. An index still at -1 draws
    // nothing.
    int index = -1;
    if (state == 2)
        index = bChecked ? 3 : (pButton->m_nStyle & TBBS_VIZO_PRESSED) ? 4 : 1;
    else if (bChecked)
        index = 3;
    if (index < 0)
        return;
    // The image leaves two pixels free at the top and bottom of the button but uses its full
    // width.
    rect.DeflateRect(0, 2);
    m_ctrlOutlookWndPageBtn.Draw(pDC, rect, static_cast<UINT>(index), 255);
}
