/*
 * Sets up and draws one tool of a toolbox. DrawTool works from the flags its owner has set: it
 * fills the background, then draws the border, the image, the label and last the focus rectangle,
 * so that later steps lie on top. Fills, borders and the text colour come from the active look.
 */
#include "VizoToolBoxButton.h"

#include "VizoGlobalData.h"
#include "VizoToolBarImages.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNAMIC(CVizoToolBoxButton, CVizoToolbarButton)

CVizoToolBoxButton::CVizoToolBoxButton(UINT uiID, int iImage, LPCTSTR lpszLabel)
{
    // The members are set directly, without SetImage, so the index is not registered with the
    // command manager.
    m_nID = uiID;
    m_iImage = iImage;
    m_strText = lpszLabel;
}

void CVizoToolBoxButton::Enable(BOOL bEnable)
{
    if (bEnable)
        m_nStyle &= ~static_cast<UINT>(TBBS_VIZO_DISABLED);
    else
        m_nStyle |= TBBS_VIZO_DISABLED;
}

void CVizoToolBoxButton::DrawTool(CDC* pDC, CVizoToolBarImages* pImages, BOOL bGrid)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pVM == nullptr || m_rect.IsRectEmpty())
        return;
    CRect rect(m_rect);
    rect.DeflateRect(2, 2);
    pVM->OnFillToolBoxButton(pDC, rect, this);
    // The looks fill only a hot selection; a selected tool shows anyway.
    if (m_bIsChecked && !m_bIsHighlighted)
        pDC->FillSolidRect(CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1),
                           VIZOGetGlobalData().m_clrBarHilite);
    pVM->OnDrawToolBoxButtonBorder(pDC, rect, this);
    int x = rect.left + 4;
    // A missing or out-of-range image takes no room: in list mode the label then starts at the
    // left margin.
    if (pImages != nullptr && m_iImage >= 0 && m_iImage < pImages->GetCount()) {
        const CSize size = pImages->GetImageSize();
        const int y = rect.top + (rect.Height() - size.cy) / 2;
        if (bGrid)
            x = rect.left + (rect.Width() - size.cx) / 2;
        pImages->Draw(pDC, x, y, m_iImage, FALSE, !IsEnabled());
        x += size.cx + 4;
    }
    if (!bGrid) {
        const COLORREF clrOld = pDC->SetTextColor(pVM->GetToolBoxButtonTextColor(this));
        CRect rectText(x, rect.top, rect.right - 2, rect.bottom);
        pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        pDC->SetTextColor(clrOld);
    }
    if (m_bHasFocus && m_bIsChecked)
        pDC->DrawFocusRect(rect);
}
