// The Office 2003 look of bars, toolbars, menus and buttons, and of the
// controls it draws as the Windows-theme manager does: pixels read back
// from memory DCs under each mode (styled, 8 bpp, high contrast) and
// scheme (none, and the fake library's blue, olive and silver).
#include "ThemeFixture.h"
#include "../../support/VizoVmFixture.h"
#include "../visualmanager/VizoVmCanvas.h"

#include "VizoColorBar.h"
#include "VizoCustomizeButton.h"
#include "VizoDockBar.h"
#include "VizoDrawManager.h"
#include "VizoMenuBar.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoStatusBar.h"
#include "VizoThemes.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManager2003.h"
#include "VizoVisualManagerVS2010.h"
#include "VizoVisualManagerXP.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>

namespace vm2003bars_test {

COLORREF ScalePct(COLORREF c, int p)
{
    return CVizoDrawManager::ScaleColorPercent(c, p);
}

// Gradients come in 64 bands: an end pixel lies within a few steps of its
// colour.
::testing::AssertionResult Near(COLORREF actual, COLORREF expected)
{
    const int d =
        std::max({std::abs(GetRValue(actual) - GetRValue(expected)), std::abs(GetGValue(actual) - GetGValue(expected)),
                  std::abs(GetBValue(actual) - GetBValue(expected))});
    if (d <= 8)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "RGB(" << int(GetRValue(actual)) << ", " << int(GetGValue(actual)) << ", "
                                         << int(GetBValue(actual)) << ") is not near RGB(" << int(GetRValue(expected))
                                         << ", " << int(GetGValue(expected)) << ", " << int(GetBValue(expected)) << ")";
}

// Stands for the later themes of the family (the VS2010 look among them):
// it keeps the Office 2003 operations and only writes the colour fields, so
// each operation must read them, not recompute them. It also reaches the
// Office XP versions the operations hand off to. Base is the Office 2003
// class or a later theme that keeps the operation under test.
template <class Base>
class TBarsVm : public Base {
public:
    using Base::m_barBackColor;
    using Base::m_highlightBorderColor;
    using Base::m_highlightBrush;
    using Base::m_highlightCheckedBrush;
    using Base::m_highlightColor;
    using Base::m_highlightPressedBrush;
    using Base::m_menuBackColor;
    using Base::m_menuBorderColor;
    using Base::m_separatorColor;
    using Base::m_separatorPen;

    void XPSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorz)
    {
        this->CVizoVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bHorz);
    }
    void XPGripper(CDC* pDC, CRect rect, BOOL bHorz, CVizoBaseControlBar* pBar)
    {
        this->CVizoVisualManagerXP::OnDrawBarGripper(pDC, rect, bHorz, pBar);
    }
    void XPBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect)
    {
        this->CVizoVisualManagerXP::OnFillBarBackground(pDC, pBar, rect, rect, FALSE);
    }
    void XPFill(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton)
    {
        this->CVizoVisualManagerXP::FillAreaWithBrush(pDC, rect, pBrush, pButton);
    }
    // The VS2010 colours, written as that theme's colour update writes them.
    void UseVS2010Colours()
    {
        this->m_clrGripper = RGB(96, 114, 140);
        this->m_bGripperShadow = FALSE;
        this->m_clrToolbarDark = RGB(208, 215, 236);
        this->m_clrToolbarLight = RGB(208, 215, 236);
        this->m_clrHotStart = this->m_clrHotFinish = RGB(255, 239, 187);
        this->m_clrPressedStart = this->m_clrPressedFinish = RGB(255, 232, 166);
        this->m_clrImageHighlight = RGB(1, 2, 3);
    }
};
using CVm2003Derived = TBarsVm<CVizoVisualManager2003>;
// The application's looks reach the operations VS2010 does not override
// through that theme.
using CLooksVm = TBarsVm<CVizoVisualManagerVS2010>;

class Vm2003BarsTest : public VizoThemeTest {
protected:
    void TearDown() override
    {
        m_pVM.reset();
        VizoThemeTest::TearDown();
        m_fake = CFakeUxTheme(); // the loops run SetUp again on this object
    }
    // A manager of its own: the operations are called on it directly.
    template <class Vm = CVm2003Derived>
    Vm* Make()
    {
        m_pVM.reset();
        auto pVm = std::make_unique<Vm>();
        Vm* p = pVm.get();
        m_pVM = std::move(pVm);
        return p;
    }
    // The fake library with a standard style and every colour a scheme reads.
    void UseFake(const wchar_t* color = L"NormalColor")
    {
        FillFakeStyle(kLunaPath, color);
        for (const wchar_t* cls : {L"STATUS", L"TREEVIEW", L"HEADER"})
            m_fake.classes.push_back(cls);
        RegisterFake();
        Rebuild();
    }
    // The three system profiles the theme tells apart.
    enum Mode { Styled, EightBits, HighContrast };
    static void UseMode(Mode mode)
    {
        if (mode == EightBits)
            UseBitsPerPixel(8);
        else if (mode == HighContrast)
            UseBlackHighContrast();
    }

    std::unique_ptr<CVizoVisualManager> m_pVM;
};

// ---- grippers ----

TEST_F(Vm2003BarsTest, GripperDotsAlongTheBar)
{
    struct Case {
        const char* name;
        int length;
        int first; // offset of the first dot; -1: none
        int count;
    } cases[] = {
        {"too short", 7, -1, 0}, {"three pixels", 3, -1, 0},     {"one dot", 8, 2, 1},
        {"24 pixels", 24, 2, 5}, {"two spare pixels", 26, 3, 5},
    };
    for (const Case& c : cases) {
        CLooksVm* p = Make<CLooksVm>();
        p->m_clrGripper = RGB(200, 0, 0);
        p->m_bGripperShadow = TRUE;
        // A horizontal bar: a column of dots at the right of the rectangle.
        CVmCanvas canvas(10, 40);
        p->OnDrawBarGripper(canvas.DC(), CRect(0, 2, 10, 2 + c.length), TRUE, nullptr);
        EXPECT_EQ(canvas.Count(RGB(200, 0, 0)), 4 * c.count) << c.name;
        if (c.count == 0)
            continue;
        const int y = 2 + c.first;
        EXPECT_EQ(canvas.At(6, y), RGB(200, 0, 0)) << c.name;
        EXPECT_EQ(canvas.At(7, y + 1), RGB(200, 0, 0)) << c.name;
        EXPECT_EQ(canvas.At(6, y - 1), kBack) << c.name;
        EXPECT_EQ(canvas.At(8, y + 2), GD().m_clrBtnHilite) << c.name << ": the light dot one down and right";
        if (c.count > 1)
            EXPECT_EQ(canvas.At(6, y + 4), RGB(200, 0, 0)) << c.name << ": every 4 pixels";
    }
}

