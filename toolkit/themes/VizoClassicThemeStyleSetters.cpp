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
    CVizoVisualManager2007::CleanUpStyleResource();
}

void CVizoClassicThemeStyleSetters::Register()
{
    static CVizoClassicThemeStyleSetters s_setters;
    if (!VizoClassicThemeNeighbour::IsRegistered())
        VizoClassicThemeNeighbour::Register(&s_setters);
}
