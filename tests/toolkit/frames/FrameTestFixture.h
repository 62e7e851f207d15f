// Shared by the frame tests: the toolkit on the headless back end, a
// private registry with an application key and a workspace, a recording
// single-document frame with a view, toolbar and pane doubles, and a pump
// that runs the pre-translation the application's loop runs.
#pragma once

#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoFrameImpl.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoMenuBar.h"
#include "VizoToolBar.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"
#include "HeadlessBackend.h"
#include "LumbrResources_toolkit.h"
#include "Registry.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A frame that counts its notified layouts and records commands it gets.
class CTestFrame : public CVizoFrameWnd {
public:
    int m_nRecalcNotify = 0;
    int m_nRecalc = 0;
    std::vector<UINT> m_commands;
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        ++m_nRecalc;
        if (bNotify)
            ++m_nRecalcNotify;
        CVizoFrameWnd::RecalcLayout(bNotify);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CVizoFrameWnd::OnCommand(wParam, lParam);
    }
};

// The frame's view; it deletes itself with its window.
class CTestView : public CView {
public:
    void OnDraw(CDC* /*pDC*/) override {}
};

// A toolbar whose mnemonic answers are set by the test.
class CTestToolBar : public CVizoToolBar {
public:
    UINT m_nMnemonic = 0;
    std::vector<UINT> m_chars;
    BOOL TranslateChar(UINT nChar) override
    {
        m_chars.push_back(nChar);
        return nChar == m_nMnemonic;
    }
};

// A docking pane of a fixed width that can take the focus.
class CTestPane : public CVizoDockingControlBar {
public:
    BOOL CreatePane(CWnd* pParent, UINT nID, DWORD dwAlign)
    {
        m_dwBarStyle = dwAlign;
        return CreateEx(0, AfxRegisterWndClass(0), L"Pane", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 120, 100,
                        pParent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
    }
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        PlatformSetManualClock(true);
        PlatformAdvanceClock(10000);
        PlatformTestMouseMove(1900, 1070);
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
        VIZORegisterFrameServices();
        VIZORegisterDockingServices();
        char tmpl[] = "/tmp/vizo-frames-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        PlatformSetRegistryDirectory(std::filesystem::path(m_dir).wstring());
        free(const_cast<LPTSTR>(m_app.m_pszAppName));
        m_app.m_pszAppName = wcsdup(L"Lumbr");
        m_app.SetRegistryKey(L"TestMaker");
        m_workspace = std::make_unique<CVizoWorkspace>();
    }
    void TearDown() override
    {
        for (UINT vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (::GetKeyState(static_cast<int>(vk)) < 0)
                PlatformTestKey(vk, false);
        DestroyFrame();
        m_app.m_pMainWnd = nullptr;
        m_workspace.reset();
        Pump();
        PlatformGetHeadlessBackend()->SetMonitors({});
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager::SetActiveClass(nullptr);
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        PlatformSetRegistryDirectory(L"");
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // A frame with a view (a plain child with the view's id) that has the focus.
    CTestFrame* MakeFrame(const CRect& rect = CRect(100, 100, 900, 700))
    {
        auto* pFrame = new CTestFrame; // deletes itself with its window
        if (!pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect))
            return nullptr;
        m_frame = pFrame;
        m_app.m_pMainWnd = pFrame;
        auto* pView = new CTestView;
        if (!pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST))
            return nullptr;
        pFrame->SetActiveView(pView, FALSE);
        m_hView = pView->GetSafeHwnd();
        pFrame->RecalcLayout();
        Pump();
        return pFrame;
    }
    void DestroyFrame()
    {
        if (m_frame != nullptr && ::IsWindow(m_frame->GetSafeHwnd()))
            m_frame->DestroyWindow();
        m_frame = nullptr;
        m_hView = nullptr;
        Pump();
    }
    // The colour the composed screen shows at a screen point.
    static COLORREF ScreenPixel(CPoint pt)
    {
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        const std::uint32_t p = screen.GetPixel(pt.x, pt.y);
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    static void Pump()
    {
        MSG m;
        for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
            if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
        }
    }
    static void Key(UINT vk)
    {
        PlatformTestKey(vk, true);
        PlatformTestKey(vk, false);
        Pump();
    }
    CRect ChildRect(HWND hChild) const
    {
        CRect r;
        ::GetWindowRect(hChild, &r);
        ::MapWindowPoints(nullptr, m_frame->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    }
    CRect FrameClient() const
    {
        CRect r;
        m_frame->GetClientRect(&r);
        return r;
    }

    CWinApp m_app{L"Lumbr"};
    std::unique_ptr<CVizoWorkspace> m_workspace;
    std::string m_dir;
    CTestFrame* m_frame = nullptr;
    HWND m_hView = nullptr;
};
