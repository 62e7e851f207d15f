// CFrameWnd: a top-level window with a menu, accelerators, control bars and
// a view in the pane left over. It routes commands view -> document ->
// frame -> application, updates its title and command states at idle time,
// and lays its children out in RecalcLayout.
#pragma once

#include "Wnd.h"

class CDocument;
class CView;
struct CCreateContext;

// The frame styles kept in the window style's low bits.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L


class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Title (first part of string nIDResource), menu, accelerators and icon
    // of the same id.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);

    BOOL IsFrameWnd() const override { return TRUE; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    virtual CView* GetActiveView() const { return m_pViewActive; }
    virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame() { return this; }
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // The bar child with the given id, and showing or hiding one (the
    // layout follows at once, or at idle time when bDelay is set).
    class CControlBar* GetControlBar(UINT nID);
    void ShowControlBar(class CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // Tells the floating windows this frame owns (mini frames, palettes) of
    // its activation and enabled state with WM_FLOATSTATUS.
    void NotifyFloatingWindows(DWORD dwFlags);
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
    void DelayRecalcLayout(BOOL bNotify = TRUE) { m_nIdleFlags |= (idleLayout | (bNotify ? idleNotify : 0)); }
    LPCTSTR GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);

    // In-place border space: get what the bars leave, request, set.
    enum BorderCmd { borderGet = 1, borderRequest = 2, borderSet = 3 };
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);

    // Print preview: hides the bars and the view while the preview shows,
    // and puts them back (FrameWndPreview.cpp).
    virtual void OnSetPreviewMode(BOOL bPreview, struct CPrintPreviewState* pState);

    BOOL m_bAutoMenuEnable = TRUE; // items without a handler are disabled
    HACCEL m_hAccelTable = nullptr;
    HMENU m_hMenuDefault = nullptr;
    CRect m_rectBorder;
    UINT m_nIDHelp = 0;
    UINT m_nIdleFlags = 0;
    UINT m_nIDTracking = 0; // the prompt shown for the menu item under the pointer
    enum { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };

protected:
    CView* m_pViewActive = nullptr;
    CString m_strTitle;
    BOOL m_bInRecalcLayout = FALSE;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
