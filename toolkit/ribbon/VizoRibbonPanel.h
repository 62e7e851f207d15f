#pragma once

#include "VizoRibbonBar.h"

#include "String.h"

class CVizoBaseRibbonElement;
class CVizoRibbonLaunchButton;

class CVizoRibbonPanel : public CObject {
    DECLARE_DYNCREATE(CVizoRibbonPanel)
public:
    BOOL IsScenicLook() const { return m_pRibbonBar && m_pRibbonBar->IsScenicLook(); }
    // Collapsed to its default button.
    BOOL IsCollapsed() const { return m_bCollapsed; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    CString GetDisplayName() const { return m_strName; }
    CVizoRibbonBar* m_pRibbonBar = nullptr;
    BOOL m_bCollapsed = FALSE;
    BOOL m_bHighlighted = FALSE;
    CString m_strName;
    // The collapsed panel's button (its focus is read).
    CVizoBaseRibbonElement* m_pDefaultButton = nullptr;
    CVizoRibbonLaunchButton* m_pLaunchButton = nullptr;
};
