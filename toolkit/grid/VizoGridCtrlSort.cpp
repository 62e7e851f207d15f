// Sorting and grouping: the sort and group state, the display list built
// from the row list, the generated group rows and the group-by box geometry.
//
// The display list is built from keys made once per row and sort column
// (collation keys for texts, order-preserving integers for numbers), so a
// comparison never formats, converts or collates. Keys define a strict weak
// order, which std::stable_sort needs:
// - NaN sorts after every number and equals NaN; unsigned types compare
//   unsigned;
// - a column whose items do not all share one type compares every item by
//   its label (code points; empty labels by image), since typed comparison
//   for equal types and label comparison otherwise can form cycles;
// - a row without an item in the column sorts before rows with one;
// - without grouping, plain rows are sorted within each run of plain
//   siblings; group rows, parents and disabled rows stay where they are.
// Equal rows keep their row-list order.
#include "VizoGridCtrl.h"

#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"

#include "DC.h"
#include "SystemInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <thread>

// ---- the columns collection's sort and group state ----

void CVizoGridColumnsInfo::SetSortColumn(int nColumn, BOOL bAscending, BOOL bAdd)
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return;
    if (!(bAdd && m_bMultipleSort)) {
        m_mapSort.clear();
        m_arSortPriority.clear();
    }
    m_mapSort[nColumn] = bAscending ? 1 : -1;
    // A column added later sorts after those already sorted.
    if (std::find(m_arSortPriority.begin(), m_arSortPriority.end(), nColumn) == m_arSortPriority.end())
        m_arSortPriority.push_back(nColumn);
}

BOOL CVizoGridColumnsInfo::RemoveSortColumn(int nColumn)
{
    m_arSortPriority.erase(std::remove(m_arSortPriority.begin(), m_arSortPriority.end(), nColumn), m_arSortPriority.end());
    return m_mapSort.erase(nColumn) > 0;
}

int CVizoGridColumnsInfo::GetSortColumnCount() const
{
    return static_cast<int>(std::count_if(m_mapSort.begin(), m_mapSort.end(), [](const auto& e) { return e.second != 0; }));
}

int CVizoGridColumnsInfo::GetSortColumn() const
{
    if (m_bMultipleSort || m_mapSort.empty())
        return -1;
    return m_mapSort.begin()->second != 0 ? m_mapSort.begin()->first : -1;
}

int CVizoGridColumnsInfo::GetSortColumns(int* pColumns, int nCount) const
{
    if (nCount == -1)
        nCount = GetGroupColumnCount() + GetSortColumnCount();
    if (nCount <= 0 || !pColumns)
        return 0;
    std::map<int, int> pending = m_mapSort;
    int n = 0;
    auto put = [&](int c) {
        if (n < nCount)
            pColumns[n++] = c;
    };
    for (int c : m_lstGroup)
        put(c);
    auto takeSorted = [&](int c) {
        auto it = pending.find(c);
        if (it != pending.end() && it->second != 0) {
            put(c);
            pending.erase(it);
        }
    };
    for (int c : m_arSortPriority)
        takeSorted(c);
    int nPos = 0;
    while (nPos < GetColumnOrderCount()) {
        const int c = GetNextColumn(nPos);
        if (c < 0)
            break;
        takeSorted(c);
    }
    for (int c = 0; c < GetColumnCount(); ++c)
        takeSorted(c);
    return n;
}

BOOL CVizoGridColumnsInfo::IsGroupColumn(int nColumn) const
{
    return std::find(m_lstGroup.begin(), m_lstGroup.end(), nColumn) != m_lstGroup.end();
}

int CVizoGridColumnsInfo::GetGroupColumn(int nLevel) const
{
    return nLevel >= 0 && nLevel < GetGroupColumnCount() ? m_lstGroup[static_cast<size_t>(nLevel)] : -1;
}

int CVizoGridColumnsInfo::GetGroupPosition(int nColumn) const
{
    auto it = std::find(m_lstGroup.begin(), m_lstGroup.end(), nColumn);
    return it == m_lstGroup.end() ? -1 : static_cast<int>(it - m_lstGroup.begin());
}

int CVizoGridColumnsInfo::InsertGroupColumn(int nPos, int nColumn)
{
    const int nCount = GetGroupColumnCount();
    if (nColumn < 0 || nColumn >= GetColumnCount() || nPos < 0 || nPos > nCount)
        return -1;
    const int nOld = GetGroupPosition(nColumn);
    m_lstGroup.insert(m_lstGroup.begin() + nPos, nColumn);
    // The column moves: its earlier entry goes.
    if (nOld >= 0)
        m_lstGroup.erase(m_lstGroup.begin() + (nOld < nPos ? nOld : nOld + 1));
    return nPos;
}

BOOL CVizoGridColumnsInfo::RemoveGroupColumn(int nColumn)
{
    const int nPos = GetGroupPosition(nColumn);
    if (nPos < 0)
        return FALSE;
    m_lstGroup.erase(m_lstGroup.begin() + nPos);
    return TRUE;
}

// ---- sort state on the grid ----

namespace {
// Shows the wait cursor for the life of the object when the grid wants it.
class CWaitCursorScope {
public:
    explicit CWaitCursorScope(BOOL bShow)
    {
        if (bShow)
            m_hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        m_bShown = bShow;
    }
    ~CWaitCursorScope()
    {
        if (m_bShown)
            ::SetCursor(m_hOld);
    }
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;

private:
    HCURSOR m_hOld = nullptr;
    BOOL m_bShown = FALSE;
};
} // namespace

