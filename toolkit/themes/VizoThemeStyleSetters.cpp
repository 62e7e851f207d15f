/*
 * Hands the 2013 and 2016 style choices to their visual manager classes and answers the getters
 * from those classes, not from the copies kept here.
 */
#include "VizoThemeStyleSetters.h"

#include "VizoVisualManager2016.h"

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
    // Read back only after SetStyle, because that call is what changes these two styles; read
    // earlier, the copies would hold the old ones.
    m_nVS2012Style = CVizoVisualManagerVS2012::GetStyle();
    m_n2013Style = CVizoVisualManager2013::GetStyle();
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
