// Ribbons built from descriptions: the bar's three loading calls, the
// images the loader finds (or does not), and what the constructor makes of
// each part of a description.
#include "RibbonFixture.h"

#include "RibbonRenderCompare.h"

#include "VizoGlobalData.h"
#include "VizoRibbonComboBox.h"
#include "VizoRibbonConstructor.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonInfoLoader.h"
#include "VizoRibbonPaletteButton.h"
#include "VizoRibbonProgressBar.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonStatusBar.h"
#include "VizoSVGVectorImage.h"
#include "VizoVectorImage.h"
#include "VizoVisualManagerXP.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

CString Doc(const CString& strRibbonBar, const CString& strHeader = CString())
{
    return L"<VIZO_RIBBON><HEADER><VERSION>1</VERSION>" + strHeader + L"</HEADER><RIBBON_BAR>" + strRibbonBar +
           L"</RIBBON_BAR></VIZO_RIBBON>";
}

// One tab with one panel holding the elements.
CString PanelDoc(const CString& strElements, const CString& strPanelExtra = CString())
{
    return Doc(L"<CATEGORIES><CATEGORY><ELEMENT_NAME>Category</ELEMENT_NAME><NAME>Tab</NAME><PANELS><PANEL>"
               L"<ELEMENT_NAME>Panel</ELEMENT_NAME><NAME>Panel</NAME>" +
               strPanelExtra + L"<ELEMENTS>" + strElements + L"</ELEMENTS></PANEL></PANELS></CATEGORY></CATEGORIES>");
}

CString Element(LPCTSTR lpszName, UINT nID, const CString& strRest = CString())
{
    CString s;
    s.Format(L"<ELEMENT><ELEMENT_NAME>%s</ELEMENT_NAME><ID><VALUE>%u</VALUE></ID>", lpszName, nID);
    return s + strRest + L"</ELEMENT>";
}

class RibbonDescriptionTest : public RibbonTest {
protected:
    // A frame with an empty ribbon bar, as a program makes it before loading.
    CVizoRibbonBar* MakeEmptyRibbon()
    {
        auto* pFrame = new CRibbonTestFrame; // deletes itself with its window
        if (!pFrame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 500)))
            return nullptr;
        m_frame = pFrame;
        m_app.m_pMainWnd = pFrame;
        m_pRibbon = new CVizoRibbonBar; // the fixture deletes it after its window
        if (!m_pRibbon->Create(pFrame))
            return nullptr;
        pFrame->AddControlBar(m_pRibbon);
        return m_pRibbon;
    }
    void ShowRibbon()
    {
        static_cast<CFrameWnd*>(m_frame)->RecalcLayout();
        m_pRibbon->ForceRecalcLayout(TRUE);
        Pump();
    }
    // Builds the text into a new bar; the bar's answer.
    BOOL Build(const CString& strText)
    {
        if (MakeEmptyRibbon() == nullptr)
            return FALSE;
        return m_pRibbon->LoadFromBuffer(strText);
    }
    // The described tabs, without the bar's own print preview tab.
    std::vector<CVizoRibbonCategory*> Tabs() const
    {
        std::vector<CVizoRibbonCategory*> tabs;
        for (int i = 0; i < m_pRibbon->GetCategoryCount(); ++i)
            if (m_pRibbon->GetCategory(i) != m_pRibbon->GetPrintPreviewCategory())
                tabs.push_back(m_pRibbon->GetCategory(i));
        return tabs;
    }
    CVizoRibbonPanel* Panel(int nCategory, int nPanel) const
    {
        const auto tabs = Tabs();
        return nCategory < static_cast<int>(tabs.size()) ? tabs[static_cast<size_t>(nCategory)]->GetPanel(nPanel)
                                                         : nullptr;
    }
    template <class T>
    T* Find(UINT nID) const
    {
        return dynamic_cast<T*>(m_pRibbon->FindByID(nID, FALSE, TRUE));
    }
    static std::wstring Text(const CString& s) { return std::wstring(static_cast<LPCTSTR>(s)); }
};

