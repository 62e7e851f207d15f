// The live-object count a leak check reads: made objects count until they
// are deleted (or, while selected, until the DC lets go); stock objects never.
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

TEST(GuiResources, CountsLiveObjectsNotStockOnes)
{
    const DWORD base = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
    HBRUSH hBrush = ::CreateSolidBrush(RGB(1, 2, 3));
    HPEN hPen = ::CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), base + 2);
    ::GetStockObject(BLACK_BRUSH);
    EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), base + 2);

    // Deleted while selected: gone from the count at once, freed later.
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hPen);
    ::DeleteObject(hPen);
    ::DeleteObject(hBrush);
    EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), base);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), base);
    EXPECT_EQ(::GetGuiResources(nullptr, GR_USEROBJECTS), 0u);
}
