#include "OleDataObject.h"

#include "GlobalMemory.h"
#include "SharedFile.h"
#include "WinUser.h"

#include <cstring>

BOOL COleDataObject::AttachClipboard()
{
    m_bClipboard = TRUE;
    return TRUE;
}

BOOL COleDataObject::IsDataAvailable(UINT cfFormat) const
{
    return m_bClipboard && ::IsClipboardFormatAvailable(cfFormat);
}

HGLOBAL COleDataObject::GetGlobalData(UINT cfFormat) const
{
    if (!m_bClipboard || !::OpenClipboard(nullptr))
        return nullptr;
    HGLOBAL hCopy = nullptr;
    if (HANDLE h = ::GetClipboardData(cfFormat)) {
        const SIZE_T n = ::GlobalSize(h);
        const void* p = ::GlobalLock(h);
        if (p) {
            hCopy = ::GlobalAlloc(GMEM_MOVEABLE, n ? n : 1);
            if (void* q = ::GlobalLock(hCopy)) {
                std::memcpy(q, p, n);
                ::GlobalUnlock(hCopy);
            }
            ::GlobalUnlock(h);
        }
    }
    ::CloseClipboard();
    return hCopy;
}

CFile* COleDataObject::GetFileData(UINT cfFormat) const
{
    HGLOBAL h = GetGlobalData(cfFormat);
    if (!h)
        return nullptr;
    auto* pFile = new CSharedFile();
    pFile->SetHandle(h, FALSE);
    return pFile;
}
