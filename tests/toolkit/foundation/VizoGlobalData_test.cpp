// The global data record on the headless system: DPI scale, the font rules,
// colours, high contrast, the accent colour, reserved commands, and the
// visual manager it makes on first use.
#include "VizoClassicThemeStyles.h"
#include "VizoDockingServices.h"
#include "VizoGlobalData.h"
#include "VizoRecentThemeStyles.h"
#include "VizoVectorImage.h"
#include "VizoGlobalHooks.h"
#include "VizoGlobalUtils.h"
#include "VizoToolbarServices.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerBase.h"

#include "ComBase.h"
#include "TaskbarList.h"
#include "HeadlessBackend.h"
#include "Resources.h"
#include "Wnd.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The structure starts zeroed, so a font that cannot be read shows up as height 0. Negative
// heights measure the characters and positive ones the whole cell, as GDI defines them, so the
// sign matters in the checks.
LONG FontHeight(const CFont& font)
{
    LOGFONTW lf{};
    font.GetLogFont(&lf);
    return lf.lfHeight;
}

// Sets the display back to 96 DPI before the shutdown, because the headless system is shared and
// would carry a changed resolution into the next test.
class GlobalDataTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        PlatformGetHeadlessBackend()->SetDpi(96);
        VIZOToolkitShutDown();
    }
};

// The scale is DPI / 96, with values slightly above 1 snapped to 1: 100 / 96 = 1.04 becomes 1.0,
// while 106 / 96 = 1.1042 is kept. Values below 1 are not snapped, so 72 gives 0.75. These rules
// are static functions and need no record or fixture.
TEST(GlobalDataRules, DpiScaleFromLogPixels)
{
    struct {
        int dpi;
        double scale;
    } const cases[] = {{96, 1.0}, {100, 1.0}, {105, 1.0}, {106, 1.1042}, {120, 1.25}, {144, 1.5}, {72, 0.75}};
    for (const auto& c : cases)
        EXPECT_NEAR(CVizoGlobalData::DPIScaleFromLogPixels(c.dpi), c.scale, 1e-4) << c.dpi;
    // 105/96 is below 1.1 and must snap exactly; 106/96 must not.
    EXPECT_EQ(CVizoGlobalData::DPIScaleFromLogPixels(105), 1.0);
    // Checks that the value is the true quotient, 1.1042, and not one rounded down to the limit.
    EXPECT_GT(CVizoGlobalData::DPIScaleFromLogPixels(106), 1.1);
}

TEST(GlobalDataRules, MenuFontHeightAndDerivedHeights)
{
    struct {
        // The regular height is one less than the menu height in magnitude, but at least 11: -13
        // becomes -12, while -12 and -9 both become -11. The sign is kept, and 0 counts as
        // positive.
        LONG menu, regular;
    } const menu[] = {{-12, -11}, {-9, -11}, {-16, -15}, {12, 11}, {16, 15}, {-13, -12}, {0, 11}};
    for (const auto& c : menu)
        EXPECT_EQ(CVizoGlobalData::AdjustMenuFontHeight(c.menu), c.regular) << c.menu;

    struct {
        // The derived heights work on the magnitude and keep the sign. In these rows tooltip is
        // two more than the regular height and huge is three times tooltip: 11 gives 13 and 39, 15
        // gives 17 and 51.
        LONG h, small, tooltip, huge, large;
    } const derived[] = {{-11, -8, -13, -39, -13}, {11, 8, 13, 39, 13}, {-15, -10, -17, -51, -18}};
    for (const auto& c : derived) {
        EXPECT_EQ(CVizoGlobalData::SmallFontHeight(c.h), c.small) << c.h;
        EXPECT_EQ(CVizoGlobalData::TooltipFontHeight(c.h), c.tooltip) << c.h;
        EXPECT_EQ(CVizoGlobalData::HugeFontHeight(c.h), c.huge) << c.h;
        EXPECT_EQ(CVizoGlobalData::LargeFontHeight(c.h), c.large) << c.h;
    }
}

TEST_F(GlobalDataTest, FontsFromTheSystemMenuFont)
{
    // The emulated system's menu font is -12.
    CVizoGlobalData& data = VIZOGetGlobalData();
    // The menu font's -12 becomes -11 by the menu rule, and the sizes below are derived from -11,
    // not from -12.
    EXPECT_EQ(FontHeight(data.m_fontRegular), -11);
    EXPECT_EQ(FontHeight(data.m_fontSmall), -8);
    EXPECT_EQ(FontHeight(data.m_fontTooltip), -13);
    EXPECT_EQ(FontHeight(data.m_fontHuge), -39);
    EXPECT_EQ(FontHeight(data.m_fontLarge), -13);
    EXPECT_EQ(FontHeight(data.m_fontLargeBold), -13);
    // Bold changes only the weight; its height stays that of the regular font.
    EXPECT_EQ(FontHeight(data.m_fontBold), -11);

    LOGFONTW lf{};
    data.m_fontRegular.GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, L"Segoe UI"); // the face map serves it
    // 5 is CLEARTYPE_QUALITY.
    EXPECT_EQ(lf.lfQuality, 5);
    data.m_fontBold.GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    data.m_fontUnderline.GetLogFont(&lf);
    EXPECT_TRUE(lf.lfUnderline);
    data.m_fontVert.GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, L"Arial");
    EXPECT_EQ(lf.lfHeight, -12); // the menu font's own height
    // Escapement is counted in tenths of a degree, so 2700 turns the text by 270 degrees and the
    // caption font's 900 by 90.
    EXPECT_EQ(lf.lfEscapement, 2700);
    data.m_fontVertCaption.GetLogFont(&lf);
    EXPECT_EQ(lf.lfEscapement, 900);
    data.m_fontMarker.GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, L"Marlett");
    EXPECT_EQ(lf.lfCharSet, SYMBOL_CHARSET);
    // The marker font is sized from the menu check mark instead of the menu text. The height is
    // positive, so it measures the cell.
    EXPECT_EQ(lf.lfHeight, ::GetSystemMetrics(SM_CYMENUCHECK) - 1);

    // Text metrics follow the regular font.
    EXPECT_GT(data.m_nTextHeightHorz, 11);
    // The stored text height already includes the margin. Taking the margin off gives the bare
    // font height, which decides the margin: below 15 it is 2, otherwise 5.
    EXPECT_EQ(data.m_nTextMarginsHorz, data.m_nTextHeightHorz - data.m_nTextMarginsHorz < 15 ? 2 : 5);
    // The tooltip font is -13 against the regular -11, so its text must be taller than the regular
    // text without its margin.
    EXPECT_GT(data.m_nTooltipTextHeight, data.m_nTextHeightHorz - data.m_nTextMarginsHorz);
}

