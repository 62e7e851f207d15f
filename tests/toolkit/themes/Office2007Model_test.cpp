// The Office 2007 look: choosing a style and its module, the load and its
// fallbacks, and the style document's section readers with the defaults
// they leave between sections.
#include "ThemeFixture.h"

#include "VizoClassicThemeStyles.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoTagManager.h"
#include "VizoVisualManager2007.h"

#include "ResourceModule.h"
#include "Resources.h"

#include <climits>
#include <string>

namespace {

// A module of its own holding the four style documents with only their
// version, so the load finds them whatever else the chain holds.
const char kBlue[] = "<STYLE><VERSION><NUMBER>2007</NUMBER><TYPE>20</TYPE><ID_PREFIX>2007_2_</ID_PREFIX></VERSION></STYLE>";
const char kBlack[] = "<STYLE><VERSION><NUMBER>2007</NUMBER><TYPE>20</TYPE><ID_PREFIX>2007_3_</ID_PREFIX></VERSION></STYLE>";
// Aqua is style 2 but carries prefix number 1, and its type is 11 where the other three have 20. A
// load that took the prefix from the style index, or left the previous type in place, would show
// up against this document.
const char kAqua[] = "<STYLE><VERSION><NUMBER>2007</NUMBER><TYPE>11</TYPE><ID_PREFIX>2007_1_</ID_PREFIX></VERSION></STYLE>";
const char kSilver[] = "<STYLE><VERSION><NUMBER>2007</NUMBER><TYPE>20</TYPE><ID_PREFIX>2007_4_</ID_PREFIX></VERSION></STYLE>";

// Registers the module on the first call and returns the same handle afterwards, because the
// handle is a function-local static. The fixture calls it before each test, yet the four documents
// enter the module chain just once per process.
HINSTANCE StyleModule()
{
    // The entries point at the character arrays above and the module data points at the entries,
    // so all of them are static and stay valid after the function returns. Each size is sizeof
    // minus 1, which keeps the terminating zero out of the document text.
    static const LUMBR_RESOURCE_ENTRY entries[] = {
        {{0, L"STYLE_XML"}, {0, L"BLUE_IDX_ZUZ_OFFICE2007_STYLE"}, 0, reinterpret_cast<const unsigned char*>(kBlue),
         sizeof(kBlue) - 1},
        {{0, L"STYLE_XML"}, {0, L"BLACK_IDX_ZUZ_OFFICE2007_STYLE"}, 0, reinterpret_cast<const unsigned char*>(kBlack),
         sizeof(kBlack) - 1},
        {{0, L"STYLE_XML"}, {0, L"AQUA_IDX_ZUZ_OFFICE2007_STYLE"}, 0, reinterpret_cast<const unsigned char*>(kAqua),
         sizeof(kAqua) - 1},
        {{0, L"STYLE_XML"}, {0, L"SILVER_IDX_ZUZ_OFFICE2007_STYLE"}, 0,
         reinterpret_cast<const unsigned char*>(kSilver), sizeof(kSilver) - 1}};
    static const LUMBR_RESOURCE_MODULE_DATA data{"office2007_test_styles", false, entries, std::size(entries)};
    static HINSTANCE h = PlatformRegisterResourceModule(&data);
    return h;
}

// Gives each test a registered style module and an empty style state. The style number, the module
// handle and the image prefix are read through static functions, so without the cleaning on both
// sides a test could start with what an earlier one had loaded.
class Office2007Test : public VizoThemeTest {
protected:
    void SetUp() override
    {
        VizoThemeTest::SetUp();
        // The first test to get here triggers the registration. A null handle ends the test at
        // this point instead of letting it fail later as a style that cannot be found.
        ASSERT_NE(StyleModule(), nullptr);
        // StyleNamesAndImageIds relies on this: it expects an empty prefix before any document has
        // been read.
        CVizoVisualManager2007::CleanUpStyleResource();
    }
    void TearDown() override
    {
        // Runs before the base class takes its own state down, the reverse of the order in SetUp.
        CVizoVisualManager2007::CleanUpStyleResource();
        VizoThemeTest::TearDown();
    }

