// The calendar menu button: its popup holds a calendar bar with the
// button's date; a date picked there reaches every button and calendar bar
// of the command and sends the command once; no popup while customising;
// a button read back takes the date of a live instance.
#include "../../../support/PinnedClock.h"
#include "ButtonsFixture.h"

#include "VizoCalendarBar.h"
#include "VizoCalendarMenuButton.h"
#include "VizoCalendarPopup.h"
#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"

#include "BackBuffer.h"
#include "ControlBar.h"
#include "SystemTime.h"

#include "../../../support/PngFiles.h"
#include "../../../support/ScreenPixels.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <utility>

namespace {

// Tests that need a different command offset from this id: +1 gives a button that must stay
// untouched, +5 one whose command has no live instance.
constexpr UINT kCalendarCmd = 33301;

class CalendarMenuButtonTest : public ButtonsTest {
protected:
    // A failed ASSERT leaves a test early, and both customise mode and the active popup are
    // reached through static functions, so they would carry over into the next test. The popup is
    // closed and the queue pumped before the base fixture takes its own windows down.
    void TearDown() override
    {
        CVizoToolBar::SetCustomizeMode(nullptr);
        if (CVizoPopupMenu* pOpen = CVizoPopupMenu::GetSafeActivePopupMenu())
            pOpen->SendMessage(WM_CLOSE);
        Pump();
        ButtonsTest::TearDown();
    }
    // Compares the calendar day only. Dates taken from the clock carry a time of day, so a plain
    // comparison with a date built at midnight would fail on the same day.
    static BOOL SameDay(const COleDateTime& a, const COleDateTime& b)
    {
        return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
    }
};

TEST_F(CalendarMenuButtonTest, APickedDateReachesEveryButtonAndBarOfTheCommandOnce)
{
    auto* pFirst = new CVizoCalendarMenuButton(kCalendarCmd, -1, L"Date");
    auto* pSecond = new CVizoCalendarMenuButton(kCalendarCmd, -1, L"Date");
    auto* pOther = new CVizoCalendarMenuButton(kCalendarCmd + 1, -1, L"Other");
    CVizoToolBar* pBar = AddBar({pFirst, pOther});
    AddBar({pSecond}, 0xE802);
    // Remembered before the click, so that the later check can tell that picking a date for one
    // command leaves a button of the next command alone.
    const COleDateTime otherDate = pOther->GetDate();

    // A calendar bar of the command standing on its own in the frame.
    CVizoCalendarBar standalone(COleDateTime(2020, 1, 1, 0, 0, 0), kCalendarCmd);
    ASSERT_TRUE(standalone.CreateBar(m_frame, WS_CHILD | WS_VISIBLE, CRect(0, 100, 200, 300), 0xE900));

    ASSERT_TRUE(pFirst->OnClick(pBar, FALSE));
    Pump();
    auto* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, pFirst->GetPopupMenu());
    ASSERT_NE(pPopup, nullptr);
    CVizoCalendarBar& bar = pPopup->GetCalendarBar();
    ASSERT_TRUE(::IsWindow(bar.GetSafeHwnd()));
    EXPECT_EQ(bar.GetCommandID(), kCalendarCmd);
    EXPECT_TRUE(SameDay(bar.GetCalendar().GetFirstSelectedDate(), pFirst->GetDate()));
    // Called for its side effect: commands recorded while the popup opened are taken out here, so
    // the count further down covers the click alone.
    TakeCommands();

    // A click on a day of the calendar in the popup.
    const COleDateTime picked(2024, 5, 17, 0, 0, 0);
    // Brings May 2024 into view with another day selected. The 17th then has a rectangle to click
    // on, and clicking it is a real change of selection.
    bar.GetCalendar().SetDate(COleDateTime(2024, 5, 1, 0, 0, 0));
    CPoint pt = bar.GetCalendar().GetDayRect(picked).CenterPoint();
    // GetDayRect answers in the calendar's client coordinates, while the simulated mouse is driven
    // in screen coordinates.
    bar.GetCalendar().ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    const std::vector<UINT> commands = TakeCommands();

