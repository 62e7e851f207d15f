/*
 * Keeps command IDs and their visible flags in two parallel vectors that are appended to, copied
 * and cleared together.
 */
#include "VizoRibbonQATDefaultState.h"

void CVizoRibbonQATDefaultState::AddCommand(UINT uiCmd, BOOL bIsVisible)
{
    m_arCommands.push_back(uiCmd);
    m_arVisibleState.push_back(bIsVisible);
}

void CVizoRibbonQATDefaultState::CopyFrom(const CVizoRibbonQATDefaultState& src)
{
    // Without this test a self copy would clear the source before reading it.
    if (&src == this)
        return;
    RemoveAll();
    for (size_t i = 0; i < src.m_arCommands.size() && i < src.m_arVisibleState.size(); ++i)
        AddCommand(src.m_arCommands[i], src.m_arVisibleState[i]);
}

void CVizoRibbonQATDefaultState::RemoveAll()
{
    m_arCommands.clear();
    m_arVisibleState.clear();
}
