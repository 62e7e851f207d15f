// Whole scenes drawn the way toolkit painting draws them, compared with
// reference PNGs in golden/. Rebaseline on purpose with
//   LUMBR_REBASELINE=1 tests/platform/gdi/rebaseline.sh <build dir>
// and look at the new images before committing them.
#include "GdiTestSupport.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <gtest/gtest.h>
#include "../../support/PngFiles.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Rebaselining writes through this path and comparing reads through it, so an image written by one
// run is the reference for the next.
std::filesystem::path GoldenDir()
{
    return std::filesystem::path(LUMBR_TEST_DIR) / "golden";
}

// Copies the canvas top row first and forces every alpha byte to 255. GDI drawing does not keep
// that byte meaningful, so without this a viewer could show the picture as partly transparent.
// CheckGolden masks alpha out of the reference, so only colour is compared.
bool WritePng(const std::filesystem::path& path, CTestCanvas& c)
{
    std::vector<std::uint32_t> opaque(static_cast<size_t>(c.Width()) * c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            opaque[static_cast<size_t>(y) * c.Width() + x] = c.At(x, y) | 0xFF000000u;
    return WriteBgraPng(path, c.Width(), c.Height(), opaque);
}

// Returns void because the ASSERT macros leave a function with a plain return. A failed one ends
// this helper but not the test that called it, which is why each scene releases its objects first
// and calls this last.
void CheckGolden(const char* name, CTestCanvas& c)
{
    const auto path = GoldenDir() / (std::string(name) + ".png");
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    // Only the exact value 1 rewrites the reference. In that mode nothing is compared, and the
    // test passes once the file is written.
    if (rebase && std::string(rebase) == "1") {
        std::filesystem::create_directories(GoldenDir());
        ASSERT_TRUE(WritePng(path, c)) << path;
        return;
    }
    int cx = 0, cy = 0;
    std::vector<std::uint32_t> ref;
    ASSERT_TRUE(ReadBgraPng(path, cx, cy, ref)) << "missing reference " << path << " (rebaseline to create it)";
    // The loops below use the reference's size to index both images, so a size mismatch has to
    // stop here; otherwise they would read outside the canvas.
    ASSERT_EQ(cx, c.Width());
    ASSERT_EQ(cy, c.Height());
    int differing = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if ((ref[static_cast<size_t>(y) * cx + x] & 0x00FFFFFFu) != c.Rgb(x, y)) {
                // The counter goes up for each differing pixel, but only the first five are
                // listed: seven bad pixels give five messages and a total of 7. The coordinates
                // print in decimal because std::hex enters the stream after them.
                if (differing++ < 5)
                    ADD_FAILURE() << name << ": pixel " << x << "," << y << " is " << std::hex << c.Rgb(x, y) << ", reference "
                                  << (ref[static_cast<size_t>(y) * cx + x] & 0x00FFFFFFu);
            }
    if (differing) {
        // The failing image goes to the temporary directory under the scene's name, so a failed
        // comparison leaves golden/ untouched and a later failure of the same scene overwrites it.
        const auto actual = std::filesystem::temp_directory_path() / (std::string(name) + ".actual.png");
        WritePng(actual, c);
        ADD_FAILURE() << differing << " pixels differ; this run's image: " << actual;
    }
}

// A negative height asks for the character height, a positive one for the whole cell including
// internal leading. The caller owns the font and must select it out of the DC before deleting it.
HFONT UiFont(int height, int weight = FW_NORMAL, const wchar_t* face = L"Segoe UI")
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    // The face name holds 32 characters. Copying at most 31 into the zeroed structure leaves the
    // last one as the terminator.
    std::wcsncpy(lf.lfFaceName, face, 31);
    return CreateFontIndirectW(&lf);
}

} // namespace

