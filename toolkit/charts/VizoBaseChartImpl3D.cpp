// The renderers' 3D scene: collecting, ordering and drawing the sides of
// the walls and of every point's solid.
#include "VizoBaseChartImpl.h"

#include "VizoChartDiagram3D.h"
#include "VizoChartSeries.h"
#include "VizoChartShape3D.h"
#include "VizoChartVisualObject.h"
#include "VizoEngine3D.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

// Builds and paints the chart's 3D scene. OnDraw3D has CollectSides3D refill the two side lists
// from the thick walls and the solids of the visible series, then paints the visible list in one
// of two ways. If the engine needs depth sorting or the walls are thick, SortSides3D first records
// in m_lstDrawFirst which sides must come before a given side; otherwise all fills are drawn, then
// all outlines. CSideGrid serves that sorting alone, narrowing the pairs to sides whose bounds
// meet. CalcDepth3D stands apart and gives 0 when the chart has no 3D diagram.
double CVizoBaseChartImpl::CalcDepth3D(double x) const
{
    const CVizoChartDiagram3D* pDiagram = m_pChart != nullptr ? m_pChart->GetDiagram3D() : nullptr;
    if (pDiagram == nullptr) return 0;
    const double f = pDiagram->m_dblDepthFactor;
    return f >= 1 ? x / f : (1 - f) * 2 * x;
}

// Walls go in first, so they precede the points' sides in both lists. Each solid is asked twice,
// with FALSE for the invisible list and TRUE for the visible one. The lists are appended to and
// not cleared here, so the caller must empty them.
void CVizoBaseChartImpl::CollectSides3D(std::vector<CVizoChartSide3D*>& lstInvisible, std::vector<CVizoChartSide3D*>& lstVisible)
{
    if (m_pChart == nullptr) return;
    CVizoChartDiagram3D* pDiagram = m_pChart->GetDiagram3D();
    if (pDiagram != nullptr && pDiagram->m_bThickWalls) pDiagram->CollectWallSides(lstInvisible, lstVisible);
    const int count = m_pChart->GetSeriesCount(TRUE);
    for (int i = 0; i < count; ++i) {
        CVizoChartSeries* pSeries = m_pChart->GetSeriesAt(i);
        if (pSeries == nullptr || !pSeries->IsVisible()) continue;
        for (int j = 0; j < pSeries->GetDataPointCount(); ++j) {
            const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(j);
            CVizoChartShape3D* pShape = pPoint != nullptr ? pPoint->GetShape3D() : nullptr;
            if (pShape == nullptr) continue;
            pShape->CollectSides(lstInvisible, FALSE);
            pShape->CollectSides(lstVisible, TRUE);
        }
    }
}

namespace {
CVizoRect OutlineBounds(const CVizoChartSide3D& side)
{
    // Normalized because the grid and its overlap test rely on left <= right and top <= bottom.
    CVizoRect r = side.m_pShape->GetSideOutline(side.m_nIndex).GetBoundsRect();
    r.Normalize();
    return r;
}

// Sides whose outline bounds meet (edges touching count), found through a
// grid of cells so that far-apart sides are never compared. A pair's
// outlines can only overlap where their bounds do, so the pairs, and the
// order they are visited in, are those of comparing every pair.
class CSideGrid {
public:
    // Keeps a reference to bounds, so the vector must outlive the grid and stay unchanged. A side
    // is listed in every cell its bounds cover, so two sides that meet share at least one cell.
    explicit CSideGrid(const std::vector<CVizoRect>& bounds) : m_bounds(bounds)
    {
        const int n = static_cast<int>(bounds.size());
        CVizoRect all;
        double sumW = 0, sumH = 0;
        for (int i = 0; i < n; ++i) {
            const CVizoRect& r = bounds[static_cast<size_t>(i)];
            if (i == 0) all = r;
            all.left = std::min(all.left, r.left), all.top = std::min(all.top, r.top);
            all.right = std::max(all.right, r.right), all.bottom = std::max(all.bottom, r.bottom);
            sumW += r.Width(), sumH += r.Height();
        }
        m_origin = CVizoPoint(all.left, all.top);
        // Cells about twice a mean side, at most 256 a row.
        const double cellW = std::max({2 * sumW / std::max(n, 1), all.Width() / 256, 1e-9});
        // For example, 100 sides averaging 10 over a height of 400 give cells of 20 and 21 rows,
        // while 10000 sides averaging 1 over 1024 give cells of 4, not 2, and 257 rows. The 1e-9
        // floor prevents a division by zero when every side is flat.
        const double cellH = std::max({2 * sumH / std::max(n, 1), all.Height() / 256, 1e-9});
        m_cellW = cellW, m_cellH = cellH;
        m_cols = std::clamp(static_cast<int>(all.Width() / cellW) + 1, 1, 257);
        m_rows = std::clamp(static_cast<int>(all.Height() / cellH) + 1, 1, 257);
        m_cells.resize(static_cast<size_t>(m_cols) * static_cast<size_t>(m_rows));
        for (int i = 0; i < n; ++i) {
            int c0, c1, r0, r1;
            Span(bounds[static_cast<size_t>(i)], c0, c1, r0, r1);
            // Cells are stored row by row: with 21 columns, row 2 and column 3 is cell 45.
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) m_cells[static_cast<size_t>(r * m_cols + c)].push_back(i);
        }
        // No side has index -1, so every side starts as not yet seen.
        m_stamp.assign(static_cast<size_t>(n), -1);
    }

