/*
 * Keeps docked panes in a binary tree whose nodes have two parts, each a pane or a sub-node, with
 * a slider between them. Measuring walks down the tree in screen coordinates; resizing hands down
 * rectangles in dock-site coordinates and collects window moves in an HDWP. Percentage shares
 * carry the proportions from one layout to the next. Removing a pane leaves an empty slot, and
 * ReleaseEmptyContainer later folds such a node into its parent and parks it, since recent-dock
 * records may still point at it. Serialize stores and rebuilds the tree recursively.
 */
#include "VizoBarContainer.h"

#include "VizoBarContainerManager.h"
#include "VizoBaseTabbedBar.h"
#include "VizoCaptionButton.h"
#include "VizoDockingControlBar.h"
#include "VizoMiniFrameWnd.h"
#include "VizoRecentDockInfo.h"
#include "VizoSlider.h"
#include "VizoTreeLayout.h"
#include "VizoVisualManager.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CVizoBarContainer, CObject)

namespace {

// Reads the window's own style bit, unlike IsWindowVisible, so a pane in a hidden frame still
// counts as visible and keeps its place in the layout.
BOOL BcIsVisible(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

// A null pointer or a pane without a window gives an empty rectangle, which the unions further
// down ignore.
CRect BcWindowRect(const CWnd* pWnd)
{
    CRect rect;
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->GetWindowRect(&rect);
    return rect;
}

CSize BcMinSize(const CVizoDockingControlBar* pBar)
{
    return pBar != nullptr ? pBar->GetMinSize() : CSize(0, 0);
}

CSize BcMaxSize(CSize a, CSize b)
{
    return CSize(std::max(a.cx, b.cx), std::max(a.cy, b.cy));
}

// Nodes taken out of their trees; recent-dock records may still point at
// them, so they live until the process ends (head first on the way out).
struct BcReleasedList {
    std::vector<CVizoBarContainer*> nodes;
    ~BcReleasedList()
    {
        // Both places that park a node clear its child pointers first, so deleting the nodes one
        // by one does not free a sub-tree twice.
        for (CVizoBarContainer* p : nodes)
            delete p;
    }
};

BcReleasedList& BcReleased()
{
    static BcReleasedList list;
    return list;
}

BOOL BcMainWndRTL()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr && pMain->GetSafeHwnd() != nullptr && (pMain->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

} // namespace

CVizoBarContainer::CVizoBarContainer(CVizoBarContainerManager* pManager, CVizoDockingControlBar* pLeftBar,
                                     CVizoDockingControlBar* pRightBar, CVizoSlider* pSlider)
    : m_pBarLeftTop(pLeftBar), m_pBarRightBottom(pRightBar), m_pSlider(pSlider), m_pContainerManager(pManager)
{
}

CVizoBarContainer::~CVizoBarContainer()
{
    // Sub-nodes and a slider that is not the group's default go with the node. Panes are merely
    // pointed at and stay alive.
    DeleteChildren();
    m_bReleased = TRUE;
}

// When the group's default slider is in auto-hide mode, hidden panes are measured and laid out as
// if they were shown. Without this a wholly hidden group would have an empty rectangle and no
// minimum size.
BOOL CVizoBarContainer::IsHiddenAsVisible() const
{
    CVizoSlider* pDefault = m_pContainerManager != nullptr ? m_pContainerManager->GetDefaultSlider() : nullptr;
    return pDefault != nullptr && pDefault->IsAutoHideMode();
}

CWnd* CVizoBarContainer::GetDockSite() const
{
    return m_pContainerManager != nullptr ? m_pContainerManager->GetDockSite() : nullptr;
}

// Converts in place. Without a dock-site window the rectangle keeps its screen coordinates.
void CVizoBarContainer::ScreenToSite(CRect& rect) const
{
    CWnd* pSite = GetDockSite();
    if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->ScreenToClient(&rect);
}

int CVizoBarContainer::GetSliderThickness() const
{
    return m_pSlider != nullptr ? m_pSlider->GetWidth() : 0;
}

// ---- geometry ----

CRect CVizoBarContainer::GetPanesRect(BOOL bIgnoreVisibility, BOOL bHidden) const
{
    // Only a mini frame's tree holds floating panes; asking each pane walks
    // its parents, and every layout pass measures each node several times.
    CWnd* pSite = GetDockSite();
    const BOOL bFloatingSite = pSite != nullptr && pSite->IsKindOf(RUNTIME_CLASS(CVizoMiniFrameWnd));
    CRect rects[2];
    CVizoDockingControlBar* bars[2] = {m_pBarLeftTop, m_pBarRightBottom};
    for (int i = 0; i < 2; ++i) {
        CVizoDockingControlBar* pBar = bars[i];
        if (pBar == nullptr || !(BcIsVisible(pBar) || bIgnoreVisibility || bHidden))
            continue;
        CRect r = BcWindowRect(pBar);
        // A pane with no extent in one direction is measured with its minimum there: one 0 wide
        // and 200 high with a minimum width of 40 counts as 40 x 200.
        if (r.IsRectEmpty()) {
            const CSize sizeMin = pBar->GetMinSize();
            if (r.Width() == 0)
                r.right = r.left + sizeMin.cx;
            if (r.Height() == 0)
                r.bottom = r.top + sizeMin.cy;
        } else if (bFloatingSite && pBar->IsFloating()) {
            // A floating pane's caption belongs to its mini frame.
            CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
            // With a caption of 18, a button margin of 3 and no visual manager this gives 18 + 2 *
            // 3 = 24. The first pane's rectangle grows downwards by it and the second's upwards.
            int nCaption = pBar->GetCaptionHeight() + 2 * CVizoCaptionButton::m_nButtonMargin;
            if (pVM != nullptr)
                nCaption += pVM->GetDockingBarCaptionExtraHeight() + pVM->GetCaptionButtonExtraSize().cy;
            if (i == 0)
                r.bottom += nCaption;
            else
                r.top -= nCaption;
        }
        rects[i] = r;
    }
    CRect rect;
    // UnionRect ignores an empty rectangle, so an absent pane does not drag the result to the
    // origin.
    rect.UnionRect(rects[0], rects[1]);
    return rect;
}

// Starts with the node's own panes and adds each sub-tree that counts, using the same visibility
// rule at each level. A node in which nothing counts yields an empty rectangle.
void CVizoBarContainer::GetContainerRect(CRect& rect, BOOL bIgnoreVisibility) const
{
    const BOOL bHidden = IsHiddenAsVisible();
    rect = GetPanesRect(bIgnoreVisibility, bHidden);
    for (CVizoBarContainer* pSub : {m_pLeftContainer, m_pRightContainer}) {
        if (pSub == nullptr || !(pSub->IsVisible() || bIgnoreVisibility || bHidden))
            continue;
        CRect r;
        pSub->GetContainerRect(r, bIgnoreVisibility);
        CRect u;
        u.UnionRect(rect, r);
        rect = u;
    }
}

// The result has to cover the parts that count plus the slider. Hidden panes add nothing unless
// the group is in auto-hide mode.
void CVizoBarContainer::GetMinSize(CSize& size) const
{
    const BOOL bHidden = IsHiddenAsVisible();
    auto paneMin = [&](CVizoDockingControlBar* p) {
        return p != nullptr && (BcIsVisible(p) || bHidden) ? p->GetMinSize() : CSize(0, 0);
    };
    auto subMin = [&](CVizoBarContainer* p) {
        CSize s(0, 0);
        if (p != nullptr && (p->IsVisible() || bHidden))
            p->GetMinSize(s);
        return s;
    };
    const CSize l = paneMin(m_pBarLeftTop), r = paneMin(m_pBarRightBottom);
    const CSize lc = subMin(m_pLeftContainer), rc = subMin(m_pRightContainer);
    if (m_pSlider != nullptr && (BcIsVisible(m_pSlider) || bHidden)) {
        const int t = m_pSlider->GetWidth();
        // Along the split the minima add up, across it the larger one decides. Panes with minima
        // 100 x 50 and 80 x 60 and a slider of 4 need 100 x 114 when stacked and 184 x 60 side by
        // side.
        if (m_pSlider->IsHorizontal())
            size = CSize(std::max({l.cx, r.cx, lc.cx, rc.cx}), l.cy + r.cy + lc.cy + rc.cy + t);
        else
            size = CSize(l.cx + r.cx + lc.cx + rc.cx + t, std::max({l.cy, r.cy, lc.cy, rc.cy}));
        return;
    }
    // Without a visible slider there is no split to add up. A visible sub-tree's minimum replaces
    // that of the panes, and the right one has the last word.
    size = BcMaxSize(l, r);
    if (m_pLeftContainer != nullptr && m_pLeftContainer->IsVisible())
        size = lc;
    if (m_pRightContainer != nullptr && m_pRightContainer->IsVisible())
        size = rc;
}

// Unlike GetMinSize, this counts the pane even when it is hidden. Width and height are maximised
// separately, so the result may combine the pane's width with the sub-tree's height.
void CVizoBarContainer::GetMinSizeLeft(CSize& size) const
{
    size = BcMinSize(m_pBarLeftTop);
    if (m_pLeftContainer != nullptr && (m_pLeftContainer->IsVisible() || IsHiddenAsVisible())) {
        CSize s;
        m_pLeftContainer->GetMinSize(s);
        size = BcMaxSize(size, s);
    }
}

void CVizoBarContainer::GetMinSizeRight(CSize& size) const
{
    size = BcMinSize(m_pBarRightBottom);
    if (m_pRightContainer != nullptr && (m_pRightContainer->IsVisible() || IsHiddenAsVisible())) {
        CSize s;
        m_pRightContainer->GetMinSize(s);
        size = BcMaxSize(size, s);
    }
}

// The highest index in the whole sub-tree, or -1 when there is no pane to ask.
int CVizoBarContainer::GetSpecialIndex() const
{
    int n = -1;
    for (CVizoDockingControlBar* p : {m_pBarLeftTop, m_pBarRightBottom})
        if (p != nullptr)
            n = std::max(n, p->GetSpecialIndex());
    for (CVizoBarContainer* p : {m_pLeftContainer, m_pRightContainer})
        if (p != nullptr)
            n = std::max(n, p->GetSpecialIndex());
    return n;
}

// ---- showing and removing ----

void CVizoBarContainer::OnShowControlBar(CVizoDockingControlBar* pBar, BOOL bShow)
{
    // Showing needs nothing here; hiding a pane lets what is left take over the node's whole area.
    if (bShow)
        return;
    CRect rect;
    // Visibility is ignored so that the area of the pane being hidden is part of the rectangle
    // handed on.
    GetContainerRect(rect, TRUE);
    ScreenToSite(rect);
    if (m_pBarLeftTop != nullptr && m_pBarLeftTop != pBar)
        m_pBarLeftTop->SetBarWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                       SWP_NOZORDER | SWP_NOACTIVATE);
    else if (m_pBarRightBottom != nullptr && m_pBarRightBottom != pBar)
        m_pBarRightBottom->SetBarWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                           SWP_NOZORDER | SWP_NOACTIVATE);
    else {
        HDWP hdwp = nullptr;
        CVizoBarContainer* pSub = m_pLeftContainer != nullptr ? m_pLeftContainer : m_pRightContainer;
        if (pSub != nullptr)
            pSub->ResizeContainer(rect, hdwp, TRUE);
    }
}

