// The Office 2010 look: its style and module, the load of its documents and
// what it reads beyond the 2007 reader, the fixed answers, the ribbon frame
// and application button in the main-button colour, the grid record and the
// backstage separators; and the shipped styles' strips.
#include "ThemeFixture.h"

#include "VizoVmCanvas.h"

#include "VizoButton.h"
#include "VizoCaptionBar.h"
#include "VizoClassicThemeStyles.h"
#include "VizoColorSets.h"
#include "VizoGlobalData.h"
#include "VizoGridColorData.h"
#include "VizoGridCtrl.h"
#include "VizoListBox.h"
#include "VizoPlannerView.h"
#include "VizoPopupMenuBar.h"
#include "VizoToolBar.h"
#include "VizoOutlookBarToolBar.h"
#include "VizoRibbonBackstageView.h"
#include "VizoRibbonBackstageViewItemForm.h"
#include "VizoRibbonBackstageViewPanel.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoStatic.h"
#include "VizoToolbarButton.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonTab.h"
#include "VizoTagManager.h"
#include "VizoVisualManager2010.h"
#include "VizoVisualManagerVS2010.h"

#include <climits>
#include <cstdlib>
#include <string>

namespace {

// Brackets each test with CleanUpStyleResource, because the style number, the resource module and
// the image prefix are static: they belong to the class, not to a manager, and a style chosen in
// one test would otherwise be the starting style of the next. The two helpers below give a test
// either a manager with a shipped style or a manager that has read a document written in the test.
class Office2010Test : public VizoThemeTest {
protected:
    void SetUp() override
    {
        VizoThemeTest::SetUp();
        // Runs after the base set-up, so a test starts at style 1, with a null module handle and
        // an empty prefix.
        CVizoVisualManager2010::CleanUpStyleResource();
    }
    void TearDown() override
    {
        // The manager goes first, then the static style, then the base fixture, the reverse of
        // SetUp. Destroying the manager drops the module but keeps the style number, so the
        // clean-up is still needed to bring the style back to 1.
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager2010::CleanUpStyleResource();
        VizoThemeTest::TearDown();
    }

    // Stores the style before the 2010 class is made active, because the load reads the stored
    // number. It can be called again within a test to change the style of a live manager. The
    // result of SetStyle is not looked at here, so callers test the returned pointer for null and,
    // where it matters, IsLoaded.
    static CVizoVisualManager2010* Use2010(int nStyle)
    {
        CVizoVisualManager2010::SetStyle(nStyle);
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2010));
        return CVizoVisualManager2010::Active2010();
    }

    // Feeds a document straight to the reader, without resources. CleanStyle first drops what the
    // shipped style had set, so a value found afterwards comes from strStyle or is the cleaned
    // default. The result is that of ParseStyleXML: FALSE when the document is not numbered 2010.
    static BOOL Parse(CVizoVisualManager2010* p, const CString& strStyle)
    {
        p->CleanStyle();
        // A known type before reading: a refused document must leave this 30 in place, while an
        // accepted one overwrites it.
        p->m_nType = 30;
        CVizoTagManager tm(strStyle);
        return p->ParseStyleXML(tm);
    }
};

// The main button with its rectangle and states set by hand.
struct Main2010Button : CVizoRibbonMainButton {
    // Writes the members directly, so the button needs no ribbon bar, layout or mouse. Only the
    // hot and disabled states can be chosen; dropped, pressed and focused stay as the base
    // constructor leaves them.
    Main2010Button(const CRect& rect, BOOL bHot = FALSE, BOOL bDisabled = FALSE)
    {
        m_rect = rect;
        m_bIsHighlighted = bHot;
        m_bIsDisabled = bDisabled;
    }
};

// Goes in front of each hand-written document that is to be accepted, since the reader refuses one
// without the number 2010. TYPE 30 is the type of the shipped styles.
const CString kVersion2010 = L"<VERSION><NUMBER>2010</NUMBER><TYPE>30</TYPE></VERSION>";

} // namespace

// ---------------------------------------------------------------- styles and loading

TEST_F(Office2010Test, SilverAtStartAndAfterTheCleanUp)
{
    // Styles 0 to 2 have their own document names; numbers on either side of that range, here 3
    // and -1, get the name without a colour.
    const struct {
        int style;
        const wchar_t* name;
    } names[] = {{0, L"BLUE_IDX_ZUZ_OFFICE2010_STYLE"},
                 {1, L"SILVER_IDX_ZUZ_OFFICE2010_STYLE"},
                 {2, L"BLACK_IDX_ZUZ_OFFICE2010_STYLE"},
                 {3, L"IDX_ZUZ_OFFICE2010_STYLE"},
                 {-1, L"IDX_ZUZ_OFFICE2010_STYLE"}};
    for (const auto& c : names)
        EXPECT_EQ(std::wstring(CVizoVisualManager2010::GetStyleResourceID(c.style)), c.name) << c.style;
    // Still the starting style: asking for the names of other styles above has not changed the
    // current one.
    EXPECT_EQ(CVizoVisualManager2010::GetStyle(), 1);
    EXPECT_TRUE(CVizoVisualManager2010::SetStyle(0));
    EXPECT_EQ(CVizoVisualManager2010::GetStyle(), 0);
    // Called while style 0 is current, to show that the clean-up goes back to 1, silver, and not
    // to the first style in the list.
    CVizoVisualManager2010::CleanUpStyleResource();
    EXPECT_EQ(CVizoVisualManager2010::GetStyle(), 1);
    EXPECT_EQ(CVizoVisualManager2010::GetResourceHandle(), nullptr);
    EXPECT_TRUE(CVizoVisualManager2010::GetImageIdPrefix().IsEmpty());
}

TEST_F(Office2010Test, EachStyleLoadsItsDocumentWithItsPrefixTypeAndGlobals)
{
    // The digit in the prefix is not the style number: style 0 reads images named 2010_2_, style 1
    // those named 2010_1_ and style 2 those named 2010_3_. The colours differ between the rows, so
    // values left over from the style before would be noticed.
    const struct {
        int style;
        const wchar_t* prefix;
        COLORREF barFace, barText, inactiveCaption, dlgBack;
    } cases[] = {
        {0, L"2010_2_", RGB(187, 206, 230), RGB(30, 57, 91), RGB(177, 195, 217), RGB(207, 221, 238)},
        {1, L"2010_1_", RGB(233, 237, 241), RGB(59, 59, 59), RGB(206, 212, 219), RGB(233, 237, 241)},
        {2, L"2010_3_", RGB(113, 113, 113), RGB(0, 0, 0), RGB(96, 96, 96), RGB(131, 131, 131)}};
    // From the second pass on a 2010 manager is already active, so the loop also checks that a
    // change of style replaces the prefix, the global colours and the dialog background of the one
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        CVizoVisualManager2010* p = Use2010(c.style);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(CVizoVisualManager2010::GetStyle(), c.style);
        ASSERT_TRUE(p->IsLoaded());
        EXPECT_TRUE(p->CanDrawImage());
        EXPECT_EQ(p->GetType(), 30);
        EXPECT_EQ(std::wstring(CVizoVisualManager2010::GetImageIdPrefix()), c.prefix);
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        EXPECT_EQ(gd.m_clrBarFace, c.barFace);
        EXPECT_EQ(gd.m_clrBarText, c.barText);
        EXPECT_EQ(gd.m_clrInactiveCaption, c.inactiveCaption);
        EXPECT_EQ(p->m_clrDlgBackground, c.dlgBack);
        EXPECT_FALSE(p->m_bScenicPanelText);
    }
    // The silver panel background has its prefixed name.
    CVizoVisualManager2010* p = Use2010(1);
    // Black was the last style in the loop, so this goes back to silver before the name is read.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::wstring(p->m_ctrlRibbonBackstagePanelBack.GetParams().m_strBmpResID), L"2010_1_RB_BS_PNL_BACK");
}

