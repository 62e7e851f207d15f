// The application bar's saved values and how they are made sane after a
// read: whatever was stored, the bar docks at a real side with sizes that
// leave room, and floats where it can be seen.
#pragma once

#include "AfxWin.h"

#include <cstdint>
#include <functional>
#include <vector>

class CVizoAppBarSettings {
public:
    static constexpr int kFloating = -2;
    static constexpr int kDefaultDims[4] = {80, 60, 80, 60};
    static constexpr int kVisible = 16; // pixels of a floating bar kept in the work area

    BOOL m_bAutoHide = FALSE;
    BOOL m_bAlwaysOnTop = FALSE;
    int m_nSide = 1; // ABE_* or kFloating
    int m_nDockDims[4] = {80, 60, 80, 60};
    RECT m_rectFloat{};

    // A side outside 0-3 and -2 becomes the top; a docked size of 0 or
    // less, or above half the screen, its default; the float rectangle
    // is put upright, given a size when empty, cut to the work area's
    // size and moved so that kVisible pixels and its top lie inside it.
    // Applying it twice changes nothing.
    void Sanitize(const RECT& rcScreen, const RECT& rcWork);
    bool operator==(const CVizoAppBarSettings& o) const;

    // The key's values by name: its type and bytes, false when missing.
    using ValueSource = std::function<bool(LPCTSTR lpszName, DWORD& dwType, std::vector<std::uint8_t>& bytes)>;
    // Keeps what is set for each value that has its type and size (a
    // REG_DWORD of 4 bytes, a REG_BINARY rectangle of 16 or more, read as
    // four little-endian 32-bit values); others count as missing.
    void ReadValues(const ValueSource& source);
    // Writes every value (integers, then the rectangle); FALSE when one
    // failed, after trying the rest.
    BOOL WriteValues(const std::function<BOOL(LPCTSTR lpszName, int nValue)>& writeInt,
                     const std::function<BOOL(LPCTSTR lpszName, const RECT& rect)>& writeRect) const;
    static const wchar_t* const kDockDimNames[4];
};
