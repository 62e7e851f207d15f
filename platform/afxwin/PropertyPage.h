// CPropertyPage: one page of a property sheet, a dialog made from its
// template as a child dialog of the sheet (DS_CONTROL, WS_EX_CONTROLPARENT)
// the first time it is shown. The sheet talks to it with WM_NOTIFY and the
// PSN_ codes; the page answers through the virtual handlers below. Also the
// sheet's records, messages, notifications and ids.
#pragma once

#include "Dialog.h"

class CPropertySheet;

// ---- records ----
struct _PSP;
using HPROPSHEETPAGE = _PSP*;

struct PROPSHEETPAGEW {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    union {
        LPCWSTR pszTemplate;
        const void* pResource;
    };
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszTitle;
    void* pfnDlgProc; // not called: the page object handles its messages
    LPARAM lParam;
    void* pfnCallback;
    UINT* pcRefParent;
    LPCWSTR pszHeaderTitle;
    LPCWSTR pszHeaderSubTitle;
};
using PROPSHEETPAGE = PROPSHEETPAGEW;
using LPCPROPSHEETPAGEW = const PROPSHEETPAGEW*;

struct PROPSHEETHEADERW {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszCaption;
    UINT nPages;
    union {
        UINT nStartPage;
        LPCWSTR pStartPage;
    };
    union {
        LPCPROPSHEETPAGEW ppsp;
        HPROPSHEETPAGE* phpage;
    };
    void* pfnCallback;
    union {
        HBITMAP hbmWatermark;
        LPCWSTR pszbmWatermark;
    };
    HPALETTE hplWatermark;
    union {
        HBITMAP hbmHeader;
        LPCWSTR pszbmHeader;
    };
};
using PROPSHEETHEADER = PROPSHEETHEADERW;

// A notification from the sheet to a page.
struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
};
using LPPSHNOTIFY = PSHNOTIFY*;

// ---- page flags ----
#define PSP_DEFAULT 0x00000000u
#define PSP_DLGINDIRECT 0x00000001u
#define PSP_USEHICON 0x00000002u
#define PSP_USEICONID 0x00000004u
#define PSP_USETITLE 0x00000008u
#define PSP_RTLREADING 0x00000010u
#define PSP_HASHELP 0x00000020u
#define PSP_USEREFPARENT 0x00000040u
#define PSP_USECALLBACK 0x00000080u
#define PSP_PREMATURE 0x00000400u
#define PSP_HIDEHEADER 0x00000800u
#define PSP_USEHEADERTITLE 0x00001000u
#define PSP_USEHEADERSUBTITLE 0x00002000u

// ---- sheet flags ----
#define PSH_DEFAULT 0x00000000u
#define PSH_PROPTITLE 0x00000001u
#define PSH_USEHICON 0x00000002u
#define PSH_USEICONID 0x00000004u
#define PSH_PROPSHEETPAGE 0x00000008u
#define PSH_WIZARDHASFINISH 0x00000010u
#define PSH_WIZARD 0x00000020u
#define PSH_USEPSTARTPAGE 0x00000040u
#define PSH_NOAPPLYNOW 0x00000080u
#define PSH_USECALLBACK 0x00000100u
#define PSH_HASHELP 0x00000200u
#define PSH_MODELESS 0x00000400u
#define PSH_RTLREADING 0x00000800u
#define PSH_WIZARDCONTEXTHELP 0x00001000u
#define PSH_AEROWIZARD 0x00004000u
#define PSH_WATERMARK 0x00008000u
#define PSH_USEHBMWATERMARK 0x00010000u
#define PSH_USEHPLWATERMARK 0x00020000u
#define PSH_STRETCHWATERMARK 0x00040000u
#define PSH_HEADER 0x00080000u
#define PSH_USEHBMHEADER 0x00100000u
#define PSH_USEPAGELANG 0x00200000u
#define PSH_WIZARD_LITE 0x00400000u
#define PSH_WIZARD97 0x01000000u
#define PSH_NOCONTEXTHELP 0x02000000u

// ---- notifications to pages (NMHDR::code) ----
#define PSN_FIRST (0u - 200u)
#define PSN_SETACTIVE (PSN_FIRST - 0u)
#define PSN_KILLACTIVE (PSN_FIRST - 1u)
#define PSN_APPLY (PSN_FIRST - 2u)
#define PSN_RESET (PSN_FIRST - 3u)
#define PSN_HELP (PSN_FIRST - 5u)
#define PSN_WIZBACK (PSN_FIRST - 6u)
#define PSN_WIZNEXT (PSN_FIRST - 7u)
#define PSN_WIZFINISH (PSN_FIRST - 8u)
#define PSN_QUERYCANCEL (PSN_FIRST - 9u)
#define PSN_LAST (0u - 299u)
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

