// A dialog push button with an arrow at its right end that drops down a
// menu (tracked modally) or a dialog in a popup frame. The chosen command
// is kept in m_nMenuResult and the parent hears BN_CLICKED when there was
// one. In split style only the arrow strip opens the menu.
#pragma once

#include "VizoButton.h"

class CVizoDialog;
class CVizoPopupMenu;

class CVizoMenuButton : public CVizoButton {
    DECLARE_DYNCREATE(CVizoMenuButton)
    friend class CVizoParentMenuButtonPtr;

public:
    CVizoMenuButton();
    ~CVizoMenuButton() override;

    // ---- fields, in order ----
    // Opens at the top-right corner with a right arrow, else below.
    BOOL m_bRightArrow = FALSE;
    // Not owned; null: no menu.
    HMENU m_hMenu = nullptr;
    // The command the last menu returned; 0 when it was dismissed.
    int m_nMenuResult = 0;
    // The button looks pushed while its menu is open.
    BOOL m_bStayPressed = FALSE;
    // TRUE: TrackPopupMenu; FALSE: the context-menu manager when there is one.
    BOOL m_bOSMenu = TRUE;
    BOOL m_bIsSplit = FALSE;
    BOOL m_bMenuIsActive = FALSE;
    // The current press is meant for the menu: its release is not a click.
    BOOL m_bClickOnMenu = FALSE;
    // Set: a dialog of this class (a CVizoDialog) drops down instead of the menu.
    CRuntimeClass* m_pDlgClass = nullptr;
    UINT m_nDlgTemplateID = 0;
    CVizoDialog* m_pPopupDlg = nullptr;
    int m_nPopupOption = 0;
    // The popup (menu or dialog) is anchored at the button's right edge.
    BOOL m_bRightAlignPopup = FALSE;

    virtual void OnBeforeShowDialogPopup(CVizoDialog* /*pDlg*/) {}
    // Closes an open dialog popup and gives the button its idle look back.
    virtual void CloseDialogPopup(BOOL bOK = FALSE, int nExtra = 0);
    virtual void OnDrawArrow(CDC* pDC, const CRect& rectArrow, UINT uiState);
    // Opens the menu or the dialog popup; TRUE when something opened.
    virtual BOOL OnShowMenu();

    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    void OnDrawGlyph(CDC* pDC, const CRect& rect, int nGlyphIndex, COLORREF clrGlyph) override;
    CSize SizeToContent(BOOL bCalcOnly = FALSE) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The arrow strip at the right of a client rectangle.
    static int GetArrowStripWidth();
    // Where the popup opens (screen), from the button's screen rectangle.
    static CPoint GetMenuAnchor(const CRect& rectWindow, BOOL bRightArrow, BOOL bRightAlign, BOOL bMirror);

    // The open dialog popup's frame, or null once its window went.
    CVizoPopupMenu* GetOpenPopup() const;
    void SetOpenPopup(CVizoPopupMenu* pPopup);
    // The open dialog popup's frame; cleared when it goes.
    CVizoPopupMenu* m_pPopupMenu = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND m_hPopupWnd = nullptr;
};
