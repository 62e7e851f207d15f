// A button standing for a whole other toolbar (its source, a drop-down
// toolbar): it shows the image of its default command with a corner
// triangle. A quick click runs the default command; a press held for the
// delay opens a frame beside the button with a live copy of the source, the
// user drags onto a command and releases, the command runs and becomes the
// new default.
#pragma once

#define VIZO_TOOLBAR_BUTTON_BASE_ONLY
#include "VizoToolbarButton.h"
#undef VIZO_TOOLBAR_BUTTON_BASE_ONLY

#include <vector>

class CVizoDropDownFrame;
class CVizoDropDownToolBar;

class CVizoDropDownToolbarButton : public CVizoToolbarButton {
    DECLARE_SERIAL(CVizoDropDownToolbarButton)
    friend class CVizoDropDownFrame;
    friend class CVizoDropDownToolBar;

public:
    CVizoDropDownToolbarButton();
    CVizoDropDownToolbarButton(LPCTSTR lpszName, CVizoDropDownToolBar* pToolBar);
    // Kills a pending timer and closes an open frame.
    ~CVizoDropDownToolbarButton() override;

    // ---- overrides, in slot order ----
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CVizoToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    BOOL OnClickUp() override;
    // Released away from the button: a pending press is dropped.
    void DefaultNoOpHook() override;
    void OnParentChanged(CWnd* pWndParent) override;
    BOOL FillCustomizeEntry(CVizoToolbarMenuButton* pMenuButton) override;
    void OnCancelMode() override;
    BOOL OnFillContextMenu(CMenu* pMenu) override;
    int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    BOOL IsOnToolBar() const override;
    BOOL IsDroppedDown() const override { return m_pPopupMenu != nullptr; }

    // ---- own virtual operation ----
    // The command becomes the button's; its image and label on the source
    // become the default image and label (image 0 when the source has no
    // such button).
    virtual void SetDefaultCommand(UINT uiCmd);

    // ---- non-virtual ----
    // Opens the frame beside the button; FALSE without a source or a
    // window, or while a frame is open.
    BOOL DropDownToolbar(CWnd* pWnd);
    CVizoDropDownToolBar* GetSourceToolBar() const { return m_pToolBar; }
    CVizoDropDownFrame* GetDropDownFrame() const { return m_pPopupMenu; }
    const CString& GetName() const { return m_strName; }
    int GetDefaultImage() const { return m_iSelectedImage; }
    const CString& GetDefaultLabel() const { return m_strSelectedText; }
    BOOL IsDefaultImageUser() const { return m_bLocalUserButton; }
    // The button whose press-and-hold timer runs; null for none.
    static CVizoDropDownToolbarButton* GetPendingButton() { return g_pButtonDown; }

    // The press-and-hold delay in milliseconds (class-wide).
    static UINT m_uiShowBarDelay;
    // The timer's id on the parent window.
    static constexpr UINT_PTR kShowBarTimer = 1;

protected:
    static void CALLBACK OnShowBarTimer(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
    void KillPendingTimer();
    // The source toolbar was destroyed: forget it.
    void OnSourceDestroyed();
    // Every live button of the source forgets it.
    static void ForgetSource(const CVizoDropDownToolBar* pToolBar);

    // ---- fields, in declaration order ----
    CVizoDropDownToolBar* m_pToolBar = nullptr;
    CString m_strName;
    CVizoDropDownFrame* m_pPopupMenu = nullptr;
    UINT_PTR m_uiTimer = 0;
    int m_iSelectedImage = 0;
    CString m_strSelectedText;
    BOOL m_bInternalDraw = FALSE;
    BOOL m_bLocalUserButton = FALSE;
    // The window the timer was set on.
    HWND m_hWndTimer = nullptr;

    static CVizoDropDownToolbarButton* g_pButtonDown;
    static std::vector<CVizoDropDownToolbarButton*> s_liveButtons;
};
