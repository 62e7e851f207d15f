// The themed open dialog on a fixture folder (details with our own icons,
// a file selected), rendered headless in the default, XP and Office 2016
// themes against reference PNGs in golden/. The folder has a fixed path,
// home and icon theme, times and time zone, so the picture does not depend
// on the machine. LUMBR_REBASELINE=1 (rebaseline-filedialog.sh) rewrites
// the references on purpose; look at every changed image before committing.
#include "ButtonTestFixture.h"
#include "../../support/PngFiles.h"
#include "VizoFileDialogEx.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include "Resources.h"
#include "ShellFileInfo.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace filedialog_looks_reference_test {

// One theme to render. The name becomes part of both the picture's name and the test's name; a
// null class stands for the default look.
struct Theme {
    const char* name;
    CRuntimeClass* pClass;
};

// The folder's own name is too long for the address bar to show beside
// home, ann, Desktop and Documents: its random part never reaches the picture.
constexpr const char* kRootTemplate = "/tmp/lumbr-filedialog-reference-XXXXXX";

// Builds a private home, configuration and data tree under m_root and points the environment at it
// before the dialog reads icons, folders or times. TearDown puts the environment back, since it is
// shared by the whole process.
class FileDialogLooksReferenceTest : public ButtonTest, public ::testing::WithParamInterface<Theme> {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        // mkdtemp writes the chosen name over the X's, so it needs a writable copy of the
        // constant.
        std::string dir = kRootTemplate;
        ASSERT_NE(::mkdtemp(dir.data()), nullptr);
        m_root = dir;
        const std::string& root = m_root;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CACHE_HOME", "TZ"}) {
            const char* v = std::getenv(name);
            // A variable that was not set is remembered as nullopt, so that TearDown unsets it
            // again instead of leaving it set but empty.
            m_saved[name] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        std::filesystem::create_directories(root + "/config/gtk-3.0");
        std::ofstream(root + "/config/gtk-3.0/settings.ini") << "[Settings]\ngtk-icon-theme-name=LumbrEmpty\n";
        // An icon theme that lists no directories has no pictures to offer. It is placed in the
        // share folder that comes first in XDG_DATA_DIRS, where a search for the theme by name can
        // find it.
        std::filesystem::create_directories(root + "/share/icons/LumbrEmpty");
        std::ofstream(root + "/share/icons/LumbrEmpty/index.theme") << "[Icon Theme]\nName=LumbrEmpty\nDirectories=\n";
        ::setenv("HOME", (root + "/home/ann").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (root + "/share:/usr/share").c_str(), 1);
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // Has to follow the changes to the environment, so that icons looked up earlier in the
        // process are not used for the picture.
        PlatformResetShellIcons();
        m_savedHook = AfxGetLoadStringHook();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);

        const std::string docs = root + "/home/ann/Desktop/Documents";
        std::filesystem::create_directories(root + "/home/ann/Desktop");
        std::filesystem::create_directories(docs + "/Reports");
        std::filesystem::create_directories(docs + "/Photos");
        // The sizes give the details view different cases: 1025 is one byte over 1 KB, 5000 is
        // several KB, and 0 is an empty file.
        const std::pair<const char*, size_t> files[] = {{"notes.txt", 1025}, {"people.csv", 5000}, {"readme", 0}};
        for (auto [name, size] : files)
            std::ofstream(docs + "/" + name, std::ios::binary) << std::string(size, 'x');
        // Each entry is dated one day, 86400 seconds, after the one before; notes.txt, the third,
        // gets 1704067200 + 2 * 86400 = 1704240000. The times are set after the contents, because
        // writing a file would change its time again.
        int day = 0;
        for (const char* name : {"Reports", "Photos", "notes.txt", "people.csv", "readme"}) {
            const timespec times[2] = {{1704067200 + day * 86400, 0}, {1704067200 + day * 86400, 0}};
            ::utimensat(AT_FDCWD, (docs + "/" + name).c_str(), times, 0);
            ++day;
        }
    }
    void TearDown() override
    {
        AfxSetLoadStringHook(m_savedHook);
        for (auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        ::tzset();
        // Runs after the old environment is back, so that later tests do not keep icons found
        // through the fixture's tree.
        PlatformResetShellIcons();
        // With an error_code, remove_all reports a failure through the code and does not throw out
        // of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
        ButtonTest::TearDown();
    }

    std::map<std::string, std::optional<std::string>> m_saved;
    AfxLoadStringHook m_savedHook = nullptr;
    std::string m_root;
};

