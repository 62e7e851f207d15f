// The tasks pane, the tool box, their groups and tasks, mini frames,
// docking sliders and splitters, as far as the visual manager reads them.
#pragma once

#include "VizoBaseControlBar.h"
#include "VizoMiniFrameWnd.h"
#include "VizoSlider.h"

#include "Rect.h"
#include "String.h"

class CVizoTasksPane : public CVizoBaseControlBar {
    DECLARE_DYNAMIC(CVizoTasksPane)
public:
    // -1: the visual manager's value.
    int m_nGroupCaptionHorzOffset = -1;
    int m_nGroupCaptionVertOffset = -1;
    int m_nTasksIconHorzOffset = -1;
    int m_nTasksIconVertOffset = -1;
    BOOL m_bWrapTasks = FALSE;
    BOOL m_bWrapLabels = FALSE;
};

class CVizoToolBoxEx : public CVizoTasksPane {
    DECLARE_DYNAMIC(CVizoToolBoxEx)
public:
    BOOL m_bFocused = FALSE;
};

class CVizoTasksGroup : public CObject {
public:
    CVizoTasksPane* m_pPage = nullptr;
    CString m_strName;
    CRect m_rect;
    BOOL m_bIsSpecial = FALSE;
    BOOL m_bIsCollapsed = FALSE;
    HICON m_hIcon = nullptr;
    CSize m_sizeIcon;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrTextHot = static_cast<COLORREF>(-1);
};

class CVizoTask : public CObject {
public:
    CVizoTasksGroup* m_pGroup = nullptr;
    CString m_strName;
    CRect m_rect;
    UINT m_uiCommandID = 0; // 0: a label
    BOOL m_bIsSeparator = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bIsBold = FALSE;
    int m_nIcon = -1;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrTextHot = static_cast<COLORREF>(-1);
};

