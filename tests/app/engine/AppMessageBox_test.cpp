/*
 * Swaps the platform message box for a recording lambda and checks what two box functions hand to
 * it. VIZOShowAppMessageBox goes to a hook while one is set and otherwise to the platform box;
 * AppMessageBox goes to the platform box either way. Handler, caption and hook outlive a test, so
 * each test puts back what it changed.
 */
#include "AppMessageBox.h"

#include "MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Shown {
    std::wstring text, caption;
    UINT type;
};

TEST(AppMessageBox, BothBoxesReachThePlatformBoxWithTheApplicationCaption)
{
    std::vector<Shown> shown;
    MessageBoxHandler previous = PlatformSetMessageBoxHandler([&shown](HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
        // A null caption is recorded as empty text, because a std::wstring cannot be built from a
        // null pointer.
        shown.push_back({text, caption ? caption : L"", type});
        return IDOK;
    });
    EXPECT_EQ(VIZOShowAppMessageBox(L"SQL ERROR2: near x"), IDOK);
    EXPECT_EQ(AppMessageBox(L"Can't open selected file!", MB_OK), IDOK);
    SetAppMessageBoxCaption(L"Other");
    AppMessageBox(L"third");
    SetAppMessageBoxCaption(L"Ferrolt Quenmara");
    // The lambda refers to the local vector, so it is taken out before an ASSERT can leave the
    // test.
    PlatformSetMessageBoxHandler(previous);

    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, L"SQL ERROR2: near x");
    EXPECT_EQ(shown[0].caption, L"Ferrolt Quenmara");
    EXPECT_EQ(shown[0].type & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(shown[1].text, L"Can't open selected file!");
    EXPECT_EQ(shown[2].caption, L"Other");
}

struct HookCall {
    std::wstring text, caption, check;
    UINT style;
};
// Global because the hook is a plain function pointer and cannot capture a local.
std::vector<HookCall> g_hookCalls;

int RecordingHook(LPCWSTR text, UINT style, LPCWSTR caption, LPCWSTR checkText, BOOL* checkState)
{
    g_hookCalls.push_back({text, caption, checkText ? checkText : L"", style});
    // IDNO differs from the caller's initial FALSE, which proves that the pointer was passed
    // through.
    if (checkState)
        *checkState = IDNO;
    return IDNO;
}

TEST(AppMessageBox, AHookSetAtStartUpShowsTheApplicationBoxUntilItIsRemoved)
{
    int plainBoxes = 0;
    MessageBoxHandler previous = PlatformSetMessageBoxHandler([&plainBoxes](HWND, LPCWSTR, LPCWSTR, UINT) {
        ++plainBoxes;
        return IDOK;
    });
    g_hookCalls.clear();
    EXPECT_EQ(SetAppMessageBoxHook(&RecordingHook), nullptr);
    BOOL check = FALSE;
    EXPECT_EQ(VIZOShowAppMessageBox(L"Save to database?", MB_YESNO, 0, L"Do not ask again", &check), IDNO);
    EXPECT_EQ(check, IDNO);
    // The class library's box is not the toolkit's.
    EXPECT_EQ(AppMessageBox(L"Can't open selected file!"), IDOK);
    EXPECT_EQ(SetAppMessageBoxHook(nullptr), &RecordingHook);
    EXPECT_EQ(VIZOShowAppMessageBox(L"plain again"), IDOK);
    PlatformSetMessageBoxHandler(previous);

    ASSERT_EQ(g_hookCalls.size(), 1u);
    EXPECT_EQ(g_hookCalls[0].text, L"Save to database?");
    EXPECT_EQ(g_hookCalls[0].caption, L"Ferrolt Quenmara");
    EXPECT_EQ(g_hookCalls[0].check, L"Do not ask again");
    EXPECT_EQ(g_hookCalls[0].style, MB_YESNO);
    // One from AppMessageBox while the hook was set, one from the toolkit box after its removal.
    EXPECT_EQ(plainBoxes, 2);
}

} // namespace
