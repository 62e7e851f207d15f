// The list of user tools and the band of command ids reserved for them.
// The toolbars make none (CVizoToolbarServices::CreateUserToolsManager
// answers null): the application makes the master with its band and sets
// g_pUserToolsManager; editing pages work on copies.
#pragma once

#include "Afx.h"
#include "String.h"
#include "VizoToolbarServices.h"

#include <vector>

class CVizoUserTool;

class CVizoUserToolsManager : public CObject, public IVizoUserToolsManager {
    DECLARE_DYNAMIC(CVizoUserToolsManager)
public:
    // The filter defaults to the toolkit's executable filter (string 16023).
    CVizoUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                          CRuntimeClass* pToolRTC = nullptr, UINT uArgMenuID = 0, UINT uInitDirMenuID = 0,
                          LPCTSTR lpszFilter = nullptr, LPCTSTR lpszDefExt = nullptr);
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
    // In the master, also takes the tool's buttons off every toolbar.
    BOOL RemoveTool(CVizoUserTool* pTool);
    BOOL MoveToolUp(CVizoUserTool* pTool);
    BOOL MoveToolDown(CVizoUserTool* pTool);
    // The first tool with the command; null outside the band.
    CVizoUserTool* FindTool(UINT uiCmdId) const;
    BOOL IsUserToolCmd(UINT uiCmdId) const { return uiCmdId >= m_uiCmdFirst && uiCmdId <= m_uiCmdLast; }

    // IVizoUserToolsManager. The value "Tools" below the profile path (or
    // "ZUZUserToolsManager" of the application when none): the tools'
    // archive. Loading keeps only tools of CVizoUserTool or a derived class
    // whose ids lie in the band, each id once; any other stored class fails
    // the whole load (empty list, FALSE).
    UINT GetToolsEntryCommand() override { return m_uiCmdToolsDummy; }
    BOOL LoadState(LPCTSTR lpszProfileName) override;
    BOOL SaveState(LPCTSTR lpszProfileName) override;
    BOOL InvokeTool(UINT uiCmd) override;
    BOOL IsUserToolCommand(UINT uiCmd) override { return IsUserToolCmd(uiCmd); }

    // The value's bytes, without the registry (fuzzing, tests).
    BOOL LoadFromBytes(const BYTE* pData, UINT nBytes);
    BOOL SaveToBytes(std::vector<BYTE>& bytes) const;
    // Ids unique and inside the band, at most one tool per id.
    BOOL CheckInvariants() const;

    const std::vector<CVizoUserTool*>& GetUserTools() const { return m_lstUserTools; }
    UINT GetFirstCommand() const { return m_uiCmdFirst; }
    UINT GetLastCommand() const { return m_uiCmdLast; }
    UINT GetToolsDummyCommand() const { return m_uiCmdToolsDummy; }
    CRuntimeClass* GetToolClass() const { return m_pToolRTC; }
    const CString& GetFilter() const { return m_strFilter; }
    const CString& GetDefExt() const { return m_strDefExt; }
    UINT GetArgumentsMenuID() const { return m_uiArgumentsMenuID; }
    UINT GetInitialDirMenuID() const { return m_uiInitialDirMenuID; }
    // Most tools the band allows (0 for an empty band).
    size_t GetMaxTools() const;
    BOOL IsCopy() const { return m_bIsCopy; }

protected:
    CVizoUserTool* MakeTool() const;
    void DeleteAllTools();
    // Takes the tools read, dropping those the band cannot hold.
    void AdoptLoaded(std::vector<CVizoUserTool*>&& tools);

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
