/*
 * Keeps the data behind a list view: rows with their sub-item texts, one state word per row,
 * columns, and the focus, mark, hot and top row indexes. State lives apart from the rows so that
 * owner-data mode, where the rows stay empty, can still hold selection and focus. State edits go
 * through SetState to Changed, which keeps the selected count in step and calls onStateChanged;
 * inserting, deleting and sorting shift or remap the indexes so they stay on the same rows.
 * CheckInvariants states what must hold between calls.
 */
#include "ListViewModel.h"

#include "TreeListSort.h"
#include "TreeViewModel.h"

#include <algorithm>
#include <numeric>

namespace {

// Owner-data lists store no rows but still need one UINT of state per item, so this cap bounds
// that array at about 64 MB.
constexpr int kMaxOwnerRows = 16000000;
// SetState masks with this set, so a bit outside it is dropped silently and never stored. The
// overlay and state image masks are index fields, not single flags.
constexpr UINT kKeptStates = LVIS_FOCUSED | LVIS_SELECTED | LVIS_CUT | LVIS_DROPHILITED | LVIS_GLOW | LVIS_ACTIVATING |
                             LVIS_OVERLAYMASK | LVIS_STATEIMAGEMASK;

// The item's own fields (not its state) that its mask names.
void CopyItemFields(CListViewModel::Row& row, const LVITEMW& item)
{
    if (item.mask & LVIF_TEXT) {
        // LPSTR_TEXTCALLBACKW is a marker value, not a real string, so it has to be recognised
        // before the pointer is read. Callback and null texts are both stored as empty; only the
        // flag tells them apart.
        row.textCallback = item.pszText == LPSTR_TEXTCALLBACKW;
        row.text = (item.pszText && !row.textCallback) ? item.pszText : L"";
    }
    if (item.mask & LVIF_IMAGE)
        row.image = item.iImage;
    if (item.mask & LVIF_PARAM)
        row.param = item.lParam;
    if (item.mask & LVIF_INDENT)
        row.indent = std::max(0, item.iIndent);
}

} // namespace

void CListViewModel::SetOwnerData(bool on)
{
    if (on == m_ownerData)
        return;
    // Nothing carries over between the modes: owner-data mode requires the row array to be empty.
    DeleteAll();
    m_ownerData = on;
}

// For stored rows the count is only a capacity hint and no row appears. In owner-data mode it sets
// the real item count, keeping the states of the items that remain and giving new ones state 0.
bool CListViewModel::SetCount(int count)
{
    if (count < 0)
        return false;
    if (!m_ownerData) {
        Reserve(count);
        return true;
    }
    if (count > kMaxOwnerRows)
        return false;
    m_ownerCount = count;
    m_states.resize(static_cast<size_t>(count), 0);
    // Shrinking may have cut off selected items, so the count is taken afresh. No state callback
    // is made for the items that went.
    m_selected = 0;
    for (UINT s : m_states)
        m_selected += (s & LVIS_SELECTED) ? 1 : 0;
    if (m_focus >= count)
        m_focus = -1;
    if (m_mark >= count)
        m_mark = -1;
    if (m_hot >= count)
        m_hot = -1;
    // The inner max keeps the upper bound at 0 for an empty list, since clamp needs a range that
    // is not reversed.
    m_top = std::clamp(m_top, 0, std::max(0, count - 1));
    return true;
}

// Returns the index where the row really landed, which may differ from iItem: a position past the
// end appends, and a non-zero sortDir places the row by its text. A callback text has nothing
// stored to compare, so such a row keeps the requested position.
int CListViewModel::Insert(const LVITEMW& item, int sortDir)
{
    if (m_ownerData || item.iItem < 0)
        return -1;
    Row row;
    CopyItemFields(row, item);
    const UINT state = (item.mask & LVIF_STATE) ? (item.state & item.stateMask & kKeptStates) : 0;

    int at = std::min(item.iItem, Count());
    if (sortDir != 0 && !row.textCallback) {
        // Binary search over the rows already in order.
        auto less = [&](const Row& r) {
            const int c = TreeListCompareText(r.text, row.text);
            // Counting equal texts as "before" puts a new row after its equals: adding "b" to a,
            // b, b, c gives index 3. The rows must already be sorted in the same direction for the
            // search to be valid.
            return sortDir > 0 ? c <= 0 : c >= 0;
        };
        at = static_cast<int>(std::partition_point(m_rows.begin(), m_rows.end(), less) - m_rows.begin());
    }
    m_rows.insert(m_rows.begin() + at, std::move(row));
    m_states.insert(m_states.begin() + at, 0u);
    // Indexes at or after the new row move down one.
    for (int* p : {&m_focus, &m_mark, &m_hot})
        if (*p >= at)
            ++*p;
    // The row starts with state 0 and gets its bits through SetState, which takes the focus from
    // the previous row and counts the selection. This must follow the index shift above, or the
    // old focus would be looked up one row too early.
    if (state)
        SetState(at, state, state | LVIS_FOCUSED | LVIS_SELECTED);
    return at;
}

