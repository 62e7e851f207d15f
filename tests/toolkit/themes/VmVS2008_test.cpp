// The Visual Studio 2008 look: Explorer-bar colours, rounded menu
// highlights, the light image column, themed tabs and auto-hide buttons
// through the fake visual-styles library, read back from memory DCs.
#include "ThemeFixture.h"
#include "../../support/VizoVmFixture.h"
#include "../visualmanager/VizoVmCanvas.h"

#include "VizoAutoHideButton.h"
#include "VizoDockManager.h"
#include "VizoDrawManager.h"
#include "VizoGridColorData.h"
#include "VizoMenuBar.h"
#include "VizoTabWnd.h"
#include "VizoThemes.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManagerVS2008.h"

#include <cstdlib>

namespace vmvs2008_test {

// Republishes colours, flags and the clip helper of the manager so tests can read them, and in one
// test overwrite m_highlightColor. The active manager from Make() is not of this class, so tests
// build a separate probe and read the members from that.
class CVS2008Probe : public CVizoVisualManagerVS2008 {
public:
    using CVizoVisualManagerVS2008::ClipToRoundRect;
    using CVizoVisualManagerVS2008::m_barBackColor;
    using CVizoVisualManagerVS2008::m_connectMenuToButton;
    using CVizoVisualManagerVS2008::m_highlightBorderColor;
    using CVizoVisualManagerVS2008::m_highlightColor;
    using CVizoVisualManagerVS2008::m_highlightPressedColor;
    using CVizoVisualManagerVS2008::m_shadowUnderDroppedButton;
};

// Stands in for a docked auto-hide button: the side and the highlight flag are written straight
// into the members, so a test can choose any combination without a bar or a mouse. A side of 0
// matches no edge and is used as the case where no tab is drawn.
class CVS2008SideButton : public CVizoAutoHideButton {
public:
    CVS2008SideButton(DWORD dwSide, BOOL bHot)
    {
        m_dwSide = dwSide;
        m_bHighlighted = bHot;
    }
};

// Compares channel by channel and includes the limit, so with the default tolerance 193 matches
// 201 but not 202. The channel values promote to int before the subtraction, which lets the
// difference go negative before abs.
bool Near(COLORREF a, COLORREF b, int tolerance = 8)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

class VmVS2008Test : public VizoThemeTest {
protected:
    // The docking mode, marker theme and flat-layout flag are static, so they outlive a test. They
    // are captured here, before a test activates a manager that may change them.
    void SetUp() override
    {
        VizoThemeTest::SetUp();
        m_nDockMode = CVizoDockManager::GetDockMode();
        m_nMarkerTheme = CVizoDockManager::GetMarkerTheme();
        m_bFlatLayout = CVizoAutoHideButton::m_bFlatLayout;
    }
    void TearDown() override
    {
        // Puts the static settings back while the base fixture is still set up, so the next test
        // does not inherit what this manager chose.
        CVizoDockManager::SetDockMode(m_nDockMode, m_nMarkerTheme);
        CVizoAutoHideButton::m_bFlatLayout = m_bFlatLayout;
        VizoThemeTest::TearDown();
    }
    // Activates the manager class and returns the active instance, or null if it is of another
    // kind. Tests call it again after changing the Windows version, colour depth or fake style,
    // and take the new pointer instead of keeping an earlier one.
    CVizoVisualManagerVS2008* Make()
    {
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerVS2008));
        return DYNAMIC_DOWNCAST(CVizoVisualManagerVS2008, CVizoVisualManager::GetActive());
    }
    // A standard style of the given colour name with the Explorer bar and
    // tab classes, on the given Windows version.
    void UseStyle(const wchar_t* color, DWORD major, DWORD minor, DWORD build)
    {
        // The version and the whole fake style are in place before RegisterFake and Rebuild, so
        // the rebuilt shared data sees the finished style. Calling Rebuild earlier would leave it
        // based on the previous set-up.
        UseWindowsVersion(major, minor, build);
        FillFakeStyle(kLunaPath, color);
        m_fake.classes.push_back(L"TAB");
        // Replaces the whole colour table, keyed by class, part, state and property. The 3805
        // entry is a decoy: its RGB(1, 1, 1) must not turn up in the manager, which is expected to
        // ask for the neighbouring 3806.
        m_fake.classColors = {{{L"EXPLORERBAR", 0, 0, 3805}, RGB(1, 1, 1)},
                              {{L"EXPLORERBAR", 0, 0, 3806}, RGB(90, 120, 180)},
                              {{L"EXPLORERBAR", 0, 0, 3811}, RGB(220, 230, 245)},
                              {{L"TAB", 1, 3, 3803}, RGB(200, 0, 0)}};
        RegisterFake();
        Rebuild();
    }

    // Holders for the static settings; SetUp overwrites these initial values before a test body
    // runs.
    int m_nDockMode = 0, m_nMarkerTheme = 0;
    BOOL m_bFlatLayout = TRUE;
};

