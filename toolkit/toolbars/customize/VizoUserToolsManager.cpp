#include "VizoUserToolsManager.h"

#include "VizoUserTool.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoUserToolsManager, CObject)

CVizoUserToolsManager::CVizoUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                                             CRuntimeClass* pToolRTC)
    : m_uiCmdToolsDummy(uiCmdToolsDummy), m_uiCmdFirst(uiCmdFirst), m_uiCmdLast(uiCmdLast), m_pToolRTC(pToolRTC)
{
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
    CopyFrom(src);
}

CVizoUserToolsManager::~CVizoUserToolsManager()
{
    for (CVizoUserTool* pTool : m_lstUserTools)
        delete pTool;
    m_lstUserTools.clear();
    if (!m_bIsCopy && g_pUserToolsManager == this)
        g_pUserToolsManager = nullptr;
}

CVizoUserToolsManager* CVizoUserToolsManager::Get()
{
    return dynamic_cast<CVizoUserToolsManager*>(g_pUserToolsManager);
}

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

void CVizoUserToolsManager::CopyFrom(const CVizoUserToolsManager& src)
{
    if (&src == this)
        return;
    for (CVizoUserTool* pTool : m_lstUserTools)
        delete pTool;
    m_lstUserTools.clear();
    for (const CVizoUserTool* pSrcTool : src.m_lstUserTools) {
        CVizoUserTool* pTool = MakeTool();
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
    for (;;) {
        auto it = std::find_if(m_lstUserTools.begin(), m_lstUserTools.end(),
                               [uiID](const CVizoUserTool* p) { return p->m_uiCmdId == uiID; });
        if (it == m_lstUserTools.end())
            break;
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
    auto it = std::find(m_lstUserTools.begin(), m_lstUserTools.end(), pTool);
    if (it == m_lstUserTools.end())
        return FALSE;
    m_lstUserTools.erase(it);
    delete pTool;
    return TRUE;
}

BOOL CVizoUserToolsManager::MoveToolUp(CVizoUserTool* pTool)
{
    auto it = std::find(m_lstUserTools.begin(), m_lstUserTools.end(), pTool);
    if (it == m_lstUserTools.end() || it == m_lstUserTools.begin())
        return FALSE;
    std::iter_swap(it, it - 1);
    return TRUE;
}

BOOL CVizoUserToolsManager::MoveToolDown(CVizoUserTool* pTool)
{
    auto it = std::find(m_lstUserTools.begin(), m_lstUserTools.end(), pTool);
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

BOOL CVizoUserToolsManager::LoadState(LPCTSTR /*lpszProfileName*/)
{
    return FALSE;
}

BOOL CVizoUserToolsManager::SaveState(LPCTSTR /*lpszProfileName*/)
{
    return FALSE;
}

BOOL CVizoUserToolsManager::InvokeTool(UINT uiCmd)
{
    CVizoUserTool* pTool = FindTool(uiCmd);
    return pTool != nullptr && pTool->Invoke();
}
