// The multiple-document client window ("MDICLIENT"): it owns the document
// child windows of a frame, keeps which one is active and which one is
// maximised, arranges them (tile, cascade, icons), lists them in the
// frame's window menu and, while one is maximised, folds that child's
// system menu and caption buttons into the frame's menu bar and its title
// into the frame's caption. Created with WS_HSCROLL or WS_VSCROLL, it shows
// each bar while children extend past that side and scrolls them with it.
//
// The frame's window procedure passes what it does not handle to
// DefFrameProcW, each child's to DefMDIChildProcW, and the message loop
// offers keys to TranslateMDISysAccel (Ctrl+F4 closes, Ctrl+F6 and
// Ctrl+Shift+F6 cycle).
#pragma once

#include "WinUser.h"

#ifndef LUMBR_MDI_DEFINED
#define LUMBR_MDI_DEFINED
// lpCreateParams of the client's CREATESTRUCT.
struct CLIENTCREATESTRUCT {
    HANDLE hWindowMenu; // the popup the window list is appended to (may be null)
    UINT idFirstChild;  // command id of the first child; the list takes the next ones
};
using LPCLIENTCREATESTRUCT = CLIENTCREATESTRUCT*;

// WM_MDICREATE's record; the child's CREATESTRUCT lpCreateParams points at it.
struct MDICREATESTRUCTW {
    LPCWSTR szClass;
    LPCWSTR szTitle;
    HANDLE hOwner; // instance
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
    LPARAM lParam; // for the child's own use
};
using LPMDICREATESTRUCTW = MDICREATESTRUCTW*;
using MDICREATESTRUCT = MDICREATESTRUCTW;
using LPMDICREATESTRUCT = MDICREATESTRUCTW*;

// Client style: children keep exactly the style they are created with.
#define MDIS_ALLCHILDSTYLES 0x0001u
// WM_MDITILE / WM_MDICASCADE flags.
#define MDITILE_VERTICAL 0x0000u     // side by side, one column each
#define MDITILE_HORIZONTAL 0x0001u   // stacked, one row each
#define MDITILE_SKIPDISABLED 0x0002u // disabled children stay where they are
#define MDITILE_ZORDER 0x0004u
#endif
// The bitmap items a maximised child leaves in the frame's menu bar are the
// window system's HBMMENU_ values.

// The window menu lists at most this many children.
#define MDI_MAX_LISTED_CHILDREN 9

LRESULT DefFrameProcW(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT DefMDIChildProcW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Ctrl+F4 (close) and Ctrl+F6 / Ctrl+Shift+F6 (next, previous) for the
// active child; TRUE when the key was taken.
BOOL TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg);
// A child made through WM_MDICREATE of the client hWndParent.
HWND CreateMDIWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                      HWND hWndParent, HINSTANCE hInstance, LPARAM lParam);
inline LRESULT DefFrameProc(HWND h, HWND c, UINT m, WPARAM w, LPARAM l) { return DefFrameProcW(h, c, m, w, l); }
inline LRESULT DefMDIChildProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefMDIChildProcW(h, m, w, l); }

class CMdiClient {
public:
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // Geometry the arrangements use (client coordinates of the client).
    // Each cascade step moves a window this far right and down.
    static int CascadeStep();
};
