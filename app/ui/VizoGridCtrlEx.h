// The application's grids: one font and look, a bounded clipboard copy, the
// Delete key as a delete operation, and the browser's paging state.
#pragma once

#include "Font.h"
#include "VizoGridCtrl.h"

#include <vector>

class CVizoGridCtrlEx : public CVizoGridCtrl {
    DECLARE_DYNAMIC(CVizoGridCtrlEx)
public:
    // The first selected block may span at most this many rows to be copied.
    enum : int { MAX_COPY_ROWS = 101 };
    // What the copy check decided.
    enum class CopyCheck { allowed, noSelection, tooLarge };

    CVizoGridCtrlEx() = default;
    ~CVizoGridCtrlEx() override = default;

    // Every row's check box follows the header's after the base handling.
    void OnHeaderCheckBoxClick(int nColumn) override;
    // The Delete key; nothing here.
    virtual void OnDeleteSelectedRows() {}

    // Decides without showing anything.
    CopyCheck CheckCopy() const;
    // Ctrl+C: shows why a copy is refused, else copies in every format.
    BOOL CopySelection();

    // Paging of the browser (the sorter's grid leaves them alone). Written by
    // the browser and its load thread.
    int m_nCurrentPage = 0;
    int m_nPageCount = 0;
    int m_nRowCount = 0;
    int m_nRowsPerPage = 1000;
    std::vector<int> m_PageSizes{1000, 10000};

protected:
    CFont m_GridFont;

    // Keys first pass here, then the grid's own handling runs.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
