/*
 * Connects a window to one visual container, which is made when GetVisualContainer is first called
 * and deleted with the window. Drawing, keyboard and state calls are handed straight on, while
 * client mouse and gesture calls pass only when their point lies inside the container's rectangle.
 * Mouse moves and releases are the exception: they also pass while the mouse is captured, so a
 * drag can leave the rectangle. Copying and exporting go through CVizoVisualExport, with a last
 * argument that chooses between the view and the whole content. A list item notification and a
 * registered message for child backgrounds are handled here, and other messages go to the base
 * class.
 */
#include "VizoVisualContainerCtrl.h"

#include "VizoRegisteredMessages.h"
#include "VizoVisualContainer.h"
#include "VizoVisualExport.h"

IMPLEMENT_DYNCREATE(CVizoVisualContainerCtrl, CVizoBaseVisualCtrl)

CVizoVisualContainerCtrl::~CVizoVisualContainerCtrl()
{
    // The window owns the container. If none was ever made the pointer is null and the delete does
    // nothing.
    delete m_pContainer;
}

// Makes the container on first need and then keeps returning the same one. The result is null when
// the runtime class can't create an object or creates one of another type; the next call then
// tries again. This is why the methods below test the pointer.
CVizoVisualContainer* CVizoVisualContainerCtrl::GetVisualContainer()
{
    if (!m_pContainer) {
        if (m_pContainerRTC) {
            CObject* p = m_pContainerRTC->CreateObject();
            // The cast gives null for a wrong type, and the object just created is then deleted
            // because nothing else holds it.
            m_pContainer = dynamic_cast<CVizoVisualContainer*>(p);
            if (!m_pContainer)
                delete p;
        } else {
            m_pContainer = new CVizoVisualContainer(nullptr);
        }
    }
    return m_pContainer;
}

CObject* CVizoVisualContainerCtrl::GetVisualObject()
{
    return GetVisualContainer();
}

void CVizoVisualContainerCtrl::OnInitControl()
{
    if (CVizoVisualContainer* c = GetVisualContainer()) {
        c->SetOwner(this, FALSE);
        // With the bars in the non-client area, the window must also forward margins, non-client
        // drawing and non-client mouse events, as the methods below do.
        c->SetNonClientScrollBars(TRUE);
    }
}

void CVizoVisualContainerCtrl::GetNonClientMargins(CRect& rectMargins)
{
    // Without a container the margins stay as the caller passed them in.
    if (CVizoVisualContainer* c = GetVisualContainer())
        c->GetNonClientMargins(rectMargins);
}

void CVizoVisualContainerCtrl::OnDrawNonClient(CVizoGraphicsManager* pGM, const CVizoRect& rectWindow)
{
    if (CVizoVisualContainer* c = GetVisualContainer())
        c->OnDrawNonClient(pGM, rectWindow);
}

BOOL CVizoVisualContainerCtrl::OnNcMouseDown(int nButton, const CVizoPoint& pt)
{
    // There is no InContainer test here, since non-client points lie outside the client area.
    CVizoVisualContainer* c = GetVisualContainer();
    return c && c->OnNcMouseDown(nButton, pt);
}

void CVizoVisualContainerCtrl::OnNcMouseUp(int nButton, const CVizoPoint& pt)
{
    if (CVizoVisualContainer* c = GetVisualContainer())
        c->OnNcMouseUp(nButton, pt);
}

void CVizoVisualContainerCtrl::OnNcMouseMove(const CPoint& ptScreen)
{
    if (CVizoVisualContainer* c = GetVisualContainer())
        c->OnNcMouseMove(ptScreen);
}

void CVizoVisualContainerCtrl::OnAfterInitControl()
{
    if (CVizoVisualContainer* c = GetVisualContainer())
        c->ReservedHook();
}

void CVizoVisualContainerCtrl::OnDestroyControl()
{
    // The container is not deleted here. It outlives the window handle and goes with the control
    // object in the destructor.
    if (CVizoVisualContainer* c = GetVisualContainer())
        c->ReservedHookB();
}

void CVizoVisualContainerCtrl::OnChangeVisualManager()
{
    if (CVizoVisualContainer* c = GetVisualContainer())
        c->OnChangeVisualManager();
}

void CVizoVisualContainerCtrl::OnEnableControl(BOOL bEnable)
{
    if (CVizoVisualContainer* c = GetVisualContainer())
        c->SetObjectsEnabled(bEnable);
}

CVizoRect CVizoVisualContainerCtrl::GetVisualRect()
{
    CVizoVisualContainer* c = GetVisualContainer();
    return c ? c->GetRect() : CVizoRect();
}

void CVizoVisualContainerCtrl::SetVisualRect(const CVizoRect& rect, BOOL bRedraw)
{
    if (CVizoVisualContainer* c = GetVisualContainer())
        c->SetRect(rect, FALSE, bRedraw);
}

BOOL CVizoVisualContainerCtrl::IsVisualDirty()
{
    CVizoVisualContainer* c = GetVisualContainer();
    // The window counts as dirty as soon as one object in the container is.
    return c ? c->IsAnyObjectDirty() : FALSE;
}

