// What every standard control shares: its state object kept in the first
// window extra slot, notifications to the parent, the colour request to
// the parent before painting, and the default font and its metrics.
#pragma once

#include "ControlDefs.h"
#include "WinGdi.h"

#include <string>

namespace ctl {

// The state object of a control window; created on WM_NCCREATE, deleted on
// WM_NCDESTROY by the control's procedure.
template <class T>
T* State(HWND hWnd)
{
    return reinterpret_cast<T*>(GetWindowLongPtrW(hWnd, 0));
}
inline void SetState(HWND hWnd, void* p)
{
    SetWindowLongPtrW(hWnd, 0, reinterpret_cast<LONG_PTR>(p));
}

// WM_PAINT and WM_PRINTCLIENT both draw the whole control through paint(hdc):
// the first into the window's update area, the second into the DC it brings.
template <class Paint>
void PaintControl(HWND hWnd, UINT msg, WPARAM wParam, Paint paint)
{
    if (msg == WM_PRINTCLIENT) {
        paint(reinterpret_cast<HDC>(wParam));
        return;
    }
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    if (hdc)
        paint(hdc);
    EndPaint(hWnd, &ps);
}

// The whole window procedure of a control class: makes the state object on
// WM_NCCREATE, hands every message to it, and deletes it on WM_NCDESTROY.
// The two callables reach the class's private constructor and handler.
template <class T, class Make, class Handle>
LRESULT RunControlProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, Make make, Handle handle)
{
    T* self = State<T>(hWnd);
    if (msg == WM_NCCREATE && !self) {
        self = make(hWnd);
        SetState(hWnd, self);
    }
    if (!self)
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        SetState(hWnd, nullptr);
        delete self;
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
    return handle(self, msg, wParam, lParam);
}

// Registers one control class (process-wide, CS_GLOBALCLASS semantics) with
// room for the state pointer. Answers false only on a real failure.
bool RegisterControlClass(const wchar_t* name, WNDPROC proc, UINT style, LPCWSTR cursor, int background);

DWORD Style(HWND hWnd);
// WM_COMMAND(id, code) to the parent; nothing for a window without one.
LRESULT NotifyParent(HWND hWnd, int code);
// Sends WM_CTLCOLOR<kind> to the parent (or `to`) with the DC set to the
// system colours first, and answers the brush to paint with (the default
// one when the parent gives none).
HBRUSH ControlColor(HWND hWnd, HDC hdc, UINT msg, HWND to = nullptr);

// A system-colour brush the drawing layer can paint with. The window
// system's GetSysColorBrush handles are not known to the drawing layer; the
// COLOR_x + 1 values are, and follow colour changes.
inline HBRUSH SysBrush(int index)
{
    return reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(index + 1));
}
// Maps a GetSysColorBrush handle (as DefWindowProc answers colour requests)
// onto SysBrush; other brushes pass unchanged.
HBRUSH PaintableBrush(HBRUSH brush);

HFONT DefaultFont();
struct FONTINFO {
    int height;  // line height
    int aveChar; // average character width
    int ascent;
};
FONTINFO MeasureFont(HFONT font);
// Width of a run in the font, through a shared memory DC.
int TextWidth(HFONT font, const wchar_t* text, int len);

// Size of a bitmap or icon (IMAGE_BITMAP, IMAGE_ICON, IMAGE_CURSOR), and
// drawing it with its top-left corner at a point.
SIZE ImageSize(HANDLE image, int type);
void DrawImage(HDC hdc, HANDLE image, int type, int x, int y);
// Draws it stretched (or shrunk) to fill a rectangle.
void DrawImageScaled(HDC hdc, HANDLE image, int type, const RECT& rc);

// Text of a WM_GETTEXT-style copy: at most cchMax - 1 characters and a
// terminator; answers the number copied.
LRESULT CopyText(const std::wstring& text, WPARAM cchMax, LPARAM buffer);
// The clipboard's text for a paste, read up to its terminator and no
// further than maxChars (text from other programs can be any size); a
// unit that is no character reads as U+FFFD. Empty when there is none or
// the clipboard cannot be opened.
std::wstring ClipboardText(HWND owner, size_t maxChars);

inline short XOf(LPARAM l) { return static_cast<short>(LOWORD(l)); }
inline short YOf(LPARAM l) { return static_cast<short>(HIWORD(l)); }
inline bool KeyIsDown(int vk) { return GetKeyState(vk) < 0; }
void Frame3d(HDC hdc, RECT rc, COLORREF topLeft, COLORREF bottomRight);
// Disabled text as the system embosses it (DSS_DISABLED): a white copy one
// pixel down and right, then the text in COLOR_GRAYTEXT; transparent.
void DrawDisabledText(HDC hdc, const wchar_t* text, int len, const RECT& rc, UINT format);
// A filled arrow head (drop-down and scroll arrows) in a system colour.
// SysBrush values only work with FillRect and friends, not SelectObject, so
// the polygon takes the DC brush.
void FillGlyph(HDC hdc, const POINT* points, int count, int colorIndex);

// Rectangle arithmetic, kept here so that no global name is claimed.
inline void Inflate(RECT& r, int dx, int dy)
{
    r.left -= dx;
    r.top -= dy;
    r.right += dx;
    r.bottom += dy;
}
inline void Offset(RECT& r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}
inline bool PtIn(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
inline RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
           a.bottom < b.bottom ? a.bottom : b.bottom};
    if (r.right <= r.left || r.bottom <= r.top)
        r = RECT{0, 0, 0, 0};
    return r;
}

} // namespace ctl
