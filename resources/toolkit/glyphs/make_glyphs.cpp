// Draws the toolkit's 46 standard menu glyphs from one set of shapes on a
// 9 x 9 grid and writes every form the glyph set loads:
//   menu_glyphs.svg        the SVG list: 46 nested 9 x 9 documents, 7 per row on 63 x 63
//   menu_glyphs_9.png      414 x 9   RGBA
//   menu_glyphs_11.png     506 x 11  RGBA
//   menu_glyphs_13.png     598 x 13  RGBA
//   menu_glyphs_18.png     828 x 18  RGBA
//   menu_glyphs_4bit.bmp   324 x 9   4 bits per pixel, the first 36 glyphs,
//                          black on magenta (the low-colour transparent colour)
// The glyphs are black; the glyph set tints its copies from black.
//
// Rebuild (not part of the normal build; commit the outputs):
//   g++ -std=c++20 -O2 resources/toolkit/glyphs/make_glyphs.cpp
//       $(pkg-config --cflags --libs cairo) -o /tmp/make_glyphs
//   /tmp/make_glyphs resources/toolkit/glyphs
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A primitive in units of the 9 x 9 grid. DrawShape and Svg each switch on the kind without a
// default case, so a new kind needs a case in both or it silently goes missing from one of the
// outputs.
struct Shape {
    enum Kind { Poly, Box, Dot, Ring, Stroke, Frame } kind;
    // Frames differ from boxes: they hold left, top, right and bottom, and both writers subtract
    // to get the width and height.
    std::vector<double> v;  // points (x, y, ...), or x, y, w, h, or cx, cy, r
    double width = 1.0;     // pen width of strokes, rings and frames
};

struct Glyph {
    // Svg copies this text into an XML comment, so it must not contain two hyphens in a row.
    const char* meaning;
    std::vector<Shape> shapes;
};

// The first point need not be repeated at the end: DrawShape closes the path and an SVG polygon
// closes itself.
Shape P(std::vector<double> v) { return {Shape::Poly, std::move(v)}; }
Shape B(double x, double y, double w, double h) { return {Shape::Box, {x, y, w, h}}; }
Shape D(double cx, double cy, double r) { return {Shape::Dot, {cx, cy, r}}; }
Shape R(double cx, double cy, double r, double w) { return {Shape::Ring, {cx, cy, r}, w}; }
Shape S(std::vector<double> v, double w) { return {Shape::Stroke, std::move(v), w}; }
// The edges are the middle of the pen, not its outside. F(1.5, 1.5, 7.5, 7.5, 1) paints from 1 to
// 8 and leaves 2 to 7 open.
Shape F(double l, double t, double r, double b, double w) { return {Shape::Frame, {l, t, r, b}, w}; }

