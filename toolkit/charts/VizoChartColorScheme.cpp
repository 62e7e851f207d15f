// Colour schemes: the theme table, element brushes and series colour sets.
#include "VizoChartColorScheme.h"

#include "Exception.h"
#include "VizoColorSets.h"
#include "VizoGlobalData.h"
#include "VizoVisualManager.h"

namespace {
// Turns a theme type into the brushes a chart draws with. Build reads one table row, hands its
// element colours to ApplyElementColors and its series colours to m_SeriesBase, and then has the
// colour list copy those base sets. The list makes further sets on demand, as darker variants of
// the base sets, and lends out pointers to its brushes. Element brushes are derived from one
// another, so the order of the assignments matters; the visual manager can replace the element
// colours but not the series colours.
constexpr DWORD kNone = 0xFF000000;     // an empty colour
// Like kNone, this has a non-zero top byte, so it cannot collide with a six-digit RGB value; plain
// 0x000000 remains a real black.
constexpr DWORD kBlackLit = 0xFE000000; // black lighter by 0.3

// Fields left out of a table row stay kNone, which makes Build fall back to derived colours. The
// text entry is used only together with a line entry.
struct SeriesEntry {
    DWORD fill = kNone;
    DWORD second = kNone;
    // A set made with SetColors when the line is given.
    DWORD line = kNone;
    DWORD text = kNone;
};

// One row per theme type, indexed directly by the type, so the order of the rows is part of the
// interface. The series entries are read up to the first kNone fill; a row may therefore give
// fewer than five.
struct ThemeRow {
    DWORD background, line, text, selection, plot;
    double factor;
    bool dark, flat;
    SeriesEntry series[5];
};

// Both marker values have to be caught before the RGB conversion, which would otherwise receive
// more than the six colour digits.
CVizoColor ToColor(DWORD c)
{
    if (c == kNone) return CVizoColor();
    if (c == kBlackLit) {
        CVizoColor black(0, 0, 0, 1);
        black.MakeLighter(0.3);
        return black;
    }
    return CVizoColor::FromRGBHex(c, 1.0);
}

// clang-format off
const ThemeRow kThemes[CVizoChartColorScheme::ThemeTypeCount] = {
    {0xFFFFFF, 0x000000, kNone, 0xADD8E6, kNone, 0.04, false, false, {{0x4169E1, 0x87CEFA}, {0xCD5C5C}, {0x556B2F}, {0x8A2BE2}, {0xDAA520}}},
    {0xFFFFFF, 0xBDB76B, 0x483D8B, kNone, kNone, 0.06, false, false, {{0x5F9EA0, 0x00CED1}, {0xBC8F8F}, {0x8FBC8F}, {0x6A5ACD}, {0xCD853F}}},
    {0xFFFFFF, 0x2F4F4F, 0x000000, kNone, kNone, 0.04, false, false, {{0x708090, 0xB0E0E6}, {0x5F9EA0}, {0xDAA520}, {0x8FBC8F}, {0x1E90FF}}},
    {0xFFFFFF, 0x556B2F, kNone, kNone, kNone, 0.04, false, false, {{0x006400, 0x3CB371}, {0x556B2F}, {0xBDB76B}, {0x2F4F4F}, {0x6B8E23}}},
    {0xFFFFFF, 0x5F9EA0, 0x00008B, kNone, kNone, 0.04, false, false, {{0x1E90FF, 0x87CEEB}, {0x5F9EA0}, {0x008080}, {0x4682B4}, {0x708090}}},
    {0xFFFFFF, 0xB8860B, 0x8B0000, kNone, kNone, 0.06, false, false, {{0xB8860B, 0xF4A460}, {0xF4A460}, {0xDEB887}, {0xDAA520}, {0xE9967A}}},
    {0xFFFFFF, 0xB8860B, 0x8B0000, kNone, kNone, 0.06, false, false, {{0xBC8F8F, 0xFFDAB9}}},
    {0x000000, 0xA0522D, 0xDAA520, kNone, kBlackLit, 0.2, true, false, {{0xB8860B, 0xF4A460}, {0xF4A460}, {0xDEB887}, {0xDAA520}, {0xE9967A}}},
    {0xFFFFFF, 0x000000, kNone, kNone, kNone, 0.04, false, false, {{0x8B0000, 0xFF8C00}, {0xDAA520}, {0x5F9EA0}, {0x006400}, {0x9400D3}}},
    {0xF5F5F5, 0x000000, kNone, kNone, kNone, 0.04, false, false,
     {{0x808080}, {0xC0C0C0, kNone, 0xA9A9A9, 0x696969}, {0x696969}, {0xA9A9A9}, {0xD3D3D3, kNone, 0xA9A9A9, 0x696969}}},
    {0xFFFFFF, 0x4682B4, kNone, kNone, kNone, 0.06, false, false, {{0x778899, 0xB0C4DE}, {0xDEB887}, {0x008080}, {0x8FBC8F}, {0xB0C4DE}}},
    {0x000000, 0xA52A2A, 0xF08080, kNone, kBlackLit, 0.2, true, false, {{0xCD5C5C, 0xFFA07A}, {0x696969}, {0xB22222}, {0x808080}, {0xFF0000}}},
    {0xFFFFFF, 0x2E8B57, 0x006400, kNone, kNone, 0.06, false, false, {{0xBC8F8F, 0xFFDAB9}, {0x5F9EA0}, {0x2F4F4F}, {0xDAA520}, {0x483D8B}}},
    {0xFFFFFF, 0xDAA520, 0xB8860B, kNone, kNone, 0.06, false, false, {{0xFF0000, 0xFFA500}, {0x1E90FF}, {0x008000}, {0xDAA520}, {0xDB7093}}},
    {0xF5F5F5, 0xEE82EE, 0x800080, kNone, kNone, 0.06, false, false, {{0x8A2BE2, 0xDA70D6}, {0xFF69B4}, {0x9370DB}, {0xEE82EE}, {0xD8BFD8}}},
    {0xF5F5F5, 0x4682B4, 0x008080, kNone, kNone, 0.05, false, false, {{0x9400D3, 0xFE00FE}, {0x6B8E23}, {0x800000}, {0x0000FF}, {0xFFA500}}},
    {0xFFFFFF, 0x4682B4, 0x696969, kNone, kNone, 0.04, false, false, {{0x778899, 0xB0C4DE}, {0x696969}, {0x708090}, {0x4682B4}, {0xB0C4DE}}},
    {0xFFFFFF, 0x4682B4, 0x696969, kNone, kNone, 0.04, false, false, {{0x778899, 0xB0C4DE}, {0x808080}, {0x8FBC8F}, {0xBDB76B}, {0xB0C4DE}}},
    {0xEEE8AA, 0x556B2F, kNone, kNone, 0xFFFACD, 0.05, false, false, {{0x808000, 0xF0E68C}, {0x556B2F}, {0x8FBC8F}, {0xBDB76B}, {0x708090}}},
    {0xFFFFFF, 0x556B2F, kNone, kNone, kNone, 0.04, false, false, {{0x800000, 0xCD853F}, {0xDAA520}, {0x778899}, {0xA0522D}, {0x6B8E23}}},
    {0x000000, 0x556B2F, 0x9ACD32, kNone, 0x000000, 0.095, true, false, {{0x9ACD32}, {0x3CB371}, {0x008000}, {0x32CD32}, {0x006400}}},
    {0x000000, 0x708090, 0x5F9EA0, kNone, 0x000000, 0.095, true, false, {{0x00BFFF}, {0x1E90FF}, {0x6495ED}, {0x4682B4}, {0x2F4F4F}}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, true, {{0x5B9BD5}, {0xED7D31}, {0x70AD47}, {0xA5A5A5}, {0xFFC000}}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, true, {{0xED7D31}, {0xFFC000}, {0x70AD47}, {0x9E480E}, {0x636363}}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, true, {{0x70AD47}, {0x4472C4}, {0xFFC000}, {0x43682B}, {0x264478}}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, true, {{0x0072C6}, {0xFF8057}, {0x3CB371}, {0xA300C0}, {0xA5A5A5}}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, true, {{0x31B6FD}, {0xF5C040}, {0x5BD078}, {0x25DBD2}, {0xCCCCCC}}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, true, {{0x727CA3}, {0x9FB8CD}, {0xD2DA7A}, {0xFADA7A}, {0xB88472}}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, true, {{0x6076B4}, {0x9C5252}, {0xE68422}, {0x846648}, {0x63891F}}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, true, {{0x3891A7}, {0xFEB80A}, {0xC32D2E}, {0x84AA33}, {0x964305}}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, true, {{0x71B23C}, {0xAB88B2}, {0x41C6C1}, {0x90E952}, {0x925ACA}}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, true, {{0x6AB0FF}, {0xEAABA8}, {0x00BEB6}, {0xD3D3D3}, {0xFF9000}}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, true, {{0x48D1FE}, {0x58847E}, {0x9B4083}, {0x7D7D7D}}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, true, {{0x5B9BD5}, {0xA5A5A5}, {0x4472C4}}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, true, {{0x6656C9}, {0x028BF4}, {0x12D2B1}, {0x016A95}, {0x2AB3EB}}},
    {0xFFFFFF, 0x696969, kNone, 0xADD8E6, kNone, 0.04, false, true, {{0xCDB6E8}, {0x6CA7A3}, {0xE9B8BA}, {0xE8DCDD}, {0xFFAB11}}},
    {0xFFFFFF, 0x626B7A, 0x60697B, 0xBACBDD, kNone, 0.04, false, true, {{0x98B8CE}, {0xD2BCBE}, {0xB2A79F}, {0x9BB0B6}, {0xAEABBE}}},
    {0xFFFFFF, 0x78462D, 0x373535, 0xCFAC4E, kNone, 0.04, false, true, {{0xD9937A}, {0x9CC992}, {0x7CA3B4}, {0xCFAC4E}, {0x757E83}}},
    {0xFFFFFF, 0x3B577C, kNone, 0x92A9E5, kNone, 0.04, false, true, {{0x8EAAF4}, {0xAEB2D6}, {0xADCAF6}, {0x7489AF}, {0x10A4DC}}},
};
// clang-format on

CVizoColor Darker(CVizoColor c, double r) { c.MakeDarker(r); return c; }
// Like its neighbours, works on a by-value copy, so the colour passed in stays as it was and one
// base colour can feed several shades.
CVizoColor Lighter(CVizoColor c, double r) { c.MakeLighter(r); return c; }
CVizoColor WithLightness(CVizoColor c, double l) { c.SetLightness(l); return c; }
}  // namespace

