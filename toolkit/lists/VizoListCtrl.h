// The themed list view: colours from the visual manager, its own header
// (CVizoHeaderCtrl, subclassing the list's header) with sort marks, sorting
// by column click (ascending, then descending; Shift with multiple sort
// adds to the other marks), a tint of the sorted column, check boxes drawn
// by the visual manager, the in-place tooltip for clipped labels and the
// themed scroll bars of the wrapper.
#pragma once

#include "Afx.h"
#include "ListCtrl.h"
#include "VizoHeaderCtrl.h"
#include "VizoInplaceToolTipCtrl.h"
#include "VizoInternalScrollBarWrapper.h"

// Derived classes shape the list through the virtual methods, which the painting and sorting code
// calls back. The Enable methods mostly just store a flag, which takes effect at the next paint,
// click or set-up.
class CVizoListCtrl : public TVizoInternalScrollBarWrapperWnd<CListCtrl> {
    DECLARE_DYNAMIC(CVizoListCtrl)
public:
    CVizoListCtrl();
    ~CVizoListCtrl() override;

    virtual CVizoHeaderCtrl& GetHeaderCtrl() { return m_wndHeader; }
    virtual void Sort(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    // Returns negative, zero or positive for ascending order. The two values are lParam data, or
    // item indexes after EnableSortByIndex.
    virtual int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn);
    virtual COLORREF OnGetCellTextColor(int nRow, int nColumn);
    virtual COLORREF OnGetCellBkColor(int nRow, int nColumn);
    virtual HFONT OnGetCellFont(int nRow, int nColumn, DWORD_PTR dwData = 0);
    // Returning nonzero makes custom draw leave the icon area to OnDrawItemImage, in views other
    // than details.
    virtual BOOL IsOwnerDrawImage(int nItem) { return FALSE; }
    virtual void OnDrawItemImage(CDC* pDC, int nItem, CRect rect) {}
    virtual BOOL InitHeader();
    virtual void UpdateCheckBoxImages();

    void InitList();
    int GetCurrentView();
    COLORREF GetListBkColor();
    COLORREF GetSortedColumnColor();
    void UpdateSortedColumnColor();
    BOOL IsMultipleSort() const { return m_wndHeader.IsMultipleSort(); }
    void EnableMultipleSort(BOOL bEnable = TRUE) { m_wndHeader.EnableMultipleSort(bEnable); }
    void EnableMarkSortedColumn(BOOL bMark = TRUE, BOOL bRedraw = TRUE);
    // Affects an enabled window only: a disabled one is still erased with the visual manager's
    // brush.
    void EnableSystemBackground(BOOL bEnable = TRUE) { m_bSystemBackgroundWhenEnabled = bEnable; }
    void EnableVisualManagerSelection(BOOL bEnable = TRUE) { m_bVisualManagerSelection = bEnable; }
    void EnableSortOnColumnClick(BOOL bEnable = TRUE) { m_bSortOnColumnClick = bEnable; }
    void EnableSortByIndex(BOOL bEnable = TRUE) { m_bSortByIndex = bEnable; }
    // Must be set before InitList runs. For a list that is already set up, call
    // CreateInPlaceToolTip directly.
    void EnableInPlaceToolTips(BOOL bEnable = TRUE) { m_bInPlaceToolTips = bEnable; }
    BOOL CreateInPlaceToolTip();
    // Gives -1 until the first Sort.
    int GetSortColumn() const { return m_iSortedColumn; }
    BOOL IsAscending() const { return m_bAscending; }
    // The list owns this handle and destroys it in its destructor, so callers must not. It is null
    // until themed check boxes have first been painted.
    HIMAGELIST GetOwnCheckBoxImages() const { return m_hCheckImages; }
    BOOL IsFocused() const { return GetSafeHwnd() && ::GetFocus() == GetSafeHwnd(); }

    static int CALLBACK CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

    BOOL m_bShowSelectionAlways = FALSE; // read by the visual manager
    BOOL m_bVisualManagerStyle = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsInternalScrollBarThemed() override;

    LRESULT OnCustomDraw(NMLVCUSTOMDRAW* pCD);
    void OnColumnClick(int iColumn);
    BOOL EraseBackground(CDC* pDC);
    void ApplyVisualManagerStyle();
    void TrackToolTip(CPoint pt);
    void EnsureCheckBoxImages();

    CVizoHeaderCtrl m_wndHeader;
    int m_iSortedColumn = -1;
    BOOL m_bAscending = TRUE;
    BOOL m_bMarkSortedColumn = FALSE;
    COLORREF m_clrSortedColumn = static_cast<COLORREF>(-1);
    // The font displaced by OnGetCellFont, held from one cell's pre-paint to its post-paint and
    // null in between.
    HFONT m_hOldFont = nullptr;
    HIMAGELIST m_hCheckImages = nullptr;
    // Set when LVM_SETIMAGELIST installs a state list other than m_hCheckImages. It stops
    // EnsureCheckBoxImages from replacing that list.
    BOOL m_bCustomStateImages = FALSE;
    BOOL m_bVisualManagerSelection = TRUE;
    BOOL m_bInPlaceToolTips = FALSE;
    BOOL m_bSystemBackgroundWhenEnabled = FALSE;
    CVizoInplaceToolTipCtrl m_wndInPlaceToolTip;
    CPoint m_ptLastToolTip{-1, -1};
    // An LV_VIEW_ value, or -1 when GetCurrentView must ask the control again.
    int m_nCurrentView = -1;
    BOOL m_bSortOnColumnClick = TRUE;
    BOOL m_bSortByIndex = FALSE;
    // True only while the base class handles WM_CREATE.
    BOOL m_bCreating = FALSE;
};
