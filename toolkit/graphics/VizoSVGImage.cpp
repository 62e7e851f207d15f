/*
 * Loads an SVG document from memory, a resource or a file and rasterises it into bitmaps, which
 * screen drawing and icon making reuse. Resource and file loads end in LoadFromBuffer, where a
 * failed parse leaves an empty document with the reasons in its log. Both ExportToBitmap overloads
 * settle size, scale and offset, then hand over to ExportCore, which draws the document and
 * finishes the pixels. DrawToDC caches the result by size alone, so whatever changes the document
 * must also call ResetCache. An export temporarily changes fields of the document, so one image
 * must not be exported from two threads at once.
 */
#include "VizoSVGImage.h"

#include "D2DPlatform.h"
#include "DC.h"
#include "FileApi.h"
#include "Resources.h"
#include "VizoBitmapColorOps.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsManagerD2D.h"
#include "WinControls.h"
#include "WinGdi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

const LPCWSTR CVizoSVGImage::s_lpszResourceType = L"SVG";
BOOL CVizoSVGImage::s_bClearLogDefault = TRUE;
BOOL CVizoSVGImage::s_bOnePassAlpha = TRUE;

namespace {

// Four common errors get fixed English wording; others show their number, so 112 becomes "Error
// 112." The cast matches the %lu format where DWORD and unsigned long differ in width.
CString FileErrorText(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND: return L"The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND: return L"The system cannot find the path specified.";
    case ERROR_ACCESS_DENIED: return L"Access is denied.";
    case ERROR_SHARING_VIOLATION: return L"The file is in use.";
    default: {
        CString text;
        text.Format(L"Error %lu.", static_cast<unsigned long>(error));
        return text;
    }
    }
}

// Owns a GDI object until released.
struct GdiObject {
    HGDIOBJ h = nullptr;
    explicit GdiObject(HGDIOBJ handle = nullptr) : h(handle) {}
    ~GdiObject() {
        if (h) ::DeleteObject(h);
    }
    // Hands the handle to the caller and empties the holder, so the destructor then deletes
    // nothing. ExportCore returns its finished bitmap this way, while its early returns still free
    // it.
    HGDIOBJ Release() {
        HGDIOBJ r = h;
        h = nullptr;
        return r;
    }
};

// Pixel loops of the export, written on 8-pixel vectors: at icon sizes they
// cost as much as the drawing.
using Pixels8 = std::uint32_t __attribute__((vector_size(32)));

// Eight pixels a step, then the remaining 0 to 7 one by one: n = 19 takes two vector steps and
// three single ones. The copies go through memcpy because p need not be aligned to 32 bytes.
void FillPixels(std::uint32_t* p, size_t n, std::uint32_t value) {
    Pixels8 v;
    for (int i = 0; i < 8; ++i) v[i] = value;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(p + i, &v, sizeof v);
    for (; i < n; ++i) p[i] = value;
}

// Colour from one pass, alpha from the coverage pass's blue.
void MergeCoverage(std::uint32_t* colour, const std::uint32_t* coverage, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        Pixels8 c, a;
        std::memcpy(&c, colour + i, sizeof c);
        std::memcpy(&a, coverage + i, sizeof a);
        // The shift pushes all but the lowest byte of the coverage pixel out, so its blue lands in
        // the alpha byte: colour FF402010 with coverage 00808080 gives 80402010.
        c = (c & 0x00FFFFFFu) | (a << 24);
        std::memcpy(colour + i, &c, sizeof c);
    }
    for (; i < n; ++i) colour[i] = (colour[i] & 0x00FFFFFFu) | (coverage[i] << 24);
}

