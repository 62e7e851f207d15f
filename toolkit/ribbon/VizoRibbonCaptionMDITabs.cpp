/*
 * Keeps the row of document tabs in the ribbon caption in step with the MDI child windows. The
 * group's vector holds the tabs first, then the "New" button, then the documents button, and the
 * index arithmetic relies on those two coming last. OnAfterChangeRect measures the tabs, has them
 * placed, and lists the chosen ones in the documents button's menu; it and EnsureVisible may move
 * a tab to the front, so an index does not outlive a layout. SetActiveTab switches the document
 * with little repainting. DragTab runs its own message loop for as long as m_bDragging stays set,
 * and the methods that change tabs clear that flag to end it.
 */
#include "VizoRibbonCaptionMDITabs.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionMDIDocumentsButton.h"
#include "VizoRibbonCaptionMDINewTab.h"
#include "VizoRibbonCaptionMDITab.h"
#include "VizoRibbonCaptionTabDragWnd.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"
#include "VizoWindowRegistry.h"

#include "DC.h"
#include "ImageList.h"
#include "LumbrResources_toolkit.h"
#include "RibbonCaptionTabsLayout.h"
#include "WinThread.h"
#include "WinUser.h"
#include "toolkit_resource.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(CVizoRibbonCaptionMDITabs, CVizoRibbonButtonsGroup)

namespace {

CString CaptionTabsString(UINT nID, LPCTSTR lpszFallback)
{
    CVizoLocalResource local;
    CString str;
    if (!str.LoadString(nID))
        str = lpszFallback;
    return str;
}

// Null unless the bar has a window whose direct parent is an MDI frame of this toolkit.
CVizoMDIFrameWnd* CaptionTabsFrame(const CVizoRibbonBar* pBar)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, pBar->GetParent());
}

} // namespace

CVizoCaptionMDITabParams::CVizoCaptionMDITabParams()
    : m_nMaxTabWidth(CVizoGlobalUtils::ScaleByDPI(200))
{
}

const CVizoCaptionMDITabParams& CVizoRibbonCaptionMDITabs::DefaultParams()
{
    // Built on the first call, so the scaled default width is worked out then and not while the
    // program loads.
    static const CVizoCaptionMDITabParams params;
    return params;
}

CVizoRibbonCaptionMDITabs::CVizoRibbonCaptionMDITabs(const CVizoCaptionMDITabParams* pParams)
{
    if (pParams != nullptr)
        m_Params = *pParams;
    // The order of these two AddButton calls is fixed: "New" is found at GetCount() - 2 and the
    // documents button at GetCount() - 1. Tabs are inserted before both.
    auto* pNew = new CVizoRibbonCaptionMDINewTab;
    pNew->SetToolTipText(CaptionTabsString(IDS_VIZO_RIBBON_CAPTION_TABS_NEW, L"New"));
    AddButton(pNew);
    auto* pDocs = new CVizoRibbonCaptionMDIDocumentsButton;
    AddButton(pDocs);
    // The tooltip follows the list-all option from the start.
    UpdateParams(m_Params);
}

CVizoRibbonCaptionMDITabs::~CVizoRibbonCaptionMDITabs()
{
    m_bDragging = FALSE;
    m_pOwner = nullptr;
}

CVizoRibbonCaptionMDITab* CVizoRibbonCaptionMDITabs::GetTab(int iTab) const
{
    if (iTab < 0 || iTab >= GetTabsNum())
        return nullptr;
    // The cast gives null for an element of another class, so callers check the result even for an
    // index in range.
    return dynamic_cast<CVizoRibbonCaptionMDITab*>(GetButton(iTab));
}

CVizoRibbonCaptionMDINewTab* CVizoRibbonCaptionMDITabs::GetNewTabButton() const
{
    return GetCount() >= 2 ? dynamic_cast<CVizoRibbonCaptionMDINewTab*>(GetButton(GetCount() - 2)) : nullptr;
}

CVizoRibbonCaptionMDIDocumentsButton* CVizoRibbonCaptionMDITabs::GetDocumentsButton() const
{
    return GetCount() >= 1 ? dynamic_cast<CVizoRibbonCaptionMDIDocumentsButton*>(GetButton(GetCount() - 1)) : nullptr;
}

void CVizoRibbonCaptionMDITabs::UpdateParams(const CVizoCaptionMDITabParams& params)
{
    // Compared before m_Params is overwritten, as the old colours are gone after that.
    const BOOL bColours = params.m_clrCloseHot != m_Params.m_clrCloseHot ||
                          params.m_clrClosePressed != m_Params.m_clrClosePressed;
    m_Params = params;
    // The close images have the colours baked in and must be made again. If none are loaded yet,
    // DrawCloseButton makes them later from the new parameters.
    if (bColours && m_CloseImagesDark.GetCount() > 0)
        LoadCloseImages();
    if (GetCount() >= 2)
        if (CVizoRibbonCaptionMDIDocumentsButton* pDocs = GetDocumentsButton())
            pDocs->SetToolTipText(m_Params.m_bDocumentMenuListsAll
                                      ? CaptionTabsString(IDS_VIZO_RIBBON_CAPTION_TABS_ACTIVE_FILES, L"Active Files")
                                      : CaptionTabsString(IDS_VIZO_RIBBON_CAPTION_TABS_MORE, L"More"));
}