// Series colour sets

void VIZOSeriesColors::DeriveShades(const CVizoBrush& src, CVizoBrush& light, CVizoBrush& dark, CVizoBrush& darker)
{
    // Each shade starts again from the source, so the steps do not add up: darker is 0.25 below
    // the source, not below dark.
    light.CopyFrom(src);
    light.MakeLighter(0.25);
    dark.CopyFrom(src);
    dark.MakeDarker(0.15);
    darker.CopyFrom(src);
    darker.MakeDarker(0.25);
}

// Fills a whole set from as little as one colour. A null gradient, line or text colour is derived
// from the fill: 0.3 lighter, 0.1 darker and 0.2 darker in turn. The secondary fill and line are
// darker copies of the primary ones, so they have to come after them.
void VIZOSeriesColors::SetColors(const CVizoColor& fill, const CVizoColor& gradient, const CVizoColor& text, const CVizoColor& line)
{
    const CVizoColor g = gradient.IsNull() ? Lighter(fill, 0.3) : gradient;
    m_br[Fill].SetColors(fill, g, -1, 1.0);
    DeriveShades(m_br[Fill], m_br[FillLight], m_br[FillDark], m_br[FillDarker]);
    const CVizoColor l = line.IsNull() ? Darker(fill, 0.1) : line;
    m_br[Line].SetColor(l);
    m_br[MarkerFill].SetColors(fill, g, 3, 1.0);
    m_br[MarkerFill].MakeLighter(0.15);
    m_br[MarkerLine].SetColor(l);
    m_br[DataLabelLine].SetColor(l);
    m_br[DataLabelFill].SetColor(WithLightness(fill, 0.97));
    m_br[Fill2].CopyFrom(m_br[Fill]);
    m_br[Fill2].MakeDarker(0.2);
    m_br[Line2].CopyFrom(m_br[Line]);
    m_br[Line2].MakeDarker(0.2);
    m_br[DataLabelText].SetColor(text.IsNull() ? Darker(fill, 0.2) : text);
}

