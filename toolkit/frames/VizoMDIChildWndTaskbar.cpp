// The document's taskbar tab: its proxy window, the order and activation
// of the tab, the frame's thumbnail clip and what the proxy passes back.
#include "VizoMDIChildWnd.h"

#include "VizoGlobalData.h"
#include "VizoMDIFrameWnd.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonElements.h"
#include "VizoWorkspace.h"

#include "Document.h"
#include "SplitterWnd.h"

namespace {

// Tests any window object, a frame or ribbon as well as a document: null, an object with no window
// yet and one whose window has been destroyed all give FALSE.
BOOL TaskbarChildAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// Gives the handle a tab order call uses for the neighbour. Null stands both for no neighbour and
// for a neighbour that has no proxy window, so callers can pass a document without a tab.
HWND TaskbarProxyOf(CVizoMDIChildWnd* pChild)
{
    return pChild != nullptr ? pChild->GetTabProxyWnd().GetSafeHwnd() : nullptr;
}

// Both flags: the taskbar takes the application's own thumbnail and peek
// while the tab is the active one.
constexpr DWORD kTaskbarTabFlags = 0x2u | 0x8u;

} // namespace

// The system menu test separates the two looks of a document. CreateTabbedDocument gives
// 0x50008000 in tabbed groups, which lacks WS_SYSMENU (0x00080000), and 0x50CF8000 otherwise,
// which has it and so gets no tab. With no workspace object the answer is yes.
BOOL CVizoMDIChildWnd::IsTaskbarTabEnabled() const
{
    if (!IsTaskbarTabAllowed() || !VIZOGetGlobalData().m_bTaskbarTabsSupported || m_hWnd == nullptr)
        return FALSE;
    if ((GetStyle() & WS_SYSMENU) != 0)
        return FALSE;
    return g_pWorkspace == nullptr || g_pWorkspace->m_bTaskbarTabs;
}

// Steps depend on each other: the proxy window must exist before the taskbar can register it, and
// the tab must be registered before it can be ordered. m_bTaskbarTabRegistered is set last, so
// CountTaskbarTabs leaves out a tab that failed on the way. An existing proxy makes the call do
// nothing.
void CVizoMDIChildWnd::RegisterTaskbarTab(CVizoMDIChildWnd* pWndBefore)
{
    // 1.
    if (!IsTaskbarTabEnabled() || m_wndTaskbarProxy.GetSafeHwnd() != nullptr)
        return;
    // 2.
    if (!m_wndTaskbarProxy.Create(this))
        return;
    if (TaskbarChildAlive(m_pMDIFrame)) {
        CString strText;
        GetWindowText(strText);
        m_wndTaskbarProxy.SetWindowText(GetTaskbarTabTitle(strText));
    }
    // 3.
    CVizoGlobalData& data = VIZOGetGlobalData();
    const HWND hFrame = TaskbarChildAlive(m_pMDIFrame) ? m_pMDIFrame->GetSafeHwnd() : nullptr;
    if (!data.TaskbarRegisterTab(m_wndTaskbarProxy.GetSafeHwnd(), hFrame))
        return;
    // The caller's neighbour wins; without one, the client area looks for the next document that
    // follows this one.
    CVizoMDIChildWnd* pNext = pWndBefore;
    if (pNext == nullptr && TaskbarChildAlive(m_pMDIFrame))
        pNext = m_pMDIFrame->GetClientAreaWnd().FindNextTaskbarChild(this);
    if (!data.TaskbarSetTabOrder(m_wndTaskbarProxy.GetSafeHwnd(), TaskbarProxyOf(pNext)))
        return;
    // 4.
    const BOOL bTrue = TRUE;
    data.DwmSetWindowAttribute(m_wndTaskbarProxy.GetSafeHwnd(), DWMWA_HAS_ICONIC_BITMAP, &bTrue, sizeof(bTrue));
    data.DwmSetWindowAttribute(m_wndTaskbarProxy.GetSafeHwnd(), DWMWA_FORCE_ICONIC_REPRESENTATION, &bTrue,
                               sizeof(bTrue));
    SetTaskbarTabProperties(kTaskbarTabFlags, FALSE);
    m_bTaskbarTabRegistered = TRUE;
}

