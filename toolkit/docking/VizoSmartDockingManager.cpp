/*
 * Runs the guide markers shown while a floating window is dragged over a dock site. Create builds
 * four outer markers and a central group that lends five more; Start shows the outer ones,
 * OnMouseMove picks at most one marker under the cursor, and ShowPlaceAt previews a place only
 * while one is picked. m_bCreated says the objects exist and m_bStarted that a drag is running;
 * the mouse and preview calls do nothing outside a drag. OnPosChange has to supply the dock area
 * before Start, which positions the markers from the stored rectangle.
 */
#include "VizoSmartDockingManager.h"

#include "VizoBaseControlBar.h"
#include "VizoMiniFrameWnd.h"
#include "VizoSDCentralGroup.h"
#include "VizoSmartDockingMarker.h"
#include "VizoSmartDockingParams.h"

IMPLEMENT_DYNCREATE(CVizoSmartDockingManager, CObject)

namespace {

// The alignment bit that shows each outer marker (left, right, top, bottom).
const DWORD kSDOuterAlignment[4] = {0x1000, 0x4000, 0x2000, 0x8000};

// The manager's constructor reads this once, when it builds the place marker window.
COLORREF SmartDockingPlaceColor()
{
    return CVizoSmartDockingParams::Get().m_bUseThemeColorInShading ? ::GetSysColor(COLOR_ACTIVECAPTION)
                                                                     : RGB(47, 103, 190);
}

// The group's four side markers follow the enabled alignment: the group is
// drawn once for all four changes, not once for each.
void EnableSideMarkers(CVizoSDCentralGroup& group, DWORD dwEnabledAlignment)
{
    static const struct {
        int nMarker;
        DWORD dwAlign;
    } sides[4] = {{CVizoSmartDockingMarker::sdCLeft, 0x1000},
                  {CVizoSmartDockingMarker::sdCTop, 0x2000},
                  {CVizoSmartDockingMarker::sdCRight, 0x4000},
                  {CVizoSmartDockingMarker::sdCBottom, 0x8000}};
    BOOL bChanged = FALSE;
    for (const auto& side : sides) {
        const BOOL bEnable = (dwEnabledAlignment & side.dwAlign) != 0;
        CVizoSDCentralGroupMarker* pMarker = group.GetMarker(side.nMarker);
        // A marker already in the wanted state is skipped, so a call that changes nothing causes
        // no redraw.
        if (pMarker == nullptr || pMarker->IsEnabled() == bEnable)
            continue;
        group.EnableMarker(side.nMarker, bEnable, FALSE);
        bChanged = TRUE;
    }
    if (bChanged)
        group.GetWnd().Update();
}

} // namespace

CVizoSmartDockingManager::CVizoSmartDockingManager() : m_wndPlaceMarker(0, SmartDockingPlaceColor(), 100) {}

// A virtual call from a destructor runs this class's Destroy, so a derived class that overrides it
// must clean up in its own destructor.
CVizoSmartDockingManager::~CVizoSmartDockingManager()
{
    Destroy();
}

void CVizoSmartDockingManager::Create(CWnd* pwndOwner, CRuntimeClass* prtMarker, CRuntimeClass* prtCentralGroup)
{
    // Lets Create be called again: the old markers and group are freed before their pointers are
    // overwritten. On a first call it returns at once.
    Destroy();
    if (prtMarker == nullptr || !prtMarker->IsDerivedFrom(RUNTIME_CLASS(CVizoSmartDockingMarker)))
        prtMarker = RUNTIME_CLASS(CVizoSmartDockingMarker);
    if (prtCentralGroup == nullptr || !prtCentralGroup->IsDerivedFrom(RUNTIME_CLASS(CVizoSDCentralGroup)))
        prtCentralGroup = RUNTIME_CLASS(CVizoSDCentralGroup);

    // The downcast macro reads its argument twice: create first.
    CObject* pGroupObject = prtCentralGroup->CreateObject();
    // A failed creation leaves null here; the other methods test for it and work with the markers
    // that do exist.
    m_pCentralGroup = DYNAMIC_DOWNCAST(CVizoSDCentralGroup, pGroupObject);
    for (int i = 0; i < 4; ++i) {
        CObject* pMarkerObject = prtMarker->CreateObject();
        m_arMarkers[i] = DYNAMIC_DOWNCAST(CVizoSmartDockingMarker, pMarkerObject);
        if (m_arMarkers[i] != nullptr)
            m_arMarkers[i]->Create(i, pwndOwner);
    }
    if (m_pCentralGroup != nullptr) {
        m_pCentralGroup->Create(pwndOwner);
        // These pointers are borrowed from the group, so Destroy clears them without deleting
        // them.
        for (int i = 0; i < 5; ++i)
            m_arCentralMarkers[i] = m_pCentralGroup->GetMarker(CVizoSmartDockingMarker::sdCLeft + i);
    }
    m_pwndOwner = pwndOwner;
    // Destroy does not destroy this window, so a repeated Create finds it and keeps it.
    if (m_wndPlaceMarker.GetSafeHwnd() == nullptr)
        m_wndPlaceMarker.Create(CRect(), pwndOwner, FALSE);
    m_bCreated = TRUE;
}

