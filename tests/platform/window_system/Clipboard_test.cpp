// The clipboard when another program copies: our formats go, the owner is
// told, and a paste gives the other program's text.
#include "WindowTestFixture.h"

#include "GlobalMemory.h"

#include <cstring>

namespace {

HGLOBAL TextBlock(const std::wstring& text)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(h), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(h);
    return h;
}

std::wstring PastedText()
{
    std::wstring out;
    if (!OpenClipboard(nullptr))
        return L"<not opened>";
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        out = static_cast<const wchar_t*>(GlobalLock(h));
        GlobalUnlock(h);
    } else {
        out = L"<none>";
    }
    CloseClipboard();
    return out;
}

} // namespace

using ClipboardTest = WindowTest;

TEST_F(ClipboardTest, AnotherProgramCopyingDropsOurFormats)
{
    HWND owner = Top(10, 10, 200, 100, WS_POPUP | WS_VISIBLE);
    const UINT privateFormat = RegisterClipboardFormatW(L"LumbrTestRows");
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, TextBlock(L"ours")));
    ASSERT_TRUE(SetClipboardData(privateFormat, TextBlock(L"rows")));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardOwner(), owner);
    EXPECT_EQ(PastedText(), L"ours");
    Log().clear();

    PlatformGetHeadlessBackend()->TakeClipboardFromOtherProgram(L"theirs");
    PlatformPumpMessages();

    EXPECT_EQ(CountOf(owner, WM_DESTROYCLIPBOARD), 1);
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(privateFormat));
    EXPECT_EQ(PastedText(), L"theirs");

    // A second loss with nothing of ours on the clipboard tells nobody.
    PlatformGetHeadlessBackend()->TakeClipboardFromOtherProgram(L"", false);
    PlatformPumpMessages();
    EXPECT_EQ(CountOf(owner, WM_DESTROYCLIPBOARD), 1);
    EXPECT_EQ(PastedText(), L"<none>");
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));

    // Copying again makes us the owner once more.
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, TextBlock(L"again")));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardOwner(), owner);
    EXPECT_EQ(PastedText(), L"again");
    DestroyWindow(owner);
}
