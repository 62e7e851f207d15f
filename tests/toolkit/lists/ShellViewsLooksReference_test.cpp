// The shell tree and shell list on a fixture folder (fixed names, sizes and
// times; time zone, locale and an empty icon theme pinned, so our own icons
// show), rendered headless in the default, XP and Office 2016 themes against
// reference PNGs in golden/. LUMBR_REBASELINE=1 (rebaseline-shellviews.sh)
// rewrites them on purpose; look at every changed image before committing it.
#include "ButtonTestFixture.h"
#include "../../support/PngFiles.h"
#include "VizoShellList.h"
#include "VizoShellTree.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include "ShellFileInfo.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace shellviews_looks_reference_test {

// The name ends up in both the reference image's name and the test's, so it must be unique and
// hold only characters GoogleTest allows there. A null class stands for the default look.
struct Theme {
    const char* name;
    CRuntimeClass* pClass;
};

// Home, the configuration and the data folders in a folder of the test's,
// with the variables that choose texts and icons pinned; all put back after.
class CPinnedShell {
public:
    // The order matters: old values are saved before they are overwritten, the folders exist
    // before the variables point to them, and the icons are reset last so that they are looked up
    // again under the new settings.
    CPinnedShell()
    {
        // A writable array, not a literal, because mkdtemp puts the unique ending into it in
        // place.
        char dir[] = "/tmp/lumbr-shellviews-XXXXXX";
        if (::mkdtemp(dir) != nullptr)
            m_root = dir;
        // Must name each variable set below; one missing here would keep the test's value after
        // the destructor.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CACHE_HOME", "TZ",
                                 "LC_ALL"}) {
            const char* v = std::getenv(name);
            // An empty optional means the variable was not set at all, so the destructor removes
            // it instead of setting it to an empty text.
            m_saved[name] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        std::filesystem::create_directories(m_root + "/config/gtk-3.0");
        std::ofstream(m_root + "/config/gtk-3.0/settings.ini") << "[Settings]\ngtk-icon-theme-name=LumbrEmpty\n";
        std::filesystem::create_directories(m_root + "/share/icons/LumbrEmpty");
        // The theme exists but lists no directories, so a search in it finds no icon.
        std::ofstream(m_root + "/share/icons/LumbrEmpty/index.theme") << "[Icon Theme]\nName=LumbrEmpty\nDirectories=\n";
        std::filesystem::create_directories(Home() + "/Desktop");
        ::setenv("HOME", Home().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (m_root + "/share:/usr/share").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (m_root + "/cache").c_str(), 1);
        ::setenv("TZ", "UTC", 1);
        ::setenv("LC_ALL", "C", 1);
        ::tzset();
        PlatformResetShellIcons();
    }
    // The variables come back before the time zone and icons are read again, or both would pick up
    // the pinned values once more.
    ~CPinnedShell()
    {
        for (auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        ::tzset();
        PlatformResetShellIcons();
        std::error_code ec;
        // The overload with an error code does not throw, which matters in a destructor.
        std::filesystem::remove_all(m_root, ec);
    }
    std::string Home() const { return m_root + "/home/ann"; }
    void File(const std::string& rel, size_t size, int day) const
    {
        const std::string path = Home() + "/" + rel;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream closes at the end of this statement, so the write is finished
        // before Touch sets the time; a later write would replace it.
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        Touch(rel, day);
    }
    void Folder(const std::string& rel, int day) const
    {
        // Missing parents are made too, but only the last folder gets the fixed time.
        std::filesystem::create_directories(Home() + "/" + rel);
        Touch(rel, day);
    }
    void Touch(const std::string& rel, int day) const
    {
        // Sets access and modification time to 10:30 UTC, counting days from 0. Day 3 gives
        // 1704067200 + 259200 + 37800 = 1704364200.
        const timespec times[2] = {{1704067200 + day * 86400 + 37800, 0}, {1704067200 + day * 86400 + 37800, 0}};
        ::utimensat(AT_FDCWD, (Home() + "/" + rel).c_str(), times, 0);
    }

private:
    std::string m_root;
    std::map<std::string, std::optional<std::string>> m_saved;
};

class ShellViewsLooksReferenceTest : public ButtonTest, public ::testing::WithParamInterface<Theme> {};

