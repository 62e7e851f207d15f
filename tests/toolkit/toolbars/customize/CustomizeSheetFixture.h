// Shared by the customise sheet's tests: a frame with a menu bar built from
// a File and an Edit menu, toolbars in it, the toolkit's strings, message
// boxes answered by the test, and the registered messages the frame gets.
#pragma once

#include "../../frames/FrameTestFixture.h"

#include "VizoDialogServices.h"
#include "VizoMessageBox.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolbarCustomize.h"
#include "VizoToolbarServicesImpl.h"

#include "Menu.h"
#include "MessageBox.h"
#include "String.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A frame that records the registered toolbar messages it gets.
class CSheetFrame : public CTestFrame {
public:
    // Message and wParam of each recorded toolbar message, in order of arrival.
    std::vector<std::pair<UINT, WPARAM>> m_messages;
    std::vector<UINT> m_commands;
    // What the frame returns for the delete message; a test can change it before acting.
    LRESULT m_lDeleteAnswer = 1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // All four messages are recorded, but only the delete message is answered here; the other
        // three go on to the base class.
        if (message == VIZOMSG_VIZOTOOLBAR_CUSTOMIZE || message == VIZOMSG_VIZOTOOLBAR_CUSTOMIZEHELP ||
            message == VIZOMSG_VIZOTOOLBAR_DELETE || message == VIZOMSG_VIZOTOOLBAR_RESETKEYBAORD) {
            m_messages.emplace_back(message, wParam);
            if (message == VIZOMSG_VIZOTOOLBAR_DELETE)
                return m_lDeleteAnswer;
        }
        // A WM_COMMAND with lParam 0 comes from a menu or an accelerator, not from a control, so
        // control notifications stay out of the list.
        if (message == WM_COMMAND && lParam == 0)
            m_commands.push_back(LOWORD(wParam));
        return CTestFrame::WindowProc(message, wParam, lParam);
    }
};

class CustomizeSheetTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pfnOldLoadString = AfxGetLoadStringHook();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        VIZORegisterToolbarServices();
        // The texts and the answer are static and outlive a test, so each test starts by resetting
        // them.
        s_asked.clear();
        s_nAnswer = IDYES;
        // The handlers are plain functions without captures, which is why they reach the test only
        // through static members.
        VIZOSetMessageBoxFunction([](HWND, LPCTSTR lpszText, LPCTSTR, UINT, LPCTSTR, BOOL*, LPCTSTR) {
            s_asked.emplace_back(lpszText);
            return s_nAnswer;
        });
        // Platform message boxes take a second way in; both handlers append to s_asked, so the
        // texts of both kinds stand in one order.
        m_pfnOldBox = PlatformSetMessageBoxHandler([](HWND, LPCWSTR lpszText, LPCWSTR, UINT) {
            s_asked.emplace_back(lpszText);
            return s_nAnswer;
        });
    }
    // Windows go from the inside out: the sheet, then the bars, then the frame they belong to. The
    // message box handlers and the string hook are put back last, so a box raised while closing is
    // still answered by the test.
    void TearDown() override
    {
        if (CVizoToolbarCustomize* pSheet = VIZOGetCustomizeSheet())
            pSheet->DestroyWindow();
        Pump();
        m_bars.clear();
        DestroyFrame();
        CVizoToolBar::SetCustomizeMode(nullptr);
        VIZORegisterMessageBox();
        PlatformSetMessageBoxHandler(m_pfnOldBox);
        AfxSetLoadStringHook(m_pfnOldLoadString);
        FrameTest::TearDown();
    }

    // The frame: File (New, Open..., save as, a Recent submenu), Edit (New
    // again, Cut, apple, Zebra, Cut again under another id), Help alone.
    CSheetFrame* MakeSheetFrame(BOOL bMenuBar = TRUE)
    {
        auto* pFrame = new CSheetFrame;
        if (!pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 900, 700)))
            return nullptr;
        m_frame = pFrame;
        m_app.m_pMainWnd = pFrame;
        // With automatic enabling on, MFC greys menu items whose commands have no handler, as
        // these have none.
        pFrame->m_bAutoMenuEnable = FALSE;
        if (bMenuBar) {
            CMenu menu;
            menu.CreateMenu();
            CMenu file;
            file.CreatePopupMenu();
            file.AppendMenu(MF_STRING, 100, L"&New\tCtrl+N");
            file.AppendMenu(MF_STRING, 101, L"&Open...");
            // The separator is no command: File counts four, New, Open..., save as and Recent, the
            // number the drag test expects in the list.
            file.AppendMenu(MF_SEPARATOR, 0, nullptr);
            file.AppendMenu(MF_STRING, 102, L"save as\tCtrl+A");
            CMenu recent;
            recent.CreatePopupMenu();
            recent.AppendMenu(MF_STRING, 106, L"Clear List");
            // Detach hands the menu to its parent; otherwise the local CMenu would destroy it on
            // leaving the function.
            file.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(recent.Detach()), L"&Recent");
            menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), L"&File");
            CMenu edit;
            edit.CreatePopupMenu();
            edit.AppendMenu(MF_STRING, 100, L"&New\tCtrl+N");
            edit.AppendMenu(MF_STRING, 103, L"Cu&t");
            edit.AppendMenu(MF_STRING, 104, L"apple");
            edit.AppendMenu(MF_STRING, 105, L"Zebra");
            // With the ampersand removed, 103 has this name too, so one name stands for two ids.
            edit.AppendMenu(MF_STRING, 107, L"Cut");
            menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(edit.Detach()), L"&Edit");
            ::SetMenu(pFrame->GetSafeHwnd(), menu.Detach());
            // The menu is already on the window and this flag is set before CreateMenuBar is
            // called.
            m_workspace->m_bCreateMenuBar = TRUE;
            if (!pFrame->GetFrameImpl().CreateMenuBar())
                return nullptr;
        }
        Pump();
        return pFrame;
    }
    // The cast holds only for a frame made by MakeSheetFrame.
    CSheetFrame* Frame() const { return static_cast<CSheetFrame*>(m_frame); }

    // Needs the frame to exist. The pointer returned is owned by m_bars and is valid until
    // TearDown clears it; it survives later AddBar calls, since only the unique_ptr moves when the
    // vector grows.
    CVizoToolBar* AddBar(UINT nID, LPCTSTR lpszName, const std::vector<UINT>& ids, int y, BOOL bPermanent = FALSE)
    {
        auto bar = std::make_unique<CVizoToolBar>();
        EXPECT_TRUE(bar->Create(m_frame, VIZO_DEFAULT_TOOLBAR_STYLE, nID));
        bar->SetWindowText(lpszName);
        bar->SetPermament(bPermanent);
        for (UINT id : ids)
            bar->InsertButton(new CVizoToolbarButton(id, -1, L"B"));
        ::SetWindowPos(bar->GetSafeHwnd(), HWND_TOP, 0, y, 400, 40, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // Laid out after the bar has its width and its buttons.
        bar->LayoutButtons();
        m_bars.push_back(std::move(bar));
        return m_bars.back().get();
    }

    // A sheet with its window; it deletes itself when the window goes.
    CVizoToolbarCustomize* OpenSheet(UINT uiFlags = 0x0F, BOOL bUserToolbars = FALSE)
    {
        auto* pSheet = new CVizoToolbarCustomize(m_frame, TRUE, uiFlags);
        pSheet->AllowUserToolbars(bUserToolbars);
        // Without a window nothing would ever delete the sheet, so a failed Create has to do it
        // here.
        if (!pSheet->Create()) {
            delete pSheet;
            return nullptr;
        }
        Pump();
        return pSheet;
    }
    static int PageIndexOf(CVizoToolbarCustomize& sheet, CPropertyPage* pPage)
    {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (sheet.GetPage(i) == pPage)
                return i;
        return -1;
    }
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this function: the
    // calling test goes on.
    static void ShowPage(CVizoToolbarCustomize& sheet, CPropertyPage* pPage)
    {
        ASSERT_TRUE(sheet.SetActivePage(pPage));
        Pump();
    }
    // A null window gives an empty text, so a missing control shows up as a failed comparison and
    // not as a crash.
    static std::wstring Text(CWnd* pWnd)
    {
        CString str;
        if (pWnd != nullptr)
            pWnd->GetWindowText(str);
        return std::wstring(str);
    }

    AfxLoadStringHook m_pfnOldLoadString = nullptr;
    MessageBoxHandler m_pfnOldBox = nullptr;
    std::vector<std::unique_ptr<CVizoToolBar>> m_bars;
    // Inline, so that several test files can include this header without defining the members
    // twice.
    static inline std::vector<std::wstring> s_asked;
    static inline int s_nAnswer = IDYES;
};
