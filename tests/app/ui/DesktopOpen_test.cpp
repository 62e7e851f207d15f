// Every way the program opens something on the desktop (the home command,
// an exported file, a sorter export) goes through one opener that tells the
// user when nothing could open it.
#include "AppShellFixture.h"
#include "../../support/OpenerRecorder.h"

#include "AppShellIds.h"
#include "Dlg_Export.h"
#include "ShellApi.h"
#include "VizoGridCtrlSorter.h"

#include <sys/stat.h>
#include <chrono>
#include <thread>

namespace DesktopOpen_test {

// Reaches the export dialog's opener without running an export.
class CExportOpener : public CDlg_Export {
public:
    using CDlg_Export::OpenFile;
};


TEST_F(AppShellTest, HomeExportAndSorterOpenersReportAFailedOpenAndHandOverOtherwise)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    // The shipped home page and an exported file to open.
    const std::string program = m_home + "/program";
    std::filesystem::create_directories(program);
    std::ofstream(program + "/home.html") << "<p>home</p>";
    const std::wstring savedProgram = g_AppInfo.m_strProgramFolder;
    g_AppInfo.m_strProgramFolder = std::filesystem::path(program).wstring();
    const std::string exported = m_home + "/export.txt";
    std::ofstream(exported) << "a@b.test\r\n";
    const std::string group = m_home + "/group.txt";

    struct Way {
        const char* name;
        std::function<void()> open;
        std::string target; // as handed to the opener
        std::wstring shown; // as the user is told
    };
    const Way ways[] = {
        {"home command",
         [] { g_pMainFrame->SendMessage(WM_COMMAND, ID_LUMBR_HOME); },
         program + "/home.html", L"file://" + std::filesystem::path(program).wstring() + L"/home.html"},
        {"export dialog", [&] { CExportOpener().OpenFile(CString(std::filesystem::path(exported).c_str())); },
         exported, std::filesystem::path(exported).wstring()},
        {"sorter group export",
         [&] {
             CVizoGridCtrlSorter grid;
             grid.m_fnChooseGroupFile = [&](CString& path) {
                 path = std::filesystem::path(group).c_str();
                 return true;
             };
             app_shell_fixture::g_boxAnswer = IDYES; // "open the file now?"
             grid.ExportGroup(0);
             app_shell_fixture::g_boxAnswer = IDNO;
         },
         group, std::filesystem::path(group).wstring()},
    };

    const std::string log = m_home + "/opened.txt";
    const std::filesystem::path recorder = WriteRecordingOpener(m_home, log);
    std::size_t opened = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // No opener to start: the user hears of it, with the target.
        PlatformSetShellOpener(std::filesystem::path(m_home + "/missing-opener").wstring());
        app_shell_fixture::g_boxes.clear();
        way.open();
        ASSERT_FALSE(app_shell_fixture::g_boxes.empty());
        EXPECT_EQ(app_shell_fixture::g_boxes.back().text, L"Unable to open " + way.shown + L"!");

        // The desktop's opener gets the target and nothing is said.
        PlatformSetShellOpener(recorder.wstring());
        app_shell_fixture::g_boxes.clear();
        way.open();
        for (const auto& box : app_shell_fixture::g_boxes)
            EXPECT_EQ(box.text.find(L"Unable to open"), std::wstring::npos);
        const std::vector<std::string> lines = RecordedTargets(log, ++opened);
        ASSERT_EQ(lines.size(), opened);
        EXPECT_EQ(lines.back(), way.target);
    }
    PlatformSetShellOpener(L"");

    // Nothing to open at all (no page configured or shipped) is a failure too.
    g_AppInfo.m_strProgramFolder = std::filesystem::path(m_home).wstring();
    app_shell_fixture::g_boxes.clear();
    g_pMainFrame->SendMessage(WM_COMMAND, ID_LUMBR_HOME);
    ASSERT_EQ(app_shell_fixture::g_boxes.size(), 1u);
    EXPECT_EQ(app_shell_fixture::g_boxes[0].text, L"Unable to open !");
    g_AppInfo.m_strProgramFolder = savedProgram;
}

} // namespace DesktopOpen_test
