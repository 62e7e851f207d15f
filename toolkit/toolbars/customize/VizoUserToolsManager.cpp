/*
 * Keeps an ordered list of owned tools, each tied to one command id of a fixed band, and carries
 * the list to and from the registry. Loading runs from LoadState through LoadFromBytes to
 * AdoptLoaded, which filters the ids; saving runs from SaveState through SaveToBytes. Both load
 * steps empty the list first, so a failed load leaves no tools. A manager is either the master or
 * a copy, and only the master touches the toolbars or the process-wide pointer when tools or the
 * manager itself go away.
 */
#include "VizoUserToolsManager.h"

#include "VizoUserTool.h"

#include "VizoFrameServices.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"
#include "VizoToolBar.h"

#include "Archive.h"
#include "Collections.h"
#include "MemFile.h"
#include "toolkit_resource.h"

#include <algorithm>
#include <set>

IMPLEMENT_DYNAMIC(CVizoUserToolsManager, CObject)

namespace {

constexpr const wchar_t* kUserToolsValue = L"Tools";
constexpr const wchar_t* kUserToolsSection = L"ZUZUserToolsManager";

} // namespace

// The band is taken as given; a first id above the last makes it empty, and then no tool can be
// created or loaded.
CVizoUserToolsManager::CVizoUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                                             CRuntimeClass* pToolRTC, UINT uArgMenuID, UINT uInitDirMenuID,
                                             LPCTSTR lpszFilter, LPCTSTR lpszDefExt)
    : m_uiCmdToolsDummy(uiCmdToolsDummy),
      m_uiCmdFirst(uiCmdFirst),
      m_uiCmdLast(uiCmdLast),
      m_pToolRTC(pToolRTC),
      m_strDefExt(lpszDefExt != nullptr ? lpszDefExt : L"exe"),
      m_uiArgumentsMenuID(uArgMenuID),
      m_uiInitialDirMenuID(uInitDirMenuID)
{
    if (lpszFilter != nullptr)
        m_strFilter = lpszFilter;
    else
        m_strFilter.LoadString(IDS_VIZO_TOOLS_FILTER);
}

CVizoUserToolsManager::CVizoUserToolsManager(const CVizoUserToolsManager& src)
    : CObject(),
      IVizoUserToolsManager(),
      m_uiCmdToolsDummy(src.m_uiCmdToolsDummy),
      m_uiCmdFirst(src.m_uiCmdFirst),
      m_uiCmdLast(src.m_uiCmdLast),
      m_pToolRTC(src.m_pToolRTC),
      m_strFilter(src.m_strFilter),
      m_strDefExt(src.m_strDefExt),
      m_uiArgumentsMenuID(src.m_uiArgumentsMenuID),
      m_uiInitialDirMenuID(src.m_uiInitialDirMenuID),
      m_bIsCopy(TRUE)
{
    // MakeTool needs m_pToolRTC, which the initialiser list has already set.
    CopyFrom(src);
}

CVizoUserToolsManager::~CVizoUserToolsManager()
{
    DeleteAllTools();
    // The pointer is cleared only by the manager it refers to, so that destroying a copy or a
    // second manager leaves the registered one in place.
    if (!m_bIsCopy && g_pUserToolsManager == this)
        g_pUserToolsManager = nullptr;
}

CVizoUserToolsManager* CVizoUserToolsManager::Get()
{
    // Gives null also when another implementation of the interface is registered.
    return dynamic_cast<CVizoUserToolsManager*>(g_pUserToolsManager);
}

// Makes a tool of the configured class and falls back to CVizoUserTool when there is no class,
// creation gives null or the object is of another kind, so callers need no null check.
CVizoUserTool* CVizoUserToolsManager::MakeTool() const
{
    if (m_pToolRTC != nullptr) {
        CObject* pObject = m_pToolRTC->CreateObject();
        if (auto* pTool = dynamic_cast<CVizoUserTool*>(pObject))
            return pTool;
        delete pObject;
    }
    return new CVizoUserTool;
}

void CVizoUserToolsManager::DeleteAllTools()
{
    for (CVizoUserTool* pTool : m_lstUserTools)
        delete pTool;
    m_lstUserTools.clear();
}

