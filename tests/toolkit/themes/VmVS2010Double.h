// The VS2010 look under test: its inherited palette fields made readable,
// and the tab label's text colour recorded instead of drawn.
#pragma once

#include "../visualmanager/VizoVmCanvas.h"

#include "VizoVisualManagerVS2010.h"

// Gradients reach their end colours within a band: compare with a margin.
inline bool NearColor(COLORREF a, COLORREF b, int nTolerance = 10)
{
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(GetRValue(a), GetRValue(b)) <= nTolerance && d(GetGValue(a), GetGValue(b)) <= nTolerance &&
           d(GetBValue(a), GetBValue(b)) <= nTolerance;
}

class CVs2010Double : public CVizoVisualManagerVS2010 {
public:
    using CVizoVisualManagerXP::m_barBackBrush;
    using CVizoVisualManagerXP::m_barBackColor;
    using CVizoVisualManagerXP::m_connectMenuToButton;
    using CVizoVisualManagerXP::m_highlightBorderColor;
    using CVizoVisualManagerXP::m_highlightBrush;
    using CVizoVisualManagerXP::m_highlightCheckedBrush;
    using CVizoVisualManagerXP::m_highlightCheckedColor;
    using CVizoVisualManagerXP::m_highlightColor;
    using CVizoVisualManagerXP::m_highlightPressedBrush;
    using CVizoVisualManagerXP::m_highlightPressedColor;
    using CVizoVisualManagerXP::m_menuBorderColor;
    using CVizoVisualManagerXP::m_menuSeparatorColor;
    using CVizoVisualManagerXP::m_pressedBorderColor;
    using CVizoVisualManagerXP::m_separatorColor;
    using CVizoVisualManager::m_clrGridSelection;
    using CVizoVisualManager::m_clrMainButton;

    void OnDrawTabContent(CDC*, CRect, int, BOOL, CVizoBaseTabWnd*, COLORREF clrText) override
    {
        m_clrTabText = clrText;
    }

    COLORREF m_clrTabText = static_cast<COLORREF>(-2);
};

// The parent look, for the reduced-colour comparisons.
class CVs2008Double : public CVizoVisualManagerVS2008 {
public:
    using CVizoVisualManagerXP::m_highlightColor;
    using CVizoVisualManagerXP::m_separatorColor;

    void OnDrawTabContent(CDC*, CRect, int, BOOL, CVizoBaseTabWnd*, COLORREF) override {}
};
