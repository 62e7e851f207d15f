// Scoped holder of one registry helper for one load or save: Create makes
// the object on first call, the holder's destruction deletes it.
#pragma once

#include "VizoRegistry.h"

#include <vector>

class CVizoRegistrySP {
public:
    explicit CVizoRegistrySP(DWORD dwUserData = 0) : m_dwUserData(dwUserData) {}
    ~CVizoRegistrySP();
    CVizoRegistrySP(const CVizoRegistrySP&) = delete;
    CVizoRegistrySP& operator=(const CVizoRegistrySP&) = delete;

    // Later calls return the same object unchanged, whatever they pass.
    CVizoRegistry& Create(BOOL bAdmin, BOOL bReadOnly);

    // The class the holders create from now on: null or a class derived
    // from CVizoRegistry (anything else is refused with FALSE).
    static BOOL SetRuntimeClass(CRuntimeClass* pRTI);
    static CRuntimeClass* GetRuntimeClass() { return m_pRTIDefault; }

protected:
    CVizoRegistry* m_pRegistry = nullptr;
    DWORD m_dwUserData = 0;

    static CRuntimeClass* m_pRTIDefault;
};

// A binary value of the key at lpszPath, read through a holder (so the
// registered class serves it); FALSE when the key or the value is missing.
BOOL VIZOReadRegistryBytes(LPCTSTR lpszPath, LPCTSTR lpszValueName, std::vector<BYTE>& bytes);
// Creates the key at lpszPath and writes the bytes through a holder; FALSE
// when either fails or the bytes do not fit a value.
BOOL VIZOWriteRegistryBytes(LPCTSTR lpszPath, LPCTSTR lpszValueName, const std::vector<BYTE>& bytes);
