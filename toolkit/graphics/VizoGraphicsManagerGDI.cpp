// The GDI back end: lifecycle, pens, lines, outlines, arcs, geometry
// outlines, text and regions. Fills, gradients and images are in
// VizoGraphicsManagerGDIFills.cpp.
#include "VizoGraphicsManagerGDI.h"
#include "VizoGraphicsManagerGDIShared.h"

#include "VizoBrush.h"
#include "VizoComplexGeometry.h"
#include "VizoDrawManager.h"
#include "VizoDrawingHelpers.h"
#include "VizoGeometry.h"
#include "VizoGeometryMath.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsBackEnds.h"
#include "VizoImage.h"
#include "VizoMemDC.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"
#include "VizoToolBarImages.h"

#include "AfxWin.h"
#include "WinGdi.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// Draws lines, outlines, arcs, text and clip regions with GDI calls on the DC of the current
// drawing pass. BindDC records a DC and its target rectangle, BeginDraw picks the DC to draw on
// (the bound one, a memory DC over it, or one with a private bitmap), and EndDraw drops the clip
// and releases what BeginDraw built. Pens, brushes, fonts and regions are made on first use and
// cached on the brush, text format or geometry, tagged with the manager that owns them. Shapes end
// up at the draw manager for antialiasing, at GDI calls with a selected pen, or as a framed
// region.
IMPLEMENT_DYNCREATE(CVizoGraphicsManagerGDI, CVizoGraphicsManager)

namespace {
// Shared by the whole process: switching it through one manager changes what IsTransparencyEnabled
// reports for the others too.
BOOL g_bTransparency = FALSE;
} // namespace

namespace vizo_gdi {

// An MFC CDC can hold two handles, m_hDC for output and m_hAttribDC for queries, and they can
// differ, as in print preview. Selecting the object into both keeps text measured on the attribute
// DC in step with text drawn on the output DC. A null object changes neither handle.
CSelectBoth::CSelectBoth(CDC& dc, HGDIOBJ object) : m_dc(dc)
{
    if (!object)
        return;
    m_old = ::SelectObject(dc.m_hDC, object);
    // Both members often name the same DC. Selecting twice there would save the new object as the
    // old one, and the destructor would then leave it selected.
    if (dc.m_hAttribDC && dc.m_hAttribDC != dc.m_hDC)
        m_oldAttrib = ::SelectObject(dc.m_hAttribDC, object);
}

// Puts the earlier objects back at the end of the scope. A pen or font has to be out of the DC
// before it is deleted, so the brush or format must not be destroyed while this object lives.
CSelectBoth::~CSelectBoth()
{
    if (m_old)
        ::SelectObject(m_dc.m_hDC, m_old);
    if (m_oldAttrib)
        ::SelectObject(m_dc.m_hAttribDC, m_oldAttrib);
}

// With an opaque background GDI paints the gaps of a dashed pen in the background colour.
// Transparent mode leaves the gaps untouched; for a solid or missing stroke style the DC is not
// changed.
CDashBackground::CDashBackground(CDC& dc, const CVizoStrokeStyle* pStrokeStyle) : m_dc(dc)
{
    if (pStrokeStyle && pStrokeStyle->GetDashStyle() != CVizoStrokeStyle::DashSolid)
        m_nOld = ::SetBkMode(dc.m_hDC, TRANSPARENT);
}

CDashBackground::~CDashBackground()
{
    // SetBkMode returns 0 on failure, and the real modes are 1 and 2, so 0 can stand for nothing
    // to restore.
    if (m_nOld)
        ::SetBkMode(m_dc.m_hDC, m_nOld);
}

// Applies one clip change to both handles of the DC. A null region with RGN_COPY removes the clip,
// which ReleaseClipArea relies on. GDI works on a copy of the region, so hrgn still belongs to the
// caller and may be deleted right afterwards.
void SelectClipBoth(CDC& dc, HRGN hrgn, int mode)
{
    ::ExtSelectClipRgn(dc.m_hDC, hrgn, mode);
    if (dc.m_hAttribDC && dc.m_hAttribDC != dc.m_hDC)
        ::ExtSelectClipRgn(dc.m_hAttribDC, hrgn, mode);
}

// Cuts a segment to the square from -32768 to 32768 on both axes and changes the two points in
// place. FALSE means that no part lies inside; the points are then left as they were.
BOOL ClipSegment(POINT& a, POINT& b)
{
    constexpr double kBox = 32768;
    if (std::abs(a.x) <= kBox && std::abs(a.y) <= kBox && std::abs(b.x) <= kBox && std::abs(b.y) <= kBox)
        return TRUE;
    // Liang-Barsky against the box.
    const double x0 = a.x, y0 = a.y, dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    // The visible part runs from t0 to t1 along the segment, 0 being a and 1 being b. For (0,0) to
    // (100000,50000) the right side gives t = 32768 / 100000 = 0.32768 and the bottom side
    // 0.65536, so t1 becomes 0.32768 and b ends at (32768,16384). The differences are taken as
    // doubles because two distant LONG values could overflow.
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 + kBox, kBox - x0, y0 + kBox, kBox - y0};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so it has no crossing and the division would
        // fail. It is either wholly beyond the side (q below 0) or not limited by it.
        if (p[i] == 0) {
            if (q[i] < 0)
                return FALSE;
            continue;
        }
        // A negative p means the segment enters through this side, which can raise t0; a positive
        // p means it leaves, which can lower t1. Once t0 passes t1 it leaves before it enters, so
        // it misses the box.
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return FALSE;
    }
    a = POINT{static_cast<LONG>(std::lround(x0 + t0 * dx)), static_cast<LONG>(std::lround(y0 + t0 * dy))};
    b = POINT{static_cast<LONG>(std::lround(x0 + t1 * dx)), static_cast<LONG>(std::lround(y0 + t1 * dy))};
    return TRUE;
}

// Takes its points by value, so clipping does not alter the caller's copies. A segment wholly
// outside the box is dropped.
void DrawSegment(CDC& dc, POINT a, POINT b)
{
    if (!ClipSegment(a, b))
        return;
    ::MoveToEx(dc.m_hDC, a.x, a.y, nullptr);
    ::LineTo(dc.m_hDC, b.x, b.y);
}

} // namespace vizo_gdi

using namespace vizo_gdi;

// ---- construction and lifecycle -------------------------------------------------

CVizoGraphicsManagerGDI::CVizoGraphicsManagerGDI(CDC* pDC, BOOL bDoubleBuffering, CVizoGraphicsCreateParams* /*pParams*/)
{
    m_nType = 1;
    m_bAlphaFill = FALSE;
    // Calls made during construction reach this class's BindDC and BeginDraw, not an override in a
    // derived class. Given a DC, the new manager therefore tries to open its first pass here.
    BindDC(pDC, bDoubleBuffering);
    if (m_pBoundDC)
        BeginDraw();
}

CVizoGraphicsManagerGDI::CVizoGraphicsManagerGDI(const CVizoRect& rect, CVizoImage* pImageDest)
    : CVizoGraphicsManager(rect, pImageDest)
{
    // No pass is opened here. CreateOffScreenManager first sets the parent and the copied
    // settings, because BeginDraw reads the parent's pixels.
    m_bOffScreen = TRUE;
    m_nType = 1;
    m_bAlphaFill = FALSE;
}

// EndDraw runs first so that the clip, the draw manager and a pending off-screen picture are dealt
// with while their DC still exists. The cached resources and any leftover bitmap follow.
CVizoGraphicsManagerGDI::~CVizoGraphicsManagerGDI()
{
    EndDraw();
    DestroyAllResources(FALSE);
    FreeOffScreen();
}

