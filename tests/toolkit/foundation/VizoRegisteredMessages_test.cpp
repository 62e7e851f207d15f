/*
 * Tests that the toolkit's message names become window message numbers that are in range, distinct
 * by name, stable when registered again and equal in separate processes.
 * VIZORegisterToolkitMessages fills the globals that the table points to, so it has to run before
 * an id is read. The cross-process test starts this same program twice with a filter for a helper
 * test and compares the printed ids. A last test pins the exact text of stored names.
 */
#include "VizoRegisteredMessages.h"

#include "Kernel.h"
#include "WinUser.h"
#include "VizoStaticNames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

TEST(RegisteredMessages, EveryNameGetsOneIdInTheRegisteredRange)
{
    VIZORegisterToolkitMessages();
    int count = 0;
    const VIZO_REGISTERED_MESSAGE* table = VIZOGetRegisteredMessages(count);
    ASSERT_EQ(185, count);

    std::map<std::wstring, UINT> byName;
    std::set<UINT> ids;
    // A name seen for the first time must bring a new id, while a repeated name must bring the id
    // it had before. The set catches two names with one id, which the map alone would miss.
    for (int i = 0; i < count; ++i) {
        const UINT id = *table[i].pId;
        EXPECT_GE(id, 0xC000u) << table[i].lpszName;
        EXPECT_LE(id, 0xFFFFu) << table[i].lpszName;
        auto [it, inserted] = byName.emplace(table[i].lpszName, id);
        if (inserted)
            EXPECT_TRUE(ids.insert(id).second) << "two names share an id: " << table[i].lpszName;
        else
            EXPECT_EQ(it->second, id);
    }
    EXPECT_EQ(184u, byName.size());  // "commdlg_FindReplace" twice

    // Both find-and-replace globals hold the common dialog's message.
    EXPECT_EQ(VIZOMSG_commdlg_FindReplace, VIZOMSG_GRID_commdlg_FindReplace);
    EXPECT_EQ(RegisterWindowMessageW(L"commdlg_FindReplace"), VIZOMSG_commdlg_FindReplace);
    EXPECT_NE(0u, VIZOMSG_DOVO_APPBAR_CALLBACK);
    EXPECT_EQ(VIZOMSG_DOVO_APPBAR_CALLBACK, VIZOMSG_APPBAR_CALLBACK_COPY);

    // Registering a second time must not renumber a message, since code may already hold the
    // earlier id.
    const UINT before = VIZOMSG_DOVO_CHANGEVISUALMANAGER;
    VIZORegisterToolkitMessages();
    EXPECT_EQ(before, VIZOMSG_DOVO_CHANGEVISUALMANAGER);
}

TEST(RegisteredMessages, SameNameSameNumberIgnoringCase)
{
    const UINT id = RegisterWindowMessageW(L"Lumbr_Test_Message");
    EXPECT_GE(id, 0xC000u);
    EXPECT_EQ(id, RegisterWindowMessageW(L"LUMBR_TEST_MESSAGE"));
    EXPECT_EQ(id, RegisterWindowMessageW(L"lumbr_test_message"));
    EXPECT_NE(id, RegisterWindowMessageW(L"Lumbr_Test_Message2"));

    EXPECT_EQ(0u, RegisterWindowMessageW(nullptr));
    EXPECT_EQ(0u, RegisterWindowMessageW(L""));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

// Run in child processes by the next test: prints one id.
TEST(RegisteredMessages, ChildPrintsId)
{
    // The variable is set just while the parent test runs its children, so in an ordinary run this
    // test is skipped.
    if (std::getenv("LUMBR_PRINT_MESSAGE_ID") == nullptr)
        GTEST_SKIP() << "helper of TwoProcessesGetTheSameId";
    VIZORegisterToolkitMessages();
    std::printf("ID=%u\n", VIZOMSG_DOVO_CHANGEVISUALMANAGER);
}

TEST(RegisteredMessages, TwoProcessesGetTheSameId)
{
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    // The quotes keep a program path with spaces in one piece for the shell that popen starts.
    const std::string command = std::string("'") + self + "' --gtest_filter=RegisteredMessages.ChildPrintsId";
    setenv("LUMBR_PRINT_MESSAGE_ID", "1", 1);
    unsigned ids[2] = {0, 0};
    for (unsigned& id : ids) {
        FILE* child = popen(command.c_str(), "r");
        ASSERT_NE(nullptr, child);
        char line[512];
        // The child's output also has the test framework's own lines. They do not match the
        // format, so sscanf leaves the id alone; reading to the end also lets the child finish
        // before pclose.
        while (std::fgets(line, sizeof(line), child) != nullptr)
            std::sscanf(line, "ID=%u", &id);
        EXPECT_EQ(0, pclose(child));
    }
    unsetenv("LUMBR_PRINT_MESSAGE_ID");
    // Without this check two children that printed nothing would pass as equal, both at 0.
    EXPECT_GE(ids[0], 0xC000u);
    EXPECT_EQ(ids[0], ids[1]);
}

TEST(StaticNames, KeepTheirExactTexts)
{
    EXPECT_STREQ(L"ZUZControlBarVersion", CVizoStaticNames::Workspace::ControlBarVersion);
    EXPECT_STREQ(L"\\ControlBars", CVizoStaticNames::Workspace::ControlBars);
    EXPECT_STREQ(L"%sMDIClientArea-%d", CVizoStaticNames::Frames::MDIClientAreaFormat);
    EXPECT_EQ(2u, std::wcslen(CVizoStaticNames::Toolbars::ButtonMarker));
    EXPECT_EQ(L'\x0001', CVizoStaticNames::Toolbars::ButtonMarker[1]);
    EXPECT_EQ(L'\u00B7', CVizoStaticNames::MultiModeEdit::MiddleDot[0]);
    EXPECT_EQ(9u, std::size(CVizoStaticNames::Grid::NumberFormats));
    EXPECT_STREQ(L"%.2lf", CVizoStaticNames::Grid::NumberFormats[1]);
}
