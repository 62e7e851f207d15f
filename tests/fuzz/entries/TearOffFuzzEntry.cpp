// The frame's tear-off toolbars read back from the registry
// ("ControlBars-TearOff-<n>": "ID", "Name", "State"). The first byte sets
// up the run: bit 0 stores real toolbars first (so that "State" records
// patch a real archive rather than replace it), bits 1-2 how many. Each
// record's name byte picks the key (low two bits), the value (next two
// bits) and, for a patched archive, whether it ends after the patch
// (bit 7). What loads must be toolbars of the frame with sane ids, docked;
// what loaded survives a save and a load unchanged.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"
#include "FuzzFrameApp.h"
#include "FuzzRegistryRecords.h"

#include "VizoDockManager.h"
#include "VizoFrameWnd.h"
#include "VizoToolBar.h"

#include "Archive.h"
#include "MemFile.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

const wchar_t kRoot[] = L"SOFTWARE\\FuzzMaker";
const wchar_t kSection[] = L"SOFTWARE\\FuzzMaker\\Lumbr\\ZUZWorkspace\\";
const wchar_t* const kValueNames[] = {L"ID", L"Name", L"State", L"Other"};

using BarRecord = std::tuple<int, std::wstring, std::vector<UINT>>;

std::wstring TearOffKey(int n)
{
    return std::wstring(kSection) + L"ControlBars-TearOff-" + std::to_wstring(n);
}

std::vector<BYTE> ToolbarArchive(int nButtons)
{
    CVizoToolBar bar;
    for (int i = 0; i < nButtons; ++i)
        bar.InsertButton(i % 3 == 2 ? 0 : static_cast<UINT>(1000 + i));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<CObject*>(&bar);
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    std::free(p);
    return bytes;
}

void PutValue(const std::wstring& key, LPCWSTR name, DWORD kind, const std::vector<BYTE>& bytes)
{
    FUZZ_REG_RECORD record{0, kind, bytes.data(), bytes.size()};
    FuzzPutRegValue(key, name, record);
}

// A real toolbar saved under key n: id 0xE700 + n, name "Bar n".
void StoreRealToolbar(int n)
{
    const DWORD id = 0xE700u + static_cast<DWORD>(n);
    PutValue(TearOffKey(n), L"ID", REG_DWORD, std::vector<BYTE>(reinterpret_cast<const BYTE*>(&id),
                                                                 reinterpret_cast<const BYTE*>(&id) + 4));
    const std::wstring name = L"Bar " + std::to_wstring(n);
    std::vector<BYTE> text(reinterpret_cast<const BYTE*>(name.c_str()),
                           reinterpret_cast<const BYTE*>(name.c_str() + name.size() + 1));
    PutValue(TearOffKey(n), L"Name", REG_SZ, text);
    PutValue(TearOffKey(n), L"State", REG_BINARY, ToolbarArchive(2 + n));
}

// A real archive with the record's bytes written over it from the offset
// its first byte gives; cut after the patch when asked.
std::vector<BYTE> PatchedArchive(int n, const FUZZ_REG_RECORD& r)
{
    return FuzzPatchBytes(ToolbarArchive(2 + n), r);
}

std::vector<BarRecord> Bars(const std::vector<CVizoToolBar*>& bars, bool bVisibleOnly)
{
    std::vector<BarRecord> out;
    for (CVizoToolBar* pBar : bars) {
        if (bVisibleOnly && !pBar->IsWindowVisible())
            continue;
        CString strName;
        pBar->GetWindowText(strName);
        std::vector<UINT> commands;
        for (int i = 0; i < pBar->GetCount(); ++i)
            commands.push_back(pBar->GetButtonCommand(i));
        out.emplace_back(pBar->GetDlgCtrlID(), std::wstring(static_cast<LPCTSTR>(strName)), commands);
    }
    return out;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (size == 0 || !FuzzUsePrivateRegistry("tearoff"))
        return 0;
    static CWinApp* pApp = FuzzFrameApp();
    static CVizoFrameWnd* pFrame = [] {
        auto* p = new CVizoFrameWnd; // lives for the process
        FuzzCheck(p->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)) != FALSE);
        // As an application's frame: loaded toolbars dock at its edges.
        FuzzCheck(p->EnableDocking(CBRS_ALIGN_ANY) != FALSE);
        pApp->m_pMainWnd = p;
        return p;
    }();
    CVizoFrameImpl& impl = pFrame->GetFrameImpl();

    const FuzzRegistryTreeScope registryTree(kRoot);
    const bool bReal = (data[0] & 1) != 0;
    const int nReal = bReal ? 1 + ((data[0] >> 1) & 3) : 0;
    for (int n = 0; n < nReal; ++n)
        StoreRealToolbar(n);
    FuzzForEachRegRecord(data, size, 1, [&](const FUZZ_REG_RECORD& r) {
        const int n = r.name & 3;
        const int value = (r.name >> 2) & 3;
        if (value == 2 && n < nReal) {
            PutValue(TearOffKey(n), L"State", REG_BINARY, PatchedArchive(n, r));
            return;
        }
        FuzzPutRegValue(TearOffKey(n), kValueNames[value], r);
    });

    impl.LoadTearOffToolbars();
    const std::vector<CVizoToolBar*>& bars = impl.GetTearOffToolbars();
    FuzzCheck(bars.size() <= 4);
    for (CVizoToolBar* pBar : bars) {
        FuzzCheck(pBar->GetDlgCtrlID() > 0 && pBar->GetDlgCtrlID() <= 0xFFFF);
        // Docked toolbars sit on one of the frame's dock bars.
        FuzzCheck(pBar->GetParentFrame() == pFrame);
        FuzzCheck(pFrame->GetDockManager().FindBarByID(static_cast<UINT>(pBar->GetDlgCtrlID())) == pBar);
    }

    // Saved and loaded again: the same toolbars.
    const std::vector<BarRecord> saved = Bars(bars, true);
    impl.SaveTearOffToolbars(FALSE);
    impl.LoadTearOffToolbars();
    FuzzCheck(Bars(impl.GetTearOffToolbars(), false) == saved);
    return 0;
}
