// The imaging layer (WIC): decoders for PNG (libpng) and BMP (the drawing
// layer's DIB reader, within LoadImage's limits), format conversion to and
// from 32-bit BGRA, a scaler, and bitmaps made from memory, HBITMAP and
// HICON. Other formats answer WINCODEC_ERR_COMPONENTNOTFOUND; damaged or
// absurd images WINCODEC_ERR_BADIMAGE or WINCODEC_ERR_IMAGESIZEOUTOFRANGE.
// The factory is the COM class CLSID_WICImagingFactory
// (PlatformRegisterD2DProcs registers it).
#pragma once

#include "Unknown.h"
#include "WinGdi.h"

#include <cstdint>

using UINT32 = std::uint32_t;

// These four names are other spellings of general COM codes, so a switch cannot list both a name
// and the code it stands for.
#define WINCODEC_ERR_GENERIC_ERROR E_FAIL
#define WINCODEC_ERR_INVALIDPARAMETER E_INVALIDARG
#define WINCODEC_ERR_OUTOFMEMORY E_OUTOFMEMORY
#define WINCODEC_ERR_NOTIMPLEMENTED E_NOTIMPL
// From here on the codes share the high half 0x8898. Its top bit is what makes FAILED() true, and
// the cast turns the unsigned-looking literal into the signed HRESULT that functions return.
#define WINCODEC_ERR_WRONGSTATE (static_cast<HRESULT>(0x88982F04L))
#define WINCODEC_ERR_VALUEOUTOFRANGE (static_cast<HRESULT>(0x88982F05L))
#define WINCODEC_ERR_UNKNOWNIMAGEFORMAT (static_cast<HRESULT>(0x88982F07L))
#define WINCODEC_ERR_NOTINITIALIZED (static_cast<HRESULT>(0x88982F0CL))
#define WINCODEC_ERR_COMPONENTNOTFOUND (static_cast<HRESULT>(0x88982F50L))
#define WINCODEC_ERR_BADIMAGE (static_cast<HRESULT>(0x88982F60L))
#define WINCODEC_ERR_BADHEADER (static_cast<HRESULT>(0x88982F61L))
#define WINCODEC_ERR_FRAMEMISSING (static_cast<HRESULT>(0x88982F62L))
#define WINCODEC_ERR_BADSTREAMDATA (static_cast<HRESULT>(0x88982F70L))
#define WINCODEC_ERR_STREAMREAD (static_cast<HRESULT>(0x88982F72L))
#define WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT (static_cast<HRESULT>(0x88982F80L))
#define WINCODEC_ERR_UNSUPPORTEDOPERATION (static_cast<HRESULT>(0x88982F81L))
#define WINCODEC_ERR_INSUFFICIENTBUFFER (static_cast<HRESULT>(0x88982F8CL))
#define WINCODEC_ERR_IMAGESIZEOUTOFRANGE (static_cast<HRESULT>(0x88982F86L))

using WICPixelFormatGUID = GUID;
using REFWICPixelFormatGUID = const GUID&;
using WICInProcPointer = BYTE*;

enum WICDecodeOptions { WICDecodeMetadataCacheOnDemand = 0, WICDecodeMetadataCacheOnLoad = 1 };
// None and Solid are both 0, so code receiving the value cannot tell them apart, and a switch may
// name only one.
enum WICBitmapDitherType { WICBitmapDitherTypeNone = 0, WICBitmapDitherTypeSolid = 0, WICBitmapDitherTypeOrdered4x4 = 1 };
enum WICBitmapPaletteType { WICBitmapPaletteTypeCustom = 0, WICBitmapPaletteTypeMedianCut = 1, WICBitmapPaletteTypeFixedBW = 2 };
enum WICBitmapInterpolationMode {
    WICBitmapInterpolationModeNearestNeighbor = 0,
    WICBitmapInterpolationModeLinear = 1,
    WICBitmapInterpolationModeCubic = 2,
    WICBitmapInterpolationModeFant = 3,
    WICBitmapInterpolationModeHighQualityCubic = 4,
};
// A zero-initialised option means straight alpha, not "ignore"; callers whose fourth byte is
// unused have to ask for WICBitmapIgnoreAlpha explicitly.
enum WICBitmapAlphaChannelOption { WICBitmapUseAlpha = 0, WICBitmapUsePremultipliedAlpha = 1, WICBitmapIgnoreAlpha = 2 };
enum WICBitmapCreateCacheOption { WICBitmapNoCache = 0, WICBitmapCacheOnDemand = 1, WICBitmapCacheOnLoad = 2 };
// The flags are bits to combine: read and write together is 3. Lock takes them as a DWORD because
// or-ing two enumerators gives an integer, which does not convert back to the enum by itself.
enum WICBitmapLockFlags { WICBitmapLockRead = 1, WICBitmapLockWrite = 2 };

