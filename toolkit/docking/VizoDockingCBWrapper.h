// A docking pane around an ordinary window that a tab window shows as a
// detachable tab: the tab can then be dragged out, float and dock like any
// pane. The wrapped window fills the pane's client area; the wrapper keeps
// its caption in the registry beside the pane's own state.
#pragma once

#include "VizoDockingControlBar.h"

class CVizoDockingCBWrapper : public CVizoDockingControlBar {
    DECLARE_DYNCREATE(CVizoDockingCBWrapper)
public:
    CVizoDockingCBWrapper() = default;

    // "BarName" (the caption) under the wrapper's key, then the pane's
    // state. FALSE, with caption and state untouched, when the key is
    // missing.
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;

    // Re-parents the window into the wrapper and takes over a control
    // bar's docking state. TRUE.
    virtual BOOL SetWrappedWnd(CWnd* pWnd);
    virtual CWnd* GetWrappedWnd() const { return m_pWnd; }

    // The wrapper's registry key.
    CString GetWrapperStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;

    // Created with it; also its recent floating rectangle.
    CRect m_rectDefault = CRect(30, 30, 180, 180);
    // The enabled alignment of a wrapped window that is not a control bar.
    DWORD m_dwDefaultAlignment = 0xF000u;
    CWnd* m_pWnd = nullptr;

    // A saved caption longer than this is cut.
    static constexpr int kMaxBarName = 1024;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
