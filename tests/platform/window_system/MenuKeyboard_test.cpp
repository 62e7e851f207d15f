// The menu bar from the keyboard and as one tracking chain: Alt or F10
// selects the first item, the arrows walk the bar and the popups, letters
// choose by mnemonic (else WM_MENUCHAR), Escape steps back; the pointer
// switches popups along the bar. The whole input is queued first and the
// menu loop takes it, as a user's keys would reach it.
#include "WindowTestFixture.h"

#include "DeviceContext.h"
#include "Kernel.h"
#include "MenuPainter.h"

#include <utility>

namespace {

constexpr UINT ID_OPEN = 201, ID_SAVE = 202, ID_ONE = 211, ID_COPY = 301, ID_DRAWN = 302, ID_OPTIONS = 401, ID_HELP = 500;

// The menu messages a window receives, and the CBT hook's system commands.
const std::vector<UINT> kMenuMessages = {WM_ENTERMENULOOP, WM_EXITMENULOOP, WM_INITMENU,  WM_INITMENUPOPUP, WM_UNINITMENUPOPUP,
                                         WM_MENUSELECT,    WM_MENUCHAR,     WM_COMMAND,   WM_SYSCOMMAND};

std::vector<std::pair<int, WPARAM>> g_cbt;
LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_SYSCOMMAND)
        g_cbt.emplace_back(code, wParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

class MenuKeyboardTest : public WindowTest {
protected:
    HWND m_frame = nullptr;
    HMENU m_bar = nullptr, m_file = nullptr, m_recent = nullptr, m_edit = nullptr, m_tools = nullptr;
    HHOOK m_hook = nullptr;
    LRESULT m_menuChar = 0; // the frame's WM_MENUCHAR answer

    void SetUp() override
    {
        WindowTest::SetUp();
        m_bar = CreateMenu();
        m_file = CreatePopupMenu();
        m_recent = CreatePopupMenu();
        m_edit = CreatePopupMenu();
        m_tools = CreatePopupMenu();
        AppendMenuW(m_file, MF_STRING, ID_OPEN, L"&Open\tCtrl+O");
        AppendMenuW(m_file, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(m_file, MF_STRING, ID_SAVE, L"&Save");
        AppendMenuW(m_recent, MF_STRING, ID_ONE, L"&One");
        AppendMenuW(m_file, MF_POPUP, reinterpret_cast<UINT_PTR>(m_recent), L"&Recent");
        AppendMenuW(m_edit, MF_STRING, ID_COPY, L"&Copy");
        AppendMenuW(m_edit, MF_OWNERDRAW, ID_DRAWN, nullptr);
        AppendMenuW(m_tools, MF_STRING, ID_OPTIONS, L"&Options...");
        AppendMenuW(m_bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m_file), L"&File");
        AppendMenuW(m_bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m_edit), L"&Edit");
        AppendMenuW(m_bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m_tools), L"&Tools");
        AppendMenuW(m_bar, MF_STRING, ID_HELP, L"&Help");
        m_frame = Top(100, 100, 500, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        ASSERT_TRUE(SetMenu(m_frame, m_bar));
        // System commands other than the menu keys are only recorded.
        Handlers()[m_frame] = [this](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT& r) {
            if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) != SC_KEYMENU) {
                r = 0;
                return true;
            }
            if (msg == WM_MENUCHAR) {
                r = m_menuChar;
                return true;
            }
            return false;
        };
        SetFocus(m_frame);
        m_hook = SetWindowsHookExW(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
        g_cbt.clear();
        PlatformPumpMessages();
        Log().clear();
    }

    void TearDown() override
    {
        UnhookWindowsHookEx(m_hook);
        if (IsWindow(m_frame))
            Destroy(m_frame);
        WindowTest::TearDown();
    }

    static void Tap(UINT vk) { PlatformTestTypeKey(vk); }
    static void AltLetter(UINT vk)
    {
        PlatformTestKey(VK_MENU, true);
        PlatformTestTypeKey(vk);
        PlatformTestKey(VK_MENU, false);
    }

    // The commands (WM_COMMAND ids, WM_SYSCOMMAND codes other than the menu key) the frame got.
    std::vector<std::pair<UINT, WPARAM>> Commands()
    {
        std::vector<std::pair<UINT, WPARAM>> out;
        for (const RECORDED& r : Log())
            if (r.hwnd == m_frame && (r.msg == WM_COMMAND || (r.msg == WM_SYSCOMMAND && (r.wParam & 0xFFF0) != SC_KEYMENU)))
                out.emplace_back(r.msg, r.wParam);
        return out;
    }

    std::vector<RECORDED> MenuLog()
    {
        std::vector<RECORDED> out;
        for (const RECORDED& r : Log())
            if (r.hwnd == m_frame && std::find(kMenuMessages.begin(), kMenuMessages.end(), r.msg) != kMenuMessages.end())
                out.push_back(r);
        return out;
    }

    RECT BarItemScreen(int pos)
    {
        RECT rc{};
        GetMenuItemRect(m_frame, m_bar, static_cast<UINT>(pos), &rc);
        return rc;
    }

    COLORREF ScreenAt(int x, int y)
    {
        CBackBuffer shot(1, 1);
        EXPECT_TRUE(PlatformCaptureScreen(shot));
        return CBackBuffer::ToColorRef(shot.GetPixel(x, y));
    }
};