TEST_F(GlobalDataTest, DpiScaleFollowsTheDisplay)
{
    struct {
        UINT dpi;
        double scale;
    } const cases[] = {{96, 1.0}, {105, 1.0}, {106, 1.1042}, {120, 1.25}};
    for (const auto& c : cases) {
        PlatformGetHeadlessBackend()->SetDpi(c.dpi);
        CVizoGlobalData& data = VIZOGetGlobalData();
        // The scale is worked out again together with the fonts; changing the display's resolution
        // alone does not update the record.
        data.UpdateFonts();
        EXPECT_NEAR(data.GetDPIScale(), c.scale, 1e-4) << c.dpi;
        EXPECT_NEAR(VIZOGetDPIScale(), c.scale, 1e-4) << c.dpi;
    }
    // Switched off, every scaling uses 1.0.
    VIZOGetGlobalData().m_bIsDPIScalingEnabled = FALSE;
    // The loop ended at 120 DPI, so 1.0 here comes from the switch and not from an unscaled
    // display.
    EXPECT_EQ(VIZOGetDPIScale(), 1.0);
    // The switch is part of the shared record, so it is put back for whoever reads the scale next.
    VIZOGetGlobalData().m_bIsDPIScalingEnabled = TRUE;
}

TEST_F(GlobalDataTest, SystemGenerationAndColours)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    // The generation flags add up: a Windows 10 system also counts as Vista and Windows 8, so code
    // that asks for a minimum version can test a single flag. The two old families stay FALSE.
    EXPECT_TRUE(data.m_bIsWindows10);
    EXPECT_TRUE(data.m_bIsWindowsVista);
    EXPECT_TRUE(data.m_bIsWindows8);
    EXPECT_FALSE(data.m_bIsWindows9x);
    EXPECT_FALSE(data.m_bIsWindowsNT4);
    EXPECT_TRUE(data.m_bIsOSAlphaBlendingSupport);
    EXPECT_EQ(data.m_nBitsPerPixel, 32);
    EXPECT_EQ(data.m_dwControlScrollMask, 0xFFFFu);

    EXPECT_EQ(data.m_clrBtnFace, ::GetSysColor(COLOR_BTNFACE));
    // The bar colours start as copies of the system's colours; a theme may later repaint the
    // copies without touching the originals.
    EXPECT_EQ(data.m_clrBarFace, data.m_clrBtnFace);
    EXPECT_EQ(data.m_clrHotLinkNormalText, ::GetSysColor(COLOR_HOTLIGHT));
    // A repainted bar copy is what the record answers for COLOR_WINDOW.
    data.m_clrBarWindow = RGB(1, 2, 3);
    EXPECT_EQ(data.GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
    // An index for which the record has no bar copy falls through to the system's own colour.
    EXPECT_EQ(data.GetSysColor(COLOR_DESKTOP), ::GetSysColor(COLOR_DESKTOP));

    // Light brush: each channel halfway from face to highlight, truncated.
    LOGBRUSH lb{};
    data.m_brLight.GetLogBrush(&lb);
    const COLORREF f = data.m_clrBtnFace, h = data.m_clrBtnHilite;
    // The channels are widened to int before the subtraction, so a highlight darker than the face
    // gives a negative step instead of wrapping. A face channel of 240 and a highlight of 255
    // would give 240 + 15 / 2 = 247.
    EXPECT_EQ(lb.lbColor, RGB(GetRValue(f) + (GetRValue(h) - GetRValue(f)) / 2,
                              GetGValue(f) + (GetGValue(h) - GetGValue(f)) / 2,
                              GetBValue(f) + (GetBValue(h) - GetBValue(f)) / 2));
    EXPECT_FALSE(data.IsHighContrastMode());
}

TEST_F(GlobalDataTest, WorkAreaAndVirtualScreenSpanEveryMonitor)
{
    BACKEND_MONITOR left, right;
    left.rcMonitor = RECT{0, 0, 1920, 1080};
    left.rcWork = RECT{0, 0, 1920, 1040};
    left.bPrimary = true;
    // The second monitor starts above the first, so the joined area has a negative top. Its work
    // area ends at 800, higher than the 1040 of the first.
    right.rcMonitor = RECT{1920, -200, 3200, 824};
    right.rcWork = RECT{1920, -200, 3200, 800};
    PlatformGetHeadlessBackend()->SetMonitors({left, right});
    CVizoGlobalData& data = VIZOGetGlobalData();
    // The record keeps the work area from its last update, so a change of monitors shows only
    // after this call.
    data.UpdateMetrics();
    EXPECT_EQ(data.m_rectVirtual.left, 0);
    EXPECT_EQ(data.m_rectVirtual.top, -200);
    EXPECT_EQ(data.m_rectVirtual.right, 3200);
    // m_rectVirtual joins the work areas, so its bottom is the larger of 1040 and 800.
    // GetVirtualScreenRect below joins the full monitor rectangles and ends at 1080.
    EXPECT_EQ(data.m_rectVirtual.bottom, 1040);
    const RECT all = CVizoGlobalData::GetVirtualScreenRect();
    EXPECT_EQ(all.top, -200);
    EXPECT_EQ(all.bottom, 1080);
    EXPECT_EQ(all.right, 3200);
    // Removes the two test monitors and measures again, so the record does not keep their area.
    PlatformGetHeadlessBackend()->SetMonitors({});
    data.UpdateMetrics();
}

TEST_F(GlobalDataTest, ColourRefreshDiscardsGlyphImages)
{
    // Static, so that the lambda below can use them without a capture.
    static int calls = 0;
    static LPARAM last = -1;
    VIZOGetGlobalData();
    // Cleared after the record exists, so anything that building it may have triggered is not
    // counted.
    calls = 0;
    auto old = VizoSetGlobalHook(VizoGlobalHook::MenuImagesCleanUp, [](LPARAM l) -> LRESULT {
        ++calls;
        last = l;
        return 0;
    });
    // A colour change passes 0 to the hook, because the glyph images can be drawn again in the new
    // colours. The final clean-up passes 1.
    VIZOGetGlobalData().UpdateSysColors();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, 0);
    ToolkitCleanUp();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(last, 1); // released, not only discarded
    // Puts the earlier hook back, so the counting lambda does not stay installed after this test.
    VizoSetGlobalHook(VizoGlobalHook::MenuImagesCleanUp, old);
}

