/*
 * Fills the brushes of circular and linear gauges for a numbered theme. Themes 0 to 4 come from
 * the constant tables, which FillTheme walks row by row, handing each colour pair to Apply. Theme
 * 5 passes the colour object to the active visual manager instead, and m_bIsVisualManagerTheme
 * records that choice. Other numbers load no colours.
 */
#include "VizoColorSets.h"
#include "VizoVisualManager.h"

// Defined here: theme 5 asks the active manager.
namespace {

struct GaugeBrushColours {
    COLORREF clr1;
    COLORREF clr2;  // CLR_NONE: solid
    int nGradient;
};

// Works as a marker because RGB() leaves the top byte zero, so no colour in the tables can equal
// CLR_NONE.
constexpr COLORREF kSolid = CLR_NONE;

// Sets an opaque solid or two-colour brush. The gradient number is read only for two colours, so
// the 0 in solid entries has no effect.
void Apply(CVizoBrush& br, const GaugeBrushColours& colours)
{
    if (colours.clr2 == kSolid)
        br.SetColor(CVizoColor(colours.clr1, 1.0));
    else
        br.SetColors(CVizoColor(colours.clr1, 1.0), CVizoColor(colours.clr2, 1.0), colours.nGradient);
}

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Brush position, then themes 0-4.
struct GaugeThemeRow {
    // Index passed to Brush() of the colour class being filled. The two classes have separate
    // tables, so a row must not be moved between them unchecked.
    int nBrush;
    GaugeBrushColours themes[5];
};

// Indexes 2, 3 and 6 have no row, so FillTheme does not touch them. As an example, theme 2 at
// index 5 runs from RGB(205, 133, 63) to RGB(250, 250, 210) with gradient 3.
constexpr GaugeThemeRow kCircularThemes[] = {
    {0, {{RGB(0, 191, 255), kSolid, 0}, {RGB(128, 128, 128), kSolid, 0}, {RGB(139, 69, 19), kSolid, 0},
         {RGB(250, 235, 215), kSolid, 0}, {RGB(205, 92, 92), kSolid, 0}}},
    {1, {{RGB(112, 128, 144), kSolid, 0}, {RGB(169, 169, 169), kSolid, 0}, {RGB(128, 0, 0), kSolid, 0},
         {RGB(169, 169, 169), kSolid, 0}, {RGB(139, 0, 0), kSolid, 0}}},
    {4, {{RGB(112, 128, 144), kSolid, 0}, {RGB(128, 128, 128), kSolid, 0}, {RGB(139, 0, 0), kSolid, 0},
         {RGB(250, 235, 215), kSolid, 0}, {RGB(128, 128, 128), kSolid, 0}}},
    {5, {{RGB(112, 128, 144), kWhite, 3}, {RGB(105, 105, 105), kWhite, 3}, {RGB(205, 133, 63), RGB(250, 250, 210), 3},
         {RGB(0, 0, 0), RGB(211, 211, 211), 3}, {RGB(105, 105, 105), kWhite, 3}}},
    {7, {{RGB(176, 196, 222), kSolid, 0}, {RGB(128, 128, 128), kSolid, 0}, {RGB(184, 134, 11), kSolid, 0},
         {RGB(169, 169, 169), kSolid, 0}, {RGB(128, 128, 128), kSolid, 0}}},
    {8, {{RGB(176, 196, 222), kWhite, 3}, {RGB(192, 192, 192), kWhite, 3}, {RGB(245, 222, 179), kWhite, 3},
         {RGB(47, 79, 79), kSolid, 0}, {RGB(255, 250, 240), kSolid, 0}}},
    {9, {{RGB(176, 196, 222), kWhite, 7}, {RGB(192, 192, 192), kWhite, 7}, {RGB(222, 184, 135), kWhite, 7},
         {RGB(169, 169, 169), kWhite, 7}, {RGB(211, 211, 211), kWhite, 7}}},
    {10, {{RGB(176, 196, 222), kSolid, 0}, {RGB(192, 192, 192), kSolid, 0}, {RGB(222, 184, 135), kSolid, 0},
          {RGB(169, 169, 169), kSolid, 0}, {RGB(128, 128, 128), kSolid, 0}}},
    {11, {{RGB(112, 128, 144), kWhite, 12}, {RGB(211, 211, 211), kWhite, 12}, {RGB(184, 134, 11), RGB(245, 222, 179), 12},
          {RGB(169, 169, 169), kSolid, 0}, {RGB(211, 211, 211), kWhite, 12}}},
    {12, {{RGB(112, 128, 144), kSolid, 0}, {RGB(128, 128, 128), kSolid, 0}, {RGB(184, 134, 11), kSolid, 0},
          {RGB(250, 235, 215), kSolid, 0}, {RGB(128, 128, 128), kSolid, 0}}},
};

// Only indexes 2 and 3 are left out here. Theme 0 at index 5 is a solid colour, where the circular
// table has a gradient to white.
constexpr GaugeThemeRow kLinearThemes[] = {
    {0, {{RGB(0, 191, 255), kSolid, 0}, {RGB(128, 128, 128), kSolid, 0}, {RGB(139, 69, 19), kSolid, 0},
         {RGB(250, 235, 215), kSolid, 0}, {RGB(205, 92, 92), kSolid, 0}}},
    {1, {{RGB(112, 128, 144), kSolid, 0}, {RGB(169, 169, 169), kSolid, 0}, {RGB(128, 0, 0), kSolid, 0},
         {RGB(169, 169, 169), kSolid, 0}, {RGB(139, 0, 0), kSolid, 0}}},
    {4, {{RGB(112, 128, 144), kSolid, 0}, {RGB(128, 128, 128), kSolid, 0}, {RGB(139, 0, 0), kSolid, 0},
         {RGB(250, 235, 215), kSolid, 0}, {RGB(128, 128, 128), kSolid, 0}}},
    {5, {{RGB(228, 234, 243), kSolid, 0}, {RGB(211, 211, 211), kWhite, 3}, {RGB(238, 232, 170), RGB(250, 250, 210), 3},
         {RGB(0, 0, 0), RGB(211, 211, 211), 3}, {RGB(230, 230, 250), kWhite, 3}}},
    {6, {{RGB(187, 202, 224), kSolid, 0}, {RGB(192, 192, 192), kSolid, 0}, {RGB(218, 165, 32), kSolid, 0},
         {RGB(169, 169, 169), kSolid, 0}, {RGB(211, 211, 211), kSolid, 0}}},
    {7, {{RGB(201, 214, 232), RGB(228, 234, 243), 3}, {RGB(220, 220, 220), kWhite, 3}, {RGB(245, 222, 179), kWhite, 3},
         {RGB(47, 79, 79), kSolid, 0}, {RGB(255, 250, 240), kSolid, 0}}},
    {8, {{RGB(201, 214, 232), kWhite, 12}, {RGB(211, 211, 211), kWhite, 12}, {RGB(218, 165, 32), RGB(245, 222, 179), 12},
         {RGB(169, 169, 169), kSolid, 0}, {RGB(211, 211, 211), kWhite, 12}}},
    {9, {{RGB(112, 128, 144), kSolid, 0}, {RGB(128, 128, 128), kSolid, 0}, {RGB(218, 165, 32), kSolid, 0},
         {RGB(250, 235, 215), kSolid, 0}, {RGB(128, 128, 128), kSolid, 0}}},
};

// The row count is deduced from the table, so rows can be added without other changes. uTheme must
// be below 5, the size of each row's themes array; both callers test this first.
template <typename Colors, size_t N>
void FillTheme(Colors& colors, const GaugeThemeRow (&rows)[N], unsigned int uTheme)
{
    for (const GaugeThemeRow& row : rows)
        Apply(colors.Brush(row.nBrush), row.themes[uTheme]);
}

} // namespace

