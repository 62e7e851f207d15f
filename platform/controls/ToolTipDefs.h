// The tooltip control's records: tools, display-info requests, hit tests.
#pragma once

#include "WinControls.h"
#include "WinTypes.h"
#include "WinUser.h"

#define TOOLTIPS_CLASSW L"tooltips_class32"
#define TOOLTIPS_CLASS TOOLTIPS_CLASSW
// The text pointer that asks the owner for the text (TTN_GETDISPINFO).
#define LPSTR_TEXTCALLBACKW (reinterpret_cast<LPWSTR>(static_cast<INT_PTR>(-1)))
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKW

struct TTTOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;       // window that holds the tool
    UINT_PTR uId;    // tool id, or the tool's window under TTF_IDISHWND
    RECT rect;       // tool rectangle in hwnd's client coordinates
    HINSTANCE hinst; // resource strings are not used: always null
    LPWSTR lpszText; // text, LPSTR_TEXTCALLBACK, or null
    LPARAM lParam;
    void* lpReserved;
};
using TOOLINFOW = TTTOOLINFOW;
using TOOLINFO = TTTOOLINFOW;
using TTTOOLINFO = TTTOOLINFOW;
using LPTOOLINFO = TTTOOLINFOW*;
using LPTOOLINFOW = TTTOOLINFOW*;
#define TTTOOLINFOW_V2_SIZE sizeof(TTTOOLINFOW)

struct TTHITTESTINFOW {
    HWND hwnd;
    POINT pt;
    TTTOOLINFOW ti;
};
using TTHITTESTINFO = TTHITTESTINFOW;

struct NMTTDISPINFOW {
    NMHDR hdr;
    LPWSTR lpszText;   // answer: a pointer the owner keeps alive until the next request
    WCHAR szText[80];  // or the answer copied here
    HINSTANCE hinst;
    UINT uFlags;       // TTF_IDISHWND: hdr.idFrom is the tool's window
    LPARAM lParam;
};
using NMTTDISPINFO = NMTTDISPINFOW;
using TOOLTIPTEXTW = NMTTDISPINFOW;
using TOOLTIPTEXT = NMTTDISPINFOW;
using LPNMTTDISPINFOW = NMTTDISPINFOW*;

#ifndef TTM_GETTITLE
#define TTM_GETTITLE (WM_USER + 35)
#endif

struct TTGETTITLE {
    DWORD dwSize;
    UINT uTitleBitmap;
    UINT cch;
    WCHAR* pszTitle;
};
