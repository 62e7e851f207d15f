#include "ProviderGroups.h"

#include "EngineGlobals.h"
#include "LookupEngine.h"
#include "TextUtils.h"
#include "VerifyEmail.h"

std::vector<STRUCT_PROVIDER> g_ProviderGroups;
std::vector<STRUCT_RESULT_ROW> g_ResultRows;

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

} // namespace

void BuildProviderTable()
{
    CSyncLock lock(g_LookupEngine.GetLock());
    for (const PROVIDER_ROW& row : kProviderTable) {
        STRUCT_PROVIDER group;
        group.id = row.id;
        group.name = row.name;
        if (*row.patterns)
            Split(",", row.patterns, group.patterns);
        g_ProviderGroups.push_back(std::move(group));
    }
}

int FindProviderGroup(const std::string& hosts)
{
    if (hosts.empty())
        return PROVIDER_GROUP_OTHERS;
    const int groups = static_cast<int>(g_ProviderGroups.size());
    for (int i = 0; i < groups; ++i)
        for (const std::string& pattern : g_ProviderGroups[i].patterns)
            if (!pattern.empty() && hosts.find(pattern) != std::string::npos)
                return i;
    return PROVIDER_GROUP_OTHERS;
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
    if (hosts == g_DnsLookupFailedText || hosts == g_NoSmtpServerText)
        return PROVIDER_GROUP_OTHERS;
    CSyncLock lock(g_LookupEngine.GetLock());
    return FindProviderGroup(hosts);
}

void RecordResult(const std::string& address, const std::string& hosts, int index)
{
    CSyncLock lock(g_LookupEngine.GetLock());
    // Without the table (never built) there is nowhere to record the address.
    if (g_ProviderGroups.size() < PROVIDER_GROUP_COUNT || index < 0 || index >= PROVIDER_GROUP_COUNT)
        return;
    STRUCT_PROVIDER& group = g_ProviderGroups[index];
    group.count += 1;
    group.members.push_back({5, address, hosts});
    g_FinishedGroupIndexes.PushBack(index);
    g_ResultRows.push_back({address, std::string(), hosts, group.name});
}

std::vector<STRUCT_PROVIDER> SnapshotProviderGroups(bool withMembers)
{
    CSyncLock lock(g_LookupEngine.GetLock());
    if (withMembers)
        return g_ProviderGroups;
    std::vector<STRUCT_PROVIDER> copy;
    copy.reserve(g_ProviderGroups.size());
    for (const STRUCT_PROVIDER& group : g_ProviderGroups)
        copy.push_back({group.id, group.count, group.name, group.patterns, {}});
    return copy;
}

std::vector<STRUCT_RESULT_ROW> SnapshotResultRows()
{
    CSyncLock lock(g_LookupEngine.GetLock());
    return g_ResultRows;
}

void ClearSessionResults()
{
    CSyncLock lock(g_LookupEngine.GetLock());
    for (STRUCT_PROVIDER& group : g_ProviderGroups)
        group.members.clear();
    g_ResultRows.clear();
}

std::vector<STRUCT_RESULT_ROW> TakeResultRows()
{
    CSyncLock lock(g_LookupEngine.GetLock());
    std::vector<STRUCT_RESULT_ROW> rows;
    rows.swap(g_ResultRows);
    return rows;
}
