// Bitmaps and icons from image bytes: PNG through libpng and packed DIBs as
// resources store them. Everything read is checked against its length.
#include "GdiDeviceContext.h"
#include "GdiIcon.h"
#include "PngChunks.h"

#include "Resources.h"
#include "Utf16.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Follows libpng's simplified read order: begin reads the header, the format is set, and finish
// writes the pixels straight into the DIB section. The caller owns the bitmap; null stands for
// data that is missing, shorter than the 8-byte signature, malformed or too large.
HBITMAP PlatformCreateBitmapFromPng(const void* data, size_t size)
{
    if (!data || size < 8 || !PlatformPngChunksFit(data, size))
        return nullptr;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return nullptr;
    // Checked before the DIB section is made, which bounds what a header can ask for: 16384 a side
    // at 4 bytes a pixel is 1 GB.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        return nullptr;
    }
    // BGRA bytes read as 0xAARRGGBB in a little-endian DWORD, the layout of a 32-bit DIB, so no
    // conversion pass follows.
    image.format = PNG_FORMAT_BGRA;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = static_cast<LONG>(image.width);
    // Negative height makes the DIB top-down, the order in which libpng writes rows; a positive
    // one would turn the picture upside down.
    bmi.bmiHeader.biHeight = -static_cast<LONG>(image.height);
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bm) {
        png_image_free(&image);
        return nullptr;
    }
    // Row stride 0 means tightly packed rows, width * 4 bytes, which is also the DIB's stride at
    // 32 bits. This call frees libpng's state even when it fails, hence no png_image_free on this
    // path.
    if (!png_image_finish_read(&image, nullptr, bits, 0, nullptr)) {
        DeleteObject(bm);
        return nullptr;
    }
    return bm;
}

namespace {

#pragma pack(push, 1)
struct FILE_HEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)

} // namespace

HBITMAP PlatformCreateBitmapFromPackedDib(const void* data, size_t size)
{
    const auto* p = static_cast<const BYTE*>(data);
    if (!p || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    size_t bitsOffset = 0;
    if (size >= sizeof(FILE_HEADER) && p[0] == 'B' && p[1] == 'M') {
        FILE_HEADER fh;
        std::memcpy(&fh, p, sizeof(fh));
        p += sizeof(FILE_HEADER);
        size -= sizeof(FILE_HEADER);
        // The offset counts from the file header, which has just been skipped: 118 becomes 104,
        // the end of a 40-byte header and 16 colours. A value below 14 would wrap round in the
        // unsigned subtraction.
        if (fh.bfOffBits < sizeof(FILE_HEADER))
            return nullptr;
        bitsOffset = fh.bfOffBits - sizeof(FILE_HEADER);
    }
    BITMAPINFOHEADER h;
    if (size < sizeof(h))
        return nullptr;
    std::memcpy(&h, p, sizeof(h));
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > size || h.biPlanes != 1 || h.biWidth <= 0 || h.biWidth > 16384 || h.biHeight == 0 ||
        h.biHeight > 16384 || h.biHeight < -16384)
        return nullptr;
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && h.biBitCount == 32))
        return nullptr;
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return nullptr;
    // A count of 0, or one above what the depth can index, stands for the full table: 4 bits with
    // biClrUsed 0 gives 16 colours, 64 bytes. Depths above 8 get no table.
    const size_t colors = bpp <= 8 ? (h.biClrUsed && h.biClrUsed <= (1u << bpp) ? h.biClrUsed : (1u << bpp)) : 0;
    // A 40-byte header with BI_BITFIELDS is followed by three DWORD masks, 12 bytes to step over;
    // in longer headers the masks are already counted in biSize.
    const size_t masks = h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    const size_t headerBytes = h.biSize + masks + colors * sizeof(RGBQUAD);
    if (headerBytes > size)
        return nullptr;
    if (bitsOffset == 0)
        bitsOffset = headerBytes;
    const int cy = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const size_t stride = static_cast<size_t>(DibStride(h.biWidth, bpp));
    // The first test keeps size - bitsOffset from wrapping; the second makes sure the copy at the
    // end stays inside the input.
    if (bitsOffset > size || stride * static_cast<size_t>(cy) > size - bitsOffset)
        return nullptr;
    // A header with the colour table right after it, as CreateDIBSection reads it.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD));
    // Header fields past the first 40 bytes and the masks are not copied, so biSize and
    // biCompression are rewritten to match what info holds. biHeight keeps its sign, so the rows
    // can later be copied in one block without flipping.
    BITMAPINFOHEADER hh = h;
    hh.biSize = sizeof(BITMAPINFOHEADER);
    hh.biCompression = BI_RGB;
    hh.biClrUsed = static_cast<DWORD>(colors);
    std::memcpy(info.data(), &hh, sizeof(hh));
    if (colors)
        std::memcpy(info.data() + sizeof(hh), p + h.biSize + masks, colors * sizeof(RGBQUAD));
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bm)
        return nullptr;
    std::memcpy(bits, p + bitsOffset, stride * static_cast<size_t>(cy));
    return bm;
}