TEST_F(Office2010Test, SetStyleUnderAnotherThemeOnlyStoresAndTheNextLoadReadsIt)
{
    // With a manager of another class active, SetStyle has nothing to reload: it answers TRUE and
    // keeps the number, and the module handle stays null until a 2010 manager loads.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerVS2010));
    EXPECT_TRUE(CVizoVisualManager2010::SetStyle(2));
    EXPECT_EQ(CVizoVisualManager2010::GetStyle(), 2);
    EXPECT_EQ(CVizoVisualManager2010::GetResourceHandle(), nullptr);
    // An unknown style is stored too while no 2010 manager is active...
    EXPECT_TRUE(CVizoVisualManager2010::SetStyle(5));
    // Puts 2 back in place of the unknown 5, since the activation on the next line loads whatever
    // number is stored.
    EXPECT_TRUE(CVizoVisualManager2010::SetStyle(2));
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2010));
    CVizoVisualManager2010* p = CVizoVisualManager2010::Active2010();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->IsLoaded());
    EXPECT_EQ(std::wstring(CVizoVisualManager2010::GetImageIdPrefix()), L"2010_3_");
    // ...and refused with one active, nothing changed.
    const HINSTANCE module = CVizoVisualManager2010::GetResourceHandle();
    EXPECT_FALSE(CVizoVisualManager2010::SetStyle(5));
    EXPECT_EQ(CVizoVisualManager2010::GetStyle(), 2);
    EXPECT_EQ(CVizoVisualManager2010::GetResourceHandle(), module);
    EXPECT_TRUE(p->IsLoaded());
    // The current style with its module: TRUE, no reload.
    p->m_nType = 99;
    // The 99 acts as a tripwire. A reload would read TYPE from the document and set 30 again, so
    // finding 99 afterwards proves that the call returned early.
    EXPECT_TRUE(CVizoVisualManager2010::SetStyle(2));
    EXPECT_EQ(p->m_nType, 99);
}

TEST_F(Office2010Test, TheStylesOutliveTheManagerButNotItsModule)
{
    ASSERT_NE(Use2010(0), nullptr);
    // Set while the 2010 manager is active. The two looks keep separate style numbers although one
    // class derives from the other, so after the manager is gone 2010 still answers 0 and 2007
    // answers 3.
    CVizoVisualManager2007::SetStyle(3);
    CVizoVisualManager::DestroyActive(FALSE);
    EXPECT_EQ(CVizoVisualManager2010::GetStyle(), 0);
    EXPECT_EQ(CVizoVisualManager2007::GetStyle(), 3);
    EXPECT_EQ(CVizoVisualManager2010::GetResourceHandle(), nullptr);
    // No SetStyle here on purpose: the load has to find the kept style 0 by itself, which the
    // prefix 2010_2_ then confirms.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2010));
    ASSERT_NE(CVizoVisualManager2010::Active2010(), nullptr);
    EXPECT_TRUE(CVizoVisualManager2010::Active2010()->IsLoaded());
    EXPECT_EQ(std::wstring(CVizoVisualManager2010::GetImageIdPrefix()), L"2010_2_");
}

TEST_F(Office2010Test, TheLookSwitchReachesTheStyleThroughTheNeighbour)
{
    CVizoClassicThemeStyles& styles = VizoClassicThemeNeighbour::Get();
    EXPECT_TRUE(styles.Set2010Style(2));
    EXPECT_EQ(styles.Get2010Style(), 2);
    ASSERT_NE(Use2010(2), nullptr);
    // Cleans through the neighbour while the 2010 manager is still active. The style must fall
    // back to 1 and the module handle to null just as with a direct call to CleanUpStyleResource.
    styles.CleanStyle();
    EXPECT_EQ(CVizoVisualManager2010::GetStyle(), 1);
    EXPECT_EQ(CVizoVisualManager2010::GetResourceHandle(), nullptr);
}

TEST_F(Office2010Test, ReducedDisplaysLoadNothing)
{
    // Must come before Use2010, because the document is loaded when the manager becomes active.
    // The manager itself is still created, so callers get a valid pointer whose IsLoaded is FALSE.
    UseBitsPerPixel(8);
    CVizoVisualManager2010* p = Use2010(0);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->IsLoaded());
    // The black style's minimise glyph is white whatever was loaded.
    CVizoVisualManager2010::SetStyle(2);
    // Nothing is loaded at this point, so the answer can only follow the style number: TRUE for 2,
    // FALSE for 0.
    EXPECT_TRUE(p->IsRibbonMinimizeGlyphWhite());
    CVizoVisualManager2010::SetStyle(0);
    EXPECT_FALSE(p->IsRibbonMinimizeGlyphWhite());
    UseBitsPerPixel(32);
    p = Use2010(0);
    ASSERT_NE(p, nullptr);
    // At 32 bits the manager has to recover. The system colour update is sent before IsLoaded is
    // checked, so the test does not depend on activation alone to load the document.
    p->OnUpdateSystemColors();
    EXPECT_TRUE(p->IsLoaded());
}

// ---------------------------------------------------------------- the document reader

TEST_F(Office2010Test, OnlyADocumentNumbered2010IsRead)
{
    CVizoVisualManager2010* p = Use2010(1);
    ASSERT_NE(p, nullptr);
    // Taken after the silver style has loaded. Parse cleans the style before it reads, so the
    // comparison below shows that neither the cleaning nor the refused document touches the global
    // bar text.
    const COLORREF barText = VIZOGetGlobalData().m_clrBarText;
    EXPECT_FALSE(Parse(p, L"<VERSION><NUMBER>2007</NUMBER><TYPE>2</TYPE></VERSION>"
                          L"<GLOBALS><BarText>1, 2, 3</BarText></GLOBALS>"));
    EXPECT_EQ(VIZOGetGlobalData().m_clrBarText, barText);
    EXPECT_EQ(p->m_nType, 30);
    const struct {
        const wchar_t* type;
        int expected;
    } types[] = {{L"2", 20}, {L"30", 30}, {L"-2147483648", INT_MIN}};
    // A TYPE of 2 is stored as 20, which puts it on the same scale as 30, and 30 is kept as it is.
    // The smallest int is kept too; multiplied by ten it would overflow.
    for (const auto& c : types) {
        CString doc;
        doc.Format(L"<VERSION><NUMBER>2010</NUMBER><TYPE>%s</TYPE></VERSION>", c.type);
        EXPECT_TRUE(Parse(p, doc));
        EXPECT_EQ(p->m_nType, c.expected) << std::wstring(c.type);
    }
}

TEST_F(Office2010Test, PanelButtonTextsAreNotReadAndTheHalvesGiveWayToTheFullPanel)
{
    CVizoVisualManager2010* p = Use2010(1);
    ASSERT_NE(p, nullptr);
    // Both texts appear twice with different values, so the result tells which place was read. The
    // ribbon button text comes from TOOLBAR (1, 2, 3) and not from the panel's BUTTONS (9, 9, 9).
    // The backstage text comes from the BACKSTAGE directly under RIBBON (7, 8, 9) and not from the
    // one inside PANEL (4, 5, 6).
    ASSERT_TRUE(Parse(p, kVersion2010 + L"<BARS><TOOLBAR><TextNormal>1, 2, 3</TextNormal></TOOLBAR></BARS>"
                                        L"<RIBBON><PANEL><BUTTONS><TextNormal>9, 9, 9</TextNormal></BUTTONS>"
                                        L"<BACKSTAGE><TextActive>4, 5, 6</TextActive></BACKSTAGE></PANEL>"
                                        L"<BACKSTAGE><TextActive>7, 8, 9</TextActive></BACKSTAGE></RIBBON>"));
    EXPECT_EQ(p->m_clrRibbonBarBtnText, RGB(1, 2, 3));
    EXPECT_EQ(p->m_clrRibbonBackstageTextActive, RGB(7, 8, 9));
    // The document gives only TextActive, so the normal backstage text keeps -1, the mark for a
    // colour that was not read.
    EXPECT_EQ(p->m_clrRibbonBackstageText, static_cast<COLORREF>(-1));
}

// ---------------------------------------------------------------- answers and drawing