// Looks through the first slots of the whole tree and then through the second ones. The node that
// held the pane is returned and stays in the tree, even if it is now empty, until the empty nodes
// are released.
CVizoBarContainer* CVizoBarContainer::RemoveControlBar(CVizoDockingControlBar* pBar)
{
    if (pBar == nullptr)
        return nullptr;
    if (CVizoBarContainer* p = FindSubContainer(pBar, FIND_FIRST_BAR)) {
        p->RemoveControlBarAt(pBar, 0);
        return p;
    }
    if (CVizoBarContainer* p = FindSubContainer(pBar, FIND_SECOND_BAR)) {
        p->RemoveControlBarAt(pBar, 1);
        return p;
    }
    return nullptr;
}

void CVizoBarContainer::RemoveControlBarAt(CVizoDockingControlBar* pBar, int nSide)
{
    // Both rectangles are taken before the slot is cleared; afterwards the removed pane's area
    // could no longer be found from the tree.
    CRect rectNode;
    GetContainerRect(rectNode);
    const CRect rectBar = BcWindowRect(pBar);
    BOOL bRemoved = FALSE;
    if (nSide == 0 && pBar != nullptr && pBar == m_pBarLeftTop) {
        m_pBarLeftTop = nullptr;
        bRemoved = TRUE;
    } else if (nSide == 1 && pBar != nullptr && pBar == m_pBarRightBottom) {
        m_pBarRightBottom = nullptr;
        bRemoved = TRUE;
    }
    // The count of 10 is only a starting size, which the system enlarges as needed. The call can
    // fail, so the handle is tested before it is ended.
    HDWP hdwp = ::BeginDeferWindowPos(10);
    if (bRemoved) {
        CVizoDockingControlBar* pOther = nSide == 0 ? m_pBarRightBottom : m_pBarLeftTop;
        CVizoBarContainer* pOtherSub = nSide == 0 ? m_pRightContainer : m_pLeftContainer;
        if (pOther != nullptr) {
            CRect r = rectNode;
            if (CWnd* pParent = pOther->GetParent())
                pParent->ScreenToClient(&r);
            pOther->CalcRectWithMinSize(r);
        } else if (pOtherSub != nullptr && !pOtherSub->IsEmpty()) {
            CRect r = rectNode;
            ScreenToSite(r);
            // The cleared slot now counts as empty, so resizing this node gives the whole
            // rectangle to the other part.
            ResizeContainer(r, hdwp, FALSE);
        } else {
            // Nothing left here: the nearest ancestor with something in it
            // takes the space, as far as its minimum sizes let it.
            CVizoBarContainer* pAncestor = m_pParentContainer;
            while (pAncestor != nullptr && pAncestor->IsEmpty())
                pAncestor = pAncestor->m_pParentContainer;
            if (pAncestor != nullptr && pAncestor->m_pSlider != nullptr) {
                const BOOL bHorz = pAncestor->m_pSlider->IsHorizontal();
                const int nExtent = bHorz ? rectBar.Height() : rectBar.Width();
                // Deliberately more than the gap, since StretchContainer cuts the amount down to
                // what is available: a slider of 4 and a pane 100 high give 4 + 200 + 2 = 206.
                const int nAmount = pAncestor->m_pSlider->GetWidth() + 2 * nExtent + 2;
                // An empty first part lets the ancestor's left or top edge move outwards, hence
                // the negative amount. With an empty second part the right or bottom edge moves by
                // a positive one.
                if (pAncestor->IsLeftPartEmpty())
                    pAncestor->StretchContainer(-nAmount, !bHorz, FALSE, TRUE, hdwp);
                else if (pAncestor->IsRightPartEmpty())
                    pAncestor->StretchContainer(nAmount, !bHorz, TRUE, TRUE, hdwp);
            }
        }
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    if (m_pSlider == nullptr) {
        m_pBarLeftTop = m_pBarRightBottom = nullptr;
        m_pLeftContainer = m_pRightContainer = nullptr;
    }
}

void CVizoBarContainer::StoreRecentDockInfo(CVizoDockingControlBar* pBar)
{
    if (pBar == nullptr)
        return;
    // A pane whose group is in auto-hide mode and which is not in a mini frame keeps the record it
    // had, so its hidden state does not overwrite the place it should return to.
    CVizoSlider* pDefault = pBar->GetDefaultSlider();
    if (pDefault != nullptr && pDefault->IsAutoHideMode() && pBar->GetParentMiniFrame() == nullptr)
        return;
    pBar->GetRecentDockInfo().StoreDockInfo(this);
}

// ---- moving and stretching ----

void CVizoBarContainer::MoveContainer(int x, int y)
{
    // Nothing changes size here: each piece is placed behind the one before it. With a first pane
    // of 100 x 50 at 0, 0 and a horizontal slider of 4, the slider goes to 0, 50 and the second
    // part to 0, 54.
    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    CRect rectFirst;
    if (m_pBarLeftTop != nullptr) {
        m_pBarLeftTop->SetBarWindowPos(nullptr, x, y, 0, 0, flags);
        rectFirst = BcWindowRect(m_pBarLeftTop);
    }
    if (m_pLeftContainer != nullptr) {
        m_pLeftContainer->MoveContainer(x, y);
        // The sub-tree's extent replaces the pane's, because the slider has to follow the first
        // part as a whole.
        m_pLeftContainer->GetContainerRect(rectFirst);
    }
    const int w = rectFirst.Width(), h = rectFirst.Height();
    CPoint ptSecond(x + w, y + h);
    if (m_pSlider != nullptr) {
        const int t = m_pSlider->GetWidth();
        if (m_pSlider->IsHorizontal()) {
            m_pSlider->SetBarWindowPos(nullptr, x, y + h, 0, 0, flags);
            ptSecond = CPoint(x, y + h + t);
        } else {
            m_pSlider->SetBarWindowPos(nullptr, x + w, y, 0, 0, flags);
            ptSecond = CPoint(x + w + t, y);
        }
    }
    if (m_pBarRightBottom != nullptr)
        m_pBarRightBottom->SetBarWindowPos(nullptr, ptSecond.x, ptSecond.y, 0, 0, flags);
    if (m_pRightContainer != nullptr)
        m_pRightContainer->MoveContainer(ptSecond.x, ptSecond.y);
}

// Moves one outer edge of the node by up to nDelta and returns the amount applied, 0 when there is
// no room. bSecondSide picks the right or bottom edge, otherwise the left or top one moves. A
// negative amount on the first side makes the node larger.
int CVizoBarContainer::StretchContainer(int nDelta, BOOL bStretchHorz, BOOL bSecondSide, BOOL bMoveSlider,
                                        HDWP& hdwp)
{
    // In a mirrored main window, left and right are swapped, so a horizontal delta changes its
    // sign.
    if (bStretchHorz && BcMainWndRTL())
        nDelta = -nDelta;
    const int sign = nDelta >= 0 ? 1 : -1;
    CSize sizeAvail;
    CalcAvailableStretch(sizeAvail, bStretchHorz ? nDelta : 0, bStretchHorz ? 0 : nDelta, bSecondSide);
    const int avail = bStretchHorz ? sizeAvail.cx : sizeAvail.cy;
    // The amount is limited by size while the direction is kept: -30 with 20 available becomes
    // -20.
    const int nAmount = std::min(std::abs(avail), std::abs(nDelta)) * sign;
    if (nAmount == 0)
        return 0;

    // True when the stretch runs along the slider, for example a horizontal slider in a node that
    // gets wider. Both parts and the slider then change their length together. A node without a
    // slider is treated the same way.
    const BOOL bAlong = m_pSlider == nullptr || (m_pSlider->IsHorizontal() && bStretchHorz) ||
                        (!m_pSlider->IsHorizontal() && !bStretchHorz);
    if (bAlong) {
        StretchPart(nAmount, m_pBarLeftTop, m_pLeftContainer, bStretchHorz, bSecondSide, hdwp);
        StretchPart(nAmount, m_pBarRightBottom, m_pRightContainer, bStretchHorz, bSecondSide, hdwp);
        if (bMoveSlider && m_pSlider != nullptr) {
            CRect r = BcWindowRect(m_pSlider);
            if (m_pSlider->IsHorizontal())
                (bSecondSide ? r.right : r.left) += nAmount;
            else
                (bSecondSide ? r.bottom : r.top) += nAmount;
            if (BcIsVisible(m_pSlider)) {
                if (CWnd* pParent = m_pSlider->GetParent())
                    pParent->ScreenToClient(&r);
                // DeferWindowPos may return a different handle, so the returned one has to replace
                // the old one before the next move.
                hdwp = m_pSlider->MoveBarWindow(r, FALSE, hdwp);
            }
        }
        return nAmount;
    }

    // Across the slider the two parts share the change. These are the distances each of them could
    // give or take, worked out without moving a window.
    const int r1 = std::abs(CalcPartStretch(nDelta, m_pBarLeftTop, m_pLeftContainer, bSecondSide));
    const int r2 = std::abs(CalcPartStretch(nDelta, m_pBarRightBottom, m_pRightContainer, bSecondSide));
    // If both can go equally far, the slider moves by about half: 20 and 20 with a positive delta
    // give 20 / 2 + 1 = 11. Otherwise it moves by the full amount.
    const int nOffset = r1 == r2 ? (r1 / 2 + 1) * sign : nAmount;
    if (bMoveSlider && m_pSlider != nullptr) {
        CSize sizeOffset(bStretchHorz ? nOffset : 0, bStretchHorz ? 0 : nOffset);
        m_pSlider->MoveSlider(sizeOffset, TRUE);
    }
    // Here only the part at the pulled edge is given a new outer edge.
    if (bSecondSide)
        StretchPart(nAmount, m_pBarRightBottom, m_pRightContainer, bStretchHorz, TRUE, hdwp);
    else
        StretchPart(nAmount, m_pBarLeftTop, m_pLeftContainer, bStretchHorz, FALSE, hdwp);
    return nAmount;
}

// Moves one edge of a part and leaves the opposite one where it is: a left edge at 100 with an
// amount of -20 goes to 80. A pane is placed directly, a sub-node passes the stretch down its own
// tree, and an absent part is skipped.
void CVizoBarContainer::StretchPart(int nAmount, CVizoDockingControlBar* pBar, CVizoBarContainer* pContainer,
                                   BOOL bHorz, BOOL bSecondSide, HDWP& hdwp)
{
    if (pBar != nullptr) {
        CRect r = BcWindowRect(pBar);
        if (bHorz)
            (bSecondSide ? r.right : r.left) += nAmount;
        else
            (bSecondSide ? r.bottom : r.top) += nAmount;
        if (CWnd* pParent = pBar->GetParent())
            pParent->ScreenToClient(&r);
        pBar->CalcRectWithMinSize(r);
    } else if (pContainer != nullptr) {
        pContainer->StretchContainer(nAmount, bHorz, bSecondSide, TRUE, hdwp);
    }
}

// A trial run of a stretch across the slider: the pane is asked how much of the changed rectangle
// it would accept, a sub-node how much room it has. An absent part sets no limit and returns
// nDelta unchanged.
int CVizoBarContainer::CalcPartStretch(int nDelta, CVizoDockingControlBar* pBar, CVizoBarContainer* pContainer,
                                       BOOL bSecondSide)
{
    const BOOL bHorzSlider = IsSliderHorizontal();
    if (pBar != nullptr) {
        CRect r = BcWindowRect(pBar);
        if (bHorzSlider)
            (bSecondSide ? r.bottom : r.top) += nDelta;
        else
            (bSecondSide ? r.right : r.left) += nDelta;
        const CSize d = pBar->CalcResizeDelta(r);
        return bHorzSlider ? d.cy : d.cx;
    }
    if (pContainer != nullptr) {
        CSize s;
        if (bHorzSlider) {
            pContainer->CalcAvailableStretch(s, 0, nDelta, bSecondSide);
            return s.cy;
        }
        pContainer->CalcAvailableStretch(s, nDelta, 0, bSecondSide);
        return s.cx;
    }
    return nDelta;
}

void CVizoBarContainer::CalcAvailableStretch(CSize& sizeAvail, int cx, int cy, BOOL bSecondSide) const
{
    CRect rect;
    GetContainerRect(rect);
    CSize sizeMin;
    GetMinSize(sizeMin);
    sizeAvail = CVizoTreeLayout::CalcAvailableStretch(rect, sizeMin, cx, cy, bSecondSide);
}

// The share lives in the pane or, for a sub-node, in its m_nSavedPercent. The pane is asked first,
// and -1 means that the part does not exist.
int CVizoBarContainer::GetPartShare(BOOL bFirst) const
{
    CVizoDockingControlBar* pBar = bFirst ? m_pBarLeftTop : m_pBarRightBottom;
    CVizoBarContainer* pSub = bFirst ? m_pLeftContainer : m_pRightContainer;
    if (pBar != nullptr)
        return pBar->GetSizeShare();
    if (pSub != nullptr)
        return pSub->m_nSavedPercent;
    return -1;
}

CVizoTreeLayout::SPLIT CVizoBarContainer::MeasureSplit(CRect& rectNode) const
{
    // Each part's rectangle (screen) and minimum: its pane's, overridden by
    // its sub-tree's, empty when it does not count. Each sub-tree is measured
    // once: the node's rectangle is its panes' and those sub-trees'.
    const BOOL bHidden = IsHiddenAsVisible();
    rectNode = GetPanesRect(FALSE, bHidden);
    CRect parts[2];
    CSize minima[2];
    for (int i = 0; i < 2; ++i) {
        CVizoDockingControlBar* pBar = i == 0 ? m_pBarLeftTop : m_pBarRightBottom;
        CVizoBarContainer* pSub = i == 0 ? m_pLeftContainer : m_pRightContainer;
        if (pBar != nullptr && (BcIsVisible(pBar) || bHidden)) {
            // A part that is not counted keeps its empty rectangle and zero minimum, and this is
            // what sets the empty flags of the split below.
            parts[i] = BcWindowRect(pBar);
            minima[i] = pBar->GetMinSize();
        }
        if (pSub != nullptr && (pSub->IsVisible() || bHidden)) {
            pSub->GetContainerRect(parts[i]);
            pSub->GetMinSize(minima[i]);
        }
    }
    for (int i = 0; i < 2; ++i) {
        CVizoBarContainer* pSub = i == 0 ? m_pLeftContainer : m_pRightContainer;
        if (pSub == nullptr || !(pSub->IsVisible() || bHidden))
            continue;
        CRect u;
        u.UnionRect(rectNode, parts[i]);
        rectNode = u;
    }
    const CRect& r1 = parts[0];
    const CRect& r2 = parts[1];
    CVizoTreeLayout::SPLIT split;
    split.bStacked = IsSliderHorizontal();
    // Sizes are taken along the split alone. Stacked parts 100 and 196 high with a slider of 4
    // between them give an extent of 300, a first size of 100 and a second of 196; the widths play
    // no role.
    split.nExtent = split.bStacked ? rectNode.Height() : rectNode.Width();
    split.nFirst = split.bStacked ? r1.Height() : r1.Width();
    split.nSecond = split.bStacked ? r2.Height() : r2.Width();
    split.bFirstEmpty = r1.IsRectEmpty();
    split.bSecondEmpty = r2.IsRectEmpty();
    split.nFirstShare = GetPartShare(TRUE);
    split.nSecondShare = GetPartShare(FALSE);
    return split;
}

// Fits the node into rect, which is in dock-site coordinates, and then does the same for each
// sub-tree. The HDWP is passed by reference because each move may replace it, and the caller ends
// it.
void CVizoBarContainer::ResizeContainer(CRect rect, HDWP& hdwp, BOOL bMoveFlag)
{
    const BOOL bCheck = !IsHiddenAsVisible();
    const BOOL bLeftEmpty = IsLeftPartEmpty(bCheck);
    const BOOL bRightEmpty = IsRightPartEmpty(bCheck);
    if (bLeftEmpty && bRightEmpty)
        return;
    // A lone part gets the whole rectangle, including the slider's strip. The shares are left
    // alone, so the former proportion is still there when the other part comes back.
    if (bLeftEmpty || bRightEmpty) {
        CVizoDockingControlBar* pBar = bRightEmpty ? m_pBarLeftTop : m_pBarRightBottom;
        CVizoBarContainer* pSub = bRightEmpty ? m_pLeftContainer : m_pRightContainer;
        if (pBar != nullptr)
            hdwp = pBar->MoveBarWindow(rect, bMoveFlag, hdwp);
        if (pSub != nullptr)
            pSub->ResizeContainer(rect, hdwp, bMoveFlag);
        return;
    }

    CRect rectNode;
    // The present sizes are measured before a window is moved, since the new division is worked
    // out from them and from the stored shares.
    const CVizoTreeLayout::SPLIT split = MeasureSplit(rectNode);
    const int nNew = split.bStacked ? rect.Height() : rect.Width();
    const CVizoTreeLayout::RESULT result = CVizoTreeLayout::Distribute(split, nNew);
    CRect r1, rs, r2;
    CVizoTreeLayout::PlaceParts(rect, split.bStacked, result.nFirst, GetSliderThickness(), r1, rs, r2);

    if (m_pBarLeftTop != nullptr) {
        hdwp = m_pBarLeftTop->MoveBarWindow(r1, bMoveFlag, hdwp);
        // The two shares are written as a pair that adds up to 100: a first share of 40 leaves 60
        // for the second part.
        m_pBarLeftTop->SetSizeShare(result.nFirstShare);
    }
    if (m_pLeftContainer != nullptr) {
        m_pLeftContainer->ResizeContainer(r1, hdwp, bMoveFlag);
        m_pLeftContainer->m_nSavedPercent = result.nFirstShare;
    }
    if (m_pBarRightBottom != nullptr) {
        hdwp = m_pBarRightBottom->MoveBarWindow(r2, bMoveFlag, hdwp);
        m_pBarRightBottom->SetSizeShare(100 - result.nFirstShare);
    }
    if (m_pRightContainer != nullptr) {
        m_pRightContainer->ResizeContainer(r2, hdwp, bMoveFlag);
        m_pRightContainer->m_nSavedPercent = 100 - result.nFirstShare;
    }
    // A hidden slider stays where it is.
    if (m_pSlider != nullptr && BcIsVisible(m_pSlider))
        hdwp = m_pSlider->MoveBarWindow(rs, bMoveFlag, hdwp);
}

// Resizes one part at the edge that faces the slider and keeps its outer edge fixed. The slider
// itself is not moved, so the caller has to place it.
void CVizoBarContainer::StretchSide(int nDelta, BOOL bFirstSide, HDWP& hdwp)
{
    if (m_pSlider == nullptr)
        return;
    CVizoDockingControlBar* pBar = bFirstSide ? m_pBarLeftTop : m_pBarRightBottom;
    CVizoBarContainer* pSub = bFirstSide ? m_pLeftContainer : m_pRightContainer;
    CRect rect;
    CSize sizeMin;
    // A sub-tree takes precedence over a pane; with neither there is nothing to resize.
    if (pSub != nullptr) {
        pSub->GetContainerRect(rect);
        pSub->GetMinSize(sizeMin);
    } else if (pBar != nullptr) {
        rect = BcWindowRect(pBar);
        sizeMin = pBar->GetMinSize();
    } else {
        return;
    }
    const BOOL bHorz = m_pSlider->IsHorizontal();
    if (bFirstSide) {
        if (bHorz)
            rect.bottom = std::max<LONG>(rect.bottom + nDelta, rect.top + sizeMin.cy);
        else
            rect.right = std::max<LONG>(rect.right + nDelta, rect.left + sizeMin.cx);
    } else {
        if (bHorz)
            rect.top = std::min<LONG>(rect.top + nDelta, rect.bottom - sizeMin.cy);
        else
            rect.left = std::min<LONG>(rect.left + nDelta, rect.right - sizeMin.cx);
    }
    ScreenToSite(rect);
    if (pSub != nullptr)
        pSub->ResizeContainer(rect, hdwp, FALSE);
    else
        hdwp = pBar->MoveBarWindow(rect, FALSE, hdwp);
}

// Called with the slider's displacement: the first part's inner edge and the second part's inner
// edge both follow it, each held back by its own minimum. The return value is nDelta as it came
// in, also when a minimum stopped an edge.
int CVizoBarContainer::OnMoveSlider(int nDelta, HDWP& hdwp)
{
    CRect r1, r2;
    CSize m1, m2;
    // The panes' own rectangles and minima, overridden by sub-trees.
    r1 = BcWindowRect(m_pBarLeftTop), m1 = BcMinSize(m_pBarLeftTop);
    r2 = BcWindowRect(m_pBarRightBottom), m2 = BcMinSize(m_pBarRightBottom);
    if (m_pLeftContainer != nullptr) {
        m_pLeftContainer->GetContainerRect(r1);
        m_pLeftContainer->GetMinSize(m1);
    }
    if (m_pRightContainer != nullptr) {
        m_pRightContainer->GetContainerRect(r2);
        m_pRightContainer->GetMinSize(m2);
    }
    // The parts are measured on the screen but moved in their parent's coordinates, so both
    // rectangles are converted before edges are compared and set.
    CWnd* pParent = m_pSlider != nullptr ? m_pSlider->GetParent() : GetDockSite();
    if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr) {
        pParent->ScreenToClient(&r1);
        pParent->ScreenToClient(&r2);
    }
    const BOOL bHorz = IsSliderHorizontal();
    // An absent part has an empty rectangle and must stay empty rather than grow by the delta.
    if (!r1.IsRectEmpty()) {
        if (bHorz)
            r1.bottom = std::max<LONG>(r1.bottom + nDelta, r1.top + m1.cy);
        else
            r1.right = std::max<LONG>(r1.right + nDelta, r1.left + m1.cx);
    }
    if (!r2.IsRectEmpty()) {
        if (bHorz)
            r2.top = std::min<LONG>(r2.top + nDelta, r2.bottom - m2.cy);
        else
            r2.left = std::min<LONG>(r2.left + nDelta, r2.right - m2.cx);
    }
    if (m_pBarLeftTop != nullptr)
        hdwp = m_pBarLeftTop->MoveBarWindow(r1, TRUE, hdwp);
    if (m_pLeftContainer != nullptr)
        m_pLeftContainer->ResizeContainer(r1, hdwp);
    if (m_pBarRightBottom != nullptr)
        hdwp = m_pBarRightBottom->MoveBarWindow(r2, TRUE, hdwp);
    if (m_pRightContainer != nullptr)
        m_pRightContainer->ResizeContainer(r2, hdwp);
    return nDelta;
}