// The description file: tabs, panels and buttons in order with their
// texts, key tips and image indexes, under both resource types.
TEST_F(RibbonDescriptionTest, ResourcesBuildTabsPanelsAndButtonsInOrder)
{
    for (bool bType28 : {false, true}) {
        SCOPED_TRACE(bType28 ? "type 28" : "VIZO_RIBBON_XML");
        ASSERT_NE(MakeEmptyRibbon(), nullptr);
        ASSERT_TRUE(bType28 ? m_pRibbon->LoadFromRibbonResource(L"RIBBON_DESCRIPTION")
                            : m_pRibbon->LoadFromResource(L"RIBBON_DESCRIPTION"));
        ShowRibbon();
        const auto tabs = Tabs();
        ASSERT_EQ(tabs.size(), 2u);
        EXPECT_EQ(Text(tabs[0]->GetName()), L"Home");
        EXPECT_EQ(Text(tabs[1]->GetName()), L"View");
        EXPECT_EQ(tabs[0]->GetSmallImages().GetCount(), 11);
        EXPECT_EQ(tabs[0]->GetLargeImages().GetCount(), 20);
        EXPECT_EQ(m_pRibbon->GetCustomizationVersion(), 7);

        const wchar_t* panels[2][2] = {{L"Clipboard", L"Sort"}, {L"Zoom", L"Find"}};
        const UINT ids[2][2][3] = {{{101, 102, 103}, {111, 112, 113}}, {{201, 202, 203}, {211, 212, 213}}};
        for (int c = 0; c < 2; ++c)
            for (int p = 0; p < 2; ++p) {
                CVizoRibbonPanel* pPanel = Panel(c, p);
                ASSERT_NE(pPanel, nullptr);
                EXPECT_EQ(Text(pPanel->GetName()), panels[c][p]);
                ASSERT_EQ(pPanel->GetCount(), 3);
                for (int e = 0; e < 3; ++e)
                    EXPECT_EQ(pPanel->GetElement(e)->GetID(), ids[c][p][e]);
            }
        auto* pPaste = Find<CVizoRibbonButton>(101);
        ASSERT_NE(pPaste, nullptr);
        EXPECT_EQ(Text(pPaste->GetText()), L"Paste");
        EXPECT_EQ(Text(pPaste->GetKeys()), L"V");
        EXPECT_EQ(pPaste->GetImageIndex(FALSE), 0);
        EXPECT_EQ(Find<CVizoRibbonButton>(111)->GetImageIndex(TRUE), 4);
        EXPECT_EQ(Find<CVizoRibbonButton>(102)->GetImageIndex(TRUE), -1);

        // The panel icon is image 2 of the bar's strip; without "INDEX" none.
        const CVizoRibbonDefaultPanelButton& clipboard = Panel(0, 0)->GetDefaultButton();
        EXPECT_EQ(clipboard.GetImageList(), &m_pRibbon->m_PanelImages);
        EXPECT_EQ(m_pRibbon->m_PanelImages.GetCount(), 11);
        EXPECT_EQ(clipboard.GetImageIndex(FALSE), 2);
        EXPECT_EQ(Panel(0, 1)->GetDefaultButton().GetImageIndex(FALSE), -1);

        // Indexes outside the tab's panels are left out of the collapse order.
        EXPECT_EQ(tabs[0]->GetCollapseOrder(), (std::vector<int>{1, 0}));

        // A spin edit without a value starts at its minimum; a sub-item with a
        // window-arrangement command makes a window-list menu.
        EXPECT_EQ(Text(Find<CVizoRibbonEdit>(211)->GetEditText()), L"1");
        EXPECT_EQ(Find<CVizoRibbonComboBox>(212)->GetCount(), 2);
        EXPECT_TRUE(Find<CVizoRibbonButton>(213)->m_bIsWindowsMenu);

        CString strFault;
        EXPECT_TRUE(m_pRibbon->CheckInvariants(&strFault)) << CStringA(strFault).GetString();
        DestroyRibbonFrame();
    }
}

