// The standard icons and cursors have pixels: each draws its own shape and
// colour, the same shared handle comes back for the same id and size, small
// sizes come from LoadImage and CopyImage, and SetCursor still tells the
// display which standard cursor it is.
#include "GdiTestSupport.h"
#include "HeadlessBackend.h"
#include "WinMetrics.h"
#include "WinUser.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The strongest hue of a pixel: 'r', 'g', 'b', 'y' (red and green), 'w', 'k'.
char Hue(std::uint32_t rgb)
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    if (r > 200 && g > 200 && b > 200)
        return 'w';
    if (r < 60 && g < 60 && b < 60)
        return 'k';
    if (r > 150 && g > 150 && b < 100)
        return 'y';
    if (r > g + 60 && r > b + 60)
        return 'r';
    if (b > r + 60 && b > g + 30)
        return 'b';
    if (g > r + 60 && g > b + 60)
        return 'g';
    return '?';
}

struct ICON_CASE {
    LPCWSTR id;
    const char* name;
    POINT ptBody; // a pixel of the background shape
    char body;
    POINT ptSign; // a pixel of the sign on it
    char sign;
};

std::pair<int, int> IconSize(HICON icon)
{
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return {0, 0};
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof(bm), &bm);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {bm.bmWidth, bm.bmHeight};
}

} // namespace

TEST(StandardImage, IconsDrawTheirShapeAndAreShared)
{
    const ICON_CASE cases[] = {
        {IDI_ERROR, "error", {6, 16}, 'r', {16, 16}, 'w'},
        {IDI_WARNING, "warning", {10, 25}, 'y', {16, 15}, 'k'},
        {IDI_INFORMATION, "information", {6, 16}, 'b', {16, 19}, 'w'},
        {IDI_QUESTION, "question", {6, 16}, 'b', {16, 22}, 'w'},
        {IDI_APPLICATION, "application", {16, 20}, 'w', {16, 7}, 'b'},
        {IDI_WINLOGO, "system", {4, 16}, 'b', {10, 10}, '?'},
        {IDI_SHIELD, "shield", {10, 10}, 'b', {22, 10}, 'y'},
    };
    for (const ICON_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HICON icon = LoadIconW(nullptr, c.id);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(LoadIconW(nullptr, c.id), icon);
        EXPECT_EQ(IconSize(icon), std::make_pair(32, 32));
        CTestCanvas canvas(40, 40, 0x808080);
        ASSERT_TRUE(DrawIcon(canvas.Dc(), 4, 4, icon));
        EXPECT_EQ(Hue(canvas.Rgb(4 + c.ptBody.x, 4 + c.ptBody.y)), c.body);
        if (c.sign != '?') {
            EXPECT_EQ(Hue(canvas.Rgb(4 + c.ptSign.x, 4 + c.ptSign.y)), c.sign);
        }
        // Nothing outside the icon, and its transparent corner leaves the canvas.
        EXPECT_EQ(canvas.Rgb(2, 2), 0x808080u);
        if (c.body != 'w' && c.id != IDI_WINLOGO) {
            EXPECT_EQ(canvas.Rgb(4, 4), 0x808080u);
        }
        // Shared: destroying does nothing.
        EXPECT_TRUE(DestroyIcon(icon));
        CTestCanvas again(40, 40, 0x808080);
        EXPECT_TRUE(DrawIcon(again.Dc(), 4, 4, icon));
        EXPECT_EQ(again.Rgb(4 + c.ptBody.x, 4 + c.ptBody.y), canvas.Rgb(4 + c.ptBody.x, 4 + c.ptBody.y));
    }
}

