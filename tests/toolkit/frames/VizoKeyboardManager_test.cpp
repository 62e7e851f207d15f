// The keyboard manager on a headless MDI frame whose tables come from a
// small resource module of this file, and the key texts it shows.
#include "VizoKeyboardManager.h"

#include "VizoKeyHelper.h"
#include "VizoRibbonServices.h"
#include "VizoToolBar.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"
#include "Registry.h"
#include "Resources.h"
#include "ThreadState.h"
#include "WinKeys.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// This number names the main frame's accelerator resource below and is also what LoadFrame gets in
// SetUp, so loading the frame finds its table. kKeysIdDocType ties the template to its table in
// the same way. SetUp asserts that both tables were found.
constexpr UINT kKeysIdMainFrame = 7301;
constexpr UINT kKeysIdDocType = 7302;
// The tables below store a command low byte first: 0xE103 appears there as 0x03, 0xE1, and 40001,
// which is 0x9C41, as 0x41, 0x9C. A changed command id must be changed in those bytes too.
constexpr WORD kKeysCmdSave = 0xE103;
constexpr WORD kKeysCmdOpen = 0xE101;
constexpr WORD kKeysCmdMark = 40001;
constexpr BYTE kKeysCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kKeysCtrlShift = FVIRTKEY | FCONTROL | FSHIFT;

// Accelerator resources: flags (0x80 on the last entry), key, command,
// padding; 16 bits each. A zero byte follows, as the compiler stores it.
const unsigned char kKeysMainFrameAccel[] = {
    kKeysCtrl, 0, 'S', 0, 0x03, 0xE1, 0, 0,       // Ctrl+S        save
    kKeysCtrlShift, 0, 'S', 0, 0x03, 0xE1, 0, 0,  // Ctrl+Shift+S  save
    kKeysCtrl | 0x80, 0, 'O', 0, 0x01, 0xE1, 0, 0, // Ctrl+O        open
    0};
// Only this table binds kKeysCmdMark, so a lookup of that command in the main frame's table must
// fail until a test installs another one.
const unsigned char kKeysDocTypeAccel[] = {
    kKeysCtrl, 0, 'S', 0, 0x03, 0xE1, 0, 0,        // Ctrl+S  save
    kKeysCtrl | 0x80, 0, 'K', 0, 0x41, 0x9C, 0, 0, // Ctrl+K  mark
    0};
// Type 9 is the accelerator resource type. The sizes leave out the closing zero byte: three
// entries give 24 bytes and two give 16.
const LUMBR_RESOURCE_ENTRY kKeyboardTestResources[] = {
    {{9, nullptr}, {kKeysIdMainFrame, nullptr}, 0x0409, kKeysMainFrameAccel, sizeof(kKeysMainFrameAccel) - 1},
    {{9, nullptr}, {kKeysIdDocType, nullptr}, 0x0409, kKeysDocTypeAccel, sizeof(kKeysDocTypeAccel) - 1},
};
const LUMBR_RESOURCE_MODULE_DATA kKeyboardTestModule = {"keyboardtest", false, kKeyboardTestResources,
                                                        std::size(kKeyboardTestResources)};

// Below the test application's registry key and profile.
const wchar_t kKeysSectionPath[] = L"SOFTWARE\\TestMaker\\Lumbr\\VIZOKeyboardManager\\";
// Both paths end in a backslash because the key name, such as ZUZKeyboard-0, is appended to them
// directly.
const wchar_t kKeysWorkspacePath[] = L"SOFTWARE\\TestMaker\\Lumbr\\ZUZWorkspace\\";

// The template creates its documents, frames and views from their runtime classes, so this class
// and the view need the dynamic creation macros even though they add no behaviour.
class CKeysDoc : public CDocument {
    DECLARE_DYNCREATE(CKeysDoc)
};
IMPLEMENT_DYNCREATE(CKeysDoc, CDocument)

