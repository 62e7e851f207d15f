/*
 * Converts the circular gauge family between objects and tag text. A typical FromTag puts the text
 * in a tag manager, takes its own tags, and passes what is left in the buffer to the base class;
 * ToTag lets the base write first and appends its own items. Nested lists are taken out before
 * single values, because inner parts use some of the same tag names. Circular gauges can hold
 * further gauges, so reading is recursive and a per-thread counter limits the depth. Colours and
 * colour themes travel through separate methods.
 */
#include "VizoVisualInfoCircular.h"

#include <algorithm>

#include "VisualInfoGaugeIO.h"
#include "VizoGaugeColorsXml.h"

using namespace VisualInfoGaugeIO;

namespace {

// How deep the sub-gauge reader is on this thread.
thread_local int t_nSubGaugeDepth = 0;

// Counts one level for as long as it lives. The destructor takes the level back on every way out
// of the scope, including an exception, so a failed read does not use up depth for later ones on
// the same thread.
struct DepthScope {
    DepthScope() { ++t_nSubGaugeDepth; }
    ~DepthScope() { --t_nSubGaugeDepth; }
};

} // namespace

// ---------------------------------------------------------------- scale

BOOL CVizoVisualInfo::XCircularScale::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // CLOSED has to be read before the angles, because it decides which defaults they start from.
    tm.ReadBool(L"CLOSED", m_bIsClosed);
    if (m_bIsClosed) {
        // A closed scale starts from a full turn: 90 down to -270 is 360 degrees, against the 270
        // degrees of the open default from 225 to -45. Angles present in the text still replace
        // these values below.
        m_dblStartAngle = 90.0;
        m_dblFinishAngle = -270.0;
        tm.ReadBool(L"DRAW_LAST_TICKMARK", m_bDrawLastTickMark);
        tm.ReadBool(L"ANIMATION_THROUGH_START", m_bAnimationThroughStart);
    }
    tm.ReadDouble(L"START_ANGLE", m_dblStartAngle);
    tm.ReadDouble(L"FINISH_ANGLE", m_dblFinishAngle);
    tm.ReadBool(L"ROTATE_LABELS", m_bRotateLabels);
    tm.ReadBool(L"EQUIDISTANT_LABELS", m_bEquidistantLabels);
    return XGaugeScale::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XCircularScale::ToTag(CString& strTag) const
{
    XGaugeScale::ToTag(strTag);
    Item(strTag, TM::WriteBool(L"CLOSED", m_bIsClosed, FALSE));
    if (m_bIsClosed) {
        // The default of 90 has to match the one FromTag sets for closed scales, or an angle left
        // out as default would read back differently. FINISH_ANGLE is not written here; reading a
        // closed scale presets it to -270.
        Item(strTag, TM::WriteDouble(L"START_ANGLE", m_dblStartAngle, 90.0));
        Item(strTag, TM::WriteBool(L"DRAW_LAST_TICKMARK", m_bDrawLastTickMark, TRUE));
        Item(strTag, TM::WriteBool(L"ANIMATION_THROUGH_START", m_bAnimationThroughStart, TRUE));
    } else {
        Item(strTag, TM::WriteDouble(L"START_ANGLE", m_dblStartAngle, 225.0));
        Item(strTag, TM::WriteDouble(L"FINISH_ANGLE", m_dblFinishAngle, -45.0));
    }
    Item(strTag, TM::WriteBool(L"ROTATE_LABELS", m_bRotateLabels, FALSE));
    Item(strTag, TM::WriteBool(L"EQUIDISTANT_LABELS", m_bEquidistantLabels, FALSE));
}

// ---------------------------------------------------------------- pointers

