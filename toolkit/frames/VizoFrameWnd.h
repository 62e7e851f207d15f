// The toolkit's single-document frame window. It embeds one frame
// implementation object and one dock manager and forwards to them; of its
// own it lays the view (control id 0xE900) out in the area the dock manager
// leaves and offers the docking operations an application calls while it
// builds its main window.
#pragma once

#include "VizoDockManager.h"
#include "VizoFrameImpl.h"

#include "AfxWin.h"

class COleClientItem;
class CVizoBaseControlBar;
class CVizoPopupMenu;
class CVizoToolbarMenuButton;
struct CVizoCommandImageInfo;

class CVizoFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CVizoFrameWnd)
public:
    CVizoFrameWnd();
    ~CVizoFrameWnd() override;

    // ---- docking operations (forwarded to the dock manager) ----
    BOOL EnableDocking(DWORD dwDockStyle);
    BOOL EnableAutoHideBars(DWORD dwDockStyle, BOOL bActivateOnMouseClick = FALSE);
    void DockControlBar(CVizoBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    // A caption-replacing ribbon becomes the frame's ribbon, a ribbon status
    // bar its status bar; then the dock manager lists the bar.
    BOOL AddControlBar(CVizoBaseControlBar* pBar, BOOL bTail = TRUE);
    BOOL InsertControlBar(CVizoBaseControlBar* pBar, CVizoBaseControlBar* pTarget, BOOL bAfter = TRUE);
    void RemoveControlBarFromDockManager(CVizoBaseControlBar* pBar, BOOL bDestroy = TRUE, BOOL bAdjustLayout = FALSE,
                                         BOOL bAutoHide = FALSE, CVizoBaseControlBar* pBarReplacement = nullptr);
    CVizoBaseControlBar* GetControlBar(UINT nID);
    CVizoBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, bool bExactBar,
                                             CRuntimeClass* pRTCBarType) const;
    BOOL IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const;
    void ShowControlBar(CVizoBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    // Every toolkit popup when it becomes active (and when none is).
    BOOL OnActivatePopupMenu(CVizoPopupMenu* pPopup, BOOL bNoNotify = FALSE);
    void ClosePrintPreview();

    CVizoFrameImpl& GetFrameImpl() { return m_Impl; }
    CVizoDockManager& GetDockManager() { return m_dockManager; }
    CVizoRibbonBar* GetRibbonBar() const { return m_Impl.GetVizoRibbonBar(); }

    // ---- platform virtual operations ----
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void GetMessageString(UINT nID, CString& rMessage) const override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;

    // ---- the frame's own virtual operations ----
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
    virtual void AdjustClientArea();
    // The OLE item in place in the active view's document; null without one.
    virtual COleClientItem* GetInPlaceActiveItem();
    virtual BOOL OnShowPopupMenu(CVizoPopupMenu* pPopup);
    virtual BOOL OnShowCustomizePane(CVizoPopupMenu* pPopup, UINT uiToolbarID);
    // The popup that stays active after this one closed.
    virtual CVizoPopupMenu* OnClosePopupMenu(CVizoPopupMenu* pPopup);
    virtual BOOL DrawMenuImage(CDC* pDC, const CVizoToolbarMenuButton* pMenuButton, const CRect& rectImage);
    virtual BOOL OnDrawMenuLogo(CDC* /*pDC*/, CVizoPopupMenu* /*pMenu*/, const CRect& /*rectLogo*/) { return FALSE; }
    virtual BOOL OnMenuButtonToolHitTest(CObject* /*pButton*/, void* /*pTI*/) { return FALSE; }
    virtual void OnClosingPopupMenuHook(CVizoPopupMenu* /*pPopup*/) {}
    virtual CSize GetMenuLogoSize() const { return CSize(-1, -1); }
    virtual BOOL OnTearOffMenu(CVizoPopupMenu* /*pMenuPopup*/, CWnd* /*pBar*/) { return TRUE; }
    virtual BOOL OnShowControlBars(BOOL bShow);
    virtual BOOL OnCloseDockingBar(CWnd* /*pBar*/) { return TRUE; }
    virtual BOOL OnCloseMiniFrame(CWnd* /*pMiniFrame*/) { return TRUE; }
    virtual HICON GetFileIcon(LPCTSTR lpszPath) { return m_Impl.GetFileIcon(lpszPath); }
    // A command image the application draws (registered with the command
    // manager): its size for a button of sizeButton, (-1, -1) leaving it to
    // the look; and its drawing.
    virtual CSize GetButtonCustomImageSize(const CVizoCommandImageInfo& /*info*/, CSize /*sizeButton*/) const
    {
        return CSize(-1, -1);
    }
    virtual void DrawButtonCustomImage(CDC* /*pDC*/, const CVizoCommandImageInfo& /*info*/, const CRect& /*rect*/) {}
    // The global data record's own-caption option (TRUE).
    virtual BOOL IsOwnCaptionMode() const;

    // Context help: the toolbars' help mode around the platform's.
    void StartContextHelp();

    BOOL m_bContextHelp = FALSE;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bIsMinimized = FALSE;
    BOOL m_bClosing = FALSE;
    // The next-pane and previous-pane commands (57680, 57681) cycle.
    BOOL m_bCanCycleFocusPanes = TRUE;
    CFrameWnd* m_pPrintPreviewFrame = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreateFrame(LPCREATESTRUCT lpcs, WPARAM wParam, LPARAM lParam);
    void OnDestroyFrame();
    // FALSE keeps the frame open.
    BOOL OnCloseFrame();
    void OnSizeFrame(UINT nType, WPARAM wParam, LPARAM lParam);
    LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    // Non-client and activation messages for the frame implementation;
    // TRUE when handled, with the result in lResult.
    BOOL OnCaptionMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    // The bar-toggle commands 59392, 59393 and 59396; FALSE without such a bar.
    BOOL OnBarCheck(UINT nID);
    BOOL OnUpdateBarCheck(CCmdUI* pCmdUI);

    // Member order matters: the implementation object comes first and goes last.
    CVizoFrameImpl m_Impl;
    CVizoDockManager m_dockManager;
};
