/*
 * Keeps two parallel records of a control bar's last place, one for a slider at a frame edge and
 * one for a mini frame. StoreDockInfo chooses the record from where the bar stands now, SetInfo
 * copies one side from another bar, and the getters choose by bForSlider. The slider and the mini
 * frame are remembered as window handles, which may outlive their windows, so they are tested
 * before use.
 */
#include "VizoRecentDockInfo.h"

#include "VizoControlBar.h"
#include "VizoBarContainer.h"
#include "VizoBarContainerManager.h"
#include "VizoMiniFrameWnd.h"
#include "VizoRegisteredMessages.h"
#include "VizoSlider.h"

IMPLEMENT_DYNAMIC(CVizoRecentDockInfo, CObject)

CVizoRecentDockInfo::CVizoRecentDockInfo(CVizoControlBar* pBar) : m_pBar(pBar) {}

CVizoRecentDockInfo::~CVizoRecentDockInfo() = default;

// Resets the plain values but leaves both container records, and the references they hold, as they
// are.
void CVizoRecentDockInfo::Init()
{
    m_rectRecentFloatingRect = CRect(10, 10, 110, 110);
    m_dwRecentAlignmentToFrame = 0x1000u;
    m_nRecentRowIndex = 0;
    m_pRecentDockBar = nullptr;
    m_pRecentDockBarRow = nullptr;
    m_hRecentDefaultSlider = nullptr;
    m_hRecentMiniFrame = nullptr;
}

CVizoRecentDockInfo& CVizoRecentDockInfo::operator=(const CVizoRecentDockInfo& src)
{
    if (this == &src)
        return *this;
    m_rectRecentFloatingRect = src.m_rectRecentFloatingRect;
    m_dwRecentAlignmentToFrame = src.m_dwRecentAlignmentToFrame;
    m_nRecentRowIndex = src.m_nRecentRowIndex;
    m_pRecentDockBar = src.m_pRecentDockBar;
    m_pRecentDockBarRow = src.m_pRecentDockBarRow;
    m_hRecentDefaultSlider = src.m_hRecentDefaultSlider;
    m_hRecentMiniFrame = src.m_hRecentMiniFrame;
    m_recentSliderInfo = src.m_recentSliderInfo;
    m_recentMiniFrameInfo = src.m_recentMiniFrameInfo;
    return *this;
}

// Works for docking panes only. A mini frame takes precedence over a slider, and when neither is
// found the floating record is emptied.
void CVizoRecentDockInfo::StoreDockInfo(CVizoBarContainer* pRecentContainer, CVizoBaseControlBar* pTabbedBar)
{
    if (m_pBar == nullptr || !m_pBar->IsDockingPaneKind())
        return;
    // A pane that is a tab has its place through the tabbed pane, so the mini frame is looked up
    // from that one.
    CVizoBaseControlBar* pPlaced = pTabbedBar != nullptr ? pTabbedBar : m_pBar;
    CVizoMiniFrameWnd* pMiniFrame = pPlaced->GetParentMiniFrame(TRUE);
    CVizoSlider* pSlider = nullptr;
    if (pRecentContainer != nullptr && pRecentContainer->GetContainerManager() != nullptr)
        pSlider = pRecentContainer->GetContainerManager()->GetDefaultSlider();
    if (pMiniFrame != nullptr) {
        // Read before the handle is overwritten, so that the mini frame the pane came from can be
        // told below.
        const HWND hPrevious = m_hRecentMiniFrame;
        m_hRecentMiniFrame = pMiniFrame->GetSafeHwnd();
        m_recentMiniFrameInfo.StoreDockInfo(pRecentContainer, m_pBar, pTabbedBar);
        // Kept relative to the mini frame, so the place stays right when the frame moves: with the
        // client origin at x = 200, a pane at screen x = 260 is stored at 60.
        pMiniFrame->ScreenToClient(&m_recentMiniFrameInfo.m_rectDockedRect);
        pMiniFrame->GetWindowRect(&m_rectRecentFloatingRect);
        // Sent only if the pane changed mini frames and the old window still exists. Posting lets
        // this call finish before the message is handled.
        if (hPrevious != nullptr && hPrevious != m_hRecentMiniFrame && ::IsWindow(hPrevious))
            ::PostMessage(hPrevious, VIZOMSG_RAVAZAD_UDOZURUVUVODUZOVARO, 0, 0);
    } else if (pSlider != nullptr && pSlider->GetSafeHwnd() != nullptr) {
        // Only the docked record changes here; the floating rectangle and mini frame stay, so the
        // bar can still float back to its old place.
        m_recentSliderInfo.StoreDockInfo(pRecentContainer, m_pBar, pTabbedBar);
        if (CWnd* pDockSite = m_pBar->GetDockSiteFrameWnd(); pDockSite != nullptr && pDockSite->GetSafeHwnd() != nullptr)
            pDockSite->ScreenToClient(&m_recentSliderInfo.m_rectDockedRect);
        m_hRecentDefaultSlider = pSlider->GetSafeHwnd();
        m_dwRecentAlignmentToFrame = pSlider->GetCurrentAlignment();
    } else {
        m_hRecentMiniFrame = nullptr;
        // A null container makes the record drop both of its references.
        m_recentMiniFrameInfo.StoreDockInfo(nullptr, m_pBar, nullptr);
    }
}

