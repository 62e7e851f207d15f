/*
 * Draws, places and hit-tests one docking marker, a small layered popup window shaped by the
 * opaque pixels of its image. Create loads the images, derives a region from them, sizes the
 * window from that region and then chooses one of two ways to show it: a colour key, or per-pixel
 * alpha through UpdateLayered. The static helpers turn bitmaps into 32-bit pixel arrays, blend
 * them and push them to a window; they hold no marker state. Without an image there is no window,
 * and the methods that need one do nothing.
 */
#include "VizoSmartDockingMarker.h"

#include "VizoSmartDockingParams.h"

#include "toolkit_resource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoSmartDockingMarker, CObject)

namespace {

// Marker images by style and slot (left, right, top, bottom, centre).
const UINT kSDNormalIDs[5][5] = {
    {0, 0, 0, 0, 0},
    {IDB_VIZO_SD_LEFT, IDB_VIZO_SD_RIGHT, IDB_VIZO_SD_TOP, IDB_VIZO_SD_BOTTOM, IDB_VIZO_SD_MIDDLE},
    {IDB_VIZO_SD2_LEFT, IDB_VIZO_SD2_RIGHT, IDB_VIZO_SD2_TOP, IDB_VIZO_SD2_BOTTOM, IDB_VIZO_SD2_MIDDLE},
    {IDB_VIZO_SD3_LEFT, IDB_VIZO_SD3_RIGHT, IDB_VIZO_SD3_TOP, IDB_VIZO_SD3_BOTTOM, IDB_VIZO_SD3_MIDDLE},
    {IDB_VIZO_SD4_LEFT, IDB_VIZO_SD4_RIGHT, IDB_VIZO_SD4_TOP, IDB_VIZO_SD4_BOTTOM, IDB_VIZO_SD4_MIDDLE},
};
const UINT kSDHotIDs[5] = {IDB_VIZO_SD2_LEFT_HOT, IDB_VIZO_SD2_RIGHT_HOT, IDB_VIZO_SD2_TOP_HOT,
                           IDB_VIZO_SD2_BOTTOM_HOT, IDB_VIZO_SD2_MIDDLE_HOT};

} // namespace

CVizoSmartDockingMarker::CVizoSmartDockingMarker() = default;

CVizoSmartDockingMarker::~CVizoSmartDockingMarker()
{
    DeleteShape();
}

// Returns 0 when there is no such image, which LoadMarkerImage takes as nothing to load. Only
// style 2 has highlighted images: slot 0 gives IDB_VIZO_SD2_LEFT_HOT there, but 0 in style 3.
// Style 0 has no images at all.
UINT CVizoSmartDockingMarker::GetThemeImageID(int nStyle, int nSlot, BOOL bHighlighted)
{
    if (nStyle < 0 || nStyle > 4 || nSlot < 0 || nSlot > 4)
        return 0;
    if (bHighlighted)
        return nStyle == 2 ? kSDHotIDs[nSlot] : 0;
    return kSDNormalIDs[nStyle][nSlot];
}

UINT CVizoSmartDockingMarker::GetThemeBackgroundID(int nStyle)
{
    switch (nStyle) {
    case 2:
        return IDB_VIZO_SD2_BASE;
    case 3:
        return IDB_VIZO_SD3_BASE;
    case 4:
        return IDB_VIZO_SD4_BASE;
    default:
        return 0;
    }
}

// An outer marker and the central one for the same side share a slot, and so an image. Any number
// not listed counts as the centre.
int CVizoSmartDockingMarker::GetSlot(int nMarker)
{
    switch (nMarker) {
    case sdLeft:
    case sdCLeft:
        return 0;
    case sdRight:
    case sdCRight:
        return 1;
    case sdTop:
    case sdCTop:
        return 2;
    case sdBottom:
    case sdCBottom:
        return 3;
    default:
        return 4;
    }
}

LPCTSTR CVizoSmartDockingMarker::GetMarkerWndClass()
{
    // Registered on the first call only. The string is static, so the returned pointer stays valid
    // after the function ends.
    static const CString s_strClass = AfxRegisterWndClass(CS_OWNDC | CS_SAVEBITS, nullptr, nullptr, nullptr);
    return s_strClass;
}

