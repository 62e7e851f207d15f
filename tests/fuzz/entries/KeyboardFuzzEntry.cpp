// The keyboard manager's stored accelerator tables read back
// (CVizoKeyboardManager::LoadState). The first byte sets up the run: bit 0
// a ribbon that hides odd commands, bit 1 a list of commands that may not
// have keys, bit 2 the frame's value tiled to the largest table that may be
// stored, bit 3 one entry more than that. The rest are values of the
// frame's key (name byte 0 mod 3), the document template's (1) and a value
// of another name (2). Bit 2 tiles only with bits 4 to 7 set as well: a
// table at the bound costs as much as a hundred ordinary inputs, and one
// input in 32 reaches it often enough. A table loads exactly as stored, with the commands
// that may not have keys set to 0, or not at all; what loaded survives a
// save and a load unchanged.
#include "../FuzzEntry.h"
#include "FuzzRegistryRecords.h"

#include "VizoKeyboardManager.h"
#include "VizoRibbonServices.h"
#include "VizoToolBar.h"

#include "AfxWin.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <tuple>
#include <vector>

namespace {

const wchar_t kProfile[] = L"SOFTWARE\\FuzzMaker\\Keys\\";
const wchar_t kFrameKey[] = L"SOFTWARE\\FuzzMaker\\Keys\\ZUZKeyboard-0";
const wchar_t kDocKey[] = L"SOFTWARE\\FuzzMaker\\Keys\\ZUZKeyboard-77";
constexpr UINT kDocTypeId = 77;
constexpr size_t kMaxEntries = CVizoKeyboardManager::kMaxStoredAccelerators;
const UINT kForbidden[] = {1, 0x4141, 0xFFFF};

using Table = std::vector<std::tuple<int, int, int>>;

class CFuzzModesRibbon : public IVizoRibbonBar {
public:
    DWORD GetModesMask() override { return 0x2; }
    BOOL IsCommandOutsideModes(UINT uiCmd, DWORD dwModes) override { return (uiCmd & 1) != 0 && (dwModes & 1) == 0; }
};

class CFuzzFrameServices : public CVizoFrameServices {
public:
    IVizoRibbonBar* GetRibbonBar(CWnd*) override { return m_pRibbon; }
    IVizoRibbonBar* m_pRibbon = nullptr;
};

Table Read(HACCEL hAccel)
{
    const int n = CopyAcceleratorTableW(hAccel, nullptr, 0);
    std::vector<ACCEL> entries(static_cast<size_t>(n > 0 ? n : 0));
    if (!entries.empty())
        CopyAcceleratorTableW(hAccel, entries.data(), n);
    Table table;
    table.reserve(entries.size());
    for (const ACCEL& a : entries)
        table.emplace_back(a.fVirt, a.key, a.cmd);
    return table;
}

HACCEL MakeStartTable(WORD key)
{
    ACCEL accel{FVIRTKEY | FCONTROL, key, 100};
    return CreateAcceleratorTableW(&accel, 1);
}

struct STORED {
    DWORD kind = REG_NONE;
    std::vector<BYTE> bytes;
};

// What a load must give for the value last stored: the table, or nothing.
std::optional<Table> Expected(const std::optional<STORED>& stored, bool bForbidden, bool bRibbon)
{
    if (!stored || stored->kind != REG_BINARY || stored->bytes.empty() || stored->bytes.size() % 6 != 0 ||
        stored->bytes.size() / 6 > kMaxEntries)
        return std::nullopt;
    Table table;
    table.reserve(stored->bytes.size() / 6);
    for (size_t i = 0; i < stored->bytes.size(); i += 6) {
        const BYTE* p = stored->bytes.data() + i;
        int cmd = p[4] | (p[5] << 8);
        if (bForbidden && std::find(std::begin(kForbidden), std::end(kForbidden), UINT(cmd)) != std::end(kForbidden))
            cmd = 0;
        if (bRibbon && (cmd & 1) != 0)
            cmd = 0;
        table.emplace_back(p[0], p[2] | (p[3] << 8), cmd);
    }
    return table;
}

// The value as the registry holds it now (a write the store refused
// leaves the one before).
std::optional<STORED> Stored(const wchar_t* key)
{
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return std::nullopt;
    STORED value;
    DWORD cb = 0;
    LONG r = RegQueryValueExW(h, L"Accelerators", nullptr, &value.kind, nullptr, &cb);
    value.bytes.resize(cb);
    if (r == ERROR_SUCCESS && cb != 0)
        r = RegQueryValueExW(h, L"Accelerators", nullptr, &value.kind, value.bytes.data(), &cb);
    RegCloseKey(h);
    if (r != ERROR_SUCCESS)
        return std::nullopt;
    value.bytes.resize(cb);
    return value;
}

// The loaded table, read once: checked here and kept for the comparison
// after a save and a load.
Table CheckLoad(HACCEL hBefore, const Table& before, HACCEL hAfter, const std::optional<Table>& expected)
{
    Table loaded = Read(hAfter);
    if (!expected) {
        FuzzCheck(hAfter == hBefore);
        FuzzCheck(loaded == before);
    } else {
        FuzzCheck(loaded == *expected);
    }
    return loaded;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || !FuzzUsePrivateRegistry("keyboard"))
        return 0;
    const FuzzRegistryTreeScope registryTree(L"SOFTWARE\\FuzzMaker");