// A dialog-like panel: a raised frame, a sunken edit box with text, a
// default button with a focus rectangle, a check mark drawn with lines.
TEST(Golden, ControlPanel)
{
    CTestCanvas c(200, 110, 0);
    HDC dc = c.Dc();
    RECT all{0, 0, 200, 110};
    // This brush paints the panel and later fills the button, so it has to live until the old
    // brush is selected back at the end.
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &all, face);
    RECT frame = all;
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT | BF_ADJUST);
    HFONT font = UiFont(-12);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    RECT label{10, 8, 190, 24};
    // Without DT_NOPREFIX the ampersand is not drawn; it underlines the N that follows. The edit
    // text below sets the flag because it is content, not a label.
    DrawTextW(dc, L"&Name of the list:", -1, &label, DT_SINGLELINE | DT_VCENTER);
    RECT edit{10, 26, 190, 48};
    FillRect(dc, &edit, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // BF_ADJUST shrinks the rectangle to the area inside the two-pixel edge: 10,26,190,48 becomes
    // 12,28,188,46. The text rectangle built from it then runs from x 15 to 185.
    DrawEdge(dc, &edit, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    RECT text{edit.left + 3, edit.top, edit.right - 3, edit.bottom};
    DrawTextW(dc, L"Subscribers of the spring newsletter", -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    RECT button{110, 70, 190, 96};
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, face);
    // Rectangle leaves out its right and bottom coordinates, so the black outline covers x 110 to
    // 189 and y 70 to 95. The raised edge starts one pixel further in and so keeps the outline
    // visible.
    Rectangle(dc, button.left, button.top, button.right, button.bottom);
    RECT inner{button.left + 1, button.top + 1, button.right - 1, button.bottom - 1};
    DrawEdge(dc, &inner, EDGE_RAISED, BF_RECT | BF_ADJUST);
    DrawTextW(dc, L"OK", -1, &inner, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    RECT focus{inner.left + 2, inner.top + 2, inner.right - 2, inner.bottom - 2};
    // The focus rectangle is XORed onto what is already there, so it must come after the button
    // face and the edge, and drawing it a second time would erase it.
    DrawFocusRect(dc, &focus);
    // A check box with a mark.
    RECT box{12, 74, 25, 87};
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
    // Three copies of a one-pixel line, each a pixel lower, make a mark three pixels thick. They
    // use the black pen still selected for the button. LineTo leaves out its end point, so column
    // 22 stays empty.
    for (int i = 0; i < 3; ++i) {
        MoveToEx(dc, 15, 79 + i, nullptr);
        LineTo(dc, 17, 81 + i);
        LineTo(dc, 22, 76 + i);
    }
    RECT checkLabel{30, 72, 105, 90};
    DrawTextW(dc, L"Active", -1, &checkLabel, DT_SINGLELINE | DT_VCENTER);
    // The old objects go back before the deletes, because a font or brush must not be deleted
    // while a DC still has it selected. The black pen is a stock object and needs no delete.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteObject(face);
    CheckGolden("control_panel", c);
}

// Shapes, brushes and blending: ellipse and round rectangle with a hatch,
// a pie, a dotted polyline, a gradient and an alpha-blended layer.
TEST(Golden, ShapesAndBlending)
{
    CTestCanvas c(160, 100, 0x00FFFFFF);
    HDC dc = c.Dc();
    // Vertex colours have 16 bits a channel with the visible value in the high byte, so the left
    // edge starts at 0x2060C0 and runs to white at x 160.
    TRIVERTEX v[2] = {{0, 0, 0x2000, 0x6000, 0xC000, 0}, {160, 20, 0xFF00, 0xFF00, 0xFF00, 0}};
    // The two numbers are indices into the vertex array: the upper-left and the lower-right
    // corner.
    GRADIENT_RECT gr{0, 1};
    GradientFill(dc, v, 2, &gr, 1, GRADIENT_FILL_RECT_H);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 128));
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, hatch);
    Ellipse(dc, 5, 25, 55, 65);
    RoundRect(dc, 60, 25, 110, 65, 12, 12);
    HBRUSH orange = CreateSolidBrush(RGB(255, 160, 0));
    // The returned hatch brush can be ignored: oldBrush already holds the DC's original, and that
    // is the one to restore. The pens selected below work the same way.
    SelectObject(dc, orange);
    // The box is centred on 135,45. The first radial points right and the second straight up, and
    // arcs run counterclockwise by default, so this fills the upper-right quarter.
    Pie(dc, 115, 25, 155, 65, 155, 45, 135, 25);
    HPEN thick = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
    SelectObject(dc, thick);
    const POINT zig[] = {{5, 90}, {25, 72}, {45, 90}, {65, 72}};
    Polyline(dc, zig, 4);
    // Width 0 means one pixel. CreatePen honours the dotted style only at that width; a wider pen
    // would draw a solid line.
    HPEN dotted = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    SelectObject(dc, dotted);
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, 70, 80, nullptr);
    LineTo(dc, 155, 80);
    // A half-transparent premultiplied layer over the right half.
    CTestCanvas layer(40, 30, 0x80000080);
    // AC_SRC_ALPHA expects premultiplied colour, so 0x80000080 is full blue at half strength. Over
    // white, red and green come to about 127 while blue stays at 255. The constant alpha of 255
    // adds no further fading.
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, 110, 60, 40, 30, layer.Dc(), 0, 0, 40, 30, bf);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(hatch), static_cast<HGDIOBJ>(orange), static_cast<HGDIOBJ>(thick),
                      static_cast<HGDIOBJ>(dotted)})
        DeleteObject(o);
    CheckGolden("shapes_and_blending", c);
}

