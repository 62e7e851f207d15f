/*
 * Reads transfer data from either an attached source or the clipboard, with the source taking
 * precedence. GetFileData is built on GetGlobalData, which hands out copies in both cases.
 */
#include "OleDataObject.h"

#include "GlobalMemory.h"
#include "OleDataSource.h"
#include "SharedFile.h"
#include "WinUser.h"

#include <cstring>

BOOL COleDataObject::AttachClipboard()
{
    // Dropping the earlier attachment first keeps a stale source from hiding the clipboard.
    Release();
    m_bClipboard = TRUE;
    return TRUE;
}

void COleDataObject::Attach(const COleDataSource* pSource)
{
    Release();
    m_pSource = pSource;
}

BOOL COleDataObject::IsDataAvailable(UINT cfFormat) const
{
    if (m_pSource)
        return m_pSource->HasFormat(cfFormat);
    return m_bClipboard && ::IsClipboardFormatAvailable(cfFormat);
}

BOOL COleDataObject::IsFromThisProcess() const
{
    if (m_pSource)
        return TRUE;
    return m_bClipboard && ::GetClipboardOwner() != nullptr;
}

HGLOBAL COleDataObject::GetGlobalData(UINT cfFormat) const
{
    if (m_pSource)
        return m_pSource->CopyGlobalData(cfFormat);
    if (!m_bClipboard || !::OpenClipboard(nullptr))
        return nullptr;
    HGLOBAL hCopy = nullptr;
    // The clipboard keeps ownership of this handle, so it is neither freed nor handed out; its
    // bytes are copied before the clipboard closes.
    if (HANDLE h = ::GetClipboardData(cfFormat)) {
        const SIZE_T n = ::GlobalSize(h);
        const void* p = ::GlobalLock(h);
        if (p) {
            // A zero size still asks for one byte, since a moveable block of zero bytes could not
            // be locked.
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
