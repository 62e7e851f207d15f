// A toolbar in customisation mode: a click selects a button instead of
// running it, buttons are dragged within and between bars (Ctrl copies,
// outside every bar removes, Escape keeps), hosted controls are resized by
// their right edge, groups start and end by small drags on a button's own
// place, and the context menu edits the selected button. Alt+drag gives the
// same dragging for one press without the customise sheet.
#include "VizoToolBar.h"
#include "VizoUserTool.h"
#include "VizoUserToolsManager.h"

#include "VizoCustomizeServices.h"
#include "VizoCustomizeButton.h"
#include "VizoDialogServices.h"
#include "VizoDockBarRow.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenu.h"
#include "VizoToolbarCustomize.h"
#include "VizoToolbarDropSource.h"
#include "VizoToolbarMenuButton.h"
#include "toolkit_resource.h"

#include "Menu.h"
#include "OleDataObject.h"
#include "OleDataSource.h"

#include <algorithm>

// A non-null value here is what IsCustomizeMode tests, for every bar at once. It holds the window
// given to SetCustomizeMode, or g_wndAltDragTarget while an Alt-drag runs.
CWnd* CVizoToolBar::m_pCustomizeTarget = nullptr;
// The one bar that owns the current selection. SetSelectedToolbar checks the old value against the
// list of live bars before using it, because a bar may have been destroyed while still named here.
CVizoToolBar* CVizoToolBar::m_pSelToolbar = nullptr;

namespace {

// The customisation target while an Alt-drag runs without a sheet: any
// non-null window pointer will do, it is never called.
CWnd g_wndAltDragTarget;

int CustomizeScaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

BOOL CustomizeIsVisibleSeparator(const CVizoToolbarButton* pButton)
{
    return pButton != nullptr && pButton->IsSeparator() && pButton->IsVisible();
}

} // namespace

// ---- the mode ----

BOOL CVizoToolBar::IsCustomizeMode()
{
    return m_pCustomizeTarget != nullptr;
}

// Switches all bars in a fixed order: each is told first, then the shared target changes, then
// layouts and painting follow. Returns FALSE, with nothing done, when the target is already the
// given one.
BOOL CVizoToolBar::SetCustomizeMode(CWnd* pWndCustomize)
{
    if (pWndCustomize == m_pCustomizeTarget)
        return FALSE;
    const BOOL bOn = pWndCustomize != nullptr;
    // A bar may create or destroy bars while it switches: start over then.
    for (size_t nGuard = 0; nGuard < 16; ++nGuard) {
        // A copy is walked, since OnCustomizeMode may change the live list and would upset an
        // iteration over it.
        const std::vector<CVizoToolBar*> bars = GetAllToolbars();
        BOOL bChanged = FALSE;
        for (CVizoToolBar* pBar : bars) {
            // The copied pointer may belong to a bar destroyed earlier in this pass, so it must be
            // found in the live list before it is used.
            if (std::find(GetAllToolbars().begin(), GetAllToolbars().end(), pBar) == GetAllToolbars().end())
                continue;
            if (pBar->GetSafeHwnd() != nullptr)
                pBar->OnCustomizeMode(bOn);
            // A changed count means the copy is stale. For example, 5 bars at the start and 4 now
            // ends this pass and begins another, in which bars already told are told again. The
            // guard allows 16 passes, so bars that keep changing the list cannot hang the program.
            if (GetAllToolbars().size() != bars.size()) {
                bChanged = TRUE;
                break;
            }
        }
        if (!bChanged)
            break;
    }
    // Set only after the bars were told, so inside OnCustomizeMode IsCustomizeMode still gives the
    // old answer. The layout below has to see the new one.
    m_pCustomizeTarget = pWndCustomize;
    // True only for a real customise window. During an Alt-drag it stays FALSE although
    // IsCustomizeMode returns TRUE, so the two are not interchangeable.
    CVizoToolbarState::s_bCustomizeMode = bOn && pWndCustomize != &g_wndAltDragTarget;

    for (CVizoToolBar* pBar : GetAllToolbars())
        if (pBar->GetSafeHwnd() != nullptr && !pBar->m_bLocked)
            pBar->AdjustBarLayout();
    CWnd* pFrameDone = nullptr;
    for (CVizoToolBar* pBar : GetAllToolbars()) {
        if (pBar->GetSafeHwnd() == nullptr || !pBar->IsWindowVisible())
            continue;
        // The frame is laid out once, through the first visible bar that has a dock site frame.
        // After that pFrameDone keeps later bars from repeating the costly recalculation.
        if (pFrameDone == nullptr) {
            if (CWnd* pFrame = pBar->GetDockSiteFrameWnd()) {
                if (pFrame->IsFrameWnd()) {
                    static_cast<CFrameWnd*>(pFrame)->RecalcLayout();
                    pFrameDone = pFrame;
                }
            }
        }
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    if (!bOn)
        m_pSelToolbar = nullptr;
    return TRUE;
}

// Drops the capture, hot and selected indexes, so nothing begun in the old mode carries on in the
// new one. Hosted controls are disabled on entry, which lets the mouse reach the bar instead of
// the control.
void CVizoToolBar::OnCustomizeMode(BOOL bSet)
{
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    m_iSelected = -1;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
        pButton->OnCancelMode();
        // Disabled buttons are skipped both ways, otherwise leaving the mode would enable the
        // control of a button whose command is disabled.
        if ((pButton->m_nStyle & TBBS_VIZO_DISABLED) == 0)
            pButton->EnableControlWindow(!bSet);
    }
}

// Moves the selection to another bar and clears the old bar's selected button, so that two bars do
// not both show one. The new bar's own m_iSelected is left to the caller.
void CVizoToolBar::SetSelectedToolbar(CVizoToolBar* pBar)
{
    if (m_pSelToolbar == pBar)
        return;
    CVizoToolBar* pOld = m_pSelToolbar;
    m_pSelToolbar = pBar;
    if (pOld != nullptr && std::find(GetAllToolbars().begin(), GetAllToolbars().end(), pOld) != GetAllToolbars().end()) {
        // The index is kept before it is reset, because the button that loses the selection still
        // has to be repainted.
        const int iOld = pOld->m_iSelected;
        pOld->m_iSelected = -1;
        pOld->InvalidateButton(iOld);
    }
}

