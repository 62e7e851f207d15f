// Printer DCs under the system's names: CreateDC on a printer, documents,
// pages and the escapes a driver answers. Pages are drawn at the printer
// resolution into a page bitmap with the same pixel rules as the screen;
// each finished page goes into the PDF file. The printer itself (papers,
// device modes, DCs, output files) is in PrintDevice.cpp.
#include "GdiDeviceContext.h"
#include "GdiPrint.h"
#include "Kernel.h"

#include <cairo.h>

#include <cstring>
#include <cwchar>

namespace {

cairo_surface_t* Pdf(CGdiDeviceContext* dc)
{
    return static_cast<cairo_surface_t*>(dc->m_pPdf);
}

// A printer DC with its document open.
CGdiDeviceContext* PrintingDC(HDC hdc)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    return dc && dc->m_kind == CGdiDeviceContext::Kind::Printer && dc->m_pPage && Pdf(dc) ? dc : nullptr;
}

// The answer of a page-geometry escape: two device caps as a POINT.
int PointEscape(HDC hdc, int capX, int capY, void* out, size_t cbOut)
{
    if (!out || cbOut < sizeof(POINT))
        return SP_ERROR;
    POINT pt{GetDeviceCaps(hdc, capX), GetDeviceCaps(hdc, capY)};
    std::memcpy(out, &pt, sizeof pt);
    return 1;
}

int PrinterEscape(HDC hdc, int escape, int cbIn, const void* in, void* out, size_t cbOut)
{
    // Escapes go to the printer driver; other DCs have none.
    if (!PlatformIsPrinterDC(hdc))
        return 0;
    switch (escape) {
    case QUERYESCSUPPORT: {
        int asked = 0;
        if (!in || cbIn < static_cast<int>(sizeof asked))
            return 0;
        std::memcpy(&asked, in, sizeof asked);
        return asked == QUERYESCSUPPORT || asked == GETPHYSPAGESIZE || asked == GETPRINTINGOFFSET ? 1 : 0;
    }
    case GETPHYSPAGESIZE: return PointEscape(hdc, PHYSICALWIDTH, PHYSICALHEIGHT, out, cbOut);
    case GETPRINTINGOFFSET: return PointEscape(hdc, PHYSICALOFFSETX, PHYSICALOFFSETY, out, cbOut);
    default: return 0;
    }
}

} // namespace

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const void* devMode)
{
    const bool display = (driver && std::wcscmp(driver, L"DISPLAY") == 0) || (!driver && device && std::wcscmp(device, L"DISPLAY") == 0);
    if (display)
        return PlatformRegisterDC(std::make_unique<CGdiDeviceContext>(CGdiDeviceContext::Kind::Display));
    if (PlatformIsPrinterName(device))
        return PlatformCreatePrinterDC(device, static_cast<const DEVMODEW*>(devMode), port);
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return nullptr;
}

HDC CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const void* devMode)
{
    if (PlatformIsPrinterName(device))
        return PlatformCreatePrinterIC(device, static_cast<const DEVMODEW*>(devMode));
    return CreateDCW(driver, device, port, devMode);
}

int Escape(HDC hdc, int escape, int cbIn, LPCSTR in, LPVOID out)
{
    // The caller's buffer is as large as the escape's answer.
    return PrinterEscape(hdc, escape, cbIn, in, out, sizeof(POINT));
}

int ExtEscape(HDC hdc, int escape, int cbIn, LPCSTR in, int cbOut, LPSTR out)
{
    return PrinterEscape(hdc, escape, cbIn, in, out, cbOut > 0 ? static_cast<size_t>(cbOut) : 0);
}

int StartDocW(HDC hdc, const DOCINFOW* info)
{
    return PlatformStartPrinterDoc(hdc, info);
}

int AbortDoc(HDC hdc)
{
    // The pages so far stay in the file; nothing more is added.
    return EndDoc(hdc) ? 1 : SP_ERROR;
}

int StartPage(HDC hdc)
{
    CGdiDeviceContext* dc = PrintingDC(hdc);
    if (!dc)
        return 0;
    dc->ClearPage();
    return 1;
}

int EndPage(HDC hdc)
{
    CGdiDeviceContext* dc = PrintingDC(hdc);
    if (!dc)
        return 0;
    CGdiBitmap& page = *dc->m_pPage;
    // Opaque copy: the page bitmap's alpha bytes are not coverage.
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.m_cx, page.m_cy);
    cairo_surface_flush(img);
    unsigned char* dst = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (int y = 0; y < page.m_cy; ++y)
        std::memcpy(dst + static_cast<size_t>(y) * stride, page.Bits() + static_cast<size_t>(y) * page.m_stride, static_cast<size_t>(page.m_cx) * 4);
    cairo_surface_mark_dirty(img);
    cairo_t* cr = cairo_create(Pdf(dc));
    cairo_scale(cr, 72.0 / dc->m_sizePrinterDpi.cx, 72.0 / dc->m_sizePrinterDpi.cy);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(img);
    cairo_surface_show_page(Pdf(dc));
    dc->ClearPage();
    return cairo_surface_status(Pdf(dc)) == CAIRO_STATUS_SUCCESS ? 1 : 0;
}

int EndDoc(HDC hdc)
{
    CGdiDeviceContext* dc = PrintingDC(hdc);
    if (!dc)
        return 0;
    cairo_surface_finish(Pdf(dc));
    const bool ok = cairo_surface_status(Pdf(dc)) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(Pdf(dc));
    dc->m_pPdf = nullptr;
    return ok ? 1 : 0;
}