// Index = glyph id. The ids callers name: 0 down, 2 check, 3 minimise,
// 4 restore, 5 close, 6 maximise, 7 up, 8 expand, 9 customise (vertical bar),
// 12 radio, 13 drop-down, 14 right (collapsed), 15/16 pin, 17 left, 20 next,
// 21 previous, 24 up, 29-32 customise and more buttons, 35 launcher,
// 36/37 ribbon minimise, 38 back, 45 row marker.
const std::vector<Glyph>& Glyphs()
{
    // Built on the first call and shared afterwards. Inserting an entry in the middle would shift
    // every later id along with its strip cell and SVG position, and main refuses any total but
    // 46.
    static const std::vector<Glyph> g = {
        /* 0 */ {"arrow down", {P({2, 3, 7, 3, 4.5, 5.5})}},
        /* 1 */ {"arrow left", {P({5.5, 2, 5.5, 7, 3, 4.5})}},
        /* 2 */ {"check mark", {S({1.5, 4.5, 3.5, 6.5, 7.5, 2.5}, 1.6)}},
        /* 3 */ {"minimise", {B(2, 6, 5, 1.5)}},
        /* 4 */ {"restore", {F(3.5, 1.5, 7.5, 5.5, 1), B(3, 1, 5, 1.5), F(1.5, 3.5, 5.5, 7.5, 1), B(1, 3, 5, 1.5)}},
        /* 5 */ {"close", {S({2, 2, 7, 7}, 1.5), S({7, 2, 2, 7}, 1.5)}},
        /* 6 */ {"maximise", {F(1.5, 1.5, 7.5, 7.5, 1), B(1, 1, 7, 2)}},
        /* 7 */ {"arrow up", {P({2, 6, 7, 6, 4.5, 3.5})}},
        /* 8 */ {"expand chevron", {S({2, 1.5, 4.5, 4, 7, 1.5}, 1.3), S({2, 5, 4.5, 7.5, 7, 5}, 1.3)}},
        /* 9 */ {"arrow right", {P({3.5, 2, 3.5, 7, 6, 4.5})}},
        /* 10 */ {"plus", {B(4, 1.5, 1, 6), B(1.5, 4, 6, 1)}},
        /* 11 */ {"minus", {B(1.5, 4, 6, 1)}},
        /* 12 */ {"radio dot", {D(4.5, 4.5, 2.5)}},
        /* 13 */ {"drop-down arrow", {P({1.5, 3, 7.5, 3, 4.5, 6})}},
        /* 14 */ {"arrow right, large", {P({3, 1.5, 3, 7.5, 6, 4.5})}},
        /* 15 */ {"pin", {S({0.5, 4.5, 3.5, 4.5}, 1), B(3, 1.5, 1, 6), F(4.5, 2.5, 7.5, 6.5, 1), B(4, 5, 4, 1.5)}},
        /* 16 */ {"pinned", {B(1.5, 4, 6, 1), F(2.5, 0.5, 6.5, 4, 1), B(5, 0, 1.5, 4), S({4.5, 5, 4.5, 8.5}, 1)}},
        /* 17 */ {"arrow left, large", {P({6, 1.5, 6, 7.5, 3, 4.5})}},
        /* 18 */ {"help", {S({2.5, 3, 2.5, 2, 3.5, 1, 5.5, 1, 6.5, 2, 6.5, 3, 4.5, 4.5, 4.5, 6}, 1.2), B(4, 7, 1, 1.2)}},
        /* 19 */ {"ellipsis", {B(1, 6, 1, 1), B(4, 6, 1, 1), B(7, 6, 1, 1)}},
        /* 20 */ {"next", {P({3.5, 1.5, 3.5, 7.5, 6.5, 4.5})}},
        /* 21 */ {"previous", {P({5.5, 1.5, 5.5, 7.5, 2.5, 4.5})}},
        /* 22 */ {"double left", {S({4.5, 1.5, 1.5, 4.5, 4.5, 7.5}, 1.2), S({7.5, 1.5, 4.5, 4.5, 7.5, 7.5}, 1.2)}},
        /* 23 */ {"double right", {S({1.5, 1.5, 4.5, 4.5, 1.5, 7.5}, 1.2), S({4.5, 1.5, 7.5, 4.5, 4.5, 7.5}, 1.2)}},
        /* 24 */ {"arrow up, large", {P({1.5, 6, 7.5, 6, 4.5, 3})}},
        /* 25 */ {"first", {B(1.5, 1.5, 1, 6), P({7, 1.5, 7, 7.5, 3, 4.5})}},
        /* 26 */ {"last", {B(6.5, 1.5, 1, 6), P({2, 1.5, 2, 7.5, 6, 4.5})}},
        /* 27 */ {"bullet", {B(3, 3, 3, 3)}},
        /* 28 */ {"clear", {S({2.5, 2.5, 6.5, 6.5}, 1.2), S({6.5, 2.5, 2.5, 6.5}, 1.2)}},
        /* 29 */ {"customise, horizontal bar", {B(2, 1.5, 5, 1), P({2, 4, 7, 4, 4.5, 6.5})}},
        /* 30 */ {"customise, vertical bar", {B(1.5, 2, 1, 5), P({4, 2, 4, 7, 6.5, 4.5})}},
        /* 31 */ {"more buttons, horizontal bar", {S({1.5, 2, 4, 4.5, 1.5, 7}, 1.2), S({5, 2, 7.5, 4.5, 5, 7}, 1.2)}},
        /* 32 */ {"more buttons, vertical bar", {S({2, 1.5, 4.5, 4, 7, 1.5}, 1.2), S({2, 5, 4.5, 7.5, 7, 5}, 1.2)}},
        /* 33 */ {"search", {R(3.75, 3.75, 2.5, 1), S({5.5, 5.5, 8, 8}, 1.5)}},
        /* 34 */ {"menu", {B(1, 2, 7, 1), B(1, 4, 7, 1), B(1, 6, 7, 1)}},
        /* 35 */ {"dialog launcher", {S({1.5, 1, 1.5, 7.5, 8, 7.5}, 1), S({3.5, 3.5, 6.5, 6.5}, 1.2), P({7.5, 4, 7.5, 7.5, 4, 7.5})}},
        /* 36 */ {"ribbon minimise", {S({1.5, 6, 4.5, 3, 7.5, 6}, 1.4)}},
        /* 37 */ {"ribbon restore", {S({1.5, 3, 4.5, 6, 7.5, 3}, 1.4)}},
        /* 38 */ {"back", {S({7.5, 4.5, 2, 4.5}, 1.2), S({4.5, 1.5, 1.5, 4.5, 4.5, 7.5}, 1.2)}},
        /* 39 */ {"forward", {S({1.5, 4.5, 7, 4.5}, 1.2), S({4.5, 1.5, 7.5, 4.5, 4.5, 7.5}, 1.2)}},
        /* 40 */ {"collapse box", {F(0.5, 0.5, 8.5, 8.5, 1), B(2.5, 4, 4, 1)}},
        /* 41 */ {"expand box", {F(0.5, 0.5, 8.5, 8.5, 1), B(2.5, 4, 4, 1), B(4, 2.5, 1, 4)}},
        /* 42 */ {"filter", {P({1, 1.5, 8, 1.5, 5.5, 4.5, 5.5, 7.5, 3.5, 8, 3.5, 4.5})}},
        /* 43 */ {"window list", {F(0.5, 1.5, 8.5, 7.5, 1), B(1, 2, 7, 1.5)}},
        /* 44 */ {"split drop-down", {B(1.5, 6.5, 6, 1), P({2, 2.5, 7, 2.5, 4.5, 5})}},
        /* 45 */ {"row marker", {P({2.5, 1, 2.5, 8, 6.5, 4.5})}},
    };
    return g;
}