void CVizoGridCtrl::SetCurRow(CVizoGridRow* pRow, BOOL bRedraw)
{
    if (!pRow) {
        SetCurSel(CVizoGridItemID(), 0, bRedraw);
        return;
    }
    // Whole-row flags: rows, by key, new selection.
    SetCurSel(CVizoGridItemID(pRow->GetRowId(), -1), 0x1 | 0x8 | 0x80, bRedraw);
}

void CVizoGridCtrl::SetSortColumn(int nColumn, BOOL bAscending, BOOL bAdd)
{
    CWaitCursorScope wait(m_bWaitCursor && GetSafeHwnd());
    SetCurRow(nullptr, TRUE);
    m_Columns.SetSortColumn(nColumn, bAscending, bAdd);
    // The state changes with or without a window; only a window lays out.
    SetLayoutDirty();
    if (GetSafeHwnd()) {
        RepositionRows();
        AdjustLayout();
    }
}

void CVizoGridCtrl::ToggleSortColumn(int nColumn)
{
    if (!(m_dwHeaderFlags & 0x4))
        return;
    const int d = m_Columns.GetColumnState(nColumn);
    if (m_Columns.IsMultipleSort() && d < 0) {
        RemoveSortColumn(nColumn);
        if (GetSafeHwnd()) {
            RepositionRows();
            AdjustLayout();
        }
        return;
    }
    SetSortColumn(nColumn, d < 1, m_Columns.IsMultipleSort());
}

void CVizoGridCtrl::RemoveSortColumn(int nColumn)
{
    m_Columns.RemoveSortColumn(nColumn);
    SetLayoutDirty();
}

void CVizoGridCtrl::SetSortColumnDeferred(int nColumn, BOOL bAscending, BOOL bAdd)
{
    m_Columns.SetSortColumn(nColumn, bAscending, bAdd);
    SetLayoutDirty();
}

void CVizoGridCtrl::SetCompareContext(int* pColumns, int nCount, int nGroupCount)
{
    m_pCompareColumns = pColumns;
    m_nCompareCount = nCount;
    m_nCompareGroups = nGroupCount;
}

BOOL CVizoGridCtrl::GetCompareContext(int*& pColumns, int& nCount, int& nGroupCount) const
{
    pColumns = m_pCompareColumns;
    nCount = m_nCompareCount;
    nGroupCount = m_nCompareGroups;
    return pColumns != nullptr;
}

void CVizoGridCtrl::OnHeaderColumnClick(int nColumn)
{
    NotifyOwner(VIZOMSG_DOVO_GRID_COLUMN_CLICK, GetDlgCtrlID(), static_cast<LPARAM>(nColumn));
}

// ---- pairwise comparison (derived grids and the insertion path) ----

