// The imaging factory: PNG (libpng) and BMP (the drawing layer's DIB reader)
// decoders, a format converter between the 32-bit BGR formats, a scaler and
// bitmaps made from memory, HBITMAP and HICON. Pixels are held as 32-bit
// words (0xAARRGGBB, B G R A in memory) whatever the format says of alpha.
#include "D2DInternal.h"

#include "FileApi.h"
#include "PngChunks.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace d2d {

namespace {

// Files and streams read whole are bounded: no image the program shows
// comes near this, and a hostile size cannot exhaust memory.
constexpr size_t kMaxImageBytes = size_t{64} << 20;

// The three formats share one memory layout and differ only in how the top byte is read: straight
// alpha, premultiplied alpha, or a byte without meaning. Code further on leans on this check: once
// BGRA and BGR are ruled out, it takes PBGRA as given.
bool IsOurFormat(const GUID& f)
{
    return f == GUID_WICPixelFormat32bppBGRA || f == GUID_WICPixelFormat32bppPBGRA || f == GUID_WICPixelFormat32bppBGR;
}

// Scales each colour byte by alpha, rounded to nearest: 200 at alpha 128 gives (200 * 128 + 127) /
// 255 = 100. The two early returns agree with the formula and spare opaque and empty pixels the
// divisions. At alpha 0 the colour is lost for good.
std::uint32_t Premultiply(std::uint32_t p)
{
    const std::uint32_t a = p >> 24;
    if (a == 255)
        return p;
    if (a == 0)
        return 0;
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
}

// Inverse of Premultiply within rounding, not exact: 200 at alpha 128 becomes 100, and back again
// (100 * 255 + 64) / 128 = 199. Alpha 0 is answered early, which also keeps the division away from
// zero.
std::uint32_t Unpremultiply(std::uint32_t p)
{
    const std::uint32_t a = p >> 24;
    if (a == 255 || a == 0)
        return a == 0 ? 0 : p;
    // The cap matters for colour larger than its alpha: 200 at alpha 100 would give 510 and spill
    // into the neighbouring channel's bits.
    auto div = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (div((p >> 16) & 0xFF) << 16) | (div((p >> 8) & 0xFF) << 8) | div(p & 0xFF);
}

// Rows of a pixel block into a caller's buffer, as CopyPixels does.
HRESULT CopyRect(const std::uint32_t* pixels, UINT cx, UINT cy, const WICRect* prc, UINT stride, UINT size, BYTE* buffer)
{
    // A null rectangle means the whole image. The source rows are packed at cx words each; only
    // the destination has a stride of its own.
    WICRect r = prc ? *prc : WICRect{0, 0, static_cast<INT>(cx), static_cast<INT>(cy)};
    if (!buffer)
        return E_INVALIDARG;
    // The tests for negative values come first because the sums after them are unsigned 64-bit,
    // where a negative width would wrap. The 64-bit sums also keep X + Width from overflowing an
    // INT.
    if (r.X < 0 || r.Y < 0 || r.Width < 0 || r.Height < 0 || static_cast<UINT64>(r.X) + r.Width > cx ||
        static_cast<UINT64>(r.Y) + r.Height > cy)
        return E_INVALIDARG;
    const UINT64 rowBytes = static_cast<UINT64>(r.Width) * 4;
    if (stride < rowBytes)
        return E_INVALIDARG;
    // The last row needs only its own pixels, not a full stride: 2 pixels by 3 rows at stride 16
    // need 16 * 2 + 8 = 40 bytes. A rectangle of no rows skips the test, since Height - 1 would
    // wrap, and then copies nothing.
    if (r.Height > 0 && static_cast<UINT64>(stride) * (r.Height - 1) + rowBytes > size)
        return WINCODEC_ERR_INSUFFICIENTBUFFER;
    for (INT y = 0; y < r.Height; ++y)
        std::memcpy(buffer + static_cast<size_t>(stride) * y, pixels + static_cast<size_t>(r.Y + y) * cx + r.X, rowBytes);
    return S_OK;
}

// Any source's pixels as 32-bit words of its format (sources of other
// formats are refused).
HRESULT ReadSource(IWICBitmapSource* source, std::vector<std::uint32_t>& pixels, UINT& cx, UINT& cy, GUID& format)
{
    if (!source)
        return E_INVALIDARG;
    HRESULT hr = source->GetSize(&cx, &cy);
    if (FAILED(hr))
        return hr;
    // Size and format are both checked before the buffer is allocated, so a source that reports an
    // unacceptable size costs no memory.
    if (!SizeAllowed(cx, cy))
        return WINCODEC_ERR_IMAGESIZEOUTOFRANGE;
    hr = source->GetPixelFormat(&format);
    if (FAILED(hr))
        return hr;
    if (!IsOurFormat(format))
        return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    // Rows are packed without padding, the layout that CopyRect, Lock and Resample index by.
    pixels.assign(static_cast<size_t>(cx) * cy, 0);
    return source->CopyPixels(nullptr, cx * 4, static_cast<UINT>(pixels.size() * 4), reinterpret_cast<BYTE*>(pixels.data()));
}

// A source's pixels: in place for our own sources, else read into `copy`.
// The pointer lives as long as the source (and `copy`).
const std::uint32_t* SourcePixels(IWICBitmapSource* source, std::vector<std::uint32_t>& copy, UINT& cx, UINT& cy,
                                  GUID& format, HRESULT& hr);

// ---------------------------------------------------------------- sources

// Our sources' pixels, read in place by the converter and the scaler: a
// copy per stage of a large picture cost more than the work on it.
class HeldPixels {
public:
    // Null means there is nothing to read yet. Otherwise the pointer covers cx * cy packed words
    // and belongs to the object, so a caller that keeps it must also keep a reference to that
    // object.
    virtual const std::uint32_t* Held(UINT& cx, UINT& cy, GUID& format) const = 0;

protected:
    // Protected and not virtual: lifetime goes by COM reference counts, and this keeps anyone from
    // deleting an object through this side interface.
    ~HeldPixels() = default;
};

// Common base of the bitmap, frame, converter and scaler: a finished pixel block with its size,
// format and resolution. The work is done before the block is stored, so reading is a plain copy.
// Until then GetSize, GetPixelFormat and CopyPixels answer WINCODEC_ERR_NOTINITIALIZED, while
// GetResolution gives the 96 dpi default.
template <class I>
class Source : public ComObject<I>, public HeldPixels {
public:
    const std::uint32_t* Held(UINT& cx, UINT& cy, GUID& format) const override
    {
        if (!m_ready)
            return nullptr;
        cx = m_cx;
        cy = m_cy;
        format = m_format;
        return m_pixels.data();
    }
    HRESULT GetSize(UINT* w, UINT* h) override
    {
        if (!w || !h)
            return E_INVALIDARG;
        if (!m_ready)
            return WINCODEC_ERR_NOTINITIALIZED;
        *w = m_cx;
        *h = m_cy;
        return S_OK;
    }
    HRESULT GetPixelFormat(WICPixelFormatGUID* f) override
    {
        if (!f)
            return E_INVALIDARG;
        if (!m_ready)
            return WINCODEC_ERR_NOTINITIALIZED;
        *f = m_format;
        return S_OK;
    }
    HRESULT GetResolution(double* x, double* y) override
    {
        if (!x || !y)
            return E_INVALIDARG;
        *x = m_dpiX;
        *y = m_dpiY;
        return S_OK;
    }
    HRESULT CopyPalette(IWICPalette*) override { return WINCODEC_ERR_UNSUPPORTEDOPERATION; }
    HRESULT CopyPixels(const WICRect* prc, UINT stride, UINT size, BYTE* buffer) override
    {
        if (!m_ready)
            return WINCODEC_ERR_NOTINITIALIZED;
        return CopyRect(m_pixels.data(), m_cx, m_cy, prc, stride, size, buffer);
    }

