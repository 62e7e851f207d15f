#include "VizoRibbonFloaty.h"

#include "VizoBaseRibbonElement.h"

IMPLEMENT_DYNCREATE(CVizoRibbonFloaty, CVizoPopupMenu)

int CVizoRibbonFloaty::s_nCount = 0;

CVizoRibbonFloaty::CVizoRibbonFloaty()
{
    ++s_nCount;
    if (CVizoPopupMenu::s_ribbonHooks.pfnGetMiniToolbarCount == nullptr)
        VIZORegisterRibbonPopupHooks();
}

CVizoRibbonFloaty::~CVizoRibbonFloaty()
{
    --s_nCount;
}
