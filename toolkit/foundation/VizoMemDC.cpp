#include "VizoMemDC.h"

#include "VizoGlobalData.h"

#include "PixelMemory.h"
#include "Wnd.h"

#include <algorithm>
#include <chrono>
#include <vector>

BOOL CVizoMemDC::m_bUseVistaBufferedPaint = TRUE;
BOOL CVizoMemDC::m_bUseMemoryDC = TRUE;

namespace {

// Buffer bitmaps over window DCs, kept per thread by size with the memory
// DC each is drawn through: controls of a window paint through buffers of a
// few sizes again and again, and making and deleting them per paint costs
// more than clearing a kept bitmap and resetting its DC. Bounded in
// pixels rather than in count: a dialog's controls come in a dozen sizes
// or more, mostly small, and all of them should stay. One in use is not
// handed out again (buffers nest). Kept for bursts of paints only: one
// that no paint took for a second goes when the thread's message loop
// rests, so an idle window holds none (a ribbon's buffers of every width
// it had while its frame was laid out were megabytes).
class CBufferBitmaps {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kMaxKept = 32;
    static constexpr long long kMaxPixels = 512 * 512;           // one buffer
    static constexpr long long kMaxKeptPixels = 8 * kMaxPixels;  // all kept ones
    static constexpr std::chrono::milliseconds kKeepFor{1000};

    ~CBufferBitmaps()
    {
        if (m_bTrimSet)
            PlatformSetThreadPixelTrim(nullptr);
        for (const Entry& e : m_entries) {
            ::DeleteDC(e.hdc);
            ::DeleteObject(e.hbm);
        }
    }

    // A kept 32-bit bitmap of exactly cx x cy and its memory DC (fresh, the
    // bitmap not selected), or null.
    HBITMAP Take(int cx, int cy, HDC* phdc)
    {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            Entry& e = m_entries[i];
            if (!e.busy && e.cx == cx && e.cy == cy) {
                e.busy = true;
                // Most recently used first.
                std::rotate(m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(i),
                            m_entries.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                *phdc = m_entries.front().hdc;
                return m_entries.front().hbm;
            }
        }
        return nullptr;
    }
    // Back from a paint (taken, or made for it), hdc reset to fresh; false
    // when not kept, and the caller deletes both.
    bool Give(HBITMAP hbm, HDC hdc, int cx, int cy)
    {
        const Clock::time_point now = Clock::now();
        for (Entry& e : m_entries)
            if (e.hbm == hbm) {
                e.busy = false;
                e.used = now;
                return true;
            }
        const long long pixels = static_cast<long long>(cx) * cy;
        long long busy = 0;
        for (const Entry& e : m_entries)
            busy += e.busy ? static_cast<long long>(e.cx) * e.cy : 0;
        // Room only by evicting buffers still in use: not kept.
        if (pixels > kMaxPixels || busy + pixels > kMaxKeptPixels)
            return false;
        while (m_entries.size() == kMaxKept || m_pixels + pixels > kMaxKeptPixels) {
            // The least recently used idle one makes room.
            auto idle = std::find_if(m_entries.rbegin(), m_entries.rend(), [](const Entry& e) { return !e.busy; });
            if (idle == m_entries.rend())
                return false;
            ::DeleteDC(idle->hdc);
            ::DeleteObject(idle->hbm);
            m_pixels -= static_cast<long long>(idle->cx) * idle->cy;
            m_entries.erase(std::next(idle).base());
        }
        m_entries.insert(m_entries.begin(), Entry{hbm, hdc, cx, cy, false, now});
        m_pixels += pixels;
        if (!m_bTrimSet) {
            m_bTrimSet = true;
            PlatformSetThreadPixelTrim(&CBufferBitmaps::TrimThread);
        }
        return true;
    }
    // Deletes the idle ones no paint took for a second; answers the
    // milliseconds until the next is due, kNoPixelsKept when none is kept.
    unsigned Trim(Clock::time_point now)
    {
        unsigned nextMs = kNoPixelsKept;
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            const auto rested = std::chrono::duration_cast<std::chrono::milliseconds>(now - it->used);
            if (!it->busy && rested >= kKeepFor) {
                ::DeleteDC(it->hdc);
                ::DeleteObject(it->hbm);
                m_pixels -= static_cast<long long>(it->cx) * it->cy;
                it = m_entries.erase(it);
                continue;
            }
            if (!it->busy)
                nextMs = std::min<unsigned>(nextMs, static_cast<unsigned>((kKeepFor - rested).count()) + 1);
            ++it;
        }
        return nextMs;
    }
    // A taken pair that cannot be kept (its DC would not reset): the caller deletes it.
    void Forget(HBITMAP hbm)
    {
        std::erase_if(m_entries, [&](const Entry& e) {
            if (e.hbm != hbm)
                return false;
            m_pixels -= static_cast<long long>(e.cx) * e.cy;
            return true;
        });
    }

private:
    static unsigned TrimThread(Clock::time_point now);

