// The Scenic look: finding and reading its style, the image-free Windows 8
// colours, and drawing from the style's images.
#include "VizoVmCanvas.h"
#include "../../support/FakeUxTheme.h"
#include "../../support/VizoVmFixture.h"

#include "VizoDrawManager.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonElements.h"
#include "VizoRibbonLaunchButton.h"
#include "VizoRibbonBackstageViewPanel.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonTab.h"
#include "VizoCaptionBar.h"
#include "VizoPopupMenu.h"
#include "VizoTabWnd.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManagerScenic.h"

#include "WinApp.h"

#include <climits>

namespace {

// The palette fields the look reads and writes, without a downcast.
struct ScenicAccess : CVizoVisualManagerScenic {
    using CVizoVisualManagerScenic::m_highlightBorderColor;
    using CVizoVisualManagerScenic::m_highlightCheckedColor;
    using CVizoVisualManagerScenic::m_highlightColor;
    using CVizoVisualManagerScenic::m_highlightPressedColor;
    using CVizoVisualManagerScenic::m_menuBackColor;
    using CVizoVisualManagerScenic::m_menuBorderColor;
    using CVizoVisualManagerScenic::m_nPopupMenuBorderSize;
    using CVizoVisualManagerScenic::m_pressedBorderColor;
    using CVizoVisualManagerScenic::m_scrollButtonFaceColor;
    using CVizoVisualManagerScenic::m_gripperColor;
};

// A snapshot of the palette: three colours from the global record and five from the look itself.
// The defaulted comparison covers all eight, so one EXPECT_EQ tells whether two ways of reaching a
// style end in the same colours.
struct Colours {
    // Now() fills these by position, so the two lists must keep the same order. All of them are
    // COLORREF, and the compiler would not notice a swap.
    COLORREF barFace, barShadow, barText, highlight, pressed, checked, border, menuBack;
    bool operator==(const Colours&) const = default;
};

class VizoVmScenicTest : public VizoVmTest {
protected:
    // The style number is read through a static function and so is not tied to one manager object.
    // It is put back to 0, follow the system, so that the next test does not start from the number
    // this one chose. The reset goes through the active look and therefore comes before the base
    // class teardown.
    void TearDown() override
    {
        if (Scenic() != nullptr)
            Scenic()->SetStyle(0);
        VizoVmTest::TearDown();
    }

    // Gives null when there is no active manager or when it is of another class. The runtime class
    // is tested before the cast, and the tests assert on the result before using it.
    static ScenicAccess* Scenic()
    {
        CVizoVisualManager* p = CVizoVisualManager::GetActive();
        return p != nullptr && p->IsKindOf(RUNTIME_CLASS(CVizoVisualManagerScenic)) ? static_cast<ScenicAccess*>(p)
                                                                                    : nullptr;
    }

    // Makes the look active first and then sets the style on the object that is now active. Tests
    // call it again after changing the Windows version and must take the new return value, since
    // the earlier pointer may no longer be the active look.
    static ScenicAccess* UseScenic(int nStyle)
    {
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerScenic));
        ScenicAccess* p = Scenic();
        if (p != nullptr)
            p->SetStyle(nStyle);
        return p;
    }

    static Colours Now(ScenicAccess* p)
    {
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        return {gd.m_clrBarFace,           gd.m_clrBarShadow,          gd.m_clrBarText,
                p->m_highlightColor,       p->m_highlightPressedColor, p->m_highlightCheckedColor,
                p->m_highlightBorderColor, p->m_menuBackColor};
    }
};

} // namespace

// Checks values that come out of the style document against fixed numbers, then values worked out
// from them, then the images. The fixed numbers belong to the shipped style, so a change to that
// document has to be matched here.
TEST_F(VizoVmScenicTest, StyleOneReadsTheDocumentFromTheToolkitModule)
{
    // Loading needs resources from the toolkit's module. The handle is noted beforehand to show
    // that the search leaves the process-wide resource handle as it found it.
    const HINSTANCE before = AfxGetResourceHandle();
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->IsStyleLoaded());
    EXPECT_EQ(AfxGetResourceHandle(), before);
    EXPECT_EQ(p->GetStyleResourceName(), CString(L"SCENIC_IDX_ZUZ_STYLE"));
    EXPECT_EQ(p->MakeResourceID(L"MENU_ITEM_BACK"), CString(L"SCENIC_MENU_ITEM_BACK"));
    EXPECT_EQ(p->GetStyleDllName(), CString(L"VIZOStyleScenic3051.dll"));

    const CVizoGlobalData& gd = VIZOGetGlobalData();
    EXPECT_EQ(gd.m_clrBarText, RGB(30, 57, 91));
    EXPECT_EQ(gd.m_clrBarFace, RGB(223, 233, 245));
    EXPECT_EQ(p->m_highlightColor, RGB(255, 206, 105));
    EXPECT_EQ(p->m_highlightPressedColor, RGB(255, 196, 93));
    EXPECT_EQ(p->m_highlightCheckedColor, RGB(255, 224, 130));
    EXPECT_EQ(p->m_pressedBorderColor, RGB(242, 149, 54));
    EXPECT_EQ(p->m_menuBorderColor, RGB(132, 146, 166));
    EXPECT_EQ(p->m_highlightBorderColor, RGB(255, 183, 0));
    EXPECT_EQ(p->m_nPopupMenuBorderSize, 2);
    // Scaled from the bar face just checked. The expected value goes through the same helper as
    // other shades, so only the percentage and the base colour are fixed here, not the rounding.
    EXPECT_EQ(p->m_scrollButtonFaceColor, CVizoDrawManager::ScaleColorPercent(gd.m_clrBarFace, 91));
    EXPECT_EQ(p->m_gripperColor, CVizoDrawManager::ScaleColorPercent(gd.m_clrBarShadow, 110));
    // Key tips take the tooltip's text colour; disabled, its blend with the bar window.
    EXPECT_EQ(p->m_keyTipTextColor, RGB(74, 76, 79));
    // An even mix of the two colours, so disabled key tips change whenever the bar window colour
    // does.
    EXPECT_EQ(p->m_keyTipTextDisabledColor, CVizoDrawManager::BlendColors(RGB(74, 76, 79), gd.m_clrBarWindow, 50));
    // Images, with their frames.
    EXPECT_EQ(CVizoBitmapCache::GetRendererImageCount(p->m_checkBoxRenderer), 12);
    // Frames come in sets of four: normal, hot, pressed and disabled. Two radio states make 8, and
    // the three check box states above make 12.
    EXPECT_EQ(CVizoBitmapCache::GetRendererImageCount(p->m_radioButtonRenderer), 8);
    EXPECT_EQ(CVizoBitmapCache::GetRendererImageCount(p->m_categoryTab), 3);
    // The number of icons matters beyond this check, because it decides which icon a disabled
    // launcher shows.
    EXPECT_EQ(p->m_launchIcon.GetCount(), 4);
    // The parts of a context set load independently. A missing panel image leaves that part
    // invalid and does not stop the tab image of the same set, so drawing code has to ask each
    // part whether it is valid.
    EXPECT_TRUE(p->m_contextSets[6].categoryTab.IsValid());
    EXPECT_FALSE(p->m_contextSets[6].panel.IsValid());  // no shipped image
    EXPECT_EQ(p->GetCheckBoxSize(), CSize(15, 15));
}

