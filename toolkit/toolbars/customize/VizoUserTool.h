// One user tool: a program, document or link the user lists in the
// customise sheet and starts like a command. Only its data is here so far;
// starting it and its icons come with the user tools.
#pragma once

#include "Afx.h"
#include "String.h"

class CVizoUserTool : public CObject {
    DECLARE_SERIAL(CVizoUserTool)
public:
    CVizoUserTool() = default;
    ~CVizoUserTool() override = default;

    // Starts the tool; FALSE while tools cannot be started.
    virtual BOOL Invoke() { return FALSE; }
    virtual void CopyFrom(const CVizoUserTool& src);

    CString m_strLabel;
    CString m_strArguments;
    CString m_strInitialDirectory;
    UINT m_uiCmdId = 0;

protected:
    CString m_strCommand;
};
