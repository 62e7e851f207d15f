// The double buffer: nothing reaches the target before the buffer goes, then
// one copy of what the target can show; scaled copies fill the rest with the
// window brush.
#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoToolkitStartUp.h"

#include "PixelMemory.h"
#include "WinGdi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

// A 32-bit bitmap target of 120 x 80 filled with one colour.
class Target {
public:
    explicit Target(COLORREF fill)
    {
        m_dc.CreateCompatibleDC(nullptr);
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = 120;
        bmi.bmiHeader.biHeight = -80;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_old = ::SelectObject(m_dc.GetSafeHdc(), m_hbm);
        const RECT all{0, 0, 120, 80};
        HBRUSH br = ::CreateSolidBrush(fill);
        ::FillRect(m_dc.GetSafeHdc(), &all, br);
        ::DeleteObject(br);
    }
    ~Target()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_old);
        ::DeleteObject(m_hbm);
    }
    CDC& dc() { return m_dc; }
    COLORREF At(int x, int y) { return ::GetPixel(m_dc.GetSafeHdc(), x, y) & 0xFFFFFF; }

private:
    CDC m_dc;
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_old = nullptr;
};

void Fill(CDC& dc, const RECT& r, COLORREF c)
{
    HBRUSH br = ::CreateSolidBrush(c);
    ::FillRect(dc.GetSafeHdc(), &r, br);
    ::DeleteObject(br);
}

const COLORREF kBufferRed = RGB(255, 0, 0), kTargetBlue = RGB(0, 0, 255);

// A shown 60 x 40 window's DC: the double buffers over window DCs are the
// kept ones.
class WindowTarget {
public:
    WindowTarget()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.lpszClassName = L"MemDCTestWindow";
        static const bool registered = ::RegisterClassW(&wc) != 0;
        if (registered)
            m_hwnd = ::CreateWindowExW(0, L"MemDCTestWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr,
                                       nullptr, nullptr);
        if (m_hwnd)
            m_dc.Attach(::GetDC(m_hwnd));
    }
    ~WindowTarget()
    {
        if (m_hwnd) {
            ::ReleaseDC(m_hwnd, m_dc.Detach());
            ::DestroyWindow(m_hwnd);
        }
    }
    bool Ok() const { return m_hwnd != nullptr; }
    CDC& dc() { return m_dc; }

private:
    HWND m_hwnd = nullptr;
    CDC m_dc;
};

TEST(MemDC, PaintsInTargetCoordinatesAndCopiesOnce)
{
    Target target(kTargetBlue);
    {
        CVizoMemDC mem(target.dc(), RECT{10, 10, 110, 70});
        ASSERT_TRUE(mem.IsMemDC());
        EXPECT_FALSE(mem.IsVistaDC()); // no buffered paint on this system
        EXPECT_NE(&mem.GetDC(), &target.dc());
        Fill(mem.GetDC(), RECT{10, 10, 110, 70}, kBufferRed);
        EXPECT_EQ(target.At(50, 40), kTargetBlue); // nothing before the end
    }
    EXPECT_EQ(target.At(10, 10), kBufferRed);
    EXPECT_EQ(target.At(109, 69), kBufferRed);
    EXPECT_EQ(target.At(9, 9), kTargetBlue); // outside the buffer stays
    EXPECT_EQ(target.At(110, 70), kTargetBlue);
}

TEST(MemDC, OnlyTheClipBoxIsCopiedAndAnEmptyOneNothing)
{
    Target target(kTargetBlue);
    ::IntersectClipRect(target.dc().GetSafeHdc(), 20, 20, 40, 40);
    {
        CVizoMemDC mem(target.dc(), RECT{0, 0, 120, 80});
        Fill(mem.GetDC(), RECT{0, 0, 120, 80}, kBufferRed);
    }
    ::SelectClipRgn(target.dc().GetSafeHdc(), nullptr);
    EXPECT_EQ(target.At(30, 30), kBufferRed);
    EXPECT_EQ(target.At(50, 50), kTargetBlue);

    Target empty(kTargetBlue);
    ::IntersectClipRect(empty.dc().GetSafeHdc(), 0, 0, 0, 0);
    {
        CVizoMemDC mem(empty.dc(), RECT{0, 0, 120, 80});
        Fill(mem.GetDC(), RECT{0, 0, 120, 80}, kBufferRed);
    }
    ::SelectClipRgn(empty.dc().GetSafeHdc(), nullptr);
    EXPECT_EQ(empty.At(30, 30), kTargetBlue);
}

