// The real message box: shown as a modal window once the window system runs,
// answering the button chosen with the keyboard or the mouse, Escape only
// where there is a Cancel or a single OK, Ctrl+C copying its text, laid out
// from the text with the icon at the left, owned and modal as asked.
// Each box is driven from its owner's WM_ENTERIDLE, one step per idle.
#include "AfxWinTestFixture.h"
#include "AfxWinTestIds.h"

#include "GlobalMemory.h"
#include "MessageBoxDialog.h"
#include "ShellApi.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A top-level window that runs the test's steps while a box it owns idles
// and records WM_HELP.
class COwnerWnd : public CWnd {
public:
    // Steps run in order, one per idle message, and each receives the handle of the open box.
    std::vector<std::function<void(HWND hBox)>> m_steps;
    // Index of the next step. It keeps counting across boxes, so a test that clears m_steps must
    // set it back to 0, or its new steps are passed over.
    size_t m_nStep = 0;
    int m_nIdles = 0;
    std::vector<DWORD_PTR> m_helpContexts;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Menus send WM_ENTERIDLE too; the wParam check keeps to dialogs, for which lParam is the
        // dialog's handle.
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
            HWND hBox = reinterpret_cast<HWND>(lParam);
            // With the steps used up, 20 further idles are allowed and the 21st ends the box with
            // -2, which no button answers. The WM_NULL posted below gives the box's loop a message
            // to take, so that it falls idle again and the next step gets its turn.
            if (m_nStep < m_steps.size())
                m_steps[m_nStep++](hBox);
            else if (++m_nIdles > 20) // a box that ignores every step: end it, the test fails on the answer
                static_cast<CDialog*>(CWnd::FromHandle(hBox))->EndDialog(-2);
            ::PostMessageW(hBox, WM_NULL, 0, 0); // the next idle comes after this
            return 0;
        }
        if (message == WM_HELP) {
            m_helpContexts.push_back(reinterpret_cast<HELPINFO*>(lParam)->dwContextId);
            return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The beep handler is a lambda without captures and cannot reach the fixture, so the record lives
// in a static. It outlasts each test, which is why SetUp clears it.
std::vector<UINT>& Beeps()
{
    static std::vector<UINT> beeps;
    return beeps;
}

class MessageBoxTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 500, 300,
                                     nullptr, nullptr));
        m_owner.SetForegroundWindow();
        Beeps().clear();
        m_oldBeep = PlatformSetBeepHandler([](UINT type) { Beeps().push_back(type); });
    }
    void TearDown() override
    {
        PlatformSetBeepHandler(m_oldBeep);
        m_owner.DestroyWindow();
        AfxWinTest::TearDown();
    }
    // Steps have to be queued before the box is opened, because MessageBoxW returns only after the
    // box has closed.
    void Then(std::function<void(HWND)> step) { m_owner.m_steps.push_back(std::move(step)); }
    // The modifier goes down before the key and up after it, so the key is seen with the modifier
    // held.
    static void Key(UINT vk, UINT modifier = 0)
    {
        if (modifier)
            PlatformTestKey(modifier, true);
        PlatformTestTypeKey(vk);
        if (modifier)
            PlatformTestKey(modifier, false);
    }
    // The box's buttons in creation order: (id, text).
    static std::vector<std::pair<int, std::wstring>> Buttons(HWND hBox)
    {
        std::vector<std::pair<int, std::wstring>> out;
        // The walk covers every direct child, so the class check is needed to leave out the icon
        // and the text.
        for (HWND h = ::GetWindow(hBox, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            wchar_t cls[16] = {}, text[64] = {};
            ::GetClassNameW(h, cls, 16);
            ::GetWindowTextW(h, text, 64);
            if (std::wstring(cls) == L"Button")
                out.emplace_back(::GetDlgCtrlID(h), text);
        }
        return out;
    }
    static CRect WindowRect(HWND h)
    {
        CRect rc;
        ::GetWindowRect(h, &rc);
        return rc;
    }
    static std::wstring ClipboardText()
    {
        std::wstring s;
        // An empty string is the answer when the clipboard cannot be opened or holds no Unicode
        // text.
        if (!::OpenClipboard(nullptr))
            return s;
        if (HANDLE h = ::GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* p = static_cast<const wchar_t*>(::GlobalLock(h))) {
                // The text is copied while the memory is locked; the handle stays the clipboard's
                // and is not freed here.
                s = p;
                ::GlobalUnlock(h);
            }
        }
        ::CloseClipboard();
        return s;
    }

    COwnerWnd m_owner;
    BeepHandler m_oldBeep = nullptr;
};