// Decides whether a press begins an Alt-drag, and if so prepares the state that
// OnCustomizeLButtonDown reads. The customise target is not set yet; that waits until the drag is
// about to run. A TRUE result must be matched by EndAltDrag.
BOOL CVizoToolBar::StartsAltDrag(CPoint point)
{
    if (!m_bAltCustomization || !AllowAltCustomization() || IsCustomizeMode() || ::GetKeyState(VK_MENU) >= 0)
        return FALSE;
    const int iButton = HitTest(point);
    if (iButton < 0)
        return FALSE;
    CVizoToolbarState::s_bAltCustomizeMode = TRUE;
    m_iSelected = iButton;
    m_iHighlighted = -1;
    SetSelectedToolbar(this);
    return TRUE;
}

// Undoes StartsAltDrag from any stage. A press that ended before the drag began never set the Alt
// target, so the test skips the switch of all bars, and a customise window's own target is left
// alone.
void CVizoToolBar::EndAltDrag()
{
    CVizoToolbarState::s_bAltCustomizeMode = FALSE;
    m_pSelToolbar = nullptr;
    if (m_pCustomizeTarget == &g_wndAltDragTarget)
        SetCustomizeMode(nullptr);
}

// ---- press, drag and resize ----

void CVizoToolBar::OnCustomizeLButtonDown(UINT nFlags, CPoint point)
{
    // Read once, so that each way out below knows whether it has the Alt state to undo.
    const BOOL bAltDrag = CVizoToolbarState::s_bAltCustomizeMode;
    if (IsCustomizeMode() && !bAltDrag)
        SetSelectedToolbar(this);

    const int iButton = HitTest(point);
    if (iButton < 0) {
        // A press beside the buttons clears the selection, closes an open menu and goes to the
        // base class, which treats it as a press on the bar itself. The Alt state must end before
        // that.
        const int iOld = m_iSelected;
        m_iSelected = -1;
        InvalidateButton(iOld);
        DropDownMenu(-1);
        if (CanFloat() && m_hcurMove != nullptr)
            ::SetCursor(m_hcurMove);
        if (bAltDrag)
            EndAltDrag();
        CVizoBaseToolBar::OnWndMsg(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y), nullptr);
        return;
    }

    const int iOld = m_iSelected;
    m_iSelected = iButton;
    InvalidateButton(iOld);
    CVizoToolbarButton* pButton = GetButton(iButton);
    // Marks this bar as the source of the drag. OnDragOver and OnDrop use it to tell a move within
    // the bar from a button that comes from elsewhere, so each refusal below has to clear it
    // again.
    m_pDragButton = pButton;
    m_bIsDragCopy = ::GetKeyState(VK_CONTROL) < 0;
    if (!pButton->IsCustomizableCommand()) {
        m_pDragButton = nullptr;
        m_iSelected = -1;
        InvalidateButton(iButton);
        if (bAltDrag)
            EndAltDrag();
        return;
    }
    InvalidateButton(iButton);
    // Paints the selection now, because DoDragDrop does not return until the drag is over.
    UpdateWindow();

    // 1. Resizing a hosted control by its right edge.
    if (pButton->HostsControlWindow() && !bAltDrag &&
        point.x >= pButton->m_rect.right - CustomizeScaled(6) && point.x <= pButton->m_rect.right) {
        // The zone is the last 6 scaled pixels of the button: at 100% scale and a right edge of
        // 100, x from 94 to 100 starts a resize. The mouse handlers for resizing then take over,
        // and an Alt press never gets here.
        m_bStretchButton = TRUE;
        m_rectTrack = pButton->m_rect;
        if (pButton->GetHwnd() != nullptr)
            m_rectTrack.InflateRect(2, 2);
        // Capture keeps the mouse messages coming when the cursor leaves the bar. CancelResize
        // releases it.
        m_pWndLastCapture = SetCapture();
        ::SetCursor(VIZOGetGlobalData().m_hcurStretch != nullptr ? VIZOGetGlobalData().m_hcurStretch
                                                                  : ::LoadCursorW(nullptr, IDC_SIZEWE));
        return;
    }

    // 2. Dragging it.
    if (!pButton->IsEditable() || !pButton->ClosePopupMenu()) {
        // The button is not editable or its popup would not close, so it stays selected but is not
        // dragged.
        m_pDragButton = nullptr;
        if (bAltDrag)
            EndAltDrag();
        return;
    }
    COleDataSource source;
    if (!pButton->PrepareDragData(source)) {
        m_pDragButton = nullptr;
        if (bAltDrag)
            EndAltDrag();
        return;
    }
    ShowCommandPrompt(pButton->m_nID);
    CVizoToolbarDropSource& dropSource = CVizoToolbarDropSource::Get();
    // The drop source is shared by all drags, so flags left by the last one are reset.
    // m_bDeleteOnDrop starts TRUE, meaning outside every bar; OnDragEnter turns it off and
    // OnDragLeave turns it on again.
    dropSource.m_bDragStarted = FALSE;
    dropSource.m_bEscapePressed = FALSE;
    dropSource.m_bDeleteOnDrop = TRUE;
    // In client coordinates, like the point OnDrop receives. AdjustGroupByDrag measures the
    // distance between the two.
    m_ptStartDrag = point;
    if (bAltDrag)
        SetCustomizeMode(&g_wndAltDragTarget);

    // Taken after SetCustomizeMode, which lays the bars out again and may move the button.
    // DoDragDrop wants it in screen coordinates and starts the drag once the cursor leaves it.
    CRect rectStart = pButton->m_rect;
    ClientToScreen(&rectStart);
    // Kept in a local, since after the drag this object may no longer exist and its members could
    // not be read.
    const HWND hWndThis = GetSafeHwnd();
    const DROPEFFECT dropEffect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &rectStart, &dropSource);

    // The handle must still be a window and must still map to this very object. Either test alone
    // could be passed by a reused handle or by a window attached to another object.
    if (!::IsWindow(hWndThis) || CWnd::FromHandlePermanent(hWndThis) != this) {
        // The bar went away during its own drag.
        if (bAltDrag) {
            // EndAltDrag's work is repeated here on the state shared by all bars, without touching
            // this bar's own fields.
            CVizoToolbarState::s_bAltCustomizeMode = FALSE;
            m_pSelToolbar = nullptr;
            if (m_pCustomizeTarget == &g_wndAltDragTarget)
                SetCustomizeMode(nullptr);
        }
        return;
    }

    CPoint ptNow;
    ::GetCursorPos(&ptNow);
    ScreenToClient(&ptNow);
    // Looked up again, because a drop on this bar may have removed or moved the button during the
    // drag.
    const int iNow = ButtonToIndex(pButton);
    // OnDrop clears m_pDragButton when it handles a drop on this bar, and may remove the button.
    // The rectangle is therefore read only while that pointer is still set.
    if (!dropSource.m_bDragStarted || (m_pDragButton != nullptr && pButton->m_rect.PtInRect(ptNow))) {
        // A click: the button becomes hot and opens its menu.
        m_iHighlighted = iNow;
        if (DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pButton) != nullptr && iNow >= 0)
            DropDownMenu(iNow);
    } else if (dropEffect != DROPEFFECT_COPY && m_pDragButton != nullptr && !dropSource.m_bEscapePressed &&
               iNow >= 0 && (dropEffect != DROPEFFECT_NONE || dropSource.m_bDeleteOnDrop) &&
               OnBeforeRemoveButton(pButton, dropEffect)) {
        // The button leaves when another target took it as a move, or when it was released outside
        // every bar. A copy, Escape, or an m_pDragButton already cleared by this bar's own OnDrop
        // keeps it, and OnBeforeRemoveButton has the last word.
        RemoveButton(iNow);
        m_iSelected = -1;
        AdjustBarLayout();
        FitToFixedSize();
        if (GetParent() != nullptr)
            GetParent()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        // With Alt, the layout and redraw come at the end of this function, once EndAltDrag has
        // left the mode.
        if (!bAltDrag) {
            AdjustBarLayout();
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        }
    } else if (iNow >= 0) {
        InvalidateButton(iNow);
    }
    m_pDragButton = nullptr;
    m_ptStartDrag = CPoint(-1, -1);

    if (bAltDrag) {
        EndAltDrag();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}

