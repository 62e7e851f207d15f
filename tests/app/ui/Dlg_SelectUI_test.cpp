// The application's looks: the start-up rule, the chooser's round trip
// through the toolkit's look switch and the settings store, its lay-out, and
// the grids that follow every change of look.
#include "AppInfo.h"
#include "AppLooks.h"
#include "Dlg_SelectUI.h"
#include "SchemaScript.h"
#include "SettingsStore.h"
#include "app_resource.h"

#include "VizoGridCtrl.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"

#include "AfxWin.h"
#include "LumbrResources_app.h"
#include "LumbrResources_toolkit.h"
#include "ControlDefs.h"
#include "Registry.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dlg_SelectUI_test {

// Drains the queue without blocking, since PeekMessageW returns at once when nothing waits. The
// guard of 100000 messages ends the loop even if a window keeps posting to itself.
void LooksPump()
{
    MSG m;
    for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
        // Windows get their PreTranslateMessage turn first; a message they consume must not be
        // dispatched as well.
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
}

// As the application object does once its view exists.
class CLooksApp : public CVizoWinApp {
public:
    CLooksApp() : CVizoWinApp(TRUE) {}
    // Hands the theme the base class now holds to SetAppLook, so a change the toolkit announces
    // reaches the application's own look code.
    void OnVisualThemeChanged(CWnd*) override { SetAppLook(GetVisualTheme()); }
};

// The chooser driven from inside its modal loop: records which radio was
// checked when it opened, then clicks the radios asked for and "Ok".
class CScriptedChooser : public CDlg_SelectUI {
public:
    explicit CScriptedChooser(std::vector<UINT> clicks) : m_clicks(std::move(clicks)) {}
    BOOL OnInitDialog() override
    {
        // The base class must run first: the radios are read just below, and their opening state
        // is set up by then.
        CDlg_SelectUI::OnInitDialog();
        // Collects every checked radio instead of stopping at the first, so comparing with a
        // one-element vector also fails when two are checked.
        for (UINT id : {IDC_SELECT_UI_BLUE, IDC_SELECT_UI_BLACK, IDC_SELECT_UI_GRAY, IDC_SELECT_UI_WHITE})
            if (IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED)
                m_checkedAtOpen.push_back(id);
        m_settingAtOpen = GetSetting(kLookChooserSetting);
        // Posted, not sent: the clicks wait in the queue until the modal loop runs and are then
        // handled in the order given here.
        for (UINT id : m_clicks)
            PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, id)));
        // IDCANCEL is the id of the "Ok" button. Queued last, it closes the dialog only after the
        // radio clicks have taken effect; without it DoModal would wait for a user.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return TRUE;
    }
    std::vector<UINT> m_clicks;
    std::vector<UINT> m_checkedAtOpen;
    std::string m_settingAtOpen;
};

// Gives each test its own temporary folder for settings and registry data, a fresh application
// object and a scripted chooser. Much of what it sets is process-wide, so TearDown has to put it
// back for the next test.
class LooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_app();
        LumbrResources_toolkit();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/a43b-looks-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        PlatformSetRegistryDirectory(std::filesystem::path(m_dir).wstring());
        const std::string settings = m_dir + "/m.dll";
        // The settings tables have to exist before GetSetting or SetSetting is pointed at this
        // file.
        ASSERT_TRUE(ApplySchemaScript(g_SettingsSchemaScript, settings));
        SetSettingsFilePath(settings);
        // These globals outlive a test, so a look chosen by the previous one would otherwise count
        // as already set here.
        g_AppInfo.m_nLookId = 0;
        g_AppInfo.m_strLookName.clear();
        m_pApp = std::make_unique<CLooksApp>();
        RegisterAppLooks(*m_pApp);
        // The runner reads m_clicks only when the chooser opens, so a test fills it before calling
        // ApplyStartupLook. An empty list just presses "Ok". The radios recorded are copied out
        // because the dialog is gone when the lambda returns.
        SetLookChooserRunner([this](CWnd*) {
            ++m_nChooserRuns;
            CScriptedChooser dlg(m_clicks);
            dlg.DoModal();
            m_checkedAtOpen = dlg.m_checkedAtOpen;
        });
    }
    void TearDown() override
    {
        // The runner captured this fixture, so it must be dropped before the fixture is destroyed.
        SetLookChooserRunner(nullptr);
        // Messages still queued are handled while the application object exists.
        LooksPump();
        m_pApp.reset();
        CVizoVisualManager::DestroyActive(FALSE);
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        SetSettingsFilePath({});
        PlatformSetRegistryDirectory(L"");
        g_AppInfo.m_nLookId = 0;
        // With an error_code, a folder that can't be removed doesn't throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    std::string m_dir;
    std::unique_ptr<CLooksApp> m_pApp;
    std::vector<UINT> m_clicks;
    std::vector<UINT> m_checkedAtOpen;
    int m_nChooserRuns = 0;
};

} // namespace Dlg_SelectUI_test

