#include "VizoRegistrySP.h"

CRuntimeClass* CVizoRegistrySP::m_pRTIDefault = nullptr;

CVizoRegistrySP::~CVizoRegistrySP()
{
    delete m_pRegistry;
}

BOOL CVizoRegistrySP::SetRuntimeClass(CRuntimeClass* pRTI)
{
    if (pRTI != nullptr && !pRTI->IsDerivedFrom(RUNTIME_CLASS(CVizoRegistry)))
        return FALSE;
    m_pRTIDefault = pRTI;
    return TRUE;
}

CVizoRegistry& CVizoRegistrySP::Create(BOOL bAdmin, BOOL bReadOnly)
{
    if (m_pRegistry != nullptr)
        return *m_pRegistry;
    if (m_pRTIDefault != nullptr) {
        CObject* pObject = m_pRTIDefault->CreateObject();
        m_pRegistry = DYNAMIC_DOWNCAST(CVizoRegistry, pObject);
        if (m_pRegistry == nullptr)
            delete pObject;
    }
    if (m_pRegistry == nullptr)
        m_pRegistry = new CVizoRegistry;
    m_pRegistry->m_bReadOnly = bReadOnly;
    m_pRegistry->m_hKey = bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    m_pRegistry->m_bAdmin = bAdmin;
    m_pRegistry->m_dwUserData = m_dwUserData;
    return *m_pRegistry;
}
