// The visual-styles look (look 0): without visual styles (the emulated
// system) it draws the XP look, or the default look where it says so; with
// the fake visual-styles library it draws theme parts by class, part and
// state, and falls back when a themed draw fails.
#include "VizoVmCanvas.h"
#include "../../support/FakeUxTheme.h"
#include "../../support/VizoVmFixture.h"

#include "VizoFrameCaptionButton.h"
#include "VizoGridColorData.h"
#include "VizoPopupMenuBar.h"
#include "VizoTabWnd.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoTreeCtrlEx.h"
#include "VizoVisualManagerXP.h"
#include "VizoWinXPVisualManager.h"

#include <memory>
#include <string>

// Reads state the look keeps to itself, so that tests can compare it: the task-group colours
// straight from the manager, the palette through a class derived from the XP look, because derived
// classes may read protected members. The tests use it together with the fixture VizoWinXPVmTest,
// whose Fake() installs a scripted library and whose VM() selects look 0 and returns its manager.
// Fake() has to run before a test takes its manager from VM(), because it makes the manager anew;
// a test without Fake() runs without visual styles.
class CVizoWinXPVisualManagerTestAccess {
public:
    static COLORREF TaskFill(CVizoWinXPVisualManager* p) { return p->m_taskGroupFillColor; }
    static COLORREF TaskText(CVizoWinXPVisualManager* p) { return p->m_taskGroupTextColor; }
    static COLORREF Highlight(CVizoVisualManagerXP* p) { return static_cast<CWinXPProbe*>(p)->Highlight(); }
    static COLORREF MenuBack(CVizoVisualManagerXP* p) { return static_cast<CWinXPProbe*>(p)->MenuBack(); }

private:
    class CWinXPProbe : public CVizoVisualManagerXP {
    public:
        COLORREF Highlight() const { return m_highlightColor; }
        COLORREF MenuBack() const { return m_menuBackColor; }
    };
};

namespace winxpvm_test {

using Access = CVizoWinXPVisualManagerTestAccess;

class VizoWinXPVmTest : public VizoVmTest {
protected:
    // The manager goes first, while the fake it was made against is still registered. The native
    // switch is a static that outlives the fixture, so it is put back for later tests.
    void TearDown() override
    {
        CVizoVisualManager::DestroyActive(FALSE);
        if (m_pFake) {
            m_pFake->Unregister();
            m_pFake.reset();
        }
        CVizoVisualManagerBase::s_nNativeLook = m_nSavedNative;
        VizoVmTest::TearDown();
    }

    // Selects look 0 on every call, which makes the downcast right even after a test has switched
    // to another look; a test that compares looks calls it again to come back.
    CVizoWinXPVisualManager* VM()
    {
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoWinXPVisualManager));
        return static_cast<CVizoWinXPVisualManager*>(CVizoVisualManager::GetActive());
    }

    // The fake library with these classes open, then the manager made anew.
    CFakeUxTheme& Fake(std::initializer_list<const wchar_t*> classes)
    {
        m_pFake = std::make_unique<CFakeUxTheme>();
        m_pFake->classes.assign(classes.begin(), classes.end());
        m_pFake->Register();
        Rebuild();
        CVizoVisualManager::SetActiveClass(nullptr);
        // Called for its effect: the manager is created here, so that whatever it asks of the
        // library while starting is cleared from the log by the next line.
        VM();
        m_pFake->calls.clear();
        return *m_pFake;
    }

    std::unique_ptr<CFakeUxTheme> m_pFake;
    int m_nSavedNative = CVizoVisualManagerBase::s_nNativeLook;
};

