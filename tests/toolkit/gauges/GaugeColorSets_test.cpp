// Gauge colour sets: built-in themes, the visual manager's theme and the
// flat brush tags the visual descriptions read and write.
#include "VizoCircularProgressIndicatorColors.h"
#include "VizoColorIndicatorColors.h"
#include "VizoGaugeColors.h"
#include "VizoGaugeColorsXml.h"
#include "VizoGaugeLevelBarColors.h"
#include "VizoGaugeRangeColors.h"
#include "VizoGaugeScaleColors.h"
#include "VizoNumericIndicatorColors.h"
#include "VizoTextGaugeColors.h"
#include "VizoTagManager.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualScrollBarColorTheme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CVizoBrush Solid(int r, int g, int b)
{
    return CVizoBrush(CVizoColor(RGB(r, g, b), 1.0));
}

// Equal as written: reading rounds colours through bytes.
bool Same(const CVizoBrush& a, const CVizoBrush& b)
{
    // Comparing the written text makes two brushes equal when they would be stored alike, even if
    // their floating-point colours differ slightly.
    return CVizoTagManager::FormatBrush(a, TRUE) == CVizoTagManager::FormatBrush(b, TRUE);
}

// The tags of a written set, in the order written.
std::vector<std::wstring> TagsOf(const CString& text)
{
    std::vector<std::wstring> tags;
    const std::wstring s(static_cast<LPCTSTR>(text));
    // Counts open tags so that just the outermost names are kept: "<A><B></B></A><C></C>" gives A
    // and C. This relies on closed tags, which the written sets have.
    int depth = 0;
    for (size_t i = s.find(L'<'); i != std::wstring::npos; i = s.find(L'<', i + 1)) {
        const size_t end = s.find(L'>', i);
        const bool closing = s[i + 1] == L'/';
        if (closing)
            --depth;
        else if (depth++ == 0)
            tags.push_back(s.substr(i + 1, end - i - 1));
    }
    return tags;
}

class GaugeColorSetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The toolkit is started before the visual manager is touched, since theme 5 takes its
        // colours from the active manager.
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
    }
    // Removes the manager, so a test doesn't inherit the one made for the test before it.
    void TearDown() override { CVizoVisualManager::DestroyActive(FALSE); }
};

} // namespace

TEST_F(GaugeColorSetsTest, CircularThemesAndTheirFlag)
{
    const CVizoCircularGaugeColors theme0;
    EXPECT_TRUE(Same(theme0.m_brPointer, Solid(0, 191, 255)));
    // Brush(i) reaches the same members by position, in the order of kBrushes; the loops below
    // rely on that.
    EXPECT_TRUE(Same(theme0.Brush(0), theme0.m_brPointer)) << "positions follow the members";
    EXPECT_TRUE(Same(theme0.Brush(12), Solid(112, 128, 144)));
    EXPECT_TRUE(theme0.m_brScale.IsEmpty());
    EXPECT_FALSE(theme0.m_bIsVisualManagerTheme);

    CVizoCircularGaugeColors c;
    c.SetTheme(5);
    EXPECT_TRUE(c.m_bIsVisualManagerTheme);
    // Starts from a plain theme, so the flag can be set only by the assignment.
    CVizoCircularGaugeColors assigned(3);
    assigned = c;
    EXPECT_TRUE(assigned.m_bIsVisualManagerTheme) << "assignment copies the flag";

    // An unknown theme clears only the inverted frame and the flag.
    c.m_brFrameBrushInv = Solid(1, 2, 3);
    // Taken after the inverted frame is filled, so the loop compares the set just before the
    // unknown theme was applied.
    const CVizoCircularGaugeColors before = c;
    c.SetTheme(7);
    EXPECT_TRUE(c.m_brFrameBrushInv.IsEmpty());
    EXPECT_FALSE(c.m_bIsVisualManagerTheme);
    // Position 6 is the inverted frame, the one brush that an unknown theme clears; the others
    // must stay as theme 5 left them.
    for (int i = 0; i < CVizoCircularGaugeColors::BrushCount; ++i)
        if (i != 6)
            EXPECT_TRUE(Same(c.Brush(i), before.Brush(i))) << i;
    c.SetTheme(-1);
    EXPECT_TRUE(Same(c.m_brPointer, before.m_brPointer)) << "negative numbers are unknown too";
    c.SetTheme(2);
    EXPECT_TRUE(Same(c.m_brPointer, Solid(139, 69, 19)));

    CVizoLinearGaugeColors linear(4);
    EXPECT_TRUE(Same(linear.m_brFrameOutline, Solid(211, 211, 211)));
    linear.SetTheme(5);
    EXPECT_TRUE(linear.m_bIsVisualManagerTheme);

    // The progress set takes the manager's circular colours.
    const CVizoCircularProgressIndicatorColors progress;
    CVizoCircularGaugeColors vm;
    vm.SetTheme(5);
    // The progress fill comes from the pointer's outline, not from its fill.
    EXPECT_TRUE(Same(progress.m_brProgressFill, vm.m_brPointerOutline));
    EXPECT_TRUE(Same(progress.m_brLabel, vm.m_brText));
    EXPECT_TRUE(progress.m_brTrailingSign.IsEmpty());
}