// ---- copying ----

CVizoBarContainer* CVizoBarContainer::CopyVisible(CVizoBarContainer* pParent)
{
    // Splits the tree in two trees of the same shape: visible panes move into the copy and hidden
    // ones stay here. The copy starts with both panes, and each is then cleared on one side. With
    // a visible A and a hidden B the copy holds A alone and this node B alone, so no pane ends up
    // in both.
    CVizoBarContainer* pCopy = m_pContainerManager != nullptr
                                   ? m_pContainerManager->CreateContainer(m_pBarLeftTop, m_pBarRightBottom, m_pSlider)
                                   : new CVizoBarContainer(nullptr, m_pBarLeftTop, m_pBarRightBottom, m_pSlider);
    if (BcIsVisible(m_pBarLeftTop))
        m_pBarLeftTop = nullptr;
    else
        pCopy->m_pBarLeftTop = nullptr;
    if (BcIsVisible(m_pBarRightBottom))
        m_pBarRightBottom = nullptr;
    else
        pCopy->m_pBarRightBottom = nullptr;
    pCopy->m_pParentContainer = pParent;
    // The share goes along, so the copy is laid out in the same proportions.
    pCopy->m_nSavedPercent = m_nSavedPercent;
    if (m_pLeftContainer != nullptr)
        pCopy->m_pLeftContainer = m_pLeftContainer->CopyVisible(pCopy);
    if (m_pRightContainer != nullptr)
        pCopy->m_pRightContainer = m_pRightContainer->CopyVisible(pCopy);
    if (m_pSlider != nullptr && BcIsVisible(m_pSlider)) {
        // The slider goes to the copy. Its style, direction and rectangle are remembered here, and
        // IsSliderHorizontal falls back on the saved direction.
        m_dwRecentSliderStyle = m_pSlider->GetSliderStyle();
        m_bSavedSliderHorz = m_pSlider->IsHorizontal();
        m_rectRecentSlider = BcWindowRect(m_pSlider);
        if (CWnd* pSliderParent = m_pSlider->GetParent())
            pSliderParent->ScreenToClient(&m_rectRecentSlider);
        m_pSlider = nullptr;
    } else {
        pCopy->m_pSlider = nullptr;
    }
    return pCopy;
}