    // Sides after i whose bounds meet i's, in increasing order.
    void Candidates(int i, std::vector<int>& out)
    {
        out.clear();
        const CVizoRect& a = m_bounds[static_cast<size_t>(i)];
        int c0, c1, r0, r1;
        Span(a, c0, c1, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                for (int j : m_cells[static_cast<size_t>(r * m_cols + c)]) {
                    // Taking only later indexes makes a pair come up once, from its lower side.
                    // The stamp drops a side already met in another cell of this query; as stamps
                    // are not cleared, asking twice in a row for the same i yields nothing the
                    // second time.
                    if (j <= i || m_stamp[static_cast<size_t>(j)] == i) continue;
                    m_stamp[static_cast<size_t>(j)] = i;
                    const CVizoRect& b = m_bounds[static_cast<size_t>(j)];
                    if (b.left <= a.right && a.left <= b.right && b.top <= a.bottom && a.top <= b.bottom) out.push_back(j);
                }
        // A cell lists its sides in rising order, but several cells are read one after another, so
        // the merged result still needs sorting.
        std::sort(out.begin(), out.end());
    }

private:
    void Span(const CVizoRect& r, int& c0, int& c1, int& r0, int& r1) const
    {
        auto cell = [](double v, double size, int count) {
            // Limits are applied before the cast, since converting an out-of-range or NaN double
            // to int is undefined; the negated test sends NaN to cell 0. With a size of 20 and 21
            // cells, 45 gives cell 2 and 500 gives cell 20.
            const double k = std::floor(v / size);
            return !(k >= 0) ? 0 : k >= count - 1 ? count - 1 : static_cast<int>(k);
        };
        c0 = cell(r.left - m_origin.x, m_cellW, m_cols), c1 = cell(r.right - m_origin.x, m_cellW, m_cols);
        r0 = cell(r.top - m_origin.y, m_cellH, m_rows), r1 = cell(r.bottom - m_origin.y, m_cellH, m_rows);
    }

    const std::vector<CVizoRect>& m_bounds;
    CVizoPoint m_origin;
    double m_cellW = 1, m_cellH = 1;
    int m_cols = 1, m_rows = 1;
    std::vector<std::vector<int>> m_cells;
    std::vector<int> m_stamp;
};
} // namespace

// Records constraints instead of moving anything: an entry in a side's m_lstDrawFirst is a side to
// be drawn before it. Pairs without a common point get none.
void CVizoBaseChartImpl::SortSides3D(std::vector<CVizoChartSide3D*>& lstSides)
{
    const CVizoChartDiagram3D* pDiagram = m_pChart != nullptr ? m_pChart->GetDiagram3D() : nullptr;
    // Beyond 90 degrees either way the depth comparison below is reversed; exactly 90 still counts
    // as the normal case.
    const BOOL bNearFirst = pDiagram != nullptr && (pDiagram->m_dblYRotation < -90 || pDiagram->m_dblYRotation > 90);
    for (CVizoChartSide3D* pSide : lstSides)
        if (pSide != nullptr) pSide->ResetDrawnMark(FALSE);
    std::vector<CVizoRect> bounds;
    bounds.reserve(lstSides.size());
    // A side that is null or has no shape still gets a rectangle, so that bounds and lstSides keep
    // matching indexes.
    for (const CVizoChartSide3D* pSide : lstSides)
        bounds.push_back(pSide != nullptr && pSide->m_pShape != nullptr ? OutlineBounds(*pSide) : CVizoRect(1, 1, -1, -1));
    CSideGrid grid(bounds);
    std::vector<int> candidates;
    const int n = static_cast<int>(lstSides.size());
    for (int i = 0; i < n; ++i) {
        CVizoChartSide3D* s = lstSides[static_cast<size_t>(i)];
        if (s == nullptr || s->m_pShape == nullptr) continue;
        grid.Candidates(i, candidates);
        for (int j : candidates) {
            CVizoChartSide3D* t = lstSides[static_cast<size_t>(j)];
            CVizoPoint pt;
            if (t == nullptr || !s->GetCommonPoint(*t, pt)) continue;
            // Both depths are taken at the same common point, since a tilted side has no single
            // depth.
            const double ds = s->GetDepthAt(pt), dt = t->GetDepthAt(pt);
            // Sides meeting at an edge are left unordered.
            if (ds == dt || static_cast<float>(std::fabs(ds - dt)) < 2.384185791015625e-7f) continue;
            // With depths 5 for s and 3 for t, s normally goes into t's list; when bNearFirst is
            // set, t goes into s's list.
            const BOOL sFirst = bNearFirst ? ds < dt : ds > dt;
            if (sFirst) t->m_lstDrawFirst.push_back(s);
            else s->m_lstDrawFirst.push_back(t);
        }
    }
}

