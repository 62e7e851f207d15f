// Shared by the workspace and application tests: headless windows on the
// manual clock, a private registry folder, the toolkit's resources, and
// recording fakes of the frame, dock manager and toolbar neighbours.
#pragma once

#include "VizoDockingServices.h"
#include "VizoFrameServices.h"
#include "VizoRegistrySP.h"
#include "VizoRibbonServices.h"
#include "VizoToolbarServices.h"

#include "AfxWin.h"
#include "DockState.h"
#include "LumbrResources_toolkit.h"
#include "Registry.h"
#include "Resources.h"
#include "ThreadState.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <ostream>

// Lets GoogleTest show rectangles in failure messages. It is found through the argument's type, so
// it has to stay in the namespace of CRect.
inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

// The workspace path P of the test application.
inline const wchar_t* kTestWorkspacePath = L"SOFTWARE\\TestMaker\\Lumbr\\ZUZWorkspace\\";

// Each test gets its own registry directory, so stored settings cannot pass from one test to the
// next. Tests derived from this must destroy their windows before they end, as TearDown counts
// those left over.
class VizoAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        PlatformSetManualClock(true);
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/vizo-app-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        PlatformSetRegistryDirectory(std::filesystem::path(m_dir).wstring());
    }
    void TearDown() override
    {
        // Windows go first, so that the loop below also removes messages their destruction leaves
        // behind. The check is an EXPECT, so that the rest of the cleanup still runs when it
        // fails.
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
        AfxUnlockTempMaps(TRUE);
        // The registry is turned away from the directory before the directory is deleted.
        PlatformSetRegistryDirectory(L"");
        std::error_code ec;
        // The form with an error code does not throw, so a failed deletion does not break the
        // teardown.
        std::filesystem::remove_all(m_dir, ec);
    }

    // The application's names: registry key "TestMaker", profile "Lumbr".
    static void NameApp(CWinApp& app)
    {
        // The application owns its name as a heap string, so the old one is freed and the new one
        // is a copy; a literal here would be handed to free later.
        free(const_cast<LPTSTR>(app.m_pszAppName));
        app.m_pszAppName = wcsdup(L"Lumbr");
        app.SetRegistryKey(L"TestMaker");
    }

    // Writes bytes of any type and length, so a test can also store values the toolkit would not
    // write itself. The key is created if it is not there. A failed assertion leaves only this
    // helper.
    static void PutRaw(const CString& key, LPCTSTR name, DWORD type, const std::vector<BYTE>& bytes)
    {
        HKEY h = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                                                 nullptr));
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(h, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size())));
        RegCloseKey(h);
    }
    static void PutDword(const CString& key, LPCTSTR name, DWORD value)
    {
        // Registry DWORDs are stored low byte first: 0x01020304 becomes 04 03 02 01.
        PutRaw(key, name, REG_DWORD, {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)});
    }
    // FALSE if the key or the value is missing, if the type is not REG_DWORD, or if the data is
    // longer than four bytes. `value` counts only after TRUE.
    static BOOL ReadDword(const CString& key, LPCTSTR name, DWORD& value)
    {
        HKEY h = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return FALSE;
        DWORD type = 0, size = sizeof(value);
        const LONG r = RegQueryValueExW(h, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(h);
        return r == ERROR_SUCCESS && type == REG_DWORD;
    }
    // Opens without creating, so asking does not change the answer.
    static BOOL KeyExists(const CString& key)
    {
        HKEY h = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return FALSE;
        RegCloseKey(h);
        return TRUE;
    }

    std::string m_dir;
};

using CallLog = std::vector<std::string>;

// Writes into a log owned by someone else, which must outlive it. Sharing the log puts the calls
// of several fakes into one order. The comma expressions log the call and then return TRUE.
class CFakeDockManager : public IVizoDockManager {
public:
    explicit CFakeDockManager(CallLog& log) : m_log(log) {}
    BOOL LoadState(LPCTSTR) override { return m_log.push_back("dock.load"), TRUE; }
    BOOL SaveState(LPCTSTR) override { return m_log.push_back("dock.save"), TRUE; }
    BOOL SetDockState(CDockState&) override { return m_log.push_back("dock.apply"), TRUE; }
    void AdjustDockingLayout() override { m_log.push_back("dock.adjust"); }
    CallLog& m_log;
};