TEST_F(VmVS2008Test, ConstructionAndFixedAnswers)
{
    CVizoVisualManagerVS2008* pVM = Make();
    ASSERT_NE(pVM, nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CVizoVisualManagerVS2008"), RUNTIME_CLASS(CVizoVisualManagerVS2008));
    EXPECT_EQ(pVM->GetMenuItemPadding(), CRect(4, 2, 0, 2));
    EXPECT_TRUE(pVM->IsTabHighlightOnHover());
    EXPECT_EQ(pVM->GetMDITabsStyle(), 4);
    EXPECT_FALSE(pVM->IsTabsFrameLineDrawn());
    EXPECT_EQ(CVizoDockManager::GetDockMode(), 129) << "the VS2005 docking settings stand";
    EXPECT_FALSE(pVM->HasVistaColors()) << "no visual styles";
    CVS2008Probe probe;
    EXPECT_FALSE(probe.m_connectMenuToButton);
    EXPECT_FALSE(probe.m_shadowUnderDroppedButton);
}

TEST_F(VmVS2008Test, SmartDockingThemeByVersionAndMode)
{
    // Relies on the fixture starting as Windows 10 with more than 256 colours. Each later step
    // changes the version or the depth before Make(), so the answer belongs to the new
    // environment.
    EXPECT_EQ(Make()->GetSmartDockingTheme(), 2) << "Windows 10";
    UseWindowsVersion(5, 1, 2600);
    EXPECT_EQ(Make()->GetSmartDockingTheme(), 1) << "Windows XP, even in colour";
    // Goes back to Windows 10 first, so the colour depth alone accounts for the drop from 2 to 1.
    UseWindowsVersion(10, 0, 19045);
    UseBitsPerPixel(8);
    EXPECT_EQ(Make()->GetSmartDockingTheme(), 1) << "256 colours";
}

// On Vista and later the toolbar and tab-strip colours come from the
// Explorer bar's edge shadow (3806) and second gradient colour.
TEST_F(VmVS2008Test, ExplorerBarColoursOnLaterWindows)
{
    UseStyle(L"NormalColor", 10, 0, 19045);
    Make();
    {
        // Built after Make() and in its own scope, so the probe is gone before the fake style is
        // altered for the next step.
        CVS2008Probe vm;
        ASSERT_TRUE(vm.HasVistaColors());
        // The two colours planted by UseStyle. Mixed and scaled expectations go through the same
        // CVizoDrawManager helpers, so these checks pin which colours and factors are used, not
        // the helpers' arithmetic.
        const COLORREF dark = RGB(90, 120, 180), light = RGB(220, 230, 245);
        EXPECT_EQ(vm.m_clrFaceStart, dark);
        EXPECT_EQ(vm.m_clrFaceFinish, light);
        EXPECT_EQ(vm.m_clrToolbarDark, dark);
        EXPECT_EQ(vm.m_clrToolbarVertLight, dark);
        EXPECT_EQ(vm.m_clrToolbarLight, CVizoDrawManager::MixColorsHSV(light, dark, 1.0, 2, 1));
        EXPECT_EQ(vm.m_clrToolbarVertDark, CVizoDrawManager::ScaleColorPercent(light, 98));
        EXPECT_EQ(vm.m_clrAccentLight, light);
        EXPECT_EQ(vm.m_clrGridLine, CVizoDrawManager::ScaleColorPercent(light, 85));
        EXPECT_EQ(vm.m_clrBarGradientMid, CVizoDrawManager::MixColorsHSV(light, dark, 0.92, 1, 1));
        EXPECT_EQ(vm.m_barBackColor, ::GetSysColor(COLOR_MENU));
    }
    // A failed read keeps what the VS2005 set-up computed.
    m_fake.failing = {{L"EXPLORERBAR", 0, 0, 3806}};
    // Only the 3806 read fails here. The face start must then be neither the planted shadow nor
    // the decoy, while the face finish still comes from 3811, which shows that one failed read
    // does not discard the other colour.
    Make();
    {
        CVS2008Probe vm;
        EXPECT_NE(vm.m_clrFaceStart, RGB(90, 120, 180));
        EXPECT_NE(vm.m_clrFaceStart, RGB(1, 1, 1)) << "3805 is not the property asked";
        EXPECT_EQ(vm.m_clrFaceFinish, RGB(220, 230, 245));
    }
    // Windows XP has no Vista colours.
    m_fake.failing.clear();
    // The failure list is cleared beforehand, so the missing Vista colours can only be due to the
    // version.
    UseWindowsVersion(5, 1, 2600);
    EXPECT_FALSE(Make()->HasVistaColors());
}

TEST_F(VmVS2008Test, MenuHighlightBySchemeAndVersion)
{
    struct Case {
        const char* name;
        const wchar_t* color;
        DWORD major, minor, build;
    } cases[] = {
        {"blue on XP", L"NormalColor", 5, 1, 2600},
        {"olive on XP", L"HomeStead", 5, 1, 2600},
        {"blue on Windows 10", L"NormalColor", 10, 0, 19045},
    };
    for (const Case& c : cases) {
        // UseStyle registers the fake again for each case, so the previous registration is undone
        // first. The flag is reset by hand because Unregister is called on the fake itself, not
        // through the fixture.
        if (m_bFake) {
            m_fake.Unregister();
            m_bFake = false;
        }
        UseStyle(c.color, c.major, c.minor, c.build);
        Make();
        CVS2008Probe vm;
        COLORREF start = 0, end = 0, border = 0;
        // Works out the expected colours in order of precedence: Vista colours first, then the
        // fixed blues for scheme 1, then the general hot gradient. The border equals the start
        // colour only in the last branch.
        if (vm.HasVistaColors()) {
            start = vm.m_highlightColor;
            end = RGB(255, 255, 255);
            border = vm.m_highlightPressedColor;
        } else if (vm.GetXPScheme() == 1) {
            start = RGB(193, 210, 238);
            end = RGB(239, 243, 250);
            border = RGB(152, 181, 226);
        } else {
            start = vm.m_clrHotStart;
            end = vm.m_clrHotFinish;
            border = vm.m_clrHotStart;
        }
        // Compares two truth values, so it fails both if blue on XP misses the fixed blue and if
        // another case picks it up. Without it, a case could slip into the wrong branch above and
        // still agree with itself.
        EXPECT_EQ(std::string(c.name) == "blue on XP", start == RGB(193, 210, 238)) << c.name;
        CVizoToolbarMenuButton button;
        CVmCanvas canvas(60, 24);
        // The 60 by 24 item is inset by 2 at the sides but keeps its full height. The left border
        // is therefore at x = 2 and the top border at y = 0, and the gradient is sampled just
        // inside the frame, at y = 1 and y = 22.
        vm.OnHighlightMenuItem(canvas.DC(), &button, CRect(0, 0, 60, 24));
        EXPECT_EQ(canvas.At(1, 12), kBack) << c.name << ": narrowed by 2";
        EXPECT_EQ(canvas.At(30, 0), border) << c.name;
        EXPECT_EQ(canvas.At(2, 12), border) << c.name;
        EXPECT_TRUE(Near(canvas.At(30, 22), start)) << c.name << ": the start colour at the bottom";
        EXPECT_TRUE(Near(canvas.At(30, 1), end)) << c.name << ": the end colour at the top";
        EXPECT_NE(canvas.At(2, 0), border) << c.name << ": the outline rounds its corner";
    }
}

// The highlight's clip: the rectangle with 3x3 rounded corners, as the
// platform's rounded region gives it, placed in logical units.
TEST_F(VmVS2008Test, RoundedClipIsThePlatformsRegion)
{
    struct Case {
        const char* name;
        CRect rect;
        CPoint viewport;
    } cases[] = {
        {"menu item", CRect(2, 1, 118, 21), {0, 0}},
        {"smallest cut plainly", CRect(3, 3, 11, 11), {0, 0}},
        {"too small for the corners", CRect(1, 1, 6, 5), {0, 0}},
        {"moved origin", CRect(0, 0, 40, 17), {5, 7}},
    };
    const COLORREF clr = RGB(193, 210, 238);
    for (const Case& c : cases) {
        CVmCanvas mine(130, 30), platform(130, 30);
        mine.DC()->SetViewportOrg(c.viewport);
        // Saving the DC lets RestoreDC drop the clip set by the helper. The restored state still
        // holds the moved origin, which is why the origin is reset separately afterwards.
        const int nSaved = mine.DC()->SaveDC();
        CVS2008Probe::ClipToRoundRect(mine.DC(), c.rect);
        // Overfills on purpose so that only the clip limits the result. With the origin at (5, 7)
        // the fill spans device x from -5 to 145 and y from -3 to 47, still covering the 130 by 30
        // canvas.
        mine.DC()->FillSolidRect(CRect(-10, -10, 140, 40), clr);
        mine.DC()->RestoreDC(nSaved);
        mine.DC()->SetViewportOrg(0, 0);
        CRgn rgn;
        // A clip region is taken in device units, so the reference rectangle is shifted by the
        // viewport origin: (0, 0, 40, 17) with origin (5, 7) becomes (5, 7, 45, 24).
        CRect rectDevice = c.rect + c.viewport;
        rgn.CreateRoundRectRgn(rectDevice.left, rectDevice.top, rectDevice.right, rectDevice.bottom, 3, 3);
        platform.DC()->SelectClipRgn(&rgn);
        platform.DC()->FillSolidRect(CRect(0, 0, 130, 30), clr);
        platform.DC()->SelectClipRgn(nullptr);
        // Guards the comparison below, since two canvases with nothing painted would also be the
        // same.
        EXPECT_GT(mine.Count(clr), 0) << c.name;
        EXPECT_TRUE(mine.SameAs(platform)) << c.name;
    }
}

// Blue on XP: a light image column in menus and the customisation list.
TEST_F(VmVS2008Test, LightImageColumnUnderBlue)
{
    UseStyle(L"NormalColor", 5, 1, 2600);
    CVizoVisualManagerVS2008* pVM = Make();
    // The column's width follows the toolbar's menu image size, so the sample points are computed
    // from it. With an image width of 16 and a margin of 2, for example, the last light pixel of
    // the run would be x = 31 and x = 32 would be background.
    const int column = CVizoToolBar::GetMenuImageSize().cx;
    {
        CVmCanvas canvas(80, 20);
        pVM->OnFillMenuItemRun(canvas.DC(), CRect(10, 0, 80, 20));
        EXPECT_EQ(canvas.At(9, 10), RGB(225, 225, 225)) << "from one pixel left";
        EXPECT_EQ(canvas.At(10 + column + 2 * pVM->GetMenuImageMargin() + 1, 10), RGB(225, 225, 225));
        EXPECT_EQ(canvas.At(10 + column + 2 * pVM->GetMenuImageMargin() + 2, 10), kBack);
    }
    {
        CVmCanvas canvas(80, 20);
        // An unselected item returns the bar text colour for the caller to write with. The
        // rectangle starts at x = 5, yet the column is expected to reach x = 0.
        EXPECT_EQ(pVM->OnFillCommandsListItem(canvas.DC(), CRect(5, 0, 80, 20), FALSE), GD().m_clrBarText);
        EXPECT_EQ(canvas.At(0, 10), RGB(241, 241, 241)) << "the left edge moves to 0";
        EXPECT_NE(canvas.At(column + pVM->GetMenuImageMargin() + 2, 10), RGB(241, 241, 241)) << "the closing line";
    }
    {
        CVmCanvas canvas(80, 20);
        // A selected item uses the same blues as the menu highlight on XP: the border shade on the
        // left edge and the gradient's start colour near the bottom, at y = 18 of 20.
        pVM->OnFillCommandsListItem(canvas.DC(), CRect(0, 0, 80, 20), TRUE);
        EXPECT_EQ(canvas.At(0, 10), RGB(152, 181, 226)) << "framed";
        EXPECT_TRUE(Near(canvas.At(40, 18), RGB(193, 210, 238)));
    }
    // Olive: the run goes to the Office 2003 fill, the list column is a gradient.
    m_fake.colorName = L"HomeStead";
    // The fake stays registered, so changing its colour name and making the manager again is
    // enough to switch schemes.
    pVM = Make();
    CVmCanvas canvas(80, 20);
    pVM->OnFillCommandsListItem(canvas.DC(), CRect(0, 0, 80, 20), FALSE);
    EXPECT_NE(canvas.At(2, 10), RGB(241, 241, 241));
}

TEST_F(VmVS2008Test, ThemedTabsByWidthAndState)
{
    UseStyle(L"NormalColor", 10, 0, 19045);
    CVizoVisualManagerVS2008* pVM = Make();
    // Width decides whether a background is drawn: 23 becomes 25 and gets none, while 40 becomes
    // 42 and gets one. The state follows the tab's role: 3 for the active tab, 2 for the
    // highlighted one and 1 for the rest.
    struct Case {
        int width;
        int tab;
        int location;
        bool themed;
        int state;
    } cases[] = {
        {23, 0, CVizoBaseTabWnd::LOCATION_TOP, false, 3}, // 25 once widened: no background
        {40, 0, CVizoBaseTabWnd::LOCATION_TOP, true, 3},
        {40, 1, CVizoBaseTabWnd::LOCATION_TOP, true, 2},
        {40, 2, CVizoBaseTabWnd::LOCATION_TOP, true, 1},
        {40, 0, CVizoBaseTabWnd::LOCATION_BOTTOM, true, 3},
    };
    for (const Case& c : cases) {
        CVizoTabWnd tabs(0);
        tabs.m_tabs.resize(3);
        for (auto& tab : tabs.m_tabs)
            tab.m_strText = L"WWW";
        // With tab 0 active and tab 1 highlighted, the tab index in each case is enough to select
        // its state.
        tabs.m_iActiveTab = 0;
        tabs.m_iHighlightedTab = 1;
        tabs.m_location = c.location;
        // Earlier calls are dropped so that the count and calls[0] belong to this one drawing.
        m_fake.calls.clear();
        CVmCanvas canvas(80, 24);
        // Keeps the label's text from painting a background box behind its letters.
        canvas.DC()->SetBkMode(TRANSPARENT);
        const CRect rect(4, 2, 4 + c.width, 22);
        pVM->OnDrawTab(canvas.DC(), rect, c.tab, c.tab == 0, &tabs);
        const auto calls = m_fake.CallsOf(L"TAB");
        // Asserted, not merely expected, because the checks below index calls[0].
        ASSERT_EQ(calls.size(), c.themed ? 1u : 0u) << c.width << "/" << c.tab;
        if (c.themed) {
            EXPECT_EQ(calls[0].part, 1);
            EXPECT_EQ(calls[0].state, c.state);
            EXPECT_EQ(calls[0].rect.right, rect.right + 2) << "two pixels wider";
        }
        // The label: red from the style for the active tab, the dark shadow else.
        int nLabel = 0;
        // Text smoothing blends the letter edges, so the search allows 40 per channel and needs
        // just one matching pixel. The narrow tab is searched too: it loses its background but
        // must still show its label.
        const COLORREF clrText = c.tab == 0 ? RGB(200, 0, 0) : GD().m_clrBtnDkShadow;
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 80; x++)
                nLabel += Near(canvas.At(x, y), clrText, 40);
        EXPECT_GT(nLabel, 0) << c.width << "/" << c.tab;
    }
    // A tab with its own colour keeps the VS2005 drawing.
    CVizoTabWnd tabs(0);
    tabs.m_tabs.resize(1);
    tabs.m_iActiveTab = 0;
    // The tab is 56 pixels wide and the style is still registered, so only its own colour can
    // explain the absence of a themed call.
    tabs.m_tabs[0].m_clrTab = RGB(0, 200, 0);
    m_fake.calls.clear();
    CVmCanvas canvas(80, 24);
    pVM->OnDrawTab(canvas.DC(), CRect(4, 2, 60, 22), 0, TRUE, &tabs);
    EXPECT_TRUE(m_fake.CallsOf(L"TAB").empty());
}

