// The PDF file printer: device modes, printer DCs, output files, starting a
// document. CreateDC, pages, EndDoc and escapes are in GdiPrint.cpp.
#include "GdiPrint.h"

#include "GdiDeviceContext.h"
#include "Kernel.h"
#include "SystemInfo.h"
#include "Utf16.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

struct PAPER {
    short id;
    short width;  // tenths of a millimetre, portrait
    short length;
};

constexpr PAPER kPapers[] = {
    {DMPAPER_LETTER, 2159, 2794}, {DMPAPER_TABLOID, 2794, 4318}, {DMPAPER_LEGAL, 2159, 3556},
    {DMPAPER_EXECUTIVE, 1842, 2667}, {DMPAPER_A3, 2970, 4200}, {DMPAPER_A4, 2100, 2970}, {DMPAPER_A5, 1480, 2100},
};

// Letter where the locale's paper (LC_PAPER) or measure system is American.
short LocalePaper()
{
    const char* paper = std::getenv("LC_PAPER");
    if (paper && *paper && std::strcmp(paper, "C") != 0 && std::strcmp(paper, "POSIX") != 0) {
        std::string s(paper);
        s = s.substr(0, s.find_first_of(".@"));
        const std::string territory = s.find('_') == std::string::npos ? "" : s.substr(s.find('_') + 1);
        for (const char* t : {"US", "CA", "MX", "PH", "CL", "CO", "VE", "PR", "GT", "CR", "PA", "SV", "NI", "DO"}) {
            if (territory == t)
                return DMPAPER_LETTER;
        }
        return DMPAPER_A4;
    }
    DWORD measure = 0;
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&measure),
                       sizeof measure / sizeof(WCHAR)) > 0 &&
        measure == 1)
        return DMPAPER_LETTER;
    return DMPAPER_A4;
}

// Where a printer DC's PDF goes. The file is made when the document starts;
// what Cairo writes before (a DC deleted unused still finishes its empty
// PDF) is dropped, so an unused DC never touches the file.
struct PDF_OUTPUT {
    std::string path; // UTF-8
    FILE* file = nullptr;
    bool started = false;
    bool written = false;
    bool openedWithDC = false; // a DC made on a file: its document is open from the start
};
const cairo_user_data_key_t kOutputKey{};

bool OpenOutput(PDF_OUTPUT& out)
{
    if (!out.file && !out.path.empty())
        out.file = std::fopen(out.path.c_str(), "wb");
    return out.file != nullptr;
}

cairo_status_t WriteOutput(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<PDF_OUTPUT*>(closure);
    if (!out->started)
        return CAIRO_STATUS_SUCCESS;
    out->written = true;
    if (!OpenOutput(*out) || std::fwrite(data, 1, length, out->file) != length)
        return CAIRO_STATUS_WRITE_ERROR;
    return CAIRO_STATUS_SUCCESS;
}

void FreeOutput(void* closure)
{
    auto* out = static_cast<PDF_OUTPUT*>(closure);
    if (out->file)
        std::fclose(out->file);
    delete out;
}

// A PDF surface of the page size writing to `path` once asked to; null
// when Cairo refuses.
cairo_surface_t* CreateOutputSurface(CGdiDeviceContext* dc, const std::wstring& path)
{
    const double wPt = dc->m_pPage->m_cx * 72.0 / dc->m_sizePrinterDpi.cx;
    const double hPt = dc->m_pPage->m_cy * 72.0 / dc->m_sizePrinterDpi.cy;
    auto* out = new PDF_OUTPUT;
    out->path = PlatformWideToUtf8(path);
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(&WriteOutput, out, wPt, hPt);
    if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(pdf, &kOutputKey, out, &FreeOutput) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pdf);
        delete out;
        return nullptr;
    }
    return pdf;
}

PDF_OUTPUT* OutputOf(cairo_surface_t* pdf)
{
    return pdf ? static_cast<PDF_OUTPUT*>(cairo_surface_get_user_data(pdf, &kOutputKey)) : nullptr;
}

bool IsNamedOutput(LPCWSTR output)
{
    return output && *output && std::wcscmp(output, PLATFORM_PDF_PRINTER_PORT) != 0;
}