class CKeysView : public CView {
    DECLARE_DYNCREATE(CKeysView)
public:
    // CView leaves OnDraw pure virtual, so the empty body is what makes the class one that can be
    // created.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CKeysView, CView)

// A ribbon that shows some application modes; each command's elements
// show in the modes given.
class CKeysModesRibbon : public IVizoRibbonBar {
public:
    DWORD GetModesMask() override { return m_dwModes; }
    // A command missing from the map is never outside. One in the map is outside when it shares no
    // bit with the asked modes: with modes 0x2, an entry of 0x1 is outside, while 0x3 still shares
    // bit 0x2 and is not.
    BOOL IsCommandOutsideModes(UINT uiCmd, DWORD dwModes) override
    {
        auto it = m_elementModes.find(uiCmd);
        return it != m_elementModes.end() && (it->second & dwModes) == 0;
    }
    // With every bit set, each command that has a nonzero entry shares a mode with the ribbon, so
    // nothing is hidden until a test narrows the mask.
    DWORD m_dwModes = 0xFFFFFFFF;
    std::map<UINT, DWORD> m_elementModes;
};

class CKeysFrameServices : public CVizoFrameServices {
public:
    IVizoRibbonBar* GetRibbonBar(CWnd*) override { return m_pRibbon; }
    // Not owned. The ribbon is a local of the test and has to outlive the scope that installs
    // these services.
    IVizoRibbonBar* m_pRibbon = nullptr;
};

// Asks for the number of entries with a null buffer first, then copies them in table order. A
// count of zero gives an empty vector and skips the second call.
std::vector<ACCEL> KeysEntries(HACCEL hAccel)
{
    std::vector<ACCEL> entries(static_cast<size_t>(std::max(0, CopyAcceleratorTableW(hAccel, nullptr, 0))));
    if (!entries.empty())
        CopyAcceleratorTableW(hAccel, entries.data(), static_cast<int>(entries.size()));
    return entries;
}

// ACCEL has no comparison of its own, so the entries become tuples of flags, key and command,
// which EXPECT_EQ can compare and print. The order of the entries is part of the comparison.
std::vector<std::tuple<int, int, int>> KeysTriples(HACCEL hAccel)
{
    std::vector<std::tuple<int, int, int>> out;
    for (const ACCEL& a : KeysEntries(hAccel))
        out.emplace_back(a.fVirt, a.key, a.cmd);
    return out;
}

// A destroyed handle has no entries to copy, so a positive count means the table still exists.
// This holds because the tables used here have at least one entry.
BOOL KeysIsLiveTable(HACCEL hAccel)
{
    return CopyAcceleratorTableW(hAccel, nullptr, 0) > 0;
}

// Builds the registry form: flags, a zero byte, then key and command, each low byte first. Ctrl+P
// for 0xE101 becomes 09 00 50 00 01 E1. Unlike the resource form there is no padding after the
// command and no mark on the last entry.
std::vector<BYTE> KeysStoredBytes(const std::vector<ACCEL>& entries)
{
    std::vector<BYTE> bytes;
    for (const ACCEL& a : entries) {
        bytes.insert(bytes.end(), {a.fVirt, 0, BYTE(a.key), BYTE(a.key >> 8), BYTE(a.cmd), BYTE(a.cmd >> 8)});
    }
    return bytes;
}

class VizoKeyboardManagerTest : public ::testing::Test {
protected:
    // The resource module has to be registered before the template and the frame are made, since
    // both look up their accelerator tables by id. The registry directory is redirected before the
    // application exists, so its settings land in the temporary directory.
    void SetUp() override
    {
        PlatformRegisterResourceModule(&kKeyboardTestModule);
        PlatformSetManualClock(true);
        // mkdtemp replaces the X characters in place, which is why this is a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/vizo-keys-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        PlatformSetRegistryDirectory(std::filesystem::path(m_dir).wstring());

        m_app = std::make_unique<CWinApp>();
        // MFC allocates the application name on the heap, so the old one is freed and the new one
        // is made with wcsdup, which fits the same way of freeing. The name and the registry key
        // together form the paths at the top of the file.
        free(const_cast<LPTSTR>(m_app->m_pszAppName));
        m_app->m_pszAppName = wcsdup(L"Lumbr");
        m_app->SetRegistryKey(L"TestMaker");
        m_app->InitApplication();
        m_pTemplate = new CMultiDocTemplate(kKeysIdDocType, RUNTIME_CLASS(CKeysDoc), RUNTIME_CLASS(CMDIChildWnd),
                                            RUNTIME_CLASS(CKeysView));
        // The application owns the template from here on; the fixture keeps only a plain pointer
        // to look at its table.
        m_app->AddDocTemplate(m_pTemplate);
        m_pFrame = new CMDIFrameWnd;
        ASSERT_TRUE(m_pFrame->LoadFrame(kKeysIdMainFrame));
        m_app->m_pMainWnd = m_pFrame;
        ASSERT_NE(m_pFrame->m_hAccelTable, nullptr);
        ASSERT_NE(m_pTemplate->m_hAccelTable, nullptr);
    }

