/*
 * Implements the draggable bar that sizes docked panes, either as the default slider of a docked
 * group or as an inner slider between panes. A default slider creates and owns the container
 * manager that holds the group's panes; most group operations here pass through to that manager
 * and then bring the slider's visibility up to date. A drag runs from OnLButtonDown through
 * OnMouseMove to StopTracking, which moves the slider on button up and drops the drag on cancel.
 * The track rectangles are kept in screen coordinates, with m_bCaptured marking a drag in
 * progress. The object deletes itself after its window, so a call that may destroy an emptied
 * group must be the last use of the slider.
 */
#include "VizoSlider.h"

#include "VizoBarContainer.h"
#include "VizoBarContainerManager.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMiniFrameWnd.h"
#include "VizoRecentDockInfo.h"
#include "VizoSDPlaceMarkerWnd.h"
#include "VizoTreeLayout.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNCREATE(CVizoSlider, CVizoBaseControlBar)

int CVizoSlider::m_nDefaultWidth = 6;
// In unscaled pixels; OnMouseMove scales it by the DPI before use.
int CVizoSlider::m_nDragMargin = 25;
// Null selects the stock manager class. CreateEx also falls back to it when the class set here is
// not derived from CVizoBarContainerManager.
CRuntimeClass* CVizoSlider::m_pContainerManagerRTC = nullptr;
CRuntimeClass* CVizoSlider::m_pSliderRTC = nullptr;

BEGIN_MESSAGE_MAP(CVizoSlider, CVizoBaseControlBar)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

// Gives null for a missing or windowless site and also when the site's manager is of another
// class, so callers test the result.
CVizoDockManager* SliderDockManager(CWnd* pSite)
{
    if (pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
        return nullptr;
    return dynamic_cast<CVizoDockManager*>(VIZOGetGlobalUtils().GetDockManager(pSite));
}

} // namespace

CVizoSlider::CVizoSlider(BOOL bDefaultSlider, CWnd* pParent)
{
    Init(bDefaultSlider, pParent);
}

CVizoSlider::~CVizoSlider() = default;

// Resets every drag and group field, and clears the manager pointer without freeing anything, so
// it belongs before CreateEx. The parent is kept because Serialize has to create the window itself
// when loading.
void CVizoSlider::Init(BOOL bDefaultSlider, CWnd* pParent)
{
    m_nID = -1;
    m_dwSliderStyle = 0;
    m_nWidth = 0;
    m_bCaptured = FALSE;
    m_bDefaultSlider = bDefaultSlider;
    m_bAutoHideMode = FALSE;
    m_nMinOffset = m_nMaxOffset = 0;
    m_nStep = -1;
    m_rectLastDragRect.SetRectEmpty();
    m_rectDragBounds.SetRectEmpty();
    m_pWndTrack = nullptr;
    m_pContainerManager = nullptr;
    m_pParentWndForSerialize = pParent;
}

CVizoSlider* CVizoSlider::CreateSliderObject(BOOL bDefaultSlider, CWnd* pOwner)
{
    CVizoSlider* pSlider = nullptr;
    // A replacement class that is not a slider, or whose object cannot be created, gives way to
    // the stock slider.
    if (m_pSliderRTC != nullptr && m_pSliderRTC->IsDerivedFrom(RUNTIME_CLASS(CVizoSlider)))
        pSlider = static_cast<CVizoSlider*>(m_pSliderRTC->CreateObject());
    if (pSlider == nullptr)
        pSlider = new CVizoSlider;
    pSlider->Init(bDefaultSlider, pOwner);
    return pSlider;
}

// ---- creation ----

