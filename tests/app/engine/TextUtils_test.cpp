/*
 * Checks the text helpers: formatting, number text, SQL quoting, splitting, conversions between
 * encodings and the reading of text files whose encoding must be detected. The file tests share a
 * fixture that writes exact bytes to a temporary folder and records message boxes instead of
 * showing them. Each test builds the bytes and the expected UTF-8 side by side, then compares what
 * ReadTextFile returns. The last tests go beyond small inputs, with generated lists, files of
 * several megabytes and a child process with limited address space.
 */
#include "TextUtils.h"

#include "MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(Format, PositionalArgumentsOfEveryKind)
{
    EXPECT_EQ(Format("[{0}][{1}]", "db", std::string("error")), "[db][error]");
    EXPECT_EQ(Format("select * from email_list where 1 {0} limit {1},{2}", std::string(" and tag='a'"), 40, 20u),
              "select * from email_list where 1  and tag='a' limit 40,20");
    EXPECT_EQ(Format("{1}{0}{1}", -7, "x"), "x-7x");
    // The largest unsigned 64-bit value, which would print as -1 if it passed through a signed
    // type.
    EXPECT_EQ(Format("{0}", static_cast<unsigned long long>(18446744073709551615ull)), "18446744073709551615");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    // The explicit length keeps the zero byte in the string; the argument must be copied by
    // length, not up to a terminator.
    const std::string withZero("a\0b", 3);
    EXPECT_EQ(Format("{0}", withZero), withZero);
}

TEST(Format, MalformedTemplateThrowsFormatError)
{
    // The template asks for argument 1 but only argument 0 is given; the next one lacks its
    // closing brace.
    EXPECT_THROW(Format("{0} {1}", 1), std::runtime_error);
    EXPECT_THROW(Format("{0", 1), std::runtime_error);
}

TEST(TextUtils, IntegerText)
{
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // It also has no positive counterpart, which breaks conversions that negate first.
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
    // An empty pattern would match at every position, so the text must come back unchanged.
    EXPECT_EQ(ReplaceAll("", "b", t), "abc");
}

TEST(TextUtils, SplitKeepsOnlyTheLastEmptyPiece)
{
    struct Case {
        std::string delimiter, text;
        std::vector<std::string> pieces;
    };
    // Empty pieces are dropped at the start and in the middle, but a delimiter at the very end
    // leaves one: "a," gives "a" and "". An empty text gives no pieces, and an empty delimiter
    // gives the text whole.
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
        // The old entry must be gone afterwards, because Split replaces the output instead of
        // adding to it.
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
    // Null and empty input both leave the target as it was.
    Utf8ToWide(nullptr, w);
    Utf8ToWide("", w);
    EXPECT_EQ(w, L"kept");
    Utf8ToWide("caf\xC3\xA9 \xF0\x9F\x98\x80", w);
    EXPECT_EQ(w, L"caf\u00E9 \U0001F600");
    // 0xFF cannot start a UTF-8 sequence, and E2 82 is a three-byte sequence cut short; each
    // becomes one U+FFFD. The literal is split because "\xFFb" would be read as a single, longer
    // hex escape.
    EXPECT_EQ(Utf8ToWideString("a\xFF" "b\xE2\x82"), L"a\uFFFDb\uFFFD");

    std::string s;
    WideToUtf8(L"\u00E9\u20AC", s);
    EXPECT_EQ(s, "\xC3\xA9\xE2\x82\xAC");
    // A high surrogate with nothing after it has no character of its own, so it becomes U+FFFD,
    // which is EF BF BD in UTF-8.
    const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD800), 0};
    WideToUtf8(lone, s);
    EXPECT_EQ(s, "a\xEF\xBF\xBD");

    // In Windows-1252 é is E9 and the euro sign is 80; the Chinese character has no place there
    // and turns into a question mark.
    WideToAnsi(L"\u00E9\u20AC\u4E2D", s);
    EXPECT_EQ(s, "\xE9\x80?");
    Utf8ToAnsi("caf\xC3\xA9", s);
    EXPECT_EQ(s, "caf\xE9");

    // The length of 9 counts the zero and the four letters after it, so the stop comes from the
    // zero and not from the length.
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
    // ASCII yields no bytes at all, so callers must write such characters themselves. For 0xE9 the
    // bits split into 00011 and 101001, giving C3 A9. Surrogates are encoded like any other value,
    // and the older RFC allows up to six bytes, for values up to 0x7FFFFFFF.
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

