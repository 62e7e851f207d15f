// The ribbon status bar: a status bar that also takes the frame's input mode.
#pragma once

#include "VizoPopupMenu.h"
#include "VizoStatusBar.h"
#include "VizoRibbonServices.h"

class CVizoRibbonStatusBar : public CVizoStatusBar, public IVizoRibbonBar {
    DECLARE_DYNCREATE(CVizoRibbonStatusBar)
public:
    CWnd* GetRibbonWnd() override { return this; }
    void SetInputMode(DWORD dwMode) override { m_dwInputMode = dwMode; }
    DWORD GetInputMode() const { return m_dwInputMode; }
    // A child bar docked at the bottom. FALSE on failure.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | 0x8000u, UINT nID = 0xE801u);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    // Set by the frame's non-client computation: the bar draws the frame's
    // bottom edge.
    BOOL m_bBottomFrame = FALSE;

protected:
    DWORD m_dwInputMode = 0;
};