// Gives the image as 32-bit pixels, top row first, with alpha in the high byte. Bits that already
// carry alpha are kept; otherwise the key colour becomes fully transparent and everything else
// opaque. On failure the array is empty, though cx and cy may already be set.
BOOL CVizoSmartDockingMarker::ReadImageBits(HBITMAP hbmp, COLORREF clrTransparent, std::vector<DWORD>& bits,
                                            int& cx, int& cy)
{
    bits.clear();
    cx = cy = 0;
    BITMAP bm{};
    if (hbmp == nullptr || ::GetObjectW(hbmp, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return FALSE;
    cx = bm.bmWidth;
    cy = std::abs(bm.bmHeight);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A negative height asks for rows from the top down, so that pixel (x, y) is at y * cx + x.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    bits.assign(static_cast<size_t>(cx) * cy, 0);
    HDC hdc = ::CreateCompatibleDC(nullptr);
    const int nLines = ::GetDIBits(hdc, hbmp, 0, cy, bits.data(), &bmi, DIB_RGB_COLORS);
    ::DeleteDC(hdc);
    if (nLines == 0) {
        bits.clear();
        return FALSE;
    }
    BOOL bHasAlpha = FALSE;
    // A 32-bit bitmap may still have every alpha byte at zero; it then counts as having no alpha,
    // or the whole image would vanish.
    if (bm.bmBitsPixel == 32)
        bHasAlpha = std::any_of(bits.begin(), bits.end(), [](DWORD p) { return (p >> 24) != 0; });
    if (!bHasAlpha) {
        // COLORREF keeps red in the low byte, while these pixels keep blue there, so the key is
        // swapped. RGB(255, 0, 128) is 0x8000FF as a COLORREF and 0xFF0080 here.
        const DWORD key = (static_cast<DWORD>(GetRValue(clrTransparent)) << 16) |
                          (static_cast<DWORD>(GetGValue(clrTransparent)) << 8) | GetBValue(clrTransparent);
        for (DWORD& p : bits)
            p = (p & 0xFFFFFF) == key ? 0 : (p | 0xFF000000u);
    }
    return TRUE;
}

// Joins the non-transparent runs of each row into one region, which the caller must free. An
// unreadable image gives an empty region rather than null, so its bounding box is zero wide.
HRGN CVizoSmartDockingMarker::CreateShapeFromImage(HBITMAP hbmp, COLORREF clrTransparent)
{
    std::vector<DWORD> bits;
    int cx = 0;
    int cy = 0;
    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    if (!ReadImageBits(hbmp, clrTransparent, bits, cx, cy))
        return hrgn;
    // One scratch region is reset for every run, which avoids creating a GDI object each time.
    HRGN hrgnRun = ::CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx;) {
            if ((bits[static_cast<size_t>(y) * cx + x] >> 24) == 0) {
                ++x;
                continue;
            }
            // The run's end is exclusive, as regions expect: opaque pixels 2 to 4 in row y give
            // the rectangle (2, y, 5, y + 1).
            const int nStart = x;
            while (x < cx && (bits[static_cast<size_t>(y) * cx + x] >> 24) != 0)
                ++x;
            ::SetRectRgn(hrgnRun, nStart, y, x, y + 1);
            ::CombineRgn(hrgn, hrgn, hrgnRun, RGN_OR);
        }
    }
    ::DeleteObject(hrgnRun);
    return hrgn;
}

// Lays src over dst at (x, y), both with premultiplied alpha. Parts outside dst are clipped, and
// nInset pixels are left out along each edge of src. The arrays must hold dcx * dcy and scx * scy
// pixels; this is not checked.
void CVizoSmartDockingMarker::BlendBits(std::vector<DWORD>& dst, int dcx, int dcy, const std::vector<DWORD>& src,
                                        int scx, int scy, int x, int y, BYTE nOpacity, int nInset)
{
    for (int sy = nInset; sy < scy - nInset; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dcy)
            continue;
        for (int sx = nInset; sx < scx - nInset; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dcx)
                continue;
            DWORD s = src[static_cast<size_t>(sy) * scx + sx];
            // Colour and alpha are scaled together, which keeps the pixel premultiplied. At
            // opacity 128 a channel of 255 becomes 128.
            if (nOpacity != 255) {
                DWORD scaled = 0;
                for (int shift = 0; shift < 32; shift += 8)
                    scaled |= (((s >> shift) & 0xFF) * nOpacity / 255) << shift;
                s = scaled;
            }
            const DWORD sa = s >> 24;
            DWORD& d = dst[static_cast<size_t>(dy) * dcx + dx];
            DWORD out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const DWORD sc = (s >> shift) & 0xFF;
                const DWORD dc = (d >> shift) & 0xFF;
                // Source 100 with alpha 128 over 200 gives 100 + 200 * 127 / 255 = 199. The cap
                // matters for colours larger than their alpha, whose sum could spill into the next
                // channel.
                out |= std::min<DWORD>(255, sc + dc * (255 - sa) / 255) << shift;
            }
            d = out;
        }
    }
}

