// SHGetFileInfoW: our icons by kind and size, the names and attributes, and
// the answers for files that are not there.
#include "GdiTestSupport.h"
#include "ShellFileInfo.h"

#include "ItemIdList.h"
#include "../../support/PngFiles.h"
#include "WinControls.h"

#include "FileApi.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// The environment pinned to a theme of ours: `theme` names it in the GTK
// settings; the system's data stays readable (the MIME database) but its
// themes are never chosen.
class PinnedTheme {
public:
    // Can run more than once over the same root, as ShellThemeIconTest does: create_directories
    // accepts folders that exist, and settings.ini is written afresh, so the theme named last
    // counts.
    void Pin(const std::string& root, const char* theme)
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            const char* v = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty string, so the
            // destructor can unset it instead of setting it empty.
            m_saved[name] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        std::filesystem::create_directories(root + "/config/gtk-3.0");
        // The stream is a temporary that closes at the end of the statement, so the settings are
        // on disk before the reset below.
        std::ofstream(root + "/config/gtk-3.0/settings.ini") << "[Settings]\ngtk-icon-theme-name=" << theme << "\n";
        // A theme that exists but lists no directories has no pictures to offer. With it pinned,
        // the tests can expect the built-in icons, whatever themes the machine has installed.
        std::filesystem::create_directories(root + "/share/icons/LumbrEmpty");
        std::ofstream(root + "/share/icons/LumbrEmpty/index.theme") << "[Icon Theme]\nName=LumbrEmpty\nDirectories=\n";
        ::setenv("HOME", (root + "/home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root + "/home-data").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (root + "/share:/usr/share").c_str(), 1);
        // Must follow the setenv calls: icons found under the earlier settings are dropped, and
        // the next lookup reads the environment as it is now.
        PlatformResetShellIcons();
    }
    // Runs after the fixture's TearDown, when the folder holding the pinned settings has already
    // been removed.
    ~PinnedTheme()
    {
        for (auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        PlatformResetShellIcons();
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

class ShellFileInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, not a literal pointer, because mkdtemp replaces the X's in place.
        char dir[] = "/tmp/lumbr-shinfo-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir));
        m_dir = dir;
        std::filesystem::create_directory(m_dir + "/Mail");
        // One extension in capitals, one with no specific type and one name without an extension.
        // They answer "Plain text document", "BIN File" and "README document" in
        // IconsAndNamesByKind.
        for (const char* name : {"notes.TXT", "data.bin", "README"})
            std::ofstream(m_dir + "/" + name) << "x";
        // The pinned root lies inside m_dir, so TearDown removes it together with the test's
        // files.
        m_theme.Pin(m_dir + "/env", "LumbrEmpty");
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    // Widens byte by byte, which is right for ASCII names only. The name with a byte above 0x7F in
    // ItemListsNameWhatTheyHold goes through an item list instead.
    std::wstring Path(const char* name) const
    {
        const std::string p = m_dir + "/" + name;
        return std::wstring(p.begin(), p.end());
    }
    // The icon's size, from its colour bitmap.
    static SIZE IconSize(HICON icon)
    {
        ICONINFO ii{};
        // A handle that is no longer an icon gives 0 by 0, so the callers' size checks fail
        // instead of reading an unset bitmap.
        if (!GetIconInfo(icon, &ii))
            return SIZE{0, 0};
        BITMAP bm{};
        GetObjectW(ii.hbmColor, sizeof bm, &bm);
        // GetIconInfo hands out new bitmaps that the caller owns. Both must be deleted or each
        // call leaks two GDI objects; the icon itself is not affected.
        DeleteObject(ii.hbmColor);
        DeleteObject(ii.hbmMask);
        return SIZE{bm.bmWidth, bm.bmHeight};
    }
    std::string m_dir;
    PinnedTheme m_theme;
};

TEST_F(ShellFileInfoTest, IconsAndNamesByKind)
{
    struct Case {
        const char* name;
        UINT flags;
        // The expected iIcon: 0 is a plain file, 1 text, 2 a closed folder and 3 an open one. The
        // attribute check below also relies on this order.
        int kind;
        int size;
        const wchar_t* type;
        const wchar_t* display;
    };
    const int small = GetSystemMetrics(SM_CXSMICON), large = GetSystemMetrics(SM_CXICON);
    // If both sizes were equal, the size column could not show which flag had been obeyed.
    ASSERT_NE(small, large);
    const Case cases[] = {
        {"data.bin", SHGFI_ICON | SHGFI_SMALLICON, 0, small, L"BIN File", L"data.bin"},
        {"README", SHGFI_ICON | SHGFI_LARGEICON, 0, large, L"README document", L"README"},
        {"notes.TXT", SHGFI_ICON | SHGFI_SMALLICON, 1, small, L"Plain text document", L"notes.TXT"},
        {"Mail", SHGFI_ICON | SHGFI_SMALLICON, 2, small, L"Folder", L"Mail"},
        {"Mail", SHGFI_ICON | SHGFI_SHELLICONSIZE, 2, large, L"Folder", L"Mail"},
        {"Mail/", SHGFI_ICON | SHGFI_SMALLICON | SHGFI_OPENICON, 3, small, L"Folder", L"Mail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SHFILEINFOW info{};
        // Without SHGFI_SYSICONINDEX the answer is plain success, 1. With it the answer is an
        // image list handle, as the later tests check.
        ASSERT_EQ(SHGetFileInfoW(Path(c.name).c_str(), 0, &info, sizeof info, c.flags | SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_ATTRIBUTES),
                  1u);
        EXPECT_EQ(info.iIcon, c.kind);
        ASSERT_TRUE(info.hIcon);
        const SIZE sz = IconSize(info.hIcon);
        EXPECT_EQ(sz.cx, c.size);
        EXPECT_EQ(sz.cy, c.size);
        EXPECT_STREQ(info.szTypeName, c.type);
        EXPECT_STREQ(info.szDisplayName, c.display);
        // Kinds 2 and 3 are the folders. README with kind 0 must lack SFGAO_FOLDER, and "Mail/"
        // with kind 3 must have it.
        EXPECT_EQ((info.dwAttributes & SFGAO_FOLDER) != 0, c.kind >= 2);
        EXPECT_TRUE(info.dwAttributes & SFGAO_FILESYSTEM);
        // Shared: the callers' DestroyIcon leaves it for the next caller.
        EXPECT_TRUE(DestroyIcon(info.hIcon));
        // Asked again after DestroyIcon: the same handle must come back and still have its bitmap,
        // so the call above did not free it. This request leaves out the names and attributes,
        // which must not change the icon.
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
    // SHGFI_ICON without SHGFI_SMALLICON means the large icon, because SHGFI_LARGEICON is zero.
    ASSERT_EQ(SHGetFileInfoW(Path("data.bin").c_str(), 0, &file, sizeof file, SHGFI_ICON), 1u);
    ASSERT_EQ(SHGetFileInfoW(Path("Mail").c_str(), 0, &folder, sizeof folder, SHGFI_ICON), 1u);
    ASSERT_NE(file.hIcon, folder.hIcon);
    // Two cells of 32 by 32 side by side: the file at x 0 to 31, the folder at 32 to 63.
    CTestCanvas canvas(64, 32, 0x00FFFFFF);
    ASSERT_TRUE(DrawIconEx(canvas.Dc(), 0, 0, file.hIcon, 32, 32, 0, nullptr, DI_NORMAL));
    ASSERT_TRUE(DrawIconEx(canvas.Dc(), 32, 0, folder.hIcon, 32, 32, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.Rgb(16, 20), 0xFFFFFFu); // inside the page
    // Column 16 of the folder's cell, so 48 on the canvas. Pixels read as 0xRRGGBB: 0xF0C040, for
    // example, would split into red 0xF0, green 0xC0 and blue 0x40 and pass all three limits.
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
    // A non-null marker: finding null afterwards proves that the failing call cleared the field,
    // not that it was never set.
    info.hIcon = reinterpret_cast<HICON>(1);
    EXPECT_EQ(SHGetFileInfoW(Path("gone.txt").c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON), 0u);
    EXPECT_EQ(info.hIcon, nullptr);
    // By attributes and name alone, nothing needs to exist.
    ASSERT_EQ(SHGetFileInfoW(Path("gone.txt").c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_USEFILEATTRIBUTES), 1u);
    // The extension alone chooses the text icon here, as the file does not exist.
    EXPECT_EQ(info.iIcon, 1);
    // FILE_ATTRIBUTE_DIRECTORY is what makes this a folder; the path is relative and names nothing
    // on disk.
    ASSERT_EQ(SHGetFileInfoW(L"nowhere/Folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                             SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME),
              1u);
    EXPECT_EQ(info.iIcon, 2);
    EXPECT_STREQ(info.szTypeName, L"Folder");

    EXPECT_EQ(SHGetFileInfoW(nullptr, 0, &info, sizeof info, SHGFI_ICON), 0u);
    EXPECT_EQ(SHGetFileInfoW(Path("data.bin").c_str(), 0, nullptr, sizeof info, SHGFI_ICON), 0u);
    // One byte short of the structure is refused, so a caller must pass the full size.
    EXPECT_EQ(SHGetFileInfoW(Path("data.bin").c_str(), 0, &info, sizeof info - 1, SHGFI_ICON), 0u);
    EXPECT_EQ(SHGetFileInfoW(Path("data.bin").c_str(), 0, &info, sizeof info, SHGFI_ICONLOCATION), 0u);
    const BYTE foreign[] = {6, 0, 'X', 'N', 0, 'x', 0, 0};
    // An item list that PlatformItemListFromPath did not build is answered with 0.
    EXPECT_EQ(SHGetFileInfoW(reinterpret_cast<LPCWSTR>(foreign), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_ICON), 0u);
    // The list is made from the path of a missing file, and the lookup then fails just as it does
    // by path. The caller owns the list and frees it with ILFree.
    PIDLIST_ABSOLUTE gone = PlatformItemListFromPath(m_dir + "/gone.txt");
    EXPECT_EQ(SHGetFileInfoW(reinterpret_cast<LPCWSTR>(gone), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_ICON), 0u);
    ILFree(gone);
}

} // namespace

namespace {

class ShellThemeIconTest : public ShellFileInfoTest {
protected:
    void SetUp() override
    {
        // Comes first because it creates m_dir, on which every path below is built.
        ShellFileInfoTest::SetUp();
        const std::string theme = m_dir + "/env/share/icons/LumbrTest";
        for (const char* d : {"16x16/mimetypes", "scalable/mimetypes", "scalable/places"})
            std::filesystem::create_directories(theme + "/" + d);
        // The fixed directory serves 16 pixels only, while the scalable ones cover 8 to 512. A
        // small text icon therefore comes from the PNG and a large one from the SVG.
        std::ofstream(theme + "/index.theme") << "[Icon Theme]\nName=LumbrTest\nInherits=LumbrEmpty\n"
                                                 "Directories=16x16/mimetypes,scalable/mimetypes,scalable/places\n\n"
                                                 "[16x16/mimetypes]\nSize=16\nType=Fixed\n\n"
                                                 "[scalable/mimetypes]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n\n"
                                                 "[scalable/places]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n";
        // 256 is 16 times 16 pixels, each opaque green. The SVG of the same type is blue, so the
        // colour drawn tells which file was used.
        ASSERT_TRUE(WriteBgraPng(theme + "/16x16/mimetypes/text-plain.png", 16, 16, std::vector<std::uint32_t>(256, 0xFF00C000u)));
        // The square fills the whole picture, so its centre shows the colour at any size.
        auto svg = [](const char* colour) {
            return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'><rect width='48' height='48' fill='") +
                   colour + "'/></svg>";
        };
        std::ofstream(theme + "/scalable/mimetypes/text-plain.svg") << svg("#0000ff");
        std::ofstream(theme + "/scalable/places/folder.svg") << svg("#ff0000");
        // Broken pictures: ours stay for those types.
        ASSERT_TRUE(WriteBgraPng(theme + "/16x16/mimetypes/image-png.png", 16, 16, std::vector<std::uint32_t>(256, 0xFF00C000u)));
        // 40 bytes keep the PNG signature (8) and the IHDR chunk (25) but no pixel data: the
        // header can be read and the picture cannot.
        std::filesystem::resize_file(theme + "/16x16/mimetypes/image-png.png", 40);
        std::ofstream(theme + "/scalable/mimetypes/image-png.svg") << "<svg unclosed";
        ASSERT_TRUE(WriteBgraPng(theme + "/16x16/mimetypes/application-zip.png", 1, 1, {0xFF00C000u}));
        std::ofstream(theme + "/scalable/mimetypes/application-zip.svg"); // empty
        for (const char* name : {"a.txt", "photo.png", "box.zip"})
            std::ofstream(m_dir + "/" + name) << "x";
        ::symlink((m_dir + "/a.txt").c_str(), (m_dir + "/link.txt").c_str());
        // Pinned again once the theme is complete. The reset inside drops what was looked up under
        // LumbrEmpty.
        m_theme.Pin(m_dir + "/env", "LumbrTest");
    }
    // The centre of the item's icon drawn at its size.
    std::uint32_t Centre(const char* name, UINT flags, int* index = nullptr)
    {
        SHFILEINFOW info{};
        // 0xDEAD is none of the colours the tests expect, so a failed lookup shows up as a wrong
        // pixel. The index is then left as the caller set it.
        if (SHGetFileInfoW(Path(name).c_str(), 0, &info, sizeof info, SHGFI_ICON | flags) != 1)
            return 0xDEAD;
        if (index)
            *index = info.iIcon;
        const int size = (flags & SHGFI_SMALLICON) ? GetSystemMetrics(SM_CXSMICON) : GetSystemMetrics(SM_CXICON);
        CTestCanvas canvas(size, size, 0x00FFFFFF);
        DrawIconEx(canvas.Dc(), 0, 0, info.hIcon, size, size, 0, nullptr, DI_NORMAL);
        return canvas.Rgb(size / 2, size / 2);
    }
};

} // namespace

TEST_F(ShellThemeIconTest, ThemeIconsBySizeElseOurs)
{
    // Starting at -1 keeps a failed lookup from passing: both would stay equal, but the check for
    // at least 4 would fail.
    int small = -1, large = -1;
    EXPECT_EQ(Centre("a.txt", SHGFI_SMALLICON, &small), 0x00C000u); // the 16 pixel PNG
    EXPECT_EQ(Centre("a.txt", 0, &large), 0x0000FFu);                // the scalable SVG
    EXPECT_EQ(small, large);                                         // one index, two sizes
    // Indices 0 to 3 belong to the built-in kinds, so a theme's picture gets a later one.
    EXPECT_GE(small, 4);
    EXPECT_EQ(Centre("Mail", SHGFI_SMALLICON), 0xFF0000u);

    // Truncated, unreadable, empty or one-pixel pictures: our file icon stays.
    for (const char* name : {"photo.png", "box.zip"}) {
        // Must not start at 0, the value expected, or a failed lookup would look like success.
        int index = -1;
        Centre(name, 0, &index);
        EXPECT_EQ(index, 0) << name;
    }

    // The system lists hold the same index at both sizes; the link arrow is
    // another image.
    SHFILEINFOW info{};
    // With SHGFI_SYSICONINDEX the return value is the image list itself, and iIcon is the position
    // in it.
    auto smallList = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(Path("a.txt").c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    ASSERT_NE(smallList, nullptr);
    EXPECT_EQ(info.iIcon, small);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(smallList, &cx, &cy);
    EXPECT_EQ(cx, GetSystemMetrics(SM_CXSMICON));
    auto largeList = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(Path("a.txt").c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX));
    EXPECT_NE(largeList, smallList);
    // Equal counts go with the rule that one index names the same picture in both lists.
    EXPECT_EQ(ImageList_GetImageCount(largeList), ImageList_GetImageCount(smallList));
    // Without SHGFI_LINKOVERLAY the link shares the index of a.txt, its target.
    ASSERT_EQ(SHGetFileInfoW(Path("link.txt").c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON), reinterpret_cast<DWORD_PTR>(smallList));
    EXPECT_EQ(info.iIcon, small);
    SHGetFileInfoW(Path("link.txt").c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_LINKOVERLAY);
    EXPECT_NE(info.iIcon, small);
    // The image with the arrow must really be in the list, not just have a different number.
    EXPECT_LT(info.iIcon, ImageList_GetImageCount(smallList));
    SHGetFileInfoW(Path("a.txt").c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_LINKOVERLAY);
    EXPECT_EQ(info.iIcon, small); // only links get the arrow
}

TEST_F(ShellThemeIconTest, ItemListsNameWhatTheyHold)
{
    struct Case {
        std::string path;
        const wchar_t* display;
        const wchar_t* type;
    };
    // The byte E9 followed by a dot is not valid UTF-8. The file is still found by its bytes, and
    // only the display name shows U+FFFD in its place.
    std::ofstream(m_dir + "/caf\xE9.txt") << "x";
    const Case cases[] = {
        {"/", L"Computer", L"Folder"},
        {m_dir + "/a.txt", L"a.txt", L"Plain text document"},
        {m_dir + "/caf\xE9.txt", L"caf\uFFFD.txt", L"Plain text document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        PIDLIST_ABSOLUTE pidl = PlatformItemListFromPath(c.path);
        SHFILEINFOW info{};
        // SHGFI_PIDL makes the first argument an item list, passed through the path parameter by a
        // cast.
        ASSERT_EQ(SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pidl), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_TYPENAME), 1u);
        EXPECT_STREQ(info.szDisplayName, c.display);
        EXPECT_STREQ(info.szTypeName, c.type);
        ILFree(pidl);
    }
    // The Desktop (no ids) is the XDG desktop folder.
    std::filesystem::create_directories(m_dir + "/env/home/Desktop");
    // A zero size field on its own ends a list, so this is a list without items.
    const USHORT empty = 0;
    SHFILEINFOW info{};
    ASSERT_EQ(SHGetFileInfoW(reinterpret_cast<LPCWSTR>(&empty), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME), 1u);
    EXPECT_STREQ(info.szDisplayName, L"Desktop");

    // Only the attributes asked for.
    PIDLIST_ABSOLUTE mail = PlatformItemListFromPath(m_dir + "/Mail");
    // With SHGFI_ATTR_SPECIFIED the field is input as well as output. Mail is a folder with
    // nothing in it, so SFGAO_HASSUBFOLDER is cleared, and SFGAO_FILESYSTEM is not added because
    // it was not asked for.
    info.dwAttributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
    ASSERT_EQ(SHGetFileInfoW(reinterpret_cast<LPCWSTR>(mail), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_ATTRIBUTES | SHGFI_ATTR_SPECIFIED), 1u);
    EXPECT_EQ(info.dwAttributes, static_cast<DWORD>(SFGAO_FOLDER));
    ILFree(mail);
}

TEST_F(ShellFileInfoTest, TheSystemFoldersGiveTheSystemLists)
{
    wchar_t windows[MAX_PATH], system[MAX_PATH];
    ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    SHFILEINFOW info{};
    // Both folders serve only as a way to reach the lists: the handle returned depends on the size
    // flag, not on which of the two is named.
    const DWORD_PTR small = SHGetFileInfoW(windows, 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    const DWORD_PTR large = SHGetFileInfoW(system, 0, &info, sizeof info, SHGFI_SYSICONINDEX);
    ASSERT_NE(small, 0u);
    ASSERT_NE(large, 0u);
    EXPECT_NE(small, large);
    // Forward slashes, lower case and a slash at the end still name the Windows folder.
    EXPECT_EQ(SHGetFileInfoW(L"C:/windows/", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON), small);
    EXPECT_EQ(SHGetFileInfoW(L"C:\\Windows\\Fonts", 0, &info, sizeof info, SHGFI_SYSICONINDEX), 0u); // nothing else is there
}
