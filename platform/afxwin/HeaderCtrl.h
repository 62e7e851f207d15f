// CHeaderCtrl: the "SysHeader32" control (column headings over a list).
#pragma once

#include "HeaderControl.h"
#include "ImageList.h"
#include "Wnd.h"

// The inline methods send one HDM_ message each and add no checks, so a failure shows only in the
// control's own reply.
class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    // Registers the class on first use.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;
    using CWnd::CreateEx;

    int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
    // The caller sets the mask of pHeaderItem first, as it tells the control which fields to fill;
    // for text it also supplies the buffer and its size.
    BOOL GetItem(int nPos, HDITEMW* pHeaderItem) const
    {
        return static_cast<BOOL>(SendMessage(HDM_GETITEMW, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
    }
    BOOL SetItem(int nPos, HDITEMW* pHeaderItem)
    {
        return static_cast<BOOL>(SendMessage(HDM_SETITEMW, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
    }
    // Gives the index of the new item, or -1 on failure; a position past the end appends.
    int InsertItem(int nPos, HDITEMW* phdi)
    {
        return static_cast<int>(SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(phdi)));
    }
    BOOL DeleteItem(int nPos) { return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(nPos))); }
    // Only computes: the control fills in the WINDOWPOS that pHeaderLayout points to, and the
    // caller moves the window.
    BOOL Layout(HDLAYOUT* pHeaderLayout) { return static_cast<BOOL>(SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(pHeaderLayout))); }
    // The caller fills in the point in client coordinates; the control adds the flags and the
    // item.
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo)
    {
        return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(pHeaderHitTestInfo)));
    }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const
    {
        return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
    }
    // Order is the place from left to right, index the item's own number: with item 2 dragged to
    // the front, order 0 gives 2.
    int OrderToIndex(int nOrder) const { return static_cast<int>(SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(nOrder))); }
    BOOL GetOrderArray(LPINT piArray, int iCount = -1) const;
    // Lists item indexes from left to right, so {2, 0, 1} shows item 2 first.
    BOOL SetOrderArray(int iCount, LPINT piArray)
    {
        return static_cast<BOOL>(SendMessage(HDM_SETORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
    }
    // TRUE tells the control that the last argument packs a point; the overload below sends FALSE
    // with a divider index.
    int SetHotDivider(CPoint pt) { return static_cast<int>(SendMessage(HDM_SETHOTDIVIDER, TRUE, MAKELPARAM(pt.x, pt.y))); }
    int SetHotDivider(int nIndex) { return static_cast<int>(SendMessage(HDM_SETHOTDIVIDER, FALSE, nIndex)); }
    // Gives null when the control has no list, and a temporary wrapper when no object on this
    // thread has attached it.
    CImageList* GetImageList() const { return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST))); }
    // Returns the list that was set before; a null argument removes the images.
    CImageList* SetImageList(CImageList* pImageList)
    {
        return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
            SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr))));
    }
    int SetBitmapMargin(int nWidth) { return static_cast<int>(SendMessage(HDM_SETBITMAPMARGIN, static_cast<WPARAM>(nWidth))); }
    int GetBitmapMargin() const { return static_cast<int>(SendMessage(HDM_GETBITMAPMARGIN)); }
    int SetFilterChangeTimeout(DWORD dwTimeOut) { return static_cast<int>(SendMessage(HDM_SETFILTERCHANGETIMEOUT, 0, dwTimeOut)); }
    int EditFilter(int nColumn, BOOL bDiscardChanges)
    {
        // The flag travels in the low word, and the high word stays 0.
        return static_cast<int>(SendMessage(HDM_EDITFILTER, static_cast<WPARAM>(nColumn), MAKELPARAM(bDiscardChanges, 0)));
    }
    BOOL ClearFilter(int nColumn) { return static_cast<BOOL>(SendMessage(HDM_CLEARFILTER, static_cast<WPARAM>(nColumn))); }
    // Column -1 stands for all filters at once.
    BOOL ClearAllFilters() { return static_cast<BOOL>(SendMessage(HDM_CLEARFILTER, static_cast<WPARAM>(-1))); }
    int GetFocusedItem() const { return static_cast<int>(SendMessage(HDM_GETFOCUSEDITEM)); }
    // The index goes in the last argument here, not in the first as in most item messages.
    BOOL SetFocusedItem(int iItem) { return static_cast<BOOL>(SendMessage(HDM_SETFOCUSEDITEM, 0, iItem)); }

    // Owner-drawn items (HDF_OWNERDRAW) come here from WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