using namespace Dlg_SelectUI_test;

TEST_F(LooksTest, FirstStartIsBlueWithTheChooserAndChoosingBlackSwitchesAtOnce)
{
    m_clicks = {IDC_SELECT_UI_BLACK};
    // The chooser runs modally inside this call, so the click on Black has already been handled
    // when it returns.
    ApplyStartupLook(nullptr);
    EXPECT_EQ(m_nChooserRuns, 1);
    EXPECT_EQ(m_checkedAtOpen, std::vector<UINT>{IDC_SELECT_UI_BLUE}) << "opens with Blue checked";
    EXPECT_EQ(m_pApp->GetVisualTheme(), kLookBlack);
    EXPECT_EQ(g_AppInfo.m_nLookId, kLookBlack);
    EXPECT_EQ(g_AppInfo.m_strLookName, "Black");
    EXPECT_EQ(g_AppInfo.m_strSystemDescription, DescribeOperatingSystem() + "(Black)");
    EXPECT_EQ(GetSetting(kLookChooserSetting), "0");
    // The Office 2016 theme when the program has it, else the default look.
    CRuntimeClass* p2016 = CRuntimeClass::FromName("CVizoVisualManager2016");
    CRuntimeClass* pActive = CVizoVisualManager::GetActive()->GetRuntimeClass();
    EXPECT_EQ(pActive, p2016 != nullptr ? p2016 : RUNTIME_CLASS(CVizoVisualManager));

    // The next start restores the look and asks nothing.
    ApplyStartupLook(nullptr);
    EXPECT_EQ(m_nChooserRuns, 1);
    EXPECT_EQ(g_AppInfo.m_nLookId, kLookBlack);
}

TEST_F(LooksTest, SettingOneAsksAgainOnceAndOtherValuesDoNot)
{
    // Stores a look first, so that this is not a first start and only the setting decides whether
    // the chooser opens.
    SwitchAppLook(kLookGray);
    ASSERT_EQ(g_AppInfo.m_nLookId, kLookGray);
    struct Case {
        const char* value;
        int runs;
    };
    // "01" asks just as "1" does, so the value counts as a number and not as exact text; empty and
    // "2" ask nothing.
    for (const Case& c : {Case{"1", 1}, Case{"0", 0}, Case{"", 0}, Case{"2", 0}, Case{"01", 1}}) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(SetSetting(kLookChooserSetting, c.value));
        // Both records are cleared for each case. m_clicks stays empty, so the chooser closes
        // without a change and Gray is still the look when "01" has its turn.
        m_nChooserRuns = 0;
        m_checkedAtOpen.clear();
        ApplyStartupLook(nullptr);
        EXPECT_EQ(m_nChooserRuns, c.runs);
        if (c.runs == 1) {
            EXPECT_EQ(m_checkedAtOpen, std::vector<UINT>{IDC_SELECT_UI_GRAY});
            EXPECT_EQ(GetSetting(kLookChooserSetting), "0") << "opening the chooser answers it";
            ApplyStartupLook(nullptr);
            EXPECT_EQ(m_nChooserRuns, 1) << "not at the start after that";
        }
    }
}

TEST_F(LooksTest, EachRadioSwitchesToItsLookAndTheMenuCommandsMapToTheSame)
{
    struct Case {
        UINT radio;
        UINT command;
        int look;
        const char* name;
    };
    const Case cases[] = {
        {IDC_SELECT_UI_BLUE, ID_LOOK_BLUE, kLookBlue, "Blue"},
        {IDC_SELECT_UI_BLACK, ID_LOOK_BLACK, kLookBlack, "Black"},
        {IDC_SELECT_UI_GRAY, ID_LOOK_GRAY, kLookGray, "Gray"},
        {IDC_SELECT_UI_WHITE, ID_LOOK_WHITE, kLookWhite, "White"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_pApp->GetVisualThemeFromCommand(c.command), c.look);
        // Needed in each round, because opening the chooser sets the value back to "0".
        ASSERT_TRUE(SetSetting(kLookChooserSetting, "1"));
        m_clicks = {c.radio};
        // Starts from a look other than the expected one, so only the click can make the case
        // pass: Blue begins at White, the other three at Blue.
        SwitchAppLook(c.look == kLookBlue ? kLookWhite : kLookBlue);
        ApplyStartupLook(nullptr);
        EXPECT_EQ(m_pApp->GetVisualTheme(), c.look);
        EXPECT_EQ(g_AppInfo.m_strLookName, c.name);
    }
    // Ids that belong to none of the four looks get the fallback name.
    EXPECT_STREQ(LookName(0), "Default");
    EXPECT_STREQ(LookName(32), "Default");
}

