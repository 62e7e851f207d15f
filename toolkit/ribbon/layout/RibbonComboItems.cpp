/*
 * Keeps the combo box items in a pool in order of arrival and describes the display order apart
 * from it, as blocks of pool ids, so a new item in the middle shifts ids, not texts. Add refuses a
 * duplicate through the folded-key index, picks a position by halving or walking, and hands over
 * to InsertAt, which updates pool, index, blocks and sortedness marks together. The flat order and
 * the reverse positions are caches that Order rebuilds on the next read after an insertion made
 * them stale.
 */
#include "RibbonComboItems.h"

#include "String.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace ribbon_combo {

// Uses the same character folding as CompareNoCase, so two texts share a key exactly when that
// comparison gives 0, and a key is as long as its text.
std::wstring CRibbonComboItems::Fold(const std::wstring& text)
{
    std::wstring folded(text);
    for (wchar_t& ch : folded)
        ch = afx_detail::FoldLower(ch);
    return folded;
}

int CompareNoCase(const std::wstring& a, const std::wstring& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<std::make_unsigned_t<wchar_t>>(afx_detail::FoldLower(a[i]));
        const auto cb = static_cast<std::make_unsigned_t<wchar_t>>(afx_detail::FoldLower(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// The number at the start of a text, read in the C locale whatever the
// process locale is: optional blanks and sign, digits with one '.', an
// exponent. No number at the start reads as 0; NaN, infinities and
// overflows read as 0 too, so callers never meet them.
double ComboReadLeadingNumber(const std::wstring& text)
{
    std::string narrow;
    narrow.reserve(std::min<size_t>(text.size(), 512));
    for (wchar_t ch : text) {
        if (narrow.size() >= 512)
            break; // longer numbers add nothing a double keeps
        // A NUL or non-ASCII character becomes \x01, which is neither blank nor part of a number,
        // so reading stops there.
        narrow.push_back(ch > 0 && ch < 0x80 ? static_cast<char>(ch) : '\x01');
    }
    std::istringstream in(narrow);
    in.imbue(std::locale::classic());
    in >> std::ws;
    // Only a leading sign, digits or a point can start a number: no "nan", "inf" or hex.
    const int c = in.peek();
    if (!(c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')))
        return 0;
    double value = 0;
    if (!(in >> value) || !std::isfinite(value))
        return 0;
    return value;
}

} // namespace

double ReadNumber(const std::wstring& text)
{
    std::wstring dotted(text);
    std::replace(dotted.begin(), dotted.end(), L',', L'.');
    return ComboReadLeadingNumber(dotted);
}

int CompareAsNumbers(const std::wstring& a, const std::wstring& b)
{
    // An empty text ties with every other, so this is no total order: "" equals both 5 and 9
    // although 5 is below 9. A list sorted by it has to be walked, not halved.
    if (a.empty() || b.empty())
        return 0;
    // Commas are not converted here: "1,5" reads as 1, where ReadNumber gives 1.5.
    const double x = ComboReadLeadingNumber(a);
    const double y = ComboReadLeadingNumber(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

void CRibbonComboItems::Clear()
{
    m_pool.clear();
    m_blocks.clear();
    m_firstByKey.clear();
    m_order.clear();
    m_position.clear();
    m_bOrderDirty = false;
    m_bAscending = m_bDescending = true;
}

const std::vector<int>& CRibbonComboItems::Order() const
{
    if (m_bOrderDirty) {
        m_order.clear();
        m_order.reserve(m_pool.size());
        for (const std::vector<int>& block : m_blocks)
            m_order.insert(m_order.end(), block.begin(), block.end());
        m_position.assign(m_pool.size(), 0);
        for (size_t i = 0; i < m_order.size(); ++i)
            m_position[static_cast<size_t>(m_order[i])] = static_cast<int>(i);
        m_bOrderDirty = false;
    }
    return m_order;
}

int CRibbonComboItems::Find(const std::wstring& text) const
{
    const auto it = m_firstByKey.find(Fold(text));
    if (it == m_firstByKey.end())
        return -1;
    // Called for its effect: m_position may be stale until Order has rebuilt it.
    Order();
    return m_position[static_cast<size_t>(it->second)];
}

int CRibbonComboItems::FindByPrefix(const std::wstring& prefix) const
{
    const std::wstring folded = Fold(prefix);
    const std::vector<int>& order = Order();
    for (size_t i = 0; i < order.size(); ++i) {
        const std::wstring& key = m_pool[static_cast<size_t>(order[i])].folded;
        if (key.compare(0, folded.size(), folded) == 0 && key.size() >= folded.size())
            return static_cast<int>(i);
    }
    return -1;
}

template <typename Pred> size_t CRibbonComboItems::PartitionPoint(Pred pred) const
{
    // By blocks first, so that no flat order is built between insertions.
    size_t before = 0;
    for (const std::vector<int>& block : m_blocks) {
        // A block whose last item passes pred passes as a whole and is skipped. With blocks of 512
        // and 300 and the boundary after ten items of the second, the result is 512 + 10 = 522.
        if (!block.empty() && pred(m_pool[static_cast<size_t>(block.back())].text)) {
            before += block.size();
            continue;
        }
        const auto it = std::partition_point(block.begin(), block.end(),
                                             [&](int id) { return pred(m_pool[static_cast<size_t>(id)].text); });
        return before + static_cast<size_t>(it - block.begin());
    }
    return before;
}

int CRibbonComboItems::IdAt(size_t pos) const
{
    for (const std::vector<int>& block : m_blocks) {
        if (pos < block.size())
            return block[pos];
        pos -= block.size();
    }
    return -1;
}

size_t CRibbonComboItems::WalkAscending(const std::wstring& text, const Compare& compare) const
{
    const std::vector<int>& order = Order();
    for (size_t i = 0; i < order.size(); ++i)
        if (compare(m_pool[static_cast<size_t>(order[i])].text, text) > 0)
            return i;
    return order.size();
}

// Looks from the end for the last item above the text and takes the place right behind it, so a
// tie lands before its equals, while WalkAscending puts it after them. Adding "1.0" by number to
// "2", "1" gives position 1.
size_t CRibbonComboItems::WalkDescending(const std::wstring& text, const Compare& compare) const
{
    const std::vector<int>& order = Order();
    for (size_t i = order.size(); i-- > 0;)
        if (compare(m_pool[static_cast<size_t>(order[i])].text, text) > 0)
            return i + 1;
    return 0;
}

// pos must be at most Count() and the folded key must be new; Add and Insert see to both before
// calling.
void CRibbonComboItems::InsertAt(size_t pos, Entry&& entry)
{
    const int id = static_cast<int>(m_pool.size());
    // Keep the sortedness marks from the two neighbours.
    const int idPrev = pos > 0 ? IdAt(pos - 1) : -1;
    const int idNext = IdAt(pos);
    const std::wstring* prev = idPrev >= 0 ? &m_pool[static_cast<size_t>(idPrev)].text : nullptr;
    const std::wstring* next = idNext >= 0 ? &m_pool[static_cast<size_t>(idNext)].text : nullptr;
    // The list was in order up to now, so the two neighbours alone decide. A lost mark comes back
    // only with Clear.
    if (m_bAscending)
        m_bAscending = (prev == nullptr || CompareNoCase(*prev, entry.text) <= 0) &&
                       (next == nullptr || CompareNoCase(entry.text, *next) <= 0);
    if (m_bDescending)
        m_bDescending = (prev == nullptr || CompareNoCase(*prev, entry.text) >= 0) &&
                        (next == nullptr || CompareNoCase(entry.text, *next) >= 0);

    // The key is copied, and the neighbour pointers are done with, before the push, which moves
    // entry away and may reallocate the pool.
    m_firstByKey.emplace(entry.folded, id);
    m_pool.push_back(std::move(entry));

    // The first block that reaches the position (a new one for an empty list).
    size_t before = 0;
    size_t b = 0;
    // A position at a block's end stays in that block, so an append goes to the last one instead
    // of running past it.
    while (b < m_blocks.size() && pos > before + m_blocks[b].size())
        before += m_blocks[b++].size();
    if (b == m_blocks.size())
        m_blocks.emplace_back();
    std::vector<int>& block = m_blocks[b];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(pos - before), id);
    if (block.size() > 2 * kBlock) {
        // At 1025 ids the block splits into 512 and 513. Inserting the tail may reallocate
        // m_blocks, so the block reference must not be used after it.
        std::vector<int> tail(block.begin() + static_cast<std::ptrdiff_t>(kBlock), block.end());
        block.resize(kBlock);
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(b + 1), std::move(tail));
    }
    // An append keeps the cached order valid; anything else rebuilds it.
    if (!m_bOrderDirty && pos == m_order.size()) {
        m_order.push_back(id);
        m_position.push_back(static_cast<int>(pos));
    } else {
        m_bOrderDirty = true;
    }
}

int CRibbonComboItems::Add(const std::wstring& text, std::uintptr_t data, int nSortMode, const Compare& compare,
                           bool bTotalOrder)
{
    std::wstring folded = Fold(text);
    if (m_firstByKey.count(folded) != 0)
        return Count() - 1;
    const int nBefore = Count();
    size_t pos = m_pool.size();
    if (nSortMode == 1) {
        // Halving needs both the caller's word that the comparison orders as CompareNoCase does
        // and a list still in that order; an Insert at a given index can break the latter.
        if (bTotalOrder && m_bAscending)
            pos = PartitionPoint([&](const std::wstring& item) { return CompareNoCase(item, text) <= 0; });
        else
            pos = WalkAscending(text, compare);
    } else if (nSortMode == 2) {
        if (bTotalOrder && m_bDescending)
            pos = PartitionPoint([&](const std::wstring& item) { return CompareNoCase(item, text) > 0; });
        else
            pos = WalkDescending(text, compare);
    }
    InsertAt(pos, Entry{text, std::move(folded), data});
    return nBefore;
}

int CRibbonComboItems::Insert(int nIndex, const std::wstring& text, std::uintptr_t data, int nSortMode,
                              const Compare& compare, bool bTotalOrder)
{
    // A valid index wins over the sort mode, so the text may land out of order; InsertAt then
    // drops the mark and later sorted adds walk the list.
    if (!IsValid(nIndex))
        return Add(text, data, nSortMode, compare, bTotalOrder);
    std::wstring folded = Fold(text);
    if (m_firstByKey.count(folded) != 0)
        return Count() - 1;
    InsertAt(static_cast<size_t>(nIndex), Entry{text, std::move(folded), data});
    return Count() - 1;
}

} // namespace ribbon_combo
