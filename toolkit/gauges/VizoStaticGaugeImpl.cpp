/*
 * Keeps the brushes, colour themes, press state, flashing and scrolling of a static gauge element.
 * Both animations share data object 0, so starting one stops the other, and m_AnimationMode tells
 * the callbacks which one is ticking. A scroll goes from StartScrolling through
 * OnAnimationValueChanged, which stores the offset, to OnAnimationFinished, which starts the next
 * loop pass or posts the finished message. A click is a press remembered by OnMouseDown and
 * completed by OnMouseUp, which calls FireValueChangedEvent.
 */
#include "VizoStaticGaugeImpl.h"

#include "VizoBaseVisualCtrl.h"
#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CVizoStaticGaugeImpl, CVizoGaugeImpl)

CVizoStaticGaugeImpl::CVizoStaticGaugeImpl(CVizoVisualContainer* pContainer) : CVizoGaugeImpl(pContainer)
{
    // Has to be the first data object, because AnimationData() looks it up at index 0.
    AddData(new CVizoGaugeDataObject);
}

CVizoStaticGaugeImpl::~CVizoStaticGaugeImpl()
{
    if (CVizoGaugeDataObject* pData = AnimationData())
        pData->StopAnimation(FALSE);
}

void CVizoStaticGaugeImpl::SetFillBrush(const CVizoBrush& brush)
{
    m_brFill = brush;
    // Marks the cached look as stale but leaves the redraw to the caller.
    SetDirty(TRUE, FALSE);
}

void CVizoStaticGaugeImpl::SetOutlineBrush(const CVizoBrush& brush)
{
    m_brFillOutline = brush;
    SetDirty(TRUE, FALSE);
}

void CVizoStaticGaugeImpl::SetDrawFlags(DWORD dwFlags, BOOL bRedraw)
{
    m_dwDrawFlags = dwFlags;
    if (bRedraw)
        Redraw();
}

void CVizoStaticGaugeImpl::SetOpacity(double dblOpacity, BOOL bRedraw)
{
    m_dblOpacity = dblOpacity;
    if (bRedraw)
        Redraw();
}

// --- colour themes: the fill and the outline ---

BOOL CVizoStaticGaugeImpl::SetColorTheme(int nTheme, BOOL)
{
    // The redraw argument is not used: the brushes change without a dirty mark or a redraw, so the
    // caller has to see to both.
    if (nTheme < 0 || nTheme >= GetColorThemeCount())
        return FALSE;
    if (nTheme == m_nColorTheme)
        return TRUE;
    // Edits live only in the two brushes until they are saved, so they are stored before the
    // brushes are overwritten, while m_nColorTheme still holds the old index.
    if (IsEditMode() && m_nColorTheme >= 0 && m_nColorTheme < GetColorThemeCount())
        SaveColorTheme();
    m_brFill = m_arColorThemes[static_cast<size_t>(nTheme)].m_brFill;
    m_brFillOutline = m_arColorThemes[static_cast<size_t>(nTheme)].m_brFillOutline;
    m_nColorTheme = nTheme;
    return TRUE;
}

CVizoGaugeColors CVizoStaticGaugeImpl::GetFillColors() const
{
    CVizoGaugeColors current;
    current.m_brFill = m_brFill;
    current.m_brFillOutline = m_brFillOutline;
    return current;
}

int CVizoStaticGaugeImpl::AddColorTheme(int nCopyFrom)
{
    return AddTheme(m_arColorThemes, GetFillColors(), nCopyFrom);
}

BOOL CVizoStaticGaugeImpl::RemoveColorTheme(int nTheme)
{
    return RemoveTheme(m_arColorThemes, nTheme);
}

void CVizoStaticGaugeImpl::SaveColorTheme()
{
    SaveTheme(m_arColorThemes, GetFillColors());
}

void CVizoStaticGaugeImpl::SetColorThemeCount(int nCount)
{
    SetThemeCount(m_arColorThemes, GetFillColors(), nCount);
}

void CVizoStaticGaugeImpl::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoGaugeImpl::CopyFrom(src);
    const auto* p = dynamic_cast<const CVizoStaticGaugeImpl*>(&src);
    if (!p || p == this)
        return;
    // Only settings are taken over: the source's running animation, scroll offset and flash phase
    // stay behind.
    m_nFlashTime = p->m_nFlashTime;
    m_nFlashCount = p->m_nFlashCount;
    m_dblOpacity = p->m_dblOpacity;
    m_brFill = p->m_brFill;
    m_brFillOutline = p->m_brFillOutline;
    m_dwDrawFlags = p->m_dwDrawFlags;
    m_arColorThemes = p->m_arColorThemes;
}

// --- press and click ---

BOOL CVizoStaticGaugeImpl::OnMouseDown(int nButton, const CVizoPoint& pt)
{
    if (nButton == 0 && m_bIsInteractive) {
        m_bIsPressed = TRUE;
        return TRUE;
    }
    return CVizoGaugeImpl::OnMouseDown(nButton, pt);
}

