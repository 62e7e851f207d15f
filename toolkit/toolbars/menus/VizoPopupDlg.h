// The dialog that fills a desktop alert. Either an application dialog
// derived from it, or the default message dialog: an optional icon, a text
// and an optional link, laid out here from a message record. It paints its
// background through the alert (or the visual manager), lets a click on its
// background move the alert, and passes OK, Cancel and the link to it.
#pragma once

#include "VizoDialog.h"
#include "VizoLinkButton.h"

#include "Static.h"
#include "String.h"

class CVizoPopupWindow;

// What the default message dialog shows.
struct CVizoPopupWndParams {
    HICON m_hIcon = nullptr;
    CString m_strText;
    CString m_strURL;      // the link's text
    UINT m_nURLCmdID = 0;  // the link button's control id
    BOOL m_bURLCommand = FALSE; // FALSE: the link opens as a URL
    int m_nMarginHorz = 10;
    int m_nMarginVert = 10;
};

class CVizoPopupDlg : public CVizoDialog {
    DECLARE_DYNCREATE(CVizoPopupDlg)
public:
    // The default message dialog's template: empty, 316 x 169 units.
    static constexpr UINT kDefaultTemplate = 17058;
    // Texts are cut to this many characters (with "..." in place of the rest).
    static constexpr int kMaxText = 512;

    CVizoPopupDlg();
    ~CVizoPopupDlg() override;

    // Creates the default message dialog as a child of the alert and lays it
    // out from the record; FALSE when the dialog cannot be made.
    BOOL CreateDefault(const CVizoPopupWndParams& params, CVizoPopupWindow* pParent);
    // The default dialog's size for its content; (0, 0) for other dialogs.
    CSize GetOptimalSize() const { return m_bDefault ? m_sizeOptimal : CSize(0, 0); }
    // Added by the alert to the content size.
    virtual CSize GetExtraSize() const { return CSize(0, 0); }
    virtual BOOL IsEmpty() const { return FALSE; }
    // Replaces the default dialog's text and lays it out again; the new
    // optimal size, or (0, 0) for other dialogs.
    CSize SetMessageText(LPCTSTR lpszText);
    // The box a text wraps into: wider by three text heights at a time
    // until it fits or reaches the work area.
    CSize MeasureText(const CString& strText);
    void LayoutDefault();
    // The user works in the dialog: the alert must not close by itself.
    BOOL IsInUse() const;
    virtual void OnDraw(CDC* pDC);

    CVizoPopupWindow* GetParentAlert() const { return m_pAlert; }
    const CVizoPopupWndParams& GetParams() const { return m_Params; }
    CStatic& GetTextCtrl() { return m_wndText; }
    CStatic& GetIconCtrl() { return m_wndIcon; }
    CVizoURLLinkButton& GetLinkButton() { return m_btnURL; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    // ---- fields ----
    CVizoPopupWindow* m_pAlert = nullptr;
    BOOL m_bDefault = FALSE;
    CVizoPopupWndParams m_Params;
    void* m_pLinkTarget = nullptr; // the alert's
    CStatic m_wndIcon;
    CStatic m_wndText;
    CVizoURLLinkButton m_btnURL;
    CSize m_sizeOptimal;
    // Set by the alert while it creates the dialog: the focus goes back
    // to the window that had it.
    BOOL m_bDontSetFocus = FALSE;
    // Forced "in use" (the alert's options menu is open).
    BOOL m_bActive = FALSE;
    // What the alert's creator passed (Create's lParamCaller), set before
    // the dialog's window is made.
    LPARAM m_lParamCaller = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawBackground(CDC* pDC, const CRect& rect);
};