void CVizoVisualContainerCtrl::SetVisualDirty(BOOL bDirty)
{
    if (CVizoVisualContainer* c = GetVisualContainer())
        c->SetObjectsDirty(bDirty);
}

void CVizoVisualContainerCtrl::OnDrawVisual(CVizoGraphicsManager* pGM, const CVizoRect& rectClip)
{
    if (CVizoVisualContainer* c = GetVisualContainer())
        c->OnDraw(pGM, rectClip);
}

// TRUE also means that a container exists, so the callers below use GetVisualContainer() without
// testing it again. Keep the null check here if this test is ever changed.
BOOL CVizoVisualContainerCtrl::InContainer(const CVizoPoint& pt)
{
    CVizoVisualContainer* c = GetVisualContainer();
    return c && c->GetRect().PtInRect(pt);
}

BOOL CVizoVisualContainerCtrl::OnMouseDown(int nButton, const CVizoPoint& pt)
{
    return InContainer(pt) && GetVisualContainer()->OnMouseDown(nButton, pt);
}

void CVizoVisualContainerCtrl::OnMouseUp(int nButton, const CVizoPoint& pt)
{
    // A captured mouse may be released outside, and the container must still hear of it to end its
    // drag. With a container from 0 to 100, a release at x = 130 is passed on only while captured.
    // InContainer is skipped in that case, so the pointer is tested separately.
    if ((m_bIsCaptured && GetVisualContainer()) || InContainer(pt))
        GetVisualContainer()->OnMouseUp(nButton, pt);
}

BOOL CVizoVisualContainerCtrl::OnMouseDblClick(int nButton, const CVizoPoint& pt)
{
    return InContainer(pt) && GetVisualContainer()->OnMouseDblClick(nButton, pt);
}

void CVizoVisualContainerCtrl::OnMouseMove(const CVizoPoint& pt)
{
    // Captured moves pass from outside as well, because edit mode scrolls when the pointer goes
    // beyond the container's edge.
    if ((m_bIsCaptured && GetVisualContainer()) || InContainer(pt))
        GetVisualContainer()->OnMouseMove(pt);
}

void CVizoVisualContainerCtrl::OnMouseLeave()
{
    if (CVizoVisualContainer* c = GetVisualContainer())
        c->OnMouseLeave();
}

BOOL CVizoVisualContainerCtrl::OnMouseWheel(const CVizoPoint& pt, short zDelta)
{
    return InContainer(pt) && GetVisualContainer()->OnMouseWheel(pt, zDelta);
}

void CVizoVisualContainerCtrl::OnCancelMode()
{
    if (CVizoVisualContainer* c = GetVisualContainer())
        c->OnCancelMode();
}

BOOL CVizoVisualContainerCtrl::OnSetCursor(const CVizoPoint& pt)
{
    return InContainer(pt) && GetVisualContainer()->OnSetMouseCursor(pt);
}

// The first object with a non-empty hold rectangle supplies the ID, and the container's own ID is
// used when no object has one. If objects 1 and 2 both have a rectangle, object 1 wins.
UINT CVizoVisualContainerCtrl::GetClickAndHoldID()
{
    CVizoVisualContainer* c = GetVisualContainer();
    if (!c)
        return 0;
    for (int i = 0; i < c->GetCount(); ++i)
        if (!c->GetAt(i)->GetClickAndHoldRect().IsRectEmpty())
            return c->GetAt(i)->GetClickAndHoldID();
    return c->GetClickAndHoldID();
}

// Uses the same search order as GetClickAndHoldID. Change both together, or the ID and the
// rectangle could come from different objects.
CVizoRect CVizoVisualContainerCtrl::GetClickAndHoldRect()
{
    CVizoVisualContainer* c = GetVisualContainer();
    if (!c)
        return CVizoRect();
    for (int i = 0; i < c->GetCount(); ++i)
        if (!c->GetAt(i)->GetClickAndHoldRect().IsRectEmpty())
            return c->GetAt(i)->GetClickAndHoldRect();
    return c->GetClickAndHoldRect();
}

void CVizoVisualContainerCtrl::OnClickAndHoldEvent(UINT nID, const CVizoPoint& pt)
{
    // The point is not checked here, and the container gets the ID along with it.
    if (CVizoVisualContainer* c = GetVisualContainer())
        c->OnClickAndHold(nID, pt);
}

BOOL CVizoVisualContainerCtrl::OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CVizoVisualContainer* c = GetVisualContainer();
    return c && c->OnKeyboardDown(nChar, nRepCnt, nFlags);
}

BOOL CVizoVisualContainerCtrl::OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CVizoVisualContainer* c = GetVisualContainer();
    return c && c->OnKeyboardUp(nChar, nRepCnt, nFlags);
}

BOOL CVizoVisualContainerCtrl::CopyToClipboard()
{
    return CVizoVisualExport::CopyVisualToClipboard(GetVisualContainer(), GetGraphicsManager(), FALSE);
}

