// Seven-segment digits: size choice and scale per back end, segments lit per
// character, the dot's square, the preferred size.
#include "RecordingGraphicsManager.h"
#include "Exception.h"
#include "VizoDigit8.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The set is shared by the tests below and keeps state: GetDigitRect chooses a size and stores its
// scale here, so a test calls it before reading GetCurrentDigit or m_dblScale.
CVizoDigit8& Digits()
{
    static CVizoDigit8 d;
    static bool made = false;
    // A set has no digits until Create has run; the last test shows an uncreated set answering 0 x
    // 0 and throwing from GetDigitRect.
    if (!made) {
        d.Create();
        made = true;
    }
    return d;
}

} // namespace

TEST(DigitTest, BoundsOfEverySizeInBothLists)
{
    const double w[5] = {6, 10, 15, 25, 35}, h[5] = {11, 18, 27, 45, 63};
    for (int kind : {1, 2})
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " size " << i);
            const CVizoRect r = Digits().GetDigit(kind, i).GetRect(FALSE);
            EXPECT_EQ(r, CVizoRect(0, 0, w[i], h[i]));
        }
    // The dot's room differs between the lists: at the largest size it is 46 - 35 = 11 units for
    // kind 1 and 49 - 35 = 14 for kind 2.
    EXPECT_EQ(Digits().GetDigit(1, 4).GetRect(TRUE).right, 46);
    EXPECT_EQ(Digits().GetDigit(2, 4).GetRect(TRUE).right, 49);
}

TEST(DigitTest, CellPicksTheLargestSizeThatFits)
{
    const struct {
        int kind;
        CVizoRect cell;
        BOOL dot;
        int size;
        double scale;
        // A null rectangle skips the comparison of the exact place and leaves the checks of extent
        // and centre. For the 20 x 30 cell and size 2 (15 x 27) the margins are (20 - 15) / 2 =
        // 2.5 and (30 - 27) / 2 = 1.5.
        CVizoRect digit;
    } cases[] = {
        // Middle GDI sizes stay pixel for pixel, centred.
        {1, {0, 0, 20, 30}, FALSE, 2, 1.0, {2.5, 1.5, 17.5, 28.5}},
        {1, {0, 0, 100, 100}, FALSE, 4, 100.0 / 63, {0, 0, 0, 0}},
        {2, {0, 0, 20, 30}, FALSE, 2, 30.0 / 27, {0, 0, 0, 0}},
        {1, {0, 0, 3, 5}, FALSE, 0, 5.0 / 11, {0, 0, 0, 0}},
        {2, {0, 0, 3, 5}, FALSE, 0, 5.0 / 11, {0, 0, 0, 0}},
        // The dot's room counts: 20 wide fits size 1 (13 wide), not size 2 (20).
        {1, {10, 10, 29, 40}, TRUE, 1, 1.0, {13, 16, 26, 34}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " cell " << c.cell.Width() << "x" << c.cell.Height());
        CVizoRect r;
        Digits().GetDigitRect(r, c.kind, c.cell, c.dot);
        EXPECT_EQ(Digits().GetCurrentDigit(), c.size);
        // Where the digit is scaled, the tighter ratio wins: size 4 is 35 x 63, so a 100 x 100
        // cell gives 100 / 35 = 2.86 and 100 / 63 = 1.59, and the height decides.
        EXPECT_NEAR(Digits().GetDigit(c.kind, c.size).m_dblScale, c.scale, 1e-9);
        const CVizoRect b = Digits().GetDigit(c.kind, c.size).GetRect(c.dot);
        EXPECT_NEAR(r.Width(), b.Width() * c.scale, 1e-9);
        EXPECT_NEAR(r.Height(), b.Height() * c.scale, 1e-9);
        EXPECT_NEAR(r.CenterPoint().x, c.cell.CenterPoint().x, 1e-9);
        EXPECT_NEAR(r.CenterPoint().y, c.cell.CenterPoint().y, 1e-9);
        if (!c.digit.IsRectNull())
            EXPECT_EQ(r, c.digit);
    }
}

