// The Tools, Mouse and Keyboard pages on a plain property sheet: what they
// show, what they change in their managers, and the limits they keep.
#include "ToolsFixture.h"

#include "VizoDialog.h"
#include "VizoDrawManager.h"
#include "VizoToolBarImages.h"
#include "VizoDialogServices.h"
#include "VizoFrameWnd.h"
#include "VizoKeyboardManager.h"
#include "VizoKeyboardPage.h"
#include "VizoMousePage.h"
#include "VizoMouseManager.h"
#include "VizoPropertySheet.h"
#include "VizoToolbarButton.h"
#include "VizoToolsPage.h"
#include "VizoUserTool.h"
#include "VizoUserToolsManager.h"

#include "Collections.h"
#include "toolkit_resource.h"

#include <memory>
#include <string>

namespace {

// Property pages are shown on a real sheet, worked through keys and control notifications, and
// checked against the managers behind them. Show creates the sheet, Send delivers a notification
// to a page, and CloseSheet takes the window down before a test's local page ends. The keyboard
// tests add a frame that records commands, so a newly assigned key can be followed until it runs.
// Message boxes are replaced by a recorder that keeps the last text here and answers Yes. The
// closing tests cover bar styles, transparent drawing and resource cursors.
std::wstring g_strAsked;

// Stands in for the toolkit's message box. It returns at once, so a test never waits for a user,
// and IDYES lets a confirmed action such as Reset All go ahead.
int RecordBox(HWND, LPCTSTR lpszText, LPCTSTR, UINT, LPCTSTR, BOOL*, LPCTSTR)
{
    g_strAsked = lpszText;
    return IDYES;
}

std::wstring TextOf(CWnd& wnd)
{
    CString str;
    wnd.GetWindowText(str);
    return str.GetString();
}

class ToolPagesTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        g_strAsked.clear();
        VIZOSetMessageBoxFunction(&RecordBox);
    }
    // The sheet's window goes before the sheet object. The message box function and the global
    // tools manager are put back so that the next test does not inherit them.
    void TearDown() override
    {
        if (m_sheet != nullptr && m_sheet->GetSafeHwnd() != nullptr)
            m_sheet->DestroyWindow();
        m_sheet.reset();
        VIZOSetMessageBoxFunction(nullptr);
        g_pUserToolsManager = nullptr;
        ToolsTest::TearDown();
    }
    // The sheet keeps using the page it is given, so the page must live until the window is
    // destroyed.
    CVizoPropertySheet& Show(CPropertyPage& page)
    {
        m_sheet = std::make_unique<CVizoPropertySheet>(L"Customize", Frame(CRect(0, 0, 700, 500)));
        m_sheet->AddPage(&page);
        EXPECT_TRUE(m_sheet->Create(Frame(), WS_POPUP | WS_CAPTION | WS_VISIBLE));
        PumpAsTheLoopDoes();
        return *m_sheet;
    }
    // Before a page on the stack goes: its window must go first.
    void CloseSheet()
    {
        // The sheet object itself stays until TearDown, which finds no window handle any more and
        // skips the second destruction.
        if (m_sheet != nullptr && m_sheet->GetSafeHwnd() != nullptr)
            m_sheet->DestroyWindow();
        PumpAsTheLoopDoes();
    }
    // Sends the WM_COMMAND a control would send to its parent. It is needed after changes made
    // from code, such as SetCurSel or CheckDlgButton, which do not notify the page. The control's
    // handle goes along, or null if the page has no such control.
    void Send(CWnd& page, UINT nId, UINT nCode)
    {
        CWnd* pControl = page.GetDlgItem(static_cast<int>(nId));
        page.SendMessage(WM_COMMAND, MAKEWPARAM(nId, nCode),
                         reinterpret_cast<LPARAM>(pControl != nullptr ? pControl->GetSafeHwnd() : nullptr));
        PumpAsTheLoopDoes();
    }
    std::unique_ptr<CVizoPropertySheet> m_sheet;
};

// ---- Tools ----

