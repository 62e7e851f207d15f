/*
 * Keeps the geometry, values, selection and repainting of one object drawn inside a window, and
 * answers accessibility queries for it. A change of rectangle, value or owner stores the new
 * state, marks the object dirty and, on request, repaints through the owner window. Editing
 * depends on the parent container: while that is in edit mode, SetEditMode selects the object and
 * SetTrackingRect builds the handles that HitTest, the cursor choice and OnDrawTrackingRect share.
 * Values live in data objects owned here, and an animated value calls back into the object so that
 * it can repaint.
 */
#include "VizoBaseVisualObject.h"

#include "VizoGestureConfig.h"
#include "VizoGestureManager.h"
#include "VizoGraphicsManager.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualContainer.h"
#include "VizoBaseVisualCtrl.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CVizoBaseVisualObject, CVizoBaseAccessibleObject)

namespace {

// A child id in another variant type, such as VT_EMPTY or VT_I2, does not count as the object
// itself, even if its value would read as 0.
bool IsSelf(const VARIANT& v)
{
    return v.vt == VT_I4 && v.lVal == CHILDID_SELF;
}

// Grows a copy of the rectangle on all four sides, so 10,10,50,30 with an inflate of 2 becomes
// 8,8,52,32 before the conversion to whole pixels.
RECT RedrawBox(const CVizoRect& rect, double inflate)
{
    CVizoRect r(rect);
    r.left -= inflate;
    r.top -= inflate;
    r.right += inflate;
    r.bottom += inflate;
    return static_cast<RECT>(r);
}

// RDW_UPDATENOW makes the repaint synchronous: the window has handled its paint message by the
// time RedrawWindow returns.
constexpr UINT kObjectRedrawFlags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME;

// A layered host repaints through its own layered update.
bool RedrawLayered(CWnd* pWnd)
{
    if ((pWnd->GetExStyle() & WS_EX_LAYERED) == 0)
        return false;
    // A layered window of another class has no UpdateLayered, so FALSE sends the caller on to the
    // ordinary RedrawWindow path.
    auto* pHost = DYNAMIC_DOWNCAST(CVizoBaseVisualCtrl, pWnd);
    if (!pHost)
        return false;
    pHost->UpdateLayered();
    return true;
}

} // namespace

// Add runs while only this base part exists, so virtual calls it makes on the object reach the
// versions of this class. A derived class that needs its own overrides there passes nullptr and
// adds itself from its own constructor, as CVizoDiagramConnector does.
CVizoBaseVisualObject::CVizoBaseVisualObject(CVizoVisualContainer* pContainer)
{
    if (pContainer)
        pContainer->Add(this, TRUE);
}

CVizoBaseVisualObject::~CVizoBaseVisualObject()
{
    RemoveAllData();
}

CVizoRect CVizoBaseVisualObject::ScrolledRect(const CVizoRect& rect) const
{
    return CVizoRect(rect.left - m_ptScrollOffset.x, rect.top - m_ptScrollOffset.y, rect.right - m_ptScrollOffset.x,
                     rect.bottom - m_ptScrollOffset.y);
}

// Returns the previous owner. The object is marked dirty even when the owner stays the same, but
// the repaint is skipped in that case.
CWnd* CVizoBaseVisualObject::SetOwner(CWnd* pWndOwner, BOOL bRedraw)
{
    CWnd* pOld = m_pWndOwner;
    SetDirty(TRUE, FALSE);
    if (pWndOwner == m_pWndOwner)
        return pOld;
    // Without a window handle there is nothing to paint on. The new owner is still stored.
    if (!pWndOwner || !pWndOwner->GetSafeHwnd())
        bRedraw = FALSE;
    m_pWndOwner = pWndOwner;
    if (bRedraw)
        Redraw();
    return pOld;
}

