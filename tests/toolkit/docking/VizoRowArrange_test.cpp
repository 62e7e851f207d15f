// The window-free arrangement of a dock bar row: spans never overlap nor
// stick out; a short row shrinks bars from the end through their own
// stretch rule; auto-hide toolbars line up by group.
#include "VizoRowArrange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Bars that may shrink down to a minimum length each.
struct RowArrangeBars {
    std::vector<int> minimum;
    VizoRowStretchFn Stretch(std::vector<VizoRowSpan>& spans)
    {
        return [this, &spans](size_t i, int nDelta) {
            const int nRoom = std::max(0, spans[i].nLength - minimum[i]);
            return nDelta < 0 ? -std::min(-nDelta, nRoom) : 0;
        };
    }
};

void RowArrangeExpectSane(const std::vector<VizoRowSpan>& spans, int nRowLength)
{
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_GE(spans[i].nStart, 0) << i;
        if (i + 1 < spans.size())
            EXPECT_LE(spans[i].nStart + spans[i].nLength, spans[i + 1].nStart) << i;
    }
    if (!spans.empty() && VizoRowAvailableLength(nRowLength, spans) >= 0)
        EXPECT_LE(spans.back().nStart + spans.back().nLength, nRowLength);
}

} // namespace

TEST(RowArrange, OverlapsArePushedApartAndKeptInsideTheRow)
{
    struct Case {
        const char* name;
        std::vector<VizoRowSpan> spans;
        int nRow;
        int nMoved;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {"one bar goes to the start", {{40, 30}}, 100, 0, {0}},
        {"overlap pushed forward", {{0, 30}, {20, 30}}, 100, -1, {0, 30}},
        {"moved bar pushes both ways", {{0, 30}, {25, 30}, {40, 30}}, 100, 1, {0, 30, 60}},
        {"overhang at the end shifts back", {{10, 30}, {80, 30}}, 100, -1, {10, 70}},
        {"before the start shifts forward", {{-10, 30}, {40, 30}}, 100, -1, {0, 40}},
    };
    for (const Case& c : cases) {
        std::vector<VizoRowSpan> spans = c.spans;
        RowArrangeBars bars{std::vector<int>(spans.size(), 10)};
        VizoRowArrange(spans, c.nRow, c.nMoved, bars.Stretch(spans));
        std::vector<int> starts;
        for (const VizoRowSpan& s : spans)
            starts.push_back(s.nStart);
        EXPECT_EQ(starts, c.starts) << c.name;
        RowArrangeExpectSane(spans, c.nRow);
    }
}

TEST(RowArrange, ShortRowShrinksBarsFromTheEnd)
{
    // 3 bars of 40 in a row of 100: 20 too long; the last gives what it can.
    std::vector<VizoRowSpan> spans = {{0, 40}, {40, 40}, {80, 40}};
    RowArrangeBars bars{{30, 30, 30}};
    VizoRowArrange(spans, 100, -1, bars.Stretch(spans));
    EXPECT_EQ(spans[2].nLength, 30);
    EXPECT_EQ(spans[1].nLength, 30);
    EXPECT_EQ(spans[0].nLength, 40);
    EXPECT_EQ(VizoRowAvailableLength(100, spans), 0);
    RowArrangeExpectSane(spans, 100);
    // Bars that cannot shrink stay packed from the start.
    std::vector<VizoRowSpan> stiff = {{0, 60}, {60, 60}};
    RowArrangeBars none{{60, 60}};
    VizoRowArrange(stiff, 100, -1, none.Stretch(stiff));
    EXPECT_EQ(stiff[0].nStart, 0);
    EXPECT_EQ(stiff[1].nStart, 60);
}

TEST(RowArrange, AutoHideToolbarsLineUpByGroup)
{
    // Two groups: (a) and (b, c); b and c overlap by the border width.
    std::vector<VizoRowSpan> spans = {{0, 20}, {0, 30}, {0, 30}};
    VizoRowArrangeInLine(spans, 4, 14, {true, true, false}, {0, 0, 1});
    EXPECT_EQ(spans[0].nStart, 4);
    EXPECT_EQ(spans[1].nStart, 4 + 20 + 14);
    EXPECT_EQ(spans[2].nStart, 4 + 20 + 14 + 30 - 1);
}

