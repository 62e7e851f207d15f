/*
 * Turns the colour sets of gauges into tagged text and back, and builds the default colours of
 * some of them. For most sets a table pairs each tag with a brush member, and ReadTags and
 * WriteTags both walk that table, so the two directions cannot drift apart. A macro makes the
 * ReadColors and WriteColors pair for sets that need nothing more. The switch, the numeric
 * indicator and the static elements have functions of their own, because their brushes are
 * reached, counted or named differently.
 */
#include "VizoGaugeColorsXml.h"

#include "VizoCircularProgressIndicatorColors.h"
#include "VizoColorIndicatorColors.h"
#include "VizoGaugeColors.h"
#include "VizoGaugeLevelBarColors.h"
#include "VizoGaugeRangeColors.h"
#include "VizoGaugeScaleColors.h"
#include "VizoNumericIndicatorColors.h"
#include "VizoTagManager.h"
#include "VizoTextGaugeColors.h"
#include "VizoVisualScrollBarColorTheme.h"

#include <iterator>

namespace {

// The pointer to member names a brush without an object; the read and write loops apply it to the
// set at hand with ".*". One loop thus serves sets that have no common base class.
template <typename Set>
struct BrushTag {
    LPCTSTR lpszTag;
    CVizoBrush Set::* pMember;
};

// Tags in XML order (which differs from member order for some sets).
template <typename Set>
struct Tags;

// The rows are passed as variable arguments because the preprocessor splits at commas even inside
// braces; __VA_ARGS__ puts the pieces together again. Each use defines the Tags specialisation for
// one set.
#define VIZO_GAUGE_TAGS(Set, ...)                                   \
    template <>                                                     \
    struct Tags<Set> {                                              \
        static constexpr BrushTag<Set> kTags[] = {__VA_ARGS__};     \
    };

// A brush without a row in its set's table is neither written nor read. A tag changed here no
// longer matches text saved before. The same tag may appear in several tables, since each call
// works on the text of one set.
VIZO_GAUGE_TAGS(CVizoGaugeColors, {_T("FILL_BRUSH"), &CVizoGaugeColors::m_brFill},
                {_T("FILL_OUTLINE"), &CVizoGaugeColors::m_brFillOutline})
VIZO_GAUGE_TAGS(CVizoColorIndicatorColors, {_T("FILL_BRUSH"), &CVizoColorIndicatorColors::m_brFill},
                {_T("FILL_OUTLINE"), &CVizoColorIndicatorColors::m_brFillOutline})
VIZO_GAUGE_TAGS(CVizoGaugeScaleColors, {_T("FILL_BRUSH"), &CVizoGaugeScaleColors::m_brFill},
                {_T("FILL_OUTLINE"), &CVizoGaugeScaleColors::m_brFillOutline},
                {_T("TEXT_BRUSH"), &CVizoGaugeScaleColors::m_brText},
                {_T("TICKMARK_MINOR_BRUSH"), &CVizoGaugeScaleColors::m_brTickmarkMinor},
                {_T("TICKMARK_MINOR_OUTLINE_BRUSH"), &CVizoGaugeScaleColors::m_brTickmarkMinorOutline},
                {_T("TICKMARK_MAJOR_BRUSH"), &CVizoGaugeScaleColors::m_brTickmarkMajor},
                {_T("TICKMARK_MAJOR_OUTLINE_BRUSH"), &CVizoGaugeScaleColors::m_brTickmarkMajorOutline})
VIZO_GAUGE_TAGS(CVizoGaugeRangeColors, {_T("FILL_BRUSH"), &CVizoGaugeRangeColors::m_brFill},
                {_T("FILL_OUTLINE"), &CVizoGaugeRangeColors::m_brFillOutline},
                {_T("TICKMARK_BRUSH"), &CVizoGaugeRangeColors::m_brTickmark},
                {_T("TICKMARK_OUTLINE"), &CVizoGaugeRangeColors::m_brTickmarkOutline},
                {_T("TEXT_BRUSH"), &CVizoGaugeRangeColors::m_brText})
VIZO_GAUGE_TAGS(CVizoGaugeLevelBarColors, {_T("FILL_BRUSH"), &CVizoGaugeLevelBarColors::m_brFill},
                {_T("FILL_OUTLINE"), &CVizoGaugeLevelBarColors::m_brFillOutline},
                {_T("VALUE_BRUSH"), &CVizoGaugeLevelBarColors::m_brValue})
VIZO_GAUGE_TAGS(CVizoTextGaugeColors, {_T("TEXT_BRUSH"), &CVizoTextGaugeColors::m_brText})
VIZO_GAUGE_TAGS(CVizoCircularGaugeColors, {_T("POINTER_BRUSH"), &CVizoCircularGaugeColors::m_brPointer},
                {_T("POINTER_OUTLINE"), &CVizoCircularGaugeColors::m_brPointerOutline},
                {_T("SCALE_BRUSH"), &CVizoCircularGaugeColors::m_brScale},
                {_T("SCALE_OUTLINE"), &CVizoCircularGaugeColors::m_brScaleOutline},
                {_T("TEXT_BRUSH"), &CVizoCircularGaugeColors::m_brText},
                {_T("FRAME_BRUSH"), &CVizoCircularGaugeColors::m_brFrame},
                {_T("FRAME_BRUSH_INV"), &CVizoCircularGaugeColors::m_brFrameBrushInv},
                {_T("FRAME_OUTLINE"), &CVizoCircularGaugeColors::m_brFrameOutline},
                {_T("FILL_BRUSH"), &CVizoCircularGaugeColors::m_brFill},
                {_T("CAP_BRUSH"), &CVizoCircularGaugeColors::m_brCap},
                {_T("CAP_OUTLINE"), &CVizoCircularGaugeColors::m_brCapOutline},
                {_T("TICKMARK_BRUSH"), &CVizoCircularGaugeColors::m_brTickmark},
                {_T("TICKMARK_OUTLINE"), &CVizoCircularGaugeColors::m_brTickmarkOutline})
VIZO_GAUGE_TAGS(CVizoLinearGaugeColors, {_T("POINTER_BRUSH"), &CVizoLinearGaugeColors::m_brPointer},
                {_T("POINTER_OUTLINE"), &CVizoLinearGaugeColors::m_brPointerOutline},
                {_T("SCALE_BRUSH"), &CVizoLinearGaugeColors::m_brScale},
                {_T("SCALE_OUTLINE"), &CVizoLinearGaugeColors::m_brScaleOutline},
                {_T("TEXT_BRUSH"), &CVizoLinearGaugeColors::m_brText},
                {_T("FRAME_BRUSH"), &CVizoLinearGaugeColors::m_brFrame},
                {_T("FRAME_OUTLINE"), &CVizoLinearGaugeColors::m_brFrameOutline},
                {_T("FILL_BRUSH"), &CVizoLinearGaugeColors::m_brFill},
                {_T("TICKMARK_BRUSH"), &CVizoLinearGaugeColors::m_brTickmark},
                {_T("TICKMARK_OUTLINE"), &CVizoLinearGaugeColors::m_brTickmarkOutline})
VIZO_GAUGE_TAGS(CVizoCircularProgressIndicatorColors,
                {_T("FILL_BRUSH"), &CVizoCircularProgressIndicatorColors::m_brFill},
                {_T("FRAME_OUTLINE"), &CVizoCircularProgressIndicatorColors::m_brFrameOutline},
                {_T("PROGRESS_FILL_BRUSH"), &CVizoCircularProgressIndicatorColors::m_brProgressFill},
                {_T("PROGRESS_OUTLINE_BRUSH"), &CVizoCircularProgressIndicatorColors::m_brProgressOutline},
                {_T("PROGRESS_FILL_GRADIENT_BRUSH"), &CVizoCircularProgressIndicatorColors::m_brProgressFillGradient},
                {_T("PROGRESS_OUTLINE_GRADIENT_BRUSH"),
                 &CVizoCircularProgressIndicatorColors::m_brProgressOutlineGradient},
                {_T("PROGRESS_FILL_NONCOMPLETE_BRUSH"),
                 &CVizoCircularProgressIndicatorColors::m_brProgressFillNoncomplete},
                {_T("PROGRESS_OUTLINE_NONCOMPLETE_BRUSH"),
                 &CVizoCircularProgressIndicatorColors::m_brProgressOutlineNoncomplete},
                {_T("VALUE_BRUSH"), &CVizoCircularProgressIndicatorColors::m_brValue},
                {_T("LABEL_BRUSH"), &CVizoCircularProgressIndicatorColors::m_brLabel},
                {_T("TRAILING_SIGN_BRUSH"), &CVizoCircularProgressIndicatorColors::m_brTrailingSign})
VIZO_GAUGE_TAGS(CVizoNumericIndicatorColors, {_T("FILL_BRUSH"), &CVizoNumericIndicatorColors::m_brFill},
                {_T("FILL_OUTLINE"), &CVizoNumericIndicatorColors::m_brFillOutline},
                {_T("DIGIT_BRUSH"), &CVizoNumericIndicatorColors::m_brDigit},
                {_T("DECIMAL_BRUSH"), &CVizoNumericIndicatorColors::m_brDecimal},
                {_T("SIGN_BRUSH"), &CVizoNumericIndicatorColors::m_brSign},
                {_T("DOT_BRUSH"), &CVizoNumericIndicatorColors::m_brDot},
                {_T("SEPARATOR_BRUSH"), &CVizoNumericIndicatorColors::m_brSeparator})
// Fill is the track, outline the border and glyphs, normal the thumb and
// buttons at rest.
VIZO_GAUGE_TAGS(CVizoVisualScrollBarColorTheme, {_T("FILL_BRUSH"), &CVizoVisualScrollBarColorTheme::m_brFace},
                {_T("FILL_OUTLINE"), &CVizoVisualScrollBarColorTheme::m_brBorder},
                {_T("NORMAL_BRUSH"), &CVizoVisualScrollBarColorTheme::m_brButton},
                {_T("PRESSED_BRUSH"), &CVizoVisualScrollBarColorTheme::m_brButtonPressed})

#undef VIZO_GAUGE_TAGS

template <typename Set, size_t N>
BOOL ReadTags(const CString& strText, Set& colors, const BrushTag<Set> (&tags)[N], size_t nCount = N)
{
    // The manager is built once over the whole text, and each row then asks it for one tag and
    // fills the brush in place.
    CVizoTagManager tm(strText);
    for (size_t i = 0; i < nCount; ++i)
        tm.ReadBrush(tags[i].lpszTag, colors.*tags[i].pMember);
    // The result is TRUE in every case and does not tell whether a tag was present.
    return TRUE;
}

// N comes from the table's own size, so a full write needs no count. A smaller nCount writes only
// the first rows, which lets a caller leave out the end of a table.
template <typename Set, size_t N>
void WriteTags(CString& strOut, const Set& colors, const BrushTag<Set> (&tags)[N], size_t nCount = N)
{
    for (size_t i = 0; i < nCount; ++i)
        CVizoTagManager::WriteItem(strOut, CVizoTagManager::WriteBrush(tags[i].lpszTag, colors.*tags[i].pMember, TRUE));
}

} // namespace

