// The button image editor: its palettes by colour depth, the tools driven
// by injected input on the enlarged grid, and paste from the clipboard.
#include "CustomizeSheetFixture.h"

#include "VizoToolBarColorButton.h"

#include "VizoImageEditDlg.h"
#include "toolkit_resource.h"

#include "WinUser.h"

namespace {

// A top-down 32-bit DIB section filled with one colour.
HBITMAP MakeImage(int cx, int cy, COLORREF clr)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP h = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    auto* p = static_cast<DWORD*>(pBits);
    for (int i = 0; i < cx * cy; ++i)
        p[i] = 0xFF000000u | (static_cast<DWORD>(GetRValue(clr)) << 16) | (static_cast<DWORD>(GetGValue(clr)) << 8) |
               GetBValue(clr);
    return h;
}

COLORREF Pixel(HBITMAP h, int x, int y)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), h);
    const COLORREF clr = dc.GetPixel(x, y);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return clr;
}

} // namespace

class ImageEditorTest : public CustomizeSheetTest {
protected:
    void SetUp() override
    {
        CustomizeSheetTest::SetUp();
        ASSERT_NE(MakeSheetFrame(), nullptr);
        m_hImage = MakeImage(16, 15, RGB(192, 192, 192));
    }
    void TearDown() override
    {
        if (m_pDlg != nullptr && ::IsWindow(m_pDlg->GetSafeHwnd()))
            m_pDlg->DestroyWindow();
        m_pDlg.reset();
        ::DeleteObject(m_hImage);
        CustomizeSheetTest::TearDown();
    }
    CVizoImageEditDlg& Open(int nBits = 32)
    {
        m_pDlg = std::make_unique<CVizoImageEditDlg>(m_hImage, m_frame, nBits);
        EXPECT_TRUE(m_pDlg->Create(IDD_VIZO_IMAGE_EDITOR, m_frame));
        m_pDlg->ShowWindow(SW_SHOW);
        Pump();
        return *m_pDlg;
    }
    // The screen centre of pixel (i, j) of the grid.
    CPoint Cell(int i, int j)
    {
        CImagePaintArea& area = m_pDlg->GetPaintArea();
        CPoint pt = area.GetCore().GetCellRect(i, j).CenterPoint();
        area.ClientToScreen(&pt);
        return pt;
    }
    void DragCells(CPoint from, CPoint to)
    {
        const CPoint a = Cell(from.x, from.y), b = Cell(to.x, to.y);
        PlatformTestMouseMove(a.x, a.y);
        PlatformTestMouseButton(BackendButton::Left, true, a.x, a.y);
        Pump();
        PlatformTestMouseMove(b.x, b.y);
        Pump();
        PlatformTestMouseButton(BackendButton::Left, false, b.x, b.y);
        Pump();
    }
    std::string Marked(COLORREF clr, int cx = 6, int cy = 6)
    {
        std::string rows;
        for (int y = 0; y < cy; ++y) {
            for (int x = 0; x < cx; ++x)
                rows += Pixel(m_hImage, x, y) == clr ? '#' : '.';
            rows += '/';
        }
        return rows;
    }

    HBITMAP m_hImage = nullptr;
    std::unique_ptr<CVizoImageEditDlg> m_pDlg;
};

TEST_F(ImageEditorTest, TheColourPaletteFollowsTheColourDepth)
{
    {
        CVizoImageEditDlg& dlg = Open(4);
        EXPECT_EQ(dlg.GetColorPalette().GetColors().size(), 16u);
        EXPECT_EQ(dlg.GetColorPalette().m_nNumColumns, 4);
        EXPECT_TRUE(dlg.GetColorPalette().m_strOtherColor.IsEmpty());
        dlg.DestroyWindow();
    }
    CVizoImageEditDlg& dlg = Open(24);
    EXPECT_EQ(dlg.GetColorPalette().GetColors().size(), 20u);
    EXPECT_EQ(dlg.GetColorPalette().m_nNumColumns, 5);
    EXPECT_EQ(std::wstring(dlg.GetColorPalette().m_strOtherColor), L"Other");
    // The tool palette holds its nine tools.
    EXPECT_EQ(dlg.GetToolPalette().CommandToIndex(ID_VIZO_EDITOR_CLEAR) >= 0, true);
    EXPECT_GE(dlg.GetPaintArea().GetCore().GetCellWidth(), 4);
}

TEST_F(ImageEditorTest, ThePencilWritesThePlainColourEvenForStandardOnes)
{
    // A button face that is no grey: a standard light grey must still be
    // written as light grey, never as the system colour.
    const int nElement = COLOR_BTNFACE;
    const COLORREF clrOld = ::GetSysColor(nElement);
    const COLORREF clrFace = RGB(200, 210, 230);
    ::SetSysColors(1, &nElement, &clrFace);
    CVizoImageEditDlg& dlg = Open();
    dlg.GetPaintArea().SetColor(RGB(255, 255, 255));
    DragCells(CPoint(2, 2), CPoint(2, 2));
    EXPECT_EQ(Pixel(m_hImage, 2, 2), RGB(255, 255, 255));
    dlg.GetPaintArea().SetColor(RGB(192, 192, 192));
    DragCells(CPoint(2, 2), CPoint(2, 2));
    EXPECT_EQ(Pixel(m_hImage, 2, 2), RGB(192, 192, 192));
    dlg.GetPaintArea().SetColor(RGB(255, 0, 0));
    DragCells(CPoint(3, 2), CPoint(3, 2));
    EXPECT_EQ(Pixel(m_hImage, 3, 2), RGB(255, 0, 0));
    ::SetSysColors(1, &nElement, &clrOld);
}