TEST_F(GaugeColorSetsTest, ReadingATextBrushAloneChangesOnlyTheText)
{
    CString text;
    CVizoTagManager::WriteItem(text, CVizoTagManager::WriteBrush(_T("TEXT_BRUSH"), Solid(1, 2, 3), TRUE));
    CVizoCircularGaugeColors c;
    EXPECT_TRUE(ReadColors(text, c));
    const CVizoCircularGaugeColors theme0;
    // Position 4 is the text brush. The other tags are missing from the text, so those brushes
    // keep the theme 0 colours the set was built with.
    for (int i = 0; i < CVizoCircularGaugeColors::BrushCount; ++i)
        EXPECT_TRUE(Same(c.Brush(i), i == 4 ? Solid(1, 2, 3) : theme0.Brush(i))) << i;
    // Junk, repeats and nesting: TRUE, and only the first text brush counts.
    CVizoCircularGaugeColors d;
    // The bad type and opacity, the tag nested in its own name and the unclosed last tag must
    // neither fail the read nor disturb the pointer brush.
    EXPECT_TRUE(ReadColors(_T("<TEXT_BRUSH><TYPE>99</TYPE><OPACITY>-7</OPACITY></TEXT_BRUSH><TEXT_BRUSH>")
                           _T("<TEXT_BRUSH></TEXT_BRUSH></TEXT_BRUSH><CAP_BRUSH>"),
                           d));
    EXPECT_TRUE(Same(d.m_brPointer, theme0.m_brPointer));
}

TEST_F(GaugeColorSetsTest, EmptySetsWriteEveryTagInXmlOrder)
{
    CVizoGaugeScaleColors scale;
    CString text;
    WriteColors(text, scale);
    // An empty brush still writes its tag, so a reader can tell "empty" from "not given". The
    // minor tick marks come before the major ones.
    EXPECT_EQ(TagsOf(text), (std::vector<std::wstring>{L"FILL_BRUSH", L"FILL_OUTLINE", L"TEXT_BRUSH",
                                                        L"TICKMARK_MINOR_BRUSH", L"TICKMARK_MINOR_OUTLINE_BRUSH",
                                                        L"TICKMARK_MAJOR_BRUSH", L"TICKMARK_MAJOR_OUTLINE_BRUSH"}));
    // Each tick-mark brush comes back into its own member.
    scale.m_brTickmarkMinor = Solid(1, 0, 0);
    // One minor and one major brush get different colours, so a mix-up of the four similar tags
    // would show.
    scale.m_brTickmarkMajorOutline = Solid(0, 2, 0);
    text.Empty();
    WriteColors(text, scale);
    CVizoGaugeScaleColors back;
    ReadColors(text, back);
    EXPECT_TRUE(Same(back.m_brTickmarkMinor, Solid(1, 0, 0)));
    EXPECT_TRUE(Same(back.m_brTickmarkMajorOutline, Solid(0, 2, 0)));
    EXPECT_TRUE(back.m_brTickmarkMajor.IsEmpty());

    CVizoGaugeLevelBarColors bar;
    text.Empty();
    WriteColors(text, bar);
    EXPECT_EQ(TagsOf(text), (std::vector<std::wstring>{L"FILL_BRUSH", L"FILL_OUTLINE", L"VALUE_BRUSH"}));
    CVizoSwitchColors sw;
    text.Empty();
    WriteColors(text, sw);
    EXPECT_EQ(TagsOf(text).front(), L"FILL_BRUSH");
    CVizoSwitchColors swBack;
    // The default is removed first, so the colour expected below can come only from the text.
    swBack.Brush(CVizoSwitchColors::TrackBackground).Clear();
    ReadColors(text, swBack);
    EXPECT_TRUE(Same(swBack.Brush(CVizoSwitchColors::TrackBackground), Solid(245, 245, 245)));
}

