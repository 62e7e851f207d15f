/*
 * Exercises the application object CVizoWinApp: choosing a look, its parameters and names, saving
 * and loading state, message boxes, managers, user images, file prompts and the themes menu. Fakes
 * derived from the service classes are put in place with scope objects; they record what the
 * application asks of them and give scripted answers. The fixture makes a named application for
 * each test and shuts the toolkit down afterwards. State that outlives a call sits in the registry
 * under the test workspace path, in a bitmap file and in a few globals, so several tests reset it
 * first.
 */
#include "VizoAppFixture.h"
#include "VizoDialogServices.h"
#include "VizoRecentThemeStyles.h"
#include "VizoGlobalData.h"
#include "VizoGlobalHooks.h"
#include "VizoListServices.h"
#include "VizoToolBarImages.h"
#include "VizoVisualManagerBase.h"
#include "VizoToolkitStartUp.h"
#include "VizoWinApp.h"

#include "FileDialog.h"
#include "MessageBox.h"

#include <chrono>
#include <cstring>

namespace {

// The two ids must stay consecutive: the exit test registers its looks with kCmdLook25 + i, which
// gives 33002 for look 26.
constexpr UINT kCmdLook25 = 33001;
constexpr UINT kCmdLook26 = 33002;

class CRecordingDocking : public CVizoDockingServices {
public:
    // Records the mode and then passes it on, so the base class still does its own work. The tests
    // read the last entry, because one test may set many looks.
    void SetDockMode(int nMode, int nMarkerTheme) override
    {
        m_modes.push_back(nMode);
        CVizoDockingServices::SetDockMode(nMode, nMarkerTheme);
    }
    void NotifyLookChanged(CWinApp*) override { ++m_nNotified; }
    std::vector<int> m_modes;
    int m_nNotified = 0;
};

class CRecordingDialogs : public CVizoDialogServices {
public:
    // Shows nothing and answers IDYES. The platform handler in the unthemed test answers IDNO, so
    // the result tells which route a box took; m_nStyle stays 0 as long as this is not called.
    int ShowMessageBox(HWND, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nStyle, LPCTSTR, BOOL*) override
    {
        m_strText = lpszText;
        m_strCaption = lpszCaption;
        m_nStyle = nStyle;
        return IDYES;
    }
    // A tooltip manager that tells when it is deleted.
    struct CManager : IVizoGlobalManager {
        // Keeps a reference to the counter in CRecordingDialogs, so the fake has to outlive the
        // managers it makes.
        explicit CManager(int& nDeleted) : m_nDeleted(nDeleted) {}
        ~CManager() override { ++m_nDeleted; }
        int& m_nDeleted;
    };
    IVizoGlobalManager* CreateTooltipManager() override { return new CManager(m_nManagersDeleted); }
    CString m_strText, m_strCaption;
    UINT m_nStyle = 0;
    int m_nManagersDeleted = 0;
};

// A toolkit SDI frame with a ribbon, as the frame subsystem would answer.
class CRibbonFrames : public CVizoFrameServices {
public:
    // Compares pointers only, so a null window would count as the frame while m_pFrame is still
    // null. Set m_pFrame before the fake is put in place.
    BOOL IsFrameWnd(CWnd* pWnd) override { return pWnd == m_pFrame; }
    IVizoRibbonBar* GetRibbonBar(CWnd* pWnd) override { return pWnd == m_pFrame ? &m_ribbon : nullptr; }
    CWnd* m_pFrame = nullptr;
    CFakeRibbon m_ribbon;
};

class WinAppTest : public VizoAppTest {
protected:
    void SetUp() override
    {
        VizoAppTest::SetUp();
        m_pApp = std::make_unique<CVizoWinApp>(TRUE);
        NameApp(*m_pApp);
    }
    // The application goes first, while the base fixture and the fakes it may still call are
    // intact.
    void TearDown() override
    {
        m_pApp.reset();
        VizoAppTest::TearDown();
        // An application's exit releases the toolkit's record in place (entry
        // points, fonts): the tests that follow get a fresh one.
        VIZOToolkitShutDown();
    }
    CString P() const { return kTestWorkspacePath; }

