// Printers. The system has one: a "print to file" printer that writes each
// document as a PDF file (DOCINFOW::lpszOutput names the file). Pages are
// drawn at the drawing layer's printer resolution (GetDeviceCaps LOGPIXELSX/Y)
// into a page bitmap, A4 or Letter by the user's locale unless a device
// mode asks for another paper or landscape.
//
//   HDC dc = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, nullptr);
//   DOCINFOW di{sizeof di, L"Report", L"/tmp/report.pdf"};
//   PlatformStartPrinterDoc(dc, &di); StartPage(dc); ...; EndPage(dc); EndDoc(dc);
#pragma once

#include "WinGdi.h"
#include "WinShellDefs.h"

#define PLATFORM_PDF_PRINTER L"PDF File"
#define PLATFORM_PDF_PRINTER_DRIVER L"PDF"
#define PLATFORM_PDF_PRINTER_PORT L"FILE:"

#ifndef CCHDEVICENAME
#define CCHDEVICENAME 32
#define CCHFORMNAME 32
#endif
#ifndef DN_DEFAULTPRN
#define DN_DEFAULTPRN 0x0001
#endif
#ifndef DM_SPECVERSION
#define DM_SPECVERSION 0x0401
#endif
#ifndef DMCOLOR_MONOCHROME
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2
#endif
#ifndef DM_COLLATE
#define DM_COLLATE 0x00008000u
#endif
#ifndef DMCOLLATE_FALSE
#define DMCOLLATE_FALSE 0
#define DMCOLLATE_TRUE 1
#endif
#ifndef DM_FORMNAME
#define DM_FORMNAME 0x00010000u
#endif
#ifndef DM_LOGPIXELS
#define DM_LOGPIXELS 0x00020000u
#endif

// The printer fields of a device mode (the display fields follow them).
struct DEVMODEW {
    WCHAR dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength; // tenths of a millimetre
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    WCHAR dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
};
using DEVMODE = DEVMODEW;
using LPDEVMODEW = DEVMODEW*;
using LPDEVMODE = DEVMODEW*;

// Names of a printer: offsets in characters from the record's start to the
// driver, device and output (port) strings, which follow it.
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};
using LPDEVNAMES = DEVNAMES*;

// The default printer's name, and whether a name is a printer here.
LPCWSTR PlatformDefaultPrinterName();
BOOL PlatformIsPrinterName(LPCWSTR device);
// The default device mode of the printer: paper by the user's locale
// (Letter where the locale measures in inches, else A4), portrait, one copy.
BOOL PlatformGetDefaultDevMode(LPCWSTR device, DEVMODEW* devMode);
// Page size in tenths of a millimetre for a device mode (paper and
// orientation); FALSE for an unknown paper without its own length and width.
BOOL PlatformGetPaperSize(const DEVMODEW* devMode, SIZE* tenthsMm);
// A device context of the printer (null for an unknown printer or a device
// mode it cannot print: then GetLastError is ERROR_INVALID_PRINTER_NAME or
// ERROR_INVALID_PARAMETER). A null device mode takes the default one. The
// output (CreateDC's port argument, as DEVNAMES keeps it) names the file
// documents go to unless StartDoc names another; null, "" or "FILE:" name
// none. CreateDCW reaches printers through this.
HDC PlatformCreatePrinterDC(LPCWSTR device, const DEVMODEW* devMode, LPCWSTR output = nullptr);
// Starts the document on a printer DC made above: the PDF file is created at
// info->lpszOutput, or at the output named when the DC was made. Answers the
// job number (> 0), or SP_ERROR with GetLastError set (no file named, a file
// that cannot be made, a document already under way). A DC prints one
// document at a time; after EndDoc the next needs info->lpszOutput. StartDocW
// reaches printer DCs through this.
int PlatformStartPrinterDoc(HDC hdc, const DOCINFOW* info);
// A printer DC made by PlatformCreatePrinterDC (or the PDF DC call).
BOOL PlatformIsPrinterDC(HDC hdc);
// A printer DC on a PDF file with pages of the given size in points
// (1/72 inch, at most 200 inches), its document open from the start: the
// file is made now (null when it cannot be), StartDoc answers 1 without
// another file, and EndDoc closes it.
HDC PlatformCreatePdfDC(const wchar_t* path, int widthPoints, int heightPoints);

// Escapes printer DCs answer (Escape/ExtEscape; 0 for any other escape or
// DC): whether an escape is supported (in: the escape's int), the paper's
// size (GETPHYSPAGESIZE) and the printable area's offset on it
// (GETPRINTINGOFFSET) in device pixels, as a POINT.
#ifndef QUERYESCSUPPORT
#define QUERYESCSUPPORT 8
#endif
#ifndef GETPHYSPAGESIZE
#define GETPHYSPAGESIZE 12
#endif
#ifndef GETPRINTINGOFFSET
#define GETPRINTINGOFFSET 13
#endif

#ifndef SP_ERROR
#define SP_ERROR (-1)
#endif
#ifndef ERROR_INVALID_PRINTER_NAME
#define ERROR_INVALID_PRINTER_NAME 1801L
#endif