// An origin with an extent, not two corners as in RECT: the RECT {10, 10, 30, 20} is {10, 10, 20,
// 10} here.
struct WICRect {
    INT X;
    INT Y;
    INT Width;
    INT Height;
};

// Pixel formats this layer reads and writes.
extern const GUID GUID_WICPixelFormatDontCare;
// The names list the channels in memory order, lowest byte first. A 32bppBGRA pixel read as a
// little-endian 32-bit value is therefore 0xAARRGGBB.
extern const GUID GUID_WICPixelFormat24bppBGR;
// The fourth byte carries no alpha; taking it for alpha could make an opaque image vanish where
// that byte is 0.
extern const GUID GUID_WICPixelFormat32bppBGR;
extern const GUID GUID_WICPixelFormat32bppBGRA;
// Colour channels are already multiplied by alpha. Half-transparent pure red is the bytes 00 00 FF
// 80 in 32bppBGRA but 00 00 80 80 here, so treating one format as the other gives wrong colours at
// soft edges.
extern const GUID GUID_WICPixelFormat32bppPBGRA;
// Containers.
extern const GUID GUID_ContainerFormatPng;
extern const GUID GUID_ContainerFormatBmp;

// Only declared here; the program needs exactly one definition of each identifier or it will not
// link.
extern const CLSID CLSID_WICImagingFactory;
extern const IID IID_IWICImagingFactory;
extern const IID IID_IWICBitmapSource;
extern const IID IID_IWICBitmap;
extern const IID IID_IWICBitmapLock;
extern const IID IID_IWICBitmapDecoder;
extern const IID IID_IWICBitmapFrameDecode;
extern const IID IID_IWICFormatConverter;
extern const IID IID_IWICBitmapScaler;
extern const IID IID_IWICStream;
extern const IID IID_IStream;
extern const IID IID_ISequentialStream;
extern const IID IID_IWICPalette;

#ifndef LUMBR_ISTREAM_DECLARED
#define LUMBR_ISTREAM_DECLARED
// The surrounding guard lets another header declare the same stream types. Both declarations must
// stay identical, method order included, since callers reach the methods by their position in the
// virtual table.
#define STREAM_SEEK_SET 0
#define STREAM_SEEK_CUR 1
#define STREAM_SEEK_END 2
struct ISequentialStream : public IUnknown {
    // A read may succeed with fewer bytes than cb, as at the end of the data, so loops must go by
    // *pcbRead rather than by the result alone.
    virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
    virtual HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;
};
// Seek is all this adds to Read and Write; code that calls SetSize, Stat or Clone does not compile
// against it.
struct IStream : public ISequentialStream {
    // The move is signed and counts from dwOrigin: -4 with STREAM_SEEK_END stands four bytes
    // before the end. The resulting position is unsigned.
    virtual HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) = 0;
};
#endif

struct IWICPalette : public IUnknown {
    virtual HRESULT GetColorCount(UINT* count) = 0;
};

// The common base of frames, bitmaps, converters and scalers, which lets them be chained: a
// decoder's frame goes into a converter, that into a scaler, and the caller asks the last link for
// pixels.
struct IWICBitmapSource : public IUnknown {
    virtual HRESULT GetSize(UINT* puiWidth, UINT* puiHeight) = 0;
    virtual HRESULT GetPixelFormat(WICPixelFormatGUID* pPixelFormat) = 0;
    virtual HRESULT GetResolution(double* pDpiX, double* pDpiY) = 0;
    virtual HRESULT CopyPalette(IWICPalette* pIPalette) = 0;
    // Rows of the rectangle (null: all) into the buffer, cbStride bytes apart.
    virtual HRESULT CopyPixels(const WICRect* prc, UINT cbStride, UINT cbBufferSize, BYTE* pbBuffer) = 0;
};

// There is no unlock call: releasing this object ends the lock, and the data pointer must not be
// used after that.
struct IWICBitmapLock : public IUnknown {
    virtual HRESULT GetSize(UINT* puiWidth, UINT* puiHeight) = 0;
    virtual HRESULT GetStride(UINT* pcbStride) = 0;
    // Step from row to row by GetStride, not by width times pixel size: the locked rectangle can
    // be narrower than the bitmap's rows.
    virtual HRESULT GetDataPointer(UINT* pcbBufferSize, WICInProcPointer* ppbData) = 0;
    virtual HRESULT GetPixelFormat(WICPixelFormatGUID* pPixelFormat) = 0;
};

struct IWICBitmap : public IWICBitmapSource {
    virtual HRESULT Lock(const WICRect* prcLock, DWORD flags, IWICBitmapLock** ppILock) = 0;
    virtual HRESULT SetPalette(IWICPalette* pIPalette) = 0;
    virtual HRESULT SetResolution(double dpiX, double dpiY) = 0;
};

