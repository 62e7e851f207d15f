// CFrameWnd: a top-level window with a menu, accelerators, control bars and
// a view in the pane left over. It routes commands view -> document ->
// frame -> application, updates its title and command states at idle time,
// and lays its children out in RecalcLayout.
#pragma once

#include "Wnd.h"

class CCmdUI;
class CDocument;
class CView;
struct CCreateContext;

// The frame styles kept in the window style's low bits.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

// Help contexts: each kind of object has its own range.
#define HID_BASE_COMMAND 0x00010000UL  // + command id
#define HID_BASE_RESOURCE 0x00020000UL // + frame or dialog resource id
#define HID_BASE_PROMPT 0x00030000UL   // + message-box prompt id
#define HID_BASE_NCAREAS 0x00040000UL  // + non-client hit-test code
#define HID_BASE_CONTROL 0x00050000UL  // + control id
#define HID_BASE_DISPATCH 0x00060000UL
// The prompts of the system commands (0xEF00 + ((sc - 0xF000) >> 4)) and
// of the window list of a multiple-document frame.
#define AFX_IDS_SCFIRST 0xEF00
#define AFX_IDS_MDICHILD 0xEF1F
#define AFX_IDM_FIRST_MDICHILD 0xFF00
// CFrameWnd::m_bHelpMode
#define HELP_INACTIVE 0
#define HELP_ACTIVE 1
#define HELP_ENTERING (-1)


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
    // Switches the menu bar to hMenuAlt (else the default menu); frames of
    // several documents pick the active document's menu.
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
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
    // Set while a preview shows: closing the frame closes the preview.
    BOOL (*m_lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
    // Set once WM_DESTROY reached the frame: its children are going with it,
    // so they must not put it back together.
    BOOL m_bFrameDestroying = FALSE;

    // Control bar state in the application profile (DockState.cpp).
    void SaveBarState(LPCTSTR lpszProfileName);
    BOOL LoadBarState(LPCTSTR lpszProfileName);
    void GetDockState(class CDockState& state);
    void SetDockState(const class CDockState& state);
    // Told of in-place activity when an item is active in this frame.
    class COleFrameHook* m_pNotifyHook = nullptr;

    // ---- help (WinHelp/HtmlHelp are CWnd's: the application's help) ----
    // Context help (Shift+F1): the help cursor until a click, whose help id
    // is asked of the window under it (WM_HELPHITTEST) and of its parents,
    // else the nearest frame's resource; a menu command asks for its own
    // help; Escape leaves. Runs its own loop on the top-level frame.
    afx_msg void OnContextHelp();
    virtual BOOL CanEnterHelpMode();
    void ExitHelpMode();
    // The help id of a click at the screen point (0: none; -1: no help there).
    virtual DWORD_PTR HelpContextFromPoint(POINT ptScreen);
    int m_bHelpMode = HELP_INACTIVE;
    // Numbering of the frames showing one document (0: the only one), kept
    // by CDocument::UpdateFrameCounts.
    int m_nWindow = 0;
    // The document's title with this frame's ":n" when it is numbered.
    CString GetNumberedDocTitle(const CDocument* pDocument) const;

    BOOL m_bAutoMenuEnable = TRUE; // items without a handler are disabled
    HACCEL m_hAccelTable = nullptr;
    HMENU m_hMenuDefault = nullptr;
    CRect m_rectBorder;
    UINT m_nIDHelp = 0;
    UINT m_nIdleFlags = 0;
    UINT m_nIDTracking = 0; // the prompt shown for the menu item under the pointer
    enum { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };

protected:
    // The end of LoadFrame: the icon of the resource id, and the views'
    // first update when no creation context will send it.
    void FinishLoadFrame(UINT nIDResource, CCreateContext* pContext);

    CView* m_pViewActive = nullptr;
    CString m_strTitle;
    BOOL m_bInRecalcLayout = FALSE;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    // OnCreate with the creation context found (children of a client find
    // theirs elsewhere); bPrompt shows the idle prompt.
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext, BOOL bPrompt = TRUE);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnUpdateContextHelp(CCmdUI* pCmdUI);
    // One message of the help-mode loop; TRUE when the mode ends, with the
    // help id chosen (0 for none) in rContext.
    BOOL ProcessHelpMsg(MSG& msg, DWORD_PTR& rContext);

    DECLARE_MESSAGE_MAP()
};