BOOL CVizoVisualContainerCtrl::CopyContentToClipboard()
{
    return CVizoVisualExport::CopyVisualToClipboard(GetVisualContainer(), GetGraphicsManager(), TRUE);
}

BOOL CVizoVisualContainerCtrl::ExportToFile(const CString& strPath)
{
    return CVizoVisualExport::ExportVisualToFile(GetVisualContainer(), strPath, GetGraphicsManager(), FALSE);
}

BOOL CVizoVisualContainerCtrl::ExportContentToFile(const CString& strPath)
{
    return CVizoVisualExport::ExportVisualToFile(GetVisualContainer(), strPath, GetGraphicsManager(), TRUE);
}

BOOL CVizoVisualContainerCtrl::OnGesturePan(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, CSize& sizeOverPan)
{
    CVizoVisualContainer* c = GetVisualContainer();
    // Only the starting point has to be inside, so a pan that began in the container goes on when
    // the finger leaves it.
    return c && InContainer(ptFrom) && c->OnGesturePan(ptFrom, ptTo, sizeOverPan);
}

BOOL CVizoVisualContainerCtrl::OnGestureZoom(const CVizoPoint& ptCenter, double dblZoomFactor)
{
    return InContainer(ptCenter) && GetVisualContainer()->OnGestureZoom(ptCenter, dblZoomFactor);
}

BOOL CVizoVisualContainerCtrl::OnGestureRotate(const CVizoPoint& ptCenter, double dblAngle)
{
    return InContainer(ptCenter) && GetVisualContainer()->OnGestureRotate(ptCenter, dblAngle);
}

BOOL CVizoVisualContainerCtrl::OnGestureTwoFingerTap(const CVizoPoint& pt)
{
    return InContainer(pt) && GetVisualContainer()->OnGestureTwoFingerTap(pt);
}

BOOL CVizoVisualContainerCtrl::OnGesturePressAndTap(const CVizoPoint& pt, long lDelta)
{
    return InContainer(pt) && GetVisualContainer()->OnGesturePressAndTap(pt, lDelta);
}

BOOL CVizoVisualContainerCtrl::GetGestureConfig(void* pConfig)
{
    CVizoVisualContainer* c = GetVisualContainer();
    return c && c->GetGestureConfig(pConfig);
}

BOOL CVizoVisualContainerCtrl::OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr)
{
    CVizoVisualContainer* c = GetVisualContainer();
    // When the point is outside, both strings are left untouched.
    return c && InContainer(pt) && c->OnGetToolTip(pt, strToolTip, strDescr);
}

COLORREF CVizoVisualContainerCtrl::GetToolTipColor(const CVizoPoint& pt, int nKind)
{
    CVizoVisualContainer* c = GetVisualContainer();
    // The fallback has all bits set. A plain RGB value has a zero top byte, so the caller can tell
    // "no colour" from a real one.
    return c && InContainer(pt) ? c->GetColor(pt, nKind) : static_cast<COLORREF>(-1);
}

BOOL CVizoVisualContainerCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    CVizoVisualContainer* c = GetVisualContainer();
    // Only a list view's item change is taken here, and TRUE ends its handling. Other
    // notifications, and this one too when there is no container, go to the base class.
    if (c && pHdr && pHdr->code == LVN_ITEMCHANGED) {
        c->ReservedArgHook(static_cast<int>(pHdr->idFrom));
        // The result pointer is optional.
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    return CVizoBaseVisualCtrl::OnNotify(wParam, lParam, pResult);
}

LRESULT CVizoVisualContainerCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A registered message gets its number at run time, and registration yields 0 on failure. The
    // test for 0 keeps WM_NULL from being taken for it in that case.
    if (message != 0 && message == VIZOMSG_DOVO_ONERASECHILDCONTROLBACKGROUND)
        return OnEraseChildBackground(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    return CVizoBaseVisualCtrl::WindowProc(message, wParam, lParam);
}

// The host answers its own erase without erasing (it paints everything),
// so a child asking for its parent's background would keep its white
// prefill: it gets the fill the container shows around it instead.
BOOL CVizoVisualContainerCtrl::OnEraseChildBackground(HDC hdc, HWND hChild)
{
    CVizoVisualContainer* c = GetVisualContainer();
    // Only a direct child of this window is served, and only when there is a fill to give it.
    // FALSE tells the sender that nothing was painted.
    if (!c || c->GetFillBrush().IsEmpty() || !hdc || !hChild || ::GetParent(hChild) != GetSafeHwnd())
        return FALSE;
    // The rectangle is in the child's own client coordinates and starts at 0, 0, so the device
    // context must be the child's too.
    RECT rect;
    ::GetClientRect(hChild, &rect);
    // FromHandle returns a temporary wrapper that MFC disposes of, so it must not be deleted or
    // kept.
    CDC::FromHandle(hdc)->FillSolidRect(&rect, static_cast<COLORREF>(c->GetFillBrush().GetColor()));
    return TRUE;
}
