// The window system's structures and calls, under the names the code is
// written against. Constants come from platform/base (WinMessages.h,
// WinStyles.h, ...); the few missing there are defined here.
#pragma once

#include <string>

#include "WinGdiDefs.h"
#include "WinKeys.h"
#include "WinMessages.h"
#include "WinMetrics.h"
#include "WinStyles.h"
#include "WinTypes.h"
#include "WinUserDefs.h"
#include "GlobalMemory.h"
#include "MessageBox.h"
#include "ShellApi.h"

#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#endif
using PDWORD_PTR = DWORD_PTR*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
using HOOKPROC = LRESULT (*)(int, WPARAM, LPARAM);
using PROPENUMPROCW = BOOL (*)(HWND, LPCWSTR, HANDLE);

#ifndef CW_USEDEFAULT
#define CW_USEDEFAULT (static_cast<int>(0x80000000))
#endif
#ifndef SWP_NOCLIENTSIZE
// Set in WM_WINDOWPOSCHANGED when the client area kept its size / origin.
#define SWP_NOCLIENTSIZE 0x0800u
#define SWP_NOCLIENTMOVE 0x1000u
#endif
#ifndef HCBT_MOVESIZE
#define HCBT_MOVESIZE 0
#define HCBT_MINMAX 1
#define HCBT_QS 2
#define HCBT_CREATEWND 3
#define HCBT_DESTROYWND 4
#define HCBT_ACTIVATE 5
#define HCBT_CLICKSKIPPED 6
#define HCBT_KEYSKIPPED 7
#define HCBT_SYSCOMMAND 8
#define HCBT_SETFOCUS 9
#endif
#ifndef HC_NOREMOVE
#define HC_NOREMOVE 3
#endif
#ifndef WH_MSGFILTER
#define WH_MSGFILTER (-1)
#endif
#ifndef TME_HOVER
#define TME_HOVER 0x00000001u
#define TME_LEAVE 0x00000002u
#define TME_NONCLIENT 0x00000010u
#define TME_QUERY 0x40000000u
#define TME_CANCEL 0x80000000u
#define HOVER_DEFAULT 0xFFFFFFFFu
#endif
#ifndef WAIT_IO_COMPLETION
#define WAIT_IO_COMPLETION 0x000000C0u
#endif
#ifndef GWL_WNDEXTRA_FIRST
#define GWL_WNDEXTRA_FIRST 0
#endif
#ifndef GCW_ATOM
#define GCW_ATOM (-32)
#endif
#ifndef WF_STAYACTIVE
#define WF_STAYACTIVE 0x20
#endif
#ifndef MSGF_DIALOGBOX
#define MSGF_DIALOGBOX 0
#define MSGF_MENU 2
#endif
#ifndef CWP_ALL
#define CWP_ALL 0x0000u
#define CWP_SKIPINVISIBLE 0x0001u
#define CWP_SKIPDISABLED 0x0002u
#define CWP_SKIPTRANSPARENT 0x0004u
#endif
#ifndef MFS_CHECKED
#define MFS_CHECKED 0x00000008u
#endif

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
    DWORD lPrivate; // the character a key message produces, for TranslateMessage
};
using LPMSG = MSG*;
using PMSG = MSG*;

struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};
struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};
using WNDCLASSEX = WNDCLASSEXW;
using WNDCLASS = WNDCLASSW;
using LPWNDCLASSW = WNDCLASSW*;
using LPWNDCLASSEXW = WNDCLASSEXW*;

struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};
using CREATESTRUCT = CREATESTRUCTW;
using LPCREATESTRUCTW = CREATESTRUCTW*;
using LPCREATESTRUCT = CREATESTRUCTW*;

struct CBT_CREATEWNDW {
    CREATESTRUCTW* lpcs;
    HWND hwndInsertAfter;
};
struct CBTACTIVATESTRUCT {
    BOOL fMouse;
    HWND hWndActive;
};

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
using LPWINDOWPOS = WINDOWPOS*;
using PWINDOWPOS = WINDOWPOS*;

struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    PWINDOWPOS lppos;
};
using LPNCCALCSIZE_PARAMS = NCCALCSIZE_PARAMS*;

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
using LPMINMAXINFO = MINMAXINFO*;

struct STYLESTRUCT {
    DWORD styleOld;
    DWORD styleNew;
};
using LPSTYLESTRUCT = STYLESTRUCT*;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

