/*
 * Measures and draws a ribbon element made of a check mark or switch with text beside it. The size
 * methods share one calculation, which also sets the margin that GetMarkRect uses later to place
 * the mark, so measuring has to come before drawing. OnDraw places the text against that mark
 * rectangle, while OnDrawMark turns the check, pressed and disabled state into what the visual
 * manager paints. Drawing in a list takes a separate path with its own mark rectangle.
 */
#include "VizoRibbonCheckBox.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonStatusBar.h"
#include "VizoToolBarImages.h"
#include "VizoVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonCheckBox, CVizoRibbonButton)

CVizoRibbonCheckBox::CVizoRibbonCheckBox() = default;

CVizoRibbonCheckBox::CVizoRibbonCheckBox(UINT nID, LPCTSTR lpszText, int nCheckStyle, BOOL bTextOnRight)
    : CVizoRibbonButton(nID, lpszText), m_nCheckStyle(nCheckStyle), m_bTextOnRight(bTextOnRight)
{
}

CVizoRibbonCheckBox::~CVizoRibbonCheckBox() = default;

BOOL CVizoRibbonCheckBox::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    if (!CVizoRibbonButton::FillAccData(pHostWnd, data))
        return FALSE;
    data.m_nAccRole = ROLE_SYSTEM_CHECKBUTTON;
    // The default action names what a click would do, so it is the opposite of the present state.
    data.m_strAccDefAction = IsChecked() ? L"Uncheck" : L"Check";
    return TRUE;
}

CSize CVizoRibbonCheckBox::GetMarkSize() const
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr)
        return CSize(0, 0);
    // Style 1 is the switch; every other value is measured as a check box.
    return m_nCheckStyle == 1 ? pVM->GetSwitchSize() : pVM->GetCheckBoxSize();
}

CSize CVizoRibbonCheckBox::GetRegularSize(CDC* pDC) { return GetIntermediateSize(pDC); }
CSize CVizoRibbonCheckBox::GetCompactSize(CDC* pDC) { return GetIntermediateSize(pDC); }

CSize CVizoRibbonCheckBox::GetIntermediateSize(CDC*)
{
    // GetMarkRect reads this margin when drawing. With no padding, a 13x13 mark and a 60x15 text,
    // the width is 13 + 60 + 2 + 10 = 85 and the height is 15 + 2 * 3 = 21.
    m_szMargin = CSize(2, 3);
    const CSize sizeMark = GetMarkSize();
    return CSize(m_szPadding.cx + sizeMark.cx + m_sizeTextRight.cx + m_szMargin.cx + 10,
                 m_szPadding.cy + std::max<int>(m_sizeTextRight.cy, sizeMark.cy) + 2 * m_szMargin.cy);
}

BOOL CVizoRibbonCheckBox::OnDrawMenuImage(CDC*, CRect) { return FALSE; }

void CVizoRibbonCheckBox::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoRibbonButton::CopyFrom(src);
    if (auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonCheckBox, const_cast<CVizoBaseRibbonElement*>(&src))) {
        m_nCheckStyle = pSrc->m_nCheckStyle;
        m_bTextOnRight = pSrc->m_bTextOnRight;
    }
}

BOOL CVizoRibbonCheckBox::FillsGroupHeight() const { return FALSE; }
BOOL CVizoRibbonCheckBox::CanDrawDefaultImage() const { return FALSE; }
BOOL CVizoRibbonCheckBox::HasToolTipImage() const { return FALSE; }

// Works from the current m_rect, so it is valid only after layout. For an element from x 100 to
// 185 and y 0 to 21, margin (2, 3) and a 13x13 mark, text on the right gives a mark from 103 to
// 116, and text on the left gives 169 to 182. Vertically it runs from 4 to 17 in both cases.
CRect CVizoRibbonCheckBox::GetMarkRect() const
{
    CRect rect = m_rect;
    rect.DeflateRect(m_szMargin.cx, m_szMargin.cy);
    const CSize sizeMark = GetMarkSize();
    CRect rectMark;
    if (m_bTextOnRight) {
        rectMark.left = rect.left + 1;
        rectMark.right = rectMark.left + sizeMark.cx;
    } else {
        rectMark.right = rect.right - 1;
        rectMark.left = rectMark.right - sizeMark.cx;
    }
    rectMark.top = rect.CenterPoint().y - sizeMark.cy / 2;
    rectMark.bottom = rectMark.top + sizeMark.cy;
    return rectMark;
}

