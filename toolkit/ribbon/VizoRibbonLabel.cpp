// The ribbon label: sizes (one line, word-wrapped or bold caption) and drawing.
#include "VizoRibbonLabel.h"

#include "VizoGlobalData.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonElementLinks.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonLabel, CVizoRibbonButton)

CVizoRibbonLabel::CVizoRibbonLabel(LPCTSTR lpszText, BOOL bIsMultiLine)
{
    m_strText = lpszText != nullptr ? lpszText : L"";
    // The always-large flag doubles as the multi-line flag that IsMultiLine reads.
    m_bIsAlwaysLarge = bIsMultiLine;
}

CVizoRibbonLabel::~CVizoRibbonLabel() = default;

BOOL CVizoRibbonLabel::IsBoldCaption() const
{
    return GetParentMenuPanelFlag() || m_bIsPaletteCaption;
}

// Calls the element's copy directly and passes over CVizoRibbonButton::CopyFrom, so a change made
// there does not reach labels.
void CVizoRibbonLabel::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoBaseRibbonElement::CopyFrom(src);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonLabel, const_cast<CVizoBaseRibbonElement*>(&src)))
        m_bIsPaletteCaption = pSrc->m_bIsPaletteCaption;
}

BOOL CVizoRibbonLabel::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    if (!CVizoBaseRibbonElement::FillAccData(pHostWnd, data))
        return FALSE;
    data.m_nAccRole = 41;
    // A label cannot be operated, so it reports no state and no default action.
    data.m_nAccState = 0;
    data.m_strAccDefAction.Empty();
    return TRUE;
}

// The regular and compact sizes come here too. The margin is chosen anew on each call and OnDraw
// uses it later. Text 50 by 13 gives 56 by 19 as a bold caption and 54 by 21 otherwise, with the
// vertical padding added to the height.
CSize CVizoRibbonLabel::GetIntermediateSize(CDC* pDC)
{
    m_szMargin = IsBoldCaption() ? CSize(3, 3) : CSize(2, 4);
    OnCalcTextSize(pDC);
    return CSize(m_sizeTextRight.cx + 2 * m_szMargin.cx, m_sizeTextRight.cy + 2 * m_szMargin.cy + m_szPadding.cy);
}

void CVizoRibbonLabel::OnCalcTextSize(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    if (IsMultiLine() && !IsBoldCaption()) {
        const CSize sizeImage = m_pParent != nullptr ? m_pParent->GetImageSize(TRUE) : CSize(0, 0);
        // Without an image size there is no height limit to wrap to, and the earlier text size
        // stays.
        if (sizeImage.cx == 0 && sizeImage.cy == 0)
            return;
        const int nLimit = 2 * sizeImage.cy;
        CRect rectText;
        // Tries wider columns until the text is no taller than two large images and at least as
        // wide as it is high. With images 32 high the limit is 64: a text 78 high at 50 and 52
        // high at 60 stops at 60. The measured width is used, not cx, because DT_CALCRECT adjusts
        // it to the words. A text that never fits keeps the measure taken at 190.
        for (int cx = 10; cx <= 190; cx += 10) {
            rectText = CRect(0, 0, cx, 10000);
            const int cy = pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK);
            rectText.bottom = rectText.top + cy;
            if (cy <= nLimit && rectText.Width() >= cy)
                break;
        }
        m_sizeTextRight = CSize(rectText.Width(), rectText.Height());
        return;
    }
    if (!IsBoldCaption()) {
        CVizoRibbonButton::OnCalcTextSize(pDC);
        return;
    }
    CFont* pBold = VIZORibbonBarBoldFont(GetParentRibbonBar());
    if (pBold == nullptr)
        pBold = &VIZOGetGlobalData().m_fontBold;
    // The bold font has to be selected while the base class measures, since OnDraw draws the
    // caption with the same font.
    CFont* pOld = pDC->SelectObject(pBold);
    m_sizeTextRight = m_sizeTextBottom = CSize(0, 0);
    CVizoRibbonButton::OnCalcTextSize(pDC);
    pDC->SelectObject(pOld);
}

void CVizoRibbonLabel::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CRect rect = m_rect;
    rect.DeflateRect(m_szMargin.cx, 0);
    const COLORREF clrOld = pDC->GetTextColor();
    if (IsBoldCaption()) {
        rect.bottom -= 2;
        // The visual manager gets the full rectangle and draws first, so the text lies on top; it
        // also returns the text colour.
        COLORREF clrText = pVM != nullptr ? pVM->OnDrawMenuLabel(pDC, m_rect) : static_cast<COLORREF>(-1);
        CFont* pBold = VIZORibbonBarBoldFont(GetParentRibbonBar());
        if (pBold == nullptr)
            pBold = &VIZOGetGlobalData().m_fontBold;
        CFont* pOld = pDC->SelectObject(pBold);
        DoDrawText(pDC, m_strText, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, clrText);
        pDC->SelectObject(pOld);
    } else {
        if (pVM != nullptr)
            pVM->OnDrawRibbonLabel(pDC, this, m_rect);
        COLORREF clrText = static_cast<COLORREF>(-1);
        if (m_pRibbonStatusBar != nullptr && pVM != nullptr)
            clrText = pVM->GetRibbonStatusBarTextColor(m_pRibbonStatusBar);
        if (IsMultiLine()) {
            // DT_VCENTER works only for single lines, so wrapped text is centred by hand: 66 high
            // with text of 39 leaves 13 above. The lower bound of 0 keeps a text that is too tall
            // from enlarging the rectangle.
            const int nPad = std::max(0, (rect.Height() - m_sizeTextRight.cy) / 2);
            rect.DeflateRect(0, nPad);
            DoDrawText(pDC, m_strText, rect, DT_WORDBREAK | DT_NOPREFIX, clrText);
        } else {
            DoDrawText(pDC, m_strText, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, clrText);
        }
    }
    pDC->SetTextColor(clrOld);
}