struct MOUSEHOOKSTRUCT {
    POINT pt;
    HWND hwnd;
    UINT wHitTestCode;
    ULONG_PTR dwExtraInfo;
};
struct CWPSTRUCT {
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};
struct CWPRETSTRUCT {
    LRESULT lResult;
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};

struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
using LPACCEL = ACCEL*;

struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};
struct MONITORINFOEXW : MONITORINFO {
    WCHAR szDevice[32];
};
using LPMONITORINFO = MONITORINFO*;
using MONITORENUMPROC = BOOL (*)(HMONITOR, HDC, LPRECT, LPARAM);

struct MENUITEMINFOW {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPWSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
};
using MENUITEMINFO = MENUITEMINFOW;
using LPMENUITEMINFOW = MENUITEMINFOW*;
using LPCMENUITEMINFOW = const MENUITEMINFOW*;

struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
};

#ifndef CCHILDREN_TITLEBAR
#define CCHILDREN_TITLEBAR 5
#endif
// Answer of WM_GETTITLEBARINFOEX: the caption and its buttons (screen
// coordinates); index 2 minimise, 3 maximise, 5 close.
struct TITLEBARINFOEX {
    DWORD cbSize;
    RECT rcTitleBar;
    DWORD rgstate[CCHILDREN_TITLEBAR + 1];
    RECT rgrect[CCHILDREN_TITLEBAR + 1];
};

struct FLASHWINFO {
    UINT cbSize;
    HWND hwnd;
    DWORD dwFlags;
    UINT uCount;
    DWORD dwTimeout;
};

// The header of every WM_NOTIFY record.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
// NM_KEYDOWN's record: the virtual key and the key message's flags.
struct NMKEY {
    NMHDR hdr;
    UINT nVKey;
    UINT uFlags;
};

using LPNMHDR = NMHDR*;

// Owner-drawn controls and menus: what the parent is asked to measure, draw,
// compare and delete. The guard lets the class library's headers test for it.
#define LUMBR_OWNERDRAW_DEFINED
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
struct DELETEITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    HWND hwndItem;
    ULONG_PTR itemData;
};
struct COMPAREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    HWND hwndItem;
    UINT itemID1;
    ULONG_PTR itemData1;
    UINT itemID2;
    ULONG_PTR itemData2;
    DWORD dwLocaleId;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;
using LPDELETEITEMSTRUCT = DELETEITEMSTRUCT*;
using LPCOMPAREITEMSTRUCT = COMPAREITEMSTRUCT*;

struct NONCLIENTMETRICSW {
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
    int iPaddedBorderWidth;
};
struct HIGHCONTRASTW {
    UINT cbSize;
    DWORD dwFlags;
    LPWSTR lpszDefaultScheme;
};

// Window classes
ATOM RegisterClassExW(const WNDCLASSEXW* wc);
ATOM RegisterClassW(const WNDCLASSW* wc);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE hInstance);
BOOL GetClassInfoExW(HINSTANCE hInstance, LPCWSTR className, WNDCLASSEXW* wc);
BOOL GetClassInfoW(HINSTANCE hInstance, LPCWSTR className, WNDCLASSW* wc);
int GetClassNameW(HWND hWnd, LPWSTR buffer, int cchMax);
ULONG_PTR GetClassLongPtrW(HWND hWnd, int index);
ULONG_PTR SetClassLongPtrW(HWND hWnd, int index, LONG_PTR value);
DWORD GetClassLongW(HWND hWnd, int index);
DWORD SetClassLongW(HWND hWnd, int index, LONG value);

// Windows
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int cx, int cy,
                     HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID param);
inline HWND CreateWindowW(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int cx, int cy, HWND parent,
                          HMENU menu, HINSTANCE instance, LPVOID param)
{
    return CreateWindowExW(0, className, windowName, style, x, y, cx, cy, parent, menu, instance, param);
}
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
BOOL IsChild(HWND hWndParent, HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL enable);
BOOL ShowWindow(HWND hWnd, int cmdShow);
BOOL ShowWindowAsync(HWND hWnd, int cmdShow); // queued for the window's thread
BOOL CloseWindow(HWND hWnd);
BOOL ShowOwnedPopups(HWND hWnd, BOOL show);
LONG GetWindowLongW(HWND hWnd, int index);
LONG SetWindowLongW(HWND hWnd, int index, LONG value);
LONG_PTR GetWindowLongPtrW(HWND hWnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hWnd, int index, LONG_PTR value);
int GetWindowTextW(HWND hWnd, LPWSTR buffer, int cchMax);
int GetWindowTextLengthW(HWND hWnd);
BOOL SetWindowTextW(HWND hWnd, LPCWSTR text);
int GetDlgCtrlID(HWND hWnd);
HWND GetDlgItem(HWND hDlg, int id);
LRESULT SendDlgItemMessageW(HWND hDlg, int id, UINT msg, WPARAM wParam, LPARAM lParam);
DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD processId);
BOOL SetPropW(HWND hWnd, LPCWSTR name, HANDLE data);
HANDLE GetPropW(HWND hWnd, LPCWSTR name);
HANDLE RemovePropW(HWND hWnd, LPCWSTR name);