    // Each fake is declared before its scope object. Members are destroyed in reverse order, so
    // the scope ends before the fake it refers to.
    CRecordingDocking m_docking;
    CVizoNeighbourScope<CVizoDockingServices> m_dockingScope{m_docking};
    CVizoRecentThemeStyles m_styles;
    CVizoNeighbourScope<CVizoRecentThemeStyles> m_stylesScope{m_styles};
    std::unique_ptr<CVizoWinApp> m_pApp;
};

TEST_F(WinAppTest, LookCommandSwitchesTheLookAndChecksItsItem)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    m_pApp->m_pMainWnd = pFrame;
    CWnd ribbonWnd;
    ribbonWnd.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 400, 30), pFrame, 1);
    CRibbonFrames frames;
    frames.m_pFrame = pFrame;
    frames.m_ribbon.m_pWnd = &ribbonWnd;
    CVizoNeighbourScope<CVizoFrameServices> framesScope(frames);

    m_pApp->AddVisualTheme(25, kCmdLook25);
    m_pApp->AddVisualTheme(26, kCmdLook26);
    // Registering the looks may already have notified the docking services; from zero, the 1
    // expected below belongs to the command alone.
    m_docking.m_nNotified = 0;
    // Look 26 is chosen through its command id rather than by SetVisualTheme, which covers the
    // whole path from the command to the ribbon.
    ASSERT_TRUE(m_pApp->OnCmdMsg(kCmdLook26, CN_COMMAND, nullptr, nullptr));

    EXPECT_EQ(26, m_pApp->GetVisualTheme());
    EXPECT_EQ(1, m_styles.Get2016Style());
    EXPECT_EQ(2, m_styles.Get2013Style());
    EXPECT_EQ(0, m_styles.GetVS2012Style());
    EXPECT_EQ(128, m_docking.m_modes.back());
    EXPECT_EQ(1, m_docking.m_nNotified);
    EXPECT_EQ(CString(L"File"), m_pApp->GetLookParams().m_strAppButtonText);
    EXPECT_TRUE(frames.m_ribbon.m_bScenic);
    EXPECT_TRUE(frames.m_ribbon.m_bAppTab);
    EXPECT_EQ(CString(L"File"), frames.m_ribbon.m_strText);
    EXPECT_EQ(1, frames.m_ribbon.m_nRecalcs);

    // An update request carries the command's UI object in the third argument. Both items are
    // enabled, and the check mark sits on the current look, 26.
    CTestCmdUI ui25, ui26;
    ASSERT_TRUE(m_pApp->OnCmdMsg(kCmdLook25, CN_UPDATE_COMMAND_UI, &ui25, nullptr));
    ASSERT_TRUE(m_pApp->OnCmdMsg(kCmdLook26, CN_UPDATE_COMMAND_UI, &ui26, nullptr));
    EXPECT_TRUE(ui25.m_bEnabled && ui26.m_bEnabled);
    EXPECT_EQ(0, ui25.m_nCheck);
    EXPECT_EQ(1, ui26.m_nCheck);

    // Anything else goes to the platform.
    EXPECT_FALSE(m_pApp->OnCmdMsg(33099, CN_COMMAND, nullptr, nullptr));
    // Drops the pointer before the frame is destroyed, so the application is not left with a main
    // window that no longer exists.
    m_pApp->m_pMainWnd = nullptr;
    pFrame->DestroyWindow();
}

