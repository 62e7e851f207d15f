/*
 * Paints three kinds of diagram items, places their link ports and finds the part under a point:
 * plain figures, tables with a caption above text rows, and images. A figure keeps its geometries
 * between paints and rebuilds them when it is dirty or its rectangle has changed; painting then
 * runs from shadow to text and ends with the ports. In a table, painting, hit tests and ports
 * share the stored text heights, so texts must be measured before these agree with the screen. An
 * image is first placed and cropped by arithmetic alone, then drawn.
 */
#include "VizoDiagramImageObject.h"
#include "VizoDiagramShape.h"
#include "VizoDiagramTableShape.h"

#include "VizoComplexGeometry.h"
#include "VizoDiagramVisualContainer.h"
#include "VizoEllipse.h"
#include "VizoGeometry.h"
#include "VizoGraphicsManager.h"
#include "VizoRoundedRect.h"

#include "DC.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_DYNCREATE(CVizoDiagramShape, CVizoDiagramVisualObject)
IMPLEMENT_DYNCREATE(CVizoDiagramTableShape, CVizoDiagramShape)
IMPLEMENT_DYNCREATE(CVizoDiagramImageObject, CVizoDiagramVisualObject)

BOOL CVizoDiagramShape::m_bShadowsEnabled = TRUE;

