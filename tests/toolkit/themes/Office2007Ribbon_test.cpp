// The Office 2007 look's ribbon: the image each element state picks (the
// state tables, and the pixels a fill leaves in a memory DC compared with the
// image drawn directly), tabs and their separators, panels, the quick access
// toolbar's back, key tips and status panes, and the Office 2003 drawing
// without images.
#include "Office2007Fixture.h"
#include "VizoVmCanvas.h"

#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonLaunchButton.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonStatusBar.h"
#include "VizoRibbonTab.h"
#include "VizoVisualManager2007.h"

#include <climits>
#include <memory>

namespace {

using VM7 = CVizoVisualManager2007;
using State = VM7::RibbonButtonState;

// Checks the manager in two ways. Static functions such as RibbonPlainIndex are called with a
// hand-built State and their answers compared with a table. Drawing is checked by placing an
// element through its public fields, painting it into one memory canvas, drawing the expected
// image into a second one and comparing the two with SameAs. A canvas whose kBack count equals its
// area has had nothing drawn on it. The drawing tests first get the manager from Use(0) and assert
// that it is not null, and several overwrite its colour fields with distinct values so that a
// returned or painted colour shows which field it came from.
class Office2007RibbonTest : public Office2007ThemeTest {};

// A button placed where the test says, in the states it says.
class CTestButton : public CVizoRibbonButton {
public:
    // The rectangle is written straight into m_rect, so no ribbon layout has to run before the
    // button can be drawn.
    explicit CTestButton(const CRect& rect) : CVizoRibbonButton(100, L"B") { m_rect = rect; }
};

// An element placed where the test says.
class CTestElement : public CVizoBaseRibbonElement {
public:
    explicit CTestElement(const CRect& rect) { m_rect = rect; }
};

// Takes pointers to State's members, so a table row names just the flags that are on. Flags not
// listed keep whatever State gives them by default, and the "idle" row depends on that being off.
State Make(std::initializer_list<BOOL State::*> flags)
{
    State s;
    for (BOOL State::* f : flags)
        s.*f = TRUE;
    return s;
}

} // namespace

