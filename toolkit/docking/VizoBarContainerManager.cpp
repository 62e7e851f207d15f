/*
 * Runs one group of docked panes as a tree of split nodes plus two flat lists, one of panes and
 * one of sliders, and keeps the lists in step with the tree. Create must come first, because it
 * makes the root node that insertion, layout, lookup and archiving work on. An insertion finds the
 * target pane's node, works out the rectangles, makes a slider and puts a new node in the target's
 * slot. Merging two groups also moves windows, list entries and manager pointers. Removal stores
 * the pane order, which a later re-docking reads to find the old place.
 */
#include "VizoBarContainerManager.h"

#include "VizoBarContainer.h"
#include "VizoBaseTabbedBar.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoGlobalUtils.h"
#include "VizoMiniFrameWnd.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoRecentDockInfo.h"
#include "VizoSlider.h"
#include "VizoSmartDockingManager.h"
#include "VizoTreeLayout.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CVizoBarContainerManager, CObject)

int CVizoBarContainerManager::m_nNextSliderID = 1;

namespace {

// Tests the window's own WS_VISIBLE bit, not that of its parents, so a pane inside a hidden frame
// still counts as visible. Null or a missing window gives FALSE, which lets callers pass the
// result of a failed downcast straight in.
BOOL BcmIsVisible(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

// Gives screen coordinates, for hidden windows too. Without a window the result is an empty
// rectangle, which a union ignores.
CRect BcmWindowRect(const CWnd* pWnd)
{
    CRect rect;
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->GetWindowRect(&rect);
    return rect;
}

// The result is null when the window has no dock manager or has one of another class, so callers
// must test it.
CVizoDockManager* BcmDockManagerOf(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    return dynamic_cast<CVizoDockManager*>(VIZOGetGlobalUtils().GetDockManager(pWnd));
}

} // namespace

CVizoBarContainerManager::CVizoBarContainerManager() : m_lstControlBars(10), m_lstSliders(10) {}

CVizoBarContainerManager::~CVizoBarContainerManager()
{
    // The flag is cleared when InsertContainerManager hands the tree itself to another manager.
    // Both then point at the same root, and freeing it here would destroy the layout the other one
    // is using.
    if (!m_bDestroyRoot)
        return;
    // Sliders hold a pointer back to their manager. It is cleared before the tree goes, so a
    // slider window that outlives this object is not left with a dangling pointer.
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;) {
        if (auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, m_lstSliders.GetNext(pos)))
            pSlider->SetContainerManager(nullptr);
    }
    // The member is cleared before the nodes are disposed of, so a call that comes back into the
    // manager meanwhile finds no root and not a half-freed tree.
    CVizoBarContainer* pRoot = m_pRootContainer;
    m_pRootContainer = nullptr;
    CVizoBarContainer::DisposeNode(pRoot);
}

