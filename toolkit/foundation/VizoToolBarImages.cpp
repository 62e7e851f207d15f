// Image strips: the model, loading, editing, conversions, scaling and saving.
// Drawing is in VizoToolBarImagesDraw.cpp.
#include "VizoToolBarImages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>

#include "FileApi.h"
#include "ImageList.h"
#include "Modules.h"
#include "Resources.h"
#include "VizoBitmapColorOps.h"
#include "VizoDrawManager.h"
#include "VizoPngImage.h"
#include "VizoScanliner.h"
#include "VizoToolBarImagesEnv.h"
#include "VizoGlobalData.h"
#include "VizoZoomKernel.h"
#include "WinApp.h"
#include "WinUser.h"
#include "Wnd.h"

using namespace vizo_images;

// Memory DCs shared by the class: EnsureClassState makes them for the first list constructed, and
// CleanUp deletes them and sets them back to null so that a later list can make them again.
HDC CVizoToolBarImages::s_hdcImage = nullptr;
HDC CVizoToolBarImages::s_hdcMask = nullptr;
BOOL CVizoToolBarImages::s_bIsRTL = FALSE;
BOOL CVizoToolBarImages::s_bIsDrawOnGlass = FALSE;

namespace {

// The next four variables form one state: the module, the two entry points and the flag that stops
// further lookups. CleanUp resets them together, because pointers into a freed module must not
// survive it.
HMODULE g_hmodMsimg32 = nullptr;
CVizoToolBarImages::ALPHABLEND_PROC g_pfAlphaBlend = nullptr;
CVizoToolBarImages::TRANSPARENTBLT_PROC g_pfTransparentBlt = nullptr;
bool g_bLookedUp = false;

// What the rest of the code needs to know about a bitmap handle. height is kept positive, so the
// row order that a negative DIB height expresses is held in topDown instead.
struct BITMAP_FACTS {
    int width = 0, height = 0, bpp = 0;
    bool section = false, topDown = false;
};

// GetObjectW fills a whole DIBSECTION for a DIB section but just the leading BITMAP for a
// device-dependent bitmap, so the returned size tells the two apart. A null handle counts as 0
// bytes and gives false, with f left as the caller set it.
bool FactsOf(HBITMAP hbm, BITMAP_FACTS& f)
{
    DIBSECTION ds = {};
    const int got = hbm ? ::GetObjectW(hbm, sizeof ds, &ds) : 0;
    if (got < static_cast<int>(sizeof(BITMAP)))
        return false;
    f.width = ds.dsBm.bmWidth;
    f.height = std::abs(ds.dsBm.bmHeight);
    f.bpp = ds.dsBm.bmBitsPixel;
    f.section = got >= static_cast<int>(sizeof(DIBSECTION)) && ds.dsBm.bmBits;
    f.topDown = f.section && ds.dsBmih.biHeight < 0;
    return true;
}

// Copies (w x h) from (sx, sy) of `src` to (dx, dy) of `dst` with SRCCOPY (alpha travels).
void CopyPixels(HBITMAP dst, int dx, int dy, HBITMAP src, int sx, int sy, int w, int h)
{
    // GDI lets a bitmap be selected into one DC at a time, so src and dst must be different
    // bitmaps and neither may be selected elsewhere when this is called. BitBlt works in top-down
    // coordinates, so the two may differ in row order.
    HDC s = ::CreateCompatibleDC(nullptr), d = ::CreateCompatibleDC(nullptr);
    HGDIOBJ os = ::SelectObject(s, src), od = ::SelectObject(d, dst);
    ::BitBlt(d, dx, dy, w, h, s, sx, sy, SRCCOPY);
    ::SelectObject(s, os);
    ::SelectObject(d, od);
    ::DeleteDC(s);
    ::DeleteDC(d);
}

void FillPixels(HBITMAP dst, const RECT& rect, COLORREF color, bool zero)
{
    HDC d = ::CreateCompatibleDC(nullptr);
    HGDIOBJ od = ::SelectObject(d, dst);
    // BLACKNESS writes zero to every byte, alpha included, so on a 32-bit strip the area becomes
    // fully transparent. In that mode color is ignored.
    if (zero) {
        ::PatBlt(d, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, BLACKNESS);
    } else {
        HBRUSH brush = ::CreateSolidBrush(color);
        ::FillRect(d, &rect, brush);
        ::DeleteObject(brush);
    }
    ::SelectObject(d, od);
    ::DeleteDC(d);
}

// The depth a strip holding pieces of `bpp` is made with.
int StripDepth(int bpp)
{
    // Pieces of 4, 8, 16 or 24 bits give 24 and a 32-bit piece gives 32, so strips made with this
    // depth never carry a colour table.
    return bpp >= 32 ? 32 : 24;
}

// Returns the extension with its dot in lower case, or an empty string when there is none. A dot
// before the last slash belongs to a folder: "dir.x\icon" gives an empty string, "dir.x\Icon.PNG"
// gives ".png".
std::wstring LowerExtension(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    const size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
        return {};
    std::wstring ext = path.substr(dot);
    for (wchar_t& c : ext)
        c = static_cast<wchar_t>(std::towlower(c));
    return ext;
}

// Turns premultiplied colour back into straight colour in place. With alpha 128 a channel of 64
// becomes (64 * 255 + 64) / 128 = 128. Bitmaps without four bytes per pixel are left as they are.
void Unpremultiply(HBITMAP hbm)
{
    CVizoScanliner scan;
    if (!scan.Attach(hbm) || scan.GetBytesPerPixel() != 4)
        return;
    for (BYTE* row = scan.Begin(); row; row = scan.Next())
        for (BYTE* p = row; p < row + scan.GetWidth() * 4; p += 4) {
            const unsigned a = p[3];
            // Alpha 0 would divide by zero, and at alpha 255 straight and premultiplied colour are
            // the same.
            if (a == 0 || a == 255)
                continue;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>(std::min(255u, (p[c] * 255u + a / 2) / a));
        }
}

} // namespace

// ---- class-wide state ----

void CVizoToolBarImages::EnsureClassState()
{
    // Run by every constructor, so the shared DCs exist before a list can be used. If either DC
    // cannot be made, a resource exception leaves the constructor.
    if (!s_hdcImage) {
        s_hdcImage = ::CreateCompatibleDC(nullptr);
        s_hdcMask = ::CreateCompatibleDC(nullptr);
        if (!s_hdcImage || !s_hdcMask)
            AfxThrowResourceException();
    }
    if (!g_bLookedUp) {
        g_hmodMsimg32 = ::LoadLibraryW(L"msimg32.dll");
        if (g_hmodMsimg32) {
            g_pfAlphaBlend = reinterpret_cast<ALPHABLEND_PROC>(::GetProcAddress(g_hmodMsimg32, "AlphaBlend"));
            g_pfTransparentBlt = reinterpret_cast<TRANSPARENTBLT_PROC>(::GetProcAddress(g_hmodMsimg32, "TransparentBlt"));
        }
        // Image lists made during static start-up, before the drawing layer
        // has registered its functions, look again later.
        g_bLookedUp = g_pfAlphaBlend != nullptr;
    }
}

// Leaves the state as it was before the first list, so the next constructor builds it afresh
// through EnsureClassState. The entry points are cleared along with the module because they point
// into it.
void CVizoToolBarImages::CleanUp()
{
    if (s_hdcImage)
        ::DeleteDC(s_hdcImage);
    if (s_hdcMask)
        ::DeleteDC(s_hdcMask);
    s_hdcImage = s_hdcMask = nullptr;
    if (g_hmodMsimg32)
        ::FreeLibrary(g_hmodMsimg32);
    g_hmodMsimg32 = nullptr;
    g_pfAlphaBlend = nullptr;
    g_pfTransparentBlt = nullptr;
    g_bLookedUp = false;
}

CVizoToolBarImages::ALPHABLEND_PROC CVizoToolBarImages::GetAlphaBlendProc()
{
    return g_pfAlphaBlend;
}

CVizoToolBarImages::TRANSPARENTBLT_PROC CVizoToolBarImages::GetTransparentBltProc()
{
    return g_pfTransparentBlt;
}

// CLR_INVALID means no shadow colour has been stored yet. The current system shadow is then read
// on each call, until OnSysColorChange stores one.
COLORREF CVizoToolBarImages::GetShadowColor() const
{
    return m_clrImageShadow == CLR_INVALID ? BtnShadow() : m_clrImageShadow;
}

BOOL CVizoToolBarImages::IsAlphaSupported()
{
    return LayeredWindowsUsable();
}

// ---- construction ----

CVizoToolBarImages::CVizoToolBarImages()
{
    EnsureClassState();
    // Lists made during static start-up (the toolbar's shared ones) must not
    // start the toolkit before the platform has: their shadow colour follows
    // the system's until the first colour change.
    if (VIZOIsGlobalDataBuilt())
        OnSysColorChange();
}

CVizoToolBarImages::~CVizoToolBarImages()
{
    // The original bitmap goes back into the DC first, because GDI does not delete a bitmap that
    // is still selected into a DC; m_bmpMem can be deleted once the DC is gone.
    if (m_hdcMem) {
        if (m_pBmpOriginal)
            ::SelectObject(m_hdcMem, m_pBmpOriginal);
        ::DeleteDC(m_hdcMem);
    }
    if (m_bmpMem)
        ::DeleteObject(m_bmpMem);
    // A temporary list made by CopyTemp holds another list's strip, so deleting it here would pull
    // the bitmap from under its owner.
    if (!m_bIsTemporary) {
        ReleaseStrip();
    }
}

// The light, shadow and gray copies are made from the strip, so code that changes the strip's
// pixels calls this to stop stale copies from being drawn. A temporary list forgets its handles
// without deleting them.
void CVizoToolBarImages::DropDerivedCopies()
{
    if (m_bIsTemporary) {
        m_hbmImageLight = m_hbmImageShadow = m_hbmImageGray = nullptr;
        return;
    }
    for (HBITMAP* p : {&m_hbmImageLight, &m_hbmImageShadow, &m_hbmImageGray}) {
        if (*p)
            ::DeleteObject(*p);
        *p = nullptr;
    }
}

// Frees the strip and its derived copies but leaves the image size, count and depth alone. Callers
// that install a new strip must set those themselves, and must have finished reading the old
// pixels before this call.
void CVizoToolBarImages::ReleaseStrip()
{
    DropDerivedCopies();
    if (m_hbmImageWell && !m_bIsTemporary)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = nullptr;
}

