/*
 * Converts the parts of a gauge, and the state its elements have in common, to and from tag text.
 * Each part keeps its current brushes as separate members and its colour themes as an array of
 * colour structures; reading fills a temporary structure and copies it to the members, and writing
 * does the reverse. The order in the text matters: a part's own brushes come before its theme
 * list, because the reader searches the whole text for them. XGaugeElement deletes its scales,
 * ranges and level bars but neither reads nor writes them here, so that is up to its derived
 * classes or callers.
 */
#include "VizoVisualInfoGauge.h"

#include "VisualInfoGaugeIO.h"
#include "VizoGaugeColorsXml.h"

using namespace VisualInfoGaugeIO;

namespace {

// Gathers the separate brushes into the structure the themes use, so one colour writer serves
// both. A brush added to the scale has to be added here and to the copying in FromTag, or it would
// be lost on one of the two ways.
CVizoGaugeScaleColors ScaleColorsOf(const CVizoVisualInfo::XGaugeScale& scale)
{
    CVizoGaugeScaleColors colors;
    colors.m_brFill = scale.m_brFill;
    colors.m_brFillOutline = scale.m_brFillOutline;
    colors.m_brText = scale.m_brText;
    colors.m_brTickmarkMinor = scale.m_brTickmarkMinor;
    colors.m_brTickmarkMinorOutline = scale.m_brTickmarkMinorOutline;
    colors.m_brTickmarkMajor = scale.m_brTickmarkMajor;
    colors.m_brTickmarkMajorOutline = scale.m_brTickmarkMajorOutline;
    return colors;
}

} // namespace

// ---------------------------------------------------------------- scale

BOOL CVizoVisualInfo::XGaugeScale::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // The array is not emptied beforehand, so this is meant for a newly created scale.
    ReadList(tm, L"VISUAL_THEMES", L"VISUAL_THEME", [this](const CString& s) { ColorThemeFromTag(s, -1); });
    tm.ReadDouble(L"START", m_dblStart);
    tm.ReadDouble(L"FINISH", m_dblFinish);
    tm.ReadDouble(L"STEP", m_dblStep);
    tm.ReadDouble(L"OFFSET_FRAME", m_dblOffsetFromFrame);
    tm.ReadString(L"LABEL_FORMAT", m_strLabelFormat);
    tm.ReadDouble(L"MAJOR_TICKMARK_STEP", m_dblMajorTickMarkStep);
    tm.ReadDouble(L"MINOR_TICKMARK_SIZE", m_dblMinorTickMarkSize);
    tm.ReadDouble(L"MAJOR_TICKMARK_SIZE", m_dblMajorTickMarkSize);
    // Out-of-range values are pulled to the nearest limit: a style of 7 becomes 4 and a position
    // of -2 becomes 0.
    m_MinorTickMarkStyle = ReadIntRange(tm, L"MINOR_TICKMARK_STYLE", 0, 0, 4);
    m_MajorTickMarkStyle = ReadIntRange(tm, L"MAJOR_TICKMARK_STYLE", 0, 0, 4);
    m_MinorTickMarkPosition = ReadIntRange(tm, L"MINOR_TICKMARK_POSITION", 0, 0, 2);

    // Over the whole text: the writer puts the scale's own brushes first.
    CVizoGaugeScaleColors colors;
    ReadColors(strTag, colors);
    // The copy replaces the scale's brushes whether or not the text named them, so a brush it
    // lacks takes the value of a fresh CVizoGaugeScaleColors, not the one held before.
    m_brFill = colors.m_brFill;
    m_brFillOutline = colors.m_brFillOutline;
    m_brText = colors.m_brText;
    m_brTickmarkMinor = colors.m_brTickmarkMinor;
    m_brTickmarkMinorOutline = colors.m_brTickmarkMinorOutline;
    m_brTickmarkMajor = colors.m_brTickmarkMajor;
    m_brTickmarkMajorOutline = colors.m_brTickmarkMajorOutline;
    return TRUE;
}