TEST_F(Office2007RibbonTest, ButtonImageTablesByState)
{
    using S = State;
    // An index of -1 means no image is drawn. In the pairs, x is the image of the command part and
    // y that of the menu part: "hot, menu part" gives {5, 0} in split20 and {6, 1} in groupMenu20.
    // The group index is the plain index plus one in every row, because the grouped images start
    // with a normal picture at 0 where a plain button draws nothing.
    const struct {
        const char* name;
        State s;
        int plain, group;
        CPoint split20, split11, groupMenu20, groupMenu11;
    } cases[] = {
        {"idle", Make({}), -1, 0, {-1, -1}, {-1, -1}, {0, 0}, {0, 0}},
        {"disabled", Make({&S::disabled}), -1, 0, {-1, -1}, {-1, -1}, {0, 0}, {0, 0}},
        {"disabled hot", Make({&S::disabled, &S::hot}), -1, 0, {-1, -1}, {0, 0}, {0, 0}, {0, 0}},
        {"disabled checked", Make({&S::disabled, &S::checked}), -1, 0, {2, 2}, {2, 2}, {5, 4}, {0, 0}},
        {"hot", Make({&S::hot}), 0, 1, {-1, -1}, {0, 0}, {0, 0}, {1, 1}},
        {"hot, command part", Make({&S::hot, &S::commandHot}), 0, 1, {0, 4}, {0, 0}, {1, 5}, {1, 1}},
        {"hot, menu part", Make({&S::hot, &S::menuHot}), 0, 1, {5, 0}, {0, 0}, {6, 1}, {1, 1}},
        {"checked", Make({&S::checked}), 2, 3, {2, 2}, {2, 2}, {3, 0}, {3, 0}},
        {"checked hot", Make({&S::checked, &S::hot}), 3, 4, {2, 2}, {3, 3}, {3, 5}, {4, 1}},
        {"checked, menu part", Make({&S::checked, &S::hot, &S::menuHot}), 3, 4, {3, 0}, {3, 3}, {3, 1}, {4, 1}},
        {"pressed hot", Make({&S::pressed, &S::hot}), 1, 2, {-1, -1}, {0, 0}, {0, 0}, {0, 0}},
        {"pressed, command part", Make({&S::pressed, &S::hot, &S::commandHot}), 1, 2, {1, 4}, {1, 0}, {2, 5}, {2, 1}},
        {"pressed, menu part", Make({&S::pressed, &S::hot, &S::menuHot}), 1, 2, {5, 4}, {0, 0}, {6, 1}, {0, 0}},
        {"dropped", Make({&S::dropped, &S::checked}), 2, 3, {5, 2}, {2, 2}, {6, 3}, {0, 3}},
        {"dropped, own check", Make({&S::dropped, &S::checked, &S::ownChecked}), 2, 3, {5, 2}, {2, 2}, {3, 3}, {3, 3}},
        {"dropped in a menu panel", Make({&S::dropped, &S::menuPanel}), -1, 0, {-1, -1}, {-1, -1}, {0, 0}, {0, 0}},
        {"focused", Make({&S::focused, &S::hot}), 0, 1, {5, 4}, {0, 0}, {6, 5}, {1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VM7::RibbonPlainIndex(c.s), c.plain) << c.name;
        EXPECT_EQ(VM7::RibbonGroupIndex(c.s), c.group) << c.name;
        // The second argument selects between two ways of numbering the images, so the same state
        // is asked for twice. "Pressed, menu part" gives {5, 4} for 20 but {0, 0} for 11.
        EXPECT_EQ(VM7::RibbonSplitIndexes(c.s, 20), c.split20) << c.name;
        EXPECT_EQ(VM7::RibbonSplitIndexes(c.s, 11), c.split11) << c.name;
        EXPECT_EQ(VM7::RibbonGroupMenuIndexes(c.s, 20), c.groupMenu20) << c.name;
        EXPECT_EQ(VM7::RibbonGroupMenuIndexes(c.s, 11), c.groupMenu11) << c.name;
    }
}

TEST_F(Office2007RibbonTest, ButtonStateFoldsTheElementFlags)
{
    // The same button is changed step by step below, so each check also depends on the flags and
    // the sub-item left by the steps before it.
    CTestButton b(CRect(0, 0, 40, 22));
    // A focused element is never disabled, and is hot.
    b.m_bIsDisabled = b.m_bIsFocused = TRUE;
    State s = VM7::RibbonButtonStateOf(b);
    EXPECT_FALSE(s.disabled);
    EXPECT_TRUE(s.hot);
    // A disabled element with a menu of its own draws as enabled.
    b.m_bIsFocused = FALSE;
    EXPECT_TRUE(VM7::RibbonButtonStateOf(b).disabled);
    // Adding a sub-item is the only change between this check and the one before, so it alone
    // turns disabled off.
    b.AddSubItem(new CVizoRibbonButton(101, L"Sub"));
    EXPECT_FALSE(VM7::RibbonButtonStateOf(b).disabled);
    // Checked, with a menu, in its default-command mode: checked, not hot.
    b.m_bIsDisabled = FALSE;
    b.m_nCheckState = 1;
    // The highlight flag is set and still must not come out as hot, because the sub-item added
    // above makes this a menu button. A checked button without a menu does become hot when
    // highlighted: the fill test below expects image 3 for it.
    b.m_bIsHighlighted = TRUE;
    s = VM7::RibbonButtonStateOf(b);
    EXPECT_TRUE(s.checked);
    EXPECT_FALSE(s.hot);
    // Dropped down: checked, neither pressed nor hot; its own check kept apart.
    CTestButton d(CRect(0, 0, 40, 22));
    // m_nCheckState is left alone here, so checked can come only from the dropped flag. That is
    // why ownChecked must stay off: the image tables need it to tell the two apart, as in
    // groupMenu20, {6, 3} for "dropped" and {3, 3} for "dropped, own check".
    d.m_bIsDroppedDown = d.m_bIsPressed = d.m_bIsHighlighted = TRUE;
    s = VM7::RibbonButtonStateOf(d);
    EXPECT_TRUE(s.checked && s.dropped);
    EXPECT_FALSE(s.pressed || s.hot || s.ownChecked);
}

TEST_F(Office2007RibbonTest, FilledButtonsShowTheImageOfTheirState)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->CanDrawImage());
    ASSERT_TRUE(p->m_ctrlRibbonBtn[0].IsValid() && p->m_ctrlRibbonBtn[1].IsValid());
    // The table below multiplies this by 3 / 2 in integers. For an even height such as 22 that
    // gives exactly 33, the last height for the small image, and 34 is the first for the big one.
    // An odd height would be rounded down and miss the limit itself.
    const int small = p->m_ctrlRibbonBtn[0].GetParams().m_rectImage.Height();
    ASSERT_EQ(small % 2, 0) << "the 1.5 times case needs an even image height";

    // A disabled, unfocused plain button draws nothing and answers "TextDisabled".
    {
        CTestButton b(CRect(0, 0, 40, small));
        // Highlighted is set as well, to show that disabled wins over hot: the plain index is -1
        // and the canvas must stay untouched.
        b.m_bIsDisabled = b.m_bIsHighlighted = TRUE;
        CVmCanvas canvas(40, small);
        EXPECT_EQ(p->OnFillRibbonButton(canvas.DC(), &b), p->m_clrRibbonBarBtnTextDisabled);
        EXPECT_EQ(canvas.Count(kBack), 40 * small);
    }
    // Its grouped sibling draws the normal image, index 0.
    {
        CTestButton b(CRect(0, 0, 40, small));
        b.m_bIsDisabled = TRUE;
        // Position 2 takes the _F images, while the split button at the end of this test uses
        // position 4 and takes the _M pair.
        b.m_nGroupPosition = 2;
        CVmCanvas canvas(40, small), expect(40, small);
        EXPECT_EQ(p->OnFillRibbonButton(canvas.DC(), &b), p->m_clrRibbonBarBtnTextDisabled);
        // The expected picture goes through the same DrawRibbonCached routine but with a cache of
        // its own, so nothing the manager has already cached can influence it.
        CVizoBitmapCache cache;
        p->DrawRibbonCached(expect.DC(), p->m_ctrlRibbonBtnGroup_F, cache, CRect(0, 0, 40, small), 0);
        // Without this check two blank canvases would compare as equal and the test would pass
        // with no image drawn.
        EXPECT_NE(expect.Count(kBack), 40 * small);
        EXPECT_TRUE(canvas.SameAs(expect));
    }
    // Plain buttons: the small image up to 1.5 times its height, the big one beyond.
    const struct {
        int height;
        bool big;
        BOOL focused, disabled, checked;
        int index;
    } cases[] = {
        {small, false, FALSE, FALSE, FALSE, 0},
        {small * 3 / 2, false, FALSE, FALSE, FALSE, 0},
        {small * 3 / 2 + 1, true, FALSE, FALSE, FALSE, 0},
        {small, false, TRUE, TRUE, FALSE, 0}, // focused: drawn as enabled
        {small, false, FALSE, FALSE, TRUE, 3},
    };
    for (const auto& c : cases) {
        CTestButton b(CRect(0, 0, 40, c.height));
        // Every row is highlighted, so an unchecked button expects the hot image 0 and the checked
        // one the checked-hot image 3, the same numbers as the plain column of the state table.
        b.m_bIsHighlighted = TRUE;
        b.m_bIsFocused = c.focused;
        b.m_bIsDisabled = c.disabled;
        b.m_nCheckState = c.checked ? 1 : 0;
        CVmCanvas canvas(40, c.height), expect(40, c.height);
        EXPECT_EQ(p->OnFillRibbonButton(canvas.DC(), &b), p->m_clrRibbonBarBtnTextHighlighted) << c.height;
        p->m_ctrlRibbonBtn[c.big ? 1 : 0].Draw(expect.DC(), CRect(0, 0, 40, c.height), c.index, 255);
        EXPECT_TRUE(canvas.SameAs(expect)) << c.height << " focused " << c.focused << " checked " << c.checked;
    }
    // Idle: nothing drawn, the panel's button text.
    CTestButton idle(CRect(0, 0, 40, small));
    CVmCanvas canvas(40, small);
    EXPECT_EQ(p->OnFillRibbonButton(canvas.DC(), &idle), p->m_clrRibbonBarBtnText);
    EXPECT_EQ(canvas.Count(kBack), 40 * small);

    // A split button in the middle of a group takes the middle pair.
    CTestButton split(CRect(0, 0, 50, small));
    split.AddSubItem(new CVizoRibbonButton(101, L"Sub"));
    // The menu part is placed by hand: 38 pixels remain for the command and 12 for the menu. No
    // state flag is set, so both halves expect index 0, matching the "idle" row for grouped menu
    // buttons.
    split.m_rectMenu = CRect(38, 0, 50, small);
    split.m_nGroupPosition = 4;
    CVmCanvas splitCanvas(50, small), splitExpect(50, small);
    EXPECT_EQ(p->OnFillRibbonButton(splitCanvas.DC(), &split), static_cast<COLORREF>(-1));
    // One cache per image, so that the picture kept for the command half cannot be reused for the
    // menu half.
    CVizoBitmapCache c1, c2;
    p->DrawRibbonCached(splitExpect.DC(), p->m_ctrlRibbonBtnGroupMenu_M[0], c1, CRect(0, 0, 38, small), 0);
    p->DrawRibbonCached(splitExpect.DC(), p->m_ctrlRibbonBtnGroupMenu_M[1], c2, CRect(38, 0, 50, small), 0);
    EXPECT_TRUE(splitCanvas.SameAs(splitExpect));
}