// Keeps a slot for each image, null for a plain bitmap image, so m_arSVG can be indexed with image
// numbers. Slots are added but never removed here. The vector count is recounted from the slots
// each time, so it is also right after a slot has been filled by hand.
void CVizoToolBarImages::GrowVectorSlots()
{
    if (static_cast<int>(m_arSVG.size()) < m_iCount)
        m_arSVG.resize(static_cast<size_t>(m_iCount));
    m_nSVGCount = static_cast<int>(std::count_if(m_arSVG.begin(), m_arSVG.end(), [](const VectorImagePtr& p) { return p != nullptr; }));
}

// The count follows from the strip width and the cell width, so it must be refreshed whenever
// either changes. The division rounds down: a strip 100 wide with cells of 16 holds 6 images and
// the last 4 columns are not used. No strip or no cell width gives 0.
void CVizoToolBarImages::UpdateCount()
{
    BITMAP_FACTS f;
    if (!m_hbmImageWell || m_sizeImage.cx <= 0 || !FactsOf(m_hbmImageWell, f)) {
        m_iCount = 0;
        return;
    }
    m_iCount = f.width / m_sizeImage.cx;
}

// Gives the index of the first image that came from this resource, or -1. Resources loaded by name
// are not recorded in the map, so they cannot be found here.
int CVizoToolBarImages::GetResourceOffset(UINT uiResId) const
{
    auto it = m_mapOrigResOffsets.find(uiResId);
    return it == m_mapOrigResOffsets.end() ? -1 : it->second;
}

// An index out of range yields a reference to a static null pointer, so callers need just one null
// test. The reference points into m_arSVG otherwise and must not be kept across a call that
// resizes that vector.
const CVizoToolBarImages::VectorImagePtr& CVizoToolBarImages::GetSVG(int nIndex) const
{
    static const VectorImagePtr none;
    return nIndex >= 0 && nIndex < static_cast<int>(m_arSVG.size()) ? m_arSVG[static_cast<size_t>(nIndex)] : none;
}

BOOL CVizoToolBarImages::IsSVGImage(int nIndex) const
{
    return GetSVG(nIndex) != nullptr;
}

// ---- loading ----

HBITMAP CVizoToolBarImages::MakeStripForVectors(CVizoVectorImageArray& images, int firstIndex)
{
    const int count = static_cast<int>(images.size());
    HBITMAP strip = VIZOCreateDib(count * m_sizeImage.cx, m_sizeImage.cy, 32, nullptr);
    if (!strip)
        return nullptr;
    if (static_cast<int>(m_arSVG.size()) < firstIndex + count)
        m_arSVG.resize(static_cast<size_t>(firstIndex + count));
    for (int i = 0; i < count; ++i)
        m_arSVG[static_cast<size_t>(firstIndex + i)] = VectorImagePtr(images[static_cast<size_t>(i)].release());
    images.clear();
    return strip;
}

// Tries a vector list, then PNG, then a plain bitmap resource. For vectors it returns TRUE with
// piece still null, so the caller tells the cases apart by whether vectors is empty. A bitmap
// returned in piece belongs to the caller.
BOOL CVizoToolBarImages::LoadPiece(LPCTSTR name, HINSTANCE module, HBITMAP& piece, CVizoVectorImageArray& vectors) const
{
    piece = nullptr;
    if (VIZOGetVectorImageSource().LoadList(name, module, vectors) && !vectors.empty())
        return TRUE;
    // A failed vector load may have left entries behind, and LoadStr would take a non-empty array
    // for a vector resource.
    vectors.clear();
    CVizoPngImage png;
    if (png.LoadFromResource(name, module)) {
        piece = static_cast<HBITMAP>(png.Detach());
        return TRUE;
    }
    HINSTANCE bitmapModule = module ? module : PlatformFindResourceHandle(name, RT_BITMAP);
    UINT flags = LR_CREATEDIBSECTION;
    // Under black high contrast LoadImageW is not asked to map the colours, since
    // PrepareForLoadedPiece handles that case through MapBmpTo3dColors.
    if (m_bMapTo3DColors && !IsHighContrastBlack())
        flags |= LR_LOADMAP3DCOLORS;
    piece = static_cast<HBITMAP>(::LoadImageW(bitmapModule, name, IMAGE_BITMAP, 0, 0, flags));
    return piece != nullptr;
}

// The handle is passed by reference because MapBmpTo3dColors may delete the bitmap and put a new
// one in its place. Bitmaps of 32 bits are premultiplied and not mapped; shallower ones are mapped
// unless m_bSkip3dMapping is set.
BOOL CVizoToolBarImages::PrepareForLoadedPiece(HBITMAP& piece)
{
    BITMAP_FACTS f;
    if (!FactsOf(piece, f))
        return FALSE;
    if (f.bpp > 31)
        PreMultiplyAlpha(piece, m_bAutoCheckPremlt);
    else if (((f.bpp > 8 && m_bMapTo3DColors) || IsHighContrastBlack()) && !m_bSkip3dMapping)
        MapBmpTo3dColors(piece, FALSE);
    return TRUE;
}

BOOL CVizoToolBarImages::Load(UINT uiResID, HINSTANCE hinstRes, BOOL bAdd)
{
    return LoadStr(MAKEINTRESOURCEW(uiResID), hinstRes, bAdd);
}

// Loads a resource as the whole list or, with bAdd, behind the images already there. The piece is
// fetched before anything is dropped, and the source is remembered so that OnSysColorChange can
// load it again.
BOOL CVizoToolBarImages::LoadStr(LPCTSTR lpszResourceName, HINSTANCE hinstRes, BOOL bAdd)
{
    if (m_bIsTemporary || !lpszResourceName)
        return FALSE;
    // A numeric id travels inside the pointer value, so it must be taken out with a cast and never
    // read as text.
    const bool numeric = IS_INTRESOURCE(lpszResourceName);
    const UINT id = numeric ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszResourceName)) : 0;
    if (bAdd && numeric && m_mapOrigResOffsets.count(id))
        return TRUE; // each resource is appended once
    const bool appending = bAdd && m_hbmImageWell;

    HBITMAP piece = nullptr;
    CVizoVectorImageArray vectors;
    if (!LoadPiece(lpszResourceName, hinstRes, piece, vectors))
        return FALSE; // nothing dropped: the list stays as it was

    // The old slots must go before MakeStripForVectors runs, because that call writes the new
    // vector images into m_arSVG.
    if (!bAdd) {
        ReleaseStrip();
        m_lstOrigRes.clear();
        m_mapOrigResOffsets.clear();
        m_nBitsPerPixel = 0;
        m_arSVG.clear();
        m_nSVGCount = 0;
        m_iCount = 0;
    }
    const int first = appending ? m_iCount : 0;
    if (!vectors.empty()) {
        piece = MakeStripForVectors(vectors, first);
        if (!piece)
            return FALSE;
    } else {
        PrepareForLoadedPiece(piece);
    }
    BITMAP_FACTS f;
    FactsOf(piece, f);
    const int pieceBpp = f.bpp;
    if (appending) {
        // The old strip must be deepened before m_nBitsPerPixel is raised: ConvertTo32Bits returns
        // at once when that member already says 32, and the old images would then be copied into a
        // 32-bit strip with alpha 0.
        if (pieceBpp > m_nBitsPerPixel)
            ChangeColorDepth(pieceBpp);
        m_nBitsPerPixel = std::max(m_nBitsPerPixel, pieceBpp);
        // Noted before AddImage raises the count, so it is the index of the resource's first
        // image. With 10 images in the list, the new resource starts at 10.
        if (numeric)
            m_mapOrigResOffsets[id] = m_iCount;
        // AddImage copies the pixels into a new strip, so the piece is still owned here and is
        // deleted whether or not it was added. The piece is already prepared, which is why
        // premultiplying is off.
        const int added = AddImage(piece, FALSE, FALSE, FALSE);
        ::DeleteObject(piece);
        if (added < 0)
            return FALSE;
    } else {
        ReleaseStrip();
        m_hbmImageWell = piece;
        m_nBitsPerPixel = pieceBpp;
        if (numeric)
            m_mapOrigResOffsets[id] = 0;
    }
    // One entry per loaded resource, in load order, with the name left empty for numeric ids.
    // OnSysColorChange relies on both to replay the loads.
    RESOURCE_SOURCE source{id, hinstRes, numeric ? std::wstring() : std::wstring(lpszResourceName)};
    m_lstOrigRes.push_back(source);
    UpdateCount();
    DropDerivedCopies();
    GrowVectorSlots();
    return TRUE;
}

// Replaces the list with the images of a file, choosing the decoder by extension: .svg, .png, and
// anything else as a bitmap. A file that cannot be read leaves the present list untouched.
BOOL CVizoToolBarImages::LoadFromFile(LPCTSTR lpszBmpFileName)
{
    if (m_bIsTemporary || !lpszBmpFileName || !*lpszBmpFileName)
        return FALSE;
    std::wstring path = lpszBmpFileName;
    // A path with a slash or a colon is used as given. For a bare "tools.bmp" the program's own
    // path is cut after its last slash and the name appended, so the current directory plays no
    // part.
    if (path.find_first_of(L"\\/:") == std::wstring::npos) {
        // A bare name is looked up beside the running program.
        wchar_t module[1024] = {};
        const DWORD n = ::GetModuleFileNameW(nullptr, module, 1024);
        std::wstring folder(module, n);
        const size_t slash = folder.find_last_of(L"\\/");
        path = (slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1)) + path;
    }
    const std::wstring ext = LowerExtension(path);
    HBITMAP piece = nullptr;
    CVizoVectorImageArray vectors;
    std::vector<VectorImagePtr> savedSlots;
    if (ext == L".svg") {
        if (!VIZOGetVectorImageSource().LoadListFromFile(path.c_str(), vectors) || vectors.empty())
            return FALSE;
    } else if (ext == L".png") {
        CVizoPngImage png;
        if (!png.LoadFromFile(path.c_str()))
            return FALSE;
        piece = static_cast<HBITMAP>(png.Detach());
    } else {
        UINT flags = LR_LOADFROMFILE | LR_CREATEDIBSECTION;
        if (m_bMapTo3DColors)
            flags |= LR_LOADMAP3DCOLORS;
        piece = static_cast<HBITMAP>(::LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, flags));
        if (!piece)
            return FALSE;
    }
    BITMAP_FACTS f;
    if (piece && !FactsOf(piece, f)) {
        ::DeleteObject(piece);
        return FALSE;
    }
    // Loaded: only now is the old content dropped.
    ReleaseStrip();
    m_arSVG.clear();
    m_nSVGCount = 0;
    m_lstOrigRes.clear();
    m_mapOrigResOffsets.clear();
    // MakeStripForVectors fills slots from index 0, so it has to come after the old slots were
    // cleared. f is read again because no piece existed when it was first filled.
    if (!vectors.empty()) {
        piece = MakeStripForVectors(vectors, 0);
        if (!piece)
            return FALSE;
        FactsOf(piece, f);
    }
    m_hbmImageWell = piece;
    // These members mark the list as user images with a known file: UpdateImage accepts edits only
    // in that state, Save uses the path when given none, and OnSysColorChange reloads from it.
    m_bUserImagesList = TRUE;
    m_strUDLPath = path;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // A read-only file makes Save refuse. If the attributes cannot be read, the list counts as
    // writable.
    m_bReadOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    m_nBitsPerPixel = f.bpp;
    // The member itself is passed to MapBmpTo3dColors, so when that call swaps the bitmap for a
    // 24-bit copy the new handle lands in m_hbmImageWell.
    if (m_nBitsPerPixel > 31)
        PreMultiplyAlpha(m_hbmImageWell, m_bAutoCheckPremlt);
    else if (m_nBitsPerPixel > 8 && m_bMapTo3DColors)
        MapBmpTo3dColors(m_hbmImageWell, FALSE);
    UpdateCount();
    DropDerivedCopies();
    GrowVectorSlots();
    return TRUE;
}

