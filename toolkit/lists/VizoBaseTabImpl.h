// What a tab group offers to the MDI code: a tab window or the ribbon's
// caption MDI tabs. Operations given an index outside 0 .. count - 1 answer
// FALSE, -1 or null and change nothing.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "String.h"
#include "WinTypes.h"

#include <vector>

class CWnd;
class CVizoToolBarImages;

class CVizoBaseTabImpl {
public:
    virtual ~CVizoBaseTabImpl() = default;

    virtual int GetTabsNum() const = 0;
    virtual BOOL IsNewTabEnabled() const = 0;
    virtual BOOL IsNewTabPseudoTab(int iTab) const = 0;
    virtual int GetActiveTab() const = 0;
    // FALSE when refused (invalid index, veto, no window).
    virtual BOOL SetActiveTab(int iTab) = 0;
    virtual CWnd* GetActiveWnd() const = 0;
    virtual BOOL IsActiveTabGroup() const = 0;
    virtual CWnd* GetTabWnd(int iTab) const = 0;
    virtual BOOL GetTabRect(int iTab, CRect& rect) const = 0;
    // Icon-only tabs give an empty label.
    virtual BOOL GetTabLabel(int iTab, CString& strLabel) const = 0;
    virtual BOOL SetTabLabel(int iTab, const CString& strLabel) = 0;
    virtual int GetTabIcon(int iTab) const = 0;
    virtual BOOL SetTabIcon(int iTab, int iImage) = 0;
    virtual COLORREF GetTabBkColor(int iTab) const = 0;
    virtual BOOL SetTabBkColor(int iTab, COLORREF clr = static_cast<COLORREF>(-1)) = 0;
    virtual COLORREF GetTabTextColor(int iTab) const = 0;
    virtual BOOL SetTabTextColor(int iTab, COLORREF clr = static_cast<COLORREF>(-1)) = 0;
    virtual BOOL IsAutoColor() const = 0;
    virtual const std::vector<COLORREF>& GetAutoColors() const = 0;
    virtual void EnableAutoColor(BOOL bEnable = TRUE) = 0;
    virtual void SetAutoColors(const std::vector<COLORREF>& colors) = 0;
    virtual int GetTabBorderSize() const = 0;
    // -1 stands for 2.
    virtual void SetTabBorderSize(int nSize, BOOL bRepaint = TRUE) = 0;
    virtual BOOL IsTabSwapEnabled() const = 0;
    virtual void EnableTabSwap(BOOL bEnable = TRUE) = 0;
    virtual void AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int iImage = -1, BOOL bDetachable = TRUE) = 0;
    virtual BOOL RemoveTab(int iTab, BOOL bRecalcLayout = TRUE) = 0;
    virtual int GetTabsHeight() const = 0;
    // A wrapper's tab also matches the window it wraps.
    virtual int GetTabFromHwnd(HWND hWnd) const = 0;
    virtual BOOL SetImageListHandle(HIMAGELIST hImageList) = 0;
    virtual void ClearImageList() = 0;
    virtual BOOL EnsureVisible(int iTab) = 0;
    virtual BOOL IsTabDocumentsMenu() const = 0;
    virtual void SetActiveTabGroup(BOOL bActive = TRUE) = 0;
    virtual void SetTabIconAnimationPeriod(UINT nMs) = 0;
    virtual BOOL StartTabIconAnimation(int iTab, BOOL bRepaint = TRUE) = 0;
    virtual void StopTabIconAnimation(int iTab, BOOL bRepaint = TRUE) = 0;
    virtual BOOL IsTabIconAnimated(int iTab) const = 0;
    virtual CVizoToolBarImages* GetToolBarImages() const = 0;
    virtual int GetToolBarImagesCount() const = 0;
};