// One row of 32-bit pixels as 24-bit ones.
void PackRowPlain(BYTE* out, const std::uint32_t* in, LONG n) {
    // Each input pixel loses its top byte, and the other three are written in memory order blue,
    // green, red. The row's padding bytes are not touched; the caller steps over them with its
    // stride.
    LONG x = 0;
    for (; x + 4 <= n; x += 4, out += 12) {
        // The top bytes must be cleared first, as they would otherwise be ORed into a neighbour's
        // colour. On a little-endian machine the words hold B0 G0 R0 B1, then G1 R1 B2 G2, then R2
        // B3 G3 R3.
        const std::uint32_t p0 = in[x] & 0xFFFFFFu, p1 = in[x + 1] & 0xFFFFFFu, p2 = in[x + 2] & 0xFFFFFFu, p3 = in[x + 3] & 0xFFFFFFu;
        // Three word stores: one 12-byte copy stalls on store forwarding.
        const std::uint32_t w0 = p0 | (p1 << 24), w1 = (p1 >> 8) | (p2 << 16), w2 = (p2 >> 16) | (p3 << 8);
        std::memcpy(out, &w0, 4);
        std::memcpy(out + 4, &w1, 4);
        std::memcpy(out + 8, &w2, 4);
    }
    for (; x < n; ++x, out += 3) {
        const std::uint32_t p = in[x];
        out[0] = p & 0xFF;
        out[1] = (p >> 8) & 0xFF;
        out[2] = (p >> 16) & 0xFF;
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Sixteen pixels a step: four byte shuffles, three 16-byte stores.
__attribute__((target("ssse3"))) void PackRowShuffled(BYTE* out, const std::uint32_t* in, LONG n) {
    // Drops every fourth byte and moves the twelve colour bytes to the front. An index of -1
    // yields a zero byte, which lets neighbouring groups be joined by a plain OR.
    const __m128i pick = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    LONG x = 0;
    for (; x + 16 <= n; x += 16, out += 48) {
        const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)), pick);
        const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x + 4)), pick);
        const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x + 8)), pick);
        const __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x + 12)), pick);
        // Four groups of 12 bytes fill three stores of 16: all of a with 4 bytes of b, the other 8
        // of b with 8 of c, the last 4 of c with all of d. Exactly 48 bytes are written, so a step
        // never runs past its sixteen pixels.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(a, _mm_slli_si128(b, 12)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
    }
    // The last 0 to 15 pixels, with out and x already moved past the full steps.
    PackRowPlain(out, in + x, n - x);
}
#endif

void PackRow(BYTE* out, const std::uint32_t* in, LONG n) {
#if defined(__x86_64__) || defined(__i386__)
    // The processor is asked once, on the first row packed. The shuffled version may run only
    // behind this test, since it is compiled for SSSE3 whatever the rest of the program targets.
    static const bool shuffles = __builtin_cpu_supports("ssse3");
    if (shuffles) return PackRowShuffled(out, in, n);
#endif
    PackRowPlain(out, in, n);
}

// The canvases' alpha is dropped or replaced after the passes, so a Direct2D
// target need not make it opaque at each EndDraw (a pass over every pixel).
class AlphaUnread {
public:
    explicit AlphaUnread(CVizoGraphicsManager* pGM) {
        // With another kind of manager the cast gives null, and both constructor and destructor
        // then do nothing. The target is a raw pointer, so this object must go before the manager
        // that owns it.
        if (auto* d2d = dynamic_cast<CVizoGraphicsManagerD2D*>(pGM)) m_target = d2d->GetRenderTarget();
        if (m_target) m_previous = PlatformD2DSetDCAlphaUnread(m_target, true);
    }
    ~AlphaUnread() {
        if (m_target) PlatformD2DSetDCAlphaUnread(m_target, m_previous);
    }
    AlphaUnread(const AlphaUnread&) = delete;
    AlphaUnread& operator=(const AlphaUnread&) = delete;

private:
    ID2D1DCRenderTarget* m_target = nullptr;
    bool m_previous = false;
};

// A transparent export in one pass: a Direct2D target that keeps the
// drawing's alpha gives the pixels of the colour pass and, in alpha, those of
// the coverage pass (both composite the same coverage with the same
// operator), so the second pass and the merge are saved.
class AlphaKept {
public:
    AlphaKept(CVizoGraphicsManager* pGM, BOOL wanted) {
        auto* d2d = wanted ? dynamic_cast<CVizoGraphicsManagerD2D*>(pGM) : nullptr;
        m_target = d2d ? d2d->GetRenderTarget() : nullptr;
        // A target that refuses the mode is forgotten: Active() is then FALSE, ExportCore falls
        // back to two passes, and the destructor has nothing to switch back.
        if (m_target && !PlatformD2DSetDCKeepAlpha(m_target, true)) m_target = nullptr;
    }
    ~AlphaKept() {
        if (m_target) PlatformD2DSetDCKeepAlpha(m_target, false);
    }
    AlphaKept(const AlphaKept&) = delete;
    AlphaKept& operator=(const AlphaKept&) = delete;
    BOOL Active() const { return m_target != nullptr; }

private:
    ID2D1DCRenderTarget* m_target = nullptr;
};

