// Pixel formats for OpenGL surfaces: one RGBA format, kept per DC.
#include "GdiDeviceContext.h"
#include "Kernel.h"
#include "WinGdi.h"

#include <atomic>

// Offers a single pixel format, number 1, to code that draws with OpenGL on a DC.
// ChoosePixelFormat only tests whether the DC can serve a request; SetPixelFormat records the
// number on the DC, where GetPixelFormat reads it back. DescribePixelFormat builds the descriptor
// from the DC's kind and takes the depth bits from a callback that may be installed beforehand.
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "the descriptor's documented size");

namespace {

// Atomic, so the callback can be installed while another thread describes a format. While it is
// null the depth is reported as 0.
std::atomic<int (*)()> g_depthSource{nullptr};

bool HoldsDib32(CGdiDeviceContext* dc)
{
    const CGdiBitmap* bm = dc->Bitmap();
    // Bitmaps with their own channel masks are turned away, since their layout need not match the
    // fixed shifts DescribePixelFormat reports.
    return bm != nullptr && bm->m_bDib && bm->m_bpp == 32 && !bm->m_bBitFields;
}

} // namespace

void PlatformSetPixelFormatDepthSource(int (*depthBits)())
{
    g_depthSource = depthBits;
}

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (dc == nullptr || ppfd == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // An unsuitable request answers 0 without touching the last error, unlike the invalid
    // arguments above.
    if (ppfd->iPixelType != PFD_TYPE_RGBA || (ppfd->dwFlags & PFD_SUPPORT_OPENGL) == 0)
        return 0;
    // Both comparisons below are exact, so a request for window and bitmap drawing at once matches
    // neither and gets 0.
    const DWORD target = ppfd->dwFlags & (PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP);
    if (target == PFD_DRAW_TO_WINDOW && dc->m_kind == CGdiDeviceContext::Kind::Window && dc->m_hWnd != nullptr)
        return 1;
    // Bitmap surfaces are single-buffered.
    if (target == PFD_DRAW_TO_BITMAP && (ppfd->dwFlags & PFD_DOUBLEBUFFER) == 0 && dc->m_kind == CGdiDeviceContext::Kind::Memory &&
        HoldsDib32(dc))
        return 1;
    return 0;
}

BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR*)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (dc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Setting the same format again succeeds, but a format once set cannot be changed.
    if (format != 1 || (dc->m_nPixelFormat != 0 && dc->m_nPixelFormat != format)) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    dc->m_nPixelFormat = format;
    return TRUE;
}

int GetPixelFormat(HDC hdc)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    // 0 stands both for a DC with no format set and for an unknown DC.
    return dc != nullptr ? dc->m_nPixelFormat : 0;
}

int DescribePixelFormat(HDC hdc, int format, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (dc == nullptr || format != 1) {
        SetLastError(dc == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PIXEL_FORMAT);
        return 0;
    }
    // With no buffer or one too small nothing is written, yet the call still returns 1, the
    // highest format number.
    if (ppfd != nullptr && nBytes >= sizeof(PIXELFORMATDESCRIPTOR)) {
        // Loading the pointer once makes the null test and the call use the same value, even if it
        // is replaced meanwhile.
        int (*source)() = g_depthSource;
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = sizeof(pfd);
        pfd.nVersion = 1;
        // The format as this DC's kind serves it.
        pfd.dwFlags = dc->m_kind == CGdiDeviceContext::Kind::Window ? PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER
                                                                    : PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;
        pfd.iPixelType = PFD_TYPE_RGBA;
        pfd.cColorBits = 32;
        pfd.cRedBits = pfd.cGreenBits = pfd.cBlueBits = pfd.cAlphaBits = 8;
        // The shifts describe a pixel as 0xAARRGGBB, so red is the mask 0x00FF0000 and blue the
        // lowest byte.
        pfd.cRedShift = 16;
        pfd.cGreenShift = 8;
        pfd.cBlueShift = 0;
        pfd.cAlphaShift = 24;
        pfd.cDepthBits = static_cast<BYTE>(source != nullptr ? source() : 0);
        pfd.iLayerType = PFD_MAIN_PLANE;
        *ppfd = pfd;
    }
    return 1;
}
