/*
 * Converts between PNG data and Windows bitmaps through libpng. The load methods lead to
 * LoadFromBuffer, which checks the signature and has DecodePng fill a new DIB section; the save
 * methods lead to EncodeBitmap, which lays the pixels out for EncodePng. A PNG_CONTEXT carries the
 * read position, the growing output and the error text between these functions and the libpng
 * callbacks. An error inside libpng comes back by longjmp to DecodePng or EncodePng, which answer
 * false, and their callers turn the stored text into the error string.
 */
#include "VizoPngImage.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CodePage.h"
#include "FileApi.h"
#include "Resources.h"

IMPLEMENT_DYNAMIC(CVizoPngException, CException)

LPCTSTR const CVizoPngImage::m_strPngResType = L"PNG";

BOOL CVizoPngException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    // The help context is cleared even when the call goes on to answer FALSE.
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    // One place is kept for the terminator: a 10-character message with nMaxError 5 gives n = 4,
    // and the fifth place takes the zero.
    const size_t n = std::min<size_t>(static_cast<size_t>(m_strMessage.GetLength()), nMaxError - 1);
    std::memcpy(lpszError, m_strMessage.GetString(), n * sizeof(wchar_t));
    lpszError[n] = L'\0';
    return TRUE;
}

namespace {

// Everything libpng's callbacks touch lives here, in plain C data: errors
// leave libpng's frames by longjmp back to the setjmp in the coder below,
// which must not skip any C++ destructor on the way.
struct PNG_CONTEXT {
    // Borrowed from the caller of LoadFromBuffer, so it must stay valid until DecodePng returns.
    const BYTE* pIn = nullptr;
    size_t nIn = 0;
    // Never passes nIn: it starts at 8 in at least 8 bytes, and OnPngRead moves it only by what is
    // left.
    size_t nPos = 0;
    BYTE* pOut = nullptr; // malloc'd; grows by doubling
    size_t nOut = 0;
    size_t nOutCapacity = 0;
    // Stays empty when a failure never reached OnPngError; the callers test the first character
    // and then use a text of their own.
    char szMessage[200] = {};
    bool bRefused = false; // a block past kMaxAlloc was asked for
};

// libpng sizes some chunks' buffers from the length the chunk declares,
// before reading it, and a length past the chunk limit is only a warning:
// a hundred bytes could ask for two gigabytes. A decode needs no block
// larger than the chunk limit and a row of the widest image (16384 pixels
// of eight bytes), so a larger one is refused and the chunk is skipped.
constexpr size_t kChunkMax = 8u << 20;
// A row of 16384 pixels at eight bytes takes 131072 bytes, well inside the megabyte added to the
// chunk limit.
constexpr size_t kMaxAlloc = kChunkMax + (1u << 20);

// Null tells libpng that no memory was to be had. The flag lets OnPngError tell a refused block
// from a real shortage.
png_voidp OnPngMalloc(png_structp png, png_alloc_size_t size)
{
    if (size > kMaxAlloc) {
        // The context is fetched through the error pointer because DecodePng passes null as the
        // memory pointer.
        static_cast<PNG_CONTEXT*>(png_get_error_ptr(png))->bRefused = true;
        return nullptr;
    }
    return std::malloc(size);
}

void OnPngFree(png_structp, png_voidp p)
{
    std::free(p);
}

// libpng requires that its error handler does not return, so this one leaves by a jump to the
// setjmp of the running coder.
void OnPngError(png_structp png, png_const_charp msg)
{
    auto* ctx = static_cast<PNG_CONTEXT*>(png_get_error_ptr(png));
    // Such a chunk runs past the data; saying so beats libpng's "Read Error".
    if (ctx->bRefused)
        msg = "A chunk is larger than the image's data";
    // Copied because libpng's text may not outlive the jump; a longer one is cut to 199 characters
    // and terminated.
    std::snprintf(ctx->szMessage, sizeof ctx->szMessage, "%s", msg ? msg : "libpng error");
    png_longjmp(png, 1);
}

// Being here at all keeps libpng's default handler from printing to stderr; after a warning the
// work simply goes on.
void OnPngWarning(png_structp, png_const_charp)
{
}

void OnPngRead(png_structp png, png_bytep out, size_t count)
{
    auto* ctx = static_cast<PNG_CONTEXT*>(png_get_io_ptr(png));
    // Comparing with the bytes left, rather than adding count to nPos, cannot overflow. With nIn
    // 100 and nPos 90, a request for 16 bytes exceeds the 10 left and png_error jumps out before
    // the copy.
    if (count > ctx->nIn - ctx->nPos)
        png_error(png, "Read Error");
    std::memcpy(out, ctx->pIn + ctx->nPos, count);
    ctx->nPos += count;
}

void OnPngWrite(png_structp png, png_bytep data, size_t count)
{
    auto* ctx = static_cast<PNG_CONTEXT*>(png_get_io_ptr(png));
    if (count > ctx->nOutCapacity - ctx->nOut) {
        // Doubles until the free part holds the new data. With capacity 1024, nOut 1000 and count
        // 3000 the free part goes 24, 1048, 3096, so the buffer grows to 4096.
        size_t capacity = ctx->nOutCapacity ? ctx->nOutCapacity : 1024;
        while (capacity - ctx->nOut < count)
            capacity *= 2;
        // When realloc fails the old block stays valid in ctx->pOut, and EncodeBitmap frees it.
        BYTE* grown = static_cast<BYTE*>(std::realloc(ctx->pOut, capacity));
        if (!grown)
            png_error(png, "Write Error");
        ctx->pOut = grown;
        ctx->nOutCapacity = capacity;
    }
    std::memcpy(ctx->pOut + ctx->nOut, data, count);
    ctx->nOut += count;
}

// Memory output has nothing to flush. The function must still be given, since libpng's default
// would take the io pointer for a FILE.
void OnPngFlush(png_structp)
{
}

// Lives in the caller's frame, so what DecodePng stores here after setjmp is still defined after a
// longjmp; a changed local would not be.
struct PNG_DECODED {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int channels = 0;
    size_t rowBytes = 0;
    HBITMAP hbm = nullptr;      // the bottom-up DIB section the rows go into
    png_bytep* pRows = nullptr; // malloc'd
};

// Deflate expands at most 1032:1, so image data larger than this cannot come
// from `inputSize` bytes: such a header is a lie, refused before allocating.
bool PlausibleForInput(png_uint_32 width, png_uint_32 height, int bitDepth, int colorType, size_t inputSize)
{
    // Grey and palette images have one sample per pixel.
    int samples = 1;
    if (colorType == PNG_COLOR_TYPE_RGB)
        samples = 3;
    else if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        samples = 2;
    else if (colorType == PNG_COLOR_TYPE_RGB_ALPHA)
        samples = 4;
    // Bits rounded up to whole bytes, plus the filter byte that starts each row. A 16384 by 16384
    // image of four 8-bit samples needs 65537 * 16384 = 1073758208 bytes, while a 1000-byte input
    // allows only 1032 * 1000 + 65536 = 1097536, so it is refused.
    const unsigned long long rawRow = (static_cast<unsigned long long>(width) * samples * bitDepth + 7) / 8 + 1;
    const unsigned long long raw = rawRow * height;
    return raw <= 1032ull * inputSize + 65536ull;
}

// C-style on purpose: see PNG_CONTEXT.
bool DecodePng(PNG_CONTEXT* ctx, PNG_DECODED* out)
{
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, ctx, OnPngError, OnPngWarning, nullptr, OnPngMalloc, OnPngFree);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Each png_error below lands here, those raised by this function included. Both pointers in
    // *out are null until set, so the clean-up works from any point of failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(out->pRows);
        if (out->hbm)
            ::DeleteObject(out->hbm);
        out->pRows = nullptr;
        out->hbm = nullptr;
        return false;
    }
    // Makes png_read_info fail on a header with a longer side, before the bitmap is created.
    png_set_user_limits(png, CVizoPngImage::kMaxSide, CVizoPngImage::kMaxSide);
    png_set_chunk_malloc_max(png, kChunkMax);
    png_set_read_fn(png, ctx, OnPngRead);
    // LoadFromBuffer has checked the eight signature bytes and set nPos behind them; the two
    // numbers must agree or libpng misreads the first chunk.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (!PlausibleForInput(width, height, bitDepth, colorType, ctx->nIn))
        png_error(png, "Image larger than its data");

    // The transforms bring each colour type to 8-bit samples in three or four channels: 16-bit
    // samples shrink, palette and small grey samples widen, a tRNS chunk becomes alpha, and grey
    // becomes three colour samples. They must be set before png_read_update_info, which fixes the
    // output layout.
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_expand(png);
    if (bitDepth < 8)
        png_set_expand(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    double fileGamma = 0;
    // Only a file that states its gamma is corrected. A file gamma of 0.45455 times the screen's
    // 2.2 is about 1, so such pixels stay as they are.
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.2, fileGamma);
    // The device-independent bitmap's blue-green-red order, straight from the decoder.
    png_set_bgr(png);
    png_read_update_info(png, info);

    png_get_IHDR(png, info, &out->width, &out->height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    out->rowBytes = png_get_rowbytes(png, info);
    out->channels = png_get_channels(png, info);
    // The row pointers below assume exactly this layout; longer rows would be written past their
    // place in the bitmap.
    if ((out->channels != 3 && out->channels != 4) || out->rowBytes != static_cast<size_t>(out->width) * out->channels)
        png_error(png, "Unexpected pixel layout");

    // The rows go into the bitmap itself, the top row last (bottom-up).
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = static_cast<LONG>(out->width);
    bmi.bmiHeader.biHeight = static_cast<LONG>(out->height);
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = static_cast<WORD>(out->channels * 8);
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    out->hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    out->pRows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * out->height));
    if (!out->hbm || !pBits || !out->pRows)
        png_error(png, "Visual PNG: out of memory");
    // DIB rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes, so the stride is 16.
    // With height 3, row 0 then goes to offset 32 and row 2 to offset 0.
    const size_t stride = (out->rowBytes + 3) & ~size_t(3);
    for (png_uint_32 y = 0; y < out->height; ++y)
        out->pRows[y] = static_cast<BYTE*>(pBits) + static_cast<size_t>(out->height - 1 - y) * stride;
    // Takes care of the passes of an interlaced file itself, which is why the whole row table must
    // be ready.
    png_read_image(png, out->pRows);
    // Reads the chunks after the pixels, so a file cut off there still fails and its bitmap is
    // deleted.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // Only the row table goes; the bitmap stays in out->hbm for the caller to take over.
    std::free(out->pRows);
    out->pRows = nullptr;
    return true;
}