// A 32-bit bitmap kept between exports of one size: a fresh one per export
// (allocated, zeroed, freed) costs more than the drawing of a small icon.
struct KeptBitmap {
    // Keeps at most one bitmap, of the last size asked for. Between exports h is either null or a
    // live bitmap of exactly that size; bits means something only while h is set.
    HBITMAP h = nullptr;
    std::uint32_t* bits = nullptr;
    SIZE size{};
    BOOL busy = FALSE;  // an export inside an export makes its own
    // A bitmap of exactly 1024 x 1024 pixels is still kept, at 4 MB for each holder and thread;
    // one pixel more and Release frees it.
    static constexpr size_t kKeptPixels = 1024 * 1024;

    ~KeptBitmap() {
        if (h) ::DeleteObject(h);
    }
    // Pixels of the given size, all set to value, or nullptr.
    std::uint32_t* Acquire(SIZE want, std::uint32_t value) {
        if (h && (size.cx != want.cx || size.cy != want.cy)) {
            ::DeleteObject(h);
            h = nullptr;
        }
        const size_t count = static_cast<size_t>(want.cx) * static_cast<size_t>(want.cy);
        if (!h) {
            void* p = nullptr;
            h = VIZOCreateDib(want.cx, -want.cy, 32, &p);
            bits = static_cast<std::uint32_t*>(p);
            size = want;
            if (!h || !bits) {
                if (h) ::DeleteObject(h);
                h = nullptr;
                return nullptr;
            }
            // A new DIB section starts out zeroed, so only another value needs a fill. A reused
            // bitmap still holds the last export's pixels and is overwritten in full even for
            // zero.
            if (value != 0) FillPixels(bits, count, value);
        } else if (value == 0) {
            std::memset(bits, 0, count * 4);
        } else {
            FillPixels(bits, count, value);
        }
        // Set only on success, and undone by the ScratchBitmap that took the bitmap. A failed call
        // leaves the holder free and empty for the next export.
        busy = TRUE;
        return bits;
    }
    void Release() {
        busy = FALSE;
        // Large bitmaps are not kept.
        if (h && static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy) > kKeptPixels) {
            ::DeleteObject(h);
            h = nullptr;
        }
    }
};

// A kept bitmap when free, else one of this export's own.
struct ScratchBitmap {
    KeptBitmap& kept;
    GdiObject own;
    HBITMAP h = nullptr;
    std::uint32_t* bits = nullptr;

    explicit ScratchBitmap(KeptBitmap& k) : kept(k) {}
    ~ScratchBitmap() {
        // The comparison tells a borrowed bitmap from one of its own, which the GdiObject member
        // deletes. An export that never called Acquire has a null h and so cannot free a bitmap an
        // outer export is using.
        if (h && h == kept.h) kept.Release();
    }
    BOOL Acquire(SIZE size, std::uint32_t value) {
        if (!kept.busy) {
            bits = kept.Acquire(size, value);
            h = bits ? kept.h : nullptr;
            return bits != nullptr;
        }
        void* p = nullptr;
        own.h = VIZOCreateDib(size.cx, -size.cy, 32, &p);
        if (!own.h || !p) return FALSE;
        h = static_cast<HBITMAP>(own.h);
        bits = static_cast<std::uint32_t*>(p);
        if (value != 0) FillPixels(bits, static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy), value);
        return TRUE;
    }
};

// One set for each thread, so exports of different images on different threads need no lock. They
// are freed when the thread ends.
thread_local KeptBitmap t_canvas;    // opaque exports draw here, then pack to 24 bits
thread_local KeptBitmap t_coverage;  // the coverage pass of transparent exports

}  // namespace

CVizoSVGImage::CVizoSVGImage() : m_bClearLog(s_bClearLogDefault) {}

