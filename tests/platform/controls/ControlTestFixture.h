// Shared fixture of the control tests: a parent window that records the
// notifications and colour requests its controls send, the manual clock,
// mouse and keyboard helpers at client coordinates, and a check that each
// test leaves no window behind.
#pragma once

#include "ControlDefs.h"
#include "GlobalMemory.h"
#include "WindowSystem.h"
#include "WinGdi.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Puts real child controls under a parent window, feeds them injected input and lets a test ask
// what the parent heard or what was painted. ParentProc adds a NOTE to one shared list, and
// CodesFrom and CountCode filter that list by sender and message. The input helpers turn client
// coordinates into screen ones, inject the event and then pump, so its messages are dispatched
// before the helper returns. The note list and the parent hook outlive a single test, so SetUp and
// TearDown both reset them.
struct NOTE {
    // Null for the owner-draw messages, whose lParam carries a structure instead of the sender;
    // look those up with a null handle.
    HWND from;
    UINT msg; // WM_COMMAND, WM_CTLCOLOR..., WM_DRAWITEM, WM_HSCROLL ...
    // Zero for colour requests, and the control id from wParam for owner-draw messages.
    int code; // notification code or scroll request
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<NOTE>& Notes()
{
    static std::vector<NOTE> notes;
    return notes;
}
// Lets a test answer a parent message itself (owner draw, colours).
inline std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)>& ParentHook()
{
    static std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> hook;
    return hook;
}

