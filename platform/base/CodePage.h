// Code-page conversions between narrow bytes and wide text. Wide text is
// wchar_t (UTF-32 on this platform); a surrogate pair found in wide input is
// combined, as UTF-16 callers expect. Supported code pages: UTF-8 and the
// system's ANSI page, Windows-1252. Bad input never throws: without the
// strict flags, ill-formed sequences become U+FFFD (narrow: the default
// character).
#pragma once

#include "Kernel.h" // the last-error codes
#include "WinTypes.h"

#define CP_ACP 0u
#define CP_OEMCP 1u
#define CP_MACCP 2u
#define CP_THREAD_ACP 3u
#define CP_UTF8 65001u

#define MB_PRECOMPOSED 0x00000001u
#define MB_COMPOSITE 0x00000002u
#define MB_USEGLYPHCHARS 0x00000004u
#define MB_ERR_INVALID_CHARS 0x00000008u

#define WC_DISCARDNS 0x00000010u
#define WC_SEPCHARS 0x00000020u
#define WC_DEFAULTCHAR 0x00000040u
#define WC_ERR_INVALID_CHARS 0x00000080u
#define WC_COMPOSITECHECK 0x00000200u
#define WC_NO_BEST_FIT_CHARS 0x00000400u

#ifndef ERROR_INVALID_FLAGS
#define ERROR_INVALID_FLAGS 1004L
#endif

// The active ANSI code page: 1252.
UINT GetACP();

// Converts multiByteLength bytes (-1: up to and including the terminating
// zero) to wide characters. With wideLength 0 returns the size needed;
// otherwise the count written. 0 on failure, with the last error set:
// ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_PARAMETER, ERROR_INVALID_FLAGS,
// or ERROR_NO_UNICODE_TRANSLATION (only with MB_ERR_INVALID_CHARS).
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                        int wideLength);

// The reverse. For UTF-8, defaultChar and usedDefaultChar must be null and
// the only flag accepted is WC_ERR_INVALID_CHARS. For 1252, a character
// with no byte becomes *defaultChar ('?' when null) and sets
// *usedDefaultChar; there is no best-fit mapping.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR multiByte,
                        int multiByteLength, LPCSTR defaultChar, LPBOOL usedDefaultChar);