// The copy starts with an empty bitmap cache and no graphics manager, so a manager set on the
// source has to be set again. The monochrome flag must travel with the recoloured document,
// because ExportCore finishes the pixels differently for it.
CVizoSVGImage::CVizoSVGImage(const CVizoSVGImage& source) : m_bClearLog(s_bClearLogDefault), m_bMonochrome(source.m_bMonochrome) {
    m_svg.CopyFrom(source.m_svg);
}

CVizoSVGImage::~CVizoSVGImage() = default;

// ---- loading -------------------------------------------------------------------

BOOL CVizoSVGImage::Load(UINT nResID, HINSTANCE hInstance) {
    return LoadFromResource(MAKEINTRESOURCEW(nResID), hInstance);
}

BOOL CVizoSVGImage::LoadFromResource(LPCWSTR lpszResourceName, HINSTANCE hInstance) {
    if (!lpszResourceName) return FALSE;
    if (!hInstance) hInstance = PlatformFindResourceHandle(lpszResourceName, s_lpszResourceType);
    HRSRC info = ::FindResourceW(hInstance, lpszResourceName, s_lpszResourceType);
    if (!info) return FALSE;
    HGLOBAL handle = ::LoadResource(hInstance, info);
    // Resource memory belongs to the module and is not freed here; it is read in place by
    // LoadFromBuffer.
    const void* bytes = handle ? ::LockResource(handle) : nullptr;
    if (!bytes) return FALSE;
    return LoadFromBuffer(bytes, ::SizeofResource(hInstance, info));
}

BOOL CVizoSVGImage::LoadFromFile(LPCWSTR lpszPath) {
    // The log is emptied here whatever m_bClearLog says, and the old document goes before the file
    // is opened. A path that cannot be opened therefore leaves an empty image with just the reason
    // in its log.
    m_svg.m_errorLog.clear();
    Clear();
    const CString path = lpszPath ? lpszPath : L"";
    auto cannotOpen = [&](const CString& reason) {
        CString message;
        message.Format(L"CVizoSVGImage: Cannot open %s file.", path.GetString());
        if (!reason.IsEmpty()) message += L" Reason: " + reason;
        LogError(message);
        return FALSE;
    };
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return cannotOpen(FileErrorText(::GetLastError()));
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size) || size.QuadPart < 0) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(file);
        return cannotOpen(FileErrorText(error));
    }
    // Checked before the buffer is sized, so an oversized file costs no memory. A file of exactly
    // 64 MB is accepted.
    if (static_cast<ULONGLONG>(size.QuadPart) > kMaxFileBytes) {
        ::CloseHandle(file);
        return cannotOpen(L"The file is larger than 64 MB.");
    }
    std::vector<BYTE> bytes;
    try {
        bytes.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        ::CloseHandle(file);
        LogError(L"General memory error.");
        return FALSE;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        // At most 1 MB is asked for at a time, so the count fits a DWORD: a 2.5 MB file takes at
        // least three reads. A read of 0 bytes means the file ended early and must stop the loop,
        // or it would spin forever.
        const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
        if (!::ReadFile(file, bytes.data() + done, want, &read, nullptr) || read == 0) break;
        done += read;
    }
    ::CloseHandle(file);
    if (done != bytes.size()) return FALSE;  // a short read fails quietly

    const BOOL clearLog = m_bClearLog;
    // With the flag off, LoadFromBuffer puts the log as it stands before the reader's messages.
    // The image's own setting is restored right after the call, whether the load worked or not.
    m_bClearLog = FALSE;
    const BOOL loaded = LoadFromBuffer(bytes.data(), bytes.size());
    m_bClearLog = clearLog;
    return loaded;
}

