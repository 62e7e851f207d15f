// The command usage counts ("CommandsUsage", archived by the toolbar
// parameters) and the command manager's two menu values
// ("CommandsWithoutImages", "MenuUserImages") read back from the registry.
// The first byte: bit 0 stores real values first (records then patch them
// rather than replace them). Each record's name byte picks the value (low
// two bits). Whatever loads survives a save and a load unchanged; what
// fails to load leaves the objects as they were.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"
#include "FuzzRegistryRecords.h"

#include "VizoCmdUsageCount.h"
#include "VizoCommandManager.h"
#include "VizoRegistrySP.h"
#include "VizoToolkitStartUp.h"

#include "Archive.h"
#include "MemFile.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const wchar_t kUsageRoot[] = L"SOFTWARE\\FuzzUsage";
const wchar_t kUsageProfile[] = L"SOFTWARE\\FuzzUsage\\Workspace\\";
const wchar_t* const kUsageValues[] = {L"CommandsWithoutImages", L"MenuUserImages", L"CommandsUsage", L"Other"};

std::wstring UsageKey(int nValue)
{
    // The usage counts live with the toolbar parameters, the menu values
    // with the command manager.
    return std::wstring(kUsageProfile) + (nValue == 2 ? L"ZUZToolbarParameters" : L"ZUZCommandManager");
}

std::vector<BYTE> UsageArchiveOf(CObject& obj)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        obj.Serialize(ar);
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    std::free(p);
    return bytes;
}

void UsagePut(int nValue, const std::vector<BYTE>& bytes)
{
    FUZZ_REG_RECORD record{0, REG_BINARY, bytes.data(), bytes.size()};
    FuzzPutRegValue(UsageKey(nValue), kUsageValues[nValue], record);
}

// Real values: three commands without images, two menu user images, a few
// counted uses.
void UsageStoreReal()
{
    CVizoCommandManager manager;
    manager.SetMenuItemImageMode(100, FALSE);
    manager.SetMenuItemImageMode(101, FALSE);
    manager.SetMenuItemImageMode(0xE123, FALSE);
    manager.SetMenuItemImageMode(200, TRUE, 3);
    manager.SetMenuItemImageMode(201, TRUE, 7);
    FuzzCheck(manager.SaveMenuImageState(kUsageProfile) != FALSE);

    CCmdUsageCount counts;
    for (UINT uiCmd : {100u, 100u, 101u, 300u, 300u, 300u})
        counts.RecordUse(uiCmd);
    UsagePut(2, UsageArchiveOf(counts));
}

std::vector<BYTE> UsagePatched(int nValue, const FUZZ_REG_RECORD& r)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    std::vector<BYTE> bytes;
    if (reg.Open(UsageKey(nValue).c_str())) {
        BYTE* p = nullptr;
        UINT n = 0;
        if (reg.Read(kUsageValues[nValue], &p, &n) && p != nullptr)
            bytes.assign(p, p + n);
        delete[] p;
    }
    return FuzzPatchBytes(std::move(bytes), r);
}

using UsageMenuState = std::pair<std::vector<UINT>, std::map<UINT, int>>;

UsageMenuState UsageMenuOf(const CVizoCommandManager& manager, const std::vector<UINT>& probes)
{
    UsageMenuState state;
    const CList<UINT, UINT>& list = manager.GetCommandsWithoutImages();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        state.first.push_back(list.GetNext(pos));
    for (UINT uiCmd : probes)
        if (manager.GetMenuUserImage(uiCmd) != -1)
            state.second[uiCmd] = manager.GetMenuUserImage(uiCmd);
    return state;
}

std::vector<UINT> UsageProbes(const std::uint8_t* data, std::size_t size)
{
    // Every 32-bit value of the input may be a command id that loaded.
    std::vector<UINT> probes = {100, 101, 200, 201, 300, 0xE123};
    for (std::size_t i = 0; i + 4 <= size && probes.size() < 4096; ++i)
        probes.push_back(data[i] | (data[i + 1] << 8) | (data[i + 2] << 16) | (static_cast<UINT>(data[i + 3]) << 24));
    return probes;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (size == 0 || !FuzzUsePrivateRegistry("commandsusage"))
        return 0;
    static const bool started = [] {
        VIZOToolkitStartUp();
        return true;
    }();
    (void)started;
    const FuzzRegistryTreeScope registryTree(kUsageRoot);
    if ((data[0] & 1) != 0)
        UsageStoreReal();
    FuzzForEachRegRecord(data, size, 1, [&](const FUZZ_REG_RECORD& r) {
        const int nValue = r.name & 3;
        if ((r.name & 0x40) != 0 && nValue < 3) {
            UsagePut(nValue, UsagePatched(nValue, r));
            return;
        }
        FuzzPutRegValue(UsageKey(nValue), kUsageValues[nValue], r);
    });
    const std::vector<UINT> probes = UsageProbes(data, size);

    // The command manager: what loaded comes back the same.
    CVizoCommandManager manager;
    manager.SetMenuItemImageMode(7, TRUE, 1);
    if (manager.LoadMenuImageState(kUsageProfile)) {
        const UsageMenuState loaded = UsageMenuOf(manager, probes);
        FuzzCheck(manager.SaveMenuImageState(kUsageProfile) != FALSE);
        CVizoCommandManager again;
        FuzzCheck(again.LoadMenuImageState(kUsageProfile) != FALSE);
        FuzzCheck(UsageMenuOf(again, probes) == loaded);
    }

    // The usage counts: a failed read changes nothing.
    CCmdUsageCount counts;
    counts.RecordUse(42);
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(UsageKey(2).c_str()) || !reg.Read(L"CommandsUsage", counts)) {
        FuzzCheck(counts.GetTotal() == 1 && counts.GetCount(42) == 1);
        return 0;
    }
    for (UINT uiCmd : probes)
        (void)counts.IsFrequent(uiCmd);
    CCmdUsageCount again;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        counts.Serialize(ar);
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        again.Serialize(ar);
    }
    FuzzCheck(again.GetTotal() == counts.GetTotal());
    for (UINT uiCmd : probes)
        FuzzCheck(again.GetCount(uiCmd) == counts.GetCount(uiCmd));
    return 0;
}
