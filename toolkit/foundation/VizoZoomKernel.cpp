/*
 * Computes filter weights for resizing along one axis and applies them to blocks of pixels. Create
 * turns a pair of lengths into one normalised weight list per destination pixel. The cell
 * resampler builds one such kernel for x and one for y, then Resample runs the horizontal pass
 * into a float buffer and the vertical pass from that buffer into bytes. The kernels depend only
 * on the sizes and the filter, so one resampler can serve many cells.
 */
#include "VizoZoomKernel.h"

#include <algorithm>
#include <cmath>

#include "VizoBitmapColorOps.h"

namespace {

double Sinc(double t)
{
    // The limit at 0, where the division below would give NaN.
    if (t == 0)
        return 1;
    t *= M_PI;
    return std::sin(t) / t;
}

} // namespace

double CVizoZoomKernel::FilterSupport(int filter)
{
    // Half-widths in source pixels, in the order of the Filter enum; a new filter needs an entry
    // here and a wider range check below.
    static const double kSupport[] = {0.5, 1.0, 1.0, 1.5, 2.0, 3.0, 2.0};
    return filter >= 0 && filter <= 6 ? kSupport[filter] : 0.0;
}

double CVizoZoomKernel::FilterValue(int filter, double x)
{
    const double ax = std::fabs(x);
    switch (filter) {
    case Box:
        // Half open, so a centre midway between two pixels, such as 0.5 between 0 and 1, takes
        // just one of them.
        return x > -0.5 && x <= 0.5 ? 1 : 0;
    case Triangle:
        return ax < 1 ? 1 - ax : 0;
    case Hermite:
        return ax < 1 ? (2 * ax - 3) * x * x + 1 : 0;
    case Bell:
        if (ax < 0.5)
            return 0.75 - x * x;
        return ax < 1.5 ? 0.5 * (ax - 1.5) * (ax - 1.5) : 0;
    case BSpline:
        if (ax < 1)
            return 0.5 * ax * ax * ax - x * x + 2.0 / 3.0;
        return ax < 2 ? (2 - ax) * (2 - ax) * (2 - ax) / 6 : 0;
    case Lanczos3:
        return ax < 3 ? Sinc(x) * Sinc(x / 3) : 0;
    case Mitchell: {
        // With these values both cubic pieces give 1/18 at ax = 1, so the curve has no step there.
        const double B = 1.0 / 3.0, C = 1.0 / 3.0;
        if (ax < 1)
            return ((12 - 9 * B - 6 * C) * ax * ax * ax + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) / 6;
        if (ax < 2)
            return ((-B - 6 * C) * ax * ax * ax + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * ax + (8 * B + 24 * C)) / 6;
        return 0;
    }
    default:
        return 0;
    }
}

void CVizoZoomKernel::Create(int source, int destination, int offset, int extent, int filter)
{
    m_lists.clear();
    if (source <= 0 || destination <= 0 || extent <= 0)
        return;
    const double scale = static_cast<double>(destination) / source;
    double support = FilterSupport(filter);
    double argScale = 1.0;
    if (scale < 1) {
        // Shrinking widens the filter so that it covers all source pixels that merge into one.
        // From 10 to 5 pixels, scale is 0.5 and a support of 3 becomes 6, while argScale squeezes
        // distances back into the filter's own range.
        support /= scale;
        argScale = scale;
    }
    m_lists.resize(static_cast<size_t>(destination));
    for (int i = 0; i < destination; ++i) {
        std::vector<Contribution>& list = m_lists[static_cast<size_t>(i)];
        // Pixel centres are aligned, not their left edges: from 10 to 5 pixels, destination 0 is
        // centred at 0.5, midway between sources 0 and 1.
        const double centre = (i + 0.5) / scale - 0.5;
        const int first = static_cast<int>(std::floor(centre - support));
        const int last = static_cast<int>(std::ceil(centre + support));
        bool reflected = false;
        bool started = false;
        double sum = 0;
        for (int j = first; j <= last; ++j) {
            const double weight = FilterValue(filter, (centre - j) * argScale);
            // Zeros before the first real weight are skipped; the first zero after one ends the
            // list.
            if (weight == 0) {
                if (started)
                    break;
                continue;
            }
            started = true;
            int k = offset + j;
            if (k < 0) {
                // With an extent of 10, -1 becomes 1 and -2 becomes 2.
                k = -(k % extent);
                reflected = true;
            } else if (k >= extent) {
                // With an extent of 10, 10 becomes 9 and 11 becomes 8.
                k = extent * (k / extent + 1) - k - 1;
                reflected = true;
            }
            k = std::clamp(k, 0, extent - 1); // reflection of a far index can still overshoot a tiny axis
            sum += weight;
            // Once an index has been reflected, later ones may repeat a source already listed (-1
            // lands on 1 before 1 itself comes up), so their weights are merged.
            auto same = reflected ? std::find_if(list.begin(), list.end(), [k](const Contribution& c) { return c.source == k; })
                                  : list.end();
            if (same != list.end())
                same->weight += weight;
            else
                list.push_back({k, weight});
        }
        // Makes the weights add up to 1, so a flat colour keeps its value.
        if (sum != 0)
            for (Contribution& c : list)
                c.weight /= sum;
    }
}

