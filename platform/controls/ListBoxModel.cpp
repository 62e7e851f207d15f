/*
 * Keeps the items of a list box with their selection, caret, anchor and scroll position, and works
 * out where items lie in the client area. The selection is a flag in each item, summed up by a
 * count, a span of indexes that holds all selected items, and a stamp that moves when the
 * selection does. Clicks, keys and characters become a target item, and the mode then decides
 * whether the selection follows or just the caret. Code that inserts, deletes or resizes must
 * shift span, caret, anchor and top together, since they are plain indexes.
 */
#include "ListBoxModel.h"

#include <algorithm>
#include <cwctype>

namespace {
// Compares the first n characters only. A string shorter than n never matches, and n of 0 matches
// everything, so an empty prefix fits any item.
bool EqualNoCase(const std::wstring& a, const std::wstring& b, size_t n)
{
    if (a.size() < n || b.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return true;
}
// Orders by lower-cased character codes, not by locale rules. When one string is the start of the
// other the shorter goes first: "ab" before "ABC".
int CompareNoCase(const std::wstring& a, const std::wstring& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const wint_t x = std::towlower(a[i]), y = std::towlower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
} // namespace

int CListBoxModel::Add(const std::wstring& text, ULONG_PTR data, const Compare& compare)
{
    size_t at = m_items.size();
    if (m_bSort) {
        // After equal items, so equal strings keep their order of addition.
        at = 0;
        // A linear scan that stops at the first greater item. Adding "b" to "a", "B", "c" passes
        // the equal "B" and lands at 2. Insert can place items out of order, so a binary search
        // could not rely on the order.
        while (at < m_items.size()) {
            const ITEM& it = m_items[at];
            const int c = compare ? compare(text, data, it.text, it.data) : CompareNoCase(text, it.text);
            if (c < 0)
                break;
            ++at;
        }
    }
    return Insert(static_cast<int>(at), text, data);
}

// A negative index appends and one past Count() fails with -1. The sort flag is ignored here. The
// new item starts unselected with the default height.
int CListBoxModel::Insert(int index, const std::wstring& text, ULONG_PTR data)
{
    if (index < 0)
        index = Count();
    if (index > Count())
        return -1;
    m_items.insert(m_items.begin() + index, ITEM{text, data, false, m_height});
    // An insertion before or at the span's start moves both ends, one inside it only stretches it:
    // span 2..5 becomes 3..6 for index 2, but 2..6 for index 3.
    if (m_selCount && m_selLast >= index) {
        if (m_selFirst >= index)
            ++m_selFirst;
        ++m_selLast;
        ++m_selStamp; // selected indexes moved
    }
    // Indexes at or after the new item move down by one.
    if (m_caret >= index)
        ++m_caret;
    if (m_anchor >= index)
        ++m_anchor;
    if (m_caret < 0)
        m_caret = 0;
    return index;
}

bool CListBoxModel::Delete(int index)
{
    if (!Valid(index))
        return false;
    // Must come before the erase, because the flag goes away with the item.
    if (m_items[static_cast<size_t>(index)].selected)
        --m_selCount;
    m_items.erase(m_items.begin() + index);
    // A span that is still non-empty here means the deleted item was the last selected one, so the
    // selection changed. With nothing selected before, the span is already 0..-1 and the stamp
    // stays.
    if (m_selCount == 0) {
        if (m_selLast >= m_selFirst)
            ++m_selStamp;
        m_selFirst = 0;
        m_selLast = -1;
    } else if (m_selLast >= index) {
        if (m_selFirst > index)
            --m_selFirst;
        --m_selLast;
        ++m_selStamp;
    }
    // Runs after the erase, so Count() is the new size. A caret on the deleted item stays in place
    // on its successor, or drops to the new last item, or to -1 in an emptied list.
    auto follow = [&](int& v) {
        if (v > index)
            --v;
        else if (v == index)
            v = std::min(index, Count() - 1);
    };
    follow(m_caret);
    // A deleted anchor is forgotten rather than passed to a neighbour; Shift selection then starts
    // from the clicked or caret item.
    if (m_anchor > index)
        --m_anchor;
    else if (m_anchor == index)
        m_anchor = -1;
    if (m_top > index)
        --m_top;
    m_top = std::clamp(m_top, 0, std::max(0, Count() - 1));
    return true;
}

void CListBoxModel::Reset()
{
    // An emptied list gives its storage back (it may have held many items).
    m_items.clear();
    m_items.shrink_to_fit();
    m_selCount = 0;
    m_selFirst = 0;
    m_selLast = -1;
    ++m_selStamp;
    m_caret = m_anchor = -1;
    m_top = 0;
}

void CListBoxModel::SetCount(int n)
{
    n = std::max(0, n);
    m_items.resize(static_cast<size_t>(n), ITEM{std::wstring(), 0, false, m_height});
    // Cut items may have been selected, so count and span are rebuilt. If the span ends before n
    // no selected item was lost.
    if (m_selLast >= n)
        Recount();
    if (m_caret >= n)
        m_caret = n - 1;
    if (m_anchor >= n)
        m_anchor = -1;
    if (m_caret < 0 && n)
        m_caret = 0;
    m_top = std::clamp(m_top, 0, std::max(0, n - 1));
}

// Searches from the item after start, wraps round and tries start itself last: with 5 items and
// start 3 the order is 4, 0, 1, 2, 3. A start of -1 or out of range begins at item 0.
int CListBoxModel::Find(int start, const std::wstring& text, bool bExact) const
{
    const int n = Count();
    if (n == 0)
        return -1;
    if (start < -1 || start >= n)
        start = -1;
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k) % n;
        const std::wstring& t = m_items[static_cast<size_t>(i)].text;
        if (bExact ? (t.size() == text.size() && EqualNoCase(t, text, t.size())) : EqualNoCase(t, text, text.size()))
            return i;
    }
    return -1;
}