inline LRESULT ParentProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = 0;
    // The hook sees a message before it is noted. When it returns true, r is the answer and no
    // NOTE is added; when it returns false, r is dropped and the normal handling runs.
    if (ParentHook() && ParentHook()(msg, wParam, lParam, r))
        return r;
    switch (msg) {
    case WM_COMMAND:
        Notes().push_back(NOTE{reinterpret_cast<HWND>(lParam), msg, HIWORD(wParam), wParam, lParam});
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
        Notes().push_back(NOTE{reinterpret_cast<HWND>(lParam), msg, 0, wParam, lParam});
        // Noted but not answered here: DefWindowProcW must still return the default brush, which a
        // plain 0 would deny the control.
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        Notes().push_back(NOTE{reinterpret_cast<HWND>(lParam), msg, LOWORD(wParam), wParam, lParam});
        return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
        Notes().push_back(NOTE{nullptr, msg, static_cast<int>(wParam), wParam, lParam});
        break;
    default:
        break;
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

class ControlTest : public ::testing::Test {
protected:
    // The popup has no frame, so its client origin equals its window position: a child made at
    // 10,10 starts at screen 110,110.
    static constexpr int kX = 100, kY = 100; // the parent's client origin on the screen

    void SetUp() override
    {
        // Window classes last for the whole process while SetUp runs for each test, and
        // registering a name twice fails. The flag is set last, so a failed attempt is tried again
        // by the next test.
        static bool registered = false;
        if (!registered) {
            ASSERT_TRUE(PlatformRegisterStandardControls());
            ASSERT_TRUE(PlatformRegisterStandardControls()); // idempotent
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = ParentProc;
            // A class brush may be a system colour index plus one; the added one keeps index 0
            // apart from a null brush.
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
            wc.lpszClassName = L"ControlTestParent";
            ASSERT_NE(RegisterClassExW(&wc), 0);
            registered = true;
        }
        PlatformSetManualClock(true);
        // The jump separates this test's first click from the last one of the test before, which
        // could otherwise pair up as a double click.
        PlatformAdvanceClock(10000);
        // Outside the parent, which covers 100..500 by 100..400, so no control starts out under
        // the mouse.
        PlatformTestMouseMove(1900, 1070);
        m_parent = CreateWindowExW(0, L"ControlTestParent", L"parent", WS_POPUP | WS_VISIBLE, kX, kY, 400, 300, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_parent);
        PlatformPumpMessages();
        // Cleared only after the pump, so notes caused by creating the parent are gone too.
        Notes().clear();
        ParentHook() = nullptr;
    }

    void TearDown() override
    {
        // Goes first: the test body has returned, so a hook that captured its locals by reference
        // must not run for messages sent during destruction.
        ParentHook() = nullptr;
        // A negative key state means the key is down. A test that stopped early could otherwise
        // leave Shift held for the next one.
        for (UINT vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (GetKeyState(static_cast<int>(vk)) < 0)
                PlatformTestKey(vk, false);
        if (GetCapture())
            ReleaseCapture();
        DestroyWindow(m_parent);
        PlatformPumpMessages();
        EXPECT_EQ(PlatformCheckWindowTree(), "");
        // The parent has already taken its children with it, so whatever is still counted here was
        // created outside it and never destroyed.
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        MSG m;
        // Messages left in the queue are removed without being dispatched, so the next test starts
        // with an empty one.
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
        Notes().clear();
    }

    HWND Make(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int cx, int cy, int id = 100, DWORD ex = 0)
    {
        HWND h = CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        // EXPECT, because a fatal ASSERT cannot be used in a function that returns a value; after
        // a failure the caller gets the null handle.
        EXPECT_TRUE(h);
        PlatformPumpMessages();
        return h;
    }

    static POINT ToScreen(HWND h, int x, int y)
    {
        POINT pt{x, y};
        ClientToScreen(h, &pt);
        return pt;
    }
    static void Click(HWND h, int x, int y)
    {
        const POINT pt = ToScreen(h, x, y);
        PlatformTestClick(pt.x, pt.y);
        PlatformPumpMessages();
    }
    static void Down(HWND h, int x, int y)
    {
        const POINT pt = ToScreen(h, x, y);
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        PlatformPumpMessages();
    }
    static void Move(HWND h, int x, int y)
    {
        const POINT pt = ToScreen(h, x, y);
        PlatformTestMouseMove(pt.x, pt.y);
        PlatformPumpMessages();
    }
    static void Up(HWND h, int x, int y)
    {
        const POINT pt = ToScreen(h, x, y);
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        PlatformPumpMessages();
    }
    static void Type(const std::wstring& text)
    {
        for (wchar_t c : text) {
            const bool upper = (c >= L'A' && c <= L'Z');
            UINT vk = 0;
            // Virtual keys of letters are the upper-case codes, so 'h' and 'H' both give 'H' and
            // only the held Shift tells them apart.
            if (c >= L'a' && c <= L'z')
                vk = static_cast<UINT>(c - L'a' + 'A');
            else if (upper)
                vk = static_cast<UINT>(c);
            else if (c >= L'0' && c <= L'9')
                vk = static_cast<UINT>(c);
            else if (c == L' ')
                vk = VK_SPACE;
            else if (c == L'\r')
                vk = VK_RETURN;
            else if (c == L'.')
                vk = VK_OEM_PERIOD;
            // A failure here leaves Type only; the calling test carries on.
            ASSERT_NE(vk, 0u) << "no key for " << static_cast<int>(c);
            if (upper)
                PlatformTestKey(VK_SHIFT, true);
            PlatformTestTypeKey(vk);
            if (upper)
                PlatformTestKey(VK_SHIFT, false);
        }
        PlatformPumpMessages();
    }
    // A key with modifiers held, e.g. Key(VK_LEFT, {VK_CONTROL, VK_SHIFT}).
    static void Key(UINT vk, std::initializer_list<UINT> mods = {})
    {
        for (UINT m : mods)
            PlatformTestKey(m, true);
        PlatformTestTypeKey(vk);
        for (UINT m : mods)
            PlatformTestKey(m, false);
        PlatformPumpMessages();
    }
    static std::wstring Text(HWND h)
    {
        std::wstring s(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
        // The buffer has one extra place for the terminator, and the returned length trims it off:
        // "Hi" needs three places and is cut back to two.
        s.resize(static_cast<size_t>(GetWindowTextW(h, s.data(), static_cast<int>(s.size()))));
        return s;
    }
    static std::vector<int> CodesFrom(HWND h, UINT msg = WM_COMMAND)
    {
        std::vector<int> out;
        for (const NOTE& n : Notes())
            if (n.from == h && n.msg == msg)
                out.push_back(n.code);
        return out;
    }
    static int CountCode(HWND h, int code, UINT msg = WM_COMMAND)
    {
        int k = 0;
        for (const NOTE& n : Notes())
            if (n.from == h && n.msg == msg && n.code == code)
                ++k;
        return k;
    }

    static std::wstring ClipboardText()
    {
        std::wstring s;
        if (!OpenClipboard(nullptr))
            return s;
        if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
                // Copied while the clipboard is open, since the handle belongs to the clipboard
                // and not to the caller.
                s = p;
                GlobalUnlock(h);
            }
        }
        CloseClipboard();
        return s;
    }
    static void SetClipboardText(const std::wstring& s)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        // The clipboard requires movable memory and owns the block once SetClipboardData succeeds,
        // so it is not freed here.
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (s.size() + 1) * sizeof(wchar_t));
        auto* p = static_cast<wchar_t*>(GlobalLock(mem));
        s.copy(p, s.size());
        p[s.size()] = 0;
        GlobalUnlock(mem);
        SetClipboardData(CF_UNICODETEXT, mem);
        CloseClipboard();
    }

    // Pixels after painting, in window coordinates (a border included).
    static COLORREF Pixel(HWND h, int x, int y)
    {
        UpdateWindow(h);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(h, img));
        if (x < 0 || y < 0 || x >= img.Width() || y >= img.Height())
            return CLR_INVALID;
        const DWORD p = img.Row(y)[x];
        // The capture keeps red in bits 16 to 23 while a COLORREF keeps it in the low byte:
        // 0xFF0000 becomes 0x0000FF.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    static int CountColor(HWND h, RECT area, COLORREF c)
    {
        UpdateWindow(h);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(h, img));
        int n = 0;
        // The area is clipped to the image, and its right and bottom edges are excluded.
        for (int y = std::max<int>(0, area.top); y < std::min<int>(img.Height(), area.bottom); ++y)
            for (int x = std::max<int>(0, area.left); x < std::min<int>(img.Width(), area.right); ++x) {
                const DWORD p = img.Row(y)[x];
                n += RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) == c;
            }
        return n;
    }
    // Pixels darker than mid-grey (text, carets, lines) in an area.
    static int CountDark(HWND h, RECT area)
    {
        UpdateWindow(h);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(h, img));
        int n = 0;
        for (int y = std::max<int>(0, area.top); y < std::min<int>(img.Height(), area.bottom); ++y)
            for (int x = std::max<int>(0, area.left); x < std::min<int>(img.Width(), area.right); ++x) {
                const DWORD p = img.Row(y)[x];
                // The limit is 384 for the three channels together, so grey 128,128,128 is not
                // dark but pure blue, with a sum of 255, is.
                n += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 0x80;
            }
        return n;
    }
    // A bitmap of one colour; the caller deletes it.
    static HBITMAP SolidBitmap(int cx, int cy, COLORREF c)
    {
        HDC screen = GetDC(nullptr);
        // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would
        // yield another one.
        HBITMAP bmp = CreateCompatibleBitmap(screen, cx, cy);
        HDC mem = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(mem, bmp);
        RECT all{0, 0, cx, cy};
        HBRUSH brush = CreateSolidBrush(c);
        FillRect(mem, &all, brush);
        // The bitmap must leave the DC before the caller can select it into another.
        SelectObject(mem, old);
        DeleteObject(brush);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
        return bmp;
    }

    HWND m_parent = nullptr;
};