TEST_F(VizoVmScenicTest, LoadingAgainGivesTheSameAndTheSameModuleDoesNotReload)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    const Colours once = Now(p);
    // Reloads twice because several colours are derived from others. If a reload started from
    // already derived values, the snapshot would drift a little further each time.
    p->OnUpdateSystemColors();
    p->OnUpdateSystemColors();
    EXPECT_EQ(Now(p), once);
    ASSERT_TRUE(p->IsStyleLoaded());

    // A marker colour that a reload would overwrite. It survives the next call, which shows that
    // passing the module already in use returns without reading the style again.
    p->m_menuTextColor = RGB(1, 2, 3);
    p->SetResourceHandle(p->GetStyleModule());
    EXPECT_EQ(p->m_menuTextColor, RGB(1, 2, 3));
}

TEST_F(VizoVmScenicTest, DocumentsOfAnotherVersionOrWithoutStyleAreNotRead)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    // In turn: a version that is not accepted, no version at all, an empty root and an empty text.
    // The first two carry a border colour that would show up if the menu section were read before
    // the version was judged.
    const LPCTSTR docs[] = {
        L"<STYLE><VERSION><NUMBER>2010</NUMBER></VERSION><MENU><Border>1, 2, 3</Border></MENU></STYLE>",
        L"<STYLE><MENU><Border>1, 2, 3</Border></MENU></STYLE>",
        L"<STYLE></STYLE>",
        L"",
    };
    for (LPCTSTR doc : docs) {
        // Drops the loaded style first, so that what is checked afterwards is the outcome of this
        // document and not a leftover from the shipped one or from the previous round.
        p->CleanStyle();
        EXPECT_FALSE(p->ReadStyleDocument(doc)) << doc;
        EXPECT_FALSE(p->IsStyleLoaded()) << doc;
        EXPECT_FALSE(p->IsScenicActive()) << doc;
        EXPECT_NE(p->m_menuBorderColor, RGB(1, 2, 3)) << doc;
    }
}

TEST_F(VizoVmScenicTest, StyleFollowsTheSystemAndOddNumbersDrawUnloaded)
{
    ScenicAccess* p = UseScenic(0);
    ASSERT_NE(p, nullptr);
    // Style 0 was asked for but 2 comes back: 0 is a request to choose by Windows version, and
    // GetStyle returns the choice.
    EXPECT_EQ(CVizoVisualManagerScenic::GetStyle(), 2);  // the Windows 10 profile
    EXPECT_FALSE(p->IsStyleLoaded());
    // Unknown numbers are kept and returned as given, not clamped or replaced, but leave the look
    // inactive. INT_MAX and -1 cover the ends where a lookup by number could run out of range.
    for (int n : {-1, 3, INT_MAX}) {
        p->SetStyle(n);
        EXPECT_EQ(CVizoVisualManagerScenic::GetStyle(), n);
        EXPECT_FALSE(p->IsScenicActive()) << n;
    }
    p->SetStyle(0);
    // Version 6.1 is Windows 7. The style has gone back to 0 just before, so the next activation
    // chooses again and this time arrives at the image style.
    UseWindowsVersion(6, 1, 7601);
    p = UseScenic(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(CVizoVisualManagerScenic::GetStyle(), 1);
    EXPECT_TRUE(p->IsStyleLoaded());
}

// The flat look lightens the system's colours; it must start from them each
// time, not from what an earlier style left in the global record.
TEST_F(VizoVmScenicTest, StyleTwoGivesTheSameColoursHoweverReached)
{
    ScenicAccess* p = UseScenic(2);
    ASSERT_NE(p, nullptr);
    // The reference snapshot, taken on first arrival at the flat style. Every later route has to
    // end in exactly these eight colours.
    const Colours flat = Now(p);
    // Worked out from the system colour itself and not from the global record, because the record
    // already holds the lightened value.
    EXPECT_EQ(flat.barFace, CVizoDrawManager::ColorMakeLighter(::GetSysColor(COLOR_BTNFACE), 0.03));
    EXPECT_EQ(flat.menuBack, VIZOGetGlobalData().m_clrBarHilite);

    p->SetStyle(2);
    EXPECT_EQ(Now(p), flat);  // not lightened twice
    // The image style writes its own bar colours into the global record. Going through it and back
    // shows that the flat style reads the system colours again and also drops the loaded images.
    p->SetStyle(1);
    ASSERT_TRUE(p->IsStyleLoaded());
    p->SetStyle(2);
    EXPECT_EQ(Now(p), flat);  // not tinted with the image style's blue
    EXPECT_FALSE(p->IsStyleLoaded());
}

// Without its images the flat style highlights a menu item's label only
// (the image column takes its own frame), as the Office XP look it borrows
// the highlight from; with them the whole row. No Scenic style gives docking
// panes the window-position button: only the VS2005 family does.
TEST_F(VizoVmScenicTest, MenuHighlightReachAndPaneMenuButtonByStyle)
{
    // The flat style comes first, so the second round also covers the step from no images to
    // loaded images.
    for (int style : {2, 1}) {
        SCOPED_TRACE(style);
        ScenicAccess* p = UseScenic(style);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->IsHighlightWholeMenuItem(), style == 1);
        EXPECT_FALSE(p->m_bCaptionMenuButton);
    }
}

