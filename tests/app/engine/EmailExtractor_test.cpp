#include "EmailExtractor.h"
#include "EngineGlobals.h"
#include "TextUtils.h"

#include "MessageBox.h"

#include <boost/regex.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> TakeAll()
{
    std::vector<std::string> out;
    std::string key;
    STRUCT_EMAIL_IMPORT value;
    while (g_PendingAddresses.TakeFirst(key, value)) {
        EXPECT_EQ(value.email, key);
        EXPECT_TRUE(value.text1.empty() && value.text2.empty() && value.text3.empty());
        out.push_back(key);
    }
    return out;
}

std::vector<std::string> Extract(const std::string& text)
{
    g_PendingAddresses.RemoveAll();
    EXPECT_TRUE(ExtractEmails(text));
    return TakeAll();
}

using Strings = std::vector<std::string>;

// The scanner's matches normalised one by one: what an extraction must give.
Strings ScannedAddresses(const std::string& text)
{
    std::set<std::string> found;
    CEmailExtractor scanner(text);
    std::string_view match;
    std::string address;
    while (scanner.NextMatch(match))
        if (CEmailExtractor::Normalise(match, address))
            found.insert(address);
    return Strings(found.begin(), found.end());
}

TEST(EmailExtractor, AddressRules)
{
    struct Case {
        const char* name;
        std::string text;
        Strings found; // in byte order, as the map gives them
    };
    const std::string longLocal(95, 'a');
    const Case cases[] = {
        {"lower-cased, case duplicates once", "John.Doe@Example.COM; john.doe@example.com", {"john.doe@example.com"}},
        {"long last label kept whole", "john@shop.online", {"john@shop.online"}},
        {"picture names dropped", "logo@2x.png icon@home.JPG me@site.info", {"me@site.info"}},
        // Suffixes that share an entry's length and first letters are kept.
        {"near misses of entries kept", "b1@c.pnx b2@c.JPX b3@c.tiffs b4@c.mpe",
         {"b1@c.pnx", "b2@c.jpx", "b3@c.tiffs", "b4@c.mpe"}},
        // The suffix and one space must occur in the filter text: its last
        // entry has no space after it and filters nothing.
        {"filter needs the suffix and a space",
         "a1@b.xxxxxxxx a2@b.xxxxxxxxx a3@b.jp a4@b.xxxxxxx a5@b.docx a6@b.ocx a7@b.xlsx",
         {"a1@b.xxxxxxxx", "a2@b.xxxxxxxxx", "a3@b.jp", "a6@b.ocx"}},
        {"one character before @ or one letter after the dot", "a@b.com xx@b.c", {}},
        {"last label capped at 63 letters", "ab@c." + std::string(70, 'z'), {"ab@c." + std::string(63, 'z')}},
        {"backs off to the last dot with two letters", "ab@mail.example.co.u1", {"ab@mail.example.co"}},
        {"longer than 100 bytes dropped whole", longLocal + "@example.com " + longLocal.substr(0, 80) + "@ex.org",
         {longLocal.substr(0, 80) + "@ex.org"}},
        {"CSV and angle forms", "\"Ann\",ann@y.org,12\nBob Smith <Bob@Z.net>\n", {"ann@y.org", "bob@z.net"}},
        {"leading punctuation is not part of the address", "--._x1@y.de", {"x1@y.de"}},
        {"no address", "nothing here @ all", {}},
        {"empty", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Extract(c.text), c.found) << c.name;
}

TEST(EmailExtractor, AccumulatesAcrossCallsAndKeepsExistingEntries)
{
    g_PendingAddresses.RemoveAll();
    g_PendingAddresses.SetAt("ann@y.org", STRUCT_EMAIL_IMPORT{"ann@y.org", "kept", {}, {}});
    ExtractEmails("ann@y.org bob@z.net");
    ExtractEmails("carl@x.com");
    EXPECT_EQ(g_PendingAddresses.GetCount(), 3u);
    STRUCT_EMAIL_IMPORT v;
    ASSERT_TRUE(g_PendingAddresses.Lookup("ann@y.org", v));
    EXPECT_EQ(v.text1, "kept");
    g_PendingAddresses.RemoveAll();
}

// The scanner must take exactly the matches of a left-to-right search of the
// pattern over the whole text.
TEST(EmailExtractor, ScannerEqualsWholeTextPatternSearch)
{
    const boost::regex pattern(CEmailExtractor::s_pattern);
    const std::string alphabet = "aZ9.-_@@ .\xC3x";
    std::mt19937 rng(12345);
    for (int round = 0; round < 30000; ++round) {
        std::string text(rng() % 48, ' ');
        for (char& c : text)
            c = alphabet[rng() % alphabet.size()];
        if (round % 7 == 0) // now and then a long last label
            text += "@ab.c" + std::string(rng() % 80, 'q');

        Strings expected;
        for (boost::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            expected.push_back(it->str());
        Strings actual;
        CEmailExtractor scanner(text);
        std::string_view m;
        while (scanner.NextMatch(m))
            actual.emplace_back(m);
        ASSERT_EQ(actual, expected) << "text: " << text;
    }
}

// Large lists are bucketed, sorted on packed prefixes and deduplicated: the
// result must be what the pattern and the filter give address by address,
// long addresses that share their packed prefix included.
TEST(EmailExtractor, SortedRunEqualsTheNormalisedMatches)
{
    std::mt19937 rng(99);
    std::string text;
    auto word = [&rng](std::size_t n) {
        std::string w;
        for (std::size_t i = 0; i < n; ++i)
            w.push_back(static_cast<char>("abcdefghijKLMNOP0123._-"[rng() % 23]));
        return w;
    };
    while (text.size() < (12u << 20)) {
        switch (rng() % 6) {
        case 0:
            text += "\"" + word(6) + "\"," + word(1 + rng() % 8) + "@" + word(3) + "." + "comNETorg"[rng() % 6] + "x,1\n";
            break;
        case 1:
            text += "Name <" + word(5) + "@Host" + std::to_string(rng() % 50) + ".De>\n";
            break;
        case 2: // a long stretch with no byte to cut at
            text += word(3000) + "@" + word(3000) + ".info ";
            break;
        case 5: // long shared beginnings, differing after the packed prefix
            text += std::string("Shared.Prefix.Of.Length.24").substr(0, 14 + rng() % 13) + word(1 + rng() % 6) + "@x.org ";
            break;
        case 3:
            text += "img" + word(2) + "@2x.PNG ";
            break;
        default:
            text += "ab@cd.ef " + word(30) + " ";
            break;
        }
    }
    std::set<std::string> expected;
    CEmailExtractor scanner(text);
    std::string_view match;
    std::string address;
    while (scanner.NextMatch(match))
        if (CEmailExtractor::Normalise(match, address))
            expected.insert(address);
    const Strings found = Extract(text);
    EXPECT_GT(found.size(), 1000u);
    EXPECT_EQ(found, Strings(expected.begin(), expected.end()));
}

// Extraction groups addresses by their first two bytes, copies them
// lower-cased a word at a time and sorts them on 16 packed bytes after
// those two: inputs at each of those edges must give what the pattern and
// the filter give address by address, alone (the address ends the text) and
// all in one text.
TEST(EmailExtractor, EdgeInputsEqualTheNormalisedMatches)
{
    const std::string rest16 = "abcdefghijklmn"; // with the first two bytes: 16 after them
    const std::vector<std::string> cases = {
        "ab@cd.co ab@cd.com ab@cd.com.au AB@CD.COM",               // one a prefix of another, case duplicates
        "a-b@x.org a.b@x.org a_b@x.org a0b@x.org a_@x.org Z9@x.org", // every kind of second byte
        "0a@x.org 9z@x.org Aa@x.org aA@x.org zz@x.org",             // first bytes at both ends of the order
        "xy" + rest16 + "@x.dee xy" + rest16 + "@x.de xy" + rest16 + "a@x.de xy" + rest16.substr(0, 13) + "@x.de",
        "xy" + rest16 + "QQ@x.org xy" + rest16 + "qq@x.org xy" + rest16 + "qQ@x.orG xy" + rest16 + "qR@x.org",
        "ab" + std::string(90, 'c') + "@x.org ab" + std::string(90, 'c') + "@x.orh", // longest kept, differ at the end
        "ab" + std::string(95, 'c') + "@x.org",                                   // 102 bytes: dropped
        "x Ab@C.de",                                                              // shortest, ending the text
        "y ABCDEFG@H.IJ",                                                         // fewer than 8 bytes after the first two
        "logo@2X.PNG me@site.Info",
    };
    std::string all;
    for (const std::string& text : cases) {
        EXPECT_EQ(Extract(text), ScannedAddresses(text)) << text;
        all += text + "\n";
    }
    all += "tail@end.Org";
    const std::string exact = all; // no spare capacity: a read past the end is caught by the sanitizer
    EXPECT_EQ(Extract(exact), ScannedAddresses(exact));
}

// A long list (its streams share pages by first byte, given back group by
// group) of addresses that start with every byte an address can, repeat
// across the whole list in other cases, and crowd one three-byte beginning
// past the part that is sorted out of place: the result is every address
// used, lower-cased, once, in order, picture names left out.
TEST(EmailExtractor, LongDenseListGivesEveryAddressOnce)
{
    std::mt19937 rng(4242);
    const std::string firsts = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string rest = "abcdefghijklmnopqrstuvwxyz0123456789._-";
    std::vector<std::string> pool, upper;
    for (int i = 0; i < 400000; ++i) {
        std::string local;
        if (i % 4 == 0) {
            local = "inf"; // one crowded beginning
        } else {
            local.push_back(firsts[rng() % firsts.size()]);
            local.push_back(firsts[rng() % firsts.size()]);
        }
        for (std::size_t n = 1 + rng() % 14; n > 0; --n)
            local.push_back(rest[rng() % rest.size()]);
        pool.push_back(local + "@h" + std::to_string(rng() % 900) + (i % 50 == 0 ? ".PNG" : ".Com"));
        upper.push_back(pool.back());
        for (char& c : upper.back())
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::vector<bool> used(pool.size());
    std::string text;
    text.reserve(70u << 20);
    while (text.size() < (66u << 20)) {
        const std::size_t i = rng() % pool.size();
        used[i] = true;
        text += rng() % 3 == 0 ? upper[i] : pool[i];
        text += rng() % 5 == 0 ? ", " : "\n";
    }
    Strings expected;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        std::string address = pool[i];
        for (char& c : address)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (used[i] && !CEmailExtractor::HasFilteredExtension(address))
            expected.push_back(address);
    }
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    const Strings found = Extract(text);
    EXPECT_GT(found.size(), 300000u);
    EXPECT_TRUE(found == expected);
}

class ExtractFromFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("extract-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        m_previous = PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            m_boxes.emplace_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        PlatformSetMessageBoxHandler(m_previous);
        fs::remove_all(m_dir);
    }
    Strings ExtractFile(const std::string& bytes)
    {
        const fs::path p = m_dir / "list.txt";
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::string text;
        EXPECT_TRUE(ReadTextFile(p.wstring().c_str(), text, true));
        return Extract(text);
    }
    static std::string Utf16Le(const std::string& ascii)
    {
        std::string out;
        for (char c : ascii)
            out += std::string{c, '\0'};
        return out;
    }

    fs::path m_dir;
    MessageBoxHandler m_previous;
    std::vector<std::wstring> m_boxes;
};

TEST_F(ExtractFromFileTest, BadListsStillGiveEveryAddress)
{
    const std::string list = "Ann <ann@y.org>, bob@z.net\r\n";
    const Strings both = {"ann@y.org", "bob@z.net"};

    std::mt19937 rng(7);
    std::string junk;
    for (int i = 0; i < 200000; ++i)
        junk.push_back(static_cast<char>(rng()));
    EXPECT_EQ(ExtractFile(junk.substr(0, 100000) + " " + list + junk.substr(100000)), both) << "binary junk";
    EXPECT_EQ(ExtractFile("\xC3(\xFF\xFE\xED\xA0\x80 " + list + "\xF0\x9F"), both) << "invalid UTF-8";
    EXPECT_EQ(ExtractFile("\xFF\xFE" + Utf16Le(list)), both) << "UTF-16 with mark";
    EXPECT_EQ(ExtractFile(Utf16Le(list)), both) << "UTF-16 without mark";
    EXPECT_EQ(ExtractFile(""), Strings{}) << "empty";
    EXPECT_TRUE(m_boxes.empty());

    std::string text;
    EXPECT_FALSE(ReadTextFile((m_dir / "absent.txt").wstring().c_str(), text, true));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], L"Can't open selected file!");
}