    // Makes the 2007 manager the active one and returns it. A style set beforehand is the one the
    // new manager loads, so tests call SetStyle first when they want to see that first load.
    // Callers assert that the pointer is not null before using it.
    static CVizoVisualManager2007* Use2007()
    {
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2007));
        return CVizoVisualManager2007::Active2007();
    }

    // The reader over a whole STYLE element's content, as the load runs it.
    static BOOL Parse(CVizoVisualManager2007* p, const CString& strStyle)
    {
        // Clears what an earlier read left in the manager, so a test can parse several documents
        // in a row and see defaults, not leftovers, for keys the later document lacks.
        p->CleanStyle();
        // A known starting type: a document without a TYPE element, or one refused for its
        // version, must still show 20 afterwards.
        p->m_nType = 20;
        CVizoTagManager tm(strStyle);
        // Hands on the reader's own result, FALSE for a document of another version. The text
        // passed in is what stands inside STYLE, without the STYLE tags themselves.
        return p->ParseStyleXML(tm);
    }
};

// The smallest text the reader accepts. It has neither TYPE nor ID_PREFIX, so tests that put it in
// front of a section change nothing but that section's values.
const CString kVersion = L"<VERSION><NUMBER>2007</NUMBER></VERSION>";

} // namespace

// ---------------------------------------------------------------- styles and loading