// Tests the cursor's present position against the same 6-pixel zone that starts a resize, but only
// for the selected button and only if it hosts a control.
BOOL CVizoToolBar::IsOverResizeEdge() const
{
    CVizoToolbarButton* pSelected = GetButton(m_iSelected);
    if (pSelected == nullptr || !pSelected->HostsControlWindow() || GetSafeHwnd() == nullptr)
        return FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    return pSelected->m_rect.PtInRect(pt) && pt.x >= pSelected->m_rect.right - CustomizeScaled(6);
}

// Gives feedback only: the tracking frame follows the cursor while the button keeps its size until
// OnResizeLButtonUp.
void CVizoToolBar::OnResizeMouseMove(CPoint point)
{
    if (m_pDragButton == nullptr)
        return;
    if (point.x - m_pDragButton->m_rect.left >= CustomizeScaled(5)) {
        CClientDC dc(this);
        // DrawDragRect erases the last frame by drawing it a second time, so it needs exactly the
        // rectangle drawn before. m_rectTrack must not be changed elsewhere during the resize.
        const CRect rectOld = m_rectTrack;
        m_rectTrack.right = point.x;
        dc.DrawDragRect(m_rectTrack, CSize(2, 2), rectOld, CSize(2, 2));
    }
    ::SetCursor(VIZOGetGlobalData().m_hcurStretch != nullptr ? VIZOGetGlobalData().m_hcurStretch
                                                              : ::LoadCursorW(nullptr, IDC_SIZEWE));
}

void CVizoToolBar::OnResizeLButtonUp(CPoint point)
{
    if (m_pDragButton != nullptr) {
        const CRect rect = m_pDragButton->m_rect;
        // Widths under 5 and changes of up to 6 scaled pixels are ignored, so a plain click on the
        // edge does nothing. With a button from 100 to 160 at 100% scale, release at 163 changes
        // nothing, while release at 180 calls OnResize(80).
        if (point.x - rect.left >= CustomizeScaled(5) && std::abs(point.x - rect.right) > CustomizeScaled(6)) {
            m_pDragButton->OnResize(point.x - rect.left);
            AdjustBarLayout();
        }
    }
    // Must follow the resize, because it clears m_pDragButton.
    CancelResize();
    FitToFixedSize();
}

// Ends a resize whether it was applied or not. The fields are cleared before ReleaseCapture, which
// sends a message of its own that then finds no resize going on. Invalidate wipes what is left of
// the tracking frame.
void CVizoToolBar::CancelResize()
{
    m_rectTrack.SetRectEmpty();
    m_pDragButton = nullptr;
    m_bStretchButton = FALSE;
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
        if (GetCapture() == this)
            ReleaseCapture();
    }
}

// ---- dropping ----

