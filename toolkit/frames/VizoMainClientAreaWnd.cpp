/*
 * Keeps an MDI client's document windows and their tabs in step. The client runs with a single tab
 * strip around it, with several tab groups tiled inside it, or without tabs; turning one tab mode
 * on turns the other off. UpdateTabs brings the tabs in line with the child windows,
 * PlaceClientArea sizes everything, SetActiveTab carries activation from a document to its tab and
 * ActivateTabDocument carries it back. Flags such as m_bUpdatingTabs, m_bPlacingAllGroups and
 * m_bInsideDragComplete keep these paths from disturbing one another. Emptied groups are hidden
 * and kept as spares.
 */
#include "VizoMainClientAreaWnd.h"

#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoMDITabsState.h"
#include "VizoRegisteredMessages.h"
#include "VizoRegistrySP.h"
#include "VizoSDPlaceMarkerWnd.h"
#include "VizoTabWnd.h"
#include "VizoVisualManager.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"
#include "Archive.h"
#include "Exception.h"
#include "ImageList.h"
#include "MemFile.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoMainClientAreaWnd, CWnd)

HWND CVizoMainClientAreaWnd::s_hWndMarkerClient = nullptr;

// WM_MDIDESTROY and WM_MDINEXT are caught before the platform's MDI client acts on them.
// OnMDIDestroy adjusts the tabs and then passes its message on through Default(); OnMDINext passes
// it on only when neither tab mode is on.
BEGIN_MESSAGE_MAP(CVizoMainClientAreaWnd, CWnd)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_MDIDESTROY, OnMDIDestroy)
    ON_MESSAGE(WM_MDINEXT, OnMDINext)
    ON_WM_MOUSEACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ON_TABGROUPMOUSEMOVE, OnTabGroupMouseMove)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ON_MOVETABCOMPLETE, OnMoveTabComplete)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ON_CANCELTABMOVE, OnCancelTabMoveMsg)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_GETDRAGBOUNDS, OnGetDragBounds)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ON_DRAGCOMPLETE, OnDragComplete)
END_MESSAGE_MAP()

namespace {

// Groups and documents are children of the same client, so raising a group would put it over the
// documents it shows. Moves therefore leave the z-order alone.
constexpr UINT kMdiGroupMove = SWP_NOZORDER | SWP_NOACTIVATE;

CRect MdiClientRectOf(const CWnd* pParent, const CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    pParent->ScreenToClient(&rect);
    return rect;
}

// A group's documents lie on one another over the group's document area,
// and only its active one shows. Whatever uncovers a window invalidates it
// (a new z-order, a move, the active document going), so the covered ones
// drop what a move or a resize of the frame left them to paint: they would
// paint in full, unseen.
void ValidateCoveredDocuments(CVizoTabWnd* pGroup)
{
    if (!pGroup || !pGroup->GetSafeHwnd())
        return;
    // Without a visible active document nothing covers the others, so whatever they still have to
    // paint must stay pending.
    CWnd* pActive = pGroup->GetActiveWnd();
    if (!pActive || !pActive->GetSafeHwnd() || !pActive->IsWindowVisible())
        return;
    CRect rectActive;
    pActive->GetWindowRect(&rectActive);
    // The group itself under its active document; a group without a frame
    // of its own drops the frame repaint its parent's invalidation passed on.
    CRect rectUnder = rectActive;
    pGroup->ScreenToClient(&rectUnder);
    CRect rectGroup, rectGroupClient;
    pGroup->GetWindowRect(&rectGroup);
    pGroup->GetClientRect(&rectGroupClient);
    pGroup->ClientToScreen(&rectGroupClient);
    ::RedrawWindow(pGroup->GetSafeHwnd(), &rectUnder, nullptr,
                   rectGroup == rectGroupClient ? RDW_VALIDATE | RDW_NOCHILDREN | RDW_NOFRAME
                                                : RDW_VALIDATE | RDW_NOCHILDREN);
    for (int i = 0; i < pGroup->GetTabsNum(); ++i) {
        CWnd* pDoc = pGroup->GetTabWnd(i);
        if (!pDoc || pDoc == pActive || !pDoc->GetSafeHwnd())
            continue;
        CRect rect;
        pDoc->GetWindowRect(&rect);
        CRect rectUnion;
        // The union equals the active rectangle only if the other document lies wholly inside it.
        // One reaching to 500 under an active document that ends at 400 still shows, and keeps its
        // pending paint.
        rectUnion.UnionRect(&rect, &rectActive);
        if (rectUnion == rectActive)
            ::RedrawWindow(pDoc->GetSafeHwnd(), nullptr, nullptr,
                           RDW_VALIDATE | RDW_NOFRAME | RDW_NOERASE | RDW_NOINTERNALPAINT | RDW_ALLCHILDREN);
    }
}

} // namespace

// The strip object exists from the start, so m_pWndTab is used without a null test. Its window
// comes later, in PreSubclassWindow, which is why callers test the handle.
CVizoMainClientAreaWnd::CVizoMainClientAreaWnd() : m_pWndTab(std::make_unique<CVizoTabWnd>()) {}

CVizoMainClientAreaWnd::~CVizoMainClientAreaWnd()
{
    // The place marker, both group lists and the image lists are held by raw pointers and freed
    // here. A group must be in one list only, live or spare, or it would be deleted twice;
    // CheckInvariants tests that.
    delete m_pPlaceMarker;
    for (CVizoTabWnd* p : m_lstTabbedGroups)
        delete p;
    for (CVizoTabWnd* p : m_lstRemovedTabbedGroups)
        delete p;
    for (auto& [h, pList] : m_mapGroupImages)
        delete pList;
    if (s_hWndMarkerClient == m_hWnd)
        s_hWndMarkerClient = nullptr;
}

void CVizoMainClientAreaWnd::OnDestroy()
{
    DestroyDragWnd();
    if (m_pPlaceMarker && m_pPlaceMarker->GetSafeHwnd())
        m_pPlaceMarker->DestroyWindow();
    if (s_hWndMarkerClient == m_hWnd)
        s_hWndMarkerClient = nullptr;
    // Only the windows go here. The group objects stay in their lists until the destructor, so
    // code that runs in between finds valid objects without a handle.
    for (CVizoTabWnd* p : m_lstTabbedGroups)
        if (p->GetSafeHwnd())
            p->DestroyWindow();
    for (CVizoTabWnd* p : m_lstRemovedTabbedGroups)
        if (p->GetSafeHwnd())
            p->DestroyWindow();
    // The strip is normally a child of this window's parent, so it would not go down with this
    // window by itself.
    if (m_pWndTab->GetSafeHwnd())
        m_pWndTab->DestroyWindow();
    CWnd::OnDestroy();
}

void CVizoMainClientAreaWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // CreateTabGroup asks for this window's parent, so the strip's window can be made only once a
    // handle is attached. This hook runs for created and for subclassed windows alike.
    CreateTabGroup(m_pWndTab.get());
}

// ---- options and modes ----

void CVizoMainClientAreaWnd::ApplyTabOptions(CVizoTabWnd* pGroup) const
{
    if (pGroup)
        m_mdiTabParams.ApplyTo(*pGroup);
}

void CVizoMainClientAreaWnd::RecalcFrameLayout()
{
    CWnd* pParent = GetParent();
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        static_cast<CFrameWnd*>(pParent)->RecalcLayout(TRUE);
}

