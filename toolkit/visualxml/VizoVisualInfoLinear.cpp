/*
 * Converts the linear gauge, its pointer and the numeric indicator to tagged text and back. On
 * reading, a class takes its own fields through a tag manager and then passes the manager's buffer
 * to its base class; on writing, the base goes first and the class appends its fields. Colours
 * travel apart from the other fields: one pair of methods handles the current set, another the
 * list of themes, which grows by one entry per theme read. For the numeric indicator the style has
 * to be known before any colours are read or written, because it selects how they are handled.
 */
#include "VizoVisualInfoLinear.h"

#include <algorithm>

#include "VisualInfoGaugeIO.h"
#include "VizoGaugeColorsXml.h"

using namespace VisualInfoGaugeIO;

// ---------------------------------------------------------------- pointer

BOOL CVizoVisualInfo::XLinearPointer::FromTag(const CString& strTag)
{
    TM tm(strTag);
    tm.ReadDouble(L"SIZE", m_dblSize);
    // The self-comparison is false only for NaN, which std::clamp would let through unchanged. NaN
    // becomes 0.0, 1.7 becomes 1.0 and -0.2 becomes 0.0.
    m_dblSize = m_dblSize == m_dblSize ? std::clamp(m_dblSize, 0.0, 1.0) : 0.0;
    tm.ReadDouble(L"WIDTH", m_dblWidth);
    m_nStyle = ReadIntRange(tm, L"STYLE", 0, 0, 4);
    m_nPosition = ReadIntRange(tm, L"POSITION", 0, 0, 2);
    return XGaugeData::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XLinearPointer::ToTag(CString& strTag) const
{
    XGaugeData::ToTag(strTag);
    // The field is public and may have been changed since it was read, so the limit is applied
    // again here. It works on a local copy: a stored 1.7 is written as 1.0 and stays 1.7 in the
    // object.
    const double dblSize = m_dblSize == m_dblSize ? std::clamp(m_dblSize, 0.0, 1.0) : 0.0;
    Item(strTag, TM::WriteDouble(L"SIZE", dblSize, 0.0));
    Item(strTag, TM::WriteDouble(L"WIDTH", m_dblWidth, 0.0));
    Item(strTag, TM::WriteInt(L"STYLE", m_nStyle, 0));
    Item(strTag, TM::WriteInt(L"POSITION", m_nPosition, 0));
}

// ---------------------------------------------------------------- linear

CVizoVisualInfo::XElementLinear::~XElementLinear()
{
    // CArray frees its own storage but not the objects its raw pointers refer to, so they are
    // deleted by hand. This is the one list of parts that the class declares itself; the scales,
    // ranges and level bars are inherited.
    DeleteAll(m_arPointers);
}

BOOL CVizoVisualInfo::XElementLinear::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // An item joins the list only if its FromTag succeeds; otherwise it is deleted at once, so a
    // bad item costs just itself and the rest of the list is still read. The ranges and level bars
    // below follow the same rule.
    ReadList(tm, L"SCALES", L"SCALE", [this](const CString& strItem) {
        auto* pScale = new XLinearScale;
        if (pScale->FromTag(strItem))
            m_arScales.Add(pScale);
        else
            delete pScale;
    });
    ReadList(tm, L"POINTERS", L"POINTER", [this](const CString& strItem) {
        // Unlike the scales, a pointer is built by a factory that picks the class from the text,
        // so the result may be null or of a different kind.
        XData* pData = XData::CreateFromTag(strItem);
        if (pData == nullptr)
            return;
        // Other kinds of data, such as a circular pointer, are valid objects but do not belong on
        // a linear gauge. They are deleted here because nothing else holds them yet.
        if (pData->m_strName != L"PointerLinear") {
            delete pData;
            return;
        }
        // From here on the list owns the object, and the destructor deletes it.
        m_arPointers.Add(pData);
    });
    ReadList(tm, L"RANGES", L"RANGE", [this](const CString& strItem) {
        auto* pRange = new XLinearColoredRange;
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
    tm.ReadBool(L"VERTICAL", m_bIsVertical);
    tm.ReadTextFormat(L"TEXTFORMAT", m_textFormat);
    return XGaugeElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementLinear::ToTag(CString& strTag) const
{
    XGaugeElement::ToTag(strTag);
    WriteList(strTag, L"SCALES", L"SCALE", m_arScales);
    WriteList(strTag, L"POINTERS", L"POINTER", m_arPointers);
    WriteList(strTag, L"RANGES", L"RANGE", m_arRanges);
    WriteList(strTag, L"LEVELBARS", L"LEVELBAR", m_arLevelBars);
    Item(strTag, TM::WriteBool(L"VERTICAL", m_bIsVertical, FALSE));
    TM::WriteTextFormat(strTag, L"TEXTFORMAT", m_textFormat);
}

BOOL CVizoVisualInfo::XElementLinear::ColorsFromTag(const CString& strTag)
{
    ReadColors(strTag, m_Colors);
    return TRUE;
}

void CVizoVisualInfo::XElementLinear::ColorsToTag(CString& strTag) const
{
    WriteColors(strTag, m_Colors);
}

BOOL CVizoVisualInfo::XElementLinear::ColorThemeFromTag(const CString& strTag, int)
{
    // The index is ignored: themes are appended, so their order is the order of the calls. The
    // last argument is built with 0, just as m_Colors is.
    return AppendColorTheme(strTag, m_arColorThemes, CVizoLinearGaugeColors(0));
}

void CVizoVisualInfo::XElementLinear::ColorThemeToTag(CString& strTag, int nIndex) const
{
    // The index is used as it comes; the caller keeps it from 0 up to, but not including,
    // GetColorThemeCount().
    WriteColors(strTag, m_arColorThemes[nIndex]);
}

// ---------------------------------------------------------------- numeric

BOOL CVizoVisualInfo::XElementNumeric::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // Comes first because the test further down depends on it, as do the colour methods.
    m_nStyle = ReadIntRange(tm, L"STYLE", 0, 0, 1);
    m_nFormat = ReadIntRange(tm, L"FORMAT", 0, 0, 2);
    tm.ReadInt(L"CELLS", m_nCells);
    tm.ReadInt(L"DECIMALS", m_nDecimals);
    // The digital style draws separator bars too: their width is kept for
    // both styles, or a digital indicator would come back without them.
    tm.ReadInt(L"SEPARATOR_WIDTH", m_nSeparatorWidth);
    tm.ReadBool(L"SIGN", m_bDrawSign);
    tm.ReadBool(L"DECIMAL_POINT", m_bDrawDecimalPoint);
    tm.ReadBool(L"LEADING_ZEROS", m_bDrawLeadingZeros);
    tm.ReadDouble(L"DATA_VALUE", m_dblValue);
    // Matches ToTag, which leaves both text format tags out for style 1.
    if (m_nStyle == 0) {
        tm.ReadTextFormat(L"TEXTFORMAT", m_textFormat);
        tm.ReadBool(L"TEXTFORMAT_AUTOSIZE", m_bTextFormatAutoSize);
    }
    return XGaugeElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementNumeric::ToTag(CString& strTag) const
{
    XGaugeElement::ToTag(strTag);
    Item(strTag, TM::WriteInt(L"STYLE", m_nStyle, 0));
    Item(strTag, TM::WriteInt(L"FORMAT", m_nFormat, 0));
    // The last arguments here (7, 1, 1, then FALSE, FALSE, TRUE) repeat the member initialisers in
    // the header. Change them in both places, or a value left out as default would come back as a
    // different one.
    Item(strTag, TM::WriteInt(L"CELLS", m_nCells, 7));
    Item(strTag, TM::WriteInt(L"DECIMALS", m_nDecimals, 1));
    Item(strTag, TM::WriteInt(L"SEPARATOR_WIDTH", m_nSeparatorWidth, 1));
    Item(strTag, TM::WriteBool(L"SIGN", m_bDrawSign, FALSE));
    Item(strTag, TM::WriteBool(L"DECIMAL_POINT", m_bDrawDecimalPoint, FALSE));
    Item(strTag, TM::WriteBool(L"LEADING_ZEROS", m_bDrawLeadingZeros, TRUE));
    CString strValue;
    // "%f" gives six decimals: 12.5 is written as 12.500000, and further digits are rounded away.
    strValue.Format(L"%f", m_dblValue);
    Item(strTag, TM::WriteTag(L"DATA_VALUE", strValue, TRUE));
    if (m_nStyle != 1) {
        TM::WriteTextFormat(strTag, L"TEXTFORMAT", m_textFormat);
        Item(strTag, TM::WriteBool(L"TEXTFORMAT_AUTOSIZE", m_bTextFormatAutoSize, FALSE));
    }
}

BOOL CVizoVisualInfo::XElementNumeric::ColorsFromTag(const CString& strTag)
{
    // The flag is true for style 1, so the same text can be read differently depending on
    // m_nStyle.
    ReadColors(strTag, m_Colors, m_nStyle == 1);
    return TRUE;
}

void CVizoVisualInfo::XElementNumeric::ColorsToTag(CString& strTag) const
{
    WriteColors(strTag, m_Colors, m_nStyle == 1);
}

BOOL CVizoVisualInfo::XElementNumeric::ColorThemeFromTag(const CString& strTag, int)
{
    // Starts from a fresh set rather than from m_Colors, so a theme does not inherit the colours
    // currently in use.
    CVizoNumericIndicatorColors colors(0);
    ReadColors(strTag, colors, m_nStyle == 1);
    m_arColorThemes.Add(colors);
    return TRUE;
}

void CVizoVisualInfo::XElementNumeric::ColorThemeToTag(CString& strTag, int nIndex) const
{
    WriteColors(strTag, m_arColorThemes[nIndex], m_nStyle == 1);
}