// ---------------------------------------------------------------- size and layout

CSize CVizoRibbonCaptionMDITabs::GetRegularSize(CDC* pDC)
{
    CSize size = CVizoRibbonButtonsGroup::GetRegularSize(pDC);
    int nMin = std::max(VIZOGetGlobalData().m_nTextHeightHorz, CVizoGlobalUtils::ScaleByDPI(16));
    if (HasImages())
        nMin = std::max(nMin, static_cast<int>(GetImageSize().cy));
    // Makes the row tall enough for text and image even without tabs. With a 15 pixel text, no
    // images and a scale of 1, the minimum is 16 + 4 + 6 = 26.
    size.cy = std::max(static_cast<int>(size.cy), nMin + CVizoGlobalUtils::ScaleByDPI(4) + 6);
    return size;
}

void CVizoRibbonCaptionMDITabs::OnAfterChangeRect(CDC* pDC)
{
    // Calls the element's version and passes over the group's own, because the rectangles of the
    // sub-elements are all set below.
    CVizoBaseRibbonElement::OnAfterChangeRect(pDC);
    const int n = GetCount();
    if (n < 2)
        return;
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    const int nTabs = n - 2;

    // Natural widths, measured without the extra room of a former layout.
    std::vector<VizoRibbonCaptionTabsLayout::Tab> tabs(static_cast<size_t>(nTabs));
    for (int i = 0; i < nTabs; ++i) {
        CVizoBaseRibbonElement* pElem = GetButton(i);
        pElem->SetParentRibbonBar(pBar);
        // The padding still holds the extra of the previous layout; left in place, it would be
        // measured as content and the tabs would grow with each layout.
        pElem->m_szPadding.cx = 0;
        pElem->SetInitialMode(TRUE);
        if (pDC != nullptr)
            pElem->OnCalcTextSize(pDC);
        tabs[static_cast<size_t>(i)].width = pElem->GetSize(pDC).cx;
        tabs[static_cast<size_t>(i)].active = pElem->IsChecked() != 0;
    }
    VizoRibbonCaptionTabsLayout::Input in;
    in.left = m_rect.left;
    in.top = m_rect.top;
    in.right = m_rect.right;
    in.bottom = m_rect.bottom;
    in.scale2 = CVizoGlobalUtils::ScaleByDPI(2);
    in.scale4 = CVizoGlobalUtils::ScaleByDPI(4);
    in.scale10 = CVizoGlobalUtils::ScaleByDPI(10);
    in.scale16 = CVizoGlobalUtils::ScaleByDPI(16);
    in.newTabButton = m_Params.m_bNewTabButton != FALSE;
    in.listAllTabs = m_Params.m_bDocumentMenuListsAll != FALSE;
    // The placement is written back into the tabs vector; the result holds what concerns the whole
    // row.
    const VizoRibbonCaptionTabsLayout::Result r = VizoRibbonCaptionTabsLayout::Place(tabs, in);

    CVizoRibbonCaptionMDIDocumentsButton* pDocs = GetDocumentsButton();
    CVizoRibbonCaptionMDINewTab* pNew = GetNewTabButton();
    if (!r.shown) {
        // Without room the elements are still told of their empty rectangles, and the menu list is
        // emptied so that it keeps no tab from the layout before.
        for (CVizoBaseRibbonElement* pElem : m_arButtons) {
            pElem->m_rect.SetRectEmpty();
            pElem->OnAfterChangeRect(pDC);
        }
        if (pDocs != nullptr)
            pDocs->RemoveAllTabs();
        return;
    }
    if (pDocs != nullptr)
        pDocs->SetParentRibbonBar(pBar);
    // Moves the pointer only. It must come before the loop below, which pairs the placed entry i
    // with the button now at i.
    if (r.activeMovedToFront && r.activeIndex > 0) {
        CVizoBaseRibbonElement* pActive = m_arButtons[static_cast<size_t>(r.activeIndex)];
        m_arButtons.erase(m_arButtons.begin() + r.activeIndex);
        m_arButtons.insert(m_arButtons.begin(), pActive);
    }
    if (pDocs != nullptr)
        pDocs->RemoveAllTabs();
    for (int i = 0; i < nTabs; ++i) {
        const auto& t = tabs[static_cast<size_t>(i)];
        CVizoBaseRibbonElement* pElem = GetButton(i);
        auto* pTab = dynamic_cast<CVizoRibbonCaptionMDITab*>(pElem);
        if (pTab != nullptr) {
            // From now on SetActiveTab switches windows for this tab; before its first layout it
            // only marks it as checked.
            pTab->m_bLaidOut = TRUE;
            pTab->m_bIsTruncated = t.truncated;
            pTab->m_bIsLastVisible = i == r.lastVisible;
        }
        // OnDraw spreads this extra over both sides of the tab's content.
        pElem->m_szPadding.cx = t.extra;
        if (t.hidden)
            pElem->m_rect.SetRectEmpty();
        else
            pElem->m_rect.SetRect(t.left, r.tabTop, t.right, r.tabBottom);
        pElem->OnAfterChangeRect(pDC);
    }
    // Filled after the reordering, since these indices refer to the new order, and before the
    // documents button is placed, since its visibility depends on the number of listed tabs.
    for (int i : r.menu)
        if (auto* pTab = GetTab(i); pTab != nullptr && pDocs != nullptr)
            pDocs->AddTab(pTab);
    if (pNew != nullptr) {
        pNew->SetParentRibbonBar(pBar);
        if (r.newTabRight > r.newTabLeft)
            pNew->m_rect.SetRect(r.newTabLeft, r.tabTop, r.newTabRight, m_rect.bottom - 1);
        else
            pNew->m_rect.SetRectEmpty();
        pNew->OnAfterChangeRect(pDC);
    }
    if (pDocs != nullptr) {
        // As wide as the row is high, and shown only when there is something to list.
        if (pDocs->GetTabCount() > 0)
            pDocs->m_rect.SetRect(r.docsLeft, m_rect.top, r.docsLeft + m_rect.Height(), m_rect.bottom - 1);
        else
            pDocs->m_rect.SetRectEmpty();
        pDocs->OnAfterChangeRect(pDC);
    }
    if (pDC != nullptr)
        OnCalcTextSize(pDC);
}

