// One task of a tasks pane: a link with a command, a label, a separator or
// a hosted child window. A plain record the pane, its layout and the
// visual manager read; it knows no window of its own.
#pragma once

#include "AfxWin.h"

class CVizoTasksPaneGroup;

class CVizoTasksPaneTask : public CObject {
public:
    CVizoTasksPaneTask() = default;
    CVizoTasksPaneTask(CVizoTasksPaneGroup* pGroup, LPCTSTR lpszName, int nIcon, UINT uiCommandID, DWORD_PTR dwUserData = 0,
                       HWND hwndTask = nullptr, int nWindowHeight = 0)
        : m_pGroup(pGroup), m_strName(lpszName), m_nIcon(nIcon), m_uiCommandID(uiCommandID), m_dwUserData(dwUserData),
          m_hwndTask(hwndTask), m_nWindowHeight(nWindowHeight)
    {
    }

    CVizoTasksPaneGroup* m_pGroup = nullptr;
    CString m_strName;
    int m_nIcon = -1;          // into the pane's task images; negative: none
    UINT m_uiCommandID = 0;    // 0: a label
    DWORD_PTR m_dwUserData = 0;
    HWND m_hwndTask = nullptr; // hosted child window, not owned
    CRect m_rect;              // set by the layout
    BOOL m_bVisible = TRUE;
    BOOL m_bEnabled = TRUE;
    int m_nWindowHeight = 0;
    int m_nWindowWidth = 0;    // 0 stretches
    int m_nWindowAlign = 0;    // 0 stretch, 1 left, 2 right, 3 centre
    BOOL m_bIsSeparator = FALSE;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrTextHot = static_cast<COLORREF>(-1);
    BOOL m_bIsBold = FALSE;

    // The text extent the layout measured last, kept until the name, the
    // pane's fonts (their generation) or the width it was wrapped in change.
    CString m_strMeasured;
    int m_nMeasuredFontGen = -1;
    int m_nMeasuredWidth = -1; // -1: measured on one line
    CSize m_sizeMeasured;
    // The one-line extent, kept until the name or the fonts change: a text
    // that fits the wrap width on one line needs no word breaking.
    CString m_strLine;
    int m_nLineFontGen = -1;
    CSize m_sizeLine;
};
