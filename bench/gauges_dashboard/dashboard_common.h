// What the dashboard's timed parts share: the clock, the median and 95th
// percentile they print, and the bitmap the gauges draw into.
#pragma once

#include "VizoBitmapColorOps.h"
#include "VizoGraphicsManager.h"

#include "AfxWin.h"
#include "WinGdi.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace dashboard {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Stats {
    double median, p95;
};

// Rounded to the nearest rank between the first and the last value.
inline Stats Summarise(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const auto at = [&v](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5))]; };
    return {at(0.5), at(0.95)};
}

// A top-down 32-bit DIB selected into a memory DC, with a graphics manager
// bound to that DC. Release puts the DC's old bitmap back and frees the DIB;
// the manager and the DC live on until the target goes.
struct CDibTarget {
    CDibTarget(int cx, int cy, int nKind, BOOL bFallback)
    {
        void* bits = nullptr;
        m_hbm = VIZOCreateDib(cx, -cy, 32, &bits);
        m_dc.CreateCompatibleDC(nullptr);
        m_hOld = ::SelectObject(m_dc.m_hDC, m_hbm);
        gm.reset(CVizoGraphicsManager::CreateInstance(nKind, bFallback));
        gm->BindDC(&m_dc, FALSE);
    }
    ~CDibTarget() { Release(); }
    CDibTarget(const CDibTarget&) = delete;
    CDibTarget& operator=(const CDibTarget&) = delete;

    void Release()
    {
        if (!m_hbm)
            return;
        ::SelectObject(m_dc.m_hDC, m_hOld);
        ::DeleteObject(m_hbm);
        m_hbm = nullptr;
    }

private:
    HBITMAP m_hbm = nullptr;
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;

public:
    std::unique_ptr<CVizoGraphicsManager> gm;
};

} // namespace dashboard