TEST_F(ToolPagesTest, ToolsPageEditsTheManagersToolsAtOnce)
{
    // Commands 100 to 109 are the tools' own range.
    CVizoUserToolsManager manager(99, 100, 109);
    g_pUserToolsManager = &manager;
    for (const wchar_t* psz : {L"Editor", L"Browser"}) {
        CVizoUserTool* pTool = manager.CreateNewTool();
        pTool->m_strLabel = psz;
        pTool->SetCommand((std::wstring(L"/usr/bin/") + psz).c_str());
    }
    CVizoToolsPage page;
    Show(page);
    ASSERT_EQ(page.m_wndToolsList.GetItemCount(), 2);
    // The very object from the manager, not a copy: edits on the page therefore reach the manager
    // directly.
    EXPECT_EQ(page.GetSelectedTool(), manager.GetUserTools()[0]) << "the first tool is shown at once";
    EXPECT_EQ(TextOf(page.m_wndCommandEdit), L"/usr/bin/Editor");
    EXPECT_FALSE(page.m_wndArgumentsBtn.IsWindowVisible()) << "no menu ids: no menu buttons";

    // Setting an edit control's text raises its change notification, and the page writes the text
    // to the selected tool without waiting for OK.
    page.m_wndArgumentsEdit.SetWindowText(L"-n \"$FILE\"");
    PumpAsTheLoopDoes();
    EXPECT_EQ(manager.GetUserTools()[0]->m_strArguments, L"-n \"$FILE\"");
    page.m_wndCommandEdit.SetWindowText(L"https://example.com");
    PumpAsTheLoopDoes();
    EXPECT_EQ(manager.GetUserTools()[0]->GetCommand(), L"https://example.com");
    // A web address as command gives the tool the hyperlink icon in place of a program's.
    EXPECT_EQ(manager.GetUserTools()[0]->GetSmallIcon(), VIZOGetGlobalDataNoText().GetHyperlinkIcon(FALSE));

    // Alt+Down moves the tool in the manager's list too.
    ::SetFocus(page.m_wndToolsList.GetListWindow());
    Press(VK_DOWN, VK_MENU);
    // Editor was at 0 and selected; after the move the manager holds Browser, Editor.
    EXPECT_EQ(manager.GetUserTools()[1]->m_strLabel, L"Editor");

    // Deleting the selected tool removes it and shows the next.
    page.m_wndToolsList.SelectItem(0);
    ::SetFocus(page.m_wndToolsList.GetListWindow());
    // Browser is at 0 now and is the one deleted; Editor moves up to 0 and becomes the tool shown.
    Press(VK_DELETE);
    ASSERT_EQ(manager.GetUserTools().size(), 1u);
    EXPECT_EQ(manager.GetUserTools()[0]->m_strLabel, L"Editor");
    EXPECT_EQ(page.GetSelectedTool(), manager.GetUserTools()[0]);
    // The focus is still in the list, so a second Delete removes the last tool as well.
    Press(VK_DELETE);
    EXPECT_TRUE(manager.GetUserTools().empty());
    EXPECT_FALSE(page.m_wndCommandEdit.IsWindowEnabled()) << "no selection: edits off";
    EXPECT_TRUE(manager.CheckInvariants());
    CloseSheet();
}

TEST_F(ToolPagesTest, ToolsPageRefusesAToolBeyondTheBand)
{
    CVizoUserToolsManager manager(99, 100, 109);
    g_pUserToolsManager = &manager;
    // Ten tools use up every command from 100 to 109.
    for (int i = 0; i < 10; ++i)
        manager.CreateNewTool()->m_strLabel.Format(L"Tool %d", i);
    CVizoToolsPage page;
    Show(page);
    ::SetFocus(page.m_wndToolsList.GetListWindow());
    // The editor still opens for an eleventh item; the refusal comes when its text is confirmed.
    Press(VK_INSERT);
    CEdit* pEdit = page.m_wndToolsList.GetListCtrl()->GetEditControl();
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText(L"Eleventh");
    ::SetFocus(pEdit->GetSafeHwnd());
    Press(VK_RETURN);
    EXPECT_EQ(g_strAsked, L"You may define up to 10 tools.");
    // The item begun with Insert is taken out again, so the page and the manager agree on ten.
    EXPECT_EQ(page.m_wndToolsList.GetItemCount(), 10);
    EXPECT_EQ(manager.GetUserTools().size(), 10u);
    CloseSheet();
}

// ---- Mouse ----

