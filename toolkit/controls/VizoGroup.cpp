#include "VizoGroup.h"

#include "DC.h"

IMPLEMENT_DYNAMIC(CVizoGroup, CWnd)

CSize CVizoGroup::GetCaptionTextSize(CDC* pDC)
{
    CString strText;
    if (GetSafeHwnd())
        GetWindowText(strText);
    if (!pDC || strText.IsEmpty())
        return CSize(0, 0);
    return pDC->GetTextExtent(strText);
}

void CVizoGroup::OnDrawCaption(CDC* pDC, CRect rectCaption, const CString& strText)
{
    if (!pDC || strText.IsEmpty())
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, rectCaption, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    pDC->SetBkMode(nOldMode);
}