void CVizoBaseVisualObject::SetRect(const CVizoRect& rect, BOOL bRedraw)
{
    CVizoRect rectOld;
    const bool bChanged = rect != m_rect;
    if (bChanged) {
        rectOld = m_rect;
        m_rect = rect;
        // The hook runs after m_rect has its new value, so an override finds the new rectangle in
        // the member and the former one in the argument.
        OnAfterSetRect(rectOld);
        SetDirty(TRUE, FALSE);
    }
    // Selecting again rebuilds the tracking rectangle and the handles from the new m_rect;
    // otherwise they would stay at the old place.
    if (m_bIsSelected)
        SetEditMode(TRUE);
    if (bRedraw) {
        // Redraw covers just the new m_rect, so the area the object has left needs a repaint of
        // its own. An empty old rectangle had nothing on screen.
        if (bChanged && !rectOld.IsRectEmpty())
            RedrawRect(rectOld);
        Redraw();
    }
}

// Returns FALSE only for an index without a data object. A value that cannot be animated is set at
// once and still counts as success.
BOOL CVizoBaseVisualObject::SetValue(double value, int nIndex, UINT uiAnimationTime, BOOL bRedraw)
{
    CVizoVisualDataObject* pData = GetData(nIndex);
    if (!pData)
        return FALSE;
    const double range = GetValueRange(nIndex);
    SetDirty(TRUE, FALSE);
    // The base GetValueRange returns 0, so animation needs a class that overrides it.
    if (uiAnimationTime != 0 && range != 0) {
        // From the last final value, not from what an animation shows now.
        const double start = pData->GetValue();
        // The duration grows with the range of the value: a time of 1000 and a range of 100 give
        // 1000 * 0.0001 * 100 = 10.
        const double duration = uiAnimationTime * 0.0001 * range;
        // A started animation returns without looking at bRedraw, because its value callbacks
        // repaint the object. A negative range, an unchanged value or a refusal by AnimateTo falls
        // through to the direct assignment.
        if (duration > 0 && start != value && std::isfinite(duration) &&
            pData->AnimateTo(start, value, duration, m_nAnimationType))
            return TRUE;
        pData->SetValue(value);
        if (bRedraw)
            Redraw();
        return TRUE;
    }
    pData->SetValue(value);
    if (bRedraw)
        Redraw();
    return TRUE;
}

// The new value is stored before the owner is told, so both the owner's hook and the repaint that
// follows can use it.
void CVizoVisualDataObject::OnAnimationValueChanged(double, double dblNewValue)
{
    m_dblAnimatedValue = dblNewValue;
    if (m_pOwner) {
        m_pOwner->OnAnimationValueChanged(this);
        m_pOwner->Redraw();
    }
}

// The owner's hook comes first, so that whatever it changes is part of the final repaint.
void CVizoVisualDataObject::OnAnimationFinished()
{
    if (m_pOwner) {
        m_pOwner->OnAnimationFinished(this);
        m_pOwner->Redraw();
    }
}

// Clearing the flag causes no repaint, whatever bRedraw says.
void CVizoBaseVisualObject::SetDirty(BOOL bDirty, BOOL bRedraw)
{
    m_bIsDirty = bDirty;
    if (bDirty && bRedraw)
        Redraw();
}

// The mode belongs to the container, so an object without one is not editable.
BOOL CVizoBaseVisualObject::IsEditMode() const
{
    return m_pParentContainer && m_pParentContainer->IsEditMode();
}

// Outside edit mode this changes nothing, not even for bOn FALSE. A selection must therefore be
// cleared before the container leaves edit mode.
BOOL CVizoBaseVisualObject::SetEditMode(BOOL bOn)
{
    if (!IsEditMode())
        return FALSE;
    if (bOn) {
        // The object becomes selected even if the rectangle is refused; the result reports the
        // refusal. The flag is set afterwards, so an override of SetTrackingRect still sees the
        // former selection state here.
        const BOOL bResult = SetTrackingRect(m_rect);
        m_bIsSelected = TRUE;
        return bResult;
    }
    m_rectTracking.SetRectEmpty();
    m_bIsSelected = FALSE;
    m_mapHandles.clear();
    return TRUE;
}

