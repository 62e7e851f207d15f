// How an image's colours are changed when it is drawn or tiled: a colour
// matrix for bitmaps (the only adjustment the toolkit sets).
#pragma once

#include "GdiplusTypes.h"

#include <cstdint>
#include <optional>

namespace Gdiplus {

class ImageAttributes : public GdiplusBase {
public:
    ImageAttributes() = default;

    ImageAttributes* Clone() const;
    Status Reset(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
    Status GetLastStatus() const;

    // For the layer: applies the matrix to premultiplied 0xAARRGGBB pixels
    // (each is un-premultiplied, transformed, clamped and premultiplied).
    bool HasColorMatrix() const { return m_matrix.has_value(); }
    void Apply(std::uint32_t* pixels, size_t count) const;

private:
    Status Set(Status status) const { return m_last = status; }

    std::optional<ColorMatrix> m_matrix;
    ColorMatrixFlags m_flags = ColorMatrixFlagsDefault;
    mutable Status m_last = Ok;
};

} // namespace Gdiplus
