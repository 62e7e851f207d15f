/*
 * Draws lines, shapes, images and text through GDI+, either on a bound DC or into an off-screen
 * bitmap. BindDC chooses the DC, BeginDraw sets up the target and the Gdiplus::Graphics that the
 * drawing, clipping and transform methods share, and EndDraw takes both down, showing the buffer
 * or handing the pixels to an image. Between those two calls a brush operation opens an opacity
 * scope, gets the native brush, usually fits it to the shape's bounds, and paints with the shadow
 * offset added. Without a Graphics these methods return without drawing. Angles come in
 * counterclockwise and are negated for GDI+.
 */
#include "VizoGraphicsManagerGdiPlus.h"

#include "VizoComplexGeometry.h"
#include "VizoDrawingHelpers.h"
#include "VizoGeometry.h"
#include "VizoGeometryMath.h"
#include "VizoGraphicsBackEnds.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"

#include "VizoDrawManager.h"
#include "VizoGdiPlus.h"
#include "VizoGdiPlusStartup.h"
#include "VizoGlobalData.h"
#include "VizoGlobalHooks.h"
#include "VizoMemDC.h"

#include "AfxWin.h"
#include "Gdiplus.h"
#include "WinGdi.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <numbers>

IMPLEMENT_DYNCREATE(CVizoGraphicsManagerGdiPlus, CVizoGraphicsManager)

CVizoGraphicsManager* VIZOCreateGraphicsManagerGdiPlus(CDC* pDC, BOOL bDoubleBuffering, CVizoGraphicsCreateParams* pParams)
{
    return new CVizoGraphicsManagerGdiPlus(pDC, bDoubleBuffering, pParams);
}

namespace {

// Turns the radians of SafeAtan2 into the degrees that DrawArc expects.
constexpr double kDegrees = 180.0 / std::numbers::pi;

// Keeps a copy of a native brush's transform (the brushes that have one)
// and writes it back at the end of a drawing operation.
class CBrushTransformSaver {
public:
    explicit CBrushTransformSaver(Gdiplus::Brush* pBrush)
    {
        // Solid and hatch brushes carry no transform, so the cast below is valid only for these
        // three types. For others, and for null, m_pBrush stays null and the destructor does
        // nothing.
        if (pBrush && (pBrush->GetType() == Gdiplus::BrushTypeLinearGradient ||
                       pBrush->GetType() == Gdiplus::BrushTypePathGradient ||
                       pBrush->GetType() == Gdiplus::BrushTypeTextureFill)) {
            m_pBrush = static_cast<Gdiplus::TransformedBrush*>(pBrush);
            // The copy must be taken before PrepareBrush changes the brush, so callers declare the
            // saver first. Otherwise the fit for one shape would carry over to the next use of the
            // same native brush.
            m_pBrush->GetTransform(&m_saved);
        }
    }
    ~CBrushTransformSaver()
    {
        if (m_pBrush)
            m_pBrush->SetTransform(&m_saved);
    }
    // A copy would write the saved transform back a second time, perhaps after the brush had been
    // fitted to another shape.
    CBrushTransformSaver(const CBrushTransformSaver&) = delete;
    CBrushTransformSaver& operator=(const CBrushTransformSaver&) = delete;

private:
    Gdiplus::TransformedBrush* m_pBrush = nullptr;
    Gdiplus::Matrix m_saved;
};

// The same for the world transform of the graphics.
class CWorldTransformSaver {
public:
    explicit CWorldTransformSaver(Gdiplus::Graphics* pGraphics) : m_pGraphics(pGraphics)
    {
        // Unlike the brush saver this one has no null test: the caller must have checked the
        // graphics already, as DrawText does on entry.
        m_pGraphics->GetTransform(&m_saved);
    }
    ~CWorldTransformSaver() { m_pGraphics->SetTransform(&m_saved); }
    CWorldTransformSaver(const CWorldTransformSaver&) = delete;
    CWorldTransformSaver& operator=(const CWorldTransformSaver&) = delete;

private:
    Gdiplus::Graphics* m_pGraphics;
    Gdiplus::Matrix m_saved;
};

// GDI+ takes floats. Coordinates are added up as doubles where possible and narrowed last, since a
// float holds whole numbers exactly only up to 16777216.
Gdiplus::REAL F(double v)
{
    return static_cast<Gdiplus::REAL>(v);
}

// The global clean-up shuts down what the back end started.
LRESULT ShutdownGdiPlus(LPARAM)
{
    VIZOGdiPlusShutdown();
    return 1;
}

// A pixel centre: the float truncated to a whole number, plus a half.
Gdiplus::REAL SnapToPixelCentre(double v)
{
    // Both 10.2 and 10.9 give 10.5. Narrowing to float first absorbs tiny errors from below:
    // 9.99999999 becomes 10 and gives 10.5, not 9.5.
    return static_cast<Gdiplus::REAL>(VIZOTruncInt(static_cast<float>(v))) + 0.5f;
}

} // namespace

// ---- state and lifecycle --------------------------------------------------------

void CVizoGraphicsManagerGdiPlus::Init()
{
    m_nType = KindGdiPlus;
    m_nSupportedFeatures = 63;
}

// Leaves the manager without a DC, as dynamic creation needs. BindDC and then BeginDraw must
// follow before anything can be drawn.
CVizoGraphicsManagerGdiPlus::CVizoGraphicsManagerGdiPlus()
{
    Init();
}

CVizoGraphicsManagerGdiPlus::CVizoGraphicsManagerGdiPlus(CDC* pDC, BOOL bDoubleBuffering, CVizoGraphicsCreateParams*)
{
    // GDI+ has to be running before BeginDraw creates the Graphics, hence the order in this
    // constructor. If BeginDraw fails, nothing is reported here: m_pGraphics stays null and later
    // drawing calls return early.
    Init();
    // GDI+ runs once per process; the toolkit's clean-up shuts it down.
    if (VIZOGdiPlusStartup(FALSE))
        VizoSetGlobalHook(VizoGlobalHook::GdiPlusShutdown, ShutdownGdiPlus);
    BindDC(pDC, bDoubleBuffering);
    if (m_pBoundDC)
        BeginDraw();
}

// For off-screen managers. It does not begin drawing, because CreateOffScreenManager still has to
// copy settings and set the parent, both of which must be in place before BeginDraw runs.
CVizoGraphicsManagerGdiPlus::CVizoGraphicsManagerGdiPlus(const CVizoRect& rect, CVizoImage* pImageDest)
    : CVizoGraphicsManager(rect, pImageDest)
{
    Init();
}