CVizoCellResampler::CVizoCellResampler(int width, int height, int newWidth, int newHeight, int filter)
    : m_nNewWidth(newWidth), m_nNewHeight(newHeight)
{
    m_x.Create(width, newWidth, 0, width, filter);
    m_y.Create(height, newHeight, 0, height, filter);
    // Finds the span of source rows the vertical lists use. If the lists are all empty, as for an
    // unknown filter, last stays -1, m_nRows becomes 0 and Resample leaves the destination
    // untouched.
    int first = height, last = -1;
    for (int i = 0; i < m_y.GetCount(); ++i)
        for (const auto& c : m_y[i]) {
            first = std::min(first, c.source);
            last = std::max(last, c.source);
        }
    m_nRowFirst = first;
    m_nRows = last >= first ? last - first + 1 : 0;
}

void CVizoCellResampler::Resample(const BYTE* src, std::ptrdiff_t srcPitch, BYTE* dst, std::ptrdiff_t dstPitch, int n)
{
    if (m_nRows == 0 || m_x.GetCount() == 0)
        return;
    const int nw = m_nNewWidth;
    // The buffer is a member reused between calls, so two threads must not share one resampler.
    m_tmp.resize(static_cast<size_t>(m_nRows) * nw * n);
    // Horizontal pass into floats for every source row the vertical lists use.
    for (int r = 0; r < m_nRows; ++r) {
        const BYTE* row = src + (m_nRowFirst + r) * srcPitch;
        float* out = m_tmp.data() + static_cast<size_t>(r) * nw * n;
        for (int x = 0; x < nw; ++x, out += n) {
            // Room for four channels, so n must not exceed 4.
            double acc[4] = {0, 0, 0, 0};
            for (const auto& c : m_x[x]) {
                const BYTE* p = row + c.source * n;
                for (int ch = 0; ch < n; ++ch)
                    acc[ch] += c.weight * p[ch];
            }
            // Not clamped yet: negative filter weights can push a value out of byte range, and the
            // vertical pass may still bring it back.
            for (int ch = 0; ch < n; ++ch)
                out[ch] = static_cast<float>(acc[ch]);
        }
    }
    for (int y = 0; y < m_nNewHeight; ++y) {
        BYTE* out = dst + y * dstPitch;
        for (int x = 0; x < nw; ++x, out += n) {
            double acc[4] = {0, 0, 0, 0};
            for (const auto& c : m_y[y]) {
                const float* p = m_tmp.data() + (static_cast<size_t>(c.source - m_nRowFirst) * nw + x) * n;
                for (int ch = 0; ch < n; ++ch)
                    acc[ch] += c.weight * p[ch];
            }
            // A hair of slack so sums like 254.9999 from exact inputs stay 255.
            for (int ch = 0; ch < n; ++ch)
                out[ch] = static_cast<BYTE>(std::clamp(acc[ch] + 1e-4, 0.0, 255.0));
            if (n == 4)
                VIZOAlphaClamp(out, out[3]);
        }
    }
}