BOOL CVizoVisualInfo::XCircularPointer::FromTag(const CString& strTag)
{
    TM tm(strTag);
    tm.ReadDouble(L"SIZE", m_dblSize);
    // Limits the size to 0 to 1: 1.7 becomes 1.0 and -0.2 becomes 0.0.
    m_dblSize = std::clamp(m_dblSize, 0.0, 1.0);
    // NaN compares false with both limits, so the clamp does not remove it. It is the one value
    // that differs from itself, which is what this test relies on.
    if (m_dblSize != m_dblSize) // NaN
        m_dblSize = 0.0;
    tm.ReadDouble(L"WIDTH", m_dblWidth);
    tm.ReadBool(L"EXTRALEN", m_bExtraLen);
    // An absent style gives 0, and one outside the range is limited to it, so 9 becomes 7.
    m_nStyle = ReadIntRange(tm, L"STYLE", 0, 0, 7);
    return XGaugeData::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XCircularPointer::ToTag(CString& strTag) const
{
    XGaugeData::ToTag(strTag);
    // The member is public and may have been changed since reading, so the limits are applied
    // again to a local copy. The stored value stays untouched because the method is const.
    const double dblSize = m_dblSize == m_dblSize ? std::clamp(m_dblSize, 0.0, 1.0) : 0.0;
    Item(strTag, TM::WriteDouble(L"SIZE", dblSize, 0.0));
    Item(strTag, TM::WriteDouble(L"WIDTH", m_dblWidth, 0.0));
    Item(strTag, TM::WriteBool(L"EXTRALEN", m_bExtraLen, FALSE));
    Item(strTag, TM::WriteInt(L"STYLE", m_nStyle, 0));
}

BOOL CVizoVisualInfo::XKnobPointer::FromTag(const CString& strTag)
{
    TM tm(strTag);
    tm.ReadDouble(L"OFFSET_CENTER", m_dblOffsetFromCenter);
    tm.ReadDouble(L"WIDTH", m_dblWidth);
    // Knob pointers have a smaller style range than circular ones: a 5 is limited to 2.
    m_nStyle = ReadIntRange(tm, L"STYLE", 0, 0, 2);
    return XGaugeData::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XKnobPointer::ToTag(CString& strTag) const
{
    XGaugeData::ToTag(strTag);
    Item(strTag, TM::WriteDouble(L"OFFSET_CENTER", m_dblOffsetFromCenter, 0.0));
    Item(strTag, TM::WriteDouble(L"WIDTH", m_dblWidth, 0.0));
    Item(strTag, TM::WriteInt(L"STYLE", m_nStyle, 0));
}

// ---------------------------------------------------------------- circular

CVizoVisualInfo::XElementCircular::~XElementCircular()
{
    // Pointers and sub-gauges are held as raw pointers and belong to this object. Deleting a
    // sub-gauge runs its own destructor, which releases the gauges nested in it.
    DeleteAll(m_arPointers);
    DeleteAll(m_arSubGauges);
}

// Order matters: sub-gauges, then the other lists, then single values, and the base class last
// with the remaining text. Items that cannot be used are dropped without failing the whole read.
BOOL CVizoVisualInfo::XElementCircular::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // The knob has no FromTag of its own, so the element name decides here which pointer kind is
    // accepted.
    const CString strPointerKind = m_strElementName == L"Knob" ? L"PointerKnob" : L"PointerCircular";

    // The sub-gauges go first, so their own lists are never taken for ours.
    if (t_nSubGaugeDepth < kMaxNesting) {
        // Raises the depth while the sub-gauges are read. The outermost gauge sees 0, its
        // sub-gauges see 1, and a gauge that sees 32 takes the other branch and keeps no
        // sub-gauges.
        DepthScope depth;
        ReadList(tm, L"ELEMENTS", L"ELEMENT", [this](const CString& strItem) {
            TM name(strItem);
            CString strName;
            name.ReadTag(L"ELEMENT_NAME", strName);
            if (strName.IsEmpty())
                return;
            // Only gauge kinds may be nested. Any other element name gives null and the item is
            // skipped.
            XElement* pSub = XElement::CreateGaugeFromName(strName);
            if (pSub == nullptr)
                return;
            // This call is the recursion that the depth counter limits. Its result is ignored, so
            // a sub-gauge is kept even if its text could not be fully read, unlike the scales,
            // ranges and level bars below.
            pSub->FromTag(strItem);
            m_arSubGauges.Add(pSub);
        });
    } else {
        CString strDropped;
        // The block is still taken out when it is too deep. Left in place, its inner SCALES or
        // CAP_SIZE could be read as this gauge's own.
        tm.ExtractTag(L"ELEMENTS", strDropped);
    }
    ReadList(tm, L"SCALES", L"SCALE", [this](const CString& strItem) {
        auto* pScale = new XCircularScale;
        // The list takes over the scale only after a successful read; otherwise it is deleted
        // here. Ranges and level bars follow the same rule.
        if (pScale->FromTag(strItem))
            m_arScales.Add(pScale);
        else
            delete pScale;
    });
    ReadList(tm, L"POINTERS", L"POINTER", [this, &strPointerKind](const CString& strItem) {
        XData* pData = XData::CreateFromTag(strItem);
        if (pData == nullptr)
            return;
        // Besides keeping circular pointers out of knobs and the reverse, this check backs the
        // static_cast below: the name picks the class, and both accepted pointer classes derive
        // from XGaugeData.
        if (pData->m_strName != strPointerKind) {
            delete pData;
            return;
        }
        m_arPointers.Add(static_cast<XGaugeData*>(pData));
    });
    ReadList(tm, L"RANGES", L"RANGE", [this](const CString& strItem) {
        auto* pRange = new XCircularColoredRange;
        if (pRange->FromTag(strItem))
            m_arRanges.Add(pRange);
        else
            delete pRange;
    });
    ReadList(tm, L"LEVELBARS", L"LEVELBAR", [this](const CString& strItem) {
        auto* pBar = new XGaugeLevelBar;
        if (pBar->FromTag(strItem))
            m_arLevelBars.Add(pBar);
        else
            delete pBar;
    });
    // Read only now that the lists are out, since a sub-gauge may carry a CAP_SIZE, SHAPE_AREA or
    // TEXTFORMAT of its own.
    tm.ReadDouble(L"CAP_SIZE", m_dblCapSize);
    tm.ReadBool(L"SHAPE_AREA", m_bShapeArea);
    tm.ReadTextFormat(L"TEXTFORMAT", m_textFormat);
    return XGaugeElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementCircular::ToTag(CString& strTag) const
{
    XGaugeElement::ToTag(strTag);
    WriteList(strTag, L"SCALES", L"SCALE", m_arScales);
    WriteList(strTag, L"POINTERS", L"POINTER", m_arPointers);
    WriteList(strTag, L"RANGES", L"RANGE", m_arRanges);
    WriteList(strTag, L"LEVELBARS", L"LEVELBAR", m_arLevelBars);
    Item(strTag, TM::WriteDouble(L"CAP_SIZE", m_dblCapSize, 15.0));
    Item(strTag, TM::WriteBool(L"SHAPE_AREA", m_bShapeArea, FALSE));
    TM::WriteTextFormat(strTag, L"TEXTFORMAT", m_textFormat);
    CString strElements;
    // Each sub-gauge writes itself through its virtual ToTag, so nested gauges are written
    // recursively. The items collect in one string that is wrapped as ELEMENTS after the loop.
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); ++i) {
        CString strItem;
        m_arSubGauges[i]->ToTag(strItem);
        TM::WriteTagBlock(strElements, L"ELEMENT", strItem);
    }
    TM::WriteTagBlock(strTag, L"ELEMENTS", strElements);
}