TEST_F(Office2007Test, StyleNamesAndImageIds)
{
    // Styles 0 to 3 have a name each. Anything outside that range, on either side, gives the name
    // without a colour, for which the module above has no entry.
    const struct {
        int style;
        const wchar_t* name;
    } cases[] = {{0, L"BLUE_IDX_ZUZ_OFFICE2007_STYLE"},
                 {1, L"BLACK_IDX_ZUZ_OFFICE2007_STYLE"},
                 {2, L"AQUA_IDX_ZUZ_OFFICE2007_STYLE"},
                 {3, L"SILVER_IDX_ZUZ_OFFICE2007_STYLE"},
                 {4, L"IDX_ZUZ_OFFICE2007_STYLE"},
                 {-1, L"IDX_ZUZ_OFFICE2007_STYLE"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(CVizoVisualManager2007::GetStyleResourceID(c.style)), c.name) << c.style;
    // Before any document the prefix is empty: names are looked up bare.
    EXPECT_EQ(std::wstring(CVizoVisualManager2007::MakeResourceID(L"MAINBRD")), L"MAINBRD");
}

TEST_F(Office2007Test, EachStyleLoadsItsDocumentPrefixAndType)
{
    CVizoVisualManager2007* p = Use2007();
    ASSERT_NE(p, nullptr);
    // The prefix numbers do not run with the style numbers: styles 0, 1, 2 and 3 have prefixes 2,
    // 3, 1 and 4. The type shows that TYPE was read too, since 11 stays 11.
    const struct {
        int style;
        const wchar_t* prefix;
        int type;
    } cases[] = {{0, L"2007_2_", 20}, {1, L"2007_3_", 20}, {2, L"2007_1_", 11}, {3, L"2007_4_", 20}};
    for (const auto& c : cases) {
        // Asserted, not just expected, because all the checks below read the state this call
        // leaves behind.
        ASSERT_TRUE(CVizoVisualManager2007::SetStyle(c.style)) << c.style;
        EXPECT_EQ(CVizoVisualManager2007::GetStyle(), c.style);
        EXPECT_TRUE(p->IsLoaded()) << c.style;
        EXPECT_TRUE(p->CanDrawImage());
        EXPECT_EQ(p->GetType(), c.type) << c.style;
        EXPECT_EQ(std::wstring(CVizoVisualManager2007::GetImageIdPrefix()), c.prefix);
        EXPECT_EQ(std::wstring(CVizoVisualManager2007::MakeResourceID(L"MAINBRD")), std::wstring(c.prefix) + L"MAINBRD");
    }
    // A blank prefix in a document: names are looked up bare again.
    ASSERT_TRUE(Parse(p, L"<VERSION><NUMBER>2007</NUMBER><ID_PREFIX> </ID_PREFIX></VERSION>"));
    // The prefix in that document is a single blank. It must count as no prefix at all, otherwise
    // the name would come out with a space in front.
    EXPECT_EQ(std::wstring(CVizoVisualManager2007::MakeResourceID(L"MAINBRD")), L"MAINBRD");
}

TEST_F(Office2007Test, SetStyleWithoutAManagerOnlyStoresAndAnUnknownStyleIsRefused)
{
    // No 2007 manager: stored, TRUE, even for a style no module holds.
    EXPECT_TRUE(CVizoVisualManager2007::SetStyle(7));
    EXPECT_EQ(CVizoVisualManager2007::GetStyle(), 7);
    // Storing a style does not look for its module; that waits until a manager loads the style.
    EXPECT_EQ(CVizoVisualManager2007::GetResourceHandle(), nullptr);
    // The first load then finds no document: the Office 2003 look.
    CVizoVisualManager2007* p = Use2007();
    ASSERT_NE(p, nullptr);
    // Style 7 maps to the name without a colour, so the load has no document to read. The manager
    // still exists and can be used, only without images.
    EXPECT_FALSE(p->IsLoaded());
    EXPECT_FALSE(p->CanDrawImage());

    // With a manager in place SetStyle loads at once, so the same manager goes from not loaded to
    // loaded without being created again.
    ASSERT_TRUE(CVizoVisualManager2007::SetStyle(1));
    ASSERT_TRUE(p->IsLoaded());
    // Kept for the comparison after the refusal: a failed switch must leave the module of style 1
    // in use, not a null handle or another module.
    const HINSTANCE module = CVizoVisualManager2007::GetResourceHandle();
    // With a 2007 manager active a style without a document is refused and
    // nothing changes.
    EXPECT_FALSE(CVizoVisualManager2007::SetStyle(7));
    EXPECT_EQ(CVizoVisualManager2007::GetStyle(), 1);
    EXPECT_EQ(CVizoVisualManager2007::GetResourceHandle(), module);
    EXPECT_TRUE(p->IsLoaded());
}

TEST_F(Office2007Test, TheCurrentStyleWithItsModuleIsNotReloaded)
{
    CVizoVisualManager2007* p = Use2007();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(CVizoVisualManager2007::SetStyle(0));
    ASSERT_TRUE(p->IsLoaded());
    p->m_nType = 99; // a reload would put 20 back
    EXPECT_TRUE(CVizoVisualManager2007::SetStyle(0));
    EXPECT_EQ(p->m_nType, 99);
}

TEST_F(Office2007Test, ReducedDisplaysDrawAsOffice2003AndADeepDisplayTurnsImagesOn)
{
    // The lambdas capture nothing, so they convert to plain function pointers. Each one sets a
    // single condition, and either alone must be enough to keep the images off.
    const struct {
        const char* name;
        void (*set)();
    } cases[] = {{"8 bpp", [] { UseBitsPerPixel(8); }}, {"black high contrast", [] { UseBlackHighContrast(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        CVizoVisualManager2007* p = Use2007();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->IsLoaded());
        EXPECT_FALSE(p->CanDrawImage());
        // Both conditions are undone whichever of them was set, so the second pass starts from a
        // 32-bit display and tests high contrast by itself. This has to come before the update
        // below, which must already see the better display.
        PlatformSetHighContrast(FALSE);
        UseBitsPerPixel(32);
        p = Use2007();
        ASSERT_NE(p, nullptr);
        // After this notification the style must be loaded. An application that starts on a
        // reduced display therefore gets its images without another SetStyle call.
        p->OnUpdateSystemColors();
        EXPECT_TRUE(p->IsLoaded());
        EXPECT_TRUE(p->CanDrawImage());
    }
}

TEST_F(Office2007Test, TheStyleOutlivesItsManager)
{
    ASSERT_NE(Use2007(), nullptr);
    ASSERT_TRUE(CVizoVisualManager2007::SetStyle(3));
    // Destroys the manager but not the chosen style: the number 3 remains while the module handle
    // goes back to null. The next manager finds the number and loads the same document again,
    // which the prefix 2007_4_ proves.
    CVizoVisualManager::DestroyActive(FALSE);
    EXPECT_EQ(CVizoVisualManager2007::GetStyle(), 3);
    EXPECT_EQ(CVizoVisualManager2007::GetResourceHandle(), nullptr);
    CVizoVisualManager2007* p = Use2007();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::wstring(CVizoVisualManager2007::GetImageIdPrefix()), L"2007_4_");
}

TEST_F(Office2007Test, TheLookSwitchReachesTheStyleThroughTheNeighbour)
{
    // The same style state reached through another interface. No 2007 manager is active yet, so
    // the style is only stored here and loaded by Use2007 below.
    CVizoClassicThemeStyles& styles = VizoClassicThemeNeighbour::Get();
    EXPECT_TRUE(styles.Set2007Style(3));
    EXPECT_EQ(styles.Get2007Style(), 3);
    CVizoVisualManager2007* p = Use2007();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::wstring(CVizoVisualManager2007::GetImageIdPrefix()), L"2007_4_");
    styles.CleanStyle();
    EXPECT_EQ(CVizoVisualManager2007::GetResourceHandle(), nullptr);
    // Cleaning goes further than destroying the manager in the test above: the style number falls
    // back to 0 as well, and the prefix is emptied.
    EXPECT_EQ(CVizoVisualManager2007::GetStyle(), 0);
    EXPECT_TRUE(CVizoVisualManager2007::GetImageIdPrefix().IsEmpty());
}

// ---------------------------------------------------------------- the document reader

TEST_F(Office2007Test, AVersionAloneLoadsWithTheDerivedDefaults)
{
    CVizoVisualManager2007* p = Use2007();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Parse(p, kVersion));
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // The document has no TYPE, so this is the value Parse put in before the read.
    EXPECT_EQ(p->m_nType, 20);
    // A sample from different sections, including a turned and a flipped image. The document names
    // no images, so none of them may be valid, and drawing code has to check this before it uses a
    // renderer.
    for (CVizoControlRenderer* r : {&p->m_ctrlMainBorder, &p->m_ctrlToolBarBtn, &p->m_ctrlRibbonBtnCheck,
                                    &p->m_ctrlRibbonProgressInfinityV, &p->m_ctrlTab3D[1]})
        EXPECT_FALSE(r->IsValid());
    // Colours the document leaves out come from two places: some are derived from the global
    // colours, as here, and others stay at -1, which marks a colour as not set.
    EXPECT_EQ(p->m_clrComboBorder, gd.m_clrBarWindow);
    EXPECT_EQ(p->m_clrEditSelection, gd.m_clrHilite);
    EXPECT_EQ(p->m_clrComboBtnBorderDisabled, static_cast<COLORREF>(-1));
    EXPECT_EQ(p->m_clrRibbonComboBtn[11], static_cast<COLORREF>(-1));
    EXPECT_EQ(p->m_clrGridLeftOffset, gd.m_clrBarFace);
}

