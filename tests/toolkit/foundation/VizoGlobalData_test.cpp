// The global data record on the headless system: DPI scale, the font rules,
// colours, high contrast, the accent colour, reserved commands, and the
// visual manager it makes on first use.
#include "VizoGlobalData.h"
#include "VizoGlobalHooks.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerBase.h"

#include "HeadlessBackend.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

LONG FontHeight(const CFont& font)
{
    LOGFONTW lf{};
    font.GetLogFont(&lf);
    return lf.lfHeight;
}

class GlobalDataTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        PlatformGetHeadlessBackend()->SetDpi(96);
        VIZOToolkitShutDown();
    }
};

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
    EXPECT_GT(CVizoGlobalData::DPIScaleFromLogPixels(106), 1.1);
}

TEST(GlobalDataRules, MenuFontHeightAndDerivedHeights)
{
    struct {
        LONG menu, regular;
    } const menu[] = {{-12, -11}, {-9, -11}, {-16, -15}, {12, 11}, {16, 15}, {-13, -12}, {0, 11}};
    for (const auto& c : menu)
        EXPECT_EQ(CVizoGlobalData::AdjustMenuFontHeight(c.menu), c.regular) << c.menu;

    struct {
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
    EXPECT_EQ(FontHeight(data.m_fontRegular), -11);
    EXPECT_EQ(FontHeight(data.m_fontSmall), -8);
    EXPECT_EQ(FontHeight(data.m_fontTooltip), -13);
    EXPECT_EQ(FontHeight(data.m_fontHuge), -39);
    EXPECT_EQ(FontHeight(data.m_fontLarge), -13);
    EXPECT_EQ(FontHeight(data.m_fontLargeBold), -13);
    EXPECT_EQ(FontHeight(data.m_fontBold), -11);

    LOGFONTW lf{};
    data.m_fontRegular.GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, L"Segoe UI"); // the face map serves it
    EXPECT_EQ(lf.lfQuality, 5);
    data.m_fontBold.GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    data.m_fontUnderline.GetLogFont(&lf);
    EXPECT_TRUE(lf.lfUnderline);
    data.m_fontVert.GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, L"Arial");
    EXPECT_EQ(lf.lfHeight, -12); // the menu font's own height
    EXPECT_EQ(lf.lfEscapement, 2700);
    data.m_fontVertCaption.GetLogFont(&lf);
    EXPECT_EQ(lf.lfEscapement, 900);
    data.m_fontMarker.GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, L"Marlett");
    EXPECT_EQ(lf.lfCharSet, SYMBOL_CHARSET);
    EXPECT_EQ(lf.lfHeight, ::GetSystemMetrics(SM_CYMENUCHECK) - 1);

    // Text metrics follow the regular font.
    EXPECT_GT(data.m_nTextHeightHorz, 11);
    EXPECT_EQ(data.m_nTextMarginsHorz, data.m_nTextHeightHorz - data.m_nTextMarginsHorz < 15 ? 2 : 5);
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
        data.UpdateFonts();
        EXPECT_NEAR(data.GetDPIScale(), c.scale, 1e-4) << c.dpi;
        EXPECT_NEAR(VIZOGetDPIScale(), c.scale, 1e-4) << c.dpi;
    }
    // Switched off, every scaling uses 1.0.
    VIZOGetGlobalData().m_bIsDPIScalingEnabled = FALSE;
    EXPECT_EQ(VIZOGetDPIScale(), 1.0);
    VIZOGetGlobalData().m_bIsDPIScalingEnabled = TRUE;
}

