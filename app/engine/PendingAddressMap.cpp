#include "PendingAddressMap.h"

#include <utility>

bool CAddressRun::Contains(std::string_view address) const
{
    std::size_t lo = 0, hi = Size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const int c = At(mid).compare(address);
        if (c == 0)
            return true;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return false;
}

template <typename Keep>
void CAddressRun::Filter(Keep keep)
{
    // Taken addresses go first; kept ones move down in order, so the run
    // stays sorted and no second buffer is needed.
    std::size_t out = 0, outBytes = 0;
    for (std::size_t i = 0; i < Size(); ++i) {
        const std::string_view a = At(i);
        if (!keep(a))
            continue;
        std::char_traits<char>::move(m_bytes.Data() + outBytes, a.data(), a.size()); // never forward
        outBytes += a.size();
        m_ends.Data()[out++] = static_cast<std::uint32_t>(outBytes);
    }
    m_ends.SetSize(out);
    m_bytes.SetSize(outBytes);
    m_first = 0;
}

namespace {

// Merges two sorted runs of distinct addresses (no address is in both).
CAddressRun Merge(const CAddressRun& a, const CAddressRun& b)
{
    CAddressRun out;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < a.Size(); ++i)
        bytes += a.At(i).size();
    for (std::size_t i = 0; i < b.Size(); ++i)
        bytes += b.At(i).size();
    out.Reserve(a.Size() + b.Size(), bytes);
    std::size_t i = 0, j = 0;
    while (i < a.Size() || j < b.Size()) {
        if (j == b.Size() || (i < a.Size() && a.At(i) < b.At(j)))
            out.Append(a.At(i++));
        else
            out.Append(b.At(j++));
    }
    return out;
}

} // namespace

bool CPendingAddressMap::ContainsLocked(std::string_view key) const
{
    if (m_map.find(key) != m_map.end())
        return true;
    for (const CAddressRun& run : m_runs)
        if (run.Contains(key))
            return true;
    return false;
}

bool CPendingAddressMap::Lookup(const std::string& key, STRUCT_EMAIL_IMPORT& value) const
{
    CSyncLock lock(m_cs);
    if (auto it = m_map.find(key); it != m_map.end()) {
        value = it->second;
        return true;
    }
    for (const CAddressRun& run : m_runs) {
        if (run.Contains(key)) {
            value = STRUCT_EMAIL_IMPORT{key, {}, {}, {}};
            return true;
        }
    }
    return false;
}

void CPendingAddressMap::SetAt(const std::string& key, const STRUCT_EMAIL_IMPORT& value)
{
    CSyncLock lock(m_cs);
    if (!ContainsLocked(key))
        m_map.emplace(key, value);
}

void CPendingAddressMap::AddRun(CAddressRun&& run)
{
    CSyncLock lock(m_cs);
    if (!m_map.empty() || !m_runs.empty())
        run.Filter([this](std::string_view a) { return !ContainsLocked(a); });
    if (run.Empty())
        return;
    m_runs.push_back(std::move(run));
    // Keep sizes shrinking by half or more along the list: a lookup then
    // searches O(log n) runs, and each address is merged O(log n) times.
    while (m_runs.size() >= 2 && m_runs[m_runs.size() - 2].Size() <= 2 * m_runs.back().Size()) {
        CAddressRun merged = Merge(m_runs[m_runs.size() - 2], m_runs.back());
        m_runs.pop_back();
        m_runs.back() = std::move(merged);
    }
}

bool CPendingAddressMap::TakeFirst(std::string& key, STRUCT_EMAIL_IMPORT& value)
{
    CSyncLock lock(m_cs);
    CAddressRun* best = nullptr;
    for (CAddressRun& run : m_runs)
        if (!run.Empty() && (best == nullptr || run.At(0) < best->At(0)))
            best = &run;
    if (!m_map.empty() && (best == nullptr || std::string_view(m_map.begin()->first) < best->At(0))) {
        auto node = m_map.extract(m_map.begin());
        key = std::move(node.key());
        value = std::move(node.mapped());
        return true;
    }
    if (best == nullptr)
        return false;
    key.assign(best->At(0));
    value = STRUCT_EMAIL_IMPORT{key, {}, {}, {}};
    best->TakeFirst();
    if (best->Empty()) // a spent run gives its memory back
        m_runs.erase(m_runs.begin() + (best - m_runs.data()));
    return true;
}

bool CPendingAddressMap::TakeFirstKey(std::string& key)
{
    CSyncLock lock(m_cs);
    CAddressRun* best = nullptr;
    for (CAddressRun& run : m_runs)
        if (!run.Empty() && (best == nullptr || run.At(0) < best->At(0)))
            best = &run;
    if (!m_map.empty() && (best == nullptr || std::string_view(m_map.begin()->first) < best->At(0))) {
        key = m_map.begin()->first;
        m_map.erase(m_map.begin());
        return true;
    }
    if (best == nullptr)
        return false;
    key.assign(best->At(0));
    best->TakeFirst();
    if (best->Empty()) // a spent run gives its memory back
        m_runs.erase(m_runs.begin() + (best - m_runs.data()));
    return true;
}

void CPendingAddressMap::RemoveAll()
{
    std::map<std::string, STRUCT_EMAIL_IMPORT, std::less<>> map;
    std::vector<CAddressRun> runs;
    {
        CSyncLock lock(m_cs);
        map.swap(m_map);
        runs.swap(m_runs);
    }
}

std::size_t CPendingAddressMap::GetCount() const
{
    CSyncLock lock(m_cs);
    std::size_t count = m_map.size();
    for (const CAddressRun& run : m_runs)
        count += run.Size();
    return count;
}