// ---- structure ----

void CVizoBarContainer::SetBar(CVizoDockingControlBar* pBar, BOOL bFirst)
{
    (bFirst ? m_pBarLeftTop : m_pBarRightBottom) = pBar;
}

// Also sets the child's parent link, which the upward walks rely on. A sub-node already in the
// slot is overwritten and not disposed of, so the caller has to deal with it first.
void CVizoBarContainer::SetSubContainer(CVizoBarContainer* pContainer, BOOL bFirst)
{
    (bFirst ? m_pLeftContainer : m_pRightContainer) = pContainer;
    if (pContainer != nullptr)
        pContainer->m_pParentContainer = this;
}

// Without bRecursive the sub-nodes keep their former manager.
void CVizoBarContainer::SetContainerManager(CVizoBarContainerManager* pManager, BOOL bRecursive)
{
    m_pContainerManager = pManager;
    if (!bRecursive)
        return;
    if (m_pLeftContainer != nullptr)
        m_pLeftContainer->SetContainerManager(pManager, TRUE);
    if (m_pRightContainer != nullptr)
        m_pRightContainer->SetContainerManager(pManager, TRUE);
}

// Searches depth first: this node, then the left sub-tree, then the right. nKind tells which
// member is compared, and the node holding the object is returned.
CVizoBarContainer* CVizoBarContainer::FindSubContainer(const CObject* pObject, int nKind)
{
    // Without this test a null pointer would match the first empty slot.
    if (pObject == nullptr)
        return nullptr;
    switch (nKind) {
    case FIND_FIRST_BAR:
        if (m_pBarLeftTop == pObject)
            return this;
        break;
    case FIND_SECOND_BAR:
        if (m_pBarRightBottom == pObject)
            return this;
        break;
    case FIND_SLIDER:
        if (m_pSlider == pObject)
            return this;
        break;
    case FIND_CONTAINER:
        if (this == pObject)
            return this;
        break;
    default:
        return nullptr;
    }
    if (m_pLeftContainer != nullptr)
        if (CVizoBarContainer* p = m_pLeftContainer->FindSubContainer(pObject, nKind))
            return p;
    if (m_pRightContainer != nullptr)
        return m_pRightContainer->FindSubContainer(pObject, nKind);
    return nullptr;
}

