// The colour picker: its cells and markers without a window, then the
// control's mouse, keys, notifications, painting and accessibility.
#include "buttons/ButtonsFixture.h"

#include "VizoCellObj.h"
#include "VizoColorPickerCtrl.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"

#include "DC.h"
#include "Palette.h"

#include <cmath>

namespace {

using Cells = std::vector<std::unique_ptr<CVizoCellObj>>;

// A component moves to a stop only when it lies less than the snap distance away; at exactly that
// distance it stays. With snap 16, 15 becomes 0 but 16 stays, and 240 becomes 255 (15 away) while
// 239 does not move. With snap 7, 186 goes to 192 (6 away) and 185 stays. Snap 0 switches the pull
// off.
TEST(ColorCells, SnappingPullsComponentsToTheirNearestStop)
{
    struct Case {
        int nValue, nSnap, nExpected;
    };
    const Case cases[] = {
        {120, 0, 120}, {15, 16, 0},    {16, 16, 16},   {239, 16, 239}, {240, 16, 255},
        {113, 16, 128}, {143, 16, 128}, {112, 16, 112}, {186, 7, 192},  {185, 7, 185},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVizoCellObj::SnapComponent(c.nValue, c.nSnap), c.nExpected) << c.nValue << " snap " << c.nSnap;

    // The arguments after the colour are the centre (50, 40), the size 11 and the snap distance
    // 16. The constructor snaps each component on its own: 120 is 8 from 128 and moves there, 10
    // drops to 0, 255 is already a stop.
    const CVizoCellObj cell(nullptr, RGB(120, 255, 10), 50, 40, 11, 16);
    EXPECT_EQ(cell.m_Color, RGB(128, 255, 0));
    EXPECT_EQ(cell.m_DrawColor, cell.m_Color) << "above 8 bits the cell is drawn in its own colour";
    // A vertex at the top and bottom, vertical sides: size 11 gives g 5, a 3.
    const POINT expected[6] = {{45, 37}, {50, 35}, {55, 37}, {55, 43}, {50, 45}, {45, 43}};
    // The corners are compared in order, from the upper left one clockwise. The outer two of the
    // vertical axis lie g = 11 / 2 = 5 from the centre, the side corners a = 3 above and below it.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(cell.m_Points[i].x, expected[i].x) << i;
        EXPECT_EQ(cell.m_Points[i].y, expected[i].y) << i;
    }
}

// Ring k adds 6k cells, so six rings and the centre give 1 + 6 x 21 = 127. The cells are stored
// ring by ring, which puts the first cell of ring k at index 1 + 3k(k - 1): 1 for ring 1 and 91
// for ring 6. The arrow key test relies on this order too.
TEST(ColorCells, TheHexagonHas127CellsInSixRingsAroundAWhiteCentre)
{
    Cells cells;
    CVizoColorPickerCtrl::BuildHexagonCells(CRect(0, 0, 200, 130), nullptr, cells);
    ASSERT_EQ(cells.size(), 127u);
    // The largest centred square is 130 wide: cells of 130 / 13 + 1.
    EXPECT_EQ(cells[0]->m_nSize, 11);
    EXPECT_EQ(cells[0]->m_Color, RGB(255, 255, 255));
    EXPECT_EQ(CPoint(cells[0]->m_x, cells[0]->m_y), CPoint(100, 65));
    // Ring 1 starts right of the centre: hue 0 at lightness 6/7 + 0.1.
    EXPECT_EQ(CPoint(cells[1]->m_x, cells[1]->m_y), CPoint(111, 65));
    // The expected colour takes the same snap of 16 as the cells do; comparing with the raw
    // conversion result would fail for a component close to a stop.
    const COLORREF clrRing1 = CVizoDrawManager::HLStoRGBDeg(0, 6 / 7.0 + 0.1, 1);
    EXPECT_EQ(cells[1]->m_Color, RGB(CVizoCellObj::SnapComponent(GetRValue(clrRing1), 16),
                                     CVizoCellObj::SnapComponent(GetGValue(clrRing1), 16),
                                     CVizoCellObj::SnapComponent(GetBValue(clrRing1), 16)));
    // Ring 6 starts at six cell sizes and is the darkest.
    EXPECT_EQ(CPoint(cells[91]->m_x, cells[91]->m_y), CPoint(166, 65));
    // Hue and saturation are only there because the conversion returns them; the second call
    // overwrites both, and just the two lightness values are compared.
    double h = 0, s = 0, l1 = 0, l6 = 0;
    CVizoDrawManager::RGBtoHSL(cells[1]->m_Color, h, s, l1);
    CVizoDrawManager::RGBtoHSL(cells[91]->m_Color, h, s, l6);
    EXPECT_GT(l1, l6);
    // Every cell lies inside the client area.
    for (const auto& p : cells) {
        EXPECT_GE(p->m_x - p->m_nSize / 2, 0);
        EXPECT_LE(p->m_x + p->m_nSize / 2, 200);
        EXPECT_GE(p->m_y - p->m_nSize / 2, 0);
        EXPECT_LE(p->m_y + p->m_nSize / 2, 130);
    }
}

