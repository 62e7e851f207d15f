// The four part kinds of a gauge: copying, caches and colour themes.
#include "VizoGaugeColoredRangeObject.h"
#include "VizoGaugeDataObject.h"
#include "VizoGaugeImpl.h"
#include "VizoGaugeLevelBarObject.h"
#include "VizoGaugeScaleObject.h"

// Implements what the parts of a gauge have in common: copying their settings, dropping cached
// geometry and switching colour themes. Each part gathers its brushes into a colours struct with
// GetColors and spreads one back with SetColors; both copying and the theme operations go through
// this pair. The owner gauge supplies the edit mode and the current theme index. Level bars also
// animate their value here, and the circular scale extends the copying and cache reset of the
// plain scale.
IMPLEMENT_DYNCREATE(CVizoGaugeScaleObject, CObject)
IMPLEMENT_DYNCREATE(CVizoGaugeColoredRangeObject, CObject)
IMPLEMENT_DYNCREATE(CVizoGaugeLevelBarObject, CObject)

namespace {

// Shared by the scale, coloured range and level bar, so that all three give up their cached shape
// in the same way.
void ResetShape(CVizoComplexGeometry& shape)
{
    shape.Clear();
    shape.Destroy();
}

// A part without an owner counts as not being in edit mode. Passing a gauge pointer as its base
// class needs the full gauge definition, which is why the gauge header is included.
BOOL OwnerInEditMode(const CVizoBaseVisualObject* pOwner)
{
    return pOwner != nullptr && pOwner->IsEditMode();
}

} // namespace

// The five theme operations, the same for every part: Colors is the part's
// set, gathered from and spread to its brush members.
#define VIZO_GAUGE_PART_THEMES(Class, Colors, OwnerExpr)                                                   \
    BOOL Class::SetColorTheme(int nTheme)                                                                 \
    {                                                                                                     \
        Colors current = GetColors();                                                                     \
        if (!m_Themes.Select(nTheme, current, OwnerInEditMode(OwnerExpr)))                                \
            return FALSE;                                                                                 \
        SetColors(current);                                                                               \
        return TRUE;                                                                                      \
    }                                                                                                     \
    int Class::AddColorTheme(int nCopyFrom) { return m_Themes.Add(nCopyFrom, GetColors()); }             \
    BOOL Class::RemoveColorTheme(int nTheme) { return m_Themes.Remove(nTheme); }                         \
    void Class::SaveColorTheme() { m_Themes.Save(GetColors()); }                                         \
    void Class::SetColorThemeCount(int nCount)                                                            \
    {                                                                                                     \
        const CVizoBaseVisualObject* pOwner = OwnerExpr;                                                  \
        m_Themes.SetCount(nCount, GetColors(), pOwner != nullptr, pOwner ? pOwner->GetColorTheme() : -1); \
    }

// Select works on a local copy of the colours, and the brushes are written only when it succeeds,
// so a refused index leaves the part as it was. SetColorThemeCount passes the owner's theme index,
// or -1 when there is no owner. A class used here must provide GetColors, SetColors, m_Themes and
// the owner pointer.
VIZO_GAUGE_PART_THEMES(CVizoGaugeScaleObject, CVizoGaugeScaleColors, m_pOwner)
VIZO_GAUGE_PART_THEMES(CVizoGaugeColoredRangeObject, CVizoGaugeRangeColors, m_pOwner)
VIZO_GAUGE_PART_THEMES(CVizoGaugeLevelBarObject, CVizoGaugeLevelBarColors, m_pOwner)
VIZO_GAUGE_PART_THEMES(CVizoGaugeDataObject, CVizoGaugeColors, m_pOwner)

#undef VIZO_GAUGE_PART_THEMES

// Scale

CVizoGaugeScaleColors CVizoGaugeScaleObject::GetColors() const
{
    CVizoGaugeScaleColors c;
    c.m_brFill = m_brFill;
    c.m_brFillOutline = m_brFillOutline;
    c.m_brText = m_brText;
    c.m_brTickmarkMajor = m_brTickmarkMajor;
    c.m_brTickmarkMinor = m_brTickmarkMinor;
    c.m_brTickmarkMajorOutline = m_brTickmarkMajorOutline;
    c.m_brTickmarkMinorOutline = m_brTickmarkMinorOutline;
    return c;
}

// Must mirror GetColors member by member: a brush missing from either one would be lost on a theme
// change and on copying. Cached geometry is left as it is.
void CVizoGaugeScaleObject::SetColors(const CVizoGaugeScaleColors& c)
{
    m_brFill = c.m_brFill;
    m_brFillOutline = c.m_brFillOutline;
    m_brText = c.m_brText;
    m_brTickmarkMajor = c.m_brTickmarkMajor;
    m_brTickmarkMinor = c.m_brTickmarkMinor;
    m_brTickmarkMajorOutline = c.m_brTickmarkMajorOutline;
    m_brTickmarkMinorOutline = c.m_brTickmarkMinorOutline;
}