    struct Entry {
        HBITMAP hbm;
        HDC hdc;
        int cx, cy;
        bool busy;
        Clock::time_point used; // when a paint last gave it back
    };
    std::vector<Entry> m_entries;
    long long m_pixels = 0; // of the kept ones, busy or idle
    bool m_bTrimSet = false;
};

thread_local CBufferBitmaps t_bufferBitmaps;

unsigned CBufferBitmaps::TrimThread(Clock::time_point now)
{
    return t_bufferBitmaps.Trim(now);
}

} // namespace

CVizoMemDC::CVizoMemDC(CDC& dc, const RECT& rect, BYTE nAlpha, double dblScale)
    : m_dc(dc), m_rect(rect), m_nAlpha(nAlpha), m_dblScale(dblScale)
{
    Begin();
}

CVizoMemDC::CVizoMemDC(CDC& dc, CWnd* pWnd, BYTE nAlpha, double dblScale)
    : m_dc(dc), m_nAlpha(nAlpha), m_dblScale(dblScale)
{
    HWND h = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (h && ::IsWindow(h)) {
        ::GetClientRect(h, &m_rect);
        m_rect.right += ::GetScrollPos(h, SB_HORZ);
        m_rect.bottom += ::GetScrollPos(h, SB_VERT);
    }
    Begin();
}

