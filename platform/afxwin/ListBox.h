// CListBox: the "ListBox" control; owner-drawn lists override the item hooks.
#pragma once

#include "Wnd.h"

// Replies of the control are passed on with little more than a cast, so callers test for LB_ERR
// (-1) and, when adding items, also for LB_ERRSPACE (-2). Indexes count from 0.
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(L"ListBox", nullptr, dwStyle, rect, pParentWnd, nID);
    }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetHorizontalExtent() const { return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT)); }
    void SetHorizontalExtent(int cxExtent) { SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(cxExtent)); }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }
    // Meant for single-selection lists, where LB_ERR means that nothing is selected; with multiple
    // selection use GetSelItems.
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    // An index of -1 clears the selection, and the reply is then LB_ERR although nothing failed.
    int SetCurSel(int nSelect) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
    int GetSel(int nIndex) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex))); }
    // For multiple-selection lists. The flag goes first and the index last, the reverse of the
    // other item messages; index -1 changes all items.
    int SetSel(int nIndex, BOOL bSelect = TRUE) { return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex)); }
    int GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
    // The array must have room for nMaxItems entries, which GetSelCount can supply; the reply is
    // the number written.
    int GetSelItems(int nMaxItems, LPINT rgIndex) const
    {
        return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
    }
    int GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
    // With TRUE the list is content once the item is partly visible; with FALSE it scrolls until
    // the item shows in full.
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE)
    {
        return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), bScroll));
    }
    // A stored value of -1 looks the same as LB_ERR.
    DWORD_PTR GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
    {
        return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
    }
    // A failed call gives a pointer with all bits set, not null, so a null test doesn't catch it.
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    // The list keeps only the pointer and never frees what it points to.
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
    int GetItemRect(int nIndex, LPRECT lpRect) const
    {
        return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
    }
    // The buffer needs GetTextLen(nIndex) + 1 characters, as no size is passed to the control.
    int GetText(int nIndex, LPTSTR lpszBuffer) const
    {
        return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
    }
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex))); }
    // The index counts only in lists with items of variable height; otherwise it must be 0.
    int SetItemHeight(int nIndex, UINT cyItemHeight)
    {
        return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELONG(cyItemHeight, 0)));
    }
    int GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
    // Stops are in dialog units, in ascending order, and take effect only in a list with
    // LBS_USETABSTOPS.
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops)
    {
        return static_cast<BOOL>(SendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(nTabStops), reinterpret_cast<LPARAM>(rgTabStops)));
    }
    // No count and no array bring back the default stops.
    void SetTabStops() { SendMessage(LB_SETTABSTOPS); }
    // A single stop is repeated across the line as an even spacing. The reference lets its address
    // be passed as a one-entry array.
    BOOL SetTabStops(const int& cxEachStop)
    {
        return static_cast<BOOL>(SendMessage(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&cxEachStop)));
    }
    void SetColumnWidth(int cxWidth) { SendMessage(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(cxWidth)); }
    int GetAnchorIndex() const { return static_cast<int>(SendMessage(LB_GETANCHORINDEX)); }
    void SetAnchorIndex(int nIndex) { SendMessage(LB_SETANCHORINDEX, static_cast<WPARAM>(nIndex)); }
    // The nearest item; bOutside tells whether the point lies outside every item.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const
    {
        // The point is in client coordinates. The low word of the reply is the index and the high
        // word the outside flag: 0x00010004 means item 4 is nearest and the point lies outside.
        const LRESULT r = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
        bOutside = static_cast<BOOL>(HIWORD(r));
        return LOWORD(r);
    }
    // Both ends belong to the range. Each is packed into 16 bits, so an index above 65535 can't be
    // named.
    int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
    {
        return static_cast<int>(SendMessage(LB_SELITEMRANGE, static_cast<WPARAM>(bSelect), MAKELONG(nFirstItem, nLastItem)));
    }
    // Lists without data (LBS_NODATA): the number of items.
    int SetCount(int nCount) { return static_cast<int>(SendMessage(LB_SETCOUNT, static_cast<WPARAM>(nCount))); }
    // The files (and with DDL_DIRECTORY the folders) a path with wildcards names.
    int Dir(UINT attr, LPCTSTR lpszWildCard)
    {
        return static_cast<int>(SendMessage(LB_DIR, attr, reinterpret_cast<LPARAM>(lpszWildCard)));
    }
    // A sorted list puts the string in its sorted place, so use the returned index rather than
    // assuming the end.
    int AddString(LPCTSTR lpszItem) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem))); }
    // The items after it move up by one, so delete from the highest index down when removing
    // several. The reply is the number of items left.
    int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex)); }
    // Index -1 appends; unlike AddString, this doesn't sort.
    int InsertString(int nIndex, LPCTSTR lpszItem)
    {
        return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
    }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    // Finds an item that begins with the text, ignoring case. The search starts after nStartAfter
    // and wraps round to the top; -1 searches the whole list.
    int FindString(int nStartAfter, LPCTSTR lpszItem) const
    {
        return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
    }
    // As FindString, but the whole text must match, not just its beginning.
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
    {
        return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
    }
    // Searches like FindString and also selects the item found; without a match the selection
    // stays.
    int SelectString(int nStartAfter, LPCTSTR lpszItem)
    {
        return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
    }

    // Owner-drawn lists.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {}
    // 0 calls any two items equal, so a sorted owner-drawn list without strings needs an override
    // that returns -1, 0 or 1.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) { return 0; }
    // The place for an override to free what SetItemDataPtr stored with the item.
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) {}
    // -1 leaves the key to the list's default action, -2 says the override did everything, and an
    // index applies the default action to that item.
    virtual int VKeyToItem(UINT nKey, UINT nIndex) { return -1; }
    virtual int CharToItem(UINT nKey, UINT nIndex) { return -1; }

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