TEST_F(GlobalDataTest, StandardCommands)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    // These are the ends of the reserved ranges, both included: 0xE110 to 0xE11F, 0xF000 to
    // 0xF1EF, 0xFF00 to 0xFFFF and 0xE210 to 0xE21F. The second list holds their closest
    // neighbours outside.
    for (UINT id : {0xE110u, 0xE11Fu, 0xF000u, 0xF1EFu, 0xFF00u, 0xFFFFu, 0xE210u, 0xE21Fu})
        EXPECT_TRUE(data.IsStandardCommand(id)) << std::hex << id;
    for (UINT id : {0xE10Fu, 0xE120u, 0xEFFFu, 0xF1F0u, 0xE20Fu, 0xE220u, 100u})
        EXPECT_FALSE(data.IsStandardCommand(id)) << std::hex << id;
    // The user-tools entry command, while a user-tools manager exists.
    struct CTools : IVizoUserToolsManager {
        UINT GetToolsEntryCommand() override { return 32000; }
        BOOL LoadState(LPCTSTR) override { return FALSE; }
        BOOL SaveState(LPCTSTR) override { return FALSE; }
        BOOL InvokeTool(UINT) override { return FALSE; }
    } tools;
    // Shows that 32000 is not reserved by itself; only the manager installed below makes it so.
    EXPECT_FALSE(data.IsStandardCommand(32000));
    g_pUserToolsManager = &tools;
    EXPECT_TRUE(data.IsStandardCommand(32000));
    // The manager is a local object, so the global pointer must be cleared before the test
    // returns.
    g_pUserToolsManager = nullptr;
}

TEST_F(GlobalDataTest, AbsentSystemFunctionsAnswerTheirDefaults)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    // Each wrapper has a fixed answer for a function the system does not offer, so callers need no
    // check of their own before calling.
    EXPECT_FALSE(data.IsDwmCompositionEnabled());
    EXPECT_EQ(data.DwmDefWindowProc(nullptr, WM_NCHITTEST, 0, 0), -1);
    EXPECT_FALSE(data.DwmExtendFrameIntoClientArea(nullptr, nullptr));
    EXPECT_EQ(data.GetThemeBitmap(nullptr, 1, 1, 1, 0), nullptr);
    // Common controls 6.10 is part of the process: the newer record sizes.
    EXPECT_EQ(data.GetComCtlVersion(), 0x6000Au);
    EXPECT_EQ(data.GetRebarBandInfoSize(), 100u);
    // Left uninitialised on purpose: the call has to fill in cbSize itself before it asks the
    // system.
    NONCLIENTMETRICSW ncm;
    EXPECT_TRUE(data.GetNonClientMetrics(ncm));
    EXPECT_EQ(ncm.cbSize, sizeof(NONCLIENTMETRICSW));
    EXPECT_EQ(ncm.lfMenuFont.lfHeight, -12);
}

TEST_F(GlobalDataTest, AccentColourIsOffTheCaption)
{
    // The emulated system keeps "ColorPrevalence" 0: no accent on captions.
    CVizoGlobalData& data = VIZOGetGlobalData();
    // -1 as a COLORREF is 0xFFFFFFFF, which no RGB value can equal, so it can stand for "no
    // colour".
    EXPECT_EQ(data.GetColorizationColor(TRUE, FALSE), static_cast<COLORREF>(-1));
    EXPECT_EQ(data.GetColorizationColor(FALSE, FALSE), static_cast<COLORREF>(-1));
    int glow = 0;
    EXPECT_EQ(data.GetCaptionTextColor(FALSE, TRUE, &glow), data.m_clrGrayedText);
    EXPECT_EQ(glow, 10);
    data.m_bIsWindows7 = FALSE;
    // With the Windows 7 flag off, the same function answers 0, a real black, instead of the "no
    // colour" value.
    EXPECT_EQ(data.GetColorizationColor(TRUE, TRUE), 0u);
    EXPECT_EQ(data.GetCaptionTextColor(TRUE, TRUE, &glow), RGB(255, 255, 255));
    // The glow size is written in this case too; otherwise the 10 from the earlier call would
    // still be there.
    EXPECT_EQ(glow, 0);
}

TEST_F(GlobalDataTest, VisualManagerMadeOnFirstUseAndDestroyedOnlyWhenAutomatic)
{
    CVizoVisualManagerBase* vm = VIZOGetVisualManager();
    ASSERT_NE(vm, nullptr);
    // The second call returns the manager the first one made; a new one is made only when none is
    // active.
    EXPECT_EQ(VIZOGetVisualManager(), vm);
    EXPECT_TRUE(vm->m_bAutoDestroy);
    // The base answers.
    EXPECT_FALSE(vm->m_bShadowHighlightedImage);
    EXPECT_TRUE(vm->m_bEmbossDisabledImage);
    EXPECT_FALSE(vm->m_bFadeInactiveImage);
    EXPECT_EQ(vm->GetDisabledImageBaseColor(), VIZOGetGlobalData().m_clrBarFace);
    EXPECT_EQ(vm->GetFadedImageRatio(), 1.0);
    EXPECT_EQ(vm->GetImageHighlightColor(), static_cast<COLORREF>(-1));
    EXPECT_EQ(vm->GetFrameShadowDepth(TRUE), -1);
    EXPECT_FALSE(vm->IsFrameShadowEnabled());
    EXPECT_FALSE(vm->IsOwnFrameDrawing());
    EXPECT_FALSE(vm->IsDwmCompositionEnabled());
    // The manager was made automatically, so this deletes it. The pointer vm must not be used
    // after this line.
    CVizoVisualManagerBase::DestroyInstance();
    EXPECT_EQ(CVizoVisualManagerBase::GetActive(), nullptr);

    // One the application made itself stays its own.
    CVizoVisualManagerBase own;
    // Constructing a manager is enough to make it the active one; no separate call registers it.
    EXPECT_EQ(CVizoVisualManagerBase::GetActive(), &own);
    // The object is on the stack, so DestroyInstance may only forget it. Deleting it here would
    // corrupt memory.
    CVizoVisualManagerBase::DestroyInstance();
    EXPECT_EQ(CVizoVisualManagerBase::GetActive(), nullptr);
}

