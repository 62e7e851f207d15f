// The themed slider: its selection rectangle on the channel, the marks it
// asks the theme to draw, the level display, the zoom buttons in its frame
// under injected input, the thumb's hot and pressed states and the focus.
#include "gallery/RangeControlsFixture.h"
#include "gallery/SliderGallery.h"

#include "VizoRegisteredMessages.h"
#include "VizoSliderCtrl.h"
#include "VizoVisualManagerXP.h"
#include "WinControls.h"

#include <functional>
#include <vector>

namespace {

// Records the marks and borders the slider asks the theme for.
class CSliderProbeManager : public CVizoVisualManager {
    // The active manager is chosen by runtime class and built by the framework, so the probe has
    // to support dynamic creation; this macro and the IMPLEMENT_DYNCREATE below belong together.
    DECLARE_DYNCREATE(CSliderProbeManager)
public:
    // The tests hold no pointer to the manager instance, so its records live in function-local
    // statics that both sides reach. They outlast a single test, which is why each user clears
    // them right before the paint it wants to measure.
    static std::vector<CRect>& Ticks()
    {
        static std::vector<CRect> ticks;
        return ticks;
    }
    static int& Borders()
    {
        static int n = 0;
        return n;
    }
    void OnDrawSliderTicks(CDC* pDC, CVizoSliderCtrl* pSlider, CRect rect, BOOL bMajorTick) override
    {
        // The rectangle is recorded first and then handed on to the base class, so the slider
        // still paints its real marks while being observed.
        Ticks().push_back(rect);
        CVizoVisualManager::OnDrawSliderTicks(pDC, pSlider, rect, bMajorTick);
    }
    void OnNcPaintControlBorder(CWnd* pWnd) override
    {
        ++Borders();
        CVizoVisualManager::OnNcPaintControlBorder(pWnd);
    }
};
IMPLEMENT_DYNCREATE(CSliderProbeManager, CVizoVisualManager)

// Counts position changes the way a derived slider hears of them.
class CCountingSlider : public CVizoSliderCtrl {
public:
    // Old and new position of each change, oldest first, so back() is the latest step and size()
    // the number of steps.
    std::vector<std::pair<int, int>> changes;
    void OnPosChanged(int nOld, int nNew) override { changes.push_back({nOld, nNew}); }
};

class VizoSliderTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        // lParam is a pointer to an NMHDR just for WM_NOTIFY; the message test has to stay in
        // front of the cast, or the parent's other messages would be dereferenced as one.
        ParentHook() = [this](UINT msg, WPARAM, LPARAM lParam, LRESULT&) {
            if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NM_RELEASEDCAPTURE)
                ++released;
            return false;
        };
    }
    // Creates a themed slider as child 100 of the test parent. The visual manager flag is set
    // before the window exists so that the very first paint already goes through the theme, and
    // the pump lets the creation messages finish before the caller measures.
    void Create(CVizoSliderCtrl& slider, DWORD style, const CRect& rect, DWORD exStyle = 0)
    {
        slider.m_bVisualManagerStyle = TRUE;
        ASSERT_TRUE(slider.CreateEx(exStyle, WS_CHILD | WS_VISIBLE | style, rect, Parent(), 100));
        PlatformPumpMessages();
    }
    int released = 0;
};

