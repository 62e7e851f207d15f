/*
 * Keeps the items of a tree as linked nodes and derives from them the flat list of shown rows. A
 * handle table owns the nodes, while parent, sibling and first/last child pointers give the order;
 * a null parent stands for the top level throughout. Changes to links or expansion call Dirty(),
 * and the next Rows() call walks the open branches again, renumbers the nodes and clamps the top
 * row. Row lookups, scrolling limits and the visible steps of Next() go through that cached list.
 * Caret and drop target are single pointers mirrored by a state bit on the node, so both must
 * change together.
 */
#include "TreeViewModel.h"

#include "TreeListSort.h"

#include <algorithm>
#include <cwctype>

// Compares one lowercased code unit at a time, so "ABC" equals "abc". A common prefix puts the
// shorter text first: "Item" comes before "item2". Digits have no numeric meaning, so "item10"
// sorts before "item9". The case mapping follows the C locale in force.
int TreeListCompareText(const std::wstring& a, const std::wstring& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const wint_t x = std::towlower(static_cast<wint_t>(a[i]));
        const wint_t y = std::towlower(static_cast<wint_t>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// These TVI_ values are positions rather than items, so Find() must turn them away before the
// table lookup.
bool IsSpecial(HTREEITEM h)
{
    return h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT;
}

} // namespace

// Handles are table keys, never dereferenced: a stale one simply misses and yields null.
CTreeViewModel::Node* CTreeViewModel::Find(HTREEITEM h) const
{
    if (!h || IsSpecial(h))
        return nullptr;
    auto it = m_nodes.find(reinterpret_cast<ULONG_PTR>(h));
    return it == m_nodes.end() ? nullptr : it->second.get();
}

// A callback text is asked for on each call and not stored, so it may differ between two calls.
// Without a textOf function the stored text, emptied by Set(), is returned.
std::wstring CTreeViewModel::TextOf(const Node& n) const
{
    if (n.textCallback && textOf)
        return textOf(n);
    return n.text;
}

// Puts node behind after, or in front of all siblings when after is null. The caller must pass an
// after that is a child of the same parent, since this is not checked here.
void CTreeViewModel::Link(Node* parent, Node* after, Node* node)
{
    // References, so the writes below land directly in the parent's fields or, for a top-level
    // item, in the model's own.
    Node*& first = parent ? parent->first : m_first;
    Node*& last = parent ? parent->last : m_last;
    node->parent = parent;
    node->level = parent ? parent->level + 1 : 0;
    node->prev = after;
    // Must be read before first is overwritten below; with a null after, the old first child
    // becomes the next sibling.
    node->next = after ? after->next : first;
    if (node->next)
        node->next->prev = node;
    else
        last = node;
    if (after)
        after->next = node;
    else
        first = node;
    if (parent)
        ++parent->count;
    else
        ++m_topCount;
    Dirty();
}

// Takes the node out of its sibling chain only. Its parent pointer, level and children stay as
// they were, and the table still owns it.
void CTreeViewModel::Unlink(Node* node)
{
    Node*& first = node->parent ? node->parent->first : m_first;
    Node*& last = node->parent ? node->parent->last : m_last;
    if (node->prev)
        node->prev->next = node->next;
    else
        first = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        last = node->prev;
    if (node->parent)
        --node->parent->count;
    else
        --m_topCount;
    node->prev = node->next = nullptr;
    Dirty();
}

// Returns null for an unknown parent, before anything is created. The node is filled first, then
// placed among its siblings, and linked only after the table has taken ownership.
CTreeViewModel::Node* CTreeViewModel::Insert(HTREEITEM hParent, HTREEITEM hAfter, const TVITEMEXW& item, bool bEx)
{
    Node* parent = nullptr;
    if (hParent && hParent != TVI_ROOT) {
        parent = Find(hParent);
        if (!parent)
            return nullptr;
    }
    auto owned = std::make_unique<Node>();
    Node* node = owned.get();
    node->handle = reinterpret_cast<HTREEITEM>(m_nextHandle);
    TVITEMEXW fields = item;
    // With a zero stateMask the set bits of state act as the mask: state 0x1000 gives mask 0x1000,
    // so that bit is taken instead of being dropped.
    fields.stateMask = item.stateMask ? item.stateMask : item.state; // a new item takes the states it names
    // Caret and drop target come only from selecting; a new item is neither.
    fields.stateMask &= ~static_cast<UINT>(TVIS_SELECTED | TVIS_DROPHILITED | TVIS_EXPANDEDONCE);
    Set(node, fields, bEx);
    // Set ahead of Link() because TVI_SORT may hand this still unlinked node to the text callback.
    node->level = parent ? parent->level + 1 : 0;

    Node* after = nullptr;
    Node* first = parent ? parent->first : m_first;
    Node* last = parent ? parent->last : m_last;
    if (hAfter == TVI_FIRST) {
        after = nullptr;
    } else if (hAfter == TVI_SORT) {
        // Stops at the first sibling with a greater text, so equal texts keep insertion order.
        // Adding "c" to "a", "c", "d" lands behind the existing "c". The result is sorted only if
        // the siblings already were.
        const std::wstring t = TextOf(*node);
        for (Node* s = first; s && TreeListCompareText(TextOf(*s), t) <= 0; s = s->next)
            after = s;
    } else if (hAfter == TVI_LAST || !hAfter || hAfter == TVI_ROOT) {
        after = last;
    } else {
        after = Find(hAfter);
        // A sibling under another parent is not a place; the system puts
        // the item last then, and so do we.
        if (!after || after->parent != parent)
            after = last;
    }
    // The node lives on the heap, so the raw pointer stays valid after the move. The counter only
    // goes up here, which keeps a deleted item's handle from being given to a new one.
    m_nodes.emplace(m_nextHandle++, std::move(owned));
    Link(parent, after, node);
    return node;
}

// Changes only the fields named in item.mask. The extended fields at the end are read only when
// bEx says the caller supplied them.
bool CTreeViewModel::Set(Node* node, const TVITEMEXW& item, bool bEx)
{
    if (!node)
        return false;
    if (item.mask & TVIF_TEXT) {
        if (item.pszText == LPSTR_TEXTCALLBACKW) {
            node->textCallback = true;
            node->text.clear();
        } else {
            node->textCallback = false;
            node->text = item.pszText ? item.pszText : L"";
        }
        Dirty();
    }
    if (item.mask & TVIF_IMAGE)
        node->image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE)
        node->selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_CHILDREN)
        node->children = item.cChildren;
    if (item.mask & TVIF_PARAM)
        node->param = item.lParam;
    if (item.mask & TVIF_STATE) {
        // Selection and expansion are the control's own business: the
        // caret and Expand() keep them consistent.
        const UINT mask = item.stateMask & ~static_cast<UINT>(TVIS_SELECTED | TVIS_EXPANDED | TVIS_DROPHILITED);
        // Bits inside the mask come from the item, the others stay. State 0x2020 with mask 0xF000
        // and new state 0x1000 becomes 0x1020.
        node->state = (node->state & ~mask) | (item.state & mask);
        // The expanded bit was masked out above, so node->state still holds the old value and the
        // XOR detects a real change; only that makes the row list stale.
        if ((item.stateMask & TVIS_EXPANDED) && ((item.state ^ node->state) & TVIS_EXPANDED)) {
            node->state ^= TVIS_EXPANDED;
            Dirty();
        }
        if (item.stateMask & TVIS_SELECTED) {
            node->state = (node->state & ~TVIS_SELECTED) | (item.state & TVIS_SELECTED);
            if (m_caret == node && !(node->state & TVIS_SELECTED))
                m_caret = nullptr; // unselecting the caret leaves no caret
        }
        // The drop target is one item: the bit and the pointer move together.
        if (item.stateMask & TVIS_DROPHILITED) {
            if (item.state & TVIS_DROPHILITED)
                SetDrop(node);
            else if (m_drop == node)
                m_drop = nullptr;
        }
    }
    // Kept at 1 or more, so a zero or negative height factor cannot get in.
    if (bEx && (item.mask & TVIF_INTEGRAL))
        node->integral = std::max(1, item.iIntegral);
    if (bEx && (item.mask & TVIF_EXPANDEDIMAGE))
        node->expandedImage = item.iExpandedImage;
    return true;
}

