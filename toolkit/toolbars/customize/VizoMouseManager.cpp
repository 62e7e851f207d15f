/*
 * Keeps three maps: view name to view id, view id to icon, and view id to double-click command.
 * Only the command map is stored; names and icons come from AddView calls each time the program
 * runs. LoadState reads the registry bytes and passes them through LoadFromBytes to Serialize, and
 * SaveState takes the same path the other way through SaveToBytes. The constructor publishes the
 * object in g_pMouseManager, through which other code reaches it.
 */
#include "VizoMouseManager.h"

#include "VizoFrameServices.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"

#include "Archive.h"
#include "Collections.h"
#include "MemFile.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CVizoMouseManager, CObject, 1)

namespace {

constexpr const wchar_t* kMouseValue = L"Mouse";
constexpr const wchar_t* kMouseSection = L"ZUZMouseManager";

} // namespace

CVizoMouseManager::CVizoMouseManager()
{
    g_pMouseManager = this;
}

CVizoMouseManager::~CVizoMouseManager()
{
    // A manager constructed later may have taken over the global, which must then survive this
    // destructor.
    if (g_pMouseManager == this)
        g_pMouseManager = nullptr;
}

BOOL CVizoMouseManager::AddView(int iViewId, LPCTSTR lpszViewName, UINT uiIconId)
{
    if (lpszViewName == nullptr || *lpszViewName == 0 || m_mapViews.count(lpszViewName) != 0)
        return FALSE;
    // The map is keyed by name, so a duplicate id can only be found by walking the entries.
    for (const auto& [strName, iId] : m_mapViews)
        if (iId == iViewId)
            return FALSE;
    m_mapViews[lpszViewName] = iViewId;
    if (uiIconId != 0)
        m_mapViewIcons[iViewId] = uiIconId;
    return TRUE;
}

void CVizoMouseManager::ListViewNames(CStringList& listOfNames) const
{
    listOfNames.RemoveAll();
    for (const auto& [strName, iId] : m_mapViews)
        listOfNames.AddTail(strName);
}

int CVizoMouseManager::FindViewId(LPCTSTR lpszViewName) const
{
    auto it = lpszViewName != nullptr ? m_mapViews.find(lpszViewName) : m_mapViews.end();
    return it != m_mapViews.end() ? it->second : -1;
}

UINT CVizoMouseManager::FindViewIcon(int iViewId) const
{
    auto it = m_mapViewIcons.find(iViewId);
    return it != m_mapViewIcons.end() ? it->second : 0;
}

UINT CVizoMouseManager::FindViewCommand(int iViewId) const
{
    auto it = m_mapViewCmds.find(iViewId);
    return it != m_mapViewCmds.end() ? it->second : 0;
}

void CVizoMouseManager::SetViewCommand(int iViewId, UINT uiCmd)
{
    // Erasing keeps unbound views out of the stored value; FindViewCommand answers 0 for an absent
    // entry anyway.
    if (uiCmd == 0)
        m_mapViewCmds.erase(iViewId);
    else
        m_mapViewCmds[iViewId] = uiCmd;
}

void CVizoMouseManager::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsLoading()) {
        // Read whole or not at all: a damaged value keeps the user's bindings.
        std::map<int, UINT> loaded;
        int nCount = 0;
        ar >> nCount;
        if (nCount > 0) {
            // Each pair is eight bytes: a count beyond them fails before reading.
            ar.CheckCount(static_cast<ULONGLONG>(nCount), 8);
            for (int i = 0; i < nCount; ++i) {
                int iViewId = 0;
                int iCmd = 0;
                ar >> iViewId >> iCmd;
                loaded[iViewId] = static_cast<UINT>(iCmd);
            }
        }
        m_mapViewCmds.swap(loaded);
    } else {
        // Three bindings take 4 + 3 * 8 = 28 bytes. Commands go out signed and are cast back on
        // loading, so 0xFFFFFFFF is written as -1 and returns unchanged.
        ar << static_cast<int>(m_mapViewCmds.size());
        for (const auto& [iViewId, uiCmd] : m_mapViewCmds)
            ar << iViewId << static_cast<int>(uiCmd);
    }
}

BOOL CVizoMouseManager::LoadFromBytes(const BYTE* pData, UINT nBytes)
{
    if (pData == nullptr || nBytes == 0)
        return FALSE;
    // Serialize reports truncated or oversized input by throwing, which becomes FALSE here; MFC
    // exceptions caught by pointer must be released with Delete.
    try {
        CMemFile file(const_cast<BYTE*>(pData), nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return FALSE;
}

BOOL CVizoMouseManager::SaveToBytes(std::vector<BYTE>& bytes)
{
    bytes.clear();
    try {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, 4096);
            Serialize(ar);
            // Closing flushes the archive's buffer into the file. Without it GetLength below could
            // miss the last bytes.
            ar.Close();
        }
        const ULONGLONG nLength = file.GetLength();
        // Detach hands the memory block to this function, which must release it with free once it
        // is copied.
        BYTE* pImage = file.Detach();
        bytes.assign(pImage, pImage + nLength);
        std::free(pImage);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return FALSE;
}

BOOL CVizoMouseManager::LoadState(LPCTSTR lpszProfileName)
{
    std::vector<BYTE> bytes;
    if (!VIZOReadRegistryBytes(VIZOGetRegPath(kMouseSection, lpszProfileName), kMouseValue, bytes))
        return FALSE;
    return LoadFromBytes(bytes.data(), static_cast<UINT>(bytes.size()));
}

BOOL CVizoMouseManager::SaveState(LPCTSTR lpszProfileName)
{
    std::vector<BYTE> bytes;
    // The && skips the registry write when serialising fails, so the value stored earlier stays.
    return SaveToBytes(bytes) && VIZOWriteRegistryBytes(VIZOGetRegPath(kMouseSection, lpszProfileName), kMouseValue, bytes);
}