// The start of a selection is shifted by half the thumb, its end is not. With 20 to 40 and no
// ticks, the left edge is 8 + 20 * 1.79 + 5 = 48.8, so 49, and the right edge is 8 + 40 * 1.79 =
// 79.6, so 80. The clamped case starts at 0 and thus at 8 + 5 = 13, while the level display leaves
// the shift out and starts at 8.
TEST_F(VizoSliderTest, SelectionRectangleOnTheChannel)
{
    // 200 x 30: the channel runs from 8 to 192, the thumb is 11 long (half 5),
    // one unit is (192 - 5 - 8) / 100 = 1.79 pixels; ticks every 10 stand at
    // 8 + 1.83 v (10 at 26, 20 at 44, 30 at 62, 40 at 81).
    struct Case {
        const char* name;
        DWORD style;
        CRect rect;
        BOOL levelMode;
        int selStart, selEnd, min, max, pos;
        CRect expect;
    } cases[] = {
        // 20..40 lies at 49..80, snapped out to just past tick 20 and onto tick 40.
        {"snapped to the ticks", TBS_AUTOTICKS | TBS_ENABLESELRANGE, {0, 0, 200, 30}, FALSE, 20, 40, 0, 100, 0, {45, 11, 81, 17}},
        {"without ticks", TBS_NOTICKS | TBS_ENABLESELRANGE, {0, 0, 200, 30}, FALSE, 20, 40, 0, 100, 0, {49, 11, 80, 17}},
        {"vertical", TBS_VERT | TBS_NOTICKS | TBS_ENABLESELRANGE, {0, 0, 30, 200}, FALSE, 20, 40, 0, 100, 0, {11, 49, 17, 80}},
        {"clamped into the range", TBS_NOTICKS | TBS_ENABLESELRANGE, {0, 0, 200, 30}, FALSE, -50, 40, 0, 100, 0, {13, 11, 80, 17}},
        // The level display: minimum to position, the channel's full thickness, no thumb offset.
        {"level display", TBS_NOTICKS, {0, 0, 200, 30}, TRUE, 0, 0, 0, 100, 40, {8, 12, 80, 16}},
        {"inverted selection", TBS_NOTICKS | TBS_ENABLESELRANGE, {0, 0, 200, 30}, FALSE, 40, 20, 0, 100, 0, {}},
        {"empty range", TBS_NOTICKS | TBS_ENABLESELRANGE, {0, 0, 200, 30}, FALSE, 5, 5, 5, 5, 0, {}},
        {"no selection range", TBS_NOTICKS, {0, 0, 200, 30}, FALSE, 20, 40, 0, 100, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVizoSliderCtrl slider;
        Create(slider, c.style, c.rect);
        // Level mode is a member of the control rather than a window style, so it can be switched
        // on after creation.
        slider.m_bSelectionRange = c.levelMode;
        slider.SetTicFreq(10);
        // The range goes in before selection and position, because a trackbar holds its position
        // to the range in force at that moment.
        slider.SetRangeMin(c.min);
        slider.SetRangeMax(c.max);
        slider.SendMessage(TBM_SETSELSTART, FALSE, c.selStart);
        slider.SendMessage(TBM_SETSELEND, FALSE, c.selEnd);
        slider.SetPos(c.pos);
        // Either source is enough: the level mode or the TBS_ENABLESELRANGE style. The inverted
        // and empty cases therefore still report a selection range although their rectangle is
        // empty.
        EXPECT_EQ(slider.HasSelectionRange(), c.levelMode || (c.style & TBS_ENABLESELRANGE) != 0);
        const CRect got = slider.GetSelectionRect();
        EXPECT_EQ(got, c.expect) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
        slider.DestroyWindow();
    }
    // Without a window there is no channel to ask for, and the call must answer with an empty
    // rectangle instead of failing.
    CVizoSliderCtrl windowless;
    EXPECT_TRUE(windowless.GetSelectionRect().IsRectEmpty());
}

// With the default range of 0 to 100 and a mark every 10 units there are nine inner marks plus the
// two ends, 11 for a side. TBS_BOTH asks for each mark twice, once above and once below the thumb,
// hence 22.
TEST_F(VizoSliderTest, EveryTickIsDrawnOnItsSides)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CSliderProbeManager));
    struct Case {
        DWORD style;
        size_t marks;
    } cases[] = {
        {TBS_AUTOTICKS, 11}, // 10 ... 90 and the two ends
        {TBS_AUTOTICKS | TBS_BOTH, 22},
        {TBS_AUTOTICKS | TBS_TOP, 11},
        {TBS_NOTICKS, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        CVizoSliderCtrl slider;
        Create(slider, c.style, CRect(10, 10, 210, 42));
        slider.SetTicFreq(10);
        // Creation has already painted the slider, so the records are emptied here to count a
        // single forced paint.
        CSliderProbeManager::Ticks().clear();
        slider.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(CSliderProbeManager::Ticks().size(), c.marks);
        if (c.marks == 11) {
            // One pixel wide, a third of the thumb's length long, beside the thumb.
            const CRect thumb = [&] {
                CRect r;
                slider.GetThumbRect(r);
                return r;
            }();
            // The first recorded mark is the first inner one, at GetTicPos(0); the two ends are
            // recorded after the inner marks.
            const CRect first = CSliderProbeManager::Ticks().front();
            EXPECT_EQ(first.Width(), 1);
            EXPECT_EQ(first.left, slider.GetTicPos(0));
            EXPECT_EQ(first.Height(), 3);
            // One pixel separates mark and thumb: with TBS_TOP the mark ends at thumb.top - 1,
            // otherwise it begins at thumb.bottom + 1.
            EXPECT_EQ((c.style & TBS_TOP) ? first.bottom : first.top, (c.style & TBS_TOP) ? thumb.top - 1 : thumb.bottom + 1);
        }
        slider.DestroyWindow();
    }
}

