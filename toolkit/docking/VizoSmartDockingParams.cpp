#include "VizoSmartDockingParams.h"

CVizoSmartDockingParams& CVizoSmartDockingParams::Get()
{
    static CVizoSmartDockingParams s_params;
    return s_params;
}
int CVizoSmartDockingParams::GetMarkerStyle() { return 1; }
BOOL CVizoSmartDockingParams::IsAlphaMode() { return FALSE; }