TEST_F(MessageBoxTest, ButtonSetsDefaultsAndKeysGiveTheirAnswers)
{
    struct CASE {
        UINT type;
        std::vector<int> buttons; // ids in order
        int focused;              // the default button, which has the focus
        // One entry runs per idle. All but the last are expected to leave the box open, so a key
        // that wrongly closed it would show up as a wrong answer.
        std::vector<std::function<void(HWND)>> keys;
        int answer;
    };
    // The key and modifier are captured by value, since the step runs long after this call has
    // returned.
    auto key = [](UINT vk, UINT mod = 0) { return [vk, mod](HWND) { Key(vk, mod); }; };
    // The close command is posted, so the box's own loop handles it after the step has returned.
    auto close = [](HWND hBox) { ::PostMessageW(hBox, WM_SYSCOMMAND, SC_CLOSE, 0); };
    // Without a Cancel button, Escape and the close command do nothing: the MB_YESNO row sends
    // both and needs N to end. MB_DEFBUTTON4 on a box with two buttons falls back to the first,
    // Retry. In the last row Escape answers OK although Help has the focus.
    const CASE cases[] = {
        {MB_OK, {IDOK}, IDOK, {key(VK_ESCAPE)}, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, {key(VK_ESCAPE)}, IDCANCEL},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, {close}, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, IDYES, {key(VK_ESCAPE), close, key('N')}, IDNO},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, {key(VK_RETURN)}, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, {key(VK_RETURN)}, IDCANCEL},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES, {key('N', VK_MENU)}, IDNO},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, {key(VK_ESCAPE), key('I')}, IDIGNORE},
        {MB_RETRYCANCEL | MB_DEFBUTTON4, {IDRETRY, IDCANCEL}, IDRETRY, {key(VK_RETURN)}, IDRETRY},
        {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCANCEL, {key(VK_TAB), key(VK_RETURN)}, IDTRYAGAIN},
        {MB_OK | MB_HELP | MB_DEFBUTTON2, {IDOK, IDHELP}, IDHELP, {key(VK_ESCAPE)}, IDOK},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "type 0x" << std::hex << c.type);
        // All three are reset together: the old index would skip the new steps, and old idle
        // counts would use up the allowance for ending a stuck box.
        m_owner.m_steps.clear();
        m_owner.m_nStep = 0;
        m_owner.m_nIdles = 0;
        std::vector<int> ids;
        int focused = 0;
        BOOL bOwnerEnabled = TRUE;
        HWND hOwnerOfBox = nullptr;
        // The box's state can be read only while it is open, so the step stores it in locals and
        // the checks follow after the call. Capturing by reference works because MessageBoxW
        // returns before those locals go out of scope.
        Then([&](HWND hBox) {
            for (const auto& [id, text] : Buttons(hBox))
                ids.push_back(id);
            focused = ::GetDlgCtrlID(::GetFocus());
            bOwnerEnabled = m_owner.IsWindowEnabled();
            hOwnerOfBox = ::GetWindow(hBox, GW_OWNER);
        });
        for (const auto& k : c.keys)
            Then(k);
        EXPECT_EQ(::MessageBoxW(m_owner.m_hWnd, L"Go on?", L"Question", c.type), c.answer);
        EXPECT_EQ(ids, c.buttons);
        EXPECT_EQ(focused, c.focused);
        // The variable starts as TRUE, so this also fails if the step never ran.
        EXPECT_FALSE(bOwnerEnabled);
        EXPECT_EQ(hOwnerOfBox, m_owner.m_hWnd);
        EXPECT_TRUE(m_owner.IsWindowEnabled());
    }
    // A button set that does not exist is refused.
    ::SetLastError(0);
    // The button sets run from 0 to 6 (MB_CANCELTRYCONTINUE), so 7 is the first number without
    // one. The answer is 0 and no step is needed, as no box opens.
    EXPECT_EQ(::MessageBoxW(m_owner.m_hWnd, L"x", L"y", 7), 0);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_INVALID_MSGBOX_STYLE));
}

