/*
 * Connects the tiles view to its host window and renders the view to a bitmap for the clipboard or
 * a file. OnInitControl makes the window the owner and copies its enabled state, and the
 * destructor cuts that link before the view goes. Both exports need a graphics manager and return
 * FALSE without one.
 */
#include "VizoWinUITilesCtrl.h"

#include "VizoGraphicsManager.h"
#include "VizoVisualExport.h"

IMPLEMENT_DYNCREATE(CVizoWinUITilesCtrl, CVizoVisualCtrl)

CVizoWinUITilesCtrl::~CVizoWinUITilesCtrl()
{
    // The view's teardown must not reach back into this window.
    m_Tiles.SetOwner(nullptr, FALSE);
}

void CVizoWinUITilesCtrl::OnInitControl()
{
    m_Tiles.SetOwner(this, FALSE);
    m_Tiles.SetEnabled(IsWindowEnabled() ? 1 : 0);
    // Caption buttons added before the window: Tab and the arrows still
    // have to reach the view.
    if (!m_Tiles.GetCaptionButtons().empty())
        SetDialogCode(DLGC_WANTALLKEYS);
}

void CVizoWinUITilesCtrl::OnEnableControl(BOOL bEnable)
{
    m_Tiles.SetEnabled(bEnable ? 1 : 0);
    m_Tiles.SetDirty(TRUE, FALSE);
}

BOOL CVizoWinUITilesCtrl::CopyToClipboard()
{
    CVizoGraphicsManager* pGM = GetGraphicsManager();
    HBITMAP hbmp = pGM ? CVizoVisualExport::RenderObjectToBitmap(&m_Tiles, pGM) : nullptr;
    if (!hbmp)
        return FALSE;
    // The bitmap is deleted right after this call, so the helper must not leave this very handle
    // on the clipboard.
    const BOOL bCopied = CVizoVisualExport::CopyBitmapToClipboard(hbmp);
    ::DeleteObject(hbmp);
    return bCopied;
}

BOOL CVizoWinUITilesCtrl::ExportToFile(const CString& strPath)
{
    CVizoGraphicsManager* pGM = GetGraphicsManager();
    HBITMAP hbmp = pGM ? CVizoVisualExport::RenderObjectToBitmap(&m_Tiles, pGM) : nullptr;
    if (!hbmp)
        return FALSE;
    const BOOL bSaved = CVizoVisualExport::SaveBitmapToFile(hbmp, strPath);
    ::DeleteObject(hbmp);
    return bSaved;
}
