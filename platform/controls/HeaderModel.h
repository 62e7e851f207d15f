// The window-free core of "SysHeader32": items in insertion index with a
// display order, their widths, texts, formats, filters and check states;
// packing them left to right from a scroll offset, and hit testing the
// packed row (dividers, filter row, check boxes).
#pragma once

#include "TreeListDefs.h"

#include <string>
#include <vector>

class CHeaderModel {
public:
    struct Item {
        int cxy = 0;
        std::wstring text;
        bool textCallback = false;
        HBITMAP bitmap = nullptr;
        int fmt = HDF_LEFT | HDF_STRING;
        LPARAM param = 0;
        int image = -1;
        UINT type = HDFT_HASNOVALUE;
        std::wstring filter;
        int filterNumber = 0;
        UINT state = 0;
    };

    static constexpr int kDividerSlop = 4; // pixels either side of an edge that grab it
    static constexpr int kCheckBox = 13;

    int Count() const { return static_cast<int>(m_items.size()); }
    const Item* At(int i) const { return i >= 0 && i < Count() ? &m_items[static_cast<size_t>(i)] : nullptr; }
    Item* At(int i) { return i >= 0 && i < Count() ? &m_items[static_cast<size_t>(i)] : nullptr; }

    int Insert(int at, const HDITEMW& item);
    bool Delete(int i);
    // Applies the fields of mask (HDI_ORDER moves the item in the order).
    bool Set(int i, const HDITEMW& item);
    // Copies the fields of mask out; text is copied as far as it fits.
    bool Get(int i, HDITEMW& item) const;

    const std::vector<int>& Order() const { return m_order; }
    int OrderOf(int i) const;
    int IndexAt(int order) const { return order >= 0 && order < Count() ? m_order[static_cast<size_t>(order)] : -1; }
    // A permutation of the indexes, or false.
    bool SetOrder(const std::vector<int>& order);

    // Rectangle of item i with the row scrolled by offset (client x of
    // the first item's left edge), height h.
    RECT ItemRect(int i, int offset, int height) const;
    int TotalWidth() const;

    // HHT_ flags and the item hit; filterTop is where the filter row
    // starts (or the height when there is none).
    UINT HitTest(POINT pt, int offset, int height, int filterTop, bool checkBoxes, int* pItem) const;

    int Focus() const { return m_focus; }
    void SetFocus(int i) { m_focus = At(i) ? i : -1; }

    std::string CheckInvariants() const;

private:
    std::vector<Item> m_items;
    std::vector<int> m_order; // display position -> index
    int m_focus = -1;
};