// The tables stay local to this source, but the functions made here stand outside the unnamed
// namespace, so other sources can link to them. Overloading on the set's type picks the right
// table.
#define VIZO_GAUGE_COLORS_IO(Set)                                                                      \
    BOOL ReadColors(const CString& strText, Set& colors) { return ReadTags(strText, colors, Tags<Set>::kTags); } \
    void WriteColors(CString& strOut, const Set& colors) { WriteTags(strOut, colors, Tags<Set>::kTags); }

// A set listed here needs a Tags table above, or this does not compile. The numeric indicator has
// a table but is not listed, since its functions take a further flag and are written out below.
VIZO_GAUGE_COLORS_IO(CVizoGaugeColors)
VIZO_GAUGE_COLORS_IO(CVizoColorIndicatorColors)
VIZO_GAUGE_COLORS_IO(CVizoGaugeScaleColors)
VIZO_GAUGE_COLORS_IO(CVizoGaugeRangeColors)
VIZO_GAUGE_COLORS_IO(CVizoGaugeLevelBarColors)
VIZO_GAUGE_COLORS_IO(CVizoTextGaugeColors)
VIZO_GAUGE_COLORS_IO(CVizoCircularGaugeColors)
VIZO_GAUGE_COLORS_IO(CVizoLinearGaugeColors)
VIZO_GAUGE_COLORS_IO(CVizoCircularProgressIndicatorColors)
VIZO_GAUGE_COLORS_IO(CVizoVisualScrollBarColorTheme)