// F10, Down, Down, Enter: the messages in the system's order, and the command.
TEST_F(MenuKeyboardTest, F10DownEnterSendsTheMenuMessagesInOrder)
{
    Tap(VK_F10);
    Tap(VK_DOWN);  // opens File on its first item
    Tap(VK_DOWN);  // Save
    Tap(VK_RETURN);
    PlatformPumpMessages();

    const std::vector<RECORDED> log = MenuLog();
    struct EXPECTED {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    const std::vector<EXPECTED> want = {
        {WM_SYSCOMMAND, SC_KEYMENU, 0},
        {WM_ENTERMENULOOP, FALSE, 0},
        {WM_INITMENU, reinterpret_cast<WPARAM>(m_bar), 0},
        {WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP | MF_HILITE), reinterpret_cast<LPARAM>(m_bar)},
        {WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_file), MAKELPARAM(0, FALSE)},
        {WM_MENUSELECT, MAKEWPARAM(ID_OPEN, MF_HILITE), reinterpret_cast<LPARAM>(m_file)},
        {WM_MENUSELECT, MAKEWPARAM(ID_SAVE, MF_HILITE), reinterpret_cast<LPARAM>(m_file)},
        {WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(m_file), 0},
        {WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0},
        {WM_EXITMENULOOP, FALSE, 0},
        {WM_COMMAND, ID_SAVE, 0},
    };
    ASSERT_EQ(log.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(log[i].msg, want[i].msg) << "message " << i;
        EXPECT_EQ(log[i].wParam, want[i].wParam) << "message " << i;
        EXPECT_EQ(log[i].lParam, want[i].lParam) << "message " << i;
    }
    EXPECT_EQ(g_cbt, (std::vector<std::pair<int, WPARAM>>{{HCBT_SYSCOMMAND, SC_KEYMENU}}));
    EXPECT_EQ(GetCapture(), nullptr);
}