TEST_F(Office2010Test, FixedAnswers)
{
    // These answers are asked for under silver. Most are plain numbers that layout code adds up,
    // so a changed value here shifts ribbon and caption geometry.
    CVizoVisualManager2010* p = Use2010(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetCaptionBarMargin(), 0);
    EXPECT_EQ(p->GetOutlookWndMargin(), 6);
    EXPECT_TRUE(p->IsRibbonMainButtonTabStyle());
    EXPECT_EQ(p->GetRibbonQATCaptionMargin(), 13);
    EXPECT_EQ(p->GetRibbonPanelRightMargin(), 3);
    EXPECT_EQ(p->GetRibbonMinimizedExtraHeight(), 3);
    EXPECT_TRUE(p->IsSmallMenuSystemButtons());
    EXPECT_EQ(p->GetRibbonQATRightMargin(), 0);
    EXPECT_TRUE(p->HasRibbonPanelSeparators());
    // A null tab control is accepted. Silver answers with the bar's highlight colour; the black
    // style answers with m_clrFaceStart, which the list and tree test checks.
    EXPECT_EQ(p->GetTabCtrlActiveTabColor(nullptr), VIZOGetGlobalData().m_clrBarHilite);
    // The minimise icon is 12 wide: 4 more for the button.
    EXPECT_EQ(p->GetRibbonMinimizeButtonSize(), CSize(16, 12));
}

TEST_F(Office2010Test, ListAndTreeItemsTakeTheHighlightedComboColourWhenSelected)
{
    CVizoVisualManager2010* p = Use2010(2);
    ASSERT_NE(p, nullptr);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Entry 3 of the combo button colours is what selected items take. It is first checked against
    // -1, since an unread colour would make the comparisons below compare nothing with nothing.
    const COLORREF hot = p->m_clrRibbonComboBtn[3];
    ASSERT_NE(hot, static_cast<COLORREF>(-1));
    // A list box and a list control share the selected colour but not the resting one: the list
    // box item falls back to m_clrFaceStart, the list control item to the bar face. Null controls
    // are passed throughout, so these answers must not read the control.
    EXPECT_EQ(p->GetListItemBkColor(nullptr, TRUE), hot);
    EXPECT_EQ(p->GetListItemBkColor(nullptr, FALSE), p->m_clrFaceStart);
    EXPECT_EQ(p->GetListCtrlItemBkColor(nullptr, 0, TRUE, FALSE), hot);
    EXPECT_EQ(p->GetListCtrlItemBkColor(nullptr, 0, FALSE, FALSE), gd.m_clrBarFace);
    const struct {
        BOOL selected, focused;
        COLORREF expected;
    } tree[] = {{FALSE, TRUE, p->m_clrFaceStart}, {TRUE, TRUE, hot}, {TRUE, FALSE, gd.m_clrBarFace}};
    // In the tree the selected colour needs the focus as well. A selected item without it gets the
    // bar face, and an unselected one gets m_clrFaceStart although the focus flag is set.
    for (const auto& c : tree)
        EXPECT_EQ(p->GetTreeCtrlItemBkColor(nullptr, 0, c.selected, c.focused, FALSE), c.expected)
            << c.selected << c.focused;
    // Black: the tab control's background is the bar face.
    EXPECT_EQ(p->GetTabCtrlBackgroundColor(nullptr), gd.m_clrBarFace);
    EXPECT_EQ(p->GetTabCtrlActiveTabColor(nullptr), p->m_clrFaceStart);
}

TEST_F(Office2010Test, ACaptionBarWithItsOwnColourGetsItsGradientAndTheBarText)
{
    CVizoVisualManager2010* p = Use2010(1);
    ASSERT_NE(p, nullptr);
    CVizoCaptionBar bar;
    bar.m_clrBarBackground = RGB(100, 60, 20);
    CVmCanvas canvas(40, 30);
    p->OnFillBarBackground(canvas.DC(), &bar, CRect(0, 0, 40, 30), CRect(0, 0, 40, 30), FALSE);
    // The bar is framed in 80 % of its own colour: of 100, 60, 20 that leaves 80, 48, 16. The two
    // pixels lie on the left edge and in the bottom right corner. The gradient check below
    // therefore uses rows 1 and 28, because rows 0 and 29 belong to the frame.
    EXPECT_EQ(canvas.At(0, 15), CVizoDrawManager::ScaleColorPercent(RGB(100, 60, 20), 80));
    EXPECT_EQ(canvas.At(39, 29), CVizoDrawManager::ScaleColorPercent(RGB(100, 60, 20), 80));
    // Lighter at the top than at the bottom.
    EXPECT_GT(GetRValue(canvas.At(20, 1)), GetRValue(canvas.At(20, 28)));
    // A message bar's button: framed in 80 % of the colour, no border drawn
    // after it, the bar's text when disabled.
    bar.m_bIsMessageBarMode = TRUE;
    bar.m_clrBarText = RGB(9, 8, 7);
    CVmCanvas button(30, 20);
    // The return value is the text colour, and -1 means that the caller keeps its own choice. With
    // the last flag set the button answers instead with m_clrBarText, the 9, 8, 7 given to the bar
    // above.
    EXPECT_EQ(p->OnFillCaptionBarButton(button.DC(), &bar, CRect(0, 0, 30, 20), FALSE, TRUE, FALSE),
              static_cast<COLORREF>(-1));
    EXPECT_EQ(button.At(15, 0), CVizoDrawManager::ScaleColorPercent(RGB(100, 60, 20), 80));
    EXPECT_NE(button.At(15, 10), kBack);
    EXPECT_EQ(p->OnFillCaptionBarButton(button.DC(), &bar, CRect(0, 0, 30, 20), FALSE, FALSE, TRUE), RGB(9, 8, 7));
    CVmCanvas border(30, 20);
    p->OnDrawCaptionBarButtonBorder(border.DC(), &bar, CRect(0, 0, 30, 20), TRUE, TRUE);
    // 30 by 20 is 600 pixels, so not one has been touched although both state flags are TRUE.
    EXPECT_EQ(border.Count(kBack), 600);
    p->m_clrCaptionBarText = RGB(7, 7, 7);
    // Three different colours are in play. A bar with its own background gets the global bar text,
    // neither the theme's caption text 7, 7, 7 nor its own 9, 8, 7; a bar without one gets the
    // theme's caption text.
    EXPECT_EQ(p->GetCaptionBarTextColor(&bar), VIZOGetGlobalData().m_clrBarText);
    CVizoCaptionBar plain;
    EXPECT_EQ(p->GetCaptionBarTextColor(&plain), RGB(7, 7, 7));
}

TEST_F(Office2010Test, APanelIsOneFullHeightImageAndHighlightedTakesTheSecond)
{
    CVizoVisualManager2010* p = Use2010(0);
    ASSERT_NE(p, nullptr);
    struct Panel : CVizoRibbonPanel {
        explicit Panel(BOOL bHot) : CVizoRibbonPanel(L"Panel") { m_bIsHighlighted = bHot; }
    };
    const CRect rect(0, 0, 80, 95);
    // The order matters for the cache check. The first pass creates the entry for 80 by 95, and
    // the second asks for the same size in the other state. It must draw frame 1 and still leave
    // one entry, so the state is not part of what tells entries apart.
    for (BOOL bHot : {FALSE, TRUE}) {
        SCOPED_TRACE(bHot);
        Panel panel(bHot);
        CVmCanvas drawn(80, 95), expected(80, 95);
        EXPECT_EQ(p->OnDrawRibbonPanel(drawn.DC(), &panel, rect, CRect(0, 77, 80, 95)),
                  bHot ? p->m_clrRibbonEditTextHighlighted : p->m_clrRibbonEditText);
        p->m_ctrlRibbonPanelBackFull.Draw(expected.DC(), rect, bHot ? 1 : 0, 255);
        // The cached strip gives the renderer's own drawing, and the cache
        // holds one entry for the size.
        EXPECT_EQ(drawn.At(40, 40), expected.At(40, 40));
        EXPECT_EQ(drawn.At(40, 90), expected.At(40, 90));
        EXPECT_NE(drawn.At(40, 40), kBack);
        EXPECT_EQ(p->m_cacheRibbonPanelBack.GetCount(), 1);
    }
}