#undef VIZO_GAUGE_COLORS_IO

namespace {

// The switch gives access to its brushes by number through Brush() and not by member, so its table
// holds a number in place of a member pointer.
struct SwitchTag {
    LPCTSTR lpszTag;
    int nBrush;
};
// Reading and writing both follow this one table, so a new switch brush needs a single row here.
// The row's place sets only its position in the output; the number decides which brush is meant.
constexpr SwitchTag kSwitchTags[] = {
    {_T("FILL_BRUSH"), CVizoSwitchColors::TrackBackground}, {_T("FILL_OUTLINE"), CVizoSwitchColors::TrackOutline},
    {_T("THUMB_BRUSH"), CVizoSwitchColors::ThumbFill},      {_T("THUMB_OUTLINE"), CVizoSwitchColors::ThumbOutline},
    {_T("FILL_OFF_BRUSH"), CVizoSwitchColors::OffFill},     {_T("FILL_ON_BRUSH"), CVizoSwitchColors::OnFill},
    {_T("LABEL_OFF_BRUSH"), CVizoSwitchColors::OffLabel},   {_T("LABEL_ON_BRUSH"), CVizoSwitchColors::OnLabel},
    {_T("FOCUS_BRUSH"), CVizoSwitchColors::Focus}};

// Static elements use the same struct as pointers but other tags, BACK_BRUSH in place of
// FILL_BRUSH. Text written for one is therefore not matched by the reader of the other.
constexpr BrushTag<CVizoGaugeColors> kStaticTags[] = {{_T("BACK_BRUSH"), &CVizoGaugeColors::m_brFill},
                                                      {_T("BACK_OUTLINE"), &CVizoGaugeColors::m_brFillOutline}};

} // namespace