TEST_F(Office2007Test, TypeIsCountedInTensBelowTenAndOtherwiseKept)
{
    CVizoVisualManager2007* p = Use2007();
    ASSERT_NE(p, nullptr);
    // Values below ten are multiplied by ten, so 2 gives 20, while 11 and 35 are kept. INT_MIN is
    // below ten as well, but ten times it does not fit an int; the expected result is INT_MIN
    // itself. The blanks around 3 must not stop it from being read as 3, which gives 30.
    const struct {
        const wchar_t* type;
        int expected;
    } cases[] = {{L"2", 20}, {L"11", 11}, {L"35", 35}, {L"0", 0}, {L"-2147483648", INT_MIN}, {L" 3 ", 30}};
    for (const auto& c : cases) {
        CString doc;
        doc.Format(L"<VERSION><NUMBER>2007</NUMBER><TYPE>%s</TYPE></VERSION>", c.type);
        EXPECT_TRUE(Parse(p, doc));
        EXPECT_EQ(p->m_nType, c.expected) << std::wstring(c.type);
    }
}

TEST_F(Office2007Test, AnotherVersionStopsTheReadBeforeAnySection)
{
    CVizoVisualManager2007* p = Use2007();
    ASSERT_NE(p, nullptr);
    // Taken before the read, because the GLOBALS section writes into the shared global data and
    // not into the manager.
    const COLORREF barText = VIZOGetGlobalData().m_clrBarText;
    const CString doc = L"<VERSION><NUMBER>2010</NUMBER><TYPE>3</TYPE><ID_PREFIX>X_</ID_PREFIX></VERSION>"
                        L"<GLOBALS><BarText>1, 2, 3</BarText></GLOBALS><CALCULATOR><TextNumber>4, 5, 6</TextNumber></CALCULATOR>";
    const CString prefix = CVizoVisualManager2007::GetImageIdPrefix();
    EXPECT_FALSE(Parse(p, doc));
    EXPECT_EQ(VIZOGetGlobalData().m_clrBarText, barText);
    // Still the value from Parse. Had TYPE been read before the version was checked, 3 would have
    // become 30.
    EXPECT_EQ(p->m_nType, 20);
    EXPECT_EQ(CVizoVisualManager2007::GetImageIdPrefix(), prefix);
    // The document does hold a calculator colour, so this shows that the sections after the
    // version were not read either.
    EXPECT_NE(p->m_clrCalculatorBtnText[0], RGB(4, 5, 6));
}

