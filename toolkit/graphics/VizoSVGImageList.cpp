/*
 * Loads an ordered list of SVG images from a resource, a file or memory and draws them as one
 * bitmap strip. A resource name is first tried as an SVG document and then as a text of names,
 * whose entries go one by one through AddImage. LoadFromBuffer and AddImage append to m_images,
 * while the resource and file loaders empty it first. The list owns its images until Detach hands
 * them over, and an entry may be null. ExportToBitmap measures every entry before it allocates the
 * strip, then copies each image's own export into its column.
 */
#include "VizoSVGImageList.h"

#include "FileApi.h"
#include "Resources.h"
#include "VizoBitmapColorOps.h"
#include "VizoXmlDocument.h"
#include "VizoXmlElement.h"
#include "VizoXmlNodeList.h"
#include "WinGdi.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>
#include <cwctype>
#include <memory>

const LPCWSTR CVizoSVGImageList::s_lpszListResourceType = L"SVGLIST";

namespace {

BOOL OpenDocument(CVizoXmlDocument& doc, const void* bytes, size_t length) {
    // The options are set before the load because they govern parsing: a document type declaration
    // is accepted, but nothing is validated and no external entity is fetched.
    if (!bytes || length == 0 || !doc.CheckCreated(0)) return FALSE;
    doc.SetProperty(L"ProhibitDTD", CXmlVariant(false));
    doc.SetValidateOnParse(FALSE);
    doc.SetResolveExternals(FALSE);
    return doc.LoadFromBuffer(bytes, length);
}

// Bytes of one resource, or null.
const void* ResourceBytes(LPCWSTR name, LPCWSTR type, HINSTANCE module, DWORD& size) {
    // Set first so that every failure path reports 0 bytes along with the null pointer.
    size = 0;
    if (!module) module = PlatformFindResourceHandle(name, type);
    HRSRC info = ::FindResourceW(module, name, type);
    if (!info) return nullptr;
    HGLOBAL handle = ::LoadResource(module, info);
    // The memory belongs to the loaded module, so callers only read it and must not free it.
    const void* bytes = handle ? ::LockResource(handle) : nullptr;
    if (bytes) size = ::SizeofResource(module, info);
    return bytes;
}

// Rounding of the strip's cells: add 0.5 and truncate.
double RoundCell(double v) { return std::floor(v + 0.5); }

}  // namespace

CVizoSVGImageList::CVizoSVGImageList(UINT nResID, HINSTANCE hInstance) {
    // A constructor cannot return the result of Load, so callers check GetCount. An id of 0 leaves
    // the list empty.
    if (nResID != 0) Load(nResID, hInstance);
}

CVizoSVGImageList::~CVizoSVGImageList() { RemoveAll(); }

void CVizoSVGImageList::RemoveAll() {
    for (CVizoSVGImage* image : m_images) delete image;
    m_images.clear();
}

std::vector<CVizoSVGImage*> CVizoSVGImageList::Detach() {
    std::vector<CVizoSVGImage*> images;
    // After the swap the destructor has nothing left to delete, so the caller must delete the
    // images.
    images.swap(m_images);
    return images;
}

BOOL CVizoSVGImageList::Load(UINT nResID, HINSTANCE hInstance) {
    return LoadFromResource(MAKEINTRESOURCEW(nResID), hInstance);
}