void CVizoSmartDockingManager::Destroy()
{
    if (!m_bCreated)
        return;
    // Must come before the deletes: Stop still calls into the markers and the group to hide them.
    Stop();
    for (auto& pMarker : m_arMarkers) {
        if (pMarker != nullptr)
            pMarker->Destroy();
        delete pMarker;
        pMarker = nullptr;
    }
    for (auto& pMarker : m_arCentralMarkers)
        pMarker = nullptr;
    if (m_pCentralGroup != nullptr)
        m_pCentralGroup->Destroy();
    delete m_pCentralGroup;
    m_pCentralGroup = nullptr;
    m_bCreated = FALSE;
}

void CVizoSmartDockingManager::Start(CWnd* pDockingWnd)
{
    // A second Start during a drag is ignored; the first dragged window stays in charge until
    // Stop.
    if (!m_bCreated || m_bStarted)
        return;
    m_pDockingWnd = pDockingWnd;
    m_wndPlaceMarker.SetDraggedMiniFrame(pDockingWnd);
    m_nHiliteSideNo = -1;
    // All four sides are allowed unless a docking pane in the dragged mini frame narrows them. A
    // pane that enables 0x5000 leaves left (0x1000) and right (0x4000), so only outer markers 0
    // and 1 are shown.
    m_dwEnabledAlignment = 0xF000;
    if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, pDockingWnd)) {
        auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pMiniFrame->GetFirstVisibleBar());
        if (pBar == nullptr)
            pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pMiniFrame->GetControlBar());
        if (pBar != nullptr && pBar->IsDockingPaneFlag())
            m_dwEnabledAlignment = pBar->GetEnabledAlignment() & 0xF000;
    }
    for (int i = 0; i < 4; ++i) {
        if (m_arMarkers[i] == nullptr)
            continue;
        m_arMarkers[i]->Highlight(FALSE);
        // Moved before it is shown, so that it does not flash at the place of the previous drag.
        m_arMarkers[i]->AdjustPos(m_rcOuter);
        if (m_dwEnabledAlignment & kSDOuterAlignment[i])
            m_arMarkers[i]->Show(TRUE);
    }
    m_bShown = TRUE;
    // The central group stays hidden until ShowCentralGroup asks for it.
    m_bCentralGroupShown = FALSE;
    m_bStarted = TRUE;
}

void CVizoSmartDockingManager::Stop()
{
    if (!m_bStarted)
        return;
    m_nHiliteSideNo = -1;
    m_wndPlaceMarker.Hide();
    for (auto* pMarker : m_arMarkers)
        if (pMarker != nullptr) {
            pMarker->Highlight(FALSE);
            pMarker->Show(FALSE);
        }
    if (m_pCentralGroup != nullptr) {
        for (auto* pMarker : m_arCentralMarkers)
            if (pMarker != nullptr)
                pMarker->Highlight(FALSE);
        m_pCentralGroup->Show(FALSE);
    }
    m_bStarted = FALSE;
    m_bCentralGroupShown = FALSE;
    m_pDockingWnd = nullptr;
    m_wndPlaceMarker.SetDraggedMiniFrame(nullptr);
}

void CVizoSmartDockingManager::Show(BOOL bShow)
{
    // Reduced to TRUE or FALSE because it is compared with the stored flag; a caller's 5 would
    // otherwise differ from TRUE.
    bShow = bShow ? TRUE : FALSE;
    if (!m_bStarted || bShow == m_bShown)
        return;
    m_bShown = bShow;
    // m_bCentralGroupShown is left as it is, so that showing the markers again also brings back a
    // group that was up when they were hidden.
    if (m_bCentralGroupShown && m_pCentralGroup != nullptr)
        m_pCentralGroup->Show(bShow);
    for (int i = 0; i < 4; ++i)
        if (m_arMarkers[i] != nullptr && (m_dwEnabledAlignment & kSDOuterAlignment[i]))
            m_arMarkers[i]->Show(bShow);
    if (!bShow) {
        // A tab preview outlives the markers, since it does not depend on a highlighted one; a
        // plain rectangle goes with them.
        const int nMode = m_wndPlaceMarker.GetMode();
        if (nMode != CVizoSDPlaceMarkerWnd::modeTab && nMode != CVizoSDPlaceMarkerWnd::modeTabFrame)
            m_wndPlaceMarker.Hide();
    }
}

