/*
 * Reads and writes the tag descriptions of hosted controls, the edit, the grid, the grid's window
 * scroll bars and the chart. Reading runs from the derived class to the base: each FromTag handles
 * its own tags, then hands the text left in its buffer to the next class up. Writing runs the
 * other way, the base's tags first and the derived ones appended. The shared control base handles
 * the COLORS block and calls the virtual ColorsFromTag and ColorsToTag, so each control supplies
 * just its colour layout. Themes use that same layout, one set per theme, kept in an array beside
 * the current colours.
 */
#include "VizoVisualInfoControls.h"

#include <cstring>

#include "VisualInfoGaugeIO.h"
#include "VizoVisualInfoColors.h"

using namespace VisualInfoGaugeIO;

namespace {

// Passed as the default for colours throughout this file. It is 0xFFFFFFFF, which RGB() cannot
// produce, so black (0) stays distinct from it.
const COLORREF kNone = static_cast<COLORREF>(-1);

} // namespace

// Guards the two memcpy calls below. It compares sizes only, so the members of both structs must
// also stay in the same order and of the same types.
static_assert(sizeof(CVizoScrollBarColors) == sizeof(CVizoGridColors::ScrollBarColors),
              "the grid keeps the scroll-bar colours value for value");

// Returns a copy. Changing the result leaves the grid's set alone until it is passed back through
// SetGridScrollBarColors.
CVizoScrollBarColors GridScrollBarColors(const CVizoGridColors& colors)
{
    CVizoScrollBarColors out;
    std::memcpy(&out, &colors.m_ScrollBarColors, sizeof(out));
    return out;
}

// Overwrites the whole scroll-bar part of the grid set. A caller that wants to change just some
// members must start from GridScrollBarColors.
void SetGridScrollBarColors(CVizoGridColors& colors, const CVizoScrollBarColors& scrollBarColors)
{
    std::memcpy(&colors.m_ScrollBarColors, &scrollBarColors, sizeof(scrollBarColors));
}

// ---------------------------------------------------------------- window scroll bars

void CVizoVisualInfo::XWinScrollBars::ColorsFromTag(const CString& strTag, CVizoScrollBarColors& colors)
{
    // The tag names and member names are crossed: FACE_* tags fill the track members, while
    // BUTTON_* tags fill the face members. Keep the pairs in step with ColorsToTag, or saved
    // colours change places on loading. A struct member without a tag here keeps the value the
    // caller put in.
    TM tm(strTag);
    tm.ReadColor(L"FACE_COLOR", colors.clrTrack);
    tm.ReadColor(L"FACE_PRESSED_COLOR", colors.clrTrackPressed);
    tm.ReadColor(L"BORDER_COLOR", colors.clrTrackBorder);
    tm.ReadColor(L"BUTTON_COLOR", colors.clrFace);
    tm.ReadColor(L"BUTTON_PRESSED_COLOR", colors.clrFacePressed);
    tm.ReadColor(L"BUTTON_BORDER_COLOR", colors.clrFaceBorder);
    tm.ReadColor(L"BUTTON_BORDER_PRESSED_COLOR", colors.clrFaceBorderPressed);
    tm.ReadBool(L"HIGHLIGHT_EFFECT", colors.bHotHighlight);
    tm.ReadBool(L"3D_EFFECT", colors.bGradient);
}

void CVizoVisualInfo::XWinScrollBars::ColorsToTag(CString& strTag, const CVizoScrollBarColors& colors)
{
    Item(strTag, TM::WriteColor(L"FACE_COLOR", colors.clrTrack, kNone));
    Item(strTag, TM::WriteColor(L"FACE_PRESSED_COLOR", colors.clrTrackPressed, kNone));
    Item(strTag, TM::WriteColor(L"BORDER_COLOR", colors.clrTrackBorder, kNone));
    Item(strTag, TM::WriteColor(L"BUTTON_COLOR", colors.clrFace, kNone));
    Item(strTag, TM::WriteColor(L"BUTTON_PRESSED_COLOR", colors.clrFacePressed, kNone));
    Item(strTag, TM::WriteColor(L"BUTTON_BORDER_COLOR", colors.clrFaceBorder, kNone));
    Item(strTag, TM::WriteColor(L"BUTTON_BORDER_PRESSED_COLOR", colors.clrFaceBorderPressed, kNone));
    Item(strTag, TM::WriteBool(L"HIGHLIGHT_EFFECT", colors.bHotHighlight, FALSE));
    Item(strTag, TM::WriteBool(L"3D_EFFECT", colors.bGradient, FALSE));
}

