/*
 * Gives the control procedures their common groundwork: class registration, messages to the
 * parent, text measuring, image and glyph drawing, and text copies to and from buffers. A control
 * registers once, then calls these helpers while it handles messages and paints. Measuring goes
 * through a single memory DC behind g_measureLock, and the drawing helpers put back the DC
 * settings and selections they change. ImageSize decides for both image drawing functions whether
 * there is something to draw.
 */
#include "ControlSupport.h"

#include "GlobalMemory.h"

#include <mutex>

namespace ctl {

// A name that is already registered counts as success only when it belongs to the same procedure,
// so repeated calls are harmless, while a foreign class of that name answers false.
bool RegisterControlClass(const wchar_t* name, WNDPROC proc, UINT style, LPCWSTR cursor, int background)
{
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExW(nullptr, name, &existing))
        return existing.lpfnWndProc == proc;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = proc;
    // One pointer-sized slot at offset 0: State and SetState read and write the control's object
    // there, so it must stay first and at least this large.
    wc.cbWndExtra = static_cast<int>(sizeof(LONG_PTR));
    wc.hCursor = LoadCursorW(nullptr, cursor);
    // background is a COLOR_x index, stored in the COLOR_x + 1 form that window classes accept. 0
    // means no class brush, so index 0 itself cannot be asked for here.
    wc.hbrBackground = background ? reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(background + 1)) : nullptr;
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) != 0;
}

DWORD Style(HWND hWnd)
{
    return static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE));
}

LRESULT NotifyParent(HWND hWnd, int code)
{
    HWND parent = GetParent(hWnd);
    if (!parent)
        return 0;
    const int id = GetDlgCtrlID(hWnd);
    // The low word carries the control's id and the high word the code, with the control's handle
    // in lParam, as WM_COMMAND handlers expect.
    return SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hWnd));
}

HBRUSH ControlColor(HWND hWnd, HDC hdc, UINT msg, HWND to)
{
    const bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    // The colours are set before the message goes out, so that whatever the parent sets in the DC
    // while answering it stays in force for the painting that follows.
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hWnd) ? (window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT) : COLOR_GRAYTEXT));
    SetBkColor(hdc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
    HWND parent = to ? to : GetParent(hWnd);
    LRESULT r = parent ? SendMessageW(parent, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hWnd)) : 0;
    if (!r)
        r = DefWindowProcW(hWnd, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hWnd));
    return PaintableBrush(reinterpret_cast<HBRUSH>(r));
}

// Compares the handle with the system brush of each index up to COLOR_MENUBAR. A null brush
// matches none and comes back as null.
HBRUSH PaintableBrush(HBRUSH brush)
{
    for (int i = 0; i <= COLOR_MENUBAR; ++i)
        if (brush && brush == GetSysColorBrush(i))
            return SysBrush(i);
    return brush;
}

void FillGlyph(HDC hdc, const POINT* points, int count, int colorIndex)
{
    HGDIOBJ ob = SelectObject(hdc, GetStockObject(DC_BRUSH));
    // The DC brush's colour is a setting of the DC, apart from which brush is selected, so it is
    // saved and restored on its own.
    const COLORREF old = SetDCBrushColor(hdc, GetSysColor(colorIndex));
    HGDIOBJ op = SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, points, count);
    SetDCBrushColor(hdc, old);
    SelectObject(hdc, ob);
    SelectObject(hdc, op);
}

HFONT DefaultFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

namespace {
// One memory DC for measuring; controls live on the user-interface thread,
// the lock only guards against a stray worker.
std::mutex g_measureLock;
// Created on first use and kept from then on. Callers hold g_measureLock for as long as they have
// a font selected, because the selection is shared state.
HDC MeasureDC()
{
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}
} // namespace

FONTINFO MeasureFont(HFONT font)
{
    std::lock_guard<std::mutex> g(g_measureLock);
    HDC dc = MeasureDC();
    HGDIOBJ old = SelectObject(dc, font ? font : DefaultFont());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    FONTINFO fi{static_cast<int>(tm.tmHeight), static_cast<int>(tm.tmAveCharWidth), static_cast<int>(tm.tmAscent)};
    // When the metrics could not be read the structure is still zero; the fixed values keep height
    // and average width positive for layout arithmetic.
    if (fi.height <= 0)
        fi.height = 13;
    if (fi.aveChar <= 0)
        fi.aveChar = 6;
    return fi;
}

int TextWidth(HFONT font, const wchar_t* text, int len)
{
    // A length of -1 does not mean "up to the terminator" here: zero and negative lengths both
    // measure 0.
    if (len <= 0)
        return 0;
    std::lock_guard<std::mutex> g(g_measureLock);
    HDC dc = MeasureDC();
    HGDIOBJ old = SelectObject(dc, font ? font : DefaultFont());
    SIZE sz{};
    GetTextExtentPoint32W(dc, text, len, &sz);
    SelectObject(dc, old);
    return static_cast<int>(sz.cx);
}

