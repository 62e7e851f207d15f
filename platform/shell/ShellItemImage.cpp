// Shell items and their thumbnails. GetImage runs on worker threads: it
// keeps no shared state, reads files only and writes nothing.
#include "ShellFolder.h"

#include "FileApi.h"
#include "Utf16.h"
#include "WinCodec.h"
#include "WinGdi.h"

#include <glib.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

namespace shell {

namespace {

// Thumbnail files are small; anything larger is not one.
constexpr size_t kMaxThumbnailBytes = size_t{16} << 20;

// One subfolder of the thumbnail cache and the longest side in pixels its images are made for.
// FromCache walks the table below forwards for sizes that are large enough and backwards for the
// rest, so its rows must stay in ascending order of size.
struct CThumbFolder {
    const char* name;
    UINT size;
};
// The freedesktop thumbnail cache's sizes.
constexpr CThumbFolder kThumbFolders[] = {{"normal", 128}, {"large", 256}, {"x-large", 512}, {"xx-large", 1024}};

// The result carries no trailing slash; FromCache appends "/thumbnails/" itself.
std::string CacheHome()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // The XDG base directory rules have a relative path ignored, so an unset, empty or relative
    // value falls through to the home folder.
    if (cache && cache[0] == '/')
        return cache;
    return PlatformShellHomePath() + "/.cache";
}

// The text of a tEXt chunk with this key; every length is checked against
// the data before it is used.
bool PngText(const std::vector<BYTE>& png, std::string_view key, std::string& value)
{
    static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0)
        return false;
    // Chunks follow the 8-byte signature. offset never passes png.size(), so the unsigned
    // subtractions below cannot wrap.
    size_t offset = 8;
    // A chunk takes at least 12 bytes: a 4-byte big-endian length, a 4-byte type, the data and a
    // 4-byte CRC.
    while (png.size() - offset >= 12) {
        const uint32_t length = (uint32_t(png[offset]) << 24) | (uint32_t(png[offset + 1]) << 16) |
                                (uint32_t(png[offset + 2]) << 8) | png[offset + 3];
        // The loop condition keeps this subtraction from wrapping. Past this test the whole chunk,
        // CRC included, lies inside the data.
        if (length > png.size() - offset - 12)
            return false;
        const char* type = reinterpret_cast<const char*>(png.data() + offset + 4);
        const char* body = reinterpret_cast<const char*>(png.data() + offset + 8);
        if (std::memcmp(type, "IEND", 4) == 0)
            return false;
        if (std::memcmp(type, "tEXt", 4) == 0) {
            const std::string_view chunk(body, length);
            const size_t nul = chunk.find('\0');
            // The key ends at the first NUL and must match in full; the value is the rest of the
            // chunk and has no terminator of its own.
            if (nul != std::string_view::npos && chunk.substr(0, nul) == key) {
                value = std::string(chunk.substr(nul + 1));
                return true;
            }
        }
        // A "Thumb::MTime" chunk with a ten-digit time has length 12 + 1 + 10 = 23, so the next
        // chunk starts 35 bytes on.
        offset += 12 + length;
    }
    return false;
}

// Decodes, scales to fit within cx x cy (never up), and makes a DIB section.
HBITMAP DecodeToBitmap(const std::vector<BYTE>& bytes, int cx, int cy)
{
    IWICImagingFactory* factory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory))))
        return nullptr;
    // Everything starts out null, so that a chain broken at any step still reaches the release
    // loop with only the objects it made.
    HBITMAP result = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    IWICBitmapScaler* scaler = nullptr;
    UINT w = 0, h = 0;
    if (SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()))) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&w, &h)) && w > 0 && h > 0) {
        // Fit, keeping the aspect; at least one pixel each way.
        double scale = std::min(1.0, std::min(double(cx) / w, double(cy) / h));
        // A 4000 x 3000 frame asked to fit 256 x 256 gets the scale min(0.064, 0.0853) = 0.064 and
        // becomes 256 x 192. A 10000 x 10 frame fitted to 100 x 100 would round to a height of 0,
        // which the max lifts to 1.
        const UINT tw = std::max<UINT>(1, static_cast<UINT>(w * scale + 0.5));
        const UINT th = std::max<UINT>(1, static_cast<UINT>(h * scale + 0.5));
        // A frame already in straight BGRA is scaled as it is: the scaler
        // premultiplies it just as it would the converter's pixels, and the
        // converter's pass over every pixel is saved.
        WICPixelFormatGUID frameFormat{};
        const bool bScale = tw != w || th != h;
        IWICBitmapSource* source = nullptr;
        if (bScale && SUCCEEDED(frame->GetPixelFormat(&frameFormat)) && frameFormat == GUID_WICPixelFormat32bppBGRA &&
            SUCCEEDED(factory->CreateBitmapScaler(&scaler)) &&
            SUCCEEDED(scaler->Initialize(frame, tw, th, WICBitmapInterpolationModeFant)))
            source = scaler;
        // Reached when no scaling is needed, when the frame has another pixel format, or when the
        // direct scaler could not be set up.
        if (source == nullptr && SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
            SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                            WICBitmapPaletteTypeCustom))) {
            source = converter;
            // A scaler whose Initialize failed above is still held here; creating the second one
            // over the pointer would leak it.
            if (scaler != nullptr) {
                scaler->Release();
                scaler = nullptr;
            }
            if (bScale && SUCCEEDED(factory->CreateBitmapScaler(&scaler)) &&
                SUCCEEDED(scaler->Initialize(converter, tw, th, WICBitmapInterpolationModeFant)))
                source = scaler;
        }
        // These stay 0 without a source, and the copy below is then skipped and any bitmap
        // deleted.
        UINT sw = 0, sh = 0;
        if (source != nullptr)
            source->GetSize(&sw, &sh);
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = static_cast<LONG>(sw);
        // A negative height makes the DIB top-down, which matches the row order CopyPixels writes.
        // At 32 bits a pixel each row is sw * 4 bytes and needs no padding.
        bmi.bmiHeader.biHeight = -static_cast<LONG>(sh);
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (source != nullptr && bitmap && bits &&
            SUCCEEDED(source->CopyPixels(nullptr, sw * 4, sw * sh * 4, static_cast<BYTE*>(bits))))
            result = bitmap;
        else if (bitmap)
            DeleteObject(bitmap);
    }
    // Users are released before what they read from: scaler, converter, frame, decoder, stream,
    // then factory. The bitmap holds its own copy of the pixels and outlives them all.
    for (IUnknown* u : std::initializer_list<IUnknown*>{scaler, converter, frame, decoder, stream, factory})
        if (u)
            u->Release();
    return result;
}