TEST_F(WinAppTest, LookParametersAndDockingModeOfEveryLook)
{
    // Goes through looks 0 to 35, the full range. The mode is read after each change, so the last
    // recorded entry belongs to the look just set.
    for (int nLook = 0; nLook < 36; ++nLook) {
        m_pApp->SetVisualTheme(nLook);
        // For example, look 3 expects mode 2, while looks 0 and 4, on either side of the range,
        // expect 128.
        const int nExpectedMode = (nLook >= 1 && nLook <= 3) ? 2 : 128;
        EXPECT_EQ(nExpectedMode, m_docking.m_modes.back()) << nLook;
        const CVizoLookParams& params = m_pApp->GetLookParams();
        // Looks 13 on use the File button; 12 does too on this system.
        const bool bFileButton = nLook >= 12;
        EXPECT_EQ(bFileButton, params.m_strAppButtonText == L"File") << nLook;
        EXPECT_EQ(bFileButton, params.m_bApplicationTab != FALSE) << nLook;
    }
    struct Row {
        int nLook, nTabStyle, nAreaStyle;
        BOOL a, b, c;
    };
    // Columns are the look, the tab style, the area style and options A, B and C. The row for look
    // 3 thus expects tab style 4, area style 1, A and C set and B clear.
    const Row rows[] = {{0, 3, 0, 0, 0, 1},  {3, 4, 1, 1, 0, 1},  {4, 5, 0, 0, 0, 1},  {7, 4, 1, 1, 0, 1},
                        {11, 3, 3, 0, 0, 0}, {13, 4, 1, 1, 0, 1}, {14, 3, 1, 0, 0, 1}, {17, 3, 3, 0, 0, 0},
                        {26, 3, 1, 0, 1, 0}, {30, 3, 3, 0, 0, 0}, {35, 3, 1, 0, 1, 0}};
    for (const Row& row : rows) {
        m_pApp->SetVisualTheme(row.nLook);
        const CVizoMDITabParams& mdi = m_pApp->GetLookParams().m_mdiTabs;
        EXPECT_EQ(row.nTabStyle, mdi.m_nTabStyle) << row.nLook;
        EXPECT_EQ(row.nAreaStyle, mdi.m_nAreaStyle) << row.nLook;
        EXPECT_EQ(row.a, mdi.m_bOptionA) << row.nLook;
        EXPECT_EQ(row.b, mdi.m_bOptionB) << row.nLook;
        EXPECT_EQ(row.c, mdi.m_bOptionC) << row.nLook;
    }
    // Beyond the looks: no theme style, default parameters.
    m_styles.Set2016Style(0);
    // 40 lies past the last look, 35. The number is still stored as the current look, but the
    // style cleared just above stays 0, which shows that no theme style was set for it.
    m_pApp->SetVisualTheme(40);
    EXPECT_EQ(40, m_pApp->GetVisualTheme());
    EXPECT_EQ(0, m_styles.Get2016Style());
    EXPECT_TRUE(m_pApp->GetLookParams().m_strAppButtonText.IsEmpty());
}

TEST_F(WinAppTest, LookNamesComeFromTheToolkitStrings)
{
    EXPECT_EQ(CString(L"Activate Windows Native application look"), m_pApp->GetVisualThemeDescription(0));
    EXPECT_EQ(CString(L"&Windows Native"), m_pApp->GetVisualThemeLabel(0));
    EXPECT_EQ(CString(L"&Office 2019 Black"), m_pApp->GetVisualThemeLabel(35));
    EXPECT_EQ(CString(L"Activate Office 2013 White application look"), m_pApp->GetVisualThemeDescription(19));
    // A look without a string gives an empty label, not an error or the label of a neighbouring
    // look.
    EXPECT_TRUE(m_pApp->GetVisualThemeLabel(17).IsEmpty());
}

TEST_F(WinAppTest, NamesTheApplicationSetAreKept)
{
    // Sets a label and no description. The load that follows must leave the whole entry alone, so
    // the description stays empty too, while look 0, which was not named, gets its toolkit string.
    m_pApp->SetVisualThemeName(3, L"Ours");
    m_pApp->LoadVisualThemeNames();
    EXPECT_EQ(CString(L"Ours"), m_pApp->GetVisualThemeLabel(3));
    EXPECT_TRUE(m_pApp->GetVisualThemeDescription(3).IsEmpty());
    EXPECT_EQ(CString(L"&Windows Native"), m_pApp->GetVisualThemeLabel(0));
}