DROPEFFECT CVizoToolBar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    m_iDragIndex = -1;
    // The cursor is over a bar now, so a release here no longer counts as throwing the button
    // away.
    CVizoToolbarDropSource::Get().m_bDeleteOnDrop = FALSE;
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CVizoToolBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_bLocked)
        return DROPEFFECT_NONE;
    // A temporary button is built from the data on each call just to ask whether it accepts this
    // bar, and is deleted at once. The real one is made in OnDrop.
    CVizoToolbarButton* pProbe = CVizoToolbarButton::CreateFromOleData(pDataObject);
    if (pProbe == nullptr)
        return DROPEFFECT_NONE;
    const BOOL bAllowed = pProbe->CanBeDroppedOn(this);
    delete pProbe;
    if (!bAllowed)
        return DROPEFFECT_NONE;

    m_bIsDragCopy = (dwKeyState & MK_CONTROL) != 0;
    // The drag did not start in this bar, so its own selected button would only mislead.
    if (m_pDragButton == nullptr && m_iSelected >= 0) {
        const int iOld = m_iSelected;
        m_iSelected = -1;
        InvalidateButton(iOld);
    }
    CRect rectMarker;
    const int iIndex = FindDropIndex(point, rectMarker);
    // Index and marker change together, and painting happens only when the marker moves. With no
    // place to drop, FindDropIndex returns -1 and leaves the rectangle empty, so the old marker is
    // erased and OnDrop will refuse.
    if (rectMarker != m_rectDrag) {
        CRect rectOld = m_rectDrag;
        m_iDragIndex = iIndex;
        m_rectDrag = rectMarker;
        // The old and new areas are widened by 2 pixels on each side before repainting, so that no
        // edge of the marker is left behind.
        rectOld.InflateRect(2, 2);
        rectMarker.InflateRect(2, 2);
        RedrawWindow(rectOld, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        RedrawWindow(rectMarker, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    const int iHot = HitTest(point);
    // The button under the cursor becomes hot and DropDownMenu follows it, so that a drag can go
    // on into a popup.
    if (iHot != m_iHighlighted) {
        const int iOldHot = m_iHighlighted;
        m_iHighlighted = iHot;
        InvalidateButton(iOldHot);
        InvalidateButton(iHot);
        DropDownMenu(iHot);
    }
    if (iIndex == -1)
        return DROPEFFECT_NONE;
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// Erases the marker and marks the cursor as outside the bars again. OnDrop calls it too, as its
// clean-up.
void CVizoToolBar::OnDragLeave()
{
    CRect rect = m_rectDrag;
    rect.InflateRect(2, 2);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_rectDrag.SetRectEmpty();
    m_iDragIndex = -1;
    CVizoToolbarDropSource::Get().m_bDeleteOnDrop = TRUE;
}

BOOL CVizoToolBar::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    // Saved first, since OnDragLeave below resets m_iDragIndex to -1.
    int iDropIndex = m_iDragIndex;
    if (iDropIndex < 0)
        return FALSE;
    CVizoToolbarButton* pDragButton = m_pDragButton;
    // Clearing it tells OnCustomizeLButtonDown, once DoDragDrop returns, that this bar has dealt
    // with its own button and must not remove it.
    m_pDragButton = nullptr;
    OnDragLeave();
    if (pDragButton != nullptr && pDragButton->m_rect.PtInRect(point) && ButtonToIndex(pDragButton) >= 0) {
        // On its own place: maybe a group starts or ends here.
        AdjustGroupByDrag(pDragButton, m_ptStartDrag, point);
        return FALSE;
    }
    CVizoToolbarButton* pButton = CreateDroppedButton(pDataObject);
    if (pButton == nullptr)
        return FALSE;
    if (!pButton->OnBeforeDrop(this)) {
        // The button declined to be inserted. It belongs to no bar yet, so it is deleted here.
        delete pButton;
        return TRUE;
    }
    // CreateDroppedButton has already used this flag to choose the button's look; in the bar it is
    // an ordinary button.
    pButton->m_bDragFromCollection = FALSE;

    if (pDragButton != nullptr && dropEffect != DROPEFFECT_COPY) {
        const int iDrag = ButtonToIndex(pDragButton);
        if (iDrag >= 0) {
            // The gaps on both sides of a button are its own place: for button 2 these are indexes
            // 2 and 3. Moving it there changes nothing, so the drag can only start or end a group.
            if (iDropIndex == iDrag || iDropIndex == iDrag + 1) {
                AdjustGroupByDrag(pDragButton, m_ptStartDrag, point);
                delete pButton;
                return TRUE;
            }
            RemoveButton(iDrag);
            // Removing the button shifts everything after it down by one. Moving button 1 to index
            // 4 therefore inserts at 3.
            if (iDropIndex > iDrag)
                --iDropIndex;
            iDropIndex = std::min(iDropIndex, GetCount());
        }
    }
    if (InsertButton(pButton, iDropIndex) < 0) {
        // A failed insertion leaves the button with this function; after a successful one it
        // belongs to the bar.
        delete pButton;
        return FALSE;
    }
    AdjustBarLayout();
    if (CVizoToolbarState::s_bAltCustomizeMode)
        pButton->OnAfterDrop();
    m_iSelected = -1;
    Invalidate();
    if (CWnd* pParent = GetParent())
        if (pParent->IsKindOf(RUNTIME_CLASS(CVizoPopupMenu)))
            pParent->Invalidate();
    return TRUE;
}

// Returns the position in m_Buttons where a drop at the point would be inserted, or -1 for none,
// and sets rectDrag to the marker to draw. Horizontal bars are searched row by row, vertical ones
// from top to bottom.
int CVizoToolBar::FindDropIndex(CPoint point, CRect& rectDrag) const
{
    CRect rectClient;
    GetClientRect(&rectClient);
    point.y = std::max<LONG>(point.y, 0);
    const int nCount = GetCount();
    // A bar that holds nothing but its customise button counts as empty. The whole client area is
    // the marker, and index 0 puts the new button in front.
    const BOOL bOnlyCustomize = nCount == 1 && m_pCustomizeBtn != nullptr;
    if (nCount == 0 || bOnlyCustomize) {
        rectDrag = rectClient;
        return 0;
    }
    const BOOL bHorz = IsHorizontal();
    int iIndex = -1;
    BOOL bFound = FALSE;
    if (bHorz) {
        // The placed buttons, with their list positions.
        std::vector<std::pair<int, CVizoToolbarButton*>> placed;
        // Counts hidden buttons too, because the result is a list position. With A, a hidden B and
        // then C, the pairs are 0 and 2, and a drop on C's left half gives 2.
        int i = 0;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
            auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
            if (!pButton->IsHidden() && pButton->IsVisible() && pButton != m_pCustomizeBtn)
                placed.emplace_back(i, pButton);
        }
        if (placed.empty()) {
            rectDrag = rectClient;
            return 0;
        }
        const int nRowHeight = std::max(1, GetRowHeight());
        int nSpacing = 0;
        // The first button lying wholly below the first one begins the second row, and the gap
        // between them is the row spacing. It stays 0 when there is one row.
        for (size_t k = 1; k < placed.size(); ++k) {
            if (placed[k].second->m_rect.top >= placed[0].second->m_rect.bottom) {
                nSpacing = placed[k].second->m_rect.top - placed[0].second->m_rect.bottom;
                break;
            }
        }
        // With rows 22 high and 4 apart, y = 30 gives 30 / 26 = row 1. The lower limit of 1
        // prevents a division by zero.
        const int nTargetRow = point.y / std::max(1, nRowHeight + nSpacing);
        int nRow = 0;
        const CVizoToolbarButton* pPrev = nullptr;
        for (const auto& [iPos, pButton] : placed) {
            const CRect rect = pButton->m_rect;
            // Rows are not stored, so a new one is recognised by a button whose top is at or below
            // the bottom of the one before.
            if (pPrev != nullptr && rect.top >= pPrev->m_rect.bottom) {
                ++nRow;
                if (nRow > nTargetRow) {
                    // After the last button of the target row.
                    rectDrag = CRect(pPrev->m_rect.right, pPrev->m_rect.top, pPrev->m_rect.right, pPrev->m_rect.bottom);
                    // The point lies right of the last button in its row. Inserting there means
                    // inserting before the first button of the next row, though the marker is
                    // drawn at the end of the target row.
                    iIndex = iPos;
                    bFound = TRUE;
                    break;
                }
            }
            // Updated before rows are skipped, because the row count depends on comparing
            // neighbours in the skipped rows as well.
            pPrev = pButton;
            if (nRow != nTargetRow)
                continue;
            if (point.x < rect.left) {
                rectDrag = CRect(rect.left, rect.top, rect.left, rect.bottom);
                iIndex = iPos;
                bFound = TRUE;
                break;
            }
            if (point.x <= rect.right) {
                // The nearer edge wins and a tie goes to the left. For a button from 20 to 40, x =
                // 30 inserts before it and x = 31 after it.
                if (rect.right - point.x < point.x - rect.left) {
                    rectDrag = CRect(rect.right, rect.top, rect.right, rect.bottom);
                    iIndex = iPos + 1;
                } else {
                    rectDrag = CRect(rect.left, rect.top, rect.left, rect.bottom);
                    iIndex = iPos;
                }
                bFound = TRUE;
                break;
            }
        }
        if (!bFound) {
            // The buttons ended before the target row was reached, so the point is below all rows.
            // Otherwise it is right of the last button, and the drop goes after that one.
            if (nRow != nTargetRow)
                return -1;
            const CRect rect = placed.back().second->m_rect;
            rectDrag = CRect(rect.right, rect.top, rect.right, rect.bottom);
            iIndex = placed.back().first + 1;
        }
    } else {
        int i = 0;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
            auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
            if (pButton == m_pCustomizeBtn)
                continue;
            const CRect rect = pButton->m_rect;
            // The same search turned by 90 degrees: the point is above this button, so it inserts
            // before it, with a flat marker along the top edge.
            if (point.y < rect.top) {
                rectDrag = CRect(rect.left, rect.top, rect.right, rect.top);
                iIndex = i;
                bFound = TRUE;
                break;
            }
            if (point.y <= rect.bottom) {
                if (rect.bottom - point.y < point.y - rect.top) {
                    rectDrag = CRect(rect.left, rect.bottom, rect.right, rect.bottom);
                    iIndex = i + 1;
                } else {
                    rectDrag = CRect(rect.left, rect.top, rect.right, rect.top);
                    iIndex = i;
                }
                bFound = TRUE;
                break;
            }
        }
        if (!bFound)
            return -1;
    }
    // Keeps the customise button last: with 5 buttons, index 5 would land behind it, so 4 is used.
    if (m_pCustomizeBtn != nullptr && iIndex == nCount)
        iIndex = std::max(0, nCount - 1);
    // A marker 6 pixels across, kept inside the bar.
    if (bHorz) {
        // The marker has no width so far and gets 3 pixels on each side. At x = 100 it spans 97 to
        // 103, and if the client area ends at 100 it is shifted to 94 to 100. The left edge is
        // checked last, so it wins in a very narrow bar.
        const int x = rectDrag.left;
        rectDrag.left = x - 3;
        rectDrag.right = x + 3;
        if (rectDrag.right > rectClient.right)
            rectDrag.OffsetRect(rectClient.right - rectDrag.right, 0);
        if (rectDrag.left < rectClient.left)
            rectDrag.OffsetRect(rectClient.left - rectDrag.left, 0);
    } else {
        const int y = rectDrag.top;
        rectDrag.top = y - 3;
        rectDrag.bottom = y + 3;
        if (rectDrag.bottom > rectClient.bottom)
            rectDrag.OffsetRect(0, rectClient.bottom - rectDrag.bottom);
        if (rectDrag.top < rectClient.top)
            rectDrag.OffsetRect(0, rectClient.top - rectDrag.top);
    }
    return iIndex;
}

