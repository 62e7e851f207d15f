// Command search over the application's ribbon: the tab-row search box and
// its popup of command copies (one result per command, the application's
// own items after a separator, Enter running the highlighted command), and
// the application menu's search box replacing the command column.
#include "RibbonFixture.h"

#include "VizoRibbonButton.h"
#include "VizoRibbonCommandsComboBox.h"
#include "VizoRibbonCommandsMenu.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonMainPanel.h"
#include "VizoRibbonMainPanelButton.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonSearchBox.h"
#include "VizoRibbonSeparator.h"

#include <string>
#include <vector>

namespace {

// The searches below read the application's commands under these names.
void NameSearchedCommands(CVizoRibbonBar& bar)
{
    // Gives known texts to commands the ribbon already has, so the searches have predictable
    // matches. Three of them begin with "Import", which makes the order of several results
    // visible.
    const std::pair<UINT, LPCTSTR> names[] = {{kIdImportEmails, L"Import emails"},
                                              {kIdImport2014, L"Import folder"},
                                              {kIdImport2008, L"Import archive"},
                                              {kIdHome2001, L"Sort"},
                                              {kIdHome3005, L"Settings"}};
    // An id the ribbon does not hold is skipped without an error; a test that needs it then fails
    // on its expected results.
    for (const auto& [id, name] : names)
        if (CVizoBaseRibbonElement* p = bar.FindByID(id, FALSE))
            p->SetText(name);
    // New texts change the widths of the elements, so the layout is redone once after the whole
    // loop.
    bar.ForceRecalcLayout(TRUE);
}

// Adds the application's own item for any search that holds "help".
class CSearchFrame : public CRibbonTestFrame {
public:
    // Number of times the ribbon has asked for extra items, whether or not one was added.
    int m_nAsked = 0;
    // The ribbon asks its frame for extra results by a message whose lParam points to a structure
    // with the search text and an array to fill. The text is compared with case, so it must
    // contain "help" in lower case. Other messages go on to the base frame, whose list of commands
    // the tests read.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VIZOMSG_DOVO_ON_GET_RIBBON_COMMANDS_MENU_CUSTOM_ITEMS) {
            ++m_nAsked;
            auto* pItems = reinterpret_cast<CVizoRibbonCommandsMenuCustomItems*>(lParam);
            if (pItems->m_strSearch.Find(L"help") >= 0)
                pItems->m_arItems.Add(new CVizoRibbonButton(9100, L"Search the help"));
            return 0;
        }
        return CRibbonTestFrame::WindowProc(message, wParam, lParam);
    }
};

// Searches through the box in the tab row. Type, Popup and ResultTexts use Box() without a null
// check, so MakeSearchFrame must have succeeded before they are called.
class RibbonCommandSearchTest : public RibbonTest {
protected:
    // Builds the window in dependent steps: the frame first, then the ribbon inside it, then the
    // commands and their names, and last the search box. It creates a CSearchFrame itself because
    // that class answers the request for extra items. The result is nullptr if a window could not
    // be created.
    CSearchFrame* MakeSearchFrame()
    {
        auto* pFrame = new CSearchFrame;
        if (!pFrame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 600)))
            return nullptr;
        m_frame = pFrame;
        m_app.m_pMainWnd = pFrame;
        m_pRibbon = new CVizoRibbonBar;
        if (!m_pRibbon->Create(pFrame))
            return nullptr;
        pFrame->AddControlBar(m_pRibbon);
        BuildApplicationRibbon(*m_pRibbon);
        NameSearchedCommands(*m_pRibbon);
        m_pRibbon->EnableCommandSearch(TRUE, nullptr, -1, L"Tell me");
        // Enabling the search adds an element to the tab row; the layout and the pump give it its
        // rectangle before a test looks at it.
        pFrame->RecalcLayout();
        m_pRibbon->ForceRecalcLayout(TRUE);
        Pump();
        return pFrame;
    }
    // Looked up afresh on each call, since switching the search off removes the box and clears the
    // ribbon's pointer.
    CVizoRibbonCommandsComboBox* Box() const { return DYNAMIC_DOWNCAST(CVizoRibbonCommandsComboBox, m_pRibbon->m_pSearchBox); }
    // Replaces the whole text instead of adding to it, then reports the change by hand, which
    // starts the search as an edit by the user would.
    void Type(LPCTSTR lpszText)
    {
        Box()->SetEditText(lpszText);
        Box()->OnEditChange();
        Pump();
    }
    // Goes from the window handle to the object through the permanent handle map. A closed popup
    // therefore gives nullptr and not a stale pointer, so tests call this again instead of keeping
    // the result.
    CVizoCommandsMenu* Popup() const
    {
        return DYNAMIC_DOWNCAST(CVizoCommandsMenu, CWnd::FromHandlePermanent(Box()->GetPopupHwnd()));
    }
    // A separator is written as "-", so one comparison covers the texts, their order and the place
    // of the separator.
    std::vector<std::wstring> ResultTexts() const
    {
        std::vector<std::wstring> texts;
        for (CVizoBaseRibbonElement* p : Box()->GetResults())
            texts.emplace_back(p->IsKindOf(RUNTIME_CLASS(CVizoRibbonSeparator)) ? L"-" : static_cast<LPCTSTR>(p->GetText()));
        return texts;
    }
};

} // namespace