// Replaces the whole picture of a layered window and makes it cx by cy. The bits must be top-down
// and premultiplied, as AC_SRC_ALPHA requires.
void CVizoSmartDockingMarker::PushLayered(HWND hWnd, const std::vector<DWORD>& bits, int cx, int cy)
{
    // The size test keeps the copy below from reading past the end of the array.
    if (hWnd == nullptr || cx <= 0 || cy <= 0 || bits.size() < static_cast<size_t>(cx) * cy)
        return;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pvBits = nullptr;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HBITMAP hbmp = ::CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    if (hbmp == nullptr || pvBits == nullptr) {
        ::DeleteDC(hdc);
        return;
    }
    std::copy(bits.begin(), bits.begin() + static_cast<ptrdiff_t>(cx) * cy, static_cast<DWORD*>(pvBits));
    // The previous bitmap is selected back before the deletes, because a bitmap cannot be deleted
    // while a device context holds it.
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    RECT rect{};
    ::GetWindowRect(hWnd, &rect);
    // The window's present corner is passed as the target, so only its content and size change.
    POINT ptDst{rect.left, rect.top};
    SIZE size{cx, cy};
    POINT ptSrc{0, 0};
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(hWnd, nullptr, &ptDst, &size, hdc, &ptSrc, 0, &bf, ULW_ALPHA);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbmp);
    ::DeleteDC(hdc);
}

BOOL CVizoSmartDockingMarker::LoadMarkerImage(CVizoToolBarImages& images, UINT uiID, COLORREF clrTransparent)
{
    if (uiID == 0)
        return FALSE;
    images.SetMapTo3DColors(FALSE);
    if (!images.Load(uiID)) {
        images.Clear();
        return FALSE;
    }
    images.SetSingleImage(FALSE);
    images.SetTransparentColor(clrTransparent);
    return TRUE;
}

void CVizoSmartDockingMarker::DeleteShape()
{
    if (m_hrgnShape != nullptr)
        ::DeleteObject(m_hrgnShape);
    m_hrgnShape = nullptr;
}

// Chooses between the images set in the parameters and those of the current style. It also
// refreshes a window that already exists; on the first Create there is none yet, and Create does
// that part itself.
void CVizoSmartDockingMarker::InitImages(CVizoSmartDockingParams& params)
{
    m_Image.Clear();
    m_ImageHot.Clear();
    m_nImageInset = 0;
    const int nSlot = GetSlot(m_nMarker);
    UINT uiID = params.m_uiMarkerBmpResID[nSlot];
    UINT uiHotID = params.m_uiMarkerLightBmpResID[nSlot];
    const int nStyle = CVizoSmartDockingParams::GetMarkerStyle();
    // Decided for each slot, so one marker can have its own image while the others follow the
    // style.
    m_bDefaultImages = uiID == 0;
    if (m_bDefaultImages) {
        uiID = GetThemeImageID(nStyle, nSlot, FALSE);
        uiHotID = GetThemeImageID(nStyle, nSlot, TRUE);
        if (nStyle == 4)
            m_nImageInset = 3;
    }
    LoadMarkerImage(m_Image, uiID, params.m_clrTransparent);
    LoadMarkerImage(m_ImageHot, uiHotID, params.m_clrTransparent);
    // Recolouring applies only to images from the parameters, and only when both tones are set; -1
    // stands for unset.
    if (!m_bDefaultImages && params.m_clrToneSrc != static_cast<COLORREF>(-1) &&
        params.m_clrToneDest != static_cast<COLORREF>(-1))
        m_Image.MapTo3dColors(TRUE, params.m_clrToneSrc, params.m_clrToneDest);
    if (m_wndBmp.GetSafeHwnd() != nullptr) {
        m_wndBmp.AssignBitmap(m_Image.GetImageWell());
        if (!CVizoSmartDockingParams::IsAlphaMode())
            ::SetLayeredWindowAttributes(m_wndBmp.GetSafeHwnd(), params.m_clrTransparent, 0, LWA_COLORKEY);
    }
}

void CVizoSmartDockingMarker::Create(int nMarker, CWnd* pwndOwner)
{
    CVizoSmartDockingParams& params = CVizoSmartDockingParams::Get();
    m_nMarker = nMarker;
    InitImages(params);
    DeleteShape();
    // The marker keeps this region for hit tests and frees it itself. SetWindowRgn takes ownership
    // of the region it receives, so a separate one is built for the window further down.
    m_hrgnShape = CreateShapeFromImage(m_Image.GetImageWell(), params.m_clrTransparent);
    CRect rectShape;
    ::GetRgnBox(m_hrgnShape, &rectShape);
    m_nWidth = rectShape.Width();
    m_nHeight = rectShape.Height();
    if (m_nWidth <= 0 || m_nHeight <= 0)
        return; // no image: an empty marker that is never hit
    if (!m_wndBmp.Create(L"", WS_POPUP, CRect(0, 0, m_nWidth, m_nHeight), pwndOwner))
        return;
    m_wndBmp.AssignBitmap(m_Image.GetImageWell());
    m_wndBmp.SetFramed(m_bDefaultImages);
    m_wndBmp.SetVertical(nMarker == sdTop || nMarker == sdBottom);
    // The layered style must be set first, as both the colour key and UpdateLayered depend on it.
    m_wndBmp.ModifyStyleEx(0, WS_EX_LAYERED | WS_EX_TOPMOST);
    // Skipped in alpha mode, because UpdateLayeredWindow fails on a window that has been given
    // layered attributes.
    if (!CVizoSmartDockingParams::IsAlphaMode())
        ::SetLayeredWindowAttributes(m_wndBmp.GetSafeHwnd(), params.m_clrTransparent, 0, LWA_COLORKEY);
    m_bLayered = TRUE;
    // Keeps the non-key pixels only, also where layers are composed
    // without the colour key.
    ::SetWindowRgn(m_wndBmp.GetSafeHwnd(), CreateShapeFromImage(m_Image.GetImageWell(), params.m_clrTransparent),
                   FALSE);
    if (CVizoSmartDockingParams::IsAlphaMode())
        m_wndBmp.UpdateLayered();
}

