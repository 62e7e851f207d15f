/*
 * Holds the part of the drawing manager that does not depend on a back end. The factory picks a
 * creator, checks that its manager is supported and otherwise moves on to the next kind. The
 * registry keeps each resource in a list for walking and in a map for lookup, and the two must
 * change together. Polygons, bevels and clip shapes are turned into geometries and passed to the
 * virtual primitives a back end supplies, while shadow and opacity settings are state kept here.
 */
#include "VizoGraphicsManager.h"
#include "VizoBitmapColorOps.h"
#include "VizoComplexGeometry.h"
#include "VizoGeometry.h"
#include "VizoGraphicsBackEnds.h"
#include "VizoStrokeStyle.h"

#include <cmath>
#include <numbers>

IMPLEMENT_DYNAMIC(CVizoGraphicsManager, CObject)

// ---- factory ----------------------------------------------------------------

namespace {
// Replacement creators indexed by kind, shared by the whole process and without a lock. Slot 0
// stays empty because the setter refuses it.
PFN_VIZO_CREATE_GRAPHICS_MANAGER g_creators[4] = {nullptr, nullptr, nullptr, nullptr};

PFN_VIZO_CREATE_GRAPHICS_MANAGER Creator(int kind) {
    if (g_creators[kind]) return g_creators[kind];
    switch (kind) {
    case CVizoGraphicsManager::KindGDI: return VIZOCreateGraphicsManagerGDI;
    case CVizoGraphicsManager::KindD2D: return VIZOCreateGraphicsManagerD2D;
    default: return VIZOCreateGraphicsManagerGdiPlus;
    }
}

// A back end that is not built, or that answers unsupported, gives NULL.
CVizoGraphicsManager* CreateSupported(int kind, CVizoGraphicsCreateParams* pParams) {
    CVizoGraphicsManager* manager = Creator(kind)(nullptr, TRUE, pParams);
    if (manager && !manager->IsSupported()) {
        delete manager;
        manager = nullptr;
    }
    return manager;
}
}  // namespace

PFN_VIZO_CREATE_GRAPHICS_MANAGER VIZOSetGraphicsManagerCreator(int kind, PFN_VIZO_CREATE_GRAPHICS_MANAGER pfn) {
    if (kind < 1 || kind > 3) return nullptr;
    const PFN_VIZO_CREATE_GRAPHICS_MANAGER previous = g_creators[kind];
    g_creators[kind] = pfn;
    return previous;
}

// Fallback only moves down the order Direct2D, GDI+, GDI, so a request for GDI+ never tries
// Direct2D. An unknown kind gives NULL even with fallback on.
CVizoGraphicsManager* CVizoGraphicsManager::CreateInstance(int kind, BOOL bFallback, CVizoGraphicsCreateParams* pParams) {
    if (kind == KindDefault) kind = GetDefaultKind();
    switch (kind) {
    case KindD2D:
        if (CVizoGraphicsManager* m = CreateSupported(KindD2D, pParams)) return m;
        if (!bFallback) return nullptr;
        [[fallthrough]];
    case KindGdiPlus:
        if (CVizoGraphicsManager* m = CreateSupported(KindGdiPlus, pParams)) return m;
        if (!bFallback) return nullptr;
        [[fallthrough]];
    case KindGDI:
        // GDI is always supported.
        return Creator(KindGDI)(nullptr, TRUE, pParams);
    default:
        return nullptr;
    }
}

// ---- construction -------------------------------------------------------------

CVizoGraphicsManager::CVizoGraphicsManager() : m_lstRes(10) {}

CVizoGraphicsManager::CVizoGraphicsManager(const CVizoRect& rectDest, CVizoImage* pImageDest)
    : m_lstRes(10), m_pImageDest(pImageDest), m_rectTarget(rectDest) {}

// The derived part is already gone here, so its overrides can no longer be reached. A back end has
// to release its native objects in its own destructor.
CVizoGraphicsManager::~CVizoGraphicsManager() {
    // The back ends released their natives already; whatever is still listed
    // (a back end that did not) must not keep a pointer to us.
    for (POSITION pos = m_lstRes.GetHeadPosition(); pos != nullptr;) {
        auto* res = static_cast<CVizoGraphicsResource*>(m_lstRes.GetNext(pos));
        if (res->GetOwner() == this) res->SetNative(nullptr, nullptr);
    }
    m_lstRes.RemoveAll();
    m_mapResIndex.clear();
    m_brShadow.Destroy(TRUE);
}