TEST_F(WinAppTest, FullNameMapIsNotReloaded)
{
    // Makes 33 entries, for looks 1 to 33, and leaves out look 0 on purpose: its label shows
    // whether the load below added anything.
    for (int nLook = 1; nLook <= 33; ++nLook)
        m_pApp->SetVisualThemeName(nLook, L"Custom");
    m_pApp->LoadVisualThemeNames();
    // Look 0 has no name, but the map was full: nothing was loaded.
    EXPECT_TRUE(m_pApp->GetVisualThemeLabel(0).IsEmpty());
    EXPECT_EQ(CString(L"Custom"), m_pApp->GetVisualThemeLabel(33));
    EXPECT_EQ(CString(L"Custom"), m_pApp->GetVisualThemeLabel(20));
}

TEST_F(WinAppTest, ExitWritesTheLookOnlyWithAChoiceOfLooks)
{
    // The first round registers look 25 alone and expects no stored value. The second registers 25
    // and 26, makes 26 current and expects 26 to be stored.
    for (int nCommands : {1, 2}) {
        CVizoRegistrySP sp;
        // Removes what an earlier round or test stored; otherwise the first round could read a
        // value it did not write.
        sp.Create(FALSE, FALSE).DeleteKey(P());
        auto pApp = std::make_unique<CVizoWinApp>(TRUE);
        NameApp(*pApp);
        for (int i = 0; i < nCommands; ++i)
            pApp->AddVisualTheme(25 + i, kCmdLook25 + i);
        // Selects the look registered last: 25 + 1 - 1 = 25 in the first round, 25 + 2 - 1 = 26 in
        // the second.
        pApp->SetVisualTheme(25 + nCommands - 1);
        pApp->ExitInstance();
        DWORD dwLook = 0;
        EXPECT_EQ(nCommands == 2, ReadDword(P(), L"RecentVisualTheme", dwLook) != FALSE) << nCommands;
        if (nCommands == 2) {
            EXPECT_EQ(26u, dwLook);
        }
        // After ExitInstance the commands are forgotten, so a command that was registered in both
        // rounds now maps to no look, which is -1.
        EXPECT_EQ(-1, pApp->GetVisualThemeFromCommand(kCmdLook25));
    }
}

TEST_F(WinAppTest, SavedLookComesBackWithTheWorkspace)
{
    m_pApp->AddVisualTheme(25, kCmdLook25);
    m_pApp->AddVisualTheme(26, kCmdLook26);
    m_pApp->SetVisualTheme(26);
    ASSERT_TRUE(m_pApp->SaveState());

    // Moves away from the saved look, so that finding 26 after the load proves it came from the
    // store.
    m_pApp->SetVisualTheme(25);
    ASSERT_TRUE(m_pApp->LoadState());
    EXPECT_EQ(26, m_pApp->GetVisualTheme());

    m_pApp->SetVisualTheme(25);
    // With this flag set the load still succeeds, but the stored 26 is passed over and the current
    // look stays 25.
    m_pApp->m_bSkipStoredLook = TRUE;
    ASSERT_TRUE(m_pApp->LoadState());
    EXPECT_EQ(25, m_pApp->GetVisualTheme());
}

TEST_F(WinAppTest, StoredLookOutsideTheLooksIsIgnored)
{
    m_pApp->AddVisualTheme(25, kCmdLook25);
    m_pApp->AddVisualTheme(26, kCmdLook26);
    struct Row {
        const char* what;
        DWORD type;
        std::vector<BYTE> bytes;
    };
    // The bytes are little-endian. 36 is one past the last look and four 0xFF bytes make -1. The
    // last two rows hold 26, a valid look, but as UTF-16 text and as a two-byte binary value, so
    // it is their type or size that rules them out.
    const Row rows[] = {{"36", REG_DWORD, {36, 0, 0, 0}},
                        {"-1", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}},
                        {"text", REG_SZ, {'2', 0, '6', 0}},
                        {"short", REG_BINARY, {26, 0}}};
    for (const Row& row : rows) {
        PutRaw(P(), L"RecentVisualTheme", row.type, row.bytes);
        // Look 25 is set again in each round, so a value accepted from one row cannot hide behind
        // the next. LoadState is still expected to succeed, because a bad look does not fail the
        // whole load.
        m_pApp->SetVisualTheme(25);
        ASSERT_TRUE(m_pApp->LoadState()) << row.what;
        EXPECT_EQ(25, m_pApp->GetVisualTheme()) << row.what;
    }
}