// Only the window goes; the shape region stays until the next Create or the destructor.
void CVizoSmartDockingMarker::Destroy()
{
    if (m_wndBmp.GetSafeHwnd() != nullptr)
        m_wndBmp.DestroyWindow();
}

void CVizoSmartDockingMarker::Show(BOOL bShow)
{
    // Shown without activation, so that the window being dragged stays active.
    if (m_wndBmp.GetSafeHwnd() != nullptr)
        m_wndBmp.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// Puts an outer marker 16 pixels inside its edge of the host rectangle, centred along that edge.
// For a host of (0, 0, 800, 600) and a marker of 32 by 32, sdRight goes to x = 800 - 32 - 16 = 752
// and y = 300 - 16 = 284. Central markers are not moved here.
void CVizoSmartDockingMarker::AdjustPos(CRect rcHost)
{
    if (m_wndBmp.GetSafeHwnd() == nullptr)
        return;
    int x = 0;
    int y = 0;
    switch (m_nMarker) {
    case sdLeft:
        x = rcHost.left + 16;
        y = ((rcHost.top + rcHost.bottom) >> 1) - (m_nHeight >> 1);
        break;
    case sdRight:
        x = rcHost.right - m_nWidth - 16;
        y = ((rcHost.top + rcHost.bottom) >> 1) - (m_nHeight >> 1);
        break;
    case sdTop:
        x = ((rcHost.left + rcHost.right) >> 1) - (m_nWidth >> 1);
        y = rcHost.top + 16;
        break;
    case sdBottom:
        x = ((rcHost.left + rcHost.right) >> 1) - (m_nWidth >> 1);
        y = rcHost.bottom - m_nHeight - 16;
        break;
    default:
        return;
    }
    m_wndBmp.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVizoSmartDockingMarker::Highlight(BOOL bHiLite)
{
    bHiLite = bHiLite ? TRUE : FALSE;
    const BOOL bAlpha = CVizoSmartDockingParams::IsAlphaMode();
    // An unchanged state needs no new bitmap, but in alpha mode the picture is still pushed again.
    if (bHiLite == m_bHiLited) {
        if (bAlpha && m_wndBmp.GetSafeHwnd() != nullptr)
            m_wndBmp.UpdateLayered();
        return;
    }
    m_bHiLited = bHiLite;
    if (m_wndBmp.GetSafeHwnd() == nullptr)
        return;
    // Default images outside style 2 have no highlighted version, so their bitmap stays and only
    // the window's highlight flag changes. Elsewhere a missing hot image falls back to the normal
    // one.
    if (!(m_bDefaultImages && CVizoSmartDockingParams::GetMarkerStyle() != 2)) {
        const BOOL bHot = bHiLite && m_ImageHot.GetCount() > 0;
        m_wndBmp.AssignBitmap(bHot ? m_ImageHot.GetImageWell() : m_Image.GetImageWell());
    }
    m_wndBmp.Highlight(bHiLite);
}

// Takes a screen point. A hidden marker is never hit, and neither are the transparent parts of a
// visible one.
BOOL CVizoSmartDockingMarker::IsPtIn(CPoint point) const
{
    HWND hWnd = m_wndBmp.GetSafeHwnd();
    if (hWnd == nullptr || !::IsWindowVisible(hWnd) || m_hrgnShape == nullptr)
        return FALSE;
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    // The region is relative to the window's corner, so the point is shifted to match.
    point -= rect.TopLeft();
    if (m_bLayered)
        return ::PtInRegion(m_hrgnShape, point.x, point.y);
    // GetWindowRgn copies into a region that must already exist. It returns 0 for a window without
    // one, which counts as a miss.
    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    const BOOL bIn = ::GetWindowRgn(hWnd, hrgn) != 0 && ::PtInRegion(hrgn, point.x, point.y);
    ::DeleteObject(hrgn);
    return bIn;
}