// Copies the pixels into a new icon, rows top to bottom, so pixel (x, y) is at y * m_cx + x. The
// bitmap stays the caller's; IconFromPng deletes its own right after the call.
HICON PlatformCreateIconFromBitmap(HBITMAP color)
{
    auto* bm = GdiLookupAs<CGdiBitmap>(color, GdiKind::Bitmap);
    if (!bm)
        return nullptr;
    const PIXEL_SURFACE s = bm->Surface();
    auto icon = std::make_unique<CGdiIcon>();
    icon->m_cx = bm->m_cx;
    icon->m_cy = bm->m_cy;
    // Without any alpha (drawn by GDI calls, which clear it) the bitmap is opaque.
    bool anyAlpha = false;
    if (s.bpp == 32 && s.IsRgb())
        for (int y = 0; y < bm->m_cy && !anyAlpha; ++y)
            for (int x = 0; x < bm->m_cx && !anyAlpha; ++x)
                anyAlpha = (s.Get(x, y) >> 24) != 0;
    icon->m_bAlpha = anyAlpha;
    for (int y = 0; y < bm->m_cy; ++y)
        for (int x = 0; x < bm->m_cx; ++x) {
            // With alpha, 0x00FFFFFF is masked out and 0x80FF0000 is not. Without it the top byte
            // is forced to 0xFF, which leaves the mask all 0.
            const std::uint32_t v = anyAlpha ? s.Get(x, y) : (0xFF000000u | s.ToRgb(s.Get(x, y)));
            icon->m_color.push_back(v);
            icon->m_mask.push_back((v >> 24) == 0 ? 1 : 0);
        }
    CGdiIcon* p = icon.get();
    return p->Register(std::move(icon));
}

// ---------------------------------------------------------------- resources and files

