// The breadcrumb's item information record: what BCCM_GETITEM, BCCM_SETITEM
// and BCCM_INSERTITEM exchange, and what the visual manager is given when an
// item is drawn. A native struct: pointers and the param are pointer-sized.
#pragma once

#include "Afx.h"
#include "String.h"

// An item of the breadcrumb's tree; the engine checks every handle it is given.
struct BREADCRUMBITEM__;
using HBREADCRUMBITEM = BREADCRUMBITEM__*;

// Which fields of the record are read or written.
#define BCCIF_PARENT 0x01u
#define BCCIF_TEXT 0x02u
#define BCCIF_TOOLTIP 0x04u
#define BCCIF_IMAGE 0x08u
#define BCCIF_DYNAMIC 0x10u
#define BCCIF_PARAM 0x20u
#define BCCIF_ALL 0x3Fu

struct CVizoBreadcrumbItem {
    UINT mask = 0;
    HBREADCRUMBITEM hParent = nullptr;
    // Text buffers: a null pointer asks for the length + 1 in the size field.
    LPWSTR pszText = nullptr;
    int cchTextMax = 0;
    LPWSTR pszTooltip = nullptr;
    int cchTooltipMax = 0;
    int iImage = -1;
    BOOL bDynamic = FALSE;
    LPARAM lParam = 0;
    // Neither read nor written; callers zero it.
    DWORD_PTR reserved = 0;

    // The label, for drawing: empty without a buffer.
    CString GetText() const { return pszText != nullptr ? CString(pszText) : CString(); }
};
