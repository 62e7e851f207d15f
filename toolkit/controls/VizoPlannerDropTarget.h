// The drop target of windows that take planner appointments (the month
// calendar, the planner): it forwards enter, over, leave and drop to its
// owner, and scrolls an owner that can while the pointer rests near an edge.
#pragma once

#include "OleDropTarget.h"
#include "Rect.h"
#include "WindowSystem.h"

class CVizoPlannerDropTargetOwner {
public:
    virtual ~CVizoPlannerDropTargetOwner() = default;
    virtual DROPEFFECT OnDragEnter(COleDataObject* pData, DWORD dwKeyState, CPoint point) = 0;
    virtual DROPEFFECT OnDragOver(COleDataObject* pData, DWORD dwKeyState, CPoint point) = 0;
    virtual void OnDragLeave() = 0;
    virtual BOOL OnDrop(COleDataObject* pData, DROPEFFECT effect, CPoint point) = 0;
    // Auto-scroll: DROPEFFECT_SCROLL lets it run (the calendar: none); the
    // area whose edges scroll; a step (low byte horizontal, high byte
    // vertical SB_LINEUP/SB_LINEDOWN, 0xFF none) that only asks with bDoScroll FALSE.
    virtual DROPEFFECT OnDragScroll(DWORD, CPoint) { return DROPEFFECT_NONE; }
    virtual CRect GetAppointmentsRect() const { return CRect(); }
    virtual BOOL OnScroll(UINT, UINT, BOOL) { return FALSE; }
};

class CVizoPlannerDropTarget : public COleDropTarget {
public:
    explicit CVizoPlannerDropTarget(CVizoPlannerDropTargetOwner* pOwner = nullptr) : m_pOwner(pOwner) {}
    void SetOwner(CVizoPlannerDropTargetOwner* pOwner) { m_pOwner = pOwner; }

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        m_pData = pData;
        return m_pOwner ? m_pOwner->OnDragEnter(pData, dwKeyState, point) : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        m_pData = pData;
        return m_pOwner ? m_pOwner->OnDragOver(pData, dwKeyState, point) : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override
    {
        if (m_pOwner == nullptr)
            return DROPEFFECT_NONE;
        const DROPEFFECT r = m_pOwner->OnDragScroll(dwKeyState, point);
        if (r != DROPEFFECT_SCROLL)
            return r;
        const CRect rect = m_pOwner->GetAppointmentsRect();
        CRect inner = rect;
        inner.DeflateRect(nScrollInset, nScrollInset);
        UINT code = kNoScroll;
        if (rect.PtInRect(point) && !inner.PtInRect(point)) {
            const UINT h = point.x < inner.left ? SB_LINEUP : point.x >= inner.right ? SB_LINEDOWN : 0xFF;
            const UINT v = point.y < inner.top ? SB_LINEUP : point.y >= inner.bottom ? SB_LINEDOWN : 0xFF;
            code = (v << 8) | h;
            if (!m_pOwner->OnScroll(code, 0, FALSE))
                code = kNoScroll;
        }
        if (m_nScrollCode == kNoScroll && code != kNoScroll && m_pData)
            OnDragEnter(pWnd, m_pData, dwKeyState, point);
        if (code == kNoScroll) {
            m_nScrollCode = kNoScroll;
            return DROPEFFECT_NONE;
        }
        // The clock of timers: the drag loop polls on it.
        const ULONGLONG now = PlatformGetClock();
        if (code != m_nScrollCode) {
            m_dwLastTick = now;
            m_nDelay = nScrollDelay;
        }
        if (now - m_dwLastTick > m_nDelay) {
            m_pOwner->OnScroll(code, 0, TRUE);
            m_dwLastTick = now;
            m_nDelay = nScrollInterval;
        }
        m_nScrollCode = code;
        return DROPEFFECT_SCROLL | ((dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
    }
    void OnDragLeave(CWnd*) override
    {
        m_pData = nullptr;
        m_nScrollCode = kNoScroll;
        if (m_pOwner)
            m_pOwner->OnDragLeave();
    }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT effect, CPoint point) override
    {
        m_pData = nullptr;
        m_nScrollCode = kNoScroll;
        return m_pOwner ? m_pOwner->OnDrop(pData, effect, point) : FALSE;
    }

    static constexpr UINT kNoScroll = 0xFFFF;

private:
    CVizoPlannerDropTargetOwner* m_pOwner;
    COleDataObject* m_pData = nullptr; // the running drag's data
    UINT m_nScrollCode = kNoScroll;
    ULONGLONG m_dwLastTick = 0;
    UINT m_nDelay = nScrollDelay;
};