// The owner is copied too, so the copy refers to the source's gauge until it is given another. The
// cached m_Shape is not taken over.
void CVizoGaugeScaleObject::CopyFrom(const CVizoGaugeScaleObject& src)
{
    if (&src == this)
        return;
    m_dblStart = src.m_dblStart;
    m_dblFinish = src.m_dblFinish;
    m_dblStep = src.m_dblStep;
    m_dblOffsetFromFrame = src.m_dblOffsetFromFrame;
    m_strLabelFormat = src.m_strLabelFormat;
    m_dblMinorTickMarkSize = src.m_dblMinorTickMarkSize;
    m_dblMajorTickMarkSize = src.m_dblMajorTickMarkSize;
    m_dblMajorTickMarkStep = src.m_dblMajorTickMarkStep;
    SetColors(src.GetColors());
    m_MinorTickMarkStyle = src.m_MinorTickMarkStyle;
    m_MajorTickMarkStyle = src.m_MajorTickMarkStyle;
    m_MinorTickMarkPosition = src.m_MinorTickMarkPosition;
    m_pOwner = src.m_pOwner;
    m_Themes = src.m_Themes;
}

void CVizoGaugeScaleObject::ResetCache()
{
    ResetShape(m_Shape);
}

// Data object

CVizoGaugeColors CVizoGaugeDataObject::GetColors() const
{
    CVizoGaugeColors c;
    c.m_brFill = m_brFill;
    c.m_brFillOutline = m_brFillOutline;
    return c;
}

void CVizoGaugeDataObject::SetColors(const CVizoGaugeColors& c)
{
    m_brFill = c.m_brFill;
    m_brFillOutline = c.m_brFillOutline;
}

// Leaves out the value and the owner, which CopyFrom sets itself before calling this.
void CVizoGaugeDataObject::CopyOwnFrom(const CVizoGaugeDataObject& src)
{
    m_nScale = src.m_nScale;
    SetColors(src.GetColors());
    m_Themes = src.m_Themes;
}

void CVizoGaugeDataObject::CopyFrom(const CVizoGaugeDataObject& src)
{
    if (&src == this)
        return;
    // Both members take the source's m_dblValue, so an animation under way is not carried over: a
    // source with value 40 and animated value 25 gives a copy with 40 in both.
    m_dblValue = m_dblAnimatedValue = src.m_dblValue;
    m_pOwner = src.m_pOwner;
    CopyOwnFrom(src);
}

// Coloured range

CVizoGaugeColoredRangeObject::CVizoGaugeColoredRangeObject(double dblStartValue, double dblFinishValue,
                                                           const CVizoBrush& brFill, const CVizoBrush& brFillOutline,
                                                           int nScale, double dblStartWidth, double dblFinishWidth,
                                                           double dblOffsetFromFrame, const CVizoBrush& brText,
                                                           const CVizoBrush& brTickmarkOutline,
                                                           const CVizoBrush& brTickmark)
    : m_nScale(nScale), m_dblStartValue(dblStartValue), m_dblFinishValue(dblFinishValue), m_brFill(brFill),
      m_brFillOutline(brFillOutline), m_brTickmark(brTickmark), m_brTickmarkOutline(brTickmarkOutline),
      m_brText(brText), m_dblStartWidth(dblStartWidth), m_dblFinishWidth(dblFinishWidth),
      m_dblOffsetFromFrame(dblOffsetFromFrame)
{
}

CVizoGaugeRangeColors CVizoGaugeColoredRangeObject::GetColors() const
{
    CVizoGaugeRangeColors c;
    c.m_brFill = m_brFill;
    c.m_brFillOutline = m_brFillOutline;
    c.m_brTickmark = m_brTickmark;
    c.m_brTickmarkOutline = m_brTickmarkOutline;
    c.m_brText = m_brText;
    return c;
}

// The text and tick-mark brushes belong to the theme as well, so a theme change also alters how
// the range recolours labels and tick marks.
void CVizoGaugeColoredRangeObject::SetColors(const CVizoGaugeRangeColors& c)
{
    m_brFill = c.m_brFill;
    m_brFillOutline = c.m_brFillOutline;
    m_brTickmark = c.m_brTickmark;
    m_brTickmarkOutline = c.m_brTickmarkOutline;
    m_brText = c.m_brText;
}

// Values, widths and themes are copied, but not m_Shape; the target keeps its own cached shape
// until ResetCache is called.
void CVizoGaugeColoredRangeObject::CopyFrom(const CVizoGaugeColoredRangeObject& src)
{
    if (&src == this)
        return;
    m_nScale = src.m_nScale;
    m_dblStartValue = src.m_dblStartValue;
    m_dblFinishValue = src.m_dblFinishValue;
    SetColors(src.GetColors());
    m_dblStartWidth = src.m_dblStartWidth;
    m_dblFinishWidth = src.m_dblFinishWidth;
    m_dblOffsetFromFrame = src.m_dblOffsetFromFrame;
    m_pOwner = src.m_pOwner;
    m_Themes = src.m_Themes;
}

