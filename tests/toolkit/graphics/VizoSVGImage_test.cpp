// SVG images and image lists: loading from buffers, files and resources, the
// export sizes and their limits, and what the export hands to the manager.
#include "SVGRecordingManager.h"
#include "Resources.h"
#include "VizoSVGImage.h"
#include "VizoSVGImageList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The length is passed along with the pointer, so an empty string reaches the loader as a buffer
// of size 0 and not as a missing one.
BOOL LoadText(CVizoSVGImage& image, const std::string& text) { return image.LoadFromBuffer(text.data(), text.size()); }

bool LogHas(const CVizoSVGImage& image, const wchar_t* text) {
    for (const CString& line : image.GetErrorLog())
        if (line.Find(text) >= 0) return true;
    return false;
}

// A null argument leaves its attribute out altogether, which is a different case from "0". The red
// 10 by 10 rectangle stays the same whatever size the document claims.
std::string Sized(const char* w, const char* h, const char* viewBox = nullptr) {
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\"";
    if (w) s += std::string(" width=\"") + w + "\"";
    if (h) s += std::string(" height=\"") + h + "\"";
    if (viewBox) s += std::string(" viewBox=\"") + viewBox + "\"";
    return s + "><rect width=\"10\" height=\"10\" fill=\"red\"/></svg>";
}

// Holds only the path; the test creates the file itself. The process id in front of the name keeps
// test runs that go on side by side apart. Removal uses the error_code overload, so a file that
// was not created does not make the destructor throw.
struct TempFile {
    std::filesystem::path path;
    explicit TempFile(const char* name) : path(std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name)) {}
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

}  // namespace

