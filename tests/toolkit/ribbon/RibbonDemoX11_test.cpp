// The application's ribbon as a real program under a private Xvfb and
// openbox, driven by xdotool and checked by what the demo reports: each
// command reaches the frame; the check box toggles; the "UI Style" menu
// picks a look, and so do Alt, S, K; Alt shows the key tips and F leaves
// their top level, Esc gives the focus back; Ctrl+F1 and a
// double click on the tab minimise and restore; the wheel steps through the
// tabs; a small frame collapses the ribbon; the context menu adds a command
// to the quick access toolbar and removes it; a restart brings back the
// quick access commands and the minimised state. LUMBR_KEEP_XWD keeps the
// screenshots. Skipped without the X11 back end, Xvfb, openbox or xdotool.
#include "../../platform/backends/x11/XvfbServer.h"

#include "Rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>

namespace {

#ifdef LUMBR_RIBBON_DEMO
struct RIBBON_DEMO_STATE {
    CRect rectRibbon;
    bool bMinimized = false;
    bool bCollapsed = false;
    int nActive = -1;
    std::map<int, CRect> tabs;
    std::map<UINT, CRect> elements;
    std::map<UINT, bool> checked;
    std::vector<std::pair<UINT, CRect>> qat;
    bool bPopup = false;
    CRect rectPopup;
    std::map<int, CRect> items; // by signed command id
    std::map<std::string, CRect> keytips;
    std::vector<UINT> commands;
    std::vector<int> toggles;
    std::string strFocus;
};

bool RibbonDemoRead(FILE* demo, RIBBON_DEMO_STATE& s)
{
    s = RIBBON_DEMO_STATE();
    char line[512];
    auto readRect = [](std::istringstream& in, CRect& r) { in >> r.left >> r.top >> r.right >> r.bottom; };
    while (std::fgets(line, sizeof line, demo) != nullptr) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "ribbon") {
            int minimized = 0, collapsed = 0;
            readRect(in, s.rectRibbon);
            in >> minimized >> collapsed >> s.nActive;
            s.bMinimized = minimized != 0;
            s.bCollapsed = collapsed != 0;
        } else if (kind == "tab") {
            int i = 0;
            in >> i;
            readRect(in, s.tabs[i]);
        } else if (kind == "element") {
            UINT id = 0;
            int checked = 0;
            in >> id >> checked;
            s.checked[id] = checked != 0;
            readRect(in, s.elements[id]);
        } else if (kind == "qat") {
            UINT id = 0;
            CRect r;
            in >> id;
            readRect(in, r);
            s.qat.emplace_back(id, r);
        } else if (kind == "popup") {
            s.bPopup = true;
            readRect(in, s.rectPopup);
        } else if (kind == "item") {
            int id = 0;
            in >> id;
            readRect(in, s.items[id]);
        } else if (kind == "keytip") {
            std::string text;
            in >> text;
            readRect(in, s.keytips[text]);
        } else if (kind == "command") {
            UINT id = 0;
            in >> id;
            s.commands.push_back(id);
        } else if (kind == "toggle") {
            int n = 0;
            in >> n;
            s.toggles.push_back(n);
        } else if (kind == "focus") {
            in >> s.strFocus;
        } else if (kind == "end") {
            return true;
        }
    }
    return false;
}

template <typename F>
bool RibbonDemoWait(FILE* demo, RIBBON_DEMO_STATE& s, F check)
{
    return WaitForDemoReport(demo, s, RibbonDemoRead, check);
}

// The demo as a child process with its report pipe.
struct RIBBON_DEMO_RUN {
    FILE* demo = nullptr;
    pid_t pid = 0;
};

RIBBON_DEMO_RUN RibbonDemoStart(const std::string& display, const std::string& registry)
{
    RIBBON_DEMO_RUN run;
    run.demo = ::popen(("timeout 180 " + std::string(LUMBR_RIBBON_DEMO) + " --display " + display + " --registry " +
                        registry + " --more-tabs")
                           .c_str(),
                       "r");
    if (run.demo == nullptr)
        return run;
    std::setvbuf(run.demo, nullptr, _IONBF, 0);
    char line[256] = {};
    if (std::fgets(line, sizeof line, run.demo) != nullptr && std::string(line).rfind("ready ", 0) == 0)
        run.pid = std::atoi(line + 6);
    return run;
}

class RibbonDemoDriver {
public:
    RibbonDemoDriver(std::string display, FILE* demo) : m_display(std::move(display)), m_demo(demo) {}
    void Move(CPoint pt) const { Xdotool(m_display, {"mousemove", std::to_string(pt.x), std::to_string(pt.y)}); }
    void Click(CPoint pt, const char* button = "1") const
    {
        Move(pt + CSize(-3, 0));
        DemoPause(120);
        Move(pt);
        DemoPause(150);
        Xdotool(m_display, {"click", button});
    }
    void Key(const char* key) const { Xdotool(m_display, {"key", key}); }
    template <typename F>
    bool Wait(F check)
    {
        return RibbonDemoWait(m_demo, s, check);
    }
    void Shot(const char* what) const
    {
        XWD_IMAGE image;
        std::string error;
        EXPECT_TRUE(CaptureScreen(m_display, image, error)) << what << ": " << error;
    }
    RIBBON_DEMO_STATE s;

private:
    std::string m_display;
    FILE* m_demo;
};