bool CListViewModel::Delete(int i)
{
    if (!Valid(i))
        return false;
    // Read before the erase, because the selected count below depends on the state of the row that
    // goes.
    const UINT st = State(i);
    m_states.erase(m_states.begin() + i);
    if (m_ownerData)
        --m_ownerCount;
    else
        m_rows.erase(m_rows.begin() + i);
    if (st & LVIS_SELECTED)
        --m_selected;
    // An index on the deleted row is cleared rather than passed to a neighbour; those below the
    // row move up. With focus 5, deleting row 2 gives 4. No state callback is made.
    for (int* p : {&m_focus, &m_mark, &m_hot}) {
        if (*p == i)
            *p = -1;
        else if (*p > i)
            --*p;
    }
    m_top = std::clamp(m_top, 0, std::max(0, Count() - 1));
    return true;
}

void CListViewModel::DeleteAll()
{
    m_rows.clear();
    m_states.clear();
    m_ownerCount = 0;
    m_focus = m_mark = m_hot = -1;
    m_selected = 0;
    m_top = 0;
}

bool CListViewModel::Set(const LVITEMW& item)
{
    if (!Valid(item.iItem) || item.iSubItem < 0)
        return false;
    // Owner-data items have only state here; other fields are accepted and ignored.
    if (m_ownerData)
        return (item.mask & LVIF_STATE) ? SetState(item.iItem, item.state, item.stateMask) : true;
    Row& row = m_rows[static_cast<size_t>(item.iItem)];
    if (item.iSubItem > 0) {
        // Both limits must be passed: with 3 columns sub-item 200 is still stored, while 256 is
        // refused.
        if (item.iSubItem > ColumnCount() && item.iSubItem > 255)
            return false; // far beyond any column: refuse rather than grow
        if (item.mask & LVIF_TEXT) {
            const size_t k = static_cast<size_t>(item.iSubItem - 1);
            if (row.sub.size() <= k) {
                // Room for every column at once (rows are filled column by
                // column), within reason for lists of very many columns.
                const size_t want = std::max(k + 1, static_cast<size_t>(std::clamp(ColumnCount() - 1, 0, 32)));
                // The two arrays grow together, as k indexes both. With 10 columns, the first
                // sub-item text reserves 9 slots but sizes only 1.
                row.sub.reserve(want);
                row.subCallback.reserve(want);
                row.sub.resize(k + 1);
                row.subCallback.resize(k + 1, 0);
            }
            row.subCallback[k] = item.pszText == LPSTR_TEXTCALLBACKW;
            row.sub[k] = (item.pszText && item.pszText != LPSTR_TEXTCALLBACKW) ? item.pszText : L"";
        }
        return true;
    }
    CopyItemFields(row, item);
    if (item.mask & LVIF_STATE)
        SetState(item.iItem, item.state, item.stateMask);
    return true;
}

// Gives the stored text only, so a callback text comes back empty, as does a sub-item that was
// never set.
std::wstring CListViewModel::Text(int i, int sub) const
{
    const Row* r = At(i);
    if (!r || sub < 0)
        return {};
    if (sub == 0)
        return r->text;
    const size_t k = static_cast<size_t>(sub - 1);
    return k < r->sub.size() ? r->sub[k] : std::wstring();
}

UINT CListViewModel::State(int i) const
{
    if (!Valid(i))
        return 0;
    return m_states[static_cast<size_t>(i)];
}

void CListViewModel::Changed(int i, UINT oldState, UINT newState)
{
    if (oldState == newState)
        return;
    UINT& s = m_states[static_cast<size_t>(i)];
    s = newState;
    // XOR picks out a real change of the selected bit, so setting it twice counts once. State and
    // count are both updated before the callback, which therefore sees the new values.
    if ((oldState ^ newState) & LVIS_SELECTED)
        m_selected += (newState & LVIS_SELECTED) ? 1 : -1;
    if (onStateChanged)
        onStateChanged(i, oldState, newState);
}