    // Takes the vector over without copying. It must hold cx * cy words, top row first. Resolution
    // is left alone, so the converter and the scaler fetch it from their source themselves.
    void Set(std::vector<std::uint32_t>&& pixels, UINT cx, UINT cy, const GUID& format)
    {
        m_pixels = std::move(pixels);
        m_cx = cx;
        m_cy = cy;
        m_format = format;
        m_ready = true;
    }

protected:
    std::vector<std::uint32_t> m_pixels;
    UINT m_cx = 0;
    UINT m_cy = 0;
    GUID m_format = GUID_WICPixelFormat32bppBGRA;
    double m_dpiX = 96;
    double m_dpiY = 96;
    // Gates the getters, and also makes a second Initialize of a converter or scaler fail with
    // WINCODEC_ERR_WRONGSTATE.
    bool m_ready = false;
};

// A view of a rectangle inside a WicBitmap's own pixels. Nothing is copied, so what a caller
// writes through the data pointer lands in the bitmap at once, with no write-back on release.
class BitmapLock : public ComObject<IWICBitmapLock> {
public:
    BitmapLock(IWICBitmap* owner, BYTE* data, UINT cx, UINT cy, UINT stride, UINT size, const GUID& format)
        : m_owner(owner), m_data(data), m_cx(cx), m_cy(cy), m_stride(stride), m_size(size), m_format(format)
    {
    }
    HRESULT GetSize(UINT* w, UINT* h) override
    {
        if (!w || !h)
            return E_INVALIDARG;
        *w = m_cx;
        *h = m_cy;
        return S_OK;
    }
    HRESULT GetStride(UINT* s) override
    {
        if (!s)
            return E_INVALIDARG;
        *s = m_stride;
        return S_OK;
    }
    HRESULT GetDataPointer(UINT* size, WICInProcPointer* data) override
    {
        if (!size || !data)
            return E_INVALIDARG;
        *size = m_size;
        *data = m_data;
        return S_OK;
    }
    HRESULT GetPixelFormat(WICPixelFormatGUID* f) override
    {
        if (!f)
            return E_INVALIDARG;
        *f = m_format;
        return S_OK;
    }

private:
    bool Answers(REFIID iid) const override { return iid == IID_IWICBitmapLock; }
    ComPtr<IWICBitmap> m_owner; // keeps the pixels alive
    // Points at the rectangle's first pixel inside the owner's vector, so it is good only while
    // that vector is neither replaced nor resized.
    BYTE* m_data;
    UINT m_cx, m_cy, m_stride, m_size;
    GUID m_format;
};

class WicBitmap : public Source<IWICBitmap> {
public:
    // The flags are ignored: a lock for reading and one for writing get the same pointer, and
    // several locks may be held together, with no exclusion between them.
    HRESULT Lock(const WICRect* prc, DWORD, IWICBitmapLock** lock) override
    {
        if (!lock)
            return E_INVALIDARG;
        *lock = nullptr;
        WICRect r = prc ? *prc : WICRect{0, 0, static_cast<INT>(m_cx), static_cast<INT>(m_cy)};
        // An empty rectangle is refused here, though CopyRect accepts one. That covers a bitmap
        // without pixels too: its default rectangle has width 0, and a larger one lies outside.
        if (r.X < 0 || r.Y < 0 || r.Width <= 0 || r.Height <= 0 || static_cast<UINT64>(r.X) + r.Width > m_cx ||
            static_cast<UINT64>(r.Y) + r.Height > m_cy)
            return E_INVALIDARG;
        BYTE* data = reinterpret_cast<BYTE*>(m_pixels.data() + static_cast<size_t>(r.Y) * m_cx + r.X);
        // The stride is that of the whole bitmap, since the rows lie in place. The size counts the
        // last row only up to the rectangle's edge: 10 by 5 pixels of a 100-wide bitmap give
        // stride 400 and size 400 * 4 + 40 = 1640.
        const UINT stride = m_cx * 4;
        *lock = new BitmapLock(this, data, r.Width, r.Height, stride, stride * (r.Height - 1) + r.Width * 4, m_format);
        return S_OK;
    }
    HRESULT SetPalette(IWICPalette*) override { return WINCODEC_ERR_UNSUPPORTEDOPERATION; }
    HRESULT SetResolution(double x, double y) override
    {
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // values.
        if (!(x > 0) || !(y > 0))
            return E_INVALIDARG;
        m_dpiX = x;
        m_dpiY = y;
        return S_OK;
    }

private:
    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_IWICBitmapSource, &IID_IWICBitmap}); }
};

const std::uint32_t* SourcePixels(IWICBitmapSource* source, std::vector<std::uint32_t>& copy, UINT& cx, UINT& cy,
                                  GUID& format, HRESULT& hr)
{
    // A cross-cast: HeldPixels is not a base of IWICBitmapSource, so only the dynamic type can
    // tell whether the object has both. A foreign source, or a null one, gives null and takes the
    // path below.
    if (const auto* held = dynamic_cast<const HeldPixels*>(source)) {
        if (const std::uint32_t* px = held->Held(cx, cy, format)) {
            hr = IsOurFormat(format) ? S_OK : WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
            return SUCCEEDED(hr) ? px : nullptr;
        }
    }
    // One of our sources that is not ready also ends here, and its GetSize then supplies the
    // error. `copy` is filled on this path alone, so an empty `copy` tells the caller that the
    // pixels belong to the source.
    hr = ReadSource(source, copy, cx, cy, format);
    return SUCCEEDED(hr) ? copy.data() : nullptr;
}

// The single picture of a Decoder, which fills it through Set before handing it out, so callers
// receive it ready.
class Frame : public Source<IWICBitmapFrameDecode> {
public:
    HRESULT GetThumbnail(IWICBitmapSource** thumb) override
    {
        if (thumb)
            *thumb = nullptr;
        return WINCODEC_ERR_UNSUPPORTEDOPERATION;
    }

private:
    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_IWICBitmapSource, &IID_IWICBitmapFrameDecode}); }
};

