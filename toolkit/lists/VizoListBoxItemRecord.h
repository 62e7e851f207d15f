// One list box item's display attributes. The list keeps a pointer to it in
// the item's data and hands callers only m_dwData, so the record moves with
// its item through insertions, deletions and sorting.
#pragma once

#include "Afx.h"
#include "String.h"

class CVizoListBoxItemRecord {
public:
    CVizoListBoxItemRecord() = default;
    ~CVizoListBoxItemRecord();
    CVizoListBoxItemRecord(const CVizoListBoxItemRecord&) = delete;
    CVizoListBoxItemRecord& operator=(const CVizoListBoxItemRecord&) = delete;

    int m_nCheck = 0; // 0 unchecked, 1 checked, 2 indeterminate
    DWORD_PTR m_dwData = 0;
    CString m_strDescription;
    int m_bPinned = 0;
    int m_bEnabled = 1;
    int m_nImage = -1;
    HICON m_hIcon = nullptr;
    HICON m_hGrayIcon = nullptr; // made on the first paint of the disabled item
    CString m_strToolTip;
    CString m_strToolTipDescription;
    COLORREF m_clrBar = static_cast<COLORREF>(-1);
    int m_bCheckEnabled = 1;
    int m_nIndent = 0;
    int m_bRadio = 0;
    int m_nBadgeCount = 0;
    COLORREF m_clrBadge = 0xFF000000;
    // A group header (a separator when its text is empty). Kept here, not
    // as a list of indexes, so that inserting or deleting other items never
    // turns a neighbour into a caption.
    int m_bCaption = 0;
    // The list's last CheckInvariants pass that met this record.
    mutable unsigned m_nInvariantPass = 0;
};
