/*
 * Draws the title above a backstage page, lined up with the page's own controls, and a thin rule
 * below it. The indent is measured from the visible child windows when a header is first drawn,
 * then kept by window handle, so later paints skip the walk. GetHeaderIndent reports a page not
 * yet measured as -1, which sends OnDrawPageHeader into measuring.
 */
#include "VizoBackstagePropertySheetCtrl.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoListBox.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoBackstagePropertySheetCtrl, CVizoPropertySheetCtrl)

CVizoBackstagePropertySheetCtrl::CVizoBackstagePropertySheetCtrl() = default;
CVizoBackstagePropertySheetCtrl::~CVizoBackstagePropertySheetCtrl() = default;

int CVizoBackstagePropertySheetCtrl::GetHeaderIndent(HWND hwndPage) const
{
    const auto it = m_mapHeaderIndent.find(hwndPage);
    return it != m_mapHeaderIndent.end() ? it->second : -1;
}

void CVizoBackstagePropertySheetCtrl::OnDrawPageHeader(CDC* pDC, int nPage, CRect rectHeader)
{
    CPropertyPage* pPage = GetPage(nPage);
    if (pDC == nullptr || pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
        return;
    CString strText;
    pPage->GetWindowText(strText);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CFont* pOldFont = pDC->SelectObject(gd.m_fontMedium.GetSafeHandle() != nullptr ? &gd.m_fontMedium : &gd.m_fontRegular);
    const COLORREF clrOld = pDC->SetTextColor(pVM != nullptr ? pVM->GetRibbonBackstageBorderColor() : gd.m_clrBarText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);

    const HWND hwndPage = pPage->GetSafeHwnd();
    int nIndent = GetHeaderIndent(hwndPage);
    if (nIndent < 0) {
        // The smallest left edge of the page's visible controls.
        nIndent = CVizoGlobalUtils::ScaleByDPI(20);
        for (HWND h = ::GetWindow(hwndPage, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(h))
                continue;
            CRect rect;
            ::GetWindowRect(h, &rect);
            pPage->ScreenToClient(&rect);
            nIndent = std::min(nIndent, static_cast<int>(rect.left));
        }
        // Controls left of the client area would give a negative indent, which would read as not
        // measured.
        nIndent = std::max(0, nIndent);
        // Controls moved later do not change the stored indent.
        m_mapHeaderIndent[hwndPage] = nIndent;
    }

    CRect rectText = rectHeader;
    rectText.left += nIndent;
    rectText.OffsetRect(0, 1);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
    // Must be measured while the title font is still selected; an empty title borrows the height
    // of a W.
    const int cyText = pDC->GetTextExtent(strText.IsEmpty() ? CString(L"W") : strText).cy;

    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);

    if (!gd.IsHighContrastMode() && (pVM == nullptr || pVM->IsListBoxFocusDrawn(nullptr))) {
        // Half the text height below the middle: middle 20 and height 16 put the rule at 28.
        const int y = (rectText.top + rectText.bottom) / 2 + cyText / 2;
        pDC->FillSolidRect(rectText.left, y, rectHeader.right - rectText.left, 1, gd.m_clrBtnShadow);
    }
}