void CVizoVisualInfo::XGaugeScale::ToTag(CString& strTag) const
{
    // The last argument of these calls repeats the member's initial value from the header, such as
    // 100.0 for FINISH. Change both together: a value left out as the default would otherwise come
    // back as a different number.
    Item(strTag, TM::WriteDouble(L"START", m_dblStart, 0.0));
    Item(strTag, TM::WriteDouble(L"FINISH", m_dblFinish, 100.0));
    Item(strTag, TM::WriteDouble(L"STEP", m_dblStep, 5.0));
    Item(strTag, TM::WriteDouble(L"OFFSET_FRAME", m_dblOffsetFromFrame, 5.0));
    Item(strTag, TM::WriteString(L"LABEL_FORMAT", m_strLabelFormat));
    Item(strTag, TM::WriteDouble(L"MAJOR_TICKMARK_STEP", m_dblMajorTickMarkStep, 2.0));
    Item(strTag, TM::WriteDouble(L"MINOR_TICKMARK_SIZE", m_dblMinorTickMarkSize, 5.0));
    Item(strTag, TM::WriteDouble(L"MAJOR_TICKMARK_SIZE", m_dblMajorTickMarkSize, 10.0));
    Item(strTag, TM::WriteInt(L"MINOR_TICKMARK_STYLE", m_MinorTickMarkStyle, 0));
    Item(strTag, TM::WriteInt(L"MAJOR_TICKMARK_STYLE", m_MajorTickMarkStyle, 0));
    Item(strTag, TM::WriteInt(L"MINOR_TICKMARK_POSITION", m_MinorTickMarkPosition, 0));
    // Must stay ahead of the themes. FromTag looks for the brushes in the whole text, and with the
    // list first it would take a theme's fill for the scale's own.
    ItemColors(strTag, ScaleColorsOf(*this));
    WriteThemes(strTag, m_arColorThemes.GetSize(),
                [this](CString& s, INT_PTR i) { ColorThemeToTag(s, static_cast<int>(i)); });
}

// The index is ignored, since the theme's place follows from the order of the calls.
BOOL CVizoVisualInfo::XGaugeScale::ColorThemeFromTag(const CString& strTag, int)
{
    return AppendColorTheme(strTag, m_arColorThemes, CVizoGaugeScaleColors());
}

void CVizoVisualInfo::XGaugeScale::ColorThemeToTag(CString& strTag, int nIndex) const
{
    // nIndex must name an existing theme; there is no check here, and WriteThemes is given the
    // array size as its limit.
    WriteColors(strTag, m_arColorThemes[nIndex]);
}

// ---------------------------------------------------------------- pointer