BOOL CVizoBarContainerManager::IsRTL() const
{
    return m_pDockSite != nullptr && m_pDockSite->GetSafeHwnd() != nullptr &&
           (m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

CVizoBarContainer* CVizoBarContainerManager::CreateContainer(CVizoDockingControlBar* pLeft,
                                                             CVizoDockingControlBar* pRight, CVizoSlider* pSlider)
{
    CVizoBarContainer* pContainer = nullptr;
    // A derived node class given to Create is used if it really derives from the base node.
    // CreateObject can pass no arguments, so the links are filled in afterwards. A missing or
    // unsuitable class, or a failed creation, falls through to the plain node below.
    if (m_pContainerRTC != nullptr && m_pContainerRTC->IsDerivedFrom(RUNTIME_CLASS(CVizoBarContainer))) {
        pContainer = static_cast<CVizoBarContainer*>(m_pContainerRTC->CreateObject());
        if (pContainer != nullptr) {
            pContainer->m_pContainerManager = this;
            pContainer->m_pBarLeftTop = pLeft;
            pContainer->m_pBarRightBottom = pRight;
            pContainer->m_pSlider = pSlider;
        }
    }
    if (pContainer == nullptr)
        pContainer = new CVizoBarContainer(this, pLeft, pRight, pSlider);
    return pContainer;
}

// The class must be stored before CreateContainer runs, since that method reads it to choose the
// type of the root node. The root starts with no panes and no slider.
BOOL CVizoBarContainerManager::Create(CWnd* pParentWnd, CVizoSlider* pDefaultSlider, CRuntimeClass* pContainerRTC)
{
    m_pDockSite = pParentWnd;
    m_pContainerRTC = pContainerRTC;
    m_pRootContainer = CreateContainer();
    m_pDefaultSlider = pDefaultSlider;
    return TRUE;
}

// ---- sliders ----

CVizoSlider* CVizoBarContainerManager::CreateSlider(CRect rectSlider, DWORD dwSliderStyle, int nSliderID)
{
    CVizoSlider* pSlider = CVizoSlider::CreateSliderObject(FALSE, nullptr);
    if (pSlider == nullptr)
        return nullptr;
    int nID = nSliderID;
    // The counter is shared by all managers and is kept above the ids that pass through here. With
    // the counter at 5, a request for -1 gets 5, a request for 9 keeps 9 and moves the counter to
    // 10, and a request for 3 leaves the counter alone.
    if (nID == -1)
        nID = m_nNextSliderID++;
    else if (nID >= m_nNextSliderID)
        m_nNextSliderID = nID + 1;
    // An explicit id may already be taken by a slider of this group, in which case a fresh one
    // replaces it. The counter lies above the ids handed out before, so one pass over the list is
    // enough.
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;) {
        auto* pOther = DYNAMIC_DOWNCAST(CVizoSlider, m_lstSliders.GetNext(pos));
        if (pOther != nullptr && pOther->GetSafeHwnd() != nullptr && pOther->GetDlgCtrlID() == nID)
            nID = m_nNextSliderID++;
    }
    if (!pSlider->CreateEx(0, dwSliderStyle, rectSlider, m_pDockSite, static_cast<UINT>(nID))) {
        delete pSlider;
        return nullptr;
    }
    pSlider->ShowWindow(SW_SHOW);
    pSlider->SetContainerManager(this);
    m_lstSliders.AddTail(pSlider);
    return pSlider;
}

// Unlinks the slider in three places: the list, its pointer to the manager and the node that shows
// it. The window is not destroyed here, so that remains the caller's task.
void CVizoBarContainerManager::RemoveSlider(CVizoSlider* pSlider)
{
    if (pSlider == nullptr)
        return;
    if (POSITION pos = m_lstSliders.Find(pSlider))
        m_lstSliders.RemoveAt(pos);
    pSlider->SetContainerManager(nullptr);
    if (m_pRootContainer != nullptr)
        if (CVizoBarContainer* p = m_pRootContainer->FindSubContainer(pSlider, CVizoBarContainer::FIND_SLIDER))
            p->SetSlider(nullptr);
}

// ---- adding panes ----

void CVizoBarContainerManager::AddControlBar(CVizoDockingControlBar* pBar)
{
    // The pane goes into the root's first part, so this suits a group that is just starting.
    // Further panes should come in through the insert methods, which build nodes and sliders.
    if (m_pRootContainer == nullptr || pBar == nullptr)
        return;
    m_pRootContainer->SetBar(pBar, TRUE);
    m_lstControlBars.AddTail(pBar);
}

BOOL CVizoBarContainerManager::InsertControlBar(CVizoDockingControlBar* pBarToInsert,
                                                CVizoDockingControlBar* pTargetBar, DWORD dwAlignment)
{
    if (m_pRootContainer == nullptr || pBarToInsert == nullptr)
        return FALSE;
    // The target has to be in this group already. Its list position is passed on, so the new pane
    // can be listed next to it without a second search.
    POSITION pos = m_lstControlBars.Find(pTargetBar);
    if (pos == nullptr)
        return FALSE;
    return InsertBarBesideBar(pTargetBar, pBarToInsert, pos, dwAlignment);
}

// Splits the target's space between the target and the new pane. The list entry is made first,
// then both windows are moved, and last a new node with a slider takes the target's slot.
// Alignment bits 0x3000 list the new pane before the target, bits 0xC000 after it, and with
// neither set nothing is changed.
BOOL CVizoBarContainerManager::InsertBarBesideBar(CVizoDockingControlBar* pTargetBar,
                                                  CVizoDockingControlBar* pBarToInsert, POSITION posTarget,
                                                  DWORD dwAlignment)
{
    if (dwAlignment & 0x3000)
        m_lstControlBars.InsertBefore(posTarget, pBarToInsert);
    else if (dwAlignment & 0xC000)
        m_lstControlBars.InsertAfter(posTarget, pBarToInsert);
    else
        return FALSE;

    CRect rectTarget = BcmWindowRect(pTargetBar);
    CRect rectNew = BcmWindowRect(pBarToInsert);
    // Window rectangles come in screen coordinates, while child windows and the slider are placed
    // in client coordinates of the dock site.
    if (m_pDockSite != nullptr && m_pDockSite->GetSafeHwnd() != nullptr) {
        m_pDockSite->ScreenToClient(&rectTarget);
        m_pDockSite->ScreenToClient(&rectNew);
    }
    CRect rectSlider;
    DWORD dwSliderStyle = 0;
    BOOL bNewFirst = FALSE;
    // The calculation shrinks the target's rectangle and fills in the other two in place. It
    // refuses when it can't make the split, and the list entry made above is then taken back
    // before any window has moved.
    if (!CVizoTreeLayout::CalcBesideRects(rectTarget, rectNew, rectSlider, dwSliderStyle, dwAlignment & 0xF000,
                                          pBarToInsert->GetMinSize(), IsRTL(), bNewFirst)) {
        if (POSITION p = m_lstControlBars.Find(pBarToInsert))
            m_lstControlBars.RemoveAt(p);
        return FALSE;
    }
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    pTargetBar->SetBarWindowPos(nullptr, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height(),
                                flags);
    pBarToInsert->SetBarWindowPos(nullptr, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(), flags);

    CVizoSlider* pSlider = CreateSlider(rectSlider, dwSliderStyle);
    if (pSlider == nullptr)
        return FALSE;
    // The order of the parts follows bNewFirst from the calculation, which was also told about
    // right-to-left layout, and not the alignment bits directly.
    CVizoBarContainer* pNode = bNewFirst ? CreateContainer(pBarToInsert, pTargetBar, pSlider)
                                         : CreateContainer(pTargetBar, pBarToInsert, pSlider);
    BOOL bLeftBar = FALSE;
    // The new node is not yet in the tree, so this search finds the node that held the target
    // until now.
    CVizoBarContainer* pHolder = FindContainer(pTargetBar, bLeftBar);
    if (pHolder == nullptr) {
        delete pNode;
        return FALSE;
    }
    // The target's slot in its node becomes the new node.
    pHolder->ReplaceBarBySubContainer(pNode);
    return TRUE;
}

// Brings another group in beside a pane of this one. With bCopy only its visible panes and sliders
// move, in a copied tree, and its hidden ones stay behind. Without bCopy its whole tree is taken
// over as it is.
BOOL CVizoBarContainerManager::InsertContainerManager(CVizoDockingControlBar* pTargetBar, DWORD dwAlignment,
                                                      CVizoBarContainerManager& other, BOOL bCopy)
{
    if (m_pRootContainer == nullptr || other.m_pRootContainer == nullptr)
        return FALSE;
    CObList lstBars, lstSliders;
    // The visible windows are noted now, because RemoveVisibleWindows below takes them off the
    // other manager's lists.
    other.CollectVisible(lstBars, lstSliders);
    BOOL bLeftBar = FALSE;
    // Both the list and the tree must know the target. This is checked before any window or list
    // is touched, so a bad target leaves both groups as they were.
    POSITION posTarget = m_lstControlBars.Find(pTargetBar);
    if (posTarget == nullptr || FindContainer(pTargetBar, bLeftBar) == nullptr)
        return FALSE;

    CVizoBarContainer* pIncoming = nullptr;
    if (bCopy) {
        pIncoming = other.m_pRootContainer->CopyVisible(nullptr);
        pIncoming->SetContainerManager(this, TRUE);
        // Taking the sliders off the other manager's list matters later too: its destructor clears
        // the manager pointer of each slider still listed there, which would cut these off from
        // their new manager.
        other.RemoveVisibleWindows();
    } else {
        pIncoming = other.m_pRootContainer;
    }
    CWnd* pOldParent = other.m_pDockSite;
    auto moveWindows = [&](CWnd* pNewParent) {
        for (CObList* pList : {&lstBars, &lstSliders})
            for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
                CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, pList->GetNext(pos));
                if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pNewParent != nullptr)
                    pWnd->SetParent(pNewParent);
            }
    };
    // The windows must be children of this dock site before the insertion below, which places them
    // in this site's client coordinates.
    moveWindows(m_pDockSite);

    if (!InsertContainerBesideBar(pTargetBar, pIncoming, dwAlignment)) {
        moveWindows(pOldParent);
        // A copied tree belongs to this call until the insertion succeeds, so it is freed here. A
        // tree that was not copied is still the other manager's and must be left alone.
        if (bCopy) {
            pIncoming->DeleteChildren();
            delete pIncoming;
        }
        return FALSE;
    }

    POSITION posInsert = posTarget;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        CObject* pBar = lstBars.GetNext(pos);
        if (dwAlignment & 0x3000)
            m_lstControlBars.InsertBefore(posTarget, pBar);
        else
            m_lstControlBars.InsertAfter(posInsert, pBar);
    }
    // The slider between the target and the incoming group was already listed by CreateSlider, so
    // these are just the ones that came along. They must point here, because a manager that gave
    // its tree away leaves their pointers untouched when it is destroyed.
    for (POSITION pos = lstSliders.GetHeadPosition(); pos != nullptr;) {
        auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, lstSliders.GetNext(pos));
        if (pSlider == nullptr)
            continue;
        m_lstSliders.AddTail(pSlider);
        pSlider->SetContainerManager(this);
    }
    if (!bCopy) {
        // From here on the tree is shared by pointer, and this flag is what stops the other
        // manager's destructor from freeing it. The nodes are pointed at the new manager next.
        other.m_bDestroyRoot = FALSE;
        pIncoming->SetContainerManager(this, TRUE);
    }
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CVizoDockingControlBar, m_lstControlBars.GetNext(pos));
        if (pBar == nullptr)
            continue;
        pBar->SetCaptionExtraHeight(TRUE);
        if (pBar->GetSafeHwnd() != nullptr)
            pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    // Run once windows, lists and tree agree again, because slider visibility and the stored
    // shares are derived from the finished layout.
    m_pRootContainer->CheckSliderVisibility();
    m_pRootContainer->RecalcPercentages();
    return TRUE;
}