BOOL CVizoSVGImage::LoadFromBuffer(const void* bytes, size_t length) {
    CSVGErrorLog kept;
    // Copied before the reader runs, then put back in front of the new messages, so the log reads
    // in the order things happened.
    if (!m_bClearLog) kept = m_svg.m_errorLog;
    Clear();
    // The reader empties the document's log; earlier messages stay when asked.
    const BOOL loaded = bytes && length > 0 && m_svg.ReadFromBuffer(bytes, length);
    if (!bytes || length == 0) {
        m_svg.m_errorLog.clear();
        m_svg.m_errorLog.push_back(L"CVizoSVGImage: The document is empty.");
    }
    if (!kept.empty()) m_svg.m_errorLog.insert(m_svg.m_errorLog.begin(), kept.begin(), kept.end());
    if (!loaded) {
        // A failed load leaves the image cleared, the reasons in its log.
        CSVGErrorLog log;
        log.swap(m_svg.m_errorLog);
        m_svg.Reset();
        m_svg.m_errorLog.swap(log);
    }
    return loaded;
}

void CVizoSVGImage::Clear() {
    ResetCache();
    CSVGErrorLog log;
    // The log is moved out around Reset, so callers such as LoadFromFile can clear the image
    // without losing what has been logged.
    log.swap(m_svg.m_errorLog);
    m_svg.Reset();
    m_svg.m_errorLog.swap(log);
}

void CVizoSVGImage::ResetCache() {
    m_cache.Clear();
}

// ---- sizes ---------------------------------------------------------------------

BOOL CVizoSVGImage::GetDocumentSize(BOOL bWithDocumentScale, double& w, double& h) {
    w = m_svg.m_dblWidth;
    h = m_svg.m_dblHeight;
    // The scales count only when both are nonzero: a 24 x 24 document with scales 2 and 0 stays 24
    // x 24. A negative scale makes a side negative, which the test further down refuses.
    if (bWithDocumentScale && m_svg.m_dblScaleX != 0 && m_svg.m_dblScaleY != 0) {
        w *= m_svg.m_dblScaleX;
        h *= m_svg.m_dblScaleY;
    }
    // Must come before the sign test, because NaN is not less than or equal to zero and would pass
    // it.
    if (!std::isfinite(w) || !std::isfinite(h)) {
        LogError(L"CVizoSVGImage::ExportToBitmap: SVG size is out of range.");
        return FALSE;
    }
    if (w <= 0 || h <= 0) {
        LogError(L"CVizoSVGImage::ExportToBitmap: SVG size is not specified.");
        return FALSE;
    }
    return TRUE;
}

BOOL CVizoSVGImage::CheckExportSize(double cx, double cy) {
    // A document of 1e12 units, or a long strip, would otherwise ask for an
    // absurd bitmap or overflow int.
    if (!std::isfinite(cx) || !std::isfinite(cy) || cx > kMaxExportSide || cy > kMaxExportSide || cx * cy > kMaxExportPixels) {
        // Works in doubles so that the check precedes any conversion to an integer. 16384 x 4096
        // is exactly 2^26 and passes, 16384 x 4097 does not. Zero and negative sides are not
        // refused here; both callers test for them.
        CString message;
        message.Format(L"CVizoSVGImage::ExportToBitmap: bitmap size %g x %g is out of range.", cx, cy);
        LogError(message);
        return FALSE;
    }
    return TRUE;
}

CSize CVizoSVGImage::GetSize() const {
    const double w = m_svg.m_dblWidth, h = m_svg.m_dblHeight;
    // Sizes beyond the side limit also give 0 x 0, which keeps the conversion to int in range.
    // Nothing is logged, unlike in the exports. A width of 16.03 gives 17.
    if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0 || w > kMaxExportSide || h > kMaxExportSide) return CSize(0, 0);
    return CSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
}

// ---- exports -------------------------------------------------------------------

HBITMAP CVizoSVGImage::ExportToBitmap(CSize size, COLORREF background, BOOL bKeepAspect, BOOL bWithDocumentScale) {
    double w = 0, h = 0;
    if (!GetDocumentSize(bWithDocumentScale, w, h)) return nullptr;
    if (size.cx <= 0 || size.cy <= 0 || !CheckExportSize(size.cx, size.cy)) {
        if (size.cx <= 0 || size.cy <= 0) LogError(L"CVizoSVGImage::ExportToBitmap: SVG size is not specified.");
        return nullptr;
    }
    double sx = size.cx / w, sy = size.cy / h;
    double passY = sy;
    if (bKeepAspect) {
        // The smaller scale makes the whole drawing fit: a 32 x 16 document in 48 x 48 has 1.5 and
        // 3, takes 1.5 and is 48 x 24 pixels, so it starts 12 pixels down.
        sx = sy = std::min(sx, sy);
        passY = 0;  // the same as x
    }
    // Centred to the fraction of a pixel: a 16.03 x 16 icon at 48 px sits
    // 0.05 px down, and its edges are shaded so.
    const CVizoPoint offset(std::max(0.0, (size.cx - sx * w) / 2), std::max(0.0, (size.cy - sy * h) / 2));
    return ExportCore(size, offset, sx, background, passY);
}