// Tree
HWND GetParent(HWND hWnd);
HWND GetAncestor(HWND hWnd, UINT flags);
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
HWND GetWindow(HWND hWnd, UINT cmd);
HWND GetTopWindow(HWND hWnd);
HWND GetNextWindow(HWND hWnd, UINT cmd);
HWND GetDesktopWindow();
HWND GetLastActivePopup(HWND hWnd);
BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC proc, LPARAM lParam);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam);
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
HWND WindowFromPoint(POINT ptScreen);
HWND ChildWindowFromPoint(HWND hWndParent, POINT ptClient);
HWND ChildWindowFromPointEx(HWND hWndParent, POINT ptClient, UINT flags);
HWND RealChildWindowFromPoint(HWND hWndParent, POINT ptClient);

// Window procedures and messages
LRESULT DefWindowProcW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageTimeoutW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout, PDWORD_PTR result);
BOOL SendNotifyMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessageW(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeMsg);
BOOL WaitMessage();
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask);
DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds, DWORD wakeMask, DWORD flags);
DWORD GetQueueStatus(UINT flags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
BOOL InSendMessage();
// Runs the WH_MSGFILTER hooks (modal loops call it); TRUE when one took the message.
BOOL CallMsgFilterW(LPMSG msg, int code);
BOOL ReplyMessage(LRESULT result);
DWORD GetMessagePos();
LONG GetMessageTime();
UINT RegisterWindowMessageW(LPCWSTR name);
BOOL ChangeWindowMessageFilter(UINT message, DWORD flag);
#ifndef MSGFLT_ADD
#define MSGFLT_RESET 0u
#define MSGFLT_ADD 1u
#define MSGFLT_ALLOW 1u
#define MSGFLT_REMOVE 2u
#define MSGFLT_DISALLOW 2u
#endif
struct CHANGEFILTERSTRUCT {
    DWORD cbSize;
    DWORD ExtStatus;
};
using PCHANGEFILTERSTRUCT = CHANGEFILTERSTRUCT*;
BOOL ChangeWindowMessageFilterEx(HWND hWnd, UINT message, DWORD action, PCHANGEFILTERSTRUCT pChangeFilterStruct);
#ifndef SMTO_NORMAL
#define SMTO_NORMAL 0x0000u
#define SMTO_BLOCK 0x0001u
#define SMTO_ABORTIFHUNG 0x0002u
#endif

// Timers
UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hWnd, UINT_PTR id);

// Hooks (per thread)
HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE hMod, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// Geometry
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hWnd, int x, int y, int cx, int cy, BOOL repaint);
HDWP BeginDeferWindowPos(int numWindows);
HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL EndDeferWindowPos(HDWP hWinPosInfo);
BOOL BringWindowToTop(HWND hWnd);
BOOL AnimateWindow(HWND hWnd, DWORD time, DWORD flags);
BOOL GetWindowRect(HWND hWnd, LPRECT rect);
BOOL GetClientRect(HWND hWnd, LPRECT rect);
BOOL ClientToScreen(HWND hWnd, LPPOINT pt);
BOOL ScreenToClient(HWND hWnd, LPPOINT pt);
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT pts, UINT count);
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* wp);
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* wp);
int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL redraw);
// Layered windows. The blend record is the drawing layer's BLENDFUNCTION
// (four bytes: operation, flags, constant alpha, alpha format).
struct BLENDFUNCTION;
BOOL SetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
BOOL GetLayeredWindowAttributes(HWND hWnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags);
BOOL UpdateLayeredWindow(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc, COLORREF crKey,
                         const BLENDFUNCTION* pblend, DWORD dwFlags);
