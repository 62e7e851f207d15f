// The ribbon bar's registry key ("ZUZRibbonBar-<id>") read back: the quick
// access toolbar's command list, its position, the minimised and auto-hide
// modes and the customisation text. The first byte: bit 0 stores a sound
// state first (three commands, minimised), so that records patch real
// bytes; each record's name byte picks the value (low three bits), bit 6
// patches the stored bytes at the offset the record's first byte gives,
// bit 7 cuts them after the patch.
//
// Whatever loads: the command list is bounded, and saved and loaded again
// it comes back the same, with the same position and modes.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"
#include "FuzzRegistryRecords.h"

#include "RibbonStateValues.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"
#include "VizoRibbonStateRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

const wchar_t* const kRibbonStateFuzzKey = L"Software\\Lumbr\\Fuzz\\ZUZRibbonBar-59398";
const wchar_t* const kRibbonStateFuzzKeyBack = L"Software\\Lumbr\\Fuzz\\ZUZRibbonBar-59399";
const wchar_t* const kRibbonStateFuzzValues[] = {L"QuickAccessToolbarOnTop", L"QuickAccessToolbarCommands",
                                                 L"IsMinimized", L"InAutoHide", L"CustomizationData"};

CVizoRibbonStateRecord RibbonStateFuzzLoad(const wchar_t* lpszKey)
{
    CVizoRibbonStateRecord record;
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (reg.Open(lpszKey))
        record.Read(reg);
    return record;
}

std::vector<BYTE> RibbonStateFuzzRaw(const wchar_t* lpszName)
{
    std::vector<BYTE> bytes;
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRibbonStateFuzzKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return bytes;
    DWORD dwType = 0;
    DWORD dwSize = 0;
    if (RegQueryValueExW(h, lpszName, nullptr, &dwType, nullptr, &dwSize) == ERROR_SUCCESS && dwSize <= 1u << 20) {
        bytes.resize(dwSize);
        RegQueryValueExW(h, lpszName, nullptr, &dwType, bytes.data(), &dwSize);
        bytes.resize(dwSize);
    }
    RegCloseKey(h);
    return bytes;
}

void RibbonStateFuzzClear(const wchar_t* lpszKey)
{
    RegDeleteKeyW(HKEY_CURRENT_USER, lpszKey);
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (!FuzzUsePrivateRegistry("ribbonstate") || size == 0)
        return 0;
    RibbonStateFuzzClear(kRibbonStateFuzzKey);
    RibbonStateFuzzClear(kRibbonStateFuzzKeyBack);

    if ((data[0] & 1) != 0) {
        CVizoRibbonStateRecord sound;
        sound.m_arQATCommands = {0xE123, 0, 0xE122};
        sound.m_dwMinimized = 1;
        sound.m_strCustomization = L"<VIZO_RIBBON_CUSTOMIZATION/>";
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        if (reg.CreateKey(kRibbonStateFuzzKey))
            sound.Write(reg, TRUE);
    }
    FuzzForEachRegRecord(data, size, 1, [](const FUZZ_REG_RECORD& r) {
        const wchar_t* lpszName = kRibbonStateFuzzValues[r.name % std::size(kRibbonStateFuzzValues)];
        if ((r.name & 0x40) != 0) {
            const std::vector<BYTE> bytes = FuzzPatchBytes(RibbonStateFuzzRaw(lpszName), r);
            const FUZZ_REG_RECORD patched{r.name, r.kind, bytes.data(), bytes.size()};
            FuzzPutRegValue(kRibbonStateFuzzKey, lpszName, patched);
        } else {
            FuzzPutRegValue(kRibbonStateFuzzKey, lpszName, r);
        }
    });

    const CVizoRibbonStateRecord first = RibbonStateFuzzLoad(kRibbonStateFuzzKey);
    FuzzCheck(first.m_arQATCommands.size() <= static_cast<size_t>(VIZO_RIBBON_MAX_QAT_COMMANDS));
    FuzzCheck(first.m_strCustomization.GetLength() <= static_cast<int>(CVizoRibbonStateRecord::kMaxCustomizationBytes));
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        FuzzCheck(reg.CreateKey(kRibbonStateFuzzKeyBack) != FALSE);
        FuzzCheck(first.Write(reg, TRUE) != FALSE);
    }
    const CVizoRibbonStateRecord second = RibbonStateFuzzLoad(kRibbonStateFuzzKeyBack);
    FuzzCheck(second.m_arQATCommands == first.m_arQATCommands);
    FuzzCheck(second.m_bQATOnTopFound && second.m_bQATOnTop == first.m_bQATOnTop);
    FuzzCheck(second.m_dwMinimized == (first.m_dwMinimized != 0 ? 1u : 0u));
    FuzzCheck(second.m_dwAutoHide == first.m_dwAutoHide);
    FuzzCheck(second.m_strCustomization == first.m_strCustomization);
    return 0;
}
