// The imaging factory: decoding PNG and BMP, conversion, scaling, bitmaps
// from GDI handles, and clean failures on damaged or foreign data.
#include "D2DTestUtil.h"

#include "ComBase.h"
#include "FileApi.h"
#include "WinUser.h"

#include <string>
#include <vector>

namespace {

// The factory as the back end gets it: through the COM class table.
ComPtr<IWICImagingFactory> Wic()
{
    // A function-local static runs the initialisation once, on the first call, and later calls
    // only check its result. SUCCEEDED also accepts S_FALSE, which COM returns when the thread was
    // already initialised.
    static const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EXPECT_TRUE(SUCCEEDED(init));
    IWICImagingFactory* f = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, reinterpret_cast<void**>(&f)), S_OK);
    return ComPtr<IWICImagingFactory>(f, false);
}

std::vector<BYTE> ReadFile(const std::string& name)
{
    std::vector<BYTE> bytes;
    const std::string path = std::string(LUMBR_SOURCE_DIR) + "/tests/fuzz/" + name;
    // The path is widened one char at a time without decoding, so the source directory must have a
    // plain ASCII path.
    EXPECT_TRUE(PlatformReadWholeFile(std::wstring(path.begin(), path.end()).c_str(), bytes)) << path;
    return bytes;
}

HRESULT Decode(IWICImagingFactory* wic, std::vector<BYTE>& bytes, IWICBitmapDecoder** decoder)
{
    IWICStream* stream = nullptr;
    EXPECT_EQ(wic->CreateStream(&stream), S_OK);
    // A WIC stream over memory works on the caller's buffer, so bytes must stay alive and keep its
    // size while the decoder or its frames are in use.
    EXPECT_EQ(stream->InitializeFromMemory(bytes.data(), static_cast<DWORD>(bytes.size())), S_OK);
    const HRESULT hr = wic->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnLoad, decoder);
    // Only the local reference is dropped, on success and failure alike; a decoder that still
    // needs the stream holds its own.
    stream->Release();
    return hr;
}

// A 2 x 1 BMP: blue, then white (24 bits, bottom-up).
std::vector<BYTE> TinyBmp()
{
    // 14 bytes of file header, 40 of info header and one row of pixels. Two pixels take 6 bytes,
    // and BMP rows are padded to a multiple of four, hence 8 and a total of 62.
    std::vector<BYTE> b(14 + 40 + 8, 0);
    auto put32 = [&](size_t at, DWORD v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<DWORD>(b.size()));
    // The pixels start right after both headers, 14 + 40 = 54, which is also where the copy below
    // puts them.
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 1);
    // Planes and bits per pixel are 16-bit fields; both values fit the low byte, and the high
    // bytes are already zero.
    b[26] = 1;
    b[28] = 24;
    const BYTE px[] = {0xFF, 0, 0, 0xFF, 0xFF, 0xFF};
    std::copy(px, px + 6, b.begin() + 54);
    return b;
}

} // namespace