TEST_F(VmVS2008Test, AutoHideButtonsAsThemedTabs)
{
    UseStyle(L"NormalColor", 10, 0, 19045);
    CVizoVisualManagerVS2008* pVM = Make();
    // Sides 0x2000 and 0x8000 draw straight into the button's rectangle. For 0x1000 and 0x4000 the
    // 40 by 20 button is drawn at the origin of a bitmap with its dimensions swapped, 20 wide and
    // 40 high. The hot flag selects state 2 instead of 1.
    struct Case {
        DWORD side;
        BOOL hot;
        bool drawn;
        CRect expect;
    } cases[] = {
        {0x2000, FALSE, true, CRect(10, 5, 50, 25)},
        {0x8000, TRUE, true, CRect(10, 5, 50, 25)},
        {0x1000, FALSE, true, CRect(0, 0, 20, 40)}, // lying down in a bitmap
        {0x4000, TRUE, true, CRect(0, 0, 20, 40)},
        {0, FALSE, false, CRect()},
    };
    for (const Case& c : cases) {
        CVS2008SideButton button(c.side, c.hot);
        m_fake.calls.clear();
        CVmCanvas canvas(60, 30);
        pVM->OnDrawAutoHideButtonBorder(canvas.DC(), CRect(10, 5, 50, 25), CRect(1, 1, 1, 1), &button);
        const auto calls = m_fake.CallsOf(L"TAB");
        ASSERT_EQ(calls.size(), c.drawn ? 1u : 0u) << std::hex << c.side;
        if (c.drawn) {
            EXPECT_EQ(calls[0].state, c.hot ? 2 : 1);
            EXPECT_EQ(CRect(calls[0].rect), c.expect) << std::hex << c.side;
        }
    }
    // Without the tab style: the VS2005 outline.
    m_fake.Unregister();
    m_bFake = false;
    // The shared data is rebuilt after the fake is gone and before the manager is made again, so
    // the new manager no longer finds a tab style.
    Rebuild();
    pVM = Make();
    CVS2008SideButton button(0x2000, FALSE);
    CVmCanvas canvas(60, 30);
    pVM->OnDrawAutoHideButtonBorder(canvas.DC(), CRect(10, 5, 50, 25), CRect(1, 1, 1, 1), &button);
    // x = 10 is the button's left edge, so this samples the outline itself, and the expected
    // colour comes from the manager for the same button.
    EXPECT_EQ(canvas.At(10, 10), pVM->GetAutoHideButtonBorderColor(&button));
}