// Converts the whole picture in Initialize, not on demand. It ends in one of two states: its own
// converted pixels in m_pixels, or, when nothing would change, a pointer to the source's pixels
// with m_pixels left empty. The dither, palette and threshold arguments are ignored.
class Converter : public Source<IWICFormatConverter> {
public:
    HRESULT Initialize(IWICBitmapSource* source, REFWICPixelFormatGUID dst, WICBitmapDitherType, IWICPalette*, double,
                       WICBitmapPaletteType) override
    {
        // m_ready is set only at the end of a successful run, so an Initialize that failed may be
        // tried again.
        if (m_ready)
            return WINCODEC_ERR_WRONGSTATE;
        if (!source)
            return E_INVALIDARG;
        if (!IsOurFormat(dst))
            return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
        // Must outlive `src`, which may point into it.
        std::vector<std::uint32_t> copy;
        UINT cx = 0, cy = 0;
        GUID from{};
        HRESULT hr = S_OK;
        const std::uint32_t* src = SourcePixels(source, copy, cx, cy, from, hr);
        // The pointer can be null without an error, as for an empty vector, so a successful hr
        // must not be returned as it stands.
        if (src == nullptr)
            return FAILED(hr) ? hr : E_FAIL;
        const size_t n = static_cast<size_t>(cx) * cy;
        // Through premultiplied, the one form every pair converts by. The
        // formats are compared once, not for every pixel.
        const bool fromBgr = from == GUID_WICPixelFormat32bppBGR, fromBgra = from == GUID_WICPixelFormat32bppBGRA;
        // PBGRA needs no flag on either side: as the middle form it is what remains when none of
        // the four applies.
        const bool toBgra = dst == GUID_WICPixelFormat32bppBGRA, toBgr = dst == GUID_WICPixelFormat32bppBGR;
        // A conversion that leaves every pixel as it is (a format to itself,
        // opaque where alpha counts) serves our source's pixels in place.
        if (copy.empty() && from == dst &&
            (from == GUID_WICPixelFormat32bppPBGRA ||
             std::all_of(src, src + n, [](std::uint32_t p) { return (p >> 24) == 0xFF; }))) {
            // The reference is what makes keeping the raw pointer possible. It also works through
            // a chain: a passing converter as source hands out its own source's pixels and holds
            // that source in turn. Pixels read into `copy` cannot be served this way, as they end
            // with this call.
            m_pass = ComPtr<IWICBitmapSource>(source);
            m_passPixels = src;
            source->GetResolution(&m_dpiX, &m_dpiY);
            m_cx = cx;
            m_cy = cy;
            m_format = dst;
            m_ready = true;
            return S_OK;
        }
        std::vector<std::uint32_t> px(src, src + n);
        // To BGR, alpha is dropped and not blended against a background: a channel of 200 at alpha
        // 128 goes to 100 and back to 199, then the pixel is made opaque. A fully transparent
        // pixel comes out black. From BGR the top byte is overwritten first, because its content
        // is not alpha.
        for (std::uint32_t& p : px) {
            if (fromBgr)
                p |= 0xFF000000u;
            else if (fromBgra)
                p = Premultiply(p);
            if (toBgra)
                p = Unpremultiply(p);
            else if (toBgr)
                p = 0xFF000000u | (Unpremultiply(p) & 0x00FFFFFFu);
        }
        // Set leaves the resolution as it is, so it is carried over here, as on the pass-through
        // path above.
        source->GetResolution(&m_dpiX, &m_dpiY);
        Set(std::move(px), cx, cy, dst);
        return S_OK;
    }
    HRESULT CanConvert(REFWICPixelFormatGUID from, REFWICPixelFormatGUID to, BOOL* can) override
    {
        if (!can)
            return E_INVALIDARG;
        *can = IsOurFormat(from) && IsOurFormat(to) ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT CopyPixels(const WICRect* prc, UINT stride, UINT size, BYTE* buffer) override
    {
        // When passing through, m_pixels is empty and the base version would copy from nothing;
        // this override and Held send readers to the source's pixels. Size, format and resolution
        // are set either way, so their getters need no override.
        if (m_passPixels == nullptr)
            return Source<IWICFormatConverter>::CopyPixels(prc, stride, size, buffer);
        return CopyRect(m_passPixels, m_cx, m_cy, prc, stride, size, buffer);
    }
    const std::uint32_t* Held(UINT& cx, UINT& cy, GUID& format) const override
    {
        if (m_passPixels == nullptr)
            return Source<IWICFormatConverter>::Held(cx, cy, format);
        cx = m_cx;
        cy = m_cy;
        format = m_format;
        return m_passPixels;
    }

private:
    ComPtr<IWICBitmapSource> m_pass; // keeps m_passPixels alive
    const std::uint32_t* m_passPixels = nullptr;

    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_IWICBitmapSource, &IID_IWICFormatConverter}); }
};

// Separable resampling on premultiplied pixels. Kernels: nearest (box of
// one sample), linear (tent), cubic (Catmull-Rom, a = -0.5); shrinking
// widens each kernel by the scale so every source pixel counts.
double Kernel(WICBitmapInterpolationMode mode, double x)
{
    // Both kernels are even, so only the distance counts. Modes other than linear and Fant get the
    // cubic; nearest neighbour does not come here, as Resample handles it first.
    x = std::fabs(x);
    switch (mode) {
    case WICBitmapInterpolationModeLinear:
    case WICBitmapInterpolationModeFant:
        return x < 1 ? 1 - x : 0;
    default: {
        // The cubic goes below zero between 1 and 2, which sharpens edges but can overshoot.
        // Halfway between samples the four weights are -0.0625, 0.5625, 0.5625 and -0.0625, which
        // add up to 1.
        const double a = -0.5;
        if (x < 1)
            return (a + 2) * x * x * x - (a + 3) * x * x + 1;
        if (x < 2)
            return a * x * x * x - 5 * a * x * x + 8 * a * x - 4 * a;
        return 0;
    }
    }
}

// The weights of one axis, flattened. Output i reads count[i] source pixels from first[i] on, with
// weights from offset[i] on; offset[i] is the sum of the counts before it. The four vectors must
// stay in step, since the tap loops index them without checks.
struct TAPS {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<double> weights; // count[i] per output, in order
    std::vector<size_t> offset;
};

