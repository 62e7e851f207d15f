/*
 * Lends out one registry object for the length of a scope, of a class that can be replaced at run
 * time, and builds two byte-vector helpers on it. Create only selects the root key, so the helpers
 * must open or create their path under HKEY_CURRENT_USER before they touch a value.
 */
#include "VizoRegistrySP.h"

#include <memory>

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
        // A null from CreateObject stays null through the downcast, so both failures end in the
        // plain CVizoRegistry made below.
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

BOOL VIZOReadRegistryBytes(LPCTSTR lpszPath, LPCTSTR lpszValueName, std::vector<BYTE>& bytes)
{
    bytes.clear();
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!reg.Open(lpszPath) || !reg.Read(lpszValueName, &pData, &nBytes))
        return FALSE;
    // Frees the new[] buffer even if assign throws. A zero-byte value arrives as null and still
    // counts as a successful read of an empty vector.
    const std::unique_ptr<BYTE[]> hold(pData);
    if (pData != nullptr)
        bytes.assign(pData, pData + nBytes);
    return TRUE;
}

BOOL VIZOWriteRegistryBytes(LPCTSTR lpszPath, LPCTSTR lpszValueName, const std::vector<BYTE>& bytes)
{
    if (bytes.size() > 0xFFFFFFFFu)
        return FALSE;
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    return reg.CreateKey(lpszPath) && reg.Write(lpszValueName, bytes.data(), static_cast<UINT>(bytes.size()));
}