void CVizoMainClientAreaWnd::EnableMDITabs(BOOL bEnable, const CVizoMDITabOptions& options)
{
    if (bEnable)
        m_mapIcons.clear();
    // The groups are switched off while m_bTabIsEnabled still has its old value.
    // EnableMDITabbedGroups calls back here only if the strip is on, and the two modes are never
    // switched on together, so the mutual calls end after one step.
    if (m_bIsMDITabbedGroup)
        EnableMDITabbedGroups(FALSE, options);
    m_bTabIsEnabled = bEnable;
    m_bTabIsVisible = bEnable;
    m_mdiTabParams = options;
    ApplyTabOptions(m_pWndTab.get());
    // The flags and options must be set by now: UpdateTabs returns at once while m_bTabIsEnabled
    // is off, and it reads the icon option.
    if (bEnable)
        UpdateTabs(FALSE);
    // Tabs take the client's sunken edge away and switching them off brings it back. While an
    // active child with a system menu is in front, the edge is left as it is.
    if (GetSafeHwnd() && !IsPlainChildActive())
        ModifyStyleEx(bEnable ? WS_EX_CLIENTEDGE : 0, bEnable ? 0 : WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    if (m_pWndTab->GetSafeHwnd())
        m_pWndTab->ShowWindow(bEnable ? SW_SHOW : SW_HIDE);
    if (GetSafeHwnd()) {
        RecalcFrameLayout();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
}

void CVizoMainClientAreaWnd::EnableMDITabbedGroups(BOOL bEnable, const CVizoMDITabOptions& options)
{
    if (m_bTabIsEnabled)
        EnableMDITabs(FALSE, options);
    if (m_pWndTab->GetSafeHwnd())
        m_pWndTab->ShowWindow(SW_HIDE);
    // Noted before the tabs are rebuilt, because UpdateMDITabbedGroups makes the last document it
    // adds the active one. SetActiveTab at the end brings this one back.
    HWND hActive = GetSafeHwnd() ? reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE, 0, 0)) : nullptr;

    if (bEnable != m_bIsMDITabbedGroup) {
        m_bIsMDITabbedGroup = bEnable;
        if (!bEnable) {
            for (CVizoTabWnd* pGroup : m_lstTabbedGroups) {
                pGroup->ShowWindow(SW_HIDE);
                // Gives each document the caption, sizing border and system menu that
                // UpdateMDITabbedGroups took away, so it can stand as an ordinary child window.
                // The groups stay in the list with their tabs, and switching the mode on again
                // shows the same arrangement.
                for (int i = 0; i < pGroup->GetTabsNum(); ++i)
                    if (CWnd* pDoc = pGroup->GetTabWnd(i); pDoc && pDoc->GetSafeHwnd())
                        pDoc->ModifyStyle(0, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU,
                                          SWP_NOZORDER | SWP_FRAMECHANGED);
            }
        }
    }
    // Set before UpdateMDITabbedGroups, because CreateTabGroup hides any group it makes while this
    // is off.
    m_bTabIsVisible = bEnable;
    if (bEnable) {
        m_mdiTabParams = options;
        if (GetSafeHwnd())
            ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        for (CVizoTabWnd* pGroup : m_lstTabbedGroups) {
            pGroup->ShowWindow(SW_SHOWNA);
            ApplyTabOptions(pGroup);
        }
        UpdateMDITabbedGroups(TRUE);
        for (CVizoTabWnd* pGroup : m_lstTabbedGroups)
            pGroup->RecalcLayout();
        if (hActive)
            SetActiveTab(CWnd::FromHandle(hActive));
    } else if (GetSafeHwnd()) {
        if (!IsPlainChildActive())
            ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        UpdateTabs(FALSE);
    }
}

// ---- groups ----

CVizoTabWnd* CVizoMainClientAreaWnd::CreateTabGroup(CVizoTabWnd* pWndTab)
{
    BOOL bReused = FALSE;
    if (!pWndTab) {
        // A null argument asks for a new group or a spare one; PreSubclassWindow passes the strip
        // instead. A spare counts as reused only if its window still exists; without one it goes
        // through Create like a new object.
        if (m_mdiTabParams.m_bReuseSpareGroups && m_bIsMDITabbedGroup && !m_lstRemovedTabbedGroups.empty()) {
            pWndTab = m_lstRemovedTabbedGroups.front();
            m_lstRemovedTabbedGroups.erase(m_lstRemovedTabbedGroups.begin());
            bReused = pWndTab->GetSafeHwnd() != nullptr;
        }
        if (!pWndTab)
            pWndTab = new CVizoTabWnd;
        // A new group starts without the active mark. FindActiveGroup returns the first marked
        // group, so two marks would make its answer depend on list order.
        pWndTab->SetActiveInMDIGroup(FALSE);
        pWndTab->SetTabAreaActive(m_bActive);
    }
    if (m_mdiTabParams.m_bTabToolTips)
        pWndTab->EnableTabToolTips(TRUE);

    // Groups lie inside this client next to the documents they show. The strip is a child of the
    // frame instead, so that it can surround this client.
    CWnd* pParent = m_bIsMDITabbedGroup ? this : GetParent();
    if (!pParent)
        pParent = this;
    if (bReused) {
        if (pWndTab->GetParent() != pParent)
            pWndTab->SetParent(pParent);
        pWndTab->ModifyTabStyle(m_mdiTabParams.m_nTabStyle, FALSE);
        pWndTab->SetLocation(m_mdiTabParams.m_nLocation);
        pWndTab->m_nCreationOption = m_mdiTabParams.m_nCreationOption;
    } else if (!pWndTab->Create(m_mdiTabParams.m_nTabStyle, CRect(), pParent, static_cast<UINT>(-1),
                                m_mdiTabParams.m_nLocation, m_mdiTabParams.m_nCreationOption)) {
        // The strip belongs to m_pWndTab and must not be deleted here. A group is in no list yet,
        // so nobody else would free it; callers have to expect null.
        if (pWndTab != m_pWndTab.get())
            delete pWndTab;
        return nullptr;
    }
    if (m_bNewGroupsGetFlag)
        pWndTab->m_bExtraFlag = TRUE;
    ApplyTabOptions(pWndTab);
    if (!m_bTabIsVisible)
        pWndTab->ShowWindow(SW_HIDE);

    CImageList* pImages = nullptr;
    if (m_bIsMDITabbedGroup) {
        // The reference writes a new list straight into the map. If the handle already has one,
        // its images are dropped and the list is created again below.
        CImageList*& pList = m_mapGroupImages[pWndTab->GetSafeHwnd()];
        if (pList)
            pList->DeleteImageList();
        else
            pList = new CImageList;
        pImages = pList;
    } else {
        if (!m_pTabIcons)
            m_pTabIcons = std::make_unique<CImageList>();
        pImages = m_pTabIcons.get();
    }
    // A strip list that already has images is kept. The list is not attached to the tab window
    // here; that waits until a document supplies an icon.
    if (pImages->GetSafeHandle() == nullptr)
        pImages->Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
    return pWndTab;
}

CVizoTabWnd* CVizoMainClientAreaWnd::CreateNewTabGroup(CVizoTabWnd* pGroup, CRect rectNew, BOOL bVertical)
{
    // List order is screen order, so the new group goes directly behind pGroup, which has to be a
    // live group. rectNew arrives in screen coordinates.
    auto it = std::find(m_lstTabbedGroups.begin(), m_lstTabbedGroups.end(), pGroup);
    if (it == m_lstTabbedGroups.end())
        return nullptr;
    CVizoTabWnd* pNew = CreateTabGroup(nullptr);
    if (!pNew)
        return nullptr;
    const int nStyle = bVertical ? CVizoBaseTabWnd::SPLITTER_VERT : CVizoBaseTabWnd::SPLITTER_HORZ;
    pGroup->SetSplitterStyle(nStyle);
    // A group's splitter lies between it and the next group, so the last one must have none: the
    // new group gets one only if another follows it. The insertion may move the list's storage,
    // which is why the returned iterator replaces the old one.
    it = m_lstTabbedGroups.insert(it + 1, pNew);
    if (it + 1 != m_lstTabbedGroups.end())
        pNew->SetSplitterStyle(nStyle);
    // A SPLITTER_ value is stored in a field that other methods compare with the ORIENT_ constants
    // of CVizoMDIGroupLayout, so the two sets have to agree in their numbers.
    m_nGroupAlignment = nStyle;

    ScreenToClient(&rectNew);
    CRect rectGroup = MdiClientRectOf(this, pGroup);
    // The new group takes its width from the right end of pGroup, or its height from the bottom.
    // With pGroup at 0..800 and a rectNew of 500..800, pGroup keeps 500 and the two meet at 500.
    // The caller's rectangle has to end where pGroup ends, or the tiling breaks.
    if (bVertical) {
        rectNew.top = rectGroup.top;
        rectNew.bottom = rectGroup.bottom;
        rectGroup.right -= rectNew.Width();
    } else {
        rectNew.left = rectGroup.left;
        rectNew.right = rectGroup.right;
        rectGroup.bottom -= rectNew.Height();
    }
    pGroup->SetWindowPos(nullptr, 0, 0, rectGroup.Width(), rectGroup.Height(), SWP_NOMOVE | kMdiGroupMove);
    pNew->SetWindowPos(nullptr, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(), kMdiGroupMove);
    pNew->ShowWindow(SW_SHOWNA);
    AdjustMDIChildren(pGroup);
    pNew->SetTabAreaActive(m_bActive);
    return pNew;
}

