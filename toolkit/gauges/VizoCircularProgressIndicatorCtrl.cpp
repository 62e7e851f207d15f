/*
 * Hosts one progress indicator in a window and passes drawing and export on to it. OnInitControl
 * ties the indicator to the window before it is used, and the destructor stops its animation while
 * both still exist. Both export methods render the indicator to a bitmap first and then hand that
 * bitmap on.
 */
#include "VizoCircularProgressIndicatorCtrl.h"

#include "VizoGraphicsManager.h"
#include "VizoVisualExport.h"

IMPLEMENT_DYNCREATE(CVizoCircularProgressIndicatorCtrl, CVizoBaseVisualCtrl)

CVizoCircularProgressIndicatorCtrl::CVizoCircularProgressIndicatorCtrl()
{
    m_nDialogCode = DLGC_WANTCHARS;
}

CVizoCircularProgressIndicatorCtrl::~CVizoCircularProgressIndicatorCtrl()
{
    // The marquee must not call back into a window being destroyed.
    m_Indicator.StopAnimation();
}

void CVizoCircularProgressIndicatorCtrl::OnInitControl()
{
    m_Indicator.SetOwner(this, FALSE);
    m_Indicator.SetInteractive(TRUE);
}

void CVizoCircularProgressIndicatorCtrl::OnDrawVisual(CVizoGraphicsManager* pGM, const CVizoRect& rectClip)
{
    m_Indicator.OnDraw(pGM, rectClip, 3);
}

// FALSE means there was no graphics manager, no bitmap or no copy. The bitmap is deleted here
// whatever the result, which is why the result is kept first.
BOOL CVizoCircularProgressIndicatorCtrl::CopyToClipboard()
{
    CVizoGraphicsManager* pGM = GetGraphicsManager();
    HBITMAP hbmp = pGM ? CVizoVisualExport::RenderObjectToBitmap(&m_Indicator, pGM) : nullptr;
    if (!hbmp)
        return FALSE;
    const BOOL bCopied = CVizoVisualExport::CopyBitmapToClipboard(hbmp);
    ::DeleteObject(hbmp);
    return bCopied;
}

BOOL CVizoCircularProgressIndicatorCtrl::ExportToFile(const CString& strPath)
{
    CVizoGraphicsManager* pGM = GetGraphicsManager();
    HBITMAP hbmp = pGM ? CVizoVisualExport::RenderObjectToBitmap(&m_Indicator, pGM) : nullptr;
    if (!hbmp)
        return FALSE;
    const BOOL bSaved = CVizoVisualExport::SaveBitmapToFile(hbmp, strPath);
    ::DeleteObject(hbmp);
    return bSaved;
}