// Builds the button to insert from the dragged data. The caller owns the result; null means
// unreadable data or a cancelled dialog.
CVizoToolbarButton* CVizoToolBar::CreateDroppedButton(COleDataObject* pDataObject)
{
    CVizoToolbarButton* pButton = CVizoToolbarButton::CreateFromOleData(pDataObject);
    if (pButton == nullptr)
        return nullptr;
    // In menu text the part after a tab is the shortcut, which does not belong on the button:
    // "Open\tCtrl+O" becomes "Open".
    const int iTab = pButton->m_strText.Find(L'\t');
    if (iTab >= 0)
        pButton->m_strText = pButton->m_strText.Left(iTab);
    if (pButton->m_bDragFromCollection) {
        pButton->m_bText = FALSE;
        pButton->m_bImage = TRUE;
        const int iImage = pButton->m_bUserButton ? pButton->m_iUserImage : pButton->m_iImage;
        // With neither image nor text there would be nothing to show, so the user must choose a
        // look or the drop is given up.
        if (iImage == -1 && pButton->m_strText.IsEmpty()) {
            if (VizoCustomizeNeighbour::Get().RunButtonAppearanceDialog(pButton, GetUserImages(), this, 0,
                                                                         m_bMenuMode) != IDOK) {
                delete pButton;
                return nullptr;
            }
        }
    }
    // Without an image the button has to show its text, whatever the flags in the data said.
    if (pButton->GetImage() < 0) {
        pButton->m_bText = TRUE;
        pButton->m_bImage = FALSE;
    }
    return pButton;
}

