// Chart drawing: the cached picture, the fixed order of the parts and the
// helpers every fill and outline of a chart goes through.
#include "VizoChartVisualObject.h"

#include "VizoBaseChartImpl.h"
#include "VizoChartAxis.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartSeries.h"
#include "VizoChartSurfaceSeries.h"
#include "VizoGeometry.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsManagerGDI.h"
#include "VizoRegisteredMessages.h"

#include <algorithm>
#include <cmath>

namespace {
// Works on its own copy, so a member rectangle can be passed in and keeps its stored orientation.
CVizoRect NormRect(CVizoRect r)
{
    r.Normalize();
    return r;
}

// A single NaN or infinite side fails the whole rectangle. The drawing helpers use this to drop an
// element before its coordinates reach the graphics manager.
BOOL FiniteRect(const CVizoRect& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// Element kinds: the theme fill brush; the outline is the next one.
int ElementFillBrush(int nKind)
{
    // Callers add one to the result to get the outline brush, so the theme's fill and line entries
    // must stay adjacent. Kinds not listed, such as 7 for legend labels, give -1, and then just
    // the format's own brushes count.
    switch (nKind) {
    case 0: return CVizoChartThemeColors::ChartFill;
    case 1: return CVizoChartThemeColors::PlotFill;
    case 2: return CVizoChartThemeColors::TitleFill;
    case 3: return CVizoChartThemeColors::LegendFill;
    case 4: return CVizoChartThemeColors::SelectionFill;
    case 5: return CVizoChartThemeColors::AxisNameFill;
    case 6: return CVizoChartThemeColors::AxisLabelFill;
    default: return -1;
    }
}

// The result refers to a brush inside the format or the theme, so it is meant for immediate use in
// a draw call.
const CVizoBrush& TextBrush(const VIZOChartFormatLabel& format, const CVizoChartVisualObject& chart, int nTheme)
{
    return format.m_brText.IsEmpty() ? chart.GetThemeBrush(nTheme) : format.m_brText;
}
} // namespace

// Works in three stages: choose the target, bring the layout up to date, then draw the parts from
// back to front. The target is pGM itself or an off-screen picture that is kept in m_imageCache
// and pasted at the end. Bit 0 of dwFlags asks for the drawing and bit 1 for the message after it.
// While the picture is being made m_rect stands at the origin, and it must be put back before
// anything is drawn to pGM again.
void CVizoChartVisualObject::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, DWORD dwFlags)
{
    if (pGM == nullptr) return;
    // Without bit 0 nothing is drawn, and the message goes out whether or not bit 1 is set. The
    // flags are in the high word and the ID in the low one: flags 2 and ID 5 give 0x00020005.
    if (!(dwFlags & 1)) {
        SendChartMessage(VIZOMSG_DOVO_ON_CHART_AFTER_DRAW, (static_cast<WPARAM>(dwFlags) << 16) | static_cast<WPARAM>(GetID() & 0xFFFF),
                         reinterpret_cast<LPARAM>(pGM));
        return;
    }
    // A manager that already draws into an image or belongs to a parent manager gets the chart
    // directly, without a cached picture in between.
    const BOOL bCache = m_bCacheImage && pGM->GetTargetImage() == nullptr && pGM->GetParentManager() == nullptr;
    if (bCache) {
        // With no picture to reuse, the chart is marked dirty so that the layout below is computed
        // afresh.
        if (m_imageCache.IsEmpty()) SetDirty(TRUE, FALSE);
        if (!m_imageCache.IsEmpty() && !IsDirty()) {
            pGM->DrawImage(m_imageCache, m_rect.TopLeft());
            // The selection follows the mouse over the picture, never into it.
            if (!m_bThumbnailMode) OnDrawSelection(pGM);
            // The paste has served bit 0. Flags of 1 end here, before antialiasing is touched, so
            // there is nothing to restore; flags of 3 go on as 2.
            dwFlags &= ~1u;
            if (dwFlags == 0) return;
        }
    }
    // The manager belongs to the caller, so its antialiasing setting is kept here and put back at
    // the end.
    const BOOL bAntialias = pGM->IsAntialiasingEnabled();
    pGM->EnableAntialiasing(m_bAntialiasing);

    CVizoGraphicsManager* pTarget = pGM;
    CVizoGraphicsManager* pOff = nullptr;
    const CVizoRect saved = m_rect;
    if (bCache && (dwFlags & 1) && m_rect.Width() >= 1 && m_rect.Height() >= 1) {
        m_imageCache.Destroy();
        // The new picture is created in m_imageCache, so the old one has to be destroyed first.
        pOff = pGM->CreateOffScreenManager(m_rect, &m_imageCache);
        if (pOff != nullptr && pOff->BeginDraw()) {
            pTarget = pOff;
            // The size stays and only the origin moves: a chart at (100, 50) measuring 400 by 300
            // is drawn as (0, 0, 400, 300). This is done only once the off-screen manager has
            // begun drawing, so after a failure m_rect is unchanged and drawing goes straight to
            // pGM.
            m_rect = CVizoRect(0, 0, saved.Width(), saved.Height());
            // The picture is drawn at another origin: lay out for it.
            if (saved.left != 0 || saved.top != 0) SetDirty(TRUE, FALSE);
        } else {
            delete pOff;
            pOff = nullptr;
        }
    }

    // Past a picture drawn with further bits set, everything is drawn
    // directly over it.
    {
        // Read once, so the steps below agree on the state whatever RecalcLayout does to the flag.
        const BOOL bDirty = IsDirty();
        if (bDirty) UpdateBarClusterIndexes();
        if (bDirty) RecalcLayout(pTarget);
        // A TRUE result means the positions call for another layout. It is redone once with
        // everything forced, and the second result is ignored, so this cannot loop.
        if (RecalcScreenPositions(pTarget, bDirty)) {
            SetDirty(TRUE, FALSE);
            RecalcLayout(pTarget);
            RecalcScreenPositions(pTarget, TRUE);
        }
    }
    // A 3D chart draws through its diagram and engine; without them nothing
    // more is drawn.
    CVizoChartDiagram3D* pDiagram3D = Is3D() ? Prepare3DDraw(pTarget) : nullptr;
    if (!Is3D() || pDiagram3D != nullptr) {
        OnBeforeDraw(pTarget);

        CVizoRect plot;
        OnGetPlotAreaRect(plot);
        CVizoRect area = m_rect;
        const BOOL bGDI = pTarget->GetType() == CVizoGraphicsManager::KindGDI;
        // On targets other than GDI the right and bottom edges move in by one, so the outline
        // drawn along them stays within m_rect.
        if (!bGDI) {
            area.right -= 1;
            area.bottom -= 1;
        }
        OnFillChartArea(pTarget, area);
        const CVizoRect diagram = NormRect(m_rectDiagramArea);
        // A plot of 2 units or less either way is left out, but the title, objects, data table and
        // legend are still drawn.
        if (diagram.Width() > 2 && diagram.Height() > 2) {
            OnFillPlotArea(pTarget, plot, diagram);
            // On GDI the selection goes between the plot's fill and its content; on other targets
            // it follows the chart objects further down. A picture being cached gets neither,
            // since the selection is added after the paste.
            if (bGDI && !m_bThumbnailMode && pOff == nullptr) OnDrawSelection(pTarget);
            OnDrawPlotAreaContent(pTarget, plot, diagram);
        }
        CVizoRect title;
        OnGetTitleAreaRect(title);
        OnDrawChartTitle(pTarget, m_strTitle, title, m_formatTitle);
        // The other call, in OnDrawPlotAreaContent, passes FALSE, so chart objects are drawn in
        // two groups: one beneath the series and one over the title.
        OnDrawChartObjects(pTarget, TRUE);
        if (!m_bThumbnailMode) {
            if (!bGDI && pOff == nullptr) OnDrawSelection(pTarget);
            if (!m_rectDataTableArea.IsRectEmpty()) OnDrawDataTable(pTarget, m_rectDataTableArea, m_dblDataTableHeaderWidth);
            CVizoRect legend;
            OnGetLegendAreaRect(pTarget, legend);
            OnDrawLegend(pTarget, legend, m_formatLegendArea);
        }
        // A frame whose plot was too small to draw ends without a picture.
        if (pDiagram3D != nullptr && pDiagram3D->GetEngine() != nullptr && pDiagram3D->GetEngine()->GetGraphicsManager() != nullptr)
            pDiagram3D->EndDraw(CVizoRect(), pTarget);
    }

    if (pOff != nullptr) {
        // Drawing must be finished before the picture is pasted, and m_rect must be back in place
        // before the layout is repeated and the paste position is read from it.
        pOff->EndDraw();
        delete pOff;
        m_rect = saved;
        // Hit tests and later draws work in the object's own place.
        if (saved.left != 0 || saved.top != 0) {
            SetDirty(TRUE, FALSE);
            RecalcLayout(pGM);
            RecalcScreenPositions(pGM, TRUE);
        }
        // The selection is drawn over the pasted picture, so it can change without the picture
        // being made again.
        pGM->DrawImage(m_imageCache, m_rect.TopLeft());
        if (!m_bThumbnailMode) OnDrawSelection(pGM);
    }
    // The receiver gets the caller's manager even when the chart was drawn off-screen, because the
    // off-screen one is gone by now.
    if (dwFlags & 2)
        SendChartMessage(VIZOMSG_DOVO_ON_CHART_AFTER_DRAW, (static_cast<WPARAM>(dwFlags) << 16) | static_cast<WPARAM>(GetID() & 0xFFFF),
                         reinterpret_cast<LPARAM>(pTarget == pOff ? pGM : pTarget));
    pGM->EnableAntialiasing(bAntialias);
}

