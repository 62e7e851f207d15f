// Reading a shipped style back as its look does: the PNG facts of a named
// image resource, and the size a style document gives under a path of
// elements. Shared by the tests that check every image a style names.
#pragma once

#include "Resources.h"
#include "VizoTagManager.h"

#include <cstdint>
#include <string>

struct StylePng {
    bool found = false;
    int width = 0, height = 0, depth = 0, colourType = 0;
};

// The header of the PNG resource `name` in `module`.
inline StylePng ReadStylePng(HINSTANCE module, const std::wstring& name)
{
    StylePng f;
    HRSRC res = FindResourceW(module, name.c_str(), L"PNG");
    if (!res)
        return f;
    const auto* p = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, res)));
    if (!p || SizeofResource(module, res) < 26)
        return f;
    const auto be32 = [&](int at) { return (p[at] << 24) | (p[at + 1] << 16) | (p[at + 2] << 8) | p[at + 3]; };
    f.found = true;
    f.width = be32(16);
    f.height = be32(20);
    f.depth = p[24];
    f.colourType = p[25];
    return f;
}

// The size `key` of the record at a path of elements below STYLE; a segment
// starting with '!' is taken out of its parent first, as the readers do
// before they reach a name that also sits inside that element. (-1, -1)
// when the path or the key is missing.
inline SIZE StyleSizeAt(const CString& style, const std::wstring& path, LPCTSTR lpszKey = L"SIZE")
{
    CString text = style;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = path.find(L'/', start);
        const std::wstring segment = path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        CVizoTagManager tm(text);
        CString inner;
        if (segment[0] == L'!') {
            tm.ExtractTag(segment.c_str() + 1, inner);
            text = tm.GetBuffer();
        } else {
            if (!tm.ExtractTag(segment.c_str(), inner))
                return SIZE{-1, -1};
            text = inner;
        }
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    SIZE size{-1, -1};
    CVizoTagManager(text).ReadSize(lpszKey, size);
    return size;
}
