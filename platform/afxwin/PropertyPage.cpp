#include "PropertyPage.h"

#include "PropertySheet.h"

#include "ResourceTemplates.h"
#include "Resources.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage()
{
    CommonConstruct(nullptr, 0);
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
{
    CommonConstruct(MAKEINTRESOURCEW(nIDTemplate), nIDCaption);
    m_nIDHelp = nIDTemplate;
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD)
{
    CommonConstruct(lpszTemplateName, nIDCaption);
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, UINT nIDHeaderTitle, UINT nIDHeaderSubTitle, DWORD)
{
    Construct(nIDTemplate, nIDCaption, nIDHeaderTitle, nIDHeaderSubTitle);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    CommonConstruct(MAKEINTRESOURCEW(nIDTemplate), nIDCaption);
    m_nIDHelp = nIDTemplate;
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    CommonConstruct(lpszTemplateName, nIDCaption);
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption, UINT nIDHeaderTitle, UINT nIDHeaderSubTitle)
{
    Construct(nIDTemplate, nIDCaption);
    if (nIDHeaderTitle && m_strHeaderTitle.LoadString(nIDHeaderTitle)) {
        m_psp.pszHeaderTitle = m_strHeaderTitle.GetString();
        m_psp.dwFlags |= PSP_USEHEADERTITLE;
    }
    if (nIDHeaderSubTitle && m_strHeaderSubTitle.LoadString(nIDHeaderSubTitle)) {
        m_psp.pszHeaderSubTitle = m_strHeaderSubTitle.GetString();
        m_psp.dwFlags |= PSP_USEHEADERSUBTITLE;
    }
}

void CPropertyPage::CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    m_psp = PROPSHEETPAGEW{};
    m_psp.dwSize = sizeof(m_psp);
    m_psp.dwFlags = PSP_DEFAULT;
    m_psp.hInstance = AfxGetInstanceHandle();
    m_psp.pszTemplate = lpszTemplateName;
    m_lpszTemplateName = lpszTemplateName;
    m_bFirstSetActive = TRUE;
    if (nIDCaption && m_strCaption.LoadString(nIDCaption)) {
        m_psp.pszTitle = m_strCaption.GetString();
        m_psp.dwFlags |= PSP_USETITLE;
    }
}

BOOL CPropertyPage::LoadTemplate(RES_DIALOG_TEMPLATE& t) const
{
    // An in-memory template (PSP_DLGINDIRECT) is a parsed template here.
    if ((m_psp.dwFlags & PSP_DLGINDIRECT) && m_psp.pResource) {
        t = *static_cast<const RES_DIALOG_TEMPLATE*>(m_psp.pResource);
        return TRUE;
    }
    return AfxLoadDialogTemplate(m_psp.pszTemplate ? m_psp.pszTemplate : m_lpszTemplateName, t);
}

CString CPropertyPage::GetTabLabel() const
{
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle)
        return CString(m_psp.pszTitle);
    RES_DIALOG_TEMPLATE t;
    if (LoadTemplate(t))
        return CString(t.strTitle.c_str());
    return CString();
}

CSize CPropertyPage::GetTemplateSize() const
{
    RES_DIALOG_TEMPLATE t;
    if (!LoadTemplate(t))
        return CSize(0, 0);
    HFONT hFont = AfxCreateDialogFont(t);
    const CSize base = AfxGetDialogBaseUnits(hFont);
    if (hFont)
        ::DeleteObject(hFont);
    return CSize(::MulDiv(t.cx, base.cx, 4), ::MulDiv(t.cy, base.cy, 8));
}

BOOL CPropertyPage::IsTemplate(UINT nID) const
{
    LPCWSTR name = m_psp.pszTemplate ? m_psp.pszTemplate : m_lpszTemplateName;
    return IS_INTRESOURCE(name) && reinterpret_cast<UINT_PTR>(name) == nID;
}