// Hangs a new node into the tree at the pane they share. With A and B in a node and a new node of
// B and C, attached by its first pane, B's slot is replaced and the result is A beside the pair B
// and C. FALSE means that nothing was changed.
BOOL CVizoBarContainer::AttachSubContainer(CVizoBarContainer* pContainer, BOOL bByFirstPane)
{
    if (pContainer == nullptr)
        return FALSE;
    CVizoDockingControlBar* pBar = bByFirstPane ? pContainer->m_pBarLeftTop : pContainer->m_pBarRightBottom;
    if (pBar == nullptr)
        return FALSE;
    CVizoBarContainer* pNode = FindSubContainer(pBar, FIND_FIRST_BAR);
    if (pNode == nullptr)
        pNode = FindSubContainer(pBar, FIND_SECOND_BAR);
    // The new node itself holds the pane too; only an older node counts.
    if (pNode == nullptr || pNode == pContainer)
        return FALSE;
    pNode->ReplaceBarBySubContainer(pContainer);
    return TRUE;
}

void CVizoBarContainer::ReplaceBarBySubContainer(CVizoBarContainer* pContainer)
{
    if (pContainer == nullptr)
        return;
    // The slot whose pane the new node also holds is the one replaced; if the first does not
    // match, the second is taken. The pane pointer is cleared so that the pane is not in the tree
    // twice.
    if (m_pBarLeftTop != nullptr &&
        (m_pBarLeftTop == pContainer->m_pBarLeftTop || m_pBarLeftTop == pContainer->m_pBarRightBottom)) {
        m_pBarLeftTop = nullptr;
        m_pLeftContainer = pContainer;
    } else {
        m_pBarRightBottom = nullptr;
        m_pRightContainer = pContainer;
    }
    pContainer->m_pParentContainer = this;
}

// When the count reaches zero the node may be folded away. It is then parked rather than deleted,
// so the pointer stays valid, but the node is no longer in the tree.
int CVizoBarContainer::Release()
{
    --m_nRefCount;
    if (m_nRefCount <= 0) {
        m_nRefCount = 0;
        ReleaseEmptyContainer();
        return 0;
    }
    return m_nRefCount;
}

int CVizoBarContainer::GetTotalRefCount() const
{
    int n = m_nRefCount;
    if (m_pLeftContainer != nullptr)
        n += m_pLeftContainer->GetTotalRefCount();
    if (m_pRightContainer != nullptr)
        n += m_pRightContainer->GetTotalRefCount();
    return n;
}

int CVizoBarContainer::GetNodeCount() const
{
    int n = 1;
    if (m_pLeftContainer != nullptr)
        n += m_pLeftContainer->GetNodeCount();
    if (m_pRightContainer != nullptr)
        n += m_pRightContainer->GetNodeCount();
    return n;
}

// Asks for panes, not for visibility: a node with one hidden pane is not empty, and a node whose
// sub-nodes hold no panes is.
BOOL CVizoBarContainer::IsEmpty() const
{
    return m_pBarLeftTop == nullptr && m_pBarRightBottom == nullptr &&
           (m_pLeftContainer == nullptr || m_pLeftContainer->IsEmpty()) &&
           (m_pRightContainer == nullptr || m_pRightContainer->IsEmpty());
}

BOOL CVizoBarContainer::IsVisible() const
{
    return BcIsVisible(m_pBarLeftTop) || BcIsVisible(m_pBarRightBottom) ||
           (m_pLeftContainer != nullptr && m_pLeftContainer->IsVisible()) ||
           (m_pRightContainer != nullptr && m_pRightContainer->IsVisible());
}

// After the slider has moved to a copy or before one exists, the saved direction still tells how
// the parts lie.
BOOL CVizoBarContainer::IsSliderHorizontal() const
{
    return m_pSlider != nullptr ? m_pSlider->IsHorizontal() : m_bSavedSliderHorz;
}

// With bCheckVisibility a part that has only hidden panes counts as empty; without it a hidden
// pane is enough to fill the part.
BOOL CVizoBarContainer::IsLeftPartEmpty(BOOL bCheckVisibility) const
{
    if (m_pBarLeftTop != nullptr && (!bCheckVisibility || BcIsVisible(m_pBarLeftTop)))
        return FALSE;
    if (m_pLeftContainer != nullptr && !m_pLeftContainer->IsEmpty() &&
        (!bCheckVisibility || m_pLeftContainer->IsVisible()))
        return FALSE;
    return TRUE;
}

BOOL CVizoBarContainer::IsRightPartEmpty(BOOL bCheckVisibility) const
{
    if (m_pBarRightBottom != nullptr && (!bCheckVisibility || BcIsVisible(m_pBarRightBottom)))
        return FALSE;
    if (m_pRightContainer != nullptr && !m_pRightContainer->IsEmpty() &&
        (!bCheckVisibility || m_pRightContainer->IsVisible()))
        return FALSE;
    return TRUE;
}

// A slider makes sense only between two visible parts, so it is hidden as soon as one side shows
// nothing. Sub-trees are handled first, each by the same rule.
void CVizoBarContainer::CheckSliderVisibility()
{
    if (m_pLeftContainer != nullptr)
        m_pLeftContainer->CheckSliderVisibility();
    if (m_pRightContainer != nullptr)
        m_pRightContainer->CheckSliderVisibility();
    if (m_pSlider == nullptr || m_pSlider->GetSafeHwnd() == nullptr)
        return;
    const BOOL bFirst = BcIsVisible(m_pBarLeftTop) || (m_pLeftContainer != nullptr && m_pLeftContainer->IsVisible());
    const BOOL bSecond =
        BcIsVisible(m_pBarRightBottom) || (m_pRightContainer != nullptr && m_pRightContainer->IsVisible());
    m_pSlider->ShowWindow(bFirst && bSecond ? SW_SHOW : SW_HIDE);
}

