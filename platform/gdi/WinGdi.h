// The drawing calls as the toolkit calls them: device contexts, objects
// (pens, brushes, fonts, bitmaps, regions), primitives, blits, text.
// Pixels follow the system's rules: rectangles exclude their right and
// bottom edges, lines their end point, nothing is anti-aliased but text.
#pragma once

#include "WinGdiDefs.h"
#include "WinTypes.h"
#include "WinUserDefs.h"

// ---- constants the shared definitions do not carry ----
#ifndef DIBINDEX
#define DIBINDEX(n) (static_cast<COLORREF>(0x10FF0000u | static_cast<WORD>(n)))
#endif
#ifndef BS_DIBPATTERNPT
#define BS_DIBPATTERNPT 6
#endif
#ifndef GDI_ERROR
#define GDI_ERROR 0xFFFFFFFFu
#endif
#ifndef HGDI_ERROR
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(-1)))
#endif
#ifndef CLR_INVALID
#define CLR_INVALID 0xFFFFFFFFu
#endif
#ifndef RGN_ERROR
#define RGN_ERROR 0
#endif
#ifndef OBJ_PEN
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11
#endif
#ifndef CBM_INIT
#define CBM_INIT 0x04L
#endif
#ifndef MWT_IDENTITY
#define MWT_IDENTITY 1
#define MWT_LEFTMULTIPLY 2
#define MWT_RIGHTMULTIPLY 3
#endif
#ifndef AD_COUNTERCLOCKWISE
#define AD_COUNTERCLOCKWISE 1
#define AD_CLOCKWISE 2
#endif
#ifndef DT_PLOTTER
#define DT_PLOTTER 0
#endif
#ifndef TA_NOUPDATECP
#define TA_NOUPDATECP 0
#endif
#ifndef TECHNOLOGY
#define TECHNOLOGY 2
#endif
#ifndef LAYOUT_RTL
#define LAYOUT_RTL 0x00000001u
#define LAYOUT_BITMAPORIENTATIONPRESERVED 0x00000008u
#endif
#ifndef SHADEBLENDCAPS
#define SHADEBLENDCAPS 120
#endif
#ifndef SB_PIXEL_ALPHA
#define SB_CONST_ALPHA 0x00000001
#define SB_PIXEL_ALPHA 0x00000002
#endif
#ifndef OUT_DEFAULT_PRECIS
#define OUT_DEFAULT_PRECIS 0
#endif

#ifndef RDH_RECTANGLES
#define RDH_RECTANGLES 1
#endif
#ifndef RASTER_FONTTYPE
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
#endif
#ifndef NTM_REGULAR
#define NTM_ITALIC 0x00000001
#define NTM_BOLD 0x00000020
#define NTM_REGULAR 0x00000040
#define NTM_PS_OPENTYPE 0x00020000
#define NTM_TT_OPENTYPE 0x00040000
#define NTM_TYPE1 0x00100000
#endif
#ifndef DST_COMPLEX
#define DST_COMPLEX 0x0000
#define DST_TEXT 0x0001
#define DST_PREFIXTEXT 0x0002
#define DST_ICON 0x0003
#define DST_BITMAP 0x0004
#define DSS_NORMAL 0x0000
#define DSS_UNION 0x0010
#define DSS_DISABLED 0x0020
#define DSS_MONO 0x0080
#define DSS_HIDEPREFIX 0x0200
#define DSS_PREFIXONLY 0x0400
#define DSS_RIGHT 0x8000
#endif

#ifndef FLOODFILLBORDER
#define FLOODFILLBORDER 0
#define FLOODFILLSURFACE 1
#endif
#ifndef PC_RESERVED
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04
#endif

// ---- records ----
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // positive: bottom-up rows
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
using LPBITMAPINFO = BITMAPINFO*;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

struct EXTLOGPEN {
    DWORD elpPenStyle;
    DWORD elpWidth;
    UINT elpBrushStyle;
    COLORREF elpColor;
    ULONG_PTR elpHatch;
    DWORD elpNumEntries;
    DWORD elpStyleEntry[1];
};

using LOGFONT = LOGFONTW;

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using TEXTMETRIC = TEXTMETRICW;

struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};

using COLOR16 = USHORT;
struct TRIVERTEX {
    LONG x;
    LONG y;
    COLOR16 Red;
    COLOR16 Green;
    COLOR16 Blue;
    COLOR16 Alpha;
};
struct GRADIENT_RECT {
    ULONG UpperLeft;
    ULONG LowerRight;
};
struct GRADIENT_TRIANGLE {
    ULONG Vertex1;
    ULONG Vertex2;
    ULONG Vertex3;
};