CVizoGraphicsManagerGdiPlus::~CVizoGraphicsManagerGdiPlus()
{
    // Comes first because it still needs the Graphics, the DCs and the bitmap. The deletes at the
    // end catch what EndDraw leaves, such as an off-screen DC created by a BeginDraw that then
    // failed to get its bitmap.
    EndDraw();
    m_transforms.clear();
    DestroyAllResources(FALSE);
    delete m_pOffScreenDC;
    if (m_hOffScreenBitmap)
        DeleteObject(m_hOffScreenBitmap);
}

BOOL CVizoGraphicsManagerGdiPlus::IsSupported()
{
    // Depends on the start count, so it stays FALSE until GDI+ has been started in this process.
    return CVizoGdiPlusStartup::GetStartCount() > 0;
}

void CVizoGraphicsManagerGdiPlus::BindDCRect(CDC* pDC, const CVizoRect&)
{
    // The rectangle plays no part here. Buffering is requested, but BindDC still refuses it for
    // printing and for DCs without a window.
    BindDC(pDC, TRUE);
}

void CVizoGraphicsManagerGdiPlus::BindDC(CDC* pDC, BOOL bDoubleBuffering)
{
    // A manager that draws into an image or for a parent has its own bitmap as target, so binding
    // a DC to it is ignored.
    if (m_pImageDest || m_pParentManager)
        return;
    m_pBoundDC = pDC;
    m_bDoubleBuffering = FALSE;
    // Double buffering only on a window's DC, never while printing.
    if (pDC && bDoubleBuffering && !pDC->IsPrinting()) {
        // WindowFromDC gives null for a memory DC, which therefore gets no second buffer.
        // BeginDraw relies on this test, since it looks up the same window again for the
        // CVizoMemDC.
        const HWND hWnd = WindowFromDC(pDC->GetSafeHdc());
        CWnd* pWnd = hWnd ? CWnd::FromHandle(hWnd) : nullptr;
        m_bDoubleBuffering = pWnd && pWnd->GetSafeHwnd();
    }
}

BOOL CVizoGraphicsManagerGdiPlus::BeginDraw()
{
    // A second call while drawing is under way changes nothing and returns FALSE, so FALSE does
    // not always mean that the manager cannot draw.
    if (m_pGraphics)
        return FALSE;
    if (m_pImageDest || m_pParentManager) {
        // The size is cut to whole pixels before the test: a target 0.9 wide counts as 0 and is
        // refused, because no bitmap can be made for it.
        const int cx = VIZOTruncInt(m_rectTarget.Width()), cy = VIZOTruncInt(m_rectTarget.Height());
        if (cx < 1 || cy < 1)
            return FALSE;
        // A DC left by an earlier failed attempt is used again instead of being leaked.
        if (!m_pOffScreenDC) {
            m_pOffScreenDC = new CDC;
            if (!m_pOffScreenDC->CreateCompatibleDC(nullptr))
                return FALSE;
        }
        void* bits = nullptr;
        if (m_hOffScreenBitmap)
            DeleteObject(m_hOffScreenBitmap);
        m_hOffScreenBitmap = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), &bits);
        if (!m_hOffScreenBitmap || !bits)
            return FALSE;
        // Starts black, then takes what the parent drew under the rectangle.
        std::memset(bits, 0, static_cast<size_t>(cx) * cy * 4);
        // The DC's first bitmap is kept so that EndDraw can select it back. Ours has to be out of
        // the DC before it can be handed to GDI+ or deleted.
        m_hPrevBitmap = ::SelectObject(m_pOffScreenDC->GetSafeHdc(), m_hOffScreenBitmap);
        // Only a GDI+ parent that is drawing at the moment has pixels to copy. The copy moves the
        // origin: with a target rectangle at (40, 20), the parent's pixel (40, 20) lands at (0, 0)
        // here, and without such a parent the bitmap stays black.
        auto* parent = dynamic_cast<CVizoGraphicsManagerGdiPlus*>(m_pParentManager);
        if (parent && parent->m_pTargetDC)
            ::BitBlt(m_pOffScreenDC->GetSafeHdc(), 0, 0, cx, cy, parent->m_pTargetDC->GetSafeHdc(), VIZOTruncInt(m_rectTarget.left),
                     VIZOTruncInt(m_rectTarget.top), SRCCOPY);
        m_pTargetDC = m_pOffScreenDC;
    } else {
        if (!m_pBoundDC)
            return FALSE;
        m_pTargetDC = m_pBoundDC;
        if (m_bDoubleBuffering) {
            CWnd* pWnd = CWnd::FromHandle(WindowFromDC(m_pBoundDC->GetSafeHdc()));
            // From here on drawing goes into the buffer instead of the window, and becomes visible
            // only when EndDraw deletes it.
            m_pMemDC = new CVizoMemDC(*m_pBoundDC, pWnd, 0, m_dblDPIScale);
            m_pTargetDC = &m_pMemDC->GetDC();
        }
    }
    m_pGraphics = new Gdiplus::Graphics(m_pTargetDC->GetSafeHdc());
    // A Graphics object can exist and still be unusable, so its status counts as well as the
    // pointer. EndDraw then undoes the DC set-up above, leaving the manager ready for another
    // BeginDraw.
    if (!m_pGraphics || m_pGraphics->GetLastStatus() != Gdiplus::Ok) {
        delete m_pGraphics;
        m_pGraphics = nullptr;
        EndDraw();
        return FALSE;
    }
    // Puts whole coordinates on pixel edges and halves on pixel centres. SnapToPixelCentre depends
    // on this when it adds 0.5.
    m_pGraphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    // Makes one unit one device pixel on any DC. The default unit of GDI+ would scale differently
    // on a printer.
    m_pGraphics->SetPageUnit(Gdiplus::UnitPixel);
    EnableAntialiasing(TRUE);
    return TRUE;
}

