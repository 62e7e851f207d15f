// The gauge base: values checked against their scale, ranges, keyboard
// steps, pointer dragging with the track messages, accessible texts, label
// formats, part themes and copying.
#include "RecordingGraphicsManager.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoGaugeImpl.h"
#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

// A gauge whose scale 0 lies along x from 0 to 100 (y 0..10 inside); a
// pointer is hit within 2 units of its value.
class CLineGauge : public CVizoGaugeImpl {
    // Gives the class a runtime class that can create it, which needs the default constructor
    // below. The copying test expects CreateCopy to return a CLineGauge, not just a base gauge.
    DECLARE_DYNCREATE(CLineGauge)
public:
    // Scale 0 comes first because pointer 0 refers to it by index. Tests that need more call
    // AddScale and AddPointer again and get index 1.
    CLineGauge()
    {
        AddScale();
        AddPointer(0);
    }
    void OnDraw(CVizoGraphicsManager*, const CVizoRect&, DWORD) override {}
    CVizoSize GetDefaultSize(CVizoGraphicsManager*, const CWnd*) override { return CVizoSize(100, 10); }
    // The new part goes to the end of the list, so its index is the count less one.
    int AddScale()
    {
        AdoptPart(new CVizoGaugeScaleObject);
        return GetScaleCount() - 1;
    }
    // The scale index is stored as given, without a check that such a scale exists; the owner is
    // set before the pointer joins the gauge.
    int AddPointer(int nScale)
    {
        auto* p = new CVizoGaugeDataObject;
        p->m_nScale = nScale;
        p->SetOwner(this);
        return AddData(p);
    }
    // The value is simply x. Without bInsideOnly a point off the dial still gives a value, so x =
    // 110 yields 110 and keeping it in range is left to the caller. On FALSE dblValue is
    // untouched.
    BOOL ValueFromPoint(const CVizoPoint& pt, double& dblValue, int nScale, BOOL bInsideOnly) override
    {
        if (!GetScale(nScale) || (bInsideOnly && (pt.x < 0 || pt.x > 100 || pt.y < 0 || pt.y > 10)))
            return FALSE;
        dblValue = pt.x;
        return TRUE;
    }
    // Returns pointer 0 however far away the point is; bOnPointer tells a hit from a press beside
    // it. That difference decides whether a press keeps the value or makes the pointer jump.
    int HitTestPointer(const CVizoPoint& pt, int, BOOL& bOnPointer) override
    {
        bOnPointer = FALSE;
        if (GetDataCount() == 0)
            return -1;
        // The bound is strict: with the value at 50, x = 51 is on the pointer and x = 52 is beside
        // it.
        bOnPointer = std::fabs(GetValue(0) - pt.x) < 2;
        return 0;
    }
};
IMPLEMENT_DYNCREATE(CLineGauge, CVizoGaugeImpl)

// A child window that records the gauge messages and answers them.
class CRecorderWnd : public CWnd {
public:
    struct Note {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        // A copy, taken before the answer runs, so it shows what the gauge sent and not what a
        // handler wrote into it.
        CVizoGaugeTrackingData data;
    };
    std::vector<Note> notes;
    // Receives the gauge's own data, so a test can change the value in place. While it is unset,
    // messages are answered with 0.
    std::function<LRESULT(UINT, CVizoGaugeTrackingData*)> answer;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // RegisterWindowMessage gives out ids from 0xC000 up, so this separates the gauge messages
        // from the ordinary window messages.
        if (message >= 0xC000) {
            // Cancel carries 0 and click carries packed coordinates in lParam; reading either as a
            // data pointer would be invalid.
            auto* p = lParam && message != VIZOMSG_DOVO_ON_GAUGE_CANCEL_TRACK && message != VIZOMSG_DOVO_ON_GAUGE_CLICK
                          ? reinterpret_cast<CVizoGaugeTrackingData*>(lParam)
                          : nullptr;
            notes.push_back({message, wParam, lParam, p ? *p : CVizoGaugeTrackingData()});
            return answer ? answer(message, p) : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class GaugeBaseTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since Parent() is needed to create the owner window.
        RangeControlsTest::SetUp();
        ASSERT_TRUE(m_owner.Create(AfxRegisterWndClass(0), _T("owner"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50),
                                   Parent(), 7));
        m_gauge.SetOwner(&m_owner);
        // This id comes back as wParam in the messages; it differs from the owner window's own id,
        // 7, so the two can't be confused.
        m_gauge.SetID(9);
        m_gauge.SetInteractive(TRUE);
        // Returning true ends the handling with r as the result; false leaves the message to the
        // parent's usual handling. The parent answers 0 and just notes which messages reached it.
        ParentHook() = [this](UINT msg, WPARAM, LPARAM, LRESULT& r) {
            if (msg < 0xC000)
                return false;
            m_parentNotes.push_back(msg);
            r = 0;
            return true;
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is cleared before the owner window and the fixture
        // go away.
        ParentHook() = nullptr;
        m_owner.DestroyWindow();
        RangeControlsTest::TearDown();
    }
    std::vector<UINT> OwnerMessages() const
    {
        std::vector<UINT> v;
        for (const auto& n : m_owner.notes)
            v.push_back(n.msg);
        return v;
    }
    CRecorderWnd m_owner;
    CLineGauge m_gauge;
    std::vector<UINT> m_parentNotes;
};

} // namespace