void CTreeViewModel::DeleteTree(Node* node, const std::function<void(Node&)>& onDelete)
{
    // Iterative post-order so that a deep chain cannot exhaust the stack.
    Node* n = node;
    // Goes down to a leaf, deletes it and resumes at its parent, whose first child is by then the
    // next one left. For A with children B and D, and C under B, the order is C, B, D, A.
    for (;;) {
        while (n->first)
            n = n->first;
        // Parent and end test are read now because n is destroyed by the erase below.
        Node* parent = n->parent;
        const bool done = n == node;
        // Runs while the node is still linked and in the table, so the callback can look it up by
        // handle; its children are already gone.
        if (onDelete)
            onDelete(*n);
        // The model's pointers must let go before the erase frees the node.
        if (m_caret == n)
            m_caret = nullptr;
        if (m_drop == n)
            m_drop = nullptr;
        if (m_hot == n)
            m_hot = nullptr;
        Unlink(n);
        m_nodes.erase(reinterpret_cast<ULONG_PTR>(n->handle));
        if (done)
            return;
        n = parent;
    }
}

// A null handle or TVI_ROOT empties the whole tree and succeeds even when it is already empty; an
// unknown handle returns false.
bool CTreeViewModel::Delete(HTREEITEM h, const std::function<void(Node&)>& onDelete)
{
    if (!h || h == TVI_ROOT) {
        while (m_first)
            DeleteTree(m_first, onDelete);
        m_top = 0;
        return true;
    }
    Node* node = Find(h);
    if (!node)
        return false;
    Node* parent = node->parent;
    DeleteTree(node, onDelete);
    if (parent && parent->count == 0)
        parent->state &= ~static_cast<UINT>(TVIS_EXPANDED); // nothing left to show open
    return true;
}