void CVizoGraphicsManagerGdiPlus::EndDraw()
{
    // Pointers and handles are cleared as they are released, so EndDraw may run twice, as it does
    // when the destructor follows an explicit call. The Graphics has to go before the DCs it draws
    // on.
    ReleaseClipArea();
    delete m_pGraphics;
    m_pGraphics = nullptr;
    // Deleting the buffer shows it.
    delete m_pMemDC;
    m_pMemDC = nullptr;
    if (m_pOffScreenDC && m_hPrevBitmap) {
        ::SelectObject(m_pOffScreenDC->GetSafeHdc(), m_hPrevBitmap);
        // Cleared so that a later call does not select a bitmap into a DC that is already gone.
        m_hPrevBitmap = nullptr;
    }
    // GDI+ must not be given a bitmap that is still selected into a DC, so the selection is undone
    // and the DC deleted before FromHBITMAP.
    if ((m_pImageDest || m_pParentManager) && m_hOffScreenBitmap) {
        delete m_pOffScreenDC;
        m_pOffScreenDC = nullptr;
        // With a parent but no destination image the pixels are not passed on: the bitmap is
        // simply deleted below.
        if (m_pImageDest) {
            // The image's former content is dropped even if the new bitmap then fails, in which
            // case the image gets no native object from here.
            m_pImageDest->Destroy(TRUE);
            Gdiplus::Bitmap* bitmap = Gdiplus::Bitmap::FromHBITMAP(m_hOffScreenBitmap, nullptr);
            if (bitmap && bitmap->GetLastStatus() == Gdiplus::Ok)
                m_pImageDest->SetNative(this, bitmap);
            else
                delete bitmap;
        }
        DeleteObject(m_hOffScreenBitmap);
        m_hOffScreenBitmap = nullptr;
    }
    // It pointed to one of the DCs released above or to the bound one. Child managers test this
    // pointer before copying from their parent, so it must not dangle.
    m_pTargetDC = nullptr;
}

CVizoGraphicsManager* CVizoGraphicsManagerGdiPlus::CreateOffScreenManager(const CVizoRect& rect, CVizoImage* pImageDest)
{
    if (!m_pBoundDC || rect.IsRectEmpty())
        return nullptr;
    auto* manager = new CVizoGraphicsManagerGdiPlus(rect, pImageDest);
    // The drawing settings are taken over once, at this moment; assigning to these members of the
    // parent later does not reach the child.
    manager->m_rectGradientBounds = m_rectGradientBounds;
    manager->m_bIsShadowMode = m_bIsShadowMode;
    manager->m_ptShadowOffset = m_ptShadowOffset;
    manager->m_brShadow = m_brShadow;
    manager->m_dblGlobalOpacity = m_dblGlobalOpacity;
    manager->m_dblDPIScale = m_dblDPIScale;
    manager->m_pPrintInfo = m_pPrintInfo;
    manager->m_bAlphaFill = m_bAlphaFill;
    // Must be set before BeginDraw. When pImageDest is null, it is the only thing that sends
    // BeginDraw down the off-screen path, and it also gives access to the pixels under the
    // rectangle. The parent has to outlive the child, which keeps this bare pointer.
    manager->m_pParentManager = this;
    if (!manager->BeginDraw()) {
        delete manager;
        return nullptr;
    }
    return manager;
}

const CVizoGraphicsManager* CVizoGraphicsManagerGdiPlus::Root() const
{
    const CVizoGraphicsManager* root = this;
    // Each off-screen manager names the manager it was made by: a short chain.
    while (root->GetParentManager())
        root = root->GetParentManager();
    return root;
}

BOOL CVizoGraphicsManagerGdiPlus::CanReuse(const CVizoGraphicsResource& resource) const
{
    CVizoGraphicsManager* owner = resource.GetOwner();
    // A resource without an owner is not tied to another manager, so nothing prevents its use
    // here.
    if (!owner)
        return TRUE;
    const CVizoGraphicsManager* root = owner;
    while (root->GetParentManager())
        root = root->GetParentManager();
    // A resource made by a window's manager may be used by its off-screen children and the other
    // way round, since both lead to the same root. The owner itself must also be a GDI+ manager,
    // because the native pointers are cast to GDI+ types.
    return root == Root() && dynamic_cast<const CVizoGraphicsManagerGdiPlus*>(owner) != nullptr;
}

// ---- colours and pens -------------------------------------------------------------

DWORD CVizoGraphicsManagerGdiPlus::ToARGB(const CVizoColor& color, double opacity)
{
    // The NaN test is needed because clamp lets NaN through and converting it to an integer is
    // undefined. Fractions are cut off: opaque colour with red 0.5 gives 127.5, stored as 127, so
    // the result is 0xFF7F0000.
    auto byte = [](double v) { return static_cast<DWORD>(std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 255.0)); };
    return (byte(color.alpha * opacity * 255.0) << 24) | (byte(color.red * 255.0) << 16) | (byte(color.green * 255.0) << 8) |
           byte(color.blue * 255.0);
}

// The caller owns the pen; callers here hold it in a unique_ptr. It may be null, which they test
// before drawing. A missing or default stroke style leaves the pen as GDI+ made it: solid, with
// flat caps.
Gdiplus::Pen* CVizoGraphicsManagerGdiPlus::CreatePen(const Gdiplus::Brush* pBrush, double width,
                                                     const CVizoStrokeStyle* pStrokeStyle) const
{
    Gdiplus::Pen* pen = VIZOGdiPlusCreatePen(pBrush, F(width));
    if (!pen || !pStrokeStyle || pStrokeStyle->IsDefault())
        return pen;
    // The stroke style's values are those of the GDI+ enumerations.
    pen->SetDashStyle(static_cast<Gdiplus::DashStyle>(pStrokeStyle->GetDashStyle()));
    const std::vector<float>& dashes = pStrokeStyle->GetDashes();
    // GDI+ rejects an empty pattern. The lengths are multiples of the pen width: {3, 1} on a pen 2
    // wide draws dashes of 6 with gaps of 2.
    if (pStrokeStyle->GetDashStyle() == CVizoStrokeStyle::DashCustom && !dashes.empty())
        pen->SetDashPattern(dashes.data(), static_cast<INT>(dashes.size()));
    pen->SetDashCap(static_cast<Gdiplus::DashCap>(pStrokeStyle->GetDashCap()));
    pen->SetDashOffset(pStrokeStyle->GetDashOffset());
    pen->SetStartCap(static_cast<Gdiplus::LineCap>(pStrokeStyle->GetStartCap()));
    pen->SetEndCap(static_cast<Gdiplus::LineCap>(pStrokeStyle->GetEndCap()));
    pen->SetLineJoin(static_cast<Gdiplus::LineJoin>(pStrokeStyle->GetLineJoin()));
    pen->SetMiterLimit(pStrokeStyle->GetMiterLimit());
    return pen;
}

// The common entry check of the drawing methods: null means there is nothing to paint with.
// Callers open their opacity scope before this call so that it is in force when CreateBrush runs.
// They borrow the result and do not delete it.
Gdiplus::Brush* CVizoGraphicsManagerGdiPlus::DrawingBrush(const CVizoBrush& brush)
{
    if (!m_pGraphics || brush.IsEmpty())
        return nullptr;
    return static_cast<Gdiplus::Brush*>(CreateBrush(brush));
}