void CVizoChartVisualObject::OnFillChartArea(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    OnDrawChartElement(pGM, rect, m_formatChartArea, 0, FALSE, FALSE);
}

void CVizoChartVisualObject::OnFillPlotArea(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, const CVizoRect& rectDiagram)
{
    if (NormRect(rectPlot).Width() < 2 || NormRect(rectPlot).Height() < 2 || rectDiagram.Width() < 2 || rectDiagram.Height() < 2) return;
    if (Is3D() && m_pDiagram3D != nullptr) {
        OnFillPlotArea3D(pGM, rectPlot);
        return;
    }
    if (!HasPlotArea()) return;
    CVizoRect fill = rectPlot;
    // With axes, the fill covers the parts of all shown axes that have a cross axis, instead of
    // rectPlot. Parts (0, 0, 200, 100) and (0, 120, 200, 200) give (0, 0, 200, 200), so the gap
    // between them is filled too.
    if (HasAxes() && m_nCategory != ChartCategoryTernary && !Is3D()) {
        BOOL bFirst = TRUE;
        for (CVizoChartAxis* pAxis : m_arAxes) {
            if (pAxis == nullptr || pAxis->GetCrossAxis() == nullptr || !pAxis->IsShown()) continue;
            CVizoRect r;
            pAxis->GetPlotRect(r);
            r.Normalize();
            if (r.IsRectEmpty()) continue;
            // The first part replaces rectPlot rather than being united with it; otherwise the
            // fill could never be smaller than rectPlot.
            if (bFirst)
                fill = r;
            else
                fill.Union(r);
            bFirst = FALSE;
        }
    }
    // Fill and outline are separate calls so that the interlaced stripes lie over the fill but
    // under the outline.
    OnDrawChartElement(pGM, fill, m_formatPlotArea, 1, FALSE, TRUE);
    OnDrawAxesInterlacing(pGM, rectDiagram);
    OnDrawChartElement(pGM, fill, m_formatPlotArea, 1, TRUE, FALSE);
}

void CVizoChartVisualObject::OnDrawPlotAreaContent(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, const CVizoRect& rectDiagram)
{
    if (Is3D() && m_pDiagram3D != nullptr) {
        OnDrawPlotAreaContent3D(pGM, rectPlot, rectDiagram);
        return;
    }
    // Grid lines, axes and the first group of objects come before the series and lie beneath them.
    // Scale breaks, data labels, axis labels and axis names follow the series and stay readable on
    // top.
    OnDrawAxesGridLines(pGM, rectDiagram);
    OnDrawAxes(pGM, rectDiagram);
    OnDrawChartObjects(pGM, FALSE);
    CVizoRect clip = NormRect(rectDiagram);
    // The clip reaches one unit lower, so that a line running along the bottom edge is not cut
    // off: a bottom of 300 becomes 301.
    clip.bottom += 1;
    // The series and marker loops read this member to choose their series: 1 takes those marked as
    // background, 2 the others. Markers are drawn inside the same pass, so a background series'
    // markers also lie beneath the series in front.
    m_nDrawPass = 1;
    for (int pass = 0; pass < 2; pass++) {
        // Set again in each pass, because it is released before the markers, which may stand out
        // past the plot's edge.
        pGM->SetClipRect(clip, CVizoGraphicsManager::ClipReplace);
        OnDrawChartSeries(pGM, rectDiagram);
        OnDrawErrorBars(pGM, rectDiagram);
        pGM->ReleaseClipArea();
        if (!m_bThumbnailMode || (m_dwThumbnailFlags & ThumbnailMarkers)) OnDrawSeriesMarkers(pGM, rectDiagram);
        // If a call made during the pass sets the member to 0, the loop ends here without a second
        // pass.
        if (m_nDrawPass == 0) break;
        m_nDrawPass = 2;
    }
    // Back at 0, a later call of the series or marker loops outside this method handles all series
    // instead of one group.
    m_nDrawPass = 0;
    // The breaks come after the series because their bands are filled and have to cover what runs
    // through them.
    OnDrawAxesScaleBreaks(pGM, rectDiagram);
    if (!m_bThumbnailMode) OnDrawDataLabels(pGM, rectDiagram);
    OnDrawAxesLabels(pGM, rectDiagram);
    for (CVizoChartAxis* pAxis : m_arAxes) {
        if (pAxis == nullptr) continue;
        OnDrawAxisName(pGM, pAxis);
        pAxis->DrawScrollBarIfShown(pGM);
    }
}

