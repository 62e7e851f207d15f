// The base of every toolkit window: the platform window joined with the
// gesture mix-in, the accessibility record of the element a client asks
// about, and a few toolkit states (draw through the visual manager, drawn on
// glass, the font given by WM_SETFONT, right-to-left changes).
//
// Child elements that are not windows (buttons of a toolbar, items of a
// grid) are named by a number; SetAccDataForChild fills the record for that
// number before each answer.
#pragma once

#include "AfxWin.h"
#include "VizoAccessibilityData.h"
#include "VizoGestureBase.h"

class CVizoWnd : public CWnd, public CVizoGestureBase {
    DECLARE_DYNCREATE(CVizoWnd)
public:
    CVizoWnd();
    ~CVizoWnd() override;

    // Fills the record for a child id (a toolbar: the n-th visible,
    // non-separator button, 1-based). The base describes nothing.
    virtual BOOL SetAccDataForChild(long lChildId) { return TRUE; }
    // FALSE: WM_GETOBJECT gets default processing (docking panes, dialog bars).
    virtual BOOL ProvidesAccObject() { return TRUE; }
    virtual void NotifyAccFocus(int nIndex) {}
    virtual void OnLayoutRTLChanged(BOOL bIsRTL) {}

    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    BOOL IsOnGlass() const { return m_bOnGlass; }

    // IAccessible answers for the window (CHILDID_SELF) and its elements.
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp) override;
    HRESULT get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override;
    HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    HRESULT get_accFocus(VARIANT* pvarChild) override;
    HRESULT get_accSelection(VARIANT* pvarChildren) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    HRESULT put_accName(VARIANT varChild, BSTR szName) override;
    HRESULT put_accValue(VARIANT varChild, BSTR szValue) override;

    CVizoAccessibilityData m_AccData;
    BOOL m_bVisualManagerStyle;
    BOOL m_bOnGlass = FALSE;
    HFONT m_hFont = nullptr;

protected:
    afx_msg LRESULT OnVizoGetObject(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // Fills the record for child n and answers one of its strings.
    HRESULT AnswerChildString(long lChild, const CString CVizoAccessibilityData::*pField, BSTR* pOut);
};

// Something that creates a toolkit window in a dialog (the themed file
// dialog's controls): the first operation makes the window from parent, id,
// style, rectangle and one extra value.
class CVizoWindowCreator {
public:
    virtual ~CVizoWindowCreator() = default;
    virtual CWnd* CreateWnd(CWnd* pParent, UINT nID, DWORD dwStyle, const RECT& rect, LPARAM lExtra) = 0;

    // Creates the window in place of a dialog control: at the control's
    // rectangle, with the control's id when nNewID is 0, right after it in
    // the tab order when it takes the focus by Tab. The placeholder is
    // destroyed when asked, else hidden and disabled.
    BOOL ReplacePlaceholderControl(CWnd* pDlg, UINT nPlaceholderID, UINT nNewID, DWORD dwStyle,
                                   BOOL bDestroyPlaceholder, LPARAM lExtra = 0);
};