namespace {

constexpr double kPi = std::numbers::pi;

// Moves a rectangle without resizing it. It serves the shadows and also takes the draw offset off
// again when ports are stored.
CVizoRect Offset(const CVizoRect& r, double dx, double dy)
{
    return CVizoRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

// Works on a copy, so the item's own rectangle keeps its orientation. Bands and hit tests need
// left <= right and top <= bottom.
CVizoRect NormalizedRect(CVizoRect r)
{
    r.Normalize();
    return r;
}

// A null manager counts as having no shadow support, so a geometry built without one is not
// shifted.
bool HasShadowFlag(CVizoGraphicsManager* pGM)
{
    return pGM && (pGM->GetFeatureMask() & 1) != 0;
}

} // namespace

// ---- shape ----

CVizoDiagramShape::CVizoDiagramShape() = default;

// Must stay in a source file where CVizoGeometry is a complete type, because the header only
// declares it. The geometries also need Destroy before deletion, which unique_ptr alone would not
// call.
CVizoDiagramShape::~CVizoDiagramShape()
{
    DestroyGeometries();
}

// May be called repeatedly: empty pointers are skipped, and reset leaves both pointers null.
void CVizoDiagramShape::DestroyGeometries()
{
    for (auto* p : {&m_pGeometry, &m_pShadowGeometry})
        if (*p) {
            (*p)->Destroy(TRUE);
            p->reset();
        }
}

double CVizoDiagramShape::ScaleMid() const
{
    const CVizoSize& s = m_sizeScaleRatio;
    return s.cx == s.cy ? s.cx : (s.cx + s.cy) / 2;
}

// The caller owns the returned object. A null result sends OnDraw to its direct drawing branch, so
// a figure belongs either here or in that switch.
CVizoGeometry* CVizoDiagramShape::CreateShapeGeometry(CVizoGraphicsManager* pGM, BOOL bShadow)
{
    const CVizoRect& r = m_rect;
    if (r.IsRectEmpty())
        return nullptr;
    // The shift is 3 units per axis times the scale ratio, so 6 at ratio 2. OnDraw uses the same 3
    // for the figures it draws directly; change both together.
    CVizoPoint off;
    if (bShadow && HasShadowFlag(pGM))
        off = CVizoPoint(3 * m_sizeScaleRatio.cx, 3 * m_sizeScaleRatio.cy);
    auto at = [&](double x, double y) { return CVizoPoint(x + off.x, y + off.y); };
    const double w = r.Width(), h = r.Height();
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    CVizoPointsArray pts;
    switch (m_nShapeType) {
    case ShapeStar: {
        const double rx = w / 2, ry = h / 2;
        for (int k = 0; k < 5; ++k) {
            // Outer points start at 90 degrees and step by 72; inner points lie 36 degrees further
            // on, at half the radius. In a 100 x 100 box the first pair is (cx, cy - 50) and about
            // (cx - 14.7, cy - 20.2). The sine is subtracted because y grows downwards.
            const double a = kPi / 2 + k * 2 * kPi / 5, b = 0.7 * kPi + k * 2 * kPi / 5;
            pts.Add(at(cx + std::cos(a) * rx, cy - std::sin(a) * ry));
            pts.Add(at(cx + std::cos(b) * rx / 2, cy - std::sin(b) * ry / 2));
        }
        break;
    }
    case ShapeRhombus:
        pts.assign({at(r.left, cy), at(cx, r.top), at(r.right, cy), at(cx, r.bottom)});
        break;
    case ShapeParallelogram: {
        // The slant is half the height, 20 for a 100 x 40 box. The limit w keeps the upper left
        // corner from passing the right edge.
        const double d = std::min(w, h / 2);
        pts.assign({at(r.left + d, r.top), at(r.right, r.top), at(r.right - d, r.bottom), at(r.left, r.bottom)});
        break;
    }
    case ShapeTrapezoid: {
        // The quarter-width limit leaves the top edge at least half as wide as the base. A 200 x
        // 40 box gives d = 20 and a top of 160.
        const double d = std::min(w / 4, h / 2);
        pts.assign({at(r.left + d, r.top), at(r.right - d, r.top), at(r.right, r.bottom), at(r.left, r.bottom)});
        break;
    }
    case ShapeCloud: {
        const double rx = w / 2, ry = h / 2;
        // Eight curves go once round the centre, starting at 112.5 degrees. End points lie at
        // 1/1.4 of the radii and control points at the full radii, so the curves bulge outwards
        // but stay inside the rectangle.
        double a = 5 * kPi / 8;
        auto* pCloud = new CVizoComplexGeometry(at(cx + std::cos(a) * rx / 1.4, cy - std::sin(a) * ry / 1.4), TRUE);
        for (int i = 0; i < 8; ++i) {
            const CVizoPoint c1 = at(cx + std::cos(a + kPi / 32) * rx, cy - std::sin(a + kPi / 32) * ry);
            // Steps are 37.5 degrees, except 67.5 for i = 1 and 5. Four steps make 3 * 37.5 + 67.5
            // = 180, so eight return to the starting point; altering one step alone would leave
            // the outline open or overlapping.
            a += i % 4 == 1 ? kPi / 4 + kPi / 8 : kPi / 4 - kPi / 24;
            const CVizoPoint c2 = at(cx + std::cos(a - kPi / 32) * rx, cy - std::sin(a - kPi / 32) * ry);
            const CVizoPoint end = at(cx + std::cos(a) * rx / 1.4, cy - std::sin(a) * ry / 1.4);
            pCloud->AddBezier(c1, c2, end);
        }
        return pCloud;
    }
    // Rounded rectangle, ellipse, capsule and rectangle end here, as does an unknown type number.
    // For the unknown one OnDraw paints no figure, just the text.
    default:
        return nullptr;
    }
    return new CVizoPolygonGeometry(pts, TRUE);
}

// Nothing is painted or laid out unless bit 0 of dwFlags is set.
void CVizoDiagramShape::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags)
{
    if (!pGM || (dwFlags & 1) == 0)
        return;
    const double sx = m_sizeScaleRatio.cx, sy = m_sizeScaleRatio.cy, scale = ScaleMid();
    // An empty shadow brush paints nothing: no shadow to lay out either.
    const double e = IsShadowEnabled() && HasShadowFlag(pGM) && !m_brShadow.IsEmpty() ? 3 : 0;
    const CVizoRect rectShadow = Offset(m_rect, e * sx, e * sy);
    // The figures follow the rectangle as drawn (it moves with scrolling).
    if (m_bIsDirty || m_rectGeometry != m_rect) {
        // Both geometries go together, so a shadow of the former figure cannot remain when no new
        // one is built.
        DestroyGeometries();
        m_pGeometry.reset(CreateShapeGeometry(pGM, FALSE));
        if (e != 0)
            m_pShadowGeometry.reset(CreateShapeGeometry(pGM, TRUE));
        // Remembering the rectangle is what lets the next paint reuse the geometries; without it
        // they would be rebuilt at each paint.
        m_rectGeometry = m_rect;
        SetDirty(FALSE, FALSE);
    }
    const double width = m_dblThickness * scale;
    // The shadow goes first so that the fill covers the part beneath the figure. Its geometry
    // already contains the shift, hence no use of rectShadow here.
    if (m_pShadowGeometry && e != 0)
        pGM->FillGeometry(*m_pShadowGeometry, m_brShadow);
    if (m_pGeometry) {
        pGM->FillGeometry(*m_pGeometry, m_brFill);
        pGM->DrawGeometry(*m_pGeometry, m_brOutline, width, &m_StrokeStyle);
    } else {
        switch (m_nShapeType) {
        case ShapeRoundedRect:
        case ShapeCapsule: {
            // A capsule takes half its shorter side as both radii, so 120 x 40 gives 20 and fully
            // round ends. The plain rounded rectangle uses 5 units scaled per axis.
            const double rx = m_nShapeType == ShapeCapsule ? std::min(m_rect.Width(), m_rect.Height()) / 2 : 5 * sx;
            const double ry = m_nShapeType == ShapeCapsule ? rx : 5 * sy;
            if (e != 0)
                pGM->FillRoundedRectangle(CVizoRoundedRect(rectShadow, rx, ry), m_brShadow);
            pGM->FillRoundedRectangle(CVizoRoundedRect(m_rect, rx, ry), m_brFill);
            pGM->DrawRoundedRectangle(CVizoRoundedRect(m_rect, rx, ry), m_brOutline, width, &m_StrokeStyle);
            break;
        }
        case ShapeEllipse: {
            // The absolute values keep the radii positive when the rectangle is inverted.
            auto ellipse = [](const CVizoRect& r) {
                return CVizoEllipse(r.CenterPoint(), std::fabs(r.Width()) / 2, std::fabs(r.Height()) / 2);
            };
            if (e != 0)
                pGM->FillEllipse(ellipse(rectShadow), m_brShadow);
            pGM->FillEllipse(ellipse(m_rect), m_brFill);
            pGM->DrawEllipse(ellipse(m_rect), m_brOutline, width, &m_StrokeStyle);
            break;
        }
        case ShapeRectangle:
            if (e != 0)
                pGM->FillRectangle(rectShadow, m_brShadow);
            pGM->FillRectangle(m_rect, m_brFill);
            pGM->DrawRectangle(m_rect, m_brOutline, width, &m_StrokeStyle);
            break;
        default:
            break;
        }
    }
    DrawShapeText(pGM, rectClip);
    // Layout comes after the text because DrawShapeText stores fresh text sizes, and a table
    // computes its ports from them.
    RecalcLayout();
}