// Builds the full set from the first colour, then replaces only the secondary fill and line.
// Without a second colour the darker copies made by SetColors remain. The second colour is not the
// gradient of the main fill.
void VIZOSeriesColors::SetColorPair(const CVizoColor& fill, const CVizoColor& second)
{
    SetColors(fill, CVizoColor(), CVizoColor(), CVizoColor());
    if (second.IsNull()) return;
    m_br[Fill2].SetColors(second, Lighter(second, 0.5), -1, 1.0);
    m_br[Line2].SetColor(Darker(second, 0.1));
}

// Looks at five brushes only; a set with nothing but shades, secondary brushes or a label
// background still counts as empty and ends the base sets in Rebuild.
BOOL VIZOSeriesColors::IsBaseEmpty() const
{
    return m_br[Fill].IsEmpty() && m_br[Line].IsEmpty() && m_br[MarkerFill].IsEmpty() && m_br[MarkerLine].IsEmpty() &&
           m_br[DataLabelText].IsEmpty();
}

// Theme colours

void CVizoChartThemeColors::CopyBrushes(const CVizoChartThemeColors& src, BOOL bSkipEmptySource, BOOL bSkipEmptyTarget)
{
    // Copying onto itself would change nothing at best, so it is skipped.
    if (&src == this) return;
    for (int i = 0; i < Count; i++) m_br[i].CopyFrom(src.m_br[i], bSkipEmptySource, bSkipEmptyTarget);
}