// Works out, for each output pixel along one axis, which source pixels feed it and with what
// share. Resample calls it once for columns and once for rows.
TAPS MakeTaps(UINT from, UINT to, WICBitmapInterpolationMode mode)
{
    TAPS t;
    // Source pixels per output pixel: above 1 when shrinking, below 1 when enlarging. Only
    // shrinking widens the kernel; enlarging keeps it at its natural width.
    const double scale = static_cast<double>(from) / to;
    const double support = (mode == WICBitmapInterpolationModeLinear || mode == WICBitmapInterpolationModeFant ? 1.0 : 2.0) * std::max(1.0, scale);
    const double stretch = std::max(1.0, scale);
    for (UINT i = 0; i < to; ++i) {
        // Pixel centres lie at half positions, hence the two halves. Shrinking 4 to 2, output 0
        // has its centre at 0.5 * 2 - 0.5 = 0.5, midway between source pixels 0 and 1.
        const double centre = (i + 0.5) * scale - 0.5;
        // The + 1 here and the - 1 below leave out pixels exactly at the support's edge, where the
        // kernel is zero. In the linear 4 to 2 case, centre 0.5 and support 2 give -1 to 2, cut to
        // 0 to 2 by the image's border.
        const int lo = std::max(0, static_cast<int>(std::floor(centre - support)) + 1);
        const int hi = std::min(static_cast<int>(from) - 1, static_cast<int>(std::ceil(centre + support)) - 1);
        t.first.push_back(lo);
        t.offset.push_back(t.weights.size());
        double sum = 0;
        const size_t start = t.weights.size();
        for (int j = lo; j <= hi; ++j) {
            const double w = Kernel(mode, (j - centre) / stretch);
            t.weights.push_back(w);
            sum += w;
        }
        int n = hi >= lo ? hi - lo + 1 : 0;
        // This also keeps the division below from a zero sum. The weights pushed so far are
        // removed first, so that exactly one remains and count and offset still agree.
        if (n == 0 || sum == 0) {
            // Far outside: the nearest pixel.
            t.weights.resize(start);
            t.first.back() = std::clamp(static_cast<int>(std::lround(centre)), 0, static_cast<int>(from) - 1);
            t.weights.push_back(1);
            n = 1;
            sum = 1;
        }
        // Dividing by the sum keeps brightness level, also at the borders where part of the kernel
        // is cut off. The linear 4 to 2 case has weights 0.75, 0.75 and 0.25, sum 1.75, which
        // become about 0.43, 0.43 and 0.14.
        for (size_t k = start; k < t.weights.size(); ++k)
            t.weights[k] /= sum;
        t.count.push_back(n);
    }
    return t;
}

// How a source pixel becomes premultiplied before resampling.
enum class SourceForm { Premultiplied, Straight, NoAlpha };

// Averaging has to work on premultiplied values; otherwise the colour hidden in transparent pixels
// would bleed into their visible neighbours.
std::uint32_t ToPremultiplied(std::uint32_t p, SourceForm form)
{
    return form == SourceForm::Straight ? Premultiply(p) : form == SourceForm::NoAlpha ? (p | 0xFF000000u) : p;
}

// The horizontal taps of four rows: outs[r][x * 4 + ch] is the float of
// the double sum over k of w[k] * channel, added in tap order. That order
// and a multiply rounded before each add fix every bit of the result, so
// each form below answers the same bits; only the speed differs.
constexpr UINT kRowsAtOnce = 4;
using HorizontalTaps = void (*)(const std::uint32_t* const* rows, const TAPS& t, UINT dw, float* const* outs);

#pragma clang fp contract(off)
// The reference form, which states the arithmetic the vector versions must repeat. On x86-64 it is
// not chosen, hence the attribute. Sums are kept in double and narrowed to float once, at the end.
[[maybe_unused]] void HorizontalTapsPlain(const std::uint32_t* const* rows, const TAPS& t, UINT dw, float* const* outs)
{
    for (UINT r = 0; r < kRowsAtOnce; ++r) {
        for (UINT x = 0; x < dw; ++x) {
            double acc[4] = {0, 0, 0, 0};
            const double* w = t.weights.data() + t.offset[x];
            const std::uint32_t* p = rows[r] + t.first[x];
            for (int k = 0; k < t.count[x]; ++k)
                for (int ch = 0; ch < 4; ++ch)
                    acc[ch] += w[k] * static_cast<double>((p[k] >> (8 * ch)) & 0xFF);
            for (int ch = 0; ch < 4; ++ch)
                outs[r][x * 4 + ch] = static_cast<float>(acc[ch]);
        }
    }
}

#if defined(__x86_64__)
// The four rows' sums are independent: each add waits only for its own
// row's last, so the rows keep the adder busy where one row would wait.
void HorizontalTapsSse2(const std::uint32_t* const* rows, const TAPS& t, UINT dw, float* const* outs)
{
    // Two registers per row: `lo` sums blue and green, `hi` red and alpha. The loop over rows is
    // the innermost so that the four sums advance together.
    const __m128i zero = _mm_setzero_si128();
    for (UINT x = 0; x < dw; ++x) {
        __m128d lo[kRowsAtOnce], hi[kRowsAtOnce];
        for (UINT r = 0; r < kRowsAtOnce; ++r)
            lo[r] = hi[r] = _mm_setzero_pd();
        const double* w = t.weights.data() + t.offset[x];
        const int first = t.first[x];
        for (int k = 0; k < t.count[x]; ++k) {
            const __m128d wk = _mm_set1_pd(w[k]);
            for (UINT r = 0; r < kRowsAtOnce; ++r) {
                // Widens the four bytes of one pixel to 32-bit integers in memory order B, G, R,
                // A. The conversion to double takes only the lower two, so the shuffle with 0xEE
                // brings red and alpha down for `hi`.
                const __m128i px = _mm_unpacklo_epi16(
                    _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(rows[r][first + k])), zero), zero);
                lo[r] = _mm_add_pd(lo[r], _mm_mul_pd(wk, _mm_cvtepi32_pd(px)));
                hi[r] = _mm_add_pd(hi[r], _mm_mul_pd(wk, _mm_cvtepi32_pd(_mm_shuffle_epi32(px, 0xEE))));
            }
        }
        // Each narrowing leaves two floats in the low half of its register; joining them gives B,
        // G, R, A, the order of the plain form.
        for (UINT r = 0; r < kRowsAtOnce; ++r)
            _mm_storeu_ps(outs[r] + x * 4, _mm_movelh_ps(_mm_cvtpd_ps(lo[r]), _mm_cvtpd_ps(hi[r])));
    }
}

// The same with the four channels in one register (no fused multiply-add:
// it would round once where the others round twice).
__attribute__((target("avx"))) void HorizontalTapsAvx(const std::uint32_t* const* rows, const TAPS& t, UINT dw,
                                                       float* const* outs)
{
    // The target attribute lets this one function use AVX while the rest of the file need not be
    // built for it. It must therefore be reached only through ChooseHorizontalTaps, which asks the
    // processor first.
    const __m128i zero = _mm_setzero_si128();
    for (UINT x = 0; x < dw; ++x) {
        __m256d acc[kRowsAtOnce];
        for (UINT r = 0; r < kRowsAtOnce; ++r)
            acc[r] = _mm256_setzero_pd();
        const double* w = t.weights.data() + t.offset[x];
        const int first = t.first[x];
        for (int k = 0; k < t.count[x]; ++k) {
            const __m256d wk = _mm256_set1_pd(w[k]);
            for (UINT r = 0; r < kRowsAtOnce; ++r) {
                const __m128i px = _mm_unpacklo_epi16(
                    _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(rows[r][first + k])), zero), zero);
                acc[r] = _mm256_add_pd(acc[r], _mm256_mul_pd(wk, _mm256_cvtepi32_pd(px)));
            }
        }
        for (UINT r = 0; r < kRowsAtOnce; ++r)
            _mm_storeu_ps(outs[r] + x * 4, _mm256_cvtpd_ps(acc[r]));
    }
}
#endif
#pragma clang fp contract(on)

HorizontalTaps ChooseHorizontalTaps()
{
#if defined(__x86_64__)
    // Asked once, on the first call, and kept. Since the forms agree in every bit, a picture does
    // not depend on the machine's choice between them.
    static const HorizontalTaps chosen = __builtin_cpu_supports("avx") ? HorizontalTapsAvx : HorizontalTapsSse2;
    return chosen;
#else
    return HorizontalTapsPlain;
#endif
}