    EXPECT_TRUE(SameDay(pFirst->GetDate(), picked));
    EXPECT_TRUE(SameDay(pSecond->GetDate(), picked));
    EXPECT_TRUE(SameDay(standalone.GetDate(), picked));
    EXPECT_TRUE(SameDay(standalone.GetCalendar().GetFirstSelectedDate(), picked));
    EXPECT_TRUE(SameDay(pOther->GetDate(), otherDate));
    // Two buttons and a standalone bar took the date, yet the command may arrive only once:
    // bringing the others into step must not send it again.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), kCalendarCmd), 1);
    // The pick also closes the popup. Neither pPopup nor the bar reference taken from it may be
    // used from here on.
    EXPECT_EQ(pFirst->GetPopupMenu(), nullptr);
    COleDateTime shared;
    ASSERT_TRUE(CVizoCalendarMenuButton::GetPickedDate(kCalendarCmd, shared));
    EXPECT_TRUE(SameDay(shared, picked));
    ExpectValid(*pBar);
    standalone.DestroyWindow();
}

TEST_F(CalendarMenuButtonTest, AStandaloneBarTellsTheButtonsAndItsOwner)
{
    auto* pButton = new CVizoCalendarMenuButton(kCalendarCmd, -1, L"Date");
    AddBar({pButton});
    CVizoCalendarBar standalone(COleDateTime(2020, 1, 1, 0, 0, 0), kCalendarCmd);
    ASSERT_TRUE(standalone.CreateBar(m_frame, WS_CHILD | WS_VISIBLE, CRect(0, 100, 200, 300), 0xE900));
    TakeCommands();
    // Stands in for a click by calling the bar's handler directly. The date has to travel from the
    // bar to the button and to the date kept per command, the reverse of the previous test's path.
    standalone.OnDateSelected(COleDateTime(2023, 3, 4, 0, 0, 0));
    EXPECT_TRUE(SameDay(pButton->GetDate(), COleDateTime(2023, 3, 4, 0, 0, 0)));
    COleDateTime shared;
    ASSERT_TRUE(CVizoCalendarMenuButton::GetPickedDate(kCalendarCmd, shared));
    EXPECT_TRUE(SameDay(shared, COleDateTime(2023, 3, 4, 0, 0, 0)));
    const std::vector<UINT> commands = TakeCommands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), kCalendarCmd), 1);
    standalone.DestroyWindow();
}

TEST_F(CalendarMenuButtonTest, NoPopupOpensWhileCustomising)
{
    auto* pButton = new CVizoCalendarMenuButton(kCalendarCmd, -1, L"Date");
    CVizoToolBar* pBar = AddBar({pButton});
    CVizoToolBar::SetCustomizeMode(m_frame);
    // The refusal shows twice: OnClick answers FALSE, and the button holds no popup afterwards.
    EXPECT_FALSE(pButton->OnClick(pBar, FALSE));
    EXPECT_EQ(pButton->GetPopupMenu(), nullptr);
    CVizoToolBar::SetCustomizeMode(nullptr);

    // The popup itself refuses too.
    auto* pPopup = new CCalendarPopup(COleDateTime::GetCurrentTime(), kCalendarCmd);
    CVizoToolBar::SetCustomizeMode(m_frame);
    EXPECT_FALSE(pPopup->Create(pBar, 10, 10, nullptr));
    CVizoToolBar::SetCustomizeMode(nullptr);
    // Create failed, so no window exists that could take the popup over, and the test still has to
    // delete it.
    delete pPopup;
}

