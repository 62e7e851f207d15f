/*
 * Keeps the records in one std::list, whose nodes never move, so a record's address can serve as
 * its handle until the record is freed. Insertion appends to that list and to the parent's child
 * list, which puts parents before their children. Deletion first marks records; Purge then moves
 * the selection to a live ancestor, unlinks the marked records, tells the listener and frees them.
 * Listener calls may re-enter the tree, so code that needs an item after such a call keeps its
 * handle and looks it up again with Find.
 */
#include "VizoBreadcrumbTree.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

CVizoBreadcrumbTree::ITEM* CVizoBreadcrumbTree::Find(HBREADCRUMBITEM h) const
{
    if (h == nullptr)
        return nullptr;
    ITEM* p = reinterpret_cast<ITEM*>(h);
    // The index is asked by address before the record is read, so a handle that is not in it is
    // never dereferenced.
    if (!m_index.count(p))
        return nullptr;
    return p->bDeleted ? nullptr : p;
}

CVizoBreadcrumbTree::ITEM* CVizoBreadcrumbTree::GetRoot()
{
    if (m_items.empty()) {
        m_items.emplace_front();
        m_items.front().strText = L".";
        m_index.insert(&m_items.front());
    }
    // The root is whichever record stands first. If the old root was purged while orphans
    // remained, the first orphan takes its place and keeps its own text.
    ITEM& root = m_items.front();
    root.bDeleted = false;
    if (root.pParent != nullptr)
        std::erase(root.pParent->children, &root);
    root.pParent = nullptr;
    return &root;
}

CVizoBreadcrumbTree::ITEM* CVizoBreadcrumbTree::Insert(const CVizoBreadcrumbItem& info)
{
    // The root first, so an orphan inserted into an empty tree never becomes the head.
    ITEM* pRoot = GetRoot();
    // Null means the root, while a handle Find refuses gives a null parent: that record enters the
    // list and the index but no child list.
    ITEM* pParent = info.hParent == nullptr ? pRoot : Find(info.hParent);
    ITEM& item = m_items.emplace_back();
    item.strText = info.pszText != nullptr ? CString(info.pszText) : CString();
    item.strTooltip = info.pszTooltip != nullptr ? CString(info.pszTooltip) : CString();
    item.iImage = info.iImage;
    item.lParam = info.lParam;
    item.bDynamic = info.bDynamic != FALSE;
    item.pParent = pParent;
    m_index.insert(&item);
    if (pParent != nullptr)
        pParent->children.push_back(&item);
    LayoutDirty();
    return &item;
}

BOOL CVizoBreadcrumbTree::Set(ITEM* pItem, const CVizoBreadcrumbItem& info)
{
    if (info.mask & BCCIF_TEXT) {
        pItem->strText = info.pszText != nullptr ? CString(info.pszText) : CString();
        LayoutDirty();
    }
    if (info.mask & BCCIF_IMAGE)
        pItem->iImage = info.iImage;
    if (info.mask & BCCIF_DYNAMIC) {
        // Purge and Select can call the owner, who may delete this item, so it is found again
        // through its handle before further use.
        const HBREADCRUMBITEM h = ToHandle(pItem);
        if (!pItem->bDynamic && info.bDynamic) {
            pItem->bDynamic = true;
            // Children already present stay; clearing the flag makes the next fetching call ask
            // the owner for more.
            pItem->bFetched = false;
        } else if (pItem->bDynamic && !info.bDynamic) {
            // Stays dynamic: its children are asked again.
            Discard(pItem, 0);
            Purge();
        }
        // If the item lies above the selection, Select moves the selection up to it; if it is the
        // selection already, Select returns at once.
        pItem = Find(h);
        if (pItem != nullptr && IsOnSelectedPath(pItem))
            Select(pItem);
        LayoutDirty();
    }
    if (pItem != nullptr && (info.mask & BCCIF_PARAM))
        pItem->lParam = info.lParam;
    if (pItem != nullptr && (info.mask & BCCIF_TOOLTIP)) {
        pItem->strTooltip = info.pszTooltip != nullptr ? CString(info.pszTooltip) : CString();
        LayoutDirty();
    }
    // The answer comes from the mask, not from a change of value. BCCIF_PARENT alone gives FALSE,
    // because Set never moves an item.
    return (info.mask & (BCCIF_TEXT | BCCIF_TOOLTIP | BCCIF_IMAGE | BCCIF_DYNAMIC | BCCIF_PARAM)) != 0;
}