TEST(MemDC, ScaledCopy)
{
    struct {
        double scale;
        int cx, cy; // the painted size
        BOOL filled; // the rest in the window brush
    } const cases[] = {{0.5, 50, 30, TRUE}, {0.0, 100, 60, FALSE}, {-2.0, 100, 60, FALSE}};
    const COLORREF window = VIZOGetGlobalData().m_clrBarWindow;
    for (const auto& c : cases) {
        Target target(kTargetBlue);
        {
            CVizoMemDC mem(target.dc(), RECT{0, 0, 100, 60}, 0, c.scale);
            Fill(mem.GetDC(), RECT{0, 0, 100, 60}, kBufferRed);
        }
        EXPECT_EQ(target.At(c.cx - 1, c.cy - 1), kBufferRed) << c.scale;
        if (c.filled) {
            EXPECT_EQ(target.At(c.cx + 1, 5), window) << c.scale;   // right strip
            EXPECT_EQ(target.At(5, c.cy + 1), window) << c.scale;   // bottom strip
            EXPECT_EQ(target.At(99, 59), window) << c.scale;
        }
        EXPECT_EQ(target.At(100, 60), kTargetBlue) << c.scale; // outside the rectangle
    }
}

TEST(MemDC, WithoutAMemoryDCPaintingGoesToTheTarget)
{
    Target target(kTargetBlue);
    CVizoMemDC::m_bUseMemoryDC = FALSE;
    {
        CVizoMemDC mem(target.dc(), RECT{0, 0, 100, 60});
        EXPECT_FALSE(mem.IsMemDC());
        EXPECT_EQ(&mem.GetDC(), &target.dc());
        Fill(mem.GetDC(), RECT{0, 0, 10, 10}, kBufferRed);
        EXPECT_EQ(target.At(5, 5), kBufferRed);
    }
    CVizoMemDC::m_bUseMemoryDC = TRUE;
    // An empty rectangle makes no buffer either.
    CVizoMemDC none(target.dc(), RECT{5, 5, 5, 5});
    EXPECT_FALSE(none.IsMemDC());
}

// Over a window's DC the buffers' bitmaps are kept between paints: each
// paint still starts from a buffer as a new one is (black), and a buffer
// made while another of its size is in use gets a bitmap of its own.
TEST(MemDC, KeptBuffersStartBlackAndNestedOnesAreTheirOwn)
{
    WindowTarget window;
    ASSERT_TRUE(window.Ok());
    CDC& dc = window.dc();
    ASSERT_EQ(::GetObjectType(dc.GetSafeHdc()), static_cast<DWORD>(OBJ_DC));
    const RECT all{0, 0, 60, 40};
    auto at = [&](int x, int y) { return ::GetPixel(dc.GetSafeHdc(), x, y) & 0xFFFFFF; };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Fill(dc, all, kTargetBlue);
        {
            CVizoMemDC mem(dc, all);
            ASSERT_TRUE(mem.IsMemDC());
            Fill(mem.GetDC(), RECT{0, 0, 60, 40 - 10 * round}, kBufferRed);
        }
        EXPECT_EQ(at(5, 5), kBufferRed);
        EXPECT_EQ(at(59, 39), round == 0 ? kBufferRed : RGB(0, 0, 0)); // never the last paint's red
    }
    {
        CVizoMemDC outer(dc, all);
        Fill(outer.GetDC(), all, kBufferRed);
        {
            CVizoMemDC inner(dc, all);
            Fill(inner.GetDC(), RECT{0, 0, 10, 10}, kTargetBlue);
        }
        EXPECT_EQ(at(5, 5), kTargetBlue);
        EXPECT_EQ(at(30, 30), RGB(0, 0, 0)); // the inner buffer's own black
    }
    EXPECT_EQ(at(5, 5), kBufferRed); // the outer buffer kept its pixels
    EXPECT_EQ(at(30, 30), kBufferRed);
}