BOOL CVizoSlider::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CVizoSlider::CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                           CCreateContext* pContext)
{
    // The id, style and width are recorded before the window exists, since the manager is created
    // first and is handed this slider.
    m_nID = static_cast<int>(nID);
    m_dwSliderStyle = dwStyle;
    const CRect r(rect);
    // The thickness is the extent across the bar: a vertical slider of 6 x 300 has a width of 6.
    // With neither orientation bit the old value stays.
    if (dwStyle & SLIDER_VERTICAL)
        m_nWidth = r.Width();
    else if (dwStyle & SLIDER_HORIZONTAL)
        m_nWidth = r.Height();
    // An inner slider gets no manager here; m_pContainerManager stays as it was.
    if (m_bDefaultSlider && m_pContainerManager == nullptr) {
        CRuntimeClass* pRTC = m_pContainerManagerRTC;
        CObject* pObject = nullptr;
        if (pRTC != nullptr && pRTC->IsDerivedFrom(RUNTIME_CLASS(CVizoBarContainerManager)))
            pObject = pRTC->CreateObject();
        m_pContainerManager =
            pObject != nullptr ? static_cast<CVizoBarContainerManager*>(pObject) : new CVizoBarContainerManager;
        m_pContainerManager->Create(pParentWnd, this);
    }
    // The dock site is the frame, since that is where SliderDockManager looks up the dock manager.
    if (pParentWnd != nullptr)
        m_pDockSite = pParentWnd->IsFrameWnd() ? pParentWnd : pParentWnd->GetParentFrame();
    const CStringW strClass = VIZOGetGlobalData().RegisterWindowClass(L"VIZOSlider");
    // The orientation bits belong to this class and would be read by Windows as ordinary window
    // style bits, so they are taken out. They live on in m_dwSliderStyle.
    const DWORD dwWndStyle = (dwStyle & ~static_cast<DWORD>(SLIDER_HORIZONTAL | SLIDER_VERTICAL)) | WS_CHILD |
                             WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CWnd::CreateEx(dwStyleEx, strClass, nullptr, dwWndStyle, r, pParentWnd, nID, pContext);
}

int CVizoSlider::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CVizoBaseControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    return 0;
}

// ---- overrides ----

BOOL CVizoSlider::CanBeDetached() const
{
    return m_pContainerManager != nullptr ? m_pContainerManager->CanBeDetached() : TRUE;
}

CSize CVizoSlider::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    CRect rect;
    if (GetSafeHwnd() != nullptr)
        GetWindowRect(&rect);
    CSize size = rect.Size();
    if (m_pContainerManager != nullptr) {
        CRect rectRoot;
        m_pContainerManager->GetRootRect(rectRoot);
        size += rectRoot.Size();
    }
    return size;
}

// ---- the group ----

void CVizoSlider::AddControlBar(CVizoDockingControlBar* pBar)
{
    if (m_pContainerManager == nullptr)
        return;
    m_pContainerManager->AddControlBar(pBar);
    CheckVisibility();
}

CVizoDockingControlBar* CVizoSlider::AddRecentControlBar(CVizoDockingControlBar* pBar)
{
    if (m_pContainerManager == nullptr || pBar == nullptr)
        return nullptr;
    CVizoRecentDockInfo& info = pBar->GetRecentDockInfo();
    // The place in the split layout is tried before the tab group. If neither is remembered, null
    // tells the caller that the bar was not added.
    CVizoBarContainer* pTarget = info.GetRecentContainer(TRUE);
    if (pTarget == nullptr)
        pTarget = info.GetRecentTabContainer(TRUE);
    if (pTarget == nullptr)
        return nullptr;
    CVizoDockingControlBar* pResult = m_pContainerManager->AddRecentControlBar(pBar, pTarget);
    CheckVisibility();
    return pResult;
}

BOOL CVizoSlider::InsertControlBar(CVizoDockingControlBar* pBarToInsert, CVizoDockingControlBar* pTargetBar,
                                   DWORD dwAlignment, LPCRECT /*lpRect*/)
{
    if (m_pContainerManager == nullptr)
        return FALSE;
    const BOOL bResult = m_pContainerManager->InsertControlBar(pBarToInsert, pTargetBar, dwAlignment);
    CheckVisibility();
    return bResult;
}

