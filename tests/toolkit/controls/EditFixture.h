// Shared by the edit, masked-edit and IP-address tests: the toolkit started
// on the headless back end with the standard controls, a class-library
// parent window that records what its children tell it (and so reflects
// their notifications back to them), clipboard and key helpers.
#pragma once

#include "../../support/VizoVmFixture.h"

#include "ControlDefs.h"
#include "DC.h"
#include "GlobalMemory.h"
#include "VizoRegisteredMessages.h"
#include "WindowPixels.h"
#include "Wnd.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// A message as the parent got it, with raw parameters: for WM_COMMAND the low word of wParam is
// the control's ID, the high word the notification code and lParam the sender's window.
struct EDIT_NOTE {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Notes each command and notification before the base class handles it. A lParam that pointed at a
// WM_NOTIFY header is only good during the call, so tests must not follow it later.
class CEditTestParent : public CWnd {
public:
    std::vector<EDIT_NOTE> m_notes;
    // Answers the suggestion request of an edit, when set.
    std::function<void(CStringList&)> m_suggest;
    int m_nSuggestAsks = 0;

    // Compares the high word of wParam, where WM_COMMAND carries its code. WM_NOTIFY keeps its
    // code in the header behind lParam, so this does not count those by code.
    int Count(UINT msg, WORD code) const
    {
        int n = 0;
        for (const EDIT_NOTE& e : m_notes)
            n += e.msg == msg && HIWORD(e.wParam) == code;
        return n;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND || message == WM_NOTIFY)
            m_notes.push_back({message, wParam, lParam});
        // The request ends here with 0 and never reaches the base class. It is counted even when
        // no callback is set; a callback fills the sender's list in place through lParam.
        if (message == VIZOMSG_DOVO_EDIT_ON_FILL_AUTOCOMPLETE_LIST) {
            ++m_nSuggestAsks;
            if (m_suggest)
                m_suggest(*reinterpret_cast<CStringList*>(lParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class EditTest : public VizoVmTest {
protected:
    void SetUp() override
    {
        VizoVmTest::SetUp();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        PlatformAdvanceClock(10000);
        // Parks the pointer far outside the parent, which covers 100..520 by 100..400, so no
        // control starts out hovered.
        PlatformTestMouseMove(1900, 1070);
        const LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1)));
        ASSERT_TRUE(m_parent.CreateEx(0, cls, L"parent", WS_POPUP | WS_VISIBLE, 100, 100, 420, 300, nullptr, nullptr));
        PlatformPumpMessages();
        // Taken last, so that beeps during start-up do not count as the test's own.
        m_beeps = Beeps();
    }

    void TearDown() override
    {
        // A test that stopped halfway may leave a modifier down or the mouse captured, which would
        // leak into the next test. A negative key state means down.
        for (UINT vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (::GetKeyState(static_cast<int>(vk)) < 0)
                PlatformTestKey(vk, false);
        if (::GetCapture())
            ::ReleaseCapture();
        if (m_parent.GetSafeHwnd())
            m_parent.DestroyWindow();
        PlatformPumpMessages();
        VizoVmTest::TearDown();
    }

    static int Beeps() { return PlatformGetHeadlessBackend()->GetBeepCount(); }
    // Beeps since the previous call; each call moves the baseline, so a call with its result
    // ignored resets the count.
    int NewBeeps()
    {
        const int n = Beeps() - m_beeps;
        m_beeps = Beeps();
        return n;
    }

    static void Type(const std::wstring& text)
    {
        for (wchar_t c : text) {
            UINT vk = 0;
            const bool upper = c >= L'A' && c <= L'Z';
            // Letter keys use the capital's code: 'c' gives 2 + 'A' = 'C'. Capitals send the same
            // key with Shift held.
            if (c >= L'a' && c <= L'z')
                vk = static_cast<UINT>(c - L'a' + 'A');
            else if (upper || (c >= L'0' && c <= L'9'))
                vk = static_cast<UINT>(c);
            else if (c == L' ')
                vk = VK_SPACE;
            else if (c == L'.')
                vk = VK_OEM_PERIOD;
            if (vk) {
                if (upper)
                    PlatformTestKey(VK_SHIFT, true);
                PlatformTestTypeKey(vk);
                if (upper)
                    PlatformTestKey(VK_SHIFT, false);
            } else {
                // No plain key gives it: the character as the keyboard would deliver it.
                ::PostMessageW(::GetFocus(), WM_CHAR, static_cast<WPARAM>(c), 1);
            }
            // Pumped per character, so the edit has dealt with one before the next arrives.
            PlatformPumpMessages();
        }
    }
    static void Key(UINT vk, std::initializer_list<UINT> mods = {})
    {
        for (UINT m : mods)
            PlatformTestKey(m, true);
        PlatformTestTypeKey(vk);
        for (UINT m : mods)
            PlatformTestKey(m, false);
        PlatformPumpMessages();
    }
    static std::wstring WindowText(HWND h)
    {
        // One extra place for the terminating NUL; the resize to the copied length drops it again.
        std::wstring s(static_cast<size_t>(::GetWindowTextLengthW(h)) + 1, L'\0');
        s.resize(static_cast<size_t>(::GetWindowTextW(h, s.data(), static_cast<int>(s.size()))));
        return s;
    }
    static void PutOnClipboard(const std::wstring& text)
    {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        // Sized in bytes with room for the NUL. After SetClipboardData succeeds the system owns
        // the block, so it is not freed here.
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        auto* p = static_cast<wchar_t*>(::GlobalLock(h));
        // Copied by length, so a NUL inside the text reaches the clipboard too.
        std::memcpy(p, text.data(), text.size() * sizeof(wchar_t));
        p[text.size()] = 0;
        ::GlobalUnlock(h);
        ::SetClipboardData(CF_UNICODETEXT, h);
        ::CloseClipboard();
    }
    // Pixels of exactly one colour in the window's picture.
    static int CountColor(HWND h, COLORREF c)
    {
        ::UpdateWindow(h);
        // An exact match leaves out the blended pixels at the edges of glyphs.
        return CountPixels(h, [&](int r, int g, int b) { return RGB(r, g, b) == c; });
    }

    CEditTestParent m_parent;
    int m_beeps = 0;
};