// The one split calculation behind both a real group insertion and the CalcDockRect preview. All
// three rectangles are in and out parameters for the caller: the target shrinks, and the group and
// slider get their places.
void CVizoBarContainerManager::CalcInsertRects(CRect& rectTarget, CRect& rectGroup, CRect& rectSlider,
                                               DWORD& dwSliderStyle, DWORD dwAlignment, CSize sizeMinTarget,
                                               CSize sizeMinGroup)
{
    CVizoTreeLayout::CalcInsertRects(rectTarget, rectGroup, rectSlider, dwSliderStyle, dwAlignment, sizeMinTarget,
                                     sizeMinGroup);
}

// Places a whole sub-tree beside a pane. It differs from InsertBarBesideBar in that the newcomer
// is a node, so its minimum size and rectangle come from the tree, and it leaves the pane list to
// the caller.
BOOL CVizoBarContainerManager::InsertContainerBesideBar(CVizoDockingControlBar* pTargetBar,
                                                        CVizoBarContainer* pContainer, DWORD dwAlignment)
{
    if (pTargetBar == nullptr || pContainer == nullptr || m_pRootContainer == nullptr)
        return FALSE;
    dwAlignment &= 0xF000;
    CRect rectTarget = BcmWindowRect(pTargetBar);
    CRect rectGroup;
    pContainer->GetContainerRect(rectGroup);
    if (m_pDockSite != nullptr && m_pDockSite->GetSafeHwnd() != nullptr) {
        m_pDockSite->ScreenToClient(&rectTarget);
        m_pDockSite->ScreenToClient(&rectGroup);
    }
    CSize sizeGroupMin;
    pContainer->GetMinSize(sizeGroupMin);
    CRect rectSlider;
    DWORD dwSliderStyle = 0;
    CalcInsertRects(rectTarget, rectGroup, rectSlider, dwSliderStyle, dwAlignment, pTargetBar->GetMinSize(),
                    sizeGroupMin);
    pTargetBar->MoveBarWindow(rectTarget, TRUE, nullptr);
    HDWP hdwp = nullptr;
    // First the group is laid out in its new size, then it is moved so that its top-left corner is
    // exactly where the calculation put it.
    pContainer->ResizeContainer(rectGroup, hdwp, FALSE);
    pContainer->MoveContainer(rectGroup.left, rectGroup.top);

    CVizoSlider* pSlider = CreateSlider(rectSlider, dwSliderStyle);
    if (pSlider == nullptr)
        return FALSE;
    // Bits 0xC000 put the group on the right or at the bottom, so the target becomes the first
    // part. For example, with 0x4000 the node is made with the target first and the group is set
    // as the second part; with 0x1000 it is the other way round.
    const BOOL bTargetFirst = (dwAlignment & 0xC000) != 0;
    CVizoBarContainer* pNode = CreateContainer(bTargetFirst ? pTargetBar : nullptr,
                                               bTargetFirst ? nullptr : pTargetBar, pSlider);
    pNode->SetSubContainer(pContainer, !bTargetFirst);
    ::SetWindowPos(pSlider->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    BOOL bLeftBar = FALSE;
    CVizoBarContainer* pHolder = FindContainer(pTargetBar, bLeftBar);
    if (pHolder == nullptr) {
        // A node owns its sub-containers. The group is detached before the node is deleted,
        // because the caller still holds it and frees it or keeps using it after a failure.
        pNode->SetSubContainer(nullptr, !bTargetFirst);
        delete pNode;
        return FALSE;
    }
    pHolder->ReplaceBarBySubContainer(pNode);
    return TRUE;
}

// Fills an empty group with the visible part of another one. The root must be empty, because the
// lists are cleared and its first part is overwritten. Both that and the dock manager are checked
// before anything changes.
BOOL CVizoBarContainerManager::AddContainerManager(CVizoBarContainerManager& other, BOOL bOuterEdge)
{
    if (m_pRootContainer == nullptr || other.m_pRootContainer == nullptr || !m_pRootContainer->IsEmpty())
        return FALSE;
    CVizoDockManager* pDockManager = BcmDockManagerOf(m_pDockSite);
    if (pDockManager == nullptr)
        return FALSE;
    m_lstControlBars.RemoveAll();
    m_lstSliders.RemoveAll();
    // The order counts: the windows are collected into this manager's lists before the other
    // manager drops them. The copy after that is made from the tree, which RemoveVisibleWindows
    // does not touch.
    other.CollectVisible(m_lstControlBars, m_lstSliders);
    other.RemoveVisibleWindows();
    CVizoBarContainer* pCopy = other.m_pRootContainer->CopyVisible(m_pRootContainer);
    pCopy->SetContainerManager(this, TRUE);
    // This root stays in place and the copy becomes its first part, so pointers to the root held
    // elsewhere remain good.
    m_pRootContainer->SetSubContainer(pCopy, TRUE);
    for (CObList* pList : {&m_lstControlBars, &m_lstSliders})
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, pList->GetNext(pos));
            if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && m_pDockSite != nullptr)
                pWnd->SetParent(m_pDockSite);
        }
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;)
        if (auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, m_lstSliders.GetNext(pos)))
            pSlider->SetContainerManager(this);
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CVizoDockingControlBar, m_lstControlBars.GetNext(pos));
        if (pBar == nullptr)
            continue;
        if (m_pDefaultSlider != nullptr) {
            // A pane that still belongs to another default slider must leave it before it joins
            // this one, or both would count it. The alignment then follows the new slider, so the
            // pane knows which side it is docked on.
            CVizoSlider* pPrevious = pBar->GetDefaultSlider();
            if (pPrevious != nullptr && pPrevious != m_pDefaultSlider)
                pBar->RemoveDefaultSlider();
            pBar->SetDefaultSlider(m_pDefaultSlider->GetSafeHwnd());
            pBar->SetAlignment(m_pDefaultSlider->GetCurrentAlignment());
        }
        pDockManager->AddControlBar(pBar, !bOuterEdge, FALSE, bOuterEdge);
        pBar->SetCaptionExtraHeight(TRUE);
    }
    m_pRootContainer->CheckSliderVisibility();
    m_pRootContainer->RecalcPercentages();
    return TRUE;
}