HBITMAP CVizoSVGImage::ExportToBitmap(double scaleX, COLORREF background, double scaleY, BOOL bWithDocumentScale) {
    double w = 0, h = 0;
    if (!GetDocumentSize(bWithDocumentScale, w, h)) return nullptr;
    const double cx = std::ceil(w * scaleX);
    const double cy = std::ceil(h * (scaleY > 0 ? scaleY : scaleX));
    // Written as a negated test so that NaN enters the branch too. NaN is then reported by
    // CheckExportSize as out of range, other values as a missing size. Infinity passes here and is
    // refused by the check below.
    if (!(cx > 0) || !(cy > 0)) {
        if (std::isnan(cx) || std::isnan(cy)) return CheckExportSize(cx, cy), nullptr;
        LogError(L"CVizoSVGImage::ExportToBitmap: SVG size is not specified.");
        return nullptr;
    }
    if (!CheckExportSize(cx, cy)) return nullptr;
    const SIZE size = {static_cast<LONG>(cx), static_cast<LONG>(cy)};
    return ExportCore(size, CVizoPoint(0, 0), scaleX, background, scaleY);
}

HBITMAP CVizoSVGImage::ExportCore(SIZE size, CVizoPoint offset, double scaleX, COLORREF background, double scaleY) {
    const BOOL transparent = background == static_cast<COLORREF>(-1);
    BYTE* bits = nullptr;
    // The negative height makes the first row in memory the top one, which the row loop and the
    // pixel steps below rely on. Until Release at the end, each early return frees the bitmap.
    GdiObject bitmap(VIZOCreateDib(size.cx, -size.cy, transparent ? 32 : 24, reinterpret_cast<void**>(&bits)));
    if (!bitmap.h || !bits) return nullptr;

    std::unique_ptr<CVizoGraphicsManager> owned;
    CVizoGraphicsManager* pGM = m_pGM;
    if (!pGM) {
        owned.reset(CVizoGraphicsManager::CreateInstance(0, TRUE, nullptr));
        pGM = owned.get();
    }
    if (!pGM) return nullptr;
    // Monochrome takes its alpha from the colours, so it keeps both passes.
    auto alphaKept = std::make_unique<AlphaKept>(pGM, transparent && !m_bMonochrome && s_bOnePassAlpha);
    // An opaque export needs no coverage and so always takes one pass. A transparent one does so
    // only if the target agreed to keep alpha.
    const BOOL onePass = !transparent || alphaKept->Active();

    // Opaque: drawn on 32 bits over the background (the whole bitmap takes
    // it, also outside a kept-aspect drawing), then packed into the result.
    // Transparent: colours (and alpha, in one pass) on the result, else
    // coverage on a second bitmap.
    ScratchBitmap scratch(transparent ? t_coverage : t_canvas);
    // A COLORREF has red in its lowest byte, the bitmap has blue there, so the channels are
    // rebuilt one by one: RGB(255, 128, 0) fills with FFFF8000. Transparent exports start from
    // zero.
    const std::uint32_t fill = transparent ? 0 : 0xFF000000u | (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background);
    // A transparent export in one pass takes no scratch bitmap at all, and its scratch.h and
    // scratch.bits stay null.
    if ((!transparent || !onePass) && !scratch.Acquire(size, fill)) return nullptr;

    m_svg.PrepareDraw(pGM);
    HDC hdc = ::CreateCompatibleDC(nullptr);
    if (!hdc) return nullptr;
    CDC dc;
    dc.Attach(hdc);
    // The bound rectangle takes whole pixels; the fraction is a translation.
    const CVizoPoint whole(std::floor(offset.x), std::floor(offset.y));
    // A 32 x 15 document in 48 x 48 starts at y = 12.75: the target begins at row 12 and the
    // drawing is moved by a further 0.75. The target keeps the full bitmap size, so here it
    // reaches 12 rows past the bottom edge.
    const CVizoSize fraction(offset.x - whole.x, offset.y - whole.y);
    const CVizoRect target(whole.x, whole.y, whole.x + size.cx, whole.y + size.cy);
    const double savedX = m_svg.m_dblExportScaleX, savedY = m_svg.m_dblExportScaleY;
    const int passes = onePass ? 1 : 2;
    auto alphaUnread = std::make_unique<AlphaUnread>(pGM);
    for (int pass = 0; pass < passes; ++pass) {
        m_svg.m_bCoveragePass = pass == 1;
        // Pass 0 of a transparent export draws colours into the result itself. The opaque pass and
        // the coverage pass draw into the scratch bitmap.
        HGDIOBJ old = ::SelectObject(hdc, transparent && pass == 0 ? bitmap.h : scratch.h);
        pGM->BindDCRect(&dc, target);
        if (pGM->BeginDraw()) {
            m_svg.m_dblExportScaleX = scaleX;
            m_svg.m_dblExportScaleY = scaleY;
            const BOOL shifted = fraction.cx != 0 || fraction.cy != 0;
            if (shifted) {
                pGM->PushTransform();
                pGM->TranslateTransform(fraction);
            }
            m_svg.OnDraw(pGM);
            if (shifted) pGM->PopTransform();
            m_svg.m_dblExportScaleX = savedX;
            m_svg.m_dblExportScaleY = savedY;
            pGM->EndDraw();
        }
        ::SelectObject(hdc, old);
    }
    m_svg.m_bCoveragePass = FALSE;
    // Both guards hold raw pointers to the manager's render target, so they must restore its modes
    // before the manager is destroyed below.
    alphaUnread.reset();
    alphaKept.reset();
    // A manager of the image's own must not keep the context deleted below.
    if (owned) owned.reset();
    else pGM->BindDCRect(nullptr, CVizoRect());
    // The wrapper lets go of the context first, so that the explicit delete is the only one.
    dc.Detach();
    ::DeleteDC(hdc);

    const size_t count = static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy);
    if (!transparent) {
        // Rows of a 24-bit bitmap are padded to a multiple of 4 bytes: 17 pixels are 51 bytes and
        // take 52. The 32-bit scratch rows need no padding.
        const size_t stride = (static_cast<size_t>(size.cx) * 3 + 3) & ~size_t{3};
        for (LONG y = 0; y < size.cy; ++y) PackRow(bits + stride * static_cast<size_t>(y), scratch.bits + static_cast<size_t>(y) * size.cx, size.cx);
    } else if (m_bMonochrome) {
        for (size_t i = 0; i < count; ++i) {
            BYTE* p = bits + i * 4;
            // Blue alone decides the pixel, and all four bytes take its value: 200 gives white at
            // alpha 200, premultiplied. Zero is raised to 1, so no pixel ends with alpha 0.
            const BYTE c = p[0] ? p[0] : 1;
            p[0] = p[1] = p[2] = p[3] = c;
        }
    } else if (!onePass) {
        // The colours were drawn over black, so with the coverage as alpha
        // the pixels are premultiplied.
        MergeCoverage(reinterpret_cast<std::uint32_t*>(bits), scratch.bits, count);
    }
    return static_cast<HBITMAP>(bitmap.Release());
}