// Drops the private DC and bitmap without delivering the picture. BeginDraw uses it to start
// afresh and to undo a half-finished setup, so either member may be null.
void CVizoGraphicsManagerGDI::FreeOffScreen()
{
    if (m_pOffScreenDC) {
        // GDI does not delete a bitmap that is still selected into a DC, so the earlier bitmap
        // goes back in before the DC and the bitmap are released.
        if (m_hPrevBitmap)
            ::SelectObject(m_pOffScreenDC->m_hDC, m_hPrevBitmap);
        m_hPrevBitmap = nullptr;
        m_pOffScreenDC->DeleteDC();
        m_pOffScreenDC.reset();
    }
    if (m_hOffScreenBitmap) {
        ::DeleteObject(m_hOffScreenBitmap);
        m_hOffScreenBitmap = nullptr;
    }
}

BOOL CVizoGraphicsManagerGDI::EnableTransparency(BOOL bEnable)
{
    g_bTransparency = bEnable;
    return g_bTransparency;
}

BOOL CVizoGraphicsManagerGDI::IsTransparencyEnabled() { return g_bTransparency; }

CVizoGraphicsManagerGDI::CShadowPass::CShadowPass(CVizoGraphicsManagerGDI& gm, const CVizoBrush* pBrush)
    : m_gm(gm), m_pBrush(pBrush)
{
    // Drawing methods call each other, so the depth counter lets just the outermost call move the
    // output. When DrawArcBetweenPoints calls DrawArc, the inner pass sees depth 2, keeps the
    // brush it was given and does not add the offset a second time. The counter goes up even if
    // the method returns here.
    if (++m_gm.m_nShadowDepth != 1 || !m_gm.m_bIsShadowMode || !m_gm.m_pTargetDC)
        return;
    if (pBrush)
        m_pBrush = &m_gm.m_brShadow;
    // Moving the viewport origin shifts what is drawn without touching coordinates: an offset of
    // (3,3) puts a point meant for (10,10) at (13,13) in device pixels. The previous origin is
    // kept in m_ptOld for the destructor.
    const int dx = GdiRound(m_gm.m_ptShadowOffset.x), dy = GdiRound(m_gm.m_ptShadowOffset.y);
    ::OffsetViewportOrgEx(m_gm.m_pTargetDC->m_hDC, dx, dy, &m_ptOld);
    m_bShifted = TRUE;
}

CVizoGraphicsManagerGDI::CShadowPass::~CShadowPass()
{
    if (m_bShifted && m_gm.m_pTargetDC)
        ::SetViewportOrgEx(m_gm.m_pTargetDC->m_hDC, m_ptOld.x, m_ptOld.y, nullptr);
    // The constructor counted this pass even when it shifted nothing, so the decrement stands
    // outside the condition.
    --m_gm.m_nShadowDepth;
}

// Tells whether a shape may go to the draw manager, which the callers otherwise replace with plain
// GDI calls. It limits the extent, not the position: 30000 to 40000 passes with 10000, while 0 to
// 20000 fails. NaN and infinite coordinates fail as well.
BOOL CVizoGraphicsManagerGDI::FitsDrawManager(double left, double top, double right, double bottom)
{
    constexpr double kLimit = 16384;
    return std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom) &&
           std::fabs(right - left) <= kLimit && std::fabs(bottom - top) <= kLimit;
}

CVizoGraphicsManager* CVizoGraphicsManagerGDI::CreateOffScreenManager(const CVizoRect& rect, CVizoImage* pImageDest)
{
    if (!m_pBoundDC || rect.IsRectEmpty())
        return nullptr;
    // The caller receives the new object and has to delete it. It also has to go before this
    // manager does, since it keeps a plain pointer to it as its parent.
    auto* pManager = new CVizoGraphicsManagerGDI(rect, pImageDest);
    pManager->m_nSupportedFeatures = m_nSupportedFeatures;
    pManager->m_bAntialiasing = m_bAntialiasing;
    pManager->m_bAlphaFill = m_bAlphaFill;
    // Must be set before BeginDraw, which copies the parent's pixels as the starting background,
    // and CreateBrush later passes its requests on to this parent.
    pManager->m_pParentManager = this;
    pManager->BeginDraw();
    return pManager;
}

void CVizoGraphicsManagerGDI::BindDCRect(CDC* pDC, const CVizoRect& /*rect*/) { BindDC(pDC, TRUE); }

void CVizoGraphicsManagerGDI::BindDC(CDC* pDC, BOOL bDoubleBuffering)
{
    // An off-screen manager draws on its own bitmap, so a request to bind a DC is ignored.
    if (m_bOffScreen)
        return;
    m_pBoundDC = pDC;
    // Cleared before the early return, so a null DC cannot leave buffering switched on from an
    // earlier binding.
    m_bDoubleBuffering = FALSE;
    if (!pDC || !pDC->GetSafeHdc())
        return;
    HWND hwnd = ::WindowFromDC(pDC->GetSafeHdc());
    CWnd* pWnd = hwnd ? CWnd::FromHandle(hwnd) : nullptr;
    // Buffering needs a window behind the DC, because BeginDraw hands that window to the memory
    // DC. Memory and printer DCs are drawn on directly, whatever the caller asked for.
    m_bDoubleBuffering = bDoubleBuffering && pWnd && pWnd->GetSafeHwnd() && !pDC->IsPrinting();

    // The target rectangle: the window's client area, the printable page, or
    // what a memory DC shows, so that Clear has an area everywhere.
    CRect rect;
    if (pWnd && pWnd->GetSafeHwnd() && !pDC->IsPrinting())
        pWnd->GetClientRect(&rect);
    else
        ::GetClipBox(pDC->GetSafeHdc(), &rect);
    m_rectTarget = CVizoRect(rect);
}

// Opens a pass, which lasts until EndDraw. An existing draw manager marks an open pass: a second
// call then keeps it and returns TRUE for an off-screen manager but FALSE for a bound one. On
// failure no draw manager is made, so the pass stays closed.
BOOL CVizoGraphicsManagerGDI::BeginDraw()
{
    m_bAxisLines = TRUE;
    // An off-screen manager is created drawing; asking again keeps the pass,
    // as on the other back ends.
    if (m_pDrawManager)
        return m_bOffScreen && m_pOffScreenDC != nullptr;
    if (m_bOffScreen) {
        const int cx = GdiTrunc(m_rectTarget.Width());
        const int cy = GdiTrunc(m_rectTarget.Height());
        // GDI cannot make a bitmap without pixels, so a target less than one pixel wide or high
        // gives no pass.
        if (cx < 1 || cy < 1)
            return FALSE;
        FreeOffScreen();
        m_pOffScreenDC = std::make_unique<CDC>();
        if (!m_pOffScreenDC->CreateCompatibleDC(nullptr)) {
            m_pOffScreenDC.reset();
            return FALSE;
        }
        m_hOffScreenBitmap = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), nullptr);
        if (!m_hOffScreenBitmap) {
            FreeOffScreen();
            return FALSE;
        }
        // The DC's original bitmap is remembered because it has to be selected back before ours
        // can be used elsewhere or deleted.
        m_hPrevBitmap = ::SelectObject(m_pOffScreenDC->m_hDC, m_hOffScreenBitmap);
        const RECT all{0, 0, cx, cy};
        HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
        ::FillRect(m_pOffScreenDC->m_hDC, &all, white);
        ::DeleteObject(white);
        // The white fill remains as background when the parent is not a GDI manager or has no pass
        // open. Otherwise the parent's pixels under the target rectangle are copied to (0,0), so
        // later drawing lands on what is already there.
        auto* pParent = dynamic_cast<CVizoGraphicsManagerGDI*>(m_pParentManager);
        if (pParent && pParent->m_pTargetDC)
            ::BitBlt(m_pOffScreenDC->m_hDC, 0, 0, cx, cy, pParent->m_pTargetDC->m_hDC, GdiTrunc(m_rectTarget.left),
                     GdiTrunc(m_rectTarget.top), SRCCOPY);
        m_pTargetDC = m_pOffScreenDC.get();
    } else {
        if (!m_pBoundDC)
            return FALSE;
        m_pTargetDC = m_pBoundDC;
        // With buffering, drawing goes to the memory DC, and m_pTargetDC points into m_pMemDC.
        // That pointer is good only as long as m_pMemDC lives, which is why EndDraw clears both.
        if (m_bDoubleBuffering) {
            HWND hwnd = ::WindowFromDC(m_pBoundDC->GetSafeHdc());
            m_pMemDC = std::make_unique<CVizoMemDC>(*m_pBoundDC, CWnd::FromHandle(hwnd), 0, m_dblDPIScale);
            m_pTargetDC = &m_pMemDC->GetDC();
        }
    }
    m_pDrawManager = std::make_unique<CVizoDrawManager>(*m_pTargetDC);
    return TRUE;
}