// The order is the white cell, the 15 greys from light to dark, then the black cell. Grey i
// therefore sits at index i + 1.
TEST(ColorCells, TheGreyStripRunsFromWhiteThroughFifteenGreysToBlack)
{
    Cells cells;
    CVizoColorPickerCtrl::BuildGreyCells(CRect(0, 0, 215, 40), nullptr, cells);
    ASSERT_EQ(cells.size(), 17u);
    // b = min(40 / 2 - 2, 215 / 13) = 16: big cells 32, greys 16.
    EXPECT_EQ(cells.front()->m_Color, RGB(255, 255, 255));
    EXPECT_EQ(cells.front()->m_nSize, 32);
    EXPECT_EQ(cells.back()->m_Color, RGB(0, 0, 0));
    EXPECT_EQ(cells.back()->m_nSize, 32);
    // The greys run from 240 down to 30 in steps of 15 and are snapped by 7, so 195 becomes 192
    // and 240 stays. With the hexagon's 16, the first grey would turn into 255, and both 135 and
    // 120 into 128.
    for (int i = 0; i < 15; ++i) {
        const int g = 240 - 15 * i;
        const BYTE snapped = CVizoCellObj::SnapComponent(g, 7);
        EXPECT_EQ(cells[static_cast<size_t>(i) + 1]->m_Color, RGB(snapped, snapped, snapped)) << i;
        EXPECT_EQ(cells[static_cast<size_t>(i) + 1]->m_nSize, 16);
    }
    // Greys alternate between two rows f = trunc(16 x 0.577 x 1.5) = 13 apart.
    EXPECT_EQ(cells[2]->m_y - cells[1]->m_y, 13);
    EXPECT_EQ(cells[3]->m_y, cells[1]->m_y);
    // Centred: as much room left of white as right of black.
    const int nLeft = cells.front()->m_x - 16, nRight = 215 - (cells.back()->m_x + 16);
    // One pixel of difference is allowed because an odd remainder cannot be split evenly between
    // the two sides.
    EXPECT_LE(std::abs(nLeft - nRight), 1);
}

