// The email-database browser's grid: each row carries its address's eid as
// row data and the address in cell 0. An edited address is checked and
// stored; Delete and Set tag act on the selected rows.
#pragma once

#include "VizoGridCtrlEx.h"

#include <string>
#include <vector>

class CVizoGridCtrlCorvane : public CVizoGridCtrlEx {
    DECLARE_DYNAMIC(CVizoGridCtrlCorvane)
public:
    CVizoGridCtrlCorvane() = default;
    ~CVizoGridCtrlCorvane() override = default;

    // Column 0 only: the new text is stored or the old one comes back.
    void OnItemChanged(CVizoGridItem* pItem, int nRow, int nColumn) override;
    // Remembers the text an edit starts from, to put back on a refusal.
    void OnBeginInplaceEdit(CVizoGridItem* pItem) override;
    // The Delete key and the main frame's Delete command.
    void OnDeleteSelectedRows() override;
    // The main frame's Set tag command.
    void SetTagOnSelection();

    // The row data of every selected row, block by block in selection
    // order; a row inside two blocks comes twice.
    std::vector<int> CollectSelectedIds() const;

    // Where the user is in the page: the scroll offset and the selected
    // rows (by eid, and the first one's index). A reload of the same page
    // after a tag, a delete or an edit puts the view back there.
    struct VIEW_STATE {
        int scroll = 0;
        std::vector<int> selectedIds;
        int firstSelectedRow = -1;
    };
    VIEW_STATE SaveView() const;
    // Scrolls back and selects the kept rows that are still there; when
    // none is (deleted), the row that took the first one's place.
    void RestoreView(const VIEW_STATE& view);

    // An edited address as it would be stored: trimmed, lower-cased and one
    // whole address; false when it is not one.
    static bool NormaliseEditedAddress(const std::wstring& text, std::wstring& address);

private:
    const CVizoGridItem* m_pEditItem = nullptr;
    std::wstring m_strBeforeEdit;
};