// A theme class as the theming subsystem would derive it.
class CTestTheme : public CVizoVisualManagerBase {
    // Supplies the runtime class through which the manager can be made from a recorded class
    // alone. The matching IMPLEMENT macro names the base, which a check for derivation relies on.
    DECLARE_DYNCREATE(CTestTheme)
public:
    void OnUpdateSystemColors() override { ++s_updates; }
    BOOL IsFrameShadowEnabled() override { return TRUE; }
    // Static because the object is made by the toolkit; the test can reset the counter before the
    // object exists.
    static int s_updates;
};
IMPLEMENT_DYNCREATE(CTestTheme, CVizoVisualManagerBase)
int CTestTheme::s_updates = 0;

TEST_F(GlobalDataTest, RecordedManagerClass)
{
    static int changed = 0;
    // The static initialiser runs once per process, so a repeated run of the test needs this
    // reset.
    changed = 0;
    CVizoVisualManagerBase::HOOKS hooks;
    hooks.pfnAfterClassChanged = [] { ++changed; };
    CVizoVisualManagerBase::RegisterHooks(hooks);

    CVizoVisualManagerBase* first = VIZOGetVisualManager();
    ASSERT_NE(first, nullptr);
    // Recording a class destroys the current manager and runs the hook once, but makes nothing
    // new. The replacement appears with the next VIZOGetVisualManager call, so the pointer first
    // is no longer valid.
    CVizoVisualManagerBase::SetActiveManagerClass(RUNTIME_CLASS(CTestTheme));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(CVizoVisualManagerBase::GetActive(), nullptr); // the old one is gone
    CTestTheme::s_updates = 0;
    CVizoVisualManagerBase* vm = VIZOGetVisualManager();
    EXPECT_NE(dynamic_cast<CTestTheme*>(vm), nullptr);
    // A newly made manager is told to fetch the system colours exactly once, before its first user
    // gets it.
    EXPECT_EQ(CTestTheme::s_updates, 1);
    EXPECT_TRUE(vm->IsFrameShadowEnabled());

    // A class not derived from the manager is ignored.
    CVizoVisualManagerBase::SetActiveManagerClass(RUNTIME_CLASS(CObject));
    // The earlier class stays recorded, and the unchanged counter below shows that the hook did
    // not run either.
    EXPECT_EQ(CVizoVisualManagerBase::GetActiveManagerClass(), RUNTIME_CLASS(CTestTheme));
    EXPECT_EQ(changed, 1);

    // The recorded class outlives the manager itself, so it is cleared here; otherwise the next
    // test would get a CTestTheme. The empty hooks then replace the lambda.
    CVizoVisualManagerBase::SetActiveManagerClass(nullptr);
    CVizoVisualManagerBase::RegisterHooks(CVizoVisualManagerBase::HOOKS{});
}

// ---- What the record asks of its neighbours, through recording fakes ----

struct CFontCountingToolBar : IVizoToolBar {
    // Stays null for a toolbar whose window is gone; the refresh is expected to skip such an
    // entry.
    CWnd* pWnd = nullptr;
    int fontChanges = 0;
    CWnd* GetToolBarWnd() override { return pWnd; }
    void OnGlobalFontsChanged() override { ++fontChanges; }
    BOOL LoadState(LPCTSTR, int, UINT) override { return FALSE; }
    BOOL SaveState(LPCTSTR, int, UINT) override { return FALSE; }
};

TEST_F(GlobalDataTest, RefreshTellsLiveToolbarsAndDocking)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    CWnd live;
    // The window has to be real, because only a toolbar with an existing window is told about new
    // fonts.
    ASSERT_TRUE(live.CreateEx(0, L"STATIC", L"bar", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CFontCountingToolBar alive, gone;
    alive.pWnd = &live;
    // The list holds plain pointers to local objects, so it is emptied below before they go out of
    // scope.
    g_ToolbarList = {&alive, &gone};
    data.UpdateFonts();
    EXPECT_EQ(alive.fontChanges, 1);
    EXPECT_EQ(gone.fontChanges, 0); // its window no longer exists
    g_ToolbarList.clear();
    live.DestroyWindow();

    // Set to FALSE first, so that the TRUE below can only come from the colour refresh.
    g_bVizoSmartDockingStale = FALSE;
    data.UpdateSysColors();
    EXPECT_TRUE(g_bVizoSmartDockingStale);
}

struct CFakeRecentThemes : CVizoRecentThemeStyles {
    BOOL active = FALSE;
    BOOL IsVS2012ManagerActive() override { return active; }
};

TEST_F(GlobalDataTest, ImmersiveColorSetForgetsAccentAndReThemesWhenTheThemeFollowsIt)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    CFakeRecentThemes themes;
    // Declared after the fake, so it is destroyed first and the fake is still alive when the scope
    // ends.
    CVizoNeighbourScope<CVizoRecentThemeStyles> scope(themes);
    // Called for its side effect only: the accent is worked out once and then marked as computed,
    // which the next checks depend on.
    data.GetColorizationColor(TRUE, FALSE);
    EXPECT_TRUE(data.m_bAccentComputed);
    data.OnSettingChange(L"OtherSection");
    EXPECT_TRUE(data.m_bAccentComputed);
    // A settings change may arrive without a section name; the null must be accepted and leave the
    // accent alone.
    data.OnSettingChange(nullptr);
    EXPECT_TRUE(data.m_bAccentComputed);
    data.OnSettingChange(L"immersivecolorset"); // case does not matter
    EXPECT_FALSE(data.m_bAccentComputed);
    // With a following theme active the main window would be re-themed; no
    // main window here, so nothing more happens and nothing fails.
    themes.active = TRUE;
    themes.SetVS2012AccentColor(static_cast<COLORREF>(-1));
    data.OnSettingChange(L"ImmersiveColorSet");
    EXPECT_FALSE(data.m_bAccentComputed);
}