// The static functions take the hue, lightness and saturation in that order, after the client
// rectangle and the luminance bar's width, so marker positions can be checked without a window.
// The expected numbers use a margin of 5 rows, top and bottom, for the luminance bar.
TEST(ColorCells, MarkersFollowTheValues)
{
    const CRect client(0, 0, 200, 110);
    using P = CVizoColorPickerCtrl;
    // Luminance: rows 5..105; lightness 0.5 sits half way, right of a 20 wide bar.
    EXPECT_EQ(P::CursorPoint(P::LUMINANCE, client, 20, 0, 0.5, 0), CPoint(26, 55));
    // The marker is 9 x 9 around the point (26, 55). CRect's right and bottom edges are exclusive,
    // hence 22 to 31 and 51 to 60.
    EXPECT_EQ(P::CursorRect(P::LUMINANCE, client, 20, 0, 0.5, 0), CRect(22, 51, 31, 60));
    // Rows count downwards while lightness grows upwards: row 5 is 1.0 and row 105 is 0.0. Row 0
    // lies in the top margin and would give 1.05 without the limit.
    EXPECT_DOUBLE_EQ(P::LuminanceAt(client, 5), 1.0);
    EXPECT_DOUBLE_EQ(P::LuminanceAt(client, 0), 1.0) << "limited to the rows";
    EXPECT_DOUBLE_EQ(P::LuminanceAt(client, 105), 0.0);
    // Field: hue across, saturation up; a 19 x 19 cross.
    EXPECT_EQ(P::CursorPoint(P::PICKER, client, 20, 0.25, 0.5, 0.5), CPoint(50, 55));
    EXPECT_EQ(P::CursorRect(P::PICKER, client, 20, 0.25, 0.5, 0.5), CRect(41, 46, 60, 65));
    // Hue bar: 9 wide from x - 4.5, the full height.
    EXPECT_EQ(P::CursorRect(P::HUE_BAR, client, 20, 0.5, 0.5, 0), CRect(95, 0, 104, 110));
}

TEST(ColorCells, AnEmptyDrawingAreaHasNothingToDrawOrPick)
{
    using P = CVizoColorPickerCtrl;
    struct Case {
        P::COLORTYPE type;
        CRect rect;
        BOOL bArea;
    };
    // The luminance bar loses 5 rows at each end, so a height of 10 leaves nothing and 11 is the
    // smallest that works. The field and the hue bar need a width and a height of at least 1. HEX
    // and CURRENT report an area even for an empty rectangle, so for the hexagon the empty case is
    // caught while its cells are built.
    const Case cases[] = {
        {P::LUMINANCE, CRect(0, 0, 20, 10), FALSE}, {P::LUMINANCE, CRect(0, 0, 20, 11), TRUE},
        {P::PICKER, CRect(0, 0, 0, 50), FALSE},     {P::PICKER, CRect(0, 0, 50, 0), FALSE},
        {P::HUE_BAR, CRect(0, 0, 0, 20), FALSE},    {P::HUE_BAR, CRect(0, 0, 1, 1), TRUE},
        {P::HEX, CRect(0, 0, 0, 0), TRUE},          {P::CURRENT, CRect(0, 0, 0, 0), TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(P::HasArea(c.type, c.rect), c.bArea) << c.type << " " << c.rect.Width() << "x" << c.rect.Height();
    // No cells in an empty rectangle, rather than cells of size 1 on top of each other.
    Cells cells;
    P::BuildHexagonCells(CRect(0, 0, 0, 0), nullptr, cells);
    EXPECT_TRUE(cells.empty());
    // A height of 4 gives b = 4 / 2 - 2 = 0, so the strip has no cell size to work with although
    // its rectangle is not empty.
    P::BuildGreyCells(CRect(0, 0, 100, 4), nullptr, cells);
    EXPECT_TRUE(cells.empty());
}

// Gives each test a halftone palette and a parent window that records the notifications its
// pickers send. The pickers hold a pointer to the palette and are children of the parent; as
// locals of the test body they are gone before TearDown destroys that parent.
class ColorPickerTest : public ButtonsTest {
protected:
    void SetUp() override
    {
        ButtonsTest::SetUp();
        ASSERT_TRUE(m_palette.CreateHalftonePalette(nullptr));
        ASSERT_TRUE(m_parent.CreateIn(m_frame));
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when the parent may not have a
        // window yet.
        if (m_parent.GetSafeHwnd() != nullptr)
            m_parent.DestroyWindow();
        ButtonsTest::TearDown();
    }
    std::unique_ptr<CVizoColorPickerCtrl> Make(CVizoColorPickerCtrl::COLORTYPE type, const CRect& rect,
                                               UINT nID = 901)
    {
        // Type and palette are set before the window exists, so the first message the control gets
        // already finds them. The style passed in is a default push button on purpose of the
        // owner-draw test, which checks that the control replaces it. The check on Create is an
        // EXPECT since a function that returns a value cannot use ASSERT.
        auto p = std::make_unique<CVizoColorPickerCtrl>();
        p->SetType(type);
        p->SetPalette(&m_palette);
        EXPECT_TRUE(p->Create(WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, rect, &m_parent, nID));
        return p;
    }
    static void Press(CWnd& wnd, CPoint pt, UINT nFlags = 0, UINT message = WM_LBUTTONDOWN)
    {
        // SendMessage returns after the handler has run, so a test can look at the colour, the
        // capture and the notifications right away. The point is in client coordinates.
        wnd.SendMessage(message, MK_LBUTTON | nFlags, MAKELPARAM(pt.x, pt.y));
    }
    static void Drag(CWnd& wnd, CPoint pt, UINT nFlags = 0)
    {
        wnd.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | nFlags, MAKELPARAM(pt.x, pt.y));
    }
    static void Release(CWnd& wnd, CPoint pt) { wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y)); }
    size_t Notes(UINT nCode) const
    {
        // The recorder is not cleared during a test, so the counts add up over the whole test and
        // over each picker that shares the parent.
        size_t n = 0;
        for (const auto& c : m_parent.m_commands)
            n += c.nCode == nCode ? 1 : 0;
        return n;
    }
    // The control drawn into a bitmap first filled with magenta.
    std::vector<COLORREF> Paint(CVizoColorPickerCtrl& picker)
    {
        CRect rect;
        picker.GetClientRect(&rect);
        CClientDC dcScreen(&picker);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcScreen, rect.Width(), rect.Height());
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(rect, RGB(255, 0, 255));
        // DrawItem is called directly with just the fields filled in here, without waiting for a
        // WM_DRAWITEM from the parent. Magenta left in the result marks pixels the control did not
        // touch.
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.hwndItem = picker.GetSafeHwnd();
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = rect;
        picker.DrawItem(&dis);
        std::vector<COLORREF> pixels;
        // The pixels are stored row by row: pixel (x, y) is at index y * width + x.
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Width(); ++x)
                pixels.push_back(dc.GetPixel(x, y));
        // The bitmap has to leave the DC first: bmp is declared after dc and so destroyed before
        // it, and GDI does not delete a bitmap that is still selected.
        dc.SelectObject(pOld);
        return pixels;
    }
    CPalette m_palette;
    CCommandRecorder m_parent;
};

