// Shared by the menu bar and menu hash tests: the toolkit on the headless
// back end with a private registry and a workspace, menus built in code or
// as menu resources made in memory, a frame (or an MDI frame with document
// windows) that records the menu resets and commands it gets, and a pump
// that runs the pre-translation of the application's loop.
#pragma once

#include "VizoDockingRegistration.h"
#include "VizoFrameImpl.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoGlobalData.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoMenuBar.h"
#include "VizoMenuHash.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolBar.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"
#include "HeadlessBackend.h"
#include "LumbrResources_toolkit.h"
#include "Registry.h"
#include "ResourceModule.h"
#include "Resources.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

// A menu item for the builders below: a command, a separator (id 0, no
// text) or a sub-menu (children).
struct MenuBarTestItem {
    std::wstring strText;
    UINT nID = 0;
    std::vector<MenuBarTestItem> children;
    UINT nFlags = 0; // MF_GRAYED, MF_CHECKED ...
};

inline HMENU MenuBarTestBuild(const std::vector<MenuBarTestItem>& items, BOOL bPopup)
{
    HMENU hMenu = bPopup ? ::CreatePopupMenu() : ::CreateMenu();
    for (const MenuBarTestItem& item : items) {
        if (!item.children.empty())
            ::AppendMenuW(hMenu, MF_POPUP | item.nFlags,
                          reinterpret_cast<UINT_PTR>(MenuBarTestBuild(item.children, TRUE)), item.strText.c_str());
        else if (item.nID == 0)
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        else
            ::AppendMenuW(hMenu, MF_STRING | item.nFlags, item.nID, item.strText.c_str());
    }
    return hMenu;
}

// Menu resources (type 4) made in memory, in the resource template form.
class CMenuBarTestResources {
public:
    void AddMenu(WORD nId, const std::vector<MenuBarTestItem>& items)
    {
        std::vector<BYTE> data;
        Put(data, 0); // version
        Put(data, 0); // header size
        PutItems(data, items);
        data.push_back(0); // the zero byte after the data, not counted
        m_data.push_back(std::move(data));
        LUMBR_RESOURCE_ENTRY entry{};
        entry.type = {4, nullptr};
        entry.name = {nId, nullptr};
        entry.wLanguage = 0x409;
        entry.nSize = m_data.back().size() - 1;
        m_entries.push_back(entry);
    }
    void Register(const char* pszName)
    {
        for (size_t i = 0; i < m_data.size(); ++i)
            m_entries[i].pData = m_data[i].data();
        m_module = {pszName, false, m_entries.data(), m_entries.size()};
        PlatformRegisterResourceModule(&m_module);
    }

private:
    static void Put(std::vector<BYTE>& data, WORD w)
    {
        data.push_back(static_cast<BYTE>(w & 0xFF));
        data.push_back(static_cast<BYTE>(w >> 8));
    }
    static void PutItems(std::vector<BYTE>& data, const std::vector<MenuBarTestItem>& items)
    {
        for (size_t i = 0; i < items.size(); ++i) {
            const MenuBarTestItem& item = items[i];
            WORD wOption = static_cast<WORD>(item.nFlags);
            if (!item.children.empty())
                wOption |= MF_POPUP;
            if (i + 1 == items.size())
                wOption |= 0x80; // the level's last item
            Put(data, wOption);
            if (item.children.empty())
                Put(data, static_cast<WORD>(item.nID));
            for (wchar_t ch : item.strText)
                Put(data, static_cast<WORD>(ch));
            Put(data, 0);
            if (!item.children.empty())
                PutItems(data, item.children);
        }
    }
    std::deque<std::vector<BYTE>> m_data;
    std::vector<LUMBR_RESOURCE_ENTRY> m_entries;
    LUMBR_RESOURCE_MODULE_DATA m_module{};
};

// A frame that records the menu resets and commands it gets, and answers
// WM_HELPHITTEST as asked.
template <class TBase>
class CMenuBarTestFrameT : public TBase {
public:
    std::vector<WPARAM> m_resets;
    std::vector<UINT> m_commands;
    LRESULT m_helpHitTest = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != 0 && message == VIZOMSG_VIZOTOOLBAR_RESETMENU) {
            m_resets.push_back(wParam);
            return 0;
        }
        if (message == WM_HELPHITTEST)
            return m_helpHitTest;
        if (message == WM_COMMAND && lParam == 0)
            m_commands.push_back(LOWORD(wParam));
        return TBase::WindowProc(message, wParam, lParam);
    }
};
using CMenuBarTestFrame = CMenuBarTestFrameT<CVizoFrameWnd>;
using CMenuBarTestMDIFrame = CMenuBarTestFrameT<CVizoMDIFrameWnd>;

// A document window that records the system commands it gets and lets the
// test grey its Close item.
class CMenuBarTestChild : public CVizoMDIChildWnd {
public:
    std::vector<WPARAM> m_sysCommands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND)
            m_sysCommands.push_back(wParam & 0xFFF0);
        return CVizoMDIChildWnd::WindowProc(message, wParam, lParam);
    }
};