BOOL CVizoVisualInfo::XElementCircular::ColorsFromTag(const CString& strTag)
{
    ReadColors(strTag, m_Colors);
    return TRUE;
}

void CVizoVisualInfo::XElementCircular::ColorsToTag(CString& strTag) const
{
    WriteColors(strTag, m_Colors);
}

BOOL CVizoVisualInfo::XElementCircular::ColorThemeFromTag(const CString& strTag, int)
{
    // The index is not used: themes are appended in reading order, with a fresh colour set passed
    // as the starting point.
    return AppendColorTheme(strTag, m_arColorThemes, CVizoCircularGaugeColors(0));
}

void CVizoVisualInfo::XElementCircular::ColorThemeToTag(CString& strTag, int nIndex) const
{
    // The index is not checked here; callers must stay below GetColorThemeCount().
    WriteColors(strTag, m_arColorThemes[nIndex]);
}

// ---------------------------------------------------------------- clock

BOOL CVizoVisualInfo::XElementAnalogClock::FromTag(const CString& strTag)
{
    // Read from what is left once the sub-gauges are out: a clock among
    // them carries a "DATE_INDEX" of its own, written before ours.
    TM tm(strTag);
    CString strElements;
    tm.ExtractTag(L"ELEMENTS", strElements);
    // Kept in a local until the sub-gauges are loaded, because only then can the index be checked.
    // If the circular read fails, m_nDateIndex stays unchanged.
    int nDateIndex = m_nDateIndex;
    tm.ReadInt(L"DATE_INDEX", nDateIndex);
    // Gets the full text, not the reduced one above, because the circular part still needs the
    // ELEMENTS block to create the sub-gauges.
    if (!XElementCircular::FromTag(strTag))
        return FALSE;
    // The index has to name a sub-gauge that was really kept. With two of them, 1 is accepted and
    // 2 becomes -1; with none, even 0 becomes -1.
    m_nDateIndex = nDateIndex >= m_arSubGauges.GetSize() ? -1 : nDateIndex;
    return TRUE;
}

void CVizoVisualInfo::XElementAnalogClock::ToTag(CString& strTag) const
{
    XElementCircular::ToTag(strTag);
    Item(strTag, TM::WriteInt(L"DATE_INDEX", m_nDateIndex, -1));
}

// ---------------------------------------------------------------- progress