TEST_F(GaugeColorSetsTest, NumericSeparatorMayFollowTheDigit)
{
    CVizoNumericIndicatorColors c(1);
    // A colour unlike the digit's, so the two ways of reading give different results.
    c.m_brSeparator = Solid(9, 9, 9);
    CString text;
    WriteColors(text, c, TRUE);
    // With the flag set the separator isn't written at all, since it is meant to follow the digit.
    EXPECT_EQ(text.Find(_T("SEPARATOR_BRUSH")), -1);
    CString full;
    WriteColors(full, c, FALSE);
    CVizoNumericIndicatorColors back(0);
    // The text does hold a separator, but the flag makes the reader ignore it and copy the digit
    // brush just read.
    ReadColors(full, back, TRUE);
    EXPECT_TRUE(Same(back.m_brSeparator, back.m_brDigit));
    // The digit colour of theme 1. The set was built with theme 0, so this shows that the digit
    // was read and not left alone.
    EXPECT_TRUE(Same(back.m_brDigit, Solid(47, 79, 79)));
    ReadColors(full, back, FALSE);
    EXPECT_TRUE(Same(back.m_brSeparator, Solid(9, 9, 9)));
}

// Written defaults of every set read back into an emptied set equal.
TEST_F(GaugeColorSetsTest, EverySetReadsBackWhatItWrote)
{
    // Takes both sets by value and the brushes as member pointers, so one body serves the
    // different types; the overloads of WriteColors and ReadColors are chosen by the type of the
    // set.
    auto roundTrip = [](auto set, auto empty, auto brushes) {
        CString text;
        WriteColors(text, set);
        ReadColors(text, empty);
        for (auto member : brushes)
            EXPECT_TRUE(Same((empty.*member), set.*member)) << static_cast<LPCTSTR>(text);
    };
    CVizoCircularGaugeColors circularEmpty(0);
    // Emptied so that a tag that is dropped or read into the wrong member leaves a visible
    // difference; otherwise a default could pass for a value read.
    for (int i = 0; i < CVizoCircularGaugeColors::BrushCount; ++i)
        circularEmpty.Brush(i).Clear();
    CVizoCircularGaugeColors circular(2);
    // The scale brush is empty in the default theme, and an empty brush would match the emptied
    // target even if it were not read.
    circular.m_brScale = Solid(5, 6, 7);
    roundTrip(circular, circularEmpty,
              std::vector<CVizoBrush CVizoCircularGaugeColors::*>(std::begin(CVizoCircularGaugeColors::kBrushes),
                                                                 std::end(CVizoCircularGaugeColors::kBrushes)));
    CVizoLinearGaugeColors linearEmpty(9);
    for (int i = 0; i < CVizoLinearGaugeColors::BrushCount; ++i)
        linearEmpty.Brush(i).Clear();
    roundTrip(CVizoLinearGaugeColors(3), linearEmpty,
              std::vector<CVizoBrush CVizoLinearGaugeColors::*>(std::begin(CVizoLinearGaugeColors::kBrushes),
                                                               std::end(CVizoLinearGaugeColors::kBrushes)));
    CVizoColorIndicatorColors indicatorEmpty;
    indicatorEmpty.m_brFill.Clear();
    indicatorEmpty.m_brFillOutline.Clear();
    roundTrip(CVizoColorIndicatorColors(), indicatorEmpty,
              std::vector<CVizoBrush CVizoColorIndicatorColors::*>{&CVizoColorIndicatorColors::m_brFill,
                                                                  &CVizoColorIndicatorColors::m_brFillOutline});
    CVizoGaugeColors pointerEmpty;
    pointerEmpty.m_brFill.Clear();
    roundTrip(CVizoGaugeColors(), pointerEmpty,
              std::vector<CVizoBrush CVizoGaugeColors::*>{&CVizoGaugeColors::m_brFill, &CVizoGaugeColors::m_brFillOutline});

    // The static elements' tags.
    CVizoGaugeColors back;
    CString text;
    CVizoGaugeColors red;
    red.m_brFill = Solid(255, 0, 0);
    // Static elements use their own pair of functions, with BACK_BRUSH among the tags, although
    // the set is the same type as the pointer's.
    WriteStaticElementColors(text, red);
    EXPECT_NE(text.Find(_T("BACK_BRUSH")), -1);
    ReadStaticElementColors(text, back);
    EXPECT_TRUE(Same(back.m_brFill, Solid(255, 0, 0)));
}