TEST_F(Office2007Test, SectionKeysAndTheirCascades)
{
    CVizoVisualManager2007* p = Use2007();
    ASSERT_NE(p, nullptr);
    // A reference to the shared data, not a copy, so each check below sees what the latest read
    // wrote.
    CVizoGlobalData& gd = VIZOGetGlobalData();

    // Highlight without its text: the global highlight stays.
    const COLORREF hilite = gd.m_clrHilite;
    ASSERT_TRUE(Parse(p, kVersion + L"<GLOBALS><Highlight>1, 2, 3</Highlight></GLOBALS>"));
    EXPECT_EQ(gd.m_clrHilite, hilite);
    ASSERT_TRUE(Parse(p, kVersion + L"<GLOBALS><Highlight>1, 2, 3</Highlight><HighlightText>4, 5, 6</HighlightText></GLOBALS>"));
    EXPECT_EQ(gd.m_clrHilite, RGB(1, 2, 3));
    EXPECT_EQ(gd.m_clrTextHilite, RGB(4, 5, 6));

    // The calculator's first text colour fills all three, the second the last.
    ASSERT_TRUE(Parse(p, kVersion + L"<CALCULATOR><TextNumber>10, 20, 30</TextNumber></CALCULATOR>"));
    for (COLORREF c : p->m_clrCalculatorBtnText)
        EXPECT_EQ(c, RGB(10, 20, 30));
    // The second key overwrites entries 1 and 2 and leaves entry 0 with the first colour. That
    // makes the order of the two steps matter: the fill of all three has to come first.
    ASSERT_TRUE(Parse(p, kVersion + L"<CALCULATOR><TextNumber>10, 20, 30</TextNumber><TextExtended>1, 1, 1</TextExtended></CALCULATOR>"));
    EXPECT_EQ(p->m_clrCalculatorBtnText[0], RGB(10, 20, 30));
    EXPECT_EQ(p->m_clrCalculatorBtnText[1], RGB(1, 1, 1));
    EXPECT_EQ(p->m_clrCalculatorBtnText[2], RGB(1, 1, 1));

    // One bar gradient colour gives both ends, and the toolbar, menu bar
    // and combo button inherit it.
    ASSERT_TRUE(Parse(p, kVersion + L"<BARS><DEFAULT><GradientLight>50, 60, 70</GradientLight></DEFAULT></BARS>"));
    // The document gives only the light end. The dark end takes it over, and the toolbar colours
    // then serve as defaults for sections that are absent here.
    EXPECT_EQ(p->m_clrToolbarDark, RGB(50, 60, 70));
    EXPECT_EQ(p->m_clrToolbarLight, RGB(50, 60, 70));
    EXPECT_EQ(p->m_clrMenuBarGradientLight, RGB(50, 60, 70));
    EXPECT_EQ(p->m_clrComboBtnStart, RGB(50, 60, 70));

    // The grid's pressed all-area colours follow the normal ones just read
    // (the header control's section comes first, as in every document: a
    // read takes the element out of the text).
    ASSERT_TRUE(Parse(p, kVersion + L"<HEADER></HEADER><GRID><HEADER><ALL_AREA><NormalBackStart>9, 9, 9</NormalBackStart>"
                                    L"</ALL_AREA></HEADER></GRID>"));
    // One start colour must fill every entry of the array, the finish and the pressed ones
    // included.
    for (COLORREF c : p->m_clrGridHeaderAllAreaBack)
        EXPECT_EQ(c, RGB(9, 9, 9));
}