namespace {

// Little-endian and byte by byte, so p may be unaligned. The caller checks the length. Bytes 34 12
// give 0x1234.
std::uint32_t Rd16(const BYTE* p)
{
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
}

std::uint32_t Rd32(const BYTE* p)
{
    return Rd16(p) | (Rd16(p + 2) << 16);
}

bool IsPng(const BYTE* p, size_t size)
{
    static const BYTE sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 8 && std::memcmp(p, sig, 8) == 0;
}

// Icon images are at most 1024 pixels a side, PNG ones too: a small file
// must not decode into gigabytes. The size is read from the header first.
constexpr std::uint32_t kMaxIconSide = 1024;

HICON IconFromPng(const BYTE* p, size_t size, bool isIcon, DWORD hotX, DWORD hotY)
{
    // Signature 8, chunk length 4, type 4, then width at 16 and height at 20, both big-endian: 24
    // bytes is the least that holds them.
    if (size < 24 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return nullptr;
    const auto be32 = [](const BYTE* b) { return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3]; };
    if (be32(p + 16) > kMaxIconSide || be32(p + 20) > kMaxIconSide)
        return nullptr;
    HBITMAP bm = PlatformCreateBitmapFromPng(p, size);
    HICON icon = bm ? PlatformCreateIconFromBitmap(bm) : nullptr;
    if (bm)
        DeleteObject(bm);
    if (CGdiIcon* gi = GdiIconFromHandle(icon)) {
        gi->m_bIcon = isIcon;
        gi->m_xHotspot = hotX;
        gi->m_yHotspot = hotY;
    }
    return icon;
}

// The icon image of a DIB entry: colour rows then the AND mask, both
// bottom-up, the header's height counting both.
HICON IconFromDib(const BYTE* p, size_t size, bool isIcon, DWORD hotX, DWORD hotY)
{
    BITMAPINFOHEADER h;
    if (size < sizeof(h))
        return nullptr;
    std::memcpy(&h, p, sizeof(h));
    // Only bottom-up images pass, as a height of 0 or less is refused. The limit is doubled
    // because the height covers colour and mask rows together, 64 for a 32 by 32 icon.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > size || h.biWidth <= 0 || h.biWidth > LONG(kMaxIconSide) || h.biHeight <= 0 ||
        h.biHeight > LONG(2 * kMaxIconSide) ||
        h.biPlanes != 1 || h.biCompression != BI_RGB)
        return nullptr;
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return nullptr;
    const int cx = h.biWidth, cy = h.biHeight / 2;
    if (cy <= 0)
        return nullptr;
    const size_t colors = bpp <= 8 ? (h.biClrUsed && h.biClrUsed <= (1u << bpp) ? h.biClrUsed : (1u << bpp)) : 0;
    const size_t colorStride = static_cast<size_t>(DibStride(cx, bpp)), maskStride = static_cast<size_t>(DibStride(cx, 1));
    // For 32 by 32 at 4 bits: 40 + 16 * 4 + 16 * 32 = 616 bytes, then 4 * 32 = 128 for the mask.
    // Missing colour data is an error, while a missing or cut mask means no pixel is masked.
    const size_t need = h.biSize + colors * 4 + colorStride * cy;
    if (need > size)
        return nullptr;
    const bool hasMask = need + maskStride * cy <= size;
    PIXEL_SURFACE img;
    img.cx = cx;
    img.cy = cy;
    img.bpp = bpp;
    const BYTE* bits = p + h.biSize + colors * 4;
    // Row 0 points at the last stored row and the stride is negative, so y = 0 is the top of the
    // picture. The const_cast only serves the surface's type; nothing is written through it here.
    img.pRow0 = const_cast<BYTE*>(bits) + colorStride * (cy - 1);
    img.stride = -static_cast<std::ptrdiff_t>(colorStride);
    img.pColors = colors ? reinterpret_cast<const RGBQUAD*>(p + h.biSize) : nullptr;
    img.nColors = static_cast<int>(colors);
    PIXEL_SURFACE mask = img;
    mask.bpp = 1;
    mask.pRow0 = const_cast<BYTE*>(bits) + colorStride * cy + maskStride * (cy - 1);
    mask.stride = -static_cast<std::ptrdiff_t>(maskStride);
    auto icon = std::make_unique<CGdiIcon>();
    icon->m_bIcon = isIcon;
    icon->m_xHotspot = hotX;
    icon->m_yHotspot = hotY;
    icon->m_cx = cx;
    icon->m_cy = cy;
    bool anyAlpha = false;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const std::uint32_t v = img.Get(x, y);
            const std::uint32_t c = bpp == 32 ? v : img.ToRgb(v);
            anyAlpha = anyAlpha || (bpp == 32 && (v >> 24) != 0);
            icon->m_color.push_back(c);
            icon->m_mask.push_back(hasMask && mask.Get(x, y) ? 1 : 0);
        }
    icon->m_bAlpha = anyAlpha;
    // Here an icon without alpha ends with top bytes of 0, while PlatformCreateIconFromBitmap
    // leaves 0xFF there. Readers must go by m_bAlpha and not by the top byte.
    if (!anyAlpha)
        for (std::uint32_t& c : icon->m_color)
            c &= 0x00FFFFFFu;
    CGdiIcon* raw = icon.get();
    return raw->Register(std::move(icon));
}