void CVizoChartVisualObject::OnDrawAxesInterlacing(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram)
{
    if (!HasAxes()) return;
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr && pAxis->m_bInterlace) pAxis->DrawInterlacing(pGM, rectDiagram);
}

void CVizoChartVisualObject::OnDrawAxesGridLines(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram)
{
    if (!HasAxes()) return;
    // All axes draw their minor lines before any draws its major ones, so no minor line crosses
    // over another axis's major line.
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr) pAxis->DrawMinorGridLines(pGM, rectDiagram);
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr) pAxis->DrawMajorGridLines(pGM, rectDiagram);
    for (CVizoChartAxis* pAxis : m_arAxes) {
        // Only an axis given a share of the plot gets a border around its part; start and end both
        // at 0 mean it has no such share.
        if (pAxis == nullptr || !pAxis->IsShown() || (pAxis->m_dblSplitStart == 0 && pAxis->m_dblSplitEnd == 0)) continue;
        CVizoRect r;
        pAxis->GetPlotRect(r);
        OnDrawAxisAreaBorder(pGM, r);
    }
}

void CVizoChartVisualObject::OnDrawAxes(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram)
{
    if (!HasAxes()) return;
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr) pAxis->DrawAxis(pGM, rectDiagram);
}

void CVizoChartVisualObject::OnDrawAxesScaleBreaks(CVizoGraphicsManager* pGM, const CVizoRect&)
{
    if (!HasAxes()) return;
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr) pAxis->DrawScaleBreaks(pGM);
}

void CVizoChartVisualObject::OnDrawAxesLabels(CVizoGraphicsManager* pGM, const CVizoRect&)
{
    if (!HasAxes()) return;
    for (CVizoChartAxis* pAxis : m_arAxes)
        if (pAxis != nullptr) pAxis->DrawLabels(pGM);
}

void CVizoChartVisualObject::OnDrawAxisAreaBorder(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    OnDrawChartElement(pGM, rect, m_formatPlotArea, 1, TRUE, FALSE);
}

void CVizoChartVisualObject::OnDrawAxisName(CVizoGraphicsManager* pGM, CVizoChartAxis* pAxis)
{
    if (pAxis == nullptr || !HasAxes() || !pAxis->IsShown() || !pAxis->m_bShowName) return;
    // In a thumbnail the name appears only if the thumbnail flags ask for it.
    if (pAxis->m_bThumbnail && !(m_dwThumbnailFlags & ThumbnailAxisNames)) return;
    if (Is3D() && m_pDiagram3D != nullptr) {
        pAxis->DrawTitle3D(pGM);
        return;
    }
    CVizoRect r;
    GetAxisNameAreaRect(pAxis, r);
    if (r.IsRectEmpty()) return;
    DrawAxisNameInRect(pGM, pAxis, r);
}

void CVizoChartVisualObject::DrawAxisNameInRect(CVizoGraphicsManager* pGM, CVizoChartAxis* pAxis, const CVizoRect& rect)
{
    if (pGM == nullptr || pAxis == nullptr || !FiniteRect(rect)) return;
    // Kind 5 picks the axis name's theme brushes wherever the format has none of its own.
    OnDrawChartElement(pGM, rect, pAxis->m_fmtName, 5, FALSE, FALSE);
    pGM->DrawText(pAxis->m_strName, rect, pAxis->m_fmtName.m_textFormat, TextBrush(pAxis->m_fmtName, *this, CVizoChartThemeColors::AxisNameText));
}

void CVizoChartVisualObject::OnDrawAxisLabel(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect, CVizoChartAxis* pAxis)
{
    if (pGM == nullptr || pAxis == nullptr || !FiniteRect(rect)) return;
    const VIZOChartFormatLabel& f = pAxis->m_fmtLabels;
    OnDrawChartElement(pGM, rect, f, 6, FALSE, FALSE);
    CVizoRect text = rect;
    const CVizoSize& ratio = GetScaleRatio();
    // Only the text is moved in, and only along the axis; the background keeps the full rectangle.
    // On a horizontal axis a padding of 2 at a ratio of 1.5 takes 3 off each side.
    if (pAxis->IsVertical()) {
        text.top += f.m_sizePadding.cy * ratio.cy;
        text.bottom -= f.m_sizePadding.cy * ratio.cy;
    } else {
        text.left += f.m_sizePadding.cx * ratio.cx;
        text.right -= f.m_sizePadding.cx * ratio.cx;
    }
    pGM->DrawText(strText, text, f.m_textFormat, TextBrush(f, *this, CVizoChartThemeColors::DataTableText));
}

void CVizoChartVisualObject::OnFillInterlaceStripe(CVizoGraphicsManager* pGM, const CVizoRect& rect, const CVizoBrush& brush)
{
    if (pGM != nullptr && FiniteRect(rect)) pGM->FillRectangle(rect, brush);
}

// Style 0 draws nothing, 1 fills the band, 3 fills it and outlines it all round, and any other
// style fills it and draws the two edges that cross the axis.
void CVizoChartVisualObject::OnDrawScaleBreak(CVizoGraphicsManager* pGM, CVizoChartAxis* pAxis, const CVizoRect& rectBand, int nStyle,
                                              const CVizoBrush& brFill, const CVizoBrush& brLine, double dblWidth,
                                              const CVizoStrokeStyle* pStyle)
{
    if (pGM == nullptr || pAxis == nullptr || nStyle == 0 || !FiniteRect(rectBand)) return;
    const CVizoRect r = NormRect(rectBand);
    pGM->FillRectangle(r, brFill);
    if (nStyle == 1) return;
    if (nStyle == 3) {
        pGM->DrawRectangle(r, brLine, dblWidth, pStyle);
        return;
    }
    // Styles 2, 4 and 5 mark the two long edges across the axis.
    if (pAxis->IsVertical()) {
        // The half unit puts a line of width 1 wholly inside the band: with the top at 100 it
        // covers 100 to 101.
        pGM->DrawLine(CVizoPoint(r.left, r.top + 0.5), CVizoPoint(r.right, r.top + 0.5), brLine, dblWidth, pStyle);
        pGM->DrawLine(CVizoPoint(r.left, r.bottom - 0.5), CVizoPoint(r.right, r.bottom - 0.5), brLine, dblWidth, pStyle);
    } else {
        pGM->DrawLine(CVizoPoint(r.left + 0.5, r.top), CVizoPoint(r.left + 0.5, r.bottom), brLine, dblWidth, pStyle);
        pGM->DrawLine(CVizoPoint(r.right - 0.5, r.top), CVizoPoint(r.right - 0.5, r.bottom), brLine, dblWidth, pStyle);
    }
}

// The shadow costs a second drawing of the whole series, so DrawSeriesPass asks here first.
// Thumbnails and 3D charts go without series shadows.
BOOL CVizoChartVisualObject::IsSeriesShadowDrawn(const CVizoChartSeries* pSeries) const
{
    // The fade animation would show the shadow at full strength before the series.
    const BOOL bFading = pSeries->IsAnimating() && pSeries->GetAnimationStyle() == 3;
    return pSeries->IsShadowVisible() && !bFading && !m_bThumbnailMode && !Is3D();
}