struct CFakeToolbarServices : CVizoToolbarServices {
    // Has to be set before the fake is installed, because the override writes through it without a
    // check. The same holds for the two fakes below.
    std::vector<std::string>* pLog = nullptr;
    void CleanUpImages() override { pLog->push_back("toolbar images"); }
};
struct CFakeCommands : IVizoCommandManager {
    std::vector<std::string>* pLog = nullptr;
    void ClearCommandImages() override { pLog->push_back("command images"); }
    BOOL LoadState(LPCTSTR) override { return FALSE; }
    BOOL SaveState(LPCTSTR) override { return FALSE; }
};
struct CFakeClassicStyles : CVizoClassicThemeStyles {
    std::vector<std::string>* pLog = nullptr;
    void CleanStyle() override { pLog->push_back("theme library"); }
    BOOL Set2007Style(int n) override
    {
        pLog->push_back("2007 style " + std::to_string(n));
        // Passes the number on to the real class after logging it, so the style is stored as well
        // as recorded.
        return CVizoClassicThemeStyles::Set2007Style(n);
    }
    BOOL Set2010Style(int n) override
    {
        pLog->push_back("2010 style " + std::to_string(n));
        return CVizoClassicThemeStyles::Set2010Style(n);
    }
};

// The hook lambdas have no captures, so they reach the test's log through this pointer. It refers
// to a local vector and is valid only while that test runs.
std::vector<std::string>* g_pLog = nullptr;

TEST_F(GlobalDataTest, ToolkitCleanUpReleasesInOrderAndMayRunTwice)
{
    std::vector<std::string> log;
    g_pLog = &log;
    CFakeToolbarServices toolbars;
    toolbars.pLog = &log;
    CFakeCommands commands;
    commands.pLog = &log;
    CFakeClassicStyles styles;
    styles.pLog = &log;
    CVizoNeighbourScope<CVizoToolbarServices> s1(toolbars);
    CVizoNeighbourScope<CVizoClassicThemeStyles> s2(styles);
    VIZOSetCommandManager(&commands);
    auto oldGlyphs = VizoSetGlobalHook(VizoGlobalHook::MenuImagesCleanUp, [](LPARAM l) -> LRESULT {
        g_pLog->push_back("glyphs " + std::to_string(l));
        return 0;
    });
    auto oldHandles = VizoSetGlobalHook(VizoGlobalHook::HandleMapCleanUp, [](LPARAM) -> LRESULT {
        g_pLog->push_back("handle map");
        return 0;
    });

    CVizoGlobalData& data = VIZOGetGlobalData();
    // Makes a visual manager, so that the clean-up has one to destroy.
    VIZOGetVisualManager();
    ASSERT_NE(CVizoVisualManagerBase::GetActive(), nullptr);
    // Drops whatever the set-up above logged; only the clean-up's own steps are compared.
    log.clear();
    ToolkitCleanUp();
    // The sequence is part of the contract: the handle map goes first and the theme library last,
    // after the images. The 1 shows that the glyph images are released for good.
    EXPECT_EQ(log, (std::vector<std::string>{"handle map", "toolbar images", "glyphs 1", "command images",
                                             "theme library"}));
    EXPECT_EQ(CVizoVisualManagerBase::GetActive(), nullptr);
    EXPECT_EQ(data.m_fontRegular.GetSafeHandle(), nullptr);
    EXPECT_EQ(data.m_hinstUser32, nullptr);
    // Addresses of system functions are cleared along with the module handle they came from, so no
    // stale pointer is left to call.
    EXPECT_EQ(data.m_pfnNotifyWinEvent, nullptr);
    ToolkitCleanUp(); // a second run finds everything released already

    // TearDown shuts the toolkit down after these locals are gone, so neither the command manager
    // nor the hooks that write to the log may stay installed.
    VIZOSetCommandManager(nullptr);
    VizoSetGlobalHook(VizoGlobalHook::MenuImagesCleanUp, oldGlyphs);
    VizoSetGlobalHook(VizoGlobalHook::HandleMapCleanUp, oldHandles);
}

TEST_F(GlobalDataTest, FontsAndEntryPointsComeBackAfterACleanUp)
{
    // A clean-up and a new start in one process: the record stays, and its
    // fonts must be built again rather than answered empty.
    CVizoGlobalData& data = VIZOGetGlobalData();
    LOGFONTW before{};
    // GetLogFont answers 0 for an empty font object, so this makes sure that there is something to
    // compare with later.
    ASSERT_NE(data.m_fontRegular.GetLogFont(&before), 0);
    ToolkitCleanUp();
    // A released font keeps its CFont object but has no handle, which is why the restart below
    // must build it again.
    for (CFont* f : {&data.m_fontRegular, &data.m_fontLarge, &data.m_fontLargeBold, &data.m_fontSmall})
        EXPECT_EQ(f->GetSafeHandle(), nullptr) << "every font released";
    VIZOToolkitStartUp();
    CVizoGlobalData& again = VIZOGetGlobalData();
    // References taken before the clean-up stay usable, because the restart fills the same record
    // instead of making a new one.
    ASSERT_EQ(&again, &data);
    for (CFont* f : {&again.m_fontRegular, &again.m_fontBold, &again.m_fontLarge, &again.m_fontTooltip}) {
        LOGFONTW lf{};
        // Asks the system about the handle, so a stale non-null value does not pass as a font.
        EXPECT_EQ(::GetObjectType(f->GetSafeHandle()), static_cast<DWORD>(OBJ_FONT));
        EXPECT_NE(f->GetLogFont(&lf), 0);
    }
    LOGFONTW after{};
    ASSERT_NE(again.m_fontRegular.GetLogFont(&after), 0);
    // The rebuilt font must match the first one. Applying the height rule a second time to its own
    // result would go unnoticed only at the minimum of 11.
    EXPECT_EQ(after.lfHeight, before.lfHeight);
    EXPECT_EQ(after.lfWeight, before.lfWeight);
    EXPECT_EQ(std::wstring(after.lfFaceName), std::wstring(before.lfFaceName));
    // So must the system entry points: without them every layered window
    // (popup shadows) of the new start stays blank.
    EXPECT_NE(again.m_pfnUpdateLayeredWindow, nullptr);
    EXPECT_NE(again.m_pfnSetLayeredWindowAttributes, nullptr);
    EXPECT_FALSE(again.IsCleanedUp());
}