TEST(SVGImage, ExportNeedsAUsableSize) {
    struct Case {
        std::string svg;
        const wchar_t* message;
    } cases[] = {
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"1\" height=\"1\"/></svg>", L"SVG size is not specified."},
        {Sized("0", "10"), L"SVG size is not specified."},
        {Sized("-5", "10"), L"SVG size is not specified."},
        {Sized("1e12", "1e12"), L"out of range"},
        {Sized("1e308", "1e308"), L"out of range"},
        {Sized("100000", "1"), L"out of range"},   // a long strip: one side above 16,384
        {Sized("10000", "10000"), L"out of range"},  // more than 2^26 pixels
    };
    // Each document loads, and only the export turns it down. The two size limits are separate:
    // 100000 x 1 has few pixels but too long a side, while 10000 x 10000 keeps both sides under
    // 16,384 and still has 100,000,000 pixels, more than the 67,108,864 allowed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        CVizoSVGImage image;
        CSVGRecordingManager gm;
        image.SetGraphicsManager(&gm);
        ASSERT_TRUE(LoadText(image, c.svg));
        EXPECT_EQ(nullptr, image.ExportToBitmap(1.0, static_cast<COLORREF>(-1), 0, FALSE));
        EXPECT_TRUE(LogHas(image, c.message));
        EXPECT_EQ(0, gm.binds);  // nothing was drawn
    }
    CVizoSVGImage image;
    ASSERT_TRUE(LoadText(image, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"));
    // Asking for 32 x 32 does not stand in for a size of the document's own: without one there is
    // nothing to derive the scale from.
    EXPECT_EQ(nullptr, image.ExportToBitmap(CSize(32, 32)));
    EXPECT_EQ(CString(L"CVizoSVGImage::ExportToBitmap: SVG size is not specified."), image.GetErrorLog().back());
    ASSERT_TRUE(LoadText(image, Sized("10", "10")));
    // The limits hold for the requested size as well; the document itself is a harmless 10 x 10.
    EXPECT_EQ(nullptr, image.ExportToBitmap(CSize(20000, 20000)));
    EXPECT_TRUE(LogHas(image, L"out of range"));
}

TEST(SVGImage, KeepAspectCentresTheDrawing) {
    CVizoSVGImage image;
    CSVGRecordingManager gm;
    image.SetGraphicsManager(&gm);
    ASSERT_TRUE(LoadText(image, Sized("100", "50")));
    // A background of -1 asks for a transparent bitmap, and the first TRUE keeps the aspect. Of
    // the two possible scales, 32 / 100 = 0.32 and 32 / 50 = 0.64, the smaller is taken. The
    // drawing is then 16 high, which leaves (32 - 16) / 2 = 8 rows above it. The caller owns the
    // bitmap and has to delete it.
    HBITMAP bitmap = image.ExportToBitmap(CSize(32, 32), static_cast<COLORREF>(-1), TRUE, FALSE);
    ASSERT_NE(nullptr, bitmap);
    BITMAP bm{};
    ::GetObjectW(bitmap, sizeof bm, &bm);
    EXPECT_EQ(32, bm.bmWidth);
    EXPECT_EQ(32, std::abs(bm.bmHeight));
    EXPECT_EQ(32, bm.bmBitsPixel);
    ::DeleteObject(bitmap);
    // Two passes for a transparent export into the rectangle at y 8, then unbound.
    ASSERT_EQ(3, gm.binds);
    // The bound rectangle is the full 32 x 32 target moved down by 8, not shrunk to the drawing,
    // which is why its bottom is 40.
    EXPECT_EQ(CVizoRect(0, 8, 32, 40), gm.bindRects[0]);
    EXPECT_EQ(CVizoRect(0, 8, 32, 40), gm.bindRects[1]);
    EXPECT_TRUE(gm.bindRects[2].IsRectNull());
    const auto fills = gm.Calls("FillRectangle");
    ASSERT_EQ(2u, fills.size());
    // Drawn at scale 0.32 into the rectangle that starts at y 8: 32 x 16.
    const CVizoPoint corner = fills[0].transform.Map(CVizoPoint(100, 50));
    EXPECT_NEAR(32, corner.x, 1e-9);
    EXPECT_NEAR(16, corner.y, 1e-9);
    EXPECT_EQ(1.0, image.GetDocument().m_dblExportScaleX);  // the scales change for the draw only

    // Without this, entry 0 below would still be a fill of the first export.
    gm.calls.clear();
    bitmap = image.ExportToBitmap(CSize(32, 32), RGB(255, 255, 255), FALSE, FALSE);
    ASSERT_NE(nullptr, bitmap);
    ::GetObjectW(bitmap, sizeof bm, &bm);
    EXPECT_EQ(24, bm.bmBitsPixel);
    ::DeleteObject(bitmap);
    // With the aspect given up, each axis has its own scale: 100 x 0.32 and 50 x 0.64 both end at
    // 32.
    const CVizoPoint stretched = gm.Calls("FillRectangle")[0].transform.Map(CVizoPoint(100, 50));
    EXPECT_NEAR(32, stretched.x, 1e-9);
    EXPECT_NEAR(32, stretched.y, 1e-9);
}

TEST(SVGImage, FailedLoadsLeaveAClearedImageWithTheReason) {
    const char* bad[] = {"", "not xml at all", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect", "<?xml version=\"1.0\"?>"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        CVizoSVGImage image;
        // A good document goes in first, so that the checks below show the failed load clearing it
        // and not just an image that was empty from the start.
        ASSERT_TRUE(LoadText(image, Sized("10", "10")));
        EXPECT_FALSE(LoadText(image, text));
        EXPECT_TRUE(image.GetDocument().m_children.empty());
        EXPECT_FALSE(image.GetErrorLog().empty());
        EXPECT_EQ(CSize(0, 0), image.GetSize());
    }
}

TEST(SVGImage, FilesAreRefusedWithAReason) {
    CVizoSVGImage image;
    EXPECT_FALSE(image.LoadFromFile(L"/nonexistent/dir/icon.svg"));
    ASSERT_EQ(1u, image.GetErrorLog().size());
    // Position 0 means that the message starts with this text. What follows "Reason: " is left
    // open, since it depends on the system's wording.
    EXPECT_EQ(0, image.GetErrorLog()[0].Find(L"CVizoSVGImage: Cannot open /nonexistent/dir/icon.svg file. Reason: "));

    // Above 64 MB: refused before reading (the file is sparse, nothing is read).
    TempFile big("_big.svg");
    { std::ofstream(big.path) << "<svg/>"; }
    // One byte past 64 MB. The file must exist before it can be resized, hence the short block
    // above, which also closes the stream.
    std::filesystem::resize_file(big.path, (std::uintmax_t(64) << 20) + 1);
    EXPECT_FALSE(image.LoadFromFile(big.path.wstring().c_str()));
    // Still a single entry: a new load drops the log of the one before it, and the successful load
    // further down leaves it empty.
    ASSERT_EQ(1u, image.GetErrorLog().size());
    EXPECT_TRUE(LogHas(image, L"Cannot open"));
    EXPECT_TRUE(LogHas(image, L"Reason: The file is larger than 64 MB."));

    TempFile good("_good.svg");
    { std::ofstream(good.path) << Sized("24", "16"); }
    EXPECT_TRUE(image.LoadFromFile(good.path.wstring().c_str()));
    EXPECT_EQ(CSize(24, 16), image.GetSize());
    EXPECT_TRUE(image.GetErrorLog().empty());
}

TEST(SVGImage, MirrorTwiceAndCopiesAreIndependent) {
    CVizoSVGImage image;
    ASSERT_TRUE(LoadText(image, Sized("10", "10")));
    image.Mirror();
    EXPECT_TRUE(image.GetDocument().m_bMirror);
    image.Mirror();
    EXPECT_FALSE(image.GetDocument().m_bMirror);
    CVizoSVGImage copy(image);
    // The colour sits in a child element, so this fails if the copy shares its children with the
    // original.
    copy.ReplaceColor(RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(CVizoColor(1, 0, 0, 1), image.GetDocument().m_children[0]->m_brFill.GetColor());
    EXPECT_EQ(CVizoColor(0, 0, 1, 1), copy.GetDocument().m_children[0]->m_brFill.GetColor());
}

TEST(SVGImageList, DocumentsSideBySideAreTakenInPositionOrder) {
    const std::string list =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">"
        "<svg x=\"0\" y=\"16\" width=\"3\" height=\"16\"/><svg x=\"16\" y=\"0\" width=\"2\" height=\"16\"/>"
        "<svg x=\"0\" y=\"0\" width=\"1\" height=\"16\"/></svg>";
    CVizoSVGImageList images;
    // The widths serve as labels. The children are written as 3, 2, 1, but sorted by row and then
    // by column they are (0, 0), (16, 0), (0, 16), which gives 1, 2, 3.
    ASSERT_TRUE(images.LoadFromBuffer(list.data(), list.size()));
    ASSERT_EQ(3, images.GetCount());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(i + 1, images.GetAt(i)->GetDocument().m_dblWidth);
        // The place in the sheet is reset to the origin once it has served for sorting.
        EXPECT_EQ(CVizoPoint(), images.GetAt(i)->GetDocument().m_ptPosition);
    }
    // A document without "svg" children is one image.
    const std::string single = Sized("5", "5");
    ASSERT_TRUE(images.LoadFromBuffer(single.data(), single.size()));
    // Loading adds to the list and does not replace it: 3 + 1.
    EXPECT_EQ(4, images.GetCount());
    EXPECT_EQ(nullptr, images.ExportToBitmap(0));
}

TEST(SVGImageList, NameListsLoadIdsAndNames) {
    static const unsigned char a[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>";
    static const unsigned char b[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"1\"/>";
    static const unsigned char c[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3\" height=\"1\"/>";
    // Four entries, split at blanks, line ends and tabs. "101" is found by id, "icon_a" by name,
    // "0" as the name "0" and not as an id, and "missing" not at all.
    static const unsigned char names[] = "101 icon_a\r\n\t0 missing";
    static const LUMBR_RESOURCE_ENTRY entries[] = {
        {{0, L"SVG"}, {101, nullptr}, 0x0409, a, sizeof(a) - 1},
        {{0, L"SVG"}, {0, L"ICON_A"}, 0x0409, b, sizeof(b) - 1},
        {{0, L"SVG"}, {0, L"0"}, 0x0409, c, sizeof(c) - 1},
        {{0, L"SVGLIST"}, {0, L"MYLIST"}, 0x0409, names, sizeof(names) - 1},
        {{0, L"SVGLIST"}, {102, nullptr}, 0x0409, names, sizeof(names) - 1},
    };
    static const LUMBR_RESOURCE_MODULE_DATA module = {"svgimage_test", false, entries, 5};
    HINSTANCE hinst = PlatformRegisterResourceModule(&module);
    ASSERT_NE(nullptr, hinst);

    CVizoSVGImageList list;
    // The resource is stored as MYLIST, so the lookup has to ignore case, as it does for icon_a.
    ASSERT_TRUE(list.LoadFromResource(L"MyList", hinst));
    ASSERT_EQ(4, list.GetCount());
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(nullptr, list.GetAt(i));
        EXPECT_EQ(i + 1, list.GetAt(i)->GetDocument().m_dblWidth);
    }
    EXPECT_EQ(nullptr, list.GetAt(3));  // keeps its place
    EXPECT_EQ(nullptr, list.ExportToBitmap(1.0));  // an entry is missing
    CVizoSVGImageList byId(102, hinst);
    EXPECT_EQ(4, byId.GetCount());
    // An "SVG" resource of the name wins over a list.
    CVizoSVGImageList single(101, hinst);
    EXPECT_EQ(1, single.GetCount());
    CVizoSVGImage image;
    EXPECT_TRUE(image.Load(101, hinst));
    EXPECT_FALSE(image.Load(999, hinst));
}