// ---- drawing ----------------------------------------------------------------------

void CVizoGraphicsManagerGdiPlus::Clear(const CVizoColor& color)
{
    if (!m_pGraphics)
        return;
    // A null colour stands for the toolkit's window colour, fully opaque. Neither the shadow nor
    // the global opacity is applied to a clear.
    const CVizoColor c = color.IsNull() ? CVizoColor(VIZOGetGlobalData().m_clrWindow, 1.0) : color;
    m_pGraphics->Clear(Gdiplus::Color(ToARGB(c, 1.0)));
}

void CVizoGraphicsManagerGdiPlus::DrawLine(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, const CVizoBrush& brush, double lineWidth,
                                           const CVizoStrokeStyle* pStrokeStyle)
{
    COpacityScope opacity(*this, brush);
    Gdiplus::Brush* native = DrawingBrush(brush);
    if (!native)
        return;
    CBrushTransformSaver saver(native);
    PrepareBrush(brush, native, CVizoRect(ptFrom.x, ptFrom.y, ptTo.x, ptTo.y));
    Gdiplus::REAL x1 = F(ptFrom.x), y1 = F(ptFrom.y), x2 = F(ptTo.x), y2 = F(ptTo.y);
    // Horizontal and vertical lines run through pixel centres, so they stay crisp.
    if (std::fabs(ptFrom.x - ptTo.x) < 0.1 || std::fabs(ptFrom.y - ptTo.y) < 0.1) {
        // One axis within 0.1 is enough, and all four values are then snapped. A line from (10.2,
        // 5) to (10.25, 40) runs from (10.5, 5.5) to (10.5, 40.5), exactly upright. Slanted lines
        // keep their fractions.
        x1 = SnapToPixelCentre(x1);
        y1 = SnapToPixelCentre(y1);
        x2 = SnapToPixelCentre(x2);
        y2 = SnapToPixelCentre(y2);
    }
    // Made only after PrepareBrush, so that the pen starts from the brush as fitted to this line.
    std::unique_ptr<Gdiplus::Pen> pen(CreatePen(native, lineWidth, pStrokeStyle));
    if (pen)
        m_pGraphics->DrawLine(pen.get(), x1 + F(ShadowX()), y1 + F(ShadowY()), x2 + F(ShadowX()), y2 + F(ShadowY()));
}

void CVizoGraphicsManagerGdiPlus::DrawLines(const CVizoPointsArray& points, const CVizoBrush& brush, double lineWidth,
                                            const CVizoStrokeStyle* pStrokeStyle)
{
    if (points.GetSize() < 2)
        return;
    COpacityScope opacity(*this, brush);
    Gdiplus::Brush* native = DrawingBrush(brush);
    if (!native)
        return;
    std::unique_ptr<Gdiplus::Pen> pen(CreatePen(native, lineWidth, pStrokeStyle));
    if (!pen)
        return;
    // Separate lines: the segments are not joined.
    const Gdiplus::REAL sx = F(ShadowX()), sy = F(ShadowY());
    // Four points give three lines. Each one has its own caps, and a dash pattern starts afresh at
    // every point.
    for (INT_PTR i = 0; i + 1 < points.GetSize(); ++i)
        m_pGraphics->DrawLine(pen.get(), F(points[i].x) + sx, F(points[i].y) + sy, F(points[i + 1].x) + sx, F(points[i + 1].y) + sy);
}

void CVizoGraphicsManagerGdiPlus::DrawPlusMarkers(const CVizoPointsArray& points, const CVizoBrush& brush, double halfSize, const void*)
{
    if (points.GetSize() == 0)
        return;
    COpacityScope opacity(*this, brush);
    Gdiplus::Brush* native = DrawingBrush(brush);
    if (!native)
        return;
    // The arms are a quarter of halfSize thick but at least 1: halfSize 10 gives 2.5, while 3
    // would give 0.75 and is raised to 1.
    std::unique_ptr<Gdiplus::Pen> pen(CreatePen(native, std::max(1.0, halfSize * 0.25), nullptr));
    if (!pen)
        return;
    const double sx = ShadowX(), sy = ShadowY();
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        const double x = points[i].x + sx, y = points[i].y + sy;
        m_pGraphics->DrawLine(pen.get(), F(x - halfSize), F(y), F(x + halfSize), F(y));
        m_pGraphics->DrawLine(pen.get(), F(x), F(y - halfSize), F(x), F(y + halfSize));
    }
}

void CVizoGraphicsManagerGdiPlus::DrawRectangle(const CVizoRect& rect, const CVizoBrush& brush, double lineWidth,
                                                const CVizoStrokeStyle* pStrokeStyle)
{
    COpacityScope opacity(*this, brush);
    Gdiplus::Brush* native = DrawingBrush(brush);
    if (!native)
        return;
    CBrushTransformSaver saver(native);
    PrepareBrush(brush, native, rect);
    // The outline runs through the centres of the edge pixels. Edges at 10 and 20 become 10.5 and
    // 20.5, so a pen 1 wide covers pixels 10 to 20, one more than FillRectangle covers for the
    // same rectangle. The shadow offset cancels out in the width and height.
    const Gdiplus::REAL l = SnapToPixelCentre(rect.left) + F(ShadowX()), t = SnapToPixelCentre(rect.top) + F(ShadowY());
    const Gdiplus::REAL r = SnapToPixelCentre(rect.right) + F(ShadowX()),
                        b = SnapToPixelCentre(rect.bottom) + F(ShadowY());
    std::unique_ptr<Gdiplus::Pen> pen(CreatePen(native, lineWidth, pStrokeStyle));
    if (pen)
        m_pGraphics->DrawRectangle(pen.get(), l, t, r - l, b - t);
}

void CVizoGraphicsManagerGdiPlus::FillRectangle(const CVizoRect& rect, const CVizoBrush& brush)
{
    if (!m_pGraphics || brush.IsEmpty())
        return;
    // Bevels are passed on before this method opens its own opacity scope, so the call is not
    // wrapped in one from here.
    if (brush.GetGradientType() == CVizoBrush::Bevel) {
        DrawBeveledRectangle(rect, brush, 3, FALSE);
        return;
    }
    COpacityScope opacity(*this, brush);
    Gdiplus::Brush* native = DrawingBrush(brush);
    if (!native)
        return;
    CBrushTransformSaver saver(native);
    PrepareBrush(brush, native, rect);
    // Not snapped, unlike the outline: with antialiasing on, an edge at a fraction of a pixel
    // comes out partly covered.
    m_pGraphics->FillRectangle(native, F(rect.left + ShadowX()), F(rect.top + ShadowY()), F(rect.Width()), F(rect.Height()));
}