// Closes the pass, and the order matters: the clip is released while m_pTargetDC is still set, and
// the draw manager goes before the memory DC it was built on. With no pass open the steps find
// null members and do nothing, so the destructor can call it again.
void CVizoGraphicsManagerGDI::EndDraw()
{
    ReleaseClipArea();
    m_pDrawManager.reset();
    m_pMemDC.reset();
    if (m_pOffScreenDC && m_hPrevBitmap) {
        ::SelectObject(m_pOffScreenDC->m_hDC, m_hPrevBitmap);
        m_hPrevBitmap = nullptr;
    }
    // The DC is gone before the pixels are handed on, because a bitmap selected into a DC cannot
    // be used freely elsewhere. Without a destination image the picture is simply thrown away.
    if (m_pOffScreenDC && m_hOffScreenBitmap) {
        m_pOffScreenDC->DeleteDC();
        m_pOffScreenDC.reset();
        if (m_pImageDest) {
            // GDI leaves alpha 0 behind; what was drawn here is opaque.
            CVizoDrawManager::FillBitmapAlpha(CRect(0, 0, GdiTrunc(m_rectTarget.Width()), GdiTrunc(m_rectTarget.Height())),
                                              m_hOffScreenBitmap, 255);
            if (auto* pList = static_cast<CVizoToolBarImages*>(CreateImage(*m_pImageDest))) {
                pList->Clear();
                pList->AddImage(m_hOffScreenBitmap, TRUE, FALSE, FALSE);
                pList->SetSingleImage();
            }
        }
        ::DeleteObject(m_hOffScreenBitmap);
        m_hOffScreenBitmap = nullptr;
    }
    m_pTargetDC = nullptr;
}

// Fills the window's client area or, without a window, the recorded target rectangle. A null
// colour stands for the global window colour.
void CVizoGraphicsManagerGDI::Clear(const CVizoColor& color)
{
    if (!m_pDrawManager)
        return;
    CRect rect;
    HWND hwnd = m_pBoundDC ? ::WindowFromDC(m_pBoundDC->GetSafeHdc()) : nullptr;
    if (hwnd) {
        ::GetClientRect(hwnd, &rect);
        // In a scrolled window the drawing coordinates start at the scroll position: scrolled down
        // by 40, a client area 300 high covers y from 40 to 340.
        rect.OffsetRect(::GetScrollPos(hwnd, SB_HORZ), ::GetScrollPos(hwnd, SB_VERT));
    } else {
        rect = CRect(GdiRect(m_rectTarget));
        if (rect.IsRectEmpty())
            return;
    }
    const COLORREF clr = color.IsNull() ? VIZOGetGlobalData().m_clrWindow : static_cast<COLORREF>(color);
    m_pDrawManager->DrawRect(rect, clr, static_cast<COLORREF>(-1));
}

// ---- pens and brushes -------------------------------------------------------------

int CVizoGraphicsManagerGDI::GetPenStyle(const CVizoStrokeStyle* pStrokeStyle)
{
    if (!pStrokeStyle)
        return PS_SOLID;
    // The enumerators do not match the GDI names one to one: DashDot is the dotted pen, and
    // DashDashDot is the dash-dot pen. Unlisted values fall back to solid.
    switch (pStrokeStyle->GetDashStyle()) {
    case CVizoStrokeStyle::DashDash:
        return PS_DASH;
    case CVizoStrokeStyle::DashDot:
        return PS_DOT;
    case CVizoStrokeStyle::DashDashDot:
        return PS_DASHDOT;
    case CVizoStrokeStyle::DashDashDotDot:
        return PS_DASHDOTDOT;
    default:
        return PS_SOLID;
    }
}

// Returns a pen for this brush, style and width, and keeps it on the brush so that the next call
// with the same values reuses it. The caller must not delete it. A brush holds one native handle
// at a time, so asking for another width, or for a fill through CreateBrush, replaces the pen.
HPEN CVizoGraphicsManagerGDI::GetPen(const CVizoBrush& brushIn, const CVizoStrokeStyle* pStrokeStyle, double lineWidth)
{
    CVizoBrush& brush = const_cast<CVizoBrush&>(brushIn);
    const int width = GdiRound(lineWidth);
    const int style = GetPenStyle(pStrokeStyle);
    // A recorded width of 0 marks a fill brush; a 0-wide pen is recorded as 1.
    const int recordedWidth = std::max(width, 1);
    if (brush.GetNative() && IsGdiManager(brush.GetOwner()) && BrushPenWidth(brush) == recordedWidth &&
        BrushPenStyle(brush) == style)
        return static_cast<HPEN>(brush.GetNative());
    // A brush another kind of manager made is not used: draw nothing with it.
    if (brush.GetOwner() && !IsGdiManager(brush.GetOwner()))
        return static_cast<HPEN>(::GetStockObject(NULL_PEN));
    // Releases the earlier pen or fill brush before the new pen takes its place. That old handle
    // must no longer be selected into a DC at this point.
    DestroyBrush(brush);

    const COLORREF clr = brush.GetColor();
    HPEN pen = nullptr;
    // CreatePen draws dash styles only at a width of 1 or less and turns wider ones solid. A
    // geometric pen keeps the dashes, for example a 3-pixel dotted line.
    if (width > 1 && style != PS_SOLID) {
        LOGBRUSH lb{BS_SOLID, clr, 0};
        pen = ::ExtCreatePen(PS_GEOMETRIC | style, static_cast<DWORD>(width), &lb, 0, nullptr);
    } else {
        pen = ::CreatePen(style, width, clr);
    }
    brush.SetBackEndData(recordedWidth, style);
    brush.SetNative(this, pen);
    return pen;
}

LPVOID CVizoGraphicsManagerGDI::CreateBrush(const CVizoBrush& brush)
{
    // A manager with a parent lets the parent make the brush, so the handle can outlive this
    // off-screen pass.
    if (m_pParentManager)
        return m_pParentManager->CreateBrush(brush);
    if (brush.GetNative()) {
        if (!IsGdiManager(brush.GetOwner()))
            return nullptr;
        // Width 0 marks a fill brush, which can be returned as it is. Any other width means the
        // handle is a pen left by GetPen; it is deleted and a solid brush takes its place.
        if (BrushPenWidth(brush) == 0)
            return brush.GetNative();
        ::DeleteObject(static_cast<HGDIOBJ>(brush.GetNative()));
        brush.SetBackEndData(0, 0);
        brush.SetNative(nullptr, nullptr);
    } else if (brush.GetOwner() && !IsGdiManager(brush.GetOwner())) {
        return nullptr;
    }
    HBRUSH hbr = ::CreateSolidBrush(static_cast<COLORREF>(brush.GetColor()));
    brush.SetBackEndData(0, 0);
    brush.SetNative(this, hbr);
    return hbr;
}

BOOL CVizoGraphicsManagerGDI::DestroyBrush(const CVizoBrush& brush)
{
    // Deletes the native handles first and then resets the record, so that GetPen and CreateBrush
    // find neither a handle nor an owner and build anew.
    for (void* handle : ResourceNatives(brush))
        if (handle)
            ::DeleteObject(static_cast<HGDIOBJ>(handle));
    brush.DeleteGradientImage();
    brush.SetBackEndData(0, 0);
    brush.SetNative(nullptr, nullptr);
    return TRUE;
}