TEST_F(VizoWinXPVmTest, WithoutVisualStylesItKeepsTheDefaultsTheLookNames)
{
    CVizoWinXPVisualManager* p = VM();
    EXPECT_FALSE(p->m_officeStyleMenus);
    EXPECT_EQ(Access::TaskFill(p), kNone);
    EXPECT_EQ(Access::TaskText(p), kNone);
    EXPECT_FALSE(p->IsWinXPThemeAvailable());
    EXPECT_EQ(p->GetMenuBackgroundColor(), RGB(240, 240, 240));
    EXPECT_EQ(p->GetSubMenuOffset(), 1);
    EXPECT_FALSE(p->IsMenuAttachedToButton());
    EXPECT_FALSE(p->IsHighlightWholeMenuItem());
    EXPECT_EQ(p->GetButtonExtraSize(), CSize(0, 0));
    EXPECT_EQ(p->GetCaptionButtonExtraSize(), CSize(0, 0));
    // The base's tasks-pane spacing, not XP's.
    const int expect[11] = {12, 12, 15, 25, 13, 7, 0, 0, 12, 5, 4};
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(p->GetTasksPaneMetric(i), expect[i]) << i;
    // The colour update leaves the global colours as the system reports them.
    EXPECT_EQ(GD().m_clrBarFace, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GD().m_clrBtnText, ::GetSysColor(COLOR_BTNTEXT));

    // With the office-style option menus are the XP look again.
    p->m_officeStyleMenus = TRUE;
    // The manager is still the same one, so the flag is looked at on each query: the offset drops
    // from 1 to 0 with no rebuild.
    EXPECT_EQ(p->GetSubMenuOffset(), 0);
    EXPECT_TRUE(p->IsMenuAttachedToButton());
}

// Floating toolbar and mini-frame borders take the default look, not XP's.
TEST_F(VizoWinXPVmTest, WithoutVisualStylesFloatingBordersAreTheDefaults)
{
    const CRect rect(0, 0, 40, 30);
    // Each call paints on a new canvas of the same size, so two results differ only by the look
    // that was active.
    auto paint = [&](CRuntimeClass* pClass, bool bMini) {
        CVizoVisualManager::SetActiveClass(pClass);
        auto canvas = std::make_unique<CVmCanvas>(40, 30);
        if (bMini)
            CVizoVisualManager::GetActive()->OnDrawMiniFrameBorder(canvas->DC(), nullptr, rect, 3, 3);
        else
            CVizoVisualManager::GetActive()->OnDrawFloatingToolbarBorder(canvas->DC(), nullptr, rect);
        return canvas;
    };
    for (bool bMini : {false, true}) {
        auto look0 = paint(RUNTIME_CLASS(CVizoWinXPVisualManager), bMini);
        auto def = paint(RUNTIME_CLASS(CVizoVisualManager), bMini);
        auto xp = paint(RUNTIME_CLASS(CVizoVisualManagerXP), bMini);
        // Equal pixels alone could mean that all three looks draw alike; the comparison with XP
        // below shows that taking the default makes a difference.
        EXPECT_TRUE(look0->SameAs(*def)) << bMini;
        if (!bMini) // without a frame XP's mini-frame border is the default's too
            EXPECT_FALSE(look0->SameAs(*xp));
    }
}

TEST_F(VizoWinXPVmTest, ColourUpdateTakesTheThemeColoursWithoutRederivingThePalette)
{
    CFakeUxTheme& fake = Fake({L"WINDOW", L"TOOLBAR", L"BUTTON", L"EXPLORERBAR"});
    // The low byte of a COLORREF is red and the next one green, so adding i changes red and adding
    // 0x100 * i changes green. i runs on from the first loop into the second: TOOLBAR gets red 11
    // to 16, BUTTON green 27 to 32, and all twelve colours differ.
    const COLORREF base = RGB(10, 20, 0);
    int i = 0;
    // The property order is that of bar[] below (text, face, light, highlight, shadow, dark
    // shadow), so entry k there expects base + k + 1. The light colour has a different property
    // here than for BUTTON.
    for (int prop : {3803, 3802, 1623, 3805, 3806, 3807})
        fake.classColors[{L"TOOLBAR", 1, 0, prop}] = base + ++i;
    for (int prop : {3803, 3802, 3804, 3805, 3806, 3807})
        fake.classColors[{L"BUTTON", 1, 0, prop}] = base + 0x100 * ++i;
    fake.classColors[{L"EXPLORERBAR", 5, 0, 3802}] = RGB(1, 1, 99);
    fake.classColors[{L"EXPLORERBAR", 5, 0, 3803}] = RGB(1, 1, 98);
    // The XP palette from the system colours alone, for comparison.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    // Copied out now, because the next VM() replaces the active XP manager.
    const COLORREF xpHighlight = Access::Highlight(static_cast<CVizoVisualManagerXP*>(CVizoVisualManager::GetActive()));
    // The look 0 manager that Fake() made came before the scripted colours; switching to XP and
    // back has it made again, and this one picks them up.
    CVizoWinXPVisualManager* p = VM();
    CVizoGlobalData& gd = GD();
    const COLORREF* bar[] = {&gd.m_clrBarText, &gd.m_clrBarFace, &gd.m_clrBarLight,
                             &gd.m_clrBarHilite, &gd.m_clrBarShadow, &gd.m_clrBarDkShadow};
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(*bar[k], base + k + 1) << k;
    const COLORREF* button[] = {&gd.m_clrBtnText, &gd.m_clrBtnFace, &gd.m_clrBtnLight,
                                &gd.m_clrBtnHilite, &gd.m_clrBtnShadow, &gd.m_clrBtnDkShadow};
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(*button[k], base + 0x100 * (k + 7)) << k;
    EXPECT_EQ(Access::TaskFill(p), RGB(1, 1, 99));
    EXPECT_EQ(Access::TaskText(p), RGB(1, 1, 98));
    // The global colours now hold the theme's values, yet the XP palette is still the one worked
    // out from the system colours.
    EXPECT_EQ(Access::Highlight(p), xpHighlight);
    EXPECT_TRUE(p->IsWinXPThemeAvailable());

    // A failing property keeps the system's colour; the group colours stay none.
    fake.failing.insert({L"TOOLBAR", 1, 0, 3802});
    fake.failing.insert({L"EXPLORERBAR", 5, 0, 3802});
    // The globals still hold the theme's colours from above. UpdateSysColors puts the system's
    // back first; without it a failed read would leave the old theme colour standing.
    gd.UpdateSysColors();
    p->OnUpdateSystemColors();
    EXPECT_EQ(gd.m_clrBarFace, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Access::TaskFill(p), kNone);
}

