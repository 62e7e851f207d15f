// CVizoInplaceToolTipCtrl: a borderless popup laid exactly over an item
// whose text is cut off, showing the whole text as if it grew out of its
// cell. It sizes itself to the text, stays inside the monitor's work area,
// never takes activation and passes the mouse on to its owner, so the
// owner behaves as if the popup were not there.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "String.h"
#include "Wnd.h"

class CFont;

class CVizoInplaceToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CVizoInplaceToolTipCtrl)
public:
    static constexpr const wchar_t* kClassName = L"VizoInplaceToolTip";

    CVizoInplaceToolTipCtrl() = default;
    ~CVizoInplaceToolTipCtrl() override;

    // A hidden popup owned by pWndParent, which gets the forwarded mouse input.
    virtual BOOL Create(CWnd* pWndParent);

    // Shows the text over rect (screen coordinates). TRUE when shown, or
    // already shown with the same rectangle and text; FALSE without a
    // window, or when bHideIfFits and the text fits (the popup is then
    // deactivated).
    BOOL Track(CRect rect, const CString& strText, BOOL bHideIfFits = TRUE);
    // Forgets text and rectangle and hides, so the next Track shows again.
    void Deactivate();
    // Hides; text and rectangle stay.
    void Hide();
    UINT GetDrawTextFlags(BOOL bCalcOnly) const;
    // For the owner's PreTranslateMessage: hides the popup on clicks, keys
    // and cancel mode; TRUE for a buttonless mouse move over hwndOwner, which
    // the owner answers by tracking again.
    BOOL FilterOwnerMessage(const MSG* pMsg, HWND hwndOwner);

    const CString& GetText() const { return m_strText; }
    const CRect& GetLastRect() const { return m_rectLast; }

    // Set by the owner before Track.
    BOOL m_bVisualManagerStyle = TRUE;
    int m_nTextMargin = 10;
    BOOL m_bMultiline = FALSE;
    BOOL m_bCenter = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The mouse message as the owner would have had it; TRUE when it was one.
    BOOL ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(CDC& dc);
    BOOL IsMultiline() const { return m_bMultiline || m_strText.Find(L'\n') >= 0; }
    HFONT Font() const;

    CString m_strText;
    CRect m_rectLast;
    HFONT m_hFont = nullptr;
    CWnd* m_pWndParent = nullptr;
};
