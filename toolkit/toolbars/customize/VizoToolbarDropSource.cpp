#include "VizoToolbarDropSource.h"

CVizoToolbarDropSource::CVizoToolbarDropSource() = default;
CVizoToolbarDropSource::~CVizoToolbarDropSource() = default;

CVizoToolbarDropSource& CVizoToolbarDropSource::Get()
{
    static CVizoToolbarDropSource s_source;
    return s_source;
}

BOOL CVizoToolbarDropSource::OnBeginDrag(CWnd* pWnd)
{
    m_bDragStarted = TRUE;
    return COleDropSource::OnBeginDrag(pWnd);
}

SCODE CVizoToolbarDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (m_bDeleteOnDrop && m_hcurDelete != nullptr)
        ::SetCursor(m_hcurDelete);
    m_bEscapePressed = bEscapePressed;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CVizoToolbarDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    HCURSOR hcur = dropEffect == DROPEFFECT_COPY ? m_hcurCopy
                   : dropEffect == DROPEFFECT_MOVE ? m_hcurMove
                                                   : m_hcurDelete;
    if (hcur == nullptr)
        return COleDropSource::GiveFeedback(dropEffect);
    ::SetCursor(hcur);
    return S_OK;
}
