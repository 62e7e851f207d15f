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
        shown.push_back({text, caption ? caption : L"", type});
        return IDOK;
    });
    EXPECT_EQ(VIZOShowAppMessageBox(L"SQL ERROR2: near x"), IDOK);
    EXPECT_EQ(AppMessageBox(L"Can't open selected file!", MB_OK), IDOK);
    SetAppMessageBoxCaption(L"Other");
    AppMessageBox(L"third");
    SetAppMessageBoxCaption(L"Ferrolt Quenmara");
    PlatformSetMessageBoxHandler(previous);

    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, L"SQL ERROR2: near x");
    EXPECT_EQ(shown[0].caption, L"Ferrolt Quenmara");
    EXPECT_EQ(shown[0].type & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(shown[1].text, L"Can't open selected file!");
    EXPECT_EQ(shown[2].caption, L"Other");
}

} // namespace