BOOL CVizoBarContainerManager::AddContainerManagerAsTabs(CVizoDockingControlBar* pTargetBar,
                                                         CVizoBarContainerManager& other)
{
    CObList lstBars, lstSliders;
    // The panes are noted before the loop, since attaching a pane can take it out of its old group
    // while the loop runs.
    other.CollectVisible(lstBars, lstSliders);
    BOOL bLeftBar = FALSE;
    if (m_lstControlBars.Find(pTargetBar) == nullptr || FindContainer(pTargetBar, bLeftBar) == nullptr)
        return FALSE;
    CVizoDockingControlBar* pTarget = pTargetBar;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CVizoDockingControlBar, lstBars.GetNext(pos));
        if (pBar == nullptr)
            continue;
        CVizoDockingControlBar* pTabbed = nullptr;
        // Joining a plain pane can produce a tabbed pane that takes its place. The next pane must
        // then join that one. Say A is attached to T and the result is tabbed pane X: B is
        // attached to X, not to T. If nothing is reported, the target stays the same.
        pBar->AttachToTabWnd(pTarget, 1, TRUE, &pTabbed);
        if (pTabbed != nullptr)
            pTarget = pTabbed;
    }
    return TRUE;
}

CVizoDockingControlBar* CVizoBarContainerManager::AddRecentControlBar(CVizoDockingControlBar* pBar,
                                                                      CVizoBarContainer* pRecentContainer)
{
    if (m_pRootContainer == nullptr || pBar == nullptr || pRecentContainer == nullptr)
        return nullptr;
    // A recent-dock record can outlive the node's place in the tree. The node must be found in
    // this tree before it is used; otherwise the caller gets null and has to dock the pane some
    // other way.
    if (m_pRootContainer->FindSubContainer(pRecentContainer, CVizoBarContainer::FIND_CONTAINER) == nullptr)
        return nullptr;
    // The node has one part and is about to get its second, so it needs a slider between them
    // again. It is rebuilt from the saved rectangle and style; a saved style of 0 means there is
    // none to rebuild.
    if (!pRecentContainer->IsEmpty() && pRecentContainer->GetSlider() == nullptr &&
        pRecentContainer->GetSavedSliderStyle() != 0) {
        pRecentContainer->SetSlider(
            CreateSlider(pRecentContainer->GetSavedSliderRect(), pRecentContainer->GetSavedSliderStyle()));
    } else if (pRecentContainer->IsEmpty()) {
        // An empty node gets just one part and needs no slider itself. Its ancestors, however, may
        // now have two filled parts again, so their missing sliders are rebuilt on the way up. The
        // walk stops before the root.
        for (CVizoBarContainer* p = pRecentContainer->GetParentContainer(); p != nullptr && p != m_pRootContainer;
             p = p->GetParentContainer()) {
            if (p->GetSlider() == nullptr && p->GetSavedSliderStyle() != 0)
                p->SetSlider(CreateSlider(p->GetSavedSliderRect(), p->GetSavedSliderStyle()));
        }
    }
    // A pane keeps separate records for floating in a mini frame and for docking elsewhere.
    // RemoveControlBar uses the same test, so the list read here is the one written there.
    const BOOL bForSlider = m_pDockSite == nullptr || !m_pDockSite->IsKindOf(RUNTIME_CLASS(CVizoMiniFrameWnd));
    CList<HWND, HWND>& lstRecent = pBar->GetRecentDockInfo().GetRecentWindowList(bForSlider);

    CVizoDockingControlBar* pResult = pRecentContainer->AddRecentControlBar(pBar);
    // Another result means the pane became a tab or could not be placed. It is then no pane of the
    // tree in its own right, so it gets no list entry.
    if (pResult != pBar)
        return pResult;
    m_pRootContainer->CheckSliderVisibility();
    // Back after the nearest pane that stood before it and is still here.
    POSITION posAfter = nullptr;
    // Panes are matched by window handle. If the stored order was A, B, P, C and the list now
    // holds A, C, then A sets the position, B is not found and leaves it, and P ends the loop. P
    // goes in after A, giving A, P, C. With no match it goes to the head.
    for (POSITION pos = lstRecent.GetHeadPosition(); pos != nullptr;) {
        HWND h = lstRecent.GetNext(pos);
        if (h == pBar->GetSafeHwnd())
            break;
        for (POSITION p = m_lstControlBars.GetHeadPosition(); p != nullptr;) {
            POSITION cur = p;
            auto* pListed = DYNAMIC_DOWNCAST(CWnd, m_lstControlBars.GetNext(p));
            if (pListed != nullptr && pListed->GetSafeHwnd() == h)
                posAfter = cur;
        }
    }
    // An old entry is removed first so that the pane is not listed twice. This can't invalidate
    // posAfter, because the loop above stops at the pane's own handle and never selects its entry.
    if (POSITION p = m_lstControlBars.Find(pBar))
        m_lstControlBars.RemoveAt(p);
    if (posAfter != nullptr)
        m_lstControlBars.InsertAfter(posAfter, pBar);
    else
        m_lstControlBars.AddHead(pBar);
    return pBar;
}

// ---- removing and replacing ----

BOOL CVizoBarContainerManager::RemoveControlBar(CVizoDockingControlBar* pBar)
{
    if (m_pRootContainer == nullptr || pBar == nullptr)
        return FALSE;
    CVizoBarContainer* pNode = m_pRootContainer->RemoveControlBar(pBar);
    if (pNode == nullptr)
        return FALSE;
    m_pRootContainer->CheckSliderVisibility();
    // With a part gone, the node's slider has nothing to separate. It is hidden and not destroyed,
    // so it can be shown again if the part is filled later.
    if (CVizoSlider* pSlider = pNode->GetSlider())
        if (pSlider->GetSafeHwnd() != nullptr)
            pSlider->ShowWindow(SW_HIDE);
    // The order is stored while the pane is still in the list, because its own handle marks the
    // spot where AddRecentControlBar stops searching. Removing it first would lose its place.
    if (POSITION pos = m_lstControlBars.Find(pBar)) {
        const BOOL bForSlider = m_pDockSite == nullptr || !m_pDockSite->IsKindOf(RUNTIME_CLASS(CVizoMiniFrameWnd));
        CList<HWND, HWND> lst;
        for (POSITION p = m_lstControlBars.GetHeadPosition(); p != nullptr;) {
            auto* pWnd = DYNAMIC_DOWNCAST(CWnd, m_lstControlBars.GetNext(p));
            if (pWnd != nullptr)
                lst.AddTail(pWnd->GetSafeHwnd());
        }
        pBar->GetRecentDockInfo().SetRecentWindowList(bForSlider, lst);
        m_lstControlBars.RemoveAt(pos);
    }
    return TRUE;
}

