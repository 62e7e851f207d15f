// The records of the tree view, list view and header protocols, and of
// their custom-draw notifications, laid out as the callers fill them.
#pragma once

#include "ControlDefs.h"

#define WC_TREEVIEWW L"SysTreeView32"
#define WC_LISTVIEWW L"SysListView32"
#define WC_HEADERW L"SysHeader32"
#define WC_TREEVIEW WC_TREEVIEWW
#define WC_LISTVIEW WC_LISTVIEWW
#define WC_HEADER WC_HEADERW

#ifndef LPSTR_TEXTCALLBACKW
// This is the pointer value -1 and not a string, so compare a pszText with it before reading
// through the pointer.
#define LPSTR_TEXTCALLBACKW (reinterpret_cast<LPWSTR>(static_cast<INT_PTR>(-1)))
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKW
#endif
#ifndef I_IMAGECALLBACK
// Both values are negative, so neither can be taken for an image list index: -1 asks the owner for
// the image, -2 says there is none.
#define I_IMAGECALLBACK (-1)
#define I_IMAGENONE (-2)
#endif

// hdr has to stay the first member, here and in the other notification records that hold one:
// WM_NOTIFY passes one pointer, which the receiver reads as NMHDR to learn the code and then casts
// to the full record.
struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    DWORD_PTR dwItemSpec;
    UINT uItemState;
    LPARAM lItemlParam;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iSubItem;
    DWORD dwItemType;
    COLORREF clrFace;
    int iIconEffect;
    int iIconPhase;
    int iPartId;
    int iStateId;
    RECT rcText;
    UINT uAlign;
};
using LPNMLVCUSTOMDRAW = NMLVCUSTOMDRAW*;

struct NMTVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iLevel;
};
using LPNMTVCUSTOMDRAW = NMTVCUSTOMDRAW*;