// Turns a small drag on a button's own place into a group change. Forward (right or down) inserts
// a separator before the button, backward removes the one there. From x = 50, ending at 60 starts
// a group and ending at 42 ends it.
void CVizoToolBar::AdjustGroupByDrag(CVizoToolbarButton* pButton, CPoint ptStart, CPoint ptEnd)
{
    // The first button has nothing before it to separate from, and a negative index means the
    // button is no longer in the bar.
    const int iIndex = ButtonToIndex(pButton);
    if (iIndex <= 0)
        return;
    const int nDistance = IsHorizontal() ? ptEnd.x - ptStart.x : ptEnd.y - ptStart.y;
    if (std::abs(nDistance) < CustomizeScaled(6))
        return;
    CVizoToolbarButton* pPrev = GetButton(iIndex - 1);
    if (nDistance < 0) {
        if (!pPrev->IsSeparator())
            return;
        if (CustomizeIsVisibleSeparator(pPrev))
            RemoveButton(iIndex - 1);
    } else {
        if (pPrev->IsSeparator())
            return;
        InsertSeparator(iIndex);
    }
    AdjustBarLayout();
    // The separator has shifted the positions behind it, so the old selected index would point at
    // another button.
    m_iSelected = -1;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// ---- the context menu ----

void CVizoToolBar::OnCustomizeContextMenu(CPoint point)
{
    const BOOL bCustomizing = IsCustomizeMode();
    if (bCustomizing && m_bLocked) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    if (IsInDragMode() || m_bStretchButton)
        return;
    DropDownMenu(-1);
    // Windows sends -1, -1 when the menu was asked for from the keyboard. There is no mouse
    // position then, so the selected button is used and the menu opens near the bar's corner.
    const BOOL bKeyboard = point.x == -1 && point.y == -1;
    if (!bCustomizing) {
        // Keyboard navigation gives up the focus before the base class shows its own menu.
        if (bKeyboard && m_iHighlighted >= 0) {
            Deactivate();
            RestoreFocus();
        }
        CVizoBaseToolBar::OnWndMsg(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                                   MAKELPARAM(point.x, point.y), nullptr);
        return;
    }
    SetFocus();
    CPoint ptClient = point;
    if (!bKeyboard)
        ScreenToClient(&ptClient);
    const int iButton = bKeyboard ? m_iSelected : HitTest(ptClient);
    const int iOld = m_iSelected;
    m_iSelected = iButton;
    InvalidateButton(iOld);
    InvalidateButton(iButton);
    SetSelectedToolbar(this);
    m_pSelToolbar = this;
    // Shows the new selection before the popup menu starts its own message loop.
    UpdateWindow();
    CVizoToolbarButton* pButton = GetButton(iButton);
    if (pButton == nullptr)
        return;
    if (!pButton->IsCustomizableCommand()) {
        m_iSelected = -1;
        InvalidateButton(iButton);
        return;
    }
    if (!pButton->IsEditable())
        return;
    if (bKeyboard) {
        CRect rectClient;
        GetClientRect(&rectClient);
        point = rectClient.TopLeft() + CPoint(5, 5);
        ClientToScreen(&point);
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_VIZO_TOOLBAR_CUSTOMIZE_MENU))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == nullptr)
        return;
    if (pButton->m_bLocked)
        pPopup->EnableMenuItem(ID_VIZO_TOOLBAR_RESET, MF_BYCOMMAND | MF_GRAYED);
    EnableContextMenuItems(pButton, pPopup);
    // A hidden neighbour greys the group item, after and regardless of what EnableContextMenuItems
    // decided.
    CVizoToolbarButton* pPrev = GetButton(iButton - 1);
    if (pPrev != nullptr && !pPrev->IsVisible())
        pPopup->EnableMenuItem(ID_VIZO_TOOLBAR_START_GROUP, MF_BYCOMMAND | MF_GRAYED);
    // The choice comes back later as a command for this bar, and OnCustomizeCommand applies it to
    // m_iSelected. The selection must therefore stay as it is when the menu closes.
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

