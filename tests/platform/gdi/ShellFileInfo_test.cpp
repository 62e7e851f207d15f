// SHGetFileInfoW: our icons by kind and size, the names and attributes, and
// the answers for files that are not there.
#include "GdiTestSupport.h"
#include "ShellFileInfo.h"

#include "FileApi.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class ShellFileInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char dir[] = "/tmp/lumbr-shinfo-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir));
        m_dir = dir;
        std::filesystem::create_directory(m_dir + "/Mail");
        for (const char* name : {"notes.TXT", "data.bin", "README"})
            std::ofstream(m_dir + "/" + name) << "x";
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::wstring Path(const char* name) const
    {
        const std::string p = m_dir + "/" + name;
        return std::wstring(p.begin(), p.end());
    }
    // The icon's size, from its colour bitmap.
    static SIZE IconSize(HICON icon)
    {
        ICONINFO ii{};
        if (!GetIconInfo(icon, &ii))
            return SIZE{0, 0};
        BITMAP bm{};
        GetObjectW(ii.hbmColor, sizeof bm, &bm);
        DeleteObject(ii.hbmColor);
        DeleteObject(ii.hbmMask);
        return SIZE{bm.bmWidth, bm.bmHeight};
    }
    std::string m_dir;
};

TEST_F(ShellFileInfoTest, IconsAndNamesByKind)
{
    struct Case {
        const char* name;
        UINT flags;
        int kind;
        int size;
        const wchar_t* type;
        const wchar_t* display;
    };
    const int small = GetSystemMetrics(SM_CXSMICON), large = GetSystemMetrics(SM_CXICON);
    ASSERT_NE(small, large);
    const Case cases[] = {
        {"data.bin", SHGFI_ICON | SHGFI_SMALLICON, 0, small, L"BIN File", L"data.bin"},
        {"README", SHGFI_ICON | SHGFI_LARGEICON, 0, large, L"File", L"README"},
        {"notes.TXT", SHGFI_ICON | SHGFI_SMALLICON, 1, small, L"Text Document", L"notes.TXT"},
        {"Mail", SHGFI_ICON | SHGFI_SMALLICON, 2, small, L"File folder", L"Mail"},
        {"Mail", SHGFI_ICON | SHGFI_SHELLICONSIZE, 2, large, L"File folder", L"Mail"},
        {"Mail/", SHGFI_ICON | SHGFI_SMALLICON | SHGFI_OPENICON, 3, small, L"File folder", L"Mail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SHFILEINFOW info{};
        ASSERT_EQ(SHGetFileInfoW(Path(c.name).c_str(), 0, &info, sizeof info, c.flags | SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_ATTRIBUTES),
                  1u);
        EXPECT_EQ(info.iIcon, c.kind);
        ASSERT_TRUE(info.hIcon);
        const SIZE sz = IconSize(info.hIcon);
        EXPECT_EQ(sz.cx, c.size);
        EXPECT_EQ(sz.cy, c.size);
        EXPECT_STREQ(info.szTypeName, c.type);
        EXPECT_STREQ(info.szDisplayName, c.display);
        EXPECT_EQ((info.dwAttributes & SFGAO_FOLDER) != 0, c.kind >= 2);
        EXPECT_TRUE(info.dwAttributes & SFGAO_FILESYSTEM);
        // Shared: the callers' DestroyIcon leaves it for the next caller.
        EXPECT_TRUE(DestroyIcon(info.hIcon));
        SHFILEINFOW again{};
        ASSERT_EQ(SHGetFileInfoW(Path(c.name).c_str(), 0, &again, sizeof again, c.flags), 1u);
        EXPECT_EQ(again.hIcon, info.hIcon);
        EXPECT_EQ(IconSize(again.hIcon).cx, c.size);
    }
    SHFILEINFOW info{};
    ASSERT_EQ(SHGetFileInfoW(Path("notes.TXT").c_str(), 0, &info, sizeof info, SHGFI_TYPENAME), 1u);
    EXPECT_EQ(info.hIcon, nullptr); // not asked for
}

TEST_F(ShellFileInfoTest, TheKindsLookApart)
{
    // Drawn at the large size on white: the folder is yellow in the middle,
    // the page white with a dark outline.
    SHFILEINFOW file{}, folder{};
    ASSERT_EQ(SHGetFileInfoW(Path("data.bin").c_str(), 0, &file, sizeof file, SHGFI_ICON), 1u);
    ASSERT_EQ(SHGetFileInfoW(Path("Mail").c_str(), 0, &folder, sizeof folder, SHGFI_ICON), 1u);
    ASSERT_NE(file.hIcon, folder.hIcon);
    CTestCanvas canvas(64, 32, 0x00FFFFFF);
    ASSERT_TRUE(DrawIconEx(canvas.Dc(), 0, 0, file.hIcon, 32, 32, 0, nullptr, DI_NORMAL));
    ASSERT_TRUE(DrawIconEx(canvas.Dc(), 32, 0, folder.hIcon, 32, 32, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.Rgb(16, 20), 0xFFFFFFu); // inside the page
    const std::uint32_t mid = canvas.Rgb(32 + 16, 20);
    EXPECT_GT((mid >> 16) & 0xFF, 0xC0u);  // red
    EXPECT_GT((mid >> 8) & 0xFF, 0x90u);   // and green
    EXPECT_LT(mid & 0xFF, 0x80u);          // without blue: yellow
    EXPECT_EQ(canvas.Rgb(33, 1), 0xFFFFFFu); // the folder leaves the corner clear

    // A copy of a shared icon is a real, owned copy.
    HICON copy = static_cast<HICON>(CopyImage(folder.hIcon, IMAGE_ICON, 16, 16, 0));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, folder.hIcon);
    EXPECT_EQ(IconSize(copy).cx, 16);
    EXPECT_TRUE(DestroyIcon(copy));
}

TEST_F(ShellFileInfoTest, MissingFilesAndBadRequests)
{
    SHFILEINFOW info{};
    info.hIcon = reinterpret_cast<HICON>(1);
    EXPECT_EQ(SHGetFileInfoW(Path("gone.txt").c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON), 0u);
    EXPECT_EQ(info.hIcon, nullptr);
    // By attributes and name alone, nothing needs to exist.
    ASSERT_EQ(SHGetFileInfoW(Path("gone.txt").c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_USEFILEATTRIBUTES), 1u);
    EXPECT_EQ(info.iIcon, 1);
    ASSERT_EQ(SHGetFileInfoW(L"nowhere/Folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                             SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME),
              1u);
    EXPECT_EQ(info.iIcon, 2);
    EXPECT_STREQ(info.szTypeName, L"File folder");

    EXPECT_EQ(SHGetFileInfoW(nullptr, 0, &info, sizeof info, SHGFI_ICON), 0u);
    EXPECT_EQ(SHGetFileInfoW(Path("data.bin").c_str(), 0, nullptr, sizeof info, SHGFI_ICON), 0u);
    EXPECT_EQ(SHGetFileInfoW(Path("data.bin").c_str(), 0, &info, sizeof info - 1, SHGFI_ICON), 0u);
    EXPECT_EQ(SHGetFileInfoW(Path("data.bin").c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON), 0u);
    EXPECT_EQ(SHGetFileInfoW(Path("data.bin").c_str(), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_ICON), 0u);
}

} // namespace
