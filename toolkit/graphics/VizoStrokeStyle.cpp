/*
 * Keeps the settings of a line style in step with the native object made from them: when a setter
 * changes a value, it first calls Destroy and then stores the value. Destroy goes to the base
 * class, while DestroyNative hands the object to the graphics manager that owns it. The
 * constructor, SetDashCap, SetDashStyle and SetDashes all end in AdjustDotCap, so the dash cap
 * they leave behind can differ from the one asked for.
 */
#include "VizoStrokeStyle.h"
#include "VizoGraphicsManager.h"

IMPLEMENT_DYNAMIC(CVizoStrokeStyle, CVizoGraphicsResource)

CVizoStrokeStyle::~CVizoStrokeStyle() { Destroy(TRUE); }

BOOL CVizoStrokeStyle::Destroy(BOOL bDetach) { return CVizoGraphicsResource::Destroy(bDetach); }

BOOL CVizoStrokeStyle::DestroyNative(CVizoGraphicsManager& owner) { return owner.DestroyStrokeStyle(*this); }

CVizoStrokeStyle::CVizoStrokeStyle(int startCap, int endCap, int dashCap, int lineJoin, float miterLimit, int dashStyle, float dashOffset)
    : m_nStartCap(startCap), m_nEndCap(endCap), m_nDashCap(dashCap), m_nLineJoin(lineJoin), m_fMiterLimit(miterLimit),
      m_nDashStyle(dashStyle), m_fDashOffset(dashOffset) {
    AdjustDotCap(1);
}

void CVizoStrokeStyle::CopyFrom(const CVizoStrokeStyle& o) {
    // IsEqual leaves out the dash lengths, so they are compared here as well; without that, a
    // style differing only in its dashes would not be copied.
    if (this == &o || (IsEqual(o) && m_dashes == o.m_dashes)) return;
    Destroy(TRUE);
    m_dashes = o.m_dashes;
    m_nStartCap = o.m_nStartCap;
    m_nEndCap = o.m_nEndCap;
    m_nDashCap = o.m_nDashCap;
    m_nLineJoin = o.m_nLineJoin;
    m_fMiterLimit = o.m_fMiterLimit;
    m_nDashStyle = o.m_nDashStyle;
    m_fDashOffset = o.m_fDashOffset;
}

BOOL CVizoStrokeStyle::IsEqual(const CVizoStrokeStyle& o) const {
    return m_nStartCap == o.m_nStartCap && m_nEndCap == o.m_nEndCap && m_nDashCap == o.m_nDashCap && m_nLineJoin == o.m_nLineJoin &&
           m_fMiterLimit == o.m_fMiterLimit && m_nDashStyle == o.m_nDashStyle && m_fDashOffset == o.m_fDashOffset;
}

BOOL CVizoStrokeStyle::IsDefault() const { return IsEqual(CVizoStrokeStyle()) && m_dashes.empty(); }

void CVizoStrokeStyle::SetStartCap(int cap) { if (cap != m_nStartCap) { Destroy(TRUE); m_nStartCap = cap; } }
void CVizoStrokeStyle::SetEndCap(int cap) { if (cap != m_nEndCap) { Destroy(TRUE); m_nEndCap = cap; } }
void CVizoStrokeStyle::SetLineJoin(int join) { if (join != m_nLineJoin) { Destroy(TRUE); m_nLineJoin = join; } }
void CVizoStrokeStyle::SetDashOffset(float offset) { if (offset != m_fDashOffset) { Destroy(TRUE); m_fDashOffset = offset; } }

void CVizoStrokeStyle::SetDashCap(int cap) {
    if (cap != m_nDashCap) {
        Destroy(TRUE);
        m_nDashCap = cap;
    }
    // Runs even when the cap did not change: asking for CapFlat on a DashDot style ends as
    // CapSquare.
    AdjustDotCap(1);
}

void CVizoStrokeStyle::SetDashStyle(int style, float offset) {
    if (style != m_nDashStyle || offset != m_fDashOffset) {
        Destroy(TRUE);
        m_nDashStyle = style;
        m_fDashOffset = offset;
    }
    AdjustDotCap(1);
}

void CVizoStrokeStyle::SetDashes(const std::vector<float>& dashes) {
    Destroy(TRUE);
    m_dashes = dashes;
    m_nDashStyle = DashCustom;
    AdjustDotCap(1);
}

void CVizoStrokeStyle::AdjustDotCap(double lineWidth) {
    // The calls in this class pass a width of 1, which is under 2.5, so there the style and cap
    // alone decide.
    if (lineWidth <= 2.5 && m_nDashStyle == DashDot && m_nDashCap == CapFlat) m_nDashCap = CapSquare;
}