TEST_F(GlobalDataTest, SystemGenerationAndColours)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    EXPECT_TRUE(data.m_bIsWindows10);
    EXPECT_TRUE(data.m_bIsWindowsVista);
    EXPECT_TRUE(data.m_bIsWindows8);
    EXPECT_FALSE(data.m_bIsWindows9x);
    EXPECT_FALSE(data.m_bIsWindowsNT4);
    EXPECT_TRUE(data.m_bIsOSAlphaBlendingSupport);
    EXPECT_EQ(data.m_nBitsPerPixel, 32);
    EXPECT_EQ(data.m_dwControlScrollMask, 0xFFFFu);

    EXPECT_EQ(data.m_clrBtnFace, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(data.m_clrBarFace, data.m_clrBtnFace);
    EXPECT_EQ(data.m_clrHotLinkNormalText, ::GetSysColor(COLOR_HOTLIGHT));
    // A repainted bar copy is what the record answers for COLOR_WINDOW.
    data.m_clrBarWindow = RGB(1, 2, 3);
    EXPECT_EQ(data.GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
    EXPECT_EQ(data.GetSysColor(COLOR_DESKTOP), ::GetSysColor(COLOR_DESKTOP));

    // Light brush: each channel halfway from face to highlight, truncated.
    LOGBRUSH lb{};
    data.m_brLight.GetLogBrush(&lb);
    const COLORREF f = data.m_clrBtnFace, h = data.m_clrBtnHilite;
    EXPECT_EQ(lb.lbColor, RGB(GetRValue(f) + (GetRValue(h) - GetRValue(f)) / 2,
                              GetGValue(f) + (GetGValue(h) - GetGValue(f)) / 2,
                              GetBValue(f) + (GetBValue(h) - GetBValue(f)) / 2));
    EXPECT_FALSE(data.IsHighContrastMode());
}

TEST_F(GlobalDataTest, ColourRefreshDiscardsGlyphImages)
{
    static int calls = 0;
    static LPARAM last = -1;
    VIZOGetGlobalData();
    calls = 0;
    auto old = VizoSetGlobalHook(VizoGlobalHook::MenuImagesCleanUp, [](LPARAM l) -> LRESULT {
        ++calls;
        last = l;
        return 0;
    });
    VIZOGetGlobalData().UpdateSysColors();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, 0);
    ToolkitCleanUp();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(last, 1); // released, not only discarded
    VizoSetGlobalHook(VizoGlobalHook::MenuImagesCleanUp, old);
}

TEST_F(GlobalDataTest, StandardCommands)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    for (UINT id : {0xE110u, 0xE11Fu, 0xF000u, 0xF1EFu, 0xFF00u, 0xFFFFu, 0xE210u, 0xE21Fu})
        EXPECT_TRUE(data.IsStandardCommand(id)) << std::hex << id;
    for (UINT id : {0xE10Fu, 0xE120u, 0xEFFFu, 0xF1F0u, 0xE20Fu, 0xE220u, 100u})
        EXPECT_FALSE(data.IsStandardCommand(id)) << std::hex << id;
    auto old = VizoSetGlobalHook(VizoGlobalHook::UserToolsCommand, [](LPARAM) -> LRESULT { return 32000; });
    EXPECT_TRUE(data.IsStandardCommand(32000));
    VizoSetGlobalHook(VizoGlobalHook::UserToolsCommand, old);
    EXPECT_FALSE(data.IsStandardCommand(32000));
}

TEST_F(GlobalDataTest, AbsentSystemFunctionsAnswerTheirDefaults)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    EXPECT_FALSE(data.IsDwmCompositionEnabled());
    EXPECT_EQ(data.DwmDefWindowProc(nullptr, WM_NCHITTEST, 0, 0), -1);
    EXPECT_FALSE(data.DwmExtendFrameIntoClientArea(nullptr, nullptr));
    EXPECT_EQ(data.GetThemeBitmap(nullptr, 1, 1, 1, 0), nullptr);
    // Common controls 6.10 is part of the process: the newer record sizes.
    EXPECT_EQ(data.GetComCtlVersion(), 0x6000Au);
    EXPECT_EQ(data.GetRebarBandInfoSize(), 100u);
    NONCLIENTMETRICSW ncm;
    EXPECT_TRUE(data.GetNonClientMetrics(ncm));
    EXPECT_EQ(ncm.cbSize, sizeof(NONCLIENTMETRICSW));
    EXPECT_EQ(ncm.lfMenuFont.lfHeight, -12);
}