BOOL ReadColors(const CString& strText, CVizoSwitchColors& colors)
{
    CVizoTagManager tm(strText);
    // Brush() has to hand out the set's own brush, not a copy, for the value read to stay in
    // colors.
    for (const SwitchTag& tag : kSwitchTags)
        tm.ReadBrush(tag.lpszTag, colors.Brush(tag.nBrush));
    return TRUE;
}

void WriteColors(CString& strOut, const CVizoSwitchColors& colors)
{
    for (const SwitchTag& tag : kSwitchTags)
        CVizoTagManager::WriteItem(strOut, CVizoTagManager::WriteBrush(tag.lpszTag, colors.Brush(tag.nBrush), TRUE));
}

// With bSeparatorFromDigit the separator has no tag of its own in the text and takes the digit
// brush.
BOOL ReadColors(const CString& strText, CVizoNumericIndicatorColors& colors, BOOL bSeparatorFromDigit)
{
    const auto& tags = Tags<CVizoNumericIndicatorColors>::kTags;
    // Leaving out the last row works only while SEPARATOR_BRUSH stays at the end of the table: of
    // seven rows, the first six are read. A new row must go before it.
    ReadTags(strText, colors, tags, bSeparatorFromDigit ? std::size(tags) - 1 : std::size(tags));
    // Must follow the reading, or the separator would get the digit brush from before the call.
    if (bSeparatorFromDigit)
        colors.m_brSeparator = colors.m_brDigit;
    return TRUE;
}

// The flag must be the same as for reading. Text written with it lacks the separator, which a
// reader with the flag fills from the digit brush.
void WriteColors(CString& strOut, const CVizoNumericIndicatorColors& colors, BOOL bSeparatorFromDigit)
{
    const auto& tags = Tags<CVizoNumericIndicatorColors>::kTags;
    WriteTags(strOut, colors, tags, bSeparatorFromDigit ? std::size(tags) - 1 : std::size(tags));
}