TEST_F(MessageBoxTest, ClickOnAButtonAnswersIt)
{
    Then([](HWND hBox) {
        const CRect rc = WindowRect(::GetDlgItem(hBox, IDNO));
        PlatformTestClick(rc.CenterPoint().x, rc.CenterPoint().y);
    });
    EXPECT_EQ(::MessageBoxW(m_owner.m_hWnd, L"Save changes to Untitled?", L"Sample", MB_YESNOCANCEL), IDNO);
}

TEST_F(MessageBoxTest, CtrlCCopiesCaptionTextAndButtons)
{
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    // Copying and reading are separate steps because the box handles Ctrl+C only after the first
    // step has returned to its loop.
    Then([](HWND) { Key('C', VK_CONTROL); });
    std::wstring copied;
    Then([&](HWND) {
        copied = ClipboardText();
        Key(VK_RETURN);
    });
    EXPECT_EQ(::MessageBoxW(m_owner.m_hWnd, L"Save changes to Untitled?", L"Sample", MB_YESNOCANCEL | MB_ICONQUESTION),
              IDYES);
    // Each button's caption is followed by three spaces, the last one too, and the mnemonic
    // ampersands are left out.
    EXPECT_EQ(copied, L"---------------------------\r\n"
                      L"Sample\r\n"
                      L"---------------------------\r\n"
                      L"Save changes to Untitled?\r\n"
                      L"---------------------------\r\n"
                      L"Yes   No   Cancel   \r\n"
                      L"---------------------------\r\n");
}

