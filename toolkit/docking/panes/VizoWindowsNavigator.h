// The window switcher of an MDI frame (Ctrl+Tab): a popup listing the
// frame's docking panes and every MDI frame's documents, stepped through by
// keys and activated when the modifiers are released, Enter or a click.
#pragma once

#include "VizoNavigatorLayout.h"
#include "VizoPopupDlg.h"
#include "VizoPopupWindow.h"
#include "VizoStatic.h"

#include <vector>

class CVizoDockManager;

// One entry of the navigator's lists.
class CVizoWindowsNavigatorObject {
public:
    enum Kind { Document = 0, Pane = 1 };
    virtual ~CVizoWindowsNavigatorObject();

    int m_nKind = Document;
    CString m_strLabel;
    HICON m_hIcon = nullptr;
    BOOL m_bOwnsIcon = FALSE;
    HWND m_hWnd = nullptr;
    CString m_strDescription;
    CRect m_rect;      // client coordinates; empty when not shown
    int m_nMarker = 0; // -1 scroll-up row, 1 scroll-down row
};

// What the navigator asks of the frame that opened it. The frames live
// above the docking panes, so they answer through this.
class IVizoWindowsNavigatorHost {
public:
    virtual ~IVizoWindowsNavigatorHost() = default;
    virtual CWnd* GetNavigatorFrame() = 0;
    virtual CVizoDockManager* GetNavigatorDockManager() = 0;
    virtual BOOL IsNavigatorBackwards() = 0;
    // The documents of every MDI frame, each frame's topmost first (new
    // objects, the caller's); hActive: the opening frame's active child.
    virtual void GetNavigatorDocuments(std::vector<CVizoWindowsNavigatorObject*>& docs, HWND& hActive) = 0;
    // The key and modifier bits (4 Shift, 8 Ctrl, 0x10 Alt) of the frame's
    // next or previous navigator command; FALSE without one.
    virtual BOOL GetNavigatorKey(BOOL bPrevious, UINT& nKey, UINT& nModifiers) = 0;
    // The navigator is going: the frame forgets its window.
    virtual void OnNavigatorClosed(HWND hWndPopup) = 0;
};

class CVizoWindowsNavigator : public CVizoPopupDlg {
    DECLARE_DYNCREATE(CVizoWindowsNavigator)
public:
    enum : UINT_PTR { kModifierTimer = 1 };
    static constexpr UINT kModifierPeriod = 10;

    CVizoWindowsNavigator();
    ~CVizoWindowsNavigator() override;

    // Opens the navigator for a frame: a popup centred on wndCenterOn with
    // dialog 17307. The popup's window, or null when there was nothing
    // to list.
    static HWND Open(IVizoWindowsNavigatorHost* pHost, CWnd* pWndCenterOn);

    // 0x10 Alt, 8 Ctrl and, unless bWithoutShift, 4 Shift, as held now.
    static UINT GetModifierState(BOOL bWithoutShift);

    CVizoWindowsNavigatorObject* HitTest(CPoint point, int& nIndex) const;
    void Select(CVizoWindowsNavigatorObject* pObject);
    void Activate(CVizoWindowsNavigatorObject* pObject);
    BOOL RecalcLayout(int& nColumns);

    CSize GetExtraSize() const override { return CSize(m_nWidthGrowth, m_nHeightGrowth); }
    BOOL IsEmpty() const override { return m_lstPanes.empty() && m_lstDocuments.empty(); }
    BOOL OnInitDialog() override;
    void OnDraw(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CVizoWindowsNavigatorObject* GetSelection() const { return m_pSelected; }
    const std::vector<CVizoWindowsNavigatorObject*>& GetPanes() const { return m_lstPanes; }
    const std::vector<CVizoWindowsNavigatorObject*>& GetDocuments() const { return m_lstDocuments; }
    int GetColumns() const { return m_nColumns; }
    int GetRowHeight() const;

    // ---- fields, in order ----
    CVizoStatic m_wndDescription;
    CStatic m_wndDocumentsArea;
    CStatic m_wndPanesArea;
    std::vector<CVizoWindowsNavigatorObject*> m_lstPanes;
    std::vector<CVizoWindowsNavigatorObject*> m_lstDocuments;
    int m_nColumns = 1;
    int m_nFirstPane = 0;
    int m_nFirstDocument = 0;
    CVizoWindowsNavigatorObject* m_pSelected = nullptr;
    int m_nWidthGrowth = 0;
    int m_nHeightGrowth = 0;
    BOOL m_bFocusFlag = FALSE;
    UINT m_nModifierState = 0;
    UINT m_nNextKey = VK_TAB;
    UINT m_nNextModifiers = 8;
    UINT m_nPrevKey = VK_TAB;
    UINT m_nPrevModifiers = 12;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnKeyDown(UINT nKey);
    void DrawObject(CDC* pDC, CVizoWindowsNavigatorObject* pObject, BOOL bSelected);
    // After a new selection: scrolls it into view and redraws.
    void ShowSelection(CVizoWindowsNavigatorObject* pOld);
    std::vector<CVizoWindowsNavigatorObject*>* ListOf(CVizoWindowsNavigatorObject* pObject);
    CRect AreaRect(CWnd& wnd) const;
    void CollectPanes();
    void Close();

    IVizoWindowsNavigatorHost* m_pHost = nullptr;
    HWND m_hWndPopup = nullptr;
    BOOL m_bClosing = FALSE;
};
