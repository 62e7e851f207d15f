// A toolbar button hosting a single-line edit. The button keeps the text,
// so it survives the window, goes into the bar's archive and travels with a
// dragged copy; every instance of the command shows the same text, and the
// edit's change reaches the bar's owner as a command. On a vertical bar it
// is an ordinary command button.
#pragma once

#define VIZO_TOOLBAR_BUTTON_BASE_ONLY
#include "VizoToolbarButton.h"
#undef VIZO_TOOLBAR_BUTTON_BASE_ONLY

#include "List.h"

class CVizoToolbarEditCtrl;

// The edit's default style: child, visible, auto horizontal scroll.
#define VIZO_TOOLBAR_EDIT_STYLE 0x50000080u

class CVizoToolbarEditBoxButton : public CVizoToolbarButton {
    DECLARE_SERIAL(CVizoToolbarEditBoxButton)
    friend class CVizoToolbarEditCtrl;

public:
    CVizoToolbarEditBoxButton();
    // Width 0: 150 scaled pixels; style 0: the default style.
    CVizoToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle = VIZO_TOOLBAR_EDIT_STYLE, int iWidth = 0);
    ~CVizoToolbarEditBoxButton() override;

    // ---- overrides, in slot order ----
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CVizoToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // TRUE while the edit is shown: the bar sends no command.
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void OnParentChanged(CWnd* pWndParent) override;
    void OnMove() override;
    void OnResize(int iSize) override;
    HWND GetHwnd() override;
    BOOL HostsControlWindow() override { return TRUE; }
    BOOL OnControlNotify(UINT nCode) override;
    BOOL IsImageDrawnInCustomize() const override;
    void OnGlobalFontsChanged() override;
    int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    void OnShow(BOOL bShow) override;
    CRect GetRect() const override;
    void SetStyle(UINT nStyle) override;
    BOOL GetControlToolTip(CWnd* pWndParent, int nToolId, CToolTipCtrl* pToolTip, LPCTSTR lpszDefaultText) override;
    BOOL IsTextInputControl() const override { return TRUE; }
    BOOL FillAccData(CWnd* pWnd, CVizoAccessibilityData& data) override;

    // ---- own virtual operations ----
    virtual CVizoToolbarEditCtrl* CreateEdit(CWnd* pWndParent, const CRect& rect);
    // bFromOtherInstance FALSE: the edit's notifications for the new text
    // reach the owner as commands and no other instance is told.
    virtual void SetContents(const CString& strContents, BOOL bFromOtherInstance = FALSE);
    // The edit window's rectangle in its parent's client coordinates,
    // inflated by 1.
    virtual void GetEditBorderRect(CRect& rect);
    // CalcSize or OnShow showed (TRUE) or hid (FALSE) the edit.
    virtual void OnShowEditHook(BOOL /*bShow*/) {}

    // ---- non-virtual ----
    void SetEditHot(BOOL bHot);
    BOOL IsHotEdit() const { return m_bIsHotEdit; }
    // The stored text (the window's text is read into it on every change).
    const CString& GetContents() const { return m_strContents; }
    CVizoToolbarEditCtrl* GetEditBox() const { return m_pWndEdit; }
    int GetWidth() const { return m_iWidth; }
    DWORD GetEditStyle() const { return m_dwStyle; }
    void SetContextMenuID(UINT uiResID) { m_uiMenuResID = static_cast<WORD>(uiResID); }
    UINT GetContextMenuID() const { return m_uiMenuResID; }
    void EnableCalculator(BOOL bEnable = TRUE) { m_bCalculatorMode = bEnable; }
    BOOL IsCalculator() const { return m_bCalculatorMode; }
    // Set before the window exists (the edit takes it when it is made).
    void SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt = static_cast<COLORREF>(-1));
    const CString& GetPrompt() const { return m_strPrompt; }
    // 6 centred, -1 the edit's own; handed to the edit before it is made.
    void SetVerticalAlignment(int nAlignment) { m_nVertAlign = nAlignment; }
    int GetVerticalAlignment() const { return m_nVertAlign; }

    // Class-wide: TRUE, nothing changes it.
    static BOOL m_bFlatLook;

protected:
    BOOL IsDisabledNow() const;
    void OtherInstances(CList<CVizoToolbarEditBoxButton*, CVizoToolbarEditBoxButton*>& list) const;
    BOOL IsEditShown() const;
    CWnd* FocusFrame() const;

    // ---- fields, in declaration order ----
    DWORD m_dwStyle = VIZO_TOOLBAR_EDIT_STYLE;
    CVizoToolbarEditCtrl* m_pWndEdit = nullptr;
    CString m_strContents;
    BOOL m_bChangingText = FALSE;
    int m_iWidth = 150;
    BOOL m_bIsHotEdit = FALSE;
    WORD m_uiMenuResID = 0;
    BOOL m_bCalculatorMode = FALSE;
    CString m_strPrompt;
    COLORREF m_clrPrompt = static_cast<COLORREF>(-1);
    int m_nVertAlign = 6;
    BOOL m_bPassThrough = FALSE;
};
