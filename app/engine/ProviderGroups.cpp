#include "ProviderGroups.h"

#include "EngineGlobals.h"
#include "LookupEngine.h"
#include "TextUtils.h"
#include "BigBlockAllocator.h"
#include "VerifyEmail.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

std::vector<STRUCT_PROVIDER> g_ProviderGroups;

const char* const g_NoSmtpServerText = "smtp server is not exist";
const char* const g_DnsLookupFailedText = "DNS lookup failed";

namespace {

struct PROVIDER_ROW {
    std::int32_t id;
    const char* name;
    const char* patterns;
};

// Table order decides classification: the first group with a pattern found
// wins. Domain patterns carry a leading dot so that they match whole labels.
const PROVIDER_ROW kProviderTable[PROVIDER_GROUP_COUNT] = {
    {1, "Gmail", "gmail,google"},
    {2, "Yahoo", "yahoo"},
    {3, "Hotmail", "hotmail"},
    {4, "Outlook", ""},
    {7, "RackSpace", "rackspace,.mlsrvr.com,.emailsrvr.com"},
    {5, "Office365", "outlook,office365"},
    {26, "iCloud", "icloud"},
    {18, "Comcast", "comcast"},
    {19, "Coremail", "coremail"},
    {28, "Mail", ".mail.com"},
    {16, "Mail.RU", ".mail.ru"},
    {6, "Godaddy", "godaddy,secureserver"},
    {17, "Earthlink", "earthlink"},
    {8, "QQ", "qq"},
    {9, "NetEase", ""},
    {11, "163", "163,netease"},
    {10, "263", "263"},
    {12, "AliYun", "aliyun"},
    {27, "Anazana", "anazana"},
    {13, "NameCheap", "namecheap"},
    {14, "GMX", "gmx"},
    {15, "NetworkSolutions", "networksolutions"},
    {20, "Mimecast", "mimecast"},
    {21, "1and1", "1and1"},
    {22, "Hinet", "hinet"},
    {23, "Synaq", "synaq"},
    {24, "Zmail", "zmail"},
    {25, "Others", ""},
};

// Every address finished since the last clear, once: a group member, and a
// result row until the rows are taken. A long session writes its results
// under the engine's lock, where fresh memory is dear; so an address costs
// one small record and, unless its bytes are handed over with it, a copy of
// them; each host list is kept once.
class CSessionResults {
public:
    void Reserve(std::size_t count) { m_records.reserve(m_records.size() + count); }

    void Add(std::string_view address, const std::string& hosts, int group) { Add(address, Intern(hosts), group); }

    // The same with the host list's id (TextId) found before.
    void Add(std::string_view address, std::uint32_t hosts, int group)
    {
        if (m_blocks.empty() || m_used + address.size() > m_blocks.back().size) {
            const std::size_t size = std::max(kBlockBytes, address.size());
            m_blocks.push_back({CBigBlockAllocator<char>().allocate(size), size});
            m_used = 0;
        }
        char* const at = m_blocks.back().data + m_used;
        std::copy(address.begin(), address.end(), at);
        m_used += address.size();
        AddKept(std::string_view(at, address.size()), hosts, group);
    }
    // The same for an address whose bytes stay where they are until
    // AdoptBytes hands them over (or a Clear drops the record).
    void AddKept(std::string_view address, std::uint32_t hosts, int group)
    {
        m_records.push_back(
            {address.data(), static_cast<std::uint32_t>(address.size()), hosts, static_cast<std::uint32_t>(group)});
    }
    // Blocks holding the bytes of kept addresses, freed by the next Clear.
    // Called without the engine lock (the engine clears its session under
    // its inner locks), so it has a lock of its own.
    void AdoptBytes(std::vector<std::unique_ptr<char[]>>&& blocks)
    {
        std::lock_guard<std::mutex> g(m_adoptedLock);
        for (auto& block : blocks)
            m_adopted.push_back(std::move(block));
        blocks.clear();
    }