// Stores the rectangle being edited, which may differ from m_rect, and places the handles on its
// corners and side centres. On refusal m_rectTracking keeps its value, but the handles are already
// cleared.
BOOL CVizoBaseVisualObject::SetTrackingRect(const CVizoRect& rect)
{
    CVizoSize sizeMin;
    GetMinSize(sizeMin);
    m_mapHandles.clear();
    // The minimum counts only if both of its dimensions are set. The absolute size allows for a
    // mirrored rectangle: left 50 and right 35 measure 15, which is refused for a minimum width of
    // 20.
    if (sizeMin.cx != 0 && sizeMin.cy != 0 &&
        (sizeMin.cx > std::fabs(rect.right - rect.left) || sizeMin.cy > std::fabs(rect.bottom - rect.top)))
        return FALSE;
    m_rectTracking = rect;
    // The tracking rectangle is kept without handles, so an object of fixed size can still show
    // its outline.
    if (m_dwEditFlags & VIZO_EDIT_NOSIZE)
        return TRUE;
    // A corner handle needs both of its sides to be allowed. With VIZO_EDIT_NO_LEFT_HANDLES alone,
    // three handles go and five remain.
    const DWORD f = m_dwEditFlags;
    const bool noL = (f & VIZO_EDIT_NO_LEFT_HANDLES) != 0, noR = (f & VIZO_EDIT_NO_RIGHT_HANDLES) != 0;
    const bool noT = (f & VIZO_EDIT_NO_TOP_HANDLES) != 0, noB = (f & VIZO_EDIT_NO_BOTTOM_HANDLES) != 0;
    const double mx = (rect.left + rect.right) * 0.5, my = (rect.top + rect.bottom) * 0.5;
    if (!noL && !noT)
        m_mapHandles[VIZO_VISUAL_HT_TOPLEFT] = GetHandleRect(CVizoPoint(rect.left, rect.top));
    if (!noR && !noB)
        m_mapHandles[VIZO_VISUAL_HT_BOTTOMRIGHT] = GetHandleRect(CVizoPoint(rect.right, rect.bottom));
    if (!noR && !noT)
        m_mapHandles[VIZO_VISUAL_HT_TOPRIGHT] = GetHandleRect(CVizoPoint(rect.right, rect.top));
    if (!noL && !noB)
        m_mapHandles[VIZO_VISUAL_HT_BOTTOMLEFT] = GetHandleRect(CVizoPoint(rect.left, rect.bottom));
    if (!noL)
        m_mapHandles[VIZO_VISUAL_HT_LEFT] = GetHandleRect(CVizoPoint(rect.left, my));
    if (!noR)
        m_mapHandles[VIZO_VISUAL_HT_RIGHT] = GetHandleRect(CVizoPoint(rect.right, my));
    if (!noT)
        m_mapHandles[VIZO_VISUAL_HT_TOP] = GetHandleRect(CVizoPoint(mx, rect.top));
    if (!noB)
        m_mapHandles[VIZO_VISUAL_HT_BOTTOM] = GetHandleRect(CVizoPoint(mx, rect.bottom));
    return TRUE;
}

namespace {
// The order in which handles are hit-tested and drawn.
constexpr UINT kHandleOrder[] = {VIZO_VISUAL_HT_BOTTOMRIGHT, VIZO_VISUAL_HT_TOPRIGHT, VIZO_VISUAL_HT_RIGHT,
                                 VIZO_VISUAL_HT_BOTTOMLEFT,  VIZO_VISUAL_HT_TOPLEFT,  VIZO_VISUAL_HT_LEFT,
                                 VIZO_VISUAL_HT_BOTTOM,      VIZO_VISUAL_HT_TOP};
} // namespace

// Returns a handle code, the move or inside code, or VIZO_VISUAL_HT_NONE. The point is compared
// with scrolled positions.
int CVizoBaseVisualObject::HitTest(const CVizoPoint& pt) const
{
    // Handles come before the body because they lie half outside the rectangle and half over it.
    if (m_bIsSelected && !m_mapHandles.empty()) {
        // The first match wins where handles overlap. For an object spanning 100 to 104 on both
        // axes, the point 102,102 lies in the top left and the bottom right handle, and the bottom
        // right one is reported.
        for (UINT code : kHandleOrder) {
            auto it = m_mapHandles.find(code);
            if (it != m_mapHandles.end() && ScrolledRect(it->second).PtInRect(pt))
                return static_cast<int>(code);
        }
    }
    CVizoRect rect(m_rect);
    // m_rect may be mirrored, so a copy is put in order before the containment test.
    rect.Normalize();
    rect = ScrolledRect(rect);
    const double tol = GetHitTestTolerance();
    if (tol > 0) {
        rect.left -= tol;
        rect.top -= tol;
        rect.right += tol;
        rect.bottom += tol;
    }
    if (!rect.PtInRect(pt))
        return VIZO_VISUAL_HT_NONE;
    // The move code does not require a selection: in edit mode an unselected object reports it
    // too, unless VIZO_EDIT_NOMOVE is set.
    return IsEditMode() && (m_dwEditFlags & VIZO_EDIT_NOMOVE) == 0 ? VIZO_VISUAL_HT_MOVE : VIZO_VISUAL_HT_INSIDE;
}