TEST_F(Office2007RibbonTest, CategoryTabsAndTheirSeparators)
{
    // Being active outweighs being pressed: both pressed active rows give 3, and only an active,
    // hot tab that is not pressed reaches 4. Pressed counts only together with hot, so a pressed
    // tab that is neither hot nor active gives 0 like an idle one.
    const struct {
        BOOL pressed, active, hot;
        int index;
    } cases[] = {{1, 1, 1, 3}, {1, 1, 0, 3}, {1, 0, 1, 2}, {1, 0, 0, 0},
                 {0, 1, 1, 4}, {0, 1, 0, 3}, {0, 0, 1, 1}, {0, 0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(VM7::RibbonTabIndex(c.pressed, c.active, c.hot), c.index) << c.pressed << c.active << c.hot;
    // The percentage is limited to 0..100 and scaled to 0..255 with the fraction dropped: 50 * 255
    // / 100 is 127.5 and gives 127. INT_MAX is here because multiplying it by 255 before limiting
    // it would overflow an int.
    const struct {
        int percent;
        BYTE alpha;
    } alphas[] = {{0, 0}, {-5, 0}, {50, 127}, {100, 255}, {400, 255}, {INT_MAX, 255}};
    for (const auto& a : alphas)
        EXPECT_EQ(VM7::RibbonTabSeparatorAlpha(a.percent), a.alpha) << a.percent;

    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_ctrlRibbonCategoryTabSep.IsValid());
    CVizoRibbonBar bar;
    CVizoRibbonTab tab;
    // The tab is tied to the bar by hand because the separator's strength is kept in the bar, not
    // in the tab.
    tab.m_pRibbonBar = &bar;
    tab.m_rect = CRect(10, 0, 70, 22);
    // No separator strength: nothing right of the tab.
    CVmCanvas plain(80, 24);
    // The right edge of a CRect is exclusive, so column 70 is the first one outside the tab, and
    // that is where the separator would appear.
    p->OnDrawRibbonCategoryTab(plain.DC(), &tab, TRUE);
    for (int y = 0; y < 22; ++y)
        EXPECT_EQ(plain.At(70, y), kBack) << y;
    // Narrowed tabs: a separator column at the tab's right.
    bar.m_nTabSeparatorOpacity = 100;
    CVmCanvas narrow(80, 24);
    p->OnDrawRibbonCategoryTab(narrow.DC(), &tab, FALSE);
    // One changed pixel in the column is enough, so the test does not depend on how the separator
    // image is shaped or how strongly it blends.
    int drawn = 0;
    for (int y = 0; y < 22; ++y)
        drawn += narrow.At(70, y) != kBack;
    EXPECT_GT(drawn, 0);

    // Text colours; "TextActive" left out makes the active tab "TextHighlighted".
    p->m_clrRibbonCategoryText = RGB(1, 1, 1);
    p->m_clrRibbonCategoryTextHighlighted = RGB(2, 2, 2);
    p->m_clrRibbonCategoryTextActive = RGB(3, 3, 3);
    // The tab stays highlighted for all four calls, so the answers differ only by the active
    // argument and by whether an active colour is set.
    tab.m_bIsHighlighted = TRUE;
    CVmCanvas any(80, 24);
    EXPECT_EQ(p->OnDrawRibbonCategoryTab(any.DC(), &tab, TRUE), RGB(3, 3, 3));
    EXPECT_EQ(p->OnDrawRibbonCategoryTab(any.DC(), &tab, FALSE), RGB(2, 2, 2));
    // With no active colour the choices move down one step: the active tab takes the highlighted
    // colour, and the inactive tab falls back to the normal text even though it is highlighted.
    // The two therefore still differ.
    p->m_clrRibbonCategoryTextActive = static_cast<COLORREF>(-1);
    EXPECT_EQ(p->OnDrawRibbonCategoryTab(any.DC(), &tab, TRUE), RGB(2, 2, 2));
    EXPECT_EQ(p->OnDrawRibbonCategoryTab(any.DC(), &tab, FALSE), RGB(1, 1, 1));
}

TEST_F(Office2007RibbonTest, PanelBackgroundsNeedACaptionStripAndAnOpenPanel)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_ctrlRibbonPanelBack_T.IsValid() && p->m_ctrlRibbonPanelBack_B.IsValid());
    const CRect rect(0, 0, 60, 90), caption(0, 72, 60, 90);
    {
        // The panel's default button has not been placed, so the panel counts as open. The
        // caption's top edge at 72 is the seam: the _T image fills 0 to 72 and the _B image 72 to
        // 90.
        CVizoRibbonPanel panel(L"Panel");
        CVmCanvas canvas(60, 90), expect(60, 90);
        EXPECT_EQ(p->OnDrawRibbonPanel(canvas.DC(), &panel, rect, caption), p->m_clrRibbonEditText);
        CVizoBitmapCache top, bottom;
        p->DrawRibbonCached(expect.DC(), p->m_ctrlRibbonPanelBack_T, top, CRect(0, 0, 60, 72), 0);
        p->DrawRibbonCached(expect.DC(), p->m_ctrlRibbonPanelBack_B, bottom, CRect(0, 72, 60, 90), 0);
        EXPECT_TRUE(canvas.SameAs(expect));
        // No caption strip: no background at all.
        CVmCanvas none(60, 90);
        p->OnDrawRibbonPanel(none.DC(), &panel, rect, CRect(0, 90, 60, 90));
        EXPECT_EQ(none.Count(kBack), 60 * 90);
    }
    {
        // A collapsed panel (its default button placed) gets no background.
        CVizoRibbonPanel panel(L"Panel");
        // Giving the default button a rectangle is what makes IsCollapsed() answer true. The
        // arguments are otherwise those of the open panel above, so the empty canvas is due to the
        // collapse alone.
        panel.GetDefaultButton().m_rect = CRect(0, 0, 40, 80);
        ASSERT_TRUE(panel.IsCollapsed());
        CVmCanvas canvas(60, 90);
        p->OnDrawRibbonPanel(canvas.DC(), &panel, rect, caption);
        EXPECT_EQ(canvas.Count(kBack), 60 * 90);
    }
}

