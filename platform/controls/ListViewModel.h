// The window-free core of "SysListView32": rows with their sub-item texts,
// images, states and data; columns; the focused row, the selection mark
// and the count of selected rows; the first row shown; sorting by data
// (LVM_SORTITEMS) and by index (LVM_SORTITEMSEX); owner data (a count and
// the states only).
#pragma once

#include "TreeListDefs.h"

#include <functional>
#include <string>
#include <vector>

class CListViewModel {
public:
    struct Row {
        std::wstring text;
        bool textCallback = false;
        int image = 0;
        LPARAM param = 0;
        int indent = 0;
        std::vector<std::wstring> sub; // sub-item 1.. texts; missing ones are empty
        std::vector<unsigned char> subCallback;
        POINT pos{};
        bool posSet = false;
    };
    struct Column {
        int fmt = LVCFMT_LEFT;
        int cx = 0;
        std::wstring text;
        int image = -1;
        int subItem = 0;
        int cxMin = 0;
    };

    // Hears each state change of a row as it happens (old, new).
    std::function<void(int, UINT, UINT)> onStateChanged;

    int Count() const { return m_ownerData ? m_ownerCount : static_cast<int>(m_rows.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    bool OwnerData() const { return m_ownerData; }
    void SetOwnerData(bool on);
    // Owner data: the number of rows (at most 16,000,000: each keeps its states).
    bool SetCount(int count);
    void Reserve(int count)
    {
        if (!m_ownerData && count > 0 && count <= 16000000) {
            m_rows.reserve(static_cast<size_t>(count));
            m_states.reserve(static_cast<size_t>(count));
        }
    }

    const Row* At(int i) const { return !m_ownerData && Valid(i) ? &m_rows[static_cast<size_t>(i)] : nullptr; }
    Row* At(int i) { return !m_ownerData && Valid(i) ? &m_rows[static_cast<size_t>(i)] : nullptr; }

    // Inserts at item.iItem (clamped); sortDir +1/-1 finds the place by
    // text. Answers the index, or -1.
    int Insert(const LVITEMW& item, int sortDir);
    bool Delete(int i);
    void DeleteAll();
    // Item fields of mask, sub-item text for iSubItem > 0; states go
    // through SetState.
    bool Set(const LVITEMW& item);
    std::wstring Text(int i, int sub) const;

    UINT State(int i) const;
    // State of one row, or of all rows for i == -1. Keeps focus and the
    // selected count; answers false for a bad index.
    bool SetState(int i, UINT state, UINT mask);
    int Focus() const { return m_focus; }
    int SelectedCount() const { return m_selected; }
    int Mark() const { return m_mark; }
    void SetMark(int i) { m_mark = Valid(i) ? i : -1; }
    int Hot() const { return m_hot; }
    void SetHot(int i) { m_hot = Valid(i) ? i : -1; }
    int NextItem(int start, UINT flags) const;

    int TopRow() const { return m_top; }
    void SetTopRow(int row, int page);

    // Columns, by index as inserted (the header keeps the order).
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    const Column* ColumnAt(int i) const { return i >= 0 && i < ColumnCount() ? &m_columns[static_cast<size_t>(i)] : nullptr; }
    Column* ColumnAt(int i) { return i >= 0 && i < ColumnCount() ? &m_columns[static_cast<size_t>(i)] : nullptr; }
    int InsertColumn(int at, const LVCOLUMNW& col);
    bool SetColumn(int i, const LVCOLUMNW& col);
    bool DeleteColumn(int i);

    // Sorts stably; cmp gets the rows' data (byIndex false) or their
    // indexes before the sort (byIndex true). Focus, mark and hot follow
    // their rows.
    bool Sort(PFNLVCOMPARE cmp, LPARAM lParam, bool byIndex);
    // Text order for LVS_SORTASCENDING / LVS_SORTDESCENDING.
    void SortByText(int dir);

    // Finds by data, text or partial text from start + 1, wrapping when asked.
    int Find(int start, const LVFINDINFOW& info) const;

    std::string CheckInvariants() const;

private:
    void Changed(int i, UINT oldState, UINT newState);
    void Permute(const std::vector<int>& order);

    std::vector<Row> m_rows;
    // States of all rows, apart from the rows: scanning them for the
    // selected ones stays cheap in long lists.
    std::vector<UINT> m_states;
    bool m_ownerData = false;
    int m_ownerCount = 0;
    std::vector<Column> m_columns;
    int m_focus = -1;
    int m_mark = -1;
    int m_hot = -1;
    int m_selected = 0;
    int m_top = 0;
};
