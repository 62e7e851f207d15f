// GetFileTitleW: the last path component, after either separator, extension
// kept; a short buffer answers the size needed and is left as it was.
#include "CommDlg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileTitle, TakesTheLastComponentAfterEitherSeparator)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* title;
    } cases[] = {
        {L"C:\\Data\\lists\\book.txt", L"book.txt"},
        {L"/home/u/lists/archive.tar.gz", L"archive.tar.gz"},
        {L"C:\\mixed/dir\\name", L"name"},
        {L"plain.csv", L"plain.csv"},
        {L".hidden", L".hidden"},
    };
    for (const Case& c : cases) {
        wchar_t buf[64] = L"";
        EXPECT_EQ(0, GetFileTitleW(c.path, buf, 64)) << c.path;
        EXPECT_EQ(std::wstring(c.title), buf) << c.path;
    }
}

TEST(FileTitle, ShortBufferNamesTheSizeAndNoNameIsAnError)
{
    wchar_t buf[4] = L"xyz";
    EXPECT_EQ(9, GetFileTitleW(L"/a/book.txt", buf, 4));
    EXPECT_EQ(std::wstring(L"xyz"), buf);
    EXPECT_EQ(9, GetFileTitleW(L"/a/book.txt", nullptr, 0));
    wchar_t exact[9];
    EXPECT_EQ(0, GetFileTitleW(L"/a/book.txt", exact, 9));
    EXPECT_EQ(std::wstring(L"book.txt"), exact);
    for (const wchar_t* bad : {static_cast<const wchar_t*>(nullptr), L"", L"C:\\dir\\", L"/dir/"})
        EXPECT_LT(GetFileTitleW(bad, buf, 4), 0);
}

} // namespace