TEST_F(GlobalDataTest, ResumeReappliesTheRecordedThemeWithItsStyles)
{
    std::vector<std::string> log;
    CFakeClassicStyles styles;
    styles.pLog = &log;
    CVizoNeighbourScope<CVizoClassicThemeStyles> scope(styles);
    // The qualified calls go around the logging overrides, so the numbers 3 and 2 are stored while
    // the log stays empty.
    styles.CVizoClassicThemeStyles::Set2007Style(3);
    styles.CVizoClassicThemeStyles::Set2010Style(2);
    CVizoGlobalData& data = VIZOGetGlobalData();

    EXPECT_TRUE(data.Resume()); // no recorded class: only the library goes
    EXPECT_EQ(log, (std::vector<std::string>{"theme library"}));
    EXPECT_NE(data.m_hiconApp, nullptr);

    log.clear();
    // With a class recorded, Resume has a theme to bring back, so the styles are set again as
    // well.
    CVizoVisualManagerBase::SetActiveManagerClass(RUNTIME_CLASS(CVizoVisualManagerBase));
    EXPECT_TRUE(data.Resume());
    // The theme library must go before the styles are set, since setting them loads from it anew.
    // The numbers 3 and 2 are those stored at the start of the test.
    EXPECT_EQ(log, (std::vector<std::string>{"theme library", "2007 style 3", "2010 style 2"}));
    EXPECT_EQ(CVizoVisualManagerBase::GetActiveManagerClass(), RUNTIME_CLASS(CVizoVisualManagerBase));
    // Forgets the recorded class, so later tests start without one.
    CVizoVisualManagerBase::SetActiveManagerClass(nullptr);
}

// A vector source that serves the message-box list with recognisable icons.
struct CIndexedIconImage : CVizoVectorImage {
    int index;
    explicit CIndexedIconImage(int i) : index(i) {}
    // The copy carries the index along, so it yields the same icon as its original.
    std::unique_ptr<CVizoVectorImage> Clone() const override { return std::make_unique<CIndexedIconImage>(index); }
    SIZE GetSize() const override { return SIZE{32, 32}; }
    BOOL DrawToDC(HDC, const RECT&, BOOL, BYTE) override { return FALSE; }
    HBITMAP ExportToBitmap(SIZE) override { return nullptr; }
    HICON ExtractIcon(SIZE size) override
    {
        // Kept in a static member, because the images belong to the toolkit's list and the test
        // has no pointer to them.
        lastSize = size;
        // System icons loaded this way are shared, so the same id gives the same handle again.
        // That lets the test compare handles to tell which picture was used.
        return ::LoadIconW(nullptr, MAKEINTRESOURCEW(32512 + index)); // distinct per index
    }
    void ReplaceHue(COLORREF, COLORREF, BOOL) override {}
    void InvertColors() override {}
    void ConvertToGray(double) override {}
    void MakeLighter(double) override {}
    void MakeDarker(double) override {}
    void MakeMonochrome() override {}
    void Mirror() override {}
    static inline SIZE lastSize{};
};
struct CFakeVectorSource : CVizoVectorImageSource {
    int loads = 0;
    ULONG_PTR lastId = 0;
    BOOL serve = TRUE;
    BOOL LoadList(LPCWSTR name, HINSTANCE, CVizoVectorImageArray& images) override
    {
        ++loads;
        // The list is asked for by a numeric resource id packed into the pointer, so the pointer's
        // value is the id. It must not be read as text.
        lastId = reinterpret_cast<ULONG_PTR>(name);
        // Emptied before anything is added, so entries the caller already had are not mixed with
        // the new ones.
        images.clear();
        if (!serve)
            return FALSE;
        // Seven pictures with indexes 0 to 6; the highest one the test expects is 6, for the
        // question icon.
        for (int i = 0; i < 7; ++i)
            images.push_back(std::make_unique<CIndexedIconImage>(i));
        return TRUE;
    }
    BOOL LoadListFromFile(LPCWSTR, CVizoVectorImageArray&) override { return FALSE; }
};

TEST_F(GlobalDataTest, MessageBoxIconsComeFromTheVectorList)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    // Without a vector source nothing comes, and the next call tries again.
    EXPECT_EQ(data.GetMessageBoxIcon(IDI_EXCLAMATION), nullptr);

    CFakeVectorSource source;
    CVizoVectorImageSource* old = VIZOSetVectorImageSource(&source);
    // The first request loads the whole list and makes the icons, which is why the load count is
    // already 1 here.
    HICON warning = data.GetMessageBoxIcon(IDI_EXCLAMATION);
    EXPECT_EQ(source.loads, 1);
    EXPECT_EQ(source.lastId, 17321u);
    // The pictures are made square with the system's icon height as the side, so even the width is
    // compared with SM_CYICON.
    EXPECT_EQ(CIndexedIconImage::lastSize.cx, ::GetSystemMetrics(SM_CYICON));
    struct {
        LPCWSTR id;
        int image;
    } const cases[] = {{IDI_EXCLAMATION, 4}, {IDI_WARNING, 4}, {IDI_QUESTION, 6}, {IDI_HAND, 1}, {IDI_ERROR, 1},
                       {IDI_ASTERISK, 5}, {IDI_INFORMATION, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(data.GetMessageBoxIcon(c.id), ::LoadIconW(nullptr, MAKEINTRESOURCEW(32512 + c.image)))
            << reinterpret_cast<ULONG_PTR>(c.id);
    EXPECT_EQ(data.GetMessageBoxIcon(IDI_EXCLAMATION), warning);
    EXPECT_EQ(source.loads, 1); // made once
    // An id outside the four message-box kinds gives null even though the list is loaded.
    EXPECT_EQ(data.GetMessageBoxIcon(IDI_APPLICATION), nullptr);
    // The source is a local object, so the earlier one is put back before it goes out of scope.
    VIZOSetVectorImageSource(old);
}

TEST_F(GlobalDataTest, SharedIconsAndCursorsComeFromTheToolkitModule)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    struct {
        HICON icon;
        int size;
    } const icons[] = {{data.GetUserToolIcon(FALSE), ::GetSystemMetrics(SM_CXSMICON)},
                       {data.GetUserToolIcon(TRUE), ::GetSystemMetrics(SM_CXICON)},
                       {data.GetHyperlinkIcon(FALSE), ::GetSystemMetrics(SM_CXSMICON)},
                       {data.GetHyperlinkIcon(TRUE), ::GetSystemMetrics(SM_CXICON)}};
    for (const auto& c : icons) {
        ASSERT_NE(c.icon, nullptr);
        EXPECT_EQ(CVizoGlobalUtils::GetIconSize(c.icon).cx, c.size);
    }
    // The second request returns the handle kept in the record, so callers must not destroy it.
    EXPECT_EQ(data.GetUserToolIcon(FALSE), data.m_hiconTool); // cached
    EXPECT_NE(data.GetUserToolIcon(FALSE), data.GetHyperlinkIcon(FALSE));
    // This system has IDC_HAND; the toolkit's own hand is for older ones.
    EXPECT_EQ(data.GetHandCursor(), ::LoadCursorW(nullptr, IDC_HAND));
    // Loads the toolkit's cursor directly, to prove that the resource is present even though
    // GetHandCursor does not choose it on this system.
    HCURSOR own = static_cast<HCURSOR>(::LoadImageW(VIZOGetToolkitResourceModule(), MAKEINTRESOURCEW(16919),
                                                    IMAGE_CURSOR, 0, 0, 0));
    EXPECT_NE(own, nullptr);

    // The split cursors are the toolkit's, not the system's sizing arrows.
    HCURSOR horz = CVizoGlobalUtils::GetSizeCursor(TRUE);
    HCURSOR vert = CVizoGlobalUtils::GetSizeCursor(FALSE);
    ASSERT_NE(horz, nullptr);
    ASSERT_NE(vert, nullptr);
    EXPECT_NE(horz, vert);
    EXPECT_NE(horz, ::LoadCursorW(nullptr, IDC_SIZEWE));
    // Asking again gives the same handle, so the cursor is loaded once and shared.
    EXPECT_EQ(CVizoGlobalUtils::GetSizeCursor(TRUE), horz);

    // The message-box list holds seven pictures side by side.
    HRSRC res = ::FindResourceW(VIZOGetToolkitResourceModule(), MAKEINTRESOURCEW(17321), L"SVG");
    ASSERT_NE(res, nullptr);
    // Resource data has no terminating zero, so the string is built with the resource's exact
    // size.
    const std::string text(static_cast<const char*>(
                               ::LockResource(::LoadResource(VIZOGetToolkitResourceModule(), res))),
                           ::SizeofResource(VIZOGetToolkitResourceModule(), res));
    size_t count = 0;
    // Counts only elements whose first attribute is x, the placed pictures; an enclosing element
    // written differently is left out. Starting again at at + 1 keeps the loop moving.
    for (size_t at = text.find("<svg x="); at != std::string::npos; at = text.find("<svg x=", at + 1))
        ++count;
    EXPECT_EQ(count, 7u);
}