TEST_F(Vm2003BarsTest, VerticalGripperIsARowThroughTheMiddleWithoutShadowWhenCleared)
{
    CVm2003Derived* p = Make();
    p->m_clrGripper = RGB(0, 0, 200);
    p->m_bGripperShadow = FALSE;
    CVmCanvas canvas(40, 20);
    p->OnDrawBarGripper(canvas.DC(), CRect(0, 0, 24, 20), FALSE, nullptr);
    // Middle 10: the row spans 9..12; dots at x 2, 6, ... 18.
    EXPECT_EQ(canvas.Count(RGB(0, 0, 200)), 20);
    EXPECT_EQ(canvas.At(2, 9), RGB(0, 0, 200));
    EXPECT_EQ(canvas.At(19, 10), RGB(0, 0, 200));
    EXPECT_EQ(canvas.Count(GD().m_clrBtnHilite), 0);
}

// On a toolbar the dots are centred across its buttons: a 22-pixel button
// with a 15-pixel image insets the column by 3 at each end.
TEST_F(Vm2003BarsTest, ToolbarGripperIsCentredOnTheButtons)
{
    CVm2003Derived* p = Make();
    p->m_clrGripper = RGB(200, 0, 0);
    CVizoToolBar bar;
    const int inset = (bar.GetButtonSize().cy - bar.GetBarImageSize().cy) / 2;
    ASSERT_GT(inset, 0);
    CVmCanvas canvas(10, 40);
    p->OnDrawBarGripper(canvas.DC(), CRect(0, 0, 10, 24), TRUE, &bar);
    const int length = 24 - 2 * inset;
    const int first = inset + ((length - 4) % 4 + 4) / 2;
    EXPECT_EQ(canvas.Count(RGB(200, 0, 0)), 4 * ((length - 4) / 4));
    EXPECT_EQ(canvas.At(6, first), RGB(200, 0, 0));
    EXPECT_EQ(canvas.At(6, first - 1), kBack);
}

// Only the colour depth hands the gripper to the XP look; high contrast
// keeps the dots in its own colours.
TEST_F(Vm2003BarsTest, GripperByMode)
{
    for (Mode mode : {Styled, EightBits, HighContrast}) {
        UseMode(mode);
        CVm2003Derived* p = Make();
        CVmCanvas mine(12, 30), xp(12, 30);
        p->OnDrawBarGripper(mine.DC(), CRect(0, 0, 12, 24), TRUE, nullptr);
        p->XPGripper(xp.DC(), CRect(0, 0, 12, 24), TRUE, nullptr);
        EXPECT_EQ(mine.SameAs(xp), mode == EightBits) << mode;
        // Five 2x2 dots; in high contrast the shadow dots may share their colour.
        if (mode == Styled)
            EXPECT_EQ(mine.Count(p->m_clrGripper), 20) << mode;
        else if (mode == HighContrast)
            EXPECT_GE(mine.Count(p->m_clrGripper), 20) << mode;
        TearDown();
        SetUp();
    }
}

// ---- separators ----

TEST_F(Vm2003BarsTest, ToolbarSeparatorIsADarkAndALightLine)
{
    CVm2003Derived* p = Make();
    CVizoToolBar bar;
    const COLORREF dark = p->m_separatorColor, light = GD().m_clrBarHilite;
    ASSERT_NE(dark, light);
    // A horizontal bar's separator: 25 high, a fifth (5) off each end.
    CVmCanvas canvas(20, 30);
    p->OnDrawSeparator(canvas.DC(), &bar, CRect(10, 0, 16, 25), TRUE);
    EXPECT_EQ(canvas.At(12, 4), kBack);
    EXPECT_EQ(canvas.At(12, 5), dark);
    EXPECT_EQ(canvas.At(12, 18), dark);
    EXPECT_EQ(canvas.At(12, 19), kBack);
    EXPECT_EQ(canvas.At(13, 5), kBack);
    EXPECT_EQ(canvas.At(13, 6), light);
    EXPECT_EQ(canvas.At(13, 19), light);
    // Turned: a vertical bar's separator runs across.
    CVmCanvas turned(30, 20);
    p->OnDrawSeparator(turned.DC(), &bar, CRect(0, 10, 25, 16), FALSE);
    EXPECT_EQ(turned.At(5, 12), dark);
    EXPECT_EQ(turned.At(6, 13), light);
    EXPECT_EQ(turned.At(4, 12), kBack);
}

TEST_F(Vm2003BarsTest, PopupMenuAndLowColourSeparatorsAreTheXPOnes)
{
    for (Mode mode : {Styled, EightBits}) {
        UseMode(mode);
        CVm2003Derived* p = Make();
        CVizoPopupMenuBar menu;
        CVizoToolBar bar;
        CVmCanvas mine(100, 20), xp(100, 20);
        p->OnDrawSeparator(mine.DC(), &menu, CRect(0, 5, 100, 12), FALSE);
        p->XPSeparator(xp.DC(), &menu, CRect(0, 5, 100, 12), FALSE);
        EXPECT_TRUE(mine.SameAs(xp)) << mode;
        CVmCanvas mineBar(20, 30), xpBar(20, 30);
        p->OnDrawSeparator(mineBar.DC(), &bar, CRect(10, 0, 16, 25), TRUE);
        p->XPSeparator(xpBar.DC(), &bar, CRect(10, 0, 16, 25), TRUE);
        EXPECT_EQ(mineBar.SameAs(xpBar), mode == EightBits) << mode;
        TearDown();
        SetUp();
    }
}