// Scales sw by sh pixels to dw by dh. The result is premultiplied whatever `form` was, so a caller
// that wants straight alpha has to convert it back.
std::vector<std::uint32_t> Resample(const std::uint32_t* src, SourceForm form, UINT sw, UINT sh, UINT dw, UINT dh,
                                    WICBitmapInterpolationMode mode)
{
    std::vector<std::uint32_t> out(static_cast<size_t>(dw) * dh);
    if (mode == WICBitmapInterpolationModeNearestNeighbor) {
        for (UINT y = 0; y < dh; ++y) {
            // Takes the source pixel under the output pixel's centre: from 4 rows to 2, rows 1 and
            // 3. The min guards against rounding up to one past the last.
            const UINT sy = std::min(sh - 1, static_cast<UINT>((y + 0.5) * sh / dh));
            for (UINT x = 0; x < dw; ++x)
                out[static_cast<size_t>(y) * dw + x] = ToPremultiplied(
                    src[static_cast<size_t>(sy) * sw + std::min(sw - 1, static_cast<UINT>((x + 0.5) * sw / dw))], form);
        }
        return out;
    }
    const TAPS tx = MakeTaps(sw, dw, mode), ty = MakeTaps(sh, dh, mode);
    // Horizontal pass into floats, then vertical with clamping. Rows go
    // through the horizontal taps four at a time (they share the weights).
    std::vector<float> mid(static_cast<size_t>(dw) * sh * 4);
    // Room for one converted copy of each of the four rows in flight. All four must exist
    // together, because the taps read them in one call. Premultiplied sources are read in place
    // and need none.
    std::vector<std::uint32_t> converted(form == SourceForm::Premultiplied ? 0 : static_cast<size_t>(sw) * kRowsAtOnce);
    // A place for the output of filler rows. Several may write here in the same call, which does
    // no harm as it is not read.
    std::vector<float> spare(static_cast<size_t>(dw) * 4);
    const HorizontalTaps horizontal = ChooseHorizontalTaps();
    for (UINT y = 0; y < sh; y += kRowsAtOnce) {
        const std::uint32_t* rows[kRowsAtOnce];
        float* outs[kRowsAtOnce];
        for (UINT r = 0; r < kRowsAtOnce; ++r) {
            // The taps always take four rows, so a height that is not a multiple of 4 is filled
            // up: with 6 rows the second round has two real ones and two fillers. Row 0 of a round
            // is always real, so rows[r - 1] exists.
            if (y + r >= sh) {
                // Past the last row: the last again, its result dropped.
                rows[r] = rows[r - 1];
                outs[r] = spare.data();
                continue;
            }
            const std::uint32_t* row = src + static_cast<size_t>(y + r) * sw;
            std::uint32_t* c = converted.data() + static_cast<size_t>(r) * sw;
            if (form == SourceForm::NoAlpha) {
                for (UINT x = 0; x < sw; ++x)
                    c[x] = row[x] | 0xFF000000u;
                row = c;
            } else if (form == SourceForm::Straight) {
                // An opaque row is its own premultiplied form (photos are).
                std::uint32_t all = 0xFFFFFFFFu;
                // ANDing the pixels together leaves 0xFF in the top byte only if each of them has
                // it there, so one test after the loop settles the whole row.
                for (UINT x = 0; x < sw; ++x)
                    all &= row[x];
                if ((all >> 24) != 0xFF) {
                    for (UINT x = 0; x < sw; ++x)
                        c[x] = Premultiply(row[x]);
                    row = c;
                }
            }
            rows[r] = row;
            outs[r] = mid.data() + static_cast<size_t>(y + r) * dw * 4;
        }
        horizontal(rows, tx, dw, outs);
    }
    // The vertical pass walks the rows of `mid`, which is already dw wide but still sh high. Its
    // floats are unrounded, so the result is rounded to bytes once and not after each pass.
    for (UINT y = 0; y < dh; ++y) {
        const double* w = ty.weights.data() + ty.offset[y];
        for (UINT x = 0; x < dw; ++x) {
            double acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < ty.count[y]; ++k) {
                const float* m = mid.data() + (static_cast<size_t>(ty.first[y] + k) * dw + x) * 4;
                for (int c = 0; c < 4; ++c)
                    acc[c] += w[k] * m[c];
            }
            // Premultiplied colour never exceeds its alpha.
            const double a = std::clamp(acc[3], 0.0, 255.0);
            // Negative cubic weights can push a sum below 0 or above its alpha, and both are cut
            // here. Limiting by the unrounded alpha is enough: rounding keeps the order, so a
            // rounded colour cannot exceed the rounded alpha.
            auto ch = [&](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, a))); };
            out[static_cast<size_t>(y) * dw + x] =
                (static_cast<std::uint32_t>(std::lround(a)) << 24) | (ch(acc[2]) << 16) | (ch(acc[1]) << 8) | ch(acc[0]);
        }
    }
    return out;
}

// Resamples once, in Initialize, and keeps the result. The output has the source's format, so
// scaling does not stand in for a conversion.
class Scaler : public Source<IWICBitmapScaler> {
public:
    HRESULT Initialize(IWICBitmapSource* source, UINT w, UINT h, WICBitmapInterpolationMode mode) override
    {
        if (m_ready)
            return WINCODEC_ERR_WRONGSTATE;
        // A zero size is refused before it could become a divisor in the scale computation.
        if (!source || w == 0 || h == 0)
            return E_INVALIDARG;
        if (!SizeAllowed(w, h))
            return WINCODEC_ERR_IMAGESIZEOUTOFRANGE;
        std::vector<std::uint32_t> copy;
        UINT cx = 0, cy = 0;
        GUID format{};
        HRESULT hr = S_OK;
        const std::uint32_t* src = SourcePixels(source, copy, cx, cy, format, hr);
        if (src == nullptr)
            return FAILED(hr) ? hr : E_FAIL;
        // SourcePixels has let only the three known formats through, so the last branch can only
        // mean PBGRA.
        const SourceForm form = format == GUID_WICPixelFormat32bppBGRA  ? SourceForm::Straight
                                : format == GUID_WICPixelFormat32bppBGR ? SourceForm::NoAlpha
                                                                        : SourceForm::Premultiplied;
        std::vector<std::uint32_t> out;
        // At equal size the kernels have nothing to do, but the pixels still go through the
        // premultiplied form so that the step below fits both branches.
        if (w == cx && h == cy) {
            out.assign(src, src + static_cast<size_t>(cx) * cy);
            for (std::uint32_t& p : out)
                p = ToPremultiplied(p, form);
        } else {
            out = Resample(src, form, cx, cy, w, h, mode);
        }
        // Only straight alpha has to be restored. BGR pixels became opaque on the way in, and
        // PBGRA is already in its final form.
        if (format == GUID_WICPixelFormat32bppBGRA)
            for (std::uint32_t& p : out)
                p = Unpremultiply(p);
        source->GetResolution(&m_dpiX, &m_dpiY);
        Set(std::move(out), w, h, format);
        return S_OK;
    }

private:
    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_IWICBitmapSource, &IID_IWICBitmapScaler}); }
};

