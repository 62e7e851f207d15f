// The VS2010 look of menus, toolbar buttons, edits, combo boxes, buttons,
// group boxes and breadcrumbs: pale gold hot and pressed fills in a rounded
// gold border, and the open menu-bar item joined to its popup menu.
#include "VizoVisualManagerVS2010.h"

#include "VizoBreadcrumb.h"
#include "VizoButton.h"
#include "VizoCustomizeButton.h"
#include "VizoCustomizeMenuButton.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGroup.h"
#include "VizoMenuBar.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarMenuButton.h"

#include "DC.h"
#include "Pen.h"
#include "Rgn.h"

#include <algorithm>

namespace {

constexpr UINT kStyleChecked = 0x10000;  // TBBS_CHECKED
constexpr UINT kStyleDisabled = 0x40000; // TBBS_DISABLED

// A null button, or a button without a parent window, counts as not being on a popup menu bar.
BOOL IsOnPopupMenuBar(const CVizoToolbarButton* pButton)
{
    CWnd* pParent = pButton ? pButton->GetParentWnd() : nullptr;
    return pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar));
}

// Both the button class and the parent class must match. Callers rely on this: a TRUE result means
// that the button is not null and can be downcast to CVizoToolbarMenuButton.
BOOL IsMenuBarItem(const CVizoToolbarButton* pButton)
{
    CWnd* pParent = pButton ? pButton->GetParentWnd() : nullptr;
    return pButton && pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton)) && pParent &&
           pParent->IsKindOf(RUNTIME_CLASS(CVizoMenuBar));
}

void FrameOneColor(CDC* pDC, CRect rect, COLORREF clr)
{
    // Plain GDI calls do not write a proper alpha channel, which glass needs, so on glass the draw
    // manager does the work.
    if (CVizoVisualManager::IsDrawOnGlass()) {
        CVizoDrawManager dm(*pDC);
        // The value -1 marks the part that is not wanted: the fill here, the border in
        // FillOneColor.
        dm.DrawRect(rect, static_cast<COLORREF>(-1), clr);
        return;
    }
    pDC->Draw3dRect(rect, clr, clr);
}

// The colour is used on glass and the brush off glass, so the caller must pass a matching pair;
// otherwise the same button would change colour between the two.
void FillOneColor(CDC* pDC, CRect rect, COLORREF clr, CBrush& brush)
{
    if (CVizoVisualManager::IsDrawOnGlass()) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, clr, static_cast<COLORREF>(-1));
        return;
    }
    pDC->FillRect(rect, &brush);
}

// A rounded outline with no fill.
void RoundFrame(CDC* pDC, CRect rect, COLORREF clr, int nCorner)
{
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // RoundRect also fills its inside with the selected brush. The null brush prevents that, as it
    // would paint over the interior drawn just before.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(rect, CPoint(nCorner, nCorner));
    // Both objects go back in the reverse order, and the local pen must be out of the DC before it
    // is destroyed on return.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// A rounded rectangle with a fill.
void RoundBox(CDC* pDC, CRect rect, CBrush* pBrush, CPen* pPen)
{
    // Pen and brush stay the property of the caller and are only borrowed for this one call. The
    // pixels outside the rounded corners are not touched, so whatever lies behind must be painted
    // beforehand.
    CBrush* pOldBrush = pDC->SelectObject(pBrush);
    CPen* pOldPen = pDC->SelectObject(pPen);
    pDC->RoundRect(rect, CPoint(5, 5));
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

} // namespace

// There is no colour mode test here; the methods that call this have already sent reduced colours
// to the base class. An empty rectangle or a null DC draws nothing.
void CVizoVisualManagerVS2010::FillHotArea(CDC* pDC, CRect rect)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    CVizoDrawManager dm(*pDC);
    dm.Fill4ColorsGradient(rect, m_clrHotFinish, m_clrHotFinish, m_clrHotStart, m_clrHotStart, TRUE, 50);
}

