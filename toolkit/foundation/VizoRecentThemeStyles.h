// The class-wide styles of the Visual Studio 2012-2019 and Office 2013-2019
// themes. The look switch sets them before it activates one of those
// themes; each theme applies its style to the active manager when it is of
// its class. The base only records the values.
#pragma once

#include "VizoNeighbour.h"

class CVizoRecentThemeStyles {
public:
    virtual ~CVizoRecentThemeStyles() = default;

    // CVizoVisualManagerVS2012::SetStyle: 0 light, 1 dark, 2 blue.
    virtual void SetVS2012Style(int nStyle) { m_nVS2012Style = nStyle; }
    // CVizoVisualManager2013::SetStyle: 0, 1 or 2.
    virtual void Set2013Style(int nStyle) { m_n2013Style = nStyle; }
    // CVizoVisualManager2016::SetStyle: 0-3; also sets the VS2012 style (1
    // for style 3, else 0) and the 2013 style (0 for 0 and 2, 2 for 1 and 3).
    virtual void Set2016Style(int nStyle)
    {
        m_n2016Style = nStyle;
        SetVS2012Style(nStyle == 3 ? 1 : 0);
        Set2013Style((nStyle == 1 || nStyle == 3) ? 2 : 0);
    }
    // The VS2012-family accent colour; -1: the desktop accent.
    virtual void SetVS2012AccentColor(COLORREF clr) { m_clrVS2012Accent = clr; }
    virtual COLORREF GetVS2012AccentColor() { return m_clrVS2012Accent; }
    // TRUE when the active visual manager is a CVizoVisualManagerVS2012
    // (or derived).
    virtual BOOL IsVS2012ManagerActive() { return FALSE; }

    virtual int GetVS2012Style() { return m_nVS2012Style; }
    virtual int Get2013Style() { return m_n2013Style; }
    virtual int Get2016Style() { return m_n2016Style; }

protected:
    int m_nVS2012Style = 0;
    int m_n2013Style = 0;
    int m_n2016Style = 0;
    COLORREF m_clrVS2012Accent = static_cast<COLORREF>(-1);
};

using VizoRecentThemeNeighbour = CVizoNeighbour<CVizoRecentThemeStyles>;