class CMouseTestPage : public CVizoMousePage {
public:
    // Supplies two fixed commands instead of an application's menus. Row 0 is 32771 and row 1 is
    // 32775.
    void ListAllCommands(CListBox& list) override
    {
        // The command id travels as item data, which ties a row to its command whatever its text
        // says.
        for (auto [pszText, uiCmd] : {std::pair{L"File|Open", 32771u}, std::pair{L"Edit|Copy", 32775u}})
            list.SetItemData(list.AddString(pszText), uiCmd);
    }
};

TEST_F(ToolPagesTest, MousePageListsViewsSortedAndBindsTheirDoubleClicks)
{
    CVizoMouseManager manager;
    // Added out of order, and with two names that differ only in case, so the rows show the
    // sorting and not the order of adding.
    manager.AddView(1, L"beta");
    manager.AddView(2, L"Alpha");
    manager.AddView(3, L"alpha");
    manager.SetViewCommand(2, 32775);
    CMouseTestPage page;
    Show(page);
    ASSERT_EQ(page.m_wndListOfViews.GetItemCount(), 3);
    EXPECT_EQ(page.m_wndListOfViews.GetItemText(0, 0), L"Alpha");
    EXPECT_EQ(page.m_wndListOfViews.GetItemText(1, 0), L"alpha");
    EXPECT_EQ(page.m_wndListOfViews.GetItemText(2, 0), L"beta");
    // The first row is selected at the start. That is "Alpha", view 2, and not the view added
    // first.
    EXPECT_EQ(page.GetCurrentView(), 2);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_VIZO_MOUSE_USE_EVENT), BST_CHECKED);
    // View 2 is bound to 32775, which is row 1 of the command list.
    EXPECT_EQ(page.m_wndListOfCommands.GetCurSel(), 1) << "the bound command is shown";

    page.CheckDlgButton(IDC_VIZO_MOUSE_NO_EVENT, BST_CHECKED);
    // Checking the button from code only changes its look; the notification makes the page drop
    // the binding.
    Send(page, IDC_VIZO_MOUSE_NO_EVENT, BN_CLICKED);
    EXPECT_EQ(manager.FindViewCommand(2), 0u);
    EXPECT_FALSE(page.m_wndListOfCommands.IsWindowEnabled());

    Send(page, IDC_VIZO_MOUSE_USE_EVENT, BN_CLICKED);
    // Switching the event on does not bring back 32775, which was dropped with the binding.
    EXPECT_EQ(manager.FindViewCommand(2), 0u) << "unbound until a command is chosen";
    page.m_wndListOfCommands.SetCurSel(0);
    Send(page, IDC_VIZO_MOUSE_COMMANDS, LBN_SELCHANGE);
    // Row 0 carries 32771, and choosing it creates the binding at once.
    EXPECT_EQ(manager.FindViewCommand(2), 32771u);
    CloseSheet();
}

// ---- Keyboard ----

// Records the commands its accelerators send.
class CRecordingFrame : public CVizoFrameWnd {
public:
    std::vector<UINT> m_commands;
    // Counts how often the page announced a reset of the keyboard.
    int m_nResetKeyboard = 0;
    // The number of a registered message is settled at run time from its string, so it is looked
    // up rather than written as a case. The string has to match the sender's letter for letter, or
    // the counter stays at 0.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ::RegisterWindowMessageW(L"VIZOTOOLBAR_RESETKEYBAORD"))
            ++m_nResetKeyboard;
        return CVizoFrameWnd::WindowProc(message, wParam, lParam);
    }
    // Notes the command id from the low word and then lets the frame handle the command as usual.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CVizoFrameWnd::OnCommand(wParam, lParam);
    }
};