TEST_F(VizoWinXPVmTest, ThemedMetricsAndMenus)
{
    Fake({L"WINDOW", L"MENU"});
    CVizoWinXPVisualManager* p = VM();
    EXPECT_EQ(p->GetButtonExtraSize(), CSize(2, 2));
    EXPECT_EQ(p->GetCaptionButtonExtraSize(), CSize(5, 5));
    EXPECT_TRUE(p->IsHighlightWholeMenuItem());
    UseWindowsVersion(6, 1, 7601);
    // The same themes under 6.1 give an extra size of 1 by 1 instead of 5 by 5.
    EXPECT_EQ(VM()->GetCaptionButtonExtraSize(), CSize(1, 1));
}

TEST_F(VizoWinXPVmTest, ComboDropButtonTakesThePushButtonUpTo13Pixels)
{
    CFakeUxTheme& fake = Fake({L"WINDOW", L"BUTTON", L"COMBOBOX"});
    CVizoWinXPVisualManager* p = VM();
    CVmCanvas canvas(40, 30);
    // 13 is the last width that takes the push button, 14 the first that takes COMBOBOX. Disabled
    // wins over dropped and dropped over hot: with all three set the state is 4, without disabled
    // it is 3.
    struct Case {
        int cx;
        BOOL bDisabled, bDropped, bHot;
        const wchar_t* cls;
        int state;
    } cases[] = {
        {13, FALSE, FALSE, FALSE, L"BUTTON", 1}, {14, FALSE, FALSE, FALSE, L"COMBOBOX", 1},
        {14, TRUE, TRUE, TRUE, L"COMBOBOX", 4},  {14, FALSE, TRUE, TRUE, L"COMBOBOX", 3},
        {14, FALSE, FALSE, TRUE, L"COMBOBOX", 2}, {13, FALSE, TRUE, FALSE, L"BUTTON", 3},
    };
    for (const Case& c : cases) {
        fake.calls.clear();
        p->OnDrawComboDropButton(canvas.DC(), CRect(0, 0, c.cx, 20), c.bDisabled, c.bDropped, c.bHot, nullptr);
        ASSERT_EQ(fake.calls.size(), 1u) << c.cx;
        EXPECT_EQ(fake.calls[0].cls, c.cls) << c.cx;
        EXPECT_EQ(fake.calls[0].part, 1) << c.cx;
        EXPECT_EQ(fake.calls[0].state, c.state) << c.cx;
    }
}