// Changes only the bits in mask, with i == -1 meaning every row. It also keeps the focused bit and
// m_focus in agreement, with at most one row focused.
bool CListViewModel::SetState(int i, UINT state, UINT mask)
{
    mask &= kKeptStates;
    if (i == -1) {
        // One focus only: "all" may take it away but never give it to all.
        UINT allMask = mask;
        if ((state & mask & LVIS_FOCUSED))
            allMask &= ~static_cast<UINT>(LVIS_FOCUSED);
        for (int k = 0, n = Count(); k < n; ++k) {
            const UINT old = State(k);
            Changed(k, old, (old & ~allMask) | (state & allMask));
        }
        if ((mask & LVIS_FOCUSED) && !(state & LVIS_FOCUSED))
            m_focus = -1;
        return true;
    }
    if (!Valid(i))
        return false;
    // The old holder loses its bit first, so two rows are never focused at once, even while
    // callbacks run. m_focus itself moves only after both changes.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED) && m_focus != i && Valid(m_focus)) {
        const UINT old = State(m_focus);
        Changed(m_focus, old, old & ~static_cast<UINT>(LVIS_FOCUSED));
    }
    const UINT old = State(i);
    Changed(i, old, (old & ~mask) | (state & mask));
    if (mask & LVIS_FOCUSED) {
        if (state & LVIS_FOCUSED)
            m_focus = i;
        else if (m_focus == i)
            m_focus = -1;
    }
    return true;
}

// The search leaves out start itself, so -1 going down begins at row 0. With no state flags every
// row matches, and the result is simply the neighbour.
int CListViewModel::NextItem(int start, UINT flags) const
{
    const UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
    const int n = Count();
    const bool up = (flags & (LVNI_ABOVE | LVNI_TOLEFT)) != 0;
    int i = start < -1 ? -1 : start;
    // Focus and an empty selection are answered from the cached values, sparing a scan of a
    // possibly huge list.
    if (want == LVNI_FOCUSED && !up)
        return m_focus > start ? m_focus : -1;
    if (want == LVNI_SELECTED && m_selected == 0)
        return -1;
    for (i = up ? i - 1 : i + 1; i >= 0 && i < n; i += up ? -1 : 1) {
        if ((m_states[static_cast<size_t>(i)] & want) == want)
            return i;
    }
    return -1;
}

void CListViewModel::SetTopRow(int row, int page)
{
    const int n = Count();
    // The last page stays full: 100 rows with 20 per page allow a top row of at most 80. Without a
    // page size any row may be the top.
    const int maxTop = page > 0 ? std::max(0, n - page) : std::max(0, n - 1);
    m_top = std::clamp(row, 0, maxTop);
}

int CListViewModel::InsertColumn(int at, const LVCOLUMNW& col)
{
    if (at < 0 || m_columns.size() >= 4096)
        return -1;
    at = std::min(at, ColumnCount());
    Column c;
    c.subItem = at;
    // Columns after this one keep their subItem, so a column's position and the sub-item it shows
    // can differ.
    m_columns.insert(m_columns.begin() + at, c);
    SetColumn(at, col);
    if (!(col.mask & LVCF_SUBITEM))
        m_columns[static_cast<size_t>(at)].subItem = at;
    return at;
}

bool CListViewModel::SetColumn(int i, const LVCOLUMNW& col)
{
    Column* c = ColumnAt(i);
    if (!c)
        return false;
    if (col.mask & LVCF_FMT)
        c->fmt = col.fmt;
    if (col.mask & LVCF_WIDTH)
        c->cx = std::max(0, col.cx);
    if (col.mask & LVCF_TEXT)
        c->text = (col.pszText && col.pszText != LPSTR_TEXTCALLBACKW) ? col.pszText : L"";
    if (col.mask & LVCF_IMAGE)
        c->image = col.iImage;
    if (col.mask & LVCF_SUBITEM)
        c->subItem = std::max(0, col.iSubItem);
    if (col.mask & LVCF_MINWIDTH)
        c->cxMin = std::max(0, col.cxMin);
    return true;
}

bool CListViewModel::DeleteColumn(int i)
{
    if (!ColumnAt(i))
        return false;
    m_columns.erase(m_columns.begin() + i);
    return true;
}

// Needs a true permutation of all rows, since each row is moved out exactly once. For order {2, 0,
// 1}, where becomes {1, 2, 0}, so focus on old row 0 follows it to row 1. States travel along
// without callbacks.
void CListViewModel::Permute(const std::vector<int>& order)
{
    // order[k] = old index of the row that ends at k.
    std::vector<int> where(order.size());
    for (size_t k = 0; k < order.size(); ++k)
        where[static_cast<size_t>(order[k])] = static_cast<int>(k);
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    for (int o : order)
        rows.push_back(std::move(m_rows[static_cast<size_t>(o)]));
    m_rows = std::move(rows);
    std::vector<UINT> states;
    states.reserve(m_states.size());
    for (int o : order)
        states.push_back(m_states[static_cast<size_t>(o)]);
    m_states = std::move(states);
    for (int* p : {&m_focus, &m_mark, &m_hot})
        if (*p >= 0)
            *p = where[static_cast<size_t>(*p)];
}

