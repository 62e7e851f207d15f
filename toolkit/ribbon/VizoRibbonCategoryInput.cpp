// The category's drawing, images, mouse and keys, accessibility, copies
// and activation.
#include "VizoRibbonCategory.h"

#include "RibbonKeyTips.h"
#include "VizoDrawState.h"
#include "VizoGlobalData.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonTabsGroup.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Kernel.h"

#include <algorithm>

// ---------------------------------------------------------------- drawing

void CVizoRibbonCategory::OnDraw(CDC* pDC)
{
    // With an empty rectangle not even the background is drawn.
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CVizoVisualManager::GetActive()->OnDrawRibbonCategory(pDC, this, m_rect);
    // Panels can reach past the category's edges once it scrolls, so the clip is needed when
    // either button is shown.
    const BOOL bClip = !m_ScrollLeft.GetRect().IsRectEmpty() || !m_ScrollRight.GetRect().IsRectEmpty();
    if (bClip) {
        CRect rectClip = m_rect;
        // The clip begins at the same height at which ReposPanels puts the top of the panels.
        rectClip.top += CVizoVisualManager::GetActive()->GetRibbonCategoryTabTopOffset();
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectClip);
        // The device context takes a copy of the region, so rgn may be destroyed at the end of
        // this block.
        pDC->SelectClipRgn(&rgn);
    }
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        pPanel->DoPaint(pDC);
    // The clip has to go before the buttons are drawn: in a horizontal category their rectangles
    // start at m_rect.top, and a clip lowered by the tab offset would cut them. They come last so
    // that they lie over the panels.
    if (bClip)
        pDC->SelectClipRgn(nullptr);
    m_ScrollLeft.OnDraw(pDC);
    m_ScrollRight.OnDraw(pDC);
}

// Returns FALSE when nothing was drawn: an argument is null, the index is outside the chosen list,
// or the list cannot be prepared for drawing.
BOOL CVizoRibbonCategory::DrawImage(CDC* pDC, CRect rect, CVizoBaseRibbonElement* pElement, BOOL bIsLargeImage,
                                    int nImageIndex, BOOL bCenter)
{
    if (pDC == nullptr || pElement == nullptr)
        return FALSE;
    CVizoToolBarImages& normal = bIsLargeImage ? m_LargeImages : m_SmallImages;
    CVizoToolBarImages* pImages = &normal;
    const BOOL bDisabled = pElement->IsDisabled();
    // The bar's brightness factor stays 1.0 in this system: no adjusted copies.
    if (IsGrayDisabledImages() && bDisabled) {
        CVizoToolBarImages& gray = bIsLargeImage ? m_GrayLargeImages : m_GraySmallImages;
        // The gray copy is made when it is first needed and then kept, since it is built just
        // while the gray list is empty. Code that changes the normal list has to empty the gray
        // one to get a new copy.
        if (gray.GetCount() == 0 && normal.GetCount() > 0 && normal.CopyTo(gray))
            gray.ConvertToGrayScale();
        pImages = &gray;
    }
    // The test uses the list chosen above. If the gray copy could not be made, that list is empty
    // and the index is refused here.
    if (nImageIndex < 0 || nImageIndex >= pImages->GetCount())
        return FALSE;
    CPoint pt = rect.TopLeft();
    if (bCenter) {
        const CSize size = pImages->GetImageSize(TRUE);
        // An image larger than the rectangle stays at its top left corner instead of moving out of
        // it. In a rectangle 40 wide, an image 32 wide moves right by 4, while one 48 wide would
        // give -4 and so moves by 0.
        pt.x += std::max(0, (rect.Width() - static_cast<int>(size.cx)) / 2);
        pt.y += std::max(0, (rect.Height() - static_cast<int>(size.cy)) / 2);
    }
    // The strip is drawn from the list's own DC, which a draw pass selects.
    CVizoDrawState ds;
    // A successful PrepareDrawImage has to be matched by EndDrawImage with the same ds, so no
    // return may be added between the two.
    if (!pImages->PrepareDrawImage(ds))
        return FALSE;
    pImages->Draw(pDC, pt.x, pt.y, nImageIndex, FALSE, bDisabled);
    pImages->EndDrawImage(ds);
    return TRUE;
}

// ---------------------------------------------------------------- mouse

