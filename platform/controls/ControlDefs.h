// Records and constants of the standard controls that platform/base does
// not carry (scroll-bar and combo-box information records, the owner-draw
// records shared with the class library), and the start-up registration.
#pragma once

#include "WinControls.h"
#include "WinUser.h"

// Registers "Button", "Static", "Edit", "ListBox", "ComboBox", "ScrollBar"
// (and the combo box's drop-down list class) for the calling process. Safe
// to call more than once; answers false only when a class cannot be made.
bool PlatformRegisterStandardControls();

#ifndef LUMBR_SCROLLINFO_DEFINED
#define LUMBR_SCROLLINFO_DEFINED
struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;
#endif

#ifndef LUMBR_COMBOBOXINFO_DEFINED
#define LUMBR_COMBOBOXINFO_DEFINED
struct COMBOBOXINFO {
    DWORD cbSize;
    RECT rcItem;
    RECT rcButton;
    DWORD stateButton;
    HWND hwndCombo;
    HWND hwndItem;
    HWND hwndList;
};
using PCOMBOBOXINFO = COMBOBOXINFO*;
#endif


// Messages and codes missing from the shared control definitions.
#ifndef BCM_SETNOTE
#define BCM_FIRST 0x1600u
#define BCM_SETNOTE (BCM_FIRST + 0x0009u)
#define BCM_GETNOTE (BCM_FIRST + 0x000Au)
#define BCM_GETNOTELENGTH (BCM_FIRST + 0x000Bu)
#define BCM_SETSHIELD (BCM_FIRST + 0x000Cu)
#endif
#ifndef LB_GETLISTBOXINFO
#define LB_GETLISTBOXINFO 0x01B2u
#endif
#ifndef LBN_ERRSPACE
#define LBN_ERRSPACE (-2)
#endif
#ifndef WM_VKEYTOITEM
#define WM_VKEYTOITEM 0x002Eu
#define WM_CHARTOITEM 0x002Fu
#endif
#ifndef WM_DELETEITEM
#define WM_DELETEITEM 0x002Du
#endif
#ifndef WM_COMPAREITEM
#define WM_COMPAREITEM 0x0039u
#endif

// Window scroll bars (SB_HORZ, SB_VERT) and scroll bar controls (SB_CTL).
// The window system reserves the non-client room for WS_HSCROLL and
// WS_VSCROLL; the values live here, with the window.
int SetScrollInfo(HWND hWnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND hWnd, int bar, LPSCROLLINFO info);
int SetScrollPos(HWND hWnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hWnd, int bar);
BOOL SetScrollRange(HWND hWnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hWnd, int bar, LPINT minPos, LPINT maxPos);
BOOL ShowScrollBar(HWND hWnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hWnd, UINT bar, UINT arrows);

// The combo box's parts: its field, button, edit (or itself) and list.
BOOL GetComboBoxInfo(HWND hWndCombo, PCOMBOBOXINFO info);