namespace {
template <typename T>
int Cmp(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// NaN after every number and equal to NaN; -0 equals 0.
int CmpReal(double a, double b)
{
    const bool na = std::isnan(a), nb = std::isnan(b);
    if (na || nb)
        return na && nb ? 0 : (na ? 1 : -1);
    return Cmp(a, b);
}

// VarBstrCmp's order for two item texts, which may be packed rather than
// BSTRs: the user's collation, code points where it finds them equal. Each
// view is followed by a NUL (GetValueText).
int CmpValueTexts(std::wstring_view a, std::wstring_view b)
{
    const locale_t loc = PlatformUserCollationLocale();
    int c = loc ? wcscoll_l(a.data() ? a.data() : L"", b.data() ? b.data() : L"", loc) : 0;
    if (c == 0)
        c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Both texts of a comparison, widened into scratch kept per thread (the
// sort compares on the cores).
int CmpItemTexts(const CVizoGridItem* p1, const CVizoGridItem* p2)
{
    thread_local std::wstring s1, s2;
    return CmpValueTexts(p1->GetValueText(s1), p2->GetValueText(s2));
}

int CmpLabels(CVizoGridItem* p1, CVizoGridItem* p2)
{
    const CString& l1 = p1->GetLabel();
    const CString& l2 = p2->GetLabel();
    if (l1.IsEmpty() && l2.IsEmpty())
        return Cmp(p1->GetImage(), p2->GetImage());
    const int c = std::wstring_view(l1.GetString(), static_cast<size_t>(l1.GetLength()))
                      .compare(std::wstring_view(l2.GetString(), static_cast<size_t>(l2.GetLength())));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
} // namespace

int CVizoGridCtrl::CompareItems(CVizoGridItem* p1, CVizoGridItem* p2)
{
    if (!p1 || !p2)
        return Cmp(p1 != nullptr, p2 != nullptr);
    // Texts are compared packed: asking for a text's VARIANT would make it a
    // BSTR, and this may run on several threads.
    const VARTYPE vt = p1->GetValueType();
    if (vt == VT_BSTR && p2->GetValueType() == VT_BSTR)
        return CmpItemTexts(p1, p2);
    if (vt == p2->GetValueType()) {
        const VARIANT& v1 = p1->GetValue();
        const VARIANT& v2 = p2->GetValue();
        switch (v1.vt) {
        case VT_I2: return Cmp(v1.iVal, v2.iVal);
        case VT_UI2: return Cmp(v1.uiVal, v2.uiVal);
        case VT_I4:
        case VT_INT: return Cmp(v1.lVal, v2.lVal);
        case VT_UI4:
        case VT_UINT: return Cmp(v1.ulVal, v2.ulVal);
        case VT_I8: return Cmp(v1.llVal, v2.llVal);
        case VT_UI8: return Cmp(v1.ullVal, v2.ullVal);
        case VT_UI1: return Cmp(v1.bVal, v2.bVal);
        case VT_BOOL: return Cmp(v1.boolVal != 0, v2.boolVal != 0);
        case VT_R4: return CmpReal(v1.fltVal, v2.fltVal);
        case VT_R8:
        case VT_DATE: return CmpReal(v1.dblVal, v2.dblVal);
        default: break;
        }
    }
    return CmpLabels(p1, p2);
}

int CVizoGridCtrl::CompareRows(CVizoGridRow* p1, CVizoGridRow* p2, int nColumn)
{
    // 1. Without grouping only plain siblings are reordered; other rows keep
    // their row-list order.
    if (!IsGroupingActive() &&
        (p1->GetParent() != p2->GetParent() || p1->IsGroup() || p2->IsGroup() || !p1->IsEnabledHook() || !p2->IsEnabledHook()))
        return Cmp(GetRowListPos(p1), GetRowListPos(p2));
    // 3. An unsorted grouping column orders ascending.
    int d = m_Columns.GetColumnState(nColumn);
    if (d == 0) {
        if (!m_Columns.IsGroupColumn(nColumn))
            return 0;
        d = 1;
    }
    // 4. A row without that item sorts first.
    const int r = CompareItems(p1->GetItem(nColumn), p2->GetItem(nColumn));
    return d < 0 ? -r : r;
}

int CVizoGridCtrl::CompareGroups(CVizoGridRow* p1, CVizoGridRow* p2, int nColumn)
{
    const int g1 = GetRowGroupId(p1, nColumn), g2 = GetRowGroupId(p2, nColumn);
    if (g1 == -1 && g2 == -1)
        return CompareRows(p1, p2, nColumn);
    int d = m_Columns.GetColumnState(nColumn);
    if (d == 0 && !m_Columns.IsGroupColumn(nColumn))
        return 0;
    const int r = Cmp(g1, g2);
    return d < 0 ? -r : r;
}

int CVizoGridCtrl::CompareRowsBySortOrder(CVizoGridRow* p1, CVizoGridRow* p2)
{
    if (!m_pCompareColumns || m_nCompareCount <= 0)
        return 0;
    for (int i = 0; i < m_nCompareCount; ++i) {
        const int r = i < m_nCompareGroups ? CompareGroups(p1, p2, m_pCompareColumns[i])
                                           : CompareRows(p1, p2, m_pCompareColumns[i]);
        if (r != 0)
            return r;
    }
    return 0;
}

// ---- sort keys ----

namespace {

enum class KeyMode { Number, Text, Label };

// One comparison column's keys, one entry per row of the row list.
struct KeyColumn {
    int nColumn = -1;
    int nDir = 1;
    bool bGroup = false;
    KeyMode mode = KeyMode::Label;
    std::vector<uint8_t> present;         // the row has an item there
    std::vector<uint64_t> number;         // Number
    std::vector<std::wstring_view> text;  // Text (collation key) and Label
    std::vector<int> image;               // Label: empty labels by image
    std::vector<int> groupId;             // custom group numbers (-1 none)
    bool bCustomGroups = false;
    std::vector<std::vector<wchar_t>> pools;
};

// Order-preserving 64-bit images of the numeric types.
uint64_t SignedKey(int64_t v)
{
    return static_cast<uint64_t>(v) ^ 0x8000000000000000ull;
}

uint64_t RealKey(double v)
{
    if (std::isnan(v))
        return UINT64_MAX;
    if (v == 0.0)
        v = 0.0; // -0 equals 0
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof(bits));
    return (bits & 0x8000000000000000ull) ? ~bits : bits ^ 0x8000000000000000ull;
}

bool IsTypedKey(VARTYPE vt)
{
    switch (vt) {
    case VT_I2: case VT_UI2: case VT_I4: case VT_INT: case VT_UI4: case VT_UINT:
    case VT_I8: case VT_UI8: case VT_UI1: case VT_BOOL: case VT_R4: case VT_R8: case VT_DATE:
    case VT_BSTR: return true;
    default: return false;
    }
}

uint64_t NumberKey(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I2: return SignedKey(v.iVal);
    case VT_UI2: return v.uiVal;
    case VT_I4:
    case VT_INT: return SignedKey(v.lVal);
    case VT_UI4:
    case VT_UINT: return v.ulVal;
    case VT_I8: return SignedKey(v.llVal);
    case VT_UI8: return v.ullVal;
    case VT_UI1: return v.bVal;
    case VT_BOOL: return v.boolVal != 0 ? 1 : 0;
    case VT_R4: return RealKey(v.fltVal);
    default: return RealKey(v.dblVal);
    }
}

// Runs job(t, begin, end) over n items split into ranges, one per core;
// small jobs stay on this thread.
template <typename Job>
void ParallelRanges(size_t n, const Job& job)
{
    size_t nThreads = std::min<size_t>(8, std::max(1u, std::thread::hardware_concurrency()));
    if (n < 20000)
        nThreads = 1;
    std::vector<std::thread> threads;
    for (size_t t = 1; t < nThreads; ++t)
        threads.emplace_back([&job, t, n, nThreads] { job(t, n * t / nThreads, n * (t + 1) / nThreads); });
    job(0, 0, n / nThreads);
    for (std::thread& th : threads)
        th.join();
}

size_t ParallelRangeCount(size_t n)
{
    return n < 20000 ? 1 : std::min<size_t>(8, std::max(1u, std::thread::hardware_concurrency()));
}

// Primary collation keys of a range of rows into one pool per worker. The
// C library's sort key is the primary weights, a separator (1, below every
// weight), then the finer levels; so comparing the primary parts decides
// exactly when they differ, and only texts equal at that level need the full
// collation. Without a locale the key is the text (code points).
void MakeTextKeys(const std::vector<CVizoGridRow*>& rows, int nColumn, size_t nFrom, size_t nTo, locale_t loc,
                  std::vector<wchar_t>& pool, std::vector<size_t>& offset, std::vector<uint32_t>& length)
{
    size_t nTotal = 0;
    for (size_t i = nFrom; i < nTo; ++i)
        if (const CVizoGridValue* pValue = rows[i]->PeekItemValue(nColumn))
            nTotal += pValue->TextLength() + 1;
    pool.reserve(nTotal + nTotal / 4);
    std::vector<wchar_t> buf(256);
    std::wstring scratch;
    for (size_t i = nFrom; i < nTo; ++i) {
        const CVizoGridValue* pValue = rows[i]->PeekItemValue(nColumn);
        offset[i] = pool.size();
        length[i] = 0;
        if (!pValue)
            continue;
        const std::wstring_view v = pValue->Text(scratch);
        if (!loc) {
            pool.insert(pool.end(), v.begin(), v.end());
            length[i] = static_cast<uint32_t>(v.size());
            continue;
        }
        const wchar_t* psz = v.data() ? v.data() : L"";
        size_t n = wcsxfrm_l(buf.data(), psz, buf.size(), loc);
        if (n >= buf.size()) {
            buf.resize(n + 1);
            n = wcsxfrm_l(buf.data(), psz, buf.size(), loc);
        }
        const size_t nPrimary = static_cast<size_t>(std::find(buf.data(), buf.data() + n, L'\1') - buf.data());
        pool.insert(pool.end(), buf.data(), buf.data() + nPrimary);
        length[i] = static_cast<uint32_t>(nPrimary);
    }
}

// A stable sort on the cores: chunks sorted apiece, then merged pairwise
// (std::merge takes equal elements from the first range, so order holds).
template <typename T, typename Less>
void ParallelStableSort(std::vector<T>& v, Less less)
{
    const size_t n = v.size();
    size_t nThreads = std::min<size_t>(8, std::max(1u, std::thread::hardware_concurrency()));
    if (n < 50000 || nThreads < 2) {
        std::stable_sort(v.begin(), v.end(), less);
        return;
    }
    size_t nChunks = 1;
    while (nChunks * 2 <= nThreads)
        nChunks *= 2;
    std::vector<size_t> bounds(nChunks + 1);
    for (size_t t = 0; t <= nChunks; ++t)
        bounds[t] = n * t / nChunks;
    auto runAll = [](size_t count, const auto& job) {
        std::vector<std::thread> threads;
        for (size_t t = 1; t < count; ++t)
            threads.emplace_back(job, t);
        job(0);
        for (std::thread& th : threads)
            th.join();
    };
    runAll(nChunks, [&](size_t t) {
        std::stable_sort(v.begin() + static_cast<std::ptrdiff_t>(bounds[t]), v.begin() + static_cast<std::ptrdiff_t>(bounds[t + 1]), less);
    });
    std::vector<T> tmp(n);
    for (size_t width = 1; width < nChunks; width *= 2) {
        const size_t nMerges = nChunks / (2 * width);
        runAll(nMerges, [&](size_t m) {
            const size_t a = bounds[2 * width * m], mid = bounds[2 * width * m + width], e = bounds[2 * width * (m + 1)];
            std::merge(v.begin() + static_cast<std::ptrdiff_t>(a), v.begin() + static_cast<std::ptrdiff_t>(mid),
                       v.begin() + static_cast<std::ptrdiff_t>(mid), v.begin() + static_cast<std::ptrdiff_t>(e),
                       tmp.begin() + static_cast<std::ptrdiff_t>(a), less);
        });
        v.swap(tmp);
    }
}

class CRowKeys {
public:
    CRowKeys(CVizoGridCtrl& grid, const std::vector<CVizoGridRow*>& rows, const std::vector<int>& columns, int nGroups,
             const std::vector<uint8_t>& wanted)
        : m_grid(grid), m_rows(rows)
    {
        CVizoGridColumnsInfo& cols = grid.GetColumnsInfo();
        m_keys.resize(columns.size());
        for (size_t k = 0; k < columns.size(); ++k) {
            KeyColumn& key = m_keys[k];
            key.nColumn = columns[k];
            key.bGroup = static_cast<int>(k) < nGroups;
            const int d = cols.GetColumnState(key.nColumn);
            key.nDir = d < 0 ? -1 : 1; // an unsorted grouping column ascends
            Build(key, wanted);
        }
    }

    size_t GroupCount() const
    {
        return static_cast<size_t>(std::count_if(m_keys.begin(), m_keys.end(), [](const KeyColumn& k) { return k.bGroup; }));
    }

    // Keys [nFrom, nTo) of rows a and b: the first difference, directed.
    int Compare(size_t a, size_t b, size_t nFrom, size_t nTo) const
    {
        for (size_t k = nFrom; k < nTo; ++k) {
            const int r = CompareColumn(m_keys[k], a, b);
            if (r != 0)
                return r * m_keys[k].nDir;
        }
        return 0;
    }
    size_t Count() const { return m_keys.size(); }
    // One numeric column with no custom groups: its keys, directed so that
    // ascending order of the result is the wanted order; else null.
    const KeyColumn* SingleNumber() const
    {
        if (m_keys.size() != 1 || m_keys[0].mode != KeyMode::Number || m_keys[0].bCustomGroups)
            return nullptr;
        return &m_keys[0];
    }

private:
    void Build(KeyColumn& key, const std::vector<uint8_t>& wanted)
    {
        const size_t n = m_rows.size();
        key.present.assign(n, 0);
        key.number.assign(n, 0);
        // The column's mode: one shared type compares typed, else labels.
        // One pass on the cores notes the types and makes the numbers.
        struct TYPES {
            VARTYPE vt = VT_EMPTY;
            bool bAny = false, bMixed = false;
        };
        // The passes on the cores only read values: items a read would make
        // are made here first.
        for (size_t i = 0; i < n; ++i)
            if (wanted[i])
                m_rows[i]->MakeUnsetItem(key.nColumn);
        std::vector<TYPES> types(ParallelRangeCount(n));
        ParallelRanges(n, [&](size_t t, size_t nFrom, size_t nTo) {
            TYPES& seen = types[t];
            for (size_t i = nFrom; i < nTo; ++i) {
                // Each key is three dependent misses (row, item list, item):
                // fetched in stages ahead of use.
                if (i + 24 < nTo)
                    __builtin_prefetch(m_rows[i + 24]);
                if (i + 12 < nTo)
                    m_rows[i + 12]->PrefetchItems();
                if (i + 4 < nTo && wanted[i + 4])
                    if (const CVizoGridValue* pAhead = m_rows[i + 4]->PeekItemValue(key.nColumn))
                        __builtin_prefetch(pAhead);
                const CVizoGridValue* pValue = wanted[i] ? m_rows[i]->PeekItemValue(key.nColumn) : nullptr;
                if (!pValue)
                    continue;
                key.present[i] = 1;
                // Texts are read packed later: the VARIANT only for numbers.
                const VARTYPE vt = pValue->Type();
                if (!seen.bAny) {
                    seen.vt = vt;
                    seen.bAny = true;
                } else if (vt != seen.vt) {
                    seen.bMixed = true;
                }
                if (IsTypedKey(vt) && vt != VT_BSTR)
                    key.number[i] = NumberKey(pValue->Get());
            }
        });
        VARTYPE vt = VT_EMPTY;
        bool bFirst = true, bMixed = false;
        for (const TYPES& seen : types) {
            if (!seen.bAny)
                continue;
            bMixed = bMixed || seen.bMixed || (!bFirst && seen.vt != vt);
            vt = seen.vt;
            bFirst = false;
        }
        if (key.bGroup) {
            key.groupId.assign(n, -1);
            for (size_t i = 0; i < n; ++i)
                if (wanted[i]) {
                    key.groupId[i] = m_grid.GetRowGroupId(m_rows[i], key.nColumn);
                    key.bCustomGroups = key.bCustomGroups || key.groupId[i] != -1;
                }
        }
        if (!bMixed && IsTypedKey(vt) && vt != VT_BSTR) {
            key.mode = KeyMode::Number;
            return;
        }
        key.number.clear();
        key.text.assign(n, std::wstring_view());
        if (!bMixed && vt == VT_BSTR) {
            key.mode = KeyMode::Text;
            BuildTextKeys(key);
            return;
        }
        key.mode = KeyMode::Label;
        key.image.assign(n, -1);
        key.pools.resize(1);
        std::vector<size_t> offset(n, 0);
        std::vector<uint32_t> length(n, 0);
        std::vector<wchar_t>& pool = key.pools[0];
        for (size_t i = 0; i < n; ++i) {
            offset[i] = pool.size();
            if (!key.present[i])
                continue;
            CVizoGridItem* pItem = m_rows[i]->GetItem(key.nColumn);
            const CString& label = pItem->GetLabel();
            pool.insert(pool.end(), label.GetString(), label.GetString() + label.GetLength());
            length[i] = static_cast<uint32_t>(label.GetLength());
            key.image[i] = pItem->GetImage();
        }
        for (size_t i = 0; i < n; ++i)
            key.text[i] = std::wstring_view(pool.data() + offset[i], length[i]);
    }

    // Collation keys are the costly part: the cores share the rows.
    void BuildTextKeys(KeyColumn& key)
    {
        const size_t n = m_rows.size();
        const locale_t loc = PlatformUserCollationLocale();
        size_t nThreads = std::max(1u, std::thread::hardware_concurrency());
        nThreads = std::min<size_t>(nThreads, 8);
        if (n < 20000)
            nThreads = 1;
        key.pools.resize(nThreads);
        std::vector<size_t> offset(n, 0);
        std::vector<uint32_t> length(n, 0);
        std::vector<size_t> bounds(nThreads + 1);
        for (size_t t = 0; t <= nThreads; ++t)
            bounds[t] = n * t / nThreads;
        auto work = [&](size_t t) {
            key.pools[t].reserve((bounds[t + 1] - bounds[t]) * 48);
            MakeTextKeys(m_rows, key.nColumn, bounds[t], bounds[t + 1], loc, key.pools[t], offset, length);
        };
        std::vector<std::thread> threads;
        for (size_t t = 1; t < nThreads; ++t)
            threads.emplace_back(work, t);
        work(0);
        for (std::thread& th : threads)
            th.join();
        for (size_t t = 0; t < nThreads; ++t)
            for (size_t i = bounds[t]; i < bounds[t + 1]; ++i)
                key.text[i] = std::wstring_view(key.pools[t].data() + offset[i], length[i]);
    }

    int CompareColumn(const KeyColumn& key, size_t a, size_t b) const
    {
        if (key.bCustomGroups) {
            const int ga = key.groupId[a], gb = key.groupId[b];
            if (ga != gb)
                return ga < gb ? -1 : 1;
            if (ga != -1)
                return 0;
        }
        if (key.present[a] != key.present[b])
            return key.present[a] ? 1 : -1;
        if (!key.present[a])
            return 0;
        switch (key.mode) {
        case KeyMode::Number: return Cmp(key.number[a], key.number[b]);
        case KeyMode::Text: {
            const int c = key.text[a].compare(key.text[b]);
            if (c != 0)
                return c < 0 ? -1 : 1;
            // Equal primary keys: the full collation, then code points, as
            // the system's BSTR comparison.
            thread_local std::wstring s1, s2;
            return CmpValueTexts(m_rows[a]->PeekItemValue(key.nColumn)->Text(s1),
                                 m_rows[b]->PeekItemValue(key.nColumn)->Text(s2));
        }
        case KeyMode::Label: {
            if (key.text[a].empty() && key.text[b].empty())
                return Cmp(key.image[a], key.image[b]);
            const int c = key.text[a].compare(key.text[b]);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        }
        return 0;
    }

    CVizoGridCtrl& m_grid;
    const std::vector<CVizoGridRow*>& m_rows;
    std::vector<KeyColumn> m_keys;
};

// The flat list by one numeric key: a least-significant-byte radix sort,
// stable by construction, skipping bytes every key shares; then the rows
// without an item go first (last when descending: they are the smallest).
void SortByNumber(std::vector<uint32_t>& order, const KeyColumn& key, std::vector<uint64_t>& scratch)
{
    const size_t n = order.size();
    // The grid keeps the scratch between sorts: fresh pages cost more than
    // the sort itself.
    if (scratch.size() < 3 * n)
        scratch.resize(3 * n);
    uint64_t* keys = scratch.data();
    uint64_t* keysTmp = keys + n;
    uint32_t* rows = reinterpret_cast<uint32_t*>(keysTmp + n);
    uint32_t* rowsTmp = rows + n;
    std::copy(order.begin(), order.end(), rows);
    std::vector<std::array<uint32_t, 256>> counts(8);
    for (auto& c : counts)
        c.fill(0);
    for (size_t j = 0; j < n; ++j) {
        uint64_t k = key.number[rows[j]];
        if (key.nDir < 0)
            k = ~k;
        keys[j] = k;
        for (int b = 0; b < 8; ++b)
            ++counts[static_cast<size_t>(b)][(k >> (8 * b)) & 0xFF];
    }
    for (int b = 0; b < 8; ++b) {
        std::array<uint32_t, 256>& c = counts[static_cast<size_t>(b)];
        if (std::find(c.begin(), c.end(), static_cast<uint32_t>(n)) != c.end())
            continue; // one value in this byte: nothing to order
        uint32_t sum = 0;
        for (uint32_t& v : c) {
            const uint32_t count = v;
            v = sum;
            sum += count;
        }
        for (size_t j = 0; j < n; ++j) {
            const uint32_t at = c[(keys[j] >> (8 * b)) & 0xFF]++;
            keysTmp[at] = keys[j];
            rowsTmp[at] = rows[j];
        }
        std::swap(keys, keysTmp);
        std::swap(rows, rowsTmp);
    }
    // Rows without the item: first ascending, last descending.
    const bool bMissingFirst = key.nDir > 0;
    size_t k = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t j = 0; j < n; ++j)
            if ((key.present[rows[j]] == 0) == (bMissingFirst == (pass == 0)))
                order[k++] = rows[j];
}

bool IsPlainRow(const CVizoGridRow* p)
{
    return !p->IsGroup() && p->IsEnabledHook();
}

} // namespace

// ---- the display list ----

void CVizoGridCtrl::Sort()
{
    const int nGroups = m_Columns.GetGroupColumnCount();
    const int n = m_Columns.GetSortColumnCount() + nGroups;
    if (n < 1)
        return;
    CWaitCursorScope wait(m_bWaitCursor && GetSafeHwnd() && m_arRows.size() > 10000);
    std::vector<int> columns(static_cast<size_t>(n), 0);
    columns.resize(static_cast<size_t>(m_Columns.GetSortColumns(columns.data(), n)));
    if (columns.empty()) {
        // Nothing to order by: the rows as they are, never an empty list.
        m_arDisplay = m_arRows;
        return;
    }
    const std::vector<CVizoGridRow*>& rows = m_arRows;
    const size_t nRows = rows.size();
    // Keyed: the plain rows, and with grouping every top-level row.
    std::vector<uint8_t> wanted(nRows, 0);
    // A flat list of plain rows (the usual case) is one run: noted here so
    // the rows are not visited again to find the runs.
    bool bOneFlatRun = true;
    // Rows lie apart in memory (each among its items and texts): fetching a
    // few ahead hides most of each row's miss.
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < nRows; ++i) {
        if (i + kAhead < nRows)
            __builtin_prefetch(rows[i + kAhead]);
        const bool bPlain = IsPlainRow(rows[i]);
        const bool bTop = rows[i]->GetParent() == nullptr;
        wanted[i] = bPlain || (nGroups > 0 && bTop);
        bOneFlatRun = bOneFlatRun && bPlain && bTop;
    }
    const CRowKeys keys(*this, rows, columns, nGroups, wanted);
    const size_t nGroupKeys = keys.GroupCount();

    // Sorts the plain-sibling runs of a stretch of the row list in place
    // (indexes into the row list), by the sort keys only.
    auto sortRuns = [&](std::vector<uint32_t>& order) {
        if (!m_bSortRows)
            return;
        const bool bWhole = bOneFlatRun && order.size() == nRows;
        size_t a = 0;
        while (a < order.size()) {
            const CVizoGridRow* p = rows[order[a]];
            if (!IsPlainRow(p)) {
                ++a;
                continue;
            }
            size_t b = bWhole ? order.size() : a + 1;
            while (b < order.size() && IsPlainRow(rows[order[b]]) && rows[order[b]]->GetParent() == p->GetParent())
                ++b;
            auto less = [&](uint32_t x, uint32_t y) { return keys.Compare(x, y, nGroupKeys, keys.Count()) < 0; };
            if (a == 0 && b == order.size()) {
                // One run: the usual flat list.
                if (const KeyColumn* pKey = nGroupKeys == 0 ? keys.SingleNumber() : nullptr)
                    SortByNumber(order, *pKey, m_arSortScratch);
                else
                    ParallelStableSort(order, less);
                return;
            }
            if (b - a > 1)
                std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(a), order.begin() + static_cast<std::ptrdiff_t>(b), less);
            a = b;
        }
    };

