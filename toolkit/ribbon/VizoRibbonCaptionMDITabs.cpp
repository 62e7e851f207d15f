#include "VizoRibbonCaptionMDITabs.h"

IMPLEMENT_DYNCREATE(CVizoRibbonCaptionMDITabs, CObject)
