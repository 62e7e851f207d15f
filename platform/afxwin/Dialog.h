// CDialog: a window made from a dialog template (resource type 5). Sizes in
// the template are dialog units of the template's font (a quarter of the
// average character width, an eighth of the character height); controls are
// created by class name and style. DoModal disables the owner and runs a
// nested loop until EndDialog; the keyboard interface (Tab, arrows within a
// group, Enter, Esc) goes through PreTranslateMessage. A template with
// DS_CONTROL made with a parent is a child dialog (a property page, a panel
// inside a dialog): it has no frame, takes WS_EX_CONTROLPARENT, and its
// controls join the keyboard interface of the dialog around it.
#pragma once

#include "Wnd.h"

#include <functional>

struct RES_DIALOG_TEMPLATE;

#ifndef DC_HASDEFID
#define DC_HASDEFID 0x534B
#endif
#ifndef DM_GETDEFID
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#endif
// The dialog window class.
#define AFX_WC_DIALOG L"#32770"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless: made visible when the template says WS_VISIBLE.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const RES_DIALOG_TEMPLATE& dialogTemplate, CWnd* pParentWnd = nullptr);
    // Modal: answers EndDialog's value, or -1 when the dialog cannot be made.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    // Called once the controls exist, before WM_INITDIALOG reaches
    // OnInitDialog: the place to adjust controls before data exchange.
    virtual void PreInitDialog() {}
    virtual void OnSetFont(CFont* pFont) {}
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ContinueModal() override;

    DWORD GetDefID() const;
    void SetDefID(UINT nID);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    // Dialog units to pixels for this dialog's font.
    void MapDialogRect(LPRECT lpRect) const;
    CSize GetBaseUnits() const { return m_sizeBaseUnits; }

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetDefID(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetDefIDMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNextDlgCtl(WPARAM wParam, LPARAM lParam);

    HWND PreModal();
    virtual BOOL LoadTemplate(RES_DIALOG_TEMPLATE& dialogTemplate) const;

    HFONT m_hFont = nullptr; // the template's font, owned
    CSize m_sizeBaseUnits{4, 8};
    UINT m_nDefID = 0;
    HWND m_hWndFocusSaved = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The average character width and height of a font, the base of dialog units.
CSize AfxGetDialogBaseUnits(HFONT hFont);
// The template's font (null when it names none; the caller deletes it).
HFONT AfxCreateDialogFont(const RES_DIALOG_TEMPLATE& dialogTemplate);
// Loads and reads a dialog template resource.
BOOL AfxLoadDialogTemplate(LPCTSTR lpszTemplateName, RES_DIALOG_TEMPLATE& dialogTemplate);
// Makes the template's controls in pParent, sizes in dialog units of
// sizeBaseUnits; answers FALSE when one fails (unless DS_NOFAILCREATE).
// *pnDefID receives the first default push button's id.
BOOL AfxCreateDialogControls(CWnd* pParent, const RES_DIALOG_TEMPLATE& dialogTemplate, HFONT hFont, CSize sizeBaseUnits,
                             UINT* pnDefID);
// Fills a dialog-like window's client area with the dialog face colour (its
// WM_ERASEBKGND when the class gives no background); answers TRUE.
BOOL AfxEraseDialogFace(HWND hWnd, HDC hdc);
// Registers the dialog class and the standard controls (once).
void AfxRegisterDialogClasses();
// The modal run of a dialog-like window: hWndOwner is disabled (and the
// application made modal) while fnCreate makes pWnd and its modal loop runs;
// the window is hidden before the owner comes back, so that the owner gets
// the activation, then destroyed. FALSE when fnCreate failed.
BOOL AfxRunModalWindow(CWnd* pWnd, HWND hWndOwner, const std::function<BOOL()>& fnCreate);
