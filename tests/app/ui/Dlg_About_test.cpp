// The about box and the monitor pane: texts, the icon from the
// application's resources, the links, the lay-out figures and the count that
// follows the browser.
#include "Dlg_About.h"
#include "WorkspaceBar.h"

#include "AppInfo.h"
#include "AppMessageBox.h"
#include "EmailDatabase.h"
#include "ServiceConfig.h"
#include "app_resource.h"

#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "ControlDefs.h"
#include "LumbrResources_app.h"
#include "LumbrResources_toolkit.h"
#include "MessageBox.h"
#include "ShellApi.h"
#include "WinMetrics.h"
#include "HeadlessBackend.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Dlg_About_test {

// Handles what is queued and returns. The cap of 100000 messages keeps a window that goes on
// producing messages from hanging the test.
void AboutPump()
{
    MSG m;
    for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
}

// GetWindowRect answers in screen coordinates; converting to the parent's client area makes the
// figures independent of where the window stands.
CRect ClientRectOf(CWnd& parent, int id)
{
    CRect r;
    parent.GetDlgItem(id)->GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

std::wstring TextOf(CWnd& parent, int id)
{
    CString text;
    parent.GetDlgItem(id)->GetWindowText(text);
    return text.GetString();
}

// Starts the toolkit for each test, collects message-box texts instead of showing them, and puts
// back the global state that the tests change.
class PanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_app();
        LumbrResources_toolkit();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        // With the clock under manual control, the tests send WM_TIMER themselves when they need a
        // tick.
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
        // Answering IDOK at once keeps a box from blocking the test; the text stays in m_boxes to
        // be checked.
        m_previousBox = PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            m_boxes.push_back(text);
            return IDOK;
        });
        m_config = GetServiceConfig();
    }
    void TearDown() override
    {
        // Messages still queued are handled first, while the box handler and the test's
        // configuration are in place.
        AboutPump();
        SetServiceConfig(m_config);
        PlatformSetMessageBoxHandler(m_previousBox);
        PlatformSetShellOpener(L"");
        // A global that would otherwise carry over: the monitor test expects to read 0 before it
        // sets a count.
        g_nBrowseTotal = 0;
        CVizoVisualManager::DestroyActive(FALSE);
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
    }

    MessageBoxHandler m_previousBox;
    CServiceConfig m_config;
    std::vector<std::wstring> m_boxes;
};

} // namespace Dlg_About_test

using namespace Dlg_About_test;

TEST_F(PanelsTest, AboutShowsNameVersionAndTheApplicationIconAndLaysOutItsRows)
{
    CDlg_About dlg;
    // Created modeless, so control comes back to the test while the dialog is open.
    ASSERT_TRUE(dlg.Create(IDD_ABOUT_BOX, nullptr));
    AboutPump();
    EXPECT_EQ(TextOf(dlg, IDC_ABOUT_NAME), L"Ferrolt Quenmara");
    EXPECT_EQ(TextOf(dlg, IDC_ABOUT_VERSION), L"6.0.2.1");
    EXPECT_EQ(TextOf(dlg, IDOK), L"OK");

    // The icon is the resource's picture at the system's icon size, not an
    // empty handle.
    HICON hIcon = dlg.m_stIcon.GetIcon();
    ASSERT_NE(hIcon, nullptr);
    ICONINFO info{};
    // GetIconInfo makes copies of the colour and mask bitmaps, which the caller owns and has to
    // delete.
    ASSERT_TRUE(::GetIconInfo(hIcon, &info));
    BITMAP bm{};
    ASSERT_NE(info.hbmColor, nullptr);
    ASSERT_TRUE(::GetObjectW(info.hbmColor, sizeof(bm), &bm));
    EXPECT_EQ(bm.bmWidth, ::GetSystemMetrics(SM_CXICON));
    ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);

    const CRect name = ClientRectOf(dlg, IDC_ABOUT_NAME);
    const CRect version = ClientRectOf(dlg, IDC_ABOUT_VERSION);
    const CRect web = ClientRectOf(dlg, IDC_ABOUT_WEB_LINK);
    const CRect group = ClientRectOf(dlg, IDC_ABOUT_GROUP);
    const CRect ok = ClientRectOf(dlg, IDOK);
    EXPECT_EQ(ClientRectOf(dlg, IDC_ABOUT_ICON).TopLeft(), CPoint(50, 40));
    EXPECT_EQ(name.TopLeft(), CPoint(182, 45));
    // The rows are stacked: each starts 11 pixels below the bottom of the one before, so the
    // expected positions are built from measured heights and do not depend on the font.
    EXPECT_EQ(version.TopLeft(), CPoint(182, name.bottom + 11));
    EXPECT_EQ(web.TopLeft(), CPoint(180, version.bottom + 11));
    EXPECT_EQ(group.TopLeft(), CPoint(10, 10));
    EXPECT_EQ(group.bottom, web.bottom + 20) << "no support address: the web link is the last row";
    // The frame has to reach at least as far right as the widest of the three rows, whichever that
    // is.
    EXPECT_GE(group.right, std::max({name.right, version.right, web.right}));
    EXPECT_EQ(ok.TopLeft(), CPoint(180, group.bottom + 25));
    CRect window;
    dlg.GetWindowRect(&window);
    // The window is sized from its contents: 20 pixels to the right of the frame, and 40 plus one
    // caption height below the OK button.
    EXPECT_EQ(window.Size(), CSize(group.right + 20, ok.bottom + 40 + ::GetSystemMetrics(SM_CYSIZE)));
    EXPECT_FALSE(dlg.m_btnSupport.IsWindowVisible());
    dlg.DestroyWindow();
}