TEST(RowArrange, MovesAreLimitedToTheRoomLeft)
{
    const std::vector<VizoRowSpan> spans = {{0, 30}, {40, 30}};
    EXPECT_EQ(VizoRowLimitMove(spans, 100, 1, 50), 30);
    EXPECT_EQ(VizoRowLimitMove(spans, 100, 1, -50), -10);
    EXPECT_EQ(VizoRowLimitMove(spans, 100, 0, -5), 0);
    EXPECT_EQ(VizoRowLimitMove(spans, 100, 5, 5), 0);
}

namespace {

// Bars with a minimum and a full length: they shrink to the first and
// grow back to the second, as toolbars do.
struct RowArrangeElasticBars {
    std::vector<int> minimum;
    std::vector<int> full;
    VizoRowStretchFn Stretch(std::vector<VizoRowSpan>& spans)
    {
        return [this, &spans](size_t i, int nDelta) {
            const size_t n = static_cast<size_t>(spans[i].nTag);
            if (nDelta < 0)
                return -std::min(-nDelta, std::max(0, spans[i].nLength - minimum[n]));
            return std::min(nDelta, std::max(0, full[n] - spans[i].nLength));
        };
    }
};

std::vector<int> RowArrangeTags(const std::vector<VizoRowSpan>& spans)
{
    std::vector<int> tags;
    for (const VizoRowSpan& s : spans)
        tags.push_back(s.nTag);
    return tags;
}

} // namespace

TEST(RowArrange, DraggedBarPushesANeighbourUntilItPassesItsMiddleThenTheySwap)
{
    struct Case {
        const char* name;
        size_t nIndex;
        int nDelta;
        bool bResolve;
        std::vector<int> tags;
        std::vector<int> starts;
        size_t nNewIndex;
    };
    // Bars a (0) and b (1), 40 long, at 60 and 110 in a row of 200.
    const Case cases[] = {
        {"short move pushes", 0, 20, true, {0, 1}, {80, 120}, 0},
        {"past the middle swaps", 0, 40, true, {1, 0}, {60, 100}, 1},
        {"without resolving it only pushes", 0, 40, false, {0, 1}, {100, 140}, 0},
        {"backwards past the middle swaps", 1, -40, true, {1, 0}, {70, 110}, 0},
        {"the room left limits the move", 1, 500, true, {0, 1}, {60, 160}, 1},
    };
    for (const Case& c : cases) {
        std::vector<VizoRowSpan> spans = {{60, 40, 0}, {110, 40, 1}};
        RowArrangeElasticBars bars{{20, 20}, {40, 40}};
        const size_t nNew = VizoRowMoveSpan(spans, 200, c.nIndex, c.nDelta, c.bResolve, bars.Stretch(spans));
        EXPECT_EQ(RowArrangeTags(spans), c.tags) << c.name;
        std::vector<int> starts;
        for (const VizoRowSpan& s : spans)
            starts.push_back(s.nStart);
        EXPECT_EQ(starts, c.starts) << c.name;
        EXPECT_EQ(nNew, c.nNewIndex) << c.name;
        RowArrangeExpectSane(spans, 200);
    }
}

// A row that gets shorter squeezes its bars from the end; lengthened
// again, they grow back in order and return to where they stood.
TEST(RowArrange, ShortenedRowSqueezesFromTheEndAndLengthenedRowGivesItBack)
{
    std::vector<VizoRowSpan> spans = {{0, 100, 0}, {100, 100, 1}, {200, 100, 2}};
    const std::vector<int> recorded = {0, 100, 200};
    RowArrangeElasticBars bars{{40, 40, 40}, {100, 100, 100}};

    VizoRowStretchTo(spans, recorded, 250, false, bars.Stretch(spans));
    EXPECT_EQ(spans[2].nLength, 50);
    EXPECT_EQ(spans[1].nLength, 100);
    RowArrangeExpectSane(spans, 250);

    VizoRowStretchTo(spans, recorded, 180, false, bars.Stretch(spans));
    EXPECT_EQ(spans[2].nLength, 40);
    EXPECT_EQ(spans[1].nLength, 40);
    EXPECT_EQ(spans[0].nLength, 100);
    RowArrangeExpectSane(spans, 180);

    VizoRowStretchTo(spans, recorded, 300, true, bars.Stretch(spans));
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i].nLength, 100) << i;
        EXPECT_EQ(spans[i].nStart, recorded[i]) << i;
    }

    // A longer row than ever: the bars keep their full length and places.
    VizoRowStretchTo(spans, recorded, 400, true, bars.Stretch(spans));
    EXPECT_EQ(spans[2].nStart, 200);
    EXPECT_EQ(spans[2].nLength, 100);
}