BOOL CVizoChartVisualObject::BeginSeriesClip(CVizoGraphicsManager* pGM, const CVizoChartSeries* pSeries, CVizoBaseChartImpl* pImpl) const
{
    // A FALSE result means no clip was set, and the caller must then not release one.
    if (!m_bClipSeriesToAxes || m_nCategory == ChartCategorySurface3D) return FALSE;
    CVizoRect r = NormRect(pSeries->GetAxesRect());
    if (r.IsRectEmpty() || !FiniteRect(r)) return FALSE;
    const CVizoChartAxis* pX = pSeries->GetAxis(0);
    const CVizoChartAxis* pY = pSeries->GetAxis(1);
    const BOOL bZoomed = (pX != nullptr && pX->IsZoomed()) || (pY != nullptr && pY->IsZoomed());
    // Unless an axis is zoomed, the clip is one unit wider on each side, which leaves room for
    // outlines on the edge: (10, 10, 110, 60) becomes (9, 9, 111, 61). When zoomed, the exact
    // rectangle keeps data beyond the visible range out.
    if (!bZoomed) r.SetRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
    pGM->SetClipRect(r, CVizoGraphicsManager::ClipReplace);
    // The renderer learns the same rectangle; DrawSeriesPass empties it again when the series is
    // done.
    pImpl->m_rectClip = r;
    return TRUE;
}

void CVizoChartVisualObject::OnDrawChartSeries(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram)
{
    // Translucent series fills blend on the GDI target too; the caller's setting returns after.
    struct SolidFillScope {
        // The member initializer runs before the constructor's body, so it reads the caller's
        // setting before it is switched on. The destructor restores it on each way out, including
        // the early return for 3D.
        BOOL bPrevious = CVizoGraphicsManagerGDI::IsTransparencyEnabled();
        SolidFillScope() { CVizoGraphicsManagerGDI::EnableTransparency(TRUE); }
        ~SolidFillScope() { CVizoGraphicsManagerGDI::EnableTransparency(bPrevious); }
    } solidFill;
    std::vector<CVizoChartSeries*> order;
    const int count = GetSeriesCount(TRUE);
    for (int i = 0; i < count; i++)
        if (CVizoChartSeries* pSeries = GetSeriesAt(i)) order.push_back(pSeries);
    // Only the drawing of the series is reversed; markers and data labels run in index order.
    if (IsSeriesOrderReversed()) std::reverse(order.begin(), order.end());
    // 3D: one renderer draws every series' solids, ordered together.
    if (Is3D()) {
        for (CVizoChartSeries* pSeries : order) {
            CVizoBaseChartImpl* pImpl = pSeries->IsVisible() ? pSeries->GetRenderer() : nullptr;
            if (pImpl == nullptr) continue;
            // The null series stands for all of them. The loop stops after the first visible
            // series with a renderer, as a second call would draw the same solids again.
            pImpl->OnDraw(pGM, rectDiagram, nullptr);
            break;
        }
        return;
    }
    // Outside the plot's two passes both run here: series marked to lie behind first.
    const int first = m_nDrawPass != 0 ? m_nDrawPass : 1, last = m_nDrawPass != 0 ? m_nDrawPass : 2;
    // With m_nDrawPass at 2 only pass 2 runs; with 0 both run, 1 before 2.
    for (int pass = first; pass <= last; pass++) DrawSeriesPass(pGM, rectDiagram, order, pass);
}

void CVizoChartVisualObject::DrawSeriesPass(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram, const std::vector<CVizoChartSeries*>& order,
                                            int pass)
{
    for (CVizoChartSeries* pSeries : order) {
        if (!pSeries->IsVisible()) continue;
        // Comparing with FALSE first turns any nonzero flag into a plain yes or no, so the test
        // against the pass number holds for values other than 1.
        if ((pSeries->m_bBackground != FALSE) != (pass == 1)) continue;
        CVizoBaseChartImpl* pImpl = pSeries->GetRenderer();
        if (pImpl == nullptr) continue;
        const BOOL bClip = BeginSeriesClip(pGM, pSeries, pImpl);
        // The renderer draws the series twice: first in shadow mode, where the helpers below leave
        // outlines out, and then normally on top.
        if (IsSeriesShadowDrawn(pSeries)) {
            BeginSeriesShadow(pGM, pSeries);
            pImpl->OnDraw(pGM, rectDiagram, pSeries);
            pGM->SetShadowMode(FALSE);
        }
        pImpl->OnDraw(pGM, rectDiagram, pSeries);
        // The name is drawn while the series' clip is still set, so text outside the clip is cut
        // off.
        if (pSeries->IsPercentSeries()) OnDrawTextInRect(pGM, pSeries->GetName(), pSeries->GetNameLabelRect(), m_formatTitle, pSeries);
        if (bClip) {
            pGM->ReleaseClipArea();
            pImpl->m_rectClip = CVizoRect();
        }
    }
}

// One custom axis among the three is enough, and missing axes are skipped. BeginMarkerLabelClip
// relies on this to keep such a series' markers and labels in its own part of the plot.
BOOL CVizoChartSeries::IsOnCustomAxis() const
{
    for (const CVizoChartAxis* pAxis : {m_pXAxis, m_pYAxis, m_pZAxis})
        if (pAxis != nullptr && pAxis->IsCustomAxis()) return TRUE;
    return FALSE;
}

BOOL CVizoChartVisualObject::BeginMarkerLabelClip(CVizoGraphicsManager* pGM, const CVizoChartSeries* pSeries) const
{
    // 3D markers and labels stand out of the box a little; 2D ones stay in their own axes' part.
    CVizoRect r;
    if (Is3D()) {
        r = NormRect(m_rectPlotArea);
        r.SetRect(r.left - 10, r.top - 10, r.right + 10, r.bottom + 10);
    } else if (pSeries->IsOnCustomAxis()) {
        r = NormRect(pSeries->GetAxesRect());
    }
    // A 2D series without a custom axis leaves the rectangle empty, so its markers and labels are
    // not clipped here.
    if (r.IsRectEmpty() || !FiniteRect(r)) return FALSE;
    pGM->SetClipRect(r, CVizoGraphicsManager::ClipReplace);
    return TRUE;
}

void CVizoChartVisualObject::OnDrawSeriesMarkers(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram)
{
    const int count = GetSeriesCount(TRUE);
    for (int i = 0; i < count; i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries == nullptr || !pSeries->IsVisible()) continue;
        // The same choice as in DrawSeriesPass, so markers go with their series; at 0 every
        // visible series takes part.
        if (m_nDrawPass != 0 && (pSeries->m_bBackground != FALSE) != (m_nDrawPass == 1)) continue;
        CVizoBaseChartImpl* pImpl = pSeries->GetRenderer();
        if (pImpl == nullptr) continue;
        const BOOL bClip = BeginMarkerLabelClip(pGM, pSeries);
        // The format's own flag: kinds without a series shadow still shadow their markers.
        const BOOL bFading = pSeries->IsAnimating() && pSeries->GetAnimationStyle() == CVizoChartSeries::AnimationFade;
        // Unlike the series shadow, this one is also drawn in 3D.
        if (pSeries->GetSeriesFormat().m_shadow.m_bVisible && !bFading && !m_bThumbnailMode) {
            BeginSeriesShadow(pGM, pSeries);
            pImpl->OnDrawMarkers(pGM, pSeries, rectDiagram);
            pGM->SetShadowMode(FALSE);
        }
        pImpl->OnDrawMarkers(pGM, pSeries, rectDiagram);
        if (bClip) pGM->ReleaseClipArea();
    }
}