BOOL CPropertyPage::CreatePage(CWnd* pSheet, const RECT& rect)
{
    RES_DIALOG_TEMPLATE t;
    if (!LoadTemplate(t))
        return FALSE;
    // A page is a hidden child dialog that shares the sheet's keyboard
    // interface; its own frame, caption and position are dropped.
    t.dwStyle &= ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE |
                                     WS_DISABLED | DS_CENTER | DS_SYSMODAL);
    t.dwStyle |= WS_CHILD | DS_CONTROL | DS_3DLOOK;
    t.dwExStyle |= WS_EX_CONTROLPARENT;
    t.x = 0;
    t.y = 0;
    m_bFirstSetActive = TRUE;
    if (!CreateIndirect(t, pSheet))
        return FALSE;
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

CPropertySheet* CPropertyPage::GetParentSheet() const
{
    if (!m_hWnd)
        return nullptr;
    return DYNAMIC_DOWNCAST(CPropertySheet, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    HWND hSheet = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (hSheet)
        ::SendMessageW(hSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::CancelToClose()
{
    if (HWND hSheet = m_hWnd ? ::GetParent(m_hWnd) : nullptr)
        ::SendMessageW(hSheet, PSM_CANCELTOCLOSE, 0, 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    HWND hSheet = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    return hSheet ? ::SendMessageW(hSheet, PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

void CPropertyPage::OnOK()
{
    // The data was collected when the page was left; nothing more here.
}

void CPropertyPage::OnCancel()
{
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
    const bool bFromSheet = pHdr && m_hWnd && pHdr->hwndFrom == ::GetParent(m_hWnd);
    if (!bFromSheet || pHdr->code > PSN_FIRST || pHdr->code < PSN_LAST)
        return CDialog::OnNotify(wParam, lParam, pResult);
    // A derived page's ON_NOTIFY entry for the code comes first.
    if (CDialog::OnNotify(wParam, lParam, pResult))
        return TRUE;
    LRESULT r = 0;
    switch (pHdr->code) {
    case PSN_SETACTIVE: r = OnSetActive() ? 0 : -1; break;
    case PSN_KILLACTIVE: r = OnKillActive() ? FALSE : TRUE; break;
    case PSN_APPLY: r = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
    case PSN_RESET: OnReset(); break;
    case PSN_QUERYCANCEL: r = OnQueryCancel() ? FALSE : TRUE; break;
    case PSN_WIZBACK: r = OnWizardBack(); break;
    case PSN_WIZNEXT: r = OnWizardNext(); break;
    case PSN_WIZFINISH: r = OnWizardFinish() ? FALSE : TRUE; break;
    case PSN_HELP: SendMessage(WM_COMMAND, ID_HELP); break;
    default: return FALSE;
    }
    if (pResult)
        *pResult = r;
    return TRUE;
}

LRESULT CPropertyPage::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND && (m_psp.dwFlags & PSP_HIDEHEADER)) {
        const CPropertySheet* pSheet = GetParentSheet();
        if (pSheet && (pSheet->m_psh.dwFlags & PSH_WIZARD97)) {
            HDC hdc = reinterpret_cast<HDC>(wParam);
            RECT rc;
            ::GetClientRect(m_hWnd, &rc);
            ::FillRect(hdc, &rc, ::GetSysColorBrush(COLOR_WINDOW));
            BITMAP bm{};
            if ((pSheet->m_psh.dwFlags & PSH_WATERMARK) && (pSheet->m_psh.dwFlags & PSH_USEHBMWATERMARK) &&
                pSheet->m_psh.hbmWatermark && ::GetObjectW(pSheet->m_psh.hbmWatermark, sizeof(bm), &bm)) {
                HDC hMem = ::CreateCompatibleDC(hdc);
                HGDIOBJ hOld = ::SelectObject(hMem, pSheet->m_psh.hbmWatermark);
                ::BitBlt(hdc, 0, 0, bm.bmWidth, bm.bmHeight, hMem, 0, 0, SRCCOPY);
                ::SelectObject(hMem, hOld);
                ::DeleteDC(hMem);
            }
            return TRUE;
        }
    }
    return CDialog::DefWindowProc(message, wParam, lParam);
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // Inside a sheet the dialog keys belong to the sheet (Ctrl+Tab changes
    // the page; Tab, Enter and Esc reach the sheet's buttons).
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && GetParentSheet())
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}