// FALSE means that no cursor was set and the caller may choose one. Opposite handles share a
// cursor since they resize along the same line.
BOOL CVizoBaseVisualObject::OnSetMouseCursor(const CVizoPoint& pt)
{
    LPCWSTR id = nullptr;
    switch (HitTest(pt)) {
    case VIZO_VISUAL_HT_MOVE: id = IDC_SIZEALL; break;
    case VIZO_VISUAL_HT_LEFT:
    case VIZO_VISUAL_HT_RIGHT: id = IDC_SIZEWE; break;
    case VIZO_VISUAL_HT_TOP:
    case VIZO_VISUAL_HT_BOTTOM: id = IDC_SIZENS; break;
    case VIZO_VISUAL_HT_TOPLEFT:
    case VIZO_VISUAL_HT_BOTTOMRIGHT: id = IDC_SIZENWSE; break;
    case VIZO_VISUAL_HT_TOPRIGHT:
    case VIZO_VISUAL_HT_BOTTOMLEFT: id = IDC_SIZENESW; break;
    default: return FALSE;
    }
    ::SetCursor(::LoadCursorW(nullptr, id));
    return TRUE;
}

void CVizoBaseVisualObject::OnDrawTrackingRect(CVizoGraphicsManager* pGM, const CVizoBrush& brOutline,
                                               const CVizoBrush& brFill)
{
    if (!pGM || m_rectTracking.IsRectEmpty())
        return;
    // The frame goes first so that the handles are painted over it.
    pGM->DrawRectangle(ScrolledRect(m_rectTracking), brOutline, 1.0);
    for (UINT code : kHandleOrder) {
        auto it = m_mapHandles.find(code);
        if (it == m_mapHandles.end())
            continue;
        const CVizoRect r = ScrolledRect(it->second);
        const bool bCorner = code == VIZO_VISUAL_HT_TOPLEFT || code == VIZO_VISUAL_HT_TOPRIGHT ||
                             code == VIZO_VISUAL_HT_BOTTOMLEFT || code == VIZO_VISUAL_HT_BOTTOMRIGHT;
        if (bCorner) {
            // The circle fills the handle box, with a radius of 4 for the usual box of 8, while
            // hit testing uses the whole square.
            const CVizoEllipse e(r.CenterPoint(), r.Width() / 2, r.Height() / 2);
            pGM->FillEllipse(e, brFill);
            pGM->DrawEllipse(e, brOutline, 1.0);
        } else {
            pGM->FillRectangle(r, brFill);
            pGM->DrawRectangle(r, brOutline, 1.0);
        }
    }
}