// One 200 MB line without a break, built to make a backtracking search
// quadratic: long local-part runs that end in an '@' with no host part.
TEST(EmailExtractor, HugeSingleLineFinishesAndFindsEveryAddress)
{
    std::string line;
    line.reserve(200u << 20);
    const std::string trap = std::string(4000, 'a') + "@-";
    int planted = 0;
    while (line.size() < (200u << 20)) {
        line += trap;
        if (line.size() % 97 < 8) {
            line += " user" + std::to_string(planted++) + "@host.example ";
        }
    }
    line += " last@end.org";
    const Strings found = Extract(line);
    EXPECT_EQ(found.size(), static_cast<size_t>(planted) + 1);
    EXPECT_EQ(found.back(), "user9@host.example");
}

// The pending map holds runs handed over by extraction and entries set one
// by one: together they behave as one ordered map whose first value for a
// key is kept.
TEST(EmailExtractor, PendingMapIsOneOrderedMapOverRunsAndSingleEntries)
{
    g_PendingAddresses.RemoveAll();
    g_PendingAddresses.SetAt("mm@x.org", STRUCT_EMAIL_IMPORT{"mm@x.org", "own", {}, {}});
    ExtractEmails("kk@x.org zz@x.org mm@x.org");
    ExtractEmails("aa@x.org kk@x.org");             // a second run, one address present
    ExtractEmails("bb@x.org cc@x.org dd@x.org ee@x.org"); // larger than the run before: merged
    g_PendingAddresses.SetAt("aa@x.org", STRUCT_EMAIL_IMPORT{"aa@x.org", "late", {}, {}});
    g_PendingAddresses.SetAt("ab@x.org", STRUCT_EMAIL_IMPORT{"ab@x.org", "single", {}, {}});
    EXPECT_EQ(g_PendingAddresses.GetCount(), 9u);

    STRUCT_EMAIL_IMPORT v;
    ASSERT_TRUE(g_PendingAddresses.Lookup("aa@x.org", v));
    EXPECT_EQ(v.email, "aa@x.org");
    EXPECT_EQ(v.text1, ""); // the run's entry came first
    ASSERT_TRUE(g_PendingAddresses.Lookup("mm@x.org", v));
    EXPECT_EQ(v.text1, "own");
    EXPECT_FALSE(g_PendingAddresses.Lookup("nn@x.org", v));

    std::vector<std::pair<std::string, std::string>> taken;
    std::string key;
    while (g_PendingAddresses.TakeFirst(key, v)) {
        EXPECT_EQ(v.email, key);
        taken.emplace_back(key, v.text1);
        if (taken.size() == 3) // an insert between takes lands in order
            ExtractEmails("ac@x.org");
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"aa@x.org", ""}, {"ab@x.org", "single"}, {"bb@x.org", ""}, {"ac@x.org", ""}, {"cc@x.org", ""},
        {"dd@x.org", ""}, {"ee@x.org", ""},       {"kk@x.org", ""}, {"mm@x.org", "own"}, {"zz@x.org", ""}};
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(g_PendingAddresses.GetCount(), 0u);
}