// ---- bar backgrounds ----

TEST_F(Vm2003BarsTest, ToolbarGradientsRunAcrossTheBar)
{
    CVm2003Derived* p = Make();
    p->m_clrToolbarDark = RGB(0, 0, 100);
    p->m_clrToolbarLight = RGB(0, 0, 250);
    p->m_clrToolbarVertLight = RGB(100, 0, 0);
    p->m_clrToolbarVertDark = RGB(250, 0, 0);
    CVizoToolBar bar;
    // Docked at the top: dark at the bottom, light at the top.
    bar.SetBarStyle(CBRS_VIZO_ALIGN_TOP);
    CVmCanvas horz(60, 24);
    p->OnFillBarBackground(horz.DC(), &bar, CRect(0, 0, 60, 24), CRect(), FALSE);
    EXPECT_TRUE(Near(horz.At(30, 23), RGB(0, 0, 100)));
    EXPECT_EQ(horz.At(30, 0), RGB(0, 0, 250));
    // A quarter of the bar is flat.
    EXPECT_EQ(horz.At(30, 5), RGB(0, 0, 250));
    EXPECT_NE(horz.At(30, 6), RGB(0, 0, 250));
    // Docked at the left: light at the left, dark at the right.
    bar.SetBarStyle(CBRS_VIZO_ALIGN_LEFT);
    CVmCanvas vert(24, 60);
    p->OnFillBarBackground(vert.DC(), &bar, CRect(0, 0, 24, 60), CRect(), FALSE);
    EXPECT_EQ(vert.At(0, 30), RGB(100, 0, 0));
    EXPECT_TRUE(Near(vert.At(23, 30), RGB(250, 0, 0)));
}

// A dock bar's face gradient spans the whole screen so neighbouring bars
// continue one another: a narrow bar shows only its start.
TEST_F(Vm2003BarsTest, OtherBarsShareOneScreenWideFaceGradient)
{
    CVm2003Derived* p = Make();
    p->m_clrFaceStart = RGB(0, 100, 0);
    p->m_clrFaceFinish = RGB(0, 250, 0);
    CVizoDockBar dock;
    dock.SetBarStyle(CBRS_VIZO_ALIGN_TOP);
    CVmCanvas canvas(40, 10);
    p->OnFillBarBackground(canvas.DC(), &dock, CRect(0, 0, 40, 10), CRect(), FALSE);
    EXPECT_EQ(canvas.At(0, 5), RGB(0, 100, 0));
    EXPECT_LT(GetGValue(canvas.At(39, 5)), 110);
    EXPECT_EQ(canvas.At(39, 5), canvas.At(39, 0)) << "the gradient runs left to right";
}

TEST_F(Vm2003BarsTest, PopupMenuBackgroundHasAGradientImageColumn)
{
    CVm2003Derived* p = Make();
    p->m_clrToolbarLight = RGB(250, 250, 0);
    p->m_clrToolbarDark = RGB(100, 100, 0);
    CVizoPopupMenuBar menu;
    const int nColumn = menu.GetGutterWidth();
    ASSERT_GT(nColumn, 4);
    CVmCanvas canvas(120, 40);
    p->OnFillBarBackground(canvas.DC(), &menu, CRect(0, 0, 120, 40), CRect(), FALSE);
    EXPECT_EQ(canvas.At(60, 20), p->m_barBackColor);
    EXPECT_EQ(canvas.At(0, 20), RGB(250, 250, 0));
    EXPECT_TRUE(Near(canvas.At(nColumn - 1, 20), RGB(100, 100, 0)));
    // One pixel short at the top and bottom unless the bar reaches the bottom.
    EXPECT_EQ(canvas.At(0, 0), p->m_barBackColor);
    menu.m_bDisableSideBarInXPMode = TRUE;
    CVmCanvas plain(120, 40);
    p->OnFillBarBackground(plain.DC(), &menu, CRect(0, 0, 120, 40), CRect(), FALSE);
    EXPECT_EQ(plain.Count(p->m_barBackColor), 120 * 40);
}

TEST_F(Vm2003BarsTest, BarBackgroundHandOffs)
{
    struct Case {
        const char* name;
        Mode mode;
        bool glass;
        bool colorBar;
        bool xp;    // the XP fill
        bool black; // filled black
    } cases[] = {
        {"styled toolbar", Styled, false, false, false, false},
        {"8 bpp toolbar", EightBits, false, false, true, false},
        {"high-contrast toolbar", HighContrast, false, false, true, false},
        {"colour bar", Styled, false, true, true, false},
        {"on glass", Styled, true, false, false, true},
        {"on glass at 8 bpp", EightBits, true, false, false, true},
    };
    for (const Case& c : cases) {
        UseMode(c.mode);
        CVm2003Derived* p = Make();
        CVizoToolBar toolBar;
        CVizoColorBar colorBar;
        CVizoBaseControlBar* pBar = c.colorBar ? static_cast<CVizoBaseControlBar*>(&colorBar) : &toolBar;
        pBar->SetBarStyle(CBRS_VIZO_ALIGN_TOP);
        pBar->m_bOnGlass = c.glass;
        CVmCanvas mine(40, 20), xp(40, 20);
        p->OnFillBarBackground(mine.DC(), pBar, CRect(0, 0, 40, 20), CRect(), FALSE);
        p->XPBarBackground(xp.DC(), pBar, CRect(0, 0, 40, 20));
        EXPECT_EQ(mine.SameAs(xp), c.xp || c.black) << c.name;
        if (c.black)
            EXPECT_EQ(mine.Count(RGB(0, 0, 0)), 40 * 20) << c.name;
        TearDown();
        SetUp();
    }
}

// ---- the end cap ----