TEST_F(PanelsTest, AboutSupportLinkMailsTheConfiguredAddressAndAFailedOpenIsReported)
{
    // Starts from the configuration in force, so only the support address differs, and is set
    // before the dialog is created.
    CServiceConfig config = m_config;
    config.m_strSupportAddress = "help@quenmara.test";
    SetServiceConfig(config);
    CDlg_About dlg;
    ASSERT_TRUE(dlg.Create(IDD_ABOUT_BOX, nullptr));
    AboutPump();
    // The style bit is read because IsWindowVisible also answers false when a parent window is
    // hidden.
    EXPECT_TRUE((dlg.m_btnSupport.GetStyle() & WS_VISIBLE) != 0);
    EXPECT_EQ(std::wstring(dlg.m_btnSupport.GetTarget().GetString()), L"mailto:help@quenmara.test");
    // With an address configured the support link becomes the last row, so the frame's bottom edge
    // is now measured from it and no longer from the web link.
    EXPECT_EQ(ClientRectOf(dlg, IDC_ABOUT_SUPPORT_LINK).top, ClientRectOf(dlg, IDC_ABOUT_WEB_LINK).bottom + 11);
    EXPECT_EQ(ClientRectOf(dlg, IDC_ABOUT_GROUP).bottom, ClientRectOf(dlg, IDC_ABOUT_SUPPORT_LINK).bottom + 20);

    // The web-site link comes to the dialog; with no page to open the user is told.
    g_AppInfo.m_strProgramFolder = L"/nonexistent-a43b";
    PlatformSetShellOpener(L"/nonexistent-a43b/opener");
    // The same message a real click sends to the parent: control id in the low word, BN_CLICKED in
    // the high word, and the button's handle in lParam.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ABOUT_WEB_LINK, BN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.m_btnWebSite.GetSafeHwnd()));
    ASSERT_EQ(m_boxes.size(), 1u);
    // Nothing stands between "open " and the exclamation mark because no page was found, so there
    // is no target to name.
    EXPECT_EQ(m_boxes[0], L"Unable to open !");
    g_AppInfo.m_strProgramFolder.clear();
    dlg.DestroyWindow();
}