// ---- lines -------------------------------------------------------------------------

void CVizoGraphicsManagerGDI::DrawLine(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, const CVizoBrush& brushIn,
                                       double lineWidth, const CVizoStrokeStyle* pStrokeStyle)
{
    CShadowPass shadow(*this, &brushIn);
    const CVizoBrush& brush = shadow.Brush();
    if (!HasPass() || brush.IsEmpty())
        return;
    // A line counts as diagonal when it moves at least 0.1 on both axes. Horizontal and vertical
    // lines gain nothing from antialiasing and go to the pen, unless m_bAxisLines is FALSE, as
    // DrawGeometry sets it for polygon edges.
    const BOOL diagonal = std::fabs(ptFrom.x - ptTo.x) >= 0.1 && std::fabs(ptFrom.y - ptTo.y) >= 0.1;
    if (UseAntialiasing(lineWidth) && (!m_bAxisLines || diagonal) && FitsDrawManager(ptFrom.x, ptFrom.y, ptTo.x, ptTo.y)) {
        m_pDrawManager->DrawAntialiasedLine(ptFrom.x, ptFrom.y, ptTo.x, ptTo.y, static_cast<COLORREF>(brush.GetColor()),
                                            GetPenStyle(pStrokeStyle));
        return;
    }
    CDC& dc = *m_pTargetDC;
    CDashBackground bk(dc, pStrokeStyle);
    CSelectBoth pen(dc, GetPen(brush, pStrokeStyle, lineWidth));
    DrawSegment(dc, POINT{GdiTrunc(ptFrom.x), GdiTrunc(ptFrom.y)}, POINT{GdiTrunc(ptTo.x), GdiTrunc(ptTo.y)});
}

void CVizoGraphicsManagerGDI::DrawLines(const CVizoPointsArray& arPoints, const CVizoBrush& brushIn, double lineWidth,
                                        const CVizoStrokeStyle* pStrokeStyle)
{
    CShadowPass shadow(*this, &brushIn);
    const CVizoBrush& brush = shadow.Brush();
    if (arPoints.size() < 2 || !HasPass() || brush.IsEmpty())
        return;
    CDC& dc = *m_pTargetDC;
    CDashBackground bk(dc, pStrokeStyle);
    CSelectBoth pen(dc, GetPen(brush, pStrokeStyle, lineWidth));
    std::vector<POINT> pts;
    pts.reserve(arPoints.size());
    // While the points stay within 32768, one run of LineTo calls carries the current position and
    // the dash pattern from point to point. A single point beyond that sends the whole line
    // through DrawSegment, which clips piece by piece.
    BOOL inside = TRUE;
    for (const CVizoPoint& pt : arPoints) {
        pts.push_back(POINT{GdiTrunc(pt.x), GdiTrunc(pt.y)});
        inside = inside && std::abs(pts.back().x) <= 32768 && std::abs(pts.back().y) <= 32768;
    }
    if (inside) {
        ::MoveToEx(dc.m_hDC, pts[0].x, pts[0].y, nullptr);
        for (size_t i = 1; i < pts.size(); ++i)
            ::LineTo(dc.m_hDC, pts[i].x, pts[i].y);
    } else {
        for (size_t i = 1; i < pts.size(); ++i)
            DrawSegment(dc, pts[i - 1], pts[i]);
    }
}

void CVizoGraphicsManagerGDI::DrawPlusMarkers(const CVizoPointsArray& arPoints, const CVizoBrush& brushIn,
                                              double dblHalfSize, const void* /*pReserved*/)
{
    CShadowPass shadow(*this, &brushIn);
    const CVizoBrush& brush = shadow.Brush();
    if (arPoints.empty() || !HasPass() || brush.IsEmpty())
        return;
    CDC& dc = *m_pTargetDC;
    // The stroke is a quarter of the half size but at least 1: a half size of 12 gives 3 pixels,
    // and 4 or less gives 1.
    const int width = GdiTrunc(std::max(1.0, dblHalfSize * 0.25));
    CSelectBoth pen(dc, GetPen(brush, nullptr, width));
    const double s = dblHalfSize;
    for (const CVizoPoint& pt : arPoints) {
        DrawSegment(dc, POINT{GdiTrunc(pt.x - s), GdiTrunc(pt.y)}, POINT{GdiTrunc(pt.x + s), GdiTrunc(pt.y)});
        DrawSegment(dc, POINT{GdiTrunc(pt.x), GdiTrunc(pt.y - s)}, POINT{GdiTrunc(pt.x), GdiTrunc(pt.y + s)});
    }
}

// ---- outlines of shapes ------------------------------------------------------------

void CVizoGraphicsManagerGDI::DrawRectangle(const CVizoRect& rect, const CVizoBrush& brushIn, double lineWidth,
                                            const CVizoStrokeStyle* pStrokeStyle)
{
    CShadowPass shadow(*this, &brushIn);
    const CVizoBrush& brush = shadow.Brush();
    if (!m_pTargetDC || brush.IsEmpty())
        return;
    CDC& dc = *m_pTargetDC;
    CDashBackground bk(dc, pStrokeStyle);
    // Rectangle also fills its inside with the selected brush; the hollow stock brush leaves what
    // is already there. The two selections are undone in reverse order at the end of the scope.
    CSelectBoth hollow(dc, ::GetStockObject(NULL_BRUSH));
    CSelectBoth pen(dc, GetPen(brush, pStrokeStyle, lineWidth));
    ::Rectangle(dc.m_hDC, GdiTrunc(rect.left), GdiTrunc(rect.top), GdiTrunc(rect.right), GdiTrunc(rect.bottom));
}

void CVizoGraphicsManagerGDI::DrawRoundedRectangle(const CVizoRoundedRect& rect, const CVizoBrush& brushIn, double lineWidth,
                                                   const CVizoStrokeStyle* pStrokeStyle)
{
    CShadowPass shadow(*this, &brushIn);
    const CVizoBrush& brush = shadow.Brush();
    if (!m_pTargetDC || brush.IsEmpty())
        return;
    CDC& dc = *m_pTargetDC;
    CDashBackground bk(dc, pStrokeStyle);
    CSelectBoth hollow(dc, ::GetStockObject(NULL_BRUSH));
    CSelectBoth pen(dc, GetPen(brush, pStrokeStyle, lineWidth));
    // RoundRect wants the full width and height of the corner ellipse, so the radii are doubled: a
    // radius of 6 is passed as 12.
    const CVizoRect& r = rect.rect;
    ::RoundRect(dc.m_hDC, GdiTrunc(r.left), GdiTrunc(r.top), GdiTrunc(r.right), GdiTrunc(r.bottom),
                GdiTrunc(2 * rect.radiusX), GdiTrunc(2 * rect.radiusY));
}

namespace {
// The box around the ellipse: centre (50,40) with radii 20 and 10 gives (30,30) to (70,50).
CRect EllipseBounds(const CVizoEllipse& e)
{
    return CRect(GdiTrunc(e.point.x - e.radiusX), GdiTrunc(e.point.y - e.radiusY), GdiTrunc(e.point.x + e.radiusX),
                 GdiTrunc(e.point.y + e.radiusY));
}
} // namespace

void CVizoGraphicsManagerGDI::DrawEllipse(const CVizoEllipse& ellipse, const CVizoBrush& brushIn, double lineWidth,
                                          const CVizoStrokeStyle* pStrokeStyle)
{
    CShadowPass shadow(*this, &brushIn);
    const CVizoBrush& brush = shadow.Brush();
    if (!HasPass() || brush.IsEmpty())
        return;
    const CRect bounds = EllipseBounds(ellipse);
    if (UseAntialiasing(lineWidth) && FitsDrawManager(bounds.left, bounds.top, bounds.right, bounds.bottom)) {
        m_pDrawManager->DrawEllipse(bounds, static_cast<COLORREF>(-1), static_cast<COLORREF>(brush.GetColor()),
                                    GetPenStyle(pStrokeStyle));
        return;
    }
    CDC& dc = *m_pTargetDC;
    CDashBackground bk(dc, pStrokeStyle);
    CSelectBoth hollow(dc, ::GetStockObject(NULL_BRUSH));
    CSelectBoth pen(dc, GetPen(brush, pStrokeStyle, lineWidth));
    ::Ellipse(dc.m_hDC, bounds.left, bounds.top, bounds.right, bounds.bottom);
}