CVizoBaseRibbonElement* CVizoRibbonCategory::OnLButtonDown(CPoint point)
{
    // The scroll buttons are tried before the panels because they lie over them.
    if (CVizoBaseRibbonElement* pScroll = HitTestScrollButtons(point)) {
        auto* pButton = static_cast<CVizoRibbonCategoryScroll*>(pScroll);
        pButton->OnAutoRepeat();
        // The rectangle is read again after OnAutoRepeat. If that call left the button hidden or
        // moved, the caller gets null and not a button that is no longer under the point.
        return pButton->GetRect().PtInRect(point) ? pButton : nullptr;
    }
    CVizoRibbonPanel* pPanel = GetPanelFromPoint(point);
    if (pPanel == nullptr)
        return nullptr;
    // Set before the panel handles the press, so code run from its handler already sees the button
    // as down.
    m_bMouseIsPressed = TRUE;
    return pPanel->MouseButtonDown(point);
}

CVizoBaseRibbonElement* CVizoRibbonCategory::OnLButtonUp(CPoint point)
{
    m_ScrollLeft.m_bIsHighlighted = FALSE;
    m_ScrollRight.m_bIsHighlighted = FALSE;
    if (CVizoRibbonPanel* pPanel = GetPanelFromPoint(point)) {
        // Cleared before the panel handles the release, so code run from its handler already sees
        // the button as up.
        m_bMouseIsPressed = FALSE;
        pPanel->MouseButtonUp(point);
    }
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonCategory::OnMouseMove(CPoint point)
{
    // Both buttons are told of the move before either highlight is read; returning after the first
    // would leave the second with an old state.
    m_ScrollLeft.OnMouseMove(point);
    m_ScrollRight.OnMouseMove(point);
    if (m_ScrollLeft.IsHighlighted())
        return &m_ScrollLeft;
    if (m_ScrollRight.IsHighlighted())
        return &m_ScrollRight;
    // The panel is null when the point is on none, so HighlightPanel has to accept null.
    HighlightPanel(GetPanelFromPoint(point), point);
    return nullptr;
}

// ---------------------------------------------------------------- keys

BOOL CVizoRibbonCategory::OnKey(UINT nChar)
{
    CVizoBaseRibbonElement* pFocused = GetFocused();
    // Enter and Space go to the focused element. Without one the key is reported as not used.
    if (nChar == VK_RETURN || nChar == VK_SPACE) {
        if (pFocused == nullptr)
            return FALSE;
        pFocused->OnKey(FALSE);
        return TRUE;
    }
    // The arrow keys have the consecutive codes 37 to 40, so the range test lets through just
    // those four besides Tab.
    if (nChar != VK_TAB && (nChar < VK_LEFT || nChar > VK_DOWN))
        return FALSE;

    CVizoRibbonElementArray arElements;
    // An index into this list serves as the index into items, as the result of the search and,
    // plus one, as the child number in the focus event.
    GetVisibleElements(arElements);
    if (arElements.GetSize() == 0)
        return FALSE;

    CVizoBaseRibbonElement* pTarget = nullptr;
    if (pFocused == nullptr) {
        // With no focus yet, the direction of the key does not matter: the first tab stop that has
        // a rectangle is taken.
        for (INT_PTR i = 0; i < arElements.GetSize() && pTarget == nullptr; ++i)
            if (arElements[i]->IsTabStop() && !arElements[i]->GetRect().IsRectEmpty())
                pTarget = arElements[i];
    } else {
        // The bar's directional search, with the scroll buttons' state.
        std::vector<VIZO_RIBBON_NAV_ITEM> items(static_cast<size_t>(arElements.GetSize()));
        int nCurrent = -1;
        for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
            CVizoBaseRibbonElement* p = arElements[i];
            VIZO_RIBBON_NAV_ITEM& item = items[static_cast<size_t>(i)];
            item.rect = p->GetRect();
            item.bTabStop = p->IsTabStop();
            item.bEditMode = p->IsEditMode();
            item.bTall = p->IsLargeMode();
            if (p == pFocused)
                nCurrent = static_cast<int>(i);
        }
        // The focused element is not among the visible ones, so the search has no place to start
        // from.
        if (nCurrent < 0)
            return FALSE;
        int nRequest = VIZO_NAV_NONE;
        const int nTarget = VizoRibbonFindElementByKey(nChar, GetKeyState(VK_SHIFT) < 0, items, m_rect, nCurrent,
                                                       !m_ScrollLeft.GetRect().IsRectEmpty(),
                                                       !m_ScrollRight.GetRect().IsRectEmpty(), nRequest, TRUE);
        // A negative result means no target, unless the request handled below names the first or
        // last element.
        pTarget = nTarget >= 0 ? arElements[nTarget] : nullptr;
        switch (nRequest) {
        case VIZO_NAV_SCROLL_LEFT:
        case VIZO_NAV_SCROLL_RIGHT:
            // The key counts as used even if the offset could not change, and the focus stays on
            // its element.
            OnScrollHorz(nRequest == VIZO_NAV_SCROLL_LEFT);
            return TRUE;
        case VIZO_NAV_GO_FIRST:
            pTarget = GetFirstVisibleElement();
            break;
        case VIZO_NAV_GO_LAST:
            pTarget = GetLastVisibleElement();
            break;
        default:
            break;
        }
    }
    if (pTarget == pFocused)
        return TRUE;
    if (pTarget == nullptr)
        return FALSE;
    // The old element gives up the focus before the new one takes it, so the two do not hold the
    // flag together.
    if (pFocused != nullptr) {
        pFocused->m_bIsFocused = FALSE;
        pFocused->m_bIsHighlighted = FALSE;
        pFocused->OnSetFocus(FALSE);
        pFocused->Redraw();
    }
    // The flag is set before OnSetFocus and Redraw, so both work with the new state.
    pTarget->m_bIsFocused = TRUE;
    pTarget->OnSetFocus(TRUE);
    pTarget->Redraw();
    // The focus event is sent from here for a popup that has a window; a category shown on the bar
    // itself sends none at this point.
    if (VIZOGetGlobalData().m_bEnableAccessibility && m_pParentMenuBar != nullptr &&
        m_pParentMenuBar->GetSafeHwnd() != nullptr) {
        // Child numbers start at 1 because 0 is CHILDID_SELF: the element at index 2 is reported
        // as 3.
        LONG nChild = 0;
        for (INT_PTR i = 0; i < arElements.GetSize(); ++i)
            if (arElements[i] == pTarget)
                nChild = static_cast<LONG>(i) + 1;
        VIZOGetGlobalData().NotifyWinEvent(EVENT_OBJECT_FOCUS, m_pParentMenuBar->GetSafeHwnd(), OBJID_CLIENT, nChild);
    }
    return TRUE;
}