// Repaints the current rectangle before returning, unless AllowRedraw has switched this off.
void CVizoBaseVisualObject::Redraw()
{
    if (!m_bIsRedrawAllowed || !m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return;
    if (RedrawLayered(m_pWndOwner))
        return;
    // The margin of 2 takes in outline pixels that fall just outside the rectangle.
    const RECT rc = RedrawBox(ScrolledRect(m_rect), 2);
    m_pWndOwner->RedrawWindow(&rc, nullptr, kObjectRedrawFlags);
}

// Repaints a given area at once, without the margin that Redraw adds.
void CVizoBaseVisualObject::RedrawRect(const CVizoRect& rect)
{
    if (rect.IsRectEmpty() || !m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return;
    if (RedrawLayered(m_pWndOwner))
        return;
    const RECT rc = static_cast<RECT>(rect);
    m_pWndOwner->RedrawWindow(&rc, nullptr, kObjectRedrawFlags);
}

void CVizoBaseVisualObject::PostNotification(UINT nValue)
{
    if (!m_pWndOwner || !m_pWndOwner->GetSafeHwnd() || m_rect.IsRectEmpty())
        return;
    // Posting returns immediately; the owner gets the message, with nValue as its WPARAM, when its
    // queue is processed.
    m_pWndOwner->PostMessage(VIZOMSG_DOVO_POSTREDRAW, nValue, 0);
}

void CVizoBaseVisualObject::Invalidate()
{
    InvalidateRect(m_rect);
}

// Marks the area for a later paint message. Several calls can be gathered this way into one paint,
// which UpdateOwner then forces.
void CVizoBaseVisualObject::InvalidateRect(const CVizoRect& rect)
{
    if (rect.IsRectEmpty() || !m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return;
    const RECT rc = static_cast<RECT>(rect);
    m_pWndOwner->InvalidateRect(&rc, TRUE);
}

void CVizoBaseVisualObject::UpdateOwner()
{
    if (m_pWndOwner && m_pWndOwner->GetSafeHwnd())
        m_pWndOwner->UpdateWindow();
}

void CVizoBaseVisualObject::GetMinSize(CVizoSize& size)
{
    // A zero size means no minimum, as SetTrackingRect skips its check for it.
    size = CVizoSize();
}

// Copies settings, rectangle and values. The owner window, the parent container and the tracking
// rectangle of the target stay as they are, and the target ends up dirty, unselected and not
// hovered.
void CVizoBaseVisualObject::CopyFrom(const CVizoBaseVisualObject& src)
{
    // Copying onto itself would lose the values, because RemoveAllData would empty the source as
    // well.
    if (&src == this)
        return;
    m_bIsDirty = TRUE;
    m_bIsSelected = FALSE;
    m_bIsHovered = FALSE;
    m_nID = src.m_nID;
    m_bIsInteractive = src.m_bIsInteractive;
    m_nSecondValue = src.m_nSecondValue;
    m_nAnimationType = src.m_nAnimationType;
    m_bIsVisible = src.m_bIsVisible;
    m_rect = src.m_rect;
    m_bIsAutoDestroy = src.m_bIsAutoDestroy;
    m_bCacheImage = src.m_bCacheImage;
    m_dwEditFlags = src.m_dwEditFlags;
    m_sizeScaleRatio = src.m_sizeScaleRatio;
    m_nColorTheme = src.m_nColorTheme;
    RemoveAllData();
    for (const CVizoVisualDataObject* pData : src.m_arData)
        AddData(pData->CreateCopy());
}

// Takes ownership: the pointer must come from new, must not be added twice and must not be deleted
// by the caller. The result is the index for GetData and SetValue, or -1 for null.
int CVizoBaseVisualObject::AddData(CVizoVisualDataObject* pData)
{
    if (!pData)
        return -1;
    pData->SetOwner(this);
    m_arData.push_back(pData);
    return static_cast<int>(m_arData.size()) - 1;
}

void CVizoBaseVisualObject::RemoveAllData()
{
    for (CVizoVisualDataObject* pData : m_arData)
        delete pData;
    m_arData.clear();
}

CVizoVisualDataObject* CVizoBaseVisualObject::GetData(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arData.size()))
        return nullptr;
    return m_arData[static_cast<size_t>(nIndex)];
}

// An invalid index gives 0.0, which cannot be told from a stored zero; GetData makes the
// difference visible.
double CVizoBaseVisualObject::GetValue(int nIndex) const
{
    const CVizoVisualDataObject* pData = GetData(nIndex);
    return pData ? pData->GetValue() : 0.0;
}

void CVizoBaseVisualObject::SetScaleRatio(const CVizoSize& sizeScaleRatio)
{
    if (sizeScaleRatio == m_sizeScaleRatio)
        return;
    const CVizoSize old = m_sizeScaleRatio;
    // The new ratio is in place before the hook runs, so an override can derive the factor as new
    // divided by old.
    m_sizeScaleRatio = sizeScaleRatio;
    OnScaleRatioChanged(old);
}

// Gives one factor for things such as line widths that have no direction of their own: ratios of
// 1.5 and 2.0 yield 1.75.
double CVizoBaseVisualObject::GetScaleRatioMid() const
{
    if (m_sizeScaleRatio.cx == m_sizeScaleRatio.cy)
        return m_sizeScaleRatio.cx;
    return (m_sizeScaleRatio.cx + m_sizeScaleRatio.cy) * 0.5;
}

void CVizoBaseVisualObject::UpdateGestureConfig()
{
    if (!m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return;
    CVizoGestureConfig config;
    // The configuration is applied to the whole owner window, not to the area of this object. The
    // base GetGestureConfig returns FALSE, which leaves the window's settings alone.
    if (GetGestureConfig(&config))
        VIZOGetGestureManager().SetGestureConfig(m_pWndOwner->GetSafeHwnd(), config);
}

// Accessibility

HRESULT CVizoBaseVisualObject::get_accParent(IDispatch** ppdispParent)
{
    if (!ppdispParent)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    if (!m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return S_FALSE;
    // The parent reported is the accessible object of the window above the owner window.
    HWND hParent = ::GetParent(m_pWndOwner->GetSafeHwnd());
    IAccessible* pParent = nullptr;
    // The call returns an interface that already holds a reference. It passes to the caller, who
    // has to release it.
    if (!hParent || FAILED(AccessibleObjectFromWindow(hParent, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                      reinterpret_cast<void**>(&pParent))) ||
        !pParent)
        return S_FALSE;
    *ppdispParent = pParent;
    return S_OK;
}

HRESULT CVizoBaseVisualObject::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName)
        return E_INVALIDARG;
    // Only the object itself has a name here. The string returned below is a new BSTR that the
    // caller must free.
    if (!IsSelf(varChild))
        return S_FALSE;
    *pszName = SysAllocString(static_cast<LPCWSTR>(m_strName));
    return S_OK;
}

HRESULT CVizoBaseVisualObject::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue)
        return E_INVALIDARG;
    *pszValue = nullptr;
    // A value of exactly zero is reported as no value at all.
    if (!IsSelf(varChild) || m_arData.empty() || GetValue(0) == 0.0)
        return S_FALSE;
    CString str;
    // The format gives six decimals, so 2.5 is read as 2.500000.
    str.Format(L"%f", GetValue(0));
    *pszValue = SysAllocString(static_cast<LPCWSTR>(str));
    return S_OK;
}