class KeyboardPageTest : public ToolPagesTest {
protected:
    // The frame and its key table come before the page, which is constructed with that frame and
    // starts from the two keys installed here.
    void SetUp() override
    {
        ToolPagesTest::SetUp();
        m_pRecordingFrame = new CRecordingFrame; // deletes itself with its window
        ASSERT_TRUE(m_pRecordingFrame->Create(nullptr, L"Keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 500)));
        // From here on Frame() hands out the recording frame, so the sheet and the page belong to
        // it.
        m_pFrame = m_pRecordingFrame;
        // Open is 100 and Save is 101. Close, command 102, starts without a key.
        ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'O', 100}, {FVIRTKEY | FCONTROL, 'S', 101}};
        Frame(CRect(0, 0, 700, 500))->m_hAccelTable = ::CreateAcceleratorTableW(entries, 2);
        m_pPage = std::make_unique<CKeyboardTestPage>(Frame(), FALSE);
        m_pPage->SetAllCommandsCategory(L"All Commands");
        Show(*m_pPage);
    }
    // The base class destroys the sheet and its window first; only then may the page go, as the
    // sheet still refers to it.
    void TearDown() override
    {
        ToolPagesTest::TearDown();
        m_pPage.reset();
    }
    // SelectString searches from the top and moves the selection silently, so the change is
    // announced by hand.
    void SelectCommand(const wchar_t* pszText)
    {
        m_pPage->m_wndCommandsList.SelectString(-1, pszText);
        Send(*m_pPage, IDC_VIZO_KEYBOARD_COMMANDS, LBN_SELCHANGE);
    }
    // The click moves the focus into the capture field. The key is pressed together with Ctrl, so
    // 'K' enters Ctrl+K.
    void EnterKey(UINT vk)
    {
        ClickOn(m_pPage->m_wndNewKey);
        Press(vk, VK_CONTROL);
    }
    // With no buffer the call returns the number of entries. The handle is read anew each time, so
    // a table the page has swapped in is the one counted.
    int FrameTableCount() { return ::CopyAcceleratorTableW(Frame()->m_hAccelTable, nullptr, 0); }
    CVizoKeyboardManager m_manager;
    std::unique_ptr<CKeyboardTestPage> m_pPage;
    CRecordingFrame* m_pRecordingFrame = nullptr;
};

TEST_F(KeyboardPageTest, AFreeKeyIsAssignedAndThenRunsTheCommand)
{
    EXPECT_EQ(m_pPage->m_wndViewTypeList.GetCount(), 1) << "no templates: only Default";
    SelectCommand(L"Close");
    EXPECT_EQ(m_pPage->m_wndCurrentKeysList.GetCount(), 0);
    EnterKey('K');
    EXPECT_EQ(TextOf(m_pPage->m_wndNewKey), L"Ctrl+K");
    // No entry holds Ctrl+K, so assigning it adds one instead of taking it from another command.
    EXPECT_EQ(TextOf(*m_pPage->GetDlgItem(IDC_VIZO_KEYBOARD_ASSIGNED_TO)), L"[Unassigned]");
    ASSERT_TRUE(m_pPage->m_wndAssignButton.IsWindowEnabled());
    Send(*m_pPage, IDC_VIZO_KEYBOARD_ASSIGN, BN_CLICKED);
    // Two installed keys plus the new one.
    EXPECT_EQ(m_pPage->GetTable().GetCount(), 3);
    ASSERT_EQ(m_pPage->m_wndCurrentKeysList.GetCount(), 1);
    CString strLine;
    m_pPage->m_wndCurrentKeysList.GetText(0, strLine);
    EXPECT_EQ(strLine, L"Ctrl+K");
    EXPECT_EQ(FrameTableCount(), 3) << "installed at once";
    EXPECT_TRUE(m_pPage->GetTable().CheckInvariants());

    // Pressed in the frame, the new key sends its command.
    m_pRecordingFrame->SetActiveWindow();
    m_pRecordingFrame->SetFocus();
    PumpAsTheLoopDoes();
    // Cleared after the focus change, so only what the key press sends is compared.
    m_pRecordingFrame->m_commands.clear();
    Press('K', VK_CONTROL);
    // 102 is Close: the key typed into the page now works as an accelerator in the frame.
    EXPECT_EQ(m_pRecordingFrame->m_commands, std::vector<UINT>{102});
    m_pPage->SetActiveWindow();

    // Removing the only key leaves none and Remove off.
    m_pPage->m_wndCurrentKeysList.SetCurSel(0);
    // Choosing the key in the list comes first, because Remove acts on the chosen key.
    Send(*m_pPage, IDC_VIZO_KEYBOARD_CURRENT_KEYS, LBN_SELCHANGE);
    Send(*m_pPage, IDC_VIZO_KEYBOARD_REMOVE, BN_CLICKED);
    EXPECT_EQ(m_pPage->m_wndCurrentKeysList.GetCount(), 0);
    EXPECT_FALSE(m_pPage->m_wndRemoveButton.IsWindowEnabled());
    // Back to the two keys of the start, in the frame's own table as well.
    EXPECT_EQ(FrameTableCount(), 2);
}

