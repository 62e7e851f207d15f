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
// The resolution a device mode prints at, across and down (LOGPIXELSX/Y of
// its DCs and the page bitmap's): dmPrintQuality when positive, else 300;
// dmYResolution when positive, else the same as across; held to 72-600.
SIZE PlatformGetPrinterDpi(const DEVMODEW* devMode);
// A device context of the printer (null for an unknown printer or a device
// mode it cannot print: then GetLastError is ERROR_INVALID_PRINTER_NAME or
// ERROR_INVALID_PARAMETER). A null device mode takes the default one. The
// output (CreateDC's port argument, as DEVNAMES keeps it) names the file
// documents go to unless StartDoc names another; null, "" or "FILE:" name
// none. CreateDCW reaches printers through this.
HDC PlatformCreatePrinterDC(LPCWSTR device, const DEVMODEW* devMode, LPCWSTR output = nullptr);
// An information context of the printer: it answers the printer's device
// caps and fonts but holds no page, so asking costs no page memory (a page
// at printer resolution is tens of megabytes). Drawing on it draws nothing
// anyone sees. Null as PlatformCreatePrinterDC fails. CreateICW reaches
// printers through this.
HDC PlatformCreatePrinterIC(LPCWSTR device, const DEVMODEW* devMode);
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

// ---------------------------------------------------------------- spooler
// The spooler lists the PDF file printer (local, the default) and the fake
// printers a test adds. Strings of the answers live in the caller's buffer.
#ifndef PRINTER_ENUM_DEFAULT
#define PRINTER_ENUM_DEFAULT 0x00000001u
#define PRINTER_ENUM_LOCAL 0x00000002u
#define PRINTER_ENUM_CONNECTIONS 0x00000004u
#define PRINTER_ENUM_NETWORK 0x00000040u
#endif
#ifndef PRINTER_ATTRIBUTE_QUEUED
#define PRINTER_ATTRIBUTE_QUEUED 0x00000001u
#define PRINTER_ATTRIBUTE_DIRECT 0x00000002u
#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004u
#define PRINTER_ATTRIBUTE_SHARED 0x00000008u
#define PRINTER_ATTRIBUTE_NETWORK 0x00000010u
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040u
#define PRINTER_ATTRIBUTE_WORK_OFFLINE 0x00000400u
#define PRINTER_ATTRIBUTE_FAX 0x00004000u
#endif
#ifndef PRINTER_STATUS_PAUSED
#define PRINTER_STATUS_PAUSED 0x00000001u
#define PRINTER_STATUS_ERROR 0x00000002u
#define PRINTER_STATUS_PENDING_DELETION 0x00000004u
#define PRINTER_STATUS_PAPER_JAM 0x00000008u
#define PRINTER_STATUS_PAPER_OUT 0x00000010u
#define PRINTER_STATUS_MANUAL_FEED 0x00000020u
#define PRINTER_STATUS_PAPER_PROBLEM 0x00000040u
#define PRINTER_STATUS_OFFLINE 0x00000080u
#define PRINTER_STATUS_IO_ACTIVE 0x00000100u
#define PRINTER_STATUS_BUSY 0x00000200u
#define PRINTER_STATUS_PRINTING 0x00000400u
#define PRINTER_STATUS_OUTPUT_BIN_FULL 0x00000800u
#define PRINTER_STATUS_NOT_AVAILABLE 0x00001000u
#define PRINTER_STATUS_WAITING 0x00002000u
#define PRINTER_STATUS_PROCESSING 0x00004000u
#define PRINTER_STATUS_INITIALIZING 0x00008000u
#define PRINTER_STATUS_WARMING_UP 0x00010000u
#define PRINTER_STATUS_TONER_LOW 0x00020000u
#define PRINTER_STATUS_NO_TONER 0x00040000u
#define PRINTER_STATUS_PAGE_PUNT 0x00080000u
#define PRINTER_STATUS_USER_INTERVENTION 0x00100000u
#define PRINTER_STATUS_OUT_OF_MEMORY 0x00200000u
#define PRINTER_STATUS_DOOR_OPEN 0x00400000u
#define PRINTER_STATUS_SERVER_UNKNOWN 0x00800000u
#define PRINTER_STATUS_POWER_SAVE 0x01000000u
#endif
#ifndef DC_PAPERS
#define DC_PAPERS 2
#define DC_PAPERSIZE 3
#define DC_PAPERNAMES 16
#endif
#ifndef ERROR_INSUFFICIENT_BUFFER
#define ERROR_INSUFFICIENT_BUFFER 122L
#endif