// Key sequences along the bar and into the popups, and what each chooses.
TEST_F(MenuKeyboardTest, KeysWalkTheBarAndThePopups)
{
    struct CASE {
        const char* name;
        std::function<void()> keys;
        std::vector<std::pair<UINT, WPARAM>> commands;
    };
    const std::vector<CASE> cases = {
        {"Alt alone, Right, Down, Enter", [] { Tap(VK_MENU); Tap(VK_RIGHT); Tap(VK_DOWN); Tap(VK_RETURN); }, {{WM_COMMAND, ID_COPY}}},
        {"F10, Right twice, Down, a mnemonic in the popup", [] { Tap(VK_F10); Tap(VK_RIGHT); Tap(VK_RIGHT); Tap(VK_DOWN); Tap('O'); },
         {{WM_COMMAND, ID_OPTIONS}}},
        {"Alt+T then o", [] { AltLetter('T'); Tap('O'); }, {{WM_COMMAND, ID_OPTIONS}}},
        {"Alt+F, the sub-menu's mnemonic opens it, then its own", [] { AltLetter('F'); Tap('R'); Tap('O'); }, {{WM_COMMAND, ID_ONE}}},
        {"Right on an item with a sub-menu opens it first", [] { AltLetter('F'); Tap(VK_UP); Tap(VK_RIGHT); Tap(VK_RETURN); },
         {{WM_COMMAND, ID_ONE}}},
        {"Right on a plain item moves to the next popup", [] { AltLetter('F'); Tap(VK_RIGHT); Tap(VK_RETURN); }, {{WM_COMMAND, ID_COPY}}},
        {"Left from the first popup wraps through the system menu", [] { AltLetter('E'); Tap(VK_LEFT); Tap(VK_LEFT); Tap('X'); },
         {{WM_SYSCOMMAND, SC_MAXIMIZE}}},
        {"Left from the bar's first item to the system menu", [] { Tap(VK_F10); Tap(VK_LEFT); Tap(VK_DOWN); Tap('N'); },
         {{WM_SYSCOMMAND, SC_MINIMIZE}}},
        {"Right from the last item wraps round", [] { Tap(VK_F10); for (int i = 0; i < 5; ++i) Tap(VK_RIGHT); Tap(VK_RETURN); Tap(VK_RETURN); },
         {{WM_COMMAND, ID_OPEN}}},
        {"Alt+Space opens the system menu", [] { AltLetter(VK_SPACE); Tap('C'); }, {{WM_SYSCOMMAND, SC_CLOSE}}},
        {"a command item on the bar", [] { Tap(VK_F10); Tap('H'); }, {{WM_COMMAND, ID_HELP}}},
        {"Escape closes the popup and keeps the bar", [] { AltLetter('F'); Tap(VK_ESCAPE); Tap(VK_RIGHT); Tap(VK_DOWN); Tap(VK_RETURN); },
         {{WM_COMMAND, ID_COPY}}},
        {"Escape twice leaves", [] { AltLetter('F'); Tap(VK_ESCAPE); Tap(VK_ESCAPE); }, {}},
        {"Alt again leaves", [] { AltLetter('F'); Tap(VK_MENU); }, {}},
        {"F10 again leaves", [] { Tap(VK_F10); Tap(VK_F10); }, {}},
        {"Escape in a sub-menu steps back one level", [] { AltLetter('F'); Tap('R'); Tap(VK_ESCAPE); Tap(VK_UP); Tap(VK_RETURN); },
         {{WM_COMMAND, ID_SAVE}}},
    };
    for (const CASE& c : cases) {
        Log().clear();
        c.keys();
        PlatformPumpMessages();
        EXPECT_EQ(Commands(), c.commands) << c.name;
        EXPECT_EQ(CountOf(m_frame, WM_ENTERMENULOOP), 1) << c.name;
        EXPECT_EQ(CountOf(m_frame, WM_EXITMENULOOP), 1) << c.name;
        EXPECT_EQ(CountOf(m_frame, WM_INITMENUPOPUP), CountOf(m_frame, WM_UNINITMENUPOPUP)) << c.name;
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
    }
}

// The system menu's popups say so: WM_INITMENUPOPUP's high word, the
// MF_SYSMENU flag of WM_MENUSELECT and WM_UNINITMENUPOPUP.
TEST_F(MenuKeyboardTest, SystemMenuNotificationsAreFlagged)
{
    AltLetter(VK_SPACE);
    Tap(VK_ESCAPE);
    Tap(VK_ESCAPE);
    PlatformPumpMessages();
    HMENU sys = GetSystemMenu(m_frame, FALSE);
    bool init = false, select = false, uninit = false;
    for (const RECORDED& r : MenuLog()) {
        if (r.msg == WM_INITMENUPOPUP && r.wParam == reinterpret_cast<WPARAM>(sys))
            init = HIWORD(r.lParam) == TRUE;
        if (r.msg == WM_MENUSELECT && r.lParam == reinterpret_cast<LPARAM>(sys) && LOWORD(r.wParam) == SC_RESTORE)
            select = (HIWORD(r.wParam) & MF_SYSMENU) != 0;
        if (r.msg == WM_UNINITMENUPOPUP && r.wParam == reinterpret_cast<WPARAM>(sys))
            uninit = HIWORD(r.lParam) == MF_SYSMENU;
    }
    EXPECT_TRUE(init);
    EXPECT_TRUE(select);
    EXPECT_TRUE(uninit);
    EXPECT_EQ(Commands(), (std::vector<std::pair<UINT, WPARAM>>{}));
}