// The style always gets a value from this call, but the colours are touched only when a COLORS
// block exists, so a caller can preset m_Colors and have the text laid over it.
BOOL CVizoVisualInfo::XWinScrollBars::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // The fallback is 1 and the allowed range 0 to 4. The same 1 is the default given to WriteInt
    // in ToTag, and the two must be changed together.
    m_nStyle = ReadIntRange(tm, L"STYLE", 1, 0, 4);
    CString strColors;
    if (tm.ExtractTag(L"COLORS", strColors))
        ColorsFromTag(strColors, m_Colors);
    return TRUE;
}

void CVizoVisualInfo::XWinScrollBars::ToTag(CString& strTag) const
{
    Item(strTag, TM::WriteInt(L"STYLE", m_nStyle, 1));
    CString strColors;
    ColorsToTag(strColors, m_Colors);
    TM::WriteTagBlock(strTag, L"COLORS", strColors);
}

// ---------------------------------------------------------------- control base

BOOL CVizoVisualInfo::XControlElement::FromTag(const CString& strTag)
{
    TM tm(strTag);
    CString strName;
    // Read into a local first, so the stored name is replaced only when the tag was found.
    if (tm.ReadTag(L"RTC_CONTROL_NAME", strName))
        m_strRTCControlName = strName;
    // Themes are handled before the plain COLORS block. Both carry the same colour tag names,
    // since a control writes its themes and its current set with the same functions.
    ReadColorThemes(tm);
    CString strColors;
    // Virtual call: the derived control parses the block. Its result is not used, so a colour
    // problem does not stop the rest of the element from being read.
    if (tm.ExtractTag(L"COLORS", strColors))
        ColorsFromTag(strColors);
    tm.ReadTextFormat(L"TEXTFORMAT", m_textFormat);
    // The base gets what is left in the buffer, not strTag, so the blocks extracted above are not
    // seen a second time.
    return XElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XControlElement::ToTag(CString& strTag) const
{
    // The base's tags go first, then those common to all controls. Derived classes call this
    // method before appending their own.
    XElement::ToTag(strTag);
    Item(strTag, TM::WriteTag(L"RTC_CONTROL_NAME", m_strRTCControlName));
    TM::WriteTextFormat(strTag, L"TEXTFORMAT", m_textFormat);
    CString strColors;
    ColorsToTag(strColors);
    TM::WriteTagBlock(strTag, L"COLORS", strColors);
    WriteColorThemes(strTag);
}

// ---------------------------------------------------------------- host

namespace {

// Member order: background, text, border, highlighted, highlighted text.
void ReadHostColors(const CString& strTag, CVizoWndHostColors& colors)
{
    // The tags do not follow the array order: the highlighted pair sits at 3 and 4, and the
    // border, handled last, sits at 2. WriteHostColors uses the same indexes, and both must change
    // together.
    TM tm(strTag);
    tm.ReadColor(L"BACKGROUND_COLOR", colors.clr[0]);
    tm.ReadColor(L"TEXT_COLOR", colors.clr[1]);
    tm.ReadColor(L"HIGHLIGHTED_COLOR", colors.clr[3]);
    tm.ReadColor(L"TEXTHIGHLIGHTED_COLOR", colors.clr[4]);
    tm.ReadColor(L"BORDER_COLOR", colors.clr[2]);
}

void WriteHostColors(CString& strTag, const CVizoWndHostColors& colors)
{
    Item(strTag, TM::WriteColor(L"BACKGROUND_COLOR", colors.clr[0], kNone));
    Item(strTag, TM::WriteColor(L"TEXT_COLOR", colors.clr[1], kNone));
    Item(strTag, TM::WriteColor(L"HIGHLIGHTED_COLOR", colors.clr[3], kNone));
    Item(strTag, TM::WriteColor(L"TEXTHIGHLIGHTED_COLOR", colors.clr[4], kNone));
    Item(strTag, TM::WriteColor(L"BORDER_COLOR", colors.clr[2], kNone));
}

} // namespace

BOOL CVizoVisualInfo::XElementControlHost::ColorsFromTag(const CString& strTag)
{
    ReadHostColors(strTag, m_Colors);
    return TRUE;
}

void CVizoVisualInfo::XElementControlHost::ColorsToTag(CString& strTag) const
{
    WriteHostColors(strTag, m_Colors);
}

// The index is ignored, because a theme is always added at the end of the array. Themes therefore
// take their numbers from the order in which they are read.
BOOL CVizoVisualInfo::XElementControlHost::ColorThemeFromTag(const CString& strTag, int)
{
    // A new set for each theme, so nothing carries over from the current colours or from the theme
    // before.
    CVizoWndHostColors colors;
    ReadHostColors(strTag, colors);
    m_arColorThemes.Add(colors);
    return TRUE;
}

// nIndex must lie between 0 and GetColorThemeCount() - 1; it is not checked here.
void CVizoVisualInfo::XElementControlHost::ColorThemeToTag(CString& strTag, int nIndex) const
{
    WriteHostColors(strTag, m_arColorThemes[nIndex]);
}

// ---------------------------------------------------------------- edit

BOOL CVizoVisualInfo::XElementControlEdit::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // The text is the only tag the edit adds; name, text format, colours and themes are left to
    // the control base.
    tm.ReadString(L"TEXT_VALUE", m_strText);
    return XControlElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementControlEdit::ToTag(CString& strTag) const
{
    XControlElement::ToTag(strTag);
    Item(strTag, TM::WriteString(L"TEXT_VALUE", m_strText));
}

BOOL CVizoVisualInfo::XElementControlEdit::ColorsFromTag(const CString& strTag)
{
    // Overload resolution on m_Colors picks the CVizoEditColors reader, not the chart one of the
    // same name.
    return ReadColors(strTag, m_Colors);
}

void CVizoVisualInfo::XElementControlEdit::ColorsToTag(CString& strTag) const
{
    WriteColors(strTag, m_Colors);
}

BOOL CVizoVisualInfo::XElementControlEdit::ColorThemeFromTag(const CString& strTag, int)
{
    // The default-constructed set is the third argument, so a theme does not depend on this edit's
    // current m_Colors.
    return AppendColorTheme(strTag, m_arColorThemes, CVizoEditColors());
}

void CVizoVisualInfo::XElementControlEdit::ColorThemeToTag(CString& strTag, int nIndex) const
{
    WriteColors(strTag, m_arColorThemes[nIndex]);
}

// ---------------------------------------------------------------- grid

namespace {

// Ties a block tag to one colour entry of the grid set through a pointer to member. The reader and
// the writer loop over the same table, so a new entry needs one row here and no further code.
struct GridDataTag {
    LPCTSTR lpszTag;
    VIZO_GRID_COLOR_DATA::ColorData VIZO_GRID_COLOR_DATA::*pData;
};

// In written order.
const GridDataTag kGridData[] = {
    {L"COLORS_EVEN", &VIZO_GRID_COLOR_DATA::m_EvenColors},
    {L"COLORS_ODD", &VIZO_GRID_COLOR_DATA::m_OddColors},
    {L"COLORS_GROUP", &VIZO_GRID_COLOR_DATA::m_GroupColors},
    {L"COLORS_GROUP_SEL", &VIZO_GRID_COLOR_DATA::m_GroupSelColors},
    {L"COLORS_GROUP_SEL_INACTIVE", &VIZO_GRID_COLOR_DATA::m_InactiveGroupSelColors},
    {L"COLORS_SEL", &VIZO_GRID_COLOR_DATA::m_SelColors},
    {L"COLORS_SEL_INACTIVE", &VIZO_GRID_COLOR_DATA::m_InactiveSelColors},
    {L"COLORS_HEADER", &VIZO_GRID_COLOR_DATA::m_HeaderColors},
    {L"COLORS_HEADER_SEL", &VIZO_GRID_COLOR_DATA::m_HeaderSelColors},
    {L"COLORS_LEFTOFFSET", &VIZO_GRID_COLOR_DATA::m_LeftOffsetColors},
};

void ReadGridColors(const CString& strTag, CVizoGridColors& colors)
{
    TM tm(strTag);
    // The entries first: they hold tags of the same names as the set's own.
    for (const GridDataTag& t : kGridData) {
        // Declared inside the loop because the body moves it away; each pass needs a string of its
        // own.
        CString strData;
        if (!tm.ExtractTag(t.lpszTag, strData))
            continue;
        // Bound by reference, so the reads below change the caller's set. For the COLORS_ODD row
        // this is colors.m_OddColors.
        VIZO_GRID_COLOR_DATA::ColorData& data = colors.*t.pData;
        TM entry(std::move(strData));
        entry.ReadColor(L"BACKGROUND_COLOR", data.m_clrBackground);
        entry.ReadColor(L"TEXT_COLOR", data.m_clrText);
        entry.ReadColor(L"GRADIENT_COLOR", data.m_clrGradient);
        entry.ReadInt(L"GRADIENT_ANGLE", data.m_nGradientAngle);
        entry.ReadColor(L"BORDER_COLOR", data.m_clrBorder);
    }
    // With the entry blocks gone, BACKGROUND_COLOR, TEXT_COLOR and BORDER_COLOR can match only the
    // set's own tags.
    tm.ReadColor(L"BACKGROUND_COLOR", colors.m_clrBackground);
    tm.ReadColor(L"TEXT_COLOR", colors.m_clrText);
    tm.ReadColor(L"HEADER_COLOR", colors.m_clrHeader);
    tm.ReadColor(L"HORZLINE_COLOR", colors.m_clrHorzLine);
    tm.ReadColor(L"VERTLINE_COLOR", colors.m_clrVertLine);
    tm.ReadColor(L"TEXTPREVIEW_COLOR", colors.m_clrPreviewText);
    tm.ReadColor(L"BORDER_COLOR", colors.m_clrBorder);
}

// Leaves out the scroll-bar colours. They travel in a separate block, which an element and a theme
// name differently.
void WriteGridColors(CString& strTag, const CVizoGridColors& colors)
{
    Item(strTag, TM::WriteColor(L"BACKGROUND_COLOR", colors.m_clrBackground, kNone));
    Item(strTag, TM::WriteColor(L"TEXT_COLOR", colors.m_clrText, kNone));
    Item(strTag, TM::WriteColor(L"HEADER_COLOR", colors.m_clrHeader, kNone));
    Item(strTag, TM::WriteColor(L"HORZLINE_COLOR", colors.m_clrHorzLine, kNone));
    Item(strTag, TM::WriteColor(L"VERTLINE_COLOR", colors.m_clrVertLine, kNone));
    Item(strTag, TM::WriteColor(L"TEXTPREVIEW_COLOR", colors.m_clrPreviewText, kNone));
    Item(strTag, TM::WriteColor(L"BORDER_COLOR", colors.m_clrBorder, kNone));
    for (const GridDataTag& t : kGridData) {
        const VIZO_GRID_COLOR_DATA::ColorData& data = colors.*t.pData;
        // A fresh string per entry, since Item adds to what the string already holds and the rows
        // would otherwise pile up.
        CString strData;
        Item(strData, TM::WriteColor(L"BACKGROUND_COLOR", data.m_clrBackground, kNone));
        Item(strData, TM::WriteColor(L"TEXT_COLOR", data.m_clrText, kNone));
        Item(strData, TM::WriteColor(L"GRADIENT_COLOR", data.m_clrGradient, kNone));
        Item(strData, TM::WriteInt(L"GRADIENT_ANGLE", data.m_nGradientAngle, 90));
        Item(strData, TM::WriteColor(L"BORDER_COLOR", data.m_clrBorder, kNone));
        TM::WriteTagBlock(strTag, t.lpszTag, strData);
    }
}

} // namespace

BOOL CVizoVisualInfo::XElementControlGrid::FromTag(const CString& strTag)
{
    TM tm(strTag);
    CString strScrollBars;
    // Must run before the base call: this block holds a COLORS block of its own, which the base
    // would otherwise be able to take for the grid's.
    if (tm.ExtractTag(L"SCROLLBARS", strScrollBars)) {
        XWinScrollBars scrollBars;
        // Seeds the helper with the grid's present colours, so members the text does not mention
        // survive when the whole struct is copied back.
        scrollBars.m_Colors = GridScrollBarColors(m_Colors);
        if (scrollBars.FromTag(strScrollBars))
            SetGridScrollBarColors(m_Colors, scrollBars.m_Colors);
    }
    CString strHeader;
    if (tm.ExtractTag(L"HEADER", strHeader)) {
        // Parsed apart from the element, so that general names such as ENABLE and FLAGS are looked
        // up inside the header only.
        TM header(std::move(strHeader));
        header.ReadBool(L"ENABLE", m_Header.m_bEnable);
        header.ReadBool(L"SELECT_ALL_MARKER", m_Header.m_bSelectAllMarker);
        header.ReadBool(L"DRAG_ITEMS", m_Header.m_bDragItems);
        header.ReadDWord(L"FLAGS", m_Header.m_dwFlags);
    }
    // The base reads COLORS into the same m_Colors that received the scroll-bar colours above.
    // Nothing is lost, because ReadGridColors does not touch m_ScrollBarColors.
    return XControlElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementControlGrid::ToTag(CString& strTag) const
{
    XControlElement::ToTag(strTag);
    // A temporary that lends its tag layout. The grid has no member for the style, so it is
    // written from the helper's initial value, 1.
    XWinScrollBars scrollBars;
    scrollBars.m_Colors = GridScrollBarColors(m_Colors);
    CString strScrollBars;
    scrollBars.ToTag(strScrollBars);
    TM::WriteTagBlock(strTag, L"SCROLLBARS", strScrollBars);
    // A default-built object supplies the defaults, so the values here cannot drift from the
    // initialisers in XGridHeaderOptions.
    const XGridHeaderOptions defaults;
    CString strHeader;
    Item(strHeader, TM::WriteBool(L"ENABLE", m_Header.m_bEnable, defaults.m_bEnable));
    Item(strHeader, TM::WriteBool(L"SELECT_ALL_MARKER", m_Header.m_bSelectAllMarker, defaults.m_bSelectAllMarker));
    Item(strHeader, TM::WriteBool(L"DRAG_ITEMS", m_Header.m_bDragItems, defaults.m_bDragItems));
    Item(strHeader, TM::WriteDWord(L"FLAGS", m_Header.m_dwFlags, defaults.m_dwFlags));
    TM::WriteTagBlock(strTag, L"HEADER", strHeader);
}

BOOL CVizoVisualInfo::XElementControlGrid::ColorsFromTag(const CString& strTag)
{
    ReadGridColors(strTag, m_Colors);
    return TRUE;
}

void CVizoVisualInfo::XElementControlGrid::ColorsToTag(CString& strTag) const
{
    WriteGridColors(strTag, m_Colors);
}

BOOL CVizoVisualInfo::XElementControlGrid::ColorThemeFromTag(const CString& strTag, int)
{
    CVizoGridColors colors;
    TM tm(strTag);
    CString strScrollBar;
    // Comes out before the grid colours are read, because both parts use a BORDER_COLOR tag and
    // the scroll bar's must not land in m_clrBorder.
    if (tm.ExtractTag(L"SCROLLBAR_COLORS", strScrollBar)) {
        // Starts from the defaults of the new theme, not from the grid's current colours, so
        // members without a tag keep their default values.
        CVizoScrollBarColors scrollBarColors = GridScrollBarColors(colors);
        XWinScrollBars::ColorsFromTag(strScrollBar, scrollBarColors);
        SetGridScrollBarColors(colors, scrollBarColors);
    }
    ReadGridColors(tm.GetBuffer(), colors);
    m_arColorThemes.Add(colors);
    return TRUE;
}

void CVizoVisualInfo::XElementControlGrid::ColorThemeToTag(CString& strTag, int nIndex) const
{
    const CVizoGridColors& colors = m_arColorThemes[nIndex];
    WriteGridColors(strTag, colors);
    CString strScrollBar;
    // A theme stores bare scroll-bar colours under SCROLLBAR_COLORS, without the style and inner
    // COLORS block that the element's SCROLLBARS has.
    XWinScrollBars::ColorsToTag(strScrollBar, GridScrollBarColors(colors));
    TM::WriteTagBlock(strTag, L"SCROLLBAR_COLORS", strScrollBar);
}

// ---------------------------------------------------------------- chart

BOOL CVizoVisualInfo::XElementChart::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // The chart derives from XElement directly, so it repeats the theme and colour handling that
    // other elements here get from XControlElement.
    ReadColorThemes(tm);
    CString strColors;
    if (tm.ExtractTag(L"COLORS", strColors))
        ColorsFromTag(strColors);
    // Reset before reading, so an object that is filled again does not keep old values for tags
    // the new text lacks. These four must equal the defaults passed in ToTag and the initialisers
    // in the class. The colours are not reset.
    m_nCategory = 1;
    m_nType = 1;
    m_nTheme = 0;
    m_bThemeVM = FALSE;
    tm.ReadInt(L"CATEGORY", m_nCategory);
    tm.ReadInt(L"TYPE", m_nType);
    tm.ReadInt(L"THEME", m_nTheme);
    tm.ReadBool(L"THEME_VM", m_bThemeVM);
    return XElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementChart::ToTag(CString& strTag) const
{
    XElement::ToTag(strTag);
    Item(strTag, TM::WriteInt(L"CATEGORY", m_nCategory, 1));
    Item(strTag, TM::WriteInt(L"TYPE", m_nType, 1));
    Item(strTag, TM::WriteInt(L"THEME", m_nTheme, 0));
    Item(strTag, TM::WriteBool(L"THEME_VM", m_bThemeVM, FALSE));
    CString strColors;
    ColorsToTag(strColors);
    // The block is built by the virtual ColorsToTag and sits beside the four settings, so FromTag
    // can lift it out whole.
    TM::WriteTagBlock(strTag, L"COLORS", strColors);
    WriteColorThemes(strTag);
}

BOOL CVizoVisualInfo::XElementChart::ColorsFromTag(const CString& strTag)
{
    return ReadColors(strTag, m_Colors);
}

void CVizoVisualInfo::XElementChart::ColorsToTag(CString& strTag) const
{
    WriteColors(strTag, m_Colors);
}

BOOL CVizoVisualInfo::XElementChart::ColorThemeFromTag(const CString& strTag, int)
{
    // Each theme begins from a default-constructed set. This matters because ReadColors leaves the
    // brushes of a missing block unchanged.
    return AppendColorTheme(strTag, m_arColorThemes, CVizoChartThemeColors());
}

void CVizoVisualInfo::XElementChart::ColorThemeToTag(CString& strTag, int nIndex) const
{
    WriteColors(strTag, m_arColorThemes[nIndex]);
}