TEST_F(ImageEditorTest, ToolsDrawWhatTheyAreDragged)
{
    CVizoImageEditDlg& dlg = Open();
    const COLORREF kBlue = RGB(0, 0, 255);
    dlg.GetPaintArea().SetColor(kBlue);
    dlg.SendMessage(WM_COMMAND, ID_VIZO_EDITOR_RECTANGLE);
    DragCells(CPoint(3, 3), CPoint(1, 1));
    EXPECT_EQ(Marked(kBlue), "....../.###../.#.#../.###../....../....../");

    // The fill stays inside the outline.
    const COLORREF kRed = RGB(255, 0, 0);
    dlg.GetPaintArea().SetColor(kRed);
    dlg.SendMessage(WM_COMMAND, ID_VIZO_EDITOR_FILL);
    DragCells(CPoint(2, 2), CPoint(2, 2));
    EXPECT_EQ(Marked(kRed), "....../....../..#.../....../....../....../");

    // A line with its end pixel; a one-pixel drag sets that pixel.
    dlg.SendMessage(WM_COMMAND, ID_VIZO_EDITOR_LINE);
    DragCells(CPoint(0, 5), CPoint(5, 5));
    EXPECT_EQ(Marked(kRed), "....../....../..#.../....../....../######/");

    // Picking a colour selects it and brings the pencil back.
    dlg.SendMessage(WM_COMMAND, ID_VIZO_EDITOR_PICK);
    DragCells(CPoint(1, 1), CPoint(1, 1));
    EXPECT_EQ(dlg.GetPaintArea().GetColor(), kBlue);
    EXPECT_EQ(dlg.GetColorPalette().GetSelectedColor(), kBlue);
    EXPECT_EQ(dlg.GetPaintArea().GetTool(), CVizoImagePaintCore::Pencil);

    // Clear: the button face everywhere.
    dlg.SendMessage(WM_COMMAND, ID_VIZO_EDITOR_CLEAR);
    EXPECT_EQ(Pixel(m_hImage, 1, 1), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(ImageEditorTest, AClickOnAColourCellPaintsWithIt)
{
    // The editor is opened from the appearance dialog, so with the customise
    // sheet up: its palette still answers clicks, it is no bar to customise.
    CVizoToolbarCustomize* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    CVizoImageEditDlg& dlg = Open();
    CVizoColorBar& palette = dlg.GetColorPalette();
    const COLORREF kRed = RGB(255, 0, 0);
    int iRed = -1;
    for (int i = 0; i < palette.GetCount() && iRed < 0; ++i)
        if (auto* pCell = DYNAMIC_DOWNCAST(CVizoToolBarColorButton, palette.GetButton(i)))
            if (pCell->GetColor() == kRed)
                iRed = i;
    ASSERT_GE(iRed, 0);
    CRect rect;
    palette.GetItemRect(iRed, &rect);
    CPoint pt = rect.CenterPoint();
    palette.ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
    Pump();
    PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
    Pump();
    EXPECT_EQ(palette.GetSelectedColor(), kRed);
    EXPECT_EQ(dlg.GetPaintArea().GetColor(), kRed);
    // The focus stays in the editor: the frame taking it raised the sheet
    // over the modal editor.
    const HWND hFocus = ::GetFocus();
    EXPECT_TRUE(hFocus == dlg.GetSafeHwnd() || ::IsChild(dlg.GetSafeHwnd(), hFocus));
    DragCells(CPoint(0, 0), CPoint(0, 0));
    EXPECT_EQ(Pixel(m_hImage, 0, 0), kRed);
    m_pDlg->DestroyWindow();
    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    Pump();
}

TEST_F(ImageEditorTest, PasteTakesTheTopLeftOfALargerBitmapOnTheButtonFace)
{
    CVizoImageEditDlg& dlg = Open();
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    dlg.SendMessage(WM_COMMAND, ID_VIZO_EDITOR_PASTE);
    ASSERT_FALSE(s_asked.empty());
    EXPECT_EQ(s_asked.back(), L"Can't paste bitmap image from the clipboard!");

    // 32 x 32: light grey except a red top-left pixel and a blue one at
    // (20, 20), outside what fits.
    HBITMAP hBig = MakeImage(32, 32, RGB(192, 192, 192));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBig);
        dc.SetPixel(0, 0, RGB(255, 0, 0));
        dc.SetPixel(20, 20, RGB(0, 0, 255));
        ::SelectObject(dc.GetSafeHdc(), hOld);
    }
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(CF_BITMAP, hBig);
    ::CloseClipboard();
    const int nElement = COLOR_BTNFACE;
    const COLORREF clrOld = ::GetSysColor(nElement);
    const COLORREF clrFace = RGB(200, 210, 230);
    ::SetSysColors(1, &nElement, &clrFace);
    const size_t nAsked = s_asked.size();
    dlg.SendMessage(WM_COMMAND, ID_VIZO_EDITOR_PASTE);
    EXPECT_EQ(s_asked.size(), nAsked) << "no message on success";
    EXPECT_EQ(Pixel(m_hImage, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(m_hImage, 5, 5), clrFace) << "light grey keeps the button face";
    ::SetSysColors(1, &nElement, &clrOld);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
}