// A taskbar list that records the calls it gets and answers `s_hrAnswer`.
struct CRecordingTaskbarList final : ITaskbarList4 {
    // These are static because the object is made by the class factory, so the test has no direct
    // pointer to it.
    static inline std::vector<std::string> s_calls;
    // Goes up in the constructor and down in the destructor; anything but 0 at the end of a test
    // means that a reference was not released.
    static inline int s_nLive = 0;
    static inline HRESULT s_hrAnswer = S_OK;
    // Starts at 1 for the reference its creator holds and has to release.
    ULONG m_nRefs = 1;
    CRecordingTaskbarList() { ++s_nLive; }
    ~CRecordingTaskbarList() { --s_nLive; }
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        // The interfaces extend one another in a single chain, so one pointer serves each of these
        // ids. For an unknown id the output is set to null, as COM requires.
        const bool bKnown = iid == IID_IUnknown || iid == IID_ITaskbarList || iid == IID_ITaskbarList2 || iid == IID_ITaskbarList3 ||
                            iid == IID_ITaskbarList4;
        *out = bKnown ? static_cast<ITaskbarList4*>(this) : nullptr;
        if (!bKnown)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override
    {
        // The count is copied first, because the member must not be read after the object has
        // deleted itself.
        const ULONG n = --m_nRefs;
        if (n == 0)
            delete this;
        return n;
    }
    HRESULT Note(std::string what)
    {
        // Logs the call before answering, so calls that are made to fail through s_hrAnswer are
        // recorded too.
        s_calls.push_back(std::move(what));
        return s_hrAnswer;
    }
    // Writes a handle as a decimal number: 0x10 becomes "16", and null becomes "0".
    static std::string H(HWND h) { return std::to_string(reinterpret_cast<UINT_PTR>(h)); }
    HRESULT HrInit() override { return Note("HrInit"); }
    HRESULT AddTab(HWND) override { return Note("AddTab"); }
    HRESULT DeleteTab(HWND) override { return Note("DeleteTab"); }
    HRESULT ActivateTab(HWND) override { return Note("ActivateTab"); }
    HRESULT SetActiveAlt(HWND) override { return Note("SetActiveAlt"); }
    HRESULT MarkFullscreenWindow(HWND, BOOL) override { return Note("MarkFullscreenWindow"); }
    HRESULT SetProgressValue(HWND, ULONGLONG, ULONGLONG) override { return Note("SetProgressValue"); }
    HRESULT SetProgressState(HWND, TBPFLAG) override { return Note("SetProgressState"); }
    HRESULT RegisterTab(HWND tab, HWND mdi) override { return Note("RegisterTab " + H(tab) + " " + H(mdi)); }
    HRESULT UnregisterTab(HWND tab) override { return Note("UnregisterTab " + H(tab)); }
    HRESULT SetTabOrder(HWND tab, HWND before) override { return Note("SetTabOrder " + H(tab) + " " + H(before)); }
    HRESULT SetTabActive(HWND tab, HWND mdi, DWORD r) override { return Note("SetTabActive " + H(tab) + " " + H(mdi) + " " + std::to_string(r)); }
    HRESULT ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override { return Note("ThumbBarAddButtons"); }
    HRESULT ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override { return Note("ThumbBarUpdateButtons"); }
    HRESULT ThumbBarSetImageList(HWND, HIMAGELIST) override { return Note("ThumbBarSetImageList"); }
    HRESULT SetOverlayIcon(HWND, HICON, LPCWSTR) override { return Note("SetOverlayIcon"); }
    HRESULT SetThumbnailTooltip(HWND, LPCWSTR) override { return Note("SetThumbnailTooltip"); }
    HRESULT SetThumbnailClip(HWND h, RECT* rc) override
    {
        // Only the left and bottom values are logged; a null rectangle, which removes the clip, is
        // logged as "null".
        return Note("SetThumbnailClip " + H(h) + (rc ? " " + std::to_string(rc->left) + "," + std::to_string(rc->bottom) : " null"));
    }
    HRESULT SetTabProperties(HWND tab, STPFLAG flags) override { return Note("SetTabProperties " + H(tab) + " " + std::to_string(flags)); }
};

