// The value types, status codes and constants of the GDI+ object layer,
// written from what the toolkit calls. Every object keeps the status of its
// last operation (GetLastStatus); constructors that fail leave an object
// whose status says why, never an exception.
#pragma once

#include "WinTypes.h"

#include <cstdint>

namespace Gdiplus {

using REAL = float;
using ARGB = DWORD;
using PixelFormat = INT;
using GraphicsState = UINT;

// The numbers are written out because callers may compare or log the raw value; Ok must stay 0.
enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};

// Pixel formats: index | bits << 8 | flags, as the documented constants.
constexpr PixelFormat PixelFormatIndexed = 0x00010000;
constexpr PixelFormat PixelFormatGDI = 0x00020000;
constexpr PixelFormat PixelFormatAlpha = 0x00040000;
constexpr PixelFormat PixelFormatPAlpha = 0x00080000;
constexpr PixelFormat PixelFormatCanonical = 0x00200000;
// Undefined and DontCare are the same value, so code cannot tell them apart.
constexpr PixelFormat PixelFormatUndefined = 0;
constexpr PixelFormat PixelFormatDontCare = 0;
// The parts occupy separate bits, so they can be joined with OR: 8 | 0x1800 | 0x20000 is 0x21808.
constexpr PixelFormat PixelFormat24bppRGB = 8 | (24 << 8) | PixelFormatGDI;
constexpr PixelFormat PixelFormat32bppRGB = 9 | (32 << 8) | PixelFormatGDI;
// Works out as 0x26200A. Straight alpha sets only the alpha flag; the premultiplied format below
// also sets PixelFormatPAlpha.
constexpr PixelFormat PixelFormat32bppARGB = 10 | (32 << 8) | PixelFormatAlpha | PixelFormatGDI | PixelFormatCanonical;
constexpr PixelFormat PixelFormat32bppPARGB = 11 | (32 << 8) | PixelFormatAlpha | PixelFormatPAlpha | PixelFormatGDI;
// Shifts the index away and masks off the flags above the size: 0x26200A >> 8 is 0x2620, and its
// low byte 0x20 is 32 bits per pixel.
inline UINT GetPixelFormatSize(PixelFormat format) { return (static_cast<UINT>(format) >> 8) & 0xFF; }