int CListBoxModel::CurSel() const
{
    if (m_mode == SelMode::Single) {
        // The span is one item here unless the mode changed under a
        // multiple selection; then the first selected one.
        if (m_selCount == 0)
            return -1;
        for (int i = m_selFirst; i <= m_selLast; ++i)
            if (m_items[static_cast<size_t>(i)].selected)
                return i;
        return -1;
    }
    // Multiple-selection lists answer the caret item.
    return m_caret;
}

// Sets one flag and returns whether it changed; the caller must pass a valid index. The span grows
// on selecting but does not shrink on deselecting: select 2 and 7, clear 7, and it stays 2..7 with
// a count of 1. Scans over the span must therefore test each flag.
bool CListBoxModel::Mark(int i, bool bSelect)
{
    bool& selected = m_items[static_cast<size_t>(i)].selected;
    if (selected == bSelect)
        return false;
    selected = bSelect;
    ++m_selStamp;
    if (bSelect) {
        if (m_selCount++ == 0) {
            m_selFirst = m_selLast = i;
        } else {
            m_selFirst = std::min(m_selFirst, i);
            m_selLast = std::max(m_selLast, i);
        }
    } else if (--m_selCount == 0) {
        m_selFirst = 0;
        m_selLast = -1;
    }
    return true;
}

void CListBoxModel::ClearAll()
{
    for (int i = m_selFirst; m_selCount && i <= m_selLast; ++i)
        Mark(i, false);
    m_selFirst = 0;
    m_selLast = -1;
}

void CListBoxModel::SelectOnly(int first, int last)
{
    for (int i = m_selFirst; m_selCount && i <= m_selLast; ++i)
        if (i < first || i > last)
            Mark(i, false);
    for (int i = first; i <= last; ++i)
        Mark(i, true);
    // Marking only widens the span, so it is narrowed here to the exact range.
    if (first <= last) {
        m_selFirst = first;
        m_selLast = last;
    }
}

void CListBoxModel::Recount()
{
    // The span may still reach past the shortened list, so it is capped before any item is read.
    const int last = std::min(m_selLast, Count() - 1);
    int count = 0, lo = 0, hi = -1;
    for (int i = m_selFirst; i <= last; ++i)
        if (m_items[static_cast<size_t>(i)].selected) {
            if (count++ == 0)
                lo = i;
            hi = i;
        }
    m_selCount = count;
    m_selFirst = lo;
    m_selLast = hi;
    ++m_selStamp;
}

CListBoxModel::Snapshot CListBoxModel::TakeSnapshot() const
{
    Snapshot s{m_selStamp, {}};
    if (m_mode != SelMode::Single)
        s.items = SelItems();
    else
        s.items.push_back(CurSel());
    return s;
}

// An unmoved stamp settles it at once. A moved one does not prove a difference, since an item may
// have been toggled and toggled back, so the indexes are compared.
bool CListBoxModel::SameSelection(const Snapshot& before) const
{
    if (before.stamp == m_selStamp)
        return true;
    if (m_mode == SelMode::Single)
        return before.items.size() == 1 && before.items[0] == CurSel();
    return SelItems() == before.items;
}

bool CListBoxModel::SetCurSel(int index)
{
    if (m_mode != SelMode::Single || index < -1 || index >= Count())
        return false;
    if (index < 0) {
        ClearAll();
    } else {
        SelectOnly(index, index);
        m_caret = index;
    }
    return true;
}

