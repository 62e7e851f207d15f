// The caret: one per thread, owned by one of its windows. It is drawn by
// inverting its rectangle in the top-level's back buffer, so drawing it twice
// puts the pixels back; it blinks on the window system's clock when its window's
// thread takes messages, and is taken off while the window paints. A caret
// made from a bitmap XORs the bitmap's pixels instead.
#include "DeviceContext.h"
#include "WindowInternal.h"

#include "WinMetrics.h"

namespace ws {

namespace {

PFN_BITMAP_PIXELS g_readBitmap = nullptr;

// Inverts the caret's rectangle inside what the window shows.
void InvertCaret(CARET& c)
{
    WND* w = FromHandle(c.hwnd);
    WND* top = w ? TopLevelOf(w) : nullptr;
    if (!top || !top->pBuffer || !IsVisibleChain(w))
        return;
    const RECT logical{c.pt.x, c.pt.y, c.pt.x + c.size.cx, c.pt.y + c.size.cy};
    RECT r = MirrorInClient(w, logical);
    const POINT o = BufferOrigin(w, false);
    r = RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
    CRegion area = VisibleRegion(w, false, 0);
    CRegion caret;
    caret.SetRect(r);
    area.Intersect(caret);
    CBackBuffer& b = *top->pBuffer;
    const bool mirrored = IsMirrored(w);
    for (const RECT& part : area.Rects())
        for (int y = std::max<int>(part.top, 0); y < std::min<int>(part.bottom, b.Height()); ++y)
            for (int x = std::max<int>(part.left, 0); x < std::min<int>(part.right, b.Width()); ++x) {
                std::uint32_t v = c.xorColor;
                if (!c.pattern.empty()) {
                    const int px = mirrored ? r.right - 1 - x : x - r.left;
                    v = c.pattern[static_cast<size_t>(y - r.top) * c.size.cx + px] & 0x00FFFFFFu;
                }
                b.Row(y)[x] ^= v;
            }
    MarkBufferDirty(top, area.GetBox());
    PresentDirty(top);
}

void SetOn(CARET& c, bool bOn)
{
    if (c.bOn == bOn)
        return;
    InvertCaret(c);
    c.bOn = bOn;
}

// Shown now and for a full blink period from here: typing keeps it steady.
void Restart(CARET& c)
{
    SetOn(c, c.nHide == 0);
    c.nextBlink = Now() + Sys().caretBlinkTime;
}

bool Shown(const CARET& c)
{
    return FromHandle(c.hwnd) && c.nHide == 0;
}

// The calling thread's caret (call under the lock).
CARET& MyCaret()
{
    return CurrentQueue()->caret;
}

} // namespace

void CaretBlink(DWORD tid)
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    auto q = QueueFor(tid, false);
    if (!q || !Shown(q->caret) || Now() < q->caret.nextBlink)
        return;
    CARET& c = q->caret;
    SetOn(c, !c.bOn);
    c.nextBlink = Now() + s.caretBlinkTime;
}

ULONGLONG CaretNextBlink(DWORD tid)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    auto q = QueueFor(tid, false);
    return q && Shown(q->caret) ? q->caret.nextBlink : ~0ull;
}

} // namespace ws

using namespace ws;

void PlatformSetBitmapPixelReader(PFN_BITMAP_PIXELS reader)
{
    g_readBitmap = reader;
}

bool PlatformReadBitmapPixels(HBITMAP bitmap, CBackBuffer& out)
{
    return g_readBitmap != nullptr && g_readBitmap(bitmap, out);
}

// A bitmap caret takes the bitmap's size and XORs its pixels (white parts
// invert, black parts leave the window alone); bitmap 1 makes a grey caret.
BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int width, int height)
{
    WND* w = FromHandle(hWnd);
    if (!w || w->tid != CurrentTid())
        return FALSE;
    CARET c{hWnd, POINT{0, 0}, SIZE{width ? width : GetSystemMetrics(SM_CXBORDER), height ? height : GetSystemMetrics(SM_CYBORDER)}, 1};
    if (hBitmap == reinterpret_cast<HBITMAP>(1)) {
        c.xorColor = 0x00808080u;
    } else if (hBitmap) {
        CBackBuffer image;
        if (!g_readBitmap || !g_readBitmap(hBitmap, image) || image.Width() <= 0 || image.Height() <= 0)
            return FALSE;
        c.size = SIZE{image.Width(), image.Height()};
        c.pattern.assign(image.Bits(), image.Bits() + static_cast<size_t>(image.Width()) * image.Height());
    }
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    SetOn(MyCaret(), false);
    MyCaret() = std::move(c);
    return TRUE;
}

BOOL DestroyCaret()
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    SetOn(MyCaret(), false);
    MyCaret() = CARET{};
    return TRUE;
}

BOOL ShowCaret(HWND hWnd)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    CARET& c = MyCaret();
    if (!c.hwnd || (hWnd && hWnd != c.hwnd))
        return FALSE;
    if (c.nHide > 0 && --c.nHide == 0)
        Restart(c);
    return TRUE;
}

BOOL HideCaret(HWND hWnd)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    CARET& c = MyCaret();
    if (!c.hwnd || (hWnd && hWnd != c.hwnd))
        return FALSE;
    ++c.nHide;
    SetOn(c, false);
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    CARET& c = MyCaret();
    if (!c.hwnd)
        return FALSE;
    SetOn(c, false);
    c.pt = POINT{x, y};
    if (c.nHide == 0)
        Restart(c);
    return TRUE;
}

BOOL GetCaretPos(LPPOINT pt)
{
    if (!pt)
        return FALSE;
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    *pt = MyCaret().pt;
    return TRUE;
}

UINT GetCaretBlinkTime()
{
    return Sys().caretBlinkTime;
}

BOOL SetCaretBlinkTime(UINT milliseconds)
{
    if (milliseconds == 0)
        return FALSE;
    Sys().caretBlinkTime = milliseconds;
    return TRUE;
}