// Leaves out the IsTaskbarTabEnabled test, so a tab can still be removed after tabs were switched
// off. The taskbar entry goes first because it needs the proxy's handle, which DestroyWindow ends.
void CVizoMDIChildWnd::UnregisterTaskbarTab(BOOL bCheckRegisteredMDIChildCount)
{
    if (m_wndTaskbarProxy.GetSafeHwnd() == nullptr)
        return;
    CVizoGlobalData& data = VIZOGetGlobalData();
    data.TaskbarUnregisterTab(m_wndTaskbarProxy.GetSafeHwnd());
    m_wndTaskbarProxy.DestroyWindow();
    m_bTaskbarTabRegistered = FALSE;
    // The flag is already FALSE here, so the count covers the other documents only. At zero the
    // frame shows its whole thumbnail again. m_pMDIFrame must still be the old frame when a
    // document moves.
    if (bCheckRegisteredMDIChildCount && TaskbarChildAlive(m_pMDIFrame) && m_pMDIFrame->CountTaskbarTabs() == 0)
        data.TaskbarSetThumbnailClip(m_pMDIFrame->GetSafeHwnd(), nullptr);
}

void CVizoMDIChildWnd::SetTaskbarTabActive()
{
    if (!IsTaskbarTabEnabled() || m_wndTaskbarProxy.GetSafeHwnd() == nullptr || !TaskbarChildAlive(m_pMDIFrame))
        return;
    VIZOGetGlobalData().TaskbarSetTabActive(m_wndTaskbarProxy.GetSafeHwnd(), m_pMDIFrame->GetSafeHwnd());
}

void CVizoMDIChildWnd::SetTaskbarTabOrder(CVizoMDIChildWnd* pWndBefore)
{
    if (!IsTaskbarTabEnabled() || m_wndTaskbarProxy.GetSafeHwnd() == nullptr)
        return;
    VIZOGetGlobalData().TaskbarSetTabOrder(m_wndTaskbarProxy.GetSafeHwnd(), TaskbarProxyOf(pWndBefore));
}

void CVizoMDIChildWnd::SetTaskbarTabProperties(DWORD dwFlags, BOOL bUpdatePreview)
{
    if (!IsTaskbarTabEnabled() || m_wndTaskbarProxy.GetSafeHwnd() == nullptr)
        return;
    VIZOGetGlobalData().TaskbarSetTabProperties(m_wndTaskbarProxy.GetSafeHwnd(), dwFlags);
    if (bUpdatePreview)
        UpdateTaskbarPreview();
}

void CVizoMDIChildWnd::UpdateTaskbarPreview()
{
    if (!IsTaskbarTabEnabled() || m_wndTaskbarProxy.GetSafeHwnd() == nullptr)
        return;
    // An all-zero rectangle tells SetThumbnailClip to remove the clip.
    SetThumbnailClip(m_bClipThumbnailToDocument ? GetThumbnailRect() : CRect());
    VIZOGetGlobalData().DwmInvalidateIconicBitmaps(m_wndTaskbarProxy.GetSafeHwnd());
}

// Takes screen coordinates and works for the frame's active document only. With the frame's client
// origin at 100,100, a document at 300,200,900,700 gives the clip 200,100,800,600. An empty result
// removes the clip.
BOOL CVizoMDIChildWnd::SetThumbnailClip(const CRect& rect)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    if (!data.m_bTaskbarTabsSupported || !TaskbarChildAlive(m_pMDIFrame) || m_pMDIFrame->MDIGetActive() != this)
        return FALSE;
    const BOOL bAllZero = rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
    if (!bAllZero) {
        CRect rectClip = rect;
        m_pMDIFrame->ScreenToClient(rectClip);
        if (!rectClip.IsRectEmpty())
            return data.TaskbarSetThumbnailClip(m_pMDIFrame->GetSafeHwnd(), rectClip);
    }
    return data.TaskbarSetThumbnailClip(m_pMDIFrame->GetSafeHwnd(), nullptr);
}