CVizoBaseRibbonElement* CVizoRibbonCaptionMDITabs::HitTest(CPoint point)
{
    CVizoBaseRibbonElement* pHit = CVizoRibbonButtonsGroup::HitTest(point);
    // While a tooltip is being looked up, the close button counts as empty space, so the tab's
    // tooltip does not appear over it.
    if (m_bToolTipHitTest)
        if (auto* pTab = dynamic_cast<CVizoRibbonCaptionMDITab*>(pHit))
            if (pTab->GetCloseRect().PtInRect(point))
                return nullptr;
    return pHit;
}

// ---------------------------------------------------------------- the tab implementation

int CVizoRibbonCaptionMDITabs::GetTabsNum() const
{
    // Leaves out the "New" and documents buttons. The lower bound covers a group that does not
    // hold both.
    return std::max(GetCount() - 2, 0);
}

int CVizoRibbonCaptionMDITabs::GetActiveTab() const
{
    for (int i = 0; i < GetTabsNum(); ++i)
        if (CVizoRibbonCaptionMDITab* pTab = GetTab(i); pTab != nullptr && pTab->IsChecked())
            return i;
    return -1;
}

CWnd* CVizoRibbonCaptionMDITabs::GetActiveWnd() const
{
    // Without an active tab the index is -1, for which GetTabWnd returns null.
    return GetTabWnd(GetActiveTab());
}

CWnd* CVizoRibbonCaptionMDITabs::GetTabWnd(int iTab) const
{
    CVizoRibbonCaptionMDITab* pTab = GetTab(iTab);
    return pTab != nullptr && pTab->GetChildWnd() != nullptr ? CWnd::FromHandle(pTab->GetChildWnd()) : nullptr;
}

BOOL CVizoRibbonCaptionMDITabs::GetTabRect(int iTab, CRect& rect) const
{
    CVizoRibbonCaptionMDITab* pTab = GetTab(iTab);
    if (pTab == nullptr) {
        rect.SetRectEmpty();
        return FALSE;
    }
    // A tab hidden by the layout gives TRUE with an empty rectangle; FALSE means that there is no
    // such tab.
    rect = pTab->GetRect();
    return TRUE;
}

BOOL CVizoRibbonCaptionMDITabs::GetTabLabel(int iTab, CString& strLabel) const
{
    CVizoRibbonCaptionMDITab* pTab = GetTab(iTab);
    if (pTab == nullptr)
        return FALSE;
    strLabel = pTab->GetText();
    return TRUE;
}

BOOL CVizoRibbonCaptionMDITabs::SetTabLabel(int iTab, const CString& strLabel)
{
    CVizoRibbonCaptionMDITab* pTab = GetTab(iTab);
    if (pTab == nullptr)
        return FALSE;
    // Ends a drag that is in progress: the loop in DragTab checks this flag on each round.
    m_bDragging = FALSE;
    pTab->SetText(strLabel);
    return TRUE;
}

int CVizoRibbonCaptionMDITabs::GetTabIcon(int iTab) const
{
    CVizoRibbonCaptionMDITab* pTab = GetTab(iTab);
    return pTab != nullptr ? pTab->GetImageIndex(FALSE) : -1;
}

