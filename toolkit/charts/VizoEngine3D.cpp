#include "VizoEngine3D.h"

#include "VizoEngine3DOpenGL.h"

#include "VizoGeometry.h"
#include "VizoGraphicsManager.h"
#include "PolygonRegion.h"
#include "WinGdi.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

IMPLEMENT_DYNAMIC(CVizoEngine3D, CObject)

namespace {
// Halves upward, so a polygon through x = 2.5 starts in column 3 and one
// through -2.5 in column -2. Kept well inside int so region maths cannot wrap.
LONG ToDevice(double v)
{
    constexpr double kLimit = 1 << 26;
    if (!std::isfinite(v)) return 0;
    return static_cast<LONG>(std::floor(std::fmin(std::fmax(v, -kLimit), kLimit) + 0.5));
}
} // namespace

CVizoEngine3D* CVizoEngine3D::CreateInstance(int nType, BOOL bWindowMode)
{
    CVizoEngine3D* pEngine = nType == RenderingOpenGL ? new CVizoEngine3DOpenGL : new CVizoEngine3D;
    if (pEngine->Initialize(bWindowMode)) return pEngine;
    // Without OpenGL: the software engine, which cannot fail to initialise.
    delete pEngine;
    pEngine = new CVizoEngine3D;
    pEngine->Initialize(bWindowMode);
    return pEngine;
}

BOOL CVizoEngine3D::Initialize(BOOL)
{
    m_bInitialized = TRUE;
    return TRUE;
}

void CVizoEngine3D::SetDrawRect(const CVizoRect& rect, double, double) { m_rectDraw = rect; }

CVizoGraphicsManager* CVizoEngine3D::BeginDraw(CVizoGraphicsManager* pGM)
{
    m_pGM = pGM;
    if (m_pGM != nullptr && m_dblOpacity >= 0) m_pGM->SetOpacityFactor(m_dblOpacity);
    return m_pGM;
}

void CVizoEngine3D::EndDraw(const CVizoRect&, CVizoGraphicsManager*) { m_pGM = nullptr; }

BOOL CVizoEngine3D::EnableAntialiasing(BOOL bEnable)
{
    if (m_pGM == nullptr) return FALSE;
    const BOOL bWas = m_pGM->IsAntialiasingEnabled();
    m_pGM->EnableAntialiasing(bEnable);
    return bWas;
}

BOOL CVizoEngine3D::DrawLine(const CVizoPoint& pt1, const CVizoPoint& pt2, const CVizoBrush& brush, double dblWidth,
                             const CVizoStrokeStyle* pStyle)
{
    if (m_pGM == nullptr) return FALSE;
    m_pGM->DrawLine(pt1, pt2, brush, dblWidth, pStyle);
    return TRUE;
}

void CVizoEngine3D::DrawLines(const CVizoPointsArray& points, const CVizoBrush& brush, double dblWidth, const CVizoStrokeStyle* pStyle)
{
    if (m_pGM != nullptr && !points.empty()) m_pGM->DrawLines(points, brush, dblWidth, pStyle);
}

void CVizoEngine3D::FillGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush)
{
    if (m_pGM != nullptr) m_pGM->FillGeometry(geometry, brush);
}

void CVizoEngine3D::DrawPolygon(const CVizoPointsArray& points, const CVizoBrush& brush, double dblWidth)
{
    if (m_pGM != nullptr && !points.empty()) m_pGM->DrawLines(points, brush, dblWidth, nullptr);
}

void CVizoEngine3D::DrawSide(const CVizoPoint& pt1, const CVizoPoint& pt2, const CVizoPoint& pt3, const CVizoPoint& pt4,
                             const CVizoBrush& brFill, const CVizoBrush& brLine, double dblWidth, BOOL, BOOL)
{
    if (m_pGM != nullptr) m_pGM->DrawQuadrangle(pt1, pt2, pt3, pt4, brFill, brLine, dblWidth);
}

void CVizoEngine3D::FillPolygon(const CVizoPointsArray& points, const CVizoBrush& brush)
{
    if (m_pGM == nullptr || points.empty()) return;
    if (m_pGM->GetType() == CVizoGraphicsManager::KindGDI) {
        m_pGM->FillGeometry(CVizoPolygonGeometry(points, TRUE), brush);
        return;
    }
    // The other managers antialias polygon edges, so adjacent sides would
    // show seams: fill the region's pixel rectangles instead.
    std::vector<POINT> pts(points.size());
    for (size_t i = 0; i < points.size(); ++i) pts[i] = POINT{ToDevice(points[i].x), ToDevice(points[i].y)};
    if (pts.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return;
    // The scene is drawn clipped to the plot (the draw rect and a pixel
    // around it): data past a fixed axis range reach far beyond it, so the
    // region is built over the draw rect only, with a margin.
    CVizoRect draw = m_rectDraw;
    draw.Normalize();
    HRGN hRgn = nullptr;
    if (draw.Width() > 0 && draw.Height() > 0) {
        const RECT within{ToDevice(draw.left) - 3, ToDevice(draw.top) - 3, ToDevice(draw.right) + 3, ToDevice(draw.bottom) + 3};
        hRgn = ::PlatformCreatePolygonRgnWithin(pts.data(), static_cast<int>(pts.size()), ALTERNATE, within);
    } else {
        hRgn = ::CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), ALTERNATE);
    }
    if (hRgn == nullptr) return;
    const DWORD dwSize = ::GetRegionData(hRgn, 0, nullptr);
    // An empty region has nothing to fill.
    if (dwSize > sizeof(RGNDATAHEADER)) {
        std::vector<char> buffer(dwSize);
        auto* pData = reinterpret_cast<RGNDATA*>(buffer.data());
        if (::GetRegionData(hRgn, dwSize, pData) == dwSize) {
            // The count must fit the bytes actually read.
            const size_t nMax = (dwSize - sizeof(RGNDATAHEADER)) / sizeof(RECT);
            const size_t nCount = pData->rdh.nCount < nMax ? pData->rdh.nCount : nMax;
            for (size_t i = 0; i < nCount; ++i) {
                RECT rc;
                std::memcpy(&rc, pData->Buffer + i * sizeof(RECT), sizeof(RECT));
                m_pGM->FillRectangle(CVizoRect(rc.left, rc.top, rc.right, rc.bottom), brush);
            }
        }
    }
    ::DeleteObject(hRgn);
}