// The brush is recognised by its address and not by its colour. Only the manager's own highlight
// brushes get the special fills; another brush of the same colour goes to the base class. So does
// any call without a button, which is how the drop-down, push button and breadcrumb code below
// uses it.
void CVizoVisualManagerVS2010::FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton)
{
    if (IsReducedColorMode() || !pDC || !pButton || IsOnPopupMenuBar(pButton)) {
        CVizoVisualManagerVS2008::FillAreaWithBrush(pDC, rect, pBrush, pButton);
        return;
    }
    if (pBrush == &m_highlightBrush) {
        // The brush only says which state is wanted. The paint itself is the hot gradient and not
        // the solid colour of the brush.
        FillHotArea(pDC, rect);
    } else if (pBrush == &m_highlightPressedBrush) {
        FillOneColor(pDC, rect, m_highlightPressedColor, m_highlightPressedBrush);
    } else if (pBrush == &m_highlightCheckedBrush) {
        // Off glass a checked button shows the hot colour, not the checked one.
        if (IsDrawOnGlass())
            FillOneColor(pDC, rect, m_highlightCheckedColor, m_highlightCheckedBrush);
        else
            pDC->FillRect(rect, &m_highlightBrush);
    } else {
        CVizoVisualManagerVS2008::FillAreaWithBrush(pDC, rect, pBrush, pButton);
    }
}

void CVizoVisualManagerVS2010::OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (IsReducedColorMode() || !pDC || !pButton) {
        CVizoVisualManagerVS2008::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // This is null for buttons of other classes, but not inside the menu-bar branch, because
    // IsMenuBarItem has already checked the class.
    auto* pMenuButton = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pButton);
    if (IsMenuBarItem(pButton) && !pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton))) {
        // In any state other than 1 or 2 the item is left unpainted, so the menu bar behind it
        // shows through.
        if (state != 1 && state != 2)
            return;
        // An item may report itself dropped down without having a popup; it is then painted as hot
        // and not as open, and its popup is not used.
        CVizoPopupMenu* pPopup = pMenuButton->GetPopupMenu();
        const BOOL bDropped = pMenuButton->IsDroppedDown() && pPopup;
        if (m_connectMenuToButton && bDropped) {
            // The edges move toward the menu so the two join.
            switch (pPopup->GetDropDirection()) {
            // For a button at (10, 0, 60, 20) the fill becomes (11, 1, 60, 22), and the frame
            // drawn later (10, 0, 60, 22). Its bottom line falls on row 21, below the button's
            // last row 19, so the side facing the menu stays open.
            case 1: rect.left++; rect.top++; rect.bottom += 2; break;
            // The same idea turned upward: (10, 0, 60, 20) becomes (11, -2, 60, 19), which puts
            // the top line of the frame above the button. The next two cases do this for the right
            // and the left side.
            case 2: rect.left++; rect.top -= 2; rect.bottom--; break;
            case 3: rect.left++; rect.top++; rect.right += 2; rect.bottom--; break;
            case 4: rect.left -= 2; rect.top++; rect.right--; rect.bottom--; break;
            default: rect.DeflateRect(1, 1); break;
            }
        } else {
            // An item that is hot, or open but not to be connected, is closed on all four sides.
            rect.DeflateRect(1, 1);
        }
        // A very small button can be used up by the insets above, and then there is nothing to
        // fill or frame.
        if (rect.IsRectEmpty())
            return;
        {
            // The caller's clip stays: the rounded region only narrows it.
            CRgn rgn;
            rgn.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, 3, 3);
            // The saved state brings the caller's clip back after the fill. The frame lies partly
            // outside the rounded region, so drawing it before RestoreDC would cut off its left
            // and top lines.
            const int nSaved = pDC->SaveDC();
            pDC->SelectClipRgn(&rgn, RGN_AND);
            if (bDropped)
                FillOneColor(pDC, rect, m_clrPaleFace, m_brPaleFace);
            else
                FillHotArea(pDC, rect);
            pDC->RestoreDC(nSaved);
        }
        // The frame starts one pixel to the left of and above the fill, so that it surrounds it.
        // With a closed button at (10, 0, 60, 20) the fill is (11, 1, 59, 19) and the frame (10,
        // 0, 59, 19), whose right line covers the last filled column, 58.
        rect.left--;
        rect.top--;
        RoundFrame(pDC, rect, bDropped ? m_menuBorderColor : m_highlightBorderColor, 5);
        return;
    }
    // An open menu button outside the menu bar looks pressed whatever the state argument says.
    if (pMenuButton && pMenuButton->IsDroppedDown() && !IsOnPopupMenuBar(pButton)) {
        ExtendHighlightToPopupMenu(pMenuButton, rect);
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, pButton);
        return;
    }
    CVizoVisualManagerVS2008::OnFillButtonInterior(pDC, pButton, rect, state);
}