BOOL CVizoRibbonCaptionMDITabs::SetTabIcon(int iTab, int iImage)
{
    CVizoRibbonCaptionMDITab* pTab = GetTab(iTab);
    if (pTab == nullptr)
        return FALSE;
    pTab->SetImageIndex(iImage, FALSE);
    return TRUE;
}

void CVizoRibbonCaptionMDITabs::AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int iImage, BOOL)
{
    m_bDragging = FALSE;
    auto* pTab = new CVizoRibbonCaptionMDITab(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr, lpszLabel, iImage,
                                              GetParentRibbonBar());
    // The tab count is the index just behind the last tab, so the new one lands before the two
    // fixed buttons. No layout is started here, and the tab has an empty rectangle until the next
    // one.
    AddButton(pTab, GetTabsNum());
}

BOOL CVizoRibbonCaptionMDITabs::RemoveTab(int iTab, BOOL bRecalcLayout)
{
    m_bDragging = FALSE;
    // The two fixed buttons lie outside this range and cannot be removed this way.
    if (iTab < 0 || iTab >= GetTabsNum())
        return FALSE;
    CVizoBaseRibbonElement* pElem = GetButton(iTab);
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    // The bar and the documents menu must not keep the deleted tab.
    if (pBar != nullptr)
        pBar->OnElementDeleted(pElem);
    if (CVizoRibbonCaptionMDIDocumentsButton* pDocs = GetDocumentsButton()) {
        auto& arTabs = pDocs->m_arTabs;
        arTabs.erase(std::remove(arTabs.begin(), arTabs.end(), pElem), arTabs.end());
    }
    // Deletes the tab, so from here on pElem must not be used.
    if (!RemoveButton(iTab))
        return FALSE;
    if (bRecalcLayout && pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->RecalcBarLayout();
    return TRUE;
}

int CVizoRibbonCaptionMDITabs::GetTabFromHwnd(HWND hWnd) const
{
    if (hWnd == nullptr)
        return -1;
    for (int i = 0; i < GetTabsNum(); ++i)
        if (CVizoRibbonCaptionMDITab* pTab = GetTab(i); pTab != nullptr && pTab->GetChildWnd() == hWnd)
            return i;
    return -1;
}

BOOL CVizoRibbonCaptionMDITabs::SetImageListHandle(HIMAGELIST hImageList)
{
    if (hImageList == nullptr)
        return FALSE;
    // The old pictures go first, so after a failure the tabs have no images at all.
    m_Images.Clear();
    CImageList* pList = CImageList::FromHandle(hImageList);
    return pList != nullptr && m_Images.CreateFromImageList(*pList);
}

void CVizoRibbonCaptionMDITabs::ClearImageList()
{
    m_Images.Clear();
}

BOOL CVizoRibbonCaptionMDITabs::EnsureVisible(int iTab)
{
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    CVizoRibbonCaptionMDITab* pTab = GetTab(iTab);
    if (pBar == nullptr || pTab == nullptr)
        return FALSE;
    // A tab with a rectangle is on show; the layout empties that of a hidden one.
    if (!pTab->GetRect().IsRectEmpty())
        return TRUE;
    // The tab is already first and still has no room, so moving it cannot help.
    if (iTab == 0)
        return FALSE;
    // The front is the place where a tab is most sure of room. This shifts the tabs before it by
    // one, so the caller's index no longer names this tab.
    m_arButtons.erase(m_arButtons.begin() + iTab);
    m_arButtons.insert(m_arButtons.begin(), pTab);
    if (pBar->GetSafeHwnd() != nullptr)
        pBar->RecalcBarLayout();
    return TRUE;
}

BOOL CVizoRibbonCaptionMDITabs::SetActiveTab(int iTab)
{
    if (m_pOwner == nullptr)
        return FALSE;
    m_bDragging = FALSE;
    if (GetCount() == 0)
        return FALSE;
    CVizoRibbonCaptionMDITab* pNew = GetTab(iTab);
    BOOL bOtherWasActive = FALSE;
    // Done before the index is checked, so a call with a bad index still releases all pressed
    // tabs.
    for (int i = 0; i < GetTabsNum(); ++i)
        if (CVizoRibbonCaptionMDITab* pTab = GetTab(i))
            pTab->m_bIsPressed = FALSE;
    if (pNew == nullptr)
        return FALSE;
    // Repeated calls for the active tab stop here, without touching any window.
    if (pNew->IsChecked())
        return TRUE;
    pNew->m_nCheckState = 1;
    for (int i = 0; i < GetTabsNum(); ++i)
        if (CVizoRibbonCaptionMDITab* pTab = GetTab(i); pTab != nullptr && pTab != pNew && pTab->IsChecked()) {
            pTab->m_nCheckState = 0;
            bOtherWasActive = TRUE;
        }
    // A tab that was never laid out only gets its check mark, and its window is left alone.
    if (!pNew->m_bLaidOut)
        return TRUE;

    CVizoMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, m_pOwner->GetParentFrame());
    const BOOL bNoRedraw = GetTabsNum() > 1 && pFrame != nullptr && m_pOwner->GetSafeHwnd() != nullptr;
    // Only the documents whose look changes are painted again afterwards:
    // repainting every child of a client with hundreds of them made each
    // switch cost as much as all of their frames.
    const HWND hwndWasActive = bNoRedraw ? reinterpret_cast<HWND>(m_pOwner->SendMessage(WM_MDIGETACTIVE)) : nullptr;
    // Keeps the client from painting the steps in between while the windows change places.
    if (bNoRedraw)
        m_pOwner->SendMessage(WM_SETREDRAW, FALSE);
    // Fetched before EnsureVisible, which can move the tab to the front and make iTab name another
    // one.
    const HWND hwndChild = pNew->GetChildWnd();
    BOOL bResult = FALSE;
    if (hwndChild != nullptr && ::IsWindow(hwndChild)) {
        ::ShowWindow(hwndChild, SW_SHOW);
        ::BringWindowToTop(hwndChild);
        EnsureVisible(iTab);
        Redraw();
        // The child is activated only when another tab was active before; for the first active
        // tab, showing and raising the window is enough.
        if (bOtherWasActive) {
            CWnd* pChild = CWnd::FromHandle(hwndChild);
            if (auto* pChildFrame = DYNAMIC_DOWNCAST(CMDIChildWnd, pChild))
                pChildFrame->MDIActivate();
            else
                pChild->SetFocus();
        }
        bResult = TRUE;
    }
    if (bNoRedraw) {
        // Painting must be on again before the areas are invalidated, as a window with redraw
        // switched off ignores that.
        m_pOwner->SendMessage(WM_SETREDRAW, TRUE);
        // Covers the client's own background only; the two children concerned follow separately.
        m_pOwner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
        for (HWND h : {hwndWasActive, hwndChild})
            if (h != nullptr && ::IsWindow(h) && ::IsWindowVisible(h) && ::GetParent(h) == m_pOwner->GetSafeHwnd())
                ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        m_pOwner->UpdateWindow();
        // The loop above marked the windows as dirty, and this one paints them at once, so the
        // switch is complete on return.
        for (HWND h : {hwndWasActive, hwndChild})
            if (h != nullptr && ::IsWindow(h))
                ::RedrawWindow(h, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    return bResult;
}

// ---------------------------------------------------------------- animation

BOOL CVizoRibbonCaptionMDITabs::StartTabIconAnimation(int iTab, BOOL bRepaint)
{
    CVizoRibbonCaptionMDITab* pTab = GetTab(iTab);
    // Without a strip there is no frame to show, and a running animation is not restarted from
    // frame 0.
    if (GetToolBarImagesCount() == 0 || pTab == nullptr || pTab->IsAnimationRunning())
        return FALSE;
    if (!pTab->StartTabAnimation(m_nAnimationInterval))
        return FALSE;
    if (bRepaint)
        Redraw();
    return TRUE;
}

void CVizoRibbonCaptionMDITabs::StopTabIconAnimation(int iTab, BOOL bRepaint)
{
    CVizoRibbonCaptionMDITab* pTab = GetTab(iTab);
    if (pTab == nullptr || !pTab->IsAnimationRunning())
        return;
    pTab->StopTabAnimation();
    if (bRepaint)
        Redraw();
}

BOOL CVizoRibbonCaptionMDITabs::IsTabIconAnimated(int iTab) const
{
    CVizoRibbonCaptionMDITab* pTab = GetTab(iTab);
    return pTab != nullptr && pTab->IsAnimationRunning();
}

CVizoToolBarImages* CVizoRibbonCaptionMDITabs::GetToolBarImages() const
{
    // The MDI frame keeps no animation strip of its own: one shared empty
    // strip stands for it.
    static CVizoToolBarImages s_empty;
    return m_pAnimationImages != nullptr ? m_pAnimationImages : &s_empty;
}

int CVizoRibbonCaptionMDITabs::GetToolBarImagesCount() const
{
    // GetToolBarImages never returns null, so the result can be used unchecked.
    return GetToolBarImages()->GetCount();
}

// ---------------------------------------------------------------- close buttons

BOOL CVizoRibbonCaptionMDITabs::LoadCloseImages()
{
    // All four lists are cleared first, so a failed load leaves none. DrawCloseButton then draws
    // nothing and tries again at the next drawing.
    m_CloseImagesDark.Clear();
    m_CloseImagesLight.Clear();
    m_CloseImagesPressed.Clear();
    m_CloseImagesHot.Clear();
    {
        CVizoLocalResource local;
        const BOOL bHighColor = VIZOGetGlobalData().m_nBitsPerPixel >= 16;
        m_CloseImagesDark.SetTransparentColor(VIZOGetGlobalData().m_clrBtnFace);
        if (!m_CloseImagesDark.Load(bHighColor ? IDB_VIZO_CLEAR_GLYPH_HC : IDB_VIZO_CLEAR_GLYPH,
                                    VIZOGetToolkitResourceModule()))
            return FALSE;
    }
    // The glyph is one image whatever its width.
    m_CloseImagesDark.SetSingleImage(FALSE);
    if (m_CloseImagesDark.GetCount() == 0)
        return FALSE;
    // Scaled before the copies are made, so the four lists get the same size from one scaling.
    CVizoGlobalUtils::ScaleImagesByDPI(m_CloseImagesDark);
    m_CloseImagesDark.CopyTo(m_CloseImagesLight);
    m_CloseImagesDark.CopyTo(m_CloseImagesPressed);
    m_CloseImagesDark.CopyTo(m_CloseImagesHot);
    const COLORREF clrGlyph = 0x996F52;
    // One glyph serves four looks. Dark and light are picked by the text colour, while pressed and
    // hot take their colours from the parameters, which is why UpdateParams loads again when those
    // change.
    m_CloseImagesDark.ShiftImageColors(clrGlyph, 0x202020);
    m_CloseImagesLight.ShiftImageColors(clrGlyph, 0xF5F5F5);
    m_CloseImagesPressed.ShiftImageColors(clrGlyph, m_Params.m_clrClosePressed);
    m_CloseImagesHot.ShiftImageColors(clrGlyph, m_Params.m_clrCloseHot);
    return TRUE;
}

void CVizoRibbonCaptionMDITabs::DrawCloseButton(CDC* pDC, CVizoRibbonCaptionMDITab* pTab, CRect rect, BOOL bHot,
                                                BOOL bPressed, COLORREF clrText)
{
    if (pDC == nullptr || pTab == nullptr)
        return;
    if (m_CloseImagesDark.GetCount() == 0)
        LoadCloseImages();
    if (m_CloseImagesDark.GetCount() == 0)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoToolBarImages* pImages = nullptr;
    BOOL bHighlighted = FALSE;
    if (bHot) {
        const COLORREF clrFill = pVM != nullptr ? pVM->GetRibbonCaptionMDITabFillColor(pTab) : static_cast<COLORREF>(-1);
        // The hot colour is used on the active tab, on a tab without a known fill, and wherever it
        // stands out from the fill. If it would not, the glyph keeps its plain look although the
        // mouse is over it.
        bHighlighted = pTab->IsChecked() || clrFill == static_cast<COLORREF>(-1) ||
                       CVizoDrawManager::AreColorsDistinct(clrFill, m_Params.m_clrCloseHot, 0.25);
    }
    // The pressed image also needs the mouse over the button: a press that has slid off shows the
    // plain glyph.
    if (bHighlighted)
        pImages = bPressed ? &m_CloseImagesPressed : &m_CloseImagesHot;
    else
        pImages = CVizoDrawManager::GetLuminance(clrText) < 143 ? &m_CloseImagesDark : &m_CloseImagesLight;

    const CSize sizeButton = pTab->GetButtonSize(FALSE);
    BOOL bShrunk = FALSE;
    // A rectangle wider than the button is cut to the button's size at its right edge: 0 to 30
    // with a 16 pixel button becomes 14 to 30.
    if (sizeButton.cx < rect.Width()) {
        const int top = rect.CenterPoint().y - sizeButton.cy / 2;
        rect = CRect(rect.right - sizeButton.cx, top, rect.right, top + sizeButton.cy);
        bShrunk = TRUE;
    }
    if (pVM != nullptr && VIZOGetGlobalData().m_bIsDrawOnGlass && !pTab->IsChecked())
        pVM->DrawStockFrameImage(pDC, rect);
    if (bShrunk)
        pImages->DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzStretch,
                        CVizoToolBarImages::ImageAlignVertStretch, {0, 0, 0, 0}, 255);
    else
        pImages->DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzCenter,
                        CVizoToolBarImages::ImageAlignVertCenter, {0, 0, 0, 0}, 255);
}