void CVizoSmartDockingManager::OnMouseMove(CPoint point)
{
    if (!m_bStarted)
        return;
    m_nHiliteSideNo = -1;
    const BOOL bCentre = m_pCentralGroup != nullptr && m_pCentralGroup->IsCenterEnabled();
    // From the highest number down: the central group wins over the outer
    // markers, the centre over the group's sides.
    for (int n = bCentre ? 8 : 7; n >= 0; --n) {
        CVizoSmartDockingMarker* pMarker = GetMarker(n);
        if (pMarker == nullptr)
            continue;
        // The first hit takes the highlight and all later markers lose theirs. If the cursor is
        // over both 6 and 1, 6 is tested first and wins.
        if (m_nHiliteSideNo == -1 && pMarker->IsPtIn(point)) {
            m_nHiliteSideNo = n;
            pMarker->Highlight(TRUE);
        } else {
            pMarker->Highlight(FALSE);
        }
    }
    // With the centre disabled the loop starts at 7 and never reaches number 8, so a highlight
    // left there is removed here.
    if (!bCentre && m_arCentralMarkers[4] != nullptr)
        m_arCentralMarkers[4]->Highlight(FALSE);
}

void CVizoSmartDockingManager::OnPosChange(CRect rcHost)
{
    // Stored even when no drag is running, because the next Start takes its positions from it.
    m_rcOuter = rcHost;
    if (m_pwndOwner != nullptr && m_pwndOwner->GetSafeHwnd() != nullptr)
        m_pwndOwner->ClientToScreen(&m_rcOuter);
    if (!m_bStarted)
        return;
    for (int i = 0; i < 4; ++i) {
        if (m_arMarkers[i] == nullptr)
            continue;
        m_arMarkers[i]->AdjustPos(m_rcOuter);
        if (m_dwEnabledAlignment & kSDOuterAlignment[i])
            m_arMarkers[i]->Show(TRUE);
    }
    if (m_pCentralGroup != nullptr)
        m_pCentralGroup->AdjustPos(m_rcOuter, -1);
}

void CVizoSmartDockingManager::MoveCentralGroup(CRect rect, int nMiddleIsOn, DWORD dwEnabledAlignment)
{
    // With no side allowed and no centre requested there is nothing to offer. A centre flag of 1
    // is enough on its own, even with an alignment of 0.
    if ((nMiddleIsOn != 1 && (dwEnabledAlignment & 0xF000) == 0) || !m_bStarted || m_pCentralGroup == nullptr)
        return;
    CRect rectWnd;
    m_pCentralGroup->GetWnd().GetWindowRect(&rectWnd);
    if (rectWnd == rect)
        return;
    EnableSideMarkers(*m_pCentralGroup, dwEnabledAlignment);
    // When the group reports a change, the picked number may no longer match what is under the
    // cursor; it stays cleared until the next OnMouseMove.
    if (m_pCentralGroup->AdjustPos(rect, nMiddleIsOn))
        m_nHiliteSideNo = -1;
}

void CVizoSmartDockingManager::ShowCentralGroup(BOOL bShow, DWORD dwEnabledAlignment)
{
    bShow = bShow ? TRUE : FALSE;
    if (m_bStarted && m_pCentralGroup != nullptr && m_bShown && bShow != m_bCentralGroupShown) {
        EnableSideMarkers(*m_pCentralGroup, dwEnabledAlignment);
        m_pCentralGroup->Show(bShow);
    }
    // Recorded even while the markers are hidden, so that Show(TRUE) later applies the request. A
    // value set before a drag does not last, as Start resets it.
    m_bCentralGroupShown = bShow;
}

void CVizoSmartDockingManager::ShowPlaceAt(CRect rect)
{
    // Needs a highlighted marker, unlike ShowTabbedPlaceAt, which only needs a running drag.
    if (m_bStarted && m_bShown && m_nHiliteSideNo != -1)
        m_wndPlaceMarker.ShowAt(rect, CVizoSDPlaceMarkerWnd::modeRect);
}

void CVizoSmartDockingManager::ShowTabbedPlaceAt(CRect rect)
{
    if (m_bStarted)
        m_wndPlaceMarker.ShowAt(rect, CVizoSDPlaceMarkerWnd::modeTab);
}

void CVizoSmartDockingManager::HidePlace()
{
    if (m_bStarted)
        m_wndPlaceMarker.Hide();
}

void CVizoSmartDockingManager::CauseCancelMode()
{
    // The dragged window may have been destroyed during the drag, so its handle is checked before
    // the message is sent.
    if (m_bStarted && m_pDockingWnd != nullptr && ::IsWindow(m_pDockingWnd->GetSafeHwnd()))
        m_pDockingWnd->SendMessage(WM_CANCELMODE);
}

CVizoSmartDockingMarker* CVizoSmartDockingManager::GetOuterMarker(int nMarkerNo) const
{
    return nMarkerNo >= 0 && nMarkerNo < 4 ? m_arMarkers[nMarkerNo] : nullptr;
}

// Numbers 0 to 3 are the outer markers and 4 to 8 the central ones, so 6 gives
// m_arCentralMarkers[2]. Other numbers give null, as does a marker that could not be created.
CVizoSmartDockingMarker* CVizoSmartDockingManager::GetMarker(int nMarkerNo) const
{
    if (nMarkerNo >= 0 && nMarkerNo < 4)
        return m_arMarkers[nMarkerNo];
    if (nMarkerNo >= 4 && nMarkerNo <= 8)
        return m_arCentralMarkers[nMarkerNo - 4];
    return nullptr;
}