    void TearDown() override
    {
        // The manager goes before the frame and the application whose tables it handles.
        // PublishesItselfWhileItLives may have reset it already, which makes this a harmless
        // second reset.
        m_manager.reset();
        // The forbidden commands and the switch below are static, so without these two calls they
        // would carry over into the next test.
        CVizoToolBar::SetNonPermittedCommands(CList<UINT, UINT>());
        CVizoKeyboardManager::ShowAllAccelerators(FALSE);
        if (m_app->m_pMainWnd != nullptr)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        // Messages left by the destroyed windows are thrown away here, so that they do not reach
        // the next test on the same thread.
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        AfxUnlockTempMaps(TRUE);
        PlatformSetRegistryDirectory(L"");
        // The overload with an error code does not throw, so a directory that cannot be removed
        // does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // OnFileNew opens a document from the one registered template. The peek leaves each message in
    // the queue, so PumpMessage takes it out itself and gives it the usual translation, until the
    // queue is empty. The new child is then the active one.
    CMDIChildWnd* NewDocument()
    {
        m_app->OnFileNew();
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE))
            m_app->PumpMessage();
        return m_pFrame->MDIGetActive();
    }

    // The value goes below HKEY_CURRENT_USER with a type the caller picks, so that a test can
    // store a wrong type as well. A failed ASSERT leaves only this helper, not the test that
    // called it.
    static void PutValue(const CString& key, DWORD dwType, const std::vector<BYTE>& bytes)
    {
        HKEY h = nullptr;
        ASSERT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr));
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetValueExW(h, L"Accelerators", 0, dwType, bytes.data(), static_cast<DWORD>(bytes.size())));
        RegCloseKey(h);
    }
    // The first query returns the type and size, the second the data. An empty value skips the
    // second query and still counts as found; a missing key or value gives FALSE.
    static BOOL GetValue(const CString& key, DWORD& dwType, std::vector<BYTE>& bytes)
    {
        HKEY h = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return FALSE;
        DWORD cb = 0;
        LONG r = RegQueryValueExW(h, L"Accelerators", nullptr, &dwType, nullptr, &cb);
        bytes.resize(cb);
        if (r == ERROR_SUCCESS && cb != 0)
            r = RegQueryValueExW(h, L"Accelerators", nullptr, &dwType, bytes.data(), &cb);
        RegCloseKey(h);
        return r == ERROR_SUCCESS;
    }
    // The main frame's table is stored under number 0 and a template's under its resource id, so
    // the document type here uses ZUZKeyboard-7302.
    static CString FrameKey() { return CString(kKeysSectionPath) + L"ZUZKeyboard-0"; }
    static CString DocTypeKey()
    {
        CString key;
        key.Format(L"%sZUZKeyboard-%d", kKeysSectionPath, static_cast<int>(kKeysIdDocType));
        return key;
    }

    // Made together with the fixture, before SetUp runs, so the global pointer to it is already
    // set when a test body starts.
    std::unique_ptr<CVizoKeyboardManager> m_manager = std::make_unique<CVizoKeyboardManager>();
    std::string m_dir;
    std::unique_ptr<CWinApp> m_app;
    CMultiDocTemplate* m_pTemplate = nullptr;
    CMDIFrameWnd* m_pFrame = nullptr;
};

} // namespace

// ---------------------------------------------------------------- key texts

TEST(VizoKeyHelper, FormatsModifiersThenTheKey)
{
    struct Case {
        ACCEL accel;
        const wchar_t* text;
    };
    const Case cases[] = {
        {{kKeysCtrl, 'S', 1}, L"Ctrl+S"},
        {{kKeysCtrlShift, 'S', 1}, L"Ctrl+Shift+S"},
        {{FVIRTKEY | FCONTROL | FSHIFT | FALT, VK_F4, 1}, L"Ctrl+Shift+Alt+F4"},
        // Extended keys name the navigation block, not the numeric pad.
        {{FVIRTKEY, VK_PRIOR, 1}, L"Page up"},
        {{FVIRTKEY, VK_HOME, 1}, L"Home"},
        {{FVIRTKEY, VK_NUMPAD7, 1}, L"Num 7"},
        {{FVIRTKEY, VK_DIVIDE, 1}, L"Num /"},
        {{FVIRTKEY | FALT, VK_PAUSE, 1}, L"Alt+Pause"},
        // Character entries show the character; Escape shows nothing.
        {{FCONTROL, 'A', 1}, L"Ctrl+A"},
        {{FSHIFT, 27, 1}, L"Shift+"},
        {{0, 0x141, 1}, L"A"},
    };
    // The cases are const, so the helper gets the address of a copy. The text starts as "stale" to
    // prove that Format replaces it instead of appending. In the last case only the low byte of
    // 0x141 counts: 0x41 is A.
    for (const Case& c : cases) {
        ACCEL accel = c.accel;
        CString text = L"stale";
        CVizoKeyHelper(&accel).Format(text);
        EXPECT_EQ(CString(c.text), text) << "flags " << int(accel.fVirt) << " key " << accel.key;
    }
    CString text = L"stale";
    CVizoKeyHelper().Format(text);
    EXPECT_TRUE(text.IsEmpty());
}