// For menu-bar items OnFillButtonInterior already chose between the menu border and the highlight
// border, so a second border here would be drawn over that choice.
void CVizoVisualManagerVS2010::OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    // The menu-bar item's frame is part of its interior.
    if (!IsReducedColorMode() && IsMenuBarItem(pButton))
        return;
    CVizoVisualManagerVS2008::OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CVizoVisualManagerVS2010::OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2008::OnHighlightMenuItem(pDC, pButton, rect);
        return;
    }
    // Menu items are drawn two pixels narrower on each side. Customize buttons keep their full
    // width, and a null button is treated as an ordinary item.
    if (!pButton || !pButton->IsKindOf(RUNTIME_CLASS(CVizoCustomizeMenuButton)))
        rect.DeflateRect(2, 0);
    if (rect.IsRectEmpty())
        return;
    {
        // The clip is needed for the fill only. Saving and restoring the DC removes it again, so
        // the outline below is not trimmed at the corners.
        const int nSaved = pDC->SaveDC();
        ClipToRoundRect(pDC, rect);
        FillActiveCaption(pDC, rect);
        pDC->RestoreDC(nSaved);
    }
    DrawRoundFrame(pDC, rect, m_highlightBorderColor);
    // This must come after RestoreDC, which would bring the old text colour back. The colour is
    // left in the DC on purpose for the item text that is drawn next.
    pDC->SetTextColor(GetHighlightedMenuItemTextColor(pButton));
}

BOOL CVizoVisualManagerVS2010::HasToolbarControlColors()
{
    return TRUE;
}

// The returned brush and clrBackground describe the same field background and must be changed
// together. The brush remains the manager's.
CBrush& CVizoVisualManagerVS2010::GetToolbarEditColors(CVizoToolbarButton* pButton, COLORREF& clrText, COLORREF& clrBackground)
{
    if (IsReducedColorMode() || !m_brToolbarEdit.GetSafeHandle())
        return CVizoVisualManagerVS2008::GetToolbarEditColors(pButton, clrText, clrBackground);
    // While toolbars are being customised the disabled style is ignored, so the field looks
    // enabled.
    if (pButton && (pButton->m_nStyle & kStyleDisabled) && !CVizoToolbarState::IsCustomizing()) {
        clrText = VIZOGetGlobalData().m_clrBtnDkShadow;
        clrBackground = m_clrComboFieldDisabled;
        return m_brComboFieldDisabled;
    }
    clrText = RGB(0, 0, 0);
    clrBackground = RGB(255, 255, 255);
    return m_brToolbarEdit;
}

COLORREF CVizoVisualManagerVS2010::GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state)
{
    if (IsReducedColorMode() || !pButton || pButton->IsKindOf(RUNTIME_CLASS(CVizoOutlookButton)))
        return CVizoVisualManagerVS2008::GetToolbarButtonTextColor(pButton, state);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // In customise mode grey means that the command cannot be customised; otherwise it means that
    // the button is disabled. The state argument plays no part in either case.
    const BOOL bGrey = CVizoToolbarState::IsCustomizing() ? !pButton->IsCustomizableCommand()
                                                           : (pButton->m_nStyle & kStyleDisabled) != 0;
    return bGrey ? gd.m_clrGrayedText : gd.m_clrBtnText;
}