void CVizoMainClientAreaWnd::RemoveTabGroup(CVizoTabWnd* pGroup, BOOL /*bRecalc*/)
{
    auto it = std::find(m_lstTabbedGroups.begin(), m_lstTabbedGroups.end(), pGroup);
    if (it == m_lstTabbedGroups.end())
        return;
    CVizoTabWnd* pNeighbour = nullptr;
    // The freed space goes to the group before this one, or to the next if this is the first. It
    // has to be an adjacent group, because only then is the union of the two rectangles free of
    // other groups.
    if (it == m_lstTabbedGroups.begin())
        pNeighbour = (it + 1 != m_lstTabbedGroups.end()) ? *(it + 1) : nullptr;
    else
        pNeighbour = *(it - 1);
    const CRect rectGone = MdiClientRectOf(this, pGroup);
    m_lstTabbedGroups.erase(it);
    pGroup->ShowWindow(SW_HIDE);
    // The group that is now last may have had a splitter towards the one removed. With one group
    // or none left there is also no orientation any more; CheckInvariants holds both rules.
    if (!m_lstTabbedGroups.empty())
        m_lstTabbedGroups.back()->SetSplitterStyle(CVizoBaseTabWnd::SPLITTER_NONE);
    if (m_lstTabbedGroups.size() <= 1)
        m_nGroupAlignment = CVizoMDIGroupLayout::ORIENT_NONE;
    if (pNeighbour) {
        CRect rect = MdiClientRectOf(this, pNeighbour);
        // With groups at 0..400 and 400..1000, removing the first gives the second 0..1000, so no
        // gap is left.
        rect.UnionRect(&rect, &rectGone);
        pNeighbour->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);
        AdjustMDIChildren(pNeighbour);
    }
    if (auto itImages = m_mapGroupImages.find(pGroup->GetSafeHwnd()); itImages != m_mapGroupImages.end()) {
        delete itImages->second;
        m_mapGroupImages.erase(itImages);
    }
    pGroup->SetImageList(nullptr);
    for (auto itChild = m_mapChildGroup.begin(); itChild != m_mapChildGroup.end();)
        itChild = itChild->second == pGroup ? m_mapChildGroup.erase(itChild) : std::next(itChild);
    // Kept as a spare because callers still use the pointer after this returns: MoveToTabGroup
    // reads its handle for the message to the frame. CreateTabGroup may put it back into service,
    // and the destructor frees it otherwise.
    m_lstRemovedTabbedGroups.push_back(pGroup);
}

BOOL CVizoMainClientAreaWnd::MoveToTabGroup(CVizoTabWnd* pSource, CVizoTabWnd* pTarget, int nIndex)
{
    if (!IsTabGroup(pSource) || !IsTabGroup(pTarget) || pSource == pTarget)
        return FALSE;
    if (nIndex == -1) {
        const std::vector<int> selected = pSource->GetSelectedTabs();
        if (m_mdiTabParams.m_nTabOption16 && !selected.empty()) {
            // The documents are collected before any is moved, because each removal shifts the
            // tabs behind it: with tabs 1 and 3 selected, removing 1 turns 3 into 2.
            std::vector<CWnd*> docs;
            for (int i : selected)
                docs.push_back(pSource->GetTabWnd(i));
            SetRedraw(FALSE);
            BOOL bOk = TRUE;
            for (CWnd* pDoc : docs) {
                // The index is looked up afresh for every document, and the source is tested again
                // because losing its last tab retires it. The nested call has an explicit index,
                // so it takes the single-tab path below.
                const int iTab = IsTabGroup(pSource) ? pSource->GetTabFromHwnd(pDoc->GetSafeHwnd()) : -1;
                if (iTab < 0 || !MoveToTabGroup(pSource, pTarget, iTab)) {
                    bOk = FALSE;
                    break;
                }
            }
            SetRedraw(TRUE);
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            return bOk;
        }
        nIndex = pSource->GetActiveTab();
        if (nIndex < 0)
            return FALSE;
    }
    CWnd* pDoc = pSource->GetTabWnd(nIndex);
    if (!pDoc || !pDoc->GetSafeHwnd())
        return FALSE;
    // These are read before RemoveTab, after which nIndex names another tab or none.
    const COLORREF clrBk = pSource->m_tabs[nIndex].m_clrTab;
    const COLORREF clrText = pSource->GetTabTextColor(nIndex);
    const CString strLabel = pSource->GetTabLabel(nIndex);
    const HICON hIcon = pSource->GetTabHicon(nIndex);

    pSource->RemoveTab(nIndex, TRUE);
    NoteGroup(pDoc, pTarget);
    pTarget->AddTab(pDoc, strLabel, -1, TRUE);
    const int iNew = pTarget->GetTabsNum() - 1;
    pTarget->SetTabBkColor(iNew, clrBk);
    pTarget->SetTabTextColor(iNew, clrText);
    if (hIcon)
        pTarget->SetTabHicon(iNew, hIcon);
    else
        ApplyGroupTabIcon(pTarget, iNew, pDoc); // the image lists are per group

    if (pSource->GetTabsNum() > 0)
        AdjustMDIChildren(pSource);
    else {
        // The emptied source goes first and leaves its space to a neighbour, which need not be the
        // target. Then the remaining groups are brought up to date and the target is laid out.
        RemoveTabGroup(pSource);
        UpdateMDITabbedGroups(TRUE);
        pTarget->RecalcLayout();
    }
    AdjustMDIChildren(pTarget);
    SetActiveTab(pDoc);
    if (pTarget->GetTabsNum() == 1)
        RecalcFrameLayout();
    // The source's handle is still good even if the group was just removed, since removal only
    // hides its window.
    if (CWnd* pFrame = GetParent())
        pFrame->SendMessage(VIZOMSG_DOVO_ON_MOVETOTABGROUP, reinterpret_cast<WPARAM>(pSource->GetSafeHwnd()),
                            reinterpret_cast<LPARAM>(pTarget->GetSafeHwnd()));
    return TRUE;
}

// ---- layout ----

void CVizoMainClientAreaWnd::PlaceClientArea(CRect rect)
{
    if (IsBusy() || !GetSafeHwnd())
        return;
    if (m_bIsMDITabbedGroup) {
        AdjustTabGroups(rect);
        return;
    }
    if (m_pWndTab->GetSafeHwnd()) {
        if (!m_bTabIsVisible || !m_bTabIsEnabled)
            m_pWndTab->ShowWindow(SW_HIDE);
        else {
            m_pWndTab->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
            CRect rectClient;
            m_pWndTab->GetClientRect(&rectClient);
            // The strip gets the whole rectangle and this client the part its document area
            // leaves, by the same margins on each side. If the strip's client is 1000x700 and its
            // document area runs from 2,28 to 998,698, a rectangle of 0,0..1000,700 shrinks to
            // 2,28..998,698.
            const CRect rectDocs = m_pWndTab->GetWndArea();
            rect.left += rectDocs.left - rectClient.left;
            rect.top += rectDocs.top - rectClient.top;
            rect.right -= rectClient.right - rectDocs.right;
            rect.bottom -= rectClient.bottom - rectDocs.bottom;
            m_pWndTab->ShowWindow(SW_SHOWNA);
        }
    }
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_bTabIsEnabled && m_pWndTab->GetSafeHwnd()) {
        CRect rectClient;
        GetClientRect(&rectClient);
        CVizoTabWnd& strip = *m_pWndTab;
        for (int i = 0; i < strip.GetTabsNum(); ++i) {
            CWnd* pDoc = strip.GetTabWnd(i);
            if (!pDoc || !pDoc->GetSafeHwnd())
                continue;
            // The active document is raised and drawn. The others get the same size but keep their
            // z-order and are not redrawn, as the active one covers them.
            const UINT nFlags = i == strip.GetActiveTab() ? SWP_NOACTIVATE
                                                          : SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOREDRAW;
            ::SetWindowPos(pDoc->GetSafeHwnd(), HWND_TOP, 0, 0, rectClient.Width(), rectClient.Height(), nFlags);
        }
    }
}