// ---------------------------------------------------------------- accessibility

namespace {

// Turns a child number into a shown panel, or null when it is out of range. With three shown
// panels, 3 gives arPanels[2], while 0 and 4 give null.
CVizoRibbonPanel* CategoryShownPanel(const CVizoRibbonCategory& category, long nChild)
{
    CArray<CVizoRibbonPanel*, CVizoRibbonPanel*> arPanels;
    const int nCount = category.GetShownPanels(arPanels);
    return nChild >= 1 && nChild <= nCount ? arPanels[nChild - 1] : nullptr;
}

// The type tag is set with the value, since the receiver reads vt to learn which member of the
// VARIANT holds it.
void CategorySetChild(VARIANT* pvar, long nChild)
{
    pvar->vt = VT_I4;
    pvar->lVal = nChild;
}

// pObj must not be null, because it is used without a test.
void CategorySetDispatch(VARIANT* pvar, CVizoBaseAccessibleObject* pObj)
{
    pvar->vt = VT_DISPATCH;
    pvar->pdispVal = pObj->GetAccessible();
    pvar->pdispVal->AddRef(); // the caller releases it
}

} // namespace

// The result can be null or a window not yet created, so the methods below test for both before
// they convert coordinates.
CWnd* CVizoRibbonCategory::GetAccHostWnd()
{
    if (m_pParentMenuBar != nullptr)
        return m_pParentMenuBar;
    return m_pRibbonBar;
}

BOOL CVizoRibbonCategory::FillAccData(CWnd* /*pHostWnd*/, CVizoAccessibilityData& data)
{
    CWnd* pWnd = GetAccHostWnd();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // Cleared after the window test, so a FALSE result leaves the caller's data untouched.
    data.Clear();
    data.m_strAccName = m_strName;
    data.m_strAccValue = L"Group";
    data.m_nAccRole = ROLE_SYSTEM_TOOLBAR;
    data.m_nAccState = 0;
    CRect rect = m_rect;
    // The conversion works on a copy; m_rect itself has to stay in client coordinates.
    pWnd->ClientToScreen(rect);
    data.m_rectAccLocation = rect;
    data.SetValid();
    return TRUE;
}

HRESULT CVizoRibbonCategory::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    // Without a bar window there is no parent to offer, and the caller's pointer is already null
    // by now.
    if (m_pRibbonBar == nullptr || m_pRibbonBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    return VIZORibbonBarAccParent(m_pRibbonBar, ppdispParent);
}