BOOL CVizoVisualInfo::XElementCircularProgress::FromTag(const CString& strTag)
{
    // The circular lists are not ours: out of the way before our tags, so a
    // "STEP" inside a stray scale is never taken for the indicator's.
    TM tm(strTag);
    CString strDropped;
    for (LPCTSTR lpszList : {L"ELEMENTS", L"SCALES", L"POINTERS", L"RANGES", L"LEVELBARS"})
        tm.ExtractTag(lpszList, strDropped);
    // Goes straight to the gauge base and skips XElementCircular, so no sub-gauges, scales or
    // pointers are created and CAP_SIZE, SHAPE_AREA and TEXTFORMAT are not read. If the base
    // fails, the indicator's own values stay untouched.
    if (!XGaugeElement::FromTag(tm.GetBuffer()))
        return FALSE;
    tm.ReadBool(L"MARQUEE", m_Options.m_bMarqueeStyle);
    tm.ReadDouble(L"WIDTH", m_Options.m_dblProgressWidth);
    // Limited to 0 to 5, so an 8 becomes 5 and an absent tag gives 0.
    m_Options.m_Shape = ReadIntRange(tm, L"SHAPE_TYPE", 0, 0, 5);
    tm.ReadBool(L"FADE_COLOR", m_Options.m_bFadeColor);
    tm.ReadBool(L"FADE_SIZE", m_Options.m_bFadeSize);
    tm.ReadBool(L"CLOCKWISE", m_Options.m_bClockwise);
    tm.ReadString(L"VALUE_FORMAT", m_Options.m_strLabelFormat);
    tm.ReadDouble(L"START_VALUE", m_dblStart);
    tm.ReadDouble(L"FINISH_VALUE", m_dblFinish);
    tm.ReadDouble(L"STEP", m_dblStep);
    tm.ReadDouble(L"DATA_VALUE", m_dblValue);
    tm.ReadString(L"TEXT_VALUE", m_strText);
    tm.ReadString(L"TRAILING_SIGN", m_Options.m_strTrailingSign);
    tm.ReadDouble(L"TRAILING_SIGN_RATIO", m_Options.m_dblTrailingSignRatio);
    return TRUE;
}

void CVizoVisualInfo::XElementCircularProgress::ToTag(CString& strTag) const
{
    XGaugeElement::ToTag(strTag);
    // Default-constructed options supply the comparison values, so a changed default in the
    // options class is followed here without editing this method.
    const CVizoCircularProgressIndicatorOptions defaults;
    Item(strTag, TM::WriteBool(L"MARQUEE", m_Options.m_bMarqueeStyle, defaults.m_bMarqueeStyle));
    Item(strTag, TM::WriteDouble(L"WIDTH", m_Options.m_dblProgressWidth, defaults.m_dblProgressWidth));
    Item(strTag, TM::WriteInt(L"SHAPE_TYPE", m_Options.m_Shape, defaults.m_Shape));
    Item(strTag, TM::WriteBool(L"FADE_COLOR", m_Options.m_bFadeColor, defaults.m_bFadeColor));
    Item(strTag, TM::WriteBool(L"FADE_SIZE", m_Options.m_bFadeSize, defaults.m_bFadeSize));
    Item(strTag, TM::WriteBool(L"CLOCKWISE", m_Options.m_bClockwise, defaults.m_bClockwise));
    Item(strTag, TM::WriteString(L"VALUE_FORMAT", m_Options.m_strLabelFormat, TRUE));
    // These defaults repeat the member initialisers in the class (0, 100, 0, 0). FromTag leaves an
    // absent value as it was, so both places have to change together.
    Item(strTag, TM::WriteDouble(L"START_VALUE", m_dblStart, 0.0));
    Item(strTag, TM::WriteDouble(L"FINISH_VALUE", m_dblFinish, 100.0));
    Item(strTag, TM::WriteDouble(L"STEP", m_dblStep, 0.0));
    Item(strTag, TM::WriteDouble(L"DATA_VALUE", m_dblValue, 0.0));
    Item(strTag, TM::WriteString(L"TEXT_VALUE", m_strText));
    Item(strTag, TM::WriteString(L"TRAILING_SIGN", m_Options.m_strTrailingSign));
    Item(strTag, TM::WriteDouble(L"TRAILING_SIGN_RATIO", m_Options.m_dblTrailingSignRatio,
                                 defaults.m_dblTrailingSignRatio));
}

BOOL CVizoVisualInfo::XElementCircularProgress::ColorsFromTag(const CString& strTag)
{
    ReadColors(strTag, m_ProgressColors);
    return TRUE;
}

void CVizoVisualInfo::XElementCircularProgress::ColorsToTag(CString& strTag) const
{
    WriteColors(strTag, m_ProgressColors);
}

BOOL CVizoVisualInfo::XElementCircularProgress::ColorThemeFromTag(const CString& strTag, int)
{
    // Goes to the indicator's own theme array, not the inherited circular one, because the two
    // hold different colour types.
    return AppendColorTheme(strTag, m_arProgressColorThemes, CVizoCircularProgressIndicatorColors());
}

void CVizoVisualInfo::XElementCircularProgress::ColorThemeToTag(CString& strTag, int nIndex) const
{
    // As with the circular gauge, the caller must pass an index below GetColorThemeCount(), which
    // this class overrides to count the same array.
    WriteColors(strTag, m_arProgressColorThemes[nIndex]);
}