// Gives each test a folder of its own and catches the message boxes raised while it runs. Write
// stores raw bytes and Utf16 produces them, so a test decides on every byte of its file, marks
// included.
class ReadTextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep tests that run at the same time out of each other's
        // folder.
        m_dir = fs::temp_directory_path() /
                ("readtext-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        // The handler captures this fixture, so it must not stay installed after the test; the
        // previous one is kept for TearDown. Answering IDOK lets the code under test go on without
        // a user.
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
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned. Binary mode and an explicit size keep zero bytes and line
        // ends as given.
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p.wstring();
    }
    // Turns code units into bytes without adding a mark: U+00E9 becomes E9 00 in little-endian and
    // 00 E9 in big-endian order. Surrogates pass through unpaired, which lets tests build broken
    // text.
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
    // The text with zero bytes is 18 bytes long and must survive whole, since a few zeros do not
    // make it UTF-16. A file of two bytes or none reads as empty text but still counts as a
    // success.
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
        // The stale text must be replaced even when the file yields nothing.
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
    // A failed read also clears the output, so old text cannot be taken for the file's contents.
    EXPECT_TRUE(out.empty());
    // One box for the missing file and one for the folder; the first call passed false and stayed
    // silent.
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0], L"Can't open selected file!");
    // Only the button bits are compared, so an icon flag may be added without breaking the test.
    EXPECT_EQ(m_types[0] & MB_TYPEMASK, MB_OK);
}

// A list pasted after a list of the other encoding: each run is read as
// what it is, so no address is lost; a mark still decides the whole file.
TEST_F(ReadTextFileTest, MixedRunsAreReadEachAsWhatTheyAre)
{
    std::u16string lines;
    for (int i = 0; i < 20; ++i)
        lines += u"line " + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u" <x" +
                 std::u16string(1, static_cast<char16_t>(u'a' + i)) + u"@y.org>\r\n";
    std::string linesUtf8;
    // Every character in these lines is ASCII, so cutting it to one byte loses nothing.
    for (char16_t c : lines)
        linesUtf8.push_back(static_cast<char>(c));
    const std::string eight = "ann@example.com, bob@example.org\n";
    const std::string eightAnsi = "caf\xE9 ann@example.com, bob@example.org\n";
    const std::string eightAnsiUtf8 = "caf\xC3\xA9 ann@example.com, bob@example.org\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"utf16le then 8-bit", Utf16(lines, false) + eight, linesUtf8 + eight},
        {"utf16be then 8-bit", Utf16(lines, true) + eight, linesUtf8 + eight},
        {"8-bit then utf16le", eightAnsi + Utf16(lines, false), eightAnsiUtf8 + linesUtf8},
        {"8-bit then utf16be", eightAnsi + Utf16(lines, true), eightAnsiUtf8 + linesUtf8},
        {"odd 8-bit run between utf16le runs", Utf16(lines, false) + "ab@cd.ef " + Utf16(lines, false),
         linesUtf8 + "ab@cd.ef " + linesUtf8},
        {"short 8-bit tail", Utf16(lines, false) + "a@b.de", linesUtf8 + "a@b.de"},
        {"non-ASCII utf16 stays utf16", Utf16(u"\u0416\u0436 <jo@x.com>, \u4E2D\u6587 ann@y.org", false),
         "\xD0\x96\xD0\xB6 <jo@x.com>, \xE4\xB8\xAD\xE6\x96\x87 ann@y.org"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_TRUE(ReadTextFile(Write("f.txt", c.bytes).c_str(), out, true)) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }

    // With a mark, the 8-bit tail is read as UTF-16 too: the mark is the
    // file's own word on its encoding.
    std::string out;
    ASSERT_TRUE(ReadTextFile(Write("m.txt", "\xFF\xFE" + Utf16(lines, false) + "abcd").c_str(), out, true));
    EXPECT_EQ(out, linesUtf8 + "\xE6\x89\xA1\xE6\x91\xA3"); // U+6261 U+6463
}

