// The panel's drawing, hit testing, hot/pressed/focused tracking, keys in
// popups, its own popup when collapsed, and accessibility.
#include "VizoRibbonPanel.h"

#include "VizoBaseRibbonElement.h"
#include "VizoGlobalData.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonLabel.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonPanelMenuBar.h"
#include "RibbonKeyTips.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <cstring>

namespace {

// A null window counts as alive, so a panel that sits in no popup bar passes the check in
// ActivateHighlighted.
BOOL PanelInputWndAlive(CWnd* pWnd)
{
    return pWnd == nullptr || ::IsWindow(pWnd->GetSafeHwnd());
}

// A buttons group (by class name: the group's header belongs to the tab row).
BOOL PanelInputIsButtonsGroup(const CObject* p)
{
    // Walks the whole base class chain, so classes derived from the buttons group match too.
    for (const CRuntimeClass* pClass = p->GetRuntimeClass(); pClass != nullptr; pClass = pClass->m_pBaseClass)
        if (::strcmp(pClass->m_lpszClassName, "CVizoRibbonButtonsGroup") == 0)
            return TRUE;
    return FALSE;
}

// Child ids are accepted as VT_I4 and nothing else; callers test this before they read lVal.
BOOL PanelInputIsIntChild(const VARIANT& var)
{
    return var.vt == VT_I4;
}

} // namespace

// ---------------------------------------------------------------- drawing

CWnd* CVizoRibbonPanel::GetAccHostWnd()
{
    // The popup bar wins over the ribbon bar, because element rectangles are client coordinates of
    // whichever window shows the panel. The result can be null, so callers check it.
    if (m_pParentMenuBar != nullptr)
        return m_pParentMenuBar;
    return GetCategoryRibbonBar();
}