void CVizoStaticGaugeImpl::OnMouseUp(int nButton, const CVizoPoint& pt)
{
    if (nButton == 0 && m_bIsInteractive) {
        if (m_bIsPressed) {
            // Cleared before the event, so a handler that asks IsPressed() finds the press
            // finished.
            m_bIsPressed = FALSE;
            FireValueChangedEvent(pt);
        }
        return;
    }
    CVizoGaugeImpl::OnMouseUp(nButton, pt);
}

void CVizoStaticGaugeImpl::OnCancelMode()
{
    if (m_bIsPressed) {
        // A cancelled press ends without an event; a release that still arrives finds the flag
        // cleared and fires nothing.
        m_bIsPressed = FALSE;
        return;
    }
    CVizoGaugeImpl::OnCancelMode();
}

BOOL CVizoStaticGaugeImpl::OnSetMouseCursor(const CVizoPoint& pt)
{
    if (m_bIsInteractive) {
        ::SetCursor(VIZOGetGlobalData().GetHandCursor());
        return TRUE;
    }
    return CVizoBaseVisualObject::OnSetMouseCursor(pt);
}

void CVizoStaticGaugeImpl::OnMouseMove(const CVizoPoint& pt)
{
    // The pause keeps the offset, so OnMouseLeave can continue from there. The flag is set only if
    // a scroll was running; otherwise leaving the element would start one that nobody asked for.
    if ((m_dwScrollFlags & ScrollPauseOnHover) && IsAnimationRunning(AnimationScrolling)) {
        StopScrolling(FALSE);
        m_bScrollPaused = TRUE;
    }
    if (!m_bIsPressed)
        CVizoGaugeImpl::OnMouseMove(pt);
}

void CVizoStaticGaugeImpl::OnMouseLeave()
{
    if (m_bScrollPaused)
        StartScrolling(m_dblScrollTime, m_dblScrollDelay, m_bScrollHorz, m_dwScrollFlags, m_nScrollTransition, nullptr);
}

// --- flashing and scrolling ---

BOOL CVizoStaticGaugeImpl::IsAnimationRunning(int nMode) const
{
    const CVizoGaugeDataObject* pData = AnimationData();
    // Both must agree: the data object knows that something runs, the mode knows which animation
    // it is.
    return m_AnimationMode == nMode && pData && pData->m_bRunning;
}

void CVizoStaticGaugeImpl::StartFlashing(UINT nPeriodMs, int nCount)
{
    StopScrolling(FALSE);
    CVizoGaugeDataObject* pData = AnimationData();
    // A flash that is already running keeps its period and count; to change them, call
    // StopFlashing first.
    if (!pData || IsAnimationRunning(AnimationFlashing) || nPeriodMs == 0)
        return;
    // The timer takes seconds, so 500 ms become 0.5. The fields below change only once it has
    // started.
    if (!pData->StartTimerAnimation(nPeriodMs * 0.001))
        return;
    m_nFlashTime = nPeriodMs;
    m_nFlashCount = nCount;
    m_AnimationMode = AnimationFlashing;
}

void CVizoStaticGaugeImpl::StopFlashing()
{
    if (!IsAnimationRunning(AnimationFlashing))
        return;
    AnimationData()->StopAnimation(TRUE);
    m_bFlashOn = FALSE;
    m_AnimationMode = AnimationNone;
    SetDirty(TRUE, FALSE);
    Redraw();
}

BOOL CVizoStaticGaugeImpl::StartScrolling(double dblTime, double dblDelay, BOOL bHorz, DWORD dwFlags, int nTransition,
                                          const double* pTransitionParams)
{
    StopFlashing();
    if (IsAnimationRunning(AnimationScrolling))
        return FALSE;
    // Read before the flag is cleared, since the duration further down depends on it.
    const BOOL bResume = m_bScrollPaused;
    m_bScrollPaused = FALSE;
    m_dblScrollTime = dblTime;
    m_dblScrollDelay = dblDelay;
    m_bScrollHorz = bHorz;
    m_dwScrollFlags = dwFlags;
    m_nScrollTransition = nTransition;
    // Without parameters the earlier ones stay, which the loop restart and the resume after a
    // hover rely on when they pass nullptr.
    if (pTransitionParams) {
        m_ScrollTransitionParams.dblAccelerationRatio = pTransitionParams[0];
        m_ScrollTransitionParams.dblDecelerationRatio = pTransitionParams[1];
        m_ScrollTransitionParams.dblFinalVelocity = pTransitionParams[2];
        m_ScrollTransitionParams.dblAcceleration = pTransitionParams[3];
    }
    m_bScrollStopped = FALSE;

    auto* pCtrl = DYNAMIC_DOWNCAST(CVizoBaseVisualCtrl, m_pWndOwner);
    CVizoGaugeDataObject* pData = AnimationData();
    if (!pCtrl || !pCtrl->GetSafeHwnd() || !pData)
        return FALSE;
    CVizoGraphicsManager* pGM = pCtrl->GetGraphicsManager();
    if (!pGM)
        return FALSE;
    const CVizoSize content = GetContentSize(pGM);
    const double L = bHorz ? content.cx : content.cy;
    if (!(L > 0))
        return FALSE;
    // R is how far the content overhangs the element: content 300 wide in an element 200 wide
    // gives 100. At zero or less everything fits and nothing scrolls.
    const double R = L - (bHorz ? m_rect.Width() : m_rect.Height());
    if (!(R > 0) || !std::isfinite(R))
        return FALSE;
    const double from = m_dblScrollOffset;
    // A loop scrolls back and forth.
    const double to = ((dwFlags & ScrollLoop) && from >= R) ? 0.0 : R;
    // With R = 100 a loop at offset 100 heads back to 0, and at 0 it heads for 100 again. Without
    // the loop flag, a scroll already at 100 has no way to go and does not start.
    if (from == to)
        return FALSE;
    // A resumed scroll gets only its share of the time, which keeps the average speed: from offset
    // 40 to 100 with R = 100 and 5 seconds, it takes 5 * 60 / 100 = 3 seconds.
    const double duration = bResume ? dblTime * std::fabs(to - from) / R : dblTime;
    // Only the later passes of a loop wait; a first start or a resume begins at once.
    const double delay = m_bScrollRestarting ? dblDelay : 0.0;
    if (!pData->StartAnimation(from, to, duration, nTransition, &m_ScrollTransitionParams, delay))
        return FALSE;
    m_AnimationMode = AnimationScrolling;
    return TRUE;
}

