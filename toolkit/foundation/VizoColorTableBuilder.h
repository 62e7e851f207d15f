// A 256-entry colour table built from key points: each channel runs linearly
// between its keys and stays constant before the first key and after the
// last. The gradient fills turn stop lists into palettes with it.
#pragma once

#include "WinTypes.h"

#include <array>
#include <vector>

class CVizoColorTableBuilder {
public:
    using Entry = std::array<BYTE, 4>;   // blue, green, red, alpha
    using Table = std::array<Entry, 256>;

    // A key at an index that already has one replaces it. Values are clamped to 0..255.
    void AddKey(int index, const std::array<int, 4>& bgra);
    // All zero when no key was added.
    Table Build() const;

private:
    struct Key {
        int index;
        std::array<int, 4> value;
    };
    std::vector<Key> m_keys;
};
