#include "PropertySheet.h"

#include "WinApp.h"

#include "ResourceTemplates.h"

#include <algorithm>
#include <cwctype>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(PSM_SETCURSEL, OnSetCurSel)
    ON_MESSAGE(PSM_SETCURSELID, OnSetCurSelId)
    ON_MESSAGE(PSM_SETWIZBUTTONS, OnSetWizButtons)
    ON_MESSAGE(PSM_SETFINISHTEXTW, OnSetFinishText)
    ON_MESSAGE(PSM_SETTITLEW, OnSetTitleMessage)
    ON_MESSAGE(PSM_GETTABCONTROL, OnGetTabControl)
    ON_MESSAGE(PSM_GETCURRENTPAGEHWND, OnGetCurrentPageHwnd)
    ON_MESSAGE(PSM_PRESSBUTTON, OnPressButton)
    ON_MESSAGE(PSM_CHANGED, OnChanged)
    ON_MESSAGE(PSM_UNCHANGED, OnUnchanged)
    ON_MESSAGE(PSM_CANCELTOCLOSE, OnCancelToClose)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
    ON_MESSAGE(PSM_APPLY, OnApplyMessage)
    ON_MESSAGE(PSM_REMOVEPAGE, OnRemovePageMessage)
    ON_MESSAGE(PSM_ISDIALOGMESSAGE, OnIsDialogMessage)
    ON_MESSAGE(PSM_HWNDTOINDEX, OnHwndToIndex)
    ON_MESSAGE(PSM_INDEXTOHWND, OnIndexToHwnd)
    ON_MESSAGE(PSM_PAGETOINDEX, OnPageToIndex)
    ON_MESSAGE(PSM_INDEXTOPAGE, OnIndexToPage)
    ON_MESSAGE(PSM_IDTOINDEX, OnIdToIndex)
    ON_MESSAGE(PSM_INDEXTOID, OnIndexToId)
    ON_MESSAGE(PSM_GETRESULT, OnGetResult)
    ON_MESSAGE(PSM_SETHEADERTITLEW, OnSetHeaderTitle)
    ON_MESSAGE(PSM_SETHEADERSUBTITLEW, OnSetHeaderSubTitle)
    ON_MESSAGE(PSM_RECALCPAGESIZES, OnRecalcPageSizes)
    ON_MESSAGE(DM_GETDEFID, OnGetDefID)
    ON_MESSAGE(DM_SETDEFID, OnSetDefID)
END_MESSAGE_MAP()

namespace {

// Layout in dialog units of the sheet's font.
constexpr int kSheetMargin = 7;
constexpr int kSheetButtonWidth = 50;
constexpr int kSheetButtonHeight = 14;
constexpr int kSheetButtonGap = 4;
constexpr int kHeaderHeight = 36;

// The buttons, in the order they stand from left to right.
constexpr UINT kSheetButtons[] = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};
constexpr UINT kWizardButtons[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL, IDHELP};

bool TabLabelHasMnemonic(const CString& text, wchar_t ch)
{
    const wchar_t* s = text.GetString();
    for (int i = 0; s[i] && s[i + 1]; ++i) {
        if (s[i] != L'&')
            continue;
        if (s[i + 1] == L'&') {
            ++i;
            continue;
        }
        return std::towupper(static_cast<wint_t>(s[i + 1])) == std::towupper(static_cast<wint_t>(ch));
    }
    return false;
}

HWND FirstTabStop(CWnd* pParent)
{
    CWnd* pFirst = pParent ? pParent->GetNextDlgTabItem(nullptr) : nullptr;
    return AfxGetSafeHwnd(pFirst);
}

void FocusPageControl(HWND h)
{
    ::SetFocus(h);
    if (::SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        ::SendMessageW(h, EM_SETSEL, 0, -1);
}

} // namespace

CPropertySheet::CPropertySheet()
{
    CommonConstruct(nullptr, 0);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage, HBITMAP hbmWatermark,
                               HPALETTE hpalWatermark, HBITMAP hbmHeader)
{
    Construct(nIDCaption, pParentWnd, iSelectPage, hbmWatermark, hpalWatermark, hbmHeader);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage, HBITMAP hbmWatermark,
                               HPALETTE hpalWatermark, HBITMAP hbmHeader)
{
    Construct(pszCaption, pParentWnd, iSelectPage, hbmWatermark, hpalWatermark, hbmHeader);
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd)
        DestroyWindow();
    if (m_hFont)
        ::DeleteObject(m_hFont);
    if (m_hBoldFont)
        ::DeleteObject(m_hBoldFont);
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    m_psh = PROPSHEETHEADERW{};
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.hInstance = AfxGetInstanceHandle();
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption.LoadString(nIDCaption);
    m_psh.pszCaption = m_strCaption.GetString();
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption = pszCaption ? pszCaption : L"";
    m_psh.pszCaption = m_strCaption.GetString();
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage, HBITMAP hbmWatermark,
                               HPALETTE hpalWatermark, HBITMAP hbmHeader)
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
    SetWizard97(hbmWatermark, hpalWatermark, hbmHeader);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage, HBITMAP hbmWatermark,
                               HPALETTE hpalWatermark, HBITMAP hbmHeader)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
    SetWizard97(hbmWatermark, hpalWatermark, hbmHeader);
}

void CPropertySheet::SetWizard97(HBITMAP hbmWatermark, HPALETTE hpalWatermark, HBITMAP hbmHeader)
{
    m_psh.dwFlags |= PSH_WIZARD97 | PSH_HEADER;
    if (hbmWatermark) {
        m_psh.dwFlags |= PSH_WATERMARK | PSH_USEHBMWATERMARK;
        m_psh.hbmWatermark = hbmWatermark;
    }
    if (hpalWatermark) {
        m_psh.dwFlags |= PSH_USEHPLWATERMARK;
        m_psh.hplWatermark = hpalWatermark;
    }
    if (hbmHeader) {
        m_psh.dwFlags |= PSH_USEHBMHEADER;
        m_psh.hbmHeader = hbmHeader;
    }
}