TEST_F(VizoVmScenicTest, StyleTwoTooltipsAndPanelCaptions)
{
    ScenicAccess* p = UseScenic(2);
    ASSERT_NE(p, nullptr);
    CVizoToolTipParams params;
    // An arbitrary number that the look has no say in. It must come back unchanged, which shows
    // that the method fills in selected fields and does not reset the whole structure.
    params.m_nMaxDescrWidth = 77;
    ASSERT_TRUE(p->GetToolTipParams(params, nullptr));
    EXPECT_EQ(params.m_clrFill, RGB(255, 255, 255));
    EXPECT_EQ(params.m_clrFillGradient, p->m_highlightColor);
    EXPECT_TRUE(params.m_bBoldLabel);
    EXPECT_TRUE(params.m_bRoundedCorners);
    EXPECT_FALSE(params.m_bDrawSeparator);
    EXPECT_EQ(params.m_nMaxDescrWidth, 77);
    // The null device context and panel are accepted because the flat style paints nothing here
    // and only returns the caption's text colour.
    EXPECT_EQ(p->OnFillRibbonPanelCaption(nullptr, nullptr, CRect()), RGB(90, 90, 90));
    UseWindowsVersion(6, 1, 7601);
    // The grey depends on the Windows version, so the look is activated again after the version
    // has changed.
    p = UseScenic(2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->OnFillRibbonPanelCaption(nullptr, nullptr, CRect()), RGB(146, 146, 146));
}

TEST_F(VizoVmScenicTest, CheckBoxesAndRadioButtonsPickTheirFrame)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    struct Case {
        int state;
        BOOL hot, pressed, enabled;
        // The frame is four times the state, plus 0 for normal, 1 for hot, 2 for pressed or 3 for
        // disabled. State 1 hot and pressed gives 4 + 2 = 6, and state 2 disabled gives 8 + 3 =
        // 11. Pressed counts only while hot, so state 1 pressed but not hot is 4, and disabled
        // beats both, so the last row is 3.
        UINT frame;
    } cases[] = {{0, FALSE, FALSE, TRUE, 0}, {1, TRUE, FALSE, TRUE, 5},  {1, TRUE, TRUE, TRUE, 6},
                 {2, FALSE, FALSE, FALSE, 11}, {1, FALSE, TRUE, TRUE, 4}, {0, TRUE, TRUE, FALSE, 3}};
    const CRect rect(0, 0, 20, 20);
    for (const Case& c : cases) {
        CVmCanvas drawn(20, 20), expected(20, 20);
        p->OnDrawCheckBox(drawn.DC(), rect, c.state, c.hot, c.pressed, c.enabled);
        p->m_checkBoxRenderer.FillInteriorAligned(expected.DC(), rect, 1, 1, c.frame, 255);
        EXPECT_TRUE(drawn.SameAs(expected)) << c.frame;
        // The canvas has 400 pixels. Without this check two empty canvases would match and a frame
        // that draws nothing would pass.
        EXPECT_LT(drawn.Count(kBack), 400) << c.frame;
    }
    CVmCanvas drawn(20, 20), expected(20, 20);
    p->OnDrawRadioButton(drawn.DC(), rect, TRUE, TRUE, FALSE, TRUE);
    // The same numbering as for check boxes: a selected button starts at 4 and hot adds 1.
    p->m_radioButtonRenderer.FillInteriorAligned(expected.DC(), rect, 1, 1, 5, 255);
    EXPECT_TRUE(drawn.SameAs(expected));
}

TEST_F(VizoVmScenicTest, CaptionButtonsWithoutTheWindowThemeAreClassic)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    struct Case {
        UINT cmd;
        int state;
        BOOL active, enabled;
        // State 2 adds 0x1000 and state 1 adds 0x200, while an inactive frame or a disabled button
        // adds 0x100. The expected picture is drawn by Windows itself with these flags.
        UINT flags;
    } cases[] = {
        {0xF060, 0, TRUE, TRUE, DFCS_CAPTIONCLOSE},
        {0xF020, 2, TRUE, TRUE, DFCS_CAPTIONMIN | 0x1000},
        {0xF030, 1, TRUE, TRUE, DFCS_CAPTIONMAX | 0x200},
        {0xF120, 0, FALSE, TRUE, DFCS_CAPTIONRESTORE | 0x100},
        {0xF180, 0, TRUE, FALSE, DFCS_CAPTIONHELP | 0x100},
    };
    const CRect rect(2, 2, 24, 22);
    for (const Case& c : cases) {
        CVmCanvas drawn(26, 24), expected(26, 24);
        p->DrawFrameCaptionButton(drawn.DC(), rect, c.cmd, c.state, FALSE, c.active, FALSE, c.enabled);
        // DrawFrameControl takes a pointer to a RECT it may write to, so it gets a copy and the
        // shared rectangle stays constant.
        RECT r = rect;
        ::DrawFrameControl(expected.DC()->GetSafeHdc(), &r, DFC_CAPTION, c.flags);
        EXPECT_TRUE(drawn.SameAs(expected)) << std::hex << c.cmd;
    }
    CVmCanvas none(26, 24);
    // A command without a caption button must leave the canvas alone and not fall back to one of
    // the five pictures above.
    p->DrawFrameCaptionButton(none.DC(), rect, 0xF010, 0, FALSE, TRUE, FALSE, TRUE);
    EXPECT_EQ(none.Count(kBack), 26 * 24);
}