void CVizoRibbonPanel::RedrawElement(CVizoBaseRibbonElement* pElem)
{
    // An empty rectangle means the element takes up no space at the moment, so there is nothing to
    // repaint.
    if (pElem == nullptr || pElem->GetRect().IsRectEmpty())
        return;
    CWnd* pWnd = GetAccHostWnd();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    const CRect rect = pElem->GetRect();
    // RDW_UPDATENOW paints before the call returns. The element's state flags must therefore be
    // set before RedrawElement is called, or the old look is painted.
    pWnd->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Paints back to front: panel face, caption, launcher, then either the default button, the gallery
// or the plain elements. Parts outside the clip box are skipped, so a small invalid rectangle
// costs little.
void CVizoRibbonPanel::DoPaint(CDC* pDC)
{
    if (pDC == nullptr || m_geo.rect.IsRectEmpty())
        return;
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    CRect rectInter;
    if (!rectInter.IntersectRect(m_geo.rect, rectClip))
        return;

    // Each exit from here on puts this colour back, so the caller's device context keeps its text
    // colour.
    const COLORREF clrOld = pDC->GetTextColor();
    COLORREF clrText = VIZOGetGlobalData().m_clrBarText;
    // The face and caption belong to a panel in a category. A gallery panel skips them and keeps
    // the global bar text colour.
    if (m_pParentCategory != nullptr && m_pGalleryButton == nullptr) {
        // The visual manager returns the text colour that suits the face it has just drawn; the
        // elements below use it.
        clrText = CVizoVisualManager::GetActive()->OnDrawRibbonPanel(pDC, this, m_geo.rect, m_geo.captionRect);
        // The name row over the panel's face; the launcher goes on top of it.
        if (!IsCollapsed() && !m_geo.captionRect.IsRectEmpty() && rectInter.IntersectRect(m_geo.captionRect, rectClip))
            CVizoVisualManager::GetActive()->OnDrawRibbonPanelCaption(pDC, this, m_geo.captionRect);
    }

    if (rectInter.IntersectRect(m_btnLaunch.GetRect(), rectClip))
        m_btnLaunch.OnDraw(pDC);
    pDC->SetTextColor(clrText);

    // A collapsed panel shows its default button instead of its elements, so drawing stops here.
    if (IsCollapsed()) {
        if (rectInter.IntersectRect(m_btnDefault.GetRect(), rectClip))
            m_btnDefault.OnDraw(pDC);
        pDC->SetTextColor(clrOld);
        return;
    }

    if (m_pGalleryButton != nullptr) {
        DrawGallery(pDC);
        pDC->SetTextColor(clrOld);
        return;
    }

    if (m_bMenuImageColumn && m_pParentMenuBar != nullptr) {
        // The image column's gutter is this panel's to fill.
        const BOOL bOld = m_pParentMenuBar->m_bDisableSideBarInXPMode;
        // The flag is switched off for this one fill and then put back, since the menu bar uses
        // the same member outside this call.
        m_pParentMenuBar->m_bDisableSideBarInXPMode = FALSE;
        CVizoVisualManager::GetActive()->OnFillBarBackground(pDC, m_pParentMenuBar, m_geo.rect, m_geo.rect, FALSE);
        m_pParentMenuBar->m_bDisableSideBarInXPMode = bOld;
    }

    const BOOL bSeparators = CVizoVisualManager::GetActive()->HasRibbonPanelSeparators();
    // A separator is put off until the next element is known. It is drawn when that element shares
    // the group's row, so the last group in a row gets none.
    int nPendingRow = -1;
    CRect rectPending;
    for (CVizoBaseRibbonElement* p : m_arElements) {
        if (!rectPending.IsRectEmpty() && p->GetRow() == nPendingRow)
            CVizoVisualManager::GetActive()->OnDrawRibbonPanelSeparator(pDC, this, rectPending, TRUE, FALSE);
        // The clip test covers the element's own drawing only. The separator logic around it runs
        // for clipped elements too, so a partial repaint still draws the strip between two groups.
        if (rectInter.IntersectRect(p->GetRect(), rectClip)) {
            // Set again for each element, because the OnDraw before it may have left another
            // colour in the device context.
            pDC->SetTextColor(clrText);
            // Both flags are overridden for the length of OnDraw and restored after it, so
            // painting leaves the element's real state unchanged.
            const BOOL bOldHighlighted = p->m_bIsHighlighted;
            const BOOL bOldMenuImage = p->m_bDrawingMenuImage;
            // With nothing highlighted in a menu, the element whose submenu is open is painted as
            // highlighted, which shows where that submenu came from.
            if (m_bMenuMode && p->IsDroppedDown() && m_pHighlighted == nullptr)
                p->m_bIsHighlighted = TRUE;
            if (m_geo.quickAccessMenu || m_geo.floatyMode)
                p->m_bDrawingMenuImage = TRUE;
            p->OnDraw(pDC);
            p->m_bIsHighlighted = bOldHighlighted;
            p->m_bDrawingMenuImage = bOldMenuImage;
        }
        if (bSeparators && PanelInputIsButtonsGroup(p) && p->CanHaveSeparatorAfter()) {
            const CRect r = p->GetRect();
            // The strip starts at the group's right edge and is as wide as the panel's right
            // margin. A group ending at 120 with a margin of 4 gives a strip from 120 to 124.
            rectPending.SetRect(r.right, r.top, r.right + CVizoVisualManager::GetActive()->GetRibbonPanelRightMargin(),
                                r.bottom);
            nPendingRow = p->GetRow();
        } else {
            rectPending.SetRectEmpty();
            nPendingRow = -1;
        }
    }
    pDC->SetTextColor(clrOld);
}

// ---------------------------------------------------------------- hit testing

CVizoBaseRibbonElement* CVizoRibbonPanel::HitTest(CPoint point, BOOL bCheckPanelCaption)
{
    // The default button and the launcher are tested before the elements, so they win where
    // rectangles overlap.
    if (!m_btnDefault.GetRect().IsRectEmpty() && m_btnDefault.GetRect().PtInRect(point))
        return &m_btnDefault;
    if (!m_btnLaunch.GetRect().IsRectEmpty() && m_btnLaunch.GetRect().PtInRect(point))
        return &m_btnLaunch;
    for (CVizoBaseRibbonElement* p : m_arElements) {
        // The first element that contains the point ends the search, even when its own HitTest
        // returns null. A composite element can answer with one of its inner elements.
        if (!p->GetRect().IsRectEmpty() && p->GetRect().PtInRect(point))
            return p->HitTest(point);
        // A companion has a rectangle of its own outside the element's, so it needs a separate
        // test.
        CVizoBaseRibbonElement* pCompanion = p->GetCompanionElement();
        if (pCompanion != nullptr && !pCompanion->GetRect().IsRectEmpty() && pCompanion->GetRect().PtInRect(point))
            return pCompanion->HitTest(point);
    }
    // Callers that ask for the caption get the default button for a point on it. Highlight passes
    // FALSE, so hovering over the caption lights nothing.
    if (bCheckPanelCaption && m_geo.captionRect.PtInRect(point))
        return &m_btnDefault;
    return nullptr;
}

// Returns a position in m_arElements, or -1. Unlike HitTest it looks at neither the default
// button, the launcher nor companions, and it does not descend into an element.
int CVizoRibbonPanel::HitTestIndex(CPoint point) const
{
    for (size_t i = 0; i < m_arElements.size(); ++i) {
        const CRect r = m_arElements[i]->GetRect();
        if (!r.IsRectEmpty() && r.PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

// ---------------------------------------------------------------- mouse

void CVizoRibbonPanel::Highlight(BOOL bHighlight, CPoint point)
{
    // Must be worked out before m_bIsHighlighted is overwritten below, as it compares the old
    // state with the new one. When it is true, one repaint of the whole panel replaces the
    // repaints of single elements.
    const BOOL bRedrawPanel = bHighlight != m_bIsHighlighted &&
                              (m_geo.floatyMode || CVizoVisualManager::GetActive()->IsRibbonPanelHoverHighlight());
    // Leaving the panel ends a press. The copy in bWasPressed is taken after this, so it is FALSE
    // here as well.
    if (!bHighlight)
        m_bMousePressed = FALSE;
    const BOOL bWasPressed = m_bMousePressed;
    m_bIsHighlighted = bHighlight;

    CVizoBaseRibbonElement* pHit = nullptr;
    if (bHighlight) {
        pHit = HitTest(point, FALSE);
        // While the mouse button is held, moves go only to the pressed element. Menu mode lifts
        // this limit, so a drag can run over the items.
        if (pHit != nullptr && (!bWasPressed || pHit->IsPressed() || m_bMenuMode))
            pHit->OnMouseMove(point);
    }

    BOOL bChanged = FALSE;
    BOOL bElementRedrawn = FALSE;
    if (pHit != m_pHighlighted) {
        bChanged = TRUE;
        CVizoRibbonBar* pBar = GetCategoryRibbonBar();
        if (pBar != nullptr && pHit != nullptr)
            pBar->HideToolTip();
        if (m_pParentMenuBar != nullptr)
            m_pParentMenuBar->HideToolTip();
        // The old element is told before the new one, so two elements are not highlighted at once.
        if (CVizoBaseRibbonElement* pOld = m_pHighlighted) {
            pOld->m_bIsHighlighted = FALSE;
            pOld->OnHighlight(FALSE);
            // In menu mode the focus travels with the highlight, so the keyboard carries on from
            // the item under the mouse.
            if (m_bMenuMode) {
                pOld->m_bIsFocused = FALSE;
                pOld->OnSetFocus(FALSE);
            }
            if (!bRedrawPanel)
                RedrawElement(pOld);
        }
        m_pHighlighted = nullptr;
    }

    // Outside menu mode, dragging from pressed button A onto B leaves m_pHighlighted null.
    // Dragging back onto A highlights it again, because A still reports itself as pressed.
    if (pHit != nullptr && (m_bMenuMode || !bWasPressed || pHit->IsPressed())) {
        m_pHighlighted = pHit;
        // An element that is already highlighted gets no second notification or repaint, so plain
        // mouse moves within it stay cheap.
        if (!pHit->IsHighlighted()) {
            pHit->OnHighlight(TRUE);
            pHit->m_bIsHighlighted = TRUE;
            if (m_bMenuMode && !pHit->IsFocused()) {
                pHit->m_bIsFocused = TRUE;
                pHit->OnSetFocus(TRUE);
            }
            if (!bRedrawPanel) {
                RedrawElement(pHit);
                bElementRedrawn = TRUE;
            }
        }
    }

    if (bRedrawPanel && !bElementRedrawn && m_pParentCategory != nullptr) {
        CWnd* pWnd = GetAccHostWnd();
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->RedrawWindow(m_geo.rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    // A floaty panel passes its hover state to its menu bar, and does so only when that state
    // changes.
    if (m_geo.floatyMode && bRedrawPanel && m_pParentMenuBar != nullptr)
        m_pParentMenuBar->NotifyHighlightElement(m_bIsHighlighted);
    // Sent also when the highlight was lost and nothing replaced it; the argument is null then.
    if (bChanged && m_pParentMenuBar != nullptr)
        m_pParentMenuBar->OnChangeHighlighted(m_pHighlighted);
}

CVizoBaseRibbonElement* CVizoRibbonPanel::MouseButtonDown(CPoint point)
{
    // Set even when no element is under the mouse. A drag that starts on empty panel space then
    // lights no elements, except in menu mode.
    m_bMousePressed = TRUE;
    // There is no hit test here: the press goes to the element that an earlier Highlight call or
    // the keyboard chose.
    CVizoBaseRibbonElement* pElem = m_pHighlighted;
    if (pElem == nullptr)
        return nullptr;
    BOOL bOnMenuPart = FALSE;
    if (auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, pElem); pButton != nullptr && (pButton->HasMenu() || pButton->HasPin())) {
        // A press on a split button's arrow does not show the command part pressed.
        const CRect rectMenu = pButton->m_rectMenu;
        // An empty m_rectMenu means there is no separate arrow part, so the whole button shows as
        // pressed.
        bOnMenuPart = !rectMenu.IsRectEmpty() && rectMenu.PtInRect(point);
    }
    if (!bOnMenuPart) {
        pElem->m_bIsPressed = TRUE;
        RedrawElement(pElem);
    }
    CWnd* pHost = m_pParentMenuBar;
    pElem->OnLButtonDown(point);
    if (pHost != nullptr && !::IsWindow(pHost->GetSafeHwnd()))
        return nullptr;
    // Read from the member again rather than from pElem, in case the press handler changed the
    // highlight.
    return m_pHighlighted;
}

void CVizoRibbonPanel::MouseButtonUp(CPoint point)
{
    m_bMousePressed = FALSE;
    CVizoBaseRibbonElement* pElem = m_pHighlighted;
    if (pElem == nullptr)
        return;
    CWnd* pHost = GetAccHostWnd();
    // The handle is copied before the click. Afterwards the host object may be gone with its
    // popup, while a plain HWND can still be tested.
    const HWND hHost = pHost != nullptr ? pHost->GetSafeHwnd() : nullptr;
    pElem->OnLButtonUp(point);
    // The click may have closed the popup that held the panel.
    if (hHost != nullptr && !::IsWindow(hHost))
        return;
    // The pressed flag is cleared after OnLButtonUp, so the element can still see during the call
    // that the press began on it.
    if (pElem->IsPressed()) {
        pElem->m_bIsPressed = FALSE;
        RedrawElement(pElem);
        // The click may have moved the highlight, and then the newly highlighted element needs a
        // repaint as well.
        if (m_pHighlighted != nullptr && m_pHighlighted != pElem)
            RedrawElement(m_pHighlighted);
    }
}

// Drops highlight, press and focus together, whatever the mode. Highlight(FALSE) differs: it
// leaves an element's pressed flag alone and clears its focus only in menu mode.
void CVizoRibbonPanel::ClearHighlight()
{
    m_bMousePressed = FALSE;
    if (CVizoBaseRibbonElement* p = m_pHighlighted) {
        p->m_bIsHighlighted = FALSE;
        p->m_bIsPressed = FALSE;
        p->m_bIsFocused = FALSE;
        p->OnHighlight(FALSE);
        p->OnSetFocus(FALSE);
        RedrawElement(p);
        m_pHighlighted = nullptr;
    }
    // The panel's own hover state is separate from the element's, so it is reset and repainted
    // even when no element was highlighted.
    if (m_bIsHighlighted) {
        m_bIsHighlighted = FALSE;
        CWnd* pWnd = GetAccHostWnd();
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->RedrawWindow(m_geo.rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void CVizoRibbonPanel::SetFocused(CVizoBaseRibbonElement* pElem)
{
    // Setting the element that already has the focus does nothing. Passing null takes the focus
    // from the old element and gives it to none.
    CVizoBaseRibbonElement* pOld = GetFocused();
    if (pElem == pOld)
        return;
    if (pOld != nullptr) {
        pOld->m_bIsFocused = FALSE;
        pOld->OnSetFocus(FALSE);
        // Focus and highlight move as a pair here. If the old element kept its highlight, two
        // elements would look selected.
        if (pOld->IsHighlighted()) {
            pOld->m_bIsHighlighted = FALSE;
            pOld->OnHighlight(FALSE);
            if (m_pHighlighted == pOld)
                m_pHighlighted = nullptr;
        }
        pOld->Redraw();
    }
    if (pElem != nullptr) {
        pElem->m_bIsHighlighted = TRUE;
        pElem->m_bIsFocused = TRUE;
        pElem->OnSetFocus(TRUE);
        pElem->OnHighlight(TRUE);
        pElem->Redraw();
        m_pHighlighted = pElem;
    }
}

// ---------------------------------------------------------------- keys

CVizoBaseRibbonElement* CVizoRibbonPanel::GetFirstTabStop() const
{
    // A gallery popup is entered in visual order: items above the icons, then the icons, then any
    // element with a tab stop. Labels are passed over in the first step.
    if (m_pGalleryButton != nullptr) {
        for (CVizoBaseRibbonElement* p : m_arElements)
            if (!p->IsKindOf(RUNTIME_CLASS(CVizoRibbonLabel)) && !p->IsKindOf(RUNTIME_CLASS(CVizoRibbonPaletteIcon)) &&
                p->m_bIsOnPaletteTop)
                if (CVizoBaseRibbonElement* pStop = p->GetFirstTabStop())
                    return pStop;
        for (CVizoBaseRibbonElement* p : m_arElements)
            if (p->IsKindOf(RUNTIME_CLASS(CVizoRibbonPaletteIcon)))
                if (CVizoBaseRibbonElement* pStop = p->GetFirstTabStop())
                    return pStop;
    }
    for (CVizoBaseRibbonElement* p : m_arElements)
        if (CVizoBaseRibbonElement* pStop = p->GetFirstTabStop())
            return pStop;
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonPanel::GetLastTabStop() const
{
    // The mirror of GetFirstTabStop: items below the icons, then icons, each from the end. For a
    // top item, two icons and a bottom item it gives the bottom item; without that one, the second
    // icon.
    if (m_pGalleryButton != nullptr) {
        for (auto it = m_arElements.rbegin(); it != m_arElements.rend(); ++it)
            if (!(*it)->IsKindOf(RUNTIME_CLASS(CVizoRibbonLabel)) && !(*it)->IsKindOf(RUNTIME_CLASS(CVizoRibbonPaletteIcon)) &&
                !(*it)->m_bIsOnPaletteTop)
                if (CVizoBaseRibbonElement* pStop = (*it)->GetFirstTabStop())
                    return pStop;
        for (auto it = m_arElements.rbegin(); it != m_arElements.rend(); ++it)
            if ((*it)->IsKindOf(RUNTIME_CLASS(CVizoRibbonPaletteIcon)))
                if (CVizoBaseRibbonElement* pStop = (*it)->GetFirstTabStop())
                    return pStop;
    }
    for (auto it = m_arElements.rbegin(); it != m_arElements.rend(); ++it)
        if (CVizoBaseRibbonElement* pStop = (*it)->GetLastTabStop())
            return pStop;
    return nullptr;
}

// Moves the keyboard selection to pTarget and brings it into view. FALSE is returned for a null
// target only; a target that is already highlighted counts as success and is left as it is.
BOOL CVizoRibbonPanel::SelectTarget(CVizoBaseRibbonElement* pTarget)
{
    if (pTarget == nullptr)
        return FALSE;
    if (pTarget == m_pHighlighted)
        return TRUE;
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    // Key tips shown for this panel's level close once the selection starts to move by arrow keys
    // or mnemonics.
    if (m_bMenuMode && pBar != nullptr && pBar->GetKeyboardNavLevelParent() == this)
        pBar->CloseKeyTips(TRUE);
    if (CVizoBaseRibbonElement* pOld = m_pHighlighted) {
        pOld->m_bIsHighlighted = FALSE;
        pOld->m_bIsFocused = FALSE;
        pOld->OnHighlight(FALSE);
        pOld->OnSetFocus(FALSE);
        pOld->Redraw();
        m_pHighlighted = nullptr;
    }
    if (m_pParentMenuBar != nullptr && VIZOGetGlobalData().m_bEnableAccessibility) {
        CVizoRibbonElementArray arVisible;
        GetVisibleElements(arVisible);
        // Accessible child ids are positions among the visible elements, counted from 1, so the
        // element at index 2 is announced as child 3.
        for (int i = 0; i < arVisible.GetSize(); ++i)
            if (arVisible[i] == pTarget) {
                // Filled before the event goes out, so that a client reacting to the focus event
                // finds data for the new child.
                m_pParentMenuBar->SetAccDataForChild(i + 1);
                ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_pParentMenuBar->GetSafeHwnd(), OBJID_CLIENT, i + 1);
                break;
            }
    }
    m_pHighlighted = pTarget;
    pTarget->OnHighlight(TRUE);
    // The scroll bar follows too, or its thumb would show the old place.
    if (m_pGalleryButton != nullptr)
        ScrollToGalleryIcon(pTarget, TRUE);
    pTarget->m_bIsHighlighted = TRUE;
    pTarget->m_bIsFocused = TRUE;
    pTarget->OnSetFocus(TRUE);
    pTarget->Redraw();

    // Rows of a scrolling popup follow the target.
    auto* pMenu = m_pParentMenuBar != nullptr ? DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, m_pParentMenuBar->GetParent()) : nullptr;
    if (pMenu != nullptr && m_pParentMenuBar->GetSafeHwnd() != nullptr) {
        CRect rectClient;
        m_pParentMenuBar->GetClientRect(rectClient);
        // Scrolls one step at a time until the target's bottom edge fits. The layout can change
        // the client area at each step, so it is read again. The guard ends the loop after 1000
        // steps if the target never fits.
        for (int nGuard = 0; nGuard < 1000 && pTarget->GetRect().bottom > rectClient.bottom && pMenu->IsScrollDnAvailable(); ++nGuard) {
            m_pParentMenuBar->m_iOffset++;
            m_pParentMenuBar->AdjustLocations();
            pMenu->RecalcLayout();
            m_pParentMenuBar->GetClientRect(rectClient);
        }
        // The same for a target above the visible area, with the offset going down.
        for (int nGuard = 0; nGuard < 1000 && pTarget->GetRect().top < rectClient.top && pMenu->IsScrollUpAvailable(); ++nGuard) {
            m_pParentMenuBar->m_iOffset--;
            m_pParentMenuBar->AdjustLocations();
            pMenu->RecalcLayout();
            m_pParentMenuBar->GetClientRect(rectClient);
        }
        m_pParentMenuBar->RedrawWindow();
        // The element that opened this popup hears about the new item, so it can react to it while
        // the popup is open.
        if (auto* pOpener = DYNAMIC_DOWNCAST(CVizoBaseRibbonElement, pMenu->GetParentRibbonElement()))
            pOpener->OnMenuItemHighlighted(m_pParentMenuBar, pTarget);
    }
    return TRUE;
}

void CVizoRibbonPanel::ScrollGalleryRowForKey(BOOL bDown)
{
    // Up and Down near the gallery area's edge first bring the next row of
    // icons in, so that the spatial search finds it among the shown ones.
    if (m_pGalleryButton == nullptr || m_pParentMenuBar == nullptr || m_pScrollBar == nullptr ||
        m_pScrollBar->GetSafeHwnd() == nullptr || !m_pScrollBar->IsWindowVisible() ||
        DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, m_pHighlighted) == nullptr)
        return;
    const CRect rectIcon = m_pHighlighted->GetRect();
    // The height of the highlighted icon serves as the height of one row, and the scroll offset is
    // measured in the same units. A zero height would make the steps below meaningless.
    const int h = rectIcon.Height();
    const CRect g = GetGalleryRect();
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (h == 0 || !::GetScrollInfo(m_pScrollBar->GetSafeHwnd(), SB_CTL, &si))
        return;
    // The greatest position the scroll bar can reach. A range up to 299 with a page of 100 gives
    // 200; with rows of 40, Down then scrolls only from offsets up to 160.
    const int nLimit = si.nMax - static_cast<int>(si.nPage) + 1;
    // Down scrolls when a further row would end below the gallery area. With the area ending at
    // 140, an icon ending at 130 and rows of 40, the next row would end at 170, so it is brought
    // in. A negative argument moves forward.
    if (bDown && g.bottom < rectIcon.bottom + h && m_geo.firstVisibleIndex <= nLimit - h)
        ScrollGallery(-h, TRUE);
    else if (!bDown && rectIcon.top - h < g.top && m_geo.firstVisibleIndex >= h)
        ScrollGallery(h, TRUE);
    else
        return;
    // Painted at once. ScrollGallery has changed the offset, and the thumb is then set to match
    // it.
    if (CWnd* pHost = m_pHighlighted->GetAccHostWnd(); pHost != nullptr && pHost->GetSafeHwnd() != nullptr)
        pHost->RedrawWindow(g, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ::SetScrollPos(m_pScrollBar->GetSafeHwnd(), SB_CTL, m_geo.firstVisibleIndex, TRUE);
}

// Used by Enter, Space and mnemonics. bResult stays as the caller set it when the highlighted
// element is not a button, so Enter on such an element is reported as not handled.
void CVizoRibbonPanel::ActivateHighlighted(BOOL& bResult)
{
    auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, m_pHighlighted);
    if (pButton == nullptr)
        return;
    // A submenu waiting to open after a hover is cancelled, or it could appear on top of what the
    // key has just started.
    if (m_pParentMenuBar != nullptr)
        m_pParentMenuBar->StopPendingSubMenuOpen();
    if (pButton->HasMenu()) {
        CWnd* pBarWnd = m_pParentMenuBar;
        pButton->OnShowPopupMenu();
        // The Home key makes the new popup select its first item, so the keyboard can carry on
        // inside it.
        if (PanelInputWndAlive(pBarWnd) && pButton->m_pPopupMenu != nullptr && pButton->m_pPopupMenu->GetSafeHwnd() != nullptr)
            pButton->m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
        bResult = TRUE;
        return;
    }
    // The key is swallowed for a disabled button, so it does not go on to another handler.
    if (pButton->IsDisabled()) {
        bResult = TRUE;
        return;
    }
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar != nullptr && pBar->GetKeyboardNavLevelParent() == this)
        pBar->CloseKeyTips(TRUE);
    // Taken before OnClick, because the command may destroy the ribbon. pBar is used afterwards
    // only if this handle is still a window.
    const HWND hBar = pBar != nullptr ? pBar->GetSafeHwnd() : nullptr;
    pButton->OnClick(pButton->GetRect().TopLeft());
    if (hBar != nullptr && ::IsWindow(hBar))
        if (CWnd* pTop = pBar->GetTopLevelFrame())
            pTop->SetFocus();
    bResult = TRUE;
}

BOOL CVizoRibbonPanel::OnKey(UINT nChar)
{
    if (m_arElements.empty())
        return FALSE;
    // The highlighted element sees the key first, so an element with its own use for arrows or
    // letters can keep them from the panel.
    if (m_pHighlighted != nullptr && m_pHighlighted->OnProcessKey(nChar))
        return TRUE;

    CVizoBaseRibbonElement* pTarget = nullptr;
    BOOL bActivate = FALSE;
    BOOL bNavigate = FALSE;
    switch (nChar) {
    // Enter and Space act on the present highlight and return directly, without going through the
    // target search below.
    case VK_RETURN: {
        BOOL bResult = FALSE;
        ActivateHighlighted(bResult);
        return bResult;
    }
    case VK_SPACE:
        if (m_bSpaceActivates) {
            BOOL bResult = FALSE;
            ActivateHighlighted(bResult);
            return bResult;
        }
        return FALSE;
    case VK_END:
    case VK_HOME:
        // Home and End move the selection in menu mode only; elsewhere the target stays null and
        // the key is reported as not handled.
        if (m_bMenuMode)
            pTarget = nChar == VK_END ? GetLastTabStop() : GetFirstTabStop();
        break;
    case VK_RIGHT:
        if (m_bMenuMode && m_pHighlighted != nullptr) {
            auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, m_pHighlighted);
            // A button whose submenu is already open is left out, so Right does not open it twice
            // and becomes plain navigation instead.
            if (pButton != nullptr && pButton->HasMenu() && !pButton->IsDroppedDown()) {
                pButton->OnShowPopupMenu();
                if (pButton->m_pPopupMenu != nullptr && pButton->m_pPopupMenu->GetSafeHwnd() != nullptr)
                    pButton->m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
                return FALSE;
            }
        }
        bNavigate = TRUE;
        break;
    case VK_LEFT:
        if (m_bMenuMode && m_pParentMenuBar != nullptr && (m_pHighlighted == nullptr || !m_pHighlighted->IgnoresMnemonic())) {
            auto* pPopup = DYNAMIC_DOWNCAST(CVizoPopupMenu, m_pParentMenuBar->GetParent());
            // Left closes a nested popup and returns to the one that opened it. A top-level popup
            // has no parent menu, so there Left is plain navigation.
            if (pPopup != nullptr && pPopup->GetParentPopupMenu() != nullptr) {
                CVizoRibbonBar* pBar = GetParentRibbonBar();
                // The key tips go back to the opener's level before the popup closes, since the
                // opener is looked up through that popup.
                if (pBar != nullptr && pBar->GetKeyboardNavLevelParent() == this)
                    pBar->ShowKeyTips(DYNAMIC_DOWNCAST(CVizoBaseRibbonElement, pPopup->GetParentRibbonElement()), TRUE);
                pPopup->CloseMenu();
                return TRUE;
            }
        }
        bNavigate = TRUE;
        break;
    case VK_TAB:
    case VK_UP:
    case VK_DOWN:
        bNavigate = TRUE;
        break;
    case VK_PRIOR:
    case VK_NEXT:
        // A gallery popup pages through its items.
        if (m_pGalleryButton != nullptr && DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, m_pHighlighted) != nullptr)
            pTarget = GetGalleryPageTarget(m_pHighlighted, nChar == VK_NEXT);
        else if (m_pGalleryButton != nullptr && m_pHighlighted == nullptr)
            pTarget = GetFirstTabStop();
        break;
    default:
        if (m_bMenuMode) {
            UINT nKey = nChar;
            // The key and the mnemonic are both folded to upper case, for the letters a to z only.
            if (nKey >= L'a' && nKey <= L'z')
                nKey = nKey - L'a' + L'A';
            for (CVizoBaseRibbonElement* p : m_arElements) {
                if (p->OnMenuKey(nKey))
                    return TRUE;
                const CString& strText = p->GetText();
                const int nAmp = strText.Find(L'&');
                // A text without an ampersand, or with one as its last character, has no mnemonic.
                // In "Sa&ve" the ampersand is at 2, so the V key matches.
                if (nAmp < 0 || nAmp >= strText.GetLength() - 1)
                    continue;
                UINT c = strText[nAmp + 1];
                if (c >= L'a' && c <= L'z')
                    c = c - L'a' + L'A';
                if (c == nKey) {
                    // A disabled match still ends the search, so a later element with the same
                    // mnemonic is not chosen in its place. No target is set then.
                    if (!p->IsDisabled()) {
                        pTarget = p;
                        bActivate = TRUE;
                    }
                    break;
                }
            }
        }
        break;
    }

    if (bNavigate) {
        // Must run before the visible elements are collected, as scrolling changes which icons are
        // among them and where they are.
        if (m_pHighlighted != nullptr && (nChar == VK_UP || nChar == VK_DOWN))
            ScrollGalleryRowForKey(nChar == VK_DOWN);
        if (m_pHighlighted != nullptr) {
            CVizoRibbonElementArray arVisible;
            GetVisibleElements(arVisible);
            // The keyboard's spatial search over the visible elements, wrapping.
            std::vector<VIZO_RIBBON_NAV_ITEM> items;
            int nCurrent = -1;
            for (int i = 0; i < arVisible.GetSize(); ++i) {
                VIZO_RIBBON_NAV_ITEM item;
                item.rect = arVisible[i]->GetRect();
                item.bTabStop = arVisible[i]->IsTabStop();
                item.bEditMode = arVisible[i]->IsEditMode();
                item.bTall = arVisible[i]->IsLargeMode() && arVisible[i]->HasLargeMode();
                items.push_back(item);
                if (arVisible[i] == m_pHighlighted)
                    nCurrent = i;
            }
            int nRequest = VIZO_NAV_NONE;
            // Shift is passed along to give Tab its direction. If the highlighted element is not
            // among the visible ones there is no starting point, and the search is skipped.
            const int nFound = nCurrent >= 0 ? VizoRibbonFindElementByKey(nChar, ::GetKeyState(VK_SHIFT) < 0, items, m_geo.rect,
                                                                          nCurrent, FALSE, FALSE, nRequest, TRUE)
                                             : -1;
            if (nFound >= 0 && nFound < arVisible.GetSize())
                pTarget = arVisible[nFound];
            // Fallback for menus that do not use search navigation: Down goes to the first tab
            // stop and the other keys to the last.
            if (pTarget == nullptr && m_bMenuMode && !m_bSearchNavigation)
                pTarget = nChar == VK_DOWN ? GetFirstTabStop() : GetLastTabStop();
        } else {
            // With nothing highlighted, Tab, Right and Down enter at the first tab stop, Up and
            // Left at the last.
            pTarget = nChar == VK_TAB || nChar == VK_RIGHT || nChar == VK_DOWN ? GetFirstTabStop() : GetLastTabStop();
        }
    }

    if (pTarget == nullptr)
        return FALSE;
    SelectTarget(pTarget);
    // Selection has to come first, because ActivateHighlighted works on m_pHighlighted. The key
    // counts as handled whatever the activation reports.
    if (bActivate) {
        BOOL bResult = TRUE;
        ActivateHighlighted(bResult);
    }
    return TRUE;
}

// ---------------------------------------------------------------- popups

void CVizoRibbonPanel::HideOverlappedCtrls(const CRect& rect)
{
    // Hides the child windows of elements that reach into rect. They stay hidden until other code
    // shows them again.
    for (CVizoBaseRibbonElement* p : m_arElements) {
        CWnd* pCtrl = p->GetControlWnd();
        if (pCtrl == nullptr || pCtrl->GetSafeHwnd() == nullptr || pCtrl->GetParent() == nullptr)
            continue;
        CRect rectCtrl;
        pCtrl->GetWindowRect(rectCtrl);
        // Brings the control's rectangle into its parent's client coordinates, which is what rect
        // has to be in as well.
        pCtrl->GetParent()->ScreenToClient(rectCtrl);
        CRect rectInter;
        if (rectInter.IntersectRect(rectCtrl, rect))
            pCtrl->ShowWindow(SW_HIDE);
    }
}

// Gives the element whose popup holds this panel, or null when the panel is in no menu bar or that
// bar's parent is no popup menu.
CObject* CVizoRibbonPanel::GetParentPopupObject() const
{
    if (m_pParentMenuBar == nullptr)
        return nullptr;
    auto* pPopup = DYNAMIC_DOWNCAST(CVizoPopupMenu, m_pParentMenuBar->GetParent());
    return pPopup != nullptr ? pPopup->GetParentRibbonElement() : nullptr;
}

// Opens the panel's content as a popup below pButton, or below the default button when pButton is
// null. Null is returned when there is no host window or the popup cannot be created.
CVizoRibbonPanelMenu* CVizoRibbonPanel::ShowPopup(CVizoRibbonButton* pButton)
{
    if (pButton == nullptr)
        pButton = &m_btnDefault;
    CWnd* pHost = pButton->GetAccHostWnd();
    if (pHost == nullptr || pHost->GetSafeHwnd() == nullptr)
        return nullptr;
    // Done before the button's rectangle is read below, since scrolling the category moves the
    // button.
    if (m_pParentCategory != nullptr && !pButton->IsQuickAccessToolbarMode())
        EnsureVisibleInCategory(pButton);
    const BOOL bRTL = (pHost->GetExStyle() & WS_EX_LAYOUTRTL) != 0;

    // Widths may not have been worked out before the first popup. They depend on the text, so they
    // are measured with the parent window's own font.
    if (m_geo.widths.empty()) {
        CWnd* pParentWnd = pButton->GetParentWnd();
        if (pParentWnd != nullptr && pParentWnd->GetSafeHwnd() != nullptr) {
            CClientDC dc(pParentWnd);
            CFont* pFont = CFont::FromHandle(reinterpret_cast<HFONT>(pParentWnd->SendMessage(WM_GETFONT)));
            // The window may report no font; the device context's own is used then, and there is
            // nothing to select back.
            CFont* pOld = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
            RecalcWidths(&dc, GetCategoryMaxHeight(&dc));
            if (pOld != nullptr)
                dc.SelectObject(pOld);
        }
    }

    CRect rect = pButton->GetRect();
    pHost->ClientToScreen(rect);
    auto* pMenu = new CVizoRibbonPanelMenu(this);
    pMenu->SetParentRibbonElement(pButton);
    // The popup hangs from the button's bottom edge, starting at its left side, or at its right
    // side in a right-to-left layout.
    if (!pMenu->Create(pHost, bRTL ? rect.right : rect.left, rect.bottom, nullptr)) {
        delete pMenu;
        return nullptr;
    }
    // The button learns of the popup only after it was created, so a failed attempt does not leave
    // the button marked as dropped down.
    pButton->SetDroppedDown(pMenu);
    return pMenu;
}

// ---------------------------------------------------------------- accessibility

HRESULT CVizoRibbonPanel::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    // The parent is reported through the category. Without one, the result stays null and the call
    // fails with E_INVALIDARG.
    if (m_pParentCategory != nullptr)
        *ppdispParent = GetCategoryDispatch();
    return *ppdispParent != nullptr ? S_OK : E_INVALIDARG;
}

HRESULT CVizoRibbonPanel::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    // Counts visible elements only. The other accessibility methods number children from the same
    // list, so their ids run from 1 to this count.
    CVizoRibbonElementArray ar;
    GetVisibleElements(ar);
    *pcountChildren = static_cast<long>(ar.GetSize());
    return S_OK;
}

HRESULT CVizoRibbonPanel::accDoDefaultAction(VARIANT varChild)
{
    if (!PanelInputIsIntChild(varChild))
        return E_INVALIDARG;
    // The panel itself has no default action; its children do.
    if (varChild.lVal == CHILDID_SELF)
        return S_FALSE;
    CVizoRibbonElementArray ar;
    GetVisibleElements(ar);
    // Ids start at 1 and the array at 0: with three visible elements, id 3 is entry 2 and id 4 is
    // refused.
    if (varChild.lVal < 1 || varChild.lVal > ar.GetSize())
        return E_INVALIDARG;
    CVizoBaseRibbonElement* p = ar[varChild.lVal - 1];
    if (p == nullptr)
        return S_FALSE;
    p->OnAccDefaultAction();
    return S_OK;
}

HRESULT CVizoRibbonPanel::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    pvarChild->vt = VT_I4;
    // The panel itself is the answer unless a child is found below, so a point on the caption or
    // between elements still gives S_OK.
    pvarChild->lVal = CHILDID_SELF;
    CWnd* pHost = GetAccHostWnd();
    CVizoRibbonBar* pBar = GetCategoryRibbonBar();
    if (pHost == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    // The caller passes screen coordinates, while element rectangles are client coordinates of the
    // host window.
    pHost->ScreenToClient(&pt);
    CVizoRibbonElementArray ar;
    GetVisibleElements(ar);
    for (int i = 0; i < ar.GetSize(); ++i) {
        if (ar[i]->GetRect().PtInRect(pt)) {
            pvarChild->lVal = i + 1;
            ar[i]->FillAccData(pBar, m_AccData);
            break;
        }
    }
    return S_OK;
}

HRESULT CVizoRibbonPanel::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    if (!PanelInputIsIntChild(varChild))
        return S_OK;
    if (varChild.lVal == CHILDID_SELF) {
        CWnd* pHost = GetAccHostWnd();
        if (pHost == nullptr || pHost->GetSafeHwnd() == nullptr)
            return S_FALSE;
        // The panel's own rectangle is turned from host client coordinates into screen
        // coordinates, as accessibility clients expect.
        CRect rect = m_geo.rect;
        pHost->ClientToScreen(rect);
        *pxLeft = rect.left;
        *pyTop = rect.top;
        *pcxWidth = rect.Width();
        *pcyHeight = rect.Height();
        return S_OK;
    }
    // The child's place is handed over through m_AccData, which other accessibility calls
    // overwrite, so it is copied out straight away.
    SetAccDataForChild(varChild.lVal);
    *pxLeft = m_AccData.m_rectAccLocation.left;
    *pyTop = m_AccData.m_rectAccLocation.top;
    *pcxWidth = CRect(m_AccData.m_rectAccLocation).Width();
    *pcyHeight = CRect(m_AccData.m_rectAccLocation).Height();
    return S_OK;
}