TEST_P(FileDialogLooksReferenceTest, OpenDialogMatchesItsReference)
{
    // The colour style belongs to the 2016 manager alone and is chosen before that manager becomes
    // active.
    if (GetParam().pClass == RUNTIME_CLASS(CVizoVisualManager2016))
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager::SetActiveClass(GetParam().pClass);
    m_parent.ShowWindow(SW_HIDE);

    CVizoShellManager manager;
    // The tree opens down to the folder (Computer stays closed): only the
    // fixture's folders show in it.
    VIZOFileDialogOptions options;
    options.nExpandToCurrentFolder = TRUE;
    options.nHiddenFiles = FALSE;
    options.nHiddenFolders = FALSE;
    options.nThumbnails = FALSE;
    auto pDlg = std::make_unique<CVizoFileDialogEx>(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST,
                                                    L"Text files (*.txt)|*.txt|All files (*.*)|*.*|", &m_parent, 0, TRUE,
                                                    &options);
    // Widens the path character by character, which is enough because it is plain ASCII. The
    // closing slash marks it as a folder with no file name after it.
    const std::wstring start = std::wstring(m_root.begin(), m_root.end()) + L"/home/ann/Desktop/Documents/";
    std::vector<wchar_t> file(start.begin(), start.end());
    file.resize(1024, L'\0');
    pDlg->m_ofn.lpstrFile = file.data();
    pDlg->m_ofn.nMaxFile = static_cast<DWORD>(file.size());
    pDlg->m_ofn.nFilterIndex = 2;
    ASSERT_TRUE(pDlg->Create(17382, &m_parent));
    // Moves the window to the screen's origin, so that a pixel of the dialog has the same
    // coordinates in the captured screen. The copy loop below relies on this.
    pDlg->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    CVizoFileDialogShellList& list = pDlg->GetPane().GetList();
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 0) == L"people.csv")
            list.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // RDW_UPDATENOW paints before the call returns, children included, and Pump then handles what
    // is still queued. Capturing earlier could catch a half-drawn dialog.
    pDlg->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();

    CRect rect;
    pDlg->GetWindowRect(rect);
    const int cx = rect.Width(), cy = rect.Height();
    CBackBuffer shot;
    ASSERT_TRUE(PlatformCaptureScreen(shot));
    std::vector<std::uint32_t> pixels(static_cast<size_t>(cx) * cy, 0xFF000000u);
    // Both loops stop at the screenshot's edge too; a part of the dialog beyond it stays opaque
    // black from the initial fill. The alpha byte is set to 0xFF, so only colours can differ from
    // the reference.
    for (int y = 0; y < cy && y < shot.Height(); ++y)
        for (int x = 0; x < cx && x < shot.Width(); ++x)
            pixels[static_cast<size_t>(y) * cx + x] = shot.Row(y)[x] | 0xFF000000u;
    pDlg->DestroyWindow();
    pDlg.reset();

    const std::string name = std::string("filedialog_") + GetParam().name;
    MatchOrRebaseline(LUMBR_TEST_DIR, name, cx, cy, pixels, 12,
                      " (rebaseline-filedialog.sh rewrites the references on purpose)");
}

// The last argument names each instance after its theme, so a failure shows which picture differs.
// Such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Themes, FileDialogLooksReferenceTest,
                         ::testing::Values(Theme{"default", nullptr}, Theme{"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)},
                                           Theme{"office2016", RUNTIME_CLASS(CVizoVisualManager2016)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace filedialog_looks_reference_test