TEST_F(KeyboardPageTest, AnotherCommandsKeyMovesButTheCommandsOwnKeyCannotBeAssignedAgain)
{
    SelectCommand(L"Close");
    EnterKey('S');
    // Ctrl+S is entry 1 and still belongs to Save, and the page names that owner before the key
    // changes hands.
    EXPECT_EQ(TextOf(*m_pPage->GetDlgItem(IDC_VIZO_KEYBOARD_ASSIGNED_TO)), L"Save");
    ASSERT_TRUE(m_pPage->m_wndAssignButton.IsWindowEnabled());
    Send(*m_pPage, IDC_VIZO_KEYBOARD_ASSIGN, BN_CLICKED);
    EXPECT_EQ(m_pPage->GetTable().GetCount(), 2) << "moved, not added";
    // The same entry now carries 102, Close, and Save is left without a key.
    EXPECT_EQ(m_pPage->GetTable().GetAt(1).cmd, 102);

    SelectCommand(L"Open");
    EnterKey('O');
    EXPECT_EQ(TextOf(m_pPage->m_wndNewKey), L"Ctrl+O");
    EXPECT_EQ(TextOf(*m_pPage->GetDlgItem(IDC_VIZO_KEYBOARD_ASSIGNED_TO)), L"Open");
    // Assigning Ctrl+O to Open would change nothing, so the button stays off.
    EXPECT_FALSE(m_pPage->m_wndAssignButton.IsWindowEnabled()) << "its own key";

    // Reset All, answered Yes: the frame hears of it and the page reads the
    // installed table again.
    Send(*m_pPage, IDC_VIZO_KEYBOARD_RESET_ALL, BN_CLICKED);
    EXPECT_EQ(g_strAsked, L"All your changes will be lost! Do you really want to reset the keyboard assignments?");
    // The page sends the message once and leaves the resetting to whoever handles it; this frame
    // just counts.
    EXPECT_EQ(m_pRecordingFrame->m_nResetKeyboard, 1);
    EXPECT_EQ(m_pPage->GetTable().GetCount(), FrameTableCount());
}

} // namespace