bool CListBoxModel::SetSel(bool bSelect, int index)
{
    if (m_mode == SelMode::Single || m_mode == SelMode::None)
        return false;
    // Index -1 means all items, and leaves caret and anchor where they are.
    if (index == -1) {
        if (bSelect)
            SelectOnly(0, Count() - 1);
        else
            ClearAll();
        return true;
    }
    if (!Valid(index))
        return false;
    Mark(index, bSelect);
    m_caret = m_anchor = index;
    return true;
}

// Takes the ends in either order and clips them: 7 and 2 in a list of 5 become 2..4. Items outside
// keep their state, which lets Ctrl+Shift clicks add to a selection.
bool CListBoxModel::SelectRange(bool bSelect, int first, int last)
{
    if (m_mode == SelMode::Single || m_mode == SelMode::None || Count() == 0)
        return false;
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, Count() - 1);
    for (int i = first; i <= last; ++i)
        Mark(i, bSelect);
    return true;
}

std::vector<int> CListBoxModel::SelItems() const
{
    std::vector<int> out;
    out.reserve(static_cast<size_t>(m_selCount));
    // Indexes come out ascending, as SameSelection needs for its comparison, and the scan ends
    // once m_selCount items are found.
    for (int i = m_selFirst; static_cast<int>(out.size()) < m_selCount && i <= m_selLast; ++i)
        if (m_items[static_cast<size_t>(i)].selected)
            out.push_back(i);
    return out;
}

bool CListBoxModel::Click(int index, bool bShift, bool bCtrl)
{
    if (!Valid(index))
        return false;
    // Each item is marked at most once below, so a changed stamp is a
    // changed selection.
    const unsigned before = m_selStamp;
    switch (m_mode) {
    case SelMode::None:
        break;
    case SelMode::Single:
        SelectOnly(index, index);
        break;
    case SelMode::Multiple:
        Mark(index, !m_items[static_cast<size_t>(index)].selected);
        break;
    case SelMode::Extended:
        if (bShift) {
            // Shift does not move a valid anchor, so successive clicks pivot on it: with anchor 3,
            // clicking 6 selects 3..6 and then clicking 1 selects 1..3.
            const int a = Valid(m_anchor) ? m_anchor : index;
            if (bCtrl)
                SelectRange(true, a, index);
            else
                SelectOnly(std::min(a, index), std::max(a, index));
        } else if (bCtrl) {
            Mark(index, !m_items[static_cast<size_t>(index)].selected);
            m_anchor = index;
        } else {
            SelectOnly(index, index);
            m_anchor = index;
        }
        break;
    }
    m_caret = index;
    return m_selStamp != before;
}

bool CListBoxModel::Select(int index)
{
    const unsigned before = m_selStamp;
    m_caret = index;
    if (m_mode == SelMode::Single) {
        SelectOnly(index, index);
    } else if (m_mode == SelMode::Extended) {
        SelectOnly(index, index);
        m_anchor = index;
    }
    return m_selStamp != before;
}

// Finds the target item first, then applies the mode. A false result speaks of the selection only;
// the caret may still have moved.
bool CListBoxModel::Key(UINT vk, bool bShift, bool bCtrl, int pageItems)
{
    const int n = Count();
    if (n == 0)
        return false;
    const int cur = Valid(m_caret) ? m_caret : 0;
    int target = cur;
    // A page is one item less than fits, so one item stays in view as context: 10 visible items
    // give a step of 9.
    const int page = std::max(1, pageItems - 1);
    switch (vk) {
    case 0x26: target = cur - 1; break;          // VK_UP
    case 0x28: target = cur + 1; break;          // VK_DOWN
    case 0x25: target = cur - std::max(1, m_rows); break; // VK_LEFT: a column back in multi-column lists
    case 0x27: target = cur + std::max(1, m_rows); break; // VK_RIGHT
    case 0x21: target = cur - page; break;       // VK_PRIOR
    case 0x22: target = cur + page; break;       // VK_NEXT
    case 0x24: target = 0; break;                // VK_HOME
    case 0x23: target = n - 1; break;            // VK_END
    case 0x20:                                   // VK_SPACE toggles in the multiple modes
        if (m_mode == SelMode::Multiple || (m_mode == SelMode::Extended && bCtrl)) {
            Mark(cur, !m_items[static_cast<size_t>(cur)].selected);
            m_anchor = cur;
            return true;
        }
        if (m_mode == SelMode::Extended)
            return Click(cur, bShift, false);
        return false;
    default: return false;
    }
    // With nothing selected yet, an arrow selects the caret item itself.
    if (m_mode == SelMode::Single && CurSel() < 0 && vk >= 0x25 && vk <= 0x28)
        target = cur;
    target = std::clamp(target, 0, n - 1);
    if (m_mode == SelMode::Multiple || m_mode == SelMode::None || (m_mode == SelMode::Extended && bCtrl && !bShift)) {
        m_caret = target; // the caret moves alone
        return false;
    }
    if (m_mode == SelMode::Extended && bShift) {
        const unsigned before = m_selStamp;
        const int a = Valid(m_anchor) ? m_anchor : cur;
        SelectOnly(std::min(a, target), std::max(a, target));
        m_caret = target;
        return m_selStamp != before;
    }
    return Select(target);
}