void CVizoGraphicsManager::Serialize(CArchive&) {}

// ---- registry -----------------------------------------------------------------

void CVizoGraphicsManager::AddResource(CVizoGraphicsResource* pResource) {
    // A second registration must be ignored: it would add a list node the map does not know, and
    // RemoveResource would leave that node behind with a stale pointer.
    if (!pResource || pResource->IsUnregistered() || m_mapResIndex.count(pResource) != 0) return;
    m_mapResIndex.emplace(pResource, m_lstRes.AddTail(pResource));
}

void CVizoGraphicsManager::RemoveResource(CVizoGraphicsResource* pResource) {
    if (!pResource || pResource->IsUnregistered()) return;
    const auto it = m_mapResIndex.find(pResource);
    if (it == m_mapResIndex.end()) return;
    // The list node goes first, because its position is read from the map entry erased next.
    m_lstRes.RemoveAt(it->second);
    m_mapResIndex.erase(it);
}

BOOL CVizoGraphicsManager::HasResource(const CVizoGraphicsResource* pResource) const { return m_mapResIndex.count(pResource) != 0; }

void CVizoGraphicsManager::DestroyAllResources(BOOL bDetach) {
    // Each Destroy takes its resource out of the list: take the next first.
    for (POSITION pos = m_lstRes.GetHeadPosition(); pos != nullptr;) {
        auto* res = static_cast<CVizoGraphicsResource*>(m_lstRes.GetNext(pos));
        res->Destroy(bDetach);
    }
    // Drops whatever did not unlink itself during the walk, so list and map end up empty together.
    m_lstRes.RemoveAll();
    m_mapResIndex.clear();
}

// ---- shadow and opacity ----------------------------------------------------------

void CVizoGraphicsManager::SetShadowMode(BOOL bEnable, COLORREF color, int transparencyPercent, int angle, int distance) {
    // Switching off keeps the brush and offset for later use.
    m_bIsShadowMode = bEnable;
    if (!bEnable) return;
    const CVizoBrush shadow(CVizoColor(color, 1.0), (100 - transparencyPercent) * 0.01);
    if (!shadow.IsEqual(m_brShadow)) m_brShadow.CopyFrom(shadow);
    // y is negated because it grows downwards on the screen: angle -45 and distance 5 give about
    // (3.5, 3.5), to the right and down.
    const double a = angle * std::numbers::pi / 180.0;
    m_ptShadowOffset = CVizoPoint(std::cos(a) * distance, -std::sin(a) * distance);
}

void CVizoGraphicsManager::SetShadowOffset(BOOL bEnable, const CVizoPoint& offset) {
    m_bIsShadowMode = bEnable;
    if (!bEnable) return;
    m_ptShadowOffset = offset;
    // Only an empty brush gets this default grey, so a colour set earlier through SetShadowMode
    // stays.
    if (m_brShadow.IsEmpty()) m_brShadow.SetColor(CVizoColor(169 / 255.0, 169 / 255.0, 169 / 255.0, 1.0), 0.3);
}

// Changes the caller's brush in place despite the const, so the brush must outlive the guard. With
// a factor of 0.5, a brush at 0.8 draws at 0.4. A negative factor leaves the pointer null, and the
// destructor then does nothing.
CVizoGraphicsManager::COpacityScope::COpacityScope(const CVizoGraphicsManager& manager, const CVizoBrush& brush) {
    if (manager.m_dblGlobalOpacity < 0) return;
    m_pBrush = const_cast<CVizoBrush*>(&brush);
    m_dblSaved = brush.GetOpacity();
    m_pBrush->SetOpacity(m_dblSaved * manager.m_dblGlobalOpacity);
}

CVizoGraphicsManager::COpacityScope::~COpacityScope() {
    if (m_pBrush) m_pBrush->SetOpacity(m_dblSaved);
}