// The new pane takes the old one's tree slot and list position, so the order is kept. If the old
// pane is not listed, the new one is just appended to the list and gets no tree slot. The result
// is TRUE either way, so it does not tell which happened.
BOOL CVizoBarContainerManager::ReplaceControlBar(CVizoDockingControlBar* pBarOld, CVizoDockingControlBar* pBarNew)
{
    POSITION pos = m_lstControlBars.Find(pBarOld);
    BOOL bLeftBar = FALSE;
    CVizoBarContainer* pNode = pos != nullptr ? FindContainer(pBarOld, bLeftBar) : nullptr;
    if (pNode != nullptr) {
        pNode->SetBar(pBarNew, bLeftBar);
        m_lstControlBars.SetAt(pos, pBarNew);
    } else if (pos == nullptr) {
        m_lstControlBars.AddTail(pBarNew);
    }
    return TRUE;
}

// ---- layout ----

void CVizoBarContainerManager::GetRootRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (m_pRootContainer != nullptr)
        m_pRootContainer->GetContainerRect(rect, FALSE);
}

// Works out the part of the root's rectangle that no pane or slider window covers, in screen
// coordinates. Hidden windows count as covering, since their rectangles are read as well.
void CVizoBarContainerManager::CalcUncoveredRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (m_pRootContainer == nullptr)
        return;
    CRect rectUnion;
    for (const CObList* pList : {&m_lstControlBars, &m_lstSliders})
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            auto* pWnd = DYNAMIC_DOWNCAST(CWnd, pList->GetNext(pos));
            CRect r = BcmWindowRect(pWnd);
            CRect u;
            u.UnionRect(rectUnion, r);
            rectUnion = u;
        }
    CRect rectRoot;
    GetRootRect(rectRoot);
    // A rectangle comes out smaller only if the union spans it fully in one direction. A root of
    // 300 by 100 with the left 200 columns covered gives columns 200 to 300. If the covered part
    // spans neither direction, the whole root rectangle is returned.
    rect.SubtractRect(rectRoot, rectUnion);
}

void CVizoBarContainerManager::ResizeRoot(CRect rect, HDWP& hdwp)
{
    if (m_pRootContainer != nullptr)
        m_pRootContainer->ResizeContainer(rect, hdwp, FALSE);
}

int CVizoBarContainerManager::StretchRoot(int nKind, BOOL bGrow, int nAmount, HDWP& hdwp)
{
    if (m_pRootContainer == nullptr)
        return 0;
    // Kinds 1 and 2 stretch horizontally, the others vertically. The sign carries the direction:
    // an amount of 30 with bGrow FALSE is passed as -30. The caller gets back what the root
    // reports.
    return m_pRootContainer->StretchContainer(bGrow ? nAmount : -nAmount, nKind == 1 || nKind == 2, TRUE, TRUE,
                                              hdwp);
}

int CVizoBarContainerManager::OnMoveSlider(CVizoSlider* pSlider, UINT /*uReserved*/, int nOffset, HDWP& hdwp)
{
    if (m_pRootContainer == nullptr || pSlider == nullptr)
        return 0;
    // The default slider lies at the edge of the whole group, so moving it lays out the root again
    // in a larger or smaller rectangle. Another slider just shifts the boundary inside its own
    // node.
    if (pSlider->IsDefault()) {
        CRect rectRoot;
        GetRootRect(rectRoot);
        // The root rectangle is in screen coordinates, but ResizeContainer expects client
        // coordinates of the dock site.
        if (m_pDockSite != nullptr && m_pDockSite->GetSafeHwnd() != nullptr)
            m_pDockSite->ScreenToClient(&rectRoot);
        CSize sizeMin;
        GetMinSize(sizeMin);
        rectRoot = CVizoTreeLayout::MoveDefaultSliderEdge(rectRoot, sizeMin, pSlider->GetCurrentAlignment(), nOffset,
                                                          IsRTL());
        ResizeRoot(rectRoot, hdwp);
        // Returns the requested offset, not a measured one, so callers should keep it within the
        // range from GetSliderLimits.
        return nOffset;
    }
    CVizoBarContainer* pNode = m_pRootContainer->FindSubContainer(pSlider, CVizoBarContainer::FIND_SLIDER);
    return pNode != nullptr ? pNode->OnMoveSlider(nOffset, hdwp) : 0;
}

void CVizoBarContainerManager::GetSliderLimits(CVizoSlider* pSlider, int& nMinOffset, int& nMaxOffset, int& nStep)
{
    // Defaults for the cases that end early: with no root, no slider or a slider outside the tree,
    // the range is zero and the step is -1, so the slider can't move.
    nMinOffset = nMaxOffset = 0;
    nStep = -1;
    if (m_pRootContainer == nullptr || pSlider == nullptr)
        return;
    const CRect rectSlider = BcmWindowRect(pSlider);
    // An inner slider is limited by its own node: it can move until the first or the second part
    // reaches its minimum size. All rectangles here stay in screen coordinates.
    if (!pSlider->IsDefault()) {
        CVizoBarContainer* pNode = m_pRootContainer->FindSubContainer(pSlider, CVizoBarContainer::FIND_SLIDER);
        if (pNode == nullptr)
            return;
        CRect rectNode;
        pNode->GetContainerRect(rectNode);
        CSize sizeFirst, sizeSecond;
        pNode->GetMinSizeLeft(sizeFirst);
        pNode->GetMinSizeRight(sizeSecond);
        CVizoTreeLayout::CalcInnerSliderLimits(rectNode, sizeFirst, sizeSecond, rectSlider, pSlider->IsHorizontal(),
                                               nMinOffset, nMaxOffset);
        nStep = pNode->GetSpecialIndex();
        return;
    }
    CRect rectRoot;
    GetRootRect(rectRoot);
    CSize sizeMin;
    GetMinSize(sizeMin);
    CRect rectInner;
    // The default slider may grow the group into the free client area of its dock manager. Without
    // a manager the client area of the dock site is the limit. Both are turned into screen
    // coordinates to match the slider and the root.
    if (CVizoDockManager* pDockManager = BcmDockManagerOf(pSlider->GetDockSite())) {
        pDockManager->GetClientAreaBounds(rectInner);
        if (CWnd* pSite = pDockManager->GetDockSite())
            pSite->ClientToScreen(&rectInner);
    } else if (m_pDockSite != nullptr && m_pDockSite->GetSafeHwnd() != nullptr) {
        m_pDockSite->GetClientRect(&rectInner);
        m_pDockSite->ClientToScreen(&rectInner);
    }
    // Keeps a strip of this width free on each side, so the group can't be dragged over the whole
    // client area.
    rectInner.DeflateRect(kDefaultSliderMargin, kDefaultSliderMargin);
    CVizoTreeLayout::CalcDefaultSliderLimits(rectRoot, sizeMin, rectInner, rectSlider, pSlider->GetCurrentAlignment(),
                                             nMinOffset, nMaxOffset);
    nStep = m_pRootContainer->GetSpecialIndex();
}