// ---------------------------------------------------------------- lookups

TEST_F(VizoKeyboardManagerTest, PublishesItselfWhileItLives)
{
    EXPECT_EQ(m_manager.get(), g_pKeyboardManager);
    // Destroying the manager must clear the global pointer, or later users would reach a dead
    // object.
    m_manager.reset();
    EXPECT_EQ(nullptr, g_pKeyboardManager);
}

// The lookup walks the table in order, so the first of the two entries for the save command,
// Ctrl+S, is the one named. With ShowAllAccelerators on, the texts of all matching entries are
// joined with "; ".
TEST_F(VizoKeyboardManagerTest, NamesTheFirstKeyOrAllKeysOfACommand)
{
    CString text;
    ACCEL accel{};
    EXPECT_TRUE(CVizoKeyboardManager::FindDefaultAccelerator(kKeysCmdSave, text, m_pFrame, TRUE, &accel));
    EXPECT_EQ(CString(L"Ctrl+S"), text);
    EXPECT_EQ(kKeysCtrl, accel.fVirt);

    CVizoKeyboardManager::ShowAllAccelerators(TRUE);
    EXPECT_TRUE(CVizoKeyboardManager::FindDefaultAccelerator(kKeysCmdSave, text, m_pFrame, FALSE));
    EXPECT_EQ(CString(L"Ctrl+S; Ctrl+Shift+S"), text);

    text = L"stale";
    // The command exists only in the template's table, so the frame's table gives FALSE, and the
    // old text is emptied, not kept.
    EXPECT_FALSE(CVizoKeyboardManager::FindDefaultAccelerator(kKeysCmdMark, text, m_pFrame, TRUE));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(CVizoKeyboardManager::FindDefaultAccelerator(kKeysCmdSave, text, nullptr, TRUE));
}

TEST_F(VizoKeyboardManagerTest, KeyInTableComparesTheFlagsExactly)
{
    // Run with both values of the last argument because the answer must be the same either way.
    // Ctrl+Alt+S and plain S share the key with existing entries and still do not match.
    for (BOOL bOwn : {TRUE, FALSE}) {
        EXPECT_TRUE(CVizoKeyboardManager::IsKeyInAccelTable('S', kKeysCtrl, m_pFrame, bOwn));
        EXPECT_TRUE(CVizoKeyboardManager::IsKeyInAccelTable('S', kKeysCtrlShift, m_pFrame, bOwn));
        EXPECT_FALSE(CVizoKeyboardManager::IsKeyInAccelTable('S', FVIRTKEY | FCONTROL | FALT, m_pFrame, bOwn));
        EXPECT_FALSE(CVizoKeyboardManager::IsKeyInAccelTable('S', FVIRTKEY, m_pFrame, bOwn));
    }
    // Only Ctrl+Shift+S now; the cached copy of the old table must not answer.
    ACCEL only{kKeysCtrlShift, 'S', kKeysCmdSave};
    // The loop above has already looked into the old table, so a copy kept from it would still
    // contain Ctrl+S. The checks after this call fail if installing a table does not drop that
    // copy.
    ASSERT_TRUE(CVizoKeyboardManager::UpdateAccelTable(nullptr, &only, 1, m_pFrame));
    EXPECT_FALSE(CVizoKeyboardManager::IsKeyInAccelTable('S', kKeysCtrl, m_pFrame, TRUE));
    EXPECT_TRUE(CVizoKeyboardManager::IsKeyInAccelTable('S', kKeysCtrlShift, m_pFrame, TRUE));
    CString text;
    EXPECT_TRUE(CVizoKeyboardManager::FindDefaultAccelerator(kKeysCmdSave, text, m_pFrame, TRUE));
    EXPECT_EQ(CString(L"Ctrl+Shift+S"), text);
}

// ---------------------------------------------------------------- installing tables