// Bars pushed aside come back towards where they stood when the bar that
// pushed them leaves room, by at most the room given, never overlapping a
// neighbour nor leaving the row; bars without a recorded place and the
// kept bar stay.
TEST(RowArrange, PushedBarsComeBackTowardsTheirRecordedPlaces)
{
    struct Case {
        const char* name;
        std::vector<VizoRowSpan> spans; // tags index the recorded starts
        std::vector<int> recorded;
        int nLimit;
        size_t nKeep;
        std::vector<int> starts;
    };
    const size_t kNone = static_cast<size_t>(-1);
    const Case cases[] = {
        {"all the way back", {{0, 40, 0}, {100, 40, 1}}, {0, 60}, 1000, kNone, {0, 60}},
        {"by at most the limit", {{0, 40, 0}, {100, 40, 1}}, {0, 60}, 15, kNone, {0, 85}},
        {"stops at the bar before it", {{0, 70, 0}, {100, 40, 1}}, {0, 60}, 1000, kNone, {0, 70}},
        {"pushed towards the start comes forward", {{20, 40, 0}, {200, 40, 1}}, {90, 200}, 1000, kNone, {90, 200}},
        {"forward stops at the bar after it", {{20, 40, 0}, {80, 40, 1}}, {90, 80}, 1000, kNone, {40, 80}},
        {"kept inside the row", {{0, 40, 0}, {100, 40, 1}}, {0, 290}, 1000, kNone, {0, 260}},
        {"no record stays", {{0, 40, 0}, {100, 40, 1}}, {0, -1}, 1000, kNone, {0, 100}},
        {"the kept bar stays", {{0, 40, 0}, {100, 40, 1}}, {0, 60}, 1000, 1, {0, 100}},
        {"a chain comes back in order", {{0, 40, 0}, {100, 40, 1}, {140, 40, 2}}, {0, 50, 90}, 1000, kNone,
         {0, 50, 90}},
    };
    for (const Case& c : cases) {
        std::vector<VizoRowSpan> spans = c.spans;
        VizoRowPullBack(spans, c.recorded, 300, c.nLimit, c.nKeep);
        std::vector<int> starts;
        for (const VizoRowSpan& s : spans)
            starts.push_back(s.nStart);
        EXPECT_EQ(starts, c.starts) << c.name;
        RowArrangeExpectSane(spans, 300);
    }
}

// A bar dragged into a neighbour pushes it; dragged back, the neighbour
// follows it home step by step, and no further.
TEST(RowArrange, DraggedBarLetsThePushedNeighbourFollowItBack)
{
    std::vector<VizoRowSpan> spans = {{0, 40, 0}, {60, 40, 1}};
    const std::vector<int> recorded = {0, 60};
    RowArrangeElasticBars bars{{20, 20}, {40, 40}};
    VizoRowMoveSpan(spans, 300, 0, 30, true, bars.Stretch(spans), &recorded); // short of b's middle
    EXPECT_EQ(spans[1].nStart, 70) << "pushed";
    VizoRowMoveSpan(spans, 300, 0, -5, true, bars.Stretch(spans), &recorded);
    EXPECT_EQ(spans[0].nStart, 25);
    EXPECT_EQ(spans[1].nStart, 65) << "followed by the move";
    VizoRowMoveSpan(spans, 300, 0, -25, true, bars.Stretch(spans), &recorded);
    EXPECT_EQ(spans[0].nStart, 0);
    EXPECT_EQ(spans[1].nStart, 60) << "home, not beyond";
    // Without the recorded places the neighbour stays where it was pushed.
    std::vector<VizoRowSpan> plain = {{0, 40, 0}, {60, 40, 1}};
    VizoRowMoveSpan(plain, 300, 0, 30, true, bars.Stretch(plain));
    VizoRowMoveSpan(plain, 300, 0, -30, true, bars.Stretch(plain));
    EXPECT_EQ(plain[1].nStart, 70);
}