// ---- visibility and queries ----

BOOL CVizoBarContainerManager::OnShowControlBar(CVizoDockingControlBar* /*pBar*/, BOOL /*bShow*/)
{
    // Which pane changed does not matter, since the sliders are checked for the whole tree. The
    // result tells the caller whether anything in the group is still visible, and so whether its
    // frame or default slider should be shown.
    if (m_pRootContainer == nullptr)
        return FALSE;
    m_pRootContainer->CheckSliderVisibility();
    return IsRootVisible();
}

BOOL CVizoBarContainerManager::IsRootVisible() const
{
    return m_pRootContainer != nullptr && m_pRootContainer->IsVisible();
}

void CVizoBarContainerManager::GetMinSize(CSize& size) const
{
    size = CSize(0, 0);
    if (m_pRootContainer != nullptr)
        m_pRootContainer->GetMinSize(size);
}

int CVizoBarContainerManager::GetVisibleBarCount() const
{
    int n = 0;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
        if (BcmIsVisible(DYNAMIC_DOWNCAST(CWnd, m_lstControlBars.GetNext(pos))))
            ++n;
    return n;
}

void CVizoBarContainerManager::SetCaptionExtraHeight(BOOL bSet)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
        if (auto* pBar = DYNAMIC_DOWNCAST(CVizoDockingControlBar, m_lstControlBars.GetNext(pos)))
            pBar->SetCaptionExtraHeight(bSet);
}

// Hides the windows but leaves lists and tree alone, so the layout is still there when they are
// shown again.
void CVizoBarContainerManager::HideAll()
{
    for (CObList* pList : {&m_lstControlBars, &m_lstSliders})
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            auto* pWnd = DYNAMIC_DOWNCAST(CWnd, pList->GetNext(pos));
            if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
                pWnd->ShowWindow(SW_HIDE);
        }
}

// One pane that can float is enough for the group. An empty group gives FALSE.
BOOL CVizoBarContainerManager::CanFloat() const
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, m_lstControlBars.GetNext(pos));
        if (pBar != nullptr && pBar->CanFloat())
            return TRUE;
    }
    return FALSE;
}

BOOL CVizoBarContainerManager::CanBeDetached() const
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, m_lstControlBars.GetNext(pos));
        if (pBar != nullptr && pBar->CanBeDetached())
            return TRUE;
    }
    return FALSE;
}

// Finds the pane under a screen point in two passes. The first looks inside each visible pane, in
// the order tab areas, caption, inner area; the second accepts points near a pane as well. At most
// one of the two flags is set, and neither is set when the hit is in the inner area or comes from
// the second pass, except while smart docking runs.
CVizoBaseControlBar* CVizoBarContainerManager::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                                   BOOL& bIsTabArea, BOOL& bCaption)
{
    bIsTabArea = bCaption = FALSE;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CVizoDockingControlBar, m_lstControlBars.GetNext(pos));
        if (!BcmIsVisible(pBar))
            continue;
        CRect rectTop, rectBottom;
        pBar->GetTabArea(rectTop, rectBottom);
        if (rectTop.PtInRect(point) || rectBottom.PtInRect(point)) {
            bIsTabArea = TRUE;
            return pBar;
        }
        if (pBar->HitTestNonClient(point, TRUE) == 2) {
            bCaption = TRUE;
            return pBar;
        }
        // The inner area is the window without its caption and its lower tab strip, both of which
        // were tested above.
        CRect rectInner = BcmWindowRect(pBar);
        rectInner.top += pBar->GetCaptionHeight();
        rectInner.bottom -= rectBottom.Height();
        if (!rectInner.PtInRect(point))
            continue;
        CVizoDockManager* pDockManager = BcmDockManagerOf(pBar->GetParent());
        CVizoSmartDockingManager* pSD = pDockManager != nullptr ? pDockManager->GetSmartDockingManager() : nullptr;
        // While smart docking runs, its markers decide and the distance to the border is ignored.
        // A highlighted marker number of 8 is reported like a caption hit; 4 to 7 report none.
        if (pSD != nullptr && pSD->IsStarted()) {
            const int nState = pSD->GetHighlightedMarkerNo();
            if (nState >= 4 && nState <= 8)
                bCaption = nState == 8;
            return pBar;
        }
        // With a sensitivity of 15, a pane area of 200 by 100 has a middle zone from 15 to 185 and
        // from 15 to 85. The point (5, 50) hits the pane, while (100, 50) is passed over. An area
        // under 30 high has no middle zone, so it is hit everywhere, as with sensitivity 0.
        CRect rectDeep = rectInner;
        rectDeep.DeflateRect(nSensitivity, nSensitivity);
        if (nSensitivity == 0 || !rectDeep.PtInRect(point))
            return pBar;
    }
    // Callers that ask for an exact hit stop here. The second pass tests the enlarged window
    // rectangle, which includes the middle zone, so for other callers a point passed over above
    // still finds its pane.
    if (bExactBar)
        return nullptr;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, m_lstControlBars.GetNext(pos));
        if (!BcmIsVisible(pBar))
            continue;
        CRect r = BcmWindowRect(pBar);
        r.InflateRect(nSensitivity, nSensitivity);
        if (r.PtInRect(point))
            return pBar;
    }
    return nullptr;
}