TEST_F(MessageBoxTest, LayoutWrapsLongTextBesideTheIconAndCentresTheButtons)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoW(::MonitorFromWindow(m_owner.m_hWnd, MONITOR_DEFAULTTOPRIMARY), &mi);
    const CRect rcWork(mi.rcWork);
    std::wstring longText;
    for (int i = 0; i < 40; ++i)
        longText += L"The address list could not be sorted. ";

    struct SEEN {
        CRect box, client, icon, text;
        std::vector<CRect> buttons;
        // Counts pixels that differ from the face colour, so an icon control that is present but
        // not drawn leaves it at 0.
        int iconInk = 0; // icon pixels that are not the dialog face
        bool bTextInked = false;
    };
    // Queues two steps for one box: measure it into seen, then press Enter. The SEEN object is
    // held by reference and must live until that box has closed.
    auto look = [this](SEEN& seen) {
        Then([&seen](HWND hBox) {
            seen.box = WindowRect(hBox);
            ::GetClientRect(hBox, &seen.client);
            auto clientRect = [hBox](HWND h) {
                // The rectangle is taken in screen coordinates and mapped as two points into the
                // box's client area, so that it can be compared with the other parts.
                CRect rc = WindowRect(h);
                ::MapWindowPoints(nullptr, hBox, reinterpret_cast<POINT*>(&rc), 2);
                return rc;
            };
            // In a box without an icon there is no such control and seen.icon stays empty, which
            // the short box is checked for later.
            if (HWND hIcon = ::GetDlgItem(hBox, CMessageBoxDialog::kIconId))
                seen.icon = clientRect(hIcon);
            seen.text = clientRect(::GetDlgItem(hBox, CMessageBoxDialog::kTextId));
            for (const auto& [id, text] : Buttons(hBox))
                seen.buttons.push_back(clientRect(::GetDlgItem(hBox, id)));
            // Pixels: the icon is drawn, and the text is.
            ::UpdateWindow(hBox);
            CBackBuffer image;
            ASSERT_TRUE(PlatformCaptureWindow(hBox, image));
            POINT origin{0, 0};
            ::ClientToScreen(hBox, &origin);
            const CRect rcBox = WindowRect(hBox);
            // The captured image covers the whole window with caption and border, so client
            // positions are shifted by the client origin. With the box at (100, 100) and its
            // client origin at (103, 125), client point (12, 12) is read at image point (15, 37).
            auto at = [&](int x, int y) {
                // Image pixels hold red in the high byte of the three while a COLORREF holds it in
                // the low one, so the channels are repacked before comparing: 0xC800A0 becomes
                // RGB(200, 0, 160).
                const uint32_t p = image.GetPixel(origin.x - rcBox.left + x, origin.y - rcBox.top + y);
                return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            };
            for (int y = seen.icon.top; y < seen.icon.bottom; ++y)
                for (int x = seen.icon.left; x < seen.icon.right; ++x)
                    seen.iconInk += at(x, y) != ::GetSysColor(COLOR_BTNFACE);
            for (int y = seen.text.top; y < seen.text.bottom && !seen.bTextInked; ++y)
                for (int x = seen.text.left; x < seen.text.right; ++x)
                    if (at(x, y) == ::GetSysColor(COLOR_WINDOWTEXT)) {
                        seen.bTextInked = true;
                        break;
                    }
        });
        Then([](HWND) { Key(VK_RETURN); });
    };

    SEEN wide, narrow;
    look(wide);
    ASSERT_EQ(::MessageBoxW(m_owner.m_hWnd, longText.c_str(), L"Sort", MB_OKCANCEL | MB_ICONEXCLAMATION), IDOK);
    // These steps are appended behind the first box's. The index stands at 2 by now, so they run
    // next without any reset.
    look(narrow);
    ASSERT_EQ(::MessageBoxW(m_owner.m_hWnd, L"Done.", L"Sort", MB_OK), IDOK);

    // Long text: wrapped into many lines, the box at most about two thirds
    // of the work area wide and centred in it.
    EXPECT_LE(wide.box.Width(), rcWork.Width() * 2 / 3 + 2 * ::GetSystemMetrics(SM_CXDLGFRAME));
    // Together with the upper limit this shows that the text takes up the width it is allowed: in
    // a work area 1200 wide, the box is more than 600 and at most 800 plus the frame.
    EXPECT_GT(wide.box.Width(), rcWork.Width() / 2);
    // At 13 pixels a line, this asks for more than five lines.
    EXPECT_GT(wide.text.Height(), 5 * 13);
    EXPECT_NEAR(wide.box.CenterPoint().x, rcWork.CenterPoint().x, 1);
    EXPECT_NEAR(wide.box.CenterPoint().y, rcWork.CenterPoint().y, 1);
    EXPECT_TRUE(wide.bTextInked);
    // The icon at the top left, the text to its right, the buttons below
    // both, centred as a row.
    EXPECT_EQ(wide.icon.Size(), CSize(32, 32));
    EXPECT_EQ(wide.icon.TopLeft(), CPoint(12, 12));
    EXPECT_GE(wide.text.left, wide.icon.right + 8);
    ASSERT_EQ(wide.buttons.size(), 2u);
    EXPECT_GE(wide.buttons[0].top, wide.text.bottom + 8);
    EXPECT_EQ(wide.buttons[0].top, wide.buttons[1].top);
    // The row's left and right margins may differ by one pixel, for an odd amount of space left
    // over.
    EXPECT_NEAR(wide.buttons[0].left - wide.client.left, wide.client.right - wide.buttons[1].right, 1);
    // More than 341 of the icon's 1024 pixels must differ from the face colour.
    EXPECT_GT(wide.iconInk, 32 * 32 / 3);
    // Short text, no icon: a small box, the text at the margin.
    EXPECT_TRUE(narrow.icon.IsRectEmpty());
    EXPECT_LT(narrow.box.Width(), rcWork.Width() / 3);
    EXPECT_EQ(narrow.text.left, 12);
    EXPECT_TRUE(narrow.bTextInked);
    // The beep of the icon; none without.
    EXPECT_EQ(Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
}