// Without a mark, a first line whose characters hold a 0x0A byte (U+4E0A
// is 0A 4E in little-endian order) is still read as UTF-16: no stray
// letter is glued to the address that follows.
TEST_F(ReadTextFileTest, Utf16WithoutAMarkReadsAsItsUtf8)
{
    // The emoji U+1F60A is the pair D83D DE0A, so its second unit also holds a 0x0A byte. U+0A0A
    // consists of two of them and looks the same in either order.
    const std::u16string cases[] = {
        u"\u4E0A\u6D77\u5F20\u4F1Fzhang.wei@example.cn\r\nli.na@example.cn\r\n",
        u"\U0001F60A\U0001F64A ab@example.com\r\ncd@example.com\r\n",
        u"\u0A0A\u4E0A x@y.org\n",
    };
    // Builds the expected text from the code units, apart from the reader being tested.
    auto utf8 = [](const std::u16string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            std::uint32_t c = s[i];
            // Joins a surrogate pair: D83D DE0A gives 0x10000 + 0xF400 + 0x20A = 0x1F60A. The
            // bound check keeps a high surrogate at the very end from reading past the text.
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size())
                c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
            char b[6];
            if (c < 0x80)
                out.push_back(static_cast<char>(c)); // ASCII is not encoded
            else
                out.append(b, static_cast<std::size_t>(EncodeUtf8CodePoint(c, b)));
        }
        return out;
    };
    for (const auto& text : cases)
        for (bool bigEndian : {false, true}) {
            std::string out;
            ASSERT_TRUE(ReadTextFile(Write("u.txt", Utf16(text, bigEndian)).c_str(), out, false));
            EXPECT_EQ(out, utf8(text)) << (bigEndian ? "big" : "little") << "-endian";
        }

    // Generated lists: a name in a script of its own, then an address,
    // read the same from UTF-16 in either order as from UTF-8.
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t n) {
        // Unsigned arithmetic wraps by definition. The low eight bits are dropped because they
        // repeat quickly in this kind of generator.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int list = 0; list < 300; ++list) {
        std::u16string text;
        // One to four lines, each with a name of one to five characters.
        for (int line = 0, lines = 1 + static_cast<int>(next(4)); line < lines; ++line) {
            for (int k = 0, n = 1 + static_cast<int>(next(5)); k < n; ++k) {
                const std::uint32_t kind = next(3);
                if (kind == 0) {
                    text += static_cast<char16_t>(0x4E00 + next(0x5000)); // CJK, any low byte
                } else if (kind == 1) {
                    text += static_cast<char16_t>(0x0400 + next(0x100)); // Cyrillic
                } else {
                    // Covers U+1F600 to U+1F64F. After subtracting 0x10000 the upper bits select
                    // the high surrogate, here D83D, and the low ten bits the other half.
                    const std::uint32_t c = 0x1F600 + next(0x50) - 0x10000; // emoji
                    text += static_cast<char16_t>(0xD800 + (c >> 10));
                    text += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
                }
            }
            text += u"user" + std::u16string(1, static_cast<char16_t>(u'a' + next(26))) + u"@example.com\r\n";
        }
        for (bool bigEndian : {false, true}) {
            std::string out;
            ASSERT_TRUE(ReadTextFile(Write("g.txt", Utf16(text, bigEndian)).c_str(), out, false));
            ASSERT_EQ(out, utf8(text)) << "list " << list << (bigEndian ? " big" : " little") << "-endian";
        }
    }
}

