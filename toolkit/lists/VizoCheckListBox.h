// The themed list box with a check box (or a radio button) in front of every
// item that is not a caption. Checks live in the item records; the user
// toggles them with the mouse, Space and the accessibility default action,
// radio groups (adjacent radio items) stay exclusive, and the parent hears
// of every user change with WM_COMMAND, notification code 40.
#pragma once

#include "VizoListBox.h"

class CVizoCheckListBox : public CVizoListBox {
    DECLARE_DYNAMIC(CVizoCheckListBox)
public:
    // The WM_COMMAND notification code of a user's check change.
    static constexpr UINT kCheckChanged = 40;

    CVizoCheckListBox();

    // BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE or BS_AUTO3STATE.
    void SetCheckStyle(UINT nStyle) { m_nCheckStyle = nStyle; }
    UINT GetCheckStyle() const { return m_nCheckStyle; }

    virtual void SetCheck(int nIndex, int nState, BOOL bRedraw = TRUE);
    int GetCheck(int nIndex) const override;
    BOOL IsCheckEnabled(int nIndex) const override;
    BOOL IsRadioItem(int nIndex) const override;
    // Items whose check is not 0.
    int GetCheckCount() const;

    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SetCheckFromList(int nIndex, int nState) override { SetCheck(nIndex, nState, TRUE); }
    LRESULT OnCheckLButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCheckKeyDown(WPARAM wParam, LPARAM lParam);
    void NotifyCheckChanged();
    // The item's check may change by the user's hand.
    BOOL IsCheckTogglable(int nIndex) const;

    UINT m_nCheckStyle = BS_AUTOCHECKBOX;
};