// Series colour list

VIZOSeriesColors* CVizoChartSeriesColorList::GetAt(int nIndex) const
{
    // A negative index throws, while one past the end gives null. Null can also come back inside
    // the range, for a slot that GetColors skipped over and has not filled yet.
    if (nIndex < 0) AfxThrowInvalidArgException();
    return nIndex < GetSize() ? m_arEntries[static_cast<size_t>(nIndex)].get() : nullptr;
}

// Starts the list afresh from the leading non-empty base sets. Variants made earlier are dropped,
// and brush pointers lent out by FillBrushes must not be used after this call.
void CVizoChartSeriesColorList::Rebuild(const VIZOSeriesColors* pBase, int nBaseSets, double dblFactor)
{
    RemoveAll();
    m_nBaseCount = 0;
    m_dblVariationFactor = dblFactor;
    for (int i = 0; i < nBaseSets; i++) {
        // Stops at the first gap rather than skipping it, because GetColors relies on the base
        // sets filling slots 0 to m_nBaseCount - 1 without holes.
        if (pBase[i].IsBaseEmpty()) break;
        auto entry = std::make_unique<VIZOSeriesColors>(pBase[i]);
        if (entry->m_br[VIZOSeriesColors::Line].IsEmpty()) entry->m_br[VIZOSeriesColors::Line].CopyFrom(entry->m_br[VIZOSeriesColors::Fill]);
        // Derives the shades again from the copied fill, so a base set whose brushes were assigned
        // one by one still gets matching shades.
        VIZOSeriesColors::DeriveShades(entry->m_br[VIZOSeriesColors::Fill], entry->m_br[VIZOSeriesColors::FillLight],
                                       entry->m_br[VIZOSeriesColors::FillDark], entry->m_br[VIZOSeriesColors::FillDarker]);
        m_arEntries.push_back(std::move(entry));
        m_nBaseCount++;
    }
}