// Copies one side only. The row index, the dock bar and its row belong to neither side and are not
// copied.
void CVizoRecentDockInfo::SetInfo(BOOL bForSlider, const CVizoRecentDockInfo& srcInfo)
{
    if (bForSlider) {
        m_dwRecentAlignmentToFrame = srcInfo.m_dwRecentAlignmentToFrame;
        m_hRecentDefaultSlider = srcInfo.m_hRecentDefaultSlider;
        m_recentSliderInfo.SetInfo(srcInfo.m_recentSliderInfo);
    } else {
        m_rectRecentFloatingRect = srcInfo.m_rectRecentFloatingRect;
        m_hRecentMiniFrame = srcInfo.m_hRecentMiniFrame;
        m_recentMiniFrameInfo.SetInfo(srcInfo.m_recentMiniFrameInfo);
    }
}

// The pointer is borrowed: the reference stays with the record, so a caller that keeps it must add
// its own.
CVizoBarContainer* CVizoRecentDockInfo::GetRecentContainer(BOOL bForSlider) const
{
    return GetRecord(bForSlider).m_pRecentBarContainer;
}

CVizoBarContainer* CVizoRecentDockInfo::GetRecentTabContainer(BOOL bForSlider) const
{
    return GetRecord(bForSlider).m_pRecentContainerOfTabWnd;
}

int CVizoRecentDockInfo::GetRecentPercent(BOOL bForSlider) const
{
    return GetRecord(bForSlider).m_nRecentPercent;
}

BOOL CVizoRecentDockInfo::GetRecentSideFlag(BOOL bForSlider) const
{
    return GetRecord(bForSlider).m_bIsRecentLeftBar;
}

// This is the record's own rectangle, not a copy, so writing to it changes the stored place.
CRect& CVizoRecentDockInfo::GetRecentRect(BOOL bForSlider)
{
    return GetRecord(bForSlider).m_rectDockedRect;
}

CList<HWND, HWND>& CVizoRecentDockInfo::GetRecentWindowList(BOOL bForSlider)
{
    return GetRecord(bForSlider).m_lstRecentListOfBars;
}

void CVizoRecentDockInfo::SetRecentWindowList(BOOL bForSlider, const CList<HWND, HWND>& lst)
{
    // lst must not be this record's own list, which would be emptied before the copy.
    CList<HWND, HWND>& lstOwn = GetRecentWindowList(bForSlider);
    lstOwn.RemoveAll();
    lstOwn.AddTail(const_cast<CList<HWND, HWND>*>(&lst));
}

CVizoSlider* CVizoRecentDockInfo::GetRecentDefaultSlider() const
{
    if (m_hRecentDefaultSlider == nullptr || !::IsWindow(m_hRecentDefaultSlider))
        return nullptr;
    // Finds only a window that already has a lasting wrapper and makes no temporary one. Since the
    // system may reuse a handle, the class is checked before the cast.
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hRecentDefaultSlider);
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CVizoSlider)))
        return nullptr;
    return static_cast<CVizoSlider*>(pWnd);
}