HRESULT CVizoRibbonPanel::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr || !PanelInputIsIntChild(varStart))
        return E_INVALIDARG;
    // Cleared first, so each S_FALSE exit leaves an empty result.
    pvarEndUpAt->vt = VT_EMPTY;
    CVizoRibbonElementArray ar;
    GetVisibleElements(ar);
    const long nCount = static_cast<long>(ar.GetSize());
    const long n = varStart.lVal;
    // A positive start id means moving between children. Of three, going forward from 2 gives 3,
    // and from 3 gives S_FALSE as there is no wrapping. Up and down are not supported.
    if (n > 0) {
        switch (navDir) {
        case NAVDIR_PREVIOUS:
        case NAVDIR_LEFT:
            if (n < 2)
                return S_FALSE;
            pvarEndUpAt->vt = VT_I4;
            pvarEndUpAt->lVal = n - 1;
            return S_OK;
        case NAVDIR_NEXT:
        case NAVDIR_RIGHT:
            if (n + 1 > nCount)
                return S_FALSE;
            pvarEndUpAt->vt = VT_I4;
            pvarEndUpAt->lVal = n + 1;
            return S_OK;
        default:
            return S_FALSE;
        }
    }
    // The start is the panel itself, so the sideways directions lead to a neighbouring panel and
    // the child directions lead into this one.
    switch (navDir) {
    case NAVDIR_PREVIOUS:
    case NAVDIR_LEFT:
    case NAVDIR_NEXT:
    case NAVDIR_RIGHT: {
        const BOOL bBack = navDir == NAVDIR_PREVIOUS || navDir == NAVDIR_LEFT;
        CVizoRibbonPanel* pOther = GetSiblingPanel(bBack ? -1 : 1);
        if (pOther == nullptr)
            return S_FALSE;
        pvarEndUpAt->vt = VT_DISPATCH;
        // TRUE adds a reference, which the caller of accNavigate owns and has to release.
        pvarEndUpAt->pdispVal = pOther->GetIDispatch(TRUE);
        return S_OK;
    }
    case NAVDIR_FIRSTCHILD:
    case NAVDIR_LASTCHILD:
        if (nCount == 0)
            return S_FALSE;
        pvarEndUpAt->vt = VT_I4;
        // Children are numbered from 1, so the last child's id equals the count.
        pvarEndUpAt->lVal = navDir == NAVDIR_FIRSTCHILD ? 1 : nCount;
        return S_OK;
    default:
        return S_FALSE;
    }
}

BOOL CVizoRibbonPanel::SetAccDataForChild(long lChildId)
{
    // Cleared before the id is checked, so a bad id leaves blank data and not that of the child
    // asked for before.
    m_AccData.Clear();
    CVizoRibbonElementArray ar;
    GetVisibleElements(ar);
    CWnd* pHost = GetAccHostWnd();
    if (lChildId < 1 || lChildId > ar.GetSize() || pHost == nullptr)
        return FALSE;
    return ar[lChildId - 1]->FillAccData(pHost, m_AccData);
}

BOOL CVizoRibbonPanel::FillAccData(CWnd* /*pHostWnd*/, CVizoAccessibilityData& data)
{
    data.m_strAccName = GetName();
    data.m_strDescription = L"Group";
    data.m_nAccRole = ROLE_SYSTEM_TOOLBAR;
    CVizoRibbonBar* pBar = GetCategoryRibbonBar();
    // Without a ribbon bar window there is nothing to convert the rectangle with, so the location
    // in data is left untouched.
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        CRect rect = m_geo.rect;
        pBar->ClientToScreen(rect);
        data.m_rectAccLocation = rect;
    }
    data.m_nAccState = 0;
    return TRUE;
}