TEST_F(VizoVmScenicTest, CaptionButtonsWithTheWindowThemeTakeItsParts)
{
    CFakeUxTheme fake;
    // The fake theme is registered before the look is built, so that the look finds it when it
    // asks for its themes.
    fake.Register();
    Rebuild();
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    struct Case {
        UINT cmd;
        int state;
        BOOL small, active, mdi, enabled;
        // States 0, 2 and 1 become theme states 1, 2 and 3, and a disabled button is 4. An
        // inactive frame gives 5, but 4 for an MDI child. The part depends on the command and on
        // the small and MDI flags: close is 18, or 19 when small and 20 on an MDI child.
        int part, themeState;
    } cases[] = {
        {0xF060, 0, FALSE, TRUE, FALSE, TRUE, 18, 1},  {0xF060, 0, TRUE, TRUE, FALSE, TRUE, 19, 1},
        {0xF060, 2, FALSE, TRUE, TRUE, TRUE, 20, 2},   {0xF020, 0, FALSE, FALSE, FALSE, TRUE, 15, 5},
        {0xF020, 1, FALSE, TRUE, TRUE, TRUE, 16, 3},   {0xF030, 0, FALSE, TRUE, FALSE, FALSE, 17, 4},
        {0xF120, 0, FALSE, TRUE, FALSE, TRUE, 21, 1},  {0xF120, 0, FALSE, TRUE, TRUE, TRUE, 22, 1},
        {0xF180, 0, FALSE, TRUE, FALSE, TRUE, 23, 1},  {0xF180, 0, FALSE, FALSE, TRUE, TRUE, 24, 4},
    };
    CVmCanvas canvas(30, 30);
    for (const Case& c : cases) {
        // Clears the record for each row, so that the single call checked below belongs to this
        // row.
        fake.calls.clear();
        p->DrawFrameCaptionButton(canvas.DC(), CRect(0, 0, 20, 20), c.cmd, c.state, c.small, c.active, c.mdi,
                                  c.enabled);
        // An assertion and not an expectation, because the next lines read the first entry and
        // there may be none.
        ASSERT_EQ(fake.calls.size(), 1u) << std::hex << c.cmd;
        EXPECT_EQ(fake.calls[0].cls, L"WINDOW");
        EXPECT_EQ(fake.calls[0].part, c.part);
        EXPECT_EQ(fake.calls[0].state, c.themeState);
    }
    // No part: maximise on MDI or small, minimise and help small, other commands.
    fake.calls.clear();
    p->DrawFrameCaptionButton(canvas.DC(), CRect(0, 0, 20, 20), 0xF030, 0, FALSE, TRUE, TRUE, TRUE);
    p->DrawFrameCaptionButton(canvas.DC(), CRect(0, 0, 20, 20), 0xF020, 0, TRUE, TRUE, FALSE, TRUE);
    p->DrawFrameCaptionButton(canvas.DC(), CRect(0, 0, 20, 20), 0xF010, 0, FALSE, TRUE, FALSE, TRUE);
    EXPECT_TRUE(fake.calls.empty());
    // With the WINDOW theme, GLOBALS' colours other than BarText and TOOLTIP are skipped.
    EXPECT_NE(VIZOGetGlobalData().m_clrBarFace, RGB(223, 233, 245));
    // The look was built on the fake theme, so it is destroyed while the fake is still registered.
    CVizoVisualManager::DestroyActive(FALSE);
    fake.Unregister();
}

TEST_F(VizoVmScenicTest, TabSeparatorTakesTheRibbonsOpacity)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    CVizoRibbonBar bar;
    CVizoRibbonTab tab;
    tab.m_pRibbonBar = &bar;
    // The tab ends at x 40 and the separator occupies the one column after it, 40 to 41. The
    // canvas is wider than the tab so that this column is on it.
    tab.m_rect = CRect(0, 0, 40, 23);
    for (int opacity : {0, 50, 100}) {
        // The percentage is turned into an alpha value with whole numbers: 50 gives 50 * 255 / 100
        // = 127 and 100 gives 255. At 0 nothing is drawn, so the expected canvas stays blank.
        bar.m_nTabSeparatorOpacity = opacity;
        CVmCanvas drawn(50, 24), expected(50, 24);
        p->OnDrawRibbonCategoryTab(drawn.DC(), &tab, FALSE);
        if (opacity > 0)
            p->m_categoryTabSeparator.Draw(expected.DC(), CRect(40, 0, 41, 23), 0,
                                           static_cast<BYTE>(opacity * 255 / 100));
        EXPECT_TRUE(drawn.SameAs(expected)) << opacity;
    }
    bar.m_nTabSeparatorOpacity = 50;
    CVmCanvas half(50, 24), full(50, 24);
    p->m_categoryTabSeparator.Draw(full.DC(), CRect(40, 0, 41, 23), 0, 255);
    p->OnDrawRibbonCategoryTab(half.DC(), &tab, FALSE);
    // Guards the comparison in the loop: if drawing ignored the alpha value, the rows at 50 and
    // 100 would look the same and both would still match.
    EXPECT_FALSE(half.SameAs(full));  // 127, not opaque
}

