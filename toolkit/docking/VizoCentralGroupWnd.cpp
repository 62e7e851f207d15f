/*
 * Paints the smart-docking central group, a background with the enabled markers over it, by one of
 * two routes. In alpha mode Update draws into a 32-bit DIB and pushes the pixels to the layered
 * window, while OnPaint draws nothing. Otherwise Update forces a repaint and OnPaint draws through
 * a memory bitmap. Both routes meet in DrawGroup. The colours start at -1, so InitColors has to
 * run before the first drawing and again after a change of colours.
 */
#include "VizoCentralGroupWnd.h"

#include "VizoSDCentralGroup.h"
#include "VizoSmartDockingParams.h"
#include "VizoVisualManager.h"

#include <vector>

BEGIN_MESSAGE_MAP(CVizoCentralGroupWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Turns a COLORREF (0x00BBGGRR) into an opaque DIB pixel (0xAARRGGBB), which swaps red and blue:
// RGB(65, 112, 202) becomes 0xFF4170CA.
DWORD CentralGroupOpaque(COLORREF clr)
{
    return 0xFF000000u | (static_cast<DWORD>(GetRValue(clr)) << 16) | (static_cast<DWORD>(GetGValue(clr)) << 8) |
           GetBValue(clr);
}

} // namespace

CVizoCentralGroupWnd::~CVizoCentralGroupWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CVizoCentralGroupWnd::InitColors()
{
    const CVizoSmartDockingParams& params = CVizoSmartDockingParams::Get();
    COLORREF clrBase = ::GetSysColor(COLOR_BTNFACE);
    COLORREF clrBorder = ::GetSysColor(COLOR_BTNSHADOW);
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
        pManager->GetSmartDockingColors(clrBase, clrBorder);
    const int nStyle = CVizoSmartDockingParams::GetMarkerStyle();
    // White replaces the system or visual manager fill here, but a fill set in the parameters
    // still wins below.
    if (nStyle == 3 || nStyle == 4)
        clrBase = RGB(255, 255, 255);
    m_clrFill = params.m_clrBaseBackground != static_cast<COLORREF>(-1) ? params.m_clrBaseBackground : clrBase;
    m_clrBorder = params.m_clrBaseBorder != static_cast<COLORREF>(-1) ? params.m_clrBaseBorder : clrBorder;
    m_bmpBack.DeleteObject(); // new colours or a new group: drawn again
}

void CVizoCentralGroupWnd::Update()
{
    if (GetSafeHwnd() == nullptr || m_pCentralGroup == nullptr)
        return;
    // RDW_UPDATENOW makes OnPaint run before this call returns, so a highlight change shows at
    // once during a drag.
    if (!CVizoSmartDockingParams::IsAlphaMode()) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return;
    }
    CRect rect;
    GetClientRect(&rect);
    const int cx = rect.Width();
    const int cy = rect.Height();
    if (cx <= 0 || cy <= 0)
        return;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // The negative height makes the DIB top-down, so pixel (x, y) lies at index y * cx + x, as
    // DrawGroup expects.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pvBits = nullptr;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HBITMAP hbmp = ::CreateDIBSection(dc.GetSafeHdc(), &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    if (hbmp == nullptr || pvBits == nullptr)
        return;
    std::fill_n(static_cast<DWORD*>(pvBits), static_cast<size_t>(cx) * cy, 0u);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
    DrawGroup(dc, TRUE);
    // The pixels are copied out before the bitmap is deleted, because pvBits dies with it.
    std::vector<DWORD> bits(static_cast<DWORD*>(pvBits), static_cast<DWORD*>(pvBits) + static_cast<size_t>(cx) * cy);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hbmp);
    CVizoSmartDockingMarker::PushLayered(m_hWnd, bits, cx, cy);
}

