// Layout and drawing of the 3D categories: the diagram's box carries the
// axes, its engine draws the walls and the series' solids.
#include "VizoChartVisualObject.h"

#include "VizoChartAxis.h"
#include "VizoChartDiagram3D.h"
#include "VizoEngine3D.h"
#include "VizoGraphicsManager.h"
#include "VizoRegisteredMessages.h"

#include <cmath>

void CVizoChartVisualObject::RecalcLayout3D(CVizoGraphicsManager* pGM, const CVizoRect& rectInner)
{
    for (int id : {2, 0, 4}) {
        CVizoChartAxis* pAxis = GetChartAxis(id);
        if (pAxis == nullptr) continue;
        CVizoRect plot = m_rectPlotArea;
        pAxis->CalcTitleRect(nullptr, plot, rectInner);
    }
    m_rectDiagramArea = m_rectPlotArea;
    if (m_pDiagram3D == nullptr) return;
    // Horizontal bars stand the X axis upright, and the box with it.
    if (const CVizoChartAxis* pX = GetChartAxis(2)) m_pDiagram3D->SetXAxisHorizontal(!pX->IsVertical());
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr) pAxis->CalcDataRange();
    m_pDiagram3D->RecalcLayout(pGM, m_rectPlotArea);
}

CVizoRect CVizoChartVisualObject::Place3DAxisTexts(CVizoGraphicsManager* pGM)
{
    CVizoRect bounds;
    CVizoChartAxis* pX = GetChartAxis(2);
    CVizoChartAxis* pY = GetChartAxis(0);
    CVizoChartAxis* pZ = GetChartAxis(4);
    CVizoChartAxis* pVert = pX != nullptr && pX->IsVertical() ? pX : pY;
    CVizoChartAxis* pHorz = pVert == pX ? pY : pX;
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr) pAxis->m_rect3DName.SetRectEmpty();
    if (pGM == nullptr || m_pDiagram3D == nullptr || !HasAxes()) return bounds;
    // The labels first, as they are drawn; then the names in drawing order,
    // each clear of the labels and of the names placed before it.
    std::vector<CVizoRect> taken;
    if (!m_bThumbnailMode) {
        std::vector<std::pair<CString, CVizoRect>> labels;
        for (CVizoChartAxis* pAxis : {pVert, pHorz, pZ})
            if (pAxis != nullptr) pAxis->Calc3DLabelRects(pGM, &taken, labels);
    }
    for (CVizoChartAxis* pAxis : {pHorz, pVert, pZ}) {
        if (pAxis == nullptr || !pAxis->m_bShowName) continue;
        if (pAxis->m_bThumbnail && !(m_dwThumbnailFlags & ThumbnailAxisNames)) continue;
        const CVizoRect r = pAxis->Calc3DNameRect(pGM, taken);
        if (r.IsRectNull()) continue;
        pAxis->m_rect3DName = r;
        taken.push_back(r);
    }
    for (const CVizoRect& r : taken)
        if (std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom)) bounds.Union(r);
    return bounds;
}

CVizoChartDiagram3D* CVizoChartVisualObject::Prepare3DDraw(CVizoGraphicsManager* pGM)
{
    CVizoEngine3D* pEngine = m_pDiagram3D != nullptr ? m_pDiagram3D->GetEngine() : nullptr;
    if (pEngine == nullptr || pGM == nullptr) return nullptr;
    // The engine clears to the plot area's colour, else the chart area's.
    const BOOL bPlot = HasPlotArea();
    const CVizoBrush& own = bPlot ? m_formatPlotArea.m_brFill : m_formatChartArea.m_brFill;
    const CVizoBrush& brush = own.IsEmpty() ? GetThemeBrush(bPlot ? CVizoChartThemeColors::PlotFill : CVizoChartThemeColors::ChartFill) : own;
    pEngine->SetBackgroundColor(brush.GetColor());
    m_pDiagram3D->BeginDraw(pGM);
    pEngine->EnableAntialiasing(m_bAntialiasing);
    return m_pDiagram3D;
}