// The slider keeps the marks' positions between paints: every change that
// moves them (range, marks, size) shows at the next paint, where the
// control itself puts them.
TEST_F(VizoSliderTest, MarksFollowEveryChangeThatMovesThem)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CSliderProbeManager));
    CVizoSliderCtrl slider;
    Create(slider, TBS_AUTOTICKS, CRect(10, 10, 210, 42));
    slider.SetRange(0, 100);
    slider.SetTicFreq(10);
    // RDW_UPDATENOW paints before RedrawWindow returns, so the records are complete when the left
    // edges are collected, in drawing order.
    auto paintedMarks = [&] {
        CSliderProbeManager::Ticks().clear();
        slider.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        std::vector<LONG> lefts;
        for (const CRect& r : CSliderProbeManager::Ticks())
            lefts.push_back(r.left);
        return lefts;
    };
    auto expectedMarks = [&] {
        // The set marks where the control puts them; the two ends follow.
        std::vector<LONG> lefts;
        // GetNumTics counts the two ends, while GetTicPos is indexed over the inner marks from
        // zero. Eleven ticks thus give indices 0 to 8.
        for (int i = 0; i < static_cast<int>(slider.GetNumTics()) - 2; ++i)
            lefts.push_back(slider.GetTicPos(i));
        return lefts;
    };
    auto setMarks = [](std::vector<LONG> painted) {
        // Drops the two ends, which are painted last. The size check keeps the unsigned
        // subtraction from wrapping round when fewer than two marks were painted.
        painted.resize(painted.size() >= 2 ? painted.size() - 2 : 0);
        return painted;
    };
    // This first paint also fills the slider's stored positions, so that each change below has
    // something outdated to replace.
    ASSERT_EQ(setMarks(paintedMarks()), expectedMarks());
    struct Change {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"range", [&] { slider.SetRange(0, 50, FALSE); }},
        {"frequency", [&] { slider.SetTicFreq(5); }},
        {"one mark", [&] { slider.ClearTics(FALSE); slider.SetTic(7); }},
        {"size", [&] { slider.SetWindowPos(nullptr, 0, 0, 300, 32, SWP_NOMOVE | SWP_NOZORDER); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const std::vector<LONG> before = expectedMarks();
        c.apply();
        const std::vector<LONG> after = expectedMarks();
        // Proves that the change really moved the marks; if it had not, painting from the old
        // positions would pass the comparison below unnoticed.
        EXPECT_NE(before, after);
        EXPECT_EQ(setMarks(paintedMarks()), after);
    }
    slider.DestroyWindow();
}