TEST_F(GlobalDataTest, AccentColourIsOffTheCaption)
{
    // The emulated system keeps "ColorPrevalence" 0: no accent on captions.
    CVizoGlobalData& data = VIZOGetGlobalData();
    EXPECT_EQ(data.GetColorizationColor(TRUE, FALSE), static_cast<COLORREF>(-1));
    EXPECT_EQ(data.GetColorizationColor(FALSE, FALSE), static_cast<COLORREF>(-1));
    int glow = 0;
    EXPECT_EQ(data.GetCaptionTextColor(FALSE, TRUE, &glow), data.m_clrGrayedText);
    EXPECT_EQ(glow, 10);
    data.m_bIsWindows7 = FALSE;
    EXPECT_EQ(data.GetColorizationColor(TRUE, TRUE), 0u);
    EXPECT_EQ(data.GetCaptionTextColor(TRUE, TRUE, &glow), RGB(255, 255, 255));
    EXPECT_EQ(glow, 0);
}

TEST_F(GlobalDataTest, VisualManagerMadeOnFirstUseAndDestroyedOnlyWhenAutomatic)
{
    CVizoVisualManagerBase* vm = VIZOGetVisualManager();
    ASSERT_NE(vm, nullptr);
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
    CVizoVisualManagerBase::DestroyInstance();
    EXPECT_EQ(CVizoVisualManagerBase::GetActive(), nullptr);

    // One the application made itself stays its own.
    CVizoVisualManagerBase own;
    EXPECT_EQ(CVizoVisualManagerBase::GetActive(), &own);
    CVizoVisualManagerBase::DestroyInstance();
    EXPECT_EQ(CVizoVisualManagerBase::GetActive(), nullptr);
}

// A theme class as the theming subsystem would derive it.
class CTestTheme : public CVizoVisualManagerBase {
    DECLARE_DYNCREATE(CTestTheme)
public:
    void OnUpdateSystemColors() override { ++s_updates; }
    BOOL IsFrameShadowEnabled() override { return TRUE; }
    static int s_updates;
};
IMPLEMENT_DYNCREATE(CTestTheme, CVizoVisualManagerBase)
int CTestTheme::s_updates = 0;

TEST_F(GlobalDataTest, RecordedManagerClass)
{
    static int changed = 0;
    changed = 0;
    CVizoVisualManagerBase::HOOKS hooks;
    hooks.pfnAfterClassChanged = [] { ++changed; };
    CVizoVisualManagerBase::RegisterHooks(hooks);

    CVizoVisualManagerBase* first = VIZOGetVisualManager();
    ASSERT_NE(first, nullptr);
    CVizoVisualManagerBase::SetActiveManagerClass(RUNTIME_CLASS(CTestTheme));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(CVizoVisualManagerBase::GetActive(), nullptr); // the old one is gone
    CTestTheme::s_updates = 0;
    CVizoVisualManagerBase* vm = VIZOGetVisualManager();
    EXPECT_NE(dynamic_cast<CTestTheme*>(vm), nullptr);
    EXPECT_EQ(CTestTheme::s_updates, 1);
    EXPECT_TRUE(vm->IsFrameShadowEnabled());

    // A class not derived from the manager is ignored.
    CVizoVisualManagerBase::SetActiveManagerClass(RUNTIME_CLASS(CObject));
    EXPECT_EQ(CVizoVisualManagerBase::GetActiveManagerClass(), RUNTIME_CLASS(CTestTheme));
    EXPECT_EQ(changed, 1);

    CVizoVisualManagerBase::SetActiveManagerClass(nullptr);
    CVizoVisualManagerBase::RegisterHooks(CVizoVisualManagerBase::HOOKS{});
}

} // namespace
