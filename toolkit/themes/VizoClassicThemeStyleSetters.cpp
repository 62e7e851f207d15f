#include "VizoClassicThemeStyleSetters.h"

#include "VizoVisualManager2007.h"

BOOL CVizoClassicThemeStyleSetters::Set2007Style(int nStyle)
{
    m_n2007Style = nStyle;
    return CVizoVisualManager2007::SetStyle(nStyle);
}

int CVizoClassicThemeStyleSetters::Get2007Style()
{
    return CVizoVisualManager2007::GetStyle();
}

void CVizoClassicThemeStyleSetters::CleanStyle()
{
    ++m_nCleanStyleCalls;
    // The active manager of the family empties its own style (the Carbon
    // look its overlay too), then the class-wide style goes.
    if (CVizoVisualManager2007* pActive = CVizoVisualManager2007::Active2007())
        pActive->CleanStyle();
    CVizoVisualManager2007::CleanUpStyleResource();
}

void CVizoClassicThemeStyleSetters::Register()
{
    static CVizoClassicThemeStyleSetters s_setters;
    if (!VizoClassicThemeNeighbour::IsRegistered())
        VizoClassicThemeNeighbour::Register(&s_setters);
}