// ---- arcs --------------------------------------------------------------------------

void CVizoGraphicsManagerGDI::DrawArc(const CVizoEllipse& ellipse, double dblStartAngle, double dblFinishAngle,
                                      BOOL bIsClockwise, const CVizoBrush& brushIn, double lineWidth,
                                      const CVizoStrokeStyle* pStrokeStyle)
{
    CShadowPass shadow(*this, &brushIn);
    const CVizoBrush& brush = shadow.Brush();
    // Written as a negated comparison so that a NaN radius is turned away along with zero and
    // negative ones.
    if (!HasPass() || brush.IsEmpty() || !(ellipse.radiusX > 0) || !(ellipse.radiusY > 0))
        return;
    const double start = VIZONormalizeAngle(dblStartAngle);
    const double finish = VIZONormalizeAngle(dblFinishAngle);
    // Both ends at one place: an arc of no length, not a whole ellipse.
    if (!std::isfinite(start) || !std::isfinite(finish) || start == finish)
        return;
    const CRect bounds = EllipseBounds(ellipse);
    if (UseAntialiasing(lineWidth) && FitsDrawManager(bounds.left, bounds.top, bounds.right, bounds.bottom)) {
        m_pDrawManager->DrawArc(bounds, start, finish, bIsClockwise, static_cast<COLORREF>(brush.GetColor()),
                                GetPenStyle(pStrokeStyle));
        return;
    }
    const double rx = ellipse.radiusX, ry = ellipse.radiusY;
    // Finds the point where a ray at this angle meets the ellipse. With radii 100 and 50, 0
    // degrees gives d = 5000 / 50 = 100 and 90 degrees gives 5000 / 100 = 50. Arc marks its ends
    // by such rays. The sine is subtracted because y grows downwards while the angles grow
    // counter-clockwise.
    const auto endPoint = [&](double degrees) {
        const double a = degrees * 3.141592653589793 / 180.0;
        const double d = rx * ry / std::sqrt(std::pow(rx * std::sin(a), 2) + std::pow(ry * std::cos(a), 2));
        return CPoint(GdiRound(ellipse.point.x + d * std::cos(a)), GdiRound(ellipse.point.y - d * std::sin(a)));
    };
    const CPoint ptStart = endPoint(start), ptFinish = endPoint(finish);
    CDC& dc = *m_pTargetDC;
    ::SetArcDirection(dc.m_hDC, bIsClockwise ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE);
    CDashBackground bk(dc, pStrokeStyle);
    CSelectBoth pen(dc, GetPen(brush, pStrokeStyle, lineWidth));
    ::Arc(dc.m_hDC, bounds.left, bounds.top, bounds.right, bounds.bottom, ptStart.x, ptStart.y, ptFinish.x, ptFinish.y);
}

namespace {
// Degrees of the ray from the centre to the point, counter-clockwise on the screen.
double RayAngle(const CVizoPoint& center, const CVizoPoint& pt)
{
    // SafeAtan2 here takes (y, x).
    return SafeAtan2(center.y - pt.y, pt.x - center.x) * 180.0 / std::numbers::pi;
}
} // namespace

void CVizoGraphicsManagerGDI::DrawArcBetweenPoints(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, CVizoSize sizeRadius,
                                                   BOOL bIsClockwise, BOOL bIsLargeArc, const CVizoBrush& brushIn,
                                                   double lineWidth, const CVizoStrokeStyle* pStrokeStyle)
{
    CShadowPass shadow(*this, &brushIn);
    const CVizoBrush& brush = shadow.Brush();
    if (!HasPass() || brush.IsEmpty() || ptFrom == ptTo)
        return;
    // Wraps the end point, radii and flags as an arc segment so that ArcCenter can work out the
    // centre and the radii to use. If it finds none, nothing is drawn.
    CVizoArcSegment arc(ptTo, sizeRadius, bIsClockwise, bIsLargeArc, 0);
    CVizoPoint center;
    double rx = 0, ry = 0;
    if (!ArcCenter(arc, ptFrom, center, rx, ry))
        return;
    // Both ends become ray angles from the centre, which is what DrawArc expects. Its own shadow
    // pass is nested, so neither the offset nor the brush is applied twice.
    DrawArc(CVizoEllipse(center, rx, ry), RayAngle(center, ptFrom), RayAngle(center, ptTo), bIsClockwise, brush, lineWidth,
            pStrokeStyle);
}

// ---- geometry outlines ------------------------------------------------------------

namespace {
// The spare room lets the caller append a closing point without a second allocation.
std::vector<POINT> RoundPoints(const CVizoPointsArray& points, size_t spare = 0)
{
    std::vector<POINT> out;
    out.reserve(points.size() + spare);
    for (const CVizoPoint& pt : points)
        out.push_back(POINT{GdiRound(pt.x), GdiRound(pt.y)});
    return out;
}

// PolyBezier does not close a figure, so a straight line joins the last point to the first unless
// they already meet. The list must not be empty, and the pen must already be selected.
void CloseBezier(CDC& dc, const std::vector<POINT>& pts)
{
    if (pts.front().x == pts.back().x && pts.front().y == pts.back().y)
        return;
    DrawSegment(dc, pts.back(), pts.front());
}

// For regions, whose outline must stay one closed list and cannot be cut segment by segment.
// Distant points are pulled to the limit, which can change the slope of edges that lead far
// outside.
void ClampPoints(std::vector<POINT>& points)
{
    for (POINT& pt : points) {
        pt.x = std::clamp<LONG>(pt.x, -kGdiCoordLimit, kGdiCoordLimit);
        pt.y = std::clamp<LONG>(pt.y, -kGdiCoordLimit, kGdiCoordLimit);
    }
}

// A polyline, segment by segment when a point lies beyond any screen.
void PolylineClipped(CDC& dc, const std::vector<POINT>& pts)
{
    for (const POINT& pt : pts)
        if (std::abs(pt.x) > 32768 || std::abs(pt.y) > 32768) {
            for (size_t i = 1; i < pts.size(); ++i)
                DrawSegment(dc, pts[i - 1], pts[i]);
            return;
        }
    ::Polyline(dc.m_hDC, pts.data(), static_cast<int>(pts.size()));
}
} // namespace