TEST_F(CalendarMenuButtonTest, ThePopupsBarIsALockedCalendarShownAtOnceWithoutMenuAnimation)
{
    // The bar starts hidden only when the popup unfolds and nobody customises.
    struct Case {
        BOOL bAnimated, bCustomizing, bVisible;
    };
    // WS_VISIBLE is a high bit, so the masked style is turned into 0 or 1 before it is compared
    // with the BOOL. Of the three cases only animated without customising gives a hidden bar;
    // customising overrides the animation.
    for (const Case& c : {Case{FALSE, FALSE, TRUE}, Case{TRUE, FALSE, FALSE}, Case{TRUE, TRUE, TRUE}})
        EXPECT_EQ((CCalendarPopup::GetCalendarBarStyle(c.bAnimated, c.bCustomizing) & WS_VISIBLE) != 0, c.bVisible)
            << c.bAnimated << c.bCustomizing;

    // 999: the system decides, and its menu animation is off.
    const int nSavedType = CVizoToolBar::m_nMenuAnimationType;
    // Both settings are shared by the whole process, so their old values are kept and put back
    // once the popup's bar has been checked.
    const BOOL bSavedSystem = VIZOGetGlobalData().m_bMenuAnimation;
    CVizoToolBar::m_nMenuAnimationType = 999;
    VIZOGetGlobalData().m_bMenuAnimation = FALSE;
    auto* pButton = new CVizoCalendarMenuButton(kCalendarCmd, -1, L"Date");
    CVizoToolBar* pBar = AddBar({pButton});
    ASSERT_TRUE(pButton->OnClick(pBar, FALSE));
    auto* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, pButton->GetPopupMenu());
    ASSERT_NE(pPopup, nullptr);
    CVizoCalendarBar& bar = pPopup->GetCalendarBar();
    EXPECT_TRUE(bar.IsWindowVisible()) << "visible at once";
    EXPECT_EQ(bar.GetDlgCtrlID(), 1);
    // 24 is 0x18, the bits 8 and 16. A bar built directly from a date and a command starts with
    // 0x1B, so the popup's bar goes without the bits 1 and 2.
    EXPECT_EQ(bar.GetCalendarStyle(), 24u);
    EXPECT_NE(bar.GetBarStyle() & CBRS_TOOLTIPS, 0u);
    EXPECT_TRUE(bar.IsLocked());
    // The owner is the popup's parent and not the popup itself, which is only a short-lived
    // container for the bar.
    EXPECT_EQ(bar.GetOwner(), pPopup->GetParent());
    CVizoToolBar::m_nMenuAnimationType = nSavedType;
    VIZOGetGlobalData().m_bMenuAnimation = bSavedSystem;

    // Torn off: a calendar bar of the button's command that docks anywhere.
    CVizoToolBar* pTorn = pPopup->CreateTearOffBar(m_frame, 0xE8F0, L"Calendar");
    ASSERT_NE(pTorn, nullptr);
    auto* pCalendar = DYNAMIC_DOWNCAST(CVizoCalendarBar, pTorn);
    ASSERT_NE(pCalendar, nullptr);
    EXPECT_EQ(pCalendar->GetCommandID(), kCalendarCmd);
    EXPECT_EQ(pCalendar->GetEnabledAlignment(), 0xF000u);
    EXPECT_EQ(pCalendar->GetCalendarStyle(), 24u) << "a copy of the popup's bar";
    CString strName;
    pTorn->GetWindowText(strName);
    EXPECT_EQ(strName, L"Calendar");
    pTorn->DestroyWindow();
    // The caller owns the torn-off bar: its window is destroyed first, then the object is deleted.
    delete pTorn;

    // Without a calendar button behind it there is nothing to tear off.
    CCalendarPopup orphan(COleDateTime::GetCurrentTime(), kCalendarCmd);
    EXPECT_EQ(orphan.CreateTearOffBar(m_frame, 0xE8F1, L"Calendar"), nullptr);
}

// The bar in the button's popup against its reference (LUMBR_REBASELINE=1,
// tests/toolkit/controls/rebaseline-calendar.sh): the button's month, its
// day selected, today framed, on a pinned clock.
TEST_F(CalendarMenuButtonTest, TheBarInTheButtonsPopupMatchesItsReference)
{
    // Pinned before the button and its popup exist, so everything drawn sees the same today. Today
    // is the 10th and the selected day the 20th, which puts the frame and the selection on
    // different cells of the same month.
    PinWallClockAt(2025, 2, 10, 12);
    // 999: the system decides, and its menu animation is off.
    const int nSavedType = CVizoToolBar::m_nMenuAnimationType;
    const BOOL bSavedSystem = VIZOGetGlobalData().m_bMenuAnimation;
    CVizoToolBar::m_nMenuAnimationType = 999;
    VIZOGetGlobalData().m_bMenuAnimation = FALSE;
    auto* pButton = new CVizoCalendarMenuButton(kCalendarCmd, -1, L"Date");
    pButton->SetDate(COleDateTime(2025, 2, 20, 0, 0, 0), FALSE);
    CVizoToolBar* pBar = AddBar({pButton});
    ASSERT_TRUE(pButton->OnClick(pBar, FALSE));
    Pump();
    auto* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, pButton->GetPopupMenu());
    ASSERT_NE(pPopup, nullptr);
    ::RedrawWindow(pPopup->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    CRect rect;
    pPopup->GetWindowRect(rect);
    // Only the right and bottom edges move out by 8. The width and height handed to the comparison
    // include this margin, so the reference has to include it too.
    rect.InflateRect(0, 0, 8, 8); // the menu's shadow
    const std::vector<std::uint32_t> pixels = ComposedScreenPixels(rect);
    // The pixels are already copied, so the settings and the clock go back before the comparison,
    // whose outcome then cannot affect later tests.
    CVizoToolBar::m_nMenuAnimationType = nSavedType;
    VIZOGetGlobalData().m_bMenuAnimation = bSavedSystem;
    PlatformPinWallClock(nullptr);
    const std::string name = "calendar_bar_popup";
    MatchOrRebaseline(LUMBR_TEST_DIR, name, rect.Width(), rect.Height(), pixels, 12,
                      " (rebaseline-calendar.sh rewrites the references on purpose)");
}

