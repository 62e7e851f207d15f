/*
 * Draws and describes one cell of a colour bar: a colour box, an automatic or other entry with
 * text, or a text-only label. OnParentChanged caches the owning bar, and the other methods cope
 * with that pointer being null. OnDraw settles the cell's state, then paints background, border
 * and content in that order, calling DrawColorBox for the colour itself. DrawColorBox lets the bar
 * and then its owner paint before it falls back to a plain filled box.
 */
#include "VizoToolBarColorButton.h"

#include "VizoColorBar.h"
#include "VizoColorMenuButton.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoGridCtrl.h"
#include "VizoVisualManager.h"

#include "DC.h"

// Archive loading creates the object through the default constructor, so that constructor has to
// stay available.
IMPLEMENT_SERIAL(CVizoToolBarColorButton, CVizoToolbarButton, 1)

namespace {

// The embossed frame of a disabled cell: highlight over shadow, one pixel apart.
void ColorCellEmboss(CDC* pDC, CRect rect)
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    rect.OffsetRect(1, 1);
    pDC->Draw3dRect(rect, gd.m_clrBtnHilite, gd.m_clrBtnHilite);
    rect.OffsetRect(-1, -1);
    // Drawn second so that shadow wins wherever the two frames cross; the by-value rect leaves the
    // caller's copy unmoved.
    pDC->Draw3dRect(rect, gd.m_clrBtnShadow, gd.m_clrBtnShadow);
}

} // namespace

CVizoToolBarColorButton::CVizoToolBarColorButton()
{
    m_bLocked = TRUE;
}

CVizoToolBarColorButton::CVizoToolBarColorButton(COLORREF color, BOOL bIsAutomatic, BOOL bIsOther,
                                                 LPCTSTR lpszColorName, BOOL bHighlight, BOOL bIsDocument,
                                                 BOOL bIsOtherColor)
    : m_Color(color), m_bHighlight(bHighlight), m_bIsAutomatic(bIsAutomatic), m_bIsOther(bIsOther),
      m_bIsDocument(bIsDocument), m_bIsOtherColor(bIsOtherColor)
{
    m_strText = lpszColorName != nullptr ? lpszColorName : L"";
    m_bLocked = TRUE;
    // An empty or null name leaves the cell without text, whereas the label constructor below
    // turns text on regardless.
    m_bText = !m_strText.IsEmpty();
}

// A label has no colour, so m_Color holds -1, the same value OnDraw tests before giving an
// automatic cell a swatch.
CVizoToolBarColorButton::CVizoToolBarColorButton(LPCTSTR lpszColorName, BOOL bIsDocument)
    : m_Color(static_cast<COLORREF>(-1)), m_bIsLabel(TRUE), m_bIsDocument(bIsDocument)
{
    m_strText = lpszColorName != nullptr ? lpszColorName : L"";
    m_bLocked = TRUE;
    m_bText = TRUE;
}

CVizoToolBarColorButton::~CVizoToolBarColorButton() = default;

void CVizoToolBarColorButton::OnParentChanged(CWnd* pWndParent)
{
    CVizoToolbarButton::OnParentChanged(pWndParent);
    // The downcast yields null when the new parent is some other kind of window, so test
    // m_pParentBar before each use.
    m_pParentBar = pWndParent != nullptr ? DYNAMIC_DOWNCAST(CVizoColorBar, pWndParent) : nullptr;
}

CString CVizoToolBarColorButton::GetColorText() const
{
    // A non-plain cell returns its own text even if empty. A plain document or other-colour cell
    // returns its text only if it has some; otherwise, like the remaining cells, it gets the name
    // looked up from m_Color.
    if (!IsPlainCell() || m_bIsDocument || m_bIsOtherColor) {
        if (!m_strText.IsEmpty() || !IsPlainCell())
            return m_strText;
    }
    return CVizoGlobalUtils::GetColorName(m_Color);
}

BOOL CVizoToolBarColorButton::GetToolTipText(CWnd* /*pWnd*/, TOOLINFO* pTI)
{
    if (pTI == nullptr || (m_nStyle & TBBS_VIZO_DISABLED) != 0 || !CVizoToolBar::IsShowTooltips())
        return FALSE;
    CString strText = m_strText;
    if (IsPlainCell())
        strText = CVizoGlobalUtils::GetColorName(m_Color);
    if (strText.IsEmpty())
        return FALSE;
    // strText dies on return, so the tooltip gets its own heap copy, which has to be released with
    // free().
    pTI->lpszText = ::wcsdup(strText.GetString());
    return pTI->lpszText != nullptr;
}

void CVizoToolBarColorButton::DrawColorBox(CDC* pDC, const CRect& rect, BOOL bIsAutomatic, BOOL bChecked)
{
    CVizoColorBar* pBar = m_pParentBar;
    if (pBar != nullptr) {
        if (pBar->OnDrawColorCell(pDC, rect, m_Color, bIsAutomatic, bChecked))
            return;
        BOOL bHandled = FALSE;
        // Only the first owner found in this chain is asked. If it returns FALSE, the later ones
        // are not tried and the default box below is drawn.
        if (pBar->m_pWndParentBtn != nullptr)
            bHandled = pBar->m_pWndParentBtn->DrawColorBox(pDC, rect, m_Color, bIsAutomatic, bChecked, TRUE);
        else if (pBar->m_pParentControl != nullptr)
            bHandled = pBar->m_pParentControl->DrawColorBox(pDC, rect, m_Color, bIsAutomatic, bChecked, TRUE);
        else if (pBar->m_pParentGrid != nullptr && ::IsWindow(pBar->m_pParentGrid->GetSafeHwnd()))
            bHandled = pBar->m_pParentGrid->ForwardToColorItem(pDC, rect, m_Color, bIsAutomatic, bChecked, TRUE);
        else if (CVizoColorMenuButton* pButton = pBar->GetParentColorMenuButton())
            bHandled = pButton->OnDrawColorBox(pDC, rect, m_Color, bIsAutomatic, bChecked, TRUE);
        if (bHandled)
            return;
    }
    // PALETTERGB matches against the palette selected in the DC, which is why OnDraw selects the
    // bar's palette before calling here.
    CBrush brush(PALETTERGB(GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color)));
    pDC->FillRect(rect, &brush);
    const COLORREF clrFrame = VIZOGetGlobalData().m_clrBtnShadow;
    pDC->Draw3dRect(rect, clrFrame, clrFrame);
}

void CVizoToolBarColorButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* /*pImages*/, BOOL bHorz,
                                     BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                     BOOL /*bGrayDisabledButtons*/)
{
    if (pDC == nullptr)
        return;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // A disabled bar window greys its cells too; the handle is checked first because
    // IsWindowEnabled needs an existing window.
    const BOOL bDisabled = (m_nStyle & TBBS_VIZO_DISABLED) != 0 ||
                           (m_pParentBar != nullptr && m_pParentBar->GetSafeHwnd() != nullptr &&
                            !m_pParentBar->IsWindowEnabled());
    CPalette* pOldPalette = m_pParentBar != nullptr ? m_pParentBar->SelectPalette(pDC) : nullptr;
    // The checked bit is borrowed for this paint only, so that the style tests and drawing calls
    // below see a highlighted cell as checked. Any return added after this point must restore both
    // the style and the palette.
    const UINT nSavedStyle = m_nStyle;
    if (m_bHighlight && !bDisabled)
        m_nStyle |= TBBS_VIZO_CHECKED;

    CRect rectFrame = rect;
    if (m_bIsOther)
        rectFrame.DeflateRect(0, 1);
    FillInterior(pDC, rectFrame, bHighlight && !m_bIsLabel);

    if (!bDisabled && !m_bIsLabel && IsImageDrawnInCustomize() && bDrawBorder && !bCustomizeMode && pVM != nullptr) {
        // Pressed or checked takes precedence over hover, so a cell that is both gets a single
        // border.
        if ((m_nStyle & (TBBS_VIZO_PRESSED | TBBS_VIZO_CHECKED)) != 0)
            pVM->OnDrawButtonBorder(pDC, this, rectFrame, 1);
        else if (bHighlight && (m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_INDETERMINATE)) == 0)
            pVM->OnDrawButtonBorder(pDC, this, rectFrame, 2);
    }

    const int cxBorder = 2 * ::GetSystemMetrics(SM_CXBORDER);
    const int cyBorder = 2 * ::GetSystemMetrics(SM_CYBORDER);
    CRect rectBox = rect;
    rectBox.DeflateRect(cxBorder, cyBorder);

    if (IsPlainCell()) {
        if (!bDisabled) {
            rectBox.right--;
            rectBox.bottom--;
            DrawColorBox(pDC, rectBox, FALSE, (m_nStyle & TBBS_VIZO_CHECKED) != 0);
        } else {
            ColorCellEmboss(pDC, rectBox);
        }
    } else {
        CRect rectText = rect;
        if (m_bIsAutomatic && m_Color != static_cast<COLORREF>(-1)) {
            CRect rectColor = rectBox;
            rectColor.DeflateRect(cxBorder + 1, cyBorder + 1);
            // Makes the swatch square. With one-pixel system borders and a 100 by 20 cell at the
            // origin, rectBox is 2,2,98,18, the deflated swatch 5,5,95,15, and its right edge
            // becomes 5 + 10 = 15. Text then starts at 15 + 2 = 17.
            rectColor.right = rectColor.left + rectColor.Height();
            if (!bDisabled)
                DrawColorBox(pDC, rectColor, TRUE, (m_nStyle & TBBS_VIZO_CHECKED) != 0);
            else
                ColorCellEmboss(pDC, rectColor);
            rectText.left = rectColor.right + cxBorder;
        }
        COLORREF clrText = gd.m_clrGrayedText;
        // Labels keep the normal text colour even when disabled; other cells turn grey.
        if (!bDisabled || m_bIsLabel) {
            const BOOL bHot = gd.IsHighContrastMode() &&
                              (bHighlight || (m_nStyle & (TBBS_VIZO_PRESSED | TBBS_VIZO_CHECKED)) != 0);
            clrText = pVM != nullptr ? pVM->GetToolbarButtonTextColor(this, bHot ? 2 : 0) : gd.m_clrBtnText;
        }
        CFont* pOldFont = nullptr;
        // The font changes only in vertical layout; otherwise pOldFont stays null and the restore
        // below is skipped.
        if (!bHorz)
            pOldFont = pDC->SelectObject(const_cast<CFont*>(&gd.m_fontRegular));
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        UINT uFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
        uFormat |= m_bIsLabel ? DT_LEFT : DT_CENTER;
        pDC->DrawText(m_strText, rectText, uFormat);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
        if (pOldFont != nullptr)
            pDC->SelectObject(pOldFont);
        // This frames the whole automatic cell, in addition to the emboss already drawn around its
        // swatch, if it has one.
        if (m_bIsAutomatic && bDisabled)
            ColorCellEmboss(pDC, rectBox);
    }
    m_nStyle = nSavedStyle;
    if (pOldPalette != nullptr)
        pDC->SelectPalette(pOldPalette, FALSE);
}