// A printer DC with a white page of cx x cy pixels at dpi; null
// (GetLastError set) when the page cannot be had.
std::unique_ptr<CGdiDeviceContext> MakePrinterDC(int cx, int cy, SIZE dpi)
{
    auto dc = std::make_unique<CGdiDeviceContext>(CGdiDeviceContext::Kind::Printer);
    dc->m_sizePrinterDpi = dpi;
    dc->m_pPage = std::make_unique<CGdiBitmap>();
    if (!dc->m_pPage->Create(cx, cy, 32, false, true)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    dc->ClearPage();
    return dc;
}

} // namespace

LPCWSTR PlatformDefaultPrinterName()
{
    return PLATFORM_PDF_PRINTER;
}

BOOL PlatformIsPrinterName(LPCWSTR device)
{
    return device && (std::wcscmp(device, PLATFORM_PDF_PRINTER) == 0 || PlatformIsFakePrinterName(device));
}

BOOL PlatformGetDefaultDevMode(LPCWSTR device, DEVMODEW* dm)
{
    if (!dm || !PlatformIsPrinterName(device ? device : PLATFORM_PDF_PRINTER)) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    std::memset(dm, 0, sizeof *dm);
    std::wcsncpy(dm->dmDeviceName, device ? device : PLATFORM_PDF_PRINTER, CCHDEVICENAME - 1);
    dm->dmSpecVersion = DM_SPECVERSION;
    dm->dmSize = sizeof(DEVMODEW);
    dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE | DM_COLOR | DM_PRINTQUALITY | DM_YRESOLUTION;
    dm->dmOrientation = DMORIENT_PORTRAIT;
    dm->dmPaperSize = LocalePaper();
    dm->dmScale = 100;
    dm->dmCopies = 1;
    dm->dmPrintQuality = static_cast<short>(kGdiPrinterDpi);
    dm->dmYResolution = static_cast<short>(kGdiPrinterDpi);
    dm->dmColor = DMCOLOR_COLOR;
    dm->dmCollate = DMCOLLATE_TRUE;
    return TRUE;
}