    m_arDisplay.clear();
    m_arDisplay.reserve(nRows);
    if (nGroups == 0) {
        std::vector<uint32_t> order(nRows);
        for (size_t i = 0; i < nRows; ++i)
            order[i] = static_cast<uint32_t>(i);
        // Plain siblings stay within their run, so the sort keys of rows
        // with children (needed for grouping) are never used here.
        sortRuns(order);
        for (uint32_t i : order)
            m_arDisplay.push_back(rows[i]);
        ReleaseGroupRows(2);
        return;
    }

    // Grouping: the top-level rows in key order, each followed by its
    // descendants (a stretch of the row list, pre-order).
    std::vector<uint32_t> tops;
    std::vector<uint32_t> blockEnd(nRows, 0);
    for (size_t i = 0; i < nRows; ++i)
        if (rows[i]->GetParent() == nullptr)
            tops.push_back(static_cast<uint32_t>(i));
    for (size_t t = 0; t < tops.size(); ++t)
        blockEnd[tops[t]] = t + 1 < tops.size() ? tops[t + 1] : static_cast<uint32_t>(nRows);
    if (m_bSortRows)
        ParallelStableSort(tops, [&](uint32_t x, uint32_t y) { return keys.Compare(x, y, 0, keys.Count()) < 0; });