TEST_F(VmVS2008Test, GridColoursAndHighlightText)
{
    Make();
    CVS2008Probe vm;
    // Shows that overall brightness does not decide the text colour. The first highlight is the
    // brighter one, yet its red of 100 leads to white text, while 101 in all three channels leads
    // to black.
    struct Case {
        COLORREF highlight, text;
    } cases[] = {
        {RGB(100, 200, 200), RGB(255, 255, 255)},
        {RGB(101, 101, 101), RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        // Written straight into the probe, so the text choice can be tested at its limit without a
        // style that yields such a colour.
        vm.m_highlightColor = c.highlight;
        VIZO_GRID_COLOR_DATA theme;
        EXPECT_TRUE(vm.GetGridColorTheme(nullptr, theme));
        EXPECT_EQ(theme.m_OddColors.m_clrBackground, GD().m_clrBarWindow);
        EXPECT_EQ(theme.m_OddColors.m_clrText, GD().m_clrWindowText);
        EXPECT_EQ(theme.m_GroupColors.m_clrGradient, vm.GetGridGroupRowBackColor(nullptr));
        EXPECT_EQ(theme.m_GroupColors.m_clrBorder, vm.GetGridGroupRowBackColor(nullptr));
        EXPECT_EQ(theme.m_SelColors.m_clrText, c.text);
    }
}

TEST_F(VmVS2008Test, StyleFiveTabClientAreaAndEmptyRectangles)
{
    CVizoVisualManagerVS2008* pVM = Make();
    CVizoTabWnd tabs(CVizoTabWnd::STYLE_3D_SLANTED_COMPACT);
    tabs.m_tabs.resize(1);
    tabs.m_iActiveTab = 0;
    CVmCanvas canvas(20, 20);
    EXPECT_TRUE(pVM->OnFillTabClientArea(canvas.DC(), CRect(0, 0, 20, 20), &tabs));
    CVS2008Probe probe;
    EXPECT_EQ(canvas.At(10, 10), probe.m_highlightColor);
    // Nothing lands outside empty or inverted rectangles.
    for (const CRect& rect : {CRect(10, 10, 10, 10), CRect(15, 15, 5, 5)}) {
        CVmCanvas empty(20, 20);
        CVizoToolbarMenuButton button;
        pVM->OnHighlightMenuItem(empty.DC(), &button, rect);
        pVM->OnEraseTabsArea(empty.DC(), rect, &tabs);
        pVM->OnFillDockingBarCaption(empty.DC(), nullptr, TRUE, rect);
        EXPECT_EQ(empty.Count(kBack), 400) << rect.left;
    }
}

// A dropped menu-bar button stops 2 pixels short of the bar's bottom and is
// framed in the highlight border; other buttons keep the Office 2003 look.
TEST_F(VmVS2008Test, DroppedMenuBarButton)
{
    UseStyle(L"NormalColor", 5, 1, 2600);
    CVizoVisualManagerVS2008* pVM = Make();
    CVizoMenuBar bar;
    CVizoToolbarMenuButton button;
    // The parent makes this a menu-bar button, and a popup pointer that is not null makes it count
    // as dropped.
    button.m_pWndParent = &bar;
    button.m_pPopupMenu = reinterpret_cast<CVizoPopupMenu*>(&bar); // only compared with null
    CVmCanvas canvas(40, 24);
    pVM->OnFillButtonInterior(canvas.DC(), &button, CRect(0, 0, 40, 24), 0);
    pVM->OnDrawButtonBorder(canvas.DC(), &button, CRect(0, 0, 40, 24), 0);
    // The pointer really addresses the menu bar, so it is cleared as soon as drawing is done,
    // before anything could use it as a popup menu.
    button.m_pPopupMenu = nullptr;
    Make();
    CVS2008Probe probe;
    // The button is 24 high and its frame ends 2 pixels early, so the bottom border is row 21 and
    // row 22 keeps the background.
    EXPECT_EQ(canvas.At(0, 10), probe.m_highlightBorderColor);
    EXPECT_EQ(canvas.At(20, 21), probe.m_highlightBorderColor) << "the bottom edge, 2 pixels up";
    EXPECT_EQ(canvas.At(20, 22), kBack);
    EXPECT_NE(canvas.At(20, 10), kBack) << "filled";
}

} // namespace
