// The program itself on a real display: under a private Xvfb and openbox it
// opens its main window titled with the product name and ends cleanly on
// SIGTERM; without a display it says so and exits 1.
// Skipped without the program, Xvfb, openbox or xdotool.
#include "../../platform/backends/x11/XvfbServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace AppStartX11_test {

#ifdef LUMBR_PROGRAM
// Starts the program with the given environment added; its standard error
// goes to errPath. 0 when it could not start.
pid_t SpawnProgram(const std::vector<std::string>& env, const std::string& errPath)
{
    std::vector<std::string> all;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool bReplaced = false;
        for (const std::string& mine : env)
            bReplaced |= entry.substr(0, entry.find('=') + 1) == mine.substr(0, mine.find('=') + 1);
        if (!bReplaced)
            all.push_back(entry);
    }
    all.insert(all.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (std::string& s : all)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = LUMBR_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

// The exit status within the time, or -1 (the program is then killed).
int WaitForExit(pid_t pid, int seconds)
{
    for (int i = 0; i < seconds * 10; ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        DemoPause(100);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
#endif

} // namespace AppStartX11_test

TEST(AppStartX11, MainWindowOpensWithTheProductTitleAndSigtermEndsTheProgramCleanly)
{
#ifndef LUMBR_PROGRAM
    GTEST_SKIP() << "the program is not built (no X11 back end)";
#else
    using namespace AppStartX11_test;
    if (!FindOnPath("openbox"))
        GTEST_SKIP() << "openbox is not installed";
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool"}); !why.empty())
        GTEST_SKIP() << why;
    const std::string& display = server.Display();
    char home[] = "/tmp/lumbr-appstart-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    const pid_t wm = SpawnOnDisplay(display, home, {"openbox", "--sm-disable"});
    ASSERT_NE(wm, 0);
    DemoPause(1000);

    const std::string h = home;
    const std::string err = h + "/stderr.txt";
    const pid_t pid = SpawnProgram({"DISPLAY=" + display, "HOME=" + h, "XDG_CONFIG_HOME=" + h + "/config",
                                    "XDG_DATA_HOME=" + h + "/data"},
                                   err);
    ASSERT_NE(pid, 0);
    std::string found;
    for (int i = 0; i < 300 && found.empty(); ++i) {
        Xdotool(display, {"search", "--name", "^Ferrolt Quenmara$"}, &found);
        if (found.empty())
            DemoPause(100);
    }
    EXPECT_FALSE(found.empty()) << "no window titled \"Ferrolt Quenmara\"";
    // First start: the look chooser is open over the frame; the signal
    // closes it, then the frame.
    DemoPause(500);
    ::kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(pid, 30), 0) << ReadAll(err);

    ::kill(wm, SIGTERM);
    ::waitpid(wm, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
#endif
}

TEST(AppStartX11, WithoutADisplayTheProgramSaysSoAndExitsOne)
{
#ifndef LUMBR_PROGRAM
    GTEST_SKIP() << "the program is not built (no X11 back end)";
#else
    using namespace AppStartX11_test;
    char home[] = "/tmp/lumbr-nodisplay-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    const std::string err = std::string(home) + "/stderr.txt";
    // A display number nobody serves.
    const pid_t pid = SpawnProgram({"DISPLAY=:249", std::string("HOME=") + home}, err);
    ASSERT_NE(pid, 0);
    EXPECT_EQ(WaitForExit(pid, 30), 1);
    EXPECT_EQ(ReadAll(err), "Cannot open the X display.\n");
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
#endif
}