TEST_F(VizoSliderTest, LevelDisplayFollowsThePosition)
{
    CVizoSliderCtrl slider;
    slider.m_bSelectionRange = TRUE;
    Create(slider, TBS_NOTICKS | TBS_NOTHUMB, CRect(10, 10, 210, 30));
    slider.m_bVisualManagerStyle = FALSE; // the level display paints itself anyway
    const COLORREF hilite = VIZOGetGlobalData().m_clrHilite;
    slider.SetPos(20);
    // x = 100 is the middle of the 200 pixel window. A level of 20 ends left of it, a level of 70
    // runs past it and covers x = 20 as well.
    EXPECT_NE(Pixel(slider.m_hWnd, 100, 12), hilite);
    slider.SetPos(70);
    EXPECT_EQ(Pixel(slider.m_hWnd, 100, 12), hilite);
    EXPECT_EQ(Pixel(slider.m_hWnd, 20, 12), hilite);
    slider.DestroyWindow();
}

TEST_F(VizoSliderTest, HeldZoomButtonRepeatsEveryTwoHundredMilliseconds)
{
    CCountingSlider slider;
    Create(slider, TBS_NOTICKS, CRect(10, 40, 250, 70));
    slider.SetZoomButtons(TRUE);
    CRect client;
    slider.GetClientRect(client);
    EXPECT_EQ(client.Width(), 200); // 20 pixels of frame at each end
    // The increase button, in client coordinates.
    const CRect inc = slider.GetZoomButtonRect(FALSE);
    ASSERT_FALSE(inc.IsRectEmpty());
    // The rectangle is measured from the window's left edge, as its left of 220 in a 240 pixel
    // window shows. The client area starts 20 pixels further in, so 20 is taken off; the resulting
    // x lies beyond the client width of 200, in the frame.
    const int x = inc.CenterPoint().x - 20, y = inc.CenterPoint().y;
    EXPECT_EQ(inc.left, 220);
    Move(slider.m_hWnd, x, y);
    EXPECT_EQ(slider.GetHotZoomButton(), 1);
    EXPECT_EQ(GetCapture(), slider.m_hWnd); // hover holds the capture
    Down(slider.m_hWnd, x, y);
    EXPECT_EQ(slider.GetPressedZoomButton(), 1);
    EXPECT_EQ(slider.GetPos(), 0); // nothing until the press ends or repeats
    // 199 and then 1 millisecond pin the first repeat to the 200 millisecond mark rather than
    // somewhere near it.
    Wait(199);
    EXPECT_EQ(slider.GetPos(), 0);
    Wait(1);
    EXPECT_EQ(slider.GetPos(), 20); // one page
    Wait(200);
    EXPECT_EQ(slider.GetPos(), 40);
    Wait(200);
    EXPECT_EQ(slider.GetPos(), 60);
    // Off the button the repeat pauses.
    Move(slider.m_hWnd, 100, y);
    // A whole interval passes with the button still held but the pointer elsewhere; the position
    // must stay at 60, and coming back resumes with the next interval.
    Wait(200);
    EXPECT_EQ(slider.GetPos(), 60);
    Move(slider.m_hWnd, x, y);
    Wait(200);
    EXPECT_EQ(slider.GetPos(), 80);
    // A release steps the slider just when no repeat has done so before; here three repeats and
    // one after the return have already taken it to 80.
    Up(slider.m_hWnd, x, y);
    EXPECT_EQ(slider.GetPos(), 80); // the release adds nothing after repeats
    // Five more intervals go by to show that the release ended the repeat.
    Wait(1000);
    EXPECT_EQ(slider.GetPos(), 80);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(slider.GetPressedZoomButton(), -1);
    // The owner heard every step as a key press, and the slider its own change.
    EXPECT_EQ(CodesFrom(slider.m_hWnd, WM_HSCROLL).size(), 4u);
    EXPECT_EQ(slider.changes.size(), 4u);
    EXPECT_EQ(slider.changes.back().second, 80);
    slider.DestroyWindow();
}