// A failed load builds nothing and leaves the bar as it was.
TEST_F(RibbonDescriptionTest, TextsThatAreNotDescriptionsBuildNothing)
{
    const CString strBar = L"<CATEGORIES><CATEGORY><ELEMENT_NAME>Category</ELEMENT_NAME><NAME>T</NAME>"
                           L"</CATEGORY></CATEGORIES>";
    const CString texts[] = {
        L"<VIZO_RIBBON><RIBBON_BAR>" + strBar + L"</RIBBON_BAR></VIZO_RIBBON>", // no header
        L"<OTHER><HEADER></HEADER><RIBBON_BAR>" + strBar + L"</RIBBON_BAR></OTHER>",
        L"x",
        L"",
    };
    for (const CString& strText : texts) {
        SCOPED_TRACE(CStringA(strText).GetString());
        ASSERT_NE(MakeEmptyRibbon(), nullptr);
        m_pRibbon->AddCategory(L"Mine");
        EXPECT_FALSE(m_pRibbon->LoadFromBuffer(strText));
        ASSERT_EQ(Tabs().size(), 1u);
        EXPECT_EQ(Text(Tabs()[0]->GetName()), L"Mine");
        DestroyRibbonFrame();
    }
    ASSERT_NE(MakeEmptyRibbon(), nullptr);
    EXPECT_FALSE(m_pRibbon->LoadFromBuffer(nullptr));
    EXPECT_FALSE(m_pRibbon->LoadFromResource(L"NO_SUCH_DESCRIPTION"));
    EXPECT_FALSE(m_pRibbon->LoadFromRibbonResource(L"NO_SUCH_DESCRIPTION"));
    EXPECT_TRUE(Tabs().empty());
}

// A number beats a name; the name serves when the number gives nothing; a
// missing image leaves an empty strip and the load still succeeds.
TEST_F(RibbonDescriptionTest, ImagesLoadByNumberThenByName)
{
    struct Case {
        const wchar_t* id;
        int count;
    } cases[] = {
        {L"<VALUE>11072</VALUE><NAME>APP_LARGE_NAMED</NAME>", 11},
        {L"<VALUE>999</VALUE><NAME>APP_LARGE_NAMED</NAME>", 40},
        {L"APP_LARGE_NAMED", 40},
        {L"<VALUE>70000</VALUE>", 0}, // no 16-bit resource number
        {L"<VALUE>999</VALUE><NAME>NO_SUCH_IMAGE</NAME>", 0},
        {L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.id).GetString());
        CVizoRibbonInfo info;
        CVizoRibbonInfoLoader loader(info);
        ASSERT_TRUE(loader.LoadFromBuffer(Doc(CString(L"<IMAGE>") + c.id + L"</IMAGE>")));
        EXPECT_EQ(info.m_RibbonBar.m_Images.m_Image.GetCount(), c.count);
    }
}

// At 1.5 times the DPI every strip grows by half; with scaling off or at
// 1.0 none does. The application button's bitmap is one image.
TEST_F(RibbonDescriptionTest, StripsFollowTheDpiScaleAndTheApplicationButtonIsOneImage)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    const double dblScale = data.m_dblDPIScale;
    const BOOL bScaling = data.m_bIsDPIScalingEnabled;
    struct Case {
        double scale;
        BOOL scaling;
        LONG cx;
    } cases[] = {{1.0, TRUE, 16}, {1.5, TRUE, 24}, {1.5, FALSE, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        data.m_dblDPIScale = c.scale;
        data.m_bIsDPIScalingEnabled = c.scaling;
        CVizoRibbonInfo info;
        CVizoRibbonInfoLoader loader(info);
        ASSERT_TRUE(loader.LoadFromBuffer(Doc(L"<IMAGE><VALUE>11072</VALUE></IMAGE><BUTTON_MAIN>"
                                              L"<IMAGE><VALUE>11071</VALUE></IMAGE></BUTTON_MAIN>")));
        const CVizoToolBarImages& strip = info.m_RibbonBar.m_Images.m_Image;
        EXPECT_EQ(strip.GetImageSize().cx, c.cx);
        EXPECT_EQ(strip.GetCount(), 11);
        EXPECT_EQ(strip.GetBitsPerPixel(), 32);
        const CVizoToolBarImages& main = info.m_RibbonBar.m_btnMain->m_Image.m_Image;
        EXPECT_EQ(main.GetCount(), 1);
        EXPECT_EQ(main.GetImageSize().cx, c.scale > 1.0 && c.scaling ? 960 : 640);

        // A 24-bit strip is made 32-bit before it grows, its button-face
        // background transparent; unscaled it stays as it is.
        const COLORREF clrFace = data.m_clrBtnFace;
        // The plates' grey background loads as the system's face colour.
        data.m_clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
        CVizoRibbonInfo info24;
        CVizoRibbonInfoLoader loader24(info24);
        ASSERT_TRUE(loader24.LoadFromBuffer(Doc(L"<IMAGE><VALUE>11095</VALUE></IMAGE>")));
        const CVizoToolBarImages& plates = info24.m_RibbonBar.m_Images.m_Image;
        EXPECT_EQ(plates.GetCount(), 2);
        EXPECT_EQ(plates.GetImageSize().cx, c.cx);
        EXPECT_EQ(plates.GetBitsPerPixel(), c.cx > 16 ? 32 : 24);
        if (c.cx > 16) {
            BITMAP bm{};
            ASSERT_NE(::GetObjectW(plates.GetImageWell(), sizeof(bm), &bm), 0);
            ASSERT_NE(bm.bmBits, nullptr);
            EXPECT_EQ(static_cast<const BYTE*>(bm.bmBits)[3], 0) << "the background is not transparent";
        }
        data.m_clrBtnFace = clrFace;
    }
    data.m_dblDPIScale = dblScale;
    data.m_bIsDPIScalingEnabled = bScaling;
}