TEST_F(VizoWinXPVmTest, MdiSystemButtonsAreWindowParts)
{
    CFakeUxTheme& fake = Fake({L"WINDOW"});
    CVizoWinXPVisualManager* p = VM();
    CVmCanvas canvas(20, 20);
    struct Case {
        UINT cmd;
        int part;
    } cases[] = {{0xF020, 16}, {0xF060, 20}, {0xF120, 22}};
    for (const Case& c : cases) {
        fake.calls.clear();
        EXPECT_TRUE(p->OnDrawMenuSystemButton(canvas.DC(), CRect(0, 0, 16, 14), c.cmd, 0));
        ASSERT_EQ(fake.calls.size(), 1u);
        EXPECT_EQ(fake.calls[0].part, c.part);
        EXPECT_EQ(fake.calls[0].state, 1);
    }
    // Pressed counts only together with highlighted, giving 3; pressed alone falls back to the
    // resting state 1.
    struct StateCase {
        UINT style;
        int state;
    } states[] = {{TBBS_VIZO_DISABLED, 4},
                  {TBBS_VIZO_PRESSED | TBBS_VIZO_HIGHLIGHTED, 3},
                  {TBBS_VIZO_PRESSED, 1},
                  {TBBS_VIZO_HIGHLIGHTED, 2}};
    for (const StateCase& s : states) {
        fake.calls.clear();
        p->OnDrawMenuSystemButton(canvas.DC(), CRect(0, 0, 16, 14), 0xF060, s.style);
        ASSERT_EQ(fake.calls.size(), 1u);
        EXPECT_EQ(fake.calls[0].state, s.state) << s.style;
    }
    // Maximise has no MDI part: nothing drawn.
    fake.calls.clear();
    EXPECT_FALSE(p->OnDrawMenuSystemButton(canvas.DC(), CRect(0, 0, 16, 14), 0xF030, 0));
    EXPECT_TRUE(fake.calls.empty());
    // The fake records without painting, so this also rules out a fallback drawn without the
    // theme.
    EXPECT_EQ(canvas.Count(kBack), 20 * 20);
}

TEST_F(VizoWinXPVmTest, MenuSeparatorIsASixPixelBandFromTheGutter)
{
    CFakeUxTheme& fake = Fake({L"WINDOW", L"TOOLBAR", L"MENU"});
    CVizoWinXPVisualManager* p = VM();
    CVizoPopupMenuBar bar;
    CVmCanvas canvas(120, 40);
    // The rectangle is 10 high; a band of 6 leaves 4 spare rows, 2 above and 2 below, so it runs
    // from 12 to 18.
    p->OnDrawSeparator(canvas.DC(), &bar, CRect(0, 10, 120, 20), FALSE);
    ASSERT_EQ(fake.calls.size(), 1u);
    const FAKE_THEME_CALL& c = fake.calls[0];
    EXPECT_EQ(c.cls, L"MENU");
    EXPECT_EQ(c.part, 15);
    EXPECT_EQ(c.rect.bottom - c.rect.top, 6);
    EXPECT_EQ(c.rect.top, 12);
    EXPECT_EQ(c.rect.left, bar.GetGutterWidth());
}

TEST_F(VizoWinXPVmTest, HeaderSortArrowWidenedAndFailedDrawsFallBack)
{
    CFakeUxTheme& fake = Fake({L"WINDOW", L"HEADER"});
    CVizoWinXPVisualManager* p = VM();
    CVmCanvas canvas(60, 30);
    p->OnDrawHeaderSortArrow(nullptr, canvas.DC(), CRect(20, 5, 30, 25), TRUE);
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].part, 4);
    EXPECT_EQ(fake.calls[0].state, 1);
    // The 10-pixel rectangle from 20 to 30 grows by 15 on each side, to 5 and 45.
    EXPECT_EQ(fake.calls[0].rect.left, 5);
    EXPECT_EQ(fake.calls[0].rect.right, 45);

    // A failing part: the default look draws instead.
    fake.failingDraws.insert({L"HEADER", 1});
    CVmCanvas border(60, 30);
    CRect rect(0, 0, 60, 30);
    p->OnDrawHeaderItemBorder(nullptr, border.DC(), rect, FALSE);
    // The failed part paints nothing, so pixels that left the background colour must come from the
    // fallback.
    EXPECT_LT(border.Count(kBack), 60 * 30);
    // Before Windows 7 no sort-arrow part is asked for.
    UseWindowsVersion(6, 0, 6002);
    fake.calls.clear();
    VM()->OnDrawHeaderSortArrow(nullptr, canvas.DC(), CRect(20, 5, 30, 25), TRUE);
    EXPECT_TRUE(fake.CallsOf(L"HEADER").empty());
}