TEST_F(RibbonCommandSearchTest, TheSearchBoxSitsInTheTabRowAndHasNoCommand)
{
    ASSERT_NE(MakeSearchFrame(), nullptr);
    ASSERT_NE(Box(), nullptr);
    EXPECT_TRUE(Box()->IsSearchCommandsMode());
    EXPECT_FALSE(Box()->GetRect().IsRectEmpty());
    EXPECT_FALSE(Box()->NotifyCommand());
    // Only the hosted edit's notifications (id 0) reach the frame.
    for (UINT id : Frame()->m_commands)
        EXPECT_EQ(id, 0u);
    // Switching the search off takes the box out of the ribbon again and resets the pointer.
    m_pRibbon->EnableCommandSearch(FALSE);
    EXPECT_EQ(m_pRibbon->m_pSearchBox, nullptr);
}

// Tabs that fill the row leave the search box less than 50 pixels: it is
// hidden rather than squeezed, and comes back when the frame widens.
TEST_F(RibbonCommandSearchTest, TheSearchBoxHidesWhenTheTabsLeaveItTooLittleRoom)
{
    ASSERT_NE(MakeSearchFrame(), nullptr);
    // Five more tabs make the row long enough to fill a frame 400 pixels wide, while 1900 still
    // leaves room for the box.
    for (LPCTSTR lpszName : {L"Recipients", L"Templates", L"Schedules", L"Reports", L"Accounts"})
        m_pRibbon->AddCategory(lpszName)->AddPanel(L"Panel")->Add(new CVizoRibbonButton(0, L"Nothing"));
    // The wide size comes first and last: first to show that the box is visible at all, last to
    // show that hiding it was not permanent.
    for (int cx : {1900, 400, 1900}) {
        SCOPED_TRACE(cx);
        m_frame->SetWindowPos(nullptr, 0, 0, cx, 600, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
        m_pRibbon->ForceRecalcLayout(TRUE);
        // A ribbon collapsed for a small frame would also leave the box without a rectangle, and
        // the narrow case would then pass for the wrong reason.
        ASSERT_FALSE(m_pRibbon->IsCollapsedForSmallFrame());
        const CRect rectBox = Box()->GetRect();
        if (cx == 400) {
            EXPECT_TRUE(m_pRibbon->GetTabTruncatePercent() > 0) << "the tabs fill the row";
            EXPECT_TRUE(rectBox.IsRectEmpty()) << rectBox.Width();
        } else {
            EXPECT_GT(rectBox.Width(), 50);
            // The box must end before the group on the right of the tab row begins.
            EXPECT_LE(rectBox.right, m_pRibbon->GetTabRowGroup()->GetRect().left);
        }
    }
}

TEST_F(RibbonCommandSearchTest, TypingShowsTheMatchesAndASpaceAloneClosesThePopup)
{
    ASSERT_NE(MakeSearchFrame(), nullptr);
    Type(L"imp");
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(ResultTexts(), (std::vector<std::wstring>{L"Import emails", L"Import folder", L"Import archive"}));
    // Results are copies made for the popup; GetOriginal leads back to the ribbon element whose
    // command they stand for.
    EXPECT_EQ(Box()->GetResults()[0]->GetOriginal()->GetID(), static_cast<UINT>(kIdImportEmails));
    EXPECT_TRUE(Box()->IsDroppedDown());

    // A further letter that finds the same commands keeps the same popup.
    const HWND hPopup = Box()->GetPopupHwnd();
    Type(L"impo");
    EXPECT_EQ(Box()->GetPopupHwnd(), hPopup);

    // Both words: the element that has both comes first.
    Type(L"archive imp");
    ASSERT_FALSE(ResultTexts().empty());
    EXPECT_EQ(ResultTexts()[0], L"Import archive");

    // A single space holds no search word, so the popup window is destroyed and the results are
    // dropped, the same end state as an empty search.
    Type(L" ");
    EXPECT_EQ(Box()->GetPopupHwnd(), nullptr);
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_TRUE(Box()->GetResults().empty());
    EXPECT_FALSE(Box()->IsDroppedDown());

    // Words without a match open no popup either, instead of showing an empty one.
    Type(L"zzz");
    EXPECT_EQ(Box()->GetPopupHwnd(), nullptr);
}

TEST_F(RibbonCommandSearchTest, OneResultPerCommandAndMnemonicsStripped)
{
    ASSERT_NE(MakeSearchFrame(), nullptr);
    // A second element with the sort command, as a quick access copy is.
    CVizoRibbonPanel* pPanel = m_pFile->AddPanel(L"More");
    // It has the same command id as "Sort" but another text, so it counts as found and is still
    // left out of the shown results.
    pPanel->Add(new CVizoRibbonButton(kIdHome2001, L"&Sort again"));
    pPanel->Add(new CVizoRibbonButton(4100, L"S&&ort && more"));
    m_pRibbon->ForceRecalcLayout(TRUE);
    Pump();
    Type(L"sort");
    // "Sort", "&Sort again" and "S&&ort && more" all match "sort" once the ampersands are ignored.
    // The first two share an id, so three found elements become two shown results, and the later
    // one keeps its ampersands in the text.
    EXPECT_EQ(Box()->GetFound().size(), 3u); // '&' is not part of a word
    EXPECT_EQ(ResultTexts(), (std::vector<std::wstring>{L"Sort", L"S&&ort && more"}));
    Type(L"more");
    EXPECT_EQ(ResultTexts(), (std::vector<std::wstring>{L"S&&ort && more"}));
}

TEST_F(RibbonCommandSearchTest, ApplicationItemsFollowASeparatorOnlyAfterRibbonResults)
{
    CSearchFrame* pFrame = MakeSearchFrame();
    ASSERT_NE(pFrame, nullptr);
    // No ribbon command matches "help", so the application's item stands alone without a
    // separator, and it is enough to open the popup.
    Type(L"help");
    EXPECT_EQ(ResultTexts(), (std::vector<std::wstring>{L"Search the help"}));
    EXPECT_NE(Popup(), nullptr);
    // "Sort" matches only one of the two words and is still listed. Having a ribbon result is what
    // brings in the separator.
    Type(L"sort help");
    EXPECT_EQ(ResultTexts(), (std::vector<std::wstring>{L"Sort", L"-", L"Search the help"}));
    EXPECT_GE(pFrame->m_nAsked, 2);
}

TEST_F(RibbonCommandSearchTest, EnterRunsTheHighlightedResultOnce)
{
    CSearchFrame* pFrame = MakeSearchFrame();
    ASSERT_NE(pFrame, nullptr);
    Type(L"settings");
    ASSERT_NE(Popup(), nullptr);
    // The first result is highlighted without an arrow key; Enter has nothing to run unless some
    // element has the focus.
    ASSERT_NE(Popup()->GetRibbonMenuBar().GetFocusedElement(), nullptr);
    // The edit's own notifications reach the frame too (id 0): commands are the others.
    auto commands = [pFrame] {
        std::vector<UINT> ids;
        for (UINT id : pFrame->m_commands)
            if (id != 0)
                ids.push_back(id);
        return ids;
    };
    // TRUE means the box used the key itself. Enter sends the command of the original element,
    // 3005's id here, exactly once.
    EXPECT_TRUE(Box()->OnProcessKey(VK_RETURN));
    Pump();
    EXPECT_EQ(commands(), (std::vector<UINT>{kIdHome3005}));
    // The focus left the box for the frame: the popup goes with its copies.
    EXPECT_TRUE(Box()->ClosePopup());
    Pump();
    EXPECT_TRUE(Box()->GetResults().empty());
    // Without a popup Enter is the edit's: nothing is sent from the box.
    EXPECT_FALSE(Box()->OnProcessKey(VK_RETURN));
    Pump();
    // Still one entry: the second Enter added no command.
    EXPECT_EQ(commands().size(), 1u);
}

TEST_F(RibbonCommandSearchTest, ClosingThePopupFreesTheResults)
{
    ASSERT_NE(MakeSearchFrame(), nullptr);
    Type(L"exp");
    ASSERT_NE(Popup(), nullptr);
    // The close comes from the popup's side and not through the box, which must notice it and let
    // go of its results.
    Popup()->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_TRUE(Box()->GetResults().empty());
    // With no popup left the call still reports success, so a caller need not check first.
    EXPECT_TRUE(Box()->ClosePopup());
}

// ---------------------------------------------------------------- application menu

namespace {

// Searches inside the application menu. SetUp builds a menu of three commands with Exit in the
// bottom strip, Open shows it, and the tests then work on the panel of the open popup.
class ApplicationMenuSearchTest : public RibbonTest {
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        m_pFrame = MakeRibbonFrame();
        ASSERT_NE(m_pFrame, nullptr);
        m_pMainButton = new CVizoRibbonMainButton;
        m_pRibbon->SetApplicationButton(m_pMainButton, CSize(45, 45));
        m_pPanel = m_pRibbon->AddMainCategory(L"File");
        for (auto [id, text] : {std::pair<UINT, LPCTSTR>{57600, L"&New"}, {57601, L"&Open"}, {57603, L"&Save"}}) {
            // The three buttons form the command column that a search replaces and that must come
            // back afterwards.
            auto* p = new CVizoRibbonMainPanelButton(id, text, -1);
            p->SetApplicationMenuMode(TRUE);
            m_pPanel->Add(p);
        }
        m_pPanel->AddToBottom(new CVizoRibbonMainPanelButton(57665, L"E&xit", -1));
        NameSearchedCommands(*m_pRibbon);
        m_pFrame->RecalcLayout();
        Pump();
    }
    void TearDown() override
    {
        // The base teardown runs first because the ribbon refers to the button until then. The
        // fixture owns the button; if SetUp stopped early the pointer is null and delete does
        // nothing.
        RibbonTest::TearDown();
        delete m_pMainButton;
    }
    // Returns the panel inside the popup, which the tests search in place of m_pPanel, the one
    // they configure. The result is nullptr when the menu does not open or is of another kind.
    CVizoRibbonMainPanel* Open()
    {
        if (!m_pMainButton->OpenApplicationMenu())
            return nullptr;
        Pump();
        auto* pMenu = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, m_pMainButton->GetPopupMenu());
        m_pMenu = pMenu;
        return pMenu != nullptr ? DYNAMIC_DOWNCAST(CVizoRibbonMainPanel, pMenu->GetPanel()) : nullptr;
    }
    // Takes an empty rectangle as a sign that an element is hidden. The search box and Exit
    // (57665) are left out because they stay visible in both modes and would blur the comparison.
    static std::vector<std::wstring> Shown(CVizoRibbonMainPanel& panel)
    {
        std::vector<std::wstring> texts;
        for (int i = 0; i < panel.GetCount(); ++i) {
            CVizoBaseRibbonElement* p = panel.GetElement(i);
            if (!p->GetRect().IsRectEmpty() && !p->IsKindOf(RUNTIME_CLASS(CVizoRibbonSearchBox)) && p->GetID() != 57665)
                texts.emplace_back(p->GetText());
        }
        return texts;
    }

    CTestFrame* m_pFrame = nullptr;
    CVizoRibbonMainButton* m_pMainButton = nullptr;
    CVizoRibbonMainPanel* m_pPanel = nullptr;
    // Set by Open; the tests use it to close the menu when they are done.
    CVizoRibbonPanelMenu* m_pMenu = nullptr;
};

} // namespace