TEST(DigitTest, CharactersLightTheirSegmentsOnBothBackEnds)
{
    const struct {
        wchar_t ch;
        int lit;
    } cases[] = {{L'8', 7}, {L'-', 1}, {L'1', 2}, {L' ', 0}, {L'+', 0}, {L'E', 5}, {L'e', 5}, {L'r', 2}, {L'x', 0}};
    for (int kind : {1, 2})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " char " << static_cast<char>(c.ch));
            CRecordingGraphicsManager gm(kind, kind == 1 ? 0 : 63);
            CVizoRect r;
            Digits().GetDigitRect(r, &gm, CVizoRect(0, 0, 20, 30), FALSE);
            Digits().DrawChar(&gm, CVizoBrush(CVizoColor(1.0, 0.0, 0.0)), c.ch, r);
            // The two equal counts together mean one filled shape per lit segment and no other
            // recorded call.
            EXPECT_EQ(static_cast<int>(gm.calls.size()), c.lit);
            EXPECT_EQ(static_cast<int>(gm.Ops("FillGeometry").size()), c.lit);
        }
    // "1" lights the two right-hand segments: all their points lie right of the middle.
    CRecordingGraphicsManager gm(2);
    CVizoRect r;
    Digits().GetDigitRect(r, &gm, CVizoRect(0, 0, 20, 30), FALSE);
    Digits().DrawChar(&gm, CVizoBrush(CVizoColor(1.0, 0.0, 0.0)), L'1', r);
    // An empty recording would pass this loop; the table above already requires two shapes for "1"
    // in the same cell.
    for (const RecordedCall& call : gm.calls)
        for (const CVizoPoint& pt : call.points)
            EXPECT_GT(pt.x, r.CenterPoint().x);
}

TEST(DigitTest, SmallestGdiSizeDrawsOneUnitLines)
{
    CRecordingGraphicsManager gm(1, 0);
    CVizoRect r;
    // The cell is exactly as large as size 0, so the scale is 1 and the recorded points are design
    // coordinates.
    Digits().GetDigitRect(r, &gm, CVizoRect(0, 0, 6, 11), FALSE);
    ASSERT_EQ(Digits().GetCurrentDigit(), 0);
    Digits().DrawChar(&gm, CVizoBrush(CVizoColor(0.0, 0.0, 0.0)), L'8', r);
    const auto lines = gm.Ops("DrawLine");
    // Must stop on a mismatch, because lines[0] is read below.
    ASSERT_EQ(lines.size(), 7u);
    for (const RecordedCall& c : lines)
        EXPECT_EQ(c.lineWidth, 1.0);
    // Upper left: (0,4)-(0,0) at scale 1.
    EXPECT_EQ(lines[0].points[0].y, 4);
    EXPECT_EQ(lines[0].points[1].y, 0);
}

TEST(DigitTest, DotSitsAtItsDesignPlace)
{
    for (int kind : {1, 2}) {
        CRecordingGraphicsManager gm(kind, kind == 1 ? 0 : 63);
        CVizoRect r;
        // The rectangle includes the dot's room, which is why the dot's right edge has to meet
        // r.right.
        Digits().GetDigitRect(r, &gm, CVizoRect(0, 0, 25, 30), TRUE);
        const auto& d = Digits().GetDigit(kind, Digits().GetCurrentDigit());
        Digits().DrawDot(&gm, CVizoBrush(CVizoColor(0.0, 0.0, 0.0)), r);
        ASSERT_EQ(gm.Ops("FillRectangle").size(), 1u);
        const CVizoRect dot = gm.Ops("FillRectangle")[0].rect;
        EXPECT_NEAR(dot.right, r.right, 1e-9);
        EXPECT_NEAR(dot.left, r.left + d.m_dblDotLeft * d.m_dblScale, 1e-9);
    }
    // A tiny digit still gets a one-unit dot.
    CVizoRect tiny(0, 0, 0.5, 0.5);
    EXPECT_EQ(Digits().GetDotRect(2, tiny).Width(), 1.0);
}

TEST(DigitTest, PreferredSize)
{
    // 12 x 22 is size 0 (6 x 11) times 2, and 10.5 x 19.25 is the same size times 1.75. With the
    // dot that size is 9 wide, which gives 18 and 15.75.
    EXPECT_EQ(Digits().GetDigitSize(1, FALSE), CVizoSize(12, 22));
    EXPECT_EQ(Digits().GetDigitSize(2, FALSE), CVizoSize(10.5, 19.25));
    EXPECT_EQ(Digits().GetDigitSize(1, TRUE), CVizoSize(18, 22));
    EXPECT_EQ(Digits().GetDigitSize(2, TRUE), CVizoSize(15.75, 19.25));
    CVizoDigit8 empty;
    EXPECT_EQ(empty.GetDigitSize(2, FALSE), CVizoSize(0, 0));
    CVizoRect r;
    bool thrown = false;
    try {
        empty.GetDigitRect(r, 2, CVizoRect(0, 0, 10, 10), FALSE);
    } catch (CInvalidArgException* e) {
        thrown = true;
        // MFC exceptions are thrown by pointer, and whoever catches one releases it with Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}