TEST_F(VizoWinXPVmTest, TabsFollowTheNativeSwitchAndMirrorBelow)
{
    CFakeUxTheme& fake = Fake({L"WINDOW", L"TAB"});
    fake.paint = true;
    CVizoWinXPVisualManager* p = VM();
    CVizoTabWnd tabs(0);
    tabs.m_rectTabsArea = CRect(0, 0, 100, 24);
    // The native switch is static and decides whether OnDrawTab uses the theme at all; TearDown
    // restores it.
    CVizoVisualManagerBase::s_nNativeLook = 1;
    {
        fake.calls.clear();
        CVmCanvas canvas(100, 30);
        p->OnDrawTab(canvas.DC(), CRect(2, 2, 40, 22), 0, TRUE, &tabs);
        ASSERT_FALSE(fake.calls.empty());
        EXPECT_EQ(fake.calls[0].part, 2);
        EXPECT_EQ(fake.calls[0].state, 3);
        // The bottom goes from 22 to 24, which is also the bottom of the tabs area, and the right
        // edge from 40 to 41.
        EXPECT_EQ(fake.calls[0].rect.bottom, 24); // the active tab grows toward the content
        EXPECT_EQ(fake.calls[0].rect.right, 41);
    }
    // Tabs below: the part is drawn and then turned upside down: a one-row
    // mark at the top of the rectangle ends at the bottom.
    {
        tabs.m_location = CVizoBaseTabWnd::LOCATION_BOTTOM;
        fake.calls.clear();
        CVmCanvas canvas(100, 40);
        const CRect rect(0, 10, 100, 30);
        p->OnEraseTabsArea(canvas.DC(), rect, &tabs);
        ASSERT_EQ(fake.calls.size(), 1u);
        EXPECT_EQ(fake.calls[0].part, 9);
        // The part starts 3 rows above the rectangle's own top of 10.
        EXPECT_EQ(fake.calls[0].rect.top, 7);
    }
    {
        // A hand-made themed draw with a one-row mark shows the mirroring.
        fake.calls.clear();
        // With painting off the fake leaves the red row alone, so the test sees the mirroring step
        // by itself: in a rectangle 20 high, row 0 ends in row 19. The tabs are still set to the
        // bottom from the block above.
        fake.paint = false;
        CVmCanvas canvas(60, 20);
        canvas.DC()->FillSolidRect(CRect(0, 0, 60, 1), RGB(200, 0, 0));
        p->OnDrawTab(canvas.DC(), CRect(0, 0, 59, 20), 1, FALSE, &tabs);
        EXPECT_EQ(canvas.At(10, 19), RGB(200, 0, 0));
        EXPECT_NE(canvas.At(10, 0), RGB(200, 0, 0));
        fake.paint = true;
    }
    // Native tabs switched off: the XP tabs, no theme part.
    CVizoVisualManagerBase::s_nNativeLook = 0;
    // No new manager is made for this: the switch is read when a tab is drawn.
    fake.calls.clear();
    CVmCanvas canvas(100, 30);
    p->OnDrawTab(canvas.DC(), CRect(2, 2, 40, 22), 0, TRUE, &tabs);
    EXPECT_TRUE(fake.CallsOf(L"TAB").empty());
}