// On success the list owns hbmp and will delete it; on FALSE it stays with the caller. A list that
// already has a strip refuses, so no strip is lost. A size of 0 x 0 keeps the current image size.
BOOL CVizoToolBarImages::AttachBitmap(HBITMAP hbmp, SIZE sizeImage)
{
    BITMAP_FACTS f;
    if (m_hbmImageWell || !hbmp || !FactsOf(hbmp, f))
        return FALSE;
    m_hbmImageWell = hbmp;
    m_nBitsPerPixel = f.bpp;
    if (sizeImage.cx != 0 || sizeImage.cy != 0)
        m_sizeImage = sizeImage;
    UpdateCount();
    DropDerivedCopies();
    GrowVectorSlots();
    return TRUE;
}

// Hands the strip to the caller, who must delete it. The member is set to null so that the
// destructor does not free it as well.
HBITMAP CVizoToolBarImages::DetachBitmap()
{
    HBITMAP strip = m_hbmImageWell;
    DropDerivedCopies();
    m_hbmImageWell = nullptr;
    m_iCount = 0;
    return strip;
}

// Rebuilds the list from the icons of an image list, taking cell size and depth from its first
// image. An empty image list is refused before Clear, so the old content then stays.
BOOL CVizoToolBarImages::CreateFromImageList(const CImageList& imageList)
{
    const int count = ::ImageList_GetImageCount(imageList.GetSafeHandle());
    if (count <= 0)
        return FALSE;
    Clear();
    IMAGEINFO info = {};
    if (!::ImageList_GetImageInfo(imageList.GetSafeHandle(), 0, &info))
        return FALSE;
    m_sizeImage = {info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top};
    BITMAP_FACTS f;
    FactsOf(info.hbmImage, f);
    m_nBitsPerPixel = f.bpp;
    for (int i = 0; i < count; ++i) {
        HICON icon = ::ImageList_GetIcon(imageList.GetSafeHandle(), i, 0);
        // An image without an icon is skipped, so the images after it move down by one index.
        if (!icon)
            continue;
        AddIcon(icon, f.bpp == 32);
        ::DestroyIcon(icon);
    }
    return m_iCount > 0;
}

// ---- adding and editing ----

BOOL CVizoToolBarImages::ChangeColorDepth(int nBitsPerPixel)
{
    BITMAP_FACTS f;
    if (!m_hbmImageWell || !FactsOf(m_hbmImageWell, f) || f.bpp >= nBitsPerPixel)
        return TRUE;
    if (nBitsPerPixel == 32)
        return ConvertTo32Bits(m_clrTransparent);
    HBITMAP deeper = VIZOCreateDib(f.width, f.height, StripDepth(nBitsPerPixel), nullptr);
    if (!deeper)
        return FALSE;
    CopyPixels(deeper, 0, 0, m_hbmImageWell, 0, 0, f.width, f.height);
    ReleaseStrip();
    m_hbmImageWell = deeper;
    m_nBitsPerPixel = nBitsPerPixel;
    return TRUE;
}

// Appends by building a wider strip, copying the old one and then the new piece, and swapping it
// in at the end, so a failure leaves the old strip in place. Returns the index of the last image,
// or -1. The caller keeps hbmp, though with bPremultiply a 32-bit hbmp may be premultiplied in
// place.
int CVizoToolBarImages::AddImage(HBITMAP hbmp, BOOL bSetBitPerPixel, BOOL bCenter, BOOL bPremultiply)
{
    BITMAP_FACTS f;
    if (m_bIsTemporary || !FactsOf(hbmp, f) || f.width <= 0 || f.height <= 0)
        return -1;
    HBITMAP piece = hbmp;
    HBITMAP owned = nullptr; // a working copy made here
    if (s_bIsRTL) {
        // Mirroring works in place, so it is done on a copy and the caller's bitmap keeps its
        // direction.
        owned = CopyBitmap(hbmp);
        if (owned) {
            MirrorBitmap(owned, m_sizeImage.cx);
            piece = owned;
        }
    }
    // In a scaled list a piece of another height than the current cells is taken to be at the
    // original size. With 16 x 16 cells scaled by 1.5, a 48 x 16 piece becomes 72 x 24, resized
    // cell by cell. A piece that already has the scaled height is added as it is.
    if (m_dblScale != 1.0 && f.height != m_sizeImage.cy && m_sizeImageOriginal.cx > 0) {
        CVizoToolBarImages scaler;
        scaler.m_sizeImage = m_sizeImageOriginal;
        scaler.m_hbmImageWell = CopyTo32(piece, m_clrTransparentOriginal);
        scaler.m_nBitsPerPixel = 32;
        scaler.UpdateCount();
        if (scaler.m_hbmImageWell && scaler.SmoothResize(m_dblScale)) {
            if (owned)
                ::DeleteObject(owned);
            // Detaching takes the result out of scaler before its destructor would delete it.
            owned = scaler.DetachBitmap();
            piece = owned;
            FactsOf(piece, f);
        }
    }
    if (bSetBitPerPixel)
        m_nBitsPerPixel = f.bpp;
    if (f.bpp == 32 && bPremultiply)
        PreMultiplyAlpha(piece, m_bAutoCheckPremlt);

    BITMAP_FACTS old;
    const bool hasOld = m_hbmImageWell && FactsOf(m_hbmImageWell, old);
    if (hasOld && old.bpp == 32 && f.bpp < 32) {
        // A plain copy would leave the new cell at alpha 0: give it alpha.
        HBITMAP with32 = CopyTo32(piece, m_clrTransparent);
        if (with32) {
            if (owned)
                ::DeleteObject(owned);
            owned = piece = with32;
            FactsOf(piece, f);
        }
    }
    const int pieceWidth = bCenter ? m_sizeImage.cx : f.width;
    const int newWidth = (hasOld ? old.width : 0) + pieceWidth;
    const int newHeight = hasOld ? old.height : (bCenter ? m_sizeImage.cy : f.height);
    // The new strip is as deep as the deepest of old strip, piece and recorded depth, so neither
    // side loses colours. A 24-bit strip given a 32-bit piece becomes 32-bit.
    const int depth = StripDepth(std::max({hasOld ? old.bpp : 0, f.bpp, m_nBitsPerPixel}));
    HBITMAP strip = VIZOCreateDib(newWidth, newHeight, depth, nullptr);
    if (!strip) {
        if (owned)
            ::DeleteObject(owned);
        return -1;
    }
    if (hasOld)
        CopyPixels(strip, 0, 0, m_hbmImageWell, 0, 0, old.width, old.height);
    const int x0 = hasOld ? old.width : 0;
    int xOffset = 0, yOffset = 0;
    if (bCenter) {
        // A 16-wide image in a 24-wide cell starts at 4. An image larger than the cell gets offset
        // 0 instead of a negative one, and the copy below then cuts it off at the right and
        // bottom.
        xOffset = std::max(0, (m_sizeImage.cx - f.width) / 2);
        yOffset = std::max(0, (m_sizeImage.cy - f.height) / 2);
        // The area around a centred image is transparent in a 32-bit strip and button face in a
        // shallower one.
        FillPixels(strip, {x0, 0, x0 + pieceWidth, newHeight}, BtnFace(), m_nBitsPerPixel == 32 || depth == 32);
    }
    CopyPixels(strip, x0 + xOffset, yOffset, piece, 0, 0, std::min(f.width, pieceWidth), std::min(f.height, newHeight));
    if (owned)
        ::DeleteObject(owned);
    // Safe to free only here, after the old pixels have been copied into the new strip.
    ReleaseStrip();
    m_hbmImageWell = strip;
    m_bModified = TRUE;
    UpdateCount();
    DropDerivedCopies();
    GrowVectorSlots();
    return m_iCount - 1;
}

// Copies one cell of another list onto the end of this one and returns its index or -1. AddImage
// does the scaling if this list is scaled.
int CVizoToolBarImages::AddImageFromList(const CVizoToolBarImages& imageList, int nIndex)
{
    if (nIndex < 0 || nIndex >= imageList.m_iCount || !imageList.m_hbmImageWell || m_bIsTemporary)
        return -1;
    // An unscaled list takes over the source's cell size, transparent colour and depth, so the
    // copied cell fits. A scaled list keeps its own, since its size and original size belong
    // together.
    if (!IsScaled()) {
        m_sizeImage = imageList.m_sizeImage;
        m_sizeImageDest = imageList.m_sizeImageDest;
        m_clrTransparent = imageList.m_clrTransparent;
        m_bFadeInactive = imageList.m_bFadeInactive;
        m_nBitsPerPixel = imageList.m_nBitsPerPixel;
    }
    BITMAP_FACTS f;
    FactsOf(imageList.m_hbmImageWell, f);
    const SIZE size = imageList.m_sizeImage;
    HBITMAP cell = VIZOCreateDib(size.cx, size.cy, StripDepth(f.bpp), nullptr);
    if (!cell)
        return -1;
    CopyPixels(cell, 0, 0, imageList.m_hbmImageWell, nIndex * size.cx, 0, size.cx, size.cy);
    const int added = AddImage(cell, FALSE, FALSE, FALSE);
    ::DeleteObject(cell);
    if (added >= 0 && imageList.IsSVGImage(nIndex)) {
        // The vector image is cloned, so recolouring it in one list does not change the other. The
        // slot exists already, because AddImage grows the slots to the new count.
        m_arSVG[static_cast<size_t>(added)] = VectorImagePtr(imageList.GetSVG(nIndex)->Clone().release());
        GrowVectorSlots();
    }
    return added;
}