// Treats the caption of a floating multi-pane frame as the caption of its pane. This makes sense
// with a single visible pane only, so with two or more the answer is FALSE and pBar is null.
BOOL CVizoBarContainerManager::ControlBarFromCaptionPoint(CPoint point, CVizoBaseControlBar*& pBar)
{
    pBar = nullptr;
    auto* pMini = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, m_pDockSite);
    if (pMini == nullptr || pMini->GetSafeHwnd() == nullptr || GetVisibleBarCount() > 1)
        return FALSE;
    CRect rectCaption;
    pMini->GetCaptionRect(rectCaption);
    CRect rectBorder;
    pMini->CalcBorderSize(rectBorder);
    CPoint pt = point;
    pMini->ScreenToClient(&pt);
    // The caption lies above the client area, so client coordinates there are negative. Adding
    // border and caption height turns them into window coordinates: with a border of 4 and a
    // caption of 20, a point 10 below the window's top has client y -14, and -14 + 24 gives 10
    // again.
    pt.x += rectBorder.left;
    pt.y += rectBorder.top + pMini->GetCaptionHeight();
    if (!rectCaption.PtInRect(pt))
        return FALSE;
    pBar = GetFirstVisibleBar();
    return pBar != nullptr;
}

CVizoBaseControlBar* CVizoBarContainerManager::GetFirstControlBar() const
{
    return m_lstControlBars.IsEmpty() ? nullptr : DYNAMIC_DOWNCAST(CVizoBaseControlBar, m_lstControlBars.GetHead());
}

CVizoBaseControlBar* CVizoBarContainerManager::GetFirstVisibleBar() const
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, m_lstControlBars.GetNext(pos));
        if (BcmIsVisible(pBar))
            return pBar;
    }
    return nullptr;
}

// An entry of another kind makes this FALSE, while an empty group gives TRUE. Callers that need at
// least one pane must check that separately.
BOOL CVizoBarContainerManager::AreAllDockingPanes() const
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, m_lstControlBars.GetNext(pos));
        if (pBar == nullptr || !pBar->IsDockingPaneKind())
            return FALSE;
    }
    return TRUE;
}

void CVizoBarContainerManager::SetControlBarsFlag(BOOL bSet)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;)
        if (auto* pBar = DYNAMIC_DOWNCAST(CVizoDockingControlBar, m_lstControlBars.GetNext(pos)))
            pBar->SetSlideInSuppressed(bSet);
}

// Works through the node that holds the pane, so it must be called while the pane is still in the
// tree. For a pane outside it nothing is stored.
void CVizoBarContainerManager::StoreRecentDockInfo(CVizoDockingControlBar* pBar)
{
    BOOL bLeftBar = FALSE;
    if (CVizoBarContainer* pNode = FindContainer(pBar, bLeftBar))
        pNode->StoreRecentDockInfo(pBar);
}

// Searches the whole tree for the pane as a first part, then as a second part. bLeftBar is FALSE
// both for a second part and for no match, so test the returned node before relying on it.
CVizoBarContainer* CVizoBarContainerManager::FindContainer(CVizoDockingControlBar* pBar, BOOL& bLeftBar) const
{
    bLeftBar = FALSE;
    if (m_pRootContainer == nullptr || pBar == nullptr)
        return nullptr;
    if (CVizoBarContainer* p = m_pRootContainer->FindSubContainer(pBar, CVizoBarContainer::FIND_FIRST_BAR)) {
        bLeftBar = TRUE;
        return p;
    }
    return m_pRootContainer->FindSubContainer(pBar, CVizoBarContainer::FIND_SECOND_BAR);
}

// ---- the foundation's docking geometry ----

CWnd* CVizoBarContainerManager::BarFromCaptionOrTabArea(CPoint pt, BOOL& bCaptionHit, BOOL& bTabAreaHit)
{
    // The exact search with sensitivity 0 also returns a pane for hits in its inner area, so those
    // are filtered out by the flags below. Note that the two flags are passed in the opposite
    // order; both are BOOL references, so the compiler would not notice a mix-up.
    CWnd* pBar = ControlBarFromPoint(pt, 0, TRUE, bTabAreaHit, bCaptionHit);
    return bCaptionHit || bTabAreaHit ? pBar : nullptr;
}

CWnd* CVizoBarContainerManager::BarFromPoint(CPoint pt, int nSensitivity, BOOL bExact, BOOL& bCaptionHit,
                                             BOOL& bTabAreaHit)
{
    return ControlBarFromPoint(pt, nSensitivity, bExact, bTabAreaHit, bCaptionHit);
}

// Previews where a dragged group would land without moving a window: it works on copies and passes
// zero minimum sizes. Exactly one alignment bit must remain after masking, so 0x2000 is accepted
// while 0 and 0x3000 give FALSE.
BOOL CVizoBarContainerManager::CalcDockRect(const CRect& rectDragged, const CRect& rectTarget, DWORD dwAlignment,
                                            CRect& rectDock)
{
    dwAlignment &= 0xF000;
    if (dwAlignment != 0x1000 && dwAlignment != 0x2000 && dwAlignment != 0x4000 && dwAlignment != 0x8000)
        return FALSE;
    CRect rectT = rectTarget, rectG = rectDragged, rectSlider;
    DWORD dwStyle = 0;
    CalcInsertRects(rectT, rectG, rectSlider, dwStyle, dwAlignment, CSize(0, 0), CSize(0, 0));
    rectDock = rectG;
    return TRUE;
}

// ---- collections ----

void CVizoBarContainerManager::CollectVisible(CObList& lstBars, CObList& lstSliders) const
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CObject* p = m_lstControlBars.GetNext(pos);
        if (BcmIsVisible(DYNAMIC_DOWNCAST(CWnd, p)))
            lstBars.AddTail(p);
    }
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != nullptr;) {
        CObject* p = m_lstSliders.GetNext(pos);
        if (BcmIsVisible(DYNAMIC_DOWNCAST(CWnd, p)))
            lstSliders.AddTail(p);
    }
}

// Drops entries from the lists only; the windows and the tree nodes are not touched. Callers
// therefore collect the windows first if they still need them.
void CVizoBarContainerManager::RemoveVisibleWindows()
{
    for (CObList* pList : {&m_lstControlBars, &m_lstSliders})
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            // GetNext moves pos on before the entry is removed, so the loop never continues from a
            // deleted position.
            POSITION cur = pos;
            if (BcmIsVisible(DYNAMIC_DOWNCAST(CWnd, pList->GetNext(pos))))
                pList->RemoveAt(cur);
        }
}

// Compares the pointer with the list entries and does not look into the pane, so it can be asked
// about a pane that may be gone.
BOOL CVizoBarContainerManager::IsBarValid(CVizoDockingControlBar* pBar) const
{
    return pBar != nullptr && m_lstControlBars.Find(pBar) != nullptr;
}

void CVizoBarContainerManager::ValidateBars()
{
    if (m_pRootContainer != nullptr)
        m_pRootContainer->ValidateBars();
}

CVizoDockingControlBar* CVizoBarContainerManager::FindTabbedBarByID(UINT nID)
{
    return m_pRootContainer != nullptr ? m_pRootContainer->FindTabbedBarByID(nID) : nullptr;
}