// ---- base operations -----------------------------------------------------------

void CVizoGraphicsManager::DrawLineXY(double x1, double y1, double x2, double y2, const CVizoBrush& brush, double lineWidth,
                                      const CVizoStrokeStyle* pStrokeStyle) {
    DrawLine(CVizoPoint(x1, y1, 0), CVizoPoint(x2, y2, 0), brush, lineWidth, pStrokeStyle);
}

void CVizoGraphicsManager::DrawPolygon(const CVizoPointsArray& points, const CVizoBrush& brushFill, const CVizoBrush& brushLine) {
    DrawPolygonEx(points, brushFill, brushLine, 1.0, nullptr);
}

void CVizoGraphicsManager::DrawPolygonEx(const CVizoPointsArray& points, const CVizoBrush& brushFill, const CVizoBrush& brushLine,
                                         double lineWidth, const CVizoStrokeStyle* pStrokeStyle) {
    const int n = points.GetSize();
    if (n <= 2) return;
    // The fill comes before the outline so that the lines stay visible on top of it.
    if (!brushFill.IsEmpty()) {
        CVizoComplexGeometry path(points[0], TRUE);
        for (int i = 1; i < n; ++i) path.AddLine(points[i]);
        FillGeometry(path, brushFill);
    }
    if (!brushLine.IsEmpty()) {
        // Edge by edge, the closing one included, so every edge gets the width and style.
        for (int i = 0; i < n; ++i) DrawLine(points[i], points[(i + 1) % n], brushLine, lineWidth, pStrokeStyle);
    }
}

// Derives the light and dark shades from the brush's main colour and keeps its opacity in both
// fills.
void CVizoGraphicsManager::FillBevelGeometries(const CVizoBrush& brush, const CVizoGeometry& geometryRim,
                                               const CVizoGeometry& geometryInner) {
    CVizoColor light, dark;
    CVizoColor::GetBevelColors(brush.GetColor(), light, dark);
    FillGeometry(geometryRim, CVizoBrush(dark, light, 3, brush.GetOpacity()));
    FillGeometry(geometryInner, CVizoBrush(brush.GetColor(), light, 1, brush.GetOpacity()));
}

// The geometry lives only for this call, so an implementation of SetClipArea must not keep a
// reference to it.
void CVizoGraphicsManager::SetClipRect(const CVizoRect& rect, int nFlags) {
    const CVizoRectangleGeometry geometry(rect);
    SetClipArea(geometry, nFlags);
}

void CVizoGraphicsManager::SetClipEllipse(const CVizoEllipse& ellipse, int nFlags) {
    const CVizoEllipseGeometry geometry(ellipse);
    SetClipArea(geometry, nFlags);
}

void CVizoGraphicsManager::SetClipRoundedRect(const CVizoRoundedRect& rect, int nFlags) {
    const CVizoRoundedRectangleGeometry geometry(rect);
    SetClipArea(geometry, nFlags);
}

// ---- images ---------------------------------------------------------------------

BOOL CVizoGraphicsManager::ApplyImageEffects(const CVizoImage& image, HBITMAP hbmp) {
    if (image.IsSourceEmpty() || hbmp == nullptr) return FALSE;
    const COLORREF noTransparent = static_cast<COLORREF>(-1);
    BOOL tinted = FALSE;
    const CVizoColor& theme = image.GetColorTheme();
    if (!theme.IsNull()) {
        BYTE table[768];
        VIZOInitColorTable(table);
        VIZOColorizeTable(table, static_cast<COLORREF>(theme), static_cast<int>(theme.alpha * 100));
        // A failed tint ends the work before the brightness step.
        if (!VIZOApplyColorTable(hbmp, noTransparent, image.IsIgnoreAlpha(), table, TRUE)) return FALSE;
        tinted = TRUE;
    }
    const double ratio = image.GetLightRatio();
    // A ratio of 1 needs no change, and 2 or more is ignored. When brightness does run, its result
    // alone is the answer, even after a successful tint.
    if (ratio != 1.0 && ratio < 2.0) return VIZOBitmapBrightness(hbmp, noTransparent, image.IsIgnoreAlpha(), ratio);
    return tinted;
}