namespace {

// A null buffer asks for the size: "abc" sets cchMax to 4, terminator included. With a buffer and
// cchMax 4, "abcdef" copies min(6, 3) = 3 characters and ends as "abc".
void CopyText(const CString& str, LPWSTR pszBuffer, int& cchMax)
{
    if (pszBuffer == nullptr) {
        cchMax = str.GetLength() + 1;
        return;
    }
    if (cchMax <= 0)
        return;
    // Truncated, always terminated.
    const int n = std::min(str.GetLength(), cchMax - 1);
    for (int i = 0; i < n; ++i)
        pszBuffer[i] = str[i];
    pszBuffer[n] = 0;
}

} // namespace

void CVizoBreadcrumbTree::Get(const ITEM* pItem, CVizoBreadcrumbItem& info)
{
    // The root and orphans both report a null parent.
    if (info.mask & BCCIF_PARENT)
        info.hParent = ToHandle(pItem->pParent);
    if (info.mask & BCCIF_TEXT)
        CopyText(pItem->strText, info.pszText, info.cchTextMax);
    if (info.mask & BCCIF_TOOLTIP)
        CopyText(pItem->strTooltip, info.pszTooltip, info.cchTooltipMax);
    if (info.mask & BCCIF_IMAGE)
        info.iImage = pItem->iImage;
    if (info.mask & BCCIF_DYNAMIC)
        info.bDynamic = pItem->bDynamic ? TRUE : FALSE;
    if (info.mask & BCCIF_PARAM)
        info.lParam = pItem->lParam;
}

void CVizoBreadcrumbTree::MarkSubtree(ITEM* pItem)
{
    // Marked children are walked too: none of their descendants may outlive them.
    // Parents precede children in the list, so the child lists hold no cycle.
    m_bMarked = true;
    // An explicit stack instead of recursion, so a deep tree cannot exhaust the call stack. Child
    // lists and parent links stay untouched here, because Purge still reads them.
    std::vector<ITEM*> stack{pItem};
    while (!stack.empty()) {
        ITEM* p = stack.back();
        stack.pop_back();
        p->bDeleted = true;
        for (ITEM* pChild : p->children)
            if (pChild != p)
                stack.push_back(pChild);
    }
}

// Works from the bottom up and marks children only under dynamic items that were fetched. For a
// static A holding a fetched dynamic B with children C and D, Discard(A) keeps A and B, marks C
// and D, and leaves B to be fetched again. The caller must run Purge afterwards.
void CVizoBreadcrumbTree::Discard(ITEM* pItem, int nDepth)
{
    // Depth is bounded by the chain of parents, which is shorter than the list.
    if (nDepth > static_cast<int>(m_items.size()))
        return;
    std::vector<ITEM*> children;
    // Without fetching: otherwise the owner would be asked for children just to throw them away.
    GetChildren(pItem, children, FALSE);
    for (ITEM* pChild : children)
        if (!pChild->bDeleted)
            Discard(pChild, nDepth + 1);
    if (pItem->bDynamic && pItem->bFetched) {
        pItem->bFetched = false;
        for (ITEM* pChild : children)
            if (!pChild->bDeleted)
                MarkSubtree(pChild);
    }
}