// Sorts the geometry by its class: polygons, splines and paths are drawn piece by piece, narrow
// ellipses go to DrawEllipse and groups recurse. What falls through is drawn by framing its
// region. The const is cast away because regions are cached on the geometry.
void CVizoGraphicsManagerGDI::DrawGeometry(const CVizoGeometry& geometryIn, const CVizoBrush& brushIn, double lineWidth,
                                           const CVizoStrokeStyle* pStrokeStyle)
{
    CShadowPass shadow(*this, &brushIn);
    const CVizoBrush& brush = shadow.Brush();
    if (!HasPass() || brush.IsEmpty())
        return;
    CVizoGeometry& geometry = const_cast<CVizoGeometry&>(geometryIn);
    CDC& dc = *m_pTargetDC;

    if (auto* pPolygon = dynamic_cast<CVizoPolygonGeometry*>(&geometry)) {
        const CVizoPointsArray& points = pPolygon->GetPoints();
        const size_t n = points.size();
        if (n < 2)
            return;
        if (UseAntialiasing(lineWidth) && pPolygon->IsCurve() != 1) {
            // Sends horizontal and vertical edges through the antialiased path too, so that the
            // sides of one polygon look alike. The flag must return to TRUE afterwards, or later
            // single lines would lose their crisp drawing.
            m_bAxisLines = FALSE;
            for (size_t i = 1; i < n; ++i)
                DrawLine(points[i - 1], points[i], brush, lineWidth, pStrokeStyle);
            if (pPolygon->IsClosed())
                DrawLine(points[n - 1], points[0], brush, lineWidth, pStrokeStyle);
            m_bAxisLines = TRUE;
            return;
        }
        std::vector<POINT> pts = RoundPoints(points, 1);
        CDashBackground bk(dc, pStrokeStyle);
        CSelectBoth pen(dc, GetPen(brush, pStrokeStyle, lineWidth));
        if (pPolygon->IsCurve() == 1) {
            ::PolyBezier(dc.m_hDC, pts.data(), static_cast<DWORD>(pts.size()));
            if (pPolygon->IsClosed())
                CloseBezier(dc, pts);
        } else {
            // Repeating the first point makes the polyline draw the closing edge with the same pen
            // and a continuous dash pattern.
            if (pPolygon->IsClosed())
                pts.push_back(pts.front());
            PolylineClipped(dc, pts);
        }
        return;
    }

    if (auto* pSpline = dynamic_cast<CVizoSplineGeometry*>(&geometry)) {
        const CVizoPointsArray& points = pSpline->GetPoints();
        // A Bezier curve needs a start point, two control points and an end point.
        if (points.size() < 4)
            return;
        std::vector<POINT> pts = RoundPoints(points);
        CDashBackground bk(dc, pStrokeStyle);
        CSelectBoth pen(dc, GetPen(brush, pStrokeStyle, lineWidth));
        ::PolyBezier(dc.m_hDC, pts.data(), static_cast<DWORD>(pts.size()));
        if (pSpline->IsClosed())
            CloseBezier(dc, pts);
        return;
    }

    if (auto* pPath = dynamic_cast<CVizoComplexGeometry*>(&geometry)) {
        PrepareShapeSegments(*pPath);
        // Open paths and lines up to 1.5 wide are traced segment by segment. A wider closed path
        // is framed as a region further down.
        if (!pPath->IsClosed() || lineWidth <= 1.5) {
            const CVizoPoint start = pPath->GetStart();
            // Segments store just their end, so this carries the end of one to the start of the
            // next. It has to be updated after each segment; the closing line also starts from it.
            CVizoPoint current = start;
            for (CObject* pSegment : pPath->GetSegments()) {
                if (auto* pLine = dynamic_cast<CVizoLineSegment*>(pSegment)) {
                    DrawLine(current, pLine->m_point, brush, lineWidth, pStrokeStyle);
                    current = pLine->m_point;
                } else if (auto* pBezier = dynamic_cast<CVizoBezierSegment*>(pSegment)) {
                    POINT pts[4] = {{GdiRound(current.x), GdiRound(current.y)},
                                    {GdiRound(pBezier->m_point1.x), GdiRound(pBezier->m_point1.y)},
                                    {GdiRound(pBezier->m_point2.x), GdiRound(pBezier->m_point2.y)},
                                    {GdiRound(pBezier->m_point3.x), GdiRound(pBezier->m_point3.y)}};
                    CDashBackground bk(dc, pStrokeStyle);
                    CSelectBoth pen(dc, GetPen(brush, pStrokeStyle, lineWidth));
                    ::PolyBezier(dc.m_hDC, pts, 4);
                    current = pBezier->m_point3;
                } else if (auto* pArc = dynamic_cast<CVizoArcSegment*>(pSegment)) {
                    CVizoPoint center;
                    double rx = 0, ry = 0;
                    if (!ArcCenter(*pArc, current, center, rx, ry) || rx == 0 || ry == 0)
                        break;
                    const CVizoBrush solid(brush.GetColor(), 1.0);
                    DrawArc(CVizoEllipse(center, rx, ry), RayAngle(center, current), RayAngle(center, pArc->m_point),
                            pArc->m_bIsClockwise, solid, lineWidth, pStrokeStyle);
                    const_cast<CVizoBrush&>(solid).Destroy(TRUE);
                    current = pArc->m_point;
                }
            }
            if (pPath->IsClosed() && current != start)
                DrawLine(current, start, brush, lineWidth, pStrokeStyle);
            return;
        }
    } else if (auto* pEllipse = dynamic_cast<CVizoEllipseGeometry*>(&geometry); pEllipse && lineWidth <= 1.5) {
        DrawEllipse(pEllipse->GetEllipse(), brush, lineWidth, pStrokeStyle);
        return;
    } else if (auto* pGroup = dynamic_cast<CVizoGeometryGroup*>(&geometry)) {
        // Members are drawn with the brush already chosen for the shadow, and the nested passes
        // add no further offset.
        for (CVizoGeometry* pMember : pGroup->GetGeometries())
            if (pMember)
                DrawGeometry(*pMember, brush, lineWidth, pStrokeStyle);
        return;
    }

    // Rectangles, rounded rectangles, wide ellipses, wide closed paths and
    // combined geometries: frame their region.
    HRGN hrgn = static_cast<HRGN>(CreateGeometry(geometry));
    if (!hrgn)
        return;
    HBRUSH hbr = static_cast<HBRUSH>(CreateBrush(const_cast<CVizoBrush&>(brush)));
    if (!hbr)
        return;
    // FrameRgn paints its border inside the edge of the region, so these outlines grow inwards
    // rather than to both sides as a pen line does. The region stays cached on the geometry and
    // must not be deleted here.
    const int w = GdiTrunc(lineWidth);
    ::FrameRgn(dc.m_hDC, hrgn, hbr, w, w);
}

// ---- text --------------------------------------------------------------------------

LPVOID CVizoGraphicsManagerGDI::CreateTextFormat(const CVizoTextFormat& textFormat)
{
    // The font is cached on the text format and reused until the format asks for a rebuild. A
    // format owned by another kind of manager gives null, and CSelectBoth then leaves the DC's
    // current font in place.
    if (textFormat.GetNative()) {
        if (!IsGdiManager(textFormat.GetOwner()))
            return nullptr;
        if (!textFormat.IsRebuildNeeded())
            return textFormat.GetNative();
        DestroyTextFormat(textFormat);
        textFormat.SetRebuildNeeded(FALSE);
    } else if (textFormat.GetOwner() && !IsGdiManager(textFormat.GetOwner())) {
        return nullptr;
    }
    LOGFONTW lf{};
    // A format with neither a family nor a size takes the global regular font.
    if (textFormat.GetFontFamily().IsEmpty() && textFormat.GetFontSize() == 0)
        ::GetObjectW(VIZOGetGlobalData().m_fontRegular.GetSafeHandle(), sizeof(lf), &lf);
    else
        textFormat.ToLogFont(lf);
    HFONT hfont = ::CreateFontIndirectW(&lf);
    if (hfont)
        textFormat.SetNative(this, hfont);
    return hfont;
}

BOOL CVizoGraphicsManagerGDI::DestroyTextFormat(const CVizoTextFormat& textFormat)
{
    if (textFormat.GetNative())
        ::DeleteObject(static_cast<HGDIOBJ>(textFormat.GetNative()));
    // Clearing the owner along with the handle lets CreateTextFormat build a new font later.
    textFormat.SetNative(nullptr, nullptr);
    return TRUE;
}