// Borrows the row table and the pixels behind it from EncodeBitmap for the length of one EncodePng
// call.
struct PNG_ENCODE_INPUT {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0; // 3 or 4
    png_bytep* pRows = nullptr; // top row first, blue-green-red(-alpha)
};

// C-style on purpose: see PNG_CONTEXT.
bool EncodePng(const PNG_ENCODE_INPUT* in, PNG_CONTEXT* ctx)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, ctx, OnPngError, OnPngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // The output gathered so far is left in ctx->pOut, which EncodeBitmap frees after success and
    // failure alike.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, ctx, OnPngWrite, OnPngFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(in->width), static_cast<png_uint_32>(in->height), 8,
                 in->bytesPerPixel == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    png_set_packing(png);
    png_write_image(png, in->pRows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

CString WideMessage(const char* message)
{
    CString text;
    // The cast through unsigned char keeps a byte such as 0xE9 at 0xE9 where plain char is signed.
    for (const char* p = message; *p; ++p)
        text += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return text;
}

} // namespace

BOOL CVizoPngImage::Load(UINT uiResID, HINSTANCE hinstRes)
{
    return LoadFromResource(MAKEINTRESOURCEW(static_cast<WORD>(uiResID)), hinstRes);
}

BOOL CVizoPngImage::LoadFromResource(LPCTSTR lpszResourceName, HINSTANCE hinstRes)
{
    // The old bitmap goes first, so a failure below leaves the object without one.
    DeleteObject();
    if (!lpszResourceName)
        return FALSE;
    if (!hinstRes)
        hinstRes = PlatformFindResourceHandle(lpszResourceName, m_strPngResType);
    const RESOURCE_BYTES bytes = PlatformLoadResourceBytes(hinstRes, lpszResourceName, m_strPngResType);
    if (!bytes.pData) {
        m_strLastError = L"Resource not found";
        return FALSE;
    }
    return LoadFromBuffer(bytes.pData, bytes.nSize);
}

