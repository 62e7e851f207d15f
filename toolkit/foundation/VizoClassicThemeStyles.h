// The styles of the Office 2007 and 2010 themes, which come from STYLE_XML
// resources of a theme resource library. The base only records the
// numbers and answers FALSE (no such theme is active).
#pragma once

#include "VizoNeighbour.h"

class CVizoClassicThemeStyles {
public:
    virtual ~CVizoClassicThemeStyles() = default;

    // CVizoVisualManager2007::SetStyle and CVizoVisualManager2010::SetStyle:
    // nothing unless that theme is active; TRUE when applied or current.
    virtual BOOL Set2007Style(int nStyle)
    {
        m_n2007Style = nStyle;
        return FALSE;
    }
    virtual BOOL Set2010Style(int nStyle)
    {
        m_n2010Style = nStyle;
        return FALSE;
    }
    virtual int Get2007Style() { return m_n2007Style; }
    virtual int Get2010Style() { return m_n2010Style; }
    // CVizoVisualManager2007::CleanStyle: unloads the theme resource library
    // and forgets the style in use.
    virtual void CleanStyle() { ++m_nCleanStyleCalls; }

protected:
    int m_n2007Style = 0;
    int m_n2010Style = 0;
    int m_nCleanStyleCalls = 0;
};

using VizoClassicThemeNeighbour = CVizoNeighbour<CVizoClassicThemeStyles>;