size_t CVizoUserToolsManager::GetMaxTools() const
{
    // Both ends count: 100 to 109 gives 10. The comparison comes first because the unsigned
    // difference would wrap for an empty band.
    return m_uiCmdFirst > m_uiCmdLast ? 0 : static_cast<size_t>(m_uiCmdLast - m_uiCmdFirst) + 1;
}

void CVizoUserToolsManager::CopyFrom(const CVizoUserToolsManager& src)
{
    // Without this test, copying from itself would delete the tools about to be read.
    if (&src == this)
        return;
    DeleteAllTools();
    for (const CVizoUserTool* pSrcTool : src.m_lstUserTools) {
        CVizoUserTool* pTool = MakeTool();
        // The command id is copied too, so a copied tool answers to the same command as its
        // source.
        pTool->CopyFrom(*pSrcTool);
        m_lstUserTools.push_back(pTool);
    }
}

CVizoUserTool* CVizoUserToolsManager::CreateNewTool()
{
    if (m_uiCmdFirst > m_uiCmdLast)
        return nullptr;
    if (m_lstUserTools.size() >= static_cast<size_t>(m_uiCmdLast - m_uiCmdFirst) + 1)
        return nullptr;
    UINT uiID = m_uiCmdFirst;
    // Tries the ids in ascending order: with 100 and 102 taken, the new tool gets 101, so the id
    // of a removed tool is used again.
    for (;;) {
        auto it = std::find_if(m_lstUserTools.begin(), m_lstUserTools.end(),
                               [uiID](const CVizoUserTool* p) { return p->m_uiCmdId == uiID; });
        if (it == m_lstUserTools.end())
            break;
        // Tested before the increment, so that uiID cannot leave the band or wrap around.
        if (uiID == m_uiCmdLast)
            return nullptr;
        ++uiID;
    }
    CVizoUserTool* pTool = MakeTool();
    pTool->m_uiCmdId = uiID;
    m_lstUserTools.push_back(pTool);
    return pTool;
}

BOOL CVizoUserToolsManager::RemoveTool(CVizoUserTool* pTool)
{
    // Compares pointers only, so a pointer that is not in the list is refused without being read.
    auto it = std::find(m_lstUserTools.begin(), m_lstUserTools.end(), pTool);
    if (it == m_lstUserTools.end())
        return FALSE;
    m_lstUserTools.erase(it);
    // Read before the delete; the toolbar search below still needs it.
    const UINT uiCmd = pTool->m_uiCmdId;
    delete pTool;
    if (m_bIsCopy)
        return TRUE;
    // Walks a copy of the list, so a change to g_ToolbarList during the loop cannot invalidate the
    // iteration.
    for (IVizoToolBar* pBarItem : std::vector<IVizoToolBar*>(g_ToolbarList)) {
        auto* pBar = dynamic_cast<CVizoToolBar*>(pBarItem);
        if (pBar == nullptr)
            continue;
        BOOL bRemoved = FALSE;
        // Each removal shortens the list, so this ends.
        for (int iIndex = pBar->CommandToIndex(uiCmd, 0); iIndex >= 0; iIndex = pBar->CommandToIndex(uiCmd, 0)) {
            // A refused removal would find the same index again and loop for ever.
            if (!pBar->RemoveButton(iIndex))
                break;
            bRemoved = TRUE;
        }
        if (bRemoved && pBar->GetSafeHwnd() != nullptr)
            pBar->AdjustBarLayout();
    }
    return TRUE;
}

BOOL CVizoUserToolsManager::MoveToolUp(CVizoUserTool* pTool)
{
    auto it = std::find(m_lstUserTools.begin(), m_lstUserTools.end(), pTool);
    if (it == m_lstUserTools.end() || it == m_lstUserTools.begin())
        return FALSE;
    // Only the position changes; each tool keeps its id, so commands still reach the same tool.
    std::iter_swap(it, it - 1);
    return TRUE;
}

BOOL CVizoUserToolsManager::MoveToolDown(CVizoUserTool* pTool)
{
    auto it = std::find(m_lstUserTools.begin(), m_lstUserTools.end(), pTool);
    // The end test must come first, since stepping past end() is undefined.
    if (it == m_lstUserTools.end() || it + 1 == m_lstUserTools.end())
        return FALSE;
    std::iter_swap(it, it + 1);
    return TRUE;
}

