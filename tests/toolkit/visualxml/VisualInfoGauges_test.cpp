// Gauge, control and chart descriptions: clamps, what is written, mends of
// lost data, and write -> read -> write round trips for every kind.
#include "VisualInfoGaugeTestSupport.h"
#include "VizoVisualInfo.h"
#include "VizoVisualInfoCircular.h"
#include "VizoVisualInfoColors.h"
#include "VizoVisualInfoControls.h"
#include "VizoVisualInfoLinear.h"
#include "VizoVisualInfoStatic.h"

#include "VizoTagManager.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using XInfo = CVizoVisualInfo;
using namespace vxg;

// The top-level tags of a text, in order.
std::vector<std::wstring> TopTagsOf(const CString& text)
{
    // Walks from one opening bracket to the next and keeps the nesting depth. A tag is recorded
    // only when it opens at depth 0, so an A holding a B, followed by a C, gives A and C. This
    // relies on brackets in values being escaped and on each opening tag having its closing tag; a
    // self-closing tag would leave the depth one too high.
    std::vector<std::wstring> tags;
    const std::wstring s = W(text);
    int depth = 0;
    for (size_t i = s.find(L'<'); i != std::wstring::npos; i = s.find(L'<', i + 1)) {
        const size_t end = s.find(L'>', i);
        if (s[i + 1] == L'/')
            --depth;
        else if (depth++ == 0)
            tags.push_back(s.substr(i + 1, end - i - 1));
    }
    return tags;
}