// Separate bits, so reading and writing together is 1 | 2 = 3. The OR yields an int and needs a
// cast back to the enum.
enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };
// The two low bits are the flips along X and Y, and FlipXY has both. Clamp is a value apart from
// them.
enum WrapMode { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3, WrapModeClamp = 4 };
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
// Region::CombineNode checks modes against the first and last entry, so the values must stay
// contiguous with Replace first and Complement last. A new mode also needs a case in the region's
// point test and bounds.
enum CombineMode {
    CombineModeReplace = 0,
    CombineModeIntersect = 1,
    CombineModeUnion = 2,
    CombineModeXor = 3,
    CombineModeExclude = 4,
    CombineModeComplement = 5,
};
enum Unit {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6,
};
// Bold, italic, underline and strikeout are bits that combine: bold with underline is 1 | 4 = 5.
enum FontStyle {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8,
};
enum StringAlignment : int { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
// One bit per option, so options combine with OR and are tested with AND.
enum StringFormatFlags {
    StringFormatFlagsDirectionRightToLeft = 0x0001,
    StringFormatFlagsDirectionVertical = 0x0002,
    StringFormatFlagsNoFitBlackBox = 0x0004,
    StringFormatFlagsDisplayFormatControl = 0x0020,
    StringFormatFlagsNoFontFallback = 0x0400,
    StringFormatFlagsMeasureTrailingSpaces = 0x0800,
    StringFormatFlagsNoWrap = 0x1000,
    StringFormatFlagsLineLimit = 0x2000,
    StringFormatFlagsNoClip = 0x4000,
};
enum StringTrimming {
    StringTrimmingNone = 0,
    StringTrimmingCharacter = 1,
    StringTrimmingWord = 2,
    StringTrimmingEllipsisCharacter = 3,
    StringTrimmingEllipsisWord = 4,
    StringTrimmingEllipsisPath = 5,
};
enum BrushType {
    BrushTypeSolidColor = 0,
    BrushTypeHatchFill = 1,
    BrushTypeTextureFill = 2,
    BrushTypePathGradient = 3,
    BrushTypeLinearGradient = 4,
};
// Pen::SetDashStyle accepts the range from Solid to Custom, so a value added after Custom would be
// refused.
enum DashStyle {
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4,
    DashStyleCustom = 5,
};
enum LineCap { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2, LineCapTriangle = 3 };
// Leaves out 1, which is the square cap in LineCap; the other values match the line caps of the
// same name.
enum DashCap { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };
enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };
// Where pixel centres lie: on whole coordinates (default, high speed,
// none) or halfway between them (high quality, half).
enum PixelOffsetMode {
    PixelOffsetModeInvalid = -1,
    PixelOffsetModeDefault = 0,
    PixelOffsetModeHighSpeed = 1,
    PixelOffsetModeHighQuality = 2,
    PixelOffsetModeNone = 3,
    PixelOffsetModeHalf = 4,
};
enum InterpolationMode {
    InterpolationModeInvalid = -1,
    InterpolationModeDefault = 0,
    InterpolationModeLowQuality = 1,
    InterpolationModeHighQuality = 2,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7,
};
enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };
enum SmoothingMode {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
};
enum ColorMatrixFlags { ColorMatrixFlagsDefault = 0, ColorMatrixFlagsSkipGrays = 1, ColorMatrixFlagsAltGray = 2 };
enum ColorAdjustType {
    ColorAdjustTypeDefault = 0,
    ColorAdjustTypeBitmap = 1,
    ColorAdjustTypeBrush = 2,
    ColorAdjustTypePen = 3,
    ColorAdjustTypeText = 4,
};
// Point types of a path: the low bits say how the point is reached, the
// high bit closes the figure at it.
enum PathPointType {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    // Strips the flags: a closing Bezier point is 0x83, and 0x83 & 0x07 gives 3 again. Comparing
    // the raw byte with a point type would miss points that close a figure.
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeCloseSubpath = 0x80,
};

// A colour packed into one 32-bit value, with alpha in the top byte, then red, green and blue. The
// channels are stored as given; nothing here premultiplies them by alpha.
class Color {
public:
    enum : ARGB { AlphaShift = 24, RedShift = 16, GreenShift = 8, BlueShift = 0 };
    // Transparent is white with alpha 0, so its colour channels still read 255.
    enum : ARGB { Black = 0xFF000000u, White = 0xFFFFFFFFu, Transparent = 0x00FFFFFFu, Red = 0xFFFF0000u, Blue = 0xFF0000FFu };

