// Accessibility events reach the hooks installed for their range, on the
// calling thread, until the hook is removed.
#include "WinEvent.h"

#include "Kernel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SEEN_EVENT {
    HWINEVENTHOOK hook;
    DWORD event;
    LONG idChild;
    DWORD idThread;
};
// The hook callback has no parameter for user data, so the events it records have to live where a
// plain function can reach them.
std::vector<SEEN_EVENT>& Seen()
{
    static std::vector<SEEN_EVENT> seen;
    return seen;
}
void Record(HWINEVENTHOOK hook, DWORD event, HWND, LONG, LONG idChild, DWORD idThread, DWORD)
{
    Seen().push_back({hook, event, idChild, idThread});
}

} // namespace

TEST(WinEvent, HooksSeeTheirRangeUntilUnhooked)
{
    // The list is static and would keep events from an earlier run of this test in the same
    // process.
    Seen().clear();
    HWINEVENTHOOK hFocus = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &Record, 0, 0, 0);
    // This range takes in both focus and show events, limited to those of the calling thread.
    HWINEVENTHOOK hAll = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SELECTION, nullptr, &Record, 0,
                                         GetCurrentThreadId(), WINEVENT_INCONTEXT);
    // Skips events raised by its own process, so it must add nothing to the counts below.
    HWINEVENTHOOK hSkip = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &Record, 0, 0,
                                          WINEVENT_SKIPOWNPROCESS);
    ASSERT_NE(hFocus, nullptr);
    ASSERT_NE(hAll, nullptr);
    // Refused because the range is upside down (5 to 4); the next one because it has no callback.
    EXPECT_EQ(nullptr, SetWinEventHook(5, 4, nullptr, &Record, 0, 0, 0));
    EXPECT_EQ(nullptr, SetWinEventHook(1, 4, nullptr, nullptr, 0, 0, 0));

    NotifyWinEvent(EVENT_OBJECT_FOCUS, nullptr, OBJID_CLIENT, 7);
    NotifyWinEvent(EVENT_OBJECT_SHOW, nullptr, OBJID_CLIENT, 8);
    // Focus reaches hFocus and then hAll, in the order they were installed; show reaches hAll
    // alone: 2 + 1 = 3.
    ASSERT_EQ(3u, Seen().size());
    EXPECT_EQ(hFocus, Seen()[0].hook);
    EXPECT_EQ(7, Seen()[0].idChild);
    EXPECT_EQ(GetCurrentThreadId(), Seen()[0].idThread);
    EXPECT_EQ(hAll, Seen()[1].hook);
    EXPECT_EQ(EVENT_OBJECT_SHOW, Seen()[2].event);

    EXPECT_TRUE(UnhookWinEvent(hFocus));
    EXPECT_FALSE(UnhookWinEvent(hFocus));
    NotifyWinEvent(EVENT_OBJECT_FOCUS, nullptr, OBJID_CLIENT, 9);
    // With hFocus gone the second focus event adds one entry, 3 + 1 = 4.
    ASSERT_EQ(4u, Seen().size());
    EXPECT_EQ(hAll, Seen()[3].hook);
    EXPECT_TRUE(UnhookWinEvent(hAll));
    EXPECT_TRUE(UnhookWinEvent(hSkip));
}