TEST_F(VizoVmScenicTest, LauncherDisabledImageDependsOnTheIconCount)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    CVizoRibbonLaunchButton button;
    button.m_rect = CRect(0, 0, 16, 15);
    button.m_bIsDisabled = TRUE;
    // Builds the expected launcher from its two layers, the disabled background frame 3 and then
    // the given icon. Both go into a rectangle one pixel smaller each way than the 16 by 15
    // button.
    const auto drawnMatches = [&](int image) {
        CVmCanvas drawn(16, 15), expected(16, 15);
        p->OnDrawRibbonLaunchButton(drawn.DC(), &button, nullptr);
        p->m_launchButton.Draw(expected.DC(), CRect(0, 0, 15, 14), 3, 255);
        p->m_launchIcon.DrawEx(expected.DC(), CRect(0, 0, 15, 14), image, CVizoToolBarImages::ImageAlignHorzCenter,
                               CVizoToolBarImages::ImageAlignVertCenter);
        return drawn.SameAs(expected);
    };
    ASSERT_EQ(p->m_launchIcon.GetCount(), 4);
    EXPECT_TRUE(drawnMatches(3));
    // Icon 3 matching is only meaningful if another icon would not, so the first one is shown to
    // give a different picture.
    EXPECT_FALSE(drawnMatches(0));
    // Three icons: the disabled launcher takes the first.
    p->m_launchIcon.SetImageSize(CSize(10, 8), TRUE);
    ASSERT_EQ(p->m_launchIcon.GetCount(), 3);
    // Without its background images the launcher is just the icon, so the comparison below depends
    // on the choice of icon alone.
    p->m_launchButton.CleanUp();
    CVmCanvas drawn(16, 15), expected(16, 15);
    p->OnDrawRibbonLaunchButton(drawn.DC(), &button, nullptr);
    p->m_launchIcon.DrawEx(expected.DC(), CRect(0, 0, 15, 14), 0, CVizoToolBarImages::ImageAlignHorzCenter,
                           CVizoToolBarImages::ImageAlignVertCenter);
    EXPECT_TRUE(drawn.SameAs(expected));
}

TEST_F(VizoVmScenicTest, GroupedSplitButtonsTakeTheirPartsByPlace)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    CVizoRibbonButtonsGroup group;
    struct Case {
        int position;  // 1 single, 2 first, 3 last, 4 middle
        int command, menu;  // F_C 0, F_M 1, M_C 2, M_M 3, L_C 4, L_M 5
    } cases[] = {{1, 0, 5}, {2, 0, 1}, {3, 4, 5}, {4, 2, 3}};
    // A split button is drawn from two of six images, one for the command and one for the menu,
    // picked by its place in the group. Each drawing leaves an entry in that image's cache, so the
    // caches show which images were used. They are emptied first because an entry from an earlier
    // position would count as well.
    for (const Case& c : cases) {
        for (CVizoBitmapCache& cache : p->m_caches)
            cache.Clear();
        CVizoRibbonButton button;
        button.m_rect = CRect(0, 0, 34, 22);
        button.m_rectMenu = CRect(22, 0, 34, 22);
        button.m_nGroupPosition = c.position;
        button.m_pParentGroup = &group;
        button.m_bIsHighlighted = TRUE;
        CVmCanvas canvas(34, 22);
        p->OnFillRibbonButton(canvas.DC(), &button);
        for (int part = 0; part < 6; ++part) {
            // All six caches are looked at, not just the two expected. For a middle button,
            // position 4, parts 2 and 3 must hold one entry and parts 0, 1, 4 and 5 none.
            const bool used = part == c.command || part == c.menu;
            EXPECT_EQ(p->m_caches[CVizoVisualManagerScenic::CacheGroupMenuButtons + part].GetCount(), used ? 1 : 0)
                << c.position << " part " << part;
        }
    }
}

// The group paints itself through the look, which must see which group it
// is: only the quick access toolbar above the ribbon and outside the caption
// gets the strip.
TEST_F(VizoVmScenicTest, OnlyTheQuickAccessToolbarOnTopOutsideTheCaptionHasABackground)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    // Our style ships no toolbar strip: lend it the toolbar menu's border.
    ASSERT_FALSE(p->m_quickAccessBack.IsValid());
    ASSERT_TRUE(p->m_quickAccessBack.Create(p->m_qatBorder.GetParams()));
    const CRect rect(2, 1, 62, 23);
    CVmCanvas blank(64, 24), strip(64, 24);
    p->m_quickAccessBack.Draw(strip.DC(), rect, 0, 255);
    // The two reference pictures must differ, or the cases below could not tell a drawn strip from
    // an empty background.
    ASSERT_FALSE(strip.SameAs(blank));
    struct Case {
        const char* name;
        bool qat, hasBar, onTop, inCaption, drawn;
    } cases[] = {
        {"on top", true, true, true, false, true},      {"below the ribbon", true, true, false, false, false},
        {"in the caption", true, true, true, true, false}, {"no ribbon bar", true, false, true, false, false},
        {"another group", false, true, true, false, false},
    };
    for (const Case& c : cases) {
        CVizoRibbonBar bar;
        bar.SetQuickAccessToolbarOnTop(c.onTop);
        bar.m_bQATInCaption = c.inCaption;
        CVizoRibbonQuickAccessToolbar qat;
        CVizoRibbonButtonsGroup plain;
        // The group is drawn through a base class reference, the way a ribbon would hold it, so
        // the look has to find out for itself whether it is the quick access toolbar.
        CVizoRibbonButtonsGroup& group = c.qat ? qat : plain;
        // Without a bar the look cannot ask about position or caption, and the null pointer has to
        // lead to no strip.
        group.m_pRibbonBar = c.hasBar ? &bar : nullptr;
        group.m_rect = rect;
        CVmCanvas drawn(64, 24);
        group.OnDraw(drawn.DC());
        EXPECT_TRUE(drawn.SameAs(c.drawn ? strip : blank)) << c.name;
        // The returned colour is -1 whether or not a strip is drawn. This call draws on the same
        // canvas again, so it comes after the picture has been compared.
        EXPECT_EQ(p->OnDrawRibbonButtonsGroup(drawn.DC(), &group, rect), static_cast<COLORREF>(-1)) << c.name;
    }
    // Without the strip the toolbar falls back to the visual-styles look: nothing.
    p->m_quickAccessBack.CleanUp();
    CVizoRibbonBar bar;
    CVizoRibbonQuickAccessToolbar qat;
    qat.m_pRibbonBar = &bar;
    qat.m_rect = rect;
    CVmCanvas drawn(64, 24);
    qat.OnDraw(drawn.DC());
    EXPECT_TRUE(drawn.SameAs(blank));
}