void CVizoGraphicsManagerGdiPlus::DrawRoundedRectangle(const CVizoRoundedRect& rect, const CVizoBrush& brush, double lineWidth,
                                                       const CVizoStrokeStyle* pStrokeStyle)
{
    COpacityScope opacity(*this, brush);
    Gdiplus::Brush* native = DrawingBrush(brush);
    if (!native)
        return;
    CBrushTransformSaver saver(native);
    PrepareBrush(brush, native, rect.rect);
    // The shadow offset goes into the box, so the path is already in its final place. PrepareBrush
    // above gets the rectangle without the offset.
    const Gdiplus::RectF box(F(rect.rect.left + ShadowX()), F(rect.rect.top + ShadowY()), F(rect.rect.Width()),
                             F(rect.rect.Height()));
    std::unique_ptr<Gdiplus::GraphicsPath> path(
        VIZOGdiPlusCreateRoundedRectPath(box, F(rect.radiusX), F(rect.radiusY)));
    std::unique_ptr<Gdiplus::Pen> pen(CreatePen(native, lineWidth, pStrokeStyle));
    if (path && pen)
        m_pGraphics->DrawPath(pen.get(), path.get());
}

void CVizoGraphicsManagerGdiPlus::FillRoundedRectangle(const CVizoRoundedRect& rect, const CVizoBrush& brush)
{
    COpacityScope opacity(*this, brush);
    Gdiplus::Brush* native = DrawingBrush(brush);
    if (!native)
        return;
    CBrushTransformSaver saver(native);
    PrepareBrush(brush, native, rect.rect);
    const Gdiplus::RectF box(F(rect.rect.left + ShadowX()), F(rect.rect.top + ShadowY()), F(rect.rect.Width()),
                             F(rect.rect.Height()));
    std::unique_ptr<Gdiplus::GraphicsPath> path(
        VIZOGdiPlusCreateRoundedRectPath(box, F(rect.radiusX), F(rect.radiusY)));
    if (path)
        m_pGraphics->FillPath(native, path.get());
}

void CVizoGraphicsManagerGdiPlus::DrawEllipse(const CVizoEllipse& ellipse, const CVizoBrush& brush, double lineWidth,
                                              const CVizoStrokeStyle* pStrokeStyle)
{
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones.
    if (!(ellipse.radiusX > 0) || !(ellipse.radiusY > 0))
        return;
    COpacityScope opacity(*this, brush);
    Gdiplus::Brush* native = DrawingBrush(brush);
    if (!native)
        return;
    const CVizoRect bounds(ellipse.point.x - ellipse.radiusX, ellipse.point.y - ellipse.radiusY, ellipse.point.x + ellipse.radiusX,
                           ellipse.point.y + ellipse.radiusY);
    CBrushTransformSaver saver(native);
    PrepareBrush(brush, native, bounds);
    std::unique_ptr<Gdiplus::Pen> pen(CreatePen(native, lineWidth, pStrokeStyle));
    if (pen)
        m_pGraphics->DrawEllipse(pen.get(), F(bounds.left + ShadowX()), F(bounds.top + ShadowY()), F(2 * ellipse.radiusX),
                                 F(2 * ellipse.radiusY));
}

void CVizoGraphicsManagerGdiPlus::FillEllipse(const CVizoEllipse& ellipse, const CVizoBrush& brush)
{
    if (!(ellipse.radiusX > 0) || !(ellipse.radiusY > 0))
        return;
    COpacityScope opacity(*this, brush);
    Gdiplus::Brush* native = DrawingBrush(brush);
    if (!native)
        return;
    // Paints one ellipse about the common centre. The saver lives inside the lambda, so each brush
    // is fitted to its own radii and put back before the next fill.
    auto fill = [&](Gdiplus::Brush* pBrush, double rx, double ry) {
        if (!pBrush)
            return;
        const CVizoRect bounds(ellipse.point.x - rx, ellipse.point.y - ry, ellipse.point.x + rx, ellipse.point.y + ry);
        CBrushTransformSaver saver(pBrush);
        PrepareBrush(brush, pBrush, bounds);
        m_pGraphics->FillEllipse(pBrush, F(bounds.left + ShadowX()), F(bounds.top + ShadowY()), F(2 * rx), F(2 * ry));
    };
    // In shadow mode the rim brush is looked up on the shadow brush, while the gradient type still
    // comes from the caller's brush.
    const CVizoBrush& used = m_bIsShadowMode ? m_brShadow : brush;
    if (brush.GetGradientType() == CVizoBrush::Bevel && used.GetNative3()) {
        // The rim darker to light over the whole ellipse, the face colour 1
        // to white inside it.
        fill(static_cast<Gdiplus::Brush*>(used.GetNative3()), ellipse.radiusX, ellipse.radiusY);
        // The inner ellipse leaves a rim of 5 percent of the smaller radius: radii 100 and 40 give
        // an inset of 2, so the face has radii 98 and 38. It is painted second, over the middle of
        // the first.
        const double inset = std::min(ellipse.radiusX, ellipse.radiusY) * 0.05;
        fill(native, ellipse.radiusX - inset, ellipse.radiusY - inset);
        return;
    }
    fill(native, ellipse.radiusX, ellipse.radiusY);
}

void CVizoGraphicsManagerGdiPlus::DrawArc(const CVizoEllipse& ellipse, double startAngle, double finishAngle, BOOL bIsClockwise,
                                          const CVizoBrush& brush, double lineWidth, const CVizoStrokeStyle* pStrokeStyle)
{
    if (!(ellipse.radiusX > 0) || !(ellipse.radiusY > 0))
        return;
    COpacityScope opacity(*this, brush);
    Gdiplus::Brush* native = DrawingBrush(brush);
    if (!native)
        return;
    // The sweep is counterclockwise when positive, and a full turn is added or taken away when its
    // sign disagrees with the direction. From 30 to 300 clockwise, 270 becomes -90, and GDI+ gets
    // start 330 and sweep 90. Angles that normalise to the same value give sweep 0 and draw
    // nothing.
    const double start = VIZONormalizeAngle(startAngle), finish = VIZONormalizeAngle(finishAngle);
    double sweep = finish - start;
    if (bIsClockwise && sweep > 0)
        sweep -= 360;
    else if (!bIsClockwise && sweep < 0)
        sweep += 360;
    const CVizoRect bounds(ellipse.point.x - ellipse.radiusX, ellipse.point.y - ellipse.radiusY, ellipse.point.x + ellipse.radiusX,
                           ellipse.point.y + ellipse.radiusY);
    CBrushTransformSaver saver(native);
    PrepareBrush(brush, native, bounds);
    std::unique_ptr<Gdiplus::Pen> pen(CreatePen(native, lineWidth, pStrokeStyle));
    // GDI+ counts angles clockwise on the screen.
    if (pen && sweep != 0)
        m_pGraphics->DrawArc(pen.get(), F(bounds.left + ShadowX()), F(bounds.top + ShadowY()), F(2 * ellipse.radiusX),
                             F(2 * ellipse.radiusY), F(360 - start), F(-sweep));
}