void CVizoMainClientAreaWnd::AdjustTabGroups(const CRect& rect)
{
    // OnDragComplete sizes two groups by hand; sharing out the space again in the middle of that
    // would overwrite its sizes.
    if (m_bInsideDragComplete || !GetSafeHwnd())
        return;
    ::SetWindowPos(m_hWnd, HWND_BOTTOM, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
    if (m_lstTabbedGroups.empty())
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    if (m_lstTabbedGroups.size() == 1) {
        CVizoTabWnd* pGroup = m_lstTabbedGroups.front();
        pGroup->ShowWindow(SW_SHOWNA);
        pGroup->SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height(), kMdiGroupMove);
        AdjustMDIChildren(pGroup);
        return;
    }
    // Anything but ORIENT_HORZ counts as vertical: the groups stand side by side, share the width
    // and have the full height. With ORIENT_HORZ they are stacked and share the height.
    const BOOL bVert = m_nGroupAlignment != CVizoMDIGroupLayout::ORIENT_HORZ;
    std::vector<int> extents;
    for (CVizoTabWnd* pGroup : m_lstTabbedGroups) {
        CRect r;
        pGroup->GetWindowRect(&r);
        extents.push_back(bVert ? r.Width() : r.Height());
    }
    // The present sizes are turned into sizes for the new length, and the loop lays them edge to
    // edge. Sizes of 300, 500 and 200 start at 0, 300 and 800.
    const std::vector<int> sizes =
        CVizoMDIGroupLayout::DistributeExtents(extents, bVert ? rectClient.Width() : rectClient.Height(), m_nResizeMargin);
    // All groups and their documents are placed before any is drawn: a
    // document moving off its old place invalidates the groups under it.
    std::vector<CVizoTabWnd*> moved;
    int nOffset = 0;
    // While this is set, AdjustMDIChildren leaves out its validation, because a group placed later
    // may still uncover documents of an earlier one. The loop after the placement does it for all
    // groups.
    m_bPlacingAllGroups = TRUE;
    for (size_t i = 0; i < m_lstTabbedGroups.size(); ++i) {
        CVizoTabWnd* pGroup = m_lstTabbedGroups[i];
        const CRect rectOld = MdiClientRectOf(this, pGroup);
        const CRect rectNew = bVert ? CRect(nOffset, 0, nOffset + sizes[i], rectClient.Height())
                                    : CRect(0, nOffset, rectClient.Width(), nOffset + sizes[i]);
        pGroup->SetWindowPos(nullptr, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(), kMdiGroupMove);
        nOffset += sizes[i];
        AdjustMDIChildren(pGroup);
        if (rectOld != rectNew)
            moved.push_back(pGroup);
    }
    m_bPlacingAllGroups = FALSE;
    for (CVizoTabWnd* pGroup : m_lstTabbedGroups)
        ValidateCoveredDocuments(pGroup);
    // A group left where it was (the frame's second layout pass of a
    // resize) paints what is pending in its turn.
    for (CVizoTabWnd* pGroup : moved)
        pGroup->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVizoMainClientAreaWnd::AdjustMDIChildren(CVizoTabWnd* pGroup)
{
    if (!pGroup || !pGroup->GetSafeHwnd())
        return;
    if (!pGroup->IsWindowVisible() && CVizoBaseTabWnd::s_bMDIRedrawWithoutSuppression)
        return;
    CRect rectDocs = pGroup->GetWndArea();
    // The document area comes in the group's client coordinates, but the documents are children of
    // this window and not of the group, so it has to be converted before they are placed.
    pGroup->MapWindowPoints(this, &rectDocs);
    for (int i = 0; i < pGroup->GetTabsNum(); ++i) {
        CWnd* pDoc = pGroup->GetTabWnd(i);
        if (!pDoc || !pDoc->GetSafeHwnd())
            continue;
        // A minimized document could not fill the group's area, so it is restored before it is
        // placed.
        if (pDoc->GetStyle() & WS_MINIMIZE)
            pDoc->ShowWindow(SW_RESTORE);
        const BOOL bActive = i == pGroup->GetActiveTab();
        // A covered document already in place is left alone: moving it to
        // where it is would still size and lay out the whole document.
        if (bActive || MdiClientRectOf(this, pDoc) != rectDocs)
            ::SetWindowPos(pDoc->GetSafeHwnd(), HWND_TOP, rectDocs.left, rectDocs.top, rectDocs.Width(),
                           rectDocs.Height(),
                           bActive ? SWP_NOACTIVATE : SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOREDRAW);
        // The taskbar follows the tab order and asks for new pictures.
        if (auto* pChild = dynamic_cast<CVizoMDIChildWnd*>(pDoc); pChild && pChild->m_bTaskbarTabRegistered) {
            VIZOGetGlobalData().DwmInvalidateIconicBitmaps(pChild->GetTabProxyWnd().GetSafeHwnd());
            pChild->SetTaskbarTabOrder(nullptr);
        }
    }
    // The next group's documents may still uncover these: validated once
    // all groups are placed.
    if (!m_bPlacingAllGroups)
        ValidateCoveredDocuments(pGroup);
}

// ---- keeping tabs and documents in step ----

BOOL CVizoMainClientAreaWnd::IsDocumentWnd(CWnd* pWnd) const
{
    if (!pWnd || !pWnd->GetSafeHwnd() || pWnd->GetParent() != this)
        return FALSE;
    // Tab groups and the place marker are children of this client as well. Without these two
    // exclusions they would be given tabs as if they were documents.
    if (pWnd->IsKindOf(RUNTIME_CLASS(CVizoBaseTabWnd)))
        return FALSE;
    return pWnd->GetSafeHwnd() != (m_pPlaceMarker ? m_pPlaceMarker->GetSafeHwnd() : nullptr);
}

HICON CVizoMainClientAreaWnd::GetDocumentIcon(CWnd* pDoc) const
{
    // The window's own small icon comes first, then the one of its window class. The handle still
    // belongs to the window or class and is not to be destroyed by the caller.
    HICON hIcon = reinterpret_cast<HICON>(pDoc->SendMessage(WM_GETICON, ICON_SMALL, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(pDoc->GetSafeHwnd(), GCLP_HICONSM));
    return hIcon;
}

int CVizoMainClientAreaWnd::IconIndex(CImageList& images, std::map<HICON, int>& icons, HICON hIcon)
{
    // Each icon handle goes into an image list once, and the map remembers its index. The map must
    // be the one kept for that list. A failed Add is not remembered, so the next update tries
    // again; -1 means no image.
    if (!hIcon)
        return -1;
    if (auto it = icons.find(hIcon); it != icons.end())
        return it->second;
    const int i = images.Add(hIcon);
    if (i >= 0)
        icons[hIcon] = i;
    return i;
}

void CVizoMainClientAreaWnd::UpdateTabs(BOOL bEnsureVisible)
{
    if (IsBusy() || !GetSafeHwnd())
        return;
    if (m_bIsMDITabbedGroup) {
        UpdateMDITabbedGroups(bEnsureVisible);
        return;
    }
    if (!m_bTabIsEnabled || !m_pWndTab->GetSafeHwnd())
        return;
    CVizoTabWnd& strip = *m_pWndTab;
    const BOOL bWasEmpty = strip.GetTabsNum() == 0;
    BOOL bChanged = FALSE;
    // Tabs added in passing activate no documents: the active one stays.
    const BOOL bWasUpdating = m_bUpdatingTabs;
    m_bUpdatingTabs = TRUE;
    // Making a new tab active brings its document to the top, which the
    // MDI client takes for an activation: the active document is put back.
    const HWND hActiveBefore = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE, 0, 0));
    for (CWnd* pDoc = GetWindow(GW_CHILD); pDoc; pDoc = pDoc->GetWindow(GW_HWNDNEXT)) {
        if (!IsDocumentWnd(pDoc))
            continue;
        int iImage = -1;
        if (m_mdiTabParams.m_bShowIcons && m_pTabIcons) {
            iImage = IconIndex(*m_pTabIcons, m_mapIcons, GetDocumentIcon(pDoc));
            if (iImage >= 0 && strip.GetImageList() != m_pTabIcons.get())
                strip.SetImageList(m_pTabIcons.get());
        }
        CString strLabel;
        pDoc->GetWindowText(strLabel);
        if (auto* pChild = dynamic_cast<CVizoMDIChildWnd*>(pDoc))
            pChild->SetTaskbarTabIcon(GetDocumentIcon(pDoc));
        const int iTab = strip.GetTabFromHwnd(pDoc->GetSafeHwnd());
        if (iTab >= 0) {
            // Visibility decides: a shown document keeps its tab or gets one, and a hidden one
            // loses its tab although its window lives on.
            if (pDoc->GetStyle() & WS_VISIBLE) {
                if (strip.GetTabLabel(iTab) != strLabel) {
                    strip.SetTabLabel(iTab, strLabel);
                    bChanged = TRUE;
                }
                if (strip.GetTabIcon(iTab) != iImage) {
                    strip.SetTabIcon(iTab, iImage);
                    bChanged = TRUE;
                }
            } else {
                strip.RemoveTab(iTab);
                bChanged = TRUE;
            }
        } else if (pDoc->GetStyle() & WS_VISIBLE) {
            strip.AddTab(pDoc, strLabel, iImage, TRUE);
            strip.SetActiveTab(strip.GetTabsNum() - 1);
            bChanged = TRUE;
        }
    }
    HWND hActive = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE, 0, 0));
    // The old document is activated again only if it still exists as a child of this client.
    // m_bUpdatingTabs is still set, so tab changes caused by this cannot activate another
    // document.
    if (hActiveBefore && hActive != hActiveBefore && ::IsWindow(hActiveBefore) && ::GetParent(hActiveBefore) == m_hWnd) {
        SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hActiveBefore), 0);
        hActive = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE, 0, 0));
    }
    m_bUpdatingTabs = bWasUpdating;
    if (hActive) {
        const int iActive = strip.GetTabFromHwnd(hActive);
        // Now the tab follows the active document. ActivateTabDocument finds that document active
        // already and sends nothing, so this does not go round in a circle.
        if (iActive >= 0 && iActive != strip.GetActiveTab())
            strip.SetActiveTab(iActive);
    }
    if (bEnsureVisible && strip.GetActiveTab() >= 0)
        strip.EnsureVisible(strip.GetActiveTab());
    if (bChanged || bWasEmpty != (strip.GetTabsNum() == 0))
        RecalcFrameLayout();
}