TEST_F(VizoWinXPVmTest, SpinCalculatorAndLightBox)
{
    CFakeUxTheme& fake = Fake({L"WINDOW", L"SPIN", L"BUTTON"});
    CVizoWinXPVisualManager* p = VM();
    CVmCanvas canvas(40, 40);
    // 0x01 and 0x04 give the first button state 3 and 2, 0x02 and 0x08 do the same for the second,
    // and 0x10 gives both 4. The horizontal flag changes the parts from 1 and 2 to 3 and 4 and
    // leaves the states alone.
    struct SpinCase {
        int bits;
        BOOL bHorz;
        int part0, state0, part1, state1;
    } spins[] = {
        {0x00, FALSE, 1, 1, 2, 1}, {0x10, FALSE, 1, 4, 2, 4}, {0x01, FALSE, 1, 3, 2, 1},
        {0x02, TRUE, 3, 1, 4, 3},  {0x04, TRUE, 3, 2, 4, 1},  {0x08, FALSE, 1, 1, 2, 2},
    };
    for (const SpinCase& s : spins) {
        fake.calls.clear();
        p->OnDrawSpinButtons(canvas.DC(), CRect(0, 0, 17, 17), s.bits, s.bHorz, nullptr);
        ASSERT_EQ(fake.calls.size(), 2u) << s.bits;
        EXPECT_EQ(fake.calls[0].part, s.part0) << s.bits;
        EXPECT_EQ(fake.calls[0].state, s.state0) << s.bits;
        EXPECT_EQ(fake.calls[1].part, s.part1) << s.bits;
        EXPECT_EQ(fake.calls[1].state, s.state1) << s.bits;
    }
    // 16 pixels along the split: the XP spin.
    fake.calls.clear();
    p->OnDrawSpinButtons(canvas.DC(), CRect(0, 0, 16, 16), 0, FALSE, nullptr);
    EXPECT_TRUE(fake.calls.empty());

    // Id 14 asks for 5 when idle, the state a default push button has, where id 13 gets 1. In
    // states 1 and 2 the same button gets 3 and 2, like an ordinary push button that is pressed or
    // hot.
    struct CalcCase {
        int state;
        UINT id;
        int themeState;
    } calcs[] = {{0, 14, 5}, {0, 13, 1}, {1, 14, 3}, {2, 14, 2}};
    for (const CalcCase& c : calcs) {
        fake.calls.clear();
        EXPECT_TRUE(p->OnDrawCalculatorButton(canvas.DC(), CRect(0, 0, 30, 20), c.state, c.id));
        ASSERT_EQ(fake.calls.size(), 1u);
        EXPECT_EQ(fake.calls[0].state, c.themeState) << c.id << " " << c.state;
    }

    // Windows 10's light-box close: solid red when hot, light red pressed,
    // a white cross on both.
    for (BOOL bPressed : {FALSE, TRUE}) {
        CVmCanvas box(30, 30);
        // Hot is TRUE in both rounds, so the second shows pressed winning over hot. The corner
        // pixel is clear of the cross and shows the fill.
        p->OnDrawLightBoxCloseButton(box.DC(), nullptr, CRect(0, 0, 30, 30), TRUE, bPressed);
        EXPECT_EQ(box.At(0, 0), bPressed ? RGB(241, 112, 122) : RGB(232, 17, 35));
        EXPECT_GT(box.Count(RGB(255, 255, 255)), 0);
    }
}

TEST_F(VizoWinXPVmTest, GridSelectionFromTheMenuTheme)
{
    CFakeUxTheme& fake = Fake({L"WINDOW", L"MENU"});
    fake.classColors[{L"MENU", 14, 2, 3803}] = RGB(9, 8, 7);
    CVizoWinXPVisualManager* p = VM();
    VIZO_GRID_COLOR_DATA grid, tree;
    // The control passed in decides the gradient: the tree gets none, and a call without a control
    // gets the menu background colour.
    CVizoTreeCtrlEx treeCtrl;
    EXPECT_TRUE(p->GetGridColorTheme(nullptr, grid));
    EXPECT_TRUE(p->GetGridColorTheme(&treeCtrl, tree));
    EXPECT_EQ(grid.m_SelColors.m_clrGradient, Access::MenuBack(p));
    EXPECT_EQ(tree.m_SelColors.m_clrGradient, kNone);
    EXPECT_EQ(grid.m_SelColors.m_clrText, RGB(9, 8, 7));
    EXPECT_EQ(grid.m_GroupSelColors, grid.m_SelColors);
    EXPECT_FALSE(p->IsGridThemedLook());
}