// ---- pages ----

int CPropertySheet::GetPageCount() const
{
    return static_cast<int>(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    if (nPage < 0 || nPage >= GetPageCount())
        AfxThrowInvalidArgException();
    return m_pages[static_cast<size_t>(nPage)];
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)] == pPage)
            return i;
    return -1;
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd)
        return m_nCurPage;
    return m_pages.empty() ? -1 : std::min(static_cast<int>(m_psh.nStartPage), GetPageCount() - 1);
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    const int n = GetActiveIndex();
    return n >= 0 && n < GetPageCount() ? m_pages[static_cast<size_t>(n)] : nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage || GetPageIndex(pPage) >= 0)
        return;
    m_pages.push_back(pPage);
    if (!m_hWnd)
        return;
    m_tab.InsertItem(GetPageCount() - 1, pPage->GetTabLabel().GetString());
    if (m_nCurPage < 0)
        ActivateAfterKill(GetPageCount() - 1, 0);
    else
        m_tab.SetCurSel(m_nCurPage);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    RemovePage(GetPageIndex(pPage));
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* pPage = m_pages[static_cast<size_t>(nPage)];
    if (m_hWnd) {
        // The active page gives way to its neighbour first; it is not asked.
        if (nPage == m_nCurPage) {
            const int other = nPage + 1 < GetPageCount() ? nPage + 1 : nPage - 1;
            if (other < 0 || !ActivateAfterKill(other, 0))
                m_nCurPage = -1;
        }
        if (pPage->m_hWnd) {
            m_changed.erase(std::remove(m_changed.begin(), m_changed.end(), pPage->m_hWnd), m_changed.end());
            pPage->DestroyWindow();
        }
        m_tab.DeleteItem(nPage);
    }
    m_pages.erase(m_pages.begin() + nPage);
    if (m_hWnd) {
        if (m_nCurPage > nPage)
            --m_nCurPage;
        if (m_nCurPage >= 0)
            m_tab.SetCurSel(m_nCurPage);
    } else if (static_cast<int>(m_psh.nStartPage) >= GetPageCount() && m_psh.nStartPage > 0) {
        m_psh.nStartPage = static_cast<UINT>(std::max(0, GetPageCount() - 1));
    }
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

int CPropertySheet::PageOfTemplate(UINT nID) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)]->IsTemplate(nID))
            return i;
    return -1;
}

// ---- titles and modes ----

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText ? lpszText : L"";
    m_psh.pszCaption = m_strCaption.GetString();
    m_psh.dwFlags = (m_psh.dwFlags & ~static_cast<DWORD>(PSH_PROPTITLE)) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd) {
        CString title = m_strCaption;
        if (nStyle & PSH_PROPTITLE)
            title += L" Properties";
        SetWindowText(title.GetString());
    }
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return m_tab.m_hWnd ? const_cast<CTabCtrl*>(&m_tab) : nullptr;
}

void CPropertySheet::SetWizardMode()
{
    m_psh.dwFlags |= PSH_WIZARD;
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    if (m_hWnd)
        PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(dwFlags));
    else
        m_dwWizButtons = dwFlags;
}

