// The chart's line, ring, interlace and label hooks the axes draw through.
#include "VizoChartAxis.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartVisualObject.h"
#include "VizoEllipse.h"
#include "VizoEngine3D.h"
#include "VizoGeometry.h"
#include "VizoGraphicsManager.h"

#include <cmath>

namespace {
// Theme brushes of lines whose format leaves the brush empty.
enum { SchemeAxisLine = CVizoChartThemeColors::FrameLine, SchemeMajorGrid = CVizoChartThemeColors::GridLineMajor,
       SchemeMinorGrid = CVizoChartThemeColors::GridLineMinor, SchemeAxisLabel = CVizoChartThemeColors::ReportedText };

// The engine draws only between BeginDraw and EndDraw; a 2D chart's axes
// call outside a 3D frame, so the engine is opened for the one call.
class CEngineScope {
public:
    // An engine that already has a graphics manager is inside a running frame and is left as it
    // is; one without is begun here and marked, so that the destructor knows to end it.
    CEngineScope(CVizoChartVisualObject* pChart, CVizoGraphicsManager* pGM)
    {
        CVizoChartDiagram3D* pDiagram = pChart->GetDiagram3D();
        m_pEngine = pDiagram != nullptr ? pDiagram->GetEngine() : nullptr;
        if (m_pEngine != nullptr && m_pEngine->GetGraphicsManager() == nullptr && pGM != nullptr) {
            m_pEngine->BeginDraw(pGM);
            m_bOpened = TRUE;
        }
    }
    ~CEngineScope()
    {
        // Ending a frame this scope did not open would cut off the 3D drawing around the call.
        if (m_bOpened) m_pEngine->EndDraw(CVizoRect(), nullptr);
    }
    // A copy would carry m_bOpened along and end the same frame twice.
    CEngineScope(const CEngineScope&) = delete;
    CEngineScope& operator=(const CEngineScope&) = delete;
    // Null when the diagram has no engine or no frame could be opened, so callers test it before
    // drawing.
    CVizoEngine3D* Engine() const { return m_pEngine != nullptr && m_pEngine->GetGraphicsManager() != nullptr ? m_pEngine : nullptr; }

private:
    CVizoEngine3D* m_pEngine = nullptr;
    BOOL m_bOpened = FALSE;
};

BOOL HookIsFinite(const CVizoPoint& pt) { return std::isfinite(pt.x) && std::isfinite(pt.y); }
} // namespace

// A null manager still draws when a frame is already open, as the scope needs it just for opening
// one. The format's own brush goes before the theme's major or minor grid brush.
void CVizoChartVisualObject::OnDrawGridLineByEngine(CVizoGraphicsManager* pGM, const CVizoPoint& pt1, const CVizoPoint& pt2, CVizoChartAxis*,
                                                    double, const VIZOChartFormatStroke& format, BOOL bMajor)
{
    CEngineScope scope(this, pGM);
    if (scope.Engine() == nullptr || !HookIsFinite(pt1) || !HookIsFinite(pt2)) return;
    const CVizoBrush& brush = format.m_brLine.IsEmpty() ? m_Colors.Brush(bMajor ? SchemeMajorGrid : SchemeMinorGrid) : format.m_brLine;
    scope.Engine()->DrawLine(pt1, pt2, brush, format.GetDrawnWidth(), &format.m_strokeStyle);
}

// Works like the grid line hook, but a null manager ends the call even inside an open frame, and
// the fallback is the theme's axis line brush.
void CVizoChartVisualObject::OnDrawAxisLineByEngine(CVizoGraphicsManager* pGM, const CVizoPoint& pt1, const CVizoPoint& pt2,
                                                    const VIZOChartFormatStroke& format, double, BOOL)
{
    if (pGM == nullptr) return;
    CEngineScope scope(this, pGM);
    if (scope.Engine() == nullptr || !HookIsFinite(pt1) || !HookIsFinite(pt2)) return;
    const CVizoBrush& brush = format.m_brLine.IsEmpty() ? m_Colors.Brush(SchemeAxisLine) : format.m_brLine;
    scope.Engine()->DrawLine(pt1, pt2, brush, format.GetDrawnWidth(), &format.m_strokeStyle);
}

// Rings go straight to the graphics manager, not to the engine, so no scope is opened here; centre
// and both radii must be finite.
void CVizoChartVisualObject::OnDrawGridEllipse(CVizoGraphicsManager* pGM, const CVizoEllipse& ellipse, const VIZOChartFormatStroke& format,
                                               BOOL bMajor)
{
    if (pGM == nullptr || !HookIsFinite(ellipse.point) || !std::isfinite(ellipse.radiusX) || !std::isfinite(ellipse.radiusY)) return;
    const CVizoBrush& brush = format.m_brLine.IsEmpty() ? m_Colors.Brush(bMajor ? SchemeMajorGrid : SchemeMinorGrid) : format.m_brLine;
    pGM->DrawEllipse(ellipse, brush, format.GetDrawnWidth(), &format.m_strokeStyle);
}

// Unlike the line hooks, this passes the geometry on without checking its coordinates.
void CVizoChartVisualObject::OnFillInterlaceByEngine(CVizoGraphicsManager* pGM, const CVizoGeometry& geometry, const CVizoBrush& brush)
{
    CEngineScope scope(this, pGM);
    if (scope.Engine() != nullptr) scope.Engine()->FillGeometry(geometry, brush);
}

