// A rebar's band layout read back from the registry ("ZUZRebar-<id>":
// "RBI", "IDs", "Locked"). The rebar holds three bands around child
// windows 101-103. The first byte: bit 0 stores the real state of a
// reordered layout first (records then patch it rather than replace it).
// Each record's name byte picks the value (low two bits). Whatever loads,
// the rebar keeps its three bands around its three children; the layout
// then survives a save and a load unchanged.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"
#include "FuzzRegistryRecords.h"

#include "VizoFrameWnd.h"
#include "VizoReBar.h"
#include "VizoRegistrySP.h"
#include "VizoToolkitStartUp.h"

#include "WinApp.h"
#include "WindowSystem.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const wchar_t kReBarRoot[] = L"SOFTWARE\\FuzzReBar";
const wchar_t kReBarSection[] = L"SOFTWARE\\FuzzReBar\\Workspace\\";
const wchar_t* const kReBarValues[] = {L"RBI", L"IDs", L"Locked", L"Other"};
constexpr UINT kReBarChildIDs[] = {101, 102, 103};

using ReBarBand = std::tuple<UINT, UINT, UINT, UINT, UINT, UINT, UINT, LPARAM, UINT>;

std::vector<ReBarBand> ReBarBands(CVizoReBar& bar)
{
    std::vector<ReBarBand> bands;
    for (int i = 0; i < bar.GetBandCount(); ++i) {
        REBARBANDINFOW info{};
        info.fMask = VIZO_REBAR_STATE_MASK;
        FuzzCheck(bar.GetBandInfo(i, info) != FALSE);
        bands.emplace_back(static_cast<UINT>(::GetDlgCtrlID(info.hwndChild)), info.fStyle, info.cxMinChild,
                           info.cyMinChild, info.cx, info.wID, info.cxIdeal, info.lParam, info.cxHeader);
    }
    return bands;
}

std::vector<BYTE> ReBarPatched(const std::wstring& key, int nValue, const FUZZ_REG_RECORD& r)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    std::vector<BYTE> bytes;
    if (reg.Open(key.c_str())) {
        BYTE* p = nullptr;
        UINT n = 0;
        if (reg.Read(kReBarValues[nValue], &p, &n) && p != nullptr)
            bytes.assign(p, p + n);
        delete[] p;
    }
    return FuzzPatchBytes(std::move(bytes), r);
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (size == 0 || !FuzzUsePrivateRegistry("rebarstate"))
        return 0;
    static CVizoFrameWnd* pFrame = [] {
        PlatformRegisterStandardControls();
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        auto* app = new CWinApp(L"Lumbr");
        app->SetRegistryKey(L"FuzzMaker");
        auto* p = new CVizoFrameWnd; // lives for the process
        FuzzCheck(p->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)) != FALSE);
        app->m_pMainWnd = p;
        return p;
    }();

    // A fresh rebar each run: three bands in child-id order.
    CVizoReBar bar;
    FuzzCheck(bar.Create(pFrame) != FALSE);
    std::vector<CWnd*> children;
    for (UINT nID : kReBarChildIDs) {
        auto* pChild = new CWnd;
        FuzzCheck(pChild->Create(L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40 + nID % 10 * 10, 20),
                                 &bar, nID) != FALSE);
        children.push_back(pChild);
        FuzzCheck(bar.AddBar(pChild, nullptr, RBBS_GRIPPERALWAYS | (nID == 102 ? RBBS_FIXEDSIZE : 0)) != FALSE);
    }
    const std::wstring key = static_cast<LPCTSTR>(bar.GetBandStateKey(kReBarSection));

    const FuzzRegistryTreeScope registryTree(kReBarRoot);
    if ((data[0] & 1) != 0) {
        bar.MoveBand(2, 0);
        bar.Lock(TRUE);
        FuzzCheck(bar.SaveBandState(kReBarSection) != FALSE);
        bar.MoveBand(0, 2);
        bar.Lock(FALSE);
    }
    FuzzForEachRegRecord(data, size, 1, [&](const FUZZ_REG_RECORD& r) {
        const int nValue = r.name & 3;
        if ((r.name & 0x40) != 0 && nValue < 2) {
            const std::vector<BYTE> bytes = ReBarPatched(key, nValue, r);
            FUZZ_REG_RECORD patched{r.name, REG_BINARY, bytes.data(), bytes.size()};
            FuzzPutRegValue(key, kReBarValues[nValue], patched);
            return;
        }
        FuzzPutRegValue(key, kReBarValues[nValue], r);
    });

    bar.LoadBandState(kReBarSection);
    // Still three bands, each around one of the three children.
    std::vector<ReBarBand> loaded = ReBarBands(bar);
    FuzzCheck(loaded.size() == 3);
    std::vector<UINT> ids;
    for (const ReBarBand& band : loaded)
        ids.push_back(std::get<0>(band));
    std::sort(ids.begin(), ids.end());
    FuzzCheck(ids == std::vector<UINT>(std::begin(kReBarChildIDs), std::end(kReBarChildIDs)));
    for (CWnd* pChild : children)
        FuzzCheck(::GetParent(pChild->GetSafeHwnd()) == bar.GetSafeHwnd());

    // Saved and loaded again: the same layout.
    const BOOL bLocked = bar.IsLocked();
    FuzzCheck(bar.SaveBandState(kReBarSection) != FALSE);
    bar.LoadBandState(kReBarSection);
    FuzzCheck(ReBarBands(bar) == loaded);
    FuzzCheck(bar.IsLocked() == bLocked);

    bar.DestroyWindow();
    for (CWnd* pChild : children) {
        pChild->DestroyWindow();
        delete pChild;
    }
    return 0;
}
