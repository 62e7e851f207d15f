/*
 * Forwards single values of the global data record to the drawing code, read afresh on each call;
 * the font goes through a different accessor than the other values.
 */
#include "VizoDrawManagerEnv.h"

#include "VizoGlobalData.h"

namespace vizo_env {

COLORREF ButtonFaceColor() { return VIZOGetGlobalDataNoText().m_clrBtnFace; }
COLORREF ButtonHighlightColor() { return VIZOGetGlobalDataNoText().m_clrBtnHilite; }
HGDIOBJ RegularFont() { return VIZOGetGlobalData().m_fontRegular.GetSafeHandle(); }
int ScreenBitsPerPixel() { return VIZOGetGlobalDataNoText().m_nBitsPerPixel; }
BOOL LayeredWindowsUsable()
{
    const CVizoGlobalData& g = VIZOGetGlobalDataNoText();
    return g.m_bIsOSAlphaBlendingSupport && !g.m_bIsWindows9x;
}

}  // namespace vizo_env