void CVizoGraphicsManagerGdiPlus::DrawArcBetweenPoints(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, const CVizoSize sizeRadius,
                                                       BOOL bIsClockwise, BOOL bIsLargeArc, const CVizoBrush& brush, double lineWidth,
                                                       const CVizoStrokeStyle* pStrokeStyle)
{
    const CVizoArcSegment segment(ptTo, sizeRadius, bIsClockwise, bIsLargeArc, 0.0);
    CVizoPoint center;
    BOOL largeArc = bIsLargeArc;
    double rx = 0, ry = 0;
    segment.GetArcCenter(ptFrom, center, largeArc, rx, ry);
    // A zero radius leaves no ellipse to measure angles on, so nothing is drawn.
    if (rx == 0 || ry == 0)
        return;
    // The y difference is taken the other way round because y grows downwards on the screen while
    // DrawArc counts angles counterclockwise. With the centre at (50, 50), the point (50, 20)
    // above it gives 90 degrees.
    const double start = SafeAtan2(center.y - ptFrom.y, ptFrom.x - center.x) * kDegrees;
    const double finish = SafeAtan2(center.y - ptTo.y, ptTo.x - center.x) * kDegrees;
    DrawArc(CVizoEllipse(center, rx, ry), start, finish, bIsClockwise, brush, lineWidth, pStrokeStyle);
}

// The frame shared by DrawGeometry and FillGeometry: it gets brush and native geometry, fits the
// brush, and leaves only the painting to the callback. The callback is not called when either one
// is missing, so it need not test for that.
void CVizoGraphicsManagerGdiPlus::PaintGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush,
                                                const std::function<void(Gdiplus::Brush*, const PathOrRegion&)>& paint)
{
    COpacityScope opacity(*this, brush);
    Gdiplus::Brush* native = DrawingBrush(brush);
    if (!native)
        return;
    // Holds either a path or a region. It stays with the geometry, so it is not deleted here.
    auto* holder = static_cast<PathOrRegion*>(CreateGeometry(geometry));
    if (!holder)
        return;
    CBrushTransformSaver saver(native);
    // Only images and gradients depend on the bounds, so plain colours skip working them out. When
    // m_rectGradientBounds is set it replaces the shape's own box, which lets one gradient run on
    // across several geometries.
    if (brush.HasImage() || (brush.GetGradientType() != 0 && brush.GetGradientType() != CVizoBrush::Bevel))
        PrepareBrush(brush, native, m_rectGradientBounds.IsRectEmpty() ? GetGeometryBoundingRect(geometry) : m_rectGradientBounds);
    paint(native, *holder);
    // The path holds the shadow offset: made again without it next time.
    if (m_bIsShadowMode)
        const_cast<CVizoGeometry&>(geometry).ResetNative();
}

void CVizoGraphicsManagerGdiPlus::DrawGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush, double lineWidth,
                                               const CVizoStrokeStyle* pStrokeStyle)
{
    PaintGeometry(geometry, brush, [&](Gdiplus::Brush* native, const PathOrRegion& holder) {
        // A region (a combined geometry) has no outline to draw.
        if (!holder.pPath)
            return;
        std::unique_ptr<Gdiplus::Pen> pen(CreatePen(native, lineWidth, pStrokeStyle));
        if (pen)
            m_pGraphics->DrawPath(pen.get(), holder.pPath);
    });
}

void CVizoGraphicsManagerGdiPlus::FillGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush)
{
    PaintGeometry(geometry, brush, [&](Gdiplus::Brush* native, const PathOrRegion& holder) {
        if (holder.pRegion)
            m_pGraphics->FillRegion(native, holder.pRegion);
        else if (holder.pPath)
            m_pGraphics->FillPath(native, holder.pPath);
    });
}

void CVizoGraphicsManagerGdiPlus::DrawImage(const CVizoImage& image, const CVizoPoint& ptDest, const CVizoSize& sizeDest,
                                            double opacity, BOOL bLinearInterpolation, const CVizoRect& rectSrc)
{
    if (!m_pGraphics || sizeDest.cx < 0 || sizeDest.cy < 0)
        return;
    auto* bitmap = static_cast<Gdiplus::Image*>(CreateImage(image));
    if (!bitmap)
        return;
    const double cx = bitmap->GetWidth(), cy = bitmap->GetHeight();
    CVizoRect src(0, 0, cx, cy);
    // The source is put in order and cut to the bitmap: left -10 and right 50 on an image 40 wide
    // become 0 and 40. A given destination size is not reduced to match, so what remains is
    // stretched over all of it.
    if (!rectSrc.IsRectEmpty()) {
        src = CVizoRect(std::max(0.0, std::min(rectSrc.left, rectSrc.right)), std::max(0.0, std::min(rectSrc.top, rectSrc.bottom)),
                        std::min(cx, std::max(rectSrc.left, rectSrc.right)), std::min(cy, std::max(rectSrc.top, rectSrc.bottom)));
        if (src.Width() <= 0 || src.Height() <= 0)
            return;
    }
    // If either dimension is zero, the image is drawn at the size of the source part.
    const CVizoSize size = (sizeDest.cx != 0 && sizeDest.cy != 0) ? sizeDest : src.Size();
    const Gdiplus::InterpolationMode oldInterpolation = m_pGraphics->GetInterpolationMode();
    const Gdiplus::CompositingMode oldCompositing = m_pGraphics->GetCompositingMode();
    // Only the value 1 selects smooth scaling; any other value, even a nonzero one, takes the
    // nearest pixel.
    m_pGraphics->SetInterpolationMode(bLinearInterpolation == 1 ? Gdiplus::InterpolationModeHighQualityBilinear
                                                                : Gdiplus::InterpolationModeNearestNeighbor);
    // Source copy overwrites the target instead of blending with it.
    if (image.IsIgnoreAlpha())
        m_pGraphics->SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    // -1 means that no global opacity is set. The factor is applied by hand because an image has
    // no brush for an opacity scope to work on.
    if (m_dblGlobalOpacity != -1)
        opacity *= m_dblGlobalOpacity;
    opacity = std::max(0.0, opacity);
    std::unique_ptr<Gdiplus::ImageAttributes> attributes;
    // At opacity 1 or more no attributes are needed. Below that, an identity matrix with only the
    // alpha entry lowered scales transparency and keeps the colours: at 0.5, an alpha of 200
    // becomes 100.
    if (opacity < 1) {
        attributes.reset(VIZOGdiPlusCreateImageAttributes());
        Gdiplus::ColorMatrix m{};
        for (int i = 0; i < 5; ++i)
            m.m[i][i] = 1.0f;
        m.m[3][3] = F(opacity);
        if (attributes)
            attributes->SetColorMatrix(&m);
    }
    m_pGraphics->DrawImage(
        bitmap, Gdiplus::RectF(F(ptDest.x + ShadowX()), F(ptDest.y + ShadowY()), F(size.cx), F(size.cy)), F(src.left),
        F(src.top), F(src.Width()), F(src.Height()), Gdiplus::UnitPixel, attributes.get());
    // The Graphics is shared by all drawing calls, so both modes must go back or later images and
    // shapes would inherit them.
    m_pGraphics->SetInterpolationMode(oldInterpolation);
    m_pGraphics->SetCompositingMode(oldCompositing);
}

