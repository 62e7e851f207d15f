// The GetSafe… getters answer NULL through a null object pointer even in an
// optimised build. This file is compiled at -O2 (CMakeLists.txt) and gets its
// null pointers from another file, so the compiler would be free to assume
// `this` is not null and read the handle through null if the build let it.
#include "AfxWinTestFixture.h"
#include "NullObjects.h"

namespace {

// A later null test in the same function must also survive the call: a
// compiler that took the call as proof of a non-null pointer drops it.
template <class T, class Get>
int NullHandlesDescribe(T* p, Get get)
{
    const auto h = get(p);
    if (p == nullptr)
        return h == nullptr ? -1 : -2;
    return h != nullptr ? 1 : 0;
}

TEST(NullHandlesTest, GettersAnswerNullThroughNullObject)
{
    EXPECT_EQ(NullFromElsewhere<CWnd>()->GetSafeHwnd(), nullptr);
    EXPECT_EQ(static_cast<HWND>(*NullFromElsewhere<CWnd>()), nullptr);
    EXPECT_EQ(NullFromElsewhere<CDC>()->GetSafeHdc(), nullptr);
    EXPECT_EQ(NullFromElsewhere<CMenu>()->GetSafeHmenu(), nullptr);
    EXPECT_EQ(NullFromElsewhere<CPen>()->GetSafeHandle(), nullptr);
    EXPECT_EQ(NullFromElsewhere<CGdiObject>()->GetSafeHandle(), nullptr);
    EXPECT_EQ(static_cast<HGDIOBJ>(*NullFromElsewhere<CBrush>()), nullptr);
    EXPECT_EQ(NullFromElsewhere<CImageList>()->GetSafeHandle(), nullptr);
    EXPECT_EQ(static_cast<HANDLE>(*NullFromElsewhere<CWinThread>()), nullptr);
}

TEST(NullHandlesTest, NullTestAfterTheCallIsKept)
{
    EXPECT_EQ(NullHandlesDescribe(NullFromElsewhere<CWnd>(), [](CWnd* p) { return p->GetSafeHwnd(); }), -1);
    EXPECT_EQ(NullHandlesDescribe(NullFromElsewhere<CMenu>(), [](CMenu* p) { return p->GetSafeHmenu(); }), -1);
    EXPECT_EQ(NullHandlesDescribe(NullFromElsewhere<CDC>(), [](CDC* p) { return p->GetSafeHdc(); }), -1);

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_EQ(NullHandlesDescribe(&menu, [](CMenu* p) { return p->GetSafeHmenu(); }), 1);
}

} // namespace
