/*
 * Checks which addresses ShellOpenUrl passes to the desktop's opener, and that they arrive
 * unaltered. The fixture places a script named xdg-open first on PATH; it records what it was
 * given in a file, and Seen polls that file because the opener may still be running when the call
 * returns.
 */
#include "ShellOpenUrl.h"

#include "HttpTestServer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Puts a recording stand-in for the desktop's opener first on the search path.
class ShellOpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string bin = m_dir.Path() + "/bin";
        m_strSeen = m_dir.Path() + "/opened";
        ::mkdir(bin.c_str(), 0700);
        // Records the argument count and the first argument, split by a bar, so an address broken
        // into pieces would not start with "1|".
        std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << m_strSeen << "'\n";
        ::chmod((bin + "/xdg-open").c_str(), 0700);
        m_strOldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (bin + ":" + m_strOldPath).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", m_strOldPath.c_str(), 1); }

    // What the opener received, or "" when it did not run within the time.
    std::string Seen(int timeoutMs)
    {
        // A missing or empty file both mean "not yet"; the file is opened anew on each round.
        for (int waited = 0; waited <= timeoutMs; waited += 20) {
            std::ifstream in(m_strSeen);
            std::stringstream text;
            text << in.rdbuf();
            if (!text.str().empty())
                return text.str();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return {};
    }

    CTestTempDir m_dir;
    std::string m_strSeen, m_strOldPath;
};

} // namespace

TEST_F(ShellOpenUrlTest, WebAddressGoesToTheOpenerAsOneArgument)
{
    // The blank, semicolon and "$(id)" would be split or run by a shell, and the capitals show
    // that the scheme is matched in either case.
    EXPECT_TRUE(ShellOpenUrl(L"HTTPS://help.example.invalid/a b;touch x$(id)"));
    EXPECT_EQ(Seen(5000), "1|HTTPS://help.example.invalid/a b;touch x$(id)");
}

TEST_F(ShellOpenUrlTest, OtherSchemesAndControlCharactersAreRefused)
{
    const wchar_t* refused[] = {L"file:///etc/passwd", L"javascript:alert(1)", L"/usr/bin/xterm", L"-e",
                                L"https://", L"http://x/\nsecond", L"ftp://files.example.invalid/", L""};
    for (const wchar_t* url : refused)
        EXPECT_FALSE(ShellOpenUrl(url));
    EXPECT_FALSE(ShellOpenUrl(nullptr));
    // That nothing ran can only be seen by waiting, so the wait is kept short.
    EXPECT_EQ(Seen(200), "");
}
