// Icon and cursor images: the bytes are an .ico or .cur file. They load from
// the file as an icon and as a cursor at two sizes (the directory's best
// entry differs), and again as compiled resources: a group directory and one
// image resource per entry, as the resource compiler lays out a file, and the
// raw bytes as a group directory too. Each entry's image and the whole input
// also go through CreateIconFromResourceEx. Every icon made is read back and
// drawn stretched, then destroyed.
#include "FuzzScratchFile.h"
#include "../FuzzEntry.h"

#include "FileApi.h"
#include "Resources.h"
#include "WinGdi.h"
#include "WinUser.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kIconFuzzImages = 8;

// The resource module is registered once; its entries point at this input's
// bytes while it runs (the look-up reads data and size at each call).
std::vector<unsigned char> g_iconGroup, g_rawGroup;
std::vector<unsigned char> g_iconImages[kIconFuzzImages], g_cursorImages[kIconFuzzImages];
LUMBR_RESOURCE_ENTRY g_iconEntries[4 + 2 * kIconFuzzImages];

// Compiled resources end in one zero byte that their size does not count.
void Terminate(std::vector<unsigned char>& bytes)
{
    bytes.push_back(0);
}

void Point(LUMBR_RESOURCE_ENTRY& entry, const std::vector<unsigned char>& bytes)
{
    entry.pData = bytes.data();
    entry.nSize = bytes.size() - 1;
}

HINSTANCE IconModule()
{
    static HINSTANCE module = [] {
        std::size_t n = 0;
        auto add = [&n](std::uint16_t type, std::uint16_t id) {
            g_iconEntries[n].type = {type, nullptr};
            g_iconEntries[n].name = {id, nullptr};
            g_iconEntries[n].wLanguage = 0;
            ++n;
        };
        add(14, 1); // RT_GROUP_ICON
        add(12, 1); // RT_GROUP_CURSOR
        add(14, 2);
        add(12, 2);
        for (std::uint16_t i = 0; i < kIconFuzzImages; ++i) {
            add(3, static_cast<std::uint16_t>(i + 1)); // RT_ICON
            add(1, static_cast<std::uint16_t>(i + 1)); // RT_CURSOR
        }
        static const LUMBR_RESOURCE_MODULE_DATA data{"iconfuzz", false, g_iconEntries, n};
        return PlatformRegisterResourceModule(&data);
    }();
    return module;
}

std::uint32_t Le16(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
}

std::uint32_t Le32(const std::uint8_t* p)
{
    return Le16(p) | (Le16(p + 2) << 16);
}

// The file's directory as resources: 14-byte group entries naming image
// resources 1..n; cursor images start with the entry's hot spot.
void SplitIntoResources(const std::uint8_t* data, std::size_t size)
{
    g_iconGroup.clear();
    for (auto& image : g_iconImages)
        image.clear();
    for (auto& image : g_cursorImages)
        image.clear();
    if (size < 6)
        return;
    const std::size_t count = std::min<std::size_t>(Le16(data + 4), kIconFuzzImages);
    g_iconGroup.assign(data, data + 6);
    g_iconGroup[4] = static_cast<unsigned char>(count);
    g_iconGroup[5] = 0;
    for (std::size_t i = 0; i < count && 6 + (i + 1) * 16 <= size; ++i) {
        const std::uint8_t* e = data + 6 + i * 16;
        g_iconGroup.insert(g_iconGroup.end(), e, e + 12);
        g_iconGroup.push_back(static_cast<unsigned char>(i + 1));
        g_iconGroup.push_back(0);
        const std::size_t bytes = Le32(e + 8), offset = Le32(e + 12);
        if (offset > size || bytes > size - offset)
            continue;
        g_iconImages[i].assign(data + offset, data + offset + bytes);
        g_cursorImages[i].assign(e + 4, e + 8);
        g_cursorImages[i].insert(g_cursorImages[i].end(), data + offset, data + offset + bytes);
    }
}

void UseIcon(HDC dc, HANDLE handle)
{
    HICON icon = static_cast<HICON>(handle);
    if (!icon)
        return;
    ICONINFO info{};
    if (GetIconInfo(icon, &info)) {
        BITMAP bm{};
        // No icon image is larger than 1024 pixels a side.
        if (info.hbmColor && (!GetObjectW(info.hbmColor, sizeof bm, &bm) || bm.bmWidth > 1024 || bm.bmHeight > 1024))
            std::abort();
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
    }
    DrawIconEx(dc, 0, 0, icon, 24, 40, 0, nullptr, DI_NORMAL);
    DrawIconEx(dc, 4, 4, icon, 0, 0, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = FuzzWriteScratchFile("icon", data, size);
    if (path.empty())
        return 0;
    HINSTANCE module = IconModule();
    SplitIntoResources(data, size);
    g_rawGroup.assign(data, data + size);
    Terminate(g_iconGroup);
    Terminate(g_rawGroup);
    for (std::size_t i = 0; i < kIconFuzzImages; ++i) {
        Terminate(g_iconImages[i]);
        Terminate(g_cursorImages[i]);
    }
    Point(g_iconEntries[0], g_iconGroup);
    Point(g_iconEntries[1], g_iconGroup);
    Point(g_iconEntries[2], g_rawGroup);
    Point(g_iconEntries[3], g_rawGroup);
    for (std::size_t i = 0; i < kIconFuzzImages; ++i) {
        Point(g_iconEntries[4 + 2 * i], g_iconImages[i]);
        Point(g_iconEntries[5 + 2 * i], g_cursorImages[i]);
    }

    HBITMAP canvas = CreateBitmap(48, 48, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, canvas);

    const std::wstring wide = PlatformWidePath(path);
    UseIcon(dc, LoadImageW(nullptr, wide.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    UseIcon(dc, LoadImageW(nullptr, wide.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    UseIcon(dc, LoadImageW(nullptr, wide.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
    for (std::uint16_t group = 1; group <= 2; ++group) {
        UseIcon(dc, LoadImageW(module, MAKEINTRESOURCEW(group), IMAGE_ICON, 48, 48, 0));
        UseIcon(dc, LoadImageW(module, MAKEINTRESOURCEW(group), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    }
    const DWORD whole = static_cast<DWORD>(std::min<std::size_t>(size, 0xFFFFFFFFu));
    UseIcon(dc, CreateIconFromResourceEx(data, whole, TRUE, 0x30000, 0, 0, 0));
    UseIcon(dc, CreateIconFromResourceEx(data, whole, FALSE, 0x30000, 0, 0, 0));
    for (std::size_t i = 0; i < kIconFuzzImages; ++i) {
        const LUMBR_RESOURCE_ENTRY& icon = g_iconEntries[4 + 2 * i];
        const LUMBR_RESOURCE_ENTRY& cursor = g_iconEntries[5 + 2 * i];
        if (icon.nSize)
            UseIcon(dc, CreateIconFromResourceEx(icon.pData, static_cast<DWORD>(icon.nSize), TRUE, 0x30000, 32, 32, 0));
        if (cursor.nSize)
            UseIcon(dc, CreateIconFromResourceEx(cursor.pData, static_cast<DWORD>(cursor.nSize), FALSE, 0x30000, 32, 32, 0));
    }

    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(canvas);
    return 0;
}