    // The default is opaque black, not transparent.
    Color() : m_argb(Black) {}
    // Not explicit, so a packed value or a constant such as Color::Red can be passed where a Color
    // is expected.
    Color(ARGB argb) : m_argb(argb) {}
    Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}

    // The cast to BYTE drops everything above the wanted channel: 0xFF336699 >> 16 is 0xFF33,
    // which leaves red 0x33.
    BYTE GetA() const { return static_cast<BYTE>(m_argb >> AlphaShift); }
    BYTE GetR() const { return static_cast<BYTE>(m_argb >> RedShift); }
    BYTE GetG() const { return static_cast<BYTE>(m_argb >> GreenShift); }
    BYTE GetB() const { return static_cast<BYTE>(m_argb >> BlueShift); }
    BYTE GetAlpha() const { return GetA(); }
    BYTE GetRed() const { return GetR(); }
    BYTE GetGreen() const { return GetG(); }
    BYTE GetBlue() const { return GetB(); }
    ARGB GetValue() const { return m_argb; }
    void SetValue(ARGB argb) { m_argb = argb; }
    // A COLORREF holds red in its lowest byte, the reverse of ARGB, so the channels are moved one
    // by one. It has no alpha, so the colour becomes opaque.
    void SetFromCOLORREF(COLORREF c) { m_argb = MakeARGB(255, GetRValue(c), GetGValue(c), GetBValue(c)); }
    // Alpha is lost: a half-transparent colour sent through COLORREF and back returns opaque.
    COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }

    static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b)
    {
        // Each byte is widened to the unsigned ARGB type before its shift. A plain BYTE would be
        // promoted to int, where 0xFF << 24 does not fit. Example: 255, 0x33, 0x66, 0x99 gives
        // 0xFF336699.
        return (static_cast<ARGB>(a) << AlphaShift) | (static_cast<ARGB>(r) << RedShift) | (static_cast<ARGB>(g) << GreenShift) | b;
    }

private:
    ARGB m_argb;
};

struct PointF {
    REAL X = 0, Y = 0;
    PointF() = default;
    PointF(REAL x, REAL y) : X(x), Y(y) {}
};
struct Point {
    INT X = 0, Y = 0;
    Point() = default;
    Point(INT x, INT y) : X(x), Y(y) {}
};
struct SizeF {
    REAL Width = 0, Height = 0;
    SizeF() = default;
    SizeF(REAL w, REAL h) : Width(w), Height(h) {}
};
// Stored as a corner and a size, so the right and bottom edges are sums. The sides may be
// negative; nothing here normalises them.
struct RectF {
    REAL X = 0, Y = 0, Width = 0, Height = 0;
    RectF() = default;
    RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
    REAL GetLeft() const { return X; }
    REAL GetTop() const { return Y; }
    REAL GetRight() const { return X + Width; }
    REAL GetBottom() const { return Y + Height; }
    // One side at or below the tiny tolerance is enough, so zero and negative sizes count as empty
    // as well.
    BOOL IsEmptyArea() const { return Width <= 1.1920929e-7f || Height <= 1.1920929e-7f; }
};
struct Rect {
    INT X = 0, Y = 0, Width = 0, Height = 0;
    Rect() = default;
    Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
};

struct BitmapData {
    UINT Width;
    UINT Height;
    // Bytes from one row to the next, signed because GDI+ uses a negative stride for bottom-up
    // images. Step through rows with it, not with width times pixel size.
    INT Stride;
    ::Gdiplus::PixelFormat PixelFormat; // the member shares the type's name
    void* Scan0;
    UINT_PTR Reserved;
};

// Row vector times matrix: out[j] = sum over i of in[i] * m[i][j], with the
// components red, green, blue, alpha and 1 (the translation row).
struct ColorMatrix {
    // The row is the input and the column the output: m[0][2] says how much red flows into blue,
    // and m[4][0] = 0.5 adds 0.5 to red.
    REAL m[5][5];
};

// Objects of the layer come from its own heap, as the wrappers promise.
void* GdipAlloc(size_t size);
void GdipFree(void* block);

// Gives derived classes the layer's heap through inherited operators, so new and delete pair up
// with GdipAlloc and GdipFree.
class GdiplusBase {
public:
    // Null on failure (no exception), so callers can test the result.
    static void* operator new(size_t size) noexcept { return GdipAlloc(size); }
    // Null is fine here, as it ends in free, which ignores it.
    static void operator delete(void* block) noexcept { GdipFree(block); }
    // Arrays go through the same heap, so the array forms must be replaced together with the
    // single ones. noexcept matters in both forms: it makes a new expression check for null before
    // it runs constructors.
    static void* operator new[](size_t size) noexcept { return GdipAlloc(size); }
    static void operator delete[](void* block) noexcept { GdipFree(block); }
};

} // namespace Gdiplus