// Makes sure set i exists with the given gradient type and returns i, or -1 for a negative index
// or a list without base sets. Sets are created on first request and then kept.
int CVizoChartSeriesColorList::GetColors(int i, int nGradientType)
{
    if (m_nBaseCount == 0 || m_arEntries.empty() || i < 0) return -1;
    auto rekind = [nGradientType](CVizoBrush& br) {
        br.SetColors(br.GetColor(), br.GetGradientColor(), nGradientType, br.GetOpacity());
    };
    // An existing set is changed in place, so brushes already lent out from it take on the new
    // gradient type as well. Colours and opacity are passed back unchanged.
    if (i < GetSize() && m_arEntries[static_cast<size_t>(i)] != nullptr) {
        VIZOSeriesColors& e = *m_arEntries[static_cast<size_t>(i)];
        for (int r : {0, 2, 3, 4, 5}) rekind(e.m_br[r]);
        return i;
    }
    // Each full round through the base sets darkens by one more factor. With 5 base sets and a
    // factor of 0.15, index 7 takes set 2 darkened by 0.15, and index 12 takes set 2 darkened by
    // 0.30.
    int b = i % m_nBaseCount;
    double d = (i / m_nBaseCount) * m_dblVariationFactor;
    // The integer division leaves d at 0 when the variation factor is 0; base and step are then
    // worked out from the current list size.
    if (d == 0) {
        b = i % GetSize() - 1;
        d = (i / GetSize()) * m_dblVariationFactor;
    }
    // Falls back to the first set when the remainder above ended at -1 or the chosen slot is still
    // null.
    if (b < 0 || b >= GetSize() || m_arEntries[static_cast<size_t>(b)] == nullptr) b = 0;
    const VIZOSeriesColors& base = *m_arEntries[static_cast<size_t>(b)];
    auto entry = std::make_unique<VIZOSeriesColors>(base);
    const CVizoBrush& baseFill = base.m_br[VIZOSeriesColors::Fill];
    entry->m_br[VIZOSeriesColors::Fill].SetColors(baseFill.GetColor(), baseFill.GetGradientColor(), nGradientType, baseFill.GetOpacity());
    if (entry->m_br[VIZOSeriesColors::Line].IsEmpty()) entry->m_br[VIZOSeriesColors::Line].CopyFrom(entry->m_br[VIZOSeriesColors::Fill]);
    entry->m_br[VIZOSeriesColors::Fill].MakeDarker(d);
    // The shades are taken after the fill has been darkened, so that they follow the variant and
    // not the base set.
    VIZOSeriesColors::DeriveShades(entry->m_br[VIZOSeriesColors::Fill], entry->m_br[VIZOSeriesColors::FillLight],
                                   entry->m_br[VIZOSeriesColors::FillDark], entry->m_br[VIZOSeriesColors::FillDarker]);
    for (int r : {1, 5, 6, 7, 8, 9, 10, 11}) entry->m_br[r].MakeDarker(d);
    // Comes after the darkening loop, so the label background ends up pale however deep the
    // variant is.
    entry->m_br[VIZOSeriesColors::DataLabelFill].MakePale(0.97);
    // Growing leaves null slots below i. With 5 base sets, asking first for index 9 leaves 5 to 8
    // null, and each is built when it is requested.
    if (i >= GetSize()) m_arEntries.resize(static_cast<size_t>(i) + 1);
    m_arEntries[static_cast<size_t>(i)] = std::move(entry);
    return i;
}