// Letters without a mnemonic ask the owner: on the bar (Alt+letter beeps and
// leaves when it answers nothing) and in a popup, where it is the only way
// to an owner-drawn item.
TEST_F(MenuKeyboardTest, LettersWithoutMnemonicAskWmMenuChar)
{
    AltLetter('Z');
    PlatformPumpMessages();
    std::vector<RECORDED> chars;
    for (const RECORDED& r : MenuLog())
        if (r.msg == WM_MENUCHAR)
            chars.push_back(r);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(LOWORD(chars[0].wParam), L'z');
    EXPECT_EQ(HIWORD(chars[0].wParam), 0u) << "the bar is no popup";
    EXPECT_EQ(chars[0].lParam, reinterpret_cast<LPARAM>(m_bar));
    EXPECT_EQ(CountOf(m_frame, WM_INITMENUPOPUP), 0);
    EXPECT_EQ(CountOf(m_frame, WM_EXITMENULOOP), 1);

    struct CASE {
        LRESULT answer;
        std::vector<std::pair<UINT, WPARAM>> commands;
    };
    const std::vector<CASE> cases = {
        {MAKELRESULT(1, MNC_EXECUTE), {{WM_COMMAND, ID_DRAWN}}},
        {MAKELRESULT(1, MNC_SELECT), {{WM_COMMAND, ID_DRAWN}}}, // Enter then chooses the selected row
        {MAKELRESULT(0, MNC_CLOSE), {}},
        {MAKELRESULT(0, MNC_IGNORE), {{WM_COMMAND, ID_COPY}}},  // nothing moved
        {MAKELRESULT(7, MNC_EXECUTE), {{WM_COMMAND, ID_COPY}}}, // no such row
    };
    for (const CASE& c : cases) {
        m_menuChar = c.answer;
        Log().clear();
        AltLetter('E');
        Tap('Q');
        Tap(VK_RETURN); // chooses what is selected, if the menu is still open
        PlatformPumpMessages();
        EXPECT_EQ(Commands(), c.commands) << HIWORD(c.answer);
        bool asked = false;
        for (const RECORDED& r : MenuLog())
            if (r.msg == WM_MENUCHAR)
                asked = LOWORD(r.wParam) == L'q' && HIWORD(r.wParam) == MF_POPUP && r.lParam == reinterpret_cast<LPARAM>(m_edit);
        EXPECT_TRUE(asked) << HIWORD(c.answer);
    }
}

