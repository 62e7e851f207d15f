// The toolkit's list box: owner-drawn through the visual manager, with
// per-item records (a description shown as second text and tooltip, a
// pinned mark, separator items) and optional pin buttons at the right of
// each item. The records follow the items through additions and removals.
#pragma once

#include "Afx.h"
#include "ListBox.h"
#include "String.h"

#include <vector>

class CDC;

class CVizoListBox : public CListBox {
    DECLARE_DYNAMIC(CVizoListBox)
public:
    CVizoListBox();
    ~CVizoListBox() override;

    // Pin buttons on or off; the list redraws at once when it is a window.
    void EnablePins(BOOL bEnable = TRUE);
    BOOL HasPins() const { return m_bPins; }

    // ---- item records (a bad index reads as empty / FALSE) ----
    void SetItemDescription(int nIndex, LPCTSTR lpszDescription);
    CString GetItemDescription(int nIndex) const;
    void SetItemPinned(int nIndex, BOOL bPinned = TRUE, BOOL bRedraw = TRUE);
    BOOL IsItemPinned(int nIndex) const;
    // An unselectable line between groups of items; its index or LB_ERR.
    int AddSeparator();
    BOOL IsSeparatorItem(int nIndex) const;
    // Drops every record (the items stay, plain).
    void ClearItemRecords();

    // The item a press is tracked for, -1 when none; the hot item.
    int GetPressedItem() const { return m_nPressedItem; }
    int GetHighlightedItem() const { return m_nHighlightedItem; }
    void ResetHighlightedItem() { m_nHighlightedItem = -1; }
    // The pin button's rectangle inside an item rectangle; empty without pins.
    CRect GetPinRect(const CRect& rectItem) const;

    // Told by DOVO_ONSETCONTROBACKSTAGEMMODE that it lives on a backstage page.
    virtual BOOL IsBackstageMode() const { return m_bBackstageMode && m_bVisualManagerStyle; }
    // Themes draw the backstage look even without the visual-manager style.
    virtual BOOL HasBackstageLook() const { return FALSE; }
    // The base tells the owner (DOVO_ON_CLICK_LISTBOX_PIN, control id, index).
    virtual void OnClickPin(int nIndex);
    virtual void OnClickItem(int /*nIndex*/) {}
    // TRUE when Enter was taken.
    virtual BOOL OnReturnKey() { return FALSE; }
    // Draws an item's text (the frame, fill and pin are drawn around it).
    virtual void OnDrawItemContent(CDC* pDC, CRect rect, int nIndex);

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;

    // The item height follows the theme's extra height.
    BOOL m_bItemHeightByTheme = FALSE;
    BOOL m_bBackstageMode = FALSE;
    BOOL m_bVisualManagerStyle = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The item under a client point, -1 for none.
    int HitItem(CPoint point) const;
    void RedrawItem(int nIndex);

    struct ItemRecord {
        CString strDescription;
        BOOL bPinned = FALSE;
        BOOL bSeparator = FALSE;
    };
    ItemRecord* Record(int nIndex);
    const ItemRecord* Record(int nIndex) const;

    std::vector<ItemRecord> m_records;
    BOOL m_bPins = FALSE;
    int m_nPressedItem = -1;
    BOOL m_bPressedOnPin = FALSE;
    int m_nHighlightedItem = -1;
    BOOL m_bTrackingLeave = FALSE;
    BOOL m_bAddingSeparator = FALSE;
};

// Items of a check list box can be disabled one by one.
class CVizoCheckListBox : public CVizoListBox {
    DECLARE_DYNAMIC(CVizoCheckListBox)
public:
    virtual BOOL IsEnabled(int nIndex) const { return nIndex < 0 || nIndex >= 64 || !(m_disabledItems >> nIndex & 1); }
    // Items 0-63 disabled by bit, until the list grows its own item store.
    unsigned long long m_disabledItems = 0;
};
