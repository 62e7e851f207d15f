// The item list of a ribbon combo box without windows: texts with one
// pointer-sized value each, no two texts equal without regard to case, kept
// appended (mode 0), ascending (1) or descending (2) by a comparison the
// owner supplies. The case-folded texts are indexed, so that finding and
// adding stay cheap for lists of tens of thousands of items.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ribbon_combo {

// Negative, 0 or positive as in a string comparison.
using Compare = std::function<int(const std::wstring&, const std::wstring&)>;

// The comparison of the combo box: by characters, without regard to case.
int CompareNoCase(const std::wstring& a, const std::wstring& b);

// The size box's comparison: both texts read as numbers in the C locale (a
// text reads as the number at its start, 0 when it starts with none); 0
// when either text is empty.
int CompareAsNumbers(const std::wstring& a, const std::wstring& b);

// A text read as a double in the C locale, after every ',' became '.';
// 0 when nothing can be read, and for NaN and the infinities.
double ReadNumber(const std::wstring& text);

class CRibbonComboItems {
public:
    CRibbonComboItems() = default;

    // Adds unless a text equal without regard to case is there; returns the
    // number of items minus one (not the new position in sorted modes).
    // bTotalOrder: the comparison is a total order (CompareNoCase), so a
    // list known to be sorted is searched by halves rather than walked.
    int Add(const std::wstring& text, std::uintptr_t data, int nSortMode, const Compare& compare,
            bool bTotalOrder = false);
    // Before the item at nIndex unless the text is there; an index with no
    // item appends as Add does. Returns the number of items minus one.
    int Insert(int nIndex, const std::wstring& text, std::uintptr_t data, int nSortMode, const Compare& compare,
               bool bTotalOrder = false);
    // The first index equal without regard to case; -1 when none.
    int Find(const std::wstring& text) const;
    // The first index, in list order, whose text begins with the prefix
    // without regard to case; -1 when none.
    int FindByPrefix(const std::wstring& prefix) const;
    void Clear();

    int Count() const { return static_cast<int>(m_pool.size()); }
    bool IsValid(int nIndex) const { return nIndex >= 0 && nIndex < Count(); }
    // Valid indexes only.
    const std::wstring& Text(int nIndex) const { return m_pool[Order()[static_cast<size_t>(nIndex)]].text; }
    std::uintptr_t Data(int nIndex) const { return m_pool[Order()[static_cast<size_t>(nIndex)]].data; }

    // The case-folded key of a text.
    static std::wstring Fold(const std::wstring& text);

private:
    struct Entry {
        std::wstring text;
        std::wstring folded;
        std::uintptr_t data;
    };
    // Items are never removed one by one, so the texts live in a pool in
    // the order they came and the display order is a list of pool ids in
    // blocks: an insertion moves at most one block.
    static constexpr size_t kBlock = 512;

    void InsertAt(size_t pos, Entry&& entry);
    // The pool ids in display order (rebuilt after an insertion).
    const std::vector<int>& Order() const;
    // Position of the first item for which pred(item) is false, the list
    // being partitioned by pred.
    template <typename Pred> size_t PartitionPoint(Pred pred) const;
    // The pool id at a display position, walking the blocks; -1 past the end.
    int IdAt(size_t pos) const;
    size_t WalkAscending(const std::wstring& text, const Compare& compare) const;
    size_t WalkDescending(const std::wstring& text, const Compare& compare) const;

    std::vector<Entry> m_pool;
    std::vector<std::vector<int>> m_blocks;
    std::unordered_map<std::wstring, int> m_firstByKey; // folded text -> pool id
    // Whether the display order is known to be ascending / descending by
    // CompareNoCase (every list of 0 or 1 items is both).
    bool m_bAscending = true;
    bool m_bDescending = true;
    mutable std::vector<int> m_order;
    mutable std::vector<int> m_position; // pool id -> display index
    mutable bool m_bOrderDirty = false;
};

} // namespace ribbon_combo