// With bAlpha set, dc must hold a 32-bit top-down DIB section of the client size, since its bits
// are addressed directly. Without it, dc can be an ordinary memory DC.
void CVizoCentralGroupWnd::DrawGroup(CDC& dc, BOOL bAlpha)
{
    if (m_pCentralGroup == nullptr)
        return;
    CVizoSDCentralGroup& group = *m_pCentralGroup;
    const CVizoSmartDockingParams& params = CVizoSmartDockingParams::Get();
    CRect rectClient;
    GetClientRect(&rectClient);
    const int cx = rectClient.Width();
    const int cy = rectClient.Height();
    if (!bAlpha)
        dc.FillSolidRect(&rectClient, params.m_clrTransparent);
    CVizoToolBarImages& background = group.m_Image;
    const BOOL bThemeImages = group.m_lstMarkers[0].IsDefaultImages();
    const COLORREF clrOutline =
        group.m_bMiddleIsOn && bThemeImages ? RGB(65, 112, 202) : m_clrBorder;
    if (bAlpha) {
        DIBSECTION ds{};
        HGDIOBJ hbmp = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_BITMAP);
        // GetObject fills a whole DIBSECTION only for a DIB section. For another kind of bitmap
        // there are no bits to address and nothing is drawn, markers included.
        if (hbmp == nullptr || ::GetObjectW(hbmp, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == nullptr)
            return;
        DWORD* pBits = static_cast<DWORD*>(ds.dsBm.bmBits);
        std::vector<DWORD> dst(pBits, pBits + static_cast<size_t>(cx) * cy);
        std::vector<DWORD> src;
        int scx = 0;
        int scy = 0;
        if (background.GetCount() > 0 &&
            CVizoSmartDockingMarker::ReadImageBits(background.GetImageWell(), params.m_clrTransparent, src, scx, scy)) {
            // The image is centred: 80 pixels wide in a window of 100, it starts at x = 10.
            CVizoSmartDockingMarker::BlendBits(dst, cx, cy, src, scx, scy, (cx - scx) / 2, (cy - scy) / 2, 192);
        } else if (group.m_hrgnShape != nullptr) {
            const DWORD fill = CentralGroupOpaque(m_clrFill);
            const DWORD outline = CentralGroupOpaque(clrOutline);
            auto in = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < cx && y < cy && ::PtInRegion(group.m_hrgnShape, x, y);
            };
            // A region pixel becomes outline when one of its four neighbours lies outside, which
            // gives a frame one pixel wide. Points beyond the client area count as outside, so a
            // shape that touches the window edge is framed there too.
            for (int y = 0; y < cy; ++y)
                for (int x = 0; x < cx; ++x)
                    if (in(x, y))
                        dst[static_cast<size_t>(y) * cx + x] =
                            in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1) ? fill : outline;
        }
        std::copy(dst.begin(), dst.end(), pBits);
    } else {
        const CSize size(cx, cy);
        // The cache is rebuilt when it is missing or when the size or outline colour has changed.
        // The fill colour is not compared: a new fill takes effect because InitColors deletes the
        // bitmap.
        if (m_bmpBack.GetSafeHandle() == nullptr || m_sizeBack != size || m_clrBackOutline != clrOutline) {
            m_bmpBack.DeleteObject();
            CDC dcBack;
            if (cx > 0 && cy > 0 && dcBack.CreateCompatibleDC(&dc) &&
                m_bmpBack.CreateCompatibleBitmap(&dc, cx, cy)) {
                CBitmap* pOld = dcBack.SelectObject(&m_bmpBack);
                dcBack.FillSolidRect(&rectClient, params.m_clrTransparent);
                DrawBackground(dcBack, clrOutline);
                dcBack.SelectObject(pOld);
                m_sizeBack = size;
                m_clrBackOutline = clrOutline;
            }
        }
        if (m_bmpBack.GetSafeHandle() != nullptr) {
            CDC dcBack;
            dcBack.CreateCompatibleDC(&dc);
            CBitmap* pOld = dcBack.SelectObject(&m_bmpBack);
            dc.BitBlt(0, 0, cx, cy, &dcBack, 0, 0, SRCCOPY);
            dcBack.SelectObject(pOld);
        } else {
            // Reached when the cached bitmap could not be made; the background is then drawn
            // directly, and the next call tries to build the cache again.
            DrawBackground(dc, clrOutline);
        }
    }
    for (int i = 0; i < 5; ++i) {
        CVizoSDCentralGroupMarker& marker = group.m_lstMarkers[i];
        if (marker.IsEnabled())
            marker.DrawInGroup(dc, bAlpha);
    }
}

// Draws the image if there is one, else the region. m_pCentralGroup must not be null; DrawGroup
// checks it before calling.
void CVizoCentralGroupWnd::DrawBackground(CDC& dc, COLORREF clrOutline)
{
    CVizoSDCentralGroup& group = *m_pCentralGroup;
    CVizoToolBarImages& background = group.m_Image;
    const COLORREF clrKey = CVizoSmartDockingParams::Get().m_clrTransparent;
    CRect rectClient;
    GetClientRect(&rectClient);
    if (background.GetCount() > 0) {
        const SIZE size = background.GetImageSize();
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dc);
        HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), background.GetImageWell());
        CVizoToolBarImages::TransparentDraw(dc.GetSafeHdc(), (rectClient.Width() - size.cx) / 2,
                                            (rectClient.Height() - size.cy) / 2, size.cx, size.cy,
                                            dcMem.GetSafeHdc(), 0, 0, clrKey);
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
    } else if (group.m_hrgnShape != nullptr) {
        CBrush brFill(m_clrFill);
        CBrush brOutline(clrOutline);
        ::FillRgn(dc.GetSafeHdc(), group.m_hrgnShape, static_cast<HBRUSH>(brFill.GetSafeHandle()));
        ::FrameRgn(dc.GetSafeHdc(), group.m_hrgnShape, static_cast<HBRUSH>(brOutline.GetSafeHandle()), 1, 1);
    }
}

void CVizoCentralGroupWnd::OnPaint()
{
    // The CPaintDC comes before the alpha test because its BeginPaint validates the window.
    // Returning without it would bring WM_PAINT back again and again.
    CPaintDC dc(this);
    if (CVizoSmartDockingParams::IsAlphaMode())
        return;
    CRect rect;
    GetClientRect(&rect);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, rect.Width(), rect.Height());
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    DrawGroup(dcMem, FALSE);
    dc.BitBlt(0, 0, rect.Width(), rect.Height(), &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOld);
}

BOOL CVizoCentralGroupWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Claiming the erase avoids flicker; OnPaint covers the whole client area in opaque mode.
    return TRUE;
}
