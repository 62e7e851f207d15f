// How a category fits its panels side by side, free of windows: which
// width step each panel takes, where it goes, when the scroll buttons show
// and how far a scroll step moves. The category feeds it its panels' width
// lists and applies the answers.
#pragma once

#include <functional>
#include <vector>

namespace VizoRibbonCategoryLayout {

struct Panel {
    // Widths per collapse step, widest first, margins included; the last
    // one is the collapsed form unless the panel never collapses.
    std::vector<int> widths;
    int index = 0;
    // Hidden by itself or by the user's customisation: takes no room.
    bool hidden = false;
    bool alwaysCollapsed = false;
    bool neverCollapse = false;
    // Set by the fitting: the panel shows as its collapsed button.
    bool forceCollapse = false;
    // Placement: left == right means not shown.
    int left = 0;
    int right = 0;

    int Last() const { return widths.empty() ? 0 : static_cast<int>(widths.size()) - 1; }
    int Width() const;
    int StepsLeft() const { return static_cast<int>(widths.size()) - index - 1; }
    int MinWidth() const { return widths.empty() ? 0 : widths.back(); }
    void ShrinkToMinimum();
};

// Sum of the panels' narrowest widths and the gaps after them.
int MinWidth(const std::vector<Panel>& panels, int spacing);

// Adds up the current widths (and gaps) of the panels that take room and
// refreshes each one's collapse mark; FALSE once the sum passes the width.
bool FitsInWidth(std::vector<Panel>& panels, int width, int spacing);

// Every panel back to its widest step.
void ResetSteps(std::vector<Panel>& panels);

// Chooses a step for every panel so that they fit the width: all collapsed
// when the width is not above the minimum; else the collapse order when one
// is given (an index narrows that panel one step, an index followed by -1
// collapses it), and when that fails or none is given, the panel with the
// most steps left narrows first (the later one on a tie).
void Reduce(std::vector<Panel>& panels, int width, int minWidth, int spacing, const std::vector<int>& collapseOrder);

struct Placement {
    bool moreAfterEnd = false;
};

// Gives the panel at order[i] its place (left, right) and answers the right
// edge it actually took; the default takes what it was given.
using RepositionFn = std::function<int(int nPanel, int left, int right)>;

// Places the panels left to right from rectLeft - offset, in the order
// given (panel indexes), a gap after each. Panels outside the visible span
// (left, right) are emptied; moreAfterEnd tells the panels run past it.
Placement Place(std::vector<Panel>& panels, const std::vector<int>& order, int rectLeft, int rectRight, int offset,
                int spacing, int minWidth, const RepositionFn& reposition = {});

struct ScrollButtons {
    // Spans along the scroll axis; first == second means not shown.
    int startFirst = 0, startSecond = 0;
    int endFirst = 0, endSecond = 0;
    bool StartShown() const { return startSecond > startFirst; }
    bool EndShown() const { return endSecond > endFirst; }
};

// The start button shows while the panels are scrolled, the end button
// while they run past the end; each takes size pixels off its edge.
ScrollButtons UpdateScrollButtons(int first, int second, int offset, bool moreAfterEnd, bool enabled, int size);

// One horizontal scroll step (0 pixels: the default 50); the offset never
// goes below 0. Answers the new offset.
int ScrollHorz(int offset, bool towardStart, int pixels);

// One vertical step, kept within 0 .. contentHeight - visibleHeight.
int ScrollVert(int offset, bool towardStart, int pixels, int contentHeight, int visibleHeight);

constexpr int kDefaultScrollStep = 50;

} // namespace VizoRibbonCategoryLayout
