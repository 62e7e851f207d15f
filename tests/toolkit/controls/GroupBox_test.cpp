// The group box's caption check: clicks, Space, radio groups and the
// controls it enables.
#include "ButtonTestFixture.h"

#include "VizoGroup.h"

#include <memory>

namespace {

// Creates group boxes on m_parent and clicks them at a point taken from their painted caption, so
// a group has to be painted once before it can be clicked.
class GroupBoxTest : public ButtonTest {
protected:
    // The check kind and radio group are set before Create, so they are in place when the window
    // first paints. A failed Create is recorded, but the object is still returned; the caller owns
    // it.
    std::unique_ptr<CVizoGroup> Make(LPCTSTR text, int kind, int radioGroup, CRect rect, int id)
    {
        auto p = std::make_unique<CVizoGroup>();
        p->SetCaptionCheck(kind, radioGroup);
        EXPECT_TRUE(p->Create(text, WS_CHILD | WS_VISIBLE | BS_GROUPBOX | WS_TABSTOP, rect, &m_parent, id));
        Pump();
        ::UpdateWindow(p->m_hWnd); // the caption rectangle comes from painting
        return p;
    }
    // A point inside the caption check.
    static CPoint OnCheck(CVizoGroup& g)
    {
        // The check sits at the caption's left end, so the point is 8 pixels in and halfway down:
        // a caption at left 10, top 0 and height 16 gives (18, 8).
        const CRect r = g.GetCaptionRect();
        return CPoint(r.left + 8, r.top + r.Height() / 2);
    }
    void ClickCaption(CVizoGroup& g)
    {
        const CPoint pt = OnCheck(g);
        // Two seconds exceed the default double-click time of 500 ms, so repeated clicks on one
        // caption stay separate clicks.
        PlatformAdvanceClock(2000);
        Move(g.m_hWnd, pt.x, pt.y);
        Down(g.m_hWnd, pt.x, pt.y);
        Up(g.m_hWnd, pt.x, pt.y);
    }
};

TEST_F(GroupBoxTest, RadioCaptionsOfOneGroupExcludeEachOther)
{
    auto a = Make(L"First", CVizoGroup::CheckRadio, 7, CRect(10, 10, 190, 100), 401);
    auto b = Make(L"Second", CVizoGroup::CheckRadio, 7, CRect(200, 10, 390, 100), 402);
    auto loner = Make(L"Loner", CVizoGroup::CheckRadio, 0, CRect(10, 110, 190, 200), 403);
    ASSERT_FALSE(a->GetCaptionRect().IsRectEmpty());
    // Checked from code beforehand, so the last check of this part would notice if clicking a or b
    // cleared a radio outside group 7.
    loner->SetCheck(TRUE);
    ClickCaption(*a);
    EXPECT_TRUE(a->IsChecked());
    EXPECT_EQ(m_parent.Count(a->m_hWnd), 1);
    ClickCaption(*b);
    EXPECT_TRUE(b->IsChecked());
    EXPECT_FALSE(a->IsChecked());
    EXPECT_TRUE(loner->IsChecked()) << "radio group 0 stands alone";

    // A checked radio caption ignores a click, but Space still reports.
    ClickCaption(*b);
    // The first click on b accounts for this one notification; the second click added none.
    EXPECT_EQ(m_parent.Count(b->m_hWnd), 1);
    b->SetFocus();
    Key(VK_SPACE);
    EXPECT_TRUE(b->IsChecked());
    // Space raises the count from 1 to 2 although the check state stays the same.
    EXPECT_EQ(m_parent.Count(b->m_hWnd), 2);
}

TEST_F(GroupBoxTest, CheckBoxCaptionEnablesWhatTouchesTheGroup)
{
    CButton inside, partly, outside;
    // The group created below spans x 10 to 200. This button lies within it, the next crosses its
    // right edge (180 to 240), and the third starts at 250, clear of it.
    ASSERT_TRUE(inside.Create(L"in", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(30, 40, 90, 60), &m_parent, 501));
    ASSERT_TRUE(partly.Create(L"edge", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(180, 40, 240, 60), &m_parent, 502));
    ASSERT_TRUE(outside.Create(L"out", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(250, 40, 310, 60), &m_parent, 503));
    CVizoGroup group;
    group.SetCaptionCheck(CVizoGroup::CheckBox, 0, TRUE);
    ASSERT_TRUE(group.Create(L"Options", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(10, 10, 200, 120), &m_parent, 504));
    Pump();
    ::UpdateWindow(group.m_hWnd);
    // Unchecked at creation: the contents start disabled.
    group.SetCaptionCheck(CVizoGroup::CheckBox, 0, TRUE);
    EXPECT_FALSE(inside.IsWindowEnabled());
    EXPECT_FALSE(partly.IsWindowEnabled());
    EXPECT_TRUE(outside.IsWindowEnabled());
    ClickCaption(group);
    EXPECT_TRUE(group.IsChecked());
    EXPECT_TRUE(inside.IsWindowEnabled());
    EXPECT_TRUE(partly.IsWindowEnabled());
    // The group must not disable itself along with the controls it covers, or the next click could
    // not clear the check.
    EXPECT_TRUE(group.IsWindowEnabled());
    ClickCaption(group);
    EXPECT_FALSE(group.IsChecked());
    EXPECT_FALSE(inside.IsWindowEnabled());
}

TEST_F(GroupBoxTest, PressingThenLeavingTheCaptionDoesNotToggle)
{
    auto g = Make(L"Check", CVizoGroup::CheckBox, 0, CRect(10, 10, 190, 100), 601);
    const CPoint pt = OnCheck(*g);
    Move(g->m_hWnd, pt.x, pt.y);
    Down(g->m_hWnd, pt.x, pt.y);
    // y 80 is still inside the 90-pixel-high group but well below the caption, so the release
    // lands on the same window and off the check.
    Move(g->m_hWnd, pt.x, 80);
    Up(g->m_hWnd, pt.x, 80);
    EXPECT_FALSE(g->IsChecked());
    EXPECT_EQ(m_parent.Count(g->m_hWnd), 0);
    // An abandoned press must still end with no window holding the mouse capture.
    EXPECT_EQ(::GetCapture(), nullptr);
}

} // namespace