BOOL PlatformGetPaperSize(const DEVMODEW* dm, SIZE* size)
{
    if (!size)
        return FALSE;
    DEVMODEW def;
    if (!dm) {
        PlatformGetDefaultDevMode(nullptr, &def);
        dm = &def;
    }
    short paper = (dm->dmFields & DM_PAPERSIZE) ? dm->dmPaperSize : LocalePaper();
    SIZE s{0, 0};
    for (const PAPER& p : kPapers) {
        if (p.id == paper)
            s = SIZE{p.width, p.length};
    }
    // Explicit length and width override the paper's.
    if ((dm->dmFields & DM_PAPERWIDTH) && dm->dmPaperWidth > 0)
        s.cx = dm->dmPaperWidth;
    if ((dm->dmFields & DM_PAPERLENGTH) && dm->dmPaperLength > 0)
        s.cy = dm->dmPaperLength;
    // Between 1 cm and 2 m on each side.
    if (s.cx < 100 || s.cy < 100 || s.cx > 20000 || s.cy > 20000)
        return FALSE;
    if ((dm->dmFields & DM_ORIENTATION) && dm->dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(s.cx, s.cy);
    *size = s;
    return TRUE;
}

namespace {

// One resolution field of a device mode: a positive value is dots per inch
// (held to the range a page bitmap can take); the negative draft-to-high
// codes and an absent field leave the fallback.
int DevModeDpi(const DEVMODEW* dm, DWORD field, short value, int fallback)
{
    if (!dm || !(dm->dmFields & field) || value <= 0)
        return fallback;
    return std::clamp<int>(value, kGdiPrinterMinDpi, kGdiPrinterMaxDpi);
}

} // namespace

SIZE PlatformGetPrinterDpi(const DEVMODEW* dm)
{
    const int x = DevModeDpi(dm, DM_PRINTQUALITY, dm ? dm->dmPrintQuality : 0, kGdiPrinterDpi);
    // Without a vertical resolution the print quality holds both ways.
    const int y = DevModeDpi(dm, DM_YRESOLUTION, dm ? dm->dmYResolution : 0, x);
    return SIZE{x, y};
}

namespace {

// The printer's page in device pixels at its resolution, or FALSE with the
// error set for an unknown printer or a paper that cannot be.
BOOL PrinterPagePixels(LPCWSTR device, const DEVMODEW* dm, SIZE* pixels, SIZE* dpi)
{
    if (!PlatformIsPrinterName(device)) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    SIZE tenths{};
    if (!PlatformGetPaperSize(dm, &tenths)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *dpi = PlatformGetPrinterDpi(dm);
    *pixels = SIZE{static_cast<LONG>((tenths.cx * static_cast<long long>(dpi->cx) + 127) / 254),
                   static_cast<LONG>((tenths.cy * static_cast<long long>(dpi->cy) + 127) / 254)};
    return TRUE;
}

} // namespace

HDC PlatformCreatePrinterDC(LPCWSTR device, const DEVMODEW* dm, LPCWSTR output)
{
    SIZE page{}, dpi{};
    if (!PrinterPagePixels(device, dm, &page, &dpi))
        return nullptr;
    auto dc = MakePrinterDC(static_cast<int>(page.cx), static_cast<int>(page.cy), dpi);
    if (!dc)
        return nullptr;
    if (IsNamedOutput(output)) {
        dc->m_pPdf = CreateOutputSurface(dc.get(), output);
        if (!dc->m_pPdf) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
    }
    return PlatformRegisterDC(std::move(dc));
}

HDC PlatformCreatePrinterIC(LPCWSTR device, const DEVMODEW* dm)
{
    SIZE page{}, dpi{};
    if (!PrinterPagePixels(device, dm, &page, &dpi))
        return nullptr;
    // A memory DC compatible with the printer answers as the printer does.
    auto dc = std::make_unique<CGdiDeviceContext>(CGdiDeviceContext::Kind::Memory);
    dc->m_bPrinterCompatible = true;
    dc->m_sizePrinterPage = page;
    dc->m_sizePrinterDpi = dpi;
    return PlatformRegisterDC(std::move(dc));
}

HDC PlatformCreatePdfDC(const wchar_t* path, int widthPoints, int heightPoints)
{
    if (!path || !*path || widthPoints <= 0 || heightPoints <= 0 || widthPoints > 14400 || heightPoints > 14400) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto dc = MakePrinterDC(widthPoints * kGdiPrinterDpi / 72, heightPoints * kGdiPrinterDpi / 72,
                            SIZE{kGdiPrinterDpi, kGdiPrinterDpi});
    if (!dc)
        return nullptr;
    auto* pdf = CreateOutputSurface(dc.get(), path);
    if (!pdf) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The document is open from the start, so the file is made now.
    PDF_OUTPUT* out = OutputOf(pdf);
    out->started = true;
    out->openedWithDC = true;
    if (!OpenOutput(*out)) {
        cairo_surface_destroy(pdf);
        SetLastError(ERROR_PATH_NOT_FOUND);
        return nullptr;
    }
    dc->m_pPdf = pdf;
    return PlatformRegisterDC(std::move(dc));
}

BOOL PlatformIsPrinterDC(HDC hdc)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    return dc && dc->m_kind == CGdiDeviceContext::Kind::Printer && dc->m_pPage;
}

int PlatformStartPrinterDoc(HDC hdc, const DOCINFOW* info)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    if (!dc || dc->m_kind != CGdiDeviceContext::Kind::Printer || !dc->m_pPage) {
        SetLastError(ERROR_INVALID_HANDLE);
        return SP_ERROR;
    }
    auto* pdf = static_cast<cairo_surface_t*>(dc->m_pPdf);
    const bool named = info && IsNamedOutput(info->lpszOutput);
    PDF_OUTPUT* out = OutputOf(pdf);
    if (out && out->openedWithDC)
        return 1; // a DC made on a file: its document is under way already
    if (pdf && out->written) {
        SetLastError(ERROR_INVALID_PARAMETER); // a document is under way
        return SP_ERROR;
    }
    if (!pdf) {
        // Without an output named at creation, the document names it.
        if (!named) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return SP_ERROR;
        }
        pdf = CreateOutputSurface(dc, info->lpszOutput);
        if (!pdf) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return SP_ERROR;
        }
        dc->m_pPdf = pdf;
        out = OutputOf(pdf);
    } else if (named) {
        out->path = PlatformWideToUtf8(info->lpszOutput);
    }
    // The file is made now, so that a path that cannot be written fails here.
    out->started = true;
    if (!OpenOutput(*out)) {
        cairo_surface_destroy(pdf);
        dc->m_pPdf = nullptr;
        SetLastError(ERROR_PATH_NOT_FOUND);
        return SP_ERROR;
    }
    if (info && info->lpszDocName && *info->lpszDocName)
        cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, PlatformWideToUtf8(info->lpszDocName).c_str());
    return 1;
}
