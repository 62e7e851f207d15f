// The taskbar list interfaces, as declared for the system's taskbar. No
// taskbar on this system offers tabs, progress or thumbnail buttons, so no
// class is registered for CLSID_TaskbarList and CoCreateInstance answers
// REGDB_E_CLASSNOTREG: callers keep their fallback. A test may register a
// class of its own with PlatformRegisterComClass (and remove it again) to
// see what the toolkit asks of the taskbar.
#pragma once

#include "Unknown.h"

extern const CLSID CLSID_TaskbarList;
extern const IID IID_ITaskbarList;
extern const IID IID_ITaskbarList2;
extern const IID IID_ITaskbarList3;
extern const IID IID_ITaskbarList4;

// ITaskbarList3::SetProgressState
enum TBPFLAG {
    TBPF_NOPROGRESS = 0,
    TBPF_INDETERMINATE = 0x1,
    TBPF_NORMAL = 0x2,
    TBPF_ERROR = 0x4,
    TBPF_PAUSED = 0x8,
};

// ITaskbarList4::SetTabProperties: whose thumbnail and peek a tab shows.
enum STPFLAG {
    STPF_NONE = 0,
    STPF_USEAPPTHUMBNAILALWAYS = 0x1,
    STPF_USEAPPTHUMBNAILWHENACTIVE = 0x2,
    STPF_USEAPPPEEKALWAYS = 0x4,
    STPF_USEAPPPEEKWHENACTIVE = 0x8,
};

// Thumbnail toolbar buttons (ThumbBarAddButtons).
enum THUMBBUTTONMASK { THB_BITMAP = 0x1, THB_ICON = 0x2, THB_TOOLTIP = 0x4, THB_FLAGS = 0x8 };
enum THUMBBUTTONFLAGS {
    THBF_ENABLED = 0,
    THBF_DISABLED = 0x1,
    THBF_DISMISSONCLICK = 0x2,
    THBF_NOBACKGROUND = 0x4,
    THBF_HIDDEN = 0x8,
    THBF_NONINTERACTIVE = 0x10,
};
struct THUMBBUTTON {
    DWORD dwMask;
    UINT iId;
    UINT iBitmap;
    HICON hIcon;
    WCHAR szTip[260];
    DWORD dwFlags;
};
using LPTHUMBBUTTON = THUMBBUTTON*;

struct ITaskbarList : public IUnknown {
    virtual HRESULT HrInit() = 0;
    virtual HRESULT AddTab(HWND hwnd) = 0;
    virtual HRESULT DeleteTab(HWND hwnd) = 0;
    virtual HRESULT ActivateTab(HWND hwnd) = 0;
    virtual HRESULT SetActiveAlt(HWND hwnd) = 0;
};

struct ITaskbarList2 : public ITaskbarList {
    virtual HRESULT MarkFullscreenWindow(HWND hwnd, BOOL fFullscreen) = 0;
};

struct ITaskbarList3 : public ITaskbarList2 {
    virtual HRESULT SetProgressValue(HWND hwnd, ULONGLONG ullCompleted, ULONGLONG ullTotal) = 0;
    virtual HRESULT SetProgressState(HWND hwnd, TBPFLAG tbpFlags) = 0;
    // A top-level window stands as a tab for a document of the MDI frame.
    virtual HRESULT RegisterTab(HWND hwndTab, HWND hwndMDI) = 0;
    virtual HRESULT UnregisterTab(HWND hwndTab) = 0;
    // Before hwndInsertBefore, or at the end when it is null.
    virtual HRESULT SetTabOrder(HWND hwndTab, HWND hwndInsertBefore) = 0;
    virtual HRESULT SetTabActive(HWND hwndTab, HWND hwndMDI, DWORD dwReserved) = 0;
    virtual HRESULT ThumbBarAddButtons(HWND hwnd, UINT cButtons, LPTHUMBBUTTON pButton) = 0;
    virtual HRESULT ThumbBarUpdateButtons(HWND hwnd, UINT cButtons, LPTHUMBBUTTON pButton) = 0;
    virtual HRESULT ThumbBarSetImageList(HWND hwnd, HIMAGELIST himl) = 0;
    virtual HRESULT SetOverlayIcon(HWND hwnd, HICON hIcon, LPCWSTR pszDescription) = 0;
    virtual HRESULT SetThumbnailTooltip(HWND hwnd, LPCWSTR pszTip) = 0;
    // Client coordinates of hwnd; null: the whole window.
    virtual HRESULT SetThumbnailClip(HWND hwnd, RECT* prcClip) = 0;
};

struct ITaskbarList4 : public ITaskbarList3 {
    virtual HRESULT SetTabProperties(HWND hwndTab, STPFLAG stpFlags) = 0;
};