struct PRINTER_INFO_2W {
    LPWSTR pServerName;
    LPWSTR pPrinterName;
    LPWSTR pShareName;
    LPWSTR pPortName;
    LPWSTR pDriverName;
    LPWSTR pComment;
    LPWSTR pLocation;
    DEVMODEW* pDevMode;
    LPWSTR pSepFile;
    LPWSTR pPrintProcessor;
    LPWSTR pDatatype;
    LPWSTR pParameters;
    void* pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
};

// Level 2 only (other levels: FALSE, ERROR_INVALID_LEVEL). A buffer too small
// (the size query passes none) answers FALSE, ERROR_INSUFFICIENT_BUFFER and
// the size needed; the records come first, their strings after them.
BOOL EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, LPBYTE buffer, DWORD cbBuffer, LPDWORD pcbNeeded,
                   LPDWORD pcReturned);
// The default printer's name; *pcch in and out counts characters with the
// terminating zero (too small: FALSE, ERROR_INSUFFICIENT_BUFFER).
BOOL GetDefaultPrinterW(LPWSTR buffer, LPDWORD pcch);
// A handle of a listed printer (defaults are ignored); FALSE and
// ERROR_INVALID_PRINTER_NAME for another name.
BOOL OpenPrinterW(LPWSTR name, HANDLE* phPrinter, void* defaults);
BOOL ClosePrinter(HANDLE hPrinter);
// mode 0: the size of the printer's device mode. DM_OUT_BUFFER fills `out`
// with the default mode, merged with `in` under DM_IN_BUFFER (only the
// fields it names and the printer knows). DM_IN_PROMPT would ask the user:
// no properties window exists here, so it answers IDCANCEL, `out` untouched.
// A device mode whose dmSize is not ours, or an unknown printer: -1.
LONG DocumentPropertiesW(HWND hWnd, HANDLE hPrinter, LPWSTR device, DEVMODEW* out, DEVMODEW* in, DWORD mode);
// DC_PAPERS (WORD ids), DC_PAPERSIZE (POINT, tenths of a millimetre) and
// DC_PAPERNAMES (64 characters each, zero-padded, not always terminated):
// the count, filling `output` when given; -1 for an unknown printer or
// capability.
int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output, const DEVMODEW* devMode);

// ---- test hook: printers beside the PDF one ----
struct PLATFORM_FAKE_PAPER {
    short id;
    const wchar_t* name; // stored as at most 64 characters, unterminated when 64
    short width;         // tenths of a millimetre
    short length;
};
struct PLATFORM_FAKE_PRINTER {
    const wchar_t* server = nullptr; // null: none
    const wchar_t* name = L"";
    const wchar_t* port = L"";
    const wchar_t* driver = L"";
    DWORD attributes = 0;
    DWORD status = 0;
    const PLATFORM_FAKE_PAPER* papers = nullptr;
    int paperCount = 0;
    // DC_PAPERSIZE's count when it disagrees (-1: the paper count).
    int sizeCount = -1;
};
void PlatformAddFakePrinter(const PLATFORM_FAKE_PRINTER& printer);
// Back to the PDF printer alone, which is the default again.
void PlatformResetFakePrinters();
// The default printer's name (null: the PDF printer).
void PlatformSetFakeDefaultPrinter(const wchar_t* name);
// Whether a name is one of the fake printers added above.
BOOL PlatformIsFakePrinterName(LPCWSTR device);