TEST_F(Office2007Test, KeyTipTextsFollowTheToolTip)
{
    CVizoVisualManager2007* p = Use2007();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Parse(p, kVersion + L"<GLOBALS><TOOLTIP><COLOR_TEXT>200, 10, 10</COLOR_TEXT></TOOLTIP></GLOBALS>"
                                    L"<RIBBON><KEYTIP></KEYTIP></RIBBON>"));
    EXPECT_EQ(p->m_clrRibbonKeyTipTextNormal, RGB(200, 10, 10));
    // The disabled text is the tooltip text blended with the window colour, so it stays in the
    // same hue but looks weaker.
    EXPECT_EQ(p->m_clrRibbonKeyTipTextDisabled,
              CVizoDrawManager::BlendColors(RGB(200, 10, 10), VIZOGetGlobalData().m_clrBarWindow, 50));
    // Without a tooltip text: the system's info text and the grayed text.
    ASSERT_TRUE(Parse(p, kVersion + L"<RIBBON><KEYTIP></KEYTIP></RIBBON>"));
    EXPECT_EQ(p->m_clrRibbonKeyTipTextNormal, ::GetSysColor(COLOR_INFOTEXT));
    EXPECT_EQ(p->m_clrRibbonKeyTipTextDisabled, VIZOGetGlobalData().m_clrGrayedText);
    // No key-tip section: no defaults.
    ASSERT_TRUE(Parse(p, kVersion));
    // The -1 shows two things: Parse cleared the colour read before, and the default is set only
    // when the KEYTIP element is there, even if it is empty as above.
    EXPECT_EQ(p->m_clrRibbonKeyTipTextNormal, static_cast<COLORREF>(-1));
}

TEST_F(Office2007Test, MenuGlyphsTakeTheMenuTextWithoutColours)
{
    // The glyph colour has three sources. The menu text is the fallback, ImagesColor replaces it,
    // and so does Black2 in the COLORS element.
    CVizoVisualManager2007* p = Use2007();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Parse(p, kVersion + L"<MENU><TextNormal>7, 8, 9</TextNormal></MENU>"));
    EXPECT_EQ(p->m_clrMenuGlyph, RGB(7, 8, 9));
    ASSERT_TRUE(Parse(p, kVersion + L"<MENU><TextNormal>7, 8, 9</TextNormal><ImagesColor>1, 2, 3</ImagesColor></MENU>"));
    EXPECT_EQ(p->m_clrMenuGlyph, RGB(1, 2, 3));
    ASSERT_TRUE(Parse(p, kVersion + L"<MENU><TextNormal>7, 8, 9</TextNormal><COLORS><Black2>4, 4, 4</Black2></COLORS></MENU>"));
    EXPECT_EQ(p->m_clrMenuGlyph, RGB(4, 4, 4));
}

