// The command-update object of a colour bar's command: it only records
// whether the handler enabled the command.
#pragma once

#include "CmdUI.h"

class CVizoColorCCmdUI : public CCmdUI {
public:
    CVizoColorCCmdUI() = default;
    void Enable(BOOL bOn = TRUE) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    BOOL m_bEnabled = TRUE;
};
