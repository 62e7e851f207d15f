// The 28 provider groups and the classification of a finished address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CLogic_Verify_Email;

// One classified address kept in its group.
struct STRUCT_GROUP_MEMBER {
    std::int32_t state = 0; // the worker's state when classified: 5
    std::string address;
    std::string hosts;      // the joined MX host list
};

// One provider group.
struct STRUCT_PROVIDER {
    std::int32_t id = 0;    // the group's fixed number, not its position
    std::int32_t count = 0; // addresses classified in the current session
    std::string name;
    std::vector<std::string> patterns;
    // Filled in snapshots; the live table keeps its members in the engine's
    // compact result store (one copy of each address, each host list once).
    std::vector<STRUCT_GROUP_MEMBER> members;
};

// One result of a sort session.
struct STRUCT_RESULT_ROW {
    std::string email;
    std::string url;    // always empty
    std::string mx;     // the host list
    std::string mxname; // the group's name
};

// Changed only under the lookup engine's lock. Other threads read it, and
// the result rows, through the snapshot functions below, which take that
// lock.
extern std::vector<STRUCT_PROVIDER> g_ProviderGroups;

// The host list stored for an address without MX hosts.
extern const char* const g_NoSmtpServerText;
// The status of an address whose domain got no usable answer in ten sends
// while the resolvers answered other questions.
extern const char* const g_DnsLookupFailedText;

enum : int { PROVIDER_GROUP_COUNT = 28, PROVIDER_GROUP_OTHERS = 27 };

// Appends the 28 groups in table order, counts 0 and no members.
void BuildProviderTable();

// Position of the first group, in table order, with a pattern inside the
// host list; "Others" when none matches or the list is empty.
int FindProviderGroup(std::string_view hosts);

// Records a worker's finished address in its group, the finished-group list
// and the result rows. Takes the engine lock itself.
void ClassifyAddress(CLogic_Verify_Email& worker);
// The same for an address finished without a worker of its own (it waited
// for its domain's lookup); hosts becomes the text stored.
void ClassifyResult(const std::string& address, std::string& hosts);
// The two halves of ClassifyResult, for a domain's many addresses: the group
// (and the text stored, in hosts) decided once per domain, then each address
// recorded. RecordResult takes the engine lock itself.
int ProviderGroupOf(std::string& hosts);
// The group alone, the text left as it is (an empty list is "Others").
int ProviderGroupOfText(std::string_view hosts);
void RecordResult(const std::string& address, const std::string& hosts, int index);
// Where a host list is kept in the results store, remembered by a caller
// that records the list many times; valid while the store is not cleared.
struct RESULT_TEXT {
    std::uint64_t store = 0;
    std::uint32_t id = 0;
};
struct RESULT_TO_RECORD {
    std::string_view address;
    std::string_view hosts;
    int group;
    RESULT_TEXT* text = nullptr; // optional
};
// RecordResult for many addresses at once, with one hold of the engine lock
// and of the finished-group list for the lot. Kept: the addresses' bytes are
// not copied; they stay put until AdoptResultAddresses hands them over.
void RecordResults(const std::vector<RESULT_TO_RECORD>& results, bool kept = false);
// The blocks holding the bytes of addresses recorded as kept: the results
// free them at their next clear. Takes no engine lock.
void AdoptResultAddresses(std::vector<std::unique_ptr<char[]>>&& blocks);

// Makes room for a session's results at once (engine lock held).
void ReserveSessionResults(std::size_t count);

// Consistent copies for the sorter window, taken under the engine lock.
std::vector<STRUCT_PROVIDER> SnapshotProviderGroups(bool withMembers);
std::vector<STRUCT_RESULT_ROW> SnapshotResultRows();
// Empties every group's members and the result rows (the sorter window does
// this before loading a new list).
void ClearSessionResults();
// Moves the result rows out, leaving none (the save consumes them).
std::vector<STRUCT_RESULT_ROW> TakeResultRows();