TEST_F(Office2007Test, ReadingTwiceGivesWhatReadingOnceGives)
{
    CVizoVisualManager2007* p = Use2007();
    ASSERT_NE(p, nullptr);
    const CString doc = kVersion + L"<GLOBALS><BarFace>200, 210, 220</BarFace></GLOBALS>"
                                   L"<BARS><TOOLBAR><TextNormal>1, 2, 3</TextNormal></TOOLBAR></BARS>"
                                   L"<TABS><3D><Face>5, 5, 5</Face></3D></TABS>";
    ASSERT_TRUE(Parse(p, doc));
    // Copied out between the two reads, since the second one overwrites the members. The values
    // include colours the document does not name, because defaults derived from already changed
    // values are where a second read could drift from the first.
    const COLORREF first[] = {p->m_clrToolBarBtnText, p->m_clrMenuBarBtnText, p->m_clrTab3DFace[0],
                              p->m_clrTab3DFace[1], p->m_clrRibbonBarBtnText, p->m_clrTab3DTextInactive};
    ASSERT_TRUE(Parse(p, doc));
    const COLORREF second[] = {p->m_clrToolBarBtnText, p->m_clrMenuBarBtnText, p->m_clrTab3DFace[0],
                               p->m_clrTab3DFace[1], p->m_clrRibbonBarBtnText, p->m_clrTab3DTextInactive};
    for (size_t i = 0; i < std::size(first); ++i)
        EXPECT_EQ(first[i], second[i]) << i;
    EXPECT_EQ(first[0], RGB(1, 2, 3));
    // Entry 3 is the second face colour, for which the document has no key of its own. Its value
    // is not the -1 that marks other colours as not set, which would be 0xFFFFFFFF.
    EXPECT_EQ(first[3], 0xFF000000u);
}

TEST_F(Office2007Test, SeparatorIsADarkLineOverALightOne)
{
    CVizoVisualManager2007* p = Use2007();
    ASSERT_NE(p, nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bmp;
    // A memory DC starts with a one-pixel monochrome bitmap, so colours can be read back only
    // after a 32-bit bitmap has been selected.
    ASSERT_TRUE(bmp.CreateBitmap(10, 10, 1, 32, nullptr));
    CBitmap* pOld = dc.SelectObject(&bmp);
    // White differs from both pens, so a pixel that is still white was not drawn on.
    dc.FillSolidRect(0, 0, 10, 10, RGB(255, 255, 255));
    CPen dark(PS_SOLID, 1, RGB(10, 20, 30)), light(PS_SOLID, 1, RGB(200, 100, 50));
    p->DrawSeparator(&dc, CRect(0, 0, 10, 7), dark, light, TRUE);
    EXPECT_EQ(dc.GetPixel(4, 2), RGB(10, 20, 30)); // 0 + 7/2 - 1
    EXPECT_EQ(dc.GetPixel(4, 3), RGB(200, 100, 50));
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(255, 255, 255));
    // Drawn over the first result without clearing. The width of 5 puts the dark line at 5/2 - 1 =
    // 1 and the light one at 2. Row 8 is read because the horizontal lines in rows 2 and 3 do not
    // touch it.
    p->DrawSeparator(&dc, CRect(0, 0, 5, 10), dark, light, FALSE);
    EXPECT_EQ(dc.GetPixel(1, 8), RGB(10, 20, 30));
    EXPECT_EQ(dc.GetPixel(2, 8), RGB(200, 100, 50));
    // The old bitmap goes back in first: bmp is destroyed before dc, and a bitmap cannot be
    // deleted while it is still selected into a DC.
    dc.SelectObject(pOld);
}