// From vectors the application button keeps its images at its own size,
// its scenic image at the small size.
TEST_F(RibbonDescriptionTest, AVectorApplicationButtonTakesItsOwnSize)
{
    CVizoVectorImageSource* pPrevious = VIZOSetVectorImageSource(nullptr);
    VIZORegisterSVGImageSource();
    CVizoRibbonInfo info;
    CVizoRibbonInfoLoader loader(info);
    ASSERT_TRUE(loader.LoadFromBuffer(Doc(L"<BUTTON_MAIN><IMAGE>MAIN_BUTTON_SVG</IMAGE>"
                                          L"<IMAGE_SCENIC>MAIN_BUTTON_SVG</IMAGE_SCENIC></BUTTON_MAIN>")));
    const CVizoToolBarImages& main = info.m_RibbonBar.m_btnMain->m_Image.m_Image;
    const CVizoToolBarImages& scenic = info.m_RibbonBar.m_btnMain->m_ImageScenic.m_Image;
    EXPECT_TRUE(main.IsOnlySVG());
    EXPECT_EQ(CSize(main.GetImageSize()), CSize(27, 27));
    EXPECT_EQ(CSize(scenic.GetImageSize()), CSize(16, 16));
    VIZOSetVectorImageSource(pPrevious);
}

// Files over the size limit are refused before anything is read.
TEST_F(RibbonDescriptionTest, FilesOverTheLimitAreRefusedUnread)
{
    const auto path = std::filesystem::temp_directory_path() / ("ribbon_big_" + std::to_string(::getpid()) + ".xml");
    {
        std::ofstream out(path, std::ios::binary);
        out << CStringA(PanelDoc(Element(L"Button", 5))).GetString();
    }
    CVizoRibbonInfo small;
    CVizoRibbonInfoLoader smallLoader(small);
    EXPECT_TRUE(smallLoader.LoadFromFile(CString(path.c_str())));
    // A sparse file: its size counts, its bytes are never read.
    std::filesystem::resize_file(path, CVizoBaseInfoLoader::kMaxSize + 1);
    CVizoRibbonInfo big;
    CVizoRibbonInfoLoader bigLoader(big);
    EXPECT_FALSE(bigLoader.LoadFromFile(CString(path.c_str())));
    EXPECT_TRUE(big.m_RibbonBar.m_arCategories.empty());
    std::filesystem::remove(path);
}