TEST_F(Office2007RibbonTest, QuickAccessToolbarBackOnlyAboveTheRibbon)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_ctrlRibbonPanelQAT.IsValid());
    CVizoRibbonBar bar;
    CVizoRibbonQuickAccessToolbar qat;
    qat.SetParentRibbonBar(&bar);
    CVizoRibbonButtonsGroup group;
    // The plain group gets the same bar as the toolbar, so it is the kind of element, not the
    // bar's state, that leaves its canvas empty.
    group.SetParentRibbonBar(&bar);
    const CRect rect(0, 0, 60, 24);
    CVmCanvas expect(60, 24);
    p->m_ctrlRibbonPanelQAT.Draw(expect.DC(), rect, 0, 255);

    CVmCanvas top(60, 24), below(60, 24), other(60, 24);
    EXPECT_EQ(p->OnDrawRibbonButtonsGroup(top.DC(), &qat, rect), static_cast<COLORREF>(-1));
    EXPECT_TRUE(top.SameAs(expect));
    p->OnDrawRibbonButtonsGroup(other.DC(), &group, rect);
    EXPECT_EQ(other.Count(kBack), 60 * 24);
    // The toolbar hands itself to the manager when it draws.
    qat.m_rect = rect;
    CVmCanvas drawn(60, 24);
    // OnDraw receives only a DC, so this also shows that the toolbar reaches the active manager by
    // itself and passes its own m_rect, which has to be set first.
    qat.OnDraw(drawn.DC());
    EXPECT_TRUE(drawn.SameAs(expect));
    // The checks above rely on a new bar having its toolbar on top. This switch changes the shared
    // bar, so it has to come after them.
    bar.SetQuickAccessToolbarOnTop(FALSE);
    p->OnDrawRibbonButtonsGroup(below.DC(), &qat, rect);
    EXPECT_EQ(below.Count(kBack), 60 * 24);
}