BOOL CVizoToolBar::EnableContextMenuItems(CVizoToolbarButton* pButton, CMenu* pPopup)
{
    if (pButton == nullptr || pPopup == nullptr)
        return FALSE;
    // A button that returns TRUE has filled in the menu itself, and only the group item below is
    // still handled here.
    if (!pButton->OnFillContextMenu(pPopup)) {
        const CVizoUserToolsManager* pTools = CVizoUserToolsManager::Get();
        const BOOL bUserImage = pButton->m_bUserButton && pButton->GetImage() >= 0;
        // A user tool shows its own icon when there is no user image, so its image can be copied
        // although GetImage may be negative. The copy command makes the same distinction.
        const BOOL bToolIcon = !bUserImage && pTools != nullptr && pTools->FindTool(pButton->m_nID) != nullptr;
        if (!bToolIcon && (!pButton->m_bImage || pButton->GetImage() < 0))
            pPopup->EnableMenuItem(ID_VIZO_TOOLBAR_COPY_IMAGE, MF_BYCOMMAND | MF_GRAYED);
        if (!InputCommandIsReal(pButton->m_nID))
            pPopup->EnableMenuItem(ID_VIZO_TOOLBAR_RESET, MF_BYCOMMAND | MF_GRAYED);
        // Exactly one of the three styles is checked. Text below the image in a horizontal bar
        // counts as Text, even though both flags are set.
        const BOOL bTextBelow = pButton->m_bTextBelow && IsHorizontal();
        UINT uiChecked = ID_VIZO_TOOLBAR_IMAGE;
        if (pButton->m_bText && pButton->m_bImage && !bTextBelow)
            uiChecked = ID_VIZO_TOOLBAR_IMAGE_AND_TEXT;
        else if ((pButton->m_bText && !pButton->m_bImage) || bTextBelow)
            uiChecked = ID_VIZO_TOOLBAR_TEXT;
        pPopup->CheckMenuItem(uiChecked, MF_BYCOMMAND | MF_CHECKED);
        if (bTextBelow)
            pPopup->EnableMenuItem(ID_VIZO_TOOLBAR_IMAGE, MF_BYCOMMAND | MF_GRAYED);
        // In a menu, or for a button with ID -1, text is compulsory, so the choice is greyed and
        // the flag is forced on.
        if (m_bMenuMode || pButton->m_nID == static_cast<UINT>(-1)) {
            pPopup->EnableMenuItem(ID_VIZO_TOOLBAR_IMAGE, MF_BYCOMMAND | MF_GRAYED);
            pPopup->EnableMenuItem(ID_VIZO_TOOLBAR_TEXT, MF_BYCOMMAND | MF_GRAYED);
            pPopup->EnableMenuItem(ID_VIZO_TOOLBAR_IMAGE_AND_TEXT, MF_BYCOMMAND | MF_GRAYED);
            pButton->m_bText = TRUE;
        }
    }
    const int iIndex = ButtonToIndex(pButton);
    if (iIndex <= 0) {
        pPopup->EnableMenuItem(ID_VIZO_TOOLBAR_START_GROUP, MF_BYCOMMAND | MF_GRAYED);
    } else if (GetButton(iIndex - 1)->IsSeparator()) {
        pPopup->CheckMenuItem(ID_VIZO_TOOLBAR_START_GROUP, MF_BYCOMMAND | MF_CHECKED);
    }
    return TRUE;
}

// ---- the context menu's commands ----

void CVizoToolBar::RecalcAfterChange()
{
    if (IsFloating())
        AdjustBarLayout();
    else
        FitToFixedSize(TRUE);
}

// Applies one command to the selected button. FALSE lets the caller pass an unknown command on.
BOOL CVizoToolBar::OnCustomizeCommand(UINT uiCmd)
{
    // Handled before the selected button is fetched, because a new menu needs no selection.
    if (uiCmd == ID_VIZO_TOOLBAR_NEW_MENU) {
        auto* pMenuButton = new CVizoToolbarMenuButton;
        pMenuButton->m_bText = TRUE;
        pMenuButton->m_bImage = FALSE;
        if (VizoCustomizeNeighbour::Get().RunButtonAppearanceDialog(pMenuButton, GetUserImages(), this, 0,
                                                                     m_bMenuMode) != IDOK) {
            delete pMenuButton;
            return TRUE;
        }
        const int iAt = InsertButton(pMenuButton, std::max(m_iSelected, -1));
        if (iAt < 0) {
            delete pMenuButton;
            return TRUE;
        }
        m_iSelected = iAt;
        AdjustBarLayout();
        Invalidate();
        pMenuButton->OnClick(this, FALSE);
        return TRUE;
    }
    CVizoToolbarButton* pButton = GetButton(m_iSelected);
    if (pButton == nullptr)
        return TRUE;
    switch (uiCmd) {
    case ID_VIZO_TOOLBAR_RESET: {
        // The button for the tools entry keeps its image; others go back to the default image of
        // their command.
        if (g_pUserToolsManager == nullptr || pButton->m_nID != g_pUserToolsManager->GetToolsEntryCommand()) {
            const int iImage = GetDefaultImage(pButton->m_nID);
            pButton->m_bUserButton = FALSE;
            pButton->m_iImage = iImage;
            pButton->m_bImage = iImage >= 0;
        }
        // Decided after the image is reset, since it depends on whether one is left.
        pButton->m_bText = m_bMenuMode || pButton->GetImage() < 0;
        LoadButtonText(pButton);
        AdjustBarLayout();
        if (IVizoCommandManager* pManager = VIZOGetCommandManager())
            (void)pManager; // the command manager keeps no user image for it once the button shows its default
        Invalidate();
        break;
    }
    case ID_VIZO_TOOLBAR_COPY_IMAGE: {
        // A user tool's button without a user image shows the tool's icon.
        const BOOL bUserImage = pButton->m_bUserButton && pButton->GetImage() >= 0;
        if (CVizoUserToolsManager* pTools = CVizoUserToolsManager::Get(); pTools != nullptr && !bUserImage) {
            if (CVizoUserTool* pTool = pTools->FindTool(pButton->m_nID)) {
                pTool->CopyImageToClipboard();
                break;
            }
        }
        // The index from GetImage counts in the user images or in the bar's own ones, depending on
        // m_bUserButton. The wrong list would yield another picture.
        CVizoToolBarImages* pImages = pButton->m_bUserButton ? GetUserImages() : GetImages();
        if (pImages != nullptr && pButton->GetImage() >= 0)
            pImages->CopyImageToClipboard(pButton->GetImage());
        break;
    }
    case ID_VIZO_TOOLBAR_DELETE:
        RemoveButton(m_iSelected);
        m_iSelected = -1;
        RecalcAfterChange();
        break;
    case ID_VIZO_TOOLBAR_APPEARANCE:
        // Fetched first so that the dialog opens with the command's text instead of an empty box.
        if (pButton->m_strText.IsEmpty())
            LoadButtonText(pButton);
        if (VizoCustomizeNeighbour::Get().RunButtonAppearanceDialog(
                pButton, pButton->m_nID == static_cast<UINT>(-1) ? nullptr : GetUserImages(), this, 0, m_bMenuMode) ==
            IDOK) {
            AdjustBarLayout();
            FitToFixedSize();
            Invalidate();
        }
        break;
    case ID_VIZO_TOOLBAR_IMAGE:
    case ID_VIZO_TOOLBAR_IMAGE_AND_TEXT: {
        // Kept because the dialog below may be cancelled, and the button must then look as it did
        // before.
        const BOOL bOldText = pButton->m_bText;
        const BOOL bOldImage = pButton->m_bImage;
        pButton->m_bImage = TRUE;
        pButton->m_bText = uiCmd == ID_VIZO_TOOLBAR_IMAGE_AND_TEXT;
        if (pButton->GetImage() < 0 &&
            VizoCustomizeNeighbour::Get().RunButtonAppearanceDialog(pButton, GetUserImages(), this, 0, m_bMenuMode) !=
                IDOK) {
            pButton->m_bText = bOldText;
            pButton->m_bImage = bOldImage;
            break;
        }
        if (uiCmd == ID_VIZO_TOOLBAR_IMAGE_AND_TEXT) {
            if (pButton->m_strText.IsEmpty())
                LoadButtonText(pButton);
            // No text could be loaded, so the button falls back to the image alone, with a beep.
            if (pButton->m_strText.IsEmpty()) {
                ::MessageBeep(static_cast<UINT>(-1));
                pButton->m_bText = FALSE;
            }
            AdjustBarLayout();
        } else {
            AdjustBarLayout();
            FitToFixedSize();
        }
        break;
    }
    case ID_VIZO_TOOLBAR_TEXT:
        pButton->m_bText = TRUE;
        pButton->m_bImage = FALSE;
        if (pButton->m_strText.IsEmpty())
            LoadButtonText(pButton);
        if (pButton->m_strText.IsEmpty()) {
            // Nothing to show as text: the image stays.
            ::MessageBeep(static_cast<UINT>(-1));
            pButton->m_bText = FALSE;
            pButton->m_bImage = TRUE;
        }
        AdjustBarLayout();
        FitToFixedSize();
        break;
    // Toggles the group: inserts a separator before the button or removes a visible one.
    // m_iSelected follows the button, so from index 3 it becomes 4 after an insertion and 2 after
    // a removal.
    case ID_VIZO_TOOLBAR_START_GROUP: {
        const int iIndex = m_iSelected;
        CVizoToolbarButton* pPrev = GetButton(iIndex - 1);
        if (pPrev == nullptr)
            break;
        if (!pPrev->IsSeparator()) {
            if (InsertSeparator(iIndex) >= 0)
                m_iSelected = iIndex + 1;
        } else if (pPrev->IsVisible()) {
            RemoveButton(iIndex - 1);
            m_iSelected = iIndex - 1;
        }
        AdjustBarLayout();
        break;
    }
    default:
        return FALSE;
    }
    return TRUE;
}