// The constructor's rules, one small description each.
TEST_F(RibbonDescriptionTest, ConstructorRules)
{
    // A calculator combo takes no items, even listed ones.
    ASSERT_TRUE(Build(PanelDoc(Element(L"ComboBox", 7, L"<CALCULATOR_MODE>TRUE</CALCULATOR_MODE>"
                                                       L"<ITEMS><ITEM>a</ITEM><ITEM>b</ITEM></ITEMS>"))));
    EXPECT_EQ(Find<CVizoRibbonComboBox>(7)->GetCount(), 0);
    DestroyRibbonFrame();

    // 0xE130 flags a window-list menu; 0xE12F does not.
    ASSERT_TRUE(Build(PanelDoc(Element(L"Button", 8, L"<ELEMENTS>" + Element(L"Button", 0xE12F) + L"</ELEMENTS>"))));
    EXPECT_FALSE(Find<CVizoRibbonButton>(8)->m_bIsWindowsMenu);
    DestroyRibbonFrame();

    // The backstage view keeps command buttons and separators only.
    ASSERT_TRUE(Build(Doc(L"<CATEGORY_BACKSTAGE><ELEMENT_NAME>Category_Backstage</ELEMENT_NAME><NAME>B</NAME>"
                          L"<ELEMENTS>" +
                          Element(L"Button", 31) + Element(L"Button_Command", 32) + L"</ELEMENTS></CATEGORY_BACKSTAGE>")));
    CVizoRibbonCategory* pBackstage = m_pRibbon->GetBackstageCategory();
    ASSERT_NE(pBackstage, nullptr);
    CVizoRibbonPanel* pView = pBackstage->GetPanel(0);
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pView->GetCount(), 1);
    EXPECT_EQ(pView->GetElement(0)->GetID(), 32u);
    DestroyRibbonFrame();

    // The application menu's "Button_Main_Panel" goes to the bottom row.
    ASSERT_TRUE(Build(Doc(L"<BUTTON_MAIN><TEXT>App</TEXT></BUTTON_MAIN><CATEGORY_MAIN><NAME>M</NAME><ELEMENTS>" +
                          Element(L"Button", 41) + Element(L"Button_Main_Panel", 42) + Element(L"Button", 43) +
                          L"</ELEMENTS></CATEGORY_MAIN>")));
    ASSERT_NE(m_pRibbon->GetMainButton(), nullptr);
    auto* pMenu = DYNAMIC_DOWNCAST(CVizoRibbonMainPanel, m_pRibbon->GetMainCategory()->GetPanel(0));
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->GetBottomCount(), 1);
    ASSERT_EQ(pMenu->GetCount(), 3);
    EXPECT_EQ(pMenu->GetElement(0)->GetID(), 41u);
    EXPECT_EQ(pMenu->GetElement(1)->GetID(), 43u);
    EXPECT_EQ(pMenu->GetElement(2)->GetID(), 42u);
    DestroyRibbonFrame();

    // A context's tab joins the bar under the context's id, caption and colour.
    ASSERT_TRUE(Build(Doc(L"<CONTEXTS><CONTEXT><ELEMENT_NAME>Context</ELEMENT_NAME><ID><VALUE>5</VALUE></ID>"
                          L"<TEXT>Found</TEXT><COLOR>2</COLOR><CATEGORIES><CATEGORY><ELEMENT_NAME>Category</ELEMENT_NAME>"
                          L"<NAME>Lists</NAME></CATEGORY></CATEGORIES></CONTEXT></CONTEXTS>")));
    ASSERT_EQ(Tabs().size(), 1u);
    EXPECT_EQ(Tabs()[0]->GetContextID(), 5u);
    EXPECT_EQ(Tabs()[0]->GetTabColor(), 2);
    CString strCaption;
    ASSERT_TRUE(m_pRibbon->GetContextName(5, strCaption));
    EXPECT_EQ(Text(strCaption), L"Found");
    DestroyRibbonFrame();

    // A tab-row button takes its small image from the bar's strip as an icon.
    ASSERT_TRUE(Build(Doc(L"<IMAGE><VALUE>11072</VALUE></IMAGE><TAB_ELEMENTS><ELEMENT_NAME>Group</ELEMENT_NAME>"
                          L"<ELEMENTS>" +
                          Element(L"Button", 51, L"<INDEX_SMALL>1</INDEX_SMALL>") + L"</ELEMENTS></TAB_ELEMENTS>")));
    auto* pTabButton = Find<CVizoRibbonButton>(51);
    ASSERT_NE(pTabButton, nullptr);
    EXPECT_TRUE(pTabButton->IsTabRowElement());
    EXPECT_NE(pTabButton->GetIcon(FALSE), nullptr);
    EXPECT_EQ(pTabButton->GetImageIndex(FALSE), -1);
    DestroyRibbonFrame();
}