HRESULT MakeRecordingTaskbarList(REFIID iid, LPVOID* object)
{
    // The object starts with one reference and QueryInterface adds another. Releasing the first
    // leaves the caller with exactly one, or deletes the object when the interface was refused.
    auto* p = new CRecordingTaskbarList;
    const HRESULT hr = p->QueryInterface(iid, object);
    p->Release();
    return hr;
}

// Registers the recording class for one test and takes it away again.
class TaskbarListTest : public GlobalDataTest {
protected:
    void SetUp() override
    {
        // Log and answer are static and survive from test to test, so both are reset before the
        // class is registered.
        CRecordingTaskbarList::s_calls.clear();
        CRecordingTaskbarList::s_hrAnswer = S_OK;
        PlatformRegisterComClass(CLSID_TaskbarList, &MakeRecordingTaskbarList);
    }
    void TearDown() override
    {
        GlobalDataTest::TearDown(); // the record lets its list go
        PlatformRegisterComClass(CLSID_TaskbarList, nullptr);
        // Checked only after the base TearDown, because until then the record may still rightly
        // hold its taskbar list.
        EXPECT_EQ(CRecordingTaskbarList::s_nLive, 0);
    }
};

TEST_F(TaskbarListTest, WrappersReachTheListOnlyWhenTheSystemOffersTabs)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    // Invented handle values; they are only passed through and logged, as 16 and 32.
    const HWND tab = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x10)), mdi = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x20));
    // This system's taskbar shows no tabs: nothing is made or asked.
    ASSERT_FALSE(data.m_bTaskbarTabsSupported);
    EXPECT_FALSE(data.TaskbarRegisterTab(tab, mdi));
    EXPECT_EQ(data.GetTaskbarList(), nullptr);
    // Not even an object was made, so the support flag is tested before creation.
    EXPECT_EQ(CRecordingTaskbarList::s_nLive, 0);

    // Turning the flag on by hand is enough for the next wrapper call to make the list.
    data.m_bTaskbarTabsSupported = TRUE;
    RECT clip{1, 2, 3, 4};
    EXPECT_TRUE(data.TaskbarRegisterTab(tab, mdi));
    EXPECT_TRUE(data.TaskbarSetTabOrder(tab, nullptr));
    EXPECT_TRUE(data.TaskbarSetTabActive(tab, mdi));
    EXPECT_TRUE(data.TaskbarSetThumbnailClip(mdi, &clip));
    EXPECT_TRUE(data.TaskbarSetThumbnailClip(mdi, nullptr));
    EXPECT_TRUE(data.TaskbarSetTabProperties(tab, STPF_USEAPPTHUMBNAILWHENACTIVE | STPF_USEAPPPEEKWHENACTIVE));
    EXPECT_TRUE(data.TaskbarUnregisterTab(tab));
    // The last 0 of SetTabActive is its reserved argument, the 0 of SetTabOrder is the null
    // window, and the 10 of SetTabProperties is 2 + 8, the two flags combined.
    EXPECT_EQ(CRecordingTaskbarList::s_calls,
              (std::vector<std::string>{"RegisterTab 16 32", "SetTabOrder 16 0", "SetTabActive 16 32 0", "SetThumbnailClip 32 1,4",
                                        "SetThumbnailClip 32 null", "SetTabProperties 16 10", "UnregisterTab 16"}));
    // Made once and kept; the tab-properties interface was given back.
    EXPECT_EQ(CRecordingTaskbarList::s_nLive, 1);
    ITaskbarList3* pList = data.GetTaskbarList();
    ASSERT_TRUE(pList);
    // The answer 2 proves that the record held the only reference, so GetTaskbarList hands out its
    // pointer without adding one. Callers must not release it.
    EXPECT_EQ(pList->AddRef(), 2u);
    EXPECT_EQ(pList->Release(), 1u);

    // A call the taskbar refuses is a failure.
    CRecordingTaskbarList::s_hrAnswer = E_FAIL;
    EXPECT_FALSE(data.TaskbarRegisterTab(tab, mdi));
    EXPECT_FALSE(data.TaskbarSetTabProperties(tab, 0));
    CRecordingTaskbarList::s_hrAnswer = S_FALSE;
    // S_FALSE passes the usual success test, yet the wrapper reports failure: only S_OK counts as
    // done.
    EXPECT_FALSE(data.TaskbarSetTabActive(tab, mdi));
}

TEST_F(TaskbarListTest, WithoutAClassEveryWrapperFails)
{
    PlatformRegisterComClass(CLSID_TaskbarList, nullptr);
    CVizoGlobalData& data = VIZOGetGlobalData();
    // With the flag on, the failures below come from the missing class and not from the early
    // refusal for systems without tabs.
    data.m_bTaskbarTabsSupported = TRUE;
    // A valid rectangle is passed, so a null argument is not the reason this call fails.
    RECT clip{};
    EXPECT_FALSE(data.TaskbarRegisterTab(nullptr, nullptr));
    EXPECT_FALSE(data.TaskbarUnregisterTab(nullptr));
    EXPECT_FALSE(data.TaskbarSetTabOrder(nullptr, nullptr));
    EXPECT_FALSE(data.TaskbarSetTabActive(nullptr, nullptr));
    EXPECT_FALSE(data.TaskbarSetThumbnailClip(nullptr, &clip));
    EXPECT_FALSE(data.TaskbarSetTabProperties(nullptr, 0));
    EXPECT_EQ(data.GetTaskbarList(), nullptr);
}

} // namespace

// The record initialises COM for its thread once; the thread then counts as
// initialised, so a later caller's own initialisation answers S_FALSE.
TEST_F(GlobalDataTest, InitializeComOncePerThread)
{
    CVizoGlobalData& g = VIZOGetGlobalData();
    // The checks below mean something only if the record has not initialised COM yet.
    ASSERT_FALSE(g.m_bComInitialized);
    EXPECT_TRUE(g.InitializeCOM());
    EXPECT_TRUE(g.m_bComInitialized);
    // The second call succeeds through the flag alone and does not initialise COM again.
    EXPECT_TRUE(g.InitializeCOM());
    // S_FALSE is still a success and adds to the thread's COM count, so this call needs a
    // CoUninitialize of its own.
    EXPECT_EQ(S_FALSE, ::CoInitialize(nullptr));
    ::CoUninitialize();
    ::CoUninitialize();
}