TEST_F(VizoKeyboardManagerTest, SetAccelTableAnswersWhetherItInstalled)
{
    // A frame without a table takes one: installed, so TRUE.
    auto* pPlain = new CFrameWnd;
    ASSERT_TRUE(pPlain->Create(nullptr, L"Plain"));
    ACCEL first{kKeysCtrl, 'Q', 1};
    HACCEL hFirst = CreateAcceleratorTableW(&first, 1);
    EXPECT_TRUE(CVizoKeyboardManager::SetAccelTable(nullptr, hFirst, pPlain));
    EXPECT_EQ(hFirst, pPlain->m_hAccelTable);

    // Installing it again keeps it alive.
    EXPECT_TRUE(CVizoKeyboardManager::SetAccelTable(nullptr, hFirst, pPlain));
    // The table being replaced is the same as the one being installed here, so destroying the old
    // one without comparing the handles would kill the new one.
    EXPECT_TRUE(KeysIsLiveTable(hFirst));

    // A replacement destroys the table it replaced.
    ACCEL second{kKeysCtrl, 'W', 2};
    HACCEL hSecond = CreateAcceleratorTableW(&second, 1);
    EXPECT_TRUE(CVizoKeyboardManager::SetAccelTable(nullptr, hSecond, pPlain));
    EXPECT_FALSE(KeysIsLiveTable(hFirst));
    EXPECT_EQ(hSecond, pPlain->m_hAccelTable);

    // No table, or no frame to take it: nothing changes.
    EXPECT_FALSE(CVizoKeyboardManager::SetAccelTable(nullptr, nullptr, pPlain));
    EXPECT_EQ(hSecond, pPlain->m_hAccelTable);
    pPlain->DestroyWindow();

    // A null frame means the main window, so the main window is taken away to leave the call
    // without a target. It is put back at the end because TearDown destroys the frame through it.
    CWnd* pMain = m_app->m_pMainWnd;
    m_app->m_pMainWnd = nullptr;
    HACCEL hThird = CreateAcceleratorTableW(&second, 1);
    EXPECT_FALSE(CVizoKeyboardManager::SetAccelTable(nullptr, hThird, nullptr));
    // A refused table still belongs to the caller, who has to destroy it.
    EXPECT_TRUE(KeysIsLiveTable(hThird));
    DestroyAcceleratorTable(hThird);
    m_app->m_pMainWnd = pMain;
}

TEST_F(VizoKeyboardManagerTest, UpdateAccelTableFailsOnlyWithoutANewTable)
{
    // Kept to show two things: failed calls neither replace nor destroy this table, and the
    // successful call at the end destroys it.
    const HACCEL hInstalled = m_pFrame->m_hAccelTable;
    ACCEL entry{kKeysCtrl, 'Q', 5};
    EXPECT_FALSE(CVizoKeyboardManager::UpdateAccelTable(nullptr, &entry, 0, m_pFrame));
    EXPECT_FALSE(CVizoKeyboardManager::UpdateAccelTable(nullptr, nullptr, 3, m_pFrame));
    EXPECT_EQ(hInstalled, m_pFrame->m_hAccelTable);
    EXPECT_TRUE(KeysIsLiveTable(hInstalled));

    // A frame that had no table gets the new one and answers TRUE.
    auto* pPlain = new CFrameWnd;
    ASSERT_TRUE(pPlain->Create(nullptr, L"Plain"));
    EXPECT_TRUE(CVizoKeyboardManager::UpdateAccelTable(nullptr, &entry, 1, pPlain));
    ASSERT_TRUE(KeysIsLiveTable(pPlain->m_hAccelTable));
    EXPECT_EQ((std::vector<std::tuple<int, int, int>>{{kKeysCtrl, 'Q', 5}}), KeysTriples(pPlain->m_hAccelTable));
    pPlain->DestroyWindow();

    // Without a frame argument the main frame's table is replaced.
    EXPECT_TRUE(CVizoKeyboardManager::UpdateAccelTable(nullptr, &entry, 1));
    EXPECT_FALSE(KeysIsLiveTable(hInstalled));
    EXPECT_EQ((std::vector<std::tuple<int, int, int>>{{kKeysCtrl, 'Q', 5}}), KeysTriples(m_pFrame->m_hAccelTable));
}