BOOL CVizoPngImage::LoadFromFile(LPCTSTR lpszPath)
{
    DeleteObject();
    std::vector<BYTE> bytes;
    // A PNG side is at most kMaxSide, and deflate's ratio bounds the rest.
    if (!lpszPath || !PlatformReadWholeFile(lpszPath, bytes, size_t(256) << 20)) {
        m_strLastError = L"Cannot open file";
        return FALSE;
    }
    return LoadFromBuffer(bytes.data(), bytes.size());
}

BOOL CVizoPngImage::LoadFromOpenFile(CFile& file)
{
    DeleteObject();
    std::vector<BYTE> bytes;
    try {
        const ULONGLONG length = file.GetLength();
        const ULONGLONG position = file.GetPosition();
        // The first test keeps the subtraction from wrapping when the position lies past the end.
        // The 256 MB limit also makes the cast to UINT below lossless.
        if (position > length || length - position > (ULONGLONG(256) << 20)) {
            m_strLastError = L"Read Error";
            return FALSE;
        }
        // Reads from the file's current position, not its start, so a PNG at the end of a larger
        // file can be loaded.
        bytes.resize(static_cast<size_t>(length - position));
        if (!bytes.empty() && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size()) {
            m_strLastError = L"Read Error";
            return FALSE;
        }
    } catch (CException* e) {
        e->Delete();
        m_strLastError = L"Read Error";
        return FALSE;
    }
    return LoadFromBuffer(bytes.data(), bytes.size());
}

