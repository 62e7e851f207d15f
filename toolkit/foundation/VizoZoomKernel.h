// Separable resampling kernels: one weight list per destination pixel along
// one axis. Image strips scale their cells with them (Lanczos3 to shrink,
// Mitchell to enlarge).
#pragma once

#include <vector>

#include "WinTypes.h"

class CVizoZoomKernel {
public:
    enum Filter { Box = 0, Triangle = 1, Hermite = 2, Bell = 3, BSpline = 4, Lanczos3 = 5, Mitchell = 6 };

    struct Contribution {
        int source;
        double weight;
    };

    virtual ~CVizoZoomKernel() = default;

    // Weight lists for `destination` pixels from `source` pixels starting at
    // `offset` within an axis of `extent` pixels (indexes outside it reflect).
    void Create(int source, int destination, int offset, int extent, int filter);

    int GetCount() const { return static_cast<int>(m_lists.size()); }
    const std::vector<Contribution>& operator[](int i) const { return m_lists[static_cast<size_t>(i)]; }

    static double FilterValue(int filter, double x);
    static double FilterSupport(int filter);

private:
    std::vector<std::vector<Contribution>> m_lists;
};

// Scales cells of one size to another, kernels built once for every cell.
// Each cell is taken on its own: indexes beyond its edges reflect inside it.
class CVizoCellResampler {
public:
    CVizoCellResampler(int width, int height, int newWidth, int newHeight, int filter);
    // Pixels are 3 or 4 bytes; `src` and `dst` point at the cells' top-left
    // pixels, pitches step one row down (negative for bottom-up bitmaps). 4-byte
    // results go through the alpha clamp so premultiplied pixels stay valid.
    void Resample(const BYTE* src, std::ptrdiff_t srcPitch, BYTE* dst, std::ptrdiff_t dstPitch, int bytesPerPixel);

private:
    CVizoZoomKernel m_x, m_y;
    int m_nRowFirst = 0, m_nRows = 0, m_nNewWidth, m_nNewHeight;
    std::vector<float> m_tmp;
};