TEST_F(Office2010Test, ContextCaptionTextIsWhiteOverAGreyShadow)
{
    CVizoVisualManager2010* p = Use2010(0);
    ASSERT_NE(p, nullptr);
    CVmCanvas canvas(80, 20);
    p->OnDrawRibbonContextCaptionText(canvas.DC(), nullptr, L"HHHH", CRect(0, 0, 80, 20), FALSE, TRUE);
    // Only the presence of the two pure colours is checked, not where they stand, so the test does
    // not depend on the font's exact size. The four letters have straight strokes, which gives
    // pixels in the full text colour.
    EXPECT_GT(canvas.Count(RGB(255, 255, 255)), 0);
    EXPECT_GT(canvas.Count(RGB(100, 100, 100)), 0);
    // Tiles: the base colour is the bar gradient's dark end.
    CVizoWinUITilesColors tiles;
    p->GetWinUITilesColors(tiles);
    EXPECT_EQ(static_cast<COLORREF>(tiles.brFill.GetColor()), p->m_clrFaceStart);
}

TEST_F(Office2010Test, CategoryTabsDrawOnlyWhenActiveHotOrPressed)
{
    CVizoVisualManager2010* p = Use2010(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_ctrlRibbonCategoryTab.IsValid());
    // Takes the hot and pressed states directly, with no category or ribbon behind it. Whether the
    // tab is active is not a state of the tab: it is handed to the drawing call.
    struct Tab : CVizoRibbonTab {
        Tab(BOOL bHot, BOOL bPressed)
        {
            m_rect = CRect(2, 2, 50, 25);
            m_bIsHighlighted = bHot;
            m_bIsPressed = bPressed;
        }
    };
    // Active wins over hot, so both active rows use frame 2. Pressed alone uses frame 0 like hot,
    // but its text stays the normal colour: the text follows active and hot and ignores pressed.
    const struct {
        const char* name;
        BOOL active, hot, pressed;
        int frame; // -1: nothing drawn
    } cases[] = {{"idle", FALSE, FALSE, FALSE, -1},
                 {"hot", FALSE, TRUE, FALSE, 0},
                 {"pressed", FALSE, FALSE, TRUE, 0},
                 {"active", TRUE, FALSE, FALSE, 2},
                 {"active and hot", TRUE, TRUE, FALSE, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tab tab(c.hot, c.pressed);
        CVmCanvas drawn(60, 30), expected(60, 30);
        const COLORREF clr = p->OnDrawRibbonCategoryTab(drawn.DC(), &tab, c.active);
        // The image reaches to 26, one pixel below the tab's own bottom edge of 25. When nothing
        // is to be drawn the expected canvas stays blank, and the comparison then proves that the
        // tab left its background alone.
        if (c.frame >= 0)
            p->m_ctrlRibbonCategoryTab.Draw(expected.DC(), CRect(2, 2, 50, 26), c.frame, 255);
        EXPECT_TRUE(drawn.SameAs(expected));
        EXPECT_EQ(clr, c.active ? p->m_clrRibbonCategoryTextActive
                                : (c.hot ? p->m_clrRibbonCategoryTextHighlighted : p->m_clrRibbonCategoryText));
    }
}

TEST_F(Office2010Test, RibbonFrameGradientStartsAtTheMainButtonColour)
{
    CVizoVisualManager2010* p = Use2010(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->IsLoaded());
    // The gradient's first column lies within a step of its start.
    const auto near = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 4 && std::abs(GetGValue(a) - GetGValue(b)) <= 4 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 4;
    };
    // Column 0 at half height shows the start of the gradient; row 0 is the frame line in the
    // bar's dark shadow. With no main button colour set the gradient starts at 0, 0, 192. The
    // second call paints over the first on the same canvas, so its result must cover the old one.
    CVmCanvas canvas(60, 10);
    p->OnDrawRibbonBarFrame(canvas.DC(), CRect(0, 0, 60, 10));
    EXPECT_TRUE(near(canvas.At(0, 5), RGB(0, 0, 192))) << std::hex << canvas.At(0, 5);
    EXPECT_EQ(canvas.At(0, 0), VIZOGetGlobalData().m_clrBarDkShadow);
    p->SetMainButtonColor(RGB(200, 40, 0));
    p->OnDrawRibbonBarFrame(canvas.DC(), CRect(0, 0, 60, 10));
    EXPECT_TRUE(near(canvas.At(0, 5), RGB(200, 40, 0))) << std::hex << canvas.At(0, 5);
}

TEST_F(Office2010Test, ANewMainButtonColourReTintsAtTheNextPaint)
{
    CVizoVisualManager2010* p = Use2010(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_ctrlRibbonBtnMain.IsValid());
    Main2010Button button(CRect(0, 0, 56, 23));
    // A fresh canvas for each call keeps an earlier paint from showing through. The pixel at 28,
    // 15 is one where the style's image has exactly the blue 0, 0, 192, which the check on the
    // untinted image below confirms. That is why a set colour can be compared exactly there.
    const auto paint = [&] {
        CVmCanvas canvas(56, 23);
        p->OnDrawRibbonMainButton(canvas.DC(), &button);
        return canvas.At(28, 15);
    };
    // Without a colour: the look's own blue, shaded, not the key.
    const COLORREF clrDefault = paint();
    EXPECT_NE(clrDefault, RGB(0, 0, 192));
    EXPECT_GT(GetBValue(clrDefault), GetRValue(clrDefault));
    p->SetMainButtonColor(RGB(200, 40, 0));
    // A pixel in the key blue becomes the chosen colour itself. The default colour above goes
    // through shading, so it is only compared with the key and by its channels. No reload or
    // explicit refresh stands between SetMainButtonColor and the paint: the drawing has to notice
    // the change itself.
    EXPECT_EQ(paint(), RGB(200, 40, 0));
    p->SetMainButtonColor(RGB(0, 128, 0));
    EXPECT_EQ(paint(), RGB(0, 128, 0));
    // The copy is tinted; the style's own image keeps its blue.
    CVmCanvas plain(56, 23);
    p->m_ctrlRibbonBtnMain.Draw(plain.DC(), CRect(0, 0, 56, 23), 0, 255);
    EXPECT_EQ(plain.At(28, 15), RGB(0, 0, 192));
    // Without a colour again: the look's blue.
    p->SetMainButtonColor(static_cast<COLORREF>(-1));
    // The value -1 takes the colour away again. The result must equal the very first paint, so no
    // trace of the green copy may remain.
    EXPECT_EQ(paint(), clrDefault);
}