TEST_F(VizoSliderTest, ZoomClicksStepOnceByPageOrStep)
{
    struct Case {
        const char* name;
        DWORD exStyle;
        int step, start;
        BOOL decrease;
        // A step of 0 means the page size, 20 here, so 50 goes to 70 or 30. Results past an end
        // are cut to it: 10 - 20 gives 0 and 95 + 20 gives 100.
        int expect;
    } cases[] = {
        {"increase by a page", 0, 0, 50, FALSE, 70},
        {"decrease by a page", 0, 0, 50, TRUE, 30},
        {"increase by the step", 0, 5, 50, FALSE, 55},
        {"near the minimum jumps to it", 0, 0, 10, TRUE, 0},
        {"near the maximum jumps to it", 0, 0, 95, FALSE, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVizoSliderCtrl slider;
        Create(slider, TBS_NOTICKS, CRect(10, 40, 250, 70), c.exStyle);
        slider.SetZoomButtons(TRUE, 200, c.step);
        slider.SetPos(c.start);
        const CRect b = slider.GetZoomButtonRect(c.decrease);
        ASSERT_FALSE(b.IsRectEmpty());
        CRect rw;
        slider.GetWindowRect(rw);
        // The button rectangle counts from the window's corner, so adding the window's screen
        // origin is enough, with no client offset.
        const CPoint screen(rw.left + b.CenterPoint().x, rw.top + b.CenterPoint().y);
        PlatformTestMouseMove(screen.x, screen.y);
        PlatformPumpMessages();
        PlatformTestClick(screen.x, screen.y);
        PlatformPumpMessages();
        EXPECT_EQ(slider.GetPos(), c.expect);
        // The next slider is created in the same place, so the pointer is parked far away first;
        // otherwise the new one would start with a button under it.
        PlatformTestMouseMove(1900, 1070);
        PlatformPumpMessages();
        slider.DestroyWindow();
    }
}

TEST_F(VizoSliderTest, KeypadPlusAndMinusZoomWhileFocused)
{
    CVizoSliderCtrl slider;
    Create(slider, TBS_NOTICKS, CRect(10, 40, 250, 70));
    slider.SetZoomButtons(TRUE);
    slider.SetPos(50);
    MSG msg{slider.m_hWnd, WM_KEYDOWN, VK_ADD, 0, 0, {}};
    EXPECT_FALSE(slider.PreTranslateMessage(&msg)); // not focused
    slider.SetFocus();
    EXPECT_TRUE(slider.PreTranslateMessage(&msg));
    EXPECT_EQ(slider.GetPos(), 70);
    msg.wParam = VK_SUBTRACT;
    EXPECT_TRUE(slider.PreTranslateMessage(&msg));
    EXPECT_EQ(slider.GetPos(), 50);
    // Under a right-to-left layout a step runs the other way.
    slider.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // FALSE asks for an increase, yet under the mirrored layout it takes one page off: 50 becomes
    // 30.
    slider.OnZoom(FALSE);
    EXPECT_EQ(slider.GetPos(), 30);
    slider.SetZoomButtons(FALSE);
    // The slider still has the focus and the message is still the keypad minus, so the refusal
    // comes from the buttons being off. The client area then gets its 240 pixels back.
    EXPECT_FALSE(slider.PreTranslateMessage(&msg));
    CRect client;
    slider.GetClientRect(client);
    EXPECT_EQ(client.Width(), 240);
    slider.DestroyWindow();
}

TEST_F(VizoSliderTest, ZoomButtonsSetBeforeCreationAppearOnceTheWindowExists)
{
    CVizoSliderCtrl slider;
    // No window exists yet to reserve a frame in, so the request has to be remembered and applied
    // during creation.
    slider.SetZoomButtons(TRUE);
    Create(slider, TBS_NOTICKS, CRect(10, 40, 250, 70));
    CRect client;
    slider.GetClientRect(client);
    EXPECT_EQ(client.Width(), 200);
    CRect rw;
    slider.GetWindowRect(rw);
    // WM_NCHITTEST takes screen coordinates. Five pixels in from the left lies inside the 20 pixel
    // zoom frame, which reports itself as a border.
    EXPECT_EQ(slider.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rw.left + 5, rw.top + 12)), HTBORDER);
    slider.DestroyWindow();
}