void CVizoChartVisualObject::OnDrawDataLabels(CVizoGraphicsManager* pGM, const CVizoRect&)
{
    const int count = GetSeriesCount(TRUE);
    for (int i = 0; i < count; i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries == nullptr || !pSeries->IsVisible()) continue;
        CVizoBaseChartImpl* pImpl = pSeries->GetRenderer();
        if (pImpl == nullptr) continue;
        // Labels wait for a moving series, but fade in with a fading one.
        const BOOL bFading = pSeries->IsAnimating() && pSeries->GetAnimationStyle() == CVizoChartSeries::AnimationFade;
        // A series moving in any other animation style shows no labels until it has stopped.
        if (pSeries->IsAnimating() && !bFading) continue;
        // The animation's current value serves as the opacity: 0.25 draws the labels at a quarter.
        // The clamp holds values that run past either end.
        if (bFading) pGM->SetOpacityFactor(std::clamp(pSeries->m_dblCurrentValue, 0.0, 1.0));
        const BOOL bClip = !m_DefaultDataLabelOptions.m_bNoLabelClip && BeginMarkerLabelClip(pGM, pSeries);
        pImpl->OnDrawDataLabels(pGM, pSeries);
        if (bClip) pGM->ReleaseClipArea();
        // Reset after each series, or a fading one would also dim whatever is drawn next.
        pGM->SetOpacityFactor(-1);
    }
}

void CVizoChartVisualObject::OnDrawSelection(CVizoGraphicsManager* pGM)
{
    if (!m_bSelecting) return;
    OnDrawChartElement(pGM, NormRect(m_rectSelection), m_formatSelection, 4, FALSE, FALSE);
}

void CVizoChartVisualObject::OnDrawChartTitle(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect,
                                              const VIZOChartFormatLabel& format)
{
    if (!m_bShowTitle || (m_bThumbnailMode && !(m_dwThumbnailFlags & ThumbnailTitle))) return;
    if (rect.IsRectEmpty() || strText.IsEmpty()) return;
    OnDrawChartElement(pGM, rect, format, 2, FALSE, FALSE);
    pGM->DrawText(strText, rect, format.m_textFormat, TextBrush(format, *this, CVizoChartThemeColors::TitleText));
}

void CVizoChartVisualObject::OnDrawTextInRect(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect,
                                              const VIZOChartFormatLabel& format, CVizoChartSeries*)
{
    if (pGM == nullptr || strText.IsEmpty() || rect.Width() == 0 || rect.Height() == 0) return;
    if (m_bThumbnailMode && !(m_dwThumbnailFlags & ThumbnailTexts)) return;
    pGM->DrawText(strText, rect, format.m_textFormat, TextBrush(format, *this, CVizoChartThemeColors::TitleText));
}

void CVizoChartVisualObject::OnDrawLegend(CVizoGraphicsManager* pGM, const CVizoRect& rectLegend, const VIZOChartFormatArea& format)
{
    const CVizoRect r = NormRect(rectLegend);
    // Legend position 0 means the chart has no legend.
    if (r.Width() < 2 || r.Height() < 2 || m_nLegendPosition == 0 || m_bThumbnailMode) return;
    if (IsSurfaceLegend()) {
        CVizoChartSurfaceSeries* pSurface = nullptr;
        for (int i = 0; i < GetSeriesCount(TRUE) && pSurface == nullptr; i++) {
            pSurface = dynamic_cast<CVizoChartSurfaceSeries*>(GetSeriesAt(i));
            // A hidden surface series is dropped again, so the search goes on to the next and ends
            // at the first visible one. If there is none, the ordinary entries below are used.
            if (pSurface != nullptr && !pSurface->IsVisible()) pSurface = nullptr;
        }
        if (pSurface != nullptr && pSurface->GetRenderer() != nullptr) {
            if (m_bFillLegendArea) OnDrawChartElement(pGM, r, format, 3, FALSE, FALSE);
            // Entry rectangles are measured from this point: the legend's corner plus the scaled
            // padding, rounded down to a whole unit. A left of 100.6 with a padding of 4 at a
            // ratio of 1.5 gives 106.
            const CVizoPoint o(std::floor(r.left + format.m_sizePadding.cx * format.m_sizeScaleRatio.cx),
                               std::floor(r.top + format.m_sizePadding.cy * format.m_sizeScaleRatio.cy));
            const VIZOChartFormatSeries& seriesFormat = pSurface->GetSeriesFormat();
            for (int level = 0; level < pSurface->GetLegendEntryCount(); level++) {
                CVizoRect key, label;
                pSurface->GetLegendLevelRects(level, key, label);
                if (key.IsRectNull() && label.IsRectNull()) continue;
                // A legend squeezed beside a short chart labels only some levels.
                const BOOL bLabel = !label.IsRectNull();
                key.SetRect(key.left + o.x, key.top + o.y, key.right + o.x, key.bottom + o.y);
                label.SetRect(label.left + o.x, label.top + o.y, label.right + o.x, label.bottom + o.y);
                // Texts of the levels as drawn now: the legend was measured
                // before the value axis had its first scale.
                CString text;
                pSurface->GetLevelText(level, text);
                OnDrawLegendKey(pGM, key, &seriesFormat, pSurface, level);
                if (bLabel) OnDrawLegendLabel(pGM, text, label, seriesFormat.m_legendLabelFormat, pSurface, level);
            }
            return;
        }
    }
    std::vector<std::pair<CVizoChartSeries*, int>> entries;
    GetLegendEntries(entries);
    BOOL bAny = FALSE;
    // If no entry has a renderer, nothing could draw a key, and the legend's background is left
    // out as well.
    for (const auto& entry : entries)
        if (entry.first->GetRenderer() != nullptr) bAny = TRUE;
    if (!bAny) return;
    if (m_bFillLegendArea) OnDrawChartElement(pGM, r, format, 3, FALSE, FALSE);
    const CVizoPoint origin(std::floor(r.left + format.m_sizePadding.cx * format.m_sizeScaleRatio.cx),
                            std::floor(r.top + format.m_sizePadding.cy * format.m_sizeScaleRatio.cy));
    for (const auto& [pSeries, nIndex] : entries) OnDrawLegendEntry(pGM, origin, pSeries, nIndex);
}