// The engine takes the list a batch at a time: the same order as one by
// one, across runs and single entries, never more than asked for.
TEST(EmailExtractor, PendingMapHandsOutKeysInBatchesInOrder)
{
    g_PendingAddresses.RemoveAll();
    ExtractEmails("kk@x.org zz@x.org mm@x.org");
    ExtractEmails("bb@x.org cc@x.org dd@x.org ee@x.org");
    g_PendingAddresses.SetAt("ab@x.org", STRUCT_EMAIL_IMPORT{"ab@x.org", "single", {}, {}});
    std::vector<std::string> taken;
    std::vector<std::size_t> batches;
    for (;;) {
        const std::size_t n =
            g_PendingAddresses.TakeFirstKeys(3, [&](std::string_view key) { taken.emplace_back(key); });
        if (n == 0)
            break;
        batches.push_back(n);
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"ab@x.org", "bb@x.org", "cc@x.org", "dd@x.org", "ee@x.org", "kk@x.org",
                                               "mm@x.org", "zz@x.org"}));
    EXPECT_EQ(batches, (std::vector<std::size_t>{3, 3, 2}));
    EXPECT_EQ(g_PendingAddresses.GetCount(), 0u);
}

// A run is searched by its bytes: every address of a long run of mixed
// lengths is found, its near neighbours are not, and taken ones no longer
// are.
TEST(EmailExtractor, PendingRunFindsExactlyItsAddresses)
{
    g_PendingAddresses.RemoveAll();
    std::mt19937 rng(77);
    Strings present;
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        std::string local(2 + rng() % 40, 'a');
        for (char& c : local)
            c = static_cast<char>('a' + rng() % 3);
        present.push_back(local + "@h" + std::to_string(rng() % 7) + ".org");
        text += present.back() + "\n";
    }
    ExtractEmails(text);
    std::sort(present.begin(), present.end());
    present.erase(std::unique(present.begin(), present.end()), present.end());
    ASSERT_EQ(g_PendingAddresses.GetCount(), present.size());

    const std::set<std::string> all(present.begin(), present.end());
    STRUCT_EMAIL_IMPORT v;
    for (const std::string& a : present) {
        ASSERT_TRUE(g_PendingAddresses.Lookup(a, v)) << a;
        EXPECT_EQ(v.email, a);
        for (const std::string& near : {"a" + a, a + "g", a.substr(0, a.size() - 1), a.substr(1)})
            EXPECT_EQ(g_PendingAddresses.Lookup(near, v), all.count(near) == 1) << near;
    }
    EXPECT_FALSE(g_PendingAddresses.Lookup("", v));
    EXPECT_FALSE(g_PendingAddresses.Lookup("zzz@h1.org", v));

    std::string key;
    for (std::size_t i = 0; i < 100; ++i)
        ASSERT_TRUE(g_PendingAddresses.TakeFirstKey(key));
    EXPECT_EQ(key, present[99]);
    for (std::size_t i = 0; i < present.size(); ++i)
        EXPECT_EQ(g_PendingAddresses.Lookup(present[i], v), i >= 100) << present[i];
    g_PendingAddresses.SetAt(present[0], STRUCT_EMAIL_IMPORT{present[0], "again", {}, {}}); // taken: a new entry
    g_PendingAddresses.SetAt(present[100], STRUCT_EMAIL_IMPORT{present[100], "dup", {}, {}});
    ASSERT_TRUE(g_PendingAddresses.Lookup(present[100], v));
    EXPECT_EQ(v.text1, "");
    EXPECT_EQ(g_PendingAddresses.GetCount(), present.size() - 99);
    g_PendingAddresses.RemoveAll();
}