struct XFORM {
    FLOAT eM11;
    FLOAT eM12;
    FLOAT eM21;
    FLOAT eM22;
    FLOAT eDx;
    FLOAT eDy;
};

struct DRAWTEXTPARAMS {
    UINT cbSize;
    int iTabLength;
    int iLeftMargin;
    int iRightMargin;
    UINT uiLengthDrawn;
};

// ---- device contexts ----
HDC CreateCompatibleDC(HDC hdc);
// "DISPLAY", or a printer by name (GdiPrint.h); devMode is a DEVMODEW.
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const void* devMode);
// The same devices as CreateDCW, for queries only (no page behind a printer's).
HDC CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const void* devMode);
BOOL DeleteDC(HDC hdc);
// DCs on the screen itself: GetDC(NULL), the desktop window's DCs and
// CreateDC("DISPLAY"). They draw nothing (the display is never written to;
// an outline inverted there shows through PlatformInvertScreenRegion).
// pptOrigin: the screen position of device (0,0).
BOOL PlatformIsScreenDC(HDC hdc, POINT* pptOrigin);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int nSavedDC);
// Puts a memory DC back exactly as CreateCompatibleDC made it (every
// drawing state, saved states dropped, stock objects and the default bitmap
// selected, origin and palette back), so a double buffer can keep one
// instead of making it per paint. FALSE, changing nothing, for other kinds.
BOOL PlatformResetMemoryDC(HDC hdc);
int GetDeviceCaps(HDC hdc, int index);
// The screen depth that BITSPIXEL reports (32 by default); tests of the
// low-colour branches set it and put it back. Drawing is 32-bit regardless.
void PlatformSetBitsPerPixel(int bits);
int PlatformGetBitsPerPixel();
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
BOOL DeleteObject(HGDIOBJ h);
int GetObjectW(HGDIOBJ h, int cb, LPVOID out);
DWORD GetObjectType(HGDIOBJ h);
// The live pens, brushes, fonts, bitmaps, palettes and icons of the process
// (GR_GDIOBJECTS; stock objects are not counted); the process handle is not
// read: there is one process. 0 for any other kind.
#define GR_GDIOBJECTS 0
#define GR_USEROBJECTS 1
DWORD GetGuiResources(HANDLE hProcess, DWORD uiFlags);
HGDIOBJ GetStockObject(int index);
// Printing: the printer and its DCs are in GdiPrint.h.
struct DOCINFOW {
    int cbSize;
    LPCWSTR lpszDocName;
    LPCWSTR lpszOutput;
    LPCWSTR lpszDatatype;
    DWORD fwType;
};
int StartDocW(HDC hdc, const DOCINFOW* info);
int AbortDoc(HDC hdc);
// Printer escapes: see GdiPrint.h for those a printer DC answers.
int Escape(HDC hdc, int escape, int cbIn, LPCSTR in, LPVOID out);
int ExtEscape(HDC hdc, int escape, int cbIn, LPCSTR in, int cbOut, LPSTR out);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
// Brushes the window system hands out (class and system-colour brushes)
// are read through this when they are not the drawing layer's own. A
// palette index reference comes back as it is: drawing resolves it through
// the DC's palette.
COLORREF PlatformGdiBrushColor(HBRUSH brush, bool* ok);

// ---- state ----
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetROP2(HDC hdc, int rop2);
int GetROP2(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
int SetArcDirection(HDC hdc, int dir);
int GetArcDirection(HDC hdc);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetBrushOrgEx(HDC hdc, LPPOINT pt);
COLORREF SetDCBrushColor(HDC hdc, COLORREF color);
COLORREF SetDCPenColor(HDC hdc, COLORREF color);
DWORD SetLayout(HDC hdc, DWORD layout);
DWORD GetLayout(HDC hdc);
int SetTextCharacterExtra(HDC hdc, int extra);

// ---- coordinates ----
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT pt);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT pt);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE old);
BOOL GetWindowExtEx(HDC hdc, LPSIZE size);
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE old);
BOOL GetViewportExtEx(HDC hdc, LPSIZE size);
BOOL LPtoDP(HDC hdc, LPPOINT pts, int count);
BOOL DPtoLP(HDC hdc, LPPOINT pts, int count);
int SetGraphicsMode(HDC hdc, int mode);
int GetGraphicsMode(HDC hdc);
BOOL SetWorldTransform(HDC hdc, const XFORM* xf);
BOOL GetWorldTransform(HDC hdc, XFORM* xf);
BOOL ModifyWorldTransform(HDC hdc, const XFORM* xf, DWORD mode);

