#include "VizoOutlookBar.h"

#include "VizoDockingCBWrapper.h"
#include "VizoOutlookBarPane.h"
#include "VizoOutlookPages.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"
#include "VizoVisualManager.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"

#include <cstdio>

IMPLEMENT_DYNCREATE(CVizoOutlookBar, CVizoBaseControlBar)

namespace {

// Custom page ids restored in this process, by id - 0xF000.
BYTE s_abCustomPageIds[CVizoOutlookPages::kIdCount] = {};

} // namespace

CVizoOutlookBar::CVizoOutlookBar() = default;

CVizoOutlookBar::~CVizoOutlookBar()
{
    // The pages die with their windows before the Outlook window forgets
    // them.
    for (auto& pPage : m_lstCustomPages) {
        const int iTab = m_wndOutlook.GetSafeHwnd() != nullptr ? m_wndOutlook.GetTabFromHwnd(pPage->GetSafeHwnd()) : -1;
        if (iTab >= 0)
            m_wndOutlook.RemoveTab(iTab, FALSE);
        if (pPage->GetSafeHwnd() != nullptr)
            pPage->DestroyWindow();
    }
}

BOOL CVizoOutlookBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    m_dwBarStyle = dwStyle & 0xFFFF;
    const CString strClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CWnd::CreateEx(0, strClass, lpszCaption != nullptr ? lpszCaption : L"",
                        (dwStyle & 0xFFFF0000u) | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    if (lpszCaption != nullptr)
        m_strBarName = lpszCaption;
    CRect rectClient;
    GetClientRect(rectClient);
    if (!m_wndOutlook.Create(rectClient, this, 101)) {
        DestroyWindow();
        return FALSE;
    }
    // A bar that floats hides the lone page button.
    if (CanFloat())
        m_wndOutlook.HideSingleTab(TRUE);
    return TRUE;
}

void CVizoOutlookBar::AddTab(CWnd* pPane, BOOL bVisible, BOOL bDetachable)
{
    CString strLabel;
    if (pPane != nullptr && pPane->GetSafeHwnd() != nullptr)
        pPane->GetWindowText(strLabel);
    AddTab(pPane, strLabel, bVisible, bDetachable);
}

void CVizoOutlookBar::AddTab(CWnd* pPane, LPCTSTR lpszLabel, BOOL bVisible, BOOL bDetachable)
{
    if (pPane == nullptr || m_wndOutlook.GetSafeHwnd() == nullptr)
        return;
    if (pPane->GetSafeHwnd() != nullptr && pPane->GetParent() != &m_wndOutlook)
        pPane->SetParent(&m_wndOutlook);
    m_wndOutlook.AddTab(pPane, lpszLabel != nullptr ? lpszLabel : L"", -1, bDetachable);
    if (!bVisible)
        m_wndOutlook.ShowTab(m_wndOutlook.GetTabsNum() - 1, FALSE);
    m_wndOutlook.RecalcLayout();
}

BOOL CVizoOutlookBar::CanAcceptBar(const CVizoBaseControlBar* pBar) const
{
    if (pBar == nullptr || IsNavigationLookOn())
        return FALSE;
    return pBar->IsKindOf(RUNTIME_CLASS(CVizoOutlookBarPane)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoOutlookBar)) ||
           (pBar->IsKindOf(RUNTIME_CLASS(CVizoDockingCBWrapper)) &&
            DYNAMIC_DOWNCAST(CVizoOutlookBarPane, static_cast<const CVizoDockingCBWrapper*>(pBar)->GetWrappedWnd()) != nullptr);
}

BOOL CVizoOutlookBar::DetachControlBar(int iTab)
{
    if (m_wndOutlook.GetTabsNum() < 2)
        return FALSE;
    return m_wndOutlook.DetachTab(CVizoBaseTabWnd::DM_MOUSE, iTab);
}

BOOL CVizoOutlookBar::IsCustomPageIdTaken(UINT nID)
{
    return CVizoOutlookPages::IsCustomId(nID) && s_abCustomPageIds[nID - CVizoOutlookPages::kFirstId] != 0;
}

void CVizoOutlookBar::ResetCustomPageIds()
{
    std::fill(std::begin(s_abCustomPageIds), std::end(s_abCustomPageIds), BYTE{0});
}

std::string CVizoOutlookBar::CheckInvariants() const
{
    BYTE abSeen[CVizoOutlookPages::kIdCount] = {};
    for (const auto& pPage : m_lstCustomPages) {
        if (pPage->GetSafeHwnd() == nullptr)
            return "a custom page without a window";
        const UINT nID = static_cast<UINT>(pPage->GetDlgCtrlID());
        if (!CVizoOutlookPages::IsCustomId(nID))
            return "custom page id " + std::to_string(nID) + " outside the table";
        BYTE& seen = abSeen[nID - CVizoOutlookPages::kFirstId];
        if (seen != 0)
            return "custom page id " + std::to_string(nID) + " twice";
        seen = 1;
        if (!IsCustomPageIdTaken(nID))
            return "custom page id " + std::to_string(nID) + " not flagged";
        if (m_wndOutlook.GetTabFromHwnd(pPage->GetSafeHwnd()) < 0)
            return "custom page id " + std::to_string(nID) + " is no page";
    }
    const int iActive = m_wndOutlook.GetActiveTab();
    if (iActive < -1 || iActive >= m_wndOutlook.GetTabsNum())
        return "active page out of range";
    return m_wndOutlook.GetLayout().CheckInvariants();
}