TEST_F(WinAppTest, ThemedMessageBoxAddsTheIconTheButtonsAskFor)
{
    CRecordingDialogs dialogs;
    CVizoNeighbourScope<CVizoDialogServices> scope(dialogs);
    struct Row {
        UINT nType, nShown;
    };
    // The question mark goes with the yes/no button sets and the exclamation mark with OK and
    // OK/Cancel. Retry/Cancel gets no icon, and in the last row the caller's own icon is kept
    // instead of a second one being added.
    const Row rows[] = {{MB_OK, MB_OK | MB_ICONEXCLAMATION},
                        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
                        {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
                        {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION},
                        {MB_RETRYCANCEL, MB_RETRYCANCEL},
                        {MB_YESNO | MB_ICONHAND, MB_YESNO | MB_ICONHAND}};
    for (const Row& row : rows) {
        EXPECT_EQ(IDYES, m_pApp->DoMessageBox(L"Save the list?", row.nType, 0));
        EXPECT_EQ(row.nShown, dialogs.m_nStyle) << row.nType;
    }
    // DoMessageBox is given no caption, so this one is supplied by the application.
    EXPECT_EQ(CString(L"Lumbr"), dialogs.m_strCaption);
    EXPECT_EQ(CString(L"Save the list?"), dialogs.m_strText);
}

TEST_F(WinAppTest, UnthemedMessageBoxIsThePlatformBox)
{
    CRecordingDialogs dialogs;
    CVizoNeighbourScope<CVizoDialogServices> scope(dialogs);
    m_pApp->m_bThemedMessageBoxes = FALSE;
    UINT nShown = 0;
    PlatformSetMessageBoxHandler([&](HWND, LPCWSTR, LPCWSTR, UINT nType) {
        nShown = nType;
        return IDNO;
    });
    EXPECT_EQ(IDNO, m_pApp->DoMessageBox(L"Save?", MB_YESNO, 0));
    // The handler refers to the local nShown, so it must be removed before the test returns.
    PlatformSetMessageBoxHandler(nullptr);
    // The icon is added on this route as well. The style of 0 in the fake shows that the dialog
    // services were not asked.
    EXPECT_EQ(MB_YESNO | MB_ICONQUESTION, nShown);
    EXPECT_EQ(0u, dialogs.m_nStyle);
}

TEST_F(WinAppTest, InitInstanceMakesTheChosenManagersAndTheWorkspaceDeletesThem)
{
    CRecordingDialogs dialogs;
    CVizoNeighbourScope<CVizoDialogServices> scope(dialogs);
    ASSERT_TRUE(m_pApp->InitInstance());
    EXPECT_TRUE(g_bThemedMessageBoxSwitch);
    ASSERT_NE(nullptr, g_pTooltipManager);
    // A second call is refused while a tooltip manager exists, so the first is neither replaced
    // nor leaked.
    EXPECT_FALSE(m_pApp->InitTooltipManager());
    // No frame subsystem: no keyboard or context-menu manager.
    EXPECT_EQ(nullptr, g_pKeyboardManager);
    EXPECT_FALSE(m_pApp->ShowPopupMenu(1, CPoint(0, 0), nullptr));
    // Destroying the application takes the workspace and its managers with it: one deletion is
    // counted and both globals are null again. The fake is still alive here, as its counter must
    // be.
    m_pApp.reset();
    EXPECT_EQ(1, dialogs.m_nManagersDeleted);
    EXPECT_EQ(nullptr, g_pTooltipManager);
    EXPECT_EQ(nullptr, g_pWorkspace);
}

TEST_F(WinAppTest, RecentFilesWithoutAListAreEmpty)
{
    EXPECT_EQ(0, VIZOGetRecentFilesCount());
    // Without a list even index 0 is out of range, and the answer is an empty string.
    EXPECT_TRUE(VIZOGetRecentFileName(0).IsEmpty());
}

} // namespace