int GetWindowRgn(HWND hWnd, HRGN hRgn);
// Floating tool frames. A popup without a caption (WS_POPUP without
// WS_CAPTION) is shown as an unmanaged surface that never takes the
// keyboard: right for menus, tooltips and drop markers. A frame that floats
// beside its owner (a mini frame holding panes) says so here, per window,
// since its style bits say nothing the markers' do not: the display then
// manages it as an undecorated tool window of its owner that takes the
// keyboard, stays off the task bar and goes with its owner when that is
// minimised; moving it while the capture is held keeps the pointer grab.
// Best called before the window is first shown. FALSE for an unknown
// window or one that is not top-level.
BOOL PlatformSetFloatingFrame(HWND hWnd, BOOL bFloating);
BOOL PlatformIsFloatingFrame(HWND hWnd);

// Painting
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT ps);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hWnd);
HDC GetWindowDC(HWND hWnd);
HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags);
int ReleaseDC(HWND hWnd, HDC hDC);
HWND WindowFromDC(HDC hDC);
BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hWnd, const RECT* rect);
BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL erase);
BOOL ValidateRgn(HWND hWnd, HRGN hRgn);
BOOL GetUpdateRect(HWND hWnd, LPRECT rect, BOOL erase);
int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL erase);
BOOL RedrawWindow(HWND hWnd, const RECT* rcUpdate, HRGN hrgnUpdate, UINT flags);
BOOL UpdateWindow(HWND hWnd);
BOOL LockWindowUpdate(HWND hWndLock);
int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags);
BOOL ScrollWindow(HWND hWnd, int dx, int dy, const RECT* rect, const RECT* clipRect);
BOOL PrintWindow(HWND hWnd, HDC hdcBlt, UINT flags);

// Input: mouse, capture, cursor
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(LPPOINT pt);
BOOL SetCursorPos(int x, int y);
HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL DestroyCursor(HCURSOR cursor);
int ShowCursor(BOOL show);
HICON LoadIconW(HINSTANCE hInstance, LPCWSTR name);
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme);
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT ms);
BOOL DragDetect(HWND hWnd, POINT pt);

// Input: keyboard, focus, activation
HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hWnd);
HWND GetForegroundWindow();
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);
// The rule by which Alt or F10 enters menu mode: TRUE while the key is the
// last key the calling thread took down, so that its release comes with no
// other key in between. A frame handling WM_SYSKEYUP before DefWindowProc
// reads it (DefWindowProc decides the same way, then forgets the key).
BOOL PlatformIsKeyReleasedAlone(UINT vk);
BOOL GetKeyboardState(PBYTE keyState);
BOOL SetKeyboardState(PBYTE keyState);
UINT MapVirtualKeyW(UINT code, UINT mapType);
int GetKeyNameTextW(LONG lParam, LPWSTR buffer, int cchSize);
int ToUnicode(UINT vk, UINT scanCode, const BYTE* keyState, LPWSTR buff, int cchBuff, UINT flags);
// Keyboard layouts: the display's layout (X11) or US English (headless).
// The characters match what pressing the key types; a dead key answers -1
// with its accent as a spacing character.
using HKL = struct HKL__*;
HKL GetKeyboardLayout(DWORD threadId);
int ToUnicodeEx(UINT vk, UINT scanCode, const BYTE* keyState, LPWSTR buff, int cchBuff, UINT flags, HKL hkl);
UINT MapVirtualKeyExW(UINT code, UINT mapType, HKL hkl);
HACCEL CreateAcceleratorTableW(LPACCEL accel, int count);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
int CopyAcceleratorTableW(HACCEL hAccelSrc, LPACCEL accelDst, int count);
HACCEL LoadAcceleratorsW(HINSTANCE hInstance, LPCWSTR tableName);
int TranslateAcceleratorW(HWND hWnd, HACCEL hAccel, LPMSG msg);
BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int width, int height);
BOOL DestroyCaret();
BOOL ShowCaret(HWND hWnd);
BOOL HideCaret(HWND hWnd);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT pt);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT milliseconds);