void CVizoDiagramShape::DrawShapeText(CVizoGraphicsManager* pGM, const CVizoRect& rectClip)
{
    // The margin is a fixed 2 units and does not follow the scale ratio, unlike the padding in a
    // table.
    const CVizoRect rectText(m_rect.left + 2, m_rect.top + 2, m_rect.right - 2, m_rect.bottom - 2);
    CVizoRect rectVisible = rectText;
    if (!rectVisible.IntersectWith(rectClip) || rectVisible.IsRectEmpty())
        return;
    // The text clips itself to its rectangle and the host has clipped the
    // paint already: that is the intersection. A clip of the manager on top
    // costs a layer the size of the target on some back ends, per text.
    for (CVizoVisualDataObject* pData : m_arData)
        if (auto* pText = dynamic_cast<CVizoDiagramTextDataObject*>(pData)) {
            // The size is measured with the manager that paints, then stored before the text is
            // drawn. Every text part receives the same rectangle here; the table override stacks
            // them instead.
            pText->SetTextSize(pText->GetTextSize(pGM, this));
            pText->OnDraw(pGM, rectText, 0);
        }
}

void CVizoDiagramShape::RecalcLayout()
{
    if (m_nShapeType != ShapeRhombus) {
        CVizoDiagramVisualObject::RecalcLayout();
        return;
    }
    const CVizoRect n = NormalizedRect(m_rect);
    CVizoSize sizeMin;
    GetMinSize(sizeMin);
    // When the item is smaller than its minimum size, the ports keep their last positions. A
    // minimum of zero in either direction turns this check off.
    if (sizeMin.cx != 0 && sizeMin.cy != 0 && (sizeMin.cx > n.Width() || sizeMin.cy > n.Height()))
        return;
    // Ports are stored without the draw offset: a left edge drawn at 150 with an offset of 50 is
    // stored as 100.
    const CVizoRect r = Offset(n, -m_ptDrawOffset.x, -m_ptDrawOffset.y);
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    m_mapPorts[1] = CVizoPoint(cx, cy);
    // Ports 10, 11, 12 and 15 are the rhombus corners from CreateShapeGeometry, less the draw
    // offset.
    m_mapPorts[10] = CVizoPoint(r.left, cy);
    m_mapPorts[11] = CVizoPoint(r.right, cy);
    m_mapPorts[12] = CVizoPoint(cx, r.top);
    m_mapPorts[15] = CVizoPoint(cx, r.bottom);
}