// ---- text ---------------------------------------------------------------------------

void CVizoGraphicsManagerGdiPlus::DrawText(const CString& text, const CVizoRect& rect, const CVizoTextFormat& textFormat,
                                           const CVizoBrush& brush)
{
    if (text.IsEmpty() || !m_pGraphics)
        return;
    COpacityScope opacity(*this, brush);
    Gdiplus::Brush* native = DrawingBrush(brush);
    // CreateTextFormat must succeed before the two native pointers are read: the first is the
    // string format, the second the font.
    if (!native || !CreateTextFormat(textFormat))
        return;
    auto* format = static_cast<Gdiplus::StringFormat*>(textFormat.GetNative());
    auto* font = static_cast<Gdiplus::Font*>(textFormat.GetNative2());
    if (!format || !font)
        return;
    SetStringFormat(textFormat);
    const int h = textFormat.GetTextAlignment(), v = textFormat.GetTextVerticalAlignment();
    // The anchor is the point of the rectangle that the alignment holds on to: a corner, the
    // middle of an edge or the centre. Only rotated text uses it, as the point to turn about.
    const double ax = h == CVizoTextFormat::AlignLeading ? rect.left : h == CVizoTextFormat::AlignTrailing ? rect.right : (rect.left + rect.right) / 2;
    const double ay = v == CVizoTextFormat::AlignTop ? rect.top : v == CVizoTextFormat::AlignBottom ? rect.bottom : (rect.top + rect.bottom) / 2;
    CBrushTransformSaver saver(native);
    PrepareBrush(brush, native, rect);
    CVizoRect layout = rect;
    if (textFormat.IsDescentOffset()) {
        Gdiplus::FontFamily family;
        font->GetFamily(&family);
        const double em = family.GetEmHeight(font->GetStyle());
        if (em != 0) {
            const double descent = family.GetCellDescent(font->GetStyle());
            // Descent and em height are in font design units, and points become pixels through dpi
            // / 72. A descent of 434 with em 2048, size 12 and 96 dpi gives 3.39, rounded to 3.
            // Top and bottom both move, so the height stays the same.
            const int dy = static_cast<int>(descent * font->GetSize() * m_pGraphics->GetDpiY() / (em * 72) + 0.5);
            layout.top += dy;
            layout.bottom += dy;
        }
    }
    // Puts the world transform back at both exits below, since the rotated branch sets its own.
    CWorldTransformSaver world(m_pGraphics);
    // The shadow is the same text moved by the offset, turned or not.
    const double sx = ShadowX(), sy = ShadowY();
    const double angle = textFormat.GetDrawingAngle();
    if (angle != 0) {
        const Gdiplus::PointF anchor(F(ax + sx), F(ay + sy));
        Gdiplus::Matrix turn;
        // Drawing angles are counterclockwise, whereas GDI+ turns clockwise for positive values.
        turn.RotateAt(F(-angle), anchor);
        m_pGraphics->SetTransform(&turn);
        // The layout is the box of the rectangle turned the other way about
        // the anchor, so the anchor stays put.
        Gdiplus::Matrix back;
        // At 90 degrees a layout of 100 by 20 becomes a box 20 wide and 100 high, which the turn
        // lays back over the original rectangle. Without this the text would be wrapped and
        // aligned to the unturned width.
        back.RotateAt(F(angle), anchor);
        Gdiplus::PointF corners[4] = {Gdiplus::PointF(F(layout.left + sx), F(layout.top + sy)),
                                      Gdiplus::PointF(F(layout.right + sx), F(layout.top + sy)),
                                      Gdiplus::PointF(F(layout.right + sx), F(layout.bottom + sy)),
                                      Gdiplus::PointF(F(layout.left + sx), F(layout.bottom + sy))};
        back.TransformPoints(corners, 4);
        // At angles other than quarter turns the turned corners form a slanted shape, so the
        // smallest upright box around them is used.
        Gdiplus::REAL l = corners[0].X, t = corners[0].Y, r = l, b = t;
        for (const Gdiplus::PointF& p : corners) {
            l = std::min(l, p.X);
            t = std::min(t, p.Y);
            r = std::max(r, p.X);
            b = std::max(b, p.Y);
        }
        m_pGraphics->DrawString(text, -1, font, Gdiplus::RectF(l, t, r - l, b - t), format, native);
        return;
    }
    m_pGraphics->DrawString(
        text, -1, font, Gdiplus::RectF(F(layout.left + sx), F(layout.top + sy), F(layout.Width()), F(layout.Height())),
        format, native);
}