void CVizoBreadcrumbTree::Purge()
{
    // The selection climbs to its nearest live ancestor before anything is
    // freed: the walk reads the marked records' parent links.
    if (m_pSelected != nullptr && m_pSelected->bDeleted) {
        ITEM* p = m_pSelected;
        // The step count ends the climb even if the parent links form a loop.
        size_t nSteps = 0;
        while (p != nullptr && p->bDeleted && nSteps++ <= m_items.size())
            p = p->pParent;
        // Null when no ancestor is alive; ValidateSelection later replaces it with the root.
        m_pSelected = (p != nullptr && !p->bDeleted) ? p : nullptr;
    }
    // Live parents lose their dead children in one sweep each.
    std::unordered_set<ITEM*> parents;
    // A marked parent needs no cleaning, since its child list is freed with it.
    for (ITEM& item : m_items)
        if (item.bDeleted && item.pParent != nullptr && !item.pParent->bDeleted)
            parents.insert(item.pParent);
    for (ITEM* pParent : parents)
        std::erase_if(pParent->children, [](const ITEM* p) { return p->bDeleted; });
    std::list<ITEM> dead;
    for (auto it = m_items.begin(); it != m_items.end();) {
        // Taken before the splice, which moves the node into the other list, where the iterator
        // would carry on.
        auto next = std::next(it);
        if (it->bDeleted) {
            m_index.erase(&*it);
            // Splicing relinks the node without copying the record, so its lParam can still be
            // read below. The records are freed when this local list goes out of scope.
            dead.splice(dead.end(), m_items, it);
        }
        it = next;
    }
    m_bMarked = false;
    if (dead.empty())
        return;
    // Out of the list before the owner hears of it, so whatever it does in
    // its handler sees a whole tree.
    if (m_pListener) {
        // Handles are to be dropped first, then the params are reported one by one. Records with a
        // zero param go unreported.
        m_pListener->OnItemsPurged();
        for (const ITEM& item : dead)
            if (item.lParam != 0)
                m_pListener->OnItemFreed(item.lParam);
    }
}

// TRUE means the selection fell back to the root. A climb to a live ancestor returns FALSE, so
// Delete also compares the selection before and after.
BOOL CVizoBreadcrumbTree::ValidateSelection()
{
    if (m_items.empty()) {
        m_pSelected = GetRoot();
        return TRUE;
    }
    if (m_pSelected != nullptr && Find(ToHandle(m_pSelected)) == nullptr) {
        // Marked but not yet purged (a handler re-entered): its nearest live ancestor.
        ITEM* p = m_pSelected;
        size_t nSteps = 0;
        while (p != nullptr && p->bDeleted) {
            // More steps than there are records proves that the parent links loop, so the tree is
            // emptied and starts over with a new root.
            if (++nSteps > m_items.size()) {
                DeleteAll();
                m_pSelected = GetRoot();
                return TRUE;
            }
            p = p->pParent;
        }
        m_pSelected = p;
    }
    if (m_pSelected == nullptr) {
        m_pSelected = GetRoot();
        return TRUE;
    }
    return FALSE;
}

void CVizoBreadcrumbTree::SendSelectionChanged()
{
    // A handler that selects another item changes the selection but gets no nested notification.
    if (m_bSendingSelChange || m_pListener == nullptr)
        return;
    m_bSendingSelChange = true;
    m_pListener->OnSelectionChanged();
    m_bSendingSelChange = false;
}

BOOL CVizoBreadcrumbTree::Delete(ITEM* pItem)
{
    if (pItem->bDeleted)
        return FALSE;
    // Must be asked before Purge, which frees the item and moves the selection out of its subtree.
    const bool bOnPath = IsOnSelectedPath(pItem) != FALSE;
    ITEM* pOld = m_pSelected;
    MarkSubtree(pItem);
    Purge();
    const BOOL bReset = ValidateSelection();
    // The old pointer may name a freed record by now, so it is compared and not dereferenced.
    if (bOnPath || bReset || pOld != m_pSelected) {
        SendSelectionChanged();
        LayoutDirty();
    }
    LayoutDirty();
    return TRUE;
}