// An item is one absolute list that it owns and never changes after construction; each call works
// its path out afresh from that list. That is what lets GetImage run on several threads with
// nothing but the reference count shared.
class CShellItem final : public IShellItem, public IShellItemImageFactory {
public:
    explicit CShellItem(PIDLIST_ABSOLUTE pidl) : m_pidl(pidl) {}
    ~CShellItem() { ILFree(m_pidl); }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        // Both bases derive from IUnknown, so the cast must pick one. IUnknown is answered through
        // IShellItem each time, as COM identity needs one pointer for it.
        if (riid == IID_IUnknown || riid == IID_IShellItem)
            *ppv = static_cast<IShellItem*>(this);
        else if (riid == IID_IShellItemImageFactory)
            *ppv = static_cast<IShellItemImageFactory*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The count is kept in a local because m_refs is gone after the delete.
        const ULONG n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }

    HRESULT BindToHandler(IBindCtx*, REFGUID, REFIID, void** ppv) override
    {
        if (ppv)
            *ppv = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetParent(IShellItem** ppsi) override
    {
        if (!ppsi)
            return E_POINTER;
        *ppsi = nullptr;
        // The empty list is the Desktop, the root, which has no parent.
        if (ILIsEmpty(m_pidl))
            return E_FAIL;
        // ILRemoveLastID cuts the list in place, so it works on a copy, which the new item then
        // owns.
        PIDLIST_ABSOLUTE parent = ILClone(m_pidl);
        if (!parent)
            return E_OUTOFMEMORY;
        ILRemoveLastID(parent);
        *ppsi = new CShellItem(parent);
        return S_OK;
    }
    HRESULT GetDisplayName(int sigdnName, LPWSTR* ppszName) override
    {
        if (!ppszName)
            return E_POINTER;
        *ppszName = nullptr;
        std::wstring text;
        // A file system path must convert exactly or the call fails, since the caller may open it;
        // every other name kind gets the display text.
        if (sigdnName == SIGDN_FILESYSPATH) {
            std::string path;
            if (!PlatformItemListToPath(m_pidl, path) || !ExactWidePath(path, text))
                return E_FAIL;
        } else {
            text = DisplayNameOfList(m_pidl);
        }
        auto* out = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
        if (!out)
            return E_OUTOFMEMORY;
        std::wmemcpy(out, text.c_str(), text.size() + 1);
        *ppszName = out;
        return S_OK;
    }
    HRESULT GetAttributes(ULONG sfgaoMask, ULONG* psfgaoAttribs) override
    {
        if (!psfgaoAttribs)
            return E_POINTER;
        std::string path;
        if (!PlatformItemListToPath(m_pidl, path))
            return E_FAIL;
        // "/home/a.txt" gives the name "a.txt". Without a slash, npos + 1 wraps to 0 and the whole
        // path is the name.
        const size_t slash = path.find_last_of('/');
        *psfgaoAttribs = AttributesOf(path, path.substr(slash + 1), StatPath(path), sfgaoMask) & sfgaoMask;
        return S_OK;
    }
    HRESULT Compare(IShellItem* psi, DWORD, int* piOrder) override
    {
        if (!psi || !piOrder)
            return E_INVALIDARG;
        // An item of another implementation casts to null and counts as different. The order is
        // only 0 or 1, so it cannot be used for sorting.
        auto* other = dynamic_cast<CShellItem*>(psi);
        *piOrder = other && ILIsEqual(m_pidl, other->m_pidl) ? 0 : 1;
        return *piOrder == 0 ? S_OK : S_FALSE;
    }

    HRESULT GetImage(SIZE size, UINT flags, HBITMAP* phbm) override
    {
        if (!phbm)
            return E_POINTER;
        *phbm = nullptr;
        // The upper bound also keeps the byte count of a fitted bitmap within 32 bits: 4096 x 4096
        // x 4 is 67108864.
        if (size.cx <= 0 || size.cy <= 0 || size.cx > 4096 || size.cy > 4096)
            return E_INVALIDARG;
        if (flags & SIIGBF_ICONONLY)
            return E_FAIL;
        std::string path;
        if (!PlatformItemListToPath(m_pidl, path))
            return E_FAIL;
        struct stat st {};
        // stat follows symbolic links, so a link to a file passes and the target's time is the one
        // compared with the thumbnail. Folders, pipes and devices stop here, before anything tries
        // to read them.
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return E_FAIL;
        if (HBITMAP cached = FromCache(path, st, size))
            return *phbm = cached, S_OK;
        // From here on the file itself would be read and decoded, which a caller asking for the
        // cache only does not want.
        if (flags & SIIGBF_INCACHEONLY)
            return E_FAIL;
        std::vector<BYTE> bytes;
        if (!PlatformReadWholeFile(PlatformWidePath(path).c_str(), bytes, size_t{64} << 20))
            return E_FAIL;
        *phbm = DecodeToBitmap(bytes, size.cx, size.cy);
        return *phbm ? S_OK : E_FAIL;
    }

private:
    // Finds the cached thumbnail of a file by the name the freedesktop scheme gives it: the MD5 of
    // the file's URI in hex, plus ".png". Null when no cached size is present, current and
    // decodable.
    static HBITMAP FromCache(const std::string& path, const struct stat& st, SIZE size)
    {
        // The URI needs an absolute path; GLib answers null for a relative one.
        gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
        if (!uri)
            return nullptr;
        gchar* md5 = g_compute_checksum_for_string(G_CHECKSUM_MD5, uri, -1);
        const std::string want = std::string(uri);
        g_free(uri);
        const std::string file = std::string(md5) + ".png";
        g_free(md5);
        // For a 200 x 300 request need is 300, and the order becomes x-large, xx-large, large,
        // normal.
        const UINT need = static_cast<UINT>(std::max(size.cx, size.cy));
        // The smallest cached size that is large enough, then the larger
        // ones, then whatever smaller one there is.
        std::vector<const CThumbFolder*> order;
        for (const CThumbFolder& f : kThumbFolders)
            if (f.size >= need)
                order.push_back(&f);
        for (auto it = std::rbegin(kThumbFolders); it != std::rend(kThumbFolders); ++it)
            if (it->size < need)
                order.push_back(&*it);
        const std::string base = CacheHome() + "/thumbnails/";
        for (const CThumbFolder* f : order) {
            std::vector<BYTE> bytes;
            if (!PlatformReadWholeFile(PlatformWidePath(base + f->name + "/" + file).c_str(), bytes, kMaxThumbnailBytes))
                continue;
            std::string mtime, thumbUri;
            // A thumbnail of an older version of the file is stale.
            if (!PngText(bytes, "Thumb::MTime", mtime) || mtime != std::to_string(static_cast<long long>(st.st_mtime)))
                continue;
            // The time is required, but the URI is only compared when present; a different one
            // means the thumbnail belongs to another file.
            if (PngText(bytes, "Thumb::URI", thumbUri) && thumbUri != want)
                continue;
            // A thumbnail that does not decode is passed over for the next size.
            if (HBITMAP bitmap = DecodeToBitmap(bytes, size.cx, size.cy))
                return bitmap;
        }
        return nullptr;
    }

    std::atomic<ULONG> m_refs{1};
    PIDLIST_ABSOLUTE m_pidl;
};

} // namespace

} // namespace shell

HRESULT SHCreateItemFromIDList(PCIDLIST_ABSOLUTE pidl, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    std::string path;
    if (!pidl || !PlatformItemListToPath(pidl, path))
        return E_INVALIDARG;
    // The item frees its list, so it gets a copy and the caller keeps its own.
    PIDLIST_ABSOLUTE copy = ILClone(pidl);
    if (!copy)
        return E_OUTOFMEMORY;
    auto* item = new shell::CShellItem(copy);
    const HRESULT hr = item->QueryInterface(riid, ppv);
    // Drops the creator's reference. After a successful query the caller's reference remains;
    // after a failed one this deletes the item.
    item->Release();
    return hr;
}