HRESULT CVizoRibbonCategory::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    // Hidden panels are left out, so the count agrees with the child numbers that
    // CategoryShownPanel accepts.
    CArray<CVizoRibbonPanel*, CVizoRibbonPanel*> arPanels;
    *pcountChildren = GetShownPanels(arPanels);
    return S_OK;
}

HRESULT CVizoRibbonCategory::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    CVizoRibbonPanel* pPanel = CategoryShownPanel(*this, varChild.lVal);
    // CHILDID_SELF is 0, matches no panel and therefore ends here too, with a null pointer.
    if (pPanel == nullptr)
        return S_FALSE;
    *ppdispChild = pPanel->GetAccessible();
    (*ppdispChild)->AddRef();
    return S_OK;
}

BOOL CVizoRibbonCategory::SetAccDataForChild(long lChildId)
{
    CVizoRibbonPanel* pPanel = CategoryShownPanel(*this, lChildId);
    if (pPanel == nullptr)
        return FALSE;
    // The panel fills the category's own m_AccData, from which accLocation takes the child's
    // rectangle.
    return pPanel->FillAccData(m_pRibbonBar, m_AccData);
}

HRESULT CVizoRibbonCategory::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    CRect rect;
    if (varChild.lVal == CHILDID_SELF) {
        CWnd* pWnd = GetAccHostWnd();
        if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
            return S_FALSE;
        rect = m_rect;
        pWnd->ClientToScreen(rect);
    } else {
        if (!SetAccDataForChild(varChild.lVal))
            return S_FALSE;
        // A child's location is used as FillAccData gave it, without the conversion that the
        // category's own rectangle needs.
        rect = m_AccData.m_rectAccLocation;
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CVizoRibbonCategory::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    CWnd* pWnd = GetAccHostWnd();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    // The point arrives in screen coordinates, but the panels' rectangles are in client
    // coordinates.
    pWnd->ScreenToClient(&pt);
    CArray<CVizoRibbonPanel*, CVizoRibbonPanel*> arPanels;
    GetShownPanels(arPanels);
    for (INT_PTR i = 0; i < arPanels.GetSize(); ++i) {
        if (arPanels[i]->GetRect().PtInRect(pt)) {
            // The panel's own data is refreshed before its object is handed out, so the client
            // does not read old values from it.
            arPanels[i]->FillAccData(m_pRibbonBar, arPanels[i]->m_AccData);
            CategorySetDispatch(pvarChild, arPanels[i]);
            return S_OK;
        }
    }
    // A point on no shown panel is answered with the category itself.
    CategorySetChild(pvarChild, CHILDID_SELF);
    return S_OK;
}

HRESULT CVizoRibbonCategory::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    // Set first, so the failing returns below leave the caller a defined, empty value.
    pvarEndUpAt->vt = VT_EMPTY;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    CArray<CVizoRibbonPanel*, CVizoRibbonPanel*> arPanels;
    const long nCount = GetShownPanels(arPanels);
    const long n = varStart.lVal;
    // A start other than CHILDID_SELF is a panel number, and the move goes to a neighbouring
    // panel.
    if (n != CHILDID_SELF) {
        long nTarget = 0;
        switch (navDir) {
        case NAVDIR_PREVIOUS:
        case NAVDIR_LEFT:
            nTarget = n - 1;
            break;
        case NAVDIR_NEXT:
        case NAVDIR_RIGHT:
            nTarget = n + 1;
            break;
        default:
            return S_FALSE;
        }
        // There is no wrapping at the ends: with three panels, going right from 3 gives 4, which
        // is refused, and going left from 1 gives 0.
        if (nTarget < 1 || nTarget > nCount)
            return S_FALSE;
        CategorySetChild(pvarEndUpAt, nTarget);
        return S_OK;
    }
    switch (navDir) {
    case NAVDIR_FIRSTCHILD:
        if (nCount == 0)
            return S_FALSE;
        CategorySetChild(pvarEndUpAt, 1);
        return S_OK;
    case NAVDIR_LASTCHILD:
        if (nCount == 0)
            return S_FALSE;
        CategorySetChild(pvarEndUpAt, nCount);
        return S_OK;
    case NAVDIR_PREVIOUS:
    case NAVDIR_LEFT: {
        if (m_pRibbonBar == nullptr || m_pRibbonBar->GetSafeHwnd() == nullptr)
            return S_FALSE;
        // What comes before the category is the tab row: the last button of its group, or the tabs
        // group itself when there are no such buttons.
        CVizoRibbonButtonsGroup* pGroup = m_pRibbonBar->GetTabRowGroup();
        if (pGroup != nullptr && pGroup->GetCount() > 0)
            CategorySetDispatch(pvarEndUpAt, pGroup->GetButton(pGroup->GetCount() - 1));
        else if (m_pRibbonBar->GetTabsGroup() != nullptr)
            CategorySetDispatch(pvarEndUpAt, m_pRibbonBar->GetTabsGroup());
        else
            return S_FALSE;
        return S_OK;
    }
    // Moving right or on from the category ends here as well, since no object is offered after it.
    default:
        return S_FALSE;
    }
}

