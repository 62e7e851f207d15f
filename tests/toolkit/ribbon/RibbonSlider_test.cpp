// The ribbon slider on a live ribbon: range and position, zoom buttons,
// keys, mirroring between sliders of one command, dragging the thumb by
// injected input; and the progress bar.
#include "RibbonElementFixture.h"

#include "VizoGlobalData.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonProgressBar.h"
#include "VizoRibbonSlider.h"

#include "DC.h"

namespace {

// Sliders that carry this same id on one ribbon mirror each other, which the test of two sliders
// relies on.
constexpr UINT kIdZoom = 3100;

// Tests of plain arithmetic, sizes and keys use a slider on the stack. Those that need layout,
// mirroring or input go through MakePanel, which puts heap-allocated elements on a live ribbon.
class RibbonSliderTest : public RibbonElementTest {
protected:
    // A ribbon with one category whose panel holds the given elements.
    CVizoRibbonPanel* MakePanel(std::initializer_list<CVizoBaseRibbonElement*> elements)
    {
        // On failure the elements are not added anywhere and null is returned, so callers check
        // the result before they touch any rectangle.
        if (MakeBar() == nullptr)
            return nullptr;
        CVizoRibbonCategory* pCategory = m_bar->AddCategory(L"Home");
        CVizoRibbonPanel* pPanel = pCategory->AddPanel(L"Zoom");
        for (CVizoBaseRibbonElement* p : elements)
            pPanel->Add(p);
        m_bar->SetActiveCategory(pCategory);
        // The layout gives the elements their rectangles. The tests read thumb, channel and zoom
        // areas right after this returns, so it must be finished by then.
        m_bar->ForceRecalcLayout(TRUE);
        Pump();
        return pPanel;
    }
    std::vector<UINT> Commands() const { return m_frame->m_commands; }
    // Element rectangles are in the bar's client coordinates, while injected mouse input takes
    // screen coordinates.
    CPoint ToScreen(CPoint pt) const
    {
        m_bar->ClientToScreen(&pt);
        return pt;
    }
};

TEST_F(RibbonSliderTest, RangeAndPositionFollowTheirOwnRules)
{
    CVizoRibbonSlider slider(kIdZoom);
    slider.SetPos(150, FALSE);
    EXPECT_EQ(slider.GetPos(), 100);
    // Written straight to the field, because SetPos would cut it to 100.
    slider.m_nPos = 150; // a position left over from a wider range
    slider.SetRange(0, 100);
    EXPECT_EQ(slider.GetPos(), 150) << "SetRange adjusts nothing";
    // The request equals the stored position and must still be clamped, so SetPos may not return
    // early on comparing the raw value.
    slider.SetPos(150, TRUE);
    EXPECT_EQ(slider.GetPos(), 100);
    slider.SetPos(-20, FALSE);
    EXPECT_EQ(slider.GetPos(), 0);

    // With minimum and maximum both 40 there is no span to divide by. The thumb disappears and a
    // point near the right end still answers 40.
    slider.SetRange(40, 40);
    slider.m_rect = CRect(0, 0, 100, 18);
    slider.OnAfterChangeRect(nullptr);
    EXPECT_TRUE(slider.GetThumbRect().IsRectEmpty()) << "no thumb for an empty range";
    EXPECT_EQ(slider.GetPosFromPoint(CPoint(90, 9)), 40);
}

TEST_F(RibbonSliderTest, ASliderSqueezedByItsZoomButtonsAnswersMin)
{
    // 30 px with two 18 px zoom squares: the channel has no length.
    CVizoRibbonSlider slider(kIdZoom, 100);
    // A minimum of 10 tells the right answer apart from a plain 0.
    slider.SetRange(10, 500);
    slider.SetZoomButtons(TRUE);
    slider.m_rect = CRect(0, 0, 30, 18);
    slider.OnAfterChangeRect(nullptr);
    EXPECT_LE(slider.GetChannelRect().Width(), 0);
    EXPECT_EQ(slider.GetPosFromPoint(CPoint(15, 9)), 10);
    // A point far outside would give a wild value if a proportion were taken over a channel of
    // zero or negative length; the minimum is expected here too.
    EXPECT_EQ(slider.GetPosFromPoint(CPoint(-4000, 9)), 10);
}

TEST_F(RibbonSliderTest, SizesAndTheQuickAccessForm)
{
    CWindowDC dc(nullptr);
    CVizoRibbonSlider horz(kIdZoom, 120);
    EXPECT_EQ(horz.GetRegularSize(&dc), CSize(120, 18));
    horz.SetZoomButtons(TRUE);
    // Each zoom button adds a square of 18 px to the length: 120 + 2 * 18 = 156.
    EXPECT_EQ(horz.GetRegularSize(&dc), CSize(156, 18));

    CVizoRibbonSlider vert(kIdZoom, 80, TBS_VERT);
    EXPECT_EQ(vert.GetRegularSize(&dc), CSize(80, 80));
    EXPECT_TRUE(vert.IsVert());
    // The TBS_VERT style stays set; IsVert has to let the quick access mode win over it.
    vert.m_bQuickAccessMode = TRUE;
    EXPECT_FALSE(vert.IsVert());
    EXPECT_EQ(vert.GetRegularSize(&dc), CSize(50, 18)) << "lies down, 50 px, in the quick access toolbar";
}

TEST_F(RibbonSliderTest, KeysMoveByOneAPageOrToTheEnds)
{
    struct Case {
        DWORD style;
        BOOL zoom;
        UINT key;
        BOOL handled;
        int expected; // from 50 in 0..100, page 10
    };
    // Arrow keys across the slider's axis are not handled, and the plus and minus keys count only
    // with zoom buttons. A vertical slider grows upwards, so there Home goes to 100, End to 0 and
    // Page Up adds a page, the reverse of the horizontal one.
    const Case cases[] = {
        {0, FALSE, VK_RIGHT, TRUE, 51},       {0, FALSE, VK_LEFT, TRUE, 49},
        {0, FALSE, VK_UP, FALSE, 50},         {0, FALSE, VK_HOME, TRUE, 0},
        {0, FALSE, VK_END, TRUE, 100},        {0, FALSE, VK_PRIOR, TRUE, 40},
        {0, FALSE, VK_NEXT, TRUE, 60},        {0, FALSE, VK_ADD, FALSE, 50},
        {0, TRUE, VK_ADD, TRUE, 60},          {0, TRUE, VK_SUBTRACT, TRUE, 40},
        {TBS_VERT, FALSE, VK_UP, TRUE, 51},   {TBS_VERT, FALSE, VK_DOWN, TRUE, 49},
        {TBS_VERT, FALSE, VK_LEFT, FALSE, 50}, {TBS_VERT, FALSE, VK_HOME, TRUE, 100},
        {TBS_VERT, FALSE, VK_END, TRUE, 0},   {TBS_VERT, FALSE, VK_PRIOR, TRUE, 60},
        {0, FALSE, 'A', FALSE, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " key " << c.key);
        // A new slider for each case keeps the start at 50, whatever the case before did.
        CVizoRibbonSlider slider(kIdZoom, 100, c.style);
        slider.SetZoomButtons(c.zoom);
        slider.SetPos(50, FALSE);
        EXPECT_EQ(slider.OnProcessKey(c.key), c.handled);
        EXPECT_EQ(slider.GetPos(), c.expected);
    }
    // At the end the key is still taken, nothing changes.
    CVizoRibbonSlider slider(kIdZoom);
    slider.SetPos(100, FALSE);
    EXPECT_TRUE(slider.OnProcessKey(VK_RIGHT));
    EXPECT_EQ(slider.GetPos(), 100);
}

TEST_F(RibbonSliderTest, SlidersOfOneCommandMoveTogetherAndNotifyOnce)
{
    auto* pMain = new CVizoRibbonSlider(kIdZoom, 100);
    auto* pSmall = new CVizoRibbonSlider(kIdZoom, 60);
    pSmall->SetRange(0, 50);
    ASSERT_NE(MakePanel({pMain, pSmall}), nullptr);
    pMain->OnProcessKey(VK_END);
    EXPECT_EQ(pMain->GetPos(), 100);
    EXPECT_EQ(pSmall->GetPos(), 50) << "the other slider clamps to its own range";
    // The flag marks a slider that is being updated by another one. It has to be down again
    // afterwards, or the slider would stay in that state for its next own change.
    EXPECT_FALSE(pSmall->m_bPropagating);
    EXPECT_EQ(Commands(), std::vector<UINT>{kIdZoom}) << "one command, no echo";
    // Mirroring works from either slider, and a position set by code travels as well as one set by
    // a key. Here 20 fits both ranges, so nothing is clamped.
    pSmall->SetPos(20, TRUE);
    EXPECT_EQ(pMain->GetPos(), 20);
}

TEST_F(RibbonSliderTest, DraggingTheThumbNotifiesEveryChange)
{
    auto* pSlider = new CVizoRibbonSlider(kIdZoom, 200);
    ASSERT_NE(MakePanel({pSlider}), nullptr);
    ASSERT_FALSE(pSlider->GetRect().IsRectEmpty());
    const CRect rectChannel = pSlider->GetChannelRect();
    const CPoint ptThumb = ToScreen(pSlider->GetThumbRect().CenterPoint());
    // The pointer is moved onto the thumb before the press, and the queue is pumped after each
    // injected event so that it is handled before the next one is sent.
    PlatformTestMouseMove(ptThumb.x, ptThumb.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, true, ptThumb.x, ptThumb.y);
    Pump();
    const CPoint ptMid = ToScreen(CPoint(rectChannel.CenterPoint().x, rectChannel.CenterPoint().y));
    PlatformTestMouseMove(ptMid.x, ptMid.y);
    Pump();
    // The panel hands moves to the element under the mouse: the end of the
    // channel is still on the slider.
    const CPoint ptEnd = ToScreen(CPoint(rectChannel.right, rectChannel.CenterPoint().y));
    PlatformTestMouseMove(ptEnd.x, ptEnd.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, false, ptEnd.x, ptEnd.y);
    Pump();
    EXPECT_EQ(pSlider->GetPos(), 100);
    const std::vector<UINT> commands = Commands();
    // The two moves, to the middle and to the end, must each send a command. Only a lower bound is
    // checked, so further changes on the way do no harm.
    EXPECT_GE(commands.size(), 2u) << "a command per change while dragging";
    for (UINT id : commands)
        EXPECT_EQ(id, kIdZoom);
}

TEST_F(RibbonSliderTest, ThePlusAreaStepsByAPageAndRepeatsWhileHeld)
{
    auto* pSlider = new CVizoRibbonSlider(kIdZoom, 100);
    pSlider->SetZoomButtons(TRUE); // no tooltips: the slider handles both areas
    ASSERT_NE(MakePanel({pSlider}), nullptr);
    const CPoint pt = pSlider->GetZoomInRect().CenterPoint();
    // The handlers are called directly, the move first so that the slider knows which part is
    // under the mouse. No timer is involved: the test plays each repeat itself.
    pSlider->OnMouseMove(pt);
    pSlider->OnLButtonDown(pt);
    EXPECT_EQ(pSlider->GetPressedPart(), CVizoRibbonSlider::PartPlus);
    int nDelay = 0;
    EXPECT_TRUE(pSlider->IsAutoRepeatMode(nDelay));
    EXPECT_TRUE(pSlider->OnAutoRepeat());
    EXPECT_TRUE(pSlider->OnAutoRepeat());
    // Starting from 0, two repeats of a page of 10 give 20, so the press alone does not step. The
    // release below adds the third step and gives 30.
    EXPECT_EQ(pSlider->GetPos(), 20);
    pSlider->OnLButtonUp(pt);
    EXPECT_EQ(pSlider->GetPos(), 30);

    // Held on the thumb nothing repeats.
    const CPoint ptThumb = pSlider->GetThumbRect().CenterPoint();
    pSlider->OnMouseMove(ptThumb);
    pSlider->OnLButtonDown(ptThumb);
    EXPECT_FALSE(pSlider->IsAutoRepeatMode(nDelay));
    // TRUE does not mean that the position moved: on the thumb the call still returns TRUE and the
    // value stays at 30.
    EXPECT_TRUE(pSlider->OnAutoRepeat());
    EXPECT_EQ(pSlider->GetPos(), 30);
}

TEST_F(RibbonSliderTest, AZoomButtonWithATooltipIsItsOwnElementThatForwards)
{
    auto* pSlider = new CVizoRibbonSlider(kIdZoom, 100);
    // With tooltip texts each zoom button becomes an element of its own, which HitTest returns in
    // place of the slider. The argument of GetZoomButton is TRUE for zoom out and FALSE for zoom
    // in.
    pSlider->SetZoomButtons(TRUE, L"Zoom In", L"Zoom Out");
    ASSERT_NE(MakePanel({pSlider}), nullptr);
    const CPoint pt = pSlider->GetZoomOutRect().CenterPoint();
    CVizoBaseRibbonElement* pHit = pSlider->HitTest(pt);
    ASSERT_EQ(pHit, &pSlider->GetZoomButton(TRUE));
    EXPECT_EQ(pHit->GetToolTipText(), L"Zoom Out");
    pSlider->SetPos(50, FALSE);
    pHit->OnMouseMove(pt);
    pHit->OnLButtonDown(pt);
    pHit->OnLButtonUp(pt);
    // A full click sent to the button moves its slider by one page down, from 50 to 40.
    EXPECT_EQ(pSlider->GetPos(), 40);

    pSlider->m_bIsDisabled = TRUE;
    // On a disabled slider the zoom button is no longer found as an element, and the same point
    // belongs to no part.
    EXPECT_EQ(pSlider->HitTest(pt), pSlider);
    EXPECT_EQ(pSlider->HitTestPart(pt), CVizoRibbonSlider::PartNone);
}

TEST_F(RibbonSliderTest, CopiesKeepRangeZoomTooltipsButNotThePageSize)
{
    CVizoRibbonSlider slider(kIdZoom, 140, TBS_VERT);
    slider.SetRange(-10, 10);
    slider.SetPos(5, FALSE);
    slider.SetPageSize(3);
    slider.SetZoomButtons(TRUE, L"In", L"Out");
    CVizoRibbonSlider copy;
    copy.CopyFrom(slider);
    EXPECT_EQ(copy.GetRangeMin(), -10);
    EXPECT_EQ(copy.GetPos(), 5);
    EXPECT_EQ(copy.GetWidth(), 140);
    EXPECT_EQ(copy.GetStyle(), static_cast<DWORD>(TBS_VERT));
    // The source has a page of 3, and the copy keeps its own default of 10.
    EXPECT_EQ(copy.GetPageSize(), 10);
    EXPECT_EQ(copy.GetZoomButton(FALSE).GetToolTipText(), L"In");
    // The copy's zoom buttons must point to the copy; if they kept the old pointer, a click on
    // them would move the source slider.
    EXPECT_EQ(copy.GetZoomButton(TRUE).m_pSlider, &copy);
    CVizoAccessibilityData data;
    copy.m_rect = CRect(0, 0, 20, 140);
    ASSERT_TRUE(copy.FillAccData(nullptr, data));
    EXPECT_EQ(data.m_nAccRole, ROLE_SYSTEM_SLIDER);
    EXPECT_EQ(data.m_strAccValue, L"5");
}

// ---- the progress bar ----

TEST_F(RibbonSliderTest, TheProgressBarClampsAndGrowsOnlyItsThickness)
{
    CVizoRibbonProgressBar bar(1, 100, 22);
    bar.SetPos(-5, TRUE);
    EXPECT_EQ(bar.GetPos(), 0);
    bar.SetPos(500, TRUE);
    EXPECT_EQ(bar.GetPos(), 100);

    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The scale is global, so it is saved here and put back below. Only EXPECT checks stand in
    // between, as a failing ASSERT would leave the test with the scale still at 2.
    const double dblScale = gd.m_dblDPIScale;
    gd.m_dblDPIScale = 2.0;
    // At double scale the length stays at 100 and the thickness grows by half, from 22 to 33. The
    // vertical bar does the same across its width, from 20 to 30.
    EXPECT_EQ(bar.GetRegularSize(nullptr), CSize(100, 33));
    CVizoRibbonProgressBar vert(1, 20, 80, TRUE);
    EXPECT_EQ(vert.GetRegularSize(nullptr), CSize(30, 80));
    vert.m_bQuickAccessMode = TRUE;
    EXPECT_EQ(vert.GetRegularSize(nullptr), CSize(200, 44)) << "horizontal at (100, 22) scaled";
    gd.m_dblDPIScale = dblScale;
    // The size follows the restored scale at once, so it is worked out on each call and not
    // remembered.
    EXPECT_EQ(bar.GetRegularSize(nullptr), CSize(100, 22));
}

TEST_F(RibbonSliderTest, AnEmptyRangeDrawsNothingAndAFullBarFills)
{
    CVizoVisualManager::SetActiveClass(nullptr);
    // Draws the bar over a plain colour and counts the columns that changed along the row at
    // mid-height, y = 15. A result of 0 means that this row was left untouched.
    auto draw = [](CVizoRibbonProgressBar& bar) {
        CWindowDC screen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&screen, 120, 30);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 120, 30, RGB(1, 2, 3));
        bar.m_rect = CRect(0, 0, 120, 30);
        bar.OnDraw(&dc);
        int nChanged = 0;
        for (int x = 0; x < 120; ++x)
            nChanged += (dc.GetPixel(x, 15) & 0xFFFFFF) != RGB(1, 2, 3);
        // The bitmap is declared after the DC and so is destroyed before it; it has to be
        // deselected first.
        dc.SelectObject(pOld);
        return nChanged;
    };
    CVizoRibbonProgressBar bar(1, 120, 30);
    bar.SetRange(5, 5);
    EXPECT_EQ(draw(bar), 0);
    bar.SetRange(0, 100);
    bar.SetPos(100, FALSE);
    // At the maximum at least 100 of the 120 columns must change, which leaves some room for edges
    // that keep the background.
    EXPECT_GE(draw(bar), 100);
    CVizoRibbonProgressBar copy;
    copy.CopyFrom(bar);
    EXPECT_EQ(copy.GetPos(), 100);
    EXPECT_EQ(copy.GetWidth(), 120);
}

} // namespace
