// Conversions at the boundaries where text leaves wide (wchar_t, UTF-32 on
// this platform) form: UTF-8 for file names and text files, UTF-16LE for the
// stored formats that define it (archives, registry binaries, clipboard).
// Ill-formed input never throws: it becomes U+FFFD.
#pragma once

#include "WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

std::string PlatformWideToUtf8(std::wstring_view text);
std::wstring PlatformUtf8ToWide(std::string_view text);

// Characters above U+FFFF become surrogate pairs; lone surrogates and values
// beyond U+10FFFF become U+FFFD.
std::vector<BYTE> PlatformWideToUtf16LE(std::wstring_view text);
// Surrogate pairs combine; a lone surrogate or an odd last byte is U+FFFD.
std::wstring PlatformUtf16LEToWide(const BYTE* bytes, size_t byteCount);

// Case pairs of the scripts the program's texts use (Latin-1, Latin
// Extended-A, Greek, basic Cyrillic), without a locale; other characters
// come back unchanged.
wchar_t PlatformCharLower(wchar_t ch);
wchar_t PlatformCharUpper(wchar_t ch);