    static CWinApp* pApp = [] {
        auto* app = new CWinApp;
        app->AddDocTemplate(new CMultiDocTemplate(kDocTypeId, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd),
                                                  RUNTIME_CLASS(CView)));
        new CVizoKeyboardManager;
        return app;
    }();
    POSITION pos = pApp->m_pDocManager->GetFirstDocTemplatePosition();
    auto* pTemplate = static_cast<CMultiDocTemplate*>(pApp->m_pDocManager->GetNextDocTemplate(pos));

    const bool bRibbon = (data[0] & 1) != 0;
    const bool bForbidden = (data[0] & 2) != 0;
    {
        // Both keys opened once: a record is a value write, not a key walk.
        HKEY hKeys[2] = {};
        RegCreateKeyExW(HKEY_CURRENT_USER, kFrameKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKeys[0], nullptr);
        RegCreateKeyExW(HKEY_CURRENT_USER, kDocKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKeys[1], nullptr);
        FuzzForEachRegRecord(data, size, 1, [&](const FUZZ_REG_RECORD& r) {
            const int which = r.name % 3;
            if (HKEY h = hKeys[which == 1 ? 1 : 0])
                RegSetValueExW(h, which == 2 ? L"Other" : L"Accelerators", 0, r.kind, r.bytes,
                               static_cast<DWORD>(r.length));
        });
        for (HKEY h : hKeys)
            if (h != nullptr)
                RegCloseKey(h);
    }
    std::optional<STORED> frameValue = Stored(kFrameKey);
    if ((data[0] & 0xF4) == 0xF4 && frameValue && !frameValue->bytes.empty()) {
        // The reader's bound, reached without a record of that size.
        std::vector<BYTE> tiled((kMaxEntries + ((data[0] & 8) != 0 ? 1 : 0)) * 6);
        for (size_t i = 0; i < tiled.size(); ++i)
            tiled[i] = frameValue->bytes[i % frameValue->bytes.size()];
        FuzzPutRegValue(kFrameKey, L"Accelerators", FUZZ_REG_RECORD{0, frameValue->kind, tiled.data(), tiled.size()});
        frameValue = Stored(kFrameKey);
    }
    const std::optional<STORED> docValue = Stored(kDocKey);

    CFuzzModesRibbon ribbon;
    CFuzzFrameServices services;
    services.m_pRibbon = bRibbon ? &ribbon : nullptr;
    CVizoNeighbourScope<CVizoFrameServices> scope(services);
    CList<UINT, UINT> forbidden;
    if (bForbidden) {
        for (UINT uiCmd : kForbidden)
            forbidden.AddTail(uiCmd);
    }
    CVizoToolBar::SetNonPermittedCommands(forbidden);

    // The frame is only a holder of its table here; it needs no window.
    CFrameWnd frame;
    frame.m_hAccelTable = MakeStartTable('F');
    pTemplate->m_hAccelTable = MakeStartTable('D');
    const HACCEL hFrameBefore = frame.m_hAccelTable;
    const HACCEL hDocBefore = pTemplate->m_hAccelTable;
    const Table frameBefore = Read(hFrameBefore);
    const Table docBefore = Read(hDocBefore);

    FuzzCheck(g_pKeyboardManager->LoadState(kProfile, &frame) != FALSE);
    const std::optional<Table> frameExpected = Expected(frameValue, bForbidden, bRibbon);
    const std::optional<Table> docExpected = Expected(docValue, bForbidden, bRibbon);
    const Table frameLoaded = CheckLoad(hFrameBefore, frameBefore, frame.m_hAccelTable, frameExpected);
    const Table docLoaded = CheckLoad(hDocBefore, docBefore, pTemplate->m_hAccelTable, docExpected);

    // Saved and read back, the loaded tables stay as they are.
    FuzzCheck(g_pKeyboardManager->SaveState(kProfile, &frame) != FALSE);
    FuzzCheck(g_pKeyboardManager->LoadState(kProfile, &frame) != FALSE);
    FuzzCheck(Read(frame.m_hAccelTable) == frameLoaded);
    FuzzCheck(Read(pTemplate->m_hAccelTable) == docLoaded);

    DestroyAcceleratorTable(frame.m_hAccelTable);
    frame.m_hAccelTable = nullptr;
    DestroyAcceleratorTable(pTemplate->m_hAccelTable);
    pTemplate->m_hAccelTable = nullptr;
    CVizoToolBar::SetNonPermittedCommands(CList<UINT, UINT>());
    CVizoKeyboardManager::CleanUp();
    return 0;
}