TEST_F(Office2010Test, MainButtonIndexes)
{
    // Disabled gives 3 even when pressed. Dropped gives 2 by itself, but pressed gives 2 only
    // while the button is also hot: pressed alone, as when the mouse has been dragged off it, goes
    // back to 0. Hot or focused without these gives 1.
    const struct {
        BOOL dropped, pressed, hot, focused, disabled;
        int index;
    } cases[] = {{FALSE, FALSE, FALSE, FALSE, FALSE, 0}, {FALSE, FALSE, TRUE, FALSE, FALSE, 1},
                 {FALSE, FALSE, FALSE, TRUE, FALSE, 1},  {FALSE, TRUE, TRUE, FALSE, FALSE, 2},
                 {TRUE, FALSE, FALSE, FALSE, FALSE, 2},  {FALSE, TRUE, FALSE, FALSE, FALSE, 0},
                 {FALSE, TRUE, FALSE, FALSE, TRUE, 3},   {FALSE, FALSE, FALSE, FALSE, TRUE, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(CVizoVisualManager2010::MainButtonIndex(c.dropped, c.pressed, c.hot, c.focused, c.disabled), c.index)
            << c.dropped << c.pressed << c.hot << c.focused << c.disabled;
}

TEST_F(Office2010Test, BackstagePushButtonImages)
{
    // Disabled gives 6 with all other states set. A push counts only while hot: hot and pushed is
    // 2, focused and pushed stays 1. Checked is 3, or 4 when hot. A default button is 5 at rest,
    // but the focus takes it to 1, so default is only asked for when nothing livelier applies.
    const struct {
        BOOL enabled, checked, isDefault, hot, focused, pushed;
        int index;
    } cases[] = {{TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, 0}, {TRUE, FALSE, FALSE, TRUE, FALSE, FALSE, 1},
                 {TRUE, FALSE, FALSE, TRUE, FALSE, TRUE, 2},   {TRUE, FALSE, FALSE, FALSE, TRUE, TRUE, 1},
                 {TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, 3},  {TRUE, TRUE, FALSE, TRUE, FALSE, FALSE, 4},
                 {TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, 5},  {TRUE, FALSE, TRUE, FALSE, TRUE, FALSE, 1},
                 {FALSE, TRUE, TRUE, TRUE, TRUE, TRUE, 6},     {FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(CVizoVisualManager2010::BackstagePushIndex(c.enabled, c.checked, c.isDefault, c.hot, c.focused,
                                                             c.pushed),
                  c.index)
            << c.enabled << c.checked << c.isDefault << c.hot << c.focused << c.pushed;
    // A button without a window counts as disabled: image 6 and the
    // disabled text, whatever else it says.
    CVizoVisualManager2010* p = Use2010(1);
    ASSERT_NE(p, nullptr);
    // Hot and checked are set on purpose: with a window and enabled this would be image 4, so
    // getting image 6 shows that the disabled state was found first.
    struct Button : CVizoButton {
        Button()
        {
            m_bBackstageMode = TRUE;
            m_bHighlighted = TRUE;
            m_bChecked = TRUE;
        }
    } button;
    CVmCanvas drawn(40, 40), expected(40, 40);
    // Starts at -1 so that the check below can tell that the call has written a text colour.
    COLORREF clrText = static_cast<COLORREF>(-1);
    EXPECT_TRUE(p->OnDrawButtonFace(drawn.DC(), CRect(0, 0, 40, 40), &button, clrText));
    p->m_ctrlRibbonBackstageBtnPush.Draw(expected.DC(), CRect(0, 0, 40, 40), 6, 255);
    EXPECT_TRUE(drawn.SameAs(expected));
    EXPECT_EQ(clrText, p->m_clrToolBarBtnTextDisabled);
}

TEST_F(Office2010Test, GridSelectionTakesTheSelectedGroupColours)
{
    CVizoVisualManager2010* p = Use2010(1);
    ASSERT_NE(p, nullptr);
    VIZO_GRID_COLOR_DATA theme;
    // The two groups start with different values, above all 10 and 45 for the angle, so that a
    // value copied from one to the other can be told from one that stayed.
    theme.m_GroupSelColors = {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), 10, RGB(5, 5, 5)};
    theme.m_SelColors = {RGB(9, 9, 9), RGB(9, 9, 9), RGB(9, 9, 9), 45, RGB(9, 9, 9)};
    // Copied before either call, so both records start equal. One then goes through the 2010
    // override and the other, by the qualified call, only through the 2007 method. What differs
    // afterwards is what 2010 adds.
    VIZO_GRID_COLOR_DATA base = theme;
    p->GetGridColorTheme(nullptr, theme);
    p->CVizoVisualManager2007::GetGridColorTheme(nullptr, base);
    const VIZO_GRID_COLOR_DATA::ColorData& from = theme.m_GroupSelColors;
    const VIZO_GRID_COLOR_DATA::ColorData& to = theme.m_SelColors;
    // The 9, 9, 9 put in above must be gone; otherwise the equal colours below could not be told
    // from values that were never written.
    EXPECT_NE(to.m_clrBackground, RGB(9, 9, 9));
    // The angle is not one of the four colours taken.
    EXPECT_EQ(to.m_nGradientAngle, base.m_SelColors.m_nGradientAngle);
    EXPECT_EQ(to.m_clrBackground, from.m_clrBackground);
    EXPECT_EQ(to.m_clrText, from.m_clrText);
    EXPECT_EQ(to.m_clrGradient, from.m_clrGradient);
    EXPECT_EQ(to.m_clrBorder, from.m_clrBorder);
}

TEST_F(Office2010Test, AnUnfocusedGridsSelectionTakesTheBarOrButtonText)
{
    CVizoVisualManager2010* p = Use2010(1);
    ASSERT_NE(p, nullptr);
    // A colour of the test's own, so that the menu bar text cannot be mistaken for the button text
    // or another theme colour.
    p->m_clrMenuBarBtnText = RGB(1, 2, 3);
    const COLORREF btnText = VIZOGetGlobalData().m_clrBtnText;
    CVizoGridCtrl grid;
    CVmCanvas canvas(20, 20);
    // The rule needs a selected item that is not highlighted in a grid without the focus. The bar
    // colours flag then chooses between the menu bar text and the button text. Break one of the
    // three conditions and the answer must be that of the 2007 method; clr is not used in those
    // rows.
    const struct {
        BOOL focused, barColors, selected, highlighted;
        bool rule;
        COLORREF clr;
    } cases[] = {{FALSE, TRUE, TRUE, FALSE, true, RGB(1, 2, 3)},
                 {FALSE, FALSE, TRUE, FALSE, true, btnText},
                 {TRUE, TRUE, TRUE, FALSE, false, 0},
                 {FALSE, TRUE, TRUE, TRUE, false, 0},
                 {FALSE, TRUE, FALSE, FALSE, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.focused << c.barColors << c.selected << c.highlighted);
        grid.m_bFocused = c.focused;
        grid.m_bControlBarColors = c.barColors;
        const COLORREF clr = p->OnFillGridItemBackground(&grid, canvas.DC(), CRect(0, 0, 20, 20), c.selected,
                                                         c.highlighted, FALSE);
        if (c.rule)
            EXPECT_EQ(clr, c.clr);
        else
            EXPECT_EQ(clr, p->CVizoVisualManager2007::OnFillGridItemBackground(&grid, canvas.DC(), CRect(0, 0, 20, 20),
                                                                               c.selected, c.highlighted, FALSE));
    }
    grid.m_bFocused = FALSE;
    grid.m_bControlBarColors = TRUE;
    // The selection of a whole row follows the same rule as a single item.
    EXPECT_EQ(p->OnFillGridRowItemSelection(&grid, canvas.DC(), CRect(0, 0, 20, 20), TRUE, FALSE), RGB(1, 2, 3));
}

TEST_F(Office2010Test, BackstageSeparatorTilesAndEndsWithTheRemainder)
{
    CVizoVisualManager2010* p = Use2010(1);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->m_RibbonBackstageSeparatorH.GetImageSize().cx, 12);
    // The fill is asked of the pen and not written as a number, so the test keeps working when the
    // style's separator colour changes.
    LOGPEN lp{};
    p->m_penSeparator2.GetLogPen(&lp);
    const COLORREF fill = lp.lopnColor;
    // A dotted tile: its even columns dark, its odd ones show the fill.
    for (int width : {5, 30}) {
        SCOPED_TRACE(width);
        CVmCanvas canvas(40, 8);
        p->DrawBackstageSeparator(canvas.DC(), CRect(2, 0, 2 + width, 8), TRUE);
        // The dotted row lies just above the middle: row 3 of 8. Columns are counted from the left
        // edge of the rectangle, not of the canvas, so x = 2 is column 0 and dark, and x = 14
        // begins the next tile.
        const int y = 8 / 2 - 1;
        for (int x = 2; x < 2 + width; ++x) {
            const int column = (x - 2) % 12;
            if (column % 2 == 0)
                EXPECT_NE(canvas.At(x, y), fill) << x;
            else
                EXPECT_EQ(canvas.At(x, y), fill) << x;
        }
        EXPECT_EQ(canvas.At(2, 0), fill);
        // One pixel to the left and one to the right must be untouched, so the clipping holds on
        // both sides.
        EXPECT_EQ(canvas.At(1, y), kBack);
        EXPECT_EQ(canvas.At(2 + width, y), kBack);
    }
    // A separator one pixel high keeps its dotted line inside; empty and
    // inverted ones draw nothing.
    for (const CRect& r : {CRect(2, 5, 30, 6), CRect(2, 5, 30, 5), CRect(30, 6, 2, 5)}) {
        CVmCanvas canvas(40, 12);
        p->DrawBackstageSeparator(canvas.DC(), r, TRUE);
        EXPECT_EQ(canvas.Count(kBack), 40 * 12 - (r.IsRectEmpty() ? 0 : r.Width() * r.Height()))
            << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    // Vertical: the 2007 menu separator.
    CVmCanvas canvas(10, 20);
    // FALSE asks for the vertical form. In a rectangle 10 wide the line stands at column 4, and
    // column 2 stays clear, so the rectangle is not filled as the horizontal form does.
    p->DrawBackstageSeparator(canvas.DC(), CRect(0, 0, 10, 20), FALSE);
    EXPECT_NE(canvas.At(4, 10), kBack);
    EXPECT_EQ(canvas.At(2, 10), kBack);
}

TEST_F(Office2010Test, PopupMenuSeparatorsAreTheBackstageLineAfterTheImageColumn)
{
    CVizoVisualManager2010* p = Use2010(1);
    ASSERT_NE(p, nullptr);
    LOGPEN lp{};
    p->m_penSeparator2.GetLogPen(&lp);
    CVizoPopupMenuBar bar;
    CVmCanvas canvas(100, 8);
    p->OnDrawSeparator(canvas.DC(), &bar, CRect(0, 0, 100, 8), FALSE);
    // The first column after the image column: margin, image width and one pixel more. The tile
    // pattern starts here, so this column is a dot and the next shows the fill; the column before
    // it must stay clear. Row 3 is the dotted row of a separator 8 high.
    const int left = p->GetMenuImageMargin() + CVizoToolBar::GetMenuImageSize().cx + 1;
    EXPECT_EQ(canvas.At(left - 1, 3), kBack);
    EXPECT_NE(canvas.At(left, 3), lp.lopnColor); // a dot
    EXPECT_EQ(canvas.At(left + 1, 3), lp.lopnColor);
    EXPECT_EQ(canvas.At(left + 1, 0), lp.lopnColor);
    // A horizontal menu bar's separator is no menu line.
    CVmCanvas other(100, 8);
    p->OnDrawSeparator(other.DC(), &bar, CRect(0, 0, 100, 8), TRUE);
    EXPECT_EQ(other.At(left + 1, 0), kBack);
}

TEST_F(Office2010Test, BackstageNavigationListsMarkTheSelectedItem)
{
    CVizoVisualManager2010* p = Use2010(0);
    ASSERT_NE(p, nullptr);
    // The override alone decides whether the list is treated as backstage navigation, so no
    // backstage view or page is needed around it.
    struct NavigationList : CVizoListBox {
        BOOL IsBackstageNavigationList() const override { return TRUE; }
    };
    NavigationList list;
    CVmCanvas selected(100, 24), plain(100, 24);
    // The two calls differ only in the last flag, the selection. The marker stands at the right
    // edge of the item, so column 99 of 100 is the one to look at; elsewhere both canvases may
    // carry the same highlight.
    p->OnHighlightListBoxItem(selected.DC(), &list, 0, CRect(0, 0, 100, 24), TRUE, TRUE);
    p->OnHighlightListBoxItem(plain.DC(), &list, 0, CRect(0, 0, 100, 24), TRUE, FALSE);
    EXPECT_EQ(selected.At(99, 12), RGB(43, 87, 154)); // the blue style's marker
    EXPECT_NE(plain.At(99, 12), RGB(43, 87, 154));
    CVizoListBox other;
    CVmCanvas unmarked(100, 24);
    // Same flags as the marked item above, but an ordinary list: the selection alone does not
    // bring the marker.
    p->OnHighlightListBoxItem(unmarked.DC(), &other, 0, CRect(0, 0, 100, 24), TRUE, TRUE);
    EXPECT_NE(unmarked.At(99, 12), RGB(43, 87, 154));
}

TEST_F(Office2010Test, PlannerHeadersAreOneColour)
{
    CVizoVisualManager2010* p = Use2010(1);
    ASSERT_NE(p, nullptr);
    CVizoPlannerViewDay day;
    CVizoPlannerViewMonth month;
    CVmCanvas a(20, 10), b(20, 10);
    p->OnFillPlannerHeader(a.DC(), &day, CRect(0, 0, 20, 10));
    p->OnFillPlannerHeader(b.DC(), &month, CRect(0, 0, 20, 10));
    // All 200 pixels of 20 by 10 must have the one colour, so neither a gradient nor a border line
    // is drawn. The day view uses its day line colour and the month view the colour of the
    // planner's outer area.
    EXPECT_EQ(a.Count(p->GetPlannerDayLineColor(&day)), 200);
    EXPECT_EQ(b.Count(p->m_clrPlannerNcArea), 200);
}

// Today's caption: two gradient halves of the today colours, each running
// from its first colour at the outer edge to its second in the middle, and
// the today frame; another day's caption is flat in the hour-line colour.
TEST_F(Office2010Test, PlannerCaptionsTodayInTwoHalvesOtherDaysFlat)
{
    CVizoVisualManager2010* p = Use2010(0);
    ASSERT_NE(p, nullptr);
    CVizoPlannerViewDay day;
    const COLORREF* c = p->m_clrPlannerTodayCaption;
    // A wider tolerance than for the ribbon frame: row 0 belongs to the today frame, so the
    // nearest row to look at is 1, where the gradient has already moved away from its end colour.
    const auto near = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 12 && std::abs(GetGValue(a) - GetGValue(b)) <= 12 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 12;
    };
    CVmCanvas today(80, 20);
    EXPECT_EQ(p->OnDrawPlannerCaption(today.DC(), &day, CRect(0, 0, 80, 20), TRUE, FALSE, FALSE), 0u);
    EXPECT_EQ(today.At(0, 10), p->m_clrPlannerTodayBorder);
    // The halves run across the caption's height: the left from the first
    // colour to the second, the right from the third to the fourth.
    EXPECT_TRUE(near(today.At(20, 1), c[0]) || near(today.At(20, 1), c[1])) << std::hex << today.At(20, 1);
    EXPECT_NE(today.At(20, 1), today.At(20, 5)) << "a gradient";
    EXPECT_TRUE(near(today.At(60, 1), c[2]) || near(today.At(60, 1), c[3])) << std::hex << today.At(60, 1);
    // Not the 2007 drawing, which turns the halves the other way.
    CVmCanvas as2007(80, 20);
    p->CVizoVisualManager2007::OnDrawPlannerCaption(as2007.DC(), &day, CRect(0, 0, 80, 20), TRUE, FALSE, FALSE);
    EXPECT_FALSE(today.SameAs(as2007));
    CVmCanvas other(80, 20);
    EXPECT_EQ(p->OnDrawPlannerCaption(other.DC(), &day, CRect(0, 0, 80, 20), FALSE, FALSE, FALSE), 0u);
    const COLORREF clrLine = p->GetPlannerHourLineColor(&day, TRUE, FALSE);
    EXPECT_EQ(other.At(40, 10), clrLine);
    // 80 by 20 less one pixel on each side is 78 by 18, or 1404 pixels. The exact count also shows
    // that no text or frame has been drawn in that area.
    EXPECT_EQ(other.Count(clrLine), 78 * 18) << "inside the day view's one-pixel inset, nothing else";
}

// ---------------------------------------------------------------- the shipped styles

TEST_F(Office2010Test, EveryShippedStyleHasTheFramesTheDrawingIndexes)
{
    for (int style = 0; style < 3; ++style) {
        SCOPED_TRACE(style);
        CVizoVisualManager2010* p = Use2010(style);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->IsLoaded());
        // The drawing picks frames by state index, so each strip needs at least the highest index
        // plus one. MainButtonIndex gives up to 3, so RB_BTN_MAIN needs 4; BackstagePushIndex
        // gives up to 6, so RB_BS_BTN_PUSH needs 7; the category tab uses frame 2 when active and
        // needs 3. Whoever adds a state to one of these functions has to raise the number here.
        const struct {
            const char* name;
            CVizoControlRenderer* renderer;
            int frames;
        } cases[] = {{"RB_BTN_CHECK", &p->m_ctrlRibbonBtnCheck, 12},
                     {"RB_BTN_RADIO", &p->m_ctrlRibbonBtnRadio, 8},
                     {"RB_BTN_PUSH", &p->m_ctrlRibbonBtnPush, 7},
                     {"TB_BTN", &p->m_ctrlToolBarBtn, 5},
                     {"TAB_3D", &p->m_ctrlTab3D[0], 5},
                     {"MAINBRD_APPCAPTION", &p->m_ctrlMainBorderAppCaption, 6},
                     {"RB_BTN_MAIN", &p->m_ctrlRibbonBtnMain, 4},
                     {"RB_CAT_TAB", &p->m_ctrlRibbonCategoryTab, 3},
                     {"RB_CAT_TAB_FRAME", &p->m_ctrlRibbonCategoryTabFrame, 1},
                     {"RB_PNL_BACK", &p->m_ctrlRibbonPanelBackFull, 2},
                     {"RB_BTN_GRP_SEPARATOR", &p->m_ctrlRibbonBtnGroupSeparator, 1},
                     {"RB_BTN_GRPMENU_F_C", &p->m_ctrlRibbonBtnGroupMenu_F[0], 7},
                     {"RB_BTN_GRPMENU_L_M", &p->m_ctrlRibbonBtnGroupMenu_L[1], 6},
                     {"RB_BTN_GRP_S", &p->m_ctrlRibbonBtnGroup_S, 5},
                     {"RB_BS_BTN_NORMAL", &p->m_ctrlRibbonBackstageBtnNormal, 3},
                     {"RB_BS_BTN_VIEW", &p->m_ctrlRibbonBackstageBtnView, 2},
                     {"RB_BS_BTN_PUSH", &p->m_ctrlRibbonBackstageBtnPush, 7},
                     {"RB_BS_PNL_BACK", &p->m_ctrlRibbonBackstagePanelBack, 1},
                     {"RB_PNL_MAIN", &p->m_ctrlRibbonMainPanel, 1},
                     {"RB_PNL_MAIN_BRD", &p->m_ctrlRibbonMainPanelBorder, 1},
                     {"RB_BRD_PNL", &p->m_ctrlRibbonBorder_Panel, 1}};
        for (const auto& c : cases)
            EXPECT_GE(CVizoBitmapCache::GetRendererImageCount(*c.renderer), c.frames) << c.name;
        // Each context colour brings its own set of images. Its panel needs two frames, like the
        // plain panel with its resting and highlighted image.
        for (int i = 0; i < CVizoVisualManager2007::kContextColors; ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(CVizoBitmapCache::GetRendererImageCount(p->m_ContextCategoryExtra[i].m_ctrlPanel), 2);
            EXPECT_TRUE(p->m_ContextCategoryExtra[i].m_ctrlSeparator.IsValid());
            EXPECT_TRUE(p->m_ContextCategoryExtra[i].m_ctrlTabGlow.IsValid());
            EXPECT_TRUE(p->m_ctrlRibbonContextCategory[i].m_ctrlTab.IsValid());
            EXPECT_TRUE(p->m_ctrlRibbonContextCategory[i].m_ctrlBtnDefault.IsValid());
        }
        EXPECT_GE(p->m_RibbonBtnMinimizeIcon.GetCount(), 2);
        for (CVizoToolBarImages* images : {&p->m_RibbonBackstageViewIcon, &p->m_RibbonBackstageListIcon,
                                           &p->m_RibbonBackstageSeparatorH, &p->m_RibbonBackstageSeparatorV,
                                           &p->m_SysBtnClose[1], &p->m_ToolBarGripper})
            EXPECT_GT(images->GetCount(), 0);
        // These styles draw a panel as one image over the full height, so the separate top and
        // bottom images must not be loaded.
        EXPECT_FALSE(p->m_ctrlRibbonPanelBack_T.IsValid());
        EXPECT_FALSE(p->m_ctrlRibbonPanelBack_B.IsValid());
        EXPECT_NE(p->m_clrRibbonBackstageTextActive, static_cast<COLORREF>(-1));
    }
}

// ---------------------------------------------------------------- backstage and grouped ribbon buttons

TEST_F(Office2010Test, BackstageButtonsTakeTheirOwnImagesAndTexts)
{
    CVizoVisualManager2010* p = Use2010(1);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_ctrlRibbonBackstageBtnNormal.IsValid());
    ASSERT_TRUE(p->m_ctrlRibbonBackstageBtnView.IsValid());
    CVizoRibbonBar bar;
    // A backstage category is built with a view panel, and only that type offers AddCommand and
    // AddPage, hence the cast and its check.
    auto* pPanel = dynamic_cast<CVizoRibbonBackstageViewPanel*>(bar.AddBackstageCategory(L"File"));
    ASSERT_NE(pPanel, nullptr);
    CVizoRibbonButton* pCommand = pPanel->AddCommand(1, L"Save");
    CVizoRibbonButton* pPage = pPanel->AddPage(L"Info", new CVizoRibbonBackstageViewItemForm());
    ASSERT_TRUE(pCommand != nullptr && pPage != nullptr);
    ASSERT_TRUE(CVizoVisualManager2010::IsBackstageElement(pCommand));
    EXPECT_FALSE(CVizoVisualManager2010::IsBackstageViewButton(pCommand));
    EXPECT_TRUE(CVizoVisualManager2010::IsBackstageViewButton(pPage));
    const CRect rect(0, 0, 90, 26);
    // A command: image and text by state; disabled draws only while focused.
    const struct {
        BOOL disabled, focused, pressed, hot;
        int index;
        COLORREF CVizoVisualManager2010::*text;
    } cases[] = {
        {TRUE, FALSE, FALSE, TRUE, -1, &CVizoVisualManager2010::m_clrRibbonBackstageTextDisabled},
        {TRUE, TRUE, FALSE, FALSE, 2, &CVizoVisualManager2010::m_clrRibbonBackstageTextDisabled},
        {FALSE, FALSE, TRUE, TRUE, 1, &CVizoVisualManager2010::m_clrRibbonBackstageTextActive},
        {FALSE, FALSE, FALSE, TRUE, 0, &CVizoVisualManager2010::m_clrRibbonBackstageTextHighlighted},
        {FALSE, TRUE, FALSE, FALSE, 0, &CVizoVisualManager2010::m_clrRibbonBackstageTextHighlighted},
        {FALSE, FALSE, FALSE, FALSE, -1, &CVizoVisualManager2010::m_clrRibbonBackstageText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.disabled << c.focused << c.pressed << c.hot);
        // The same command serves all rows, so every pass sets all four states anew; one left over
        // from the row before would change the image.
        pCommand->m_rect = rect;
        pCommand->m_bIsDisabled = c.disabled;
        pCommand->m_bIsFocused = c.focused;
        pCommand->m_bIsPressed = c.pressed;
        pCommand->m_bIsHighlighted = c.hot;
        CVmCanvas canvas(90, 26), expect(90, 26);
        EXPECT_EQ(p->OnFillRibbonButton(canvas.DC(), pCommand), p->*c.text);
        // For -1 the expected canvas stays blank, so the comparison proves that only the text
        // colour is answered and nothing is painted.
        if (c.index >= 0)
            p->m_ctrlRibbonBackstageBtnNormal.Draw(expect.DC(), rect, c.index, 255);
        EXPECT_TRUE(canvas.SameAs(expect));
    }
    // The page that shows: the view image's second frame, its key blue in
    // the look's shaded blue (no application colour), and its pointer.
    pPage->m_rect = rect;
    pPage->m_nCheckState = 1;
    CVmCanvas canvas(90, 26), expect(90, 26);
    EXPECT_EQ(p->OnFillRibbonButton(canvas.DC(), pPage), p->m_clrRibbonBackstageTextActive);
    CVizoControlRenderer shaded;
    // Builds a separate tinted renderer and leaves the style's own as it was. The colour and the
    // shading must be those used when no main button colour is set, otherwise the two canvases
    // would differ.
    ASSERT_TRUE(CVizoVisualManager2010::MakeTinted(p->m_ctrlRibbonBackstageBtnView, shaded,
                                                   CVizoVisualManager2010::kDefaultMainButton,
                                                   CVizoVisualManager2010::Tint::Shaded));
    shaded.Draw(expect.DC(), rect, 1, 255);
    // Makes sure that the expected picture really is tinted, with no pixel left in the key blue.
    EXPECT_EQ(expect.Count(RGB(0, 0, 192)), 0);
    // Comes after the background, since the pointer lies on top of it, at the right edge and
    // centred in height.
    p->m_RibbonBackstageViewIcon.DrawEx(expect.DC(), rect, 0, CVizoToolBarImages::ImageAlignHorzRight,
                                        CVizoToolBarImages::ImageAlignVertCenter);
    EXPECT_TRUE(canvas.SameAs(expect));

    // An edit in the backstage view: the window colours, not the ribbon's.
    CVizoRibbonBackstageView view;
    CVizoRibbonEdit edit(7, 60);
    // This link is what makes the edit count as part of the backstage; ribbonEdit below has no
    // such parent and gets the ribbon's own edit colour. The view is declared before the edit and
    // so outlives it.
    edit.SetParentMenu(&view);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    EXPECT_EQ(p->GetRibbonEditBackgroundColor(&edit, TRUE, FALSE), gd.m_clrBarWindow);
    EXPECT_EQ(p->GetRibbonEditBackgroundColor(&edit, FALSE, TRUE), gd.m_clrBtnFace);
    CVizoRibbonEdit ribbonEdit(8, 60);
    EXPECT_EQ(p->GetRibbonEditBackgroundColor(&ribbonEdit, FALSE, FALSE), p->m_clrRibbonEdit);
    // The backstage category itself is covered by its view: nothing drawn.
    CVmCanvas category(40, 40);
    p->OnDrawRibbonCategory(category.DC(), bar.GetBackstageCategory(), CRect(0, 0, 40, 40));
    EXPECT_EQ(category.Count(kBack), 40 * 40);
}

