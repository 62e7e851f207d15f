/*
 * Shows drag feedback with the class's own cursors and records how the drag went. Get hands out
 * one shared object, so flags left by one drag stay until they are written again.
 */
#include "VizoToolbarDropSource.h"

#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include "AfxWin.h"
#include "Resources.h"

CVizoToolbarDropSource::CVizoToolbarDropSource() = default;
CVizoToolbarDropSource::~CVizoToolbarDropSource() = default;

CVizoToolbarDropSource& CVizoToolbarDropSource::Get()
{
    static CVizoToolbarDropSource s_source;
    return s_source;
}

BOOL CVizoToolbarDropSource::OnBeginDrag(CWnd* pWnd)
{
    // The flag records the attempt, not its success: a cursor that failed to load stays null and
    // is not tried again.
    if (!m_bCursorsLoaded) {
        // Loaded once, at the first drag: no drag, no resource work.
        CVizoLocalResource locaRes;
        HINSTANCE hInst = AfxGetResourceHandle();
        m_hcurDelete = ::LoadCursorW(hInst, MAKEINTRESOURCEW(IDC_VIZO_DRAG_REMOVE));
        m_hcurMove = ::LoadCursorW(hInst, MAKEINTRESOURCEW(IDC_VIZO_DRAG_MOVE));
        m_hcurCopy = ::LoadCursorW(hInst, MAKEINTRESOURCEW(IDC_VIZO_DRAG_COPY));
        m_bCursorsLoaded = TRUE;
    }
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
    // Effects other than plain copy or move, DROPEFFECT_NONE included, get the remove cursor.
    HCURSOR hcur = dropEffect == DROPEFFECT_COPY ? m_hcurCopy
                   : dropEffect == DROPEFFECT_MOVE ? m_hcurMove
                                                   : m_hcurDelete;
    if (hcur == nullptr)
        return COleDropSource::GiveFeedback(dropEffect);
    ::SetCursor(hcur);
    // S_OK tells OLE the cursor is already set; DRAGDROP_S_USEDEFAULTCURSORS would let it put up
    // its own.
    return S_OK;
}