// Copies the figure type on top of the base data. The cached geometries are not shared; each
// object owns its own. A source of another class contributes just the base part.
void CVizoDiagramShape::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoDiagramVisualObject::CopyFrom(src);
    if (const auto* pSrc = dynamic_cast<const CVizoDiagramShape*>(&src); pSrc && pSrc != this)
        m_nShapeType = pSrc->m_nShapeType;
}

// ---- table ----

CVizoDiagramTableShape::CVizoDiagramTableShape() : m_Caption(CString(), CVizoColor(0, 0, 0, 1.0))
{
}

double CVizoDiagramTableShape::BandHeight(const CVizoDiagramTextDataObject& text) const
{
    // Adds 2 scaled units above and 2 below the text: a height of 16 gives 20 at scale 1 and 22 at
    // scale 1.5. DrawShapeText must advance by the same amount or hits would miss the drawn rows.
    return text.GetStoredTextSize().cy + 4 * ScaleMid();
}

double CVizoDiagramTableShape::CaptionHeight() const
{
    return m_bCaptionVisible ? BandHeight(m_Caption) : 0.0;
}

// Part 2 is the caption and part 32 + i is data item i. With top 100, a caption of 20 and rows of
// 20 and 25, part 33 spans 140 to 165, cut at the table's bottom. On FALSE the rectangle is empty.
BOOL CVizoDiagramTableShape::GetBand(int nPart, CVizoRect& rect) const
{
    rect.SetRectEmpty();
    const CVizoRect n = NormalizedRect(m_rect);
    if (nPart == 2) {
        if (!m_bCaptionVisible)
            return FALSE;
        rect = CVizoRect(n.left, n.top, n.right, std::min(n.bottom, n.top + CaptionHeight()));
        return TRUE;
    }
    const int nRow = nPart - 32;
    if (nRow < 0 || nRow >= GetDataCount())
        return FALSE;
    double y = n.top + CaptionHeight();
    for (int i = 0; i <= nRow; ++i) {
        const auto* pText = GetTextPart(i);
        // An index without a text part takes no height, yet keeps its number, so the parts after
        // it are not renumbered.
        if (!pText) {
            if (i == nRow)
                return FALSE;
            continue;
        }
        const double hb = BandHeight(*pText);
        if (i == nRow) {
            rect = CVizoRect(n.left, y, n.right, std::min(n.bottom, y + hb));
            return TRUE;
        }
        y += hb;
    }
    return FALSE;
}

BOOL CVizoDiagramTableShape::GetTextRect(int nPart, CVizoRect& rect)
{
    return GetBand(nPart, rect);
}

