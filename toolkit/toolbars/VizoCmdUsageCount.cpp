/*
 * Keeps a use counter for each command and a running total, from which a command's share of all
 * recorded uses is worked out. RecordUse raises both, Clear resets both and Serialize replaces
 * both; they must change together for the share to stay correct. The two thresholds are static
 * members.
 */
#include "VizoCmdUsageCount.h"

#include "Archive.h"
#include "VizoCustomizeServices.h"
#include "VizoGlobalData.h"
#include "VizoToolBar.h"

IMPLEMENT_SERIAL(CCmdUsageCount, CObject, 1)

UINT CCmdUsageCount::m_nStartCount = 0;
UINT CCmdUsageCount::m_nMinUsagePercentage = 5;

CCmdUsageCount::CCmdUsageCount() = default;
CCmdUsageCount::~CCmdUsageCount() = default;

CCmdUsageCount& CCmdUsageCount::Instance()
{
    static CCmdUsageCount s_counts;
    return s_counts;
}

void CCmdUsageCount::RecordUse(UINT uiCmd)
{
    if (CVizoToolBar::IsCustomizeMode() || VizoCustomizeNeighbour::Get().GetCustomizeSheet() != nullptr)
        return;
    if (uiCmd == 0 || uiCmd == static_cast<UINT>(-1) || CVizoToolBar::IsBasicCommand(uiCmd))
        return;
    if (VIZOGetGlobalData().IsStandardCommand(uiCmd))
        return;
    UINT nCount = 0;
    // A command not yet in the map leaves nCount at 0, so its first use stores 1.
    m_CmdUsage.Lookup(uiCmd, nCount);
    m_CmdUsage.SetAt(uiCmd, nCount + 1);
    ++m_nTotalUsage;
}

void CCmdUsageCount::Clear()
{
    m_CmdUsage.RemoveAll();
    m_nTotalUsage = 0;
}

BOOL CCmdUsageCount::HasMinimumUses() const
{
    return m_nTotalUsage >= m_nStartCount;
}

BOOL CCmdUsageCount::IsFrequent(UINT uiCmd) const
{
    if (m_nTotalUsage == 0)
        return FALSE;
    UINT nCount = 0;
    m_CmdUsage.Lookup(uiCmd, nCount);
    // In 64 bits: 32 would wrap above 42,949,672 uses.
    const ULONGLONG nPercent = static_cast<ULONGLONG>(nCount) * 100u / m_nTotalUsage;
    // The comparison is strict: with a limit of 5, 1 use in 20 gives 5 and fails, while 3 in 50
    // give 6 and pass.
    return nPercent > m_nMinUsagePercentage;
}

UINT CCmdUsageCount::GetCount(UINT uiCmd) const
{
    UINT nCount = 0;
    m_CmdUsage.Lookup(uiCmd, nCount);
    return nCount;
}

void CCmdUsageCount::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nTotalUsage;
        m_CmdUsage.Serialize(ar);
        return;
    }
    UINT nTotal = 0;
    ar >> nTotal;
    // Filled before any member changes, so a throw while reading leaves the old counts in place.
    CMap<UINT, UINT, UINT, UINT> counts;
    counts.Serialize(ar);
    m_CmdUsage.RemoveAll();
    for (POSITION pos = counts.GetStartPosition(); pos != nullptr;) {
        UINT uiCmd = 0;
        UINT nCount = 0;
        counts.GetNextAssoc(pos, uiCmd, nCount);
        m_CmdUsage.SetAt(uiCmd, nCount);
    }
    m_nTotalUsage = nTotal;
}

BOOL CCmdUsageCount::SetOptions(UINT nStartCount, UINT nMinUsagePercentage)
{
    // A recorded share is at most 100, so no command could exceed such a limit; both options then
    // keep their old values.
    if (nMinUsagePercentage >= 100)
        return FALSE;
    m_nStartCount = nStartCount;
    m_nMinUsagePercentage = nMinUsagePercentage;
    return TRUE;
}