TEST_F(Vm2003BarsTest, CustomizeButtonFaceIsASlantedGradientWithItsGlyphs)
{
    CVm2003Derived* p = Make();
    p->m_clrAccentDark = RGB(0, 60, 0);
    p->m_clrAccentLight = RGB(0, 200, 0);
    p->m_clrHotStart = RGB(90, 0, 0);
    p->m_clrHotFinish = RGB(200, 0, 0);
    struct Case {
        int state;
        COLORREF start, finish;
    } cases[] = {
        {0, RGB(0, 60, 0), RGB(0, 200, 0)}, {1, RGB(90, 0, 0), RGB(200, 0, 0)}, {2, RGB(90, 0, 0), RGB(200, 0, 0)}};
    for (const Case& c : cases) {
        CVmCanvas plain(14, 40), glyphs(14, 40);
        const CRect rect(0, 0, 14, 40);
        p->OnDrawCustomizeButtonFace(plain.DC(), rect, TRUE, c.state, FALSE, FALSE);
        // The near (left) end is cut off at a slant; the rest is filled.
        EXPECT_EQ(plain.At(0, 20), kBack) << c.state;
        EXPECT_EQ(plain.At(1, 20), kBack) << c.state;
        EXPECT_NE(plain.At(3, 20), kBack) << c.state;
        EXPECT_EQ(plain.At(0, 0), kBack) << c.state;
        // A horizontal bar's face: start at the bottom, finish at the top.
        EXPECT_TRUE(Near(plain.At(8, 39), c.start)) << c.state;
        EXPECT_TRUE(Near(plain.At(8, 0), c.finish)) << c.state;
        EXPECT_EQ(plain.At(4, 20), plain.At(13, 20)) << c.state;
        // The glyphs go inside the same clip: black with a white shadow.
        p->OnDrawCustomizeButtonFace(glyphs.DC(), rect, TRUE, c.state, TRUE, TRUE);
        EXPECT_GT(glyphs.Count(RGB(0, 0, 0)), 0) << c.state;
        EXPECT_GT(glyphs.Count(RGB(255, 255, 255)), 0) << c.state;
        EXPECT_EQ(glyphs.At(0, 20), kBack) << c.state;
    }
}

// A customise button at the bar's end: its face, not the XP button fill,
// reaches the bar's edge, and it draws no glyphs or border of its own.
TEST_F(Vm2003BarsTest, EndCapButtonDrawsTheFaceToTheBarsEdge)
{
    CVm2003Derived* p = Make();
    p->m_clrAccentDark = p->m_clrAccentLight = RGB(0, 90, 0);
    CVizoToolBar bar;
    bar.SetBorders(0, 0, 0, 0); // the client area is the whole window
    ASSERT_TRUE(static_cast<CWnd&>(bar).CreateEx(0, nullptr, L"bar", WS_POPUP, 0, 0, 60, 24, nullptr, nullptr));
    bar.SetBarStyle(CBRS_VIZO_ALIGN_TOP);
    struct Case {
        const char* name;
        BOOL pipe, collapsed;
        bool endCap;
    } cases[] = {
        {"end cap", TRUE, FALSE, true}, {"left-aligned popup", FALSE, FALSE, false}, {"collapsed", TRUE, TRUE, false}};
    for (const Case& c : cases) {
        CCustomizeButton button(1, L"Customize");
        button.m_pWndParent = &bar;
        button.m_bIsPipeStyle = c.pipe;
        button.m_bIsEmpty = c.collapsed;
        CVmCanvas canvas(60, 24);
        p->OnFillButtonInterior(canvas.DC(), &button, CRect(40, 0, 50, 24), 0);
        EXPECT_EQ(canvas.At(58, 12) == RGB(0, 90, 0), c.endCap) << c.name;
        EXPECT_EQ(button.m_bDefaultDraw, !c.endCap) << c.name;
        CVmCanvas border(60, 24);
        p->OnDrawButtonBorder(border.DC(), &button, CRect(40, 0, 50, 24), 2);
        EXPECT_EQ(border.Count(kBack) == 60 * 24, c.endCap) << c.name;
    }
    bar.DestroyWindow();
}

// The face carries the chevron's glyphs only under a look that draws it: the
// next look, or a chevron that is no end cap any more, draws them itself.
TEST_F(Vm2003BarsTest, ChevronDrawsItsGlyphsWhenNoFaceCarriesThem)
{
    CCustomizeButton button(1, L"Customize");
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2003));
    CVmCanvas face(12, 24);
    button.OnDraw(face.DC(), CRect(0, 0, 12, 24), nullptr);
    ASSERT_FALSE(button.m_bDefaultDraw) << "the end-cap face drew the glyphs";
    const struct {
        const char* name;
        CRuntimeClass* pClass;
        BOOL bEndCap;
    } cases[] = {
        {"switched to Office XP", RUNTIME_CLASS(CVizoVisualManagerXP), TRUE},
        {"Office 2003, no end cap any more", RUNTIME_CLASS(CVizoVisualManager2003), FALSE},
    };
    for (const auto& c : cases) {
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2003));
        button.m_bIsPipeStyle = TRUE;
        CVmCanvas first(12, 24);
        button.OnDraw(first.DC(), CRect(0, 0, 12, 24), nullptr); // clears the flag
        CVizoVisualManager::SetActiveClass(c.pClass);
        button.m_bIsPipeStyle = c.bEndCap;
        CVmCanvas canvas(12, 24, kBack);
        button.OnDraw(canvas.DC(), CRect(0, 0, 12, 24), nullptr);
        EXPECT_TRUE(button.m_bDefaultDraw) << c.name;
        EXPECT_GT(canvas.Count(RGB(0, 0, 0)), 0) << c.name << ": the customise arrow";
    }
}