BOOL CVizoSVGImageList::LoadFromResource(LPCWSTR lpszResourceName, HINSTANCE hInstance) {
    // Done before any check, so a failed load also drops the previous images.
    RemoveAll();
    if (!lpszResourceName) return FALSE;
    DWORD size = 0;
    if (const void* bytes = ResourceBytes(lpszResourceName, CVizoSVGImage::s_lpszResourceType, hInstance, size))
        if (LoadFromBuffer(bytes, size)) return TRUE;
    RemoveAll();
    const void* list = ResourceBytes(lpszResourceName, s_lpszListResourceType, hInstance, size);
    if (!list) return FALSE;
    // Single-byte text: names separated by white space.
    const auto* text = static_cast<const unsigned char*>(list);
    size_t i = 0;
    while (i < size) {
        while (i < size && (std::isspace(text[i]) || text[i] == 0)) ++i;
        // With the text "12 logo", the first pass takes 12 and the second takes logo. Zero bytes
        // count as separators too, so a terminator or padding adds no entry.
        const size_t start = i;
        while (i < size && !std::isspace(text[i]) && text[i] != 0) ++i;
        if (i > start) {
            CString name;
            for (size_t k = start; k < i; ++k) name += static_cast<wchar_t>(text[k]);
            AddImage(name, hInstance);
        }
    }
    // TRUE means that at least one name was read. An image that failed to load still counts, as a
    // null entry.
    return !m_images.empty();
}

BOOL CVizoSVGImageList::AddImage(const CString& name, HINSTANCE hInstance) {
    auto image = std::make_unique<CVizoSVGImage>();
    // An empty name is not a number. "00012" is loaded as id 12, while "70000" exceeds 16 bits and
    // is looked up as a name.
    BOOL digits = !name.IsEmpty();
    for (int i = 0; i < name.GetLength(); ++i) digits = digits && std::iswdigit(name[i]);
    BOOL loaded = FALSE;
    // "0" is no valid id: it is tried as a name. Ids are 16 bits.
    if (digits && name != L"0" && name.GetLength() <= 5 && std::wcstoul(name.GetString(), nullptr, 10) <= 0xFFFF &&
        std::wcstoul(name.GetString(), nullptr, 10) != 0)
        loaded = image->Load(static_cast<UINT>(std::wcstoul(name.GetString(), nullptr, 10)), hInstance);
    else
        loaded = image->LoadFromResource(name.GetString(), hInstance);
    // On failure the unique_ptr still holds the image and deletes it on return.
    m_images.push_back(loaded ? image.release() : nullptr);
    return loaded;
}

BOOL CVizoSVGImageList::LoadFromFile(LPCWSTR lpszPath) {
    RemoveAll();
    std::vector<BYTE> bytes;
    if (!lpszPath || !PlatformReadWholeFile(lpszPath, bytes, static_cast<size_t>(CVizoSVGImage::kMaxFileBytes))) return FALSE;
    return LoadFromBuffer(bytes.data(), bytes.size());
}

BOOL CVizoSVGImageList::LoadFromBuffer(const void* bytes, size_t length) {
    // Each direct "svg" child of the root becomes one image, appended to what the list already
    // holds.
    CVizoXmlDocument doc;
    if (!OpenDocument(doc, bytes, length)) return FALSE;
    CVizoXmlElement root = doc.GetDocumentElement();
    if (root.IsEmpty()) return FALSE;

    std::vector<CVizoSVGImage*> made;
    CVizoXmlNodeList nodes = root.GetChildNodes();
    const long count = nodes.GetLength();
    for (long i = 0; i < count; ++i) {
        CVizoXmlElement child = nodes.GetItem(i);
        if (child.IsEmpty() || child.GetName() != L"svg") continue;
        auto image = std::make_unique<CVizoSVGImage>();
        // A child that cannot be read is skipped without a null entry, unlike in AddImage, so
        // later images move up.
        if (!image->GetDocument().ReadViewBox(child, TRUE)) continue;
        // Rows top to bottom, then left to right.
        const CVizoPoint pos = image->GetDocument().m_ptPosition;
        // Inserts before the first image that lies strictly later, so equal positions keep
        // document order. Positions (16,0), (0,16), (0,0) end up as (0,0), (16,0), (0,16).
        auto at = std::find_if(made.begin(), made.end(), [&](CVizoSVGImage* other) {
            const CVizoPoint o = other->GetDocument().m_ptPosition;
            return o.y > pos.y || (o.y == pos.y && o.x > pos.x);
        });
        made.insert(at, image.release());
    }
    // The position only ordered the images within the sheet. Left in place, it would shift each
    // drawing away from its own origin.
    for (CVizoSVGImage* image : made) image->GetDocument().m_ptPosition = CVizoPoint();
    // Without a usable child the whole document is taken as a single image.
    if (made.empty()) {
        auto image = std::make_unique<CVizoSVGImage>();
        if (image->GetDocument().ReadViewBox(root, TRUE)) made.push_back(image.release());
    }
    m_images.insert(m_images.end(), made.begin(), made.end());
    return !m_images.empty();
}