// ---------------------------------------------------------------- dragging

BOOL CVizoRibbonCaptionMDITabs::MoveTab(int, int y, int nOffset, CVizoRibbonCaptionMDITab* pDragged,
                                        CVizoRibbonCaptionMDITab* pOver)
{
    const int nFrom = GetButtonIndex(pDragged);
    const int nTo = GetButtonIndex(pOver);
    // Positions of the two fixed buttons are refused, so a drag cannot push a tab behind them.
    if (nFrom < 0 || nTo < 0 || nFrom == nTo || nFrom >= GetTabsNum() || nTo >= GetTabsNum())
        return FALSE;
    m_arButtons.erase(m_arButtons.begin() + nFrom);
    // nTo was read before the erase, so the dragged tab takes over the other's old index. In A B
    // C, dragging A over C gives B C A, and dragging C over A gives C A B.
    m_arButtons.insert(m_arButtons.begin() + nTo, pDragged);
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        pBar->RecalcBarLayout();
        CPoint pt;
        ::GetCursorPos(&pt);
        CPoint ptClient = pt;
        pBar->ScreenToClient(&ptClient);
        // Keep the cursor on the dragged tab when it slid away under it.
        if (HitTest(ptClient) != pDragged) {
            // The cursor returns to the spot where the tab was grabbed: with an offset of 12 and a
            // new left edge at 200 it goes to 212. Left where it was, it would be over another tab
            // and the next move would swap again.
            CPoint ptNew(pDragged->GetRect().left + nOffset, y);
            pBar->ClientToScreen(&ptNew);
            ::SetCursorPos(ptNew.x, ptNew.y);
        }
    }
    return TRUE;
}