TEST_F(ColorPickerTest, CreatedDirectlyOrFromATemplateThePickerIsOwnerDrawn)
{
    auto pDirect = Make(CVizoColorPickerCtrl::PICKER, CRect(0, 0, 100, 80));
    // The button type is a value in the low bits, not a set of flags, so it is masked out and
    // compared as a whole.
    EXPECT_EQ(pDirect->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));

    // As a dialog template makes it: a plain button, subclassed.
    const HWND hPlain = ::CreateWindowExW(0, L"Button", L"Hex", WS_CHILD | BS_DEFPUSHBUTTON, 0, 0, 50, 50,
                                          m_parent.GetSafeHwnd(), reinterpret_cast<HMENU>(902), nullptr, nullptr);
    ASSERT_NE(hPlain, nullptr);
    CVizoColorPickerCtrl sub;
    ASSERT_TRUE(sub.SubclassWindow(hPlain));
    EXPECT_EQ(sub.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_EQ(sub.GetLuminanceBarWidth(), CVizoGlobalUtils::ScaleByDPI(20));
    // The window goes while the C++ object attached to it is still alive.
    sub.DestroyWindow();
}

TEST_F(ColorPickerTest, TheFieldFollowsTheMouseAndModifiersHoldAnAxis)
{
    auto p = Make(CVizoColorPickerCtrl::PICKER, CRect(0, 0, 200, 100));
    Press(*p, CPoint(50, 25));
    double h = 0, l = 0, s = 0;
    p->GetHLS(&h, &l, &s);
    // x = 50 of 200 columns gives hue 0.25; y = 25 of 100 rows gives saturation 1 - 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(h, 0.25);
    EXPECT_DOUBLE_EQ(s, 0.75);
    EXPECT_DOUBLE_EQ(l, 0.5) << "the field keeps its lightness";
    EXPECT_EQ(p->GetColor(), CVizoDrawManager::HLStoRGB(0.25, 0.5, 0.75));
    EXPECT_EQ(::GetCapture(), p->GetSafeHwnd());
    EXPECT_EQ(::GetFocus(), p->GetSafeHwnd());
    // Shift keeps the saturation, Control the hue; past the edge counts as the edge.
    Drag(*p, CPoint(150, 90), MK_SHIFT);
    p->GetHLS(&h, &l, &s);
    // x = 150 moves the hue to 0.75. Row 90 would mean saturation 0.1, but Shift leaves it at
    // 0.75.
    EXPECT_DOUBLE_EQ(h, 0.75);
    EXPECT_DOUBLE_EQ(s, 0.75);
    Drag(*p, CPoint(10, 500), MK_CONTROL);
    p->GetHLS(&h, &l, &s);
    // Column 10 would mean hue 0.05, but Control holds 0.75. Row 500 is below the control and
    // counts as the bottom, saturation 0.
    EXPECT_DOUBLE_EQ(h, 0.75);
    EXPECT_DOUBLE_EQ(s, 0.0);
    // One notification for the press and one for each of the two drags.
    EXPECT_EQ(Notes(BN_CLICKED), 3u);
    Release(*p, CPoint(10, 500));
    EXPECT_EQ(::GetCapture(), nullptr);
    // Moves without the capture change nothing.
    Drag(*p, CPoint(100, 50));
    EXPECT_EQ(Notes(BN_CLICKED), 3u);
    // A double click reports itself.
    Press(*p, CPoint(100, 50), 0, WM_LBUTTONDBLCLK);
    EXPECT_EQ(Notes(BN_DOUBLECLICKED), 1u);
    Release(*p, CPoint(100, 50));
    EXPECT_EQ(m_parent.m_commands.back().nID, 901u);
}