BOOL CVizoVisualInfo::XGaugeData::FromTag(const CString& strTag)
{
    TM tm(strTag);
    ReadList(tm, L"VISUAL_THEMES", L"VISUAL_THEME", [this](const CString& s) { ColorThemeFromTag(s, -1); });
    tm.ReadInt(L"SCALE_ID", m_nScale);
    // Missing brushes give the pointer colours' white fill and black outline.
    CVizoGaugeColors colors;
    // Reads from strTag, not from tm, and so depends on ToTag writing the pointer's own brushes
    // before its themes.
    ReadColors(strTag, colors);
    m_brFill = colors.m_brFill;
    m_brFillOutline = colors.m_brFillOutline;
    // The base gets the manager's buffer instead of strTag, after the theme list has been handled,
    // and reads the pointer's value from it.
    return XData::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XGaugeData::ToTag(CString& strTag) const
{
    // The base goes first and writes the name that XData::CreateFromTag needs to choose a class.
    XData::ToTag(strTag);
    CString strScale;
    strScale.Format(L"%d", m_nScale);
    // Formatted by hand and forced, so that scale 0 is written out as well; a WriteInt with 0 as
    // its default would treat that id as nothing special to record.
    Item(strTag, TM::WriteTag(L"SCALE_ID", strScale, TRUE));
    CVizoGaugeColors colors;
    colors.m_brFill = m_brFill;
    colors.m_brFillOutline = m_brFillOutline;
    // As with the scale, the own brushes have to precede the theme list.
    ItemColors(strTag, colors);
    WriteThemes(strTag, m_arColorThemes.GetSize(),
                [this](CString& s, INT_PTR i) { ColorThemeToTag(s, static_cast<int>(i)); });
}

BOOL CVizoVisualInfo::XGaugeData::ColorThemeFromTag(const CString& strTag, int)
{
    // The empty CVizoGaugeColors supplies the starting colours, so brushes a theme does not
    // mention have defined values.
    return AppendColorTheme(strTag, m_arColorThemes, CVizoGaugeColors());
}

void CVizoVisualInfo::XGaugeData::ColorThemeToTag(CString& strTag, int nIndex) const
{
    WriteColors(strTag, m_arColorThemes[nIndex]);
}

// ---------------------------------------------------------------- range

BOOL CVizoVisualInfo::XGaugeColoredRange::FromTag(const CString& strTag)
{
    TM tm(strTag);
    ReadList(tm, L"VISUAL_THEMES", L"VISUAL_THEME", [this](const CString& s) { ColorThemeFromTag(s, -1); });
    // The range refers to its scale by number only; whether such a scale exists is not checked
    // here.
    tm.ReadInt(L"SCALE_ID", m_nScale);
    tm.ReadDouble(L"START_VALUE", m_dblStartValue);
    tm.ReadDouble(L"FINISH_VALUE", m_dblFinishValue);
    tm.ReadDouble(L"START_WIDTH", m_dblStartWidth);
    tm.ReadDouble(L"FINISH_WIDTH", m_dblFinishWidth);
    tm.ReadDouble(L"OFFSET_FRAME", m_dblOffsetFromFrame);
    CVizoGaugeRangeColors colors;
    // All five brushes come from the temporary structure, so those missing from the text fall back
    // to the defaults of CVizoGaugeRangeColors.
    ReadColors(strTag, colors);
    m_brFill = colors.m_brFill;
    m_brFillOutline = colors.m_brFillOutline;
    m_brTickmark = colors.m_brTickmark;
    m_brTickmarkOutline = colors.m_brTickmarkOutline;
    m_brText = colors.m_brText;
    return TRUE;
}

void CVizoVisualInfo::XGaugeColoredRange::ToTag(CString& strTag) const
{
    CString strScale;
    strScale.Format(L"%d", m_nScale);
    // Forced for the same reason as in the pointer: 0 is a valid id and should be visible in the
    // text.
    Item(strTag, TM::WriteTag(L"SCALE_ID", strScale, TRUE));
    Item(strTag, TM::WriteDouble(L"START_VALUE", m_dblStartValue, 0.0));
    Item(strTag, TM::WriteDouble(L"FINISH_VALUE", m_dblFinishValue, 0.0));
    Item(strTag, TM::WriteDouble(L"START_WIDTH", m_dblStartWidth, 0.0));
    Item(strTag, TM::WriteDouble(L"FINISH_WIDTH", m_dblFinishWidth, 0.0));
    Item(strTag, TM::WriteDouble(L"OFFSET_FRAME", m_dblOffsetFromFrame, 0.0));
    CVizoGaugeRangeColors colors;
    colors.m_brFill = m_brFill;
    colors.m_brFillOutline = m_brFillOutline;
    colors.m_brTickmark = m_brTickmark;
    colors.m_brTickmarkOutline = m_brTickmarkOutline;
    colors.m_brText = m_brText;
    // Keep this before WriteThemes, or a theme's brushes would be read back as those of the range.
    ItemColors(strTag, colors);
    WriteThemes(strTag, m_arColorThemes.GetSize(),
                [this](CString& s, INT_PTR i) { ColorThemeToTag(s, static_cast<int>(i)); });
}

BOOL CVizoVisualInfo::XGaugeColoredRange::ColorThemeFromTag(const CString& strTag, int)
{
    return AppendColorTheme(strTag, m_arColorThemes, CVizoGaugeRangeColors());
}

void CVizoVisualInfo::XGaugeColoredRange::ColorThemeToTag(CString& strTag, int nIndex) const
{
    WriteColors(strTag, m_arColorThemes[nIndex]);
}

// ---------------------------------------------------------------- level bar

BOOL CVizoVisualInfo::XGaugeLevelBar::FromTag(const CString& strTag)
{
    TM tm(strTag);
    ReadList(tm, L"VISUAL_THEMES", L"VISUAL_THEME", [this](const CString& s) { ColorThemeFromTag(s, -1); });
    tm.ReadInt(L"SCALE_ID", m_nScale);
    tm.ReadDouble(L"LEVEL_VALUE", m_dblLevelValue);
    tm.ReadDouble(L"WIDTH", m_dblWidth);
    tm.ReadDouble(L"OFFSET_FRAME", m_dblOffsetFromFrame);
    // Only 0 to 2 are accepted here, so a 3 is stored as 2; a missing style becomes 0 even if
    // m_nStyle held another value.
    m_nStyle = ReadIntRange(tm, L"STYLE", 0, 0, 2);
    CVizoGaugeLevelBarColors colors;
    ReadColors(strTag, colors);
    m_brFill = colors.m_brFill;
    m_brFillOutline = colors.m_brFillOutline;
    m_brValue = colors.m_brValue;
    return TRUE;
}

void CVizoVisualInfo::XGaugeLevelBar::ToTag(CString& strTag) const
{
    CString strScale;
    strScale.Format(L"%d", m_nScale);
    Item(strTag, TM::WriteTag(L"SCALE_ID", strScale, TRUE));
    Item(strTag, TM::WriteDouble(L"LEVEL_VALUE", m_dblLevelValue, 0.0));
    Item(strTag, TM::WriteDouble(L"WIDTH", m_dblWidth, 0.0));
    Item(strTag, TM::WriteDouble(L"OFFSET_FRAME", m_dblOffsetFromFrame, 0.0));
    Item(strTag, TM::WriteInt(L"STYLE", m_nStyle, 0));
    CVizoGaugeLevelBarColors colors;
    colors.m_brFill = m_brFill;
    colors.m_brFillOutline = m_brFillOutline;
    colors.m_brValue = m_brValue;
    // The bar has three brushes, fill, outline and value; they too go ahead of the themes for the
    // reader's sake.
    ItemColors(strTag, colors);
    WriteThemes(strTag, m_arColorThemes.GetSize(),
                [this](CString& s, INT_PTR i) { ColorThemeToTag(s, static_cast<int>(i)); });
}

BOOL CVizoVisualInfo::XGaugeLevelBar::ColorThemeFromTag(const CString& strTag, int)
{
    return AppendColorTheme(strTag, m_arColorThemes, CVizoGaugeLevelBarColors());
}

void CVizoVisualInfo::XGaugeLevelBar::ColorThemeToTag(CString& strTag, int nIndex) const
{
    // Needs an index below m_arColorThemes.GetSize().
    WriteColors(strTag, m_arColorThemes[nIndex]);
}

// ---------------------------------------------------------------- element

CVizoVisualInfo::XGaugeElement::~XGaugeElement()
{
    // The arrays hold plain pointers, so the parts have to be deleted explicitly. A part must sit
    // in one element only, or it would be deleted twice.
    DeleteAll(m_arRanges);
    DeleteAll(m_arScales);
    DeleteAll(m_arLevelBars);
}

BOOL CVizoVisualInfo::XGaugeElement::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // Themes and colours are taken through the manager before the plain tags, and the base comes
    // last with what the manager then holds.
    ReadColorThemes(tm);
    CString strColors;
    if (tm.ExtractTag(L"COLORS", strColors))
        ColorsFromTag(strColors);
    tm.ReadInt(L"FRAME_SIZE", m_nFrameSize);
    m_nPos = ReadIntRange(tm, L"POS", 0, 0, 4);
    POINT pt{};
    // Reading into a local point leaves m_ptOffset alone when the tag is missing or cannot be
    // read.
    if (tm.ReadPoint(L"OFFSET", pt))
        m_ptOffset = pt;
    tm.ReadBool(L"INTERACTIVE", m_bIsInteractive);
    tm.ReadString(L"TOOLTIP", m_strToolTip);
    tm.ReadString(L"DESCRIPTION", m_strDescription);
    return XElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XGaugeElement::ToTag(CString& strTag) const
{
    XElement::ToTag(strTag);
    // A derived class that writes a FRAME_SIZE of its own turns this off; the 6 is the initial
    // value of m_nFrameSize.
    if (m_bWriteFrameSize)
        Item(strTag, TM::WriteInt(L"FRAME_SIZE", m_nFrameSize, 6));
    Item(strTag, TM::WriteInt(L"POS", m_nPos, 0));
    Item(strTag, TM::WritePoint(L"OFFSET", m_ptOffset, POINT{0, 0}));
    Item(strTag, TM::WriteBool(L"INTERACTIVE", m_bIsInteractive, FALSE));
    Item(strTag, TM::WriteString(L"TOOLTIP", m_strToolTip));
    Item(strTag, TM::WriteString(L"DESCRIPTION", m_strDescription));
    CString strColors;
    ColorsToTag(strColors);
    TM::WriteTagBlock(strTag, L"COLORS", strColors);
    // Themes are written last, after the element's own COLORS block, as in the gauge parts.
    WriteColorThemes(strTag);
}
