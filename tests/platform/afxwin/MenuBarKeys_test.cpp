// A class-library frame reaches its menu bar from the keyboard: F10, Alt and
// Alt+letter pass the frame's accelerator translation and end in the default
// procedure's menu loop, while the frame's own accelerators keep working.
// The keys go through the thread's pump as the application's loop takes them.
#include "AfxWinTestFixture.h"
#include "AfxWinTestIds.h"

#include <functional>
#include <vector>

namespace {

std::vector<UINT>& Commands()
{
    static std::vector<UINT> commands;
    return commands;
}

class CKeysFrame : public CFrameWnd {
public:
    afx_msg void OnBold() { Commands().push_back(ID_FORMAT_BOLD); }
    afx_msg void OnItalic() { Commands().push_back(ID_FORMAT_ITALIC); }
    afx_msg void OnOptions() { Commands().push_back(ID_TOOLS_OPTIONS); }
    std::function<void()> m_onModalIdle; // the modal window it owns fell idle

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENTERIDLE && m_onModalIdle) {
            auto step = std::move(m_onModalIdle);
            m_onModalIdle = nullptr;
            step();
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CKeysFrame, CFrameWnd)
    ON_COMMAND(ID_FORMAT_BOLD, OnBold)
    ON_COMMAND(ID_FORMAT_ITALIC, OnItalic)
    ON_COMMAND(ID_TOOLS_OPTIONS, OnOptions)
END_MESSAGE_MAP()

class MenuBarKeysTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        Commands().clear();
        m_pFrame = new CKeysFrame; // deletes itself
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_SAMPLE, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
        m_pFrame->ShowWindow(SW_SHOW);
        // The keys start at a child with the focus, as in a view.
        ASSERT_TRUE(m_child.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, m_pFrame->m_hWnd, nullptr));
        m_child.SetFocus();
        Pump();
    }

    void TearDown() override
    {
        if (::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        AfxWinTest::TearDown();
    }

    // The application's loop: pre-translation (accelerators), then dispatch.
    static void Pump()
    {
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
        }
    }
    static void Tap(UINT vk) { PlatformTestTypeKey(vk); }
    static void With(UINT modifier, UINT vk)
    {
        PlatformTestKey(modifier, true);
        PlatformTestTypeKey(vk);
        PlatformTestKey(modifier, false);
    }

    CKeysFrame* m_pFrame = nullptr;
    CWnd m_child;
};

TEST_F(MenuBarKeysTest, KeysReachTheBarThroughTheFramesPump)
{
    struct CASE {
        const char* name;
        std::function<void()> keys;
        std::vector<UINT> commands;
    };
    const std::vector<CASE> cases = {
        {"F10, Right, Down, Down, Enter", [] { Tap(VK_F10); Tap(VK_RIGHT); Tap(VK_DOWN); Tap(VK_DOWN); Tap(VK_RETURN); },
         {ID_FORMAT_ITALIC}},
        {"Alt alone, then the mnemonics", [] { Tap(VK_MENU); Tap('T'); Tap('O'); }, {ID_TOOLS_OPTIONS}},
        {"Alt+O, then b", [] { With(VK_MENU, 'O'); Tap('B'); }, {ID_FORMAT_BOLD}},
        {"the accelerator still works", [] { With(VK_CONTROL, 'B'); }, {ID_FORMAT_BOLD}},
        {"Alt, Escape: nothing", [] { Tap(VK_MENU); Tap(VK_ESCAPE); }, {}},
    };
    for (const CASE& c : cases) {
        Commands().clear();
        c.keys();
        Pump();
        EXPECT_EQ(Commands(), c.commands) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        EXPECT_EQ(::GetFocus(), m_child.m_hWnd) << c.name;
    }
}

// Behind a modal dialog the frame's accelerators wait: the dialog's loop
// gives the keys to the dialog alone, and the disabled frame translates
// none. Once the dialog is gone they work again.
TEST_F(MenuBarKeysTest, AcceleratorsWaitWhileAModalDialogIsOpen)
{
    CDialog dlg(IDD_SAMPLE, m_pFrame);
    m_pFrame->m_onModalIdle = [] {
        With(VK_CONTROL, 'B');
        With(VK_CONTROL, 'B');
        Tap(VK_ESCAPE);
    };
    Commands().clear();
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    Pump();
    EXPECT_EQ(Commands(), std::vector<UINT>{});
    With(VK_CONTROL, 'B');
    Pump();
    EXPECT_EQ(Commands(), std::vector<UINT>{ID_FORMAT_BOLD});
}

} // namespace