// ---------------------------------------------------------------- decoding

HRESULT DecodePng(const BYTE* data, size_t size, std::vector<std::uint32_t>& px, UINT& cx, UINT& cy)
{
    // Runs before libpng sees the data, so a file that fails this check does not reach its parser.
    if (!PlatformPngChunksFit(data, size))
        return WINCODEC_ERR_BADIMAGE;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return WINCODEC_ERR_BADHEADER;
    // The header has been read but no pixel memory taken. Leaving at this point needs
    // png_image_free, because the read that would otherwise end the libpng state does not happen.
    if (!SizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return WINCODEC_ERR_IMAGESIZEOUTOFRANGE;
    }
    // Asks libpng for four bytes per pixel with straight alpha, whatever the file stores, which
    // matches the BGRA format that Decode presets and this function leaves alone.
    image.format = PNG_FORMAT_BGRA;
    cx = image.width;
    cy = image.height;
    px.assign(static_cast<size_t>(cx) * cy, 0);
    // The positive row stride means top row first. For this 8-bit format it counts bytes, so it is
    // four times the width.
    if (!png_image_finish_read(&image, nullptr, px.data(), static_cast<png_int_32>(cx * 4), nullptr)) {
        png_image_free(&image);
        return WINCODEC_ERR_BADIMAGE;
    }
    return S_OK;
}

// Goes through an HBITMAP: the DIB reader deals with the file's depth and layout, and GetDIBits
// then gives uniform 32-bit rows. The bitmap is temporary and is deleted on both the good and the
// failing path.
HRESULT DecodeBmp(const BYTE* data, size_t size, std::vector<std::uint32_t>& px, UINT& cx, UINT& cy, GUID& format)
{
    HBITMAP bm = PlatformCreateBitmapFromPackedDib(data, size);
    if (!bm)
        return WINCODEC_ERR_BADIMAGE;
    BITMAP info{};
    GetObjectW(bm, sizeof(info), &info);
    cx = static_cast<UINT>(info.bmWidth);
    cy = static_cast<UINT>(info.bmHeight);
    HRESULT hr = S_OK;
    if (!SizeAllowed(cx, cy)) {
        hr = WINCODEC_ERR_IMAGESIZEOUTOFRANGE;
    } else {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = static_cast<LONG>(cx);
        // The negative height asks for rows from the top down, the order used throughout; a
        // positive one would turn the picture upside down. The compression field stays zero, which
        // is BI_RGB.
        bmi.bmiHeader.biHeight = -static_cast<LONG>(cy);
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        px.assign(static_cast<size_t>(cx) * cy, 0);
        HDC dc = CreateCompatibleDC(nullptr);
        if (!GetDIBits(dc, bm, 0, cy, px.data(), &bmi, DIB_RGB_COLORS))
            hr = WINCODEC_ERR_BADIMAGE;
        DeleteDC(dc);
        // 32-bit files with alpha keep it; others are opaque.
        bool alpha = false;
        // A single non-zero top byte is enough to count as alpha. Many 32-bit files leave that
        // byte at zero, and taking it as alpha would make the whole picture invisible.
        if (info.bmBitsPixel == 32)
            for (std::uint32_t p : px)
                if (p >> 24) {
                    alpha = true;
                    break;
                }
        format = alpha ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat32bppBGR;
        if (!alpha)
            for (std::uint32_t& p : px)
                p |= 0xFF000000u;
    }
    DeleteObject(bm);
    return hr;
}

// Decodes everything at once and keeps only the finished frame. No pointer to the file's bytes
// remains, so they may be freed as soon as Decode returns.
class Decoder : public ComObject<IWICBitmapDecoder> {
public:
    HRESULT Decode(const BYTE* data, size_t size)
    {
        static const BYTE kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        std::vector<std::uint32_t> px;
        UINT cx = 0, cy = 0;
        GUID format = GUID_WICPixelFormat32bppBGRA;
        HRESULT hr;
        // The type is told from the first bytes, not from the file name or a caller's hint. Each
        // size test stands before its read, so empty data with a null pointer is not touched.
        if (size >= 8 && std::memcmp(data, kPng, 8) == 0) {
            m_container = GUID_ContainerFormatPng;
            hr = DecodePng(data, size, px, cx, cy);
        } else if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
            m_container = GUID_ContainerFormatBmp;
            hr = DecodeBmp(data, size, px, cx, cy, format);
        } else {
            return WINCODEC_ERR_COMPONENTNOTFOUND;
        }
        if (FAILED(hr))
            return hr;
        m_frame.Reset();
        // Reached only after success, so a decoder that failed has no frame. NewDecoder drops such
        // a decoder, which is why GetFrame can use m_frame without a null check.
        auto* frame = new Frame();
        frame->Set(std::move(px), cx, cy, format);
        m_frame = ComPtr<IWICBitmapFrameDecode>(frame, false);
        return S_OK;
    }
    HRESULT GetContainerFormat(GUID* f) override
    {
        if (!f)
            return E_INVALIDARG;
        *f = m_container;
        return S_OK;
    }
    HRESULT GetFrameCount(UINT* n) override
    {
        if (!n)
            return E_INVALIDARG;
        *n = 1;
        return S_OK;
    }
    HRESULT GetFrame(UINT index, IWICBitmapFrameDecode** frame) override
    {
        if (!frame)
            return E_INVALIDARG;
        *frame = nullptr;
        if (index != 0)
            return WINCODEC_ERR_FRAMEMISSING;
        *frame = m_frame.Get();
        (*frame)->AddRef();
        return S_OK;
    }

private:
    bool Answers(REFIID iid) const override { return iid == IID_IWICBitmapDecoder; }
    GUID m_container{};
    ComPtr<IWICBitmapFrameDecode> m_frame;
};

