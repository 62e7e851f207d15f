/*
 * Build works on a sorted copy of the keys, so keys may arrive in any order and more can be added
 * afterwards.
 */
#include "VizoColorTableBuilder.h"

#include <algorithm>

namespace {

BYTE ClampToByte(double v)
{
    // Written as a negated test so that NaN also ends up as 0.
    if (!(v > 0))
        return 0;
    return v >= 255 ? 255 : static_cast<BYTE>(v);
}

} // namespace

void CVizoColorTableBuilder::AddKey(int index, const std::array<int, 4>& bgra)
{
    for (Key& key : m_keys)
        if (key.index == index) {
            key.value = bgra;
            return;
        }
    m_keys.push_back({index, bgra});
}

CVizoColorTableBuilder::Table CVizoColorTableBuilder::Build() const
{
    Table table{};
    if (m_keys.empty())
        return table;
    std::vector<Key> keys = m_keys;
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.index < b.index; });
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 4; ++c) {
            double v;
            if (i <= keys.front().index) {
                v = keys.front().value[c];
            } else if (i >= keys.back().index) {
                v = keys.back().value[c];
            } else {
                size_t k = 1;
                // Here i lies strictly between the first and last index, so there are at least two
                // keys and the search ends by the last. Between blue 0 at 0 and 50 at 100, i = 25
                // gives 12.5, stored as 12.
                while (keys[k].index < i)
                    ++k;
                const Key& a = keys[k - 1];
                const Key& b = keys[k];
                const double t = b.index == a.index ? 0 : static_cast<double>(i - a.index) / (b.index - a.index);
                v = a.value[c] + (b.value[c] - a.value[c]) * t;
            }
            table[i][c] = ClampToByte(v);
        }
    }
    return table;
}