// A window's controls paint through buffers of many sizes in turn (a
// dialog has a dozen or more): each size's bitmap stays kept, so a second
// round makes none; the kept ones stay bounded in pixels (eight of the
// largest) however many sizes come.
TEST(MemDC, BuffersOfADozenSizesAreAllKeptAndTheKeptPixelsStayBounded)
{
    WindowTarget window;
    ASSERT_TRUE(window.Ok());
    CDC& dc = window.dc();
    auto paint = [&](int cx, int cy) {
        CVizoMemDC mem(dc, RECT{0, 0, cx, cy});
        ASSERT_TRUE(mem.IsMemDC());
        Fill(mem.GetDC(), RECT{0, 0, 4, 4}, kBufferRed);
    };
    paint(20, 13); // whatever a first paint makes once
    // Sizes no other test here buffers.
    const DWORD before = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
    for (int i = 0; i < 12; ++i)
        paint(21 + i, 13);
    EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), before + 12); // every size's bitmap kept
    for (int i = 0; i < 12; ++i)
        paint(21 + i, 13);
    EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), before + 12);

    // Ten large sizes: no more than eight of the largest stay, small ones
    // making room.
    for (int i = 0; i < 10; ++i)
        paint(512 - i, 512);
    EXPECT_LE(::GetGuiResources(nullptr, GR_GDIOBJECTS), before + 8);
    // And a buffer larger than any kept one is made and deleted for its paint.
    const DWORD kept = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
    paint(700, 700);
    EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), kept);
}

// Kept buffers serve a burst of paints only: once the thread's loop has
// rested a second with none taken, they go (to the pixel pool, which frees
// them a second later), and an idle window holds none.
TEST(MemDC, KeptBuffersGoOnceTheLoopHasRested)
{
    WindowTarget window;
    ASSERT_TRUE(window.Ok());
    CDC& dc = window.dc();
    auto paint = [&](int cx, int cy) {
        CVizoMemDC mem(dc, RECT{0, 0, cx, cy});
        ASSERT_TRUE(mem.IsMemDC());
        Fill(mem.GetDC(), RECT{0, 0, 4, 4}, kBufferRed);
    };
    using Clock = std::chrono::steady_clock;
    paint(20, 13); // whatever a first paint makes once
    // Nothing kept from earlier tests: their buffers, then the pool's blocks.
    for (int i = 0; i < 2; ++i)
        PlatformTrimPixels(Clock::now() + std::chrono::seconds(5));
    ASSERT_EQ(PlatformKeptPixelBytes(), 0u);
    const DWORD before = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
    paint(400, 150); // a ribbon's width at two heights
    paint(400, 160);
    EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), before + 2); // both bitmaps kept
    // Within the second both stay; the loop is asked back before it ends.
    const unsigned dueMs = PlatformTrimPixels();
    EXPECT_LE(dueMs, 1001u);
    EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), before + 2);
    paint(400, 150); // reused, not made again
    EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), before + 2);

    PlatformTrimPixels(Clock::now() + std::chrono::milliseconds(1500));
    EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), before);
    EXPECT_EQ(PlatformKeptPixelBytes(), size_t{400} * 310 * 4); // resting in the pool
    PlatformTrimPixels(Clock::now() + std::chrono::seconds(3));
    EXPECT_EQ(PlatformKeptPixelBytes(), 0u);
    EXPECT_EQ(PlatformTrimPixels(), kNoPixelsKept);
}