class CFakeRibbon : public IVizoRibbonBar {
public:
    CWnd* GetRibbonWnd() override { return m_pWnd; }
    void SetApplicationTabLook(BOOL bOn, BOOL) override { m_bAppTab = bOn; }
    void SetScenicLook(BOOL bOn, BOOL) override { m_bScenic = bOn; }
    // Null is stored as an empty text, which still differs from the "(unset)" of a call that never
    // came.
    void SetMainButtonScenicText(LPCTSTR lpsz) override { m_strText = lpsz != nullptr ? lpsz : L""; }
    void ForceRecalcLayout() override { ++m_nRecalcs; }
    CWnd* m_pWnd = nullptr;
    // -1 means the setter was never called, which neither TRUE nor FALSE could show.
    BOOL m_bAppTab = -1;
    BOOL m_bScenic = -1;
    CString m_strText = L"(unset)";
    int m_nRecalcs = 0;
};

class CFakeFrameImpl : public IVizoFrameImpl {
public:
    explicit CFakeFrameImpl(CFrameWnd* pFrame) : m_pFrame(pFrame), m_dock(m_log) {}
    CFrameWnd* GetFrameWnd() override { return m_pFrame; }
    IVizoDockManager* GetDockManager() override { return &m_dock; }
    DWORD GetInputMode() override { return m_dwInputMode; }
    void SetInputMode(DWORD dwMode) override
    {
        // Logged with the new mode before it is stored, so setting 2 gives "input=2" even if the
        // mode was 2 already.
        m_log.push_back("input=" + std::to_string(dwMode));
        m_dwInputMode = dwMode;
    }
    BOOL CreateMenuBar() override { return m_log.push_back("menubar"), TRUE; }
    void LoadUserToolbars() override { m_log.push_back("usertoolbars.load"); }
    void SaveUserToolbars(BOOL) override { m_log.push_back("usertoolbars.save"); }
    void LoadTearOffBars() override { m_log.push_back("tearoff.load"); }
    void SaveTearOffBars(BOOL) override { m_log.push_back("tearoff.save"); }
    void EnableUserToolbars(UINT uiFirst, UINT uiLast) override
    {
        m_log.push_back("usertoolbars.enable " + std::to_string(uiFirst) + "-" + std::to_string(uiLast));
    }

    CFrameWnd* m_pFrame;
    // Declared before m_dock, which holds a reference to it: members are built in this order and
    // destroyed in reverse, so the log outlives its user.
    CallLog m_log;
    CFakeDockManager m_dock;
    DWORD m_dwInputMode = 0;
};

class CFakeToolBar : public IVizoToolBar {
public:
    // Creates a real child window, so pParent must already have one, and enters itself in the
    // global toolbar list, where code that walks all toolbars finds it.
    CFakeToolBar(CWnd* pParent, CallLog& log) : m_log(log)
    {
        m_wnd.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), pParent, 100);
        g_ToolbarList.push_back(this);
    }
    ~CFakeToolBar() override
    {
        // Leaves the list before the window goes, so that the list never holds a toolbar without a
        // window.
        std::erase(g_ToolbarList, this);
        m_wnd.DestroyWindow();
    }
    CWnd* GetToolBarWnd() override { return &m_wnd; }
    BOOL LoadState(LPCTSTR lpszProfile, int, UINT) override
    {
        m_log.push_back("toolbar.load");
        m_strPath = lpszProfile;
        return TRUE;
    }
    BOOL SaveState(LPCTSTR lpszProfile, int, UINT) override
    {
        m_log.push_back("toolbar.save");
        m_strPath = lpszProfile;
        return TRUE;
    }
    CWnd m_wnd;
    CallLog& m_log;
    // The path of the latest load or save; the log tells which of the two it was.
    CString m_strPath;
};
