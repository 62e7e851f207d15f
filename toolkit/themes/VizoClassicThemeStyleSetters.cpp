/*
 * Passes the 2007 and 2010 style choices on to the two visual manager classes and reads them back
 * from there, not from the numbers stored here. Cleaning up lets the active manager empty its
 * style first, then frees the shared style resources.
 */
#include "VizoClassicThemeStyleSetters.h"

#include "VizoVisualManager2010.h"

BOOL CVizoClassicThemeStyleSetters::Set2007Style(int nStyle)
{
    m_n2007Style = nStyle;
    return CVizoVisualManager2007::SetStyle(nStyle);
}

int CVizoClassicThemeStyleSetters::Get2007Style()
{
    return CVizoVisualManager2007::GetStyle();
}

BOOL CVizoClassicThemeStyleSetters::Set2010Style(int nStyle)
{
    m_n2010Style = nStyle;
    return CVizoVisualManager2010::SetStyle(nStyle);
}

int CVizoClassicThemeStyleSetters::Get2010Style()
{
    return CVizoVisualManager2010::GetStyle();
}

void CVizoClassicThemeStyleSetters::CleanStyle()
{
    ++m_nCleanStyleCalls;
    // The active manager of the family empties its own style (the Carbon
    // look its overlay too); the 2010 clean-up also forgets its style.
    if (CVizoVisualManager2007* pActive = CVizoVisualManager2007::Active2007())
        pActive->CleanStyle();
    if (CVizoVisualManager2010::Active2010() != nullptr)
        CVizoVisualManager2010::CleanUpStyleResource();
    else
        CVizoVisualManager2007::CleanUpStyleResource();
}

void CVizoClassicThemeStyleSetters::Register()
{
    // A function-local static is built at the first call and lasts until the process ends, so the
    // registered pointer stays valid.
    static CVizoClassicThemeStyleSetters s_setters;
    if (!VizoClassicThemeNeighbour::IsRegistered())
        VizoClassicThemeNeighbour::Register(&s_setters);
}
