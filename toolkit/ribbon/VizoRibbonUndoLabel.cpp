// The label under the undo button's list.
#include "VizoRibbonUndoLabel.h"

#include "DC.h"

// Draws the label's text as one vertically centred line, inset 5 pixels at each side like the rows
// of the list, and skips an empty rectangle.
IMPLEMENT_DYNCREATE(CVizoRibbonUndoLabel, CVizoRibbonButton)

CVizoRibbonUndoLabel::CVizoRibbonUndoLabel()
{
    m_szMargin = CSize(0, 0);
}

CVizoRibbonUndoLabel::CVizoRibbonUndoLabel(LPCTSTR lpszText) : CVizoRibbonButton(0, lpszText)
{
    m_szMargin = CSize(0, 0);
}

void CVizoRibbonUndoLabel::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CRect rect = m_rect;
    rect.DeflateRect(5, 0);
    DoDrawText(pDC, m_strText, rect, DT_SINGLELINE | DT_VCENTER);
}