// An empty toolbar list keeps the bar's own defaults; a list replaces them.
TEST_F(RibbonDescriptionTest, QuickAccessDefaultsOnlyWhenDescribed)
{
    ASSERT_NE(MakeEmptyRibbon(), nullptr);
    CVizoRibbonQATDefaultState state;
    state.AddCommand(900);
    m_pRibbon->SetQuickAccessDefaultState(state);
    ASSERT_TRUE(m_pRibbon->LoadFromBuffer(Doc(L"<QAT_ELEMENTS><ITEMS></ITEMS><QAT_TOP>FALSE</QAT_TOP></QAT_ELEMENTS>")));
    EXPECT_EQ(m_pRibbon->GetQuickAccessToolbar()->GetDefaultState().m_arCommands, std::vector<UINT>{900});
    EXPECT_TRUE(m_pRibbon->m_bQuickAccessToolbarOnTop);
    DestroyRibbonFrame();

    ASSERT_NE(MakeEmptyRibbon(), nullptr);
    ASSERT_TRUE(m_pRibbon->LoadFromResource(L"RIBBON_DESCRIPTION"));
    const CVizoRibbonQATDefaultState& loaded = m_pRibbon->GetQuickAccessToolbar()->GetDefaultState();
    EXPECT_EQ(loaded.m_arCommands, (std::vector<UINT>{101, 111}));
    EXPECT_EQ(loaded.m_arVisibleState, (std::vector<int>{TRUE, FALSE}));
}

// Two builds give their panels the same collapsed-button ids from -10.
TEST_F(RibbonDescriptionTest, EveryBuildNumbersPanelButtonsFromMinusTen)
{
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(MakeEmptyRibbon(), nullptr);
        ASSERT_TRUE(m_pRibbon->LoadFromResource(L"RIBBON_DESCRIPTION"));
        EXPECT_EQ(static_cast<int>(Panel(0, 0)->GetDefaultButton().GetID()), -10);
        EXPECT_EQ(static_cast<int>(Panel(1, 1)->GetDefaultButton().GetID()), -13);
        DestroyRibbonFrame();
    }
}

// Counts in the text can neither overflow, make the palette allocate nor
// leave it without columns: groups claim at most the strip's images, and
// column counts must be above 0.
TEST_F(RibbonDescriptionTest, PaletteCountsFromTheTextAreBounded)
{
    ASSERT_TRUE(Build(PanelDoc(Element(L"Button_Palette", 9,
                                       L"<SIZE_ICON>16, 16</SIZE_ICON><IMAGE><VALUE>11072</VALUE></IMAGE><GROUPS>"
                                       L"<GROUP><NAME>a</NAME><ITEMS>2147483647</ITEMS></GROUP>"
                                       L"<GROUP><NAME>b</NAME><ITEMS>2147483647</ITEMS></GROUP></GROUPS>"))));
    auto* pPalette = Find<CVizoRibbonPaletteButton>(9);
    ASSERT_NE(pPalette, nullptr);
    EXPECT_EQ(pPalette->GetCount(), 11);
    EXPECT_EQ(pPalette->GetGroupCount(), 2);
    DestroyRibbonFrame();

    // Column counts of 0 or less leave the palette its own; it lays out.
    for (const wchar_t* columns : {L"<ICONS_IN_ROW>0</ICONS_IN_ROW>", L"<ICONS_IN_ROW>-7</ICONS_IN_ROW>"
                                                                      L"<INITIAL_COLUMNS>-3</INITIAL_COLUMNS>"}) {
        SCOPED_TRACE(CStringA(columns).GetString());
        ASSERT_TRUE(Build(PanelDoc(Element(L"Button_Palette", 9,
                                           CString(L"<BUTTON_MODE>FALSE</BUTTON_MODE><SIZE_ICON>16, 16</SIZE_ICON>"
                                                   L"<IMAGE><VALUE>11072</VALUE></IMAGE>") +
                                               columns))));
        ShowRibbon();
        pPalette = Find<CVizoRibbonPaletteButton>(9);
        ASSERT_NE(pPalette, nullptr);
        EXPECT_GT(pPalette->GetIconsInRow(), 0);
        EXPECT_GT(pPalette->GetRect().Width(), 0);
        DestroyRibbonFrame();
    }
}