void CVizoCircularGaugeColors::SetTheme(int nTheme)
{
    // Cleared before the theme is chosen, so a manager that sets this brush in theme 5 is not
    // undone. It is also cleared for an unknown theme number.
    m_brFrameBrushInv.Clear();
    m_bIsVisualManagerTheme = FALSE;
    // A negative number turns into a huge unsigned one, -1 into 4294967295, so it fails both tests
    // below and loads nothing.
    const unsigned int uTheme = static_cast<unsigned int>(nTheme);
    if (uTheme < 5) {
        FillTheme(*this, kCircularThemes, uTheme);
    } else if (uTheme == 5) {
        CVizoVisualManager::GetActive()->GetCircularGaugeColors(*this);
        // Set after the manager has filled the object, so the flag ends up TRUE whatever that call
        // did to it.
        m_bIsVisualManagerTheme = TRUE;
    }
}

// Works like the circular version, but clears no brush first. An unknown theme number therefore
// changes only the flag, which becomes FALSE, and the previous colours stay.
void CVizoLinearGaugeColors::SetTheme(int nTheme)
{
    m_bIsVisualManagerTheme = FALSE;
    const unsigned int uTheme = static_cast<unsigned int>(nTheme);
    if (uTheme < 5) {
        FillTheme(*this, kLinearThemes, uTheme);
    } else if (uTheme == 5) {
        CVizoVisualManager::GetActive()->GetLinearGaugeColors(*this);
        m_bIsVisualManagerTheme = TRUE;
    }
}