TEST(WicImaging, DecodesPngAndBmpAndConvertsToPremultiplied)
{
    auto wic = Wic();
    std::vector<BYTE> png = ReadFile("png/rgba.png");
    IWICBitmapDecoder* decoder = nullptr;
    ASSERT_EQ(Decode(wic.Get(), png, &decoder), S_OK);
    IWICBitmapFrameDecode* frame = nullptr;
    ASSERT_EQ(decoder->GetFrame(0, &frame), S_OK);
    // Frames count from zero, so index 1 is past the end of a PNG with a single picture.
    EXPECT_EQ(decoder->GetFrame(1, &frame), WINCODEC_ERR_FRAMEMISSING);
    ASSERT_EQ(decoder->GetFrame(0, &frame), S_OK);
    frame->Release();
    UINT cx = 0, cy = 0;
    ASSERT_EQ(frame->GetSize(&cx, &cy), S_OK);
    EXPECT_GT(cx, 0u);
    IWICFormatConverter* conv = nullptr;
    ASSERT_EQ(wic->CreateFormatConverter(&conv), S_OK);
    ASSERT_EQ(conv->Initialize(frame, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeMedianCut), S_OK);
    std::vector<std::uint32_t> px(static_cast<size_t>(cx) * cy);
    ASSERT_EQ(conv->CopyPixels(nullptr, cx * 4, static_cast<UINT>(px.size() * 4), reinterpret_cast<BYTE*>(px.data())), S_OK);
    for (std::uint32_t p : px) {
        const std::uint32_t a = p >> 24;
        // In premultiplied form no colour channel can exceed alpha: 0x80402010 is valid,
        // 0x80FF0000 is not. Unconverted straight alpha would break this wherever a bright colour
        // is half transparent.
        ASSERT_LE((p >> 16) & 0xFF, a);
        ASSERT_LE(p & 0xFF, a);
    }
    // The buffer size is checked apart from the stride: 4 bytes hold a single pixel.
    EXPECT_EQ(conv->CopyPixels(nullptr, cx * 4, 4, reinterpret_cast<BYTE*>(px.data())), WINCODEC_ERR_INSUFFICIENTBUFFER);
    conv->Release();
    frame->Release();
    decoder->Release();

    std::vector<BYTE> bmp = TinyBmp();
    ASSERT_EQ(Decode(wic.Get(), bmp, &decoder), S_OK);
    ASSERT_EQ(decoder->GetFrame(0, &frame), S_OK);
    std::uint32_t two[2] = {};
    ASSERT_EQ(frame->CopyPixels(nullptr, 8, 8, reinterpret_cast<BYTE*>(two)), S_OK);
    // The file's bytes FF 00 00 are in blue, green, red order. The file has no alpha, and the
    // decoder fills the top byte with FF.
    EXPECT_EQ(two[0], 0xFF0000FFu);
    EXPECT_EQ(two[1], 0xFFFFFFFFu);
    GUID format{};
    frame->GetPixelFormat(&format);
    // The frame reports 32 bits per pixel although the file stores 24, which is why the stride
    // above is 2 * 4 = 8.
    EXPECT_TRUE(format == GUID_WICPixelFormat32bppBGR);
    frame->Release();
    decoder->Release();
}

TEST(WicImaging, DamagedForeignAndAbsurdImagesFailCleanly)
{
    auto wic = Wic();
    IWICBitmapDecoder* decoder = nullptr;
    std::vector<BYTE> truncated = ReadFile("png/truncated.png");
    EXPECT_TRUE(FAILED(Decode(wic.Get(), truncated, &decoder)));
    // The pointer has been null since its declaration; a failed decode must not leave anything in
    // it.
    EXPECT_EQ(decoder, nullptr);

    std::vector<BYTE> bmp = TinyBmp();
    // 58 of the 62 bytes keep both headers and half of the pixel row. The data is still recognised
    // as a BMP, so the error is a bad image and not a missing decoder.
    bmp.resize(58); // the pixels cut short
    EXPECT_EQ(Decode(wic.Get(), bmp, &decoder), WINCODEC_ERR_BADIMAGE);

    std::vector<BYTE> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    EXPECT_EQ(Decode(wic.Get(), gif, &decoder), WINCODEC_ERR_COMPONENTNOTFOUND);
    // One zero byte instead of none: the stream gets a real address and a length, but the content
    // matches no known signature.
    std::vector<BYTE> empty(1, 0);
    EXPECT_EQ(Decode(wic.Get(), empty, &decoder), WINCODEC_ERR_COMPONENTNOTFOUND);

    // A PNG header claiming 100000 x 100000 pixels.
    std::vector<BYTE> png = ReadFile("png/rgba.png");
    // A PNG stores its width at offset 16 and its height at offset 20, highest byte first: 00 01
    // 86 A0 is 100000. At 4 bytes a pixel that would need 40 GB.
    png[16] = 0;
    png[17] = 1;
    png[18] = 0x86;
    png[19] = 0xA0;
    png[20] = 0;
    png[21] = 1;
    png[22] = 0x86;
    png[23] = 0xA0;
    EXPECT_TRUE(FAILED(Decode(wic.Get(), png, &decoder)));

    EXPECT_EQ(wic->CreateDecoderFromFilename(L"/nonexistent/x.png", nullptr, GENERIC_READ, WICDecodeMetadataCacheOnLoad, &decoder),
              HRESULT_FROM_WIN32(2));
    IWICBitmap* bitmap = nullptr;
    // 70000 by 2 is only 140000 pixels, so it is the length of one side, not the total size, that
    // is refused.
    EXPECT_EQ(wic->CreateBitmap(70000, 2, GUID_WICPixelFormat32bppPBGRA, WICBitmapCacheOnLoad, &bitmap), WINCODEC_ERR_IMAGESIZEOUTOFRANGE);
}