CString CVizoOutlookBar::GetOutlookStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    return CVizoOutlookPages::FormatKey(VIZOGetRegPath(L"VIZOOutlookBars", lpszProfileName), nIndex, uiID);
}

BOOL CVizoOutlookBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CVizoBaseControlBar::LoadState(lpszProfileName, nIndex, uiID);
    if (nIndex == -1)
        nIndex = GetDlgCtrlID();
    const CString strKey = GetOutlookStateKey(lpszProfileName, nIndex, uiID);
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!reg.Open(strKey) || !reg.Read(L"VIZOOutlookCustomPages", &pData, &nBytes) || pData == nullptr)
        return FALSE;
    std::unique_ptr<BYTE[]> data(pData);

    // An id already a page of this bar is not made twice.
    BYTE abTaken[CVizoOutlookPages::kIdCount] = {};
    for (int i = 0; i < m_wndOutlook.GetTabsNum(); ++i) {
        CWnd* pWnd = m_wndOutlook.GetTabWnd(i);
        const UINT nPageID = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? static_cast<UINT>(pWnd->GetDlgCtrlID()) : 0;
        if (CVizoOutlookPages::IsCustomId(nPageID))
            abTaken[nPageID - CVizoOutlookPages::kFirstId] = 1;
    }
    const BOOL bReadVisible = g_pWorkspace != nullptr &&
                              CVizoOutlookPages::VersionHasVisibleButtons(g_pWorkspace->GetDataVersion());
    CVizoOutlookPages pages;
    pages.Read(data.get(), nBytes, bReadVisible, abTaken);

    for (const CVizoOutlookPages::Page& page : pages.m_arPages) {
        auto pPage = std::make_unique<CVizoOutlookBarPane>();
        if (m_wndOutlook.GetSafeHwnd() == nullptr || !pPage->Create(&m_wndOutlook, 0x50402808, page.nID, 0))
            continue;
        pPage->SetOwner(GetOwner());
        pPage->LoadState(lpszProfileName, static_cast<int>(page.nID), page.nID);
        CVizoOutlookBarPane* pRaw = pPage.get();
        m_lstCustomPages.push_back(std::move(pPage));
        AddTab(pRaw, page.strName, TRUE, TRUE);
        s_abCustomPageIds[page.nID - CVizoOutlookPages::kFirstId] = 1;
    }
    if (pages.m_bHasVisiblePageButtons) {
        m_wndOutlook.m_nVisiblePageButtons = pages.m_nVisiblePageButtons;
        m_wndOutlook.RecalcLayout();
    }
    return TRUE;
}

BOOL CVizoOutlookBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    // 1-2. The bar, then every custom page.
    CVizoBaseControlBar::SaveState(lpszProfileName, nIndex, uiID);
    for (auto& pPage : m_lstCustomPages)
        if (pPage->GetSafeHwnd() != nullptr)
            pPage->SaveState(lpszProfileName, pPage->GetDlgCtrlID(), static_cast<UINT>(pPage->GetDlgCtrlID()));
    if (nIndex == -1)
        nIndex = GetDlgCtrlID();

    // 3. The archive: the label is the page's tab label.
    CVizoOutlookPages pages;
    for (auto& pPage : m_lstCustomPages) {
        if (pPage->GetSafeHwnd() == nullptr)
            continue;
        CString strName;
        const int iTab = m_wndOutlook.GetTabFromHwnd(pPage->GetSafeHwnd());
        if (iTab < 0 || !m_wndOutlook.GetTabLabel(iTab, strName))
            pPage->GetWindowText(strName);
        pages.m_arPages.push_back({static_cast<UINT>(pPage->GetDlgCtrlID()), strName});
    }
    pages.m_nVisiblePageButtons = m_wndOutlook.GetSafeHwnd() != nullptr ? m_wndOutlook.m_nVisiblePageButtons : -1;

    // 4. A value that could not be written is reported, not hidden.
    const CString strKey = GetOutlookStateKey(lpszProfileName, nIndex, uiID);
    BOOL bWritten = FALSE;
    try {
        const std::vector<BYTE> bytes = pages.Write();
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        bWritten = reg.CreateKey(strKey) &&
                   reg.Write(L"VIZOOutlookCustomPages", bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (CException* e) {
        e->Delete();
        bWritten = FALSE;
    }
    if (!bWritten)
        std::fprintf(stderr, "lumbr: the Outlook bar's pages could not be written to %ls\n", static_cast<LPCTSTR>(strKey));
    return bWritten;
}

LRESULT CVizoOutlookBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (m_wndOutlook.GetSafeHwnd() != nullptr)
            m_wndOutlook.SetWindowPos(nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_COMMAND:
        // The Outlook window's menu commands reach it through the bar too.
        if (m_wndOutlook.GetSafeHwnd() != nullptr && LOWORD(wParam) >= CVizoOutlookWnd::kShowMoreButtons &&
            LOWORD(wParam) <= CVizoOutlookWnd::kShowMoreButtons + 10)
            return m_wndOutlook.SendMessage(WM_COMMAND, wParam, lParam);
        break;
    default:
        break;
    }
    return CVizoBaseControlBar::WindowProc(message, wParam, lParam);
}