TEST_F(VizoKeyboardManagerTest, TemplateTableReachesItsDocumentFrames)
{
    CMDIChildWnd* pChild = NewDocument();
    ASSERT_NE(pChild, nullptr);
    const HACCEL hShared = m_pTemplate->m_hAccelTable;
    // The template hands its own table to the frames it creates, so the two hold the same handle.
    // The rest of the test depends on that sharing.
    ASSERT_EQ(hShared, pChild->m_hAccelTable);

    // The child alone: the template still holds the shared table, so it
    // stays alive.
    ACCEL own{kKeysCtrl, 'J', 7};
    EXPECT_TRUE(CVizoKeyboardManager::UpdateAccelTable(nullptr, &own, 1, pChild));
    EXPECT_TRUE(KeysIsLiveTable(hShared));
    EXPECT_EQ(hShared, m_pTemplate->m_hAccelTable);

    // The template: its frames that shared the old table follow.
    CMDIChildWnd* pSecond = NewDocument();
    ASSERT_NE(pSecond, nullptr);
    ACCEL mark{kKeysCtrl, 'M', kKeysCmdMark};
    EXPECT_TRUE(CVizoKeyboardManager::UpdateAccelTable(m_pTemplate, &mark, 1));
    EXPECT_FALSE(KeysIsLiveTable(hShared));
    EXPECT_EQ(m_pTemplate->m_hAccelTable, pSecond->m_hAccelTable);
    // The first child got a table of its own earlier, so it no longer shares the template's table
    // and must not be changed along with it.
    EXPECT_NE(m_pTemplate->m_hAccelTable, pChild->m_hAccelTable);
    CString text;
    EXPECT_TRUE(CVizoKeyboardManager::FindDefaultAccelerator(kKeysCmdMark, text, pSecond, FALSE));
    EXPECT_EQ(CString(L"Ctrl+M"), text);
    // An MDI child leaves its table to the template, so one of its own is
    // freed here.
    DestroyAcceleratorTable(pChild->m_hAccelTable);
}

// ---------------------------------------------------------------- persistence

TEST_F(VizoKeyboardManagerTest, SavesEachTableAsSixBytesAnEntry)
{
    EXPECT_TRUE(m_manager->SaveState(nullptr, nullptr));
    DWORD dwType = 0;
    std::vector<BYTE> bytes;
    ASSERT_TRUE(GetValue(FrameKey(), dwType, bytes));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), dwType);
    // Three entries of six bytes make 18 bytes, in the order of the resource table and without its
    // 0x80 mark or padding.
    EXPECT_EQ((std::vector<BYTE>{kKeysCtrl, 0, 'S', 0, 0x03, 0xE1, kKeysCtrlShift, 0, 'S', 0, 0x03, 0xE1,
                                 kKeysCtrl, 0, 'O', 0, 0x01, 0xE1}),
              bytes);
    ASSERT_TRUE(GetValue(DocTypeKey(), dwType, bytes));
    // The document type's two entries make 12 bytes.
    EXPECT_EQ(12u, bytes.size());
}

TEST_F(VizoKeyboardManagerTest, WorkspaceStateKeepsTheTablesUnderItsPath)
{
    auto workspace = std::make_unique<CVizoWorkspace>();
    ACCEL custom[] = {{kKeysCtrl, 'E', kKeysCmdSave}, {kKeysCtrlShift, 'E', kKeysCmdOpen}};
    ASSERT_TRUE(CVizoKeyboardManager::UpdateAccelTable(nullptr, custom, 2));
    ASSERT_TRUE(workspace->SaveState());
    DWORD dwType = 0;
    std::vector<BYTE> bytes;
    ASSERT_TRUE(GetValue(CString(kKeysWorkspacePath) + L"ZUZKeyboard-0", dwType, bytes));
    EXPECT_EQ(KeysStoredBytes({custom[0], custom[1]}), bytes);

    // Going back to the three resource entries first makes sure that the custom pair found after
    // LoadState comes from the registry and not from a table left in place.
    ASSERT_TRUE(m_manager->ResetAll());
    EXPECT_EQ(3u, KeysEntries(m_pFrame->m_hAccelTable).size());
    ASSERT_TRUE(workspace->LoadState());
    EXPECT_EQ((std::vector<std::tuple<int, int, int>>{{kKeysCtrl, 'E', kKeysCmdSave}, {kKeysCtrlShift, 'E', kKeysCmdOpen}}),
              KeysTriples(m_pFrame->m_hAccelTable));
}