TEST(WicImaging, CubicScalerKeepsFlatAreasAndEdges)
{
    auto wic = Wic();
    // 8 x 8: left half opaque red, right half transparent.
    std::vector<std::uint32_t> px(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            px[y * 8 + x] = x < 4 ? 0xFFFF0000u : 0;
    IWICBitmap* src = nullptr;
    // The stride is 8 * 4 = 32 bytes, and eight rows make 256.
    ASSERT_EQ(wic->CreateBitmapFromMemory(8, 8, GUID_WICPixelFormat32bppPBGRA, 32, 256, reinterpret_cast<BYTE*>(px.data()), &src), S_OK);
    struct CASE {
        // One size shrinks the 8 by 8 source and the other enlarges it, so both directions are
        // covered.
        UINT size;
    } cases[] = {{3}, {16}};
    for (const CASE& c : cases) {
        IWICBitmapScaler* scaler = nullptr;
        ASSERT_EQ(wic->CreateBitmapScaler(&scaler), S_OK);
        ASSERT_EQ(scaler->Initialize(src, c.size, c.size, WICBitmapInterpolationModeCubic), S_OK);
        UINT w = 0, h = 0;
        scaler->GetSize(&w, &h);
        EXPECT_EQ(w, c.size);
        std::vector<std::uint32_t> out(static_cast<size_t>(w) * h);
        ASSERT_EQ(scaler->CopyPixels(nullptr, w * 4, static_cast<UINT>(out.size() * 4), reinterpret_cast<BYTE*>(out.data())), S_OK);
        // The corners lie away from the edge between the halves and must keep their source values
        // exactly.
        EXPECT_EQ(out[0], 0xFFFF0000u) << c.size;
        EXPECT_EQ(out[w - 1] >> 24, 0u) << c.size;
        // Cubic filters have negative weights and overshoot beside a hard edge. Colour and alpha
        // have to be limited together, or a pixel near the middle could end up with more red than
        // alpha.
        for (std::uint32_t p : out)
            ASSERT_LE((p >> 16) & 0xFF, p >> 24) << "premultiplied stays valid";
        scaler->Release();
    }
    src->Release();
}

// Rows are resampled in groups: a flat picture stays flat whatever its
// height leaves over, in every filtering mode and source form.
TEST(WicImaging, ScalingKeepsAFlatPictureFlatAtEveryHeight)
{
    auto wic = Wic();
    const struct {
        const GUID* format;
        // The first two forms are one colour: straight 80 40 20 at alpha 0x80 premultiplies to 40
        // 20 10, since 128 * 128 / 255 is about 64. The last form has no alpha, so its zero top
        // byte comes out as FF.
        std::uint32_t pixel, scaled;
    } forms[] = {{&GUID_WICPixelFormat32bppPBGRA, 0x80402010u, 0x80402010u},
                 {&GUID_WICPixelFormat32bppBGRA, 0x80804020u, 0x80804020u},
                 {&GUID_WICPixelFormat32bppBGRA, 0xFF804020u, 0xFF804020u},
                 {&GUID_WICPixelFormat32bppBGR, 0x00336699u, 0xFF336699u}};
    for (const auto& form : forms) {
        // Heights 1 to 9 leave every possible remainder for row groups of two, four or eight.
        for (UINT height = 1; height <= 9; ++height) {
            std::vector<std::uint32_t> px(static_cast<size_t>(13) * height, form.pixel);
            IWICBitmap* src = nullptr;
            ASSERT_EQ(wic->CreateBitmapFromMemory(13, height, *form.format, 13 * 4, static_cast<UINT>(px.size() * 4),
                                                  reinterpret_cast<BYTE*>(px.data()), &src),
                      S_OK);
            for (auto mode : {WICBitmapInterpolationModeLinear, WICBitmapInterpolationModeCubic, WICBitmapInterpolationModeFant}) {
                // With the source heights above, these targets cover shrinking, as from 9 rows to
                // 1, as well as enlarging, as from 1 row to 11.
                for (UINT to : {1u, 5u, 11u}) {
                    IWICBitmapScaler* scaler = nullptr;
                    ASSERT_EQ(wic->CreateBitmapScaler(&scaler), S_OK);
                    ASSERT_EQ(scaler->Initialize(src, 4, to, mode), S_OK);
                    std::vector<std::uint32_t> out(static_cast<size_t>(4) * to);
                    ASSERT_EQ(scaler->CopyPixels(nullptr, 16, static_cast<UINT>(out.size() * 4), reinterpret_cast<BYTE*>(out.data())), S_OK);
                    for (size_t i = 0; i < out.size(); ++i)
                        ASSERT_EQ(out[i], form.scaled) << "height " << height << " to " << to << " mode " << mode << " at " << i;
                    scaler->Release();
                }
            }
            src->Release();
        }
    }
}

TEST(WicImaging, BitmapsFromGdiHandlesAndIntoRenderTargets)
{
    auto wic = Wic();
    TestDib dib(2, 1);
    dib.bits[0] = 0x80400000u; // premultiplied half-transparent dark red
    dib.bits[1] = 0x00000000u;
    struct CASE {
        // The option decides how the same bits are read: as premultiplied, as opaque with alpha
        // replaced by FF, or as straight alpha. The first and last give equal pixels and differ
        // only in the format the bitmap reports.
        WICBitmapAlphaChannelOption option;
        std::uint32_t first;
        bool drawsDirectly;
    } cases[] = {{WICBitmapUsePremultipliedAlpha, 0x80400000u, true},
                 {WICBitmapIgnoreAlpha, 0xFF400000u, true},
                 {WICBitmapUseAlpha, 0x80400000u, false}};
    auto factory = TestFactory();
    TestDib target(2, 1);
    // The target only creates bitmaps here, so no BeginDraw is needed.
    auto t = TestTarget(factory.Get(), target);
    for (const CASE& c : cases) {
        IWICBitmap* b = nullptr;
        ASSERT_EQ(wic->CreateBitmapFromHBITMAP(dib.bm, nullptr, c.option, &b), S_OK);
        std::uint32_t two[2] = {};
        ASSERT_EQ(b->CopyPixels(nullptr, 8, 8, reinterpret_cast<BYTE*>(two)), S_OK);
        EXPECT_EQ(two[0], c.first) << c.option;
        // Direct2D takes premultiplied or opaque sources; straight alpha needs a converter first.
        ID2D1Bitmap* d2 = nullptr;
        EXPECT_EQ(SUCCEEDED(t->CreateBitmapFromWicBitmap(b, &d2)), c.drawsDirectly) << c.option;
        // A refused source is expected to leave d2 null, so there is a reference to release only
        // after a success.
        if (d2)
            d2->Release();
        b->Release();
    }

    // An icon: the colour image where the mask lets it through.
    ICONINFO ii{};
    ii.fIcon = TRUE;
    // The colour image has zero alpha throughout, so what is opaque has to come from the mask.
    TestDib color(2, 2, 0x00FF0000u);
    // The leftmost pixel is the highest bit, so 0x40, binary 01000000, sets the second. Rows of a
    // GDI bitmap are padded to 16 bits, so two rows take four bytes.
    const BYTE maskBits[] = {0x40, 0, 0, 0}; // second pixel of the top row transparent
    HBITMAP mask = CreateBitmap(2, 2, 1, 1, maskBits);
    ii.hbmColor = color.bm;
    ii.hbmMask = mask;
    HICON icon = CreateIconIndirect(&ii);
    ASSERT_NE(icon, nullptr);
    IWICBitmap* b = nullptr;
    ASSERT_EQ(wic->CreateBitmapFromHICON(icon, &b), S_OK);
    std::uint32_t four[4] = {};
    ASSERT_EQ(b->CopyPixels(nullptr, 8, 16, reinterpret_cast<BYTE*>(four)), S_OK);
    EXPECT_EQ(four[0], 0xFFFF0000u);
    EXPECT_EQ(four[1] >> 24, 0u);
    b->Release();
    DestroyIcon(icon);
    // CreateIconIndirect copies both bitmaps, so the mask still belongs to the test; the colour
    // bitmap belongs to its TestDib.
    DeleteObject(mask);
}