// Renders the icon into a temporary cell and appends that; the caller still owns hIcon. Returns
// the new index or -1.
int CVizoToolBarImages::AddIcon(HICON hIcon, BOOL bAlpha)
{
    if (!hIcon || m_bIsTemporary)
        return -1;
    // In a scaled list the icon is drawn at the unscaled size, and AddImage then scales it like
    // other pieces.
    const SIZE size = IsScaled() && m_sizeImageOriginal.cx > 0 ? m_sizeImageOriginal : m_sizeImage;
    HBITMAP cell = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (bAlpha) {
        cell = VIZOCreateDib(size.cx, size.cy, 32, nullptr);
    } else {
        HDC screen = ::GetDC(nullptr);
        cell = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
        ::ReleaseDC(nullptr, screen);
    }
    if (!cell) {
        ::DeleteDC(dc);
        return -1;
    }
    HGDIOBJ old = ::SelectObject(dc, cell);
    // Without alpha the icon needs a background, so its transparent parts take the button face
    // colour. An alpha cell is drawn on as created.
    if (!bAlpha) {
        RECT rc = {0, 0, size.cx, size.cy};
        ::FillRect(dc, &rc, BtnFaceBrush());
    }
    ::DrawIconEx(dc, 0, 0, hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    if (bAlpha) {
        m_nBitsPerPixel = 32;
        ChangeColorDepth(32);
        PreMultiplyAlpha(cell, TRUE);
    }
    const int added = AddImage(cell, FALSE, FALSE, FALSE);
    ::DeleteObject(cell);
    return added;
}

// Appends cells for the vector images and takes ownership of them, leaving images empty. Unlike
// AddImage it returns the index of the first new image: three images added to a list of 5 give 5.
// On failure images keeps its contents.
int CVizoToolBarImages::AddSVGImages(CVizoVectorImageArray& images)
{
    if (images.empty() || m_bIsTemporary)
        return -1;
    const int first = m_iCount;
    const int count = static_cast<int>(images.size());
    HBITMAP piece = VIZOCreateDib(count * m_sizeImage.cx, m_sizeImage.cy, 32, nullptr);
    if (!piece)
        return -1;
    // The conversion must come before m_nBitsPerPixel is set to 32, because ConvertTo32Bits takes
    // that value as a sign that there is nothing to do.
    if (m_hbmImageWell)
        ChangeColorDepth(32);
    m_nBitsPerPixel = 32;
    const int added = AddImage(piece, FALSE, FALSE, FALSE);
    ::DeleteObject(piece);
    if (added < 0)
        return -1;
    for (int i = 0; i < count; ++i)
        m_arSVG[static_cast<size_t>(first + i)] = VectorImagePtr(images[static_cast<size_t>(i)].release());
    images.clear();
    GrowVectorSlots();
    return first;
}

// Overwrites one cell in the existing strip, so handle and count do not change. Only lists loaded
// from a file or otherwise marked as user images accept this. The caller keeps hbmp, but with
// bPremultiply its 32-bit pixels are premultiplied in place.
BOOL CVizoToolBarImages::UpdateImage(int iImage, HBITMAP hbmp, BOOL bCenter, BOOL bPremultiply)
{
    BITMAP_FACTS f;
    if (!m_bUserImagesList || m_bIsTemporary || iImage < 0 || iImage >= m_iCount || !FactsOf(hbmp, f))
        return FALSE;
    if (f.bpp == 32 && bPremultiply)
        PreMultiplyAlpha(hbmp, m_bAutoCheckPremlt);
    const int x = iImage * m_sizeImage.cx;
    int dx = 0, dy = 0;
    if (bCenter) {
        dx = std::max(0, (m_sizeImage.cx - f.width) / 2);
        dy = std::max(0, (m_sizeImage.cy - f.height) / 2);
        FillPixels(m_hbmImageWell, {x, 0, x + m_sizeImage.cx, m_sizeImage.cy}, BtnFace(), m_nBitsPerPixel == 32);
    }
    CopyPixels(m_hbmImageWell, x + dx, dy, hbmp, 0, 0, std::min(f.width, m_sizeImage.cx), std::min(f.height, m_sizeImage.cy));
    m_bModified = TRUE;
    DropDerivedCopies();
    return TRUE;
}

// Treats the whole strip as one image: three 16 x 16 cells become a single 48 x 16 image. Vector
// slots belong to the old cells, so they are dropped unless the list held exactly one vector
// image.
BOOL CVizoToolBarImages::SetSingleImage(BOOL bUpdateInternalImages)
{
    BITMAP_FACTS f;
    if (!m_hbmImageWell || !FactsOf(m_hbmImageWell, f))
        return FALSE;
    VectorImagePtr single = m_iCount == 1 && IsSVGImage(0) ? m_arSVG[0] : nullptr;
    if (single) {
        const SIZE own = single->GetSize();
        // A lone vector image with a size of its own gets a fresh strip of that size. If it cannot
        // be made, the old strip and its measurements stay in use.
        if (own.cx > 0 && own.cy > 0) {
            HBITMAP strip = VIZOCreateDib(own.cx, own.cy, 32, nullptr);
            if (strip) {
                ReleaseStrip();
                m_hbmImageWell = strip;
                m_nBitsPerPixel = 32;
                f.width = own.cx;
                f.height = own.cy;
            }
        }
    }
    m_sizeImage = {f.width, f.height};
    m_iCount = 1;
    m_arSVG.assign(1, single); // a single vector image stays; other vector slots go
    m_nSVGCount = single ? 1 : 0;
    // 0 stands for the light copy and 1 for the shadow copy; both were made for the old cell
    // layout, so they are rebuilt.
    if (bUpdateInternalImages) {
        DropDerivedCopies();
        CreateDerivedImage(0);
        CreateDerivedImage(1);
    }
    return TRUE;
}

// Empties the list and gives up its ties to resources and file. The image size survives, so new
// images can be added without setting it again.
void CVizoToolBarImages::Clear()
{
    if (m_bIsTemporary) {
        // A shared view forgets what it borrowed and becomes an empty list.
        m_hbmImageWell = m_hbmImageLight = m_hbmImageShadow = m_hbmImageGray = nullptr;
        m_bIsTemporary = FALSE;
        m_bReadOnly = FALSE;
    } else {
        ReleaseStrip();
    }
    m_lstOrigRes.clear();
    m_mapOrigResOffsets.clear();
    m_strUDLPath.clear();
    m_bUserImagesList = FALSE;
    m_iCount = 0;
    m_bModified = FALSE;
    m_bIsGray = FALSE;
    m_nGrayImageLuminancePercentage = 0;
    m_nBitsPerPixel = 0;
    m_arSVG.clear();
    m_nSVGCount = 0;
    // The size in use is the scaled one, so the original size and transparent colour are put back
    // before the scale returns to 1. Otherwise new images would be cut into cells of the scaled
    // size.
    if (IsScaled() && m_sizeImageOriginal.cx > 0) {
        m_sizeImage = m_sizeImageOriginal;
        m_sizeImageOriginal = {0, 0};
        m_clrTransparent = m_clrTransparentOriginal;
    }
    m_dblScale = 1.0;
}

// Makes an independent list: strip and vector images are duplicated, so either list can change or
// go away first. The scale and reload state comes along, so dest can later undo the scaling or
// reload itself. Light, shadow and gray copies are not taken over.
BOOL CVizoToolBarImages::CopyTo(CVizoToolBarImages& dest)
{
    if (dest.m_bIsTemporary || &dest == this)
        return FALSE;
    dest.Clear();
    dest.m_hbmImageWell = m_hbmImageWell ? CopyBitmap(m_hbmImageWell) : nullptr;
    dest.m_sizeImage = m_sizeImage;
    dest.m_sizeImageOriginal = m_sizeImageOriginal;
    dest.m_sizeImageDest = m_sizeImageDest;
    dest.m_bUserImagesList = m_bUserImagesList;
    dest.m_strUDLPath = m_strUDLPath;
    dest.m_bModified = m_bModified;
    dest.m_iCount = m_iCount;
    dest.m_lstOrigRes = m_lstOrigRes;
    dest.m_mapOrigResOffsets = m_mapOrigResOffsets;
    dest.m_arSVG.clear();
    for (const VectorImagePtr& p : m_arSVG)
        dest.m_arSVG.push_back(p ? VectorImagePtr(p->Clone().release()) : nullptr);
    dest.m_nSVGCount = m_nSVGCount;
    dest.m_bSVGDraw = m_bSVGDraw;
    dest.m_clrTransparent = m_clrTransparent;
    dest.m_clrTransparentOriginal = m_clrTransparentOriginal;
    dest.m_bReadOnly = m_bReadOnly;
    dest.m_clrImageShadow = m_clrImageShadow;
    dest.m_nBitsPerPixel = m_nBitsPerPixel;
    dest.m_bIsGray = m_bIsGray;
    dest.m_nGrayImageLuminancePercentage = m_nGrayImageLuminancePercentage;
    dest.m_nLightPercentage = m_nLightPercentage;
    dest.m_bMapTo3DColors = m_bMapTo3DColors;
    dest.m_bSkip3dMapping = m_bSkip3dMapping;
    dest.m_bAlwaysLight = m_bAlwaysLight;
    dest.m_bAutoCheckPremlt = m_bAutoCheckPremlt;
    dest.m_bCreateMonoDC = m_bCreateMonoDC;
    dest.m_dblScale = m_dblScale;
    dest.m_bGrayMode = m_bGrayMode;
    dest.m_bGrayModeFlag = m_bGrayModeFlag;
    dest.m_dblGrayLuminanceRatio = m_dblGrayLuminanceRatio;
    return TRUE;
}

// Gives dest a view of this list without copying pixels. dest holds the bare strip handle, so this
// list must outlive it and must not replace its strip while dest is in use. m_bIsTemporary keeps
// dest from deleting the strip and makes the loading and adding methods refuse.
void CVizoToolBarImages::CopyTemp(CVizoToolBarImages& dest)
{
    if (&dest == this)
        return;
    dest.Clear();
    dest.m_hbmImageWell = m_hbmImageWell;
    dest.m_sizeImage = m_sizeImage;
    dest.m_sizeImageOriginal = m_sizeImageOriginal;
    dest.m_sizeImageDest = m_sizeImageDest;
    dest.m_iCount = m_iCount;
    dest.m_nBitsPerPixel = m_nBitsPerPixel;
    dest.m_clrTransparent = m_clrTransparent;
    dest.m_arSVG = m_arSVG;
    dest.m_nSVGCount = m_nSVGCount;
    dest.m_dblScale = m_dblScale;
    dest.m_bIsTemporary = TRUE;
    dest.m_bReadOnly = TRUE;
}

COLORREF CVizoToolBarImages::SetTransparentColor(COLORREF clrTransparent)
{
    const COLORREF old = m_clrTransparent;
    if (clrTransparent != old) {
        m_clrTransparent = clrTransparent;
        if (m_hbmImageLight || m_hbmImageShadow) {
            // Noted before DropDerivedCopies sets the handles to null, so that exactly the light
            // and shadow copies that existed are rebuilt with the new colour.
            const bool light = m_hbmImageLight != nullptr, shadow = m_hbmImageShadow != nullptr;
            DropDerivedCopies();
            if (light)
                CreateDerivedImage(0);
            if (shadow)
                CreateDerivedImage(1);
        }
    }
    return old;
}

// ---- bitmap helpers ----

HBITMAP CVizoToolBarImages::CopyBitmap(HBITMAP hbmp)
{
    BITMAP_FACTS f;
    if (!FactsOf(hbmp, f))
        return nullptr;
    if (f.bpp < 24) {
        // Low depths keep their colours in a 24-bit copy.
        HBITMAP copy = VIZOCreateDib(f.width, f.height, 24, nullptr);
        if (copy)
            CopyPixels(copy, 0, 0, hbmp, 0, 0, f.width, f.height);
        return copy;
    }
    HBITMAP copy = VIZOCreateDib(f.width, f.topDown ? -f.height : f.height, f.bpp, nullptr);
    CVizoScanliner src, dst;
    if (copy && src.Attach(hbmp) && dst.Attach(copy)) {
        // Rows are copied one at a time because a DIB row is padded to a multiple of 4 bytes: 5
        // pixels of 24 bits use 15 of 16 bytes.
        for (int y = 0; y < f.height; ++y)
            std::memcpy(dst.Row(y), src.Row(y), static_cast<size_t>(f.width) * (f.bpp / 8));
    } else if (copy) {
        CopyPixels(copy, 0, 0, hbmp, 0, 0, f.width, f.height);
    }
    return copy;
}

BOOL CVizoToolBarImages::DrawTransparentImage(CDC* pDcDest, int nXDest, int nYDest, int nWidth, int nHeight,
                                              CDC* pDcSrc, int nXSrc, int nYSrc, COLORREF clrTransparent,
                                              int nWidthDest, int nHeightDest)
{
    if (pDcDest == nullptr || pDcSrc == nullptr || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    // A negative destination size means the source size, so no stretching takes place; 0 is
    // refused.
    const int cxDest = nWidthDest < 0 ? nWidth : nWidthDest;
    const int cyDest = nHeightDest < 0 ? nHeight : nHeightDest;
    if (cxDest == 0 || cyDest == 0)
        return FALSE;
    return ::TransparentBlt(pDcDest->GetSafeHdc(), nXDest, nYDest, cxDest, cyDest, pDcSrc->GetSafeHdc(), nXSrc, nYSrc,
                            nWidth, nHeight, clrTransparent);
}

// Scales the colours of a 32-bit bitmap by their alpha in place: with alpha 128, a channel of 128
// becomes (128 * 128 + 127) / 255 = 64. Other depths return FALSE unchanged.
BOOL CVizoToolBarImages::PreMultiplyAlpha(HBITMAP hbmp, BOOL bAutoCheckPremlt)
{
    CVizoScanliner scan;
    if (!scan.Attach(hbmp) || scan.GetBytesPerPixel() != 4)
        return FALSE;
    const int w = scan.GetWidth();
    // In premultiplied colour no channel exceeds its alpha, so one pixel such as 200 at alpha 128
    // proves the bitmap is still straight. If none is found the pixels are left alone, since
    // multiplying twice would darken them.
    if (bAutoCheckPremlt) {
        bool premultiplied = true;
        for (BYTE* row = scan.Begin(); row && premultiplied; row = scan.Next())
            for (BYTE* p = row; p < row + w * 4 && premultiplied; p += 4)
                premultiplied = p[0] <= p[3] && p[1] <= p[3] && p[2] <= p[3];
        if (premultiplied)
            return TRUE;
    }
    for (BYTE* row = scan.Begin(); row; row = scan.Next())
        for (BYTE* p = row; p < row + w * 4; p += 4) {
            const unsigned a = p[3];
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>(std::min(a, (p[c] * a + 127) / 255));
        }
    return TRUE;
}

// Mirrors each cell within itself, so the images keep their order in the strip. In a cell 16 wide
// 8 pixel pairs are swapped; with an odd width the middle column stays. Columns beyond the last
// whole cell are not touched.
BOOL CVizoToolBarImages::MirrorBitmap(HBITMAP hbmp, int cellWidth) const
{
    CVizoScanliner scan;
    if (cellWidth <= 0 || !scan.Attach(hbmp) || scan.GetBytesPerPixel() < 3)
        return FALSE;
    const int n = scan.GetBytesPerPixel();
    const int cells = scan.GetWidth() / cellWidth;
    for (BYTE* row = scan.Begin(); row; row = scan.Next())
        for (int c = 0; c < cells; ++c) {
            BYTE* left = row + c * cellWidth * n;
            BYTE* right = left + (cellWidth - 1) * n;
            for (; left < right; left += n, right -= n)
                std::swap_ranges(left, left + n, right);
        }
    return TRUE;
}

// Turns each band of cellHeight rows upside down by swapping its rows pairwise from the outside
// in. Rows below the last whole band stay as they are.
BOOL CVizoToolBarImages::MirrorBitmapVert(HBITMAP hbmp, int cellHeight) const
{
    CVizoScanliner scan;
    if (cellHeight <= 0 || !scan.Attach(hbmp))
        return FALSE;
    const size_t bytes = static_cast<size_t>(scan.GetWidth()) * scan.GetBytesPerPixel();
    for (int band = 0; band + cellHeight <= scan.GetHeight(); band += cellHeight)
        for (int i = 0; i < cellHeight / 2; ++i)
            std::swap_ranges(scan.Row(band + i), scan.Row(band + i) + bytes, scan.Row(band + cellHeight - 1 - i));
    return TRUE;
}

// ---- whole-list conversions ----

BOOL CVizoToolBarImages::ConvertTo32Bits(COLORREF clrTransparent)
{
    if (m_nBitsPerPixel == 32)
        return TRUE;
    if (!m_hbmImageWell || m_bIsTemporary)
        return FALSE;
    HBITMAP copy = CopyTo32(m_hbmImageWell, clrTransparent == kNoColor ? m_clrTransparent : clrTransparent);
    if (!copy)
        return FALSE;
    ReleaseStrip();
    m_hbmImageWell = copy;
    // The transparent colour is now expressed as alpha 0, so keeping it as a key would also hide
    // opaque pixels that happen to have that colour.
    m_clrTransparent = kNoColor;
    m_nBitsPerPixel = 32;
    return TRUE;
}

BOOL CVizoToolBarImages::ConvertToGrayScale(double dblLumRatio, BOOL bMode)
{
    for (const VectorImagePtr& p : m_arSVG)
        if (p)
            p->ConvertToGray(dblLumRatio);
    // The mode and ratio are remembered because a reload brings the coloured pixels back;
    // OnSysColorChange then applies the conversion again.
    m_bGrayMode = TRUE;
    m_bGrayModeFlag = bMode;
    m_dblGrayLuminanceRatio = dblLumRatio;
    if (!IsOnlySVG() && m_hbmImageWell)
        VIZOGrayBitmap(m_hbmImageWell, m_clrTransparent == kNoColor ? BtnFace() : m_clrTransparent, FALSE, dblLumRatio);
    DropDerivedCopies();
    return TRUE;
}

BOOL CVizoToolBarImages::GrayImages(int nPercentage)
{
    // Stored even when nothing can be converted now, so OnSysColorChange tries again with the same
    // percentage.
    m_bIsGray = TRUE;
    m_nGrayImageLuminancePercentage = nPercentage;
    if (!m_hbmImageWell || ScreenBitsPerPixel() <= 8 || m_bIsTemporary)
        return FALSE;
    // Values below 1 select the default of 130, which brightens the gray by a factor of 1.3.
    const int percentage = nPercentage < 1 ? 130 : nPercentage;
    HBITMAP copy = CopyTo32(m_hbmImageWell, m_clrTransparent);
    CVizoScanliner scan;
    if (!copy || !scan.Attach(copy)) {
        if (copy)
            ::DeleteObject(copy);
        return FALSE;
    }
    if (m_nBitsPerPixel == 32 && GetAlphaBlendProc()) {
        for (BYTE* row = scan.Begin(); row; row = scan.Next())
            for (BYTE* p = row; p < row + scan.GetWidth() * 4; p += 4) {
                const unsigned a = p[3];
                if (a == 0)
                    continue;
                // Work on the straight colour, then premultiply again.
                auto straight = [a](BYTE c) { return static_cast<int>(std::min(255u, (c * 255u + a / 2) / a)); };
                double h, s, l;
                CVizoDrawManager::RGBtoHSL(RGB(straight(p[2]), straight(p[1]), straight(p[0])), h, s, l);
                // Saturation 0 leaves a gray with the lightness of the original colour; the
                // percentage then scales its channels.
                COLORREF g = CVizoDrawManager::HLStoRGB(h, l, 0);
                g = CVizoDrawManager::ScaleColorChannels(g, percentage / 100.0, percentage / 100.0, percentage / 100.0);
                p[0] = static_cast<BYTE>(GetBValue(g) * a / 255);
                p[1] = static_cast<BYTE>(GetGValue(g) * a / 255);
                p[2] = static_cast<BYTE>(GetRValue(g) * a / 255);
            }
    } else {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, copy);
        BITMAP_FACTS f;
        FactsOf(copy, f);
        GrayRect(dc, {0, 0, f.width, f.height}, percentage, m_clrTransparent == kNoColor ? BtnFace() : m_clrTransparent, kNoColor);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    ReleaseStrip();
    m_hbmImageWell = copy;
    return TRUE;
}

// Moves colours whose hue is close to clrFrom's towards clrTo by adding the difference between the
// two in hue, saturation and lightness, so shades within an image keep their relation to each
// other.
BOOL CVizoToolBarImages::ShiftImageColors(COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness)
{
    for (const VectorImagePtr& p : m_arSVG)
        if (p)
            p->ReplaceHue(clrFrom, clrTo, bKeepLightness);
    if (!IsOnlySVG() && m_hbmImageWell) {
        double bh, bs, bl, th, ts, tl;
        CVizoDrawManager::RGBtoHSL(clrFrom, bh, bs, bl);
        CVizoDrawManager::RGBtoHSL(clrTo, th, ts, tl);
        const double dh = th - bh, dsat = ts - bs, dl = tl - bl;
        // bKeepLightness takes effect only when the target hue is above 0.5; otherwise lightness
        // is shifted as well.
        const bool keepL = bKeepLightness && th > 0.5;
        auto shift = [&](COLORREF c) {
            double h, s, l;
            CVizoDrawManager::RGBtoHSL(c, h, s, l);
            // Hues run from 0 to 1. With a source hue of 0.6, pixels from 0.4 to 0.8 are shifted
            // and the others keep their colour.
            if (std::fabs(h - bh) > 0.2)
                return c;
            double nh = h + dh;
            // Brings the hue back into the range from 0 up to 1: 1.2 becomes 0.2 and -0.2 becomes
            // 0.8.
            nh -= std::floor(nh);
            return CVizoDrawManager::HLStoRGB(nh, keepL ? l : std::clamp(l + dl, 0.0, 1.0), std::clamp(s + dsat, 0.0, 1.0));
        };
        CVizoScanliner scan;
        if (scan.Attach(m_hbmImageWell) && scan.GetBytesPerPixel() >= 3) {
            const int n = scan.GetBytesPerPixel();
            const COLORREF t = m_clrTransparent == kNoColor ? BtnFace() : m_clrTransparent;
            for (BYTE* row = scan.Begin(); row; row = scan.Next())
                for (BYTE* p = row; p < row + scan.GetWidth() * n; p += n) {
                    if (n == 4) {
                        const unsigned a = p[3];
                        if (a == 0)
                            continue;
                        // The stored channels are premultiplied, and a hue and lightness test on
                        // them would see translucent pixels as darker than they are. So the colour
                        // is made straight, shifted and multiplied by alpha again.
                        auto straight = [a](BYTE c) { return static_cast<int>(std::min(255u, c * 255u / a)); };
                        const COLORREF c = shift(RGB(straight(p[2]), straight(p[1]), straight(p[0])));
                        p[0] = static_cast<BYTE>(GetBValue(c) * a / 255);
                        p[1] = static_cast<BYTE>(GetGValue(c) * a / 255);
                        p[2] = static_cast<BYTE>(GetRValue(c) * a / 255);
                    } else if (RGB(p[2], p[1], p[0]) != t) {
                        const COLORREF c = shift(RGB(p[2], p[1], p[0]));
                        p[0] = GetBValue(c);
                        p[1] = GetGValue(c);
                        p[2] = GetRValue(c);
                    }
                }
        }
    }
    DropDerivedCopies();
    return TRUE;
}

BOOL CVizoToolBarImages::InvertColors()
{
    for (const VectorImagePtr& p : m_arSVG)
        if (p)
            p->InvertColors();
    if (!IsOnlySVG() && m_hbmImageWell)
        VIZOInvertBitmap(m_hbmImageWell, m_clrTransparent == kNoColor ? BtnFace() : m_clrTransparent);
    DropDerivedCopies();
    return TRUE;
}

BOOL CVizoToolBarImages::MakeDarker(double dblRatio)
{
    for (const VectorImagePtr& p : m_arSVG)
        if (p)
            p->MakeDarker(dblRatio);
    if (!IsOnlySVG() && m_hbmImageWell)
        VIZOBitmapLightness(m_hbmImageWell, m_clrTransparent == kNoColor ? BtnFace() : m_clrTransparent, dblRatio);
    DropDerivedCopies();
    return TRUE;
}

BOOL CVizoToolBarImages::MakeLighter(double dblRatio)
{
    for (const VectorImagePtr& p : m_arSVG)
        if (p)
            p->MakeLighter(dblRatio);
    // The bitmap helper takes a factor around 1, so a ratio of 0.2 arrives as 1.2, whereas
    // MakeDarker passes its ratio on unchanged.
    if (!IsOnlySVG() && m_hbmImageWell)
        VIZOBitmapLightness(m_hbmImageWell, m_clrTransparent == kNoColor ? BtnFace() : m_clrTransparent, dblRatio + 1);
    DropDerivedCopies();
    return TRUE;
}

// Turns the images into white shapes. Bitmap pixels are changed only in a 32-bit strip, because
// the shape lives in the alpha channel; vector images are changed in any case.
BOOL CVizoToolBarImages::SimplifyToWhite()
{
    for (const VectorImagePtr& p : m_arSVG)
        if (p)
            p->MakeMonochrome();
    if (!IsOnlySVG() && m_hbmImageWell && m_nBitsPerPixel == 32 && ScreenBitsPerPixel() > 8 && GetAlphaBlendProc()) {
        HBITMAP copy = CopyTo32(m_hbmImageWell, kNoColor);
        CVizoScanliner scan;
        if (copy && scan.Attach(copy)) {
            for (BYTE* row = scan.Begin(); row; row = scan.Next())
                for (BYTE* p = row; p < row + scan.GetWidth() * 4; p += 4) {
                    const unsigned a = p[3];
                    double h = 0, s = 0, l = 0;
                    if (a)
                        CVizoDrawManager::RGBtoHSL(RGB(std::min(255u, p[2] * 255u / a), std::min(255u, p[1] * 255u / a), std::min(255u, p[0] * 255u / a)), h, s, l);
                    // Near-white pixels, with lightness from 0.87 up, are cut out. The others
                    // become white at their own alpha, which in premultiplied form means all
                    // channels equal alpha: 128 gives 128, 128, 128, 128.
                    if (a == 0 || l >= 0.87)
                        p[0] = p[1] = p[2] = p[3] = 0;
                    else
                        p[0] = p[1] = p[2] = static_cast<BYTE>(a);
                }
            ReleaseStrip();
            m_hbmImageWell = copy;
        } else if (copy) {
            ::DeleteObject(copy);
        }
    }
    DropDerivedCopies();
    return TRUE;
}

BOOL CVizoToolBarImages::Mirror()
{
    for (const VectorImagePtr& p : m_arSVG)
        if (p)
            p->Mirror();
    if (!m_hbmImageWell)
        return FALSE;
    if (!IsOnlySVG())
        for (HBITMAP h : {m_hbmImageWell, m_hbmImageLight, m_hbmImageShadow})
            if (h)
                MirrorBitmap(h, m_sizeImage.cx);
    return TRUE;
}

BOOL CVizoToolBarImages::MirrorVert()
{
    if (!m_hbmImageWell)
        return FALSE;
    for (HBITMAP h : {m_hbmImageWell, m_hbmImageLight, m_hbmImageShadow})
        if (h)
            MirrorBitmapVert(h, m_sizeImage.cy);
    return TRUE;
}

// Maps the four standard button colours of a bitmap to the current system colours and returns any
// other colour unchanged. With bUseRGBQUAD, red and blue are swapped on the way in and out.
COLORREF CVizoToolBarImages::MapToSysColor(COLORREF color, BOOL bUseRGBQUAD)
{
    auto swap = [](COLORREF c) { return RGB(GetBValue(c), GetGValue(c), GetRValue(c)); };
    const COLORREF c = bUseRGBQUAD ? swap(color) : color;
    COLORREF mapped = c;
    if (c == RGB(0, 0, 0))
        mapped = BtnText();
    else if (c == RGB(128, 128, 128))
        mapped = BtnShadow();
    else if (c == RGB(192, 192, 192))
        mapped = BtnFace();
    else if (c == RGB(255, 255, 255))
        mapped = BtnHighlight();
    else
        return color;
    return bUseRGBQUAD ? swap(mapped) : mapped;
}

// The reverse of MapToSysColor, used to save colour tables independent of the current scheme. When
// two system colours are equal, the first match in the order text, shadow, face, highlight wins.
COLORREF CVizoToolBarImages::MapFromSysColor(COLORREF color, BOOL bUseRGBQUAD)
{
    auto swap = [](COLORREF c) { return RGB(GetBValue(c), GetGValue(c), GetRValue(c)); };
    const COLORREF c = bUseRGBQUAD ? swap(color) : color;
    COLORREF mapped;
    if (c == BtnText())
        mapped = RGB(0, 0, 0);
    else if (c == BtnShadow())
        mapped = RGB(128, 128, 128);
    else if (c == BtnFace())
        mapped = RGB(192, 192, 192);
    else if (c == BtnHighlight())
        mapped = RGB(255, 255, 255);
    else
        return color;
    return bUseRGBQUAD ? swap(mapped) : mapped;
}

// Rewrites the pixels in place where it can. A shallow bitmap or one that is not a DIB section is
// deleted and hBmp is set to a new one, so callers must go on with the handle they get back.
BOOL CVizoToolBarImages::MapBmpTo3dColors(HBITMAP& hBmp, BOOL bUseRGBQUAD, COLORREF clrSrc, COLORREF clrDest)
{
    // A colour to replace makes no sense without its replacement, so this pair is refused.
    if (clrSrc != kNoColor && clrDest == kNoColor)
        return FALSE;
    BITMAP_FACTS f;
    if (!FactsOf(hBmp, f))
        return FALSE;
    auto map = [&](COLORREF c) {
        if (clrSrc == kNoColor)
            return MapToSysColor(c, FALSE);
        return c == clrSrc ? clrDest : c;
    };
    (void)bUseRGBQUAD; // pixels are read as colours here, so no byte order to undo
    if (!f.section || f.bpp < 24) {
        // Rewritten in a 24-bit copy that replaces the bitmap.
        HBITMAP copy = CopyBitmap(hBmp);
        if (!copy)
            return FALSE;
        ::DeleteObject(hBmp);
        hBmp = copy;
    }
    CVizoScanliner scan;
    if (!scan.Attach(hBmp))
        return FALSE;
    const int n = scan.GetBytesPerPixel();
    for (BYTE* row = scan.Begin(); row; row = scan.Next())
        for (BYTE* p = row; p < row + scan.GetWidth() * n; p += n) {
            if (n == 4 && p[3] != 255)
                continue; // a translucent pixel is not a 3D colour
            const COLORREF c = map(RGB(p[2], p[1], p[0]));
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return TRUE;
}

BOOL CVizoToolBarImages::MapTo3dColors(BOOL bUseRGBQUAD, COLORREF clrSrc, COLORREF clrDest)
{
    if (!m_hbmImageWell || m_bIsTemporary)
        return FALSE;
    // Works on a local handle, so the comparison below can tell whether the bitmap was replaced.
    HBITMAP strip = m_hbmImageWell;
    const BOOL ok = MapBmpTo3dColors(strip, bUseRGBQUAD, clrSrc, clrDest);
    if (strip != m_hbmImageWell) {
        m_hbmImageWell = strip; // the old one was replaced and deleted
        UpdateCount();
    }
    DropDerivedCopies();
    return ok;
}

// ---- scaling ----

BOOL CVizoToolBarImages::SmoothResize(double dblImageScale)
{
    if (m_nBitsPerPixel < 24 || dblImageScale == 0 || m_bIsTemporary)
        return FALSE;
    if (dblImageScale == 1.0)
        return TRUE;
    const SIZE size = m_sizeImage;
    // Adding 0.5 rounds to the nearest pixel: 15 * 1.5 = 22.5 gives 23. A small factor can round
    // back to the same size, 16 * 1.02 gives 16, and then the list is left as it is.
    const SIZE newSize = {static_cast<LONG>(size.cx * dblImageScale + 0.5), static_cast<LONG>(size.cy * dblImageScale + 0.5)};
    if ((newSize.cx == size.cx && newSize.cy == size.cy) || size.cx < 1 || size.cy < 1 || newSize.cx < 1 || newSize.cy < 1 ||
        !m_hbmImageWell || m_iCount == 0)
        return TRUE;
    BITMAP_FACTS f;
    if (!FactsOf(m_hbmImageWell, f) || f.height < size.cy || f.width < size.cx)
        return FALSE; // cells larger than the bitmap: nothing to read them from
    // One image over a taller bitmap: a column of images.
    const bool column = m_iCount == 1 && f.height > size.cy;
    const int cells = column ? f.height / size.cy : m_iCount;
    HBITMAP src = CopyTo32(m_hbmImageWell, m_clrTransparent);
    if (!src)
        return FALSE;
    const int dstWidth = column ? newSize.cx : cells * newSize.cx;
    const int dstHeight = column ? cells * newSize.cy : newSize.cy;
    HBITMAP dst = VIZOCreateDib(dstWidth, f.topDown ? -dstHeight : dstHeight, 32, nullptr);
    CVizoScanliner in, out;
    if (!dst || !in.Attach(src) || !out.Attach(dst)) {
        ::DeleteObject(src);
        if (dst)
            ::DeleteObject(dst);
        return FALSE;
    }
    // For a list of vector images alone there are no pixels worth resampling; the new strip just
    // provides cells of the new size.
    if (!IsOnlySVG()) {
        // Each cell is resampled on its own, so pixels of a neighbouring image do not bleed over
        // the border. Lanczos3 is used for shrinking and Mitchell for enlarging.
        CVizoCellResampler resampler(size.cx, size.cy, newSize.cx, newSize.cy,
                                     dblImageScale < 1 ? CVizoZoomKernel::Lanczos3 : CVizoZoomKernel::Mitchell);
        // The distance between rows comes from their addresses, so it carries the right sign for
        // either row order. A single row has no next one, hence 0.
        const std::ptrdiff_t inPitch = in.GetHeight() > 1 ? in.Row(1) - in.Row(0) : 0;
        const std::ptrdiff_t outPitch = out.GetHeight() > 1 ? out.Row(1) - out.Row(0) : 0;
        for (int i = 0; i < cells; ++i) {
            const BYTE* s = column ? in.Row(i * size.cy) : in.Row(0) + i * size.cx * 4;
            BYTE* d = column ? out.Row(i * newSize.cy) : out.Row(0) + i * newSize.cx * 4;
            resampler.Resample(s, inPitch, d, outPitch, 4);
        }
    }
    ::DeleteObject(src);
    // Factors accumulate: 1.5 followed by 2 makes 3. The original size and transparent colour are
    // stored only at the first scaling, so RestoreUnscaled can always return to the real start.
    m_dblScale *= dblImageScale;
    if (m_sizeImageOriginal.cx == 0 && m_sizeImageOriginal.cy == 0) {
        m_sizeImageOriginal = size;
        m_clrTransparentOriginal = m_clrTransparent;
    }
    m_sizeImage = newSize;
    // CopyTo32 has already turned the transparent colour into alpha.
    m_clrTransparent = kNoColor;
    ReleaseStrip();
    m_hbmImageWell = dst;
    m_nBitsPerPixel = 32;
    UpdateCount();
    if (column)
        m_iCount = 1;
    return TRUE;
}

// Undoes the total scale in one step: 24 pixels at scale 1.5 go back to 16.
void CVizoToolBarImages::RestoreUnscaled()
{
    if (!IsScaled())
        return;
    // The pixels go back to the unscaled size first, so the strip stays
    // consistent with its image size even when nothing can be reloaded.
    if (m_hbmImageWell && m_dblScale != 0)
        SmoothResize(1.0 / m_dblScale);
    // SmoothResize has just cleared the transparent colour, so it is restored after that call.
    // Size and scale are also set outright, which removes what rounding left over.
    m_clrTransparent = m_clrTransparentOriginal;
    if (m_sizeImageOriginal.cx > 0)
        m_sizeImage = m_sizeImageOriginal;
    m_sizeImageOriginal = {0, 0};
    m_dblScale = 1.0;
    m_rectLastDraw = m_rectSubImage = {0, 0, 0, 0};
    UpdateCount();
}

// System colours were mapped into the pixels at load time, so the list is loaded again from its
// file or resources and the gray conversions are repeated on the result. A list without a known
// source keeps its pixels. Temporary and vector-only lists are skipped.
void CVizoToolBarImages::OnSysColorChange()
{
    if (m_bIsTemporary || IsOnlySVG())
        return;
    // Has to come before the reload, since sources deliver images at the original size.
    RestoreUnscaled();
    if (m_hbmImageWell) {
        if (m_bUserImagesList && !m_strUDLPath.empty()) {
            const std::wstring path = m_strUDLPath;
            LoadFromFile(path.c_str());
        } else if (!m_lstOrigRes.empty()) {
            // The loop needs its own copy: the first LoadStr, with bAdd off, clears m_lstOrigRes,
            // and each successful load adds an entry to it again. The later sources are appended,
            // which restores the old image order.
            const std::vector<RESOURCE_SOURCE> sources = m_lstOrigRes;
            for (size_t i = 0; i < sources.size(); ++i) {
                const RESOURCE_SOURCE& s = sources[i];
                LoadStr(s.name.empty() ? MAKEINTRESOURCEW(s.id) : s.name.c_str(), s.module, i > 0);
            }
        }
        if (m_bGrayMode)
            ConvertToGrayScale(m_dblGrayLuminanceRatio, m_bGrayModeFlag);
    }
    UpdateCount();
    if (s_bIsRTL && m_hbmImageWell)
        MirrorBitmap(m_hbmImageWell, m_sizeImage.cx);
    DropDerivedCopies();
    if (m_bIsGray && m_hbmImageWell)
        GrayImages(m_nGrayImageLuminancePercentage);
    m_clrImageShadow = BtnShadow();
}

// ---- output ----

HBITMAP CVizoToolBarImages::StripWithVectorsRendered() const
{
    HBITMAP copy = CopyBitmap(m_hbmImageWell);
    if (!copy)
        return nullptr;
    for (int i = 0; i < m_iCount && i < static_cast<int>(m_arSVG.size()); ++i) {
        if (!m_arSVG[static_cast<size_t>(i)])
            continue;
        HBITMAP cell = m_arSVG[static_cast<size_t>(i)]->ExportToBitmap(m_sizeImage);
        if (cell) {
            CopyPixels(copy, i * m_sizeImage.cx, 0, cell, 0, 0, m_sizeImage.cx, m_sizeImage.cy);
            ::DeleteObject(cell);
        }
    }
    return copy;
}

namespace {

// A BMP file of the bitmap in its own depth (BI_RGB), colour tables mapped
// back from the system colours.
bool EncodeBmp(HBITMAP hbm, std::vector<BYTE>& out)
{
    BITMAP_FACTS f;
    if (!FactsOf(hbm, f))
        return false;
    const int bpp = f.bpp == 16 ? 24 : f.bpp; // 16-bit pixels are written as 24
    const int colors = bpp <= 8 ? 1 << bpp : 0;
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD));
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi->bmiHeader.biWidth = f.width;
    bmi->bmiHeader.biHeight = f.height;
    bmi->bmiHeader.biPlanes = 1;
    bmi->bmiHeader.biBitCount = static_cast<WORD>(bpp);
    bmi->bmiHeader.biCompression = BI_RGB;
    // BMP rows are padded to 4 bytes: 17 pixels of 24 bits are 408 bits, which gives 13 * 4 = 52
    // bytes instead of 51.
    const size_t stride = ((static_cast<size_t>(f.width) * bpp + 31) / 32) * 4;
    std::vector<BYTE> bits(stride * f.height);
    // The positive height in the header asks for bottom-up rows, the usual order in a BMP file.
    // For depths up to 8 the call also fills the colour table behind the header.
    if (::GetDIBits(nullptr, hbm, 0, static_cast<UINT>(f.height), bits.data(), bmi, DIB_RGB_COLORS) != f.height)
        return false;
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
    for (int i = 0; i < colors; ++i) {
        const COLORREF c = CVizoToolBarImages::MapFromSysColor(RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue), FALSE);
        table[i] = {GetBValue(c), GetGValue(c), GetRValue(c), 0};
    }
    bmi->bmiHeader.biSizeImage = static_cast<DWORD>(bits.size());
    // The file header takes 14 bytes. A 24-bit image has its pixels at 14 + 40 = 54, an 8-bit one
    // at 54 + 256 * 4 = 1078.
    const DWORD offset = 14 + static_cast<DWORD>(info.size());
    const DWORD size = offset + static_cast<DWORD>(bits.size());
    out.clear();
    out.reserve(size);
    auto put16 = [&](unsigned v) {
        out.push_back(static_cast<BYTE>(v));
        out.push_back(static_cast<BYTE>(v >> 8));
    };
    auto put32 = [&](DWORD v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    // Written low byte first, this gives the letters BM that start a BMP file. The size, a
    // reserved zero and the offset to the pixels follow.
    put16(0x4D42);
    put32(size);
    put32(0);
    put32(offset);
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), bits.begin(), bits.end());
    return true;
}

} // namespace

