/*
 * Places, hit-tests and draws one marker within the central group's window. CreateInGroup works
 * out the marker's offset in the group's box and builds its region already moved there, so IsPtIn
 * and the outline can use the region directly in window coordinates. DrawInGroup paints at that
 * offset, either blending into the target bitmap's bits or drawing with a transparent colour and
 * adding outlines.
 */
#include "VizoSDCentralGroupMarker.h"

#include "VizoSDCentralGroup.h"
#include "VizoSmartDockingParams.h"
#include "VizoVisualManager.h"

#include <vector>

IMPLEMENT_DYNCREATE(CVizoSDCentralGroupMarker, CVizoSmartDockingMarker)

CVizoSDCentralGroupMarker::~CVizoSDCentralGroupMarker() = default;

void CVizoSDCentralGroupMarker::Highlight(BOOL bHiLite)
{
    bHiLite = bHiLite ? TRUE : FALSE;
    // Repeated calls with the same state end here, so the group is redrawn only on a real change.
    if (bHiLite == m_bHiLited)
        return;
    m_bHiLited = bHiLite;
    if (m_pCentralGroup != nullptr)
        m_pCentralGroup->GetWnd().Update();
}

BOOL CVizoSDCentralGroupMarker::IsPtIn(CPoint point) const
{
    if (!m_bEnabled || m_pCentralGroup == nullptr || m_hrgnShape == nullptr)
        return FALSE;
    HWND hWnd = m_pCentralGroup->GetWnd().GetSafeHwnd();
    // A hidden group is never hit where it last stood.
    if (hWnd == nullptr || !::IsWindowVisible(hWnd))
        return FALSE;
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    // From screen to window coordinates, in which the region is kept.
    point -= rect.TopLeft();
    return ::PtInRegion(m_hrgnShape, point.x, point.y);
}

void CVizoSDCentralGroupMarker::CreateInGroup(int nMarker, CVizoSDCentralGroup* pCentralGroup)
{
    CVizoSmartDockingParams& params = CVizoSmartDockingParams::Get();
    m_nMarker = nMarker;
    m_pCentralGroup = pCentralGroup;
    InitImages(params);
    // These sizes go into the shared parameters, and the group reads the margin from there after
    // creating its markers. Custom images and other styles keep the values already set.
    if (m_bDefaultImages) {
        switch (CVizoSmartDockingParams::GetMarkerStyle()) {
        case 1:
            params.m_nCentralGroupWidth = params.m_nCentralGroupHeight = 88;
            params.m_nCentralGroupMargin = 9;
            break;
        case 2:
            params.m_nCentralGroupWidth = params.m_nCentralGroupHeight = 110;
            params.m_nCentralGroupMargin = 5;
            break;
        case 3:
        case 4:
            params.m_nCentralGroupWidth = params.m_nCentralGroupHeight = 114;
            params.m_nCentralGroupMargin = 5;
            break;
        default:
            break;
        }
    }
    COLORREF clrBase = 0;
    // Defaults that stand when no visual manager is active.
    COLORREF clrBorder = ::GetSysColor(COLOR_BTNSHADOW);
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
        pManager->GetSmartDockingColors(clrBase, clrBorder);
    m_clrFrame = clrBorder;
    m_clrPen = clrBorder;
    m_clrPenHighlight = RGB(65, 112, 202);

    const SIZE sizeImage = m_Image.GetCount() > 0 ? m_Image.GetImageSize() : SIZE{0, 0};
    // The room left beside the image. In a group 88 wide, an image 29 wide gives c = 59: the left
    // marker starts at 0, the right one at 59 and ends at 88, and the middle ones start at 29.
    const int c = params.m_nCentralGroupWidth - sizeImage.cx;
    const int d = params.m_nCentralGroupHeight - sizeImage.cy;
    switch (nMarker) {
    case sdCLeft:
        m_nOffsetX = 0;
        m_nOffsetY = d / 2;
        break;
    case sdCRight:
        m_nOffsetX = c;
        m_nOffsetY = d / 2;
        break;
    case sdCTop:
        m_nOffsetX = c / 2;
        m_nOffsetY = 0;
        break;
    case sdCBottom:
        m_nOffsetX = c / 2;
        m_nOffsetY = d;
        break;
    default:
        m_nOffsetX = c / 2;
        m_nOffsetY = d / 2;
        break;
    }
    // The old region has to go first, as the next line overwrites its handle.
    DeleteShape();
    m_hrgnShape = CreateShapeFromImage(m_Image.GetImageWell(), params.m_clrTransparent);
    ::OffsetRgn(m_hrgnShape, m_nOffsetX, m_nOffsetY);
    CRect rectShape;
    ::GetRgnBox(m_hrgnShape, &rectShape);
    // Width and height are those of the shape, which can be smaller than the image when its edges
    // are transparent.
    m_nWidth = rectShape.Width();
    m_nHeight = rectShape.Height();
}

void CVizoSDCentralGroupMarker::DestroyShape()
{
    DeleteShape();
}

