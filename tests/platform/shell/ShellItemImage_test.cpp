// Thumbnails: the freedesktop cache when its time matches the file, else
// the picture itself; bad pictures give none; many threads at once.
#include "ShellTestSupport.h"

#include "WinGdi.h"

#include <glib.h>
#include <png.h>
#include <zlib.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>

namespace {

// A one-colour PNG with text chunks, as a thumbnailer writes them.
void WritePng(const std::string& path, int cx, int cy, std::uint32_t argb, const std::vector<std::pair<std::string, std::string>>& texts = {})
{
    // Neither fopen nor libpng makes directories, and a thumbnail path lies several folders deep
    // in a cache that does not exist yet.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    // In a helper a failed ASSERT leaves only the helper, so the calling test records the failure
    // and runs on.
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, cx, cy, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_text> chunks;
    // Each png_text only points into the caller's strings. Binding by reference keeps those
    // pointers good until png_set_text has taken them.
    for (const auto& [k, v] : texts) {
        png_text t{};
        t.compression = PNG_TEXT_COMPRESSION_NONE;
        t.key = const_cast<char*>(k.c_str());
        t.text = const_cast<char*>(v.c_str());
        chunks.push_back(t);
    }
    // Text set before png_write_info goes out ahead of the pixels.
    if (!chunks.empty())
        png_set_text(png, info, chunks.data(), static_cast<int>(chunks.size()));
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(cx) * 4);
    // One row serves the whole picture. The packed value is reordered to the R, G, B, A bytes
    // libpng expects: 0xFFFF0000 becomes FF 00 00 FF.
    for (int x = 0; x < cx; ++x) {
        row[x * 4] = (argb >> 16) & 0xFF;
        row[x * 4 + 1] = (argb >> 8) & 0xFF;
        row[x * 4 + 2] = argb & 0xFF;
        row[x * 4 + 3] = argb >> 24;
    }
    for (int y = 0; y < cy; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// The result of one request. Sizes and colour stay 0 when no bitmap came back, and 0 is also
// black, so hr is what tells failure.
struct IMAGE {
    HRESULT hr;
    int cx = 0, cy = 0;
    std::uint32_t centre = 0; // RGB
};

// Goes from path to item list to image factory to bitmap, and hr holds the result of the last step
// reached.
IMAGE GetImage(const std::string& path, int size)
{
    PIDLIST_ABSOLUTE pidl = PlatformItemListFromPath(path);
    IShellItemImageFactory* factory = nullptr;
    IMAGE out{SHCreateItemFromIDList(pidl, IID_IShellItemImageFactory, reinterpret_cast<void**>(&factory))};
    // Freed ahead of the check, so the early return leaks nothing.
    ILFree(pidl);
    if (FAILED(out.hr))
        return out;
    HBITMAP bitmap = nullptr;
    // THUMBNAILONLY rules out an icon as a substitute, so a picture that cannot be read shows up
    // as a failed hr.
    out.hr = factory->GetImage(SIZE{size, size}, SIIGBF_THUMBNAILONLY, &bitmap);
    factory->Release();
    if (bitmap) {
        BITMAP bm{};
        GetObjectW(bitmap, sizeof bm, &bm);
        out.cx = bm.bmWidth;
        out.cy = bm.bmHeight;
        // Takes the pixels as 32 bits wide with no gap between rows: in a 16 x 8 bitmap the centre
        // is index 4 * 16 + 8 = 72. The mask drops the alpha byte.
        if (bm.bmBits)
            out.centre = static_cast<const std::uint32_t*>(bm.bmBits)[(bm.bmHeight / 2) * bm.bmWidth + bm.bmWidth / 2] & 0xFFFFFF;
        // The caller owns the bitmap, and bmBits belongs to it, so the pixel is read before this.
        DeleteObject(bitmap);
    }
    return out;
}

class ShellImageTest : public ShellTree {
protected:
    void SetUp() override
    {
        // The base goes first so that the cache variable points into the tree before any shell
        // call; TearDown undoes the two in reverse.
        ShellTree::SetUp();
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    }
    void TearDown() override
    {
        CoUninitialize();
        ShellTree::TearDown();
    }
    // Where the cache keeps a file's thumbnail of a size folder.
    std::string CachePath(const std::string& file, const char* size) const
    {
        // The cache names a thumbnail by the MD5 of the file's URI, not of its path. The
        // conversion needs an absolute path, which Path gives.
        gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
        gchar* md5 = g_compute_checksum_for_string(G_CHECKSUM_MD5, uri, -1);
        const std::string out = Path(std::string("cache/thumbnails/") + size + "/" + md5 + ".png");
        g_free(uri);
        g_free(md5);
        return out;
    }
    static std::string MTime(const std::string& file)
    {
        // Whole seconds, as the Thumb::MTime text holds them. Take it after the last write to the
        // picture, or the thumbnail counts as out of date.
        struct stat st {};
        ::stat(file.c_str(), &st);
        return std::to_string(static_cast<long long>(st.st_mtime));
    }
};

} // namespace

TEST_F(ShellImageTest, CacheWhenCurrentElseThePicture)
{
    const std::string photo = Path("pics/photo.png");
    WritePng(photo, 64, 32, 0xFFFF0000); // red, twice as wide as high
    IMAGE direct = GetImage(photo, 16);
    ASSERT_EQ(direct.hr, S_OK);
    // 64 x 32 fitted into 16 x 16 shrinks by four on both sides, which keeps the shape and gives
    // 16 x 8.
    EXPECT_EQ(direct.cx, 16);
    EXPECT_EQ(direct.cy, 8);
    EXPECT_EQ(direct.centre, 0xFF0000u);

    // A current thumbnail (blue) wins; one of an older file (green) does not.
    gchar* uri = g_filename_to_uri(photo.c_str(), nullptr, nullptr);
    WritePng(CachePath(photo, "large"), 32, 32, 0xFF00FF00, {{"Thumb::URI", uri}, {"Thumb::MTime", "12345"}});
    EXPECT_EQ(GetImage(photo, 16).centre, 0xFF0000u);
    // The stale green one still lies in the "large" folder, so blue can only come from looking at
    // each candidate's time.
    WritePng(CachePath(photo, "normal"), 32, 32, 0xFF0000FF, {{"Thumb::URI", uri}, {"Thumb::MTime", MTime(photo)}});
    g_free(uri);
    const IMAGE cached = GetImage(photo, 16);
    EXPECT_EQ(cached.centre, 0x0000FFu);
    EXPECT_EQ(cached.cx, 16);
    EXPECT_FALSE(std::filesystem::exists(Path("cache/thumbnails/fail"))); // nothing written
}

TEST_F(ShellImageTest, BitmapFilesToo)
{
    // A 4 x 2 bottom-up 24-bit BMP, all one colour (blue, green, red bytes).
    std::vector<unsigned char> bmp(54 + 4 * 3 * 2, 0);
    // BMP numbers are little-endian: 54 is stored as 36 00 00 00.
    auto put32 = [&bmp](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bmp.size()));
    // Pixels start after the 14-byte file header and the 40-byte info header. A row is 4 * 3 = 12
    // bytes, already a multiple of four, so it needs no padding.
    put32(10, 54);
    put32(14, 40);
    put32(18, 4);
    // A positive height is what marks the rows as bottom-up.
    put32(22, 2);
    bmp[26] = 1;
    bmp[28] = 24;
    for (size_t i = 54; i < bmp.size(); i += 3) {
        bmp[i] = 0x30;     // blue
        bmp[i + 1] = 0x20; // green
        bmp[i + 2] = 0x10; // red
    }
    std::filesystem::create_directories(Path("bmp"));
    std::ofstream(Path("bmp/p.bmp"), std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    const IMAGE image = GetImage(Path("bmp/p.bmp"), 64);
    ASSERT_EQ(image.hr, S_OK);
    EXPECT_EQ(image.cx, 4); // never scaled up
    EXPECT_EQ(image.cy, 2);
    EXPECT_EQ(image.centre, 0x102030u);
}

TEST_F(ShellImageTest, BadPicturesGiveNoThumbnail)
{
    File("b/notes.txt", "plain words");
    Folder("b/folder");
    const std::string good = Path("b/good.png");
    WritePng(good, 8, 8, 0xFF00FF00);
    std::vector<char> bytes(std::filesystem::file_size(good));
    std::ifstream(good, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The first half keeps the PNG signature, so the file is recognised as a picture and fails
    // only further on.
    std::ofstream(Path("b/truncated.png"), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    // Headers claiming 0 x 0 and 65535 x 65535 pixels.
    auto withSize = [&](const char* name, std::uint32_t side) {
        // A fresh copy each time, so one patched header does not carry over to the next.
        std::vector<char> b = bytes;
        // Width sits at 16 and height at 20, after the 8-byte signature and the chunk's length and
        // type. They are big-endian: 65535 becomes 00 00 FF FF.
        for (int i = 0; i < 4; ++i)
            b[16 + i] = b[20 + i] = static_cast<char>((side >> (24 - 8 * i)) & 0xFF);
        // A valid check sum, so only the size is wrong.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(b.data() + 12), 17);
        // The sum covers the type and 13 data bytes, 17 from offset 12, so it is stored at 29 and
        // must be worked out after the size is patched.
        for (int i = 0; i < 4; ++i)
            b[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
        std::ofstream(Path(std::string("b/") + name), std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
    };
    withSize("empty.png", 0);
    withSize("huge.png", 65535);
    for (const char* name : {"notes.txt", "folder", "truncated.png", "empty.png", "huge.png", "missing.png"})
        EXPECT_EQ(GetImage(Path(std::string("b/") + name), 32).hr, E_FAIL) << name;
    // A zero size is the caller's mistake and has its own code, even for a good picture. The last
    // check shows that the good file still works after all the failures.
    EXPECT_EQ(GetImage(good, 0).hr, E_INVALIDARG);
    EXPECT_EQ(GetImage(good, 32).hr, S_OK);
}

TEST_F(ShellImageTest, ThreadsAskAtOnce)
{
    // The product wraps at 32 bits, so alpha drops a little too: the second picture is 0xFE204060.
    // Only the result codes are checked here.
    for (int i = 0; i < 4; ++i)
        WritePng(Path("t/p" + std::to_string(i) + ".png"), 40, 40, 0xFF102030u * (i + 1));
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    // t is copied because the loop changes it; the rest may be captured by reference since the
    // threads are joined before the test ends. Thread 1 asks for pictures 1, 2, 3, 0 and so on, so
    // different threads meet on the same files.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // COM is set up per thread, so the fixture's own call does not stand in for this one.
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            for (int k = 0; k < 10; ++k)
                if (GetImage(Path("t/p" + std::to_string((t + k) % 4) + ".png"), 24).hr == S_OK)
                    ++good;
            CoUninitialize();
        });
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(good.load(), 40);
}