UINT CVizoGraphicsManagerGDI::GetDrawTextFlags(const CVizoTextFormat& textFormat, const CString& strText)
{
    UINT flags = 0;
    switch (textFormat.GetTextAlignment()) {
    case CVizoTextFormat::AlignTrailing:
        flags |= DT_RIGHT;
        break;
    case CVizoTextFormat::AlignCenter:
        flags |= DT_CENTER;
        break;
    default:
        flags |= DT_LEFT;
        break;
    }
    // GDI honours bottom and centre alignment only together with DT_SINGLELINE, which would ignore
    // line breaks. Text that wraps or contains a newline is therefore laid out from the top.
    if (textFormat.IsWordWrap() || strText.Find(L'\n') >= 0) {
        flags |= DT_WORDBREAK;
    } else if (textFormat.GetTextVerticalAlignment() == CVizoTextFormat::AlignBottom) {
        flags |= DT_SINGLELINE | DT_BOTTOM;
    } else if (textFormat.GetTextVerticalAlignment() == CVizoTextFormat::AlignVCenter) {
        flags |= DT_SINGLELINE | DT_VCENTER;
    }
    if (!textFormat.IsClipText())
        flags |= DT_NOCLIP;
    if (textFormat.IsEndEllipsis())
        flags |= DT_END_ELLIPSIS;
    return flags;
}

namespace {
// Measures the font currently selected, so the caller has to select the text's font first. The
// attribute DC is asked where there is one.
int FontDescent(CDC& dc)
{
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc.m_hAttribDC ? dc.m_hAttribDC : dc.m_hDC, &tm);
    return tm.tmDescent;
}
} // namespace

void CVizoGraphicsManagerGDI::DrawText(const CString& strText, const CVizoRect& rect, const CVizoTextFormat& textFormatIn,
                                       const CVizoBrush& foregroundBrushIn)
{
    CShadowPass shadow(*this, &foregroundBrushIn);
    const CVizoBrush& foregroundBrush = shadow.Brush();
    if (!m_pTargetDC || strText.IsEmpty() || foregroundBrush.IsEmpty())
        return;
    CVizoTextFormat& textFormat = const_cast<CVizoTextFormat&>(textFormatIn);
    CDC& dc = *m_pTargetDC;
    HFONT hfont = static_cast<HFONT>(CreateTextFormat(textFormat));
    CSelectBoth font(dc, hfont);
    const COLORREF oldColor = ::SetTextColor(dc.m_hDC, static_cast<COLORREF>(foregroundBrush.GetColor()));
    ::SetBkMode(dc.m_hDC, TRANSPARENT);

    const double angle = VIZONormalizeAngle(textFormat.GetDrawingAngle());
    // DrawTextW does not lay out rotated fonts, so rotated single-line text is placed by hand and
    // written with TextOutW. Wrapped or multi-line text goes through DrawTextW at whatever angle
    // the format has.
    if (!textFormat.IsWordWrap() && angle != 0 && strText.Find(L'\n') < 0) {
        // TRUE asks for the size before rotation, because the rotation is worked out here.
        const CVizoSize size = GetTextSize(strText, textFormat, 0, TRUE);
        const double a = angle * std::numbers::pi / 180.0;
        const double C = std::cos(a), S = std::sin(a);
        const double cx = size.cx, cy = size.cy;
        // Corners (-cx/2,-cy/2) and (cx/2,cy/2) of the text box, turned about its centre. For 40
        // by 20 text at 90 degrees they become (10,-20) and (-10,20). Centring then puts x at the
        // middle of the rectangle plus 10 and y at the middle plus 20: the lower right corner,
        // where upward text begins.
        const double X1 = -cx / 2 * C + cy / 2 * S, Y1 = -cx / 2 * S - cy / 2 * C;
        const double X2 = cx / 2 * C - cy / 2 * S, Y2 = cx / 2 * S + cy / 2 * C;
        double x = rect.left, y = rect.top;
        switch (textFormat.GetTextAlignment()) {
        case CVizoTextFormat::AlignCenter:
            x = rect.left + ((rect.right - rect.left) - (X2 - X1)) / 2;
            break;
        case CVizoTextFormat::AlignTrailing:
            x = rect.right + X1 - std::fabs(X2 - X1) / 2;
            break;
        default:
            x = rect.left + X1 + std::fabs(X2 - X1) / 2;
            break;
        }
        switch (textFormat.GetTextVerticalAlignment()) {
        case CVizoTextFormat::AlignVCenter:
            y = rect.top + ((rect.bottom - rect.top) + (Y2 - Y1)) / 2;
            break;
        case CVizoTextFormat::AlignBottom:
            y = rect.bottom - Y2 + std::fabs(Y2 - Y1) / 2;
            break;
        default:
            y = rect.top - Y1 + std::fabs(Y2 - Y1) / 2;
            break;
        }
        if (textFormat.IsDescentOffset())
            y += FontDescent(dc);
        // The computed point is the bottom left corner of the unrotated text, so TextOutW must
        // measure from the bottom instead of the default top. The earlier alignment is put back
        // for other users of the DC.
        const UINT oldAlign = ::SetTextAlign(dc.m_hDC, TA_BOTTOM);
        ::TextOutW(dc.m_hDC, GdiRound(x), GdiRound(y), strText.GetString(), strText.GetLength());
        ::SetTextAlign(dc.m_hDC, oldAlign);
    } else {
        CRect r(GdiRect(rect));
        if (textFormat.IsDescentOffset())
            r.OffsetRect(0, FontDescent(dc));
        ::DrawTextW(dc.m_hDC, strText.GetString(), strText.GetLength(), &r, GetDrawTextFlags(textFormat, strText));
    }
    ::SetTextColor(dc.m_hDC, oldColor);
}

CVizoSize CVizoGraphicsManagerGDI::GetTextSize(const CString& strText, const CVizoTextFormat& textFormatIn, double dblWidth,
                                               BOOL bIgnoreTextRotation)
{
    // Measuring also works outside a pass, as long as a DC is bound.
    CDC* pDC = m_pTargetDC ? m_pTargetDC : m_pBoundDC;
    if (!pDC || strText.IsEmpty())
        return CVizoSize();
    CVizoTextFormat& textFormat = const_cast<CVizoTextFormat&>(textFormatIn);
    // Wrapped text has no size until a width is given, so width 0 yields an empty size.
    if (textFormat.IsWordWrap() && dblWidth == 0)
        return CVizoSize();
    CDC& dc = *pDC;
    HDC hdcAttrib = dc.m_hAttribDC ? dc.m_hAttribDC : dc.m_hDC;
    CSelectBoth font(dc, static_cast<HFONT>(CreateTextFormat(textFormat)));
    CVizoSize size;
    const UINT flags = GetDrawTextFlags(textFormat, strText) | DT_CALCRECT;
    if (textFormat.IsWordWrap()) {
        // DT_CALCRECT draws nothing and shrinks or extends the rectangle to fit the text; the tall
        // box is just room to start from.
        CRect r(0, 0, GdiRound(dblWidth), 32767);
        ::DrawTextW(hdcAttrib, strText.GetString(), strText.GetLength(), &r, flags);
        size = CVizoSize(r.Width(), r.Height());
    } else if (strText.Find(L'\n') < 0) {
        SIZE ext{};
        ::GetTextExtentPoint32W(hdcAttrib, strText.GetString(), strText.GetLength(), &ext);
        size = CVizoSize(ext.cx, ext.cy);
    } else {
        int width = 0;
        const wchar_t* text = strText.GetString();
        const int length = strText.GetLength();
        // Measures line by line and keeps the widest. The test is <= so that a text ending in a
        // newline still visits its empty last line: for "ab" plus a newline, start takes the
        // values 0 and 3, then 4 ends the loop.
        for (int start = 0; start <= length;) {
            int end = start;
            while (end < length && text[end] != L'\n')
                ++end;
            SIZE ext{};
            ::GetTextExtentPoint32W(hdcAttrib, text + start, end - start, &ext);
            width = std::max(width, static_cast<int>(ext.cx));
            start = end + 1;
        }
        // The flags contain DT_WORDBREAK because of the newline, so the box must be as wide as the
        // widest line, or lines would wrap and the height would come out too large.
        CRect r(0, 0, width, 32767);
        const int height = ::DrawTextW(hdcAttrib, text, length, &r, flags);
        size = CVizoSize(width, height);
    }
    if (!bIgnoreTextRotation)
        VIZORotateSize(textFormat.GetDrawingAngle(), size);
    return size;
}