TEST_F(VizoSliderTest, ThumbHotPressedAndDragging)
{
    CCountingSlider slider;
    Create(slider, TBS_NOTICKS, CRect(10, 10, 210, 40));
    CRect thumb;
    slider.GetThumbRect(thumb);
    const CPoint c = thumb.CenterPoint();
    Move(slider.m_hWnd, c.x, c.y);
    EXPECT_TRUE(slider.IsThumbHighlighted());
    Move(slider.m_hWnd, 150, c.y);
    EXPECT_FALSE(slider.IsThumbHighlighted());
    Move(slider.m_hWnd, c.x, c.y);
    Down(slider.m_hWnd, c.x, c.y);
    EXPECT_TRUE(slider.IsThumbPressed());
    Move(slider.m_hWnd, c.x + 90, c.y);
    Up(slider.m_hWnd, c.x + 90, c.y);
    EXPECT_FALSE(slider.IsThumbPressed());
    const int pos = slider.GetPos();
    // The exact result depends on rounding and on where the thumb was grabbed, so one unit either
    // way is accepted.
    EXPECT_NEAR(pos, 50, 1); // 90 of the channel's 183 pixels
    ASSERT_FALSE(slider.changes.empty());
    EXPECT_EQ(slider.changes.back().second, pos);
    slider.SetFocus();
    Key(VK_RIGHT);
    // The arrow key moves by a single unit, and the pair shows that the old position is reported
    // along with the new one.
    EXPECT_EQ(slider.changes.back(), std::make_pair(pos, pos + 1));
    slider.DestroyWindow();
}

TEST_F(VizoSliderTest, FocusIsDrawnByDefault)
{
    CVizoSliderCtrl slider;
    EXPECT_TRUE(slider.m_bDrawFocus);
    Create(slider, TBS_NOTICKS, CRect(10, 10, 210, 40));
    // The corner pixel is sampled before the focus arrives and serves as reference twice: it must
    // change with the focus and return once m_bDrawFocus is off, although the slider remains
    // focused.
    const COLORREF unfocused = Pixel(slider.m_hWnd, 0, 0);
    slider.SetFocus();
    slider.RedrawWindow();
    EXPECT_NE(Pixel(slider.m_hWnd, 0, 0), unfocused);
    slider.m_bDrawFocus = FALSE;
    slider.RedrawWindow();
    EXPECT_EQ(Pixel(slider.m_hWnd, 0, 0), unfocused);
    slider.DestroyWindow();
}

TEST_F(VizoSliderTest, BorderIsTheThemesWithoutZoomButtons)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CSliderProbeManager));
    CVizoSliderCtrl slider;
    Create(slider, WS_BORDER | TBS_NOTICKS, CRect(10, 10, 210, 40));
    // Painting during creation may have counted already, so the counter starts afresh. RDW_FRAME
    // is needed because the border belongs to the non-client area, which a plain invalidation
    // leaves alone.
    CSliderProbeManager::Borders() = 0;
    slider.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_GE(CSliderProbeManager::Borders(), 1);
    slider.SetZoomButtons(TRUE);
    CSliderProbeManager::Borders() = 0;
    slider.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_EQ(CSliderProbeManager::Borders(), 0); // the zoom frame draws its own
    slider.DestroyWindow();
}

TEST_F(VizoSliderTest, GalleryUnderBothLooks)
{
    for (CRuntimeClass* look : {RUNTIME_CLASS(CVizoVisualManager), RUNTIME_CLASS(CVizoVisualManagerXP)}) {
        CVizoVisualManager::SetActiveClass(look);
        auto controls = CreateSliderGallery(Parent(), 10, 10);
        EXPECT_EQ(controls.size(), 7u);
        UpdateWindow(m_parent);
        RedrawWindow(m_parent, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        WriteGalleryPicture(std::string("slider_") + look->m_lpszClassName + ".png");
        // Both passes place their gallery at the same spot under one parent, so the first set of
        // windows has to go before the second look is drawn.
        for (auto& c : controls)
            c->DestroyWindow();
    }
}

} // namespace