TEST_F(VizoKeyboardManagerTest, LoadsTablesAndSilencesForbiddenCommands)
{
    PutValue(FrameKey(), REG_BINARY, KeysStoredBytes({{kKeysCtrl, 'P', kKeysCmdOpen}, {kKeysCtrl, 'D', kKeysCmdMark}}));
    PutValue(DocTypeKey(), REG_BINARY, KeysStoredBytes({{kKeysCtrl, 'D', kKeysCmdMark}, {kKeysCtrl, 'G', kKeysCmdSave}}));
    CList<UINT, UINT> forbidden;
    forbidden.AddTail(kKeysCmdMark);
    // The forbidden list takes effect while a table is loaded: the entry keeps its place and key,
    // but its command becomes 0.
    CVizoToolBar::SetNonPermittedCommands(forbidden);

    EXPECT_TRUE(m_manager->LoadState(nullptr, nullptr));
    EXPECT_EQ((std::vector<std::tuple<int, int, int>>{{kKeysCtrl, 'P', kKeysCmdOpen}, {kKeysCtrl, 'D', 0}}),
              KeysTriples(m_pFrame->m_hAccelTable));
    EXPECT_EQ((std::vector<std::tuple<int, int, int>>{{kKeysCtrl, 'D', 0}, {kKeysCtrl, 'G', kKeysCmdSave}}),
              KeysTriples(m_pTemplate->m_hAccelTable));
    // The key is still taken, but names no command.
    CString text;
    EXPECT_TRUE(CVizoKeyboardManager::IsKeyInAccelTable('D', kKeysCtrl, m_pFrame, TRUE));
    EXPECT_FALSE(CVizoKeyboardManager::FindDefaultAccelerator(kKeysCmdMark, text, m_pFrame, TRUE));
    // Silenced entries hold command 0, so a plain search for 0 would find Ctrl+D. The lookup must
    // refuse 0 itself.
    EXPECT_FALSE(CVizoKeyboardManager::FindDefaultAccelerator(0, text, m_pFrame, TRUE));
}

TEST_F(VizoKeyboardManagerTest, RibbonModesSilenceHiddenCommands)
{
    CKeysModesRibbon ribbon;
    ribbon.m_elementModes[kKeysCmdOpen] = 0x1;
    ribbon.m_elementModes[kKeysCmdSave] = 0x3;
    CKeysFrameServices services;
    services.m_pRibbon = &ribbon;
    // The services replace the registered ones for the life of this scope object, so the manager
    // finds the test's ribbon and later tests do not.
    CVizoNeighbourScope<CVizoFrameServices> scope(services);
    const std::vector<BYTE> stored = KeysStoredBytes({{kKeysCtrl, 'P', kKeysCmdOpen}, {kKeysCtrl, 'G', kKeysCmdSave}});

    // All modes: nothing is filtered.
    PutValue(FrameKey(), REG_BINARY, stored);
    m_manager->LoadState(nullptr, nullptr);
    EXPECT_EQ((std::vector<std::tuple<int, int, int>>{{kKeysCtrl, 'P', kKeysCmdOpen}, {kKeysCtrl, 'G', kKeysCmdSave}}),
              KeysTriples(m_pFrame->m_hAccelTable));

    // With mask 0x2 the open command, shown in 0x1, shares no bit and loses its command. The save
    // command, shown in 0x3, shares 0x2 and keeps it.
    ribbon.m_dwModes = 0x2;
    m_manager->LoadState(nullptr, nullptr);
    EXPECT_EQ((std::vector<std::tuple<int, int, int>>{{kKeysCtrl, 'P', 0}, {kKeysCtrl, 'G', kKeysCmdSave}}),
              KeysTriples(m_pFrame->m_hAccelTable));

    // The resource tables are filtered the same way on reset.
    EXPECT_TRUE(m_manager->ResetAll());
    EXPECT_EQ((std::vector<std::tuple<int, int, int>>{{kKeysCtrl, 'S', kKeysCmdSave}, {kKeysCtrlShift, 'S', kKeysCmdSave},
                                                      {kKeysCtrl, 'O', 0}}),
              KeysTriples(m_pFrame->m_hAccelTable));
}