BOOL CVizoSlider::ReplaceControlBar(CVizoDockingControlBar* pBarOld, CVizoDockingControlBar* pBarNew)
{
    if (m_pContainerManager == nullptr)
        return FALSE;
    // The new bar learns its group's slider before it takes the old one's place. The call reports
    // TRUE whenever there is a manager, whatever the swap did.
    if (pBarNew != nullptr)
        pBarNew->SetDefaultSlider(GetSafeHwnd());
    m_pContainerManager->ReplaceControlBar(pBarOld, pBarNew);
    CheckVisibility();
    return TRUE;
}

void CVizoSlider::RemoveControlBar(CVizoDockingControlBar* pBar)
{
    if (m_pContainerManager == nullptr)
        return;
    m_pContainerManager->RemoveControlBar(pBar);
    CVizoDockManager* pDockManager = SliderDockManager(m_pDockSite);
    if (pDockManager != nullptr && pBar != nullptr)
        pDockManager->RemoveControlBarFromDockManager(pBar, FALSE, FALSE, m_bAutoHideMode);
    // A removed bar may still name this slider as the place to return to. The empty slider is then
    // kept and merely hidden.
    const BOOL bNamedRecent = pBar != nullptr && pBar->GetRecentDockInfo().GetRecentDefaultSlider() == this;
    if (m_pContainerManager->IsEmpty() && m_pContainerManager->GetTotalRefCount() == 0 && !bNamedRecent) {
        // This can delete the slider, so nothing may follow but the return.
        DestroyEmptyGroupSlider();
        return;
    }
    // CheckVisibility returns FALSE without touching the window for an inner or auto-hide slider,
    // so the hide is done here too.
    if (!CheckVisibility() && GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
}

// Splits the group's screen rectangle into the slider strip and the room for the panes. The strip
// lies on the edge away from the docked side: with left alignment, a width of 6 and a group from 0
// to 206, the panes get 0 to 200 and the slider 200 to 206.
HDWP CVizoSlider::RepositionDefaultSlider(CRect rectGroup, HDWP& hdwp)
{
    CRect rectSlider = rectGroup, rectContainer = rectGroup;
    switch (GetCurrentAlignment() & 0xF000) {
    case AlignLeft:
        rectSlider.left = rectGroup.right - m_nWidth;
        rectContainer.right = rectSlider.left;
        break;
    case AlignTop:
        rectSlider.top = rectGroup.bottom - m_nWidth;
        rectContainer.bottom = rectSlider.top;
        break;
    case AlignRight:
        rectSlider.right = rectGroup.left + m_nWidth;
        rectContainer.left = rectSlider.right;
        break;
    case AlignBottom:
        rectSlider.bottom = rectGroup.top + m_nWidth;
        rectContainer.top = rectSlider.bottom;
        break;
    default:
        break;
    }
    // The group comes in screen coordinates, while child windows are placed in those of their
    // parent.
    if (CWnd* pParent = GetParent()) {
        pParent->ScreenToClient(&rectSlider);
        pParent->ScreenToClient(&rectContainer);
    }
    // Deferring a move can return a different handle, so the newest one is passed on and also
    // handed back to the caller.
    hdwp = MoveBarWindow(rectSlider, TRUE, hdwp);
    if (m_pContainerManager != nullptr)
        m_pContainerManager->ResizeRoot(rectContainer, hdwp);
    return hdwp;
}

BOOL CVizoSlider::InsertContainerManager(CVizoDockingControlBar* pTargetBar,
                                         CVizoBarContainerManager& barContainerManager, DWORD dwAlignment)
{
    if (m_pContainerManager == nullptr)
        return FALSE;
    const BOOL bResult = m_pContainerManager->InsertContainerManager(pTargetBar, dwAlignment, barContainerManager, TRUE);
    CheckVisibility();
    return bResult;
}

BOOL CVizoSlider::AddContainerManager(CVizoBarContainerManager& barContainerManager, BOOL bOuterEdge)
{
    if (m_pContainerManager == nullptr)
        return FALSE;
    const BOOL bResult = m_pContainerManager->AddContainerManager(barContainerManager, bOuterEdge);
    CheckVisibility();
    return bResult;
}

// Shows or hides a default slider to match its root container. FALSE can mean either that the
// group is hidden or that the call did not apply, as for an inner slider, auto-hide mode or a
// missing window.
BOOL CVizoSlider::CheckVisibility()
{
    if (!m_bDefaultSlider || m_bAutoHideMode || m_pContainerManager == nullptr || GetSafeHwnd() == nullptr)
        return FALSE;
    const BOOL bVisible = m_pContainerManager->IsRootVisible();
    ShowWindow(bVisible ? SW_SHOW : SW_HIDE);
    return bVisible;
}

void CVizoSlider::OnShowControlBar(CVizoDockingControlBar* pBar, BOOL bShow)
{
    if (m_pContainerManager == nullptr || m_bAutoHideMode)
        return;
    const BOOL bAnyVisible = m_pContainerManager->OnShowControlBar(pBar, bShow);
    // Hiding one bar leaves the slider up as long as the manager reports another visible one.
    if (GetSafeHwnd() != nullptr)
        ShowWindow(bShow || bAnyVisible ? SW_SHOW : SW_HIDE);
    if (!bShow) {
        BOOL bLeftBar = FALSE;
        if (CVizoBarContainer* pNode = m_pContainerManager->FindContainer(pBar, bLeftBar))
            pNode->OnShowControlBar(pBar, FALSE);
    }
}

BOOL CVizoSlider::HasFloatableBar()
{
    return m_pContainerManager != nullptr && m_pContainerManager->CanFloat();
}

BOOL CVizoSlider::CalcExpectedDockedRect(CWnd* pWndToDock, CPoint ptMouse, CRect& rectResult, BOOL& bDrawTab,
                                         CVizoDockingControlBar** ppTargetBar)
{
    // The outputs are cleared first, so that each early return leaves an empty rectangle, no tab
    // and no target.
    rectResult.SetRectEmpty();
    bDrawTab = FALSE;
    if (ppTargetBar != nullptr)
        *ppTargetBar = nullptr;
    if (m_pContainerManager == nullptr)
        return FALSE;
    // A side marker of the central group names the side of the pane under
    // it; the pane's edges do not.
    CVizoDockManager* pDockManager = SliderDockManager(m_pDockSite);
    // Without a dock manager the marker counts as -1, which leads to the general calculation at
    // the end.
    const int nMarker = pDockManager != nullptr ? pDockManager->GetHighlightedSmartMarker() : -1;
    // Markers 4 to 7 index the table after subtracting 4: marker 5 gives entry 1, the right side.
    // Other markers take the general path.
    if (nMarker >= 4 && nMarker <= 7 && pWndToDock != nullptr) {
        static const DWORD kSliderMarkerSides[4] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP,
                                                    CBRS_ALIGN_BOTTOM};
        BOOL bTabArea = FALSE;
        BOOL bCaption = FALSE;
        auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar,
                                       m_pContainerManager->ControlBarFromPoint(ptMouse, 0, TRUE, bTabArea, bCaption));
        CWnd* pDragged = pWndToDock;
        // A floating frame stands for the bar inside it; the bar is what the target pane has to
        // accept.
        if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, pWndToDock))
            pDragged = pMiniFrame->GetControlBar();
        auto* pDraggedBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pDragged);
        // With a side marker lit there is no fallback: no pane under the mouse, a drop on itself
        // or a refusing pane means no docking place.
        if (pPane == nullptr || pDraggedBar == nullptr || pPane == pDraggedBar || !pPane->CanAcceptBar(pDraggedBar))
            return FALSE;
        CRect rectDragged, rectTarget;
        pWndToDock->GetWindowRect(&rectDragged);
        // The preview uses the size the bar would have when docked, not that of its floating
        // frame.
        if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, pWndToDock))
            rectDragged = CRect(rectDragged.TopLeft(), pMiniFrame->GetDockedSize());
        pPane->GetWindowRect(&rectTarget);
        if (!m_pContainerManager->CalcDockRect(rectDragged, rectTarget, kSliderMarkerSides[nMarker - 4], rectResult))
            return FALSE;
        if (ppTargetBar != nullptr)
            *ppTargetBar = pPane;
        return TRUE;
    }
    CWnd* pTarget = nullptr;
    const BOOL bResult =
        CVizoGlobalUtils::CalcDockRect(m_pContainerManager, pWndToDock, ptMouse, rectResult, bDrawTab, pTarget);
    if (ppTargetBar != nullptr)
        *ppTargetBar = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pTarget);
    return bResult;
}