void CVizoChartVisualObject::OnDrawLegendEntry(CVizoGraphicsManager* pGM, const CVizoPoint& o, CVizoChartSeries* pSeries, int nIndex)
{
    if (pSeries == nullptr) return;
    // These are copies relative to the legend's origin; the stored layout is not changed by the
    // shift below.
    CVizoRect key = LegendKeyRect(pSeries, nIndex), label = LegendLabelRect(pSeries, nIndex);
    key.SetRect(key.left + o.x, key.top + o.y, key.right + o.x, key.bottom + o.y);
    label.SetRect(label.left + o.x, label.top + o.y, label.right + o.x, label.bottom + o.y);
    // Set and released for each entry, so that key and text are both cut at the legend area's
    // edge.
    if (m_bClipLegend) pGM->SetClipRect(NormRect(m_rectLegendArea), CVizoGraphicsManager::ClipReplace);
    const VIZOChartFormatSeries& format = pSeries->GetSeriesFormat();
    OnDrawLegendKey(pGM, key, &format, pSeries, nIndex);
    CString text = pSeries->GetName();
    // A negative index stands for the series as a whole and keeps its name; otherwise the data
    // point is asked for its own text.
    if (nIndex >= 0) pSeries->GetDataPointLegendLabel(nIndex, text);
    OnDrawLegendLabel(pGM, text, label, format.m_legendLabelFormat, pSeries, nIndex);
    if (m_bClipLegend) pGM->ReleaseClipArea();
}

void CVizoChartVisualObject::OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat,
                                             CVizoChartSeries* pSeries, int nIndex)
{
    CVizoBaseChartImpl* pImpl = pSeries != nullptr ? pSeries->GetRenderer() : nullptr;
    if (pImpl != nullptr) pImpl->OnDrawLegendKey(pGM, rectKey, pFormat, pSeries, nIndex);
}

void CVizoChartVisualObject::OnDrawLegendLabel(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect,
                                               const VIZOChartFormatLabel& format, CVizoChartSeries*, int)
{
    if (pGM == nullptr || rect.IsRectEmpty()) return;
    // Kind 7 has no theme brush, so a background or outline appears only if the format sets one.
    OnDrawChartElement(pGM, rect, format, 7, FALSE, FALSE);
    pGM->DrawText(strText, rect, format.m_textFormat, TextBrush(format, *this, CVizoChartThemeColors::LegendText));
}

void CVizoChartVisualObject::OnDrawDataLabel(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect,
                                             CVizoChartSeries* pSeries, int nIndex)
{
    if (pGM == nullptr || pSeries == nullptr || m_bThumbnailMode || !FiniteRect(rect)) return;
    const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(nIndex);
    // A format set on the data point wins over the series' format, for the label as well as for
    // the legend key inside it.
    const VIZOChartFormatSeries& fs = pPoint != nullptr && pPoint->GetFormat() != nullptr ? *pPoint->GetFormat() : pSeries->GetSeriesFormat();
    const VIZOChartFormatDataLabel& f = fs.m_dataLabelFormat;
    const VIZOChartDataLabelSettings& o = f.m_settings;
    // Line width has no direction of its own, so the larger ratio scales it: ratios of 1 and 2
    // double the width.
    const double scale = std::max(f.m_sizeScaleRatio.cx, f.m_sizeScaleRatio.cy);
    VIZOChartSeriesBrushes brushes;
    pSeries->GetColors(brushes, nIndex);
    // The format's own brush comes first, then the series' colour. Either pointer may end up null,
    // which the code below tests before using it.
    const CVizoBrush* pLine = !f.m_outline.m_brLine.IsEmpty() ? &f.m_outline.m_brLine : brushes.m_br[VIZOSeriesColors::DataLabelLine];
    const CVizoBrush* pFill = !f.m_brFill.IsEmpty() ? &f.m_brFill : brushes.m_br[VIZOSeriesColors::DataLabelFill];
    const double width = f.m_outline.m_dblWidth * scale;
    if (!Is3D() && pPoint != nullptr && (o.m_bDrawConnector || o.m_bUnderlineText) && pLine != nullptr) {
        const CVizoPoint* pts = pPoint->m_ptDataLabelLine;
        // An x of 0 in either of the first two points counts as no line laid out.
        if (pts[0].x != 0 && pts[1].x != 0) {
            // The connector runs from point 0 to point 1. Underlining draws that line too and adds
            // one from point 0 to point 2, but has no effect when the label has a box.
            if (o.m_bDrawConnector || (o.m_bUnderlineText && !o.m_bDrawBox))
                pGM->DrawLine(pts[0], pts[1], *pLine, width, &f.m_outline.m_strokeStyle);
            if (o.m_bUnderlineText && !o.m_bDrawBox) pGM->DrawLine(pts[0], pts[2], *pLine, width, &f.m_outline.m_strokeStyle);
        }
    }
    // A missing brush is passed as an empty one, and OnDrawRectangle then leaves out that part.
    if (o.m_bDrawBox)
        OnDrawRectangle(pGM, rect, pFill != nullptr ? *pFill : CVizoBrush(), pLine != nullptr ? *pLine : CVizoBrush(), width,
                        &f.m_outline.m_strokeStyle, FALSE, FALSE);
    CVizoRect text = rect;
    text.SetRect(text.left + f.m_sizePadding.cx * f.m_sizeScaleRatio.cx, text.top + f.m_sizePadding.cy * f.m_sizeScaleRatio.cy,
                 text.right - f.m_sizePadding.cx * f.m_sizeScaleRatio.cx, text.bottom - f.m_sizePadding.cy * f.m_sizeScaleRatio.cy);
    if (o.m_bShowLegendKey) {
        // The key stands at the left, centred; the text follows it.
        CVizoSize key;
        CalcLegendKeySize(key, pSeries, nIndex);
        // For text between 10 and 30 and a key 8 high, the key's top is 20 - 4 = 16.
        const double top = (text.top + text.bottom) / 2 - key.cy / 2;
        OnDrawLegendKey(pGM, CVizoRect(text.left, top, text.left + key.cx, top + key.cy), &fs, pSeries, nIndex);
        // The text gives up the key's width plus the scaled spacing, so the two do not overlap.
        text.left += key.cx + o.m_nLegendKeySpacing * std::max(o.m_sizeScaleRatio.cx, o.m_sizeScaleRatio.cy);
    }
    // The text colour is looked for in the format, then in the series' colours, and last in the
    // theme, so the pointer is set by the time the text is drawn.
    const CVizoBrush* pText = !f.m_brText.IsEmpty() ? &f.m_brText : brushes.m_br[VIZOSeriesColors::DataLabelText];
    if (pText == nullptr) pText = &GetThemeBrush(CVizoChartThemeColors::TitleText);
    // This label is marked as wrapped although its format does not wrap. The format is shared and
    // constant, so wrapping is switched on in a local copy.
    if (pPoint != nullptr && pPoint->IsLabelWrapped() && !f.m_textFormat.IsWordWrap()) {
        CVizoTextFormat wrapped;
        wrapped.CopyFrom(f.m_textFormat);
        wrapped.SetWordWrap(TRUE);
        pGM->DrawText(strText, text, wrapped, *pText);
    } else {
        pGM->DrawText(strText, text, f.m_textFormat, *pText);
    }
}

