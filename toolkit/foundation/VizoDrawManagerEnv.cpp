#include "VizoDrawManagerEnv.h"

#include "VizoGlobalData.h"

namespace vizo_env {

COLORREF ButtonFaceColor() { return VIZOGetGlobalData().m_clrBtnFace; }
COLORREF ButtonHighlightColor() { return VIZOGetGlobalData().m_clrBtnHilite; }
HGDIOBJ RegularFont() { return VIZOGetGlobalData().m_fontRegular.GetSafeHandle(); }
int ScreenBitsPerPixel() { return VIZOGetGlobalData().m_nBitsPerPixel; }
BOOL LayeredWindowsUsable()
{
    const CVizoGlobalData& g = VIZOGetGlobalData();
    return g.m_bIsOSAlphaBlendingSupport && !g.m_bIsWindows9x;
}

}  // namespace vizo_env