BOOL CVizoPngImage::LoadFromBuffer(LPCVOID lpBuffer, size_t nLen)
{
    DeleteObject();
    m_strLastError.Empty();
    // The length is tested before png_sig_cmp reads eight bytes.
    if (!lpBuffer || nLen < 8 || png_sig_cmp(static_cast<png_const_bytep>(lpBuffer), 0, 8) != 0) {
        m_strLastError = L"Not a PNG image";
        return FALSE;
    }
    PNG_CONTEXT ctx;
    ctx.pIn = static_cast<const BYTE*>(lpBuffer);
    ctx.nIn = nLen;
    ctx.nPos = 8;
    PNG_DECODED decoded;
    if (!DecodePng(&ctx, &decoded)) {
        m_strLastError = WideMessage(ctx.szMessage[0] ? ctx.szMessage : "Read Error");
        return FALSE;
    }
    // The object holds the section from here on; the next load begins by deleting it.
    Attach(decoded.hbm);
    return TRUE;
}

BOOL CVizoPngImage::EncodeBitmap(HBITMAP hbm, std::vector<BYTE>& png, CString* pError)
{
    // Cleared before the checks, so a failure hands back an empty vector.
    png.clear();
    BITMAP bm = {};
    if (!hbm || ::GetObjectW(hbm, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight == 0) {
        if (pError)
            *pError = L"No bitmap";
        return FALSE;
    }
    if (bm.bmBitsPixel != 24 && bm.bmBitsPixel != 32) {
        if (pError)
            *pError = L"Only 24- and 32-bit bitmaps are saved";
        return FALSE;
    }
    const int width = bm.bmWidth;
    const int height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    const int bytesPerPixel = bm.bmBitsPixel / 8;
    const size_t stride = (static_cast<size_t>(width) * bytesPerPixel + 3) & ~size_t(3);

    // Read the pixels top row first in the bitmap's own depth.
    std::vector<BYTE> bits(stride * height);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    // The negative height asks GetDIBits for the top row first, the order in which the rows are
    // encoded.
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = bm.bmBitsPixel;
    bmi.bmiHeader.biCompression = BI_RGB;
    if (::GetDIBits(nullptr, hbm, 0, static_cast<UINT>(height), bits.data(), &bmi, DIB_RGB_COLORS) != height) {
        if (pError)
            *pError = L"Cannot read the bitmap";
        return FALSE;
    }
    // Packed rows; 32-bit pixels lose their premultiplication on the way out.
    std::vector<BYTE> rows(static_cast<size_t>(width) * bytesPerPixel * height);
    std::vector<png_bytep> rowTable(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        BYTE* dst = rows.data() + static_cast<size_t>(y) * width * bytesPerPixel;
        const BYTE* src = bits.data() + static_cast<size_t>(y) * stride;
        // Points into rows, which must not be resized until EncodePng has returned.
        rowTable[static_cast<size_t>(y)] = dst;
        if (bytesPerPixel == 3) {
            std::memcpy(dst, src, static_cast<size_t>(width) * 3);
            continue;
        }
        for (int x = 0; x < width; ++x, src += 4, dst += 4) {
            const unsigned a = src[3];
            // Divides the alpha back out, rounding to nearest: 64 at alpha 128 gives (16320 + 64)
            // / 128 = 128. Alpha 0 is answered apart to avoid dividing by zero, and a colour above
            // its alpha, such as 200 at 100, is held at 255.
            for (int c = 0; c < 3; ++c)
                dst[c] = a == 0 ? 0 : static_cast<BYTE>(std::min(255u, (src[c] * 255u + a / 2) / a));
            dst[3] = src[3];
        }
    }
    PNG_ENCODE_INPUT in;
    in.width = width;
    in.height = height;
    in.bytesPerPixel = bytesPerPixel;
    in.pRows = rowTable.data();
    PNG_CONTEXT ctx;
    const bool ok = EncodePng(&in, &ctx);
    if (ok)
        png.assign(ctx.pOut, ctx.pOut + ctx.nOut);
    else if (pError)
        *pError = WideMessage(ctx.szMessage[0] ? ctx.szMessage : "Write Error");
    std::free(ctx.pOut);
    return ok ? TRUE : FALSE;
}

BOOL CVizoPngImage::SaveToBuffer(std::vector<BYTE>& png)
{
    m_strLastError.Empty();
    return EncodeBitmap(static_cast<HBITMAP>(m_hObject), png, &m_strLastError);
}

BOOL CVizoPngImage::SaveToFile(LPCTSTR lpszPath)
{
    std::vector<BYTE> png;
    // The image is encoded in full before the file is touched, so an encoding failure never
    // reaches the disk.
    if (!lpszPath || !SaveToBuffer(png))
        return FALSE;
    if (!PlatformWriteFileAtomically(lpszPath, png.data(), png.size(), 0644)) {
        m_strLastError = L"Write Error";
        return FALSE;
    }
    return TRUE;
}

BOOL CVizoPngImage::SaveToOpenFile(CFile& file)
{
    std::vector<BYTE> png;
    // Nothing is written to the caller's file unless the encoding succeeded.
    if (!SaveToBuffer(png))
        return FALSE;
    try {
        file.Write(png.data(), static_cast<UINT>(png.size()));
    } catch (CException* e) {
        e->Delete();
        m_strLastError = L"Write Error";
        return FALSE;
    }
    return TRUE;
}