// Turns the marker's size and outline into a box, a half size and an adjusted centre, then picks
// the drawing call by shape. The colours are not chosen here: the kind passed on lets SeriesLook
// find them.
void CVizoChartVisualObject::OnDrawMarker(CVizoGraphicsManager* pGM, const CVizoPoint& ptCenter, const VIZOChartFormatSeries& format,
                                          CVizoChartSeries* pSeries, int nIndex, BOOL bElementColors)
{
    if (pGM == nullptr || !std::isfinite(ptCenter.x) || !std::isfinite(ptCenter.y)) return;
    const VIZOChartFormatMarker& m = format.m_markerFormat;
    if (m.m_nShape < 0 || m.m_nShape > 9) return;
    const double size = m.m_nSize * m.m_sizeScaleRatio.cy;
    const double outline = m.m_outline.GetDrawnWidth();
    int box = 0;
    double half = 0;
    CVizoPoint centre;
    CalcMarkerBox(pGM, size, ptCenter, outline, box, half, centre);
    if (box <= 0) return;
    // Kind 8 takes the series' fill and line colours, kind 9 the marker's own; SeriesLook makes
    // the same distinction.
    const int kind = bElementColors ? 8 : 9;
    // Shape 0 is an ellipse with equal radii and shape 2 a square; the other shapes up to 9 are
    // built as polygons.
    if (m.m_nShape == 0) {
        OnDrawSeriesElementEllipse(pGM, CVizoEllipse(centre, half, half), pSeries, nIndex, kind, FALSE, FALSE);
    } else if (m.m_nShape == 2) {
        OnDrawSeriesElement(pGM, CVizoRect(centre.x - half, centre.y - half, centre.x + half, centre.y + half), pSeries, nIndex, kind, FALSE,
                            FALSE);
    } else {
        CVizoPolygonGeometry geometry;
        BuildMarkerGeometry(centre, box, m.m_nShape, geometry);
        OnDrawSeriesElementGeometry(pGM, geometry, pSeries, nIndex, kind, FALSE, FALSE);
    }
}

namespace {
struct ElementLook {
    const CVizoBrush* fill = nullptr;
    const CVizoBrush* line = nullptr;
    double width = 1;
    const CVizoStrokeStyle* style = nullptr;
};

// Collects pointers rather than copies. They lead to the format and to what GetColors put into
// brushes, so the caller owns brushes and must keep it alive until the drawing is done. Without a
// series both brushes stay null and nothing gets drawn.
ElementLook SeriesLook(CVizoChartSeries* pSeries, int nIndex, int nKind, VIZOChartSeriesBrushes& brushes)
{
    ElementLook look;
    if (pSeries == nullptr) return look;
    pSeries->GetColors(brushes, nIndex);
    const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(nIndex);
    // The data point's format wins over the series' one, here for the outline's width and dash
    // style.
    const VIZOChartFormatSeries& f = pPoint != nullptr && pPoint->GetFormat() != nullptr ? *pPoint->GetFormat() : pSeries->GetSeriesFormat();
    if (nKind == 8) {
        look.fill = brushes.m_br[VIZOSeriesColors::Fill];
        look.line = brushes.m_br[VIZOSeriesColors::Line];
        look.width = f.m_elementFormat.m_outline.GetDrawnWidth();
        look.style = &f.m_elementFormat.m_outline.m_strokeStyle;
    } else {
        look.fill = brushes.m_br[VIZOSeriesColors::MarkerFill];
        look.line = brushes.m_br[VIZOSeriesColors::MarkerLine];
        look.width = f.m_markerFormat.m_outline.GetDrawnWidth();
        look.style = &f.m_markerFormat.m_outline.m_strokeStyle;
    }
    return look;
}

const CVizoBrush& OrEmpty(const CVizoBrush* p)
{
    // Static, so the returned reference stays valid after the call. An empty brush makes the
    // drawing helpers skip the fill or outline.
    static const CVizoBrush empty;
    return p != nullptr ? *p : empty;
}
} // namespace

// Looks up the colours by series, point and kind, then hands over to OnDrawRectangle. The ellipse
// and geometry variants below work the same way and differ only in the final call.
void CVizoChartVisualObject::OnDrawSeriesElement(CVizoGraphicsManager* pGM, const CVizoRect& rect, CVizoChartSeries* pSeries, int nIndex,
                                                 int nKind, BOOL bNoFill, BOOL bNoOutline)
{
    VIZOChartSeriesBrushes brushes;
    const ElementLook look = SeriesLook(pSeries, nIndex, nKind, brushes);
    OnDrawRectangle(pGM, rect, OrEmpty(look.fill), OrEmpty(look.line), look.width, look.style, bNoFill, bNoOutline);
}

void CVizoChartVisualObject::OnDrawSeriesElementEllipse(CVizoGraphicsManager* pGM, const CVizoEllipse& ellipse, CVizoChartSeries* pSeries,
                                                        int nIndex, int nKind, BOOL bNoFill, BOOL bNoOutline)
{
    VIZOChartSeriesBrushes brushes;
    const ElementLook look = SeriesLook(pSeries, nIndex, nKind, brushes);
    OnDrawEllipse(pGM, ellipse, OrEmpty(look.fill), OrEmpty(look.line), look.width, look.style, bNoFill, bNoOutline);
}

void CVizoChartVisualObject::OnDrawSeriesElementGeometry(CVizoGraphicsManager* pGM, const CVizoGeometry& geometry, CVizoChartSeries* pSeries,
                                                         int nIndex, int nKind, BOOL bNoFill, BOOL bNoOutline)
{
    VIZOChartSeriesBrushes brushes;
    const ElementLook look = SeriesLook(pSeries, nIndex, nKind, brushes);
    OnDrawGeometry(pGM, geometry, OrEmpty(look.fill), OrEmpty(look.line), look.width, look.style, bNoFill, bNoOutline);
}

// Fill and outline are chosen separately: each uses the format's brush if it has one and the
// theme's otherwise, so a format that sets only a fill still gets the theme's outline. For kinds
// without a theme entry the format's brush is used even when empty, and that part is then left
// out.
void CVizoChartVisualObject::OnDrawChartElement(CVizoGraphicsManager* pGM, const CVizoRect& rect, const VIZOChartFormatArea& format, int nKind,
                                                BOOL bNoFill, BOOL bNoOutline)
{
    const int theme = ElementFillBrush(nKind);
    const CVizoBrush& fill = !format.m_brFill.IsEmpty() || theme < 0 ? format.m_brFill : GetThemeBrush(theme);
    const CVizoBrush& line = !format.m_outline.m_brLine.IsEmpty() || theme < 0 ? format.m_outline.m_brLine : GetThemeBrush(theme + 1);
    OnDrawRectangle(pGM, rect, fill, line, format.m_outline.GetDrawnWidth(), &format.m_outline.m_strokeStyle, bNoFill, bNoOutline);
}