TEST(CalendarBarStyle, TheSetterTakesTheMaskedBitsItKnows)
{
    CVizoCalendarBar bar(COleDateTime(2021, 3, 4, 0, 0, 0), 7);
    // Without a mask all known bits are replaced: 2 | 8 | 0x100 keeps 2 and 8, giving 10, and the
    // bits 1 and 16 the bar started with are gone.
    bar.SetCalendarStyle(2 | 8 | 0x100);
    EXPECT_EQ(bar.GetCalendarStyle(), 10u) << "unknown bits are dropped";
    // With a mask only the masked bits change: 10 is 2 + 8, the mask 4 | 8 clears the 8, the new 4
    // goes in, and 2 + 4 makes 6. The next call clears just the 2 and leaves 4.
    bar.SetCalendarStyle(4, 4 | 8);
    EXPECT_EQ(bar.GetCalendarStyle(), 6u);
    bar.SetCalendarStyle(0, 2);
    EXPECT_EQ(bar.GetCalendarStyle(), 4u);
    // Style and date come from the source bar, but the command is the one passed in: 9, not the
    // source's 7.
    const CVizoCalendarBar copy(bar, 9, TRUE);
    EXPECT_EQ(copy.GetCalendarStyle(), 4u);
    EXPECT_EQ(copy.GetCommandID(), 9u);
    EXPECT_EQ(copy.GetDate(), bar.GetDate());
}

TEST_F(CalendarMenuButtonTest, AButtonReadBackTakesTheDateOfALiveInstance)
{
    auto* pLive = new CVizoCalendarMenuButton(kCalendarCmd, -1, L"Date");
    AddBar({pLive});
    pLive->SetDate(COleDateTime(2019, 9, 9, 0, 0, 0), FALSE);

    CVizoCalendarMenuButton source(kCalendarCmd, -1, L"Date");
    source.m_nSettings[0] = 5;
    source.m_nSettings[3] = 1;
    const std::vector<BYTE> bytes = Store(source);
    // The copy starts without a command and learns it from the archive. The stored button was
    // never given the 2019 date, so finding that date in the copy proves it came from the live
    // button.
    CVizoCalendarMenuButton copy;
    ASSERT_EQ(Load(copy, bytes), kArchiveEnd);
    EXPECT_TRUE(SameDay(copy.GetDate(), COleDateTime(2019, 9, 9, 0, 0, 0)));
    EXPECT_EQ(copy.m_nSettings[0], 5);
    EXPECT_EQ(copy.m_nSettings[3], 1);

    // Without a live instance of its command: its own date, now.
    CVizoCalendarMenuButton lone(kCalendarCmd + 5, -1, L"Lone");
    CVizoCalendarMenuButton loneCopy;
    ASSERT_EQ(Load(loneCopy, Store(lone)), kArchiveEnd);
    EXPECT_TRUE(SameDay(loneCopy.GetDate(), COleDateTime::GetCurrentTime()));
}

} // namespace

namespace {

// Records the bar's notifications, status prompts and commands.
class CBarOwner : public CWnd {
public:
    struct Note {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Note> m_notes;
    BOOL CreateIn(CWnd* pParent)
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 400, pParent->GetSafeHwnd(),
                        nullptr);
    }
    // A window of its own on the screen, as a dialog is.
    BOOL CreateTopLevel()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 600, 40, 400, 400, nullptr, nullptr);
    }
    int Count(UINT msg) const
    {
        return static_cast<int>(
            std::count_if(m_notes.begin(), m_notes.end(), [msg](const Note& n) { return n.msg == msg; }));
    }