BOOL CVizoSVGImage::DrawToDC(HDC hdc, const RECT& rect, BOOL bDisabled, BYTE alpha, BOOL bKeepCache, BOOL bKeepAspect,
                             BOOL bWithDocumentScale) {
    const SIZE size = {rect.right - rect.left, rect.bottom - rect.top};
    if (!hdc || size.cx <= 0 || size.cy <= 0) return FALSE;
    const SIZE cached = m_cache.GetImageSize();
    if (m_cache.GetCount() == 0 || cached.cx != size.cx || cached.cy != size.cy) {
        ResetCache();
        m_cache.SetImageSize(size);
        HBITMAP bitmap = ExportToBitmap(CSize(size), static_cast<COLORREF>(-1), bKeepAspect, bWithDocumentScale);
        // The cache has just been emptied, so after a failed export the next call tries again.
        if (!bitmap) return FALSE;
        m_cache.AddImage(bitmap, TRUE, FALSE, FALSE);
        // The order fixes the indexes: the first image is turned grey while it is alone in the
        // list, then the same bitmap is added again in colour. Index 0 is thus the disabled look
        // and index 1 the normal one.
        m_cache.ConvertToGrayScale(1.0);
        m_cache.AddImage(bitmap, TRUE, FALSE, FALSE);
        ::DeleteObject(bitmap);
    }
    const BOOL drawn = m_cache.DrawEx(hdc, rect, bDisabled ? 0 : 1, CVizoToolBarImages::ImageAlignHorzLeft,
                                      CVizoToolBarImages::ImageAlignVertTop, RECT{0, 0, 0, 0}, alpha);
    if (!bKeepCache) ResetCache();
    return drawn;
}

