// The planner's side of its own drags: it remembers whether the drag was
// cancelled with Escape and whether it began, and shows the application's
// move and copy cursors when it set any.
#pragma once

#include "OleDropSource.h"
#include "WinUser.h"

class CVizoPlannerDropSource : public COleDropSource {
public:
    CVizoPlannerDropSource() = default;
    CVizoPlannerDropSource(const CVizoPlannerDropSource&) = delete;
    CVizoPlannerDropSource& operator=(const CVizoPlannerDropSource&) = delete;
    ~CVizoPlannerDropSource() override { Empty(); }

    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override
    {
        m_bEscape = bEscapePressed;
        return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
    }
    SCODE GiveFeedback(DROPEFFECT dropEffect) override
    {
        // Scroll rides along with the effect; the cursor follows the effect.
        const DROPEFFECT effect = dropEffect & ~DROPEFFECT_SCROLL;
        HCURSOR hCursor = effect == DROPEFFECT_COPY ? m_hcurCopy : effect == DROPEFFECT_MOVE ? m_hcurMove : nullptr;
        if (hCursor == nullptr)
            return COleDropSource::GiveFeedback(dropEffect);
        ::SetCursor(hCursor);
        return S_OK;
    }
    BOOL OnBeginDrag(CWnd* pWnd) override
    {
        m_bBeginDrag = COleDropSource::OnBeginDrag(pWnd);
        return m_bBeginDrag;
    }
    // Ready for the next drag: both flags cleared, the cursors destroyed.
    void Empty()
    {
        m_bEscape = FALSE;
        m_bBeginDrag = FALSE;
        if (m_hcurMove != nullptr)
            ::DestroyCursor(m_hcurMove);
        if (m_hcurCopy != nullptr)
            ::DestroyCursor(m_hcurCopy);
        m_hcurMove = m_hcurCopy = nullptr;
    }

    BOOL m_bEscape = FALSE;
    BOOL m_bBeginDrag = FALSE;
    HCURSOR m_hcurMove = nullptr;
    HCURSOR m_hcurCopy = nullptr;
};