    const int G = nGroups;
    std::vector<CVizoGridRow*> levelRow(static_cast<size_t>(G), nullptr);
    size_t prev = SIZE_MAX;
    for (uint32_t r : tops) {
        CVizoGridRow* pRow = rows[r];
        // h: the deepest level at which the previous row shares the group.
        int h = -1;
        if (prev != SIZE_MAX)
            for (int level = 0; level < G && keys.Compare(prev, r, static_cast<size_t>(level), static_cast<size_t>(level) + 1) == 0; ++level)
                h = level;
        for (int i = h + 1; i < G; ++i) {
            const int c = m_Columns.GetGroupColumn(i);
            CString strCaption;
            const int nGroupId = GetRowGroupId(pRow, c);
            if (nGroupId != -1)
                strCaption = GetCustomGroupCaption(nGroupId, c);
            else if (CVizoGridItem* pItem = pRow->GetItem(c))
                strCaption = FormatGroupCaption(c, pItem);
            CVizoGridRow* pGroup = CreateRowWithValue(strCaption);
            pGroup->m_dwFlags |= CVizoGridRow::RowFlagGroupGenerated;
            pGroup->m_bGroup = TRUE;
            pGroup->m_bExpanded = GetPrevGroupExpanded(pRow, G - 1 - i) != 0;
            pGroup->SetOwnerGrid(this);
            m_lstGroupRows.push_back(pGroup);
            if (i > 0 && levelRow[static_cast<size_t>(i) - 1]) {
                CVizoGridRow* pParent = levelRow[static_cast<size_t>(i) - 1];
                pParent->m_lstSubRows.push_back(pGroup);
                pGroup->SetParentRow(pParent);
            }
            levelRow[static_cast<size_t>(i)] = pGroup;
            m_arDisplay.push_back(pGroup);
        }
        CVizoGridRow* pDeepest = levelRow[static_cast<size_t>(G) - 1];
        pDeepest->m_lstSubRows.push_back(pRow);
        pRow->SetParentRow(pDeepest);
        m_arDisplay.push_back(pRow);
        // The row's own sub-rows follow it, their plain runs sorted.
        if (blockEnd[r] > r + 1) {
            std::vector<uint32_t> block;
            for (uint32_t i = r + 1; i < blockEnd[r]; ++i)
                block.push_back(i);
            sortRuns(block);
            for (uint32_t i : block)
                m_arDisplay.push_back(rows[i]);
        }
        prev = r;
    }
    m_mapPrevGroup.clear();
    ReleaseGroupRows(2);
}