TEST_F(PanelsTest, SupportAddressSettingTakesOnlyOnePlainAddress)
{
    struct Case {
        const char* value;
        bool accepted;
    };
    // The empty value is valid and means no address. The rejected ones have a second at sign, a
    // query part, a leading hyphen, a space, quotes, a second address after a comma, or no at
    // sign.
    const Case cases[] = {
        {"help@quenmara.test", true},   {"", true},
        {"a@b@c", false},               {"help@x.test?subject=hi", false},
        {"-x@y.test", false},           {"a b@c.test", false},
        {"\"x\"@y.test", false},        {"help@x.test,other@y.test", false},
        {"noat.test", false},
    };
    // The process id keeps test runs going on at the same time from writing the same file.
    const std::string path = "/tmp/a43b-support-" + std::to_string(::getpid()) + ".conf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        {
            FILE* f = std::fopen(path.c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fprintf(f, "support_address = %s\n", c.value);
            // Closed before the load, so that the buffered line is on disk when LoadServiceConfig
            // reads it.
            std::fclose(f);
        }
        CServiceConfig config = DefaultServiceConfig();
        // A marker that shows whether the field was written. A rejected value such as "a@b@c" must
        // leave "unchanged" in place, while the accepted empty value must replace it with an empty
        // string.
        config.m_strSupportAddress = "unchanged";
        std::string error;
        EXPECT_EQ(LoadServiceConfig(path, config, error), c.accepted) << error;
        EXPECT_EQ(config.m_strSupportAddress, c.accepted ? std::string(c.value) : std::string("unchanged"));
    }
    std::remove(path.c_str());
}

TEST_F(PanelsTest, MonitorPaneCountFollowsTheBrowserAndThePanelFillsThePane)
{
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
    // The pane lives on the stack while the frame is on the heap, so the pane's window is
    // destroyed explicitly at the end, before the frame's.
    CWorkspaceBar pane;
    ASSERT_TRUE(pane.Create(L"Monitor panel", pFrame, CRect(0, 0, 250, 300), TRUE, 3009,
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | 0x4000 | 0x100 | 0x40, 32,
                            15));
    AboutPump();
    CDlg_Monitor& panel = pane.m_wndMonitor;
    ASSERT_NE(panel.GetSafeHwnd(), nullptr);
    EXPECT_EQ(panel.GetParent(), &pane);
    EXPECT_EQ(TextOf(panel, IDC_MONITOR_COUNT), L"0") << "before the browser's first load";

    // The browser's filter matched 12: shown on the next tick.
    g_nBrowseTotal = 12;
    // Setting the global does not notify the panel; the test sends the tick on which the panel
    // picks up the new total.
    panel.SendMessage(WM_TIMER, 0, 0);
    EXPECT_EQ(TextOf(panel, IDC_MONITOR_COUNT), L"12");

    // Lay-out figures, as the next sizing leaves them (the tick sizes the
    // count to its text in between).
    panel.SendMessage(WM_SIZE, 0, 0);
    const CRect label = ClientRectOf(panel, IDC_MONITOR_EMAIL_LABEL);
    const CRect count = ClientRectOf(panel, IDC_MONITOR_COUNT);
    const CRect status = ClientRectOf(panel, IDC_MONITOR_STATUS);
    EXPECT_EQ(label.TopLeft(), CPoint(10, 50));
    // The count starts 2 pixels after the label and ends at 245, 5 short of the pane's width of
    // 250. The status frame closes 20 pixels below the count.
    EXPECT_EQ(count, CRect(10 + label.Width() + 2, 50, 245, 50 + count.Height()));
    EXPECT_EQ(status, CRect(2, 20, 250, 50 + count.Height() + 20));
    // The first link lies 58 pixels below the status frame and each next one 8 below the previous.
    // The loop relies on the link ids being consecutive.
    int y = status.bottom + 58;
    for (int id = IDC_MONITOR_LINK_FIRST; id <= IDC_MONITOR_LINK_LAST; ++id) {
        EXPECT_EQ(ClientRectOf(panel, id).TopLeft(), CPoint(10, y)) << id;
        y = ClientRectOf(panel, id).bottom + 8;
    }
    // The products frame encloses the links: it starts 30 pixels above the first one (58 - 28) and
    // ends 20 below the last.
    EXPECT_EQ(ClientRectOf(panel, IDC_MONITOR_PRODUCTS),
              CRect(2, status.bottom + 28, 250, ClientRectOf(panel, IDC_MONITOR_LINK_LAST).bottom + 20));

    // Resizing the pane resizes the panel to its client area.
    pane.SetWindowPos(nullptr, 0, 0, 310, 420, SWP_NOMOVE | SWP_NOZORDER);
    AboutPump();
    CRect client, panelRect;
    pane.GetClientRect(&client);
    panel.GetWindowRect(&panelRect);
    // Only the sizes are compared, since one rectangle is in client coordinates and the other in
    // screen coordinates.
    EXPECT_EQ(panelRect.Size(), client.Size());

    // Enter and Escape do not close the child panel.
    panel.SendMessage(WM_COMMAND, IDOK, 0);
    panel.SendMessage(WM_COMMAND, IDCANCEL, 0);
    AboutPump();
    // Both checks are needed: the default handling of OK and Cancel ends a dialog by hiding it,
    // which leaves a modeless window in existence but out of sight.
    EXPECT_TRUE(::IsWindow(panel.GetSafeHwnd()));
    EXPECT_TRUE(panel.IsWindowVisible());

    pane.DestroyWindow();
    pFrame->DestroyWindow();
    AboutPump();
}