// One key press moves the value by 0.05. At an end the value cannot change, and no notification is
// sent for a key that changes nothing.
TEST_F(ColorPickerTest, ArrowKeysStepAndStopAtTheEndsWithoutNotifying)
{
    auto pLum = Make(CVizoColorPickerCtrl::LUMINANCE, CRect(0, 0, 30, 110));
    pLum->SetHLS(0.3, 1.0, 0.5, FALSE);
    pLum->SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_TRUE(m_parent.m_commands.empty()) << "Up at lightness 1.0";
    pLum->SendMessage(WM_KEYDOWN, VK_DOWN);
    double h = 0, l = 0, s = 0;
    pLum->GetHLS(&h, &l, &s);
    EXPECT_DOUBLE_EQ(l, 0.95);
    EXPECT_EQ(pLum->GetColor(), CVizoDrawManager::HLStoRGB(0.3, 0.95, 0.5));
    EXPECT_EQ(Notes(BN_CLICKED), 1u);
    pLum->SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(Notes(BN_CLICKED), 1u) << "Left means nothing to the luminance bar";

    auto pHue = Make(CVizoColorPickerCtrl::HUE_BAR, CRect(0, 40, 200, 60), 903);
    pHue->SetHLS(0.0, 0.5, 1.0, FALSE);
    pHue->SendMessage(WM_KEYDOWN, VK_LEFT);
    pHue->SendMessage(WM_KEYDOWN, VK_RIGHT);
    pHue->GetHLS(&h, &l, &s);
    EXPECT_DOUBLE_EQ(h, 0.05);
    // The count continues from the luminance bar's 1: Left at hue 0.0 adds nothing, Right adds
    // one.
    EXPECT_EQ(Notes(BN_CLICKED), 2u);
    // Without this answer the dialog manager would use the arrow keys to move the focus, and the
    // picker would not see them.
    EXPECT_NE(pHue->SendMessage(WM_GETDLGCODE) & DLGC_WANTARROWS, 0);
}