void CPropertySheet::SetFinishText(LPCTSTR lpszText)
{
    SendMessage(PSM_SETFINISHTEXTW, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CPropertySheet::PressButton(int nButton)
{
    PostMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
}

void CPropertySheet::MapDialogRect(LPRECT lpRect) const
{
    lpRect->left = ::MulDiv(lpRect->left, m_sizeBaseUnits.cx, 4);
    lpRect->right = ::MulDiv(lpRect->right, m_sizeBaseUnits.cx, 4);
    lpRect->top = ::MulDiv(lpRect->top, m_sizeBaseUnits.cy, 8);
    lpRect->bottom = ::MulDiv(lpRect->bottom, m_sizeBaseUnits.cy, 8);
}

// ---- creation ----

INT_PTR CPropertySheet::DoModal()
{
    // The owner: the given parent's top-level window, else the main window.
    CWnd* pWnd = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND hOwner = AfxGetSafeHwnd(pWnd);
    while (hOwner && (::GetWindowLongW(hOwner, GWL_STYLE) & WS_CHILD))
        hOwner = ::GetParent(hOwner);
    m_bModeless = FALSE;
    m_nModalResult = IDCANCEL;
    const BOOL bCreated = AfxRunModalWindow(this, hOwner, [&] {
        return CreateSheet(hOwner, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | WS_CLIPCHILDREN, 0);
    });
    return bCreated ? m_nModalResult : -1;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (dwStyle == static_cast<DWORD>(-1))
        dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | WS_VISIBLE;
    if (!pParentWnd)
        pParentWnd = m_pParentWnd;
    HWND hParent = AfxGetSafeHwnd(pParentWnd);
    if (!hParent && !(dwStyle & WS_CHILD))
        hParent = AfxGetSafeHwnd(AfxGetMainWnd());
    m_bModeless = TRUE;
    m_psh.dwFlags |= PSH_MODELESS;
    return CreateSheet(hParent, dwStyle, dwExStyle);
}

BOOL CPropertySheet::CreateSheet(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle)
{
    if (m_pages.empty() || m_hWnd)
        return FALSE;
    AfxRegisterDialogClasses(); // the standard controls, the tab control among them

    // 1. The font of the first page sets the sheet's dialog units.
    if (m_hFont)
        ::DeleteObject(m_hFont);
    if (m_hBoldFont)
        ::DeleteObject(m_hBoldFont);
    m_hFont = m_hBoldFont = nullptr;
    RES_DIALOG_TEMPLATE t;
    if (m_pages[0]->LoadTemplate(t))
        m_hFont = AfxCreateDialogFont(t);
    HFONT hFont = m_hFont ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    m_sizeBaseUnits = AfxGetDialogBaseUnits(hFont);
    LOGFONTW lf{};
    if (::GetObjectW(hFont, sizeof(lf), &lf)) {
        lf.lfWeight = FW_BOLD;
        m_hBoldFont = ::CreateFontIndirectW(&lf);
    }

    // 2. The window, then the tab control and the buttons.
    CString title = m_psh.pszCaption ? m_psh.pszCaption : L"";
    if (m_psh.dwFlags & PSH_PROPTITLE)
        title += L" Properties";
    if ((dwStyle & DS_MODALFRAME) && !(dwStyle & WS_CHILD))
        dwExStyle |= WS_EX_DLGMODALFRAME;
    m_nCurPage = -1;
    m_nDefID = 0;
    m_bFinishText = FALSE;
    m_bCancelToClose = FALSE;
    m_changed.clear();
    if (!CreateEx(dwExStyle | WS_EX_CONTROLPARENT, AFX_WC_DIALOG, title.GetString(), dwStyle & ~static_cast<DWORD>(WS_VISIBLE),
                  0, 0, 100, 100, hWndParent, nullptr))
        return FALSE;
    // The buttons before the tabs: pages (put on top) come first in the tab
    // order, then the buttons, then the tabs.
    CreateButtons();
    DWORD dwTabStyle = WS_CHILD | WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS | (m_bStacked ? TCS_MULTILINE : 0u);
    if (!IsWizard())
        dwTabStyle |= WS_VISIBLE;
    if (!m_tab.Create(dwTabStyle, CRect(0, 0, 100, 100), this, AFX_IDC_TAB_CONTROL)) {
        DestroyWindow();
        return FALSE;
    }
    m_tab.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    for (int i = 0; i < GetPageCount(); ++i)
        m_tab.InsertItem(i, m_pages[static_cast<size_t>(i)]->GetTabLabel().GetString());
    Layout();

    // 3. The first page.
    int nStart = std::min(static_cast<int>(m_psh.nStartPage), GetPageCount() - 1);
    HWND hWndSelf = m_hWnd;
    if (!ActivateAfterKill(nStart, IsWizard() ? 1 : 0) && !ActivateAfterKill(0, 1)) {
        if (::IsWindow(hWndSelf))
            DestroyWindow();
        return FALSE;
    }
    if (IsWizard())
        UpdateWizardButtons();

    // 4. WM_INITDIALOG; TRUE puts the focus on the page's first control
    // (once visible, as hidden controls take no focus).
    const LRESULT bFocus = SendMessage(WM_INITDIALOG, 0, 0);
    if (!::IsWindow(hWndSelf))
        return FALSE;
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    if (bFocus) {
        HWND hFirst = FirstTabStop(GetActivePage());
        if (!hFirst)
            hFirst = AfxGetSafeHwnd(GetNextDlgTabItem(nullptr));
        if (hFirst)
            FocusPageControl(hFirst);
    }
    return TRUE;
}

void CPropertySheet::CreateButtons()
{
    struct BUTTON {
        UINT nID;
        const wchar_t* text;
        bool bShow;
        bool bEnable;
    };
    std::vector<BUTTON> buttons;
    if (IsWizard()) {
        const bool bHasFinish = (m_psh.dwFlags & PSH_WIZARDHASFINISH) != 0;
        buttons = {{ID_WIZBACK, L"< &Back", true, true},
                   {ID_WIZNEXT, L"&Next >", true, true},
                   {ID_WIZFINISH, L"Finish", bHasFinish, bHasFinish},
                   {IDCANCEL, L"Cancel", true, true},
                   {IDHELP, L"Help", (m_psh.dwFlags & PSH_HASHELP) != 0, (m_psh.dwFlags & PSH_HASHELP) != 0}};
    } else {
        buttons = {{IDOK, L"OK", true, true},
                   {IDCANCEL, L"Cancel", true, true},
                   {ID_APPLY_NOW, L"&Apply", !(m_psh.dwFlags & PSH_NOAPPLYNOW), false},
                   {IDHELP, L"Help", (m_psh.dwFlags & PSH_HASHELP) != 0, (m_psh.dwFlags & PSH_HASHELP) != 0}};
    }
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    bool bFirst = true;
    for (const BUTTON& b : buttons) {
        // The buttons a sheet does not use exist hidden, as callers look for them.
        DWORD dwStyle = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | (bFirst ? WS_GROUP : 0u) | (b.bShow ? WS_VISIBLE : 0u) |
                        (b.bEnable ? 0u : WS_DISABLED);
        bFirst = false;
        HWND h = ::CreateWindowExW(0, L"Button", b.text, dwStyle, 0, 0, 10, 10, m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.nID)), AfxGetInstanceHandle(), nullptr);
        if (h)
            ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    }
    if (IsWizard()) {
        HWND h = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0, 0, 10, 2, m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDC_WIZSEPARATOR)),
                                   AfxGetInstanceHandle(), nullptr);
        (void)h;
        SetDefaultButton(ID_WIZNEXT);
    } else {
        SetDefaultButton(IDOK);
    }
}

int CPropertySheet::HeaderHeight() const
{
    if ((m_psh.dwFlags & PSH_WIZARD97) && (m_psh.dwFlags & PSH_HEADER))
        return ::MulDiv(kHeaderHeight, m_sizeBaseUnits.cy, 8);
    return 0;
}

bool CPropertySheet::HasHeader(const CPropertyPage* pPage) const
{
    return HeaderHeight() > 0 && pPage && !(pPage->m_psp.dwFlags & PSP_HIDEHEADER);
}

