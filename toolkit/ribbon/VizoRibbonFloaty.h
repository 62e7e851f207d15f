// The floating mini toolbar: a popup menu kind that may let mouse moves
// through to the windows beneath while its flag allows. The popups count
// the mini toolbars alive, and a popup opened from one asks its flag.
#pragma once

#include "VizoPopupMenu.h"

class CVizoRibbonFloaty : public CVizoPopupMenu {
    DECLARE_DYNCREATE(CVizoRibbonFloaty)
public:
    CVizoRibbonFloaty();
    ~CVizoRibbonFloaty() override;

    BOOL IsRibbonMiniToolbar() const override { return TRUE; }

    BOOL LetsMouseMovesThrough() const { return m_bLetMouseMovesThrough; }
    BOOL m_bLetMouseMovesThrough = TRUE;
    // Shown with a context menu: closing that menu closes the mini toolbar
    // too. Clear, the mini toolbar outlives the popups opened from it.
    BOOL m_bContextMenuMode = FALSE;

    // The mini toolbars alive in the process.
    static int GetCount() { return s_nCount; }

private:
    static int s_nCount;
};
