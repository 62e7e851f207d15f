// A tab window's saved state (the tab archive a tabbed pane keeps in the
// docking layout). What reads must write back and read again to the same
// records.
#include "../FuzzEntry.h"

#include "VizoBaseTabWnd.h"

#include "Archive.h"
#include "Exception.h"
#include "MemFile.h"

#include <cstdlib>
#include <vector>

namespace {

// Bytes are decoded into one of these records, encoded again, decoded into a fresh record and
// compared field by field. An exception on the first read just ends the run, while a failed check
// after it aborts the process.
struct TabStateFuzzRecord {
    std::vector<CVizoRestoredTabInfo> tabs;
    int iActive = 0;
    int location = 0;
};

bool TabStateFuzzRead(const std::vector<BYTE>& bytes, TabStateFuzzRecord& state)
{
    try {
        CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        CVizoBaseTabWnd::ReadTabState(ar, state.tabs, state.iActive, state.location);
        return true;
    } catch (CException* e) {
        // MFC exceptions caught by pointer must be deleted here. The record may be partly filled
        // by now, so callers use it only after true.
        e->Delete();
        return false;
    }
}

std::vector<BYTE> TabStateFuzzWrite(const TabStateFuzzRecord& state)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CVizoBaseTabWnd::WriteTabState(ar, state.tabs, state.iActive, state.location);
        ar.Flush();
    }
    // The length is taken before Detach, which empties the file and hands its buffer to the caller
    // to free.
    const UINT n = static_cast<UINT>(file.GetLength());
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    std::free(p);
    return bytes;
}

bool TabStateFuzzSame(const TabStateFuzzRecord& a, const TabStateFuzzRecord& b)
{
    // Equal sizes are settled first, since the loop indexes both vectors by a's count.
    if (a.tabs.size() != b.tabs.size() || a.iActive != b.iActive || a.location != b.location)
        return false;
    for (size_t i = 0; i < a.tabs.size(); i++) {
        const CVizoRestoredTabInfo& x = a.tabs[i];
        const CVizoRestoredTabInfo& y = b.tabs[i];
        if (x.m_strText != y.m_strText || x.m_bVisible != y.m_bVisible || x.m_nControlBarID != y.m_nControlBarID ||
            x.m_bDetachable != y.m_bDetachable || x.m_clrText != y.m_clrText || x.m_clrBack != y.m_clrBack)
            return false;
    }
    return true;
}

void TabStateFuzzCheck(bool b)
{
    if (!b)
        std::abort();
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::vector<BYTE> bytes(data, data + size);
    TabStateFuzzRecord state;
    if (!TabStateFuzzRead(bytes, state))
        return 0;
    // With no tabs only -1 passes; with three, -1 to 2. The cast keeps the comparison signed, as
    // -1 would otherwise become a huge unsigned value.
    TabStateFuzzCheck(state.iActive >= -1 && state.iActive < static_cast<int>(state.tabs.size()));
    TabStateFuzzCheck(state.location == 0 || state.location == 1);
    TabStateFuzzRecord again;
    // Here a failed read aborts, because the bytes come from the writer itself.
    TabStateFuzzCheck(TabStateFuzzRead(TabStateFuzzWrite(state), again));
    TabStateFuzzCheck(TabStateFuzzSame(state, again));
    return 0;
}
