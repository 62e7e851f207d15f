// CWnd::GetWindowText: controls read their text at every paint.
#include "AfxWinTestFixture.h"

#include <string>

namespace {

// A window that counts the text messages it answers, its text as
// DefWindowProc keeps it.
struct TextCounter {
    static inline int gets = 0, lengths = 0;
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        gets += msg == WM_GETTEXT;
        lengths += msg == WM_GETTEXTLENGTH;
        return ::DefWindowProcW(h, msg, wParam, lParam);
    }
};

std::wstring TextOf(HWND h)
{
    CWnd wnd;
    wnd.m_hWnd = h;
    CString s;
    wnd.GetWindowText(s);
    wnd.m_hWnd = nullptr;
    return std::wstring(s.GetString());
}

} // namespace

// Short texts come in one WM_GETTEXT; texts at or past the buffer's length
// come whole, however long; no window, no text.
TEST(WndText, InOneMessageWhenShortAndWholeWhenLong)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = TextCounter::Proc;
    wc.lpszClassName = L"WndTextCounter";
    static const bool registered = ::RegisterClassW(&wc) != 0;
    ASSERT_TRUE(registered);
    HWND w = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    for (const size_t n : {size_t{0}, size_t{1}, size_t{12}, size_t{254}, size_t{255}, size_t{256}, size_t{1000}}) {
        SCOPED_TRACE(n);
        std::wstring text;
        for (size_t i = 0; i < n; ++i)
            text += static_cast<wchar_t>(L'a' + i % 26);
        ASSERT_TRUE(::SetWindowTextW(w, text.c_str()));
        TextCounter::gets = TextCounter::lengths = 0;
        EXPECT_EQ(TextOf(w), text);
        if (n < 255) {
            EXPECT_EQ(TextCounter::gets, 1);
            EXPECT_EQ(TextCounter::lengths, 0);
        }
    }
    ::DestroyWindow(w);
    EXPECT_TRUE(TextOf(w).empty());
    EXPECT_TRUE(TextOf(nullptr).empty());
}