// Derives the stored shares from the sizes the windows have now, the reverse of what
// ResizeContainer does. If both parts are empty, the shares stay as they were.
void CVizoBarContainer::RecalcPercentages()
{
    const BOOL bCheck = !IsHiddenAsVisible();
    const BOOL bLeftEmpty = IsLeftPartEmpty(bCheck);
    const BOOL bRightEmpty = IsRightPartEmpty(bCheck);
    if (m_pLeftContainer != nullptr)
        m_pLeftContainer->RecalcPercentages();
    if (m_pRightContainer != nullptr)
        m_pRightContainer->RecalcPercentages();
    auto setShare = [](CVizoDockingControlBar* pBar, CVizoBarContainer* pSub, int nShare) {
        if (pBar != nullptr)
            pBar->SetSizeShare(nShare);
        if (pSub != nullptr)
            pSub->m_nSavedPercent = nShare;
    };
    // A lone part is recorded with 100, a value that AddRecentControlBar does not use as a split.
    if (!bLeftEmpty && bRightEmpty) {
        setShare(m_pBarLeftTop, m_pLeftContainer, 100);
    } else if (bLeftEmpty && !bRightEmpty) {
        setShare(m_pBarRightBottom, m_pRightContainer, 100);
    } else if (!bLeftEmpty && !bRightEmpty) {
        CRect rectNode;
        // With a first share of 35 the second part is given 65.
        const int nFirst = CVizoTreeLayout::RecalcShare(MeasureSplit(rectNode));
        setShare(m_pBarLeftTop, m_pLeftContainer, nFirst);
        setShare(m_pBarRightBottom, m_pRightContainer, 100 - nFirst);
    }
}

// ---- putting a pane back ----

CVizoDockingControlBar* CVizoBarContainer::AddRecentControlBar(CVizoDockingControlBar* pBar)
{
    if (pBar == nullptr)
        return nullptr;
    CWnd* pSite = GetDockSite();
    // A pane keeps one record for a docked place and one for a place in a mini frame; the kind of
    // dock site decides which of them is used throughout.
    const BOOL bForSlider = pSite == nullptr || !pSite->IsKindOf(RUNTIME_CLASS(CVizoMiniFrameWnd));
    CVizoRecentDockInfo& info = pBar->GetRecentDockInfo();
    // The recorded side steers the descent at each level, until the slot on that side has no
    // sub-node below it.
    const BOOL bWasFirst = info.GetRecentSideFlag(bForSlider);

    // Down to the sub-tree that held it.
    if (bWasFirst && m_pLeftContainer != nullptr)
        return m_pLeftContainer->AddRecentControlBar(pBar);
    if (!bWasFirst && m_pRightContainer != nullptr)
        return m_pRightContainer->AddRecentControlBar(pBar);

    // Taken before the pane is put into its slot, since the node is not empty after that and the
    // ancestor's adjustment below depends on it.
    const BOOL bWasEmpty = IsEmpty();
    CVizoBarContainer* pAncestor = m_pParentContainer;
    while (pAncestor != nullptr && pAncestor->IsEmpty())
        pAncestor = pAncestor->m_pParentContainer;

    CRect rectNode, rectAncestor;
    GetContainerRect(rectNode);
    ScreenToSite(rectNode);
    if (pAncestor != nullptr) {
        pAncestor->GetContainerRect(rectAncestor, TRUE);
        ScreenToSite(rectAncestor);
    }
    const CRect rectRecent = info.GetRecentRect(bForSlider);
    const CSize sizeMin = pBar->GetMinSize();
    CRect rectBar;
    // The size comes from the node, else from the nearest ancestor with content, else from the
    // record, and is raised to the pane's minimum. An empty node below an ancestor 300 wide gives
    // 300, even if the record says 180.
    const int w = rectNode.Width() > 0 ? rectNode.Width() : rectAncestor.Width() > 0 ? rectAncestor.Width() : rectRecent.Width();
    const int h = rectNode.Height() > 0 ? rectNode.Height()
                  : rectAncestor.Height() > 0 ? rectAncestor.Height()
                                              : rectRecent.Height();
    const CPoint pt = !rectNode.IsRectEmpty()       ? rectNode.TopLeft()
                      : !rectAncestor.IsRectEmpty() ? rectAncestor.TopLeft()
                                                    : rectRecent.TopLeft();
    rectBar = CRect(pt, CSize(std::max<int>(w, sizeMin.cx), std::max<int>(h, sizeMin.cy)));

    int nPercent = info.GetRecentPercent(bForSlider);
    // A share of 0 or 100 would leave one of the two parts without room, so the space is halved.
    if (nPercent == 100 || nPercent == 0)
        nPercent = 50;

    HDWP hdwp = ::BeginDeferWindowPos(10);
    const int t = GetSliderThickness();
    if (!bWasEmpty && m_pSlider != nullptr) {
        const BOOL bHorz = m_pSlider->IsHorizontal();
        const int nExtent = bHorz ? rectNode.Height() : rectNode.Width();
        if (bWasFirst) {
            // In a node 400 high, a share of 25 gives the pane the upper 100.
            const int n = nExtent * nPercent / 100;
            if (bHorz)
                rectBar.bottom = rectBar.top + n;
            else
                rectBar.right = rectBar.left + n;
        } else {
            // The second part also gives up the slider's thickness: with an extent of 400, a share
            // of 25 and a slider of 4 this is 400 - 300 - 4 = 96, counted back from the node's far
            // edge.
            const int n = nExtent - nExtent * (100 - nPercent) / 100 - t;
            if (bHorz)
                rectBar.top = rectNode.bottom - std::max(0, n);
            else
                rectBar.left = rectNode.right - std::max(0, n);
            if (bHorz)
                rectBar.bottom = rectNode.bottom;
            else
                rectBar.right = rectNode.right;
        }
        hdwp = pBar->MoveBarWindow(rectBar, FALSE, hdwp);
    }

    // A reference to the member itself, so an assignment below changes the node. It also shows
    // whether AttachToTabWnd has altered the slot.
    CVizoDockingControlBar*& pSlot = bWasFirst ? m_pBarLeftTop : m_pBarRightBottom;
    if (pSlot != nullptr) {
        // Its place is taken: it joins that pane as a tab.
        if (hdwp != nullptr)
            ::EndDeferWindowPos(hdwp);
        CVizoDockingControlBar* pOld = pSlot;
        CVizoDockingControlBar* pTabbed = nullptr;
        pBar->AttachToTabWnd(pOld, 2, TRUE, &pTabbed);
        if (pTabbed != nullptr && m_pContainerManager != nullptr) {
            // If the slot still holds the old pane, the manager swaps it for the tabbed bar. If
            // the attaching changed the slot, the tabbed bar is added to the manager's list and
            // put into the slot here.
            if (pSlot == pOld)
                m_pContainerManager->ReplaceControlBar(pOld, pTabbed);
            else {
                m_pContainerManager->m_lstControlBars.AddTail(pTabbed);
                pSlot = pTabbed;
            }
        }
        // The caller gets the tabbed bar that now holds the pane, or null if none came out of the
        // attaching.
        return pTabbed;
    }
    pSlot = pBar;

    // The other part is cut back to leave room for the slider.
    CVizoDockingControlBar* pOther = bWasFirst ? m_pBarRightBottom : m_pBarLeftTop;
    CVizoBarContainer* pOtherSub = bWasFirst ? m_pRightContainer : m_pLeftContainer;
    CRect rectOther;
    if (pOther != nullptr) {
        rectOther = BcWindowRect(pOther);
        ScreenToSite(rectOther);
    } else if (pOtherSub != nullptr) {
        pOtherSub->GetContainerRect(rectOther, TRUE);
        ScreenToSite(rectOther);
    }
    CRect rectGap;
    if (m_pSlider != nullptr) {
        const BOOL bHorz = m_pSlider->IsHorizontal();
        // The gap starts as the other part's rectangle, so the slider gets the right length; just
        // its two edges along the split are replaced.
        rectGap = rectOther;
        if (bWasFirst) {
            if (bHorz) {
                // With the pane ending at 100 and a slider of 4, the other part starts at 104 and
                // the slider fills 100 to 104. For a pane in the second slot the same is done from
                // the other end.
                rectOther.top = rectBar.bottom + t;
                rectGap.top = rectBar.bottom, rectGap.bottom = rectOther.top;
            } else {
                rectOther.left = rectBar.right + t;
                rectGap.left = rectBar.right, rectGap.right = rectOther.left;
            }
        } else {
            if (bHorz) {
                rectOther.bottom = rectBar.top - t;
                rectGap.top = rectOther.bottom, rectGap.bottom = rectBar.top;
            } else {
                rectOther.right = rectBar.left - t;
                rectGap.left = rectOther.right, rectGap.right = rectBar.left;
            }
        }
    }
    if (pOther != nullptr)
        hdwp = pOther->MoveBarWindow(rectOther, FALSE, hdwp);
    else if (pOtherSub != nullptr)
        pOtherSub->ResizeContainer(rectOther, hdwp, FALSE);
    if (m_pSlider != nullptr) {
        // With nothing on the other side there is no split, so the slider is hidden instead of
        // moved.
        if (pOther != nullptr || (pOtherSub != nullptr && !pOtherSub->IsEmpty()))
            hdwp = m_pSlider->MoveBarWindow(rectGap, FALSE, hdwp);
        else
            m_pSlider->ShowWindow(SW_HIDE);
    }

    // An empty node coming back pushes its ancestor's slider aside.
    if (bWasEmpty && pAncestor != nullptr && pAncestor->m_pSlider != nullptr) {
        CVizoSlider* pAncSlider = pAncestor->m_pSlider;
        const BOOL bHorz = pAncSlider->IsHorizontal();
        // The room needed is the pane's extent plus the slider's thickness: a pane 100 high and a
        // slider of 4 take 104 from the ancestor's other part.
        const int nAmount = pAncSlider->GetWidth() + (bHorz ? rectBar.Height() : rectBar.Width());
        // The node may lie several levels below the ancestor, so each side is searched for it. The
        // side it is on decides which way the slider moves and which part shrinks.
        const BOOL bInSecond = pAncestor->m_pRightContainer != nullptr &&
                               pAncestor->m_pRightContainer->FindSubContainer(this, FIND_CONTAINER) != nullptr;
        const BOOL bInFirst = pAncestor->m_pLeftContainer != nullptr &&
                              pAncestor->m_pLeftContainer->FindSubContainer(this, FIND_CONTAINER) != nullptr;
        if (bInSecond || bInFirst) {
            CRect rs = BcWindowRect(pAncSlider);
            ScreenToSite(rs);
            const int tk = pAncSlider->GetWidth();
            if (bInSecond) {
                // The slider is set directly against the returning pane: with the pane's top at
                // 200 and a thickness of 4 it covers 196 to 200.
                if (bHorz)
                    rs.bottom = rectBar.top, rs.top = rs.bottom - tk;
                else
                    rs.right = rectBar.left, rs.left = rs.right - tk;
            } else {
                if (bHorz)
                    rs.top = rectBar.bottom, rs.bottom = rs.top + tk;
                else
                    rs.left = rectBar.right, rs.right = rs.left + tk;
            }
            hdwp = pAncSlider->MoveBarWindow(rs, FALSE, hdwp);
            if (bInSecond)
                pAncestor->StretchSide(-nAmount, TRUE, hdwp);
            else
                pAncestor->StretchSide(nAmount, FALSE, hdwp);
        }
    }
    // The collected moves take effect together here.
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    return pBar;
}