TEST(StandardImage, SmallIconsThroughLoadImageAndCopyImage)
{
    HICON big = LoadIconW(nullptr, IDI_ERROR);
    auto small = static_cast<HICON>(LoadImageW(nullptr, IDI_ERROR, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    ASSERT_NE(small, nullptr);
    EXPECT_NE(small, big);
    EXPECT_EQ(IconSize(small), std::make_pair(16, 16));
    EXPECT_EQ(CopyImage(big, IMAGE_ICON, 16, 16, 0), small);
    EXPECT_EQ(LoadImageW(nullptr, IDI_ERROR, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED), big);
    CTestCanvas canvas(16, 16, 0x808080);
    ASSERT_TRUE(DrawIconEx(canvas.Dc(), 0, 0, small, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(Hue(canvas.Rgb(3, 8)), 'r');
    EXPECT_EQ(Hue(canvas.Rgb(8, 8)), 'w');
    EXPECT_EQ(canvas.Rgb(0, 0), 0x808080u);
    // Drawn anew at 16 pixels, not a thinned-out copy of the big one: the
    // cross is still solid at the centre.
    EXPECT_EQ(Hue(canvas.Rgb(7, 7)), 'w');

    // A plain icon copies by scaling; the copy belongs to the caller.
    const std::uint32_t red[4] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
    HBITMAP color = CreateBitmap(2, 2, 1, 32, red);
    HICON own = PlatformCreateIconFromBitmap(color);
    DeleteObject(color);
    auto copy = static_cast<HICON>(CopyImage(own, IMAGE_ICON, 8, 8, LR_COPYDELETEORG));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(IconSize(copy), std::make_pair(8, 8));
    EXPECT_FALSE(DestroyIcon(own)); // deleted with the copy
    EXPECT_TRUE(DestroyIcon(copy));
    EXPECT_EQ(CopyImage(nullptr, IMAGE_ICON, 8, 8, 0), nullptr);
}

TEST(StandardImage, CursorsHaveImagesHotSpotsAndStandardShapes)
{
    struct CURSOR_CASE {
        LPCWSTR id;
        POINT ptHot;
    };
    const CURSOR_CASE cases[] = {
        {IDC_ARROW, {1, 1}},    {IDC_IBEAM, {16, 16}},    {IDC_WAIT, {16, 16}},     {IDC_CROSS, {16, 16}},
        {IDC_UPARROW, {16, 2}}, {IDC_SIZEALL, {16, 16}},  {IDC_SIZENWSE, {16, 16}}, {IDC_SIZENESW, {16, 16}},
        {IDC_SIZEWE, {16, 16}}, {IDC_SIZENS, {16, 16}},   {IDC_NO, {16, 16}},       {IDC_HAND, {11, 2}},
        {IDC_APPSTARTING, {1, 1}}, {IDC_HELP, {1, 1}},
    };
    std::vector<std::string> pictures;
    for (const CURSOR_CASE& c : cases) {
        const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(c.id));
        SCOPED_TRACE(id);
        HCURSOR cursor = LoadCursorW(nullptr, c.id);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(LoadCursorW(nullptr, c.id), cursor);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(static_cast<int>(info.xHotspot), c.ptHot.x);
        EXPECT_EQ(static_cast<int>(info.yHotspot), c.ptHot.y);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);

        CTestCanvas canvas(32, 32, 0x808080);
        ASSERT_TRUE(DrawIcon(canvas.Dc(), 0, 0, cursor));
        const int dark = canvas.Count(0x000000);
        EXPECT_GT(dark + canvas.Count(0xFFFFFF) + canvas.Count(0xD02020), 20);
        std::string picture;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                picture += canvas.Rgb(x, y) == 0x808080 ? '.' : '#';
        pictures.push_back(picture);

        // The display still learns which standard cursor to show.
        SetCursor(cursor);
        EXPECT_EQ(PlatformGetHeadlessBackend()->GetCursorShape(), id);
        EXPECT_TRUE(DestroyCursor(cursor));
        EXPECT_EQ(LoadCursorW(nullptr, c.id), cursor);
    }
    // Every cursor has a shape of its own.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
}
