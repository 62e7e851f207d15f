// The MDI client area's saved tab arrangement ("MDITabsState"). The first
// byte picks the data version (pane ids read or not) and whether ribbon
// caption tabs are in use; the rest is the archive. What reads must write
// back and read again to the same record; state objects must be of the
// document state class.
#include "../FuzzEntry.h"

#include "VizoMDITabsState.h"

#include "Archive.h"
#include "Exception.h"
#include "MemFile.h"

#include <cstdlib>
#include <vector>

namespace {

class CFuzzDocState : public CObject {
    DECLARE_SERIAL(CFuzzDocState)
public:
    int m_n = 0;
    CString m_str;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_n << m_str;
        else
            ar >> m_n >> m_str;
    }
};

IMPLEMENT_SERIAL(CFuzzDocState, CObject, 1)

bool ReadBytes(const std::vector<BYTE>& bytes, CVizoMDITabsState& state, BOOL bRibbon, int nVersion)
{
    try {
        CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        state.Read(ar, bRibbon, nVersion, RUNTIME_CLASS(CFuzzDocState));
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

std::vector<BYTE> WriteBytes(const CVizoMDITabsState& state, BOOL bRibbon)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        state.Write(ar, bRibbon);
        ar.Flush();
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    std::free(p);
    return bytes;
}

void MdiFuzzCheck(bool b)
{
    if (!b)
        std::abort();
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const BOOL bRibbon = (data[0] & 1) != 0;
    const int nVersion = (data[0] & 2) ? 0x90200 : 0x90100;
    const std::vector<BYTE> bytes(data + 1, data + size);

    CVizoMDITabsState state;
    if (!ReadBytes(bytes, state, bRibbon, nVersion))
        return 0;
    for (const auto& strip : state.m_strips)
        for (const auto& tab : strip.m_tabs)
            MdiFuzzCheck(!tab.m_doc.m_pState || tab.m_doc.m_pState->IsKindOf(RUNTIME_CLASS(CFuzzDocState)));

    // Written back always with pane ids: read at the current version.
    CVizoMDITabsState again;
    MdiFuzzCheck(ReadBytes(WriteBytes(state, bRibbon), again, bRibbon, 0x90200));
    MdiFuzzCheck(again.SameAs(state));
    return 0;
}
