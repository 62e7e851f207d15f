#include "TextUtils.h"

#include "MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(Format, PositionalArgumentsOfEveryKind)
{
    EXPECT_EQ(Format("[{0}][{1}]", "db", std::string("error")), "[db][error]");
    EXPECT_EQ(Format("select * from email_list where 1 {0} limit {1},{2}", std::string(" and tag='a'"), 40, 20u),
              "select * from email_list where 1  and tag='a' limit 40,20");
    EXPECT_EQ(Format("{1}{0}{1}", -7, "x"), "x-7x");
    EXPECT_EQ(Format("{0}", static_cast<unsigned long long>(18446744073709551615ull)), "18446744073709551615");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    const std::string withZero("a\0b", 3);
    EXPECT_EQ(Format("{0}", withZero), withZero);
}

TEST(Format, MalformedTemplateThrowsFormatError)
{
    EXPECT_THROW(Format("{0} {1}", 1), std::runtime_error);
    EXPECT_THROW(Format("{0", 1), std::runtime_error);
}

TEST(TextUtils, IntegerText)
{
    for (int v : {0, -1, 42, 2147483647, -2147483647 - 1}) {
        EXPECT_EQ(IntToString(v), std::to_string(v));
        EXPECT_EQ(IntToStringC(v), std::to_string(v));
    }
}

TEST(TextUtils, EscapeAndReplace)
{
    EXPECT_EQ(EscapeSqlText("O'Brien's"), "O''Brien''s");
    EXPECT_EQ(EscapeSqlText("plain"), "plain");
    std::string t = "aXa";
    EXPECT_EQ(ReplaceAll("a", "aa", t), "aaXaa"); // replacement holding the pattern does not loop
    std::string e;
    EXPECT_EQ(ReplaceAll("a", "b", e), "");
    t = "abc";
    EXPECT_EQ(ReplaceAll("", "b", t), "abc");
}

TEST(TextUtils, SplitKeepsOnlyTheLastEmptyPiece)
{
    struct Case {
        std::string delimiter, text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {",", "gmail,google", {"gmail", "google"}},
        {",", "", {}},
        {",", "a,,b", {"a", "b"}},
        {",", ",a", {"a"}},
        {",", "a,", {"a", ""}},
        {"", "a,b", {"a,b"}},
        {"::", "x::y::::z", {"x", "y", "z"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> out{"stale"};
        Split(c.delimiter, c.text, out);
        EXPECT_EQ(out, c.pieces) << c.text;
    }
    EXPECT_EQ(FindText("hello world", "o w"), 4u);
    EXPECT_EQ(FindText("hello", "z"), std::string::npos);
}

TEST(TextUtils, ConversionsReplaceBadInputInsteadOfThrowing)
{
    std::wstring w = L"kept";
    Utf8ToWide(nullptr, w);
    Utf8ToWide("", w);
    EXPECT_EQ(w, L"kept");
    Utf8ToWide("caf\xC3\xA9 \xF0\x9F\x98\x80", w);
    EXPECT_EQ(w, L"caf\u00E9 \U0001F600");
    EXPECT_EQ(Utf8ToWideString("a\xFF" "b\xE2\x82"), L"a\uFFFDb\uFFFD");

    std::string s;
    WideToUtf8(L"\u00E9\u20AC", s);
    EXPECT_EQ(s, "\xC3\xA9\xE2\x82\xAC");
    const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD800), 0};
    WideToUtf8(lone, s);
    EXPECT_EQ(s, "a\xEF\xBF\xBD");

    WideToAnsi(L"\u00E9\u20AC\u4E2D", s);
    EXPECT_EQ(s, "\xE9\x80?");
    Utf8ToAnsi("caf\xC3\xA9", s);
    EXPECT_EQ(s, "caf\xE9");

    EXPECT_TRUE(AnsiToUtf8("caf\xE9\0tail", 9, s));
    EXPECT_EQ(s, "caf\xC3\xA9"); // up to the first zero
    EXPECT_FALSE(AnsiToUtf8("abc", 0, s));
    EXPECT_FALSE(AnsiToUtf8(nullptr, 3, s));
}

TEST(TextUtils, EncodeUtf8CodePointFollowsRfc2279)
{
    struct Case {
        std::uint32_t cp;
        std::string bytes;
    };
    const Case cases[] = {
        {0x41, ""},
        {0xE9, "\xC3\xA9"},
        {0xD800, "\xED\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x200000, "\xF8\x88\x80\x80\x80"},
        {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
    };
    for (const auto& c : cases) {
        char out[6];
        const int n = EncodeUtf8CodePoint(c.cp, out);
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), c.bytes) << std::hex << c.cp;
    }
}

class ReadTextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("readtext-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        m_previous = PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR, UINT type) {
            m_boxes.emplace_back(text);
            m_types.push_back(type);
            return IDOK;
        });
    }
    void TearDown() override
    {
        PlatformSetMessageBoxHandler(m_previous);
        fs::remove_all(m_dir);
    }
    std::wstring Write(const std::string& name, const std::string& bytes)
    {
        const fs::path p = m_dir / name;
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p.wstring();
    }
    static std::string Utf16(const std::u16string& s, bool bigEndian)
    {
        std::string out;
        for (char16_t c : s) {
            const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
            out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
        }
        return out;
    }

    fs::path m_dir;
    MessageBoxHandler m_previous;
    std::vector<std::wstring> m_boxes;
    std::vector<UINT> m_types;
};

TEST_F(ReadTextFileTest, DecodesByMark)
{
    const std::u16string text = u"Jo\u00E9 <jo@x.com>\U0001F600";
    const std::string utf8 = "Jo\xC3\xA9 <jo@x.com>\xF0\x9F\x98\x80";
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"utf8 mark", "\xEF\xBB\xBF" + utf8, utf8},
        {"utf16le mark", "\xFF\xFE" + Utf16(text, false), utf8},
        {"utf16be mark", "\xFE\xFF" + Utf16(text, true), utf8},
        {"utf16le no mark", Utf16(u"list: ann@y.org, bob@z.net", false), "list: ann@y.org, bob@z.net"},
        {"utf16be no mark", Utf16(u"list: ann@y.org, bob@z.net", true), "list: ann@y.org, bob@z.net"},
        {"lone surrogates", "\xFF\xFE" + Utf16(u"a\xD800" u"b\xDC00", false), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
        {"ansi", "caf\xE9 \x80 a@b.com", "caf\xC3\xA9 \xE2\x82\xAC a@b.com"},
        {"zero bytes keep what follows", std::string("\x01\x00\x02junk\x00 ann@y.org", 18),
         std::string("\x01\x00\x02junk\x00 ann@y.org", 18)},
        {"two bytes", "ab", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        std::string out = "stale";
        EXPECT_TRUE(ReadTextFile(Write("f.txt", c.bytes).c_str(), out, true)) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ReadTextFileTest, UnreadableFileShowsTheMessageOnlyWhenAsked)
{
    std::string out = "stale";
    const std::wstring missing = (m_dir / "missing.txt").wstring();
    EXPECT_FALSE(ReadTextFile(missing.c_str(), out, false));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_FALSE(ReadTextFile(missing.c_str(), out, true));
    EXPECT_FALSE(ReadTextFile(m_dir.wstring().c_str(), out, true)); // a folder
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0], L"Can't open selected file!");
    EXPECT_EQ(m_types[0] & MB_TYPEMASK, MB_OK);
}

} // namespace
