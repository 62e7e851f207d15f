// One tab of a tab window: its label, image and icons, where it is drawn,
// the window it shows and its per-tab flags. The record owns its icons (a
// copy is a deep copy); it never owns the window.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "String.h"
#include "WinTypes.h"

class CWnd;

class CVizoTabInfo : public CObject {
    DECLARE_DYNAMIC(CVizoTabInfo)
public:
    CVizoTabInfo() = default;
    CVizoTabInfo(const CString& strText, int iImage, CWnd* pWnd, int iTabID, BOOL bDetachable);
    CVizoTabInfo(const CVizoTabInfo& other);
    CVizoTabInfo(CVizoTabInfo&& other) noexcept;
    CVizoTabInfo& operator=(const CVizoTabInfo& other);
    CVizoTabInfo& operator=(CVizoTabInfo&& other) noexcept;
    ~CVizoTabInfo() override;

    // Takes a copy of the icon (null: none); drops both icons held before.
    void SetIcon(HICON hIcon);
    void DestroyIcons();

    CString m_strText;
    int m_iImage = -1;
    HICON m_hIcon = nullptr;          // owned copy
    HICON m_hIconRecolored = nullptr; // owned, made on demand for recolouring themes
    CRect m_rect;                     // client coordinates; empty when not shown
    BOOL m_bVisible = TRUE;
    CWnd* m_pWnd = nullptr;           // may be a docking wrapper round the real window
    BOOL m_bIsListView = FALSE;       // the window is a "SysListView32"
    int m_nFullWidth = 0;             // set by the layout
    int m_iTabID = -1;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrTab = static_cast<COLORREF>(-1);
    BOOL m_bIconOnly = FALSE;
    BOOL m_bAlwaysShowToolTip = FALSE;
    BOOL m_bDetachable = TRUE;
    BOOL m_bIsNewTab = FALSE;         // the trailing new-tab pseudo-tab
    CRect m_rectClose;                // empty: no close button on the tab
    BOOL m_bCloseHot = FALSE;
    BOOL m_bClosePressed = FALSE;
    BOOL m_bSelected = FALSE;
    int m_nAnimationFrame = -1;       // -1: the icon is not animated
    // The two per-tab image options the MDI client area sets.
    int m_nIconOption1 = 0;
    int m_nIconOption2 = 0;

    BOOL IsAnimated() const { return m_nAnimationFrame >= 0; }

private:
    void CopyFrom(const CVizoTabInfo& other);
};