TEST_F(VizoVmScenicTest, BigButtonsOnlyAboveOneAndAHalfSmallHeights)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    // The two heights on either side of the limit. At 33 the button is exactly at one and a half
    // small heights and still counts as small; 34 is the first that takes the big image.
    for (int height : {33, 34}) {
        CVizoRibbonButton button;
        button.m_rect = CRect(0, 0, 42, height);
        button.m_bIsHighlighted = TRUE;
        CVmCanvas drawn(42, 40), expected(42, 40);
        p->OnFillRibbonButton(drawn.DC(), &button);
        // Index 0 is the small button image and index 1 the big one. Both are drawn with frame 0,
        // the highlighted one here.
        p->m_normalButtons[height > 33 ? 1 : 0].Draw(expected.DC(), button.m_rect, 0, 255);
        EXPECT_TRUE(drawn.SameAs(expected)) << height;
    }
}

TEST_F(VizoVmScenicTest, ReloadingKeepsTheGdiObjectsItHad)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    p->OnUpdateSystemColors();
    const DWORD before = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
    for (int i = 0; i < 20; ++i)
        p->OnUpdateSystemColors();
    EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), before);
}

TEST_F(VizoVmScenicTest, ContextMenusTakeTheImageFrameToolbarMenusKeepTheirs)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    const CRect rect(0, 0, 80, 60);
    {
        // A popup without a parent button stands for a context menu. It gets the border image at
        // full opacity.
        CVizoPopupMenu popup;
        CVmCanvas drawn(80, 60), expected(80, 60);
        p->OnDrawMenuBorder(drawn.DC(), &popup, rect);
        p->m_popupBorder.DrawFrame(expected.DC(), rect, 0, 255);
        EXPECT_TRUE(drawn.SameAs(expected));
    }
    // Dropped from a toolbar button: the visual-styles look's frame.
    CWnd bar;
    ASSERT_TRUE(bar.CreateEx(0, nullptr, L"bar", WS_POPUP, 100, 100, 200, 30, nullptr, nullptr));
    CVizoPopupMenu popup;
    CVizoToolbarMenuButton button;
    // The button is linked to a real window by pointer only. The popup is in turn linked to the
    // button, and that chain is what marks it as dropped from a toolbar.
    button.m_pWndParent = &bar;
    popup.m_pParentButton = &button;
    CVmCanvas drawn(80, 60), expected(80, 60), image(80, 60);
    p->OnDrawMenuBorder(drawn.DC(), &popup, rect);
    // The qualified name skips virtual dispatch and runs the visual-styles version on the same
    // object, which gives the expected frame under the same palette.
    p->CVizoWinXPVisualManager::OnDrawMenuBorder(expected.DC(), &popup, rect);
    p->m_popupBorder.DrawFrame(image.DC(), rect, 0, 255);
    EXPECT_TRUE(drawn.SameAs(expected));
    // Shows that the two frames really differ here, so the match above cannot come from both looks
    // drawing the same border.
    EXPECT_FALSE(drawn.SameAs(image));
    bar.DestroyWindow();
}

TEST_F(VizoVmScenicTest, RibbonPopupFramesFollowTheBarsFrameFlags)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_qatBorder.IsValid());
    const int plain = p->GetPopupMenuBorderSize();
    // Both sizes are asked of the look and not typed in, so the cases test which frame is chosen
    // and hold for an image with other side widths.
    const int qatSide = p->m_qatBorder.GetParams().m_rectSides.left;
    const CRect rect(0, 0, 80, 60);
    struct Case {
        BOOL quickAccess, defaultFrame, frameless;
        int border;      // -1: the quick access frame's side
        int frame;       // 0 none, 1 the quick access frame, 2 the plain one
    } cases[] = {
        {TRUE, FALSE, FALSE, -1, 1},
        {TRUE, TRUE, FALSE, plain, 2},   // the plain frame wins over the image
        {FALSE, FALSE, TRUE, 0, 0},      // frameless: nothing at all
        {FALSE, TRUE, TRUE, plain, 2},   // the plain frame wins over frameless
    };
    for (const Case& c : cases) {
        CVizoRibbonPanelMenu menu;
        // The frame flags live on the bar inside the menu, which is returned by reference, so
        // setting them here changes the menu that is drawn below. The default frame flag is
        // stronger than both others, and frameless is next to be honoured when it is absent.
        CVizoRibbonPanelMenuBar& bar = menu.GetRibbonMenuBar();
        bar.SetQuickAccessMenu(c.quickAccess);
        bar.SetDefaultFrame(c.defaultFrame);
        bar.SetFrameless(c.frameless);
        EXPECT_EQ(p->GetRibbonPopupBorderSize(&menu), c.border < 0 ? qatSide : c.border)
            << c.quickAccess << c.defaultFrame << c.frameless;
        CVmCanvas drawn(80, 60), blank(80, 60), qat(80, 60);
        p->OnDrawMenuBorder(drawn.DC(), &menu, rect);
        p->m_qatBorder.DrawFrame(qat.DC(), rect, 0, 255);
        // Two comparisons separate three outcomes: the same as blank is no frame, the same as the
        // image is the quick access frame, and neither means the plain frame was drawn.
        EXPECT_EQ(drawn.SameAs(blank), c.frame == 0) << c.quickAccess << c.defaultFrame << c.frameless;
        EXPECT_EQ(drawn.SameAs(qat), c.frame == 1) << c.quickAccess << c.defaultFrame << c.frameless;
    }
}