void CVizoMemDC::Begin()
{
    // 1.
    if (m_dblScale <= 0.0)
        m_dblScale = 1.0;
    if (m_rect.IsRectEmpty() || !m_dc.GetSafeHdc())
        return;

    // 2. The system's buffered paint.
    CVizoGlobalData& data = VIZOGetGlobalData();
    if (m_bUseVistaBufferedPaint && m_dblScale == 1.0 && data.m_pfnBeginBufferedPaint &&
        data.m_pfnEndBufferedPaint && !m_dc.IsPrinting()) {
        HDC hdcPaint = nullptr;
        m_hBufferedPaint = data.m_pfnBeginBufferedPaint(m_dc.GetSafeHdc(), &m_rect, 2 /* top-down DIB */, nullptr,
                                                        &hdcPaint);
        if (m_hBufferedPaint && hdcPaint) {
            m_dcMem.Attach(hdcPaint);
            m_bMemDC = TRUE;
        }
        return;
    }

    // 3. A memory DC whose logical coordinates are the target's.
    if (!m_bUseMemoryDC)
        return;
    const int cx = m_rect.Width(), cy = m_rect.Height();
    // A window DC's compatible bitmaps and DCs are all alike (32 bits): a
    // kept pair serves, the bitmap cleared as a new one comes. Not a
    // printer's: a DC made compatible with one answers as the printer.
    m_bKeptBmp = ::GetObjectType(m_dc.GetSafeHdc()) == OBJ_DC &&
                 ::GetDeviceCaps(m_dc.GetSafeHdc(), TECHNOLOGY) == DT_RASDISPLAY;
    HDC hdcKept = nullptr;
    if (m_bKeptBmp)
        m_hBmp = t_bufferBitmaps.Take(cx, cy, &hdcKept);
    if (hdcKept)
        m_dcMem.Attach(hdcKept);
    else if (!m_dcMem.CreateCompatibleDC(&m_dc))
        return;
    const BOOL bCleared = m_hBmp == nullptr;
    if (!m_hBmp)
        m_hBmp = ::CreateCompatibleBitmap(m_dc.GetSafeHdc(), cx, cy);
    if (!m_hBmp) {
        m_dcMem.DeleteDC();
        return;
    }
    m_hOldBmp = ::SelectObject(m_dcMem.GetSafeHdc(), m_hBmp);
    if (!bCleared && !::PlatformClearBitmap(m_hBmp)) {
        // Black with alpha 0, as a new bitmap's bits are; a solid fill.
        const RECT all{0, 0, cx, cy};
        ::FillRect(m_dcMem.GetSafeHdc(), &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
    ::SetViewportOrgEx(m_dcMem.GetSafeHdc(), -m_rect.left, -m_rect.top, nullptr);
    m_bMemDC = TRUE;
}

CVizoMemDC::~CVizoMemDC()
{
    // 1. Buffered paint.
    if (m_hBufferedPaint) {
        CVizoGlobalData& data = VIZOGetGlobalData();
        m_dcMem.Detach();
        if (m_nAlpha != 0 && data.m_pfnBufferedPaintSetAlpha)
            data.m_pfnBufferedPaintSetAlpha(m_hBufferedPaint, nullptr, m_nAlpha);
        if (data.m_pfnEndBufferedPaint)
            data.m_pfnEndBufferedPaint(m_hBufferedPaint, TRUE);
        return;
    }
    if (!m_bMemDC)
        return;

    HDC target = m_dc.GetSafeHdc();
    HDC mem = m_dcMem.GetSafeHdc();
    // 2. Only what the target can show.
    CRect box;
    const int kind = ::GetClipBox(target, &box);
    if (kind != NULLREGION) {
        if (kind != SIMPLEREGION)
            box = m_rect;
        if (m_dblScale == 1.0) {
            // 3.
            ::BitBlt(target, box.left, box.top, box.Width(), box.Height(), mem, box.left, box.top, SRCCOPY);
        } else {
            // 4. The whole buffer, scaled.
            const int cx = static_cast<int>(m_rect.Width() * m_dblScale + 0.5);
            const int cy = static_cast<int>(m_rect.Height() * m_dblScale + 0.5);
            const int oldMode = ::SetStretchBltMode(target, HALFTONE);
            if (m_dblScale < 1.0) {
                HBRUSH brush = static_cast<HBRUSH>(VIZOGetGlobalData().m_brWindow.GetSafeHandle());
                const RECT right{m_rect.left + cx, m_rect.top, m_rect.right, m_rect.bottom};
                const RECT bottom{m_rect.left, m_rect.top + cy, m_rect.left + cx, m_rect.bottom};
                ::FillRect(target, &right, brush);
                ::FillRect(target, &bottom, brush);
            }
            ::StretchBlt(target, m_rect.left, m_rect.top, cx, cy, mem, m_rect.left, m_rect.top, m_rect.Width(),
                         m_rect.Height(), SRCCOPY);
            ::SetStretchBltMode(target, oldMode);
        }
    }

    // 5. A kept pair goes back with the DC as fresh as a new one.
    if (m_bKeptBmp) {
        if (::PlatformResetMemoryDC(mem) && t_bufferBitmaps.Give(m_hBmp, mem, m_rect.Width(), m_rect.Height())) {
            m_dcMem.Detach();
            return;
        }
        t_bufferBitmaps.Forget(m_hBmp);
    }
    ::SelectObject(mem, m_hOldBmp);
    m_dcMem.DeleteDC();
    ::DeleteObject(m_hBmp);
}

void VIZOPaintBuffered(CWnd* pWnd, const std::function<void(CDC*)>& draw)
{
    CPaintDC dc(pWnd);
    CRect rect;
    pWnd->GetClientRect(rect);
    CVizoMemDC memDC(dc, rect);
    draw(&memDC.GetDC());
}
