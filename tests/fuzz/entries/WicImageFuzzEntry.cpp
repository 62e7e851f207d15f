// The imaging factory's decoders: decode, convert to premultiplied BGRA,
// scale to 32 x 32 with the cubic scaler. Whatever decodes must convert and
// scale, and premultiplied colour never exceeds its alpha.
#include <cstdlib>
#include <vector>

#include "../FuzzEntry.h"
#include "ComBase.h"
#include "D2DPlatform.h"

namespace {

IWICImagingFactory* Factory()
{
    // The static local makes one factory on the first call and hands the same one to every later
    // input. It is never released here; if creation fails, the null is kept and the entry aborts
    // on it.
    static IWICImagingFactory* factory = [] {
        IWICImagingFactory* f = nullptr;
        CoInitializeEx(nullptr, 0x2);
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, 0x1, IID_IWICImagingFactory, reinterpret_cast<void**>(&f));
        return f;
    }();
    return factory;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    IWICImagingFactory* wic = Factory();
    if (!wic)
        std::abort();
    IWICStream* stream = nullptr;
    if (FAILED(wic->CreateStream(&stream)))
        std::abort();
    std::vector<BYTE> copy(data, data + size);
    // The buffer outlives the stream's release below, so the stream may read from it in place.
    stream->InitializeFromMemory(copy.data(), static_cast<DWORD>(copy.size()));
    IWICBitmapDecoder* decoder = nullptr;
    // A refused input is an ordinary outcome and ends the run with 0. Once a decoder exists, a
    // failure in any later step aborts.
    if (FAILED(wic->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnLoad, &decoder))) {
        stream->Release();
        return 0;
    }
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    IWICBitmapScaler* scaler = nullptr;
    if (FAILED(decoder->GetFrame(0, &frame)) || FAILED(wic->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeMedianCut)) ||
        FAILED(wic->CreateBitmapScaler(&scaler)) || FAILED(scaler->Initialize(converter, 32, 32, WICBitmapInterpolationModeCubic)))
        std::abort();
    std::vector<std::uint32_t> px(32 * 32);
    if (FAILED(scaler->CopyPixels(nullptr, 32 * 4, 32 * 32 * 4, reinterpret_cast<BYTE*>(px.data()))))
        std::abort();
    // Little-endian BGRA bytes read as 0xAARRGGBB, so the top byte is the alpha. 0x80402010
    // passes, as no colour is above 0x80; 0x40800000 aborts, as red 0x80 is above alpha 0x40.
    for (std::uint32_t p : px) {
        const std::uint32_t a = p >> 24;
        if (((p >> 16) & 0xFF) > a || ((p >> 8) & 0xFF) > a || (p & 0xFF) > a)
            std::abort();
    }
    scaler->Release();
    converter->Release();
    frame->Release();
    decoder->Release();
    stream->Release();
    return 0;
}