BOOL CVizoToolBarImages::Save(LPCTSTR lpszBmpFileName)
{
    if (!m_hbmImageWell || m_bReadOnly)
        return FALSE;
    // A null name means the file the list was loaded from.
    const std::wstring target = lpszBmpFileName ? std::wstring(lpszBmpFileName) : m_strUDLPath;
    if (target.empty())
        return FALSE;
    // Nothing to write when the file already holds these images. A list with vector images is
    // always written, as its strip alone does not show what they look like.
    if (!m_bModified && target == m_strUDLPath && m_nSVGCount == 0)
        return TRUE;
    HBITMAP rendered = m_nSVGCount ? StripWithVectorsRendered() : nullptr;
    HBITMAP source = rendered ? rendered : m_hbmImageWell;
    std::vector<BYTE> bytes;
    bool encoded;
    const bool png = LowerExtension(target) == L".png";
    if (png) {
        if (m_nBitsPerPixel >= 24) {
            encoded = CVizoPngImage::EncodeBitmap(source, bytes);
        } else {
            // PNG has no place for a transparent colour: a 32-bit copy carries it as alpha 0.
            HBITMAP copy = CopyTo32(source, m_clrTransparent);
            encoded = copy && CVizoPngImage::EncodeBitmap(copy, bytes);
            if (copy)
                ::DeleteObject(copy);
        }
    } else {
        encoded = EncodeBmp(source, bytes);
    }
    if (rendered)
        ::DeleteObject(rendered);
    // Encoded in memory first; the file beside the target is renamed over it
    // only when complete, so a failure leaves the previous file.
    if (!encoded || !PlatformWriteFileAtomically(target.c_str(), bytes.data(), bytes.size(), 0644)) {
        // Keeps the next Save to the same file from returning early as if everything had been
        // written.
        m_bModified = TRUE;
        return FALSE;
    }
    m_bModified = FALSE;
    return TRUE;
}