TEST_F(Office2007RibbonTest, KeyTipsAndStatusPanes)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_ctrlRibbonKeyTip.IsValid());
    // A key tip: the style's back under the text, the DC's colour restored.
    CTestElement element(CRect(0, 0, 20, 20));
    const CRect rect(0, 0, 20, 18);
    CVmCanvas canvas(20, 18), expect(20, 18);
    // An unusual colour is selected first, so a changed or reset text colour would be noticed
    // after the call.
    canvas.DC()->SetTextColor(RGB(9, 9, 9));
    p->OnDrawRibbonKeyTip(canvas.DC(), &element, rect, L"");
    EXPECT_EQ(canvas.DC()->GetTextColor(), RGB(9, 9, 9));
    p->m_ctrlRibbonKeyTip.Draw(expect.DC(), rect, 0, 255);
    EXPECT_TRUE(canvas.SameAs(expect));

    // Status panes: the texts by state and area.
    CVizoRibbonStatusBar status;
    // Both elements are handed to the status bar and not deleted here. The pointers are kept to
    // change their flags between calls.
    auto* pMain = new CTestElement(CRect(0, 0, 40, 20));
    auto* pExt = new CTestElement(CRect(50, 0, 90, 20));
    status.AddElement(pMain, L"Main");
    status.AddExtendedElement(pExt, L"Zoom");
    pMain->m_pRibbonStatusBar = pExt->m_pRibbonStatusBar = &status;
    // The two areas get different disabled colours, so the returned value shows whether the
    // manager recognised the pane as a main or an extended one. It can ask the status bar set in
    // m_pRibbonStatusBar.
    p->m_clrStatusBarTextDisabled = RGB(1, 0, 0);
    p->m_clrExtenedStatusBarTextDisabled = RGB(2, 0, 0);
    CVmCanvas pane(100, 20);
    pMain->m_bIsDisabled = pExt->m_bIsDisabled = TRUE;
    EXPECT_EQ(p->OnDrawRibbonElementFrame(pane.DC(), pMain), RGB(1, 0, 0));
    EXPECT_EQ(p->OnDrawRibbonElementFrame(pane.DC(), pExt), RGB(2, 0, 0));
    EXPECT_EQ(pane.Count(kBack), 100 * 20) << "idle panes are not filled";
    pMain->m_bIsDisabled = FALSE;
    // Same canvas as before, now with one pane hot. The point (20, 10) is the middle of the main
    // pane, which the count above has just shown to be unfilled.
    pMain->m_bIsHighlighted = TRUE;
    EXPECT_EQ(p->OnDrawRibbonElementFrame(pane.DC(), pMain), p->m_clrToolBarBtnTextHighlighted);
    EXPECT_NE(pane.At(20, 10), kBack);
}

TEST_F(Office2007RibbonTest, WithoutImagesTheOffice2003Look)
{
    // The colour depth is set before Use(0), and the assertion below confirms that image drawing
    // is off before anything is painted.
    UseBitsPerPixel(8);
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->CanDrawImage());
    // The style's images are not drawn, whatever is loaded.
    CTestButton b(CRect(0, 0, 40, 22));
    b.m_bIsHighlighted = TRUE;
    CVmCanvas canvas(40, 22), images(40, 22);
    p->OnFillRibbonButton(canvas.DC(), &b);
    p->m_ctrlRibbonBtn[0].Draw(images.DC(), CRect(0, 0, 40, 22), 0, 255);
    // Fails only if the style's image left visible pixels and the button looks exactly like it. If
    // the image itself draws nothing here, a match would prove nothing and is let through.
    EXPECT_FALSE(canvas.SameAs(images) && images.Count(kBack) != 40 * 22);
    // A disabled plain button still answers the Office 2003 text, not the style's.
    p->m_clrRibbonBarBtnTextDisabled = RGB(7, 7, 7);
    b.m_bIsDisabled = TRUE;
    b.m_bIsHighlighted = FALSE;
    // The canvas still holds the earlier drawing, which does not matter because only the returned
    // colour is checked.
    EXPECT_NE(p->OnFillRibbonButton(canvas.DC(), &b), RGB(7, 7, 7));
}