void CVizoStaticGaugeImpl::StopScrolling(BOOL bResetOffset)
{
    if (IsAnimationRunning(AnimationScrolling)) {
        // Set before StopAnimation, so that a finish callback caused by this stop neither restarts
        // the loop nor posts the finished message.
        m_bScrollStopped = TRUE;
        AnimationData()->StopAnimation(TRUE);
        m_bScrollRestarting = FALSE;
        m_AnimationMode = AnimationNone;
        if (bResetOffset)
            m_dblScrollOffset = 0.0;
        Redraw();
        return;
    }
    // Covers a scroll that has already ended and left the content shifted.
    if (bResetOffset && m_dblScrollOffset != 0.0) {
        m_dblScrollOffset = 0.0;
        Redraw();
    }
}

void CVizoStaticGaugeImpl::OnAnimationValueChanged(CVizoVisualDataObject* pData)
{
    if (!pData || pData != AnimationData()) {
        CVizoGaugeImpl::OnAnimationValueChanged(pData);
        return;
    }
    // For a count of 2, toggle counts up to 4 flip the state and count 5 stops the flashing; a
    // count of 0 flashes until StopFlashing is called.
    if (m_AnimationMode == AnimationFlashing) {
        // With n flashes the element is on n times and ends off.
        if (m_nFlashCount != 0 && pData->m_nToggleCount > 2 * m_nFlashCount)
            StopFlashing();
        else
            m_bFlashOn = !m_bFlashOn;
        // A cached static layer must take the new look.
        SetDirty(TRUE, FALSE);
    } else if (m_AnimationMode == AnimationScrolling) {
        m_dblScrollOffset = pData->m_dblCurrentValue;
    }
}

void CVizoStaticGaugeImpl::OnAnimationFinished(CVizoVisualDataObject* pData)
{
    if (!pData || pData != AnimationData() || m_AnimationMode != AnimationScrolling) {
        CVizoGaugeImpl::OnAnimationFinished(pData);
        return;
    }
    if (m_bScrollStopped)
        return;
    if (m_dwScrollFlags & ScrollLoop) {
        m_bScrollRestarting = TRUE;
        // Has to come before the restart: while the mode still says scrolling and the data object
        // counts as running, StartScrolling would refuse.
        m_AnimationMode = AnimationNone;
        StartScrolling(m_dblScrollTime, m_dblScrollDelay, m_bScrollHorz, m_dwScrollFlags, m_nScrollTransition, nullptr);
        return;
    }
    m_bScrollRestarting = FALSE;
    m_AnimationMode = AnimationNone;
    PostScrollFinished();
}

void CVizoStaticGaugeImpl::PostScrollFinished()
{
    CWnd* pOwner = m_pWndOwner;
    if (!pOwner || !pOwner->GetSafeHwnd())
        return;
    // Posted rather than sent, so the handler runs after the animation callback has returned and
    // can start a new scroll.
    pOwner->PostMessage(VIZOMSG_DOVO_ON_GAUGE_SCROLL_FINISHED, static_cast<WPARAM>(m_nID), 0);
    // A second copy goes one window up, so a dialog can react without subclassing the gauge
    // window.
    CWnd* pNotify = pOwner->GetOwner();
    if (!pNotify)
        pNotify = pOwner->GetParent();
    if (pNotify && pNotify->GetSafeHwnd())
        pNotify->PostMessage(VIZOMSG_DOVO_ON_GAUGE_SCROLL_FINISHED, static_cast<WPARAM>(m_nID), 0);
}
