/*
 * Lays out and paints a one-line bold caption. The text is flattened to one line on construction,
 * GetRegularSize fixes the height, and OnDraw paints into m_rect once layout has filled it.
 */
#include "VizoRecentFileLabel.h"

#include "VizoGlobalData.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

IMPLEMENT_DYNCREATE(CVizoRecentFileLabel, CVizoRibbonLabel)

CVizoRecentFileLabel::CVizoRecentFileLabel() = default;

CVizoRecentFileLabel::CVizoRecentFileLabel(LPCTSTR lpszText)
{
    // One line: a line feed would start a key tip.
    CString str(lpszText != nullptr ? lpszText : L"");
    str.Replace(L"\n", L" ");
    m_strText = str;
}

CVizoRecentFileLabel::~CVizoRecentFileLabel() = default;

// The base gives the width; the height matches that of a file entry outside application menu mode.
CSize CVizoRecentFileLabel::GetRegularSize(CDC* pDC)
{
    CSize size = CVizoRibbonLabel::GetRegularSize(pDC);
    size.cy = VIZOGetGlobalData().m_nTextHeightHorz + 7;
    return size;
}

void CVizoRecentFileLabel::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CRect rectText = m_rect;
    rectText.DeflateRect(8, 0);
    CFont* pOldFont = pDC->SelectObject(&VIZOGetGlobalData().m_fontBold);
    pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SelectObject(pOldFont);

    // The separator takes the bottom two pixels: a caption ending at 23 gets a strip from 21 to
    // 23.
    if (m_pParentMenu != nullptr)
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
            CRect rectLine = m_rect;
            rectLine.top = rectLine.bottom - 2;
            pVM->OnDrawSeparator(pDC, m_pParentMenu, rectLine, TRUE);
        }
}