SIZE ImageSize(HANDLE image, int type)
{
    SIZE sz{0, 0};
    if (!image)
        return sz;
    const bool icon = type == IMAGE_ICON || type == IMAGE_CURSOR;
    ICONINFO ii{};
    HBITMAP bitmap = nullptr;
    if (icon) {
        // GetIconInfo hands out copies of the icon's bitmaps, which belong to the caller and are
        // deleted at the end.
        if (!GetIconInfo(static_cast<HICON>(image), &ii))
            return sz;
        bitmap = ii.hbmColor ? ii.hbmColor : ii.hbmMask;
    } else {
        bitmap = static_cast<HBITMAP>(image);
    }
    BITMAP bm{};
    if (bitmap && GetObjectW(bitmap, sizeof(bm), &bm)) {
        sz.cx = bm.bmWidth;
        sz.cy = bm.bmHeight;
        if (icon && !ii.hbmColor)
            sz.cy /= 2; // a monochrome icon stacks its mask over its image
    }
    // For IMAGE_BITMAP the record is still zeroed, so the caller's own bitmap is never deleted
    // here.
    if (ii.hbmColor)
        DeleteObject(ii.hbmColor);
    if (ii.hbmMask)
        DeleteObject(ii.hbmMask);
    return sz;
}

void DrawImage(HDC hdc, HANDLE image, int type, int x, int y)
{
    const SIZE sz = ImageSize(image, type);
    if (sz.cx <= 0 || sz.cy <= 0)
        return;
    if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        DrawIconEx(hdc, x, y, static_cast<HICON>(image), sz.cx, sz.cy, 0, nullptr, DI_NORMAL);
        return;
    }
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, image);
    BitBlt(hdc, x, y, sz.cx, sz.cy, mem, 0, 0, SRCCOPY);
    // A bitmap can be selected into only one DC at a time, so it is released before the DC goes
    // and stays usable for the caller.
    SelectObject(mem, old);
    DeleteDC(mem);
}

void DrawImageScaled(HDC hdc, HANDLE image, int type, const RECT& rc)
{
    const SIZE sz = ImageSize(image, type);
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    if (sz.cx <= 0 || sz.cy <= 0 || cx <= 0 || cy <= 0)
        return;
    if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        DrawIconEx(hdc, rc.left, rc.top, static_cast<HICON>(image), cx, cy, 0, nullptr, DI_NORMAL);
        return;
    }
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, image);
    // COLORONCOLOR drops surplus rows and columns instead of combining them, which keeps the
    // colours of a shrunk bitmap unmixed.
    const int mode = SetStretchBltMode(hdc, COLORONCOLOR);
    StretchBlt(hdc, rc.left, rc.top, cx, cy, mem, 0, 0, sz.cx, sz.cy, SRCCOPY);
    SetStretchBltMode(hdc, mode);
    SelectObject(mem, old);
    DeleteDC(mem);
}

LRESULT CopyText(const std::wstring& text, WPARAM cchMax, LPARAM buffer)
{
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    if (!out || cchMax == 0)
        return 0;
    // With "Hello" and cchMax 4, three characters and the terminator are written and 3 is
    // answered. The test for 0 above keeps the subtraction from wrapping round.
    const size_t n = std::min(text.size(), static_cast<size_t>(cchMax) - 1);
    text.copy(out, n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

std::wstring ClipboardText(HWND owner, size_t maxChars)
{
    std::wstring text;
    if (!OpenClipboard(owner))
        return text;
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        const SIZE_T size = GlobalSize(h);
        if (const auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
            // GlobalSize counts bytes and the block may lack a terminator, so the scan is bounded
            // by the block's size as well as by maxChars.
            const size_t max = std::min(size / sizeof(wchar_t), maxChars);
            size_t n = 0;
            while (n < max && p[n])
                ++n;
            text.assign(p, n);
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    for (wchar_t& c : text)
        if ((c >= 0xD800 && c <= 0xDFFF) || static_cast<unsigned long>(c) > 0x10FFFF)
            c = 0xFFFD;
    return text;
}

// The bottom and right edges own the two shared corners. For a rectangle 0,0,10,10 the top line
// covers x 0 to 8, the left line y 0 to 8, while the right column x = 9 and the bottom row y = 9
// run their full length.
void Frame3d(HDC hdc, RECT rc, COLORREF topLeft, COLORREF bottomRight)
{
    HBRUSH a = CreateSolidBrush(topLeft), b = CreateSolidBrush(bottomRight);
    RECT r{rc.left, rc.top, rc.right - 1, rc.top + 1};
    FillRect(hdc, &r, a);
    r = RECT{rc.left, rc.top, rc.left + 1, rc.bottom - 1};
    FillRect(hdc, &r, a);
    r = RECT{rc.right - 1, rc.top, rc.right, rc.bottom};
    FillRect(hdc, &r, b);
    r = RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom};
    FillRect(hdc, &r, b);
    DeleteObject(a);
    DeleteObject(b);
}

void DrawDisabledText(HDC hdc, const wchar_t* text, int len, const RECT& rc, UINT format)
{
    const int mode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
    RECT shadow{rc.left + 1, rc.top + 1, rc.right + 1, rc.bottom + 1};
    DrawTextW(hdc, text, len, &shadow, format);
    SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    // DrawTextW takes a rectangle it may write to, so it gets a copy and the caller's stays as it
    // was.
    RECT r = rc;
    DrawTextW(hdc, text, len, &r, format);
    SetTextColor(hdc, old);
    SetBkMode(hdc, mode);
}

} // namespace ctl
