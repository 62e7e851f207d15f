#include "VizoPlannerClockIcons.h"

#include "VizoBitmapColorOps.h"
#include "VizoGlobalData.h"
#include "VizoToolBarImages.h"
#include "VizoToolkitStartUp.h"
#include "toolkit_resource.h"

#include "Bitmap.h"
#include "DC.h"
#include "Resources.h"

IMPLEMENT_DYNCREATE(CVizoPlannerClockIcons, CObject)

int CVizoPlannerClockIcons::GetPictureIndex(int nHour, int nMinute)
{
    if (nHour < 0 || nHour > 23 || nMinute < 0 || nMinute > 59)
        return -1;
    return nMinute / 5 + nHour * 12;
}

CVizoPlannerClockIcons::XPicture CVizoPlannerClockIcons::GetPictureParts(int nPicture)
{
    const int i = nPicture / 12, g = nPicture % 12;
    // From the 25th minute on the hour hand stands half-way to the next hour.
    return {2 * i + (g > 4 ? 1 : 0), i > 11 ? g + 12 : g, i < 12 ? kRopMorning : kRopAfternoon};
}

namespace {

// A strip bitmap with its size; deleted with the holder.
struct CClockStrip {
    explicit CClockStrip(UINT nID)
        : hbm(::LoadBitmapW(VIZOGetToolkitResourceModule(), MAKEINTRESOURCE(nID)))
    {
        if (hbm)
            ::GetObjectW(hbm, sizeof bm, &bm);
    }
    ~CClockStrip()
    {
        if (hbm)
            ::DeleteObject(hbm);
    }
    CClockStrip(const CClockStrip&) = delete;
    CClockStrip& operator=(const CClockStrip&) = delete;
    HBITMAP hbm;
    BITMAP bm = {};
};

} // namespace

BOOL CVizoPlannerClockIcons::Initialize()
{
    if (m_bInitialized)
        return TRUE;
    CClockStrip faces(IDB_VIZO_PLANNER_CLOCK_FACES);
    if (faces.hbm == nullptr || faces.bm.bmWidth < kFaces)
        return FALSE;
    int w = faces.bm.bmWidth / kFaces, h = faces.bm.bmHeight;
    CClockStrip hands(IDB_VIZO_PLANNER_CLOCK_HANDS);
    if (hands.hbm == nullptr || hands.bm.bmWidth < kHands * w || hands.bm.bmHeight < h)
        return FALSE;

    // All 288 pictures side by side. A 24-bit section (not a copy of the
    // screen's format) so that scaling below takes its alpha from white.
    HBITMAP hbmDay = VIZOCreateDib(kPictures * w, h, 24, nullptr);
    if (hbmDay == nullptr)
        return FALSE;
    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdcDay = ::CreateCompatibleDC(hdcScreen), hdcFaces = ::CreateCompatibleDC(hdcScreen),
        hdcHands = ::CreateCompatibleDC(hdcScreen);
    HGDIOBJ oldDay = ::SelectObject(hdcDay, hbmDay), oldFaces = ::SelectObject(hdcFaces, faces.hbm),
            oldHands = ::SelectObject(hdcHands, hands.hbm);
    // Monochrome sources: set bits white, clear bits black.
    ::SetTextColor(hdcDay, RGB(0, 0, 0));
    ::SetBkColor(hdcDay, RGB(255, 255, 255));
    for (int n = 0; n < kPictures; n++) {
        const XPicture parts = GetPictureParts(n);
        const int x = n * w;
        ::BitBlt(hdcDay, x, 0, w, h, hdcFaces, parts.nFace * w, 0, SRCCOPY);
        ::BitBlt(hdcDay, x, 0, w, h, hdcHands, parts.nHand * w, 0, parts.dwRop);
    }
    ::SelectObject(hdcHands, oldHands);
    ::SelectObject(hdcFaces, oldFaces);
    ::SelectObject(hdcDay, oldDay);
    ::DeleteDC(hdcHands);
    ::DeleteDC(hdcFaces);
    ::DeleteDC(hdcDay);
    ::ReleaseDC(nullptr, hdcScreen);

    m_Images.DeleteImageList();
    const double dblScale = VIZOGetDPIScale();
    if (m_bScaleByDPI && dblScale != 1.0) {
        CVizoToolBarImages strip;
        strip.SetTransparentColor(RGB(255, 255, 255));
        if (strip.AttachBitmap(CVizoToolBarImages::CopyBitmap(hbmDay), CSize(w, h))) {
            if (strip.GetBitsPerPixel() < 32)
                strip.ConvertTo32Bits(RGB(255, 255, 255));
            strip.SmoothResize(dblScale);
            if (strip.ExportToImageList(m_Images)) {
                const SIZE size = strip.GetImageSize();
                w = size.cx;
                h = size.cy;
            }
        }
    }
    m_sizeIcon = CSize(w, h);
    if (m_Images.GetSafeHandle() == nullptr && m_Images.Create(w, h, ILC_COLOR24 | ILC_MASK, kPictures, 0)) {
        CBitmap bmp;
        bmp.Attach(hbmDay);
        m_Images.Add(&bmp, RGB(255, 255, 255));
        hbmDay = static_cast<HBITMAP>(bmp.Detach());
    }
    ::DeleteObject(hbmDay);
    m_bInitialized = TRUE;
    return TRUE;
}

CSize CVizoPlannerClockIcons::GetIconSize()
{
    Initialize();
    return m_sizeIcon;
}

void CVizoPlannerClockIcons::DrawIcon(CDC* pDC, CPoint pt, int nHour, int nMinute)
{
    Initialize();
    const int n = GetPictureIndex(nHour, nMinute);
    if (pDC == nullptr || n < 0 || n >= m_Images.GetImageCount())
        return;
    m_Images.Draw(pDC, n, pt, ILD_NORMAL);
}

void CVizoPlannerClockIcons::DrawIcon(CDC* pDC, CPoint pt, const COleDateTime& time)
{
    Initialize();
    if (m_Images.GetSafeHandle() == nullptr || pDC == nullptr)
        return;
    DrawIcon(pDC, pt, time.GetHour(), time.GetMinute());
}