// Neither the category nor a child number has a default action here, whatever varChild holds.
HRESULT CVizoRibbonCategory::accDoDefaultAction(VARIANT /*varChild*/)
{
    return S_FALSE;
}

// ---------------------------------------------------------------- copies

void CVizoRibbonCategory::CopyFrom(CVizoRibbonCategory& src)
{
    m_strName = src.m_strName;
    m_nOrdinal = src.m_nOrdinal;
    m_dwVisibilityMask = src.m_dwVisibilityMask;
    m_bKeepOwnPanelOrder = src.m_bKeepOwnPanelOrder;
    m_bIsActive = src.m_bIsActive;
    m_bIsVisible = src.m_bIsVisible;
    m_bIsCustom = src.m_bIsCustom;

    // The copies are appended, so panels already in this category would stay in front of them.
    // Call this on a category without panels.
    for (CVizoRibbonPanel* pSrcPanel : src.m_arPanels) {
        // Creating through the run-time class keeps the type of a derived panel. A class that
        // cannot be created this way gives null, and its panel is left out.
        auto* pPanel = DYNAMIC_DOWNCAST(CVizoRibbonPanel, pSrcPanel->GetRuntimeClass()->CreateObject());
        if (pPanel == nullptr)
            continue;
        pPanel->CopyFrom(*pSrcPanel);
        pPanel->GetDefaultButton().CopyFrom(pSrcPanel->GetDefaultButton());
        pPanel->GetDefaultButton().SetOriginal(&pSrcPanel->GetDefaultButton());
        pPanel->SetParentCategory(this);
        m_arPanels.push_back(pPanel);
    }
    m_pRibbonBar = src.m_pRibbonBar;
    m_rect = src.m_rect;
    m_Tab.CopyFrom(src.m_Tab);
    // The category pointers are set after CopyFrom, so that nothing brought over from the source
    // tab can leave it pointing at the source category. The scroll buttons below follow the same
    // order.
    m_Tab.m_pCategory = this;
    m_Tab.SetParentCategory(this);
    m_nContextColor = src.m_nContextColor;
    m_uiContextID = src.m_uiContextID;
    m_bScrollEnabled = src.m_bScrollEnabled;
    m_pParentMenuBar = src.m_pParentMenuBar;

    // DrawImage takes images from the category's own lists, so the copy needs them for its image
    // indexes to find a picture.
    src.m_SmallImages.CopyTo(m_SmallImages);
    src.m_LargeImages.CopyTo(m_LargeImages);
    src.m_GraySmallImages.CopyTo(m_GraySmallImages);
    src.m_GrayLargeImages.CopyTo(m_GrayLargeImages);
    m_arCollapseOrder = src.m_arCollapseOrder;

    m_ScrollLeft.CopyFrom(src.m_ScrollLeft);
    m_ScrollRight.CopyFrom(src.m_ScrollRight);
    m_ScrollLeft.m_pOwnerCategory = m_ScrollRight.m_pOwnerCategory = this;
    m_ScrollLeft.SetParentCategory(this);
    m_ScrollRight.SetParentCategory(this);
}

// ---------------------------------------------------------------- activation

void CVizoRibbonCategory::SetActive(BOOL bIsActive)
{
    // Without a bar nothing is recorded, not even the flag.
    if (m_bIsActive == bIsActive || m_pRibbonBar == nullptr)
        return;
    // On a minimised bar just the flag changes: OnShow is not called and the activation time keeps
    // its old value.
    if (m_pRibbonBar->IsMinimized()) {
        m_bIsActive = bIsActive;
        return;
    }
    if (!(m_pRibbonBar->IsPrintPreviewEnabled() && CVizoVisualManager::GetActive()->IsDwmCompositionEnabled()))
        ShowElements(TRUE);
    // Set before OnShow, so code run from there already sees the new state.
    m_bIsActive = bIsActive;
    OnShow(bIsActive);
    // A monotonic clock: the tab's double-click rule compares against it.
    m_lActivationTime = bIsActive ? static_cast<LONGLONG>(GetTickCount64()) : -1;
}