// Menus
// Bitmap items the menu bar draws itself (item text = the id): the system
// menu item shows the small icon of the window in its item data, the others
// caption-button glyphs.
#define HBMMENU_CALLBACK (reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(-1)))
#define HBMMENU_SYSTEM (reinterpret_cast<HBITMAP>(static_cast<ULONG_PTR>(1)))
#define HBMMENU_MBAR_RESTORE (reinterpret_cast<HBITMAP>(static_cast<ULONG_PTR>(2)))
#define HBMMENU_MBAR_MINIMIZE (reinterpret_cast<HBITMAP>(static_cast<ULONG_PTR>(3)))
#define HBMMENU_MBAR_CLOSE (reinterpret_cast<HBITMAP>(static_cast<ULONG_PTR>(5)))
#define HBMMENU_MBAR_CLOSE_D (reinterpret_cast<HBITMAP>(static_cast<ULONG_PTR>(6)))
#define HBMMENU_MBAR_MINIMIZE_D (reinterpret_cast<HBITMAP>(static_cast<ULONG_PTR>(7)))
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR name);
BOOL AppendMenuW(HMENU hMenu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem);
BOOL InsertMenuW(HMENU hMenu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem);
BOOL InsertMenuItemW(HMENU hMenu, UINT item, BOOL byPosition, LPCMENUITEMINFOW mii);
BOOL ModifyMenuW(HMENU hMenu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem);
BOOL RemoveMenu(HMENU hMenu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU hMenu, UINT position, UINT flags);
BOOL GetMenuItemInfoW(HMENU hMenu, UINT item, BOOL byPosition, LPMENUITEMINFOW mii);
BOOL SetMenuItemInfoW(HMENU hMenu, UINT item, BOOL byPosition, LPCMENUITEMINFOW mii);
int GetMenuItemCount(HMENU hMenu);
UINT GetMenuItemID(HMENU hMenu, int pos);
HMENU GetSubMenu(HMENU hMenu, int pos);
int GetMenuStringW(HMENU hMenu, UINT item, LPWSTR buffer, int cchMax, UINT flags);
UINT GetMenuState(HMENU hMenu, UINT id, UINT flags);
DWORD CheckMenuItem(HMENU hMenu, UINT id, UINT check);
BOOL CheckMenuRadioItem(HMENU hMenu, UINT first, UINT last, UINT check, UINT flags);
BOOL EnableMenuItem(HMENU hMenu, UINT id, UINT enable);
UINT GetMenuDefaultItem(HMENU hMenu, UINT byPos, UINT flags);
BOOL SetMenuDefaultItem(HMENU hMenu, UINT item, UINT byPos);
HMENU GetMenu(HWND hWnd);
BOOL SetMenu(HWND hWnd, HMENU hMenu);
BOOL DrawMenuBar(HWND hWnd);
HMENU GetSystemMenu(HWND hWnd, BOOL revert);
// Modal. With TPM_RETURNCMD answers the chosen command (0 when cancelled)
// and sends no WM_COMMAND; otherwise posts WM_COMMAND and answers TRUE.
BOOL TrackPopupMenuEx(HMENU hMenu, UINT flags, int x, int y, HWND hWnd, TPMPARAMS* params);
// Screen rectangle of an item of the window's menu bar, or of an open popup.
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT item, LPRECT rect);
BOOL TrackPopupMenu(HMENU hMenu, UINT flags, int x, int y, int reserved, HWND hWnd, const RECT* rect);

// Capital letters without the C library's locale: ASCII, Latin-1, Latin
// Extended-A, Greek and basic Cyrillic. A pointer whose high part is zero
// carries one character in its low word, which comes back capitalised in
// the same form; otherwise the string is capitalised in place and the
// pointer answered. Null answers null.
LPWSTR CharUpperW(LPWSTR text);
inline LPWSTR CharUpper(LPWSTR text) { return CharUpperW(text); }

// The system
int GetSystemMetrics(int index);
// Settings of the emulated system (off by default): the high-contrast flag
// that SPI_GETHIGHCONTRAST reports (the scheme itself is the system colours,
// set with SetSysColors) and SM_REMOTESESSION. Tests set and restore them.
void PlatformSetHighContrast(BOOL on);
BOOL PlatformGetHighContrast();
void PlatformSetRemoteSession(BOOL on);
BOOL PlatformGetRemoteSession();
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
BOOL SystemParametersInfoW(UINT action, UINT param, PVOID pvParam, UINT winIni);
BOOL SetSysColors(int count, const int* elements, const COLORREF* values);
#ifndef SPI_SETWHEELSCROLLLINES
#define SPI_SETWHEELSCROLLLINES 0x0069u
#endif
HMONITOR MonitorFromPoint(POINT pt, DWORD flags);
HMONITOR MonitorFromRect(LPCRECT rc, DWORD flags);
HMONITOR MonitorFromWindow(HWND hWnd, DWORD flags);
BOOL GetMonitorInfoW(HMONITOR hMonitor, LPMONITORINFO info);
BOOL EnumDisplayMonitors(HDC hdc, LPCRECT clip, MONITORENUMPROC proc, LPARAM data);
UINT GetDpiForWindow(HWND hWnd);
UINT GetDpiForSystem();
BOOL SetProcessDPIAware();
// DPI awareness: the display's DPI is always reported, so these only agree.
using DPI_AWARENESS_CONTEXT = struct DPI_AWARENESS_CONTEXT__*;
#define DPI_AWARENESS_CONTEXT_UNAWARE (reinterpret_cast<DPI_AWARENESS_CONTEXT>(static_cast<INT_PTR>(-1)))
#define DPI_AWARENESS_CONTEXT_SYSTEM_AWARE (reinterpret_cast<DPI_AWARENESS_CONTEXT>(static_cast<INT_PTR>(-2)))
#define DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE (reinterpret_cast<DPI_AWARENESS_CONTEXT>(static_cast<INT_PTR>(-3)))
#define DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 (reinterpret_cast<DPI_AWARENESS_CONTEXT>(static_cast<INT_PTR>(-4)))
#define DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED (reinterpret_cast<DPI_AWARENESS_CONTEXT>(static_cast<INT_PTR>(-5)))
enum PROCESS_DPI_AWARENESS { PROCESS_DPI_UNAWARE = 0, PROCESS_SYSTEM_DPI_AWARE = 1, PROCESS_PER_MONITOR_DPI_AWARE = 2 };
BOOL SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT value);
BOOL IsValidDpiAwarenessContext(DPI_AWARENESS_CONTEXT value);
HRESULT SetProcessDpiAwareness(PROCESS_DPI_AWARENESS value);