// ---- messages to the sheet ----
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_RESTARTWINDOWS (WM_USER + 105)
#define PSM_REBOOTSYSTEM (WM_USER + 106)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETCURSELID (WM_USER + 114)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_ISDIALOGMESSAGE (WM_USER + 117)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_INSERTPAGE (WM_USER + 119)
#define PSM_SETTITLEW (WM_USER + 120)
#define PSM_SETFINISHTEXTW (WM_USER + 121)
#define PSM_SETHEADERTITLEW (WM_USER + 126)
#define PSM_SETHEADERSUBTITLEW (WM_USER + 128)
#define PSM_HWNDTOINDEX (WM_USER + 129)
#define PSM_INDEXTOHWND (WM_USER + 130)
#define PSM_PAGETOINDEX (WM_USER + 131)
#define PSM_INDEXTOPAGE (WM_USER + 132)
#define PSM_IDTOINDEX (WM_USER + 133)
#define PSM_INDEXTOID (WM_USER + 134)
#define PSM_GETRESULT (WM_USER + 135)
#define PSM_RECALCPAGESIZES (WM_USER + 136)
#define PSM_SETTITLE PSM_SETTITLEW
#define PSM_SETFINISHTEXT PSM_SETFINISHTEXTW

// ---- wizard buttons (PSM_SETWIZBUTTONS) and PSM_PRESSBUTTON ----
#define PSWIZB_BACK 0x00000001u
#define PSWIZB_NEXT 0x00000002u
#define PSWIZB_FINISH 0x00000004u
#define PSWIZB_DISABLEDFINISH 0x00000008u
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// ---- the sheet's control ids ----
#define AFX_IDC_TAB_CONTROL 0x3020
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025
#define AFX_IDC_WIZSEPARATOR 0x3026
#ifndef IDHELP
#define IDHELP 9
#endif

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    // DWORD and UINT are one type here, so the record-size argument of the
    // original forms is left out: three numbers make a Wizard97 page.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGEW));
    // A Wizard97 page with its header title and subtitle.
    CPropertyPage(UINT nIDTemplate, UINT nIDCaption, UINT nIDHeaderTitle, UINT nIDHeaderSubTitle = 0,
                  DWORD dwSize = sizeof(PROPSHEETPAGEW));
    ~CPropertyPage() override;

    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    void Construct(UINT nIDTemplate, UINT nIDCaption, UINT nIDHeaderTitle, UINT nIDHeaderSubTitle = 0);

    PROPSHEETPAGEW m_psp{};
    CString m_strCaption;
    CString m_strHeaderTitle;
    CString m_strHeaderSubTitle;
    BOOL m_bFirstSetActive = TRUE;

    // Tells the sheet that the page's data changed (enables Apply).
    void SetModified(BOOL bChanged = TRUE);
    // OK becomes "Close" and Cancel is disabled.
    void CancelToClose();
    // Asks each page of the sheet in turn; the first non-zero answer wins.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

    // PSN_SETACTIVE: refresh the controls (not on the first activation,
    // which OnInitDialog filled); FALSE refuses the activation.
    virtual BOOL OnSetActive();
    // PSN_KILLACTIVE: collect and check the data; FALSE keeps the page.
    virtual BOOL OnKillActive();
    // PSN_APPLY (OK or Apply): calls OnOK; FALSE keeps the sheet open.
    virtual BOOL OnApply();
    // PSN_RESET (Cancel): calls OnCancel.
    virtual void OnReset();
    void OnOK() override;
    void OnCancel() override;
    // PSN_QUERYCANCEL: FALSE keeps the sheet open.
    virtual BOOL OnQueryCancel();
    // Wizards: 0 goes to the neighbouring page, -1 stays, a template id
    // goes to the page made from that template.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // FALSE keeps the wizard open.
    virtual BOOL OnWizardFinish();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The sheet holding the page (its parent), or null.
    CPropertySheet* GetParentSheet() const;
    // The tab text: the caption the page was given, else the template's.
    CString GetTabLabel() const;
    // Makes the page's window inside the sheet at the rectangle.
    BOOL CreatePage(CWnd* pSheet, const RECT& rect);
    // The template's size in pixels of its own font's dialog units.
    CSize GetTemplateSize() const;
    // Whether the page comes from the template with this id.
    BOOL IsTemplate(UINT nID) const;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // A Wizard97 page without the header band (a welcome or completion
    // page) is white with the sheet's watermark at its left.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& dialogTemplate) const override;

private:
    void CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption);
    friend class CPropertySheet;
};
