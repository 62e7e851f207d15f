// The application in its four looks: the main window with a browser page
// and the sorter open over it, rendered headless and compared with
// reference PNGs (rebaseline-app-looks.sh rewrites them on purpose). The
// program is started as a user would start it and the looks are chosen
// through their commands, so the sorter, a window of its own, must follow
// each switch by itself. Then Start Date's drop-down open over the browser
// in each look, on a pinned clock.
#include "../../support/PinnedClock.h"
#include "AppShellFixture.h"

#include "../../support/PngFiles.h"
#include "../../support/ScreenPixels.h"

#include "AppLooks.h"
#include "Dlg_Mail_List.h"
#include "Dlg_Sort.h"
#include "EmailDatabase.h"
#include "ProviderGroups.h"
#include "VizoGridCtrlCorvane.h"
#include "app_resource.h"

#include "VizoCalendar.h"
#include "VizoDateTimeCtrl.h"
#include "VizoShadowWnd.h"

#include "BackBuffer.h"
#include "SystemTime.h"
#include "WinKeys.h"

#include <sqlite3.h>

#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <thread>
#include <memory>
#include <string>
#include <vector>

namespace AppLooksGolden_test {

// Two channels of difference for text edges the font hinting may move.
constexpr int kTolerance = 2;

struct LookCase {
    const char* name;
    UINT command;
    int look;
};
const LookCase kLooks[] = {{"blue", ID_LOOK_BLUE, kLookBlue},
                           {"gray", ID_LOOK_GRAY, kLookGray},
                           {"white", ID_LOOK_WHITE, kLookWhite},
                           {"black", ID_LOOK_BLACK, kLookBlack}};

class AppLooksGolden : public AppShellTest {
protected:
    void SetUp() override
    {
        AppShellTest::SetUp();
        if (HasFatalFailure())
            return;
        Seed();
        InstallAppShellServices();
        SetLookChooserRunner([](CWnd*) {});
        Start();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(CDlg_Mail_List::GetBrowser(), nullptr);
        // The first page is loaded by the browser's own thread.
        auto rowsShown = [] { return CDlg_Mail_List::GetBrowser()->GetGrid()->GetRowCount(); };
        // That thread runs on real time, not the test clock: up to 20 s for
        // the page and its count.
        auto loaded = [&] { return rowsShown() == kRows && g_nBrowseTotal.load() == kRows; };
        for (int i = 0; i < 2000 && !loaded(); ++i) {
            RunUntil(loaded, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(rowsShown(), kRows);
        ASSERT_EQ(g_nBrowseTotal.load(), kRows);
        // Past the monitor pane's one-second tick, so it shows the loaded
        // total however long the start took on the test clock.
        RunUntil([] { return false; }, 201);
        m_sorter = std::make_unique<CDlg_Sort>(g_pMainFrame);
        ASSERT_TRUE(m_sorter->Create(CDlg_Sort::IDD, g_pMainFrame));
        CRect frame;
        g_pMainFrame->GetWindowRect(&frame);
        m_sorter->SetWindowPos(nullptr, frame.left + 120, frame.top + 150, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        RunUntil([] { return false; }, 3);
    }
    void TearDown() override
    {
        if (m_sorter && m_sorter->GetSafeHwnd())
            m_sorter->DestroyWindow();
        m_sorter.reset();
        PlatformPinWallClock(nullptr);
        Stop();
        SetLookChooserRunner(nullptr);
        AppShellTest::TearDown();
    }

    // Rows whose "Created at" is fixed, so the page does not show today.
    void Seed()
    {
        std::filesystem::create_directories(DataFolder());
        if (g_ProviderGroups.empty())
            BuildProviderTable();
        ASSERT_TRUE(CreateEmailDatabase(std::filesystem::path(DataFolder()).wstring()));
        static const char* const kGroups[] = {"Gmail", "Office365", "QQ", "Others"};
        std::vector<STRUCT_RESULT_ROW> rows;
        for (int i = 0; i < kRows; ++i)
            rows.push_back(STRUCT_RESULT_ROW{"user" + std::to_string(i) + "@example" + std::to_string(i % 5) + ".org", "",
                                             "mx" + std::to_string(i % 5) + ".example.org", kGroups[i % 4]});
        int saved = 0;
        ASSERT_TRUE(SaveEmails(rows, saved, "spring"));
        ASSERT_EQ(saved, kRows);
        g_EmailDatabase.CloseConnection();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((DataFolder() + "/c100.dll").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "update email_list set addtime='2026-03-01 09:30:00'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }

    static constexpr int kRows = 30;
    std::unique_ptr<CDlg_Sort> m_sorter;
};

TEST_F(AppLooksGolden, SorterOverTheBrowserMatchesItsReferenceInEachLook)
{
    for (const LookCase& c : kLooks) {
        SCOPED_TRACE(c.name);
        ::SendMessageW(g_pMainFrame->GetSafeHwnd(), WM_COMMAND, c.command, 0);
        RunUntil([] { return false; }, 3);
        ASSERT_EQ(m_app->GetVisualTheme(), c.look);

        CRect rect;
        g_pMainFrame->GetWindowRect(&rect);
        const std::vector<std::uint32_t> pixels = ComposedScreenPixels(rect);

        const std::string name = std::string("app_look_") + c.name;
        MatchOrRebaseline(LUMBR_TEST_DIR, name, rect.Width(), rect.Height(), pixels, kTolerance,
                          " (rebaseline-app-looks.sh rewrites the references on purpose)");
    }
}

TEST_F(AppLooksGolden, StartDatesDropDownMatchesItsReferenceInEachLook)
{
    m_sorter->DestroyWindow();
    m_sorter.reset();
    PinWallClockAt(2026, 3, 12, 10);
    auto* pStart = DYNAMIC_DOWNCAST(CVizoDateTimeCtrl, CWnd::FromHandlePermanent(
                                                           ::GetDlgItem(CDlg_Mail_List::GetBrowser()->GetSafeHwnd(), 1075)));
    ASSERT_NE(pStart, nullptr);
    pStart->SetState(CVizoDateTimeCtrl::DTM_CHECKED, CVizoDateTimeCtrl::DTM_CHECKED);
    pStart->SetDate(COleDateTime(2026, 3, 5, 0, 0, 0).m_dt);
    for (const LookCase& c : kLooks) {
        SCOPED_TRACE(c.name);
        ::SendMessageW(g_pMainFrame->GetSafeHwnd(), WM_COMMAND, c.command, 0);
        RunUntil([] { return false; }, 3);
        CPoint pt = pStart->GetDropButtonRect().CenterPoint();
        pStart->ClientToScreen(&pt);
        PlatformTestMouseMove(pt.x, pt.y);
        PlatformTestClick(pt.x, pt.y);
        RunUntil([] { return false; }, 3);
        CVizoCalendar* pCalendar = pStart->GetCalendar();
        ASSERT_NE(pCalendar, nullptr);
        ASSERT_NE(pCalendar->GetShadow(), nullptr);
        // The pointer rests away from the popup: no hot cell in the render.
        PlatformTestMouseMove(5, 5);
        RunUntil([] { return false; }, 3);
        ::RedrawWindow(pCalendar->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);

        CRect rect, rectCal, rectShadow;
        g_pMainFrame->GetWindowRect(&rect);
        pCalendar->GetWindowRect(&rectCal);
        pCalendar->GetShadow()->GetWindowRect(&rectShadow);
        rect.UnionRect(rect, rectCal);
        rect.UnionRect(rect, rectShadow);
        const std::vector<std::uint32_t> pixels = ComposedScreenPixels(rect);
        ::SendMessageW(pCalendar->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        RunUntil([] { return false; }, 3);
        EXPECT_EQ(pStart->GetCalendar(), nullptr) << "Escape closes it";

        const std::string name = std::string("app_look_") + c.name + "_start_date_open";
        MatchOrRebaseline(LUMBR_TEST_DIR, name, rect.Width(), rect.Height(), pixels, kTolerance,
                          " (rebaseline-app-looks.sh rewrites the references on purpose)");
    }
    PlatformPinWallClock(nullptr);
}

} // namespace AppLooksGolden_test