TEST_P(ShellViewsLooksReferenceTest, TreeAndListMatchTheirReference)
{
    // First in the test, so the variables are pinned before the manager and the views read them
    // and put back only after those are gone.
    CPinnedShell shell;
    shell.Folder("Documents/Reports/2024", 3);
    shell.File("Documents/Reports/list.csv", 5000, 1);
    shell.File("Documents/Reports/notes.txt", 1024, 2);
    shell.File("Documents/Reports/empty.txt", 0, 0);
    // One byte more than notes.txt, so the two sizes lie on either side of the step past 1024.
    shell.File("Documents/Reports/data.bin", 1025, 4);
    // Dated again after its files, because creating an entry changes the folder's own modification
    // time.
    shell.Folder("Documents/Reports", 5);
    shell.Folder("Music", 6);

    if (GetParam().pClass == RUNTIME_CLASS(CVizoVisualManager2016))
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager::SetActiveClass(GetParam().pClass);
    // The picture is taken from the screen, where the fixture's own window could show.
    m_parent.ShowWindow(SW_HIDE);
    CVizoShellManager manager;

    constexpr int kCx = 760, kCy = 260;
    // A popup at 0, 0 in the size of the picture, so screen and canvas coordinates are the same.
    CWnd canvas;
    ASSERT_TRUE(canvas.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), L"canvas",
                                WS_POPUP | WS_VISIBLE, 0, 0, kCx, kCy, nullptr, nullptr));
    CVizoShellTree tree;
    tree.m_bVisualManagerStyle = TRUE;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                TVS_SHOWSELALWAYS,
                            CRect(8, 8, 208, 252), &canvas, 1));
    CVizoShellList list;
    list.m_bVisualManagerStyle = TRUE;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(216, 8, 752, 252),
                            &canvas, 2));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    tree.SetRelatedList(&list);
    // Through the Desktop's home item: a path would go through Computer and
    // the test's own temporary folder, whose name changes.
    LPITEMIDLIST pidlHome = nullptr;
    ASSERT_EQ(::SHGetSpecialFolderLocation(nullptr, CSIDL_PROFILE, &pidlHome), S_OK);
    LPITEMIDLIST pidlDocuments = PlatformItemIdCreate(PLATFORM_ITEM_NAME, "Documents", PLATFORM_ITEM_HINT_FOLDER);
    LPITEMIDLIST pidlReports = PlatformItemIdCreate(PLATFORM_ITEM_NAME, "Reports", PLATFORM_ITEM_HINT_FOLDER);
    // ILCombine returns a new list and leaves its inputs alone, so the four parts are freed below
    // and only the full one is kept.
    LPITEMIDLIST pidlPart = ::ILCombine(pidlHome, pidlDocuments);
    LPITEMIDLIST pidl = ::ILCombine(pidlPart, pidlReports);
    for (LPITEMIDLIST p : {pidlHome, pidlDocuments, pidlReports, pidlPart})
        ::ILFree(p);
    ASSERT_NE(pidl, nullptr);
    ASSERT_TRUE(tree.SelectPath(pidl, TRUE));
    IShellFolder* pDesktop = nullptr;
    ASSERT_EQ(::SHGetDesktopFolder(&pDesktop), S_OK);
    // The id list starts at the Desktop, so the list relative to that folder and the full one are
    // the same.
    VIZOShellItemInfo info = {pDesktop, pidl, pidl, 0};
    ASSERT_EQ(list.DisplayFolder(&info), S_OK);
    pDesktop->Release();
    ::ILFree(pidl);
    // The folder 2024 and four files. Checked before a row is selected by its index.
    ASSERT_EQ(list.GetItemCount(), 5);
    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

    // Paints frames, backgrounds and children at once, so the capture does not depend on later
    // paint messages.
    canvas.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();

    CBackBuffer shot;
    ASSERT_TRUE(PlatformCaptureScreen(shot));
    // Starts as opaque black, so any part of the canvas beyond the captured screen has a defined
    // colour.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(kCx) * kCy, 0xFF000000u);
    // Rows lie one after another: x = 10, y = 2 goes to 2 * 760 + 10 = 1530. Alpha is forced to
    // full, so only colours are compared.
    for (int y = 0; y < kCy && y < shot.Height(); ++y)
        for (int x = 0; x < kCx && x < shot.Width(); ++x)
            pixels[static_cast<size_t>(y) * kCx + x] = shot.Row(y)[x] | 0xFF000000u;
    // The pixels are already copied, so the windows can go before the comparison, children first.
    list.DestroyWindow();
    tree.DestroyWindow();
    canvas.DestroyWindow();

    const std::string name = std::string("shellviews_") + GetParam().name;
    MatchOrRebaseline(LUMBR_TEST_DIR, name, kCx, kCy, pixels, 12,
                      " (rebaseline-shellviews.sh rewrites the references on purpose)");
}

// The last argument names each run after its theme; without it GoogleTest would number them.
INSTANTIATE_TEST_SUITE_P(Themes, ShellViewsLooksReferenceTest,
                         ::testing::Values(Theme{"default", nullptr}, Theme{"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)},
                                           Theme{"office2016", RUNTIME_CLASS(CVizoVisualManager2016)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace shellviews_looks_reference_test