// Text: faces the toolkit names, weights, underline, alignment, word wrap.
TEST(Golden, Text)
{
    CTestCanvas c(220, 120, 0x00FFFFFF);
    HDC dc = c.Dc();
    SetBkMode(dc, TRANSPARENT);
    const struct {
        const wchar_t* face;
        int height;
        int weight;
    } faces[] = {{L"MS Shell Dlg", -11, FW_NORMAL}, {L"Tahoma", -11, FW_BOLD}, {L"Courier New", -12, FW_NORMAL}, {L"Times New Roman", -14, FW_NORMAL}};
    int y = 2;
    for (const auto& f : faces) {
        HFONT font = UiFont(f.height, f.weight, f.face);
        HGDIOBJ old = SelectObject(dc, font);
        TextOutW(dc, 4, y, f.face, static_cast<int>(std::wcslen(f.face)));
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        // The step comes from the metrics of the font really selected, so a substitute face with
        // another height moves the lines below it and the wrapped paragraph too.
        y += tm.tmHeight + 1;
        SelectObject(dc, old);
        DeleteObject(font);
    }
    HFONT font = UiFont(-12);
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 0, 160));
    RECT wrap{4, y + 2, 120, 118};
    DrawTextW(dc, L"Word wrapped text breaks between words at the right edge.", -1, &wrap, DT_WORDBREAK);
    RECT right{124, y + 2, 190, y + 18};
    DrawTextW(dc, L"Right", -1, &right, DT_SINGLELINE | DT_RIGHT);
    SelectObject(dc, old);
    DeleteObject(font);
    // A vertical label reading upwards.
    LOGFONTW lf{};
    lf.lfHeight = -12;
    // Angles are in tenths of a degree, counterclockwise, so 900 turns the text upwards from its
    // start near the bottom edge. Both fields are set alike because the default graphics mode
    // needs them equal.
    lf.lfEscapement = lf.lfOrientation = 900;
    std::wcsncpy(lf.lfFaceName, L"Segoe UI", 31);
    HFONT vertical = CreateFontIndirectW(&lf);
    old = SelectObject(dc, vertical);
    SetTextColor(dc, RGB(160, 0, 0));
    TextOutW(dc, 200, 115, L"Vertical", 8);
    SelectObject(dc, old);
    DeleteObject(vertical);
    CheckGolden("text", c);
}

// System glyphs and states: caption buttons (normal, pushed, inactive),
// scroll arrows, a size grip, check and radio boxes, and disabled
// (embossed) text drawn by DrawState.
TEST(Golden, FrameControls)
{
    CTestCanvas c(170, 64, 0);
    HDC dc = c.Dc();
    RECT all{0, 0, 170, 64};
    // FillRect accepts a system colour index plus one in place of a brush handle. No object is
    // made, so there is nothing to delete.
    FillRect(dc, &all, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_3DFACE + 1)));
    const UINT caption[] = {DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE, DFCS_CAPTIONCLOSE | DFCS_PUSHED,
                            DFCS_CAPTIONCLOSE | DFCS_INACTIVE, DFCS_CAPTIONHELP};
    // Buttons are 18 pixels wide at a step of 20, so the seventh ends at 4 + 6 * 20 + 18 = 142,
    // inside the canvas.
    int x = 4;
    for (UINT state : caption) {
        RECT rc{x, 4, x + 18, 20};
        DrawFrameControl(dc, &rc, DFC_CAPTION, state);
        x += 20;
    }
    const UINT scroll[] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT};
    x = 4;
    for (UINT state : scroll) {
        RECT rc{x, 24, x + 17, 41};
        DrawFrameControl(dc, &rc, DFC_SCROLL, state);
        x += 19;
    }
    RECT grip{80, 24, 97, 41};
    DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    RECT check{104, 26, 117, 39}, radio{124, 26, 137, 39};
    DrawFrameControl(dc, &check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    DrawFrameControl(dc, &radio, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    HFONT font = UiFont(-12);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    // A zero length means the string ends at its terminator, and a zero width and height let
    // DrawState measure the text itself.
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(L"Disabled"), 0, 4, 45, 0, 0, DST_TEXT | DSS_DISABLED);
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(L"Enabled"), 0, 80, 45, 0, 0, DST_TEXT | DSS_NORMAL);
    SelectObject(dc, old);
    DeleteObject(font);
    CheckGolden("frame_controls", c);
}