class VizoMenuBarTest : public ::testing::Test {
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
        char tmpl[] = "/tmp/vizo-menubar-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        PlatformSetRegistryDirectory(std::filesystem::path(m_dir).wstring());
        free(const_cast<LPTSTR>(m_app.m_pszAppName));
        m_app.m_pszAppName = wcsdup(L"Lumbr");
        m_app.SetRegistryKey(L"TestMaker");
        m_workspace = std::make_unique<CVizoWorkspace>();
        g_menuHash.CleanUp();
    }
    void TearDown() override
    {
        for (UINT vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (::GetKeyState(static_cast<int>(vk)) < 0)
                PlatformTestKey(vk, false);
        DestroyFrames();
        m_app.m_pMainWnd = nullptr;
        m_workspace.reset();
        Pump();
        g_menuHash.CleanUp();
        CVizoMenuBar::SetShowAllCommands(FALSE);
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager::SetActiveClass(nullptr);
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        PlatformSetRegistryDirectory(L"");
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // File (Open 100, separator, Exit 101), Edit (Copy 200), a plain Help 300.
    static std::vector<MenuBarTestItem> MenuA()
    {
        return {{L"&File", 0, {{L"&Open", 100}, {L"", 0}, {L"E&xit", 101}}},
                {L"&Edit", 0, {{L"&Copy", 200}}},
                {L"&Help", 300}};
    }
    // View (Zoom 400), Window (Cascade 500).
    static std::vector<MenuBarTestItem> MenuB()
    {
        return {{L"&View", 0, {{L"&Zoom", 400}}}, {L"&Window", 0, {{L"&Cascade", 500}}}};
    }

    // A frame showing the menu, with a menu bar made on it (the bar's window
    // announces it to the frame, which hands it the menu).
    CMenuBarTestFrame* MakeFrame(HMENU hMenu, const CRect& rect = CRect(100, 100, 900, 600))
    {
        auto* pFrame = new CMenuBarTestFrame; // deletes itself with its window
        if (!pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect))
            return nullptr;
        m_frames.push_back(pFrame->GetSafeHwnd());
        m_app.m_pMainWnd = pFrame;
        m_menus.push_back(hMenu);
        ::SetMenu(pFrame->GetSafeHwnd(), hMenu);
        m_workspace->m_bCreateMenuBar = TRUE;
        if (!pFrame->GetFrameImpl().CreateMenuBar())
            return nullptr;
        pFrame->RecalcLayout();
        Pump();
        return pFrame;
    }
    static CVizoMenuBar* BarOf(CVizoFrameWnd* pFrame) { return pFrame->GetFrameImpl().GetMenuBar(); }

    CMenuBarTestMDIFrame* MakeMDIFrame(HMENU hMenu)
    {
        auto* pFrame = new CMenuBarTestMDIFrame; // deletes itself with its window
        if (!pFrame->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)))
            return nullptr;
        m_frames.push_back(pFrame->GetSafeHwnd());
        m_app.m_pMainWnd = pFrame;
        m_menus.push_back(hMenu);
        ::SetMenu(pFrame->GetSafeHwnd(), hMenu);
        m_workspace->m_bCreateMenuBar = TRUE;
        if (!pFrame->GetFrameImpl().CreateMenuBar())
            return nullptr;
        pFrame->RecalcLayout();
        Pump();
        return pFrame;
    }
    static CVizoMenuBar* BarOf(CVizoMDIFrameWnd* pFrame) { return pFrame->GetFrameImpl().GetMenuBar(); }

    CMenuBarTestChild* MakeChild(CMDIFrameWnd* pFrame, DWORD dwStyle, LPCTSTR lpszTitle = L"Doc")
    {
        auto* pChild = new CMenuBarTestChild; // deletes itself with its window
        if (!pChild->Create(nullptr, lpszTitle, WS_CHILD | WS_VISIBLE | dwStyle, CFrameWnd::rectDefault, pFrame))
            return nullptr;
        pFrame->MDIActivate(pChild);
        Pump();
        return pChild;
    }

    void DestroyFrames()
    {
        for (HWND hWnd : m_frames) {
            if (!::IsWindow(hWnd))
                continue;
            if (auto* pMDI = dynamic_cast<CVizoMDIFrameWnd*>(CWnd::FromHandlePermanent(hWnd)))
                pMDI->m_bClosing = TRUE;
            ::DestroyWindow(hWnd);
        }
        m_frames.clear();
        Pump();
        // The frames' menus are the test's (a destroyed handle stays stale).
        for (HMENU hMenu : m_menus)
            ::DestroyMenu(hMenu);
        m_menus.clear();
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
    // The centre of a button in screen coordinates.
    static CPoint ButtonCentre(CVizoToolBar* pBar, int iIndex)
    {
        CPoint pt = pBar->GetButton(iIndex)->GetRect().CenterPoint();
        pBar->ClientToScreen(&pt);
        return pt;
    }
    static std::vector<CString> Texts(CVizoToolBar* pBar)
    {
        std::vector<CString> texts;
        for (int i = 0; i < pBar->GetCount(); ++i)
            texts.push_back(pBar->GetButton(i)->m_strText);
        return texts;
    }

    CWinApp m_app{L"Lumbr"};
    std::unique_ptr<CVizoWorkspace> m_workspace;
    std::string m_dir;
    std::vector<HWND> m_frames;
    std::vector<HMENU> m_menus;
};