// ---------------------------------------------------------------- the shipped styles

TEST_F(Office2007Test, EveryShippedStyleHasTheFramesTheDrawingIndexes)
{
    CVizoVisualManager2007* p = Use2007();
    ASSERT_NE(p, nullptr);
    for (int style = 0; style < 4; ++style) {
        SCOPED_TRACE(style);
        ASSERT_TRUE(CVizoVisualManager2007::SetStyle(style));
        ASSERT_TRUE(p->IsLoaded());
        // The number is the least a style must bring, one more than the highest frame index the
        // drawing uses. With fewer frames an index for some state would point past the end of the
        // image.
        const struct {
            const char* name;
            CVizoControlRenderer* renderer;
            int frames;
        } cases[] = {{"RB_BTN_CHECK", &p->m_ctrlRibbonBtnCheck, 12},
                     {"RB_BTN_RADIO", &p->m_ctrlRibbonBtnRadio, 8},
                     {"RB_BTN_PUSH", &p->m_ctrlRibbonBtnPush, 7},
                     {"TB_BTN", &p->m_ctrlToolBarBtn, 5},
                     {"MB_BTN", &p->m_ctrlMenuBarBtn, 5},
                     {"TAB_3D", &p->m_ctrlTab3D[0], 5},
                     {"TAB_3D flipped", &p->m_ctrlTab3D[1], 5},
                     {"TAB_FLAT", &p->m_ctrlTabFlat[0], 5},
                     {"MAINBRD", &p->m_ctrlMainBorder, 2},
                     {"MAINBRD_APPCAPTION", &p->m_ctrlMainBorderAppCaption, 6},
                     {"SYS_BTN_BACK", &p->m_SysBtnBack[0], 2},
                     {"SYS_BTN_CLOSE_BACK", &p->m_SysBtnBackC[1], 2},
                     {"COMBOBOX_BTN", &p->m_ctrlComboBoxBtn, 6},
                     {"RB_BTN_GRP", &p->m_ctrlRibbonBtnGroup, 5},
                     {"RB_CAT_TAB", &p->m_ctrlRibbonCategoryTab, 3},
                     {"RB_BTN_MAIN", &p->m_ctrlRibbonBtnMain, 4},
                     {"RB_PNL_BACK_T", &p->m_ctrlRibbonPanelBack_T, 2},
                     {"RB_SLIDER_THUMB", &p->m_ctrlRibbonSliderThumb, 4},
                     {"RB_PROGRESS_INFINITY", &p->m_ctrlRibbonProgressInfinity, 1},
                     {"RB_PROGRESS_INFINITY turned", &p->m_ctrlRibbonProgressInfinityV, 1},
                     {"SB_BACK", &p->m_ctrlStatusBarBack, 1},
                     {"RB_KEYTIP_BACK", &p->m_ctrlRibbonKeyTip, 1}};
        // At least, not exactly: a style may hold more frames than the drawing asks for.
        for (const auto& c : cases)
            EXPECT_GE(CVizoBitmapCache::GetRendererImageCount(*c.renderer), c.frames) << c.name;
        // For the glyph lists it is enough that they hold something. The entries are taken from
        // both halves of the button arrays, so that neither index is left untested.
        for (CVizoToolBarImages* glyphs : {&p->m_SysBtnClose[0], &p->m_SysBtnRestore[0], &p->m_SysBtnMaximize[1],
                                           &p->m_SysBtnMinimize[1], &p->m_SysBtnHelp[0], &p->m_ToolBarGripper,
                                           &p->m_StatusBarSizeBox, &p->m_MenuItemMarkerC})
            EXPECT_GT(glyphs->GetCount(), 0);
        EXPECT_EQ(CSize(p->m_SysBtnClose[1].GetImageSize()), CSize(7, 7));
    }
}
