#include "VizoBaseRibbonElement.h"

IMPLEMENT_DYNCREATE(CVizoBaseRibbonElement, CObject)
IMPLEMENT_DYNCREATE(CVizoRibbonButton, CVizoBaseRibbonElement)
IMPLEMENT_DYNCREATE(CVizoRibbonCaptionButton, CVizoRibbonButton)
