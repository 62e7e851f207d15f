// Printer DCs: pages are drawn at 300 DPI into a page bitmap with the same
// pixel rules as the screen, and each finished page goes into a PDF file.
#include "GdiDeviceContext.h"

#include "Utf16.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>
#include <cwchar>

namespace {

constexpr int kPrinterDpi = 300;

cairo_surface_t* Pdf(CGdiDeviceContext* dc)
{
    return static_cast<cairo_surface_t*>(dc->m_pPdf);
}

void ClearPage(CGdiDeviceContext* dc)
{
    if (dc->m_pPage)
        std::memset(dc->m_pPage->Bits(), 0xFF, dc->m_pPage->ImageSize());
}

} // namespace

HDC PlatformCreatePdfDC(const wchar_t* path, int widthPoints, int heightPoints)
{
    if (!path || widthPoints <= 0 || heightPoints <= 0 || widthPoints > 14400 || heightPoints > 14400)
        return nullptr;
    cairo_surface_t* pdf = cairo_pdf_surface_create(PlatformWideToUtf8(path).c_str(), widthPoints, heightPoints);
    if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pdf);
        return nullptr;
    }
    auto dc = std::make_unique<CGdiDeviceContext>(CGdiDeviceContext::Kind::Printer);
    dc->m_pPage = std::make_unique<CGdiBitmap>();
    if (!dc->m_pPage->Create(widthPoints * kPrinterDpi / 72, heightPoints * kPrinterDpi / 72, 32, false, true)) {
        cairo_surface_destroy(pdf);
        return nullptr;
    }
    dc->m_pPdf = pdf;
    dc->m_nPageWidthPt = widthPoints;
    dc->m_nPageHeightPt = heightPoints;
    ClearPage(dc.get());
    return PlatformRegisterDC(std::move(dc));
}

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const void*)
{
    const bool display = (driver && std::wcscmp(driver, L"DISPLAY") == 0) || (!driver && device && std::wcscmp(device, L"DISPLAY") == 0);
    if (display)
        return PlatformRegisterDC(std::make_unique<CGdiDeviceContext>(CGdiDeviceContext::Kind::Display));
    return nullptr; // printers are reached through PlatformCreatePdfDC
}

int Escape(HDC, int, int, LPCSTR, LPVOID)
{
    return 0;
}

int ExtEscape(HDC, int, int, LPCSTR, int, LPSTR)
{
    return 0;
}

int StartDocW(HDC hdc, const DOCINFOW*)
{
    // The document (the PDF file) was opened with the DC; its job number is 1.
    CGdiDeviceContext* dc = GdiDC(hdc);
    return dc && dc->m_kind == CGdiDeviceContext::Kind::Printer && Pdf(dc) ? 1 : -1;
}

int AbortDoc(HDC hdc)
{
    // The pages so far stay in the file; nothing more is added.
    return EndDoc(hdc) ? 1 : -1;
}

int StartPage(HDC hdc)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || dc->m_kind != CGdiDeviceContext::Kind::Printer || !Pdf(dc))
        return 0;
    ClearPage(dc);
    return 1;
}

int EndPage(HDC hdc)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || dc->m_kind != CGdiDeviceContext::Kind::Printer || !Pdf(dc) || !dc->m_pPage)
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
    cairo_scale(cr, 72.0 / kPrinterDpi, 72.0 / kPrinterDpi);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(img);
    cairo_surface_show_page(Pdf(dc));
    ClearPage(dc);
    return cairo_surface_status(Pdf(dc)) == CAIRO_STATUS_SUCCESS ? 1 : 0;
}

int EndDoc(HDC hdc)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || dc->m_kind != CGdiDeviceContext::Kind::Printer || !Pdf(dc))
        return 0;
    cairo_surface_finish(Pdf(dc));
    const bool ok = cairo_surface_status(Pdf(dc)) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(Pdf(dc));
    dc->m_pPdf = nullptr;
    return ok ? 1 : 0;
}