CVizoUserTool* CVizoUserToolsManager::FindTool(UINT uiCmdId) const
{
    if (!IsUserToolCmd(uiCmdId))
        return nullptr;
    for (CVizoUserTool* pTool : m_lstUserTools)
        if (pTool->m_uiCmdId == uiCmdId)
            return pTool;
    return nullptr;
}

// Takes ownership of each pointer and either lists or deletes it. With a band of 100 to 101, the
// ids 100, 100, 101, 200 leave the first 100 and the 101.
void CVizoUserToolsManager::AdoptLoaded(std::vector<CVizoUserTool*>&& tools)
{
    // Stored state decides what a menu item sends: a tool outside the band,
    // or a second one with an id already taken, would send another command.
    std::set<UINT> taken;
    for (CVizoUserTool* pTool : tools) {
        if (IsUserToolCmd(pTool->m_uiCmdId) && taken.insert(pTool->m_uiCmdId).second &&
            m_lstUserTools.size() < GetMaxTools())
            m_lstUserTools.push_back(pTool);
        else
            delete pTool;
    }
}

BOOL CVizoUserToolsManager::LoadFromBytes(const BYTE* pData, UINT nBytes)
{
    DeleteAllTools();
    CObList list;
    if (!CVizoRegistry::ReadObjectList(pData, nBytes, list, RUNTIME_CLASS(CVizoUserTool)))
        return FALSE;
    std::vector<CVizoUserTool*> tools;
    // Taking from the head keeps the stored order. The cast relies on the class passed to
    // ReadObjectList.
    while (!list.IsEmpty())
        tools.push_back(static_cast<CVizoUserTool*>(list.RemoveHead()));
    AdoptLoaded(std::move(tools));
    return TRUE;
}

BOOL CVizoUserToolsManager::SaveToBytes(std::vector<BYTE>& bytes) const
{
    bytes.clear();
    try {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, 4096);
            // The count precedes the objects, as LoadFromBytes reads them back.
            ar.WriteCount(static_cast<DWORD_PTR>(m_lstUserTools.size()));
            for (const CVizoUserTool* pTool : m_lstUserTools)
                ar << pTool;
            // Flushes the archive's buffer into the file; the length taken below would otherwise
            // miss the last bytes.
            ar.Close();
        }
        const ULONGLONG nLength = file.GetLength();
        // Detach hands over the memory block, which must then be freed here; the length is read
        // beforehand.
        BYTE* pImage = file.Detach();
        bytes.assign(pImage, pImage + nLength);
        std::free(pImage);
        return TRUE;
    } catch (CException* e) {
        // The exception is caught by pointer and has to be released by its handler.
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return FALSE;
}

BOOL CVizoUserToolsManager::LoadState(LPCTSTR lpszProfileName)
{
    // Done before the read, so a missing value also ends with an empty list and not the previous
    // profile's tools.
    DeleteAllTools();
    std::vector<BYTE> bytes;
    if (!VIZOReadRegistryBytes(VIZOGetRegPath(kUserToolsSection, lpszProfileName), kUserToolsValue, bytes))
        return FALSE;
    return LoadFromBytes(bytes.data(), static_cast<UINT>(bytes.size()));
}

BOOL CVizoUserToolsManager::SaveState(LPCTSTR lpszProfileName)
{
    std::vector<BYTE> bytes;
    // If serialising fails, the write is skipped and the stored value stays as it was.
    return SaveToBytes(bytes) && VIZOWriteRegistryBytes(VIZOGetRegPath(kUserToolsSection, lpszProfileName), kUserToolsValue, bytes);
}

BOOL CVizoUserToolsManager::CheckInvariants() const
{
    if (m_lstUserTools.size() > GetMaxTools())
        return FALSE;
    std::set<UINT> ids;
    for (const CVizoUserTool* pTool : m_lstUserTools) {
        if (pTool == nullptr || !IsUserToolCmd(pTool->m_uiCmdId) || !ids.insert(pTool->m_uiCmdId).second)
            return FALSE;
    }
    return TRUE;
}

BOOL CVizoUserToolsManager::InvokeTool(UINT uiCmd)
{
    CVizoUserTool* pTool = FindTool(uiCmd);
    // FALSE covers both an id without a tool and a tool that did not start.
    return pTool != nullptr && pTool->Invoke();
}