std::size_t ResidentSetBytes()
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

// A thread keeps a small text's working memory for the next one and clears
// none of it: what a text gives must not depend on the texts before it, a
// large text's memory must still all go back, and the thread must keep
// little after any text.
TEST(EmailExtractor, KeptWorkingMemoryGivesFreshResultsAndStaysSmall)
{
    const std::string firsts = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Under the large-text size: one crowded bucket (more matches than the
    // kept room for them) and a thousand buckets (more small chunks than the
    // kept pool holds), with long local parts.
    std::string first;
    for (int i = 0; i < 40000; ++i)
        first += "ab" + std::to_string(i) + "tail@x.org ";
    for (char a : firsts)
        for (char b : firsts)
            first += std::string{a, b} + "longerlocalpart" + b + "@Host.Example.COM\n";
    ASSERT_LT(first.size(), std::size_t(1) << 20);
    // Shorter addresses in the same buckets: stale bytes past their ends
    // must not reach their keys.
    std::string second;
    for (int i = 0; i < 300; ++i)
        second += "ab" + std::to_string(i) + "@x.org " + firsts[i % 36] + firsts[(i / 36) % 36] + "@h.de\n";
    std::string large;
    Strings inLarge; // its addresses, known as made: the reference is slow
    for (int i = 0; large.size() < (std::size_t(4) << 20); ++i) {
        const std::string number = std::to_string(i);
        inLarge.push_back(firsts[i % 36] + ("big" + number) + "@large.example.net");
        large += firsts[i % 36] + ("BIG" + number) + "@Large.example.net\n";
    }
    std::sort(inLarge.begin(), inLarge.end());

    for (const std::string* text : {&first, &second, &first, &large, &second}) {
        EXPECT_EQ(Extract(*text), text == &large ? inLarge : ScannedAddresses(*text))
            << text->size() << " bytes";
        EXPECT_LE(ExtractorKeptResidentBytes(), CEmailExtractor::s_keptMemory);
    }
    EXPECT_GT(ExtractorKeptResidentBytes(), 0u); // kept, not mapped afresh

#ifndef LUMBR_ASAN
    // Every block a large text maps goes back: what it keeps would be
    // about the text's size.
    g_PendingAddresses.RemoveAll();
    ::malloc_trim(0);
    const std::size_t before = ResidentSetBytes();
    ExtractEmails(large);
    g_PendingAddresses.RemoveAll();
    ::malloc_trim(0);
    EXPECT_LT(ResidentSetBytes(), before + large.size() / 4);
#endif
}

#ifndef LUMBR_ASAN
// Extraction of a dense list peaks at well under two bytes of memory per
// byte of the list beyond the list itself, its result included. Measured in
// a child, whose peak is its own.
TEST(EmailExtractor, MemoryPeakPerInputByteIsBounded)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::mt19937 rng(5);
        std::string text;
        text.reserve(64u << 20);
        while (text.size() < (64u << 20)) {
            text += "\"Name " + std::to_string(rng() % 1000) + "\",user" + std::to_string(rng()) + ".x@host" +
                    std::to_string(rng() % 5000) + ".example.com,2024-03-01\n";
        }
        ::malloc_trim(0);
        auto status = [](const char* field) {
            std::ifstream in("/proc/self/status");
            for (std::string line; std::getline(in, line);)
                if (line.rfind(field, 0) == 0)
                    return std::stoull(line.substr(std::strlen(field))) * 1024;
            return 0ull;
        };
        const auto base = status("VmRSS:");
        std::ofstream("/proc/self/clear_refs") << "5";
        ExtractEmails(text);
        const auto peak = status("VmHWM:");
        const double perByte = static_cast<double>(peak - base) / static_cast<double>(text.size());
        std::fprintf(stderr, "peak %.2f bytes per input byte, %zu addresses\n", perByte,
                     g_PendingAddresses.GetCount());
        ::_exit(g_PendingAddresses.GetCount() > 500000 && perByte < 2.0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
#endif

} // namespace
