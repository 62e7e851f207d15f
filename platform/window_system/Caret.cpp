// The caret: one per process, owned by a window. It is drawn by inverting
// its rectangle in the top-level's back buffer, so drawing it twice puts the
// pixels back; it blinks on the window system's clock when its window's
// thread takes messages, and is taken off while the window paints.
#include "DeviceContext.h"
#include "WindowInternal.h"

#include "WinMetrics.h"

namespace ws {

namespace {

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
    for (const RECT& part : area.Rects())
        for (int y = std::max<int>(part.top, 0); y < std::min<int>(part.bottom, b.Height()); ++y)
            for (int x = std::max<int>(part.left, 0); x < std::min<int>(part.right, b.Width()); ++x)
                b.Row(y)[x] ^= 0x00FFFFFFu;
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

bool OwnedBy(const CARET& c, DWORD tid)
{
    const WND* w = FromHandle(c.hwnd);
    return w && w->tid == tid && c.nHide == 0;
}

} // namespace

void CaretBlink(DWORD tid)
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    CARET& c = s.caret;
    if (!OwnedBy(c, tid) || Now() < c.nextBlink)
        return;
    SetOn(c, !c.bOn);
    c.nextBlink = Now() + s.caretBlinkTime;
}

ULONGLONG CaretNextBlink(DWORD tid)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    const CARET& c = Sys().caret;
    return OwnedBy(c, tid) ? c.nextBlink : ~0ull;
}

} // namespace ws

using namespace ws;

BOOL CreateCaret(HWND hWnd, HBITMAP, int width, int height)
{
    if (!FromHandle(hWnd))
        return FALSE;
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    SetOn(Sys().caret, false);
    Sys().caret = CARET{hWnd, POINT{0, 0}, SIZE{width ? width : GetSystemMetrics(SM_CXBORDER), height ? height : GetSystemMetrics(SM_CYBORDER)}, 1};
    return TRUE;
}

BOOL DestroyCaret()
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    SetOn(Sys().caret, false);
    Sys().caret = CARET{};
    return TRUE;
}

BOOL ShowCaret(HWND hWnd)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    CARET& c = Sys().caret;
    if (!c.hwnd || (hWnd && hWnd != c.hwnd))
        return FALSE;
    if (c.nHide > 0 && --c.nHide == 0)
        Restart(c);
    return TRUE;
}

BOOL HideCaret(HWND hWnd)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    CARET& c = Sys().caret;
    if (!c.hwnd || (hWnd && hWnd != c.hwnd))
        return FALSE;
    ++c.nHide;
    SetOn(c, false);
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    CARET& c = Sys().caret;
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
    *pt = Sys().caret.pt;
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