bool RibbonDemoHas(const std::vector<UINT>& commands, UINT id)
{
    return std::find(commands.begin(), commands.end(), id) != commands.end();
}
#endif

TEST(RibbonDemoX11, TheApplicationRibbonAnswersThePointerAndKeysOnARealDisplay)
{
#ifndef LUMBR_RIBBON_DEMO
    GTEST_SKIP() << "no X11 back end";
#else
    if (!FindOnPath("openbox"))
        GTEST_SKIP() << "openbox is not installed";
    CXvfbServer server;
    if (const std::string why = server.StartWithTools({"xdotool"}); !why.empty())
        GTEST_SKIP() << why;
    const std::string& display = server.Display();
    char home[] = "/tmp/lumbr-ribbon-wm-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    char registry[] = "/tmp/lumbr-ribbon-reg-XXXXXX";
    ASSERT_NE(mkdtemp(registry), nullptr);
    const pid_t wm = SpawnOnDisplay(display, home, {"openbox", "--sm-disable"});
    ASSERT_NE(wm, 0);
    DemoPause(1000);

    RIBBON_DEMO_RUN run = RibbonDemoStart(display, registry);
    ASSERT_NE(run.demo, nullptr);
    ASSERT_NE(run.pid, 0);
    RibbonDemoDriver d(display, run.demo);
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.elements.size() == 9 && st.tabs.size() == 4; }))
        << "the ribbon shows its nine elements and four tabs";
    DemoPause(500);
    d.Shot("start");
    const std::map<int, CRect> tabs = d.s.tabs;
    const std::map<UINT, CRect> elements = d.s.elements;

    // 1. Each command reaches the frame; the check box toggles its mark.
    for (UINT id : {2005u, 2014u, 2008u, 2010u, 2011u, 2001u, 3005u}) {
        SCOPED_TRACE(id);
        d.Click(elements.at(id).CenterPoint());
        EXPECT_TRUE(d.Wait([id](const RIBBON_DEMO_STATE& st) { return RibbonDemoHas(st.commands, id); }));
    }
    EXPECT_FALSE(d.s.checked[3009]);
    d.Click(elements.at(3009).CenterPoint());
    EXPECT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.checked.count(3009) && st.checked.at(3009); }))
        << "3009 checked";
    EXPECT_TRUE(RibbonDemoHas(d.s.commands, 3009));
    // A second press on the same spot within the double-click time is a
    // double click, which a panel's element does not take as a press.
    DemoPause(static_cast<int>(::GetDoubleClickTime()) + 100);
    d.Click(elements.at(3009).CenterPoint());
    EXPECT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.checked.count(3009) && !st.checked.at(3009); }))
        << "3009 unchecked";
    EXPECT_EQ(d.s.strFocus, "AfxFrameOrView") << "the focus stays in the view";

    // 2. "UI Style" drops down the four looks; "Black" sends its command.
    d.Click(elements.at(136).CenterPoint());
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.items.size() == 4 && st.items.count(32867); }))
        << "the look menu opened";
    d.Shot("look menu");
    d.Click(d.s.items.at(32867).CenterPoint());
    EXPECT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return RibbonDemoHas(st.commands, 32867) && !st.bPopup; }));

    // 3. Key tips: Alt moves the focus in and shows "F" and "s".
    d.Move(CPoint(600, 700));
    d.Key("alt");
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.keytips.count("F") && st.keytips.count("s"); }))
        << "top-level key tips";
    EXPECT_NE(d.s.strFocus, "AfxFrameOrView") << "the focus moved into the ribbon";
    d.Shot("key tips");
    d.Key("Escape");
    EXPECT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.keytips.empty() && st.strFocus == "AfxFrameOrView"; }))
        << "Esc gave the focus back";
    // Alt, S opens the look menu, K picks Black.
    const size_t nBefore = d.s.commands.size();
    d.Key("alt");
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.keytips.count("s") != 0; }));
    d.Key("s");
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.items.count(32867) != 0; })) << "S opened the menu";
    d.Key("k");
    EXPECT_TRUE(d.Wait([&](const RIBBON_DEMO_STATE& st) { return st.commands.size() == nBefore + 1 && !st.bPopup; }));
    EXPECT_EQ(d.s.commands.back(), 32867u);
    // Alt, F: the category's badges; Esc twice leaves key tips.
    d.Key("alt");
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.keytips.count("F") != 0; }));
    d.Key("f");
    // The category's level: its elements carry no key tips of their own.
    EXPECT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return !st.keytips.count("F") && !st.keytips.count("s"); }))
        << "F left the top level";
    d.Key("Escape");
    d.Key("Escape");
    EXPECT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.keytips.empty(); }));

    // 4. Ctrl+F1 minimises and restores, telling the frame each time.
    d.Key("ctrl+F1");
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.bMinimized; })) << "Ctrl+F1 minimised";
    d.Shot("minimised");
    d.Key("ctrl+F1");
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return !st.bMinimized; })) << "Ctrl+F1 restored";
    EXPECT_EQ(d.s.toggles, (std::vector<int>{1, 0}));

    // 5. A double click on the active tab minimises, another restores.
    d.Move(tabs.at(0).CenterPoint());
    DemoPause(200);
    Xdotool(display, {"click", "--repeat", "2", "--delay", "80", "1"});
    EXPECT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.bMinimized; })) << "double click minimised";
    DemoPause(600);
    Xdotool(display, {"click", "--repeat", "2", "--delay", "80", "1"});
    EXPECT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return !st.bMinimized && !st.bPopup; }))
        << "double click restored";

    // 6. The wheel over the tabs steps through the categories and stops at the ends.
    d.Click(tabs.at(1).CenterPoint());
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.nActive == 1; }));
    d.Move(tabs.at(1).CenterPoint() + CSize(0, 60));
    DemoPause(200);
    Xdotool(display, {"click", "4"});
    EXPECT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.nActive == 0; })) << "wheel up: first tab";
    Xdotool(display, {"click", "4"});
    DemoPause(400);
    EXPECT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.nActive == 0; })) << "no tab before the first";
    Xdotool(display, {"click", "5"});
    EXPECT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.nActive == 1; })) << "wheel down: second tab";
    d.Click(tabs.at(0).CenterPoint());
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.nActive == 0; }));

    // 7. A frame narrower than 300 px collapses the ribbon; wider restores it.
    std::string strWindow;
    ASSERT_TRUE(Xdotool(display, {"search", "--name", "Ribbon demo"}, &strWindow));
    strWindow = strWindow.substr(0, strWindow.find('\n'));
    Xdotool(display, {"windowsize", strWindow, "280", "400"});
    EXPECT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.bCollapsed; })) << "the ribbon collapsed";
    d.Shot("collapsed");
    Xdotool(display, {"windowsize", strWindow, "960", "560"});
    EXPECT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return !st.bCollapsed && st.elements.size() == 9; }))
        << "the ribbon came back";

    // 8. The context menu adds 2010 to the quick access toolbar, the copy's removes it.
    const CRect rect2010 = d.s.elements.at(2010);
    d.Click(rect2010.CenterPoint(), "3");
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.items.count(-105) != 0; }))
        << "the context menu offers Add to Quick Access Toolbar";
    d.Shot("context menu");
    d.Click(d.s.items.at(-105).CenterPoint());
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) {
        return st.qat.size() == 1 && st.qat[0].first == 2010u && !st.qat[0].second.IsRectEmpty() && !st.bPopup;
    })) << "2010 on the quick access toolbar";
    d.Shot("quick access");
    d.Click(d.s.qat[0].second.CenterPoint(), "3");
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.items.count(-106) != 0; }))
        << "the copy's menu offers Remove";
    d.Click(d.s.items.at(-106).CenterPoint());
    EXPECT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.qat.empty() && !st.bPopup; })) << "removed";

    // 9. Added again and minimised, then closed: a restart brings both back.
    d.Click(rect2010.CenterPoint(), "3");
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.items.count(-105) != 0; }));
    d.Click(d.s.items.at(-105).CenterPoint());
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.qat.size() == 1 && !st.bPopup; }));
    d.Key("ctrl+F1");
    ASSERT_TRUE(d.Wait([](const RIBBON_DEMO_STATE& st) { return st.bMinimized; }));
    // The demo closes its frame on SIGTERM, as the close button does.
    kill(run.pid, SIGTERM);
    ::pclose(run.demo);
    RIBBON_DEMO_RUN again = RibbonDemoStart(display, registry);
    ASSERT_NE(again.demo, nullptr);
    ASSERT_NE(again.pid, 0);
    RibbonDemoDriver d2(display, again.demo);
    EXPECT_TRUE(d2.Wait([](const RIBBON_DEMO_STATE& st) {
        return st.bMinimized && st.qat.size() == 1 && st.qat[0].first == 2010u;
    })) << "the restart restored the quick access command and the minimised state";
    d2.Shot("restarted");

    kill(again.pid, SIGTERM);
    ::pclose(again.demo);
    kill(wm, SIGTERM);
    waitpid(wm, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    std::filesystem::remove_all(registry, ec);
#endif
}

} // namespace