// ---- grouping ----

int CVizoGridCtrl::InsertGroupColumn(int nPos, int nColumn)
{
    const int nResult = m_Columns.InsertGroupColumn(nPos, nColumn);
    if (nResult != -1) {
        SetLayoutDirty();
        AdjustLayout();
    }
    return nResult;
}

BOOL CVizoGridCtrl::RemoveGroupColumn(int nColumn)
{
    if (!m_Columns.RemoveGroupColumn(nColumn))
        return FALSE;
    SetLayoutDirty();
    if (GetSafeHwnd()) {
        RepositionRows();
        AdjustLayout();
    }
    return TRUE;
}

CString CVizoGridCtrl::FormatGroupCaption(int nColumn, CVizoGridItem* pItem)
{
    CString str;
    str.Format(L"%s: %s", GetColumnName(nColumn).GetString(), pItem ? pItem->GetLabel().GetString() : L"");
    return str;
}

BOOL CVizoGridCtrl::GetGroupRowCaption(CVizoGridRow* pRow, CString& strCaption)
{
    if (!pRow || !pRow->IsGroup() || !(pRow->GetFlags() & CVizoGridRow::RowFlagGroupGenerated) || pRow->GetItemCount() < 1)
        return FALSE;
    strCaption = pRow->GetItem(0)->FormatItem();
    return !strCaption.IsEmpty();
}