// ---- objects ----
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* lp);
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* lb, DWORD styleCount, const DWORD* styles);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP hbm);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
// A pattern brush from a packed DIB (header, colour table, bits).
HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage);
HBITMAP CreateBitmap(int cx, int cy, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE section, DWORD offset);
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* bmih, DWORD init, const void* bits, const BITMAPINFO* bmi, UINT usage);
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO bmi, UINT usage);
int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage);
LONG GetBitmapBits(HBITMAP hbm, LONG cb, LPVOID bits);
// Sets every bit of a bitmap to 0, as a new one's are (black, alpha 0), in
// place: a kept double buffer starts each paint so without a fill's work.
// FALSE for what is no bitmap.
BOOL PlatformClearBitmap(HBITMAP hbm);
UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors);
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors);

// ---- regions ----
HRGN CreateRectRgn(int l, int t, int r, int b);
HRGN CreateRectRgnIndirect(const RECT* rc);
HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h);
HRGN CreateEllipticRgn(int l, int t, int r, int b);
HRGN CreateEllipticRgnIndirect(const RECT* rc);
HRGN CreatePolygonRgn(const POINT* pts, int count, int fillMode);
HRGN CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int polys, int fillMode);
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN h, int dx, int dy);
BOOL SetRectRgn(HRGN h, int l, int t, int r, int b);
BOOL PtInRegion(HRGN h, int x, int y);
BOOL RectInRegion(HRGN h, const RECT* rc);
int GetRgnBox(HRGN h, LPRECT rc);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC hdc, HRGN h, HBRUSH brush);
BOOL FrameRgn(HDC hdc, HRGN h, HBRUSH brush, int w, int hgt);
BOOL PaintRgn(HDC hdc, HRGN h);
BOOL InvertRgn(HDC hdc, HRGN h);

// ---- clipping ----
int SelectClipRgn(HDC hdc, HRGN h);
int ExtSelectClipRgn(HDC hdc, HRGN h, int mode);
int IntersectClipRect(HDC hdc, int l, int t, int r, int b);
int ExcludeClipRect(HDC hdc, int l, int t, int r, int b);
int OffsetClipRgn(HDC hdc, int dx, int dy);
int GetClipBox(HDC hdc, LPRECT rc);
int GetClipRgn(HDC hdc, HRGN h);
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, const RECT* rc);

// ---- drawing ----
int FillRect(HDC hdc, const RECT* rc, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rc, HBRUSH brush);
BOOL InvertRect(HDC hdc, const RECT* rc);
BOOL DrawFocusRect(HDC hdc, const RECT* rc);
BOOL Rectangle(HDC hdc, int l, int t, int r, int b);
BOOL Ellipse(HDC hdc, int l, int t, int r, int b);
BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h);
BOOL Polygon(HDC hdc, const POINT* pts, int count);
BOOL PolyPolygon(HDC hdc, const POINT* pts, const INT* counts, int polys);
BOOL Polyline(HDC hdc, const POINT* pts, int count);
BOOL PolyPolyline(HDC hdc, const POINT* pts, const DWORD* counts, DWORD polys);
BOOL PolyBezier(HDC hdc, const POINT* pts, DWORD count);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pt);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
BOOL ArcTo(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
BOOL AngleArc(HDC hdc, int x, int y, DWORD radius, FLOAT startAngle, FLOAT sweepAngle);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);
BOOL DrawEdge(HDC hdc, LPRECT rc, UINT edge, UINT flags);
BOOL GradientFill(HDC hdc, TRIVERTEX* vertices, ULONG nVertices, void* mesh, ULONG nMesh, ULONG mode);

// ---- blits ----
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int xs, int ys, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop);
BOOL MaskBlt(HDC dst, int x, int y, int w, int h, HDC src, int xs, int ys, HBITMAP mask, int xm, int ym, DWORD rop);
int StretchDIBits(HDC hdc, int x, int y, int w, int h, int xs, int ys, int ws, int hs, const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD w, DWORD h, int xs, int ys, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage);
BOOL AlphaBlend(HDC dst, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, BLENDFUNCTION bf);
BOOL TransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, UINT transparent);
// Makes msimg32's AlphaBlend, TransparentBlt and GradientFill findable at run
// time (done at start-up; tests call it again after taking one away).
void PlatformRegisterGdiProcs();