TEST_F(Office2007RibbonTest, RibbonImagesHoldTheFramesTheDrawingIndexes)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    for (int style = 0; style < 4; ++style) {
        SCOPED_TRACE(style);
        // The manager pointer is fetched once, before the loop, so each style has to load into
        // that same object for the renderers read below to belong to it.
        ASSERT_TRUE(VM7::SetStyle(style));
        ASSERT_TRUE(p->IsLoaded());
        // Each count is a minimum, the highest index used plus one. The grouped menu pairs reach
        // {6, 1} and {1, 5} in the state table, so the command image needs 7 frames and the menu
        // image 6; tabs go up to index 4 and need 5. A new, higher index in the drawing needs its
        // count raised here too.
        const struct {
            const char* name;
            CVizoControlRenderer* renderer;
            int frames;
        } cases[] = {{"RB_CAT_TAB", &p->m_ctrlRibbonCategoryTab, 5},
                     {"RB_CAT_TAB_SEP", &p->m_ctrlRibbonCategoryTabSep, 1},
                     {"RB_BTN_PAGE_L", &p->m_ctrlRibbonCategoryBtnPage[0], 3},
                     {"RB_BTN_PAGE_R", &p->m_ctrlRibbonCategoryBtnPage[1], 3},
                     {"RB_BTN_NORMAL_S", &p->m_ctrlRibbonBtn[0], 4},
                     {"RB_BTN_NORMAL_B", &p->m_ctrlRibbonBtn[1], 4},
                     {"RB_BTN_GRP_S", &p->m_ctrlRibbonBtnGroup_S, 5},
                     {"RB_BTN_GRP_M", &p->m_ctrlRibbonBtnGroup_M, 5},
                     {"RB_BTN_GRPMENU_F_C", &p->m_ctrlRibbonBtnGroupMenu_F[0], 7},
                     {"RB_BTN_GRPMENU_L_M", &p->m_ctrlRibbonBtnGroupMenu_L[1], 6},
                     {"RB_BTN_MENU_H_C", &p->m_ctrlRibbonBtnMenuH[0], 6},
                     {"RB_BTN_MENU_V_M", &p->m_ctrlRibbonBtnMenuV[1], 5},
                     {"RB_BTN_DEF", &p->m_ctrlRibbonBtnDefault, 4},
                     {"RB_BTN_DEF_QAT", &p->m_ctrlRibbonBtnDefaultQAT, 3},
                     {"RB_BTN_LAUNCH", &p->m_ctrlRibbonBtnLaunch, 3},
                     {"RB_BTN_PALETTE_T", &p->m_ctrlRibbonBtnPalette[0], 4},
                     {"RB_BTN_STATUS_PANE", &p->m_ctrlRibbonBtnStatusPane, 2},
                     {"RB_SLIDER_BTN_PLUS", &p->m_ctrlRibbonSliderBtnPlus, 4},
                     {"RB_BTN_PNL_MAIN", &p->m_ctrlRibbonBtnMainPanel, 2},
                     {"RB_PNL_MAIN_BRD", &p->m_ctrlRibbonMainPanelBorder, 1},
                     {"RB_BRD_PNL", &p->m_ctrlRibbonBorder_Panel, 1},
                     {"RB_CTX_PNL_BACK_T", &p->m_ctrlRibbonContextPanelBack_T, 2},
                     {"RB_CTX_PNL_BACK_B", &p->m_ctrlRibbonContextPanelBack_B, 2}};
        for (const auto& c : cases)
            EXPECT_GE(CVizoBitmapCache::GetRendererImageCount(*c.renderer), c.frames) << c.name;
        // The context colours each carry their own images. Their tabs need the same 5 frames as
        // the ordinary tab, and their default buttons the same 4 as RB_BTN_DEF.
        for (int n = 0; n < VM7::kContextColors; ++n) {
            VM7::XRibbonContextCategory& set = p->m_ctrlRibbonContextCategory[n];
            EXPECT_GE(CVizoBitmapCache::GetRendererImageCount(set.m_ctrlTab), 5) << n;
            EXPECT_GE(CVizoBitmapCache::GetRendererImageCount(set.m_ctrlBtnDefault), 4) << n;
            EXPECT_TRUE(set.m_ctrlBack.IsValid() && set.m_ctrlCaption.IsValid()) << n;
        }
    }
}