namespace {

// Two classes that can be made at run time: this one derives from the visual manager base and can
// be activated, the other derives from CObject alone and must be turned down.
class CTestThemeManager : public CVizoVisualManagerBase {
    DECLARE_DYNCREATE(CTestThemeManager)
};
IMPLEMENT_DYNCREATE(CTestThemeManager, CVizoVisualManagerBase)

class CNotAManager : public CObject {
    DECLARE_DYNCREATE(CNotAManager)
};
IMPLEMENT_DYNCREATE(CNotAManager, CObject)

TEST_F(WinAppTest, LookActivatesItsRegisteredManagerClass)
{
    // TRUE makes the look current at once, so its manager class is active without a call to
    // SetVisualTheme.
    m_pApp->AddVisualTheme(26, kCmdLook26, RUNTIME_CLASS(CTestThemeManager), TRUE);
    EXPECT_EQ(RUNTIME_CLASS(CTestThemeManager), CVizoVisualManagerBase::GetActiveManagerClass());

    // Not a visual manager: stored as none, so the look's default class is
    // used, which is not linked into this program.
    m_pApp->AddVisualTheme(25, kCmdLook25, RUNTIME_CLASS(CNotAManager), TRUE);
    EXPECT_EQ(nullptr, CVizoVisualManagerBase::GetActiveManagerClass());

    // Cleared first, so the 1 below can only have been set by the change to look 0.
    CVizoVisualManagerBase::s_nNativeLook = 0;
    m_pApp->SetVisualTheme(0);
    EXPECT_EQ(1, CVizoVisualManagerBase::s_nNativeLook);
}

class CUserTools : public IVizoUserToolsManager {
public:
    // The one answer the test depends on: this command counts as a standard command as long as the
    // manager is registered.
    UINT GetToolsEntryCommand() override { return 0xE800; }
    BOOL LoadState(LPCTSTR) override { return TRUE; }
    BOOL SaveState(LPCTSTR) override { return TRUE; }
    BOOL InvokeTool(UINT) override { return FALSE; }
};

// The record's hooks reach the same neighbours the workspace asks.
TEST_F(WinAppTest, GlobalRecordHooksAskTheNeighbours)
{
    m_pApp->m_nWindowListCommand = 0xE900;
    EXPECT_EQ(0xE900u, VIZOGetGlobalData().GetAppWindowListCommand());

    CUserTools tools;
    g_pUserToolsManager = &tools;
    EXPECT_TRUE(VIZOGetGlobalData().IsStandardCommand(0xE800));
    // Clears the global before the local object goes away, and the same question then gets the
    // opposite answer.
    g_pUserToolsManager = nullptr;
    EXPECT_FALSE(VIZOGetGlobalData().IsStandardCommand(0xE800));


    // Starts from FALSE, so the check shows that a change of system colours marks the smart
    // docking data as stale.
    g_bVizoSmartDockingStale = FALSE;
    VIZOGetGlobalData().UpdateSysColors();
    EXPECT_TRUE(g_bVizoSmartDockingStale);
}

} // namespace

namespace {

class CUserImagesToolbars : public CVizoToolbarServices {
public:
    // Keeps the pointer without owning it, so the test can compare it with the application's own
    // image list.
    void SetUserImages(CVizoToolBarImages* pImages, BOOL bAdjustSize) override
    {
        m_pImages = pImages;
        m_bAdjust = bAdjustSize;
    }
    CVizoToolBarImages* m_pImages = nullptr;
    BOOL m_bAdjust = FALSE;
};

// Makes a 32-bit bitmap with every byte set to 0x80. At four bytes a pixel, 32 by 16 pixels take
// 2048 bytes. The caller owns the handle and deletes it.
HBITMAP MakeStrip(int cx, int cy)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbmp = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    std::memset(pBits, 0x80, static_cast<size_t>(cx) * cy * 4);
    return hbmp;
}