TEST_F(VizoWinXPVmTest, ToolbarButtonStatesAndMenuItems)
{
    CFakeUxTheme& fake = Fake({L"WINDOW", L"TOOLBAR", L"MENU"});
    CVizoWinXPVisualManager* p = VM();
    CVizoToolBar toolBar;
    CVizoPopupMenuBar menuBar;
    CVmCanvas canvas(30, 30);
    // State 2 raises the result by one over the resting look: 1 to 2 plain, 5 to 6 checked.
    // Pressed gives 3, and disabled gives 4 even when the button is also checked and hot.
    struct Case {
        UINT style;
        int state;
        int themeState;
    } cases[] = {{0, 0, 1},
                 {0, 2, 2},
                 {TBBS_VIZO_PRESSED, 2, 3},
                 {TBBS_VIZO_CHECKED, 1, 5},
                 {TBBS_VIZO_CHECKED, 2, 6},
                 {TBBS_VIZO_DISABLED | TBBS_VIZO_CHECKED, 2, 4}};
    for (const Case& c : cases) {
        CVizoToolbarButton button;
        button.m_nStyle = c.style;
        button.m_pWndParent = &toolBar;
        fake.calls.clear();
        p->OnFillButtonInterior(canvas.DC(), &button, CRect(0, 0, 24, 22), c.state);
        ASSERT_EQ(fake.calls.size(), 1u) << c.style << " " << c.state;
        EXPECT_EQ(fake.calls[0].part, 1);
        EXPECT_EQ(fake.calls[0].state, c.themeState) << c.style << " " << c.state;
        // Themed buttons get no frame of their own.
        fake.calls.clear();
        p->OnDrawButtonBorder(canvas.DC(), &button, CRect(0, 0, 24, 22), c.state);
        EXPECT_TRUE(fake.calls.empty());
    }
    // Checked once for all rows: neither the fill nor the border drew anything outside the theme.
    EXPECT_EQ(canvas.Count(kBack), 30 * 30);

    // A menu item paints only when hot or pressed.
    CVizoToolbarMenuButton item;
    item.m_pWndParent = &menuBar;
    fake.calls.clear();
    p->OnFillButtonInterior(canvas.DC(), &item, CRect(0, 0, 24, 22), 0);
    EXPECT_TRUE(fake.calls.empty());
    p->OnFillButtonInterior(canvas.DC(), &item, CRect(0, 0, 24, 22), 2);
    EXPECT_EQ(fake.calls.size(), 1u);
}

TEST_F(VizoWinXPVmTest, CaptionButtonsTakeTheWindowCloseOrTheToolbarButton)
{
    CFakeUxTheme& fake = Fake({L"WINDOW", L"TOOLBAR", L"BUTTON", L"EXPLORERBAR"});
    CVizoWinXPVisualManager* p = VM();
    CVmCanvas canvas(40, 40);
    // Hit code 19 and part 19 only look alike: codes 9 and 8 lead to TOOLBAR part 1. The pane's
    // close part is 18 by 16, set in by 1 and 2 pixels, while the frame's is 18 by 17 from the
    // corner. Pushed wins over hot with state 3.
    struct Case {
        const char* name;
        bool bFrame;
        UINT nHit;
        BOOL bPushed, bHot, bDisabled;
        const wchar_t* cls;
        int part, state;
        RECT rect; // the part's rectangle, the button at (0, 0, 20, 20)
    } cases[] = {
        {"pane close", false, 19, FALSE, FALSE, FALSE, L"WINDOW", 19, 1, {1, 2, 19, 18}},
        {"frame close, hot", true, 19, FALSE, TRUE, FALSE, L"WINDOW", 19, 2, {0, 0, 18, 17}},
        {"pane close, pushed and hot", false, 19, TRUE, TRUE, FALSE, L"WINDOW", 19, 3, {1, 2, 19, 18}},
        {"pin from Vista on: the toolbar button", false, 9, FALSE, FALSE, FALSE, L"TOOLBAR", 1, 1, {0, 0, 20, 20}},
        {"menu button, disabled", false, 8, FALSE, FALSE, TRUE, L"TOOLBAR", 1, 4, {0, 0, 20, 20}},
    };
    for (const Case& c : cases) {
        // A frame's button is told apart by its type alone, as code, rectangle and flags are set
        // the same way for both.
        std::unique_ptr<CVizoCaptionButton> pButton;
        if (c.bFrame)
            pButton = std::make_unique<CVizoFrameCaptionButton>(c.nHit);
        else
            pButton = std::make_unique<CVizoCaptionButton>(c.nHit);
        pButton->SetRect(CRect(0, 0, 20, 20));
        pButton->m_bPushed = c.bPushed;
        pButton->m_bFocused = c.bHot;
        fake.calls.clear();
        p->OnDrawCaptionButton(canvas.DC(), pButton.get(), TRUE, TRUE, FALSE, c.bDisabled, -1);
        ASSERT_FALSE(fake.calls.empty()) << c.name;
        // Only the first logged call is compared, so parts asked for after it do not matter.
        const FAKE_THEME_CALL& call = fake.calls[0];
        EXPECT_EQ(call.cls, c.cls) << c.name;
        EXPECT_EQ(call.part, c.part) << c.name;
        EXPECT_EQ(call.state, c.state) << c.name;
        EXPECT_EQ(CRect(call.rect), CRect(c.rect)) << c.name;
    }
}

} // namespace winxpvm_test