TEST_F(MessageBoxTest, OwnershipModalityAndPlacementFlags)
{
    // A child window given as owner: its top-level window owns the box.
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, L"child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &m_owner, 1));
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    // Showing the second window can take the activation, so it is handed back to the owner first.
    m_owner.SetForegroundWindow();
    struct SEEN {
        HWND hOwner = nullptr;
        DWORD dwExStyle = 0;
        BOOL bOwnerEnabled = TRUE, bOtherEnabled = TRUE;
    };
    auto look = [&](SEEN& seen) {
        Then([&seen, &other, this](HWND hBox) {
            seen.hOwner = ::GetWindow(hBox, GW_OWNER);
            seen.dwExStyle = static_cast<DWORD>(::GetWindowLongW(hBox, GWL_EXSTYLE));
            seen.bOwnerEnabled = m_owner.IsWindowEnabled();
            seen.bOtherEnabled = other.IsWindowEnabled();
            Key(VK_RETURN);
        });
    };
    SEEN byChild, topmost, active;
    look(byChild);
    EXPECT_EQ(::MessageBoxW(child.m_hWnd, L"a", L"b", MB_OK), IDOK);
    EXPECT_EQ(byChild.hOwner, m_owner.m_hWnd);
    EXPECT_FALSE(byChild.bOwnerEnabled);
    // An ordinary box disables its owner alone; other top-level windows of the same thread stay
    // usable, unlike with MB_TASKMODAL.
    EXPECT_TRUE(byChild.bOtherEnabled);
    EXPECT_FALSE(byChild.dwExStyle & WS_EX_TOPMOST);

    for (UINT flag : {MB_TOPMOST, MB_SYSTEMMODAL}) {
        look(topmost);
        EXPECT_EQ(::MessageBoxW(m_owner.m_hWnd, L"a", L"b", MB_OK | flag), IDOK);
        EXPECT_TRUE(topmost.dwExStyle & WS_EX_TOPMOST) << flag;
    }

    // No owner: the active window owns it.
    m_owner.SetForegroundWindow();
    ASSERT_EQ(::GetActiveWindow(), m_owner.m_hWnd);
    look(active);
    // The null owner is replaced by the active window. That also lets the queued step run, since
    // idle messages go to the owner.
    EXPECT_EQ(::MessageBoxW(nullptr, L"a", L"b", MB_OK | MB_SETFOREGROUND), IDOK);
    EXPECT_EQ(active.hOwner, m_owner.m_hWnd);

    other.DestroyWindow();
}

TEST_F(MessageBoxTest, TaskModalBoxDisablesTheThreadsWindows)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    BOOL bOwnerEnabled = TRUE, bOtherEnabled = TRUE;
    // The box has no owner to tell about idle time: look from a timer.
    struct TIMER_STATE {
        HWND hOwner, hOther;
        BOOL *pOwner, *pOther;
    };
    // The timer callback is a plain function without captures, so it reaches the handles and
    // results through this static, filled in again at each run.
    static TIMER_STATE state;
    state = {m_owner.m_hWnd, other.m_hWnd, &bOwnerEnabled, &bOtherEnabled};
    // The timer belongs to no window, so the system picks its id, and the callback uses that id to
    // stop it after one call. Enter is typed last, once both windows have been looked at.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        *state.pOwner = ::IsWindowEnabled(state.hOwner);
        *state.pOther = ::IsWindowEnabled(state.hOther);
        ::KillTimer(nullptr, id);
        PlatformTestTypeKey(VK_RETURN);
    });
    ASSERT_NE(timer, 0u);
    // Moves the clock past the 10 ms interval, so the timer is already due when the box's loop
    // starts looking for messages.
    PlatformAdvanceClock(20);
    EXPECT_EQ(::MessageBoxW(nullptr, L"a", L"b", MB_OK | MB_TASKMODAL), IDOK);
    // With no owner named, both of the thread's top-level windows must be disabled while the box
    // is open, and enabled again afterwards.
    EXPECT_FALSE(bOwnerEnabled);
    EXPECT_FALSE(bOtherEnabled);
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    EXPECT_TRUE(other.IsWindowEnabled());
    other.DestroyWindow();
}

std::vector<DWORD_PTR>& CallbackContexts()
{
    static std::vector<DWORD_PTR> contexts;
    return contexts;
}

