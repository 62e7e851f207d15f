// The interfaces an in-place server and its container negotiate the
// container's frame through: the window, and border space for the server's
// bars (widths inside the container frame's border rectangle). Only what
// the in-place frames use is declared; menus and accelerators are not.
#pragma once

#include "Unknown.h"

#ifndef INPLACE_E_NOTOOLSPACE
#define INPLACE_E_NOTOOLSPACE (static_cast<HRESULT>(0x800401A1L))
#endif
#ifndef OLE_E_INVALIDRECT
#define OLE_E_INVALIDRECT (static_cast<HRESULT>(0x8004000DL))
#endif

extern const IID IID_IOleWindow;
extern const IID IID_IOleInPlaceUIWindow;
extern const IID IID_IOleInPlaceFrame;

// Widths of the four edges (left, top, right, bottom), not a rectangle.
using BORDERWIDTHS = RECT;
using LPBORDERWIDTHS = RECT*;
using LPCBORDERWIDTHS = const RECT*;

struct IOleWindow : public IUnknown {
    virtual HRESULT GetWindow(HWND* phwnd) = 0;
    virtual HRESULT ContextSensitiveHelp(BOOL fEnterMode) = 0;
};

struct IOleInPlaceUIWindow : public IOleWindow {
    // The rectangle the server's bars may take their space from.
    virtual HRESULT GetBorder(LPRECT lprectBorder) = 0;
    // S_OK when the widths would fit; INPLACE_E_NOTOOLSPACE when not.
    virtual HRESULT RequestBorderSpace(LPCBORDERWIDTHS pborderwidths) = 0;
    // The space taken from now on; null: none needed (the container may
    // show its own bars again).
    virtual HRESULT SetBorderSpace(LPCBORDERWIDTHS pborderwidths) = 0;
};
using LPOLEINPLACEUIWINDOW = IOleInPlaceUIWindow*;

struct IOleInPlaceFrame : public IOleInPlaceUIWindow {
    virtual HRESULT SetStatusText(LPCWSTR pszStatusText) = 0;
    virtual HRESULT EnableModeless(BOOL fEnable) = 0;
};
using LPOLEINPLACEFRAME = IOleInPlaceFrame*;