TEST_F(VizoVmScenicTest, RibbonPopupPanelMargins)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    CVizoPopupMenu none;
    // A popup that is not a ribbon panel menu has no panel to ask and gets the fallback of 2.
    EXPECT_EQ(p->GetRibbonPopupPanelMargin(&none), 2);
    CVizoRibbonPanel plainPanel;
    CVizoRibbonPanelMenu plain(&plainPanel);
    EXPECT_EQ(p->GetRibbonPopupPanelMargin(&plain), 4);  // not on a Scenic ribbon
    CVizoRibbonBackstageViewPanel backstagePanel;
    CVizoRibbonPanelMenu backstage(&backstagePanel);
    // A backstage panel fills its popup to the edges, where the ordinary panel above keeps 4.
    EXPECT_EQ(p->GetRibbonPopupPanelMargin(&backstage), 0);
    // A panel of a Scenic ribbon brings its own margin (the plain look: 2).
    CVizoRibbonBar bar;
    bar.SetScenicLook(TRUE, FALSE);
    CVizoRibbonCategory category(&bar);
    CVizoRibbonPanel scenicPanel;
    // The panel learns that it is on a Scenic ribbon through its category, which knows the bar.
    // The assertion after this makes sure the chain is complete before the margin is read.
    scenicPanel.SetParentCategory(&category);
    ASSERT_TRUE(scenicPanel.IsScenicLook());
    CVizoRibbonPanelMenu scenic(&scenicPanel);
    EXPECT_EQ(p->GetRibbonPopupPanelMargin(&scenic), 0);
}

namespace {

// A tab window never created: its records and fields set directly.
class CScenicTabs : public CVizoTabWnd {
public:
    // Holds exactly one tab, so the drawing calls below pass index 0. The colour goes straight
    // into the tab's record and the location into its field, which spares the test a real window.
    CScenicTabs(int nStyle, COLORREF own, int location) : CVizoTabWnd(nStyle)
    {
        m_tabs.emplace_back(CString(L"Tab"), -1, nullptr, 1, FALSE);
        m_tabs[0].m_clrTab = own;
        m_location = location;
        m_bVisualManagerStyle = TRUE;
    }
};

// The marker for "no colour". RGB() leaves the top byte of a COLORREF at zero, so no real colour
// can be equal to it.
constexpr COLORREF kNoColorRef = static_cast<COLORREF>(-1);

// Allows each channel to be off by up to 12, because the first and last rows of a gradient come
// close to its end colours without having to hit them. A red of 100 matches 112 but not 113. The
// channels are bytes, widened to int before subtracting, so the difference can be negative.
bool NearRgb(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 12 && std::abs(GetGValue(a) - GetGValue(b)) <= 12 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 12;
}

} // namespace

TEST_F(VizoVmScenicTest, ColouredTabsShadeTowardTheContent)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    // The lighter end is 120 percent of the tab's own colour, so (100, 150, 200) becomes about
    // (120, 180, 240). Each channel moves by 20 or more, which keeps the two ends apart under the
    // tolerance of 12.
    const COLORREF own = RGB(100, 150, 200), light = CVizoDrawManager::ScaleColorPercent(own, 120);
    const COLORREF barWindow = VIZOGetGlobalData().m_clrBarWindow;
    enum Kind { Down, Up, Window, AsXP };
    struct Case {
        const char* name;
        int style;
        COLORREF tab;
        BOOL active;
        int location;
        Kind kind;
    } cases[] = {
        {"on top: own colour at the bottom", 0, own, FALSE, CVizoBaseTabWnd::LOCATION_TOP, Down},
        {"below: own colour at the top", 0, own, TRUE, CVizoBaseTabWnd::LOCATION_BOTTOM, Up},
        {"active in the bar window colour: window", 0, barWindow, TRUE, CVizoBaseTabWnd::LOCATION_TOP, Window},
        {"no colour: XP", 0, static_cast<COLORREF>(-1), TRUE, CVizoBaseTabWnd::LOCATION_TOP, AsXP},
        {"flat: XP", 1, own, FALSE, CVizoBaseTabWnd::LOCATION_TOP, AsXP},
        {"style 8: XP", 8, own, FALSE, CVizoBaseTabWnd::LOCATION_TOP, AsXP},
    };
    for (const Case& c : cases) {
        CScenicTabs tabs(c.style, c.tab, c.location);
        CBrush brush(RGB(90, 0, 90));
        const CRect rect(0, 0, 30, 20);
        CVmCanvas drawn(30, 20), xp(30, 20);
        p->OnFillTab(drawn.DC(), rect, &brush, 0, c.active, &tabs);
        // Drawn for every row with the same arguments, though only the rows expected to fall back
        // to the visual-styles look compare against it.
        p->CVizoWinXPVisualManager::OnFillTab(xp.DC(), rect, &brush, 0, c.active, &tabs);
        switch (c.kind) {
        case Down:
            // The rectangle is 20 rows high. For tabs above the content the own colour must be in
            // row 19, next to the content, and the light end in row 0. For tabs below, the two are
            // swapped.
            EXPECT_TRUE(NearRgb(drawn.At(10, 19), own) && NearRgb(drawn.At(10, 0), light)) << c.name;
            break;
        case Up:
            EXPECT_TRUE(NearRgb(drawn.At(10, 0), own) && NearRgb(drawn.At(10, 19), light)) << c.name;
            break;
        // An active tab in the bar window colour is filled flat with the window colour, so one
        // point in the middle is enough.
        case Window: EXPECT_EQ(drawn.At(10, 10), VIZOGetGlobalData().m_clrWindow) << c.name; break;
        case AsXP: EXPECT_TRUE(drawn.SameAs(xp)) << c.name; break;
        }
    }
}

