// The mouse manager's stored bindings ("Mouse"): a value that loads comes
// back equal after a save and a load; a value that fails leaves the
// bindings the manager had.
#include "../FuzzEntry.h"

#include "VizoMouseManager.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 0xFFFFFFFFu)
        return 0;
    CVizoMouseManager manager;
    manager.SetViewCommand(1, 2);
    const auto before = manager.GetBindings();
    if (!manager.LoadFromBytes(data, static_cast<UINT>(size))) {
        if (manager.GetBindings() != before)
            std::abort();
        return 0;
    }
    std::vector<BYTE> saved;
    if (!manager.SaveToBytes(saved))
        std::abort();
    CVizoMouseManager again;
    if (!again.LoadFromBytes(saved.data(), static_cast<UINT>(saved.size())) ||
        again.GetBindings() != manager.GetBindings())
        std::abort();
    std::vector<BYTE> savedAgain;
    if (!again.SaveToBytes(savedAgain) || savedAgain != saved)
        std::abort();
    return 0;
}