TEST_F(WinAppTest, UserImagesComeWithTheWorkspaceAndAreSavedWhenTheirCountChanged)
{
    const std::string path = m_dir + "/user-images.bmp";
    const CString strPath(std::filesystem::path(path).wstring().c_str());
    {
        CVizoToolBarImages images;
        images.SetImageSize(SIZE{16, 16});
        // 32 by 16 pixels is room for two images of 16 by 16. The test still works with the count
        // it reads back after loading instead of assuming one.
        HBITMAP hbmp = MakeStrip(32, 16);
        ASSERT_GE(images.AddImage(hbmp, TRUE), 0);
        DeleteObject(hbmp);
        ASSERT_TRUE(images.Save(strPath));
    }
    CUserImagesToolbars toolbars;
    CVizoNeighbourScope<CVizoToolbarServices> scope(toolbars);
    m_pApp->m_CustomizationSettings.m_strUserImagesPath = strPath;
    ASSERT_TRUE(m_pApp->LoadState());
    // The toolbars are given the application's own list, not a copy.
    ASSERT_EQ(m_pApp->GetUserImages(), toolbars.m_pImages);
    EXPECT_TRUE(toolbars.m_bAdjust);
    const int nLoaded = m_pApp->GetUserImages()->GetCount();
    ASSERT_GT(nLoaded, 0);

    // Unchanged: the file is not written again.
    const auto stamp = std::filesystem::last_write_time(path);
    // Moves the file's time back one hour, so that a rewrite would show even where file times are
    // coarse.
    std::filesystem::last_write_time(path, stamp - std::chrono::hours(1));
    ASSERT_TRUE(m_pApp->SaveState());
    EXPECT_EQ(stamp - std::chrono::hours(1), std::filesystem::last_write_time(path));

    HBITMAP hbmp = MakeStrip(16, 16);
    // One more image makes the count differ from the loaded one, and that makes the next SaveState
    // write the file. Reading it into a separate list gives nLoaded + 1.
    ASSERT_GE(m_pApp->GetUserImages()->AddImage(hbmp, TRUE), 0);
    DeleteObject(hbmp);
    ASSERT_TRUE(m_pApp->SaveState());
    CVizoToolBarImages reread;
    reread.SetImageSize(SIZE{16, 16});
    ASSERT_TRUE(reread.LoadFromFile(strPath));
    EXPECT_EQ(nLoaded + 1, reread.GetCount());
}

} // namespace