// The file is read in pieces: runs, surrogate pairs and the UTF-8 mark's
// bytes that cross a piece's end decode as if read whole.
TEST_F(ReadTextFileTest, PiecesJoinWithoutSeams)
{
    std::u16string unit = u"\U0001F600 a@b.org\n"; // odd unit count shifts every boundary
    std::u16string big;
    // Half of 3 << 20 code units, two bytes each, makes a file of at least 3 MiB.
    while (big.size() < (3u << 20) / 2)
        big += unit;
    std::string bigUtf8;
    // The text consists of whole copies of unit, so this division has no remainder.
    for (std::size_t i = 0; i < big.size() / unit.size(); ++i)
        bigUtf8 += "\xF0\x9F\x98\x80 a@b.org\n";
    std::string out;
    ASSERT_TRUE(ReadTextFile(Write("le.txt", "\xFF\xFE" + Utf16(big, false)).c_str(), out, false));
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
    EXPECT_TRUE(out == bigUtf8);

    std::string mixed, mixedUtf8;
    for (int i = 0; mixed.size() < (3u << 20); ++i) {
        const std::string eight = "x" + std::to_string(i) + "@eight.org, ";
        // The byte order changes with every i. The 8-bit run grows from 14 to 15 bytes at i = 10,
        // which moves later UTF-16 runs between even and odd offsets.
        mixed += eight + Utf16(u"y@sixteen.org, ", i % 2 != 0);
        mixedUtf8 += eight + "y@sixteen.org, ";
    }
    ASSERT_TRUE(ReadTextFile(Write("mixed.txt", mixed).c_str(), out, false));
    EXPECT_TRUE(out == mixedUtf8);
}

#ifndef LUMBR_ASAN
// Runs body in a child whose address space is capped at what it has now
// plus headroom; returns the child's exit code (-1 when it died).
int RunUnderAddressLimit(std::size_t headroom, const std::function<int()>& body)
{
    // The limit and the memory used belong to the child alone, so the test process is unaffected.
    // The child leaves through _exit, which skips destructors and exit handlers, so the parent's
    // folder is not removed under it.
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::size_t vmKb = 0;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmSize:", 0) == 0)
                vmKb = std::stoul(line.substr(7));
        // VmSize is given in kilobytes. stoul skips the blanks after the label and stops before
        // the unit.
        const rlimit limit{vmKb * 1024 + headroom, vmKb * 1024 + headroom};
        ::setrlimit(RLIMIT_AS, &limit);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Creates a file of the given size without writing data: ftruncate extends it with a hole that
// reads as zero bytes, so even a huge file takes almost no disk space.
std::wstring SparseFile(const fs::path& path, off_t size)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    EXPECT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
    return path.wstring();
}

// Reading holds the text and one piece, not the file twice over; a file
// that does not fit is a clean failure with its own message.
TEST_F(ReadTextFileTest, MemoryIsBoundedAndRunningOutIsAFailure)
{
    constexpr std::size_t kMiB = 1 << 20;
    const std::wstring fits = SparseFile(m_dir / "fits.txt", 384 * kMiB);
    // The headroom is the text's 384 MiB plus 96 MiB for everything else. Two full copies would
    // need 768 MiB and fail. The zeros count as text, so the result must be as long as the file.
    EXPECT_EQ(RunUnderAddressLimit(384 * kMiB + 96 * kMiB,
                                   [&] {
                                       std::string text;
                                       return ReadTextFile(fits.c_str(), text, true) && text.size() == 384 * kMiB
                                                  ? 0
                                                  : 1;
                                   }),
              0);

    const std::wstring huge = SparseFile(m_dir / "huge.txt", off_t(1) << 30);
    // A text of 1 GiB cannot fit in 512 MiB. The exit code tells which step went wrong: 1 for a
    // read that succeeded, 2 for an escaped exception, 3 for leftover text or a wrong message, 4
    // for a small read that failed afterwards.
    EXPECT_EQ(RunUnderAddressLimit(512 * kMiB,
                                   [&] {
                                       std::string text = "stale";
                                       try {
                                           if (ReadTextFile(huge.c_str(), text, true))
                                               return 1;
                                       } catch (...) {
                                           return 2;
                                       }
                                       // The child works on its own copy of the recorded boxes,
                                       // which was empty at the fork, so exactly one is expected.
                                       if (!text.empty() || m_boxes.size() != 1 ||
                                           m_boxes[0] != L"The file is too large to read.")
                                           return 3;
                                       // Memory is back: a small read works.
                                       return ReadTextFile(Write("small.txt", "a@b.org").c_str(), text, false) &&
                                                      text == "a@b.org"
                                                  ? 0
                                                  : 4;
                                   }),
              0);
}
#endif

} // namespace