protected:
    // Notes are taken before the base class handles the message, in order of arrival, and the
    // message is passed on in every case, so recording does not change the window's behaviour.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VIZOMSG_DOVO_CALENDAR_ON_SELCHANGED || message == 0x0362 || message == WM_COMMAND)
            m_notes.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST_F(CalendarMenuButtonTest, OnlyABarBuiltToNotifyReportsSelectionsInItsOwnName)
{
    struct Case {
        bool bDefault;
        int nExpected;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        CBarOwner owner;
        ASSERT_TRUE(owner.CreateIn(m_frame));
        std::unique_ptr<CVizoCalendarBar> pBar =
            c.bDefault ? std::make_unique<CVizoCalendarBar>()
                       : std::make_unique<CVizoCalendarBar>(COleDateTime(2024, 5, 1, 0, 0, 0), kCalendarCmd);
        EXPECT_EQ(pBar->GetCalendarStyle(), 0x1Bu);
        ASSERT_TRUE(pBar->CreateBar(m_frame, WS_CHILD | WS_VISIBLE, CRect(0, 100, 240, 320), 0xE900));
        // Set after creation and before SetDate, so the owner's notes cover the date change and
        // not what happens while the bar is made.
        pBar->SetOwner(&owner);
        pBar->GetCalendar().SetDate(COleDateTime(2024, 5, 20, 0, 0, 0));
        EXPECT_EQ(owner.Count(VIZOMSG_DOVO_CALENDAR_ON_SELCHANGED), c.nExpected) << c.bDefault;
        // Runs over all notes, not just the selection ones. A stray command or prompt would carry
        // a different wParam and fail here too.
        for (const CBarOwner::Note& n : owner.m_notes) {
            EXPECT_EQ(n.wParam, 0xE900u) << "the bar's id, not the calendar's";
            EXPECT_EQ(n.lParam, reinterpret_cast<LPARAM>(pBar->GetSafeHwnd()));
        }
        pBar->DestroyWindow();
        owner.DestroyWindow();
    }
}

TEST_F(CalendarMenuButtonTest, TheCalendarStyleDrivesTheLiveCalendar)
{
    CVizoCalendarBar bar(COleDateTime(2024, 5, 10, 0, 0, 0), kCalendarCmd);
    bar.SetCalendarStyle(0x18);
    ASSERT_TRUE(bar.CreateBar(m_frame, WS_CHILD | WS_VISIBLE, CRect(0, 100, 240, 320), 0xE900));
    CVizoCalendar& cal = bar.GetCalendar();
    EXPECT_FALSE(cal.IsWeekNumbersEnabled());
    EXPECT_FALSE(cal.IsMultipleSelection());
    const CSize sizeNarrow = bar.GetExtraSize();

    // Value and mask are equal, so both bits are switched on and the rest stays: 0x18 becomes
    // 0x1E. The live calendar must follow at once, without being created again.
    bar.SetCalendarStyle(0x02 | 0x04, 0x02 | 0x04);
    EXPECT_EQ(bar.GetCalendarStyle(), 0x1Eu);
    EXPECT_TRUE(cal.IsWeekNumbersEnabled());
    EXPECT_TRUE(cal.IsMultipleSelection());
    EXPECT_GE(bar.GetExtraSize().cx, sizeNarrow.cx);
    EXPECT_GE(bar.GetExtraSize().cy, cal.GetMonthHeight() + cal.GetTodayButtonRect().Height());
    cal.SelectDate(COleDateTime(2024, 5, 11, 0, 0, 0), TRUE);
    ASSERT_TRUE(cal.IsDateSelected(COleDateTime(2024, 5, 11, 0, 0, 0)));

    // A zero value under the mask 0x04 clears that bit alone. The 11th is not the day the bar was
    // built with, so it was selected only through multiple selection and must go with it.
    bar.SetCalendarStyle(0, 0x04);
    EXPECT_FALSE(cal.IsMultipleSelection());
    EXPECT_FALSE(cal.IsDateSelected(COleDateTime(2024, 5, 11, 0, 0, 0))) << "leaving multiple selection clears it";
    bar.DestroyWindow();
}