CVizoDiagramTextDataObject* CVizoDiagramTableShape::GetTextData(int nPart)
{
    // The caption is returned even while hidden, whereas GetBand refuses part 2 then. The pointer
    // refers to a member of the table, so the caller must not delete it.
    if (nPart == 2)
        return &m_Caption;
    return nPart >= 32 ? GetTextPart(nPart - 32) : nullptr;
}

// Returns 0 outside, 2 on the caption, 32 + i on a row and 1 elsewhere inside. These numbers fit
// GetTextRect and GetTextData, but not the results of HitTestShape.
int CVizoDiagramTableShape::HitTestTextPart(const CVizoPoint& pt)
{
    if (!NormalizedRect(m_rect).PtInRect(pt))
        return 0;
    CVizoRect band;
    if (GetBand(2, band) && band.PtInRect(pt))
        return 2;
    for (int i = 0; i < GetDataCount(); ++i)
        if (GetBand(32 + i, band) && band.PtInRect(pt))
            return 32 + i;
    return 1;
}

int CVizoDiagramTableShape::HitTestShape(const CVizoPoint& pt)
{
    const CVizoRect n = NormalizedRect(m_rect);
    if (!n.PtInRect(pt))
        return 0;
    CVizoRect band;
    if (GetBand(2, band) && band.PtInRect(pt))
        return 2;
    const double cx = (n.left + n.right) / 2;
    for (int i = 0; i < GetDataCount(); ++i)
        if (GetBand(32 + i, band) && band.PtInRect(pt))
            return pt.x <= cx ? 32 + 2 * i : 33 + 2 * i;
    return 1;
}

void CVizoDiagramTableShape::RecalcLayout()
{
    // Must come before any band height is read, since those come from stored sizes. If measuring
    // is not possible yet, the flag stays set and the stored sizes are used.
    if (m_bMeasureNeeded)
        MeasureTexts();
    const CVizoRect n = NormalizedRect(m_rect);
    CVizoSize sizeMin;
    GetMinSize(sizeMin);
    if (sizeMin.cx != 0 && sizeMin.cy != 0 && (sizeMin.cx > n.Width() || sizeMin.cy > n.Height()))
        return;
    const CVizoRect r = Offset(n, -m_ptDrawOffset.x, -m_ptDrawOffset.y);
    const double scale = ScaleMid();
    const double l = r.left + 4 * scale, rr = r.right - 4 * scale, cx = (l + rr) / 2;
    const double hc = CaptionHeight();
    // The caption port sits at half the caption's height, or on the top edge when the caption is
    // hidden.
    m_mapPorts[2] = CVizoPoint(cx, m_bCaptionVisible ? r.top + hc / 2 : r.top);
    m_mapPorts[1] = CVizoPoint(cx, (r.top + r.bottom) / 2);
    double y = r.top + hc;
    for (int i = 0; i < GetDataCount(); ++i) {
        const auto* pText = GetTextPart(i);
        if (!pText)
            continue;
        const double hb = BandHeight(*pText);
        // Ports of rows that do not fit stop at the bottom edge. With y = 190, a height of 30 and
        // a bottom of 200, the port lands at 200 instead of 205.
        const double yc = std::min(y + hb / 2, r.bottom);
        m_mapPorts[static_cast<UINT>(32 + 2 * i)] = CVizoPoint(l, yc);
        m_mapPorts[static_cast<UINT>(33 + 2 * i)] = CVizoPoint(rr, yc);
        y += hb;
    }
}

void CVizoDiagramTableShape::MeasureWith(CVizoGraphicsManager* pGM)
{
    m_Caption.SetTextSize(m_Caption.GetTextSize(pGM, this));
    for (CVizoVisualDataObject* pData : m_arData)
        if (auto* pText = dynamic_cast<CVizoDiagramTextDataObject*>(pData))
            pText->SetTextSize(pText->GetTextSize(pGM, this));
    m_bMeasureNeeded = FALSE;
}