CVizoSize CVizoGraphicsManagerGdiPlus::GetTextSize(const CString& text, const CVizoTextFormat& textFormat, double maxWidth,
                                                   BOOL bIgnoreTextRotation)
{
    // Wrapping to a width of zero leaves no room for text, so the result is an empty size, the
    // same as for empty text or a failed measurement.
    if (!m_pGraphics || text.IsEmpty() || (textFormat.IsWordWrap() && maxWidth == 0))
        return CVizoSize();
    if (!CreateTextFormat(textFormat))
        return CVizoSize();
    auto* format = static_cast<Gdiplus::StringFormat*>(textFormat.GetNative());
    auto* font = static_cast<Gdiplus::Font*>(textFormat.GetNative2());
    if (!format || !font)
        return CVizoSize();
    SetStringFormat(textFormat);
    // The largest float, used as no limit: the height is never bounded, and the width only when
    // the text wraps.
    constexpr Gdiplus::REAL kUnbounded = 3.4028235e38f;
    const Gdiplus::RectF layout(0, 0, textFormat.IsWordWrap() ? F(maxWidth) : kUnbounded, kUnbounded);
    Gdiplus::RectF box;
    if (m_pGraphics->MeasureString(text, -1, font, layout, format, &box) != Gdiplus::Ok)
        return CVizoSize();
    CVizoSize size(box.Width, box.Height);
    // The caller gets the size turned by the drawing angle unless it asks for that of the unturned
    // text.
    if (!bIgnoreTextRotation)
        VIZORotateSize(textFormat.GetDrawingAngle(), size);
    return size;
}

// ---- clipping -------------------------------------------------------------------------

void CVizoGraphicsManagerGdiPlus::SetClipArea(const CVizoGeometry& geometry, int nFlags)
{
    if (!m_pGraphics)
        return;
    auto* holder = static_cast<PathOrRegion*>(CreateGeometry(geometry));
    if (!holder)
        return;
    // Values 1 to 4 are GDI+ combine modes: intersect, union, xor and exclude. Anything else,
    // including 0, replaces the current clip.
    const Gdiplus::CombineMode mode =
        (nFlags >= 1 && nFlags <= 4) ? static_cast<Gdiplus::CombineMode>(nFlags) : Gdiplus::CombineModeReplace;
    if (holder->pRegion)
        m_pGraphics->SetClip(holder->pRegion, mode);
    else if (holder->pPath)
        m_pGraphics->SetClip(holder->pPath, mode);
}

void CVizoGraphicsManagerGdiPlus::ReleaseClipArea()
{
    // Removes the whole clip, not just the last SetClipArea; earlier clips are not kept anywhere
    // to go back to.
    if (m_pGraphics)
        m_pGraphics->ResetClip();
}

void CVizoGraphicsManagerGdiPlus::EnableAntialiasing(BOOL bEnable)
{
    if (m_pGraphics)
        m_pGraphics->SetSmoothingMode(bEnable ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeNone);
}

BOOL CVizoGraphicsManagerGdiPlus::IsAntialiasingEnabled() const
{
    return m_pGraphics && m_pGraphics->GetSmoothingMode() != Gdiplus::SmoothingModeNone;
}

// ---- transforms: each new part applies before the current world transform ------------

void CVizoGraphicsManagerGdiPlus::PushTransform()
{
    if (!m_pGraphics)
        return;
    // Saves a copy and leaves the current transform in force, so that later changes build on it
    // until the matching PopTransform.
    auto matrix = std::make_unique<Gdiplus::Matrix>();
    m_pGraphics->GetTransform(matrix.get());
    m_transforms.push_back(std::move(matrix));
}

BOOL CVizoGraphicsManagerGdiPlus::PopTransform()
{
    // FALSE tells of a pop without a push; the world transform is then left alone.
    if (!m_pGraphics || m_transforms.empty())
        return FALSE;
    m_pGraphics->SetTransform(m_transforms.back().get());
    m_transforms.pop_back();
    return TRUE;
}

void CVizoGraphicsManagerGdiPlus::ResetTransform()
{
    // Saved transforms stay on the stack, so a later PopTransform still brings back what was
    // pushed before the reset.
    if (m_pGraphics)
        m_pGraphics->ResetTransform();
}

void CVizoGraphicsManagerGdiPlus::RotateTransform(double angle, const CVizoPoint& ptCenter)
{
    if (!m_pGraphics || angle == 0)
        return;
    // DBL_MAX marks a coordinate that was not given and stands for 0. The shadow offset moves the
    // centre too, so that a shadow turns about its own centre.
    const double cx = (ptCenter.x == DBL_MAX ? 0.0 : ptCenter.x) + ShadowX();
    const double cy = (ptCenter.y == DBL_MAX ? 0.0 : ptCenter.y) + ShadowY();
    // Each call is applied before the earlier ones, so points meet these three from last to first:
    // centre to origin, turn, back. At 90 degrees about (50, 50), the point (60, 50) goes to (10,
    // 0), then (0, -10), then (50, 40).
    m_pGraphics->TranslateTransform(F(cx), F(cy));
    m_pGraphics->RotateTransform(F(-angle));
    m_pGraphics->TranslateTransform(F(-cx), F(-cy));
}

void CVizoGraphicsManagerGdiPlus::ScaleTransform(const CVizoSize& scale, const CVizoPoint& ptCenter)
{
    if (!m_pGraphics)
        return;
    // The centre (-1, -1, 0) means none was given, and scaling is then about the origin.
    if (ptCenter.x == -1 && ptCenter.y == -1 && ptCenter.z == 0) {
        m_pGraphics->ScaleTransform(F(scale.cx), F(scale.cy));
        return;
    }
    // Same order as in RotateTransform, which keeps the centre in place: scaling by 2 about (50,
    // 50) sends x 60 to 70 and leaves 50 where it is.
    m_pGraphics->TranslateTransform(F(ptCenter.x), F(ptCenter.y));
    m_pGraphics->ScaleTransform(F(scale.cx), F(scale.cy));
    m_pGraphics->TranslateTransform(F(-ptCenter.x), F(-ptCenter.y));
}

void CVizoGraphicsManagerGdiPlus::TranslateTransform(const CVizoSize& offset)
{
    if (m_pGraphics)
        m_pGraphics->TranslateTransform(F(offset.cx), F(offset.cy));
}

void CVizoGraphicsManagerGdiPlus::MultiplyTransform(const CVizoTransformMatrix& matrix)
{
    if (!m_pGraphics || matrix.IsEmpty())
        return;
    // Values missing from a short list count as 0, and those after the sixth are ignored. The
    // order is that of a GDI+ matrix, with the offsets last: {2, 0, 0, 2, 10, 5} sends (1, 1) to
    // (12, 7).
    double e[6] = {0, 0, 0, 0, 0, 0};
    const std::vector<double>& values = matrix.GetValues();
    for (size_t i = 0; i < values.size() && i < 6; ++i)
        e[i] = values[i];
    const Gdiplus::Matrix m(F(e[0]), F(e[1]), F(e[2]), F(e[3]), F(e[4]), F(e[5]));
    m_pGraphics->MultiplyTransform(&m);
}