void CVizoBaseChartImpl::OnDraw3D()
{
    CVizoChartDiagram3D* pDiagram = m_pChart != nullptr ? m_pChart->GetDiagram3D() : nullptr;
    CVizoEngine3D* pEngine = pDiagram != nullptr ? pDiagram->GetEngine() : nullptr;
    // An engine implies a chart and a diagram, so both are used unchecked from here on.
    if (pEngine == nullptr) return;
    // 1. A fading first series fades the whole scene but the walls.
    double fade = -1;
    if (CVizoChartSeries* pFirst = m_pChart->GetSeriesAt(0)) {
        if (pFirst->m_bRunning && pFirst->GetAnimationStyle() == CVizoChartSeries::AnimationFade) {
            fade = std::clamp(pFirst->m_dblCurrentValue, 0.0, 1.0);
            // -1 stands for no fading; a completed fade returns to it, so the opacity is then left
            // alone.
            if (fade == 1) fade = -1;
        }
    }
    // 2-3.
    m_lstInvisibleSides.clear();
    // Clearing drops the pointers only; no side is deleted here.
    m_lstVisibleSides.clear();
    CollectSides3D(m_lstInvisibleSides, m_lstVisibleSides);
    if (IsDrawAllSides3D()) m_lstVisibleSides.insert(m_lstVisibleSides.end(), m_lstInvisibleSides.begin(), m_lstInvisibleSides.end());
    CVizoGraphicsManager* pGM = pEngine->GetGraphicsManager();
    auto drawSide = [&](CVizoChartSide3D* pSide, BOOL bFill, BOOL bOutline) {
        // Opacity is set for one side at a time and put back to -1 afterwards, so a wall side
        // drawn next does not inherit the fade.
        if (fade >= 0 && !pSide->m_bWallSide) {
            pEngine->m_dblOpacity = fade;
            if (pGM != nullptr) pGM->SetOpacityFactor(fade);
        }
        pSide->Draw(pEngine, bFill, bOutline);
        if (fade >= 0) {
            pEngine->m_dblOpacity = -1;
            if (pGM != nullptr) pGM->SetOpacityFactor(-1);
        }
    };
    // 4. Painter's order where the engine keeps no depth buffer.
    if (pEngine->IsDepthSortRequired() || pDiagram->m_bThickWalls) {
        // Thick walls force this path even on an engine that needs no depth sorting. Fill and
        // outline are requested together, so a side drawn later can cover the outlines of those
        // behind it.
        SortSides3D(m_lstVisibleSides);
        for (CVizoChartSide3D* pSide : m_lstVisibleSides) drawSide(pSide, TRUE, TRUE);
        return;
    }
    // 5. A depth-buffered engine: every fill, then every outline over them.
    for (CVizoChartSide3D* pSide : m_lstVisibleSides) pSide->ResetDrawnMark(FALSE);
    for (CVizoChartSide3D* pSide : m_lstVisibleSides) drawSide(pSide, TRUE, FALSE);
    // Reset again so that the outline pass does not start with marks left by the fill pass.
    for (CVizoChartSide3D* pSide : m_lstVisibleSides) pSide->ResetDrawnMark(FALSE);
    for (CVizoChartSide3D* pSide : m_lstVisibleSides) drawSide(pSide, FALSE, TRUE);
}
