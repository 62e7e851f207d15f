/*
 * Hosts one CVizoSwitchImpl in a window and passes the window's events on to it. The switch holds
 * the state, the rectangle and the dirty flag; this class adds hit tests, the link to the window
 * and bitmap output. OnInitControl makes the window the owner of the switch, which the switch
 * needs for its focus test.
 */
#include "VizoSwitchCtrl.h"

#include "VizoGraphicsManager.h"
#include "VizoVisualExport.h"

IMPLEMENT_DYNCREATE(CVizoSwitchCtrl, CVizoVisualCtrl)

CVizoSwitchCtrl::CVizoSwitchCtrl()
{
    // Arrows and Space reach the switch inside dialogs.
    m_nDialogCode = DLGC_WANTARROWS | DLGC_WANTCHARS;
}

CVizoSwitchCtrl::~CVizoSwitchCtrl()
{
    // The switch must not call back into a window being destroyed.
    m_Switch.CVizoAnimationManager::StopAnimation(FALSE);
}

void CVizoSwitchCtrl::OnInitControl()
{
    m_Switch.SetOwner(this, FALSE);
    m_Switch.SetEnabled(IsWindowEnabled() ? 1 : 0);
}

void CVizoSwitchCtrl::OnEnableControl(BOOL bEnable)
{
    m_Switch.SetEnabled(bEnable ? 1 : 0);
    // The disabled look uses faded colours, so the picture is stale; the redraw is left to the
    // caller.
    m_Switch.SetDirty(TRUE, FALSE);
}

// Pass flags 3 include bit 2, which the switch constructor puts in its draw flags, so
// IsOnDrawLayer lets the call through.
void CVizoSwitchCtrl::OnDrawVisual(CVizoGraphicsManager* pGM, const CVizoRect& rectClip)
{
    // The switch draws only its dynamic layer.
    m_Switch.OnDraw(pGM, rectClip, 3);
}

BOOL CVizoSwitchCtrl::CopyToClipboard()
{
    CVizoGraphicsManager* pGM = GetGraphicsManager();
    // The bitmap belongs to this method once rendered and is deleted below whether or not the copy
    // succeeds.
    HBITMAP hbmp = pGM ? CVizoVisualExport::RenderObjectToBitmap(&m_Switch, pGM) : nullptr;
    if (!hbmp)
        return FALSE;
    const BOOL bCopied = CVizoVisualExport::CopyBitmapToClipboard(hbmp);
    ::DeleteObject(hbmp);
    return bCopied;
}

BOOL CVizoSwitchCtrl::ExportToFile(const CString& strPath)
{
    CVizoGraphicsManager* pGM = GetGraphicsManager();
    HBITMAP hbmp = pGM ? CVizoVisualExport::RenderObjectToBitmap(&m_Switch, pGM) : nullptr;
    if (!hbmp)
        return FALSE;
    const BOOL bSaved = CVizoVisualExport::SaveBitmapToFile(hbmp, strPath);
    ::DeleteObject(hbmp);
    return bSaved;
}

BOOL CVizoSwitchCtrl::OnMouseDown(int nButton, const CVizoPoint& pt)
{
    // A press outside the switch returns FALSE without reaching it, so it cannot begin a click.
    return m_Switch.GetRect().PtInRect(pt) && m_Switch.OnMouseDown(nButton, pt);
}

void CVizoSwitchCtrl::OnMouseUp(int nButton, const CVizoPoint& pt)
{
    // With the mouse captured, a release outside the rectangle must still arrive, or the switch
    // would stay pressed.
    if (IsCaptured() || m_Switch.GetRect().PtInRect(pt))
        m_Switch.OnMouseUp(nButton, pt);
}

BOOL CVizoSwitchCtrl::OnMouseDblClick(int nButton, const CVizoPoint& pt)
{
    return m_Switch.GetRect().PtInRect(pt) && m_Switch.OnMouseDblClick(nButton, pt);
}

void CVizoSwitchCtrl::OnMouseMove(const CVizoPoint& pt)
{
    if (IsCaptured() || m_Switch.GetRect().PtInRect(pt))
        m_Switch.OnMouseMove(pt);
}

BOOL CVizoSwitchCtrl::OnSetCursor(const CVizoPoint& pt)
{
    return m_Switch.GetRect().PtInRect(pt) && m_Switch.OnSetMouseCursor(pt);
}

BOOL CVizoSwitchCtrl::OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Keys carry no point, so there is no hit test; the switch itself decides which ones it uses.
    return m_Switch.OnKeyboardDown(nChar, nRepCnt, nFlags);
}

BOOL CVizoSwitchCtrl::OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    return m_Switch.OnKeyboardUp(nChar, nRepCnt, nFlags);
}

BOOL CVizoSwitchCtrl::OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr)
{
    return m_Switch.GetRect().PtInRect(pt) && m_Switch.OnGetToolTip(pt, strToolTip, strDescr);
}