namespace {

TEST_F(GroupBoxTest, ADisabledCaptionTakesTheThemesDisabledColour)
{
    auto g = Make(L"Settings", CVizoGroup::CheckNone, 0, CRect(10, 10, 190, 100), 701);
    g->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, TRUE);
    g->m_clrText = RGB(0, 0, 200);
    const COLORREF disabled = CVizoVisualManager::GetActive()->GetDisabledTextColor();
    const CRect caption(0, 0, 120, 16);
    // Proves that the enabled caption really is drawn in this blue; without it, the zero count
    // after disabling would mean nothing.
    EXPECT_GT(CountColor(g->m_hWnd, caption, RGB(0, 0, 200), 8), 0);
    g->EnableWindow(FALSE);
    EXPECT_EQ(CountColor(g->m_hWnd, caption, RGB(0, 0, 200), 8), 0);
    EXPECT_GT(CountColor(g->m_hWnd, caption, disabled, 8), 0);
}

TEST_F(GroupBoxTest, InteriorShowsTheParentUnderAClippingParent)
{
    // A parent that clips its children does not paint under the group.
    m_parent.ModifyStyle(0, WS_CLIPCHILDREN);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    for (BOOL bThemed : {FALSE, TRUE}) {
        // The group is destroyed at the end of each pass, so the id and position can be used again
        // for the themed one.
        auto g = Make(L"Settings", CVizoGroup::CheckBox, 0, CRect(10, 10, 190, 100), 801);
        g->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, bThemed);
        m_parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // Whatever the surface held before (a new X window is black).
        HDC dc = ::GetDC(g->m_hWnd);
        RECT all{0, 0, 180, 90};
        // Magenta differs from the expected face colour, so interior pixels the group leaves
        // unpainted would fail the checks below.
        HBRUSH marker = ::CreateSolidBrush(RGB(255, 0, 255));
        ::FillRect(dc, &all, marker);
        ::DeleteObject(marker);
        ::ReleaseDC(g->m_hWnd, dc);
        EXPECT_EQ(Pixel(g->m_hWnd, 90, 50), face) << "themed " << bThemed;
        // This point is 10 pixels from the right and bottom edges of the 180 by 90 window, which
        // catches a fill that stops short.
        EXPECT_EQ(Pixel(g->m_hWnd, 170, 80), face) << "themed " << bThemed;
    }
}

} // namespace
