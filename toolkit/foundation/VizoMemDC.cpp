#include "VizoMemDC.h"

#include "VizoGlobalData.h"

#include "Wnd.h"

BOOL CVizoMemDC::m_bUseVistaBufferedPaint = TRUE;
BOOL CVizoMemDC::m_bUseMemoryDC = TRUE;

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
    if (!m_dcMem.CreateCompatibleDC(&m_dc))
        return;
    if (!m_bmp.CreateCompatibleBitmap(&m_dc, m_rect.Width(), m_rect.Height())) {
        m_dcMem.DeleteDC();
        return;
    }
    m_pOldBmp = m_dcMem.SelectObject(&m_bmp);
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

    // 5.
    m_dcMem.SelectObject(m_pOldBmp);
    m_bmp.DeleteObject();
    m_dcMem.DeleteDC();
}

void VIZOPaintBuffered(CWnd* pWnd, const std::function<void(CDC*)>& draw)
{
    CPaintDC dc(pWnd);
    CRect rect;
    pWnd->GetClientRect(rect);
    CVizoMemDC memDC(dc, rect);
    draw(&memDC.GetDC());
}