TEST_F(Office2010Test, GroupedButtonsTakeTheSinglePositionImagesWhereverTheyStand)
{
    CVizoVisualManager2010* p = Use2010(0);
    ASSERT_NE(p, nullptr);
    // The rectangles take the height of one frame, so the images are stretched in width only.
    const int cy = p->m_ctrlRibbonBtnGroup_S.GetParams().m_rectImage.Height();
    ASSERT_GT(cy, 0);
    // Every position in a group, here 2, 3 and 4, must give the picture for a button that stands
    // alone; a separate image for first, middle or last would make the canvases differ.
    for (int position : {2, 3, 4}) {
        SCOPED_TRACE(position);
        CVizoRibbonButton b(100, L"B");
        b.m_rect = CRect(0, 0, 30, cy);
        b.m_nGroupPosition = position;
        b.m_bIsHighlighted = TRUE;
        CVmCanvas canvas(30, cy), expect(30, cy);
        EXPECT_EQ(p->OnFillRibbonButton(canvas.DC(), &b), p->m_clrRibbonBarBtnTextHighlighted);
        // A cache of the test's own, so that the expected picture is built afresh from the strip
        // and not taken from what the manager has just stored.
        CVizoBitmapCache cache;
        p->DrawRibbonCached(expect.DC(), p->m_ctrlRibbonBtnGroup_S, cache, b.m_rect,
                            CVizoVisualManager2007::RibbonGroupIndex(CVizoVisualManager2007::RibbonButtonStateOf(b)));
        // Guards the comparison below: two blank canvases would be equal as well.
        EXPECT_NE(expect.Count(kBack), 30 * cy);
        EXPECT_TRUE(canvas.SameAs(expect));
    }
    // A split one: the first command half with the last menu half.
    CVizoRibbonButton split(100, L"S");
    split.AddSubItem(new CVizoRibbonButton(101, L"Sub"));
    split.m_rect = CRect(0, 0, 50, cy);
    // Divides the 50 pixels into 38 for the command and 12 for the menu arrow. Both are set by
    // hand because no layout runs here.
    split.m_rectMenu = CRect(38, 0, 50, cy);
    split.m_nGroupPosition = 4;
    CVmCanvas canvas(50, cy), expect(50, cy);
    p->OnFillRibbonButton(canvas.DC(), &split);
    CVizoBitmapCache c1, c2;
    // Gives two frame numbers from one state: x for the command half and y for the menu half. The
    // type has to be handed over because the numbering depends on it.
    const CPoint index = CVizoVisualManager2007::RibbonGroupMenuIndexes(CVizoVisualManager2007::RibbonButtonStateOf(split),
                                                                        p->m_nType);
    p->DrawRibbonCached(expect.DC(), p->m_ctrlRibbonBtnGroupMenu_F[0], c1, CRect(0, 0, 38, cy), index.x);
    p->DrawRibbonCached(expect.DC(), p->m_ctrlRibbonBtnGroupMenu_L[1], c2, CRect(38, 0, 50, cy), index.y);
    EXPECT_TRUE(canvas.SameAs(expect));
}

