// How often each command was chosen from a toolbar or a menu. Menus with
// recently used items only ask it whether a command is used often enough
// to stay visible. One object for the process, archived by the toolbar
// parameters as "CommandsUsage": the total, then the counts map.
#pragma once

#include "Afx.h"
#include "Map.h"

class CCmdUsageCount : public CObject {
    DECLARE_SERIAL(CCmdUsageCount)
public:
    CCmdUsageCount();
    ~CCmdUsageCount() override;

    // The one object of the process, shared by every toolbar and menu.
    static CCmdUsageCount& Instance();

    // One use of the command. Nothing is counted while customising, for 0,
    // 0xFFFFFFFF, a basic command or a command the framework reserves.
    void RecordUse(UINT uiCmd);
    void Clear();
    // The total has reached the minimum (0 by default: always).
    BOOL HasMinimumUses() const;
    // count * 100 / total (64-bit, truncated) is above the percentage.
    BOOL IsFrequent(UINT uiCmd) const;
    UINT GetCount(UINT uiCmd) const;
    UINT GetTotal() const { return m_nTotalUsage; }

    // Reading replaces the total and the counts; a damaged archive throws
    // and leaves both as they were.
    void Serialize(CArchive& ar) override;

    // Class-wide options.
    static BOOL SetOptions(UINT nStartCount, UINT nMinUsagePercentage);
    static UINT m_nStartCount;
    static UINT m_nMinUsagePercentage;

protected:
    CMap<UINT, UINT, UINT, UINT> m_CmdUsage;
    UINT m_nTotalUsage = 0;
};