TEST_F(ApplicationMenuSearchTest, TwoCharactersShowTheResultsOneTheCommands)
{
    // The search is enabled on the configured panel before the menu opens, and the panel shown
    // must then have a search box of its own.
    EXPECT_TRUE(m_pPanel->EnableCommandSearch(TRUE, L"Search", nullptr, 200));
    ASSERT_NE(m_pPanel->GetSearchBox(), nullptr);
    CVizoRibbonMainPanel* pShown = Open();
    ASSERT_NE(pShown, nullptr);
    CVizoRibbonSearchBox* pBox = pShown->GetSearchBox();
    ASSERT_NE(pBox, nullptr);
    EXPECT_FALSE(pBox->GetRect().IsRectEmpty());
    // Kept from before the search, to prove that showing results does not resize the open menu.
    const CRect rectMenu = pShown->GetRect();
    const std::vector<std::wstring> commands = {L"&New", L"&Open", L"&Save"};
    EXPECT_EQ(Shown(*pShown), commands);

    // One character is too short to search, so the commands stay in place.
    pShown->RunCommandSearch(L"i");
    EXPECT_FALSE(pShown->IsSearchMode());
    EXPECT_EQ(Shown(*pShown), commands);

    pShown->RunCommandSearch(L"im");
    EXPECT_TRUE(pShown->IsSearchMode());
    EXPECT_EQ(Shown(*pShown), (std::vector<std::wstring>{L"Import emails", L"Import folder", L"Import archive"}));
    // The collapsed-panel button "Email Import" matches too; it does not fit
    // above the bottom strip, and the menu keeps its size.
    EXPECT_EQ(pShown->GetSearchResultCount(), 4);
    EXPECT_EQ(pShown->GetRect(), rectMenu);
    // The first result is highlighted as soon as the search ends, so Down moves to the second one.
    ASSERT_NE(pShown->GetHighlighted(), nullptr);
    EXPECT_EQ(pShown->GetHighlighted()->GetText(), CString(L"Import emails"));

    // Down moves through the results; Enter runs the highlighted one.
    EXPECT_TRUE(pShown->HandleSearchKey(VK_DOWN));
    EXPECT_EQ(pShown->GetHighlighted()->GetText(), CString(L"Import folder"));
    // Left is not used by the result list, and FALSE tells the caller so.
    EXPECT_FALSE(pShown->HandleSearchKey(VK_LEFT));

    // Going back to one character leaves the search mode, drops the results and brings the three
    // commands back.
    pShown->RunCommandSearch(L"i");
    EXPECT_FALSE(pShown->IsSearchMode());
    EXPECT_EQ(pShown->GetSearchResultCount(), 0);
    EXPECT_EQ(Shown(*pShown), commands);
    m_pMenu->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(ApplicationMenuSearchTest, AResultWithoutTextShowsItsTooltip)
{
    // A word no standard command holds: the hidden print preview category
    // answers "zoom" once the class library's command names are loaded.
    auto* pIcon = new CVizoRibbonButton(4200, L"");
    pIcon->SetToolTipText(L"Magnifier");
    m_pFile->GetPanel(0)->Add(pIcon);
    m_pPanel->EnableCommandSearch(TRUE, L"Search", nullptr, 200);
    CVizoRibbonMainPanel* pShown = Open();
    ASSERT_NE(pShown, nullptr);
    pShown->RunCommandSearch(L"magn");
    EXPECT_EQ(Shown(*pShown), (std::vector<std::wstring>{L"Magnifier"}));
    m_pMenu->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(ApplicationMenuSearchTest, DisablingTheSearchRemovesTheBox)
{
    m_pPanel->EnableCommandSearch(TRUE, L"Search", nullptr, 200);
    // Taken while the box is in the panel. Switching the search off must remove exactly that one
    // element and leave the bottom strip with its single entry, Exit.
    const int nCount = m_pPanel->GetCount();
    EXPECT_TRUE(m_pPanel->EnableCommandSearch(FALSE));
    EXPECT_EQ(m_pPanel->GetSearchBox(), nullptr);
    EXPECT_EQ(m_pPanel->GetCount(), nCount - 1);
    EXPECT_EQ(m_pPanel->GetBottomCount(), 1);
}