CString CVizoGridRow::GetName() const
{
    if (!m_bGroup)
        return CString();
    CString str;
    if ((m_dwFlags & RowFlagGroupGenerated) && m_pGrid && m_pGrid->GetGroupRowCaption(const_cast<CVizoGridRow*>(this), str))
        return str;
    return CString(L"Group");
}

CString CVizoGridCtrl::GetGroupByBoxText() const
{
    return CString(L"Drag a column header here to group by that column.");
}

BOOL CVizoGridCtrl::GetPrevGroupExpanded(const CVizoGridRow* pDataRow, int nLevelsUp) const
{
    auto it = m_mapPrevGroup.find(pDataRow);
    if (it == m_mapPrevGroup.end())
        return TRUE;
    CVizoGridRow* p = it->second;
    for (int i = 0; i < nLevelsUp && p; ++i) {
        p = p->GetParent();
        if (p && !(p->GetFlags() & CVizoGridRow::RowFlagGroupGenerated))
            return TRUE;
    }
    return p ? p->IsExpanded() : TRUE;
}

int CVizoGridCtrl::GetGroupByBoxItemRect(int nLevel, CRect& rect, CDC* pDC) const
{
    rect.SetRectEmpty();
    const int nColumn = m_Columns.GetGroupColumn(nLevel);
    if (nColumn < 0)
        return -1;
    CRect rectClient;
    if (GetSafeHwnd())
        GetClientRect(rectClient);
    CRect rectBox = rectClient;
    rectBox.bottom = rectBox.top + std::min<int>(GetGroupByBoxRect(rectClient).Height(), rectClient.Height());
    HDC hDC = pDC ? pDC->GetSafeHdc() : ::GetDC(GetSafeHwnd());
    int x = rectBox.left + CVizoGlobalUtils::ScaleByDPI(9);
    int y = rectBox.top + CVizoGlobalUtils::ScaleByDPI(7);
    const int h = CVizoGlobalUtils::ScaleByDPI(3) + m_nBaseHeight;
    for (int i = 0; i <= nLevel; ++i) {
        const CString strName = GetColumnName(m_Columns.GetGroupColumn(i));
        SIZE size{0, 0};
        if (hDC) {
            HGDIOBJ hOld = ::SelectObject(hDC, GetGridFont());
            ::GetTextExtentPoint32W(hDC, strName.GetString(), strName.GetLength(), &size);
            ::SelectObject(hDC, hOld);
        }
        rect = CRect(x, y, x + size.cx + CVizoGlobalUtils::ScaleByDPI(49) + CVizoGlobalUtils::ScaleByDPI(3), y + h);
        rect.IntersectRect(rect, rectBox);
        x = rect.right + CVizoGlobalUtils::ScaleByDPI(4);
        y += CVizoGlobalUtils::ScaleByDPI(10);
    }
    if (hDC && !pDC)
        ::ReleaseDC(GetSafeHwnd(), hDC);
    return nColumn;
}

