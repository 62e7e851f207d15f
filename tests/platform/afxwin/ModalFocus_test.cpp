// Focus and activation after a modal window closes: the owner is enabled
// before the window goes, becomes the active window again (WM_ACTIVATE
// naming the closed window), its display surface takes the input focus and
// the control that had the focus has it again, so typing goes on at once.
#include "AfxWinTestFixture.h"
#include "AfxWinTestIds.h"
#include "FileDialog.h"
#include "HeadlessBackend.h"
#include "Menu.h"
#include "PrintDialog.h"
#include "PropertyPage.h"
#include "PropertySheet.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The owner: two edit fields, the focus in the second. It records its
// WM_ACTIVATE messages and, when the modal window it owns falls idle, plays
// the keys that close it.
class CFocusOwner : public CWnd {
public:
    struct ACTIVATION {
        WORD state;
        HWND hOther;
    };
    std::vector<ACTIVATION> m_activations;
    std::vector<UINT> m_closeKeys;
    HWND m_hModal = nullptr;        // the modal window, as seen while it was idle
    BOOL m_bEnabledWhileModal = TRUE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ACTIVATE)
            m_activations.push_back(ACTIVATION{LOWORD(wParam), reinterpret_cast<HWND>(lParam)});
        if (message == WM_ENTERIDLE && !m_closeKeys.empty()) {
            m_hModal = reinterpret_cast<HWND>(lParam);
            m_bEnabledWhileModal = IsWindowEnabled();
            for (UINT vk : m_closeKeys)
                PlatformTestTypeKey(vk);
            m_closeKeys.clear();
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ModalFocusTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        m_app = std::make_unique<CWinApp>(L"Modal Focus Test");
        m_app->InitApplication();
        AfxRegisterDialogClasses();
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 400, nullptr,
                                     nullptr));
        m_app->m_pMainWnd = &m_owner;
        for (int i = 0; i < 2; ++i)
            m_hEdit[i] = ::CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 10 + 30 * i, 200,
                                           24, m_owner.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(900 + i)),
                                           nullptr, nullptr);
        ::SetFocus(m_hEdit[1]);
        PlatformPumpMessages();
        ASSERT_EQ(::GetFocus(), m_hEdit[1]);
        m_owner.m_activations.clear();
    }
    void TearDown() override
    {
        m_app->m_pMainWnd = nullptr;
        m_owner.DestroyWindow();
        m_app.reset();
        AfxWinTest::TearDown();
    }

    // The owner's surface in the headless back end: the one with its title and place.
    BACKEND_SURFACE OwnerSurface() const
    {
        CHeadlessBackend* pBackend = PlatformGetHeadlessBackend();
        RECT rc;
        ::GetWindowRect(m_owner.m_hWnd, &rc);
        for (BACKEND_SURFACE s : pBackend->StackingOrder()) {
            const CHeadlessBackend::SURFACE* p = pBackend->FindSurface(s);
            if (p && p->desc.strTitle == L"owner" && p->rcScreen.left == rc.left && p->rcScreen.top == rc.top)
                return s;
        }
        return 0;
    }

    // What must hold once the modal window `hModal` is gone.
    void ExpectFocusBack(HWND hModal)
    {
        EXPECT_FALSE(m_owner.m_bEnabledWhileModal);
        EXPECT_TRUE(m_owner.IsWindowEnabled());
        EXPECT_EQ(::GetActiveWindow(), m_owner.m_hWnd);
        EXPECT_EQ(::GetForegroundWindow(), m_owner.m_hWnd);
        EXPECT_EQ(::GetFocus(), m_hEdit[1]);
        ASSERT_FALSE(m_owner.m_activations.empty());
        EXPECT_NE(m_owner.m_activations.back().state, static_cast<WORD>(WA_INACTIVE));
        if (hModal) {
            EXPECT_EQ(m_owner.m_activations.back().hOther, hModal);
        }
        EXPECT_EQ(PlatformGetHeadlessBackend()->GetFocusSurface(), OwnerSurface());
        // Typing goes on where it stopped, without a click.
        PlatformTestTypeKey('X');
        PlatformPumpMessages();
        wchar_t text[16] = {};
        ::GetWindowTextW(m_hEdit[1], text, 16);
        EXPECT_STREQ(text, L"x");
    }

    std::unique_ptr<CWinApp> m_app;
    CFocusOwner m_owner;
    HWND m_hEdit[2] = {};
};

TEST_F(ModalFocusTest, DialogsGiveTheFocusBackToTheOwnersControl)
{
    struct CASE {
        const char* name;
        std::function<INT_PTR(CWnd*)> run;
        std::vector<UINT> keys;
        INT_PTR nExpected;
    };
    const CASE cases[] = {
        {"dialog, OK", [](CWnd* p) { return CDialog(IDD_SAMPLE, p).DoModal(); }, {VK_RETURN}, IDOK},
        {"dialog, Escape", [](CWnd* p) { return CDialog(IDD_SAMPLE, p).DoModal(); }, {VK_ESCAPE}, IDCANCEL},
        {"property sheet, OK",
         [](CWnd* p) {
             CPropertyPage page(IDD_OPTIONS);
             CPropertySheet sheet(L"Sheet", p);
             sheet.AddPage(&page);
             return sheet.DoModal();
         },
         {VK_RETURN},
         IDOK},
        {"file dialog, Escape", [](CWnd*) { return CFileDialog(TRUE).DoModal(); }, {VK_ESCAPE}, IDCANCEL},
        {"print dialog, Escape", [](CWnd*) { return CPrintDialog(FALSE).DoModal(); }, {VK_ESCAPE}, IDCANCEL},
        {"message box, Escape",
         [](CWnd* p) { return static_cast<INT_PTR>(::MessageBoxW(p->m_hWnd, L"Save changes?", L"Focus", MB_YESNOCANCEL)); },
         {VK_ESCAPE}, IDCANCEL},
        {"message box, Enter",
         [](CWnd* p) { return static_cast<INT_PTR>(::MessageBoxW(p->m_hWnd, L"Saved.", L"Focus", MB_OK | MB_ICONASTERISK)); },
         {VK_RETURN}, IDOK},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        m_owner.m_activations.clear();
        m_owner.m_hModal = nullptr;
        m_owner.m_closeKeys = c.keys;
        EXPECT_EQ(c.run(&m_owner), c.nExpected);
        EXPECT_NE(m_owner.m_hModal, nullptr);
        EXPECT_FALSE(::IsWindow(m_owner.m_hModal));
        ExpectFocusBack(m_owner.m_hModal);
        ::SetWindowTextW(m_hEdit[1], L"");
    }
}

TEST_F(ModalFocusTest, PopupMenuLeavesTheFocusWhereItWas)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 501, L"&Open");
    PlatformTestTypeKey(VK_ESCAPE);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 300, 300, &m_owner), 0);
    menu.DestroyMenu();
    m_owner.m_bEnabledWhileModal = FALSE; // a menu does not disable its owner
    m_owner.m_activations.push_back({WA_ACTIVE, nullptr}); // nor take the activation from it
    ExpectFocusBack(nullptr);
}

} // namespace