void CVizoMainClientAreaWnd::UpdateMDITabbedGroups(BOOL bEnsureVisible)
{
    if (IsBusy() || !GetSafeHwnd())
        return;
    BOOL bChanged = FALSE;
    CWnd* pActivate = nullptr;
    std::vector<CWnd*> docs;
    const BOOL bWasUpdating = m_bUpdatingTabs;
    m_bUpdatingTabs = TRUE;
    // The documents are copied into a list first, because the loop below may create groups, which
    // are children of this window too, and so change the sequence being walked.
    for (CWnd* pDoc = GetWindow(GW_CHILD); pDoc; pDoc = pDoc->GetWindow(GW_HWNDNEXT))
        if (IsDocumentWnd(pDoc))
            docs.push_back(pDoc);
    for (CWnd* pDoc : docs) {
        // The group's tab takes the place of the caption, and the group decides size and position,
        // so the document loses its border, system menu and maximized state. EnableMDITabbedGroups
        // restores the caption, border and system menu on the way out.
        pDoc->ModifyStyle(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MAXIMIZE, 0, SWP_NOZORDER);
        const BOOL bMayHaveTab = (pDoc->GetStyle() & WS_VISIBLE) != 0;
        CString strLabel;
        pDoc->GetWindowText(strLabel);
        int iTab = -1;
        CVizoTabWnd* pGroup = FindGroupOf(pDoc, &iTab);
        if (pGroup) {
            if (bMayHaveTab) {
                if (pGroup->GetTabLabel(iTab) != strLabel) {
                    pGroup->SetTabLabel(iTab, strLabel);
                    bChanged = TRUE;
                }
            } else {
                // A hidden document leaves its group, and a group without tabs must not stay in
                // the tiling. This is why pGroup is not touched again and the loop moves on.
                pGroup->RemoveTab(iTab);
                NoteGroup(pDoc, nullptr);
                if (pGroup->GetTabsNum() == 0)
                    RemoveTabGroup(pGroup);
                bChanged = TRUE;
                continue;
            }
        } else if (bMayHaveTab) {
            if (m_lstTabbedGroups.empty()) {
                CVizoTabWnd* pNew = CreateTabGroup(nullptr);
                if (!pNew)
                    continue; // the next update tries again
                m_lstTabbedGroups.push_back(pNew);
                pGroup = pNew;
            } else {
                // A new document joins the active group. If none is marked active, the first group
                // takes it.
                pGroup = FindActiveGroup();
                if (!pGroup)
                    pGroup = m_lstTabbedGroups.front();
            }
            NoteGroup(pDoc, pGroup);
            pGroup->AddTab(pDoc, strLabel, -1, TRUE);
            iTab = pGroup->GetTabsNum() - 1;
            if (iTab == 0 && m_bActive)
                pGroup->SetTabAreaActive(TRUE);
            if (!pGroup->IsWindowVisible())
                pGroup->ShowWindow(SW_SHOWNA);
            // Each new document overwrites the one before, so the last one found is activated
            // after the loop.
            pActivate = pDoc;
            bChanged = TRUE;
        } else
            continue;

        if (auto* pChild = dynamic_cast<CVizoMDIChildWnd*>(pDoc))
            pChild->SetTaskbarTabIcon(GetDocumentIcon(pDoc));
        ApplyGroupTabIcon(pGroup, iTab, pDoc);
    }
    for (CVizoTabWnd* pGroup : m_lstTabbedGroups)
        AdjustMDIChildren(pGroup);
    // Put back before SetActiveTab below: while the flag is set ActivateTabDocument ignores tab
    // changes, and the new document would not become the active MDI child.
    m_bUpdatingTabs = bWasUpdating;
    if (bChanged)
        RecalcFrameLayout();
    if (pActivate)
        SetActiveTab(pActivate);
    if (bEnsureVisible)
        if (CVizoTabWnd* pGroup = FindActiveGroup(); pGroup && pGroup->GetActiveTab() >= 0)
            pGroup->EnsureVisible(pGroup->GetActiveTab());
}

void CVizoMainClientAreaWnd::ApplyGroupTabIcon(CVizoTabWnd* pGroup, int iTab, CWnd* pDoc)
{
    auto itImages = m_mapGroupImages.find(pGroup->GetSafeHwnd());
    if (itImages == m_mapGroupImages.end() || !itImages->second)
        return;
    // An index is valid only in the image list it came from, so each group has its own map beside
    // its own list. When icons are switched off, map and list are emptied together, and the list
    // is created again for later use.
    std::map<HICON, int>& icons = m_mapGroupIcons[pGroup->GetSafeHwnd()];
    if (m_mdiTabParams.m_bShowIcons) {
        const int iImage = IconIndex(*itImages->second, icons, GetDocumentIcon(pDoc));
        if (iImage >= 0 && pGroup->GetImageList() != itImages->second)
            pGroup->SetImageList(itImages->second);
        if (pGroup->GetTabIcon(iTab) != iImage)
            pGroup->SetTabIcon(iTab, iImage);
    } else if (!icons.empty()) {
        icons.clear();
        pGroup->SetImageList(nullptr);
        itImages->second->DeleteImageList();
        itImages->second->Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
    }
}

void CVizoMainClientAreaWnd::SetActiveTab(CWnd* pWnd)
{
    if (IsBusy() || !pWnd)
        return;
    // With a single strip only the tab is selected. A document without a tab is passed over
    // silently, in either mode.
    if (!m_bIsMDITabbedGroup) {
        if (m_bTabIsEnabled && m_pWndTab->GetSafeHwnd())
            if (const int i = m_pWndTab->GetTabFromHwnd(pWnd->GetSafeHwnd()); i >= 0)
                m_pWndTab->SetActiveTab(i);
        return;
    }
    int iTab = -1;
    CVizoTabWnd* pGroup = FindGroupOf(pWnd, &iTab);
    if (!pGroup)
        return;
    CVizoTabWnd* pOld = FindActiveGroup();
    // The old group loses its mark before the new one gets it. At most one group is then marked,
    // which FindActiveGroup relies on.
    if (pOld && pOld != pGroup) {
        pOld->SetActiveInMDIGroup(FALSE);
        pOld->Invalidate();
    }
    pGroup->SetActiveInMDIGroup(TRUE);
    pGroup->SetActiveTab(iTab);
    ::SetWindowPos(pWnd->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Raising the document changes which windows are covered, so the pending paint of the others
    // is dropped only after the z-order is final.
    ValidateCoveredDocuments(pGroup);
    pGroup->Invalidate();
}

void CVizoMainClientAreaWnd::ActivateTabDocument(CVizoBaseTabWnd* pStrip, int iTab)
{
    // Tab changes made by an update are ignored here; they only mirror the documents and must not
    // choose a new active one.
    if (IsBusy() || m_bUpdatingTabs || !GetSafeHwnd() || !pStrip)
        return;
    if (pStrip != m_pWndTab.get() && !IsTabGroup(pStrip))
        return;
    CWnd* pDoc = pStrip->GetTabWnd(iTab);
    // A tab can outlast its document or show a window that has moved to another parent.
    // WM_MDIACTIVATE is sent only for a living, direct child of this client.
    if (!pDoc || !::IsWindow(pDoc->GetSafeHwnd()) || ::GetParent(pDoc->GetSafeHwnd()) != m_hWnd)
        return;
    if (auto* pChild = dynamic_cast<CVizoMDIChildWnd*>(pDoc); pChild && pChild->IsBeingRemoved())
        return;
    // A document that is active already is not activated again, which ends the round trip when a
    // tab was changed to follow its document.
    if (reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE, 0, 0)) == pDoc->GetSafeHwnd())
        return;
    SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pDoc->GetSafeHwnd()), 0);
}