TEST_F(ColorPickerTest, HexagonAndGreyCellsAreClickedAndWalkedByKeys)
{
    auto pHex = Make(CVizoColorPickerCtrl::HEX, CRect(0, 0, 200, 130));
    // Building the cells directly makes their positions available without depending on a paint.
    pHex->BuildCells();
    const auto& cells = pHex->GetCells();
    ASSERT_EQ(cells.size(), 127u);
    // A colour no cell has: nothing selected, arrows do nothing.
    pHex->SetColor(RGB(1, 2, 3));
    EXPECT_EQ(pHex->GetSelectedCell(), -1);
    pHex->SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_TRUE(m_parent.m_commands.empty());
    // A click on a cell takes its colour; between the cells nothing happens.
    Press(*pHex, CPoint(cells[1]->m_x, cells[1]->m_y));
    EXPECT_EQ(pHex->GetColor(), cells[1]->m_Color);
    EXPECT_EQ(pHex->GetSelectedCell(), 1);
    // The corner lies outside the hexagon, whose leftmost cell is centred at 100 - 66 = 34.
    // Colour, selection and count stay as the first click left them.
    Press(*pHex, CPoint(2, 2));
    EXPECT_EQ(pHex->GetColor(), cells[1]->m_Color);
    EXPECT_EQ(Notes(BN_CLICKED), 1u);
    // Left from ring 1's first cell is the centre.
    pHex->SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(pHex->GetSelectedCell(), 0);
    EXPECT_EQ(Notes(BN_CLICKED), 2u);
    Release(*pHex, CPoint(2, 2));

    auto pGrey = Make(CVizoColorPickerCtrl::HEX_GREYSCALE, CRect(0, 140, 215, 180), 904);
    pGrey->BuildCells();
    pGrey->SetColor(RGB(255, 255, 255));
    // Setting the colour selected the white cell at index 0, so Right leads to the first grey at
    // index 1.
    pGrey->SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(pGrey->GetColor(), pGrey->GetCells()[1]->m_Color);
    pGrey->SetColor(RGB(0, 0, 0));
    pGrey->SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(pGrey->GetColor(), RGB(0, 0, 0)) << "the last cell stays";
}

TEST_F(ColorPickerTest, WithoutAPaletteNothingIsDrawn)
{
    auto p = Make(CVizoColorPickerCtrl::HEX, CRect(0, 0, 60, 40));
    p->SetPalette(nullptr);
    for (COLORREF c : Paint(*p))
        ASSERT_EQ(c, RGB(255, 0, 255));
    p->SetPalette(&m_palette);
    const auto pixels = Paint(*p);
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), RGB(255, 255, 255)), 0) << "the white centre is drawn";
}

TEST_F(ColorPickerTest, OnAPaletteDisplayTheFieldIsDrawnInBlocksOfPaletteColours)
{
    // The depth is kept in two places, the platform and the toolkit's global data, and both must
    // say 8 before the picker is created and drawn. Both are restored before the first ASSERT
    // below, because a failing one leaves the test at once and later tests would run at 8 bits.
    const int nSaved = VIZOGetGlobalData().m_nBitsPerPixel;
    PlatformSetBitsPerPixel(8);
    VIZOGetGlobalData().m_nBitsPerPixel = 8;
    auto p = Make(CVizoColorPickerCtrl::PICKER, CRect(0, 0, 40, 40));
    const auto pixels = Paint(*p);
    PlatformSetBitsPerPixel(nSaved);
    VIZOGetGlobalData().m_nBitsPerPixel = nSaved;
    // Clear of the frame and of the marker (hue 0, saturation 0: bottom left).
    for (int y = 4; y < 28; ++y)
        for (int x = 8; x < 32; ++x) {
            const COLORREF c = pixels[static_cast<size_t>(y) * 40 + x];
            // Each pixel must equal the top left one of its 4 x 4 block: (13, 22) is compared with
            // (12, 20). The ranges start and end on multiples of 4, so whole blocks are covered.
            ASSERT_EQ(c, pixels[static_cast<size_t>(y / 4 * 4) * 40 + x / 4 * 4]) << x << "," << y;
            PALETTEENTRY entry{};
            // Looking up the nearest entry gives the same colour back only when the pixel already
            // is a palette colour.
            m_palette.GetPaletteEntries(m_palette.GetNearestPaletteIndex(c), 1, &entry);
            ASSERT_EQ(c, RGB(entry.peRed, entry.peGreen, entry.peBlue)) << x << "," << y;
        }
}