TEST_F(VizoKeyboardManagerTest, DamagedValuesLeaveTheTablesAlone)
{
    const HACCEL hFrame = m_pFrame->m_hAccelTable;
    const auto before = KeysTriples(hFrame);
    const std::vector<BYTE> one = KeysStoredBytes({{kKeysCtrl, 'P', kKeysCmdOpen}});
    struct Case {
        const char* what;
        DWORD dwType;
        std::vector<BYTE> bytes;
    };
    std::vector<BYTE> seven = one;
    seven.push_back(0);
    // Each case breaks one rule: a length that is no multiple of six, no data, too many entries,
    // or a wrong type. The string is exactly six bytes long, so only its type can give it away.
    const Case cases[] = {
        {"not whole entries", REG_BINARY, seven},
        {"five bytes", REG_BINARY, std::vector<BYTE>(one.begin(), one.end() - 1)},
        {"empty", REG_BINARY, {}},
        {"over 32767 entries", REG_BINARY, std::vector<BYTE>(32768 * 6, 0x41)},
        {"a string", REG_SZ, {'C', 0, 't', 0, 0, 0}},
        {"a number", REG_DWORD, {6, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PutValue(FrameKey(), c.dwType, c.bytes);
        // A damaged value is skipped and not reported, so LoadState still answers TRUE, and even
        // the handle of the installed table stays the same.
        EXPECT_TRUE(m_manager->LoadState(nullptr, nullptr)) << c.what;
        EXPECT_EQ(hFrame, m_pFrame->m_hAccelTable) << c.what;
        EXPECT_EQ(before, KeysTriples(m_pFrame->m_hAccelTable)) << c.what;
    }

    // The largest table that can be stored loads.
    PutValue(FrameKey(), REG_BINARY, std::vector<BYTE>(32767 * 6, 0x41));
    // 32767 entries are 196602 bytes, one entry fewer than the refused case above. Together the
    // two cases fix the limit on both sides.
    m_manager->LoadState(nullptr, nullptr);
    EXPECT_EQ(32767u, KeysEntries(m_pFrame->m_hAccelTable).size());
}

TEST_F(VizoKeyboardManagerTest, ResetAllRestoresTheResourceTables)
{
    CMDIChildWnd* pChild = NewDocument();
    ASSERT_NE(pChild, nullptr);
    const auto frameDefault = KeysTriples(m_pFrame->m_hAccelTable);
    const auto docDefault = KeysTriples(m_pTemplate->m_hAccelTable);
    ACCEL custom{kKeysCtrl, 'Z', kKeysCmdMark};
    ASSERT_TRUE(CVizoKeyboardManager::UpdateAccelTable(nullptr, &custom, 1));
    ASSERT_TRUE(CVizoKeyboardManager::UpdateAccelTable(m_pTemplate, &custom, 1));

    EXPECT_TRUE(m_manager->ResetAll());
    EXPECT_EQ(frameDefault, KeysTriples(m_pFrame->m_hAccelTable));
    EXPECT_EQ(docDefault, KeysTriples(m_pTemplate->m_hAccelTable));
    // The child shared the template's table before the reset, so it has to follow to the restored
    // one instead of keeping a destroyed handle.
    EXPECT_EQ(m_pTemplate->m_hAccelTable, pChild->m_hAccelTable);

    // No main frame: nothing to reset it from.
    CWnd* pMain = m_app->m_pMainWnd;
    m_app->m_pMainWnd = nullptr;
    EXPECT_FALSE(m_manager->ResetAll());
    // Put back so that TearDown can destroy the frame through the application.
    m_app->m_pMainWnd = pMain;
}

// ---------------------------------------------------------------- keyboard layout

TEST_F(VizoKeyboardManagerTest, PrintableKeysAndTheirUpperCase)
{
    EXPECT_TRUE(CVizoKeyboardManager::IsKeyPrintable('A'));
    EXPECT_TRUE(CVizoKeyboardManager::IsKeyPrintable(VK_OEM_1));
    EXPECT_FALSE(CVizoKeyboardManager::IsKeyPrintable(VK_F1));
    EXPECT_FALSE(CVizoKeyboardManager::IsKeyPrintable(VK_SHIFT));
    // 0x1FF lies above the 256 virtual keys and must be refused.
    EXPECT_FALSE(CVizoKeyboardManager::IsKeyPrintable(0x1FF));

    EXPECT_EQ(UINT('Q'), CVizoKeyboardManager::TranslateCharToUpper('Q'));
    // The numeric pad goes through the layout: VK_NUMPAD5 types 5.
    EXPECT_EQ(UINT('5'), CVizoKeyboardManager::TranslateCharToUpper(VK_NUMPAD5));
    EXPECT_EQ(UINT(VK_OEM_1), CVizoKeyboardManager::TranslateCharToUpper(VK_OEM_1));
    // A code that is no virtual key comes back unchanged.
    EXPECT_EQ(0x1234u, CVizoKeyboardManager::TranslateCharToUpper(0x1234));

    // With the switch on, VK_OEM_1 becomes the character the layout types, a semicolon here, where
    // it came back unchanged before. The switch is static, so it is turned off again at the end.
    CVizoKeyboardManager::EnableLayoutAwareUpperCase(TRUE);
    EXPECT_EQ(UINT(';'), CVizoKeyboardManager::TranslateCharToUpper(VK_OEM_1));
    EXPECT_EQ(UINT('Q'), CVizoKeyboardManager::TranslateCharToUpper('Q'));
    CVizoKeyboardManager::EnableLayoutAwareUpperCase(FALSE);
}
