/*
 * Converts the static gauge elements to tagged text and back, on top of a shared base that handles
 * the background brushes, opacity, draw flags and themes. A derived class reads its own tags first
 * and passes the remaining buffer down; when writing, the base part comes first. The colour, text
 * and switch elements keep a second theme list beside the one in the base. One theme text feeds
 * both lists, so the same index has to mean the same theme in each.
 */
#include "VizoVisualInfoStatic.h"

#include <algorithm>

#include "VisualInfoGaugeIO.h"
#include "VizoGaugeColorsXml.h"

using namespace VisualInfoGaugeIO;

// ---------------------------------------------------------------- base

BOOL CVizoVisualInfo::XStaticGaugeElement::FromTag(const CString& strTag)
{
    TM tm(strTag);
    ReadColorThemes(tm);
    // Looked up once the themes are out, or the first theme's pair would win.
    CVizoGaugeColors back;
    ReadStaticElementColors(tm.GetBuffer(), back);
    CString strDropped;
    // The colours were read from the buffer's text and not through the manager, so both tags are
    // taken out here by hand. Otherwise they would still be in the text handed to the base class.
    tm.ExtractTag(L"BACK_BRUSH", strDropped);
    tm.ExtractTag(L"BACK_OUTLINE", strDropped);
    m_brBack = back.m_brFill;
    m_brBackOutline = back.m_brFillOutline;
    tm.ReadDouble(L"OPACITY", m_dblOpacity);
    // NaN fails the comparison with itself and becomes 1.0, the starting value. Otherwise 1.5 is
    // cut to 1.0 and -0.5 is raised to 0.0.
    m_dblOpacity = m_dblOpacity == m_dblOpacity ? std::clamp(m_dblOpacity, 0.0, 1.0) : 1.0;
    tm.ReadDWord(L"DRAW_FLAGS", m_dwDrawFlags);
    return XGaugeElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XStaticGaugeElement::ToTag(CString& strTag) const
{
    XGaugeElement::ToTag(strTag);
    // The reverse of the reading step: the two brushes are packed into a colour set so that the
    // same pair of helpers defines the format in both directions.
    CVizoGaugeColors back;
    back.m_brFill = m_brBack;
    back.m_brFillOutline = m_brBackOutline;
    CString strBack;
    WriteStaticElementColors(strBack, back);
    Item(strTag, strBack);
    Item(strTag, TM::WriteDouble(L"OPACITY", m_dblOpacity, 1.0));
    // The default differs by class. Flags of 1 equal the default of a frame, but not that of a
    // text indicator, which starts at 2.
    Item(strTag, TM::WriteDWord(L"DRAW_FLAGS", m_dwDrawFlags, m_dwDefaultDrawFlags));
}

// Appends and ignores the index. Derived classes call this after adding to their own list, which
// keeps both lists the same length.
BOOL CVizoVisualInfo::XStaticGaugeElement::ColorThemeFromTag(const CString& strTag, int)
{
    CVizoGaugeColors colors;
    ReadStaticElementColors(strTag, colors);
    m_arColorThemes.Add(colors);
    return TRUE;
}

void CVizoVisualInfo::XStaticGaugeElement::ColorThemeToTag(CString& strTag, int nIndex) const
{
    // Expects an index below GetColorThemeCount(); there is no check here.
    WriteStaticElementColors(strTag, m_arColorThemes[nIndex]);
}

// ---------------------------------------------------------------- frame

BOOL CVizoVisualInfo::XElementFrame::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // The frame's own tags are taken before the base class sees the buffer, which matters for
    // FRAME_SIZE: it belongs to this class's double member, not to the inherited integer frame
    // size.
    tm.ReadStrokeStyle(L"STROKESTYLE", m_strokeStyle);
    tm.ReadDouble(L"FRAME_SIZE", m_dblFrameSize);
    tm.ReadDouble(L"RADIUS", m_dblCornerRadius);
    return XStaticGaugeElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementFrame::ToTag(CString& strTag) const
{
    XStaticGaugeElement::ToTag(strTag);
    TM::WriteStrokeStyle(strTag, L"STROKESTYLE", m_strokeStyle);
    Item(strTag, TM::WriteDouble(L"FRAME_SIZE", m_dblFrameSize, 1.0));
    Item(strTag, TM::WriteDouble(L"RADIUS", m_dblCornerRadius, 0.0));
}

// ---------------------------------------------------------------- colour indicator

BOOL CVizoVisualInfo::XElementColor::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // The style has two values, 0 and 1, with 0 as the default that ToTag uses.
    m_nStyle = ReadIntRange(tm, L"STYLE", 0, 0, 1);
    tm.ReadBool(L"STRETCHED", m_bStretched);
    return XStaticGaugeElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementColor::ToTag(CString& strTag) const
{
    XStaticGaugeElement::ToTag(strTag);
    Item(strTag, TM::WriteInt(L"STYLE", m_nStyle, 0));
    Item(strTag, TM::WriteBool(L"STRETCHED", m_bStretched, FALSE));
}

BOOL CVizoVisualInfo::XElementColor::ColorsFromTag(const CString& strTag)
{
    ReadColors(strTag, m_Colors);
    return TRUE;
}

void CVizoVisualInfo::XElementColor::ColorsToTag(CString& strTag) const
{
    WriteColors(strTag, m_Colors);
}

// Splits one theme text over two lists: the indicator colours go here, the background pair to the
// base. After three themes both lists hold three entries, and entry 1 of each describes the second
// theme.
BOOL CVizoVisualInfo::XElementColor::ColorThemeFromTag(const CString& strTag, int nIndex)
{
    AppendColorTheme(strTag, m_arOwnColorThemes, CVizoColorIndicatorColors());
    return XStaticGaugeElement::ColorThemeFromTag(strTag, nIndex);
}

void CVizoVisualInfo::XElementColor::ColorThemeToTag(CString& strTag, int nIndex) const
{
    // The base part goes first, then this class's colours from the same index. The count comes
    // from the base list, so the own list must never be shorter.
    XStaticGaugeElement::ColorThemeToTag(strTag, nIndex);
    ItemColors(strTag, m_arOwnColorThemes[nIndex]);
}

// ---------------------------------------------------------------- text

BOOL CVizoVisualInfo::XElementText::FromTag(const CString& strTag)
{
    TM tm(strTag);
    tm.ReadString(L"DATA_VALUE", m_strText);
    tm.ReadTextFormat(L"TEXTFORMAT", m_textFormat);
    return XStaticGaugeElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementText::ToTag(CString& strTag) const
{
    XStaticGaugeElement::ToTag(strTag);
    Item(strTag, TM::WriteString(L"DATA_VALUE", m_strText));
    TM::WriteTextFormat(strTag, L"TEXTFORMAT", m_textFormat);
}

BOOL CVizoVisualInfo::XElementText::ColorsFromTag(const CString& strTag)
{
    // The element keeps a single brush instead of a whole set, so a temporary set does the
    // reading. The brush is replaced in any case: if the text has none, the temporary's initial
    // brush is taken.
    CVizoTextGaugeColors colors;
    ReadColors(strTag, colors);
    m_brText = colors.m_brText;
    return TRUE;
}

void CVizoVisualInfo::XElementText::ColorsToTag(CString& strTag) const
{
    // Apart from the text brush, the set keeps its initial values, so nothing else about this
    // element's colours can be told from the output.
    CVizoTextGaugeColors colors;
    colors.m_brText = m_brText;
    WriteColors(strTag, colors);
}

BOOL CVizoVisualInfo::XElementText::ColorThemeFromTag(const CString& strTag, int nIndex)
{
    // Keeps the two theme lists in step, as in XElementColor. Adding to one without the other
    // would pair a text colour with the wrong background.
    AppendColorTheme(strTag, m_arOwnColorThemes, CVizoTextGaugeColors());
    return XStaticGaugeElement::ColorThemeFromTag(strTag, nIndex);
}

void CVizoVisualInfo::XElementText::ColorThemeToTag(CString& strTag, int nIndex) const
{
    XStaticGaugeElement::ColorThemeToTag(strTag, nIndex);
    ItemColors(strTag, m_arOwnColorThemes[nIndex]);
}

// ---------------------------------------------------------------- image

BOOL CVizoVisualInfo::XElementImage::FromTag(const CString& strTag)
{
    TM tm(strTag);
    CString strImage;
    // Without an IMAGE block the picture keeps its present state. A failure inside the picture
    // does not stop the other fields from being read.
    if (tm.ExtractTag(L"IMAGE", strImage))
        m_Image.FromTag(strImage);
    m_nAlignHorz = ReadIntRange(tm, L"ALIGN_HORZ", 0, 0, 3);
    m_nAlignVert = ReadIntRange(tm, L"ALIGN_VERT", 0, 0, 3);
    tm.ReadBool(L"ASPECT_RATIO", m_bLockAspectRatio);
    return XStaticGaugeElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementImage::ToTag(CString& strTag) const
{
    XStaticGaugeElement::ToTag(strTag);
    // The picture writes its tags into a string of its own, which is then wrapped in an IMAGE
    // block, so its tags stay separate from those of the element.
    CString strImage;
    m_Image.ToTag(strImage);
    TM::WriteTagBlock(strTag, L"IMAGE", strImage);
    Item(strTag, TM::WriteInt(L"ALIGN_HORZ", m_nAlignHorz, 0));
    Item(strTag, TM::WriteInt(L"ALIGN_VERT", m_nAlignVert, 0));
    Item(strTag, TM::WriteBool(L"ASPECT_RATIO", m_bLockAspectRatio, TRUE));
}

// ---------------------------------------------------------------- switch

BOOL CVizoVisualInfo::XElementSwitch::FromTag(const CString& strTag)
{
    TM tm(strTag);
    m_nStyle = ReadIntRange(tm, L"STYLE", 0, 0, 5);
    tm.ReadTextFormat(L"TEXTFORMAT", m_textFormat);
    tm.ReadString(L"LABEL_OFF", m_strLabelOff);
    tm.ReadString(L"LABEL_ON", m_strLabelOn);
    tm.ReadBool(L"DRAW_LABEL", m_bDrawLabel);
    // A boolean here, whereas XElementText stores a string under the same tag name. What the tag
    // means depends on the class that reads it.
    tm.ReadBool(L"DATA_VALUE", m_bValue);
    tm.ReadUInt(L"ANIMATION_TIME", m_nAnimationTime);
    return XStaticGaugeElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementSwitch::ToTag(CString& strTag) const
{
    XStaticGaugeElement::ToTag(strTag);
    Item(strTag, TM::WriteInt(L"STYLE", m_nStyle, 0));
    TM::WriteTextFormat(strTag, L"TEXTFORMAT", m_textFormat);
    // The labels start as "Off" and "On" and not empty, so an emptied label that was missing from
    // the text would come back as its starting word.
    Item(strTag, TM::WriteString(L"LABEL_OFF", m_strLabelOff, TRUE));
    Item(strTag, TM::WriteString(L"LABEL_ON", m_strLabelOn, TRUE));
    Item(strTag, TM::WriteBool(L"DRAW_LABEL", m_bDrawLabel, FALSE));
    Item(strTag, TM::WriteBool(L"DATA_VALUE", m_bValue, FALSE));
    // The 200 repeats the member's initialiser; the two have to stay equal.
    Item(strTag, TM::WriteUInt(L"ANIMATION_TIME", m_nAnimationTime, 200));
}

BOOL CVizoVisualInfo::XElementSwitch::ColorsFromTag(const CString& strTag)
{
    ReadColors(strTag, m_Colors);
    return TRUE;
}

void CVizoVisualInfo::XElementSwitch::ColorsToTag(CString& strTag) const
{
    WriteColors(strTag, m_Colors);
}

BOOL CVizoVisualInfo::XElementSwitch::ColorThemeFromTag(const CString& strTag, int nIndex)
{
    // The switch colours are added first and the background pair second, one entry each per call,
    // so that an index fits both lists.
    AppendColorTheme(strTag, m_arOwnColorThemes, CVizoSwitchColors());
    return XStaticGaugeElement::ColorThemeFromTag(strTag, nIndex);
}

void CVizoVisualInfo::XElementSwitch::ColorThemeToTag(CString& strTag, int nIndex) const
{
    XStaticGaugeElement::ColorThemeToTag(strTag, nIndex);
    ItemColors(strTag, m_arOwnColorThemes[nIndex]);
}