// Fills only the slots that are null or hold an empty brush, so brushes the caller has set win
// over the scheme. The pointers refer to brushes owned by the list; growing the list does not move
// them, since each set is allocated on its own.
int CVizoChartSeriesColorList::FillBrushes(VIZOChartSeriesBrushes& brushes, int nIndex, int nGradientType)
{
    const int i = GetColors(nIndex, nGradientType);
    if (i < 0) return -1;
    VIZOSeriesColors& e = *m_arEntries[static_cast<size_t>(i)];
    for (int r = 0; r < VIZOSeriesColors::Count; r++)
        if (brushes.m_br[r] == nullptr || brushes.m_br[r]->IsEmpty()) brushes.m_br[r] = &e.m_br[r];
    return i;
}

// Scheme

CVizoChartColorScheme::CVizoChartColorScheme(int nThemeType)
{
    m_SeriesColors.m_dblVariationFactor = 0.2;
    // m_bVisualManagerColors is still FALSE at this point, so a new scheme starts from the colours
    // of its table row.
    Build(nThemeType);
    m_dblSeriesOpacity = 1.0;
}

void CVizoChartColorScheme::Build(int nThemeType)
{
    m_nThemeType = nThemeType;
    // Cleared for every type, as a row may fill fewer than five sets and would otherwise leave
    // colours of the previous theme behind. A type outside the table then yields no base sets, and
    // GetSeriesBrushes returns -1.
    for (VIZOSeriesColors& set : m_SeriesBase) set.Clear();
    m_dblVariationFactor = 0.15;
    m_bFlat = FALSE;
    if (nThemeType >= 0 && nThemeType < ThemeTypeCount) {
        const ThemeRow& row = kThemes[nThemeType];
        ApplyElementColors(ToColor(row.background), ToColor(row.line), ToColor(row.text), ToColor(row.selection), ToColor(row.plot),
                           row.factor, row.dark);
        for (int i = 0; i < 5; i++) {
            const SeriesEntry& s = row.series[i];
            // A row with a single series is enough: with one base set and a factor of 0.15, series
            // index 3 becomes that set darkened by 0.45.
            if (s.fill == kNone) break;
            // An entry with its own line colour goes through SetColors, which also takes its text
            // colour; its second colour is not used on this path.
            if (s.line != kNone)
                m_SeriesBase[i].SetColors(ToColor(s.fill), CVizoColor(), ToColor(s.text), ToColor(s.line));
            else
                m_SeriesBase[i].SetColorPair(ToColor(s.fill), ToColor(s.second));
        }
        m_bFlat = row.flat;
    }
    // Has to come last, because the list copies the base sets; later changes to m_SeriesBase show
    // only after another Rebuild.
    m_SeriesColors.Rebuild(m_SeriesBase, 5, m_dblVariationFactor);
}