void CVizoRibbonCheckBox::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    // In a menu the element is drawn by the base class as an ordinary item. Quick access, large
    // layout and search results without the menu look keep the mark and text drawn below.
    if (m_bMenuMode && !m_bQuickAccessMode && !m_bLargeLayout && (!m_bSearchResultMode || m_bSearchResultMenuLook)) {
        CVizoRibbonButton::OnDraw(pDC);
        return;
    }
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const COLORREF kNone = static_cast<COLORREF>(-1);
    const CRect rectMark = GetMarkRect();
    OnDrawMark(pDC, rectMark);

    COLORREF clrDC = kNone;
    COLORREF clrOld = kNone;
    // The disabled colour is selected into the DC itself, and clrOld remembers the previous one
    // for the restore at the end.
    if (m_bIsDisabled && pVM != nullptr) {
        clrDC = m_bQuickAccessMode ? pVM->GetRibbonBarTextColor(TRUE) : pVM->GetRibbonPanelTextColor(TRUE);
        if (clrDC != kNone)
            clrOld = pDC->SetTextColor(clrDC);
    }
    CRect rectText = m_rect;
    if (m_bTextOnRight)
        rectText.left = rectMark.right + 4;
    else
        rectText.right = rectMark.left - 4;

    COLORREF clrText = kNone;
    // A disabled element that already got its colour above skips the status bar colour, so it
    // still looks disabled there.
    if ((m_bOnStatusBar || m_pRibbonStatusBar != nullptr) && clrDC == kNone && pVM != nullptr) {
        clrText = m_pRibbonStatusBar != nullptr ? pVM->GetRibbonStatusBarTextColor(m_pRibbonStatusBar) : kNone;
    } else if (!m_bIsDisabled) {
        if (m_bQuickAccessMode && VIZOGetGlobalData().IsHighContrastMode())
            clrText = VIZOGetGlobalData().m_clrWindowText;
    } else if (CVizoToolBarImages::s_bIsDrawOnGlass && pVM != nullptr) {
        clrText = m_bQuickAccessMode ? pVM->GetRibbonBarTextColor(TRUE) : pVM->GetDisabledTextColor();
    }
    UINT uiFormat = DT_SINGLELINE | DT_VCENTER;
    if (!m_bTextOnRight)
        uiFormat |= DT_RIGHT;
    DoDrawText(pDC, m_strText, rectText, uiFormat, clrText);

    if (IsFocused()) {
        CRect rectFocus = rectText;
        rectFocus.OffsetRect(m_bTextOnRight ? -2 : 2, 0);
        rectFocus.DeflateRect(0, 2);
        if (CVizoToolBarImages::s_bIsDrawOnGlass)
            CVizoDrawManager(*pDC).DrawFocusRect(rectFocus, RGB(127, 127, 127));
        else
            pDC->DrawFocusRect(rectFocus);
    }
    // clrOld differs from kNone only if SetTextColor was called above, so an untouched DC is left
    // alone.
    if (clrOld != kNone)
        pDC->SetTextColor(clrOld);
}

void CVizoRibbonCheckBox::OnDrawMark(CDC* pDC, CRect rectCheck)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr)
        return;
    const BOOL bActive = (IsHighlighted() || IsFocused()) && !IsDisabled();
    // A switch has no third state: any nonzero check state, 2 included, is drawn as on.
    if (m_nCheckStyle == 1) {
        pVM->OnDrawSwitch(pDC, rectCheck, m_nCheckState != 0, bActive, !IsDisabled());
        return;
    }
    int nState = 0;
    if (m_nCheckState == 2)
        nState = 2;
    else if (m_nCheckState != 0 || (IsPressed() && bActive))
        nState = 1;
    pVM->OnDrawCheckBox(pDC, rectCheck, nState, bActive, IsPressed() && bActive, !IsDisabled());
}

void CVizoRibbonCheckBox::OnDrawMarkOnList(CDC* pDC, CRect rectCheck, BOOL bIsSelected, BOOL bHighlighted)
{
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawRibbonCheckBoxMark(pDC, this, rectCheck, bIsSelected, bHighlighted);
}

void CVizoRibbonCheckBox::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                                       BOOL bHighlighted)
{
    if (pDC == nullptr)
        return;
    const BOOL bDisabled = m_bIsDisabled;
    // The element is drawn as enabled in a list, whatever its real state. The flag is put back at
    // the end, so no return may be added in between.
    m_bIsDisabled = FALSE;
    CRect rectMark;
    // The mark is a square that fits the row. With an offset of 24, a row 16 high gives a 16x16
    // mark moved 4 to the right, and a row 30 high gives a 24x24 mark starting 3 below the top.
    if (rect.Height() < nTextOffset) {
        const int nSide = rect.Height();
        rectMark = CRect(CPoint(rect.left + (nTextOffset - nSide) / 2, rect.top), CSize(nSide, nSide));
    } else {
        rectMark = CRect(CPoint(rect.left, rect.CenterPoint().y - nTextOffset / 2), CSize(nTextOffset, nTextOffset));
    }
    OnDrawMarkOnList(pDC, rectMark, bIsSelected, bHighlighted);
    CRect rectText = rect;
    rectText.left += nTextOffset;
    rectText.DeflateRect(3, 0);
    pDC->DrawText(strText, rectText, GetListTextFormat());
    m_bIsDisabled = bDisabled;
}