// Sorts a list of indexes and moves the rows only afterwards, so with byIndex the numbers given to
// cmp stay valid for the whole sort. Otherwise cmp gets the rows' param values.
bool CListViewModel::Sort(PFNLVCOMPARE cmp, LPARAM lParam, bool byIndex)
{
    if (!cmp || m_ownerData)
        return false;
    std::vector<int> order(m_rows.size());
    if (byIndex) {
        std::iota(order.begin(), order.end(), 0);
        TreeListStableSort(order, [&](int a, int b) { return cmp(a, b, lParam) < 0; });
    } else {
        // The values travel with the indexes: reaching into the rows for
        // them on every comparison misses the cache at every step.
        std::vector<std::pair<LPARAM, int>> keyed(m_rows.size());
        for (size_t k = 0; k < m_rows.size(); ++k)
            keyed[k] = {m_rows[k].param, static_cast<int>(k)};
        TreeListStableSort(keyed, [&](const std::pair<LPARAM, int>& a, const std::pair<LPARAM, int>& b) {
            return cmp(a.first, b.first, lParam) < 0;
        });
        for (size_t k = 0; k < keyed.size(); ++k)
            order[k] = keyed[k].second;
    }
    // Rows already in order (a list filled sorted) stay where they are.
    bool moved = false;
    for (size_t k = 0; k < order.size() && !moved; ++k)
        moved = order[k] != static_cast<int>(k);
    if (moved)
        Permute(order);
    return true;
}

void CListViewModel::SortByText(int dir)
{
    if (m_ownerData || dir == 0)
        return;
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = TreeListCompareText(m_rows[static_cast<size_t>(a)].text, m_rows[static_cast<size_t>(b)].text);
        // Descending order flips the comparison instead of reversing the result, so rows with
        // equal texts keep their relative order both ways.
        return dir > 0 ? c < 0 : c > 0;
    });
    Permute(order);
}

int CListViewModel::Find(int start, const LVFINDINFOW& info) const
{
    const int n = Count();
    if (n == 0 || m_ownerData)
        return -1;
    const int from = start < -1 ? 0 : start + 1;
    const bool wrap = (info.flags & LVFI_WRAP) != 0;
    const std::wstring want = (info.flags & (LVFI_STRING | LVFI_PARTIAL | LVFI_SUBSTRING)) && info.psz ? info.psz : L"";
    // Wrapping visits every row once and ends on start: with 5 rows and start 3 the order is 4, 0,
    // 1, 2, 3. Without it only row 4 is tried.
    const int steps = wrap ? n : n - std::min(from, n);
    for (int k = 0; k < steps; ++k) {
        const int i = (from + k) % n;
        const Row& r = m_rows[static_cast<size_t>(i)];
        // A param search takes precedence over any text flag. Both partial and substring searches
        // match only at the beginning of the text.
        if (info.flags & LVFI_PARAM) {
            if (r.param == info.lParam)
                return i;
        } else if (info.flags & (LVFI_PARTIAL | LVFI_SUBSTRING)) {
            if (r.text.size() >= want.size() && TreeListCompareText(r.text.substr(0, want.size()), want) == 0)
                return i;
        } else if (info.flags & LVFI_STRING) {
            if (TreeListCompareText(r.text, want) == 0)
                return i;
        }
    }
    return -1;
}

// Returns an empty string when all is consistent, else the name of the first rule broken. It
// recounts the selection and focus from the states to check the cached values.
std::string CListViewModel::CheckInvariants() const
{
    const int n = Count();
    int selected = 0, focused = 0;
    for (int i = 0; i < n; ++i) {
        const UINT s = State(i);
        selected += (s & LVIS_SELECTED) ? 1 : 0;
        if (s & LVIS_FOCUSED) {
            ++focused;
            if (i != m_focus)
                return "focused row is not the focus";
        }
    }
    if (selected != m_selected)
        return "selected count";
    if (focused > 1)
        return "two focused rows";
    if (m_focus != -1 && (!Valid(m_focus) || !(State(m_focus) & LVIS_FOCUSED)))
        return "focus index";
    if (m_mark != -1 && !Valid(m_mark))
        return "selection mark";
    if (m_hot != -1 && !Valid(m_hot))
        return "hot row";
    // An empty list must have top row 0, the value that the clamps and DeleteAll leave.
    if (n > 0 ? (m_top < 0 || m_top >= n) : m_top != 0)
        return "top row";
    if (static_cast<int>(m_states.size()) != n)
        return "state count";
    if (m_ownerData && !m_rows.empty())
        return "owner data";
    return {};
}