TEST_F(LooksTest, ChooserLaysOutFromItsPromptAndCentresItself)
{
    g_AppInfo.m_nLookId = kLookWhite;
    CDlg_SelectUI dlg;
    // Created modeless, so the test can measure the controls without a modal loop.
    ASSERT_TRUE(dlg.Create(IDD_SELECT_UI, nullptr));
    LooksPump();
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SELECT_UI_WHITE), BST_CHECKED);
    auto rectOf = [&dlg](int id) {
        CRect r;
        dlg.GetDlgItem(id)->GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        return r;
    };
    const CRect prompt = rectOf(IDC_SELECT_UI_PROMPT);
    EXPECT_EQ(prompt.TopLeft(), CPoint(30, 40));
    // y carries the expected top of the next radio, 10 below the bottom of the control before it:
    // a prompt ending at 60 puts Blue at 70, and if Blue ends at 90, Black belongs at 100.
    int y = prompt.bottom + 10;
    for (int id : {IDC_SELECT_UI_BLUE, IDC_SELECT_UI_BLACK, IDC_SELECT_UI_GRAY, IDC_SELECT_UI_WHITE}) {
        EXPECT_EQ(rectOf(id).TopLeft(), CPoint(30, y)) << id;
        y = rectOf(id).bottom + 10;
    }
    const CRect group = rectOf(IDC_SELECT_UI_GROUP);
    EXPECT_EQ(group, CRect(10, 10, prompt.right + 40, rectOf(IDC_SELECT_UI_WHITE).bottom + 20));
    const CRect ok = rectOf(IDCANCEL);
    EXPECT_EQ(ok.TopLeft(), CPoint(30, group.bottom + 15));
    CRect window;
    dlg.GetWindowRect(&window);
    // The outer window size, frame included, is compared with client coordinates of the group and
    // the button.
    EXPECT_EQ(window.Size(), CSize(group.right + 20, ok.bottom + 30));
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // Halving whole pixels can lose one: a window 301 wide in a work area of 0 to 1920 starts at
    // 809 and ends at 1110, so its centre comes out as 959 against 960.
    EXPECT_NEAR(window.CenterPoint().x, (work.left + work.right) / 2, 1);
    EXPECT_NEAR(window.CenterPoint().y, (work.top + work.bottom) / 2, 1);
    dlg.DestroyWindow();
}

TEST_F(LooksTest, GridsInTheListTakeTheActiveThemesColoursAfterEveryChange)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                nullptr));
    // The second grid is never added to the list; it shows that a switch of look leaves other
    // grids alone.
    CVizoGridCtrl listed, unlisted;
    ASSERT_TRUE(listed.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 1));
    ASSERT_TRUE(unlisted.Create(WS_CHILD | WS_VISIBLE, CRect(0, 100, 200, 200), &parent, 2));
    const VIZO_GRID_COLOR_DATA before = unlisted.GetColorTheme();
    AddLookGrid(&listed);
    AddLookGrid(&listed); // once only

    SwitchAppLook(kLookGray);
    VIZO_GRID_COLOR_DATA expected;
    // Asked for after the switch, so the expected colours are those of the theme now active.
    CVizoVisualManager::GetActive()->GetGridColorTheme(&listed, expected);
    expected.m_bThemedLook = listed.GetColorTheme().m_bThemedLook; // the grid's own say
    EXPECT_TRUE(listed.IsVisualManagerMode());
    EXPECT_TRUE(listed.GetColorTheme() == expected);
    EXPECT_FALSE(unlisted.IsVisualManagerMode());
    EXPECT_TRUE(unlisted.GetColorTheme() == before);

    // A destroyed grid leaves the list before it goes.
    RemoveLookGrid(&listed);
    listed.DestroyWindow();
    // A switch with the grid already destroyed: it must go through without the removed entry,
    // although that grid had been added twice and removed once.
    SwitchAppLook(kLookBlack);
    EXPECT_EQ(g_AppInfo.m_nLookId, kLookBlack);
    parent.DestroyWindow();
}
