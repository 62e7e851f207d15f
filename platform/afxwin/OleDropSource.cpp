/*
 * Supplies the default decisions of a drag source from Escape and the two button masks.
 */
#include "OleDropSource.h"

COleDropSource::COleDropSource() = default;
COleDropSource::~COleDropSource() = default;

BOOL COleDropSource::OnBeginDrag(CWnd* /*pWnd*/)
{
    m_bDragStarted = TRUE;
    return TRUE;
}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    // Tested before the drop, so Escape wins even if the drop button is up.
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0)
        return DRAGDROP_S_CANCEL;
    if ((dwKeyState & m_dwButtonDrop) == 0)
        return DRAGDROP_S_DROP;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT /*dropEffect*/)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}