    std::vector<STRUCT_RESULT_ROW> Rows(bool take)
    {
        std::vector<STRUCT_RESULT_ROW> rows;
        rows.reserve(m_records.size() - m_firstRow);
        for (std::size_t i = m_firstRow; i < m_records.size(); ++i) {
            const RECORD& r = m_records[i];
            rows.push_back({std::string(Address(r)), std::string(), m_texts[r.hosts], GroupName(r.group)});
        }
        if (take)
            m_firstRow = m_records.size();
        return rows;
    }

    void FillMembers(std::vector<STRUCT_PROVIDER>& groups) const
    {
        for (const RECORD& r : m_records)
            if (r.group < groups.size())
                groups[r.group].members.push_back({5, std::string(Address(r)), m_texts[r.hosts]});
    }

    // The id of a host list, from the caller's note of it when the store
    // has not been cleared since.
    std::uint32_t TextId(std::string_view hosts, RESULT_TEXT* note)
    {
        if (note && note->store == m_generation)
            return note->id;
        const std::uint32_t id = Intern(hosts);
        if (note)
            *note = {m_generation, id};
        return id;
    }

    void Clear()
    {
        ++m_generation;
        for (const BLOCK& b : m_blocks)
            CBigBlockAllocator<char>().deallocate(b.data, b.size);
        m_blocks.clear();
        m_used = 0;
        decltype(m_records)().swap(m_records);
        m_firstRow = 0;
        m_textSlots.assign(kFirstTextSlots, 0);
        m_textMask = kFirstTextSlots - 1;
        m_texts.clear();
        std::vector<std::unique_ptr<char[]>> adopted;
        {
            std::lock_guard<std::mutex> g(m_adoptedLock);
            adopted.swap(m_adopted);
        }
    }

    ~CSessionResults() { Clear(); }

private:
    // Blocks this large come straight from the system on huge pages.
    static constexpr std::size_t kBlockBytes = CBigBlockAllocator<char>::kBigBytes;
    struct BLOCK {
        char* data;
        std::size_t size;
    };
    struct RECORD {
        const char* address;
        std::uint32_t length;
        std::uint32_t hosts; // index into m_texts
        std::uint32_t group;
    };

    std::uint32_t Intern(std::string_view text)
    {
        // A domain's addresses usually finish one after another.
        if (!m_texts.empty() && m_texts[m_lastText] == text)
            return m_lastText;
        // The list is copied once, into m_texts; the index is an open-addressing
        // table of (hash, id + 1), so a new list costs no node of its own.
        const std::size_t hash = std::hash<std::string_view>()(text);
        const std::uint64_t tag = hash & 0xFFFFFFFFu;
        std::size_t i = hash & m_textMask;
        for (;; i = (i + 1) & m_textMask) {
            const std::uint64_t slot = m_textSlots[i];
            if (slot == 0)
                break;
            if ((slot >> 32) == tag && m_texts[(slot & 0xFFFFFFFFu) - 1] == text)
                return m_lastText = static_cast<std::uint32_t>((slot & 0xFFFFFFFFu) - 1);
        }
        const auto id = static_cast<std::uint32_t>(m_texts.size());
        m_texts.emplace_back(text);
        m_textSlots[i] = (tag << 32) | (id + 1u);
        if (2 * m_texts.size() > m_textSlots.size())
            GrowTextIndex();
        return m_lastText = id;
    }
    void GrowTextIndex()
    {
        m_textSlots.assign(m_textSlots.size() * 2, 0);
        m_textMask = m_textSlots.size() - 1;
        for (std::size_t n = 0; n < m_texts.size(); ++n) {
            const std::size_t hash = std::hash<std::string_view>()(m_texts[n]);
            std::size_t i = hash & m_textMask;
            while (m_textSlots[i] != 0)
                i = (i + 1) & m_textMask;
            m_textSlots[i] = ((hash & 0xFFFFFFFFu) << 32) | (n + 1);
        }
    }
    std::string_view Address(const RECORD& r) const
    {
        return std::string_view(r.address, r.length);
    }
    static std::string GroupName(std::uint32_t group)
    {
        return group < g_ProviderGroups.size() ? g_ProviderGroups[group].name : std::string();
    }