// A luminance bar no higher than its margins, or a field or hue bar without
// width or height, would divide by zero: it shows the background only and
// takes no input.
TEST_F(ColorPickerTest, APickerWithoutADrawingAreaIgnoresInputAndDrawsOnlyTheBackground)
{
    struct Case {
        CVizoColorPickerCtrl::COLORTYPE type;
        CRect rect;
    };
    // The margin scales with the DPI, so the height is computed from it to stay exactly at the
    // limit, where no row is left.
    const int nMargins = 2 * CVizoGlobalUtils::ScaleByDPI(5);
    const Case cases[] = {
        {CVizoColorPickerCtrl::LUMINANCE, CRect(0, 0, 30, nMargins)},
        {CVizoColorPickerCtrl::PICKER, CRect(0, 0, 0, 60)},
        {CVizoColorPickerCtrl::HUE_BAR, CRect(0, 0, 80, 0)},
    };
    for (const Case& c : cases) {
        auto p = Make(c.type, c.rect);
        p->SetHLS(0.4, 0.6, 0.7, FALSE);
        const COLORREF color = p->GetColor();
        Press(*p, CPoint(0, 0));
        Drag(*p, CPoint(3, 3));
        Release(*p, CPoint(3, 3));
        for (UINT vk : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT})
            p->SendMessage(WM_KEYDOWN, vk);
        double h = 0, l = 0, s = 0;
        p->GetHLS(&h, &l, &s);
        EXPECT_DOUBLE_EQ(h, 0.4) << c.type;
        EXPECT_DOUBLE_EQ(l, 0.6) << c.type;
        EXPECT_DOUBLE_EQ(s, 0.7) << c.type;
        EXPECT_EQ(p->GetColor(), color) << c.type;
        // The recorder is shared by the three pickers, so a notification from an earlier one would
        // also show up here.
        EXPECT_TRUE(m_parent.m_commands.empty()) << c.type;
        // Only the luminance bar gets this far. The other two have no pixels, and front() on an
        // empty vector is undefined.
        if (c.rect.Width() > 0 && c.rect.Height() > 0) {
            const auto pixels = Paint(*p);
            const COLORREF clrBack = pixels.front();
            EXPECT_EQ(std::count(pixels.begin(), pixels.end(), clrBack), static_cast<long>(pixels.size()))
                << "only the background";
        }
    }
}

TEST_F(ColorPickerTest, AccessibilityNamesThePickerAndItsColour)
{
    auto p = Make(CVizoColorPickerCtrl::CURRENT, CRect(0, 0, 40, 40));
    p->SetColor(RGB(0x12, 0xAB, 0x05));
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr, value = nullptr;
    ASSERT_EQ(p->get_accName(self, &name), S_OK);
    // A picker without window text reports this fixed name; once it has a text, the text takes its
    // place. The returned strings belong to the caller and are freed before the variable is used
    // again.
    EXPECT_STREQ(name, L"ColorPicker");
    ::SysFreeString(name);
    ASSERT_EQ(p->get_accValue(self, &value), S_OK);
    EXPECT_EQ(CStringW(value), CVizoGlobalUtils::GetColorName(RGB(0x12, 0xAB, 0x05)));
    ::SysFreeString(value);
    p->SetWindowText(L"New");
    ASSERT_EQ(p->get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"New");
    ::SysFreeString(name);

    VARIANT child = self;
    child.lVal = 1;
    // The picker has no child elements, so child 1 gets S_FALSE. A VARIANT that is not a VT_I4 is
    // not a child id at all and gets E_INVALIDARG.
    EXPECT_EQ(p->get_accName(child, &name), S_FALSE);
    EXPECT_EQ(p->get_accValue(child, &value), S_FALSE);
    VARIANT text{};
    text.vt = VT_BSTR;
    EXPECT_EQ(p->get_accValue(text, &value), E_INVALIDARG);
}

} // namespace