void CVizoChartColorScheme::ApplyElementColors(CVizoColor bg, CVizoColor line, CVizoColor text, CVizoColor sel, CVizoColor plot,
                                               double factor, BOOL bDark)
{
    CVizoColor grad1, grad2;
    // In this mode all the colours passed in, the factor and the dark flag are replaced, so the
    // theme type then decides only the series colours. The opacity is preset to 0.04 before the
    // visual manager is asked.
    if (m_bVisualManagerColors) {
        CVizoChartColors colors;
        colors.dblOpacity = 0.04;
        CVizoVisualManager::GetActive()->GetChartColors(colors);
        text = colors.clr[0];
        bg = colors.clr[1];
        line = colors.clr[2];
        plot = colors.clr[3];
        sel = colors.clr[4];
        grad1 = colors.clr[5];
        grad2 = colors.clr[6];
        factor = colors.dblOpacity;
        bDark = CVizoVisualManager::GetActive()->IsDarkTheme() || VIZOGetGlobalData().m_bIsBlackHighContrast;
    }
    // Resolved before any brush is made, since titles, legend, data table and axis names all use
    // the text colour.
    if (text.IsNull()) text = line;
    // A null colour clears the brush, so an element left over from an earlier theme does not
    // survive.
    auto solid = [this](int i, const CVizoColor& c, double opacity = 1.0) {
        if (c.IsNull())
            m_br[i].Clear();
        else
            m_br[i].SetColor(c, opacity);
    };

    solid(ChartFill, bg);
    m_br[ChartLine].Clear();
    solid(FrameLine, bDark ? Darker(line, 0.2) : Lighter(line, 0.2));
    solid(GridLineMajor, bDark ? Darker(line, 0.2) : WithLightness(line, 0.85));
    solid(GridLineMinor, bDark ? Darker(line, 0.2) : WithLightness(line, 0.9));
    // The factor has two meanings: on a dark theme it is how much lighter the stripe is than the
    // plot or background, on a light one it is the opacity of the line colour, such as 0.04 for a
    // faint tint.
    if (bDark)
        solid(Interlace1, Lighter(plot.IsNull() ? bg : plot, factor));
    else
        solid(Interlace1, line, factor);
    // Without a plot colour the plot area is a paler copy of the first stripe, so Interlace1 must
    // be set before this.
    if (plot.IsNull()) {
        m_br[PlotFill].CopyFrom(m_br[Interlace1]);
        m_br[PlotFill].MakePale(0.99);
        solid(Interlace2, WithLightness(line, 0.97));
    } else {
        solid(PlotFill, plot);
        solid(Interlace2, Lighter(plot, 0.1));
    }
    // Each alternate brush is derived from the slot just before it, which ties this loop to the
    // order of the enum.
    for (int i : {Interlace1Alt, Interlace2Alt}) {
        m_br[i].CopyFrom(m_br[i - 1]);
        if (bDark)
            m_br[i].MakeLighter(factor / 2);
        else
            m_br[i].MakeDarker(0.04);
    }
    // Reads PlotFill, so it must run after the plot area has its final brush.
    ApplyWallBrushes(bDark);
    m_br[PlotLine].CopyFrom(m_br[GridLineMajor]);
    m_br[TitleFill].Clear();
    m_br[TitleLine].Clear();
    solid(TitleText, text);
    solid(ReportedText, text);
    solid(8, m_br[PlotFill].GetColor(), 0.75);
    m_br[9].Clear();
    solid(LegendFill, m_br[PlotFill].GetColor(), 0.75);
    m_br[LegendLine].CopyFrom(m_br[GridLineMajor]);
    solid(LegendText, text);
    // Without a selection colour, a light version of the line colour serves instead. Either way
    // the fill is half transparent, so what lies under a selection stays visible.
    if (sel.IsNull())
        solid(SelectionFill, WithLightness(line, 0.8), 0.5);
    else
        solid(SelectionFill, sel, 0.5);
    m_br[SelectionLine].CopyFrom(m_br[SelectionFill]);
    m_br[SelectionLine].MakeDarker(0.5);
    m_br[AxisLabelFill].Clear();
    m_br[AxisLabelLine].Clear();
    solid(DataTableText, text);
    m_br[AxisNameFill].Clear();
    m_br[AxisNameLine].Clear();
    solid(AxisNameText, text);
    // Both gradient colours are needed; if one is missing, the pair is made from the selection
    // colour, which is why SelectionFill is set first. The two gradient brushes use the same pair
    // in opposite order.
    if (grad1.IsNull() || grad2.IsNull()) {
        grad1 = m_br[SelectionFill].GetColor();
        grad2 = WithLightness(grad1, 0.97);
    }
    m_br[Gradient1].SetColors(grad2, grad1, 2, 1.0);
    m_br[Gradient2].SetColors(grad1, grad2, 1, 1.0);
}

