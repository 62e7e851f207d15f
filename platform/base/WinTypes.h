// Basic data types of the emulated system: the names the rest of the code is
// written against. The layer is 64-bit: every type that can carry a pointer
// is pointer-sized. Fixed-width types keep their documented widths (DWORD and
// LONG are 32 bits even though C `long` is 64 bits on Linux).
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BOOLEAN = unsigned char;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using UCHAR = unsigned char;
using WCHAR = wchar_t;
using TCHAR = wchar_t;
using FLOAT = float;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORD64 = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = ULONG_PTR;
using SIZE_T = std::size_t;
using SSIZE_T = std::ptrdiff_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HRESULT = std::int32_t;
using ATOM = WORD;
using COLORREF = DWORD;

using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPTSTR = wchar_t*;
using LPCTSTR = const wchar_t*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using PDWORD = DWORD*;
using LPWORD = WORD*;
using LPINT = int*;
using LPUINT = UINT*;
using LPLONG = LONG*;
using LPBOOL = BOOL*;
using PBYTE = BYTE*;

#ifndef TRUE
// A BOOL is a plain int and other non-zero values count as true as well, so test against FALSE or
// zero, not for equality with TRUE.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// The argument is pasted before it is expanded, so it must be a literal: a macro name passed here
// would become L followed by that name.
#define _T(x) L##x
#define TEXT(x) L##x

// Opaque handle types: distinct pointer types so that the compiler keeps a
// window apart from a brush, as the real declarations do.
#define LUMBR_DECLARE_HANDLE(name) \
    struct name##__ { int unused; }; \
    using name = name##__*

using HANDLE = void*;
using PHANDLE = HANDLE*;
using LPHANDLE = HANDLE*;
LUMBR_DECLARE_HANDLE(HWND);
// HMODULE is another name for this type, as HCURSOR is for HICON, so functions cannot be
// overloaded on either pair.
LUMBR_DECLARE_HANDLE(HINSTANCE);
LUMBR_DECLARE_HANDLE(HMENU);
LUMBR_DECLARE_HANDLE(HICON);
// Drawing handles turn into HGDIOBJ (void*) without a cast, but the way back needs one; that is
// where the type check between them is lost.
LUMBR_DECLARE_HANDLE(HBITMAP);
LUMBR_DECLARE_HANDLE(HFONT);
LUMBR_DECLARE_HANDLE(HBRUSH);
LUMBR_DECLARE_HANDLE(HPEN);
LUMBR_DECLARE_HANDLE(HRGN);
LUMBR_DECLARE_HANDLE(HPALETTE);
LUMBR_DECLARE_HANDLE(HDC);
LUMBR_DECLARE_HANDLE(HACCEL);
LUMBR_DECLARE_HANDLE(HKEY);
LUMBR_DECLARE_HANDLE(HRSRC);
LUMBR_DECLARE_HANDLE(HMONITOR);
LUMBR_DECLARE_HANDLE(HHOOK);
LUMBR_DECLARE_HANDLE(HIMAGELIST);
LUMBR_DECLARE_HANDLE(HDROP);
LUMBR_DECLARE_HANDLE(HDWP);
LUMBR_DECLARE_HANDLE(HENHMETAFILE);
LUMBR_DECLARE_HANDLE(HMETAFILE);
LUMBR_DECLARE_HANDLE(HGLRC);
using HMODULE = HINSTANCE;
using HCURSOR = HICON;
using HTHEME = HANDLE;
using HGDIOBJ = void*;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;

// All bits set and therefore not null: a call that reports failure with this value must be
// compared with it, as a null check passes.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

// Word and byte packing.
#define MAKEWORD(a, b) (static_cast<WORD>((static_cast<BYTE>((static_cast<DWORD_PTR>(a)) & 0xff)) | ((static_cast<WORD>(static_cast<BYTE>((static_cast<DWORD_PTR>(b)) & 0xff))) << 8)))
// The low word comes first: MAKELONG(0x1234, 0xABCD) has the bits 0xABCD1234, which is negative as
// a LONG.
#define MAKELONG(a, b) (static_cast<LONG>((static_cast<WORD>((static_cast<DWORD_PTR>(a)) & 0xffff)) | ((static_cast<DWORD>(static_cast<WORD>((static_cast<DWORD_PTR>(b)) & 0xffff))) << 16)))
// The result is unsigned, so a coordinate of -1 reads as 65535 until it is cast to SHORT. The
// static_cast inside does not accept a pointer; a handle needs reinterpret_cast first.
#define LOWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l)) & 0xffff))
#define HIWORD(l) (static_cast<WORD>(((static_cast<DWORD_PTR>(l)) >> 16) & 0xffff))
#define LOBYTE(w) (static_cast<BYTE>((static_cast<DWORD_PTR>(w)) & 0xff))
#define HIBYTE(w) (static_cast<BYTE>(((static_cast<DWORD_PTR>(w)) >> 8) & 0xff))
// The step through DWORD keeps the upper 32 bits zero. Without it a high word of 0x8000 would make
// the LONG negative and sign-extend to 0xFFFFFFFF80000000.
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELRESULT(l, h) (static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(l, h))))

