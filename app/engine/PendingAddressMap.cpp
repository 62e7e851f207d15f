#include "PendingAddressMap.h"

#include <utility>
#include <vector>

bool CAddressRun::Contains(std::string_view address) const
{
    // Binary search over bytes: [lo, hi) always holds whole addresses, and
    // the one around the middle byte is found from its end marks.
    const char* const bytes = m_bytes.Data();
    std::size_t lo = m_first, hi = m_bytes.Size();
    while (lo < hi) {
        std::size_t begin = lo + (hi - lo) / 2;
        while (begin > lo && bytes[begin - 1] != '\0')
            --begin;
        const std::string_view a = At(begin);
        const int c = a.compare(address);
        if (c == 0)
            return true;
        if (c < 0)
            lo = begin + a.size() + 1;
        else
            hi = begin;
    }
    return false;
}

template <typename Keep>
void CAddressRun::Filter(Keep keep)
{
    // Taken addresses go first; kept ones move down in order, so the run
    // stays sorted and no second buffer is needed.
    char* const bytes = m_bytes.Data();
    std::size_t out = 0, count = 0;
    for (std::size_t at = m_first; at < m_bytes.Size();) {
        const std::string_view a = At(at);
        const std::size_t next = at + a.size() + 1;
        if (keep(a)) {
            std::char_traits<char>::move(bytes + out, a.data(), a.size() + 1); // never forward
            out += a.size() + 1;
            ++count;
        }
        at = next;
    }
    m_bytes.SetSize(out);
    m_first = 0;
    m_count = count;
}

namespace {

// Merges two sorted runs of distinct addresses (no address is in both).
CAddressRun Merge(const CAddressRun& a, const CAddressRun& b)
{
    CAddressRun out;
    out.Reserve(0, (a.EndOffset() - a.FirstOffset()) + (b.EndOffset() - b.FirstOffset()));
    std::size_t i = a.FirstOffset(), j = b.FirstOffset();
    std::string_view x = i < a.EndOffset() ? a.At(i) : std::string_view();
    std::string_view y = j < b.EndOffset() ? b.At(j) : std::string_view();
    while (i < a.EndOffset() || j < b.EndOffset()) {
        if (j == b.EndOffset() || (i < a.EndOffset() && x < y)) {
            out.Append(x);
            i += x.size() + 1;
            if (i < a.EndOffset())
                x = a.At(i);
        } else {
            out.Append(y);
            j += y.size() + 1;
            if (j < b.EndOffset())
                y = b.At(j);
        }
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
    if (!m_map.empty() || !m_runs.empty()) {
        // The run's addresses come to the filter in order, so a run that is
        // not much larger than it is walked beside it once (a search per
        // address costs a cache miss per step); a far larger one is searched.
        struct Cursor {
            const CAddressRun* run;
            std::size_t at;
            bool walk;
        };
        std::vector<Cursor> cursors;
        for (const CAddressRun& existing : m_runs)
            cursors.push_back({&existing, existing.FirstOffset(), existing.Size() <= 32 * run.Size()});
        run.Filter([this, &cursors](std::string_view a) {
            if (!m_map.empty() && m_map.find(a) != m_map.end())
                return false;
            for (Cursor& c : cursors) {
                if (!c.walk) {
                    if (c.run->Contains(a))
                        return false;
                    continue;
                }
                const std::size_t end = c.run->EndOffset();
                while (c.at < end) {
                    const std::string_view b = c.run->At(c.at);
                    const int order = b.compare(a);
                    if (order == 0)
                        return false;
                    if (order > 0)
                        break;
                    c.at += b.size() + 1;
                }
            }
            return true;
        });
    }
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
        if (!run.Empty() && (best == nullptr || run.First() < best->First()))
            best = &run;
    if (!m_map.empty() && (best == nullptr || std::string_view(m_map.begin()->first) < best->First())) {
        auto node = m_map.extract(m_map.begin());
        key = std::move(node.key());
        value = std::move(node.mapped());
        return true;
    }
    if (best == nullptr)
        return false;
    key.assign(best->First());
    value = STRUCT_EMAIL_IMPORT{key, {}, {}, {}};
    best->TakeFirst();
    if (best->Empty()) // a spent run gives its memory back
        m_runs.erase(m_runs.begin() + (best - m_runs.data()));
    return true;
}

bool CPendingAddressMap::TakeFirstKey(std::string& key)
{
    CSyncLock lock(m_cs);
    return TakeFirstKeyLocked(key);
}

std::size_t CPendingAddressMap::TakeFirstKeys(std::size_t max, const std::function<void(std::string_view)>& take)
{
    CSyncLock lock(m_cs);
    std::size_t n = 0;
    // The common case, one run and nothing set one by one: its addresses in
    // order, each measured once.
    if (m_map.empty() && m_runs.size() == 1) {
        CAddressRun& run = m_runs.front();
        for (; n < max && !run.Empty(); ++n) {
            const std::string_view address = run.First();
            take(address);
            run.TakeFirst(address.size());
        }
        if (run.Empty()) // a spent run gives its memory back
            m_runs.clear();
        return n;
    }
    for (; n < max; ++n) {
        CAddressRun* best = nullptr;
        for (CAddressRun& run : m_runs)
            if (!run.Empty() && (best == nullptr || run.First() < best->First()))
                best = &run;
        if (!m_map.empty() && (best == nullptr || std::string_view(m_map.begin()->first) < best->First())) {
            take(m_map.begin()->first);
            m_map.erase(m_map.begin());
            continue;
        }
        if (best == nullptr)
            break;
        take(best->First());
        best->TakeFirst();
        if (best->Empty()) // a spent run gives its memory back
            m_runs.erase(m_runs.begin() + (best - m_runs.data()));
    }
    return n;
}

bool CPendingAddressMap::TakeFirstKeyLocked(std::string& key)
{
    CAddressRun* best = nullptr;
    for (CAddressRun& run : m_runs)
        if (!run.Empty() && (best == nullptr || run.First() < best->First()))
            best = &run;
    if (!m_map.empty() && (best == nullptr || std::string_view(m_map.begin()->first) < best->First())) {
        key = m_map.begin()->first;
        m_map.erase(m_map.begin());
        return true;
    }
    if (best == nullptr)
        return false;
    key.assign(best->First());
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

void CPendingAddressMap::TakeAllFrom(CPendingAddressMap& other)
{
    if (&other == this)
        return;
    std::map<std::string, STRUCT_EMAIL_IMPORT, std::less<>> map;
    std::vector<CAddressRun> runs;
    {
        CSyncLock lock(other.m_cs);
        map.swap(other.m_map);
        runs.swap(other.m_runs);
    }
    {
        CSyncLock lock(m_cs);
        if (m_map.empty() && m_runs.empty()) { // the usual case: a fresh session
            m_map.swap(map);
            m_runs.swap(runs);
            return;
        }
    }
    for (CAddressRun& run : runs)
        AddRun(std::move(run));
    for (auto& [key, value] : map)
        SetAt(key, value);
}

std::size_t CPendingAddressMap::GetCount() const
{
    CSyncLock lock(m_cs);
    std::size_t count = m_map.size();
    for (const CAddressRun& run : m_runs)
        count += run.Size();
    return count;
}