// What a paint can read back from the buffer's DC as it starts.
std::vector<long long> DcState(HDC hdc)
{
    std::vector<long long> v;
    POINT pt{};
    SIZE sz{};
    for (long long x : {static_cast<long long>(::GetTextColor(hdc)), static_cast<long long>(::GetBkColor(hdc)),
                        static_cast<long long>(::GetBkMode(hdc)), static_cast<long long>(::GetROP2(hdc)),
                        static_cast<long long>(::GetTextAlign(hdc)), static_cast<long long>(::GetMapMode(hdc)),
                        static_cast<long long>(::GetLayout(hdc)), static_cast<long long>(::GetGraphicsMode(hdc)),
                        static_cast<long long>(::GetPolyFillMode(hdc)), static_cast<long long>(::GetStretchBltMode(hdc))})
        v.push_back(x);
    ::GetBrushOrgEx(hdc, &pt), v.push_back(pt.x), v.push_back(pt.y);
    ::GetCurrentPositionEx(hdc, &pt), v.push_back(pt.x), v.push_back(pt.y);
    ::GetWindowOrgEx(hdc, &pt), v.push_back(pt.x), v.push_back(pt.y);
    ::GetViewportOrgEx(hdc, &pt), v.push_back(pt.x), v.push_back(pt.y);
    ::GetWindowExtEx(hdc, &sz), v.push_back(sz.cx), v.push_back(sz.cy);
    ::GetViewportExtEx(hdc, &sz), v.push_back(sz.cx), v.push_back(sz.cy);
    for (UINT kind : {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_PAL})
        v.push_back(reinterpret_cast<std::intptr_t>(::GetCurrentObject(hdc, kind)));
    RECT box{};
    v.push_back(::GetClipBox(hdc, &box));
    for (long x : {box.left, box.top, box.right, box.bottom})
        v.push_back(x);
    return v;
}

// A paint may leave anything in its buffer's DC (objects it then deletes,
// saved states, a clip, another mapping); the next paint through a kept
// buffer of that size starts as the first one did.
TEST(MemDC, AKeptBufferStartsFromTheSameDcStateWhateverThePaintBeforeLeft)
{
    WindowTarget window;
    ASSERT_TRUE(window.Ok());
    CDC& dc = window.dc();
    const RECT box{3, 4, 40, 27}; // a size no other test here buffers
    auto at = [&](int x, int y) { return ::GetPixel(dc.GetSafeHdc(), x, y) & 0xFFFFFF; };
    std::vector<long long> first;
    // Even rounds leave everything changed (a mapping left on the buffer
    // moves its own copy too, so those rounds' pixels are not looked at);
    // odd ones draw and look.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        Fill(dc, RECT{0, 0, 60, 40}, kTargetBlue);
        {
            CVizoMemDC mem(dc, box);
            ASSERT_TRUE(mem.IsMemDC());
            HDC h = mem.GetDC().GetSafeHdc();
            if (round == 0)
                first = DcState(h);
            else
                EXPECT_EQ(DcState(h), first);
            Fill(mem.GetDC(), RECT{3, 4, 13, 14}, kBufferRed);
            if (round % 2 == 0) {
                HPEN pen = ::CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
                ::SaveDC(h);
                ::SelectObject(h, pen);
                ::SelectObject(h, ::GetStockObject(DEFAULT_GUI_FONT));
                ::DeleteObject(pen); // deleted while selected
                ::SetTextColor(h, RGB(9, 9, 9));
                ::SetBkMode(h, TRANSPARENT);
                ::SetROP2(h, R2_XORPEN);
                ::SetMapMode(h, MM_ANISOTROPIC);
                ::SetViewportOrgEx(h, 5, 5, nullptr);
                ::SetWindowExtEx(h, 2, 2, nullptr);
                ::MoveToEx(h, 7, 7, nullptr);
                ::SetBrushOrgEx(h, 3, 1, nullptr);
                ::SetLayout(h, LAYOUT_RTL);
                ::IntersectClipRect(h, 0, 0, 2, 2);
                ::SaveDC(h);
                ASSERT_NE(DcState(h), first);
            }
        }
        if (round % 2 == 1) {
            EXPECT_EQ(at(5, 6), kBufferRed); // drawn in target coordinates
            EXPECT_EQ(at(20, 20), RGB(0, 0, 0));
            EXPECT_EQ(at(50, 30), kTargetBlue);
        }
    }
}