void CVizoChartVisualObject::OnFillPlotArea3D(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot)
{
    CVizoRect fill = rectPlot;
    fill.Normalize();
    if (HasPlotArea()) OnDrawChartElement(pGM, fill, m_formatPlotArea, 1, FALSE, TRUE);
    // Thin walls lie behind everything; solid walls join the scene.
    CVizoRect clip = fill;
    clip.bottom += 1;
    pGM->SetClipRect(clip, CVizoGraphicsManager::ClipReplace);
    if (!m_pDiagram3D->m_bThickWalls) m_pDiagram3D->DrawWalls(pGM);
    pGM->ReleaseClipArea();
    if (HasPlotArea()) OnDrawChartElement(pGM, fill, m_formatPlotArea, 1, TRUE, FALSE);
}

void CVizoChartVisualObject::OnDrawPlotAreaContent3D(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, const CVizoRect& rectDiagram)
{
    // 1.
    CVizoRect clip = rectPlot;
    clip.Normalize();
    pGM->SetClipRect(clip, CVizoGraphicsManager::ClipReplace);
    // 2-3. The axis lines on the box's edges behind the scene.
    CVizoChartAxis* pX = GetChartAxis(2);
    CVizoChartAxis* pY = GetChartAxis(0);
    CVizoChartAxis* pZ = GetChartAxis(4);
    CVizoChartAxis* pVert = pX != nullptr && pX->IsVertical() ? pX : pY;
    CVizoChartAxis* pHorz = pVert == pX ? pY : pX;
    const BOOL bAxes = HasAxes() && !m_pDiagram3D->m_bThickWalls;
    // 3. Flat walls lie behind everything: their grid lines go down before
    // the scene (solid walls draw theirs with their inner faces).
    if (bAxes)
        for (int nWall = 0; nWall < CVizoChartDiagram3D::WallCount; nWall++)
            if (m_pDiagram3D->IsWallVisible(nWall)) m_pDiagram3D->DrawWallGridLines(pGM, nWall);
    if (bAxes) {
        if (pVert != nullptr) pVert->DrawAxisLine(pGM);
        if (pZ != nullptr && pZ->IsShown()) pZ->DrawAxisLine(pGM);
    }
    // 4.
    OnDrawChartSeries(pGM, rectDiagram);
    // 5.
    if (bAxes && pHorz != nullptr) pHorz->DrawAxisLine(pGM);
    if (HasAxes())
        for (CVizoChartAxis* pAxis : {pVert, pHorz, pZ})
            if (pAxis != nullptr) pAxis->DrawTickMarks3D(pGM);
    // 6. The engine's picture goes where the engine drew: an engine that
    // draws into a surface of its own (OpenGL) hands it over here, under the
    // labels and over nothing outside the plot.
    if (CVizoEngine3D* pEngine = m_pDiagram3D->GetEngine()) m_pDiagram3D->EndDraw(pEngine->GetDrawRect(), pGM);
    // 8.
    pGM->ReleaseClipArea();
    // 7. The labels beside the box, over the engine's picture; they stand in
    // the diagram's margins, outside the clip.
    // Where two edges meet, the first axis' label keeps its place.
    if (HasAxes() && !m_bThumbnailMode) {
        std::vector<CVizoRect> taken;
        for (CVizoChartAxis* pAxis : {pVert, pHorz, pZ})
            if (pAxis != nullptr) pAxis->DrawLabels3D(pGM, &taken);
    }
    // 8. The names outside the labels.
    if (HasAxes())
        for (CVizoChartAxis* pAxis : {pHorz, pVert, pZ}) OnDrawAxisName(pGM, pAxis);
    // 9.
    if (!m_bThumbnailMode) OnDrawDataLabels(pGM, rectDiagram);
}

void CVizoChartVisualObject::OnAfterBegin3DDraw(CVizoGraphicsManager* pGM)
{
    SendChartMessage(VIZOMSG_DOVO_ON_CHART_AFTER_BEGIN_3DDRAW, static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(pGM));
}

void CVizoChartVisualObject::OnBeforeEnd3DDraw(CVizoGraphicsManager* pGM)
{
    SendChartMessage(VIZOMSG_DOVO_ON_CHART_BEFORE_END_3DDRAW, static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(pGM));
}