int CVizoGridCtrl::HitTestGroupByBox(int x, int y, CPoint* pArrow)
{
    if (!m_bGroupByBox || !GetSafeHwnd())
        return -1;
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectBox = rectClient;
    rectBox.bottom = rectBox.top + std::min<int>(GetGroupByBoxRect(rectClient).Height(), rectClient.Height());
    CRect rectInner = rectBox;
    rectInner.left += CVizoGlobalUtils::ScaleByDPI(9);
    rectInner.top += CVizoGlobalUtils::ScaleByDPI(7);
    if (!rectInner.PtInRect(CPoint(x, y)))
        return -1;
    CPoint ptArrow(rectInner.left, rectBox.CenterPoint().y);
    const int nCount = m_Columns.GetGroupColumnCount();
    for (int i = 0; i < nCount; ++i) {
        CRect r;
        GetGroupByBoxItemRect(i, r);
        if (i == 0)
            ptArrow = CPoint(r.left, r.CenterPoint().y);
        if (r.CenterPoint().x >= x) {
            if (pArrow)
                *pArrow = ptArrow;
            return i;
        }
        ptArrow = CPoint(r.right, r.CenterPoint().y);
    }
    if (pArrow)
        *pArrow = ptArrow;
    return nCount;
}

BOOL CVizoGridCtrl::HitTestGroupByBoxButton(CPoint pt, int& nColumn, CRect& rect) const
{
    nColumn = -1;
    rect.SetRectEmpty();
    if (!m_bGroupByBox)
        return FALSE;
    for (int i = 0; i < m_Columns.GetGroupColumnCount(); ++i) {
        CRect r;
        const int c = GetGroupByBoxItemRect(i, r);
        if (r.PtInRect(pt)) {
            rect = r;
            nColumn = c;
            return TRUE;
        }
    }
    return FALSE;
}