// Colours: 0x00BBGGRR.
#define RGB(r, g, b) (static_cast<COLORREF>((static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8)) | ((static_cast<DWORD>(static_cast<BYTE>(b))) << 16)))
// Red is the lowest byte: RGB(0x1F, 0x5F, 0xC0) is 0x00C05F1F, and this takes 0x1F back out.
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE((static_cast<WORD>(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
// Right and bottom lie just outside the area, so the width is right - left with no correction:
// left 0 and right 10 cover pixels 0 to 9.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using PPOINT = POINT*;
using PRECT = RECT*;
using LPCPOINT = const POINT*;
using LPCSIZE = const SIZE*;
struct POINTS {
    SHORT x;
    SHORT y;
};
// The casts to SHORT restore the sign, so a point left of or above the origin comes out negative:
// 0xFFFF becomes -1.
#define MAKEPOINTS(l) (POINTS{static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))})

// HRESULT values.
#define S_OK (static_cast<HRESULT>(0))
// A success code although not S_OK: SUCCEEDED accepts it, so code that must tell the two apart has
// to compare.
#define S_FALSE (static_cast<HRESULT>(1))
// The literal is a positive 64-bit long; the cast to 32 bits makes it negative, and FAILED tests
// for just that.
#define E_NOTIMPL (static_cast<HRESULT>(0x80004001L))
#define E_NOINTERFACE (static_cast<HRESULT>(0x80004002L))
#define E_POINTER (static_cast<HRESULT>(0x80004003L))
#define E_ABORT (static_cast<HRESULT>(0x80004004L))
#define E_FAIL (static_cast<HRESULT>(0x80004005L))
#define E_UNEXPECTED (static_cast<HRESULT>(0x8000FFFFL))
// Codes of the form 0x8007xxxx carry a system error in the low word; this one equals
// HRESULT_FROM_WIN32(5).
#define E_ACCESSDENIED (static_cast<HRESULT>(0x80070005L))
#define E_HANDLE (static_cast<HRESULT>(0x80070006L))
#define E_OUTOFMEMORY (static_cast<HRESULT>(0x8007000EL))
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057L))
#define E_PENDING (static_cast<HRESULT>(0x8000000AL))
#define E_BOUNDS (static_cast<HRESULT>(0x8000000BL))
#define CLASS_E_NOAGGREGATION (static_cast<HRESULT>(0x80040110L))
#define REGDB_E_CLASSNOTREG (static_cast<HRESULT>(0x80040154L))
#define CO_E_NOTINITIALIZED (static_cast<HRESULT>(0x800401F0L))
#define DISP_E_UNKNOWNINTERFACE (static_cast<HRESULT>(0x80020001L))
#define DISP_E_MEMBERNOTFOUND (static_cast<HRESULT>(0x80020003L))
#define DISP_E_PARAMNOTFOUND (static_cast<HRESULT>(0x80020004L))
#define DISP_E_TYPEMISMATCH (static_cast<HRESULT>(0x80020005L))
#define DISP_E_UNKNOWNNAME (static_cast<HRESULT>(0x80020006L))
#define DISP_E_NONAMEDARGS (static_cast<HRESULT>(0x80020007L))
#define DISP_E_BADVARTYPE (static_cast<HRESULT>(0x80020008L))
#define DISP_E_EXCEPTION (static_cast<HRESULT>(0x80020009L))
#define DISP_E_OVERFLOW (static_cast<HRESULT>(0x8002000AL))
#define DISP_E_BADINDEX (static_cast<HRESULT>(0x8002000BL))
#define DISP_E_BADPARAMCOUNT (static_cast<HRESULT>(0x8002000EL))
#define DISP_E_DIVBYZERO (static_cast<HRESULT>(0x80020012L))
#define D2DERR_RECREATE_TARGET (static_cast<HRESULT>(0x8899000CL))
// Zero and values that are already failures pass through; error 2 becomes 0x80070002. The argument
// is evaluated twice, so it must have no side effects.
#define HRESULT_FROM_WIN32(x) (static_cast<HRESULT>(x) <= 0 ? static_cast<HRESULT>(x) : static_cast<HRESULT>((static_cast<DWORD>(x) & 0x0000FFFFu) | (7u << 16) | 0x80000000u))
#define SUCCEEDED(hr) ((static_cast<HRESULT>(hr)) >= 0)
#define FAILED(hr) ((static_cast<HRESULT>(hr)) < 0)

// Locale and language identifiers.
using LCID = DWORD;
using LANGID = WORD;
using LCTYPE = DWORD;
// The sublanguage starts at bit 10: English (0x09) with the US sublanguage (0x01) gives 0x0409.
#define MAKELANGID(p, s) (static_cast<WORD>((static_cast<WORD>(s) << 10) | static_cast<WORD>(p)))
#define PRIMARYLANGID(lgid) (static_cast<WORD>(lgid) & 0x3ff)
#define SUBLANGID(lgid) (static_cast<WORD>(lgid) >> 10)
// The sort order goes above the 16-bit language, so with sort 0 the locale has the same number as
// the language: 0x0409.
#define MAKELCID(lgid, srtid) (static_cast<DWORD>((static_cast<DWORD>(static_cast<WORD>(srtid)) << 16) | static_cast<DWORD>(static_cast<WORD>(lgid))))
#define LANGIDFROMLCID(lcid) (static_cast<WORD>(lcid))
#define LOCALE_USER_DEFAULT 0x0400u
#define LOCALE_SYSTEM_DEFAULT 0x0800u
#define LOCALE_INVARIANT 0x007Fu
#define LOCALE_NEUTRAL 0x0000u
#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01

// 64-bit integers split in halves, as the file and time calls pass them.
union LARGE_INTEGER {
    // The halves overlay QuadPart low part first, which fits a little-endian machine. HighPart is
    // signed here and carries the sign; in ULARGE_INTEGER it is unsigned.
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};
union ULARGE_INTEGER {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    ULONGLONG QuadPart;
};
using PLARGE_INTEGER = LARGE_INTEGER*;
using PULARGE_INTEGER = ULARGE_INTEGER*;

// 100-nanosecond intervals since 1 January 1601 (UTC unless said local).
struct FILETIME {
    // Two 32-bit halves, so the record is aligned to 4 bytes only; join the halves by shifting
    // rather than reading it through a 64-bit pointer. One second is 10,000,000 units.
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;
using PFILETIME = FILETIME*;

// Calendar time; wDayOfWeek 0 = Sunday.
struct SYSTEMTIME {
    WORD wYear;
    // January is 1, unlike the zero-based month of the C library's tm.
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;
using PSYSTEMTIME = SYSTEMTIME*;

// number * numerator / denominator through 64 bits, rounded half away from
// zero (it does not truncate); -1 when the divisor is 0 or the result does
// not fit.
inline int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    // Two 32-bit factors have a product of at most 2^62 in size, so this cannot overflow.
    long long product = static_cast<long long>(number) * numerator;
    bool negative = (product < 0) != (denominator < 0);
    // Works on unsigned magnitudes, so rounding is the same on both sides of zero. The divisor
    // gets the same treatment, where negating -2147483648 as an int would overflow.
    unsigned long long magnitude = product < 0 ? 0ull - static_cast<unsigned long long>(product) : static_cast<unsigned long long>(product);
    unsigned long long divisor = denominator < 0 ? 0ull - static_cast<unsigned long long>(static_cast<long long>(denominator)) : static_cast<unsigned long long>(denominator);
    // Adding half the divisor first rounds halves up: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7
    // gives -4 once the sign returns.
    unsigned long long quotient = (magnitude + divisor / 2) / divisor;
    // The negative side reaches one further, to 2147483648. A correct result of -1 looks the same
    // as this failure value.
    if (quotient > 0x7FFFFFFFull + (negative ? 1u : 0u))
        return -1;
    return negative ? static_cast<int>(0ll - static_cast<long long>(quotient)) : static_cast<int>(quotient);
}

// Counts the terminating null, leaving 259 characters for the path.
#define MAX_PATH 260
#define INFINITE 0xFFFFFFFFu

#define WINAPI
#define CALLBACK
#define APIENTRY