TEST_F(Office2007RibbonTest, ApplicationButtonImageByState)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_GE(CVizoBitmapCache::GetRendererImageCount(p->m_ctrlRibbonBtnMain), 3);
    const CSize image = p->m_ctrlRibbonBtnMain.GetParams().m_rectImage.Size();
    // Pressed shows only while the pointer is also over the button: pressed without highlighted
    // gives 0. Dropped down gives 2 by itself.
    const struct {
        BOOL highlighted, pressed, dropped;
        int index;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {1, 1, 0, 2}, {0, 1, 0, 0}, {0, 0, 1, 2}};
    // Large enough: centred at its own size; smaller: stretched.
    for (const CSize size : {CSize(image.cx + 10, image.cy + 10), CSize(image.cx - 10, image.cy)}) {
        // The width alone decides, since the smaller size keeps the image's full height and is
        // just 10 pixels narrower.
        const int align = size.cx >= image.cx ? CVizoToolBarImages::ImageAlignHorzCenter
                                              : CVizoToolBarImages::ImageAlignHorzStretch;
        for (const auto& c : cases) {
            CVizoRibbonMainButton button;
            // The button is placed at (0, 2), but its image is expected at (1, 1) in the same
            // size: one pixel to the right and one up. Starting at y = 2 leaves room for the
            // upward step, and the canvas is 4 pixels larger each way to hold both positions.
            button.m_rect = CRect(CPoint(0, 2), size);
            button.m_bIsHighlighted = c.highlighted;
            button.m_bIsPressed = c.pressed;
            button.m_bIsDroppedDown = c.dropped;
            CVmCanvas canvas(size.cx + 4, size.cy + 4), expect(size.cx + 4, size.cy + 4);
            p->OnDrawRibbonMainButton(canvas.DC(), &button);
            p->m_ctrlRibbonBtnMain.FillInteriorAligned(expect.DC(), CRect(CPoint(1, 1), size), align, align, c.index, 255);
            EXPECT_NE(expect.Count(kBack), (size.cx + 4) * (size.cy + 4));
            EXPECT_TRUE(canvas.SameAs(expect)) << size.cx << ": " << c.highlighted << c.pressed << c.dropped;
        }
    }
}

TEST_F(Office2007RibbonTest, LauncherShowsItsDisabledImageOnlyWithAFourthIcon)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_GE(p->m_RibbonBtnLaunchIcon.GetCount(), 4);
    ASSERT_TRUE(p->m_ctrlRibbonBtnLaunch.IsValid());
    CVizoRibbonLaunchButton button;
    button.m_rect = CRect(0, 0, 16, 15);
    // Highlighted is set too, so the second half shows that a disabled launcher falls back to the
    // normal image 0 and not to the hot one.
    button.m_bIsDisabled = button.m_bIsHighlighted = TRUE;
    // The icon list is read at the time of each call, so expected(3) uses the four icons and
    // expected(0), called later, the shortened list.
    const auto expected = [&](int index) {
        auto canvas = std::make_unique<CVmCanvas>(16, 15);
        const CRect rect(0, 0, 15, 14); // the image drawn one pixel in at the right and bottom
        p->m_ctrlRibbonBtnLaunch.Draw(canvas->DC(), rect, index, 255);
        p->m_RibbonBtnLaunchIcon.DrawEx(canvas->DC(), rect, index, CVizoToolBarImages::ImageAlignHorzCenter,
                                        CVizoToolBarImages::ImageAlignVertCenter);
        return canvas;
    };
    CVmCanvas four(16, 15);
    p->OnDrawRibbonLaunchButton(four.DC(), &button, nullptr);
    EXPECT_TRUE(four.SameAs(*expected(3)));
    // Three icons: the disabled launcher shows the normal images.
    CVizoToolBarImages all;
    // The icons are copied out before Clear empties the list. The image size is then set again
    // from the copy, before the first three icons are added back.
    ASSERT_TRUE(p->m_RibbonBtnLaunchIcon.CopyTo(all));
    p->m_RibbonBtnLaunchIcon.Clear();
    p->m_RibbonBtnLaunchIcon.SetImageSize(all.GetImageSize());
    for (int i = 0; i < 3; ++i)
        p->m_RibbonBtnLaunchIcon.AddImageFromList(all, i);
    ASSERT_EQ(p->m_RibbonBtnLaunchIcon.GetCount(), 3);
    CVmCanvas three(16, 15);
    p->OnDrawRibbonLaunchButton(three.DC(), &button, nullptr);
    EXPECT_TRUE(three.SameAs(*expected(0)));
    // Images 0 and 3 must really look different, or the two comparisons above could not tell which
    // one was drawn.
    EXPECT_FALSE(three.SameAs(four));
}

