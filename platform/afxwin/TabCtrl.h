// CTabCtrl: the "SysTabControl32" control (tabs over a display area).
#pragma once

#include "ImageList.h"
#include "TabControl.h"
#include "Wnd.h"

// Apart from Create, each method is a thin wrapper that sends the window a TCM_ message and
// converts the answer. The class declares no fields of its own: tabs, selection and image list
// live in the control, so the window must exist before these calls mean anything.
class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    // Registers the class on first use.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    // The caller sets mask first to say which fields it wants; for TCIF_TEXT it must also supply
    // pszText and cchTextMax.
    BOOL GetItem(int nItem, TCITEMW* pTabCtrlItem) const
    {
        return static_cast<BOOL>(SendMessage(TCM_GETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    BOOL SetItem(int nItem, TCITEMW* pTabCtrlItem)
    {
        return static_cast<BOOL>(SendMessage(TCM_SETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    LONG InsertItem(int nItem, TCITEMW* pTabCtrlItem)
    {
        return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    // Returns the new tab's index, or -1 on failure. The default nImage of -1 means a tab without
    // an image.
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage = -1)
    {
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = const_cast<LPTSTR>(lpszItem);
        item.iImage = nImage;
        return InsertItem(nItem, &item);
    }
    // Only the fields named in nMask count, so lParam is ignored unless TCIF_PARAM is set.
    LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam)
    {
        TCITEMW item{};
        item.mask = nMask;
        item.pszText = const_cast<LPTSTR>(lpszItem);
        item.iImage = nImage;
        item.lParam = lParam;
        return InsertItem(nItem, &item);
    }
    BOOL DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(nItem))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    // Returns the previously selected index, or -1. The control sends no TCN_SELCHANGE for this
    // message, so the caller must switch pages itself.
    int SetCurSel(int nItem) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem))); }
    int GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }
    // Without TCS_BUTTONS this also selects the tab and notifies the parent, unlike SetCurSel.
    void SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(nItem)); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const
    {
        return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
    }
    // Converts in place: TRUE turns a display area into the window rectangle around it, FALSE does
    // the reverse.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect)); }
    int HitTest(TCHITTESTINFO* pHitTestInfo) const
    {
        return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
    }
    CImageList* GetImageList() const
    {
        return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST)));
    }
    // Null removes the list. The control does not destroy a list it was given, so the caller must
    // keep it alive while in use and free it afterwards.
    CImageList* SetImageList(CImageList* pImageList)
    {
        return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
            SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr))));
    }
    // The control renumbers the image indexes of the tabs, so the others keep their pictures.
    void RemoveImage(int nImage) { SendMessage(TCM_REMOVEIMAGE, static_cast<WPARAM>(nImage)); }
    int GetRowCount() const { return static_cast<int>(SendMessage(TCM_GETROWCOUNT)); }
    CSize SetItemSize(CSize size)
    {
        // Width travels in the low word and height in the high word: 96 by 24 becomes 0x00180060.
        // The previous size comes back packed the same way.
        const LRESULT r = SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
        return CSize(LOWORD(r), HIWORD(r));
    }
    void SetPadding(CSize size) { SendMessage(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
    int SetMinTabWidth(int cx) { return static_cast<int>(SendMessage(TCM_SETMINTABWIDTH, 0, cx)); }
    BOOL HighlightItem(int idItem, BOOL fHighlight = TRUE)
    {
        return static_cast<BOOL>(SendMessage(TCM_HIGHLIGHTITEM, static_cast<WPARAM>(idItem), MAKELPARAM(fHighlight, 0)));
    }
    void DeselectAll(BOOL fExcludeFocus) { SendMessage(TCM_DESELECTALL, static_cast<WPARAM>(fExcludeFocus)); }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(TCM_GETEXTENDEDSTYLE)); }
    // The style comes first and the mask second, the reverse of CTreeCtrl. A mask of 0 applies
    // dwNewStyle as a whole.
    DWORD SetExtendedStyle(DWORD dwNewStyle, DWORD dwExMask = 0)
    {
        return static_cast<DWORD>(SendMessage(TCM_SETEXTENDEDSTYLE, dwExMask, dwNewStyle));
    }
};
