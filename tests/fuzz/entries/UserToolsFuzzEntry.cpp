// The user tools' stored list ("Tools"): read as the workspace reads it.
// Whatever loads keeps the band's rules (ids inside, each once) and comes
// back equal after a save and a load; what fails leaves no tool behind.
#include "../FuzzEntry.h"

#include "VizoToolkitStartUp.h"
#include "VizoUserTool.h"
#include "VizoUserToolsManager.h"

#include "LumbrResources_toolkit.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// A class of the application's own: a stored list may name it.
class CFuzzAppTool : public CVizoUserTool {
    DECLARE_SERIAL(CFuzzAppTool)
};
IMPLEMENT_SERIAL(CFuzzAppTool, CVizoUserTool, VERSIONABLE_SCHEMA | 1)

bool SameTools(const CVizoUserToolsManager& a, const CVizoUserToolsManager& b)
{
    if (a.GetUserTools().size() != b.GetUserTools().size())
        return false;
    for (size_t i = 0; i < a.GetUserTools().size(); ++i) {
        const CVizoUserTool* p = a.GetUserTools()[i];
        const CVizoUserTool* q = b.GetUserTools()[i];
        if (p->GetRuntimeClass() != q->GetRuntimeClass() || p->m_strLabel != q->m_strLabel ||
            p->GetCommand() != q->GetCommand() || p->m_strArguments != q->m_strArguments ||
            p->m_strInitialDirectory != q->m_strInitialDirectory || p->m_uiCmdId != q->m_uiCmdId)
            return false;
    }
    return true;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    static const bool started = [] {
        LumbrResources_toolkit();
        VIZOToolkitStartUp();
        return true;
    }();
    (void)started;
    if (size == 0 || size > 0xFFFFFFFFu)
        return 0;
    CVizoUserToolsManager manager(32999, 33000, 33009);
    if (!manager.LoadFromBytes(data, static_cast<UINT>(size))) {
        if (!manager.GetUserTools().empty())
            std::abort();
        return 0;
    }
    if (!manager.CheckInvariants())
        std::abort();
    std::vector<BYTE> saved;
    if (!manager.SaveToBytes(saved))
        std::abort();
    CVizoUserToolsManager again(32999, 33000, 33009);
    if (!again.LoadFromBytes(saved.data(), static_cast<UINT>(saved.size())) || !SameTools(manager, again))
        std::abort();
    std::vector<BYTE> savedAgain;
    if (!again.SaveToBytes(savedAgain) || savedAgain != saved)
        std::abort();
    return 0;
}