// Measures outside a paint, using a temporary manager on a memory DC compatible with the owner
// window. Each early return leaves m_bMeasureNeeded set, so a later layout or paint can try again.
void CVizoDiagramTableShape::MeasureTexts()
{
    if (!m_pParentContainer || !m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return;
    CClientDC dc(m_pWndOwner);
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dc))
        return;
    CVizoGraphicsManager* pGM = CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindDefault, TRUE);
    if (!pGM)
        return;
    pGM->BindDCRect(&dcMem, m_pParentContainer->GetRect());
    if (!pGM->IsBindDCFailed())
        MeasureWith(pGM);
    // The manager is released while dcMem still exists, because it is bound to that DC.
    pGM->DestroyAllResources();
    delete pGM;
}

void CVizoDiagramTableShape::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags)
{
    // Without a caption brush the base class paints the body; its virtual calls still reach this
    // class for text and layout.
    if (m_brCaption.IsEmpty()) {
        CVizoDiagramShape::OnDraw(pGM, rectClip, dwFlags);
    } else if (pGM && (dwFlags & 1) != 0) {
        const double scale = ScaleMid();
        const double e = IsShadowEnabled() && HasShadowFlag(pGM) ? 3 : 0;
        const double r = 5 * scale;
        if (m_nShapeType == ShapeRoundedRect) {
            if (e != 0)
                pGM->FillRoundedRectangle(CVizoRoundedRect(Offset(m_rect, e * scale, e * scale), r, r), m_brShadow);
            pGM->FillRoundedRectangle(CVizoRoundedRect(m_rect, r, r), m_brFill);
            if (m_bCaptionVisible) {
                // The band height is needed now, before DrawShapeText gets to measure the caption.
                if (m_bMeasureNeeded)
                    MeasureWith(pGM);
                const double bottom = m_rect.top + m_Caption.GetStoredTextSize().cy + 4 * scale;
                const CVizoRoundedRectangleGeometry top(
                    CVizoRoundedRect(CVizoRect(m_rect.left, m_rect.top, m_rect.right, bottom), r, r));
                // Starts one radius below the top, where the corner rounding ends. Joined with the
                // rounded part, it gives a band with round upper corners and square lower ones.
                const CVizoRectangleGeometry lower(CVizoRect(m_rect.left, m_rect.top + r, m_rect.right, bottom));
                CVizoComplexGeometry band;
                pGM->CombineGeometry(band, top, lower, CVizoGraphicsManager::ClipUnion);
                pGM->FillGeometry(band, m_brCaption);
            }
            // The outline follows the caption band, which would otherwise cover its upper part.
            pGM->DrawRoundedRectangle(CVizoRoundedRect(m_rect, r, r), m_brOutline, m_dblThickness * scale, &m_StrokeStyle);
        }
        DrawShapeText(pGM, rectClip);
        RecalcLayout();
    }
    if (m_bDrawPortMarkers)
        DrawLinkMarkers(pGM, rectClip, dwFlags);
}

void CVizoDiagramTableShape::DrawShapeText(CVizoGraphicsManager* pGM, const CVizoRect& rectClip)
{
    const double scale = ScaleMid(), pad = 2 * scale;
    const CVizoRect n = NormalizedRect(m_rect);
    CVizoRect area(n.left + pad, n.top + pad, n.right - pad, n.bottom - pad);
    if (!area.IntersectWith(rectClip) || area.IsRectEmpty())
        return;
    // Set after the early return above, so that each clip set here meets the ReleaseClipArea at
    // the end.
    pGM->SetClipRect(area, CVizoGraphicsManager::ClipReplace);
    double y = n.top + pad;
    auto drawBand = [&](CVizoDiagramTextDataObject& text) {
        text.SetTextSize(text.GetTextSize(pGM, this));
        const double h = text.GetStoredTextSize().cy;
        text.OnDraw(pGM, CVizoRect(n.left + pad, y, n.right - pad, y + h), 0);
        // y stands at the top of a text, one pad below its band. Advancing by h + 2 * pad equals
        // BandHeight, and y - pad is then the lower edge of the band just drawn, where the caption
        // line goes.
        y += h + 2 * pad;
    };
    if (m_bCaptionVisible) {
        drawBand(m_Caption);
        if (!m_brOutline.IsEmpty())
            pGM->DrawLine(CVizoPoint(n.left + pad, y - pad), CVizoPoint(n.right - pad, y - pad), m_brOutline, scale);
    }
    for (CVizoVisualDataObject* pData : m_arData) {
        // The area was cut to rectClip, so rows from here on start below the visible part.
        if (y >= area.bottom)
            break;
        if (auto* pText = dynamic_cast<CVizoDiagramTextDataObject*>(pData))
            drawBand(*pText);
    }
    pGM->ReleaseClipArea();
    m_bMeasureNeeded = FALSE;
}