// ---- Tree view ----
struct TVITEMW {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    // Limits a change to the bits it names. In a tree, state 0x2000 with mask 0xF000 picks state
    // image 2 (0x2000 >> 12) and leaves selection and expansion alone.
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
// The members up to lParam repeat TVITEMW in order and type. Keep both in step, as TVINSERTSTRUCTW
// overlays them.
struct TVITEMEXW {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
    int iIntegral;
    UINT uStateEx;
    HWND hwnd;
    int iExpandedImage;
    int iReserved;
};
using TVITEM = TVITEMW;
using TV_ITEM = TVITEMW;
using LPTVITEM = TVITEMW*;
using TVITEMEX = TVITEMEXW;
using LPTVITEMEX = TVITEMEXW*;

struct TVINSERTSTRUCTW {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    // Both members begin at the same address, so mask and the common fields read the same through
    // either; touch the fields after lParam only when mask announces them, since a caller may have
    // filled just item.
    union {
        TVITEMEXW itemex;
        TVITEMW item;
    };
};
using TVINSERTSTRUCT = TVINSERTSTRUCTW;
using TV_INSERTSTRUCT = TVINSERTSTRUCTW;
using LPTVINSERTSTRUCT = TVINSERTSTRUCTW*;

struct NMTREEVIEWW {
    NMHDR hdr;
    UINT action;
    // Which of the two items is filled depends on hdr.code: a selection change uses both, other
    // notifications may fill just one.
    TVITEMW itemOld;
    TVITEMW itemNew;
    POINT ptDrag;
};
using NMTREEVIEW = NMTREEVIEWW;
using NM_TREEVIEW = NMTREEVIEWW;
using LPNMTREEVIEW = NMTREEVIEWW*;

struct NMTVDISPINFOW {
    NMHDR hdr;
    // Travels both ways: mask says what is wanted, and the handler writes the answer into the same
    // item.
    TVITEMW item;
};
using NMTVDISPINFO = NMTVDISPINFOW;
using TV_DISPINFO = NMTVDISPINFOW;
using LPNMTVDISPINFO = NMTVDISPINFOW*;

struct NMTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
using LPNMTVKEYDOWN = NMTVKEYDOWN*;

// TVN_SINGLEEXPAND answers.
#define TVNRET_DEFAULT 0
#define TVNRET_SKIPOLD 1
#define TVNRET_SKIPNEW 2
// NMLVGETINFOTIPW::dwFlags: the label shows whole, pszText starts empty.
#define LVGIT_UNFOLDED 0x0001u

struct NMTVGETINFOTIPW {
    NMHDR hdr;
    LPWSTR pszText;
    int cchTextMax;
    HTREEITEM hItem;
    LPARAM lParam;
};
using NMTVGETINFOTIP = NMTVGETINFOTIPW;
using LPNMTVGETINFOTIP = NMTVGETINFOTIPW*;

struct TVHITTESTINFO {
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
};
using LPTVHITTESTINFO = TVHITTESTINFO*;
using TV_HITTESTINFO = TVHITTESTINFO;

using PFNTVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
struct TVSORTCB {
    HTREEITEM hParent;
    PFNTVCOMPARE lpfnCompare;
    // Handed unchanged to lpfnCompare as lParamSort; its first two arguments are the lParam values
    // of the items, not their handles.
    LPARAM lParam;
};
using LPTVSORTCB = TVSORTCB*;

// ---- List view ----
struct LVITEMW {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
    int iGroupId;
    UINT cColumns;
    UINT* puColumns;
    int* piColFmt;
    int iGroup;
};
using LVITEM = LVITEMW;
using LV_ITEM = LVITEMW;
using LPLVITEM = LVITEMW*;

struct LVCOLUMNW {
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    // Place from left to right on screen, which can differ from iSubItem, the index of the data
    // shown.
    int iOrder;
    int cxMin;
    int cxDefault;
    int cxIdeal;
};
using LVCOLUMN = LVCOLUMNW;
using LV_COLUMN = LVCOLUMNW;
using LPLVCOLUMN = LVCOLUMNW*;

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    // uNewState & ~uOldState gives the bits just switched on: old 1 (focused) and new 3 (focused
    // and selected) leave 2, selected.
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using NM_LISTVIEW = NMLISTVIEW;
using LPNMLISTVIEW = NMLISTVIEW*;

// Repeats NMLISTVIEW up to lParam, so code that needs no uKeyFlags may read it as one.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

struct NMLVDISPINFOW {
    NMHDR hdr;
    LVITEMW item;
};
using NMLVDISPINFO = NMLVDISPINFOW;
using LV_DISPINFO = NMLVDISPINFOW;
using LPNMLVDISPINFO = NMLVDISPINFOW*;

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
using LPNMLVKEYDOWN = NMLVKEYDOWN*;

struct NMLVCACHEHINT {
    NMHDR hdr;
    // Both ends belong to the range: 10 to 19 is ten rows.
    int iFrom;
    int iTo;
};
using LPNMLVCACHEHINT = NMLVCACHEHINT*;

struct LVFINDINFOW {
    UINT flags;
    LPCWSTR psz;
    LPARAM lParam;
    POINT pt;
    UINT vkDirection;
};
using LVFINDINFO = LVFINDINFOW;

struct NMLVFINDITEMW {
    NMHDR hdr;
    int iStart;
    LVFINDINFOW lvfi;
};
using NMLVFINDITEM = NMLVFINDITEMW;
using LPNMLVFINDITEM = NMLVFINDITEMW*;

struct NMLVGETINFOTIPW {
    NMHDR hdr;
    DWORD dwFlags;
    LPWSTR pszText;
    int cchTextMax;
    int iItem;
    int iSubItem;
    LPARAM lParam;
};
using NMLVGETINFOTIP = NMLVGETINFOTIPW;
using LPNMLVGETINFOTIP = NMLVGETINFOTIPW*;

struct NMLVODSTATECHANGE {
    NMHDR hdr;
    int iFrom;
    int iTo;
    UINT uNewState;
    UINT uOldState;
};

struct NMLVSCROLL {
    NMHDR hdr;
    int dx;
    int dy;
};

struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
    int iGroup;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;
using LV_HITTESTINFO = LVHITTESTINFO;

using PFNLVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

// ---- Header ----
struct HDITEMW {
    UINT mask;
    int cxy;
    LPWSTR pszText;
    HBITMAP hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
    int iImage;
    int iOrder;
    UINT type;
    void* pvFilter;
    UINT state;
};
using HDITEM = HDITEMW;
using HD_ITEM = HDITEMW;
using LPHDITEM = HDITEMW*;

struct HD_TEXTFILTERW {
    LPWSTR pszText;
    INT cchTextMax;
};
using HD_TEXTFILTER = HD_TEXTFILTERW;

struct HDLAYOUT {
    // The area offered to the header; the header writes its own place to pwpos and takes its
    // height off the top of this rectangle.
    RECT* prc;
    WINDOWPOS* pwpos;
};
using HD_LAYOUT = HDLAYOUT;
using LPHDLAYOUT = HDLAYOUT*;

struct HDHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
};
using HD_HITTESTINFO = HDHITTESTINFO;
using LPHDHITTESTINFO = HDHITTESTINFO*;

struct NMHEADERW {
    NMHDR hdr;
    int iItem;
    int iButton;
    // May be null for notifications that carry no item data.
    HDITEMW* pitem;
};
using NMHEADER = NMHEADERW;
using HD_NOTIFY = NMHEADERW;
using LPNMHEADER = NMHEADERW*;

// HDN_GETDISPINFOW: the owner fills in an item given LPSTR_TEXTCALLBACKW;
// HDI_DI_SETITEM in its answer's mask makes the header keep the text.
struct NMHDDISPINFOW {
    NMHDR hdr;
    int iItem;
    UINT mask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
using NMHDDISPINFO = NMHDDISPINFOW;
using LPNMHDDISPINFOW = NMHDDISPINFOW*;

struct NMHDFILTERBTNCLICK {
    NMHDR hdr;
    INT iItem;
    RECT rc;
};

// Registration of the three classes (also done by
// PlatformRegisterStandardControls).
bool PlatformRegisterTreeListControls();