// An empty result stands for a null path, a file that does not open, an empty one and one of 64 MB
// or more; LoadImageW turns it into a null handle.
std::vector<BYTE> ReadWholeFile(LPCWSTR path)
{
    std::vector<BYTE> out;
    if (!path)
        return out;
    FILE* f = std::fopen(PlatformWideToUtf8(path).c_str(), "rb");
    if (!f)
        return out;
    BYTE buf[65536];
    size_t n;
    // Image files beyond 64 MB are refused rather than read whole.
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0 && out.size() < (64u << 20))
        out.insert(out.end(), buf, buf + n);
    const bool tooBig = out.size() >= (64u << 20);
    std::fclose(f);
    if (tooBig)
        out.clear();
    return out;
}

// Index of the directory entry closest to the wanted size (deeper colours win ties).
int BestEntry(const BYTE* dir, size_t count, size_t entrySize, int cx, int cy)
{
    int best = -1;
    long bestScore = 0;
    for (size_t i = 0; i < count; ++i) {
        const BYTE* e = dir + i * entrySize;
        const int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
        const int depth = static_cast<int>(Rd16(e + 6));
        // A pixel of size difference costs 1000, so depths up to 32 only decide between equal
        // distances. Wanting 32 by 32, an entry of that size scores -32 at 32 bits and -8 at 8
        // bits, while 48 by 48 at 32 bits scores 31968.
        const long score = (static_cast<long>(std::abs(w - cx)) + std::abs(h - cy)) * 1000 - depth;
        // Strictly smaller, so the earlier of two equal entries stays. LoadIconImage refuses a
        // count of 0, so its result is a valid index.
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

// The 3-D greys and the first pixel's colour replaced by system colours.
void MapColors(HBITMAP hbm, UINT flags)
{
    auto* bm = GdiLookupAs<CGdiBitmap>(hbm, GdiKind::Bitmap);
    if (!bm)
        return;
    struct MAP {
        std::uint32_t from;
        std::uint32_t to;
    };
    std::vector<MAP> maps;
    // COLORREF keeps red in the low byte, the maps keep it on top: RGB(255, 0, 0) is 0x0000FF and
    // becomes 0xFF0000.
    auto rgb = [](COLORREF c) { return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c); };
    const PIXEL_SURFACE s = bm->Surface();
    // First in the list, so it wins when the first pixel is also one of the greys below.
    if (flags & LR_LOADTRANSPARENT)
        maps.push_back(MAP{s.ToRgb(s.Get(0, 0)), rgb(GetSysColor(COLOR_WINDOW))});
    if (flags & LR_LOADMAP3DCOLORS) {
        maps.push_back(MAP{0x808080, rgb(GetSysColor(COLOR_3DSHADOW))});
        maps.push_back(MAP{0xC0C0C0, rgb(GetSysColor(COLOR_3DFACE))});
        maps.push_back(MAP{0xDFDFDF, rgb(GetSysColor(COLOR_3DLIGHT))});
    }
    // Palette bitmaps change in the colour table alone; the pixels keep their indices and follow
    // along.
    if (bm->m_bpp <= 8) {
        for (RGBQUAD& q : bm->m_colors) {
            const std::uint32_t c = (static_cast<std::uint32_t>(q.rgbRed) << 16) | (static_cast<std::uint32_t>(q.rgbGreen) << 8) | q.rgbBlue;
            for (const MAP& m : maps)
                if (c == m.from) {
                    q = RGBQUAD{static_cast<BYTE>(m.to & 0xFF), static_cast<BYTE>((m.to >> 8) & 0xFF), static_cast<BYTE>((m.to >> 16) & 0xFF), 0};
                    break;
                }
        }
        return;
    }
    for (int y = 0; y < bm->m_cy; ++y)
        for (int x = 0; x < bm->m_cx; ++x) {
            const std::uint32_t v = s.Get(x, y);
            for (const MAP& m : maps)
                if ((v & 0x00FFFFFFu) == m.from) {
                    s.Set(x, y, (v & 0xFF000000u) | m.to);
                    break;
                }
        }
}

std::map<std::pair<HINSTANCE, std::wstring>, HANDLE>& SharedImages()
{
    static std::map<std::pair<HINSTANCE, std::wstring>, HANDLE> shared;
    return shared;
}

std::mutex& SharedLock()
{
    static std::mutex lock;
    return lock;
}

// Names up to 0xFFFF are integer ids and must not be read as strings. Id 101 of IMAGE_ICON (1)
// gives "1:#101", to which LoadImageW adds the size, as in "1:#101@16x16".
std::wstring NameKey(LPCWSTR name, UINT type)
{
    const auto v = reinterpret_cast<std::uintptr_t>(name);
    std::wstring key = std::to_wstring(type) + L":";
    return v <= 0xFFFF ? key + L"#" + std::to_wstring(v) : key + name;
}

// cx and cy only choose the entry; the image is not scaled and the icon keeps its stored size.
HANDLE LoadIconImage(const BYTE* dir, size_t dirSize, bool fromFile, bool isIcon, int cx, int cy, HINSTANCE hInst)
{
    // Group directory: reserved, type, count, then entries (16 bytes in
    // files with size and offset, 14 in resources with an id).
    if (dirSize < 6 || Rd16(dir) != 0 || Rd16(dir + 4) == 0)
        return nullptr;
    const size_t count = Rd16(dir + 4), entrySize = fromFile ? 16 : 14;
    if (dirSize < 6 + count * entrySize)
        return nullptr;
    const int best = BestEntry(dir + 6, count, entrySize, cx, cy);
    const BYTE* e = dir + 6 + static_cast<size_t>(best) * entrySize;
    const BYTE* image = nullptr;
    size_t imageSize = 0;
    RESOURCE_BYTES res;
    DWORD hotX = 0, hotY = 0;
    if (fromFile) {
        // Offsets count from the start of the file, which is dir itself. Comparing size with what
        // is left after offset avoids a sum that could overflow.
        const size_t offset = Rd32(e + 12), size = Rd32(e + 8);
        if (offset > dirSize || size > dirSize - offset)
            return nullptr;
        image = dir + offset;
        imageSize = size;
        // In a cursor file the entry's words at 4 and 6 hold the hot spot, and the image has no
        // prefix.
        if (!isIcon) {
            hotX = Rd16(e + 4);
            hotY = Rd16(e + 6);
        }
    } else {
        const auto id = static_cast<std::uintptr_t>(Rd16(e + 12));
        res = PlatformLoadResourceBytes(hInst, MAKEINTRESOURCEW(id), isIcon ? RT_ICON : RT_CURSOR);
        image = res.pData;
        imageSize = res.nSize;
        if (!isIcon) {
            // Cursor images start with their hot spot.
            if (imageSize < 4)
                return nullptr;
            hotX = Rd16(image);
            hotY = Rd16(image + 2);
            image += 4;
            imageSize -= 4;
        }
    }
    if (!image || imageSize == 0)
        return nullptr;
    if (IsPng(image, imageSize))
        return IconFromPng(image, imageSize, isIcon, hotX, hotY);
    return IconFromDib(image, imageSize, isIcon, hotX, hotY);
}

} // namespace