void CVizoSlider::ReleaseIfEmpty()
{
    // Besides holding no bars, the manager must have a total reference count of zero before the
    // group may go.
    if (m_pContainerManager == nullptr || !m_pContainerManager->IsEmpty() ||
        m_pContainerManager->GetTotalRefCount() != 0)
        return;
    DestroyEmptyGroupSlider();
}

void CVizoSlider::DestroyEmptyGroupSlider()
{
    // The handle is copied first, because the dock manager's call can destroy the window and with
    // it this object. After that call only the local copy is used.
    const HWND hWnd = GetSafeHwnd();
    if (CVizoDockManager* pDockManager = SliderDockManager(m_pDockSite))
        pDockManager->RemoveControlBarFromDockManager(this, TRUE, FALSE, m_bAutoHideMode);
    // A slider its dock manager does not list still goes with its group.
    if (hWnd != nullptr && ::IsWindow(hWnd))
        ::DestroyWindow(hWnd);
}

CVizoBarContainer* CVizoSlider::FindContainer(CVizoDockingControlBar* pBar, BOOL& bLeftBar)
{
    bLeftBar = FALSE;
    return m_pContainerManager != nullptr ? m_pContainerManager->FindContainer(pBar, bLeftBar) : nullptr;
}

CVizoDockingControlBar* CVizoSlider::FindBarByID(UINT nID)
{
    return m_pContainerManager != nullptr ? m_pContainerManager->FindTabbedBarByID(nID) : nullptr;
}

