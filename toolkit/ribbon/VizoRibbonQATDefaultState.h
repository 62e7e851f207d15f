// The commands the quick access toolbar offers in its customise menu, each
// with whether it starts on the toolbar.
#pragma once

#include "Afx.h"

#include <vector>

class CVizoRibbonQATDefaultState {
public:
    void AddCommand(UINT uiCmd, BOOL bIsVisible = TRUE);
    void CopyFrom(const CVizoRibbonQATDefaultState& src);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_arCommands.size()); }

    std::vector<UINT> m_arCommands;
    std::vector<int> m_arVisibleState;
};