bool CListBoxModel::Char(wchar_t ch)
{
    // The search begins after the caret, so pressing the same letter again steps through the items
    // that start with it.
    const int i = Find(m_caret, std::wstring(1, ch), false);
    if (i < 0)
        return false;
    if (m_mode == SelMode::Multiple || m_mode == SelMode::None) {
        m_caret = i;
        return false;
    }
    return Select(i);
}

void CListBoxModel::SetTopIndex(int i)
{
    m_top = std::clamp(i, 0, std::max(0, Count() - 1));
}

// Scrolls no further than needed. With 4 rows and 12 visible items there are 3 columns; item 17 is
// in column 4, so from top 0 the top becomes 8 and columns 2 to 4 show.
void CListBoxModel::EnsureVisible(int i, int visible)
{
    if (!Valid(i))
        return;
    if (m_rows > 0) {
        // Whole columns scroll; the top index stays a column's first item.
        const int cols = std::max(1, visible / m_rows);
        const int col = i / m_rows, topCol = m_top / m_rows;
        if (col < topCol)
            m_top = col * m_rows;
        else if (col >= topCol + cols)
            m_top = (col - cols + 1) * m_rows;
        else
            m_top = topCol * m_rows;
        return;
    }
    if (i < m_top)
        m_top = i;
    else if (i >= m_top + std::max(1, visible))
        m_top = i - std::max(1, visible) + 1;
    SetTopIndex(m_top);
}

int CListBoxModel::ItemHeight(int i) const
{
    if (m_bVariable && Valid(i))
        return m_items[static_cast<size_t>(i)].height;
    return m_height;
}

void CListBoxModel::SetItemHeight(int i, int height)
{
    // The lower bound of 1 keeps every item tall enough to be hit and drawn.
    height = std::clamp(height, 1, 255);
    if (m_bVariable) {
        if (Valid(i))
            m_items[static_cast<size_t>(i)].height = height;
        return;
    }
    m_height = height;
}

int CListBoxModel::ItemFromY(int y) const
{
    if (y < 0)
        return -1;
    int top = 0;
    for (int i = m_top; i < Count(); ++i) {
        const int h = ItemHeight(i);
        if (y < top + h)
            return i;
        top += h;
    }
    return -1;
}

// Items above the top get negative offsets: at height 16 with top 3, item 1 is at -32.
int CListBoxModel::YOfItem(int i) const
{
    int y = 0;
    if (i >= m_top) {
        for (int k = m_top; k < i; ++k)
            y += ItemHeight(k);
    } else {
        for (int k = i; k < m_top; ++k)
            y -= ItemHeight(k);
    }
    return y;
}

// Counts whole items from the top one: heights 20, 30 and 40 in 60 pixels give 2. The result is at
// least 1, and an empty list is estimated from the default height.
int CListBoxModel::VisibleCount(int height) const
{
    int used = 0, n = 0;
    for (int i = m_top; i < Count(); ++i) {
        used += ItemHeight(i);
        if (used > height)
            break;
        ++n;
    }
    if (Count() == 0 || m_top >= Count())
        return std::max(1, height / std::max(1, m_height));
    return std::max(1, n);
}

int CListBoxModel::ItemFromPoint(int x, int y) const
{
    if (m_rows <= 0)
        return ItemFromY(y);
    const int h = std::max(1, m_height), w = std::max(1, m_columnWidth);
    // Negative values are refused first because division truncates toward zero and would put them
    // in column or row 0. The strip below the last row would otherwise hit an item of the next
    // column.
    if (x < 0 || y < 0 || y / h >= m_rows)
        return -1;
    const int i = m_top + (x / w) * m_rows + y / h;
    return Valid(i) ? i : -1;
}

RECT CListBoxModel::ItemRect(int i, int width) const
{
    if (m_rows <= 0) {
        const int y = YOfItem(i);
        return RECT{0, y, width, y + ItemHeight(i)};
    }
    const int rel = i - m_top;
    // Floor division, so items left of the top column get negative columns.
    const int col = rel >= 0 ? rel / m_rows : -((-rel + m_rows - 1) / m_rows);
    const int row = rel - col * m_rows;
    const int w = std::max(1, m_columnWidth), h = std::max(1, m_height);
    return RECT{col * w, row * h, col * w + w, row * h + h};
}