// Leaves an open path for the caller to fill or stroke. The list must hold at least one point,
// since the first two values are read unchecked; the loop test drops an odd value at the end.
void Path(cairo_t* cr, const std::vector<double>& v)
{
    cairo_move_to(cr, v[0], v[1]);
    for (size_t i = 2; i + 1 < v.size(); i += 2)
        cairo_line_to(cr, v[i], v[i + 1]);
}

// Expects the source colour and the grid scale to be set by RenderStrip. Each case ends in a fill
// or stroke that clears the path, which matters for the arcs: with a point left over, cairo would
// join it to the arc by a line.
void DrawShape(cairo_t* cr, const Shape& s)
{
    switch (s.kind) {
    case Shape::Poly:
        Path(cr, s.v);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Shape::Box:
        cairo_rectangle(cr, s.v[0], s.v[1], s.v[2], s.v[3]);
        cairo_fill(cr);
        break;
    case Shape::Dot:
        cairo_arc(cr, s.v[0], s.v[1], s.v[2], 0, 6.283185307179586);
        cairo_fill(cr);
        break;
    case Shape::Ring:
        cairo_arc(cr, s.v[0], s.v[1], s.v[2], 0, 6.283185307179586);
        // The pen width goes through the current scale as well, so a width of 1 becomes 2 pixels
        // in the 18-pixel strip.
        cairo_set_line_width(cr, s.width);
        cairo_stroke(cr);
        break;
    case Shape::Stroke:
        Path(cr, s.v);
        cairo_set_line_width(cr, s.width);
        // Butt ends and mitred joins are SVG's defaults, which the polylines written by Svg rely
        // on without naming them. Another choice here would have to be spelled out there too.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_stroke(cr);
        break;
    case Shape::Frame:
        cairo_rectangle(cr, s.v[0], s.v[1], s.v[2] - s.v[0], s.v[3] - s.v[1]);
        cairo_set_line_width(cr, s.width);
        cairo_stroke(cr);
        break;
    }
}