// A recording stand-in for the system's buffered paint.
struct BufferedPaint {
    static inline int begins = 0, ends = 0, alphaCalls = 0;
    static inline BYTE alpha = 0;
    static inline HDC hdcBuffer = nullptr;
    static HPAINTBUFFER Begin(HDC, const RECT*, int format, BP_PAINTPARAMS*, HDC* phdc)
    {
        ++begins;
        EXPECT_EQ(format, 2);
        hdcBuffer = ::CreateCompatibleDC(nullptr);
        *phdc = hdcBuffer;
        return reinterpret_cast<HPAINTBUFFER>(static_cast<ULONG_PTR>(0x1234));
    }
    static HRESULT SetAlpha(HPAINTBUFFER, const RECT*, BYTE a)
    {
        ++alphaCalls;
        alpha = a;
        return S_OK;
    }
    static HRESULT End(HPAINTBUFFER, BOOL update)
    {
        ++ends;
        EXPECT_TRUE(update);
        ::DeleteDC(hdcBuffer);
        return S_OK;
    }
};

TEST(MemDC, BufferedPaintWhenTheSystemOffersIt)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    // The counts start afresh on every run, and the system's buffered paint
    // goes away again however the test ends.
    BufferedPaint::begins = BufferedPaint::ends = BufferedPaint::alphaCalls = 0;
    BufferedPaint::alpha = 0;
    struct Restore {
        CVizoGlobalData& data;
        decltype(data.m_pfnBeginBufferedPaint) begin = data.m_pfnBeginBufferedPaint;
        decltype(data.m_pfnBufferedPaintSetAlpha) alpha = data.m_pfnBufferedPaintSetAlpha;
        decltype(data.m_pfnEndBufferedPaint) end = data.m_pfnEndBufferedPaint;
        ~Restore()
        {
            data.m_pfnBeginBufferedPaint = begin;
            data.m_pfnBufferedPaintSetAlpha = alpha;
            data.m_pfnEndBufferedPaint = end;
        }
    } restore{data};
    data.m_pfnBeginBufferedPaint = &BufferedPaint::Begin;
    data.m_pfnBufferedPaintSetAlpha = &BufferedPaint::SetAlpha;
    data.m_pfnEndBufferedPaint = &BufferedPaint::End;
    Target target(kTargetBlue);
    {
        CVizoMemDC mem(target.dc(), RECT{0, 0, 50, 50});
        EXPECT_TRUE(mem.IsVistaDC());
        EXPECT_EQ(mem.GetDC().GetSafeHdc(), BufferedPaint::hdcBuffer);
    }
    EXPECT_EQ(BufferedPaint::ends, 1);
    EXPECT_EQ(BufferedPaint::alphaCalls, 0); // alpha 0: none applied
    {
        CVizoMemDC mem(target.dc(), RECT{0, 0, 50, 50}, 128);
    }
    EXPECT_EQ(BufferedPaint::alphaCalls, 1);
    EXPECT_EQ(BufferedPaint::alpha, 128);

    // Scaled or printing targets take the memory DC.
    const int begins = BufferedPaint::begins;
    {
        CVizoMemDC scaled(target.dc(), RECT{0, 0, 50, 50}, 0, 2.0);
        EXPECT_FALSE(scaled.IsVistaDC());
        EXPECT_TRUE(scaled.IsMemDC());
    }
    target.dc().m_bPrinting = TRUE;
    {
        CVizoMemDC printing(target.dc(), RECT{0, 0, 50, 50});
        EXPECT_FALSE(printing.IsVistaDC());
    }
    target.dc().m_bPrinting = FALSE;
    EXPECT_EQ(BufferedPaint::begins, begins);
}

} // namespace