HBITMAP CVizoSVGImageList::ExportToBitmap(double scale, COLORREF background, double scaleY) {
    // Written as a negation so that a NaN scale is refused too.
    if (m_images.empty() || !(scale > 0)) return nullptr;
    const double sy = scaleY > 0 ? scaleY : scale;
    std::vector<int> widths;
    double total = 0, height = 0;
    for (CVizoSVGImage* image : m_images) {
        if (!image) return nullptr;
        const CVizoSVG& doc = image->GetDocument();
        const double w = RoundCell(doc.m_dblWidth * scale);
        const double h = RoundCell(doc.m_dblHeight * sy);
        // Checked before the cast, since converting NaN or an oversized double to int is
        // undefined.
        if (!std::isfinite(w) || !std::isfinite(h) || w < 0 || h < 0 || w > CVizoSVGImage::kMaxExportSide) return nullptr;
        widths.push_back(static_cast<int>(w));
        total += w;
        height = std::max(height, h);
    }
    if (total <= 0 || height <= 0 || total > CVizoSVGImage::kMaxExportSide || height > CVizoSVGImage::kMaxExportSide ||
        total * height > CVizoSVGImage::kMaxExportPixels)
        return nullptr;
    const int cx = static_cast<int>(total), cy = static_cast<int>(height);
    const int bpp = background == static_cast<COLORREF>(-1) ? 32 : 24;
    BYTE* bits = nullptr;
    // The negative height asks for top-down rows, which the row-by-row copy below relies on.
    HBITMAP strip = VIZOCreateDib(cx, -cy, bpp, reinterpret_cast<void**>(&bits));
    if (!strip || !bits) {
        if (strip) ::DeleteObject(strip);
        return nullptr;
    }
    const int bytesPerPixel = bpp / 8;
    // Bitmap rows are padded to multiples of 4 bytes: 5 pixels at 24 bits take 15 bytes and a
    // stride of 16.
    const size_t stride = (static_cast<size_t>(cx) * bytesPerPixel + 3) & ~size_t(3);
    int x = 0;
    for (size_t i = 0; i < m_images.size(); ++i) {
        HBITMAP cell = m_images[i]->ExportToBitmap(scale, background, 0, FALSE);
        DIBSECTION dib{};
        // A cell that failed or has another pixel depth is not copied, but its column stays
        // reserved because x still advances.
        if (cell && ::GetObjectW(cell, sizeof dib, &dib) && dib.dsBm.bmBits && dib.dsBm.bmBitsPixel == bpp) {
            // Exports are top-down, like the strip.
            const int w = std::min(widths[i], static_cast<int>(dib.dsBm.bmWidth));
            // Width and height are both clamped, so a cell larger than its measured place cannot
            // write outside the strip.
            const int h = std::min(cy, static_cast<int>(std::abs(dib.dsBm.bmHeight)));
            const auto* src = static_cast<const BYTE*>(dib.dsBm.bmBits);
            for (int row = 0; row < h; ++row)
                std::memcpy(bits + row * stride + static_cast<size_t>(x) * bytesPerPixel, src + row * static_cast<size_t>(dib.dsBm.bmWidthBytes),
                            static_cast<size_t>(w) * bytesPerPixel);
        }
        if (cell) ::DeleteObject(cell);
        x += widths[i];
    }
    return strip;
}
