// The one drag source of toolbar-button drags while customising. Toolbars
// read its three flags around a drag: whether the drag left every toolbar
// (dropping there removes the button), whether it began, and whether it
// ended with Escape. Its cursors tell copy, move and remove apart.
#pragma once

#include "OleDropSource.h"

class CVizoToolbarDropSource : public COleDropSource {
public:
    CVizoToolbarDropSource();
    ~CVizoToolbarDropSource() override;

    // The process's one drop source.
    static CVizoToolbarDropSource& Get();

    BOOL OnBeginDrag(CWnd* pWnd) override;
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;

    // Outside every toolbar: the remove cursor shows. Bars clear it while
    // the drag is over them.
    BOOL m_bDeleteOnDrop = TRUE;
    // The Escape state of the last continue check.
    BOOL m_bEscapePressed = FALSE;
    // (m_bDragStarted, of the base: set when a drag begins; bars clear it
    // before a drag.)

protected:
    HCURSOR m_hcurDelete = nullptr;
    HCURSOR m_hcurMove = nullptr;
    HCURSOR m_hcurCopy = nullptr;
    BOOL m_bCursorsLoaded = FALSE;

public:
    BOOL AreCursorsLoaded() const { return m_bCursorsLoaded; }
    HCURSOR GetCopyCursor() const { return m_hcurCopy; }
};