// ---- releasing ----

void CVizoBarContainer::ParkReleased(CVizoBarContainer* pContainer)
{
    if (pContainer == nullptr)
        return;
    // The mark makes ReleaseEmptyContainer return at once if a later Release reaches this node.
    pContainer->m_bReleased = TRUE;
    BcReleased().nodes.push_back(pContainer);
}

void CVizoBarContainer::DisposeNode(CVizoBarContainer* pContainer)
{
    if (pContainer == nullptr)
        return;
    // With no reference left the node is deleted, and its destructor disposes of its sub-tree. The
    // caller must have cleared its own pointer to it beforehand.
    if (pContainer->m_nRefCount <= 0 || pContainer->m_bReleased) {
        delete pContainer;
        return;
    }
    // A recent-dock record still holds it: empty it and let it wait.
    pContainer->DeleteChildren();
    // A record that still points here then finds an empty node with no manager, instead of panes
    // and a manager that may be gone by then.
    pContainer->m_pBarLeftTop = pContainer->m_pBarRightBottom = nullptr;
    pContainer->m_pParentContainer = nullptr;
    pContainer->m_pContainerManager = nullptr;
    ParkReleased(pContainer);
}

void CVizoBarContainer::ReleaseEmptyContainer()
{
    if (m_bReleased)
        return;
    // Counts filled slots. A node with two parts still divides something and stays, while one with
    // a single part or none can be folded away.
    const int nParts = (m_pBarLeftTop != nullptr) + (m_pBarRightBottom != nullptr) + (m_pLeftContainer != nullptr) +
                       (m_pRightContainer != nullptr);
    if (nParts >= 2 || m_nRefCount > 0)
        return;
    CVizoBarContainerManager* pManager = m_pContainerManager;
    const BOOL bDefaultSlider = m_pSlider != nullptr && m_pSlider->IsDefault();
    // A node with no parent, one directly below the root and one with the default slider are not
    // folded. The manager is asked to release the default slider instead.
    if (bDefaultSlider || m_pParentContainer == nullptr ||
        (pManager != nullptr && m_pParentContainer == pManager->m_pRootContainer)) {
        if (pManager != nullptr)
            pManager->ReleaseDefaultSlider();
        return;
    }
    CVizoBarContainer* pParent = m_pParentContainer;
    const BOOL bFirst = pParent->m_pLeftContainer == this;
    if (bFirst)
        pParent->m_pLeftContainer = nullptr;
    else if (pParent->m_pRightContainer == this)
        pParent->m_pRightContainer = nullptr;
    else
        return;
    // The part that is left moves up into the slot this node had: a parent of A and a node holding
    // just B becomes a parent of A and B. If nothing is left, the parent's slot stays empty.
    if (m_pBarLeftTop != nullptr || m_pBarRightBottom != nullptr)
        (bFirst ? pParent->m_pBarLeftTop : pParent->m_pBarRightBottom) =
            m_pBarLeftTop != nullptr ? m_pBarLeftTop : m_pBarRightBottom;
    else if (m_pLeftContainer != nullptr || m_pRightContainer != nullptr)
        pParent->SetSubContainer(m_pLeftContainer != nullptr ? m_pLeftContainer : m_pRightContainer, bFirst);
    // The part now belongs to the parent. If the parked node kept its pointers, deleting it at
    // exit would dispose of a sub-tree still in use.
    m_pBarLeftTop = m_pBarRightBottom = nullptr;
    m_pLeftContainer = m_pRightContainer = nullptr;
    m_pParentContainer = nullptr;
    if (m_pSlider != nullptr) {
        CVizoSlider* pSlider = m_pSlider;
        // Cleared before the window is destroyed, so that the node does not point at a slider that
        // is going away.
        m_pSlider = nullptr;
        if (pSlider->GetSafeHwnd() != nullptr)
            pSlider->DestroyWindow();
    }
    ParkReleased(this);
}

// Works from the bottom up, so a node emptied by the folding of its sub-nodes can be folded in the
// same pass. A folded sub-node is parked and not deleted, so returning from its call is possible.
void CVizoBarContainer::ReleaseEmptyContainers()
{
    if (CVizoBarContainer* p = m_pLeftContainer)
        p->ReleaseEmptyContainers();
    if (CVizoBarContainer* p = m_pRightContainer)
        p->ReleaseEmptyContainers();
    // The top node and the nodes directly below the root are left in place.
    if (m_pContainerManager == nullptr || m_pParentContainer != m_pContainerManager->m_pRootContainer)
        if (m_pParentContainer != nullptr)
            ReleaseEmptyContainer();
}

void CVizoBarContainer::ValidateBars()
{
    // A pane stays if it has a live window and an id other than -1. Tabbed bars may have the id -1
    // and then need a window and at least one tab.
    auto qualifies = [](CVizoDockingControlBar* p) {
        if (p->GetSafeHwnd() != nullptr && ::IsWindow(p->GetSafeHwnd()) && p->GetDlgCtrlID() != -1)
            return TRUE;
        CVizoBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, p);
        return pTabbed != nullptr && pTabbed->GetSafeHwnd() != nullptr && pTabbed->GetTabsNum() > 0 ? TRUE : FALSE;
    };
    // The loop runs over the addresses of the slots so that a failing one can be cleared. The pane
    // is also taken off the manager's list, but is not deleted here.
    for (CVizoDockingControlBar** ppBar : {&m_pBarLeftTop, &m_pBarRightBottom}) {
        CVizoDockingControlBar* pBar = *ppBar;
        if (pBar == nullptr || qualifies(pBar))
            continue;
        *ppBar = nullptr;
        if (m_pContainerManager != nullptr) {
            CObList& lst = m_pContainerManager->m_lstControlBars;
            if (POSITION pos = lst.Find(pBar))
                lst.RemoveAt(pos);
        }
    }
    if (m_pLeftContainer != nullptr)
        m_pLeftContainer->ValidateBars();
    if (m_pRightContainer != nullptr)
        m_pRightContainer->ValidateBars();
}

// Matches an id against the tab ids that were read from the archive with each slot and returns
// what is in that slot now, which can be null if the slot has been cleared since.
CVizoDockingControlBar* CVizoBarContainer::FindTabbedBarByID(UINT nID)
{
    if (m_lstSavedSiblingBarIDsLeft.Find(nID) != nullptr)
        return m_pBarLeftTop;
    if (m_lstSavedSiblingBarIDsRight.Find(nID) != nullptr)
        return m_pBarRightBottom;
    if (m_pLeftContainer != nullptr)
        if (CVizoDockingControlBar* p = m_pLeftContainer->FindTabbedBarByID(nID))
            return p;
    if (m_pRightContainer != nullptr)
        return m_pRightContainer->FindTabbedBarByID(nID);
    return nullptr;
}