LRESULT CVizoMainClientAreaWnd::OnChangeActiveTab(WPARAM wParam, LPARAM lParam)
{
    // The strip's pointer comes in lParam and the tab index in wParam. The activation runs in both
    // tab modes, the taskbar step below for groups only.
    auto* pStrip = reinterpret_cast<CVizoBaseTabWnd*>(lParam);
    const int iTab = static_cast<int>(wParam);
    ActivateTabDocument(pStrip, iTab);
    // The taskbar keeps the order of the tabs.
    if (!VIZOGetGlobalData().m_bTaskbarTabsSupported || !m_bIsMDITabbedGroup || !IsTabGroup(pStrip))
        return FALSE;
    auto* pChild = dynamic_cast<CVizoMDIChildWnd*>(pStrip->GetTabWnd(iTab));
    // The document's taskbar tab is placed before the next registered one in tab order; null means
    // that none follows.
    if (pChild && pChild->m_bTaskbarTabRegistered)
        pChild->SetTaskbarTabOrder(FindNextTaskbarChild(pChild));
    return TRUE;
}

int CVizoMainClientAreaWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    // A press on a group's tab that is already its active tab changes no
    // tab, so nothing else would make its document the active one.
    const int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (m_bIsMDITabbedGroup && (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)) {
        CPoint pt;
        ::GetCursorPos(&pt);
        if (CVizoTabWnd* pGroup = GroupFromPoint(pt)) {
            // GroupFromPoint takes screen coordinates and GetTabFromPoint the group's own, hence
            // the conversion in between. A press on any other tab is left alone here, because it
            // changes the active tab and reports that through OnChangeActiveTab.
            pGroup->ScreenToClient(&pt);
            const int iTab = pGroup->GetTabFromPoint(pt);
            if (iTab >= 0 && iTab == pGroup->GetActiveTab()) {
                ActivateTabDocument(pGroup, iTab);
                if (CWnd* pDoc = pGroup->GetTabWnd(iTab))
                    SetActiveTab(pDoc);
            }
        }
    }
    return nResult;
}

// The area between the documents is the look's, not the platform's grey.
BOOL CVizoMainClientAreaWnd::OnEraseBkgnd(CDC* pDC)
{
    // The answers are tried in order: a visible active document in group mode, the frame, the
    // look, and last the platform. TRUE says the background is dealt with, so the platform's own
    // fill is left out; in the first case nothing is painted at all.
    if (m_bIsMDITabbedGroup) {
        const HWND hActive = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE, 0, 0));
        if (hActive != nullptr && ::IsWindowVisible(hActive))
            return TRUE;
    }
    if (auto* pFrame = dynamic_cast<CVizoMDIFrameWnd*>(GetParent()); pFrame != nullptr &&
                                                                            pFrame->OnEraseMDIClientBackground(pDC))
        return TRUE;
    CRect rectClient;
    GetClientRect(rectClient);
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
        pDC != nullptr && pManager != nullptr && pManager->OnEraseMDIClientArea(pDC, rectClient))
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CVizoMainClientAreaWnd::OnNcPaint()
{
    // Without a border or a sunken edge there is nothing for the look to draw, so the platform
    // handles the message.
    if ((GetStyle() & WS_BORDER) == 0 && (GetExStyle() & WS_EX_CLIENTEDGE) == 0) {
        Default();
        return;
    }
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pManager == nullptr) {
        Default();
        return;
    }
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // A window DC has its origin at the window's top-left corner, so both rectangles are shifted
    // there. A window at 100,100 whose client starts at 102,102 gets a client rectangle from 2,2.
    // That part is cut out of the clip region to keep the border off the content.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    dc.ExcludeClipRect(rectClient);
    pManager->OnDrawControlBorder(&dc, rectWindow, this, FALSE);
    dc.SelectClipRgn(nullptr);
}

BOOL CVizoMainClientAreaWnd::OnNcActivate(BOOL bActive)
{
    const BOOL bResult = CWnd::OnNcActivate(bActive);
    // The default handling may repaint the frame in the platform's style, so the look's border is
    // drawn once more afterwards.
    SendMessage(WM_NCPAINT);
    return bResult;
}

CVizoMDIChildWnd* CVizoMainClientAreaWnd::FindNextTaskbarChild(CWnd* pChild) const
{
    int iTab = -1;
    CVizoTabWnd* pGroup = FindGroupOf(pChild, &iTab);
    if (!pGroup)
        return nullptr;
    auto registered = [](CWnd* pWnd) {
        auto* p = dynamic_cast<CVizoMDIChildWnd*>(pWnd);
        return p && p->m_bTaskbarTabRegistered ? p : nullptr;
    };
    // The search covers the tabs behind this one, then all tabs of the groups further on in the
    // list. It does not wrap, so the last registered document gets null.
    for (int i = iTab + 1; i < pGroup->GetTabsNum(); ++i)
        if (CVizoMDIChildWnd* p = registered(pGroup->GetTabWnd(i)))
            return p;
    auto it = std::find(m_lstTabbedGroups.begin(), m_lstTabbedGroups.end(), pGroup);
    for (++it; it != m_lstTabbedGroups.end(); ++it)
        for (int i = 0; i < (*it)->GetTabsNum(); ++i)
            if (CVizoMDIChildWnd* p = registered((*it)->GetTabWnd(i)))
                return p;
    return nullptr;
}

void CVizoMainClientAreaWnd::NoteGroup(CWnd* pDoc, CVizoTabWnd* pGroup)
{
    // The map and the child's own record of its group are changed together; changing one by itself
    // would leave them telling different stories. A null group clears both.
    if (pGroup)
        m_mapChildGroup[pDoc] = pGroup;
    else
        m_mapChildGroup.erase(pDoc);
    if (auto* pChild = dynamic_cast<CVizoMDIChildWnd*>(pDoc))
        pChild->SetRelatedTabGroup(pGroup);
}

void CVizoMainClientAreaWnd::DropDeadTabs()
{
    // Documents that went without telling the client (no WM_MDIDESTROY)
    // leave tabs behind; those go, and groups they emptied with them.
    auto dropFrom = [](CVizoTabWnd& strip) {
        // Counting down keeps the indexes still to be visited valid, since a removal shifts only
        // the tabs behind it.
        for (int i = strip.GetTabsNum() - 1; i >= 0; --i)
            if (CWnd* pDoc = strip.GetTabWnd(i); !pDoc || !::IsWindow(pDoc->GetSafeHwnd()))
                strip.RemoveTab(i);
    };
    if (m_pWndTab->GetSafeHwnd())
        dropFrom(*m_pWndTab);
    // The loop runs over a copy, because RemoveTabGroup erases from the live list.
    const std::vector<CVizoTabWnd*> groups = m_lstTabbedGroups;
    for (CVizoTabWnd* pGroup : groups) {
        dropFrom(*pGroup);
        if (pGroup->GetTabsNum() == 0)
            RemoveTabGroup(pGroup);
    }
    for (auto it = m_mapChildGroup.begin(); it != m_mapChildGroup.end();)
        it = ::IsWindow(it->first->GetSafeHwnd()) ? std::next(it) : m_mapChildGroup.erase(it);
}

void CVizoMainClientAreaWnd::CloseAllDocuments(CVizoTabWnd* pGroup)
{
    if (pGroup) {
        // Closing a document can take its tab away at once, so the tabs are visited from the end.
        for (int i = pGroup->GetTabsNum() - 1; i >= 0; --i)
            if (CWnd* pDoc = pGroup->GetTabWnd(i); pDoc && pDoc->GetSafeHwnd())
                pDoc->SendMessage(WM_CLOSE);
        return;
    }
    // Without a group all documents are asked to close. Handles are collected first, because
    // closing changes the child list, and each is tested again since closing one document may take
    // others with it.
    std::vector<HWND> docs;
    for (CWnd* pDoc = GetWindow(GW_CHILD); pDoc; pDoc = pDoc->GetWindow(GW_HWNDNEXT))
        if (IsDocumentWnd(pDoc))
            docs.push_back(pDoc->GetSafeHwnd());
    for (HWND h : docs)
        if (::IsWindow(h))
            ::SendMessageW(h, WM_CLOSE, 0, 0);
}