// Does not return until the drag has ended. It starts with the press of the button, so an ordinary
// click also passes through the loop and leaves it with bStarted unset.
void CVizoRibbonCaptionMDITabs::DragTab(CPoint point, CVizoRibbonCaptionMDITab* pTab)
{
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (AfxGetThread() == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr || pTab == nullptr)
        return;
    const int nOffset = point.x - pTab->GetRect().left;
    const int nStartIndex = GetButtonIndex(pTab);
    CRect rectStay;
    pBar->GetClientRect(rectStay);
    // A margin of 7 scaled pixels round the bar, so a slightly unsteady hand does not tear the tab
    // out.
    rectStay.InflateRect(CVizoGlobalUtils::ScaleByDPI(7), CVizoGlobalUtils::ScaleByDPI(7));
    m_bDragging = TRUE;
    CVizoMDIFrameWnd* pFrame = CaptionTabsFrame(pBar);
    const BOOL bTearOut = pFrame != nullptr && pFrame->GetClientAreaWnd().IsDetachingEnabled();
    std::unique_ptr<CVizoRibbonCaptionTabDragWnd> pDragWnd;
    // The bar can be destroyed by messages handled in the loop, so its handle is kept to ask
    // whether it still exists.
    const HWND hwndBar = pBar->GetSafeHwnd();
    HWND hwndTarget = nullptr;
    BOOL bStarted = FALSE, bMoved = FALSE, bCancelled = FALSE, bReleased = FALSE;
    // Kept in screen coordinates, because the later mouse messages may belong to other windows.
    CPoint ptScreenStart = point;
    pBar->ClientToScreen(&ptScreenStart);

    while (m_bDragging) {
        MSG msg;
        // Only looks at the message. Those that end the drag are removed below, and the rest stay
        // in the queue for AfxPumpMessage to dispatch.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        BOOL bTaken = FALSE;
        switch (msg.message) {
        case WM_CANCELMODE:
        case WM_LBUTTONUP:
            if (pDragWnd && pDragWnd->GetSafeHwnd() != nullptr)
                pDragWnd->ShowWindow(SW_HIDE);
            m_bDragging = FALSE;
            // Read before the PeekMessage call below, which overwrites msg.
            bCancelled = msg.message == WM_CANCELMODE;
            bReleased = msg.message == WM_LBUTTONUP;
            ::PeekMessageW(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
            bTaken = TRUE;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                m_bDragging = FALSE;
                bCancelled = TRUE;
                ::PeekMessageW(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
                bTaken = TRUE;
                // Swaps take effect during the drag, so Escape has to put the tab back at its
                // starting index. Its present index is looked up again because the layout may have
                // moved it.
                const int nNow = GetButtonIndex(pTab);
                if (bStarted && bMoved && nNow >= 0 && nNow != nStartIndex) {
                    m_arButtons.erase(m_arButtons.begin() + nNow);
                    m_arButtons.insert(m_arButtons.begin() + nStartIndex, pTab);
                    pBar->RecalcBarLayout();
                }
            }
            break;
        case WM_MOUSEMOVE: {
            // The point the move was made at (the cursor may be further on).
            POINT ptMsg = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            if (msg.hwnd != nullptr)
                ::ClientToScreen(msg.hwnd, &ptMsg);
            const CPoint ptScreen(ptMsg);
            // Until the threshold is passed the gesture counts as a click, and the move is simply
            // dispatched.
            if (!bStarted) {
                if (!CVizoGlobalUtils::IsBeyondDragThreshold(ptScreenStart, ptScreen))
                    break;
                // With the capture, moves outside the bar arrive as well, which tearing out needs.
                pBar->SetCapture();
                bStarted = TRUE;
            }
            CPoint ptClient = ptScreen;
            pBar->ScreenToClient(&ptClient);
            if (rectStay.PtInRect(ptClient)) {
                if (bTearOut && pDragWnd && pDragWnd->GetSafeHwnd() != nullptr)
                    pDragWnd->ShowWindow(SW_HIDE);
                // Back over the bar the tab is being sorted again, so a frame found earlier is no
                // longer a drop target.
                hwndTarget = nullptr;
                auto* pOver = dynamic_cast<CVizoRibbonCaptionMDITab*>(HitTest(ptClient));
                if (pOver != nullptr && pOver != pTab && MoveTab(ptClient.x, ptClient.y, nOffset, pTab, pOver))
                    bMoved = TRUE;
            } else if (bTearOut) {
                // Made the first time the cursor leaves the bar and only hidden on return, so
                // going back and forth reuses one window.
                if (!pDragWnd) {
                    pDragWnd = std::make_unique<CVizoRibbonCaptionTabDragWnd>();
                    pDragWnd->Create(pTab);
                }
                pDragWnd->MoveToCursor(ptScreen);
                hwndTarget = nullptr;
                VIZOGetFrameList().ForEachLive([&](HWND hWnd, IVizoLookClient*) {
                    // The enumeration cannot be broken off, so once a frame is found the remaining
                    // calls do nothing.
                    if (hwndTarget != nullptr)
                        return;
                    CRect rectFrame;
                    ::GetWindowRect(hWnd, rectFrame);
                    if (rectFrame.PtInRect(ptScreen) && DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, CWnd::FromHandlePermanent(hWnd)) != nullptr)
                        hwndTarget = hWnd;
                });
            }
            break;
        }
        default:
            break;
        }
        if (bTaken)
            continue;
        // A quit message ends the drag at once and is posted again, so that the outer message loop
        // sees it too.
        if (!AfxPumpMessage()) {
            m_bDragging = FALSE;
            ::PostQuitMessage(0);
            return;
        }
        // The bar went away with its tabs (the window was destroyed).
        if (!::IsWindow(hwndBar))
            return;
    }
    // Nothing was captured, moved or created for a mere click.
    if (!bStarted)
        return;
    // Releases the capture only if the bar still has it, so another window's capture is left
    // alone.
    if (::GetCapture() == hwndBar)
        ::ReleaseCapture();
    if (pDragWnd && pDragWnd->GetSafeHwnd() != nullptr)
        pDragWnd->DestroyWindow();
    pDragWnd.reset();
    // Only a drop by releasing the button can move the document to another frame; Escape and a
    // cancelled mode cannot.
    if (bReleased && !bCancelled && bTearOut && pFrame != nullptr) {
        auto* pChild = DYNAMIC_DOWNCAST(CVizoMDIChildWnd, CWnd::FromHandlePermanent(pTab->GetChildWnd()));
        BOOL bChildMoved = FALSE;
        if (pChild != nullptr) {
            CPoint ptScreen;
            ::GetCursorPos(&ptScreen);
            CRect rectFrame;
            pFrame->GetWindowRect(rectFrame);
            auto* pTarget = DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, CWnd::FromHandlePermanent(hwndTarget));
            // Over another MDI frame the child is attached to it. Outside the own frame with no
            // target it gets a new frame, and anywhere inside the own frame it stays.
            if (pTarget != nullptr && pTarget != pFrame) {
                bChildMoved = pTarget->AttachMDIChild(pChild);
            } else if (pTarget == nullptr && !rectFrame.PtInRect(ptScreen)) {
                CRect rectChild;
                pChild->GetWindowRect(rectChild);
                const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
                const int cxFrame = ::GetSystemMetrics(SM_CXSIZEFRAME);
                const int cyFrame = ::GetSystemMetrics(SM_CYSIZEFRAME);
                // Turns the child's size into that of a frame around it. With borders of 4 and a
                // caption of 23, a child of 300 by 200 becomes 308 by 231.
                rectChild.InflateRect(cxFrame, cyCaption + cyFrame, cxFrame, cyFrame);
                // Places the new frame so that the cursor lies on its caption, near the left end
                // and half a caption height down.
                rectChild.OffsetRect(ptScreen.x - 2 * cxFrame - rectChild.left, ptScreen.y - cyCaption / 2 - rectChild.top);
                bChildMoved = pFrame->CreateDetachedFrame(pChild, rectChild) != nullptr;
            }
        }
        // The moved document was the active one, so the first remaining tab is activated if the
        // bar still exists.
        if (bChildMoved && ::IsWindow(hwndBar))
            SetActiveTab(0);
    }
    if (!::IsWindow(hwndBar))
        return;
    // The loop took the button release out of the queue, so OnLButtonUp never ran and the flags
    // have to be cleared here.
    for (int i = 0; i < GetTabsNum(); ++i)
        if (CVizoRibbonCaptionMDITab* p = GetTab(i))
            p->m_bIsHighlighted = p->m_bIsPressed = FALSE;
    // The click ended in the drag: the bar forgets the pressed tab.
    pBar->OnElementDeleted(pTab);
    m_bDragging = FALSE;
    pBar->RedrawWindow();
}