    std::vector<BLOCK> m_blocks;
    std::size_t m_used = 0; // bytes used in the last block
    std::vector<RECORD, CBigBlockAllocator<RECORD>> m_records;
    std::size_t m_firstRow = 0; // records before it were taken as rows
    std::vector<std::string> m_texts;
    static constexpr std::size_t kFirstTextSlots = 1024;
    std::vector<std::uint64_t> m_textSlots = std::vector<std::uint64_t>(kFirstTextSlots, 0);
    std::size_t m_textMask = kFirstTextSlots - 1;
    std::mutex m_adoptedLock;
    std::vector<std::unique_ptr<char[]>> m_adopted;
    std::uint32_t m_lastText = 0;
    std::uint64_t m_generation = 1; // raised by every Clear
};

CSessionResults g_sessionResults;
// Raised whenever the group table is built.
std::uint64_t g_tableGeneration = 1;

CSessionResults& SessionResults()
{
    return g_sessionResults;
}

} // namespace

void BuildProviderTable()
{
    CSyncLock lock(g_LookupEngine.GetLock());
    // A second start in one process builds the same table, not a longer one.
    g_ProviderGroups.clear();
    ++g_tableGeneration;
    for (const PROVIDER_ROW& row : kProviderTable) {
        STRUCT_PROVIDER group;
        group.id = row.id;
        group.name = row.name;
        if (*row.patterns)
            Split(",", row.patterns, group.patterns);
        g_ProviderGroups.push_back(std::move(group));
    }
}

namespace {

// The groups' patterns by their first byte, so that a host list is read
// once, not once per pattern (a session classifies tens of thousands of
// lists under the engine lock). Rebuilt whenever the table is built.
struct PATTERN_INDEX {
    std::uint64_t built = 0; // the table's generation it was built from
    std::vector<std::pair<std::string, int>> patterns;
    std::array<std::vector<std::uint16_t>, 256> byFirst;
};
PATTERN_INDEX g_patternIndex;

const PATTERN_INDEX& PatternIndex()
{
    PATTERN_INDEX& index = g_patternIndex;
    if (index.built == g_tableGeneration)
        return index;
    index.patterns.clear();
    for (auto& list : index.byFirst)
        list.clear();
    for (std::size_t g = 0; g < g_ProviderGroups.size(); ++g)
        for (const std::string& pattern : g_ProviderGroups[g].patterns)
            if (!pattern.empty()) {
                index.byFirst[static_cast<unsigned char>(pattern[0])].push_back(
                    static_cast<std::uint16_t>(index.patterns.size()));
                index.patterns.emplace_back(pattern, static_cast<int>(g));
            }
    index.built = g_tableGeneration;
    return index;
}

} // namespace

int FindProviderGroup(std::string_view hosts)
{
    if (hosts.empty())
        return PROVIDER_GROUP_OTHERS;
    CSyncLock lock(g_LookupEngine.GetLock());
    // The first group in table order with a pattern anywhere in the list.
    const PATTERN_INDEX& index = PatternIndex();
    int best = static_cast<int>(g_ProviderGroups.size());
    const std::string_view text = hosts;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t left = text.size() - at;
        for (const std::uint16_t p : index.byFirst[static_cast<unsigned char>(text[at])]) {
            const auto& [pattern, group] = index.patterns[p];
            // The second byte first: most candidates fail there, without a call.
            if (group < best && pattern.size() <= left && (pattern.size() < 2 || text[at + 1] == pattern[1]) &&
                std::memcmp(text.data() + at, pattern.data(), pattern.size()) == 0)
                best = group;
        }
    }
    return best < static_cast<int>(g_ProviderGroups.size()) ? best : PROVIDER_GROUP_OTHERS;
}