TEST_F(CalendarMenuButtonTest, AsADialogControlTheBarSitsAtItsRectAndCommandsItsParent)
{
    CBarOwner dialog;
    ASSERT_TRUE(dialog.CreateTopLevel());
    CVizoCalendarBar bar;
    ASSERT_TRUE(bar.CreateControl(&dialog, CRect(10, 20, 250, 260), 0x4711));
    CRect rect;
    bar.GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(10, 20, 250, 260));
    // As a control the bar itself has neither gripper nor border; the calendar window inside
    // carries the border instead.
    EXPECT_EQ(bar.GetBarStyle() & (CBRS_GRIPPER | CBRS_BORDER_ANY), 0u);
    EXPECT_NE(bar.GetCalendar().GetStyle() & WS_BORDER, 0u);
    EXPECT_EQ(bar.GetCommandID(), 0x4711u);

    // A click on a day: the calendar hands it to the bar, the bar commands.
    CVizoCalendar& cal = bar.GetCalendar();
    const COleDateTime picked(2024, 5, 17, 0, 0, 0);
    cal.SetDate(COleDateTime(2024, 5, 1, 0, 0, 0));
    // SetDate may itself have left notes with the parent, so they are dropped to count the click
    // alone.
    dialog.m_notes.clear();
    CPoint pt = cal.GetDayRect(picked).CenterPoint();
    cal.ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    EXPECT_TRUE(SameDay(bar.GetDate(), picked));
    int nCommands = 0;
    // A zero lParam marks a command rather than a control's notification, which carries its window
    // handle there. Comparing the whole wParam also requires the notification code in its high
    // word to be 0.
    for (const CBarOwner::Note& n : dialog.m_notes)
        nCommands += n.msg == WM_COMMAND && n.wParam == 0x4711u && n.lParam == 0;
    EXPECT_EQ(nCommands, 1);
    bar.DestroyWindow();
    dialog.DestroyWindow();
}

TEST_F(CalendarMenuButtonTest, TheStatusPromptIsTheBarsCommandWhateverIsHovered)
{
    for (const auto& [nCommand, nPrompt] : {std::pair<UINT, UINT>{kCalendarCmd, kCalendarCmd},
                                           std::pair<UINT, UINT>{static_cast<UINT>(-1), 57345u}}) {
        CBarOwner owner;
        ASSERT_TRUE(owner.CreateIn(m_frame));
        CVizoCalendarBar bar(COleDateTime(2024, 5, 1, 0, 0, 0), nCommand);
        ASSERT_TRUE(bar.CreateBar(m_frame, WS_CHILD | WS_VISIBLE, CRect(0, 100, 240, 320), 0xE900));
        bar.SetOwner(&owner);
        // 12345 plays the hovered item's id. It must not reach the owner: the prompt is the bar's
        // command, or 57345 when the command is -1.
        static_cast<CVizoToolBar&>(bar).ShowCommandPrompt(12345);
        ASSERT_EQ(owner.Count(0x0362), 1);
        EXPECT_EQ(owner.m_notes.back().wParam, nPrompt);
        bar.DestroyWindow();
        owner.DestroyWindow();
    }
}

TEST(CalendarBarArchive, TheRecordEndsWithTheNotifyFlagAndCommandAndACutOneChangesNothing)
{
    // The four bytes of this command all differ, so the tail shows their order: 0x01020304 is
    // stored as 4, 3, 2, 1.
    CVizoCalendarBar quiet(COleDateTime(2024, 5, 1, 0, 0, 0), 0x01020304);
    CMemFile file;
    {
        // The inner scope matters: the archive buffers its output and writes the rest to the file
        // when it is destroyed, which has to happen before the length is read.
        CArchive ar(&file, CArchive::store);
        quiet.Serialize(ar);
    }
    const auto nLength = static_cast<size_t>(file.GetLength());
    std::vector<BYTE> bytes(nLength);
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(nLength));
    ASSERT_GE(bytes.size(), 8u);
    const std::vector<BYTE> tail(bytes.end() - 8, bytes.end());
    EXPECT_EQ(tail, (std::vector<BYTE>{0, 0, 0, 0, 4, 3, 2, 1})) << "notify flag, then the command, little-endian";

    // The bytes are taken by value because CMemFile works on a writable buffer it does not copy,
    // and that buffer must outlive the archive reading from it.
    auto load = [](std::vector<BYTE> data, CVizoCalendarBar& bar) {
        CMemFile in(data.data(), static_cast<UINT>(data.size()));
        try {
            CArchive ar(&in, CArchive::load);
            bar.Serialize(ar);
            return true;
        } catch (CException* e) {
            e->Delete();
            return false;
        }
    };
    CVizoCalendarBar target;
    ASSERT_TRUE(target.IsNotifyOwner());
    // Two bytes short, the record still holds the whole notify flag but only half of the command.
    // A loader that applied each field as it read it would already have cleared the target's flag
    // when the read fails.
    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 2);
    EXPECT_FALSE(load(cut, target));
    EXPECT_TRUE(target.IsNotifyOwner()) << "nothing half-applied";
    EXPECT_EQ(target.GetCommandID(), 0u);
    EXPECT_TRUE(load(bytes, target));
    EXPECT_FALSE(target.IsNotifyOwner());
    EXPECT_EQ(target.GetCommandID(), 0x01020304u);
}
