/*
 * Shows a running count and a column of links in a panel, with the controls placed by code. Once
 * DoDataExchange has bound them, OnInitDialog gives the links their target and starts a one-second
 * timer; each tick copies g_nBrowseTotal into the count. A click on a link goes through OnLink to
 * OpenWithDesktop. Every WM_SIZE ends in Layout, which also records in m_sizeContent the room the
 * controls took.
 */
#include "Dlg_Monitor.h"

#include "AppInfo.h"
#include "DesktopOpen.h"
#include "EmailDatabase.h"
#include "app_resource.h"

#include "DataExchange.h"

#include <string>

BEGIN_MESSAGE_MAP(CDlg_Monitor, CVizoDialogEx)
    ON_WM_TIMER()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_MONITOR_LINK_FIRST, IDC_MONITOR_LINK_LAST, OnLink)
END_MESSAGE_MAP()

CDlg_Monitor::CDlg_Monitor() : CVizoDialogEx(IDD_MONITOR)
{
    EnableVisualManagerStyle(TRUE, FALSE);
}

void CDlg_Monitor::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MONITOR_COUNT, m_stCount);
    for (int i = 0; i < kLinkCount; ++i)
        DDX_Control(pDX, IDC_MONITOR_LINK_FIRST + i, m_btnLinks[i]);
}

BOOL CDlg_Monitor::OnInitDialog()
{
    CVizoDialogEx::OnInitDialog();
    // The product pages are the maker's web site; the links come back here
    // so that a failed open is reported.
    const std::wstring target = HomePageAddress();
    for (CVizoURLLinkButton& link : m_btnLinks) {
        link.SetURL(target.c_str());
        link.m_bDefaultClickProcess = TRUE;
    }
    SetTimer(0, 1000, nullptr);
    return TRUE;
}

// The timer id is not checked, so any timer on this window refreshes the count.
void CDlg_Monitor::OnTimer(UINT_PTR nIDEvent)
{
    m_stCount.SetWindowText(std::to_wstring(g_nBrowseTotal.load()).c_str());
    m_stCount.SizeToContent();
    CVizoDialogEx::OnTimer(nIDEvent);
}

void CDlg_Monitor::OnLink(UINT nID)
{
    // Ids run in step with the array: IDC_MONITOR_LINK_FIRST + 2 gives m_btnLinks[2]. The check
    // below keeps an id outside kLinkCount from indexing past it.
    const int i = static_cast<int>(nID) - IDC_MONITOR_LINK_FIRST;
    if (i >= 0 && i < kLinkCount)
        OpenWithDesktop(m_btnLinks[i].GetTarget());
}

LRESULT CDlg_Monitor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CVizoDialogEx::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        Layout();
    return result;
}

void CDlg_Monitor::Layout()
{
    CWnd* pLabel = GetDlgItem(IDC_MONITOR_EMAIL_LABEL);
    CWnd* pStatus = GetDlgItem(IDC_MONITOR_STATUS);
    CWnd* pProducts = GetDlgItem(IDC_MONITOR_PRODUCTS);
    // A WM_SIZE that comes before the controls are bound has nothing to measure; m_sizeContent
    // then keeps its last value.
    if (pLabel == nullptr || pStatus == nullptr || pProducts == nullptr || m_stCount.GetSafeHwnd() == nullptr)
        return;
    auto sizeOf = [](CWnd* pWnd) {
        CRect r;
        pWnd->GetWindowRect(&r);
        return r.Size();
    };
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;

    // 1.-2. The label, then the count after it.
    const CSize label = sizeOf(pLabel);
    pLabel->SetWindowPos(nullptr, 10, 50, 0, 0, flags | SWP_NOSIZE);
    // A label 90 wide puts the count at 102 with a width of 143, so it ends at 245, inside the box
    // edge at 250.
    const int countX = 10 + label.cx + 2;
    const int countH = sizeOf(&m_stCount).cy;
    m_stCount.SetWindowPos(nullptr, countX, 50, 245 - countX, countH, flags);

    // 3. "Status" around them.
    const int statusBottom = 50 + countH + 20;
    pStatus->SetWindowPos(nullptr, 2, 20, 250 - 2, statusBottom - 20, flags);

    // 4.-5. The links down the "Product list" box.
    int y = statusBottom + 58;
    int lastBottom = y;
    for (CVizoURLLinkButton& link : m_btnLinks) {
        if (link.GetSafeHwnd() == nullptr)
            continue;
        const CSize size = sizeOf(&link);
        link.SetWindowPos(nullptr, 10, y, 0, 0, flags | SWP_NOSIZE);
        // Leaves out the gap of 8 that y adds for the next link, so the box ends 20 below the last
        // link itself. A link 16 high at 144 ends at 160 and the next starts at 168.
        lastBottom = y + size.cy;
        y = lastBottom + 8;
    }
    const int productsTop = statusBottom + 28;
    pProducts->SetWindowPos(nullptr, 2, productsTop, 250 - 2, lastBottom + 20 - productsTop, flags);
    m_sizeContent = CSize(250 + 2, lastBottom + 20 + 2);
}
