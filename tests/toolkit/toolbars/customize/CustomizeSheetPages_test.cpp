// The Tools, Keyboard and Mouse pages inside the customise sheet: when they
// join, the catalogue they read from it, and the sheet's hooks and veto.
#include "CustomizeSheetFixture.h"

#include "LumbrResources_customize_sheettest.h"

#include "VizoKeyboardManager.h"
#include "VizoKeyboardPage.h"
#include "VizoMouseManager.h"
#include "VizoMenuPage.h"
#include "VizoMousePage.h"
#include "VizoOptionsPage.h"
#include "VizoToolsPage.h"
#include "VizoUserTool.h"
#include "VizoUserToolsManager.h"

#include "toolkit_resource.h"

#include <algorithm>

namespace {

constexpr UINT kFrameKeys = 7001; // the accelerator resource of the test

// Records the sheet's hooks; refuses tools or keys on demand.
class CHookSheet : public CVizoToolbarCustomize {
public:
    using CVizoToolbarCustomize::CVizoToolbarCustomize;
    // The hooks append to m_calls in the order the sheet calls them, so a test can check sequence
    // as well as presence. Labels are stored as text, so an entry stays readable whatever later
    // happens to the tool.
    void ToolsPageOpened() override { m_calls.push_back(L"opened"); }
    void ToolAboutToChange(CVizoUserTool* pTool) override { m_calls.push_back(L"leave " + Label(pTool)); }
    void ToolChanged(CVizoUserTool* pTool) override { m_calls.push_back(L"show " + Label(pTool)); }
    // Answers with m_bToolsValid, so a test turns refusal on and off between steps on the same
    // open sheet. The count is stored before answering and shows that the hook ran even when the
    // answer is a refusal.
    BOOL ValidateUserTools(const std::vector<CVizoUserTool*>& tools) override
    {
        m_nToolsAsked = static_cast<int>(tools.size());
        return m_bToolsValid;
    }
    // Logs the command of each key it is asked about, allowed or not. A test that compares
    // m_vetoed with an exact list must do so before it permits a later assignment, which would add
    // another entry.
    BOOL AllowKeyAssignment(const ACCEL& key) override
    {
        m_vetoed.push_back(key.cmd);
        return m_bKeysAllowed;
    }
    // The hooks may be passed a null tool, for instance while the list has no selection, so null
    // becomes the text "none" instead of being dereferenced.
    static std::wstring Label(CVizoUserTool* pTool) { return pTool != nullptr ? pTool->m_strLabel.GetString() : L"none"; }