COLORREF CVizoVisualManagerVS2010::GetDisabledTextColor()
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2008::GetDisabledTextColor();
    // This is a fixed grey, independent of the system colours; toolbar button text uses the greyed
    // text colour of the global data instead.
    return RGB(140, 140, 140);
}

CSize CVizoVisualManagerVS2010::GetButtonExtraSize()
{
    return CSize(0, 2);
}

CRect CVizoVisualManagerVS2010::GetMenuItemPadding()
{
    // The four numbers are margins for left, top, right and bottom and not the corners of a
    // rectangle. Together they add 4 pixels to the width and 5 to the height.
    return CRect(4, 2, 0, 3);
}

void CVizoVisualManagerVS2010::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                                                     CVizoToolbarComboBoxButton* pButton)
{
    // Only the idle button outside the ribbon is drawn here, as a bare black arrow with no fill or
    // border. Every other state needs the base look.
    if (IsReducedColorMode() || !pDC || bDisabled || bDropped || bHighlighted || (pButton && pButton->m_bOnRibbon)) {
        CVizoVisualManagerVS2008::OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rect, CVizoMenuImages::ImageBlack);
}

void CVizoVisualManagerVS2010::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted,
                                                 CVizoToolbarComboBoxButton* pButton)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2008::OnDrawComboBorder(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    // The border is drawn one pixel inside the given rectangle, leaving its outermost ring
    // untouched.
    rect.DeflateRect(1, 1);
    // Disabled wins over dropped and highlighted, so a disabled field never shows the highlight
    // border.
    const COLORREF clr = bDisabled ? m_clrEditBorderDisabled
                                   : (bDropped || bHighlighted ? m_highlightBorderColor : m_clrEditBorder);
    FrameOneColor(pDC, rect, clr);
}

void CVizoVisualManagerVS2010::OnFillComboBoxBackground(CDC* pDC, CRect rect, BOOL bDisabled)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2008::OnFillComboBoxBackground(pDC, rect, bDisabled);
        return;
    }
    const COLORREF clr = bDisabled ? m_clrComboFieldDisabled : m_clrComboField;
    // The brushless FillSolidRect is a GDI call, so the glass case again goes through the draw
    // manager, with -1 for no border.
    if (IsDrawOnGlass()) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, clr, static_cast<COLORREF>(-1));
    } else {
        pDC->FillSolidRect(rect, clr);
    }
}

void CVizoVisualManagerVS2010::OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, BOOL bHighlighted)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2008::OnDrawEditBoxBorder(pDC, rect, pButton, bHighlighted);
        return;
    }
    // Without a button the edit box counts as enabled and closed, and only the highlighted flag
    // can change its border.
    const BOOL bDisabled = pButton && (pButton->m_nStyle & kStyleDisabled);
    const BOOL bDropped = pButton && pButton->IsDroppedDown();
    // Edit boxes share the border of combo boxes, so a change there shows in both. The null button
    // does no harm, since only the base fallback would use it, and the same test has already been
    // passed above.
    OnDrawComboBorder(pDC, rect, bDisabled, bDropped, bHighlighted, nullptr);
}

void CVizoVisualManagerVS2010::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass)
{
    // When Windows themes are available the base class draws the border; the two-line frame below
    // is for the case without them.
    if (IsReducedColorMode() || !pDC || IsWinXPThemeAvailable()) {
        CVizoVisualManagerVS2008::OnDrawControlBorder(pDC, rect, pWnd, bOnGlass);
        return;
    }
    if (bOnGlass) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, static_cast<COLORREF>(-1), m_separatorColor);
        return;
    }
    pDC->Draw3dRect(rect, m_separatorColor, m_separatorColor);
    // Off glass there are two lines, with the separator colour outside and the bar window colour
    // inside it. Glass gets the outer line only.
    rect.DeflateRect(1, 1);
    const COLORREF clrInner = VIZOGetGlobalData().m_clrBarWindow;
    pDC->Draw3dRect(rect, clrInner, clrInner);
}