// The description file's ribbon as the screen shows it, default and XP.
TEST_F(RibbonDescriptionTest, TheDescribedRibbonMatchesItsReference)
{
    for (bool bXP : {false, true}) {
        SCOPED_TRACE(bXP ? "XP" : "default");
        CVizoVisualManager::SetActiveClass(bXP ? RUNTIME_CLASS(CVizoVisualManagerXP) : nullptr);
        ASSERT_NE(MakeEmptyRibbon(), nullptr);
        ASSERT_TRUE(m_pRibbon->LoadFromRibbonResource(L"RIBBON_DESCRIPTION"));
        ShowRibbon();
        m_pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        CRect rect;
        m_pRibbon->GetWindowRect(rect);
        CompareScreenWithReference(rect, bXP ? "ribbon_description_xp" : "ribbon_description");
        DestroyRibbonFrame();
    }
    CVizoVisualManager::SetActiveClass(nullptr);
}

// A description read for its status bar fills one: separators with an
// empty label, panes with theirs, the extended part on the right.
TEST_F(RibbonDescriptionTest, AStatusBarTakesItsPanesInOrder)
{
    CVizoRibbonInfo info;
    CVizoRibbonInfoLoader loader(info, CVizoRibbonInfo::e_UseStatus);
    ASSERT_TRUE(loader.LoadFromBuffer(
        L"<VIZO_RIBBON><HEADER><VERSION>1</VERSION></HEADER><STATUS_BAR><ELEMENTS>"
        L"<ELEMENT><ELEMENT_NAME>StatusPane</ELEMENT_NAME><ID><VALUE>61</VALUE></ID><TEXT>Ready</TEXT>"
        L"<LABEL>State</LABEL></ELEMENT><ELEMENT><ELEMENT_NAME>Separator</ELEMENT_NAME><LABEL>x</LABEL></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>StatusPane</ELEMENT_NAME><ID><VALUE>62</VALUE></ID><VISIBLE>FALSE</VISIBLE>"
        L"<LABEL>Count</LABEL></ELEMENT></ELEMENTS><ELEMENTS_EXTENDED><ELEMENT><ELEMENT_NAME>Slider</ELEMENT_NAME>"
        L"<ID><VALUE>63</VALUE></ID><LABEL>Zoom</LABEL></ELEMENT></ELEMENTS_EXTENDED></STATUS_BAR></VIZO_RIBBON>"));
    CVizoRibbonStatusBar bar;
    CVizoRibbonConstructor(info).ConstructStatusBar(bar);
    ASSERT_EQ(bar.GetCount(), 3);
    ASSERT_EQ(bar.GetExCount(), 1);
    EXPECT_EQ(bar.m_arElements[0]->GetID(), 61u);
    EXPECT_TRUE(bar.m_arElements[1]->IsSeparator());
    EXPECT_EQ(bar.m_arExElements[0]->GetID(), 63u);
    const std::vector<CString> labels = {L"State", L"", L"Count", L"Zoom"};
    EXPECT_EQ(bar.m_arLabels, labels);
    EXPECT_EQ(bar.m_arVisible, (std::vector<BOOL>{TRUE, TRUE, FALSE, TRUE}));
}

// A progress bar whose range spans the whole int draws its list sample
// halfway without overflowing.
TEST_F(RibbonDescriptionTest, AProgressBarOverTheWholeRangeDrawsItsSample)
{
    ASSERT_TRUE(Build(PanelDoc(Element(L"Progress", 71, L"<MIN>-2147483647</MIN><MAX>2147483647</MAX><POS>5</POS>"))));
    auto* pProgress = Find<CVizoRibbonProgressBar>(71);
    ASSERT_NE(pProgress, nullptr);
    CClientDC dcWindow(m_pRibbon);
    pProgress->OnDrawOnList(&dcWindow, L"Progress", 0, CRect(0, 0, 200, 20), FALSE, FALSE);
    EXPECT_EQ(pProgress->GetPos(), 5);
}

} // namespace
