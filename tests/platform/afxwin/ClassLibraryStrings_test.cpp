// The class library's own strings: the standard edit and print preview
// command prompts reach LoadString once the library registered them.
#include "WinApp.h"

#include "Resources.h"
#include "String.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(ClassLibraryStrings, StandardCommandsHaveTheirPrompts)
{
    // The hook must be in place before the first LoadString, which finds the registered strings
    // through it.
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    const HINSTANCE h = AfxRegisterClassLibraryResources();
    ASSERT_NE(h, nullptr);
    // Registering again yields the same handle, so repeated calls do no harm to callers holding
    // it.
    EXPECT_EQ(AfxRegisterClassLibraryResources(), h);
    const struct {
        UINT id;
        const wchar_t* shortName;
    } cases[] = {{0xE123, L"Cut"},          {0xE122, L"Copy"},      {0xE125, L"Paste"}, {0xE12A, L"Select All"},
                 {0xE300, L"&Close"},       {0xE304, L"&Print"},    {0xE305, L"Zoom In"}, {0xE306, L"Zoom Out"},
                 {0xE302, L"Next Page"},    {0xE303, L"Previous Page"}, {0xE301, L"One/Two Pages"}};
    for (const auto& c : cases) {
        CString str;
        ASSERT_TRUE(str.LoadString(c.id)) << std::hex << c.id;
        const int n = str.Find(L'\n');
        // Find gives -1 without a newline and 0 when the prompt before it is empty; both fail
        // here.
        ASSERT_GT(n, 0) << std::hex << c.id;
        // The short name follows the newline: in "Print Document\n&Print" it is found at 14, and
        // Mid(15) gives "&Print".
        EXPECT_EQ(str.Mid(n + 1), CString(c.shortName)) << std::hex << c.id;
    }
    CString str;
    EXPECT_TRUE(str.LoadString(0xE304));
    EXPECT_EQ(str, CString(L"Print Document\n&Print"));
    // These page labels are single texts with no newline, so they are compared whole.
    EXPECT_TRUE(str.LoadString(0xF041));
    EXPECT_EQ(str, CString(L"&One Page"));
    EXPECT_TRUE(str.LoadString(0xF042));
    EXPECT_EQ(str, CString(L"&Two Pages"));
    // A check list's default actions.
    for (const auto& [id, text] : {std::pair{62177u, L"Uncheck"}, std::pair{62178u, L"Check"}, std::pair{62179u, L"Mixed"}}) {
        EXPECT_TRUE(str.LoadString(id)) << id;
        EXPECT_EQ(str, CString(text));
    }
}

} // namespace
