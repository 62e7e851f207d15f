#include "VizoMenuHash.h"

#include "VizoToolBar.h"
#include "VizoToolbarButton.h"

#include "Archive.h"
#include "Exception.h"
#include "MemFile.h"

#include <cstdlib>
#include <vector>

// One store for the process: its copies are keyed by menu handles, which
// live as long as the process at most.
CVizoMenuHash g_menuHash;

namespace {

// Clears the busy flag on every way out, exceptions included.
class CMenuHashBusyScope {
public:
    explicit CMenuHashBusyScope(BOOL& bBusy) : m_bBusy(bBusy) { m_bBusy = TRUE; }
    ~CMenuHashBusyScope() { m_bBusy = FALSE; }
    CMenuHashBusyScope(const CMenuHashBusyScope&) = delete;
    CMenuHashBusyScope& operator=(const CMenuHashBusyScope&) = delete;

private:
    BOOL& m_bBusy;
};

// Writes through the archive into memory; the bytes, or FALSE on an
// archive, memory or file error.
template <typename WriteFn>
BOOL MenuHashWrite(WriteFn write, std::vector<BYTE>& bytes)
{
    try {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, 4096);
            write(ar);
            ar.Close();
        }
        const size_t nLength = static_cast<size_t>(file.GetLength());
        BYTE* pData = file.Detach();
        if (pData == nullptr && nLength != 0)
            return FALSE;
        bytes.assign(pData, pData + nLength);
        std::free(pData);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return FALSE;
}

template <typename ReadFn>
BOOL MenuHashRead(const std::vector<BYTE>& bytes, ReadFn read)
{
    // The archive reads a buffer of its own, so the copy stays untouched
    // and can be read again.
    std::vector<BYTE> data(bytes);
    try {
        CMemFile file(data.data(), static_cast<UINT>(data.size()));
        CArchive ar(&file, CArchive::load, 4096);
        read(ar);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return FALSE;
}

} // namespace

CVizoMenuHash::CVizoMenuHash() = default;

CVizoMenuHash::~CVizoMenuHash() = default;

BOOL CVizoMenuHash::SaveMenuBar(HMENU hMenu, CVizoToolBar* pBar)
{
    if (hMenu == nullptr || pBar == nullptr || pBar->GetCount() == 0)
        return FALSE;
    std::vector<BYTE> bytes;
    BOOL bWritten = FALSE;
    {
        CMenuHashBusyScope busy(m_bIsBusy);
        bWritten = MenuHashWrite([pBar](CArchive& ar) { pBar->Serialize(ar); }, bytes);
    }
    // A copy that could not be written leaves no entry: an older one would
    // bring back contents the user has since changed.
    if (!bWritten) {
        RemoveMenuBar(hMenu);
        return FALSE;
    }
    m_StoredMenus[hMenu] = std::move(bytes);
    return TRUE;
}

BOOL CVizoMenuHash::LoadMenuBar(HMENU hMenu, CVizoToolBar* pBar)
{
    const auto it = m_StoredMenus.find(hMenu);
    if (hMenu == nullptr || it == m_StoredMenus.end() || pBar == nullptr)
        return FALSE;
    CMenuHashBusyScope busy(m_bIsBusy);
    return MenuHashRead(it->second, [pBar](CArchive& ar) { pBar->Serialize(ar); });
}

BOOL CVizoMenuHash::RemoveMenuBar(HMENU hMenu)
{
    return m_StoredMenus.erase(hMenu) != 0 ? TRUE : FALSE;
}

void CVizoMenuHash::CleanUp()
{
    m_StoredMenus.clear();
}