namespace {

class CScriptedFileDialog : public CFileDialog {
public:
    CScriptedFileDialog(BOOL bOpen, INT_PTR nAnswer, int& nShown) : CFileDialog(bOpen), m_nAnswer(nAnswer), m_nShown(nShown) {}
    // Copies the request into static members, which can still be read once the dialog object is
    // gone. On IDOK the path is written into the caller's buffer; on any other answer the buffer
    // is left as it was.
    INT_PTR DoModal() override
    {
        ++m_nShown;
        m_dwFlags = m_ofn.Flags;
        // The filter is a series of null-terminated strings, so this keeps the first one, the name
        // of the first entry.
        m_strFilterName = m_ofn.lpstrFilter != nullptr ? m_ofn.lpstrFilter : L"";
        m_strGiven = m_ofn.lpstrFile;
        if (m_nAnswer == IDOK)
            wcscpy(m_ofn.lpstrFile, L"/lists/chosen.txt");
        return m_nAnswer;
    }
    INT_PTR m_nAnswer;
    int& m_nShown;
    inline static DWORD m_dwFlags = 0;
    inline static CString m_strFilterName, m_strGiven;
};

class CScriptedLists : public CVizoListServices {
public:
    // Each prompt gets a new dialog, while the counter lives here and adds up over all of them.
    CFileDialog* CreateFileDialog(BOOL bOpen, DWORD, CWnd*) override
    {
        return new CScriptedFileDialog(bOpen, m_nAnswer, m_nShown);
    }
    INT_PTR m_nAnswer = IDOK;
    int m_nShown = 0;
};

TEST_F(WinAppTest, DocumentPromptsUseTheToolkitFileDialogWhenAskedFor)
{
    CScriptedLists lists;
    CVizoNeighbourScope<CVizoListServices> scope(lists);
    m_pApp->m_bVizoFileDialogs = TRUE;
    CVizoDocManager manager;

    CString strName = L"/lists/old.txt";
    EXPECT_TRUE(manager.DoPromptFileName(strName, 0, OFN_FILEMUSTEXIST, TRUE, nullptr));
    EXPECT_EQ(1, lists.m_nShown);
    EXPECT_EQ(CString(L"/lists/chosen.txt"), strName);
    EXPECT_EQ(CString(L"/lists/old.txt"), CScriptedFileDialog::m_strGiven);
    EXPECT_TRUE(CScriptedFileDialog::m_dwFlags & OFN_FILEMUSTEXIST);
    // Without templates only the all-files entry is offered.
    EXPECT_NE(-1, CScriptedFileDialog::m_strFilterName.Find(L"*.*"));

    // Cancelling makes the prompt return FALSE. The count of 2 shows that the dialog was opened
    // again and the refusal did not come earlier.
    lists.m_nAnswer = IDCANCEL;
    EXPECT_FALSE(manager.DoPromptFileName(strName, 0, 0, TRUE, nullptr));
    EXPECT_EQ(2, lists.m_nShown);
}

} // namespace

namespace {

// Fills the menu with the labels of looks 0-3, as the docking subsystem's
// builder would for one flag bit.
class CMenuBuildingDocking : public CVizoDockingServices {
public:
    void BuildThemesMenu(CVizoThemesMenu& menu, DWORD dwFlags) override
    {
        // Counts the call even when the flag bit is clear and nothing is added.
        ++m_nBuilds;
        auto* pApp = dynamic_cast<CVizoWinApp*>(AfxGetApp());
        if (dwFlags & 1)
            for (int nLook = 0; nLook < 4; ++nLook)
                menu.Add(nLook, pApp->GetVisualThemeLabel(nLook));
    }
    int m_nBuilds = 0;
};

TEST_F(WinAppTest, ThemesMenuIsBuiltWhenEmptyAndAgainAfterARename)
{
    DWORD dwFlags = 7;
    // With no menu set the answer is null and the caller's flags are overwritten: 7 becomes 0.
    EXPECT_EQ(nullptr, m_pApp->GetVisualThemesMenu(dwFlags));
    EXPECT_EQ(0u, dwFlags);

    CMenuBuildingDocking docking;
    CVizoNeighbourScope<CVizoDockingServices> scope(docking);
    auto* pMenu = new CVizoThemesMenu;
    // Bit 1 is what the fake builder looks for; without it the menu would stay empty.
    pMenu->m_dwFlags = 1;
    m_pApp->SetVisualThemesMenu(pMenu);
    ASSERT_EQ(pMenu, m_pApp->GetVisualThemesMenu(dwFlags));
    EXPECT_EQ(1u, dwFlags);
    ASSERT_EQ(4u, pMenu->GetItems().size());
    EXPECT_EQ(CString(L"&Windows Native"), pMenu->GetItems()[0].strLabel);
    // The menu now has items, so it is returned as it is and the build count stays 1.
    m_pApp->GetVisualThemesMenu(dwFlags);
    EXPECT_EQ(1, docking.m_nBuilds);

    // A rename makes the labels in the menu out of date. The rebuild waits for the next request
    // and refills the same menu object, so pMenu remains valid.
    m_pApp->SetVisualThemeName(1, L"Renamed");
    m_pApp->GetVisualThemesMenu(dwFlags);
    EXPECT_EQ(2, docking.m_nBuilds);
    EXPECT_EQ(CString(L"Renamed"), pMenu->GetItems()[1].strLabel);
}

} // namespace