// Replaces the contents of imageList with all cells of the strip, in the same order, so image
// numbers match in both lists.
BOOL CVizoToolBarImages::ExportToImageList(CImageList& imageList)
{
    imageList.DeleteImageList();
    if (!m_hbmImageWell)
        return FALSE;
    UINT flags;
    switch (m_nBitsPerPixel) {
    case 8:
        flags = ILC_COLOR8;
        break;
    case 16:
        flags = ILC_COLOR16;
        break;
    case 24:
        flags = ILC_COLOR24;
        break;
    case 32:
        flags = ILC_COLOR32;
        break;
    default:
        flags = ILC_COLOR4;
        break;
    }
    // With 32 bits the alpha channel carries the transparency; at other depths a mask is built
    // from the transparent colour.
    const bool alpha = m_nBitsPerPixel == 32;
    if (!alpha)
        flags |= ILC_MASK;
    if (!imageList.Create(m_sizeImage.cx, m_sizeImage.cy, flags, 0, 0))
        return FALSE;
    HBITMAP copy = m_nSVGCount ? StripWithVectorsRendered() : CopyBitmap(m_hbmImageWell);
    const COLORREF mask = m_clrTransparent == kNoColor ? BtnFace() : m_clrTransparent;
    if (!copy)
        return ::ImageList_AddMasked(imageList.m_hImageList, m_hbmImageWell, mask) >= 0;
    int added;
    if (alpha) {
        // The strip holds premultiplied colour, while the image list is given straight colour.
        // This changes pixels in place, which is one reason to work on a copy.
        Unpremultiply(copy);
        added = ::ImageList_Add(imageList.m_hImageList, copy, nullptr);
    } else {
        added = ::ImageList_AddMasked(imageList.m_hImageList, copy, mask);
    }
    ::DeleteObject(copy);
    return added >= 0;
}