// ---- reset ----

void CVizoToolBar::OnPromptReset()
{
    CString strName;
    if (GetSafeHwnd() != nullptr)
        GetWindowText(strName);
    strName.Trim();
    if (strName.IsEmpty())
        strName.LoadString(IDS_VIZO_TOOLBAR_UNTITLED);
    CString strFormat;
    strFormat.LoadString(IDS_VIZO_TOOLBAR_RESET_PROMPT);
    CString strPrompt;
    // The bar's name is data, never a format.
    const int iMark = strFormat.Find(L"%s");
    // The name replaces the two characters of the mark, hence the + 2. A format without a mark is
    // shown unchanged.
    strPrompt = iMark < 0 ? strFormat : strFormat.Left(iMark) + strName + strFormat.Mid(iMark + 2);
    if (VIZOShowMessageBox(this, strPrompt, nullptr, MB_OKCANCEL | MB_ICONWARNING) == IDOK)
        RestoreOriginalState();
}

BOOL CVizoToolBar::RestoreOriginalState()
{
    // Without a resource ID there is no original state to load.
    if (m_uiOriginalResID == 0)
        return FALSE;
    const BOOL bResult = LoadToolBarWithImages(m_uiOriginalResID, 0, 0, m_bLocked);
    AdjustBarLayout();
    if (GetSafeHwnd() != nullptr) {
        if (IsFloating()) {
            RecalcBarLayout();
        } else {
            // A docked bar is given its new fixed size first, then its row is arranged around it,
            // and finally the frame is laid out. Each step uses the result of the one before.
            const CSize size = CalcFixedLayout(FALSE, IsHorizontal());
            CRect rect;
            GetWindowRect(&rect);
            if (rect.Size() != size)
                SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (m_pDockBarRow != nullptr)
                m_pDockBarRow->ArrangeBars(this);
            RecalcParentFrameLayout();
        }
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    return bResult;
}

BOOL CVizoToolBar::IsButtonHiddenInCustomize(int iButton) const
{
    const CVizoToolbarButton* pButton = GetButton(iButton);
    return pButton != nullptr && IsCustomizeMode() && IsHideAllowedInCustomize() && !pButton->IsVisible();
}

// Keeps the open customise sheet in step with a bar shown or hidden during customisation. A hidden
// bar also gives up the selection, so that commands do not act on a button nobody can see.
void CVizoToolBar::OnCustomizeShowWindow(BOOL bShow)
{
    if (!IsCustomizeMode() || m_bLocked)
        return;
    if (CVizoToolbarCustomize* pSheet = VizoCustomizeNeighbour::Get().GetCustomizeSheet())
        pSheet->ShowToolBar(this, bShow);
    if (!bShow && m_pSelToolbar == this) {
        m_pSelToolbar = nullptr;
        m_iSelected = -1;
    }
}
