/*
 * Tests how toolkit code reaches its subsystems through neighbour accessors, whose Get() gives
 * default replies until a service object is registered. One test reads those defaults; another
 * registers a recording calendar for the length of a scope and sees the defaults return
 * afterwards. The rest cover rules close to that layer: how one theme style sets others, how
 * registry paths are built from the application object's strings, and how a message box reaches
 * the platform's handler. Registration and the handler live outside the tests, so they must be
 * undone before a test ends.
 */
#include "VizoCalendarServices.h"
#include "VizoClassicThemeStyles.h"
#include "VizoDialogServices.h"
#include "VizoDockingServices.h"
#include "VizoFrameServices.h"
#include "VizoListServices.h"
#include "VizoRecentThemeStyles.h"
#include "VizoRibbonServices.h"
#include "VizoToolbarServices.h"

#include "AfxWin.h"
#include "MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// With no subsystem registered every question answers "absent".
TEST(VizoNeighbours, BaseAnswersAsIfNoSubsystemExists)
{
    CWnd wnd;
    EXPECT_FALSE(VizoDialogNeighbour::Get().IsDialog(&wnd));
    EXPECT_EQ(nullptr, VizoFrameNeighbour::Get().GetFrameImpl(&wnd));
    EXPECT_EQ(nullptr, VizoFrameNeighbour::Get().GetDockManager(&wnd));
    EXPECT_EQ(nullptr, VizoFrameNeighbour::Get().CreateContextMenuManager());
    EXPECT_FALSE(VizoDockingNeighbour::Get().IsMiniFrame(&wnd));
    EXPECT_EQ(nullptr, VizoToolbarNeighbour::Get().CreateMouseManager());
    EXPECT_EQ(nullptr, VIZOGetCommandManager());
    EXPECT_TRUE(g_ToolbarList.empty());
    EXPECT_TRUE(g_bRecordCommandImages);
    EXPECT_FALSE(VizoRibbonNeighbour::Get().IsRibbonBar(&wnd));
    EXPECT_EQ(nullptr, VizoListNeighbour::Get().CreateFileDialog(TRUE, 0, nullptr));
    EXPECT_FALSE(VizoCalendarNeighbour::Get().IsPopupOpen(&wnd));
    EXPECT_FALSE(VizoClassicThemeNeighbour::Get().Set2007Style(1));
    EXPECT_EQ(static_cast<COLORREF>(-1), VizoRecentThemeNeighbour::Get().GetVS2012AccentColor());
}

class CRecordingCalendar : public CVizoCalendarServices {
public:
    BOOL IsCalendar(CWnd* pWnd) override
    {
        m_pAsked = pWnd;
        return TRUE;
    }
    CWnd* m_pAsked = nullptr;
};

TEST(VizoNeighbours, RegistrationAnswersUntilItsScopeEnds)
{
    CWnd wnd;
    CRecordingCalendar fake;
    {
        // The fake is declared before the scope, so it outlives its registration; leaving the
        // inner block ends the registration while the fake still exists.
        CVizoNeighbourScope<CVizoCalendarServices> scope(fake);
        EXPECT_TRUE(VizoCalendarNeighbour::IsRegistered());
        EXPECT_TRUE(VizoCalendarNeighbour::Get().IsCalendar(&wnd));
        EXPECT_EQ(&wnd, fake.m_pAsked);
    }
    EXPECT_FALSE(VizoCalendarNeighbour::IsRegistered());
    EXPECT_FALSE(VizoCalendarNeighbour::Get().IsCalendar(&wnd));
}

// The 2016 style drags the VS2012 and 2013 styles along.
TEST(VizoNeighbours, Office2016StyleSetsTheRelatedStyles)
{
    struct Row {
        int n2016, nVS2012, n2013;
    };
    // One object goes through the rows in order, so a row must also clear what the row before it
    // set: 2016 style 1 gives 2013 style 2, and 2016 style 2 then brings it back to 0.
    const Row rows[] = {{0, 0, 0}, {1, 0, 2}, {2, 0, 0}, {3, 1, 2}};
    CVizoRecentThemeStyles styles;
    for (const Row& row : rows) {
        styles.Set2016Style(row.n2016);
        EXPECT_EQ(row.nVS2012, styles.GetVS2012Style()) << row.n2016;
        EXPECT_EQ(row.n2013, styles.Get2013Style()) << row.n2016;
    }
}

TEST(VizoNeighbours, RegistryPathRule)
{
    CWinApp app(L"NeighbourTest");
    // The application object holds these names as malloc'd strings, so each is released with free
    // and replaced by a wcsdup copy. A literal here would break the free further down.
    free(const_cast<LPTSTR>(app.m_pszRegistryKey));
    app.m_pszRegistryKey = wcsdup(L"Maker");
    free(const_cast<LPTSTR>(app.m_pszProfileName));
    app.m_pszProfileName = wcsdup(L"Lumbr");
    struct Row {
        LPCTSTR section, path, expected;
    };
    const Row rows[] = {
        {L"MDIClientArea", nullptr, L"SOFTWARE\\Maker\\Lumbr\\MDIClientArea\\"},
        {L"ZUZWorkspace", L"", L"SOFTWARE\\Maker\\Lumbr\\ZUZWorkspace\\"},
        {L"", nullptr, L"SOFTWARE\\Maker\\Lumbr\\"},
        // A given path is the caller's: no section, no separator added.
        {L"Bars", L"Custom\\Place", L"Custom\\Place"},
        {L"Bars", L"SOFTWARE\\Other\\", L"SOFTWARE\\Other\\"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(std::wstring(row.expected), std::wstring(VIZOGetRegPath(row.section, row.path).GetString()))
            << row.section;
    // An empty registry key is left out; a missing profile gives nothing.
    const_cast<LPTSTR>(app.m_pszRegistryKey)[0] = 0;
    EXPECT_EQ(std::wstring(L"SOFTWARE\\Lumbr\\Bars\\"), std::wstring(VIZOGetRegPath(L"Bars").GetString()));
    free(const_cast<LPTSTR>(app.m_pszProfileName));
    // Cleared after the free so that the dead pointer is not read or freed again; null is also the
    // missing profile that the next check needs.
    app.m_pszProfileName = nullptr;
    EXPECT_TRUE(VIZOGetRegPath(L"MDIClientArea").IsEmpty());
}

TEST(VizoNeighbours, MessageBoxWithoutDialogsUsesThePlatformBox)
{
    std::wstring seenText, seenCaption;
    UINT seenType = 0;
    PlatformSetMessageBoxHandler([&](HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
        seenText = text;
        seenCaption = caption != nullptr ? caption : L"";
        seenType = type;
        return IDNO;
    });
    EXPECT_EQ(IDNO, VIZOShowMessageBox(nullptr, L"Drop it?", L"Lumbr", MB_YESNO | MB_ICONQUESTION));
    // The handler captures the locals by reference, so it has to be removed before they go out of
    // scope.
    PlatformSetMessageBoxHandler(nullptr);
    EXPECT_EQ(L"Drop it?", seenText);
    EXPECT_EQ(L"Lumbr", seenCaption);
    EXPECT_EQ(MB_YESNO | MB_ICONQUESTION, seenType);
}

} // namespace