// The caller owns the icon and destroys it. The aspect is kept, and an empty or oversized size
// fails in ExportToBitmap, which logs the reason.
HICON CVizoSVGImage::ExtractIcon(CSize size) {
    HBITMAP bitmap = ExportToBitmap(size, static_cast<COLORREF>(-1), TRUE, FALSE);
    if (!bitmap) return nullptr;
    GdiObject owner(bitmap);
    DIBSECTION dib{};
    if (!::GetObjectW(bitmap, sizeof dib, &dib) || !dib.dsBm.bmBits) return nullptr;
    // Icons take straight alpha.
    auto* p = static_cast<BYTE*>(dib.dsBm.bmBits);
    for (size_t i = 0, n = static_cast<size_t>(size.cx) * size.cy; i < n; ++i, p += 4) {
        const int a = p[3];
        if (a == 0 || a == 255) continue;
        // Divides the alpha back out with rounding: 64 at alpha 128 becomes (64 * 255 + 64) / 128
        // = 128. The cap holds a channel that exceeds its alpha. Alpha 0 is skipped to avoid
        // dividing by zero, and 255 would change nothing.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<BYTE>(std::min(255, (p[c] * 255 + a / 2) / a));
    }
    HIMAGELIST list = ::ImageList_Create(size.cx, size.cy, ILC_COLOR32, 1, 0);
    if (!list) return nullptr;
    // The list serves only to turn the bitmap into an icon. The icon is a separate object and
    // outlives it.
    HICON icon = ::ImageList_Add(list, bitmap, nullptr) >= 0 ? ::ImageList_GetIcon(list, 0, 0) : nullptr;
    ::ImageList_Destroy(list);
    return icon;
}

// ---- recolouring ---------------------------------------------------------------

void CVizoSVGImage::ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness) {
    m_svg.ReplaceHue(from, to, keepLightness);
    // The cached bitmaps still show the old colours, and DrawToDC compares only sizes, so without
    // this it would go on drawing them. The other recolouring methods reset the cache for the same
    // reason.
    ResetCache();
}

void CVizoSVGImage::ReplaceColor(COLORREF from, COLORREF to) {
    m_svg.ReplaceColor(from, to);
    ResetCache();
}

void CVizoSVGImage::InvertColors() {
    m_svg.InvertColors();
    ResetCache();
}

void CVizoSVGImage::ConvertToGray(double factor) {
    m_svg.ConvertToGray(factor);
    ResetCache();
}

void CVizoSVGImage::MakeLighter(double ratio) {
    m_svg.MakeLighter(ratio);
    ResetCache();
}

void CVizoSVGImage::MakeDarker(double ratio) {
    m_svg.MakeDarker(ratio);
    ResetCache();
}

void CVizoSVGImage::MakeMonochrome() {
    m_svg.MakeMonochrome();
    // From here on ExportCore derives alpha from the drawn colours, and transparent exports no
    // longer take the one-pass route.
    m_bMonochrome = TRUE;
    ResetCache();
}

void CVizoSVGImage::Mirror() {
    // A toggle: a second call restores the original direction.
    m_svg.m_bMirror = !m_svg.m_bMirror;
    ResetCache();
}