// ---- fonts and text ----
HFONT CreateFontIndirectW(const LOGFONTW* lf);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline, DWORD strikeOut,
                  DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face);
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int len, LPSIZE size);
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int len, int maxExtent, LPINT fit, LPINT dx, LPSIZE size);
BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT widths);
int GetTextFaceW(HDC hdc, int count, LPWSTR face);
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int len);
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCWSTR text, UINT len, const INT* dx);
LONG TabbedTextOutW(HDC hdc, int x, int y, LPCWSTR text, int len, int nTabs, const INT* tabs, int tabOrigin);
int DrawTextW(HDC hdc, LPCWSTR text, int len, LPRECT rc, UINT format);
int DrawTextExW(HDC hdc, LPWSTR text, int len, LPRECT rc, UINT format, DRAWTEXTPARAMS* params);

// ---- icons ----
struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
HICON CreateIconIndirect(ICONINFO* info);
// The bitmaps handed out are the caller's to delete.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker, UINT flags);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);

// ---- image lists ----
struct IMAGEINFO {
    HBITMAP hbmImage; // the list's own strips: read them, do not delete them
    HBITMAP hbmMask;
    int Unused1;
    int Unused2;
    RECT rcImage;
};
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST himl);
int ImageList_Add(HIMAGELIST himl, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP image, COLORREF maskColor);
int ImageList_ReplaceIcon(HIMAGELIST himl, int index, HICON icon);
#define ImageList_AddIcon(himl, icon) ImageList_ReplaceIcon(himl, -1, icon)
BOOL ImageList_Replace(HIMAGELIST himl, int index, HBITMAP image, HBITMAP mask);
BOOL ImageList_Remove(HIMAGELIST himl, int index);
#define ImageList_RemoveAll(himl) ImageList_Remove(himl, -1)
int ImageList_GetImageCount(HIMAGELIST himl);
BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT count);
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy);
COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST himl);
BOOL ImageList_Draw(HIMAGELIST himl, int index, HDC hdc, int x, int y, UINT style);
BOOL ImageList_DrawEx(HIMAGELIST himl, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF bk, COLORREF fg, UINT style);
HICON ImageList_GetIcon(HIMAGELIST himl, int index, UINT flags);
BOOL ImageList_GetImageInfo(HIMAGELIST himl, int index, IMAGEINFO* info);

// ---- region data ----
struct RGNDATAHEADER {
    DWORD dwSize;
    DWORD iType;
    DWORD nCount;
    DWORD nRgnSize;
    RECT rcBound;
};
struct RGNDATA {
    RGNDATAHEADER rdh;
    char Buffer[1]; // nCount RECTs, top to bottom, left to right
};
// Bytes needed when `data` is null or `size` too small (then 0 is returned
// for a given buffer); the bytes written otherwise.
DWORD GetRegionData(HRGN h, DWORD size, RGNDATA* data);
HRGN ExtCreateRegion(const XFORM* xf, DWORD size, const RGNDATA* data);

// ---- font enumeration ----
struct NEWTEXTMETRICW {
    TEXTMETRICW tm;
    DWORD ntmFlags;
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
};
struct FONTSIGNATURE {
    DWORD fsUsb[4];
    DWORD fsCsb[2];
};
struct NEWTEXTMETRICEXW {
    NEWTEXTMETRICW ntmTm;
    FONTSIGNATURE ntmFontSig;
};
struct ENUMLOGFONTEXW {
    LOGFONTW elfLogFont;
    WCHAR elfFullName[LF_FULLFACESIZE];
    WCHAR elfStyle[LF_FACESIZE];
    WCHAR elfScript[LF_FACESIZE];
};
// The LOGFONTW is an ENUMLOGFONTEXW and the TEXTMETRICW a NEWTEXTMETRICEXW.
using FONTENUMPROCW = int (*)(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD fontType, LPARAM lParam);
int EnumFontFamiliesExW(HDC hdc, LOGFONTW* lf, FONTENUMPROCW proc, LPARAM lParam, DWORD flags);
int EnumFontFamiliesW(HDC hdc, LPCWSTR family, FONTENUMPROCW proc, LPARAM lParam);
int GetTextCharsetInfo(HDC hdc, FONTSIGNATURE* sig, DWORD flags);

// ---- frame controls and state drawing ----
BOOL DrawFrameControl(HDC hdc, LPRECT rc, UINT type, UINT state);
using DRAWSTATEPROC = BOOL (*)(HDC hdc, LPARAM lData, WPARAM wData, int cx, int cy);
BOOL DrawStateW(HDC hdc, HBRUSH fore, DRAWSTATEPROC proc, LPARAM lData, WPARAM wData, int x, int y, int cx, int cy, UINT flags);
using GRAYSTRINGPROC = BOOL (*)(HDC hdc, LPARAM lData, int count);
BOOL GrayStringW(HDC hdc, HBRUSH brush, GRAYSTRINGPROC proc, LPARAM lData, int count, int x, int y, int cx, int cy);