void ClassifyAddress(CLogic_Verify_Email& worker)
{
    ClassifyResult(worker.m_strAddress, worker.m_strHosts);
}

void ClassifyResult(const std::string& address, std::string& hosts)
{
    RecordResult(address, hosts, ProviderGroupOf(hosts));
}

int ProviderGroupOf(std::string& hosts)
{
    if (hosts.empty()) {
        hosts = g_NoSmtpServerText;
        return PROVIDER_GROUP_OTHERS;
    }
    return ProviderGroupOfText(hosts);
}

int ProviderGroupOfText(std::string_view hosts)
{
    if (hosts.empty() || hosts == g_DnsLookupFailedText || hosts == g_NoSmtpServerText)
        return PROVIDER_GROUP_OTHERS;
    return FindProviderGroup(hosts); // takes the engine lock itself
}

void RecordResult(const std::string& address, const std::string& hosts, int index)
{
    CSyncLock lock(g_LookupEngine.GetLock());
    // Without the table (never built) there is nowhere to record the address.
    if (g_ProviderGroups.size() < PROVIDER_GROUP_COUNT || index < 0 || index >= PROVIDER_GROUP_COUNT)
        return;
    STRUCT_PROVIDER& group = g_ProviderGroups[index];
    group.count += 1;
    SessionResults().Add(address, hosts, index);
    g_FinishedGroupIndexes.PushBack(index);
}

void RecordResults(const std::vector<RESULT_TO_RECORD>& results, bool kept)
{
    CSyncLock lock(g_LookupEngine.GetLock());
    if (g_ProviderGroups.size() < PROVIDER_GROUP_COUNT)
        return;
    std::vector<std::int32_t> indexes;
    indexes.reserve(results.size());
    for (const RESULT_TO_RECORD& r : results) {
        if (r.group < 0 || r.group >= PROVIDER_GROUP_COUNT)
            continue;
        g_ProviderGroups[static_cast<std::size_t>(r.group)].count += 1;
        const std::uint32_t hosts = SessionResults().TextId(r.hosts, r.text);
        if (kept)
            SessionResults().AddKept(r.address, hosts, r.group);
        else
            SessionResults().Add(r.address, hosts, r.group);
        indexes.push_back(r.group);
    }
    g_FinishedGroupIndexes.PushBackMany(indexes.data(), indexes.size());
}

void AdoptResultAddresses(std::vector<std::unique_ptr<char[]>>&& blocks)
{
    SessionResults().AdoptBytes(std::move(blocks));
}

void ReserveSessionResults(std::size_t count)
{
    CSyncLock lock(g_LookupEngine.GetLock());
    SessionResults().Reserve(count);
}

std::vector<STRUCT_PROVIDER> SnapshotProviderGroups(bool withMembers)
{
    CSyncLock lock(g_LookupEngine.GetLock());
    if (withMembers) {
        std::vector<STRUCT_PROVIDER> copy = g_ProviderGroups;
        SessionResults().FillMembers(copy);
        return copy;
    }
    std::vector<STRUCT_PROVIDER> copy;
    copy.reserve(g_ProviderGroups.size());
    for (const STRUCT_PROVIDER& group : g_ProviderGroups)
        copy.push_back({group.id, group.count, group.name, group.patterns, {}});
    return copy;
}

std::vector<STRUCT_RESULT_ROW> SnapshotResultRows()
{
    CSyncLock lock(g_LookupEngine.GetLock());
    return SessionResults().Rows(false);
}

void ClearSessionResults()
{
    CSyncLock lock(g_LookupEngine.GetLock());
    for (STRUCT_PROVIDER& group : g_ProviderGroups)
        group.members.clear();
    SessionResults().Clear();
}

std::vector<STRUCT_RESULT_ROW> TakeResultRows()
{
    CSyncLock lock(g_LookupEngine.GetLock());
    return SessionResults().Rows(true);
}