// Accessibility events: they reach the hooks of this process (WinEvent.h);
// there is no assistive-technology bridge outside it.
void NotifyWinEvent(DWORD event, HWND hWnd, LONG idObject, LONG idChild);

// Touch gestures. The entry points (RegisterTouchWindow, SetGestureConfig,
// GetGestureInfo, CloseGestureInfoHandle) are absent: there is no touch, and
// callers find them only through GetProcAddress, which answers null unless a
// test registers its own.
LUMBR_DECLARE_HANDLE(HGESTUREINFO);
#define GID_BEGIN 1
#define GID_END 2
#define GID_ZOOM 3
#define GID_PAN 4
#define GID_ROTATE 5
#define GID_TWOFINGERTAP 6
#define GID_PRESSANDTAP 7
#define GID_ROLLOVER GID_PRESSANDTAP
#define GF_BEGIN 0x00000001u
#define GF_INERTIA 0x00000002u
#define GF_END 0x00000004u
#define GC_ALLGESTURES 0x00000001u
#define GC_ZOOM 0x00000001u
#define GC_PAN 0x00000001u
#define GC_PAN_WITH_SINGLE_FINGER_VERTICALLY 0x00000002u
#define GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY 0x00000004u
#define GC_PAN_WITH_GUTTER 0x00000008u
#define GC_PAN_WITH_INERTIA 0x00000010u
#define GC_ROTATE 0x00000001u
#define GC_TWOFINGERTAP 0x00000001u
#define GC_PRESSANDTAP 0x00000001u
#define GC_ROLLOVER GC_PRESSANDTAP
#define GESTURECONFIGMAXCOUNT 256
#define GCF_INCLUDE_ANCESTORS 0x00000001u
#define TWF_FINETOUCH 0x00000001u
#define TWF_WANTPALM 0x00000002u
// The rotation angle travels in the low 16 bits of ullArguments.
#define GID_ROTATE_ANGLE_TO_ARGUMENT(arg) (static_cast<USHORT>(((arg) + 2.0 * 3.14159265) / (4.0 * 3.14159265) * 65535.0))
#define GID_ROTATE_ANGLE_FROM_ARGUMENT(arg) (((static_cast<double>(arg) / 65535.0) * 4.0 * 3.14159265) - 2.0 * 3.14159265)

struct GESTUREINFO {
    UINT cbSize;
    DWORD dwFlags;
    DWORD dwID;
    HWND hwndTarget;
    POINTS ptsLocation;
    DWORD dwInstanceID;
    DWORD dwSequenceID;
    ULONGLONG ullArguments;
    UINT cbExtraArgs;
};
using PGESTUREINFO = GESTUREINFO*;
using PCGESTUREINFO = const GESTUREINFO*;

struct GESTURENOTIFYSTRUCT {
    UINT cbSize;
    DWORD dwFlags;
    HWND hwndTarget;
    POINTS ptsLocation;
    DWORD dwInstanceID;
};
using PGESTURENOTIFYSTRUCT = GESTURENOTIFYSTRUCT*;

struct GESTURECONFIG {
    DWORD dwID;
    DWORD dwWant;
    DWORD dwBlock;
};
using PGESTURECONFIG = GESTURECONFIG*;

