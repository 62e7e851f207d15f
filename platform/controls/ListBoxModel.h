// The items and selection of a list box without a window: strings with
// pointer-sized data, sorted or in insertion order, the three selection
// modes (single, multiple, extended with an anchor), the caret (focus)
// item, the top index and item heights (fixed, or per item for owner-drawn
// variable lists). The window turns mouse and keys into the calls here.
#pragma once

#include "WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class CListBoxModel {
public:
    enum class SelMode { Single, Multiple, Extended, None };
    // Negative, zero or positive like wcscmp; used for sorted lists.
    using Compare = std::function<int(const std::wstring& a, ULONG_PTR dataA, const std::wstring& b, ULONG_PTR dataB)>;

    SelMode m_mode = SelMode::Single;
    bool m_bSort = false;
    bool m_bVariable = false; // per-item heights
    // Multi-column lists: items run down a column of m_rows, then on in the
    // next column m_columnWidth to the right. 0 rows: one column.
    int m_rows = 0;
    int m_columnWidth = 0;

    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }

    // Adds at the sorted place (or the end); answers the index.
    int Add(const std::wstring& text, ULONG_PTR data = 0, const Compare& compare = {});
    // Inserts at an index (-1: the end) whatever the sort; -1 when out of range.
    int Insert(int index, const std::wstring& text, ULONG_PTR data = 0);
    bool Delete(int index);
    void Reset();
    // Lists without data (LBS_NODATA): n empty items, the selection and
    // caret kept where they still fit.
    void SetCount(int n);

    const std::wstring& Text(int i) const { return m_items[static_cast<size_t>(i)].text; }
    ULONG_PTR Data(int i) const { return m_items[static_cast<size_t>(i)].data; }
    void SetData(int i, ULONG_PTR data) { m_items[static_cast<size_t>(i)].data = data; }
    // Case-insensitive search from the item after `start`, wrapping around;
    // whole text with bExact, else a prefix. -1 when none.
    int Find(int start, const std::wstring& text, bool bExact) const;

    // Single selection: the selected item or -1.
    int CurSel() const;
    bool SetCurSel(int index);
    bool IsSelected(int i) const { return Valid(i) && m_items[static_cast<size_t>(i)].selected; }
    // Multiple and extended selection; index -1 means every item.
    bool SetSel(bool bSelect, int index);
    bool SelectRange(bool bSelect, int first, int last);
    int SelCount() const { return m_selCount; }
    // Scans only the span between the first and last selected item.
    std::vector<int> SelItems() const;
    // What the selection is now, cheap to take; SameSelection tells whether
    // it is still the same set of items.
    struct Snapshot {
        unsigned stamp;
        std::vector<int> items; // multiple modes only
    };
    Snapshot TakeSnapshot() const;
    bool SameSelection(const Snapshot& before) const;

    int Caret() const { return m_caret; }
    void SetCaret(int i) { m_caret = Valid(i) ? i : (Count() ? 0 : -1); }
    int Anchor() const { return m_anchor; }
    void SetAnchor(int i) { m_anchor = i; }

    // A click on an item with the modifier keys; answers whether the
    // selection changed.
    bool Click(int index, bool bShift, bool bCtrl);
    // Arrow, Home/End, Page keys and Space; pageItems is the visible count.
    // Answers whether the selection changed.
    bool Key(UINT vk, bool bShift, bool bCtrl, int pageItems);
    // Type-ahead: the next item starting with ch after the caret.
    bool Char(wchar_t ch);

    int TopIndex() const { return m_top; }
    void SetTopIndex(int i);
    // Scrolls so that the item is among the visible ones.
    void EnsureVisible(int i, int visible);

    int ItemHeight(int i) const;
    void SetItemHeight(int i, int height); // i ignored unless variable
    int DefaultHeight() const { return m_height; }
    // The item at a y offset from the top of the first visible item, or -1
    // past the last.
    int ItemFromY(int y) const;
    int YOfItem(int i) const; // relative to the top item; negative above it
    // How many items fit from the top index in a height.
    int VisibleCount(int height) const;
    // Item geometry for both layouts, relative to the client area: the item
    // at a point (-1 when none) and an item's rectangle (width: of a row
    // in a one-column list).
    int ItemFromPoint(int x, int y) const;
    RECT ItemRect(int i, int width) const;

private:
    struct ITEM {
        std::wstring text;
        ULONG_PTR data;
        bool selected;
        int height;
    };
    bool Select(int index); // the navigation rule of the mode, with the caret on index
    void ClearAll();
    // Every selection change goes through here, which keeps the count, the
    // span and the stamp; answers whether the item changed.
    bool Mark(int i, bool bSelect);
    // Selects first..last and nothing else.
    void SelectOnly(int first, int last);
    void Recount();

    std::vector<ITEM> m_items;
    int m_caret = -1;
    int m_anchor = -1;
    int m_top = 0;
    int m_height = 16;
    // The selection: how many, and a span that holds every selected item
    // (exact in single mode); so finding or clearing it never walks the
    // whole list.
    int m_selCount = 0;
    int m_selFirst = 0;
    int m_selLast = -1;
    unsigned m_selStamp = 0; // bumped by every change
};