TEST_F(Office2010Test, PopupPanelMarginsAndBackstageLines)
{
    CVizoVisualManager2010* p = Use2010(1);
    ASSERT_NE(p, nullptr);
    CVizoPopupMenu plain;
    EXPECT_EQ(p->GetRibbonPopupPanelMargin(&plain), 0) << "no panel";
    CVizoRibbonPanel panel(L"Panel");
    CVizoRibbonPanelMenu menu(&panel);
    // A menu that holds a panel gets a margin of 4, or 2 when the panel has the scenic look. The
    // panel is asked, so the test holds for either answer.
    EXPECT_EQ(p->GetRibbonPopupPanelMargin(&menu), panel.IsScenicLook() ? 2 : 4);

    // A separator line in a backstage page: white under it, the dotted
    // backstage line at its middle; elsewhere the 2007 etched line.
    CVizoStatic line;
    line.m_bBackstageMode = TRUE;
    CVmCanvas canvas(40, 9);
    p->OnDrawOwnControlBorder(canvas.DC(), &line, CRect(0, 0, 40, 9));
    EXPECT_EQ(canvas.At(5, 1), kBack) << "no window: nothing filled";
    ASSERT_EQ(p->m_RibbonBackstageSeparatorH.GetImageSize().cx, 12);
    // The dot's colour is taken from the picture itself and only has to differ from the
    // background; the loop then checks that each even column has this same colour.
    const COLORREF dot = canvas.At(0, 4);
    EXPECT_NE(dot, kBack);
    // The line is one row high, at row 4 of 9, with clear rows on both sides. The tile is 12 wide,
    // an even number, so the change between dot and gap runs on across the joints, and the last 4
    // of the 40 columns come from a cut tile.
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(canvas.At(x, 4), x % 2 == 0 ? dot : kBack) << x;
        EXPECT_EQ(canvas.At(x, 3), kBack) << x;
        EXPECT_EQ(canvas.At(x, 5), kBack) << x;
    }
    CVizoStatic other;
    CVmCanvas etched(40, 9);
    p->OnDrawOwnControlBorder(etched.DC(), &other, CRect(0, 0, 40, 2));
    EXPECT_NE(etched.Count(kBack), 40 * 9);
}

