#include "VizoThemeStyleSetters.h"

#include "VizoVisualManager2016.h"
#include "VizoVisualManagerBase.h"

void CVizoThemeStyleSetters::SetVS2012Style(int nStyle)
{
    CVizoRecentThemeStyles::SetVS2012Style(nStyle);
    CVizoVisualManagerVS2012::SetStyle(static_cast<CVizoVisualManagerVS2012::Style>(nStyle));
}

void CVizoThemeStyleSetters::Set2013Style(int nStyle)
{
    CVizoRecentThemeStyles::Set2013Style(nStyle);
    CVizoVisualManager2013::SetStyle(static_cast<CVizoVisualManager2013::Style>(nStyle));
}

void CVizoThemeStyleSetters::Set2016Style(int nStyle)
{
    // The 2016 setter writes the VS2012 and 2013 styles itself.
    m_n2016Style = nStyle;
    CVizoVisualManager2016::SetStyle(static_cast<CVizoVisualManager2016::Style>(nStyle));
    m_nVS2012Style = CVizoVisualManagerVS2012::GetStyle();
    m_n2013Style = CVizoVisualManager2013::GetStyle();
}

void CVizoThemeStyleSetters::SetVS2012AccentColor(COLORREF clr)
{
    if (clr == static_cast<COLORREF>(-1)) {
        CVizoVisualManagerVS2012::m_AccentColor = CVizoVisualManagerVS2012::AccentColorSystem;
    } else {
        CVizoVisualManagerVS2012::m_AccentColor = CVizoVisualManagerVS2012::AccentColorCustom;
        CVizoVisualManagerVS2012::m_clrAccent = clr & 0xFFFFFF;
    }
    m_clrVS2012Accent = GetVS2012AccentColor();
}

COLORREF CVizoThemeStyleSetters::GetVS2012AccentColor()
{
    if (CVizoVisualManagerVS2012::m_AccentColor == CVizoVisualManagerVS2012::AccentColorSystem)
        return static_cast<COLORREF>(-1);
    return CVizoVisualManagerVS2012::m_clrAccent;
}

BOOL CVizoThemeStyleSetters::IsVS2012ManagerActive()
{
    const CVizoVisualManagerBase* pActive = CVizoVisualManagerBase::GetActive();
    return pActive && pActive->IsKindOf(RUNTIME_CLASS(CVizoVisualManagerVS2012));
}

int CVizoThemeStyleSetters::GetVS2012Style()
{
    return CVizoVisualManagerVS2012::GetStyle();
}

int CVizoThemeStyleSetters::Get2013Style()
{
    return CVizoVisualManager2013::GetStyle();
}

int CVizoThemeStyleSetters::Get2016Style()
{
    return CVizoVisualManager2016::GetStyle();
}

void CVizoThemeStyleSetters::Register()
{
    static CVizoThemeStyleSetters s_setters;
    VizoRecentThemeNeighbour::Register(&s_setters);
}