// Styled outlines, pattern pens, hatches and DIBs in the formats bitmaps do
// not hold, as the system draws them.
TEST(Golden, PensHatchesAndDibFormats)
{
    CTestCanvas c(200, 120, 0xFFFFFF);
    HDC dc = c.Dc();
    // Styled rectangle outlines, gaps opaque in light blue.
    SetBkColor(dc, RGB(160, 200, 255));
    const int styles[] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    for (int i = 0; i < 4; ++i) {
        HPEN pen = CreatePen(styles[i], 0, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(dc, pen);
        Rectangle(dc, 4 + i * 24, 4, 24 + i * 24, 34);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    // Every hatch, on an opaque background.
    for (int h = HS_HORIZONTAL; h <= HS_DIAGCROSS; ++h) {
        HBRUSH brush = CreateHatchBrush(h, RGB(0, 96, 0));
        // The six hatch styles run from 0 to 5 and fill a grid of three columns. Style 4 lands in
        // column 1, row 1, at 136,36 to 164,64.
        RECT rc{104 + (h % 3) * 32, 4 + (h / 3) * 32, 132 + (h % 3) * 32, 32 + (h / 3) * 32};
        FillRect(dc, &rc, brush);
        DeleteObject(brush);
    }
    // Wide pens carrying a checker pattern and a hatch.
    WORD rows[8];
    // Monochrome rows are padded to 16 bits and read from the first byte in memory, the low one
    // here. Alternating 0xAA and 0x55 shifts each row by one pixel, which makes the checker.
    for (int i = 0; i < 8; ++i)
        rows[i] = i % 2 ? 0x55 : 0xAA;
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    const LOGBRUSH brushes[] = {{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(pattern)}, {BS_HATCHED, RGB(200, 0, 0), HS_DIAGCROSS}};
    // A monochrome pattern has no colours of its own: its 0 bits take the text colour and its 1
    // bits the background colour. The hatched pen uses its own red and takes only the gaps from
    // the background.
    SetTextColor(dc, RGB(200, 0, 0));
    SetBkColor(dc, RGB(255, 230, 160));
    for (int i = 0; i < 2; ++i) {
        // Only a geometric pen can be wide and carry a brush. Flat caps stop the stroke at its end
        // points rather than half a pen width beyond.
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 8, &brushes[i], 0, nullptr);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, 6, 48 + i * 16, nullptr);
        LineTo(dc, 96, 60 + i * 16);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    DeleteObject(pattern);
    // A 16-bit 5-6-5 ramp and an RLE8 image, each enlarged four times.
    struct {
        BITMAPINFOHEADER h;
        // This must follow the header directly, because that is where a DIB reader looks for the
        // three colour masks and, for the second image, the palette.
        DWORD extra[256];
    } info{};
    info.h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 8, 4, 1, 16, BI_BITFIELDS, 0, 0, 0, 0, 0};
    info.extra[0] = 0xF800;
    info.extra[1] = 0x07E0;
    info.extra[2] = 0x001F;
    WORD ramp[4][8];
    // Red rises and blue falls along x, and green rises with y. Pixel x 7, y 3 is 28, 60 and 3,
    // packed as 0xE783. The height is positive, so row 0 is the bottom one.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            ramp[y][x] = static_cast<WORD>(((x * 4) << 11) | ((y * 20) << 5) | (31 - x * 4));
    StretchDIBits(dc, 4, 88, 32, 16, 0, 0, 8, 4, ramp, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
    info.h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 8, 4, 1, 8, BI_RLE8, 0, 0, 0, 3, 0};
    // The palette replaces the masks in the same storage. Each entry reads as 0x00RRGGBB, so index
    // 1 is dark red and index 2 dark blue.
    info.extra[0] = 0x000000;
    info.extra[1] = 0xC00000;
    info.extra[2] = 0x0000C0;
    // Rows from the bottom: runs, a literal run, a delta that leaves pixels
    // as they were.
    const BYTE runs[] = {8, 1, 0, 0, 0, 4, 2, 1, 2, 1, 4, 0, 0, 0, 2, 2, 0, 2, 4, 1, 2, 2, 0, 0, 4, 1, 4, 2, 0, 1};
    // A compressed image needs its byte count, since width and height no longer give it. In the
    // data, the third row writes two pixels and then the delta 4,1 moves from column 2 to column 6
    // of the row above, where the next run starts.
    info.h.biSizeImage = sizeof(runs);
    StretchDIBits(dc, 48, 88, 32, 16, 0, 0, 8, 4, runs, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
    CheckGolden("pens_hatches_and_dibs", c);
}
