// The engine behind a breadcrumb window: owns the item tree, answers the
// BCCM_ messages and the standard ones the bar takes, lays the bar out,
// paints it through the visual manager, tracks the mouse and keyboard, shows
// the items' drop-down menus and reports to the parent with WM_NOTIFY.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "String.h"
#include "VizoBreadcrumbItem.h"
#include "VizoBreadcrumbLayout.h"
#include "VizoBreadcrumbTree.h"

#include <vector>

class CVizoBreadcrumb;

class CVizoBreadcrumbImpl : public IVizoBreadcrumbTreeListener {
public:
    // Null for a null window. Starts the hover timer on the window.
    static CVizoBreadcrumbImpl* Create(CVizoBreadcrumb* pOwner);
    // One message to the engine; *pbHandled 0 for a message it does not
    // take. After WM_NCDESTROY the engine is gone.
    static LRESULT ProcessMessage(CVizoBreadcrumbImpl* pImpl, UINT message, WPARAM wParam, LPARAM lParam,
                                  BOOL* pbHandled);

    explicit CVizoBreadcrumbImpl(CVizoBreadcrumb* pOwner);
    ~CVizoBreadcrumbImpl() override;
    CVizoBreadcrumbImpl(const CVizoBreadcrumbImpl&) = delete;
    CVizoBreadcrumbImpl& operator=(const CVizoBreadcrumbImpl&) = delete;

    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL* pbHandled);

    // The tree's and the bar's rules: the selection live, no parent cycle,
    // the layout, the pressed item and the hot element naming live items.
    BOOL CheckInvariants(CString* pWhy = nullptr) const;

    const CVizoBreadcrumbTree& GetTree() const { return m_tree; }
    const CVizoBreadcrumbLayout& GetLayout() const { return m_layout; }
    int GetHotIndex() const { return m_nHotIndex; }
    int GetHotPart() const { return m_nHotPart; }
    BOOL IsMenuOpen() const { return m_bMenuOpen; }
    // Lays the bar out now when something marked it dirty.
    void EnsureLayout();

    // ---- tree listener ----
    void OnItemFreed(LPARAM lParam) override;
    BOOL OnGetChildren(HBREADCRUMBITEM hItem) override;
    void OnSelectionChanged() override;
    void OnItemsPurged() override;
    void OnLayoutDirty() override;

    // The colour a part in this state is drawn in.
    COLORREF GetColorForState(int nState) const;
    int GetEffectiveRightReserve() const;

private:
    using ITEM = CVizoBreadcrumbTree::ITEM;

    HWND Hwnd() const;
    LRESULT Notify(UINT code, NMHDR* pHdr) const;
    LRESULT NotifyClick(UINT code, CPoint ptClient);
    void Invalidate() const;
    HFONT GetBarFont() const;
    void RecalcLayout();
    void RemoveTools();
    void AddTools();
    void Paint(HDC hdc);
    void PaintNonClient(HDC hdc);
    int HitTest(CPoint pt, int* pnIndex = nullptr) const;
    CRect GetEditRect() const;
    ITEM* Live(HBREADCRUMBITEM h) const { return m_tree.Find(h); }

    void SetHot(int nIndex, int nPart);
    void UpdateHotFromCursor();
    void OnTimerTick();
    void OnLButtonDown(CPoint pt);
    void OnLButtonUp(CPoint pt);
    BOOL OnKeyDown(UINT nVk, LPARAM lParam);
    void MoveHotToFirst();
    void RequestEdit();
    void ShowItemMenu(ITEM* pItem);
    void ShowOverflowMenu();
    void TrackMenu(HMENU hMenu, int x, int y);
    void CancelMenu();
    BOOL HasTextRect(const ITEM* pItem) const;

    CVizoBreadcrumb* m_pOwner;
    CVizoBreadcrumbTree m_tree;
    CVizoBreadcrumbLayout m_layout;
    HIMAGELIST m_hImageList = nullptr;
    HFONT m_hFont = nullptr; // given by WM_SETFONT; never ours to delete
    HWND m_hwndToolTip = nullptr;
    std::vector<UINT_PTR> m_toolIds;
    int m_nRightReserve = 48;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrBack = static_cast<COLORREF>(-1);
    COLORREF m_clrHotBack = static_cast<COLORREF>(-1);
    COLORREF m_clrHotText = static_cast<COLORREF>(-1);
    COLORREF m_clrThemeText = static_cast<COLORREF>(-1);
    bool m_bRootShown = false;
    int m_nOverflowState = 32;
    bool m_bLayoutDirty = true;
    bool m_bInLayout = false;
    bool m_bPurgedInLayout = false;
    BOOL m_bMenuOpen = FALSE;
    bool m_bMenuPending = false;
    bool m_bPressedWhileMenu = false;
    std::vector<HBREADCRUMBITEM> m_menuItems;
    int m_nHotIndex = -2;
    int m_nHotPart = 1;
    HBREADCRUMBITEM m_hPressed = nullptr;
    CPoint m_ptLastCursor{-100000, -100000};
    CRect m_rectHot;
    int m_nProgress = 0;
};
