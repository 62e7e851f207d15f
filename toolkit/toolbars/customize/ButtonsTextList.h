// The Commands page's list of commands: each item's data is a catalogue
// button that draws itself with its image, and a press on the selected
// item followed by a move past the drag threshold drags a copy of the
// button to a toolbar or menu.
#pragma once

#include "VizoInternalScrollBarWrapper.h"

#include "ListBox.h"

class CVizoToolbarButton;

class CButtonsTextList : public TVizoInternalScrollBarWrapperWnd<CListBox> {
public:
    CButtonsTextList();
    ~CButtonsTextList() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    int GetItemHeightPx() const { return m_nItemHeight; }
    // The drag of the selected item's button; its drop effect. The list
    // starts it itself from the mouse.
    DROPEFFECT DragSelectedButton();

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_nItemHeight = 0;
    CPoint m_ptPress{-1, -1};
};