void CPropertySheet::Layout()
{
    const int mx = ::MulDiv(kSheetMargin, m_sizeBaseUnits.cx, 4);
    const int my = ::MulDiv(kSheetMargin, m_sizeBaseUnits.cy, 8);
    const int bw = ::MulDiv(kSheetButtonWidth, m_sizeBaseUnits.cx, 4);
    const int bh = ::MulDiv(kSheetButtonHeight, m_sizeBaseUnits.cy, 8);
    const int gap = ::MulDiv(kSheetButtonGap, m_sizeBaseUnits.cx, 4);
    CSize page(0, 0);
    for (CPropertyPage* p : m_pages) {
        const CSize s = p->GetTemplateSize();
        page.cx = std::max(page.cx, s.cx);
        page.cy = std::max(page.cy, s.cy);
    }
    auto place = [&](UINT nID, int x, int y, int cx, int cy) {
        if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(nID)))
            ::SetWindowPos(h, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    auto shown = [&](UINT nID) {
        HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(nID));
        return h && (::GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE);
    };
    CSize client;
    if (!IsWizard()) {
        // The tab control around the largest page, the buttons under it,
        // right-aligned; buttons not shown keep a place at the far right.
        CRect rcTab(0, 0, page.cx, page.cy);
        m_tab.AdjustRect(TRUE, &rcTab);
        rcTab.OffsetRect(mx - rcTab.left, my - rcTab.top);
        m_tab.MoveWindow(&rcTab);
        const int y = rcTab.bottom + my;
        int x = rcTab.right;
        for (int i = static_cast<int>(std::size(kSheetButtons)) - 1; i >= 0; --i) {
            if (!shown(kSheetButtons[i]))
                continue;
            x -= bw;
            place(kSheetButtons[i], x, y, bw, bh);
            x -= gap;
        }
        for (UINT nID : kSheetButtons)
            if (!shown(nID))
                place(nID, rcTab.right - bw, y, bw, bh);
        client = CSize(rcTab.right + mx, y + bh + my);
    } else {
        // The page area under the header band, a separator line, then
        // Back and Next side by side, Finish (in Next's place unless both
        // show), Cancel and Help.
        const int header = HeaderHeight();
        const int width = page.cx + 2 * mx;
        CRect rcArea(mx, header + my, mx + page.cx, header + my + page.cy);
        m_tab.MoveWindow(&rcArea);
        const int ySep = rcArea.bottom + my;
        place(AFX_IDC_WIZSEPARATOR, 0, ySep, width, 2);
        const int y = ySep + 2 + my;
        int x = width - mx;
        if (shown(IDHELP)) {
            x -= bw;
            place(IDHELP, x, y, bw, bh);
            x -= gap;
        } else {
            place(IDHELP, width - mx - bw, y, bw, bh);
        }
        x -= bw;
        place(IDCANCEL, x, y, bw, bh);
        x -= gap;
        if (m_psh.dwFlags & PSH_WIZARDHASFINISH) {
            x -= bw;
            place(ID_WIZFINISH, x, y, bw, bh);
            x -= gap;
            x -= bw;
            place(ID_WIZNEXT, x, y, bw, bh);
        } else {
            x -= bw;
            place(ID_WIZFINISH, x, y, bw, bh);
            place(ID_WIZNEXT, x, y, bw, bh);
        }
        x -= bw;
        place(ID_WIZBACK, x, y, bw, bh);
        client = CSize(width, y + bh + my);
    }
    CRect rc(0, 0, client.cx, client.cy);
    ::AdjustWindowRectEx(&rc, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd)
            p->MoveWindow(PageRect(p));
}

CRect CPropertySheet::PageRect(const CPropertyPage* pPage) const
{
    // Pages fill the tab control's display area (in a wizard, the hidden
    // tab control marks the page area); a Wizard97 page without a header
    // takes the band above as well.
    CRect rc;
    if (!m_tab.m_hWnd)
        return rc;
    m_tab.GetWindowRect(&rc);
    ScreenToClient(&rc);
    if (!IsWizard()) {
        const_cast<CTabCtrl&>(m_tab).AdjustRect(FALSE, &rc);
        return rc;
    }
    if (HeaderHeight() > 0 && !HasHeader(pPage)) {
        CRect client;
        GetClientRect(&client);
        const int my = ::MulDiv(kSheetMargin, m_sizeBaseUnits.cy, 8);
        return CRect(0, 0, client.right, rc.bottom + my);
    }
    return rc;
}

// ---- talking to pages ----