struct IWICBitmapFrameDecode : public IWICBitmapSource {
    virtual HRESULT GetThumbnail(IWICBitmapSource** ppIThumbnail) = 0;
};

struct IWICBitmapDecoder : public IUnknown {
    virtual HRESULT GetContainerFormat(GUID* pguidContainerFormat) = 0;
    virtual HRESULT GetFrameCount(UINT* pCount) = 0;
    // The index counts from 0, so the last frame is GetFrameCount's answer minus one.
    virtual HRESULT GetFrame(UINT index, IWICBitmapFrameDecode** ppIBitmapFrame) = 0;
};

// Comes from the factory without a source; Initialize has to succeed before the inherited
// IWICBitmapSource methods have anything to deliver.
struct IWICFormatConverter : public IWICBitmapSource {
    virtual HRESULT Initialize(IWICBitmapSource* pISource, REFWICPixelFormatGUID dstFormat, WICBitmapDitherType dither,
                               IWICPalette* pIPalette, double alphaThresholdPercent, WICBitmapPaletteType paletteTranslate) = 0;
    // Answers through pfCanConvert, so a caller must check both the HRESULT and the BOOL.
    virtual HRESULT CanConvert(REFWICPixelFormatGUID srcPixelFormat, REFWICPixelFormatGUID dstPixelFormat, BOOL* pfCanConvert) = 0;
};

struct IWICBitmapScaler : public IWICBitmapSource {
    // The width and height are the wanted result in pixels, not a factor. As with the converter,
    // this comes before any use as a source.
    virtual HRESULT Initialize(IWICBitmapSource* pISource, UINT uiWidth, UINT uiHeight, WICBitmapInterpolationMode mode) = 0;
};

// A stream over memory the caller keeps alive, or over a file.
struct IWICStream : public IStream {
    virtual HRESULT InitializeFromMemory(WICInProcPointer pbBuffer, DWORD cbBufferSize) = 0;
    virtual HRESULT InitializeFromFilename(LPCWSTR wzFileName, DWORD dwDesiredAccess) = 0;
};

// The starting point for the other objects. Each Create call hands its result out through the last
// parameter with a reference the caller has to release.
struct IWICImagingFactory : public IUnknown {
    // pguidVendor is ignored; dwDesiredAccess must allow GENERIC_READ.
    virtual HRESULT CreateDecoderFromFilename(LPCWSTR wzFilename, const GUID* pguidVendor, DWORD dwDesiredAccess,
                                              WICDecodeOptions metadataOptions, IWICBitmapDecoder** ppIDecoder) = 0;
    virtual HRESULT CreateDecoderFromStream(IStream* pIStream, const GUID* pguidVendor, WICDecodeOptions metadataOptions,
                                            IWICBitmapDecoder** ppIDecoder) = 0;
    virtual HRESULT CreatePalette(IWICPalette** ppIPalette) = 0;
    virtual HRESULT CreateFormatConverter(IWICFormatConverter** ppIFormatConverter) = 0;
    virtual HRESULT CreateBitmapScaler(IWICBitmapScaler** ppIBitmapScaler) = 0;
    virtual HRESULT CreateStream(IWICStream** ppIWICStream) = 0;
    virtual HRESULT CreateBitmap(UINT uiWidth, UINT uiHeight, REFWICPixelFormatGUID pixelFormat, WICBitmapCreateCacheOption option,
                                 IWICBitmap** ppIBitmap) = 0;
    // Lock is declared by IWICBitmap alone, so a frame, converter or scaler goes through here when
    // its pixels are needed by pointer.
    virtual HRESULT CreateBitmapFromSource(IWICBitmapSource* pIBitmapSource, WICBitmapCreateCacheOption option, IWICBitmap** ppIBitmap) = 0;
    // cbStride has to include row padding. A 24-bit image 5 pixels wide has 15 bytes of pixels per
    // row, but 16 when the rows come from a DIB.
    virtual HRESULT CreateBitmapFromMemory(UINT uiWidth, UINT uiHeight, REFWICPixelFormatGUID pixelFormat, UINT cbStride,
                                           UINT cbBufferSize, BYTE* pbBuffer, IWICBitmap** ppIBitmap) = 0;
    // 32-bit bitmaps keep their alpha as the option says (straight taken as
    // premultiplied, or ignored: opaque); other depths are opaque.
    virtual HRESULT CreateBitmapFromHBITMAP(HBITMAP hBitmap, HPALETTE hPalette, WICBitmapAlphaChannelOption options,
                                            IWICBitmap** ppIBitmap) = 0;
    // Colour icons with their alpha (or mask); the result is 32bppBGRA.
    virtual HRESULT CreateBitmapFromHICON(HICON hIcon, IWICBitmap** ppIBitmap) = 0;
};