// A read-only stream over one block of memory, either the caller's or a file read whole into
// m_own. Reading, seeking and Rest work alike on both through m_data and m_size.
class Stream : public ComObject<IWICStream> {
public:
    HRESULT Read(void* pv, ULONG cb, ULONG* read) override
    {
        if (!pv)
            return E_INVALIDARG;
        // The position may lie past the end after a Seek, and the comparison keeps the subtraction
        // from wrapping in that case.
        const size_t n = m_pos < m_size ? std::min<size_t>(cb, m_size - m_pos) : 0;
        if (n)
            std::memcpy(pv, m_data + m_pos, n);
        m_pos += n;
        if (read)
            *read = static_cast<ULONG>(n);
        // S_FALSE reports fewer bytes than asked for, which is not a failure; a request for zero
        // bytes gives S_OK.
        return n == cb ? S_OK : S_FALSE;
    }
    HRESULT Write(const void*, ULONG, ULONG* written) override
    {
        if (written)
            *written = 0;
        return E_ACCESSDENIED;
    }
    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* pos) override
    {
        long long base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? static_cast<long long>(m_pos) : static_cast<long long>(m_size);
        // An unknown origin was treated as the end in the line above, but it is refused here
        // before the position changes.
        if (origin > STREAM_SEEK_END)
            return E_INVALIDARG;
        const long long p = base + move.QuadPart;
        if (p < 0)
            return E_INVALIDARG;
        // Only positions before the start are refused. One past the end is stored as it is; Read
        // then gives nothing and Rest a size of zero.
        m_pos = static_cast<size_t>(p);
        if (pos)
            pos->QuadPart = m_pos;
        return S_OK;
    }
    HRESULT InitializeFromMemory(WICInProcPointer buffer, DWORD size) override
    {
        if (m_init)
            return WINCODEC_ERR_WRONGSTATE;
        if (!buffer)
            return E_INVALIDARG;
        // The buffer is borrowed, not copied: it has to stay valid for as long as the stream is
        // read or decoded from.
        m_data = buffer;
        m_size = size;
        m_init = true;
        return S_OK;
    }
    HRESULT InitializeFromFilename(LPCWSTR name, DWORD access) override
    {
        if (m_init)
            return WINCODEC_ERR_WRONGSTATE;
        if (!name || !(access & GENERIC_READ))
            return E_INVALIDARG;
        // On failure m_init stays false, so another name may be tried on the same stream.
        if (!PlatformReadWholeFile(name, m_own, kMaxImageBytes))
            return HRESULT_FROM_WIN32(2); // ERROR_FILE_NOT_FOUND
        m_data = m_own.data();
        m_size = m_own.size();
        m_init = true;
        return S_OK;
    }
    // The bytes from the current position to the end, when this is one of ours.
    const BYTE* Rest(size_t& size) const
    {
        // Does not move the position, so decoding from the stream leaves it where it was. On a
        // stream that was not initialised the result is null with size 0.
        size = m_pos < m_size ? m_size - m_pos : 0;
        return m_data + std::min(m_pos, m_size);
    }

private:
    bool Answers(REFIID iid) const override { return AnyOf(iid, {&IID_ISequentialStream, &IID_IStream, &IID_IWICStream}); }
    std::vector<BYTE> m_own;
    const BYTE* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    bool m_init = false;
};

// Hands out a decoder only once its picture is decoded. On failure the object is released and
// `out` is not written, so it keeps the null its callers stored there.
HRESULT NewDecoder(const BYTE* data, size_t size, IWICBitmapDecoder** out)
{
    auto* d = new Decoder();
    const HRESULT hr = d->Decode(data, size);
    if (FAILED(hr)) {
        d->Release();
        return hr;
    }
    *out = d;
    return S_OK;
}

// The one place where bitmaps are made, so each is given its pixels before a caller sees it. The
// reference from `new` passes to the caller.
IWICBitmap* NewPixels(std::vector<std::uint32_t>&& px, UINT cx, UINT cy, const GUID& format)
{
    auto* b = new WicBitmap();
    b->Set(std::move(px), cx, cy, format);
    return b;
}