TEST_F(Office2007RibbonTest, EditBoxFillAndBorderByState)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_clrRibbonEdit = RGB(10, 10, 10);
    p->m_clrRibbonEditHighlighted = RGB(20, 20, 20);
    p->m_clrRibbonEditDisabled = RGB(30, 30, 30);
    p->m_clrRibbonEditBorder = RGB(110, 0, 0);
    p->m_clrRibbonEditBorderHighlighted = RGB(120, 0, 0);
    p->m_clrRibbonEditBorderDisabled = RGB(130, 0, 0);
    p->m_clrRibbonEditBorderPressed = RGB(140, 0, 0);
    // Disabled wins over highlighted for both fill and border. A dropped-down box shares the
    // highlighted fill but has the pressed border, so the two colours have to be chosen
    // separately.
    const struct {
        BOOL disabled, highlighted, dropped;
        COLORREF fill, border;
    } cases[] = {{0, 0, 0, RGB(10, 10, 10), RGB(110, 0, 0)},
                 {0, 1, 0, RGB(20, 20, 20), RGB(120, 0, 0)},
                 {1, 1, 0, RGB(30, 30, 30), RGB(130, 0, 0)},
                 {0, 0, 1, RGB(20, 20, 20), RGB(140, 0, 0)}};
    for (const auto& c : cases) {
        CVizoRibbonEdit edit(100, 60, L"Find");
        edit.m_rect = CRect(0, 0, 100, 22);
        edit.m_rectEdit = CRect(40, 2, 100, 20);
        edit.m_bIsDisabled = c.disabled;
        edit.m_bIsHighlighted = c.highlighted;
        edit.m_bIsDroppedDown = c.dropped;
        CVmCanvas canvas(100, 22);
        // The fill comes first and the border second, on the same canvas, so the border pixels
        // checked below are not painted over.
        EXPECT_EQ(p->OnFillRibbonButton(canvas.DC(), &edit), static_cast<COLORREF>(-1));
        p->OnDrawRibbonButtonBorder(canvas.DC(), &edit);
        EXPECT_EQ(canvas.At(70, 10), c.fill) << c.disabled << c.highlighted << c.dropped;
        // The frame runs from the box's left to the element's right, top to bottom.
        EXPECT_EQ(canvas.At(40, 0), c.border);
        // (99, 21) is the last pixel inside the element, as right and bottom are exclusive. The
        // box itself ends at y = 20, so this shows the frame using the element's height. Column
        // 39, just left of the box, must stay untouched.
        EXPECT_EQ(canvas.At(99, 21), c.border);
        EXPECT_EQ(canvas.At(39, 10), kBack);
    }
    // Without images: no style border at all.
    UseBitsPerPixel(8);
    // The manager is fetched again after the depth change and the border colour set once more, so
    // the final count looks for a colour the manager currently holds.
    p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_clrRibbonEditBorder = RGB(110, 0, 0);
    CVizoRibbonEdit edit(100, 60, L"Find");
    edit.m_rect = CRect(0, 0, 100, 22);
    edit.m_rectEdit = CRect(40, 2, 100, 20);
    CVmCanvas canvas(100, 22);
    p->OnDrawRibbonButtonBorder(canvas.DC(), &edit);
    EXPECT_EQ(canvas.Count(RGB(110, 0, 0)), 0);
}

TEST_F(Office2007RibbonTest, OddRectanglesStayInsideAndHugeOnesAreNotCached)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    CVizoRibbonBar bar;
    CVizoRibbonCategory* pCategory = bar.AddCategory(L"Cat");
    ASSERT_NE(pCategory, nullptr);
    CTestButton grouped{CRect()};
    grouped.m_nGroupPosition = 4;
    grouped.m_bIsHighlighted = TRUE;
    // An empty rectangle, one with its corners swapped, a single pixel, and one with height but no
    // width.
    const CRect rects[] = {CRect(), CRect(30, 30, 10, 10), CRect(10, 10, 11, 11), CRect(10, 10, 10, 30)};
    for (const CRect& rect : rects) {
        CVmCanvas canvas(40, 40);
        p->OnDrawRibbonCategory(canvas.DC(), pCategory, rect);
        grouped.m_rect = rect;
        p->OnFillRibbonButton(canvas.DC(), &grouped);
        // The caption is the whole rectangle, which leaves no height for the part of the panel
        // above it.
        p->OnDrawRibbonPanel(canvas.DC(), pCategory->AddPanel(L"P"), rect, rect);
        CRect inside = rect;
        // The swapped rectangle becomes 10 to 30 both ways, so drawing within that area is
        // accepted. The empty and zero-width ones contain no point, so for them all 1,600 pixels
        // must still be background.
        inside.NormalizeRect();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (!inside.PtInRect(CPoint(x, y)))
                    ASSERT_EQ(canvas.At(x, y), kBack) << x << "," << y << " for " << rect.left << "," << rect.top;
    }
    // A 30,000-pixel page is drawn directly, not kept in the cache.
    const int before = p->m_cacheRibbonCategoryBack.GetCount();
    CVmCanvas tall(40, 40);
    p->OnDrawRibbonCategory(tall.DC(), pCategory, CRect(0, 0, 40, 30000));
    // The huge page must leave the cache count as it was and still be visible, which the next line
    // checks at a point inside the canvas.
    EXPECT_EQ(p->m_cacheRibbonCategoryBack.GetCount(), before);
    EXPECT_NE(tall.At(20, 20), kBack);
    // A page of ordinary height adds exactly one entry. This relies on no page of 40 by 92 having
    // been drawn earlier in the test, as a size already cached would not raise the count.
    p->OnDrawRibbonCategory(tall.DC(), pCategory, CRect(0, 0, 40, 92));
    EXPECT_EQ(p->m_cacheRibbonCategoryBack.GetCount(), before + 1);
}