// ---- regions and clipping ----------------------------------------------------------

LPVOID CVizoGraphicsManagerGDI::CreateGeometry(const CVizoGeometry& geometry)
{
    // A cached region is returned as it stands, including one stored by CombineGeometry. Changing
    // the shape has no effect here until the old region is destroyed.
    if (geometry.GetNative())
        return IsGdiManager(geometry.GetOwner()) ? geometry.GetNative() : nullptr;
    if (geometry.GetOwner() && !IsGdiManager(geometry.GetOwner()))
        return nullptr;
    HRGN hrgn = nullptr;
    if (auto* pPath = dynamic_cast<const CVizoComplexGeometry*>(&geometry))
        PrepareShapeSegments(*pPath);

    if (auto* pRect = dynamic_cast<const CVizoRectangleGeometry*>(&geometry)) {
        const CVizoRect& r = pRect->GetRectangle();
        // A region leaves out its right and bottom edges, so 10 to 20 covers the pixels 10 to 19.
        const RECT rc{GdiRound(r.left), GdiRound(r.top), GdiRound(r.right), GdiRound(r.bottom)};
        hrgn = ::CreateRectRgnIndirect(&rc);
    } else if (auto* pEllipse = dynamic_cast<const CVizoEllipseGeometry*>(&geometry)) {
        const CRect bounds = EllipseBounds(pEllipse->GetEllipse());
        hrgn = ::CreateEllipticRgnIndirect(&bounds);
    } else if (auto* pRounded = dynamic_cast<const CVizoRoundedRectangleGeometry*>(&geometry)) {
        const CVizoRoundedRect& rr = pRounded->GetRoundedRect();
        hrgn = ::CreateRoundRectRgn(GdiRound(rr.rect.left), GdiRound(rr.rect.top), GdiRound(rr.rect.right),
                                    GdiRound(rr.rect.bottom), GdiRound(2 * rr.radiusX), GdiRound(2 * rr.radiusY));
    } else if (dynamic_cast<const CVizoPolygonGeometry*>(&geometry) || dynamic_cast<const CVizoSplineGeometry*>(&geometry) ||
               dynamic_cast<const CVizoComplexGeometry*>(&geometry)) {
        std::vector<POINT> points;
        std::vector<int> counts;
        // Curves and paths are turned into straight edges first, and the points are clamped before
        // they go to GDI. The winding setting decides whether overlapping parts are filled or left
        // as holes.
        geometry.GetPolygonPoints(points, counts, FALSE, m_pTargetDC);
        ClampPoints(points);
        if (!points.empty())
            hrgn = ::CreatePolygonRgn(points.data(), static_cast<int>(points.size()), geometry.IsWinding() ? WINDING : ALTERNATE);
    } else if (dynamic_cast<const CVizoGeometryGroup*>(&geometry)) {
        std::vector<POINT> points;
        std::vector<int> counts;
        geometry.GetPolygonPoints(points, counts, FALSE, m_pTargetDC);
        ClampPoints(points);
        // Here counts splits the points into figures, one polygon per entry, so that they form a
        // single region in which the fill rule can cut one figure out of another.
        if (!points.empty() && !counts.empty())
            hrgn = ::CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()),
                                          geometry.IsWinding() ? WINDING : ALTERNATE);
    }
    // The geometry keeps the region, and callers must not delete it. After a failure nothing is
    // stored, so the next call tries again.
    if (hrgn)
        geometry.SetNative(this, hrgn);
    return hrgn;
}

BOOL CVizoGraphicsManagerGDI::DestroyGeometry(const CVizoGeometry& geometry)
{
    if (geometry.GetNative())
        ::DeleteObject(static_cast<HGDIOBJ>(geometry.GetNative()));
    geometry.SetNative(nullptr, nullptr);
    return TRUE;
}

void CVizoGraphicsManagerGDI::CombineGeometry(CVizoGeometry& geometryDest, const CVizoGeometry& geometrySrc1,
                                              const CVizoGeometry& geometrySrc2, int nCombineMode)
{
    // Both source regions are fetched before the destination is cleared.
    HRGN h1 = static_cast<HRGN>(CreateGeometry(const_cast<CVizoGeometry&>(geometrySrc1)));
    HRGN h2 = static_cast<HRGN>(CreateGeometry(const_cast<CVizoGeometry&>(geometrySrc2)));
    // Modes beyond the region modes unite, as the interface promises.
    if (nCombineMode < RGN_AND || nCombineMode > RGN_COPY)
        nCombineMode = RGN_OR;
    HRGN hResult = nullptr;
    // RGN_COPY takes the first region alone, so a missing second one matters only in the other
    // modes.
    if (h1 && (h2 || nCombineMode == RGN_COPY)) {
        // CombineRgn writes into a region that must already exist, so an empty one is made for it.
        // If nothing is left, as when two separate shapes are intersected, it is deleted and the
        // destination ends up without a region.
        hResult = ::CreateRectRgn(0, 0, 0, 0);
        const int kind = ::CombineRgn(hResult, h1, h2, nCombineMode);
        if (kind == NULLREGION || kind == RGN_ERROR) {
            ::DeleteObject(hResult);
            hResult = nullptr;
        }
    }
    if (geometryDest.GetOwner())
        geometryDest.Destroy(TRUE);
    if (hResult)
        geometryDest.SetNative(this, hResult);
}

CVizoRect CVizoGraphicsManagerGDI::GetGeometryBoundingRect(const CVizoGeometry& geometry)
{
    // The box comes from the region, so it is in whole pixels, and asking for it leaves the region
    // cached on the geometry. Without a region the result is an empty rectangle.
    HRGN hrgn = static_cast<HRGN>(CreateGeometry(const_cast<CVizoGeometry&>(geometry)));
    if (!hrgn)
        return CVizoRect();
    RECT box{};
    ::GetRgnBox(hrgn, &box);
    return CVizoRect(box);
}

void CVizoGraphicsManagerGDI::SetClipArea(const CVizoGeometry& geometry, int nFlags)
{
    if (!m_pTargetDC)
        return;
    HRGN hrgn = static_cast<HRGN>(CreateGeometry(const_cast<CVizoGeometry&>(geometry)));
    if (!hrgn)
        return;
    // Regions are in device pixels; drawing coordinates may be moved by the
    // DC's origins (a double buffer over a scrolled window).
    POINT origin{0, 0};
    ::LPtoDP(m_pTargetDC->m_hDC, &origin, 1);
    // With the origin at (0,-40), a region from y = 40 to 90 has to clip device rows 0 to 50. The
    // shift is made on a copy, because the original stays cached on the geometry and would
    // otherwise drift further with each call.
    if (origin.x != 0 || origin.y != 0) {
        HRGN moved = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(moved, hrgn, nullptr, RGN_COPY);
        ::OffsetRgn(moved, origin.x, origin.y);
        SelectClipBoth(*m_pTargetDC, moved, nFlags);
        ::DeleteObject(moved);
        return;
    }
    SelectClipBoth(*m_pTargetDC, hrgn, nFlags);
}

// Removes the whole clip rather than going back to an earlier one. EndDraw calls this before it
// lets go of the target DC; outside a pass it does nothing.
void CVizoGraphicsManagerGDI::ReleaseClipArea()
{
    if (m_pTargetDC)
        SelectClipBoth(*m_pTargetDC, nullptr, RGN_COPY);
}

// ---- the factory's entry --------------------------------------------------------------

CVizoGraphicsManager* VIZOCreateGraphicsManagerGDI(CDC* pDC, BOOL bDoubleBuffering, CVizoGraphicsCreateParams* pParams)
{
    // The caller owns the manager. With a DC given, its constructor has already called BeginDraw.
    return new CVizoGraphicsManagerGDI(pDC, bDoubleBuffering, pParams);
}