// Holds no state of its own; each call makes an independent object. Decoders and bitmaps leave
// here complete, while converters, scalers and streams still need one of their Initialize calls.
class ImagingFactory : public ComObject<IWICImagingFactory> {
public:
    HRESULT CreateDecoderFromFilename(LPCWSTR name, const GUID*, DWORD access, WICDecodeOptions, IWICBitmapDecoder** out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        if (!name || !(access & GENERIC_READ))
            return E_INVALIDARG;
        // The bytes only have to last until NewDecoder returns, since decoding is finished by
        // then.
        std::vector<BYTE> bytes;
        if (!PlatformReadWholeFile(name, bytes, kMaxImageBytes))
            return HRESULT_FROM_WIN32(2); // ERROR_FILE_NOT_FOUND (or too large)
        return NewDecoder(bytes.data(), bytes.size(), out);
    }
    HRESULT CreateDecoderFromStream(IStream* stream, const GUID*, WICDecodeOptions, IWICBitmapDecoder** out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        if (!stream)
            return E_INVALIDARG;
        // Our own stream already has its data in memory, so the decoder reads it in place and the
        // second copy is saved. Decoding starts at the stream's current position.
        if (auto* ours = dynamic_cast<Stream*>(stream)) {
            size_t size = 0;
            const BYTE* data = ours->Rest(size);
            return NewDecoder(data, size, out);
        }
        // Another stream: read it in pieces, up to the bound.
        std::vector<BYTE> bytes;
        BYTE chunk[65536];
        for (;;) {
            ULONG got = 0;
            const HRESULT hr = stream->Read(chunk, sizeof(chunk), &got);
            if (FAILED(hr))
                return WINCODEC_ERR_STREAMREAD;
            bytes.insert(bytes.end(), chunk, chunk + got);
            // Tested after every piece, so no more than one piece beyond the bound is ever held.
            if (bytes.size() > kMaxImageBytes)
                return WINCODEC_ERR_IMAGESIZEOUTOFRANGE;
            // A piece that is not full is taken as the end of the data.
            if (got < sizeof(chunk))
                break;
        }
        return NewDecoder(bytes.data(), bytes.size(), out);
    }
    HRESULT CreatePalette(IWICPalette** p) override
    {
        if (p)
            *p = nullptr;
        return WINCODEC_ERR_UNSUPPORTEDOPERATION;
    }
    HRESULT CreateFormatConverter(IWICFormatConverter** out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = new Converter();
        return S_OK;
    }
    HRESULT CreateBitmapScaler(IWICBitmapScaler** out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = new Scaler();
        return S_OK;
    }
    HRESULT CreateStream(IWICStream** out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = new Stream();
        return S_OK;
    }
    HRESULT CreateBitmap(UINT w, UINT h, REFWICPixelFormatGUID format, WICBitmapCreateCacheOption, IWICBitmap** out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        if (!IsOurFormat(format))
            return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
        // The size is checked before the zero-filled vector is made. Zero pixels are transparent
        // in the two alpha formats; in BGR they show as black, as readers there set the top byte
        // themselves.
        if (!SizeAllowed(w, h))
            return WINCODEC_ERR_IMAGESIZEOUTOFRANGE;
        *out = NewPixels(std::vector<std::uint32_t>(static_cast<size_t>(w) * h, 0), w, h, format);
        return S_OK;
    }
    HRESULT CreateBitmapFromSource(IWICBitmapSource* source, WICBitmapCreateCacheOption, IWICBitmap** out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        std::vector<std::uint32_t> px;
        UINT cx = 0, cy = 0;
        GUID format{};
        // Reads a copy even from our own sources, not in place, because the new bitmap can be
        // written through Lock and must not change its source.
        const HRESULT hr = ReadSource(source, px, cx, cy, format);
        if (FAILED(hr))
            return hr;
        *out = NewPixels(std::move(px), cx, cy, format);
        return S_OK;
    }
    HRESULT CreateBitmapFromMemory(UINT w, UINT h, REFWICPixelFormatGUID format, UINT stride, UINT size, BYTE* buffer, IWICBitmap** out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        if (!buffer)
            return E_INVALIDARG;
        if (!IsOurFormat(format))
            return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
        if (!SizeAllowed(w, h))
            return WINCODEC_ERR_IMAGESIZEOUTOFRANGE;
        // As in CopyRect, the last row needs no padding: 10 by 3 pixels at stride 48 need 48 * 2 +
        // 40 = 136 bytes.
        if (stride < w * 4 || static_cast<UINT64>(stride) * (h - 1) + w * 4 > size)
            return E_INVALIDARG;
        std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
        // Copied row by row to drop the caller's padding. The buffer is not needed after the call.
        for (UINT y = 0; y < h; ++y)
            std::memcpy(px.data() + static_cast<size_t>(y) * w, buffer + static_cast<size_t>(y) * stride, w * 4);
        *out = NewPixels(std::move(px), w, h, format);
        return S_OK;
    }
    // Copies the pixels and leaves the bitmap handle with the caller, who still has to delete it.
    HRESULT CreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE, WICBitmapAlphaChannelOption option, IWICBitmap** out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        if (option > WICBitmapIgnoreAlpha)
            return E_INVALIDARG;
        BITMAP info{};
        if (!hbm || !GetObjectW(hbm, sizeof(info), &info))
            return E_INVALIDARG;
        const UINT cx = static_cast<UINT>(info.bmWidth), cy = static_cast<UINT>(std::abs(info.bmHeight));
        if (!SizeAllowed(cx, cy))
            return WINCODEC_ERR_IMAGESIZEOUTOFRANGE;
        std::vector<std::uint32_t> px;
        if (!ReadBitmap(hbm, cx, cy, px))
            return E_FAIL;
        GUID format = GUID_WICPixelFormat32bppBGR;
        // Only a 32-bit bitmap can carry alpha, and the caller's option is what says which kind;
        // the pixels are not searched for it as DecodeBmp does. Everything else becomes opaque
        // BGR.
        if (info.bmBitsPixel == 32 && option != WICBitmapIgnoreAlpha) {
            format = option == WICBitmapUsePremultipliedAlpha ? GUID_WICPixelFormat32bppPBGRA : GUID_WICPixelFormat32bppBGRA;
        } else {
            for (std::uint32_t& p : px)
                p |= 0xFF000000u;
        }
        *out = NewPixels(std::move(px), cx, cy, format);
        return S_OK;
    }
    // Builds straight-alpha pixels from the icon's mask and colour bitmaps. Icons with real alpha
    // keep it; for the others the mask decides between opaque and transparent.
    HRESULT CreateBitmapFromHICON(HICON icon, IWICBitmap** out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        ICONINFO ii{};
        if (!icon || !GetIconInfo(icon, &ii))
            return E_INVALIDARG;
        HRESULT hr = E_FAIL;
        BITMAP mask{};
        if (ii.hbmMask && GetObjectW(ii.hbmMask, sizeof(mask), &mask)) {
            const UINT cx = static_cast<UINT>(mask.bmWidth);
            // Without a colour bitmap the mask holds two images, one above the other, so a 32 by
            // 64 mask is a 32 by 32 icon. Both halves are read then.
            const UINT cy = static_cast<UINT>(std::abs(mask.bmHeight)) / (ii.hbmColor ? 1 : 2);
            std::vector<std::uint32_t> m, c;
            if (!SizeAllowed(cx, cy)) {
                hr = WINCODEC_ERR_IMAGESIZEOUTOFRANGE;
            } else if (ReadBitmap(ii.hbmMask, cx, ii.hbmColor ? cy : cy * 2, m)) {
                bool ok = true;
                bool alpha = false;
                if (ii.hbmColor) {
                    BITMAP color{};
                    ok = GetObjectW(ii.hbmColor, sizeof(color), &color) && ReadBitmap(ii.hbmColor, cx, cy, c);
                    // Being 32 bits deep does not prove alpha: if each top byte is zero, the mask
                    // has to be used, or the icon would vanish.
                    if (ok && color.bmBitsPixel == 32)
                        for (std::uint32_t p : c)
                            if (p >> 24) {
                                alpha = true;
                                break;
                            }
                } else {
                    // Monochrome: the AND mask above the XOR image.
                    c.assign(m.begin() + static_cast<std::ptrdiff_t>(cx) * cy, m.end());
                    m.resize(static_cast<size_t>(cx) * cy);
                }
                if (ok) {
                    for (size_t i = 0; i < c.size(); ++i) {
                        if (alpha)
                            continue;
                        // The mask comes back as black or white pixels, and white marks
                        // transparent. Where a monochrome icon would invert the screen, mask and
                        // image both white, the result is transparent as well, since inversion
                        // cannot be kept in a pixel.
                        const bool transparent = (m[i] & 0x00FFFFFFu) != 0;
                        c[i] = transparent ? 0 : (0xFF000000u | (c[i] & 0x00FFFFFFu));
                    }
                    *out = NewPixels(std::move(c), cx, cy, GUID_WICPixelFormat32bppBGRA);
                    hr = S_OK;
                }
            }
        }
        // GetIconInfo makes new bitmaps for its caller, so both are deleted on every path from
        // here on, including the failing ones.
        if (ii.hbmMask)
            DeleteObject(ii.hbmMask);
        if (ii.hbmColor)
            DeleteObject(ii.hbmColor);
        return hr;
    }

private:
    bool Answers(REFIID iid) const override { return iid == IID_IWICImagingFactory; }

    // Any bitmap as 32-bit top-down rows (GetDIBits keeps a 32-bit bitmap's alpha).
    static bool ReadBitmap(HBITMAP hbm, UINT cx, UINT cy, std::vector<std::uint32_t>& px)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = static_cast<LONG>(cx);
        // Negative for top-down rows, as in DecodeBmp. The caller passes the height to read, which
        // for a monochrome icon's mask is twice the icon's.
        bmi.bmiHeader.biHeight = -static_cast<LONG>(cy);
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        px.assign(static_cast<size_t>(cx) * cy, 0);
        HDC dc = CreateCompatibleDC(nullptr);
        const int lines = GetDIBits(dc, hbm, 0, cy, px.data(), &bmi, DIB_RGB_COLORS);
        DeleteDC(dc);
        // GetDIBits returns the number of rows copied, and zero means failure.
        return lines > 0;
    }
};

} // namespace

// The file's way in from outside: the classes above are private to it. The caller owns the
// returned reference.
IWICImagingFactory* NewImagingFactory()
{
    return new ImagingFactory();
}

// Gives the drawing side pixels in one form whatever the source's format. They are always a copy
// in the caller's vector, so changing them does not touch the source.
HRESULT ReadPremultiplied(IWICBitmapSource* source, std::vector<std::uint32_t>& pixels, UINT& cx, UINT& cy)
{
    GUID format{};
    const HRESULT hr = ReadSource(source, pixels, cx, cy, format);
    if (FAILED(hr))
        return hr;
    // PBGRA needs no step, as it is already the form wanted. BGR gets its top byte set because
    // that byte may hold anything, even zero, which would read as transparent.
    if (format == GUID_WICPixelFormat32bppBGRA)
        for (std::uint32_t& p : pixels)
            p = Premultiply(p);
    else if (format == GUID_WICPixelFormat32bppBGR)
        for (std::uint32_t& p : pixels)
            p |= 0xFF000000u;
    return S_OK;
}

} // namespace d2d