void CVizoSlider::GetVisibleBars(CObList& lstBars)
{
    if (m_pContainerManager == nullptr)
        return;
    // CollectVisible also gathers sliders; that list is needed for the call and then dropped.
    CObList lstSliders;
    m_pContainerManager->CollectVisible(lstBars, lstSliders);
}

CVizoDockingControlBar* CVizoSlider::GetFirstControlBar() const
{
    return m_pContainerManager != nullptr
               ? DYNAMIC_DOWNCAST(CVizoDockingControlBar, m_pContainerManager->GetFirstControlBar())
               : nullptr;
}

void CVizoSlider::GetRootContainerRect(CRect& rect)
{
    rect.SetRectEmpty();
    if (m_pContainerManager != nullptr)
        m_pContainerManager->GetRootRect(rect);
}

void CVizoSlider::StoreRecentDockInfo(CVizoDockingControlBar* pBar)
{
    if (m_pContainerManager != nullptr)
        m_pContainerManager->StoreRecentDockInfo(pBar);
}

void CVizoSlider::StoreRecentTabRelation(CVizoDockingControlBar* pRecentBar, CVizoDockingControlBar* pTabbedBar)
{
    if (m_pContainerManager == nullptr || pRecentBar == nullptr)
        return;
    BOOL bLeftBar = FALSE;
    // Records the container that now holds the tabbed bar as the recent place of the other bar.
    // Nothing is stored if the tabbed bar is not in this group.
    if (CVizoBarContainer* pNode = m_pContainerManager->FindContainer(pTabbedBar, bLeftBar))
        pRecentBar->GetRecentDockInfo().StoreDockInfo(pNode, pTabbedBar);
}

// ---- moving ----

