// The clipboard owns the bitmaps it is given and deletes each it drops.
#include "WinGdi.h"
#include "WinUser.h"

#include <gtest/gtest.h>

namespace {

bool Alive(HBITMAP bitmap)
{
    BITMAP bm{};
    return GetObjectW(bitmap, sizeof bm, &bm) == static_cast<int>(sizeof bm);
}

} // namespace

TEST(Clipboard, BitmapsItDropsAreDeleted)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    HBITMAP first = CreateBitmap(4, 4, 1, 32, nullptr);
    HBITMAP second = CreateBitmap(4, 4, 1, 32, nullptr);
    ASSERT_TRUE(Alive(first) && Alive(second));

    EXPECT_EQ(SetClipboardData(CF_BITMAP, first), first);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), first);
    EXPECT_EQ(SetClipboardData(CF_BITMAP, first), first); // the same again keeps it
    EXPECT_TRUE(Alive(first));
    // Replaced: the first goes.
    EXPECT_EQ(SetClipboardData(CF_BITMAP, second), second);
    EXPECT_FALSE(Alive(first));
    EXPECT_TRUE(Alive(second));
    // Emptied: the second goes, and memory blocks still go through GlobalFree.
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 4 * sizeof(wchar_t));
    ASSERT_NE(text, nullptr);
    static_cast<wchar_t*>(GlobalLock(text))[0] = 0;
    GlobalUnlock(text);
    SetClipboardData(CF_UNICODETEXT, text);
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(Alive(second));
    EXPECT_EQ(GlobalSize(text), 0u);
    EXPECT_TRUE(CloseClipboard());
}