int CVizoBarContainerManager::GetNodeCount() const
{
    return m_pRootContainer != nullptr ? m_pRootContainer->GetNodeCount() : 0;
}

int CVizoBarContainerManager::GetTotalRefCount() const
{
    return m_pRootContainer != nullptr ? m_pRootContainer->GetTotalRefCount() : 0;
}

void CVizoBarContainerManager::ReleaseDefaultSlider()
{
    if (m_pDefaultSlider != nullptr)
        m_pDefaultSlider->ReleaseIfEmpty();
}

// ---- archive ----

void CVizoBarContainerManager::Serialize(CArchive& ar)
{
    if (m_pRootContainer == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException);
    if (ar.IsStoring()) {
        // Runs before writing, so the stored tree is the one left after this clean-up.
        m_pRootContainer->ReleaseEmptyContainers();
        m_pRootContainer->Serialize(ar);
        // Entries are gathered first because the count is written ahead of them and panes can be
        // left out. Panes 101, a tabbed pane whose first tab is 205, and 102 are written as 3,
        // 101, -1, 205, 102: three entries in five numbers.
        CList<int, int> entries;
        int nCount = 0;
        for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
            auto* pBar = DYNAMIC_DOWNCAST(CVizoDockingControlBar, m_lstControlBars.GetNext(pos));
            if (pBar == nullptr)
                continue;
            const int nID = pBar->GetDlgCtrlID();
            if (nID != -1) {
                entries.AddTail(nID);
                ++nCount;
                continue;
            }
            // A tabbed pane has no id of its own to be found by, so the marker -1 is followed by
            // the id of its first tab. Reading uses that id to find the tabbed pane again.
            auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pBar);
            CWnd* pFirst = pTabbed != nullptr ? pTabbed->GetTabWnd(0) : nullptr;
            if (pFirst == nullptr)
                continue; // a tabbed pane without tabs has no entry
            entries.AddTail(-1);
            entries.AddTail(pFirst->GetDlgCtrlID());
            ++nCount;
        }
        ar << nCount;
        for (POSITION pos = entries.GetHeadPosition(); pos != nullptr;)
            ar << entries.GetNext(pos);
        return;
    }

    // Reading: a damaged record takes back everything it made.
    try {
        // The tree has to be read first: it re-creates the tabbed panes that the list entries
        // below look up by tab id.
        m_pRootContainer->Serialize(ar);
        CVizoDockManager* pDockManager = nullptr;
        // A docked group reaches the dock manager through its default slider, a floating one
        // through the parent of its mini frame. Without a manager no pane id can be resolved, so
        // reading fails.
        if (m_pDefaultSlider != nullptr)
            pDockManager = BcmDockManagerOf(m_pDefaultSlider->GetDockSite());
        else if (auto* pMini = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, m_pDockSite))
            pDockManager = BcmDockManagerOf(pMini->GetParentFrame());
        if (pDockManager == nullptr)
            AfxThrowArchiveException(CArchiveException::none);
        int nCount = 0;
        ar >> nCount;
        // Each entry takes at least 4 bytes, so a count of 1000 with 400 bytes left is refused
        // before the loop starts. The 64-bit product matters: a count of 0x40000000 times 4 would
        // wrap to 0 in 32 bits and pass the test.
        if (nCount < 0 || static_cast<LONGLONG>(nCount) * 4 > ar.GetBytesLeft())
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (int i = 0; i < nCount; ++i) {
            int nID = 0;
            ar >> nID;
            if (nID == -1) {
                ar >> nID;
                if (CVizoDockingControlBar* pTabbed = FindTabbedBarByID(static_cast<UINT>(nID)))
                    if (m_lstControlBars.Find(pTabbed) == nullptr)
                        m_lstControlBars.AddTail(pTabbed);
                continue;
            }
            auto* pBar = DYNAMIC_DOWNCAST(CVizoDockingControlBar,
                                          pDockManager->FindBarByID(static_cast<UINT>(nID), TRUE));
            // An id that no longer belongs to a pane, or one that was already read, is skipped
            // without failing the load. Its bytes are consumed, so the next entry is still read
            // from the right place.
            if (pBar == nullptr || m_lstControlBars.Find(pBar) != nullptr)
                continue;
            m_lstControlBars.AddTail(pBar);
            // The tree was read with ids only for such panes; this puts the real pane into the
            // slot that waits for its id.
            m_pRootContainer->SetBarByID(static_cast<UINT>(nID), pBar);
        }
    } catch (...) {
        // Tree and list may be half filled at this point. They are emptied before the exception
        // goes on to the caller, so the manager is left with an empty root.
        DiscardLoadedTree();
        throw;
    }
}

// Walks the tree and gathers the panes whose saved id is -1, the mark of a tabbed pane made by
// reading. New nodes also start with -1, so this works just on a tree fresh from the archive; a
// pane set in another way would be gathered, and later destroyed, too.
void CVizoBarContainerManager::CollectReadTabbedBars(CVizoBarContainer* p, std::vector<CWnd*>& out)
{
    if (p == nullptr)
        return;
    if (p->m_nSavedLeftBarID == -1 && p->m_pBarLeftTop != nullptr)
        out.push_back(p->m_pBarLeftTop);
    if (p->m_nSavedRightBarID == -1 && p->m_pBarRightBottom != nullptr)
        out.push_back(p->m_pBarRightBottom);
    CollectReadTabbedBars(p->m_pLeftContainer, out);
    CollectReadTabbedBars(p->m_pRightContainer, out);
}

void CVizoBarContainerManager::DiscardLoadedTree()
{
    // Tabbed panes the tree re-created die with it; panes found by id are
    // not ours and only leave the lists.
    std::vector<CWnd*> created;
    // Must come before the children are deleted, because the panes can be reached through those
    // nodes only.
    CollectReadTabbedBars(m_pRootContainer, created);
    m_pRootContainer->DeleteChildren();
    // The root node itself survives and is reset to its starting values, so the manager stays
    // usable and another read can follow.
    m_pRootContainer->m_pBarLeftTop = m_pRootContainer->m_pBarRightBottom = nullptr;
    m_pRootContainer->m_nSavedLeftBarID = m_pRootContainer->m_nSavedRightBarID = -1;
    m_pRootContainer->m_lstSavedSiblingBarIDsLeft.RemoveAll();
    m_pRootContainer->m_lstSavedSiblingBarIDsRight.RemoveAll();
    m_lstControlBars.RemoveAll();
    // The windows are destroyed last, when neither the tree nor the pane list refers to them any
    // more, so code that runs during their destruction can't reach them through this manager.
    for (CWnd* pWnd : created)
        if (pWnd->GetSafeHwnd() != nullptr)
            pWnd->DestroyWindow();
}

#undef BCM_AS