void CVizoSDCentralGroupMarker::DrawInGroup(CDC& dc, BOOL bAlpha)
{
    // Without hot images a highlighted marker falls back to the normal ones.
    CVizoToolBarImages& images = m_bHiLited && m_ImageHot.GetCount() > 0 ? m_ImageHot : m_Image;
    if (images.GetCount() == 0)
        return;
    const int nStyle = CVizoSmartDockingParams::GetMarkerStyle();
    int x = m_nOffsetX;
    int y = m_nOffsetY;
    // In these styles the four outer pictures are drawn 2 pixels nearer the centre. Only the
    // picture moves; the region used for hits keeps its offset.
    if (nStyle == 3 || nStyle == 4) {
        switch (m_nMarker) {
        case sdCLeft:
            x += 2;
            break;
        case sdCRight:
            x -= 2;
            break;
        case sdCTop:
            y += 2;
            break;
        case sdCBottom:
            y -= 2;
            break;
        default:
            break;
        }
    }
    const COLORREF clrKey = CVizoSmartDockingParams::Get().m_clrTransparent;
    if (bAlpha) {
        // The group window draws into a 32-bit section: blend into its bits.
        DIBSECTION ds{};
        HGDIOBJ hbmp = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_BITMAP);
        // GetObject fills a whole DIBSECTION only for a bitmap made as a section; for another kind
        // the size differs and nothing is drawn.
        if (hbmp == nullptr || ::GetObjectW(hbmp, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == nullptr)
            return;
        const int dcx = ds.dsBm.bmWidth;
        const int dcy = std::abs(ds.dsBm.bmHeight);
        // Blending works on a copy of the whole picture, written back afterwards, so a failed read
        // of the image leaves the target as it was. One DWORD per pixel holds only for a 32-bit
        // section.
        std::vector<DWORD> dst(static_cast<DWORD*>(ds.dsBm.bmBits),
                               static_cast<DWORD*>(ds.dsBm.bmBits) + static_cast<size_t>(dcx) * dcy);
        std::vector<DWORD> src;
        int scx = 0;
        int scy = 0;
        if (!ReadImageBits(images.GetImageWell(), clrKey, src, scx, scy))
            return;
        BlendBits(dst, dcx, dcy, src, scx, scy, x, y, m_bHiLited ? 255 : 192, m_nImageInset);
        std::copy(dst.begin(), dst.end(), static_cast<DWORD*>(ds.dsBm.bmBits));
        return;
    }
    const SIZE size = images.GetImageSize();
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    // A bitmap can be selected into only one DC at a time, so the old one is put back below before
    // dcMem goes.
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), images.GetImageWell());
    CVizoToolBarImages::TransparentDraw(dc.GetSafeHdc(), x, y, size.cx, size.cy, dcMem.GetSafeHdc(), 0, 0, clrKey);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
    // Outlines are for the default images in styles 0 and 1; all else is finished with the
    // picture.
    if (!m_bDefaultImages || (nStyle != 0 && nStyle != 1) || m_hrgnShape == nullptr)
        return;
    // Three sides outlined, the side facing the centre left open and
    // stopped 7 pixels short of it.
    CRect rect;
    ::GetRgnBox(m_hrgnShape, &rect);
    switch (m_nMarker) {
    case sdCLeft:
        // A left marker with a box from 0 to 29 is outlined only up to 22.
        rect.right -= 7;
        break;
    case sdCRight:
        rect.left += 7;
        break;
    case sdCTop:
        rect.bottom -= 7;
        break;
    case sdCBottom:
        rect.top += 7;
        break;
    default:
        break;
    }
    const COLORREF clr = m_bHiLited ? m_clrPenHighlight : m_clrPen;
    // Each of the four tests leaves out the side that faces the centre: the right marker has no
    // left line, the top one no bottom line. The centre marker passes all four and gets a full
    // frame.
    if (m_nMarker != sdCRight)
        dc.FillSolidRect(rect.left, rect.top, 1, rect.Height(), clr);
    if (m_nMarker != sdCLeft)
        dc.FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clr);
    if (m_nMarker != sdCBottom)
        dc.FillSolidRect(rect.left, rect.top, rect.Width(), 1, clr);
    if (m_nMarker != sdCTop)
        dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clr);
    if (nStyle != 1)
        return;
    CRect rectInner = rect;
    // Moves inside the outline just drawn, so the two lighter lines do not cover it.
    rectInner.DeflateRect(1, 1);
    // The top and bottom markers get the two lines down their left edge; the left, right and
    // centre ones get them along the top.
    if (m_nMarker == sdCTop || m_nMarker == sdCBottom) {
        dc.FillSolidRect(rectInner.left, rectInner.top, 1, rectInner.Height(), RGB(198, 198, 198));
        dc.FillSolidRect(rectInner.left + 1, rectInner.top, 1, rectInner.Height(), RGB(206, 206, 206));
    } else {
        dc.FillSolidRect(rectInner.left, rectInner.top, rectInner.Width(), 1, RGB(198, 198, 198));
        dc.FillSolidRect(rectInner.left, rectInner.top + 1, rectInner.Width(), 1, RGB(206, 206, 206));
    }
}
