/*
 * Keeps an optional colour matrix with its flag for grays and runs it over pixel buffers. The
 * setters only store or drop these values; the arithmetic is done in Apply, which leaves the
 * pixels alone while no matrix is set. The public calls that return a Status, apart from
 * GetLastStatus, also record it in m_last, and GetLastStatus hands that out and clears it.
 */
#include "GdiplusImageAttributes.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

ImageAttributes* ImageAttributes::Clone() const
{
    auto* copy = new ImageAttributes;
    if (copy) {
        copy->m_matrix = m_matrix;
        copy->m_flags = m_flags;
    }
    return copy;
}

Status ImageAttributes::Reset(ColorAdjustType)
{
    m_matrix.reset();
    m_flags = ColorMatrixFlagsDefault;
    return Set(Ok);
}

Status ImageAttributes::SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags, ColorAdjustType type)
{
    // A rejected call leaves the earlier matrix and flags in force.
    if (!matrix || flags < ColorMatrixFlagsDefault || flags > ColorMatrixFlagsAltGray || type < ColorAdjustTypeDefault ||
        type > ColorAdjustTypeText)
        return Set(InvalidParameter);
    m_matrix = *matrix;
    m_flags = flags;
    return Set(Ok);
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType)
{
    // The flags may stay as they are: without a matrix they have no effect, and SetColorMatrix
    // overwrites them.
    m_matrix.reset();
    return Set(Ok);
}

Status ImageAttributes::GetLastStatus() const
{
    const Status s = m_last;
    m_last = Ok;
    return s;
}

void ImageAttributes::Apply(std::uint32_t* pixels, size_t count) const
{
    if (!m_matrix || !pixels)
        return;
    const auto& m = m_matrix->m;
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        const double a = (p >> 24) / 255.0;
        double in[4] = {0, 0, 0, a};
        // Dividing by alpha undoes the premultiplication: 0x80400000 has alpha 128/255 and red
        // 64/255, so red becomes 0.5. At alpha 0 the colour stays black, which avoids a division
        // by zero.
        if (a > 0) {
            in[0] = ((p >> 16) & 0xFF) / 255.0 / a;
            in[1] = ((p >> 8) & 0xFF) / 255.0 / a;
            in[2] = (p & 0xFF) / 255.0 / a;
        }
        const bool gray = in[0] == in[1] && in[1] == in[2];
        if (gray && m_flags == ColorMatrixFlagsSkipGrays) {
            // Grays keep their colour; alpha still follows the matrix.
            double outA = in[0] * m[0][3] + in[1] * m[1][3] + in[2] * m[2][3] + in[3] * m[3][3] + m[4][3];
            outA = std::clamp(outA, 0.0, 1.0);
            const auto A = static_cast<std::uint32_t>(std::lround(outA * 255));
            auto ch = [&](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * outA * 255)); };
            pixels[i] = (A << 24) | (ch(in[0]) << 16) | (ch(in[1]) << 8) | ch(in[2]);
            continue;
        }
        // Row 4 is added unscaled, so it can give colour or alpha even to a fully transparent
        // pixel.
        double out[4];
        for (int j = 0; j < 4; ++j)
            out[j] = std::clamp(in[0] * m[0][j] + in[1] * m[1][j] + in[2] * m[2][j] + in[3] * m[3][j] + m[4][j], 0.0, 1.0);
        const auto A = static_cast<std::uint32_t>(std::lround(out[3] * 255));
        // Scaling by the same clamped alpha keeps each channel at or below A, as premultiplied
        // pixels require.
        auto ch = [&](double v) { return static_cast<std::uint32_t>(std::lround(v * out[3] * 255)); };
        pixels[i] = (A << 24) | (ch(out[0]) << 16) | (ch(out[1]) << 8) | ch(out[2]);
    }
}

} // namespace Gdiplus
