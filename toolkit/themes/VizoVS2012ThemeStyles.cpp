// The VS2012 family as the foundation's recent-theme neighbour.
#include "VizoVS2012ThemeStyles.h"

#include "VizoVisualManagerVS2012.h"

void CVizoVS2012ThemeStyles::SetVS2012Style(int nStyle)
{
    CVizoRecentThemeStyles::SetVS2012Style(nStyle);
    CVizoVisualManagerVS2012::SetStyle(static_cast<CVizoVisualManagerVS2012::Style>(nStyle));
}

BOOL CVizoVS2012ThemeStyles::IsVS2012ManagerActive()
{
    CVizoVisualManagerBase* pActive = CVizoVisualManagerBase::GetActive();
    // IsKindOf also accepts managers derived from the VS2012 one, and the null test covers the
    // time when no manager is active.
    return pActive && pActive->IsKindOf(RUNTIME_CLASS(CVizoVisualManagerVS2012));
}

void CVizoVS2012ThemeStyles::SetVS2012AccentColor(COLORREF clr)
{
    CVizoRecentThemeStyles::SetVS2012AccentColor(clr);
    // The comparison needs the unmasked value: -1 is 0xFFFFFFFF, which the mask below would turn
    // into 0xFFFFFF, plain white.
    if (clr == static_cast<COLORREF>(-1)) {
        CVizoVisualManagerVS2012::m_AccentColor = CVizoVisualManagerVS2012::AccentColorSystem;
        return;
    }
    CVizoVisualManagerVS2012::m_AccentColor = CVizoVisualManagerVS2012::AccentColorCustom;
    CVizoVisualManagerVS2012::m_clrAccent = clr & 0xFFFFFF;
}

COLORREF CVizoVS2012ThemeStyles::GetVS2012AccentColor()
{
    // The mode decides, not the colour: m_clrAccent keeps the last custom colour after a switch to
    // the system accent.
    if (CVizoVisualManagerVS2012::m_AccentColor == CVizoVisualManagerVS2012::AccentColorSystem)
        return static_cast<COLORREF>(-1);
    return CVizoVisualManagerVS2012::m_clrAccent;
}

CVizoVS2012ThemeStyles& CVizoVS2012ThemeStyles::Instance()
{
    static CVizoVS2012ThemeStyles s_styles;
    return s_styles;
}