// While a bar item's popup is open, the pointer moving onto another item
// opens that one's popup; with the bar selected and no popup open, a click
// on an item opens it; a click on the open item closes the menu. The open item is drawn pressed, a keyboard-selected
// one raised.
TEST_F(MenuKeyboardTest, PointerSwitchesPopupsAlongTheBar)
{
    const RECT file = BarItemScreen(0), edit = BarItemScreen(1), tools = BarItemScreen(2);
    ASSERT_GT(edit.left, file.left);
    const int my = (file.top + file.bottom) / 2;
    COLORREF pressedTopLeft = 0, raisedTopLeft = 0;
    // Each step runs once the popup before it is open (the pointer's moves
    // would merge if all were queued at once).
    int step = 0;
    Handlers()[m_frame] = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg == WM_INITMENUPOPUP)
            PostMessageW(m_frame, WM_APP, 0, 0);
        if (msg != WM_APP)
            return false;
        switch (step++) {
        case 0: // File is open: onto Edit
            PlatformTestMouseMove((edit.left + edit.right) / 2, my);
            break;
        case 1: // Edit is open: Escape closes it, keeping the bar; a click on Tools opens that
            Tap(VK_ESCAPE);
            PlatformTestClick((tools.left + tools.right) / 2, my);
            break;
        default: // Tools is open and pressed; a click on it closes the menu
            pressedTopLeft = ScreenAt(tools.left, tools.top + 2);
            PlatformTestClick((tools.left + tools.right) / 2, my);
            break;
        }
        r = 0;
        return true;
    };
    PlatformTestClick((file.left + file.right) / 2, my);
    PlatformPumpMessages();
    std::vector<HMENU> opened;
    for (const RECORDED& r : MenuLog())
        if (r.msg == WM_INITMENUPOPUP)
            opened.push_back(reinterpret_cast<HMENU>(r.wParam));
    EXPECT_EQ(opened, (std::vector<HMENU>{m_file, m_edit, m_tools}));
    EXPECT_EQ(CountOf(m_frame, WM_UNINITMENUPOPUP), 3);
    EXPECT_EQ(CountOf(m_frame, WM_ENTERMENULOOP), 1) << "one loop for the whole chain";
    EXPECT_EQ(CountOf(m_frame, WM_INITMENU), 1);
    EXPECT_EQ(Commands(), (std::vector<std::pair<UINT, WPARAM>>{}));
    EXPECT_EQ(pressedTopLeft, GetSysColor(COLOR_BTNSHADOW)) << "the open item is pressed in";

    // Keyboard selection without a popup: raised; leaving repaints it flat.
    Log().clear();
    Handlers()[m_frame] = [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& r) {
        if (msg == WM_MENUSELECT && lParam == reinterpret_cast<LPARAM>(m_bar) && HIWORD(wParam) != 0xFFFF)
            PostMessageW(m_frame, WM_APP + 1, 0, 0);
        if (msg == WM_APP + 1) {
            raisedTopLeft = ScreenAt(file.left, file.top + 2);
            return r = 0, true;
        }
        return false;
    };
    Tap(VK_F10);
    Tap(VK_ESCAPE);
    PlatformPumpMessages();
    EXPECT_EQ(raisedTopLeft, GetSysColor(COLOR_BTNHIGHLIGHT)) << "the selected item is raised";
    EXPECT_EQ(ScreenAt(file.left, file.top + 2), GetSysColor(COLOR_MENUBAR)) << "flat again after the loop";
}

// Shift+F10 is the keyboard's context-menu request, not the menu bar.
TEST_F(MenuKeyboardTest, ShiftF10AsksForTheContextMenu)
{
    PlatformTestKey(VK_SHIFT, true);
    Tap(VK_F10);
    PlatformTestKey(VK_SHIFT, false);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(m_frame, WM_ENTERMENULOOP), 0);
    std::vector<LPARAM> requests;
    for (const RECORDED& r : Log())
        if (r.hwnd == m_frame && r.msg == WM_CONTEXTMENU)
            requests.push_back(r.lParam);
    EXPECT_EQ(requests, std::vector<LPARAM>{MAKELPARAM(-1, -1)});
}

namespace {

// Each row a painter is asked for: its label and whether the mnemonic's
// underline is hidden.
std::vector<std::pair<std::wstring, bool>> g_rows;
SIZE MeasureRow(const wchar_t*, int cch, bool, UINT)
{
    return SIZE{7 * cch, 14};
}
void RecordRow(HDC, const MENU_ITEM_PAINT& item)
{
    g_rows.emplace_back(std::wstring(item.pszLabel, static_cast<size_t>(item.cchLabel)), item.bHidePrefix);
}
const MENU_PAINTER kRecordingPainter{MeasureRow, RecordRow};

} // namespace