// Registers the user32 and shcore functions this layer implements for
// run-time look-up (done at start-up; tests call it again after taking one
// away).
void PlatformRegisterWindowSystemProcs();

// Help files open with the program the desktop associates with them.
#ifndef HELP_CONTEXTPOPUP
#define HELP_CONTEXTPOPUP 0x0008u
#endif
BOOL WinHelpW(HWND hWndMain, LPCWSTR helpFile, UINT command, ULONG_PTR data);
inline BOOL WinHelp(HWND h, LPCWSTR f, UINT c, ULONG_PTR d) { return WinHelpW(h, f, c, d); }
BOOL FlashWindow(HWND hWnd, BOOL invert);
BOOL FlashWindowEx(const FLASHWINFO* fwi);

// Clipboard
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE hMem);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
UINT RegisterClipboardFormatW(LPCWSTR format);
int GetClipboardFormatNameW(UINT format, LPWSTR buffer, int cchMax);
HWND GetClipboardOwner();
// The clipboard owns what it is given: memory blocks are freed with
// GlobalFree, bitmaps and palettes (CF_BITMAP, CF_DSPBITMAP, CF_PALETTE)
// with the drawing layer's DeleteObject, which it installs here.
using PFN_DELETE_GDI_OBJECT = BOOL (*)(HANDLE object);
void PlatformSetClipboardObjectDeleter(PFN_DELETE_GDI_OBJECT deleter);
// CF_BITMAP leaves the process as "image/png" and another program's
// "image/png" comes back as a 32-bit DIB section that this maker (the
// drawing layer's) builds from 0xAARRGGBB rows; pictures over this many
// pixels a side are refused.
class CBackBuffer;
constexpr int PLATFORM_CLIPBOARD_IMAGE_MAX = 4096;
using PFN_MAKE_CLIPBOARD_BITMAP = HBITMAP (*)(const CBackBuffer& image);
void PlatformSetClipboardBitmapMaker(PFN_MAKE_CLIPBOARD_BITMAP maker);
// The PNG form of a bitmap and back (empty / null on failure); the
// clipboard's own conversions, open for tests.
std::string PlatformClipboardBitmapToPng(HBITMAP hBitmap);
HBITMAP PlatformClipboardPngToBitmap(const std::string& bytes);