// Takes the bytes of a single image, without a directory. The version, wanted size and flags are
// ignored, so the image keeps its own size. Cursor data has the hot spot in its first 4 bytes.
HICON CreateIconFromResourceEx(const BYTE* data, DWORD size, BOOL icon, DWORD, int, int, UINT)
{
    if (!data)
        return nullptr;
    DWORD hotX = 0, hotY = 0;
    if (!icon) {
        if (size < 4)
            return nullptr;
        hotX = Rd16(data);
        hotY = Rd16(data + 2);
        data += 4;
        size -= 4;
    }
    if (IsPng(data, size))
        return IconFromPng(data, size, icon != FALSE, hotX, hotY);
    return IconFromDib(data, size, icon != FALSE, hotX, hotY);
}

// Tries the standard images, then the shared copies, and only then reads a file or resource.
HANDLE LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT flags)
{
    if (!name || (type != IMAGE_BITMAP && type != IMAGE_ICON && type != IMAGE_CURSOR))
        return nullptr;
    const bool fromFile = (flags & LR_LOADFROMFILE) != 0;
    const bool shared = (flags & LR_SHARED) && !fromFile;
    if (!fromFile && !hInst && type != IMAGE_BITMAP && IS_INTRESOURCE(name)) {
        // The standard icons and cursors: drawn, not loaded, and always shared.
        const bool icon = type == IMAGE_ICON;
        if (cx == 0)
            cx = GetSystemMetrics(icon ? SM_CXICON : SM_CXCURSOR);
        if (cy == 0)
            cy = GetSystemMetrics(icon ? SM_CYICON : SM_CYCURSOR);
        const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
        if (HICON standard = PlatformLoadStandardImage(id, icon, cx, cy))
            return standard;
    }
    if (!fromFile && !hInst)
        hInst = PlatformGetMainResourceModule();
    const bool isIcon = type == IMAGE_ICON;
    // Bitmaps are left out because their cx and cy go unused. A missing side becomes the system
    // metric with LR_DEFAULTSIZE and 32 without it; this must come before the key, which holds the
    // final size.
    if (type != IMAGE_BITMAP && (cx == 0 || cy == 0)) {
        const bool defaultSize = (flags & LR_DEFAULTSIZE) != 0;
        if (cx == 0)
            cx = defaultSize ? GetSystemMetrics(isIcon ? SM_CXICON : SM_CXCURSOR) : 32;
        if (cy == 0)
            cy = defaultSize ? GetSystemMetrics(isIcon ? SM_CYICON : SM_CYCURSOR) : 32;
    }
    // One shared copy per size: the small and the large icon of one
    // resource are different images.
    std::wstring sharedName = NameKey(name, type);
    if (type != IMAGE_BITMAP)
        sharedName += L"@" + std::to_wstring(cx) + L"x" + std::to_wstring(cy);
    std::pair<HINSTANCE, std::wstring> key{hInst, sharedName};
    if (shared) {
        std::lock_guard<std::mutex> g(SharedLock());
        auto it = SharedImages().find(key);
        if (it != SharedImages().end())
            return it->second;
    }
    HANDLE result = nullptr;
    // Declared out here because data points into it until the image is decoded.
    std::vector<BYTE> file;
    const BYTE* data = nullptr;
    size_t size = 0;
    if (fromFile) {
        file = ReadWholeFile(name);
        data = file.data();
        size = file.size();
    } else {
        LPCWSTR resType = type == IMAGE_BITMAP ? RT_BITMAP : (isIcon ? RT_GROUP_ICON : RT_GROUP_CURSOR);
        const RESOURCE_BYTES res = PlatformLoadResourceBytes(hInst, name, resType);
        data = res.pData;
        size = res.nSize;
    }
    if (!data || size == 0)
        return nullptr;
    if (type == IMAGE_BITMAP) {
        HBITMAP bm = IsPng(data, size) ? PlatformCreateBitmapFromPng(data, size) : PlatformCreateBitmapFromPackedDib(data, size);
        if (bm && (flags & (LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT)))
            MapColors(bm, flags);
        result = bm;
    } else if (fromFile && IsPng(data, size)) {
        // A bare PNG has no directory to read, so it bypasses LoadIconImage and gets hot spot 0,
        // 0.
        result = IconFromPng(data, size, isIcon, 0, 0);
    } else {
        result = LoadIconImage(data, size, fromFile, isIcon, cx, cy, hInst);
    }
    if (result && shared) {
        // Shared images live as long as the program: deleting them does nothing.
        if (CGdiHandleObject* o = GdiLookup(result))
            o->m_bStock = true;
        std::lock_guard<std::mutex> g(SharedLock());
        SharedImages()[key] = result;
    }
    return result;
}

// Passes no LR_SHARED, so a successful call makes a new bitmap that the caller deletes. The zero
// sizes have no effect on bitmaps.
HBITMAP LoadBitmapW(HINSTANCE hInst, LPCWSTR name)
{
    return static_cast<HBITMAP>(LoadImageW(hInst, name, IMAGE_BITMAP, 0, 0, 0));
}