// Chooses brushes by the same rule as OnDrawChartElement; a change to the rule belongs in all
// three variants.
void CVizoChartVisualObject::OnDrawChartElementEllipse(CVizoGraphicsManager* pGM, const CVizoEllipse& ellipse, const VIZOChartFormatArea& format,
                                                       int nKind, BOOL bNoFill, BOOL bNoOutline)
{
    const int theme = ElementFillBrush(nKind);
    const CVizoBrush& fill = !format.m_brFill.IsEmpty() || theme < 0 ? format.m_brFill : GetThemeBrush(theme);
    const CVizoBrush& line = !format.m_outline.m_brLine.IsEmpty() || theme < 0 ? format.m_outline.m_brLine : GetThemeBrush(theme + 1);
    OnDrawEllipse(pGM, ellipse, fill, line, format.m_outline.GetDrawnWidth(), &format.m_outline.m_strokeStyle, bNoFill, bNoOutline);
}

void CVizoChartVisualObject::OnDrawChartElementGeometry(CVizoGraphicsManager* pGM, const CVizoGeometry& geometry,
                                                        const VIZOChartFormatArea& format, int nKind, BOOL bNoFill, BOOL bNoOutline)
{
    const int theme = ElementFillBrush(nKind);
    const CVizoBrush& fill = !format.m_brFill.IsEmpty() || theme < 0 ? format.m_brFill : GetThemeBrush(theme);
    const CVizoBrush& line = !format.m_outline.m_brLine.IsEmpty() || theme < 0 ? format.m_outline.m_brLine : GetThemeBrush(theme + 1);
    OnDrawGeometry(pGM, geometry, fill, line, format.m_outline.GetDrawnWidth(), &format.m_outline.m_strokeStyle, bNoFill, bNoOutline);
}

// Unlike OnDrawMarker, this takes size and brushes from the caller, so neither the series' colours
// nor CalcMarkerBox come into play, and width and height may differ.
void CVizoChartVisualObject::OnDrawMarkerWithFormat(CVizoGraphicsManager* pGM, const CVizoPoint& ptCenter, const CVizoSize& size,
                                                    const CVizoBrush& brFill, const CVizoBrush& brLine, const VIZOChartFormatMarker& format,
                                                    int nShape)
{
    // Written as a negated comparison so that a NaN size is turned away together with zero and
    // negative ones.
    if (pGM == nullptr || !std::isfinite(ptCenter.x) || !std::isfinite(ptCenter.y) || !(size.cx > 0) || !(size.cy > 0)) return;
    if (nShape < 0 || nShape > 9) return;
    const double width = format.m_outline.GetDrawnWidth();
    const CVizoStrokeStyle* pStyle = &format.m_outline.m_strokeStyle;
    if (nShape == 0) {
        OnDrawEllipse(pGM, CVizoEllipse(ptCenter, size.cx / 2, size.cy / 2), brFill, brLine, width, pStyle, FALSE, FALSE);
    } else if (nShape == 2) {
        OnDrawRectangle(pGM, CVizoRect(ptCenter.x - size.cx / 2, ptCenter.y - size.cy / 2, ptCenter.x + size.cx / 2, ptCenter.y + size.cy / 2),
                        brFill, brLine, width, pStyle, FALSE, FALSE);
    } else {
        // The shape tables are square: the smaller side keeps it inside the box.
        const double side = std::min(size.cx, size.cy);
        // Also stops an infinite or huge side, which would not fit the conversion to int below.
        // That conversion drops the fraction, so 8.9 becomes 8.
        if (!(side < 4096)) return;
        CVizoPolygonGeometry geometry;
        BuildMarkerGeometry(ptCenter, static_cast<int>(side), nShape, geometry);
        OnDrawGeometry(pGM, geometry, brFill, brLine, width, pStyle, FALSE, FALSE);
    }
}

void CVizoChartVisualObject::OnDrawRectangle(CVizoGraphicsManager* pGM, const CVizoRect& rect, const CVizoBrush& brFill,
                                             const CVizoBrush& brLine, double dblWidth, const CVizoStrokeStyle* pStyle, BOOL bNoFill,
                                             BOOL bNoOutline)
{
    if (pGM == nullptr || !FiniteRect(rect) || !std::isfinite(dblWidth)) return;
    // The fill comes first, so the outline stays whole on top of it.
    if (!bNoFill && !brFill.IsEmpty()) pGM->FillRectangle(rect, brFill);
    // In shadow mode only the fill is drawn, so an element without a fill casts no shadow.
    if (pGM->IsShadowMode() || bNoOutline || brLine.IsEmpty()) return;
    const BOOL bSolid = pStyle == nullptr || pStyle->GetDashStyle() == CVizoStrokeStyle::DashSolid;
    // Only a solid, undashed outline of width 1 is drawn as four single lines; any other goes
    // through DrawRectangle. A missing style counts as undashed.
    if (!bSolid || brLine.GetGradientType() != CVizoBrush::Solid || dblWidth != 1) {
        pGM->DrawRectangle(rect, brLine, dblWidth, pStyle);
        return;
    }
    // With the corners in order, the lines run top, right, bottom, left, each starting where the
    // one before ended, which closes the frame.
    const CVizoRect r = NormRect(rect);
    pGM->DrawLine(CVizoPoint(r.left, r.top), CVizoPoint(r.right, r.top), brLine, 1, pStyle);
    pGM->DrawLine(CVizoPoint(r.right, r.top), CVizoPoint(r.right, r.bottom), brLine, 1, pStyle);
    pGM->DrawLine(CVizoPoint(r.right, r.bottom), CVizoPoint(r.left, r.bottom), brLine, 1, pStyle);
    pGM->DrawLine(CVizoPoint(r.left, r.bottom), CVizoPoint(r.left, r.top), brLine, 1, pStyle);
}

void CVizoChartVisualObject::OnDrawEllipse(CVizoGraphicsManager* pGM, const CVizoEllipse& ellipse, const CVizoBrush& brFill,
                                           const CVizoBrush& brLine, double dblWidth, const CVizoStrokeStyle* pStyle, BOOL bNoFill,
                                           BOOL bNoOutline)
{
    if (pGM == nullptr) return;
    if (!bNoFill && !brFill.IsEmpty()) pGM->FillEllipse(ellipse, brFill);
    // The same rules as for rectangles: no outline in shadow mode, on request, or with an empty
    // brush.
    if (!pGM->IsShadowMode() && !bNoOutline && !brLine.IsEmpty()) pGM->DrawEllipse(ellipse, brLine, dblWidth, pStyle);
}

void CVizoChartVisualObject::OnDrawGeometry(CVizoGraphicsManager* pGM, const CVizoGeometry& geometry, const CVizoBrush& brFill,
                                            const CVizoBrush& brLine, double dblWidth, const CVizoStrokeStyle* pStyle, BOOL bNoFill,
                                            BOOL bNoOutline)
{
    if (pGM == nullptr) return;
    // Fill and outline can each be left out, by a flag or by an empty brush, without affecting the
    // other.
    if (!bNoFill && !brFill.IsEmpty()) pGM->FillGeometry(geometry, brFill);
    if (!pGM->IsShadowMode() && !bNoOutline && !brLine.IsEmpty()) pGM->DrawGeometry(geometry, brLine, dblWidth, pStyle);
}