// Looks at the top level only: a tag that occurs just inside another block counts as absent. Tests
// that need a nested tag search the text itself.
bool Has(const CString& text, const wchar_t* tag)
{
    const std::vector<std::wstring> tags = TopTagsOf(text);
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// The text includes the element's ELEMENT_NAME, by which the reader chooses the class to create,
// so the result can go straight into ReadText.
CString WrittenElement(const XInfo::XElement& element)
{
    CString text;
    element.ToTag(text);
    return text;
}

std::unique_ptr<XInfo::XElement> ReadText(const CString& text)
{
    return ReadGaugeElement(text);
}

// Gives null when the factory made another kind. The pointer is borrowed: the element still
// belongs to the unique_ptr, and when that is a temporary, the pointer is good only until the end
// of the full expression.
template <typename T>
T* AsKind(const std::unique_ptr<XInfo::XElement>& p)
{
    return dynamic_cast<T*>(p.get());
}

class VisualInfoGaugesTest : public ::testing::Test {
protected:
    // The active visual manager is shared state of the toolkit. It is reset here and destroyed in
    // TearDown, so that one test's manager does not carry over into the next.
    void SetUp() override
    {
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
    }
    void TearDown() override { CVizoVisualManager::DestroyActive(FALSE); }
};

// Integer codes and fractions out of range are limited, never refused.
TEST_F(VisualInfoGaugesTest, ValuesOutOfRangeAreLimited)
{
    // The field is returned as a double so that integer codes and fractions fit in one table. The
    // small integers used here convert exactly.
    struct Case {
        const wchar_t* text;
        std::function<double(XInfo::XElement&)> field;
        double expected;
    };
    // Used for the knob rows as well as the circular ones, so it relies on the knob element being
    // a kind of circular element. It takes the first pointer without a check, so the row's text
    // must hold one of the kind that the element keeps.
    auto pointer0 = [](XInfo::XElement& e) -> XInfo::XGaugeData& {
        return *static_cast<XInfo::XElementCircular&>(e).m_arPointers[0];
    };
    // Most rows expect the nearest value allowed: a POS of 9 becomes 4 and one of -3 becomes 0.
    // DATE_INDEX follows another rule, being an index into the sub-gauges: with two of them, 1 is
    // kept, but 2 points past the end and becomes -1, not 1.
    const Case cases[] = {
        {L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME><POS>9</POS>",
         [](XInfo::XElement& e) { return static_cast<XInfo::XGaugeElement&>(e).m_nPos; }, 4},
        {L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME><POS>-3</POS>",
         [](XInfo::XElement& e) { return static_cast<XInfo::XGaugeElement&>(e).m_nPos; }, 0},
        {L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME><POINTERS><POINTER><DATA_NAME>PointerCircular</DATA_NAME>"
         L"<SIZE>1.5</SIZE><STYLE>12</STYLE></POINTER></POINTERS>",
         [&](XInfo::XElement& e) { return static_cast<XInfo::XCircularPointer&>(pointer0(e)).m_dblSize; }, 1},
        {L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME><POINTERS><POINTER><DATA_NAME>PointerCircular</DATA_NAME>"
         L"<STYLE>12</STYLE></POINTER></POINTERS>",
         [&](XInfo::XElement& e) { return static_cast<XInfo::XCircularPointer&>(pointer0(e)).m_nStyle; }, 7},
        {L"<ELEMENT_NAME>Knob</ELEMENT_NAME><POINTERS><POINTER><DATA_NAME>PointerKnob</DATA_NAME>"
         L"<STYLE>3</STYLE></POINTER></POINTERS>",
         [&](XInfo::XElement& e) { return static_cast<XInfo::XKnobPointer&>(pointer0(e)).m_nStyle; }, 2},
        {L"<ELEMENT_NAME>Frame</ELEMENT_NAME><OPACITY>1.7</OPACITY>",
         [](XInfo::XElement& e) { return static_cast<XInfo::XStaticGaugeElement&>(e).m_dblOpacity; }, 1},
        {L"<ELEMENT_NAME>Frame</ELEMENT_NAME><OPACITY>-0.2</OPACITY>",
         [](XInfo::XElement& e) { return static_cast<XInfo::XStaticGaugeElement&>(e).m_dblOpacity; }, 0},
        {L"<ELEMENT_NAME>NumericIndicator</ELEMENT_NAME><STYLE>5</STYLE>",
         [](XInfo::XElement& e) { return static_cast<XInfo::XElementNumeric&>(e).m_nStyle; }, 1},
        {L"<ELEMENT_NAME>NumericIndicator</ELEMENT_NAME><FORMAT>3</FORMAT>",
         [](XInfo::XElement& e) { return static_cast<XInfo::XElementNumeric&>(e).m_nFormat; }, 2},
        {L"<ELEMENT_NAME>AnalogClock</ELEMENT_NAME><ELEMENTS><ELEMENT><ELEMENT_NAME>NumericIndicator</ELEMENT_NAME>"
         L"</ELEMENT><ELEMENT><ELEMENT_NAME>TextIndicator</ELEMENT_NAME></ELEMENT></ELEMENTS><DATE_INDEX>2</DATE_INDEX>",
         [](XInfo::XElement& e) { return static_cast<XInfo::XElementAnalogClock&>(e).m_nDateIndex; }, -1},
        {L"<ELEMENT_NAME>AnalogClock</ELEMENT_NAME><ELEMENTS><ELEMENT><ELEMENT_NAME>NumericIndicator</ELEMENT_NAME>"
         L"</ELEMENT><ELEMENT><ELEMENT_NAME>TextIndicator</ELEMENT_NAME></ELEMENT></ELEMENTS><DATE_INDEX>1</DATE_INDEX>",
         [](XInfo::XElement& e) { return static_cast<XInfo::XElementAnalogClock&>(e).m_nDateIndex; }, 1},
        {L"<ELEMENT_NAME>Switch</ELEMENT_NAME><STYLE>9</STYLE>",
         [](XInfo::XElement& e) { return static_cast<XInfo::XElementSwitch&>(e).m_nStyle; }, 5},
        {L"<ELEMENT_NAME>ColorIndicator</ELEMENT_NAME><STYLE>2</STYLE>",
         [](XInfo::XElement& e) { return static_cast<XInfo::XElementColor&>(e).m_nStyle; }, 1},
        {L"<ELEMENT_NAME>Image</ELEMENT_NAME><ALIGN_HORZ>4</ALIGN_HORZ>",
         [](XInfo::XElement& e) { return static_cast<XInfo::XElementImage&>(e).m_nAlignHorz; }, 3},
        {L"<ELEMENT_NAME>Image</ELEMENT_NAME><ALIGN_VERT>-2</ALIGN_VERT>",
         [](XInfo::XElement& e) { return static_cast<XInfo::XElementImage&>(e).m_nAlignVert; }, 0},
        {L"<ELEMENT_NAME>CircularProgressIndicator</ELEMENT_NAME><SHAPE_TYPE>8</SHAPE_TYPE>",
         [](XInfo::XElement& e) { return static_cast<XInfo::XElementCircularProgress&>(e).m_Options.m_Shape; }, 5},
        {L"<ELEMENT_NAME>LinearGauge</ELEMENT_NAME><POINTERS><POINTER><DATA_NAME>PointerLinear</DATA_NAME>"
         L"<STYLE>9</STYLE><POSITION>-1</POSITION><SIZE>1.5</SIZE></POINTER></POINTERS>",
         [](XInfo::XElement& e) {
             // Packs three fields into one number, a decimal place for each. Style 9 is limited to
             // 4, position -1 to 0 and size 1.5 to 1, so the sum is 400 + 0 + 1 = 401.
             auto& p = static_cast<XInfo::XLinearPointer&>(*static_cast<XInfo::XElementLinear&>(e).m_arPointers[0]);
             return p.m_nStyle * 100 + p.m_nPosition * 10 + p.m_dblSize;
         },
         401},
        {L"<ELEMENT_NAME>LinearGauge</ELEMENT_NAME><LEVELBARS><LEVELBAR><STYLE>7</STYLE></LEVELBAR></LEVELBARS>"
         L"<SCALES><SCALE><MINOR_TICKMARK_STYLE>9</MINOR_TICKMARK_STYLE><MINOR_TICKMARK_POSITION>-4</MINOR_TICKMARK_POSITION>"
         L"</SCALE></SCALES>",
         [](XInfo::XElement& e) {
             // The same packing for a level bar and a scale: bar style 7 is limited to 2, tick
             // mark style 9 to 4 and tick mark position -4 to 0, which gives 200 + 40 + 0 = 240.
             auto& g = static_cast<XInfo::XElementLinear&>(e);
             return g.m_arLevelBars[0]->m_nStyle * 100 + g.m_arScales[0]->m_MinorTickMarkStyle * 10 +
                    g.m_arScales[0]->m_MinorTickMarkPosition;
         },
         240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(W(c.text));
        auto element = ReadText(c.text);
        // Must come before the field is read, since the table's functions dereference the element
        // and cast it without checking.
        ASSERT_NE(element, nullptr);
        EXPECT_DOUBLE_EQ(c.field(*element), c.expected);
    }
}

TEST_F(VisualInfoGaugesTest, WindowScrollBarStyleIsLimitedAndMissingMeansOne)
{
    const std::pair<const wchar_t*, int> cases[] = {
        {L"<STYLE>9</STYLE>", 4}, {L"<STYLE>-1</STYLE>", 0}, {L"", 1}, {L"<STYLE>3</STYLE>", 3}};
    for (const auto& [text, style] : cases) {
        XInfo::XWinScrollBars bars;
        // The style starts at 2, which no row expects, so a reader that left the field alone would
        // fail every row. This matters most for the empty text, where a missing tag must set the
        // style to 1 and not keep the old value.
        bars.m_nStyle = 2;
        bars.FromTag(text);
        EXPECT_EQ(bars.m_nStyle, style) << W(text);
    }
    XInfo::XWinScrollBars bars;
    CString text;
    bars.ToTag(text);
    EXPECT_TRUE(text.IsEmpty()) << "defaults write nothing";
    // One colour off its default is enough to bring out the COLORS block, and nothing else may
    // come with it. The text expected below has line breaks and a tab, so it holds only while tag
    // formatting is switched on.
    bars.m_Colors.clrTrackBorder = RGB(1, 2, 3);
    text.Empty();
    bars.ToTag(text);
    EXPECT_EQ(W(text), L"<COLORS>\r\n\t<BORDER_COLOR>1, 2, 3</BORDER_COLOR>\r\n</COLORS>");
}

// Only the kind of pointer the element draws is kept, in order; sub-gauges
// are gauges only, and keep their own lists.
TEST_F(VisualInfoGaugesTest, ListsKeepTheirOwnKindsInDocumentOrder)
{
    // One list is read by two kinds of gauge. The values tell which entries were kept: the knob
    // takes 2, the circular gauge takes 1 and then 3, and the entry with the unknown name goes to
    // neither.
    const CString pointers = L"<POINTERS><POINTER><DATA_NAME>PointerCircular</DATA_NAME><DATA_VALUE>1</DATA_VALUE></POINTER>"
                             L"<POINTER><DATA_NAME>PointerKnob</DATA_NAME><DATA_VALUE>2</DATA_VALUE></POINTER>"
                             L"<POINTER><DATA_NAME>Nothing</DATA_NAME></POINTER>"
                             L"<POINTER><DATA_NAME>PointerCircular</DATA_NAME><DATA_VALUE>3</DATA_VALUE></POINTER></POINTERS>";
    auto knob = ReadText(L"<ELEMENT_NAME>Knob</ELEMENT_NAME>" + pointers);
    ASSERT_EQ(AsKind<XInfo::XElementKnob>(knob)->m_arPointers.GetSize(), 1);
    EXPECT_EQ(AsKind<XInfo::XElementKnob>(knob)->m_arPointers[0]->m_dblValue, 2.0);
    auto circular = ReadText(L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME>" + pointers);
    auto& arCircular = AsKind<XInfo::XElementCircular>(circular)->m_arPointers;
    ASSERT_EQ(arCircular.GetSize(), 2);
    EXPECT_EQ(arCircular[0]->m_dblValue, 1.0);
    EXPECT_EQ(arCircular[1]->m_dblValue, 3.0);
    auto linear = ReadText(L"<ELEMENT_NAME>LinearGauge</ELEMENT_NAME><POINTERS><POINTER><DATA_NAME>PointerCircular</DATA_NAME>"
                       L"</POINTER><POINTER><DATA_NAME>PointerLinear</DATA_NAME></POINTER></POINTERS>");
    EXPECT_EQ(AsKind<XInfo::XElementLinear>(linear)->m_arPointers.GetSize(), 1);

    // Of the four inner elements, the chart and the tag cloud are dropped, which leaves the
    // numeric indicator and the inner circular gauge. The scales start at 7, 5 and 9 to show whose
    // they are. The outer gauge's own scale comes last in the text, so a reader that searched the
    // nested elements too would meet 7 first.
    auto withSubs = ReadText(L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME><ELEMENTS>"
                         L"<ELEMENT><ELEMENT_NAME>NumericIndicator</ELEMENT_NAME><SCALES><SCALE><START>7</START></SCALE>"
                         L"</SCALES></ELEMENT><ELEMENT><ELEMENT_NAME>Chart</ELEMENT_NAME></ELEMENT>"
                         L"<ELEMENT><ELEMENT_NAME>TagCloud</ELEMENT_NAME></ELEMENT>"
                         L"<ELEMENT><ELEMENT_NAME>CircularGauge</ELEMENT_NAME><SCALES><SCALE><START>5</START></SCALE>"
                         L"</SCALES></ELEMENT></ELEMENTS><SCALES><SCALE><START>9</START></SCALE></SCALES>");
    auto* pOuter = AsKind<XInfo::XElementCircular>(withSubs);
    ASSERT_EQ(pOuter->m_arSubGauges.GetSize(), 2);
    EXPECT_EQ(pOuter->m_arSubGauges[0]->GetElementName(), CString(L"NumericIndicator"));
    ASSERT_EQ(pOuter->m_arScales.GetSize(), 1);
    EXPECT_EQ(pOuter->m_arScales[0]->m_dblStart, 9.0);
    // A sub-gauge comes back as its own class with its own scale, not just as a name in the outer
    // gauge's list.
    auto* pInner = dynamic_cast<XInfo::XElementCircular*>(pOuter->m_arSubGauges[1]);
    ASSERT_NE(pInner, nullptr);
    ASSERT_EQ(pInner->m_arScales.GetSize(), 1);
    EXPECT_EQ(pInner->m_arScales[0]->m_dblStart, 5.0);
}

// The progress element has no lists: a stray scale's "STEP" is not its own.
TEST_F(VisualInfoGaugesTest, AProgressElementIgnoresScalesInItsText)
{
    // The stray scale stands before the element's own STEP, so a plain search for the first STEP
    // would find 7 instead of 2. WIDTH occurs only inside the scale, so the progress width must
    // stay at 0.
    auto progress = ReadText(L"<ELEMENT_NAME>CircularProgressIndicator</ELEMENT_NAME><SCALES><SCALE><STEP>7</STEP>"
                             L"<WIDTH>9</WIDTH></SCALE></SCALES><STEP>2</STEP>");
    auto* p = AsKind<XInfo::XElementCircularProgress>(progress);
    EXPECT_EQ(p->m_dblStep, 2.0);
    EXPECT_EQ(p->m_Options.m_dblProgressWidth, 0.0);
    EXPECT_EQ(p->m_arScales.GetSize(), 0);
    EXPECT_FALSE(Has(WrittenElement(*p), L"SCALES"));
}

// Limits how deep the reader follows nested gauges. The text is made deeper than the limit on
// purpose, and what lies below it is dropped without refusing the whole element.
TEST_F(VisualInfoGaugesTest, SubGaugesNestAtMostThirtyTwoDeep)
{
    CString text = L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME>";
    // Each pass wraps the text so far in one more gauge, so the 40 passes give 41 gauges, one
    // inside the other. The count must stay above kMaxNesting, or the limit would not be reached.
    for (int i = 0; i < 40; ++i)
        text = L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME><ELEMENTS><ELEMENT>" + text + L"</ELEMENT></ELEMENTS>";
    auto element = ReadText(text);
    int depth = 0;
    // Counts the steps down from the outermost gauge, not the gauges themselves: a lone gauge has
    // depth 0. The cast in the loop is sound because the text holds no other kind.
    for (auto* p = AsKind<XInfo::XElementCircular>(element); p->m_arSubGauges.GetSize() > 0; ++depth)
        p = static_cast<XInfo::XElementCircular*>(p->m_arSubGauges[0]);
    EXPECT_EQ(depth, XInfo::kMaxNesting);
}

// What each kind must write, or leave out.
TEST_F(VisualInfoGaugesTest, KindsWriteWhatTheyMust)
{
    // An empty label must be written as an empty tag. If it were left out, the reader would put
    // back its defaults, Off and On, as the plain switch below shows, and a label cleared on
    // purpose would return.
    XInfo::XElementSwitch sw;
    sw.m_strLabelOff.Empty();
    sw.m_strLabelOn.Empty();
    const CString swText = WrittenElement(sw);
    EXPECT_NE(W(swText).find(L"<LABEL_OFF></LABEL_OFF>"), std::wstring::npos);
    EXPECT_NE(W(swText).find(L"<LABEL_ON></LABEL_ON>"), std::wstring::npos);
    auto swBack = ReadText(swText);
    EXPECT_TRUE(AsKind<XInfo::XElementSwitch>(swBack)->m_strLabelOff.IsEmpty());
    EXPECT_TRUE(AsKind<XInfo::XElementSwitch>(swBack)->m_strLabelOn.IsEmpty());
    auto swPlain = ReadText(L"<ELEMENT_NAME>Switch</ELEMENT_NAME>");
    EXPECT_EQ(AsKind<XInfo::XElementSwitch>(swPlain)->m_strLabelOff, CString(L"Off"));
    EXPECT_EQ(AsKind<XInfo::XElementSwitch>(swPlain)->m_strLabelOn, CString(L"On"));

    // The value and the frame size are written even by an untouched indicator, while the four tags
    // in the loop are left out at their defaults.
    const CString numeric = WrittenElement(XInfo::XElementNumeric());
    EXPECT_NE(W(numeric).find(L"<DATA_VALUE>0.000000</DATA_VALUE>"), std::wstring::npos);
    EXPECT_NE(W(numeric).find(L"<FRAME_SIZE>1</FRAME_SIZE>"), std::wstring::npos);
    for (const wchar_t* tag : {L"CELLS", L"DECIMALS", L"SEPARATOR_WIDTH", L"LEADING_ZEROS"})
        EXPECT_FALSE(Has(numeric, tag)) << tag;

    // The label format is written at its default and also when it is empty, so a cleared format
    // can be told from a missing tag.
    XInfo::XElementCircularProgress progress;
    EXPECT_NE(W(WrittenElement(progress)).find(L"<VALUE_FORMAT>%1.0f%%</VALUE_FORMAT>"), std::wstring::npos);
    progress.m_Options.m_strLabelFormat.Empty();
    EXPECT_NE(W(WrittenElement(progress)).find(L"<VALUE_FORMAT></VALUE_FORMAT>"), std::wstring::npos);

    // A closed scale turns through a full circle, so its finish angle follows from its start: 90 -
    // 360 = -270. Neither angle is written here, yet both must be there after reading. The flag
    // for the last tick mark cannot be derived and needs its own tag.
    XInfo::XCircularScale closed;
    closed.m_bIsClosed = TRUE;
    closed.m_dblStartAngle = 90;
    closed.m_dblFinishAngle = -270;
    closed.m_bDrawLastTickMark = FALSE;
    CString scaleText;
    closed.ToTag(scaleText);
    EXPECT_FALSE(Has(scaleText, L"FINISH_ANGLE"));
    EXPECT_FALSE(Has(scaleText, L"START_ANGLE"));
    EXPECT_TRUE(Has(scaleText, L"DRAW_LAST_TICKMARK"));
    XInfo::XCircularScale back;
    back.FromTag(scaleText);
    EXPECT_EQ(back.m_dblStartAngle, 90.0);
    EXPECT_EQ(back.m_dblFinishAngle, -270.0);
    EXPECT_FALSE(back.m_bDrawLastTickMark);

    XInfo::XElementControlGrid grid;
    // A gradient angle alone must be enough to write the block, though no colour in it is set. The
    // last check finds any tag that ends in _COLOR; COLORS_EVEN itself does not match it.
    grid.m_Colors.m_EvenColors.m_nGradientAngle = 45;
    CString gridColors;
    grid.ColorsToTag(gridColors);
    EXPECT_EQ(TopTagsOf(gridColors), std::vector<std::wstring>{L"COLORS_EVEN"});
    EXPECT_NE(W(gridColors).find(L"<GRADIENT_ANGLE>45</GRADIENT_ANGLE>"), std::wstring::npos);
    EXPECT_EQ(W(gridColors).find(L"_COLOR>"), std::wstring::npos);

    // These seven brushes are written even by an untouched scale. Since the whole list is
    // compared, a default number, style or flag that began to be written would fail here too.
    XInfo::XGaugeScale scale;
    CString defaultScale;
    scale.ToTag(defaultScale);
    EXPECT_EQ(TopTagsOf(defaultScale),
              (std::vector<std::wstring>{L"FILL_BRUSH", L"FILL_OUTLINE", L"TEXT_BRUSH", L"TICKMARK_MINOR_BRUSH",
                                         L"TICKMARK_MINOR_OUTLINE_BRUSH", L"TICKMARK_MAJOR_BRUSH",
                                         L"TICKMARK_MAJOR_OUTLINE_BRUSH"}));
    XInfo::XElementControlHost host;
    EXPECT_EQ(TopTagsOf(WrittenElement(host)), std::vector<std::wstring>{L"ELEMENT_NAME"});
}

// Data lost on the way out and back in the plain reading: each fails on it.
TEST_F(VisualInfoGaugesTest, FrameSizeDrawFlagsAndBackBrushesSurviveARoundTrip)
{
    XInfo::XElementFrame frame;
    // The element holds its frame size both as a fraction and as an integer. They are given
    // different values, so that a reader taking the size from the integer would return 4 and not
    // 3.5.
    frame.m_dblFrameSize = 3.5;
    frame.m_nFrameSize = 4;
    auto frameBack = ReadText(WrittenElement(frame));
    EXPECT_EQ(AsKind<XInfo::XElementFrame>(frameBack)->m_dblFrameSize, 3.5);

    XInfo::XElementText text;
    // Zero is a real setting here and must not be taken for a missing tag. The image below shows
    // the other side: its default flags are not written, and the missing tag is read as 2.
    text.m_dwDrawFlags = 0;
    EXPECT_EQ(AsKind<XInfo::XElementText>(ReadText(WrittenElement(text)))->m_dwDrawFlags, 0u);
    XInfo::XElementImage image;
    EXPECT_FALSE(Has(WrittenElement(image), L"DRAW_FLAGS"));
    EXPECT_EQ(AsKind<XInfo::XElementImage>(ReadText(WrittenElement(image)))->m_dwDrawFlags, 2u);

    XInfo::XElementColor color;
    color.m_brBack = Solid(10, 20, 30);
    color.m_brBackOutline = Solid(40, 50, 60);
    // The indicator has two separate lists of themes. Each gets one entry, so a reader that put
    // both into the same list would give the wrong counts. The back brushes are compared by their
    // formatted text.
    CVizoGaugeColors theme;
    theme.m_brFill = Solid(200, 0, 0);
    color.m_arColorThemes.Add(theme);
    color.m_arOwnColorThemes.Add(CVizoColorIndicatorColors());
    auto colorBack = ReadText(WrittenElement(color));
    auto* pColor = AsKind<XInfo::XElementColor>(colorBack);
    EXPECT_EQ(W(CVizoTagManager::FormatBrush(pColor->m_brBack)), W(CVizoTagManager::FormatBrush(Solid(10, 20, 30))));
    EXPECT_EQ(W(CVizoTagManager::FormatBrush(pColor->m_brBackOutline)), W(CVizoTagManager::FormatBrush(Solid(40, 50, 60))));
    ASSERT_EQ(pColor->m_arColorThemes.GetSize(), 1);
    ASSERT_EQ(pColor->m_arOwnColorThemes.GetSize(), 1);

    // Digital indicators draw separator bars as well.
    XInfo::XElementNumeric digital;
    digital.m_nStyle = 1;
    // Two different widths are tried, 3 and 1, so no fixed default could satisfy both checks.
    digital.m_nSeparatorWidth = 3;
    EXPECT_EQ(AsKind<XInfo::XElementNumeric>(ReadText(WrittenElement(digital)))->m_nSeparatorWidth, 3);
    digital.m_nSeparatorWidth = 1;
    EXPECT_EQ(AsKind<XInfo::XElementNumeric>(ReadText(WrittenElement(digital)))->m_nSeparatorWidth, 1);

    // A clock inside a clock: the outer one's date index is its own.
    XInfo::XElementAnalogClock clock;
    // The inner clock's index 0 is written among the sub-gauges, where a careless search could
    // take it for the outer one's. Both indexes must be valid, as the reader turns one past the
    // end into -1: the inner clock has one sub-gauge, and the outer has two, the second being the
    // inner clock.
    auto* pInner = new XInfo::XElementAnalogClock;
    pInner->m_arSubGauges.Add(new XInfo::XElementNumeric);
    pInner->m_nDateIndex = 0;
    clock.m_arSubGauges.Add(new XInfo::XElementNumeric);
    clock.m_arSubGauges.Add(pInner);
    clock.m_nDateIndex = 1;
    auto clockBack = ReadText(WrittenElement(clock));
    EXPECT_EQ(AsKind<XInfo::XElementAnalogClock>(clockBack)->m_nDateIndex, 1);
}

// Names are written raw, so one holding markup or a line break would grow
// with every save: such a family leaves the format alone, such a locale is
// not taken.
TEST_F(VisualInfoGaugesTest, TextFormatNamesHoldingMarkupAreNotTaken)
{
    // The family is refused as a whole, not cut at the first bracket, so the name stays empty.
    auto family = ReadText(L"<ELEMENT_NAME>LinearGauge</ELEMENT_NAME><TEXTFORMAT><FAMILY>Sans<x>\r\n<y></FAMILY>"
                           L"<SIZE>12</SIZE></TEXTFORMAT>");
    EXPECT_TRUE(AsKind<XInfo::XElementLinear>(family)->m_textFormat.GetFontFamily().IsEmpty());
    // Here the family is sound and must be kept, while the locale carries a nested SIZE that could
    // pass for the format's own. Writing, reading and writing again must not change the text. The
    // last search includes the bracket after the 1, so the proper size of 12 does not match it.
    auto locale = ReadText(L"<ELEMENT_NAME>LinearGauge</ELEMENT_NAME><TEXTFORMAT><FAMILY>Sans</FAMILY><SIZE>12</SIZE>"
                           L"<LOCALE>en\r\n\t<SIZE>1</SIZE></LOCALE></TEXTFORMAT>");
    const CString once = WrittenElement(*locale);
    EXPECT_EQ(W(AsKind<XInfo::XElementLinear>(locale)->m_textFormat.GetFontFamily()), L"Sans");
    EXPECT_EQ(W(WrittenElement(*ReadText(once))), W(once));
    EXPECT_EQ(W(once).find(L"<SIZE>1<"), std::wstring::npos);
}

// Chart brushes live in nested blocks that reuse the same tag names, so a brush is told apart by
// the block around it. The test covers empty colours, reading over colours already set, a full
// round trip, and the flat colours of an edit control.
TEST_F(VisualInfoGaugesTest, ChartAndEditColoursKeepTheirBlocks)
{
    CVizoChartThemeColors empty;
    CString text;
    WriteColors(text, empty);
    EXPECT_TRUE(text.IsEmpty());

    CVizoChartThemeColors colors;
    // The title block is placed inside the axis block. It must still set the title fill, while the
    // axis name fill, for which the text holds nothing, keeps the colour it had before reading.
    // Reading changes what the text names and leaves the rest.
    colors.Brush(CVizoChartThemeColors::AxisNameFill) = Solid(1, 2, 3);
    ReadColors(L"<COLORS_AXIS><COLORS_TITLE><FILL_BRUSH><COLOR>9, 9, 9</COLOR></FILL_BRUSH></COLORS_TITLE></COLORS_AXIS>",
               colors);
    EXPECT_EQ(CVizoTagManager::FormatBrush(colors.Brush(CVizoChartThemeColors::TitleFill)),
              CVizoTagManager::FormatBrush(Solid(9, 9, 9)));
    EXPECT_EQ(CVizoTagManager::FormatBrush(colors.Brush(CVizoChartThemeColors::AxisNameFill)),
              CVizoTagManager::FormatBrush(Solid(1, 2, 3)));

    // Every one of the twenty-two brushes comes back from its own place.
    CVizoChartThemeColors all;
    // The slot numbers have gaps, so the loop below goes by position in this list and not by slot.
    // Its bound of 22 must match the length of the list.
    const int slots[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 15, 16, 17, 18, 34, 35, 36, 37, 38, 39};
    // The first component, i + 1, differs for every slot, so two swapped brushes are noticed. At
    // position 3, for example, the colour is 4, 6, 9.
    for (int i = 0; i < 22; ++i)
        all.Brush(slots[i]) = Solid(i + 1, 2 * i, 3 * i);
    CString allText;
    WriteColors(allText, all);
    EXPECT_EQ(TopTagsOf(allText), (std::vector<std::wstring>{L"COLORS_CHART", L"COLORS_PLOT", L"COLORS_TITLE", L"COLORS_AXIS",
                                                         L"COLORS_LEGEND"}));
    CVizoChartThemeColors allBack;
    ReadColors(allText, allBack);
    for (int slot : slots)
        EXPECT_EQ(CVizoTagManager::FormatBrush(allBack.Brush(slot)), CVizoTagManager::FormatBrush(all.Brush(slot)))
            << slot;

    // A colour of -1 means not set. It is left out of the text and is still -1 after reading, so
    // an unset background does not turn into a real colour.
    CVizoEditColors edit;
    edit.clrText = RGB(255, 0, 0);
    CString editText;
    WriteColors(editText, edit);
    EXPECT_EQ(W(editText), L"<TEXT_COLOR>255, 0, 0</TEXT_COLOR>");
    CVizoEditColors editBack;
    ReadColors(editText, editBack);
    EXPECT_EQ(editBack.clrBackground, static_cast<COLORREF>(-1));
    EXPECT_EQ(editBack.clrText, RGB(255, 0, 0));
}

// Write, read through the factory, write again: the same text for a
// description of every kind with values off their defaults.
TEST_F(VisualInfoGaugesTest, EveryKindRoundTripsAsWrittenText)
{
    // Fills the fields that circular and linear scales share, and returns the pointer with its own
    // type so that the call can stand inside Add. The label format contains a bracketed x, which
    // must come back as text and not as a tag.
    auto scale = [](auto* p) {
        p->m_dblStart = -10;
        p->m_dblStep = 2.5;
        p->m_strLabelFormat = L"%.1f <x>";
        p->m_MajorTickMarkStyle = 3;
        p->m_brFill = Solid(1, 2, 3);
        CVizoGaugeScaleColors theme;
        theme.m_brText = Solid(9, 8, 7);
        p->m_arColorThemes.Add(theme);
        return p;
    };
    // Gives a gauge its common fields, two scales, a coloured range and a level bar. The scale and
    // range classes are left to the caller, because circular and linear gauges use their own. The
    // new objects go into the gauge's lists, so each call needs fresh ones.
    auto parts = [&](XInfo::XGaugeElement& g, auto* pScale, auto* pRange) {
        g.m_rect = RECT{1, 2, 30, 40};
        g.m_nFrameSize = 3;
        g.m_nPos = 2;
        g.m_ptOffset = CPoint(4, -5);
        g.m_bIsInteractive = TRUE;
        g.m_strToolTip = L"tip & more";
        g.m_arScales.Add(scale(pScale));
        // A second scale of the same class, left at its defaults. It has to exist because the
        // range here, and later the linear pointer, refer to the scale with index 1.
        g.m_arScales.Add(new std::remove_pointer_t<decltype(pScale)>);
        pRange->m_nScale = 1;
        pRange->m_dblFinishValue = 50;
        pRange->m_brTickmark = Solid(4, 4, 4);
        pRange->m_arColorThemes.Add(CVizoGaugeRangeColors());
        g.m_arRanges.Add(pRange);
        auto* pBar = new XInfo::XGaugeLevelBar;
        pBar->m_dblLevelValue = 12;
        pBar->m_nStyle = 2;
        pBar->m_arColorThemes.Add(CVizoGaugeLevelBarColors());
        g.m_arLevelBars.Add(pBar);
    };

    // Holds one description for each kind, and more where a kind has several styles. The final
    // loop sees nothing but text, so a new field is covered only if a block below moves it off its
    // default.
    std::vector<std::unique_ptr<XInfo::XElement>> kinds;
    {
        auto p = std::make_unique<XInfo::XElementCircular>();
        parts(*p, new XInfo::XCircularScale, new XInfo::XCircularColoredRange);
        // This is the default scale that parts has added, so parts must run first. Closing it
        // takes the round trip through the writing of a closed scale as well as an open one.
        static_cast<XInfo::XCircularScale*>(p->m_arScales[1])->m_bIsClosed = TRUE;
        auto* pPointer = new XInfo::XCircularPointer;
        pPointer->m_dblSize = 0.7;
        pPointer->m_nStyle = 6;
        pPointer->m_dblValue = 33;
        pPointer->m_arColorThemes.Add(CVizoGaugeColors());
        p->m_arPointers.Add(pPointer);
        p->m_dblCapSize = 20;
        p->m_bShapeArea = TRUE;
        p->m_Colors.m_brCap = Solid(5, 6, 7);
        p->m_arColorThemes.Add(CVizoCircularGaugeColors(2));
        p->m_arSubGauges.Add(new XInfo::XElementText);
        kinds.push_back(std::move(p));
    }
    {
        auto p = std::make_unique<XInfo::XElementKnob>();
        auto* pPointer = new XInfo::XKnobPointer;
        pPointer->m_dblOffsetFromCenter = 3;
        pPointer->m_nStyle = 1;
        p->m_arPointers.Add(pPointer);
        kinds.push_back(std::move(p));
    }
    {
        auto p = std::make_unique<XInfo::XElementAnalogClock>();
        // The date index 0 needs this sub-gauge: with an empty list the reader would turn it into
        // -1, and the second text would differ from the first.
        p->m_arSubGauges.Add(new XInfo::XElementNumeric);
        p->m_nDateIndex = 0;
        kinds.push_back(std::move(p));
    }
    {
        auto p = std::make_unique<XInfo::XElementCircularProgress>();
        p->m_Options.m_bMarqueeStyle = TRUE;
        p->m_Options.m_Shape = 3;
        p->m_Options.m_bClockwise = FALSE;
        p->m_Options.m_strTrailingSign = L"%";
        p->m_dblFinish = 200;
        p->m_strText = L"busy";
        p->m_arProgressColorThemes.Add(CVizoCircularProgressIndicatorColors());
        kinds.push_back(std::move(p));
    }
    {
        auto p = std::make_unique<XInfo::XElementLinear>();
        parts(*p, new XInfo::XLinearScale, new XInfo::XLinearColoredRange);
        auto* pPointer = new XInfo::XLinearPointer;
        pPointer->m_nPosition = 2;
        pPointer->m_nStyle = 4;
        // Refers to the second scale added by parts, so the index is in range.
        pPointer->m_nScale = 1;
        p->m_arPointers.Add(pPointer);
        p->m_bIsVertical = TRUE;
        p->m_arColorThemes.Add(CVizoLinearGaugeColors(1));
        kinds.push_back(std::move(p));
    }
    // Covers both styles of the indicator: style 0 with a separator width of 2, and style 1 with a
    // width of 0.
    for (int nStyle : {0, 1}) {
        auto p = std::make_unique<XInfo::XElementNumeric>();
        p->m_nStyle = nStyle;
        p->m_nSeparatorWidth = nStyle == 1 ? 0 : 2;
        p->m_nCells = 4;
        p->m_bDrawSign = TRUE;
        p->m_dblValue = -12.5;
        p->m_arColorThemes.Add(CVizoNumericIndicatorColors(0));
        if (nStyle == 1)
            p->m_arColorThemes[0].m_brSeparator = p->m_arColorThemes[0].m_brDigit;
        kinds.push_back(std::move(p));
    }
    {
        auto p = std::make_unique<XInfo::XElementFrame>();
        p->m_dblFrameSize = 2;
        p->m_dblCornerRadius = 4;
        p->m_dblOpacity = 0.5;
        p->m_arColorThemes.Add(CVizoGaugeColors());
        kinds.push_back(std::move(p));
    }
    {
        auto p = std::make_unique<XInfo::XElementColor>();
        p->m_nStyle = 1;
        p->m_bStretched = TRUE;
        p->m_arColorThemes.Add(CVizoGaugeColors());
        p->m_arOwnColorThemes.Add(CVizoColorIndicatorColors());
        kinds.push_back(std::move(p));
    }
    {
        auto p = std::make_unique<XInfo::XElementText>();
        // Unescaped, the bracket in the middle would look like the start of a tag and the rest of
        // the text would be lost or misread.
        p->m_strText = L"a<b&c";
        p->m_brText = Solid(0, 128, 0);
        kinds.push_back(std::move(p));
    }
    {
        auto p = std::make_unique<XInfo::XElementImage>();
        p->m_Image.m_strPath = L"/tmp/x.png";
        p->m_nAlignHorz = 2;
        p->m_bLockAspectRatio = FALSE;
        kinds.push_back(std::move(p));
    }
    {
        auto p = std::make_unique<XInfo::XElementSwitch>();
        p->m_nStyle = 3;
        p->m_bValue = TRUE;
        p->m_nAnimationTime = 500;
        p->m_strLabelOn = L"Yes";
        p->m_arColorThemes.Add(CVizoGaugeColors());
        p->m_arOwnColorThemes.Add(CVizoSwitchColors());
        kinds.push_back(std::move(p));
    }
    {
        auto p = std::make_unique<XInfo::XElementControlHost>();
        p->m_strRTCControlName = L"CEdit";
        p->m_Colors.clr[3] = RGB(1, 1, 1);
        p->m_arColorThemes.Add(CVizoWndHostColors());
        kinds.push_back(std::move(p));
    }
    {
        auto p = std::make_unique<XInfo::XElementControlEdit>();
        p->m_strText = L"x < y";
        p->m_Colors.clrBorderFocused = RGB(0, 0, 255);
        kinds.push_back(std::move(p));
    }
    {
        auto p = std::make_unique<XInfo::XElementControlGrid>();
        p->m_Colors.m_clrHorzLine = RGB(3, 3, 3);
        p->m_Colors.m_SelColors.m_clrBackground = RGB(0, 0, 128);
        CVizoScrollBarColors bars;
        bars.clrFace = RGB(7, 7, 7);
        bars.bGradient = TRUE;
        // The same scroll bar colours go into the grid's own colours and into a theme, so both
        // places where the writer can meet them are tried.
        SetGridScrollBarColors(p->m_Colors, bars);
        CVizoGridColors theme;
        SetGridScrollBarColors(theme, bars);
        theme.m_OddColors.m_nGradientAngle = 0;
        p->m_arColorThemes.Add(theme);
        p->m_Header.m_bDragItems = FALSE;
        p->m_Header.m_dwFlags = 5;
        kinds.push_back(std::move(p));
    }
    {
        auto p = std::make_unique<XInfo::XElementChart>();
        p->m_nCategory = 3;
        p->m_nTheme = 7;
        p->m_bThemeVM = TRUE;
        p->m_Colors.Brush(CVizoChartThemeColors::PlotFill) = Solid(250, 250, 240);
        p->m_arColorThemes.Add(CVizoChartThemeColors());
        kinds.push_back(std::move(p));
    }

    for (const auto& kind : kinds) {
        const CString first = WrittenElement(*kind);
        SCOPED_TRACE(W(first));
        // The element is made anew from its name alone, so this also checks that the factory knows
        // every kind in the list.
        auto back = ReadText(first);
        ASSERT_NE(back, nullptr);
        // Compares texts and not fields, so one check serves all the classes. A value that is lost
        // or changed in reading shows up as a difference in the second text.
        EXPECT_EQ(W(WrittenElement(*back)), W(first));
        // The formatting flag is static and shared by all writing of tags. It is saved, switched
        // off for this one text and put back at once, before the comparison writes again. The
        // check that can end the test early stands above this point, so it cannot leave the flag
        // off.
        BOOL bFormat = CVizoTagManager::m_bFormatTags;
        CVizoTagManager::m_bFormatTags = FALSE;
        const CString compact = WrittenElement(*kind);
        CVizoTagManager::m_bFormatTags = bFormat;
        // The compact text is read, then written with the earlier setting, and must equal the
        // first text. So line breaks and tabs between tags carry no meaning for the reader.
        EXPECT_EQ(W(WrittenElement(*ReadText(compact))), W(first)) << "read the same without formatting";
    }
}

} // namespace