// A docked toolbar with its end cap: the dock bar shows at the two top
// corners, an edge line runs along the bottom up to the customise button,
// and the button's face reaches the bar's end.
TEST_F(Vm2003BarsTest, DockedToolbarIsRoundedWithAnEdgeAndAnEndCap)
{
    CVm2003Derived* p = Make();
    p->m_clrFaceStart = p->m_clrFaceFinish = RGB(0, 0, 90);
    p->m_clrToolbarDark = p->m_clrToolbarLight = RGB(0, 200, 0);
    p->m_clrAccentDark = p->m_clrAccentLight = RGB(90, 0, 90);
    p->m_penToolbarEdge.DeleteObject();
    p->m_penToolbarEdge.CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
    // A dock bar deletes itself when its window goes.
    CVizoDockBar& dock = *new CVizoDockBar;
    ASSERT_TRUE(static_cast<CWnd&>(dock).CreateEx(0, nullptr, L"dock", WS_POPUP, 0, 0, 100, 30, nullptr, nullptr));
    dock.SetBarStyle(CBRS_VIZO_ALIGN_TOP);
    CVizoToolBar bar;
    bar.SetBorders(0, 0, 0, 0); // the client area is the whole window
    ASSERT_TRUE(
        static_cast<CWnd&>(bar).CreateEx(0, nullptr, L"bar", WS_CHILD, 10, 2, 60, 24, dock.GetSafeHwnd(), nullptr));
    bar.SetBarStyle(CBRS_VIZO_ALIGN_TOP);
    bar.SetParentDockBar(&dock);
    bar.EnableCustomizeButton(TRUE, 1, L"Customize");
    ASSERT_NE(bar.GetCustomizeButton(), nullptr);
    bar.GetCustomizeButton()->m_rect = CRect(48, 0, 56, 24);
    CVmCanvas canvas(60, 24);
    p->OnFillBarBackground(canvas.DC(), &bar, CRect(0, 0, 60, 24), CRect(), TRUE);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 90));
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 200, 0));
    EXPECT_EQ(canvas.At(0, 1), RGB(0, 200, 0));
    EXPECT_EQ(canvas.At(1, 23), RGB(0, 200, 0));
    EXPECT_EQ(canvas.At(2, 23), RGB(200, 0, 0));
    EXPECT_EQ(canvas.At(47, 23), RGB(200, 0, 0));
    EXPECT_EQ(canvas.At(58, 12), RGB(90, 0, 90));
    // Without the end-cap flag: no edge line and no face. Borders, which
    // the bar's non-client area holds, do not shrink a client fill.
    bar.SetBorders(3, 3, 3, 3);
    CVmCanvas plain(60, 24);
    p->OnFillBarBackground(plain.DC(), &bar, CRect(0, 0, 60, 24), CRect(), FALSE);
    EXPECT_EQ(plain.Count(RGB(200, 0, 0)), 0);
    EXPECT_EQ(plain.Count(RGB(90, 0, 90)), 0);
    // The client fill reaches every edge: the borders are outside it.
    EXPECT_EQ(plain.Count(RGB(0, 200, 0)), 60 * 24);
    bar.DestroyWindow();
    dock.DestroyWindow();
}

// ---- hot, pressed and checked areas ----