LRESULT CVizoMainClientAreaWnd::OnMDIDestroy(WPARAM wParam, LPARAM /*lParam*/)
{
    CWnd* pDoc = CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
    CWnd* pActivate = nullptr;
    BOOL bLayout = FALSE;
    int iTab = -1;
    if (CVizoTabWnd* pGroup = FindGroupOf(pDoc, &iTab)) {
        NoteGroup(pDoc, nullptr);
        const int nHeight = pGroup->GetTabsHeight();
        pGroup->RemoveTab(iTab);
        if (pGroup->GetTabsNum() > 0)
            bLayout = nHeight != pGroup->GetTabsHeight();
        else {
            // When the active group runs empty, the next group takes over, and the first one after
            // the last. The choice is made before RemoveTabGroup takes the group out of the list.
            // With more than one group the choice cannot fall on the emptied group itself.
            if (m_lstTabbedGroups.size() > 1 && pGroup == FindActiveGroup()) {
                auto it = std::find(m_lstTabbedGroups.begin(), m_lstTabbedGroups.end(), pGroup);
                CVizoTabWnd* pNext = (it + 1 != m_lstTabbedGroups.end()) ? *(it + 1) : m_lstTabbedGroups.front();
                const int iActive = pNext->GetActiveTab() >= 0 ? pNext->GetActiveTab() : 0;
                pActivate = pNext->GetTabWnd(iActive);
            }
            RemoveTabGroup(pGroup);
            bLayout = TRUE;
        }
    }
    if (m_pWndTab->GetSafeHwnd())
        if (const int i = m_pWndTab->GetTabFromHwnd(pDoc->GetSafeHwnd()); i >= 0) {
            const int nHeight = m_pWndTab->GetTabsHeight();
            m_pWndTab->RemoveTab(i);
            bLayout |= nHeight != m_pWndTab->GetTabsHeight();
        }
    // The handle is kept instead of the pointer, because Default() below destroys a window and may
    // set off further changes; IsWindow then tells whether the chosen document is still there.
    const HWND hActivate = pActivate ? pActivate->GetSafeHwnd() : nullptr;
    const LRESULT lResult = Default();
    // Losing a tab can change the height of the tab row and with it the area for the documents.
    // The layout waits until the closed window is gone.
    if (bLayout)
        RecalcFrameLayout();
    if (hActivate && ::IsWindow(hActivate))
        SetActiveTab(CWnd::FromHandle(hActivate));
    return lResult;
}

LRESULT CVizoMainClientAreaWnd::OnMDINext(WPARAM wParam, LPARAM lParam)
{
    if (!m_bIsMDITabbedGroup && !m_bTabIsEnabled)
        return Default();
    // A non-zero lParam asks for the previous document, zero for the next.
    const BOOL bPrev = lParam != 0;
    CWnd* pNext = nullptr;
    if (m_bIsMDITabbedGroup) {
        CVizoTabWnd* pGroup = FindActiveGroup();
        if (!pGroup)
            return 0;
        auto it = std::find(m_lstTabbedGroups.begin(), m_lstTabbedGroups.end(), pGroup);
        const int iTab = pGroup->GetActiveTab() + (bPrev ? -1 : 1);
        // Inside the group the step goes to the tab alongside. Past either end it moves on to the
        // adjacent group, entering at its last tab when going back and at its first when going
        // forward, and it wraps round at the ends of the list.
        if (iTab >= 0 && iTab < pGroup->GetTabsNum())
            pNext = pGroup->GetTabWnd(iTab);
        else if (bPrev) {
            CVizoTabWnd* pPrev = it == m_lstTabbedGroups.begin() ? m_lstTabbedGroups.back() : *(it - 1);
            pNext = pPrev->GetTabWnd(pPrev->GetTabsNum() - 1);
        } else {
            CVizoTabWnd* pAfter = (it + 1 == m_lstTabbedGroups.end()) ? m_lstTabbedGroups.front() : *(it + 1);
            pNext = pAfter->GetTabWnd(0);
        }
    } else {
        CVizoTabWnd& strip = *m_pWndTab;
        const int n = strip.GetTabsNum();
        if (n == 0)
            return 0;
        // The added n keeps the remainder from being negative. With 5 tabs, going back from tab 0
        // gives -1, then 4, which is the last tab.
        pNext = strip.GetTabWnd(((strip.GetActiveTab() + (bPrev ? -1 : 1)) % n + n) % n);
    }
    if (pNext && pNext->GetSafeHwnd() != reinterpret_cast<HWND>(wParam)) {
        SetActiveTab(pNext);
        // The tab may have been its group's active one already: the
        // document becomes the active child all the same.
        if (CVizoTabWnd* pGroup = m_bIsMDITabbedGroup ? FindGroupOf(pNext) : m_pWndTab.get())
            ActivateTabDocument(pGroup, pGroup->GetTabFromHwnd(pNext->GetSafeHwnd()));
    }
    return 0;
}

// ---- queries ----

CVizoTabWnd* CVizoMainClientAreaWnd::FindActiveGroup() const
{
    for (CVizoTabWnd* p : m_lstTabbedGroups)
        if (p->m_bIsActiveInMDIGroup)
            return p;
    return nullptr;
}

CVizoTabWnd* CVizoMainClientAreaWnd::GetActiveTabGroup() const
{
    if (!GetSafeHwnd())
        return nullptr;
    // The group of the active MDI child comes first; the marked group answers only if no child is
    // active or the child is in no group. The const_cast is needed because SendMessage is not a
    // const method.
    HWND hActive = reinterpret_cast<HWND>(const_cast<CVizoMainClientAreaWnd*>(this)->SendMessage(WM_MDIGETACTIVE, 0, 0));
    if (hActive)
        if (CVizoTabWnd* p = FindGroupOf(CWnd::FromHandle(hActive)))
            return p;
    return FindActiveGroup();
}

CVizoTabWnd* CVizoMainClientAreaWnd::FindGroupOf(CWnd* pChild, int* pIndex) const
{
    // The index is set to -1 before the search, so it is defined even when null is returned.
    if (pIndex)
        *pIndex = -1;
    if (!pChild)
        return nullptr;
    for (CVizoTabWnd* p : m_lstTabbedGroups) {
        const int i = p->GetTabFromHwnd(pChild->GetSafeHwnd());
        if (i >= 0) {
            if (pIndex)
                *pIndex = i;
            return p;
        }
    }
    return nullptr;
}

CVizoTabWnd* CVizoMainClientAreaWnd::GetNextGroup(CVizoTabWnd* pGroup) const
{
    auto it = std::find(m_lstTabbedGroups.begin(), m_lstTabbedGroups.end(), pGroup);
    return (it == m_lstTabbedGroups.end() || it + 1 == m_lstTabbedGroups.end()) ? nullptr : *(it + 1);
}

CVizoTabWnd* CVizoMainClientAreaWnd::GroupFromPoint(CPoint ptScreen) const
{
    for (CVizoTabWnd* p : m_lstTabbedGroups) {
        CRect r;
        p->GetWindowRect(&r);
        // A hidden group keeps its rectangle, so the point alone would also hit groups that are
        // not shown.
        if (p->IsWindowVisible() && r.PtInRect(ptScreen))
            return p;
    }
    return nullptr;
}

BOOL CVizoMainClientAreaWnd::IsTabGroup(CWnd* pWnd) const
{
    return pWnd && std::find(m_lstTabbedGroups.begin(), m_lstTabbedGroups.end(), pWnd) != m_lstTabbedGroups.end();
}

BOOL CVizoMainClientAreaWnd::IsPlainChildActive() const
{
    if (m_bIsMDITabbedGroup || !GetSafeHwnd())
        return FALSE;
    HWND hActive = reinterpret_cast<HWND>(const_cast<CVizoMainClientAreaWnd*>(this)->SendMessage(WM_MDIGETACTIVE, 0, 0));
    // A child with a system menu counts as plain. Grouped documents have lost that style, and
    // group mode has already returned FALSE above.
    return hActive && (::GetWindowLongW(hActive, GWL_STYLE) & WS_SYSMENU) != 0;
}

DWORD CVizoMainClientAreaWnd::GetContextMenuItems() const
{
    CVizoTabWnd* pActive = GetActiveTabGroup();
    if (!pActive)
        return 0;
    DWORD dw = 0;
    // Bits 1 and 2 need at least two tabs in the active group: a lone group offers both, several
    // groups only the one that fits their orientation. Bit 4 means a group lies before the active
    // one, bit 8 that one lies after it. The middle one of three groups side by side, with two
    // tabs, gives 1 + 4 + 8 = 13.
    if (pActive->GetTabsNum() >= 2) {
        if (m_lstTabbedGroups.size() < 2)
            dw = 3;
        else
            dw = m_nGroupAlignment == CVizoMDIGroupLayout::ORIENT_HORZ ? 2 : 1;
    }
    if (!m_lstTabbedGroups.empty()) {
        if (pActive != m_lstTabbedGroups.front())
            dw |= 4;
        if (pActive != m_lstTabbedGroups.back())
            dw |= 8;
    }
    return dw;
}

