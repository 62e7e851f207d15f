#include "VizoRibbonFrameCaptionBar.h"

IMPLEMENT_DYNCREATE(CVizoRibbonFrameCaptionBar, CVizoRibbonBar)

CSize CVizoRibbonFrameCaptionBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    return CSize(32767, ::GetSystemMetrics(SM_CYCAPTION));
}