void CVizoBreadcrumbTree::DeleteAll()
{
    // Orphans too: this removes every item.
    for (ITEM& item : m_items)
        item.bDeleted = true;
    m_bMarked = true;
    // Cleared beforehand so that Purge has no selection to climb from. The list stays empty until
    // GetRoot makes a new head, and no selection change is sent.
    m_pSelected = nullptr;
    Purge();
    LayoutDirty();
}

CVizoBreadcrumbTree::ITEM* CVizoBreadcrumbTree::Select(ITEM* pItem)
{
    ValidateSelection();
    ITEM* pOld = m_pSelected;
    const bool bNull = pItem == nullptr;
    if (bNull)
        pItem = GetRoot();
    if (pItem == m_pSelected)
        return pOld;
    // Set before the discarding below, because IsOnSelectedPath has to test against the new path.
    m_pSelected = pItem;
    // Siblings off the new path give back their fetched children.
    std::vector<ITEM*> siblings;
    // Null collects the root's own children, so fetched items under them are given back. The root
    // passed explicitly has no parent, so nothing is collected and nothing is discarded.
    if (bNull)
        GetChildren(pItem, siblings, FALSE);
    else if (pItem->pParent != nullptr)
        GetChildren(pItem->pParent, siblings, FALSE);
    const HBREADCRUMBITEM hItem = ToHandle(pItem);
    // Discard only marks, so the pointers in this vector stay valid until Purge.
    for (ITEM* pSibling : siblings)
        if (!pSibling->bDeleted && !IsOnSelectedPath(pSibling))
            Discard(pSibling, 0);
    Purge();
    // The owner may have deleted the new selection during the purge; ValidateSelection then falls
    // back to the root.
    if (Find(hItem) == nullptr)
        m_pSelected = nullptr;
    ValidateSelection();
    LayoutDirty();
    SendSelectionChanged();
    return pOld;
}

void CVizoBreadcrumbTree::FetchChildren(ITEM* pItem)
{
    // Set before the owner is asked, so a nested request for the same item does not ask twice.
    pItem->bFetched = true;
    if (m_pListener == nullptr)
        return;
    const HBREADCRUMBITEM h = ToHandle(pItem);
    // While the owner answers, Fetched starts no other fetch: a count taken inside the handler
    // covers just the children present so far.
    m_bCounting = true;
    const BOOL bInserted = m_pListener->OnGetChildren(h);
    m_bCounting = false;
    pItem = Find(h);
    if (bInserted && pItem != nullptr && IsOnSelectedPath(pItem))
        LayoutDirty();
}

CVizoBreadcrumbTree::ITEM* CVizoBreadcrumbTree::Fetched(ITEM* pItem, BOOL bFetch)
{
    if (pItem != nullptr && bFetch && pItem->bDynamic && !pItem->bFetched && !m_bCounting) {
        const HBREADCRUMBITEM h = ToHandle(pItem);
        FetchChildren(pItem);
        // The owner may have deleted it meanwhile.
        pItem = Find(h);
    }
    return pItem;
}

// Gives the caller a copy, so it can mark or insert items while looping over it. A null item, or
// one the owner deleted during the fetch, leaves the vector empty.
void CVizoBreadcrumbTree::GetChildren(ITEM* pItem, std::vector<ITEM*>& children, BOOL bFetch)
{
    children.clear();
    if ((pItem = Fetched(pItem, bFetch)) == nullptr)
        return;
    for (ITEM* pChild : pItem->children)
        if (!pChild->bDeleted && pChild != pItem)
            children.push_back(pChild);
}

int CVizoBreadcrumbTree::GetChildCount(ITEM* pItem, BOOL bFetch)
{
    if ((pItem = Fetched(pItem, bFetch)) == nullptr)
        return 0;
    // With nothing marked, the list size is the exact count; otherwise marked children are
    // filtered out first.
    if (!m_bMarked)
        return static_cast<int>(pItem->children.size());
    std::vector<ITEM*> children;
    GetChildren(pItem, children, FALSE);
    return static_cast<int>(children.size());
}

