// One tool of a toolbox page: a toolbar-button kind whose label is its text,
// selected is checked and hot is highlighted. The page lays it out and
// filters it; it draws itself through the looks' toolbox-button operations.
#pragma once

#include "VizoToolbarButton.h"

class CVizoToolBoxButton : public CVizoToolbarButton {
    DECLARE_DYNAMIC(CVizoToolBoxButton)
public:
    CVizoToolBoxButton() = default;
    CVizoToolBoxButton(UINT uiID, int iImage, LPCTSTR lpszLabel);

    BOOL m_bIsChecked = FALSE;     // selected
    BOOL m_bIsHighlighted = FALSE; // under the mouse
    BOOL m_bShown = TRUE;          // passes the current filter
    BOOL m_bHasFocus = FALSE;      // the owning control has the focus

    BOOL IsEnabled() const { return (m_nStyle & TBBS_VIZO_DISABLED) == 0; }
    void Enable(BOOL bEnable);
    const CString& GetLabel() const { return m_strText; }
    // Grid mode draws the image centred, list mode the image and the label.
    void DrawTool(CDC* pDC, CVizoToolBarImages* pImages, BOOL bGrid);
};
