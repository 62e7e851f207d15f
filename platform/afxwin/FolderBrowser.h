// The shell's folder browser: the file dialog in folder mode. Its caption is
// the caller's title; BIF_EDITBOX adds the path field (typed paths may start
// with "~"), BIF_NEWDIALOGSTYLE the "Make New Folder" button (unless
// BIF_NONEWFOLDERBUTTON). The chosen folder comes back as an item-id list:
// Computer and one id per path component (ItemIdList.h), allocated through
// the shell's allocator, read with SHGetPathFromIDListW and freed with the
// allocator's Free (or CoTaskMemFree, ILFree).
#pragma once

#include "ComBase.h"
#include "ItemIdList.h"
#include "Unknown.h"
#include "WinShellDefs.h"
#include "WinTypes.h"

// hwnd is the browser; messages: BFFM_INITIALIZED (once it shows; the
// callback may send BFFM_SETSELECTIONW, BFFM_SETOKTEXT, BFFM_ENABLEOK) and
// BFFM_SELCHANGED (lParam: the folder shown, an item-id list valid during
// the call).
using BFFCALLBACK = int (*)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

struct BROWSEINFOW {
    HWND hwndOwner;
    PCIDLIST_ABSOLUTE pidlRoot; // the highest folder shown; null: the whole file system
    LPWSTR pszDisplayName;      // out: the chosen folder's name, MAX_PATH characters
    LPCWSTR lpszTitle;          // the browser's caption
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
};
using LPBROWSEINFOW = BROWSEINFOW*;

// The shell's task allocator.
struct IMalloc : public IUnknown {
    virtual void* Alloc(SIZE_T cb) = 0;
    virtual void* Realloc(void* pv, SIZE_T cb) = 0;
    virtual void Free(void* pv) = 0;
    virtual SIZE_T GetSize(void* pv) = 0;
    virtual int DidAlloc(void* pv) = 0;
    virtual void HeapMinimize() = 0;
};
using LPMALLOC = IMalloc*;
extern const IID IID_IMalloc;

// The chosen folder's item-id list, or null when cancelled.
PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW lpbi);
// The process's allocator (one object; Release does not free it).
HRESULT SHGetMalloc(IMalloc** ppMalloc);
