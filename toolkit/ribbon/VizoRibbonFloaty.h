// The floating mini toolbar: a ribbon panel menu in the empty form whose
// window fades as the mouse moves away and closes when it goes far enough
// (45 pixels before the mouse ever entered it, 177 after). The opener fills
// it, registers it as the active mini toolbar and gives its window
// WS_EX_LAYERED. The popups count the mini toolbars alive, and a popup
// opened from one asks its flag.
#pragma once

#include "VizoRibbonPanelMenu.h"

class CVizoRibbonFloaty : public CVizoRibbonPanelMenu {
    DECLARE_DYNCREATE(CVizoRibbonFloaty)
public:
    CVizoRibbonFloaty();
    ~CVizoRibbonFloaty() override;

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    BOOL IsRibbonMiniToolbar() const override { return TRUE; }

    BOOL LetsMouseMovesThrough() const { return m_bLetMouseMovesThrough; }
    BOOL m_bLetMouseMovesThrough = TRUE;
    // Shown with a context menu: closing that menu closes the mini toolbar
    // too. Clear, the mini toolbar outlives the popups opened from it.
    BOOL m_bContextMenuMode = FALSE;

    // The mini toolbars alive in the process.
    static int GetCount() { return s_nCount; }
    // The active mini toolbar (the opener registers it); null for none.
    static CVizoRibbonFloaty* GetActive() { return s_pActive; }
    static void SetActive(CVizoRibbonFloaty* pFloaty) { s_pActive = pFloaty; }

    BYTE GetAlpha() const { return m_nAlpha; }
    BOOL IsEntered() const { return m_bEntered; }
    BOOL IsFadingSuspended() const { return m_bFadingSuspended; }

    // The opacity for a cursor position; FALSE when it did not change.
    // Sets bClose when the toolbar should close instead.
    struct FadeState {
        BYTE nAlpha = 0;
        BOOL bEntered = FALSE;
        BOOL bSuspended = FALSE;
    };
    static BOOL CalcAlpha(FadeState& state, const CRect& rectWindow, CPoint ptCursor, BOOL bElementBusy,
                          BOOL bIsActivePopup, BOOL& bClose);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // One tick of timer 1: recompute the alpha and apply it.
    void OnFadeTimer();

    BYTE m_nAlpha = 0;
    BOOL m_bEntered = FALSE;
    BOOL m_bFadingSuspended = FALSE;

private:
    static int s_nCount;
    static CVizoRibbonFloaty* s_pActive;
};