TEST_F(PanelsTest, ApplicationIconReachesTheDesktopAtEverySizeAndFollowsSetIcon)
{
    CHeadlessBackend* pBackend = PlatformGetHeadlessBackend();
    ASSERT_NE(pBackend, nullptr);
    HINSTANCE hApp = AfxFindResourceHandle(MAKEINTRESOURCEW(IDR_MAINFRAME), MAKEINTRESOURCEW(14));
    HICON hIcon = ::LoadIconW(hApp, MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(hIcon, nullptr);
    EXPECT_EQ(::LoadIconW(hApp, MAKEINTRESOURCEW(IDR_MAINFRAME)), hIcon) << "shared, as the system shares it";
    EXPECT_EQ(::LoadIconW(hApp, MAKEINTRESOURCEW(4242)), nullptr) << "no such icon group";

    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hApp;
    // The icon is given through the window class alone; no WM_SETICON is sent before the first
    // check.
    wc.hIcon = hIcon;
    wc.lpszClassName = L"a43bIconWindow";
    ASSERT_NE(::RegisterClassW(&wc), 0);
    HWND hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"icon-window-a43b", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                  300, 200, nullptr, nullptr, hApp, nullptr);
    ASSERT_NE(hWnd, nullptr);
    // Finds the window's surface by its title, or null if there is none. It is called again after
    // the icon change instead of keeping the earlier pointer.
    auto surfaceIcons = [pBackend]() -> const CHeadlessBackend::SURFACE* {
        for (BACKEND_SURFACE s : pBackend->StackingOrder())
            if (const auto* p = pBackend->FindSurface(s); p && p->desc.strTitle == L"icon-window-a43b")
                return p;
        return nullptr;
    };
    const CHeadlessBackend::SURFACE* pSurface = surfaceIcons();
    ASSERT_NE(pSurface, nullptr);
    std::vector<int> sizes;
    for (const BACKEND_ICON_IMAGE& image : pSurface->icons) {
        sizes.push_back(image.cx);
        EXPECT_EQ(image.cx, image.cy);
        ASSERT_EQ(image.argb.size(), static_cast<size_t>(image.cx * image.cy));
        // The drawing's corners are transparent, its centre opaque.
        EXPECT_EQ(image.argb[0] >> 24, 0u) << image.cx;
        // The index points at the middle pixel. For 16 by 16 it is 256 / 2 + 8 = 136, which is row
        // 8, column 8. The shift by 24 leaves the alpha byte.
        EXPECT_EQ(image.argb[image.argb.size() / 2 + image.cx / 2] >> 24, 0xFFu) << image.cx;
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128}));

    // WM_SETICON replaces the class icon's pictures; another icon of its own
    // size only.
    HICON hOther = static_cast<HICON>(::LoadImageW(nullptr, MAKEINTRESOURCEW(32513), IMAGE_ICON, 48, 48, LR_SHARED));
    ASSERT_NE(hOther, nullptr);
    // Copied as a number before the message, so that the later comparison proves exactly one
    // further icon update.
    const int setsBefore = pSurface->nIconSets;
    ::SendMessageW(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hOther));
    pSurface = surfaceIcons();
    ASSERT_NE(pSurface, nullptr);
    EXPECT_EQ(pSurface->nIconSets, setsBefore + 1);
    ASSERT_FALSE(pSurface->icons.empty());
    EXPECT_EQ(pSurface->icons.back().cx, 48);
    ::DestroyWindow(hWnd);
    ::UnregisterClassW(wc.lpszClassName, hApp);
}