void CVizoDiagramTableShape::OnScaleRatioChanged(const CVizoSize& old)
{
    CVizoDiagramShape::OnScaleRatioChanged(old);
    m_Caption.ScaleFont(m_sizeScaleRatio.cy);
    // A new caption font size makes the stored height stale; the flag has it measured again before
    // it is used for layout.
    m_bMeasureNeeded = TRUE;
}

void CVizoDiagramTableShape::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoDiagramShape::CopyFrom(src);
    const auto* pSrc = dynamic_cast<const CVizoDiagramTableShape*>(&src);
    if (!pSrc || pSrc == this)
        return;
    m_bMeasureNeeded = pSrc->m_bMeasureNeeded;
    m_bCaptionVisible = pSrc->m_bCaptionVisible;
    m_Caption.CopyFrom(pSrc->m_Caption);
    // Set after the copy, so that the caption refers to this table whatever owner the copy brought
    // along.
    m_Caption.SetOwner(this);
    m_brCaption = pSrc->m_brCaption;
}

// ---- image ----

CVizoDiagramImageObject::CVizoDiagramImageObject()
{
    SetFillBrush(CVizoBrush());
    SetOutlineBrush(CVizoBrush());
}

void CVizoDiagramImageObject::SetImage(const CVizoImage& image, BOOL bRedraw)
{
    m_Image.Destroy(TRUE);
    m_Image.CopyFrom(image);
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

// On either axis 0 places at the left or top, 1 centres, 2 places at the right or bottom and 3
// stretches. CalcImagePlacement treats other values as 3.
void CVizoDiagramImageObject::SetImageAlign(int nHorz, int nVert, BOOL bLockAspectRatio, BOOL bRedraw)
{
    m_nHorzAlign = nHorz;
    m_nVertAlign = nVert;
    m_bLockAspectRatio = bLockAspectRatio;
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

void CVizoDiagramImageObject::SetImageOpacity(double dblOpacity, BOOL bRedraw)
{
    m_dblOpacity = dblOpacity;
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

void CVizoDiagramImageObject::CalcImagePlacement(const CVizoSize& s, CVizoRect& rectDest, CVizoRect& rectSrc) const
{
    rectDest.SetRectEmpty();
    rectSrc.SetRectEmpty();
    const double sx = m_sizeScaleRatio.cx, sy = m_sizeScaleRatio.cy;
    const CVizoRect R = m_rect;
    const double dispW = s.cx * sx, dispH = s.cy * sy;
    // Written as a negated test so that a NaN size is rejected as well; both rectangles then stay
    // empty.
    if (!(dispW > 0) || !(dispH > 0))
        return;
    rectSrc = CVizoRect(0, 0, dispW, dispH);
    int h = m_nHorzAlign, v = m_nVertAlign;
    double f = 1.0;
    // With a locked ratio, 3 means fit to that axis and centre on it. Fitting both takes the
    // smaller factor: 200 x 100 in a 100 x 100 box gives f = 0.5, drawn 100 x 50 and 25 from the
    // top. If neither axis is 3, f stays 1.
    if (m_bLockAspectRatio) {
        const bool bH = h == 3, bV = v == 3;
        const double fx = R.Width() / dispW, fy = R.Height() / dispH;
        if (bH)
            h = 1;
        if (bV)
            v = 1;
        f = bH && bV ? std::min(fx, fy) : bH ? fx : bV ? fy : 1.0;
    }
    if (!(f > 0) || !std::isfinite(f)) {
        rectSrc.SetRectEmpty();
        return;
    }
    const double drawnW = dispW * f, drawnH = dispH * f;
    rectDest = R;
    // One axis: place, clip to the rectangle, crop the source to match.
    auto place = [f](int align, double lo, double hi, double drawn, double disp, double& dLo, double& dHi, double& sLo,
                     double& sHi) {
        // A stretched axis keeps the whole rectangle and the whole source, as set before the call.
        if (align == 3 || align < 0 || align > 3)
            return;
        const double start = align == 0 ? lo : align == 2 ? hi - drawn : lo + (hi - lo - drawn) / 2;
        dLo = std::max(start, lo);
        dHi = std::min(start + drawn, hi);
        const double visible = dHi - dLo;
        // The hidden part is turned back into source units by dividing by f. For a centred 160 in
        // a span of 0 to 100 with f = 1, start is -30, so the source runs from 30 to 130.
        if (visible > 0 && visible != disp) {
            sLo += (dLo - start) / f;
            sHi = sLo + std::min(sHi - sLo, visible / f);
        }
        // Happens when hi lies below lo, in an inverted rectangle. The length becomes zero and
        // OnDraw then skips the image.
        if (dHi < dLo)
            dHi = dLo;
    };
    place(h, R.left, R.right, drawnW, dispW, rectDest.left, rectDest.right, rectSrc.left, rectSrc.right);
    place(v, R.top, R.bottom, drawnH, dispH, rectDest.top, rectDest.bottom, rectSrc.top, rectSrc.bottom);
    // Cropping was done in scaled units, while the source must be in the image's own. At scale 2
    // an 80 wide image counts as 160, and a crop of 30 to 130 becomes 15 to 65.
    if (sx != 1 || sy != 1)
        rectSrc = CVizoRect(rectSrc.left / sx, rectSrc.top / sy, rectSrc.right / sx, rectSrc.bottom / sy);
}

void CVizoDiagramImageObject::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, DWORD dwFlags)
{
    if (!pGM || m_rect.IsRectEmpty() || !m_bIsVisible || (dwFlags & 1) == 0)
        return;
    pGM->FillRectangle(m_rect, m_brFill);
    const CVizoSize s = pGM->GetImageSize(m_Image);
    // A zero size means there is no image to place; the background and the outline are still
    // drawn.
    if (s.cx != 0 && s.cy != 0) {
        CVizoRect rectDest, rectSrc;
        CalcImagePlacement(s, rectDest, rectSrc);
        if (!rectDest.IsRectEmpty() && !rectSrc.IsRectEmpty())
            pGM->DrawImage(m_Image, rectDest.TopLeft(), rectDest.Size(), m_dblOpacity, TRUE, rectSrc);
    }
    if (!m_brOutline.IsEmpty())
        pGM->DrawRectangle(m_rect, m_brOutline, m_dblThickness * GetScaleRatioMid(), &m_StrokeStyle);
    SetDirty(FALSE, FALSE);
}

void CVizoDiagramImageObject::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoDiagramVisualObject::CopyFrom(src);
    const auto* pSrc = dynamic_cast<const CVizoDiagramImageObject*>(&src);
    // Copying an item onto itself must stop here, because SetImage destroys the target image
    // before reading the source.
    if (!pSrc || pSrc == this)
        return;
    // No redraw is asked for, since opacity and alignment still hold the old values at this point.
    SetImage(pSrc->m_Image, FALSE);
    m_dblOpacity = pSrc->m_dblOpacity;
    m_nHorzAlign = pSrc->m_nHorzAlign;
    m_nVertAlign = pSrc->m_nVertAlign;
    m_bLockAspectRatio = pSrc->m_bLockAspectRatio;
}