TEST_F(VizoVmScenicTest, MessageBarButtonsAreShadesOfTheBarsColour)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    const COLORREF own = RGB(100, 80, 60);
    // Every shade on the bar is a percentage of its own colour. For (100, 80, 60), 80 percent is
    // about (80, 64, 48) and 200 percent about (200, 160, 120).
    const auto scaled = [&](int percent) { return CVizoDrawManager::ScaleColorPercent(own, percent); };
    CVizoCaptionBar bar;
    bar.m_bIsMessageBarMode = TRUE;
    bar.m_clrBarBackground = own;
    bar.m_clrBarText = RGB(1, 2, 3);
    const CRect button(2, 2, 40, 22), close(50, 2, 70, 22);
    // The bar's close rectangle is what sets the two kinds of button apart: the draw call receives
    // only a rectangle, and the one equal to this is treated as the close button.
    bar.m_rectClose = close;
    struct Case {
        const char* name;
        CRect rect;
        BOOL pressed, hot, disabled;
        // The text colour handed back: the no-colour marker for ordinary states, the bar's own
        // text when disabled, the border shade for an idle close button and 0 for a hot one.
        COLORREF result;
        int topPercent, bottomPercent;  // 0: nothing drawn
    } cases[] = {
        {"idle", button, FALSE, FALSE, FALSE, kNoColorRef, 120, 180},
        {"hot", button, FALSE, TRUE, FALSE, kNoColorRef, 150, 200},
        {"pressed", button, TRUE, TRUE, FALSE, kNoColorRef, 100, 95},
        {"disabled: the bar's text", button, FALSE, FALSE, TRUE, RGB(1, 2, 3), 120, 180},
        {"idle close: nothing, the border colour", close, FALSE, FALSE, FALSE, scaled(80), 0, 0},
        {"hot close: 0", close, FALSE, TRUE, FALSE, 0, 150, 200},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(80, 30), blank(80, 30);
        EXPECT_EQ(p->OnFillCaptionBarButton(canvas.DC(), &bar, c.rect, c.pressed, c.hot, c.disabled), c.result) << c.name;
        if (c.topPercent == 0) {
            EXPECT_TRUE(canvas.SameAs(blank)) << c.name;
            // An idle close button has no fill and no outline, so there are no shades to sample.
            continue;
        }
        const int x = c.rect.CenterPoint().x;
        // Samples one row inside the outline at each end. Most states get lighter downwards, but a
        // pressed button goes from 100 to 95 percent and so darkens slightly.
        EXPECT_TRUE(NearRgb(canvas.At(x, c.rect.top + 1), scaled(c.topPercent))) << c.name;
        EXPECT_TRUE(NearRgb(canvas.At(x, c.rect.bottom - 2), scaled(c.bottomPercent))) << c.name;
        EXPECT_EQ(canvas.At(c.rect.left, c.rect.CenterPoint().y), scaled(80)) << c.name;  // the rounded outline
    }
    // Without a colour of its own: the visual-styles look's button.
    bar.m_clrBarBackground = kNoColorRef;
    CVmCanvas drawn(80, 30), expected(80, 30);
    // Without a bar colour there is nothing to scale, so the call is handed on to the parent look.
    // Both the returned colour and the pixels have to agree with it.
    EXPECT_EQ(p->OnFillCaptionBarButton(drawn.DC(), &bar, button, FALSE, TRUE, FALSE),
              p->CVizoWinXPVisualManager::OnFillCaptionBarButton(expected.DC(), &bar, button, FALSE, TRUE, FALSE));
    EXPECT_TRUE(drawn.SameAs(expected));
}

TEST_F(VizoVmScenicTest, CaptionBarBackgrounds)
{
    ScenicAccess* p = UseScenic(1);
    ASSERT_NE(p, nullptr);
    const COLORREF own = RGB(100, 80, 60);
    const CRect area(0, 0, 60, 24);
    struct Case {
        const char* name;
        COLORREF background;
        BOOL message;
        // What is expected near the bottom, near the top and in the left column. The first two are
        // compared loosely because they lie inside a gradient, the edge exactly because it is a
        // solid line or plain fill.
        COLORREF bottom, top, edge;
    } cases[] = {
        {"own colour: to 150 %, framed at 80 %", own, FALSE, own, CVizoDrawManager::ScaleColorPercent(own, 150),
         CVizoDrawManager::ScaleColorPercent(own, 80)},
        {"message mode: the bar face", kNoColorRef, TRUE, VIZOGetGlobalData().m_clrBarFace,
         VIZOGetGlobalData().m_clrBarFace, VIZOGetGlobalData().m_clrBarFace},
    };
    for (const Case& c : cases) {
        CVizoCaptionBar bar;
        bar.m_clrBarBackground = c.background;
        bar.m_bIsMessageBarMode = c.message;
        CVmCanvas canvas(60, 24);
        // For (100, 80, 60) the fill rises from that colour at the bottom to about (150, 120, 90)
        // at the top, inside a frame of about (80, 64, 48). In message mode without a colour the
        // whole area, edges included, is the bar face with no frame.
        p->OnFillBarBackground(canvas.DC(), &bar, area, CRect(), FALSE);
        EXPECT_TRUE(NearRgb(canvas.At(30, 22), c.bottom)) << c.name;
        EXPECT_TRUE(NearRgb(canvas.At(30, 1), c.top)) << c.name;
        EXPECT_EQ(canvas.At(0, 12), c.edge) << c.name;
    }
    // Neither: the bar gradient's dark end up to white.
    CVizoCaptionBar plain;
    CVmCanvas canvas(60, 24), expected(60, 24);
    p->OnFillBarBackground(canvas.DC(), &plain, area, CRect(), FALSE);
    // The expected picture uses the look's own dark gradient colour and the same fill routine, so
    // the whole canvas can be compared exactly, without the tolerance used above.
    CVizoDrawManager(*expected.DC()).FillGradient(area, p->m_barGradientDark, RGB(255, 255, 255), TRUE);
    EXPECT_TRUE(canvas.SameAs(expected));
}