BOOL CVizoVisualManagerVS2010::HasOwnControlBorder(CWnd* pWnd)
{
    (void)pWnd;
    return TRUE;
}

void CVizoVisualManagerVS2010::OnDrawOwnControlBorder(CDC* pDC, CWnd* pWnd, CRect rect)
{
    // Reduced colours are not sent elsewhere: the background falls back to the bar face brush when
    // no dialog brush exists.
    if (!pDC || !pWnd || rect.IsRectEmpty())
        return;
    auto* pButton = DYNAMIC_DOWNCAST(CVizoButton, pWnd);
    if (pButton && pButton->m_bBackstageMode && IsRibbonBackstageWhite())
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
    else if (m_brDialogBackground.GetSafeHandle())
        pDC->FillRect(rect, &m_brDialogBackground);
    else
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
    // No orientation flag reaches here: the longer side decides.
    CPen* pOldPen = pDC->SelectObject(&m_separatorPen);
    // A square counts as horizontal. For a control 200 wide and 3 high the line runs along top +
    // 1, the middle row.
    if (rect.Width() >= rect.Height()) {
        const int y = rect.top + rect.Height() / 2;
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
    } else {
        const int x = rect.left + rect.Width() / 2;
        pDC->MoveTo(x, rect.top);
        pDC->LineTo(x, rect.bottom);
    }
    pDC->SelectObject(pOldPen);
}

void CVizoVisualManagerVS2010::OnDrawExpandCollapseBox(CDC* pDC, CRect rect, BOOL bExpanded, COLORREF clr)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2008::OnDrawExpandCollapseBox(pDC, rect, bExpanded, clr);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // The two normal text colours are replaced by the dark shadow of the same set, bar or button,
    // which makes the box quieter than the text beside it. Any other colour is taken as the caller
    // gave it.
    if (clr == gd.m_clrBarText)
        clr = gd.m_clrBarDkShadow;
    else if (clr == gd.m_clrWindowText)
        clr = gd.m_clrBtnDkShadow;
    // The box is a square on the shorter side, centred in the rectangle. Below 2 pixels no shape
    // can be made out, so nothing is drawn.
    const int nSize = std::min(rect.Width(), rect.Height());
    if (nSize < 2)
        return;
    const CPoint ptCenter = rect.CenterPoint();
    // Right and bottom are counted from the left and top plus nSize, not from the centre, so an
    // odd size is kept. With nSize 9 and the centre at 4 the box runs from 0 to 9; adding 9 / 2 to
    // the centre would give only 8.
    const CRect box(ptCenter.x - nSize / 2, ptCenter.y - nSize / 2, ptCenter.x - nSize / 2 + nSize,
                    ptCenter.y - nSize / 2 + nSize);
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    if (bExpanded) {
        // A filled right triangle in the lower right corner.
        const int nInset = nSize / 4;
        // For a box from 0 to 9 the inset is 9 / 4 = 2 and the corners are (7, 2), (7, 7) and (2,
        // 7), with the right angle at the lower right.
        const POINT pts[3] = {{box.right - nInset, box.top + nInset},
                              {box.right - nInset, box.bottom - nInset},
                              {box.left + nInset, box.bottom - nInset}};
        // The brush has the colour of the pen, so outline and inside merge into one solid shape.
        // It is local and must be deselected before this block ends.
        CBrush brush(clr);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        pDC->Polygon(pts, 3);
        pDC->SelectObject(pOldBrush);
    } else {
        // An outline arrow pointing right, 5/7 of the box wide.
        const int nWidth = nSize * 5 / 7;
        // For a box from 0 to 9 with its centre at 4, nWidth is 45 / 7 = 6, x is 1 and nHalf is 3,
        // which gives (1, 1), (4, 4) and (1, 7). The first point is repeated because Polyline does
        // not close the shape.
        const int x = box.left + nSize / 7;
        const int nHalf = nWidth / 2;
        const POINT pts[4] = {{x, ptCenter.y - nHalf}, {x + nHalf, ptCenter.y}, {x, ptCenter.y + nHalf},
                              {x, ptCenter.y - nHalf}};
        pDC->Polyline(pts, 4);
    }
    pDC->SelectObject(pOldPen);
}

