// The clipboard when another program copies: our formats go, the owner is
// told, and a paste gives the other program's text.
#include "WindowTestFixture.h"

#include "GlobalMemory.h"

#include <cstring>

namespace {

// Builds a movable block holding the text and its terminating null, which CF_UNICODETEXT readers
// rely on because the format carries no length. L"ours" therefore takes 5 * sizeof(wchar_t) bytes.
// The tests pass the block to SetClipboardData, which owns it once it succeeds, so no test frees
// it.
HGLOBAL TextBlock(const std::wstring& text)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(h), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(h);
    return h;
}

// Separate markers tell a clipboard that could not be opened and a missing text format apart from
// text that is merely empty. The text is copied before the unlock and the close, because the
// handle still belongs to the clipboard and must not be used afterwards or freed.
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
    // Emptying makes the window that opened the clipboard its owner, so this has to come between
    // OpenClipboard and the first SetClipboardData.
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, TextBlock(L"ours")));
    ASSERT_TRUE(SetClipboardData(privateFormat, TextBlock(L"rows")));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardOwner(), owner);
    EXPECT_EQ(PastedText(), L"ours");
    // Dropping the messages of our own copy lets the count below cover nothing but the loss.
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
    // The log has not been cleared since the first loss, so a count of 1 is still that first
    // message.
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

namespace {

// Copies exactly the given bytes and adds no terminator, so a caller whose format needs one
// appends it itself. Zeros inside the data survive.
HGLOBAL ByteBlock(const std::string& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

// The length comes from GlobalSize and not from a null, so data with zeros in it comes back whole.
// A failed open and a missing format both give an empty string, which callers must rule out before
// parsing.
std::string PastedBytes(UINT format)
{
    std::string out;
    if (!OpenClipboard(nullptr))
        return out;
    if (HANDLE h = GetClipboardData(format)) {
        out.assign(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
}

// The offsets count bytes from the start of the string: the five header lines take 13 + 14 + 12 +
// 18 + 16 = 73, and the 8 bytes of markup end at 81. Changing the header or the markup means
// recounting them.
const char kHtmlFormat[] = "Version:0.9\r\nStartHTML:73\r\nEndHTML:81\r\nStartFragment:73\r\nEndFragment:81\r\n<b>x</b>";

} // namespace

TEST_F(ClipboardTest, RegisteredFormatsAreOfferedToOtherProgramsByName)
{
    HWND owner = Top(10, 10, 200, 100, WS_POPUP | WS_VISIBLE);
    const UINT html = RegisterClipboardFormatW(L"HTML Format"), rows = RegisterClipboardFormatW(L"LumbrTestRows");
    CHeadlessBackend* backend = PlatformGetHeadlessBackend();
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(SetClipboardData(html, ByteBlock(std::string(kHtmlFormat) + '\0')));
    ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, TextBlock(L"text")));
    // The explicit length of 3 is needed because the literal has a zero in the middle, where a
    // plain conversion would stop.
    ASSERT_TRUE(SetClipboardData(rows, ByteBlock(std::string("\x01\x00\x02", 3))));
    CloseClipboard();
    const auto list = backend->GetOfferedClipboardFormats();
    const std::map<std::string, std::string> offered(list.begin(), list.end());
    // Three formats were set, but the plain text is not part of this list.
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered.at("text/html"), "<b>x</b>") << "without the header";
    EXPECT_EQ(offered.at("LumbrTestRows"), std::string("\x01\x00\x02", 3));
    EXPECT_EQ(GetClipboardOwner(), owner);

    // A new copy withdraws what the last one offered.
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, TextBlock(L"only text")));
    CloseClipboard();
    EXPECT_TRUE(backend->GetOfferedClipboardFormats().empty());
    DestroyWindow(owner);
}

TEST_F(ClipboardTest, AnotherProgramsFormatsReadUnderOurNames)
{
    const UINT html = RegisterClipboardFormatW(L"HTML Format"), rows = RegisterClipboardFormatW(L"LumbrTestRows");
    PlatformGetHeadlessBackend()->TakeClipboardFormatsFromOtherProgram(
        {{"text/html", "<table>\xc3\xa9</table>"}, {"LumbrTestRows", std::string("\0\x01", 2)}});
    PlatformPumpMessages();
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_TRUE(IsClipboardFormatAvailable(html));
    EXPECT_TRUE(IsClipboardFormatAvailable(rows));
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormatW(L"LumbrTestOther")));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    // The data starts with a zero byte, so a copy that stopped at a null would come back empty.
    EXPECT_EQ(PastedBytes(rows), std::string("\0\x01", 2));

    // "HTML Format" gets a header whose offsets find the document.
    const std::string data = PastedBytes(html);
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data.back(), '\0');
    // 10 and 8 are the lengths of the labels "StartHTML:" and "EndHTML:", and std::stoul stops at
    // the line end after the digits. The accented letter is two bytes in UTF-8, so offsets counted
    // in characters would cut the document short.
    const size_t start = std::stoul(data.substr(data.find("StartHTML:") + 10));
    const size_t end = std::stoul(data.substr(data.find("EndHTML:") + 8));
    EXPECT_EQ(data.substr(start, end - start), "<table>\xc3\xa9</table>");
    EXPECT_EQ(end, data.size() - 1);
}