    std::vector<std::wstring> m_calls;
    // Starts at -1 so that "not asked yet" differs from "asked about an empty list", which would
    // store 0.
    int m_nToolsAsked = -1;
    BOOL m_bToolsValid = TRUE;
    BOOL m_bKeysAllowed = TRUE;
    std::vector<WORD> m_vetoed;
};

// Adds the user tools, keyboard and mouse managers to the sheet fixture, with helpers that drive
// the pages by messages and simulated input. The tools manager is a member but not yet the global
// one: a test that wants a Tools page sets g_pUserToolsManager itself.
class SheetPagesTest : public CustomizeSheetTest {
protected:
    void SetUp() override
    {
        CustomizeSheetTest::SetUp();
        LumbrResources_customize_sheettest();
    }
    // The global is cleared here because m_tools is destroyed with the fixture right after
    // TearDown; left set, it would dangle into the next test.
    void TearDown() override
    {
        CustomizeSheetTest::TearDown();
        g_pUserToolsManager = nullptr;
    }
    // The frame with its key table from the resource, as an application
    // frame loads it.
    CSheetFrame* MakeKeyedFrame(BOOL bKeys = TRUE)
    {
        CSheetFrame* pFrame = MakeSheetFrame();
        if (pFrame != nullptr && bKeys) {
            // MFC frames keep the ID they were loaded with in m_nIDHelp. Giving it the same number
            // as the accelerator resource makes this frame look as if it had been loaded from
            // kFrameKeys.
            pFrame->m_nIDHelp = kFrameKeys;
            pFrame->m_hAccelTable = ::LoadAcceleratorsW(AfxFindResourceHandle(MAKEINTRESOURCEW(kFrameKeys), RT_ACCELERATOR),
                                                        MAKEINTRESOURCEW(kFrameKeys));
        }
        return pFrame;
    }
    // Labels count from zero, so AddTools(2) gives "Tool 0" and "Tool 1". The result of
    // CreateNewTool is used without a check, so nCount must fit the command range given to
    // m_tools, which holds ten.
    void AddTools(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            m_tools.CreateNewTool()->m_strLabel.Format(L"Tool %d", i);
    }
    // The sheet lives on the heap, as it stays open after this returns. If Create fails it is
    // deleted here and the caller gets null; after success the tests close it through its window
    // and do not delete it.
    CHookSheet* OpenHookSheet(UINT uiFlags = 0x0F)
    {
        auto* pSheet = new CHookSheet(m_frame, TRUE, uiFlags);
        if (!pSheet->Create()) {
            delete pSheet;
            return nullptr;
        }
        Pump();
        return pSheet;
    }
    // Selecting an item or checking a box from code sends no notification to the parent, so tests
    // change the control first and then call this to run the page's handler. An ID without a
    // control still sends the command, with a null handle.
    static void Send(CWnd& page, UINT nId, UINT nCode)
    {
        CWnd* pControl = page.GetDlgItem(static_cast<int>(nId));
        page.SendMessage(WM_COMMAND, MAKEWPARAM(nId, nCode),
                         reinterpret_cast<LPARAM>(pControl != nullptr ? pControl->GetSafeHwnd() : nullptr));
        Pump();
    }
    // The modifier goes down before the key and comes up after it, as on a real keyboard, so the
    // key arrives while Ctrl is held. A modifier of 0 means a plain key.
    static void Press(UINT vk, UINT modifier = 0)
    {
        if (modifier != 0)
            PlatformTestKey(modifier, true);
        PlatformTestKey(vk, true);
        PlatformTestKey(vk, false);
        if (modifier != 0)
            PlatformTestKey(modifier, false);
        Pump();
    }
    // Clicks three pixels inside the top left corner. GetWindowRect gives screen coordinates,
    // which are passed on unconverted.
    static void ClickOn(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        PlatformTestClick(rect.left + 3, rect.top + 3);
        Pump();
    }
    static std::vector<std::wstring> ComboTexts(CComboBox& combo)
    {
        std::vector<std::wstring> texts;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString str;
            combo.GetLBText(i, str);
            texts.emplace_back(str);
        }
        return texts;
    }

    CVizoKeyboardManager m_keys;
    // Held by pointer so that a test can destroy the manager halfway through and see the sheet
    // without it.
    std::unique_ptr<CVizoMouseManager> m_pMouse = std::make_unique<CVizoMouseManager>();
    // Bound to the object m_pMouse owns, so it must be declared after m_pMouse, and it must not be
    // used once m_pMouse has been reset.
    CVizoMouseManager& m_mouse = *m_pMouse;
    // The command range 100 to 109 leaves room for 109 - 100 + 1 = 10 tools, the limit that the
    // full-band test runs into.
    CVizoUserToolsManager m_tools{99, 100, 109};
};