void CTreeViewModel::DeleteChildren(Node* node, const std::function<void(Node&)>& onDelete)
{
    while (node && node->first)
        DeleteTree(node->first, onDelete);
}

// Decides whether an item counts as a parent. A nonzero declared count is enough without real
// children, which lets an owner fill a branch on demand; real children win over a declared zero.
// In callback mode without a function to ask, the real count decides.
bool CTreeViewModel::HasChildren(const Node* node, const std::function<int(const Node&)>& askChildren) const
{
    if (node->children == I_CHILDRENCALLBACK)
        return askChildren ? askChildren(*node) != 0 : node->count > 0;
    if (node->children == I_CHILDRENAUTO)
        return node->count > 0;
    return node->children != 0 || node->count > 0;
}

// Returns true when the expansion changed, and also for any collapse with reset, even of an item
// already closed. Notifications are left to the caller.
bool CTreeViewModel::Expand(Node* node, UINT code, const std::function<void(Node&)>& onDelete)
{
    if (!node)
        return false;
    // The low two bits hold the action and the rest are flags: TVE_COLLAPSE | TVE_COLLAPSERESET is
    // 0x8001, which gives 1, a collapse.
    const UINT action = code & 3u;
    const bool open = (node->state & TVIS_EXPANDED) != 0;
    bool want = open;
    if (action == TVE_EXPAND)
        want = true;
    else if (action == TVE_COLLAPSE)
        want = false;
    else if (action == TVE_TOGGLE)
        want = !open;
    else
        return false;
    bool changed = want != open;
    if (want) {
        node->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    } else {
        node->state &= ~static_cast<UINT>(TVIS_EXPANDED);
        // A hidden caret or drop target moves to the collapsed item.
        for (Node* p = m_caret ? m_caret->parent : nullptr; p; p = p->parent)
            if (p == node) {
                // Has to precede the reset below: deleting the branch with the caret still inside
                // would leave no caret at all.
                SetCaret(node);
                break;
            }
        // The drop highlight is cleared here, while the caret moves up to the collapsed item.
        for (Node* p = m_drop ? m_drop->parent : nullptr; p; p = p->parent)
            if (p == node) {
                SetDrop(nullptr);
                break;
            }
        if (code & TVE_COLLAPSERESET) {
            DeleteChildren(node, onDelete);
            // With the children gone, the item counts as never expanded again.
            node->state &= ~static_cast<UINT>(TVIS_EXPANDEDONCE);
            changed = true;
        }
    }
    if (changed)
        Dirty();
    return changed;
}