// Draws the first count glyphs side by side in square cells and hands the surface to the caller,
// who must destroy it. At size 11, glyph 2 starts at x = 22 and 46 glyphs make 506 pixels. The
// count must not exceed the table's length.
cairo_surface_t* RenderStrip(int size, size_t count, bool antialias)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(count) * size, size);
    cairo_t* cr = cairo_create(surface);
    // Without antialiasing a pixel is either covered or not, so the strip for the 4-bit bitmap has
    // no half-transparent edges to lose.
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    for (size_t i = 0; i < count; ++i) {
        cairo_save(cr);
        // The move comes before the scale so that it counts in pixels: at size 18, glyph 3 moves
        // by 54 and is then doubled in size. Save and restore keep the offsets from adding up from
        // glyph to glyph.
        cairo_translate(cr, static_cast<double>(i) * size, 0);
        cairo_scale(cr, size / 9.0, size / 9.0);
        // Cells are not clipped, so a shape reaching outside 0 to 9 would paint over the
        // neighbouring glyph.
        for (const Shape& s : Glyphs()[i].shapes)
            DrawShape(cr, s);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // Pending drawing has to reach the pixel memory before Bmp4 reads it directly.
    cairo_surface_flush(surface);
    return surface;
}

// Default stream formatting drops trailing zeros: 1.5 gives "1.5" and 5 gives "5", where
// std::to_string would give "5.000000".
std::string Num(double v)
{
    std::ostringstream o;
    o << v;
    return o.str();
}

// Pairs are joined by a comma and separated by a space: {2, 3, 7, 3} becomes "2,3 7,3".
std::string Points(const std::vector<double>& v)
{
    std::string s;
    for (size_t i = 0; i + 1 < v.size(); i += 2)
        s += (i ? " " : "") + Num(v[i]) + "," + Num(v[i + 1]);
    return s;
}

// Walks the same table as RenderStrip but writes the shapes as elements, so the vector and pixel
// forms share one set of coordinates.
std::string Svg()
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"63\" height=\"63\" viewBox=\"0 0 63 63\">\n";
    const auto& glyphs = Glyphs();
    // Seven columns and integer division give the cell: glyph 45 lands at x = 45 % 7 * 9 = 27 and
    // y = 45 / 7 * 9 = 54. The fixed 63 x 63 page has room for 49 glyphs.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // One nested document per glyph: the list reads them in position order.
        out += "  <svg id=\"glyph" + std::to_string(i) + "\" x=\"" + std::to_string(i % 7 * 9) + "\" y=\"" +
               std::to_string(i / 7 * 9) + "\" width=\"9\" height=\"9\" viewBox=\"0 0 9 9\"><!-- " + glyphs[i].meaning + " -->\n";
        for (const Shape& s : glyphs[i].shapes) {
            out += "    ";
            switch (s.kind) {
            case Shape::Poly: out += "<polygon points=\"" + Points(s.v) + "\" fill=\"#000\"/>"; break;
            case Shape::Box:
                out += "<rect x=\"" + Num(s.v[0]) + "\" y=\"" + Num(s.v[1]) + "\" width=\"" + Num(s.v[2]) +
                       "\" height=\"" + Num(s.v[3]) + "\" fill=\"#000\"/>";
                break;
            case Shape::Dot:
                out += "<circle cx=\"" + Num(s.v[0]) + "\" cy=\"" + Num(s.v[1]) + "\" r=\"" + Num(s.v[2]) + "\" fill=\"#000\"/>";
                break;
            case Shape::Ring:
                out += "<circle cx=\"" + Num(s.v[0]) + "\" cy=\"" + Num(s.v[1]) + "\" r=\"" + Num(s.v[2]) +
                       "\" fill=\"none\" stroke=\"#000\" stroke-width=\"" + Num(s.width) + "\"/>";
                break;
            case Shape::Stroke:
                out += "<polyline points=\"" + Points(s.v) + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"" +
                       Num(s.width) + "\"/>";
                break;
            case Shape::Frame:
                out += "<rect x=\"" + Num(s.v[0]) + "\" y=\"" + Num(s.v[1]) + "\" width=\"" + Num(s.v[2] - s.v[0]) +
                       "\" height=\"" + Num(s.v[3] - s.v[1]) + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"" +
                       Num(s.width) + "\"/>";
                break;
            }
            out += "\n";
        }
        out += "  </svg>\n";
    }
    return out + "</svg>\n";
}

