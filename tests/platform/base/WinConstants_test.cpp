/*
 * Pins the numeric values of Windows constants, the widths of message parameter types and the
 * rounding of MulDiv, so that a changed header or helper shows up here.
 */
#include "Win32.h"

#include <gtest/gtest.h>

namespace {

// Values that stored data and private message ranges depend on.
TEST(WinConstants, DocumentedValues)
{
    EXPECT_EQ(WM_USER + 1002, 2026u);
    EXPECT_EQ(WM_APP, 0x8000u);
    EXPECT_EQ(WM_NCHITTEST, 0x84u);
    EXPECT_EQ(WM_MOUSEWHEEL, 0x20Au);
    EXPECT_EQ(WM_IDLEUPDATECMDUI, 0x363u);
    EXPECT_EQ(static_cast<DWORD>(WS_OVERLAPPEDWINDOW), 0x00CF0000u);
    // Notification codes are negative numbers held in an unsigned type, so the expected value goes
    // through the same cast.
    EXPECT_EQ(LVN_ITEMCHANGED, static_cast<UINT>(-101));
    EXPECT_EQ(TTN_GETDISPINFOW, static_cast<UINT>(-530));
    EXPECT_EQ(NM_CUSTOMDRAW, static_cast<UINT>(-12));
    EXPECT_EQ(TVM_INSERTITEMW, 0x1132u);
    EXPECT_EQ(LVM_GETVIEW, 0x108Fu);
    EXPECT_EQ(static_cast<DWORD>(SRCCOPY), 0x00CC0020u);
    EXPECT_EQ(VK_F10, 0x79);
    EXPECT_EQ(SM_CXPADDEDBORDER, 92);
    EXPECT_EQ(COLOR_MENUHILIGHT, 29);
    EXPECT_EQ(SPI_GETNONCLIENTMETRICS, 0x29u);
    EXPECT_EQ(KEY_ALL_ACCESS, 0xF003Fu);
    EXPECT_EQ(KEY_READ, 0x20019u);
    EXPECT_EQ(static_cast<DWORD>(DISP_E_PARAMNOTFOUND), 0x80020004u);
    // The top byte 2 marks a palette-relative colour; below it come blue 3, green 2 and red 1.
    EXPECT_EQ(PALETTERGB(1, 2, 3), 0x02030201u);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), static_cast<HRESULT>(0x80070002u));
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(IDC_ARROW), 32512u);
    EXPECT_EQ(TMT_LIGHT3D, TMT_SYSCOLOR_FIRST + COLOR_3DLIGHT);
    EXPECT_EQ(TMT_DKSHADOW3D, TMT_SYSCOLOR_FIRST + COLOR_3DDKSHADOW);
}

TEST(WinConstants, PointerSizedMessageParameters)
{
    static_assert(sizeof(WPARAM) == sizeof(void*));
    static_assert(sizeof(LPARAM) == sizeof(void*));
    static_assert(sizeof(LRESULT) == sizeof(void*));
    static_assert(sizeof(DWORD_PTR) == sizeof(void*));
    static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4);
    // Coordinates packed into an lParam come back signed.
    LPARAM lp = MAKELPARAM(-5, 300);
    // The low word holds 0xFFFB, which must be sign-extended to give -5 and not 65531.
    EXPECT_EQ(GET_X_LPARAM(lp), -5);
    EXPECT_EQ(GET_Y_LPARAM(lp), 300);
}

TEST(WinConstants, MulDivRoundsToNearest)
{
    // Halves round away from zero: 7 / 2 gives 4 and -9 / 2 gives -5. A zero divisor or a result
    // beyond 32 bits gives -1: 0x40000000 * 4 / 2 is 0x80000000, one too many, while the same
    // magnitude below zero still fits.
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {7, 1, 2, 4},   {-7, 1, 2, -4}, {5, 96, 72, 7}, {10, 3, 4, 8}, {1, 1, 0, -1},
        {0x7FFFFFFF, 2, 1, -1}, {0x40000000, 4, 2, -1}, {-0x40000000, 2, 1, -0x7FFFFFFF - 1}, {9, -1, 2, -5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

} // namespace