// Changes nothing and stops at the first broken rule, putting its text into pstrWhy if the caller
// passed one. The tiling is tested only in group mode with a window that has an area.
BOOL CVizoMainClientAreaWnd::CheckInvariants(CString* pstrWhy) const
{
    auto fail = [pstrWhy](const wchar_t* psz) {
        if (pstrWhy)
            *pstrWhy = psz;
        return FALSE;
    };
    // 1. A document is in one group at most, and the client's record of it
    //    agrees with the groups.
    std::map<HWND, const CVizoTabWnd*> seen;
    for (const CVizoTabWnd* p : m_lstTabbedGroups) {
        for (int i = 0; i < p->GetTabsNum(); ++i) {
            CWnd* pDoc = p->GetTabWnd(i);
            if (!pDoc)
                continue;
            // The insertion fails if the handle was met before, whether in another group or twice
            // in this one.
            if (!seen.emplace(pDoc->GetSafeHwnd(), p).second)
                return fail(L"a document is in two groups");
            auto it = m_mapChildGroup.find(pDoc);
            // A document without an entry in the map is accepted; only an entry that names a
            // different group is an error.
            if (it != m_mapChildGroup.end() && it->second != p)
                return fail(L"a document's recorded group is not the group that shows it");
        }
        if (std::find(m_lstRemovedTabbedGroups.begin(), m_lstRemovedTabbedGroups.end(), p) !=
            m_lstRemovedTabbedGroups.end())
            return fail(L"a group is both live and spare");
    }
    if (m_lstTabbedGroups.size() > 1 && m_nGroupAlignment == CVizoMDIGroupLayout::ORIENT_NONE)
        return fail(L"several groups without an orientation");
    if (m_lstTabbedGroups.size() <= 1 && m_nGroupAlignment != CVizoMDIGroupLayout::ORIENT_NONE)
        return fail(L"an orientation without several groups");
    if (!m_lstTabbedGroups.empty() && m_lstTabbedGroups.back()->GetSplitterStyle() != CVizoBaseTabWnd::SPLITTER_NONE)
        return fail(L"the last group has a splitter");
    // 2. Groups tile the client: edge to edge in list order along the
    //    orientation, each spanning the client across it.
    if (!m_bIsMDITabbedGroup || m_lstTabbedGroups.empty() || !GetSafeHwnd())
        return TRUE;
    CRect rectClient;
    GetClientRect(&rectClient);
    if (rectClient.IsRectEmpty())
        return TRUE;
    const BOOL bVert = m_nGroupAlignment != CVizoMDIGroupLayout::ORIENT_HORZ;
    int nEdge = 0;
    for (const CVizoTabWnd* p : m_lstTabbedGroups) {
        const CRect r = MdiClientRectOf(this, p);
        // nEdge is where the previous group ended, so each group must start exactly there. Groups
        // at 0..300 and 300..1000 pass, while a second one starting at 304 fails.
        if (bVert ? (r.left != nEdge || r.top != 0 || r.bottom != rectClient.bottom)
                  : (r.top != nEdge || r.left != 0 || r.right != rectClient.right))
            return fail(L"the groups do not tile the client");
        nEdge = bVert ? r.right : r.bottom;
    }
    // The groups may overrun the client when minimum sizes exceed it, but
    // never leave a gap at the far end.
    if (nEdge < (bVert ? rectClient.right : rectClient.bottom))
        return fail(L"the groups leave part of the client uncovered");
    return TRUE;
}

// ---- the group splitter ----

LRESULT CVizoMainClientAreaWnd::OnGetDragBounds(WPARAM wParam, LPARAM lParam)
{
    CVizoTabWnd* pGroup = reinterpret_cast<CVizoTabWnd*>(wParam);
    RECT* pRect = reinterpret_cast<RECT*>(lParam);
    if (!m_bIsMDITabbedGroup || !pRect || !IsTabGroup(pGroup))
        return FALSE;
    CVizoTabWnd* pNext = GetNextGroup(pGroup);
    if (!pNext)
        return FALSE;
    // Both rectangles are in screen coordinates, so the bounds are worked out from screen
    // coordinates too. The last group has no neighbour to trade space with and gets FALSE.
    CRect a, b;
    pGroup->GetWindowRect(&a);
    pNext->GetWindowRect(&b);
    *pRect = CVizoMDIGroupLayout::DragBounds(a, b, m_nGroupAlignment, m_nResizeMargin);
    return TRUE;
}

LRESULT CVizoMainClientAreaWnd::OnDragComplete(WPARAM wParam, LPARAM lParam)
{
    CVizoTabWnd* pGroup = reinterpret_cast<CVizoTabWnd*>(wParam);
    const RECT* pRect = reinterpret_cast<const RECT*>(lParam);
    if (!m_bIsMDITabbedGroup || !pRect || !IsTabGroup(pGroup))
        return FALSE;
    CVizoTabWnd* pNext = GetNextGroup(pGroup);
    if (!pNext)
        return FALSE;
    // Set for the whole exchange, since moving the groups may lead back to AdjustTabGroups.
    m_bInsideDragComplete = TRUE;
    CRect rectNew = *pRect;
    pGroup->SetWindowPos(nullptr, 0, 0, rectNew.Width(), rectNew.Height(), SWP_NOMOVE | kMdiGroupMove);
    CRect rectNext;
    pNext->GetWindowRect(&rectNext);
    // Only the edge that faces the dragged group moves; the far edge stays, so the pair covers the
    // same space as before. With groups at 0..400 and 400..1000, a drop at 550 gives 0..550 and
    // 550..1000.
    if (m_nGroupAlignment == CVizoMDIGroupLayout::ORIENT_HORZ)
        rectNext.top = rectNew.bottom;
    else
        rectNext.left = rectNew.right;
    ScreenToClient(&rectNext);
    pNext->SetWindowPos(nullptr, rectNext.left, rectNext.top, rectNext.Width(), rectNext.Height(), kMdiGroupMove);
    // The documents follow only now, when both groups have their final size, and the repaint comes
    // after them.
    AdjustMDIChildren(pGroup);
    AdjustMDIChildren(pNext);
    pGroup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pNext->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_bInsideDragComplete = FALSE;
    return TRUE;
}

// ---- hooks the frame answers ----

CWnd* CVizoMainClientAreaWnd::CreateDocumentWindow(LPCTSTR lpszName, CObject* pState)
{
    // The frame makes the window. A parent of any other class yields null, which callers have to
    // expect.
    auto* pFrame = dynamic_cast<CVizoMDIFrameWnd*>(GetParent());
    return pFrame ? pFrame->CreateDocumentWindow(lpszName, pState) : nullptr;
}

CWnd* CVizoMainClientAreaWnd::CreateNewWindow(LPCTSTR lpszName, CObject* pState)
{
    auto* pFrame = dynamic_cast<CVizoMDIFrameWnd*>(GetParent());
    return pFrame ? pFrame->CreateNewWindow(lpszName, pState) : nullptr;
}

CString CVizoMainClientAreaWnd::GetDocumentName(CWnd* pChild, CObject** ppState)
{
    // Cleared before anything else, so the caller never reads a leftover pointer when the child is
    // of another class and the name comes back empty.
    if (ppState)
        *ppState = nullptr;
    auto* pDoc = dynamic_cast<CVizoMDIChildWnd*>(pChild);
    return pDoc ? pDoc->GetDocumentName(ppState) : CString();
}

CWnd* CVizoMainClientAreaWnd::CreateDetachedFrame(CWnd* pChild, const CRect& rect)
{
    auto* pFrame = dynamic_cast<CVizoMDIFrameWnd*>(GetParent());
    auto* pDoc = dynamic_cast<CVizoMDIChildWnd*>(pChild);
    // Both casts must succeed: detaching needs a frame of the toolkit's class and a document of
    // its child class, otherwise the result is null.
    return pFrame && pDoc ? pFrame->CreateDetachedFrame(pDoc, rect) : nullptr;
}

BOOL CVizoMainClientAreaWnd::OnShowMDITabContextMenu(CPoint ptScreen, DWORD dwAllowedItems, BOOL bTabDrop)
{
    auto* pFrame = dynamic_cast<CVizoMDIFrameWnd*>(GetParent());
    // FALSE, also given for a parent of another class, says that no menu was handled by the frame.
    return pFrame ? pFrame->OnShowMDITabContextMenu(ptScreen, dwAllowedItems, bTabDrop) : FALSE;
}