void CVizoSlider::MoveSlider(CSize& sizeOffset, BOOL /*bAdjustLayout*/)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    // The target rectangle is worked out from the position before the move, since the manager and
    // the frame layout below may shift windows.
    GetWindowRect(&rect);
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->ScreenToClient(&rect);
    int nDelta = 0;
    if (m_dwSliderStyle & SLIDER_VERTICAL) {
        nDelta = sizeOffset.cx;
        // In a mirrored parent the client x axis runs from right to left, so a screen offset of
        // +10 becomes -10.
        if (pParent != nullptr && (pParent->GetExStyle() & WS_EX_LAYOUTRTL))
            nDelta = -nDelta;
        rect.OffsetRect(nDelta, 0);
    } else if (m_dwSliderStyle & SLIDER_HORIZONTAL) {
        nDelta = sizeOffset.cy;
        rect.OffsetRect(0, nDelta);
    } else {
        return;
    }
    // The user's extent replaces one a small frame cut.
    m_nWantedExtent = 0;
    // 50 is just a starting size; the structure grows when more windows are deferred.
    HDWP hdwp = ::BeginDeferWindowPos(50);
    if (m_pContainerManager != nullptr)
        m_pContainerManager->OnMoveSlider(this, 0, nDelta, hdwp);
    // The deferred moves are carried out before the frame recalculates, so that the layout sees
    // the new pane sizes.
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    RecalcParentFrameLayout(FALSE);
    // Puts the slider at the target rectangle after the layout pass.
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Ends a drag for button up and cancel alike. Without a drag it does nothing, which also stops the
// nested call that releasing the capture can cause.
void CVizoSlider::StopTracking(BOOL bMoveSlider)
{
    if (!m_bCaptured)
        return;
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    // Taken while the window still stands at its old place: a slider at left 200 tracked to 260
    // gives an offset of 60, 0.
    CSize sizeOffset(m_rectLastDragRect.left - rectWnd.left, m_rectLastDragRect.top - rectWnd.top);
    if (m_pWndTrack != nullptr) {
        CVizoSDPlaceMarkerWnd* pTrack = m_pWndTrack;
        m_pWndTrack = nullptr;
        // The marker was created with auto-delete, so destroying its window also frees it; only
        // one without a window is deleted directly.
        if (pTrack->GetSafeHwnd() != nullptr)
            pTrack->DestroyWindow();
        else
            delete pTrack;
    }
    // The flag goes first: losing the capture sends cancel mode back here.
    m_bCaptured = FALSE;
    if (bMoveSlider)
        MoveSlider(sizeOffset);
    m_rectLastDragRect.SetRectEmpty();
    // On a cancel the capture may already belong to another window, which must keep it.
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    // Undoes the TRUE set when the drag began.
    if (m_pContainerManager != nullptr)
        m_pContainerManager->SetControlBarsFlag(FALSE);
}

// ---- messages ----

BOOL CVizoSlider::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CVizoSlider::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rectClient;
    GetClientRect(&rectClient);
    CDC dcMem;
    CBitmap bmp;
    // The bar is drawn off screen and copied in one step to avoid flicker. The minimum of 1 keeps
    // the bitmap valid when the client area is empty.
    if (dcMem.CreateCompatibleDC(&dcPaint) &&
        bmp.CreateCompatibleBitmap(&dcPaint, std::max(1, rectClient.Width()), std::max(1, rectClient.Height()))) {
        CBitmap* pOld = dcMem.SelectObject(&bmp);
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            pVM->OnDrawDockingSlider(&dcMem, this, rectClient, m_bAutoHideMode);
        dcPaint.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dcMem, 0, 0, SRCCOPY);
        // The bitmap must be out of the DC before its destructor runs, as GDI does not delete a
        // selected bitmap.
        dcMem.SelectObject(pOld);
    } else if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
        // Without a memory bitmap the bar is drawn straight to the window.
        pVM->OnDrawDockingSlider(&dcPaint, this, rectClient, m_bAutoHideMode);
    }
}