TEST_F(Office2010Test, OutlookBarToolbarButtonsTakeThePageButtonImages)
{
    CVizoVisualManager2010* p = Use2010(0);
    ASSERT_NE(p, nullptr);
    // The shipped styles have no Outlook section: a five-frame strip stands in.
    p->m_ctrlOutlookWndPageBtn.Create(
        CVizoControlRendererParams(L"2010_2_TB_BTN", CRect(0, 0, 22, 22), CRect(2, 2, 2, 2)));
    ASSERT_TRUE(p->m_ctrlOutlookWndPageBtn.IsValid());
    // The cases below draw frames up to 4, so five are needed. The strip is named with the prefix
    // 2010_2_ and is found only while the blue style chosen above is loaded.
    ASSERT_GE(CVizoBitmapCache::GetRendererImageCount(p->m_ctrlOutlookWndPageBtn), 5);
    CVizoOutlookBarToolBar bar;
    CVizoToolbarButton button;
    // The parent is what marks the button as one of an Outlook bar; a button without it would not
    // take these images.
    button.m_pWndParent = &bar;
    // Checked gives 3 whether the state is 2 or 0. Pressed gives 4 and no style gives 1, both with
    // state 2. With neither a style nor a state nothing is drawn.
    const struct {
        UINT style;
        int state, index;
    } cases[] = {
        {TBBS_VIZO_CHECKED, 2, 3}, {TBBS_VIZO_PRESSED, 2, 4}, {0, 2, 1}, {TBBS_VIZO_CHECKED, 0, 3}, {0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.state);
        button.m_nStyle = c.style;
        CVmCanvas canvas(40, 30), expect(40, 30);
        p->OnFillButtonInterior(canvas.DC(), &button, CRect(0, 0, 40, 30), c.state);
        // The image keeps two pixels clear at the top and the bottom: the button is 30 high and
        // the image runs from 2 to 28, over the full width.
        if (c.index >= 0)
            p->m_ctrlOutlookWndPageBtn.Draw(expect.DC(), CRect(0, 2, 40, 28), c.index, 255);
        EXPECT_TRUE(canvas.SameAs(expect));
    }
}