// ---- palettes ----
// The emulated display has 32 bits per pixel: palettes keep their colours
// for the code that reads them back, and realising one changes nothing.
struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
struct LOGPALETTE {
    WORD palVersion; // 0x300
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
HPALETTE CreatePalette(const LOGPALETTE* lp);
HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL forceBackground);
UINT RealizePalette(HDC hdc);
UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT count, PALETTEENTRY* entries);
UINT SetPaletteEntries(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE pal, COLORREF color);
COLORREF GetNearestColor(HDC hdc, COLORREF color);

// ---- flood fill ----
BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type);

// ---- images from bytes (resources, files) ----
// A 32-bit top-down DIB section with straight (not premultiplied) alpha,
// or null for data that is not a valid PNG.
HBITMAP PlatformCreateBitmapFromPng(const void* data, size_t size);
// A packed DIB (BITMAPINFOHEADER, colour table, bits; a leading BITMAPFILEHEADER
// is skipped) as a DIB section of its depth, or null when the data is short
// or inconsistent.
HBITMAP PlatformCreateBitmapFromPackedDib(const void* data, size_t size);
// An icon from a 32-bit bitmap with alpha: transparent where alpha is 0.
HICON PlatformCreateIconFromBitmap(HBITMAP color);
// One icon or cursor image as RT_ICON/RT_CURSOR resources and .ico entries
// hold it: a DIB with the colour image over the AND mask, or PNG data.
// Cursors start with the hot spot (two WORDs).
HICON CreateIconFromResourceEx(const BYTE* data, DWORD size, BOOL icon, DWORD version, int cx, int cy, UINT flags);
// Bitmaps, icons and cursors from resources (or files with LR_LOADFROMFILE:
// .bmp, .png, .ico, .cur). LR_SHARED answers the same handle for the same
// resource; LR_LOADMAP3DCOLORS maps the greys to the 3-D system colours,
// LR_LOADTRANSPARENT the first pixel's colour to the window colour.
HANDLE LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
HBITMAP LoadBitmapW(HINSTANCE hInst, LPCWSTR name);
// A copy of a bitmap, icon or cursor at (cx, cy) (0 keeps the size, or the
// system size with LR_DEFAULTSIZE). Standard icons and cursors are drawn
// anew at the size, and stay shared; LR_COPYDELETEORG deletes the original.
HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags);

// ---- pixel formats (OpenGL surfaces) ----
struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
using LPPIXELFORMATDESCRIPTOR = PIXELFORMATDESCRIPTOR*;
#define PFD_DOUBLEBUFFER 0x00000001u
#define PFD_STEREO 0x00000002u
#define PFD_DRAW_TO_WINDOW 0x00000004u
#define PFD_DRAW_TO_BITMAP 0x00000008u
#define PFD_SUPPORT_GDI 0x00000010u
#define PFD_SUPPORT_OPENGL 0x00000020u
#define PFD_TYPE_RGBA 0
#define PFD_TYPE_COLORINDEX 1
#define PFD_MAIN_PLANE 0
#ifndef ERROR_INVALID_PIXEL_FORMAT
#define ERROR_INVALID_PIXEL_FORMAT 2000L
#endif
// One format exists, number 1: RGBA, 32 colour bits, the OpenGL layer's
// depth. ChoosePixelFormat answers it for an RGBA request that draws to a
// window with OpenGL (double-buffered or not) on a window DC, or to a bitmap
// with OpenGL on a memory DC holding a 32-bit DIB section; else 0.
int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd);
// Once per DC: a second call with another format fails; the same format
// again succeeds.
BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* ppfd);
// 0 while none is set.
int GetPixelFormat(HDC hdc);
// Fills the descriptor of a format (when given, nBytes large enough) and
// answers the number of formats (1); 0 for a bad DC or format.
int DescribePixelFormat(HDC hdc, int format, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd);
// The OpenGL layer tells the depth its surfaces have (asked when a format
// is described; null: 0 bits).
void PlatformSetPixelFormatDepthSource(int (*depthBits)());

// Printers and palettes. Each includes this header; whichever comes first,
// the other finds this header's declarations complete (they follow them).
#include "GdiPalette.h"
#include "GdiPrint.h"