BOOL ReadStaticElementColors(const CString& strText, CVizoGaugeColors& colors)
{
    // Passes its table by hand, because Tags for this struct already holds the pointer's tags.
    return ReadTags(strText, colors, kStaticTags);
}

void WriteStaticElementColors(CString& strOut, const CVizoGaugeColors& colors)
{
    WriteTags(strOut, colors, kStaticTags);
}

CVizoColorIndicatorColors::CVizoColorIndicatorColors()
{
    // The fill runs between green and white, and the outline starts from the same green.
    m_brFill.SetColors(CVizoColor(RGB(50, 205, 50), 1.0), CVizoColor(RGB(255, 255, 255), 1.0), 12);
    m_brFillOutline.SetColor(CVizoColor(RGB(50, 205, 50), 1.0));
    // Darkening sets the outline off from the fill, which would otherwise share its green at the
    // edge.
    m_brFillOutline.MakeDarker(0.1);
}

// Only theme 1 is special; any other number gives the second set of colours. The outline is the
// same grey in both.
CVizoNumericIndicatorColors::CVizoNumericIndicatorColors(int nTheme)
{
    const bool bTheme1 = nTheme == 1;
    if (bTheme1)
        m_brFill.SetColors(CVizoColor(RGB(189, 183, 107), 0.8), CVizoColor(RGB(238, 232, 170), 1.0), 3);
    else
        m_brFill.SetColors(CVizoColor(RGB(255, 255, 255), 1.0), CVizoColor(RGB(211, 211, 211), 1.0), 5);
    m_brFillOutline.SetColor(CVizoColor(RGB(169, 169, 169), 1.0));
    const COLORREF clrDark = RGB(47, 79, 79);
    // In theme 1 the separator, digits, decimals, sign and dot share one dark colour. Otherwise
    // the decimals are dark red, the separator light grey, and the digits, sign and dot one blue.
    m_brSeparator.SetColor(CVizoColor(bTheme1 ? clrDark : RGB(192, 192, 192), 1.0));
    m_brDigit.SetColor(CVizoColor(bTheme1 ? clrDark : RGB(70, 130, 180), 1.0));
    m_brDecimal.SetColor(CVizoColor(bTheme1 ? clrDark : RGB(139, 0, 0), 1.0));
    m_brSign.SetColor(CVizoColor(bTheme1 ? clrDark : RGB(70, 130, 180), 1.0));
    m_brDot.SetColor(CVizoColor(bTheme1 ? clrDark : RGB(70, 130, 180), 1.0));
}

// The defaults are not written out as colours but taken from theme 5 of the circular gauge, so a
// change to that theme also changes the indicator's defaults.
CVizoCircularProgressIndicatorColors::CVizoCircularProgressIndicatorColors()
{
    CVizoCircularGaugeColors circular(0);
    circular.SetTheme(5);
    SetFromCircularColors(circular);
}

// Sets or clears each of the eleven brushes in the tag table, so nothing is left over when the set
// was in use before.
void CVizoCircularProgressIndicatorColors::SetFromCircularColors(const CVizoCircularGaugeColors& colors)
{
    m_brFill = colors.m_brFill;
    m_brFrameOutline = colors.m_brFrameOutline;
    // The progress and the value text both take the pointer's outline brush, not its fill, so the
    // two match.
    m_brProgressFill = colors.m_brPointerOutline;
    m_brValue = colors.m_brPointerOutline;
    m_brLabel = colors.m_brText;
    // These six have no counterpart taken from the circular gauge. They are emptied and not
    // skipped, or a second call would keep brushes from an earlier theme.
    m_brTrailingSign.Clear();
    m_brProgressOutline.Clear();
    m_brProgressFillGradient.Clear();
    m_brProgressOutlineGradient.Clear();
    m_brProgressFillNoncomplete.Clear();
    m_brProgressOutlineNoncomplete.Clear();
}
