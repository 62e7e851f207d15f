// CVizoMemDC: the double buffer toolkit windows paint through. Drawing goes
// to the DC it offers (GetDC); the destructor puts the finished picture on
// the target in one blit, optionally scaled. It uses the system's buffered
// paint when that exists, else a memory DC with a compatible bitmap; when
// neither can be made, drawing goes straight to the target.
#pragma once

#include "Bitmap.h"
#include "DC.h"
#include "Rect.h"

#include <functional>

class CWnd;

class CVizoMemDC {
public:
    // nAlpha 0 applies none; a scale of 0 or below counts as 1.0.
    CVizoMemDC(CDC& dc, const RECT& rect, BYTE nAlpha = 0, double dblScale = 1.0);
    // Over the window's client area, extended by its scroll positions.
    CVizoMemDC(CDC& dc, CWnd* pWnd, BYTE nAlpha = 0, double dblScale = 1.0);
    virtual ~CVizoMemDC();
    CVizoMemDC(const CVizoMemDC&) = delete;
    CVizoMemDC& operator=(const CVizoMemDC&) = delete;

    // The DC to paint on: the buffer while there is one, else the target.
    CDC& GetDC() { return m_bMemDC ? m_dcMem : m_dc; }
    BOOL IsMemDC() const { return m_bMemDC; }
    BOOL IsVistaDC() const { return m_hBufferedPaint != nullptr; }
    const CRect& GetRect() const { return m_rect; }

    // Strategy switches; both on, and nothing in the program changes them.
    static BOOL m_bUseVistaBufferedPaint;
    static BOOL m_bUseMemoryDC;

private:
    void Begin();

    CDC& m_dc;
    BOOL m_bMemDC = FALSE;
    HANDLE m_hBufferedPaint = nullptr;
    CDC m_dcMem;
    HBITMAP m_hBmp = nullptr;     // the buffer's bitmap: a kept one of the thread's, or made for this paint
    BOOL m_bKeptBmp = FALSE;
    HGDIOBJ m_hOldBmp = nullptr;
    CRect m_rect;
    BYTE m_nAlpha = 0;
    double m_dblScale = 1.0;
};

// Answers WM_PAINT for a window: begins the paint, hands the draw function
// a double buffer over the client area, ends the paint.
void VIZOPaintBuffered(CWnd* pWnd, const std::function<void(CDC*)>& draw);