BOOL CVizoSlider::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CVizoBaseControlBar::OnSetCursor(pWnd, nHitTest, message);
    if (m_dwSliderStyle & SLIDER_VERTICAL)
        ::SetCursor(CVizoGlobalUtils::GetSizeCursor(FALSE));
    else if (m_dwSliderStyle & SLIDER_HORIZONTAL)
        ::SetCursor(CVizoGlobalUtils::GetSizeCursor(TRUE));
    // TRUE ends the cursor handling, so the default processing does not put the class cursor back.
    return TRUE;
}

void CVizoSlider::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_bCaptured) {
        m_bCaptured = TRUE;
        SetCapture();
        CRect rectWnd;
        // Screen coordinates, because the marker is a popup and OnMouseMove reads the cursor in
        // the same system.
        GetWindowRect(&rectWnd);
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        m_pWndTrack = new CVizoSDPlaceMarkerWnd(CVizoSDPlaceMarkerWnd::modeRect, gd.m_clrBarDkShadow, 255);
        if (!m_pWndTrack->Create(rectWnd, this, TRUE)) {
            // No feedback then; the drag still follows the mouse.
            delete m_pWndTrack;
            m_pWndTrack = nullptr;
        }
        m_rectLastDragRect = rectWnd;
        m_rectDragBounds = rectWnd;
        if (m_pContainerManager != nullptr) {
            // The limits are offsets from the present position. For a vertical slider at 200 to
            // 206, limits of -150 and 300 give bounds from 50 to 506.
            m_pContainerManager->GetSliderLimits(this, m_nMinOffset, m_nMaxOffset, m_nStep);
            if (IsHorizontal()) {
                m_rectDragBounds.top = rectWnd.top + m_nMinOffset;
                m_rectDragBounds.bottom = rectWnd.bottom + m_nMaxOffset;
            } else {
                m_rectDragBounds.left = rectWnd.left + m_nMinOffset;
                m_rectDragBounds.right = rectWnd.right + m_nMaxOffset;
            }
            m_pContainerManager->SetControlBarsFlag(TRUE);
        }
    }
    CVizoBaseControlBar::OnLButtonDown(nFlags, point);
}

void CVizoSlider::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bCaptured) {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        // The cursor comes from GetCursorPos because the point passed in is in client coordinates,
        // while the track rectangles are in screen ones.
        const int nMargin = CVizoGlobalUtils::ScaleByDPI(m_nDragMargin);
        const CRect rect = CVizoTreeLayout::TrackRect(m_rectLastDragRect, m_rectDragBounds, ptCursor,
                                                      (m_dwSliderStyle & SLIDER_VERTICAL) != 0, m_nWidth, nMargin);
        if (m_pWndTrack != nullptr && m_pWndTrack->GetSafeHwnd() != nullptr)
            m_pWndTrack->SetWindowPos(nullptr, rect.left, rect.top, 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // Kept even without a marker: the next step starts from it and StopTracking derives the
        // final offset from it.
        m_rectLastDragRect = rect;
    }
    CVizoBaseControlBar::OnMouseMove(nFlags, point);
}