// The caller must destroy the icon. A vector image renders it directly; for a bitmap image the
// whole strip is exported first, so fetching many icons this way costs an export each.
HICON CVizoToolBarImages::ExtractIcon(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_iCount)
        return nullptr;
    if (IsSVGImage(nIndex))
        return m_arSVG[static_cast<size_t>(nIndex)]->ExtractIcon(m_sizeImage);
    CImageList list;
    if (!ExportToImageList(list))
        return nullptr;
    return ::ImageList_GetIcon(list.m_hImageList, nIndex, 0);
}

HICON CVizoToolBarImages::ExtractWhiteIcon(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_iCount)
        return nullptr;
    if (IsSVGImage(nIndex)) {
        // MakeMonochrome changes the image itself, so it is applied to a clone and the list keeps
        // its colours.
        std::unique_ptr<CVizoVectorImage> white = m_arSVG[static_cast<size_t>(nIndex)]->Clone();
        white->MakeMonochrome();
        return white->ExtractIcon(m_sizeImage);
    }
    if (m_nBitsPerPixel < 32)
        return nullptr;
    // A one-image list takes the cell, is turned white and yields the icon at index 0, leaving
    // this list unchanged. Strips below 32 bits were refused above because SimplifyToWhite does
    // not change their pixels.
    CVizoToolBarImages temp;
    if (temp.AddImageFromList(*this, nIndex) < 0)
        return nullptr;
    temp.SimplifyToWhite();
    return temp.ExtractIcon(0);
}