// The scroll-bar theme keeps four of its nine brushes: the track, its
// border, the buttons at rest and pressed; the hot brush is not written.
TEST_F(GaugeColorSetsTest, ScrollBarThemeKeepsItsFourBrushesUnderTheirTags)
{
    CVizoVisualScrollBarColorTheme theme;
    theme.m_brFace = Solid(1, 2, 3);
    theme.m_brBorder = Solid(4, 5, 6);
    theme.m_brButton = Solid(7, 8, 9);
    // The default is not empty, so the empty brush read back below proves that an empty tag clears
    // its member.
    theme.m_brButtonPressed.Clear();
    // Set to something other than the default to show that it gets lost: after reading, the target
    // still has its own 192, 192, 192.
    theme.m_brButtonHighlighted = Solid(10, 11, 12);
    CString text;
    WriteColors(text, theme);
    EXPECT_EQ(TagsOf(text), (std::vector<std::wstring>{L"FILL_BRUSH", L"FILL_OUTLINE", L"NORMAL_BRUSH", L"PRESSED_BRUSH"}));

    CVizoVisualScrollBarColorTheme back;
    EXPECT_TRUE(ReadColors(text, back));
    EXPECT_TRUE(Same(back.m_brFace, Solid(1, 2, 3)));
    EXPECT_TRUE(Same(back.m_brBorder, Solid(4, 5, 6)));
    EXPECT_TRUE(Same(back.m_brButton, Solid(7, 8, 9)));
    EXPECT_TRUE(back.m_brButtonPressed.IsEmpty());
    EXPECT_TRUE(Same(back.m_brButtonHighlighted, Solid(192, 192, 192)));
    CString again;
    WriteColors(again, back);
    // Writing the set that was read gives the same text, so saving again and again doesn't drift.
    EXPECT_EQ(again, text);

    // A missing tag leaves its brush as it was.
    CVizoVisualScrollBarColorTheme partial;
    ReadColors(_T("<NORMAL_BRUSH><COLOR>255, 0, 0</COLOR></NORMAL_BRUSH>"), partial);
    // The button takes the colour from the text, while the track and the pressed button keep the
    // defaults of a new theme.
    EXPECT_TRUE(Same(partial.m_brButton, Solid(255, 0, 0)));
    EXPECT_TRUE(Same(partial.m_brFace, Solid(245, 245, 245)));
    EXPECT_TRUE(Same(partial.m_brButtonPressed, Solid(169, 169, 169)));
}