// Derives the wall brushes and their shades from the plot area. A plot brush with an image is
// copied and only made lighter or darker, so that the walls keep the picture; otherwise gradients
// are built from its colour.
void CVizoChartColorScheme::ApplyWallBrushes(BOOL bDark)
{
    const CVizoBrush& plot = m_br[PlotFill];
    const BOOL bImage = plot.HasImage();
    CVizoColor c1 = Darker(plot.GetColor(), 0.1);
    const CVizoColor c2 = Lighter(plot.GetColor(), 0.1);
    if (!bImage) {
        m_br[WallB].SetColors(c1, c2, 13, 1.0);
        m_br[WallC].SetColors(c1, c2, 13, 1.0);
    } else {
        m_br[WallB].CopyFrom(plot);
        m_br[WallB].MakeDarker(0.1);
        m_br[WallC].CopyFrom(plot);
        m_br[WallC].MakeLighter(0.1);
    }
    // c1 changes only after WallB and WallC have used it, so the new value affects WallA and the
    // first WallB shade.
    if (bDark) {
        m_br[WallB].MakeLighter(0.015);
        c1.MakeLighter(0.12);
    } else {
        m_br[WallB].MakeDarker(0.015);
        c1.MakeDarker(0.12);
    }
    if (!bImage)
        m_br[WallA].SetColors(c1, c2, 14, 1.0);
    else
        m_br[WallA].CopyFrom(plot);
    // Each wall owns three consecutive slots, for the light, dark and darker shade.
    VIZOSeriesColors::DeriveShades(m_br[WallB], m_br[WallBShades], m_br[WallBShades + 1], m_br[WallBShades + 2]);
    VIZOSeriesColors::DeriveShades(m_br[WallC], m_br[WallCShades], m_br[WallCShades + 1], m_br[WallCShades + 2]);
    VIZOSeriesColors::DeriveShades(m_br[WallA], m_br[WallAShades], m_br[WallAShades + 1], m_br[WallAShades + 2]);
    // Replaces the light shade just derived for WallB and WallC; their two darker shades stay.
    // WallA keeps all three, with the light one toned down at the end.
    if (!bImage) {
        m_br[WallBShades].SetColor(c1);
        m_br[WallCShades].SetColor(c2);
    } else {
        m_br[WallBShades].CopyFrom(plot);
        m_br[WallCShades].CopyFrom(plot);
    }
    m_br[WallBShades].MakeLighter(0.1);
    m_br[WallCShades].MakeLighter(0.1);
    m_br[WallAShades].MakeDarker(0.07);
}

int CVizoChartColorScheme::GetSeriesBrushes(VIZOChartSeriesBrushes& brushes, int nColorIndex, int nGradientType)
{
    // A flat theme overrides the caller's gradient type with 0.
    return m_SeriesColors.FillBrushes(brushes, nColorIndex, m_bFlat ? 0 : nGradientType);
}

// Changes the sets now in the list and leaves m_SeriesBase alone. Variants made later copy a set
// from the list and so take over the opacity.
void CVizoChartColorScheme::SetSeriesOpacity(double dblOpacity)
{
    for (int i = 0; i < m_SeriesColors.GetSize(); i++) {
        VIZOSeriesColors* pEntry = m_SeriesColors.GetAt(i);
        // Slots skipped by GetColors may still be null.
        if (pEntry == nullptr) continue;
        for (int r : {0, 2, 3, 4, 5}) pEntry->m_br[r].SetColors(pEntry->m_br[r].GetColor(), pEntry->m_br[r].GetGradientColor(),
                                                                 pEntry->m_br[r].GetGradientType(), dblOpacity);
    }
    m_dblSeriesOpacity = dblOpacity;
}
