/*
 * Loads, repairs, compares and stores the bar's placement through callbacks, so the storage itself
 * stays with the caller. ReadValues checks only type and size and overwrites the members in place;
 * ranges are left to Sanitize, which needs the current screen and work area and so comes after it.
 * WriteValues stores the members as they stand, under the names ReadValues looks up.
 */
#include "VizoAppBarSettings.h"

#include <algorithm>
#include <cstdint>

void CVizoAppBarSettings::Sanitize(const RECT& rcScreen, const RECT& rcWork)
{
    // Any non-zero flag becomes 1, because operator== compares the raw numbers.
    m_bAutoHide = m_bAutoHide ? TRUE : FALSE;
    m_bAlwaysOnTop = m_bAlwaysOnTop ? TRUE : FALSE;
    if (m_nSide != kFloating && (m_nSide < 0 || m_nSide > 3))
        m_nSide = 1;
    // Sides 0 and 2 are limited by half the width, 1 and 3 by half the height. On 1920 x 1080 a
    // top bar 600 high exceeds 540 and goes back to 60.
    const int halves[4] = {static_cast<int>((rcScreen.right - rcScreen.left) / 2), static_cast<int>((rcScreen.bottom - rcScreen.top) / 2),
                           static_cast<int>((rcScreen.right - rcScreen.left) / 2), static_cast<int>((rcScreen.bottom - rcScreen.top) / 2)};
    for (int i = 0; i < 4; ++i)
        if (m_nDockDims[i] <= 0 || m_nDockDims[i] > halves[i])
            m_nDockDims[i] = kDefaultDims[i];

    // Upright, in 64 bits: stored corners may be anything.
    std::int64_t l = std::min(m_rectFloat.left, m_rectFloat.right), r = std::max(m_rectFloat.left, m_rectFloat.right);
    std::int64_t t = std::min(m_rectFloat.top, m_rectFloat.bottom), b = std::max(m_rectFloat.top, m_rectFloat.bottom);
    const std::int64_t cxWork = std::max<std::int64_t>(1, rcWork.right - rcWork.left);
    const std::int64_t cyWork = std::max<std::int64_t>(1, rcWork.bottom - rcWork.top);
    std::int64_t cx = std::min(r - l, cxWork), cy = std::min(b - t, cyWork);
    // One empty dimension is enough to replace both. In a work area of 1920 x 1040 at the origin
    // this gives 320 x 240 at (800, 400).
    if (cx <= 0 || cy <= 0) {
        // Nothing to show: the default docked sizes, as a floating window.
        cx = std::min<std::int64_t>(cxWork, 4 * kDefaultDims[0]);
        cy = std::min<std::int64_t>(cyWork, 4 * kDefaultDims[1]);
        l = rcWork.left + (cxWork - cx) / 2;
        t = rcWork.top + (cyWork - cy) / 2;
    }
    const std::int64_t visX = std::min<std::int64_t>(kVisible, cx), visY = std::min<std::int64_t>(kVisible, cy);
    // The left edge may leave the work area as long as visX pixels remain: with cx = 320 and a
    // work area from 0 to 1920 it ranges from -304 to 1904. The top may not go above the work
    // area. The far edges are rebuilt from l and t below, so the size survives the move.
    l = std::clamp<std::int64_t>(l, rcWork.left - cx + visX, rcWork.right - visX);
    t = std::clamp<std::int64_t>(t, rcWork.top, rcWork.bottom - visY);
    m_rectFloat = RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(l + cx), static_cast<LONG>(t + cy)};
}

bool CVizoAppBarSettings::operator==(const CVizoAppBarSettings& o) const
{
    return m_bAutoHide == o.m_bAutoHide && m_bAlwaysOnTop == o.m_bAlwaysOnTop && m_nSide == o.m_nSide &&
           std::equal(std::begin(m_nDockDims), std::end(m_nDockDims), std::begin(o.m_nDockDims)) &&
           m_rectFloat.left == o.m_rectFloat.left && m_rectFloat.top == o.m_rectFloat.top &&
           m_rectFloat.right == o.m_rectFloat.right && m_rectFloat.bottom == o.m_rectFloat.bottom;
}

const wchar_t* const CVizoAppBarSettings::kDockDimNames[4] = {L"DimsDock0", L"DimsDock1", L"DimsDock2", L"DimsDock3"};

namespace {

std::int32_t AppBarLE32(const std::uint8_t* p)
{
    // The bytes are joined unsigned, so the top byte can be shifted without signed overflow; the
    // last cast brings back negative values such as kFloating.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

} // namespace

void CVizoAppBarSettings::ReadValues(const ValueSource& source)
{
    std::vector<std::uint8_t> bytes;
    // The buffer is shared by all reads and cleared before each, so no bytes of an earlier value
    // remain. On a mismatch the value keeps what it held.
    auto readInt = [&](LPCTSTR name, int& value) {
        DWORD dwType = 0;
        bytes.clear();
        if (source(name, dwType, bytes) && dwType == REG_DWORD && bytes.size() == 4)
            value = AppBarLE32(bytes.data());
    };
    int n = m_bAutoHide;
    readInt(L"IsAutoHide", n);
    m_bAutoHide = n != 0;
    n = m_bAlwaysOnTop;
    readInt(L"IsAlwaysOnTop", n);
    m_bAlwaysOnTop = n != 0;
    readInt(L"Side", m_nSide);
    DWORD dwType = 0;
    bytes.clear();
    if (source(L"RectFloat", dwType, bytes) && dwType == REG_BINARY && bytes.size() >= 16)
        m_rectFloat = RECT{AppBarLE32(bytes.data()), AppBarLE32(bytes.data() + 4), AppBarLE32(bytes.data() + 8),
                           AppBarLE32(bytes.data() + 12)};
    for (int i = 0; i < 4; ++i)
        readInt(kDockDimNames[i], m_nDockDims[i]);
}

BOOL CVizoAppBarSettings::WriteValues(const std::function<BOOL(LPCTSTR lpszName, int nValue)>& writeInt,
                                      const std::function<BOOL(LPCTSTR lpszName, const RECT& rect)>& writeRect) const
{
    BOOL bOk = writeInt(L"IsAutoHide", m_bAutoHide ? 1 : 0);
    // &= does not short-circuit, so a failed write does not stop the later ones.
    bOk &= writeInt(L"IsAlwaysOnTop", m_bAlwaysOnTop ? 1 : 0);
    bOk &= writeInt(L"Side", m_nSide);
    bOk &= writeRect(L"RectFloat", m_rectFloat);
    for (int i = 0; i < 4; ++i)
        bOk &= writeInt(kDockDimNames[i], m_nDockDims[i]);
    return bOk;
}