// The result goes out in two ways: TRUE after painting here, and the text colour through clrText.
// Buttons that opt out of themes are left to the base class.
BOOL CVizoVisualManagerVS2010::OnDrawButtonFace(CDC* pDC, CRect rect, CVizoButton* pButton, COLORREF& clrText)
{
    if (IsReducedColorMode() || !pDC || !pButton || !m_brDialogBackground.GetSafeHandle() || pButton->m_bDontUseWinXPTheme)
        return CVizoVisualManagerVS2008::OnDrawButtonFace(pDC, rect, pButton, clrText);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The parent's background goes down first, because the rounded box leaves the corners of the
    // rectangle uncovered.
    if (pButton->GetSafeHwnd())
        gd.DrawParentBackground(pButton, pDC, rect);
    CPen penShadow(PS_SOLID, 1, gd.m_clrBarShadow);
    CPen* pPen = &penShadow;
    CBrush* pBrush = &gd.m_brBarFace;
    // A disabled button, or one without a window, skips the tests below and keeps the plain face
    // with the shadow outline.
    if (pButton->GetSafeHwnd() && pButton->IsWindowEnabled()) {
        const BOOL bFocused = ::GetFocus() == pButton->GetSafeHwnd();
        // The order of these tests is the priority. The checked fill shows only at rest; once a
        // checked button is pressed, hovered or focused, it looks like any other button in that
        // state.
        if (pButton->IsChecked() && !bFocused && !pButton->IsPressed() && !pButton->IsHighlighted()) {
            pBrush = &m_highlightCheckedBrush;
            pPen = &m_separatorPen;
        } else if (pButton->IsPressed()) {
            pBrush = &m_highlightPressedBrush;
            pPen = &m_highlightBorderPen;
        } else if (pButton->IsHighlighted() || bFocused) {
            // Keyboard focus looks the same as hovering, so no separate focus mark is drawn here.
            pBrush = &m_highlightBrush;
            pPen = &m_highlightBorderPen;
        } else if (pButton->IsDefaultButton(TRUE)) {
            // A default button at rest keeps the plain face and is marked by its outline alone.
            pPen = &m_highlightBorderPen;
        }
    }
    RoundBox(pDC, rect, pBrush, pPen);
    clrText = gd.m_clrBarText;
    return TRUE;
}

void CVizoVisualManagerVS2010::OnDrawDropDownButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2008::OnDrawDropDownButton(pDC, rect, bDisabled, bDropped, bHighlighted);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    rect.DeflateRect(1, 0);
    COLORREF clrFill = gd.m_clrBarFace;
    // The disabled button paints only a grey arrow and leaves the background as it is.
    if (bDisabled) {
        CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rect, CVizoMenuImages::ImageGray);
        return;
    }
    if (bDropped) {
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
        // clrFill follows whatever was painted, because the arrow at the end picks its image from
        // this colour. A new state must set both the fill and clrFill.
        clrFill = m_highlightPressedColor;
    } else if (bHighlighted) {
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        clrFill = m_highlightColor;
    } else {
        // The global data is fetched again because gd is const here, while FillRect needs a
        // pointer to a non-const brush.
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarShadow);
    }
    // The idle button already has its lighter frame from the branch above; the dark one is for the
    // dropped and highlighted states and must follow the fill.
    if (bDropped || bHighlighted)
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarDkShadow);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rect, CVizoMenuImages::GetStateByColor(clrFill));
}