void CVizoSlider::OnLButtonUp(UINT nFlags, CPoint point)
{
    StopTracking(TRUE);
    ::Sleep(20);
    CVizoBaseControlBar::OnLButtonUp(nFlags, point);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoSlider::OnCancelMode()
{
    // A cancelled drag leaves the slider and the panes where they were.
    StopTracking(FALSE);
    CVizoBaseControlBar::OnCancelMode();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoSlider::OnDestroy()
{
    // The window can be destroyed in the middle of a drag. A popup created from a child window is
    // owned by the top-level window above it, so the marker would otherwise stay behind.
    if (m_pWndTrack != nullptr) {
        CVizoSDPlaceMarkerWnd* pTrack = m_pWndTrack;
        m_pWndTrack = nullptr;
        if (pTrack->GetSafeHwnd() != nullptr)
            pTrack->DestroyWindow();
        else
            delete pTrack;
    }
    CVizoBaseControlBar::OnDestroy();
}

void CVizoSlider::OnNcDestroy()
{
    if (m_pContainerManager != nullptr) {
        // A local copy is needed because RemoveSlider can clear the member, and the manager may
        // still have to be deleted.
        CVizoBarContainerManager* pManager = m_pContainerManager;
        pManager->RemoveSlider(this);
        // RemoveSlider clears the pointer of an inner slider; a default
        // slider owns its manager.
        if (m_bDefaultSlider)
            delete pManager;
        m_pContainerManager = nullptr;
    }
    CVizoBaseControlBar::OnNcDestroy();
}

void CVizoSlider::PostNcDestroy()
{
    // Sliders are made by the docking code and go with their window.
    delete this;
}

// ---- archive ----

void CVizoSlider::Serialize(CArchive& ar)
{
    CVizoBaseControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        CRect rect;
        if (GetSafeHwnd() != nullptr) {
            GetWindowRect(&rect);
            if (CWnd* pParent = GetParent())
                pParent->ScreenToClient(&rect);
        }
        // The order of these twelve integers is the archive format; loading reads them in the same
        // order, followed by the manager's data for a default slider.
        ar << m_nID << m_nStep;
        ar << static_cast<int>(rect.left) << static_cast<int>(rect.top) << static_cast<int>(rect.right)
           << static_cast<int>(rect.bottom);
        // Visibility is taken from the live window, since m_dwSliderStyle holds the style given at
        // creation.
        ar << static_cast<int>(GetSafeHwnd() != nullptr && (GetStyle() & WS_VISIBLE) != 0);
        ar << static_cast<int>(m_dwSliderStyle) << m_nWidth << static_cast<int>(m_bDefaultSlider) << m_nMinOffset
           << m_nMaxOffset;
    } else {
        int nID = 0, nStep = 0, l = 0, t = 0, r = 0, b = 0, nVisible = 0, nStyle = 0, nWidth = 0, nDefault = 0,
            nMin = 0, nMax = 0;
        ar >> nID >> nStep >> l >> t >> r >> b >> nVisible >> nStyle >> nWidth >> nDefault >> nMin >> nMax;
        DWORD dwStyle = static_cast<DWORD>(nStyle);
        // A slider needs exactly one orientation and a sane thickness, and
        // its rectangle must be one a window can have.
        const CRect rect(l, t, r, b);
        // Measured wide: hostile corners must not overflow.
        const long long nRectWidth = static_cast<long long>(r) - l;
        const long long nRectHeight = static_cast<long long>(b) - t;
        // Checked before any member is changed or a window made; a bad record ends the load with
        // an exception.
        if (!CVizoTreeLayout::IsValidSliderStyle(dwStyle, nWidth) || nRectWidth < 0 || nRectHeight < 0 ||
            nRectWidth > 32767 || nRectHeight > 32767)
            AfxThrowArchiveException(CArchiveException::badIndex);
        if (nVisible)
            dwStyle |= WS_VISIBLE;
        else
            dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
        // CreateEx adds WS_CHILD, which cannot be combined with WS_POPUP.
        dwStyle &= ~static_cast<DWORD>(WS_POPUP);
        m_nStep = nStep;
        // Must be set before CreateEx, which makes the manager only for a default slider; the end
        // of this method then loads into that manager.
        m_bDefaultSlider = nDefault != 0;
        m_nMinOffset = nMin;
        m_nMaxOffset = nMax;
        if (!CreateEx(0, dwStyle, rect, m_pParentWndForSerialize, static_cast<UINT>(nID)))
            AfxThrowArchiveException(CArchiveException::genericException);
        // CreateEx has derived a width from the rectangle; the stored one replaces it.
        m_nWidth = nWidth;
    }
    if (m_pContainerManager != nullptr && m_bDefaultSlider)
        m_pContainerManager->Serialize(ar);
}

#undef SLIDER_AS
