// The rich-edit window a ribbon edit element hosts over its box. It keeps
// the text the box had when it got the focus (Esc restores it), tracks the
// mouse for the hot look, and turns Enter, Esc, the arrows and F4 into the
// element's commits, list openings and popup navigation.
#pragma once

#include "RichEditCtrl.h"

#include "String.h"

class CVizoRibbonEdit;

class CVizoRibbonEditCtrl : public CRichEditCtrl {
    DECLARE_DYNAMIC(CVizoRibbonEditCtrl)
public:
    explicit CVizoRibbonEditCtrl(CVizoRibbonEdit& edit);
    ~CVizoRibbonEditCtrl() override;

    CVizoRibbonEdit& GetOwnerRibbonEdit() const { return m_edit; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Clipboard and editing shortcuts; TRUE when the key was used.
    BOOL ProcessClipboardAccelerators(UINT nChar);
    // The text it had when it received the focus.
    const CString& GetFocusText() const { return m_strOldText; }
    BOOL IsHot() const { return m_bIsHighlighted; }
    void SetHot(BOOL bHot) { m_bIsHighlighted = bHot; }
    BOOL IsContextMenu() const { return m_bIsContextMenu; }

    // Focus-loss handling, also run by the spin before it takes the click.
    void HandleKillFocus(CWnd* pNewWnd);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnPaintCtrl();
    BOOL OnKeyDown(MSG* pMsg);
    void OnMouseLeave();
    void OnContextMenu(CPoint point);
    // Types the auto-completed text for a character key; TRUE when it did.
    BOOL DoAutoComplete(UINT nChar);

    CVizoRibbonEdit& m_edit;
    CString m_strOldText;
    BOOL m_bTracked = FALSE;
    BOOL m_bIsHighlighted = FALSE;
    BOOL m_bIsContextMenu = FALSE;
};