// Gives direct access to the node's own list, so changes by the caller are kept. Null if the pane
// is in neither slot of this node; sub-nodes are not searched.
CList<UINT, UINT>* CVizoBarContainer::GetSavedTabIDs(const CVizoDockingControlBar* pBar)
{
    if (pBar != nullptr && pBar == m_pBarLeftTop)
        return &m_lstSavedSiblingBarIDsLeft;
    if (pBar != nullptr && pBar == m_pBarRightBottom)
        return &m_lstSavedSiblingBarIDsRight;
    return nullptr;
}

// Second step of loading: ReadPane stored the ids of ordinary panes, and here the pane with a
// given id is put into the slot that recorded it. The first match ends the search.
BOOL CVizoBarContainer::SetBarByID(UINT nID, CVizoDockingControlBar* pBar)
{
    if (m_nSavedLeftBarID == static_cast<int>(nID)) {
        m_pBarLeftTop = pBar;
        return TRUE;
    }
    if (m_nSavedRightBarID == static_cast<int>(nID)) {
        m_pBarRightBottom = pBar;
        return TRUE;
    }
    if (m_pLeftContainer != nullptr && m_pLeftContainer->SetBarByID(nID, pBar))
        return TRUE;
    return m_pRightContainer != nullptr && m_pRightContainer->SetBarByID(nID, pBar);
}

void CVizoBarContainer::DeleteChildren()
{
    // The member is cleared before the sub-node is disposed of, so that nothing can reach the
    // dying node through this one.
    if (CVizoBarContainer* p = m_pLeftContainer) {
        m_pLeftContainer = nullptr;
        DisposeNode(p);
    }
    if (CVizoBarContainer* p = m_pRightContainer) {
        m_pRightContainer = nullptr;
        DisposeNode(p);
    }
    // The default slider belongs to the group and is left alone; another one is ended through its
    // window.
    if (m_pSlider != nullptr && !m_pSlider->IsDefault() && m_pSlider->GetSafeHwnd() != nullptr &&
        ::IsWindow(m_pSlider->GetSafeHwnd())) {
        CVizoSlider* pSlider = m_pSlider;
        m_pSlider = nullptr;
        pSlider->DestroyWindow();
    }
    m_pSlider = nullptr;
}

// ---- archive ----

void CVizoBarContainer::Serialize(CArchive& ar)
{
    // Reading starts at depth 1 for the limit that ReadNode checks.
    if (ar.IsStoring())
        WriteNode(ar);
    else
        ReadNode(ar, 1);
}

void CVizoBarContainer::WritePane(CArchive& ar, CVizoDockingControlBar* pBar)
{
    // A slot starts with one number: 0 for empty, -1 for a tabbed bar whose data follows,
    // otherwise the pane's id. ReadPane has to read in exactly this order.
    if (pBar == nullptr) {
        ar << 0;
        return;
    }
    const int nID = pBar->GetDlgCtrlID();
    CVizoBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pBar);
    if (nID != -1 || pTabbed == nullptr) {
        ar << nID;
        return;
    }
    // A tabbed bar without tabs is stored as an empty slot, as there would be nothing to show
    // after loading.
    if (pTabbed->GetTabsNum() == 0) {
        ar << 0;
        return;
    }
    ar << -1;
    pTabbed->SaveSiblingBarIDs(ar);
    ar.WriteObject(pTabbed);
    ar << static_cast<int>(pTabbed->GetStyle());
    pTabbed->SerializeTabWindow(ar);
}

// The order is first pane, second pane, slider, then each sub-node behind a flag of 1 or 0.
// ReadNode depends on it, and a change on one side needs the same change on the other.
void CVizoBarContainer::WriteNode(CArchive& ar)
{
    WritePane(ar, m_pBarLeftTop);
    WritePane(ar, m_pBarRightBottom);
    if (m_pSlider == nullptr) {
        ar << 0;
    } else {
        ar << m_pSlider->GetDlgCtrlID();
        m_pSlider->Serialize(ar);
    }
    ar << (m_pLeftContainer != nullptr ? 1 : 0);
    if (m_pLeftContainer != nullptr)
        m_pLeftContainer->WriteNode(ar);
    ar << (m_pRightContainer != nullptr ? 1 : 0);
    if (m_pRightContainer != nullptr)
        m_pRightContainer->WriteNode(ar);
}

void CVizoBarContainer::ReadPane(CArchive& ar, BOOL bFirst)
{
    int nID = 0;
    ar >> nID;
    (bFirst ? m_nSavedLeftBarID : m_nSavedRightBarID) = nID;
    // An ordinary pane is stored as an id alone and nothing more follows; SetBarByID fills the
    // slot later. Only a tabbed bar is rebuilt right here.
    if (nID != -1)
        return;
    CList<UINT, UINT>& lstIDs = bFirst ? m_lstSavedSiblingBarIDsLeft : m_lstSavedSiblingBarIDsRight;
    std::vector<UINT> ids;
    if (!CVizoBaseTabbedBar::LoadSiblingBarIDs(ar, ids))
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (UINT id : ids)
        lstIDs.AddTail(id);
    CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CVizoBaseTabbedBar));
    // Holds the bar until its window exists, so that an exception on the way frees it.
    std::unique_ptr<CObject> owned(pObject);
    int nStyle = 0;
    ar >> nStyle;
    CVizoBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pObject);
    CWnd* pSite = GetDockSite();
    BOOL bCreated = FALSE;
    if (pTabbed != nullptr && pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
        const CRect rect = pTabbed->GetRecentDockInfo().GetRecentRect(TRUE);
        bCreated = pTabbed->CreateEx(0, _T(""), pSite, rect, TRUE, static_cast<UINT>(-1), static_cast<DWORD>(nStyle),
                                     VIZO_CBRS_VIZO_TABBED, pTabbed->GetControlBarStyle());
    }
    if (!bCreated) {
        lstIDs.RemoveAll();
        // The tab window's data still has to be passed over; without a
        // window to read it there is no telling its length.
        AfxThrowArchiveException(CArchiveException::badClass);
    }
    // From here on the bar has its window and is no longer freed by this function.
    owned.release();
    pTabbed->SerializeTabWindow(ar);
    (bFirst ? m_pBarLeftTop : m_pBarRightBottom) = pTabbed;
}

void CVizoBarContainer::ReadNode(CArchive& ar, int nDepth)
{
    // Without the limit a damaged archive with endlessly nested nodes would use up the stack.
    if (nDepth > CVizoTreeLayout::kMaxTreeDepth)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ReadPane(ar, TRUE);
    ReadPane(ar, FALSE);
    int nSliderID = 0;
    ar >> nSliderID;
    m_nSavedSliderID = nSliderID;
    // An id of 0 means that the node was stored without a slider, and no slider data follows.
    if (nSliderID != 0) {
        CWnd* pSite = GetDockSite();
        CVizoSlider* pSlider = CVizoSlider::CreateSliderObject(FALSE, pSite);
        if (pSlider == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        // The slider re-creates its window while it reads; a bad record
        // throws and leaves no window behind.
        try {
            pSlider->Serialize(ar);
            // A node's slider is never a group's own: one that says so
            // would bring a manager of its own that nothing owns.
            if (pSlider->IsDefault())
                AfxThrowArchiveException(CArchiveException::badIndex);
        } catch (...) {
            // As in the other places here, a slider with a window is ended through DestroyWindow
            // alone; delete is for one that has none yet.
            if (pSlider->GetSafeHwnd() != nullptr)
                pSlider->DestroyWindow();
            else
                delete pSlider;
            throw;
        }
        // The slider joins the node and the manager's list after it has been read completely, so a
        // failed one is in neither.
        pSlider->SetContainerManager(m_pContainerManager);
        m_pSlider = pSlider;
        if (m_pContainerManager != nullptr)
            m_pContainerManager->m_lstSliders.AddTail(pSlider);
    }
    for (int i = 0; i < 2; ++i) {
        int nFlag = 0;
        ar >> nFlag;
        if (nFlag == 0)
            continue;
        // A flag other than 0 or 1 shows that the reading is no longer in step with the data, so
        // it stops here instead of building a node from it.
        if (nFlag != 1)
            AfxThrowArchiveException(CArchiveException::badIndex);
        CVizoBarContainer* pSub = m_pContainerManager != nullptr ? m_pContainerManager->CreateContainer()
                                                                  : new CVizoBarContainer();
        // Owned from here on, so a failure below frees it with this node.
        SetSubContainer(pSub, i == 0);
        pSub->ReadNode(ar, nDepth + 1);
    }
}

#undef BC_AS