TEST_F(MessageBoxTest, IndirectBoxTakesResourcesAndAsksForHelp)
{
    HINSTANCE hInst = PlatformGetMainResourceModule();
    MSGBOXPARAMSW params{};
    params.cbSize = sizeof(params);
    params.hwndOwner = m_owner.m_hWnd;
    params.hInstance = hInst;
    // The text is given as a resource id, which is looked up in the module named by hInstance; the
    // caption shows that a plain string works next to it.
    params.lpszText = MAKEINTRESOURCEW(IDS_BOXTEXT);
    params.lpszCaption = L"Own icon";
    params.dwStyle = MB_OKCANCEL | MB_USERICON | MB_HELP;
    params.lpszIcon = MAKEINTRESOURCEW(IDI_BOXICON);
    params.dwContextHelpId = 4242;

    std::wstring text;
    COLORREF iconPixel = 0;
    Then([&](HWND hBox) {
        wchar_t buf[64] = {};
        ::GetWindowTextW(::GetDlgItem(hBox, CMessageBoxDialog::kTextId), buf, 64);
        text = buf;
        HWND hIcon = ::GetDlgItem(hBox, CMessageBoxDialog::kIconId);
        ASSERT_NE(hIcon, nullptr);
        ::UpdateWindow(hBox);
        CBackBuffer image;
        ASSERT_TRUE(PlatformCaptureWindow(hIcon, image));
        // The icon's own window is captured here, so (16, 16) is the middle of a 32 by 32 icon and
        // needs no client offset.
        const uint32_t p = image.GetPixel(16, 16);
        iconPixel = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        const CRect rc = WindowRect(::GetDlgItem(hBox, IDHELP));
        PlatformTestClick(rc.CenterPoint().x, rc.CenterPoint().y);
    });
    // F1 asks for help just as the button did, which accounts for the second 4242 in the owner's
    // record.
    Then([](HWND) { Key(VK_F1); });
    Then([](HWND) { Key(VK_ESCAPE); });
    EXPECT_EQ(::MessageBoxIndirectW(&params), IDCANCEL);
    EXPECT_EQ(text, L"Text from the resources");
    EXPECT_EQ(iconPixel, RGB(200, 0, 160));
    // Help leaves the box open and goes to the owner as WM_HELP.
    EXPECT_EQ(m_owner.m_helpContexts, (std::vector<DWORD_PTR>{4242, 4242}));
    // MB_USERICON makes no sound, so the record is still empty when the second box adds its single
    // beep.
    EXPECT_TRUE(Beeps().empty());

    // With a callback, the callback gets it instead.
    m_owner.m_steps.clear();
    m_owner.m_nStep = 0;
    m_owner.m_nIdles = 0;
    m_owner.m_helpContexts.clear();
    // Like the beep handler, this is a plain function pointer, so what it receives goes to a
    // static list.
    params.lpfnMsgBoxCallback = [](LPHELPINFO info) { CallbackContexts().push_back(info->dwContextId); };
    params.dwStyle = MB_OK | MB_HELP | MB_ICONHAND;
    Then([](HWND hBox) {
        const CRect rc = WindowRect(::GetDlgItem(hBox, IDHELP));
        PlatformTestClick(rc.CenterPoint().x, rc.CenterPoint().y);
    });
    Then([](HWND) { Key(VK_ESCAPE); }); // Enter would press the focused Help again
    EXPECT_EQ(::MessageBoxIndirectW(&params), IDOK);
    EXPECT_EQ(CallbackContexts(), std::vector<DWORD_PTR>{4242});
    EXPECT_TRUE(m_owner.m_helpContexts.empty());
    EXPECT_EQ(Beeps(), std::vector<UINT>{MB_ICONHAND});
}

TEST_F(MessageBoxTest, WorkerBoxIsShownByTheInterfaceThread)
{
    PlatformSetUiThread(::GetCurrentThreadId());
    // The worker writes these two while this thread reads them, hence the atomics. boxThread can
    // stay plain, as the step that sets it runs on the owner's thread, which is this one.
    std::atomic<bool> done{false};
    std::atomic<int> answer{-1};
    DWORD boxThread = 0;
    Then([&](HWND hBox) {
        boxThread = ::GetWindowThreadProcessId(hBox, nullptr);
        Key('N');
    });
    std::thread worker([&] {
        answer = ::MessageBoxW(m_owner.m_hWnd, L"Keep the list?", L"Worker", MB_YESNO);
        done = true;
    });
    // The box is shown by this thread on the worker's behalf, so messages must be pumped until the
    // worker has its answer; joining at once would leave each thread waiting for the other.
    for (int i = 0; i < 5000 && !done; ++i) {
        PlatformPumpMessages();
        ::Sleep(1);
    }
    worker.join();
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(boxThread, ::GetCurrentThreadId());
}

TEST_F(MessageBoxTest, ConsoleBoxWhileNoWindowSystemRuns)
{
    const DWORD ui = PlatformGetUiThread();
    // A thread id of 0 stands for no window system, and MessageBoxW then writes to the error
    // stream and does not open a window.
    PlatformSetUiThread(0);
    testing::internal::CaptureStderr();
    const int answer = ::MessageBoxW(nullptr, L"No windows", L"Console", MB_YESNO);
    const std::string err = testing::internal::GetCapturedStderr();
    // The old id is put back before the checks, so later tests find the interface thread as it
    // was.
    PlatformSetUiThread(ui);
    // Nobody is asked for input here; the answer is Yes, the first button of the set.
    EXPECT_EQ(answer, IDYES);
    EXPECT_NE(err.find("[Console] No windows"), std::string::npos);
}

} // namespace
