// CVizoDialog: the base of every toolkit and application dialog. Its
// background, control colours and (for top-level dialogs) frame are painted
// by the active visual manager; almost all of the work is done by its
// CVizoDlgImpl, to which it hands each message in a fixed order.
#pragma once

#include "Dialog.h"
#include "VizoButton.h"
#include "VizoDlgImpl.h"

#include <vector>

class CVizoToolBarImages;

class CVizoEdit;
class CVizoMenuButton;

// How a dialog shown in a drop-down reaches the control that opened it.
class CVizoClosePopupDialogImpl {
public:
    virtual ~CVizoClosePopupDialogImpl() = default;
    // The dialog's result: a text given with bOK becomes the owner's text,
    // then the owner hears the result.
    virtual void ClosePopup(LPCTSTR lpszText, BOOL bOK, int nExtra) = 0;
    // The popup went: the owner forgets it and repaints.
    virtual void OnPopupDestroyed() = 0;
    // The window the popup is placed against, with the owner's rectangle in
    // its client coordinates; null when the owner has no window.
    virtual CWnd* GetParentArea(CRect& rectParentBtn) = 0;
    virtual void GetParentText(CString& strText) = 0;
    virtual void SetParentText(const CString& strText) = 0;
};

// --- the holders of the dialog popup's owners ---
class CVizoParentEditPtr : public CVizoClosePopupDialogImpl {
public:
    explicit CVizoParentEditPtr(CVizoEdit* pEdit) : m_pEdit(pEdit) {}
    void ClosePopup(LPCTSTR lpszText, BOOL bOK, int nExtra) override;
    void OnPopupDestroyed() override;
    CWnd* GetParentArea(CRect& rectParentBtn) override;
    void GetParentText(CString& strText) override;
    void SetParentText(const CString& strText) override;

    CVizoEdit* m_pEdit;
};

// Its operations live with the menu button (toolkit/lists).
class CVizoParentMenuButtonPtr : public CVizoClosePopupDialogImpl {
public:
    explicit CVizoParentMenuButtonPtr(CVizoMenuButton* pButton) : m_pButton(pButton) {}
    void ClosePopup(LPCTSTR lpszText, BOOL bOK, int nExtra) override;
    void OnPopupDestroyed() override;
    CWnd* GetParentArea(CRect& rectParentBtn) override;
    void GetParentText(CString& strText) override;
    void SetParentText(const CString& strText) override;

    CVizoMenuButton* m_pButton;
};
// --- end of the holders ---

class CVizoDialog : public CDialog {
    DECLARE_DYNAMIC(CVizoDialog)
public:
    CVizoDialog();
    explicit CVizoDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
    explicit CVizoDialog(LPCTSTR lpszTemplateName, CWnd* pParent = nullptr);
    ~CVizoDialog() override;

    BOOL EnableVisualManagerStyle(BOOL bEnable = TRUE, BOOL bNCArea = FALSE,
                                  const std::vector<UINT>* pExcludedIDs = nullptr);
    void EnableLayout(BOOL bEnable = TRUE, CRuntimeClass* pRTC = nullptr, BOOL bResizeBox = TRUE);
    void EnableDragClientArea(BOOL bEnable = TRUE) { m_Impl.EnableDragClientArea(bEnable); }
    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);
    void SetControlInfoTip(UINT nCtrlID, LPCTSTR lpszInfoTip, int nVertAlign = 4, BOOL bRedraw = FALSE,
                           int nImage = 0, BOOL bClickable = FALSE, CPoint ptOffset = CPoint(0, 0))
    {
        m_Impl.SetControlInfoTip(nCtrlID, lpszInfoTip, nVertAlign, bRedraw, nImage, bClickable, ptOffset);
    }
    // Only before the window exists.
    void EnableGroupBoxBackground(BOOL bEnable = TRUE);
    BOOL Expand(BOOL bExpand = TRUE);
    BOOL IsExpanded() const { return m_bExpanded; }
    CRect GetBottomAreaRect() const;
    CVizoControlsLayout* GetLayout() const { return m_Impl.GetLayout(); }
    BOOL IsVisualManagerStyle() const { return m_Impl.m_bVisualManagerStyle; }
    BOOL IsVisualManagerNCArea() const { return m_Impl.m_bVisualManagerNCArea; }
    void EnableSavePlacement(BOOL bEnable = TRUE, LPCTSTR lpszKey = nullptr)
    {
        m_Impl.m_bSavePlacement = bEnable;
        m_Impl.m_strPlacementKey = lpszKey != nullptr ? lpszKey : L"";
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr) override;
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PreInitDialog() override;

    virtual void UpdateSizeGripper() { m_Impl.UpdateSizeGripper(); }
    virtual void OnBeforeExpand() {}
    virtual void OnAfterExpand() {}
    virtual void OnChangeLayoutRTL(BOOL bIsRTL);
    virtual BOOL IsLightBox() const { return FALSE; }
    virtual BOOL ApplyWindowPlacement(WINDOWPLACEMENT& wp);
    virtual void OnDrawBackgroundImage(CDC* /*pDC*/, CRect /*rect*/) {}
    virtual int GetBackstageLeftPaneWidth() const { return 0; }
    virtual void OnDrawRibbonBackgroundImage(CDC* pDC, CRect rect);
    virtual BOOL IsDialogOptionSet() const { return FALSE; }
    virtual void SetActiveMenu(CWnd* pMenu) { m_Impl.SetActiveMenu(pMenu); }

    CVizoDlgImpl& GetImpl() { return m_Impl; }

    // ---- fields ----
    CBrush m_brBackground;
    BOOL m_bWasMaximized = FALSE;
    CVizoDlgImpl m_Impl;
    BOOL m_bSwitchResources = FALSE;
    CRect m_rectBackstageImage;
    CVizoToolBarImages* m_pBackstageImages = nullptr;
    CVizoClosePopupDialogImpl* m_pParentPopup = nullptr; // owned
    BOOL m_bClosedFromPopup = FALSE;
    BOOL m_bExpanded = TRUE;
    std::vector<HWND> m_lstExpandedCtrls;
    HWND m_hwndExpandButton = nullptr;
    CVizoButton m_btnExpand;
    int m_nExpandHeight = -1;
    int m_nBottomAreaButtonHeight = -1;
    CString m_strCollapsedLabel;
    CString m_strExpandedLabel;
    BOOL m_bDrawBottomArea = TRUE;
    BOOL m_bIsBackstagePageMode = FALSE;
    BOOL m_bCancelCapture = FALSE;
    BOOL m_bDisableShadows = FALSE;
    BOOL m_bRememberFocusOnTab = TRUE;
    BOOL m_bDrawClientBorder = TRUE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnNcPaint();
    BOOL IsMainWindow() const;
};

class CVizoDialogServices;
// Registers the dialog subsystem with the foundation (the tooltip services
// and the dialog queries); answers the previous registration.
CVizoDialogServices* VIZORegisterDialogServices();