// The returned reference shows the new content after a later rebuild, so row numbers must not be
// kept across changes to the tree.
const std::vector<CTreeViewModel::Node*>& CTreeViewModel::Rows()
{
    if (!m_rowsDirty)
        return m_rows;
    // Rows of an older generation count as hidden, so items that went
    // away need no visit.
    ++m_rowGen;
    m_rows.clear();
    // Depth-first over open items, without recursion.
    Node* n = m_first;
    while (n) {
        n->row = static_cast<int>(m_rows.size());
        n->rowGen = m_rowGen;
        m_rows.push_back(n);
        if ((n->state & TVIS_EXPANDED) && n->first) {
            n = n->first;
            continue;
        }
        // At the end of a branch, climbs to the nearest ancestor with a next sibling; running out
        // of parents ends the walk.
        while (n && !n->next)
            n = n->parent;
        if (n)
            n = n->next;
    }
    m_rowsDirty = false;
    // Deleting or collapsing can leave the top row past the end: with top 9 and 4 rows left it
    // becomes 3, and with no rows 0.
    m_top = std::clamp(m_top, 0, std::max(0, static_cast<int>(m_rows.size()) - 1));
    return m_rows;
}

int CTreeViewModel::RowOf(Node* node)
{
    // Must come first, since a rebuild changes the generation compared below.
    Rows();
    return node && node->rowGen == m_rowGen ? node->row : -1;
}

void CTreeViewModel::SetTopRow(int row, int page)
{
    const int n = static_cast<int>(Rows().size());
    // Keeps the last page full: 50 rows with a page of 20 allow a top of at most 30. Without a
    // usable page size the last row, 49, is the limit.
    const int maxTop = page > 0 ? std::max(0, n - page) : std::max(0, n - 1);
    m_top = std::clamp(row, 0, maxTop);
}

// Opens the closed ancestors but neither the node itself nor the scroll position; true tells the
// caller that the rows changed.
bool CTreeViewModel::EnsureShown(Node* node)
{
    bool changed = false;
    for (Node* p = node ? node->parent : nullptr; p; p = p->parent)
        if (!(p->state & TVIS_EXPANDED)) {
            p->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
            changed = true;
        }
    if (changed)
        Dirty();
    return changed;
}

// The old bit is cleared before the new one is set, so choosing the current caret again leaves it
// selected. Rows are unaffected, hence no Dirty().
void CTreeViewModel::SetCaret(Node* node)
{
    if (m_caret)
        m_caret->state &= ~static_cast<UINT>(TVIS_SELECTED);
    m_caret = node;
    if (m_caret)
        m_caret->state |= TVIS_SELECTED;
}

void CTreeViewModel::SetDrop(Node* node)
{
    if (m_drop)
        m_drop->state &= ~static_cast<UINT>(TVIS_DROPHILITED);
    m_drop = node;
    if (m_drop)
        m_drop->state |= TVIS_DROPHILITED;
}

CTreeViewModel::Node* CTreeViewModel::Next(UINT code, Node* node)
{
    switch (code) {
    case TVGN_ROOT:
        return m_first;
    case TVGN_NEXT:
        return node ? node->next : nullptr;
    case TVGN_PREVIOUS:
        return node ? node->prev : nullptr;
    case TVGN_PARENT:
        return node ? node->parent : nullptr;
    case TVGN_CHILD:
        return node ? node->first : m_first;
    case TVGN_CARET:
        return m_caret;
    case TVGN_DROPHILITE:
        return m_drop;
    case TVGN_FIRSTVISIBLE: {
        const auto& rows = Rows();
        return rows.empty() ? nullptr : rows[static_cast<size_t>(m_top)];
    }
    // The last row of the expanded tree, whether or not it is scrolled into view.
    case TVGN_LASTVISIBLE: {
        const auto& rows = Rows();
        return rows.empty() ? nullptr : rows.back();
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        const auto& rows = Rows();
        // Rows() has just run, so this lookup does not rebuild and the rows reference stays in
        // step.
        const int at = RowOf(node);
        if (at < 0)
            return nullptr;
        const int r = at + (code == TVGN_NEXTVISIBLE ? 1 : -1);
        return r >= 0 && r < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(r)] : nullptr;
    }
    case TVGN_NEXTSELECTED: {
        // Walk in tree order from after node (or the start).
        Node* n = node ? node : nullptr;
        // Goes to the first child, else to the next sibling of the node or its nearest ancestor
        // that has one. Expansion is ignored, so selected items in closed branches are found too.
        auto step = [](Node* x) -> Node* {
            if (x->first)
                return x->first;
            while (x && !x->next)
                x = x->parent;
            return x ? x->next : nullptr;
        };
        for (n = n ? step(n) : m_first; n; n = step(n))
            if (n->state & TVIS_SELECTED)
                return n;
        return nullptr;
    }
    default:
        return nullptr;
    }
}