// Unsuffixed names, as plain functions so that members of the same name
// elsewhere are left alone.
inline ATOM RegisterClass(const WNDCLASSW* wc) { return RegisterClassW(wc); }
inline ATOM RegisterClassEx(const WNDCLASSEXW* wc) { return RegisterClassExW(wc); }
inline BOOL GetClassInfo(HINSTANCE h, LPCWSTR n, WNDCLASSW* wc) { return GetClassInfoW(h, n, wc); }
inline BOOL GetClassInfoEx(HINSTANCE h, LPCWSTR n, WNDCLASSEXW* wc) { return GetClassInfoExW(h, n, wc); }
inline BOOL UnregisterClass(LPCWSTR n, HINSTANCE h) { return UnregisterClassW(n, h); }
inline int GetClassName(HWND h, LPWSTR b, int c) { return GetClassNameW(h, b, c); }
inline HWND CreateWindowEx(DWORD ex, LPCWSTR cls, LPCWSTR name, DWORD style, int x, int y, int cx, int cy, HWND parent,
                           HMENU menu, HINSTANCE inst, LPVOID param)
{
    return CreateWindowExW(ex, cls, name, style, x, y, cx, cy, parent, menu, inst, param);
}
inline LRESULT DefWindowProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }
inline LRESULT CallWindowProc(WNDPROC p, HWND h, UINT m, WPARAM w, LPARAM l) { return CallWindowProcW(p, h, m, w, l); }
inline LRESULT SendMessage(HWND h, UINT m, WPARAM w, LPARAM l) { return SendMessageW(h, m, w, l); }
inline BOOL PostMessage(HWND h, UINT m, WPARAM w, LPARAM l) { return PostMessageW(h, m, w, l); }
inline BOOL PostThreadMessage(DWORD t, UINT m, WPARAM w, LPARAM l) { return PostThreadMessageW(t, m, w, l); }
inline BOOL SendNotifyMessage(HWND h, UINT m, WPARAM w, LPARAM l) { return SendNotifyMessageW(h, m, w, l); }
inline BOOL GetMessage(LPMSG m, HWND h, UINT a, UINT b) { return GetMessageW(m, h, a, b); }
inline BOOL PeekMessage(LPMSG m, HWND h, UINT a, UINT b, UINT r) { return PeekMessageW(m, h, a, b, r); }
inline LRESULT DispatchMessage(const MSG* m) { return DispatchMessageW(m); }
inline UINT RegisterWindowMessage(LPCWSTR n) { return RegisterWindowMessageW(n); }
inline LONG_PTR GetWindowLongPtr(HWND h, int i) { return GetWindowLongPtrW(h, i); }
inline LONG_PTR SetWindowLongPtr(HWND h, int i, LONG_PTR v) { return SetWindowLongPtrW(h, i, v); }
inline LONG GetWindowLong(HWND h, int i) { return GetWindowLongW(h, i); }
inline LONG SetWindowLong(HWND h, int i, LONG v) { return SetWindowLongW(h, i, v); }
inline int GetWindowText(HWND h, LPWSTR b, int c) { return GetWindowTextW(h, b, c); }
inline int GetWindowTextLength(HWND h) { return GetWindowTextLengthW(h); }
inline BOOL SetWindowText(HWND h, LPCWSTR t) { return SetWindowTextW(h, t); }
inline BOOL SetProp(HWND h, LPCWSTR n, HANDLE d) { return SetPropW(h, n, d); }
inline HANDLE GetProp(HWND h, LPCWSTR n) { return GetPropW(h, n); }
inline HANDLE RemoveProp(HWND h, LPCWSTR n) { return RemovePropW(h, n); }
inline HHOOK SetWindowsHookEx(int id, HOOKPROC p, HINSTANCE m, DWORD t) { return SetWindowsHookExW(id, p, m, t); }
inline HCURSOR LoadCursor(HINSTANCE h, LPCWSTR n) { return LoadCursorW(h, n); }
inline HICON LoadIcon(HINSTANCE h, LPCWSTR n) { return LoadIconW(h, n); }
inline HMENU LoadMenu(HINSTANCE h, LPCWSTR n) { return LoadMenuW(h, n); }
inline BOOL AppendMenu(HMENU m, UINT f, UINT_PTR id, LPCWSTR t) { return AppendMenuW(m, f, id, t); }
inline BOOL InsertMenu(HMENU m, UINT p, UINT f, UINT_PTR id, LPCWSTR t) { return InsertMenuW(m, p, f, id, t); }
inline BOOL ModifyMenu(HMENU m, UINT p, UINT f, UINT_PTR id, LPCWSTR t) { return ModifyMenuW(m, p, f, id, t); }
inline BOOL GetMenuItemInfo(HMENU m, UINT i, BOOL b, LPMENUITEMINFOW mii) { return GetMenuItemInfoW(m, i, b, mii); }
inline BOOL SetMenuItemInfo(HMENU m, UINT i, BOOL b, LPCMENUITEMINFOW mii) { return SetMenuItemInfoW(m, i, b, mii); }
inline BOOL InsertMenuItem(HMENU m, UINT i, BOOL b, LPCMENUITEMINFOW mii) { return InsertMenuItemW(m, i, b, mii); }
inline int GetMenuString(HMENU m, UINT i, LPWSTR b, int c, UINT f) { return GetMenuStringW(m, i, b, c, f); }
inline HACCEL LoadAccelerators(HINSTANCE h, LPCWSTR n) { return LoadAcceleratorsW(h, n); }
inline HACCEL CreateAcceleratorTable(LPACCEL a, int c) { return CreateAcceleratorTableW(a, c); }
inline int CopyAcceleratorTable(HACCEL h, LPACCEL a, int c) { return CopyAcceleratorTableW(h, a, c); }
inline int TranslateAccelerator(HWND h, HACCEL a, LPMSG m) { return TranslateAcceleratorW(h, a, m); }
inline BOOL SystemParametersInfo(UINT a, UINT p, PVOID pv, UINT w) { return SystemParametersInfoW(a, p, pv, w); }
inline BOOL GetMonitorInfo(HMONITOR h, LPMONITORINFO i) { return GetMonitorInfoW(h, i); }
inline UINT RegisterClipboardFormat(LPCWSTR f) { return RegisterClipboardFormatW(f); }
inline UINT MapVirtualKey(UINT c, UINT t) { return MapVirtualKeyW(c, t); }
inline UINT MapVirtualKeyEx(UINT c, UINT t, HKL h) { return MapVirtualKeyExW(c, t, h); }
inline int GetKeyNameText(LONG l, LPWSTR b, int c) { return GetKeyNameTextW(l, b, c); }
inline HWND FindWindow(LPCWSTR c, LPCWSTR n) { return FindWindowW(c, n); }
