// The list of user tools and the band of command ids reserved for them.
// Declared so that callers compile; the toolbars make none
// (CVizoToolbarServices::CreateUserToolsManager answers null), so
// g_pUserToolsManager stays null and no command is a tool.
#pragma once

#include "Afx.h"
#include "String.h"
#include "VizoToolbarServices.h"

#include <vector>

class CVizoUserTool;

class CVizoUserToolsManager : public CObject, public IVizoUserToolsManager {
    DECLARE_DYNAMIC(CVizoUserToolsManager)
public:
    CVizoUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                          CRuntimeClass* pToolRTC = nullptr);
    // A private copy of the tools (editing pages); it never becomes the
    // process-wide manager.
    explicit CVizoUserToolsManager(const CVizoUserToolsManager& src);
    CVizoUserToolsManager& operator=(const CVizoUserToolsManager&) = delete;
    ~CVizoUserToolsManager() override;

    // The process-wide manager, or null.
    static CVizoUserToolsManager* Get();

    void CopyFrom(const CVizoUserToolsManager& src);
    // A new tool with the first free id of the band; null when full.
    CVizoUserTool* CreateNewTool();
    BOOL RemoveTool(CVizoUserTool* pTool);
    BOOL MoveToolUp(CVizoUserTool* pTool);
    BOOL MoveToolDown(CVizoUserTool* pTool);
    // The first tool with the command; null outside the band.
    CVizoUserTool* FindTool(UINT uiCmdId) const;
    BOOL IsUserToolCmd(UINT uiCmdId) const { return uiCmdId >= m_uiCmdFirst && uiCmdId <= m_uiCmdLast; }

    // IVizoUserToolsManager
    UINT GetToolsEntryCommand() override { return m_uiCmdToolsDummy; }
    BOOL LoadState(LPCTSTR lpszProfileName) override;
    BOOL SaveState(LPCTSTR lpszProfileName) override;
    BOOL InvokeTool(UINT uiCmd) override;

    const std::vector<CVizoUserTool*>& GetUserTools() const { return m_lstUserTools; }
    UINT GetFirstCommand() const { return m_uiCmdFirst; }
    UINT GetLastCommand() const { return m_uiCmdLast; }
    BOOL IsCopy() const { return m_bIsCopy; }

protected:
    CVizoUserTool* MakeTool() const;

    std::vector<CVizoUserTool*> m_lstUserTools;
    UINT m_uiCmdToolsDummy = 0;
    UINT m_uiCmdFirst = 0;
    UINT m_uiCmdLast = 0;
    CRuntimeClass* m_pToolRTC = nullptr;
    CString m_strFilter;
    CString m_strDefExt;
    UINT m_uiArgumentsMenuID = 0;
    UINT m_uiInitialDirMenuID = 0;
    BOOL m_bIsCopy = FALSE;
};
