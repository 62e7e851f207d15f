#include "VizoRibbonFrameCaptionBar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonFrameCaptionBar, CVizoRibbonBar)

CSize CVizoRibbonFrameCaptionBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // --- k40d: caption MDI tabs need their own height ---
    if (m_pCaptionMDITabs != nullptr) {
        const CSize size = CVizoRibbonBar::CalcFixedLayout(bStretch, bHorz);
        return CSize(32767, std::max<int>(size.cy, ::GetSystemMetrics(SM_CYCAPTION)));
    }
    // --- end k40d ---
    return CSize(32767, ::GetSystemMetrics(SM_CYCAPTION));
}
