// The special cells without a window: the check box's states, the date and
// time texts, and which addresses a link opens.
#include "VizoGridItemKinds.h"

#include "OleDateTime.h"
#include "ShellApi.h"
#include "WinUser.h"
#include "SystemInfo.h"

#include <gtest/gtest.h>

TEST(GridItemKinds, CheckItemCyclesItsStates)
{
    CVizoGridCheckItem two;
    two.SetCaption(L"Active");
    EXPECT_EQ(two.GetLabel(), CString(L"Active"));
    EXPECT_TRUE(two.FormatItem().IsEmpty());
    EXPECT_EQ(two.GetValue().vt, VT_BOOL);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(two.Toggle());
        seen.push_back(two.GetCheckState());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1}));
    // Space toggles; other keys do nothing.
    EXPECT_TRUE(two.PushChar(L' '));
    EXPECT_FALSE(two.PushChar(L'x'));
    EXPECT_EQ(two.GetCheckState(), 0);

    // Three states: 0 -> 1 -> 2 -> 0, an integer value; out of range is 0.
    CVizoGridCheckItem three;
    three.SetThreeState(TRUE);
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        three.Toggle();
        seen.push_back(three.GetCheckState());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(three.GetValue().vt, VT_I4);
    three.SetCheckState(7, FALSE);
    EXPECT_EQ(three.GetCheckState(), 0);
    // A switch stays two-state.
    three.SetSwitchStyle(1);
    three.SetCheckState(2, FALSE);
    EXPECT_EQ(three.GetCheckState(), 0);

    // Not editable or read-only: nothing.
    CVizoGridCheckItem locked;
    locked.SetReadOnly(TRUE);
    EXPECT_FALSE(locked.Toggle());
    EXPECT_EQ(locked.GetCheckState(), 0);
}

TEST(GridItemKinds, DateTimeTextsByFlags)
{
    PlatformSetUserLocaleName("C");
    const DATE d = COleDateTime(2024, 3, 5, 13, 4, 5).m_dt;
    struct Case {
        DWORD flags;
        const wchar_t* text;
    } const cases[] = {
        {0, L"3/5/2024 1:04 PM"},
        {CVizoGridDateTimeItem::DatePart, L"3/5/2024"},
        {CVizoGridDateTimeItem::TimePart, L"1:04 PM"},
        {CVizoGridDateTimeItem::TimePart | CVizoGridDateTimeItem::ShowSeconds, L"1:04:05 PM"},
    };
    for (const Case& c : cases) {
        CVizoGridDateTimeItem item(d);
        item.SetDateTimeFlags(c.flags);
        EXPECT_EQ(item.GetLabel(), CString(c.text)) << c.flags;
    }
    PlatformSetUserLocaleName(nullptr);
}

TEST(GridItemKinds, LinksOpenOnlyWebAndMailAddresses)
{
    // A harmless opener: a started opener reports success.
    PlatformSetShellOpener(L"/bin/true");
    struct Case {
        const wchar_t* value;
        const wchar_t* url;
        BOOL opened;
    } const cases[] = {
        {L"example.com", nullptr, TRUE},                // "http:\\" + the value
        {L"x", L"https://example.com/a?b=c", TRUE},
        {L"x", L"MAILTO:someone@example.com", TRUE},
        {L"x", L"/bin/sh", FALSE},                      // an existing program
        {L"x", L"/etc/hostname", FALSE},                // an existing file
        {L"x", L"file:///etc/hostname", FALSE},
        {L"x", L"javascript:alert(1)", FALSE},
        {L"x", L"http://a b", FALSE},
    };
    for (const Case& c : cases) {
        CVizoGridURLItem item(c.value, c.url);
        EXPECT_EQ(item.OnClickValue(WM_LBUTTONUP, CPoint(0, 0)), c.opened) << CString(c.url ? c.url : c.value).GetString();
    }
    CVizoGridURLItem plain(L"example.com");
    EXPECT_EQ(plain.GetTargetAddress(), CString(L"http:\\\\example.com"));
    PlatformSetShellOpener(L"");
}