TEST_F(SheetPagesTest, PagesJoinInOrderUnderTheirConditionsWithOptionsLast)
{
    g_pUserToolsManager = &m_tools;
    m_mouse.AddView(1, L"Text");
    struct Case {
        const char* pszName;
        BOOL bKeys;
        UINT uiFlags;
        bool bTools;
        bool bKeyboard;
    } const cases[] = {
        {"everything", TRUE, 0x0F, true, true},
        {"no key table: no Keyboard page", FALSE, 0x0F, true, false},
        {"no tools flag: no Tools page", TRUE, 0x0F | CVizoToolbarCustomize::kNoTools, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_NE(MakeKeyedFrame(c.bKeys), nullptr);
        {
            // The sheet is built but not opened: its pages are already joined after construction.
            // The inner scope destroys it before DestroyFrame takes away the frame it was given.
            CVizoToolbarCustomize sheet(m_frame, TRUE, c.uiFlags);
            // The expected list is built from the sheet's own page pointers, so the comparison
            // checks identity and order together. With everything on it is Commands, Toolbars,
            // Tools, Keyboard, Menu, Mouse, Options: seven pages.
            std::vector<CPropertyPage*> expected{sheet.GetCommandsPage(), sheet.GetToolbarsPage()};
            if (c.bTools)
                expected.push_back(static_cast<CPropertyPage*>(sheet.GetToolsPage()));
            if (c.bKeyboard)
                expected.push_back(static_cast<CPropertyPage*>(sheet.GetKeyboardPage()));
            expected.push_back(sheet.GetMenuPage());
            expected.push_back(static_cast<CPropertyPage*>(sheet.GetMousePage()));
            expected.push_back(sheet.GetOptionsPage());
            std::vector<CPropertyPage*> pages;
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                pages.push_back(sheet.GetPage(i));
            EXPECT_EQ(pages, expected);
            // With kNoTools the page is not just left out of the sheet: its pointer is null.
            EXPECT_EQ(sheet.GetToolsPage() == nullptr, !c.bTools);
        }
        DestroyFrame();
    }

    // Without the managers the pages stay out.
    g_pUserToolsManager = nullptr;
    ASSERT_NE(MakeKeyedFrame(), nullptr);
    // From here on m_mouse refers to a destroyed object, so nothing below may use it.
    m_pMouse.reset();
    {
        CVizoToolbarCustomize sheet(m_frame, TRUE, 0x0F);
        EXPECT_EQ(PageIndexOf(sheet, static_cast<CPropertyPage*>(sheet.GetToolsPage())), -1);
        EXPECT_EQ(PageIndexOf(sheet, static_cast<CPropertyPage*>(sheet.GetMousePage())), -1);
        EXPECT_EQ(sheet.GetPage(sheet.GetPageCount() - 1), sheet.GetOptionsPage());
    }
}

TEST_F(SheetPagesTest, KeyboardPageWorksOnTheSheetsCatalogueAndItsKeysRun)
{
    ASSERT_NE(MakeKeyedFrame(), nullptr);
    CHookSheet* pSheet = OpenHookSheet();
    ASSERT_NE(pSheet, nullptr);
    CVizoKeyboardPage& page = *pSheet->GetKeyboardPage();
    ShowPage(*pSheet, static_cast<CPropertyPage*>(&page));

    // Categories holding commands, "All Commands" last; "New Menu" holds none.
    EXPECT_EQ(ComboTexts(page.m_wndCategoryList), (std::vector<std::wstring>{L"File", L"Edit", L"All Commands"}));
    // Index 1 is "Edit", the second text checked above.
    page.m_wndCategoryList.SetCurSel(1);
    Send(page, IDC_VIZO_KEYBOARD_CATEGORY, CBN_SELCHANGE);
    ASSERT_EQ(page.m_wndCommandsList.GetCount(), 5);
    // "apple" is command 104, the ID expected below from the veto hook and from the frame.
    page.m_wndCommandsList.SelectString(-1, L"apple");
    Send(page, IDC_VIZO_KEYBOARD_COMMANDS, LBN_SELCHANGE);

    // A key another command holds is named from the catalogue.
    ClickOn(page.m_wndNewKey);
    // Ctrl+N is already in the frame's table, where it runs New.
    Press('N', VK_CONTROL);
    EXPECT_EQ(Text(page.GetDlgItem(IDC_VIZO_KEYBOARD_ASSIGNED_TO)), L"New");

    // The sheet's veto holds the assignment back.
    pSheet->m_bKeysAllowed = FALSE;
    ClickOn(page.m_wndNewKey);
    Press('K', VK_CONTROL);
    EXPECT_EQ(Text(page.GetDlgItem(IDC_VIZO_KEYBOARD_ASSIGNED_TO)), L"[Unassigned]");
    Send(page, IDC_VIZO_KEYBOARD_ASSIGN, BN_CLICKED);
    // The hook was asked once, for the selected command, and the table still holds the two keys it
    // was loaded with.
    EXPECT_EQ(pSheet->m_vetoed, std::vector<WORD>{104});
    EXPECT_EQ(page.GetTable().GetCount(), 2);

    pSheet->m_bKeysAllowed = TRUE;
    // The key is not typed again: the refused Ctrl+K is still waiting in the page, so pressing
    // Assign once more is enough.
    Send(page, IDC_VIZO_KEYBOARD_ASSIGN, BN_CLICKED);
    EXPECT_EQ(page.GetTable().GetCount(), 3);
    // With a null buffer CopyAcceleratorTable returns the number of entries, here 2 + 1 = 3.
    // Asking the frame's own handle shows that the new table reached the frame and not just the
    // page.
    EXPECT_EQ(::CopyAcceleratorTableW(m_frame->m_hAccelTable, nullptr, 0), 3) << "installed at once";

    // Closed, the frame runs the command from the new key.
    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    Pump();
    // Simulated keys go to the focused window, so the frame must be active and focused again once
    // the sheet has closed.
    m_frame->SetActiveWindow();
    m_frame->SetFocus();
    Pump();
    // Drops commands recorded earlier, so that the list below holds just what Ctrl+K caused.
    Frame()->m_commands.clear();
    Press('K', VK_CONTROL);
    EXPECT_EQ(Frame()->m_commands, std::vector<UINT>{104});
}

TEST_F(SheetPagesTest, ResetAllReadsTheTablesFromTheResourcesAndTellsTheFrame)
{
    ASSERT_NE(MakeKeyedFrame(), nullptr);
    CVizoToolbarCustomize* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    CVizoKeyboardPage& page = *pSheet->GetKeyboardPage();
    ShowPage(*pSheet, static_cast<CPropertyPage*>(&page));
    EXPECT_EQ(page.m_wndViewTypeList.GetCount(), 1) << "no templates: only Default";
    page.m_wndCommandsList.SetCurSel(0);
    Send(page, IDC_VIZO_KEYBOARD_COMMANDS, LBN_SELCHANGE);
    ClickOn(page.m_wndNewKey);
    Press('J', VK_CONTROL);
    Send(page, IDC_VIZO_KEYBOARD_ASSIGN, BN_CLICKED);
    // Makes sure there is something to undo: the two keys of the resource plus Ctrl+J. Without
    // this step the count of 2 after the reset would prove nothing.
    ASSERT_EQ(::CopyAcceleratorTableW(m_frame->m_hAccelTable, nullptr, 0), 3);

    // The reset asks first, and the fixture's message box handler replies with s_nAnswer, so the
    // answer must be set before the button is pressed.
    s_nAnswer = IDYES;
    Send(page, IDC_VIZO_KEYBOARD_RESET_ALL, BN_CLICKED);
    ASSERT_FALSE(s_asked.empty());
    EXPECT_EQ(s_asked.back(), L"All your changes will be lost! Do you really want to reset the keyboard assignments?");
    EXPECT_EQ(::CopyAcceleratorTableW(m_frame->m_hAccelTable, nullptr, 0), 2) << "the resource's table again";
    EXPECT_EQ(page.GetTable().GetCount(), 2);
    // Counting, rather than searching, also catches a frame that is told twice.
    EXPECT_EQ(std::count(Frame()->m_messages.begin(), Frame()->m_messages.end(),
                         std::pair<UINT, WPARAM>{VIZOMSG_VIZOTOOLBAR_RESETKEYBAORD, 0}),
              1);
}

TEST_F(SheetPagesTest, ToolsPageCallsTheSheetsHooksAndRefusedToolsKeepTheSheetOpen)
{
    g_pUserToolsManager = &m_tools;
    AddTools(2);
    ASSERT_NE(MakeKeyedFrame(), nullptr);
    CHookSheet* pSheet = OpenHookSheet();
    ASSERT_NE(pSheet, nullptr);
    auto* pTools = static_cast<CPropertyPage*>(pSheet->GetToolsPage());
    ShowPage(*pSheet, pTools);
    // Only the first and last calls are compared, so other hook calls between opening the page and
    // showing the first tool do not matter.
    ASSERT_FALSE(pSheet->m_calls.empty());
    EXPECT_EQ(pSheet->m_calls.front(), L"opened");
    EXPECT_EQ(pSheet->m_calls.back(), L"show Tool 0");
    pSheet->m_calls.clear();
    pSheet->GetToolsPage()->m_wndToolsList.SelectItem(1);
    Pump();
    // The list may pass through no selection on the way.
    ASSERT_GE(pSheet->m_calls.size(), 2u);
    EXPECT_EQ(pSheet->m_calls.front(), L"leave Tool 0");
    EXPECT_EQ(pSheet->m_calls.back(), L"show Tool 1");

    // Refused tools: the page is not left and Close shows it again.
    pSheet->m_bToolsValid = FALSE;
    pSheet->SetActivePage(0);
    Pump();
    EXPECT_EQ(pSheet->GetActivePage(), pTools);
    // The count moved from -1 to 2, so the hook was asked and was given both tools.
    EXPECT_EQ(pSheet->m_nToolsAsked, 2);
    // Goes to page 0 while the tools are valid, so that the refused Close below starts on another
    // page and has to bring the Tools page back.
    pSheet->m_bToolsValid = TRUE;
    pSheet->SetActivePage(0);
    Pump();
    ASSERT_EQ(pSheet->GetActiveIndex(), 0);
    pSheet->m_bToolsValid = FALSE;
    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    Pump();
    ASSERT_EQ(VIZOGetCustomizeSheet(), pSheet) << "still open";
    EXPECT_EQ(pSheet->GetActivePage(), pTools);
    // Once the tools are accepted the same command closes the sheet, which shows that the refusal
    // left it in working order.
    pSheet->m_bToolsValid = TRUE;
    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    Pump();
    EXPECT_EQ(VIZOGetCustomizeSheet(), nullptr);
}

TEST_F(SheetPagesTest, ToolsPageInTheSheetStopsAtAFullBand)
{
    g_pUserToolsManager = &m_tools;
    // Fills the manager's whole range, commands 100 to 109, so that one more tool cannot get an
    // ID.
    AddTools(10);
    ASSERT_NE(MakeKeyedFrame(), nullptr);
    CVizoToolbarCustomize* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    CVizoToolsPage& page = *pSheet->GetToolsPage();
    ShowPage(*pSheet, static_cast<CPropertyPage*>(&page));
    ::SetFocus(page.m_wndToolsList.GetListWindow());
    // Insert opens an edit box for a new row, and Enter then commits it. The outcome is read only
    // after Enter.
    Press(VK_INSERT);
    CEdit* pEdit = page.m_wndToolsList.GetListCtrl()->GetEditControl();
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText(L"Eleventh");
    ::SetFocus(pEdit->GetSafeHwnd());
    Press(VK_RETURN);
    ASSERT_FALSE(s_asked.empty());
    EXPECT_EQ(s_asked.back(), L"You may define up to 10 tools.");
    // Neither the list nor the manager may keep the eleventh entry, so both are counted.
    EXPECT_EQ(page.m_wndToolsList.GetItemCount(), 10);
    EXPECT_EQ(m_tools.GetUserTools().size(), 10u);
}

TEST_F(SheetPagesTest, MousePageListsEveryCommandOfTheSheet)
{
    m_mouse.AddView(1, L"Text");
    ASSERT_NE(MakeKeyedFrame(), nullptr);
    CVizoToolbarCustomize* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    CVizoMousePage& page = *pSheet->GetMousePage();
    ShowPage(*pSheet, static_cast<CPropertyPage*>(&page));
    // Eight is the number of distinct commands in the frame's menus: a command found in two menus
    // is listed once.
    ASSERT_EQ(page.m_wndListOfCommands.GetCount(), 8);
    EXPECT_TRUE(page.SelectCommand(104));
    // CheckDlgButton changes the box without a notification, hence the BN_CLICKED that follows.
    // The list's selection change is sent after it, with the event box already on.
    page.CheckDlgButton(IDC_VIZO_MOUSE_USE_EVENT, BST_CHECKED);
    Send(page, IDC_VIZO_MOUSE_USE_EVENT, BN_CLICKED);
    Send(page, IDC_VIZO_MOUSE_COMMANDS, LBN_SELCHANGE);
    // Reads the assignment from the manager rather than from the page's controls, so it shows that
    // view 1 really got the command.
    EXPECT_EQ(m_mouse.FindViewCommand(1), 104u);
}

} // namespace