namespace {

// A bar takes the visual-manager style of the dialog it sits in, whatever
// kind of toolkit dialog that is; another window leaves the bar's own.
class CStyleBar : public CVizoToolBar {
public:
    // Sets the bar's flag directly, to give it a known state before it inherits.
    void SetStyleFlag(BOOL b) { m_bVisualManagerStyle = b; }
};

// No window is created here: the style is read from the dialog objects themselves.
TEST_F(ToolPagesTest, BarsTakeTheVisualManagerStyleOfTheirDialog)
{
    CVizoDialog dialog;
    dialog.EnableVisualManagerStyle(TRUE);
    CVizoPropertyPage page;
    page.EnableVisualManagerStyle(TRUE);
    CWnd plain;
    // The toolkit rows start at FALSE and end at TRUE, so a change is visible. The plain window
    // and the null pointer keep the bar's own value, shown once with TRUE and once with FALSE.
    struct Case {
        const char* what;
        CWnd* pDialog;
        BOOL bBefore;
        BOOL bAfter;
    } cases[] = {
        {"toolkit dialog", &dialog, FALSE, TRUE},
        {"property page", &page, FALSE, TRUE},
        {"plain window", &plain, TRUE, TRUE},
        {"no window", nullptr, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bar for each case, so no flag carries over from the one before.
        CStyleBar bar;
        bar.SetStyleFlag(c.bBefore);
        bar.InheritVisualManagerStyle(c.pDialog);
        EXPECT_EQ(bar.IsVisualManagerStyle(), c.bAfter);
    }
}

} // namespace

namespace {

// Pixels of the transparent colour leave the destination as it was, also
// when stretched.
TEST(DrawTransparentImage, KeepsTheDestinationUnderTheTransparentColour)
{
    CDC src;
    src.CreateCompatibleDC(nullptr);
    CDC dst;
    dst.CreateCompatibleDC(nullptr);
    void* pBits = nullptr;
    HBITMAP hSrc = CVizoDrawManager::CreateBitmap32(CSize(4, 1), &pBits);
    // Twice the source's width, to leave room for the stretched drawing.
    HBITMAP hDst = CVizoDrawManager::CreateBitmap32(CSize(8, 1), &pBits);
    // The former bitmaps are kept, because a bitmap must be out of its device context before it
    // can be deleted.
    HGDIOBJ hOldSrc = src.SelectObject(hSrc);
    HGDIOBJ hOldDst = dst.SelectObject(hDst);
    const COLORREF magenta = RGB(255, 0, 255);
    // Pixels 1 and 3 are transparent, so drawn and skipped pixels alternate.
    const COLORREF source[] = {RGB(10, 20, 30), magenta, RGB(40, 50, 60), magenta};
    for (int x = 0; x < 4; ++x)
        src.SetPixel(x, 0, source[x]);
    // A grey that does not occur in the source marks each destination pixel that was left alone.
    for (int x = 0; x < 8; ++x)
        dst.SetPixel(x, 0, RGB(200, 200, 200));
    EXPECT_TRUE(CVizoToolBarImages::DrawTransparentImage(&dst, 0, 0, 4, 1, &src, 0, 0, magenta));
    EXPECT_EQ(dst.GetPixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(dst.GetPixel(1, 0), RGB(200, 200, 200));
    EXPECT_EQ(dst.GetPixel(2, 0), RGB(40, 50, 60));
    EXPECT_TRUE(CVizoToolBarImages::DrawTransparentImage(&dst, 0, 0, 4, 1, &src, 0, 0, magenta, 8, 1));
    // Each source pixel covers two: source 0 lands on 0 and 1, so pixel 1, grey until now, takes
    // its colour.
    EXPECT_EQ(dst.GetPixel(1, 0), RGB(10, 20, 30)) << "stretched twice as wide";
    // Source 1 is transparent and covers 2 and 3, so pixel 3 keeps its grey.
    EXPECT_EQ(dst.GetPixel(3, 0), RGB(200, 200, 200));
    // A width of zero is refused with FALSE.
    EXPECT_FALSE(CVizoToolBarImages::DrawTransparentImage(&dst, 0, 0, 0, 1, &src, 0, 0, magenta));
    // Both bitmaps leave their contexts before they are deleted below.
    src.SelectObject(hOldSrc);
    dst.SelectObject(hOldDst);
    ::DeleteObject(hSrc);
    ::DeleteObject(hDst);
}

} // namespace

namespace {

// A cursor of the toolkit's resources keeps its picture and hot spot: the
// display is told which resource to show, not the arrow.
TEST_F(ToolPagesTest, ResourceCursorsReachTheDisplayWithTheirHotSpot)
{
    HCURSOR hCursor = ::LoadCursorW(LumbrResources_toolkit(), MAKEINTRESOURCEW(IDC_VIZO_COLOR_PICKER_CURSOR));
    ASSERT_NE(hCursor, nullptr);
    // Loading the same resource again gives the same handle, not a second cursor.
    EXPECT_EQ(::LoadCursorW(LumbrResources_toolkit(), MAKEINTRESOURCEW(IDC_VIZO_COLOR_PICKER_CURSOR)), hCursor)
        << "shared";
    // The previous cursor is kept and set again at the end, so later tests find the display as it
    // was.
    HCURSOR hOld = ::SetCursor(hCursor);
    EXPECT_EQ(PlatformGetHeadlessBackend()->GetResourceCursor(), static_cast<UINT>(IDC_VIZO_COLOR_PICKER_CURSOR));
    // The point of the picture that counts as the click position, (3, 28), has to arrive along
    // with the resource id.
    EXPECT_EQ(PlatformGetHeadlessBackend()->GetResourceCursorHotSpot().x, 3);
    EXPECT_EQ(PlatformGetHeadlessBackend()->GetResourceCursorHotSpot().y, 28);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    // 32512 is the number of the system arrow. Setting it must also clear the resource id, or the
    // display would go on showing the picker.
    EXPECT_EQ(PlatformGetHeadlessBackend()->GetCursorShape(), 32512u);
    EXPECT_EQ(PlatformGetHeadlessBackend()->GetResourceCursor(), 0u);
    ::SetCursor(hOld);
}

} // namespace