// Appends the low byte first, as BMP requires, whatever the byte order of the machine running the
// tool.
void Put16(std::string& s, unsigned v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, unsigned v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// 4-bit BMP of the first 36 glyphs with the standard 16-colour palette:
// glyph pixels black (index 0), the rest magenta (index 13).
std::string Bmp4(cairo_surface_t* strip)
{
    const int w = cairo_image_surface_get_width(strip), h = cairo_image_surface_get_height(strip);
    // BMP rows are padded to a multiple of four bytes. For 324 pixels, 1296 bits round up to 164
    // bytes: 162 of pixels and 2 of padding.
    const int stride = ((w * 4 + 31) / 32) * 4;
    static const unsigned palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                         0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::string bmp;
    // File header, info header and 16 palette entries of 4 bytes: the pixels start at byte 118.
    // With 9 rows of 164 bytes the file is 1594 bytes long.
    const unsigned offset = 14 + 40 + 64;
    bmp += "BM";
    Put32(bmp, offset + static_cast<unsigned>(stride * h));
    Put32(bmp, 0);
    Put32(bmp, offset);
    Put32(bmp, 40);
    Put32(bmp, static_cast<unsigned>(w));
    // A positive height declares the rows bottom-up, which is why the pixel loop below starts with
    // the last row.
    Put32(bmp, static_cast<unsigned>(h));
    Put16(bmp, 1);
    Put16(bmp, 4);
    Put32(bmp, 0);
    Put32(bmp, static_cast<unsigned>(stride * h));
    Put32(bmp, 2835);
    Put32(bmp, 2835);
    // The number of palette entries, which must agree with the array above and with the 64 bytes
    // counted in offset.
    Put32(bmp, 16);
    Put32(bmp, 0);
    for (unsigned c : palette) {
        bmp += static_cast<char>(c & 0xFF);  // blue, green, red, 0
        bmp += static_cast<char>((c >> 8) & 0xFF);
        bmp += static_cast<char>((c >> 16) & 0xFF);
        bmp += '\0';
    }
    const unsigned char* data = cairo_image_surface_get_data(strip);
    const int srcStride = cairo_image_surface_get_stride(strip);
    for (int y = h - 1; y >= 0; --y) {
        std::string row(static_cast<size_t>(stride), '\0');
        for (int x = 0; x < w; ++x) {
            // Cairo stores a pixel as one 32-bit word in the machine's own byte order, so the
            // shift below finds alpha in the top eight bits on any machine.
            const std::uint32_t px = *reinterpret_cast<const std::uint32_t*>(data + y * srcStride + x * 4);
            // Coverage alone decides: alpha of 128 or more is glyph, less is background.
            const unsigned index = (px >> 24) >= 128 ? 0 : 13;
            // Two pixels share a byte with the left one in the high half: magenta followed by
            // black gives 0xD0.
            row[static_cast<size_t>(x / 2)] = static_cast<char>(row[static_cast<size_t>(x / 2)] | (x % 2 ? index : index << 4));
        }
        bmp += row;
    }
    return bmp;
}

// Binary mode keeps newline bytes in the bitmap untouched. A stream that could not be opened
// ignores the write and stays failed, so a missing folder also returns false.
bool WriteFile(const std::string& path, const std::string& data)
{
    std::ofstream f(path, std::ios::binary);
    f.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // Checked before anything is written, since the strip widths and the ids depend on the count.
    if (Glyphs().size() != 46) {
        std::fprintf(stderr, "expected 46 glyphs\n");
        return 1;
    }
    bool ok = WriteFile(dir + "/menu_glyphs.svg", Svg());
    for (int size : {9, 11, 13, 18}) {
        cairo_surface_t* s = RenderStrip(size, Glyphs().size(), true);
        // Once ok is false the remaining files are skipped, but each surface is still made and
        // destroyed.
        ok = ok && cairo_surface_write_to_png(s, (dir + "/menu_glyphs_" + std::to_string(size) + ".png").c_str()) ==
                       CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(s);
    }
    // Ids 0 to 35 at scale 1, so the bitmap holds a prefix of the table and ids from 36 up have no
    // low-colour form.
    cairo_surface_t* low = RenderStrip(9, 36, false);
    ok = ok && WriteFile(dir + "/menu_glyphs_4bit.bmp", Bmp4(low));
    cairo_surface_destroy(low);
    return ok ? 0 : 1;
}
