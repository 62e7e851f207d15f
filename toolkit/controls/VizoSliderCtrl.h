// The toolkit's slider, as far as the visual manager reads
// them. The controls issue grows them.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "String.h"
#include "Wnd.h"

class CDC;

class CVizoSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CVizoSliderCtrl)
public:
    BOOL HasSelectionRange() const { return m_bSelectionRange; }
    CRect GetSelectionRect() const { return m_rectSelection; }

    // The round-thumb style draws circles instead of the classic pointer.
    BOOL m_bRoundThumb = FALSE;
    BOOL m_bSelectionRange = FALSE;
    CRect m_rectSelection;
    // -1: the manager picks the channel's selection colour.
    COLORREF m_clrSelection = static_cast<COLORREF>(-1);
};