LRESULT CPropertySheet::NotifyPage(CPropertyPage* pPage, UINT nCode, LPARAM lParam)
{
    if (!pPage || !pPage->m_hWnd)
        return 0;
    PSHNOTIFY n{};
    n.hdr.hwndFrom = m_hWnd;
    n.hdr.idFrom = 0;
    n.hdr.code = nCode;
    n.lParam = lParam;
    return ::SendMessageW(pPage->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

BOOL CPropertySheet::KillActive()
{
    CPropertyPage* pPage = m_nCurPage >= 0 && m_nCurPage < GetPageCount() ? m_pages[static_cast<size_t>(m_nCurPage)] : nullptr;
    if (!pPage || !pPage->m_hWnd)
        return TRUE;
    return NotifyPage(pPage, PSN_KILLACTIVE) == 0;
}

BOOL CPropertySheet::ActivateAfterKill(int nPage, int nDirection)
{
    const int nCount = GetPageCount();
    CPropertyPage* pPage = nullptr;
    // A page may skip itself (-1, onwards in the direction) or name
    // another page's template; each page is asked at most twice.
    for (int nTries = 0; nTries < 2 * nCount + 1; ++nTries) {
        if (nPage < 0 || nPage >= nCount)
            return FALSE;
        pPage = m_pages[static_cast<size_t>(nPage)];
        if (!pPage->m_hWnd) {
            if (!pPage->CreatePage(this, PageRect(pPage)))
                return FALSE;
            // First in the tab order, before the buttons and the tabs.
            ::SetWindowPos(pPage->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        const LRESULT r = NotifyPage(pPage, PSN_SETACTIVE);
        if (r == 0)
            break;
        pPage = nullptr;
        if (r == -1) {
            if (nDirection == 0)
                return FALSE;
            nPage += nDirection;
        } else {
            nPage = PageOfTemplate(static_cast<UINT>(r));
        }
    }
    if (!pPage)
        return FALSE;
    CPropertyPage* pOld = m_nCurPage >= 0 && m_nCurPage < nCount ? m_pages[static_cast<size_t>(m_nCurPage)] : nullptr;
    m_nCurPage = nPage;
    const CRect rc = PageRect(pPage);
    pPage->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
    if (pOld && pOld != pPage && pOld->m_hWnd)
        pOld->ShowWindow(SW_HIDE);
    m_tab.SetCurSel(nPage);
    if (HeaderHeight() > 0) {
        CRect band;
        GetClientRect(&band);
        band.bottom = HeaderHeight();
        InvalidateRect(&band);
    }
    return TRUE;
}

void CPropertySheet::ReactivateCurrent()
{
    if (m_nCurPage < 0 || m_nCurPage >= GetPageCount())
        return;
    NotifyPage(m_pages[static_cast<size_t>(m_nCurPage)], PSN_SETACTIVE);
    m_tab.SetCurSel(m_nCurPage);
}

BOOL CPropertySheet::SwitchTo(int nPage, int nDirection, BOOL bFocusPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (nPage == m_nCurPage) {
        // Activating the active page lays it out again.
        CPropertyPage* pPage = m_pages[static_cast<size_t>(nPage)];
        if (pPage->m_hWnd)
            pPage->MoveWindow(PageRect(pPage));
        return TRUE;
    }
    if (!KillActive())
        return FALSE;
    HWND hOld = m_nCurPage >= 0 ? AfxGetSafeHwnd(m_pages[static_cast<size_t>(m_nCurPage)]) : nullptr;
    HWND hFocus = ::GetFocus();
    const bool bFocusWasInOld = hOld && hFocus && ::IsChild(hOld, hFocus);
    if (!ActivateAfterKill(nPage, nDirection)) {
        ReactivateCurrent();
        return FALSE;
    }
    if (bFocusWasInOld || bFocusPage) {
        HWND hFirst = FirstTabStop(GetActivePage());
        if (!hFirst && IsWizard())
            hFirst = ::GetDlgItem(m_hWnd, static_cast<int>(m_nDefID));
        if (!hFirst)
            hFirst = m_tab.m_hWnd;
        if (hFirst)
            FocusPageControl(hFirst);
    }
    return TRUE;
}

BOOL CPropertySheet::Apply()
{
    // The active page checks its data first; then every page that was
    // shown applies. A page answering PSNRET_INVALID is shown again.
    if (!KillActive())
        return FALSE;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = m_pages[static_cast<size_t>(i)];
        if (!pPage->m_hWnd)
            continue;
        const LRESULT r = NotifyPage(pPage, PSN_APPLY, 0);
        if (r == PSNRET_INVALID || r == PSNRET_INVALID_NOCHANGEPAGE) {
            if (r == PSNRET_INVALID && i != m_nCurPage && ActivateAfterKill(i, 0))
                return FALSE;
            ReactivateCurrent();
            return FALSE;
        }
    }
    m_changed.clear();
    if (HWND h = ::GetDlgItem(m_hWnd, ID_APPLY_NOW))
        ::EnableWindow(h, FALSE);
    return TRUE;
}

void CPropertySheet::Finish(int nResult)
{
    m_nResult = nResult;
    EndDialog(nResult);
}

void CPropertySheet::EndDialog(int nEndID)
{
    m_nResult = nEndID;
    if (!m_bModeless) {
        EndModalLoop(nEndID);
        return;
    }
    if (m_hWnd)
        DestroyWindow();
}

void CPropertySheet::DoCancel()
{
    CPropertyPage* pPage = GetActivePage();
    if (pPage && NotifyPage(pPage, PSN_QUERYCANCEL))
        return;
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd)
            NotifyPage(p, PSN_RESET);
    Finish(IDCANCEL);
}

void CPropertySheet::DoWizardStep(int nDirection)
{
    CPropertyPage* pPage = GetActivePage();
    if (!pPage)
        return;
    const LRESULT r = NotifyPage(pPage, nDirection < 0 ? PSN_WIZBACK : PSN_WIZNEXT);
    if (r == -1)
        return;
    const int nTarget = r == 0 ? m_nCurPage + nDirection : PageOfTemplate(static_cast<UINT>(r));
    SwitchTo(nTarget, nDirection, TRUE);
}

void CPropertySheet::DoWizardFinish()
{
    // The last page's data is collected as when it is left, then it may
    // still refuse to finish.
    if (!KillActive())
        return;
    if (NotifyPage(GetActivePage(), PSN_WIZFINISH)) {
        ReactivateCurrent();
        return;
    }
    Finish(ID_WIZFINISH);
}

void CPropertySheet::SetDefaultButton(UINT nID)
{
    m_nDefID = nID;
    for (UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(ID_WIZBACK), static_cast<UINT>(ID_WIZNEXT),
                    static_cast<UINT>(ID_WIZFINISH), static_cast<UINT>(IDCANCEL), static_cast<UINT>(ID_APPLY_NOW),
                    static_cast<UINT>(IDHELP)}) {
        HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(id));
        if (h)
            ::SendMessageW(h, BM_SETSTYLE, id == nID ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

void CPropertySheet::UpdateWizardButtons()
{
    if (!m_hWnd || !IsWizard())
        return;
    const DWORD f = m_dwWizButtons;
    const bool bHasFinish = (m_psh.dwFlags & PSH_WIZARDHASFINISH) != 0;
    const bool bFinishAsked = (f & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    const bool bShowBack = !m_bFinishText;
    const bool bShowNext = !m_bFinishText && (bHasFinish || !bFinishAsked);
    const bool bShowFinish = m_bFinishText || bHasFinish || bFinishAsked;
    const bool bEnableFinish = m_bFinishText || (f & PSWIZB_FINISH) || (bHasFinish && !(f & PSWIZB_DISABLEDFINISH));
    // Disabling or hiding the focused button loses the focus: note it first.
    HWND hFocus = ::GetFocus();
    const bool bFocusOnButton = !hFocus || hFocus == m_hWnd || ::GetParent(hFocus) == m_hWnd;
    auto set = [&](UINT nID, bool bShow, bool bEnable) {
        HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(nID));
        if (!h)
            return;
        ::EnableWindow(h, bEnable);
        ::ShowWindow(h, bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    };
    set(ID_WIZBACK, bShowBack, (f & PSWIZB_BACK) != 0);
    set(ID_WIZNEXT, bShowNext, (f & PSWIZB_NEXT) != 0);
    set(ID_WIZFINISH, bShowFinish, bEnableFinish);
    // Enter goes to Finish when it is offered, else to Next, else Back.
    UINT nDef = 0;
    if (bShowFinish && bEnableFinish && (m_bFinishText || (f & PSWIZB_FINISH)))
        nDef = ID_WIZFINISH;
    else if (bShowNext && (f & PSWIZB_NEXT))
        nDef = ID_WIZNEXT;
    else if (bShowFinish && bEnableFinish)
        nDef = ID_WIZFINISH;
    else if (bShowBack && (f & PSWIZB_BACK))
        nDef = ID_WIZBACK;
    SetDefaultButton(nDef);
    // The focus does not stay on a button that went away.
    hFocus = ::GetFocus();
    const bool bLost = !hFocus || !::IsWindowVisible(hFocus) || !::IsWindowEnabled(hFocus);
    if (bFocusOnButton && bLost && ::IsWindowVisible(m_hWnd)) {
        HWND hNext = nDef ? ::GetDlgItem(m_hWnd, static_cast<int>(nDef)) : nullptr;
        if (!hNext)
            hNext = FirstTabStop(GetActivePage());
        if (!hNext)
            hNext = ::GetDlgItem(m_hWnd, IDCANCEL);
        if (hNext)
            ::SetFocus(hNext);
    }
}

// ---- commands, notifications and keys ----

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A derived sheet's own handlers come first.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(nID)); h && !::IsWindowEnabled(h))
        return TRUE; // a disabled button does nothing, whichever way it is reached
    switch (nID) {
    case IDOK:
        if (!IsWizard() && Apply())
            Finish(IDOK);
        return TRUE;
    case IDCANCEL: DoCancel(); return TRUE;
    case ID_APPLY_NOW:
        if (!IsWizard() && Apply())
            ReactivateCurrent();
        return TRUE;
    case IDHELP: NotifyPage(GetActivePage(), PSN_HELP); return TRUE;
    case ID_WIZBACK:
        if (IsWizard())
            DoWizardStep(-1);
        return TRUE;
    case ID_WIZNEXT:
        if (IsWizard())
            DoWizardStep(1);
        return TRUE;
    case ID_WIZFINISH:
        if (IsWizard())
            DoWizardFinish();
        return TRUE;
    default: return FALSE;
    }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (pHdr && m_tab.m_hWnd && pHdr->hwndFrom == m_tab.m_hWnd) {
        switch (pHdr->code) {
        case TCN_SELCHANGING:
            // The page being left may refuse; the tab then stays.
            *pResult = KillActive() ? FALSE : TRUE;
            return TRUE;
        case TCN_SELCHANGE: {
            HWND hOld = m_nCurPage >= 0 ? AfxGetSafeHwnd(m_pages[static_cast<size_t>(m_nCurPage)]) : nullptr;
            HWND hFocus = ::GetFocus();
            const bool bFocusWasInOld = hOld && hFocus && ::IsChild(hOld, hFocus);
            if (!ActivateAfterKill(m_tab.GetCurSel(), 0))
                ReactivateCurrent();
            else if (bFocusWasInOld)
                if (HWND hFirst = FirstTabStop(GetActivePage()))
                    FocusPageControl(hFirst);
            *pResult = 0;
            return TRUE;
        }
        default: break;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CPropertySheet::HandleKey(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && !IsWizard() && GetPageCount() > 0 && ::GetKeyState(VK_CONTROL) < 0 &&
        (pMsg->wParam == VK_TAB || pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT)) {
        // Ctrl+Tab and Ctrl+Page Down go to the next page, with Shift or
        // Page Up to the previous one, wrapping around.
        const bool bBack = pMsg->wParam == VK_PRIOR || (pMsg->wParam == VK_TAB && ::GetKeyState(VK_SHIFT) < 0);
        const int n = GetPageCount();
        SwitchTo((std::max(m_nCurPage, 0) + (bBack ? n - 1 : 1)) % n, 0, FALSE);
        return TRUE;
    }
    if (IsDialogMessage(pMsg))
        return TRUE;
    // Alt+letter of a tab's label chooses that page.
    if (pMsg->message == WM_SYSCHAR && !IsWizard()) {
        for (int i = 0; i < GetPageCount(); ++i) {
            if (TabLabelHasMnemonic(m_pages[static_cast<size_t>(i)]->GetTabLabel(), static_cast<wchar_t>(pMsg->wParam))) {
                SwitchTo(i, 0, TRUE);
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return HandleKey(pMsg);
    return FALSE;
}

LRESULT CPropertySheet::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Closing is cancelling; once Cancel became Close it is OK. A
        // modeless sheet, whose buttons are hidden, is cancelled directly.
        if (m_bModeless && !IsWizard())
            DoCancel();
        else
            SendMessage(WM_COMMAND, MAKEWPARAM(m_bCancelToClose ? IDOK : IDCANCEL, BN_CLICKED), 0);
        return 0;
    case WM_GETFONT:
        if (m_hFont)
            return reinterpret_cast<LRESULT>(m_hFont);
        break;
    case WM_ERASEBKGND:
        return AfxEraseDialogFace(m_hWnd, reinterpret_cast<HDC>(wParam));
    case WM_PAINT:
        if (HasHeader(GetActivePage())) {
            PAINTSTRUCT ps;
            HDC hdc = ::BeginPaint(m_hWnd, &ps);
            if (hdc)
                PaintHeader(hdc);
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        break;
    case WM_SETFOCUS: {
        // Focus on the sheet goes to the active page's first control.
        HWND hFirst = FirstTabStop(GetActivePage());
        if (!hFirst)
            hFirst = AfxGetSafeHwnd(GetNextDlgTabItem(nullptr));
        if (hFirst) {
            FocusPageControl(hFirst);
            return 0;
        }
        break;
    }
    default: break;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void CPropertySheet::PaintHeader(HDC hdc)
{
    CPropertyPage* pPage = GetActivePage();
    RECT band;
    ::GetClientRect(m_hWnd, &band);
    band.bottom = HeaderHeight();
    ::FillRect(hdc, &band, ::GetSysColorBrush(COLOR_WINDOW));
    const int mx = ::MulDiv(kSheetMargin, m_sizeBaseUnits.cx, 4);
    const int my = ::MulDiv(kSheetMargin, m_sizeBaseUnits.cy, 8) / 2;
    // The header bitmap at the right, centred in the band.
    int right = band.right - mx;
    if ((m_psh.dwFlags & PSH_USEHBMHEADER) && m_psh.hbmHeader) {
        BITMAP bm{};
        if (::GetObjectW(m_psh.hbmHeader, sizeof(bm), &bm)) {
            HDC hMem = ::CreateCompatibleDC(hdc);
            HGDIOBJ hOld = ::SelectObject(hMem, m_psh.hbmHeader);
            right -= bm.bmWidth;
            ::BitBlt(hdc, right, (band.bottom - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, hMem, 0, 0, SRCCOPY);
            ::SelectObject(hMem, hOld);
            ::DeleteDC(hMem);
            right -= mx;
        }
    }
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(COLOR_WINDOWTEXT));
    const int lineHeight = m_sizeBaseUnits.cy;
    if (pPage && (pPage->m_psp.dwFlags & PSP_USEHEADERTITLE) && pPage->m_psp.pszHeaderTitle) {
        HGDIOBJ hOld = ::SelectObject(hdc, m_hBoldFont ? m_hBoldFont : m_hFont);
        RECT rc{mx, my, right, my + lineHeight + 2};
        ::DrawTextW(hdc, pPage->m_psp.pszHeaderTitle, -1, &rc, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        ::SelectObject(hdc, hOld);
    }
    if (pPage && (pPage->m_psp.dwFlags & PSP_USEHEADERSUBTITLE) && pPage->m_psp.pszHeaderSubTitle) {
        HGDIOBJ hOld = ::SelectObject(hdc, m_hFont ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
        RECT rc{2 * mx, my + lineHeight + 2, right, band.bottom - 2};
        ::DrawTextW(hdc, pPage->m_psp.pszHeaderSubTitle, -1, &rc, DT_WORDBREAK | DT_NOPREFIX);
        ::SelectObject(hdc, hOld);
    }
    RECT line = band;
    line.top = line.bottom - 2;
    ::DrawEdge(hdc, &line, EDGE_ETCHED, BF_BOTTOM);
}

void CPropertySheet::PostNcDestroy()
{
    m_nCurPage = -1;
    m_changed.clear();
    if (m_hFont) {
        ::DeleteObject(m_hFont);
        m_hFont = nullptr;
    }
    if (m_hBoldFont) {
        ::DeleteObject(m_hBoldFont);
        m_hBoldFont = nullptr;
    }
}

// ---- messages ----

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM)
{
    CRect rcBefore;
    GetWindowRect(&rcBefore);
    const BOOL bResult = OnInitDialog();
    // A popup sheet that stayed where it was made is centred on its owner.
    CRect rcAfter;
    GetWindowRect(&rcAfter);
    if (!(GetStyle() & WS_CHILD) && rcBefore.TopLeft() == rcAfter.TopLeft())
        CenterWindow();
    return bResult;
}

BOOL CPropertySheet::OnInitDialog()
{
    // A modeless sheet has no standard buttons (they stay, hidden and
    // disabled, for a derived sheet to bring back); it ends under the tabs.
    if (m_bModeless && !IsWizard()) {
        for (UINT nID : kSheetButtons) {
            if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(nID))) {
                ::ShowWindow(h, SW_HIDE);
                ::EnableWindow(h, FALSE);
            }
        }
        CRect rcTab, rcClient, rcWindow;
        m_tab.GetWindowRect(&rcTab);
        ScreenToClient(&rcTab);
        GetClientRect(&rcClient);
        GetWindowRect(&rcWindow);
        const int nBottom = rcTab.bottom + ::MulDiv(kSheetMargin, m_sizeBaseUnits.cy, 8);
        if (nBottom < rcClient.bottom)
            SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height() - (rcClient.bottom - nBottom),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

LRESULT CPropertySheet::OnSetCurSel(WPARAM wParam, LPARAM lParam)
{
    int nPage = static_cast<int>(wParam);
    if (lParam)
        nPage = GetPageIndex(reinterpret_cast<CPropertyPage*>(lParam));
    return SwitchTo(nPage, 0, FALSE);
}

LRESULT CPropertySheet::OnSetCurSelId(WPARAM, LPARAM lParam)
{
    return SwitchTo(PageOfTemplate(static_cast<UINT>(lParam)), 0, FALSE);
}

LRESULT CPropertySheet::OnSetWizButtons(WPARAM, LPARAM lParam)
{
    m_dwWizButtons = static_cast<DWORD>(lParam);
    UpdateWizardButtons();
    return 0;
}

LRESULT CPropertySheet::OnSetFinishText(WPARAM, LPARAM lParam)
{
    if (HWND h = ::GetDlgItem(m_hWnd, ID_WIZFINISH))
        ::SetWindowTextW(h, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
    m_bFinishText = TRUE;
    UpdateWizardButtons();
    return 0;
}

LRESULT CPropertySheet::OnSetTitleMessage(WPARAM wParam, LPARAM lParam)
{
    SetTitle(reinterpret_cast<LPCWSTR>(lParam), static_cast<UINT>(wParam));
    return 0;
}

LRESULT CPropertySheet::OnGetTabControl(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_tab.m_hWnd);
}

LRESULT CPropertySheet::OnGetCurrentPageHwnd(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(AfxGetSafeHwnd(GetActivePage()));
}

LRESULT CPropertySheet::OnPressButton(WPARAM wParam, LPARAM)
{
    static const UINT kIds[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
    if (wParam >= std::size(kIds))
        return 0;
    const UINT nID = kIds[wParam];
    SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, static_cast<int>(nID))));
    return 0;
}

LRESULT CPropertySheet::OnChanged(WPARAM wParam, LPARAM)
{
    HWND hPage = reinterpret_cast<HWND>(wParam);
    if (std::find(m_changed.begin(), m_changed.end(), hPage) == m_changed.end())
        m_changed.push_back(hPage);
    if (HWND h = ::GetDlgItem(m_hWnd, ID_APPLY_NOW))
        ::EnableWindow(h, TRUE);
    return 0;
}

LRESULT CPropertySheet::OnUnchanged(WPARAM wParam, LPARAM)
{
    m_changed.erase(std::remove(m_changed.begin(), m_changed.end(), reinterpret_cast<HWND>(wParam)), m_changed.end());
    if (m_changed.empty())
        if (HWND h = ::GetDlgItem(m_hWnd, ID_APPLY_NOW))
            ::EnableWindow(h, FALSE);
    return 0;
}

LRESULT CPropertySheet::OnCancelToClose(WPARAM, LPARAM)
{
    m_bCancelToClose = TRUE;
    if (HWND h = ::GetDlgItem(m_hWnd, IDOK))
        ::SetWindowTextW(h, L"Close");
    if (HWND h = ::GetDlgItem(m_hWnd, IDCANCEL))
        ::EnableWindow(h, FALSE);
    return 0;
}

LRESULT CPropertySheet::OnQuerySiblings(WPARAM wParam, LPARAM lParam)
{
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd)
            if (const LRESULT r = p->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam))
                return r;
    return 0;
}

LRESULT CPropertySheet::OnApplyMessage(WPARAM, LPARAM)
{
    return Apply();
}

LRESULT CPropertySheet::OnRemovePageMessage(WPARAM wParam, LPARAM lParam)
{
    if (lParam)
        RemovePage(reinterpret_cast<CPropertyPage*>(lParam));
    else
        RemovePage(static_cast<int>(wParam));
    return 0;
}

LRESULT CPropertySheet::OnIsDialogMessage(WPARAM, LPARAM lParam)
{
    return lParam ? HandleKey(reinterpret_cast<MSG*>(lParam)) : FALSE;
}

LRESULT CPropertySheet::OnHwndToIndex(WPARAM wParam, LPARAM)
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)]->m_hWnd && m_pages[static_cast<size_t>(i)]->m_hWnd == reinterpret_cast<HWND>(wParam))
            return i;
    return -1;
}

LRESULT CPropertySheet::OnIndexToHwnd(WPARAM wParam, LPARAM)
{
    const int n = static_cast<int>(wParam);
    return n >= 0 && n < GetPageCount() ? reinterpret_cast<LRESULT>(m_pages[static_cast<size_t>(n)]->m_hWnd) : 0;
}

LRESULT CPropertySheet::OnPageToIndex(WPARAM, LPARAM lParam)
{
    return GetPageIndex(reinterpret_cast<CPropertyPage*>(lParam));
}

LRESULT CPropertySheet::OnIndexToPage(WPARAM wParam, LPARAM)
{
    const int n = static_cast<int>(wParam);
    return n >= 0 && n < GetPageCount() ? reinterpret_cast<LRESULT>(m_pages[static_cast<size_t>(n)]) : 0;
}

LRESULT CPropertySheet::OnIdToIndex(WPARAM, LPARAM lParam)
{
    return PageOfTemplate(static_cast<UINT>(lParam));
}

LRESULT CPropertySheet::OnIndexToId(WPARAM wParam, LPARAM)
{
    const int n = static_cast<int>(wParam);
    if (n < 0 || n >= GetPageCount())
        return 0;
    const CPropertyPage* p = m_pages[static_cast<size_t>(n)];
    LPCWSTR name = p->m_psp.pszTemplate ? p->m_psp.pszTemplate : p->m_lpszTemplateName;
    return IS_INTRESOURCE(name) ? static_cast<LRESULT>(reinterpret_cast<UINT_PTR>(name)) : 0;
}

LRESULT CPropertySheet::OnGetResult(WPARAM, LPARAM)
{
    return m_nResult;
}

LRESULT CPropertySheet::OnSetHeaderTitle(WPARAM wParam, LPARAM lParam)
{
    const int n = static_cast<int>(wParam);
    if (n < 0 || n >= GetPageCount())
        return 0;
    CPropertyPage* p = m_pages[static_cast<size_t>(n)];
    p->m_strHeaderTitle = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
    p->m_psp.pszHeaderTitle = p->m_strHeaderTitle.GetString();
    p->m_psp.dwFlags |= PSP_USEHEADERTITLE;
    Invalidate();
    return 0;
}

LRESULT CPropertySheet::OnSetHeaderSubTitle(WPARAM wParam, LPARAM lParam)
{
    const int n = static_cast<int>(wParam);
    if (n < 0 || n >= GetPageCount())
        return 0;
    CPropertyPage* p = m_pages[static_cast<size_t>(n)];
    p->m_strHeaderSubTitle = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
    p->m_psp.pszHeaderSubTitle = p->m_strHeaderSubTitle.GetString();
    p->m_psp.dwFlags |= PSP_USEHEADERSUBTITLE;
    Invalidate();
    return 0;
}

LRESULT CPropertySheet::OnRecalcPageSizes(WPARAM, LPARAM)
{
    Layout();
    return TRUE;
}

LRESULT CPropertySheet::OnGetDefID(WPARAM, LPARAM)
{
    return m_nDefID ? MAKELRESULT(m_nDefID, DC_HASDEFID) : 0;
}

LRESULT CPropertySheet::OnSetDefID(WPARAM wParam, LPARAM)
{
    SetDefaultButton(static_cast<UINT>(wParam));
    return TRUE;
}