void CVizoGaugeColoredRangeObject::ResetCache()
{
    ResetShape(m_Shape);
}

// Level bar

CVizoGaugeLevelBarObject::CVizoGaugeLevelBarObject(const CVizoBrush& brFill, const CVizoBrush& brValue,
                                                   const CVizoBrush& brFillOutline, int nScale, double dblWidth,
                                                   double dblOffsetFromFrame, int nStyle)
    : m_nScale(nScale), m_brFill(brFill), m_brValue(brValue), m_brFillOutline(brFillOutline), m_dblWidth(dblWidth),
      m_dblOffsetFromFrame(dblOffsetFromFrame), m_Style(nStyle)
{
}

CVizoGaugeLevelBarColors CVizoGaugeLevelBarObject::GetColors() const
{
    CVizoGaugeLevelBarColors c;
    c.m_brFill = m_brFill;
    c.m_brValue = m_brValue;
    c.m_brFillOutline = m_brFillOutline;
    return c;
}

void CVizoGaugeLevelBarObject::SetColors(const CVizoGaugeLevelBarColors& c)
{
    m_brFill = c.m_brFill;
    m_brValue = c.m_brValue;
    m_brFillOutline = c.m_brFillOutline;
}

// Only the target level is copied, not the animation's progress: a new copy of a bar moving from
// 20 to 80 shows 80 at once.
void CVizoGaugeLevelBarObject::CopyFrom(const CVizoGaugeLevelBarObject& src)
{
    if (&src == this)
        return;
    m_nScale = src.m_nScale;
    m_dblValue = src.m_dblValue;
    SetColors(src.GetColors());
    m_dblWidth = src.m_dblWidth;
    m_dblOffsetFromFrame = src.m_dblOffsetFromFrame;
    m_pOwner = src.m_pOwner;
    m_Style = src.m_Style;
    m_Themes = src.m_Themes;
}

void CVizoGaugeLevelBarObject::ResetCache()
{
    ResetShape(m_Shape);
}

// The stored level is the target from the start. For a change from 20 to 80 over half a second,
// the animation gets 20 and 80, m_dblValue becomes 80 immediately, and GetDisplayValue returns the
// moving level until the run ends. With a zero or negative duration the new level shows at once,
// but no redraw is requested here.
void CVizoGaugeLevelBarObject::SetValue(double dblValue, double dblDurationSec)
{
    // A run still in progress has to end first, even for an immediate change, because
    // GetDisplayValue prefers the animated level to m_dblValue as long as m_bRunning is set.
    if (m_bRunning)
        StopAnimation(FALSE);
    if (dblDurationSec > 0)
        StartAnimation(m_dblValue, dblValue, dblDurationSec, 1);
    // Must come after StartAnimation, which takes the old m_dblValue as its starting point;
    // assigned earlier, start and end would be equal and no movement would show.
    m_dblValue = dblValue;
}

// The two values are ignored because drawing reads the current level through GetDisplayValue; only
// a repaint of the whole gauge is needed.
void CVizoGaugeLevelBarObject::OnAnimationValueChanged(double, double)
{
    if (m_pOwner)
        m_pOwner->Redraw();
}

// Circular scale

#include "VizoCircularGaugeScale.h"

IMPLEMENT_DYNCREATE(CVizoCircularGaugeScale, CVizoGaugeScaleObject)

void CVizoCircularGaugeScale::CopyFrom(const CVizoGaugeScaleObject& src)
{
    if (&src == this)
        return;
    CVizoGaugeScaleObject::CopyFrom(src);
    // The source may be a plain scale. Then only the common settings are copied, and the angles
    // and flags of this scale keep their present values.
    if (const auto* p = dynamic_cast<const CVizoCircularGaugeScale*>(&src)) {
        m_dblStartAngle = p->m_dblStartAngle;
        m_dblFinishAngle = p->m_dblFinishAngle;
        m_bRotateLabels = p->m_bRotateLabels;
        m_bEquidistantLabels = p->m_bEquidistantLabels;
        m_bIsClosed = p->m_bIsClosed;
        m_bDrawLastTickMark = p->m_bDrawLastTickMark;
        m_bAnimationThroughStart = p->m_bAnimationThroughStart;
    }
}

void CVizoCircularGaugeScale::ResetCache()
{
    // The base drops the shape; the tick-mark points and label rectangles exist only in this class
    // and have to be emptied here, or they would outlive the layout they were computed for.
    CVizoGaugeScaleObject::ResetCache();
    m_arTickMarkOuterPoints.RemoveAll();
    m_arTickMarkInnerPoints.RemoveAll();
    m_arLabelRects.clear();
}
