/*
 * Shows the product's name, version and links, and shapes the box around them. OnInitDialog lets
 * the base class bind the controls, then fills them and sends the strings out with UpdateData.
 * WindowProc calls Layout after each WM_SIZE, and Layout resizes the box itself when its contents
 * need another size, so it can be entered again from its own SetWindowPos.
 */
#include "Dlg_About.h"

#include "AppInfo.h"
#include "DesktopOpen.h"
#include "ProductIdentity.h"
#include "ServiceConfig.h"
#include "TextUtils.h"
#include "app_resource.h"

#include "DataExchange.h"
#include "WinMetrics.h"

#include <string>

BEGIN_MESSAGE_MAP(CDlg_About, CVizoDialogEx)
    ON_BN_CLICKED(IDC_ABOUT_WEB_LINK, OnWebSite)
END_MESSAGE_MAP()

CDlg_About::CDlg_About(CWnd* pParent) : CVizoDialogEx(IDD_ABOUT_BOX, pParent)
{
    EnableVisualManagerStyle(TRUE, TRUE);
}

void CDlg_About::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_ICON, m_stIcon);
    DDX_Text(pDX, IDC_ABOUT_NAME, m_strName);
    DDX_Text(pDX, IDC_ABOUT_VERSION, m_strVersion);
    DDX_Control(pDX, IDC_ABOUT_WEB_LINK, m_btnWebSite);
    DDX_Control(pDX, IDC_ABOUT_SUPPORT_LINK, m_btnSupport);
}

BOOL CDlg_About::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the members to their controls; the link
    // buttons and the icon cannot be used before it.
    CVizoDialogEx::OnInitDialog();
    // The web-site link comes back as a click, to open what Home opens.
    m_btnWebSite.m_bDefaultClickProcess = TRUE;
    // The site's address as its caption; the page shipped with the program
    // is not an address to show.
    const std::wstring home = HomePageAddress();
    // A backward search from position 0 can match only at the start, so this is a prefix test.
    const bool bWebAddress = home.rfind(L"http://", 0) == 0 || home.rfind(L"https://", 0) == 0;
    m_btnWebSite.SetWindowText(bWebAddress ? home.c_str() : L"Home page");

    m_strName = g_ProductIdentity.m_pszProductName;
    m_strVersion = Utf8ToWideString(g_ProductIdentity.m_strVersion).c_str();
    const std::string support = GetServiceConfig().m_strSupportAddress;
    if (support.empty()) {
        // Hidden but not removed: Layout still places it and leaves it out of the box's extent.
        m_btnSupport.ShowWindow(SW_HIDE);
    } else {
        const std::wstring address = Utf8ToWideString(support);
        m_btnSupport.SetURL(address.c_str());
        m_btnSupport.SetURLPrefix(L"mailto:");
        m_btnSupport.SetWindowText(address.c_str());
    }

    HICON hIcon = ::LoadIconW(AfxFindResourceHandle(MAKEINTRESOURCEW(IDR_MAINFRAME), MAKEINTRESOURCEW(14)),
                              MAKEINTRESOURCEW(IDR_MAINFRAME));
    m_stIcon.SetIcon(hIcon);

    // Copies m_strName and m_strVersion into their controls, so both must be set by now.
    UpdateData(FALSE);
    return TRUE;
}

void CDlg_About::OnWebSite()
{
    OpenWithDesktop(HomePageAddress().c_str());
}

LRESULT CDlg_About::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CVizoDialogEx::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        Layout();
    return result;
}

void CDlg_About::Layout()
{
    CWnd* pName = GetDlgItem(IDC_ABOUT_NAME);
    CWnd* pVersion = GetDlgItem(IDC_ABOUT_VERSION);
    CWnd* pGroup = GetDlgItem(IDC_ABOUT_GROUP);
    CWnd* pOk = GetDlgItem(IDOK);
    // WM_SIZE can arrive before the controls exist or are attached; there is nothing to place
    // then.
    if (pName == nullptr || pVersion == nullptr || pGroup == nullptr || pOk == nullptr ||
        m_btnSupport.GetSafeHwnd() == nullptr || m_stIcon.GetSafeHwnd() == nullptr)
        return;
    auto rectOf = [this](CWnd& wnd) {
        CRect r;
        wnd.GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    };
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE;

    // 1.-4.
    m_btnWebSite.SizeToContent();
    m_btnSupport.SizeToContent();
    m_stIcon.SetWindowPos(nullptr, 50, 40, 0, 0, flags);
    pName->SetWindowPos(nullptr, 182, 45, 0, 0, flags);
    // Each row hangs below the measured bottom of the one above: a name ending at 65 puts the
    // version at 76.
    pVersion->SetWindowPos(nullptr, 182, rectOf(*pName).bottom + 11, 0, 0, flags);
    m_btnWebSite.SetWindowPos(nullptr, 180, rectOf(*pVersion).bottom + 11, 0, 0, flags);
    m_btnSupport.SetWindowPos(nullptr, 180, rectOf(m_btnWebSite).bottom + 11, 0, 0, flags);

    // 5. The box encloses every row, with the margin the left side has.
    CRect rows = rectOf(m_stIcon);
    // The control's own style bit decides, since IsWindowVisible would also be false while the
    // dialog itself is still hidden.
    for (CWnd* pRow : {pName, pVersion, static_cast<CWnd*>(&m_btnWebSite), static_cast<CWnd*>(&m_btnSupport)})
        if ((pRow->GetStyle() & WS_VISIBLE) != 0)
            rows.UnionRect(rows, rectOf(*pRow));
    // Rows ending at 400 put the frame's edge at 440 and make the window 460 wide.
    const int groupRight = rows.right + 40;
    const int groupBottom = rows.bottom + 20;
    pGroup->SetWindowPos(nullptr, 10, 10, groupRight - 10, groupBottom - 10, SWP_NOZORDER | SWP_NOACTIVATE);

    // 6.-7.
    pOk->SetWindowPos(nullptr, 180, groupBottom + 25, 0, 0, flags);
    const int width = groupRight + 20;
    const int height = rectOf(*pOk).bottom + 40 + ::GetSystemMetrics(SM_CYSIZE);
    CRect window;
    GetWindowRect(&window);
    // SetWindowPos sends WM_SIZE and so runs Layout again; that second pass finds the size already
    // right and stops here.
    if (window.Width() != width || window.Height() != height) {
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        CenterWindow();
    }
}
