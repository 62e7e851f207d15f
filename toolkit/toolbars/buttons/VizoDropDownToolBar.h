// The source toolbar of drop-down toolbar buttons, and the live copy of it
// shown in a drop-down frame: the copy holds the source's button objects
// (shared, never deleted by the copy), follows the mouse while the press
// goes on and runs the command under it on release.
#pragma once

#include "VizoToolBar.h"

class CVizoDropDownToolBar : public CVizoToolBar {
    DECLARE_SERIAL(CVizoDropDownToolBar)
    friend class CVizoDropDownFrame;

public:
    // Locked: own images and sizes.
    CVizoDropDownToolBar();
    // A source closes every frame showing it, and its buttons forget it.
    ~CVizoDropDownToolBar() override;

    void UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                    UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0) override;
    BOOL LoadToolBarWithImages(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                               UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0,
                               UINT uiHotResID = 0) override;
    void GetMessageString(UINT nID, CString& strText) const override;
    BOOL OnUserButtonClick(CVizoToolbarButton* pButton, BOOL bDelay) override;

    CVizoToolBarImages* GetLockedLargeImages() { return &m_LargeImagesLocked; }
    // This bar is the copy shown in a drop-down frame (its buttons are the
    // source's).
    BOOL IsDropDownCopy() const { return m_bSharesButtons; }


protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDropMouseMove(UINT nFlags, CPoint point);
    void OnDropLButtonUp(UINT nFlags, CPoint point);
    BOOL IsInClient(CPoint point) const;

public:
    // Empties the button list without deleting the shared buttons.
    void ForgetSharedButtons();

protected:

    BOOL m_bSharesButtons = FALSE;
    BOOL m_bMouseTracked = FALSE;
    CPoint m_ptLastDropMove = CPoint(-1, -1);
};
