// A context menu's customised items read back from the registry
// ("ZUZContextMenuManager\ZUZPopupMenuBar-<id>": "Commands", "Styles",
// "Texts"). Bit 0 of the first byte stores a real customised menu first,
// so that records patch its values (at the offset their first byte gives;
// cut after the patch when bit 7 of the name byte is set) rather than
// replace them. A record's name byte picks the value (low two bits). What
// loads is the stored lists or the resource's items, within bounds, with
// known style bits only; it survives a save and a load unchanged.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"
#include "FuzzRegistryRecords.h"

#include "VizoContextMenuManager.h"
#include "VizoMenuHash.h"
#include "VizoPopupMenu.h"
#include "VizoToolbarButton.h"
#include "VizoToolkitStartUp.h"

#include "Registry.h"
#include "ResourceModule.h"
#include "Resources.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr UINT kMenuId = 321;
const wchar_t kRoot[] = L"SOFTWARE\\FuzzMaker";
const wchar_t kKey[] = L"SOFTWARE\\FuzzMaker\\Lumbr\\ZUZContextMenuManager\\ZUZPopupMenuBar-321";
const wchar_t* const kValueNames[] = {L"Commands", L"Styles", L"Texts", L"Other"};
constexpr UINT kKnownStyles = 0x0001u | TBBS_VIZO_CHECKED | TBBS_VIZO_DISABLED;

using Item = std::tuple<UINT, UINT, std::wstring>;

// "Edit": Cut, a separator, a checked and a disabled item.
void RegisterFuzzMenu()
{
    static std::vector<unsigned char> bytes = {0, 0, 0, 0};
    auto word = [](WORD w) {
        bytes.push_back(static_cast<unsigned char>(w));
        bytes.push_back(static_cast<unsigned char>(w >> 8));
    };
    auto text = [&](const wchar_t* s) {
        for (; *s; ++s)
            word(static_cast<WORD>(*s));
        word(0);
    };
    word(0x0010 | 0x0080);
    text(L"Edit");
    const struct {
        const wchar_t* text;
        WORD id, flags;
    } items[] = {{L"&Cut\tCtrl+X", 100, 0}, {L"", 0, 0}, {L"Checked", 101, 0x0008}, {L"Disabled", 102, 0x0081}};
    for (const auto& item : items) {
        word(item.flags);
        word(item.id);
        text(item.text);
    }
    bytes.push_back(0);
    static const LUMBR_RESOURCE_ENTRY entries[] = {
        {{4, nullptr}, {static_cast<std::uint16_t>(kMenuId), nullptr}, 0x0409, bytes.data(), bytes.size() - 1},
    };
    static const LUMBR_RESOURCE_MODULE_DATA module{"context_menu_fuzz", false, entries, std::size(entries)};
    PlatformRegisterResourceModule(&module);
}

std::vector<Item> Items(CVizoPopupMenuBar& bar)
{
    std::vector<Item> items;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CVizoToolbarButton* p = bar.GetButton(i);
        items.emplace_back(p->m_nID, p->m_nStyle, std::wstring(static_cast<LPCTSTR>(p->m_strText)));
    }
    return items;
}

// What the menu shows now: the stored items, or none when it shows the
// resource's.
std::vector<Item> Shown(HMENU hPopup)
{
    CVizoPopupMenuBar bar;
    if (!g_menuHash.LoadMenuBar(hPopup, &bar))
        return {};
    return Items(bar);
}

std::vector<BYTE> ValueBytes(LPCWSTR name, DWORD& kind)
{
    HKEY h = nullptr;
    std::vector<BYTE> bytes;
    kind = REG_NONE;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return bytes;
    DWORD cb = 0;
    if (RegQueryValueExW(h, name, nullptr, &kind, nullptr, &cb) == ERROR_SUCCESS) {
        bytes.resize(cb);
        if (RegQueryValueExW(h, name, nullptr, &kind, bytes.data(), &cb) != ERROR_SUCCESS)
            bytes.clear();
        bytes.resize(std::min<std::size_t>(bytes.size(), cb));
    }
    RegCloseKey(h);
    return bytes;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (size == 0 || !FuzzUsePrivateRegistry("contextmenu"))
        return 0;
    static CVizoContextMenuManager* pManager = [] {
        PlatformRegisterStandardControls();
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        RegisterFuzzMenu();
        auto* app = new CWinApp(L"Lumbr");
        app->SetRegistryKey(L"FuzzMaker");
        auto* manager = new CVizoContextMenuManager;
        FuzzCheck(manager->AddMenu(L"Edit", kMenuId) != FALSE);
        return manager;
    }();
    const HMENU hPopup = ::GetSubMenu(pManager->GetMenuById(kMenuId), 0);

    const FuzzRegistryTreeScope registryTree(kRoot);
    pManager->ResetState();
    if ((data[0] & 1) != 0) {
        // The user dropped "Cut": a real customised menu, saved.
        CVizoPopupMenuBar bar;
        FuzzCheck(bar.ImportFromMenu(hPopup) != FALSE);
        std::vector<CVizoToolbarButton*> rest;
        for (int i = 1; i < bar.GetCount(); ++i)
            rest.push_back(bar.GetButton(i)->CreateCopy());
        bar.RemoveAllButtons();
        for (CVizoToolbarButton* p : rest)
            bar.InsertButton(p);
        g_menuHash.SaveMenuBar(hPopup, &bar);
        FuzzCheck(pManager->SaveState(nullptr) != FALSE);
        pManager->ResetState();
    }
    FuzzForEachRegRecord(data, size, 1, [&](const FUZZ_REG_RECORD& r) {
        LPCWSTR name = kValueNames[r.name & 3];
        DWORD kind = REG_NONE;
        std::vector<BYTE> bytes = ValueBytes(name, kind);
        if ((data[0] & 1) == 0 || bytes.empty() || r.length == 0) {
            FuzzPutRegValue(kKey, name, r);
            return;
        }
        const std::size_t at = r.bytes[0] % (bytes.size() + 1);
        const std::size_t len = r.length - 1;
        if (bytes.size() < at + len)
            bytes.resize(at + len);
        std::copy(r.bytes + 1, r.bytes + r.length, bytes.begin() + static_cast<std::ptrdiff_t>(at));
        if ((r.name & 0x80) != 0)
            bytes.resize(at + len);
        FUZZ_REG_RECORD patched{r.name, kind, bytes.data(), bytes.size()};
        FuzzPutRegValue(kKey, name, patched);
    });

    FuzzCheck(pManager->LoadState(nullptr) != FALSE);
    const std::vector<Item> loaded = Shown(hPopup);
    FuzzCheck(loaded.size() <= 1024);
    for (const Item& item : loaded)
        FuzzCheck((std::get<1>(item) & ~kKnownStyles) == 0);

    // Saved and read back at the next start: the same items.
    FuzzCheck(pManager->SaveState(nullptr) != FALSE);
    pManager->ResetState();
    FuzzCheck(pManager->LoadState(nullptr) != FALSE);
    FuzzCheck(Shown(hPopup) == loaded);
    return 0;
}