// One rule for every menu: underlines hidden when the mouse opened it, shown
// when a key did, and shown from the first key used inside it.
TEST_F(MenuKeyboardTest, MnemonicsShowInMenusOpenedOrRunByKeys)
{
    struct PAINTER_GUARD {
        PAINTER_GUARD() { PlatformSetMenuPainter(&kRecordingPainter); }
        ~PAINTER_GUARD() { PlatformSetMenuPainter(nullptr); }
    } guard;
    // Context menus come from the frame's WM_CONTEXTMENU; system commands go
    // to the default procedure (the icon's click opens the system menu).
    Handlers()[m_frame] = [this](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT& r) {
        if (msg != WM_CONTEXTMENU)
            return false;
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (pt.x == -1 && pt.y == -1)
            pt = POINT{200, 200};
        TrackPopupMenuEx(m_edit, TPM_RETURNCMD, pt.x, pt.y, m_frame, nullptr);
        r = 0;
        return true;
    };
    RECT wr{};
    GetWindowRect(m_frame, &wr);
    POINT icon{-1, -1};
    for (int y = wr.top; y < wr.top + 40 && icon.x < 0; ++y)
        for (int x = wr.left; x < wr.left + 40 && icon.x < 0; ++x)
            if (SendMessageW(m_frame, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTSYSMENU)
                icon = POINT{x + 2, y + 2};
    ASSERT_GE(icon.x, 0);
    const RECT file = BarItemScreen(0);
    const POINT inClient{(wr.left + wr.right) / 2, (wr.top + wr.bottom) / 2};

    struct CASE {
        const char* name;
        std::function<void()> open; // queued input that opens the menu
        const wchar_t* label;       // a row of that menu
        bool bHiddenAtFirst;
    };
    const std::vector<CASE> cases = {
        {"context menu by a right click", [&] { PlatformTestClick(inClient.x, inClient.y, BackendButton::Right); }, L"&Copy", true},
        {"context menu by Shift+F10",
         [] {
             PlatformTestKey(VK_SHIFT, true);
             Tap(VK_F10);
             PlatformTestKey(VK_SHIFT, false);
         },
         L"&Copy", false},
        {"system menu by a click on the icon", [&] { PlatformTestClick(icon.x, icon.y); }, L"&Restore", true},
        {"system menu by Alt+Space", [] { AltLetter(VK_SPACE); }, L"&Restore", false},
        {"menu bar by a click", [&] { PlatformTestClick((file.left + file.right) / 2, (file.top + file.bottom) / 2); }, L"&Open", true},
        {"menu bar by Alt+F", [] { AltLetter('F'); }, L"&Open", false},
    };
    for (const CASE& c : cases) {
        g_rows.clear();
        c.open();
        Tap(VK_ESCAPE); // a key in the menu: the underlines show before it closes
        Tap(VK_ESCAPE);
        Tap(VK_ESCAPE);
        PlatformPumpMessages();
        std::vector<bool> hidden;
        for (const auto& [label, bHidden] : g_rows)
            if (label == c.label)
                hidden.push_back(bHidden);
        ASSERT_FALSE(hidden.empty()) << c.name;
        EXPECT_EQ(hidden.front(), c.bHiddenAtFirst) << c.name;
        EXPECT_FALSE(hidden.back()) << c.name << ": after a key";
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
    }
}

// The Alt rule as a frame reads it on WM_SYSKEYUP, before DefWindowProc:
// Alt or F10 released with no other key or mouse press in between.
TEST_F(WindowTest, MenuKeyReleasedAloneIsReadableOnKeyUp)
{
    HWND wnd = Top(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    std::vector<std::pair<WPARAM, BOOL>> ups;
    Handlers()[wnd] = [&ups](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT& r) {
        if (msg == WM_SYSKEYUP || msg == WM_KEYUP) {
            ups.emplace_back(wParam, PlatformIsKeyReleasedAlone(static_cast<UINT>(wParam)));
            return false;
        }
        if (msg == WM_SYSCOMMAND) { // no menu loop here
            r = 0;
            return true;
        }
        return false;
    };
    SetFocus(wnd);
    struct {
        std::vector<UINT> down;
        UINT vkUp;
        BOOL bAlone;
        bool bClick = false; // a click while the keys are held
    } cases[] = {
        {{VK_MENU}, VK_MENU, TRUE},
        {{VK_MENU, VK_DOWN}, VK_MENU, FALSE},
        {{VK_F10}, VK_F10, TRUE},
        {{VK_F10, 'A'}, VK_F10, FALSE},
        {{VK_MENU}, VK_MENU, FALSE, true},
    };
    for (const auto& c : cases) {
        ups.clear();
        for (UINT vk : c.down)
            PlatformTestKey(vk, true);
        if (c.bClick)
            PlatformTestClick(250, 200);
        for (auto it = c.down.rbegin(); it != c.down.rend(); ++it)
            PlatformTestKey(*it, false);
        PlatformPumpMessages();
        auto found = std::find_if(ups.begin(), ups.end(), [&](const auto& u) { return u.first == c.vkUp; });
        ASSERT_NE(found, ups.end()) << c.vkUp;
        EXPECT_EQ(found->second, c.bAlone) << c.vkUp << " after " << c.down.size() << " keys"
                                           << (c.bClick ? " and a click" : "");
    }
    Destroy(wnd);
}