CVizoBreadcrumbTree::ITEM* CVizoBreadcrumbTree::GetChild(ITEM* pItem, int nIndex, BOOL bFetch)
{
    if ((pItem = Fetched(pItem, bFetch)) == nullptr || nIndex < 0)
        return nullptr;
    // Callers walk the children by index: no copy unless some are marked.
    if (!m_bMarked)
        return nIndex < static_cast<int>(pItem->children.size()) ? pItem->children[static_cast<size_t>(nIndex)] : nullptr;
    // The index counts live children only: with A, a marked B and C, index 1 gives C.
    std::vector<ITEM*> children;
    GetChildren(pItem, children, FALSE);
    return nIndex < static_cast<int>(children.size()) ? children[static_cast<size_t>(nIndex)] : nullptr;
}

// Walks from the selection up to the root, so the cost is the depth of the selection. The step
// limit ends the walk if the links loop.
BOOL CVizoBreadcrumbTree::IsOnSelectedPath(const ITEM* pItem) const
{
    size_t nSteps = 0;
    for (const ITEM* p = m_pSelected; p != nullptr && nSteps <= m_items.size(); p = p->pParent, ++nSteps)
        if (p == pItem)
            return TRUE;
    return FALSE;
}

BOOL CVizoBreadcrumbTree::CheckInvariants(CString* pWhy) const
{
    const auto fail = [pWhy](LPCWSTR why) {
        if (pWhy)
            *pWhy = why;
        return FALSE;
    };
    // Numbers the records by list position. A parent at 3 with a child at 1 breaks the order, and
    // if every parent stands earlier than its child, no chain can loop.
    std::unordered_map<const ITEM*, size_t> index;
    for (const ITEM& item : m_items)
        index.emplace(&item, index.size());
    if (m_pSelected != nullptr && (!index.count(m_pSelected) || m_pSelected->bDeleted))
        return fail(L"the selection names no live item");
    if (!m_items.empty() && m_items.front().pParent != nullptr && !m_items.front().bDeleted &&
        m_items.front().pParent != nullptr && index.count(m_items.front().pParent))
        return fail(L"the root has a parent");
    for (const ITEM& item : m_items) {
        if (item.bDeleted)
            return fail(L"a marked record outlived the purge");
        if (item.pParent == nullptr)
            continue;
        const auto it = index.find(item.pParent);
        if (it == index.end())
            return fail(L"a parent link names a freed record");
        // Parents precede their children; a link forward or to itself is a cycle in the making.
        if (it->second >= index[&item])
            return fail(L"a parent link points forward or at itself");
    }
    // Equal sizes here, plus finding each record below, prove that the index and the list hold the
    // same set.
    if (m_index.size() != m_items.size())
        return fail(L"the handle index disagrees with the records");
    size_t nLinked = 0;
    for (const ITEM& item : m_items) {
        if (!m_index.count(&item))
            return fail(L"the handle index disagrees with the records");
        nLinked += item.pParent != nullptr ? 1 : 0;
        // One past the position of the previous child. Children at 2 and 5 pass, as 5 is not below
        // 3; a second entry for 2 fails, as 2 is below 3.
        size_t nPrev = 0;
        for (const ITEM* pChild : item.children) {
            const auto it = index.find(pChild);
            if (it == index.end() || pChild->pParent != &item)
                return fail(L"a child list disagrees with the parent links");
            // Insertion order, no record twice.
            if (it->second < nPrev)
                return fail(L"a child list is out of order");
            nPrev = it->second + 1;
        }
    }
    size_t nListed = 0;
    for (const ITEM& item : m_items)
        nListed += item.children.size();
    // Every listed child has been matched to its parent, so a differing total means that a record
    // with a parent is missing from that parent's list.
    if (nListed != nLinked)
        return fail(L"a child list disagrees with the parent links");
    return TRUE;
}