HICON CVizoToolBarImages::SimplifyIcon(HICON hIcon, BOOL bScaleForDisplay)
{
    HBITMAP bitmap = VIZOIconToAlphaBitmap(hIcon);
    if (!bitmap)
        return nullptr;
    BITMAP_FACTS f;
    FactsOf(bitmap, f);
    CVizoToolBarImages temp;
    temp.SetImageSize({f.width, f.height});
    temp.m_nBitsPerPixel = 32;
    // AddImage copies the pixels and premultiplies them, the form SimplifyToWhite works on, so the
    // bitmap can be deleted right after.
    const int added = temp.AddImage(bitmap, TRUE, FALSE, TRUE);
    ::DeleteObject(bitmap);
    if (added < 0)
        return nullptr;
    temp.SimplifyToWhite();
    (void)bScaleForDisplay; // 96 DPI: the 16 x 16 display size is the icon's own
    return temp.ExtractIcon(0);
}

BOOL CVizoToolBarImages::CopyImageToClipboard(int iImage)
{
    // Shows the message, from the resources or the fallback text, and returns FALSE so that
    // callers can return its result. The buffer starts zeroed and at most 255 characters are
    // copied, so the text stays terminated.
    auto fail = [](UINT id, const wchar_t* fallback) {
        wchar_t text[256] = {};
        if (!PlatformLoadStringFromChain(id, text, 256))
            wcsncpy(text, fallback, 255);
        ::MessageBoxW(nullptr, text, nullptr, MB_OK | MB_ICONSTOP);
        return FALSE;
    };
    if (iImage < 0 || iImage >= m_iCount)
        return fail(16010, L"Can't copy bitmap image into the clipboard!");
    // A vector image can be drawn at any size, so in a scaled list it is copied at its original
    // size.
    const SIZE size = IsSVGImage(iImage) && m_sizeImageOriginal.cx > 0 ? m_sizeImageOriginal : m_sizeImage;
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
    ::ReleaseDC(nullptr, screen);
    if (!bitmap)
        return fail(16010, L"Can't copy bitmap image into the clipboard!");
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT rc = {0, 0, size.cx, size.cy};
    ::FillRect(dc, &rc, BtnFaceBrush());
    CVizoDrawState ds;
    if (PrepareDrawImage(ds, size)) {
        Draw(dc, 0, 0, iImage);
        EndDrawImage(ds);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    CWnd* main = AfxGetMainWnd();
    if (!::OpenClipboard(main ? main->GetSafeHwnd() : nullptr)) {
        ::DeleteObject(bitmap);
        return fail(16010, L"Can't copy bitmap image into the clipboard!");
    }
    ::EmptyClipboard();
    // Once this succeeds the system owns the bitmap and it must not be deleted here; on failure it
    // is still ours. The bitmap was taken out of the DC beforehand, as the clipboard needs it
    // unselected.
    const bool placed = ::SetClipboardData(CF_BITMAP, bitmap) != nullptr;
    ::CloseClipboard();
    if (!placed) {
        ::DeleteObject(bitmap);
        return fail(16010, L"Can't copy bitmap image into the clipboard!");
    }
    return TRUE;
}

// Starts with the full rectangle and cuts out the transparent pixels. The caller owns the region.
// bmp must not be selected into another DC.
HRGN CVizoToolBarImages::CreateRegionFromImage(HBITMAP bmp, COLORREF clrTransparent)
{
    BITMAP_FACTS f;
    if (!FactsOf(bmp, f))
        return nullptr;
    HRGN region = ::CreateRectRgn(0, 0, f.width, f.height);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bmp);
    HRGN run = ::CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width;) {
            if (::GetPixel(dc, x, y) != clrTransparent) {
                ++x;
                continue;
            }
            // Neighbouring transparent pixels are removed as one run: columns 2 to 4 of row y
            // become the rectangle from (2, y) to (5, y + 1), as the right and bottom edges are
            // exclusive. This takes far fewer region operations than single pixels.
            const int start = x;
            while (x < f.width && ::GetPixel(dc, x, y) == clrTransparent)
                ++x;
            ::SetRectRgn(run, start, y, x, y + 1);
            ::CombineRgn(region, region, run, RGN_DIFF);
        }
    ::DeleteObject(run);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return region;
}
