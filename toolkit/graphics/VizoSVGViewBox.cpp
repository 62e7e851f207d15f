/*
 * Reads and copies the coordinate system of nested documents, symbols and markers, and resolves
 * percentages against it. ReadViewBox takes the view box first, then position and size, derives
 * the scales from them, and reads the children last. Percentages use the nearest usable view box
 * or size, climbing through the parents when this element has neither.
 */
#include "VizoSVGViewBox.h"
#include "VizoSVGValues.h"
#include "VizoXmlElement.h"

IMPLEMENT_DYNCREATE(CVizoSVGViewBox, CVizoSVGGroup)
IMPLEMENT_DYNCREATE(CVizoSVGSymbol, CVizoSVGViewBox)
IMPLEMENT_DYNCREATE(CVizoSVGMarker, CVizoSVGViewBox)

CVizoRect CVizoSVGViewBox::GetBoundingRect() {
    // An empty view box says nothing about extent, so the bounds then come from the group.
    return m_rectViewBox.IsRectEmpty() ? CVizoSVGGroup::GetBoundingRect() : m_rectViewBox;
}

void CVizoSVGViewBox::CopyFrom(const CVizoSVGBase& source) {
    if (this == &source) return;
    CVizoSVGGroup::CopyFrom(source);
    // A source of another class still passes on its group part; the fields below then keep their
    // values.
    auto* s = dynamic_cast<const CVizoSVGViewBox*>(&source);
    if (!s) return;
    m_rectViewBox = s->m_rectViewBox;
    m_bPreserveAspect = s->m_bPreserveAspect;
    m_dblWidth = s->m_dblWidth;
    m_dblHeight = s->m_dblHeight;
    m_dblScaleX = s->m_dblScaleX;
    m_dblScaleY = s->m_dblScaleY;
    m_bMirror = s->m_bMirror;
}

// With a view box of left 10 and width 200, a horizontal 50% gives a size of 100 but a position of
// 110, because positions count from the box's edge. Without a usable box, the element's own width
// and height serve if both are nonzero, and the parent is asked otherwise.
BOOL CVizoSVGViewBox::ResolvePercentLength(double& value, BOOL horizontal, BOOL isSize) {
    if (m_rectViewBox.Width() == 0 || m_rectViewBox.Height() == 0) {
        if (m_dblWidth != 0 && m_dblHeight != 0) {
            value = (horizontal ? m_dblWidth : m_dblHeight) / 100 * value;
        } else if (!m_pParent || !m_pParent->ResolvePercentLength(value, horizontal, isSize)) {
            value = 0;  // no view box anywhere up the chain
        }
        return TRUE;
    }
    if (horizontal) {
        value = m_rectViewBox.Width() / 100 * value;
        if (!isSize) value += m_rectViewBox.left;
    } else {
        value = m_rectViewBox.Height() / 100 * value;
        if (!isSize) value += m_rectViewBox.top;
    }
    return TRUE;
}

BOOL CVizoSVGViewBox::ReadViewBox(CVizoXmlElement& element, BOOL applyClassStyles) {
    const CSVGTokens tokens = SVGSplitNumbers(SVGGetAttributeString(element, L"viewBox"), L",");
    if (tokens.size() == 4) {
        double v[4];
        int i = 0;
        bool numbers = true;
        // After the first failure the rest of v stays unset, which is why v is used only when all
        // four were read.
        for (double& value : v) numbers = numbers && SVGReadNumberToken(tokens, i, value, FALSE);
        if (numbers) {
            // The text holds x, y, width and height, while the rectangle holds edges: "10 20 100
            // 50" becomes 10, 20, 110, 70.
            m_rectViewBox = CVizoRect(v[0], v[1], v[0] + v[2], v[1] + v[3]);
            m_dblWidth = v[2];
            m_dblHeight = v[3];
            // Only "none" is told apart; alignment and slice read like the default.
            m_bPreserveAspect = SVGGetAttributeString(element, L"preserveAspectRatio") != L"none";
        }
    }
    m_ptPosition.x = ReadLength(element, L"x", TRUE, FALSE, m_ptPosition.x);
    m_ptPosition.y = ReadLength(element, L"y", FALSE, FALSE, m_ptPosition.y);
    // The view box's size, stored above, is the default here, so an element without width and
    // height keeps a scale of 1.
    m_dblWidth = ReadLength(element, L"width", TRUE, TRUE, m_dblWidth);
    m_dblHeight = ReadLength(element, L"height", FALSE, TRUE, m_dblHeight);
    if (m_dblWidth != 0 && m_dblHeight != 0 && m_rectViewBox.Width() != 0 && m_rectViewBox.Height() != 0) {
        m_dblScaleX = m_dblWidth / m_rectViewBox.Width();
        m_dblScaleY = m_dblHeight / m_rectViewBox.Height();
        // Width 200 and height 50 over a 100 by 100 box give scales 2 and 0.5; keeping the aspect
        // uses 0.5 for both, so the content fits in each direction.
        if (m_bPreserveAspect) m_dblScaleX = m_dblScaleY = std::min(m_dblScaleX, m_dblScaleY);
    }
    ReadAttributes(element, FALSE);
    ApplyStyleAttribute(element, L"style");
    // Children come after the view box and size, since their percentages may be resolved against
    // this element.
    ReadChildren(element);
    if (applyClassStyles) ApplyClassStyles();
    return TRUE;
}

void CVizoSVGMarker::CopyFrom(const CVizoSVGBase& source) {
    if (this == &source) return;
    CVizoSVGViewBox::CopyFrom(source);
    // m_bDrawing is not copied: it marks a drawing in progress on one object, not a property of
    // the marker.
    if (auto* s = dynamic_cast<const CVizoSVGMarker*>(&source)) {
        m_dblMarkerWidth = s->m_dblMarkerWidth;
        m_dblMarkerHeight = s->m_dblMarkerHeight;
    }
}

void CVizoSVGMarker::ReadMarkerAttributes(CVizoXmlElement& element) {
    // The reference point shares m_ptPosition with x and y, so a later ReadViewBox could overwrite
    // it.
    m_ptPosition.x = ReadLength(element, L"refX", TRUE, FALSE, m_ptPosition.x);
    m_ptPosition.y = ReadLength(element, L"refY", FALSE, FALSE, m_ptPosition.y);
    m_dblMarkerWidth = ReadLength(element, L"markerWidth", TRUE, TRUE, m_dblMarkerWidth);
    m_dblMarkerHeight = ReadLength(element, L"markerHeight", FALSE, TRUE, m_dblMarkerHeight);
}