TEST_F(Vm2003BarsTest, HotAreasByScheme)
{
    for (int scheme : {-1, 1, 2, 3}) {
        if (scheme > 0) {
            UseWindowsVersion(5, 1, 2600);
            UseFake(scheme == 1 ? L"NormalColor" : scheme == 2 ? L"HomeStead" : L"Metallic");
        }
        CVm2003Derived* p = Make();
        ASSERT_EQ(p->GetWinScheme(), scheme);
        CVizoToolBar bar;
        CVizoPopupMenuBar menu;
        CVizoToolbarButton button;
        button.m_pWndParent = &bar;
        CVizoToolbarMenuButton item;
        item.m_pWndParent = &menu;
        struct Case {
            const char* name;
            CBrush* brush;
            CVizoToolbarButton* button;
            COLORREF bottom, top; // horizontal gradients: start at the bottom
        } cases[] = {
            {"hot", &p->m_highlightBrush, &button, p->m_clrHotStart, p->m_clrHotFinish},
            {"pressed", &p->m_highlightPressedBrush, &button, p->m_clrPressedStart, p->m_clrPressedFinish},
            {"checked", &p->m_highlightCheckedBrush, &button, p->m_clrCheckedStart, p->m_clrCheckedFinish},
            {"hot item", &p->m_highlightBrush, &item, p->m_clrMenuItemHighlight, p->m_clrMenuItemHighlight},
            {"pressed item", &p->m_highlightPressedBrush, &item, p->m_clrPressedFinish, p->m_clrPressedFinish},
        };
        for (const Case& c : cases) {
            CVmCanvas mine(30, 20), xp(30, 20);
            p->FillAreaWithBrush(mine.DC(), CRect(0, 0, 30, 20), c.brush, c.button);
            if (scheme < 1) {
                // Without scheme colours: the XP solid fill.
                p->XPFill(xp.DC(), CRect(0, 0, 30, 20), c.brush, c.button);
                EXPECT_TRUE(mine.SameAs(xp)) << scheme << " " << c.name;
                continue;
            }
            EXPECT_TRUE(Near(mine.At(15, 19), c.bottom)) << scheme << " " << c.name;
            EXPECT_TRUE(Near(mine.At(15, 0), c.top)) << scheme << " " << c.name;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(Vm2003BarsTest, DroppedMenuButtonJoinsItsMenu)
{
    CVm2003Derived* p = Make();
    p->m_clrToolbarDark = RGB(100, 100, 100);
    p->m_clrToolbarLight = RGB(200, 200, 200);
    CVizoToolBar bar;
    CVizoPopupMenu popup;
    CVizoToolbarMenuButton button;
    button.m_pWndParent = &bar;
    button.m_pPopupMenu = &popup;
    CVmCanvas canvas(30, 20);
    p->FillAreaWithBrush(canvas.DC(), CRect(0, 0, 30, 20), &p->m_highlightBrush, &button);
    button.m_pPopupMenu = nullptr;
    // No scheme colours: the dark end 120 %, the light end 110 %.
    EXPECT_TRUE(Near(canvas.At(15, 19), ScalePct(RGB(100, 100, 100), 120)));
    EXPECT_TRUE(Near(canvas.At(15, 0), ScalePct(RGB(200, 200, 200), 110)));
}

// ---- menus ----

TEST_F(Vm2003BarsTest, CommandsListItems)
{
    CVm2003Derived* p = Make();
    // No menu highlight of its own: the XP highlight, with its contrast.
    const COLORREF xp = p->m_highlightColor;
    const bool bDarkXP = GetRValue(xp) <= 100 || GetGValue(xp) <= 100 || GetBValue(xp) <= 100;
    struct Case {
        COLORREF highlight;
        COLORREF fill, text;
    } cases[] = {
        {kNone, xp, bDarkXP ? RGB(255, 255, 255) : RGB(0, 0, 0)},
        {RGB(250, 200, 101), RGB(250, 200, 101), RGB(0, 0, 0)},
        {RGB(250, 200, 100), RGB(250, 200, 100), RGB(255, 255, 255)},
        {RGB(101, 101, 101), RGB(101, 101, 101), RGB(0, 0, 0)},
        {RGB(100, 101, 101), RGB(100, 101, 101), RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        p->m_clrMenuItemHighlight = c.highlight;
        CVmCanvas canvas(80, 20);
        EXPECT_EQ(p->OnFillCommandsListItem(canvas.DC(), CRect(10, 0, 80, 20), TRUE), c.text) << c.highlight;
        // The selection reaches the left edge and is framed.
        EXPECT_EQ(canvas.At(0, 0), p->m_highlightBorderColor);
        EXPECT_EQ(canvas.At(40, 10), c.fill);
    }
    // Not selected: the bar background with a gradient image column.
    p->m_clrToolbarLight = RGB(250, 0, 250);
    p->m_clrToolbarDark = RGB(150, 0, 250);
    CVmCanvas canvas(80, 20);
    EXPECT_EQ(p->OnFillCommandsListItem(canvas.DC(), CRect(0, 0, 80, 20), FALSE), GD().m_clrBarText);
    const int column = CVizoToolBar::GetMenuImageSize().cx + p->GetMenuImageMargin() + 2;
    EXPECT_TRUE(Near(canvas.At(0, 10), RGB(250, 0, 250)));
    EXPECT_TRUE(Near(canvas.At(column - 1, 10), RGB(150, 0, 250)));
    EXPECT_EQ(canvas.At(70, 10), p->m_barBackColor);
}

TEST_F(Vm2003BarsTest, MenuImageRunAndShowAllItem)
{
    CVm2003Derived* p = Make();
    p->m_clrToolbarDark = RGB(0, 0, 200);
    CVmCanvas run(80, 10);
    p->OnFillMenuItemRun(run.DC(), CRect(10, 0, 80, 10));
    // From one pixel left of the item across the image column: image width
    // + 2 margins + 2.
    const int right = 9 + CVizoToolBar::GetMenuImageSize().cx + 2 * p->GetMenuImageMargin() + 2;
    EXPECT_EQ(run.At(8, 5), kBack);
    EXPECT_TRUE(Near(run.At(right - 1, 5), RGB(0, 0, 200)));
    EXPECT_EQ(run.At(right, 5), kBack);

    EXPECT_EQ(p->GetShowAllMenuItemHeight(nullptr, CSize(0, 0)),
              p->CVizoVisualManagerXP::GetShowAllMenuItemHeight(nullptr, CSize(0, 0)) + 4);
    CVmCanvas circle(60, 20);
    p->OnDrawShowAllMenuItem(circle.DC(), CRect(0, 0, 60, 20));
    // A circle as wide as the item is high, centred.
    EXPECT_EQ(circle.At(19, 10), kBack);
    EXPECT_EQ(circle.At(41, 10), kBack);
    EXPECT_EQ(circle.At(30, 3), p->m_barBackColor);
}

TEST_F(Vm2003BarsTest, TearOffCaptionIsADottedGripper)
{
    for (BOOL bActive : {FALSE, TRUE}) {
        CLooksVm* p = Make<CLooksVm>();
        p->m_clrGripper = RGB(0, 0, 210);
        CVmCanvas canvas(60, 12);
        p->OnDrawTearOffCaption(canvas.DC(), CRect(0, 0, 60, 12), bActive);
        EXPECT_GT(canvas.Count(RGB(0, 0, 210)), 0) << bActive;
        EXPECT_EQ(canvas.At(0, 0), bActive ? p->m_menuBorderColor : p->m_barBackColor) << bActive;
    }
}

// ---- answers ----

TEST_F(Vm2003BarsTest, AnswersOfTheLook)
{
    for (Mode mode : {Styled, EightBits, HighContrast}) {
        UseMode(mode);
        CVm2003Derived* p = Make();
        CVizoToolBar bar;
        CVizoMenuBar menuBar;
        EXPECT_TRUE(p->IsToolbarRoundShape(&bar)) << mode;
        EXPECT_FALSE(p->IsToolbarRoundShape(&menuBar)) << mode;
        EXPECT_FALSE(p->IsOffsetPressedButton()) << mode;
        EXPECT_EQ(p->GetCustomizeButtonMargin(), 1) << mode;
        EXPECT_EQ(p->GetLinkTextColor(nullptr, TRUE) == GD().m_clrTextHilite, mode == HighContrast) << mode;
        EXPECT_EQ(p->GetLinkTextColor(nullptr, FALSE), p->CVizoVisualManagerXP::GetLinkTextColor(nullptr, FALSE));
        TearDown();
        SetUp();
    }
    UseDpi(144);
    EXPECT_EQ(Make()->GetCustomizeButtonMargin(), 2);
}

// Styled bars have no border; low colour and dialog bars keep the XP one.
TEST_F(Vm2003BarsTest, BarBorderByMode)
{
    for (Mode mode : {Styled, EightBits}) {
        for (BOOL bDialog : {FALSE, TRUE}) {
            UseMode(mode);
            CLooksVm* p = Make<CLooksVm>();
            CVizoToolBar bar;
            bar.SetBarStyle(CBRS_VIZO_ALIGN_TOP | CBRS_VIZO_BORDER_ANY);
            bar.m_bDialogParent = bDialog;
            CRect rect(0, 0, 40, 20);
            CVmCanvas canvas(40, 20);
            p->OnDrawBarBorder(canvas.DC(), &bar, rect);
            const bool bXP = mode == EightBits || bDialog;
            EXPECT_EQ(rect == CRect(0, 0, 40, 20), !bXP) << mode << bDialog;
            EXPECT_EQ(canvas.Count(kBack) == 40 * 20, !bXP) << mode << bDialog;
            TearDown();
            SetUp();
        }
    }
}

TEST_F(Vm2003BarsTest, FramedBoxByMode)
{
    for (Mode mode : {Styled, HighContrast}) {
        UseMode(mode);
        CLooksVm* p = Make<CLooksVm>();
        p->m_clrToolbarLight = RGB(0, 250, 0);
        CVmCanvas canvas(30, 20);
        p->OnFillFramedBarArea(canvas.DC(), nullptr, CRect(0, 0, 30, 20));
        EXPECT_EQ(canvas.At(0, 0), p->m_menuBorderColor) << mode;
        EXPECT_EQ(canvas.At(29, 19), p->m_menuBorderColor) << mode;
        EXPECT_EQ(canvas.At(15, 10), mode == Styled ? RGB(0, 250, 0) : p->m_menuBackColor) << mode;
        TearDown();
        SetUp();
    }
}

// ---- item progress ----

TEST_F(Vm2003BarsTest, ItemProgressSplitsTheCell)
{
    const COLORREF c = RGB(40, 120, 200);
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const COLORREF light30 = CVizoDrawManager::InterpolateColor(c, white, 0.30f);
    const COLORREF light15 = CVizoDrawManager::InterpolateColor(c, white, 0.15f);
    const COLORREF dark20 = CVizoDrawManager::InterpolateColor(c, black, 0.20f);
    struct Case {
        double fraction;
        int split; // the first row of the lower part
    } cases[] = {{0.5, 20},
                 {0.0, 0},
                 {1.0, 40},
                 {-1.0, 0},
                 {2.0, 40},
                 {0.26, 10},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case& cs : cases) {
        CLooksVm* p = Make<CLooksVm>();
        CVmCanvas canvas(10, 40);
        p->OnFillItemProgress(nullptr, canvas.DC(), CRect(0, 0, 10, 40), c, cs.fraction);
        if (cs.split > 0) {
            // Horizontal gradients start at the bottom.
            EXPECT_TRUE(Near(canvas.At(5, cs.split - 1), light30)) << cs.fraction;
            EXPECT_TRUE(Near(canvas.At(5, 0), light15)) << cs.fraction;
        }
        if (cs.split < 40) {
            EXPECT_TRUE(Near(canvas.At(5, 39), dark20)) << cs.fraction;
            EXPECT_TRUE(Near(canvas.At(5, cs.split), c)) << cs.fraction;
        }
    }
    // Low colour: the base's solid fill.
    UseBitsPerPixel(8);
    CVmCanvas canvas(10, 40);
    Make<CLooksVm>()->OnFillItemProgress(nullptr, canvas.DC(), CRect(0, 0, 10, 40), c, 0.5);
    EXPECT_EQ(canvas.Count(c), 400);
}

// ---- the Windows-theme look-alikes and the status bar ----

TEST_F(Vm2003BarsTest, WithoutVisualStylesTheBaseLookIsDrawn)
{
    CVm2003Derived* p = Make();
    EXPECT_FALSE(p->IsWinXPThemeAvailable());
    struct Case {
        const char* name;
        void (*draw)(CVizoVisualManager*, CDC*);
    } cases[] = {
        {"check box",
         [](CVizoVisualManager* v, CDC* dc) { v->OnDrawCheckBox(dc, CRect(2, 2, 15, 15), 1, FALSE, FALSE, TRUE); }},
        {"radio", [](CVizoVisualManager* v,
                     CDC* dc) { v->OnDrawRadioButton(dc, CRect(2, 2, 15, 15), TRUE, FALSE, FALSE, TRUE); }},
        {"expand box", [](CVizoVisualManager* v,
                          CDC* dc) { v->OnDrawExpandCollapseBox(dc, CRect(2, 2, 11, 11), TRUE, RGB(0, 0, 0)); }},
        {"header cell",
         [](CVizoVisualManager* v, CDC* dc) { v->OnFillItemHeaderCell(nullptr, dc, CRect(0, 0, 20, 16)); }},
        {"control border",
         [](CVizoVisualManager* v, CDC* dc) { v->OnDrawControlBorder(dc, CRect(0, 0, 20, 16), nullptr, FALSE); }},
        {"size box",
         [](CVizoVisualManager* v, CDC* dc) { v->OnDrawStatusBarSizeBox(dc, nullptr, CRect(0, 0, 16, 16)); }},
        {"status progress",
         [](CVizoVisualManager* v, CDC* dc) {
             v->OnDrawStatusBarProgress(dc, nullptr, CRect(0, 0, 20, 16), 10, 5, RGB(9, 9, 9), kNone, kNone, FALSE);
         }},
    };
    CVizoVisualManager base;
    for (const Case& c : cases) {
        CVmCanvas mine(20, 16), expected(20, 16);
        c.draw(p, mine.DC());
        c.draw(&base, expected.DC());
        EXPECT_TRUE(mine.SameAs(expected)) << c.name;
        EXPECT_LT(mine.Count(kBack), 20 * 16) << c.name << " draws something";
    }
    EXPECT_FALSE(p->OnDrawThemedComboDropButton(nullptr, CRect(0, 0, 16, 16), FALSE, FALSE, FALSE));
    EXPECT_FALSE(p->OnDrawThemedComboBorder(nullptr, CRect(0, 0, 16, 16), FALSE, FALSE, FALSE));
}

TEST_F(Vm2003BarsTest, WithVisualStylesThePartsAreDrawnByTheStyle)
{
    UseFake();
    CVm2003Derived* p = Make();
    ASSERT_TRUE(p->IsWinXPThemeAvailable());
    CVmCanvas canvas(40, 40);
    CDC* dc = canvas.DC();
    struct Case {
        const char* name;
        std::function<void()> draw;
        const wchar_t* cls;
        int part, state;
    } cases[] = {
        {"check box", [&] { p->OnDrawCheckBox(dc, CRect(0, 0, 13, 13), 1, FALSE, FALSE, TRUE); }, L"BUTTON", 3, 5},
        {"radio", [&] { p->OnDrawRadioButton(dc, CRect(0, 0, 13, 13), FALSE, TRUE, FALSE, TRUE); }, L"BUTTON", 2, 2},
        {"expanded", [&] { p->OnDrawExpandCollapseBox(dc, CRect(0, 0, 9, 9), TRUE, 0); }, L"TREEVIEW", 2, 2},
        {"collapsed", [&] { p->OnDrawExpandCollapseBox(dc, CRect(0, 0, 9, 9), FALSE, 0); }, L"TREEVIEW", 2, 1},
        {"header cell", [&] { p->OnFillItemHeaderCell(nullptr, dc, CRect(0, 0, 30, 16)); }, L"HEADER", 1, 1},
        {"size box", [&] { p->OnDrawStatusBarSizeBox(dc, nullptr, CRect(0, 0, 16, 16)); }, L"SCROLLBAR", 10, 1},
        {"pane border", [&] { p->OnDrawStatusBarPaneBorder(dc, nullptr, CRect(0, 0, 30, 16), 0, 0); }, L"STATUS", 1, 0},
        {"combo button",
         [&] { EXPECT_TRUE(p->OnDrawThemedComboDropButton(dc, CRect(0, 0, 16, 16), FALSE, TRUE, FALSE)); }, L"COMBOBOX",
         1, 3},
        // Windows 10: the transparent bar; nothing done, so no chunk.
        {"status progress",
         [&] { p->OnDrawStatusBarProgress(dc, nullptr, CRect(0, 0, 40, 16), 10, 0, 0, kNone, kNone, FALSE); },
         L"PROGRESS", 11, 1},
        {"progress frame", [&] { p->OnDrawProgressBarFrame(dc, nullptr, CRect(0, 0, 40, 16), CRect()); }, L"PROGRESS",
         11, 1},
    };
    for (const Case& c : cases) {
        m_fake.calls.clear();
        c.draw();
        ASSERT_EQ(m_fake.calls.size(), 1u) << c.name;
        EXPECT_EQ(m_fake.calls[0].cls, c.cls) << c.name;
        EXPECT_EQ(m_fake.calls[0].part, c.part) << c.name;
        EXPECT_EQ(m_fake.calls[0].state, c.state) << c.name;
    }
    // A pane without borders only gets no themed border.
    m_fake.calls.clear();
    p->OnDrawStatusBarPaneBorder(dc, nullptr, CRect(0, 0, 30, 16), 0, SBPS_VIZO_NOBORDERS);
    EXPECT_TRUE(m_fake.calls.empty());
    // The size box grips at the left in a right-to-left layout.
    GD().m_bIsRTL = TRUE;
    p->OnDrawStatusBarSizeBox(dc, nullptr, CRect(0, 0, 16, 16));
    GD().m_bIsRTL = FALSE;
    ASSERT_FALSE(m_fake.calls.empty());
    EXPECT_EQ(m_fake.calls.back().state, 2);
    // The status bar itself is the style's status background.
    CVizoStatusBar status;
    m_fake.calls.clear();
    p->OnFillBarBackground(dc, &status, CRect(0, 0, 40, 20), CRect(), FALSE);
    ASSERT_EQ(m_fake.CallsOf(L"STATUS").size(), 1u);
    EXPECT_EQ(m_fake.calls[0].part, 0);
}

TEST_F(Vm2003BarsTest, ControlBorderTakesTheStylesComboBorderColour)
{
    UseFake();
    m_fake.classColors[{L"COMBOBOX", 5, 0, 3801}] = RGB(0, 0, 220);
    CVm2003Derived* p = Make();
    CVmCanvas canvas(20, 16);
    p->OnDrawControlBorder(canvas.DC(), CRect(0, 0, 20, 16), nullptr, FALSE);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 220));
    EXPECT_EQ(canvas.At(19, 15), RGB(0, 0, 220));
    EXPECT_EQ(canvas.At(1, 1), GD().m_clrBarWindow);
    EXPECT_EQ(canvas.At(10, 8), kBack);
    // An unreadable colour: the base border.
    m_fake.failing = {{L"COMBOBOX", 5, 0, 3801}};
    CVmCanvas mine(20, 16), base(20, 16);
    p->OnDrawControlBorder(mine.DC(), CRect(0, 0, 20, 16), nullptr, FALSE);
    p->CVizoVisualManager::OnDrawControlBorder(base.DC(), CRect(0, 0, 20, 16), nullptr, FALSE);
    EXPECT_TRUE(mine.SameAs(base));
}

// ---- the family: a derived theme's colours flow through ----

TEST_F(Vm2003BarsTest, DerivedThemesColoursReachTheOperations)
{
    CVm2003Derived* p = Make();
    p->UseVS2010Colours();
    EXPECT_EQ(p->GetImageHighlightColor(), RGB(1, 2, 3));
    EXPECT_TRUE(p->IsFlatHighlight());
    // Gripper in the derived colour, no light dots.
    CVmCanvas gripper(12, 30);
    p->OnDrawBarGripper(gripper.DC(), CRect(0, 0, 12, 24), TRUE, nullptr);
    EXPECT_EQ(gripper.Count(RGB(96, 114, 140)), 20);
    EXPECT_EQ(gripper.Count(GD().m_clrBtnHilite), 0);
    // A flat toolbar.
    CVizoToolBar bar;
    bar.SetBarStyle(CBRS_VIZO_ALIGN_TOP);
    CVmCanvas background(40, 20);
    p->OnFillBarBackground(background.DC(), &bar, CRect(0, 0, 40, 20), CRect(), FALSE);
    EXPECT_EQ(background.Count(RGB(208, 215, 236)), 40 * 20);
}

} // namespace