void CVizoMDIChildWnd::SetTaskbarTabIcon(HICON hIcon)
{
    if (m_wndTaskbarProxy.GetSafeHwnd() != nullptr)
        m_wndTaskbarProxy.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
}

CRect CVizoMDIChildWnd::GetThumbnailRect()
{
    CRect rect;
    GetWindowRect(rect);
    return rect;
}

CWnd* CVizoMDIChildWnd::GetThumbnailView()
{
    // A pane inside a splitter is one part of the document, so the splitter itself is returned and
    // the picture covers its other panes too. Without a pane the top child window serves.
    if (CWnd* pPane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE)) {
        CWnd* pParent = pPane->GetParent();
        if (pParent != nullptr && pParent != this && pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
            return pParent;
        return pPane;
    }
    return GetWindow(GW_CHILD);
}

// For a document "Plan" in a frame titled "Editor", FWS_PREFIXTITLE gives "Plan - Editor" and its
// absence "Editor - Plan". Without FWS_ADDTOTITLE the text stays "Plan".
CString CVizoMDIChildWnd::GetTaskbarTabTitle(const CString& strText) const
{
    if (!TaskbarChildAlive(m_pMDIFrame))
        return strText;
    const DWORD dwStyle = m_pMDIFrame->GetStyle();
    if ((dwStyle & FWS_ADDTOTITLE) == 0)
        return strText;
    const CString strFrame = m_pMDIFrame->GetTitle();
    return (dwStyle & FWS_PREFIXTITLE) != 0 ? strText + L" - " + strFrame : strFrame + L" - " + strText;
}

// ---------------------------------------------------------------- from the proxy

void CVizoMDIChildWnd::ActivateFromTaskbar()
{
    CVizoMDIFrameWnd* pFrame = m_pMDIFrame;
    if (!TaskbarChildAlive(pFrame))
        return;
    ActivateFrame(-1);
    pFrame->SetForegroundWindow();
    // Read before ShowWindow, which ends the minimized state. The posted message carries it to the
    // frame, which then repeats its docking layout.
    const BOOL bMinimized = pFrame->IsIconic();
    pFrame->ShowWindow(bMinimized ? SW_RESTORE : SW_SHOW);
    pFrame->PostMessage(VIZOMSG_DOVO_ON_AFTER_TASKBAR_ACTIVATE, bMinimized, 0);
    SetFocus();
}

// Other states go back unchanged. An open backstage is closed before activation so that the
// document can be seen.
LRESULT CVizoMDIChildWnd::OnTaskbarTabActivate(UINT nState, CWnd* /*pWndOther*/, BOOL /*bMinimized*/)
{
    if (nState != WA_ACTIVE)
        return nState;
    if (TaskbarChildAlive(m_pMDIFrame)) {
        CVizoRibbonBar* pRibbon = m_pMDIFrame->GetRibbonBar();
        if (TaskbarChildAlive(pRibbon) && pRibbon->IsBackstageMode())
            m_pMDIFrame->GetFrameImpl().CloseBackstageView(TRUE);
    }
    ActivateFromTaskbar();
    return 0;
}

int CVizoMDIChildWnd::OnTaskbarTabMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT message)
{
    if (message == WM_LBUTTONUP)
        ActivateFromTaskbar();
    return MA_ACTIVATE;
}

LRESULT CVizoMDIChildWnd::OnTaskbarTabClose()
{
    // A modal state in the frame: the taskbar's close waits for it.
    if (!TaskbarChildAlive(m_pMDIFrame) || !m_pMDIFrame->IsWindowEnabled())
        return 0;
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != nullptr && pDoc->IsModified())
        ActivateFromTaskbar();
    // Posted, so closing starts after this call has returned to the proxy. A modified document was
    // brought forward first, which puts its save question in view.
    PostMessage(WM_CLOSE);
    return 0;
}