HRESULT CVizoBaseVisualObject::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    pvarRole->vt = VT_I4;
    // An interactive object is announced as a button, a passive one as a pane.
    pvarRole->lVal = m_bIsInteractive ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_PANE;
    return S_OK;
}

HRESULT CVizoBaseVisualObject::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    long state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (!m_bIsInteractive)
        state |= STATE_SYSTEM_READONLY;
    // Selection is an editing state, so it is reported only while the container is in edit mode.
    // It is also reported as focus.
    if (m_bIsSelected && IsEditMode())
        state |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
    pvarState->vt = VT_I4;
    pvarState->lVal = state;
    return S_OK;
}

HRESULT CVizoBaseVisualObject::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (!pszDefaultAction)
        return E_INVALIDARG;
    *pszDefaultAction = nullptr;
    // Only interactive objects offer an action; for others the result stays null.
    if (!IsSelf(varChild) || !m_bIsInteractive)
        return S_FALSE;
    *pszDefaultAction = SysAllocString(L"Open");
    return S_OK;
}

// All four outputs are required. Unlike the other queries, a child id of the wrong type is an
// invalid argument here; a different child id still gives S_FALSE.
HRESULT CVizoBaseVisualObject::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal != CHILDID_SELF || !m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return S_FALSE;
    RECT rc = static_cast<RECT>(m_rect);
    // Accessibility clients expect screen coordinates, while m_rect is relative to the client area
    // of the owner.
    m_pWndOwner->ClientToScreen(&rc);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.right - rc.left;
    *pcyHeight = rc.bottom - rc.top;
    return S_OK;
}

// The coordinates are ignored and the answer is the object itself, so the caller must already have
// picked this object by its position.
HRESULT CVizoBaseVisualObject::accHitTest(long, long, VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_INVALIDARG;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}
