// The command a double click runs in each kind of view. The application
// registers its views (name, id, icon); the user binds commands on the
// Mouse page; the workspace asks for the command and keeps the bindings.
#pragma once

#include "Afx.h"
#include "String.h"
#include "VizoToolbarServices.h"

#include <map>
#include <vector>

class CStringList;

class CVizoMouseManager : public CObject, public IVizoMouseManager {
    DECLARE_SERIAL(CVizoMouseManager)
public:
    // Becomes the process-wide mouse manager.
    CVizoMouseManager();
    ~CVizoMouseManager() override;
    CVizoMouseManager(const CVizoMouseManager&) = delete;
    CVizoMouseManager& operator=(const CVizoMouseManager&) = delete;

    // Registers a view; FALSE for an empty name or a name or id already
    // registered.
    BOOL AddView(int iViewId, LPCTSTR lpszViewName, UINT uiIconId = 0);
    void ListViewNames(CStringList& listOfNames) const;
    int FindViewId(LPCTSTR lpszViewName) const;
    UINT FindViewIcon(int iViewId) const;
    UINT FindViewCommand(int iViewId) const;
    // 0 removes the binding; any other value (-1 too) is stored.
    void SetViewCommand(int iViewId, UINT uiCmd);

    // Count, then view and command pairs (32-bit signed each). Loading
    // replaces the bindings only when the whole value reads (a count of 0
    // or less clears them); a later pair for a view replaces an earlier one.
    void Serialize(CArchive& ar) override;

    // IVizoMouseManager: the value "Mouse" below the profile path (or
    // "ZUZMouseManager" of the application when none).
    BOOL LoadState(LPCTSTR lpszProfileName) override;
    BOOL SaveState(LPCTSTR lpszProfileName) override;
    UINT GetDoubleClickCommand(UINT uiViewId) override { return FindViewCommand(static_cast<int>(uiViewId)); }

    // The value's bytes, without the registry (fuzzing, tests).
    BOOL LoadFromBytes(const BYTE* pData, UINT nBytes);
    BOOL SaveToBytes(std::vector<BYTE>& bytes);
    const std::map<int, UINT>& GetBindings() const { return m_mapViewCmds; }

protected:
    // Ordered maps, so stored bytes do not depend on hashing.
    std::map<CString, int> m_mapViews;
    std::map<int, UINT> m_mapViewCmds;
    std::map<int, UINT> m_mapViewIcons;
};
