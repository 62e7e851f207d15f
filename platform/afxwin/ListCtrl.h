// CListCtrl: the "SysListView32" control (items with sub-items in icon,
// small icon, list, report and tile views).
#pragma once

#include "HeaderCtrl.h"
#include "ImageList.h"
#include "ListViewControl.h"
#include "Wnd.h"

// Declared only, as pointers are enough here. The casts to these types need the full classes, so
// the methods that return them are defined in the .cpp; GetHeaderCtrl can be inline because
// HeaderCtrl.h is included.
class CEdit;
class CToolTipCtrl;

// A thin layer that adds no data fields: getters ask the control each time, so nothing here can go
// stale. Item and column indexes count from 0, and the methods returning an index use -1 for
// "none" or failure.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    // Registers the class on first use.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Create ends here. The using lines that follow keep the base class overloads visible, which
    // the two declarations would otherwise hide.
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;
    using CWnd::CreateEx;

    // Items.
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    // In an LVS_OWNERDATA list this sets the number of rows; in an ordinary list it only reserves
    // room and adds no items.
    BOOL SetItemCount(int nItems) { return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(nItems))); }
    // The flags matter for LVS_OWNERDATA lists. The default keeps the control from repainting
    // everything when only the count changes.
    BOOL SetItemCountEx(int iCount, DWORD dwFlags = LVSICF_NOINVALIDATEALL)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(iCount), dwFlags));
    }
    // All insert overloads end here. The result is the index the item really got, which in a
    // sorted list can differ from iItem, or -1.
    int InsertItem(const LVITEMW* pItem) { return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pItem))); }
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    // Later items move down by one: after deleting item 3, the old item 4 is item 3. Loops that
    // delete several should run from the highest index.
    BOOL DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    // The caller sets mask, iItem and iSubItem first, and for text also pszText and cchTextMax.
    // The control may point pszText at its own text instead of filling the buffer, so read the
    // text through the record afterwards.
    BOOL GetItem(LVITEMW* pItem) const { return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem))); }
    BOOL SetItem(const LVITEMW* pItem) { return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem))); }
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask, LPARAM lParam);
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    // Bits not asked for in nMask come back as 0.
    UINT GetItemState(int nItem, UINT nMask) const
    {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
    }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // Passing -1 as nItem applies the change to all items, for example to clear the selection.
    BOOL SetItemState(int nItem, LVITEMW* pItem)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pItem)));
    }
    BOOL GetCheck(int nItem) const { return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) > 0; }
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE)
    {
        // The check box is a state image: image 2 is checked (0x2000), image 1 unchecked (0x1000).
        // The mask confines the change to those bits, leaving selection and focus alone.
        return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2u : 1u), LVIS_STATEIMAGEMASK);
    }
    int GetNextItem(int nItem, int nFlags) const
    {
        // The search begins after nItem, so -1 includes item 0. Only the low 16 bits of nFlags are
        // sent.
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
    }
    POSITION GetFirstSelectedItemPosition() const
    {
        // A position is the index plus one, so item 0 gives 1 and "nothing selected" (-1) gives
        // null, which ends a loop.
        return reinterpret_cast<POSITION>(static_cast<INT_PTR>(1 + GetNextItem(-1, LVNI_SELECTED)));
    }
    int GetNextSelectedItem(POSITION& pos) const
    {
        // Returns the item pos stands for and moves pos to the next one. With items 2 and 5
        // selected, pos starts at 3; the first call returns 2 and sets 6, the second returns 5 and
        // sets null. Test pos before each call: null gives -1 and starts over.
        const int n = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
        pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(1 + GetNextItem(n, LVNI_SELECTED)));
        return n;
    }
    UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    int GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
    // The index goes in lParam here, unlike SetHotItem; the old mark is returned.
    int SetSelectionMark(int iIndex) { return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, iIndex)); }
    int GetHotItem() const { return static_cast<int>(SendMessage(LVM_GETHOTITEM)); }
    int SetHotItem(int iIndex) { return static_cast<int>(SendMessage(LVM_SETHOTITEM, static_cast<WPARAM>(iIndex))); }
    // nStart itself is left out of the search, so -1 begins at item 0, and passing the last hit
    // finds the next one.
    int FindItem(LVFINDINFOW* pFindInfo, int nStart = -1) const
    {
        return static_cast<int>(SendMessage(LVM_FINDITEMW, static_cast<WPARAM>(nStart), reinterpret_cast<LPARAM>(pFindInfo)));
    }
    BOOL Update(int nItem) { return static_cast<BOOL>(SendMessage(LVM_UPDATE, static_cast<WPARAM>(nItem))); }
    // Only marks the rows, both ends included; they are painted with the next WM_PAINT, or at once
    // after UpdateWindow.
    BOOL RedrawItems(int nFirst, int nLast)
    {
        return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast));
    }
    // pfnCompare receives the lParam values of two items, so each item needs useful item data.
    // dwData is handed to it as third argument. Indexes held from before the sort no longer fit.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
    {
        return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
    }
    // As SortItems, but pfnCompare receives the current indexes of the two items, so it can
    // compare by text when the item data is of no use.
    BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
    {
        return static_cast<BOOL>(SendMessage(LVM_SORTITEMSEX, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
    }

    // Columns.
    int InsertColumn(int nCol, const LVCOLUMNW* pColumn)
    {
        return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
    }
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol))); }
    BOOL GetColumn(int nCol, LVCOLUMNW* pColumn) const
    {
        // pColumn->mask, set by the caller, selects what is filled in; for text pszText and
        // cchTextMax are needed as well.
        return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
    }
    BOOL SetColumn(int nCol, const LVCOLUMNW* pColumn)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
    }
    int GetColumnWidth(int nCol) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol))); }
    BOOL SetColumnWidth(int nCol, int cx)
    {
        // cx travels in the low word, so 16 bits reach the control: 70000 would arrive as 4464.
        // The special value LVSCW_AUTOSIZE (-1) goes as 0xFFFF.
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
    }
    BOOL GetColumnOrderArray(LPINT piArray, int iCount = -1) const;
    // Takes the count first, the reverse of GetColumnOrderArray. Entry k names the column shown at
    // place k from the left: {2, 0, 1} puts column 2 in front.
    BOOL SetColumnOrderArray(int iCount, LPINT piArray)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
    }
    CHeaderCtrl* GetHeaderCtrl() const
    {
        // The header belongs to the control. GetColumnOrderArray allows for a null result.
        return static_cast<CHeaderCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
    }
    int GetSelectedColumn() const { return static_cast<int>(SendMessage(LVM_GETSELECTEDCOLUMN)); }
    void SetSelectedColumn(int iCol) { SendMessage(LVM_SETSELECTEDCOLUMN, static_cast<WPARAM>(iCol)); }

    // Geometry.
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const
    {
        return static_cast<BOOL>(SendMessage(LVM_GETITEMPOSITION, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpPoint)));
    }
    BOOL SetItemPosition(int nItem, POINT pt)
    {
        // The 32-bit form of the message takes a pointer to the point, so large coordinates aren't
        // cut to 16 bits. The local copy is enough, as SendMessage returns only when the control
        // is done.
        return static_cast<BOOL>(SendMessage(LVM_SETITEMPOSITION32, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&pt)));
    }
    int HitTest(LVHITTESTINFO* pHitTestInfo) const
    {
        // The caller sets pt in client coordinates; the control fills in flags and iItem.
        return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
    }
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* pInfo)
    {
        // Also fills in iSubItem, so it can tell which column of a row was hit.
        return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(pInfo)));
    }
    BOOL GetViewRect(LPRECT lpRect) const
    {
        return static_cast<BOOL>(SendMessage(LVM_GETVIEWRECT, 0, reinterpret_cast<LPARAM>(lpRect)));
    }
    BOOL GetOrigin(LPPOINT lpPoint) const { return static_cast<BOOL>(SendMessage(LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(lpPoint))); }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
    // Counts only rows that fit completely in list and report view; in the icon views it is the
    // number of all items.
    int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
    // With bPartialOK TRUE an item that already shows in part is left where it is.
    BOOL EnsureVisible(int nItem, BOOL bPartialOK)
    {
        return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), MAKELPARAM(bPartialOK, 0)));
    }
    BOOL IsItemVisible(int index) const { return static_cast<BOOL>(SendMessage(LVM_ISITEMVISIBLE, static_cast<WPARAM>(index))); }
    // The size is a distance from the current position, not a target.
    BOOL Scroll(CSize size) { return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy)); }
    BOOL Arrange(UINT nCode) { return static_cast<BOOL>(SendMessage(LVM_ARRANGE, nCode)); }
    CSize SetIconSpacing(int cx, int cy)
    {
        // The answer is the previous spacing, packed with the width in the low word and the height
        // in the high word.
        const DWORD r = static_cast<DWORD>(SendMessage(LVM_SETICONSPACING, 0, MAKELPARAM(cx, cy)));
        return CSize(LOWORD(r), HIWORD(r));
    }
    int GetStringWidth(LPCTSTR lpsz) const
    {
        // Measures the text alone; a column made to fit it needs some padding on top.
        return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(lpsz)));
    }

    // Looks.
    CImageList* GetImageList(int nImageList) const
    {
        return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList))));
    }
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
    BOOL SetBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, cr)); }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
    BOOL SetTextColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, cr)); }
    COLORREF GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }
    BOOL SetTextBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, cr)); }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    DWORD SetExtendedStyle(DWORD dwNewStyle)
    {
        // The mask in wParam is 0, so dwNewStyle replaces the whole set. To add one bit, combine
        // it with GetExtendedStyle() first. The previous set is returned.
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle));
    }
    DWORD GetView() const { return static_cast<DWORD>(SendMessage(LVM_GETVIEW)); }
    // Returns 1 on success and -1 on failure, so a plain test for non-zero doesn't tell them
    // apart.
    int SetView(int iView) { return static_cast<int>(SendMessage(LVM_SETVIEW, static_cast<WPARAM>(iView))); }
    UINT GetCallbackMask() const { return static_cast<UINT>(SendMessage(LVM_GETCALLBACKMASK)); }
    // The bits in nMask are kept by the application: the control asks for them with
    // LVN_GETDISPINFO instead of storing them.
    BOOL SetCallbackMask(UINT nMask) { return static_cast<BOOL>(SendMessage(LVM_SETCALLBACKMASK, nMask)); }
    CToolTipCtrl* GetToolTips() const;

    // Label editing.
    CEdit* EditLabel(int nItem);
    CEdit* GetEditControl() const;
    void CancelEditLabel() { SendMessage(LVM_CANCELEDITLABEL); }

    // Owner-drawn rows (LVS_OWNERDRAWFIXED) come here from WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