TEST(GaugeBaseCoreTest, ValuesAreCheckedAgainstTheirScale)
{
    CLineGauge g;
    // A value out of range is refused, not clamped, and the old value stays. Both ends of the
    // scale are allowed, as 100 shows.
    EXPECT_FALSE(g.SetValue(150));
    EXPECT_TRUE(g.SetValue(100));
    EXPECT_EQ(g.GetValue(), 100);
    // NaN compares false with everything, so a plain test for "below start or above end" would let
    // it through.
    EXPECT_FALSE(g.SetValue(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(g.SetValue(10, 1)) << "no such pointer";
    EXPECT_EQ(g.GetValue(), 100);

    // A falling scale: 30 is inside, the range is negative and a timed
    // change jumps (no animation runs backwards in time).
    g.SetRange(100, 0);
    EXPECT_TRUE(g.SetValue(30, 0, 500));
    // The range is end minus start, 0 - 100, and keeps its sign.
    EXPECT_EQ(g.GetValueRange(0), -100);
    EXPECT_EQ(g.GetData(0)->GetAnimatedValue(), 30);
}

TEST(GaugeBaseCoreTest, SetRangeKeepsValuesInsideTheNewRange)
{
    CLineGauge g;
    // A second scale with its own pointer shows that changing one scale's range leaves pointers on
    // the other alone.
    g.AddScale();
    g.AddPointer(1);
    ASSERT_TRUE(g.SetValue(80, 0));
    ASSERT_TRUE(g.SetValue(80, 1));
    // Unlike SetValue, SetRange clamps: 80 lies beyond the new end and becomes 50.
    g.SetRange(0, 50, 0);
    EXPECT_EQ(g.GetValue(0), 50);
    EXPECT_EQ(g.GetValue(1), 80) << "scale 1 untouched";

    // On a falling scale a value between the ends stays where it is.
    ASSERT_TRUE(g.SetValue(30, 0));
    g.SetRange(100, 0, 0);
    EXPECT_EQ(g.GetValue(0), 30);
    // 30 lies beyond 20, the nearer end, which on this falling scale is the start.
    g.SetRange(20, 10, 0);
    EXPECT_EQ(g.GetValue(0), 20);
    g.SetRange(std::numeric_limits<double>::infinity(), 0, 0);
    EXPECT_EQ(g.GetStart(0), 20) << "a range that is not finite is refused";
    g.SetRange(0, 10, 5);  // no such scale: nothing
}

TEST(GaugeBaseCoreTest, ScaleAccessorsFallBackForMissingScales)
{
    CLineGauge g;
    // The step is stored as a magnitude; the sign is dropped.
    g.SetStep(-7);
    EXPECT_EQ(g.GetStep(), 7);
    g.SetTickMarkStyle(3, TRUE, 12);
    EXPECT_EQ(g.GetTickMarkStyle(TRUE), 3);
    EXPECT_EQ(g.GetTickMarkSize(TRUE), 12);
    g.SetTickMarkStyle(2, FALSE, -1);
    EXPECT_EQ(g.GetTickMarkSize(FALSE), 5) << "a negative size leaves the size";
    // For a scale that doesn't exist the start reads 0, the other numbers -1, and the format and
    // brush are empty. Callers can't tell that 0 from a real start.
    EXPECT_EQ(g.GetStart(3), 0);
    EXPECT_EQ(g.GetMajorTickMarkStep(3), -1);
    EXPECT_EQ(g.GetTickMarkSize(TRUE, 3), -1);
    EXPECT_EQ(g.GetTickMarkStyle(TRUE, 3), -1);
    EXPECT_EQ(g.GetMinorTickMarkPosition(3), -1);
    EXPECT_TRUE(g.GetTextLabelFormat(3).IsEmpty());
    EXPECT_TRUE(g.GetScaleTextBrush(3).IsEmpty());
    double v = 5;
    // The result is a pointer and is null when the scale is missing, so it has to be tested before
    // use.
    EXPECT_EQ(g.ClampValue(v, 3), nullptr);
    g.SetRange(100, 0);
    v = -4;
    // On the scale from 100 to 0 the value -4 lies past the end, so the nearest allowed value is
    // 0.
    EXPECT_EQ(*g.ClampValue(v, 0), 0);
    EXPECT_FALSE(g.RemoveScale(3));
}

TEST(GaugeBaseCoreTest, LevelBarsAndRangesFollowTheirScale)
{
    CLineGauge g;
    // The third brush becomes m_brValue, as checked below.
    const int bar = g.AddLevelBar(CVizoBrush(), CVizoBrush(), CVizoBrush(CVizoColor(1, 0, 0)));
    EXPECT_EQ(bar, 0);
    EXPECT_FALSE(g.SetLevelBarValue(101, bar));
    EXPECT_FALSE(g.SetLevelBarValue(10, 4));
    EXPECT_TRUE(g.SetLevelBarValue(40, bar));
    EXPECT_EQ(g.GetLevelBar(bar)->GetDisplayValue(), 40);
    EXPECT_TRUE(g.GetLevelBar(bar)->m_brValue.IsEqual(CVizoBrush(CVizoColor(1, 0, 0))));

    const CVizoBrush red(CVizoColor(1, 0, 0));
    g.AddColoredRange(10, 30, CVizoBrush(), CVizoBrush(), 0, 0, 0, 0, CVizoBrush(), CVizoBrush(), CVizoBrush());
    // Runs from high to low and still contains its end, 20. Unlike the first range it has two of
    // the last three brushes set, which the searches below depend on.
    g.AddColoredRange(30, 20, CVizoBrush(), CVizoBrush(), 0, 0, 0, 0, red, CVizoBrush(), red);
    // Value 20 lies in both ranges. Search kind 0 takes the first one added; kinds 1 and 2 pass
    // over range 0, whose extra brushes are empty, and find range 1.
    EXPECT_EQ(g.FindColoredRange(20, 0, 0), g.GetColoredRange(0));
    EXPECT_EQ(g.FindColoredRange(20, 0, 1), g.GetColoredRange(1));
    EXPECT_EQ(g.FindColoredRange(20, 0, 2), g.GetColoredRange(1));
    EXPECT_EQ(g.FindColoredRange(31, 0, 0), nullptr);
    EXPECT_EQ(g.FindColoredRange(20, 1, 0), nullptr);

    // Copying leaves exactly the source's parts.
    CLineGauge copy;
    // The target starts with two bars and must end with the source's one, so copying replaces
    // parts and doesn't add to them.
    copy.AddLevelBar(CVizoBrush(), CVizoBrush(), CVizoBrush());
    copy.AddLevelBar(CVizoBrush(), CVizoBrush(), CVizoBrush());
    copy.CopyFrom(g);
    EXPECT_EQ(copy.GetLevelBarCount(), 1);
    EXPECT_EQ(copy.GetColoredRangeCount(), 2);
    EXPECT_EQ(copy.GetScaleCount(), 1);
    // Copied parts must point to their new gauge; an owner pointer left on the source would dangle
    // once the source is destroyed.
    EXPECT_EQ(copy.GetScale(0)->m_pOwner, &copy);
    EXPECT_EQ(copy.GetLevelBar(0)->m_pOwner, &copy);
    EXPECT_EQ(copy.GetLevelBar(0)->m_dblValue, 40);
    // CreateCopy returns a new object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<CVizoBaseVisualObject> made(g.CreateCopy());
    ASSERT_NE(dynamic_cast<CLineGauge*>(made.get()), nullptr);
    EXPECT_EQ(static_cast<CLineGauge*>(made.get())->GetColoredRangeCount(), 2);
}

TEST(GaugeBaseCoreTest, PartThemesFollowTheGauge)
{
    CVizoGaugeColoredRangeObject range;
    range.m_brFill = CVizoBrush(CVizoColor(0, 1, 0));
    // With no themes yet, the first call stores the current brushes as theme 0 and then adds the
    // copy as theme 1, so one call leaves two themes.
    EXPECT_EQ(range.AddColorTheme(0), 1);
    ASSERT_EQ(range.m_Themes.GetCount(), 2);
    EXPECT_TRUE(range.m_Themes.m_arColorThemes[0].m_brFill.IsEqual(range.m_brFill));
    EXPECT_TRUE(range.m_Themes.m_arColorThemes[1].m_brFill.IsEqual(range.m_brFill));
    // Makes theme 0 differ from the part's current brush, so the next check can tell which of them
    // was copied.
    range.m_Themes.m_arColorThemes[0].m_brFill = CVizoBrush(CVizoColor(0, 0, 1));
    EXPECT_EQ(range.AddColorTheme(7), 2) << "a missing source copies theme 0";
    EXPECT_TRUE(range.m_Themes.m_arColorThemes[2].m_brFill.IsEqual(CVizoBrush(CVizoColor(0, 0, 1))));
    EXPECT_TRUE(range.SetColorTheme(2));
    EXPECT_FALSE(range.RemoveColorTheme(2)) << "the selected theme stays";
    EXPECT_TRUE(range.RemoveColorTheme(0));
    // Theme 2 was selected; removing theme 0 moves it down to index 1, and the selection follows
    // it.
    EXPECT_EQ(range.m_Themes.m_nColorTheme, 1);
    EXPECT_FALSE(range.SetColorTheme(5));

    // Parts added to a gauge select the gauge's theme; count 0 changes nothing.
    CVizoGaugeLevelBarObject bar;
    bar.SetColorThemeCount(0);
    EXPECT_EQ(bar.m_Themes.GetCount(), 0);
    CLineGauge g;
    bar.m_pOwner = &g;
    bar.SetColorThemeCount(3);
    EXPECT_EQ(bar.m_Themes.GetCount(), 3);
    // The gauge has no themes of its own, so its -1 is taken over although the bar now has three.
    EXPECT_EQ(bar.m_Themes.m_nColorTheme, -1);
}

TEST(GaugeBaseCoreTest, LabelFormatsTakeOneBoundedFloatingValue)
{
    // One double is passed, so a format must take exactly one: "%s" or "%n" would treat it as a
    // pointer, "%*f" wants another argument and "%Lf" another type. Width and precision may reach
    // 64; 65 is refused. A refused format falls back to the plain "42".
    const struct {
        const wchar_t* format;
        const wchar_t* expected;
    } cases[] = {
        {L"%.0f", L"42"},       {L"%1.0f%%", L"42%"},     {L"%.64f", nullptr},       {L"%64.1f", nullptr},
        {L"%e", L"4.200000e+001"},
        {L"%65f", L"42"},       {L"%.65f", L"42"},        {L"%Lf", L"42"},           {L"%*f", L"42"},
        {L"%s", L"42"},         {L"%d", L"42"},           {L"%f%f", L"42"},          {L"%n", L"42"},
        {L"%1.0f%", L"42"},     {L"no value", L"42"},     {L"%lf", L"42.000000"},
    };
    CLineGauge g;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CString out;
        g.FormatLabel(out, c.format, 42.0, 0);
        // A null expectation stands for a format at the limit of 64: it has to be accepted, but
        // its long output isn't compared.
        if (c.expected)
            EXPECT_EQ(out, CString(c.expected));
        else
            EXPECT_TRUE(CVizoGaugeImpl::IsValueFormat(c.format));
    }
}

namespace {

// Measures a text as its length times the font size, plus the kind, and
// counts how often it was asked.
class CMeasuringManager : public CRecordingGraphicsManager {
public:
    explicit CMeasuringManager(int kind) : CRecordingGraphicsManager(kind, kind == 1 ? 0 : 63) {}
    // "100" at font size 10 gives 3 * 10 + 2 = 32 for kind 2 and 31 for kind 1, so a size kept for
    // the wrong kind shows up in the width.
    CVizoSize GetTextSize(const CString& text, const CVizoTextFormat& tf, double, BOOL) override
    {
        ++measured;
        return CVizoSize(text.GetLength() * tf.GetFontSize() + m_nType, tf.GetFontSize());
    }
    int measured = 0;
};

} // namespace

// Label sizes are kept between draws and gauges, but never handed to a
// different text, font or manager kind.
TEST(GaugeBaseCoreTest, LabelSizesAreKeptPerTextFontAndManager)
{
    // The kept sizes outlive a gauge and are shared by them, so the counts below hold only from an
    // empty store.
    CVizoGaugeImpl::ClearTextLabelSizes();
    CLineGauge g, other;
    CMeasuringManager k2(2), gdi(1);
    CVizoTextFormat tf(L"Sans", 10);
    EXPECT_EQ(g.GetTextLabelSize(&k2, L"100", tf), CVizoSize(32, 10));
    EXPECT_EQ(other.GetTextLabelSize(&k2, L"100", tf), CVizoSize(32, 10));
    EXPECT_EQ(k2.measured, 1) << "measured once for both gauges";
    EXPECT_EQ(g.GetTextLabelSize(&k2, L"50", tf), CVizoSize(22, 10));
    CVizoTextFormat bigger(L"Sans", 20);
    EXPECT_EQ(g.GetTextLabelSize(&k2, L"100", bigger), CVizoSize(62, 20));
    CVizoTextFormat bold(L"Sans", 10, 700);
    // Bold measures the same here, so the result proves nothing; the count of 4 shows that it was
    // measured on its own.
    g.GetTextLabelSize(&k2, L"100", bold);
    EXPECT_EQ(k2.measured, 4);
    EXPECT_EQ(g.GetTextLabelSize(&gdi, L"100", tf), CVizoSize(31, 10));
    EXPECT_EQ(gdi.measured, 1);
}

TEST(GaugeBaseCoreTest, AccessibleNameAndValues)
{
    CLineGauge g;
    VARIANT self;
    self.vt = VT_I4;
    // Asks for the gauge itself and not for one of its child elements.
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    ASSERT_EQ(g.get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"GaugeCtrl");
    // The BSTR belongs to the caller and is freed before the variable is used again.
    SysFreeString(name);
    g.SetToolTip(_T("Speed"), nullptr);
    ASSERT_EQ(g.get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"Speed");
    SysFreeString(name);

    g.AddPointer(0);
    g.SetValue(10, 0);
    g.SetValue(20, 1);
    BSTR value = nullptr;
    ASSERT_EQ(g.get_accValue(self, &value), S_OK);
    // One entry per pointer, numbered from 1, with six decimals and a space after each, the last
    // one included.
    EXPECT_STREQ(value, L"Value1=10.000000 Value2=20.000000 ");
    SysFreeString(value);

    CString tip, descr;
    EXPECT_TRUE(g.OnGetToolTip(CVizoPoint(), tip, descr));
    EXPECT_EQ(tip, CString(_T("Speed")));
    EXPECT_TRUE(descr.IsEmpty());
}

namespace {

// The notification hook is a plain function pointer and can't capture anything, so the events go
// into a static list.
std::vector<DWORD>& WinEvents()
{
    static std::vector<DWORD> events;
    return events;
}

void RecordWinEvent(DWORD dwEvent, HWND, LONG, LONG)
{
    WinEvents().push_back(dwEvent);
}

} // namespace

TEST_F(GaugeBaseTest, KeysStepTheFirstPointerAndTellTheOwner)
{
    // Value changes by key raise the accessibility event.
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // These settings are global to the process; both are put back right after the one key press
    // that needs them.
    const BOOL bWasOn = gd.m_bEnableAccessibility;
    auto* const pfnWas = gd.m_pfnNotifyWinEvent;
    gd.m_bEnableAccessibility = TRUE;
    gd.m_pfnNotifyWinEvent = RecordWinEvent;
    WinEvents().clear();
    ASSERT_TRUE(m_gauge.OnKeyboardDown(VK_END, 1, 0));
    gd.m_bEnableAccessibility = bWasOn;
    gd.m_pfnNotifyWinEvent = pfnWas;
    EXPECT_EQ(WinEvents(), std::vector<DWORD>{EVENT_OBJECT_VALUECHANGE});
    EXPECT_EQ(m_gauge.GetValue(), 100);
    m_gauge.SetValue(98);
    ASSERT_TRUE(m_gauge.OnKeyboardDown(VK_RIGHT, 1, 0));
    EXPECT_EQ(m_gauge.GetValue(), 100);
    // At the end of the scale the key changes nothing: the answer is FALSE and no message goes
    // out. SetValue sends none either, which leaves two notes, from End and from the first Right.
    EXPECT_FALSE(m_gauge.OnKeyboardDown(VK_RIGHT, 1, 0));
    EXPECT_FALSE(m_gauge.OnKeyboardDown(VK_UP, 1, 0));
    ASSERT_EQ(m_owner.notes.size(), 2u);
    for (const auto& n : m_owner.notes) {
        EXPECT_EQ(n.msg, VIZOMSG_DOVO_ON_GAUGE_FINISH_TRACK);
        EXPECT_EQ(n.wParam, 9u);
        // A key press has no mouse position, so the point is (-1, -1).
        EXPECT_EQ(n.data.m_pt.x, -1);
        EXPECT_EQ(n.data.m_pt.y, -1);
        EXPECT_EQ(n.data.m_dblValue, 100);
    }
    ASSERT_TRUE(m_gauge.OnKeyboardDown(VK_HOME, 1, 0));
    EXPECT_EQ(m_gauge.GetValue(), 0);
    EXPECT_FALSE(m_gauge.OnKeyboardDown(VK_SUBTRACT, 1, 0));
    m_gauge.SetInteractive(FALSE);
    EXPECT_FALSE(m_gauge.OnKeyboardDown(VK_END, 1, 0));
}

TEST_F(GaugeBaseTest, PressOnThePointerAndReleaseNearbyOnlyStarts)
{
    // The press at 51 is within 2 of the pointer, so it takes hold without moving the value.
    m_gauge.SetValue(50);
    EXPECT_TRUE(m_gauge.OnMouseDown(0, CVizoPoint(51, 5)));
    EXPECT_TRUE(m_gauge.IsCaptured());
    m_gauge.OnMouseMove(CVizoPoint(53, 5));  // within 4: ignored
    // Still 2 units from the press along x, so no drag has begun: the release neither moves the
    // pointer nor sends a finish message.
    m_gauge.OnMouseUp(0, CVizoPoint(53, 6));
    EXPECT_FALSE(m_gauge.IsCaptured());
    EXPECT_EQ(m_gauge.GetValue(), 50);
    EXPECT_EQ(OwnerMessages(), std::vector<UINT>{VIZOMSG_DOVO_ON_GAUGE_START_TRACK});

    // Beside the pointer: it jumps at once.
    EXPECT_TRUE(m_gauge.OnMouseDown(0, CVizoPoint(20, 5)));
    EXPECT_EQ(m_gauge.GetValue(), 20);
    // Outside the dial: no drag.
    m_gauge.OnCancelMode();
    EXPECT_FALSE(m_gauge.OnMouseDown(0, CVizoPoint(20, 50)));
    EXPECT_FALSE(m_gauge.IsCaptured());
}

TEST_F(GaugeBaseTest, TrackHandlersMayChangeTheValue)
{
    for (const LRESULT answer : {1, 0}) {
        SCOPED_TRACE(answer);
        m_owner.notes.clear();
        m_parentNotes.clear();
        // The handler writes 42 in both rounds; just the answer differs. With 1 the gauge takes
        // the 42, with 0 it keeps 70 from the mouse.
        m_owner.answer = [answer](UINT msg, CVizoGaugeTrackingData* p) -> LRESULT {
            if (msg == VIZOMSG_DOVO_ON_GAUGE_TRACK && p)
                p->m_dblValue = 42;
            return msg == VIZOMSG_DOVO_ON_GAUGE_TRACK ? answer : 0;
        };
        // Puts the pointer far from 60, so the press counts as beside it.
        m_gauge.SetValue(0);
        ASSERT_TRUE(m_gauge.OnMouseDown(0, CVizoPoint(60, 5)));
        m_gauge.OnMouseMove(CVizoPoint(70, 5));
        EXPECT_EQ(m_gauge.GetValue(), answer ? 42 : 70);
        m_gauge.OnMouseUp(0, CVizoPoint(80, 5));
        // The finish message is answered with 0 in both rounds, so the release position wins over
        // an earlier 42.
        EXPECT_EQ(m_gauge.GetValue(), 80);
        EXPECT_EQ(OwnerMessages(), (std::vector<UINT>{VIZOMSG_DOVO_ON_GAUGE_START_TRACK, VIZOMSG_DOVO_ON_GAUGE_TRACK,
                                                      VIZOMSG_DOVO_ON_GAUGE_FINISH_TRACK}));
        // The owner's parent hears what the owner answered 0 to.
        EXPECT_EQ(m_parentNotes, answer ? (std::vector<UINT>{VIZOMSG_DOVO_ON_GAUGE_START_TRACK,
                                                             VIZOMSG_DOVO_ON_GAUGE_FINISH_TRACK})
                                        : OwnerMessages());
        const auto& track = m_owner.notes[1].data;
        EXPECT_EQ(track.m_pGauge, &m_gauge);
        EXPECT_EQ(track.m_nScale, 0);
        EXPECT_EQ(track.m_nPointer, 0);
        EXPECT_EQ(track.m_pt.x, 70);
    }
}

TEST_F(GaugeBaseTest, AnotherButtonCancelsTheDrag)
{
    ASSERT_TRUE(m_gauge.OnMouseDown(0, CVizoPoint(60, 5)));
    m_gauge.OnMouseMove(CVizoPoint(70, 5));
    // The drag began with button 0. Releasing another one ends it, ignores the position 90 and
    // keeps 70 from the last move; the value from before the drag isn't restored.
    m_gauge.OnMouseUp(1, CVizoPoint(90, 5));
    EXPECT_FALSE(m_gauge.IsCaptured());
    EXPECT_EQ(m_gauge.GetValue(), 70);
    ASSERT_EQ(m_owner.notes.size(), 3u);
    EXPECT_EQ(m_owner.notes.back().msg, VIZOMSG_DOVO_ON_GAUGE_CANCEL_TRACK);
    EXPECT_EQ(m_owner.notes.back().lParam, 0);
    // A start handler that answers keeps the pointer for the press only.
    m_owner.answer = [](UINT msg, CVizoGaugeTrackingData*) -> LRESULT {
        return msg == VIZOMSG_DOVO_ON_GAUGE_START_TRACK;
    };
    ASSERT_TRUE(m_gauge.OnMouseDown(0, CVizoPoint(20, 5)));
    // The answered start message suppresses the jump to 20. The next move is 5 units from the
    // press, beyond the limit of 4, and sets the value again.
    EXPECT_EQ(m_gauge.GetValue(), 70);
    m_gauge.OnMouseMove(CVizoPoint(25, 5));
    EXPECT_EQ(m_gauge.GetValue(), 25);
}

TEST_F(GaugeBaseTest, ClickPacksNegativeCoordinatesAsSixteenBits)
{
    m_gauge.FireValueChangedEvent(CVizoPoint(-5, 70000.0));
    MSG msg{};
    // The click message is posted, not sent, so it waits in the queue and doesn't reach WindowProc
    // in this test.
    ASSERT_TRUE(PeekMessageW(&msg, m_owner.GetSafeHwnd(), VIZOMSG_DOVO_ON_GAUGE_CLICK, VIZOMSG_DOVO_ON_GAUGE_CLICK,
                             PM_REMOVE));
    // -5 is packed as 0xFFFB and needs the cast to short to get its sign back. 70000 doesn't fit
    // in 16 bits and must not spill into the x half.
    EXPECT_EQ(static_cast<short>(LOWORD(msg.lParam)), -5);
    EXPECT_EQ(msg.wParam, 9u);
}