COLORREF CVizoVisualManagerVS2010::OnDrawPushButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bVisualManagerMode,
                                                   BOOL bEnabled, BOOL bPressed, BOOL bHighlighted)
{
    if (IsReducedColorMode() || !pDC || !bVisualManagerMode)
        return CVizoVisualManagerVS2008::OnDrawPushButton(pDC, rect, pButton, bVisualManagerMode, bEnabled, bPressed,
                                                         bHighlighted);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // A disabled button gets no paint here at all, only the text colour to use.
    if (!bEnabled)
        return gd.m_clrGrayedText;
    rect.DeflateRect(1, 0);
    COLORREF clrFill = gd.m_clrBarFace;
    if (bPressed) {
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
        clrFill = m_highlightPressedColor;
    } else if (bHighlighted) {
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        clrFill = m_highlightColor;
    } else {
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarShadow);
    }
    if (bPressed || bHighlighted)
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarDkShadow);
    // Outside the dark theme a dark fill turns the text white so that it stays readable. clrFill
    // must therefore match the fill painted above.
    if (!IsDarkTheme() && CVizoDrawManager::IsDarkColor(clrFill))
        return RGB(255, 255, 255);
    return gd.m_clrBarText;
}

void CVizoVisualManagerVS2010::OnDrawGroupBox(CDC* pDC, CVizoGroup* pGroup, CRect rect, const CString& strText)
{
    if (IsReducedColorMode() || !pDC || rect.IsRectEmpty()) {
        CVizoVisualManagerVS2008::OnDrawGroupBox(pDC, pGroup, rect, strText);
        return;
    }
    // An empty caption still sets the frame top at half the height of "A".
    const CSize sizeText = pDC->GetTextExtent(strText.IsEmpty() ? CString(L"A") : strText);
    // With a text size of 40 by 16 and the group at (0, 0), nHalf is 8, the caption area runs from
    // 8 to 56 and from 0 to 16, and the frame starts at y = 8. Its top line therefore passes
    // through the middle of the caption.
    const int nHalf = sizeText.cy / 2;
    const int nSaved = pDC->SaveDC();
    const int xText = rect.left + nHalf;
    const CRect rectCaption(xText, rect.top, xText + sizeText.cx + nHalf, rect.top + sizeText.cy);
    // The caption area is cut out of the clip, so the frame breaks there by itself. Without a
    // caption there is no gap and the top line runs through.
    if (!strText.IsEmpty())
        pDC->ExcludeClipRect(rectCaption);
    CRect rectFrame = rect;
    rectFrame.top += nHalf;
    CPen* pOldPen = pDC->SelectObject(&m_separatorPen);
    // The null brush keeps the inside of the group as it is; RoundRect would otherwise fill it.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(rectFrame, CPoint(6, 6));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    // The clip has to be restored before the caption is drawn, because the excluded area is
    // exactly where the text goes.
    pDC->RestoreDC(nSaved);
    // Then the group draws its caption in the gap the frame left.
    if (!strText.IsEmpty() && pGroup != nullptr)
        pGroup->OnDrawCaption(pDC, rectCaption, strText);
}

void CVizoVisualManagerVS2010::OnFillBreadcrumbElement(CDC* pDC, CVizoBreadcrumb* pControl, CRect rect, int state)
{
    if (IsReducedColorMode() || !pDC || !pControl || !pControl->m_bVisualManagerStyle) {
        CVizoVisualManagerVS2008::OnFillBreadcrumbElement(pDC, pControl, rect, state);
        return;
    }
    // A disabled control gets no element highlight, whatever its state.
    if (pControl->GetSafeHwnd() && !pControl->IsWindowEnabled())
        return;
    rect.DeflateRect(1, 1);
    if (state == 1)
        FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
    else if (state == 64 || state == 2048)
        FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
    else
        return;
    // Only the states that were filled above get here, so an element at rest has neither fill nor
    // frame.
    FrameOneColor(pDC, rect, m_highlightBorderColor);
}