// Rewrites the sibling chain in the order of kids, which must hold exactly the current children of
// parent: counts, levels and parent pointers are not touched.
void CTreeViewModel::Reorder(Node* parent, std::vector<Node*>& kids)
{
    Node*& first = parent ? parent->first : m_first;
    Node*& last = parent ? parent->last : m_last;
    Node* prev = nullptr;
    for (Node* k : kids) {
        k->prev = prev;
        if (prev)
            prev->next = k;
        prev = k;
    }
    if (prev)
        prev->next = nullptr;
    first = kids.empty() ? nullptr : kids.front();
    last = prev;
    Dirty();
}

bool CTreeViewModel::SortChildren(Node* node, bool recurse)
{
    // Holds the levels still to sort; a null entry means the top level.
    std::vector<Node*> stack{node};
    while (!stack.empty()) {
        Node* p = stack.back();
        stack.pop_back();
        std::vector<Node*> kids;
        for (Node* k = p ? p->first : m_first; k; k = k->next)
            kids.push_back(k);
        // Each text is fetched once up front, so a text callback runs once per child and cannot
        // change its answer in the middle of the sort.
        std::vector<std::pair<std::wstring, Node*>> keyed;
        keyed.reserve(kids.size());
        for (Node* k : kids)
            keyed.emplace_back(TextOf(*k), k);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return TreeListCompareText(a.first, b.first) < 0; });
        for (size_t i = 0; i < kids.size(); ++i)
            kids[i] = keyed[i].second;
        Reorder(p, kids);
        if (recurse)
            for (Node* k : kids)
                if (k->first)
                    stack.push_back(k);
    }
    return true;
}

// Sorts one level by the owner's function, which sees the items' param values; a negative result
// puts a before b. Without a function the order stays and false is returned.
bool CTreeViewModel::SortChildren(Node* node, PFNTVCOMPARE cmp, LPARAM lParam)
{
    if (!cmp)
        return false;
    std::vector<Node*> kids;
    for (Node* k = node ? node->first : m_first; k; k = k->next)
        kids.push_back(k);
    TreeListStableSort(kids, [&](Node* a, Node* b) { return cmp(a->param, b->param, lParam) < 0; });
    Reorder(node, kids);
    return true;
}

// Returns an empty string when the structure holds, otherwise the name of the first broken rule.
std::string CTreeViewModel::CheckInvariants()
{
    size_t seen = 0;
    // Each level: links both ways, parent pointers, levels and counts. The
    // stack is kept between calls: tests run this after every step.
    std::vector<Node*>& parents = m_checkStack;
    parents.assign(1, nullptr);
    while (!parents.empty()) {
        Node* p = parents.back();
        parents.pop_back();
        Node* first = p ? p->first : m_first;
        Node* last = p ? p->last : m_last;
        int count = 0;
        Node* prev = nullptr;
        for (Node* k = first; k; k = k->next) {
            if (k->parent != p)
                return "parent link";
            if (k->prev != prev)
                return "previous link";
            if (k->level != (p ? p->level + 1 : 0))
                return "level";
            if (Find(k->handle) != k)
                return "handle table";
            // A level cannot hold more items than the table, so a looping sibling chain ends here
            // instead of running forever.
            if (++count > static_cast<int>(m_nodes.size()))
                return "cycle";
            prev = k;
            parents.push_back(k);
        }
        if (prev != last)
            return "last link";
        if (count != (p ? p->count : m_topCount))
            return "child count";
        seen += static_cast<size_t>(count);
    }
    // Catches nodes the table owns but no chain reaches.
    if (seen != m_nodes.size())
        return "unreachable items";
    if (m_caret && (Find(m_caret->handle) != m_caret || !(m_caret->state & TVIS_SELECTED)))
        return "caret";
    if (m_drop && (Find(m_drop->handle) != m_drop || !(m_drop->state & TVIS_DROPHILITED)))
        return "drop target";
    // Comes after the link checks because the row walk follows those same links and relies on them
    // being sound.
    const auto& rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (RowOf(rows[i]) != static_cast<int>(i))
            return "row index";
        // An open parent shown above it: by induction every ancestor is
        // open, without a walk up from each row (deep trees).
        if (Node* a = rows[i]->parent; a && (!(a->state & TVIS_EXPANDED) || RowOf(a) < 0 || RowOf(a) >= static_cast<int>(i)))
            return "row under a closed item";
    }
    if (!rows.empty() && (m_top < 0 || m_top >= static_cast<int>(rows.size())))
        return "top row";
    return {};
}
